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

// The lines of a table's pages: a page holds `capacity` lines, the first `head` of every page
// after the first taken by the table's heading. Writing and counting a table's pages go through
// it alike, so the total printed on every page is the pages written.
struct Pager
{
    int capacity = 0;
    int head = 0;
    int used = 0;
    int pages = 1;
    // The first of the lines the last take() gave.
    int at = 0;
    // Takes `n` lines; true when they begin a new page (whose heading goes first). A row taller
    // than a page still takes one of its own.
    bool take(int n)
    {
        bool fresh = false;
        if (used + n > capacity && used > head) {
            ++pages;
            used = head;
            fresh = true;
        }
        at = used;
        used += n;
        return fresh;
    }
};

// Lines of 70 from the table's top to the footer, and lines of 58 of the data table.
constexpr int TableLines = 26;
constexpr int DataLines = 31;

// The pages of a horizontal analysis of `rows` rows: the heading and the start remark, the rows
// and the end remark.
int horizontalPages(int rows, int head, int row)
{
    Pager pager { TableLines, head, head };
    pager.take(1);
    for (int r = 0; r < rows; ++r)
        pager.take(row);
    pager.take(1);
    return pager.pages;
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
    measureLines();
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
    const Grown &g = c.Lines;
    for (int rows : c.Ranges[0]) {
        // The rows and the two remarks below the heading of each block of channels.
        for (int b = 0; b < ceilDiv(c.Channels, PageChannels); ++b)
            total += ceilDiv(rows + 2, DataLines - qBound(1, g.DataHead.value(b, 1), DataLines - 1));
    }
    for (int rows : c.Ranges[1])
        total += flag(1) ? horizontalPages(rows, g.HorizontalHead[0], g.HorizontalRow[0]) : 0;
    for (int i = 0; i < c.Ranges[2].size(); ++i)
        total += flag(2) ? verticalPages(g, 0, c.Group1) : 0;
    for (int rows : c.Ranges[3])
        total += flag(3) ? horizontalPages(rows, g.HorizontalHead[1], g.HorizontalRow[1]) : 0;
    for (int i = 0; i < c.Ranges[4].size(); ++i)
        total += flag(4) ? verticalPages(g, 1, c.Group2) : 0;
    for (int i = 0; i < c.Ranges[5].size(); ++i) {
        if (flag(5))
            total += ceilDiv(c.Group1, PageChannels);
        if (flag(6))
            total += horizontalPages(1, g.HorizontalHead[2], g.HorizontalRow[2]);
        if (flag(7))
            total += verticalPages(g, 2, c.Group1);
    }
    return total;
}

int VerificationReportPDF::Grown::summaryLines(int k) const
{
    // Five lines from 5 above the table's top, and a gap of 10 above the heading.
    return ceilDiv(5 * SummaryRow[k] + 5, TableLine);
}

int VerificationReportPDF::verticalPages(const Grown &grown, int k, int channels)
{
    const int head = grown.VerticalHead[k];
    Pager pager { TableLines, head, grown.summaryLines(k) + head };
    pager.take(1);
    for (int i = 0; i < channels; ++i)
        pager.take(grown.VerticalRow[k].value(i, 1));
    for (int i = 0; i < qMax(1, ceilDiv(channels, 12)); ++i)
        pager.take(grown.SortLine[k]);
    pager.take(1);
    return pager.pages;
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
    c.Lines = m_lines;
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
             // Five to a line, within the body's width.
             const int pitch = (m_bodyWidth - 60) / 5;
             for (int i = 0; i < names; ++i)
                 text(60 + pitch * (i % 5), namesTop + (i < 5 ? 0 : 100), pitch - 20, 90,
                     LeftMiddle, QString::number(i + 1) + QStringLiteral(".") + OverviewNames.at(i));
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
    return measure(project, scans, tableFlags, showDevice, device).first;
}

