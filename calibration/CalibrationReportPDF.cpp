/*
 * Lays out a calibration report as a landscape A4 PDF and writes it. SetData splits the stored
 * project into pre- and post-samples for each set point and batch, then counts the pages;
 * SetOption and SetAutograph choose what the header and footer show. Generate draws the home page,
 * the data pages and the deviation summary, and End closes the painter and either keeps or drops
 * the output. The page count comes from laying the whole report out once on a writer that is
 * thrown away, so both passes must break pages at the same places. The sections share Painter,
 * Writer, PageNumber and the vertical cursor PageY, and each section moves PageY down as it draws.
 */
#include "CalibrationReportPDF.h"

#include <QBuffer>
#include <QDateTime>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <cmath>

#include "CalibrationMath.h"
#include "FittedText.h"
#include "NumberText.h"
#include "ReportFile.h"

namespace {

// The rule colour of the header and footer.
const QColor GreyBlue(144, 166, 188);
// The fill of the rounded title band at the top of each data and summary page.
const QColor BandColour(205, 205, 193);
const int Left = Qt::AlignLeft;
const int Right = Qt::AlignRight;
const int Centre = Qt::AlignHCenter | Qt::AlignVCenter;
const int LeftMiddle = Qt::AlignLeft | Qt::AlignVCenter;
const int RightMiddle = Qt::AlignRight | Qt::AlignVCenter;

// Every number in the report goes through this, so one set of rounding rules covers all of it.
QString f(double v, int decimals)
{
    return NumberText::fixed(v, decimals);
}

// Rounds up, for example 25 labels in blocks of 10 give 3. A divisor of 0 or below gives 0 blocks
// rather than a division by zero.
int ceilDiv(int a, int b)
{
    return b <= 0 ? 0 : (a + b - 1) / b;
}

} // namespace

