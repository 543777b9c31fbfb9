#include "ToolTransaction.h"

#include <QDebug>
#include <QSqlError>
#include <QSqlQuery>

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

} // namespace

ToolTransaction::ToolTransaction()
{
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
    if (!ToolDb::inTransaction()) {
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
