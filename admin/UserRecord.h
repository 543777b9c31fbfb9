#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVector>

#include "Tool.h"

// The rules of a user record that the adding page and the modify dialog share: the right boxes
// and their role presets, the roles a user may hand out, and the checks before a record is
// stored. Plain functions, so they are tested without a form.
namespace UserRecord {

using User = Tool::Struct_UesrManagement;

// How a role preset treats a right box.
enum class PresetClass {
    Common,
    Delete,
    DeleteUser,
};

// One of the 33 right boxes (ExportWord has none: it is always stored true).
struct RightBox
{
    const char *boxName;
    bool User::*flag;
    PresetClass presetClass;
    // The modify dialog's preset leaves the enabled state of these boxes alone.
    bool presetKeepsEnabled;
};

// The 33 boxes in the order of the record's flags.
const QVector<RightBox> &rightBoxes();

// Stored role and state words.
QString administrator(); // "管理员"
QString supervisor(); // "主管"
QString operatorRole(); // "操作员"
QString normalState(); // "正常"
QString lockedState(); // "锁定"
QStringList roleWords();
QStringList stateWords();

// The roles a user of `currentRole` may hand out, in the order the role box shows them: an
// administrator all three, a supervisor "主管" and "操作员", anybody else none.
QStringList roleChoices(const QString &currentRole);

struct BoxState
{
    bool checked = true;
    bool enabled = true;
};

// The preset of a role word for a class of boxes; any word but "主管" and "操作员" takes the
// administrator's preset.
BoxState preset(const QString &roleWord, PresetClass presetClass);

// Validation codes, in the order they are tested: 1 to 5, an empty role, then (adding only) the
// expiry.
enum Code {
    Valid = 0,
    EmptyName = 1,
    EmptyPassword = 2,
    EmptyProblem = 3,
    EmptyAnswer = 4,
    EmptyPasswordLong = 5,
    ExpiryPassed = 6,
    EmptyRole = 7,
};

// Only a text without any character counts as empty. The expiry is read as "yyyy-MM-dd hh:mm:ss";
// one that does not parse counts as passed.
int validate(const User &user, bool testExpiry, const QDateTime &now);

// "yyyy-MM-dd hh:mm:ss"
QString timeText(const QDateTime &time);

// The report's verifier and reviewer keys that hold `from` are set to `to`, so a signature that
// changes or goes away does not stay on the reports.
void replaceReportSignature(const QString &from, const QString &to);

} // namespace UserRecord
