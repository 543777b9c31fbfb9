/*
 * Turns an IPv4 address text into a QHostAddress and chooses the local addresses a connect tries
 * from. The interface walk can be replaced by a function that sourceMutex guards.
 */
#include "TcpAddress.h"

#include <QMutex>
#include <QMutexLocker>
#include <QNetworkAddressEntry>
#include <QNetworkInterface>
#include <QStringList>

namespace {

QMutex sourceMutex;
std::function<QList<QHostAddress>()> source;

bool parseOctets(const QString &text, quint32 *octets)
{
    // KeepEmptyParts makes 1..2.3 or a trailing dot fail on the empty part; the digit loop rejects
    // signs and spaces, and base 10 reads leading zeros as decimal.
    const QStringList parts = text.split(QLatin1Char('.'), Qt::KeepEmptyParts);
    if (parts.size() != 4)
        return false;
    for (int i = 0; i < 4; ++i) {
        const QString &part = parts.at(i);
        if (part.isEmpty())
            return false;
        for (const QChar c : part) {
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return false;
        }
        bool ok = false;
        const uint value = part.toUInt(&ok, 10);
        if (!ok || value > 255)
            return false;
        octets[i] = value;
    }
    return true;
}

} // namespace

namespace TcpAddress {

bool parseTarget(const QString &text, QHostAddress *target)
{
    quint32 octets[4];
    if (!parseOctets(text, octets))
        return false;
    if (target)
        target->setAddress((octets[0] << 24) | (octets[1] << 16) | (octets[2] << 8) | octets[3]);
    return true;
}

QList<QHostAddress> candidates(
    const QHostAddress &target, const QList<QHostAddress> &localAddresses)
{
    const quint32 t = target.toIPv4Address();
    QList<QHostAddress> result;
    for (const QHostAddress &local : localAddresses) {
        if (local.protocol() != QAbstractSocket::IPv4Protocol)
            continue;
        if ((local.toIPv4Address() >> 8) == (t >> 8))
            result.append(local);
    }
    // The null entry is always appended, so the list is never empty even with no matching local
    // address.
    result.append(QHostAddress());
    return result;
}

QList<QHostAddress> localAddresses()
{
    std::function<QList<QHostAddress>()> injected;
    {
        QMutexLocker lock(&sourceMutex);
        // Copied under the lock and called after it is released, so a slow source does not block
        // setLocalAddressSource.
        injected = source;
    }
    if (injected)
        return injected();
    QList<QHostAddress> result;
    const QList<QNetworkInterface> interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface &interface : interfaces) {
        const QList<QNetworkAddressEntry> entries = interface.addressEntries();
        for (const QNetworkAddressEntry &entry : entries)
            result.append(entry.ip());
    }
    return result;
}

void setLocalAddressSource(std::function<QList<QHostAddress>()> newSource)
{
    QMutexLocker lock(&sourceMutex);
    source = std::move(newSource);
}

} // namespace TcpAddress
