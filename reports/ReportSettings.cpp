/*
 * Reads and writes the report settings record through Tool's system-settings accessors, one
 * "ReportSet_" key per field. load reads all seven keys. store writes only the four flags, while
 * the mode and the two signatures go through storeText, which reads each key before modifying it.
 */
#include "ReportSettings.h"

#include "Tool.h"

namespace ReportSettings {

void load(Struct_ReportSet &record)
{
    Tool::getSystemSetBool(QStringLiteral("ReportSet_Autograph"), record.Autograph);
    Tool::getSystemSet(QStringLiteral("ReportSet_AutographMode"), record.AutographMode);
    Tool::getSystemSet(QStringLiteral("ReportSet_Verifier"), record.Verifier);
    Tool::getSystemSet(QStringLiteral("ReportSet_Reviewer"), record.Reviewer);
    Tool::getSystemSetBool(QStringLiteral("ReportSet_Time"), record.Time);
    Tool::getSystemSetBool(QStringLiteral("ReportSet_Logo"), record.Logo);
    Tool::getSystemSetBool(QStringLiteral("ReportSet_Device"), record.Device);
}

void store(const Struct_ReportSet &record)
{
    Tool::modifySystemSetBool(QStringLiteral("ReportSet_Autograph"), record.Autograph);
    Tool::modifySystemSetBool(QStringLiteral("ReportSet_Time"), record.Time);
    Tool::modifySystemSetBool(QStringLiteral("ReportSet_Logo"), record.Logo);
    Tool::modifySystemSetBool(QStringLiteral("ReportSet_Device"), record.Device);
}

namespace {

// The update changes an existing row only: a key not read yet is created first.
bool storeText(const QString &key, const QString &value)
{
    QString current;
    // The read comes first and short-circuits: if it fails, nothing is modified and false is
    // returned. The value read into `current` is discarded.
    return Tool::getSystemSet(key, current) && Tool::modifySystemSet(key, value);
}

} // namespace

bool storeMode(const QString &mode)
{
    return storeText(QStringLiteral("ReportSet_AutographMode"), mode);
}

bool storeVerifier(const QString &signature)
{
    return storeText(QStringLiteral("ReportSet_Verifier"), signature);
}

bool storeReviewer(const QString &signature)
{
    return storeText(QStringLiteral("ReportSet_Reviewer"), signature);
}

} // namespace ReportSettings
