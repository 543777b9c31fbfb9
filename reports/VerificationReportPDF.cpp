#include "VerificationReportPDF.h"

#include <QBuffer>
#include <QDataStream>
#include <QDateTime>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <functional>

#include "FittedText.h"
#include "ReportFile.h"

namespace {

const QColor BandColour(205, 205, 193);
const QColor RuleColour(144, 166, 188);
const int LeftMiddle = Qt::AlignLeft | Qt::AlignVCenter;

int ceilDiv(int a, int b)
{
    return b <= 0 ? 0 : (a + b - 1) / b;
}

// Pages of a vertical analysis of m channels: grid, header and start marker take 7 slots, then
// one slot per channel, the sort lines of 12 and the end marker, 25 slots a page.
int verticalPages(int m)
{
    return ceilDiv(m + ceilDiv(m, 12) + 8, 25);
}

} // namespace

VerificationReportPDF::VerificationReportPDF(const QString &path, QObject *parent)
    : VerificationReportMain(parent)
    , m_output(path)
{
    if (!m_output.ready())
        return;
    m_open = true;
    PrintTime = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    // Drawn at its own pixels into the header's corner, keeping its shape.
    LogoImage = QImage(QStringLiteral(":/MERVO_Temp/Image/Logo.png"));
    m_writer = new QPdfWriter(&m_output);
    setUpPage(*m_writer);
    // The painter begins with the first page: the document's title must be set before.
    m_pageWidth = m_writer->width();
    m_pageHeight = m_writer->height();
}

void VerificationReportPDF::setUpPage(QPdfWriter &writer)
{
    writer.setResolution(Resolution);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageOrientation(QPageLayout::Landscape);
    writer.setPageMargins(QMarginsF(20, 20, 20, 20), QPageLayout::Point);
}

void VerificationReportPDF::beginPainting()
{
    if (!m_painter && m_writer)
        m_painter = new QPainter(m_writer);
}

VerificationReportPDF::~VerificationReportPDF()
{
    if (m_open) {
        m_failed = true;
        End();
    }
}

void VerificationReportPDF::SetData(int decimals, bool hasLayout, const QList<bool> &tableFlags,
    const Tool::Struct_Parameters &project, const ReportScans &scans, const Struct_Segment &seg0,
    const Struct_Segment &seg1, const Struct_Segment &seg2, const Struct_Segment &seg3,
    const Struct_Segment &seg4, const Struct_Segment &seg5, const QString &version)
{
    m_hasLayout = hasLayout;
    VerificationReportMain::SetData(
        decimals, tableFlags, project, scans, seg0, seg1, seg2, seg3, seg4, seg5, version);
    m_pageTotal = pageTotal(pageCounts());
    // The document's title, as viewers and file lists show it.
    if (m_writer && !m_painter)
        m_writer->setTitle(tr("验证报告") + QStringLiteral(" ") + Project.Name);
    if (m_writer)
        m_writer->setCreator(QStringLiteral("MERVO Temp ") + Version);
}

int VerificationReportPDF::pageTotal(const PageCounts &c)
{
    int total = 1 + qMax(0, c.CoverContinuation) + qMax(1, c.ChartPages) + (c.HasLayout ? 1 : 0);
    auto flag = [&c](int i) { return c.Flags.value(i, false); };
    // The data table pages follow its ranges whatever its flag: the export options always
    // select it.
    for (int rows : c.Ranges[0])
        total += ceilDiv(c.Channels, 16) * ceilDiv(rows + 2, 30);
    for (int rows : c.Ranges[1])
        total += flag(1) ? ceilDiv(rows + 2, 25) : 0;
    for (int i = 0; i < c.Ranges[2].size(); ++i)
        total += flag(2) ? verticalPages(c.Group1) : 0;
    for (int rows : c.Ranges[3])
        total += flag(3) ? ceilDiv(rows + 2, 25) : 0;
    for (int i = 0; i < c.Ranges[4].size(); ++i)
        total += flag(4) ? verticalPages(c.Group2) : 0;
    for (int i = 0; i < c.Ranges[5].size(); ++i) {
        if (flag(5))
            total += ceilDiv(c.Group1, 16);
        if (flag(6))
            total += 1;
        if (flag(7))
            total += verticalPages(c.Group1);
    }
    return total;
}

VerificationReportPDF::PageCounts VerificationReportPDF::pageCounts() const
{
    PageCounts c;
    c.Channels = Project.ChannelNumber.size();
    c.Group1 = Labels1.size();
    c.Group2 = Labels2.size();
    c.HasLayout = m_hasLayout;
    c.ChartPages = ChartPages;
    c.Flags = TableFlags;
    for (int k = 0; k < 6; ++k) {
        for (const ::SegmentIndex &s : Segments[k]) {
            int lines = s.EndIndex - s.StartIndex + 1;
            // The data table marks each hole of missing scans on a line of its own.
            if (k == 0)
                lines += gapsWithin(s.StartIndex, s.EndIndex);
            c.Ranges[k] << lines;
        }
    }
    return c;
}

// --- Painting helpers ---

void VerificationReportPDF::setFont(int points)
{
    QFont font(QStringLiteral("宋体"));
    font.setPointSize(points);
    m_painter->setFont(font);
}

