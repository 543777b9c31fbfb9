#include <QApplication>
#include <QDataStream>
#include <QFile>
#include <QPixmap>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>

#include "Fonts.h"
#include "QCustomPlotL.h"
#include "ReportFixtures.h"
#include "ReportGeneration.h"
#include "VerificationReport.h"
#include "VerificationReportPDF.h"
#include "qcustomplot.h"
#include "support/LongLabels.h"
#include "support/PdfWords.h"
#include "support/PlacedTexts.h"

using namespace ReportFixtures;

namespace {

const QDateTime First = at(QStringLiteral("2024-05-01 10:00:00"));

// The shared report as a PDF with a blank chart.
ReportInputs inputs(
    const QStringList &units, int scans, const QList<int> &flags, const QString &path)
{
    ReportInputs in = reportInputs(units, scans, flags, path, First);
    in.Job.Project.Name = QStringLiteral("验证-PDF");
    in.Options.Format = QStringLiteral("PDF");
    in.Chart = QImage(600, 300, QImage::Format_RGB32);
    in.Chart.fill(Qt::white);
    return in;
}

QString layoutText(int width = 200, int height = 100)
{
    QPixmap pixmap(width, height);
    pixmap.fill(Qt::yellow);
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream << pixmap;
    return QString::fromLocal8Bit(bytes.toBase64());
}

QString run(const QString &program, const QStringList &arguments)
{
    QProcess p;
    p.start(program, arguments);
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

int pagesOfFile(const QString &path)
{
    const QRegularExpressionMatch m
        = QRegularExpression("Pages:\\s+(\\d+)").match(run("pdfinfo", { path }));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

QString pageText(const QString &path, int page)
{
    return run("pdftotext",
        { "-f", QString::number(page), "-l", QString::number(page), "-layout", path, "-" });
}

// The top of the first word holding `text` on a page, in points, or -1.
double wordTop(const QString &path, int page, const QString &text)
{
    const QString html = run("pdftotext",
        { "-f", QString::number(page), "-l", QString::number(page), "-bbox", path, "-" });
    const QRegularExpression word("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"[\\d.]+\" "
                                  "yMax=\"[\\d.]+\">([^<]*)</word>");
    auto it = word.globalMatch(html);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        if (m.captured(3).contains(text))
            return m.captured(2).toDouble();
    }
    return -1;
}

struct Word
{
    QRectF box;
    QString text;
};

// The words of a page with their boxes, in points.
QList<Word> pageWords(const QString &path, int page)
{
    const QString html = run("pdftotext",
        { "-f", QString::number(page), "-l", QString::number(page), "-bbox", path, "-" });
    const QRegularExpression word("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" "
                                  "xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>");
    QList<Word> words;
    auto it = word.globalMatch(html);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        const QPointF from(m.captured(1).toDouble(), m.captured(2).toDouble());
        const QPointF to(m.captured(3).toDouble(), m.captured(4).toDouble());
        words.append({ QRectF(from, to), m.captured(5) });
    }
    return words;
}

// The smallest print of a report's words, in points, and where it is: word heights against the
// 14-point heading "报告概述:" of the same face. 0 without the heading.
double smallestPoints(const QString &path, QString *where)
{
    double heading = 0;
    for (const Word &w : pageWords(path, 1)) {
        if (w.text.startsWith(QStringLiteral("报告概述")))
            heading = w.box.height();
    }
    if (heading <= 0)
        return 0;
    double smallest = 1e9;
    for (int page = 1; page <= pagesOfFile(path); ++page) {
        for (const Word &w : pageWords(path, page)) {
            const double points = w.box.height() / heading * 14;
            if (points < smallest) {
                smallest = points;
                *where = QStringLiteral("page %1: %2").arg(page).arg(w.text);
            }
        }
    }
    return smallest;
}

// The first page after the cover whose text holds `text`, or 0.
int pageWith(const QString &path, const QString &text)
{
    for (int page = 2; page <= pagesOfFile(path); ++page) {
        if (pageText(path, page).contains(text))
            return page;
    }
    return 0;
}

QString allText(const QString &path)
{
    QString all;
    for (int page = 1; page <= pagesOfFile(path); ++page)
        all += pageText(path, page);
    return all;
}

} // namespace

class TstReportPdf : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void pageCount_data();
    void pageCount();
    void searchableText();
    void signatures_data();
    void signatures();
    void printTimeAndDeviceRow();
    void missingFolder();
    void failingStepKeepsTheOldFile();
    void sortByAverage_data();
    void sortByAverage();
    void dataHeaderLabelsKeepToTheirColumns();
    void picturesSharpAndTrueToShape_data();
    void picturesSharpAndTrueToShape();
    void chartGroupsPrintAPageEach();
    void fTableRemarkNeverOverValues_data();
    void fTableRemarkNeverOverValues();
    void rowsAcrossMidnightReadTheirDay();
    void missingScansStated_data();
    void missingScansStated();
    void longTextsNeverBelowSixPoints();
    void documentTitle();
    void textsOfTheFieldLimitsKeepTheirBoxes();
    void missingReadingsOnTheCover_data();
    void missingReadingsOnTheCover();
    void segmentAfterAHoleStartsWithAScan();
    void grownCoverTextsPushWhatFollows();
    void coverAtTheInputLimitsClearsTheFooter();
    void coverTextsMoveDownBelowAGrownDeviceRow();
    void holeBeforeARangeIsNoLineOfIt();
    void missedInTheLastSecondsAreOnTheCover_data();
    void missedInTheLastSecondsAreOnTheCover();
    void sourcesInTheReportsLanguage_data();
    void sourcesInTheReportsLanguage();
    void everyLabelInItsCell_data();
    void everyLabelInItsCell();
    void longLabelsWholeAndApart_data();
    void longLabelsWholeAndApart();

private:
    QTemporaryDir *m_dir = nullptr;
    QString path() const { return m_dir->filePath("report.pdf"); }
};

void TstReportPdf::initTestCase()
{
    Fonts::installSubstitutions();
}

void TstReportPdf::init()
{
    m_dir = new QTemporaryDir;
    if (qEnvironmentVariableIsSet("KEEP_PDF"))
        m_dir->setAutoRemove(false);
}

void TstReportPdf::cleanup()
{
    delete m_dir;
}

void TstReportPdf::pageCount_data()
{
    QTest::addColumn<int>("channels");
    QTest::addColumn<int>("humidity"); // of them, the last ones in %RH
    QTest::addColumn<int>("scans");
    QTest::addColumn<QList<int>>("flags");
    QTest::addColumn<int>("fSegments");
    QTest::addColumn<bool>("layout");
    QTest::addColumn<int>("pages");
    QTest::newRow("28 data rows") << 3 << 0 << 28 << QList<int> { 0 } << 1 << false << 3;
    QTest::newRow("29 data rows") << 3 << 0 << 29 << QList<int> { 0 } << 1 << false << 4;
    QTest::newRow("layout") << 3 << 0 << 28 << QList<int> { 0 } << 1 << true << 4;
    QTest::newRow("17 channels") << 17 << 0 << 40 << QList<int> { 0 } << 1 << false << 6;
    QTest::newRow("23 horizontal rows") << 2 << 0 << 23 << QList<int> { 0, 1 } << 1 << false << 4;
    QTest::newRow("24 horizontal rows") << 2 << 0 << 24 << QList<int> { 0, 1 } << 1 << false << 5;
    QTest::newRow("17 vertical channels") << 17 << 0 << 5 << QList<int> { 0, 2 } << 1 << false << 6;
    QTest::newRow("18 vertical channels") << 18 << 0 << 5 << QList<int> { 0, 2 } << 1 << false << 6;
    QTest::newRow("two groups") << 6 << 2 << 30 << QList<int> { 0, 1, 2, 3, 4 } << 1 << false << 10;
    QTest::newRow("F ranges") << 18 << 0 << 30 << QList<int> { 0, 5, 6, 7 } << 3 << true << 22;
}

