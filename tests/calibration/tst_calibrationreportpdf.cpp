/*
 * Qt Test suite that builds calibration projects in memory, writes each one through
 * CalibrationReportPDF and inspects the resulting PDF with the pdfinfo, pdftotext and pdftoppm
 * command-line tools and the PdfWords and PlacedTexts helpers. makeProject produces a record and
 * sample rows whose readings follow a formula, so a test can predict the printed values. write
 * always drives the report in the same order: SetData, SetOption, SetAutograph, PageTotalCount,
 * Generate, End. The tests check that the planned page count matches the file, that texts land on
 * given pages, that corrected values match an independent computation, and that labels stay whole
 * and apart. Every output goes into one temporary folder owned by the test object, and several
 * tests reuse a file name, overwriting earlier output.
 */
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>

#include <cmath>

#include "CalibrationMath.h"
#include "CalibrationReportPDF.h"
#include "Fonts.h"
#include "Tool.h"
#include "support/LongLabels.h"
#include "support/PdfWords.h"
#include "support/PlacedTexts.h"

namespace {

// Pairs a calibration record with its sample rows, in the two shapes that SetData takes.
struct Project
{
    Tool::Struct_Calibration record;
    QList<Tool::Struct_CalibrationData> samples;
};

// A stored project: `points` set points 25, 50, ...; `probes` valid channels (every third
// channel of the configuration "无效" when `gaps`), `backSamples` post-samples and 2 pre-samples a
// point and batch. Probe p reads Tref + 0.1·(p + 1) + 0.01·s for its s-th sample.
Project makeProject(int points, int probes, int batchSize, int backSamples, bool gaps = false)
{
    Project p;
    Tool::Struct_Calibration &r = p.record;
    r.Name = QStringLiteral("报告项目");
    r.AddUser = QStringLiteral("Admin");
    r.AddTime = QStringLiteral("2024-05-01 08:00:00");
    r.CollectionModel = QStringLiteral("Fluke 2638A");
    r.CollectionSN = QStringLiteral("SN-1");
    r.FieldMode = QStringLiteral("FLUKE 9190");
    r.FieldSN = QStringLiteral("F-1");
    r.CriteriaType = QStringLiteral("FLUKE 1524-1");
    r.CriteriaSN = QStringLiteral("C-1");
    r.CriteriaRange = QStringLiteral("PT385");
    r.CriteriaWire = QStringLiteral("四线制");
    r.CriteriaR0 = QStringLiteral("100");
    // The batch size is stored as text. refusedDocuments overwrites it with "0" while leaving the
    // samples batched.
    r.BatchChNum = QString::number(batchSize);
    // Set points are 25.00, 50.00, 75.00 and so on, written with two decimals. Three points give
    // "25.00","50.00","75.00".
    for (int i = 0; i < points; ++i)
        r.CalibrationDot << QString::number(25.0 * (i + 1), 'f', 2);
    r.StabilityIndex_Temp = QStringLiteral("0.20");
    r.StabilityIndex_Time = QStringLiteral("5");
    r.CriteriaIndex = QStringLiteral("0.02");
    r.DeviationIndex_Front = QStringLiteral("1.50");
    r.DeviationIndex_Back = QStringLiteral("0.50");
    r.CalibrationTime = QStringLiteral("3");
    r.ChConfigName = QStringLiteral("cfg");
    QStringList labels;
    QStringList states;
    QStringList a;
    QStringList bc;
    int valid = 0;
    // Counts channels until `probes` valid ones exist. With gaps, indexes 2, 5, 8 … are invalid,
    // so 5 probes need channels T1 to T7, with T3 and T6 invalid. With 0 probes the loop never
    // runs and every channel list stays empty.
    for (int ch = 0; valid < probes; ++ch) {
        const bool invalid = gaps && ch % 3 == 2;
        labels << QStringLiteral("T%1").arg(ch + 1);
        states << (invalid ? QStringLiteral("无效") : QStringLiteral("合格"));
        // Every channel, valid or not, gets A = 0.01 and B = C = 0. Tests that need other
        // coefficients replace the joined strings.
        a << QStringLiteral("1.00000000E-02");
        bc << QStringLiteral("0.00000000E+00");
        if (!invalid)
            ++valid;
    }
    // Labels and numbers are the same list. Tests that need other labels overwrite ChannelLabel
    // only.
    r.ChannelLabel = labels.join(',');
    r.ChannelNumber = labels.join(',');
    r.ChannelState = states.join(',');
    r.ChannelA = a.join(',');
    r.ChannelB = bc.join(',');
    r.ChannelC = bc.join(',');
    // Batches = ceil(probes / batchSize). For example, 5 probes in batches of 2 make 3 batches,
    // the last holding 1. A batch size of 0 makes no batches and so no sample rows.
    const int batches = batchSize > 0 ? (probes + batchSize - 1) / batchSize : 0;
    for (int i = 0; i < points; ++i) {
        const double tref = 25.0 * (i + 1);
        for (int b = 0; b < batches; ++b) {
            // The last batch may be short. In the example above, batch 2 gets qMin(2, 5 − 4) = 1
            // reading.
            const int inBatch = qMin(batchSize, probes - b * batchSize);
            // Captures the point, batch and batch size by reference, so each call appends one row
            // for the current batch. It holds one reading per probe of that batch, counted over
            // valid probes only.
            auto add = [&](const QString &state, int s) {
                Tool::Struct_CalibrationData d;
                d.Name = r.Name;
                d.Number = QString::number(i);
                d.Batch = QString::number(b);
                d.State = state;
                // The minute is the sample index zero-padded, so the pre-samples and the first
                // post-samples share minutes 00 and 01.
                d.Time = QStringLiteral("2024-05-01 09:%1:00").arg(s, 2, 10, QLatin1Char('0'));
                d.Tref = tref;
                for (int k = 0; k < inBatch; ++k)
                    d.Data << QString::number(
                        tref + 0.1 * (b * batchSize + k + 1) + 0.01 * s, 'f', 6);
                p.samples << d;
            };
            // Two pre-calibration rows (s = 0, 1) come first, then `backSamples` post-calibration
            // rows numbered again from 0.
            add(QStringLiteral("校准前指标"), 0);
            add(QStringLiteral("校准前指标"), 1);
            for (int s = 0; s < backSamples; ++s)
                add(QStringLiteral("校准后指标"), s);
        }
    }
    return p;
}

// Waits up to 30 s and returns standard output only. The exit code and standard error are ignored,
// so a tool that cannot start yields an empty string.
QString run(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

int pdfPages(const QString &path)
{
    // Returns -1 when pdfinfo prints no "Pages:" line, so a comparison with a planned count then
    // fails instead of passing silently.
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)"))
                                          .match(run(QStringLiteral("pdfinfo"), { path }));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// The text of page `page` (0: every page).
QString pdfText(const QString &path, int page = 0)
{
    // -layout keeps columns in their horizontal order. The output name "-" sends the text to
    // standard output for run to capture.
    QStringList args { QStringLiteral("-layout") };
    // Equal first and last page numbers restrict the extraction to that one page.
    if (page > 0)
        args << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l")
             << QString::number(page);
    args << path << QStringLiteral("-");
    return run(QStringLiteral("pdftotext"), args);
}

// Records what each step of write reported. The defaults mean "not generated, not ended, no
// pages".
struct Written
{
    bool generated = false;
    bool ended = false;
    int planned = 0;
};

// The page plan is read before Generate, so tests compare the plan made from the data with the
// pages actually written. The report object is destroyed when write returns. The version string
// passed here is the one documentTitle expects in the Creator field.
Written write(const QString &path, const Project &p, bool posteriori = false,
    const QString &mode = QStringLiteral("全部手签"), const QString &verifier = QString(),
    const QString &reviewer = QString())
{
    Written w;
    CalibrationReportPDF pdf(path);
    pdf.SetData(posteriori, 2, QStringLiteral("V1.2.6"), p.record, p.samples);
    pdf.SetOption(true, true, QStringLiteral("测试公司"));
    pdf.SetAutograph(mode, verifier, reviewer);
    w.planned = pdf.PageTotalCount();
    w.generated = pdf.Generate();
    w.ended = pdf.End();
    return w;
}

} // namespace

class TestCalibrationReportPDF : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void pagePlanMatchesThePages_data();
    void pagePlanMatchesThePages();
    void firstPageAndTexts();
    void signatureModes_data();
    void signatureModes();
    void correctedValuesMatchAnOracle();
    void nullSourceCorrectsByAOnly();
    void summaryVerdictsWithTheirReason();
    void refusedDocuments();
    void failedWriteKeepsTheOldFile();
    void documentTitle_data();
    void documentTitle();
    void longTextsAreWholeAndApart_data();
    void longTextsAreWholeAndApart();
    void everyLabelInItsCell_data();
    void everyLabelInItsCell();
    void longLabelsWholeAndApart_data();
    void longLabelsWholeAndApart();

private:
    // Holds every PDF and PNG the tests write. It is removed when the test object is destroyed.
    QTemporaryDir m_dir;
};