void VerificationReportPDF::text(int x, int y, int w, int h, int flags, const QString &s)
{
    // Whatever the language, nothing is cut at its cell's edges.
    FittedText::draw(*m_painter, QRect(x, y, w, h), flags, s);
}

void VerificationReportPDF::wholeText(int x, int y, int w, int h, int flags, const QString &s)
{
    FittedText::draw(*m_painter, QRect(x, y, w, h), flags, s);
}

void VerificationReportPDF::fittedText(int x, int y, int w, int h, int flags, const QString &s)
{
    const QFont font = m_painter->font();
    // A small gap keeps neighbouring cells apart for text extraction too.
    const int room = w - w / 20;
    const int wide = m_painter->fontMetrics().horizontalAdvance(s);
    if (wide <= room || room <= 0) {
        text(x, y, w, h, flags, s);
        return;
    }
    QFont smaller = font;
    smaller.setPointSizeF(font.pointSizeF() * room / wide);
    m_painter->setFont(smaller);
    text(x, y, w, h, flags, s);
    m_painter->setFont(font);
}

void VerificationReportPDF::band(int y, int h)
{
    m_painter->fillRect(QRect(0, y, m_bodyWidth, h), BandColour);
}

// --- Page frame ---

void VerificationReportPDF::NewPage()
{
    beginPainting();
    if (m_pageNumber == 0) {
        m_bodyWidth = m_pageWidth;
        m_bodyTop = 200;
        m_bodyHeight = m_pageHeight - 290;
        m_tableTop = 400;
    } else {
        m_writer->newPage();
    }
    ++m_pageNumber;
    WriteHeader();
    WriteFooter();
}

void VerificationReportPDF::WriteHeader()
{
    const int w = m_pageWidth;
    if (Logo)
        m_painter->drawImage(
            PictureRect(QRect(0, 0, 250, 90), LogoImage.size(), Resolution, false), LogoImage);
    m_painter->setPen(QPen(Qt::black, 3));
    setFont(16);
    text(250, 0, w - 500, 90, Qt::AlignCenter, tr("验证报告"));
    setFont(10);
    // Right of the title, which it never runs into.
    wholeText(w / 2 + 250, 0, w / 2 - 250, 90, Qt::AlignRight | Qt::AlignBottom, CorporateName);
    m_painter->setPen(QPen(RuleColour, 6));
    m_painter->drawLine(0, 100, w, 100);
    text(0, 106, w / 2, 50, Qt::AlignLeft, QStringLiteral("MERVO Temp ") + Version);
    if (Time)
        text(w / 2, 106, w / 2, 50, Qt::AlignRight, tr("打印时间：") + PrintTime);
}

void VerificationReportPDF::WriteFooter()
{
    const int w = m_pageWidth;
    const int h = m_pageHeight;
    const int f = w / 7;
    m_painter->setPen(QPen(RuleColour, 6));
    m_painter->drawLine(0, h - 80, w, h - 80);
    setFont(12);
    m_painter->setPen(QPen(Qt::black, 6));
    const bool labels = AutographIndex == 0 || AutographIndex == 2
        || (AutographIndex == 1 && (m_pageNumber == 1 || m_pageNumber == m_pageTotal));
    if (labels) {
        const bool electronic = AutographIndex == 2;
        if (electronic) {
            // A signer's whole name before the signing time, in a smaller font when it is long.
            FittedText::drawPair(*m_painter, QRect(10, h - 70, 3 * f - 50, 70),
                tr("核验人:") + Verifier, tr("时间:") + PrintTime);
            FittedText::drawPair(*m_painter, QRect(3 * f, h - 70, 3 * f, 70),
                tr("审核人:") + Reviewer, tr("时间:") + PrintTime);
        } else {
            text(10, h - 70, f, 70, Qt::AlignLeft, tr("核验人:"));
            text(f + 50, h - 70, 2 * f, 70, Qt::AlignLeft, tr("时间:"));
            text(3 * f, h - 70, f, 70, Qt::AlignLeft, tr("审核人:"));
            text(4 * f + 50, h - 70, 2 * f, 70, Qt::AlignLeft, tr("时间:"));
        }
    }
    text(6 * f, h - 70, f, 70, Qt::AlignRight,
        QString::number(m_pageNumber) + QStringLiteral("/") + QString::number(m_pageTotal));
    m_painter->setPen(QPen(RuleColour, 6));
    m_painter->drawLine(0, h, w, h);
}

// --- Home, layout, chart ---

// The cover as laid out before it is painted: the project's texts at its head, then the parts
// below them, each whole on one page, with the page of the cover (0 = the first) and the top each
// one goes to.
struct VerificationReportPDF::CoverLayout
{
    QRect nameBox;
    QRect remarkBox;
    QRect creatorBox;
    QRect timeBox;
    QString name;
    QString remark;
    QString creator;
    QString time;
    struct Part
    {
        // Its height, how far the next part begins below its top, and its painting (from its
        // top at y 0).
        int height;
        int advance;
        std::function<void()> paint;
    };
    QList<Part> parts;
    QList<QPair<int, int>> places;
    // Its pages after the first.
    int continuation = 0;
};

