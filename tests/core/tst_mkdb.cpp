/*
 * Runs the mervo_mkdb tool as a child process against a fresh copy of the supplied database in a
 * per-test temporary directory, then checks the file, the audit log and the login dialog. init
 * makes the copy and cleanup closes the default connection before the directory goes, so every
 * test starts from the same file. runTool turns failures to start, timeouts, crashes and a
 * password echoed on standard error into negative results, so only a real exit code can match an
 * expected 0 or 1.
 */
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include "Login.h"
#include "ModalResponder.h"
#include "PasswordHash.h"
#include "SqlCipherDriver.h"
#include "Struct_Context.h"
#include "TestDatabase.h"
#include "Tool.h"

#include <sys/stat.h>

// The database tool's second use: unlocking and re-passwording an account of an existing file for
// whoever holds the file and its key. The tool runs as a child process, as a person would run it.
class TestMkdb : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void unlocksAndTheProgramLogsIn();
    void refusals_data();
    void refusals();
    void factoryPasswordTooLong();
    void newFileIsItsOwnersAlone_data();
    void newFileIsItsOwnersAlone();

private:
    int runTool(const QStringList &args, const QByteArray &input);
    QByteArray fileBytes() const;
    // The temporary directory is also the tool's working directory, so files the tool reads there,
    // such as MERVO_Temp.ini, are the test's own.
    QString dbPath() const { return QDir(m_dir->path()).filePath(QStringLiteral("RM-740KD.db3")); }
    void lockAdmin();

    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestMkdb::init()
{
    m_dir.reset(new QTemporaryDir);
    QVERIFY(TestDatabase::createSupplied(dbPath()));
}

void TestMkdb::cleanup()
{
    // The connection a test opened on the file must be closed before the directory holding that
    // file is deleted.
    TestDatabase::closeDefault();
    m_dir.reset();
}

int TestMkdb::runTool(const QStringList &args, const QByteArray &input)
{
    QProcess p;
    p.setWorkingDirectory(m_dir->path());
    p.start(qEnvironmentVariable("MERVO_BINARY_DIR") + QStringLiteral("/tools/mervo_mkdb"), args);
    if (!p.waitForStarted(30000))
        return -1;
    // The whole input goes in at once and the write channel is closed, so the tool reads end of
    // input instead of waiting for more lines.
    p.write(input);
    p.closeWriteChannel();
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
        return -1;
    }
    // A run that prints either checked text returns -2, which no test expects, so a leaked
    // password fails even when the tool exited 0.
    const QByteArray err = p.readAllStandardError();
    // The new password never shows in what the tool prints.
    if (err.contains("Pa55word") || err.contains("583946"))
        return -2;
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

QByteArray TestMkdb::fileBytes() const
{
    QFile f(dbPath());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Puts Admin into the locked state with an expiry in the past, so the later login succeeds only if
// the unlock resets both.
void TestMkdb::lockAdmin()
{
    SqlCipherDriver::registerDriver();
    {
        // A named connection keeps this edit apart from the default connection the tests open
        // later.
        QSqlDatabase db = QSqlDatabase::addDatabase(
            QLatin1String(SqlCipherDriver::DriverName), QStringLiteral("lock"));
        db.setDatabaseName(dbPath());
        db.setPassword(TestDatabase::key());
        QVERIFY(db.open());
        QSqlQuery q(db);
        QVERIFY(q.exec(QStringLiteral("UPDATE UesrManagement SET State = '锁定', "
                                      "ErrorsNumber = '0', ExpirationDate = '2001-01-01 00:00:00' "
                                      "WHERE Name = 'Admin'")));
        db.close();
    }
    // The handle is scoped so it is destroyed first; removing a connection that is still in use
    // makes Qt warn.
    QSqlDatabase::removeDatabase(QStringLiteral("lock"));
}

void TestMkdb::unlocksAndTheProgramLogsIn()
{
    lockAdmin();
    QCOMPARE(runTool({ QStringLiteral("--unlock"), QStringLiteral("Admin"), dbPath() },
                 "Pa55word\nPa55word\n"),
        0);

    QSqlDatabase db = QSqlDatabase::addDatabase(QLatin1String(SqlCipherDriver::DriverName));
    db.setDatabaseName(dbPath());
    db.setPassword(TestDatabase::key());
    QVERIFY(db.open());
    QList<Tool::Struct_UesrManagement> users;
    // Exactly one Admin row must come back, reset to the normal state with no errors, and with the
    // new password stored as a hash rather than as typed.
    QVERIFY(Tool::getUesrManagement(users, QStringLiteral("Admin")));
    QCOMPARE(users.size(), 1);
    QCOMPARE(users.first().State, QStringLiteral("正常"));
    QCOMPARE(users.first().ErrorsNumber, QStringLiteral("0"));
    QVERIFY(PasswordHash::isHashed(users.first().Password));
    QList<Tool::Struct_AuditLog> rows;
    // Empty filters read every audit row, and the unlock must add exactly one, signed with the
    // tool's name.
    QVERIFY(Tool::getAuditLog(rows, QString(), QString(), QString(), QString()));
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.first().Operator, QStringLiteral("mervo_mkdb"));
    QCOMPARE(rows.first().Details, QStringLiteral("解锁用户：Admin"));

    // The login takes the new password (the expiry that had passed was moved ahead).
    Struct_Context context;
    Login login;
    login.SetData(&context);
    login.show();
    auto *combo = login.findChild<QComboBox *>(QStringLiteral("comboBox_UserName"));
    combo->setCurrentIndex(combo->findText(QStringLiteral("Admin")));
    login.findChild<QLineEdit *>(QStringLiteral("lineEdit_UserPassword"))
        ->setText(QStringLiteral("Pa55word"));
    // Both queued OK answers are for the message boxes the login may show on its way to accepting.
    ModalResponder responder;
    responder.answer(QStringLiteral("OK"));
    responder.answer(QStringLiteral("OK"));
    login.findChild<QPushButton *>(QStringLiteral("btn_Login"))->click();
    QCOMPARE(login.result(), int(QDialog::Accepted));
}