void TestCalibrationReportPDF::initTestCase()
{
    // Font substitutions are installed before any report is drawn, so every test renders with the
    // same fonts.
    Fonts::installSubstitutions();
    QVERIFY(m_dir.isValid());
}

void TestCalibrationReportPDF::pagePlanMatchesThePages_data()
{
    QTest::addColumn<int>("points");
    QTest::addColumn<int>("probes");
    QTest::addColumn<int>("batch");
    QTest::addColumn<int>("back");
    QTest::addColumn<int>("pages"); // -1: only compare with the plan
    // 9 points with 5 probes in one batch and 10 post-samples must give 20 pages.
    QTest::newRow("9 points, 5 probes, 10 samples") << 9 << 5 << 5 << 10 << 20;
    QTest::newRow("12 probes a batch") << 2 << 12 << 12 << 5 << -1;
    // With 2 points and one batch, the middle term grows from 2 to 4 between 7 and 8 post-samples,
    // stays 4 up to 20, and reaches 6 at 21. These expected totals are written as first page +
    // middle pages + last page.
    QTest::newRow("7 back samples") << 2 << 5 << 5 << 7 << 1 + 2 + 1;
    QTest::newRow("8 back samples") << 2 << 5 << 5 << 8 << 1 + 4 + 1;
    QTest::newRow("20 back samples") << 2 << 5 << 5 << 20 << 1 + 4 + 1;
    QTest::newRow("21 back samples") << 2 << 5 << 5 << 21 << 1 + 6 + 1;
    // 20 probes fit one closing page, while 21 need two.
    QTest::newRow("20 probes at 9 points") << 9 << 20 << 20 << 2 << 1 + 27 + 1;
    QTest::newRow("21 probes at 9 points") << 9 << 21 << 21 << 2 << 1 + 27 + 2;
    // No probes means no sample rows, yet the report still plans and writes 2 pages.
    QTest::newRow("no valid channels") << 3 << 0 << 4 << 0 << 2;
    QTest::newRow("24 points") << 24 << 12 << 4 << 1 << -1;
}