VerificationReportPDF::CoverLayout VerificationReportPDF::layCover(
    bool showRow, const Tool::Struct_VerifyDevice &device)
{
    CoverLayout cover;
    const int half = m_bodyWidth / 2;

    // The project's rows head the cover. The left texts end where the right ones begin. A text
    // too long for its line even in the smallest print takes the lines it needs, and what
    // follows moves down.
    setFont(14);
    cover.nameBox = QRect(30, 190, 1540, 90);
    cover.remarkBox = QRect(1600, 190, m_bodyWidth - 1600, 90);
    cover.name = tr("项目名称:") + Project.Name;
    cover.remark = tr("项目备注:") + Project.Remarks;
    const int first = qMax(FittedText::height(*m_painter, cover.nameBox, cover.name),
                          FittedText::height(*m_painter, cover.remarkBox, cover.remark))
        - cover.nameBox.height();
    cover.creatorBox = QRect(30, 280 + first, 1540, 90);
    cover.timeBox = QRect(1600, 280 + first, m_bodyWidth - 1600, 90);
    cover.creator = tr("项目创建人:") + Project.AddName;
    cover.time = tr("项目时间:") + Project.AddTime;
    const int second = qMax(FittedText::height(*m_painter, cover.creatorBox, cover.creator),
                           FittedText::height(*m_painter, cover.timeBox, cover.time))
        - cover.creatorBox.height();

    QList<CoverLayout::Part> &parts = cover.parts;
    const int devices = WriteDeviceList(showRow, device, false);
    parts.append({ devices, devices + 45, [=]() { WriteDeviceList(showRow, device, true); } });

    // The overview: the scans the run missed within the report's span, stated even when there
    // are none; below them the readings each unit missed, wrapped over as many lines as they
    // need at the cover's size; then the names of the tables.
    setFont(12);
    const QString missed = missingReadingsText();
    const int missedWidth = m_bodyWidth - 120;
    const int missedHeight = qMax(90, FittedText::paragraphHeight(*m_painter, missedWidth, missed));
    const int names = qMin(OverviewNames.size(), 10);
    const bool sterilisation = TableFlags.size() > 5 && TableFlags.at(5);
    const int namesTop = 120 + missedHeight;
    const int overviewAdvance = namesTop + (sterilisation ? (names > 4 ? 270 : 170) : 370);
    parts.append(
        { namesTop + (names > 5 ? 190 : 90), overviewAdvance, [=]() {
             setFont(14);
             m_painter->setPen(QPen(Qt::black, 3));
             text(30, 0, half, 90, Qt::AlignLeft, tr("报告概述:"));
             text(half, 0, half - 30, 90, Qt::AlignLeft, tr("缺失扫描：%1次").arg(MissingScans));
             setFont(12);
             FittedText::drawParagraph(*m_painter, QRect(60, 100, missedWidth, missedHeight),
                 Qt::AlignLeft | Qt::AlignVCenter, missed);
             for (int i = 0; i < names; ++i)
                 text(60 + 700 * (i % 5), namesTop + (i < 5 ? 0 : 100), 680, 90, Qt::AlignLeft,
                     QString::number(i + 1) + QStringLiteral(".") + OverviewNames.at(i));
         } });

    if (sterilisation) {
        parts.append(
            { 290, 370, [=]() {
                 setFont(14);
                 m_painter->setPen(QPen(Qt::black, 3));
                 text(30, 0, half, 90, Qt::AlignLeft, tr("灭菌参数:"));
                 setFont(12);
                 // Each up to the next: none runs into its neighbour in a longer language.
                 text(60, 100, 1180, 90, Qt::AlignLeft,
                     tr("灭菌类型:") + Tool::TranslateKey(Project.SterilizationType));
                 text(1260, 100, 1180, 90, Qt::AlignLeft,
                     tr("标准灭菌温度T0:") + Project.SterilizationT0);
                 text(2460, 100, m_bodyWidth - 2460, 90, Qt::AlignLeft,
                     tr("Z值:") + Project.SterilizationZ);
                 QString mode = Tool::TranslateKey(Project.SterilizationCount);
                 if (mode.endsWith(QStringLiteral("xx")))
                     mode = mode.left(mode.size() - 2) + Project.SterilizationParameter
                         + QStringLiteral("℃");
                 text(60, 200, half, 90, Qt::AlignLeft, tr("灭菌计算方式:") + mode);
             } });
    }

    setFont(12);
    int sources = 90;
    for (int j = 0; j < Project.ChannelSource.size(); ++j)
        sources = qMax(sources,
            FittedText::height(*m_painter, QRect(60 + 700 * j, 0, 680, 90),
                QString::number(j + 1) + QStringLiteral(".")
                    + SourceText(Project.ChannelSource.at(j))));
    parts.append(
        { 100 + sources, 100 + sources, [=]() {
             setFont(14);
             m_painter->setPen(QPen(Qt::black, 3));
             text(30, 0, half, 90, Qt::AlignLeft, tr("校准数据源:"));
             setFont(12);
             for (int j = 0; j < Project.ChannelSource.size(); ++j)
                 wholeText(60 + 700 * j, 100, 680, 90, LeftMiddle,
                     QString::number(j + 1) + QStringLiteral(".")
                         + SourceText(Project.ChannelSource.at(j)));
         } });

    // Where each part goes: below the one before, or on a continuation page below its heading
    // when it would reach the footer. The continuation pages count in every page's "n/N".
    const int bottom = CoverBottom(m_pageHeight);
    const int continuedTop = m_bodyTop + ContinuedHeading;
    int page = 0;
    int y = 400 + first + second;
    for (const CoverLayout::Part &part : parts) {
        if (y + part.height > bottom && y > continuedTop) {
            ++page;
            y = continuedTop;
        }
        cover.places.append({ page, y });
        y += part.advance;
    }
    cover.continuation = page;
    return cover;
}

