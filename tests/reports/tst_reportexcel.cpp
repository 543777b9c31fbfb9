#include <QApplication>
#include <QBuffer>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPixmap>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTranslator>
#include <QUrl>
#include <QtTest>

#include "Fonts.h"
#include "QCustomPlotL.h"
#include "ReportFixtures.h"
#include "ReportGeneration.h"
#include "VerificationReport.h"
#include "VerificationReportExcel.h"
#include "WorkbookReader.h"
#include "XlsxBook.h"
#include "support/LongLabels.h"
#include "XlsxBook.h"
#include "support/PdfWords.h"

using namespace ReportFixtures;
using namespace WorkbookReader;

namespace {

const QDateTime First = at(QStringLiteral("2024-05-01 10:00:00"));

// The shared report, named and remarked as a spreadsheet test's.
ReportInputs inputs(
    const QStringList &units, int scans, const QList<int> &flags, const QString &path)
{
    ReportInputs in = reportInputs(units, scans, flags, path, First);
    in.Job.Project.Name = QStringLiteral("验证-1");
    in.Job.Project.Remarks = QStringLiteral("备注");
    in.Job.Project.AddTime = QStringLiteral("2024-05-01 09:00:00");
    return in;
}

QString layoutText(int width, int height)
{
    QPixmap pixmap(width, height);
    pixmap.fill(Qt::yellow);
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream << pixmap;
    return QString::fromLocal8Bit(bytes.toBase64());
}

QStringList sheetNames(const QJsonObject &book)
{
    QStringList names;
    for (const QJsonValue &s : book.value("sheets").toArray())
        names << s.toObject().value("name").toString();
    return names;
}

int column(const QString &letters)
{
    int c = 0;
    for (QChar ch : letters)
        c = c * 26 + (ch.unicode() - 'A' + 1);
    return c;
}

// Whether the merged ranges of a sheet overlap, and whether its width ranges do.
bool mergesDisjoint(const QJsonObject &sheet)
{
    QSet<QPair<int, int>> seen;
    for (const QJsonValue &v : sheet.value("merges").toArray()) {
        const QRegularExpressionMatch m
            = QRegularExpression("^([A-Z]+)(\\d+):([A-Z]+)(\\d+)$").match(v.toString());
        for (int r = m.captured(2).toInt(); r <= m.captured(4).toInt(); ++r) {
            for (int c = column(m.captured(1)); c <= column(m.captured(3)); ++c) {
                if (seen.contains({ r, c }))
                    return false;
                seen.insert({ r, c });
            }
        }
    }
    return true;
}

bool columnRangesDisjoint(const QJsonObject &sheet)
{
    QSet<int> seen;
    for (const QJsonValue &v : sheet.value("columnRanges").toArray()) {
        for (int c = v.toArray().at(0).toInt(); c <= v.toArray().at(1).toInt(); ++c) {
            if (seen.contains(c))
                return false;
            seen.insert(c);
        }
    }
    return true;
}

// Converts `file` with the office suite headless (`filter` as --convert-to takes it) into
// `dir`/out, with a profile of its own under `dir`: no first-start wizard, no lock shared with a
// desktop session. False when it did not end within three minutes or failed.
bool officeConvert(const QString &soffice, const QTemporaryDir &dir, const QString &filter,
    const QString &file)
{
    const QString profile = QUrl::fromLocalFile(dir.filePath("profile")).toString();
    QProcess convert;
    convert.start(soffice,
        { "-env:UserInstallation=" + profile, "--headless", "--convert-to", filter, "--outdir",
            dir.filePath("out"), file });
    return convert.waitForFinished(180000) && convert.exitStatus() == QProcess::NormalExit
        && convert.exitCode() == 0;
}

} // namespace

class TstReportExcel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void coverSheetRowMap();
    void coverSheetOptions_data();
    void coverSheetOptions();
    void overviewRows_data();
    void overviewRows();
    void dataSheet();
    void longHeadingsWrapWhole_data();
    void longHeadingsWrapWhole();
    void dataSheetWidths_data();
    void dataSheetWidths();
    void verticalBlock();
    void fSheets();
    void oneChannelHorizontal();
    void sameSheetNameFailsAndKeepsTheOldFile();
    void missingFolder();
    void noFlagNoFile();
    void englishSheetNames();
    void sourcesInTheReportsLanguage_data();
    void sourcesInTheReportsLanguage();
    void bigPictureFitsItsRows();
    void officeSuiteOpensIt_data();
    void officeSuiteOpensIt();
    void numbersAreNumbers_data();
    void numbersAreNumbers();
    void tablesPrintLandscapeWithTheirHeads();
    void longCoverTextsWrap();
    void officeSuitePrintsOnA4();
    void missingScansStated_data();
    void missingScansStated();
    void missingReadingsStated_data();
    void missingReadingsStated();
    void segmentAfterAHoleStartsWithAScan();
    void wideSheetsPrintLegibly_data();
    void wideSheetsPrintLegibly();
    void officeSuitePrintsEveryWordLegibly();
    void officeSuitePrintsTheCoverAtTheLimits();
    void officeSuitePrintsTitlesAndChart();
    void missedInTheLastSecondsAreStated_data();
    void missedInTheLastSecondsAreStated();
    void sourcesWrapThreeARow_data();
    void sourcesWrapThreeARow();
    void spreadsheetClientsReadThePageTitle();

private:
    QTemporaryDir *m_dir = nullptr;
    QString path(const QString &name = QStringLiteral("report.xlsx")) const
    {
        return m_dir->filePath(name);
    }
};

void TstReportExcel::initTestCase()
{
    Fonts::installSubstitutions();
}

void TstReportExcel::init()
{
    m_dir = new QTemporaryDir;
    if (qEnvironmentVariableIsSet("KEEP_XLSX"))
        m_dir->setAutoRemove(false);
}

void TstReportExcel::cleanup()
{
    delete m_dir;
}

void TstReportExcel::coverSheetRowMap()
{
    ReportInputs in = inputs({ "℃", "℃" }, 5, { 0, 1, 2 }, path());
    in.Settings.AutographMode = QStringLiteral("电子签名");
    in.Settings.Verifier = QStringLiteral("张三");
    in.Settings.Reviewer = QStringLiteral("空");
    in.Layout.Name = QStringLiteral("布局A");
    in.Layout.Image = layoutText(200, 100);
    in.Chart = QImage(300, 150, QImage::Format_RGB32);
    in.Chart.fill(Qt::white);
    QVERIFY(ReportGeneration::GenerateExcel(in));
    // Nothing but the report is left in the folder.
    QCOMPARE(
        QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden), QStringList({ "report.xlsx" }));

    const QJsonObject book = read(path());
    QCOMPARE(book.value("active").toInt(), 0);
    QCOMPARE(sheetNames(book),
        QStringList({ "首页", "工作数据表", "温度横向分析表", "温度竖向分析表" }));
    const QJsonObject home = sheet(book, "首页");
    QCOMPARE(cell(home, "A1"), QStringLiteral("验证报告"));
    QVERIFY(merged(home, "A1:J1"));
    QCOMPARE(home.value("heights").toObject().value("1").toDouble(), 28.0);
    // Stored with the padding spreadsheet programs add to a width of 12.
    QCOMPARE(home.value("widths").toObject().value("A").toDouble(), 12.7109375);
    QCOMPARE(home.value("columnRanges").toArray(), QJsonArray({ QJsonArray { 1, 10 } }));
    QCOMPARE(cell(home, "A2"), QStringLiteral("MERVO Temp V1.2.6"));
    QCOMPARE(cell(home, "D2"), QStringLiteral("某某制药"));
    QCOMPARE(cell(home, "H2"), QStringLiteral("打印时间："));
    // Project block, devices, overview, sources, signature, layout, chart.
    const QList<QPair<QString, QString>> map { { "A4", "项目名称:" }, { "B4", "验证-1" },
        { "G4", "项目备注:" }, { "H4", "备注" }, { "A5", "项目创建人:" }, { "A7", "设备列表:" },
        { "A8", "序号" }, { "B8", "设备型号" }, { "J8", "通道个数" }, { "A9", "1" },
        { "B9", "Fluke 2638A" }, { "D9", "SN-A" }, { "H9", "cfg" }, { "J9", "2" },
        { "A11", "报告概述:" }, { "A12", "1.数据表" }, { "C12", "2.温度横向表" },
        { "E12", "3.温度竖向表" }, { "A13", "缺失扫描：0次" }, { "A14", "缺失读数：0次" },
        { "A16", "校准数据源:" }, { "A17", "1.空" }, { "A19", "核验人:" }, { "B19", "张三" },
        { "F19", "审核人:" }, { "A20", "时间:" }, { "F20", "时间:" }, { "A22", "布点图:布局A" },
        { "A47", "趋势图:" } };
    for (const auto &m : map)
        QVERIFY2(cell(home, m.first) == m.second, qPrintable(m.first + " " + cell(home, m.first)));
    QCOMPARE(cell(home, "G19"), QString());
    // The signers' names span four columns and wrap there; nothing in the workbook shrinks.
    QCOMPARE(home.value("shrink").toArray(), QJsonArray());
    QVERIFY(home.value("wrap").toArray().contains("B19"));
    QCOMPARE(book.value("application").toString(), QStringLiteral("MERVO Temp"));
    QVERIFY(merged(home, "B19:E19") && merged(home, "G19:J19") && merged(home, "B20:E20"));
    QVERIFY(merged(home, "A14:J14"));
    QVERIFY(merged(home, "A17:C17") && merged(home, "D17:F17") && merged(home, "G17:I17"));
    // Logo at the corner; the layout and the chart anchored at 0-based row Row after their
    // section (one row below it), at
    // their pixel size (EMU 9525 per pixel at 96 dpi).
    const QJsonArray pictures = home.value("pictures").toArray();
    QCOMPARE(pictures.size(), 3);
    // The logo keeps its shape inside the title row (28 points of 12700 EMU), clear of the
    // version and project lines below it.
    const QJsonArray logo = pictures.at(0).toArray();
    QCOMPARE(logo.at(0).toInt(), 0);
    QCOMPARE(logo.at(1).toInt(), 0);
    QVERIFY2(logo.at(3).toInt() <= 28 * 12700, qPrintable(QString::number(logo.at(3).toInt())));
    QVERIFY(logo.at(3).toInt() >= 30 * 9525);
    QVERIFY(qAbs(logo.at(2).toDouble() / logo.at(3).toDouble() - 450.0 / 171.0) < 0.02);
    // Each anchored at its top-left cell with its own size, whatever the client's columns.
    QCOMPARE(
        home.value("pictureAnchors").toArray(), QJsonArray({ "oneCell", "oneCell", "oneCell" }));
    QCOMPARE(pictures.at(1).toArray(), QJsonArray({ 23, 0, 200 * 9525, 100 * 9525 }));
    QCOMPARE(pictures.at(2).toArray(), QJsonArray({ 48, 0, 300 * 9525, 150 * 9525 }));

    for (const QJsonValue &s : book.value("sheets").toArray()) {
        const QJsonObject o = s.toObject();
        const QJsonObject cells = o.value("cells").toObject();
        // Counts are numbers, every other cell of the cover a text.
        for (auto it = cells.begin(); it != cells.end(); ++it) {
            const bool count = o.value("name").toString() == "首页"
                && (it.key() == "A9" || it.key() == "J9");
            if (o.value("name").toString() == "首页")
                QVERIFY2(it.value().toArray().at(1).toString() == (count ? "n" : "s"),
                    qPrintable(it.key()));
        }
        QVERIFY(mergesDisjoint(o));
        QVERIFY(columnRangesDisjoint(o));
    }
}