void TestCalibrationReportPDF::pagePlanMatchesThePages()
{
    QFETCH(int, points);
    QFETCH(int, probes);
    QFETCH(int, batch);
    QFETCH(int, back);
    QFETCH(int, pages);
    const QString path = m_dir.filePath(QStringLiteral("plan.pdf"));
    const Written w = write(path, makeProject(points, probes, batch, back));
    QVERIFY(w.generated && w.ended);
    // The file's real page count must match the plan before the fixed expectation is checked.
    QCOMPARE(pdfPages(path), w.planned);
    if (pages >= 0)
        QCOMPARE(w.planned, pages);
    // n/N on every page.
    const QString text = pdfText(path);
    // Each page footer reads "n/N". The whole document's text is searched for every n from 1 to N.
    for (int n = 1; n <= w.planned; ++n)
        QVERIFY2(text.contains(QStringLiteral("%1/%2").arg(n).arg(w.planned)),
            qPrintable(QString::number(n)));
}

void TestCalibrationReportPDF::firstPageAndTexts()
{
    const QString path = m_dir.filePath(QStringLiteral("texts.pdf"));
    // 28 points are built and then trimmed to the 24 the report accepts, so the first page lists
    // set points lettered up to X.
    Project p = makeProject(28, 3, 3, 2);
    // The first set point 121.10 must appear on page 2 as 121.1. The first page prints the tenth
    // point (J) as 250.00, with two decimals.
    p.record.CalibrationDot[0] = QStringLiteral("121.10");
    p.record.CriteriaType = QStringLiteral("2638A-CH001");
    p.record.PriorName = QStringLiteral("源项目");
    // 25 set points are refused: keep 24 and check the letters on the first page.
    while (p.record.CalibrationDot.size() > 24)
        p.record.CalibrationDot.removeLast();
    const Written w = write(path, p, true);
    QVERIFY(w.generated && w.ended);
    const QString first = pdfText(path, 1);
    QVERIFY(first.contains(QStringLiteral("验后校准报告")));
    QVERIFY(first.contains(QStringLiteral("校准源项目:源项目")));
    QVERIFY(first.contains(QStringLiteral("后校准设定点:")));
    QVERIFY(first.contains(QStringLiteral("J点温度：250.00℃")));
    QVERIFY(first.contains(QStringLiteral("PT385 四线制 R0 = 100")));
    QVERIFY(first.contains(QStringLiteral("打印时间：")));
    QVERIFY(first.contains(QStringLiteral("测试公司")));
    // The lookbehind lets the user name "Admin" pass while a standalone unit "min" fails. Minutes
    // must be written as 分钟, at least three times.
    QVERIFY2(!first.contains(QRegularExpression(QStringLiteral("(?<![A-Za-z])min\\b"))),
        qPrintable(first));
    QVERIFY2(first.count(QStringLiteral("分钟")) >= 3, qPrintable(first));
    const QString second = pdfText(path, 2);
    QVERIFY2(second.contains(QStringLiteral("A点温度：121.1℃")), qPrintable(second));
    QVERIFY(pdfText(path, 3).contains(QStringLiteral("B点温度：50℃")));

    // A prior report has no source-project line, but it shows the reference model or its serial.
    const QString prior = m_dir.filePath(QStringLiteral("prior.pdf"));
    QVERIFY(write(prior, makeProject(2, 2, 2, 1)).generated);
    const QString text = pdfText(prior, 1);
    QVERIFY(text.contains(QStringLiteral("验前校准报告")));
    QVERIFY(!text.contains(QStringLiteral("校准源项目:")));
    QVERIFY(text.contains(QStringLiteral("FLUKE 1524-1")) || text.contains(QStringLiteral("C-1")));
}

