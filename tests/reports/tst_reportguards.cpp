// What makes a written report: every selected table and every cell written, and no number that
// rounds to zero printed with a sign.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

#include "FolderCheck.h"
#include "Fonts.h"
#include "ReportFile.h"
#include "ReportFixtures.h"
#include "ReportGeneration.h"
#include "VerificationReportExport.h"
#include "VerificationReportMain.h"
#include "XlsxBook.h"
#include "support/PdfWords.h"
#include "support/SmallDisk.h"

#include <cerrno>
#include <cmath>

using namespace ReportFixtures;

namespace {

const QDateTime First = at(QStringLiteral("2024-05-01 10:00:00"));

// The writers' loop over the selected tables, without a writer.
class Tables : public VerificationReportMain
{
public:
    using VerificationReportMain::writeSelectedTables;
};

QString run(const QString &program, const QStringList &arguments)
{
    QProcess p;
    p.start(program, arguments);
    if (!p.waitForFinished(120000) || p.exitCode() != 0)
        return QStringLiteral("<%1 failed: %2>")
            .arg(program, QString::fromUtf8(p.readAllStandardError()));
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Every cell of every sheet, as openpyxl reads it: its text, or "NEGATIVE ZERO" for a number
// cell holding -0.
QString workbookCells(const QString &path)
{
    const QString script = QStringLiteral(
        "import math, sys, openpyxl\n"
        "book = openpyxl.load_workbook(sys.argv[1])\n"
        "for ws in book.worksheets:\n"
        "    for row in ws.iter_rows():\n"
        "        for c in row:\n"
        "            v = c.value\n"
        "            if isinstance(v, float) and v == 0 and math.copysign(1, v) < 0:\n"
        "                print(ws.title, c.coordinate, 'NEGATIVE ZERO')\n"
        "            elif v is not None:\n"
        "                print(ws.title, c.coordinate, v)\n");
    return run(QStringLiteral("/usr/bin/python3"), { QStringLiteral("-c"), script, path });
}

// The signed zeros of a text: "-0", "-0.0", "-0.00", ... standing alone.
QStringList signedZeros(const QString &text)
{
    QStringList found;
    const QRegularExpression zero(QStringLiteral("(?<![\\d.])-0(\\.0+)?(?![\\d.])"));
    auto it = zero.globalMatch(text);
    while (it.hasNext())
        found << it.next().captured(0);
    if (text.contains(QStringLiteral("NEGATIVE ZERO")))
        found << QStringLiteral("NEGATIVE ZERO");
    return found;
}

// The room a failure's text says the report needs ("，需要12千字节）", "，需要1.3兆字节）"), in
// bytes; -1 where it names none.
qint64 toldNeed(const QString &text)
{
    static const QRegularExpression told(QStringLiteral("，需要([\\d.]+)(千字节|兆字节)(以上)?）$"));
    const QRegularExpressionMatch figure = told.match(text);
    if (!figure.hasMatch())
        return -1;
    const double unit = figure.captured(2) == QStringLiteral("千字节") ? 1024.0 : 1048576.0;
    return qint64(std::ceil(figure.captured(1).toDouble() * unit));
}

} // namespace

class TstReportGuards : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void everySelectedTableDecides_data();
    void everySelectedTableDecides();
    void failedCellWriteFailsTheBook();
    void failedCellWriteFailsTheReport_data();
    void failedCellWriteFailsTheReport();
    void constantChannelPrintsNoNegativeZero();
    void longTextsAreWholeAndApart();
    void reportOnADiskTooSmallForIt_data();
    void reportOnADiskTooSmallForIt();
    void freeingWhatTheWorkbookNeedsSuffices_data();
    void freeingWhatTheWorkbookNeedsSuffices();
};

void TstReportGuards::initTestCase()
{
    Fonts::installSubstitutions();
}

void TstReportGuards::everySelectedTableDecides_data()
{
    QTest::addColumn<QList<int>>("selected");
    QTest::addColumn<QList<int>>("failing");
    QTest::addColumn<bool>("written");
    QTest::newRow("first of two fails") << QList<int> { 0, 5 } << QList<int> { 0 } << false;
    QTest::newRow("last of two fails") << QList<int> { 0, 5 } << QList<int> { 5 } << false;
    QTest::newRow("middle of three fails")
        << QList<int> { 0, 3, 7 } << QList<int> { 3 } << false;
    QTest::newRow("all written") << QList<int> { 0, 5 } << QList<int> {} << true;
    QTest::newRow("none selected") << QList<int> {} << QList<int> {} << false;
}