void TstReportExcel::coverSheetOptions_data()
{
    QTest::addColumn<bool>("fTable");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<bool>("logo");
    QTest::addColumn<bool>("time");
    QTest::addColumn<QString>("autograph");
    QTest::newRow("F table, hand signed") << true << "最高温度>xx" << true << true << "全部手签";
    QTest::newRow("mean mode") << true << "平均温度>xx" << false << false << "首尾手签";
    QTest::newRow("whole cycle") << true << "整个验证周期" << true << false << "电子签名";
    QTest::newRow("no F table") << false << "最高温度>xx" << false << true << "";
}

void TstReportExcel::coverSheetOptions()
{
    QFETCH(bool, fTable);
    QFETCH(QString, mode);
    QFETCH(bool, logo);
    QFETCH(bool, time);
    QFETCH(QString, autograph);
    ReportInputs in
        = inputs({ "℃", "℃" }, 5, fTable ? QList<int> { 0, 5 } : QList<int> { 0 }, path());
    in.Job.Project.SterilizationCount = mode;
    in.Settings.Logo = logo;
    in.Settings.Time = time;
    in.Settings.AutographMode = autograph;
    in.Settings.Verifier = QStringLiteral("张三");
    in.Settings.Reviewer = QStringLiteral("李四");
    in.Device.Name = QStringLiteral("灭菌柜");
    in.Device.Mode = QStringLiteral("XG-1");
    in.Device.SerialNumber = QStringLiteral("S1");
    in.Settings.Device = true;
    QVERIFY(ReportGeneration::GenerateExcel(in));
    const QJsonObject home = sheet(read(path()), "首页");
    // The device under validation follows the acquisition device.
    QCOMPARE(cell(home, "A10"), QStringLiteral("2"));
    QCOMPARE(cell(home, "D10"), QStringLiteral("灭菌柜  S1"));
    const int section = rowOf(home, "灭菌参数:");
    QCOMPARE(section > 0, fTable);
    if (fTable) {
        QCOMPARE(cell(home, QString("B%1").arg(section + 1)), QStringLiteral("湿热灭菌F0"));
        QCOMPARE(cell(home, QString("G%1").arg(section + 1)), QStringLiteral("121.1"));
        const QString expected = mode == "最高温度>xx" ? "最高温度>121℃"
            : mode == "平均温度>xx"                    ? "平均温度>121℃"
                                                       : "整个验证周期";
        QCOMPARE(cell(home, QString("C%1").arg(section + 2)), expected);
    }
    const int signature = rowOf(home, "核验人:");
    QVERIFY(signature > 0);
    QCOMPARE(cell(home, QString("B%1").arg(signature)),
        autograph == "电子签名" ? QStringLiteral("张三") : QString());
    QCOMPARE(cell(home, QString("B%1").arg(signature + 1)).isEmpty(), autograph != "电子签名");
    QCOMPARE(cell(home, "H2").isEmpty(), !time);
    const QJsonArray pictures = home.value("pictures").toArray();
    QCOMPARE(!pictures.isEmpty() && pictures.at(0).toArray().at(0).toInt() == 0, logo);
}

void TstReportExcel::overviewRows_data()
{
    QTest::addColumn<QList<int>>("flags");
    QTest::addColumn<QStringList>("first");
    QTest::addColumn<QStringList>("second");
    QTest::addColumn<int>("next");
    QTest::newRow("three") << QList<int> { 0, 1, 2 }
                           << QStringList { "1.数据表", "2.温度横向表", "3.温度竖向表" }
                           << QStringList { "缺失扫描：0次" } << 16;
    QTest::newRow("seven") << QList<int> { 0, 1, 2, 3, 4, 5, 6 }
                           << QStringList { "1.数据表", "2.温度横向表", "3.温度竖向表",
                                  "4.湿度横向表", "5.湿度竖向表" }
                           << QStringList { "6.F值表", "7.F值横向表" } << 17;
}

void TstReportExcel::overviewRows()
{
    QFETCH(QList<int>, flags);
    QFETCH(QStringList, first);
    QFETCH(QStringList, second);
    QFETCH(int, next);
    QVERIFY(ReportGeneration::GenerateExcel(inputs({ "℃", "%RH", "℃" }, 5, flags, path())));
    const QJsonObject home = sheet(read(path()), "首页");
    const QString columns = "ACEGI";
    for (int k = 0; k < 5; ++k) {
        QCOMPARE(cell(home, QString("%1%2").arg(columns.at(k)).arg(12)), first.value(k));
        QCOMPARE(cell(home, QString("%1%2").arg(columns.at(k)).arg(13)), second.value(k));
    }
    QCOMPARE(rowOf(home, flags.contains(5) ? "灭菌参数:" : "校准数据源:"), next);
    // The missing scans' count right under the overview, the missed readings under it.
    QCOMPARE(rowOf(home, "缺失扫描：0次"), next - 3);
    QCOMPARE(rowOf(home, "缺失读数：0次"), next - 2);
}

void TstReportExcel::dataSheet()
{
    QVERIFY(ReportGeneration::GenerateExcel(inputs({ "℃", "℃", "℃" }, 12, { 0 }, path())));
    const QJsonObject data = sheet(read(path()), "工作数据表");
    QCOMPARE(cell(data, "A1"), QStringLiteral("工作数据表"));
    QVERIFY(merged(data, "A1:H1"));
    QCOMPARE(cell(data, "A2"), QStringLiteral("时间"));
    QCOMPARE(cell(data, "B2"), QStringLiteral("T1(℃)"));
    // The remark with its marker over the sheet's width (what one printed page holds), the
    // times on the line below.
    QCOMPARE(cell(data, "A3"), QStringLiteral("全程    开始"));
    QVERIFY(merged(data, "A3:H3"));
    QCOMPARE(cell(data, "A4"), QStringLiteral("开始时间："));
    QCOMPARE(cell(data, "B4"), QStringLiteral("2024-05-01 10:00:00"));
    QCOMPARE(cell(data, "E4"), QStringLiteral("2024-05-01 10:11:00"));
    QCOMPARE(cell(data, "A5"), QStringLiteral("05-01 10:00:00"));
    QCOMPARE(cell(data, "B5"), QStringLiteral("120.00"));
    QCOMPARE(cell(data, "D16"), QStringLiteral("123.10"));
    QCOMPARE(cell(data, "A17"), QStringLiteral("全程    结束"));
    QVERIFY(merged(data, "A17:H17"));
    QCOMPARE(data.value("maxRow").toInt(), 17);
    for (int r = 5; r <= 16; ++r)
        QCOMPARE(fill(data, QString("B%1").arg(r)).endsWith("CDCDC1"), r % 5 == 4);
    QCOMPARE(data.value("heights").toObject().value("1").toDouble(), 28.0);
    QCOMPARE(data.value("widths").toObject().value("A").toDouble(), 24.7109375);
}

