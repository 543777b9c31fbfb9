#pragma once

#include <QSqlRecord>
#include <QSqlResult>
#include <QVector>

struct sqlite3_stmt;
class SqlCipherDriver;

// One statement on an SqlCipherDriver connection. Rows are stepped lazily from SQLite, so a large
// result is never held twice in memory; moving backwards re-runs the statement from its start.
class SqlCipherResult : public QSqlResult
{
public:
    explicit SqlCipherResult(const SqlCipherDriver *driver);
    ~SqlCipherResult() override;

    // Finalizes the statement; called by the driver when the connection closes.
    void release();

protected:
    bool reset(const QString &query) override;
    bool prepare(const QString &query) override;
    bool exec() override;
    QVariant data(int index) override;
    bool isNull(int index) override;
    bool fetch(int index) override;
    bool fetchFirst() override;
    bool fetchLast() override;
    bool fetchNext() override;
    bool fetchPrevious() override;
    int size() override;
    int numRowsAffected() override;
    QVariant lastInsertId() const override;
    QSqlRecord record() const override;
    QVariant handle() const override;
    void detachFromResultSet() override;

private:
    const SqlCipherDriver *cipherDriver() const;
    bool prepareStatement(const QString &query);
    bool bindAll();
    bool stepRow(); // one sqlite3_step; true when a row is there
    bool rewind();
    void setStepError(int rc, const QString &what);
    void finalize();
    void buildRecord();

    sqlite3_stmt *m_stmt = nullptr;
    QString m_tail; // statements after the first one of a script passed to reset()
    QSqlRecord m_record;
    bool m_hasRow = false; // the statement is positioned on a row
    bool m_done = false; // stepping reached SQLITE_DONE
    int m_pos = -1; // row the statement is on while m_hasRow
    // Rows of the result once stepping reached its end (-1 while unknown); a fetch at or past it
    // answers without running the statement again.
    int m_rowCount = -1;
    bool m_failed = false; // stepping hit an error; the error stays until the next exec
    int m_rowsAffected = -1;
    qint64 m_lastInsertId = 0;
    bool m_hasInsertId = false;
};
