/*
 * Reads and writes user accounts in the UesrManagement table through ToolDb, one
 * Struct_UesrManagement per row. The Rights table drives the reader, the insert and the update
 * alike, so its order must match the table's columns from index 14 on. The fourteen columns before
 * the flags are listed by hand in each of those places. Queries go through
 * queryUesrManagementWhere with bound values, and account changes go through ToolDb::write.
 */
#include "Tool.h"

#include "ToolDb.h"

namespace {

using User = Tool::Struct_UesrManagement;

// The 34 right flags in column order (columns 15 to 48).
struct RightColumn
{
    // Column name, used only to build the UPDATE statement; the reader and the insert go by
    // position.
    const char *column;
    // Pointer to the matching bool member, so one loop can read or write every flag.
    bool User::*field;
};

const RightColumn Rights[] = {
    { "SQLBackups", &User::SQLBackups },
    { "CompanyName", &User::CompanyName },
    { "Language", &User::Language },
    { "Accuracy", &User::Accuracy },
    { "LockScreen", &User::LockScreen },
    { "AddChannel", &User::AddChannel },
    { "DeleteChannel", &User::DeleteChannel },
    { "SaveAcquisition", &User::SaveAcquisition },
    { "DeleteAcquisition", &User::DeleteAcquisition },
    { "SaveVerify", &User::SaveVerify },
    { "DeleteVerify", &User::DeleteVerify },
    { "AddLayout", &User::AddLayout },
    { "DeleteLayout", &User::DeleteLayout },
    { "Parameters", &User::Parameters },
    { "PriorCalibration", &User::PriorCalibration },
    { "PosterioriCalibration", &User::PosterioriCalibration },
    { "VerificationReport", &User::VerificationReport },
    { "PriorReport", &User::PriorReport },
    { "PosterioriReport", &User::PosterioriReport },
    { "DownloadVerification", &User::DownloadVerification },
    { "DownloadPrior", &User::DownloadPrior },
    { "DownloadPosteriori", &User::DownloadPosteriori },
    { "DeleteVerification", &User::DeleteVerification },
    { "DeletePrior", &User::DeletePrior },
    { "DeletePosteriori", &User::DeletePosteriori },
    { "ExportPDF", &User::ExportPDF },
    { "ExportWord", &User::ExportWord },
    { "ExportExcel", &User::ExportExcel },
    { "AddUser", &User::AddUser },
    { "QueryUser", &User::QueryUser },
    { "ModifyUser", &User::ModifyUser },
    { "DeleteUser", &User::DeleteUser },
    { "ViewLog", &User::ViewLog },
    { "DownloadLog", &User::DownloadLog },
};

// Zero-based index of the first flag: SQLBackups is read from index 14 and DownloadLog, the 34th,
// from index 47.
constexpr int FirstRightColumn = 14;

// Yes/no flags are bound as the numbers 1 and 0, which the text columns store as '1' and '0'.
QVariant flag(bool value)
{
    return value ? 1 : 0;
}

// Fields are taken by position, so a statement passed to queryUesrManagement must select the
// columns in table order.
User readUserRow(const ToolDb::Row &row)
{
    User user;
    user.Name = row.text(0);
    user.Password = row.text(1);
    user.Rights = row.text(2);
    user.State = row.text(3);
    user.RegistrationTime = row.text(4);
    user.ExpirationDate = row.text(5);
    user.ErrorsNumber = row.text(6);
    user.Problem = row.text(7);
    user.Answer = row.text(8);
    user.Remarks = row.text(9);
    user.Image = row.text(10);
    user.PasswordCycle = row.flag(11);
    user.PasswordLong = row.text(12);
    user.PasswordTime = row.text(13);
    int column = FirstRightColumn;
    for (const RightColumn &right : Rights)
        user.*right.field = row.flag(column++);
    return user;
}

} // namespace

bool Tool::getUesrManagement(QList<Struct_UesrManagement> &list, const QString &name)
{
    // An empty name means no Name filter: an empty condition string goes to
    // queryUesrManagementWhere.
    if (name.isEmpty())
        return queryUesrManagementWhere(list, QString(), {});
    return queryUesrManagementWhere(list, QStringLiteral("Name = ?"), { name });
}

