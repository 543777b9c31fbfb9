#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include "ChannelCoefficient.h"
#include "Struct_Context.h"
#include "Tool.h"

// The checks and list building of the run wizard's dialogs, apart from their widgets.
namespace RunWizard {

// --- Run mode page ---

// Result of the device and source check.
enum DeviceCheck {
    DevicesOk = 0,
    NoDevice = 1,
    SameDevice = 2,
    NoOfflineRecording = 3,
    // Passes, with the notice that raw readings are kept for a device without source.
    SourceMissing = 100,
};

// `deviceTexts` are the four device combos' texts ("Number_Model"), `sourceIsNone` whether
// each source combo shows none; only the first `count` devices are looked at.
int checkDevice(
    int count, const QStringList &deviceTexts, const QList<bool> &sourceIsNone, bool offline);

enum ProjectCheck {
    ProjectsOk,
    ProjectNotSet,
    SameProjectName,
    SameVerifyDevice,
};

// Blocks 1 to `count` in order, each completely before the next; `block` receives the index of
// the block refused.
ProjectCheck checkProjects(const ProjectInfo *blocks, int count, int *block = nullptr);

// The devices after the first whose scan interval or rate differs from the first device's: the
// run scans them at the first device's (indices into `devices`).
QList<int> devicesScanningOtherwise(const QList<Tool::Struct_AcquisitionDevice> &devices);

// The time a user typed into a start or end field as a whole: the field's own display format
// ("2026-12-13 12:35:00") or its digits alone ("20261213123500"), blanks around it ignored.
// Anything else, an impossible date or a time the local clock skips gives an invalid time.
QDateTime typedTime(const QString &text);

// --- Project settings ---

struct TypeDefaults
{
    QString T0;
    QString Z;
};

// The T0 and z a sterilisation type starts with (stored words).
TypeDefaults typeDefaults(const QString &typeWord);

// True for the types whose runs compute F-values from T0 and z.
bool computesFValues(const QString &typeWord);

// T0 and z of such a type must be numbers, z above 0: anything else would make every F-value of
// the run inf or NaN. T0 must also lie within the temperatures a threshold may take.
bool validFValueParameters(const QString &t0, const QString &z);

// The temperatures (℃) a T0 or a calculation threshold may be: a typo such as 1210 for 121 is
// refused, while every freeze-drying shelf and dry-heat tunnel lies within.
constexpr double LowestTemperature = -100;
constexpr double HighestTemperature = 500;

// A number as a person types it: an optional sign, digits, at most one decimal point, nothing
// else ("1.2.3", "", "-", "--5", "abc", "1e3", "inf" and blanks are none).
bool isPlainNumber(const QString &text, double *value = nullptr);
// A plain number within LowestTemperature and HighestTemperature.
bool isTemperature(const QString &text);

// The first F-value setting of a project that cannot be computed from, in the order of the
// form: T0, z, then the threshold of a calculation mode other than the whole cycle. Types
// without F-values (freeze drying) have none.
enum class FValueProblem {
    None,
    T0,
    Z,
    Threshold,
};
FValueProblem fValueProblem(const QString &typeWord, const QString &t0, const QString &z,
    const QString &modeWord, const QString &threshold);
// What is wrong, naming the field as the project form labels it (the mode word is shown
// translated).
QString fValueProblemText(FValueProblem problem, const QString &modeWord);
// The line the live views and the report show for a project whose F-values cannot be computed.
QString fValueInvalidText(FValueProblem problem, const QString &modeWord);

// --- Channels and coefficients ---

// The states and coefficients a calibration source gives the configuration's channels, matched by
// channel number: each channel takes the record's entry of the same number (the record's
// ChannelNumber list; a record without one is read by position). A "NULL" ChannelB (a row of the
// older layout) gives B = C = 0. Channels the record has no entry for are "未校准" with zero
// coefficients; `shortSource` then says so.
struct SourceChannels
{
    QStringList states;
    QList<ChannelCoefficient> coefficients;
    bool shortSource = false;
};
SourceChannels sourceChannels(
    const Tool::Struct_Calibration &record, const QStringList &channelNumbers);

// The calibrations a device may take its coefficients from: those of its configuration made
// on this very unit (same serial number), in stored order.
QList<Tool::Struct_Calibration> calibrationsOfUnit(
    const QString &configName, const QString &serialNumber);

// No source: every channel "未校准" with zero coefficients.
SourceChannels uncalibrated(int channelCount);

// The record whose coefficients a source name stands for: the posteriori calibration made on top
// of the prior calibration of that name when there is one, else that prior calibration; an empty
// record for none (the word "空" included).
Tool::Struct_Calibration calibrationFor(const QString &sourceName);

// Removes the channel of that number from all fifteen per-channel lists; a number not in the
// configuration changes nothing.
void removeChannel(Tool::Struct_ChannelConfig &config, const QString &channelNumber);

// The first project without channel, or with more than two unit texts.
struct ChannelCheck
{
    enum Result {
        Ok,
        ProjectWithoutChannel,
        TooManyUnits,
    } result
        = Ok;
    int project = -1;
};
ChannelCheck checkChannels(const QList<ChannelInfo> &channels, int projectCount);

// The audit rows of the wizard's projects (name, then sterilisation type), written by a run page
// once it has stored the projects' rows.
void auditNewProjects(const Struct_Context &context);

} // namespace RunWizard