// A report with a missing table is not a written report, whichever table it is.
void TstReportGuards::everySelectedTableDecides()
{
    QFETCH(QList<int>, selected);
    QFETCH(QList<int>, failing);
    QFETCH(bool, written);
    Tables tables;
    tables.TableFlags = QVector<bool>(8, false).toList();
    for (int t : selected)
        tables.TableFlags[t] = true;
    QList<int> tried;
    const bool result = tables.writeSelectedTables([&](int table) {
        tried << table;
        return !failing.contains(table);
    });
    QCOMPARE(result, written);
    QCOMPARE(tried, selected);
}

// A cell the library refuses (longer than a cell may hold) fails the workbook: nothing is written.
void TstReportGuards::failedCellWriteFailsTheBook()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("book.xlsx"));
    {
        XlsxBook book(path);
        QVERIFY(book.addSheet(QStringLiteral("A")));
        book.write(1, 1, QStringLiteral("fine"), XlsxBook::Style());
        QVERIFY(!book.failed());
        book.write(2, 1, QString(40000, QLatin1Char('x')), XlsxBook::Style());
        QVERIFY(book.failed());
        book.write(3, 1, QStringLiteral("after"), XlsxBook::Style());
        QVERIFY(!book.close());
    }
    QVERIFY(!QFile::exists(path));
    {
        XlsxBook book(path);
        QVERIFY(book.addSheet(QStringLiteral("A")));
        book.merge(1, 1, 1, 3, QString(40000, QLatin1Char('x')), XlsxBook::Style());
        QVERIFY(book.failed());
        QVERIFY(!book.close());
    }
    QVERIFY(!QFile::exists(path));
}

void TstReportGuards::failedCellWriteFailsTheReport_data()
{
    QTest::addColumn<QString>("where");
    QTest::newRow("a label cell of the data table") << "label";
    QTest::newRow("the merged remark of a data segment") << "remark";
}

// Tables 0 and 5 selected: a refused cell in table 0 fails the report while table 5 is written;
// the old file stays and nothing else is left.
void TstReportGuards::failedCellWriteFailsTheReport()
{
    QFETCH(QString, where);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("report.xlsx"));
    QFile old(path);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("old report");
    old.close();
    ReportInputs in = reportInputs({ "℃", "℃" }, 4, { 0, 5 }, path, First);
    // The same report as it is, then with one cell too long.
    const QString good = dir.filePath(QStringLiteral("good.xlsx"));
    in.Options.Path = good;
    QVERIFY(ReportGeneration::GenerateExcel(in));
    in.Options.Path = path;
    const QString tooLong(40000, QLatin1Char('y'));
    if (where == QLatin1String("label"))
        in.Job.Project.ChannelUnit[1] = tooLong;
    else
        in.Options.Segments[0].Remarks = QStringList { tooLong };
    QVERIFY(!ReportGeneration::GenerateExcel(in));
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("old report"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
        (QStringList { "good.xlsx", "report.xlsx" }));
}

// A constant channel: max - mean is a tiny negative number that rounds to zero. Neither the
// workbook nor the PDF prints it with a sign.
void TstReportGuards::constantChannelPrintsNoNegativeZero()
{
    // A reading and a run length where the mean comes out a hair above the reading.
    double value = 0;
    int scans = 0;
    for (double v : { 0.1, 120.1, 37.7, 121.3, 0.7 }) {
        for (int n = 3; n <= 30 && scans == 0; ++n) {
            double sum = 0;
            for (int i = 0; i < n; ++i)
                sum += v;
            if (v - sum / n < 0) {
                value = v;
                scans = n;
            }
        }
        if (scans)
            break;
    }
    QVERIFY(scans > 0);
    double sum = 0;
    for (int i = 0; i < scans; ++i)
        sum += value;
    QCOMPARE(QString::number(value - sum / scans, 'f', 2), QStringLiteral("-0.00"));

    QTemporaryDir dir;
    ReportInputs in = reportInputs({ "℃", "℃" }, scans, { 0, 1, 2, 5, 6, 7 }, QString(), First);
    QList<QStringList> readings;
    for (int s = 0; s < scans; ++s)
        readings << QStringList { QString::number(value, 'g', 17), QString::number(100 + s) };
    in.Job.Scans = all(store(2, First, 60, readings));
    in.Job.Project.ChannelLabel = QStringList { QStringLiteral("恒定"), QStringLiteral("上升") };

    const QString book = dir.filePath(QStringLiteral("report.xlsx"));
    in.Options.Path = book;
    QVERIFY(ReportGeneration::GenerateExcel(in));
    const QString cells = workbookCells(book);
    QVERIFY2(cells.contains(QStringLiteral("恒定")), qPrintable(cells));
    QVERIFY2(signedZeros(cells).isEmpty(), qPrintable(signedZeros(cells).join(' ')));

    const QString pdf = dir.filePath(QStringLiteral("report.pdf"));
    in.Options.Path = pdf;
    QVERIFY(ReportGeneration::GeneratePDF(in));
    const QString text = run(QStringLiteral("pdftotext"), { pdf, QStringLiteral("-") });
    QVERIFY2(text.contains(QStringLiteral("恒定")), qPrintable(text));
    QVERIFY2(signedZeros(text).isEmpty(), qPrintable(signedZeros(text).join(' ')));
    // The vertical table's max - mean of the constant channel is there, unsigned.
    QVERIFY(text.contains(QStringLiteral("0.00")));
}

