// The report tables against an independent reckoning: generated projects (fixed seeds) go through
// the report engine and through report_oracle.py, a plain script of the same rules run by the
// system python3; every printed text must agree.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <random>

#include "ReportFixtures.h"
#include "ReportJob.h"
#include "VerificationReportMain.h"

namespace {

// The one text form for times, used for the scan times and segment bounds handed to the script and
// for the time in the store's debug message that the test expects, so both sides see identical
// timestamps.
const char *const TimeFormat = "yyyy-MM-dd hh:mm:ss";

QJsonArray strings(const QStringList &list)
{
    return QJsonArray::fromStringList(list);
}

// Each line of a vertical table becomes a JSON array of its cell texts, in the order the engine
// gives them.
QJsonArray vertical(const ReportStatistics::Vertical &v)
{
    QJsonArray lines;
    for (const QStringList &line : v.Lines)
        lines.append(strings(line));
    return lines;
}

// The keys "lines" and "summary" must match the script's output, since difference walks the
// oracle's keys.
QJsonObject verticalObject(const ReportStatistics::Vertical &v)
{
    return QJsonObject { { "lines", vertical(v) }, { "summary", strings(v.Summary) } };
}

// One generated project held twice: as engine-ready structures (opened, checked, store, options,
// decimals) and as the JSON input the script reads, both filled from the same draws in generate.
struct Generated
{
    QJsonObject input;
    Tool::Struct_Parameters opened;
    QList<bool> checked;
    std::shared_ptr<ScanStore> store;
    Struct_ReportExport options;
    int decimals = 2;
};

// Every draw comes from one mt19937 in a fixed order, so a seed always yields the same project;
// inserting or reordering a pick shifts every later value for that seed.
Generated generate(unsigned seed)
{
    std::mt19937 rng(seed);
    // pick(n) gives 0..n-1 by modulo; n must be positive.
    auto pick = [&rng](int n) { return int(rng() % unsigned(n)); };
    auto uniform = [&rng](double lo, double hi) {
        // rng()/max lies in [0, 1], so uniform can return hi itself.
        return lo + (hi - lo) * (double(rng()) / double(std::mt19937::max()));
    };
    Generated g;
    // Decimal places from 0 to 4.
    g.decimals = pick(5);

    static const QList<QStringList> unitSets { { "℃" }, { "℃", "%RH" }, { "%RH", "℃" }, { "%RH" },
        { "℃", "%RH", "Pa" }, { "℃", "mV" } };
    const QStringList unitSet = unitSets.at(pick(unitSets.size()));
    // Between 1 and 9 channels.
    const int channels = 1 + pick(9);
    QStringList units;
    for (int i = 0; i < channels; ++i)
        units << unitSet.at(pick(unitSet.size()));
    Tool::Struct_Parameters &p = g.opened;
    p = ReportFixtures::project(units);
    for (int i = 0; i < channels; ++i) {
        // Labels may repeat: the first channel wins a tie by position, not by name.
        p.ChannelLabel[i] = QStringLiteral("CH%1").arg(pick(channels + 2));
        // kind 0 keeps the fixture's coefficients, 1 sets A, 2 sets A and B, 3 sets A, B and C.
        const int kind = pick(4);
        if (kind >= 1)
            p.ChannelA[i] = QString::number(uniform(-1, 1), 'E', 8);
        if (kind >= 2)
            p.ChannelB[i] = QString::number(uniform(-0.02, 0.02), 'E', 8);
        if (kind >= 3)
            p.ChannelC[i] = QString::number(uniform(-1e-4, 1e-4), 'E', 8);
        // About one channel in twenty gets an unreadable A.
        if (pick(20) == 0)
            p.ChannelA[i] = QStringLiteral("x");
    }
    for (int i = 0; i < channels; ++i)
        g.checked << (pick(5) != 0);
    // At least one channel is always checked.
    if (!g.checked.contains(true))
        g.checked[pick(channels)] = true;

    // "0" and "x" both give toInt() == 0, so scanStep falls back to 1 second.
    static const QStringList scanIntervals { "10", "10", "5", "0", "x" };
    static const QStringList multiples { "1", "2", "3", "6" };
    p.CollectionInterval = scanIntervals.at(pick(scanIntervals.size()));
    const int scanStep = qMax(1, p.CollectionInterval.toInt());
    // The print interval is the scan step times 1, 2, 3 or 6; for "5" and multiple "3" it is "15",
    // for "x" and "6" it is "6".
    g.options.PrintInterval
        = QString::number(qMax(1, p.CollectionInterval.toInt()) * multiples.at(pick(4)).toInt());

    static const QStringList types { "湿热灭菌F0", "干热灭菌FH", "巴氏灭菌A0", "冻干验证" };
    // The last mode matches none of the others.
    static const QStringList modes { "整个验证周期", "最高温度>xx", "最低温度>xx", "平均温度>xx",
        "other" };
    g.options.SterilizationType = types.at(pick(types.size()));
    g.options.SterilizationT0 = QString::number(uniform(100, 125), 'f', 1);
    g.options.SterilizationZ = QString::number(uniform(5, 20), 'f', 1);
    g.options.SterilizationCount = modes.at(pick(modes.size()));
    g.options.SterilizationParameter = QString::number(uniform(90, 125), 'f', 1);

    // A heating run: ramp, hold, cool, with noise and a few unreadable or misaligned scans.
    const QDateTime first
        = ReportFixtures::at(QStringLiteral("2024-05-01 09:59:30")).addSecs(pick(60));
    // Between 30 and 179 scans.
    const int scans = 30 + pick(150);
    g.store = std::make_shared<ScanStore>(channels);
    QJsonArray scanTexts;
    for (int s = 0; s < scans; ++s) {
        const double phase = double(s) / scans;
        // Ramp from 20 to 121 over the first 30%, hold near 121 (-0.5 to +1.5) up to 70%, then
        // cool towards 41; at phase 0.15 the base is 20 + 0.5 × 101 = 70.5.
        const double base = phase < 0.3 ? 20 + phase / 0.3 * 101
            : phase < 0.7               ? 121 + uniform(-0.5, 1.5)
                                        : 121 - (phase - 0.7) / 0.3 * 80;
        QStringList readings;
        for (int c = 0; c < channels; ++c) {
            // Non-℃ channels ignore the heating curve and read 0 to 100.
            const double v
                = units.at(c) == QStringLiteral("℃") ? base + uniform(-2, 2) : uniform(0, 100);
            // Each reading has a 1-in-200 chance each of being empty, "abc" or "9.9E+37";
            // otherwise it is printed with 1 to 4 decimals.
            const int odd = pick(200);
            if (odd == 0)
                readings << QString();
            else if (odd == 1)
                readings << QStringLiteral("abc");
            else if (odd == 2)
                readings << QStringLiteral("9.9E+37");
            else
                readings << QString::number(v, 'f', 1 + pick(4));
        }
        // Dropping one field (1 in 60) or adding one (1 in 80) misaligns the scan; when both
        // happen the field count is right again.
        if (pick(60) == 0)
            readings.removeLast();
        if (pick(80) == 0)
            readings << QStringLiteral("1");
        const QDateTime time = first.addSecs(qint64(s) * scanStep);
        const QString joined = readings.join(',');
        // A scan whose field count differs is expected to make the store log "数据异常：" with its
        // time; the expectation is registered before append, and QtTest fails the row if that
        // message never comes.
        if (joined.split(',').size() != channels)
            QTest::ignoreMessage(
                QtDebugMsg, qPrintable(QStringLiteral("数据异常：") + time.toString(TimeFormat)));
        // The same joined text goes into the store and into the JSON, so both reckonings read
        // identical scans.
        g.store->append(time, joined);
        scanTexts.append(QJsonArray { time.toString(TimeFormat), joined });
    }
    const QDateTime last = first.addSecs(qint64(scans - 1) * scanStep);

    QJsonArray segmentRecords;
    // Each of the six segment lists gets a Count of 1 to 3, yet six start, end and remark entries
    // are always filled and all six are sent to the script.
    for (int k = 0; k < 6; ++k) {
        Struct_Segment &seg = g.options.Segments[k];
        const int count = 1 + pick(3);
        seg.Count = QString::number(count);
        for (int i = 0; i < 6; ++i) {
            // Starts range from 60 s before the first scan to 120 s after the last, and ends lie
            // up to half that span later, so segments may fall partly or wholly outside the data.
            const qint64 span = first.secsTo(last) + 120;
            QDateTime a = first.addSecs(qint64(uniform(-60, double(span))));
            QDateTime b = a.addSecs(qint64(uniform(0, double(span) / 2)));
            // One segment in eight has the same start and end.
            if (pick(8) == 0)
                b = a; // a segment of one instant
            seg.StartTime << a;
            seg.EndTime << b;
            seg.Remarks << QStringLiteral("段%1").arg(i + 1);
        }
        QStringList starts;
        QStringList ends;
        for (int i = 0; i < 6; ++i) {
            starts << seg.StartTime.at(i).toString(TimeFormat);
            ends << seg.EndTime.at(i).toString(TimeFormat);
        }
        segmentRecords.append(QJsonObject { { "count", seg.Count }, { "start", strings(starts) },
            { "end", strings(ends) }, { "remarks", strings(seg.Remarks) } });
    }

    QJsonArray checked;
    for (bool on : g.checked)
        checked.append(on);
    // The values here are the very strings set on p and options above, under the key names the
    // script reads.
    g.input = QJsonObject { { "decimals", g.decimals }, { "units", strings(p.ChannelUnit) },
        { "labels", strings(p.ChannelLabel) }, { "a", strings(p.ChannelA) },
        { "b", strings(p.ChannelB) }, { "c", strings(p.ChannelC) }, { "checked", checked },
        { "scanInterval", p.CollectionInterval }, { "printInterval", g.options.PrintInterval },
        { "type", g.options.SterilizationType }, { "t0", g.options.SterilizationT0 },
        { "z", g.options.SterilizationZ }, { "mode", g.options.SterilizationCount },
        { "threshold", g.options.SterilizationParameter }, { "scans", scanTexts },
        { "segments", segmentRecords } };
    return g;
}

QJsonObject engine(const Generated &g)
{
    // prepare builds the job first; SetData then loads it, and FValueCalculate must run before
    // FResults is read below.
    const ReportJob job = ReportPreparation::prepare(g.opened, g.checked, g.store, g.options);
    VerificationReportMain report;
    const Struct_Segment *s = g.options.Segments;
    // All eight table flags are on, so every table's texts are built whatever the project.
    report.SetData(g.decimals, { true, true, true, true, true, true, true, true }, job.Project,
        job.Scans, s[0], s[1], s[2], s[3], s[4], s[5], QStringLiteral("V1.0"));
    report.FValueCalculate();

    QJsonArray rows;
    for (int r = 0; r < report.Rows.size(); ++r)
        rows.append(strings(report.dataRowTexts(r)));
    QJsonArray segments;
    for (const auto &list : report.Segments) {
        QJsonArray records;
        for (const SegmentIndex &r : list)
            records.append(
                QJsonArray { r.StartIndex, r.EndIndex, r.StartTime, r.EndTime, r.Remarks });
        segments.append(records);
    }
    // For each segment of a list, rows StartIndex..EndIndex inclusive become lines; a segment at
    // 4..6 gives three lines. Lists 1 and 3 feed the horizontal tables of the two groups.
    auto horizontal = [&report](int group, int list) {
        QJsonArray out;
        for (const SegmentIndex &seg : report.Segments[list]) {
            QJsonArray lines;
            for (int r = seg.StartIndex; r <= seg.EndIndex; ++r)
                lines.append(strings(report.horizontalTexts(r, group)));
            out.append(lines);
        }
        return out;
    };
    // Lists 2 and 4 feed the vertical tables, one object per segment.
    auto verticals = [&report](int group, int list) {
        QJsonArray out;
        for (const SegmentIndex &seg : report.Segments[list])
            out.append(verticalObject(report.verticalTexts(group, seg)));
        return out;
    };
    QJsonArray ftable;
    QJsonArray fhorizontal;
    QJsonArray fvertical;
    // Each F result yields one entry in each of the three F forms.
    for (int i = 0; i < report.FResults.size(); ++i) {
        ftable.append(strings(report.fTableTexts(i)));
        fhorizontal.append(strings(report.fHorizontalTexts(i)));
        fvertical.append(verticalObject(report.fVerticalTexts(i)));
    }
    // These keys must match the script's output keys exactly.
    return QJsonObject { { "labels1", strings(report.Labels1) },
        { "labels2", strings(report.Labels2) }, { "word1", report.UnitType1 },
        { "word2", report.UnitType2 }, { "rows", rows }, { "segments", segments },
        { "horizontal1", horizontal(1, 1) }, { "horizontal2", horizontal(2, 3) },
        { "vertical1", verticals(1, 2) }, { "vertical2", verticals(2, 4) }, { "ftable", ftable },
        { "fhorizontal", fhorizontal }, { "fvertical", fvertical } };
}

// The first place where two JSON values differ, as a path; empty when equal.
QString difference(const QJsonValue &a, const QJsonValue &b, const QString &path)
{
    // Elements are compared up to the shorter length before sizes, so [1,2] against [1,3,4]
    // reports [1], not the size mismatch.
    if (a.isArray() && b.isArray()) {
        const QJsonArray x = a.toArray();
        const QJsonArray y = b.toArray();
        for (int i = 0; i < qMin(x.size(), y.size()); ++i) {
            const QString d = difference(x.at(i), y.at(i), path + '[' + QString::number(i) + ']');
            if (!d.isEmpty())
                return d;
        }
        if (x.size() != y.size())
            return path + QStringLiteral(": %1 entries against %2").arg(x.size()).arg(y.size());
        return QString();
    }
    if (a.isObject() && b.isObject()) {
        const QJsonObject x = a.toObject();
        const QJsonObject y = b.toObject();
        // Only the oracle's keys are walked: a key only the engine has is ignored, and a key the
        // engine lacks compares as undefined and is reported.
        for (const QString &key : y.keys()) {
            const QString d = difference(x.value(key), y.value(key), path + '.' + key);
            if (!d.isEmpty())
                return d;
        }
        return QString();
    }
    // Scalars compare by QJsonValue equality, so the number 1 and the string "1" differ.
    if (a == b)
        return QString();
    // Each value is wrapped in an array so that a lone scalar serializes as JSON text.
    return path + QStringLiteral(": engine ")
        + QString::fromUtf8(QJsonDocument(QJsonArray { a }).toJson(QJsonDocument::Compact))
        + QStringLiteral(", oracle ")
        + QString::fromUtf8(QJsonDocument(QJsonArray { b }).toJson(QJsonDocument::Compact));
}

} // namespace

