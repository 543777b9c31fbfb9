/*
 * Sets up the LX30-RM over its text commands and reads its exported recordings. SetChannel checks
 * the stored values first, because the reset that ResetChannels sends clears the logger's
 * channels. It then sends, in turn, the thermocouple type, the scaling, the converted-or-voltage
 * flags and the channel state, and stops at the first refusal. The first channel's type and range
 * stand for all channels. Recording lines are accepted only when their check digits match
 * (SignJudge), and the heading maps each column to a channel number.
 */
#include "CollectionLX30_RM.h"

#include <QDebug>

#include <cmath>

#include "DriverTiming.h"
#include "LX30TextCommands.h"

namespace {

// A gain of exactly this value marks a channel that is not scaled.
constexpr float NoScaling = -1000.0f;
// The wait SetScale makes between the gain and the offset commands, registered with DriverTiming
// under the name below.
constexpr int ScalePauseMs = 500;
const char *const ScalePause = "lx30-scale";

// Gains and offsets as the logger reads them: at most six significant digits, %g style.
QString scaleText(float value)
{
    // Examples: 1.2345678f gives "1.23457", 100000.0f gives "100000" and 1234567.0f gives
    // "1.23457e+06".
    return QString::number(static_cast<double>(value), 'g', 6);
}

} // namespace