// A 13-character signer and 30-character project texts: every character printed, none drawn over
// another.
void TstReportGuards::longTextsAreWholeAndApart()
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("long.pdf"));
    ReportInputs in = reportInputs({ "℃", "℃" }, 40, { 0, 5 }, pdf, First);
    auto thirty = [](const QString &stem) {
        QString text = stem;
        for (int i = 0; text.size() < 30; ++i)
            text += QString::number(i % 10);
        return text;
    };
    Tool::Struct_Parameters &p = in.Job.Project;
    p.Name = thirty(QStringLiteral("第三制药厂冻干车间一号冻干机年度再验证项目"));
    p.Remarks = thirty(QStringLiteral("满载热分布与热穿透试验按年度计划执行备注"));
    p.AddName = QStringLiteral("质量保证部验证工程师张");
    p.CollectionSN = QStringList { thirty(QStringLiteral("SN-2638A-")) };
    p.ChannelName = QStringList { thirty(QStringLiteral("冻干机板层与产品温度通道配置")) };
    p.ChannelSource = QStringList { thirty(QStringLiteral("二〇二四年五月探头验前校准项目")) };
    in.CorporateName = thirty(QStringLiteral("某某生物制药股份有限公司第三生产基地"));
    in.Settings.AutographMode = QStringLiteral("电子签名");
    in.Settings.Verifier = QStringLiteral("欧阳建国验证工程师甲组一号");
    in.Settings.Reviewer = QStringLiteral("司马明远质量负责人乙组二号");
    QCOMPARE(in.Settings.Verifier.size(), 13);
    QCOMPARE(p.Name.size(), 30);
    QVERIFY(ReportGeneration::GeneratePDF(in));

    const QString first = PdfWords::solidText(pdf, 1);
    for (const QString &whole : { QStringLiteral("项目名称:") + p.Name,
             QStringLiteral("项目备注:") + p.Remarks, p.CollectionSN.first(),
             p.ChannelName.first(), QStringLiteral("1.") + p.ChannelSource.first(),
             in.CorporateName, QStringLiteral("核验人:") + in.Settings.Verifier,
             QStringLiteral("审核人:") + in.Settings.Reviewer })
        QVERIFY2(first.contains(whole), qPrintable(whole + QStringLiteral(" in ") + first));
    QVERIFY2(PdfWords::overlaps(PdfWords::words(pdf, 1)).isEmpty(),
        qPrintable(PdfWords::overlaps(PdfWords::words(pdf, 1)).join('\n')));
    // The footer of a table page as well.
    QVERIFY(PdfWords::solidText(pdf, 3).contains(QStringLiteral("核验人:") + in.Settings.Verifier));
    QVERIFY2(PdfWords::overlaps(PdfWords::words(pdf, 3)).isEmpty(),
        qPrintable(PdfWords::overlaps(PdfWords::words(pdf, 3)).join('\n')));
    PdfWords::shoot(pdf, 1, QStringLiteral("verification_long_texts_home"));
    PdfWords::shoot(pdf, 3, QStringLiteral("verification_long_texts_table"));
}

QTEST_MAIN(TstReportGuards)
void TstReportGuards::reportOnADiskTooSmallForIt_data()
{
    QTest::addColumn<QString>("format");
    // A chart whose picture is most of the workbook, on a disk with room for less than it: the
    // library's scratch copy of the picture takes all the room.
    QTest::addColumn<bool>("largeChart");
    QTest::newRow("PDF") << "PDF" << false;
    QTest::newRow("workbook") << "Excel" << false;
    QTest::newRow("workbook, a large chart") << "Excel" << true;
}

