/*
 * Sets up the LX30-TC over register frames. SetChannel takes the wiring, unit and thermocouple
 * type from the first channel and records which inputs are in use. It then writes each channel's
 * correction, sets the rate, and writes the thermocouple type last. The state it fills in
 * (celsius, channelCount, configured) belongs to CollectionLX30. SetThermocoupleType refuses until
 * a set-up has made channelCount non-zero.
 */
#include "CollectionLX30_TC.h"

namespace {

// Number of tries, and reply length in characters, for the thermocouple-type write.
constexpr int TypeAttempts = 4;
constexpr int TypeReplyLength = 16;

} // namespace

CollectionLX30_TC::CollectionLX30_TC()
    : unitList({ QStringLiteral("℃"), QStringLiteral("mV") })
    , typeList({ QStringLiteral("热电偶") })
    , wireList({ QStringLiteral("二线制") })
    // In the order of the logger's type codes 0x0001 to 0x0014.
    , thermocoupleTypes({ QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"),
          QStringLiteral("D"), QStringLiteral("E"), QStringLiteral("G"), QStringLiteral("J"),
          QStringLiteral("K"), QStringLiteral("L"), QStringLiteral("M"), QStringLiteral("N"),
          QStringLiteral("P"), QStringLiteral("R"), QStringLiteral("S"), QStringLiteral("T"),
          QStringLiteral("U"), QStringLiteral("BP"), QStringLiteral("XK"), QStringLiteral("Au_Pt"),
          QStringLiteral("Pt_Pd") })
{
}

QStringList CollectionLX30_TC::GetUnitList(QString type)
{
    Q_UNUSED(type)
    return unitList;
}

QStringList CollectionLX30_TC::GetWireList(QString type)
{
    Q_UNUSED(type)
    return wireList;
}

QStringList CollectionLX30_TC::GetTypeList(int channel)
{
    Q_UNUSED(channel)
    return typeList;
}

QStringList CollectionLX30_TC::GetRangeList(QString type)
{
    Q_UNUSED(type)
    return thermocoupleTypes;
}

bool CollectionLX30_TC::SetChannel(QString rate, QList<Collection::Channel> channels)
{
    if (channels.isEmpty())
        return false;
    const Collection::Channel &first = channels.first();
    // Two-wire gives 16 inputs (101 to 116); any other wiring gives 8 (101 to 108).
    const int inputs = first.wire == QStringLiteral("二线制") ? 16 : 8;
    if (!SetupAcceptable(channels, inputs))
        return false;
    // These fields are set before any write, so a set-up that fails later still leaves them
    // describing it.
    celsius = first.unit == QStringLiteral("℃");
    channelCount = inputs;
    configured = QList<bool>();
    for (int i = 0; i < channelCount; ++i)
        configured.append(false);

    for (const Collection::Channel &channel : channels) {
        // Example: "109" gives 8, which is refused under four-wire wiring, where only 0 to 7
        // exist.
        const int index = channel.number.toInt() - 101;
        if (index < 0 || index >= channelCount)
            return false;
        configured[index] = true;
        if (!WriteCorrection(index, channel.MX_B_M, channel.MX_B_B))
            return false;
    }
    if (!SetRate(rate))
        return false;
    return SetThermocoupleType(first.range);
}

bool CollectionLX30_TC::SetThermocoupleType(QString type)
{
    if (slaveAddress.isEmpty() || channelCount == 0)
        return false;
    // The type's position in the list plus one: "K", eighth in the list, gives 8.
    const QString code = RegisterFrame::hex4(thermocoupleTypes.indexOf(type) + 1);
    const QString request
        = RegisterFrame::seal(slaveAddress + QStringLiteral("06000D") + code, crcOrder);
    // The request is the address, "06000D" and the code, sealed with the LX30's check order. Up to
    // TypeAttempts tries; a reply of 16 characters is accepted.
    return Exchange(request, TypeAttempts, TypeReplyLength, RegisterFrame::Accept::ReplyOfLength);
}
