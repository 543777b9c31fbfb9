#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include "Tool.h"

// The temperature source in use. Everything but SN and Connected is stored under the "Field_"
// settings keys; those two hold only while the program runs.
struct Struct_FieldSet
{
    QString Mode;
    QString SN;
    bool Connected = false;
    QString COM;
    int BaudRate = 9600;
    bool TempState = false;
    double SetTemp = 0;
    QString TempUnit = QStringLiteral("℃");
    double StabilityAccuracy = 0.1;
    int StabilityTime = 3;
};

// The reference thermometer in use. Everything but SN and Connected is stored under the
// "Criteria_" settings keys. Type has no default: every record gets it from the settings or from
// the context record before it is used.
struct Struct_CriteriaSet
{
    QString Type;
    QString SN;
    bool Connected = false;
    QString COM = QStringLiteral("com1");
    int BaudRate = 9600;
    QString Range = QStringLiteral("PT385");
    QString Wire = QStringLiteral("四线制");
    double A4 = 0;
    double B4 = 0;
    double R0 = 0;
    double A = 0;
    double B = 0;
    double C = 0;
    double D = 0;
};

// One project of a verification run; each text goes to the run table's column of the same name.
struct ProjectInfo
{
    QString Name;
    QString Remarks;
    QString SterilizationDevice;
    QString SterilizationType;
    QString SterilizationT0;
    QString SterilizationZ;
    QString SterilizationCount;
    QString SterilizationParameter;
    QString Layout;
};

// What the run wizard's first page held when it was last closed without a run being stored, so
// that closing it (to register a device under validation, say) loses nothing typed.
struct RunWizardDraft
{
    bool Kept = false;
    QString Mode;
    QString ProjectCount;
    QString DeviceCount;
    QStringList Devices; // the four device combos' texts
    QStringList Sources; // the four source combos' texts
    QDateTime Start;
    QDateTime End;
    bool Record = true;
};

// One enabled channel of a verification run, with its correction coefficients.
struct ChannelInfo
{
    int DeviceIndex = 0;
    int ProjectIndex = 0;
    QString Number;
    QString Label;
    QString Unit;
    QString State;
    double A = 0;
    double B = 0;
    double C = 0;
};

// The one context record of the program: created by the main window, handed by pointer to every
// page and dialog, never freed while the program runs. A plain value: copying copies every field.
struct Struct_Context
{
    QString Version = QStringLiteral("V1.2.6");

    // System settings, loaded from the settings table at every database open.
    int BackupCycle = 0;
    bool AutoBackup = false;
    QString BackupPath;
    QDateTime BackupTime;
    int DataAccuracy = 0;
    int LockScreenTime = 0;
    bool UserVerification = false;
    QString SystemLanguage;
    QString CorporateName;

    // The logged-in account, with its right flags.
    Tool::Struct_UesrManagement CurrentUser;

    Struct_FieldSet FieldSet;
    Struct_CriteriaSet CriteriaSet;

    // Acquisition devices whose connection test passed since the start.
    QList<Tool::Struct_AcquisitionDevice> AcquisitionDeviceList;

    // Calibration part, written by the calibration wizard and read by the calibration run.
    bool PosterioriFlag = false;
    QString CalibrationName;
    QString CalibrationOrder;
    int Delay = 0;
    int BatchChNum = 0;
    bool CoolingEnable = false;
    double CoolingTemp = 0;
    QList<double> CalibrationDot;
    Tool::Struct_AcquisitionDevice AcquisitionDevice;
    int CalibrationTime = 0;
    QList<bool> ChannelSelect;
    double CriteriaIndex = 0;
    double StabilityIndex_Temp = 0;
    int StabilityIndex_Time = 0;
    double DeviationIndex_Front = 0;
    double DeviationIndex_Back = 0;
    QList<double> DeviationIndex_Points;
    Tool::Struct_Calibration PriorCalibration;

    // Run part, written by the run wizard and read by the run windows.
    ProjectInfo ProjectInfos[3];
    bool SaveStart = true;
    QString RunMode;
    QString StartTime;
    QString EndTime;
    QStringList CalibrationSources;
    QList<ProjectInfo> Projects;
    QList<Tool::Struct_AcquisitionDevice> SelectedDevices;
    QList<ChannelInfo> Channels;
    QList<Tool::Struct_ChannelConfig> ChannelConfigs;
    // The first page and the project blocks as last left (ProjectInfos keep the blocks).
    RunWizardDraft WizardDraft;
};
