/*
 * Drives the LX31 logger over register frames and reads its exported CSV recordings. SetChannel
 * resets the logger and sets the rate. For each channel it writes a configuration word plus any
 * coefficients and a correction, then the cold junction when it is fixed, and last the mask of the
 * inputs in use. It also keeps the channel list, whose order the readings follow. A reading starts
 * with a write to register 0x101A, and its reply carries one float per channel, each scaled to its
 * channel's unit. CSV rows are matched to steps inside the window below, and their check digits
 * follow the LX30 rule.
 */
#include "CollectionLX31.h"

#include <QDebug>
#include <QSet>

#include <cmath>

#include "CollectionLX30.h"
#include "DriverTiming.h"
#include "LinkWait.h"
#include "StoredWords.h"
#include "ToolComm.h"

namespace {

// Inputs 101 to 126; also the count used for scan times when no channels are given.
constexpr int Inputs = 26;
// Inputs a mask and the register numbering can name.
constexpr int MaskInputs = 64;
// A gain of exactly this value marks an input whose scaling is left as it is in the logger.
constexpr float NoScaling = -1000.0f;

// Tries, reply lengths and pauses for each register write. A reply length of 0 given to
// WriteRegisters means the request's own length.
constexpr int ResetAttempts = 3;
constexpr int ResetReplyLength = 12;
constexpr int ResetPauseMs = 300;
const char *const ResetPause = "lx31-setchannel";
constexpr int ConfigAttempts = 3;
constexpr int ConfigReplyLength = 14;
constexpr int CoefficientAttempts = 3;
constexpr int JunctionAttempts = 4;
constexpr int JunctionReplyLength = 26;
constexpr int MaskAttempts = 3;
constexpr int MaskReplyLength = 26;
constexpr int RateAttempts = 4;
// The DriverTiming name that ReadValues checks before a reading.
const char *const ReadingTry = "lx31-reading";

const QString TimeFormat = QStringLiteral("yyyy-MM-dd hh:mm:ss");
// A recording line answers its step from a second before it; the first step up to a second
// after it, every later one up to two (the logger's clock may run on a little).
constexpr qint64 EarlyMs = 1000;
constexpr qint64 FirstLateMs = 1000;
constexpr qint64 LateMs = 2000;

// Wiring names as a channel stores them; their positions in {two, three, four} are
// ConfigurationWord's wiring codes.
const QString TwoWire = QStringLiteral("二线制");
const QString ThreeWire = QStringLiteral("三线制");
const QString FourWire = QStringLiteral("四线制");

int indexIn(const QStringList &list, const QString &text)
{
    // Returns -1 when the text is absent, which ConfigurationWord turns into a refusal.
    return list.indexOf(text);
}

} // namespace

// The channel type decides which of these lists GetRangeList and GetUnitList hand out.
CollectionLX31::CollectionLX31()
    : CollectionRegisterLogger(crcOrder)
    , communicationList({ QStringLiteral("串口"), QStringLiteral("网络") })
    , rateList({ QStringLiteral("快速"), QStringLiteral("中速"), QStringLiteral("慢速") })
    , unitList({ QStringLiteral("℃"), QStringLiteral("mV"), QStringLiteral("V"),
          QStringLiteral("Ω"), QStringLiteral("kΩ"), QStringLiteral("MΩ"), QStringLiteral("μA"),
          QStringLiteral("mA"), QStringLiteral("A"), QStringLiteral("%RH"), QStringLiteral("bar"),
          QStringLiteral("Pa"), QStringLiteral("KPa"), QStringLiteral("MPa") })
    , compensationList({ QStringLiteral("内部补偿"), QStringLiteral("固定冷端") })
    , frequencyRanges({ QStringLiteral("Auto") })
    , voltageRanges({ QStringLiteral("Auto"), QStringLiteral("100mV"), QStringLiteral("1V"),
          QStringLiteral("10V"), QStringLiteral("100V") })
    , currentRanges({ QStringLiteral("Auto"), QStringLiteral("1μA"), QStringLiteral("10μA"),
          QStringLiteral("100μA"), QStringLiteral("1mA"), QStringLiteral("10mA"),
          QStringLiteral("100mA-24V"), QStringLiteral("100mA"), QStringLiteral("1A") })
    , resistanceRanges({ QStringLiteral("Auto"), QStringLiteral("100Ω"), QStringLiteral("1kΩ"),
          QStringLiteral("10kΩ"), QStringLiteral("100kΩ"), QStringLiteral("1MΩ") })
    , thermocoupleTypes({ QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"),
          QStringLiteral("D"), QStringLiteral("E"), QStringLiteral("G"), QStringLiteral("J"),
          QStringLiteral("K"), QStringLiteral("M"), QStringLiteral("N"), QStringLiteral("P"),
          QStringLiteral("R"), QStringLiteral("S"), QStringLiteral("T"), QStringLiteral("Au-Pt"),
          QStringLiteral("Pt-Pd") })
    , prtCurves({ QStringLiteral("ITS90"), QStringLiteral("Ni100-618"), QStringLiteral("Ni120-672"),
          QStringLiteral("PT100-385"), QStringLiteral("PT100-3926"), QStringLiteral("PT100-3916"),
          QStringLiteral("Pt200-385"), QStringLiteral("Pt500-385"), QStringLiteral("Pt1000-385"),
          QStringLiteral("Cu10-427"), QStringLiteral("Cu50-428"), QStringLiteral("Cu100-428") })
    , thermistorCurves({ QStringLiteral("2.252kΩ"), QStringLiteral("5kΩ"), QStringLiteral("10kΩ"),
          QStringLiteral("R(T)") })
{
}

