#pragma once

#include <QByteArray>

// Check values and number encodings as the simulated instruments produce them. Written apart
// from the drivers' own code on purpose: a mistake shared by both would pass every test.
namespace sim {

// CRC-16/MODBUS (polynomial 0x8005 reflected, initial 0xFFFF, no final XOR), table-driven.
quint16 crc16Modbus(const QByteArray &bytes);

// The two orders in which instruments put the check value on the wire.
enum class CrcOrder {
    HighFirst, // most significant byte first
    LowFirst, // least significant byte first (the usual Modbus RTU order)
};

QByteArray crcBytes(quint16 crc, CrcOrder order);
QByteArray appendCrc(const QByteArray &frame, CrcOrder order);
// True when the last two bytes are the check value of the bytes before them.
bool crcValid(const QByteArray &frame, CrcOrder order);

// IEEE-754 values as bytes.
QByteArray floatLittleEndian(float value);
QByteArray floatBigEndian(float value);
QByteArray doubleLittleEndian(double value);
float floatFromLittleEndian(const QByteArray &bytes);
float floatFromBigEndian(const QByteArray &bytes);
double doubleFromLittleEndian(const QByteArray &bytes);

// Exclusive OR of all bytes.
quint8 xorOf(const QByteArray &bytes);
// The two check characters of a recording line: the XOR of `line` as two hexadecimal digits.
QByteArray xorCheckChars(const QByteArray &line, bool upperCase);

} // namespace sim
