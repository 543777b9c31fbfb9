/*
 * Builds the LX30 text commands and judges their answers. Settings go through setOk. Readings go
 * through the device's CollectTextReading, with a lambda that writes the request and takeReading
 * judging each answer line. parseValues splits a line into one value per channel and converts
 * units. checkChannel and numbersKnown vet the channels before numberList puts their numbers into
 * a command.
 */
#include "LX30TextCommands.h"

#include "DriverTiming.h"
#include "NoiseRule.h"

namespace LX30TextCommands {

namespace {

const char *const SettlePause = "lx30-channel-state";
constexpr int SettleMs = 1500;

} // namespace

bool setOk(Collection &device, const QString &command)
{
    QString answer;
    // A failed write or read returns false. Any answer other than exactly "SET OK" goes to
    // RefuseReply with a reason, and its result is returned.
    if (!device.WriteData(command) || !device.ReadData(answer))
        return false;
    if (answer != QLatin1String("SET OK"))
        return device.RefuseReply(answer, QStringLiteral("不是设置的应答"));
    return true;
}

namespace {

// A reading answers its own request: a set-up's "SET OK" answered late, or any other line that
// holds no values, is refused whole.
bool takeReading(Collection &device, const QString &answer,
    const QList<Collection::Channel> &channels, QStringList &values)
{
    if (parseValues(answer, channels, values))
        return true;
    // The reason text depends on NoiseRule::garbledLine: a garbled line is logged as garbled, and
    // anything else as not being a reading.
    return device.RefuseReply(answer,
        NoiseRule::garbledLine(answer) ? QStringLiteral("读数乱码") : QStringLiteral("不是读数"));
}

} // namespace

bool readSerialNumber(Collection &device, QString &sn)
{
    // The whole line as ReadData gives it becomes the serial number, without any check of its
    // content.
    return device.WriteData(QStringLiteral("*IDN?\r\n")) && device.ReadData(sn);
}

bool setDateTime(Collection &device, const QDateTime &time)
{
    // An invalid time is never sent. A valid one goes out as comma-separated fields from year down
    // to seconds.
    if (!time.isValid())
        return false;
    return setOk(device,
        QStringLiteral("SYST:DATE ") + time.toString(QStringLiteral("yyyy,MM,dd,hh,mm,ss"))
            + QStringLiteral("\r\n"));
}

bool setLogging(Collection &device, bool on)
{
    return setOk(device,
        QStringLiteral("DATA:LOG:AUTO ") + (on ? QStringLiteral("1") : QStringLiteral("0"))
            + QStringLiteral("\r\n"));
}

bool readValues(Collection &device, const QList<Collection::Channel> &channels, QStringList &values)
{
    // The request is kept so that the resend lambda writes the same text again. ReadingRequested
    // is called only once the first write has gone out.
    const QString request = QStringLiteral("DATA?\r\n");
    if (!device.WriteData(request))
        return false;
    device.ReadingRequested();
    return device.CollectTextReading([&device, &request] { return device.WriteData(request); },
        [&](const QString &answer) { return takeReading(device, answer, channels, values); },
        "lx30-value-reply");
}

bool receiveValues(
    Collection &device, const QList<Collection::Channel> &channels, QStringList &values)
{
    // Unlike readValues, nothing is written before collecting: "DATA:OFFS?" is given to
    // CollectTextReading only as its write step.
    return device.CollectTextReading(
        [&device] { return device.WriteData(QStringLiteral("DATA:OFFS?\r\n")); },
        [&](const QString &answer) { return takeReading(device, answer, channels, values); },
        "lx30-value-reply");
}

bool parseValues(
    const QString &answer, const QList<Collection::Channel> &channels, QStringList &values)
{
    // `values` is cleared first, so every false return leaves it empty.
    values.clear();
    const QStringList parts = answer.split(QLatin1Char(','));
    if (parts.size() != channels.size())
        return false;
    // Every field is screened before any is converted, so one bad field refuses the whole line.
    for (const QString &part : parts) {
        if (!NoiseRule::canBeReading(part))
            return false;
    }
    for (int i = 0; i < parts.size(); ++i) {
        double value = 0.0;
        QString asItCame;
        // A field that ParseReading cannot read is kept as it came and still takes its channel's
        // place.
        if (!Collection::ParseReading(parts.at(i), value, asItCame)) {
            values.append(asItCame);
            continue;
        }
        const QString &unit = channels.at(i).unit;
        // A "V" reading of 1234.5 gives "1.234500", and a "Pa" reading of 2.5 gives "2500.000000".
        // Other units pass unchanged, with six decimals.
        if (unit == QLatin1String("V"))
            value /= 1000.0;
        else if (unit == QLatin1String("Pa"))
            value *= 1000.0;
        values.append(QString::number(value, 'f', 6));
    }
    return true;
}

bool setChannelState(Collection &device, const QList<Collection::Channel> &channels)
{
    QStringList flags;
    // One "1" per channel: channels 1, 2 and 69 give "ROUT:CHAN:STAT 1,1,1,(@1,2,69)\r\n".
    for (int i = 0; i < channels.size(); ++i)
        flags.append(QStringLiteral("1"));
    if (!setOk(device,
            QStringLiteral("ROUT:CHAN:STAT ") + flags.join(QLatin1Char(',')) + numberList(channels)
                + QStringLiteral("\r\n")))
        return false;
    // The 1500 ms settle pause is taken only after the logger answered "SET OK".
    DriverTiming::pause(SettlePause, SettleMs);
    return true;
}

bool checkChannel(Collection &device, const QList<Collection::Channel> &channels, QString &error)
{
    if (!device.CheckChannelOptions(channels, true, error))
        return false;
    // The channels must first pass the device's option check; after that, more than two units are
    // refused.
    if (Collection::UnitCount(channels) > 2) {
        error = Collection::tr("单位不许超过2个！");
        return false;
    }
    return true;
}

bool numbersKnown(Collection &device, const QList<Collection::Channel> &channels)
{
    // Any channel whose number is not in the device's list makes the result false. An empty
    // channel list passes.
    const QStringList known = device.GetChannelList(0, QString());
    for (const Collection::Channel &channel : channels) {
        if (!known.contains(channel.number))
            return false;
    }
    return true;
}

QString numberList(const QList<Collection::Channel> &channels)
{
    // The channel numbers are joined by commas inside ",(@" and ")".
    return QStringLiteral(",(@") + Collection::ChannelNumbers(channels).join(QLatin1Char(','))
        + QStringLiteral(")");
}

} // namespace LX30TextCommands