void TstReportPdf::pageCount()
{
    QFETCH(int, channels);
    QFETCH(int, humidity);
    QFETCH(int, scans);
    QFETCH(QList<int>, flags);
    QFETCH(int, fSegments);
    QFETCH(bool, layout);
    QFETCH(int, pages);
    QStringList units;
    for (int c = 0; c < channels; ++c)
        units << (c >= channels - humidity ? "%RH" : "℃");
    ReportInputs in = inputs(units, scans, flags, path());
    if (layout) {
        in.Layout.Name = QStringLiteral("布局");
        in.Layout.Image = layoutText();
    }
    Struct_Segment &f = in.Options.Segments[5];
    f.Count = QString::number(fSegments);
    f.StartTime.clear();
    f.EndTime.clear();
    f.Remarks.clear();
    for (int i = 0; i < fSegments; ++i) {
        f.StartTime << First.addSecs(i * 600);
        f.EndTime << First.addSecs(i * 600 + 300);
        f.Remarks << QString("F%1").arg(i + 1);
    }
    const int counted = ReportGeneration::pdfPageTotal(in);
    QCOMPARE(counted, pages);
    QVERIFY(ReportGeneration::GeneratePDF(in));
    QCOMPARE(pagesOfFile(path()), pages);
    for (int page = 1; page <= pages; ++page)
        QVERIFY2(pageText(path(), page).contains(QString("%1/%2").arg(page).arg(pages)),
            qPrintable(QString::number(page)));
}

void TstReportPdf::searchableText()
{
    ReportInputs in = inputs({ "℃", "℃", "%RH" }, 5, { 0, 1, 2, 3, 4, 5, 6, 7 }, path());
    QVERIFY(ReportGeneration::GeneratePDF(in));
    QString all;
    for (int page = 1; page <= pagesOfFile(path()); ++page)
        all += pageText(path(), page);
    for (const char *t : { "验证报告",
             "设备列表:", "报告概述:", "灭菌参数:", "校准数据源:", "工作数据表", "温度横向分析表",
             "温度竖向分析表", "湿度横向分析表", "湿度竖向分析表", "F值表", "F值横向分析表",
             "F值竖向分析表", "平均值排序：", "最高温度>121℃", "某某制药", "MERVO Temp V1.2.6" })
        QVERIFY2(all.contains(QString::fromUtf8(t)), t);
}

void TstReportPdf::signatures_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("everyPage"); // "all", "ends"
    QTest::newRow("hand signed") << "全部手签"
                                 << "all";
    QTest::newRow("first and last") << "首尾手签"
                                    << "ends";
    QTest::newRow("electronic") << "电子签名"
                                << "all";
}

void TstReportPdf::signatures()
{
    QFETCH(QString, mode);
    QFETCH(QString, everyPage);
    ReportInputs in = inputs({ "℃" }, 70, { 0 }, path());
    in.Settings.AutographMode = mode;
    in.Settings.Verifier = QStringLiteral("张三签名");
    in.Settings.Reviewer = QStringLiteral("李四签名");
    in.Settings.Time = false;
    QVERIFY(ReportGeneration::GeneratePDF(in));
    const int pages = pagesOfFile(path());
    QCOMPARE(pages, 5);
    for (int page = 1; page <= pages; ++page) {
        const QString text = pageText(path(), page);
        const bool labels = everyPage == "all" || page == 1 || page == pages;
        QVERIFY2(text.contains("核验人:") == labels, qPrintable(QString::number(page)));
        QCOMPARE(text.contains("审核人:"), labels);
        QCOMPARE(text.contains("张三签名"), mode == "电子签名");
        QCOMPARE(text.contains("李四签名"), mode == "电子签名");
        // The print time only in the electronic footer: the header's is off.
        QCOMPARE(text.contains("打印时间"), false);
    }
}

void TstReportPdf::printTimeAndDeviceRow()
{
    ReportInputs in = inputs({ "℃" }, 5, { 0 }, path());
    in.Settings.Device = true;
    in.Device.Name = QStringLiteral("灭菌柜");
    in.Device.Mode = QStringLiteral("XG-1");
    in.Device.SerialNumber = QStringLiteral("S1");
    QVERIFY(ReportGeneration::GeneratePDF(in));
    QVERIFY(pageText(path(), 1).contains("打印时间："));
    QVERIFY(pageText(path(), 1).contains(QRegularExpression("灭菌柜 +S1")));
    const double withRow = wordTop(path(), 1, "报告概述");
    in.Device.Name.clear();
    QVERIFY(ReportGeneration::GeneratePDF(in));
    const double without = wordTop(path(), 1, "报告概述");
    QVERIFY(withRow > 0 && without > 0);
    // 110 pixels at 300 dpi are 26.4 points.
    QVERIFY2(qAbs(withRow - without - 26.4) < 1.0,
        qPrintable(QString("%1 %2").arg(withRow).arg(without)));
    // The heading's top is near 20 + (K + 655) x 0.24 points, K = 110 per device row.
    QVERIFY(qAbs(without - (20 + (110 + 655) * 0.24)) < 15);
}

void TstReportPdf::missingFolder()
{
    const QString missing = m_dir->filePath("nowhere/report.pdf");
    QVERIFY(!ReportGeneration::GeneratePDF(inputs({ "℃" }, 5, { 0 }, missing)));
    QVERIFY(!QFile::exists(missing));
}

void TstReportPdf::failingStepKeepsTheOldFile()
{
    QFile old(path());
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("old report");
    old.close();
    // No table selected: the tables step fails.
    QVERIFY(!ReportGeneration::GeneratePDF(inputs({ "℃" }, 5, {}, path())));
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("old report"));
    QCOMPARE(
        QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden), QStringList({ "report.pdf" }));
}

void TstReportPdf::sortByAverage_data()
{
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<QList<double>>("means");
    QTest::addColumn<QStringList>("sorted");
    const double nan = std::nan("");
    QTest::newRow("descending") << QStringList { "a", "b", "c" } << QList<double> { 1, 3, 2 }
                                << QStringList { "b", "c", "a" };
    QTest::newRow("ties keep order") << QStringList { "a", "b", "c" } << QList<double> { 2, 2, 3 }
                                     << QStringList { "c", "a", "b" };
    QTest::newRow("unreadable stays")
        << QStringList { "a", "b", "c" } << QList<double> { nan, 1, 2 }
        << QStringList { "a", "c", "b" };
    QTest::newRow("one") << QStringList { "a" } << QList<double> { 1 } << QStringList { "a" };
}

void TstReportPdf::sortByAverage()
{
    QFETCH(QStringList, labels);
    QFETCH(QList<double>, means);
    QFETCH(QStringList, sorted);
    QCOMPARE(VerificationReportPDF::SortByAverage(labels, means), sorted);
    QStringList thirteen;
    for (int i = 0; i < 13; ++i)
        thirteen << QString::number(i);
    const QStringList lines = VerificationReportPDF::SortLines(thirteen);
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines.at(0), QStringLiteral("0>1>2>3>4>5>6>7>8>9>10>11>"));
    QCOMPARE(lines.at(1), QStringLiteral("12"));
    QCOMPARE(VerificationReportPDF::SortLines(thirteen.mid(0, 12)).at(0).endsWith('>'), false);
}

