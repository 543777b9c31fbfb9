/*
 * Unit tests for the report's data side: reading correction, channel grouping, segment lookup,
 * F-value accumulation, row and column statistics, scan thinning, channel selection and the marks
 * for missing readings and scans. Most tests build a project and a scan store with the fixture
 * helpers. They hand these to VerificationReportMain through fill or ReportPreparation and compare
 * the formatted texts that come back. The F-value tests set Segments[5] from SegmentIndex before
 * calling FValueCalculate, and the number of result lists follows the ranges set there.
 * ReportStatistics is also called directly with plain vectors, where NaN stands for a reading that
 * could not be read.
 */
#include <QLocale>
#include <QtTest>

#include <clocale>
#include <cmath>
#include <memory>

#include "ReportFixtures.h"
#include "ReportJob.h"
#include "ReportStatistics.h"
#include "VerificationReportMain.h"

using namespace ReportFixtures;

// Lets QTest carry a Struct_Segment in a data column, which segments_data and segments need for
// QFETCH.
Q_DECLARE_METATYPE(Struct_Segment)

namespace {

// Time of the first scan in most stores below. With a scan every 60 s, row i falls at 09:55:30
// plus i minutes, which is why the expected row texts end in :30.
const QDateTime First = at(QStringLiteral("2024-05-01 09:55:30"));
// Stands for an unreadable reading in the statistics tests. The expectations show that such a
// value is left out of every count, mean and extreme.
const double NaN = std::nan("");

// A report over every scan of a one-unit project.
void fill(VerificationReportMain &report, const Tool::Struct_Parameters &p,
    const std::shared_ptr<ScanStore> &s, int decimals = 2)
{
    // Project is set before DataPrepare because the rows it builds take their corrections and
    // groups from it. The default of 2 decimals gives the two-place texts most tests expect.
    report.Decimals = decimals;
    report.Project = p;
    report.DataPrepare(all(s));
}

// Makes `times` equal scans, one QStringList of readings per scan, in the form the stores below
// take.
QList<QStringList> repeated(const QStringList &scan, int times)
{
    QList<QStringList> scans;
    for (int i = 0; i < times; ++i)
        scans << scan;
    return scans;
}

// Formats one channel's F-value for every row of segment `s`, so that a whole accumulation can be
// compared as one list.
QStringList column(const VerificationReportMain &report, int s, int channel, int decimals)
{
    QStringList texts;
    for (const FRow &row : report.FResults.at(s))
        texts << ReportStatistics::fmt(row.Values.at(channel), decimals);
    return texts;
}

} // namespace

class TstReportData : public QObject
{
    Q_OBJECT

private slots:
    void correction_data();
    void correction();
    void groups_data();
    void groups();
    void wrongReadingCountLeftOut();
    void segments_data();
    void segments();
    void noRowsNoSegments();
    void fValues_data();
    void fValues();
    void fValuesResetPerSegment();
    void horizontal_data();
    void horizontal();
    void vertical();
    void verticalSummary_data();
    void verticalSummary();
    void fTables();
    void thinning_data();
    void thinning();
    void uncheckedChannelsLeaveTheReport();
    void tableNames();
    void textsIgnoreTheLocale();
    void missingReadingsPerUnit_data();
    void missingReadingsPerUnit();
    void horizontalMarksMissingReadings();
    void unreadableTimeCountsNoMissingScans();
    void missingReadingsAtAnyPrintInterval_data();
    void missingReadingsAtAnyPrintInterval();
    void fTablesMarkSegmentsWithMissingReadings();
};

// Each row puts A, B and C on the second channel while the first channel reads 1. The expectations
// fit reading − (A + B·v + C·v²): for the quadratic row, 100 − (0.1 + 0.01·100 + 0.001·10000) =
// 88.90. An A of 0, or one that does not read as a number, leaves the reading as it is even when B
// is not 0.
void TstReportData::correction_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<QString>("c");
    QTest::addColumn<QString>("reading");
    QTest::addColumn<QString>("text");
    QTest::newRow("A 0 keeps v") << "0"
                                 << "0.01"
                                 << "0"
                                 << "100"
                                 << "100.00";
    QTest::newRow("A only") << "0.5"
                            << "0"
                            << "0"
                            << "100"
                            << "99.50";
    QTest::newRow("quadratic") << "0.1"
                               << "0.01"
                               << "0.001"
                               << "100"
                               << "88.90";
    // Coefficients in exponent form read as their numbers, so 5.00000000E-01 acts as 0.5 and gives
    // 99.50.
    QTest::newRow("stored E form") << "5.00000000E-01"
                                   << "0.00000000E+00"
                                   << "0"
                                   << "100"
                                   << "99.50";
    QTest::newRow("coefficient not a number") << "x"
                                              << "0.5"
                                              << "0"
                                              << "100"
                                              << "100.00";
    // A reading that is not a number, is empty, or reaches ±9.9E+37 prints as an empty cell.
    QTest::newRow("reading not a number") << "0.5"
                                          << "0"
                                          << "0"
                                          << "abc"
                                          << "";
    QTest::newRow("empty reading") << "0"
                                   << "0"
                                   << "0"
                                   << ""
                                   << "";
    QTest::newRow("overload") << "0"
                              << "0"
                              << "0"
                              << "9.9E+37"
                              << "";
    QTest::newRow("negative overload") << "0"
                                       << "0"
                                       << "0"
                                       << "-9.9E+37"
                                       << "";
    // Surrounding spaces are read past, so " 12.5 " prints as 12.50.
    QTest::newRow("spaces as toDouble") << "0"
                                        << "0"
                                        << "0"
                                        << " 12.5 "
                                        << "12.50";
}

void TstReportData::correction()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(QString, c);
    QFETCH(QString, reading);
    QFETCH(QString, text);
    Tool::Struct_Parameters p = project({ QStringLiteral("℃"), QStringLiteral("℃") });
    p.ChannelA[1] = a;
    p.ChannelB[1] = b;
    p.ChannelC[1] = c;
    VerificationReportMain report;
    // One scan over two channels: the first reads 1 and the second reads `reading`. Exactly one
    // row must come out before the texts are compared.
    fill(report, p, store(2, First, 60, { { QStringLiteral("1"), reading } }));
    QCOMPARE(report.Rows.size(), 1);
    // A row's texts are its month-day time, then each channel's corrected reading at two decimals.
    QCOMPARE(report.dataRowTexts(0),
        QStringList({ QStringLiteral("05-01 09:55:30"), QStringLiteral("1.00"), text }));
}

