#include <QtTest>

#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <memory>

#include "RunReserve.h"
#include "SmallDisk.h"
#include "SqlCipherDriver.h"
#include "TestDatabase.h"
#include "Tool.h"
#include "VerificationReportMain.h"

namespace {

const QString TimeFormat = QStringLiteral("yyyy-MM-dd hh:mm:ss");
// The program's own connection: the start-up's Tool functions run on it.
const QString Check = QLatin1String(QSqlDatabase::defaultConnection);

// The scripted online run in a child process, and what it printed.
class HeadlessRun
{
public:
    explicit HeadlessRun(const QString &dir, const QStringList &extra = {})
    {
        m_process.setStandardErrorFile(QDir(dir).filePath(QStringLiteral("child.log")));
        m_process.start(QStringLiteral(MERVO_HEADLESS_RUN), QStringList { dir } + extra);
        m_process.waitForStarted(30000);
    }
    ~HeadlessRun()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(10000);
        }
    }

    QProcess &process() { return m_process; }

    // Reads what the child printed so far.
    void read()
    {
        while (m_process.canReadLine()) {
            const QString line = QString::fromUtf8(m_process.readLine()).trimmed();
            if (line.startsWith(QLatin1String("SCAN ")))
                scans << QDateTime::fromString(line.mid(5), TimeFormat);
            else if (line == QLatin1String("OUTAGE"))
                outageAt = scans.size();
            else if (line == QLatin1String("FREEZE"))
                freezeAt = scans.size();
            else if (line.startsWith(QLatin1String("BOX ")))
                boxes << line.mid(4);
        }
    }

    bool waitForScans(int n, int ms)
    {
        QDeadlineTimer deadline(ms);
        read();
        while (
            scans.size() < n && !deadline.hasExpired() && m_process.state() == QProcess::Running) {
            m_process.waitForReadyRead(100);
            read();
        }
        return scans.size() >= n;
    }

    QList<QDateTime> scans;
    // Scans printed when the window found the database refusing writes (-1: not yet).
    int outageAt = -1;
    // Scans printed when the second unit fell silent (-1: not yet).
    int freezeAt = -1;
    // The texts of the boxes the run's end raised, line ends as "|".
    QStringList boxes;

private:
    QProcess m_process;
};

bool openCheck(const QString &dir)
{
    SqlCipherDriver::registerDriver();
    QSqlDatabase db = QSqlDatabase::addDatabase(QLatin1String(SqlCipherDriver::DriverName), Check);
    db.setDatabaseName(QDir(dir).filePath(QStringLiteral("RM-740KD.db3")));
    db.setPassword(TestDatabase::key());
    if (!db.open()) {
        qWarning("%s", qPrintable(db.lastError().text()));
        return false;
    }
    return true;
}

void closeCheck()
{
    QSqlDatabase::database(Check, false).close();
    QSqlDatabase::removeDatabase(Check);
}

QStringList column(const QString &sql, const QVariantList &values = {})
{
    QSqlQuery query(QSqlDatabase::database(Check));
    query.prepare(sql);
    for (const QVariant &v : values)
        query.addBindValue(v);
    QStringList list;
    if (!query.exec()) {
        qWarning("%s: %s", qPrintable(sql), qPrintable(query.lastError().text()));
        return { QStringLiteral("<failed>") };
    }
    while (query.next())
        list << query.value(0).toString();
    return list;
}

