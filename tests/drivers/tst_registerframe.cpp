/*
 * Exercises a hex-text Modbus-style frame helper: CRC check values in either byte order, verdicts
 * on partial replies, request builders, a polling reply wait and a retrying exchange. The wait
 * reads its input through a ReceiveBuffer of callbacks, which two fakes supply. ScriptedBuffer
 * releases pieces by the DriverTiming ReplyPoll counter. TimedBuffer releases them by a simulated
 * clock built from that counter and its own look count. So each wait scenario resets the counters
 * first and creates a DriverTiming::Scale of 0.0. The exchange scenario scripts send and receive
 * to count attempts through the same counter set.
 */
#include <QtTest>

#include <limits>

#include "DriverTiming.h"
#include "support/LogLines.h"
#include "RegisterExchange.h"
#include "RegisterFrame.h"

using RegisterFrame::CrcOrder;
using RegisterFrame::Verdict;
using RegisterFrame::WaitEnd;

// Registering the enums lets addColumn and QFETCH carry them in data rows.
Q_DECLARE_METATYPE(RegisterFrame::CrcOrder)
Q_DECLARE_METATYPE(RegisterFrame::Verdict)
Q_DECLARE_METATYPE(RegisterFrame::WaitEnd)

namespace {

// A receive buffer whose content grows by script: `pieces[n]` is appended before poll n + 1.
struct ScriptedBuffer
{
    // Keyed by poll index; value() yields an empty array for an index with no piece, so gaps in
    // the script cost nothing.
    QMap<int, QByteArray> pieces;
    // What the wait sees as received so far; clear empties it and a timeout or verdict may leave
    // it non-empty.
    QByteArray bytes;
    // Index of the first piece not yet appended; without it a second look in the same poll would
    // append the same pieces again.
    int delivered = 0;
    // Counts copy calls; replyWait expects one more than the polls, for the look made before any
    // poll.
    int looks = 0;
    int clears = 0;

    // The callbacks capture this, so the buffer must outlive the returned ReceiveBuffer; only copy
    // and clear are set here.
    RegisterFrame::ReceiveBuffer access()
    {
        RegisterFrame::ReceiveBuffer buffer;
        // Piece i arrives once the wait has begun its i-th poll (piece 0 before the first).
        buffer.copy = [this] {
            const int poll = DriverTiming::count(DriverTiming::ReplyPoll);
            // For example, with delivered at 1 and the poll count at 3, pieces 1, 2 and 3 are
            // appended and delivered becomes 4, so a piece at index 3 shows on the look that
            // follows the third poll.
            for (int i = delivered; i <= poll; ++i)
                bytes += pieces.value(i);
            delivered = poll + 1;
            ++looks;
            return bytes;
        };
        buffer.clear = [this] {
            bytes.clear();
            ++clears;
        };
        return buffer;
    }
};

// A receive buffer on a clock of its own: each piece arrives at its moment (ms), and the clock
// stands at `firstLookMs` when the wait first looks and moves on 10 ms with each poll it begins. A wait that looks again and again without
// polling stops the clock: past SpinLimit looks each look moves it on 1 ms, so such a wait ends
// and its looks tell it.
struct TimedBuffer
{
    // Up to this many looks the clock ignores looks; each one beyond adds 1 ms, so a wait spinning
    // on copy without polling still sees time pass.
    static constexpr int SpinLimit = 100000;
    // Must be sorted by time: deliver stops at the first piece not yet due.
    QList<QPair<qint64, QByteArray>> pieces; // in order of arrival
    // Clock value at poll 0, that is at the wait's first look.
    qint64 firstLookMs = 0;
    // measuring() reports true while the clock is below this.
    qint64 measuredAtMs = 1000;
    QByteArray bytes;
    // Stays -1 until a piece arrives; msSinceArrival then reports the largest qint64.
    qint64 lastArrivalMs = -1;
    int next = 0;
    int looks = 0;

    // For example, a first look at 800 ms after 3 polls and 500 looks gives 800 + 30 + 0 = 830; at
    // 100005 looks it would add 5 more.
    qint64 now() const
    {
        return firstLookMs + 10 * qint64(DriverTiming::count(DriverTiming::ReplyPoll))
            + qMax(0, looks - SpinLimit);
    }
    // Appends every piece due by now in arrival order and records the time of the last one
    // appended.
    void deliver()
    {
        while (next < pieces.size() && pieces.at(next).first <= now()) {
            const QPair<qint64, QByteArray> &piece = pieces.at(next++);
            bytes += piece.second;
            lastArrivalMs = piece.first;
        }
    }
    RegisterFrame::ReceiveBuffer access()
    {
        RegisterFrame::ReceiveBuffer buffer;
        buffer.copy = [this] {
            // The look is counted before delivery so a spinning wait's own looks advance the clock
            // that releases pieces.
            ++looks;
            deliver();
            return bytes;
        };
        buffer.clear = [this] { bytes.clear(); };
        // Removes only the first count bytes, leaving whatever followed the consumed frame in
        // place.
        buffer.dropFront = [this](int count) { bytes.remove(0, count); };
        // For example, a piece at 800 ms seen when the clock stands at 830 gives 30.
        buffer.msSinceArrival = [this] {
            return lastArrivalMs < 0 ? std::numeric_limits<qint64>::max() : now() - lastArrivalMs;
        };
        return buffer;
    }
    std::function<bool()> measuring()
    {
        // Reads the same clock as delivery, so measuring ends at a poll count that depends on
        // firstLookMs.
        return [this] { return now() < measuredAtMs; };
    }
};

// Seals the hex text with its check value and turns it into raw bytes, as a unit would put it on
// the line.
QByteArray frameBytes(const QString &text, CrcOrder order)
{
    return RegisterFrame::toBytes(RegisterFrame::seal(text, order));
}

} // namespace

