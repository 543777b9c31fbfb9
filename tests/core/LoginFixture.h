/*
 * Builds user-account records and reads accounts and the audit log back through Tool for the login
 * tests. It empties the audit table with a statement on the default connection.
 */
#pragma once

#include <QDateTime>
#include <QList>
#include <QSqlQuery>
#include <QString>

#include "PasswordHash.h"
#include "Tool.h"

// Accounts and audit rows for the login tests.
namespace LoginFixture {

inline QString timeText(const QDateTime &t)
{
    return t.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

// A normal account that expires in a year, with the password stored as given.
inline Tool::Struct_UesrManagement account(const QString &name, const QString &storedPassword)
{
    // Registered ten days ago and expiring in a year, relative to now. The password is stored
    // exactly as passed, while the security answer is hashed.
    Tool::Struct_UesrManagement u;
    u.Name = name;
    u.Password = storedPassword;
    u.Rights = QStringLiteral("操作员");
    u.State = QStringLiteral("正常");
    u.RegistrationTime = timeText(QDateTime::currentDateTime().addDays(-10));
    u.ExpirationDate = timeText(QDateTime::currentDateTime().addDays(365));
    u.ErrorsNumber = QStringLiteral("0");
    u.Problem = QStringLiteral("你最喜欢的颜色是？");
    u.Answer = PasswordHash::hash(QStringLiteral("蓝色"));
    u.PasswordCycle = false;
    u.PasswordLong = QStringLiteral("90");
    u.PasswordTime = u.RegistrationTime;
    u.Parameters = true;
    return u;
}

inline Tool::Struct_UesrManagement read(const QString &name)
{
    QList<Tool::Struct_UesrManagement> list;
    Tool::getUesrManagement(list, name);
    // A name with no account gives a default-constructed record.
    return list.isEmpty() ? Tool::Struct_UesrManagement() : list.first();
}

inline QList<Tool::Struct_AuditLog> audit()
{
    QList<Tool::Struct_AuditLog> rows;
    Tool::getAuditLog(rows, QString(), QString(), QString(), QString());
    return rows;
}

inline void clearAudit()
{
    QSqlQuery q;
    // Runs on the default connection, and its result is not checked.
    q.exec(QStringLiteral("delete from AuditLog"));
}

} // namespace LoginFixture
