// A backup killed at any moment leaves either a whole, checked backup or no file under a backup's
// name, and the working database as it was. A restore killed at any moment leaves no file under
// the safety copy's name that is not a whole copy, and what it left goes at the next start.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>
#include <memory>

#include "DatabaseBackup.h"
#include "DatabaseFiles.h"
#include "SqlCipherDriver.h"
#include "TestDatabase.h"

namespace {

const char ChildDir[] = "MERVO_BACKUP_KILL_DIR";
const char ChildWork[] = "MERVO_BACKUP_KILL_WORK";
const QString SafetyName = QStringLiteral("2026_03_01_10_00_00_before_restore_RM-740KD.db3");
const QString BackupName = QStringLiteral("2026_03_01_10_00_RM-740KD.db3");
// The working database is made at least this big.
const qint64 MinimumSize = 100LL * 1024 * 1024;

QString backupFolder(const QString &dir)
{
    return QDir(dir).filePath(QStringLiteral("backups"));
}

QString chosenFile(const QString &dir)
{
    return QDir(dir).filePath(QStringLiteral("chosen.db3"));
}

// The restoring child: the database closed, as the settings page has it, the chosen file replaces
// the working one.
int restoreChildMain(const QString &dir)
{
    SqlCipherDriver::registerDriver();
    std::printf("COPYING\n");
    std::fflush(stdout);
    QString error;
    const bool ok = DatabaseBackup::replaceDatabase(chosenFile(dir),
        QDir(dir).filePath(QStringLiteral("RM-740KD.db3")), QDir(dir).filePath(SafetyName),
        TestDatabase::key(), &error);
    std::printf("DONE %d %s\n", ok ? 1 : 0, qPrintable(error));
    std::fflush(stdout);
    return ok ? 0 : 4;
}

// The child: opens the working database of `dir` and backs it up, announcing the start.
int childMain(const QString &dir)
{
    SqlCipherDriver::registerDriver();
    QSqlDatabase db = QSqlDatabase::addDatabase(QLatin1String(SqlCipherDriver::DriverName));
    db.setDatabaseName(QDir(dir).filePath(QStringLiteral("RM-740KD.db3")));
    db.setPassword(TestDatabase::key());
    if (!db.open())
        return 3;
    std::printf("COPYING\n");
    std::fflush(stdout);
    QString error;
    const bool ok = DatabaseBackup::backupOpenDatabase(
        QDir(backupFolder(dir)).filePath(BackupName), TestDatabase::key(), &error);
    std::printf("DONE %d %s\n", ok ? 1 : 0, qPrintable(error));
    std::fflush(stdout);
    return ok ? 0 : 4;
}

// Moments at which to kill a child, spread over its work from the first steps to the last, one per
// slot. The work's length is what the machine takes now: a child that finishes before its kill
// shows the work takes no longer than that, and its slot is tried again on the shorter length.
class KillMoments
{
public:
    KillMoments(qint64 whole, int count)
        : m_whole(whole)
        , m_slots(count)
    {
    }

    bool done() const { return m_slot >= m_slots; }
    int moment() const { return int(m_whole * (2 * m_slot + 1) / (2 * m_slots)); }
    int killed() const { return m_killed; }
    int finished() const { return m_finished; }

    // The child of this slot was killed midway (`took` < 0) or finished after `took` ms.
    void ended(qint64 took)
    {
        if (took < 0) {
            ++m_killed;
        } else {
            ++m_finished;
            if (took < m_whole && m_retries < 2) {
                m_whole = took;
                ++m_retries;
                return;
            }
        }
        ++m_slot;
        m_retries = 0;
    }

private:
    qint64 m_whole;
    int m_slots;
    int m_slot = 0;
    int m_retries = 0;
    int m_killed = 0;
    int m_finished = 0;
};

} // namespace

class TestBackupKill : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void killedBackupIsWholeOrAbsent();
    void killedRestoreLeavesNoPartialSafetyCopy();

private:
    // Starts the child; the milliseconds from its announcement to its end (or the kill after
    // `killAfterMs`, then -1).
    qint64 runChild(int killAfterMs, QByteArray *out, const QString &work = QString());

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_working;
    QByteArray m_digest;
};

