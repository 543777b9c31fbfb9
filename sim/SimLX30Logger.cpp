/*
 * Simulates the RM and HT models of an LX30 logger on a line protocol: settings answer "SET OK",
 * refused commands "ERROR". handle lets scripted answers from LineEngine win, then answers queries
 * and applies settings under one mutex that also guards the state read by the test accessors.
 * Channel lists for gain, offset, voltage mode and enabled channels pass through splitList and
 * listCommand, which check everything before changing anything; readings formats the enabled
 * channels. Switching logging off turns the time it ran into a new recording, and sendRecording
 * sends a stored recording in bursts through the session with no lock held. The factories fill
 * memory with demo recordings timed from the current time or a given start.
 */
#include "SimLX30Logger.h"

#include <QMutexLocker>

#include "SimCatalog.h"
#include "SimClock.h"
#include "SimLX30Recording.h"

namespace sim {

namespace {

const QByteArray Ok = "SET OK";
const QByteArray Error = "ERROR";

// "1,0,1,(@3,4,5)" -> the values and the channel numbers; false when the form is wrong.
bool splitList(const QByteArray &argument, QList<QByteArray> &values, QList<int> &channels)
{
    // For "1,0,1,(@3,4,5)" the marker sits at 5, so the values are "1,0,1" and the numbers are the
    // 5 bytes after it, "3,4,5", with the closing parenthesis left off.
    const int at = argument.indexOf(",(@");
    if (at < 0 || !argument.endsWith(')'))
        return false;
    values = argument.left(at).split(',');
    const QList<QByteArray> numbers = argument.mid(at + 3, argument.size() - at - 4).split(',');
    channels.clear();
    for (const QByteArray &number : numbers) {
        bool ok = false;
        const int channel = number.toInt(&ok);
        if (!ok)
            return false;
        channels.append(channel);
    }
    // A list with a value for each channel is required; one value more or fewer is refused.
    return values.size() == channels.size();
}

// The recordings "DEMO1".."DEMOn", one row a second, a minute apart. By default the last one ends
// when the simulator starts, so a run planned over the last minutes finds its rows; the option
// start=yyyy-MM-ddThh:mm:ss puts the first one's first row at that time instead.
QList<QDateTime> recordingStarts(const CatalogOptions &options, int recordings, int rows)
{
    // Starts lie rows + 60 seconds apart, so a recording's last row and the next one's first row
    // are 61 seconds apart.
    const qint64 pitch = qint64(rows) + 60;
    QDateTime first;
    const QString start = options.values.value(QStringLiteral("start")).trimmed();
    if (!start.isEmpty()) {
        first = QDateTime::fromString(start, Qt::ISODate);
        if (!first.isValid())
            first = QDateTime::fromString(start, QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    }
    if (!first.isValid()) {
        QDateTime now = QDateTime::currentDateTime();
        // Milliseconds are cut off so rows fall on whole seconds.
        now.setTime(QTime(now.time().hour(), now.time().minute(), now.time().second()));
        // The last recording then ends now: with 600 rows and 2 recordings the pitch is 660, the
        // first starts 1259 s ago and the second 599 s ago, its last row now.
        first = now.addSecs(-(qint64(rows) - 1) - pitch * (recordings - 1));
    }
    QList<QDateTime> starts;
    for (int i = 0; i < recordings; ++i)
        starts.append(first.addSecs(pitch * i));
    return starts;
}

std::unique_ptr<Engine> makeLogger(SimLX30Logger::Model model, const CatalogOptions &options)
{
    auto logger = std::make_unique<SimLX30Logger>(model);
    logger->setClockInputs(options.values.value(QStringLiteral("inputs")) == QLatin1String("clock"));
    // A value that is not a number reads as 0, which adds no recordings.
    const int recordings
        = options.values.value(QStringLiteral("recordings"), QStringLiteral("2")).toInt();
    const int rows
        = qMax(1, options.values.value(QStringLiteral("rows"), QStringLiteral("600")).toInt());
    const bool rm = model == SimLX30Logger::Model::RM;
    const QList<int> channels
        = rm ? QList<int> { 1, 2, 3, 4, 5, 6, 7, 8, 69 } : QList<int> { 1, 2, 3, 4, 16 };
    // Demo values rise with channel and row: channel 3, row 10 gives 20.4.
    const auto value = [](int channel, int row) { return 20.0 + channel * 0.1 + row * 0.01; };
    const QList<QDateTime> starts = recordingStarts(options, recordings, rows);
    for (int i = 0; i < recordings; ++i) {
        logger->addRecording("DEMO" + QByteArray::number(i + 1),
            rm ? lx30RmRecording(starts.at(i), rows, 1000, channels, value)
               : lx30HtRecording(starts.at(i), rows, 1000, channels, value));
    }
    return logger;
}

} // namespace

std::unique_ptr<Engine> SimLX30Logger::makeRM(const CatalogOptions &options)
{
    return makeLogger(Model::RM, options);
}

std::unique_ptr<Engine> SimLX30Logger::makeHT(const CatalogOptions &options)
{
    return makeLogger(Model::HT, options);
}

SimLX30Logger::SimLX30Logger(Model model)
    : kind(model)
{
    // The unit's clock starts at a fixed date and time until "SYST:DATE" sets it.
    dateTime = QDateTime(QDate(2024, 5, 1), QTime(10, 0));
}

SimLX30Logger::Model SimLX30Logger::model() const
{
    return kind;
}

bool SimLX30Logger::keyLocked() const
{
    QMutexLocker lock(&mutex);
    return locked;
}

QDateTime SimLX30Logger::clockSetTo() const
{
    QMutexLocker lock(&mutex);
    return dateTime;
}

QByteArray SimLX30Logger::thermocoupleType() const
{
    QMutexLocker lock(&mutex);
    return tcType;
}

QList<int> SimLX30Logger::enabledChannels() const
{
    QMutexLocker lock(&mutex);
    return enabled;
}

double SimLX30Logger::gain(int channel) const
{
    QMutexLocker lock(&mutex);
    return setup.value(channel).gain;
}

double SimLX30Logger::offset(int channel) const
{
    QMutexLocker lock(&mutex);
    return setup.value(channel).offset;
}

bool SimLX30Logger::voltageMode(int channel) const
{
    QMutexLocker lock(&mutex);
    return setup.value(channel).volts;
}

bool SimLX30Logger::logging() const
{
    QMutexLocker lock(&mutex);
    return loggingOn;
}

void SimLX30Logger::setInput(int channel, double value)
{
    QMutexLocker lock(&mutex);
    inputs.insert(channel, value);
}

void SimLX30Logger::addRecording(const QByteArray &name, const QList<QByteArray> &lines)
{
    QMutexLocker lock(&mutex);
    memory.append(qMakePair(name, lines));
}

void SimLX30Logger::clearRecordings()
{
    QMutexLocker lock(&mutex);
    memory.clear();
}

QList<QByteArray> SimLX30Logger::recordingNames() const
{
    QMutexLocker lock(&mutex);
    QList<QByteArray> names;
    for (const auto &recording : memory)
        names.append(recording.first);
    return names;
}

void SimLX30Logger::setReportedCount(int count)
{
    QMutexLocker lock(&mutex);
    reportedCount = count;
}

void SimLX30Logger::setBurst(int lines, int gapMs)
{
    QMutexLocker lock(&mutex);
    burstLines = qMax(1, lines);
    burstGapMs = qMax(0, gapMs);
}

// The base reset runs before the lock is taken. Only the channel set-up and the key lock are
// cleared; recordings, inputs, the clock and the logging state stay.
void SimLX30Logger::reset()
{
    LineEngine::reset();
    QMutexLocker lock(&mutex);
    clearSetup();
    locked = false;
}

void SimLX30Logger::clearSetup()
{
    setup.clear();
    enabled.clear();
    // The thermocouple type returns to "K".
    tcType = "K";
}

bool SimLX30Logger::knownChannel(int channel) const
{
    // Channels are 1 to 69 on the RM and 1 to 19 on the HT.
    return channel >= 1 && channel <= (kind == Model::RM ? 69 : 19);
}

Reply SimLX30Logger::handle(const QByteArray &command)
{
    // Answers scripted with on() or onPrefix() take precedence over the logger's own.
    if (Reply scripted = LineEngine::handle(command))
        return scripted;

    // The header ends at the first space and everything after it is the argument, spaces included.
    const int blank = command.indexOf(' ');
    const QByteArray head = blank < 0 ? command : command.left(blank);
    const QByteArray argument = blank < 0 ? QByteArray() : command.mid(blank + 1);

    if (command == "*IDN?")
        return kind == Model::RM ? QByteArray(IdentificationRM) : QByteArray(IdentificationHT);
    if (command == "DATA?" || command == "DATA:OFFS?") {
        QMutexLocker lock(&mutex);
        return readings();
    }
    if (command == "MEM:LOG:NFIL?") {
        QMutexLocker lock(&mutex);
        // A reported count set to 0 or more replaces the real number of recordings.
        return QByteArray::number(reportedCount >= 0 ? reportedCount : memory.size());
    }

    // Sending may drop the connection, which resets the engine: no lock held while sending.
    if (head == "MEM:LOG:READ?")
        return sendRecording(argument);

    QMutexLocker lock(&mutex);
    if (command == "*RST") {
        // The key lock and logging are not touched by "*RST".
        clearSetup();
        return Ok;
    }
    if (head == "SYST:KLOC") {
        if (argument != "0" && argument != "1")
            return Error;
        locked = argument == "1";
        return Ok;
    }
    if (head == "SYST:DATE") {
        // The argument is six comma-separated fields, year first; anything that does not parse
        // leaves the clock as it was.
        const QDateTime when = QDateTime::fromString(
            QString::fromLatin1(argument), QStringLiteral("yyyy,MM,dd,hh,mm,ss"));
        if (!when.isValid())
            return Error;
        dateTime = when;
        return Ok;
    }
    if (head == "TEMP:TC:TYPE") {
        // Only the RM takes a thermocouple type, and only a single letter from the accepted set.
        if (kind != Model::RM || argument.size() != 1 || !QByteArray("BEJKNRST").contains(argument))
            return Error;
        tcType = argument;
        return Ok;
    }
    if (head == "CALC:SCAL:GAIN" || head == "CALC:SCAL:OFFS" || head == "TEMP:TC:VOLT"
        || head == "ROUT:CHAN:STAT")
        return listCommand(argument, head);
    if (head == "DATA:LOG:AUTO") {
        if (argument != "0" && argument != "1")
            return Error;
        const bool on = argument == "1";
        // Without a session or clock the time reads 0, so a recording made that way has one row.
        Clock *clock = session() ? session()->clock() : nullptr;
        const qint64 now = clock ? clock->nowMs() : 0;
        // Switching on while on, or off while off, changes nothing but still answers "SET OK".
        if (on && !loggingOn) {
            // The recording starts at the time last set with "SYST:DATE", which does not advance
            // while logging.
            loggingStart = dateTime;
            loggingStartMs = now;
        } else if (!on && loggingOn) {
            // The recording holds one row a second for the time it ran, at least one.
            const int rows = qMax<qint64>(1, (now - loggingStartMs) / 1000 + 1);
            const QList<int> channels = enabled;
            const QHash<int, double> values = inputs;
            // Every row repeats the inputs held when logging stopped; a channel without one reads
            // 20 + channel * 0.01.
            auto value = [values](int channel, int) {
                return values.value(channel, 20.0 + channel * 0.01);
            };
            // Numbered from the count of recordings already in memory: after two demo recordings
            // the next is "LOG003".
            const QByteArray name
                = "LOG" + QByteArray::number(memory.size() + 1).rightJustified(3, '0');
            memory.append(qMakePair(name,
                kind == Model::RM ? lx30RmRecording(loggingStart, rows, 1000, channels, value)
                                  : lx30HtRecording(loggingStart, rows, 1000, channels, value)));
        }
        loggingOn = on;
        return Ok;
    }
    if (head == "MEM:LOG:NAME?") {
        bool ok = false;
        // The index counts from 1.
        const int index = argument.toInt(&ok);
        if (!ok || index < 1 || index > memory.size())
            return Error;
        return memory.at(index - 1).first;
    }
    return Error;
}

Reply SimLX30Logger::listCommand(const QByteArray &argument, const QByteArray &head)
{
    QList<QByteArray> values;
    QList<int> channels;
    if (!splitList(argument, values, channels))
        return Error;
    for (int channel : channels) {
        if (!knownChannel(channel))
            return Error;
    }
    // The HT takes only the enable list; every other channel setting is refused there.
    if (kind == Model::HT && head != "ROUT:CHAN:STAT")
        return Error;
    QList<double> numbers;
    for (const QByteArray &value : values) {
        bool ok = false;
        numbers.append(value.toDouble(&ok));
        if (!ok)
            return Error;
        // Voltage mode and enable values must be exactly "0" or "1"; "1.0" is refused though it
        // parses.
        if ((head == "TEMP:TC:VOLT" || head == "ROUT:CHAN:STAT") && value != "0" && value != "1")
            return Error;
    }
    // All checks ran before this point, so a refused command leaves every channel as it was.
    for (int i = 0; i < channels.size(); ++i) {
        ChannelSetup &channel = setup[channels.at(i)];
        if (head == "CALC:SCAL:GAIN")
            channel.gain = numbers.at(i);
        else if (head == "CALC:SCAL:OFFS")
            channel.offset = numbers.at(i);
        else if (head == "TEMP:TC:VOLT")
            channel.volts = numbers.at(i) != 0.0;
    }
    if (head == "ROUT:CHAN:STAT") {
        // The enable list is replaced: channels left out of the command are switched off, and the
        // ones switched on read in the order the command gave them.
        enabled.clear();
        for (int i = 0; i < channels.size(); ++i) {
            if (numbers.at(i) != 0.0)
                enabled.append(channels.at(i));
        }
    }
    return Ok;
}

void SimLX30Logger::setClockInputs(bool on)
{
    QMutexLocker lock(&mutex);
    clockInputs = on;
}

void SimLX30Logger::setInputText(int channel, const QByteArray &text)
{
    QMutexLocker lock(&mutex);
    // An empty text removes the override, so the channel reads its numeric input again.
    if (text.isEmpty())
        inputTexts.remove(channel);
    else
        inputTexts.insert(channel, text);
}

// Called with the mutex held. A text override is sent as it stands, without scaling. Otherwise the
// value is gain * input + offset with three decimals: channel 5 with no input, gain 2 and offset 1
// reads 2 * 20.05 + 1 = "41.100". With no channel enabled the answer is empty.
QByteArray SimLX30Logger::readings() const
{
    QList<QByteArray> parts;
    for (int channel : enabled) {
        if (inputTexts.contains(channel)) {
            parts.append(inputTexts.value(channel));
            continue;
        }
        const ChannelSetup channelSetup = setup.value(channel);
        const double raw
            = clockInputs ? wallClockInput(channel) : inputs.value(channel, 20.0 + channel * 0.01);
        parts.append(QByteArray::number(raw * channelSetup.gain + channelSetup.offset, 'f', 3));
    }
    return parts.join(',');
}

Reply SimLX30Logger::sendRecording(const QByteArray &argument)
{
    // The name must be quoted, as in "\"DEMO1\"".
    if (argument.size() < 2 || !argument.startsWith('"') || !argument.endsWith('"'))
        return Error;
    const QByteArray name = argument.mid(1, argument.size() - 2);
    QList<QByteArray> lines;
    bool found = false;
    int chunkLines = 1;
    int gapMs = 0;
    {
        // Lines and burst settings are copied under the lock so the sending below runs unlocked.
        QMutexLocker lock(&mutex);
        for (const auto &recording : memory) {
            if (recording.first == name) {
                lines = recording.second;
                found = true;
                break;
            }
        }
        chunkLines = burstLines;
        gapMs = burstGapMs;
    }
    if (!found)
        return Error;
    // The first burst carries the command's scripted fault (a drop, a split, a delay).
    int at = 0;
    Session *target = session();
    // Burst k, from 0, goes out k gaps after the command: the first through replyRaw, the rest at
    // once when the gap is 0, else at gap, 2 * gap and so on. An empty recording sends nothing.
    for (int first = 0; first < lines.size(); first += chunkLines) {
        QByteArray chunk;
        for (int i = first; i < qMin(first + chunkLines, lines.size()); ++i)
            chunk += lines.at(i);
        if (first == 0)
            replyRaw(chunk);
        else if (gapMs == 0)
            target->send(chunk);
        else
            target->sendLater(chunk, at);
        at += gapMs;
    }
    // Every byte has already been sent, so there is no further reply.
    return std::nullopt;
}

} // namespace sim
