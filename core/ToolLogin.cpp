#include "Tool.h"

#include "ToolDb.h"

bool Tool::modifyUesrManagementPassword(
    const QString &name, const QString &password, const QString &passwordTime)
{
    if (passwordTime.isEmpty())
        return ToolDb::write(nullptr,
            QStringLiteral("UPDATE UesrManagement SET Password = ? WHERE Name = ?"),
            { password, name });
    return ToolDb::write(nullptr,
        QStringLiteral("UPDATE UesrManagement SET Password = ?, PasswordTime = ? WHERE Name = ?"),
        { password, passwordTime, name });
}