QPair<int, VerificationReportPDF::Grown> VerificationReportPDF::measure(
    const Tool::Struct_Parameters &project, const ReportScans &scans,
    const QList<bool> &tableFlags, bool showDevice, const Tool::Struct_VerifyDevice &device)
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
    const Grown lines = measuring.grownLines();
    measuring.m_painter = nullptr;
    return { pages, lines };
}

void VerificationReportPDF::measureLines()
{
    if (m_painter) {
        m_lines = grownLines();
        return;
    }
    QBuffer nowhere;
    nowhere.open(QIODevice::WriteOnly);
    QPdfWriter writer(&nowhere);
    setUpPage(writer);
    QPainter painter(&writer);
    m_painter = &painter;
    m_lines = grownLines();
    m_painter = nullptr;
}

VerificationReportPDF::Grown VerificationReportPDF::grownLines()
{
    Grown g;
    const int bw = m_pageWidth;
    // The lines of `line` a text takes in a box `width` wide at the painter's size, the fewest
    // print allows.
    auto linesOf = [this](int width, int line, const QString &s) {
        return ceilDiv(FittedText::height(*m_painter, QRect(0, 0, width, line), s), line);
    };
    const int n = Project.ChannelLabel.size();
    setFont(10);
    for (int first = 0; first < n; first += PageChannels) {
        const int count = qMin(PageChannels, n - first);
        int lines = 1;
        for (int k = first; k < first + count; ++k)
            lines = qMax(lines, linesOf(dataColumn(DataTimeWidth, count), DataLine, dataHeading(k)));
        g.DataHead << lines;
    }
    for (int first = 0; first < Labels1.size(); first += PageChannels) {
        const int count = qMin(PageChannels, int(Labels1.size()) - first);
        int lines = 1;
        for (int k = first; k < first + count; ++k)
            lines = qMax(lines, linesOf(dataColumn(FTimeWidth, count), TableLine, Labels1.at(k)));
        g.FHead << lines;
    }
    setFont(12);
    const int hw = (bw - HorizontalTimeWidth) / 9;
    const int vw = bw / 10;
    const int c = bw / 12;
    const QString words[3] = { groupWord(1), groupWord(2), fWord() };
    const QStringList *labels[3] = { &Labels1, &Labels2, &Labels1 };
    for (int k = 0; k < 3; ++k) {
        for (const QString &title : horizontalTitles(words[k]))
            g.HorizontalHead[k] = qMax(g.HorizontalHead[k], linesOf(hw, TableLine, title));
        for (const QString &title : verticalTitles(words[k]))
            g.VerticalHead[k] = qMax(g.VerticalHead[k], linesOf(vw, TableLine, title));
        for (const QString &caption : ReportStatistics::summaryCaptions(words[k]))
            g.SummaryRow[k] = qMax(g.SummaryRow[k],
                FittedText::height(*m_painter, QRect(0, 0, 3 * c, SummaryLine), caption));
        QList<QPair<qreal, QString>> widest;
        for (const QString &label : *labels[k]) {
            g.HorizontalRow[k] = qMax(g.HorizontalRow[k], linesOf(hw, TableLine, label));
            // A channel's line is marked when a reading of it is missing.
            g.VerticalRow[k] << linesOf(vw, TableLine, k == 2 ? markedTime(label) : label);
            // Its label beside its figure in the summary.
            g.SummaryRow[k] = qMax(g.SummaryRow[k],
                FittedText::height(*m_painter, QRect(0, 0, 2 * c, SummaryLine),
                    label + QStringLiteral("/-00000.0000")));
            widest.append({ m_painter->fontMetrics().horizontalAdvance(label), label });
        }
        // A line of the sorted labels is never wider than the widest twelve.
        std::sort(widest.begin(), widest.end(),
            [](const QPair<qreal, QString> &a, const QPair<qreal, QString> &b) {
                return a.first > b.first;
            });
        QStringList longest;
        for (int i = 0; i < widest.size() && i < 12; ++i)
            longest << widest.at(i).second;
        g.SortLine[k] = linesOf(bw - 300, TableLine, longest.join(QStringLiteral(">")) + ">");
    }
    return g;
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

QString VerificationReportPDF::dataHeading(int k) const
{
    return Project.ChannelLabel.value(k) + QStringLiteral("(") + Project.ChannelUnit.value(k)
        + QStringLiteral(")");
}

void VerificationReportPDF::WriteDataHeader(
    const QStringList &labels, const QStringList &units, QString rowTime, int lines)
{
    if (!rowTime.isEmpty())
        rowTime = rowTime.left(5);
    // The page's channels share its width; a long label takes the lines it needs.
    const int cw = dataColumn(DataTimeWidth, labels.size());
    const int tt = m_tableTop;
    const int h = DataLine * lines;
    setFont(10);
    band(tt, h);
    text(0, tt, DataTimeWidth, h, LeftMiddle, tr("时间") + rowTime);
    for (int k = 0; k < labels.size(); ++k)
        text(DataTimeWidth + k * cw, tt, cw, h, LeftMiddle,
            labels.at(k) + QStringLiteral("(") + units.value(k) + QStringLiteral(")"));
}

void VerificationReportPDF::WriteDataRow(
    int &line, const QString &timeLabel, const QStringList &texts, bool withDate)
{
    const int y = m_tableTop + DataLine * (line + m_dataHead);
    if (line % 5 == 4)
        band(y, DataLine);
    WriteDataLine(y, timeLabel, texts, withDate);
    ++line;
}

void VerificationReportPDF::WriteDataLine(int y, const QString &timeLabel,
    const QStringList &texts, bool withDate, int timeWidth, int height)
{
    const int cw = dataColumn(timeWidth, texts.size());
    text(0, y, timeWidth, height, LeftMiddle, withDate ? timeLabel : timeLabel.mid(6));
    for (int k = 0; k < texts.size(); ++k)
        text(timeWidth + k * cw, y, cw, height, LeftMiddle, texts.at(k));
}

void VerificationReportPDF::WriteGapRow(int &line, const QString &gap)
{
    const int y = m_tableTop + DataLine * (line + m_dataHead);
    if (line % 5 == 4)
        band(y, DataLine);
    wholeText(0, y, m_bodyWidth, DataLine, LeftMiddle, gap);
    ++line;
}

bool VerificationReportPDF::WriteDataTable()
{
    const int n = Project.ChannelLabel.size();
    const QString title = tr("工作数据表");
    for (const ::SegmentIndex &range : Segments[0]) {
        for (int b = 0; b * PageChannels < n; ++b) {
            const int first = b * PageChannels;
            const int count = qMin(PageChannels, n - first);
            const QStringList labels = Project.ChannelLabel.mid(first, count);
            const QStringList units = Project.ChannelUnit.mid(first, count);
            // The heading's lines, the same on every page of the block; `line` counts the
            // lines below its first.
            const int head = qBound(1, m_lines.DataHead.value(b, 1), DataLines - 1);
            const int last = DataLines - head;
            int line = 0;
            WriteSegmentTitle(title, range);
            WriteDataHeader(labels, units, Rows.at(range.StartIndex).Time, head);
            // The date the page's lines are read under: the head's, then that of the last line
            // that printed its date.
            QString day = Rows.at(range.StartIndex).Time.left(5);
            auto y = [&]() { return m_tableTop + DataLine * (line + head); };
            wholeText(400, y(), m_bodyWidth - 400, DataLine, LeftMiddle,
                range.Remarks + tr("    开始"));
            ++line;
            auto room = [&](const QString &rowTime) {
                if (line == last) {
                    WriteSegmentTitle(title, range);
                    WriteDataHeader(labels, units, rowTime, head);
                    day = rowTime.left(5);
                    line = 0;
                }
            };
            // Rows and their bands are drawn below the heading's lines.
            m_dataHead = head;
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
            if (line == last) {
                WriteSegmentTitle(title, range);
                WriteDataHeader(labels, units, QString(), head);
                line = 0;
            }
            wholeText(400, y(), m_bodyWidth - 400, DataLine, LeftMiddle,
                range.Remarks + tr("    结束"));
        }
    }
    return true;
}

void VerificationReportPDF::WriteLabelHeader(const QStringList &labels, int lines)
{
    const int cw = dataColumn(FTimeWidth, labels.size());
    const int tt = m_tableTop;
    const int h = TableLine * lines;
    setFont(10);
    band(tt, h);
    text(0, tt, FTimeWidth, h, LeftMiddle, tr("时间"));
    for (int k = 0; k < labels.size(); ++k)
        text(FTimeWidth + k * cw, tt, cw, h, LeftMiddle, labels.at(k));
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
        for (int b = 0; b * PageChannels < c1; ++b) {
            const int first = b * PageChannels;
            const int count = qMin(PageChannels, c1 - first);
            const int head = qMax(1, m_lines.FHead.value(b, 1));
            WriteSegmentTitle(title, range);
            if (marked)
                WriteMarkNote(fMarkNote());
            WriteLabelHeader(Labels1.mid(first, count), head);
            // The remarks take the lines they need: the values go below the start remark,
            // the end remark below the values.
            const QString start = range.Remarks + tr("    开始");
            const QRect startBox(400, m_tableTop + TableLine * head, m_bodyWidth - 400, TableLine);
            const int y = startBox.top() + FittedText::height(*m_painter, startBox, start);
            wholeText(startBox.x(), startBox.y(), startBox.width(), startBox.height(), LeftMiddle,
                start);
            WriteDataLine(y, texts.at(0), texts.mid(1 + first, count), false, FTimeWidth);
            wholeText(400, y + DataLine, m_bodyWidth - 400, TableLine, LeftMiddle,
                range.Remarks + tr("    结束"));
        }
    }
    return true;
}