// Group 1 holds the channels whose unit text is exactly ℃, and every other unit goes to group 2.
// The second word is the humidity word when group 2 has a %RH channel and the fallback word
// otherwise, so a trailing space ("℃ ") moves a channel to group 2 under the fallback word.
void TstReportData::groups_data()
{
    QTest::addColumn<QStringList>("units");
    QTest::addColumn<QStringList>("labels1");
    QTest::addColumn<QStringList>("labels2");
    QTest::addColumn<QString>("word1");
    QTest::addColumn<QString>("word2");
    QTest::newRow("all ℃") << QStringList { "℃", "℃" } << QStringList { "T1", "T2" }
                           << QStringList {} << "温度"
                           << "其他";
    QTest::newRow("℃ then %RH") << QStringList { "℃", "%RH", "℃" } << QStringList { "T1", "T3" }
                                << QStringList { "T2" } << "温度"
                                << "湿度";
    QTest::newRow("%RH then ℃") << QStringList { "%RH", "℃" } << QStringList { "T2" }
                                << QStringList { "T1" } << "温度"
                                << "湿度";
    QTest::newRow("three units") << QStringList { "℃", "%RH", "Pa", "℃" }
                                 << QStringList { "T1", "T4" } << QStringList { "T2", "T3" }
                                 << "温度"
                                 << "湿度";
    QTest::newRow("exact unit text")
        << QStringList { "℃", "℃ " } << QStringList { "T1" } << QStringList { "T2" } << "温度"
        << "其他";
}

void TstReportData::groups()
{
    QFETCH(QStringList, units);
    QFETCH(QStringList, labels1);
    QFETCH(QStringList, labels2);
    QFETCH(QString, word1);
    QFETCH(QString, word2);
    // Channel i reads i + 1, so the label Tn has the value n. values1 is built from the labels to
    // check that group 1's values keep channel order.
    QStringList scan;
    for (int i = 0; i < units.size(); ++i)
        scan << QString::number(i + 1);
    VerificationReportMain report;
    fill(report, project(units), store(units.size(), First, 60, { scan }));
    QCOMPARE(report.Labels1, labels1);
    QCOMPARE(report.Labels2, labels2);
    QCOMPARE(report.UnitType1, word1);
    QCOMPARE(report.UnitType2, word2);
    QVector<double> values1;
    for (const QString &label : labels1)
        values1 << label.mid(1).toDouble();
    QCOMPARE(report.Rows.at(0).Values1, values1);
    // Values keeps every channel, whatever its group.
    QCOMPARE(report.Rows.at(0).Values.size(), units.size());
}

void TstReportData::wrongReadingCountLeftOut()
{
    // Three stored channels; the middle one is not reported. A scan of two readings matches the
    // reported count by chance and must not be taken for one.
    const Tool::Struct_Parameters opened
        = project({ QStringLiteral("℃"), QStringLiteral("℃"), QStringLiteral("℃") });
    // Each misaligned scan is logged once with its time. QTest fails the test if an ignored
    // message is never printed, so both messages must appear.
    QTest::ignoreMessage(QtDebugMsg, "数据异常：2024-05-01 09:56:30");
    QTest::ignoreMessage(QtDebugMsg, "数据异常：2024-05-01 09:57:30");
    auto s = store(3, First, 60,
        { { "1", "2", "3" }, { "4", "6" }, { "7", "8", "9", "10" }, { "11", "12", "13" } });
    // Scan 1 has two readings for three stored channels, so the store flags it and gives NaN for
    // its values.
    QVERIFY(s->isMisaligned(1));
    QVERIFY(std::isnan(s->value(1, 0)));
    Struct_ReportExport options;
    options.PrintInterval = QStringLiteral("60");
    // Only channels 0 and 2 are reported, so scan 1's two readings would match the reported count;
    // the expected rows show it is still left out. Scan 2, with four readings, is left out as
    // well.
    const ReportJob job = ReportPreparation::prepare(opened, { true, false, true }, s, options);
    VerificationReportMain report;
    report.Project = job.Project;
    report.DataPrepare(job.Scans);
    QCOMPARE(report.Rows.size(), 2);
    // Scans 0 and 3 remain, at 09:55:30 and 09:58:30, with the first and third channels' readings.
    QCOMPARE(report.dataRowTexts(0), QStringList({ "05-01 09:55:30", "1.00", "3.00" }));
    QCOMPARE(report.dataRowTexts(1), QStringList({ "05-01 09:58:30", "11.00", "13.00" }));
}

// Each expected pair is the row found for a start time and the row found for an end time. Both go
// to the first row at or after the given time, so 10:00:00 and 10:00:30 alike give row 5
// (10:00:30). A time after the last scan gives the last row, 15.
void TstReportData::segments_data()
{
    QTest::addColumn<QList<QStringList>>("scans"); // one channel: a reading each
    QTest::addColumn<Struct_Segment>("segment");
    QTest::addColumn<QList<int>>("indexes"); // start, end of each record

    // Scans at hh:mm:30 every minute from 09:55:30 to 10:10:30 (rows 0 to 15).
    const QList<QStringList> minutes = repeated({ "1" }, 16);
    QTest::newRow("scans at :30") << minutes
                                  << segment({ { "2024-05-01 10:00:00", "2024-05-01 10:05:00" } })
                                  << QList<int> { 5, 10 };
    QTest::newRow("exact times") << minutes
                                 << segment({ { "2024-05-01 10:00:30", "2024-05-01 10:05:30" } })
                                 << QList<int> { 5, 10 };
    QTest::newRow("start after the last scan")
        << minutes << segment({ { "2024-05-01 11:00:00", "2024-05-01 12:00:00" } })
        << QList<int> { 15, 15 };
    QTest::newRow("end after the last scan")
        << minutes << segment({ { "2024-05-01 10:00:00", "2024-05-01 12:00:00" } })
        << QList<int> { 5, 15 };
    QTest::newRow("shared boundary") << minutes
                                     << segment({ { "2024-05-01 10:00:00", "2024-05-01 10:05:00" },
                                            { "2024-05-01 10:05:00", "2024-05-01 10:08:00" } })
                                     << QList<int> { 5, 10, 10, 13 };
    // The search goes on from where the last record ended. The second segment's earlier times find
    // no row before 13, so both its ends stay at 13.
    QTest::newRow("running position never reset")
        << minutes
        << segment({ { "2024-05-01 10:05:00", "2024-05-01 10:08:00" },
               { "2024-05-01 09:50:00", "2024-05-01 09:58:00" } })
        << QList<int> { 10, 13, 13, 13 };
    // A scan with two readings for one channel is dropped, so every later row moves up one and the
    // same times give 4 and 9.
    QList<QStringList> dropped = minutes;
    dropped[2] = QStringList { "1", "2" };
    QTest::newRow("dropped scan before the segment")
        << dropped << segment({ { "2024-05-01 10:00:00", "2024-05-01 10:05:00" } })
        << QList<int> { 4, 9 };
    // A Count that does not read as a number yields no records at all.
    Struct_Segment notNumber = segment({ { "2024-05-01 10:00:00", "2024-05-01 10:05:00" } });
    notNumber.Count = QStringLiteral("x");
    QTest::newRow("count not a number") << minutes << notNumber << QList<int> {};
    // A Count of 2 with one-entry time lists gives a second record at the last row, 15 to 15.
    Struct_Segment shortLists = segment({ { "2024-05-01 10:00:00", "2024-05-01 10:05:00" } });
    shortLists.Count = QStringLiteral("2");
    QTest::newRow("count beyond the lists")
        << minutes << shortLists << QList<int> { 5, 10, 15, 15 };
}