void TestMkdb::refusals_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QString>("iniKey");
    // Only this row writes a key into the ini; the rows with an empty key keep the working key and
    // vary the account or the typed lines.
    QTest::newRow("wrong key") << "Admin" << QByteArray("Pa55word\nPa55word\n") << "000000";
    QTest::newRow("unknown account") << "Nobody" << QByteArray("Pa55word\nPa55word\n") << "";
    QTest::newRow("passwords differ") << "Admin" << QByteArray("Pa55word\nPa55worD\n") << "";
    QTest::newRow("longer than the login field")
        << "Admin" << QByteArray("Pa55word123\nPa55word123\n") << "";
    QTest::newRow("leading blank") << "Admin" << QByteArray(" Pa55word\n Pa55word\n") << "";
    QTest::newRow("empty") << "Admin" << QByteArray("\n\n") << "";
}

void TestMkdb::refusals()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, input);
    QFETCH(QString, iniKey);
    lockAdmin();
    if (!iniKey.isEmpty()) {
        QSettings ini(
            QDir(m_dir->path()).filePath(QStringLiteral("MERVO_Temp.ini")), QSettings::IniFormat);
        // QSettings writes the value when it is destroyed at the end of this block, before the
        // tool starts.
        ini.setValue(QStringLiteral("Database/Password"), iniKey);
    }
    // Taken after lockAdmin, so the byte comparison proves a refused run writes nothing, not even
    // an audit row.
    const QByteArray before = fileBytes();
    QCOMPARE(runTool({ QStringLiteral("--unlock"), name, dbPath() }, input), 1);
    QVERIFY(fileBytes() == before);
}

void TestMkdb::factoryPasswordTooLong()
{
    QSettings ini(
        QDir(m_dir->path()).filePath(QStringLiteral("MERVO_Temp.ini")), QSettings::IniFormat);
    // ini stays alive while the tool runs, so sync is what puts the value on disk before the child
    // reads it.
    ini.setValue(QStringLiteral("Login/FactoryPassword"), QStringLiteral("12345678901"));
    ini.sync();
    const QString target = QDir(m_dir->path()).filePath(QStringLiteral("new.db3"));
    // Given the SQL script and a target instead of --unlock, the tool creates a new database: an
    // 11-character factory password stops it before the target exists, and 10 characters are
    // accepted.
    QCOMPARE(runTool({ qEnvironmentVariable("MERVO_SOURCE_DIR")
                             + QStringLiteral("/resources/database/RM-740KD.sql"),
                         target },
                 QByteArray()),
        1);
    QVERIFY(!QFile::exists(target));
    ini.setValue(QStringLiteral("Login/FactoryPassword"), QStringLiteral("1234567890"));
    ini.sync();
    QCOMPARE(runTool({ qEnvironmentVariable("MERVO_SOURCE_DIR")
                             + QStringLiteral("/resources/database/RM-740KD.sql"),
                         target },
                 QByteArray()),
        0);
    QVERIFY(QFile::exists(target));
}

void TestMkdb::newFileIsItsOwnersAlone_data()
{
    QTest::addColumn<int>("mask");
    QTest::newRow("umask 022") << 022;
    QTest::newRow("umask 002") << 002;
    QTest::newRow("umask 000") << 0;
}

// The new working file (and so every backup and safety copy, which take its mode) is readable by
// its owner alone, whatever the umask the tool runs under.
void TestMkdb::newFileIsItsOwnersAlone()
{
    QFETCH(int, mask);
    const QString target = QDir(m_dir->path()).filePath(QStringLiteral("new.db3"));
    // The child inherits the umask in force when it starts, so it is set just around runTool and
    // restored at once; umask 000 masks nothing off, so 0600 there must come from the tool itself.
    const mode_t oldMask = ::umask(mode_t(mask));
    const int result = runTool({ qEnvironmentVariable("MERVO_SOURCE_DIR")
                                       + QStringLiteral("/resources/database/RM-740KD.sql"),
                                   target },
        QByteArray());
    ::umask(oldMask);
    QCOMPARE(result, 0);
    struct stat st;
    QCOMPARE(::stat(QFile::encodeName(target).constData(), &st), 0);
    QCOMPARE(int(st.st_mode & 07777), 0600);
    // A whole database, not just an empty file of the right mode.
    QVERIFY(QFileInfo(target).size() > 0);
    // A leftover SQLite rollback journal would mean the tool ended with a write still open.
    QVERIFY(!QFile::exists(target + QStringLiteral("-journal")));
}

QTEST_MAIN(TestMkdb)
#include "tst_mkdb.moc"
