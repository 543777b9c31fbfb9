#include "CollectionFlukeDaq.h"

#include <algorithm>
#include <numeric>
#include <vector>

#include <QDebug>
#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <cmath>

#include "DriverTiming.h"
#include "LinkWait.h"
#include "NoiseRule.h"
#include "StoredWords.h"

namespace {

const QString ThermocoupleType = QStringLiteral("热电偶");
const QString ThermistorType = QStringLiteral("热敏电阻");
const QString PlatinumType = QStringLiteral("铂电阻");
const QString DcVoltageType = QStringLiteral("直流电压");
const QString AcVoltageType = QStringLiteral("交流电压");
const QString ResistanceType = QStringLiteral("电阻");
const QString FrequencyType = QStringLiteral("频率");
const QString DcCurrentType = QStringLiteral("直流电流");
const QString AcCurrentType = QStringLiteral("交流电流");

const QString TwoWire = QStringLiteral("二线制");
const QString ThreeWire = QStringLiteral("三线制");
const QString FourWire = QStringLiteral("四线制");

const QString InternalJunction = QStringLiteral("内部补偿");
const QString ExternalJunction = QStringLiteral("外部补偿");
const QString FixedJunction = QStringLiteral("固定冷端");

const QString Celsius = QStringLiteral("℃");
const QString Fahrenheit = QStringLiteral("℉");

const QString ReferenceNumber = QStringLiteral("001");
const QString JunctionNumber = QStringLiteral("101");
// The parts of an external junction description: type, range, wiring, seven coefficients.
constexpr int JunctionParts = 10;

const QString CsvTimeFormat = QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz");

// Range -> the argument that follows the range command's prefix.
const QHash<QString, QString> &voltageArguments()
{
    static const QHash<QString, QString> table {
        { QStringLiteral("100mV"), QStringLiteral(" 0.1,") },
        { QStringLiteral("1V"), QStringLiteral(" 1,") },
        { QStringLiteral("10V"), QStringLiteral(" 10,") },
        { QStringLiteral("50V"), QStringLiteral(" 50,") },
        { QStringLiteral("100V"), QStringLiteral(" 100,") },
        { QStringLiteral("150V"), QStringLiteral(" 150,") },
        { QStringLiteral("Auto"), QStringLiteral(":AUTO ON,") },
    };
    return table;
}

const QHash<QString, QString> &currentArguments()
{
    static const QHash<QString, QString> table {
        { QStringLiteral("100μA"), QStringLiteral(" 1e-04,") },
        { QStringLiteral("1mA"), QStringLiteral(" 1e-03,") },
        { QStringLiteral("10mA"), QStringLiteral(" 1e-02,") },
        { QStringLiteral("100mA"), QStringLiteral(" 1e-01,") },
        { QStringLiteral("Auto"), QStringLiteral(":AUTO ON,") },
    };
    return table;
}

const QHash<QString, QString> &resistanceArguments()
{
    static const QHash<QString, QString> table {
        { QStringLiteral("100Ω"), QStringLiteral(" 1e+02,") },
        { QStringLiteral("1kΩ"), QStringLiteral(" 1e+03,") },
        { QStringLiteral("10kΩ"), QStringLiteral(" 1e+04,") },
        { QStringLiteral("100kΩ"), QStringLiteral(" 1e+05,") },
        { QStringLiteral("1MΩ"), QStringLiteral(" 1e+06,") },
        { QStringLiteral("10MΩ"), QStringLiteral(" 1e+07,") },
        { QStringLiteral("Auto"), QStringLiteral(":AUTO ON,") },
    };
    return table;
}

// Fixed thermistor curves -> the unit's curve word.
const QHash<QString, QString> &thermistorWords()
{
    static const QHash<QString, QString> table {
        { QStringLiteral("2.252kΩ"), QStringLiteral("R2K2") },
        { QStringLiteral("5kΩ"), QStringLiteral("R5K") },
        { QStringLiteral("10kΩ"), QStringLiteral("R10K") },
    };
    return table;
}

// A value from a stored configuration that goes into a command as a number. Only the
// characters of a decimal number pass (a comma or a parenthesis would change the command's
// channel list); the text is sent as given, so no digit of a coefficient is lost.
bool numberText(const QString &text, QString &out)
{
    static const QRegularExpression numberForm(QStringLiteral("^[+-]?[0-9.]+([eE][+-]?[0-9]+)?$"));
    const QString trimmed = text.trimmed();
    if (!numberForm.match(trimmed).hasMatch())
        return false;
    bool ok = false;
    const double value = trimmed.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return false;
    out = trimmed;
    return true;
}

// Each text followed by "," ("a,b,c,d,"); false when one is not a number.
bool termsText(const QStringList &texts, QString &out)
{
    QString joined;
    for (const QString &text : texts) {
        QString number;
        if (!numberText(text, number))
            return false;
        joined += number + QLatin1Char(',');
    }
    out = joined;
    return true;
}

// Gains and offsets: six significant digits.
bool scaleText(float value, QString &out)
{
    if (!std::isfinite(value))
        return false;
    out = QString::number(static_cast<double>(value), 'g', 6);
    return true;
}

QString stripLineEnd(QString line)
{
    while (line.endsWith(QLatin1Char('\n')) || line.endsWith(QLatin1Char('\r')))
        line.chop(1);
    return line;
}

} // namespace