// Labels as the run wizard makes them ("1-T101") with their unit are wider than a column of the
// data table at its font: each is drawn smaller rather than over its neighbour.
void TstReportPdf::dataHeaderLabelsKeepToTheirColumns()
{
    ReportInputs in = inputs(QVector<QString>(16, QStringLiteral("℃")).toList(), 3, { 0 }, path());
    for (int c = 0; c < 16; ++c)
        in.Job.Project.ChannelLabel[c] = QStringLiteral("1-T%1").arg(101 + c);
    QVERIFY(ReportGeneration::GeneratePDF(in));
    const QString html = run("pdftotext", { "-f", "2", "-l", "2", "-bbox", path(), "-" });
    QVERIFY(html.contains(QStringLiteral("工作数据表")));
    const QRegularExpression word("<word xMin=\"([\\d.]+)\" yMin=\"[\\d.]+\" xMax=\"([\\d.]+)\" "
                                  "yMax=\"[\\d.]+\">([^<]*)</word>");
    QList<QPair<double, double>> spans;
    QStringList words;
    auto it = word.globalMatch(html);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        if (!m.captured(3).contains(QStringLiteral("(℃)")))
            continue;
        words << m.captured(3);
        spans << qMakePair(m.captured(1).toDouble(), m.captured(2).toDouble());
    }
    // Words that ran into each other would come out joined.
    QCOMPARE(words.size(), 16);
    for (int c = 0; c < 16; ++c)
        QCOMPARE(words.at(c), QStringLiteral("1-T%1(℃)").arg(101 + c));
    for (int c = 1; c < spans.size(); ++c)
        QVERIFY2(spans.at(c - 1).second <= spans.at(c).first,
            qPrintable(words.at(c - 1) + QLatin1Char(' ') + words.at(c)));
}

// The remark of an F-value range takes the lines it needs: neither the start nor the end remark
// covers a value, whatever its length.
void TstReportPdf::fTableRemarkNeverOverValues_data()
{
    QTest::addColumn<int>("length");
    for (int length : { 10, 40, 64, 300 })
        QTest::newRow(qPrintable(QString::number(length))) << length;
}

void TstReportPdf::fTableRemarkNeverOverValues()
{
    QFETCH(int, length);
    ReportInputs in = inputs(QVector<QString>(8, QStringLiteral("℃")).toList(), 12, { 0, 5 }, path());
    in.Job.Project.SterilizationCount = QStringLiteral("整个验证周期");
    QString remark;
    while (remark.size() < length)
        remark += QStringLiteral("升温段备注");
    in.Options.Segments[5].Remarks = QStringList { remark.left(length) };
    QVERIFY(ReportGeneration::GeneratePDF(in));
    const int page = pageWith(path(), QStringLiteral("F值表"));
    QVERIFY(page > 0);
    QList<QRectF> values;
    QList<QRectF> remarks;
    const QRegularExpression number("^-?\\d+\\.\\d\\d$");
    for (const Word &w : pageWords(path(), page)) {
        if (number.match(w.text).hasMatch())
            values << w.box;
        else if (w.text.contains(QStringLiteral("备")) || w.text.contains(QStringLiteral("段"))
            || w.text.contains(QStringLiteral("结束")) || w.text.contains(QStringLiteral("开始")))
            remarks << w.box;
    }
    QCOMPARE(values.size(), 8);
    QVERIFY(!remarks.isEmpty());
    for (const QRectF &v : values) {
        for (const QRectF &r : remarks) {
            const QRectF both = v.intersected(r);
            QVERIFY2(both.width() <= 0.01 || both.height() <= 0.01,
                qPrintable(QStringLiteral("value at y %1-%2 under a remark at y %3-%4")
                               .arg(v.top())
                               .arg(v.bottom())
                               .arg(r.top())
                               .arg(r.bottom())));
        }
    }
}

// A page of the data table that crosses midnight: the head names the first row's day and the
// first row of the next day prints its date, so every row reads as its own day.
void TstReportPdf::rowsAcrossMidnightReadTheirDay()
{
    const QDateTime first = at(QStringLiteral("2024-05-01 23:40:00"));
    ReportInputs in = reportInputs({ "℃", "℃" }, 40, { 0 }, path(), first);
    QVERIFY(ReportGeneration::GeneratePDF(in));
    const QRegularExpression clock("^\\d\\d:\\d\\d:\\d\\d$");
    const QRegularExpression day("(\\d\\d-\\d\\d)$");
    int rows = 0;
    for (int page = 2; page <= pagesOfFile(path()) - 1; ++page) {
        QList<Word> words = pageWords(path(), page);
        std::stable_sort(words.begin(), words.end(), [](const Word &a, const Word &b) {
            return qRound(a.box.top()) < qRound(b.box.top())
                || (qRound(a.box.top()) == qRound(b.box.top()) && a.box.left() < b.box.left());
        });
        // Read down the time column (its left 200 of 300 dpi, right of the 20-point margin): the
        // day a row is read under is the last one printed above it or on its line.
        QString current;
        const double column = 20 + 200 * 72.0 / 300;
        const double head = 20 + 395 * 72.0 / 300;
        for (const Word &w : words) {
            if (w.box.left() > column || w.box.top() < head)
                continue;
            const QRegularExpressionMatch d = day.match(w.text);
            if (d.hasMatch())
                current = d.captured(1);
            if (!clock.match(w.text).hasMatch())
                continue;
            QVERIFY2(!current.isEmpty(), qPrintable(w.text));
            const QDateTime t = QDateTime::fromString(
                QStringLiteral("2024-") + current + QLatin1Char(' ') + w.text,
                QStringLiteral("yyyy-MM-dd hh:mm:ss"));
            QVERIFY2(t.isValid() && t >= first && t <= first.addSecs(39 * 60)
                    && first.secsTo(t) % 60 == 0,
                qPrintable(current + QLatin1Char(' ') + w.text));
            ++rows;
        }
    }
    QCOMPARE(rows, 40);
    QVERIFY(pageText(path(), 2).contains(QStringLiteral("05-02 00:00:00")));
}

// A run with a hole: the data table marks it on a line of its own, the cover counts the missing
// scans (0 when there are none), and the page count and every page's footer allow for the
// marked line.
void TstReportPdf::missingScansStated_data()
{
    QTest::addColumn<int>("missing");
    QTest::addColumn<QString>("mark");
    QTest::newRow("none") << 0 << QString();
    QTest::newRow("one") << 1 << QStringLiteral("缺少1次扫描：05-01 10:10:00");
    QTest::newRow("103") << 103 << QStringLiteral("缺少103次扫描：05-01 10:10:00 至 05-01 11:52:00");
}