bool VerificationReportPDF::WriteHome(bool showDevice, const Tool::Struct_VerifyDevice &device)
{
    if (!m_open) {
        m_failed = true;
        return false;
    }
    beginPainting();
    m_bodyWidth = m_pageWidth;
    const CoverLayout cover = layCover(showDevice && !device.Name.isEmpty(), device);
    PageCounts counts = pageCounts();
    counts.CoverContinuation = cover.continuation;
    m_pageTotal = pageTotal(counts);

    NewPage();
    setFont(14);
    m_painter->setPen(QPen(Qt::black, 3));
    for (const auto &t : { qMakePair(cover.nameBox, cover.name),
             qMakePair(cover.remarkBox, cover.remark), qMakePair(cover.creatorBox, cover.creator),
             qMakePair(cover.timeBox, cover.time) })
        wholeText(t.first.x(), t.first.y(), t.first.width(), t.first.height(), LeftMiddle,
            t.second);
    int current = 0;
    for (int i = 0; i < cover.parts.size(); ++i) {
        if (cover.places.at(i).first != current) {
            NewPage();
            current = cover.places.at(i).first;
            // The reader of a loose page sees whose it is.
            setFont(14);
            m_painter->setPen(QPen(Qt::black, 3));
            text(30, m_bodyTop, m_bodyWidth / 2, 90, LeftMiddle, tr("首页（续）"));
        }
        m_painter->save();
        m_painter->translate(0, cover.places.at(i).second);
        cover.parts.at(i).paint();
        m_painter->restore();
    }
    return true;
}

int VerificationReportPDF::coverContinuationPages(const Tool::Struct_Parameters &project,
    const ReportScans &scans, const QList<bool> &tableFlags, bool showDevice,
    const Tool::Struct_VerifyDevice &device)
{
    // Laid out on a page of the report's size and face that is never written anywhere; the
    // rows themselves are not needed.
    VerificationReportPDF measuring { QString() };
    QBuffer nowhere;
    nowhere.open(QIODevice::WriteOnly);
    QPdfWriter writer(&nowhere);
    setUpPage(writer);
    measuring.m_pageWidth = writer.width();
    measuring.m_pageHeight = writer.height();
    measuring.m_bodyWidth = measuring.m_pageWidth;
    measuring.Project = project;
    measuring.DataPrepare(scans, false);
    measuring.TableNames(tableFlags);
    QPainter painter(&writer);
    measuring.m_painter = &painter;
    const int pages = measuring.layCover(showDevice && !device.Name.isEmpty(), device).continuation;
    measuring.m_painter = nullptr;
    return pages;
}

int VerificationReportPDF::CoverBottom(int pageHeight)
{
    // Clear of the footer's rule (pen 6 at pageHeight - 80) and of what stands below it.
    return pageHeight - 100;
}

int VerificationReportPDF::WriteDeviceList(
    bool showRow, const Tool::Struct_VerifyDevice &device, bool paint)
{
    const int bw = m_bodyWidth;
    const int d = Project.CollectionModel.size();
    if (paint) {
        setFont(14);
        m_painter->setPen(QPen(Qt::black, 3));
        text(30, 0, bw / 2, 90, Qt::AlignLeft, tr("设备列表:"));
    }
    setFont(12);
    const int xs[] = { 30, 280, 750, 2400, bw - 310 };
    const int ws[] = { 250, 470, 1650, bw - 2710, 250 };
    QList<QStringList> rows;
    rows << QStringList { tr("序号"), tr("设备型号"), tr("设备序列号"), tr("通道文件"),
        tr("通道个数") };
    for (int i = 1; i <= d; ++i) {
        const QString prefix = QString::number(i) + QStringLiteral("-");
        int channels = 0;
        for (const QString &number : Project.ChannelNumber) {
            if (number.startsWith(prefix))
                ++channels;
        }
        rows << QStringList { QString::number(i),
            Tool::TranslateKey(Project.CollectionModel.at(i - 1)), Project.CollectionSN.value(i - 1),
            Project.ChannelName.value(i - 1), QString::number(channels) };
    }
    if (showRow)
        rows << QStringList { QString::number(d + 1), device.Mode,
            device.Name + QStringLiteral("  ") + device.SerialNumber, QString(), QString() };
    // A row is 110 high, or as high as its tallest cell needs in the smallest print.
    QList<int> tops { 100 };
    for (const QStringList &cells : rows) {
        int h = 110;
        for (int c = 0; c < 5 && c < cells.size(); ++c)
            h = qMax(h, FittedText::height(*m_painter, QRect(xs[c], 0, ws[c], 110), cells.at(c)));
        tops << tops.last() + h;
    }
    if (paint) {
        m_painter->setPen(QPen(Qt::black, 3));
        for (int top : tops)
            m_painter->drawLine(30, top, bw - 60, top);
        for (int x : { 30, 280, 750, 2400, bw - 310, bw - 60 })
            m_painter->drawLine(x, tops.first(), x, tops.last());
        for (int r = 0; r < rows.size(); ++r) {
            for (int c = 0; c < 5 && c < rows.at(r).size(); ++c)
                wholeText(xs[c], tops.at(r), ws[c], tops.at(r + 1) - tops.at(r), Qt::AlignCenter,
                    rows.at(r).at(c));
        }
    }
    return tops.last();
}