QStringList CollectionLX31::GetRateList()
{
    return rateList;
}

QStringList CollectionLX31::GetCommunicationList()
{
    return communicationList;
}

QStringList CollectionLX31::GetCompensationList()
{
    return compensationList;
}

QStringList CollectionLX31::GetUnitList(QString type)
{
    // An empty type or "All" gets every unit.
    if (type == QLatin1String("All") || type.isEmpty())
        return unitList;
    if (type == QStringLiteral("热电偶"))
        return { QStringLiteral("℃"), QStringLiteral("mV"), QStringLiteral("V") };
    if (type == QStringLiteral("热敏电阻") || type == QStringLiteral("铂电阻"))
        return { QStringLiteral("℃"), QStringLiteral("Ω"), QStringLiteral("kΩ"),
            QStringLiteral("MΩ") };
    if (type == QStringLiteral("直流电压"))
        return { QStringLiteral("mV"), QStringLiteral("V"), QStringLiteral("℃"),
            QStringLiteral("%RH"), QStringLiteral("bar"), QStringLiteral("Pa"),
            QStringLiteral("KPa"), QStringLiteral("MPa") };
    if (type == QStringLiteral("直流电流"))
        return { QStringLiteral("μA"), QStringLiteral("mA"), QStringLiteral("A"),
            QStringLiteral("℃"), QStringLiteral("%RH"), QStringLiteral("bar"), QStringLiteral("Pa"),
            QStringLiteral("KPa"), QStringLiteral("MPa") };
    if (type == QStringLiteral("电阻"))
        return { QStringLiteral("Ω"), QStringLiteral("kΩ"), QStringLiteral("MΩ") };
    return unitList;
}

QList<bool> CollectionLX31::GetCoefficientMask(QString range)
{
    // Seven flags, one for each coefficient field with the suffix _C0 to _C6. ITS90 takes all but
    // the fourth (the fields WriteITS90 writes), the other platinum curves only the fifth (R0_C4,
    // as in WriteR0), and R(T) the first four (WriteRT).
    if (range == QLatin1String("ITS90"))
        return { true, true, true, false, true, true, true };
    if (prtCurves.contains(range))
        return { false, false, false, false, true, false, false };
    if (range == QLatin1String("R(T)"))
        return { true, true, true, true, false, false, false };
    return { false, false, false, false, false, false, false };
}

QStringList CollectionLX31::GetWireList(QString type)
{
    // Thermistors take two or four wires, platinum and plain resistance take two, three or four,
    // and every other type takes two.
    if (type == QStringLiteral("热敏电阻"))
        return { TwoWire, FourWire };
    if (type == QStringLiteral("铂电阻") || type == QStringLiteral("电阻"))
        return { TwoWire, ThreeWire, FourWire };
    return { TwoWire };
}