void TstReportData::segments()
{
    QFETCH(QList<QStringList>, scans);
    QFETCH(Struct_Segment, segment);
    QFETCH(QList<int>, indexes);
    // The message is expected only when scan 2 was replaced. Setting it for the other rows would
    // fail them on a message that is never printed.
    if (scans.at(2).size() != 1)
        QTest::ignoreMessage(QtDebugMsg, "数据异常：2024-05-01 09:57:30");
    VerificationReportMain report;
    fill(report, project({ QStringLiteral("℃") }), store(1, First, 60, scans));
    const QList<SegmentIndex> records = report.SegmentIndex(segment);
    QList<int> got;
    for (const SegmentIndex &r : records) {
        got << r.StartIndex << r.EndIndex;
        // Every record must lie within Rows and start no later than it ends.
        QVERIFY(r.StartIndex >= 0 && r.StartIndex <= r.EndIndex && r.EndIndex < report.Rows.size());
    }
    QCOMPARE(got, indexes);
    if (!records.isEmpty()) {
        // A record's StartTime is the segment's given start, not the time of the row found for it.
        // In the first row that is 10:00:00, not 10:00:30.
        QCOMPARE(
            records.first().StartTime, segment.StartTime.first().toString("yyyy-MM-dd hh:mm:ss"));
        QCOMPARE(records.first().Remarks, QStringLiteral("seg"));
    }
}

void TstReportData::noRowsNoSegments()
{
    VerificationReportMain report;
    // The only scan has two readings for one channel, so it is dropped and logged, and no row is
    // left.
    QTest::ignoreMessage(QtDebugMsg, "数据异常：2024-05-01 09:55:30");
    const Struct_Segment seg = segment({ { "2024-05-01 10:00:00", "2024-05-01 10:05:00" } });
    // With every segment list given but no rows, each segment list comes back empty, and
    // FValueCalculate then leaves FResults empty.
    report.SetData(2, { true, false, false, false, false, true, true, true },
        project({ QStringLiteral("℃") }), all(store(1, First, 60, { { "1", "2" } })), seg, seg, seg,
        seg, seg, seg, QStringLiteral("V1"));
    QVERIFY(report.Rows.isEmpty());
    for (const auto &list : report.Segments)
        QVERIFY(list.isEmpty());
    report.FValueCalculate();
    QVERIFY(report.FResults.isEmpty());
}

// Rows run one a minute. The whole-cycle expectations fit a tenfold rise per 10 degrees, scaled by
// interval/60: 121.1 adds 1.00 a row at 60 s and 0.50 at 30 s, and 131.1 adds 10.00.
void TstReportData::fValues_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("threshold");
    QTest::addColumn<QString>("interval");
    QTest::addColumn<QList<QStringList>>("scans"); // two channels
    QTest::addColumn<QStringList>("first"); // F of channel 1, row by row
    const QList<QStringList> constant = repeated({ "121.1", "121.1" }, 3);
    QTest::newRow("whole cycle") << "湿热灭菌F0"
                                 << "整个验证周期"
                                 << ""
                                 << "60" << constant << QStringList { "1.00", "2.00", "3.00" };
    QTest::newRow("30 s") << "湿热灭菌F0"
                          << "整个验证周期"
                          << ""
                          << "30" << constant << QStringList { "0.50", "1.00", "1.50" };
    QTest::newRow("+10") << "湿热灭菌F0"
                         << "整个验证周期"
                         << ""
                         << "60" << repeated({ "131.1", "121.1" }, 3)
                         << QStringList { "10.00", "20.00", "30.00" };
    // A mode word other than the threshold modes counts over the whole cycle.
    QTest::newRow("other word is whole cycle")
        << "湿热灭菌F0"
        << "其他"
        << ""
        << "60" << constant << QStringList { "1.00", "2.00", "3.00" };
    // T0 100 from here: the first channel varies, the second stays at 20. The start test takes
    // every group-1 channel, strictly above the threshold, and latches.
    const QList<QStringList> rising { { "99", "20" }, { "100", "20" }, { "100.5", "20" },
        { "20", "20" }, { "20", "20" } };
    // With T0 at 100 a reading T adds 10^((T−100)/10), so 100.5 adds 1.12. Neither 99 nor 100 is
    // above 100, so counting starts at row 2 and the total holds at 1.12 once the reading falls to
    // 20.
    QTest::newRow("highest") << "湿热灭菌F0"
                             << "最高温度>xx"
                             << "100"
                             << "60" << rising
                             << QStringList { "0.00", "0.00", "1.12", "1.12", "1.12" };
    // No reading is above 100.5, so no F is counted.
    QTest::newRow("highest never")
        << "湿热灭菌F0"
        << "最高温度>xx"
        << "100.5"
        << "60" << rising << QStringList { "0.00", "0.00", "0.00", "0.00", "0.00" };
    // The lowest channel, at 20, is above 15 from row 0. The rows then add 10^(−0.1) = 0.79, 1.00
    // and 1.12, giving 0.79, 1.79 and 2.92.
    QTest::newRow("lowest") << "湿热灭菌F0"
                            << "最低温度>xx"
                            << "15"
                            << "60" << rising
                            << QStringList { "0.79", "1.79", "2.92", "2.92", "2.92" };
    // The lowest reading, 20, is not above 20, so counting never starts.
    QTest::newRow("lowest strict")
        << "湿热灭菌F0"
        << "最低温度>xx"
        << "20"
        << "60" << rising << QStringList { "0.00", "0.00", "0.00", "0.00", "0.00" };
    // (99 + 20)/2 = 59.5 is not above 59.9 but (100 + 20)/2 = 60 is, so counting starts at row 1
    // with 1.00 and reaches 2.12.
    QTest::newRow("average") << "湿热灭菌F0"
                             << "平均温度>xx"
                             << "59.9"
                             << "60" << rising
                             << QStringList { "0.00", "1.00", "2.12", "2.12", "2.12" };
    // A mean of exactly 60 is not above 60. Row 2's mean of 60.25 is, so counting starts there
    // with 1.12.
    QTest::newRow("average strict")
        << "湿热灭菌F0"
        << "平均温度>xx"
        << "60"
        << "60" << rising << QStringList { "0.00", "0.00", "1.12", "1.12", "1.12" };
    // An unreadable reading adds nothing and keeps the channel's F; it is not in the start test.
    QTest::newRow("unreadable") << "湿热灭菌F0"
                                << "最高温度>xx"
                                << "100"
                                << "60"
                                << QList<QStringList> { { "x", "20" }, { "101", "x" },
                                       { "x", "20" } }
                                << QStringList { "0.00", "1.26", "1.26" };
    // The freeze-drying type counts no F at all.
    QTest::newRow("freeze drying") << "冻干验证"
                                   << "整个验证周期"
                                   << ""
                                   << "60" << constant << QStringList { "0.00", "0.00", "0.00" };
    // A collection interval that is not a whole number gives zeros throughout.
    QTest::newRow("interval not an integer")
        << "湿热灭菌F0"
        << "整个验证周期"
        << ""
        << "60.5" << constant << QStringList { "0.00", "0.00", "0.00" };
}