void TestCalibrationReportPDF::signatureModes_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QList<int>>("labelled");
    // Lists the pages that must carry the 核验人: label. The first-and-last mode drops it from the
    // middle page, and unrecognised mode text behaves like signing on every page.
    QTest::newRow("all by hand") << "全部手签" << QList<int> { 1, 2, 3 };
    QTest::newRow("first and last") << "首尾手签" << QList<int> { 1, 3 };
    QTest::newRow("other text") << "随便" << QList<int> { 1, 2, 3 };
}

void TestCalibrationReportPDF::signatureModes()
{
    QFETCH(QString, mode);
    QFETCH(QList<int>, labelled);
    const QString path = m_dir.filePath(QStringLiteral("sign.pdf"));
    const Written w = write(path, makeProject(1, 2, 2, 1), false, mode);
    // 1 point with 2 probes in one batch plans three pages: a first page, one data page and a last
    // page.
    QCOMPARE(w.planned, 3);
    for (int page = 1; page <= 3; ++page)
        QCOMPARE(pdfText(path, page).contains(QStringLiteral("核验人:")), labelled.contains(page));

    // The result of write is not checked here. The page text alone must show the reviewer's name
    // and must not contain the verifier value 空 anywhere.
    const QString e = m_dir.filePath(QStringLiteral("electronic.pdf"));
    write(e, makeProject(1, 2, 2, 1), false, QStringLiteral("电子签名"), QStringLiteral("空"),
        QStringLiteral("王审核"));
    const QString text = pdfText(e, 2);
    QVERIFY(text.contains(QStringLiteral("审核人:王审核")));
    QVERIFY(!text.contains(QStringLiteral("空")));
}

// Corrected readings, their deviations and the standard uncertainty against a computation of
// their own.
void TestCalibrationReportPDF::correctedValuesMatchAnOracle()
{
    Project p = makeProject(1, 2, 2, 4);
    // Probe 0 gets A, B and C. Probe 1 gets A with B = C = 0, so it exercises the A-only path.
    p.record.ChannelA = QStringLiteral("1.00000000E-01,2.00000000E-02");
    p.record.ChannelB = QStringLiteral("1.00000000E-03,0.00000000E+00");
    p.record.ChannelC = QStringLiteral("2.00000000E-05,0.00000000E+00");
    const QString path = m_dir.filePath(QStringLiteral("oracle.pdf"));
    QVERIFY(write(path, p).generated);
    const QString text = pdfText(path, 2);
    const double tref = 25.0;
    for (int probe = 0; probe < 2; ++probe) {
        const double a = probe == 0 ? 0.1 : 0.02;
        const double b = probe == 0 ? 0.001 : 0;
        const double c = probe == 0 ? 2e-5 : 0;
        // The oracle works in long double so that its own rounding does not flip the second
        // decimal of the printed values.
        long double sum = 0;
        QList<long double> corrected;
        for (int s = 0; s < 4; ++s) {
            const long double x = tref + 0.1 * (probe + 1) + 0.01 * s;
            // B decides the formula. For probe 0 at s = 0, x = 25.1 gives 0.1 + 0.0251 + 0.0126002
            // = 0.1377002, so v = 24.9623 prints as 24.96 with a deviation of −0.04.
            const long double v = b != 0 ? x - (a + b * x + c * x * x) : x - a;
            corrected << v;
            sum += v;
            // Matches are substrings of the whole page, so each number may appear anywhere on page
            // 2.
            QVERIFY2(text.contains(QString::number(double(v), 'f', 2)), qPrintable(text));
            QVERIFY(text.contains(QString::number(double(v - tref), 'f', 2)));
        }
        const long double mean = sum / 4;
        long double sq = 0;
        for (long double v : corrected)
            sq += (v - mean) * (v - mean);
        // This is the sample standard deviation (divisor n − 1 = 3). For probe 1, the values 25.18
        // to 25.21 give a mean of 25.195, a sum of squares of 0.0005, and √(0.0005/3) ≈ 0.0129,
        // which prints as 0.01.
        QVERIFY(text.contains(QString::number(double(std::sqrt(sq / 3)), 'f', 2)));
    }
    QVERIFY(text.contains(QStringLiteral("标准不确定度")));
}