// A report larger than the room its disk has: failed, the disk told as full with its folder, the
// room free there and the room the report needs (its size, or for a workbook the library could
// not write, the least it needs); nothing new under the report's name, no temporary left. A PDF
// writer loses its device's errors once it has drawn a picture (every report has the chart), so
// only the file's own checks can tell.
void TstReportGuards::reportOnADiskTooSmallForIt()
{
    QFETCH(QString, format);
    QFETCH(bool, largeChart);
    const bool pdf = format == QLatin1String("PDF");
    const QString name = pdf ? QStringLiteral("report.pdf") : QStringLiteral("report.xlsx");
    QTemporaryDir roomy;
    ReportInputs in
        = reportInputs({ "℃", "℃", "℃" }, 300, { 0, 1, 2 }, roomy.filePath(name), First);
    in.Options.Format = format;
    in.Chart = QImage(600, 300, QImage::Format_RGB32);
    in.Chart.fill(Qt::white);
    if (largeChart) {
        // Noise: a picture no compression makes smaller.
        in.Chart = QImage(700, 700, QImage::Format_RGB32);
        QRandomGenerator noise(7);
        for (int y = 0; y < in.Chart.height(); ++y) {
            auto *line = reinterpret_cast<quint32 *>(in.Chart.scanLine(y));
            for (int x = 0; x < in.Chart.width(); ++x)
                line[x] = 0xff000000u | (noise.generate() & 0xffffffu);
        }
    }
    auto generate = [&in, pdf](ReportFile::Fault *fault) {
        return pdf ? ReportGeneration::GeneratePDF(in, fault)
                   : ReportGeneration::GenerateExcel(in, fault);
    };
    // The same report where it has room, for its size.
    QVERIFY(generate(nullptr));
    const qint64 size = QFileInfo(in.Options.Path).size();
    QVERIFY2(size > 32 * 1024, qPrintable(QString::number(size)));

    SmallDisk disk(int((largeChart ? size * 3 / 4 : size / 2) / 1024));
    if (!disk.mounted())
        QSKIP(qPrintable(disk.error()));
    const QString target = QDir(disk.path()).filePath(name);
    {
        QFile old(target);
        QVERIFY(old.open(QIODevice::WriteOnly));
        QCOMPARE(old.write("old report"), qint64(10));
    }
    in.Options.Path = target;
    ReportFile::Fault fault;
    QVERIFY(!generate(&fault));
    QCOMPARE(fault.error, ENOSPC);
    QCOMPARE(fault.folder, disk.path());
    QCOMPARE(fault.free, FolderCheck::freeBytes(disk.path()));
    QVERIFY2(fault.free < size, qPrintable(QString::number(fault.free)));
    if (pdf) {
        // The writer went on to its end: the whole report's size is known.
        QVERIFY2(qAbs(fault.needed - size) < 1024,
            qPrintable(QStringLiteral("%1 of %2").arg(fault.needed).arg(size)));
    } else {
        // The room the export takes, measured (freeingWhatTheWorkbookNeedsSuffices): more than
        // the library's file and the finished copy, each the size of the report, and a figure
        // above the room the user is told is free, by more than its last digit.
        QVERIFY(!fault.neededAtLeast);
        QVERIFY2(fault.needed > 2 * size && fault.needed > fault.free
                && FolderCheck::sizeText(fault.needed) != FolderCheck::sizeText(fault.free),
            qPrintable(QStringLiteral("%1 of %2, %3 free").arg(fault.needed).arg(size).arg(
                fault.free)));
    }
    QFile old(target);
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("old report"));
    QCOMPARE(QDir(disk.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
        QStringList { name });
    const QString text = ReportExportChecks::saveFailureText(fault);
    const QString said = QStringLiteral("生成报表失败!\n报表未能保存到：%1（存储空间已满，可用%2")
                             .arg(disk.path(), FolderCheck::sizeText(fault.free));
    QVERIFY2(text.startsWith(said), qPrintable(text));
    // The figure as told, never below the room needed.
    QVERIFY2(text.endsWith(QStringLiteral("）")) && !text.endsWith(QStringLiteral("以上）")),
        qPrintable(text));
    QVERIFY2(toldNeed(text) >= fault.needed && toldNeed(text) < fault.needed + 105 * 1024,
        qPrintable(text));
}