void TstReportData::fValues()
{
    QFETCH(QString, type);
    QFETCH(QString, mode);
    QFETCH(QString, threshold);
    QFETCH(QString, interval);
    QFETCH(QList<QStringList>, scans);
    QFETCH(QStringList, first);
    Tool::Struct_Parameters p = project({ QStringLiteral("℃"), QStringLiteral("℃") });
    p.SterilizationType = type;
    p.SterilizationCount = mode;
    p.SterilizationParameter = threshold;
    p.CollectionInterval = interval;
    // T0 is set to 100 only for the threshold modes. The whole-cycle rows keep T0 as the project
    // fixture makes it.
    if (mode != QStringLiteral("整个验证周期") && mode != QStringLiteral("其他"))
        p.SterilizationT0 = QStringLiteral("100");
    VerificationReportMain report;
    fill(report, p, store(2, First, 60, scans));
    // FValueCalculate works over the ranges in Segments[5]. One segment spanning every row gives
    // one result list.
    report.Segments[5]
        = report.SegmentIndex(segment({ { "2024-05-01 09:00:00", "2024-05-01 12:00:00" } }));
    report.FValueCalculate();
    QCOMPARE(report.FResults.size(), 1);
    // In the unreadable row, row 1's highest readable value, 101, is above 100 and adds 10^0.1 =
    // 1.26. The unreadable readings around it add nothing.
    QCOMPARE(column(report, 0, 0, 2), first);
}

void TstReportData::fValuesResetPerSegment()
{
    Tool::Struct_Parameters p = project({ QStringLiteral("℃"), QStringLiteral("%RH") });
    VerificationReportMain report;
    fill(report, p, store(2, First, 60, repeated({ "121.1", "50" }, 6)));
    // The two segments share row 2 (09:57:30): the first covers rows 0–2 and the second rows 2–5.
    // The second starts again from zero, so row 2 counts 3.00 in one and 1.00 in the other.
    report.Segments[5]
        = report.SegmentIndex(segment({ { "2024-05-01 09:55:30", "2024-05-01 09:57:30" },
            { "2024-05-01 09:57:30", "2024-05-01 10:00:30" } }));
    report.FValueCalculate();
    QCOMPARE(report.FResults.size(), 2);
    QCOMPARE(column(report, 0, 0, 2), QStringList({ "1.00", "2.00", "3.00" }));
    QCOMPARE(column(report, 1, 0, 2), QStringList({ "1.00", "2.00", "3.00", "4.00" }));
    // Only group 1 has F-values.
    QCOMPARE(report.FResults.at(0).at(0).Values.size(), 1);
}

// A horizontal row holds the caption, the largest value and its label, the smallest value and its
// label, the mean, the two differences of the mean from the extremes, the range and the population
// standard deviation. For 10, 30, 20 that is 30 on T2, 10 on T1, a mean of 20, differences of 10
// and 10, a range of 20 and √(200/3) = 8.16.
void TstReportData::horizontal_data()
{
    QTest::addColumn<QVector<double>>("values");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("10 30 20") << QVector<double> { 10, 30, 20 } << 2
                              << QStringList { "t", "30.00", "T2", "10.00", "T1", "20.00", "10.00",
                                     "10.00", "20.00", "8.16" };
    // Values are rounded to the decimals first: 1.4, 2.4 and 2.6 become 1, 2 and 3. The
    // differences are therefore 1, not the 0.47 that 2.6 less the raw mean 2.13 would round to.
    QTest::newRow("rounded before differences") << QVector<double> { 1.4, 2.4,
        2.6 } << 0 << QStringList { "t", "3", "T3", "1", "T1", "2", "1", "1", "2", "1" };
    // When values are equal, the first channel holding them is named: T2 for 7 and T1 for 5.
    QTest::newRow("ties: first channel")
        << QVector<double> { 5, 7, 7, 5 } << 1
        << QStringList { "t", "7.0", "T2", "5.0", "T1", "6.0", "1.0", "1.0", "2.0", "1.0" };
    // T2's NaN is skipped in every figure, so the deviation of 10 and 30 is 10.
    QTest::newRow("unreadable left out") << QVector<double> { 10, NaN, 30 } << 2
                                         << QStringList { "t", "30.00", "T3", "10.00", "T1",
                                                "20.00", "10.00", "10.00", "20.00", "10.00" };
    // With no readable value, only the caption is filled.
    QTest::newRow("nothing readable") << QVector<double> { NaN, NaN } << 2
                                      << QStringList { "t", "", "", "", "", "", "", "", "", "" };
    QTest::newRow("no values") << QVector<double> {} << 2
                               << QStringList { "t", "", "", "", "", "", "", "", "", "" };
    // 0.125 is exact in binary and still rounds up to 0.13, away from zero.
    QTest::newRow("half away from zero")
        << QVector<double> { 0.125, 0.125 } << 2
        << QStringList { "t", "0.13", "T1", "0.13", "T1", "0.13", "0.00", "0.00", "0.00", "0.00" };
}

void TstReportData::horizontal()
{
    QFETCH(QVector<double>, values);
    QFETCH(int, decimals);
    QFETCH(QStringList, texts);
    QCOMPARE(ReportStatistics::horizontalRow(
                 QStringLiteral("t"), values, { "T1", "T2", "T3", "T4" }, decimals),
        texts);
}