QStringList VerificationReportPDF::horizontalTitles(const QString &word)
{
    return { tr("最大") + word, tr("最大") + word + tr("通道"), tr("最小") + word,
        tr("最小") + word + tr("通道"), tr("平均") + word, tr("最大-平均"), tr("平均-最小"),
        tr("最大-最小"), tr("标准偏差") };
}

void VerificationReportPDF::WriteHorizontalHeader(const QString &word, int lines)
{
    const QStringList titles = horizontalTitles(word);
    const int hw = (m_bodyWidth - HorizontalTimeWidth) / 9;
    const int tt = m_tableTop;
    const int h = TableLine * lines;
    setFont(12);
    m_painter->setPen(QPen(Qt::black, 3));
    band(tt, h);
    text(0, tt, HorizontalTimeWidth, h, LeftMiddle, tr("时间"));
    for (int k = 0; k < titles.size(); ++k)
        text(HorizontalTimeWidth + k * hw, tt, hw, h, LeftMiddle, titles.at(k));
}

void VerificationReportPDF::WriteHorizontalRow(int line, int lines, const QStringList &texts)
{
    const int hw = (m_bodyWidth - HorizontalTimeWidth) / 9;
    const int y = m_tableTop + TableLine * line;
    const int h = TableLine * lines;
    // A marked time prints at the size of the others, the column wide enough for its mark.
    text(0, y, HorizontalTimeWidth, h, LeftMiddle, texts.value(0));
    for (int k = 1; k < texts.size(); ++k)
        text(HorizontalTimeWidth + (k - 1) * hw, y, hw, h, LeftMiddle, texts.at(k));
}