void TstReportExcel::longHeadingsWrapWhole_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("chinese");
    QTest::newRow("short labels") << 3 << false;
    QTest::newRow("64 ASCII characters") << 64 << false;
    QTest::newRow("30 Chinese characters") << 30 << true;
}

// Column headings of any length wrap in their columns, the heading row as high as the longest
// needs: a printed sheet shows each whole.
void TstReportExcel::longHeadingsWrapWhole()
{
    QFETCH(int, length);
    QFETCH(bool, chinese);
    ReportInputs in = inputs({ "℃", "℃", "℃" }, 5, { 0, 1, 2 }, path());
    in.Job.Project.ChannelLabel = LongLabels::labels(3, length, chinese);
    QVERIFY(ReportGeneration::GenerateExcel(in));
    const QJsonObject book = read(path());
    for (const char *name : { "工作数据表", "温度横向分析表", "温度竖向分析表" }) {
        const QJsonObject s = sheet(book, QString::fromUtf8(name));
        QVERIFY2(!s.isEmpty(), name);
        const QJsonArray wrap = s.value("wrap").toArray();
        // A column's width: that of the range of equal columns it is in, named by its first.
        auto widthOf = [&s](int column) {
            for (const QJsonValue &range : s.value("columnRanges").toArray()) {
                const int first = range.toArray().at(0).toInt();
                if (first <= column && column <= range.toArray().at(1).toInt())
                    return s.value("widths")
                        .toObject()
                        .value(QString(QLatin1Char(char('A' + first - 1))))
                        .toDouble();
            }
            return 0.0;
        };
        const double height = s.value("heights").toObject().value("2").toDouble();
        int lines = 1;
        for (char column = 'A'; column <= 'J'; ++column) {
            const QString at = QString(QLatin1Char(column)) + QStringLiteral("2");
            const QString text = cell(s, at);
            if (text.isEmpty())
                continue;
            QVERIFY2(wrap.contains(at), qPrintable(QString::fromUtf8(name) + " " + at));
            lines = qMax(lines,
                XlsxBook::wrappedLines(text, widthOf(column - 'A' + 1) - 1, 14));
        }
        // A 14-point line is about 18.75 points high.
        QVERIFY2(height >= lines * 18.75 - 0.01,
            qPrintable(QStringLiteral("%1: %2 lines in %3").arg(name).arg(lines).arg(height)));
        // The data sheet's headings are the labels.
        if (length > 30 && QString::fromUtf8(name) == QStringLiteral("工作数据表"))
            QVERIFY2(lines > 1, name);
    }
    // The data sheet's headings are the labels whole.
    QCOMPARE(cell(sheet(book, QStringLiteral("工作数据表")), "C2"),
        in.Job.Project.ChannelLabel.at(1) + QStringLiteral("(℃)"));
}

void TstReportExcel::dataSheetWidths_data()
{
    QTest::addColumn<int>("channels");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("lastWide");
    QTest::newRow("3 channels") << 3 << "A1:H1"
                                << "H";
    QTest::newRow("20 channels") << 20 << "A1:U1"
                                 << "U";
}

void TstReportExcel::dataSheetWidths()
{
    QFETCH(int, channels);
    QFETCH(QString, title);
    QFETCH(QString, lastWide);
    QStringList units;
    for (int c = 0; c < channels; ++c)
        units << "℃";
    QVERIFY(ReportGeneration::GenerateExcel(inputs(units, 3, { 0 }, path())));
    const QJsonObject data = sheet(read(path()), "工作数据表");
    QVERIFY(merged(data, title));
    QCOMPARE(data.value("columnRanges").toArray(),
        QJsonArray({ QJsonArray { 1, 1 }, QJsonArray { 2, column(lastWide) } }));
    QCOMPARE(data.value("widths").toObject().value("B").toDouble(), 16.7109375);
}

void TstReportExcel::verticalBlock()
{
    QVERIFY(ReportGeneration::GenerateExcel(inputs({ "℃", "℃", "℃" }, 3, { 2 }, path())));
    const QJsonObject v = sheet(read(path()), "温度竖向分析表");
    QVERIFY(merged(v, "A1:H1"));
    // The column heads under the title, repeated on every printed page.
    QCOMPARE(cell(v, "A2"), QStringLiteral("通道"));
    QCOMPARE(cell(v, "H2"), QStringLiteral("标准偏差"));
    QCOMPARE(cell(v, "A3"), QStringLiteral("全程    开始"));
    QCOMPARE(cell(v, "A4"), QStringLiteral("开始时间："));
    QCOMPARE(cell(v, "A5"), QStringLiteral("最小平均温度及通道"));
    QCOMPARE(cell(v, "C5"), QStringLiteral("T1/120.10"));
    QCOMPARE(cell(v, "E5"), QStringLiteral("最大的最大值与全均值之差"));
    QCOMPARE(cell(v, "A9"), QStringLiteral("全均值"));
    QCOMPARE(cell(v, "E8"), QStringLiteral("全均值与最小平均值之差"));
    QCOMPARE(cell(v, "E9"), QString());
    QCOMPARE(cell(v, "A10"), QString());
    QCOMPARE(cell(v, "A11"), QStringLiteral("通道"));
    QCOMPARE(cell(v, "E11"), QStringLiteral("最大-平均"));
    QCOMPARE(cell(v, "A12"), QStringLiteral("T1"));
    QCOMPARE(cell(v, "B12"), QStringLiteral("120.20"));
    QCOMPARE(cell(v, "E12"), QStringLiteral("0.10"));
    QCOMPARE(cell(v, "G14"), QStringLiteral("0.20"));
    QCOMPARE(cell(v, "A15"), QStringLiteral("全程    结束"));
}

void TstReportExcel::fSheets()
{
    ReportInputs in = inputs({ "℃", "℃" }, 9, { 5, 6, 7 }, path());
    in.Job.Project.SterilizationCount = QStringLiteral("整个验证周期");
    in.Job.Project.SterilizationT0 = QStringLiteral("120");
    in.Job.Project.CollectionInterval = QStringLiteral("60");
    Struct_Segment &f = in.Options.Segments[5];
    f.Count = QStringLiteral("3");
    f.StartTime = { First, First.addSecs(180), First.addSecs(360) };
    f.EndTime = { First.addSecs(120), First.addSecs(300), First.addSecs(480) };
    f.Remarks = QStringList { "升温", "保温", "降温" };
    QVERIFY(ReportGeneration::GenerateExcel(in));
    const QJsonObject book = read(path());
    const QJsonObject table = sheet(book, "F值表");
    QCOMPARE(cell(table, "A3"), QStringLiteral("升温    开始"));
    QCOMPARE(cell(table, "A5"), QStringLiteral("05-01 10:02:00"));
    QCOMPARE(cell(table, "A6"), QStringLiteral("升温    结束"));
    QCOMPARE(cell(table, "A8"), QStringLiteral("保温    开始"));
    QCOMPARE(cell(table, "A10"), QStringLiteral("05-01 10:05:00"));
    QCOMPARE(cell(table, "A15"), QStringLiteral("05-01 10:08:00"));
    QCOMPARE(table.value("maxRow").toInt(), 16);
    const QJsonObject horizontal = sheet(book, "F值横向分析表");
    QCOMPARE(cell(horizontal, "B2"), QStringLiteral("最大F值"));
    QCOMPARE(cell(horizontal, "A5"), QStringLiteral("05-01 10:02:00"));
    const QJsonObject vertical = sheet(book, "F值竖向分析表");
    QCOMPARE(cell(vertical, "A5"), QStringLiteral("最小平均F值及通道"));
}

void TstReportExcel::oneChannelHorizontal()
{
    QVERIFY(ReportGeneration::GenerateExcel(inputs({ "℃" }, 2, { 1 }, path())));
    const QJsonObject h = sheet(read(path()), "温度横向分析表");
    QCOMPARE(cell(h, "A5"), QStringLiteral("05-01 10:00:00"));
    QCOMPARE(cell(h, "C5"), QStringLiteral("T1"));
    QCOMPARE(cell(h, "E5"), QStringLiteral("T1"));
    for (const char *c : { "G5", "H5", "I5", "J5" })
        QCOMPARE(cell(h, c), QStringLiteral("0.00"));
}

void TstReportExcel::sameSheetNameFailsAndKeepsTheOldFile()
{
    QFile old(path());
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("old report");
    old.close();
    QVERIFY(!ReportGeneration::GenerateExcel(inputs({ "℃", "℉" }, 3, { 1, 3 }, path())));
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("old report"));
    QCOMPARE(
        QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden), QStringList({ "report.xlsx" }));
}

void TstReportExcel::missingFolder()
{
    const QString missing = m_dir->filePath("nowhere/report.xlsx");
    QVERIFY(!ReportGeneration::GenerateExcel(inputs({ "℃" }, 3, { 0 }, missing)));
    QVERIFY(!QFile::exists(missing));
    QVERIFY(!QDir(m_dir->filePath("nowhere")).exists());
}