// Each line covers one channel over the rows, with its label first, and the summary then picks
// across those lines. T1 holds 10, 20 and 30, T2 holds 1 and 3, and T3 has nothing readable.
void TstReportData::vertical()
{
    const QList<QVector<double>> rows { { 10, 1, NaN }, { 20, NaN, NaN }, { 30, 3, NaN } };
    const ReportStatistics::Vertical v = ReportStatistics::vertical(
        { "T1", "T2", "T3" }, rows.size(),
        [&rows](int i) -> const QVector<double> & { return rows.at(i); }, 2);
    QCOMPARE(v.Lines.at(0),
        QStringList({ "T1", "30.00", "10.00", "20.00", "10.00", "10.00", "20.00", "8.16" }));
    // The divisor counts the readable values only.
    QCOMPARE(v.Lines.at(1),
        QStringList({ "T2", "3.00", "1.00", "2.00", "1.00", "1.00", "2.00", "1.00" }));
    QCOMPARE(v.Lines.at(2), QStringList({ "T3", "", "", "", "", "", "", "" }));
    // The summary opens with the smallest and largest channel mean and the largest and smallest
    // value, each with its channel. The mean of the two readable means, (20 + 2)/2 = 11.00, comes
    // next, and T3's empty line takes no part.
    QCOMPARE(v.Summary,
        QStringList({ "T2/2.00", "T1/20.00", "T1/30.00", "T2/1.00", "11.00", "19.00", "9.00",
            "10.00", "9.00", "" }));
}

// T1 holds 10 and 30 and T2 holds 30 and 30, giving means of 20 and 30. The largest value, 30, is
// named for T1, the first channel holding it, and the fifth field is (20 + 30)/2 = 25.00.
void TstReportData::verticalSummary_data()
{
    QTest::addColumn<QList<QVector<double>>>("rows");
    QTest::addColumn<QStringList>("summary");
    QTest::newRow("means 20 and 30")
        << QList<QVector<double>> { { 10, 30 }, { 30, 30 } }
        << QStringList { "T1/20.00", "T2/30.00", "T1/30.00", "T1/10.00", "25.00", "5.00", "5.00",
               "15.00", "5.00", "" };
    QTest::newRow("ties: first channel")
        << QList<QVector<double>> { { 5, 5 }, { 5, 5 } }
        << QStringList { "T1/5.00", "T1/5.00", "T1/5.00", "T1/5.00", "5.00", "0.00", "0.00", "0.00",
               "0.00", "" };
    // A single row of NaN leaves every summary field empty.
    QTest::newRow("nothing readable") << QList<QVector<double>> { { NaN, NaN } }
                                      << QStringList { "", "", "", "", "", "", "", "", "", "" };
}

void TstReportData::verticalSummary()
{
    QFETCH(QList<QVector<double>>, rows);
    QFETCH(QStringList, summary);
    const ReportStatistics::Vertical v = ReportStatistics::vertical(
        { "T1", "T2" }, rows.size(),
        [&rows](int i) -> const QVector<double> & { return rows.at(i); }, 2);
    QCOMPARE(v.Summary, summary);
    // With no channels at all, the summary is ten empty fields and there are no lines.
    const ReportStatistics::Vertical none = ReportStatistics::vertical(
        {}, rows.size(), [&rows](int i) -> const QVector<double> & { return rows.at(i); }, 2);
    QCOMPARE(none.Summary, QStringList({ "", "", "", "", "", "", "", "", "", "" }));
    QVERIFY(none.Lines.isEmpty());
    // summaryCaptions builds its captions around the unit word passed in.
    QCOMPARE(ReportStatistics::summaryCaptions(QStringLiteral("温度")).at(0),
        QStringLiteral("最小平均温度及通道"));
}

// Three rows at 121.1 and 131.1 give F-values of 1, 2, 3 on T1 and 10, 20, 30 on T2.
void TstReportData::fTables()
{
    Tool::Struct_Parameters p = project({ QStringLiteral("℃"), QStringLiteral("℃") });
    VerificationReportMain report;
    fill(report, p, store(2, First, 60, repeated({ "121.1", "131.1" }, 3)));
    report.Segments[5]
        = report.SegmentIndex(segment({ { "2024-05-01 09:00:00", "2024-05-01 12:00:00" } }));
    report.FValueCalculate();
    // A segment's F-table line is its last row: the time 09:57:30 and the F-values reached there.
    QCOMPARE(report.fTableTexts(0), QStringList({ "05-01 09:57:30", "3.00", "30.00" }));
    // Across 3 and 30, the mean is 16.50, each difference is 13.50, the range is 27.00 and the
    // population deviation is 13.50.
    QCOMPARE(report.fHorizontalTexts(0),
        QStringList({ "05-01 09:57:30", "30.00", "T2", "3.00", "T1", "16.50", "13.50", "13.50",
            "27.00", "13.50" }));
    const ReportStatistics::Vertical v = report.fVerticalTexts(0);
    // T2's vertical line runs over its F-values 10, 20 and 30, as the data vertical does over
    // readings.
    QCOMPARE(v.Lines.at(1),
        QStringList({ "T2", "30.00", "10.00", "20.00", "10.00", "10.00", "20.00", "8.16" }));
    QCOMPARE(VerificationReportMain::fWord(), QStringLiteral("F值"));
}

// keptScans keeps one scan in print/scan, starting from the first. At 60/10, every sixth index of
// 13 gives 0, 6 and 12; with 12 scans the last index, 11, is not a multiple and is left out. An
// equal, smaller or unreadable ratio, or a zero scan interval, keeps every scan, and no scans keep
// none.
void TstReportData::thinning_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("print");
    QTest::addColumn<QString>("scan");
    QTest::addColumn<QVector<int>>("kept");
    QTest::newRow("60/10") << 13 << "60"
                           << "10" << QVector<int> { 0, 6, 12 };
    QTest::newRow("60/10 last not a multiple") << 12 << "60"
                                               << "10" << QVector<int> { 0, 6 };
    QTest::newRow("equal") << 3 << "10"
                           << "10" << QVector<int> { 0, 1, 2 };
    QTest::newRow("scan 0") << 3 << "60"
                            << "0" << QVector<int> { 0, 1, 2 };
    QTest::newRow("scan not a number") << 3 << "60"
                                       << "x" << QVector<int> { 0, 1, 2 };
    QTest::newRow("print smaller") << 3 << "5"
                                   << "10" << QVector<int> { 0, 1, 2 };
    QTest::newRow("no scans") << 0 << "60"
                              << "10" << QVector<int> {};
}