bool VerificationReportPDF::WriteHorizontalTable(bool firstGroup)
{
    const int group = firstGroup ? 1 : 2;
    const int k = group - 1;
    const QString word = groupWord(group);
    const QString title = word + tr("横向分析表");
    const int headLines = m_lines.HorizontalHead[k];
    const int rowLines = m_lines.HorizontalRow[k];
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
            WriteHorizontalHeader(word, headLines);
        };
        Pager pager { TableLines, headLines, headLines };
        head();
        pager.take(1);
        wholeText(400, m_tableTop + TableLine * pager.at, m_bodyWidth - 400, TableLine,
            LeftMiddle, range.Remarks + tr("    开始"));
        int row = 0;
        for (int r = range.StartIndex; r <= range.EndIndex; ++r) {
            if (pager.take(rowLines)) {
                head();
                row = -1;
            }
            if (row % 5 == 3)
                band(m_tableTop + TableLine * pager.at, TableLine * rowLines);
            ++row;
            // A line without readable values shows its time and empty cells.
            WriteHorizontalRow(pager.at, rowLines, printedHorizontalTexts(r, group));
        }
        if (pager.take(1))
            head();
        wholeText(400, m_tableTop + TableLine * pager.at, m_bodyWidth - 400, TableLine,
            LeftMiddle, range.Remarks + tr("    结束"));
    }
    return true;
}