CollectionFlukeDaq::CollectionFlukeDaq(const FlukeDaqModel &model)
    : model(model)
    , communicationList({ QStringLiteral("串口"), QStringLiteral("网络") })
    , rateList({ QStringLiteral("快速"), QStringLiteral("中速"), QStringLiteral("慢速") })
    , compensationList({ InternalJunction, ExternalJunction, FixedJunction })
    , unitList({ Celsius, Fahrenheit, QStringLiteral("%RH"), QStringLiteral("psi"),
          QStringLiteral("mbar"), QStringLiteral("bar"), QStringLiteral("Pa"),
          QStringLiteral("KPa"), QStringLiteral("MPa"), QStringLiteral("mV"), QStringLiteral("V"),
          QStringLiteral("Ω"), QStringLiteral("kΩ"), QStringLiteral("MΩ") })
    , typeList({ ThermocoupleType, ThermistorType, PlatinumType, DcVoltageType, AcVoltageType,
          ResistanceType, FrequencyType, DcCurrentType, AcCurrentType })
    , resistanceRanges({ QStringLiteral("Auto"), QStringLiteral("100Ω"), QStringLiteral("1kΩ"),
          QStringLiteral("10kΩ"), QStringLiteral("100kΩ"), QStringLiteral("1MΩ"),
          QStringLiteral("10MΩ") })
    , thermocoupleTypes(model.thermocoupleTypes)
    , prtCurves(model.prtCurves)
    , thermistorCurves(model.thermistorCurves)
    , voltageRanges({ QStringLiteral("Auto"), QStringLiteral("100mV"), QStringLiteral("1V"),
          QStringLiteral("10V"), QStringLiteral("50V") })
    , currentRanges({ QStringLiteral("Auto"), QStringLiteral("100μA"), QStringLiteral("1mA"),
          QStringLiteral("10mA"), QStringLiteral("100mA") })
{
}

QStringList CollectionFlukeDaq::GetRateList()
{
    return rateList;
}

QStringList CollectionFlukeDaq::GetCommunicationList()
{
    return communicationList;
}

QStringList CollectionFlukeDaq::GetCompensationList()
{
    return compensationList;
}

QStringList CollectionFlukeDaq::GetUnitList(QString type)
{
    Q_UNUSED(type)
    return unitList;
}

QList<bool> CollectionFlukeDaq::GetCoefficientMask(QString range)
{
    const QList<bool> none { false, false, false, false, false, false, false };
    return model.coefficientMasks.value(range, none);
}

QStringList CollectionFlukeDaq::GetWireList(QString type)
{
    if (type == ThermocoupleType || type == DcVoltageType || type == AcVoltageType)
        return { TwoWire };
    if (type == ThermistorType || type == ResistanceType)
        return { TwoWire, FourWire };
    if (type == PlatinumType)
        return { TwoWire, ThreeWire, FourWire };
    return {};
}

QStringList CollectionFlukeDaq::GetTypeList(int channel)
{
    switch (channel) {
    case 121:
    case 122:
    case 221:
    case 222:
    case 321:
    case 322:
        return { DcVoltageType, AcVoltageType };
    default:
        return typeList;
    }
}