void TestBackupKill::initTestCase()
{
    m_dir.reset(new QTemporaryDir);
    QVERIFY(m_dir->isValid());
    QVERIFY(TestDatabase::openDefault(m_dir->path()));
    m_working = QDir(m_dir->path()).filePath(QStringLiteral("RM-740KD.db3"));
    // Scans of 1,000 characters until the file passes the size.
    while (QFileInfo(m_working).size() < MinimumSize) {
        QVERIFY(QSqlDatabase::database().transaction());
        QSqlQuery q;
        QVERIFY(q.exec(QStringLiteral(
            "with recursive n(i) as (select 1 union all select i + 1 from n where i < 20000) "
            "insert into ParametersData select 'K', i, hex(randomblob(500)) from n")));
        QVERIFY(QSqlDatabase::database().commit());
    }
    TestDatabase::closeDefault();
    m_digest = DatabaseFiles::digest(m_working);
    QVERIFY(QDir().mkpath(backupFolder(m_dir->path())));
}

qint64 TestBackupKill::runChild(int killAfterMs, QByteArray *out, const QString &work)
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QLatin1String(ChildDir), m_dir->path());
    env.insert(QLatin1String(ChildWork), work);
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), QStringList());
    if (!child.waitForStarted(30000))
        return -2;
    QDeadlineTimer deadline(60000);
    while (!out->contains("COPYING") && !deadline.hasExpired()) {
        child.waitForReadyRead(10);
        *out += child.readAllStandardOutput();
    }
    if (!out->contains("COPYING"))
        return -2;
    QElapsedTimer timer;
    timer.start();
    if (killAfterMs >= 0) {
        // The kill lands whatever the child is doing: SIGKILL, no chance to clean up.
        if (!child.waitForFinished(killAfterMs))
            child.kill();
    }
    child.waitForFinished(120000);
    *out += child.readAllStandardOutput();
    return child.exitStatus() == QProcess::CrashExit ? -1 : timer.elapsed();
}

void TestBackupKill::killedBackupIsWholeOrAbsent()
{
    const QString folder = backupFolder(m_dir->path());
    const QString target = QDir(folder).filePath(BackupName);
    // Whole backups first: how long the copy and its check take. The shortest of three, so that a
    // first run slowed by a loaded machine does not put the kills after the end of faster ones.
    QByteArray out;
    qint64 whole = -1;
    for (int run = 0; run < 3; ++run) {
        QFile::remove(target);
        out.clear();
        const qint64 took = runChild(-1, &out);
        QVERIFY2(took > 0 && out.contains("DONE 1"), out.constData());
        QCOMPARE(
            DatabaseBackup::checkFile(target, TestDatabase::key()), DatabaseBackup::FileCheck::Ok);
        whole = whole < 0 ? took : qMin(whole, took);
    }
    qInfo("a whole backup of %lld MB took %lld ms", QFileInfo(m_working).size() >> 20, whole);

    // Moments spread over the whole copy and check, from its first pages to its last step.
    const int tries = 12;
    KillMoments moments(whole, tries);
    while (!moments.done()) {
        QFile::remove(target);
        const int at = moments.moment();
        out.clear();
        const qint64 result = runChild(at, &out);
        QVERIFY2(result != -2, "the child did not start");
        const QString context = QStringLiteral("kill at %1 ms: %2")
                                    .arg(at)
                                    .arg(QString::fromUtf8(out).simplified());
        moments.ended(result);
        // Under a backup's name there is a whole backup or nothing.
        const QStringList named
            = QDir(folder).entryList({ QStringLiteral("*_RM-740KD.db3") }, QDir::Files);
        if (named.isEmpty()) {
            QVERIFY2(result == -1, qPrintable(context));
        } else {
            QCOMPARE(named, QStringList { BackupName });
            QVERIFY2(DatabaseBackup::checkFile(target, TestDatabase::key())
                    == DatabaseBackup::FileCheck::Ok,
                qPrintable(context));
        }
        // The working database is untouched.
        QVERIFY2(DatabaseFiles::digest(m_working) == m_digest, qPrintable(context));
        // What a killed copy left is hidden and not a backup's name; cleared for the next try.
        for (const QString &left :
            QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System)) {
            if (left != BackupName) {
                QVERIFY2(left.startsWith(QLatin1Char('.')), qPrintable(left));
                QVERIFY(QFile::remove(QDir(folder).filePath(left)));
            }
        }
    }
    qInfo("%d of %d moments killed during the backup, %d tries finished first", moments.killed(),
        tries, moments.finished());
    QVERIFY2(moments.killed() >= tries / 2, "most kills should land during the backup");
    QCOMPARE(DatabaseBackup::checkFile(m_working, TestDatabase::key()),
        DatabaseBackup::FileCheck::Ok);
}