// Each slot with a _data partner runs once per row that the partner adds.
class TestRegisterFrame : public QObject
{
    Q_OBJECT

private slots:
    void checkValueByteOrder_data();
    void checkValueByteOrder();
    void sealedFrameValidatesOnlyInItsOwnOrder();
    void loggerReplyRule_data();
    void loggerReplyRule();
    void shortReadTakenOnlyOnceSettled();
    void sizedReplyRule_data();
    void sizedReplyRule();
    void probeReplyLength_data();
    void probeReplyLength();
    void clockFieldsAreLowerCaseHex();
    void rateCodes_data();
    void rateCodes();
    void serialNumberText_data();
    void serialNumberText();
    void requestsCarryAddressFunctionAndByteCount();
    void textAndBytesRoundTrip();
    void replyWait_data();
    void replyWait();
    void keptBytesCompleteOnTheNextWait();
    void bytesAfterTheFrameAreDroppedAndTold();
    void aLateLookJudgesNoiseAsAPromptOne_data();
    void aLateLookJudgesNoiseAsAPromptOne();
    void exchangeAttempts_data();
    void exchangeAttempts();
};

void TestRegisterFrame::checkValueByteOrder_data()
{
    // Text is hex digits without a check value; the other two columns are the 4-digit check value
    // in each byte order.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("highFirst");
    QTest::addColumn<QString>("lowFirst");
    // Published Modbus RTU examples: the wire order is the low-first column.
    QTest::newRow("probe") << "010300010001"
                           << "CAD5"
                           << "D5CA";
    QTest::newRow("read 10 registers") << "01030000000A"
                                       << "CDC5"
                                       << "C5CD";
    QTest::newRow("slave 17") << "1103006B0003"
                              << "8776"
                              << "7687";
    // Lower-case input gives the same upper-case check value as the row above.
    QTest::newRow("lower-case digits") << "1103006b0003"
                                       << "8776"
                                       << "7687";
    // With no bytes the check value is FFFF in both orders, since swapping its two equal bytes
    // changes nothing.
    QTest::newRow("empty") << ""
                           << "FFFF"
                           << "FFFF";
}

void TestRegisterFrame::checkValueByteOrder()
{
    QFETCH(QString, text);
    QFETCH(QString, highFirst);
    QFETCH(QString, lowFirst);
    QCOMPARE(RegisterFrame::checkValue(text, CrcOrder::HighByteFirst), highFirst);
    // The low-first value is the high-first one with its two bytes swapped, e.g. CAD5 against
    // D5CA.
    QCOMPARE(RegisterFrame::checkValue(text, CrcOrder::LowByteFirst), lowFirst);
}

void TestRegisterFrame::sealedFrameValidatesOnlyInItsOwnOrder()
{
    // seal appends the check value in the given order, giving the 16-digit frames compared below.
    const QString high = RegisterFrame::seal("010300010001", CrcOrder::HighByteFirst);
    const QString low = RegisterFrame::seal("010300010001", CrcOrder::LowByteFirst);
    QCOMPARE(high, QString("010300010001CAD5"));
    QCOMPARE(low, QString("010300010001D5CA"));
    QVERIFY(RegisterFrame::hasValidCheck(high, CrcOrder::HighByteFirst));
    QVERIFY(!RegisterFrame::hasValidCheck(high, CrcOrder::LowByteFirst));
    QVERIFY(RegisterFrame::hasValidCheck(low, CrcOrder::LowByteFirst));
    QVERIFY(!RegisterFrame::hasValidCheck(low, CrcOrder::HighByteFirst));
    // Three digits cannot hold even a check value and are refused.
    QVERIFY(!RegisterFrame::hasValidCheck("CAD", CrcOrder::HighByteFirst));
}