QStringList CollectionFlukeDaq::GetRangeList(QString type)
{
    if (type == ThermocoupleType)
        return thermocoupleTypes;
    if (type == ThermistorType)
        return thermistorCurves;
    if (type == PlatinumType)
        return prtCurves;
    if (type == DcVoltageType)
        return voltageRanges;
    if (type == ResistanceType)
        return resistanceRanges;
    if (type == DcCurrentType || type == AcCurrentType)
        return currentRanges;
    return {};
}

QList<int> CollectionFlukeDaq::FittedSlots(const QString &modules) const
{
    QList<int> fitted;
    if (modules.isEmpty()) {
        for (int slot = 1; slot <= model.defaultModules; ++slot)
            fitted.append(slot);
        return fitted;
    }
    const QStringList parts = modules.split(QLatin1Char(','));
    for (int i = 0; i < parts.size(); ++i) {
        if (parts.at(i) == QLatin1String("1"))
            fitted.append(i + 1);
    }
    return fitted;
}

QStringList CollectionFlukeDaq::GetChannelList(int count, QString modules)
{
    const QList<int> fittedSlots = FittedSlots(modules);
    const int fitted = fittedSlots.size();
    int inputs = 22;
    if (count < 1 || count > 22 * fitted)
        inputs = 22;
    else if (count <= 10 * fitted)
        inputs = 10;
    else if (count <= 20 * fitted)
        inputs = 20;
    QStringList numbers;
    for (int slot : fittedSlots) {
        for (int input = 1; input <= inputs; ++input)
            numbers.append(QString::number(slot * 100 + input));
    }
    return numbers;
}

int CollectionFlukeDaq::GetChannelMax(QString modules)
{
    return 22 * FittedSlots(modules).size();
}

bool CollectionFlukeDaq::CheckChannel(QList<Collection::Channel> channels, QString &error)
{
    if (!CheckChannelOptions(channels, false, error))
        return false;
    QList<int> numbers;
    QStringList units;
    for (const Collection::Channel &channel : channels) {
        numbers.append(channel.number.toInt());
        units.append(channel.unit);
    }
    for (int i = 0; i < channels.size(); ++i) {
        const Collection::Channel &channel = channels.at(i);
        const int n = numbers.at(i);
        const bool twoWire = channel.wire == TwoWire;
        if (n % 100 <= 10 && !twoWire && numbers.contains(n + 10)) {
            error = QString::number(n + 10) + message(Message::Occupied);
            return false;
        }
        if (n % 100 >= 11 && n % 100 <= 20 && !twoWire) {
            error = channel.number + message(Message::CannotBeSetTo)
                + StoredWords::text(channel.wire);
            return false;
        }
    }
    units.removeDuplicates();
    if (units.size() >= 3) {
        error = message(Message::TooManyUnits);
        return false;
    }
    if (units.contains(Celsius) && units.contains(Fahrenheit)) {
        error = message(Message::TwoTemperatureUnits);
        return false;
    }
    return true;
}

bool CollectionFlukeDaq::Open(QString signalMode, QString address, QString port)
{
    OpenLink(signalMode, address, port);
    return IsOpen();
}

bool CollectionFlukeDaq::Close()
{
    // The link lets every command written so far leave before the port closes.
    return CloseLink();
}

bool CollectionFlukeDaq::WriteData(QString command)
{
    return WriteText(command);
}

bool CollectionFlukeDaq::ReadData(QString &reply)
{
    return ReadTextLine(reply);
}

bool CollectionFlukeDaq::ReadSerialNumber(QString &sn)
{
    if (!WriteData(QStringLiteral("*IDN?\r\n")) || !ReadData(sn))
        return false;
    return sn.contains(QLatin1String("FLUKE")) && sn.contains(model.identity);
}

bool CollectionFlukeDaq::SetDateTime(QDateTime time)
{
    return WriteData(QStringLiteral("SYST:DATE ") + time.toString(QStringLiteral("yyyy,MM,dd"))
               + QStringLiteral("\r\n"))
        && WriteData(QStringLiteral("SYST:TIME ") + time.toString(QStringLiteral("hh,mm,ss"))
            + QStringLiteral("\r\n"));
}

