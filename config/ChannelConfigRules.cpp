/*
 * Input checks and channel-number lists for creating a channel configuration, kept free of
 * widgets. The checks return a translated message for the first failure and an empty text when all
 * pass. An external compensation reserves one or two reference channels ("101", then "111"). Those
 * are subtracted from capacity and stripped from the driver's number lists. The table check ends
 * with the driver's own check on the list that ChannelList builds.
 */
#include "ChannelConfigRules.h"

#include <QCoreApplication>
#include <QSet>

#include <cmath>

#include "ChannelList.h"
#include "Collection.h"

namespace {

// The only compensation way that reserves reference channels; every other way gives 0 from
// referenceChannels.
const QString ExternalJunction = QStringLiteral("外部补偿");
const QString TwoWire = QStringLiteral("二线制");
// The reference channels are dropped by number in this order: one reference removes "101", two
// remove "111" as well.
const QString JunctionChannel = QStringLiteral("101");
const QString SecondJunctionChannel = QStringLiteral("111");
// Entries of an external compensation value: type, range, wiring, seven coefficients.
constexpr int JunctionParts = 10;

// Example: references 2 and {"101","102","111"} give {"102"}; references 0 return the list as
// given.
QStringList withoutReference(QStringList numbers, int references)
{
    if (references >= 1)
        numbers.removeAll(JunctionChannel);
    if (references >= 2)
        numbers.removeAll(SecondJunctionChannel);
    return numbers;
}

// A text that parses but is not finite still counts as no number.
bool isNumber(const QString &text)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok && std::isfinite(value);
}

} // namespace