void TstReportPdf::missingScansStated()
{
    QFETCH(int, missing);
    QFETCH(QString, mark);
    // 38 scans stored: with a marked line they no longer fit the first page.
    ReportInputs in = inputs({ "℃", "℃" }, 28 + missing, { 0 }, path());
    leaveOut(in, 10, missing);
    const int pages = ReportGeneration::pdfPageTotal(in);
    QCOMPARE(pages, missing > 0 ? 4 : 3);
    QVERIFY(ReportGeneration::GeneratePDF(in));
    QCOMPARE(pagesOfFile(path()), pages);
    // Every page's footer counts the page the marked line added.
    for (int page = 1; page <= pages; ++page)
        QVERIFY2(pageText(path(), page).contains(QStringLiteral("%1/%2").arg(page).arg(pages)),
            qPrintable(QString::number(page)));
    QVERIFY(pageText(path(), 1).contains(QStringLiteral("缺失扫描：%1次").arg(missing)));
    const QString text = allText(path());
    QCOMPARE(text.count(QStringLiteral("次扫描：")), missing > 0 ? 1 : 0);
    if (missing > 0) {
        QVERIFY2(text.simplified().contains(mark), qPrintable(text));
        // Between the last scan before the hole and the first after it.
        const QString page = pageText(path(), 2);
        const int before = page.indexOf(QStringLiteral("10:09:00"));
        const int at = page.indexOf(QStringLiteral("缺少"));
        const int after = page.indexOf(QStringLiteral("%1").arg(
            First.addSecs(qint64(10 + missing) * 60).toString(QStringLiteral("hh:mm:ss"))));
        QVERIFY(before >= 0 && before < at && at < after);
    }
}

// Texts of any length on the cover, the signature line, the device list and the segment
// remarks print at 6 points or more, whole.
void TstReportPdf::longTextsNeverBelowSixPoints()
{
    ReportInputs in = inputs({ "℃", "℃" }, 5, { 0, 1, 5 }, path());
    auto longText = [](const QString &word, int length) {
        QString text;
        while (text.size() < length)
            text += word;
        return text.left(length);
    };
    // Characters no label of the report holds, to count them.
    in.Job.Project.Name = longText(QStringLiteral("甲乙"), 300);
    in.Job.Project.Remarks = longText(QStringLiteral("丙丁"), 1500);
    in.Job.Project.CollectionSN = QStringList { longText(QStringLiteral("SN"), 300) };
    in.CorporateName = longText(QStringLiteral("壬癸"), 100);
    in.Settings.AutographMode = QStringLiteral("电子签名");
    // Signers are users: names of a line's length, not of a page's.
    in.Settings.Verifier = longText(QStringLiteral("戊己"), 40);
    in.Settings.Reviewer = longText(QStringLiteral("庚辛"), 40);
    for (Struct_Segment &s : in.Options.Segments)
        s.Remarks = QStringList { longText(QStringLiteral("子丑"), 300) };
    QVERIFY(ReportGeneration::GeneratePDF(in));
    QString where;
    const double smallest = smallestPoints(path(), &where);
    QVERIFY2(smallest >= 5.9, qPrintable(QString::number(smallest) + " pt on " + where));
    // Nothing lost: every long text is in the text layer whole.
    const QString text = allText(path());
    const int pages = pagesOfFile(path());
    QCOMPARE(text.count(QStringLiteral("甲")), 150);
    QCOMPARE(text.count(QStringLiteral("丙")), 750);
    QCOMPARE(text.count(QStringLiteral("壬")), 50 * pages);
    QCOMPARE(text.count(QStringLiteral("戊")), 20 * pages);
    QCOMPARE(text.count(QStringLiteral("庚")), 20 * pages);
}

void TstReportPdf::documentTitle()
{
    ReportInputs in = inputs({ "℃" }, 3, { 0 }, path());
    QVERIFY(ReportGeneration::GeneratePDF(in));
    const QString info = run("pdfinfo", { path() });
    QVERIFY(info.contains(QStringLiteral("验证报告 验证-PDF")));
    QVERIFY2(
        info.contains(QRegularExpression("Creator:\\s+MERVO Temp V1\\.2\\.6\n")), qPrintable(info));
}

// Texts as long as their input fields take (project name 30, remark 80, company 60, device name
// 60, model 50 and serial number 60, signers 40), of full-width characters, print at 6 points
// or more within their boxes: the cover keeps the layout it has with short texts.
void TstReportPdf::textsOfTheFieldLimitsKeepTheirBoxes()
{
    const QChar wide(0x4E2D);
    auto cover = [&](bool atLimits) {
        ReportInputs in = inputs({ "℃" }, 3, { 0 }, path());
        in.Settings.Device = true;
        in.Settings.AutographMode = QStringLiteral("电子签名");
        in.Device.Name = QString(atLimits ? 60 : 3, wide);
        in.Device.Mode = QString(atLimits ? 50 : 3, wide);
        in.Device.SerialNumber = QString(atLimits ? 60 : 3, QLatin1Char('W'));
        if (atLimits) {
            in.Job.Project.Name = QString(30, wide);
            in.Job.Project.Remarks = QString(80, wide);
            in.CorporateName = QString(60, wide);
            in.Settings.Verifier = QString(40, wide);
            in.Settings.Reviewer = QString(40, wide);
        }
        return in;
    };
    QVERIFY(ReportGeneration::GeneratePDF(cover(false)));
    const QList<double> shortTops { wordTop(path(), 1, QStringLiteral("项目创建人")),
        wordTop(path(), 1, QStringLiteral("报告概述")) };
    QVERIFY(shortTops.at(0) > 0 && shortTops.at(1) > 0);
    QVERIFY(ReportGeneration::GeneratePDF(cover(true)));
    QString where;
    const double smallest = smallestPoints(path(), &where);
    QVERIFY2(smallest >= 5.9, qPrintable(QString::number(smallest) + " pt on " + where));
    // No row of the cover grew: the lines below the name and the device list stay where they were.
    QCOMPARE(wordTop(path(), 1, QStringLiteral("项目创建人")), shortTops.at(0));
    QCOMPARE(wordTop(path(), 1, QStringLiteral("报告概述")), shortTops.at(1));
    // The signers' names stay within the page's foot, above its bottom rule at the 20-point
    // margin.
    const QRegularExpressionMatch size = QRegularExpression("Page size:\\s+[\\d.]+ x ([\\d.]+)")
                                             .match(run("pdfinfo", { path() }));
    QVERIFY(size.hasMatch());
    const double pageBottom = size.captured(1).toDouble() - 20;
    double lowest = 0;
    for (const Word &w : pageWords(path(), 1)) {
        if (w.text.contains(wide))
            lowest = qMax(lowest, w.box.bottom());
    }
    QVERIFY2(lowest <= pageBottom + 0.5,
        qPrintable(QStringLiteral("%1 below %2").arg(lowest).arg(pageBottom)));
    QCOMPARE(allText(path()).count(wide), (60 + 40 + 40) * pagesOfFile(path()) + 30 + 80 + 60 + 50);
}

namespace {

QString squeezed(QString text)
{
    return text.remove(QRegularExpression(QStringLiteral("\\s")));
}

} // namespace

void TstReportPdf::missingReadingsOnTheCover_data()
{
    QTest::addColumn<int>("frozen");
    QTest::addColumn<QString>("line");
    QTest::newRow("none") << 0 << QStringLiteral("缺失读数：0次");
    QTest::newRow("a unit frozen for 90 scans")
        << 90
        << QStringLiteral("缺失读数：设备2_Fluke 2638A 90次（05-01 10:10:00至05-01 11:39:00）");
}

