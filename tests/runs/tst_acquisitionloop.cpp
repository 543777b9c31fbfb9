#include <QtTest>

#include <climits>
#include <functional>
#include <map>

#include "AcquisitionLoop.h"

namespace {

using Caption = AcquisitionLoop::Caption;

const QDateTime Wall = QDateTime(QDate(2026, 3, 1), QTime(10, 0, 0));

// Clock, sleeper, devices and sink of a run in one object: time moves only when the loop sleeps or
// a device call is given a cost, and scripted events fire at their steady time.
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
        qint64 requestedAt; // steady time of the request whose readings these are
    };

    int devices = 2;
    int channels = 3;
    qint64 steady = 0;
    QDateTime wallAtZero = Wall;
    std::map<qint64, std::function<void()>> events;
    // Per scan request (counted over the whole run, from 0): its cost in ms and whether it works.
    std::function<qint64(int)> requestCost = [](int) { return 0; };
    std::function<bool(int)> requestOk = [](int) { return true; };
    std::function<int(int device)> replyCount;
    // Per reply (device, request number): true while the device stays silent; a silent reply
    // waits in 10 ms polls until the loop gives the wait up.
    std::function<bool(int device, int request)> silent;
    std::function<bool()> giveUp;
    qint64 lastRequestAt = 0;
    // Per open call (counted from 0).
    std::function<bool(int)> openOk = [](int) { return true; };
    std::atomic<bool> stop { false };
    std::atomic<bool> wait { false };

    QList<Scan> scans;
    QStringList messages;
    QStringList audits;
    QList<Caption> captions;
    QStringList statuses;
    QStringList commands;
    QDateTime runStart;
    int requests = 0;
    int opens = 0;
    qint64 sleptMs = 0;

    void advance(qint64 ms)
    {
        const qint64 target = steady + ms;
        while (!events.empty() && events.begin()->first <= target) {
            auto event = events.begin()->second;
            steady = std::max(steady, events.begin()->first);
            events.erase(events.begin());
            event();
        }
        steady = std::max(steady, target);
    }

    qint64 steadyMs() override { return steady; }
    QDateTime now() override { return wallAtZero.addMSecs(steady); }
    void sleepMs(int ms) override
    {
        sleptMs += ms;
        advance(ms);
    }
    void sleepUntil(qint64 deadline, const std::atomic<bool> &stopFlag) override
    {
        while (!stopFlag && steady < deadline) {
            const qint64 next
                = events.empty() ? deadline : std::min(deadline, events.begin()->first);
            advance(std::max<qint64>(next - steady, 0));
            if (next == deadline)
                break;
        }
    }

    int deviceCount() const override { return devices; }
    int channelCount(int) const override { return channels; }
    bool request(int device) override
    {
        commands << QStringLiteral("request %1").arg(device);
        if (device != 0)
            return true;
        lastRequestAt = steady;
        const int n = requests++;
        advance(requestCost(n));
        return requestOk(n);
    }
    bool receive(int device, QStringList &values) override
    {
        commands << QStringLiteral("receive %1").arg(device);
        if (silent && silent(device, requests - 1)) {
            // A driver's reply wait: it polls until its own limit, far beyond the run's.
            for (int poll = 0; poll < 100000; ++poll) {
                if (giveUp && giveUp())
                    return false;
                advance(10);
            }
            return false;
        }
        const int count = replyCount ? replyCount(device) : channels;
        for (int c = 0; c < count; ++c)
            values << QStringLiteral("%1.%2").arg(device).arg(c);
        return true;
    }
    bool isOpen(int) override { return true; }
    bool open(int device) override
    {
        commands << QStringLiteral("open %1").arg(device);
        return openOk(opens++);
    }
    void close(int device) override { commands << QStringLiteral("close %1").arg(device); }
    bool configure(int device) override
    {
        commands << QStringLiteral("configure %1").arg(device);
        return true;
    }
    void setLogging(int device, bool on) override
    {
        commands << QStringLiteral("logging %1 %2").arg(device).arg(on ? "on" : "off");
    }
    void setGiveUp(std::function<bool()> check) override { giveUp = std::move(check); }

    void started(const QDateTime &start) override { runStart = start; }
    void scan(const QDateTime &time, const QStringList &readings) override
    {
        scans.append({ time, steady, readings, lastRequestAt });
    }
    void message(const QString &, const QString &text) override
    {
        messages << text;
        messageAt << steady;
    }
    QList<qint64> messageAt;
    void audit(const QString &text) override { audits << text; }
    void caption(Caption c) override { captions << c; }
    void status(const QString &text) override { statuses << text; }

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
        loop.run(settings);
    }

    void stopAt(qint64 ms)
    {
        events[ms] = [this] { stop = true; };
    }
};