QStringList CollectionLX31::GetTypeList(int channel)
{
    // Inputs 125 and 126 offer only DC current; every other input offers every type except
    // current.
    if (channel == 125 || channel == 126)
        return { QStringLiteral("直流电流") };
    return { QStringLiteral("铂电阻"), QStringLiteral("热敏电阻"), QStringLiteral("热电偶"),
        QStringLiteral("直流电压"), QStringLiteral("电阻"), QStringLiteral("频率") };
}

QStringList CollectionLX31::GetRangeList(QString type)
{
    if (type == QStringLiteral("热电偶"))
        return thermocoupleTypes;
    if (type == QStringLiteral("热敏电阻"))
        return thermistorCurves;
    if (type == QStringLiteral("铂电阻"))
        return prtCurves;
    if (type == QStringLiteral("直流电压"))
        return voltageRanges;
    if (type == QStringLiteral("直流电流"))
        return currentRanges;
    if (type == QStringLiteral("电阻"))
        return resistanceRanges;
    return frequencyRanges;
}

QStringList CollectionLX31::GetChannelList(int count, QString modules)
{
    Q_UNUSED(modules)
    if (count < 1 || count > Inputs)
        count = Inputs;
    // Example: a count of 3 gives "101" to "103", while 0 or 27 gives all 26.
    QStringList numbers;
    for (int i = 0; i < count; ++i)
        numbers.append(QString::number(101 + i));
    return numbers;
}

int CollectionLX31::GetChannelMax(QString modules)
{
    Q_UNUSED(modules)
    return Inputs;
}

bool CollectionLX31::CheckChannel(QList<Collection::Channel> channels, QString &error)
{
    // The common option checks run first; the rules below are the LX31's own.
    if (!CheckChannelOptions(channels, true, error))
        return false;
    // Numbers are compared as integers, so "105" and "0105" name the same input.
    QSet<int> numbers;
    for (const Collection::Channel &channel : channels)
        numbers.insert(channel.number.toInt());
    for (const Collection::Channel &channel : channels) {
        const int number = channel.number.toInt();
        const bool twoWire = channel.wire == TwoWire;
        // Inputs 101 to 112 wired with more than two wires take the input twelve above as well.
        if (number <= 112 && !twoWire && numbers.contains(number + 12)) {
            // Example: 105 wired four-wire while 117 is also in the list fails, and the error
            // names 117.
            error = QString::number(number + 12) + tr("已被占用！");
            return false;
        }
        // Inputs 113 to 124 are the partners that 101 to 112 take, and they accept two wires only.
        if (number >= 113 && number <= 124 && !twoWire) {
            error = channel.number + tr("不能被设置为:") + StoredWords::text(channel.wire);
            return false;
        }
    }
    // At most two different units across the whole list.
    if (UnitCount(channels) > 2) {
        error = tr("通道单位不许超过2个！");
        return false;
    }
    // The logger answers in input order; a list in another order would put values and their
    // scaling on the wrong channels.
    if (!NumbersAscending(channels)) {
        error = tr("通道编号须按升序排列！");
        return false;
    }
    return true;
}

bool CollectionLX31::Close()
{
    return CloseLink();
}

bool CollectionLX31::SetRate(QString rate)
{
    if (slaveAddress.isEmpty())
        return false;
    // The reply is accepted when it has RateReplyLength characters.
    return Exchange(RegisterFrame::rateRequest(slaveAddress, rate, crcOrder), RateAttempts,
        RegisterFrame::RateReplyLength, RegisterFrame::Accept::ReplyOfLength);
}