void TestCalibrationReportPDF::nullSourceCorrectsByAOnly()
{
    Project p = makeProject(1, 1, 1, 1);
    // A = 0.5, with the text NULL in place of B and C.
    p.record.ChannelA = QStringLiteral("5.00000000E-01");
    p.record.ChannelB = QStringLiteral("NULL");
    p.record.ChannelC = QStringLiteral("NULL");
    const QString path = m_dir.filePath(QStringLiteral("null.pdf"));
    QVERIFY(write(path, p).generated);
    // 25.1 read, corrected by A alone: 24.60 and a deviation of -0.40.
    const QString text = pdfText(path, 2);
    QVERIFY(text.contains(QStringLiteral("24.60")));
    QVERIFY(text.contains(QStringLiteral("-0.40")));
}

void TestCalibrationReportPDF::summaryVerdictsWithTheirReason()
{
    Project p = makeProject(2, 3, 3, 1);
    // Verdicts carry their reason after a colon. The summary page must show both reasons and the
    // pass verdict.
    p.record.ChannelState = QStringLiteral("合格,不合格:前偏差,不合格:后偏差");
    const QString path = m_dir.filePath(QStringLiteral("summary.pdf"));
    const Written w = write(path, p);
    QVERIFY(w.generated);
    const QString last = pdfText(path, w.planned);
    QVERIFY(last.contains(QStringLiteral("偏差汇总表")));
    QVERIFY(last.contains(QStringLiteral("前偏差")));
    QVERIFY(last.contains(QStringLiteral("后偏差")));
    QVERIFY(last.contains(QStringLiteral("合格")));
    QVERIFY(last.contains(QStringLiteral("B点温度")));

    // Rendered: the reason is red.
    const QString png = m_dir.filePath(QStringLiteral("summary"));
    // Renders only the last page at 100 dpi. The wildcard below finds the PNG whatever page suffix
    // the tool adds to its name.
    run(QStringLiteral("pdftoppm"),
        { QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("100"), QStringLiteral("-f"),
            QString::number(w.planned), QStringLiteral("-l"), QString::number(w.planned), path,
            png });
    QDir dir(m_dir.path());
    const QStringList files = dir.entryList({ QStringLiteral("summary*.png") });
    QVERIFY(!files.isEmpty());
    const QImage image(dir.filePath(files.first()));
    bool red = false;
    for (int y = 0; y < image.height() && !red; ++y) {
        for (int x = 0; x < image.width() && !red; ++x) {
            const QColor c = image.pixelColor(x, y);
            // A pixel counts as red when its red channel is high and both other channels are low,
            // so black text and grey lines do not qualify.
            red = c.red() > 180 && c.green() < 110 && c.blue() < 110;
        }
    }
    QVERIFY(red);
}

void TestCalibrationReportPDF::refusedDocuments()
{
    const QString path = m_dir.filePath(QStringLiteral("refused.pdf"));
    // 25 set points are refused: Generate and End both fail, and no file is left at the path.
    Written w = write(path, makeProject(25, 2, 2, 1));
    QVERIFY(!w.generated);
    QVERIFY(!w.ended);
    QVERIFY(!QFile::exists(path));
    // A project without set points (an export after a delete).
    w = write(path, Project());
    QVERIFY(!w.generated);
    QVERIFY(!QFile::exists(path));
    // A folder that does not exist.
    w = write(m_dir.filePath(QStringLiteral("missing/report.pdf")), makeProject(1, 1, 1, 1));
    QVERIFY(!w.generated);
    // No batch size stored.
    Project odd = makeProject(1, 3, 3, 1);
    odd.record.BatchChNum = QStringLiteral("0");
    QVERIFY(write(path, odd).generated);
}

