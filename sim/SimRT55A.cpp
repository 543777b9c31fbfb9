/*
 * Simulates the RT55A thermometer as a register engine: the constructor registers one handler per
 * request it knows, keyed by function and start register, and a fallback that answers any other
 * request with exception 0x02. handle() runs before that table: it passes the address probe
 * through whatever address it carries, drops other requests not for this address, and serves
 * exception replies armed with failWithException. Every field the setters and getters share with
 * the handlers is read and written under stateMutex.
 */
#include "SimRT55A.h"

#include <QMutexLocker>

#include "SimCatalog.h"
#include "SimCodec.h"
#include "ThermalModel.h"

namespace sim {

namespace {

constexpr quint8 ProbeAddress = 0x01;
constexpr int SerialBytes = 10;
constexpr int Coefficients = 6;

// Puts the function above the 16-bit register, so each pair gets its own key: function 0x03,
// register 0x0019 gives 0x030019.
quint32 key(quint8 function, quint16 reg)
{
    return (quint32(function) << 16) | reg;
}

} // namespace

SimRT55A::SimRT55A(quint8 address, ThermalModel *thermal)
    : RegisterEngine(address, CrcOrder::LowFirst)
    , thermalModel(thermal)
{
    // Address 01 is admitted as well as the thermometer's own, so the probe is not refused when
    // the two differ.
    setAddressFilter([this](quint8 requestAddress) {
        return requestAddress == ProbeAddress || requestAddress == this->address();
    });
    on(0x03, AddressRegister, [this](const RegisterFrame &request) -> Reply {
        if (request.registerCount() != 1)
            return std::nullopt;
        // Answered from address 01 with two data bytes, the first the thermometer's own address.
        QByteArray frame;
        // The frame starts with 01 and the read reply follows; for a thermometer at 0x05 the data
        // bytes are 05 00. It goes out through replyRaw, and the handler returns no reply of its
        // own.
        frame.append(char(ProbeAddress));
        frame.append(readReply(0x03, QByteArray(1, char(this->address())) + QByteArray(1, '\0')));
        replyRaw(frame);
        return std::nullopt;
    });
    on(0x03, SerialRegister, [this](const RegisterFrame &request) -> Reply {
        if (request.registerCount() != SerialBytes / 2)
            return exceptionReply(0x03, 0x02);
        QMutexLocker lock(&stateMutex);
        // The serial number is cut to 10 bytes or padded with zero bytes: a 7-byte text gets 3
        // zeros.
        QByteArray data = serial.left(SerialBytes);
        data.append(QByteArray(SerialBytes - data.size(), '\0'));
        return readReply(0x03, data);
    });
    on(0x03, TemperatureRegister, [this](const RegisterFrame &request) -> Reply {
        if (request.registerCount() != 4)
            return exceptionReply(0x03, 0x02);
        ThermalModel *thermal = nullptr;
        double celsius = 0.0;
        {
            QMutexLocker lock(&stateMutex);
            thermal = thermalModel;
            celsius = temperature;
        }
        if (thermal)
            celsius = thermal->referenceTemperature();
        return readReply(0x03, doubleLittleEndian(celsius));
    });
    on(0x10, CoefficientRegister, [this](const RegisterFrame &request) -> Reply {
        const QByteArray data = request.data();
        // Six doubles of eight bytes each: 24 registers and 48 data bytes, otherwise exception
        // 0x03.
        if (request.registerCount() != 4 * Coefficients || data.size() != 8 * Coefficients)
            return exceptionReply(0x10, 0x03);
        {
            QMutexLocker lock(&stateMutex);
            // Each write replaces the earlier values whole, and writes counts every accepted
            // write.
            written.clear();
            for (int i = 0; i < Coefficients; ++i)
                written.append(doubleFromLittleEndian(data.mid(8 * i, 8)));
            ++writes;
        }
        return readReply(0x10, data);
    });
    setFallback([](const RegisterFrame &request) -> Reply {
        return exceptionReply(request.function(), 0x02);
    });
}

std::unique_ptr<Engine> SimRT55A::make(const CatalogOptions &options)
{
    // An address outside 1 to 247, or not a number, warns and keeps 1; base 0 reads "0x10" as 16
    // and "010" as octal 8.
    quint8 address = 1;
    const QString text = options.values.value(QStringLiteral("address"));
    if (!text.isEmpty()) {
        bool ok = false;
        const int value = text.toInt(&ok, 0);
        if (ok && value >= 1 && value <= 247)
            address = quint8(value);
        else
            qWarning("address: a number from 1 to 247 (0x01 to 0xF7); using 1");
    }
    auto engine = std::make_unique<SimRT55A>(address);
    const QString serialText = options.values.value(QStringLiteral("serial"));
    // An empty serial keeps DefaultSerial.
    if (!serialText.isEmpty())
        engine->setSerialNumber(serialText.toUtf8());
    engine->setTemperature(
        options.values.value(QStringLiteral("temperature"), QStringLiteral("25")).toDouble());
    return engine;
}

void SimRT55A::setSerialNumber(const QByteArray &text)
{
    QMutexLocker lock(&stateMutex);
    serial = text;
}

void SimRT55A::setThermalModel(ThermalModel *thermal)
{
    QMutexLocker lock(&stateMutex);
    thermalModel = thermal;
}

void SimRT55A::setTemperature(double celsius)
{
    QMutexLocker lock(&stateMutex);
    temperature = celsius;
}

void SimRT55A::failWithException(quint8 function, quint16 startRegister, quint8 code, int times)
{
    QMutexLocker lock(&stateMutex);
    exceptions.insert(key(function, startRegister), qMakePair(code, times));
}

QVector<double> SimRT55A::coefficients() const
{
    QMutexLocker lock(&stateMutex);
    return written;
}

int SimRT55A::coefficientWrites() const
{
    QMutexLocker lock(&stateMutex);
    return writes;
}

Reply SimRT55A::handle(const RegisterFrame &request)
{
    // The probe goes to address 01 whatever the thermometer's own.
    if (request.function() == 0x03 && request.startRegister() == AddressRegister)
        return RegisterEngine::handle(request);
    // Every other request must carry this thermometer's own address; frames for 01 let in by the
    // filter stop here unless 01 is its address.
    if (request.address() != address())
        return std::nullopt;
    {
        QMutexLocker lock(&stateMutex);
        auto found = exceptions.find(key(request.function(), request.startRegister()));
        // A count of 0 is used up and falls through; a negative count never runs out, so that
        // exception answers every later matching request.
        if (found != exceptions.end() && found->second != 0) {
            if (found->second > 0)
                --found->second;
            return exceptionReply(request.function(), found->first);
        }
    }
    return RegisterEngine::handle(request);
}

} // namespace sim