bool CollectionLX31::SetChannel(QString rate, QList<Collection::Channel> channels)
{
    // Nothing is sent for an empty list, for a logger without an address, or for a list that
    // SetupAcceptable refuses. Every input that a mask can name is allowed.
    if (channels.isEmpty() || slaveAddress.isEmpty() || !SetupAcceptable(channels, MaskInputs))
        return false;
    // Writes 0 to register 0x1018 and expects a 12-character reply. The 300 ms pause follows
    // before the rate is set.
    const QString reset = RegisterFrame::writeRequest(slaveAddress, 0x1018, 0, crcOrder);
    if (!Exchange(reset, ResetAttempts, ResetReplyLength, RegisterFrame::Accept::ReplyOfLength))
        return false;
    DriverTiming::pause(ResetPause, ResetPauseMs);
    if (!SetRate(rate))
        return false;

    QList<bool> mask;
    for (int i = 0; i < MaskInputs; ++i)
        mask.append(false);
    // Stored before the channel writes: channelCount is the number of floats a reading reply
    // carries, and rateText drives OwnScanMs.
    channelCount = channels.size();
    this->channels = channels;
    rateText = rate;

    for (const Collection::Channel &channel : channels) {
        // Input 101 is bit 0 of the mask; a number outside 101 to 164 ends the set-up.
        const int index = channel.number.toInt() - 101;
        if (index < 0 || index >= MaskInputs)
            return false;
        mask[index] = true;
        if (!WriteChannelConfig(channel))
            return false;
        // Each channel's configuration goes out before its correction.
        if (!WriteCorrection(index, channel.MX_B_M, channel.MX_B_B))
            return false;
    }
    const Collection::Channel &first = channels.first();
    // The first channel's compensation stands for all. A fixed cold junction needs a finite number
    // as its value, or the set-up fails before the mask is written.
    if (first.compensation == QStringLiteral("固定冷端")) {
        bool ok = false;
        const float junction = first.compensationValue.toFloat(&ok);
        if (!ok || !std::isfinite(junction))
            return false;
        if (!WriteJunctionTemp(junction))
            return false;
    }
    // The mask is written last, after every channel has been configured.
    return WriteChannelMask(mask);
}

