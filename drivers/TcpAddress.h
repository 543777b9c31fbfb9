#pragma once

#include <QHostAddress>
#include <QList>
#include <QString>

#include <functional>

// Where the link's TCP open connects and from which local addresses it tries.
namespace TcpAddress {

// The target of an address text of four dot-separated decimal parts, rebuilt from its octets
// ("010.0.0.5" is 10.0.0.5, not the octal reading 8.0.0.5). False for anything else: host names,
// parts that are not decimal digits, octets over 255.
bool parseTarget(const QString &text, QHostAddress *target);

// The local IPv4 addresses whose first three octets match the target's, in the order given, then
// one null address for an unbound attempt.
QList<QHostAddress> candidates(
    const QHostAddress &target, const QList<QHostAddress> &localAddresses);

// The computer's local addresses, every interface and every address entry in the system's order,
// or what a test put in their place.
QList<QHostAddress> localAddresses();

// Replaces the interface walk (tests); an empty function restores it.
void setLocalAddressSource(std::function<QList<QHostAddress>()> source);

} // namespace TcpAddress
