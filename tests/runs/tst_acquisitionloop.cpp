#include <QtTest>

#include <climits>
#include <functional>
#include <map>
#include <set>

#include "AcquisitionLoop.h"

namespace {

using Caption = AcquisitionLoop::Caption;
using Step = AcquisitionLoop::ScanPort::Step;

const QDateTime Wall = QDateTime(QDate(2026, 3, 1), QTime(10, 0, 0));

// Clock, sleeper, units and sink of a run in one object: time moves only when the loop sleeps or
// waits for the units, each unit runs its job's steps beside the others, every step that takes
// time looks at the give-up check on a 10 ms grid from its start (as the drivers' waits do), and
// scripted events fire at their steady time.
class FakeRun : public AcquisitionLoop::Clock,
                public AcquisitionLoop::Sleeper,
                public AcquisitionLoop::ScanPort,
                public AcquisitionLoop::RunSink
{
public:
    struct Scan
    {
        QDateTime time;
        qint64 at;
        QStringList readings;
        QVector<bool> passed;
    };

    int devices = 2;
    int channels = 3;
    qint64 steady = 0;
    QDateTime wallAtZero = Wall;
    std::map<qint64, std::function<void()>> events;
    // Per step of a unit (n counts that step of that unit from 0): its cost in ms, whether it
    // works, and whether it never ends by itself (it waits until the run gives it up).
    std::function<qint64(int device, Step step, int n)> cost = [](int, Step, int) { return 0; };
    std::function<bool(int device, Step step, int n)> ok = [](int, Step, int) { return true; };
    std::function<bool(int device, Step step, int n)> silent;
    // A step that failed with the unit sending something (a wrong answer).
    std::function<bool(int device, Step step, int n)> heard;
    // When each unit last sent anything (-1: never).
    qint64 heardAt[4] = { -1, -1, -1, -1 };
    qint64 msSinceHeard(int device) const override
    {
        return heardAt[device] < 0 ? -1 : steady - heardAt[device];
    }
    std::function<int(int device, int n)> replyCount;
    std::function<bool(int)> giveUp;
    std::atomic<bool> stop { false };
    std::atomic<bool> wait { false };

    QList<Scan> scans;
    QStringList messages;
    QList<qint64> messageAt;
    QStringList audits;
    QList<Caption> captions;
    QStringList statuses;
    QStringList commands;
    QDateTime runStart;
    qint64 startedAt = -1;
    // Per unit: the steady time of each request (by request number), and of each reply.
    QVector<QList<qint64>> requestTimes = QVector<QList<qint64>>(4);
    QVector<QMap<int, qint64>> replyTimes = QVector<QMap<int, qint64>>(4);
    // Per unit: the last count of slots passed for being slow the run was told (-1: none).
    int slowTotals[4] = { -1, -1, -1, -1 };
    // Called as each scan is handed on, on the loop's thread (a sink that takes time).
    std::function<void(const Scan &scan)> onScan;

    struct UnitState
    {
        bool running = false;
        bool done = false;
        Job job;
        int index = 0;
        qint64 stepEnd = -1; // -1: a silent step
        qint64 stepStart = 0;
        Result result;
        std::map<Step, int> counts;
        int n = 0; // the current step's number
        qint64 sentMs = -1; // when the running job's request went out
    };
    UnitState units[4];

    static QString stepName(Step step)
    {
        switch (step) {
        case Step::Request:
            return QStringLiteral("request");
        case Step::Receive:
            return QStringLiteral("receive");
        case Step::CloseIfOpen:
            return QStringLiteral("closeifopen");
        case Step::Pause:
            return QStringLiteral("pause");
        case Step::Open:
            return QStringLiteral("open");
        case Step::Configure:
            return QStringLiteral("configure");
        case Step::LoggingOn:
            return QStringLiteral("logging-on");
        case Step::LoggingOff:
            return QStringLiteral("logging-off");
        case Step::Close:
            return QStringLiteral("close");
        }
        return QString();
    }
    int count(const QString &command) const { return commands.count(command); }

    void beginStep(int d)
    {
        UnitState &u = units[d];
        const Step step = u.job.steps.at(u.index);
        u.n = u.counts[step]++;
        commands << QStringLiteral("%1 %2").arg(stepName(step)).arg(d);
        if (step == Step::Request)
            requestTimes[d] << steady;
        // The half-second pause before a reopen is the loop's own.
        const qint64 takes = step == Step::Pause ? 500 : cost(d, step, u.n);
        u.stepStart = steady;
        u.stepEnd = silent && silent(d, step, u.n) ? -1 : steady + takes;
    }
    void endStep(int d, bool worked)
    {
        UnitState &u = units[d];
        const Step step = u.job.steps.at(u.index);
        worked = worked && ok(d, step, u.n);
        if (!worked && heard && heard(d, step, u.n))
            u.result.heard = true;
        if (worked) {
            commands << QStringLiteral("%1 %2 done").arg(stepName(step)).arg(d);
            if (step == Step::Request)
                u.sentMs = steady;
            if (step == Step::Receive) {
                const int n = requestTimes[d].size() - 1;
                replyTimes[d][n] = steady;
                const int count = replyCount ? replyCount(d, n) : channels;
                u.result.values.clear();
                for (int c = 0; c < count; ++c)
                    u.result.values << QStringLiteral("%1:%2:%3").arg(d).arg(n).arg(c);
            }
        } else if (u.result.ok) {
            u.result.ok = false;
            u.result.failed = step;
        }
        ++u.index;
        if ((!worked && !u.job.allSteps) || u.index >= u.job.steps.size()) {
            u.running = false;
            u.done = true;
            u.result.endedMs = steady;
            return;
        }
        beginStep(d);
    }
    // Moves every running unit as far as the present allows.
    void progress()
    {
        for (int d = 0; d < devices; ++d) {
            UnitState &u = units[d];
            while (u.running) {
                if (u.stepEnd >= 0 && u.stepEnd <= steady)
                    endStep(d, true);
                else if (looksAtGiveUp(d) && giveUp(d))
                    endStep(d, false);
                else
                    break;
            }
        }
    }
    static constexpr qint64 PollMs = 10;
    bool looksAtGiveUp(int d) const
    {
        const UnitState &u = units[d];
        return giveUp && (steady - u.stepStart) % PollMs == 0;
    }
    // The next time a running unit's step ends or looks at the give-up.
    qint64 nextLook(int d) const
    {
        const UnitState &u = units[d];
        const qint64 poll = u.stepStart + ((steady - u.stepStart) / PollMs + 1) * PollMs;
        return u.stepEnd >= 0 ? std::min(u.stepEnd, poll) : poll;
    }
    bool anyRunning() const
    {
        for (int d = 0; d < devices; ++d) {
            if (units[d].running)
                return true;
        }
        return false;
    }
    bool anyDone() const
    {
        for (int d = 0; d < devices; ++d) {
            if (units[d].done)
                return true;
        }
        return false;
    }
    // One step of time towards `target`: to the next event, step end or poll.
    void tick(qint64 target)
    {
        qint64 next = target;
        if (!events.empty())
            next = std::min(next, events.begin()->first);
        for (int d = 0; d < devices; ++d) {
            if (units[d].running)
                next = std::min(next, nextLook(d));
        }
        steady = std::max(steady, next);
        while (!events.empty() && events.begin()->first <= steady) {
            auto event = events.begin()->second;
            events.erase(events.begin());
            event();
        }
        progress();
    }

    qint64 steadyMs() override { return steady; }
    QDateTime now() override { return wallAtZero.addMSecs(steady); }
    void sleepMs(int ms) override
    {
        const qint64 target = steady + ms;
        while (steady < target)
            tick(target);
    }
    void sleepUntil(qint64 deadline, const std::atomic<bool> &stopFlag) override
    {
        ++waits;
        while (!stopFlag && steady < deadline)
            tick(deadline);
    }
    int waits = 0; // the loop's waits for the grid or the units

    qint64 requestSentMs(int device) const override { return units[device].sentMs; }
    // Per unit: its scan time (-1: it gives none).
    qint64 expected[4] = { -1, -1, -1, -1 };
    qint64 expectedScanMs(int device) const override { return expected[device]; }
    int deviceCount() const override { return devices; }
    int channelCount(int) const override { return channels; }
    void start(int device, const Job &job) override
    {
        UnitState &u = units[device];
        QVERIFY2(!u.running, "a job started on a busy unit");
        u.running = true;
        u.done = false;
        u.job = job;
        u.index = 0;
        u.result = Result();
        u.sentMs = -1;
        if (job.steps.isEmpty()) {
            u.running = false;
            u.done = true;
            return;
        }
        beginStep(device);
        progress();
    }
    bool finished(int device, Result &result) override
    {
        if (!units[device].done)
            return false;
        units[device].done = false;
        result = units[device].result;
        if (onFinished)
            onFinished(device, result);
        return true;
    }
    // Called as the loop takes a job's end, inside its pass.
    std::function<void(int device, const Result &result)> onFinished;
    void waitForJobs(qint64 deadline, const std::atomic<bool> &stopFlag) override
    {
        ++waits;
        while (!stopFlag && steady < deadline && !anyDone())
            tick(deadline);
    }
    void setGiveUp(std::function<bool(int)> check) override { giveUp = std::move(check); }

    void started(const QDateTime &start) override
    {
        runStart = start;
        startedAt = steady;
    }
    void scan(
        const QDateTime &time, const QStringList &readings, const QVector<bool> &passed) override
    {
        scans.append({ time, steady, readings, passed });
        if (onScan)
            onScan(scans.last());
    }
    void slowPassed(int device, int total) override { slowTotals[device] = total; }
    // A late reading lands in the scan handed on before; `fills` keeps when and what came.
    struct Fill
    {
        QDateTime time;
        qint64 at;
        QVector<bool> fresh;
    };
    QList<Fill> fills;
    void filled(const QDateTime &time, const QStringList &readings, const QVector<bool> &passed,
        const QVector<bool> &fresh) override
    {
        fills.append({ time, steady, fresh });
        for (Scan &scan : scans) {
            if (scan.time == time) {
                scan.readings = readings;
                scan.passed = passed;
                return;
            }
        }
        // A slot no unit had answered: it comes now, in its place.
        int at = 0;
        while (at < scans.size() && scans.at(at).time < time)
            ++at;
        scans.insert(at, { time, steady, readings, passed });
    }
    void message(const QString &, const QString &text) override
    {
        messages << text;
        messageAt << steady;
    }
    void audit(const QString &text) override { audits << text; }
    void caption(Caption c) override { captions << c; }
    void status(const QString &text) override
    {
        statuses << text;
        statusAt << steady;
    }
    QList<qint64> statusAt;

    void run(qint64 spanSeconds, int interval = 10, bool saveStart = true, qint64 startInMs = -1000)
    {
        AcquisitionLoop loop(*this, *this, *this, *this, stop, wait);
        AcquisitionLoop::Settings settings;
        settings.plannedStart = Wall.addMSecs(startInMs);
        settings.plannedEnd = settings.plannedStart.addSecs(spanSeconds);
        if (startInMs < 0) // a start in the past: the span counts from the real start
            settings.plannedEnd = Wall.addMSecs(10).addSecs(spanSeconds);
        settings.intervalSeconds = interval;
        settings.saveStart = saveStart;
        settings.noticeTitle = QStringLiteral("提示");
        settings.warningTitle = QStringLiteral("警告");
        settings.unitNames = unitNames;
        loop.run(settings);
    }
    // The units' names as the run window gives them; empty: their numbers.
    QStringList unitNames;

    void stopAt(qint64 ms)
    {
        events[ms] = [this] { stop = true; };
    }
    // Unit `device` answers nothing from `from` to `to` (steady ms): requests and opens fail at
    // once (a unit switched off), or, when `connected`, replies never come.
    void downBetween(int device, qint64 from, qint64 to, bool connected)
    {
        auto previousOk = ok;
        auto previousSilent = silent;
        ok = [=](int d, Step step, int n) {
            if (d == device && !connected && steady >= from && steady < to
                && (step == Step::Request || step == Step::Open))
                return false;
            return previousOk(d, step, n);
        };
        silent = [=](int d, Step step, int n) {
            if (d == device && connected && steady >= from && steady < to
                && (step == Step::Receive || step == Step::Configure))
                return true;
            return previousSilent && previousSilent(d, step, n);
        };
    }

    // The slot of a scan, from the run's start.
    int slotOf(const Scan &scan, int interval) const
    {
        return int(runStart.msecsTo(scan.time) / (qint64(interval) * 1000));
    }
    // Unit `device`'s readings of a scan (empty texts when it passed the slot).
    QStringList unitReadings(const Scan &scan, int device) const
    {
        return scan.readings.mid(device * channels, channels);
    }
    bool unitAnswered(const Scan &scan, int device) const
    {
        return scan.passed.isEmpty() || !scan.passed.at(device * channels);
    }
    // The steady time unit `device` was asked for the reading in a scan.
    qint64 requestOf(const Scan &scan, int device) const
    {
        const int n = unitReadings(scan, device).first().section(':', 1, 1).toInt();
        return requestTimes[device].value(n, -1);
    }

    // The readings of unit `device` whose reply came later after their slot's due time than its
    // scan time and the margin (the last slot: its close), each as "slot: ms after"; empty when
    // none did.
    QStringList readingsPastTheirTime(int device, int interval) const
    {
        QStringList past;
        const qint64 intervalMs = qint64(interval) * 1000;
        const int last = slotOf(scans.last(), interval);
        for (const Scan &scan : scans) {
            if (!unitAnswered(scan, device))
                continue;
            const int slot = slotOf(scan, interval);
            const int n = unitReadings(scan, device).first().section(':', 1, 1).toInt();
            const qint64 after = replyTimes[device].value(n) - (startedAt + slot * intervalMs);
            qint64 allowed = expected[device] + UnitTime::marginMsOf(interval);
            if (slot == last)
                allowed = std::max(allowed, intervalMs + UnitTime::toleranceMsOf(interval));
            if (after > allowed)
                past << QStringLiteral("%1: %2").arg(slot).arg(after);
        }
        return past;
    }

    // The slots unit `device` left empty, from the scans, against those its audit rows name (a
    // gap row's range and count, the slow count of the ending row): empty when they agree
    // exactly, otherwise what differs.
    QString gapsAgainstAudit(int device, int interval) const
    {
        QList<int> empty;
        for (const Scan &scan : scans) {
            if (!unitAnswered(scan, device))
                empty << slotOf(scan, interval);
        }
        const QString format = QStringLiteral("yyyy-MM-dd hh:mm:ss");
        const QString name = QStringLiteral("设备%1").arg(device + 1);
        QList<int> told;
        int slow = 0;
        static const QRegularExpression range(
            QStringLiteral("(\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d)至(\\d{4}-\\d\\d-\\d\\d "
                           "\\d\\d:\\d\\d:\\d\\d)，共(\\d+)次"));
        static const QRegularExpression slowCount(
            QStringLiteral("扫描慢于采集间隔，未采集(\\d+)次"));
        for (const QString &row : audits) {
            for (const QString &part : row.split(QStringLiteral("；"))) {
                if (!part.contains(name + QStringLiteral("，"))
                    && !part.contains(name + QStringLiteral("扫描")))
                    continue;
                const auto m = range.match(part);
                if (m.hasMatch()) {
                    // The texts keep whole seconds of times that may have milliseconds.
                    const auto slot = [&](const QString &text) {
                        return qRound(runStart.msecsTo(QDateTime::fromString(text, format))
                            / (interval * 1000.0));
                    };
                    const int from = slot(m.captured(1));
                    const int to = slot(m.captured(2));
                    if (to - from + 1 != m.captured(3).toInt())
                        return QStringLiteral("count of %1").arg(part);
                    for (int k = from; k <= to; ++k)
                        told << k;
                }
                const auto s = slowCount.match(part);
                if (s.hasMatch())
                    slow += s.captured(1).toInt();
            }
        }
        std::sort(told.begin(), told.end());
        // Slots passed for being slow are in no range: the rest of the empty ones are.
        QList<int> gaps = empty;
        if (told.size() + slow != empty.size())
            return QStringLiteral("%1 empty, %2 in gap rows, %3 slow | %4")
                .arg(empty.size())
                .arg(told.size())
                .arg(slow)
                .arg(audits.join('|'));
        for (int k : told) {
            if (!gaps.removeOne(k))
                return QStringLiteral("slot %1 audited but answered | %2")
                    .arg(k)
                    .arg(audits.join('|'));
        }
        return QString();
    }
};

// The log lines of skipped slotCount written while it lives.
class SkipLog
{
public:
    SkipLog()
    {
        lines().clear();
        previous() = qInstallMessageHandler(&SkipLog::handle);
    }
    ~SkipLog() { qInstallMessageHandler(previous()); }
    static QStringList &lines()
    {
        static QStringList l;
        return l;
    }

private:
    static QtMessageHandler &previous()
    {
        static QtMessageHandler h = nullptr;
        return h;
    }
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &text)
    {
        if (text.contains(QStringLiteral("未采集的扫描")))
            lines() << text;
        if (previous())
            previous()(type, context, text);
    }
};

} // namespace