void TestRegisterFrame::loggerReplyRule_data()
{
    // judgeReply returns a verdict on the text so far and, on Complete, the frame's length in hex
    // digits through its last argument.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("address");
    QTest::addColumn<CrcOrder>("order");
    // 0 means no length is known; the rows show a frame that validates at its own length is taken
    // even when this differs.
    QTest::addColumn<int>("expected"); // the acknowledgement's length the caller expects
    QTest::addColumn<Verdict>("verdict");
    QTest::addColumn<int>("frame"); // digits taken as the frame

    const CrcOrder low = CrcOrder::LowByteFirst;
    const CrcOrder high = CrcOrder::HighByteFirst;
    // 8 digits plus 4 check digits: a 12-digit frame.
    const QString probeReply = RegisterFrame::seal("01030105", low);
    const QString at05 = RegisterFrame::seal("05060010000300", high);
    // Count byte 08: 3 header bytes, 8 data bytes and 2 check bytes, so 13 bytes or 26 digits.
    const QString reading = RegisterFrame::seal("0503080000C8410000A041", low);
    QString badReading = reading;
    // Changing the last digit between 0 and 1 makes the check text differ from the true one.
    badReading[badReading.size() - 1] = badReading.back() == QLatin1Char('0') ? '1' : '0';
    // 6 digits plus check: a 10-digit frame.
    const QString exception = RegisterFrame::seal("058602", low);

    QTest::newRow("nothing yet") << "" << "" << low << 0 << Verdict::Incomplete << 0;
    // Under six digits nothing is judged, not even the address; the six-digit row at the end is
    // already Foreign.
    QTest::newRow("five digits of another slave")
        << "01030" << "05" << low << 0 << Verdict::Incomplete << 0;
    // An empty kept address accepts a reply from any slave.
    QTest::newRow("complete, no address kept")
        << probeReply << "" << low << 0 << Verdict::Complete << 12;
    QTest::newRow("first piece") << probeReply.left(8) << "" << low << 0 << Verdict::Incomplete << 0;
    QTest::newRow("read frame in the other byte order is a bad one")
        << probeReply << "" << high << 0 << Verdict::BadCheck << 0;
    // The count byte fixes the length at 26, so the stray A5 is left out of the frame.
    QTest::newRow("read frame by its byte count, stray bytes after it")
        << reading + "A5" << "05" << low << 0 << Verdict::Complete << 26;
    // Only the first of the two frames is taken, at 26 digits.
    QTest::newRow("read frame twice in one chunk")
        << reading + reading << "05" << low << 0 << Verdict::Complete << 26;
    QTest::newRow("read frame with a wrong check value fails at its length")
        << badReading << "05" << low << 0 << Verdict::BadCheck << 0;
    // The stray 0D0A does not rescue the frame: the check fails at the count's length.
    QTest::newRow("read frame with a wrong check value, stray bytes after it")
        << badReading + "0D0A" << "05" << low << 0 << Verdict::BadCheck << 0;
    // The count byte says 9 bytes, 8 came, and the check value holds over them: no wait for
    // the byte that will never come.
    const QString lyingCount = RegisterFrame::seal("0503090000C8410000A041", low);
    // The count byte calls for 28 digits; with five arguments the 26 that validate are Complete,
    // while shortReadTakenOnlyOnceSettled shows a false sixth argument gives Incomplete.
    QTest::newRow("read frame whose count byte lies, check value right")
        << lyingCount << "05" << low << 0 << Verdict::Complete << 26;
    // With A5 appended the text reaches the count's 28 digits and the check fails there.
    QTest::newRow("read frame whose count byte lies, a byte after it: refused at its length")
        << lyingCount + "A5"
        << "05" << low << 0 << Verdict::BadCheck << 0;
    QTest::newRow("read frame not yet whole")
        << reading.left(20) << "05" << low << 0 << Verdict::Incomplete << 0;
    // The exception frame is 10 digits and is taken at that length although 30 were expected.
    QTest::newRow("exception reply by its own length, stray bytes after it")
        << exception + "00" << "05" << low << 30 << Verdict::Complete << 10;
    // The write acknowledgement has no count byte; the expected 18 places its end, leaving 0000
    // stray.
    QTest::newRow("write acknowledged in the length expected, stray bytes after it")
        << at05 + "0000" << "05" << high << 18 << Verdict::Complete << 18;
    // With no length known the whole 22 digits must validate, and with the stray bytes they never
    // do.
    QTest::newRow("write acknowledged, length not known: stray bytes never validate")
        << at05 + "0000" << "05" << high << 0 << Verdict::Incomplete << 0;
    // The 18-digit frame validates and is taken though 26 were expected.
    QTest::newRow("write acknowledged in a length other than expected")
        << at05 << "05" << high << 26 << Verdict::Complete << 18;
    QTest::newRow("kept address 05, reply from 01")
        << probeReply << "05" << low << 0 << Verdict::Foreign << 0;
    QTest::newRow("kept address 05, reply from 05")
        << at05 << "05" << high << 0 << Verdict::Complete << 18;
    // Six digits already carry the address 05, so the kept 01 refuses it before any check value
    // has arrived.
    QTest::newRow("address compared before the check value")
        << at05.left(6) << "01" << high << 0 << Verdict::Foreign << 0;
}

void TestRegisterFrame::loggerReplyRule()
{
    QFETCH(QString, text);
    QFETCH(QString, address);
    QFETCH(CrcOrder, order);
    QFETCH(int, expected);
    QFETCH(Verdict, verdict);
    QFETCH(int, frame);
    // Rows that are not Complete expect this to read 0 after the call.
    int length = 0;
    QCOMPARE(RegisterFrame::judgeReply(text, address, order, expected, &length), verdict);
    QCOMPARE(length, frame);
}

