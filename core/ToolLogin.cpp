/*
 * Changes an account's stored password, and turns account secrets still held as plain text into
 * hashes. The rehash reads every account first, then rewrites only the affected ones inside a
 * single transaction, so a failed write leaves all accounts as they were.
 */
#include "Tool.h"

#include <QSqlQuery>

#include "PasswordHash.h"
#include "ToolDb.h"
#include "ToolTransaction.h"

bool Tool::modifyUesrManagementPassword(
    const QString &name, const QString &password, const QString &passwordTime)
{
    // An empty passwordTime leaves the stored PasswordTime untouched; only the password changes.
    if (passwordTime.isEmpty())
        return ToolDb::write(nullptr,
            QStringLiteral("UPDATE UesrManagement SET Password = ? WHERE Name = ?"),
            { password, name });
    return ToolDb::write(nullptr,
        QStringLiteral("UPDATE UesrManagement SET Password = ?, PasswordTime = ? WHERE Name = ?"),
        { password, passwordTime, name });
}

bool Tool::rehashPlainSecrets(int *rehashed)
{
    struct Account
    {
        QString name;
        QString password;
        QString answer;
    };
    // A value counts as plain when it is non-empty and not already a hash; empty secrets stay
    // empty.
    auto plain = [](const QString &stored) {
        return !stored.isEmpty() && !PasswordHash::isHashed(stored);
    };
    QList<Account> accounts;
    const QString select = QStringLiteral("select Name, Password, Answer from UesrManagement");
    if (!ToolDb::read(accounts, select, {}, [](const ToolDb::Row &row) {
            return Account { row.text(0), row.text(1), row.text(2) };
        }))
        return false;

    ToolTransaction transaction;
    if (!transaction.isActive())
        return false;
    int changed = 0;
    for (const Account &account : qAsConst(accounts)) {
        if (!plain(account.password) && !plain(account.answer))
            continue;
        // Each field is hashed only if plain: an account with a hashed password but a plain answer
        // keeps its password hash as stored.
        const QString password
            = plain(account.password) ? PasswordHash::hash(account.password) : account.password;
        const QString answer
            = plain(account.answer) ? PasswordHash::hash(account.answer) : account.answer;
        if (!ToolDb::write(nullptr,
                QStringLiteral("UPDATE UesrManagement SET Password = ?, Answer = ? WHERE Name = ?"),
                { password, answer, account.name }))
            return false; // rolled back: every account keeps what it had
        ++changed;
    }
    if (!transaction.commit())
        return false;
    // The count is reported only after the commit succeeds.
    if (rehashed)
        *rehashed = changed;
    return true;
}