// What must hold after the run's process is gone, however it went, once the program has started
// again: a sound file, both project rows, per project the stored scans a prefix of the printed
// ones, an End at the last stored scan, and a report of the default range (the opened project's
// Start to End, as the report page presets it) that holds every stored scan. `mended`: the
// projects whose End the start had to move.
void verifyAfterRestart(
    const QString &dir, const QList<QDateTime> &printed, int *storedCount, int *mended = nullptr)
{
    QVERIFY(openCheck(dir));
    QCOMPARE(column(QStringLiteral("PRAGMA integrity_check")), QStringList { "ok" });
    QCOMPARE(column(QStringLiteral("select Name from Parameters order by Name")),
        (QStringList { "P1", "P2" }));
    int moved = -1;
    QVERIFY(Tool::mendParametersEndTimes(&moved));
    if (mended)
        *mended = moved;
    for (const QString &name : { QStringLiteral("P1"), QStringLiteral("P2") }) {
        const QStringList stored = column(
            QStringLiteral("select Time from ParametersData where Name = ? order by rowid"),
            { name });
        QVERIFY2(stored.size() <= printed.size(),
            qPrintable(
                QStringLiteral("%1 stored, %2 printed").arg(stored.size()).arg(printed.size())));
        for (int i = 0; i < stored.size(); ++i)
            QCOMPARE(stored.at(i), printed.at(i).toString(TimeFormat));
        *storedCount = stored.size();
        if (stored.isEmpty())
            continue;
        QList<Tool::Struct_Parameters> projects;
        QVERIFY(Tool::queryParametersWhere(projects, QStringLiteral("Name = ?"), { name }));
        QCOMPARE(projects.size(), 1);
        QCOMPARE(projects.at(0).End, stored.last());
        Struct_Segment range;
        range.Count = QStringLiteral("1");
        range.StartTime << QDateTime::fromString(projects.at(0).Start, TimeFormat);
        range.EndTime << QDateTime::fromString(projects.at(0).End, TimeFormat);
        QVector<qint64> seconds;
        for (const QString &time : stored)
            seconds << QDateTime::fromString(time, TimeFormat).toSecsSinceEpoch();
        const QList<SegmentIndex> report = VerificationReportMain::resolveSegments(seconds, range);
        QCOMPARE(report.size(), 1);
        QCOMPARE(report.at(0).StartIndex, 0);
        QCOMPARE(report.at(0).EndIndex, stored.size() - 1);
    }
    closeCheck();
}

// The second unit's hole at the end of the stored rows: its first slot, its last (the last stored
// row). In P1 the unit's one channel is the third (the first unit's 101 and 103 come first).
struct Hole
{
    QString from;
    QString to;
};

Hole trailingHole()
{
    const QStringList rows = column(QStringLiteral(
        "select Time || '|' || Data from ParametersData where Name = 'P1' order by Time"));
    Hole hole;
    for (int i = rows.size() - 1; i >= 0; --i) {
        const QStringList parts = rows.at(i).split(QLatin1Char('|'));
        if (!parts.value(1).split(QLatin1Char(',')).value(2).isEmpty())
            break;
        hole.from = parts.value(0);
        if (hole.to.isEmpty())
            hole.to = parts.value(0);
    }
    return hole;
}

// The audit rows that tell the second unit's hole from `from` on, however they word it.
QStringList rowsOfHole(const QString &from)
{
    return column(QStringLiteral("select Details from AuditLog where Details like ? "
                                 "and Details like ? order by rowid"),
        { QStringLiteral("%设备2_LX30-RM%"), QStringLiteral("%") + from + QStringLiteral("至%") });
}

} // namespace