class TestAcquisitionLoop : public QObject
{
    Q_OBJECT

private slots:
    void scanCount_data()
    {
        QTest::addColumn<qint64>("span");
        QTest::addColumn<int>("interval");
        QTest::addColumn<int>("scans");
        QTest::newRow("60 s at 10 s") << qint64(60) << 10 << 7;
        QTest::newRow("65 s at 10 s") << qint64(65) << 10 << 8;
        QTest::newRow("1 s at 1 s") << qint64(1) << 1 << 2;
        QTest::newRow("72 h at 1 s") << qint64(72 * 3600) << 1 << 259201;
        QTest::newRow("no span") << qint64(0) << 10 << INT_MAX;
        QTest::newRow("end before start") << qint64(-5) << 10 << INT_MAX;
    }
    void scanCount()
    {
        QFETCH(qint64, span);
        QFETCH(int, interval);
        QFETCH(int, scans);
        QCOMPARE(AcquisitionLoop::scanCount(span, interval), scans);
    }

    void plannedRun_data()
    {
        QTest::addColumn<qint64>("span");
        QTest::addColumn<int>("scans");
        QTest::newRow("60 s") << qint64(60) << 7;
        QTest::newRow("65 s") << qint64(65) << 8;
    }
    void plannedRun()
    {
        QFETCH(qint64, span);
        QFETCH(int, scans);
        FakeRun run;
        run.run(span);
        QCOMPARE(run.scans.size(), scans);
        for (int k = 0; k < scans; ++k) {
            QCOMPARE(run.scans[k].time, run.runStart.addSecs(10 * k));
            QCOMPARE(run.scans[k].readings.size(), 6);
            QVERIFY(run.scans[k].passed.isEmpty());
        }
        // A start in the past: acquisition begins after the first 10 ms look.
        QCOMPARE(run.runStart, Wall.addMSecs(10));
        QCOMPARE(run.scans[0].at, qint64(10));
        QCOMPARE(run.scans[1].at, qint64(10 + 10000));
        QCOMPARE(run.audits, QStringList { "采集结束" });
        QVERIFY(run.messages.isEmpty());
        QCOMPARE(run.captions, QList<Caption> { Caption::End });
        QCOMPARE(run.statuses, (QStringList { "开始等待中...", "采集中...", "采集结束。" }));
        QCOMPARE(run.commands.mid(0, 4),
            (QStringList {
                "logging-on 0", "logging-on 0 done", "logging-on 1", "logging-on 1 done" }));
        QCOMPARE(run.commands.mid(run.commands.size() - 8),
            (QStringList { "logging-off 0", "logging-off 0 done", "close 0", "close 0 done",
                "logging-off 1", "logging-off 1 done", "close 1", "close 1 done" }));
    }

    void noLoggingWithoutSaveStart()
    {
        FakeRun run;
        run.run(20, 10, false);
        QCOMPARE(run.scans.size(), 3);
        for (const QString &c : qAsConst(run.commands))
            QVERIFY(!c.startsWith("logging"));
    }

    void endlessRunUntilStopped()
    {
        FakeRun run;
        run.stopAt(10 + 10000 * 49 + 5000);
        run.run(-100);
        QCOMPARE(run.scans.size(), 50);
        QVERIFY(run.audits.isEmpty());
        QCOMPARE(run.statuses.size(), 2); // no end status after a stop
        QCOMPARE(run.captions, QList<Caption> { Caption::End });
        QVERIFY(run.commands.contains("close 1 done"));
    }

    void waitsForThePlannedStart()
    {
        FakeRun run;
        run.run(10, 10, true, 30000);
        QVERIFY(run.runStart > Wall.addSecs(30));
        QVERIFY(run.runStart <= Wall.addMSecs(30020));
        QCOMPARE(run.scans.size(), 2);
    }

    // Loggers that take seconds to switch their logging on: the run's time and its grid start
    // after them, so no reading is stamped before it was asked for.
    void loggingOnThatTakesSeconds_data()
    {
        QTest::addColumn<int>("interval");
        QTest::newRow("1 s") << 1;
        QTest::newRow("10 s") << 10;
    }
    void loggingOnThatTakesSeconds()
    {
        QFETCH(int, interval);
        FakeRun run;
        run.cost = [](int, Step step, int) { return step == Step::LoggingOn ? 3000 : 0; };
        run.run(20 * interval, interval);
        QVERIFY(run.runStart >= Wall.addMSecs(10 + 3000));
        QCOMPARE(run.scans.size(),
            AcquisitionLoop::scanCount(
                run.runStart.secsTo(Wall.addMSecs(10).addSecs(20 * interval)), interval));
        const qint64 tolerance = UnitTime::toleranceMsOf(interval);
        for (const auto &scan : qAsConst(run.scans)) {
            for (int d = 0; d < run.devices; ++d) {
                const qint64 stampAt = Wall.msecsTo(scan.time);
                QVERIFY2(stampAt >= run.requestOf(scan, d) - tolerance,
                    qPrintable(QStringLiteral("unit %1 stamped %2, asked at %3")
                                   .arg(d)
                                   .arg(stampAt)
                                   .arg(run.requestOf(scan, d))));
            }
        }
    }

