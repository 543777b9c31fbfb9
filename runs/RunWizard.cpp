/*
 * Holds the run wizard's checks and list building as functions over plain values and records. The
 * device and project checks walk their entries in order and stop at the first hard problem. The
 * F-value checks rest on isPlainNumber and isTemperature and report the first bad field in form
 * order. The calibration helpers pick a source record and spread its comma-separated lists over a
 * configuration's channels.
 */
#include "RunWizard.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QSet>

#include <cmath>

#include "TimeText.h"

namespace RunWizard {

namespace {

QString modelOf(const QString &deviceText)
{
    const int underscore = deviceText.indexOf(QLatin1Char('_'));
    // The model is the text after the first underscore: "2_ABC" gives "ABC". Without an underscore
    // the model is empty and so matches no prefix.
    return underscore < 0 ? QString() : deviceText.mid(underscore + 1);
}

bool isLX30TC(const QString &deviceText)
{
    return modelOf(deviceText).startsWith(QLatin1String("LX30-TC"));
}

} // namespace

int checkDevice(
    int count, const QStringList &deviceTexts, const QList<bool> &sourceIsNone, bool offline)
{
    // This is set before the range check but returned only if no hard problem follows, so a
    // missing source never hides one.
    int result = sourceIsNone.value(0) ? SourceMissing : DevicesOk;
    if (count < 1 || count > 4 || deviceTexts.value(0).isEmpty())
        return NoDevice;
    if (offline && isLX30TC(deviceTexts.value(0)))
        return NoOfflineRecording;
    // Each later device is checked in turn for being empty, for repeating an earlier device, for
    // its source and for offline use; for example, texts "1_A","1_A" with count 2 give SameDevice.
    for (int k = 1; k < count; ++k) {
        const QString text = deviceTexts.value(k);
        if (text.isEmpty())
            return NoDevice;
        for (int j = 0; j < k; ++j)
            if (deviceTexts.value(j) == text)
                return SameDevice;
        if (sourceIsNone.value(k))
            result = SourceMissing;
        if (offline && isLX30TC(text))
            return NoOfflineRecording;
    }
    return result;
}

ProjectCheck checkProjects(const ProjectInfo *blocks, int count, int *refused)
{
    for (int n = 0; n < count; ++n) {
        // This is written before the block's checks, so on a refusal it holds that block's index,
        // and it becomes -1 once all blocks pass.
        if (refused)
            *refused = n;
        const ProjectInfo &block = blocks[n];
        if (block.Name.isEmpty())
            return ProjectNotSet;
        // Only earlier blocks are compared, so of two equal names the later block is the one
        // refused. An empty name is refused before any comparison.
        for (int j = 0; j < n; ++j)
            if (blocks[j].Name == block.Name)
                return SameProjectName;
        for (int j = 0; j < n; ++j)
            if (blocks[j].SterilizationDevice == block.SterilizationDevice)
                return SameVerifyDevice;
    }
    if (refused)
        *refused = -1;
    return ProjectsOk;
}

QList<int> devicesScanningOtherwise(const QList<Tool::Struct_AcquisitionDevice> &devices)
{
    QList<int> other;
    // Starts at 1, so an empty or one-device list gives none.
    for (int i = 1; i < devices.size(); ++i) {
        if (devices.at(i).ScanInterval != devices.first().ScanInterval
            || devices.at(i).ScanRate != devices.first().ScanRate)
            other.append(i);
    }
    return other;
}

QDateTime typedTime(const QString &text)
{
    return TimeText::typed(text);
}

TypeDefaults typeDefaults(const QString &typeWord)
{
    if (typeWord == QStringLiteral("干热灭菌FH"))
        return { QStringLiteral("170"), QStringLiteral("20") };
    if (typeWord == QStringLiteral("湿热灭菌F0"))
        return { QStringLiteral("121"), QStringLiteral("10") };
    if (typeWord == QStringLiteral("巴氏灭菌A0"))
        return { QStringLiteral("80"), QStringLiteral("10") };
    return { QStringLiteral("0"), QStringLiteral("0") };
}

bool computesFValues(const QString &typeWord)
{
    return typeWord == QStringLiteral("干热灭菌FH") || typeWord == QStringLiteral("湿热灭菌F0")
        || typeWord == QStringLiteral("巴氏灭菌A0");
}

bool isPlainNumber(const QString &text, double *value)
{
    // The pattern accepts "5", "5.", ".5" and "-0.25", but no exponent and no blanks.
    static const QRegularExpression plain(QStringLiteral("^[-+]?([0-9]+(\\.[0-9]*)?|\\.[0-9]+)$"));
    if (!plain.match(text).hasMatch())
        return false;
    bool ok = false;
    const double v = text.toDouble(&ok);
    // A digit string long enough to overflow gives infinity, which is refused. The value is
    // written only on success.
    if (!ok || !std::isfinite(v))
        return false;
    if (value)
        *value = v;
    return true;
}

bool isTemperature(const QString &text)
{
    double v = 0;
    // Both bounds are inclusive: "500" passes, while "500.1" and "1210" fail.
    return isPlainNumber(text, &v) && v >= LowestTemperature && v <= HighestTemperature;
}

bool validFValueParameters(const QString &t0, const QString &z)
{
    double zValue = 0;
    return isTemperature(t0) && isPlainNumber(z, &zValue) && zValue > 0;
}

FValueProblem fValueProblem(const QString &typeWord, const QString &t0, const QString &z,
    const QString &modeWord, const QString &threshold)
{
    if (!computesFValues(typeWord))
        return FValueProblem::None;
    if (!isTemperature(t0))
        return FValueProblem::T0;
    double zValue = 0;
    // A z of 0 or below is refused.
    if (!isPlainNumber(z, &zValue) || !(zValue > 0))
        return FValueProblem::Z;
    // The threshold is read only for modes other than the whole-cycle word.
    if (modeWord != QStringLiteral("整个验证周期") && !isTemperature(threshold))
        return FValueProblem::Threshold;
    return FValueProblem::None;
}

QString fValueProblemText(FValueProblem problem, const QString &modeWord)
{
    const QString low = QString::number(LowestTemperature);
    const QString high = QString::number(HighestTemperature);
    switch (problem) {
    case FValueProblem::T0:
        return QCoreApplication::translate("RunWizard", "T0须为%1至%2之间的数字（℃）！")
            .arg(low, high);
    case FValueProblem::Z:
        return QCoreApplication::translate("RunWizard", "Z值须为大于0的数字！");
    case FValueProblem::Threshold:
        return QCoreApplication::translate(
            "RunWizard", "计算方式“%1”的温度须为%2至%3之间的数字（℃）！")
            .arg(Tool::TranslateKey(modeWord), low, high);
    case FValueProblem::None:
        break;
    }
    return QString();
}

QString fValueInvalidText(FValueProblem problem, const QString &modeWord)
{
    if (problem == FValueProblem::None)
        return QString();
    // None yields no line; any other problem gets the general notice followed by that field's
    // message.
    return QCoreApplication::translate("RunWizard", "F值计算条件无效，未计算F值：")
        + fValueProblemText(problem, modeWord);
}

SourceChannels uncalibrated(int channelCount)
{
    SourceChannels out;
    for (int k = 0; k < channelCount; ++k) {
        out.states.append(QStringLiteral("未校准"));
        out.coefficients.append(ChannelCoefficient());
    }
    return out;
}

SourceChannels sourceChannels(
    const Tool::Struct_Calibration &record, const QStringList &channelNumbers)
{
    const QStringList states = record.ChannelState.split(QLatin1Char(','));
    const QStringList a = record.ChannelA.split(QLatin1Char(','));
    // This is tested on the raw field. Such a record leaves B and C at their defaults even though
    // b and c are still split.
    const bool oldLayout = record.ChannelB == QLatin1String("NULL");
    const QStringList b = record.ChannelB.split(QLatin1Char(','));
    const QStringList c = record.ChannelC.split(QLatin1Char(','));
    // Splitting a blank string would give one empty entry, which would count as numbers being
    // present. A blank field therefore means matching by position.
    const QStringList numbers = record.ChannelNumber.trimmed().isEmpty()
        ? QStringList()
        : record.ChannelNumber.split(QLatin1Char(','));

    const int channelCount = channelNumbers.size();
    SourceChannels out = uncalibrated(channelCount);
    for (int k = 0; k < channelCount; ++k) {
        // The entry of the same channel number; by position only when the record has no numbers.
        const int entry = numbers.isEmpty() ? k : numbers.indexOf(channelNumbers.at(k).trimmed());
        // A number not in the record, or a state or A list too short for the entry, leaves the
        // channel uncalibrated and marks the source short. Example: with numbers "102,101" and A
        // "1.0,2.0", channel "101" takes entry 1, so A = 2.
        if (entry < 0 || entry >= states.size() || entry >= a.size()) {
            out.shortSource = true;
            continue;
        }
        out.states[k] = states.at(entry);
        ChannelCoefficient &coefficient = out.coefficients[k];
        coefficient.A = a.at(entry).toDouble();
        if (!oldLayout) {
            // value() gives an empty text past the list's end, and that empty text reads as 0.
            coefficient.B = b.value(entry).toDouble();
            coefficient.C = c.value(entry).toDouble();
        }
    }
    return out;
}

QList<Tool::Struct_Calibration> calibrationsOfUnit(
    const QString &configName, const QString &serialNumber)
{
    QList<Tool::Struct_Calibration> own;
    for (const Tool::Struct_Calibration &record :
        Tool::getPriorCalibrationChConfigName(configName)) {
        // An exact text match, so only records made on this serial number are kept.
        if (record.CollectionSN == serialNumber)
            own.append(record);
    }
    return own;
}

Tool::Struct_Calibration calibrationFor(const QString &sourceName)
{
    const Tool::Struct_Calibration prior = Tool::getPriorCalibrationName(sourceName);
    // With no prior record of that name, the empty record is returned as is.
    if (prior.Name.isEmpty())
        return prior;
    const Tool::Struct_Calibration posteriori = Tool::getPosterioriCalibrationPriorName(prior.Name);
    return posteriori.Name.isEmpty() ? prior : posteriori;
}

void removeChannel(Tool::Struct_ChannelConfig &config, const QString &channelNumber)
{
    // Only the first occurrence of the number is removed.
    const int p = config.ChannelNumber.indexOf(channelNumber);
    if (p < 0)
        return;
    QStringList *lists[] = { &config.ChannelNumber, &config.ChannelLabel, &config.ChannelType,
        &config.ChannelFunction, &config.ChannelWire, &config.MX_B_M, &config.MX_B_B, &config.A_C0,
        &config.B_C1, &config.C_C2, &config.D_C3, &config.R0_C4, &config.A4_C5, &config.B4_C6,
        &config.ChannelUnit };
    // A list too short to hold that position is left untouched.
    for (QStringList *list : lists)
        if (p < list->size())
            list->removeAt(p);
    --config.Number;
}

ChannelCheck checkChannels(const QList<ChannelInfo> &channels, int projectCount)
{
    ChannelCheck check;
    // Projects are taken in order and the first failing one is reported; channels whose
    // ProjectIndex lies outside 0..projectCount-1 are never counted. Units are compared as exact
    // texts: "℃","℃","kPa" make two and pass, while a third distinct text fails.
    for (int t = 0; t < projectCount; ++t) {
        QSet<QString> units;
        bool any = false;
        for (const ChannelInfo &channel : channels) {
            if (channel.ProjectIndex != t)
                continue;
            any = true;
            units.insert(channel.Unit);
        }
        if (!any || units.size() > 2) {
            check.result = any ? ChannelCheck::TooManyUnits : ChannelCheck::ProjectWithoutChannel;
            check.project = t;
            return check;
        }
    }
    return check;
}

void auditNewProjects(const Struct_Context &context)
{
    for (const ProjectInfo &project : context.Projects) {
        Tool::saveAuditLog(context.CurrentUser.Name,
            QCoreApplication::translate("ParametersChannel", "数据验证"),
            QCoreApplication::translate("ParametersChannel", "新建数据验证项目：") + project.Name);
        Tool::saveAuditLog(context.CurrentUser.Name,
            QCoreApplication::translate("ParametersChannel", "数据验证"),
            QCoreApplication::translate("ParametersChannel", "选择灭菌方式为：")
                + Tool::TranslateKey(project.SterilizationType));
    }
}

} // namespace RunWizard