bool CollectionFlukeDaq::ReadValues(QStringList &values)
{
    values.clear();
    referenceValue.clear();
    if (!RequestValues())
        return false;
    return ReceiveReading(values);
}

bool CollectionFlukeDaq::RequestValues()
{
    if (!WriteData(QStringLiteral("READ?\r\n")))
        return false;
    ReadingRequested();
    return true;
}

bool CollectionFlukeDaq::ReceiveValues(QStringList &values)
{
    values.clear();
    referenceValue.clear();
    return ReceiveReading(values);
}

bool CollectionFlukeDaq::ReceiveReading(QStringList &values)
{
    return CollectTextReading([this] { return WriteData(QStringLiteral("READ?\r\n")); },
        [this, &values](const QString &reply) { return TakeValues(reply, values); }, ReadTry);
}

// The unit sends one value per scanned channel, already scaled; the texts pass through as
// they are (overloads included). A count other than the scan list's would shift values from
// one channel to another, so such a reply is refused whole.
bool CollectionFlukeDaq::TakeValues(const QString &reply, QStringList &values)
{
    QStringList parts = reply.split(QLatin1Char(','));
    const int expected = channels.size() + (referenceMode ? 1 : 0) + (externalJunction ? 1 : 0);
    if (parts.size() != expected) {
        return RefuseReply(
            reply, QStringLiteral("数值个数错误：%1 %2").arg(parts.size()).arg(expected));
    }
    // The error queue's line ("0,\"No error\"") of a set-up, answered late, has the fields of
    // a two-channel reading: the unit's overload values are numbers, its texts never quoted.
    // The identification begins with the maker's name, which no channel reads.
    if (parts.first().trimmed().compare(QLatin1String("FLUKE"), Qt::CaseInsensitive) == 0)
        return RefuseReply(reply, QStringLiteral("不是读数"));
    for (const QString &part : qAsConst(parts)) {
        if (!NoiseRule::canBeReading(part))
            return RefuseReply(reply, QStringLiteral("读数乱码"));
    }
    if (referenceMode)
        referenceValue = parts.takeFirst();
    if (externalJunction)
        parts.removeFirst();
    // The unit scans its channels in rising number order, whatever order the configuration lists
    // them in: each value goes back to its channel's place in that list.
    std::vector<int> scanOrder(channels.size());
    std::iota(scanOrder.begin(), scanOrder.end(), 0);
    std::stable_sort(scanOrder.begin(), scanOrder.end(), [this](int a, int b) {
        return channels.at(a).number.toInt() < channels.at(b).number.toInt();
    });
    values = parts;
    for (int k = 0; k < int(scanOrder.size()); ++k)
        values[scanOrder[k]] = parts.at(k);
    return true;
}

// What one READ? may take: the unit measures every channel of its scan list before it answers.
// The figures per channel are generous (the integration time at 50 Hz mains with its auto-zero,
// the relay's switching and settling), so that a scan in time is never taken for a silent unit;
// a rate the unit was not given (a logger's word in a mixed run) counts as the slowest.
double CollectionFlukeDaq::GetScanTime(QString rate, QList<Collection::Channel> channels)
{
    return ScanSeconds(rate, channels);
}

double CollectionFlukeDaq::ScanSeconds(const QString &rate, const QList<Collection::Channel> &channels)
{
    double perChannel = 0.5;
    if (rate == QStringLiteral("快速"))
        perChannel = 0.1;
    else if (rate == QStringLiteral("中速"))
        perChannel = 0.2;
    // An external junction's reference probe is scanned beside the channels.
    const bool junction = !channels.isEmpty() && channels.first().compensation == ExternalJunction;
    return 1.0 + perChannel * qMax(1, channels.size() + (junction ? 1 : 0));
}

