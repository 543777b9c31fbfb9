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
    Tool::modifySystemSet(QStringLiteral("ReportSet_AutographMode"), record.AutographMode);
    Tool::modifySystemSet(QStringLiteral("ReportSet_Verifier"), record.Verifier);
    Tool::modifySystemSet(QStringLiteral("ReportSet_Reviewer"), record.Reviewer);
    Tool::modifySystemSetBool(QStringLiteral("ReportSet_Time"), record.Time);
    Tool::modifySystemSetBool(QStringLiteral("ReportSet_Logo"), record.Logo);
    Tool::modifySystemSetBool(QStringLiteral("ReportSet_Device"), record.Device);
}

} // namespace ReportSettings
