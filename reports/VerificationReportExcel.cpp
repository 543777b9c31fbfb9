#include "VerificationReportExcel.h"

#include <QDataStream>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QMap>

#include <cmath>

#include "FolderCheck.h"
#include "NumberText.h"
#include "ReportFile.h"
#include "ReportStatistics.h"

VerificationReportExcel::VerificationReportExcel(const QString &target, QObject *parent)
    : VerificationReportMain(parent)
    , m_output(target)
{
    PrintTime = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    LogoImage = QImage(QStringLiteral(":/MERVO_Temp/Image/Logo.png"))
                    .scaled(450, 171, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    m_fault = m_output.fault();
    // The library's own file and the scratch files it makes beside it, in a private folder of
    // ours: only the finished report is the user's, and a killed export leaves none of them
    // among the user's files.
    if (m_output.ready())
        m_scratch.reset(new ReportFile::ScratchFolder(m_fault.folder));
    if (m_scratch && !m_scratch->isValid()) {
        // Told by its reason: a disk whose last byte is gone still takes the empty temporary
        // of the output, but not a folder.
        m_fault.error = m_scratch->error();
        if (m_fault.isNoRoom())
            m_fault.free = FolderCheck::freeBytes(m_fault.folder);
        m_scratch.reset();
    }
    Xlsx.reset(new XlsxBook(m_scratch ? libraryFile() : QString()));
}

VerificationReportExcel::~VerificationReportExcel()
{
    // A report that was not saved leaves no file behind.
    Xlsx.reset();
    m_scratch.reset();
}

QString VerificationReportExcel::libraryFile() const
{
    return QDir(m_scratch->path()).filePath(QStringLiteral("book.xlsx"));
}

XlsxBook::Style VerificationReportExcel::style(double size, bool border, bool centred) const
{
    XlsxBook::Style s = BaseFormat;
    s.size = size;
    s.border = border;
    s.centred = centred;
    return s;
}

XlsxBook::Style VerificationReportExcel::dataStyle() const
{
    XlsxBook::Style s = BaseFormat;
    s.banded = Row % 5 == 4;
    s.numbers = true;
    return s;
}

// --- Cover sheet ---

bool VerificationReportExcel::WriteHome(bool showDevice, const Tool::Struct_VerifyDevice &device)
{
    if (!m_scratch || !Xlsx->addSheet(tr("首页")))
        return false;
    Xlsx->setCoverLayout();
    Row = 1;
    WriteHeader();

    const XlsxBook::Style plain = style(12, false, false);
    // Texts of any length: wrapped in their cells, the rows as high as the lines need.
    const XlsxBook::Style long_ = wrapped(plain);
    const int r = Row;
    Xlsx->write(r, 1, tr("项目名称:"), plain);
    Xlsx->merge(r, 2, r, 4, Project.Name, long_);
    Xlsx->write(r, 7, tr("项目备注:"), plain);
    Xlsx->merge(r, 8, r, 10, Project.Remarks, long_);
    fitRow(r, { { Project.Name, 3 }, { Project.Remarks, 3 } });
    Xlsx->write(r + 1, 1, tr("项目创建人:"), plain);
    Xlsx->merge(r + 1, 2, r + 1, 4, Project.AddName, long_);
    Xlsx->write(r + 1, 7, tr("项目时间:"), plain);
    Xlsx->merge(r + 1, 8, r + 1, 10, Project.AddTime, plain);
    fitRow(r + 1, { { Project.AddName, 3 } });
    Row = r + 3;

    WriteDeviceList(showDevice && !device.Name.isEmpty(), device);

    WriteSection(tr("报告概述:"));
    const int n = OverviewNames.size();
    for (int line = 0; line < 2; ++line) {
        for (int k = 0; k < 5; ++k) {
            const int index = line * 5 + k;
            if (index >= n)
                break;
            Xlsx->merge(Row + line, 2 * k + 1, Row + line, 2 * k + 2,
                QString::number(index + 1) + QStringLiteral(".") + OverviewNames.at(index), plain);
        }
    }
    Row += n > 5 ? 2 : 1;
    // Scans the run missed within the report's span, stated even when there are none.
    Xlsx->merge(Row, 1, Row, 4, tr("缺失扫描：%1次").arg(MissingScans), plain);
    // Below it the readings each unit missed, over the cover's width.
    const QString missed = missingReadingsText();
    Xlsx->merge(Row + 1, 1, Row + 1, 10, missed, long_);
    fitRow(Row + 1, { { missed, 10 } });
    Row += 3;

    if (TableFlags.value(5)) {
        WriteSection(tr("灭菌参数:"));
        Xlsx->write(Row, 1, tr("灭菌类型:"), plain);
        Xlsx->merge(Row, 2, Row, 3, Tool::TranslateKey(Project.SterilizationType), plain);
        Xlsx->merge(Row, 5, Row, 6, tr("标准灭菌温度T0:"), plain);
        XlsxBook::Style number = plain;
        number.numbers = true;
        Xlsx->write(Row, 7, Project.SterilizationT0, number);
        Xlsx->write(Row, 9, tr("Z值:"), plain);
        Xlsx->write(Row, 10, Project.SterilizationZ, number);
        Row += 1;
        QString mode = Tool::TranslateKey(Project.SterilizationCount);
        if (mode.endsWith(QStringLiteral("xx")))
            mode
                = mode.left(mode.size() - 2) + Project.SterilizationParameter + QStringLiteral("℃");
        Xlsx->merge(Row, 1, Row, 2, tr("灭菌计算方式:"), plain);
        Xlsx->merge(Row, 3, Row, 4, mode, plain);
        Row += 2;
    }

    // Three sources a row, each wrapped in its three columns: a fourth one beside them would
    // widen the printed area and shrink the whole page.
    WriteSection(tr("校准数据源:"));
    const int sourceCount = Project.ChannelSource.size();
    for (int first = 0; first == 0 || first < sourceCount; first += 3) {
        QList<QPair<QString, int>> sources;
        for (int j = first; j < first + 3; ++j) {
            const QString text = j < sourceCount
                ? QStringLiteral("%1.%2").arg(j + 1).arg(SourceText(Project.ChannelSource.at(j)))
                : QString();
            const int column = 3 * (j - first) + 1;
            Xlsx->merge(Row, column, Row, column + 2, text, long_);
            sources.append({ text, 3 });
        }
        fitRow(Row, sources);
        Row += 1;
    }
    Row += 1;

    WriteSignature();
    return !Xlsx->failed();
}

XlsxBook::Style VerificationReportExcel::wrapped(XlsxBook::Style s)
{
    s.wrap = true;
    s.shrink = false;
    return s;
}

void VerificationReportExcel::fitRow(int row, const QList<QPair<QString, int>> &cells)
{
    // Rows grow with their wrapped lines; merged cells never make a row grow by themselves.
    int lines = 1;
    for (const auto &cell : cells)
        lines = qMax(lines,
            XlsxBook::wrappedLines(cell.first, CoverColumnWidth * cell.second - 1, 12));
    if (lines > 1)
        Xlsx->setRowHeight(row, qMin(MaximumRowHeight, lines * LineHeight));
}

void VerificationReportExcel::WriteHeader()
{
    const XlsxBook::Style title = style(16, false, true);
    for (int c = 1; c <= 10; ++c)
        Xlsx->setColumnWidth(c, CoverColumnWidth);
    Xlsx->setRowHeight(Row, 28);
    Xlsx->merge(Row, 1, Row, 10, tr("验证报告"), title);
    // The logo stays inside the title row's left end, clear of the centred title and of the
    // version and project lines below.
    if (Logo && !LogoImage.isNull())
        Xlsx->insertImage(0, 0, LogoImage, qMin(1.0, LogoHeight / LogoImage.height()));
    Row += 1;
    const XlsxBook::Style line = style(12, false, false);
    Xlsx->merge(Row, 1, Row, 2, QStringLiteral("MERVO Temp ") + Version, line);
    Xlsx->merge(Row, 4, Row, 6, CorporateName, wrapped(line));
    fitRow(Row, { { CorporateName, 3 } });
    if (Time) {
        Xlsx->write(Row, 8, tr("打印时间："), line);
        Xlsx->merge(Row, 9, Row, 10, PrintTime, line);
    }
    Row += 2;
}

void VerificationReportExcel::WriteSection(const QString &title)
{
    Xlsx->setRowHeight(Row, 20);
    Xlsx->merge(Row, 1, Row, 10, title, style(14, false, false));
    Row += 1;
}

void VerificationReportExcel::WriteDeviceList(
    bool showDevice, const Tool::Struct_VerifyDevice &device)
{
    const XlsxBook::Style centred = style(12, false, true);
    const XlsxBook::Style long_ = wrapped(centred);
    XlsxBook::Style count = centred;
    count.numbers = true;
    WriteSection(tr("设备列表:"));
    Xlsx->write(Row, 1, tr("序号"), centred);
    Xlsx->merge(Row, 2, Row, 3, tr("设备型号"), centred);
    Xlsx->merge(Row, 4, Row, 7, tr("设备序列号"), centred);
    Xlsx->merge(Row, 8, Row, 9, tr("通道文件"), centred);
    Xlsx->write(Row, 10, tr("通道个数"), centred);
    Row += 1;
    const int n = Project.CollectionModel.size();
    for (int i = 0; i < n; ++i) {
        const QString prefix = QString::number(i + 1) + QStringLiteral("-");
        int channels = 0;
        for (const QString &number : Project.ChannelNumber) {
            if (number.startsWith(prefix))
                ++channels;
        }
        const QString model = Tool::TranslateKey(Project.CollectionModel.at(i));
        Xlsx->write(Row, 1, QString::number(i + 1), count);
        Xlsx->merge(Row, 2, Row, 3, model, long_);
        Xlsx->merge(Row, 4, Row, 7, Project.CollectionSN.value(i), long_);
        Xlsx->merge(Row, 8, Row, 9, Project.ChannelName.value(i), long_);
        Xlsx->write(Row, 10, QString::number(channels), count);
        fitRow(Row,
            { { model, 2 }, { Project.CollectionSN.value(i), 4 },
                { Project.ChannelName.value(i), 2 } });
        Row += 1;
    }
    if (showDevice) {
        const QString name = device.Name + QStringLiteral("  ") + device.SerialNumber;
        Xlsx->write(Row, 1, QString::number(n + 1), count);
        Xlsx->merge(Row, 2, Row, 3, device.Mode, long_);
        Xlsx->merge(Row, 4, Row, 7, name, long_);
        Xlsx->merge(Row, 8, Row, 9, QString(), centred);
        fitRow(Row, { { device.Mode, 2 }, { name, 4 } });
        Row += 1;
    }
    Row += 1;
}

void VerificationReportExcel::WriteSignature()
{
    // Each signer's name spans four columns and wraps at the cover's size, the row as high as
    // its lines: a name at the form's limit prints whole, never shrunk. The signing time goes on
    // the line below.
    const XlsxBook::Style plain = style(12, false, false);
    const XlsxBook::Style name = wrapped(plain);
    const bool electronic = AutographIndex == 2;
    const QString verifier = electronic ? Verifier : QString();
    const QString reviewer = electronic ? Reviewer : QString();
    Xlsx->write(Row, 1, tr("核验人:"), plain);
    Xlsx->merge(Row, 2, Row, 5, verifier, name);
    Xlsx->write(Row, 6, tr("审核人:"), plain);
    Xlsx->merge(Row, 7, Row, 10, reviewer, name);
    fitRow(Row, { { verifier, 4 }, { reviewer, 4 } });
    Row += 1;
    Xlsx->write(Row, 1, tr("时间:"), plain);
    Xlsx->write(Row, 6, tr("时间:"), plain);
    if (electronic) {
        Xlsx->merge(Row, 2, Row, 5, PrintTime, plain);
        Xlsx->merge(Row, 7, Row, 10, PrintTime, plain);
    }
    Row += 2;
}

void VerificationReportExcel::WritePicture(const QImage &picture, int rows)
{
    // A tall picture is shown within its rows so it never covers what follows, and keeps the
    // pixels it prints with there (the sheet counts 96 pixels to the inch).
    // A wide one within the cover's columns.
    const int height = rows * 20;
    QImage kept = picture;
    double scale = 1;
    if (!kept.isNull()) {
        const double shown
            = qMin(1.0, qMin(double(height) / kept.height(), double(PictureWidth) / kept.width()));
        if (shown < 1) {
            const QSize printed(int(kept.width() * shown * PicturePpi / 96),
                int(kept.height() * shown * PicturePpi / 96));
            if (printed.width() < kept.width())
                kept = kept.scaled(printed, Qt::KeepAspectRatio, Qt::SmoothTransformation);
            scale = qMin(double(height) / kept.height(), double(PictureWidth) / kept.width());
        }
    }
    // Each picture prints on a page of its own, after the cover's texts. Its rows are set to
    // their height, so they hold it in every client, with a row to spare below it; the picture
    // keeps its own size and shape whatever width the columns take there.
    Xlsx->pageBreakBefore(Row - 1);
    for (int r = Row + 1; r <= Row + rows + 1; ++r)
        Xlsx->setRowHeight(r, PictureRowHeight);
    Xlsx->insertImage(Row, 0, kept, scale);
    Row += rows + 1;
}

bool VerificationReportExcel::WriteLayout(const QString &layoutName, const QString &layoutImage)
{
    if (layoutImage.isEmpty())
        return true;
    QByteArray bytes = QByteArray::fromBase64(layoutImage.toLocal8Bit());
    QDataStream stream(&bytes, QIODevice::ReadOnly);
    // A stored pixmap is streamed as a picture; read as QImage here, off the GUI thread.
    QImage picture;
    stream >> picture;
    WriteSection(tr("布点图:") + layoutName);
    WritePicture(picture, PictureRows);
    return true;
}

QSizeF VerificationReportExcel::ChartInches()
{
    return QSizeF(5.8, 6.6);
}

bool VerificationReportExcel::WriteChart(const QImage &chart)
{
    WriteSection(tr("趋势图:"));
    // The chart at most over the cover's width, with as many rows as that takes.
    int rows = PictureRows;
    if (!chart.isNull()) {
        const double shown = qMin(PictureWidth, chart.width());
        rows = qBound(1, int(std::ceil(shown * chart.height() / chart.width() / 20)), ChartRows);
    }
    WritePicture(chart, rows);
    return true;
}

bool VerificationReportExcel::Save()
{
    Xlsx->activateFirst();
    if (!m_scratch)
        return false;
    const bool closed = Xlsx->close(m_output);
    const qint64 scratchSize = QFileInfo(libraryFile()).size();
    m_scratch.reset();
    if (!closed)
        return false;
    if (m_output.commit())
        return true;
    m_fault = m_output.fault();
    // The library's file and the finished one are on the disk at once.
    if (m_fault.needed > 0)
        m_fault.needed += scratchSize;
    return false;
}

void VerificationReportExcel::Discard()
{
    if (!Xlsx)
        return;
    const int diskError = Xlsx->diskError();
    const qint64 needed = Xlsx->roomNeededAtLeast();
    // The library's scratch files go with the book; the room is told once all are gone.
    Xlsx.reset();
    m_scratch.reset();
    m_output.discard();
    if (m_fault.error == 0 && diskError != 0) {
        m_fault.error = diskError;
        m_fault.free = FolderCheck::freeBytes(m_fault.folder);
        m_fault.needed = needed;
        m_fault.neededAtLeast = needed > 0;
    }
}

// --- Table sheets ---

QString VerificationReportExcel::sheetName(int flag) const
{
    switch (flag) {
    case 0:
        return tr("工作数据表");
    case 1:
        return UnitType1 + tr("横向分析表");
    case 2:
        return UnitType1 + tr("竖向分析表");
    case 3:
        return UnitType2 + tr("横向分析表");
    case 4:
        return UnitType2 + tr("竖向分析表");
    case 5:
        return tr("F值表");
    case 6:
        return tr("F值横向分析表");
    case 7:
        return tr("F值竖向分析表");
    default:
        return QString();
    }
}

bool VerificationReportExcel::WriteTables()
{
    // Every selected table must be written: one refused sheet fails the report.
    const bool written = writeSelectedTables([this](int table) {
        switch (table) {
        case 0:
            return WriteDataTable();
        case 1:
            return WriteHorizontalTable(1);
        case 2:
            return WriteVerticalTable(1);
        case 3:
            return WriteHorizontalTable(2);
        case 4:
            return WriteVerticalTable(2);
        case 5:
            return WriteFTable();
        case 6:
            return WriteFHorizontalTable();
        case 7:
            return WriteFVerticalTable();
        }
        return false;
    });
    return written && !Rows.isEmpty() && !Xlsx->failed();
}

bool VerificationReportExcel::startSheet(int flag)
{
    Row = 1;
    m_columnWidths.clear();
    const int columns[]
        = { Project.ChannelLabel.size() + 1, 10, 8, 10, 8, Labels1.size() + 1, 10, 8 };
    m_sheetColumns = flag >= 0 && flag < 8 ? columns[flag] : 8;
    if (!Xlsx->addSheet(sheetName(flag)))
        return false;
    Xlsx->setPageTitle(sheetName(flag));
    return true;
}

void VerificationReportExcel::setWidth(int column, double width)
{
    m_columnWidths[column] = width;
    Xlsx->setColumnWidth(column, width);
}

void VerificationReportExcel::WriteSheetTitle(const QString &title, int columns)
{
    const XlsxBook::Style format = style(16, true, true);
    Xlsx->setRowHeight(Row, 28);
    WriteCell(title, format, Row, 1, qMax(columns, 8) - 1);
    Row += 1;
}

void VerificationReportExcel::WriteCell(
    const QString &text, const XlsxBook::Style &format, int row, int column, int extraColumns)
{
    if (extraColumns > 0)
        Xlsx->merge(row, column, row, column + extraColumns, text, format);
    else
        Xlsx->write(row, column, text, format);
}

void VerificationReportExcel::SegmentStart(const ::SegmentIndex &segment)
{
    // The remark with its marker on a line of its own, over the sheet's width and wrapped: a
    // remark of any allowed length shows whole. The times on the next line.
    WriteRemark(segment.Remarks + tr("    开始"));
    const XlsxBook::Style line = BaseFormat;
    Xlsx->write(Row, 1, tr("开始时间："), line);
    Xlsx->merge(Row, 2, Row, 3, segment.StartTime, line);
    Xlsx->write(Row, 4, tr("结束时间："), line);
    Xlsx->merge(Row, 5, Row, 6, segment.EndTime, line);
    Row += 1;
}

void VerificationReportExcel::SegmentEnd(const ::SegmentIndex &segment)
{
    WriteRemark(segment.Remarks + tr("    结束"));
    Row += 1;
}

void VerificationReportExcel::WriteRemark(const QString &text)
{
    // As many of the sheet's columns as one printed page holds: a merged cell cut by a page's
    // edge would lose its words there.
    int last = 1;
    double width = m_columnWidths.value(1, XlsxBook::DefaultColumnWidth);
    while (last < qMax(m_sheetColumns, 8)) {
        const double next = m_columnWidths.value(last + 1, XlsxBook::DefaultColumnWidth);
        if (width + next > RemarkWidth)
            break;
        width += next;
        ++last;
    }
    Xlsx->merge(Row, 1, Row, last, text, wrapped(BaseFormat));
    const int lines = XlsxBook::wrappedLines(text, width - 1, BaseFormat.size);
    if (lines > 1)
        Xlsx->setRowHeight(Row, qMin(MaximumRowHeight, lines * LineHeight));
    Row += 1;
}

void VerificationReportExcel::WriteDataHeader(const QStringList &labels, const QStringList &units)
{
    QStringList heads;
    for (int j = 0; j < labels.size(); ++j)
        heads << labels.at(j) + QStringLiteral("(") + units.value(j) + QStringLiteral(")");
    WriteLabelHeader(heads);
}

void VerificationReportExcel::WriteHeads(const QStringList &heads)
{
    // Wrapped in their columns, the row as high as the longest needs: a printed sheet shows
    // every heading whole.
    const XlsxBook::Style head = wrapped(style(14, true, true));
    int lines = 1;
    for (int c = 0; c < heads.size(); ++c) {
        lines = qMax(lines,
            XlsxBook::wrappedLines(heads.at(c), m_columnWidths.value(c + 1, 8.43) - 1, 14));
        Xlsx->write(Row, c + 1, heads.at(c), head);
    }
    Xlsx->setRowHeight(Row, qMin(MaximumRowHeight, qMax(20.0, lines * HeadLineHeight)));
    Row += 1;
}

void VerificationReportExcel::WriteLabelHeader(const QStringList &labels)
{
    setWidth(1, 24);
    for (int c = 2; c <= qMax(labels.size(), 7) + 1; ++c)
        setWidth(c, 16);
    WriteHeads(QStringList { tr("时间") } + labels);
}

void VerificationReportExcel::WriteTexts(const QStringList &texts)
{
    const XlsxBook::Style format = dataStyle();
    for (int c = 0; c < texts.size(); ++c)
        Xlsx->write(Row, c + 1, texts.at(c), format);
    Row += 1;
}

void VerificationReportExcel::WriteDataRow(int row)
{
    // The cells dataRowTexts gives, without a QString per number: these rows are most of a
    // long run's workbook.
    const ReportRow &r = Rows.at(row);
    const XlsxBook::Style format = dataStyle();
    Xlsx->write(Row, 1, r.Time, format);
    char text[NumberText::BufferSize];
    for (int c = 0; c < r.Values.size(); ++c) {
        ReportStatistics::fmt(r.Values.at(c), Decimals, text);
        Xlsx->write(Row, c + 2, text, format);
    }
    Row += 1;
}

bool VerificationReportExcel::WriteDataTable()
{
    if (!startSheet(0))
        return false;
    WriteSheetTitle(sheetName(0), Project.ChannelLabel.size() + 1);
    WriteDataHeader(Project.ChannelLabel, Project.ChannelUnit);
    Xlsx->setTableLayout(Row - 1);
    for (const ::SegmentIndex &segment : Segments[0]) {
        SegmentStart(segment);
        for (int r = segment.StartIndex; r <= segment.EndIndex; ++r) {
            // A hole of missing scans is marked on a line of its own.
            if (r > segment.StartIndex && Rows.at(r).MissingBefore > 0) {
                Xlsx->merge(Row, 1, Row, 4, gapText(Rows.at(r)), dataStyle());
                Row += 1;
            }
            WriteDataRow(r);
        }
        SegmentEnd(segment);
    }
    return true;
}

void VerificationReportExcel::WriteHorizontalHeader(const QString &word)
{
    setWidth(1, 24);
    for (int c = 2; c <= 10; ++c)
        setWidth(c, 17);
    WriteHeads({ tr("时间"), tr("最大") + word, tr("最大") + word + tr("通道"), tr("最小") + word,
        tr("最小") + word + tr("通道"), tr("平均") + word, tr("最大-平均"), tr("平均-最小"),
        tr("最大-最小"), tr("标准偏差") });
}

bool VerificationReportExcel::WriteHorizontalRow(const QStringList &texts, bool hasValues)
{
    if (!hasValues)
        return false;
    WriteTexts(texts);
    return true;
}

bool VerificationReportExcel::WriteHorizontalTable(int group)
{
    const int flag = group == 2 ? 3 : 1;
    if (!startSheet(flag))
        return false;
    WriteSheetTitle(sheetName(flag), 10);
    WriteHorizontalHeader(groupWord(group));
    Xlsx->setTableLayout(Row - 1);
    // A row with a channel's reading missing is marked; the mark is explained once.
    bool marked = false;
    for (const ::SegmentIndex &segment : Segments[flag]) {
        for (int r = segment.StartIndex; r <= segment.EndIndex && !marked; ++r)
            marked = lacksReading(groupValues(Rows.at(r), group));
    }
    if (marked) {
        Xlsx->merge(Row, 1, Row, 10, missingMarkNote(), BaseFormat);
        Row += 1;
    }
    for (const ::SegmentIndex &segment : Segments[flag]) {
        SegmentStart(segment);
        // A row without any readable value shows its marked time and empty cells: a scan
        // the table leaves out would hide that its readings are missing.
        for (int r = segment.StartIndex; r <= segment.EndIndex; ++r)
            WriteTexts(printedHorizontalTexts(r, group));
        SegmentEnd(segment);
    }
    return true;
}

void VerificationReportExcel::WriteVerticalHeader(const QString &word)
{
    for (int c = 1; c <= 8; ++c)
        setWidth(c, 17);
    WriteHeads({ tr("通道"), tr("最大") + word, tr("最小") + word, tr("平均") + word,
        tr("最大-平均"), tr("平均-最小"), tr("最大-最小"), tr("标准偏差") });
}

void VerificationReportExcel::WriteVerticalSummary(const QString &word, const QStringList &texts)
{
    const QStringList captions = ReportStatistics::summaryCaptions(word);
    const XlsxBook::Style head = style(14, true, true);
    XlsxBook::Style value = head;
    value.numbers = true;
    for (int i = 0; i < 5; ++i) {
        Xlsx->setRowHeight(Row, 20);
        Xlsx->merge(Row, 1, Row, 2, captions.at(i), head);
        Xlsx->merge(Row, 3, Row, 4, texts.value(i), value);
        Xlsx->merge(Row, 5, Row, 6, captions.at(i + 5), head);
        Xlsx->merge(Row, 7, Row, 8, texts.value(i + 5), value);
        Row += 1;
    }
    Row += 1;
}

void VerificationReportExcel::WriteVerticalBlock(
    const ::SegmentIndex &segment, const QString &word, const ReportStatistics::Vertical &analysis)
{
    SegmentStart(segment);
    WriteVerticalSummary(word, analysis.Summary);
    WriteVerticalHeader(word);
    for (const QStringList &line : analysis.Lines)
        WriteTexts(line);
    SegmentEnd(segment);
}

bool VerificationReportExcel::WriteVerticalTable(int group)
{
    const int flag = group == 2 ? 4 : 2;
    if (!startSheet(flag))
        return false;
    WriteSheetTitle(sheetName(flag), 8);
    // The column heads under the title too, so every printed page has them.
    WriteVerticalHeader(groupWord(group));
    Xlsx->setTableLayout(Row - 1);
    for (const ::SegmentIndex &segment : Segments[flag])
        WriteVerticalBlock(segment, groupWord(group), verticalTexts(group, segment));
    return true;
}

bool VerificationReportExcel::WriteFTable()
{
    FResults.clear();
    FValueCalculate();
    if (!startSheet(5))
        return false;
    WriteSheetTitle(sheetName(5), Labels1.size() + 1);
    WriteLabelHeader(Labels1);
    Xlsx->setTableLayout(Row - 1);
    WriteFMarkNote();
    for (int s = 0; s < Segments[5].size() && s < FResults.size(); ++s) {
        SegmentStart(Segments[5].at(s));
        WriteTexts(printedFTableTexts(s));
        SegmentEnd(Segments[5].at(s));
    }
    return true;
}

void VerificationReportExcel::WriteFMarkNote()
{
    for (int s = 0; s < Segments[5].size() && s < FResults.size(); ++s) {
        if (fSegmentLacksReading(s)) {
            Xlsx->merge(Row, 1, Row, 10, fMarkNote(), BaseFormat);
            Row += 1;
            return;
        }
    }
}

bool VerificationReportExcel::WriteFHorizontalTable()
{
    if (!startSheet(6))
        return false;
    WriteSheetTitle(sheetName(6), 10);
    WriteHorizontalHeader(fWord());
    Xlsx->setTableLayout(Row - 1);
    WriteFMarkNote();
    for (int s = 0; s < Segments[5].size() && s < FResults.size(); ++s) {
        SegmentStart(Segments[5].at(s));
        WriteHorizontalRow(printedFHorizontalTexts(s),
            ReportStatistics::hasReadable(FResults.at(s).last().Values));
        SegmentEnd(Segments[5].at(s));
    }
    return true;
}

bool VerificationReportExcel::WriteFVerticalTable()
{
    if (!startSheet(7))
        return false;
    WriteSheetTitle(sheetName(7), 8);
    WriteVerticalHeader(fWord());
    Xlsx->setTableLayout(Row - 1);
    WriteFMarkNote();
    for (int s = 0; s < Segments[5].size() && s < FResults.size(); ++s)
        WriteVerticalBlock(Segments[5].at(s), fWord(), printedFVerticalTexts(s));
    return true;
}
