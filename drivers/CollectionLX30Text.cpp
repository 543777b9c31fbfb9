/*
 * Drives the text-command LX30 models through the shared Collection link. Open locks the front
 * panel once the link is up, and ResetChannels keeps the channel list that later feeds the
 * readings (through LX30TextCommands) and the scan times. A reading is either a request
 * (RequestValues) answered through ReceiveValues, or one ReadValues call. Exported recordings are
 * read one row at a time: ReadCsvRow applies the common checks, and the model's hooks
 * (AcceptCsvLine, IsCsvClosingLine, CsvDecimals, LogCsvTimeError) add its own rules. The time is
 * read from field 1, in the format the model hands to the constructor.
 */
#include "CollectionLX30Text.h"

#include <QDebug>
#include <QtGlobal>

#include "LX30TextCommands.h"

// Serial and network links, one rate and internal compensation: the only choices these models
// offer at set-up.
CollectionLX30Text::CollectionLX30Text(const QStringList &wireList, const QString &csvTimeFormat)
    : communicationList({ QStringLiteral("串口"), QStringLiteral("网络") })
    , rateList({ QStringLiteral("默认") })
    , compensationList({ QStringLiteral("内部补偿") })
    , wireList(wireList)
    , csvTimeFormat(csvTimeFormat)
{
}

QStringList CollectionLX30Text::GetRateList()
{
    return rateList;
}

QStringList CollectionLX30Text::GetCommunicationList()
{
    return communicationList;
}

QStringList CollectionLX30Text::GetCompensationList()
{
    return compensationList;
}

QList<bool> CollectionLX30Text::GetCoefficientMask(QString range)
{
    // No range of these models takes coefficients, so all seven flags are false.
    Q_UNUSED(range)
    return QList<bool>() << false << false << false << false << false << false << false;
}

QStringList CollectionLX30Text::GetChannelList(int count, QString modules)
{
    const int inputs = GetChannelMax(modules);
    // Example: with 19 inputs, a count of 5 gives "1" to "5", while a count of 0 or 20 gives "1"
    // to "19".
    const int last = (count >= 1 && count <= inputs) ? count : inputs;
    QStringList numbers;
    for (int n = 1; n <= last; ++n)
        numbers.append(QString::number(n));
    return numbers;
}

QStringList CollectionLX30Text::GetWireList(QString type)
{
    Q_UNUSED(type)
    return wireList;
}

bool CollectionLX30Text::CheckChannel(QList<Collection::Channel> channels, QString &error)
{
    return LX30TextCommands::checkChannel(*this, channels, error);
}

bool CollectionLX30Text::Open(QString signalMode, QString address, QString port)
{
    if (!OpenLink(signalMode, address, port))
        return false;
    // The open succeeds only once the lock command is accepted; IsOpen then reports whether the
    // link is still up.
    if (SetKeyLock(true))
        return IsOpen();
    // When the lock fails, DropFailedOpen runs before false is returned.
    DropFailedOpen();
    return false;
}

bool CollectionLX30Text::WriteData(QString command)
{
    return WriteText(command);
}

bool CollectionLX30Text::ReadData(QString &reply)
{
    return ReadTextLine(reply);
}

bool CollectionLX30Text::ReadSerialNumber(QString &sn)
{
    return LX30TextCommands::readSerialNumber(*this, sn);
}

bool CollectionLX30Text::SetDateTime(QDateTime time)
{
    return LX30TextCommands::setDateTime(*this, time);
}

bool CollectionLX30Text::ReadValues(QStringList &values)
{
    return LX30TextCommands::readValues(*this, channels, values);
}

bool CollectionLX30Text::RequestValues()
{
    if (!WriteData(QStringLiteral("DATA:OFFS?\r\n")))
        return false;
    // The request is marked only after the write has succeeded.
    ReadingRequested();
    return true;
}

bool CollectionLX30Text::ReceiveValues(QStringList &values)
{
    return LX30TextCommands::receiveValues(*this, channels, values);
}

bool CollectionLX30Text::ReadFileList(QStringList &names)
{
    return ReadMemoryFileList(names);
}

bool CollectionLX30Text::ReadFile(QString name)
{
    return ReadMemoryFile(name);
}

bool CollectionLX30Text::SetLogging(bool on)
{
    return LX30TextCommands::setLogging(*this, on);
}

bool CollectionLX30Text::GetCSVData(QDateTime time, QStringList &values)
{
    return MatchCsvRow(time, values);
}