bool Tool::getUesrManagementImage(QList<Struct_UesrManagement> &list, const QString &image)
{
    // The image is bound as a parameter rather than pasted into the SQL.
    return queryUesrManagementWhere(list, QStringLiteral("Image = ?"), { image });
}

bool Tool::queryUesrManagement(QList<Struct_UesrManagement> &list, const QString &statement)
{
    // Runs the caller's statement as written, with no bound values.
    return ToolDb::read(list, statement, {}, readUserRow);
}

bool Tool::queryUesrManagementWhere(
    QList<Struct_UesrManagement> &list, const QString &where, const QVariantList &values)
{
    return ToolDb::read(list, ToolDb::selectWhere("UesrManagement", where), values, readUserRow);
}

bool Tool::addUesrManagement(const Struct_UesrManagement &user)
{
    // RegistrationTime is written here and never by modifyUesrManagement.
    QVariantList values = { user.Name, user.Password, user.Rights, user.State,
        user.RegistrationTime, user.ExpirationDate, user.ErrorsNumber, user.Problem, user.Answer,
        user.Remarks, user.Image, flag(user.PasswordCycle), user.PasswordLong, user.PasswordTime };
    for (const RightColumn &right : Rights)
        values.append(flag(user.*right.field));
    // One placeholder per value, 48 in all (14 plain plus 34 flags); the insert names no columns,
    // so it relies on the table's column order.
    QStringList marks;
    for (int i = 0; i < values.size(); ++i)
        marks.append(QStringLiteral("?"));
    const QString sql = QStringLiteral("insert into UesrManagement values ( ")
        + marks.join(QLatin1Char(',')) + QLatin1Char(')');
    // Password (1) and Answer (8) never reach the log.
    return ToolDb::write("添加用户信息：", sql, values, { 1, 8 });
}

bool Tool::modifyUesrManagement(const Struct_UesrManagement &user)
{
    // Name is the key, bound last in the WHERE clause, so this call cannot rename an account.
    QString sql = QStringLiteral(
        "UPDATE UesrManagement SET Password = ?, Rights = ?, State = ?, ExpirationDate = ?, "
        "ErrorsNumber = ?, Problem = ?, Answer = ?, Remarks = ?, Image = ?, PasswordCycle = ?, "
        "PasswordLong = ?, PasswordTime = ?");
    QVariantList values = { user.Password, user.Rights, user.State, user.ExpirationDate,
        user.ErrorsNumber, user.Problem, user.Answer, user.Remarks, user.Image,
        flag(user.PasswordCycle), user.PasswordLong, user.PasswordTime };
    // Each right adds its column to the SET list and its 0 or 1 to the values in the same step,
    // keeping placeholders and values aligned.
    for (const RightColumn &right : Rights) {
        sql += QStringLiteral(", ") + QLatin1String(right.column) + QStringLiteral(" = ?");
        values.append(flag(user.*right.field));
    }
    sql += QStringLiteral(" WHERE Name = ?");
    // Name ends up at index 46, after 12 fixed values and 34 flags.
    values.append(user.Name);
    // Password (0) and Answer (6) never reach the log.
    return ToolDb::write("修改用户信息：", sql, values, { 0, 6 });
}

bool Tool::deleteUesrManagement(const QString &name)
{
    return ToolDb::write(
        "删除用户信息：", QStringLiteral("delete from UesrManagement where Name = ?"), { name });
}

bool Tool::modifyUesrManagementErrors(
    const QString &name, const QString &errorsNumber, const QString &state)
{
    // An empty state leaves State as stored and updates only the error count; otherwise both
    // change together. Both calls pass nullptr as the label.
    if (!state.isEmpty())
        return ToolDb::write(nullptr,
            QStringLiteral("UPDATE UesrManagement SET ErrorsNumber = ?, State = ? WHERE Name = ?"),
            { errorsNumber, state, name });
    return ToolDb::write(nullptr,
        QStringLiteral("UPDATE UesrManagement SET ErrorsNumber = ? WHERE Name = ?"),
        { errorsNumber, name });
}