// Builds one channel's word from its type, range, wiring, unit and compensation. Returns false for
// an unknown type or for any option missing from its code list.
bool CollectionLX31::ConfigurationWord(const Collection::Channel &channel, int &word)
{
    int mode = 0;
    int curve = 0;
    int option = 0;
    int wiring = 0;
    int range = 0;
    // unitFlag is set to 1 for any unit other than ℃, and only for the three temperature types.
    const bool celsius = channel.unit == QStringLiteral("℃");
    int unitFlag = 0;

    const QStringList threeWirings = { TwoWire, ThreeWire, FourWire };
    const QString &type = channel.type;
    if (type == QStringLiteral("直流电压")) {
        mode = 0;
        static const QStringList codes = { QStringLiteral("100V"), QStringLiteral("10V"),
            QStringLiteral("1V"), QStringLiteral("100mV") };
        // Auto is code 15; the other codes run from the widest range down, so 100V is 0 and 100mV
        // is 3.
        range = channel.range == QLatin1String("Auto") ? 15 : indexIn(codes, channel.range);
    } else if (type == QStringLiteral("直流电流")) {
        mode = 1;
        static const QStringList codes = { QStringLiteral("1A"), QStringLiteral("100mA"),
            QStringLiteral("10mA"), QStringLiteral("1mA"), QStringLiteral("100μA"),
            QStringLiteral("10μA"), QStringLiteral("1μA") };
        // The 24 V option shares code 1 with 100mA and sets the option bit: 4096 + 64 + 1 = 4161.
        if (channel.range == QLatin1String("100mA-24V")) {
            option = 1;
            range = 1;
        } else {
            range = channel.range == QLatin1String("Auto") ? 15 : indexIn(codes, channel.range);
        }
    } else if (type == QStringLiteral("电阻")) {
        mode = 2;
        wiring = indexIn(threeWirings, channel.wire);
        static const QStringList codes = { QStringLiteral("1MΩ"), QStringLiteral("100kΩ"),
            QStringLiteral("10kΩ"), QStringLiteral("1kΩ"), QStringLiteral("100Ω") };
        range = channel.range == QLatin1String("Auto") ? 15 : indexIn(codes, channel.range);
    } else if (type == QStringLiteral("频率")) {
        mode = 3;
        range = 15;
    } else if (type == QStringLiteral("铂电阻")) {
        mode = 8;
        // ITS90 is last here (11), although it is first in prtCurves; the codes follow this list.
        static const QStringList curves = { QStringLiteral("Ni100-618"),
            QStringLiteral("Ni120-672"), QStringLiteral("PT100-385"), QStringLiteral("PT100-3926"),
            QStringLiteral("PT100-3916"), QStringLiteral("Pt200-385"), QStringLiteral("Pt500-385"),
            QStringLiteral("Pt1000-385"), QStringLiteral("Cu10-427"), QStringLiteral("Cu50-428"),
            QStringLiteral("Cu100-428"), QStringLiteral("ITS90") };
        curve = indexIn(curves, channel.range);
        unitFlag = celsius ? 0 : 1;
        wiring = indexIn(threeWirings, channel.wire);
    } else if (type == QStringLiteral("热敏电阻")) {
        mode = 9;
        static const QStringList curves = { QStringLiteral("2.252kΩ"), QStringLiteral("5kΩ"),
            QStringLiteral("10kΩ"), QStringLiteral("R(T)") };
        curve = indexIn(curves, channel.range);
        unitFlag = celsius ? 0 : 1;
        // Code 0 for two wires and 2 for four; three wires give -1 and are refused.
        if (channel.wire == TwoWire)
            wiring = 0;
        else if (channel.wire == FourWire)
            wiring = 2;
        else
            wiring = -1;
        // Thermistors and frequency always use range code 15.
        range = 15;
    } else if (type == QStringLiteral("热电偶")) {
        mode = 10;
        static const QStringList curves = { QStringLiteral("A"), QStringLiteral("B"),
            QStringLiteral("C"), QStringLiteral("D"), QStringLiteral("E"), QStringLiteral("G"),
            QStringLiteral("J"), QStringLiteral("K"), QStringLiteral("M"), QStringLiteral("N"),
            QStringLiteral("P"), QStringLiteral("R"), QStringLiteral("S"), QStringLiteral("T"),
            QStringLiteral("Au-Pt"), QStringLiteral("Pt-Pd") };
        curve = indexIn(curves, channel.range);
        unitFlag = celsius ? 0 : 1;
        // The compensation sets the option bit: 0 for internal, 1 for a fixed cold junction, and
        // anything else is refused.
        if (channel.compensation == QStringLiteral("内部补偿"))
            option = 0;
        else if (channel.compensation == QStringLiteral("固定冷端"))
            option = 1;
        else
            option = -1;
    } else {
        return false;
    }
    // Every lookup that missed has left -1 here.
    if (curve < 0 || option < 0 || wiring < 0 || range < 0)
        return false;
    // Bits: mode 12 to 15, curve 8 to 11, unit 7, option 6, wiring 4 and 5, range 0 to 3. Example:
    // thermocouple K in ℃ with internal compensation gives 10*4096 + 7*256 = 42752 (0xA700).
    // PT100-385, four-wire, in Ω gives 8*4096 + 2*256 + 128 + 2*16 = 33440 (0x82A0).
    word = mode * 4096 + curve * 256 + unitFlag * 128 + option * 64 + wiring * 16 + range;
    return true;
}

bool CollectionLX31::WriteChannelConfig(const Collection::Channel &channel)
{
    if (slaveAddress.isEmpty())
        return false;
    // The coefficients go out before the word; an R(T) thermistor's as soon as its curve is known.
    if (channel.type == QStringLiteral("热敏电阻") && channel.range == QLatin1String("R(T)")) {
        // Index 0 is input 101.
        if (!WriteRT(channel.number.toInt() - 101, channel))
            return false;
    }
    int word = 0;
    if (!ConfigurationWord(channel, word))
        return false;
    // Platinum coefficients are written only once the word has been built: ITS90's six, or R0
    // alone for the other curves.
    if (channel.type == QStringLiteral("铂电阻")) {
        const int index = channel.number.toInt() - 101;
        const bool written = channel.range == QLatin1String("ITS90") ? WriteITS90(index, channel)
                                                                     : WriteR0(index, channel);
        if (!written)
            return false;
    }
    // The word's register is the input number plus 4027, so 101 gives 4128 (0x1020) and 126 gives
    // 4153.
    const QString request
        = RegisterFrame::writeRequest(slaveAddress, channel.number.toInt() + 4027, word, crcOrder);
    return Exchange(
        request, ConfigAttempts, ConfigReplyLength, RegisterFrame::Accept::ReplyOfLength);
}

