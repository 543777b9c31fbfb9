#include "CollectionLX30_HT.h"

#include <QDebug>
#include <QtGlobal>

#include "LX30TextCommands.h"

namespace {

const QString TimeFormat = QStringLiteral("yyyy-MM-dd hh:mm:ss");

} // namespace

CollectionLX30_HT::CollectionLX30_HT()
    : communicationList({ QStringLiteral("串口"), QStringLiteral("网络") })
    , rateList({ QStringLiteral("默认") })
    , unitList({ QStringLiteral("℃"), QStringLiteral("%RH") })
    , typeList({ QStringLiteral("铂电阻") })
    , compensationList({ QStringLiteral("内部补偿") })
    , wireList({ QStringLiteral("四线制") })
{
}

QStringList CollectionLX30_HT::GetRateList()
{
    return rateList;
}

QStringList CollectionLX30_HT::GetCommunicationList()
{
    return communicationList;
}

QStringList CollectionLX30_HT::GetCompensationList()
{
    return compensationList;
}

QStringList CollectionLX30_HT::GetUnitList(QString type)
{
    if (type == QStringLiteral("铂电阻"))
        return { QStringLiteral("℃") };
    if (type == QStringLiteral("湿度"))
        return { QStringLiteral("%RH") };
    return unitList;
}

QList<bool> CollectionLX30_HT::GetCoefficientMask(QString range)
{
    Q_UNUSED(range)
    return QList<bool>() << false << false << false << false << false << false << false;
}

QStringList CollectionLX30_HT::GetWireList(QString type)
{
    Q_UNUSED(type)
    return wireList;
}

QStringList CollectionLX30_HT::GetTypeList(int channel)
{
    if (channel < 16)
        return typeList;
    return { QStringLiteral("湿度") };
}

QStringList CollectionLX30_HT::GetRangeList(QString type)
{
    Q_UNUSED(type)
    return { QStringLiteral("Auto") };
}

QStringList CollectionLX30_HT::GetChannelList(int count, QString modules)
{
    Q_UNUSED(modules)
    const int last = (count >= 1 && count <= 19) ? count : 19;
    QStringList numbers;
    for (int n = 1; n <= last; ++n)
        numbers.append(QString::number(n));
    return numbers;
}

int CollectionLX30_HT::GetChannelMax(QString modules)
{
    Q_UNUSED(modules)
    return 19;
}

bool CollectionLX30_HT::CheckChannel(QList<Collection::Channel> channels, QString &error)
{
    return LX30TextCommands::checkChannel(*this, channels, error);
}

bool CollectionLX30_HT::Open(QString signalMode, QString address, QString port)
{
    if (!OpenLink(signalMode, address, port))
        return false;
    if (LX30TextCommands::setOk(*this, QStringLiteral("SYST:KLOC 1\r\n")))
        return IsOpen();
    emit Close_signals();
    return false;
}

// Unlike the LX30-RM, no front-panel unlock is sent: the panel stays locked.
bool CollectionLX30_HT::Close()
{
    return CloseLink();
}

bool CollectionLX30_HT::WriteData(QString command)
{
    return WriteText(command);
}

bool CollectionLX30_HT::ReadData(QString &reply)
{
    return ReadTextLine(reply);
}

bool CollectionLX30_HT::ReadSerialNumber(QString &sn)
{
    return LX30TextCommands::readSerialNumber(*this, sn);
}

bool CollectionLX30_HT::SetDateTime(QDateTime time)
{
    return LX30TextCommands::setDateTime(*this, time);
}

bool CollectionLX30_HT::ReadValues(QStringList &values)
{
    return LX30TextCommands::readValues(*this, channels, values);
}

bool CollectionLX30_HT::RequestValues()
{
    return WriteData(QStringLiteral("DATA:OFFS?\r\n"));
}

bool CollectionLX30_HT::ReceiveValues(QStringList &values)
{
    return LX30TextCommands::receiveValues(*this, channels, values);
}

bool CollectionLX30_HT::SetChannel(QString rate, QList<Collection::Channel> channels)
{
    Q_UNUSED(rate)
    // Channel numbers from a stored configuration go into the command line.
    if (!LX30TextCommands::numbersKnown(*this, channels))
        return false;
    if (!LX30TextCommands::setOk(*this, QStringLiteral("*RST\r\n")))
        return false;
    if (channels.isEmpty())
        return false;
    this->channels = channels;
    return LX30TextCommands::setChannelState(*this, channels);
}

bool CollectionLX30_HT::ReadFileList(QStringList &names)
{
    return ReadMemoryFileList(names);
}

bool CollectionLX30_HT::ReadFile(QString name)
{
    return ReadMemoryFile(name);
}

bool CollectionLX30_HT::SetLogging(bool on)
{
    return LX30TextCommands::setLogging(*this, on);
}

bool CollectionLX30_HT::OpenCSV(QString path, QList<Collection::Channel> channels)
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
    // The last column is not a channel.
    for (int i = 2; i < fields.size() - 1; ++i) {
        const QString &field = fields.at(i);
        if (field.size() < 6)
            return false;
        const int bracket = field.indexOf(QLatin1Char('('));
        const QString number = bracket < 0 ? field.mid(2) : field.mid(2, bracket - 2);
        qDebug() << "setChannel = " << numbers << "  str = " << number;
        if (numbers.contains(number)) {
            csvColumns.append(true);
            ++found;
        } else {
            csvColumns.append(false);
        }
    }
    return found == channels.size();
}

bool CollectionLX30_HT::GetCSVData(QDateTime time, QStringList &values)
{
    values.clear();
    if (!csvFile.isOpen() || csvFile.atEnd()) {
        qDebug() << "未查到指定时间！";
        return false;
    }
    for (;;) {
        const QStringList fields = QString::fromUtf8(csvFile.readLine()).split(QLatin1Char(','));
        if (fields.size() < qMax(2, csvColumns.size())) {
            qDebug() << "通道数量失败:" << fields.size();
            return false;
        }
        const QDateTime rowTime = QDateTime::fromString(fields.at(1), TimeFormat);
        if (!rowTime.isValid()) {
            if (fields.at(0) == QLatin1String("Max"))
                qDebug() << "数据提前结束：" + fields.at(0);
            else
                qDebug() << "时间格式错误：" + fields.at(1);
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

bool CollectionLX30_HT::CloseCSV()
{
    csvFile.close();
    return true;
}

double CollectionLX30_HT::GetScanTime(QString rate, QList<Collection::Channel> channels)
{
    Q_UNUSED(rate)
    Q_UNUSED(channels)
    return 1.0;
}
