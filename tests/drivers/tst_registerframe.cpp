#include <QtTest>

#include "RegisterFrame.h"

using RegisterFrame::CrcOrder;
using RegisterFrame::Verdict;

Q_DECLARE_METATYPE(RegisterFrame::CrcOrder)
Q_DECLARE_METATYPE(RegisterFrame::Verdict)

class TestRegisterFrame : public QObject
{
    Q_OBJECT

private slots:
    void checkValueByteOrder_data();
    void checkValueByteOrder();
    void sealedFrameValidatesOnlyInItsOwnOrder();
    void loggerReplyRule_data();
    void loggerReplyRule();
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
};

void TestRegisterFrame::checkValueByteOrder_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("highFirst");
    QTest::addColumn<QString>("lowFirst");
    // Published Modbus RTU examples: the wire order is the low-first column.
    QTest::newRow("probe") << "010300010001" << "CAD5" << "D5CA";
    QTest::newRow("read 10 registers") << "01030000000A" << "CDC5" << "C5CD";
    QTest::newRow("slave 17") << "1103006B0003" << "8776" << "7687";
    QTest::newRow("lower-case digits") << "1103006b0003" << "8776" << "7687";
    QTest::newRow("empty") << "" << "FFFF" << "FFFF";
}

void TestRegisterFrame::checkValueByteOrder()
{
    QFETCH(QString, text);
    QFETCH(QString, highFirst);
    QFETCH(QString, lowFirst);
    QCOMPARE(RegisterFrame::checkValue(text, CrcOrder::HighByteFirst), highFirst);
    QCOMPARE(RegisterFrame::checkValue(text, CrcOrder::LowByteFirst), lowFirst);
}

void TestRegisterFrame::sealedFrameValidatesOnlyInItsOwnOrder()
{
    const QString high = RegisterFrame::seal("010300010001", CrcOrder::HighByteFirst);
    const QString low = RegisterFrame::seal("010300010001", CrcOrder::LowByteFirst);
    QCOMPARE(high, QString("010300010001CAD5"));
    QCOMPARE(low, QString("010300010001D5CA"));
    QVERIFY(RegisterFrame::hasValidCheck(high, CrcOrder::HighByteFirst));
    QVERIFY(!RegisterFrame::hasValidCheck(high, CrcOrder::LowByteFirst));
    QVERIFY(RegisterFrame::hasValidCheck(low, CrcOrder::LowByteFirst));
    QVERIFY(!RegisterFrame::hasValidCheck(low, CrcOrder::HighByteFirst));
    QVERIFY(!RegisterFrame::hasValidCheck("CAD", CrcOrder::HighByteFirst));
}

void TestRegisterFrame::loggerReplyRule_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("address");
    QTest::addColumn<CrcOrder>("order");
    QTest::addColumn<Verdict>("verdict");

    const QString probeReply = RegisterFrame::seal("01030105", CrcOrder::LowByteFirst);
    const QString at05 = RegisterFrame::seal("05060010000300", CrcOrder::HighByteFirst);

    QTest::newRow("nothing yet") << "" << "" << CrcOrder::LowByteFirst << Verdict::Incomplete;
    QTest::newRow("five digits of another slave")
        << "01030" << "05" << CrcOrder::LowByteFirst << Verdict::Incomplete;
    QTest::newRow("complete, no address kept")
        << probeReply << "" << CrcOrder::LowByteFirst << Verdict::Complete;
    QTest::newRow("first piece") << probeReply.left(8) << "" << CrcOrder::LowByteFirst
                                 << Verdict::Incomplete;
    QTest::newRow("other byte order never validates")
        << probeReply << "" << CrcOrder::HighByteFirst << Verdict::Incomplete;
    QTest::newRow("trailing bytes never validate")
        << probeReply + "A5" << "" << CrcOrder::LowByteFirst << Verdict::Incomplete;
    QTest::newRow("trailing bytes never validate, high byte first")
        << at05 + "0000" << "05" << CrcOrder::HighByteFirst << Verdict::Incomplete;
    QTest::newRow("two frames in one chunk")
        << probeReply + probeReply << "" << CrcOrder::LowByteFirst << Verdict::Incomplete;
    QTest::newRow("kept address 05, reply from 01")
        << probeReply << "05" << CrcOrder::LowByteFirst << Verdict::Foreign;
    QTest::newRow("kept address 05, reply from 05")
        << at05 << "05" << CrcOrder::HighByteFirst << Verdict::Complete;
    QTest::newRow("address compared before the check value")
        << at05.left(6) << "01" << CrcOrder::HighByteFirst << Verdict::Foreign;
}

void TestRegisterFrame::loggerReplyRule()
{
    QFETCH(QString, text);
    QFETCH(QString, address);
    QFETCH(CrcOrder, order);
    QFETCH(Verdict, verdict);
    QCOMPARE(RegisterFrame::judgeReply(text, address, order), verdict);
}

