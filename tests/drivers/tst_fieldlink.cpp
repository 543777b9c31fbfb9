#include <QTest>

#include <memory>

#include "DriverTiming.h"
#include "Field.h"
#include "LinkWait.h"
#include "Sim.h"
#include "ToolComm.h"

// The link and text exchange every temperature source shares: opening and closing waits, the
// write on a closed link, and how a reply line is taken.
class TestFieldLink : public QObject
{
    Q_OBJECT

private slots:
    void openMissingPortGivesUpAfterFortyPolls();
    void closeNeverOpenedIsImmediate();
    void writeOnClosedLinkSendsNothing();
    void replyLine_data();
    void replyLine();
    void silenceGivesUpAfterFiveHundredPolls();
};

namespace {

// The plain driver operations are reached through any family.
std::unique_ptr<Field> anyField()
{
    return std::unique_ptr<Field>(newField(QStringLiteral("FLUKE 9190")));
}

} // namespace

void TestFieldLink::openMissingPortGivesUpAfterFortyPolls()
{
    DriverTiming::Scale fast(0.0);
    DriverTiming::resetCounters();
    auto field = anyField();
    QVERIFY(!field->Open(QStringLiteral("/dev/mervo-no-such-port"), 9600));
    QCOMPARE(DriverTiming::count(DriverTiming::OpenPoll), DriverTiming::OpenPolls);
}

void TestFieldLink::closeNeverOpenedIsImmediate()
{
    DriverTiming::Scale fast(0.0);
    DriverTiming::resetCounters();
    auto field = anyField();
    QVERIFY(field->Close());
    QCOMPARE(DriverTiming::count(DriverTiming::ClosePoll), 0);
}

void TestFieldLink::writeOnClosedLinkSendsNothing()
{
    sim::Instrument inst(std::make_unique<sim::LineEngine>());
    QVERIFY(inst.start(sim::Link::Pty));
    DriverTiming::Scale scaled(0.05);
    DriverTiming::KeepReal linkWaits;
    auto field = anyField();
    QVERIFY(field->Open(inst.portName(), 9600));
    QVERIFY(field->Close());
    QVERIFY(!field->WriteData(QStringLiteral("*IDN?\r\n")));
    QTest::qWait(50);
    QCOMPARE(inst.recorder().commandCount(), 0);
}

void TestFieldLink::replyLine_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QList<int>>("split");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("reply");
    QTest::addColumn<int>("baud");
    QTest::newRow("line") << QByteArray("25.034\r\n") << QList<int> {} << true << "25.034" << 9600;
    QTest::newRow("in pieces") << QByteArray("25.034\r\n") << QList<int> { 2, 7 } << true
                               << "25.034" << 9600;
    QTest::newRow("only a line end")
        << QByteArray("\r\n") << QList<int> {} << false << QString() << 9600;
    QTest::newRow("bare LF") << QByteArray("t:1\n") << QList<int> {} << true << "t:1" << 9600;
    QTest::newRow("CR inside") << QByteArray("a\rb\r\n") << QList<int> {} << true << "ab" << 9600;
    // The reply is the first line, whether the second one comes after it or in the same read.
    QTest::newRow("two lines, one after the other")
        << QByteArray("st:1\r\nst:2\r\n") << QList<int> { 6 } << true << "st:1" << 9600;
    // At 115200 baud the simulated line hands over a millisecond of bytes at once: the whole
    // reply, so both lines are in the first read.
    QTest::newRow("two lines in one piece")
        << QByteArray("1\r\n2\r\n") << QList<int> {} << true << "1" << 115200;
    QTest::newRow("blanks kept") << QByteArray(" 1 \r\n") << QList<int> {} << true << " 1 " << 9600;
}

void TestFieldLink::replyLine()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QList<int>, split);
    QFETCH(bool, ok);
    QFETCH(QString, reply);
    QFETCH(int, baud);

    auto engine = std::make_unique<sim::LineEngine>();
    engine->setReplyTerminator(QByteArray());
    engine->on("Q", bytes);
    sim::Instrument inst(std::move(engine));
    if (!split.isEmpty())
        inst.faults().add(sim::FaultRule::exact("Q").then(sim::Fault::split(split, 20)));
    QVERIFY(inst.start(sim::Link::Pty));
    DriverTiming::Scale scaled(0.05);
    DriverTiming::KeepReal linkWaits;
    auto field = anyField();
    QVERIFY(field->Open(inst.portName(), baud));

    DriverTiming::resetCounters();
    QVERIFY(field->WriteData(QStringLiteral("Q\r\n")));
    QString text = QStringLiteral("untouched");
    QCOMPARE(field->ReadData(text), ok);
    QCOMPARE(text, ok ? reply : QStringLiteral("untouched"));
    // A complete line ends the wait long before the time-out, and nothing is left behind.
    QVERIFY(DriverTiming::count(DriverTiming::ReplyPoll) < DriverTiming::TextReplyPolls);
    QVERIFY(field->Close());
}

void TestFieldLink::silenceGivesUpAfterFiveHundredPolls()
{
    sim::Instrument inst(std::make_unique<sim::LineEngine>());
    QVERIFY(inst.start(sim::Link::Pty));
    DriverTiming::Scale scaled(0.05);
    DriverTiming::KeepReal linkWaits;
    auto field = anyField();
    QVERIFY(field->Open(inst.portName(), 9600));
    DriverTiming::resetCounters();
    QVERIFY(field->WriteData(QStringLiteral("Q\r\n")));
    QString text;
    QVERIFY(!field->ReadData(text));
    QCOMPARE(DriverTiming::count(DriverTiming::ReplyPoll), DriverTiming::TextReplyPolls);
    QVERIFY(field->Close());
}

QTEST_GUILESS_MAIN(TestFieldLink)
#include "tst_fieldlink.moc"