class TestDurableRun : public QObject
{
    Q_OBJECT

private slots:
    void killedAtRandomMoments_data()
    {
        QTest::addColumn<quint32>("seed");
        QTest::addColumn<bool>("fullDisk");
        for (quint32 seed : { 11u, 23u, 37u, 41u, 59u, 73u })
            QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(seed))) << seed << false;
        // Killed while the database refuses writes and scans wait in memory.
        for (quint32 seed : { 5u, 19u })
            QTest::newRow(qPrintable(QStringLiteral("seed %1, full disk").arg(seed)))
                << seed << true;
    }

    // kill -9 after a few scans: right after a scan was printed (while the window stores it) or
    // somewhere later inside the second.
    void killedAtRandomMoments()
    {
        QFETCH(quint32, seed);
        QFETCH(bool, fullDisk);
        QRandomGenerator random(seed);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QList<QDateTime> printed;
        {
            HeadlessRun run(dir.path(),
                fullDisk ? QStringList { QStringLiteral("--full-disk-after"), QStringLiteral("2") }
                         : QStringList());
            const int scans = 2 + int(random.bounded(5));
            QVERIFY2(run.waitForScans(scans, 60000),
                qPrintable(QStringLiteral("%1 scans printed").arg(run.scans.size())));
            if (fullDisk) {
                // A few scans into the outage.
                QTRY_VERIFY_WITH_TIMEOUT((run.read(), run.outageAt >= 0), 60000);
                QVERIFY(run.waitForScans(run.outageAt + 2 + int(random.bounded(3)), 60000));
            }
            const int delayMs = random.bounded(2) ? 0 : int(random.bounded(1000));
            if (delayMs > 0)
                QTest::qWait(delayMs);
            run.process().kill();
            QVERIFY(run.process().waitForFinished(10000));
            QCOMPARE(run.process().exitStatus(), QProcess::CrashExit);
            run.read();
            printed = run.scans;
        }
        int stored = 0;
        verifyAfterRestart(dir.path(), printed, &stored);
        qInfo("%d printed, %d stored", printed.size(), stored);
    }

    // kill -9 more than a minute into the run: the End written while it ran lags the stored
    // scans by up to a minute, and the next start moves it to the last of them.
    void killedPastAMinuteOfScans()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QList<QDateTime> printed;
        {
            HeadlessRun run(dir.path());
            // The End written once a minute is at the 61st scan or so: ten more behind it.
            QVERIFY2(run.waitForScans(72, 120000),
                qPrintable(QStringLiteral("%1 scans printed").arg(run.scans.size())));
            run.process().kill();
            QVERIFY(run.process().waitForFinished(10000));
            QCOMPARE(run.process().exitStatus(), QProcess::CrashExit);
            run.read();
            printed = run.scans;
        }
        int stored = 0;
        int mended = -1;
        verifyAfterRestart(dir.path(), printed, &stored, &mended);
        QVERIFY2(stored > 61, qPrintable(QString::number(stored)));
        QCOMPARE(mended, 2);
    }

    // One unit silent with its link up, kill -9 half a minute into it: the other unit's scans
    // went on being shown and stored meanwhile, and at most the last two printed are lost.
    void killedWhileAUnitIsSilent()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QList<QDateTime> printed;
        int frozenFrom = -1;
        {
            HeadlessRun run(dir.path(), { QStringLiteral("--freeze-after"), QStringLiteral("5") });
            QTRY_VERIFY_WITH_TIMEOUT((run.read(), run.freezeAt >= 0), 60000);
            QElapsedTimer silent;
            silent.start();
            while (silent.elapsed() < 30000 && run.process().state() == QProcess::Running) {
                run.process().waitForReadyRead(100);
                run.read();
            }
            run.process().kill();
            QVERIFY(run.process().waitForFinished(10000));
            QCOMPARE(run.process().exitStatus(), QProcess::CrashExit);
            run.read();
            printed = run.scans;
            frozenFrom = run.freezeAt;
        }
        // Held back for the silent unit, a minute of scans would have printed none of these.
        QVERIFY2(printed.size() - frozenFrom >= 20,
            qPrintable(
                QStringLiteral("%1 scans in 30 s of silence").arg(printed.size() - frozenFrom)));
        int stored = 0;
        verifyAfterRestart(dir.path(), printed, &stored);
        QVERIFY2(stored >= printed.size() - 2,
            qPrintable(QStringLiteral("%1 printed, %2 stored").arg(printed.size()).arg(stored)));
    }

    // kill -9 at a moment of the store path while the second unit is silent, at three intervals
    // (a slot a second on a run clock that much faster): the next start tells the hole the unit
    // left once, from its first empty slot to the last stored row, whatever End the run had
    // written then (at 60 s End is written with every stored scan); the start after it nothing.
    void crashInAHoleIsToldOnce_data()
    {
        QTest::addColumn<int>("interval");
        QTest::addColumn<QString>("moment");
        QTest::newRow("1 s, scans committed") << 1 << "commit";
        QTest::newRow("30 s, End written") << 30 << "end";
        QTest::newRow("60 s, End written") << 60 << "end";
        QTest::newRow("60 s, scans committed") << 60 << "commit";
    }
    void crashInAHoleIsToldOnce()
    {
        QFETCH(int, interval);
        QFETCH(QString, moment);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QList<QDateTime> printed;
        {
            HeadlessRun run(dir.path(),
                { QStringLiteral("--interval"), QString::number(interval),
                    QStringLiteral("--freeze-after"), QStringLiteral("3"),
                    QStringLiteral("--kill-at"), moment, QStringLiteral("--kill-after"),
                    QStringLiteral("12") });
            QVERIFY(run.process().waitForFinished(120000));
            QCOMPARE(run.process().exitStatus(), QProcess::CrashExit);
            run.read();
            printed = run.scans;
        }
        QVERIFY(openCheck(dir.path()));
        const Hole hole = trailingHole();
        closeCheck();
        QVERIFY2(!hole.from.isEmpty(), "the silent unit left no hole");
        int stored = 0;
        verifyAfterRestart(dir.path(), printed, &stored);
        QVERIFY(openCheck(dir.path()));
        const qint64 slotCount = QDateTime::fromString(hole.from, TimeFormat)
                                     .secsTo(QDateTime::fromString(hole.to, TimeFormat))
                / interval
            + 1;
        QCOMPARE(rowsOfHole(hole.from),
            QStringList {
                QStringLiteral("程序异常退出前未恢复采集：设备2_LX30-RM，未采集%1至%2，共%3次")
                    .arg(hole.from, hole.to)
                    .arg(slotCount) });
        QVERIFY(!Tool::isRunOpen(QStringLiteral("P1")));
        const QStringList audit = column(QStringLiteral("select Details from AuditLog"));
        int moved = -1;
        QVERIFY(Tool::mendParametersEndTimes(&moved));
        QCOMPARE(moved, 0);
        QCOMPARE(column(QStringLiteral("select Details from AuditLog")), audit);
        closeCheck();
    }

    // A stopped run with a silent unit killed at its closing transaction: before the commit
    // nothing of its ending is stored and the start tells the hole; after it the run told the
    // hole itself and the start tells nothing. Either way the hole is told once.
    void stoppedRunKilledAtItsClose_data()
    {
        QTest::addColumn<QString>("moment");
        QTest::addColumn<bool>("closed");
        QTest::newRow("before the commit") << "closing" << false;
        QTest::newRow("just after the commit") << "closed" << true;
    }
    void stoppedRunKilledAtItsClose()
    {
        QFETCH(QString, moment);
        QFETCH(bool, closed);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QList<QDateTime> printed;
        {
            HeadlessRun run(dir.path(),
                { QStringLiteral("--freeze-after"), QStringLiteral("3"),
                    QStringLiteral("--stop-after"), QStringLiteral("8"),
                    QStringLiteral("--kill-at"), moment });
            QVERIFY(run.process().waitForFinished(120000));
            QCOMPARE(run.process().exitStatus(), QProcess::CrashExit);
            run.read();
            printed = run.scans;
        }
        QVERIFY(openCheck(dir.path()));
        const Hole hole = trailingHole();
        QCOMPARE(Tool::isRunOpen(QStringLiteral("P1")), !closed);
        closeCheck();
        QVERIFY2(!hole.from.isEmpty(), "the silent unit left no hole");
        int stored = 0;
        verifyAfterRestart(dir.path(), printed, &stored);
        QVERIFY(openCheck(dir.path()));
        const QStringList told = rowsOfHole(hole.from);
        QVERIFY2(told.size() == 1, qPrintable(told.join(QLatin1Char('|'))));
        QCOMPARE(told.first().startsWith(QStringLiteral("程序异常退出前")), !closed);
        QCOMPARE(column(QStringLiteral("select count(*) from AuditLog where Details = ?"),
                     { QStringLiteral("在线数据验证手动终止") }),
            QStringList { "1" });
        closeCheck();
    }

    // The window's connection refuses every audit row from the stop on, a second unit silent:
    // the manual end, the run's closing when the worker ends and again when the window goes.
    // The program exits normally, the run still marked open, its mark keeping the ending. The
    // next start writes that ending in the run's words (the manual end, the silent unit's gap
    // row with its real end), each saying it could not be written when the run ended; the hole
    // is told once, and nothing is called a crash.
    void closeRefusedTwiceIsToldInTheRunsWords()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QList<QDateTime> printed;
        {
            HeadlessRun run(dir.path(),
                { QStringLiteral("--freeze-after"), QStringLiteral("3"),
                    QStringLiteral("--stop-after"), QStringLiteral("8"),
                    QStringLiteral("--refuse-ending") });
            QVERIFY(run.process().waitForFinished(120000));
            QCOMPARE(run.process().exitStatus(), QProcess::NormalExit);
            QCOMPARE(run.process().exitCode(), 0);
            run.read();
            printed = run.scans;
        }
        QVERIFY(openCheck(dir.path()));
        const Hole hole = trailingHole();
        QVERIFY(Tool::isRunOpen(QStringLiteral("P1")));
        const Tool::OpenRunMark mark = Tool::openRunMark(QStringLiteral("P1"));
        QVERIFY(mark.ended());
        QVERIFY2(mark.ending.contains(QStringLiteral("在线数据验证手动终止")),
            qPrintable(mark.ending.join('|')));
        closeCheck();
        QVERIFY2(!hole.from.isEmpty(), "the silent unit left no hole");
        int stored = 0;
        verifyAfterRestart(dir.path(), printed, &stored);
        QVERIFY(openCheck(dir.path()));
        const QString note = QStringLiteral("采集结束时未能写入（%1）：").arg(mark.endedAt);
        QStringList told;
        for (const QString &row : mark.ending)
            told << note + row;
        QCOMPARE(column(QStringLiteral("select Details from AuditLog where Details like ? "
                                       "order by rowid"),
                     { QStringLiteral("采集结束时未能写入%") }),
            told);
        const QStringList holeRows = rowsOfHole(hole.from);
        QVERIFY2(holeRows.size() == 1 && holeRows.first().startsWith(note),
            qPrintable(holeRows.join('|')));
        QCOMPARE(column(QStringLiteral("select count(*) from AuditLog where Details like ?"),
                     { QStringLiteral("%程序异常退出%") }),
            QStringList { "0" });
        QVERIFY(!Tool::isRunOpen(QStringLiteral("P1")));
        closeCheck();
    }

    // A run with a silent unit stopped ("保存") while its working disk is full (another program
    // filled it), or while the window's connection refuses every write, its open mark's update
    // among them. The program ends normally; the start after it, with room, finds the run's
    // ending rows in the file (the manual end and the silent unit's gap row, once each) and tells
    // no crash. On the full disk the run's reserve gave the ending its room at once; with every
    // write refused the window said so at the stop, and its reserve kept the ending for the start,
    // which writes it in the run's words.
    void stoppedWhileNothingCanBeWritten_data()
    {
        QTest::addColumn<bool>("fullDisk");
        QTest::newRow("a full working disk") << true;
        QTest::newRow("every write of the window refused") << false;
    }
    void stoppedWhileNothingCanBeWritten()
    {
        QFETCH(bool, fullDisk);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        std::unique_ptr<SmallDisk> disk;
        QString folder = dir.path();
        if (fullDisk) {
            disk.reset(new SmallDisk(QDir(dir.path()).filePath(QStringLiteral("disk")), 8192));
            if (!disk->mounted())
                QSKIP(
                    qPrintable(QStringLiteral("a tmpfs cannot be mounted here: ") + disk->error()));
            folder = disk->path();
        }
        QList<QDateTime> printed;
        QStringList boxes;
        {
            HeadlessRun run(folder,
                { QStringLiteral("--freeze-after"), QStringLiteral("3"),
                    QStringLiteral("--stop-after"), QStringLiteral("8"),
                    fullDisk ? QStringLiteral("--fill-disk-at-stop")
                             : QStringLiteral("--refuse-writes") });
            QVERIFY(run.process().waitForFinished(120000));
            QCOMPARE(run.process().exitStatus(), QProcess::NormalExit);
            QCOMPARE(run.process().exitCode(), 0);
            run.read();
            printed = run.scans;
            boxes = run.boxes;
        }
        const QString ending = QStringLiteral("采集结束记录未能写入数据库");
        if (fullDisk) {
            QVERIFY2(boxes.filter(ending).isEmpty(), qPrintable(boxes.join('\n')));
            // Room again.
            QVERIFY(QFile::remove(QDir(folder).filePath(QStringLiteral("filler"))));
        } else {
            const QStringList said = boxes.filter(ending);
            QCOMPARE(said.size(), 1);
            QVERIFY2(said.first().startsWith(QStringLiteral(
                         "采集结束记录未能写入数据库（数据库拒绝写入）：在线数据验证手动终止；")),
                qPrintable(said.first()));
            QVERIFY2(said.first().contains(
                         QStringLiteral("|这些记录已另存于工作目录，下次启动时写入数据库")),
                qPrintable(said.first()));
        }
        QVERIFY(openCheck(folder));
        const Hole hole = trailingHole();
        QCOMPARE(Tool::isRunOpen(QStringLiteral("P1")), !fullDisk);
        closeCheck();
        QVERIFY2(!hole.from.isEmpty(), "the silent unit left no hole");
        int stored = 0;
        verifyAfterRestart(folder, printed, &stored);
        QVERIFY(openCheck(folder));
        const QStringList manualEnd
            = column(QStringLiteral("select Details from AuditLog where Details like ?"),
                { QStringLiteral("%在线数据验证手动终止") });
        const QStringList holeRows = rowsOfHole(hole.from);
        QCOMPARE(manualEnd.size(), 1);
        QCOMPARE(holeRows.size(), 1);
        QCOMPARE(manualEnd.first().startsWith(QStringLiteral("采集结束时未能写入（")), !fullDisk);
        QCOMPARE(holeRows.first().startsWith(QStringLiteral("采集结束时未能写入（")), !fullDisk);
        QCOMPARE(column(QStringLiteral("select count(*) from AuditLog where Details like ?"),
                     { QStringLiteral("%程序异常退出%") }),
            QStringList { "0" });
        QVERIFY(!Tool::isRunOpen(QStringLiteral("P1")));
        QVERIFY(!Tool::isRunOpen(QStringLiteral("P2")));
        QVERIFY(RunReserve::leftIn(folder).isEmpty());
        closeCheck();
    }

    // A SIGTERM (a log-out, a shutdown) while the run records ends it as the exit does: what is
    // held is stored, the ending "退出软件，在线数据验证终止" is written, and on a full working disk
    // the scans that wait in memory are told lost, once, with their count. The next start finds
    // the run closed: no crash, no lost ending.
    void terminatedRunEndsAsTheExitDoes_data()
    {
        QTest::addColumn<bool>("fullDisk");
        QTest::newRow("disk with room") << false;
        QTest::newRow("full disk, scans waiting") << true;
    }
    void terminatedRunEndsAsTheExitDoes()
    {
        QFETCH(bool, fullDisk);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        SmallDisk disk(QDir(dir.path()).filePath(QStringLiteral("disk")), 8192);
        SKIP_UNLESS_MOUNTED(disk);
        QList<QDateTime> printed;
        {
            HeadlessRun run(disk.path(),
                fullDisk ? QStringList { QStringLiteral("--fill-disk-after"), QStringLiteral("3") }
                         : QStringList());
            if (fullDisk) {
                // Until the window finds the database refusing its scans, and three more wait.
                QDeadlineTimer deadline(60000);
                run.read();
                while ((run.outageAt < 0 || run.scans.size() < run.outageAt + 3)
                    && !deadline.hasExpired() && run.process().state() == QProcess::Running) {
                    run.process().waitForReadyRead(100);
                    run.read();
                }
                QVERIFY2(run.outageAt >= 0, "the database never refused a scan");
            } else {
                QVERIFY(run.waitForScans(4, 60000));
            }
            run.process().terminate();
            QVERIFY(run.process().waitForFinished(60000));
            QCOMPARE(run.process().exitStatus(), QProcess::NormalExit);
            QCOMPARE(run.process().exitCode(), 0);
            run.read();
            printed = run.scans;
        }
        if (fullDisk)
            QVERIFY(QFile::remove(QDir(disk.path()).filePath(QStringLiteral("filler"))));
        int stored = 0;
        int mended = -1;
        verifyAfterRestart(disk.path(), printed, &stored, &mended);
        QCOMPARE(mended, 0);
        QVERIFY(openCheck(disk.path()));
        const QStringList audit
            = column(QStringLiteral("select Details from AuditLog order by rowid"));
        const auto once = [&audit](const QString &text) {
            int n = 0;
            for (const QString &row : audit)
                n += row.endsWith(text) ? 1 : 0;
            return n;
        };
        QVERIFY2(once(QStringLiteral("退出软件，在线数据验证终止")) == 1, qPrintable(audit.join('|')));
        const QStringList loss = audit.filter(QStringLiteral("采集数据未能保存到数据库："));
        QVERIFY2(loss.size() == (fullDisk ? 1 : 0), qPrintable(audit.join('|')));
        if (fullDisk) {
            // Every scan printed and not stored is counted.
            const QString count = QStringLiteral("：%1次扫描，").arg(printed.size() - stored);
            QVERIFY2(loss.first().contains(count), qPrintable(loss.first() + " / " + count));
        }
        QVERIFY2(audit.filter(QStringLiteral("程序异常退出")).isEmpty(), qPrintable(audit.join('|')));
        QVERIFY2(audit.filter(QStringLiteral("采集结束记录丢失")).isEmpty(), qPrintable(audit.join('|')));
        QVERIFY(!Tool::isRunOpen(QStringLiteral("P1")));
        closeCheck();
        QVERIFY(RunReserve::leftIn(disk.path()).isEmpty());
    }

    // Three wrong passwords at the idle lock during the run: the run ends as "保存" would before
    // the program exits, with End at its last stored scan. On a full working disk the lock's own
    // row, refused there, goes with the run's ending.
    void idleLockExitEndsTheRunFirst_data()
    {
        QTest::addColumn<QString>("disk"); // "", "capped" (the file) or "full" (the whole disk)
        QTest::newRow("database writable") << "";
        QTest::newRow("full database file") << "capped";
        QTest::newRow("full working disk") << "full";
    }
    void idleLockExitEndsTheRunFirst()
    {
        QFETCH(QString, disk);
        const bool fullDisk = !disk.isEmpty();
        QTemporaryDir tmp;
        QVERIFY(tmp.isValid());
        std::unique_ptr<SmallDisk> small;
        QString folder = tmp.path();
        if (disk == QLatin1String("full")) {
            small.reset(new SmallDisk(QDir(tmp.path()).filePath(QStringLiteral("disk")), 8192));
            if (!small->mounted())
                QSKIP(qPrintable(QStringLiteral("a tmpfs cannot be mounted here: ") + small->error()));
            folder = small->path();
        }
        const QDir dir(folder);
        // A capped file takes a few more scans in its free pages before it refuses them.
        QStringList options { QStringLiteral("--lock-exit-after"),
            QString::number(fullDisk ? 12 : 3) };
        if (disk == QLatin1String("capped"))
            options << QStringLiteral("--full-disk-after") << QStringLiteral("1");
        else if (disk == QLatin1String("full"))
            options << QStringLiteral("--fill-disk-after") << QStringLiteral("2");
        HeadlessRun run(dir.path(), options);
        QVERIFY(run.process().waitForFinished(60000));
        QCOMPARE(run.process().exitStatus(), QProcess::NormalExit);
        QCOMPARE(run.process().exitCode(), 0);
        run.read();
        QVERIFY(run.scans.size() >= 3);
        if (disk == QLatin1String("full"))
            QVERIFY(QFile::remove(dir.filePath(QStringLiteral("filler"))));
        int stored = 0;
        int mended = -1;
        verifyAfterRestart(dir.path(), run.scans, &stored, &mended);
        // The way out wrote End itself: the next start finds nothing to move.
        QCOMPARE(mended, 0);
        QVERIFY(stored >= 1);
        if (fullDisk) {
            QVERIFY(run.outageAt >= 0);
            // What the database never took is counted on the way out: in the log (which a full
            // disk does not take either) and in the trail.
            QFile log(QDir(dir.path()).filePath(QStringLiteral("child.log")));
            QVERIFY(log.open(QIODevice::ReadOnly));
            const QString text = QString::fromUtf8(log.readAll());
            if (disk == QLatin1String("capped"))
                QVERIFY(text.contains(QStringLiteral("采集数据未能保存")));
            QVERIFY(openCheck(dir.path()));
            const QStringList loss = column(QStringLiteral("select Details from AuditLog where "
                                                           "Details like '%采集数据未能保存到数据库%'"));
            closeCheck();
            QVERIFY2(loss.size() == 1, qPrintable(loss.join('|')));
        } else {
            QVERIFY(stored >= 3);
        }
        QVERIFY(openCheck(dir.path()));
        const QStringList last = column(QStringLiteral(
            "select Time from ParametersData where Name = 'P1' order by rowid desc limit 1"));
        QCOMPARE(column(QStringLiteral("select End from Parameters")),
            (QStringList { last.value(0), last.value(0) }));
        const QStringList audit
            = column(QStringLiteral("select Details from AuditLog order by rowid"));
        // Each once, whether the database took it at once or with the run's ending.
        for (const QString &text : { QStringLiteral("用户验证密码错误退出软件"),
                 QStringLiteral("退出软件，在线数据验证终止") }) {
            int n = 0;
            for (const QString &row : audit)
                n += row == text || row.endsWith(QStringLiteral("：") + text) ? 1 : 0;
            QVERIFY2(n == 1, qPrintable(text + QStringLiteral(": ") + audit.join('|')));
        }
        closeCheck();
    }
};

QTEST_GUILESS_MAIN(TestDurableRun)
#include "tst_durablerun.moc"
