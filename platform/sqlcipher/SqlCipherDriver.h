#pragma once

#include <QSqlDriver>
#include <QSqlError>

struct sqlite3;
class SqlCipherResult;

// A Qt SQL driver over SQLCipher: an SQLite database file encrypted with the connection's password.
//
// Unlike Qt's own SQLite driver it never creates a missing file (unless the connect option
// "MERVO_CREATE" is given, which only the database tool uses) and it checks the key inside open(),
// so a wrong key or a plain file fails there and not at the first query. An empty password opens
// an unencrypted file through the same code.
class SqlCipherDriver : public QSqlDriver
{
    Q_OBJECT

public:
    static const char *const DriverName; // "SQLITECIPHER"
    static const char *const CreateOption; // "MERVO_CREATE"

    explicit SqlCipherDriver(QObject *parent = nullptr);
    ~SqlCipherDriver() override;

    // Registers the driver with QSqlDatabase under DriverName; safe to call more than once.
    static void registerDriver();

    bool hasFeature(DriverFeature feature) const override;
    bool open(const QString &db, const QString &user, const QString &password, const QString &host,
              int port, const QString &connOpts) override;
    void close() override;
    QSqlResult *createResult() const override;

    bool beginTransaction() override;
    bool commitTransaction() override;
    bool rollbackTransaction() override;

    QStringList tables(QSql::TableType type) const override;
    QSqlRecord record(const QString &tableName) const override;
    QString escapeIdentifier(const QString &identifier, IdentifierType type) const override;
    QVariant handle() const override;

    sqlite3 *connection() const { return m_db; }

private:
    friend class SqlCipherResult;
    void attach(SqlCipherResult *result) const;
    void detach(SqlCipherResult *result) const;

    bool execSimple(const QString &sql, QSqlError::ErrorType errorType, const QString &what);
    void failOpen(const QString &text, int code);

    sqlite3 *m_db = nullptr;
    mutable QList<SqlCipherResult *> m_results;
};