void TstReportData::thinning()
{
    QFETCH(int, count);
    QFETCH(QString, print);
    QFETCH(QString, scan);
    QFETCH(QVector<int>, kept);
    QCOMPARE(ReportPreparation::keptScans(count, print, scan), kept);
}

void TstReportData::uncheckedChannelsLeaveTheReport()
{
    // Five channels, of which the second and fourth are not checked.
    Tool::Struct_Parameters opened = project({ "℃", "℃", "%RH", "℃", "℃" });
    opened.CollectionInterval = QStringLiteral("10");
    // Channel i gets A = i + 1, so the kept coefficients show which channels survive. The first
    // channel also gets B = 0.5.
    for (int i = 0; i < 5; ++i)
        opened.ChannelA[i] = QString::number(i + 1);
    opened.ChannelB[0] = QStringLiteral("0.5");
    Struct_ReportExport options;
    options.SterilizationType = QStringLiteral("冻干验证");
    options.SterilizationT0 = QStringLiteral("100");
    options.SterilizationZ = QStringLiteral("12");
    options.SterilizationCount = QStringLiteral("最低温度>xx");
    options.SterilizationParameter = QStringLiteral("90");
    options.PrintInterval = QStringLiteral("60");
    auto s = store(5, First, 10, repeated({ "100", "100", "100", "100", "100" }, 13));
    // prepare narrows every per-channel list to the checked channels and takes the sterilization
    // settings and print interval from the options over the opened project. It keeps every sixth
    // scan for a 60 s print over a 10 s scan.
    const ReportJob job
        = ReportPreparation::prepare(opened, { true, false, true, false, true }, s, options);
    QCOMPARE(job.Project.ChannelNumber, QStringList({ "1-101", "1-103", "1-105" }));
    QCOMPARE(job.Project.ChannelLabel, QStringList({ "T1", "T3", "T5" }));
    QCOMPARE(job.Project.ChannelUnit, QStringList({ "℃", "%RH", "℃" }));
    QCOMPARE(job.Project.ChannelA, QStringList({ "1", "3", "5" }));
    QCOMPARE(job.Project.ChannelB, QStringList({ "0.5", "0", "0" }));
    QCOMPARE(job.Project.ChannelState.size(), 3);
    QCOMPARE(job.Project.ChannelC.size(), 3);
    QCOMPARE(job.Project.CollectionInterval, QStringLiteral("60"));
    QCOMPARE(job.Project.SterilizationType, QStringLiteral("冻干验证"));
    QCOMPARE(job.Project.SterilizationZ, QStringLiteral("12"));
    QCOMPARE(job.Project.SterilizationCount, QStringLiteral("最低温度>xx"));
    QCOMPARE(job.Project.SterilizationParameter, QStringLiteral("90"));
    QCOMPARE(job.Scans.Channels, QVector<int>({ 0, 2, 4 }));
    QCOMPARE(job.Scans.Positions, QVector<int>({ 0, 6, 12 }));
    // The opened project itself keeps its five channels.
    QCOMPARE(opened.ChannelNumber.size(), 5);

    VerificationReportMain report;
    report.Project = job.Project;
    report.DataPrepare(job.Scans);
    // 13 scans thinned to indexes 0, 6 and 12 give three rows. Row 1 is scan 6, at 09:55:30 + 60
    // s.
    QCOMPARE(report.Rows.size(), 3);
    // 100 - (1 + 0.5 * 100), 100 - 3, 100 - 5.
    QCOMPARE(report.dataRowTexts(1), QStringList({ "05-01 09:56:30", "49.00", "97.00", "95.00" }));
}

// Each flag turns one table on, and the names follow the flags in order with the group words set
// just before. The third and sixth flags are off here, so neither the temperature vertical table
// nor the F table is named.
void TstReportData::tableNames()
{
    VerificationReportMain report;
    report.UnitType1 = QStringLiteral("温度");
    report.UnitType2 = QStringLiteral("湿度");
    report.TableNames({ true, true, false, true, true, false, true, true });
    QCOMPARE(report.OverviewNames,
        QStringList(
            { "数据表", "温度横向表", "湿度横向表", "湿度竖向表", "F值横向表", "F值竖向表" }));
    // Only the sixth flag names a table here; the ninth adds no name.
    report.TableNames({ false, false, false, false, false, true, false, false, true });
    QCOMPARE(report.OverviewNames, QStringList({ "F值表" }));
}

void TstReportData::textsIgnoreTheLocale()
{
    const QLocale before;
    const QByteArray numeric = std::setlocale(LC_NUMERIC, nullptr);
    // The C numeric locale and Qt's default locale are both set to German, which writes decimals
    // with a comma. Both are put back before any QCOMPARE, so a failing compare cannot leave them
    // changed for later tests.
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    VerificationReportMain report;
    fill(report, project({ QStringLiteral("℃"), QStringLiteral("℃") }),
        store(2, First, 60, { { "1.5", "1234.25" } }));
    const QStringList data = report.dataRowTexts(0);
    const QStringList horizontal = report.horizontalTexts(0, 1);
    QLocale::setDefault(before);
    std::setlocale(LC_NUMERIC, numeric.constData());
    // The texts keep a decimal point and no grouping: 1234.25, and the mean (1.5 + 1234.25)/2 =
    // 617.875 rounded to 617.88.
    QCOMPARE(data, QStringList({ "05-01 09:55:30", "1.50", "1234.25" }));
    QCOMPARE(horizontal.at(5), QStringLiteral("617.88"));
}

// The channels left empty in each scan, by scan index.
using EmptyCells = QMap<int, QList<int>>;

namespace {

// Two units of two channels each (numbers 1-101, 1-102, 2-101, 2-102), 200 scans a minute apart
// from 10:00; the channels given per scan index are empty in that scan.
VerificationReportMain *twoUnits(const EmptyCells &empty)
{
    Tool::Struct_Parameters p = project({ "℃", "℃", "℃", "℃" });
    // The texts below name unit 2 for the channels numbered 2-, and each unit's model is given in
    // unit order.
    p.ChannelNumber = QStringList { "1-101", "1-102", "2-101", "2-102" };
    p.CollectionModel = QStringList { "Fluke 1586A", "Fluke 2638A" };
    QList<QStringList> scans;
    for (int i = 0; i < 200; ++i) {
        QStringList scan { "20.00", "21.00", "22.00", "23.00" };
        // An emptied cell stands for a reading the unit missed, while the scan itself stays.
        for (int c : empty.value(i))
            scan[c].clear();
        scans << scan;
    }
    // The caller owns the report, and every test wraps it in a unique_ptr.
    auto *report = new VerificationReportMain;
    report->Decimals = 2;
    report->Project = p;
    report->DataPrepare(all(store(4, at("2024-05-01 10:00:00"), 60, scans)));
    return report;
}

// Adds `channels` to each of `count` scans from `from`, on top of `empty`, so calls can nest to
// build several holes.
EmptyCells emptyIn(int from, int count, const QList<int> &channels, EmptyCells empty = {})
{
    for (int i = from; i < from + count; ++i)
        empty[i] += channels;
    return empty;
}

} // namespace

