/*
 * Builds and checks Modbus RTU frames held as hexadecimal text. Each request builder concatenates
 * its header digits and passes them to seal, which appends the CRC-16 of the decoded bytes in the
 * caller's byte order. On the receiving side, holdsFrame scans raw bytes for any whole frame.
 * judgeReply (with framedLength) and judgeSizedReply decide from the digits gathered so far
 * whether a wait may end, and both rest on hasValidCheck.
 */
#include "RegisterFrame.h"

namespace RegisterFrame {

quint16 crc16(const QByteArray &bytes)
{
    // CRC-16/MODBUS: seed 0xFFFF, each byte XORed into the low end, then eight right shifts with
    // the reflected polynomial 0xA001 applied whenever a 1 bit falls out; empty input returns the
    // seed.
    quint16 crc = 0xFFFF;
    for (const char byte : bytes) {
        crc ^= static_cast<quint8>(byte);
        for (int bit = 0; bit < 8; ++bit) {
            const bool carry = crc & 0x0001;
            crc >>= 1;
            if (carry)
                crc ^= 0xA001;
        }
    }
    return crc;
}

QString checkValue(const QString &text, CrcOrder order)
{
    const quint16 crc = crc16(toBytes(text));
    // The 16-bit value is split into its two bytes and ordered by the caller's choice; hex2 gives
    // lower-case letters, hence the final toUpper, so 0xCAD5 yields CAD5 high first and D5CA low
    // first.
    const int first = order == CrcOrder::HighByteFirst ? crc >> 8 : crc & 0xFF;
    const int second = order == CrcOrder::HighByteFirst ? crc & 0xFF : crc >> 8;
    return (hex2(first) + hex2(second)).toUpper();
}

QString seal(const QString &text, CrcOrder order)
{
    return text + checkValue(text, order);
}

bool hasValidCheck(const QString &frame, CrcOrder order)
{
    // Fewer than 4 digits cannot hold a check value; only the received tail needs upper-casing,
    // since checkValue already is.
    if (frame.size() < 4)
        return false;
    return checkValue(frame.left(frame.size() - 4), order) == frame.right(4).toUpper();
}

QByteArray toBytes(const QString &frame)
{
    return QByteArray::fromHex(frame.toLatin1());
}

QString toText(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.toHex()).toUpper();
}

QString hex2(int value)
{
    return QStringLiteral("%1").arg(value, 2, 16, QLatin1Char('0'));
}

QString hex4(int value)
{
    return QStringLiteral("%1").arg(value, 4, 16, QLatin1Char('0'));
}

QString hex16(quint64 value)
{
    return QStringLiteral("%1").arg(value, 16, 16, QLatin1Char('0'));
}

QString readRequest(const QString &address, int firstRegister, int count, CrcOrder order)
{
    return seal(address + ReadRegisters + hex4(firstRegister) + hex4(count), order);
}

QString writeRequest(const QString &address, int reg, int value, CrcOrder order)
{
    return seal(address + WriteRegister + hex4(reg) + hex4(value), order);
}

QString writeManyRequest(
    const QString &address, int firstRegister, int count, const QString &data, CrcOrder order)
{
    // The byte count is half the data digits, so 8 digits give 04; an odd digit count rounds down.
    return seal(
        address + WriteRegisters + hex4(firstRegister) + hex4(count) + hex2(data.size() / 2) + data,
        order);
}

QString probeRequest(CrcOrder order)
{
    return seal(QStringLiteral("010300010001"), order);
}

QString probedAddress(const QString &reply, int replyLength)
{
    if (reply.size() != replyLength)
        return QString();
    // Digits 6-7 are the byte after the address, function and byte count, that is, the first data
    // byte.
    return reply.mid(6, 2);
}

QString serialNumberRequest(const QString &address, CrcOrder order)
{
    return seal(address + QStringLiteral("0310000005"), order);
}

QString textFromData(const QString &digits)
{
    QByteArray bytes = toBytes(digits);
    // Everything from the first zero byte on is dropped; with no zero byte the whole data is
    // decoded.
    const int zero = bytes.indexOf('\0');
    if (zero >= 0)
        bytes.truncate(zero);
    return QString::fromUtf8(bytes);
}

QString clockData(const QDateTime &time)
{
    const QDate date = time.date();
    const QTime clock = time.time();
    // Each field is one byte in lower-case hex, so hour 14 becomes 0e.
    return hex2(date.year() - 2000) + hex2(date.month()) + hex2(date.day()) + hex2(clock.hour())
        + hex2(clock.minute()) + hex2(clock.second());
}

QString clockRequest(const QString &address, const QDateTime &time, CrcOrder order)
{
    // Function 10, first register 1010, 3 registers, 6 data bytes, then clockData's six one-byte
    // fields.
    return seal(address + QStringLiteral("101010000306") + clockData(time), order);
}