void TstReportExcel::noFlagNoFile()
{
    QVERIFY(!ReportGeneration::GenerateExcel(inputs({ "℃" }, 3, {}, path())));
    QVERIFY(!QFile::exists(path()));
    // No rows: nothing either.
    ReportInputs empty = inputs({ "℃" }, 0, { 0 }, path());
    QVERIFY(!ReportGeneration::GenerateExcel(empty));
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

void TstReportExcel::englishSheetNames()
{
    QTranslator english;
    QVERIFY(english.load(qEnvironmentVariable("MERVO_BINARY_DIR") + "/mervo_en.qm"));
    QCoreApplication::installTranslator(&english);
    const bool ok = ReportGeneration::GenerateExcel(
        inputs({ "℃", "%RH", "℃" }, 3, { 0, 1, 2, 3, 4, 5, 6, 7 }, path()));
    QCoreApplication::removeTranslator(&english);
    QVERIFY(ok);
    const QStringList names = sheetNames(read(path()));
    QCOMPARE(names.size(), 9);
    for (const QString &name : names)
        QVERIFY2(name.size() <= 31 && !name.contains(QRegularExpression("[\\x{4e00}-\\x{9fff}]")),
            qPrintable(name));
}

// A device without a calibration source is stored as "空": the cover says so in the report's
// language, while a calibration's name stands as it was given.
void TstReportExcel::sourcesInTheReportsLanguage_data()
{
    QTest::addColumn<bool>("english");
    QTest::addColumn<QString>("none");
    QTest::newRow("Chinese") << false << "空";
    QTest::newRow("English") << true << "None";
}

void TstReportExcel::sourcesInTheReportsLanguage()
{
    QFETCH(bool, english);
    QFETCH(QString, none);
    ReportInputs in = inputs({ "℃", "℃", "℃" }, 3, { 0 }, path());
    in.Job.Project.ChannelSource = QStringList { "空", "探头前校准A", "空" };
    QTranslator translator;
    if (english) {
        QVERIFY(translator.load(qEnvironmentVariable("MERVO_BINARY_DIR") + "/mervo_en.qm"));
        QCoreApplication::installTranslator(&translator);
    }
    const bool made = ReportGeneration::GenerateExcel(in);
    QCoreApplication::removeTranslator(&translator);
    QVERIFY(made);
    const QJsonObject book = read(path());
    const QJsonObject home = sheet(book, sheetNames(book).first());
    const int heading = rowOf(home, english ? "Calibration sources:" : "校准数据源:");
    QVERIFY(heading > 0);
    const QString row = QString::number(heading + 1);
    QCOMPARE(cell(home, "A" + row), "1." + none);
    QCOMPARE(cell(home, "D" + row), QStringLiteral("2.探头前校准A"));
    QCOMPARE(cell(home, "G" + row), "3." + none);
}

void TstReportExcel::bigPictureFitsItsRows()
{
    ReportInputs in = inputs({ "℃" }, 3, { 0 }, path());
    in.Chart = QImage(1600, 2000, QImage::Format_RGB32);
    in.Chart.fill(Qt::blue);
    in.Settings.Logo = false;
    QVERIFY(ReportGeneration::GenerateExcel(in));
    const QJsonArray pictures = sheet(read(path()), "首页").value("pictures").toArray();
    QCOMPARE(pictures.size(), 1);
    QCOMPARE(pictures.at(0).toArray().at(3).toInt(), VerificationReportExcel::ChartHeight * 9525);
    QVERIFY(qAbs(pictures.at(0).toArray().at(2).toInt() - 736 * 9525) <= 9525);
    // Stored with the pixels it prints with: 150 per inch at the 96 the sheet counts an inch.
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"),
        { "-c",
            "import sys,zipfile,struct\n"
            "z=zipfile.ZipFile(sys.argv[1])\n"
            "for n in z.namelist():\n"
            "  if n.startswith('xl/media/'):\n"
            "    d=z.read(n); print(*struct.unpack('>II', d[16:24]))",
            path() });
    QVERIFY(python.waitForFinished(60000));
    const QStringList size = QString::fromUtf8(python.readAllStandardOutput()).split(' ');
    QCOMPARE(size.size(), 2);
    QVERIFY(size.at(1).toInt() * 96 >= VerificationReportExcel::ChartHeight * 150 - 96);
    QVERIFY(size.at(0).toInt() * 96 >= 736 * 150 - 96);
}

namespace {

// Every kind of table, with an F value set and both unit groups.
ReportInputs everyTable(const QString &path, int decimals)
{
    ReportInputs in = inputs({ "℃", "%RH", "℃" }, 9, { 0, 1, 2, 3, 4, 5, 6, 7 }, path);
    in.Decimals = decimals;
    in.Job.Project.SterilizationCount = QStringLiteral("整个验证周期");
    in.Job.Project.SterilizationT0 = QStringLiteral("121.1");
    in.Job.Project.SterilizationZ = QStringLiteral("10");
    in.Job.Project.CollectionInterval = QStringLiteral("60");
    Struct_Segment &f = in.Options.Segments[5];
    f.Count = QStringLiteral("2");
    f.StartTime = { First, First.addSecs(300) };
    f.EndTime = { First.addSecs(240), First.addSecs(480) };
    f.Remarks = QStringList { "升温", "保温" };
    return in;
}

} // namespace

void TstReportExcel::officeSuiteOpensIt_data()
{
    QTest::addColumn<QList<int>>("flags");
    QTest::newRow("data") << QList<int> { 0 };
    QTest::newRow("horizontal") << QList<int> { 1, 3 };
    QTest::newRow("vertical") << QList<int> { 2, 4 };
    QTest::newRow("F tables") << QList<int> { 5, 6, 7 };
}

// A real office suite opens each kind of workbook and reads its numbers as numbers.
void TstReportExcel::officeSuiteOpensIt()
{
    QFETCH(QList<int>, flags);
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty())
        QSKIP("soffice is not installed");
    ReportInputs in = everyTable(path(), 2);
    for (int t = 0; t < 8; ++t)
        in.Options.Tables[t] = flags.contains(t);
    QVERIFY(ReportGeneration::GenerateExcel(in));
    // Every sheet to its own UTF-8 file, each cell as the sheet shows it.
    QVERIFY(officeConvert(soffice, *m_dir,
        "csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,true,false,false,-1", path()));
    const QStringList files = QDir(m_dir->filePath("out")).entryList({ "*.csv" }, QDir::Files, QDir::Name);
    QCOMPARE(files.size(), 1 + flags.size());
    const QJsonObject book = read(path());
    for (const QString &file : files) {
        QFile csv(m_dir->filePath("out/" + file));
        QVERIFY(csv.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(csv.readAll());
        const QString name = file.mid(QStringLiteral("report-").size()).chopped(4);
        const QJsonObject s = sheet(book, name);
        QVERIFY2(!s.isEmpty(), qPrintable(file));
        // The suite shows each sheet's title and the numbers as the report writes them.
        QVERIFY2(text.contains(cell(s, "A1")), qPrintable(file));
        const QJsonObject cells = s.value("cells").toObject();
        for (auto it = cells.begin(); it != cells.end(); ++it) {
            if (type(s, it.key()) == "n")
                QVERIFY2(text.contains(cell(s, it.key())), qPrintable(file + " " + it.key()));
        }
    }
}

void TstReportExcel::numbersAreNumbers_data()
{
    QTest::addColumn<int>("decimals");
    QTest::newRow("2 decimals") << 2;
    QTest::newRow("1 decimal") << 1;
    QTest::newRow("3 decimals") << 3;
}