bool VerificationReportPDF::WriteLayout(const QString &layoutName, const QString &layoutImage)
{
    if (!m_open) {
        m_failed = true;
        return false;
    }
    if (!m_hasLayout)
        return true;
    NewPage();
    setFont(14);
    m_painter->setPen(QPen(Qt::black, 3));
    wholeText(30, m_bodyTop + 20, m_bodyWidth - 60, 90, LeftMiddle, tr("布点图:") + layoutName);
    QByteArray bytes = QByteArray::fromBase64(layoutImage.toLocal8Bit());
    QDataStream stream(&bytes, QIODevice::ReadOnly);
    // Read as an image: this runs off the GUI thread.
    QImage picture;
    stream >> picture;
    if (!picture.isNull())
        m_painter->drawImage(PictureRect(QRect(70, m_bodyTop + 130, m_bodyWidth - 140,
                                             m_bodyHeight - 220),
                                 picture.size(), Resolution, true),
            picture);
    return true;
}

QRect VerificationReportPDF::PictureRect(
    const QRect &box, const QSize &pixels, int resolution, bool sharp)
{
    if (pixels.isEmpty() || box.isEmpty())
        return QRect(box.topLeft(), QSize());
    QSize size = pixels.scaled(box.size(), Qt::KeepAspectRatio);
    // A picture is never printed larger than MinimumPpi allows: fewer pixels per inch would
    // show them as blocks.
    if (sharp) {
        const QSize largest(pixels.width() * resolution / MinimumPpi,
            pixels.height() * resolution / MinimumPpi);
        if (size.width() > largest.width() || size.height() > largest.height())
            size = pixels.scaled(largest, Qt::KeepAspectRatio);
    }
    QRect rect(QPoint(), size);
    rect.moveCenter(box.center());
    // The header's logo stays in its corner.
    if (!sharp)
        rect.moveTopLeft(box.topLeft());
    return rect;
}

QSizeF VerificationReportPDF::ChartInches()
{
    // The page as the writer sets it up; the chart's box as WriteChart draws into it (the body
    // is the page less 290 pixels of header and footer).
    const QPageLayout page(QPageSize(QPageSize::A4), QPageLayout::Landscape,
        QMarginsF(20, 20, 20, 20), QPageLayout::Point);
    const QRect paper = page.paintRectPixels(Resolution);
    return QSizeF(
        double(paper.width() - 60) / Resolution, double(paper.height() - 290 - 60) / Resolution);
}

bool VerificationReportPDF::WriteChart(const QImage &chart)
{
    if (!m_open) {
        m_failed = true;
        return false;
    }
    NewPage();
    if (!chart.isNull())
        m_painter->drawImage(
            PictureRect(QRect(30, m_bodyTop + 30, m_bodyWidth - 60, m_bodyHeight - 60),
                chart.size(), Resolution, true),
            chart);
    return true;
}

bool VerificationReportPDF::End()
{
    if (!m_open)
        return false;
    // The painter goes before the writer, the writer before the file is closed.
    const bool painted = m_painter && m_painter->end();
    delete m_painter;
    m_painter = nullptr;
    delete m_writer;
    m_writer = nullptr;
    m_open = false;
    // The writer's own errors are lost once it has drawn a picture: the output keeps them.
    if (!painted || m_failed || m_pageNumber == 0) {
        m_output.discard();
        return false;
    }
    return m_output.commit();
}

// --- Tables ---

bool VerificationReportPDF::WriteTables()
{
    const bool written = writeSelectedTables([this](int table) {
        switch (table) {
        case 0:
            return WriteDataTable();
        case 1:
            return WriteHorizontalTable(true);
        case 2:
            return WriteVerticalTable(true);
        case 3:
            return WriteHorizontalTable(false);
        case 4:
            return WriteVerticalTable(false);
        case 5:
            return WriteFTable();
        case 6:
            return WriteFHorizontalTable();
        case 7:
            return WriteFVerticalTable();
        }
        return false;
    });
    const bool result = m_open && written && !Rows.isEmpty();
    if (!result)
        m_failed = true;
    return result;
}

void VerificationReportPDF::WriteSegmentTitle(const QString &title, const ::SegmentIndex &range)
{
    NewPage();
    const int bw = m_bodyWidth;
    const int t = m_bodyTop;
    m_painter->setPen(QPen(BandColour, 3));
    m_painter->setBrush(BandColour);
    m_painter->drawRoundedRect(QRect(0, t, bw, 90), 5, 5, Qt::AbsoluteSize);
    m_painter->setBrush(Qt::NoBrush);
    setFont(14);
    m_painter->setPen(QPen(Qt::black, 3));
    text(0, t, bw, 90, Qt::AlignCenter, title);
    setFont(12);
    text(30, t + 100, bw / 2, 70, Qt::AlignLeft, tr("开始时间：") + range.StartTime);
    text(bw / 2 - 30, t + 100, bw / 2, 70, Qt::AlignRight, tr("结束时间：") + range.EndTime);
}