bool CollectionLX31::WriteRegisters(int firstRegister, const QString &data, int attempts,
    int replyLength, RegisterFrame::Accept accept)
{
    if (slaveAddress.isEmpty())
        return false;
    // The register count is the number of hex digits divided by four: 16 digits give 4 registers.
    const QString request = RegisterFrame::writeManyRequest(
        slaveAddress, firstRegister, data.size() / 4, data, crcOrder);
    // A zero length stands for "as long as the request": the logger echoes the whole frame.
    return Exchange(request, attempts, replyLength > 0 ? replyLength : request.size(), accept);
}

namespace {

// The coefficient texts in the order given, as floats; false when one is not a number (a
// coefficient is never written as 0 in place of a typing error).
bool coefficientData(const QStringList &texts, QString &data)
{
    data.clear();
    for (const QString &text : texts) {
        bool ok = false;
        const float value = text.toFloat(&ok);
        // Infinite and NaN values are refused, as well as text that does not parse.
        if (!ok || !std::isfinite(value))
            return false;
        data += Collection::FloatToHex(value);
    }
    return true;
}

} // namespace

bool CollectionLX31::WriteCorrection(int index, float gain, float offset)
{
    if (slaveAddress.isEmpty())
        return false;
    // NoScaling leaves the logger's scaling untouched and counts as success.
    if (gain == NoScaling)
        return true;
    // Input index i starts at register 0x0010 + 2i, so index 3 starts at 0x0016. The reply is
    // checked only for its length, which must equal the request's.
    return WriteRegisters(0x0010 + 2 * index, FloatToHex(gain) + FloatToHex(offset),
        CoefficientAttempts, 0, RegisterFrame::Accept::LengthOnly);
}

bool CollectionLX31::WriteR0(int index, const Collection::Channel &channel)
{
    QString data;
    if (slaveAddress.isEmpty() || !coefficientData({ channel.R0_C4 }, data))
        return false;
    return WriteRegisters(
        0x0010 + 2 * index, data, CoefficientAttempts, 0, RegisterFrame::Accept::LengthOnly);
}

bool CollectionLX31::WriteRT(int index, const Collection::Channel &channel)
{
    QString data;
    if (slaveAddress.isEmpty()
        || !coefficientData({ channel.A_C0, channel.B_C1, channel.C_C2, channel.D_C3 }, data))
        return false;
    return WriteRegisters(
        0x0010 + 2 * index, data, CoefficientAttempts, 0, RegisterFrame::Accept::LengthOnly);
}

bool CollectionLX31::WriteITS90(int index, const Collection::Channel &channel)
{
    QString data;
    if (slaveAddress.isEmpty()
        || !coefficientData({ channel.R0_C4, channel.A_C0, channel.B_C1, channel.C_C2,
                                channel.A4_C5, channel.B4_C6 },
            data))
        return false;
    return WriteRegisters(
        0x0010 + 2 * index, data, CoefficientAttempts, 0, RegisterFrame::Accept::LengthOnly);
}

bool CollectionLX31::WriteJunctionTemp(float t)
{
    // The cold-junction temperature goes to register 0x01F0.
    return WriteRegisters(0x01F0, FloatToHex(t), JunctionAttempts, JunctionReplyLength,
        RegisterFrame::Accept::ReplyOfLength);
}

bool CollectionLX31::WriteChannelMask(const QList<bool> &mask)
{
    // Input index i sets bit i, so inputs 101 and 103 give 0x5. Entries past 63 are ignored.
    quint64 bits = 0;
    for (int i = 0; i < mask.size() && i < MaskInputs; ++i) {
        if (mask.at(i))
            bits |= quint64(1) << i;
    }
    return WriteRegisters(0x1017, RegisterFrame::hex16(bits), MaskAttempts, MaskReplyLength,
        RegisterFrame::Accept::ReplyOfLength);
}