// Every number of every table is a number cell whose format shows the report's text; times,
// labels and empty cells stay texts.
void TstReportExcel::numbersAreNumbers()
{
    QFETCH(int, decimals);
    QVERIFY(ReportGeneration::GenerateExcel(everyTable(path(), decimals)));
    const QJsonObject book = read(path());
    const QRegularExpression number(QStringLiteral("^-?\\d+(\\.\\d+)?$"));
    const QString fixed = decimals == 0 ? QStringLiteral("0")
                                        : QStringLiteral("0.") + QString(decimals, QLatin1Char('0'));
    int numbers = 0;
    QSet<QString> sheetsWithNumbers;
    for (const QJsonValue &s : book.value("sheets").toArray()) {
        const QJsonObject o = s.toObject();
        const QString name = o.value("name").toString();
        const QJsonObject cells = o.value("cells").toObject();
        for (auto it = cells.begin(); it != cells.end(); ++it) {
            const QString where = name + "!" + it.key();
            const QString shown = cell(o, it.key());
            const QString kind = type(o, it.key());
            if (!number.match(shown).hasMatch()) {
                QVERIFY2(kind == "s", qPrintable(where + " " + shown));
                continue;
            }
            // A text that reads as a number is a number cell, its value the shown number.
            QVERIFY2(kind == "n", qPrintable(where + " " + shown));
            QCOMPARE(value(o, it.key()).toDouble(), shown.toDouble());
            const int shownDecimals = shown.contains('.') ? shown.section('.', 1).size() : 0;
            const QString format = numberFormat(o, it.key());
            QCOMPARE(format,
                shownDecimals == 0 ? QStringLiteral("0")
                                   : QStringLiteral("0.") + QString(shownDecimals, QLatin1Char('0')));
            if (name != "首页") {
                ++numbers;
                sheetsWithNumbers.insert(name);
                // The readings and statistics carry the report's decimals.
                if (shown.contains('.'))
                    QCOMPARE(format, fixed);
            }
        }
    }
    QCOMPARE(sheetsWithNumbers.size(), 8);
    QVERIFY(numbers > 100);
    // Times and labels stay texts.
    const QJsonObject data = sheet(book, "工作数据表");
    QCOMPARE(type(data, "A5"), QStringLiteral("s"));
    QCOMPARE(type(data, "B5"), QStringLiteral("n"));
    QCOMPARE(cell(data, "B5"), decimals == 2 ? QStringLiteral("120.00") : cell(data, "B5"));
    const QJsonObject home = sheet(book, "首页");
    const int sterilisation = rowOf(home, "灭菌类型:");
    QVERIFY(sterilisation > 0);
    QCOMPARE(cell(home, QString("G%1").arg(sterilisation)), QStringLiteral("121.1"));
    QCOMPARE(type(home, QString("G%1").arg(sterilisation)), QStringLiteral("n"));
    QCOMPARE(cell(home, QString("J%1").arg(sterilisation)), QStringLiteral("10"));
}

// Every sheet prints on A4; the cover upright and one page wide, the table sheets landscape,
// their title and column heads on every page and frozen on screen.
void TstReportExcel::tablesPrintLandscapeWithTheirHeads()
{
    QVERIFY(ReportGeneration::GenerateExcel(everyTable(path(), 2)));
    const QJsonObject book = read(path());
    QCOMPARE(book.value("application").toString(), QStringLiteral("MERVO Temp"));
    const QMap<QString, int> heads { { "工作数据表", 2 }, { "温度横向分析表", 2 },
        { "温度竖向分析表", 2 }, { "湿度横向分析表", 2 }, { "湿度竖向分析表", 2 },
        { "F值表", 2 }, { "F值横向分析表", 2 }, { "F值竖向分析表", 2 } };
    for (const QJsonValue &s : book.value("sheets").toArray()) {
        const QJsonObject o = s.toObject();
        const QString name = o.value("name").toString();
        QVERIFY2(o.value("paperSize").toInt() == 9, qPrintable(name));
        QVERIFY2(o.value("fitToPage").toBool(), qPrintable(name));
        QCOMPARE(o.value("fitToWidth").toInt(), 1);
        QCOMPARE(o.value("fitToHeight").toInt(), 0);
        if (name == "首页") {
            QCOMPARE(o.value("freeze").toString(), QString());
            QCOMPARE(o.value("orientation").toString(), QStringLiteral("portrait"));
            continue;
        }
        QVERIFY2(heads.contains(name), qPrintable(name));
        // The page header centres the title and holds no font or size code: some clients print
        // such codes as text.
        QCOMPARE(o.value("header").toString(), QStringLiteral("&C") + name);
        const int rows = heads.value(name);
        QCOMPARE(o.value("orientation").toString(), QStringLiteral("landscape"));
        QCOMPARE(o.value("printTitleRows").toString(), QString("$1:$%1").arg(rows));
        QCOMPARE(o.value("freeze").toString(), QString("A%1").arg(rows + 1));
        // The last repeated row holds the column heads.
        QCOMPARE(cell(o, QString("B%1").arg(rows)).isEmpty(), false);
    }
    // The vertical sheets' heads stand under the title as in every block.
    const QJsonObject vertical = sheet(book, "温度竖向分析表");
    QCOMPARE(cell(vertical, "A2"), QStringLiteral("通道"));
    QCOMPARE(cell(vertical, "B2"), QStringLiteral("最大温度"));
    QCOMPARE(cell(sheet(book, "F值竖向分析表"), "B2"), QStringLiteral("最大F值"));
}

// Texts of any length on the cover wrap in their cells, the rows as high as their lines need;
// the layout and the chart print on pages of their own after the cover's texts.
void TstReportExcel::longCoverTextsWrap()
{
    ReportInputs in = inputs({ "℃", "℃" }, 5, { 0 }, path());
    auto longText = [](const QString &word, int length) {
        QString text;
        while (text.size() < length)
            text += word;
        return text.left(length);
    };
    in.Job.Project.Name = longText(QStringLiteral("名称"), 299);
    in.Job.Project.Remarks = longText(QStringLiteral("备注"), 120);
    in.Job.Project.CollectionSN = QStringList { longText(QStringLiteral("SN-"), 100) };
    in.CorporateName = longText(QStringLiteral("公司"), 60);
    in.Layout.Name = QStringLiteral("布局A");
    in.Layout.Image = layoutText(200, 100);
    QVERIFY(ReportGeneration::GenerateExcel(in));
    const QJsonObject home = sheet(read(path()), "首页");
    QCOMPARE(cell(home, "B4"), in.Job.Project.Name);
    const QJsonArray wrap = home.value("wrap").toArray();
    for (const char *c : { "B4", "H4", "D9", "D2" })
        QVERIFY2(wrap.contains(QString(c)), c);
    const QJsonObject heights = home.value("heights").toObject();
    // 299 wide characters in three columns of 12: 17 a line (at 12 of 11 points), 18 lines.
    QVERIFY2(heights.value("4").toDouble() >= 17 * 15.75 && heights.value("4").toDouble() <= 409,
        qPrintable(QString::number(heights.value("4").toDouble())));
    QVERIFY(heights.value("9").toDouble() >= 3 * 15.75);
    QVERIFY(heights.value("2").toDouble() >= 3 * 15.75);
    // Short texts keep the usual row.
    QVERIFY(!heights.contains("5"));
    const int layout = WorkbookReader::rowOf(home, QStringLiteral("布点图:布局A"));
    const int chart = WorkbookReader::rowOf(home, QStringLiteral("趋势图:"));
    QVERIFY(layout > 0 && chart > layout);
    QCOMPARE(home.value("rowBreaks").toArray(), QJsonArray({ layout - 1, chart - 1 }));
}

// An office suite prints the cover of a report with long texts on one A4 page, signature line
// included, and every sheet on A4.
void TstReportExcel::officeSuitePrintsOnA4()
{
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty())
        QSKIP("soffice is not installed");
    ReportInputs in = everyTable(path(), 2);
    in.Job.Project.Name = QString(299, QChar(0x540D));
    in.Job.Project.Remarks = QString(150, QChar(0x5907));
    in.Settings.AutographMode = QStringLiteral("电子签名");
    in.Settings.Verifier = QStringLiteral("张三");
    in.Settings.Reviewer = QStringLiteral("李四");
    in.Chart = QImage(900, 500, QImage::Format_RGB32);
    in.Chart.fill(Qt::white);
    QVERIFY(ReportGeneration::GenerateExcel(in));
    QVERIFY(officeConvert(soffice, *m_dir, "pdf", path()));
    const QString pdf = m_dir->filePath("out/report.pdf");
    QProcess info;
    info.start("pdfinfo", { "-f", "1", "-l", "1000", pdf });
    QVERIFY(info.waitForFinished(60000));
    const QString sizes = QString::fromUtf8(info.readAllStandardOutput());
    const QRegularExpression size("Page\\s+\\d+ size:\\s+([\\d.]+) x ([\\d.]+)");
    int pages = 0;
    auto it = size.globalMatch(sizes);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        const double w = qMin(m.captured(1).toDouble(), m.captured(2).toDouble());
        const double h = qMax(m.captured(1).toDouble(), m.captured(2).toDouble());
        QVERIFY2(qAbs(w - 595) < 2 && qAbs(h - 842) < 2, qPrintable(m.captured(0)));
        ++pages;
    }
    QVERIFY(pages > 3);
    QProcess text;
    text.start("pdftotext", { "-f", "1", "-l", "1", pdf, "-" });
    QVERIFY(text.waitForFinished(60000));
    const QString first = QString::fromUtf8(text.readAllStandardOutput()).remove(QRegularExpression("\\s"));
    for (const char *t : { "验证报告", "项目名称:", "设备列表:", "报告概述:", "缺失扫描：0次", "校准数据源:",
             "核验人:", "张三", "审核人:", "李四" })
        QVERIFY2(first.contains(QString::fromUtf8(t)), t);
    QVERIFY(first.contains(in.Job.Project.Name));
}

// A run with a hole: the data sheet marks it on a row of its own between the scans around it,
// and the cover counts the missing scans, 0 included.
void TstReportExcel::missingScansStated_data()
{
    QTest::addColumn<int>("missing");
    QTest::addColumn<QString>("mark");
    QTest::newRow("none") << 0 << QString();
    QTest::newRow("one") << 1 << QStringLiteral("缺少1次扫描：05-01 10:10:00");
    QTest::newRow("103") << 103
                         << QStringLiteral("缺少103次扫描：05-01 10:10:00 至 05-01 11:52:00");
}