bool CollectionFlukeDaq::SetChannel(QString rate, QList<Collection::Channel> channels)
{
    if (channels.isEmpty())
        return false;
    QString word;
    if (rate == QStringLiteral("快速"))
        word = QStringLiteral("FAST");
    else if (rate == QStringLiteral("中速"))
        word = QStringLiteral("MED");
    else if (rate == QStringLiteral("慢速"))
        word = QStringLiteral("SLOW");

    // The whole set-up is built before anything is sent: a configuration that cannot be sent
    // whole leaves the unit as it was.
    QStringList lines;
    const bool junction = channels.first().compensation == ExternalJunction;
    if (junction) {
        const QStringList parts = channels.first().compensationValue.split(QLatin1Char(','));
        if (parts.size() < JunctionParts)
            return false;
        Collection::Channel probe;
        probe.number = JunctionNumber;
        probe.type = parts.at(0);
        probe.range = parts.at(1);
        probe.wire = parts.at(2);
        probe.unit = Celsius;
        probe.compensation = ExternalJunction;
        probe.compensationValue = QStringLiteral("0");
        probe.A_C0 = parts.at(3);
        probe.B_C1 = parts.at(4);
        probe.C_C2 = parts.at(5);
        probe.D_C3 = parts.at(6);
        probe.R0_C4 = parts.at(7);
        probe.A4_C5 = parts.at(8);
        probe.B4_C6 = parts.at(9);
        probe.MX_B_M = 1.0f;
        probe.MX_B_B = 0.0f;
        if (!SetSingleChannelLines(probe, lines))
            return false;
    }
    for (const Collection::Channel &channel : channels) {
        if (!SetSingleChannelLines(channel, lines))
            return false;
    }

    if (!WriteData(QStringLiteral("*RST\r\n")))
        return false;
    // The unit's set-up is now this configuration's, whatever follows.
    this->channels = channels;
    rateText = rate;
    externalJunction = junction;
    // A reset leaves the error queue as it was: an error of before (a reading asked of a unit
    // that came back from a power cycle without its channels) would be taken for a refusal of
    // this set-up by the check at its end.
    if (!WriteData(QStringLiteral("*CLS\r\n")))
        return false;
    // A rate text of another model (a logger's "默认" in a mixed run) sends no rate line: the
    // unit keeps its rate rather than refuse an empty word and fail the whole set-up.
    if (!word.isEmpty() && !WriteData(QStringLiteral("RATE ") + word + QStringLiteral("\r\n")))
        return false;
    if (!WriteLines(lines))
        return false;
    // The unit answers none of the set-up lines: a line it refused would otherwise pass as a
    // configured channel. Its error queue tells, once the whole set-up has been read.
    return SetUpAccepted();
}

bool CollectionFlukeDaq::SetUpAccepted()
{
    QString reply;
    if (!WriteData(QStringLiteral("SYST:ERR?\r\n")) || !ReadData(reply))
        return false;
    // A reading or anything else that is no line of the error queue answered an earlier command.
    if (!ErrorQueueLine(reply))
        return RefuseReply(reply, QStringLiteral("不是错误队列的应答"));
    return NoErrorReply(reply);
}

bool CollectionFlukeDaq::ErrorQueueLine(const QString &reply)
{
    static const QRegularExpression line(QStringLiteral("^\\s*[+-]?[0-9]+\\s*,\\s*\".*\"\\s*$"));
    return line.match(reply).hasMatch();
}

qint64 CollectionFlukeDaq::OwnScanMs() const
{
    // The scan's figure holds the unit's own reply time.
    return qMax<qint64>(0, LongestReplyMs() - PlainReplyMs);
}

int CollectionFlukeDaq::LongestReplyMs() const
{
    // A reading: the unit measures its whole scan list before it answers.
    return int(1000.0 * ScanSeconds(rateText, channels));
}

bool CollectionFlukeDaq::NoErrorReply(const QString &reply)
{
    bool ok = false;
    const int code = reply.section(QLatin1Char(','), 0, 0).trimmed().toInt(&ok);
    if (!ok || code != 0) {
        qDebug().noquote() << QStringLiteral("通道设置被拒绝：")
                + QString::fromUtf8(LinkWait::escaped(reply.toUtf8()));
        return false;
    }
    return true;
}

bool CollectionFlukeDaq::SetSingleChannel(const Collection::Channel &channel)
{
    QStringList lines;
    return SetSingleChannelLines(channel, lines) && WriteLines(lines);
}

bool CollectionFlukeDaq::WriteLines(const QStringList &lines)
{
    for (const QString &line : lines) {
        if (!WriteData(line))
            return false;
    }
    return true;
}

