// Cost of the encryption on the scan path: the same 100,000 scan rows of 400 values each, inserted
// into an encrypted and into a plain file through the same driver, one transaction per 1,000 rows.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QTemporaryDir>
#include <QTextStream>

#include "SqlCipherDriver.h"

static qint64 run(const QString &path, const QString &key, int rows, const QString &values)
{
    const QString name = key.isEmpty() ? QStringLiteral("plain") : QStringLiteral("cipher");
    qint64 ms = -1;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("SQLITECIPHER"), name);
        db.setDatabaseName(path);
        db.setPassword(key);
        db.setConnectOptions(QLatin1String(SqlCipherDriver::CreateOption));
        if (!db.open()) {
            QTextStream(stderr) << db.lastError().text() << "\n";
            return -1;
        }
        QSqlQuery q(db);
        q.exec(QStringLiteral("CREATE TABLE ParametersData (Name TEXT, Time TEXT, Data TEXT)"));
        q.exec(QStringLiteral("CREATE INDEX ParametersData_Name ON ParametersData (Name)"));
        QElapsedTimer timer;
        timer.start();
        q.prepare(QStringLiteral("INSERT INTO ParametersData VALUES (?, ?, ?)"));
        for (int i = 0; i < rows; ++i) {
            if (i % 1000 == 0)
                db.transaction();
            q.addBindValue(QStringLiteral("Project-%1").arg(i % 3));
            q.addBindValue(QStringLiteral("2026-12-12 10:%1:%2").arg(i / 60 % 60).arg(i % 60));
            q.addBindValue(values);
            q.exec();
            if (i % 1000 == 999 || i == rows - 1)
                db.commit();
        }
        ms = timer.elapsed();
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return ms;
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    SqlCipherDriver::registerDriver();
    const int rows = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 100000;
    QStringList list;
    for (int i = 0; i < 400; ++i)
        list << QString::number(20.0 + i * 0.01, 'f', 2);
    const QString values = list.join(QLatin1Char(','));
    QTemporaryDir dir;
    const qint64 plain = run(dir.filePath(QStringLiteral("plain.db3")), QString(), rows, values);
    const qint64 cipher = run(dir.filePath(QStringLiteral("cipher.db3")), QStringLiteral("583946"),
                              rows, values);
    QTextStream out(stdout);
    out << "rows: " << rows << " x 400 values\n";
    out << "plain SQLite:  " << plain << " ms\n";
    out << "SQLCipher:     " << cipher << " ms\n";
    if (plain > 0)
        out << "ratio cipher/plain: " << QString::number(double(cipher) / plain, 'f', 2) << "\n";
    return 0;
}
