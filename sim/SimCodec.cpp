/*
 * Implements the check values and byte encodings the simulated instruments put on the wire: a
 * table-driven CRC with a choice of byte order, XOR check characters, and IEEE-754 floats and
 * doubles copied to and from bytes. Encoders copy the value's memory and reverse it for big-endian
 * output, relying on a little-endian host. Decoders return 0 when given too few bytes.
 */
#include "SimCodec.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace sim {

namespace {

// Each entry is the result of eight right-shift steps on one byte value, so crc16Modbus handles a
// whole byte per lookup.
std::array<quint16, 256> makeTable()
{
    std::array<quint16, 256> table {};
    for (int n = 0; n < 256; ++n) {
        quint16 value = static_cast<quint16>(n);
        for (int bit = 0; bit < 8; ++bit)
            value = (value & 1u) ? static_cast<quint16>((value >> 1) ^ 0xA001u)
                                 : static_cast<quint16>(value >> 1);
        table[static_cast<size_t>(n)] = value;
    }
    return table;
}

QByteArray bytesOf(const void *data, int size, bool reverse)
{
    QByteArray out(static_cast<const char *>(data), size);
    // The code runs on little-endian machines only (x86-64, ARM64 in little-endian mode).
    if (reverse)
        std::reverse(out.begin(), out.end());
    return out;
}

} // namespace

quint16 crc16Modbus(const QByteArray &bytes)
{
    static const std::array<quint16, 256> table = makeTable();
    // Starts at 0xFFFF. Each input byte is XORed into the low byte of the CRC to pick the table
    // entry, and the CRC is shifted right by eight.
    quint16 crc = 0xFFFF;
    for (const char c : bytes) {
        const quint8 index = static_cast<quint8>(crc ^ static_cast<quint8>(c));
        crc = static_cast<quint16>((crc >> 8) ^ table[index]);
    }
    return crc;
}

QByteArray crcBytes(quint16 crc, CrcOrder order)
{
    const char high = static_cast<char>(crc >> 8);
    const char low = static_cast<char>(crc & 0xFF);
    QByteArray out;
    if (order == CrcOrder::HighFirst) {
        out.append(high);
        out.append(low);
    } else {
        out.append(low);
        out.append(high);
    }
    return out;
}

QByteArray appendCrc(const QByteArray &frame, CrcOrder order)
{
    return frame + crcBytes(crc16Modbus(frame), order);
}

bool crcValid(const QByteArray &frame, CrcOrder order)
{
    // Needs at least one body byte plus the two check bytes, and compares the check bytes in the
    // given order.
    if (frame.size() < 3)
        return false;
    const QByteArray body = frame.left(frame.size() - 2);
    return crcBytes(crc16Modbus(body), order) == frame.right(2);
}

QByteArray floatLittleEndian(float value)
{
    return bytesOf(&value, 4, false);
}

QByteArray floatBigEndian(float value)
{
    return bytesOf(&value, 4, true);
}

QByteArray doubleLittleEndian(double value)
{
    return bytesOf(&value, 8, false);
}

float floatFromLittleEndian(const QByteArray &bytes)
{
    float value = 0.0f;
    if (bytes.size() >= 4)
        std::memcpy(&value, bytes.constData(), 4);
    return value;
}

float floatFromBigEndian(const QByteArray &bytes)
{
    if (bytes.size() < 4)
        return 0.0f;
    // Only the first four bytes are reversed and read; any later bytes are ignored.
    QByteArray reversed = bytes.left(4);
    std::reverse(reversed.begin(), reversed.end());
    return floatFromLittleEndian(reversed);
}

double doubleFromLittleEndian(const QByteArray &bytes)
{
    double value = 0.0;
    if (bytes.size() >= 8)
        std::memcpy(&value, bytes.constData(), 8);
    return value;
}

quint8 xorOf(const QByteArray &bytes)
{
    quint8 value = 0;
    for (const char c : bytes)
        value ^= static_cast<quint8>(c);
    return value;
}

QByteArray xorCheckChars(const QByteArray &line, bool upperCase)
{
    static const char upper[] = "0123456789ABCDEF";
    static const char lower[] = "0123456789abcdef";
    const char *digits = upperCase ? upper : lower;
    const quint8 value = xorOf(line);
    QByteArray out;
    // The high nibble comes first, so an XOR value of 0x3A gives "3A" or "3a".
    out.append(digits[value >> 4]);
    out.append(digits[value & 0x0F]);
    return out;
}

} // namespace sim
