#include "CollectionLX30_RM.h"

#include <QDebug>
#include <QtGlobal>

#include <cmath>

#include "DriverTiming.h"
#include "LX30TextCommands.h"

namespace {

// A gain of exactly this value marks a channel that is not scaled.
constexpr float NoScaling = -1000.0f;
constexpr int ScalePauseMs = 500;
const char *const ScalePause = "lx30-scale";

const QString TimeFormat = QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz");

// Gains and offsets as the logger reads them: at most six significant digits, %g style.
QString scaleText(float value)
{
    return QString::number(static_cast<double>(value), 'g', 6);
}

} // namespace

CollectionLX30_RM::CollectionLX30_RM()
    : communicationList({ QStringLiteral("串口"), QStringLiteral("网络") })
    , rateList({ QStringLiteral("默认") })
    , unitList({ QStringLiteral("℃"), QStringLiteral("Pa"), QStringLiteral("KPa"),
          QStringLiteral("mV"), QStringLiteral("V") })
    , typeList({ QStringLiteral("热电偶") })
    , thermocoupleTypes(
          { QStringLiteral("B"), QStringLiteral("E"), QStringLiteral("J"), QStringLiteral("K"),
              QStringLiteral("N"), QStringLiteral("R"), QStringLiteral("S"), QStringLiteral("T") })
    , compensationList({ QStringLiteral("内部补偿") })
    , wireList({ QStringLiteral("二线制") })
{
}

QStringList CollectionLX30_RM::GetRateList()
{
    return rateList;
}

QStringList CollectionLX30_RM::GetCommunicationList()
{
    return communicationList;
}