void TestBackupKill::killedRestoreLeavesNoPartialSafetyCopy()
{
    const QString dir = m_dir->path();
    const QString safety = QDir(dir).filePath(SafetyName);
    const QString pristine = QDir(dir).filePath(QStringLiteral("pristine.db3"));
    QVERIFY(QFile::copy(m_working, pristine));
    // The chosen file: the working database with one more row.
    QVERIFY(QFile::copy(m_working, chosenFile(dir)));
    QVERIFY(DatabaseFiles::execOn(chosenFile(dir), TestDatabase::key(),
        { QStringLiteral("insert into AuditLog values ('2026-03-01 10:00:00','A','t','x')") },
        false));
    const QByteArray chosenDigest = DatabaseFiles::digest(chosenFile(dir));
    auto putBack = [&]() {
        QFile::remove(safety);
        if (DatabaseFiles::digest(m_working) != m_digest) {
            QFile::remove(m_working);
            QFile::copy(pristine, m_working);
        }
    };
    // The files of the working folder besides the fixture's own.
    auto leftIn = [&]() {
        QStringList names = QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::System);
        for (const char *own : { "RM-740KD.db3", "pristine.db3", "chosen.db3" })
            names.removeAll(QLatin1String(own));
        names.removeAll(SafetyName);
        return names;
    };

    QByteArray out;
    const qint64 whole = runChild(-1, &out, QStringLiteral("restore"));
    QVERIFY2(whole > 0 && out.contains("DONE 1"), out.constData());
    QCOMPARE(DatabaseFiles::digest(safety), m_digest);
    QCOMPARE(DatabaseFiles::digest(m_working), chosenDigest);
    qInfo("a whole restore of %lld MB took %lld ms", QFileInfo(m_working).size() >> 20, whole);

    const int tries = 12;
    KillMoments moments(whole, tries);
    while (!moments.done()) {
        putBack();
        const int at = moments.moment();
        out.clear();
        const qint64 result = runChild(at, &out, QStringLiteral("restore"));
        QVERIFY2(result != -2, "the child did not start");
        const QString context
            = QStringLiteral("kill at %1 ms: %2").arg(at).arg(QString::fromUtf8(out).simplified());
        moments.ended(result);
        // Under the safety copy's name: the whole working file as it was, or nothing.
        if (QFileInfo::exists(safety))
            QVERIFY2(DatabaseFiles::digest(safety) == m_digest, qPrintable(context));
        // The working file is the old one or the chosen one, whole.
        const QByteArray working = DatabaseFiles::digest(m_working);
        QVERIFY2(working == m_digest || working == chosenDigest, qPrintable(context));
        // What was left is a temporary of ours, and the next start removes it.
        const QStringList left = leftIn();
        QStringList removed = DatabaseBackup::removeLeftovers(dir);
        removed.sort();
        QStringList expected = left;
        expected.sort();
        QVERIFY2(removed == expected,
            qPrintable(context + QStringLiteral(" left: ") + left.join(QLatin1Char(' '))));
        QVERIFY2(leftIn().isEmpty(), qPrintable(context));
    }
    qInfo("%d of %d moments killed during the restore, %d tries finished first", moments.killed(),
        tries, moments.finished());
    QVERIFY2(moments.killed() >= tries / 2, "most kills should land during the restore");
    putBack();
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QByteArray dir = qgetenv(ChildDir);
    if (!dir.isEmpty() && qgetenv(ChildWork) == "restore")
        return restoreChildMain(QString::fromLocal8Bit(dir));
    if (!dir.isEmpty())
        return childMain(QString::fromLocal8Bit(dir));
    TestBackupKill test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_backupkill.moc"