// The cover states the readings each unit missed under the missing scans, and the horizontal
// table marks the rows with a missing reading and says once per page what the mark means.
void TstReportPdf::missingReadingsOnTheCover()
{
    QFETCH(int, frozen);
    QFETCH(QString, line);
    ReportInputs in = inputs({ "℃", "℃", "℃", "℃" }, 120, { 0, 1, 5, 6, 7 }, path());
    freezeSecondUnit(in, 10, frozen);
    QVERIFY(ReportGeneration::GeneratePDF(in));
    const QString cover = squeezed(pageText(path(), 1));
    QVERIFY2(cover.contains(squeezed(line)), qPrintable(cover));
    QVERIFY(cover.contains(QStringLiteral("缺失扫描：0次")));
    // Below the heading and the missing scans, above the overview's table names.
    const double heading = wordTop(path(), 1, QStringLiteral("报告概述"));
    const double missed = wordTop(path(), 1, QStringLiteral("缺失读数"));
    const double names = wordTop(path(), 1, QStringLiteral("1.数据表"));
    QVERIFY2(heading < missed && missed < names,
        qPrintable(QStringLiteral("%1 %2 %3").arg(heading).arg(missed).arg(names)));
    const QString text = squeezed(allText(path()));
    const QString note = QStringLiteral("*：该时刻有通道读数缺失，统计值不含缺失读数");
    // 120 rows of 25 a page: five pages of the horizontal table; the note on each of them.
    QCOMPARE(text.count(note), frozen > 0 ? 5 : 0);
    // Marked times (the note's own star follows the start time on its line); the F table's and
    // the F horizontal table's line, whose F-values leave the missing readings out, too; and
    // each F table says what the mark means.
    QCOMPARE(text.count(QRegularExpression(QStringLiteral(":00\\*(?!：)"))),
        frozen > 0 ? frozen + 2 : 0);
    const QString fNote = QStringLiteral("*：该段有通道读数缺失，F值不含缺失读数的时间");
    QCOMPARE(text.count(fNote), frozen > 0 ? 3 : 0);
    // The F vertical analysis marks the lines of the frozen unit's channels.
    QCOMPARE(text.contains(QStringLiteral("T3*")), frozen > 0);
    QCOMPARE(text.contains(QStringLiteral("T4*")), frozen > 0);
    QVERIFY(!text.contains(QStringLiteral("T1*")) && !text.contains(QStringLiteral("T2*")));
    if (frozen == 0)
        return;
    QVERIFY(text.contains(QStringLiteral("10:10:00*")) && text.contains("11:39:00*"));
    QVERIFY(!text.contains(QStringLiteral("10:09:00*")) && !text.contains("11:40:00*"));
    QVERIFY(text.contains(QStringLiteral("11:59:00*")));
    // A marked line prints its time at the size of the unmarked ones.
    const int page = pageWith(path(), QStringLiteral("温度横向分析表"));
    QVERIFY(page > 0);
    double unmarked = 0;
    double marked = 0;
    for (const Word &w : pageWords(path(), page)) {
        if (w.text == QStringLiteral("10:09:00"))
            unmarked = w.box.height();
        if (w.text == QStringLiteral("10:10:00"))
            marked = w.box.height();
    }
    QVERIFY(unmarked > 0);
    QVERIFY2(qAbs(marked - unmarked) < 0.05,
        qPrintable(QStringLiteral("%1 against %2").arg(marked).arg(unmarked)));
    // The marks stay clear of the next column: a mark run into a value reads as one word.
    for (const QString &title : { QStringLiteral("温度横向分析表"), QStringLiteral("F值表"),
             QStringLiteral("F值横向分析表") }) {
        const QList<PdfWords::Word> words = PdfWords::words(path(), pageWith(path(), title));
        int marks = 0;
        for (const PdfWords::Word &w : words) {
            if (!w.text.contains(QLatin1Char('*')) || w.text.startsWith(QStringLiteral("*：")))
                continue;
            QVERIFY2(
                w.text == QStringLiteral("*"), qPrintable(title + QStringLiteral(": ") + w.text));
            ++marks;
        }
        QVERIFY2(marks > 0, qPrintable(title));
        const QStringList over = PdfWords::overlaps(words);
        QVERIFY2(over.isEmpty(), qPrintable(title + QStringLiteral(": ") + over.join("; ")));
    }
}

// A segment that starts at the first scan after a hole begins with that scan: the hole lies
// before it, between the segments, and neither table nor page count marks it there.
void TstReportPdf::segmentAfterAHoleStartsWithAScan()
{
    ReportInputs in = inputs({ "℃", "℃" }, 25, { 0 }, path());
    leaveOut(in, 10, 5);
    in.Options.Segments[0] = segment({ { "2024-05-01 10:00:00", "2024-05-01 10:09:00" },
        { "2024-05-01 10:15:00", "2024-05-01 10:24:00" } });
    const int pages = ReportGeneration::pdfPageTotal(in);
    QVERIFY(ReportGeneration::GeneratePDF(in));
    QCOMPARE(pagesOfFile(path()), pages);
    QVERIFY(pageText(path(), 1).contains(QStringLiteral("缺失扫描：5次")));
    QVERIFY(!allText(path()).contains(QStringLiteral("缺少")));
    const QString second = pageText(path(), 3);
    QVERIFY(second.contains(QStringLiteral("10:15:00")));
    QVERIFY(!second.contains(QStringLiteral("10:09:00")));
}

// On the cover, a stored project name that wraps pushes the creator's line below its last line,
// and a device row that grows pushes the overview below it.
void TstReportPdf::grownCoverTextsPushWhatFollows()
{
    ReportInputs in = inputs({ "℃" }, 3, { 0 }, path());
    in.Job.Project.Name = QString(299, QChar(0x540D));
    in.Job.Project.CollectionSN = QStringList { QString(100, QChar(0x53F7)) };
    QVERIFY(ReportGeneration::GeneratePDF(in));
    double nameBottom = 0;
    double serialBottom = 0;
    double creatorTop = -1;
    double overviewTop = -1;
    int nameLines = 0;
    for (const Word &w : pageWords(path(), 1)) {
        if (w.text.contains(QChar(0x540D))) {
            nameBottom = qMax(nameBottom, w.box.bottom());
            ++nameLines;
        }
        if (w.text.contains(QChar(0x53F7)))
            serialBottom = qMax(serialBottom, w.box.bottom());
        if (w.text.startsWith(QStringLiteral("项目创建人")))
            creatorTop = w.box.top();
        if (w.text.startsWith(QStringLiteral("报告概述")))
            overviewTop = w.box.top();
    }
    QVERIFY2(nameLines > 1, qPrintable(QString::number(nameLines)));
    QVERIFY2(creatorTop >= nameBottom,
        qPrintable(QStringLiteral("%1 above %2").arg(creatorTop).arg(nameBottom)));
    QVERIFY2(overviewTop >= serialBottom,
        qPrintable(QStringLiteral("%1 above %2").arg(overviewTop).arg(serialBottom)));
}

namespace {

// The eight channels of a cover at its inputs' limits: four units, the last one's in %RH.
QStringList limitUnits()
{
    return { "℃", "℃", "℃", "℃", "℃", "℃", "%RH", "%RH" };
}

// The pages of the cover: those before the data table's first.
int coverPages(const QString &path)
{
    return pageWith(path, QStringLiteral("工作数据表")) - 1;
}

} // namespace