QString rateCode(const QString &rate)
{
    if (rate == QStringLiteral("快速"))
        return QStringLiteral("0003");
    if (rate == QStringLiteral("中速"))
        return QStringLiteral("0002");
    if (rate == QStringLiteral("慢速"))
        return QStringLiteral("0001");
    return QStringLiteral("0000");
}

QString rateRequest(const QString &address, const QString &rate, CrcOrder order)
{
    return seal(address + QStringLiteral("06000E") + rateCode(rate), order);
}

bool holdsFrame(const QByteArray &bytes)
{
    // Tries a frame start at every offset; at + 5 <= size keeps the function and count bytes
    // readable, 5 bytes being the shortest frame. A read reply spans its count byte plus 5 bytes
    // of header and check, so count 4 gives 9 bytes; offsets with an unknown code or too few bytes
    // left are skipped.
    for (int at = 0; at + 5 <= bytes.size(); ++at) {
        const auto function = static_cast<quint8>(bytes.at(at + 1));
        int length = 0;
        if (function == 0x03 || function == 0x04)
            length = static_cast<quint8>(bytes.at(at + 2)) + 5;
        else if (function == 0x06 || function == 0x10)
            length = 8;
        else if (function & 0x80)
            length = 5;
        if (length == 0 || at + length > bytes.size())
            continue;
        const quint16 crc = crc16(bytes.mid(at, length - 2));
        const auto low = static_cast<quint8>(bytes.at(at + length - 2));
        const auto high = static_cast<quint8>(bytes.at(at + length - 1));
        // The check bytes are accepted in either order, so one scan serves instruments of both
        // orders.
        if ((low == (crc & 0xFF) && high == (crc >> 8))
            || (high == (crc & 0xFF) && low == (crc >> 8)))
            return true;
    }
    return false;
}

int framedLength(const QString &text)
{
    if (text.size() < 6)
        return 0;
    bool ok = false;
    const int function = text.mid(2, 2).toInt(&ok, 16);
    if (!ok)
        return 0;
    // Lengths are in digits: an exception reply is 5 bytes, 10 digits; a read reply with count 04
    // is 2*4+10 = 18 digits.
    if (function & 0x80)
        return 10;
    if (function == 0x03 || function == 0x04) {
        const int count = text.mid(4, 2).toInt(&ok, 16);
        return ok ? 2 * count + 10 : 0;
    }
    return 0;
}

Verdict judgeReply(const QString &text, const QString &address, CrcOrder order, int expectedLength,
    int *frameLength, bool settled)
{
    const int n = text.size();
    if (n < 6)
        return Verdict::Incomplete;
    if (!address.isEmpty() && !text.startsWith(address))
        return Verdict::Foreign;
    const int framed = framedLength(text);
    // The header's own length outranks expectedLength; with both 0, only the whole-text check
    // below can complete a frame.
    const int length = framed > 0 ? framed : expectedLength;
    if (length > 0 && n >= length) {
        if (hasValidCheck(text.left(length), order)) {
            if (frameLength)
                *frameLength = length;
            return Verdict::Complete;
        }
        // A header-sized frame that fails its check is final, while one sized only by
        // expectedLength may still complete through the rule below.
        if (framed > 0)
            return Verdict::BadCheck;
    }
    // A write acknowledged in a length other than the one expected is still a whole frame (the
    // caller judges its length). So is a read whose check value holds over what came while its
    // count byte asks for more: the count lies, and waiting for the rest would only fail the
    // unit; the caller refuses it by its length at once. Only once the line has settled, though:
    // while bytes still come, a piece of a healthy reply passes the check by chance.
    if ((framed == 0 || (length > n && n >= 10 && settled)) && hasValidCheck(text, order)) {
        if (frameLength)
            *frameLength = n;
        return Verdict::Complete;
    }
    return Verdict::Incomplete;
}

Verdict judgeSizedReply(const QString &text, const QString &address, CrcOrder order)
{
    const int n = text.size();
    if (n <= 5)
        return Verdict::Incomplete;
    if (!address.isEmpty() && !text.startsWith(address))
        return Verdict::Foreign;
    const QString function = text.mid(2, 2);
    int needed = 0;
    if (function == QLatin1String(ReadRegisters) || function == QLatin1String(WriteRegisters)) {
        bool ok = false;
        // Read and write-many frames both take the count at digits 4-5, so count 06 needs 22
        // digits; the check then runs over all of text, so trailing extra digits make it fail.
        needed = 2 * text.mid(4, 2).toInt(&ok, 16) + 10;
    } else if (function == QLatin1String(WriteRegister)) {
        needed = 16;
    } else {
        return Verdict::Foreign;
    }
    if (n < needed)
        return Verdict::Incomplete;
    return hasValidCheck(text, order) ? Verdict::Complete : Verdict::BadCheck;
}

} // namespace RegisterFrame
