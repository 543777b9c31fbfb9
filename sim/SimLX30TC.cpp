/*
 * Register-level model of the LX30-TC: the constructor binds handlers, by function code and start
 * register, for the type write, one gain-and-offset write per input and block reads of the
 * temperature and millivolt inputs. Every handler, setter and getter takes stateMutex before
 * touching the shared vectors. A read turns the first count/2 inputs into little-endian floats
 * after gain and offset, answering at once or after the scan time, and can answer a request that
 * arrives during a running scan with that scan's data. make() builds a logger from command-line
 * options.
 */
#include "SimLX30TC.h"

#include <QMutexLocker>

#include "SimCatalog.h"
#include "SimClock.h"
#include "SimCodec.h"

namespace sim {

namespace {

// Per-input registers are two apart because each float fills two 16-bit registers, e.g. input 3's
// correction starts at 0x0016.
constexpr quint16 TypeRegister = 0x000D;
constexpr quint16 CorrectionBase = 0x0010;
constexpr quint16 TemperatureBase = 0x0100;
constexpr quint16 MillivoltBase = 0x0200;

} // namespace

SimLX30TC::SimLX30TC(quint8 address)
    : SimRegisterLogger(address, CrcOrder::HighFirst)
    , temperatures(Inputs, 0.0f)
    , millivolts(Inputs, 0.0f)
    , gains(Inputs, 1.0f)
    , offsets(Inputs, 0.0f)
{
    on(0x06, TypeRegister, [this](const RegisterFrame &request) -> Reply {
        QMutexLocker lock(&stateMutex);
        type = request.value();
        return writeAcknowledge(request);
    });
    for (int i = 0; i < Inputs; ++i) {
        // One handler per input at its own start address; the write must carry exactly gain then
        // offset, four registers and eight bytes, or it gets exception code 3.
        on(0x10, quint16(CorrectionBase + 2 * i), [this, i](const RegisterFrame &request) -> Reply {
            const QByteArray data = request.data();
            if (request.registerCount() != 4 || data.size() != 8)
                return exceptionReply(0x10, 0x03);
            QMutexLocker lock(&stateMutex);
            gains[i] = floatFromLittleEndian(data.mid(0, 4));
            offsets[i] = floatFromLittleEndian(data.mid(4, 4));
            return echo(request);
        });
    }
    // The read handlers start at input 0, so the reply always begins with the first input.
    on(0x03, TemperatureBase, [this](const RegisterFrame &request) -> Reply {
        QMutexLocker lock(&stateMutex);
        return readInputs(request, temperatures);
    });
    on(0x03, MillivoltBase, [this](const RegisterFrame &request) -> Reply {
        QMutexLocker lock(&stateMutex);
        return readInputs(request, millivolts);
    });
}

std::unique_ptr<Engine> SimLX30TC::make(const CatalogOptions &options)
{
    auto logger = std::make_unique<SimLX30TC>(addressOption(options));
    logger->applyOptions(options);
    const float celsius
        = options.values.value(QStringLiteral("temperature"), QStringLiteral("25")).toFloat();
    const float mv
        = options.values.value(QStringLiteral("millivolts"), QStringLiteral("1")).toFloat();
    for (int i = 0; i < Inputs; ++i) {
        // Inputs get defaults 0.1 ℃ apart, e.g. temperature=25 gives 25.0 for input 0 up to 26.5
        // for input 15; a value that is not a number reads as 0.
        logger->setTemperature(i, celsius + 0.1f * i);
        logger->setMillivolts(i, mv);
    }
    logger->setScanMs(options.values.value(QStringLiteral("scan"), QStringLiteral("0")).toInt());
    // Only the exact text "earlier" turns the overlap answer on.
    logger->setResentAnsweredWithEarlier(
        options.values.value(QStringLiteral("resent")) == QLatin1String("earlier"));
    return logger;
}

void SimLX30TC::setScanMs(int ms)
{
    QMutexLocker lock(&stateMutex);
    scanMs = ms;
}

void SimLX30TC::setResentAnsweredWithEarlier(bool on)
{
    QMutexLocker lock(&stateMutex);
    resentAnsweredWithEarlier = on;
}

Reply SimLX30TC::readInputs(const RegisterFrame &request, const QVector<float> &values)
{
    // count is in registers, two per float: 32 reads all 16 inputs, while 0, an odd count or more
    // than 32 gets exception code 3.
    const int count = request.registerCount();
    if (count == 0 || count % 2 != 0 || count / 2 > Inputs)
        return exceptionReply(0x03, 0x03);
    // While the earlier scan's time has not run out, its stored data goes out straight away and
    // this request returns no reply of its own; the earlier scan's delayed reply is still to come.
    if (resentAnsweredWithEarlier && measuring.isValid() && measuring.elapsed() < measuringMs) {
        sendNow(readReply(0x03, underWay));
        return std::nullopt;
    }
    QByteArray data;
    // clocked swaps the stored value for the wall-clock input of channel i + 1; gain multiplies
    // before offset is added, e.g. 25 ℃ with gain 2 and offset -1 reads 49.
    for (int i = 0; i < count / 2; ++i)
        data.append(floatLittleEndian(
            (clocked ? float(wallClockInput(i + 1)) : values.at(i)) * gains.at(i) + offsets.at(i)));
    // Measured when asked, answered once the scan is done.
    if (scanMs > 0) {
        // The data and the scaled scan time are stored for the overlap check, which compares them
        // against the real-time timer started here.
        underWay = data;
        measuringMs = scaledMs(scanMs);
        measuring.start();
        sendDelayed(readReply(0x03, data), scanMs);
        return std::nullopt;
    }
    return readReply(0x03, data);
}

void SimLX30TC::setTemperature(int input, float celsius)
{
    QMutexLocker lock(&stateMutex);
    temperatures[input] = celsius;
}

void SimLX30TC::setMillivolts(int input, float value)
{
    QMutexLocker lock(&stateMutex);
    millivolts[input] = value;
}

float SimLX30TC::gain(int input) const
{
    QMutexLocker lock(&stateMutex);
    // input must lie from 0 to Inputs - 1.
    return gains.at(input);
}

float SimLX30TC::offset(int input) const
{
    QMutexLocker lock(&stateMutex);
    return offsets.at(input);
}

int SimLX30TC::thermocoupleType() const
{
    QMutexLocker lock(&stateMutex);
    return type;
}

} // namespace sim
