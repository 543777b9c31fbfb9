#include <QApplication>
#include <QDataStream>
#include <QFile>
#include <QPixmap>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include "Fonts.h"
#include "ReportFixtures.h"
#include "ReportGeneration.h"
#include "VerificationReport.h"
#include "qcustomplot.h"
#include "VerificationReportPDF.h"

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

int pdfPages(const QString &path)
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
    void reportChartDrawnLarger();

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
    const int counted = ReportGeneration::pdfPages(in);
    QCOMPARE(counted, pages);
    QVERIFY(ReportGeneration::GeneratePDF(in));
    QCOMPARE(pdfPages(path()), pages);
    for (int page = 1; page <= pages; ++page)
        QVERIFY2(pageText(path(), page).contains(QString("%1/%2").arg(page).arg(pages)),
            qPrintable(QString::number(page)));
}

void TstReportPdf::searchableText()
{
    ReportInputs in = inputs({ "℃", "℃", "%RH" }, 5, { 0, 1, 2, 3, 4, 5, 6, 7 }, path());
    QVERIFY(ReportGeneration::GeneratePDF(in));
    QString all;
    for (int page = 1; page <= pdfPages(path()); ++page)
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
    const int pages = pdfPages(path());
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

// The report's chart is the plot drawn again, wide enough for a page at 150 ppi, of its shape.
void TstReportPdf::reportChartDrawnLarger()
{
    QCustomPlot plot;
    plot.resize(800, 500);
    plot.addGraph()->setData({ 0, 1, 2 }, { 1, 3, 2 });
    plot.replot();
    const QPixmap chart = VerificationReport::ReportChart(&plot);
    QVERIFY(chart.width() >= VerificationReport::ReportChartWidth);
    QVERIFY(qAbs(chart.width() * 500 - chart.height() * 800) <= 800); // within a pixel
}

#include "tst_reportpdf.moc"
