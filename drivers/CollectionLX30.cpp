#include "CollectionLX30.h"

#include <QDebug>

#include "DriverTiming.h"
#include "LinkWait.h"
#include "ToolComm.h"

namespace {

constexpr int Inputs = 16;
// A gain of exactly this value marks an input whose scaling is left as it is in the logger.
constexpr float NoScaling = -1000.0f;

const QString TimeFormat = QStringLiteral("yyyy-MM-dd hh:mm:ss");
// A recording row answers a step when it lies at most this far from it.
constexpr qint64 MatchWindowSeconds = 10;

constexpr int CorrectionReplyAttempts = 3;
const char *const ReadingTry = "register-try";
constexpr int RateAttempts = 4;

QString hex4Upper(int value)
{
    return RegisterFrame::hex4(value).toUpper();
}

} // namespace

CollectionLX30::CollectionLX30()
    : CollectionRegisterLogger(crcOrder)
    , communicationList({ QStringLiteral("串口"), QStringLiteral("网络") })
    , rateList({ QStringLiteral("慢速") })
{
    for (int i = 0; i < Inputs; ++i) {
        channelList.append(QString::number(101 + i));
        temperatureRegisters.append(hex4Upper(0x0100 + 2 * i));
        correctionRegisters.append(hex4Upper(0x0010 + 2 * i));
        millivoltRegisters.append(hex4Upper(0x0200 + 2 * i));
    }
}

QStringList CollectionLX30::GetRateList()
{
    return rateList;
}

QStringList CollectionLX30::GetCommunicationList()
{
    return communicationList;
}

QStringList CollectionLX30::GetCompensationList()
{
    return { QStringLiteral("内部补偿") };
}

QList<bool> CollectionLX30::GetCoefficientMask(QString range)
{
    if (range == QLatin1String("R(T)"))
        return { true, true, true, true, false, false, false };
    if (range == QLatin1String("PT385"))
        return { false, false, false, false, true, false, false };
    if (range == QLatin1String("ITS90"))
        return { true, true, true, false, true, true, true };
    return { false, false, false, false, false, false, false };
}

QStringList CollectionLX30::GetChannelList(int count, QString modules)
{
    Q_UNUSED(modules)
    if (count <= 0 || count > channelList.size())
        return channelList;
    return channelList.mid(0, count);
}

int CollectionLX30::GetChannelMax(QString modules)
{
    Q_UNUSED(modules)
    return Inputs;
}

bool CollectionLX30::CheckChannel(QList<Collection::Channel> channels, QString &error)
{
    if (channels.isEmpty()) {
        error = tr("通道未设置！");
        return false;
    }
    if (channels.first().wire != QStringLiteral("二线制")) {
        for (const Collection::Channel &channel : channels) {
            if (channel.number.toInt() >= 109) {
                error = tr("四线制下通道编号超限！");
                return false;
            }
        }
    }
    if (UnitCount(channels) > 1) {
        error = tr("单位不许超过1个！");
        return false;
    }
    // The logger answers in input order; a list in another order would put values on the
    // wrong channels.
    if (!NumbersAscending(channels)) {
        error = tr("通道编号须按升序排列！");
        return false;
    }
    return true;
}

bool CollectionLX30::Open(QString signalMode, QString address, QString port)
{
    // Close does not wait for the link; a reopen right after it waits here instead of failing.
    if (closing) {
        closing = false;
        LinkWait::waitClosed(*comm);
    }
    return CollectionRegisterLogger::Open(signalMode, address, port);
}

bool CollectionLX30::Close()
{
    if (!IsOpen())
        return false;
    closing = true;
    emit Close_signals();
    return true;
}

bool CollectionLX30::SetRate(QString rate)
{
    if (slaveAddress.isEmpty() || channelCount == 0)
        return false;
    // The reply time follows the rate set up.
    rateText = rate;
    return Exchange(RegisterFrame::rateRequest(slaveAddress, rate, crcOrder), RateAttempts,
        RegisterFrame::RateReplyLength, RegisterFrame::Accept::ReplyOfLength);
}