// A read short of its count byte whose check value holds is taken as what came only once the
// line has settled; the frames whose length is known are taken as they come.
void TestRegisterFrame::shortReadTakenOnlyOnceSettled()
{
    const CrcOrder low = CrcOrder::LowByteFirst;
    const QString lyingCount = RegisterFrame::seal("0503090000C8410000A041", low);
    const QString reading = RegisterFrame::seal("0503080000C8410000A041", low);
    const QString ack = RegisterFrame::seal("05060010000300", low);
    // The same length variable is reused; after the unsettled call it still reads 0.
    int length = 0;
    QCOMPARE(
        RegisterFrame::judgeReply(lyingCount, "05", low, 0, &length, false), Verdict::Incomplete);
    QCOMPARE(length, 0);
    // The true sixth argument, a settled line, lets the short read through at 26 digits.
    QCOMPARE(RegisterFrame::judgeReply(lyingCount, "05", low, 0, &length, true), Verdict::Complete);
    QCOMPARE(length, 26);
    // A read whose count byte is right and the write acknowledgement are taken without settling.
    QCOMPARE(RegisterFrame::judgeReply(reading, "05", low, 0, &length, false), Verdict::Complete);
    QCOMPARE(length, 26);
    QCOMPARE(RegisterFrame::judgeReply(ack, "05", low, 0, &length, false), Verdict::Complete);
    QCOMPARE(length, 18);
}

void TestRegisterFrame::sizedReplyRule_data()
{
    // judgeSizedReply gives only a verdict, always in the low-first order here.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("address");
    QTest::addColumn<Verdict>("verdict");

    const CrcOrder order = CrcOrder::LowByteFirst;
    // Address 01, function 03, count 02, two data bytes: 10 digits, 14 with the check.
    const QString probe = RegisterFrame::seal("0103020500", order);
    QString badCheck = probe;
    // Replaces the last digit with 1 or 0, whichever differs, so the check fails at full size.
    badCheck.replace(probe.size() - 1, 1, probe.endsWith('0') ? "1" : "0");

    QTest::newRow("five digits") << probe.left(5) << "" << Verdict::Incomplete;
    QTest::newRow("14-digit probe reply") << probe << "" << Verdict::Complete;
    // Twelve digits fall short of the 14 the count byte sets.
    QTest::newRow("probe reply short of its byte count")
        << probe.left(12) << "" << Verdict::Incomplete;
    QTest::newRow("wrong check value at full size") << badCheck << "" << Verdict::BadCheck;
    // Under this rule an exception reply from the kept address is Foreign, where the logger rule
    // took it as Complete.
    QTest::newRow("exception reply stops at once")
        << RegisterFrame::seal("058302", order) << "05" << Verdict::Foreign;
    QTest::newRow("single-register write echo")
        << RegisterFrame::seal("05060019000A", order) << "05" << Verdict::Complete;
    // The echo's 12 digits without a check value are not yet enough.
    QTest::newRow("single-register write echo, partial")
        << QString("05060019000A") << "05" << Verdict::Incomplete;
    QTest::newRow("another slave") << probe << "05" << Verdict::Foreign;
}

void TestRegisterFrame::sizedReplyRule()
{
    QFETCH(QString, text);
    QFETCH(QString, address);
    QFETCH(Verdict, verdict);
    QCOMPARE(RegisterFrame::judgeSizedReply(text, address, CrcOrder::LowByteFirst), verdict);
}

void TestRegisterFrame::probeReplyLength_data()
{
    // probedAddress is given a reply and the length it must have.
    QTest::addColumn<QString>("reply");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("address");

    const QString logger = RegisterFrame::seal("01030105", CrcOrder::LowByteFirst);
    const QString thermometer = RegisterFrame::seal("0103020500", CrcOrder::LowByteFirst);
    // The rows show it returns the first data byte's two digits when the reply has the given
    // length, and an empty string otherwise: the 12-digit reply yields 05 at 12 and nothing at 14.
    QTest::newRow("logger reply, logger rule") << logger << 12 << "05";
    QTest::newRow("thermometer reply, logger rule") << thermometer << 12 << "";
    QTest::newRow("thermometer reply, thermometer rule") << thermometer << 14 << "05";
    QTest::newRow("logger reply, thermometer rule") << logger << 14 << "";
    // F7 comes back as F7, without case conversion.
    QTest::newRow("letters kept as received")
        << RegisterFrame::seal("010301F7", CrcOrder::HighByteFirst) << 12 << "F7";
}

void TestRegisterFrame::probeReplyLength()
{
    QFETCH(QString, reply);
    QFETCH(int, length);
    QFETCH(QString, address);
    QCOMPARE(RegisterFrame::probedAddress(reply, length), address);
}

void TestRegisterFrame::clockFieldsAreLowerCaseHex()
{
    const QDateTime time(QDate(2024, 12, 31), QTime(9, 5, 7));
    // Two lower-case digits each for year within the century, month, day, hour, minute and second:
    // 24 is 18, 12 is 0c, 31 is 1f.
    QCOMPARE(RegisterFrame::clockData(time), QString("180c1f090507"));
    const QString frame = RegisterFrame::clockRequest("05", time, CrcOrder::HighByteFirst);
    QVERIFY(frame.startsWith("05101010000306180c1f090507"));
    // 14 header digits, 12 clock digits and 4 check digits make 30.
    QCOMPARE(frame.size(), 30);
    QVERIFY(RegisterFrame::hasValidCheck(frame, CrcOrder::HighByteFirst));
    // The clock bytes follow the 7 header bytes; toBytes reads the lower-case digits.
    QCOMPARE(RegisterFrame::toBytes(frame).mid(7, 6), QByteArray::fromHex("180C1F090507"));
}