namespace ChannelConfigRules {

// Example: {true, false, true} gives "1,0,1"; an empty list gives "".
QString moduleText(const QList<bool> &checked)
{
    QStringList flags;
    for (bool on : checked)
        flags.append(on ? QStringLiteral("1") : QStringLiteral("0"));
    return flags.join(QLatin1Char(','));
}

int referenceChannels(const QString &way, const QString &temp)
{
    if (way != ExternalJunction)
        return 0;
    // The wiring is the third entry of the compensation value. A value too short to have one gives
    // "", which counts as not two-wire and so as 2 channels.
    return temp.split(QLatin1Char(',')).value(2) == TwoWire ? 1 : 2;
}

QString checkNewConfig(const Tool::Struct_ChannelConfig &config, Collection *driver)
{
    if (config.Name.isEmpty())
        return QCoreApplication::translate("SetChannelNew", "请先输入文件名称!");
    // A run keeps its devices' configuration names joined with ",".
    if (config.Name.contains(QLatin1Char(',')))
        return QCoreApplication::translate("SetChannelNew", "文件名称不能含有逗号!");
    // A stored record with this name comes back with a Number above 0; that is how an existing
    // name is detected.
    if (Tool::getChannelConfigName(config.Name).Number > 0)
        return QCoreApplication::translate("SetChannelNew", "通道名称已存在!");
    if (config.Number <= 0)
        return QCoreApplication::translate("SetChannelNew", "通道数不能为0!");
    // At least one module flag must be "1"; "0,0,0" is refused.
    if (!config.Module.split(QLatin1Char(',')).contains(QStringLiteral("1")))
        return QCoreApplication::translate("SetChannelNew", "模块配置不能为空!");
    int references = 0;
    if (config.Way == ExternalJunction) {
        // Refused before referenceChannels reads the wiring entry, so a short value never reaches
        // the capacity check.
        if (config.Temp.split(QLatin1Char(',')).size() < JunctionParts)
            return QCoreApplication::translate("SetChannelNew", "补偿方式设置错误!");
        references = referenceChannels(config.Way, config.Temp);
    }
    // The chosen modules must hold the channels plus the reference channels. Example: Number 8
    // with 2 references passes at a maximum of 10 and fails at 9. No driver also counts as over
    // capacity.
    if (!driver || driver->GetChannelMax(config.Module) < config.Number + references)
        return QCoreApplication::translate("SetChannelNew", "超过最大通道数!");
    return QString();
}

// Example: Number 8 with 2 references on a module whose first eight include "101" and "111" leaves
// 6, so the driver is asked again for 10; stripping again gives 8.
QStringList startNumbers(Collection *driver, const Tool::Struct_ChannelConfig &config)
{
    if (!driver)
        return QStringList();
    const int references = referenceChannels(config.Way, config.Temp);
    QStringList numbers
        = withoutReference(driver->GetChannelList(config.Number, config.Module), references);
    // Only retried when references caused the shortfall; a plain short list comes back as it is.
    if (numbers.size() < config.Number && references > 0)
        numbers = withoutReference(
            driver->GetChannelList(config.Number + references, config.Module), references);
    return numbers;
}

QStringList offeredNumbers(Collection *driver, const Tool::Struct_ChannelConfig &config)
{
    if (!driver)
        return QStringList();
    // A count of 0 asks the driver for its whole list for these modules; the reference channels
    // are then stripped.
    return withoutReference(
        driver->GetChannelList(0, config.Module), referenceChannels(config.Way, config.Temp));
}

QString checkTable(const Tool::Struct_ChannelConfig &config, Collection *driver)
{
    // Duplicates are caught first, so "3","3" reports a repeat rather than a non-ascending order.
    QSet<QString> seen;
    for (const QString &number : config.ChannelNumber) {
        if (seen.contains(number))
            return QCoreApplication::translate("SetChannelRange", "通道编号不能重复！");
        seen.insert(number);
    }
    for (int i = 1; i < config.ChannelNumber.size(); ++i) {
        // Compared as integers, so "9" before "10" passes. A text that is no integer reads as 0
        // and fails unless it comes first.
        if (config.ChannelNumber.at(i - 1).toInt() >= config.ChannelNumber.at(i).toInt())
            return QCoreApplication::translate("SetChannelRange", "通道编号需要递增！");
    }
    const QList<QStringList> lists { config.ChannelNumber, config.ChannelLabel, config.ChannelType,
        config.ChannelFunction, config.ChannelWire, config.MX_B_M, config.MX_B_B, config.A_C0,
        config.B_C1, config.C_C2, config.D_C3, config.R0_C4, config.A4_C5, config.B4_C6,
        config.ChannelUnit };
    // Only the first Number rows are checked; value() gives "" for a row missing from a list,
    // which has no comma.
    for (int i = 0; i < config.Number; ++i) {
        for (const QStringList &list : lists) {
            if (list.value(i).contains(QLatin1Char(',')))
                return QCoreApplication::translate("SetChannelRange", "第%1行含有逗号，请删除！")
                    .arg(i + 1);
        }
    }
    for (int i = 0; i < config.Number; ++i) {
        // An empty gain or offset is refused here; fromConfig would otherwise turn it into 0.0.
        if (!isNumber(config.MX_B_M.value(i)) || !isNumber(config.MX_B_B.value(i)))
            return QCoreApplication::translate("SetChannelRange", "第%1行的Mx+B不是数字！")
                .arg(i + 1);
    }
    // Reached only after the text checks, so those report their own message even without a driver.
    if (!driver)
        return QCoreApplication::translate("SetChannelRange", "添加数据失败！");
    // The probe coefficients the channel's range uses are numbers, like the gains; the others are
    // never sent to the instrument.
    static const char *const CoefficientNames[]
        = { "A/B0", "B/B1", "C/B2", "D/B3", "R0/C4", "A4/C5", "B4/C6" };
    // Same order as CoefficientNames, so index k names the list checked at k.
    const QList<QStringList> coefficients { config.A_C0, config.B_C1, config.C_C2, config.D_C3,
        config.R0_C4, config.A4_C5, config.B4_C6 };
    for (int i = 0; i < config.Number; ++i) {
        // The mask depends on each row's range text; a mask shorter than seven gives false for its
        // missing entries, so those coefficients go unchecked.
        const QList<bool> used
            = driver->GetCoefficientMask(Tool::TextToKey(config.ChannelFunction.value(i)));
        for (int k = 0; k < coefficients.size(); ++k) {
            if (used.value(k) && !isNumber(coefficients.at(k).value(i)))
                return QCoreApplication::translate("SetChannelRange", "第%1行的%2不是数字！")
                    .arg(i + 1)
                    .arg(QLatin1String(CoefficientNames[k]));
        }
    }
    QString error;
    // The driver checks the same channel list that will be sent, built by the shared rule.
    if (!driver->CheckChannel(ChannelList::fromConfig(config), error)) {
        // A refusal without a text must still stop the save.
        return error.isEmpty() ? QCoreApplication::translate("SetChannelRange", "通道设置错误！")
                               : error;
    }
    return QString();
}

} // namespace ChannelConfigRules