QStringList CollectionLX30_RM::GetCompensationList()
{
    return compensationList;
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

QList<bool> CollectionLX30_RM::GetCoefficientMask(QString range)
{
    Q_UNUSED(range)
    return QList<bool>() << false << false << false << false << false << false << false;
}

QStringList CollectionLX30_RM::GetWireList(QString type)
{
    Q_UNUSED(type)
    return wireList;
}

QStringList CollectionLX30_RM::GetTypeList(int channel)
{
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
    return {};
}

QStringList CollectionLX30_RM::GetChannelList(int count, QString modules)
{
    Q_UNUSED(modules)
    const int last = (count >= 1 && count <= 68) ? count : 69;
    QStringList numbers;
    for (int n = 1; n <= last; ++n)
        numbers.append(QString::number(n));
    return numbers;
}

int CollectionLX30_RM::GetChannelMax(QString modules)
{
    Q_UNUSED(modules)
    return 69;
}

bool CollectionLX30_RM::CheckChannel(QList<Collection::Channel> channels, QString &error)
{
    return LX30TextCommands::checkChannel(*this, channels, error);
}

bool CollectionLX30_RM::Open(QString signalMode, QString address, QString port)
{
    if (!OpenLink(signalMode, address, port))
        return false;
    if (SetKeyLock(true))
        return IsOpen();
    emit Close_signals();
    return false;
}

bool CollectionLX30_RM::Close()
{
    SetKeyLock(false);
    return CloseLink();
}

bool CollectionLX30_RM::WriteData(QString command)
{
    return WriteText(command);
}

bool CollectionLX30_RM::ReadData(QString &reply)
{
    return ReadTextLine(reply);
}

bool CollectionLX30_RM::ReadSerialNumber(QString &sn)
{
    return LX30TextCommands::readSerialNumber(*this, sn);
}

bool CollectionLX30_RM::SetDateTime(QDateTime time)
{
    return LX30TextCommands::setDateTime(*this, time);
}

bool CollectionLX30_RM::ReadValues(QStringList &values)
{
    return LX30TextCommands::readValues(*this, channels, values);
}

bool CollectionLX30_RM::RequestValues()
{
    return WriteData(QStringLiteral("DATA:OFFS?\r\n"));
}

bool CollectionLX30_RM::ReceiveValues(QStringList &values)
{
    return LX30TextCommands::receiveValues(*this, channels, values);
}

bool CollectionLX30_RM::SetChannel(QString rate, QList<Collection::Channel> channels)
{
    Q_UNUSED(rate)
    // Stored configurations go into command lines: only known channel numbers, a known
    // thermocouple letter and finite scaling values are sent.
    if (!LX30TextCommands::numbersKnown(*this, channels))
        return false;
    if (!channels.isEmpty() && channels.first().type == QStringLiteral("热电偶")
        && !thermocoupleTypes.contains(channels.first().range))
        return false;
    for (const Collection::Channel &channel : channels) {
        if (channel.MX_B_M != NoScaling
            && (!std::isfinite(channel.MX_B_M) || !std::isfinite(channel.MX_B_B)))
            return false;
    }

    if (!LX30TextCommands::setOk(*this, QStringLiteral("*RST\r\n")))
        return false;
    if (channels.isEmpty())
        return false;
    this->channels = channels;
    if (channels.first().type == QStringLiteral("热电偶")
        && !LX30TextCommands::setOk(*this,
            QStringLiteral("TEMP:TC:TYPE ") + channels.first().range + QStringLiteral("\r\n")))
        return false;
    return SetScale(channels) && SetVoltageMode(channels) && SetChannelState(channels);
}

bool CollectionLX30_RM::ReadFileList(QStringList &names)
{
    return ReadMemoryFileList(names);
}

bool CollectionLX30_RM::ReadFile(QString name)
{
    return ReadMemoryFile(name);
}

bool CollectionLX30_RM::SetLogging(bool on)
{
    return LX30TextCommands::setLogging(*this, on);
}

bool CollectionLX30_RM::OpenCSV(QString path, QList<Collection::Channel> channels)
{
    QStringList numbers;
    for (const Collection::Channel &channel : channels)
        numbers.append(channel.number);
    csvColumns.clear();
    if (csvFile.isOpen())
        csvFile.close();
    csvFile.setFileName(path);
    if (!csvFile.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    if (csvFile.atEnd())
        return false;
    const QStringList fields = QString::fromUtf8(csvFile.readLine()).split(QLatin1Char(','));
    if (fields.size() < 5)
        return false;
    if (!fields.at(0).startsWith(QLatin1String("Record"))
        || !fields.at(1).startsWith(QLatin1String("Time")))
        return false;
    csvColumns << false << false;
    int found = 0;
    for (int i = 2; i < fields.size(); ++i) {
        const QString &field = fields.at(i);
        if (field.size() < 6)
            return false;
        const QString number = field.mid(2, field.size() - 5);
        if (numbers.contains(number)) {
            csvColumns.append(true);
            ++found;
        } else {
            csvColumns.append(false);
        }
    }
    return found == channels.size();
}

bool CollectionLX30_RM::GetCSVData(QDateTime time, QStringList &values)
{
    values.clear();
    if (!csvFile.isOpen() || csvFile.atEnd()) {
        qDebug() << "未查到指定时间！";
        return false;
    }
    for (;;) {
        const QByteArray line = csvFile.readLine();
        if (!SignJudge(line)) {
            qDebug() << "SignJudge失败:" << line;
            return false;
        }
        const QStringList fields = QString::fromUtf8(line).split(QLatin1Char(','));
        if (fields.size() < qMax(2, csvColumns.size())) {
            qDebug() << "通道数量失败:" << fields.size();
            return false;
        }
        const QDateTime rowTime = QDateTime::fromString(fields.at(1), TimeFormat);
        if (!rowTime.isValid()) {
            qDebug() << "时间格式错误:" + fields.at(1);
            return false;
        }
        if (time.secsTo(rowTime) > 2) {
            qDebug() << "未查到指定时间:" << fields.at(1);
            return false;
        }
        if (qAbs(time.msecsTo(rowTime)) < 1000) {
            for (int i = 0; i < csvColumns.size(); ++i) {
                if (csvColumns.at(i))
                    values.append(fields.at(i));
            }
            return true;
        }
        if (csvFile.atEnd()) {
            qDebug() << "未查到指定时间！";
            return false;
        }
    }
}

bool CollectionLX30_RM::CloseCSV()
{
    csvFile.close();
    return true;
}

double CollectionLX30_RM::GetScanTime(QString rate, QList<Collection::Channel> channels)
{
    Q_UNUSED(rate)
    Q_UNUSED(channels)
    return 1.0;
}

bool CollectionLX30_RM::SignJudge(const QByteArray &line)
{
    const int n = line.size();
    if (n < 4)
        return false;
    quint8 sum = 0;
    for (int i = 0; i <= n - 4; ++i)
        sum ^= static_cast<quint8>(line.at(i));
    const QByteArray expected = QByteArray::number(sum, 16).rightJustified(2, '0');
    return line.mid(n - 3, 2) == expected;
}

bool CollectionLX30_RM::SetKeyLock(bool on)
{
    return LX30TextCommands::setOk(*this,
        QStringLiteral("SYST:KLOC ") + (on ? QStringLiteral("1") : QStringLiteral("0"))
            + QStringLiteral("\r\n"));
}

bool CollectionLX30_RM::SetScale(const QList<Collection::Channel> &channels)
{
    QList<Collection::Channel> scaled;
    QStringList gains;
    QStringList offsets;
    for (const Collection::Channel &channel : channels) {
        if (channel.MX_B_M == NoScaling)
            continue;
        scaled.append(channel);
        gains.append(scaleText(channel.MX_B_M));
        offsets.append(scaleText(channel.MX_B_B));
    }
    if (scaled.isEmpty())
        return true;
    const QString numbers = LX30TextCommands::numberList(scaled);
    if (!LX30TextCommands::setOk(*this,
            QStringLiteral("CALC:SCAL:GAIN ") + gains.join(QLatin1Char(',')) + numbers
                + QStringLiteral("\r\n")))
        return false;
    DriverTiming::pause(ScalePause, ScalePauseMs);
    return LX30TextCommands::setOk(*this,
        QStringLiteral("CALC:SCAL:OFFS ") + offsets.join(QLatin1Char(',')) + numbers
            + QStringLiteral("\r\n"));
}

bool CollectionLX30_RM::SetVoltageMode(const QList<Collection::Channel> &channels)
{
    QStringList flags;
    for (const Collection::Channel &channel : channels) {
        const bool converted = channel.unit == QStringLiteral("℃")
            || channel.unit == QLatin1String("Pa") || channel.unit == QLatin1String("KPa");
        flags.append(converted ? QStringLiteral("0") : QStringLiteral("1"));
    }
    return LX30TextCommands::setOk(*this,
        QStringLiteral("TEMP:TC:VOLT ") + flags.join(QLatin1Char(','))
            + LX30TextCommands::numberList(channels) + QStringLiteral("\r\n"));
}

bool CollectionLX30_RM::SetChannelState(const QList<Collection::Channel> &channels)
{
    return LX30TextCommands::setChannelState(*this, channels);
}
