/*
 * Fills the settings part of the context record from the settings table. Small typed readers wrap
 * Tool's text and boolean lookups, and two helpers build the field and criteria records before
 * load stores them.
 */
#include "ContextSettings.h"

#include "Struct_Context.h"
#include "Tool.h"

namespace ContextSettings {

namespace {

bool readText(const char *key, QString &out)
{
    return Tool::getSystemSet(QString::fromLatin1(key), out);
}

// Text that is not a number still counts as read and gives 0; false comes only from a failed
// lookup.
bool readInt(const char *key, int &out)
{
    QString text;
    if (!readText(key, text))
        return false;
    out = text.toInt(); // not a number: 0
    return true;
}

bool readDouble(const char *key, double &out)
{
    QString text;
    if (!readText(key, text))
        return false;
    out = text.toDouble(); // not a number: 0
    return true;
}

bool readBool(const char *key, bool &out)
{
    return Tool::getSystemSetBool(QString::fromLatin1(key), out);
}

// Reads into a default-built record and assigns it only when every key was read, so a failure
// leaves `out` untouched, and success resets any member not read here.
bool loadFieldSet(Struct_FieldSet &out)
{
    Struct_FieldSet f;
    if (!readText("Field_Mode", f.Mode) || !readText("Field_COM", f.COM)
        || !readInt("Field_BaudRate", f.BaudRate) || !readBool("Field_TempState", f.TempState)
        || !readDouble("Field_SetTemp", f.SetTemp) || !readText("Field_TempUnit", f.TempUnit)
        || !readDouble("Field_StabilityAccuracy", f.StabilityAccuracy)
        || !readInt("Field_StabilityTime", f.StabilityTime))
        return false;
    out = f;
    return true;
}

// Keeps the same whole-or-nothing rule as loadFieldSet, over the twelve Criteria_ keys.
bool loadCriteriaSet(Struct_CriteriaSet &out)
{
    Struct_CriteriaSet c;
    if (!readText("Criteria_Type", c.Type) || !readText("Criteria_COM", c.COM)
        || !readInt("Criteria_BaudRate", c.BaudRate) || !readText("Criteria_Range", c.Range)
        || !readText("Criteria_Wire", c.Wire) || !readDouble("Criteria_R0", c.R0)
        || !readDouble("Criteria_A4", c.A4) || !readDouble("Criteria_B4", c.B4)
        || !readDouble("Criteria_A", c.A) || !readDouble("Criteria_B", c.B)
        || !readDouble("Criteria_C", c.C) || !readDouble("Criteria_D", c.D))
        return false;
    out = c;
    return true;
}

} // namespace

bool load(Struct_Context *context)
{
    Struct_Context &c = *context;
    if (!readInt("DataAccuracy", c.DataAccuracy) || !readInt("LockScreenTime", c.LockScreenTime)
        || !readText("SystemLanguage", c.SystemLanguage)
        || !readText("CorporateName", c.CorporateName)
        || !readBool("UserVerification", c.UserVerification)
        || !readBool("AutoBackup", c.AutoBackup) || !readInt("BackupCycle", c.BackupCycle)
        || !readText("BackupPath", c.BackupPath))
        return false;
    // Read after the other top-level keys, so a failure here still leaves those already stored in
    // the context.
    QString backupTime;
    if (!readText("BackupTime", backupTime))
        return false;
    // Empty or malformed gives an invalid time, which the backup timer takes as "due".
    c.BackupTime = QDateTime::fromString(backupTime, QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    // The field record is loaded first, so a failed criteria read returns false after the field
    // record has already been replaced.
    return loadFieldSet(c.FieldSet) && loadCriteriaSet(c.CriteriaSet);
}

} // namespace ContextSettings