CalibrationReportPDF::CalibrationReportPDF(const QString &path)
    : Output(path)
{
    // When the output cannot be opened, Writer stays null, and Generate and CountPages then do
    // nothing.
    Opened = Output.ready();
    if (!Opened)
        return;
    PageTotal = 0;
    // Taken once, so every page and both signature times show the same moment.
    PrintTime = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    // Scaled to the 250 by 90 box that WriteHeader draws it in.
    LogoPixmap = QPixmap(QStringLiteral(":/MERVO_Temp/Image/Logo.png"))
                     .scaled(250, 90, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    Writer = new QPdfWriter(&Output);
    setUpPage(*Writer);
    // The painter begins with the first page: the document's title must be set before.
    PageWidth = Writer->width();
    PageHeight = Writer->height();
}

CalibrationReportPDF::~CalibrationReportPDF()
{
    if (Opened) {
        // Never finished by End: the old report stays.
        if (Painter)
            Painter->end();
        delete Painter;
        delete Writer;
        Opened = false;
    }
}

double CalibrationReportPDF::Corrected(double x, const ChannelCoefficient &c)
{
    // Every corrected value in the report, whether in the table, the uncertainty or the summary,
    // uses this one formula.
    return Correction::apply(x, c);
}

// --- Data ---

void CalibrationReportPDF::SetData(bool posteriori, int decimals, const QString &version,
    const Tool::Struct_Calibration &project, const QList<Tool::Struct_CalibrationData> &samples)
{
    Posteriori = posteriori;
    Decimals = decimals;
    Version = version;
    Project = project;
    // DataPrepare must come first, because CountPages lays out the report from the data it builds.
    DataPrepare(samples);
    // PageTotal is fixed here, before Generate draws the footers that print it.
    CountPages();
}

void CalibrationReportPDF::SetOption(bool printTime, bool logo, const QString &corporateName)
{
    TimeFlag = printTime;
    LogoFlag = logo;
    CorporateName = corporateName;
}

void CalibrationReportPDF::SetAutograph(
    const QString &mode, const QString &verifier, const QString &reviewer)
{
    // Index 0 prints the blank signature labels on every page, 1 prints them only on the first and
    // last page, and 2 prints the names with the print time.
    if (mode == QStringLiteral("首尾手签"))
        AutographIndex = 1;
    else if (mode == QStringLiteral("电子签名"))
        AutographIndex = 2;
    else
        AutographIndex = 0;
    // This placeholder means that nobody signs, so no name is printed after the label.
    Verifier = verifier == QStringLiteral("空") ? QString() : verifier;
    Reviewer = reviewer == QStringLiteral("空") ? QString() : reviewer;
}

void CalibrationReportPDF::DataPrepare(const QList<Tool::Struct_CalibrationData> &samples)
{
    // A stored project has at least one probe a batch; an odd record still never divides by 0.
    const int n = qMax(Project.BatchChNum.toInt(), 1);
    const QStringList labels = Project.ChannelLabel.split(QLatin1Char(','));
    const QStringList states = Project.ChannelState.split(QLatin1Char(','));
    const QStringList a = Project.ChannelA.split(QLatin1Char(','));
    const QStringList b = Project.ChannelB.split(QLatin1Char(','));
    const QStringList c = Project.ChannelC.split(QLatin1Char(','));
    const bool withBC = Project.ChannelB != QLatin1String("NULL");

    QStringList valid;
    QList<ChannelCoefficient> coefficients;
    ChannelStates.clear();
    // Only channels whose state is not the invalid marker are kept. Labels, states and
    // coefficients stay in the same order, so ChannelStates[m] belongs to the m-th summary label.
    for (int i = 0; i < labels.size(); ++i) {
        // A list shorter than the labels counts as missing: no state means not calibrated.
        if (i >= states.size() || states.at(i) == QStringLiteral("无效"))
            continue;
        valid << labels.at(i);
        ChannelStates << states.at(i);
        ChannelCoefficient k;
        k.A = a.value(i).toDouble();
        // When ChannelB is exactly "NULL", B and C keep the default values of ChannelCoefficient.
        if (withBC) {
            k.B = b.value(i).toDouble();
            k.C = c.value(i).toDouble();
        }
        coefficients << k;
    }
    // Splitting an empty label text still gives one empty label, so it is dropped here.
    if (Project.ChannelLabel.isEmpty()) {
        valid.clear();
        ChannelStates.clear();
        coefficients.clear();
    }

    QList<QStringList> slices;
    BatchCoefficients.clear();
    // Cuts the valid channels into batches of n in order. For example, 5 channels with n = 2 give
    // batches of 2, 2 and 1, and each batch has its own coefficients.
    for (int start = 0; start < valid.size(); start += n) {
        slices << valid.mid(start, n);
        BatchCoefficients << coefficients.mid(start, n);
    }

    FrontData.clear();
    BackData.clear();
    // Every set point gets the same batch slices. A sample row is placed by its set-point index
    // (Number, counted from 0) and its batch index.
    for (int i = 0; i < Project.CalibrationDot.size(); ++i) {
        DotData front;
        DotData back;
        front.Dot = back.Dot = Project.CalibrationDot.at(i).toDouble();
        for (int j = 0; j < slices.size(); ++j) {
            BatchData fb;
            BatchData bb;
            fb.Labels = bb.Labels = slices.at(j);
            // Rows marked as pre-calibration samples go to the front data and all other rows go to
            // the back data. Rows whose indices match no set point or batch are left out.
            for (const Tool::Struct_CalibrationData &row : samples) {
                if (row.Number.toInt() != i || row.Batch.toInt() != j)
                    continue;
                SampleData s;
                s.Time = row.Time;
                s.Tref = row.Tref;
                s.Values = Tool::StringToDouble(row.Data);
                (row.State == QStringLiteral("校准前指标") ? fb : bb).Samples << s;
            }
            front.Batches << fb;
            back.Batches << bb;
        }
        FrontData << front;
        BackData << back;
    }
}

QStringList CalibrationReportPDF::SummaryLabels() const
{
    QStringList labels;
    // All set points share the same batches, so the first one's labels, in batch order, give the
    // column order that BackDeviation and ChannelStates also follow.
    if (BackData.isEmpty())
        return labels;
    for (const BatchData &b : BackData.first().Batches)
        labels << b.Labels;
    return labels;
}

void CalibrationReportPDF::CountPages()
{
    // Long labels make rows taller and pages fuller: the pages are counted by laying the
    // report out once on a page of the same size and face that is never written anywhere.
    PageTotal = 0;
    // These are the same conditions under which Generate refuses to draw, so no page count is
    // taken for a report that is never drawn.
    if (BackData.isEmpty() || BackData.size() > 24 || !Writer)
        return;
    QBuffer nowhere;
    nowhere.open(QIODevice::WriteOnly);
    QPdfWriter rehearsal(&nowhere);
    setUpPage(rehearsal);
    QPainter painter(&rehearsal);
    // The real writer, painter and page number are set aside and swapped for the throwaway ones,
    // then put back, so the pass leaves the real document untouched.
    QPdfWriter *writer = Writer;
    QPainter *kept = Painter;
    const int pages = PageNumber;
    Writer = &rehearsal;
    Painter = &painter;
    PageNumber = 0;
    // During this pass PageTotal is still 0. The footer's contents change, but not its size, so
    // the count is unaffected.
    WriteHome();
    WriteDataPages();
    WriteSummary();
    // PageNumber was reset to 0, so after the pass it holds the number of pages.
    PageTotal = PageNumber;
    PageNumber = pages;
    Painter = kept;
    Writer = writer;
    painter.end();
}

void CalibrationReportPDF::setUpPage(QPdfWriter &writer)
{
    // All coordinates in this file are device pixels at this resolution.
    writer.setResolution(300);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageOrientation(QPageLayout::Landscape);
    writer.setPageMargins(QMarginsF(20, 20, 20, 20), QPageLayout::Point);
}

int CalibrationReportPDF::Bottom() const
{
    // Clear of the footer's rule.
    return PageHeight - 92;
}

int CalibrationReportPDF::LabelHeight(int width, const QStringList &labels, int line)
{
    // The height is at least one line, and Painter's current font decides how tall each label
    // wraps.
    int h = line;
    for (const QString &label : labels)
        h = qMax(h, FittedText::height(*Painter, QRect(0, 0, width, line), label));
    // Whole lines of the table.
    return (h + line - 1) / line * line;
}

// --- Drawing helpers ---

void CalibrationReportPDF::setFont(int points, bool demiBold)
{
    // The report is drawn in one named font family at the given point size.
    QFont font(QStringLiteral("宋体"));
    font.setPointSize(points);
    font.setWeight(demiBold ? QFont::DemiBold : QFont::Normal);
    Painter->setFont(font);
}

void CalibrationReportPDF::setPen(const QColor &colour, int width)
{
    Painter->setPen(QPen(colour, width, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
}

void CalibrationReportPDF::text(int x, int y, int w, int h, int flags, const QString &s)
{
    // Whatever the language, nothing is cut at its cell's edges.
    FittedText::draw(*Painter, QRect(x, y, w, h), flags, s);
}

void CalibrationReportPDF::wholeText(int x, int y, int w, int h, int flags, const QString &s)
{
    FittedText::draw(*Painter, QRect(x, y, w, h), flags, s);
}

// --- Document ---

bool CalibrationReportPDF::Generate()
{
    if (!Opened || !Writer)
        return false;
    // The painter is made on the first call only. Once it is active, the document's title and
    // creator are fixed.
    if (!Painter) {
        // The document's title, as viewers and file lists show it.
        Writer->setTitle((Posteriori ? tr("验后校准报告") : tr("验前校准报告"))
            + QStringLiteral(" ") + Project.Name);
        Writer->setCreator(QStringLiteral("MERVO Temp ") + Version);
        Painter = new QPainter(Writer);
    }
    if (!Painter->isActive())
        return false;
    // Without set points there is nothing to report; more than 24 do not fit the summary.
    if (BackData.isEmpty() || BackData.size() > 24)
        return false;
    WriteHome();
    WriteDataPages();
    WriteSummary();
    return Opened;
}

bool CalibrationReportPDF::End()
{
    if (!Opened)
        return false;
    // A report counts as written only if the painter ends without error and at least one page was
    // begun. Otherwise the output is discarded.
    const bool painted = Painter && Painter->end();
    delete Painter;
    Painter = nullptr;
    delete Writer;
    Writer = nullptr;
    Opened = false;
    // The writer's own errors are lost once it has drawn a picture: the output keeps them.
    if (!painted || PageNumber == 0) {
        Output.discard();
        return false;
    }
    // End returns whatever the commit of the output gives.
    return Output.commit();
}

void CalibrationReportPDF::pageStart()
{
    // The writer already starts on its first page, so only later pages need newPage.
    if (PageNumber != 0)
        Writer->newPage();
    // Header and footer are drawn before the body. WriteHeader then sets PageY below the header.
    PageY = 0;
    ++PageNumber;
    WriteHeader();
    WriteFooter();
}

void CalibrationReportPDF::NewPage(const QString &title, const QString &batch)
{
    pageStart();
    const int W = PageWidth;
    setPen(BandColour, 3);
    Painter->setBrush(BandColour);
    // A 90-high band with the set point's title on the left and the batch on the right. PageY then
    // moves 100, which leaves a 10 gap.
    Painter->drawRoundedRect(QRect(0, PageY, W, 90), 5, 5, Qt::AbsoluteSize);
    Painter->setBrush(Qt::NoBrush);
    setFont(14);
    setPen(Qt::black, 3);
    text(15, PageY, W / 3, 90, LeftMiddle, title);
    text(0, PageY, W - 15, 90, RightMiddle, batch);
    PageY += 100;
}

void CalibrationReportPDF::NewSummaryPage(const QString &title)
{
    pageStart();
    const int W = PageWidth;
    setPen(BandColour, 3);
    Painter->setBrush(BandColour);
    Painter->drawRoundedRect(QRect(0, PageY, W, 90), 5, 5, Qt::AbsoluteSize);
    Painter->setBrush(Qt::NoBrush);
    setFont(14);
    setPen(Qt::black, 3);
    // The summary band holds only the centred title.
    text(15, PageY, W, 90, Centre, title);
    PageY += 100;
}

void CalibrationReportPDF::WriteHeader()
{
    const int W = PageWidth;
    if (LogoFlag)
        Painter->drawPixmap(QRect(0, 0, 250, 90), LogoPixmap);
    setFont(16);
    setPen(Qt::black, 3);
    // The title is centred between the 250-wide logo box and an equal margin on the right.
    text(250, 0, W - 500, 90, Centre, Posteriori ? tr("验后校准报告") : tr("验前校准报告"));
    setFont(10);
    // Right of the title, which it never runs into.
    wholeText(W / 2 + 250, 0, W / 2 - 250, 90, Qt::AlignRight | Qt::AlignBottom, CorporateName);
    setPen(GreyBlue, 6);
    // The rule at 100 separates the title from the version and print-time line. Content starts at
    // 160.
    Painter->drawLine(0, 100, W, 100);
    text(0, 106, W / 2, 50, Left, QStringLiteral("MERVO Temp ") + Version);
    if (TimeFlag)
        text(W / 2, 106, W / 2, 50, Right, tr("打印时间：") + PrintTime);
    PageY = 160;
}

void CalibrationReportPDF::WriteFooter()
{
    const int W = PageWidth;
    const int H = PageHeight;
    setPen(GreyBlue, 6);
    Painter->drawLine(0, H - 80, W, H - 80);
    setFont(12);
    setPen(Qt::black, 6);
    // The footer is split into sevenths. The two signer/time pairs fill the first six and the page
    // number sits in the last one.
    const int c = W / 7;
    const QRect box1(10, H - 70, c, 70);
    const QRect box2(c + 50, H - 70, 2 * c, 70);
    const QRect box3(3 * c, H - 70, c, 70);
    const QRect box4(4 * c + 50, H - 70, 2 * c, 70);
    // Mode 1 shows the labels only on the first page and on page PageTotal. This depends on
    // CountPages having set PageTotal.
    const bool labels = AutographIndex == 0
        || (AutographIndex == 1 && (PageNumber == 1 || PageNumber == PageTotal));
    if (AutographIndex == 2) {
        // A signer's whole name before the signing time, in a smaller font when it is long.
        FittedText::drawPair(*Painter, QRect(10, H - 70, 3 * c - 50, 70), tr("核验人:") + Verifier,
            tr("时间:") + PrintTime);
        FittedText::drawPair(*Painter, QRect(3 * c, H - 70, 3 * c, 70), tr("审核人:") + Reviewer,
            tr("时间:") + PrintTime);
    } else if (labels) {
        FittedText::draw(*Painter, box1, Left, tr("核验人:"));
        FittedText::draw(*Painter, box2, Left, tr("时间:"));
        FittedText::draw(*Painter, box3, Left, tr("审核人:"));
        FittedText::draw(*Painter, box4, Left, tr("时间:"));
    }
    text(6 * c, H - 70, c, 70, Right,
        QString::number(PageNumber) + QLatin1Char('/') + QString::number(PageTotal));
    setPen(GreyBlue, 6);
    Painter->drawLine(0, H, W, H);
}

void CalibrationReportPDF::WriteHome()
{
    const int W = PageWidth;
    pageStart();
    // The extra 50 leaves space below the header before the project lines.
    PageY += 50;
    setFont(14);
    setPen(Qt::black, 3);
    // The left texts end where the right ones begin.
    const int middle = Qt::AlignLeft | Qt::AlignVCenter;
    // In a posteriori report the name stops at 1240 so the prior project's name fits from 1300.
    // Otherwise the name takes the whole width.
    wholeText(30, PageY, Posteriori ? 1240 : W - 60, 90, middle, tr("项目名称:") + Project.Name);
    if (Posteriori)
        wholeText(1300, PageY, W - 1300, 90, middle, tr("校准源项目:") + Project.PriorName);
    PageY += 90;
    wholeText(30, PageY, 1240, 90, middle, tr("项目创建人:") + Project.AddUser);
    wholeText(1300, PageY, W - 1300, 90, middle, tr("项目时间:") + Project.AddTime);
    PageY += 160;
    WriteCalibrationDot();
    WriteIndex();
    WriteDevice();
}

void CalibrationReportPDF::WriteCalibrationDot()
{
    setFont(14);
    setPen(Qt::black, 3);
    text(30, PageY, 1000, 90, Left, Posteriori ? tr("后校准设定点:") : tr("校准设定点:"));
    setFont(12);
    const QStringList &dots = Project.CalibrationDot;
    // Five set points fit on a line, 700 wide each. A new line starts every fifth point, so for
    // example 7 points take two lines.
    for (int i = 0; i < dots.size(); ++i) {
        const int k = i % 5;
        if (k == 0)
            PageY += 100;
        text(60 + 700 * k, PageY, 700, 90, Left,
            CalibrationMath::PointLetter(i + 1) + tr("点温度：") + dots.at(i)
                + QStringLiteral("℃"));
    }
    PageY += 170;
}

void CalibrationReportPDF::WriteIndex()
{
    const Tool::Struct_Calibration &p = Project;
    setFont(14);
    text(30, PageY, 1800, 90, Left, tr("稳定性指标:"));
    PageY += 100;
    setFont(12);
    text(60, PageY, 1200, 90, Left,
        tr("验证探头:") + p.StabilityIndex_Temp + QStringLiteral("℃/") + p.StabilityIndex_Time
            + tr("分钟"));
    text(1260, PageY, 1800, 90, Left,
        tr("温度标准:") + p.CriteriaIndex + QStringLiteral("℃/") + p.StabilityIndex_Time
            + tr("分钟"));
    PageY += 170;
    setFont(14);
    text(30, PageY, 1800, 90, Left, tr("偏差指标:"));
    PageY += 100;
    setFont(12);
    text(60, PageY, 1200, 90, Left,
        tr("未校准验证探头:") + p.DeviationIndex_Front + QStringLiteral("℃"));
    // The stored limits are a comma list, and each one gets its unit. For example, "0.1,0.2"
    // prints as "0.1℃ 0.2℃".
    text(1260, PageY, 1200, 90, Left,
        tr("校准后验证探头:")
            + p.DeviationIndex_Back.split(QLatin1Char(',')).join(QStringLiteral("℃ "))
            + QStringLiteral("℃"));
    text(2460, PageY, 1200, 90, Left, tr("校准时间:") + p.CalibrationTime + tr("分钟"));
    PageY += 170;
}

void CalibrationReportPDF::WriteDevice()
{
    const int W = PageWidth;
    Tool::Struct_Calibration &p = Project;
    setFont(14);
    text(30, PageY, W / 2, 90, Left, tr("设备列表:"));
    PageY += 100;
    setPen(Qt::black, 3);
    // A grid of four rows, 110 high, with five lines across and six columns.
    for (int r = 0; r <= 4; ++r)
        Painter->drawLine(30, PageY + 110 * r, W - 60, PageY + 110 * r);
    // The devices' names ("Temperature source") take two lines at most.
    for (int x : { 30, 430, 900, 2400, W - 310, W - 60 })
        Painter->drawLine(x, PageY, x, PageY + 440);
    setFont(12);
    // For these standard types the serial column shows the range, the translated wire key and R0.
    // The value is built only from other fields, so writing it on both layout passes gives the
    // same text.
    if (p.CriteriaType == QLatin1String("CH001") || p.CriteriaType == QLatin1String("1586A-CH001")
        || p.CriteriaType == QLatin1String("2638A-CH001")) {
        p.CriteriaSN = p.CriteriaRange + QLatin1Char(' ') + Tool::TranslateKey(p.CriteriaWire)
            + QStringLiteral(" R0 = ") + p.CriteriaR0;
    }
    const QList<QStringList> rows {
        { tr("设备名称"), tr("设备型号"), tr("设备序列号"), tr("通道文件"), tr("通道个数") },
        { tr("采集设备"), p.CollectionModel, p.CollectionSN, p.ChConfigName,
            QString::number(p.ChannelLabel.split(QLatin1Char(',')).size()) },
        { tr("温场设备"), Tool::TranslateKey(p.FieldMode), p.FieldSN, QString(), QString() },
        { tr("温度标准"), Tool::TranslateKey(p.CriteriaType), p.CriteriaSN, QString(), QString() },
    };
    for (const QStringList &row : rows) {
        wholeText(30, PageY, 400, 110, Centre, row.at(0));
        wholeText(430, PageY, 470, 110, Centre, row.at(1));
        wholeText(900, PageY, 1500, 110, Centre, row.at(2));
        wholeText(2400, PageY, W - 2710, 110, Centre, row.at(3));
        wholeText(W - 310, PageY, 250, 110, Centre, row.at(4));
        PageY += 110;
    }
}

// --- Data pages ---

bool CalibrationReportPDF::WriteDataPages()
{
    // One page per block of ColumnCount probes, within each batch and each set point. The title
    // band repeats the set point and the batch.
    for (int i = 0; i < BackData.size(); ++i) {
        for (int j = 0; j < BackData.at(i).Batches.size(); ++j) {
            const int blocks = ceilDiv(BackData.at(i).Batches.at(j).Labels.size(), ColumnCount);
            for (int k = 0; k < blocks; ++k) {
                NewPage(CalibrationMath::PointLetter(i + 1) + tr("点温度：")
                        + QString::number(BackData.at(i).Dot, 'g', 6) + QStringLiteral("℃"),
                    tr("批次") + QString::number(j + 1));
                WriteStability(i, j, k);
                WriteDeviation(i, j, k);
                WriteDataTable(i, j, k);
            }
        }
    }
    return true;
}

// For each probe, finds the pre-sample deviation of largest magnitude and keeps its sign. A probe
// with no readings keeps 0.
QList<double> CalibrationReportPDF::FrontDeviation(int i, int j) const
{
    const BatchData &b = FrontData.at(i).Batches.at(j);
    QList<double> kept;
    for (int p = 0; p < b.Labels.size(); ++p) {
        double d = 0;
        for (const SampleData &s : b.Samples) {
            if (p < s.Values.size())
                d = CalibrationMath::KeepLargest(d, s.Values.at(p) - s.Tref);
        }
        kept << d;
    }
    return kept;
}

void CalibrationReportPDF::WriteStability(int i, int j, int k)
{
    const int W = PageWidth;
    const int c = (W - 1100) / 10;
    const BatchData &b = FrontData.at(i).Batches.at(j);
    QString last;
    QString change;
    QString times;
    if (!b.Samples.isEmpty()) {
        // The change of the reference is its range over all pre-samples, printed with one decimal
        // more than the probes.
        double lo = b.Samples.first().Tref;
        double hi = lo;
        for (const SampleData &s : b.Samples) {
            lo = qMin(lo, s.Tref);
            hi = qMax(hi, s.Tref);
        }
        last = f(b.Samples.last().Tref, Decimals + 1);
        change = f(hi - lo, Decimals + 1);
        // The span's dash in the page's own punctuation.
        times = tr("%1～%2").arg(b.Samples.first().Time, b.Samples.last().Time);
    }
    // The heading takes the width of the captions' column and its margin: an English heading
    // is twice as long as the Chinese one.
    setFont(12, true);
    setPen(Qt::black, 3);
    text(0, PageY, 1100, 70, LeftMiddle, tr("未校准探头稳定性评估："));
    setFont(12);
    text(1100, PageY, 600, 70, LeftMiddle, tr("温度标准：") + last);
    text(1700, PageY, 700, 70, LeftMiddle, tr("温度标准变化：") + change);
    text(2400, PageY, W - 2400, 70, RightMiddle, times);
    PageY += 90;
    // This block's probes run from ColumnCount * k up to the end of the batch, so the last block
    // may be narrower.
    const int end = qMin(ColumnCount * k + ColumnCount, int(b.Labels.size()));
    // A long label takes the lines it needs; the readings go below it.
    const int h = LabelHeight(c, b.Labels.mid(ColumnCount * k, end - ColumnCount * k), 70);
    // The captions sit in the 550-wide column before the probe columns, which start at 1100.
    text(550, PageY, 550, h, Centre, tr("探头通道"));
    text(550, PageY + h, 550, 70, Centre, tr("探头温度(℃)"));
    text(550, PageY + h + 70, 550, 70, Centre, tr("最大变化(℃)"));
    for (int p = ColumnCount * k; p < end; ++p) {
        const int x = 1100 + (p - ColumnCount * k) * c;
        wholeText(x, PageY, c, h, Centre, b.Labels.at(p));
        QString reading;
        QString spread;
        // The probe temperature shown is the last pre-sample's reading.
        if (!b.Samples.isEmpty() && p < b.Samples.last().Values.size())
            reading = f(b.Samples.last().Values.at(p), Decimals);
        bool any = false;
        double lo = 0;
        double hi = 0;
        // The spread runs over every sample that has this probe, from its lowest to its highest
        // reading. When no sample has the probe, the cell stays empty.
        for (const SampleData &s : b.Samples) {
            if (p >= s.Values.size())
                continue;
            lo = any ? qMin(lo, s.Values.at(p)) : s.Values.at(p);
            hi = any ? qMax(hi, s.Values.at(p)) : s.Values.at(p);
            any = true;
        }
        if (any)
            spread = f(hi - lo, Decimals);
        text(x, PageY + h, c, 70, Centre, reading);
        text(x, PageY + h + 70, c, 70, Centre, spread);
    }
    // PageY moves down by the label rows, the two value rows and a 30 gap.
    PageY += h + 170;
}

void CalibrationReportPDF::WriteDeviation(int i, int j, int k)
{
    const int W = PageWidth;
    const int c = (W - 1100) / 10;
    const BatchData &b = FrontData.at(i).Batches.at(j);
    const QList<double> deviations = FrontDeviation(i, j);
    // The largest deviation is taken over the whole batch, not just this block, so every block of
    // the batch shows the same worst channel.
    const int largest = CalibrationMath::LargestIndex(deviations);
    const double kept = largest >= 0 ? deviations.at(largest) : 0.0;
    // When every deviation is 0 or the batch is empty, the index is -1, and the report shows 0 and
    // no label.
    const QString label = largest >= 0 ? b.Labels.value(largest) : QString();
    setFont(12, true);
    setPen(Qt::black, 3);
    text(0, PageY, 1100, 70, LeftMiddle, tr("未校准探头偏差评估："));
    setFont(12);
    const QString last = b.Samples.isEmpty() ? QString() : f(b.Samples.last().Tref, Decimals + 1);
    text(1100, PageY, 600, 70, LeftMiddle, tr("温度标准：") + last);
    text(1700, PageY, 700, 70, LeftMiddle, tr("最大偏差：") + f(kept, Decimals));
    // The channel's label, however long, below the line's other texts when it needs more.
    const QString largestText = tr("最大偏差通道：") + label;
    const int top = FittedText::height(*Painter, QRect(2400, 0, W - 2400, 70), largestText);
    text(2400, PageY, W - 2400, top, RightMiddle, largestText);
    // The rest of the section starts below the tallest text on this line.
    PageY += top + 20;
    const int end = qMin(ColumnCount * k + ColumnCount, int(b.Labels.size()));
    const int h = LabelHeight(c, b.Labels.mid(ColumnCount * k, end - ColumnCount * k), 70);
    text(550, PageY, 550, h, Centre, tr("探头通道"));
    text(550, PageY + h, 550, 70, Centre, tr("探头温度(℃)"));
    text(550, PageY + h + 70, 550, 70, Centre, tr("探头偏差(℃)"));
    for (int p = ColumnCount * k; p < end; ++p) {
        const int x = 1100 + (p - ColumnCount * k) * c;
        wholeText(x, PageY, c, h, Centre, b.Labels.at(p));
        QString reading;
        if (!b.Samples.isEmpty() && p < b.Samples.last().Values.size())
            reading = f(b.Samples.last().Values.at(p), Decimals);
        text(x, PageY + h, c, 70, Centre, reading);
        // A probe beyond the list of deviations shows 0.
        text(x, PageY + h + 70, c, 70, Centre, f(deviations.value(p), Decimals));
    }
    PageY += h + 170;
}

void CalibrationReportPDF::WriteTableHead(int c, const QString &title, const QStringList &labels)
{
    const int W = PageWidth;
    setFont(12, true);
    setPen(Qt::black, 3);
    text(0, PageY, W / 2, 70, LeftMiddle, tr("校准结果-") + title);
    setFont(12);
    PageY += 70;
    // The header row is as tall as the longest label in this block needs.
    const int h0 = LabelHeight(c, labels, 70);
    text(0, PageY, 500, h0, Centre, tr("时间"));
    text(500, PageY, 300, h0, Centre, tr("说明"));
    text(800, PageY, 300, h0, Centre, tr("温度标准"));
    for (int m = 0; m < labels.size(); ++m)
        wholeText(1100 + m * c, PageY, c, h0, Centre, labels.at(m));
    PageY += h0;
}

QStringList CalibrationReportPDF::Uncertainty(int i, int j) const
{
    const BatchData &b = BackData.at(i).Batches.at(j);
    // The coefficients are counted by position in the batch, and a probe without one gets a
    // default ChannelCoefficient.
    const QList<ChannelCoefficient> coefficients = BatchCoefficients.value(j);
    QList<double> values;
    for (int p = 0; p < b.Labels.size(); ++p) {
        QList<double> corrected;
        for (const SampleData &s : b.Samples) {
            if (p < s.Values.size())
                corrected << Corrected(s.Values.at(p), coefficients.value(p));
        }
        // For each probe, this is the sample standard deviation of its corrected post-readings.
        // With fewer than two readings the value is NaN.
        values << CalibrationMath::SampleStdDev(corrected);
    }
    return Tool::DoubleToString(Decimals, values);
}

void CalibrationReportPDF::WriteDataTable(int i, int j, int k)
{
    const int W = PageWidth;
    const int c = (W - 1100) / 10;
    const BatchData &b = BackData.at(i).Batches.at(j);
    // BatchCoefficients was cut with the same batch size as the labels, so index j and position p
    // match BackData's batches.
    const QList<ChannelCoefficient> coefficients = BatchCoefficients.value(j);
    const QString bandTitle = CalibrationMath::PointLetter(i + 1) + tr("点温度：")
        + QString::number(BackData.at(i).Dot, 'g', 6) + QStringLiteral("℃");
    const QString bandBatch = tr("批次") + QString::number(j + 1);
    const QString title = CalibrationMath::PointLetter(i + 1) + tr("点温度：");
    const int first = ColumnCount * k;
    const int end = qMin(first + ColumnCount, int(b.Labels.size()));
    const QStringList labels = b.Labels.mid(first, end - first);
    WriteTableHead(c, title, labels);
    for (const SampleData &s : b.Samples) {
        // Each sample takes two rows (140). A sample that would pass Bottom starts a new page with
        // the band and the table head drawn again.
        if (PageY + 140 > Bottom()) {
            NewPage(bandTitle, bandBatch);
            WriteTableHead(c, title, labels);
        }
        text(0, PageY, 500, 70, LeftMiddle, s.Time);
        text(0, PageY + 70, 500, 70, LeftMiddle, s.Time);
        text(500, PageY, 300, 70, Centre, tr("校后温度"));
        text(500, PageY + 70, 300, 70, Centre, tr("偏差"));
        text(800, PageY, 300, 70, Centre, f(s.Tref, Decimals + 1));
        text(800, PageY + 70, 300, 70, Centre, QStringLiteral("--"));
        for (int p = first; p < end; ++p) {
            const int x = 1100 + (p - first) * c;
            if (p >= s.Values.size())
                continue; // a sample without this reading prints empty cells
            // The first row shows the corrected reading and the second shows its deviation from
            // the reference.
            const double x1 = Corrected(s.Values.at(p), coefficients.value(p));
            text(x, PageY, c, 70, Centre, f(x1, Decimals));
            text(x, PageY + 70, c, 70, Centre, f(x1 - s.Tref, Decimals));
        }
        PageY += 140;
    }
    // The uncertainty row needs 70 more pixels, so it too may move to a new page.
    if (PageY + 70 > Bottom()) {
        NewPage(bandTitle, bandBatch);
        WriteTableHead(c, title, labels);
    }
    const QStringList uncertainty = Uncertainty(i, j);
    text(0, PageY, 500, 70, Centre, QStringLiteral("--"));
    text(500, PageY, 300, 70, Centre, tr("标准不确定度"));
    text(800, PageY, 300, 70, Centre, QStringLiteral("--"));
    for (int p = first; p < end; ++p)
        text(1100 + (p - first) * c, PageY, c, 70, Centre, uncertainty.value(p));
}

// --- Summary ---

QList<QStringList> CalibrationReportPDF::BackDeviation() const
{
    QList<QStringList> result;
    // For each set point, one flat list over all batches in batch order, matching SummaryLabels.
    // Each entry is the corrected post-deviation of largest magnitude.
    for (int s = 0; s < BackData.size(); ++s) {
        QList<double> kept;
        for (int j = 0; j < BackData.at(s).Batches.size(); ++j) {
            const BatchData &b = BackData.at(s).Batches.at(j);
            const QList<ChannelCoefficient> coefficients = BatchCoefficients.value(j);
            for (int p = 0; p < b.Labels.size(); ++p) {
                double d = 0;
                for (const SampleData &sample : b.Samples) {
                    if (p < sample.Values.size())
                        d = CalibrationMath::KeepLargest(
                            d, Corrected(sample.Values.at(p), coefficients.value(p)) - sample.Tref);
                }
                kept << d;
            }
        }
        result << Tool::DoubleToString(Decimals, kept);
    }
    return result;
}

bool CalibrationReportPDF::WriteSummary()
{
    const int W = PageWidth;
    const QStringList probes = SummaryLabels();
    const QList<QStringList> deviations = BackDeviation();
    const int blocks = ceilDiv(probes.size(), 10);
    // The summary has 800 pixels of captions and then ten probe columns of about 254 each.
    const int c = (W - 800) / 10;
    // A block takes a line for its heading (more for long labels), one for each set point and
    // two for the results (more for long verdicts); a page holds 26.
    NewSummaryPage(tr("偏差汇总表"));
    int onPage = 0;
    for (int b = 0; b < blocks; ++b) {
        const int first = 10 * b;
        const int end = qMin(first + 10, int(probes.size()));
        setFont(12, true);
        const int head = LabelHeight(c, probes.mid(first, end - first), 70);
        // A split verdict needs at least 60 above and 60 below, and a plain state needs 140. Long
        // texts raise these heights.
        int verdictTop = 60;
        int verdictBottom = 60;
        int results = 140;
        for (int m = first; m < end; ++m) {
            // A state with a colon separates the failure mark from what failed, which gives two
            // parts.
            const QStringList parts
                = Tool::ListToText(ChannelStates.value(m).split(QLatin1Char(':')));
            if (parts.size() > 1) {
                verdictTop = qMax(verdictTop, LabelHeight(c, { parts.at(1) }, 60));
                verdictBottom = qMax(verdictBottom, LabelHeight(c, { parts.at(0) }, 60));
            } else {
                results = qMax(results, LabelHeight(c, { parts.value(0) }, 140));
            }
        }
        results = qMax(results, verdictTop + verdictBottom + 20);
        // Heights are counted in whole 70-pixel lines. For example, with 3 set points a plain
        // block takes 1 + 3 + 2 = 6 lines, so four blocks fill 24 of the 26.
        const int lines = (head + 69) / 70 + BackData.size() + (results + 69) / 70;
        // The first block on a page is always drawn, even when it is taller than the page, so a
        // page is never left empty.
        if (onPage > 0 && onPage + lines > 26) {
            NewSummaryPage(tr("偏差汇总表"));
            onPage = 0;
        }
        onPage += lines;
        setPen(Qt::black, 3);
        text(0, PageY, 400, head, Centre, tr("校准温度类别"));
        text(400, PageY, 400, head, Centre, tr("校准温度(℃)"));
        for (int m = first; m < end; ++m)
            wholeText(800 + (m - first) * c, PageY, c, head, Centre, probes.at(m));
        PageY += head;
        setFont(12);
        for (int s = 0; s < BackData.size(); ++s) {
            text(0, PageY, 400, 70, Centre, CalibrationMath::PointLetter(s + 1) + tr("点温度"));
            // Set points are printed with two decimals here, whatever Decimals is.
            text(400, PageY, 400, 70, Centre, f(BackData.at(s).Dot, 2));
            for (int m = first; m < end; ++m)
                text(800 + (m - first) * c, PageY, c, 70, Centre, deviations.at(s).value(m));
            PageY += 70;
        }
        setFont(12, true);
        text(0, PageY, 400, results, LeftMiddle, tr("校准结果"));
        for (int m = first; m < end; ++m) {
            const int x = 800 + (m - first) * c;
            const QStringList parts
                = Tool::ListToText(ChannelStates.value(m).split(QLatin1Char(':')));
            if (parts.size() > 1) {
                // What failed above the verdict, each in the lines it needs.
                setPen(QColor(255, 0, 0), 3);
                // The second part of the state goes on top and the first part below it, both in
                // red.
                text(x, PageY + 5, c, verdictTop, Centre, parts.at(1));
                text(x, PageY + 5 + verdictTop, c, verdictBottom, Centre, parts.at(0));
                setPen(Qt::black, 3);
            } else {
                text(x, PageY, c, results, Centre, parts.value(0));
            }
        }
        // A 15 gap separates this block from the next one.
        PageY += results + 15;
    }
    return true;
}