void TstReportExcel::missingScansStated()
{
    QFETCH(int, missing);
    QFETCH(QString, mark);
    ReportInputs in = inputs({ "℃", "℃" }, 20 + missing, { 0 }, path());
    leaveOut(in, 10, missing);
    QVERIFY(ReportGeneration::GenerateExcel(in));
    const QJsonObject book = read(path());
    const QJsonObject home = sheet(book, "首页");
    QVERIFY(WorkbookReader::rowOf(home, QStringLiteral("缺失扫描：%1次").arg(missing)) > 0);
    const QJsonObject data = sheet(book, "工作数据表");
    const int before = WorkbookReader::rowOf(data, QStringLiteral("05-01 10:09:00"));
    QVERIFY(before > 0);
    const QString after = First.addSecs(qint64(10 + missing) * 60).toString("MM-dd hh:mm:ss");
    if (missing == 0) {
        QCOMPARE(WorkbookReader::rowOf(data, after), before + 1);
        return;
    }
    QCOMPARE(cell(data, QString("A%1").arg(before + 1)), mark);
    QVERIFY(merged(data, QString("A%1:D%1").arg(before + 1)));
    QCOMPARE(WorkbookReader::rowOf(data, after), before + 2);
}

void TstReportExcel::missingReadingsStated_data()
{
    QTest::addColumn<int>("frozen");
    QTest::addColumn<QString>("line");
    QTest::newRow("none") << 0 << QStringLiteral("缺失读数：0次");
    QTest::newRow("a unit frozen for 90 scans")
        << 90
        << QStringLiteral("缺失读数：设备2_Fluke 2638A 90次（05-01 10:10:00至05-01 11:39:00）");
}

// The cover states the readings each unit missed under the missing scans; the horizontal sheet
// marks each row with a missing reading, the mark explained under the heads.
void TstReportExcel::missingReadingsStated()
{
    QFETCH(int, frozen);
    QFETCH(QString, line);
    ReportInputs in = inputs({ "℃", "℃", "℃", "℃" }, 120, { 0, 1, 5, 6, 7 }, path());
    freezeSecondUnit(in, 10, frozen);
    QVERIFY(ReportGeneration::GenerateExcel(in));
    const QJsonObject book = read(path());
    const QJsonObject home = sheet(book, "首页");
    const int scans = rowOf(home, QStringLiteral("缺失扫描：0次"));
    QVERIFY(scans > 0);
    QCOMPARE(cell(home, QString("A%1").arg(scans + 1)), line);
    QVERIFY(merged(home, QString("A%1:J%1").arg(scans + 1)));
    const QJsonObject h = sheet(book, "温度横向分析表");
    const QString note = QStringLiteral("*：该时刻有通道读数缺失，统计值不含缺失读数");
    QCOMPARE(cell(h, "A3"), frozen > 0 ? note : QStringLiteral("全程    开始"));
    const int first = frozen > 0 ? 6 : 5;
    int marked = 0;
    for (int r = 0; r < 120; ++r) {
        const QString time = First.addSecs(r * 60).toString("MM-dd hh:mm:ss");
        const bool missing = r >= 10 && r < 10 + frozen;
        QCOMPARE(cell(h, QString("A%1").arg(first + r)), missing ? time + " *" : time);
        marked += missing ? 1 : 0;
    }
    QCOMPARE(marked, frozen);
    // The F sheets' line of the segment, whose F-values leave the missing readings out, is
    // marked, the mark explained under the heads.
    const QString fNote = QStringLiteral("*：该段有通道读数缺失，F值不含缺失读数的时间");
    const QString last = First.addSecs(119 * 60).toString("MM-dd hh:mm:ss");
    for (const char *name : { "F值表", "F值横向分析表" }) {
        const QJsonObject f = sheet(book, name);
        QCOMPARE(rowOf(f, fNote) == 3, frozen > 0);
        QVERIFY2(rowOf(f, frozen > 0 ? last + " *" : last) > 0, name);
    }
    // The F vertical sheet marks the lines of the frozen unit's channels.
    const QJsonObject v = sheet(book, "F值竖向分析表");
    QCOMPARE(rowOf(v, fNote) == 3, frozen > 0);
    for (int c = 1; c <= 4; ++c) {
        const QString label = QStringLiteral("T%1").arg(c);
        QVERIFY2(rowOf(v, frozen > 0 && c > 2 ? label + " *" : label) > 0, qPrintable(label));
    }
}

// A segment that starts at the first scan after a hole begins with that scan.
void TstReportExcel::segmentAfterAHoleStartsWithAScan()
{
    ReportInputs in = inputs({ "℃", "℃" }, 25, { 0 }, path());
    leaveOut(in, 10, 5);
    in.Options.Segments[0] = segment({ { "2024-05-01 10:00:00", "2024-05-01 10:09:00" },
        { "2024-05-01 10:15:00", "2024-05-01 10:24:00" } });
    QVERIFY(ReportGeneration::GenerateExcel(in));
    const QJsonObject book = read(path());
    QVERIFY(rowOf(sheet(book, "首页"), QStringLiteral("缺失扫描：5次")) > 0);
    const QJsonObject data = sheet(book, "工作数据表");
    int start = 0;
    for (int r = 1; r <= data.value("maxRow").toInt() && start == 0; ++r)
        start = cell(data, QString("B%1").arg(r)) == QStringLiteral("2024-05-01 10:15:00") ? r : 0;
    QVERIFY(start > 0);
    QCOMPARE(cell(data, QString("A%1").arg(start + 1)), QStringLiteral("05-01 10:15:00"));
    for (int r = 1; r <= data.value("maxRow").toInt(); ++r)
        QVERIFY2(!cell(data, QString("A%1").arg(r)).startsWith(QStringLiteral("缺少")),
            qPrintable(QString::number(r)));
}

void TstReportExcel::wideSheetsPrintLegibly_data()
{
    QTest::addColumn<int>("channels");
    QTest::addColumn<bool>("onePageWide");
    QTest::newRow("3 channels") << 3 << true;
    // 24 + 12 * 16 characters: wider than a landscape page at three quarters.
    QTest::newRow("12 channels") << 12 << false;
    QTest::newRow("40 channels") << 40 << false;
}

// A table sheet prints one page wide only where that keeps three quarters of its size; a wider
// one prints at that scale over more pages, its time column on each of them.
void TstReportExcel::wideSheetsPrintLegibly()
{
    QFETCH(int, channels);
    QFETCH(bool, onePageWide);
    QStringList units;
    for (int c = 0; c < channels; ++c)
        units << "℃";
    QVERIFY(ReportGeneration::GenerateExcel(inputs(units, 3, { 0, 1, 2 }, path())));
    const QJsonObject book = read(path());
    const QJsonObject data = sheet(book, "工作数据表");
    QCOMPARE(data.value("printTitleColumns").toString(), QStringLiteral("$A:$A"));
    QCOMPARE(data.value("fitToPage").toBool(), onePageWide);
    QCOMPARE(data.value("scale").toInt(), onePageWide ? 100 : XlsxBook::MinimumTableScale);
    // The analysis sheets of ten and eight columns fit one page wide at a legible scale.
    for (const char *name : { "温度横向分析表", "温度竖向分析表" }) {
        const QJsonObject o = sheet(book, name);
        QVERIFY2(o.value("fitToPage").toBool(), name);
        QCOMPARE(o.value("printTitleColumns").toString(), QStringLiteral("$A:$A"));
    }
    QVERIFY(XlsxBook::tableScale({ { 1, 24 } }, 10) >= XlsxBook::MinimumTableScale);
}