namespace {

// A workbook report of `scans` scans of three channels with `tables`, its chart noise of `side`
// pixels square (a picture no compression makes smaller) or a plain one where 0, and `charts`
// charts in all.
ReportInputs workbookInputs(int scans, const QList<int> &tables, int side, int charts,
    const QString &path)
{
    ReportInputs in = reportInputs({ "℃", "℃", "℃" }, scans, tables, path, First);
    in.Options.Format = QStringLiteral("Excel");
    in.Chart = QImage(600, 300, QImage::Format_RGB32);
    in.Chart.fill(Qt::white);
    if (side > 0) {
        in.Chart = QImage(side, side, QImage::Format_RGB32);
        QRandomGenerator noise(7);
        for (int y = 0; y < in.Chart.height(); ++y) {
            auto *line = reinterpret_cast<quint32 *>(in.Chart.scanLine(y));
            for (int x = 0; x < in.Chart.width(); ++x)
                line[x] = 0xff000000u | (noise.generate() & 0xffffffu);
        }
    }
    for (int c = 1; c < charts; ++c)
        in.MoreCharts << in.Chart.mirrored(c % 2 == 1, true);
    return in;
}

} // namespace

void TstReportGuards::freeingWhatTheWorkbookNeedsSuffices_data()
{
    QTest::addColumn<int>("scans");
    QTest::addColumn<QList<int>>("tables");
    QTest::addColumn<int>("side");
    QTest::addColumn<int>("charts");
    // The unpacked sheets the library writes to scratch files before it packs them take more
    // than the report itself.
    QTest::newRow("tables, a plain chart") << 300 << QList<int> { 0, 1, 2 } << 0 << 1;
    QTest::newRow("a long run, every table") << 3000 << QList<int> { 0, 1, 2, 3, 4 } << 0 << 1;
    // A picture that is most of the report, in megabytes: told to a tenth, rounded up.
    QTest::newRow("two large charts") << 300 << QList<int> { 0, 1, 2 } << 600 << 2;
}

// A workbook that does not fit its disk tells the room its export takes there, with its
// pictures: on a disk with just that much free it is written whole, and the figure is no
// guess far above it (a disk a fifth smaller does not take it).
void TstReportGuards::freeingWhatTheWorkbookNeedsSuffices()
{
    QFETCH(int, scans);
    QFETCH(QList<int>, tables);
    QFETCH(int, side);
    QFETCH(int, charts);
    QTemporaryDir roomy;
    ReportInputs in = workbookInputs(scans, tables, side, charts, roomy.filePath("report.xlsx"));
    QVERIFY(ReportGeneration::GenerateExcel(in));
    const qint64 size = QFileInfo(in.Options.Path).size();

    ReportFile::Fault fault;
    {
        SmallDisk disk(int(size / 2 / 1024));
        SKIP_UNLESS_MOUNTED(disk);
        in.Options.Path = QDir(disk.path()).filePath(QStringLiteral("report.xlsx"));
        QVERIFY(!ReportGeneration::GenerateExcel(in, &fault));
        QCOMPARE(fault.error, ENOSPC);
        QCOMPARE(fault.free, FolderCheck::freeBytes(disk.path()));
        QVERIFY(QDir(disk.path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
    }
    // Told as what it takes, not as a least figure.
    QVERIFY(!fault.neededAtLeast);
    const QString text = ReportExportChecks::saveFailureText(fault);
    QVERIFY2(toldNeed(text) > 0, qPrintable(text));
    // Freeing the figure told: a disk with that much free takes the report.
    const int kilobytes = int((toldNeed(text) + 1023) / 1024);
    SmallDisk disk(kilobytes);
    SKIP_UNLESS_MOUNTED(disk);
    QVERIFY2(FolderCheck::freeBytes(disk.path()) <= qint64(kilobytes) * 1024 + 4095,
        qPrintable(QString::number(FolderCheck::freeBytes(disk.path()))));
    in.Options.Path = QDir(disk.path()).filePath(QStringLiteral("report.xlsx"));
    ReportFile::Fault after;
    QVERIFY2(ReportGeneration::GenerateExcel(in, &after),
        qPrintable(ReportExportChecks::saveFailureText(after)));
    QVERIFY(qAbs(QFileInfo(in.Options.Path).size() - size) < 64);
    QCOMPARE(QDir(disk.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
        QStringList { QStringLiteral("report.xlsx") });

    SmallDisk smaller(kilobytes * 4 / 5);
    SKIP_UNLESS_MOUNTED(smaller);
    in.Options.Path = QDir(smaller.path()).filePath(QStringLiteral("report.xlsx"));
    QVERIFY(!ReportGeneration::GenerateExcel(in));
}

#include "tst_reportguards.moc"