bool CollectionFlukeDaq::KnownNumber(const QString &number) const
{
    if (number == ReferenceNumber)
        return true;
    static const QRegularExpression form(QStringLiteral("^[1-9](0[1-9]|1[0-9]|2[0-2])$"));
    return form.match(number).hasMatch();
}

bool CollectionFlukeDaq::SetSingleChannelLines(
    const Collection::Channel &channel, QStringList &lines) const
{
    if (!KnownNumber(channel.number))
        return false;
    QStringList own;
    if (channel.unit == Fahrenheit)
        own.append(QStringLiteral("UNIT:TEMP F\r\n"));
    else if (channel.unit == Celsius)
        own.append(QStringLiteral("UNIT:TEMP C\r\n"));

    QStringList fragments { QStringLiteral("ROUT:CHAN:STAT ON,") };
    if (!TypeFragments(channel, fragments))
        return false;
    QString gain;
    QString offset;
    if (!scaleText(channel.MX_B_M, gain) || !scaleText(channel.MX_B_B, offset))
        return false;
    fragments << QStringLiteral("CALC:SCAL:STAT ON,")
              << QStringLiteral("CALC:SCAL:GAIN ") + gain + QLatin1Char(',')
              << QStringLiteral("CALC:SCAL:OFFS ") + offset + QLatin1Char(',');

    const QString tail = QStringLiteral("(@") + channel.number + QStringLiteral(")\r\n");
    for (const QString &fragment : qAsConst(fragments))
        own.append(fragment + tail);
    lines += own;
    return true;
}

bool CollectionFlukeDaq::TypeFragments(
    const Collection::Channel &channel, QStringList &fragments) const
{
    const QString &type = channel.type;
    if (type == ThermocoupleType)
        return ThermocoupleFragments(channel, fragments);
    if (type == ThermistorType)
        return ThermistorFragments(channel, fragments);
    if (type == PlatinumType)
        return PlatinumFragments(channel, fragments);
    if (type == DcVoltageType || type == AcVoltageType) {
        const auto it = voltageArguments().constFind(channel.range);
        if (it == voltageArguments().constEnd())
            return false;
        fragments.append(
            (type == DcVoltageType ? QStringLiteral("VOLT:RANG") : QStringLiteral("VOLT:AC:RANG"))
            + it.value());
        return true;
    }
    if (type == DcCurrentType || type == AcCurrentType) {
        const auto it = currentArguments().constFind(channel.range);
        if (it == currentArguments().constEnd())
            return false;
        fragments.append(
            (type == DcCurrentType ? QStringLiteral("CURR:RANG") : QStringLiteral("CURR:AC:RANG"))
            + it.value());
        return true;
    }
    if (type == ResistanceType) {
        QString prefix;
        if (channel.wire == TwoWire)
            prefix = QStringLiteral("RES:RANG");
        else if (channel.wire == FourWire)
            prefix = QStringLiteral("FRES:RANG");
        else
            return false;
        const auto it = resistanceArguments().constFind(channel.range);
        if (it == resistanceArguments().constEnd())
            return false;
        fragments.append(prefix + it.value());
        return true;
    }
    if (type == FrequencyType) {
        fragments.append(QStringLiteral("CONF:FREQ"));
        return true;
    }
    return true;
}

bool CollectionFlukeDaq::ThermocoupleFragments(
    const Collection::Channel &channel, QStringList &fragments) const
{
    // The letter goes into the command: only the model's own letters.
    if (!thermocoupleTypes.contains(channel.range))
        return false;
    QStringList own { QStringLiteral("TEMP:TC:TYPE ") + channel.range + QLatin1Char(',') };
    if (model.probeConversions) {
        const QStringList four { channel.A_C0, channel.B_C1, channel.C_C2, channel.D_C3 };
        QString terms;
        if (channel.range == QLatin1String("S") || channel.range == QLatin1String("R")) {
            if (!termsText(four, terms))
                return false;
            own.append(
                QStringLiteral("TEMP:TC:") + channel.range + QStringLiteral(":COEF ") + terms);
        } else if (channel.range == QLatin1String("POLY")) {
            if (!termsText(
                    four + QStringList { channel.R0_C4, channel.A4_C5, channel.B4_C6 }, terms))
                return false;
            own.append(QStringLiteral("TEMP:TC:POLY:COEF ") + terms);
        }
    }
    if (channel.number != ReferenceNumber) {
        if (channel.compensation == InternalJunction) {
            own.append(QStringLiteral("TEMP:TC:RJUN:TYPE INT,"));
        } else if (channel.compensation == ExternalJunction) {
            own.append(QStringLiteral("TEMP:TC:RJUN:TYPE EXT,"));
        } else if (channel.compensation == FixedJunction) {
            QString value;
            if (!numberText(channel.compensationValue, value))
                return false;
            own.append(QStringLiteral("TEMP:TC:RJUN:TYPE FIX,"));
            own.append(QStringLiteral("TEMP:TC:RJUN ") + value + QLatin1Char(','));
        } else {
            return false;
        }
    }
    fragments += own;
    return true;
}