void VerificationReportPDF::WriteMarkNote(const QString &note)
{
    // Between the segment's start and end times, under the title band.
    setFont(10);
    wholeText(m_bodyWidth / 3, m_bodyTop + 100, m_bodyWidth / 3, 70, Qt::AlignCenter, note);
}

void VerificationReportPDF::WriteDataHeader(
    const QStringList &labels, const QStringList &units, QString rowTime)
{
    if (!rowTime.isEmpty())
        rowTime = rowTime.left(5);
    const int cw = (m_bodyWidth - 200) / 16;
    const int tt = m_tableTop;
    setFont(10);
    band(tt, 58);
    text(0, tt, 200, 58, LeftMiddle, tr("时间") + rowTime);
    for (int k = 0; k < labels.size(); ++k)
        fittedText(200 + k * cw, tt, cw, 58, LeftMiddle,
            labels.at(k) + QStringLiteral("(") + units.value(k) + QStringLiteral(")"));
}

void VerificationReportPDF::WriteDataRow(
    int &line, const QString &timeLabel, const QStringList &texts, bool withDate)
{
    const int y = m_tableTop + 58 * (line + 1);
    if (line % 5 == 4)
        band(y, 58);
    WriteDataLine(y, timeLabel, texts, withDate);
    ++line;
}

void VerificationReportPDF::WriteDataLine(
    int y, const QString &timeLabel, const QStringList &texts, bool withDate, int timeWidth)
{
    const int cw = (m_bodyWidth - timeWidth) / 16;
    if (withDate)
        fittedText(0, y, timeWidth, 58, LeftMiddle, timeLabel);
    else
        text(0, y, timeWidth, 58, LeftMiddle, timeLabel.mid(6));
    for (int k = 0; k < texts.size(); ++k)
        text(timeWidth + k * cw, y, cw, 58, LeftMiddle, texts.at(k));
}

void VerificationReportPDF::WriteGapRow(int &line, const QString &gap)
{
    const int y = m_tableTop + 58 * (line + 1);
    if (line % 5 == 4)
        band(y, 58);
    wholeText(0, y, m_bodyWidth, 58, LeftMiddle, gap);
    ++line;
}

bool VerificationReportPDF::WriteDataTable()
{
    const int n = Project.ChannelLabel.size();
    const QString title = tr("工作数据表");
    for (const ::SegmentIndex &range : Segments[0]) {
        for (int b = 0; b * 16 < n; ++b) {
            const int first = b * 16;
            const int count = qMin(16, n - first);
            const QStringList labels = Project.ChannelLabel.mid(first, count);
            const QStringList units = Project.ChannelUnit.mid(first, count);
            int line = 1;
            WriteSegmentTitle(title, range);
            WriteDataHeader(labels, units, Rows.at(range.StartIndex).Time);
            // The date the page's lines are read under: the head's, then that of the last line
            // that printed its date.
            QString day = Rows.at(range.StartIndex).Time.left(5);
            wholeText(400, m_tableTop + 58, m_bodyWidth - 400, 58, LeftMiddle,
                range.Remarks + tr("    开始"));
            auto room = [&](const QString &rowTime) {
                if (line == 30) {
                    WriteSegmentTitle(title, range);
                    WriteDataHeader(labels, units, rowTime);
                    day = rowTime.left(5);
                    line = 0;
                }
            };
            for (int r = range.StartIndex; r <= range.EndIndex; ++r) {
                const ReportRow &row = Rows.at(r);
                if (r > range.StartIndex && row.MissingBefore > 0) {
                    room(row.Time);
                    WriteGapRow(line, gapText(row));
                }
                room(row.Time);
                const QStringList texts = dataRowTexts(r).mid(1 + first, count);
                // A line of another day than the one it is read under prints its date.
                const bool newDay = row.Time.left(5) != day;
                WriteDataRow(line, row.Time, texts, newDay);
                day = row.Time.left(5);
            }
            if (line == 30) {
                WriteSegmentTitle(title, range);
                WriteDataHeader(labels, units, QString());
                line = 0;
            }
            wholeText(400, m_tableTop + 58 * (line + 1), m_bodyWidth - 400, 58, LeftMiddle,
                range.Remarks + tr("    结束"));
        }
    }
    return true;
}

void VerificationReportPDF::WriteLabelHeader(const QStringList &labels)
{
    const int cw = (m_bodyWidth - FTimeWidth) / 16;
    const int tt = m_tableTop;
    setFont(10);
    band(tt, 70);
    text(0, tt, FTimeWidth, 70, LeftMiddle, tr("时间"));
    for (int k = 0; k < labels.size(); ++k)
        text(FTimeWidth + k * cw, tt, cw, 70, LeftMiddle, labels.at(k));
}