// A cover at the limits of its inputs (four units each missing readings in three runs, the
// validated device's row, texts at their fields' limits, every table) goes on over a
// continuation page: no text of it reaches the footer, none prints over another, nothing is
// lost, and every page's "n/N" counts the continuation.
void TstReportPdf::coverAtTheInputLimitsClearsTheFooter()
{
    ReportInputs in
        = coverAtTheLimits(inputs(limitUnits(), 60, { 0, 1, 2, 3, 4, 5, 6, 7 }, path()));
    // The pages planned before the report is written count the continuation.
    const int planned = ReportGeneration::pdfPageTotal(in);
    QVERIFY(ReportGeneration::GeneratePDF(in));
    const int pages = pagesOfFile(path());
    QCOMPARE(planned, pages);
    const int cover = coverPages(path());
    QVERIFY(cover >= 2);
    for (int page = 1; page <= pages; ++page)
        QVERIFY2(pageText(path(), page).contains(QStringLiteral("%1/%2").arg(page).arg(pages)),
            qPrintable(QString::number(page)));
    // A continuation page says whose it is, first thing below its header; the first does not.
    for (int page = 1; page <= cover; ++page) {
        const double continued = wordTop(path(), page, QStringLiteral("首页（续）"));
        if (page == 1) {
            QCOMPARE(continued, -1.0);
            continue;
        }
        QVERIFY2(continued > 0, qPrintable(QString::number(page)));
        for (const PdfWords::Word &w : PdfWords::words(path(), page)) {
            if (w.box.top() > 60 && !w.text.contains(QStringLiteral("首页")))
                QVERIFY2(w.box.top() > continued,
                    qPrintable(QStringLiteral("page %1: %2").arg(page).arg(w.text)));
        }
    }
    const QRegularExpressionMatch size
        = QRegularExpression("Page size:\\s+[\\d.]+ x ([\\d.]+)").match(run("pdfinfo", { path() }));
    QVERIFY(size.hasMatch());
    // The footer's rule: 80 pixels of 300 dpi above the printable area's foot at the 20-point
    // margin, drawn 6 pixels wide.
    const double footerTop = size.captured(1).toDouble() - 20 - 83 * 72.0 / 300;
    QString text;
    for (int page = 1; page <= cover; ++page) {
        const QList<PdfWords::Word> words = PdfWords::words(path(), page);
        for (const PdfWords::Word &w : words) {
            if (w.box.top() < footerTop)
                QVERIFY2(w.box.bottom() <= footerTop,
                    qPrintable(QStringLiteral("page %1: %2 reaches %3, the footer is at %4")
                                   .arg(page)
                                   .arg(w.text)
                                   .arg(w.box.bottom())
                                   .arg(footerTop)));
        }
        const QStringList over = PdfWords::overlaps(words);
        QVERIFY2(over.isEmpty(), qPrintable(over.join(QStringLiteral("; "))));
        text += squeezed(pageText(path(), page));
    }
    for (const char *t : { "设备列表:", "报告概述:", "缺失扫描：0次", "8.F值竖向表",
             "灭菌参数:", "灭菌计算方式:最高温度>121℃", "校准数据源:" })
        QVERIFY2(text.contains(QString::fromUtf8(t)), t);
    for (int d = 0; d < 4; ++d)
        QVERIFY2(text.contains(QStringLiteral("%1.校准源%1").arg(d + 1)), qPrintable(text));
    // Each unit's three runs, listed.
    const QStringList models { "Fluke 2638A", "Fluke 1586A", "Fluke 2680A", "LX30-RM" };
    for (int d = 0; d < 4; ++d) {
        QStringList runs;
        for (int from : { 5, 20, 35 })
            runs << First.addSecs((from + 2 * d) * 60).toString("MM-dd hh:mm:ss") + "至"
                    + First.addSecs((from + 2 * d + 1) * 60).toString("MM-dd hh:mm:ss");
        const QString unit = squeezed(QStringLiteral("设备%1_%2 6次（%3）")
                                          .arg(d + 1)
                                          .arg(models.at(d), runs.join(QStringLiteral("，"))));
        QVERIFY2(text.contains(unit), qPrintable(unit + "\n" + text));
    }
}

// Every text of the cover below a device row that a long serial number made taller moves down
// by as much as the row grew.
void TstReportPdf::coverTextsMoveDownBelowAGrownDeviceRow()
{
    const QStringList below { "报告概述", "缺失扫描", "缺失读数", "1.数据表", "2.F值表", "灭菌参数",
        "灭菌类型", "灭菌计算方式", "校准数据源", "1.空" };
    auto tops = [&](int serial) {
        ReportInputs in = inputs({ "℃", "℃" }, 5, { 0, 5 }, path());
        in.Job.Project.CollectionSN = QStringList { QString(serial, QChar(0x53F7)) };
        if (!ReportGeneration::GeneratePDF(in))
            return QList<double>();
        QList<double> found;
        for (const QString &t : below)
            found << wordTop(path(), 1, t);
        return found;
    };
    const QList<double> usual = tops(5);
    const QList<double> grown = tops(400);
    QCOMPARE(usual.size(), below.size());
    QCOMPARE(grown.size(), below.size());
    const double shift = grown.first() - usual.first();
    QVERIFY2(shift > 10, qPrintable(QString::number(shift)));
    for (int i = 0; i < below.size(); ++i) {
        QVERIFY2(usual.at(i) > 0 && grown.at(i) > 0, qPrintable(below.at(i)));
        QVERIFY2(qAbs(grown.at(i) - usual.at(i) - shift) < 0.5,
            qPrintable(QStringLiteral("%1 moved %2, not %3")
                           .arg(below.at(i))
                           .arg(grown.at(i) - usual.at(i))
                           .arg(shift)));
    }
}

// A range that begins with the first scan after a hole has no line for the hole: 28 rows after
// it fill one page (start marker, 28 lines, end marker), as 28 rows anywhere do.
void TstReportPdf::holeBeforeARangeIsNoLineOfIt()
{
    ReportInputs in = inputs({ "℃" }, 10 + 5 + 28, { 0 }, path());
    leaveOut(in, 10, 5);
    in.Options.Segments[0] = segment({ { "2024-05-01 10:00:00", "2024-05-01 10:09:00" },
        { "2024-05-01 10:15:00", "2024-05-01 10:42:00" } });
    // Cover, one page for each range, chart.
    QCOMPARE(ReportGeneration::pdfPageTotal(in), 4);
    QVERIFY(ReportGeneration::GeneratePDF(in));
    QCOMPARE(pagesOfFile(path()), 4);
    QVERIFY(pageText(path(), 4).contains(QStringLiteral("4/4")));
    const QString second = pageText(path(), 3);
    QVERIFY(
        second.contains(QStringLiteral("10:15:00")) && second.contains(QStringLiteral("10:42:00")));
    QVERIFY(!second.contains(QStringLiteral("缺少")));
}

void TstReportPdf::missedInTheLastSecondsAreOnTheCover_data()
{
    QTest::addColumn<int>("print");
    QTest::addColumn<QString>("lastRow"); // the data table's last line
    QTest::newRow("every second") << 1 << "10:04:59";
    QTest::newRow("every 10 s") << 10 << "10:04:50";
    QTest::newRow("every 60 s") << 60 << "10:04:00";
}