class TstReportOracle : public QObject
{
    Q_OBJECT

private slots:
    void tablesAgree_data();
    void tablesAgree();
};

void TstReportOracle::tablesAgree_data()
{
    QTest::addColumn<unsigned>("seed");
    // Forty rows, seeds 1 to 40.
    for (unsigned seed = 1; seed <= 40; ++seed)
        QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(seed))) << seed;
}

void TstReportOracle::tablesAgree()
{
    QFETCH(unsigned, seed);
    const Generated g = generate(seed);
    const QJsonObject mine = engine(g);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString in = dir.filePath(QStringLiteral("in.json"));
    const QString out = dir.filePath(QStringLiteral("out.json"));
    QFile file(in);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QJsonDocument(g.input).toJson(QJsonDocument::Compact));
    file.close();

    // MERVO_SOURCE_DIR must name the source tree root for the script to be found.
    const QString script = qEnvironmentVariable("MERVO_SOURCE_DIR")
        + QStringLiteral("/tests/reports/report_oracle.py");
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"), { script, in, out });
    QVERIFY(python.waitForFinished(60000));
    QVERIFY2(python.exitCode() == 0, python.readAllStandardError().constData());
    QFile result(out);
    QVERIFY(result.open(QIODevice::ReadOnly));
    // Output that is not a JSON object reads as an empty object, which the next check rejects.
    const QJsonObject oracle = QJsonDocument::fromJson(result.readAll()).object();
    QVERIFY(!oracle.isEmpty());

    // The engine goes first and the oracle second, matching the "engine …, oracle …" wording of
    // the message.
    const QString d = difference(mine, oracle, QStringLiteral("report"));
    QVERIFY2(d.isEmpty(), qPrintable(d));
}

QTEST_GUILESS_MAIN(TstReportOracle)
#include "tst_reportoracle.moc"