void VerificationReportPDF::WriteVerticalSummary(
    const QString &word, const QStringList &texts, int rowHeight)
{
    const int c = m_bodyWidth / 12;
    const int top = m_tableTop - 5;
    setFont(12);
    m_painter->setPen(QPen(Qt::black, 3));
    for (int j = 0; j <= 5; ++j)
        m_painter->drawLine(c, top + rowHeight * j, 11 * c, top + rowHeight * j);
    for (int x : { c, 4 * c, 6 * c, 9 * c, 11 * c })
        m_painter->drawLine(x, top, x, top + 5 * rowHeight);
    const QStringList captions = ReportStatistics::summaryCaptions(word);
    for (int j = 0; j < 5; ++j) {
        const int y = top + rowHeight * j;
        text(c, y, 3 * c, rowHeight, Qt::AlignCenter, captions.at(j));
        text(4 * c, y, 2 * c, rowHeight, Qt::AlignCenter, texts.value(j));
        text(6 * c, y, 3 * c, rowHeight, Qt::AlignCenter, captions.at(j + 5));
        text(9 * c, y, 2 * c, rowHeight, Qt::AlignCenter, texts.value(j + 5));
    }
}

QStringList VerificationReportPDF::verticalTitles(const QString &word)
{
    return { tr("通道"), tr("最大") + word, tr("最小") + word, tr("平均") + word, tr("最大-平均"),
        tr("平均-最小"), tr("最大-最小"), tr("标准偏差") };
}

void VerificationReportPDF::WriteVerticalHeader(const QString &word, int top, int lines)
{
    const QStringList titles = verticalTitles(word);
    const int w = m_bodyWidth / 10;
    const int y = m_tableTop + TableLine * top;
    const int h = TableLine * lines;
    setFont(12);
    m_painter->setPen(QPen(Qt::black, 3));
    band(y, h);
    for (int k = 0; k < titles.size(); ++k)
        text(w * k, y, w, h, LeftMiddle, titles.at(k));
}