// Readings and a scan missed in the run's last seconds, after the last printed row, are on the
// cover whatever the print interval, as they are when every scan is printed; the page count
// planned before the report is the one written.
void TstReportPdf::missedInTheLastSecondsAreOnTheCover()
{
    QFETCH(int, print);
    QFETCH(QString, lastRow);
    ReportInputs in = missedInTheLastSeconds(path(), print);
    in.Options.Format = QStringLiteral("PDF");
    const int planned = ReportGeneration::pdfPageTotal(in);
    QVERIFY(ReportGeneration::GeneratePDF(in));
    QCOMPARE(pagesOfFile(path()), planned);
    const QString cover = squeezed(pageText(path(), 1));
    QVERIFY2(cover.contains(QStringLiteral("缺失扫描：1次")), qPrintable(cover));
    QVERIFY2(cover.contains(squeezed(QStringLiteral(
                 "缺失读数：设备1_Fluke 1586A 5次（05-01 10:04:53至05-01 10:04:57）"))),
        qPrintable(cover));
    // The tables end with the last printed row (the segments' titles name the run's last
    // second): the rows of the last seconds, and the missing scan's line, only when every scan
    // is printed.
    QString tables;
    for (int page = 2; page <= planned; ++page)
        tables += pageText(path(), page);
    QVERIFY(tables.contains(lastRow));
    QCOMPARE(tables.contains(QStringLiteral("10:04:52")), print == 1);
    QCOMPARE(tables.contains(QStringLiteral("缺少1次扫描")), print == 1);
}

// A device without a calibration source is stored as "空": the cover says so in the report's
// language, while a calibration's name stands as it was given.
void TstReportPdf::sourcesInTheReportsLanguage_data()
{
    QTest::addColumn<bool>("english");
    QTest::addColumn<QString>("heading");
    QTest::addColumn<QString>("none");
    QTest::newRow("Chinese") << false << "校准数据源:"
                             << "空";
    QTest::newRow("English") << true << "Calibration sources:"
                             << "None";
}

void TstReportPdf::sourcesInTheReportsLanguage()
{
    QFETCH(bool, english);
    QFETCH(QString, heading);
    QFETCH(QString, none);
    ReportInputs in = inputs({ "℃", "℃", "℃" }, 5, { 0 }, path());
    in.Job.Project.ChannelSource = QStringList { "空", "探头前校准A", "空" };
    QTranslator translator;
    if (english) {
        QVERIFY(translator.load(qEnvironmentVariable("MERVO_BINARY_DIR") + "/mervo_en.qm"));
        QCoreApplication::installTranslator(&translator);
    }
    const bool made = ReportGeneration::GeneratePDF(in);
    QCoreApplication::removeTranslator(&translator);
    QVERIFY(made);
    const QString cover = pageText(path(), 1).simplified();
    const QString sources = heading + " 1." + none + " 2.探头前校准A 3." + none;
    QVERIFY2(cover.contains(sources), qPrintable(cover));
    // The stored word is kept as it is.
    QCOMPARE(in.Job.Project.ChannelSource.first(), QStringLiteral("空"));
    if (english)
        QVERIFY2(!cover.contains(QStringLiteral("空")), qPrintable(cover));
}

void TstReportPdf::everyLabelInItsCell_data()
{
    QTest::addColumn<bool>("english");
    QTest::addColumn<QString>("signatures");
    QTest::newRow("Chinese, signed by hand") << false << QStringLiteral("全部手签");
    QTest::newRow("English, signed by hand") << true << QStringLiteral("全部手签");
    QTest::newRow("English, signed electronically") << true << QStringLiteral("电子签名");
}

// Every label of every table, in either language, is drawn whole within its cell at a readable
// size, none over another, and an English report holds no Chinese word or punctuation.
void TstReportPdf::everyLabelInItsCell()
{
    QFETCH(bool, english);
    QFETCH(QString, signatures);
    // Every table, temperatures and humidities, F ranges and the layout.
    ReportInputs in
        = inputs({ "℃", "℃", "℃", "℃", "%RH", "%RH" }, 30, { 0, 1, 2, 3, 4, 5, 6, 7 }, path());
    in.Job.Project.Name = QStringLiteral("Autoclave 3 validation");
    in.Job.Project.Remarks = QStringLiteral("Load of 24 packs");
    in.Layout.Name = QStringLiteral("Chamber");
    in.Layout.Image = layoutText();
    in.Settings.AutographMode = signatures;
    in.Settings.Verifier = QStringLiteral("Zhang San");
    in.Settings.Reviewer = QStringLiteral("Li Si");
    in.Settings.Device = true;
    in.Device.Name = QStringLiteral("Autoclave");
    in.Device.Mode = QStringLiteral("XG-1");
    in.Device.SerialNumber = QStringLiteral("S1");
    in.CorporateName = QStringLiteral("Pharma Ltd");
    for (Struct_Segment &segment : in.Options.Segments)
        segment.Remarks = QStringList { QStringLiteral("Whole run") };
    Struct_Segment &f = in.Options.Segments[5];
    f.Count = QStringLiteral("2");
    f.StartTime = { First, First.addSecs(900) };
    f.EndTime = { First.addSecs(600), First.addSecs(1500) };
    f.Remarks = QStringList { QStringLiteral("Heating"), QStringLiteral("Holding") };
    QTranslator translator;
    if (english) {
        QVERIFY(translator.load(qEnvironmentVariable("MERVO_BINARY_DIR") + "/mervo_en.qm"));
        QCoreApplication::installTranslator(&translator);
    }
    bool made = false;
    QList<FittedText::Placed> placed;
    {
        PlacedTexts::Recording recording;
        made = ReportGeneration::GeneratePDF(in);
        placed = recording.placed;
    }
    QCoreApplication::removeTranslator(&translator);
    QVERIFY(made);
    QVERIFY(placed.size() > 100);
    const QStringList strays = PlacedTexts::strays(placed);
    QVERIFY2(strays.isEmpty(), qPrintable(strays.join('\n')));
    const int pages = pagesOfFile(path());
    for (int page = 1; page <= pages; ++page) {
        const QList<PdfWords::Word> words = PdfWords::words(path(), page);
        const QStringList overprinted = PdfWords::overlaps(words);
        QVERIFY2(overprinted.isEmpty(),
            qPrintable(QStringLiteral("page %1: ").arg(page) + overprinted.join('\n')));
        // Every word of the page is one of the texts checked above.
        const QStringList unseen = PlacedTexts::unplaced(words, placed);
        QVERIFY2(
            unseen.isEmpty(), qPrintable(QStringLiteral("page %1: ").arg(page) + unseen.join(' ')));
        PdfWords::shoot(path(), page,
            QStringLiteral("verification_%1_%2")
                .arg(QString(QTest::currentDataTag()).replace(QRegularExpression("\\W+"), "_"),
                    QString::number(page)));
    }
    if (english) {
        const QString all = allText(path());
        const QRegularExpression chinese(
            QStringLiteral("[\\x{3000}-\\x{9fff}\\x{ff00}-\\x{ffef}]"));
        const QRegularExpressionMatch m = chinese.match(all);
        QVERIFY2(!m.hasMatch(), qPrintable(m.captured() + QStringLiteral(" in ") + all));
    }
}

void TstReportPdf::longLabelsWholeAndApart_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("chinese");
    QTest::addColumn<bool>("english");
    for (bool english : { false, true }) {
        const char *language = english ? "English" : "Chinese";
        for (int length : { 45, 64 })
            QTest::addRow("%d ASCII characters, %s", length, language) << length << false << english;
        for (int length : { 15, 30 })
            QTest::addRow("%d Chinese characters, %s", length, language) << length << true << english;
    }
}