void TestRegisterFrame::rateCodes_data()
{
    QTest::addColumn<QString>("rate");
    QTest::addColumn<QString>("code");
    // The three named rates map to codes 0003 down to 0001; any other text, the English word or
    // empty, maps to 0000.
    QTest::newRow("fast") << "快速"
                          << "0003";
    QTest::newRow("medium") << "中速"
                            << "0002";
    QTest::newRow("slow") << "慢速"
                          << "0001";
    QTest::newRow("anything else") << "slow"
                                   << "0000";
    QTest::newRow("empty") << ""
                           << "0000";
}

void TestRegisterFrame::rateCodes()
{
    QFETCH(QString, rate);
    QFETCH(QString, code);
    QCOMPARE(RegisterFrame::rateCode(rate), code);
    const QString frame = RegisterFrame::rateRequest("01", rate, CrcOrder::LowByteFirst);
    // The request is a sealed write of the code to register 000E.
    QCOMPARE(frame, RegisterFrame::seal("0106000E" + code, CrcOrder::LowByteFirst));
    // 8 digits, a 4-digit code and 4 check digits make 16.
    QCOMPARE(frame.size(), RegisterFrame::RateReplyLength);
}

void TestRegisterFrame::serialNumberText_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("text");
    QTest::newRow("ten characters") << QByteArray("LX31000123") << "LX31000123";
    // Decoding stops at the first zero byte, so padding and anything after it are dropped.
    QTest::newRow("zero-padded") << QByteArray("A7\0\0\0\0\0\0\0\0", 10) << "A7";
    QTest::newRow("stops at the first zero") << QByteArray("AB\0CD\0\0\0\0\0", 10) << "AB";
    // The bytes decode as UTF-8, so a multibyte character survives.
    QTest::newRow("UTF-8") << QByteArray("\xE6\xB8\xA9"
                                         "01234\0",
        9) << QString::fromUtf8("温01234");
}

void TestRegisterFrame::serialNumberText()
{
    QFETCH(QByteArray, data);
    QFETCH(QString, text);
    // The data is handed over as lower-case hex text, the form textFromData reads.
    QCOMPARE(RegisterFrame::textFromData(QString::fromLatin1(data.toHex())), text);
}

void TestRegisterFrame::requestsCarryAddressFunctionAndByteCount()
{
    const CrcOrder high = CrcOrder::HighByteFirst;
    // Address, function 03, then start register and count, 4 digits each.
    QCOMPARE(RegisterFrame::readRequest("05", 0x0100, 0x20, high),
        RegisterFrame::seal("050301000020", high));
    // Register and value come out in lower-case hex.
    QCOMPARE(RegisterFrame::writeRequest("05", 0x000D, 0x14, high),
        RegisterFrame::seal("0506000d0014", high));
    // Four registers take 8 data bytes, so the byte count after the register count is 08.
    const QString many = RegisterFrame::writeManyRequest("05", 0x0014, 4, "0000803f00000000", high);
    QCOMPARE(many,
        RegisterFrame::seal("0510001400040"
                            "8"
                            "0000803f00000000",
            high));
    // An empty address adds no digits, so the frame starts at the function code.
    QCOMPARE(RegisterFrame::serialNumberRequest("", high), RegisterFrame::seal("0310000005", high));
    QCOMPARE(RegisterFrame::probeRequest(high), QString("010300010001CAD5"));
    QCOMPARE(RegisterFrame::hex16(5), QString("0000000000000005"));
    // The top bit set still gives 16 digits.
    QCOMPARE(RegisterFrame::hex16(Q_UINT64_C(0x8000000000000000)), QString("8000000000000000"));
}

void TestRegisterFrame::textAndBytesRoundTrip()
{
    const QByteArray bytes = QByteArray::fromHex("05030afe00");
    // toText writes upper case; toBytes reads either case.
    QCOMPARE(RegisterFrame::toText(bytes), QString("05030AFE00"));
    QCOMPARE(RegisterFrame::toBytes("05030afe00"), bytes);
    QCOMPARE(RegisterFrame::toBytes("05030AFE00"), bytes);
}

