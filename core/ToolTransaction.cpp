#include "ToolTransaction.h"

#include <QDebug>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>

#include <sqlcipher/sqlite3.h>

#include "DatabaseHold.h"
#include "ToolDb.h"

namespace {

bool run(const char *statement)
{
    QSqlQuery query(ToolDb::database());
    if (query.exec(QLatin1String(statement)))
        return true;
    qWarning().noquote() << QStringLiteral("数据库写入失败：") + QLatin1String(statement)
            + QStringLiteral(" : ") + query.lastError().text();
    return false;
}

// Whether the calling thread's connection is inside a transaction. SQLite ends the whole
// transaction by itself after some failures (a full disk, an I/O error, some busy commits); the
// savepoint went with it and there is nothing left to undo.
bool inTransaction()
{
    const QSqlDatabase db = ToolDb::database();
    if (!db.isOpen() || !db.driver())
        return false;
    auto *handle = static_cast<sqlite3 *>(db.driver()->handle().value<void *>());
    return handle && sqlite3_get_autocommit(handle) == 0;
}

} // namespace

ToolTransaction::ToolTransaction()
{
    // Before any lock of its own: a group whose commit met the backup's lock would hold the
    // file's pending lock while it waits, and keep every reader out.
    ToolDb::waitUntilFree();
    m_active = run("SAVEPOINT mervo_group");
}

ToolTransaction::~ToolTransaction()
{
    rollback();
}

bool ToolTransaction::commit()
{
    if (!m_active)
        return false;
    if (run("RELEASE mervo_group")) {
        m_active = false;
        return true;
    }
    // A release that fails (a busy file) leaves the savepoint open: undo it rather than leave a
    // half-finished transaction behind for the next statement of the program.
    rollback();
    return false;
}

void ToolTransaction::rollback()
{
    if (!m_active)
        return;
    if (!inTransaction()) {
        // Already undone with its transaction: the failure that did it was logged once.
        m_active = false;
        return;
    }
    // ROLLBACK TO keeps the savepoint on the stack; the release afterwards removes it (and, when
    // it was the outermost one, ends the transaction it began).
    run("ROLLBACK TO mervo_group");
    if (!run("RELEASE mervo_group")) {
        // Only the release of the outermost savepoint can fail: it commits, and a file another
        // connection is reading refuses the commit. The transaction would stay open, holding a
        // lock that keeps every other reader out, and the next group would nest inside it and
        // never be committed: end it.
        run("ROLLBACK");
    }
    m_active = false;
}
