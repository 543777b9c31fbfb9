/*
 * Runs the LX30-HT driver against a simulated logger through the LX30LoggerRig base. init sets up
 * the rig for the HT model at TimeScale, and cleanup tears it down after each test. A test opens
 * the driver, calls it, then checks the commands the instrument recorded, the logger's state and
 * the timing events. The checks cover the key lock at open, the channel set-up, readings, and a
 * recording download read back as CSV.
 */
#include <QtTest>

#include <memory>

#include "Collection.h"
#include "CollectionFactory.h"
#include "DriverTiming.h"
#include "LX30LoggerRig.h"
#include "SimInstrument.h"
#include "SimLX30Logger.h"
#include "SimLX30Recording.h"

namespace {

// Numbers from 16 up become humidity channels in %RH, and those below become platinum-resistance
// channels in ℃; the gain goes into MX_B_M.
Collection::Channel channel(const QString &number, float gain = 1.0f)
{
    Collection::Channel c;
    c.number = number;
    const bool humidity = number.toInt() >= 16;
    c.type = humidity ? QStringLiteral("湿度") : QStringLiteral("铂电阻");
    c.range = QStringLiteral("Auto");
    c.wire = QStringLiteral("四线制");
    c.unit = humidity ? QStringLiteral("%RH") : QStringLiteral("℃");
    c.MX_B_M = gain;
    return c;
}

constexpr double TimeScale = 0.02;

} // namespace

// The LX30-HT driver against the simulated logger: what differs from the LX30-RM.
class TstLX30HT : public QObject, private LX30LoggerRig
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void openLocksAndCloseLeavesThePanelLocked();
    void setChannelSendsResetAndChannelState();
    void readings();
    void downloadEndsWithSummaryRows();
};

void TstLX30HT::init()
{
    setUp(sim::SimLX30Logger::Model::HT, QStringLiteral("LX30-HT"), TimeScale);
}

void TstLX30HT::cleanup()
{
    tearDown();
}

void TstLX30HT::openLocksAndCloseLeavesThePanelLocked()
{
    QVERIFY(instrument->start(sim::Link::Pty));
    QVERIFY(driver->Open(QStringLiteral("串口"), instrument->portName(), QStringLiteral("9600")));
    // Opening sends exactly one command, the key lock.
    QCOMPARE(instrument->recorder().texts(), QStringList { "SYST:KLOC 1" });
    QVERIFY(driver->Close());
    QVERIFY(!driver->IsOpen());
    // The 20 ms wait lets any command from the close reach the recorder; none arrives, and the
    // panel stays locked.
    QTest::qWait(20);
    QCOMPARE(instrument->recorder().texts(), QStringList { "SYST:KLOC 1" });
    QVERIFY(logger->keyLocked());
    // Already closed: true at once, without a single close poll.
    DriverTiming::resetCounters();
    QVERIFY(driver->Close());
    QCOMPARE(DriverTiming::count(DriverTiming::ClosePoll), 0);

    // Without the acknowledgement of the lock the driver gives up and closes.
    instrument->faults().add(sim::FaultRule::exact("SYST:KLOC 1").then(sim::Fault::silent()));
    QVERIFY(!driver->Open(QStringLiteral("串口"), instrument->portName(), QStringLiteral("9600")));
    // Polled with QTRY rather than checked once.
    QTRY_VERIFY(!driver->IsOpen());
}

void TstLX30HT::setChannelSendsResetAndChannelState()
{
    QVERIFY(openDriver());
    // Gains are not this logger's business: not sent, whatever they are.
    QVERIFY(driver->SetChannel(
        QStringLiteral("默认"), { channel("1", 2.0f), channel("15"), channel("16", -1000.0f) }));
    QList<QByteArray> sent;
    for (const sim::Recorder::Entry &entry : instrument->recorder().commands())
        sent.append(entry.bytes);
    // One reset, then one channel-state command listing 1, 15 and 16; no gain is sent, not even
    // for −1000.
    QCOMPARE(sent, QList<QByteArray>({ "*RST\r\n", "ROUT:CHAN:STAT 1,1,1,(@1,15,16)\r\n" }));
    const QList<DriverTiming::Event> events = DriverTiming::events();
    QCOMPARE(events.size(), 1);
    // The only timing event recorded during the set-up is a 1500 ms wait.
    QCOMPARE(events.first().ms, 1500);
    QCOMPARE(logger->enabledChannels(), QList<int>({ 1, 15, 16 }));

    // Channel numbers outside the logger's go nowhere.
    instrument->recorder().clear();
    QVERIFY(!driver->SetChannel(QString(), { channel("1"), channel("20") }));
    // A number that carries command text is refused too; after the wait the recorder holds no
    // command at all, not even the reset.
    QVERIFY(!driver->SetChannel(QString(), { channel("1);*RST;(@1") }));
    QTest::qWait(20);
    QCOMPARE(instrument->recorder().commandCount(), 0);
}

void TstLX30HT::readings()
{
    QVERIFY(openDriver());
    QVERIFY(driver->SetChannel(QString(), { channel("2"), channel("17") }));
    logger->setInput(2, 121.25);
    logger->setInput(17, 55.5);
    QStringList values;
    // Both ReadValues and the RequestValues/ReceiveValues pair give each value with six decimals,
    // in channel order.
    QVERIFY(driver->ReadValues(values));
    QCOMPARE(values, QStringList({ "121.250000", "55.500000" }));
    QVERIFY(driver->RequestValues());
    QVERIFY(driver->ReceiveValues(values));
    QCOMPARE(values, QStringList({ "121.250000", "55.500000" }));
}

void TstLX30HT::downloadEndsWithSummaryRows()
{
    const QDateTime start(QDate(2024, 5, 1), QTime(10, 0));
    const QList<QByteArray> lines = sim::lx30HtRecording(start, 600, 1000, { 1, 2, 16 },
        [](int channel, int row) { return channel * 10 + row * 0.01; });
    logger->addRecording("HT-1", lines);
    logger->setBurst(64, 10);
    QVERIFY(openDriver());
    QStringList names;
    QVERIFY(driver->ReadFileList(names));
    QCOMPARE(names, QStringList { "HT-1" });
    QVERIFY(driver->ReadFile(names.first()));

    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("ht.csv")));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Text | QIODevice::NewOnly));
    QString line;
    int count = 0;
    // Each line is written with '\n'; the count must equal the generated lines, so the summary
    // rows come through too.
    while (driver->ReadData(line)) {
        ++count;
        file.write(line.toUtf8() + '\n');
    }
    file.close();
    QCOMPARE(count, lines.size());
    QVERIFY(driver->DownloadSucceeded());

    Collection::Channel c16;
    c16.number = QStringLiteral("16");
    QVERIFY(driver->OpenCSV(file.fileName(), { c16 }));
    QStringList values;
    // start + 599 s is the last data row.
    QVERIFY(driver->GetCSVData(start.addSecs(599), values));
    QCOMPARE(values, QStringList { "165.99" });
    // The "Max" row ends the data.
    QVERIFY(!driver->GetCSVData(start.addSecs(600), values));
    QVERIFY(values.isEmpty());
    driver->CloseCSV();
}

QTEST_GUILESS_MAIN(TstLX30HT)
#include "tst_lx30ht.moc"