void TestRegisterFrame::replyWait_data()
{
    // rule holds a RegisterFrame::Rule as int; keep is keepOnTimeout.
    QTest::addColumn<int>("rule");
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("keep");
    // One entry per poll begun, the first before any poll (the wait looks before it sleeps).
    QTest::addColumn<QByteArrayList>("arrivals");
    QTest::addColumn<WaitEnd>("end");
    // ReplyPoll count after the wait; rows that time out expect 300 with options.polls left unset.
    QTest::addColumn<int>("polls");
    QTest::addColumn<bool>("buffered"); // bytes still in the buffer afterwards

    const CrcOrder high = CrcOrder::HighByteFirst;
    // A 7-byte frame: 5 bytes of text and 2 check bytes.
    const QByteArray frame = frameBytes("050302ABCD", high);
    // early holds 3 bytes, late the remaining 4.
    const QByteArray early = frame.left(3);
    const QByteArray late = frame.mid(3);
    const int logger = int(RegisterFrame::Rule::Logger);
    const int sized = int(RegisterFrame::Rule::Sized);

    QTest::newRow("whole frame at once")
        << logger << "05" << false << QByteArrayList { frame } << WaitEnd::Reply << 0 << false;
    QTest::newRow("pieces: complete in the poll the last arrives")
        << logger << "05" << false << QByteArrayList { early, {}, {}, late } << WaitEnd::Reply << 3
        << false;
    QTest::newRow("another address ends the wait at once")
        << logger << "01" << false << QByteArrayList { frame } << WaitEnd::Foreign << 0 << false;
    // Keeping was asked for, yet a foreign reply leaves the buffer empty.
    QTest::newRow("another address is not kept either")
        << logger << "01" << true << QByteArrayList { frame } << WaitEnd::Foreign << 0 << false;
    QTest::newRow("nothing: all polls, buffer cleared")
        << logger << "05" << false << QByteArrayList {} << WaitEnd::TimedOut << 300 << false;
    QTest::newRow("under six digits: all polls")
        << logger << "05" << false << QByteArrayList { early.left(2) } << WaitEnd::TimedOut << 300
        << false;
    QTest::newRow("trailing bytes: the frame at once, the bytes dropped")
        << logger << "05" << false << QByteArrayList { frame + "\x11" } << WaitEnd::Reply << 0
        << false;
    // Keeping is asked for, but a refused frame leaves nothing in the buffer.
    QTest::newRow("wrong check value at the frame's length fails at once")
        << logger << "05" << true
        << QByteArrayList { frame.left(frame.size() - 1) + char(frame.back() ^ 0x01) }
        << WaitEnd::BadCheck << 0 << false;
    QTest::newRow("partial frame kept on request")
        << logger << "05" << true << QByteArrayList { early } << WaitEnd::TimedOut << 300 << true;
    QTest::newRow("sized: exception reply stops at once")
        << sized << "05" << false << QByteArrayList { QByteArray::fromHex("058302") }
        << WaitEnd::Foreign << 0 << false;
    QTest::newRow("sized: wrong check value at full length fails at once")
        << sized << "05" << false
        << QByteArrayList { frame.left(frame.size() - 1) + char(frame.back() ^ 0x01) }
        << WaitEnd::BadCheck << 0 << false;
}

void TestRegisterFrame::replyWait()
{
    QFETCH(int, rule);
    QFETCH(QString, address);
    QFETCH(bool, keep);
    QFETCH(QByteArrayList, arrivals);
    QFETCH(WaitEnd, end);
    QFETCH(int, polls);
    QFETCH(bool, buffered);

    // Kept in scope for the whole wait; the counters are reset so the buffer's poll clock starts
    // at 0.
    DriverTiming::Scale fast(0.0);
    DriverTiming::resetCounters();
    ScriptedBuffer buffer;
    for (int i = 0; i < arrivals.size(); ++i)
        buffer.pieces.insert(i, arrivals.at(i));
    RegisterFrame::WaitOptions options;
    options.rule = RegisterFrame::Rule(rule);
    options.address = address;
    options.order = CrcOrder::HighByteFirst;
    options.keepOnTimeout = keep;

    // The sentinel shows the reply is written only when the wait ends with Reply.
    QString reply = "before";
    QCOMPARE(RegisterFrame::waitReply(buffer.access(), options, reply), end);
    QCOMPARE(DriverTiming::count(DriverTiming::ReplyPoll), polls);
    // One look before the first poll and one for each poll.
    QCOMPARE(buffer.looks, polls + 1);
    QCOMPARE(!buffer.bytes.isEmpty(), buffered);
    if (end == WaitEnd::Reply)
        QCOMPARE(reply,
            QString("050302ABCD")
                + RegisterFrame::checkValue("050302ABCD", CrcOrder::HighByteFirst));
    else
        QCOMPARE(reply, QString("before"));
}

void TestRegisterFrame::keptBytesCompleteOnTheNextWait()
{
    // A slow scan's reply straddles two waits: the first runs out holding its head.
    DriverTiming::Scale fast(0.0);
    DriverTiming::resetCounters();
    // A 9-byte frame: 7 bytes of text and 2 check bytes.
    const QByteArray frame = frameBytes("0503040000C841", CrcOrder::LowByteFirst);
    ScriptedBuffer buffer;
    // The head arrives at poll 299, the last of the first wait's 300, so the wait times out
    // holding 5 bytes.
    buffer.pieces.insert(299, frame.left(5));
    // The counters are not reset between the two waits, so the second wait's polls run past 300
    // and reach this piece.
    buffer.pieces.insert(302, frame.mid(5));
    RegisterFrame::WaitOptions options;
    options.address = "05";
    options.order = CrcOrder::LowByteFirst;
    options.keepOnTimeout = true;

    QString reply;
    QCOMPARE(RegisterFrame::waitReply(buffer.access(), options, reply), WaitEnd::TimedOut);
    // The kept head and the arriving tail join into the whole frame.
    QCOMPARE(RegisterFrame::waitReply(buffer.access(), options, reply), WaitEnd::Reply);
    QCOMPARE(RegisterFrame::toBytes(reply), frame);

    // Without keeping, the head is gone and the tail alone never makes a frame.
    DriverTiming::resetCounters();
    ScriptedBuffer lossy;
    // The same script for a fresh buffer, but the timeout now clears the head.
    lossy.pieces = buffer.pieces;
    options.keepOnTimeout = false;
    QCOMPARE(RegisterFrame::waitReply(lossy.access(), options, reply), WaitEnd::TimedOut);
    // Only the 4-byte tail remains, so the verdict, whichever it is, is not Reply.
    QVERIFY(RegisterFrame::waitReply(lossy.access(), options, reply) != WaitEnd::Reply);
}