namespace {

QString runTool(const QString &program, const QStringList &arguments)
{
    QProcess p;
    p.start(program, arguments);
    if (!p.waitForFinished(120000) || p.exitCode() != 0)
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

// An office suite prints a report with a 40-channel data sheet, signers' names at the form's
// limit and segment remarks at theirs: every word at 6 points or more, the names and the
// remarks whole with their markers, and the layout picture on a page of its own, undistorted.
void TstReportExcel::officeSuitePrintsEveryWordLegibly()
{
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty())
        QSKIP("soffice is not installed");
    QStringList units;
    for (int c = 0; c < 40; ++c)
        units << "℃";
    ReportInputs in = inputs(units, 40, { 0, 1, 2 }, path());
    in.Settings.AutographMode = QStringLiteral("电子签名");
    in.Settings.Verifier = QString(40, QChar(0x7532));
    in.Settings.Reviewer = QString(40, QChar(0x4E59));
    const QString remark = QString(100, QChar(0x4E19));
    for (Struct_Segment &s : in.Options.Segments)
        s.Remarks = QStringList { remark };
    in.Layout.Name = QStringLiteral("布局A");
    in.Layout.Image = layoutText(640, 400);
    in.Chart = QImage(900, 500, QImage::Format_RGB32);
    in.Chart.fill(Qt::white);
    QVERIFY(ReportGeneration::GenerateExcel(in));
    QVERIFY(officeConvert(soffice, *m_dir, "pdf", path()));
    const QString pdf = m_dir->filePath("out/report.pdf");

    // The printed size of every text on every page.
    const QString sizes = runTool(QStringLiteral("/usr/bin/python3"),
        { qEnvironmentVariable("MERVO_SOURCE_DIR")
                + QStringLiteral("/tests/reports/pdf_text_sizes.py"),
            pdf });
    const QStringList pages = sizes.split('\n', Qt::SkipEmptyParts);
    QVERIFY(pages.size() > 4);
    for (const QString &page : pages) {
        const QStringList fields = page.split(' ');
        QCOMPARE(fields.size(), 2);
        if (fields.at(1) != QLatin1String("-"))
            QVERIFY2(fields.at(1).toDouble() >= 6, qPrintable(page));
    }

    // The whole names and remarks, each remark with its marker.
    const QString text
        = runTool("pdftotext", { pdf, "-" }).remove(QRegularExpression(QStringLiteral("\\s")));
    // (A wrapped name's lines are read between its neighbours' words: its characters are
    // counted.)
    QCOMPARE(text.count(QChar(0x7532)), 40);
    QCOMPARE(text.count(QChar(0x4E59)), 40);
    // Three sheets, each remark at the start and at the end of its segment, its marker right
    // after it (a sheet printed over more pages wide repeats its first column, remark cell
    // included).
    QVERIFY2(text.count(QChar(0x4E19)) >= 6 * 100,
        qPrintable(QString::number(text.count(QChar(0x4E19)))));
    QVERIFY(text.count(remark + QStringLiteral("开始")) >= 3);
    QVERIFY(text.count(remark + QStringLiteral("结束")) >= 3);

    // The layout picture is drawn on one page, the one with its title and not the chart's, at
    // the same pixels per inch both ways.
    const QStringList images
        = runTool("pdfimages", { "-list", pdf }).split('\n', Qt::SkipEmptyParts).mid(2);
    QSet<int> layoutPages;
    for (const QString &line : images) {
        const QStringList f = line.simplified().split(' ');
        if (f.size() < 14 || f.at(3) != QLatin1String("640") || f.at(4) != QLatin1String("400"))
            continue;
        layoutPages.insert(f.at(0).toInt());
        QVERIFY2(qAbs(f.at(12).toDouble() - f.at(13).toDouble()) <= 0.02 * f.at(12).toDouble(),
            qPrintable(line));
    }
    QCOMPARE(layoutPages.size(), 1);
    const int page = *layoutPages.begin();
    const QString layoutPage = runTool(
        "pdftotext", { "-f", QString::number(page), "-l", QString::number(page), pdf, "-" });
    QVERIFY2(layoutPage.contains(QStringLiteral("布点图")), qPrintable(layoutPage));
    QVERIFY(!layoutPage.contains(QStringLiteral("趋势图")));
}

// An office suite prints a cover at the limits of its inputs (four units each missing readings
// in three runs, the validated device's row, texts at their fields' limits, four calibration
// sources of 20 characters, every table): every text of it whole on the pages before the
// chart's at 6 points or more, none over another, none in the page's foot.
void TstReportExcel::officeSuitePrintsTheCoverAtTheLimits()
{
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty())
        QSKIP("soffice is not installed");
    ReportInputs in = coverAtTheLimits(inputs(
        { "℃", "℃", "℃", "℃", "℃", "℃", "%RH", "%RH" }, 60, { 0, 1, 2, 3, 4, 5, 6, 7 }, path()));
    in.Chart = QImage(900, 500, QImage::Format_RGB32);
    in.Chart.fill(Qt::white);
    QVERIFY(ReportGeneration::GenerateExcel(in));
    QVERIFY(officeConvert(soffice, *m_dir, "pdf", path()));
    const QString pdf = m_dir->filePath("out/report.pdf");
    const QRegularExpressionMatch size = QRegularExpression("Page size:\\s+[\\d.]+ x ([\\d.]+)")
                                             .match(runTool("pdfinfo", { pdf }));
    QVERIFY(size.hasMatch());
    // Above the bottom margin of 0.75 inch, where an office suite prints a page's footer.
    const double foot = size.captured(1).toDouble() - 0.75 * 72;
    QString text;
    int page = 1;
    for (;; ++page) {
        const QString solid = PdfWords::solidText(pdf, page);
        QVERIFY2(!solid.isEmpty(), qPrintable(QString::number(page)));
        if (solid.contains(QStringLiteral("趋势图")))
            break;
        PdfWords::shoot(pdf, page, QStringLiteral("verification_workbook_cover_%1").arg(page));
        const QList<PdfWords::Word> words = PdfWords::words(pdf, page);
        for (const PdfWords::Word &w : words)
            QVERIFY2(w.box.bottom() <= foot,
                qPrintable(
                    QStringLiteral("page %1: %2 at %3").arg(page).arg(w.text).arg(w.box.bottom())));
        const QStringList over = PdfWords::overlaps(words);
        QVERIFY2(over.isEmpty(), qPrintable(over.join(QStringLiteral("; "))));
        text += solid;
    }
    QVERIFY(page > 1);
    // Printed at 6 points or more: four sources with 20-character names keep the cover's width.
    const QStringList sizes = runTool(QStringLiteral("/usr/bin/python3"),
        { qEnvironmentVariable("MERVO_SOURCE_DIR")
                + QStringLiteral("/tests/reports/pdf_text_sizes.py"),
            pdf })
                                  .split('\n', Qt::SkipEmptyParts);
    QVERIFY(sizes.size() >= page);
    for (int p = 0; p < page; ++p) {
        const QStringList fields = sizes.at(p).split(' ');
        QCOMPARE(fields.size(), 2);
        QVERIFY2(fields.at(1).toDouble() >= 6, qPrintable(sizes.at(p)));
    }
    for (const char *t : { "设备列表:", "报告概述:", "缺失扫描：0次", "8.F值竖向表",
             "灭菌参数:", "灭菌计算方式:", "校准数据源:", "核验人:", "审核人:" })
        QVERIFY2(text.contains(QString::fromUtf8(t)), t);
    for (int d = 0; d < 4; ++d)
        QVERIFY2(text.contains(QStringLiteral("%1.校准源%1").arg(d + 1)), qPrintable(text));
    // Each unit's three runs, listed; both signers' whole names.
    const QStringList models { "Fluke 2638A", "Fluke 1586A", "Fluke 2680A", "LX30-RM" };
    for (int d = 0; d < 4; ++d) {
        QStringList runs;
        for (int from : { 5, 20, 35 })
            runs << First.addSecs((from + 2 * d) * 60).toString("MM-dd hh:mm:ss") + "至"
                    + First.addSecs((from + 2 * d + 1) * 60).toString("MM-dd hh:mm:ss");
        const QString unit = QStringLiteral("设备%1_%2 6次（%3）")
                                 .arg(d + 1)
                                 .arg(models.at(d), runs.join(QStringLiteral("，")))
                                 .remove(QRegularExpression(QStringLiteral("\\s")));
        QVERIFY2(text.contains(unit), qPrintable(unit + "\n" + text));
    }
    QVERIFY(text.count(QChar(0x4E2D)) >= 30 + 80 + 60 + 4 * 20 + 4 * 16 + 60 + 50 + 2 * 40);
}