CollectionLX30_RM::CollectionLX30_RM()
    : CollectionLX30Text({ QStringLiteral("二线制") }, QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz"))
    , unitList({ QStringLiteral("℃"), QStringLiteral("Pa"), QStringLiteral("KPa"),
          QStringLiteral("mV"), QStringLiteral("V") })
    , typeList({ QStringLiteral("热电偶") })
    , thermocoupleTypes(
          { QStringLiteral("B"), QStringLiteral("E"), QStringLiteral("J"), QStringLiteral("K"),
              QStringLiteral("N"), QStringLiteral("R"), QStringLiteral("S"), QStringLiteral("T") })
{
}

QStringList CollectionLX30_RM::GetUnitList(QString type)
{
    if (type == QStringLiteral("热电偶"))
        return { QStringLiteral("℃"), QStringLiteral("mV"), QStringLiteral("V") };
    if (type == QStringLiteral("压力"))
        return { QStringLiteral("Pa"), QStringLiteral("KPa"), QStringLiteral("mV"),
            QStringLiteral("V") };
    return unitList;
}

QStringList CollectionLX30_RM::GetTypeList(int channel)
{
    // Number 69 is the pressure input; every other number gets thermocouple.
    if (channel == 69)
        return { QStringLiteral("压力") };
    return typeList;
}

QStringList CollectionLX30_RM::GetRangeList(QString type)
{
    if (type == QStringLiteral("热电偶"))
        return thermocoupleTypes;
    if (type == QStringLiteral("压力"))
        return { QStringLiteral("Auto") };
    // Any other type has no ranges.
    return {};
}

int CollectionLX30_RM::GetChannelMax(QString modules)
{
    Q_UNUSED(modules)
    return 69;
}

bool CollectionLX30_RM::Close()
{
    // The unlock's result is not checked, so the link is closed even when the unlock is refused.
    SetKeyLock(false);
    return CloseLink();
}

bool CollectionLX30_RM::SetChannel(QString rate, QList<Collection::Channel> channels)
{
    Q_UNUSED(rate)
    // Stored configurations go into command lines: only known channel numbers, a known
    // thermocouple letter and finite scaling values are sent.
    if (!channels.isEmpty() && channels.first().type == QStringLiteral("热电偶")
        && !thermocoupleTypes.contains(channels.first().range))
        return false;
    // A channel whose gain is NoScaling skips the offset check too, because SetScale sends neither
    // value for it.
    for (const Collection::Channel &channel : channels) {
        if (channel.MX_B_M != NoScaling
            && (!std::isfinite(channel.MX_B_M) || !std::isfinite(channel.MX_B_B)))
            return false;
    }
    // Reached only after these checks, so a refused configuration never reaches the reset.
    if (!ResetChannels(channels))
        return false;
    // ResetChannels refuses an empty list, so first() exists here. One type line, such as
    // "TEMP:TC:TYPE K", serves all channels.
    if (channels.first().type == QStringLiteral("热电偶")
        && !LX30TextCommands::setOk(*this,
            QStringLiteral("TEMP:TC:TYPE ") + channels.first().range + QStringLiteral("\r\n")))
        return false;
    // Scaling, then the voltage flags, then the channel state; && stops at the first command that
    // is refused.
    return SetScale(channels) && SetVoltageMode(channels)
        && LX30TextCommands::setChannelState(*this, channels);
}

bool CollectionLX30_RM::OpenCSV(QString path, QList<Collection::Channel> channels)
{
    const QStringList numbers = ChannelNumbers(channels);
    QStringList fields;
    if (!OpenRecordCsv(path, fields, RecordingHeading::Family::LX30RM))
        return false;
    QStringList found;
    // Every column from the third one on is taken as a channel column.
    for (int i = 2; i < fields.size(); ++i) {
        const QString &field = fields.at(i);
        if (field.size() < 6)
            return RefuseCsvHeading();
        // Drops two leading and three trailing characters: "xx07(V)" gives "07".
        const QString number = field.mid(2, field.size() - 5);
        if (numbers.contains(number)) {
            csvColumns.append(true);
            found << number;
        } else {
            csvColumns.append(false);
        }
    }
    return CsvHeadingHas(numbers, found);
}

bool CollectionLX30_RM::AcceptCsvLine(const QByteArray &line)
{
    if (!SignJudge(line)) {
        qDebug() << "SignJudge失败:" << line;
        // The failure is reported through RefuseCsvCheck before the row is refused.
        RefuseCsvCheck();
        return false;
    }
    return true;
}

void CollectionLX30_RM::LogCsvTimeError(const QStringList &fields)
{
    qDebug() << "时间格式错误:" + fields.at(1);
}

bool CollectionLX30_RM::SignJudge(const QByteArray &line)
{
    const int n = line.size();
    // Shorter than four bytes, a line cannot hold two digits, a line end and anything to check.
    if (n < 4)
        return false;
    quint8 sum = 0;
    // Example: for "A,6d\n", 'A' (0x41) XOR ',' (0x2C) gives 0x6D, which matches "6d". Only the
    // last byte is taken as the line end.
    for (int i = 0; i <= n - 4; ++i)
        sum ^= static_cast<quint8>(line.at(i));
    // Lower-case hex padded to two digits: a sum of 0x0A expects "0a".
    const QByteArray expected = QByteArray::number(sum, 16).rightJustified(2, '0');
    return line.mid(n - 3, 2) == expected;
}

bool CollectionLX30_RM::SetScale(const QList<Collection::Channel> &channels)
{
    QList<Collection::Channel> scaled;
    QStringList gains;
    QStringList offsets;
    for (const Collection::Channel &channel : channels) {
        // Unscaled channels are left out of both commands and out of their number list.
        if (channel.MX_B_M == NoScaling)
            continue;
        scaled.append(channel);
        gains.append(scaleText(channel.MX_B_M));
        offsets.append(scaleText(channel.MX_B_B));
    }
    // When no channel is scaled, nothing is sent and the step succeeds.
    if (scaled.isEmpty())
        return true;
    const QString numbers = LX30TextCommands::numberList(scaled);
    if (!LX30TextCommands::setOk(*this,
            QStringLiteral("CALC:SCAL:GAIN ") + gains.join(QLatin1Char(',')) + numbers
                + QStringLiteral("\r\n")))
        return false;
    // The offsets are sent only after this pause.
    DriverTiming::pause(ScalePause, ScalePauseMs);
    return LX30TextCommands::setOk(*this,
        QStringLiteral("CALC:SCAL:OFFS ") + offsets.join(QLatin1Char(',')) + numbers
            + QStringLiteral("\r\n"));
}

bool CollectionLX30_RM::SetVoltageMode(const QList<Collection::Channel> &channels)
{
    QStringList flags;
    for (const Collection::Channel &channel : channels) {
        // Flag 0 for the units the logger converts (℃, Pa, KPa) and 1 for every other unit. There
        // is one flag per channel, in list order, matching the number list.
        const bool converted = channel.unit == QStringLiteral("℃")
            || channel.unit == QLatin1String("Pa") || channel.unit == QLatin1String("KPa");
        flags.append(converted ? QStringLiteral("0") : QStringLiteral("1"));
    }
    return LX30TextCommands::setOk(*this,
        QStringLiteral("TEMP:TC:VOLT ") + flags.join(QLatin1Char(','))
            + LX30TextCommands::numberList(channels) + QStringLiteral("\r\n"));
}