void TestRegisterFrame::bytesAfterTheFrameAreDroppedAndTold()
{
    // A unit that adds bytes to every frame: the frame is the reply, what follows it (also what
    // arrives while the line settles) goes to the stray log, never into the next reply.
    DriverTiming::Scale fast(0.0);
    DriverTiming::resetCounters();
    const QByteArray frame = frameBytes("0503040000C841", CrcOrder::LowByteFirst);
    ScriptedBuffer buffer;
    // CR LF follows the frame in the same piece.
    buffer.pieces.insert(0, frame + "\r\n");
    RegisterFrame::ReceiveBuffer access = buffer.access();
    // Captures by reference: buffer lives until the end of this scope.
    access.waitQuiet = [&buffer] { buffer.bytes += "junk"; };
    QByteArrayList dropped;
    // Collects each chunk handed over as stray.
    access.dropStray = [&dropped](const QByteArray &bytes) { dropped << bytes; };
    RegisterFrame::WaitOptions options;
    options.address = "05";
    options.order = CrcOrder::LowByteFirst;

    QString reply;
    QCOMPARE(RegisterFrame::waitReply(access, options, reply), WaitEnd::Reply);
    QCOMPARE(RegisterFrame::toBytes(reply), frame);
    // The trailing CR LF and what waitQuiet added arrive at dropStray as one chunk.
    QCOMPARE(dropped, QByteArrayList { QByteArray("\r\njunk") });
    QVERIFY(buffer.bytes.isEmpty());
}

void TestRegisterFrame::aLateLookJudgesNoiseAsAPromptOne_data()
{
    // The logger measures until 1000 ms; the wait's first look comes at each of `looks` (0: as
    // the request leaves), as late as a busy machine may make it, never after the wait would
    // have ended looking promptly.
    QTest::addColumn<QByteArray>("noise");
    // Times are on the TimedBuffer clock; the wait polls every 10 ms of it.
    QTest::addColumn<int>("noiseAtMs");
    QTest::addColumn<int>("replyAtMs"); // -1: no reply comes
    QTest::addColumn<QList<int>>("looks");
    QTest::addColumn<WaitEnd>("end");

    const QByteArray reply = frameBytes("0503040000C841", CrcOrder::LowByteFirst);
    QByteArray bad = reply;
    // XOR with 0x5A alters the last check byte, so the frame fails its check.
    bad[bad.size() - 1] = char(bad.at(bad.size() - 1) ^ 0x5A);

    // Noise while it measures is no answer: the reply still coming behind it is read...
    QTest::newRow("bad frame while measuring, reply just after the end")
        << bad << 800 << 1050 << QList<int> { 0, 800, 990, 1020, 1040 } << WaitEnd::Reply;
    QTest::newRow("letter while measuring, reply just after the end")
        << QByteArray("X") << 800 << 1050 << QList<int> { 0, 800, 1020, 1040 } << WaitEnd::Reply;
    QTest::newRow("bad frame just before the end, reply after it")
        << bad << 990 << 1200 << QList<int> { 0, 990, 1010, 1190 } << WaitEnd::Reply;
    // ... and with no reply after it, it was the answer, garbled, once quiet long enough.
    QTest::newRow("bad frame while measuring, nothing after it")
        << bad << 500 << -1 << QList<int> { 0, 500, 990, 1000, 1300 } << WaitEnd::BadCheck;
    // Once it has measured, a refused frame is its answer, unless the reply follows at once.
    QTest::newRow("bad frame just after the end, nothing after it")
        << bad << 1010 << -1 << QList<int> { 0, 1010, 1200, 1310 } << WaitEnd::BadCheck;
    QTest::newRow("bad frame after the end, reply right behind it")
        << bad << 1100 << 1250 << QList<int> { 0, 1100, 1150, 1240 } << WaitEnd::Reply;
}

