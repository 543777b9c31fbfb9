#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QFile>
#include <QHostAddress>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

#include "Collection.h"
#include "Sim.h"
#include "TcpAddress.h"

Q_DECLARE_METATYPE(Collection::Channel)

// What the register-logger tests share: a simulated logger on a pseudo-terminal or loopback TCP,
// a driver opened on it, and exported recordings written with the simulator's own check digits.
namespace bench {

template <typename Logger> struct Bench
{
    std::unique_ptr<sim::Instrument> instrument;
    Logger *logger = nullptr;

    bool start(quint8 address, sim::Link link = sim::Link::Pty)
    {
        auto engine = std::make_unique<Logger>(address);
        logger = engine.get();
        instrument = std::make_unique<sim::Instrument>(std::move(engine));
        return instrument->start(link);
    }

    bool open(Collection &driver) const
    {
        if (instrument->tcpPort() != 0)
            return driver.Open(QStringLiteral("网络"), instrument->portName(),
                QString::number(instrument->tcpPort()));
        return driver.Open(
            QStringLiteral("串口"), instrument->portName(), QStringLiteral("115200"));
    }

    // The frames the logger received, as upper-case hexadecimal text.
    QStringList frames() const
    {
        QStringList texts;
        const auto commands = instrument->recorder().commands();
        for (const sim::Recorder::Entry &entry : commands)
            texts.append(QString::fromLatin1(entry.bytes.toHex().toUpper()));
        return texts;
    }

    void forget() const { instrument->recorder().clear(); }
};

// The frame as the simulator seals it, in upper case.
inline QString sealed(const QString &text, sim::CrcOrder order)
{
    const QByteArray bytes = sim::appendCrc(QByteArray::fromHex(text.toLatin1()), order);
    return QString::fromLatin1(bytes.toHex().toUpper());
}

// The driver's TCP open walks the computer's addresses; tests stay on loopback.
struct LoopbackOnly
{
    LoopbackOnly()
    {
        TcpAddress::setLocalAddressSource(
            [] { return QList<QHostAddress> { QHostAddress(QStringLiteral("127.0.0.1")) }; });
    }
    ~LoopbackOnly() { TcpAddress::setLocalAddressSource({}); }
};

inline Collection::Channel channel(const QString &number, const QString &type, const QString &range,
    const QString &wire, const QString &unit)
{
    Collection::Channel c;
    c.number = number;
    c.type = type;
    c.range = range;
    c.wire = wire;
    c.unit = unit;
    return c;
}

// One exported recording line: its fields, then the check digits of everything before them.
inline QByteArray recordingLine(const QStringList &fields, bool upperCase = true)
{
    QByteArray line = fields.join(QLatin1Char(',')).toUtf8() + ',';
    return line + sim::xorCheckChars(line, upperCase) + "\r\n";
}

inline QString writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    file.write(bytes);
    return path;
}

} // namespace bench