bool VerificationReportPDF::WriteFTable()
{
    FResults.clear();
    FValueCalculate();
    const int c1 = Labels1.size();
    const QString title = tr("F值表");
    for (int i = 0; i < Segments[5].size() && i < FResults.size(); ++i) {
        const ::SegmentIndex &range = Segments[5].at(i);
        const QStringList texts = printedFTableTexts(i);
        const bool marked = fSegmentLacksReading(i);
        for (int b = 0; b * 16 < c1; ++b) {
            const int first = b * 16;
            const int count = qMin(16, c1 - first);
            WriteSegmentTitle(title, range);
            if (marked)
                WriteMarkNote(fMarkNote());
            WriteLabelHeader(Labels1.mid(first, count));
            // The remarks take the lines they need: the values go below the start remark,
            // the end remark below the values.
            const QString start = range.Remarks + tr("    开始");
            const QRect startBox(400, m_tableTop + 70, m_bodyWidth - 400, 70);
            const int y = startBox.top() + FittedText::height(*m_painter, startBox, start);
            wholeText(startBox.x(), startBox.y(), startBox.width(), startBox.height(), LeftMiddle,
                start);
            WriteDataLine(y, texts.at(0), texts.mid(1 + first, count), false, FTimeWidth);
            wholeText(400, y + 58, m_bodyWidth - 400, 70, LeftMiddle,
                range.Remarks + tr("    结束"));
        }
    }
    return true;
}

void VerificationReportPDF::WriteHorizontalHeader(const QString &word)
{
    const QStringList titles { tr("最大") + word, tr("最大") + word + tr("通道"), tr("最小") + word,
        tr("最小") + word + tr("通道"), tr("平均") + word, tr("最大-平均"), tr("平均-最小"),
        tr("最大-最小"), tr("标准偏差") };
    const int hw = (m_bodyWidth - HorizontalTimeWidth) / 9;
    const int tt = m_tableTop;
    setFont(12);
    m_painter->setPen(QPen(Qt::black, 3));
    band(tt, 70);
    text(0, tt, HorizontalTimeWidth, 70, LeftMiddle, tr("时间"));
    for (int k = 0; k < titles.size(); ++k)
        text(HorizontalTimeWidth + k * hw, tt, hw, 70, LeftMiddle, titles.at(k));
}

void VerificationReportPDF::WriteHorizontalRow(int &line, const QStringList &texts)
{
    const int hw = (m_bodyWidth - HorizontalTimeWidth) / 9;
    const int y = m_tableTop + 70 * (line + 1);
    if (line % 5 == 4)
        band(y, 70);
    // A marked time prints at the size of the others, the column wide enough for its mark.
    text(0, y, HorizontalTimeWidth, 70, LeftMiddle, texts.value(0));
    for (int k = 1; k < texts.size(); ++k)
        text(HorizontalTimeWidth + (k - 1) * hw, y, hw, 70, LeftMiddle, texts.at(k));
    ++line;
}

bool VerificationReportPDF::WriteHorizontalTable(bool firstGroup)
{
    const int group = firstGroup ? 1 : 2;
    const QString word = groupWord(group);
    const QString title = word + tr("横向分析表");
    for (const ::SegmentIndex &range : Segments[firstGroup ? 1 : 3]) {
        // A row with a channel's reading missing is marked; each page of such a range says what
        // the mark means, between its start and end times.
        bool marked = false;
        for (int r = range.StartIndex; r <= range.EndIndex && !marked; ++r)
            marked = lacksReading(groupValues(Rows.at(r), group));
        auto head = [&]() {
            WriteSegmentTitle(title, range);
            if (marked)
                WriteMarkNote(missingMarkNote());
            WriteHorizontalHeader(word);
        };
        int line = 1;
        head();
        wholeText(400, m_tableTop + 70, m_bodyWidth - 400, 70, LeftMiddle, range.Remarks + tr("    开始"));
        for (int r = range.StartIndex; r <= range.EndIndex; ++r) {
            if (line == 25) {
                head();
                line = 0;
            }
            // A line without readable values shows its time and empty cells.
            WriteHorizontalRow(line, printedHorizontalTexts(r, group));
        }
        if (line == 25) {
            head();
            line = 0;
        }
        wholeText(400, m_tableTop + 70 * (line + 1), m_bodyWidth - 400, 70, LeftMiddle,
            range.Remarks + tr("    结束"));
    }
    return true;
}

void VerificationReportPDF::WriteVerticalSummary(const QString &word, const QStringList &texts)
{
    const int c = m_bodyWidth / 12;
    const int top = m_tableTop - 5;
    setFont(12);
    m_painter->setPen(QPen(Qt::black, 3));
    for (int j = 0; j <= 5; ++j)
        m_painter->drawLine(c, top + 83 * j, 11 * c, top + 83 * j);
    for (int x : { c, 4 * c, 6 * c, 9 * c, 11 * c })
        m_painter->drawLine(x, top, x, m_tableTop + 410);
    const QStringList captions = ReportStatistics::summaryCaptions(word);
    for (int j = 0; j < 5; ++j) {
        const int y = top + 83 * j;
        text(c, y, 3 * c, 83, Qt::AlignCenter, captions.at(j));
        text(4 * c, y, 2 * c, 83, Qt::AlignCenter, texts.value(j));
        text(6 * c, y, 3 * c, 83, Qt::AlignCenter, captions.at(j + 5));
        text(9 * c, y, 2 * c, 83, Qt::AlignCenter, texts.value(j + 5));
    }
}