// The alias lets the macro register the map for QFETCH, since the macro's argument cannot hold the
// comma in QMap<int, QList<int>>.
Q_DECLARE_METATYPE(EmptyCells)

void TstReportData::missingReadingsPerUnit_data()
{
    QTest::addColumn<EmptyCells>("empty");
    QTest::addColumn<QString>("text");
    // With no empty cell, the line is still written, with a count of 0.
    QTest::newRow("none") << EmptyCells() << "缺失读数：0次";
    // A unit frozen for 90 scans: its cells are empty, the other unit's are not.
    QTest::newRow("one unit's hole") << emptyIn(
        10, 90, { 2, 3 }) << "缺失读数：设备2_Fluke 2638A 90次（05-01 10:10:00至05-01 11:39:00）";
    // A single scan is shown as one time, without a range.
    QTest::newRow("one scan") << emptyIn(5, 1, { 3 })
                              << "缺失读数：设备2_Fluke 2638A 1次（05-01 10:05:00）";
    // One channel's empty cell is a reading its unit missed; both units named, in their order.
    QTest::newRow("both units, runs listed")
        << emptyIn(0, 2, { 1 }, emptyIn(50, 1, { 0 }, emptyIn(199, 1, { 2 })))
        << "缺失读数：设备1_Fluke 1586A 3次（05-01 10:00:00至05-01 10:01:00，05-01 10:50:00）；"
           "设备2_Fluke 2638A 1次（05-01 13:19:00）";
    // Three runs are all listed: more are summed.
    QTest::newRow("three runs listed")
        << emptyIn(3, 1, { 2 }, emptyIn(7, 2, { 3 }, emptyIn(40, 3, { 2 })))
        << "缺失读数：设备2_Fluke 2638A 6次（05-01 10:03:00，05-01 10:07:00至05-01 10:08:00，"
           "05-01 10:40:00至05-01 10:42:00）";
    // Beyond three runs, the text gives the total, here 1 + 2 + 1 + 3 = 7 over 4 runs, and the
    // span from the first run's start to the last run's end. The run on channel 3 counts for unit
    // 2 along with the rest.
    QTest::newRow("many runs: their count, first and last")
        << emptyIn(3, 1, { 2 }, emptyIn(7, 2, { 2 }, emptyIn(20, 1, { 3 }, emptyIn(40, 3, { 2 }))))
        << "缺失读数：设备2_Fluke 2638A 7次（共4段，05-01 10:03:00至05-01 10:42:00）";
}

// The cover's line of the readings each unit missed: the scans in which any of its channels is
// empty, in runs of neighbouring scans.
void TstReportData::missingReadingsPerUnit()
{
    QFETCH(EmptyCells, empty);
    QFETCH(QString, text);
    std::unique_ptr<VerificationReportMain> report(twoUnits(empty));
    // A run is written from its first to its last scan time. For scans 10 to 99, one a minute from
    // 10:00, that is 10:10:00 to 11:39:00.
    QCOMPARE(report->missingReadingsText(), text);
    // No scan is missing: the readings are.
    QCOMPARE(report->MissingScans, qint64(0));
}

// The horizontal table marks the rows where a reading of its group is missing, and keeps its
// statistics over the readings there are.
void TstReportData::horizontalMarksMissingReadings()
{
    // Only scan 1 lacks a reading, on T3.
    std::unique_ptr<VerificationReportMain> report(twoUnits(emptyIn(1, 1, { 2 })));
    // Row 0 has all its readings, so its time carries no mark.
    QCOMPARE(report->printedHorizontalTexts(0, 1).first(), QStringLiteral("05-01 10:00:00"));
    const QStringList marked = report->printedHorizontalTexts(1, 1);
    QCOMPARE(marked.first(), QStringLiteral("05-01 10:01:00 *"));
    // Only the time cell differs from the plain texts; the statistics stay the same.
    QCOMPARE(marked.mid(1), report->horizontalTexts(1, 1).mid(1));
    // Max 23.00 on T4, min 20.00 on T1: the empty T3 is left out, as before.
    QCOMPARE(marked.mid(1, 4), QStringList({ "23.00", "T4", "20.00", "T1" }));
    // The mark does not carry over to the next row.
    QCOMPARE(report->printedHorizontalTexts(2, 1).first(), QStringLiteral("05-01 10:02:00"));
}


// A stored row whose time does not read as one (a damaged row) measures no step: it neither adds
// millions of missing scans to the cover nor hides the real hole after it.
void TstReportData::unreadableTimeCountsNoMissingScans()
{
    auto store = std::make_shared<ScanStore>(1);
    const QDateTime start(QDate(2024, 5, 1), QTime(10, 0, 0));
    store->append(start, QStringLiteral("1"));
    // The second row has a null time.
    store->append(QDateTime(), QStringLiteral("2"));
    store->append(start.addSecs(120), QStringLiteral("3"));
    store->append(start.addSecs(360), QStringLiteral("4"));
    ReportScans scans;
    scans.Store = store;
    // Every stored row is reported on one channel, with rows expected 60 s apart.
    scans.Positions = { 0, 1, 2, 3 };
    scans.Channels = { 0 };
    scans.Interval = 60;
    // Only the step from 10:02 to 10:06 is measured, so three minutes (10:03 to 10:05) are
    // missing. The steps into and out of the null time are not measured, so neither the huge span
    // from an invalid time nor the minute lost at 10:01 is counted.
    const std::shared_ptr<const ReportRowMarks> marks = ReportPreparation::rowMarks(scans);
    QCOMPARE(marks->MissingScans, qint64(3));
    QCOMPARE(marks->Gaps.size(), 1);
    // The single gap starts one interval after 10:02.
    QCOMPARE(marks->Gaps.first().First, start.addSecs(180));
}

