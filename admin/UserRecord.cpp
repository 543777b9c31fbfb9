/*
 * Holds the shared user-record rules as plain functions over the record struct, with no state
 * beyond the report keys that replaceReportSignature reads and writes. rightBoxes ties each check
 * box's object name to a record flag through a member pointer. The form, the list table and the
 * rights readers all walk it by index, so its order fixes the order of boxes and right columns.
 * The role words feed roleChoices and preset, and validate and timeText share one time format.
 */
#include "UserRecord.h"

namespace UserRecord {

namespace {

// Built once from Tool's format, so the text validate parses and the text timeText writes agree.
const QString TimeFormat = QLatin1String(Tool::TimeFormat);

} // namespace

const QVector<RightBox> &rightBoxes()
{
    using P = PresetClass;
    // A function-local static, built on the first call and returned by reference. Callers index it
    // in step with their own lists of boxes.
    static const QVector<RightBox> boxes = {
        { "checkBox_SQLBackups", &User::SQLBackups, P::Common, false },
        { "checkBox_CompanyName", &User::CompanyName, P::Common, false },
        { "checkBox_Language", &User::Language, P::Common, false },
        { "checkBox_Accuracy", &User::Accuracy, P::Common, false },
        { "checkBox_LockScreen", &User::LockScreen, P::Common, false },
        { "checkBox_AddChannel", &User::AddChannel, P::Common, false },
        { "checkBox_DeleteChannel", &User::DeleteChannel, P::Delete, false },
        { "checkBox_SaveAcquisition", &User::SaveAcquisition, P::Common, false },
        { "checkBox_DeleteAcquisition", &User::DeleteAcquisition, P::Delete, false },
        { "checkBox_SaveVerify", &User::SaveVerify, P::Common, false },
        { "checkBox_DeleteVerify", &User::DeleteVerify, P::Delete, false },
        { "checkBox_AddLayout", &User::AddLayout, P::Common, false },
        { "checkBox_DeleteLayout", &User::DeleteLayout, P::Delete, false },
        { "checkBox_Parameters", &User::Parameters, P::Common, false },
        { "checkBox_PriorCalibration", &User::PriorCalibration, P::Common, false },
        { "checkBox_PosterioriCalibration", &User::PosterioriCalibration, P::Common, false },
        { "checkBox_VerificationReport", &User::VerificationReport, P::Common, false },
        { "checkBox_PriorReport", &User::PriorReport, P::Common, false },
        { "checkBox_PosterioriReport", &User::PosterioriReport, P::Common, false },
        { "checkBox_DownloadVerification", &User::DownloadVerification, P::Common, true },
        { "checkBox_DownloadPrior", &User::DownloadPrior, P::Common, true },
        { "checkBox_DownloadPosteriori", &User::DownloadPosteriori, P::Common, true },
        { "checkBox_DeleteVerification", &User::DeleteVerification, P::Delete, true },
        { "checkBox_DeletePrior", &User::DeletePrior, P::Delete, true },
        { "checkBox_DeletePosteriori", &User::DeletePosteriori, P::Delete, true },
        { "checkBox_ExportPDF", &User::ExportPDF, P::Common, true },
        { "checkBox_ExportExcel", &User::ExportExcel, P::Common, true },
        { "checkBox_AddUser", &User::AddUser, P::Common, false },
        { "checkBox_QueryUser", &User::QueryUser, P::Common, false },
        { "checkBox_ModifyUser", &User::ModifyUser, P::Common, false },
        { "checkBox_DeleteUser", &User::DeleteUser, P::DeleteUser, false },
        { "checkBox_ViewLog", &User::ViewLog, P::Common, false },
        { "checkBox_DownloadLog", &User::DownloadLog, P::Common, false },
    };
    return boxes;
}

QString administrator()
{
    return QStringLiteral("管理员");
}

QString supervisor()
{
    return QStringLiteral("主管");
}

QString operatorRole()
{
    return QStringLiteral("操作员");
}

QString normalState()
{
    return QStringLiteral("正常");
}

QString lockedState()
{
    return QStringLiteral("锁定");
}

QStringList roleWords()
{
    return { administrator(), supervisor(), operatorRole() };
}

QStringList stateWords()
{
    return { normalState(), lockedState() };
}

// Example: a supervisor gets supervisor and operator, so he can never make an administrator. Any
// other role word, an empty one included, gets an empty list.
QStringList roleChoices(const QString &currentRole)
{
    if (currentRole == administrator())
        return roleWords();
    if (currentRole == supervisor())
        return { supervisor(), operatorRole() };
    return {};
}

BoxState preset(const QString &roleWord, PresetClass presetClass)
{
    const bool isSupervisor = roleWord == supervisor();
    const bool isOperator = roleWord == operatorRole();
    // Any word other than these two is treated as administrator, an empty or unknown one included.
    const bool isAdministrator = !isSupervisor && !isOperator;
    BoxState state;
    // The results: Common boxes are checked for every role and enabled for all but an
    // administrator. Delete boxes are checked for all but an operator and enabled only for a
    // supervisor. DeleteUser is checked only for an administrator and never enabled.
    switch (presetClass) {
    case PresetClass::Common:
        state.checked = true;
        state.enabled = !isAdministrator;
        break;
    case PresetClass::Delete:
        state.checked = !isOperator;
        state.enabled = isSupervisor;
        break;
    case PresetClass::DeleteUser:
        state.checked = isAdministrator;
        state.enabled = false;
        break;
    }
    return state;
}

int validate(const User &user, bool testExpiry, const QDateTime &now)
{
    // The order of the tests decides the code. A record missing both name and password returns
    // EmptyName (1), and a missing role is found only after the five text fields.
    if (user.Name.isEmpty())
        return EmptyName;
    if (user.Password.isEmpty())
        return EmptyPassword;
    if (user.Problem.isEmpty())
        return EmptyProblem;
    if (user.Answer.isEmpty())
        return EmptyAnswer;
    if (user.PasswordLong.isEmpty())
        return EmptyPasswordLong;
    if (user.Rights.isEmpty())
        return EmptyRole;
    if (testExpiry) {
        // An expiry that does not parse gives an invalid QDateTime and counts as passed, the same
        // as one earlier than now.
        const QDateTime expiry = QDateTime::fromString(user.ExpirationDate, TimeFormat);
        if (!expiry.isValid() || expiry < now)
            return ExpiryPassed;
    }
    return Valid;
}

QString timeText(const QDateTime &time)
{
    return time.toString(TimeFormat);
}

void replaceReportSignature(const QString &from, const QString &to)
{
    for (const QString &key :
        { QStringLiteral("ReportSet_Verifier"), QStringLiteral("ReportSet_Reviewer") }) {
        QString value;
        // Only a key whose value equals from exactly is changed. A key that cannot be read is left
        // alone.
        if (Tool::getSystemSet(key, value) && value == from)
            Tool::modifySystemSet(key, to);
    }
}

} // namespace UserRecord