void TestRegisterFrame::aLateLookJudgesNoiseAsAPromptOne()
{
    QFETCH(QByteArray, noise);
    QFETCH(int, noiseAtMs);
    QFETCH(int, replyAtMs);
    QFETCH(QList<int>, looks);
    QFETCH(WaitEnd, end);

    // Each first look gets fresh counters and a fresh buffer, so its clock starts at that look.
    DriverTiming::Scale fast(0.0);
    const QByteArray reply = frameBytes("0503040000C841", CrcOrder::LowByteFirst);
    for (const int firstLookMs : looks) {
        DriverTiming::resetCounters();
        TimedBuffer buffer;
        buffer.firstLookMs = firstLookMs;
        buffer.pieces << qMakePair(qint64(noiseAtMs), noise);
        if (replyAtMs >= 0)
            buffer.pieces << qMakePair(qint64(replyAtMs), reply);
        RegisterFrame::WaitOptions options;
        options.address = "05";
        options.order = CrcOrder::LowByteFirst;
        // Twice the byte count gives the frame's 18 hex digits.
        options.length = reply.size() * 2;
        // At 10 ms per poll this bounds the wait at 3000 ms past the first look.
        options.polls = 300;
        // The closure reads the clock of this buffer, which must outlive the wait.
        options.measuring = buffer.measuring();

        // Captures log output for the duration of one wait, counted by LogLines::with.
        LogLines log;
        QString text;
        const WaitEnd got = RegisterFrame::waitReply(buffer.access(), options, text);
        const QString at = QStringLiteral("first look at %1 ms").arg(firstLookMs);
        QVERIFY2(got == end, qPrintable(at));
        // Looked at as the polls come, never in a loop that holds the clock still.
        QVERIFY2(buffer.looks < 10 * (DriverTiming::count(DriverTiming::ReplyPoll) + 1),
            qPrintable(at + QStringLiteral(": %1 looks").arg(buffer.looks)));
        if (end == WaitEnd::Reply) {
            QCOMPARE(RegisterFrame::toBytes(text), reply);
            // Exactly one log line with this text: the noise was dropped before the reply was
            // taken.
            QVERIFY2(LogLines::with(QStringLiteral("已丢弃")) == 1, qPrintable(at));
        } else {
            // Exactly one log line with this text, for the refused frame.
            QVERIFY2(LogLines::with(QStringLiteral("Crc失败")) == 1, qPrintable(at));
        }
    }
}

void TestRegisterFrame::exchangeAttempts_data()
{
    QTest::addColumn<QList<bool>>("sends"); // result of each send, by attempt
    // A missing entry reads as an empty reply from a successful wait.
    QTest::addColumn<QStringList>("replies"); // reply left by each wait ("!" prefix: wait failed)
    // ReplyOfLength needs a successful wait and a reply of the length; LengthOnly looks only at
    // the length.
    QTest::addColumn<int>("accept");
    QTest::addColumn<bool>("result");
    QTest::addColumn<int>("attempts");

    const int strict = int(RegisterFrame::Accept::ReplyOfLength);
    const int lengthOnly = int(RegisterFrame::Accept::LengthOnly);
    const QString six = "ABCDEF";
    QTest::newRow("first reply of the length")
        << QList<bool> { true } << QStringList { six } << strict << true << 1;
    QTest::newRow("wrong length, then right")
        << QList<bool> { true, true } << QStringList { "ABCD", six } << strict << true << 2;
    QTest::newRow("never the length: all attempts")
        << QList<bool> { true, true, true } << QStringList { "AB", "AB", "AB" } << strict << false
        << 3;
    // A failed send ends at the first attempt, with no receive made.
    QTest::newRow("closed link ends at once")
        << QList<bool> { false } << QStringList {} << strict << false << 1;
    QTest::newRow("strict: a failed wait never counts")
        << QList<bool> { true, true, true } << QStringList { "!" + six, "!" + six, "!" + six }
        << strict << false << 3;
    // The failed wait left six characters, and that alone is accepted.
    QTest::newRow("length only: the wait's result is not looked at")
        << QList<bool> { true } << QStringList { "!" + six } << lengthOnly << true << 1;
}

void TestRegisterFrame::exchangeAttempts()
{
    QFETCH(QList<bool>, sends);
    QFETCH(QStringList, replies);
    QFETCH(int, accept);
    QFETCH(bool, result);
    QFETCH(int, attempts);

    DriverTiming::resetCounters();
    int sent = 0;
    int waited = 0;
    RegisterFrame::Exchange link;
    link.send = [&](const QString &frame) {
        // QCOMPARE returns from its enclosing function on failure, which must return void, so it
        // runs in an immediately called lambda; on a mismatch the failure is recorded and send
        // still returns.
        [&] { QCOMPARE(frame, QString("0506000E0001")); }();
        // Sends beyond the scripted list succeed.
        return sends.value(sent++, true);
    };
    link.receive = [&](QString &reply) {
        QString scripted = replies.value(waited++);
        const bool ok = !scripted.startsWith('!');
        // Strips the marker so the reply holds just the scripted text.
        reply = scripted.remove('!');
        return ok;
    };
    QCOMPARE(
        RegisterFrame::exchange(link, "0506000E0001", 3, 6, RegisterFrame::Accept(accept)), result);
    QCOMPARE(sent, attempts);
    // The exchange adds one to this counter for each attempt, matching the send count.
    QCOMPARE(DriverTiming::count("register-try"), attempts);
}

QTEST_GUILESS_MAIN(TestRegisterFrame)
#include "tst_registerframe.moc"