// The log lines of skipped slots written while it lives.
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
        }
        // A start in the past: acquisition begins after the first 10 ms look.
        QCOMPARE(run.runStart, Wall.addMSecs(10));
        QCOMPARE(run.scans[0].at, qint64(10));
        QCOMPARE(run.scans[1].at, qint64(10 + 10000));
        QCOMPARE(run.audits, QStringList { "采集结束" });
        QVERIFY(run.messages.isEmpty());
        QCOMPARE(run.captions, QList<Caption> { Caption::End });
        QCOMPARE(run.statuses, (QStringList { "开始等待中...", "采集中...", "采集结束。" }));
        QCOMPARE(run.commands.mid(0, 2), (QStringList { "logging 0 on", "logging 1 on" }));
        QCOMPARE(run.commands.mid(run.commands.size() - 4),
            (QStringList { "logging 0 off", "close 0", "logging 1 off", "close 1" }));
        // Every device is asked before any reply is read.
        QCOMPARE(run.commands.mid(2, 4),
            (QStringList { "request 0", "request 1", "receive 0", "receive 1" }));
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
        QVERIFY(run.commands.contains("close 1"));
    }

    void waitsForThePlannedStart()
    {
        FakeRun run;
        run.run(10, 10, true, 30000);
        QVERIFY(run.runStart > Wall.addSecs(30));
        QVERIFY(run.runStart <= Wall.addMSecs(30020));
        QCOMPARE(run.scans.size(), 2);
    }

    // Requests that fail or succeed late: a scan is stamped with the first slot at or after its
    // request (less a tenth of I), the slots passed stay empty and are logged, the rest of the
    // run goes on as before.
    void stampsNeverBeforeTheirRequest_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("firstAfter"); // the slot of the first scan after the trouble
        QTest::addColumn<QString>("skipped"); // the one log line: first, last, count
        QTest::addColumn<int>("notices");
        QTest::addColumn<int>("skippedCount");
        // 25 s for scan 0: measured from 0 to 25 s, next asked at the 30 s slot.
        QTest::newRow("slow scan 25 s") << "slow" << 3 << "10:00:10 至 2026-03-01 10:00:20，共2次" << 0 << 2;
        // Scan 2 fails after 90 s; the reopen 0.5 s later measures at 110.5 s: slot 110 s.
        QTest::newRow("90 s failure, automatic reopen")
            << "reopen" << 11 << "10:00:20 至 2026-03-01 10:01:40，共9次" << 0 << 9;
        // Scan 2 fails after 90 s, the reopen fails, the user continues at 150 s.
        QTest::newRow("90 s failure, user wait")
            << "user" << 15 << "10:00:20 至 2026-03-01 10:02:20，共13次" << 1 << 13;
    }
    void stampsNeverBeforeTheirRequest()
    {
        QFETCH(QString, kind);
        QFETCH(int, firstAfter);
        QFETCH(QString, skipped);
        QFETCH(int, notices);
        QFETCH(int, skippedCount);
        SkipLog log;
        FakeRun run;
        if (kind == "slow") {
            run.requestCost = [](int n) { return n == 0 ? 25000 : 100; };
        } else {
            run.requestCost = [](int n) { return n == 2 ? 90000 : 0; };
            run.requestOk = [](int n) { return n != 2; };
            if (kind == "user") {
                run.openOk = [](int n) { return n >= 1; };
                run.events[10 + 150000] = [&run] { run.wait = false; };
            }
        }
        run.run(200);
        const int slotCount = 21;
        const qint64 tolerance = 1000;
        int previous = -1;
        int afterGap = -1;
        for (const auto &scan : qAsConst(run.scans)) {
            const qint64 offset = run.runStart.msecsTo(scan.time);
            QCOMPARE(offset % 10000, qint64(0));
            const int slot = int(offset / 10000);
            QVERIFY(slot > previous);
            if (slot != previous + 1 && afterGap < 0)
                afterGap = slot;
            previous = slot;
            // The slot's steady time (the run starts at 10 ms) against the request.
            QVERIFY2(10 + offset >= scan.requestedAt - tolerance,
                qPrintable(QStringLiteral("slot %1 asked at %2").arg(slot).arg(scan.requestedAt)));
            QVERIFY(scan.at >= 10 + offset - tolerance);
        }
        QCOMPARE(afterGap, firstAfter);
        // Every slot is either measured or logged as skipped; the run still ends at its end.
        QCOMPARE(run.scans.size(), slotCount - skippedCount);
        QCOMPARE(run.scans.last().time, run.runStart.addSecs(200));
        QCOMPARE(log.lines().size(), 1);
        QVERIFY2(log.lines().first().endsWith(skipped), qPrintable(log.lines().first()));
        QCOMPARE(run.messages.count(QStringLiteral("通讯异常，请关闭设备重试！")), notices);
        QCOMPARE(run.audits, QStringList { "采集结束" });
        QCOMPARE(run.captions.last(), Caption::End);
    }

    // A device that stops answering: its reading fails at its limit (max(60 s, 3 I) from the
    // request, the automatic reopen's scan included), whatever retries the driver has left, and
    // the user is told; the status line names the device meanwhile. Stop ends such a wait.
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
        run.silent = [](int device, int request) { return device == 1 && request >= 2; };
        const qint64 failingRequest = 10 + 2 * qint64(interval) * 1000;
        run.stopAt(failingRequest + limit + 30000);
        run.run(0, interval);
        QCOMPARE(run.messages.size(), 1);
        QCOMPARE(run.messages.first(), QStringLiteral("通讯异常，请关闭设备重试！"));
        QVERIFY2(run.messageAt.first() <= failingRequest + limit,
            qPrintable(QString::number(run.messageAt.first() - failingRequest)));
        // Not before the limit's first part: the driver's own retries were not cut short early.
        QVERIFY(run.messageAt.first() >= failingRequest + limit - AcquisitionLoop::ReopenReserveMs);
        QVERIFY(run.statuses.contains(QStringLiteral("等待设备2应答...")));
        QCOMPARE(run.scans.size(), 2);
        // The stop came during the user wait: the run ended at once.
        QCOMPARE(run.captions.last(), Caption::End);
        QVERIFY(run.steady <= failingRequest + limit + 30000 + 100);
    }

    void stopEndsALongDriverWait()
    {
        FakeRun run;
        run.silent = [](int device, int request) { return device == 0 && request >= 1; };
        run.stopAt(10 + 10000 + 20000);
        run.run(0);
        QCOMPARE(run.scans.size(), 1);
        QVERIFY(run.messages.isEmpty());
        QCOMPARE(run.captions.last(), Caption::End);
        // Given up within one poll of the stop.
        QVERIFY2(run.steady <= 10 + 30000 + 10, qPrintable(QString::number(run.steady)));
        QCOMPARE(run.commands.last(), QStringLiteral("close 1"));
    }

    void automaticReopen()
    {
        FakeRun run;
        run.requestOk = [](int n) { return n != 2; };
        run.run(60);
        QCOMPARE(run.scans.size(), 7);
        // The scan after the reopen carries the failed scan's time; the grid is kept.
        QCOMPARE(run.scans[2].time, run.runStart.addSecs(20));
        QCOMPARE(run.scans[3].at, qint64(10 + 30000));
        QVERIFY(run.messages.isEmpty());
        QCOMPARE(run.captions, QList<Caption> { Caption::End });
        // The last request of the loop worked: a normal end.
        QCOMPARE(run.audits, QStringList { "采集结束" });
        QVERIFY(!run.commands.contains("configure 0"));
        const int firstClose = run.commands.indexOf("close 0");
        QCOMPARE(run.commands.mid(firstClose, 4),
            (QStringList { "close 0", "close 1", "open 0", "open 1" }));
    }

    void userWait()
    {
        FakeRun run;
        run.requestOk = [](int n) { return n != 2; };
        // The automatic reopen fails; the user continues 95 s after the recovery began.
        run.openOk = [](int n) { return n >= 1; };
        const qint64 failedAt = 10 + 20000;
        run.events[failedAt + 95000] = [&run] { run.wait = false; };
        run.run(200);
        QCOMPARE(run.messages, QStringList { "通讯异常，请关闭设备重试！" });
        QCOMPARE(run.captions, (QList<Caption> { Caption::Continue, Caption::Stop, Caption::End }));
        // Measured when the user continued (115 s): the first slot from then on.
        QCOMPARE(run.scans[2].time, run.runStart.addSecs(120));
        QCOMPARE(run.scans[3].time, run.runStart.addSecs(130));
        QCOMPARE(run.scans.size(), 21 - 10);
        QVERIFY(run.commands.contains("configure 0"));
        QVERIFY(run.commands.contains("configure 1"));
        const int configured = run.commands.indexOf("configure 0");
        QCOMPARE(run.commands.at(configured + 1), QStringLiteral("logging 0 on"));
        for (int k = 1; k < run.scans.size(); ++k)
            QVERIFY(run.scans[k].time > run.scans[k - 1].time);
    }

    void repeatedNoticeWhileTheLinkStaysDown()
    {
        FakeRun run;
        run.requestOk = [](int n) { return n != 1; };
        run.openOk
            = [](int n) { return n >= 2; }; // automatic reopen and the first try after 继续 fail
        run.events[20000] = [&run] { run.wait = false; };
        run.events[40000] = [&run] { run.wait = false; };
        run.run(30);
        QCOMPARE(run.messages.count("通讯异常，请关闭设备重试！"), 2);
        QCOMPARE(run.captions.count(Caption::Continue), 2);
    }

    void lastScanFailedReportsTheError()
    {
        FakeRun run;
        // The last request fails, the automatic reopen cures it: judged on the request.
        run.requestOk = [](int n) { return n != 2; };
        run.run(20);
        QCOMPARE(run.scans.size(), 3);
        QCOMPARE(run.messages, QStringList { "写通道数据失败!" });
        QCOMPARE(run.audits, QStringList { "通讯异常，采集终止" });
    }

    void wrongValueCountFailsTheScan()
    {
        FakeRun run;
        int replies = 0;
        run.replyCount = [&](int device) { return device == 1 && replies++ == 1 ? 2 : 3; };
        run.run(20);
        QCOMPARE(run.scans.size(), 3);
        for (const auto &scan : qAsConst(run.scans))
            QCOMPARE(scan.readings.size(), 6);
        QVERIFY(run.commands.contains("open 0"));
        QVERIFY(run.statuses.contains("设备2返回2个数据，与3个通道不符！"));
    }

    void stops_data()
    {
        QTest::addColumn<QString>("where");
        QTest::newRow("waiting for the start") << "start";
        QTest::newRow("mid-scan") << "scan";
        QTest::newRow("in the reopen") << "reopen";
        QTest::newRow("in the user wait") << "user";
    }
    void stops()
    {
        QFETCH(QString, where);
        FakeRun run;
        qint64 startIn = -1000;
        if (where == "start") {
            startIn = 60000;
            run.stopAt(30000);
        } else if (where == "scan") {
            // Stop while device 0 answers scan 3: scan 3 is not delivered.
            run.requestCost = [](int n) { return n == 3 ? 500 : 0; };
            run.stopAt(10 + 30000 + 200);
        } else {
            run.requestOk = [](int n) { return n != 2; };
            if (where == "user")
                run.openOk = [](int n) { return n >= 1; };
            run.stopAt(10 + 20000 + (where == "reopen" ? 200 : 60000));
        }
        run.run(100, 10, true, startIn);
        QCOMPARE(run.captions.last(), Caption::End);
        QVERIFY(run.audits.isEmpty());
        QVERIFY(!run.statuses.contains("采集结束。"));
        if (where == "start") {
            QVERIFY(run.scans.isEmpty());
            QVERIFY(run.commands.isEmpty()); // the window closes the devices
            return;
        }
        QCOMPARE(run.scans.size(), where == "scan" ? 3 : 2);
        QVERIFY(run.commands.contains("logging 1 off"));
        QCOMPARE(run.commands.last(), QStringLiteral("close 1"));
    }

    // Three days at 1 s with outages, on the fake clock only.
    void seventyTwoHoursWithOutages()
    {
        FakeRun run;
        run.devices = 1;
        run.channels = 1;
        run.requestCost = [](int n) { return n % 5000 == 17 ? 4300 : 20; };
        // Every fourth outage needs the user, who comes back 7.5 minutes later.
        int failures = 0;
        run.openOk = [&](int) { return true; };
        run.requestOk = [&](int n) {
            if (n % 20000 != 9999)
                return true;
            if (++failures % 4 == 0) {
                const qint64 back = run.steady + 450000;
                run.openOk = [&, back](int) { return run.steady >= back; };
                run.events[back] = [&run] { run.wait = false; };
            } else {
                run.openOk = [](int) { return true; };
            }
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
            // Stamped with the first slot at or after its request (less a tenth of I).
            QVERIFY(10 + offset >= scan.requestedAt - 100);
            QVERIFY(10 + offset < scan.requestedAt + 1000 - 100);
        }
        QCOMPARE(run.scans.last().time, run.runStart.addSecs(72 * 3600));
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
        QTest::newRow("one interval ahead") << qint64(1000000) << qint64(0) << qint64(0) << qint64(-1);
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
        SystemRunClock::waitUntil(dueNs, stop, [&] { return nowNs; }, sleepUntilNs);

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