void TestCalibrationReportPDF::failedWriteKeepsTheOldFile()
{
    const QString path = m_dir.filePath(QStringLiteral("old.pdf"));
    {
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old report");
    }
    // A refused write leaves the existing file's bytes unchanged and no hidden .mervo-report-*
    // file in the folder.
    const Written w = write(path, makeProject(25, 2, 2, 1));
    QVERIFY(!w.generated);
    QFile old(path);
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("old report"));
    QCOMPARE(QDir(m_dir.path())
                 .entryList({ QStringLiteral(".mervo-report-*") }, QDir::Hidden | QDir::Files),
        QStringList());
}

void TestCalibrationReportPDF::longTextsAreWholeAndApart_data()
{
    QTest::addColumn<bool>("posteriori");
    QTest::newRow("prior") << false;
    QTest::newRow("posteriori") << true;
}

// A 13-character signer and 30-character project texts: every character printed, none drawn over
// another.
void TestCalibrationReportPDF::longTextsAreWholeAndApart()
{
    QFETCH(bool, posteriori);
    // Pads the stem with digits 0–9 repeating until it has 30 characters. "SN-2638A-" (9
    // characters) gains 21 digits.
    auto thirty = [](const QString &stem) {
        QString text = stem;
        for (int i = 0; text.size() < 30; ++i)
            text += QString::number(i % 10);
        return text;
    };
    Project p = makeProject(2, 3, 3, 2);
    p.record.Name = thirty(QStringLiteral("二〇二四年度冻干机验证用温度探头验后校准项目"));
    p.record.PriorName = thirty(QStringLiteral("二〇二四年度冻干机验证用温度探头验前校准项目"));
    p.record.AddUser = QStringLiteral("质量保证部计量工程师张");
    p.record.CollectionSN = thirty(QStringLiteral("SN-2638A-"));
    p.record.ChConfigName = thirty(QStringLiteral("冻干机板层与产品温度通道配置"));
    const QString verifier = QStringLiteral("欧阳建国验证工程师甲组一号");
    const QString reviewer = QStringLiteral("司马明远质量负责人乙组二号");
    // Guards the fixture itself, so the test keeps exercising a 13-character signer.
    QCOMPARE(verifier.size(), 13);
    const QString path = m_dir.filePath(QStringLiteral("long.pdf"));
    const Written w = write(path, p, posteriori, QStringLiteral("电子签名"), verifier, reviewer);
    QVERIFY(w.generated && w.ended);

    QStringList wholes { QStringLiteral("项目名称:") + p.record.Name, p.record.CollectionSN,
        p.record.ChConfigName, QStringLiteral("核验人:") + verifier,
        QStringLiteral("审核人:") + reviewer };
    if (posteriori)
        wholes << QStringLiteral("校准源项目:") + p.record.PriorName;
    // solidText must contain each full string unbroken, so a truncated or wrapped text fails.
    const QString first = PdfWords::solidText(path, 1);
    for (const QString &whole : wholes)
        QVERIFY2(first.contains(whole), qPrintable(whole + QStringLiteral(" in ") + first));
    // Only pages 1 and 2 are checked for words overprinting one another.
    for (int page : { 1, 2 }) {
        const QStringList overprinted = PdfWords::overlaps(PdfWords::words(path, page));
        QVERIFY2(overprinted.isEmpty(), qPrintable(overprinted.join('\n')));
    }
    QVERIFY(PdfWords::solidText(path, 2).contains(QStringLiteral("核验人:") + verifier));
    if (posteriori)
        PdfWords::shoot(path, 1, QStringLiteral("calibration_long_texts_home"));
}

void TestCalibrationReportPDF::everyLabelInItsCell_data()
{
    QTest::addColumn<bool>("posteriori");
    QTest::addColumn<bool>("english");
    QTest::newRow("prior, Chinese") << false << false;
    QTest::newRow("prior, English") << false << true;
    QTest::newRow("posteriori, Chinese") << true << false;
    QTest::newRow("posteriori, English") << true << true;
}

