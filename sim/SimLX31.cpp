/*
 * Register-level model of the LX31: the constructor binds handlers for the reset write, a
 * configuration word and a coefficient block for each of 64 mask positions, the junction
 * temperature, the enable mask and the scan trigger, each storing what was written under
 * stateMutex for the test getters. Several handlers build their acknowledgements by hand, to the
 * logger's own lengths, instead of the base class's standard replies. A write of 1 to the scan
 * register packs the readings of the enabled inputs among the first 26 and sends them at once or
 * after scanMs. make() fills the readings from options.
 */
#include "SimLX31.h"

#include <QMutexLocker>

#include "SimCatalog.h"
#include "SimClock.h"
#include "SimCodec.h"

namespace sim {

namespace {

constexpr quint16 CoefficientBase = 0x0010;
constexpr quint16 JunctionRegister = 0x01F0;
constexpr quint16 MaskRegister = 0x1017;
constexpr quint16 ResetRegister = 0x1018;
constexpr quint16 ScanRegister = 0x101A;
constexpr quint16 WordBase = 0x1020;
// The mask and the register numbering reach 64 inputs; the logger fits 26.
constexpr int MaskInputs = 64;

// Splits data into little-endian floats four bytes at a time; a tail shorter than four bytes is
// dropped, so 10 bytes give two floats.
QVector<float> floatsOf(const QByteArray &data)
{
    QVector<float> values;
    for (int at = 0; at + 4 <= data.size(); at += 4)
        values.append(floatFromLittleEndian(data.mid(at, 4)));
    return values;
}

// The register number as it stands in a frame body, high byte first.
QByteArray registerBytes(quint16 reg)
{
    QByteArray bytes;
    bytes.append(char(reg >> 8));
    bytes.append(char(reg & 0xFF));
    return bytes;
}

} // namespace

SimLX31::SimLX31(quint8 address)
    : SimRegisterLogger(address, CrcOrder::LowFirst)
    , readings(Inputs, 0.0f)
    , words(MaskInputs, -1)
{
    setSerialNumber(DefaultSerial);
    on(0x06, ResetRegister, [this](const RegisterFrame &request) -> Reply {
        QMutexLocker lock(&stateMutex);
        // Only a write of 0 counts as a reset; every value gets the same acknowledgement.
        if (request.value() == 0)
            ++resetCount;
        // Function and register only: 6 bytes with address and check value.
        QByteArray body;
        body.append(char(0x06));
        body.append(registerBytes(ResetRegister));
        return body;
    });
    // Handlers cover all 64 mask positions, past the 26 real inputs, so words and coefficients can
    // be written for inputs a scan never reads.
    for (int i = 0; i < MaskInputs; ++i) {
        on(0x06, quint16(WordBase + i), [this, i](const RegisterFrame &request) -> Reply {
            QMutexLocker lock(&stateMutex);
            words[i] = request.value();
            // Function, register and a status byte: 7 bytes with address and check value.
            QByteArray body;
            body.append(char(0x06));
            body.append(registerBytes(quint16(WordBase + i)));
            body.append(char(0x00));
            return body;
        });
        on(0x10, quint16(CoefficientBase + 2 * i),
            [this, i](const RegisterFrame &request) -> Reply {
                const int count = request.registerCount();
                const QByteArray data = request.data();
                // Accepted sizes are 2, 4, 8 or 12 registers, i.e. 1, 2, 4 or 6 floats, with
                // exactly two data bytes per register.
                if ((count != 2 && count != 4 && count != 8 && count != 12)
                    || data.size() != 2 * count)
                    return exceptionReply(0x10, 0x03);
                QMutexLocker lock(&stateMutex);
                // The key keeps each size apart, e.g. input 3 written with 8 registers is stored
                // under 308; a later write of the same size replaces it.
                written.insert(i * 100 + count, floatsOf(data));
                return echo(request);
            });
    }
    on(0x10, JunctionRegister, [this](const RegisterFrame &request) -> Reply {
        const QByteArray data = request.data();
        if (request.registerCount() != 2 || data.size() != 4)
            return exceptionReply(0x10, 0x03);
        QMutexLocker lock(&stateMutex);
        junction = floatFromLittleEndian(data);
        return echo(request);
    });
    on(0x10, MaskRegister, [this](const RegisterFrame &request) -> Reply {
        const QByteArray data = request.data();
        if (request.registerCount() != 4 || data.size() != 8)
            return exceptionReply(0x10, 0x03);
        {
            QMutexLocker lock(&stateMutex);
            // The eight bytes are folded first byte highest, so input 0 is the lowest bit of the
            // last byte.
            mask = 0;
            for (const char byte : data)
                mask = (mask << 8) | quint8(byte);
        }
        // The request's head and the first half of the mask: 13 bytes with address and check.
        return request.bytes.mid(1, 6 + 4);
    });
    // scan takes the lock itself and lets go of it before building and sending the reply.
    on(0x06, ScanRegister, [this](const RegisterFrame &request) -> Reply { return scan(request); });
}

std::unique_ptr<Engine> SimLX31::make(const CatalogOptions &options)
{
    auto logger = std::make_unique<SimLX31>(addressOption(options));
    logger->applyOptions(options);
    const float value
        = options.values.value(QStringLiteral("reading"), QStringLiteral("25")).toFloat();
    // Readings 0.1 apart from the option's value, e.g. reading=25 gives 25.0 up to 27.5 for input
    // 25.
    for (int i = 0; i < Inputs; ++i)
        logger->setReading(i, value + 0.1f * i);
    logger->setScanMs(options.values.value(QStringLiteral("scan"), QStringLiteral("0")).toInt());
    return logger;
}

Reply SimLX31::scan(const RegisterFrame &request)
{
    // Any value other than 1 is acknowledged as a plain write and takes no scan.
    if (request.value() != 1)
        return writeAcknowledge(request);
    QByteArray data;
    int delay = 0;
    {
        QMutexLocker lock(&stateMutex);
        ++scanCount;
        // Only bits 0 to 25 are consulted; mask 0x5 gives eight bytes, input 0 then input 2.
        for (int i = 0; i < Inputs; ++i) {
            if (mask & (quint64(1) << i))
                data.append(floatLittleEndian(
                    clocked ? float(wallClockInput(i + 1)) : readings.at(i)));
        }
        // Copied under the lock so the reply is sent without holding stateMutex.
        delay = scanMs;
    }
    const QByteArray body = readReply(0x03, data);
    // A scan time of 0 or less answers at once; otherwise the reply is queued and the handler
    // returns nothing.
    if (delay <= 0)
        return body;
    sendDelayed(body, delay);
    return std::nullopt;
}

void SimLX31::setReading(int input, float value)
{
    QMutexLocker lock(&stateMutex);
    readings[input] = value;
}

void SimLX31::setScanMs(int ms)
{
    QMutexLocker lock(&stateMutex);
    scanMs = ms;
}

int SimLX31::configurationWord(int input) const
{
    QMutexLocker lock(&stateMutex);
    // An index outside 0 to 63 also gives -1, as for an unwritten word.
    return words.value(input, -1);
}

QVector<float> SimLX31::coefficients(int input, int registerCount) const
{
    QMutexLocker lock(&stateMutex);
    // An empty vector when that input was never written with that register count.
    return written.value(input * 100 + registerCount);
}

quint64 SimLX31::enableMask() const
{
    QMutexLocker lock(&stateMutex);
    return mask;
}

float SimLX31::junctionTemperature() const
{
    QMutexLocker lock(&stateMutex);
    return junction;
}

int SimLX31::resets() const
{
    QMutexLocker lock(&stateMutex);
    return resetCount;
}

int SimLX31::scans() const
{
    QMutexLocker lock(&stateMutex);
    return scanCount;
}

} // namespace sim