bool CollectionLX30::WriteCorrection(int index, float gain, float offset)
{
    if (slaveAddress.isEmpty() || channelCount == 0)
        return false;
    if (gain == NoScaling)
        return true;
    const QString request
        = RegisterFrame::seal(slaveAddress + QStringLiteral("10") + correctionRegisters.at(index)
                + QStringLiteral("000408") + FloatToHex(gain) + FloatToHex(offset),
            crcOrder);
    return Exchange(
        request, CorrectionReplyAttempts, request.size(), RegisterFrame::Accept::LengthOnly);
}

QString CollectionLX30::ReadingRequest() const
{
    const QString first = celsius ? QStringLiteral("0100") : QStringLiteral("0200");
    return RegisterFrame::seal(
        slaveAddress + QStringLiteral("03") + first + hex4Upper(channelCount * 2), crcOrder);
}

bool CollectionLX30::ReadValues(QStringList &values)
{
    if (!RequestValues())
        return false;
    return CollectReading(values);
}

bool CollectionLX30::RequestValues()
{
    if (slaveAddress.isEmpty() || channelCount == 0)
        return false;
    if (!DriverTiming::attempt(ReadingTry) || !WriteData(ReadingRequest()))
        return false;
    ReadingRequested();
    requested = true;
    return true;
}

bool CollectionLX30::ReceiveValues(QStringList &values)
{
    if (slaveAddress.isEmpty() || channelCount == 0 || !requested)
        return false;
    return CollectReading(values);
}

// The logger measures when asked and answers once its scan is done; its frames carry no request
// identity. A request sent again while it still measures would be answered with the reading of
// the one before, and that answer would pass for the later request's: so a wait that runs out
// never sends again, noise while it measures is only dropped, and only a reply refused once it
// has measured (its answer, garbled) is asked again.
bool CollectionLX30::CollectReading(QStringList &values)
{
    values.clear();
    const int replyLength = 8 * channelCount + 10;
    QString reply;
    if (!CollectionRegisterLogger::CollectFrame(
            replyLength, reply, [this] { return WriteData(ReadingRequest()); }, ReadingTry))
        return false;
    for (int j = 0; j < channelCount; ++j) {
        if (!configured.value(j))
            continue;
        const double value = HexToFloat(reply.mid(6 + 8 * j, 8));
        values.append(ReadingText(value, 'f', 6));
    }
    return true;
}

double CollectionLX30::GetScanTime(QString rate, QList<Collection::Channel> channels)
{
    // The logger scans every input of its wiring, configured or not.
    const bool twoWire = channels.isEmpty() || channels.first().wire == QStringLiteral("二线制");
    return LoggerScanSeconds(rate, twoWire ? 16 : 8);
}

qint64 CollectionLX30::OwnScanMs() const
{
    // Before a set-up the rate is not known: the slowest is assumed.
    const int inputs = channelCount > 0 ? channelCount : Inputs;
    return qint64(1000.0 * LoggerScanSeconds(rateText, inputs) + 0.5);
}

bool CollectionLX30::OpenCSV(QString path, QList<Collection::Channel> channels)
{
    const QStringList numbers = ChannelNumbers(channels);
    QString header;
    if (!OpenCsvHeading(path, header))
        return false;
    header.remove(QLatin1Char('\n'));
    QStringList fields;
    SplitCsvLine(header, fields);
    if (RefuseOtherFamilyHeading(fields, RecordingHeading::Family::Checked))
        return false;
    if (fields.size() < 9 || !fields.first().startsWith(QLatin1String("Time")))
        return RefuseCsvHeading();
    // Every row ends in its check digits, whether the heading names their column or not.
    if (!fields.last().startsWith(QLatin1String("Check")))
        csvUnnamedColumns = 1;

    csvColumns.append(false);
    QStringList found;
    for (int i = 1; i < fields.size(); ++i) {
        const QString &field = fields.at(i);
        if (field.size() < 4)
            break;
        const QString number = QStringLiteral("1") + field.mid(2, 2);
        const bool wanted = numbers.contains(number);
        csvColumns.append(wanted);
        if (wanted)
            found << number;
    }
    return CsvHeadingHas(numbers, found);
}