// An office suite prints a 40-channel workbook: every page of a table sheet, in each of its page
// columns, carries the sheet's title; the chart prints its smallest label at 6 points or more.
void TstReportExcel::officeSuitePrintsTitlesAndChart()
{
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty())
        QSKIP("soffice is not installed");
    QStringList units;
    for (int c = 0; c < 40; ++c)
        units << "℃";
    ReportInputs in = inputs(units, 40, { 0, 1 }, path());

    // The page's chart of the 40 channels, drawn for the workbook.
    QCustomPlotL plot;
    QStringList names;
    for (int c = 0; c < 40; ++c)
        names << QStringLiteral("通道%1").arg(c + 1);
    plot.SetTitle(in.Job.Project.Name);
    QVERIFY(plot.SetGraph(names, { "℃" }, {}, true));
    for (int c = 0; c < 40; ++c)
        QVERIFY(plot.SetGraphData(c, { First, First.addSecs(3600) }, { 100.0 + c, 121.0 + c }));
    QVERIFY(plot.AddMarker(First.addSecs(600), QStringLiteral("升温")));
    const QList<QImage> charts
        = VerificationReport::ReportCharts(&plot, VerificationReportExcel::ChartInches());
    QVERIFY(!charts.isEmpty());
    in.Chart = charts.first();
    in.MoreCharts = charts.mid(1);
    double smallest = plot.legend->font().pointSizeF();
    for (QCPAxis *axis : { plot.xAxis, plot.yAxis })
        smallest = qMin(
            smallest, qMin(axis->tickLabelFont().pointSizeF(), axis->labelFont().pointSizeF()));
    smallest = qMin(smallest, plot.titleElement()->font().pointSizeF());
    QVERIFY(smallest > 0);

    QVERIFY(ReportGeneration::GenerateExcel(in));
    QVERIFY(officeConvert(soffice, *m_dir, "pdf", path()));
    const QString pdf = m_dir->filePath("out/report.pdf");

    // Every page is the cover's (its head or a picture's section) or carries a table's title.
    const QRegularExpressionMatch count
        = QRegularExpression("Pages:\\s+(\\d+)").match(runTool("pdfinfo", { pdf }));
    QVERIFY(count.hasMatch());
    const int pages = count.captured(1).toInt();
    int dataPages = 0;
    for (int page = 1; page <= pages; ++page) {
        const QString text = runTool(
            "pdftotext", { "-f", QString::number(page), "-l", QString::number(page), pdf, "-" })
                                 .remove(QRegularExpression(QStringLiteral("\\s")));
        if (text.contains(QStringLiteral("验证报告")) || text.contains(QStringLiteral("趋势图")))
            continue;
        const bool data = text.contains(QStringLiteral("工作数据表"));
        dataPages += data ? 1 : 0;
        QVERIFY2(data || text.contains(QStringLiteral("温度横向分析表")),
            qPrintable(QStringLiteral("page %1: %2").arg(page).arg(text.left(80))));
    }
    // The data sheet is wider than a page: it prints in more than one page column.
    QVERIFY2(dataPages >= 3, qPrintable(QString::number(dataPages)));

    // Each chart picture prints at the pixels per inch pdfimages finds: its smallest label at
    // that many points.
    const double dpi = QPixmap(1, 1).logicalDpiY();
    const double laidOut = qRound(VerificationReportExcel::ChartInches().width() * dpi);
    int found = 0;
    for (const QString &line :
        runTool("pdfimages", { "-list", pdf }).split('\n', Qt::SkipEmptyParts).mid(2)) {
        const QStringList f = line.simplified().split(' ');
        if (f.size() < 14 || f.at(3).toInt() != charts.first().width())
            continue;
        ++found;
        // Pixels of the picture per inch of the chart's layout, over those printed.
        const double printed
            = smallest * (charts.first().width() / laidOut * dpi) / f.at(12).toDouble();
        QVERIFY2(printed >= 6, qPrintable(QStringLiteral("%1 pt: %2").arg(printed).arg(line)));
    }
    QCOMPARE(found, charts.size());
}

void TstReportExcel::missedInTheLastSecondsAreStated_data()
{
    QTest::addColumn<int>("print");
    QTest::addColumn<QString>("lastRow"); // the data sheet's last line
    QTest::newRow("every second") << 1 << "05-01 10:04:59";
    QTest::newRow("every 10 s") << 10 << "05-01 10:04:50";
    QTest::newRow("every 60 s") << 60 << "05-01 10:04:00";
}

// Readings and a scan missed in the run's last seconds, after the last printed row, are on the
// cover whatever the print interval, as they are when every scan is printed.
void TstReportExcel::missedInTheLastSecondsAreStated()
{
    QFETCH(int, print);
    QFETCH(QString, lastRow);
    const ReportInputs in = missedInTheLastSeconds(path(), print);
    QVERIFY(ReportGeneration::GenerateExcel(in));
    const QJsonObject book = read(path());
    const QJsonObject home = sheet(book, "首页");
    const int scans = rowOf(home, QStringLiteral("缺失扫描：1次"));
    QVERIFY2(scans > 0, qPrintable(cell(home, "A13")));
    QCOMPARE(cell(home, QString("A%1").arg(scans + 1)),
        QStringLiteral("缺失读数：设备1_Fluke 1586A 5次（05-01 10:04:53至05-01 10:04:57）"));
    const QJsonObject data = sheet(book, "工作数据表");
    const int last = rowOf(data, lastRow);
    QVERIFY(last > 0);
    // The sheet ends with that line, its end marker and nothing later.
    QVERIFY(rowOf(data, print == 1 ? QStringLiteral("缺少1次扫描：05-01 10:04:58") : lastRow) > 0);
    QVERIFY(cell(data, QString("A%1").arg(last + 1)).endsWith(QStringLiteral("结束")));
}

void TstReportExcel::sourcesWrapThreeARow_data()
{
    QTest::addColumn<int>("sources");
    QTest::addColumn<int>("length"); // of each source's name
    QTest::newRow("one short") << 1 << 1;
    QTest::newRow("four of 12 characters") << 4 << 12;
    QTest::newRow("four of 20 characters") << 4 << 20;
    QTest::newRow("seven of 20 characters") << 7 << 20;
}

// The calibration sources stand three a row, each merged over three of the cover's ten columns
// and wrapped there, the row as high as its longest name's lines: nothing lies beyond column J,
// so the printed page keeps the cover's width and type size.
void TstReportExcel::sourcesWrapThreeARow()
{
    QFETCH(int, sources);
    QFETCH(int, length);
    ReportInputs in = inputs({ "℃", "℃" }, 5, { 0 }, path());
    in.Job.Project.ChannelSource.clear();
    for (int j = 0; j < sources; ++j)
        in.Job.Project.ChannelSource << QString(length, QChar(0x6E90 + j));
    QVERIFY(ReportGeneration::GenerateExcel(in));
    const QJsonObject home = sheet(read(path()), "首页");
    const int heading = rowOf(home, QStringLiteral("校准数据源:"));
    QVERIFY(heading > 0);
    const QJsonArray wrap = home.value("wrap").toArray();
    const QJsonObject heights = home.value("heights").toObject();
    for (int j = 0; j < sources; ++j) {
        const int row = heading + 1 + j / 3;
        const QString from = QString(QChar('A' + 3 * (j % 3))) + QString::number(row);
        const QString to = QString(QChar('C' + 3 * (j % 3))) + QString::number(row);
        QCOMPARE(cell(home, from), QString::number(j + 1) + "." + in.Job.Project.ChannelSource.at(j));
        QVERIFY2(merged(home, from + ":" + to), qPrintable(from));
        QVERIFY2(wrap.contains(from), qPrintable(from));
        // Its lines in its three columns of 12 at 12 points, each 15.75 points high.
        const int lines
            = XlsxBook::wrappedLines(cell(home, from), 3 * 12 - 1, 12);
        const double height = heights.value(QString::number(row)).toDouble(15.75);
        QVERIFY2(height >= lines * 15.75,
            qPrintable(QStringLiteral("%1: %2 lines, %3 pt").arg(from).arg(lines).arg(height)));
    }
    // The signature line follows the last row of sources after one empty row.
    QCOMPARE(rowOf(home, QStringLiteral("核验人:")), heading + 1 + (sources + 2) / 3 + 1);
    // No cell of the cover beyond J, and no column but A to J given a width.
    const QJsonObject cells = home.value("cells").toObject();
    for (auto it = cells.begin(); it != cells.end(); ++it)
        QVERIFY2(column(it.key().remove(QRegularExpression("\\d"))) <= 10, qPrintable(it.key()));
    QCOMPARE(home.value("columnRanges").toArray(), QJsonArray({ QJsonArray { 1, 10 } }));
}

// The page header of a table sheet prints as its title in every spreadsheet client at hand: the
// stored header holds the centring code and the title alone.
void TstReportExcel::spreadsheetClientsReadThePageTitle()
{
    ReportInputs in = inputs({ "℃", "℃" }, 80, { 0, 1 }, path());
    QVERIFY(ReportGeneration::GenerateExcel(in));
    const QJsonObject book = read(path());
    QCOMPARE(sheet(book, "首页").value("header").toString(), QString());
    QCOMPARE(sheet(book, "工作数据表").value("header").toString(), QStringLiteral("&C工作数据表"));
    QCOMPARE(sheet(book, "温度横向分析表").value("header").toString(),
        QStringLiteral("&C温度横向分析表"));
    const QString ssconvert = QStandardPaths::findExecutable(QStringLiteral("ssconvert"));
    if (ssconvert.isEmpty())
        QSKIP("ssconvert (Gnumeric) is not installed");
    // Every page of a table sheet begins with its header's line: the title, no code beside it.
    QDir(m_dir->path()).mkpath("out");
    const QString pdf = m_dir->filePath("out/report.pdf");
    QProcess convert;
    convert.start(ssconvert, { path(), pdf });
    QVERIFY(convert.waitForFinished(120000) && convert.exitCode() == 0);
    const QRegularExpressionMatch count
        = QRegularExpression("Pages:\\s+(\\d+)").match(runTool("pdfinfo", { pdf }));
    QVERIFY(count.hasMatch());
    int titled = 0;
    for (int page = 1; page <= count.captured(1).toInt(); ++page) {
        const QStringList lines
            = runTool("pdftotext",
                { "-f", QString::number(page), "-l", QString::number(page), "-layout", pdf, "-" })
                  .split('\n', Qt::SkipEmptyParts);
        const QString text = lines.join('\n');
        if (!text.contains(QStringLiteral("工作数据表")) && !text.contains(QStringLiteral("温度横向分析表")))
            continue;
        const QString first = lines.value(0).trimmed();
        QVERIFY2(first == QStringLiteral("工作数据表") || first == QStringLiteral("温度横向分析表"),
            qPrintable(QStringLiteral("page %1: %2").arg(page).arg(first)));
        ++titled;
    }
    QVERIFY(titled >= 2);
}

QTEST_MAIN(TstReportExcel)
#include "tst_reportexcel.moc"