void TestRegisterFrame::sizedReplyRule_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("address");
    QTest::addColumn<Verdict>("verdict");

    const CrcOrder order = CrcOrder::LowByteFirst;
    const QString probe = RegisterFrame::seal("0103020500", order);
    QString badCheck = probe;
    badCheck.replace(probe.size() - 1, 1, probe.endsWith('0') ? "1" : "0");

    QTest::newRow("five digits") << probe.left(5) << "" << Verdict::Incomplete;
    QTest::newRow("14-digit probe reply") << probe << "" << Verdict::Complete;
    QTest::newRow("probe reply short of its byte count")
        << probe.left(12) << "" << Verdict::Incomplete;
    QTest::newRow("wrong check value at full size") << badCheck << "" << Verdict::BadCheck;
    QTest::newRow("exception reply stops at once")
        << RegisterFrame::seal("058302", order) << "05" << Verdict::Foreign;
    QTest::newRow("single-register write echo")
        << RegisterFrame::seal("05060019000A", order) << "05" << Verdict::Complete;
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
    QTest::addColumn<QString>("reply");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("address");

    const QString logger = RegisterFrame::seal("01030105", CrcOrder::LowByteFirst);
    const QString thermometer = RegisterFrame::seal("0103020500", CrcOrder::LowByteFirst);
    QTest::newRow("logger reply, logger rule") << logger << 12 << "05";
    QTest::newRow("thermometer reply, logger rule") << thermometer << 12 << "";
    QTest::newRow("thermometer reply, thermometer rule") << thermometer << 14 << "05";
    QTest::newRow("logger reply, thermometer rule") << logger << 14 << "";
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
    QCOMPARE(RegisterFrame::clockData(time), QString("180c1f090507"));
    const QString frame = RegisterFrame::clockRequest("05", time, CrcOrder::HighByteFirst);
    QVERIFY(frame.startsWith("05101010000306180c1f090507"));
    QCOMPARE(frame.size(), 30);
    QVERIFY(RegisterFrame::hasValidCheck(frame, CrcOrder::HighByteFirst));
    QCOMPARE(RegisterFrame::toBytes(frame).mid(7, 6), QByteArray::fromHex("180C1F090507"));
}

void TestRegisterFrame::rateCodes_data()
{
    QTest::addColumn<QString>("rate");
    QTest::addColumn<QString>("code");
    QTest::newRow("fast") << "快速" << "0003";
    QTest::newRow("medium") << "中速" << "0002";
    QTest::newRow("slow") << "慢速" << "0001";
    QTest::newRow("anything else") << "slow" << "0000";
    QTest::newRow("empty") << "" << "0000";
}

void TestRegisterFrame::rateCodes()
{
    QFETCH(QString, rate);
    QFETCH(QString, code);
    QCOMPARE(RegisterFrame::rateCode(rate), code);
    const QString frame = RegisterFrame::rateRequest("01", rate, CrcOrder::LowByteFirst);
    QCOMPARE(frame, RegisterFrame::seal("0106000E" + code, CrcOrder::LowByteFirst));
    QCOMPARE(frame.size(), RegisterFrame::RateReplyLength);
}

void TestRegisterFrame::serialNumberText_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("text");
    QTest::newRow("ten characters") << QByteArray("LX31000123") << "LX31000123";
    QTest::newRow("zero-padded") << QByteArray("A7\0\0\0\0\0\0\0\0", 10) << "A7";
    QTest::newRow("stops at the first zero") << QByteArray("AB\0CD\0\0\0\0\0", 10) << "AB";
    QTest::newRow("UTF-8") << QByteArray("\xE6\xB8\xA9""01234\0", 9) << QString::fromUtf8("温01234");
}

void TestRegisterFrame::serialNumberText()
{
    QFETCH(QByteArray, data);
    QFETCH(QString, text);
    QCOMPARE(RegisterFrame::textFromData(QString::fromLatin1(data.toHex())), text);
}

void TestRegisterFrame::requestsCarryAddressFunctionAndByteCount()
{
    const CrcOrder high = CrcOrder::HighByteFirst;
    QCOMPARE(RegisterFrame::readRequest("05", 0x0100, 0x20, high),
             RegisterFrame::seal("050301000020", high));
    QCOMPARE(RegisterFrame::writeRequest("05", 0x000D, 0x14, high),
             RegisterFrame::seal("0506000d0014", high));
    const QString many = RegisterFrame::writeManyRequest("05", 0x0014, 4, "0000803f00000000", high);
    QCOMPARE(many, RegisterFrame::seal("0510001400040" "8" "0000803f00000000", high));
    QCOMPARE(RegisterFrame::serialNumberRequest("", high), RegisterFrame::seal("0310000005", high));
    QCOMPARE(RegisterFrame::probeRequest(high), QString("010300010001CAD5"));
    QCOMPARE(RegisterFrame::hex16(5), QString("0000000000000005"));
    QCOMPARE(RegisterFrame::hex16(Q_UINT64_C(0x8000000000000000)), QString("8000000000000000"));
}

void TestRegisterFrame::textAndBytesRoundTrip()
{
    const QByteArray bytes = QByteArray::fromHex("05030afe00");
    QCOMPARE(RegisterFrame::toText(bytes), QString("05030AFE00"));
    QCOMPARE(RegisterFrame::toBytes("05030afe00"), bytes);
    QCOMPARE(RegisterFrame::toBytes("05030AFE00"), bytes);
}

QTEST_GUILESS_MAIN(TestRegisterFrame)
#include "tst_registerframe.moc"