void VerificationReportPDF::WriteVerticalRow(int line, int lines, const QStringList &texts)
{
    const int w = m_bodyWidth / 10;
    const int y = m_tableTop + TableLine * line;
    for (int k = 0; k < texts.size(); ++k)
        text(w * k, y, w, TableLine * lines, LeftMiddle, texts.at(k));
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

void VerificationReportPDF::WriteVerticalBlock(int k, const QString &title, const QString &word,
    const QStringList &labels, const ::SegmentIndex &range,
    const ReportStatistics::Vertical &analysis, const QString &note)
{
    const int headLines = m_lines.VerticalHead[k];
    const int summary = m_lines.summaryLines(k);
    Pager pager { TableLines, headLines, summary + headLines };
    WriteSegmentTitle(title, range);
    if (!note.isEmpty())
        WriteMarkNote(note);
    WriteVerticalSummary(word, analysis.Summary, m_lines.SummaryRow[k]);
    WriteVerticalHeader(word, summary, headLines);
    int row = 0;
    // Takes the lines of the next text, on a page of its own when they begin one.
    auto take = [&](int lines) {
        if (pager.take(lines)) {
            WriteSegmentTitle(title, range);
            if (!note.isEmpty())
                WriteMarkNote(note);
            WriteVerticalHeader(word, 0, headLines);
            row = 0;
        }
        return m_tableTop + TableLine * pager.at;
    };
    wholeText(400, take(1), m_bodyWidth - 400, TableLine, LeftMiddle,
        range.Remarks + tr("    开始"));
    for (int i = 0; i < analysis.Lines.size(); ++i) {
        const int lines = m_lines.VerticalRow[k].value(i, 1);
        const int y = take(lines);
        if (row % 5 == 3)
            band(y, TableLine * lines);
        ++row;
        WriteVerticalRow(pager.at, lines, analysis.Lines.at(i));
    }
    const QStringList sortLines = SortLines(
        SortByAverage(labels, QList<double>(analysis.Means.begin(), analysis.Means.end())));
    const int sortHeight = TableLine * m_lines.SortLine[k];
    for (int i = 0; i < qMax(1, int(sortLines.size())); ++i) {
        const int y = take(m_lines.SortLine[k]);
        if (i == 0)
            text(0, y, 300, TableLine, LeftMiddle, tr("平均值排序："));
        if (i < sortLines.size())
            text(300, y, m_bodyWidth - 300, sortHeight, LeftMiddle, sortLines.at(i));
    }
    wholeText(400, take(1), m_bodyWidth - 400, TableLine, LeftMiddle,
        range.Remarks + tr("    结束"));
}

bool VerificationReportPDF::WriteVerticalTable(bool firstGroup)
{
    const int group = firstGroup ? 1 : 2;
    const QString word = groupWord(group);
    for (const ::SegmentIndex &range : Segments[firstGroup ? 2 : 4])
        WriteVerticalBlock(group - 1, word + tr("竖向分析表"), word, groupLabels(group), range,
            verticalTexts(group, range));
    return true;
}

bool VerificationReportPDF::WriteFHorizontalTable()
{
    if (FResults.isEmpty())
        FValueCalculate();
    const QString title = tr("F值横向分析表");
    const int headLines = m_lines.HorizontalHead[2];
    const int rowLines = m_lines.HorizontalRow[2];
    for (int i = 0; i < Segments[5].size() && i < FResults.size(); ++i) {
        const ::SegmentIndex &range = Segments[5].at(i);
        const bool marked = fSegmentLacksReading(i);
        auto head = [&]() {
            WriteSegmentTitle(title, range);
            if (marked)
                WriteMarkNote(fMarkNote());
            WriteHorizontalHeader(fWord(), headLines);
        };
        Pager pager { TableLines, headLines, headLines };
        head();
        pager.take(1);
        wholeText(400, m_tableTop + TableLine * pager.at, m_bodyWidth - 400, TableLine,
            LeftMiddle, range.Remarks + tr("    开始"));
        if (pager.take(rowLines))
            head();
        WriteHorizontalRow(pager.at, rowLines, printedFHorizontalTexts(i));
        if (pager.take(1))
            head();
        wholeText(400, m_tableTop + TableLine * pager.at, m_bodyWidth - 400, TableLine,
            LeftMiddle, range.Remarks + tr("    结束"));
    }
    return true;
}

bool VerificationReportPDF::WriteFVerticalTable()
{
    if (FResults.isEmpty())
        FValueCalculate();
    for (int i = 0; i < Segments[5].size() && i < FResults.size(); ++i)
        WriteVerticalBlock(2, tr("F值竖向分析表"), fWord(), Labels1, Segments[5].at(i),
            printedFVerticalTexts(i), fSegmentLacksReading(i) ? fMarkNote() : QString());
    return true;
}