// Labels of any length, on every table of the report: every word printed at 6 points or more,
// within its cell, none over another and none outside the page's margins; rows and headings grow
// to hold them and the pages still number right.
void TstReportPdf::longLabelsWholeAndApart()
{
    QFETCH(int, length);
    QFETCH(bool, chinese);
    QFETCH(bool, english);
    // Temperatures and humidities, every table, a few rows: the tables' pages with little else.
    ReportInputs in = inputs({ "℃", "℃", "℃", "℃", "℃", "%RH", "%RH" }, 12,
        { 0, 1, 2, 3, 4, 5, 6, 7 }, path());
    in.Job.Project.ChannelLabel = LongLabels::labels(7, length, chinese);
    in.Settings.AutographMode = QStringLiteral("电子签名");
    in.Settings.Verifier = QStringLiteral("Zhang San");
    in.Settings.Reviewer = QStringLiteral("Li Si");
    QTranslator translator;
    if (english) {
        QVERIFY(translator.load(qEnvironmentVariable("MERVO_BINARY_DIR") + "/mervo_en.qm"));
        QCoreApplication::installTranslator(&translator);
    }
    bool made = false;
    int planned = 0;
    QList<FittedText::Placed> placed;
    {
        PlacedTexts::Recording recording;
        planned = ReportGeneration::pdfPageTotal(in);
        made = ReportGeneration::GeneratePDF(in);
        placed = recording.placed;
    }
    QCoreApplication::removeTranslator(&translator);
    QVERIFY(made);
    const QStringList strays = PlacedTexts::strays(placed);
    QVERIFY2(strays.isEmpty(), qPrintable(strays.join('\n')));
    const int pages = pagesOfFile(path());
    QCOMPARE(pages, planned);
    const QList<double> smallest = PdfWords::smallestPrint(path());
    QCOMPARE(smallest.size(), pages);
    // A4 across, within margins of 20 points.
    const QRectF body(20, 20, 842 - 40, 595 - 40);
    for (int page = 1; page <= pages; ++page) {
        const QString where = QStringLiteral("page %1: ").arg(page);
        QVERIFY2(smallest.at(page - 1) >= 5.95,
            qPrintable(where + QString::number(smallest.at(page - 1)) + " pt"));
        const QList<PdfWords::Word> words = PdfWords::words(path(), page);
        QVERIFY(!words.isEmpty());
        const QStringList faults = PlacedTexts::pageFaults(words, body, placed);
        QVERIFY2(faults.isEmpty(), qPrintable(where + faults.join('\n')));
        QVERIFY2(pageText(path(), page).contains(QString("%1/%2").arg(page).arg(pages)),
            qPrintable(where));
        PdfWords::shoot(path(), page,
            QStringLiteral("longlabels_%1_%2")
                .arg(QString(QTest::currentDataTag()).replace(QRegularExpression("\\W+"), "_"),
                    QString::number(page)));
    }
}

QTEST_MAIN(TstReportPdf)
void TstReportPdf::picturesSharpAndTrueToShape_data()
{
    QTest::addColumn<QSize>("layout");
    QTest::addColumn<QSize>("chart");
    QTest::newRow("square layout") << QSize(700, 700) << QSize(1800, 900);
    QTest::newRow("wide layout, tall chart") << QSize(1200, 500) << QSize(1700, 1300);
    QTest::newRow("small pictures") << QSize(200, 100) << QSize(600, 300);
}

// pdfimages lists each picture's pixels per inch across and down at its printed size: never
// fewer than 150, and the same both ways (the picture keeps its shape).
void TstReportPdf::picturesSharpAndTrueToShape()
{
    QFETCH(QSize, layout);
    QFETCH(QSize, chart);
    ReportInputs in = inputs({ "℃" }, 5, { 0 }, path());
    in.Layout.Name = QStringLiteral("布局");
    in.Layout.Image = layoutText(layout.width(), layout.height());
    in.Chart = QImage(chart, QImage::Format_RGB32);
    in.Chart.fill(Qt::white);
    QVERIFY(ReportGeneration::GeneratePDF(in));
    const QStringList lines = run("pdfimages", { "-list", path() }).split('\n');
    QSet<QString> sizes;
    int pictures = 0;
    for (const QString &line : lines) {
        const QStringList f = line.simplified().split(' ');
        if (f.size() < 14 || !f.at(0).at(0).isDigit())
            continue;
        ++pictures;
        sizes.insert(f.at(3) + "x" + f.at(4));
        const int xPpi = f.at(12).toInt();
        const int yPpi = f.at(13).toInt();
        QVERIFY2(xPpi >= 150 && yPpi >= 150, qPrintable(line));
        QVERIFY2(qAbs(xPpi - yPpi) <= 2, qPrintable(line));
    }
    QVERIFY(pictures >= 3);
    QVERIFY(sizes.contains(QString("%1x%2").arg(layout.width()).arg(layout.height())));
    QVERIFY(sizes.contains(QString("%1x%2").arg(chart.width()).arg(chart.height())));
}

// A 300-curve chart prints as groups of curves, a page each at the end of the report and
// counted in its pages; each picture fills the chart's box at the pixels per inch it was drawn
// for, so its smallest label prints at its own point size.
void TstReportPdf::chartGroupsPrintAPageEach()
{
    QCustomPlotL plot;
    QStringList names;
    for (int i = 0; i < 300; ++i)
        names << QStringLiteral("通道%1").arg(i + 1);
    plot.SetTitle(QStringLiteral("验证-PDF"));
    QVERIFY(plot.SetGraph(names, { "℃" }, {}, true));
    for (int i = 0; i < 300; ++i)
        QVERIFY(plot.SetGraphData(i, { First, First.addSecs(60) }, { 100.0 + i, 101.0 + i }));
    plot.resize(900, 420);
    const QSizeF inches = VerificationReportPDF::ChartInches();
    const QList<QImage> charts = VerificationReport::ReportCharts(&plot, inches);
    QVERIFY2(charts.size() > 1, qPrintable(QString::number(charts.size())));
    const double dpi = QPixmap(1, 1).logicalDpiY();
    for (const QImage &chart : charts)
        QCOMPARE(chart.size(),
            QSize(qRound(qRound(inches.width() * dpi) * VerificationReport::ReportChartPpi / dpi),
                qRound(qRound(inches.height() * dpi) * VerificationReport::ReportChartPpi / dpi)));

    ReportInputs in = inputs({ "℃" }, 5, { 0 }, path());
    in.Chart = charts.first();
    in.MoreCharts = charts.mid(1);
    const int pages = ReportGeneration::pdfPageTotal(in);
    QCOMPARE(pages, 2 + charts.size());
    QVERIFY(ReportGeneration::GeneratePDF(in));
    QCOMPARE(pagesOfFile(path()), pages);
    QMap<int, QString> chartPages;
    for (const QString &line : run("pdfimages", { "-list", path() }).split('\n')) {
        const QStringList f = line.simplified().split(' ');
        if (f.size() < 14 || !f.at(0).at(0).isDigit() || f.at(3).toInt() != charts.first().width())
            continue;
        chartPages.insert(f.at(0).toInt(), line);
        // The ticks' 8-point labels at the pixels per inch they print with.
        const double printed = 8 * (VerificationReport::ReportChartPpi / f.at(12).toDouble());
        QVERIFY2(printed >= 7.9, qPrintable(line));
    }
    QCOMPARE(chartPages.size(), charts.size());
    QCOMPARE(chartPages.firstKey(), 3);
    QCOMPARE(chartPages.lastKey(), pages);
    QVERIFY(pageText(path(), pages).contains(QString("%1/%1").arg(pages)));
}

#include "tst_reportpdf.moc"