bool CollectionFlukeDaq::ThermistorFragments(
    const Collection::Channel &channel, QStringList &fragments) const
{
    QString prefix;
    if (channel.wire == TwoWire)
        prefix = QStringLiteral("TEMP:THER:");
    else if (channel.wire == FourWire)
        prefix = QStringLiteral("TEMP:FTH:");
    else
        return false;
    const auto it = thermistorWords().constFind(channel.range);
    if (it != thermistorWords().constEnd()) {
        fragments.append(prefix + QStringLiteral("TYPE ") + it.value() + QLatin1Char(','));
        return true;
    }
    if (model.probeConversions && channel.range == QLatin1String("R(T)")) {
        QString terms;
        if (!termsText({ channel.A_C0, channel.B_C1, channel.C_C2, channel.D_C3 }, terms))
            return false;
        fragments << prefix + QStringLiteral("TYPE RPOL,")
                  << prefix + QStringLiteral("RPOL:COEF ") + terms;
        return true;
    }
    return false;
}

bool CollectionFlukeDaq::PlatinumFragments(
    const Collection::Channel &channel, QStringList &fragments) const
{
    QString prefix;
    if (channel.wire == TwoWire)
        prefix = QStringLiteral("TEMP:RTD:");
    else if (channel.wire == ThreeWire)
        prefix = QStringLiteral("TEMP:TRTD:");
    else if (channel.wire == FourWire)
        prefix = QStringLiteral("TEMP:FRTD:");
    else
        return false;
    QString r0;
    if (!numberText(channel.R0_C4, r0))
        return false;
    const QString &range = channel.range;
    if (range == QLatin1String("PT385") || range == QLatin1String("PT392")) {
        const QString curve
            = range == QLatin1String("PT385") ? QStringLiteral("A385") : QStringLiteral("A392");
        fragments << prefix + QStringLiteral("TYPE ") + curve + QLatin1Char(',')
                  << prefix + curve + QStringLiteral(":RZER ") + r0 + QLatin1Char(',');
        return true;
    }
    if (!model.probeConversions)
        return false;
    if (range == QLatin1String("CVD")) {
        QString three;
        if (!termsText({ channel.A_C0, channel.B_C1, channel.C_C2 }, three))
            return false;
        fragments << prefix + QStringLiteral("TYPE ABC,")
                  << prefix + QStringLiteral("ABC:RZER ") + r0 + QLatin1Char(',')
                  << prefix + QStringLiteral("ABC:COEF ") + three;
        return true;
    }
    if (range == QLatin1String("ITS90")) {
        QString four;
        QString two;
        if (!termsText({ channel.A_C0, channel.B_C1, channel.C_C2, channel.D_C3 }, four)
            || !termsText({ channel.A4_C5, channel.B4_C6 }, two))
            return false;
        fragments << prefix + QStringLiteral("TYPE SPRT,")
                  << prefix + QStringLiteral("SPRT:RTPW ") + r0 + QLatin1Char(',')
                  << prefix + QStringLiteral("SPRT:COEF:HIGH ") + four
                  << prefix + QStringLiteral("SPRT:COEF:LOW ") + two;
        return true;
    }
    return false;
}

bool CollectionFlukeDaq::ReadFileList(QStringList &names)
{
    return ReadMemoryFileList(names);
}

bool CollectionFlukeDaq::ReadFile(QString name)
{
    return ReadMemoryFile(name);
}

