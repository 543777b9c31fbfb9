/*
 * Simulates a multichannel SCPI data-acquisition unit. handle() takes every command under one
 * mutex. It sends channel-list commands "(@...)" through channelCommand() and applySetting() and
 * handles the rest itself, queueing each refusal as a SYST:ERR? entry and logging the command.
 * Channel set-ups, the scan list, rate, unit, clock and log memory are shared state, read by the
 * accessors and by valueText(). valueText() builds each reading from an overload flag, a bound
 * thermal model, wallClockInput(), a set value or a default. A running log is never sampled: its
 * rows are recomputed from the elapsed session clock whenever memory is listed or read.
 */
#include "SimFlukeDaq.h"

#include <QMutexLocker>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

#include "SimClock.h"
#include "ThermalModel.h"

namespace sim {

namespace {

// This is the SYST:ERR? answer when the error queue is empty.
const QByteArray NoError = "0,\"No error\"";

bool isNumber(const QByteArray &text)
{
    // It accepts an optional sign, then digits with an optional point or a point with digits, then
    // an optional exponent. "1.", "-.5" and "2E3" match; "", "." and "1,2" do not.
    static const QRegularExpression form(
        QStringLiteral("^[+-]?([0-9]+\\.?[0-9]*|\\.[0-9]+)([eE][+-]?[0-9]+)?$"));
    return form.match(QString::fromLatin1(text)).hasMatch();
}

// A list of exactly `count` numbers separated by ",".
bool isNumberList(const QByteArray &text, int count)
{
    // An empty text splits into one empty part, which then fails isNumber(). A trailing comma adds
    // an extra empty part, which also fails.
    const QList<QByteArray> parts = text.split(',');
    if (parts.size() != count)
        return false;
    return std::all_of(parts.cbegin(), parts.cend(), isNumber);
}

bool isTemperature(const QByteArray &function)
{
    return function == "TC" || function == "THER" || function == "FTH" || function == "RTD"
        || function == "TRTD" || function == "FRTD";
}

// This gives the unit shown in a log column heading. An unset or unknown function gives "-".
QByteArray unitWord(const QByteArray &function, const QByteArray &tempUnit)
{
    if (isTemperature(function))
        return tempUnit;
    if (function == "VOLT")
        return "V";
    if (function == "VOLT:AC")
        return "VAC";
    if (function == "CURR")
        return "A";
    if (function == "CURR:AC")
        return "AAC";
    if (function == "RES" || function == "FRES")
        return "OHM";
    if (function == "FREQ")
        return "HZ";
    return "-";
}

QByteArray scientific(double value)
{
    // With 'E' and six digits, 25 becomes "2.500000E+01". Non-negative values get a leading "+",
    // giving "+2.500000E+01".
    const QByteArray text = QByteArray::number(value, 'E', 6);
    return value >= 0.0 ? "+" + text : text;
}

// Scan order: the reference input, then the module channels in rising order.
bool scansBefore(const QString &a, const QString &b)
{
    // Channel numbers are compared as integers, so "001" (1) comes before "101". knownChannel()
    // has already rejected anything non-numeric.
    return a.toInt() < b.toInt();
}

} // namespace

// The unit clock starts at a fixed date and time and advances from timeSetAtMs on the session
// clock.
SimFlukeDaq::SimFlukeDaq(Model model)
    : kind(model)
    , identity(model == Model::Fluke2638A ? Identification2638A : Identification1586A)
    , date(2024, 1, 1)
    , time(8, 0, 0)
{
}

namespace {

std::unique_ptr<Engine> makeUnit(SimFlukeDaq::Model model, const CatalogOptions &options)
{
    auto unit = std::make_unique<SimFlukeDaq>(model);
    // Keys "idn", "inputs" and "overload" are special. Any other key whose value parses as a
    // number sets that channel's input value, and a non-numeric value is ignored. "inputs" turns
    // clock inputs on only for the value "clock".
    for (auto it = options.values.cbegin(); it != options.values.cend(); ++it) {
        if (it.key() == QLatin1String("idn")) {
            unit->setIdentity(it.value().toLatin1());
        } else if (it.key() == QLatin1String("inputs")) {
            unit->setClockInputs(it.value() == QLatin1String("clock"));
        } else if (it.key() == QLatin1String("overload")) {
            // "101, 102" gives channels "101" and "102" after trimming.
            for (const QString &number : it.value().split(QLatin1Char(',')))
                unit->setOverload(number.trimmed(), true);
        } else {
            bool ok = false;
            const double value = it.value().toDouble(&ok);
            if (ok)
                unit->setInput(it.key(), value);
        }
    }
    return unit;
}

} // namespace

std::unique_ptr<Engine> SimFlukeDaq::make2638A(const CatalogOptions &options)
{
    return makeUnit(Model::Fluke2638A, options);
}

std::unique_ptr<Engine> SimFlukeDaq::make1586A(const CatalogOptions &options)
{
    return makeUnit(Model::Fluke1586A, options);
}

SimFlukeDaq::Model SimFlukeDaq::model() const
{
    return kind;
}

void SimFlukeDaq::setIdentity(const QByteArray &text)
{
    QMutexLocker lock(&mutex);
    identity = text;
}

void SimFlukeDaq::setInput(const QString &channel, double value)
{
    QMutexLocker lock(&mutex);
    inputs.insert(channel, value);
}

void SimFlukeDaq::setClockInputs(bool on)
{
    QMutexLocker lock(&mutex);
    clockInputs = on;
}

void SimFlukeDaq::setOverload(const QString &channel, bool overloaded)
{
    QMutexLocker lock(&mutex);
    overloads.insert(channel, overloaded);
}

QStringList SimFlukeDaq::scanList() const
{
    QMutexLocker lock(&mutex);
    // The list is returned in scan order, because channelCommand() sorts it after each change.
    return enabled;
}

SimFlukeDaq::ChannelSetup SimFlukeDaq::channel(const QString &number) const
{
    QMutexLocker lock(&mutex);
    // A channel never configured gives a default-constructed ChannelSetup.
    return setups.value(number);
}

QByteArray SimFlukeDaq::rate() const
{
    QMutexLocker lock(&mutex);
    return rateWord;
}

QByteArray SimFlukeDaq::temperatureUnit() const
{
    QMutexLocker lock(&mutex);
    return tempUnit;
}

QDateTime SimFlukeDaq::unitTime() const
{
    QMutexLocker lock(&mutex);
    // The unit's time is the last set date and time plus the milliseconds elapsed on the session
    // clock since it was set.
    return QDateTime(date, time).addMSecs(nowMs() - timeSetAtMs);
}

bool SimFlukeDaq::logging() const
{
    QMutexLocker lock(&mutex);
    return loggingOn;
}

QList<QByteArray> SimFlukeDaq::errors() const
{
    QMutexLocker lock(&mutex);
    return errorLog;
}

void SimFlukeDaq::addRecording(const QByteArray &name, const QList<QByteArray> &lines)
{
    QMutexLocker lock(&mutex);
    memory.append({ name, lines });
}

QList<QByteArray> SimFlukeDaq::recordingNames() const
{
    QMutexLocker lock(&mutex);
    QList<QByteArray> names;
    // A running log is included as the last entry, so names match MEM:LOG:NAME? numbering.
    for (const Recording &recording : memoryNow())
        names.append(recording.name);
    return names;
}

QList<QByteArray> SimFlukeDaq::recording(const QByteArray &name) const
{
    QMutexLocker lock(&mutex);
    for (const Recording &recording : memoryNow()) {
        if (recording.name == name)
            return recording.lines;
    }
    return {};
}

void SimFlukeDaq::setBurst(int lines, int gapMs)
{
    QMutexLocker lock(&mutex);
    // Each burst holds at least one line, and the gap is never negative.
    burstLines = qMax(1, lines);
    burstGapMs = qMax(0, gapMs);
}

// A connection that comes or goes loses only a half-received command: the unit keeps its
// set-up, its logging and its memory, as the real one does.
void SimFlukeDaq::reset()
{
    LineEngine::reset();
}

// This drops set-up, error queue and logging. A running log is discarded rather than stored,
// because it lives only in the loggingOn state. Stored recordings, errorLog and the clock are
// kept.
void SimFlukeDaq::powerCycle()
{
    QMutexLocker lock(&mutex);
    clearSetup();
    errorQueue.clear();
    loggingOn = false;
}

// The caller must hold the mutex, as *RST inside handle() and powerCycle() both do. The rate goes
// back to FAST (1000 ms) and the unit to C.
void SimFlukeDaq::clearSetup()
{
    setups.clear();
    enabled.clear();
    rateWord = "FAST";
    tempUnit = "C";
}

qint64 SimFlukeDaq::nowMs() const
{
    // The instrument's clock, known from the first command on.
    return clockSeen ? clockSeen->nowMs() : 0;
}

int SimFlukeDaq::intervalMs() const
{
    // MED gives 2000 ms and SLOW 5000 ms. FAST, or any other word, gives 1000 ms.
    if (rateWord == "MED")
        return 2000;
    if (rateWord == "SLOW")
        return 5000;
    return 1000;
}

bool SimFlukeDaq::knownChannel(const QString &number) const
{
    // "001" is the reference input. Any other channel is a slot digit followed by a two-digit
    // input from 01 to 22, with slots 1–3 on the 2638A and 1–2 on the 1586A. For example, "215" is
    // accepted, "323" fails on the input, and "301" fails only on the 1586A.
    if (number == QLatin1String("001"))
        return true;
    if (number.size() != 3)
        return false;
    const int slot = number.left(1).toInt();
    bool ok = false;
    const int input = number.mid(1).toInt(&ok);
    const int slotCount = kind == Model::Fluke2638A ? 3 : 2;
    return ok && slot >= 1 && slot <= slotCount && input >= 1 && input <= 22;
}

// The caller must hold the mutex. The queue entry reads like "-113,\"Undefined header\"" for
// SYST:ERR?. The whole command also goes to errorLog, which *CLS does not clear.
void SimFlukeDaq::refuse(const QByteArray &command, int code, const char *text)
{
    errorQueue.append(QByteArray::number(code) + ",\"" + text + "\"");
    errorLog.append(command);
}

void SimFlukeDaq::queueError(const QByteArray &entry)
{
    QMutexLocker lock(&mutex);
    errorQueue.append(entry);
}

// After this, every channel command with that header is refused with -222 before its channels are
// checked.
void SimFlukeDaq::refuseHeader(const QByteArray &header)
{
    QMutexLocker lock(&mutex);
    refusedHeaders.append(header);
}

int SimFlukeDaq::handledCount() const
{
    QMutexLocker lock(&mutex);
    return handled;
}

// The whole command runs under the mutex, and the session clock is picked up afresh each time.
Reply SimFlukeDaq::handle(const QByteArray &command)
{
    QMutexLocker lock(&mutex);
    ++handled;
    if (Session *s = session())
        clockSeen = s->clock();

    // For example, "ROUT:CHAN:STAT ON,(@101,102)" gives body "ROUT:CHAN:STAT ON," and list
    // "101,102". The mid() drops the "(@" and the closing ")".
    const int listAt = command.indexOf("(@");
    if (listAt >= 0) {
        if (!command.endsWith(')')) {
            refuse(command, -104, "Data type error");
            return std::nullopt;
        }
        return channelCommand(
            command.left(listAt), command.mid(listAt + 2, command.size() - listAt - 3));
    }

    const int space = command.indexOf(' ');
    const QByteArray header = space < 0 ? command : command.left(space);
    const QByteArray argument = space < 0 ? QByteArray() : command.mid(space + 1);

    // *IDN? is answered whatever argument follows it.
    if (header == "*IDN?")
        return identity;
    // "*RST" or "*CLS" with an argument falls through to -113 Undefined header.
    if (header == "*RST" && argument.isEmpty()) {
        clearSetup();
        return std::nullopt;
    }
    if (header == "*CLS" && argument.isEmpty()) {
        errorQueue.clear();
        return std::nullopt;
    }
    // Entries come out oldest first, one per query.
    if (header == "SYST:ERR?")
        return errorQueue.isEmpty() ? NoError : errorQueue.takeFirst();
    if (header == "RATE") {
        if (argument == "FAST" || argument == "MED" || argument == "SLOW")
            rateWord = argument;
        else
            refuse(command, -224, "Illegal parameter value");
        return std::nullopt;
    }
    if (header == "SYST:DATE" || header == "SYST:TIME") {
        const QList<QByteArray> parts = argument.split(',');
        QList<int> numbers;
        for (const QByteArray &part : parts)
            numbers.append(part.toInt());
        // The current time is taken before either part changes, so setting the date keeps the
        // running time of day and vice versa. timeSetAtMs then restarts the elapsed count.
        const QDateTime now = QDateTime(date, time).addMSecs(nowMs() - timeSetAtMs);
        if (parts.size() == 3 && header == "SYST:DATE"
            && QDate(numbers[0], numbers[1], numbers[2]).isValid()) {
            date = QDate(numbers[0], numbers[1], numbers[2]);
            time = now.time();
            timeSetAtMs = nowMs();
        } else if (parts.size() == 3 && header == "SYST:TIME"
            && QTime(numbers[0], numbers[1], numbers[2]).isValid()) {
            date = now.date();
            time = QTime(numbers[0], numbers[1], numbers[2]);
            timeSetAtMs = nowMs();
        } else {
            refuse(command, -222, "Data out of range");
        }
        return std::nullopt;
    }
    if (header == "UNIT:TEMP") {
        if (argument == "C" || argument == "F")
            tempUnit = argument;
        else
            refuse(command, -224, "Illegal parameter value");
        return std::nullopt;
    }
    // READ? gives row 0 of every enabled channel in scan order and needs at least one enabled
    // channel.
    if (header == "READ?" && argument.isEmpty()) {
        if (enabled.isEmpty()) {
            refuse(command, -221, "Settings conflict");
            return std::nullopt;
        }
        return readings(0);
    }
    if (header == "DATA:LOG:AUTO") {
        if (argument == "ON") {
            // A second ON while logging is ignored. The start time, the name derived from it and
            // the channel list are fixed here, so later scan-list changes do not alter the log's
            // columns.
            if (!loggingOn) {
                loggingOn = true;
                loggingStart = QDateTime(date, time).addMSecs(nowMs() - timeSetAtMs);
                loggingStartMs = nowMs();
                loggingName
                    = "LOG_" + loggingStart.toString(QStringLiteral("yyyyMMdd_hhmmss")).toLatin1();
                loggingChannels = enabled;
            }
        } else if (argument == "OFF") {
            if (loggingOn) {
                // OFF freezes the rows computed up to now into memory.
                memory.append({ loggingName, activeRecordingLines(nowMs()) });
                loggingOn = false;
            }
        } else {
            refuse(command, -224, "Illegal parameter value");
        }
        return std::nullopt;
    }
    // The count includes a running log.
    if (header == "MEM:LOG:NFIL?" && argument.isEmpty())
        return QByteArray::number(memoryNow().size());
    if (header == "MEM:LOG:NAME?") {
        const QList<Recording> all = memoryNow();
        bool ok = false;
        const int index = argument.toInt(&ok);
        // The index is 1-based, so "MEM:LOG:NAME? 1" names the oldest recording.
        if (!ok || index < 1 || index > all.size()) {
            refuse(command, -222, "Data out of range");
            return std::nullopt;
        }
        return all.at(index - 1).name;
    }
    if (header == "MEM:LOG:READ?")
        return sendRecording(argument);

    refuse(command, -113, "Undefined header");
    return std::nullopt;
}

// "HEADER argument,(@101,102)" or "CONF:FREQ(@101)". A list of channels takes the setting for
// each of them, or for none when one cannot take it.
Reply SimFlukeDaq::channelCommand(const QByteArray &body, const QByteArray &list)
{
    // The full command is rebuilt so the error log shows it as it was received.
    const QByteArray whole = body + "(@" + list + ")";
    QByteArray text = body;
    // The comma before "(@" belongs to the syntax, not to the argument.
    if (text.endsWith(','))
        text.chop(1);
    const int space = text.indexOf(' ');
    const QByteArray header = space < 0 ? text : text.left(space);
    const QByteArray argument = space < 0 ? QByteArray() : text.mid(space + 1);

    if (refusedHeaders.contains(header)) {
        refuse(whole, -222, "Data out of range");
        return std::nullopt;
    }
    QStringList numbers;
    // Every channel is checked before any change is made, so one unknown channel refuses the whole
    // command.
    for (const QByteArray &part : list.split(',')) {
        const QString number = QString::fromLatin1(part);
        if (!knownChannel(number)) {
            refuse(whole, -221, "Settings conflict");
            return std::nullopt;
        }
        numbers.append(number);
    }
    // Changes are staged here and written only after every channel has accepted, which keeps the
    // all-or-none rule.
    QHash<QString, ChannelSetup> changed;
    for (const QString &number : qAsConst(numbers)) {
        ChannelSetup setup = setups.value(number);
        if (header == "ROUT:CHAN:STAT") {
            if (argument != "ON" && argument != "OFF") {
                refuse(whole, -224, "Illegal parameter value");
                return std::nullopt;
            }
            // Enabling does not alter the set-up, but the channel is still recorded as configured.
            changed.insert(number, setup);
            continue;
        }
        if (!applySetting(setup, number, header, argument)) {
            refuse(whole, -224, "Illegal parameter value");
            return std::nullopt;
        }
        changed.insert(number, setup);
    }
    for (auto it = changed.cbegin(); it != changed.cend(); ++it)
        setups.insert(it.key(), it.value());
    if (header == "ROUT:CHAN:STAT") {
        for (const QString &number : qAsConst(numbers)) {
            // Removing before appending keeps each channel at most once. OFF only removes, and the
            // sort restores scan order.
            enabled.removeAll(number);
            if (argument == "ON")
                enabled.append(number);
        }
        std::sort(enabled.begin(), enabled.end(), scansBefore);
    }
    return std::nullopt;
}

bool SimFlukeDaq::applySetting(ChannelSetup &setup, const QString &number, const QByteArray &header,
    const QByteArray &argument) const
{
    // Only the 1586A accepts the custom conversions POLY, RPOL, ABC and SPRT and their coefficient
    // lists.
    const bool conversions = kind == Model::Fluke1586A;
    const int input = number.mid(1).toInt();
    // Inputs 21 and 22 of a slot take voltage functions only. For example, "121" is input 21.
    const bool voltageOnly = number != QLatin1String("001") && input >= 21;
    // Switching to another function clears the old function's settings, while repeating the same
    // function keeps them. Scaling, gain and offset survive either way.
    const auto becomes = [&](const QByteArray &function) {
        if (voltageOnly && function != "VOLT" && function != "VOLT:AC")
            return false;
        if (setup.function != function) {
            setup.function = function;
            setup.settings.clear();
        }
        return true;
    };

    if (header == "CALC:SCAL:STAT") {
        if (argument != "ON" && argument != "OFF")
            return false;
        setup.scaling = argument == "ON";
        return true;
    }
    if (header == "CALC:SCAL:GAIN" || header == "CALC:SCAL:OFFS") {
        if (!isNumber(argument))
            return false;
        (header == "CALC:SCAL:GAIN" ? setup.gain : setup.offset) = argument.toDouble();
        return true;
    }
    if (header == "CONF:FREQ")
        return argument.isEmpty() && becomes("FREQ");

    static const QList<QByteArray> rangeHeads { "VOLT:RANG", "VOLT:AC:RANG", "CURR:RANG",
        "CURR:AC:RANG", "RES:RANG", "FRES:RANG" };
    for (const QByteArray &head : rangeHeads) {
        // The function name is the header minus ":RANG", so "CURR:AC:RANG" gives "CURR:AC".
        const QByteArray function = head.left(head.size() - 5);
        if (header == head) {
            // A range must be a positive number and sets the function as a side effect.
            if (!isNumber(argument) || argument.toDouble() <= 0.0 || !becomes(function))
                return false;
            setup.settings.insert(header, argument);
            return true;
        }
        if (header == head + ":AUTO") {
            if (argument != "ON" && argument != "OFF")
                return false;
            if (!becomes(function))
                return false;
            setup.settings.insert(header, argument);
            return true;
        }
    }

    if (header.startsWith("TEMP:TC:")) {
        static const QList<QByteArray> letters { "K", "T", "R", "S", "J", "N", "E", "B", "C", "D",
            "G", "L", "M", "U", "W" };
        // Only TYPE can select the thermocouple function. Every other TEMP:TC: setting needs the
        // channel to be TC already.
        if (header == "TEMP:TC:TYPE") {
            if (!letters.contains(argument) && !(conversions && argument == "POLY"))
                return false;
            if (!becomes("TC"))
                return false;
        } else if (setup.function != "TC") {
            return false;
        } else if (header == "TEMP:TC:RJUN:TYPE") {
            if (argument != "INT" && argument != "EXT" && argument != "FIX")
                return false;
        } else if (header == "TEMP:TC:RJUN") {
            if (!isNumber(argument))
                return false;
        } else if (conversions && (header == "TEMP:TC:S:COEF" || header == "TEMP:TC:R:COEF")) {
            if (!isNumberList(argument, 4))
                return false;
        } else if (conversions && header == "TEMP:TC:POLY:COEF") {
            if (!isNumberList(argument, 7))
                return false;
        } else {
            return false;
        }
        setup.settings.insert(header, argument);
        return true;
    }

    for (const QByteArray &function : { QByteArray("THER"), QByteArray("FTH") }) {
        const QByteArray prefix = "TEMP:" + function + ":";
        if (!header.startsWith(prefix))
            continue;
        // Only TYPE switches the channel to THER or FTH. Coefficients need that function already
        // in place.
        if (header == prefix + "TYPE") {
            if (argument != "R2K2" && argument != "R5K" && argument != "R10K"
                && !(conversions && argument == "RPOL"))
                return false;
            if (!becomes(function))
                return false;
        } else if (setup.function != function) {
            return false;
        } else if (conversions && header == prefix + "RPOL:COEF") {
            if (!isNumberList(argument, 4))
                return false;
        } else {
            return false;
        }
        setup.settings.insert(header, argument);
        return true;
    }

    for (const QByteArray &function :
        { QByteArray("RTD"), QByteArray("TRTD"), QByteArray("FRTD") }) {
        const QByteArray prefix = "TEMP:" + function + ":";
        if (!header.startsWith(prefix))
            continue;
        const QByteArray rest = header.mid(prefix.size());
        // The RTD family follows the same pattern. TYPE selects the function, and the R0 or RTPW
        // values must be positive.
        if (rest == "TYPE") {
            if (argument != "A385" && argument != "A392"
                && !(conversions && (argument == "ABC" || argument == "SPRT")))
                return false;
            if (!becomes(function))
                return false;
        } else if (setup.function != function) {
            return false;
        } else if (rest == "A385:RZER" || rest == "A392:RZER" || (conversions && rest == "ABC:RZER")
            || (conversions && rest == "SPRT:RTPW")) {
            if (!isNumber(argument) || argument.toDouble() <= 0.0)
                return false;
        } else if (conversions && rest == "ABC:COEF") {
            if (!isNumberList(argument, 3))
                return false;
        } else if (conversions && rest == "SPRT:COEF:HIGH") {
            if (!isNumberList(argument, 4))
                return false;
        } else if (conversions && rest == "SPRT:COEF:LOW") {
            if (!isNumberList(argument, 2))
                return false;
        } else {
            return false;
        }
        setup.settings.insert(header, argument);
        return true;
    }
    return false;
}

QByteArray SimFlukeDaq::valueText(const QString &number, int row) const
{
    // The caller must hold the mutex. Precedence runs overload text, then bound model, then clock
    // input, then the set value or the default. °F conversion applies only to temperature
    // functions and comes before scaling.
    if (overloads.value(number, false))
        return Overload;
    const ChannelSetup setup = setups.value(number);
    const bool bound = boundModel
        && (number == QLatin1String("001") || boundProbes.contains(number));
    // Unset channels get a default, so "105" reads 20.5 and row 3 adds 0.03, giving 20.53. "001"
    // reads 25.
    const double fallback
        = number == QLatin1String("001") ? 25.0 : 20.0 + number.mid(1).toInt() * 0.1;
    double value = inputs.value(number, fallback) + row * 0.01;
    if (clockInputs && number != QLatin1String("001"))
        value = wallClockInput(number.mid(1).toInt());
    if (bound) {
        value = number == QLatin1String("001")
            ? boundModel->referenceTemperature()
            : boundModel->probeTemperature(boundProbes.value(number));
    }
    if (isTemperature(setup.function) && tempUnit == "F")
        value = value * 9.0 / 5.0 + 32.0;
    if (setup.scaling)
        value = value * setup.gain + setup.offset;
    // Values from the bound model carry 12 digits instead of 6.
    if (bound) {
        const QByteArray text = QByteArray::number(value, 'E', 12);
        return value >= 0.0 ? "+" + text : text;
    }
    return scientific(value);
}

void SimFlukeDaq::bindModel(ThermalModel *model, const QHash<QString, int> &probes)
{
    QMutexLocker lock(&mutex);
    boundModel = model;
    boundProbes = probes;
}

QByteArray SimFlukeDaq::readings(int row) const
{
    QList<QByteArray> parts;
    // Values are joined with ",", which gives one field per enabled channel.
    for (const QString &number : enabled)
        parts.append(valueText(number, row));
    return parts.join(',');
}

QList<QByteArray> SimFlukeDaq::activeRecordingLines(qint64 now) const
{
    // For example, a TC channel 101 in °C gives the heading "Record,Time,CH 101 (C)".
    QList<QByteArray> heading { "Record", "Time" };
    for (const QString &number : loggingChannels)
        heading.append("CH " + number.toLatin1() + " ("
            + unitWord(setups.value(number).function, tempUnit) + ")");
    QList<QByteArray> lines { heading.join(',') };
    const int interval = intervalMs();
    // The row count is elapsed time over the interval plus one. At FAST, 4500 ms gives 5 rows, and
    // a negative elapsed time still gives one row.
    const qint64 rows = qMax<qint64>(0, now - loggingStartMs) / interval + 1;
    for (qint64 row = 0; row < rows; ++row) {
        // Each row's time is the start plus row × interval, and the row number also feeds
        // valueText()'s 0.01 step.
        QList<QByteArray> fields { QByteArray::number(row + 1),
            loggingStart.addMSecs(row * interval)
                .toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz"))
                .toLatin1() };
        for (const QString &number : loggingChannels)
            fields.append(valueText(number, int(row)));
        lines.append(fields.join(','));
    }
    return lines;
}

QList<SimFlukeDaq::Recording> SimFlukeDaq::memoryNow() const
{
    // A running log is recomputed on every call and always comes last.
    QList<Recording> all = memory;
    if (loggingOn)
        all.append({ loggingName, activeRecordingLines(nowMs()) });
    return all;
}

Reply SimFlukeDaq::sendRecording(const QByteArray &argument)
{
    // The name must be in double quotes. An argument of just "\"\"" passes here and then looks up
    // an empty name.
    if (argument.size() < 2 || !argument.startsWith('"') || !argument.endsWith('"')) {
        refuse("MEM:LOG:READ? " + argument, -104, "Data type error");
        return std::nullopt;
    }
    const QByteArray name = argument.mid(1, argument.size() - 2);
    QList<QByteArray> lines;
    bool found = false;
    for (const Recording &recording : memoryNow()) {
        if (recording.name == name) {
            lines = recording.lines;
            found = true;
            break;
        }
    }
    if (!found) {
        refuse("MEM:LOG:READ? " + argument, -256, "File name not found");
        return std::nullopt;
    }
    int at = 0;
    for (int first = 0; first < lines.size(); first += burstLines) {
        QByteArray chunk;
        for (int i = first; i < qMin(first + burstLines, lines.size()); ++i)
            chunk += lines.at(i) + "\r\n";
        if (first == 0)
            replyRaw(chunk);
        else if (burstGapMs == 0)
            session()->send(chunk);
        else
            session()->sendLater(chunk, at);
        at += burstGapMs;
    }
    // No normal reply is returned, because replyRaw() has already carried the first burst.
    return std::nullopt;
}

} // namespace sim