double CollectionLX31::ScaleReading(double value, const QString &unit, const QString &type)
{
    // Turns the logger's value into the channel's unit: 0.0123 read for mV gives 12.3, and 4700
    // read for kΩ gives 4.7.
    if (unit == QLatin1String("mV"))
        value *= 1000.0;
    else if (unit == QStringLiteral("kΩ"))
        value /= 1000.0;
    else if (unit == QStringLiteral("MΩ"))
        value /= 1000000.0;
    else if (unit == QStringLiteral("μA"))
        value *= 1000000.0;
    else if (unit == QLatin1String("mA"))
        value *= 1000.0;
    // A current loop standing for another quantity reports it in thousandths.
    static const QStringList loopUnits = { QStringLiteral("℃"), QStringLiteral("%RH"),
        QStringLiteral("bar"), QStringLiteral("Pa"), QStringLiteral("KPa"), QStringLiteral("MPa") };
    // Applies only to a current channel; CSV rows pass no type, so their loop units are not
    // multiplied.
    if (type == QStringLiteral("直流电流") && loopUnits.contains(unit))
        value *= 1000.0;
    return value;
}

void CollectionLX31::DecodeReading(const QString &reply, QStringList &values) const
{
    for (int j = 0; j < channelCount; ++j) {
        const Collection::Channel channel = channels.value(j);
        // In the reply text, six characters come before the first float, then eight characters per
        // float in channel order.
        const double value = HexToFloat(reply.mid(6 + 8 * j, 8));
        // Value j belongs to channels[j]; this order is why CheckChannel demands ascending
        // numbers.
        values.append(ReadingText(ScaleReading(value, channel.unit, channel.type), 'f', 6));
    }
}

// Waits for the reply of a scan (see CollectionRegisterLogger::CollectFrame): a reply refused
// once the logger has measured is asked again at once with the trigger, which starts a scan of
// its own.
bool CollectionLX31::CollectReading(QStringList &values)
{
    // Six header characters and four check characters around eight per channel: 3 channels give
    // 34.
    const int replyLength = 8 * channelCount + 10;
    QString reply;
    // The same write that RequestValues sends; CollectFrame sends it again when a reply is
    // refused.
    const QString trigger = RegisterFrame::writeRequest(slaveAddress, 0x101A, 1, crcOrder);
    if (!CollectionRegisterLogger::CollectFrame(
            replyLength, reply, [this, trigger] { return WriteData(trigger); }, ReadingTry))
        return false;
    DecodeReading(reply, values);
    return true;
}

bool CollectionLX31::ReadValues(QStringList &values)
{
    if (slaveAddress.isEmpty())
        return false;
    values.clear();
    // The request goes out only when DriverTiming allows a try under ReadingTry.
    if (!DriverTiming::attempt(ReadingTry) || !RequestValues())
        return false;
    // A unit silent to its bound is one the run could not read: the set-up tells it. Asked
    // again, it would answer with the reading still owed.
    return CollectReading(values);
}

bool CollectionLX31::RequestValues()
{
    if (slaveAddress.isEmpty())
        return false;
    // Writing 1 to register 0x101A starts a scan; no reply is read here.
    if (!WriteData(RegisterFrame::writeRequest(slaveAddress, 0x101A, 1, crcOrder)))
        return false;
    ReadingRequested();
    return true;
}

bool CollectionLX31::ReceiveValues(QStringList &values)
{
    // The values are cleared first, so a failed wait returns an empty list.
    values.clear();
    return CollectReading(values);
}

bool CollectionLX31::OpenCSV(QString path, QList<Collection::Channel> channels)
{
    const QStringList numbers = ChannelNumbers(channels);
    // The units restart with each recording that is opened.
    csvUnits.clear();
    QString header;
    if (!OpenCsvHeading(path, header))
        return false;
    // The heading loses its line feed before it is split.
    header.remove(QLatin1Char('\n'));
    QStringList fields;
    SplitCsvLine(header, fields);
    if (RefuseOtherFamilyHeading(fields, RecordingHeading::Family::Checked))
        return false;
    // The first column must be the time, and there must be at least as many columns as channels.
    if (fields.size() < channels.size() || !fields.first().startsWith(QLatin1String("Time")))
        return RefuseCsvHeading();
    // Every row ends in its check digits, whether the heading names their column or not.
    if (!fields.last().startsWith(QLatin1String("Check")))
        csvUnnamedColumns = 1;

    // Entry 0 stands for the time column, so csvUnits and csvColumns stay aligned with the row's
    // fields.
    csvUnits.append(QStringLiteral("℃"));
    csvColumns.append(false);
    QStringList found;
    for (int i = 1; i < fields.size(); ++i) {
        const QString &field = fields.at(i);
        // A heading shorter than four characters ends the scan, and any later columns are left
        // unmapped.
        if (field.size() < 4)
            break;
        // The input number is "1" followed by the third and fourth characters: "xx05" gives "105".
        const int channel = numbers.indexOf(QStringLiteral("1") + field.mid(2, 2));
        if (channel >= 0) {
            csvUnits.append(channels.at(channel).unit);
            csvColumns.append(true);
            found << numbers.at(channel);
        } else {
            // Unmatched columns get a placeholder unit and are skipped when rows are read.
            csvUnits.append(QStringLiteral("℃"));
            csvColumns.append(false);
        }
    }
    return CsvHeadingHas(numbers, found);
}