bool CollectionFlukeDaq::SetLogging(bool on)
{
    return WriteData(QStringLiteral("DATA:LOG:AUTO ")
        + (on ? QStringLiteral("ON") : QStringLiteral("OFF")) + QStringLiteral("\r\n"));
}

// A recording downloaded from the unit: "Record,Time," then one column per scanned channel
// whose heading carries the channel number after a three-character prefix ("CH 101 (C)").
bool CollectionFlukeDaq::OpenCSV(QString path, QList<Collection::Channel> channels)
{
    const QStringList numbers = ChannelNumbers(channels);
    QStringList fields;
    if (!OpenRecordCsv(path, fields, RecordingHeading::Family::FlukeDaq))
        return false;
    QStringList found;
    for (int i = 2; i < fields.size(); ++i) {
        const QString &field = fields.at(i);
        if (field.size() < 10)
            return RefuseCsvHeading();
        const bool match = numbers.contains(field.mid(3, 3));
        csvColumns.append(match);
        if (match)
            found << field.mid(3, 3);
    }
    return CsvHeadingHas(numbers, found);
}

bool CollectionFlukeDaq::GetCSVData(QDateTime time, QStringList &values)
{
    return MatchCsvRow(time, values);
}

Collection::CsvRead CollectionFlukeDaq::ReadCsvRow(QDateTime &time, QStringList &values)
{
    values.clear();
    if (csvFile.atEnd())
        return CsvRead::End;
    QStringList fields;
    QByteArray written;
    if (!ReadCsvFields(fields, written))
        return CsvRead::Unreadable;
    // The line end is no part of the last column's value.
    fields.last() = stripLineEnd(fields.last());
    if (fields.size() < qMax(2, csvColumns.size()))
        return CsvRead::Unreadable;
    time = QDateTime::fromString(fields.at(1), CsvTimeFormat);
    if (!time.isValid()) {
        RefuseRewrittenCsvTime(fields.at(1), CsvTimeFormat);
        return CsvRead::Unreadable;
    }
    for (int i = 0; i < csvColumns.size(); ++i) {
        if (!csvColumns.at(i))
            continue;
        if (RefuseForeignCsvNumber(fields.at(i), { 6, true }))
            return CsvRead::Unreadable;
        values.append(fields.at(i));
    }
    return CsvRead::Row;
}

Collection::CsvWindow CollectionFlukeDaq::CsvMatchWindow(bool firstStep) const
{
    Q_UNUSED(firstStep)
    return { CsvMatchMs, CsvMatchMs };
}

bool CollectionFlukeDaq::GetCSVSpan(QString path, QDateTime &first, QDateTime &last)
{
    return ReadCsvSpan(path, 1, CsvTimeFormat, first, last);
}

bool CollectionFlukeDaq::CloseCSV()
{
    csvFile.close();
    return true;
}

bool CollectionFlukeDaq::SetReference()
{
    referenceMode = true;
    return true;
}

bool CollectionFlukeDaq::GetReference(QString &value)
{
    // One scan's reference value serves one reading: a second reading before the next scan
    // finds it empty and fails, rather than pass an old temperature off as new.
    value = referenceValue;
    referenceValue.clear();
    return true;
}

bool CollectionFlukeDaq::SetReferenceChannel(QString range, QString wire, QString A_C0,
    QString B_C1, QString C_C2, QString D_C3, QString R0_C4, QString A4_C5, QString B4_C6)
{
    Collection::Channel reference;
    reference.number = ReferenceNumber;
    reference.type = PlatinumType;
    reference.range = range;
    reference.wire = wire;
    reference.unit = Celsius;
    reference.compensation = InternalJunction;
    reference.compensationValue = QStringLiteral("0");
    reference.A_C0 = A_C0;
    reference.B_C1 = B_C1;
    reference.C_C2 = C_C2;
    reference.D_C3 = D_C3;
    reference.R0_C4 = R0_C4;
    reference.A4_C5 = A4_C5;
    reference.B4_C6 = B4_C6;
    reference.MX_B_M = 1.0f;
    reference.MX_B_B = 0.0f;
    if (!SetSingleChannel(reference))
        return false;
    // As after a channel set-up: a refused coefficient line would leave input 001 on the unit's
    // own conversion, and every reference temperature wrong without a word.
    return SetUpAccepted();
}