    // Unit 1 in trouble, unit 2 healthy: every slot has its row with unit 2's readings; unit 1's
    // readings are stamped with the first slot at or after their request (less a tenth of I), the
    // slotCount it passed are empty in their rows, and its gap writes one log line and one audit
    // row.
    void stampsNeverBeforeTheirRequest_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("firstAfter"); // unit 1's first slot after the trouble
        QTest::addColumn<QString>("skipped"); // the one log line: first, last, count
        QTest::addColumn<QString>("row"); // the start of the gap's audit row
        QTest::addColumn<int>("notices");
        QTest::addColumn<int>("skippedCount");
        // 25 s for scan 0: measured from 0 to 25 s, next asked at the 30 s slot.
        QTest::newRow("slow scan 25 s") << "slow" << 3 << "10:00:10 至 2026-03-01 10:00:20，共2次"
                                        << "未采集的扫描：设备1，" << 0 << 2;
        // Scan 2 fails after 30 s; the reopen 0.5 s later asks at 50.5 s: slot 50 s.
        QTest::newRow("30 s failure, automatic reopen")
            << "reopen" << 5 << "10:00:20 至 2026-03-01 10:00:40，共3次"
            << "未采集的扫描：设备1，" << 0 << 3;
        // Scan 2 fails after 30 s, the unit stays off, the user continues at 150 s.
        QTest::newRow("30 s failure, user wait")
            << "user" << 15 << "10:00:20 至 2026-03-01 10:02:20，共13次"
            << "通讯异常后继续采集：设备1，未采集2026-03-01 10:00:20至2026-03-01 10:02:20，共13次"
            << 1 << 13;
    }
    void stampsNeverBeforeTheirRequest()
    {
        QFETCH(QString, kind);
        QFETCH(int, firstAfter);
        QFETCH(QString, skipped);
        QFETCH(QString, row);
        QFETCH(int, notices);
        QFETCH(int, skippedCount);
        SkipLog log;
        FakeRun run;
        if (kind == "slow") {
            // Asked at once, its reply 25 s later (a unit that gives no scan time).
            run.cost = [](int d, Step step, int n) -> qint64 {
                if (d != 0)
                    return 0;
                if (step == Step::Receive && n == 0)
                    return 25000;
                return step == Step::Request && n > 0 ? 100 : 0;
            };
        } else {
            run.cost = [](int d, Step step, int n) {
                return d == 0 && step == Step::Request && n == 2 ? 30000 : 0;
            };
            run.ok = [&run, kind](int d, Step step, int n) {
                if (d != 0)
                    return true;
                if (step == Step::Request)
                    return n != 2;
                // Switched off until the user continues.
                return kind != "user" || step != Step::Open || run.steady >= 10 + 150000;
            };
            if (kind == "user")
                run.events[10 + 150000] = [&run] { run.wait = false; };
        }
        run.run(200);
        const int slotCount = 21;
        const qint64 tolerance = 1000;
        QCOMPARE(run.scans.size(), slotCount);
        int previous = -1;
        int answered = 0;
        int afterGap = -1;
        for (const auto &scan : qAsConst(run.scans)) {
            const qint64 offset = run.runStart.msecsTo(scan.time);
            QCOMPARE(offset % 10000, qint64(0));
            const int slot = int(offset / 10000);
            QCOMPARE(slot, previous + 1);
            previous = slot;
            QVERIFY(run.unitAnswered(scan, 1));
            if (!run.unitAnswered(scan, 0)) {
                QCOMPARE(run.unitReadings(scan, 0), (QStringList { "", "", "" }));
                continue;
            }
            if (slot > 0 && afterGap < 0 && answered < slot)
                afterGap = slot;
            ++answered;
            // The slot's steady time (the run starts at 10 ms) against the request.
            for (int d = 0; d < 2; ++d)
                QVERIFY2(10 + offset >= run.requestOf(scan, d) - tolerance,
                    qPrintable(QStringLiteral("slot %1 asked at %2")
                                   .arg(slot)
                                   .arg(run.requestOf(scan, d))));
            QVERIFY(scan.at >= 10 + offset - tolerance);
        }
        QCOMPARE(afterGap, firstAfter);
        QCOMPARE(answered, slotCount - skippedCount);
        QCOMPARE(run.scans.last().time, run.runStart.addSecs(200));
        if (kind == "slow") {
            // Slot 0 went on with unit 2's readings once unit 1 was an interval late, and unit
            // 1's reading was filled in when it came; the slots it passed while measuring are
            // one row when it first fell behind and a count at the end, no gap row.
            QVERIFY2(run.scans[0].at <= 10 + 10000 + 1000 + 10,
                qPrintable(QString::number(run.scans[0].at)));
            QCOMPARE(run.fills.size(), 1);
            QCOMPARE(run.fills[0].time, run.runStart);
            QCOMPARE(run.fills[0].at, qint64(10 + 25000));
            QVERIFY(run.unitAnswered(run.scans[0], 0));
            QVERIFY(log.lines().isEmpty());
            QCOMPARE(run.audits,
                (QStringList { "设备1扫描慢于采集间隔，未及时应答的扫描留空",
                    "采集结束；设备1扫描慢于采集间隔，未采集2次" }));
            return;
        }
        QCOMPARE(log.lines().size(), 1);
        QVERIFY2(log.lines().first().endsWith(skipped), qPrintable(log.lines().first()));
        QCOMPARE(run.audits.size(), 2);
        QVERIFY2(run.audits.first().startsWith(row), qPrintable(run.audits.first()));
        QVERIFY2(run.audits.first().endsWith(QStringLiteral("共%1次").arg(skippedCount)),
            qPrintable(run.audits.first()));
        QCOMPARE(run.audits.last(), QStringLiteral("采集结束"));
        QCOMPARE(run.messages.count(QStringLiteral("设备1通讯异常，请关闭设备重试！")), notices);
        QCOMPARE(run.captions.last(), Caption::End);
    }

    // Two units at 1 s, the second answers nothing for 90 s and nobody touches the program: the
    // first unit's readings are in every slot's row, the second is taken back by itself within
    // about 10 s of answering again, its hole is one audit row with its count, and the status line
    // says the run is acquiring again.
    void oneUnitsOutageCostsOnlyItsReadings_data()
    {
        QTest::addColumn<bool>("connected");
        QTest::newRow("switched off") << false;
        QTest::newRow("connected, silent") << true;
    }
    void oneUnitsOutageCostsOnlyItsReadings()
    {
        QFETCH(bool, connected);
        SkipLog log;
        FakeRun run;
        const qint64 back = 110000;
        run.downBetween(1, 20000, back, connected);
        run.run(180, 1);
        const int slotCount = 181;
        QCOMPARE(run.scans.size(), slotCount);
        QList<int> passed;
        int firstBack = -1;
        for (int k = 0; k < slotCount; ++k) {
            const auto &scan = run.scans.at(k);
            QCOMPARE(run.slotOf(scan, 1), k);
            QVERIFY(run.unitAnswered(scan, 0));
            if (!run.unitAnswered(scan, 1))
                passed << k;
            else if (!passed.isEmpty() && firstBack < 0)
                firstBack = k;
        }
        QVERIFY(!passed.isEmpty());
        QCOMPARE(passed.last() - passed.first() + 1, passed.size());
        QCOMPARE(passed.first(), 20);
        // Back within a retry's turn of answering again (a slot's tolerance included).
        QVERIFY2(10 + qint64(firstBack) * 1000 <= back + UnitTime::RetryMs + 1000,
            qPrintable(QString::number(firstBack)));
        const QString format = QStringLiteral("yyyy-MM-dd hh:mm:ss");
        const QString hole = QStringLiteral("未采集%1至%2，共%3次")
                                 .arg(run.runStart.addSecs(passed.first()).toString(format),
                                     run.runStart.addSecs(passed.last()).toString(format))
                                 .arg(passed.size());
        QCOMPARE(run.audits,
            (QStringList { QStringLiteral("自动恢复采集：设备2，") + hole, "采集结束" }));
        QCOMPARE(log.lines().size(), 1);
        QVERIFY(log.lines().first().endsWith(QStringLiteral("共%1次").arg(passed.size())));
        QCOMPARE(run.messages, QStringList { "设备2通讯异常，请关闭设备重试！" });
        QCOMPARE(run.captions, (QList<Caption> { Caption::Continue, Caption::Stop, Caption::End }));
        // During the outage the status line names the unit; after it, the first complete scan
        // puts "采集中..." back.
        const int outage = run.statuses.indexOf(QStringLiteral("设备2通讯异常，等待设备恢复..."));
        QVERIFY(outage > 0);
        QCOMPARE(
            run.statuses.mid(run.statuses.size() - 2), (QStringList { "采集中...", "采集结束。" }));
        QVERIFY(run.statuses.lastIndexOf(QStringLiteral("采集中...")) > outage);
    }

    // A run that ends during an outage says its gap like any other: a stop before and after the
    // user was told, and the planned end.
    void gapClosedByTheEnd_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("row");
        QTest::newRow("停止 before the notice")
            << "silent"
            << "未采集的扫描：设备2，2026-03-01 10:00:20至2026-03-01 10:00:39，共20次";
        QTest::newRow("终止 after the notice") << "off"
                                               << "通讯异常后终止采集：设备2，未采集2026-03-01 "
                                                  "10:00:20至2026-03-01 10:00:59，共40次";
        QTest::newRow("planned end")
            << "end"
            << "未采集的扫描：设备2，2026-03-01 10:00:20至2026-03-01 10:01:00，共41次";
    }
    void gapClosedByTheEnd()
    {
        QFETCH(QString, how);
        QFETCH(QString, row);
        SkipLog log;
        FakeRun run;
        run.downBetween(1, 20000, 1000000, how == "silent");
        if (how == "silent")
            run.stopAt(40000);
        else if (how == "off")
            run.stopAt(60000);
        run.run(how == "end" ? 60 : 0, 1);
        QVERIFY(run.audits.contains(row));
        QCOMPARE(run.audits.filter(QStringLiteral("设备2，")).size(), 1);
        const int count = row.section(QStringLiteral("共"), 1).chopped(1).toInt();
        int passed = 0;
        for (const auto &scan : qAsConst(run.scans))
            passed += run.unitAnswered(scan, 1) ? 0 : 1;
        QCOMPARE(passed, count);
        QCOMPARE(log.lines().size(), 1);
        QVERIFY2(log.lines().first().endsWith(
                     row.section(QStringLiteral("设备2，"), 1)
                         .remove(QStringLiteral("未采集"))
                         .replace(QStringLiteral("至"), QStringLiteral(" 至 "))),
            qPrintable(log.lines().first()));
        QCOMPARE(run.captions.last(), Caption::End);
        if (how == "end") {
            // It reached its planned end: ended as planned, naming the unit still failed.
            QCOMPARE(run.audits.last(), QStringLiteral("采集结束；设备2通讯异常，未采集41次"));
            QCOMPARE(run.messages.last(), QStringLiteral("写通道数据失败!"));
        }
    }

    // Both units out together for part of one's outage: a slot no unit answered has no stored
    // row, and is one missing scan, told once; the gap rows count the slots with a row (the
    // units' missing readings) apart from those, so that they add up to the report's missing
    // scans and missing readings, each slot once. Whichever unit comes back first, and also when
    // the end closes both gaps.
    void slotNoUnitAnsweredIsOneMissingScan_data()
    {
        QTest::addColumn<qint64>("firstBack"); // when unit 1, out from 25 s, comes back
        QTest::addColumn<qint64>("secondBack"); // when unit 2, out from 20 s, comes back
        QTest::newRow("inside the other's outage") << qint64(36000) << qint64(42000);
        QTest::newRow("overlapping, the other back first") << qint64(46000) << qint64(32000);
        QTest::newRow("both out to the end") << qint64(1000000) << qint64(1000000);
    }
    void slotNoUnitAnsweredIsOneMissingScan()
    {
        QFETCH(qint64, firstBack);
        QFETCH(qint64, secondBack);
        SkipLog log;
        FakeRun run;
        run.downBetween(0, 25000, firstBack, false);
        run.downBetween(1, 20000, secondBack, false);
        run.run(60, 1);
        // What a report of the stored rows counts: slots on the grid without a row, and each
        // unit's empty readings in the rows there are.
        // The planned run's slots, from its start to its end 60 s later.
        const int grid = 61;
        QCOMPARE(run.slotOf(run.scans.first(), 1), 0);
        const int missingScans = grid - run.scans.size();
        int missingReadings[2] = { 0, 0 };
        for (const auto &scan : qAsConst(run.scans)) {
            for (int d = 0; d < 2; ++d)
                missingReadings[d] += run.unitAnswered(scan, d) ? 0 : 1;
        }
        QVERIFY(missingScans > 0);
        static const QRegularExpression counted(
            QStringLiteral("共(\\d+)次(?:，另缺失扫描(\\d+)次)?$"));
        int told = 0;
        int toldScans = 0;
        for (const QString &row : qAsConst(run.audits)) {
            if (!row.contains(QStringLiteral("至")))
                continue;
            const QRegularExpressionMatch m = counted.match(row);
            QVERIFY2(m.hasMatch(), qPrintable(row));
            told += m.captured(1).toInt() + m.captured(2).toInt();
            toldScans += m.captured(2).toInt();
        }
        QVERIFY2(told == missingScans + missingReadings[0] + missingReadings[1],
            qPrintable(QStringLiteral("%1 told; %2 scans, %3 + %4 readings missing | %5")
                           .arg(told)
                           .arg(missingScans)
                           .arg(missingReadings[0])
                           .arg(missingReadings[1])
                           .arg(run.audits.join('|'))));
        // A row that names missing scans besides readings names them all: none counted twice.
        QVERIFY(toldScans == 0 || toldScans == missingScans);
    }

    // A unit's name holding place markers stays itself in the gap's row, the end's row and the
    // log line, whatever values follow it in the text.
    void typedUnitNamesStayThemselves_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("%2 to %4") << QStringLiteral("2_%2%3%4");
        QTest::newRow("%1 to %9") << QStringLiteral("%1%2%3%4%5%6%7%8%9");
        QTest::newRow("%9 first") << QStringLiteral("A%9-%4-%1");
    }
    void typedUnitNamesStayThemselves()
    {
        QFETCH(QString, name);
        SkipLog log;
        FakeRun run;
        run.unitNames = QStringList { QStringLiteral("1_A"), name };
        run.downBetween(1, 20000, 1000000, false);
        run.run(60, 1);
        QVERIFY2(run.audits.contains(QStringLiteral("未采集的扫描：设备") + name
                     + QStringLiteral("，2026-03-01 10:00:20至2026-03-01 10:01:00，共41次")),
            qPrintable(run.audits.join(QLatin1Char('|'))));
        QCOMPARE(run.audits.last(),
            QStringLiteral("采集结束；设备") + name + QStringLiteral("通讯异常，未采集41次"));
        QCOMPARE(log.lines().size(), 1);
        QVERIFY2(log.lines().first().contains(QStringLiteral("设备") + name
                     + QStringLiteral("，2026-03-01 10:00:20 至 2026-03-01 10:01:00，共41次")),
            qPrintable(log.lines().first()));
    }

    // A unit that stops answering: its reading fails at its limit (max(60 s, 3 I) from the
    // request, the automatic reopen's scan included), whatever retries the driver has left, and
    // the user is told; the status line names the unit meanwhile, and the other unit's readings
    // of that minute are kept. Stop ends such a wait.
    void silentDeviceReportedWithinTheLimit_data()
    {
        QTest::addColumn<int>("interval");
        QTest::addColumn<qint64>("limit");
        QTest::newRow("10 s") << 10 << qint64(60000);
        QTest::newRow("30 s") << 30 << qint64(90000);
    }
    void silentDeviceReportedWithinTheLimit()
    {
        QFETCH(int, interval);
        QFETCH(qint64, limit);
        FakeRun run;
        run.silent = [](int device, Step step, int n) {
            return device == 1 && step == Step::Receive && n >= 2;
        };
        const qint64 failingRequest = 10 + 2 * qint64(interval) * 1000;
        const qint64 stopAt = failingRequest + limit + 30000;
        run.stopAt(stopAt);
        run.run(0, interval);
        QCOMPARE(run.messages, QStringList { "设备2通讯异常，请关闭设备重试！" });
        QVERIFY2(run.messageAt.first() <= failingRequest + limit,
            qPrintable(QString::number(run.messageAt.first() - failingRequest)));
        // Not before the limit's first part: the driver's own retries were not cut short early.
        QVERIFY(run.messageAt.first() >= failingRequest + limit - UnitTime::ReopenReserveMs);
        QVERIFY(run.statuses.contains(QStringLiteral("等待设备2应答...")));
        // Every slot due before the stop has its row with the first unit's readings.
        // (The stop comes on a grid point: that slot is not asked for.)
        const int slotCount = int((stopAt - 10 - 1) / (qint64(interval) * 1000)) + 1;
        QCOMPARE(run.scans.size(), slotCount);
        for (int k = 0; k < slotCount; ++k) {
            QVERIFY(run.unitAnswered(run.scans[k], 0));
            QCOMPARE(run.unitAnswered(run.scans[k], 1), k < 2);
        }
        QCOMPARE(run.audits.size(), 1);
        QVERIFY2(run.audits.first().endsWith(QStringLiteral("共%1次").arg(slotCount - 2)),
            qPrintable(run.audits.first()));
        // The stop came during the user wait: the run ended at once.
        QCOMPARE(run.captions.last(), Caption::End);
        QVERIFY(run.steady <= stopAt + 100);
    }

    void stopEndsALongDriverWait()
    {
        FakeRun run;
        run.silent = [](int device, Step step, int n) {
            return device == 0 && step == Step::Receive && n >= 1;
        };
        run.stopAt(10 + 10000 + 20000);
        run.run(0);
        QVERIFY(run.messages.isEmpty());
        QCOMPARE(run.captions.last(), Caption::End);
        // Given up within one poll of the stop.
        QVERIFY2(run.steady <= 10 + 30000 + 10, qPrintable(QString::number(run.steady)));
        QCOMPARE(run.commands.last(), QStringLiteral("close 1 done"));
        QVERIFY(run.commands.contains("close 0 done"));
    }

    // After a stop every unit still gets its logging off and its close, side by side: a unit that
    // takes seconds to answer them is waited for, a silent one no longer than the ending limit.
    void stopStillEndsEveryUnit()
    {
        FakeRun run;
        run.cost = [](int d, Step step, int) {
            if (d == 0 && step == Step::LoggingOff)
                return 2000;
            if (d == 0 && step == Step::Close)
                return 1000;
            return 0;
        };
        run.silent = [](int d, Step step, int) { return d == 1 && step == Step::LoggingOff; };
        const qint64 stopAt = 10 + 30000 + 500;
        run.stopAt(stopAt);
        run.run(100);
        for (const char *command :
            { "logging-off 0 done", "close 0 done", "logging-off 1", "close 1 done" })
            QVERIFY2(run.commands.contains(command), command);
        QVERIFY(!run.commands.contains("logging-off 1 done"));
        QVERIFY2(run.steady - stopAt <= UnitTime::EndingLimitMs + 20,
            qPrintable(QString::number(run.steady - stopAt)));
        QCOMPARE(run.captions.last(), Caption::End);
    }

    // A planned run of n scans whose last reply comes after a reopen: a reopen quick enough keeps
    // the last slot, a slower one leaves it empty; never a scan past the planned end.
    void lastReplyAfterAReopen_data()
    {
        QTest::addColumn<qint64>("failsAfter");
        QTest::addColumn<bool>("kept");
        QTest::newRow("quick") << qint64(0) << true;
        QTest::newRow("slow") << qint64(2000) << false;
    }
    void lastReplyAfterAReopen()
    {
        QFETCH(qint64, failsAfter);
        QFETCH(bool, kept);
        FakeRun run;
        run.cost = [failsAfter](int d, Step step, int n) {
            return d == 0 && step == Step::Request && n == 6 ? failsAfter : 0;
        };
        run.ok
            = [](int d, Step step, int n) { return !(d == 0 && step == Step::Request && n == 6); };
        run.run(60);
        const QDateTime plannedEnd = Wall.addMSecs(10).addSecs(60);
        QCOMPARE(run.scans.size(), 7);
        QCOMPARE(run.scans.last().time, plannedEnd);
        for (const auto &scan : qAsConst(run.scans))
            QVERIFY(scan.time <= plannedEnd);
        QCOMPARE(run.unitAnswered(run.scans.last(), 0), kept);
        QCOMPARE(run.commands.contains("open 0 done"), kept);
        QCOMPARE(run.audits.last(),
            kept ? QStringLiteral("采集结束")
                 : QStringLiteral("采集结束；设备1通讯异常，未采集1次"));
    }

    void automaticReopen()
    {
        FakeRun run;
        run.ok
            = [](int d, Step step, int n) { return !(d == 0 && step == Step::Request && n == 2); };
        run.run(60);
        QCOMPARE(run.scans.size(), 7);
        // The reopen half a second later still asks within the slot's tolerance: nothing lost.
        for (const auto &scan : qAsConst(run.scans))
            QVERIFY(scan.passed.isEmpty());
        QCOMPARE(run.scans[2].time, run.runStart.addSecs(20));
        QVERIFY(run.messages.isEmpty());
        QCOMPARE(run.captions, QList<Caption> { Caption::End });
        QCOMPARE(run.audits, QStringList { "采集结束" });
        // Set up again as at the start: a unit switched off and on has lost its channels.
        const int firstClose = run.commands.indexOf("closeifopen 0");
        QCOMPARE(run.commands.mid(firstClose, 10),
            (QStringList { "closeifopen 0", "closeifopen 0 done", "pause 0", "pause 0 done",
                "open 0", "open 0 done", "configure 0", "configure 0 done", "logging-on 0",
                "logging-on 0 done" }));
        QVERIFY(!run.commands.contains("closeifopen 1"));
    }

    // The user continues: the unit is set up again and its logging switched on; pressing twice
    // while the reopen runs is one decision (one try, one row).
    void userWait()
    {
        FakeRun run;
        const qint64 failedAt = 10 + 20000;
        run.ok = [&run, failedAt](int d, Step step, int n) {
            if (d != 0)
                return true;
            if (step == Step::Request)
                return n != 2;
            return step != Step::Open || run.steady >= failedAt + 95000;
        };
        run.cost
            = [](int d, Step step, int) { return d == 0 && step == Step::Configure ? 2000 : 0; };
        run.events[failedAt + 95000] = [&run] { run.wait = false; };
        run.events[failedAt + 95500] = [&run] { run.wait = false; };
        run.run(200);
        QCOMPARE(run.messages, QStringList { "设备1通讯异常，请关闭设备重试！" });
        QCOMPARE(run.captions, (QList<Caption> { Caption::Continue, Caption::Stop, Caption::End }));
        QCOMPARE(run.scans.size(), 21);
        int answered = 0;
        for (const auto &scan : qAsConst(run.scans))
            answered += run.unitAnswered(scan, 0) ? 1 : 0;
        // Back at the first slot after the user continued (115 s) and the set-up (2 s).
        QVERIFY(run.unitAnswered(run.scans[12], 0));
        QVERIFY(!run.unitAnswered(run.scans[11], 0));
        QCOMPARE(answered, 21 - 10);
        QCOMPARE(run.audits,
            (QStringList { "通讯异常后继续采集：设备1，未采集2026-03-01 10:00:20至2026-03-01 "
                           "10:01:50，共10次",
                "采集结束" }));
        // The reopen, automatic tries 2, 5 and 10 s apart and then every 10 s (ten before the
        // user continues), one for the user's two presses.
        const int afterUser = run.commands.indexOf("configure 0");
        QVERIFY(afterUser > 0);
        QCOMPARE(run.count("configure 0"), 1);
        QCOMPARE(run.commands.at(afterUser + 2), QStringLiteral("logging-on 0"));
        QCOMPARE(run.count("open 0"), 1 + 10 + 1);
    }

    void repeatedNoticeWhileTheLinkStaysDown()
    {
        FakeRun run;
        run.ok = [&run](int d, Step step, int n) {
            if (d != 0)
                return true;
            if (step == Step::Request)
                return n != 1;
            return step != Step::Open || run.steady >= 30000;
        };
        run.events[20000] = [&run] { run.wait = false; };
        run.events[40000] = [&run] { run.wait = false; };
        run.run(60);
        // Told once, and once more after the try the user asked for failed; automatic tries
        // fail silently.
        QCOMPARE(run.messages.count("设备1通讯异常，请关闭设备重试！"), 2);
        QCOMPARE(run.captions.count(Caption::Continue), 2);
        QCOMPARE(run.captions.count(Caption::Stop), 1);
    }

    void wrongValueCountFailsTheScan()
    {
        FakeRun run;
        run.replyCount = [](int device, int n) { return device == 1 && n == 1 ? 2 : 3; };
        run.run(20);
        QCOMPARE(run.scans.size(), 3);
        for (const auto &scan : qAsConst(run.scans)) {
            QCOMPARE(scan.readings.size(), 6);
            QVERIFY(scan.passed.isEmpty());
        }
        QVERIFY(run.commands.contains("open 1 done"));
        QVERIFY(run.statuses.contains("设备2返回2个数据，与3个通道不符！"));
    }

    void stops_data()
    {
        QTest::addColumn<QString>("where");
        QTest::addColumn<int>("scans");
        QTest::addColumn<QString>("row");
        QTest::newRow("waiting for the start") << "start" << 0 << "";
        QTest::newRow("switching the logging on") << "logging" << 0 << "";
        // A slot a unit was still measuring in time while the other had answered it is kept,
        // the missing cell told.
        QTest::newRow("mid-scan")
            << "scan" << 4
            << "未采集的扫描：设备1，2026-03-01 10:00:30至2026-03-01 10:00:30，共1次";
        QTest::newRow("in the reopen")
            << "reopen" << 3
            << "未采集的扫描：设备1，2026-03-01 10:00:20至2026-03-01 10:00:20，共1次";
        QTest::newRow("in the user wait")
            << "user" << 8
            << "通讯异常后终止采集：设备1，未采集2026-03-01 10:00:20至2026-03-01 10:01:10，共6次";
    }
    void stops()
    {
        QFETCH(QString, where);
        QFETCH(int, scans);
        QFETCH(QString, row);
        FakeRun run;
        qint64 startIn = -1000;
        if (where == "start") {
            startIn = 60000;
            run.stopAt(30000);
        } else if (where == "logging") {
            run.cost = [](int, Step step, int) { return step == Step::LoggingOn ? 3000 : 0; };
            run.stopAt(1000);
        } else if (where == "scan") {
            run.cost = [](int d, Step step, int n) {
                return d == 0 && step == Step::Request && n == 3 ? 500 : 0;
            };
            run.stopAt(10 + 30000 + 200);
        } else {
            run.ok = [where](int d, Step step, int n) {
                if (d != 0)
                    return true;
                return step == Step::Request ? n != 2 : (step != Step::Open || where != "user");
            };
            run.stopAt(10 + 20000 + (where == "reopen" ? 200 : 60000));
        }
        run.run(100, 10, true, startIn);
        QCOMPARE(run.captions.last(), Caption::End);
        QVERIFY(!run.statuses.contains("采集结束。"));
        QCOMPARE(run.scans.size(), scans);
        if (where == "start") {
            QVERIFY(run.audits.isEmpty());
            QVERIFY(run.commands.isEmpty()); // the window closes the units
            return;
        }
        QCOMPARE(run.audits, row.isEmpty() ? QStringList() : QStringList { row });
        QVERIFY(run.commands.contains("logging-off 1 done"));
        QCOMPARE(run.commands.last(), QStringLiteral("close 1 done"));
    }

    // Two units at 1 s, the second late 45 s for one scan (within its limit): every slot goes on
    // with the first unit's readings within one interval and the tolerance of its due time, the
    // late reading is filled into its own slot when it comes, and the run ends with the rows of a
    // run whose hand-on waited for it.
    void lateUnitHoldsNoOtherUnit_data()
    {
        QTest::addColumn<int>("devices");
        QTest::newRow("two units") << 2;
        QTest::newRow("the late unit alone") << 1;
    }
    void lateUnitHoldsNoOtherUnit()
    {
        QFETCH(int, devices);
        FakeRun run;
        run.devices = devices;
        const int late = devices - 1;
        run.cost = [late](int d, Step step, int n) {
            return d == late && step == Step::Receive && n == 5 ? 45000 : 0;
        };
        run.run(80, 1);
        const int slotCount = 81;
        // Slots 6 to 49 passed while it measured slot 5 (its next request, at 50.01 s, takes slot
        // 50): one unit alone gives no scan for them.
        QCOMPARE(run.scans.size(), devices == 2 ? slotCount : slotCount - 44);
        QCOMPARE(run.fills.size(), 1);
        QCOMPARE(run.fills[0].time, run.runStart.addSecs(5));
        QCOMPARE(run.fills[0].at, qint64(10 + 5000 + 45000));
        QVector<bool> fresh(devices * run.channels, false);
        for (int c = 0; c < run.channels; ++c)
            fresh[late * run.channels + c] = true;
        QCOMPARE(run.fills[0].fresh, fresh);
        for (const auto &scan : qAsConst(run.scans)) {
            const int slot = run.slotOf(scan, 1);
            if (devices == 2) {
                // Handed on within one interval and the tolerance of its due time.
                QVERIFY2(scan.at <= 10 + qint64(slot) * 1000 + 1000 + 100 + 1,
                    qPrintable(QStringLiteral("slot %1 at %2").arg(slot).arg(scan.at)));
                QVERIFY(run.unitAnswered(scan, 0));
            }
            const bool passedSlot = slot > 5 && slot < 50;
            QCOMPARE(run.unitAnswered(scan, late), !passedSlot);
            if (!passedSlot)
                QCOMPARE(run.unitReadings(scan, late).first().section(':', 1, 1).toInt(),
                    slot <= 5 ? slot : slot - 44);
        }
        QCOMPARE(run.audits,
            (QStringList {
                QStringLiteral("设备%1扫描慢于采集间隔，未及时应答的扫描留空").arg(devices),
                QStringLiteral("采集结束；设备%1扫描慢于采集间隔，未采集44次").arg(devices) }));
        QVERIFY(run.messages.isEmpty());
    }

    // A unit still late for the last slot when the planned run ends: its reading never comes, so
    // that slot is a gap of its own, logged and audited like any other, and the run ends at its
    // end as planned (the unit did not fail). Alike in every run, wherever the unit's driver
    // stands in its 10 ms look at the give-up when the end comes.
    void lateAtThePlannedEndIsAGap()
    {
        for (int offset = 0; offset < 10; ++offset) {
            SkipLog log;
            FakeRun run;
            // The last request takes `offset` ms, which moves the reply wait's looks.
            run.cost = [offset](int d, Step step, int n) -> qint64 {
                if (d != 1 || n != 20)
                    return 0;
                return step == Step::Request ? offset : step == Step::Receive ? 45000 : 0;
            };
            run.run(20, 1);
            const QString at = QStringLiteral(" (request %1 ms)").arg(offset);
            QCOMPARE(run.scans.size(), 21);
            QVERIFY(run.fills.isEmpty());
            QVERIFY(!run.unitAnswered(run.scans.at(20), 1));
            QCOMPARE(run.audits,
                (QStringList {
                    "未采集的扫描：设备2，2026-03-01 10:00:20至2026-03-01 10:00:20，共1次",
                    "采集结束" }));
            QVERIFY2(run.messages.isEmpty(), qPrintable(run.messages.join('|') + at));
            QCOMPARE(log.lines().size(), 1);
            // Its end: the last slot's due time and the ending limit, and the closing.
            QVERIFY2(run.steady <= 10 + 20000 + UnitTime::EndingLimitMs + 20,
                qPrintable(QString::number(run.steady) + at));
        }
    }

    // A unit that fails, stays off while it is reopened and is told about, is back on an
    // automatic try, and is slow with its first scan after it when the user presses 继续: the
    // scan goes on, and its reading, when it comes, is kept and ends the outage as the user's;
    // only when that scan fails does the user's try begin. The audit rows name exactly the
    // slots left empty, however the press falls against the scan; a planned run ends on time, a
    // stopped one writes no row for slots the unit answered.
    void continueDuringASlowFirstScan_data()
    {
        QTest::addColumn<qint64>("pressAt");
        QTest::addColumn<bool>("stopped");
        QTest::addColumn<bool>("scanFails");
        for (qint64 at : { 14200, 14503, 15007, 16001, 16555 }) {
            QTest::addRow("press at %lld, planned end", at) << at << false << false;
            QTest::addRow("press at %lld, stop", at) << at << true << false;
            QTest::addRow("press at %lld, the scan fails", at) << at << false << true;
        }
    }
    void continueDuringASlowFirstScan()
    {
        QFETCH(qint64, pressAt);
        QFETCH(bool, stopped);
        QFETCH(bool, scanFails);
        FakeRun run;
        // Request 5 fails; the unit is off until 10 s: the reopen and the first automatic try
        // fail, the try at about 12.5 s brings it back; its first reply then takes 4 s.
        run.ok = [&run, scanFails](int d, Step step, int n) {
            if (d != 0)
                return true;
            if (step == Step::Request)
                return n != 5;
            if (step == Step::Receive && n == 5)
                return !scanFails;
            return step != Step::Open || run.steady >= 10000;
        };
        run.cost = [](int d, Step step, int n) {
            return d == 0 && step == Step::Receive && n == 5 ? 4000 : 0;
        };
        run.events[pressAt] = [&run] { run.wait = false; };
        if (stopped)
            run.stopAt(40500);
        run.run(stopped ? 0 : 60, 1);
        QCOMPARE(run.scans.size(), stopped ? 41 : 61);
        const QString mismatch = run.gapsAgainstAudit(0, 1);
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
        QCOMPARE(run.messages, QStringList { "设备1通讯异常，请关闭设备重试！" });
        // The automatic try came before the press; the user's only after the scan failed.
        QCOMPARE(run.count("open 0 done"), scanFails ? 2 : 1);
        // The slow scan's reading is in the slot it was asked for.
        // (Request 5 failed: the scan is request 6.)
        const qint64 asked = run.requestTimes[0].value(6, -1);
        QVERIFY(asked > pressAt - 4000 && asked < pressAt);
        bool kept = false;
        for (const auto &scan : qAsConst(run.scans))
            kept = kept || (run.unitAnswered(scan, 0) && run.requestOf(scan, 0) == asked);
        QCOMPARE(kept, !scanFails);
        // One gap row (the slots the slow scan passed after its own are counted as slow).
        const QStringList rows = run.audits.filter(QStringLiteral("设备1，"));
        QCOMPARE(rows.size(), 1);
        QVERIFY2(rows.first().startsWith(
                     QStringLiteral("通讯异常后继续采集：设备1，未采集2026-03-01 10:00:05至")),
            qPrintable(rows.first()));
        QVERIFY(run.unitAnswered(run.scans.last(), 0));
        QCOMPARE(run.captions, (QList<Caption> { Caption::Continue, Caption::Stop, Caption::End }));
        if (!stopped) {
            QVERIFY2(run.audits.last().startsWith(QStringLiteral("采集结束")),
                qPrintable(run.audits.last()));
            QVERIFY(!run.audits.last().contains(QStringLiteral("通讯异常")));
            // Ended once the last slot was in, not at the end's limit.
            QVERIFY2(run.steady <= 10 + 60000 + 1000 + 100 + 20,
                qPrintable(QString::number(run.steady)));
        }
    }

    // A unit late across every grid point (each reply takes 2.5 s at 1 s) keeps the loop no
    // busier than a few waits a slot: it sleeps until the next due time, hand-on or reply.
    void lateUnitCostsFewWaits()
    {
        FakeRun prompt;
        prompt.run(600, 1);
        FakeRun late;
        late.cost
            = [](int d, Step step, int) { return d == 1 && step == Step::Receive ? 2500 : 0; };
        late.run(600, 1);
        QCOMPARE(late.scans.size(), 601);
        QVERIFY2(late.waits <= 2 * prompt.waits,
            qPrintable(
                QStringLiteral("%1 waits late, %2 prompt").arg(late.waits).arg(prompt.waits)));
    }

    // The status line names a failed unit from its failure on, while it is reopened, and while
    // the try the user asked for runs, until the unit answers: never "采集中..." meanwhile.
    void statusNamesAFailedUnitUntilItAnswers_data()
    {
        QTest::addColumn<bool>("user");
        QTest::newRow("automatic reopen") << false;
        QTest::newRow("the user's try") << true;
    }
    void statusNamesAFailedUnitUntilItAnswers()
    {
        QFETCH(bool, user);
        FakeRun run;
        const qint64 pressAt = 9000;
        // Request 5 fails; the reopen's open takes 3 s and, for the user's case, fails until
        // the press, whose try's open takes 3 s too.
        run.ok = [&run, user, pressAt](int d, Step step, int n) {
            if (d != 0)
                return true;
            if (step == Step::Request)
                return n != 5;
            return step != Step::Open || !user || run.steady >= pressAt;
        };
        run.cost = [](int d, Step step, int) { return d == 0 && step == Step::Open ? 3000 : 0; };
        if (user)
            run.events[pressAt] = [&run] { run.wait = false; };
        run.run(30, 1);
        int back = -1;
        for (const auto &scan : qAsConst(run.scans)) {
            if (run.slotOf(scan, 1) > 5 && run.unitAnswered(scan, 0)) {
                back = run.slotOf(scan, 1);
                break;
            }
        }
        QVERIFY(back > 0);
        const qint64 failedAt = 10 + 5000;
        const qint64 answeredAt
            = run.requestTimes[0].last() >= 0 ? 10 + qint64(back) * 1000 - 100 : -1;
        QString shown;
        for (int i = 0; i < run.statuses.size(); ++i) {
            const qint64 at = run.statusAt.at(i);
            shown += QStringLiteral("%1@%2|").arg(run.statuses.at(i)).arg(at);
            if (at >= failedAt && at < answeredAt)
                QVERIFY2(run.statuses.at(i).startsWith(QStringLiteral("设备1通讯异常，")),
                    qPrintable(shown));
        }
        // Named at the failure itself.
        const int named = run.statuses.indexOf(QStringLiteral("设备1通讯异常，正在重新连接..."));
        QVERIFY2(named > 0 && run.statusAt.at(named) == failedAt, qPrintable(shown));
        QCOMPARE(
            run.statuses.mid(run.statuses.size() - 2), (QStringList { "采集中...", "采集结束。" }));
    }

    // A stop while a unit slower than the interval measures: the slots it passed, the last one
    // included, are counted as slow, never told as a gap.
    void stopCountsASlowUnitsPassedSlotsAsSlow()
    {
        for (qint64 stopAt = 20010; stopAt < 22010; stopAt += 100) {
            SkipLog log;
            FakeRun run;
            run.cost
                = [](int d, Step step, int) { return d == 1 && step == Step::Receive ? 1200 : 0; };
            run.stopAt(stopAt);
            run.run(0, 1);
            const QString at = QStringLiteral(" (stop at %1)").arg(stopAt);
            QVERIFY2(run.audits.filter(QStringLiteral("未采集的扫描")).isEmpty(),
                qPrintable(run.audits.join('|') + at));
            QVERIFY2(log.lines().isEmpty(), qPrintable(log.lines().join('|') + at));
            const QString mismatch = run.gapsAgainstAudit(1, 1);
            QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch + at));
        }
    }

    // A unit that answers in 1.2 s at 1 s passes every other slot for being slow, not failed: one
    // audit row and one log line when it first falls behind, the count in the ending row, and
    // the status line stays on acquiring.
    void slowUnitIsOneEntry()
    {
        SkipLog log;
        FakeRun run;
        run.cost = [](int d, Step step, int) { return d == 1 && step == Step::Receive ? 1200 : 0; };
        run.run(120, 1);
        int passed = 0;
        for (const auto &scan : qAsConst(run.scans)) {
            QVERIFY(run.unitAnswered(scan, 0));
            passed += run.unitAnswered(scan, 1) ? 0 : 1;
        }
        QCOMPARE(run.scans.size(), 121);
        QVERIFY2(passed >= 55 && passed <= 61, qPrintable(QString::number(passed)));
        QCOMPARE(run.audits,
            (QStringList { "设备2扫描慢于采集间隔，未及时应答的扫描留空",
                QStringLiteral("采集结束；设备2扫描慢于采集间隔，未采集%1次").arg(passed) }));
        QVERIFY(log.lines().isEmpty());
        QVERIFY(run.messages.isEmpty());
        // At most the first fall behind shows: no change of the status line per passed slot.
        QStringList when;
        for (int i = 0; i < run.statuses.size(); ++i)
            when << QStringLiteral("%1 at %2").arg(run.statuses.at(i)).arg(run.statusAt.at(i));
        QVERIFY2(run.statuses.size() <= 5, qPrintable(when.join('|')));
        QCOMPARE(
            run.statuses.mid(run.statuses.size() - 2), (QStringList { "采集中...", "采集结束。" }));
    }

    // A silent unit whose scan takes a known time is declared failed at that time plus the
    // margin, not at the whole limit; one whose scan is slow but within them is not cut.
    // One reply of a unit with a 2 s scan at 1 s: stored up to its scan time and the margin
    // from its slot's due time; after that late (its slot and the one due while it answered
    // empty, one row, the unit neither reopened nor told); silent for its scan time and 10 s
    // after its request, failed and reopened.
    void silentUnitFailsAtItsExpectedTime_data()
    {
        QTest::addColumn<qint64>("replyMs"); // -1: never
        QTest::addColumn<QString>("outcome"); // stored, late, failed
        QTest::addColumn<QString>("row"); // the end of its audit row
        const qint64 store = 2000 + UnitTime::marginMsOf(1);
        const qint64 silent = 2000 + UnitTime::SilenceMarginMs;
        QTest::newRow("silent") << qint64(-1) << "failed"
                                << "10:00:03至2026-03-01 10:00:15，共13次";
        QTest::newRow("just past the silence") << silent + 100 << "failed"
                                               << "10:00:03至2026-03-01 10:00:15，共13次";
        QTest::newRow("just inside the silence") << silent - 100 << "late"
                                                 << "10:00:03至2026-03-01 10:00:14，共12次";
        QTest::newRow("just past the store bound") << store + 100 << "late"
                                                   << "10:00:03至2026-03-01 10:00:05，共3次";
        QTest::newRow("just inside the store bound") << store - 100 << "stored" << QString();
    }
    void silentUnitFailsAtItsExpectedTime()
    {
        QFETCH(qint64, replyMs);
        QFETCH(QString, outcome);
        QFETCH(QString, row);
        FakeRun run;
        run.expected[1] = 2000;
        run.cost = [replyMs](int d, Step step, int n) {
            return d == 1 && step == Step::Receive && n == 3 && replyMs >= 0 ? replyMs : 0;
        };
        run.silent = [replyMs](int d, Step step, int n) {
            return d == 1 && step == Step::Receive && n == 3 && replyMs < 0;
        };
        run.run(40, 1);
        const bool fails = outcome == "failed";
        QCOMPARE(run.commands.contains("open 1"), fails);
        if (fails) {
            // Asked at 3 s, given up at 3 s + 2 s + 10 s, reopened at once.
            QVERIFY2(run.commands.indexOf("closeifopen 1") > 0, "no reopen");
            QCOMPARE(run.count("open 1 done"), 1);
            // Slots 3 to 15: the reopen after 15.5 s takes slot 16.
            QVERIFY2(run.audits.first().startsWith(QStringLiteral("未采集的扫描：设备2，")),
                qPrintable(run.audits.first()));
        } else if (outcome == "late") {
            QVERIFY2(run.audits.first().startsWith(
                         QStringLiteral("设备应答晚于扫描时限，读数未计入：设备2，")),
                qPrintable(run.audits.first()));
            QCOMPARE(run.audits.size(), 2);
        } else {
            // Filled in when it came; the slots due while it answered are its slowness.
            QCOMPARE(run.fills.size(), 1);
            QCOMPARE(
                run.audits.first(), QStringLiteral("设备2扫描慢于采集间隔，未及时应答的扫描留空"));
        }
        if (!row.isEmpty())
            QVERIFY2(run.audits.first().endsWith(row), qPrintable(run.audits.first()));
        // One failure is reopened at once, nobody told.
        QVERIFY(run.messages.isEmpty());
        const QString mismatch = run.gapsAgainstAudit(1, 1);
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
        // The other unit lost nothing either way.
        for (const auto &scan : qAsConst(run.scans))
            QVERIFY(run.unitAnswered(scan, 0));
        QCOMPARE(run.scans.size(), 41);
    }

    // 继续 pressed 1 s into an automatic try whose open takes 3 s, the unit back by the end of the
    // user's open: the automatic try is given up at once, the user's try begins then, one notice,
    // the unit answers from the first slot after the user's try, and its hole reads as continued
    // by the user.
    void continuePressedDuringAnAutomaticTry()
    {
        FakeRun run;
        qint64 pressAt = -1;
        qint64 userOpenAt = -1;
        run.cost = [&run, &pressAt, &userOpenAt](int d, Step step, int n) -> qint64 {
            if (d != 0 || step != Step::Open)
                return 0;
            if (n == 1) { // the first automatic try (n 0 is the reopen)
                pressAt = run.steady + 1000;
                run.events[pressAt] = [&run] { run.wait = false; };
            } else if (n == 2) {
                userOpenAt = run.steady;
            }
            return 3000;
        };
        run.ok = [&run](int d, Step step, int n) {
            if (d != 0)
                return true;
            if (step == Step::Request)
                return n != 5;
            return step != Step::Open || run.steady >= 12000;
        };
        run.run(100, 1);
        QCOMPARE(run.messages, QStringList { "设备1通讯异常，请关闭设备重试！" });
        QVERIFY(pressAt > 0);
        QVERIFY2(userOpenAt >= pressAt && userOpenAt <= pressAt + 20,
            qPrintable(
                QStringLiteral("pressed %1, user's open at %2").arg(pressAt).arg(userOpenAt)));
        QCOMPARE(run.count("open 0 done"), 1);
        int back = -1;
        for (const auto &scan : qAsConst(run.scans)) {
            if (run.slotOf(scan, 1) > 5 && run.unitAnswered(scan, 0)) {
                back = run.slotOf(scan, 1);
                break;
            }
        }
        // Open 3 s, then configure and logging on at once: the first slot due after.
        QCOMPARE(back, int((userOpenAt + 3000 - 10 + 100 + 999) / 1000));
        QCOMPARE(run.audits.size(), 2);
        QVERIFY2(run.audits.first().startsWith(QStringLiteral("通讯异常后继续采集：设备1，")),
            qPrintable(run.audits.first()));
        QCOMPARE(run.captions, (QList<Caption> { Caption::Continue, Caption::Stop, Caption::End }));
    }

    // A second 继续 while the try the user asked for is still opening the first unit is the same
    // decision: a second unit told afterwards waits for a press of its own and is taken back by
    // its automatic tries.
    void secondPressIsNotKeptForALaterUnit()
    {
        FakeRun run;
        run.ok = [&run](int d, Step step, int n) {
            if (step == Step::Request)
                return !(d == 0 && n == 5) && !(d == 1 && n == 20);
            if (step == Step::Open)
                return d == 0 ? run.steady >= 9000 : run.steady >= 40000;
            return true;
        };
        // The user's try opens the first unit for 25 s.
        run.cost = [&run](int d, Step step, int) -> qint64 {
            return d == 0 && step == Step::Open && run.steady >= 9000 ? 25000 : 0;
        };
        run.events[9000] = [&run] { run.wait = false; };
        run.events[15000] = [&run] { run.wait = false; };
        run.run(80, 1);
        QCOMPARE(run.messages.size(), 2);
        QVERIFY2(run.audits.filter(QStringLiteral("通讯异常后继续采集：设备1，")).size() == 1,
            qPrintable(run.audits.join('|')));
        QVERIFY2(run.audits.filter(QStringLiteral("自动恢复采集：设备2，")).size() == 1,
            qPrintable(run.audits.join('|')));
    }

    // A press made in the pass that tells a second unit, after the pass looked for a press and
    // before that unit's notice, is the answer of the unit that waited then: not lost.
    void pressBeforeASecondNoticeInOnePassIsTaken()
    {
        FakeRun run;
        run.ok = [&run](int d, Step step, int n) {
            if (step == Step::Request)
                return !(d == 0 && n == 5) && !(d == 1 && n == 6);
            if (step == Step::Open)
                return d == 0 ? run.steady >= 6000 : run.steady >= 30000;
            return true;
        };
        bool pressed = false;
        run.onFinished = [&](int d, const AcquisitionLoop::ScanPort::Result &result) {
            // The second unit's reopen failed: its notice comes in this pass.
            if (d == 1 && !result.ok && result.failed == Step::Open && !pressed) {
                pressed = true;
                run.wait = false;
            }
        };
        run.run(60, 1);
        QVERIFY(pressed);
        // (The second unit, tried for the same press while still off, is told again.)
        QCOMPARE(run.messages.count(QStringLiteral("设备1通讯异常，请关闭设备重试！")), 1);
        // The first unit's try was the user's, before its automatic try 2 s after its notice.
        QVERIFY2(run.audits.filter(QStringLiteral("通讯异常后继续采集：设备1，")).size() == 1,
            qPrintable(run.audits.join('|')));
    }

    // A unit frozen with its link up for minutes, nobody answering: once it thaws it answers
    // the commands it missed (a try under way fails on those answers, or they arrive between
    // two tries), and it reads again within a few seconds, not at its next turn of the 10 s
    // tries.
    void frozenUnitIsBackSoonAfterItThaws_data()
    {
        QTest::addColumn<qint64>("thaw");
        QTest::newRow("thaws during a try") << qint64(130000);
        QTest::newRow("thaws between two tries") << qint64(200000);
    }
    void frozenUnitIsBackSoonAfterItThaws()
    {
        QFETCH(qint64, thaw);
        FakeRun run;
        const qint64 freeze = 20000;
        // The steps begun while frozen: they end at the thaw, failed on stale answers, unless
        // they are given up before.
        std::set<std::pair<int, int>> frozen;
        run.cost = [&](int d, Step step, int n) -> qint64 {
            if (d != 1 || (step != Step::Receive && step != Step::Configure) || run.steady < freeze
                || run.steady >= thaw)
                return 0;
            frozen.insert({ int(step), n });
            return thaw - run.steady;
        };
        run.ok = [&](int d, Step step, int n) {
            return !(d == 1 && frozen.count({ int(step), n }));
        };
        run.heard = [&](int d, Step step, int n) {
            return d == 1 && frozen.count({ int(step), n }) && run.steady >= thaw;
        };
        run.events[thaw] = [&run, thaw] { run.heardAt[1] = thaw; };
        run.run(300, 1);
        int back = -1;
        for (const auto &scan : qAsConst(run.scans)) {
            if (run.slotOf(scan, 1) > 20 && run.unitAnswered(scan, 1)) {
                back = run.slotOf(scan, 1);
                break;
            }
        }
        QVERIFY(back > 0);
        // Within the first quick try after the thaw, not at the next turn of the tries.
        QVERIFY2(10 + qint64(back) * 1000 <= thaw + 5000, qPrintable(QString::number(back)));
        QCOMPARE(run.messages, QStringList { "设备2通讯异常，请关闭设备重试！" });
        QVERIFY2(run.audits.first().startsWith(QStringLiteral("自动恢复采集：设备2，")),
            qPrintable(run.audits.join('|')));
        const QString mismatch = run.gapsAgainstAudit(1, 1);
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    }

    // The waits before the automatic tries of a unit whose scan fails after its link was opened
    // again (a unit back from an outage first answers what it was left with): measured from each
    // failed reply to the next try. A try that reaches the unit after tries that could not
    // begins the quick tries anew; tries that reach it every time go on along the schedule.
    void failedScanAfterATryKeepsTheQuickTries_data()
    {
        QTest::addColumn<bool>("offFirst");
        QTest::addColumn<QList<qint64>>("waits");
        // Off until 60 s: tries at 7.5, 12.5, 22.5 and 52.5 s fail, the one at 82.5 s opens and
        // its scan fails, three times.
        QTest::newRow("back after tries that could not reach it")
            << true << QList<qint64> { 2000, 5000, 10000 };
        // Every try opens and its scan fails until 100 s: the automatic reopen half a second
        // after the first failure, then the schedule.
        QTest::newRow("reached at every try")
            << false << QList<qint64> { 500, 2000, 5000, 10000, 10000, 10000 };
    }
    void failedScanAfterATryKeepsTheQuickTries()
    {
        QFETCH(bool, offFirst);
        QFETCH(QList<qint64>, waits);
        FakeRun run;
        const qint64 from = 5000;
        const qint64 thaw = 60000;
        int failedAfterThaw = 0;
        run.ok = [&](int d, Step step, int) {
            if (d != 0 || run.steady < from)
                return true;
            if (offFirst) {
                if (run.steady < thaw)
                    return step != Step::Request && step != Step::Open;
                return step != Step::Receive || ++failedAfterThaw > 3;
            }
            return step != Step::Receive || run.steady >= 100000;
        };
        QList<qint64> opens;
        QList<qint64> failedReplies;
        run.cost = [&](int d, Step step, int) -> qint64 {
            if (d == 0 && step == Step::Open)
                opens << run.steady;
            return 0;
        };
        run.onFinished = [&](int d, const AcquisitionLoop::ScanPort::Result &result) {
            if (d == 0 && !result.ok && result.failed == Step::Receive)
                failedReplies << run.steady;
        };
        run.run(200, 1);
        QList<qint64> measured;
        for (qint64 failed : qAsConst(failedReplies)) {
            const auto next = std::find_if(
                opens.begin(), opens.end(), [failed](qint64 open) { return open > failed; });
            if (next != opens.end() && measured.size() < waits.size())
                measured << *next - failed;
        }
        QCOMPARE(measured, waits);
        QCOMPARE(run.messages, QStringList { "设备1通讯异常，请关闭设备重试！" });
        QVERIFY2(run.audits.first().startsWith(QStringLiteral("自动恢复采集：设备1，")),
            qPrintable(run.audits.join('|')));
    }

    // Each outage of a run has its quick tries: a unit whose tries in a first outage reach it
    // but whose scans fail for longer than the quick tries, then switched off for as long, is
    // tried 2, 5 and 10 s apart after the second notice, not every RetryMs from the start.
    void everyOutageHasItsQuickTries()
    {
        FakeRun run;
        run.ok = [&run](int d, Step step, int) {
            return !(d == 0 && step == Step::Receive && run.steady >= 5000 && run.steady < 90000);
        };
        run.downBetween(0, 150000, 240000, false);
        QList<qint64> opens;
        run.cost = [&](int d, Step step, int) -> qint64 {
            if (d == 0 && step == Step::Open)
                opens << run.steady;
            return 0;
        };
        run.run(300, 1);
        QCOMPARE(run.messages.size(), 2);
        const qint64 told = run.messageAt.at(1);
        // The first outage went past its quick tries.
        QVERIFY(std::count_if(opens.begin(), opens.end(), [told](qint64 open) {
            return open < told;
        }) >= 6);
        QList<qint64> waits;
        qint64 previous = told;
        for (qint64 open : qAsConst(opens)) {
            if (open <= told || waits.size() == 4)
                continue;
            waits << open - previous;
            previous = open;
        }
        QCOMPARE(waits, (QList<qint64> { 2000, 5000, 10000, 10000 }));
        const QString mismatch = run.gapsAgainstAudit(0, 1);
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    }

    // The last slot of a planned run: the run's end waits until the slot's close (one interval
    // and the tolerance), no less than the ending limit and as long as a unit's reply may still
    // be stored. A unit that gives no scan time has all of that wait; one that gives it keeps
    // the store bound of every slot (past it late, past its silence failed). The slot goes on
    // once; an empty cell is told, and the run still ends as planned, naming a failed unit.
    void lastSlotHasTheToleranceOfEverySlot_data()
    {
        QTest::addColumn<int>("interval");
        QTest::addColumn<qint64>("scanMs"); // the unit's scan time, -1: none given
        QTest::addColumn<qint64>("replyMs");
        QTest::addColumn<QString>("outcome"); // kept, late, failed, cut
        // No scan time given: the whole wait of the run's end (its close, at least 5 s).
        QTest::newRow("1 s, reply after 3 s") << 1 << qint64(-1) << qint64(3000) << "kept";
        QTest::newRow("2 s, reply after 3 s") << 2 << qint64(-1) << qint64(3000) << "kept";
        QTest::newRow("3 s, reply after 4.5 s") << 3 << qint64(-1) << qint64(4500) << "kept";
        QTest::newRow("4 s, reply after 4.9 s") << 4 << qint64(-1) << qint64(4900) << "kept";
        QTest::newRow("10 s, reply after 10.5 s") << 10 << qint64(-1) << qint64(10500) << "kept";
        QTest::newRow("30 s, reply after 32 s") << 30 << qint64(-1) << qint64(32000) << "kept";
        QTest::newRow("10 s, reply after 15 s") << 10 << qint64(-1) << qint64(15000) << "cut";
        QTest::newRow("30 s, reply after 34 s") << 30 << qint64(-1) << qint64(34000) << "cut";
        // A scan time given: the store bound of every slot, though the run's end waits longer.
        QTest::newRow("1 s, 2.5 s scan, reply after 3 s")
            << 1 << qint64(2500) << qint64(3000) << "kept";
        QTest::newRow("1 s, 2.5 s scan, reply after 3.6 s")
            << 1 << qint64(2500) << qint64(3600) << "late";
        QTest::newRow("10 s, 300 ms scan, reply after 1.2 s")
            << 10 << qint64(300) << qint64(1200) << "kept";
        QTest::newRow("10 s, 300 ms scan, reply after 1.4 s")
            << 10 << qint64(300) << qint64(1400) << "late";
        QTest::newRow("10 s, 300 ms scan, reply after 10.2 s")
            << 10 << qint64(300) << qint64(10200) << "late";
        QTest::newRow("10 s, 300 ms scan, reply after 10.5 s")
            << 10 << qint64(300) << qint64(10500) << "failed";
        QTest::newRow("30 s, 300 ms scan, reply after 3.2 s")
            << 30 << qint64(300) << qint64(3200) << "kept";
        QTest::newRow("30 s, 300 ms scan, reply after 3.4 s")
            << 30 << qint64(300) << qint64(3400) << "late";
        QTest::newRow("30 s, 300 ms scan, reply after 32.6 s")
            << 30 << qint64(300) << qint64(32600) << "failed";
        // 20 channels at the slow rate, 10 s: the run's end waits past its close and 5 s.
        QTest::newRow("10 s, 12 s scan, reply after 11.8 s")
            << 10 << qint64(12000) << qint64(11800) << "kept";
        QTest::newRow("10 s, 12 s scan, reply after 13.2 s")
            << 10 << qint64(12000) << qint64(13200) << "late";
    }
    void lastSlotHasTheToleranceOfEverySlot()
    {
        QFETCH(int, interval);
        QFETCH(qint64, scanMs);
        QFETCH(qint64, replyMs);
        QFETCH(QString, outcome);
        SkipLog log;
        FakeRun run;
        run.expected[1] = scanMs;
        const int planned = AcquisitionLoop::scanCount(60, interval);
        // The reply to the request that went out in the last slot's time.
        const qint64 lastSlotFrom = 10 + qint64(planned - 1) * interval * 1000 - 100 * interval;
        run.cost = [&run, replyMs, lastSlotFrom, scanMs](int d, Step step, int) -> qint64 {
            if (d != 1 || step != Step::Receive)
                return 0;
            return run.steady >= lastSlotFrom ? replyMs : qMax<qint64>(0, scanMs);
        };
        run.run(60, interval);
        QCOMPARE(run.scans.size(), planned);
        const auto &last = run.scans.last();
        QCOMPARE(run.slotOf(last, interval), planned - 1);
        const bool kept = outcome == "kept";
        QCOMPARE(run.unitAnswered(last, 1), kept);
        // Handed on once, whole: never a fill.
        for (const auto &fill : qAsConst(run.fills))
            QVERIFY(fill.time != last.time);
        const QString at = last.time.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        QStringList audits { "采集结束" };
        // A unit slower than the interval passed slots before the last for being slow, and a
        // late reply of it is one more.
        const bool slowUnit = scanMs > qint64(interval) * 1000;
        if (outcome == "late" && !slowUnit) {
            audits.prepend(
                QStringLiteral("设备应答晚于扫描时限，读数未计入：设备2，%1至%1，共1次").arg(at));
        } else if (outcome == "failed" || outcome == "cut") {
            audits.prepend(QStringLiteral("未采集的扫描：设备2，%1至%1，共1次").arg(at));
            if (outcome == "failed")
                audits.last() += QStringLiteral("；设备2通讯异常，未采集1次");
        }
        const QString mismatch = run.gapsAgainstAudit(1, interval);
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
        if (slowUnit) {
            QVERIFY(run.audits.removeOne("设备2扫描慢于采集间隔，未及时应答的扫描留空"));
            QVERIFY(run.audits.last().contains("；设备2扫描慢于采集间隔，未采集"));
            run.audits.last() = run.audits.last().section(QStringLiteral("；设备2扫描慢于"), 0, 0);
        }
        QCOMPARE(run.audits, audits);
        QCOMPARE(log.lines().size(), kept || outcome == "late" ? 0 : 1);
        QCOMPARE(run.messages,
            outcome == "failed" ? QStringList { "获取通道数据失败!" } : QStringList());
        // The run's end waited for what could still be stored, and not far past it.
        if (outcome == "kept")
            QVERIFY2(last.at >= run.replyTimes[1].last(), qPrintable(QString::number(last.at)));
    }

    // A unit that gives its scan time: its reading is stored under the slot its request went out
    // for only when its reply came within its scan time and the margin of the slot's due time. A
    // unit hung for longer fails at that time and is reopened; a request a link brought into step
    // first sent in a later slot's time is that slot's (a busy machine's few milliseconds past the
    // tolerance are not); the slots so left empty are a gap, never a unit slower than the interval.
    // A unit that gives none keeps the whole limit.
    void readingIsStoredOnlyWithinItsTime_data()
    {
        QTest::addColumn<int>("interval");
        QTest::addColumn<qint64>("scanMs");
        QTest::addColumn<qint64>("sendMs"); // how long request 3 takes to go out
        QTest::addColumn<qint64>("replyMs"); // how long its reply takes then
        QTest::addColumn<int>("slot"); // where its reading is stored, -1: nowhere
        QTest::addColumn<bool>("reopened");
        QTest::addColumn<QStringList>("audits");
        const QString plain = QStringLiteral("采集结束");
        QTest::newRow("2 s, reply within the scan time and margin")
            << 2 << qint64(300) << qint64(0) << qint64(1250) << 3 << false << QStringList { plain };
        // Alive but slow once: late, neither reopened nor told; the slot due while it answered
        // is asked again within its margin.
        QTest::newRow("2 s, hung for 3 s")
            << 2 << qint64(300) << qint64(0) << qint64(3000) << -1 << false
            << QStringList { "设备应答晚于扫描时限，读数未计入：设备2，2026-03-01 "
                             "10:00:06至2026-03-01 10:00:06，共1次",
                   plain };
        // Hung past the next slot's due time, a unit whose replies showed it answers within the
        // interval: the slots it covered are the late reply's, told as such, not as slowness.
        QTest::newRow("2 s, hung for 5 s")
            << 2 << qint64(300) << qint64(0) << qint64(5000) << -1 << false
            << QStringList { "设备应答晚于扫描时限，读数未计入：设备2，2026-03-01 "
                             "10:00:06至2026-03-01 10:00:08，共2次",
                   plain };
        QTest::newRow("2 s, silent for 10.4 s")
            << 2 << qint64(300) << qint64(0) << qint64(10400) << -1 << true
            << QStringList { "未采集的扫描：设备2，2026-03-01 10:00:06至2026-03-01 10:00:16，共6次",
                   plain };
        QTest::newRow("1 s, sent after 1.3 s of quiet")
            << 1 << qint64(50) << qint64(1300) << qint64(50) << 4 << false
            << QStringList { "未采集的扫描：设备2，2026-03-01 10:00:03至2026-03-01 10:00:03，共1次",
                   plain };
        QTest::newRow("1 s, sent within the next slot's tolerance")
            << 1 << qint64(50) << qint64(950) << qint64(50) << 4 << false
            << QStringList { "未采集的扫描：设备2，2026-03-01 10:00:03至2026-03-01 10:00:03，共1次",
                   plain };
        QTest::newRow("1 s, sent just past its slot's tolerance")
            << 1 << qint64(50) << qint64(150) << qint64(50) << 3 << false << QStringList { plain };
        QTest::newRow("2 s, sent after 1.3 s of quiet: measured too late")
            << 2 << qint64(50) << qint64(1300) << qint64(50) << -1 << false
            << QStringList { "设备应答晚于扫描时限，读数未计入：设备2，2026-03-01 "
                             "10:00:06至2026-03-01 10:00:06，共1次",
                   plain };
        // The silence counts from the request's send, not from its slot's due time: alive and
        // late, not reopened. The slot whose request went out in the next one's time is a gap,
        // and the slots the late reply covered join it.
        QTest::newRow("2 s, sent after 3 s of quiet, reply 9.9 s past the send and the scan")
            << 2 << qint64(300) << qint64(3000) << qint64(10200) << -1 << false
            << QStringList { "未采集的扫描：设备2，2026-03-01 10:00:06至2026-03-01 10:00:18，共7次",
                   plain };
        QTest::newRow("2 s, no scan time given, reply after 5 s")
            << 2 << qint64(-1) << qint64(0) << qint64(5000) << 3 << false
            << QStringList { "设备2扫描慢于采集间隔，未及时应答的扫描留空",
                   "采集结束；设备2扫描慢于采集间隔，未采集2次" };
    }
    void readingIsStoredOnlyWithinItsTime()
    {
        QFETCH(int, interval);
        QFETCH(qint64, scanMs);
        QFETCH(qint64, sendMs);
        QFETCH(qint64, replyMs);
        QFETCH(int, slot);
        QFETCH(bool, reopened);
        QFETCH(QStringList, audits);
        FakeRun run;
        run.expected[0] = run.expected[1] = scanMs;
        run.cost = [sendMs, replyMs](int d, Step step, int n) -> qint64 {
            if (d != 1 || n != 3)
                return 0;
            return step == Step::Request ? sendMs : step == Step::Receive ? replyMs : 0;
        };
        run.run(20, interval);
        QCOMPARE(run.scans.size(), AcquisitionLoop::scanCount(20, interval));
        int storedAt = -1;
        for (const auto &scan : qAsConst(run.scans)) {
            QVERIFY(run.unitAnswered(scan, 0));
            if (run.unitAnswered(scan, 1)
                && run.unitReadings(scan, 1).first().section(':', 1, 1).toInt() == 3)
                storedAt = run.slotOf(scan, interval);
        }
        QCOMPARE(storedAt, slot);
        QCOMPARE(run.commands.contains("open 1 done"), reopened);
        QCOMPARE(run.audits, audits);
        if (scanMs >= 0) {
            const QStringList past = run.readingsPastTheirTime(1, interval);
            QVERIFY2(past.isEmpty(), qPrintable(past.join('|')));
        }
        const QString mismatch = run.gapsAgainstAudit(1, interval);
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
        QVERIFY(run.messages.isEmpty());
    }

    // A job's bounds from its due time, its request's send, the unit's declared and learned scan
    // times, the interval and whether it is the planned run's last slot.
    void jobDeadlines_data()
    {
        QTest::addColumn<qint64>("sent"); // -1: not sent yet
        QTest::addColumn<qint64>("declared");
        QTest::addColumn<qint64>("learned");
        QTest::addColumn<int>("interval");
        QTest::addColumn<bool>("last");
        QTest::addColumn<qint64>("storeUntil");
        QTest::addColumn<qint64>("silentAt");
        QTest::addColumn<qint64>("cutAt");
        // Due at 100 s throughout.
        QTest::newRow("declared, 1 s margin")
            << qint64(100050) << qint64(300) << qint64(-1) << 2 << false << qint64(101300)
            << qint64(110350) << qint64(-1);
        QTest::newRow("not sent yet: no silence")
            << qint64(-1) << qint64(300) << qint64(-1) << 2 << false << qint64(101300) << qint64(-1)
            << qint64(-1);
        QTest::newRow("a tenth of a long interval")
            << qint64(100000) << qint64(300) << qint64(-1) << 60 << false << qint64(106300)
            << qint64(110300) << qint64(-1);
        QTest::newRow("silence never before the store bound")
            << qint64(100000) << qint64(300) << qint64(-1) << 600 << false << qint64(160300)
            << qint64(160300) << qint64(-1);
        QTest::newRow("learned slower than declared")
            << qint64(100000) << qint64(1000) << qint64(2400) << 5 << false << qint64(103400)
            << qint64(112400) << qint64(-1);
        QTest::newRow("learned faster than declared")
            << qint64(100000) << qint64(1000) << qint64(400) << 5 << false << qint64(102000)
            << qint64(111000) << qint64(-1);
        QTest::newRow("none declared: learned not used")
            << qint64(100000) << qint64(-1) << qint64(2400) << 5 << false << qint64(-1)
            << qint64(-1) << qint64(-1);
        QTest::newRow("last slot: its close")
            << qint64(100000) << qint64(300) << qint64(-1) << 10 << true << qint64(101300)
            << qint64(110300) << qint64(111000);
        QTest::newRow("last slot: the ending limit")
            << qint64(100000) << qint64(300) << qint64(-1) << 1 << true << qint64(101300)
            << qint64(110300) << qint64(105000);
        QTest::newRow("last slot: a scan past both")
            << qint64(100000) << qint64(12000) << qint64(-1) << 10 << true << qint64(113000)
            << qint64(122000) << qint64(113000);
        QTest::newRow("last slot, none declared")
            << qint64(100000) << qint64(-1) << qint64(-1) << 30 << true << qint64(-1) << qint64(-1)
            << qint64(133000);
    }
    void jobDeadlines()
    {
        QFETCH(qint64, sent);
        QFETCH(qint64, declared);
        QFETCH(qint64, learned);
        QFETCH(int, interval);
        QFETCH(bool, last);
        QFETCH(qint64, storeUntil);
        QFETCH(qint64, silentAt);
        QFETCH(qint64, cutAt);
        const auto d = AcquisitionLoop::jobDeadlines(
            100000, sent, UnitTime(declared, learned, interval), last);
        QCOMPARE(d.storeUntil, storeUntil);
        QCOMPARE(d.silentAt, silentAt);
        QCOMPARE(d.cutAt, cutAt);
    }

    // The scan time learned from the replies: a hang's one or two slow replies do not move it,
    // a unit steadily slower moves it after its first slow replies.
    void learnedScanTime_data()
    {
        QTest::addColumn<QVector<qint64>>("replies");
        QTest::addColumn<qint64>("learned");
        QTest::newRow("too few") << QVector<qint64> { 2400, 2400 } << qint64(-1);
        QTest::newRow("three") << QVector<qint64> { 2500, 2300, 2400 } << qint64(2400);
        QTest::newRow("one hang") << QVector<qint64> { 300, 300, 8300, 300, 300 } << qint64(300);
        QTest::newRow("two hangs") << QVector<qint64> { 300, 8300, 300, 4300, 310 } << qint64(300);
        QTest::newRow("slower from now on")
            << QVector<qint64> { 300, 300, 2400, 2450, 2400, 2420 } << qint64(2400);
        QTest::newRow("only the last five")
            << QVector<qint64> { 100, 100, 100, 900, 900, 900, 900, 900 } << qint64(900);
    }
    void learnedScanTime()
    {
        QFETCH(QVector<qint64>, replies);
        QFETCH(qint64, learned);
        QCOMPARE(UnitTime::learnedFrom(replies), learned);
    }

    // A unit steadily slower than the scan time it declares (1 s declared, 2.4 s taken at 5 s):
    // its first replies are late, then it stores every reading, each within its measured time,
    // never failed; and its one slow reply after a hang of 8 s does not widen the bound (every
    // stored reply within 2.4 s and the margin).
    void unitSlowerThanDeclaredIsLearned()
    {
        FakeRun run;
        run.expected[0] = run.expected[1] = 1000;
        run.cost = [](int d, Step step, int n) -> qint64 {
            if (d != 1 || step != Step::Receive)
                return 0;
            return n == 12 ? 8000 : 2400;
        };
        run.run(100, 5);
        QCOMPARE(run.scans.size(), 21);
        QList<int> empty;
        for (const auto &scan : qAsConst(run.scans)) {
            QVERIFY(run.unitAnswered(scan, 0));
            if (!run.unitAnswered(scan, 1))
                empty << run.slotOf(scan, 5);
        }
        // Late until three replies are known, then the hang's slot and the one due while it
        // hung; stored again from the next one on.
        QCOMPARE(empty, (QList<int> { 0, 1, 2, 12, 13 }));
        QVERIFY(!run.commands.contains("open 1"));
        QVERIFY(run.messages.isEmpty());
        // Each stored reply within 2.4 s and the margin of its slot's due time.
        for (const auto &scan : qAsConst(run.scans)) {
            if (!run.unitAnswered(scan, 1))
                continue;
            const int n = run.unitReadings(scan, 1).first().section(':', 1, 1).toInt();
            const qint64 after
                = run.replyTimes[1].value(n) - (run.startedAt + run.slotOf(scan, 5) * 5000);
            QVERIFY2(after <= 2400 + UnitTime::marginMsOf(5), qPrintable(QString::number(after)));
        }
        const QString mismatch = run.gapsAgainstAudit(1, 5);
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
        QCOMPARE(run.audits.size(), 3);
        QVERIFY2(run.audits.at(0).startsWith(
                     QStringLiteral("设备应答晚于扫描时限，读数未计入：设备2，")),
            qPrintable(run.audits.at(0)));
    }

    // A unit learned slower than it declares is waited for as its replies showed it: one reply
    // past its declared time and the silence margin (1 s declared, 10 s taken, then once 15 s)
    // is late, never cut off and reopened; every reply is taken.
    void learnedScanTimeBoundsTheSilence()
    {
        FakeRun run;
        run.expected[0] = run.expected[1] = 1000;
        run.cost = [](int d, Step step, int n) -> qint64 {
            if (d != 1 || step != Step::Receive)
                return 0;
            return n == 5 ? 15000 : 10000;
        };
        run.run(100, 5);
        QVERIFY(run.count("receive 1") > 6);
        QCOMPARE(run.count("receive 1 done"), run.count("receive 1"));
        QVERIFY(!run.commands.contains("open 1"));
        QVERIFY(run.messages.isEmpty());
        const QString mismatch = run.gapsAgainstAudit(1, 5);
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
        for (const auto &scan : qAsConst(run.scans))
            QVERIFY(run.unitAnswered(scan, 0));
    }

    // One reply delayed past the next slot's due time (2.6 s at 2 s, a 300 ms scan): its own
    // slot stays empty, the unit is asked for the next slot within its margin and stores it,
    // never reopened nor told.
    void oneDelayedReplyCostsOneSlot()
    {
        FakeRun run;
        run.expected[0] = run.expected[1] = 300;
        run.cost = [](int d, Step step, int n) -> qint64 {
            if (step != Step::Receive)
                return 0;
            return d == 1 && n == 5 ? 2600 : 300;
        };
        run.run(40, 2);
        QCOMPARE(run.scans.size(), 21);
        QList<int> empty;
        for (const auto &scan : qAsConst(run.scans)) {
            QVERIFY(run.unitAnswered(scan, 0));
            if (!run.unitAnswered(scan, 1))
                empty << run.slotOf(scan, 2);
        }
        QCOMPARE(empty, QList<int> { 5 });
        QVERIFY(!run.commands.contains("open 1"));
        QVERIFY(run.messages.isEmpty());
        const QStringList past = run.readingsPastTheirTime(1, 2);
        QVERIFY2(past.isEmpty(), qPrintable(past.join('|')));
        QCOMPARE(run.audits,
            (QStringList { "设备应答晚于扫描时限，读数未计入：设备2，2026-03-01 "
                           "10:00:10至2026-03-01 10:00:10，共1次",
                "采集结束" }));
    }

    // 停止 while one unit still measures a slot the other has answered, the planned run's last
    // or any slot under way: the other unit's reading of it is kept and the missing cell told
    // once; a stop before anyone answered it drops it unfinished, as before.
    void stopDuringASlot_data()
    {
        QTest::addColumn<int>("runSeconds");
        QTest::addColumn<int>("stopSlot"); // the slot under way at the stop
        QTest::addColumn<qint64>("stopAfter"); // ms after its due time
        QTest::addColumn<bool>("kept");
        // 60 s at 10 s: the last slot is due at 60 s.
        QTest::newRow("the last slot, the other unit answered") << 60 << 6 << qint64(3000) << true;
        QTest::newRow("the last slot, nobody answered yet") << 60 << 6 << qint64(200) << false;
        QTest::newRow("a slot under way, the other unit answered")
            << 100 << 3 << qint64(3000) << true;
        QTest::newRow("a slot under way, nobody answered yet") << 100 << 3 << qint64(200) << false;
    }
    void stopDuringASlot()
    {
        QFETCH(int, runSeconds);
        QFETCH(int, stopSlot);
        QFETCH(qint64, stopAfter);
        QFETCH(bool, kept);
        FakeRun run;
        run.expected[0] = 1000;
        run.expected[1] = 6000;
        run.cost = [](int d, Step step, int) -> qint64 {
            if (step != Step::Receive)
                return 0;
            return d == 1 ? 5000 : 500;
        };
        run.stopAt(10 + qint64(stopSlot) * 10000 + stopAfter);
        run.run(runSeconds, 10);
        QCOMPARE(run.scans.size(), kept ? stopSlot + 1 : stopSlot);
        const auto &last = run.scans.last();
        QCOMPARE(run.slotOf(last, 10), kept ? stopSlot : stopSlot - 1);
        if (kept) {
            QVERIFY(run.unitAnswered(last, 0));
            QVERIFY(!run.unitAnswered(last, 1));
            const QString at = QDateTime(QDate(2026, 3, 1), QTime(10, 0))
                                   .addSecs(stopSlot * 10)
                                   .toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
            QCOMPARE(run.audits,
                QStringList { QStringLiteral("未采集的扫描：设备2，%1至%1，共1次").arg(at) });
        } else {
            QVERIFY(run.audits.isEmpty());
        }
        QVERIFY(run.messages.isEmpty());
        QCOMPARE(run.captions.last(), Caption::End);
    }

    // The planned end waits for the last slot as long as a unit's reading may still be stored by
    // the scan time the run learned of it, not only the one it declares: a unit declaring 1 s that
    // answers after 6 s keeps its reading of the last slot, whose cell is not told as missing.
    void plannedEndWaitsForTheLearnedScanTime()
    {
        FakeRun run;
        run.expected[0] = run.expected[1] = 1000;
        run.cost = [](int d, Step step, int) -> qint64 {
            return d == 1 && step == Step::Receive ? 6000 : 0;
        };
        run.run(30, 2);
        QCOMPARE(run.scans.size(), AcquisitionLoop::scanCount(30, 2));
        const auto &last = run.scans.last();
        QCOMPARE(run.slotOf(last, 2), 15);
        QVERIFY(run.unitAnswered(last, 0));
        QVERIFY(run.unitAnswered(last, 1));
        QVERIFY2(run.audits.filter(QStringLiteral("未采集的扫描")).isEmpty(),
            qPrintable(run.audits.join('|')));
    }

    // The run has one ending: once its loop is past the planned end it raises the stop flag
    // itself, so that a press of 停止 from then on finds the run over; a press before that is a
    // stop, with no ending row of the loop's.
    void oneEnding_data()
    {
        QTest::addColumn<qint64>("stopAt"); // -1: none
        QTest::addColumn<bool>("planned");
        QTest::newRow("no press") << qint64(-1) << true;
        QTest::newRow("press while the last slot waits") << qint64(10 + 20000 + 300) << false;
        // The last replies at 20.4 s, the logging off until 20.9 s.
        QTest::newRow("press as the units close") << qint64(10 + 20000 + 600) << true;
    }
    void oneEnding()
    {
        QFETCH(qint64, stopAt);
        QFETCH(bool, planned);
        FakeRun run;
        // The ending's logging-off takes a while.
        run.cost = [](int, Step step, int) -> qint64 {
            return step == Step::LoggingOff ? 500 : step == Step::Receive ? 400 : 0;
        };
        bool stopSeenAtTheEnd = false;
        if (stopAt >= 0) {
            run.events[stopAt] = [&run, &stopSeenAtTheEnd] {
                // The window's press: its ending row only when the flag was not up yet.
                stopSeenAtTheEnd = run.stop.exchange(true);
            };
        }
        run.run(20, 10);
        QVERIFY(run.stop);
        QCOMPARE(run.audits.contains("采集结束"), planned);
        if (stopAt >= 0)
            QCOMPARE(stopSeenAtTheEnd, planned);
    }

    // A unit whose scan takes longer than the interval stores every reading it takes, each in the
    // slot it was asked for, and the run hears the count of the slots it passed each time it
    // grows (what the run's open mark keeps for a crash): its last total is the slots it left
    // empty, with one audit row when it first fell behind and the count in the ending row.
    void slowUnitStoresEveryReadingAndTellsItsPassedSlots()
    {
        SkipLog log;
        FakeRun run;
        run.expected[1] = 2500;
        run.cost = [](int d, Step step, int) { return d == 1 && step == Step::Receive ? 2500 : 0; };
        run.run(60, 1);
        QCOMPARE(run.scans.size(), 61);
        int answered = 0;
        for (const auto &scan : qAsConst(run.scans))
            answered += run.unitAnswered(scan, 1) ? 1 : 0;
        QCOMPARE(answered, run.count("receive 1 done"));
        QCOMPARE(run.slowTotals[1], 61 - answered);
        QCOMPARE(run.slowTotals[0], -1);
        QVERIFY(run.unitAnswered(run.scans.last(), 1));
        const QStringList past = run.readingsPastTheirTime(1, 1);
        QVERIFY2(past.isEmpty(), qPrintable(past.join('|')));
        QCOMPARE(run.audits,
            (QStringList { "设备2扫描慢于采集间隔，未及时应答的扫描留空",
                QStringLiteral("采集结束；设备2扫描慢于采集间隔，未采集%1次")
                    .arg(61 - answered) }));
        QVERIFY(log.lines().isEmpty());
        QVERIFY(run.messages.isEmpty());
    }

    // The loop itself late (its thread held 2.5 s while it hands a scan on, the machine busy):
    // the slots it could not ask in time are told once as the program's delay, not as every
    // unit's slowness, and the units are asked again from the next slot.
    void loopsOwnDelayIsNotTheUnitsSlowness()
    {
        SkipLog log;
        FakeRun run;
        run.onScan = [&run](const FakeRun::Scan &scan) {
            if (run.slotOf(scan, 1) == 5)
                run.steady += 2500;
        };
        run.run(20, 1);
        QCOMPARE(run.scans.size(), 21 - 2);
        for (const auto &scan : qAsConst(run.scans)) {
            QVERIFY(scan.passed.isEmpty());
            QVERIFY(run.slotOf(scan, 1) < 6 || run.slotOf(scan, 1) > 7);
        }
        QCOMPARE(run.audits,
            (QStringList { "程序延迟，未按时采集：2026-03-01 10:00:06至2026-03-01 10:00:07，共2次",
                "采集结束" }));
        QCOMPARE(run.slowTotals[0], -1);
        QCOMPARE(run.slowTotals[1], -1);
    }

    // Two units wait for the user; the second comes back by itself: the first keeps its tries
    // every 10 s, the caption stays 继续, and the second's hole is automatic, not the user's.
    void twoUnitsWaitOneComesBack()
    {
        FakeRun run;
        run.ok = [&run](int d, Step step, int n) {
            if (step == Step::Request && n == 5)
                return false;
            if (step == Step::Open)
                return d == 1 && run.steady >= 20000;
            return true;
        };
        run.stopAt(150000);
        run.run(0, 1);
        QCOMPARE(run.messages.size(), 2);
        QCOMPARE(
            run.captions, (QList<Caption> { Caption::Continue, Caption::Continue, Caption::End }));
        QCOMPARE(run.audits.filter(QStringLiteral("继续")).size(), 0);
        QVERIFY2(run.audits.first().startsWith(QStringLiteral("自动恢复采集：设备2，")),
            qPrintable(run.audits.first()));
        QVERIFY2(run.audits.last().startsWith(QStringLiteral("通讯异常后终止采集：设备1，")),
            qPrintable(run.audits.last()));
        // The reopen at 5.5 s, then tries 2, 5, 10 s apart and every 10 s until the stop at 150 s.
        QCOMPARE(run.count("open 0"), 1 + 15);
    }

    // The status line names the unit that waits for the user until that unit answers again,
    // whatever the other unit does meanwhile (answers, is late once).
    void statusKeepsTheFailedUnitUntilItAnswers()
    {
        FakeRun run;
        const qint64 backAt = 50000;
        run.ok = [&run, backAt](int d, Step step, int n) {
            if (d != 0)
                return true;
            if (step == Step::Request)
                return n != 5;
            return step != Step::Open || run.steady >= backAt;
        };
        run.cost = [](int d, Step step, int n) {
            return d == 1 && step == Step::Receive && n == 15 ? 3500 : 0;
        };
        run.run(80, 1);
        const int told = run.statuses.indexOf(QStringLiteral("设备1通讯异常，等待设备恢复..."));
        QVERIFY(told > 0);
        QCOMPARE(run.statuses.value(told + 1), QStringLiteral("采集中..."));
        int firstBack = -1;
        for (const auto &scan : qAsConst(run.scans)) {
            if (run.slotOf(scan, 1) > 5 && run.unitAnswered(scan, 0)) {
                firstBack = run.slotOf(scan, 1);
                break;
            }
        }
        QVERIFY(firstBack > 0);
        // Not before the unit answered (its slot's request, the grid point less the tolerance).
        QVERIFY2(run.statusAt.at(told + 1) >= 10 + qint64(firstBack) * 1000 - 100,
            qPrintable(
                QStringLiteral("%1 vs slot %2").arg(run.statusAt.at(told + 1)).arg(firstBack)));
    }

    // Two units' holes over the same slots that end differently are two rows.
    void sameSlotsDifferentEndingsAreTwoRows()
    {
        FakeRun run;
        // Unit 1 switched off, unit 2 connected and silent, both from the same scan.
        run.downBetween(0, 5000, 1000000, false);
        run.downBetween(1, 5000, 1000000, true);
        run.stopAt(30000);
        run.run(0, 1);
        const QStringList gaps = run.audits.filter(QStringLiteral("未采集"));
        QCOMPARE(gaps.size(), 2);
        QVERIFY2(gaps.filter(QStringLiteral("通讯异常后终止采集：设备1，")).size() == 1,
            qPrintable(gaps.join('|')));
        QVERIFY2(gaps.filter(QStringLiteral("未采集的扫描：设备2，")).size() == 1,
            qPrintable(gaps.join('|')));
        // The same slots: the same first and last time and count.
        QCOMPARE(
            gaps[0].section(QStringLiteral("2026"), 1), gaps[1].section(QStringLiteral("2026"), 1));
    }

    // Three days at 1 s of one unit with outages, on the fake clock only: every stamp on the grid
    // and never before its request, and every slot either measured or in one gap's audit row.
    void seventyTwoHoursWithOutages()
    {
        FakeRun run;
        run.devices = 1;
        run.channels = 1;
        // Every fourth outage the unit stays off for 7.5 minutes and is taken back by itself.
        qint64 offUntil = -1;
        int failures = 0;
        run.cost = [](int, Step step, int n) {
            if (step == Step::Request)
                return 20;
            return step == Step::Receive && n % 5000 == 17 ? 4300 : 0;
        };
        run.ok = [&](int, Step step, int n) {
            if (step == Step::Open)
                return run.steady >= offUntil;
            if (step != Step::Request || n % 20000 != 9999)
                return true;
            if (++failures % 4 == 0)
                offUntil = run.steady + 450000;
            return false;
        };
        run.run(72 * 3600, 1);
        QVERIFY(run.scans.size() > 250000);
        QVERIFY(run.messages.size() >= 1);
        qint64 previous = -1;
        for (const auto &scan : qAsConst(run.scans)) {
            const qint64 offset = run.runStart.msecsTo(scan.time);
            QCOMPARE(offset % 1000, qint64(0));
            QVERIFY(offset > previous);
            previous = offset;
            const qint64 requested = run.requestOf(scan, 0);
            QVERIFY(10 + offset >= requested - 100);
            QVERIFY(10 + offset < requested + 1000 - 100);
        }
        QCOMPARE(run.scans.last().time, run.runStart.addSecs(72 * 3600));
        int gapped = 0;
        for (const QString &row : qAsConst(run.audits)) {
            if (row.contains(QStringLiteral("共")))
                gapped += row.section(QStringLiteral("共"), 1).chopped(1).toInt();
        }
        // The slots passed while a 4.3 s scan was still in time: counted in the ending row.
        QVERIFY2(
            run.audits.last().startsWith(QStringLiteral("采集结束；设备1扫描慢于采集间隔，未采集")),
            qPrintable(run.audits.last()));
        gapped += run.audits.last().section(QStringLiteral("未采集"), 1).chopped(1).toInt();
        QCOMPARE(
            run.audits.count(QStringLiteral("设备1扫描慢于采集间隔，未及时应答的扫描留空")), 1);
        QCOMPARE(run.scans.size() + gapped, 72 * 3600 + 1);
    }

    // A unit that declares 0.3 s and takes 2.5 s at 1 s is slower than the interval once its
    // replies have shown it (its learned scan time, not the declared one, decides): the slots it
    // passes are its slowness, counted at the end, not late replies, and the status stops saying
    // it is awaited every slot.
    void unitLearnedSlowerThanTheIntervalIsSlowNotLate()
    {
        FakeRun run;
        run.expected[0] = run.expected[1] = 300;
        run.cost = [](int d, Step step, int) { return d == 1 && step == Step::Receive ? 2500 : 0; };
        run.run(60, 1);
        QCOMPARE(run.scans.size(), 61);
        // The first replies, before three are known, are late for the 0.3 s declared.
        const QStringList late = run.audits.filter(QStringLiteral("设备应答晚于扫描时限"));
        QCOMPARE(late.size(), 1);
        QVERIFY2(late.first().endsWith(QStringLiteral("10:00:00至2026-03-01 10:00:06，共7次")),
            qPrintable(late.first()));
        QVERIFY(run.slowTotals[1] > 30);
        QCOMPARE(run.audits.filter(QStringLiteral("设备2扫描慢于采集间隔")).size(), 2);
        // Awaited only while its first replies are learned, within the late row's slots.
        QVERIFY2(run.statuses.count(QStringLiteral("等待设备2应答...")) <= 7,
            qPrintable(run.statuses.join('|')));
        const QString mismatch = run.gapsAgainstAudit(1, 1);
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    }

    // A unit slower than the interval for a while, then back within it for minutes: one late
    // reply of it is told as a late reply with its own row, not added to the slots it passed for
    // being slow. Its scan fits the interval though not with the margin added.
    void lateReplyAfterASlowSpellHasItsOwnRow_data()
    {
        QTest::addColumn<int>("interval");
        QTest::addColumn<qint64>("scan"); // declared and taken, but in the spell
        QTest::addColumn<qint64>("spell"); // each reply's time in the spell
        QTest::addColumn<qint64>("late"); // the one late reply's time, minutes later
        QTest::addColumn<QStringList>("audits");
        QTest::newRow("a reply that passes slots")
            << 2 << qint64(1200) << qint64(3000) << qint64(7500)
            << QStringList { "设备应答晚于扫描时限，读数未计入：设备2，"
                             "2026-03-01 10:00:06至2026-03-01 "
                             "10:00:16，共6次",
                   "设备2扫描慢于采集间隔，未及时应答的扫描留空",
                   "设备应答晚于扫描时限，读数未计入：设备2，"
                   "2026-03-01 10:01:26至2026-03-01 "
                   "10:01:32，共4次",
                   "采集结束；设备2扫描慢于采集间隔，未采集1次" };
        QTest::newRow("a reply late within its slot")
            << 10 << qint64(3000) << qint64(12000) << qint64(6000)
            << QStringList { "设备应答晚于扫描时限，读数未计入：设备2，"
                             "2026-03-01 10:00:30至2026-03-01 "
                             "10:01:40，共8次",
                   "设备2扫描慢于采集间隔，未及时应答的扫描留空",
                   "设备应答晚于扫描时限，读数未计入：设备2，"
                   "2026-03-01 10:07:40至2026-03-01 "
                   "10:07:40，共1次",
                   "采集结束；设备2扫描慢于采集间隔，未采集2次" };
    }
    void lateReplyAfterASlowSpellHasItsOwnRow()
    {
        QFETCH(int, interval);
        QFETCH(qint64, scan);
        QFETCH(qint64, spell);
        QFETCH(qint64, late);
        QFETCH(QStringList, audits);
        FakeRun run;
        run.expected[0] = run.expected[1] = scan;
        run.cost = [=](int d, Step step, int n) -> qint64 {
            if (d != 1 || step != Step::Receive)
                return 0;
            if (n >= 3 && n < 9)
                return spell;
            return n == 40 ? late : scan;
        };
        run.run(100 * interval, interval);
        QCOMPARE(run.audits, audits);
        QVERIFY(!run.commands.contains("open 1"));
        QVERIFY(run.messages.isEmpty());
        const QString mismatch = run.gapsAgainstAudit(1, interval);
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    }

    // A unit reopened after a failed scan, its reopen ending half a second after the next slot's
    // due time (2 s, a 0.3 s scan) while the other unit still measures that slot: in an outage
    // it catches no slot up, so that slot stays empty and its reading is stored under the slot
    // after, within its time.
    void unitInAnOutageCatchesNoSlotUp()
    {
        FakeRun run;
        run.expected[0] = 1000;
        run.expected[1] = 300;
        run.ok
            = [](int d, Step step, int n) { return !(d == 1 && step == Step::Receive && n == 5); };
        run.cost = [&run](int d, Step step, int n) -> qint64 {
            if (d == 1 && step == Step::Configure && n == 0)
                return run.startedAt + 6 * 2000 + 500 - run.steady;
            if (step != Step::Receive)
                return 0;
            return d == 0 ? 800 : 300;
        };
        run.run(30, 2);
        QList<int> empty;
        for (const auto &scan : qAsConst(run.scans)) {
            QVERIFY(run.unitAnswered(scan, 0));
            if (!run.unitAnswered(scan, 1))
                empty << run.slotOf(scan, 2);
        }
        QCOMPARE(empty, (QList<int> { 5, 6 }));
        const QStringList past = run.readingsPastTheirTime(1, 2);
        QVERIFY2(past.isEmpty(), qPrintable(past.join('|')));
        QVERIFY(run.messages.isEmpty());
    }

    // The loop held half a second past a slot's due time (2 s) while the units are idle: no unit
    // was busy, so none catches the slot up; it is lost and told once as the program's delay.
    void loopHeldWithinTheMarginIsTheProgramsDelay()
    {
        FakeRun run;
        run.expected[0] = run.expected[1] = 300;
        run.onScan = [&run](const FakeRun::Scan &scan) {
            if (run.slotOf(scan, 2) == 5)
                run.steady = run.startedAt + 6 * 2000 + 500;
        };
        run.run(20, 2);
        QList<int> handedOn;
        for (const auto &scan : qAsConst(run.scans)) {
            QVERIFY(scan.passed.isEmpty());
            handedOn << run.slotOf(scan, 2);
        }
        QVERIFY(!handedOn.contains(6));
        QVERIFY(handedOn.contains(7));
        QCOMPARE(run.audits,
            (QStringList { "程序延迟，未按时采集：2026-03-01 10:00:12至2026-03-01 10:00:12，共1次",
                "采集结束" }));
    }

    // A unit switched off whose every try waits 4 s for its connect: the tries come at most
    // RetryMs apart, the connect's wait included, and once it is back it is read again within
    // RetryMs and a slot.
    void triesAfterAnOutageIncludeTheConnectsWait()
    {
        FakeRun run;
        run.expected[0] = run.expected[1] = 300;
        const qint64 off = 5000;
        const qint64 on = 75000;
        QList<qint64> opens;
        run.cost = [&](int d, Step step, int) -> qint64 {
            const bool down = d == 0 && run.steady >= off && run.steady < on;
            if (d == 0 && step == Step::Open) {
                opens << run.steady;
                return down ? 4000 : 0;
            }
            return 0;
        };
        run.ok = [&](int d, Step step, int) {
            const bool down = d == 0 && run.steady >= off && run.steady < on;
            return !(down && (step == Step::Request || step == Step::Open));
        };
        run.run(120, 2);
        // The tries after the notice: none further apart than RetryMs from the start of the one
        // before, and every one after the quick tries exactly that far.
        QList<qint64> spacing;
        for (int i = 2; i < opens.size() && opens.at(i) < on; ++i)
            spacing << opens.at(i) - opens.at(i - 1);
        QVERIFY(spacing.size() >= 5);
        for (qint64 gap : qAsConst(spacing))
            QVERIFY2(gap <= UnitTime::RetryMs, qPrintable(QString::number(gap)));
        QCOMPARE(spacing.last(), UnitTime::RetryMs);
        qint64 readAgain = -1;
        for (const auto &scan : qAsConst(run.scans)) {
            if (scan.at >= on && run.unitAnswered(scan, 0)) {
                readAgain = run.startedAt + run.slotOf(scan, 2) * 2000;
                break;
            }
        }
        QVERIFY(readAgain >= on);
        QVERIFY2(readAgain <= on + UnitTime::RetryMs + 2000,
            qPrintable(QString::number(readAgain - on)));
    }

    // A try that takes longer than the spacing of the tries (a connect waiting out its own
    // limit) is followed about a second after it ends, never at once: tries back to back would
    // keep a unit that is still off busy with nothing but connects.
    void aTryLongerThanTheSpacingIsFollowedSoonNotAtOnce()
    {
        FakeRun run;
        run.expected[0] = run.expected[1] = 300;
        const qint64 off = 5000;
        const qint64 on = 95000;
        const qint64 connect = UnitTime::RetryMs + 2000;
        QList<qint64> opens;
        run.cost = [&](int d, Step step, int) -> qint64 {
            const bool down = d == 0 && run.steady >= off && run.steady < on;
            if (d == 0 && step == Step::Open) {
                opens << run.steady;
                return down ? connect : 0;
            }
            return 0;
        };
        run.ok = [&](int d, Step step, int) {
            const bool down = d == 0 && run.steady >= off && run.steady < on;
            return !(down && (step == Step::Request || step == Step::Open));
        };
        run.run(140, 2);
        QList<qint64> spacing;
        for (int i = 2; i < opens.size() && opens.at(i) < on; ++i)
            spacing << opens.at(i) - opens.at(i - 1);
        QVERIFY(spacing.size() >= 4);
        for (qint64 gap : qAsConst(spacing)) {
            QVERIFY2(gap >= connect + UnitTime::HeardRetryMs, qPrintable(QString::number(gap)));
            QVERIFY2(
                gap <= connect + UnitTime::HeardRetryMs + 2000, qPrintable(QString::number(gap)));
        }
    }

    // The real sleeper's wait for a grid point, on a fake monotonic clock: one sleep to the point
    // itself once it is near (never a poll of short sleeps, each a chance to wake late), slices
    // of StopLookMs before that, never back before the point, a stop seen within a slice.
    void systemSleeperWaitsForTheGridPoint_data()
    {
        QTest::addColumn<qint64>("dueUs");
        QTest::addColumn<qint64>("earlyUs"); // the first wake-up for each time comes this early
        QTest::addColumn<qint64>("lateUs"); // every wake-up comes this late
        QTest::addColumn<qint64>("stopAtUs"); // -1: no stop
        QTest::newRow("one interval ahead")
            << qint64(1000000) << qint64(0) << qint64(0) << qint64(-1);
        QTest::newRow("between slices") << qint64(1234567) << qint64(0) << qint64(0) << qint64(-1);
        QTest::newRow("near") << qint64(800) << qint64(0) << qint64(0) << qint64(-1);
        QTest::newRow("woken early") << qint64(1000000) << qint64(300) << qint64(0) << qint64(-1);
        QTest::newRow("woken late") << qint64(1000000) << qint64(0) << qint64(2000) << qint64(-1);
        QTest::newRow("already due") << qint64(0) << qint64(0) << qint64(0) << qint64(-1);
        QTest::newRow("stopped") << qint64(60000000) << qint64(0) << qint64(0) << qint64(3000000);
    }
    void systemSleeperWaitsForTheGridPoint()
    {
        QFETCH(qint64, dueUs);
        QFETCH(qint64, earlyUs);
        QFETCH(qint64, lateUs);
        QFETCH(qint64, stopAtUs);
        const qint64 startNs = 5000000000;
        const qint64 dueNs = startNs + dueUs * 1000;
        const qint64 stopAtNs = stopAtUs < 0 ? -1 : startNs + stopAtUs * 1000;
        qint64 nowNs = startNs;
        std::atomic<bool> stop { false };
        QList<qint64> asked;
        const auto sleepUntilNs = [&](qint64 targetNs) {
            const bool repeat = !asked.isEmpty() && asked.last() == targetNs;
            asked << targetNs;
            const qint64 woke = targetNs + lateUs * 1000 - (repeat ? 0 : earlyUs * 1000);
            // The stop comes from another thread; the sleep itself goes on to its end.
            if (stopAtNs >= 0 && stopAtNs <= woke)
                stop = true;
            nowNs = std::max(nowNs, woke);
        };
        SystemRunClock::waitUntil(
            dueNs, stop, [&] { return nowNs; }, sleepUntilNs);

        const qint64 sliceNs = SystemRunClock::StopLookMs * 1000000;
        if (stopAtNs >= 0) {
            QVERIFY(stop);
            QVERIFY2(nowNs <= stopAtNs + sliceNs + lateUs * 1000,
                qPrintable(QString::number(nowNs - stopAtNs)));
            QVERIFY(nowNs < dueNs);
            return;
        }
        QVERIFY2(nowNs >= dueNs, qPrintable(QString::number(dueNs - nowNs)));
        QVERIFY(nowNs <= dueNs + lateUs * 1000);
        if (dueUs == 0) {
            QVERIFY(asked.isEmpty());
            return;
        }
        // The point itself is the last time asked for, and no time beyond it ever is.
        QCOMPARE(asked.last(), dueNs);
        for (qint64 target : qAsConst(asked))
            QVERIFY(target <= dueNs);
        // Slices while the point is far; early wake-ups cost a slice and a sleep again at most.
        const qint64 slices = (dueNs - startNs + sliceNs - 1) / sliceNs;
        QVERIFY2(asked.size() <= slices + (earlyUs > 0 ? 2 : 0),
            qPrintable(QString::number(asked.size())));
    }
};

QTEST_GUILESS_MAIN(TestAcquisitionLoop)
#include "tst_acquisitionloop.moc"