Collection::CsvRead CollectionLX30Text::ReadCsvRow(QDateTime &time, QStringList &values)
{
    values.clear();
    if (csvFile.atEnd())
        return CsvRead::End;
    QStringList fields;
    QByteArray written;
    if (!ReadCsvFields(fields, written))
        return CsvRead::Unreadable;
    // Times written again in another form break the check characters too: the times are named.
    if (fields.size() > 1 && RefuseRewrittenCsvTime(fields.at(1), csvTimeFormat))
        return CsvRead::Unreadable;
    // The model's own line check (for the RM, its check digits) runs only after the time-form
    // check.
    if (!AcceptCsvLine(written))
        return CsvRead::Unreadable;
    // At least two fields, so field 1 exists for the time, and at least as many fields as
    // csvColumns, so every column index read below exists.
    if (fields.size() < qMax(2, csvColumns.size())) {
        qDebug() << "通道数量失败:" << fields.size();
        return CsvRead::Unreadable;
    }
    time = QDateTime::fromString(fields.at(1), csvTimeFormat);
    // An unreadable time ends the recording only on the model's closing line (the HT's summary
    // rows); anywhere else the row is refused.
    if (!time.isValid() && IsCsvClosingLine(fields))
        return CsvRead::End;
    if (!time.isValid()) {
        LogCsvTimeError(fields);
        return CsvRead::Unreadable;
    }
    for (int i = 0; i < csvColumns.size(); ++i) {
        if (!csvColumns.at(i))
            continue;
        // Each kept reading is checked against the model's CsvDecimals, and a refusal makes the
        // whole row unreadable.
        if (RefuseForeignCsvNumber(fields.at(i), { CsvDecimals(), false }))
            return CsvRead::Unreadable;
        values.append(fields.at(i));
    }
    return CsvRead::Row;
}

Collection::CsvWindow CollectionLX30Text::CsvMatchWindow(bool firstStep) const
{
    Q_UNUSED(firstStep)
    // Less than a second either way.
    return { 999, 999 };
}

bool CollectionLX30Text::GetCSVSpan(QString path, QDateTime &first, QDateTime &last)
{
    // Recording times are in field 1, in the model's own time format.
    return ReadCsvSpan(path, 1, csvTimeFormat, first, last);
}

bool CollectionLX30Text::CloseCSV()
{
    csvFile.close();
    return true;
}

double CollectionLX30Text::ScanSeconds(int inputs) const
{
    // The logger scans its enabled channels at its own rate ("默认"), the slow one of the maker's
    // loggers; it never answered sooner than a second.
    return qMax(MinScanSeconds, LoggerScanSeconds(rateList.value(0), inputs));
}

double CollectionLX30Text::GetScanTime(QString rate, QList<Collection::Channel> channels)
{
    // A run hands every unit one rate (its first unit's), which this logger cannot be set to.
    Q_UNUSED(rate)
    return ScanSeconds(channels.size());
}

qint64 CollectionLX30Text::OwnScanMs() const
{
    // Rounded to the nearest millisecond: a scan of 1.2344 s gives 1234 ms, and one of 1.2346 s
    // gives 1235 ms.
    return qint64(1000.0 * ScanSeconds(channels.size()) + 0.5);
}

int CollectionLX30Text::LongestReplyMs() const
{
    // The plain reply time plus one scan of the channels set up: with a 1 s scan, that is
    // PlainReplyMs + 1000.
    return PlainReplyMs + int(1000.0 * ScanSeconds(channels.size()) + 0.5);
}

bool CollectionLX30Text::SetKeyLock(bool on)
{
    // Sends "SYST:KLOC 1" to lock and "SYST:KLOC 0" to unlock, each ended by CR LF, and returns
    // setOk's verdict.
    return LX30TextCommands::setOk(*this,
        QStringLiteral("SYST:KLOC ") + (on ? QStringLiteral("1") : QStringLiteral("0"))
            + QStringLiteral("\r\n"));
}

bool CollectionLX30Text::ResetChannels(const QList<Collection::Channel> &channels)
{
    // Channel numbers from a stored configuration go into the command lines.
    // Nothing to set up is refused before the reset, which would clear the logger's channels.
    if (channels.isEmpty() || !LX30TextCommands::numbersKnown(*this, channels))
        return false;
    if (!LX30TextCommands::setOk(*this, QStringLiteral("*RST\r\n")))
        return false;
    // The channels are replaced only after the reset succeeded; until then, readings and scan
    // times keep the previous set-up.
    this->channels = channels;
    return true;
}

bool CollectionLX30Text::IsCsvClosingLine(const QStringList &fields) const
{
    // By default there is no closing line, so every unreadable time refuses its row.
    Q_UNUSED(fields)
    return false;
}

bool CollectionLX30Text::AcceptCsvLine(const QByteArray &line)
{
    // By default every line is accepted as it arrived.
    Q_UNUSED(line)
    return true;
}