bool CollectionLX30::CSV_signJudge(const QByteArray &line)
{
    const int n = line.size();
    if (n < 3)
        return false;
    quint8 check = 0;
    for (int i = 0; i < n - 3; ++i)
        check ^= static_cast<quint8>(line.at(i));
    return RegisterFrame::hex2(check).toUpper().toLatin1() == line.mid(n - 3, 2);
}

bool CollectionLX30::CSV_isTimeError(QDateTime &time, QString text)
{
    time = QDateTime::fromString(text, TimeFormat);
    if (!time.isValid()) {
        qDebug() << "Time Error";
        return false;
    }
    return true;
}

bool CollectionLX30::CSV_getLineData(QDateTime &time, QStringList &fields)
{
    QByteArray line;
    if (!ReadCsvFields(fields, line))
        return false;
    // Times written again in another form break the check characters too: the times are named.
    if (RefuseRewrittenCsvTime(fields.first(), TimeFormat))
        return false;
    if (!CSV_signJudge(line)) {
        qDebug() << "SignJudge Error";
        RefuseCsvCheck();
        return false;
    }
    if (fields.size() < csvColumns.size()) {
        qDebug() << "Data Num Error";
        return false;
    }
    return CSV_isTimeError(time, fields.first());
}

QStringList CollectionLX30::SelectedColumns(const QStringList &fields) const
{
    QStringList selected;
    for (int i = 0; i < csvColumns.size() && i < fields.size(); ++i) {
        if (csvColumns.at(i))
            selected.append(fields.at(i));
    }
    return selected;
}

Collection::CsvRead CollectionLX30::ReadCsvRow(QDateTime &time, QStringList &values)
{
    values.clear();
    if (csvFile.atEnd())
        return CsvRead::End;
    QStringList fields;
    if (!CSV_getLineData(time, fields))
        return CsvRead::Unreadable;
    values = SelectedColumns(fields);
    // Its readings have two decimals.
    for (const QString &reading : qAsConst(values)) {
        if (RefuseForeignCsvNumber(reading, { 2, false }))
            return CsvRead::Unreadable;
    }
    return CsvRead::Row;
}

Collection::CsvWindow CollectionLX30::CsvMatchWindow(bool firstStep) const
{
    Q_UNUSED(firstStep)
    return { MatchWindowSeconds * 1000, MatchWindowSeconds * 1000 };
}

int CollectionLX30::ChooseCsvRow(const QList<qint64> &offsetsMs, bool firstStep) const
{
    Q_UNUSED(firstStep)
    // The step's own row: stamped at its second or the second after.
    for (int i = 0; i < offsetsMs.size(); ++i) {
        if (offsetsMs.at(i) >= 0 && offsetsMs.at(i) <= 1000)
            return i;
    }
    // Otherwise the last line before the step stands in for it (a short gap in the recording),
    // and only with none before it the first line after.
    int before = -1;
    int after = -1;
    for (int i = 0; i < offsetsMs.size(); ++i) {
        const qint64 offset = offsetsMs.at(i);
        if (offset < 0 && offset >= -MatchWindowSeconds * 1000)
            before = i;
        else if (offset > 0 && offset <= MatchWindowSeconds * 1000 && after < 0)
            after = i;
    }
    return before >= 0 ? before : after;
}

bool CollectionLX30::GetCSVData(QDateTime time, QStringList &values)
{
    return MatchCsvRow(time, values);
}

bool CollectionLX30::GetCSVSpan(QString path, QDateTime &first, QDateTime &last)
{
    return ReadCsvSpan(path, 0, TimeFormat, first, last);
}

bool CollectionLX30::CloseCSV()
{
    csvFile.close();
    return true;
}