// Every label of every page, in either language, is drawn whole within its cell at a readable
// size, none over another, and an English page has English punctuation and no Chinese word.
void TestCalibrationReportPDF::everyLabelInItsCell()
{
    QFETCH(bool, posteriori);
    QFETCH(bool, english);
    // Ten probes fill a data page's columns; a summary with a verdict and its reason in each.
    Project p = makeProject(2, 10, 10, 2);
    QStringList states;
    // Verdicts cycle through pass, fail on front deviation and fail on back deviation across the
    // ten probes.
    for (int i = 0; i < 10; ++i)
        states << QStringList { QStringLiteral("合格"), QStringLiteral("不合格:前偏差"),
            QStringLiteral("不合格:后偏差") }
                      .at(i % 3);
    p.record.ChannelState = states.join(QLatin1Char(','));
    p.record.Name = QStringLiteral("Probe check 2024");
    p.record.PriorName = QStringLiteral("Probe check 2023");
    // A reference on the unit's own input: its range, wiring and R0 stand for its serial.
    p.record.CriteriaType = QStringLiteral("2638A-CH001");
    // The translation file must load from MERVO_BINARY_DIR or the test fails. It is installed
    // before write so the report's texts come from it.
    QTranslator translator;
    if (english) {
        QVERIFY(translator.load(QDir(qEnvironmentVariable("MERVO_BINARY_DIR"))
                                    .filePath(QStringLiteral("mervo_en.qm"))));
        QCoreApplication::installTranslator(&translator);
    }
    const QString path = m_dir.filePath(QStringLiteral("labels.pdf"));
    Written w;
    QList<FittedText::Placed> placed;
    {
        // Placements are copied out before the recording scope closes at the brace.
        PlacedTexts::Recording recording;
        w = write(path, p, posteriori, QStringLiteral("电子签名"), QStringLiteral("Zhang San"),
            QStringLiteral("Li Si"));
        placed = recording.placed;
    }
    // Removed before the checks, so a failing check does not leave English installed for later
    // tests.
    QCoreApplication::removeTranslator(&translator);
    QVERIFY(w.generated && w.ended);
    // Fewer than 100 placed texts would mean the recording missed the report's drawing.
    QVERIFY(placed.size() > 100);
    const QStringList strays = PlacedTexts::strays(placed);
    QVERIFY2(strays.isEmpty(), qPrintable(strays.join('\n')));
    for (int page = 1; page <= w.planned; ++page) {
        const QList<PdfWords::Word> words = PdfWords::words(path, page);
        const QStringList overprinted = PdfWords::overlaps(words);
        QVERIFY2(overprinted.isEmpty(), qPrintable(overprinted.join('\n')));
        // Every word of the page is one of the texts checked above.
        const QStringList unseen = PlacedTexts::unplaced(words, placed);
        QVERIFY2(
            unseen.isEmpty(), qPrintable(QStringLiteral("page %1: ").arg(page) + unseen.join(' ')));
        PdfWords::shoot(path, page,
            QStringLiteral("calibration_%1_%2_%3")
                .arg(posteriori ? QStringLiteral("post") : QStringLiteral("prior"),
                    english ? QStringLiteral("en") : QStringLiteral("zh"), QString::number(page)));
    }
    if (english) {
        // The company's name is the user's own word.
        const QString all = pdfText(path).remove(QStringLiteral("测试公司"));
        const QRegularExpression chinese(
            QStringLiteral("[\\x{3000}-\\x{9fff}\\x{ff00}-\\x{ffef}]"));
        const QRegularExpressionMatch m = chinese.match(all);
        QVERIFY2(!m.hasMatch(), qPrintable(m.captured() + QStringLiteral(" in ") + all));
    }
}

void TestCalibrationReportPDF::longLabelsWholeAndApart_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("chinese");
    QTest::addColumn<bool>("english");
    QTest::addColumn<bool>("posteriori");
    // Four label shapes in each language give eight rows, mixing prior and posteriori reports.
    for (bool english : { false, true }) {
        const char *language = english ? "English" : "Chinese";
        QTest::addRow("45 ASCII characters, %s, prior", language) << 45 << false << english << false;
        QTest::addRow("64 ASCII characters, %s, posteriori", language)
            << 64 << false << english << true;
        QTest::addRow("15 Chinese characters, %s, posteriori", language)
            << 15 << true << english << true;
        QTest::addRow("30 Chinese characters, %s, prior", language) << 30 << true << english << false;
    }
}