bool CollectionLX31::CSV_signJudge(const QByteArray &line)
{
    // LX31 lines carry the same check digits as LX30 exports.
    return CollectionLX30::CSV_signJudge(line);
}

Collection::CsvRead CollectionLX31::ReadCsvRow(QDateTime &time, QStringList &values)
{
    values.clear();
    if (csvFile.atEnd())
        return CsvRead::End;
    QStringList fields;
    QByteArray line;
    if (!ReadCsvFields(fields, line))
        return CsvRead::Unreadable;
    // Times written again in another form break the check characters too: the times are named.
    if (RefuseRewrittenCsvTime(fields.first(), TimeFormat))
        return CsvRead::Unreadable;
    // A failed check is reported through RefuseCsvCheck, and the row is refused.
    if (!CSV_signJudge(line)) {
        qDebug() << "SignJudge:" << line;
        RefuseCsvCheck();
        return CsvRead::Unreadable;
    }
    // With fewer fields than mapped columns, readings would be missing.
    if (fields.size() < csvColumns.size()) {
        qDebug() << "CVSChannelState:" << fields.size();
        return CsvRead::Unreadable;
    }
    // The time is field 0, in whole seconds.
    time = QDateTime::fromString(fields.first(), TimeFormat);
    if (!time.isValid()) {
        qDebug() << "time:" << fields.first();
        return CsvRead::Unreadable;
    }
    for (int column = 0; column < csvColumns.size(); ++column) {
        if (!csvColumns.at(column))
            continue;
        double value = 0.0;
        QString asItCame;
        if (!ParseReading(fields.at(column), value, asItCame)) {
            // Kept as the recording has it, as the other families keep theirs.
            values.append(fields.at(column).trimmed());
            continue;
        }
        // As the recording keeps it: single precision.
        value = double(float(value));
        // Scaled by unit only (no type) and written with six significant digits: 0.0123 in an mV
        // column gives "12.3".
        values.append(ReadingText(ScaleReading(value, csvUnits.value(column), QString()), 'g', 6));
    }
    return CsvRead::Row;
}

Collection::CsvWindow CollectionLX31::CsvMatchWindow(bool firstStep) const
{
    // First step: from 1000 ms before to 1000 ms after; later steps: up to 2000 ms after.
    return { EarlyMs, firstStep ? FirstLateMs : LateMs };
}

bool CollectionLX31::GetCSVData(QDateTime time, QStringList &values)
{
    return MatchCsvRow(time, values);
}

bool CollectionLX31::GetCSVSpan(QString path, QDateTime &first, QDateTime &last)
{
    // The time is column 0 here, where the text models use column 1.
    return ReadCsvSpan(path, 0, TimeFormat, first, last);
}

double CollectionLX31::GetScanTime(QString rate, QList<Collection::Channel> channels)
{
    // With no channels, this is the scan of all 26 inputs.
    return LoggerScanSeconds(rate, channels.isEmpty() ? Inputs : channels.size());
}

qint64 CollectionLX31::OwnScanMs() const
{
    // The scan's trigger is answered once the scan is done. Before a set-up, every input at the
    // slowest rate.
    return qint64(
        1000.0 * LoggerScanSeconds(rateText, channels.isEmpty() ? Inputs : channels.size()) + 0.5);
}

bool CollectionLX31::CloseCSV()
{
    // Closing always reports success.
    csvFile.close();
    return true;
}
