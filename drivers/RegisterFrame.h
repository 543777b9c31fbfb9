#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

// The register frames the maker's loggers and thermometer speak: Modbus RTU frames carried as
// hexadecimal text (two digits a byte, in wire order) and closed by a CRC-16/MODBUS check value.
// Instruments disagree on the order of the check value's two bytes, so every function that
// produces or checks one takes that order. Nothing here touches a link: these are plain functions
// the drivers (acquisition loggers and reference thermometers alike) build their exchanges from.
namespace RegisterFrame {

enum class CrcOrder {
    HighByteFirst, // "010300010001" closes with CAD5
    LowByteFirst // the usual Modbus RTU order: "010300010001" closes with D5CA
};

// Function codes used by the instruments.
constexpr char ReadRegisters[] = "03";
constexpr char WriteRegister[] = "06";
constexpr char WriteRegisters[] = "10";

quint16 crc16(const QByteArray &bytes);

// The check value of a frame text (without its own check value), 4 upper-case digits.
QString checkValue(const QString &text, CrcOrder order);
// The frame text followed by its check value.
QString seal(const QString &text, CrcOrder order);
// True when the last 4 digits are the check value of everything before them.
bool hasValidCheck(const QString &frame, CrcOrder order);

// Case plays no part on the wire; replies are always examined as upper-case text.
QByteArray toBytes(const QString &frame);
QString toText(const QByteArray &bytes);

// Numbers inside frames: "%1" with a field width and base 16, so letters come out in lower case.
QString hex2(int value); // one byte: 2 digits
QString hex4(int value); // a register address, count or word: 4 digits
QString hex16(quint64 value); // a 64-bit mask: 16 digits, high byte first

// Requests. `address` is the slave address as 2 digits (may be empty, see the serial number).
QString readRequest(const QString &address, int firstRegister, int count, CrcOrder order);
QString writeRequest(const QString &address, int reg, int value, CrcOrder order);
// Write several registers; `data` holds 2 digits a byte.
QString writeManyRequest(
    const QString &address, int firstRegister, int count, const QString &data, CrcOrder order);

// The address probe: read register 1 of slave 1. Instruments at any address answer it, with
// their own address in the first data byte.
QString probeRequest(CrcOrder order);
// The address carried by a probe reply of exactly `replyLength` digits (12 for the loggers, 14 for
// the thermometer); empty when the reply has another length.
QString probedAddress(const QString &reply, int replyLength);

// The serial number: 10 bytes (5 registers from 0x1000), read as UTF-8 up to the first zero byte.
QString serialNumberRequest(const QString &address, CrcOrder order);
constexpr int SerialNumberReplyLength = 30;
QString textFromData(const QString &digits);

// The clock: write 3 registers from 0x1010 with year - 2000, month, day, hour, minute, second.
QString clockData(const QDateTime &time);
QString clockRequest(const QString &address, const QDateTime &time, CrcOrder order);

// The scan rate: write register 0x000E with the rate's code.
QString rateCode(const QString &rate);
QString rateRequest(const QString &address, const QString &rate, CrcOrder order);
constexpr int RateReplyLength = 16;

// Whether `bytes` hold a whole frame somewhere, of any slave, in either order of the check value:
// a read's or an exception's by its header, a write's acknowledgement of 8 bytes.
bool holdsFrame(const QByteArray &bytes);

// What a reply wait makes of the bytes received so far.
enum class Verdict {
    Incomplete, // poll again
    Complete, // a whole frame whose check value matches
    Foreign, // another slave's reply, or (sized rule) an unknown function code: stop at once
    BadCheck // a frame of its declared size whose check value is wrong
};

// The digits of the reply frame at the start of `text` as its own header tells them: a read reply
// ("03", "04") by its byte count, an exception reply (the function code's high bit set) 10; 0 when
// the header does not tell (the loggers acknowledge their writes in lengths of their own) or has
// not arrived yet.
int framedLength(const QString &text);

// The loggers' rule: at least 6 digits, beginning with `address` when one is known. A frame is
// taken by its own length and check value: the length its header gives (see framedLength), or
// else `expectedLength` (the acknowledgement the request is answered with; 0: not known), and
// `frameLength` is set to it; bytes after the frame are no part of it. A frame whose header
// gives its length and whose check value is wrong is BadCheck at once. A frame of no length
// known is complete once the check value holds over everything received, and so is a frame whose
// count byte asks for more than came while the check value holds over what came (its length is
// then what came, for the caller to refuse) - but only once the line has `settled` (nothing more
// came for a quiet time): a piece of a reply still arriving ends in a valid check value by chance
// now and then, and is Incomplete until then.
Verdict judgeReply(const QString &text, const QString &address, CrcOrder order,
    int expectedLength = 0, int *frameLength = nullptr, bool settled = true);

// The thermometer's rule: a frame is complete once it holds as many digits as its function code
// and byte count declare ("03"/"10": 2 x count + 10; "06": 16); any other function code (an
// exception reply among them) stops the wait; a complete frame with a wrong check value fails.
Verdict judgeSizedReply(const QString &text, const QString &address, CrcOrder order);

} // namespace RegisterFrame