void VerificationReportPDF::WriteVerticalHeader(const QString &word, bool continued)
{
    const QStringList titles { tr("通道"), tr("最大") + word, tr("最小") + word, tr("平均") + word,
        tr("最大-平均"), tr("平均-最小"), tr("最大-最小"), tr("标准偏差") };
    const int w = m_bodyWidth / 10;
    const int y = continued ? m_tableTop : m_tableTop + 420;
    setFont(12);
    m_painter->setPen(QPen(Qt::black, 3));
    band(y, 70);
    for (int k = 0; k < titles.size(); ++k)
        text(w * k, y, w, 70, LeftMiddle, titles.at(k));
}

void VerificationReportPDF::WriteVerticalRow(int &line, const QStringList &texts)
{
    const int w = m_bodyWidth / 10;
    const int y = m_tableTop + 70 * (line + 1);
    if (line % 5 == 4)
        band(y, 70);
    for (int k = 0; k < texts.size(); ++k)
        text(w * k, y, w, 70, LeftMiddle, texts.at(k));
    ++line;
}

QStringList VerificationReportPDF::SortByAverage(QStringList labels, QList<double> means)
{
    const int count = qMin(labels.size(), means.size());
    for (int i = 0; i + 1 < count; ++i) {
        for (int j = 0; j + 1 < count - i; ++j) {
            // NaN compares false: an unreadable channel never moves ahead.
            if (means.at(j + 1) > means.at(j)) {
                means.swapItemsAt(j, j + 1);
                labels.swapItemsAt(j, j + 1);
            }
        }
    }
    return labels;
}

QStringList VerificationReportPDF::SortLines(const QStringList &sorted)
{
    QStringList lines;
    for (int i = 0; i < sorted.size(); i += 12) {
        QString line;
        for (int k = i; k < qMin(i + 12, sorted.size()); ++k) {
            line += sorted.at(k);
            if (k + 1 < sorted.size())
                line += QStringLiteral(">");
        }
        lines << line;
    }
    return lines;
}

void VerificationReportPDF::WriteVerticalBlock(const QString &title, const QString &word,
    const QStringList &labels, const ::SegmentIndex &range,
    const ReportStatistics::Vertical &analysis, const QString &note)
{
    int line = 7;
    WriteSegmentTitle(title, range);
    if (!note.isEmpty())
        WriteMarkNote(note);
    WriteVerticalSummary(word, analysis.Summary);
    WriteVerticalHeader(word, false);
    wholeText(400, m_tableTop + 490, m_bodyWidth - 400, 70, LeftMiddle, range.Remarks + tr("    开始"));
    auto continuation = [&]() {
        if (line == 25) {
            WriteSegmentTitle(title, range);
            if (!note.isEmpty())
                WriteMarkNote(note);
            WriteVerticalHeader(word, true);
            line = 0;
        }
    };
    for (const QStringList &texts : analysis.Lines) {
        continuation();
        WriteVerticalRow(line, texts);
    }
    continuation();
    text(0, m_tableTop + 70 * (line + 1), 300, 70, LeftMiddle, tr("平均值排序："));
    const QStringList sortLines = SortLines(
        SortByAverage(labels, QList<double>(analysis.Means.begin(), analysis.Means.end())));
    for (const QString &sortLine : sortLines) {
        continuation();
        text(300, m_tableTop + 70 * (line + 1), m_bodyWidth - 300, 70, LeftMiddle, sortLine);
        ++line;
    }
    continuation();
    wholeText(400, m_tableTop + 70 * (line + 1), m_bodyWidth - 400, 70, LeftMiddle, range.Remarks + tr("    结束"));
}

bool VerificationReportPDF::WriteVerticalTable(bool firstGroup)
{
    const int group = firstGroup ? 1 : 2;
    const QString word = groupWord(group);
    for (const ::SegmentIndex &range : Segments[firstGroup ? 2 : 4])
        WriteVerticalBlock(
            word + tr("竖向分析表"), word, groupLabels(group), range, verticalTexts(group, range));
    return true;
}

bool VerificationReportPDF::WriteFHorizontalTable()
{
    if (FResults.isEmpty())
        FValueCalculate();
    const QString title = tr("F值横向分析表");
    for (int i = 0; i < Segments[5].size() && i < FResults.size(); ++i) {
        const ::SegmentIndex &range = Segments[5].at(i);
        int line = 1;
        WriteSegmentTitle(title, range);
        if (fSegmentLacksReading(i))
            WriteMarkNote(fMarkNote());
        WriteHorizontalHeader(fWord());
        wholeText(400, m_tableTop + 70, m_bodyWidth - 400, 70, LeftMiddle, range.Remarks + tr("    开始"));
        WriteHorizontalRow(line, printedFHorizontalTexts(i));
        wholeText(400, m_tableTop + 70 * (line + 1), m_bodyWidth - 400, 70, LeftMiddle,
            range.Remarks + tr("    结束"));
    }
    return true;
}

bool VerificationReportPDF::WriteFVerticalTable()
{
    if (FResults.isEmpty())
        FValueCalculate();
    for (int i = 0; i < Segments[5].size() && i < FResults.size(); ++i)
        WriteVerticalBlock(tr("F值竖向分析表"), fWord(), Labels1, Segments[5].at(i),
            printedFVerticalTexts(i), fSegmentLacksReading(i) ? fMarkNote() : QString());
    return true;
}