// Probe labels of any length: every word printed at 6 points or more, within its cell, none over
// another (no label over the probe temperatures, no reason over its verdict) and none outside
// the page's margins; the rows grow to hold them and the pages still number right.
void TestCalibrationReportPDF::longLabelsWholeAndApart()
{
    QFETCH(int, length);
    QFETCH(bool, chinese);
    QFETCH(bool, english);
    QFETCH(bool, posteriori);
    // Ten probes fill a data page's columns; enough samples to fill the first data page.
    Project p = makeProject(2, 10, 10, 8);
    p.record.ChannelLabel = LongLabels::labels(10, length, chinese).join(QLatin1Char(','));
    QStringList states;
    for (int i = 0; i < 10; ++i)
        states << QStringList { QStringLiteral("合格"), QStringLiteral("不合格:前偏差"),
            QStringLiteral("不合格:后偏差") }
                      .at(i % 3);
    p.record.ChannelState = states.join(QLatin1Char(','));
    p.record.PriorName = QStringLiteral("Probe check 2023");
    QTranslator translator;
    if (english) {
        QVERIFY(translator.load(QDir(qEnvironmentVariable("MERVO_BINARY_DIR"))
                                    .filePath(QStringLiteral("mervo_en.qm"))));
        QCoreApplication::installTranslator(&translator);
    }
    const QString path = m_dir.filePath(QStringLiteral("long.pdf"));
    Written w;
    QList<FittedText::Placed> placed;
    {
        PlacedTexts::Recording recording;
        w = write(path, p, posteriori);
        placed = recording.placed;
    }
    QCoreApplication::removeTranslator(&translator);
    QVERIFY(w.generated && w.ended);
    const QStringList strays = PlacedTexts::strays(placed);
    QVERIFY2(strays.isEmpty(), qPrintable(strays.join('\n')));
    QCOMPARE(pdfPages(path), w.planned);
    const QList<double> smallest = PdfWords::smallestPrint(path);
    // smallestPrint yields one size per page, so its length must equal the planned count.
    QCOMPARE(smallest.size(), w.planned);
    // A4 across, within margins of 20 points.
    const QRectF body(20, 20, 842 - 40, 595 - 40);
    for (int page = 1; page <= w.planned; ++page) {
        const QString where = QStringLiteral("page %1: ").arg(page);
        // 5.95 rather than 6 allows for rounding in the measured size.
        QVERIFY2(smallest.at(page - 1) >= 5.95,
            qPrintable(where + QString::number(smallest.at(page - 1)) + " pt"));
        const QList<PdfWords::Word> words = PdfWords::words(path, page);
        const QStringList faults = PlacedTexts::pageFaults(words, body, placed);
        QVERIFY2(faults.isEmpty(), qPrintable(where + faults.join('\n')));
        QVERIFY2(pdfText(path, page).contains(QStringLiteral("%1/%2").arg(page).arg(w.planned)),
            qPrintable(where));
        PdfWords::shoot(path, page,
            QStringLiteral("calibration_long_%1_%2")
                .arg(QString(QTest::currentDataTag()).replace(QRegularExpression("\\W+"), "_"),
                    QString::number(page)));
    }
}

void TestCalibrationReportPDF::documentTitle_data()
{
    QTest::addColumn<bool>("posteriori");
    QTest::addColumn<QString>("kind");
    QTest::newRow("prior") << false << QStringLiteral("验前校准报告");
    QTest::newRow("posteriori") << true << QStringLiteral("验后校准报告");
}

// The document carries its kind and project as its title, as viewers and file lists show it,
// and the program and version that made it as its creator.
void TestCalibrationReportPDF::documentTitle()
{
    QFETCH(bool, posteriori);
    QFETCH(QString, kind);
    const QString path = m_dir.filePath(QStringLiteral("title.pdf"));
    Project p = makeProject(2, 2, 2, 1);
    p.record.Name = QStringLiteral("探头校准甲");
    const Written w = write(path, p, posteriori);
    QVERIFY(w.generated && w.ended);
    const QString info = run(QStringLiteral("pdfinfo"), { path });
    // The title must be the report kind, a space, then the project name, for example 验前校准报告 探头校准甲.
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Title:\\s+") + kind
                 + QStringLiteral(" 探头校准甲"))),
        qPrintable(info));
    // And the program that made it.
    QVERIFY2(
        info.contains(QRegularExpression(QStringLiteral("Creator:\\s+MERVO Temp V1\\.2\\.6\n"))),
        qPrintable(info));
}

// QTEST_MAIN builds a QApplication here, since QApplication is included, which QImage and font
// handling in these tests can rely on.
QTEST_MAIN(TestCalibrationReportPDF)
#include "tst_calibrationreportpdf.moc"