namespace {

// 301 scans a second apart from 10:00:00 on two units of two channels each, printed every
// `print` seconds (the last scan is printed at 1, 10 and 60 s). Unit 2 is empty for the 90 scans
// from 10:00:40; unit 1 for the 5 from 10:03:23, between rows printed every 10 s; and unit 1's
// first channel reads 9e37 at 10:04:05, which its correction takes past the overload marker.
std::unique_ptr<VerificationReportMain> printedEvery(int print)
{
    Tool::Struct_Parameters p = project({ "℃", "℃", "℃", "℃" });
    p.ChannelNumber = QStringList { "1-101", "1-102", "2-101", "2-102" };
    p.CollectionModel = QStringList { "Fluke 1586A", "Fluke 2638A" };
    // The collection interval is the print interval, as prepare sets it from the options.
    p.CollectionInterval = QString::number(print);
    // Channel 0 is corrected to v − (0.1 − 0.5·v), so 9e37 becomes 1.35e38. That is above the
    // 9.9E+37 overload marker, so it counts as a missing reading.
    p.ChannelA[0] = QStringLiteral("0.1");
    p.ChannelB[0] = QStringLiteral("-0.5");
    QList<QStringList> scans;
    for (int i = 0; i <= 300; ++i) {
        QStringList scan { "20.00", "21.00", "22.00", "23.00" };
        // Scans 40 to 129 fall at 10:00:40 to 10:02:09, and scans 203 to 207 at 10:03:23 to
        // 10:03:27.
        if (i >= 40 && i < 130)
            scan[2].clear();
        if (i >= 203 && i < 208)
            scan[1].clear();
        if (i == 245)
            scan[0] = QStringLiteral("9e37");
        scans << scan;
    }
    // The store holds every scan and only Positions is thinned, so the cover can still count over
    // every stored scan.
    ReportScans reported = all(store(4, at("2024-05-01 10:00:00"), 1, scans));
    reported.Positions
        = ReportPreparation::keptScans(scans.size(), QString::number(print), QStringLiteral("1"));
    // At a 1 s interval the stored scans follow one another, so no scan counts as missing.
    reported.Interval = 1;
    auto report = std::make_unique<VerificationReportMain>();
    report->Decimals = 2;
    report->Project = p;
    report->DataPrepare(reported);
    return report;
}

} // namespace

void TstReportData::missingReadingsAtAnyPrintInterval_data()
{
    QTest::addColumn<int>("print");
    QTest::addColumn<int>("marked"); // printed rows of group 1 with a reading missing
    // At every scan: the 90 rows of unit 2's hole, the 5 of unit 1's hole and the overloaded one.
    QTest::newRow("every scan") << 1 << 90 + 5 + 1;
    // Rows fall at multiples of 10, and 40 to 120 lie in unit 2's hole, making nine rows. Scans
    // 203–207 and 245 fall between printed rows.
    QTest::newRow("every 10 s") << 10 << 9;
    // Rows fall at 0, 60, …, 300, and only 60 and 120 lie in the hole.
    QTest::newRow("every 60 s") << 60 << 2;
}

// The cover counts each unit's missing readings over every stored scan of the report's span,
// whatever the print interval: the same count and runs as the report of every scan. A printed
// row is marked for its own readings, as in the report of every scan.
void TstReportData::missingReadingsAtAnyPrintInterval()
{
    QFETCH(int, print);
    QFETCH(int, marked);
    const std::unique_ptr<VerificationReportMain> every = printedEvery(1);
    const std::unique_ptr<VerificationReportMain> printed = printedEvery(print);
    // Unit 1 counts 5 + 1 = 6 readings in two runs, and unit 2 counts 90 in one run.
    QCOMPARE(every->missingReadingsText(),
        QStringLiteral(
            "缺失读数：设备1_Fluke 1586A 6次（05-01 10:03:23至05-01 10:03:27，"
            "05-01 10:04:05）；设备2_Fluke 2638A 90次（05-01 10:00:40至05-01 10:02:09）"));
    QCOMPARE(printed->missingReadingsText(), every->missingReadingsText());
    QCOMPARE(printed->MissingScans, qint64(0));
    // Scans 0 to 300 keep one in `print`: 31 rows at 10 s and 6 at 60 s.
    QCOMPARE(printed->Rows.size(), 300 / print + 1);
    int marks = 0;
    for (int r = 0; r < printed->Rows.size(); ++r) {
        const QString time = printed->printedHorizontalTexts(r, 1).first();
        // Printed row r is scan r·print, and its time and mark match that scan's row in the report
        // of every scan.
        QCOMPARE(time, every->printedHorizontalTexts(r * print, 1).first());
        marks += time.endsWith(QLatin1Char('*')) ? 1 : 0;
    }
    QCOMPARE(marks, marked);
}

// The F tables' line of a segment in which a group-1 reading is missing is marked: its F-values
// leave that time out. A segment without one is not. The vertical analysis marks the channel's
// line.
void TstReportData::fTablesMarkSegmentsWithMissingReadings()
{
    // T2 is empty in scans 30 and 31 (10:30 and 10:31), which lie inside the second segment only.
    std::unique_ptr<VerificationReportMain> report(twoUnits(emptyIn(30, 2, { 1 })));
    report->Segments[5]
        = report->SegmentIndex(segment({ { "2024-05-01 10:00:00", "2024-05-01 10:20:00" },
            { "2024-05-01 10:25:00", "2024-05-01 10:40:00" } }));
    report->FValueCalculate();
    QVERIFY(!report->fSegmentLacksReading(0));
    QVERIFY(report->fSegmentLacksReading(1));
    QCOMPARE(report->printedFTableTexts(0), report->fTableTexts(0));
    QCOMPARE(report->printedFHorizontalTexts(0), report->fHorizontalTexts(0));
    // The F tables show a segment's last row, here 10:40:00. It is marked because the segment
    // holds a missing reading, while its values match the plain texts.
    QCOMPARE(report->printedFTableTexts(1).first(), QStringLiteral("05-01 10:40:00 *"));
    QCOMPARE(report->printedFTableTexts(1).mid(1), report->fTableTexts(1).mid(1));
    QCOMPARE(report->printedFHorizontalTexts(1).first(), QStringLiteral("05-01 10:40:00 *"));
    QCOMPARE(report->printedFHorizontalTexts(1).mid(1), report->fHorizontalTexts(1).mid(1));
    // The vertical analysis marks the line of the channel that missed a reading.
    QCOMPARE(report->printedFVerticalTexts(0).Lines, report->fVerticalTexts(0).Lines);
    const ReportStatistics::Vertical marked = report->printedFVerticalTexts(1);
    const ReportStatistics::Vertical plain = report->fVerticalTexts(1);
    // There is one vertical line per group-1 channel, and all four channels are ℃.
    QCOMPARE(marked.Lines.size(), 4);
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(marked.Lines.at(i).first(), plain.Lines.at(i).first() + (i == 1 ? " *" : ""));
        QCOMPARE(marked.Lines.at(i).mid(1), plain.Lines.at(i).mid(1));
    }
    QCOMPARE(marked.Summary, plain.Summary);
}

QTEST_GUILESS_MAIN(TstReportData)
#include "tst_reportdata.moc"
