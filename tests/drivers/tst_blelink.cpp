/*
 * Tests the Bluetooth LE link of ToolComm against the BleSim simulated platform. The areas covered
 * are scanning and the name list, opening a device by the id stored in the working directory's ini
 * file, notifications, writes, connection changes, and one link per process. Each test starts from
 * BleSim::reset with driver waits scaled to a tenth, and cleanup restores the scale. Devices are
 * built with the helpers in the anonymous namespace and registered with BleSim. The tests then
 * drive ToolComm directly or through Link, and check the ini file, the captured log, BleSim's call
 * record and its count of open device objects.
 */
#include <QAtomicInt>
#include <QObject>
#include <QTest>
#include <QThread>

#include <algorithm>
#include <memory>

#include "BleSim.h"
#include "DriverTiming.h"
#include "LinkWait.h"
#include "ToolComm.h"
#include "tst_blesupport.h"

using namespace bletest;

// Registering these types lets QTest carry them as data-table columns read back with QFETCH.
Q_DECLARE_METATYPE(BleSim::Device)
Q_DECLARE_METATYPE(BleLayer::AdvertisementKind)
Q_DECLARE_METATYPE(BleLayer::AsyncState)

namespace {

// Address and Name belong to the default device; tests that need a second device give it its own
// address and name.
constexpr quint64 Address = 0xC0FFEE000001;
const QString Name = QStringLiteral("RT90-0001");

// Expands the short id through BleLayer::uuidFromShortId; the trailing flag starts false, and
// openSteps_data sets subscribeFails on a copy when it wants a refused subscription.
BleSim::Characteristic characteristic(quint32 shortId, quint32 properties)
{
    return BleSim::Characteristic { BleLayer::uuidFromShortId(shortId), properties, false };
}

BleSim::Service service(quint32 shortId, const QList<BleSim::Characteristic> &list)
{
    return BleSim::Service { BleLayer::uuidFromShortId(shortId), list };
}

// Replaces the serial device's whole service list, so each openSteps case states exactly which
// services and characteristics the device offers.
BleSim::Device device(const QList<BleSim::Service> &services)
{
    BleSim::Device d = BleSim::serialDevice(Address, Name);
    d.services = services;
    return d;
}

// A device the link knows from an earlier scan.
void addKnown(const WorkingDirectory &wd, const BleSim::Device &d)
{
    // The id is written under "/<name>/ID", the same key scanFilters sees a scan fill in, so
    // opening finds the device without scanning first.
    BleSim::addDevice(d);
    wd.setIni(QStringLiteral("/") + d.name + QStringLiteral("/ID"), BleSim::idFor(d.address));
}

} // namespace

class TestBleLink : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void scanFilters_data();
    void scanFilters();
    void nameListOrderAndLastName();
    void scanWithoutRadio_data();
    void scanWithoutRadio();

    void scanThenOpen();
    void openSteps_data();
    void openSteps();
    void openByStoredIdOrNot();
    void openWithoutDeviceMakesNoFurtherCall();
    void connectDuringServicesDoesNotOpen();

    void notificationsSplitFrame_data();
    void notificationsSplitFrame();
    void writes_data();
    void writes();
    void connectionChanges();
    void newLinkKeepsOpenLink();
    void newOpenTakesOver();
    void destroyedLinkIsForgotten();
};

void TestBleLink::init()
{
    // Clears the simulated platform so devices, calls and settings from one test cannot reach the
    // next.
    BleSim::reset();
    // The layer's bounds scale with the driver waits; a tenth keeps the scan short and still
    // leaves the simulated platform ample time.
    DriverTiming::setScale(0.1);
    // scanFilters and connectDuringServicesDoesNotOpen count named waits, so every test starts
    // those counts from zero.
    DriverTiming::resetCounters();
}

void TestBleLink::cleanup()
{
    // Restores full-length waits so the shortened timing does not outlive the test.
    DriverTiming::setScale(1.0);
}

// Only a connectable undirected advertisement from a device that answers, with a non-empty name
// not starting with "Bluetooth" in that exact case, is listed. The lower-case row shows that the
// prefix check is case-sensitive, and "advertised twice" shows that a repeated advertisement is
// listed once.
void TestBleLink::scanFilters_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<BleLayer::AdvertisementKind>("kind");
    QTest::addColumn<int>("advertisements");
    QTest::addColumn<bool>("answers");
    QTest::addColumn<bool>("listed");

    using K = BleLayer::AdvertisementKind;
    QTest::newRow("connectable") << Name << K::ConnectableUndirected << 1 << true << true;
    QTest::newRow("advertised twice") << Name << K::ConnectableUndirected << 2 << true << true;
    QTest::newRow("chinese name") << QStringLiteral("测温仪-01") << K::ConnectableUndirected << 1
                                  << true << true;
    QTest::newRow("Bluetooth prefix")
        << QStringLiteral("Bluetooth Mouse") << K::ConnectableUndirected << 1 << true << false;
    QTest::newRow("prefix in lower case")
        << QStringLiteral("bluetooth-rt90") << K::ConnectableUndirected << 1 << true << true;
    QTest::newRow("directed") << Name << K::ConnectableDirected << 1 << true << false;
    QTest::newRow("scan response") << Name << K::ScanResponse << 1 << true << false;
    QTest::newRow("non-connectable") << Name << K::NonConnectableUndirected << 1 << true << false;
    QTest::newRow("no device object") << Name << K::ConnectableUndirected << 1 << false << false;
    QTest::newRow("no name") << QString() << K::ConnectableUndirected << 1 << true << false;
}

void TestBleLink::scanFilters()
{
    QFETCH(QString, name);
    QFETCH(BleLayer::AdvertisementKind, kind);
    QFETCH(int, advertisements);
    QFETCH(bool, answers);
    QFETCH(bool, listed);

    WorkingDirectory wd;
    BleSim::Device d = BleSim::serialDevice(Address, name);
    d.kind = kind;
    d.advertisements = advertisements;
    d.answers = answers;
    BleSim::addDevice(d);

    ToolComm comm;
    // The search is started through the static call before the name list is asked for.
    QVERIFY(ToolComm::BleOpenSearch());
    QCOMPARE(comm.BleNameList(), listed ? QStringList { name } : QStringList());
    // A listed device has its id stored under its name; for an unlisted one the key stays unset
    // and reads back as an empty string.
    QCOMPARE(wd.ini(QStringLiteral("/") + name + QStringLiteral("/ID")),
        listed ? BleSim::idFor(Address) : QString());
    // Every device object the scan took was closed again.
    QCOMPARE(BleSim::openObjects(), 0);
    // Every row, listed or not, goes through exactly two "ble-scan" waits.
    QCOMPARE(DriverTiming::count("ble-scan"), 2);
}

// Zeta is added before Alpha, so the expected order proves the list is kept in order of discovery
// rather than sorted.
void TestBleLink::nameListOrderAndLastName()
{
    WorkingDirectory wd;
    BleSim::addDevice(BleSim::serialDevice(0x10, QStringLiteral("Zeta")));
    BleSim::addDevice(BleSim::serialDevice(0x20, QStringLiteral("Alpha")));
    ToolComm comm;

    // In the order first seen, and nothing more while no name was ever opened.
    QCOMPARE(comm.BleNameList(), (QStringList { QStringLiteral("Zeta"), QStringLiteral("Alpha") }));
    // Listing alone records no name; only opening writes /Config/Name.
    QVERIFY(wd.ini(QStringLiteral("/Config/Name")).isEmpty());

    // The last name opened is offered although this scan did not see it...
    wd.setIni(QStringLiteral("/Config/Name"), QStringLiteral("Gone"));
    QCOMPARE(comm.BleNameList(),
        (QStringList { QStringLiteral("Zeta"), QStringLiteral("Alpha"), QStringLiteral("Gone") }));
    // ...and once only when it did.
    wd.setIni(QStringLiteral("/Config/Name"), QStringLiteral("Alpha"));
    QCOMPARE(comm.BleNameList(), (QStringList { QStringLiteral("Zeta"), QStringLiteral("Alpha") }));
}

void TestBleLink::scanWithoutRadio_data()
{
    QTest::addColumn<bool>("adapter");
    QTest::addColumn<bool>("lowEnergy");
    QTest::addColumn<bool>("radioOn");
    QTest::addColumn<bool>("radioFails");
    QTest::addColumn<QString>("logLine");
    QTest::addColumn<bool>("scans");

    QTest::newRow("no adapter") << false << false << true << false
                                << QStringLiteral("windows电脑不支持ble") << false;
    QTest::newRow("no low energy")
        << true << false << true << false << QStringLiteral("windows电脑不支持ble") << false;
    QTest::newRow("radio off") << true << true << false << false
                               << QStringLiteral("电脑蓝牙状态 false") << false;
    // A radio that cannot be read is logged and the scan goes on.
    QTest::newRow("radio unreadable")
        << true << true << true << true << QStringLiteral("蓝牙异常 false") << true;
}

// A last name is stored first, so the result also shows whether it gets appended to the list.
void TestBleLink::scanWithoutRadio()
{
    QFETCH(bool, adapter);
    QFETCH(bool, lowEnergy);
    QFETCH(bool, radioOn);
    QFETCH(bool, radioFails);
    QFETCH(QString, logLine);
    QFETCH(bool, scans);

    WorkingDirectory wd;
    wd.setIni(QStringLiteral("/Config/Name"), QStringLiteral("Last"));
    BleSim::setAdapter(adapter, lowEnergy);
    BleSim::setRadio(radioOn ? BleLayer::RadioState::On : BleLayer::RadioState::Off);
    BleSim::setRadioFails(radioFails);
    BleSim::addDevice(BleSim::serialDevice(Address, Name));

    ThreadLogCapture log;
    ToolComm comm;
    const QStringList names = comm.BleNameList();
    QVERIFY(log.has(logLine));
    // startScan appears in the call record only when the adapter, low-energy support and radio
    // checks let the scan run.
    QCOMPARE(BleSim::calls().contains(QStringLiteral("startScan")), scans);
    // Without a scan not even the last name is offered.
    QCOMPARE(names, scans ? (QStringList { Name, QStringLiteral("Last") }) : QStringList());
}

// The scanner sits in its own scope and is destroyed before the link opens, so the open relies
// only on the id the scan left in the ini file.
void TestBleLink::scanThenOpen()
{
    WorkingDirectory wd;
    BleSim::addDevice(BleSim::serialDevice(Address, Name));
    ThreadLogCapture log;
    {
        ToolComm scanner;
        QCOMPARE(scanner.BleNameList(), QStringList { Name });
    }

    Link link;
    link.open(Name);
    // open returns at once; waitOpened blocks until the driver reports the link open or its wait
    // runs out.
    QVERIFY(LinkWait::waitOpened(*link.comm));
    // A successful open records the name as the last one opened, which later name lists append.
    QCOMPARE(wd.ini(QStringLiteral("/Config/Name")), Name);
    const QStringList expected { QStringLiteral("Services: 2"), QStringLiteral("Service: \"FFE0\""),
        QStringLiteral("Charact: \"FFE4\""), QStringLiteral("具有通知权限；"),
        QStringLiteral("Service: \"FFE5\""), QStringLiteral("Charact: \"FFE9\""),
        QStringLiteral("具有写入权限；"), QStringLiteral("蓝牙连接成功") };
    // Lines not in the expected set are dropped, but order is kept, so the comparison checks the
    // sequence of service and characteristic reports ending in the success line while tolerating
    // any other logging.
    QStringList seen = log.messages();
    seen.erase(std::remove_if(seen.begin(), seen.end(),
                   [&](const QString &line) { return !expected.contains(line); }),
        seen.end());
    QCOMPARE(seen, expected);

    link.close();
    QVERIFY(LinkWait::waitClosed(*link.comm));
    QVERIFY(log.has(QStringLiteral("关闭设备；")));
    // Closing releases the device object the open took, leaving none open.
    QCOMPARE(BleSim::openObjects(), 0);
}

// A row opens only when a characteristic with exactly the Notify property and one with both Write
// and WriteWithoutResponse are found. A row with either property set extended or reduced, or with
// a second notify characteristic, fails. Failed rows log the close line and leave no object open,
// except the platform error row.
void TestBleLink::openSteps_data()
{
    QTest::addColumn<BleSim::Device>("dev");
    QTest::addColumn<bool>("opens");
    QTest::addColumn<int>("objectsLeft");
    QTest::addColumn<QString>("logLine");

    const auto notify = characteristic(0xFFE4, BleLayer::Notify);
    const auto write = characteristic(0xFFE9, BleLayer::Write | BleLayer::WriteWithoutResponse);
    const auto notifyService = service(0xFFE0, { notify });
    const auto writeService = service(0xFFE5, { write });
    const QString opened = QStringLiteral("蓝牙连接成功");
    const QString closed = QStringLiteral("关闭设备；");

    QTest::newRow("serial device")
        << device({ notifyService, writeService }) << true << 1 << opened;
    QTest::newRow("both under FFE0")
        << device({ service(0xFFE0, { notify, write }) }) << true << 1 << opened;
    QTest::newRow("other services ignored")
        << device({ service(0x180A, { characteristic(0x2A29, BleLayer::Notify) }), notifyService,
               service(0x1800, { write }), writeService })
        << true << 1 << opened;
    // The copy keeps 0x0000FFE0 in the first field but changes the rest of the base, and the row
    // still opens.
    BleSim::Service vendor = notifyService;
    vendor.uuid = QUuid(0x0000FFE0, 0x1234, 0x5678, 0x9A, 0xBC, 0xDE, 0xF0, 0x12, 0x34, 0x56, 0x78);
    QTest::newRow("FFE0 on another base")
        << device({ vendor, writeService }) << true << 1 << opened;

    QTest::newRow("no FFE5") << device({ notifyService }) << false << 0 << closed;
    QTest::newRow("no FFE0") << device({ writeService }) << false << 0 << closed;
    QTest::newRow("notify and read (0x12)") << device(
        { service(0xFFE0, { characteristic(0xFFE4, BleLayer::Notify | BleLayer::Read) }),
            writeService }) << false << 0 << closed;
    QTest::newRow("write only (0x08)")
        << device({ notifyService, service(0xFFE5, { characteristic(0xFFE9, BleLayer::Write) }) })
        << false << 0 << closed;
    QTest::newRow("write without response only (0x04)") << device({ notifyService,
        service(0xFFE5, { characteristic(0xFFE9, BleLayer::WriteWithoutResponse) }) })
                                                        << false << 0 << closed;
    QTest::newRow("two notify characteristics")
        << device({ notifyService, service(0xFFE5, { write, notify }) }) << false << 0 << closed;
    BleSim::Device refused = device({ notifyService, writeService });
    refused.services[0].characteristics[0].subscribeFails = true;
    QTest::newRow("subscription refused")
        << refused << false << 0 << QStringLiteral("statuss.Status；");
    // A platform error ends the open where it is: nothing is closed, nothing logged.
    BleSim::Device unreadable = device({ notifyService, writeService });
    // A failing service read leaves one object open and no expected log line, which openSteps
    // checks by passing an empty string.
    unreadable.servicesFail = true;
    QTest::newRow("services unreadable") << unreadable << false << 1 << QString();
}

void TestBleLink::openSteps()
{
    QFETCH(BleSim::Device, dev);
    QFETCH(bool, opens);
    QFETCH(int, objectsLeft);
    QFETCH(QString, logLine);

    WorkingDirectory wd;
    addKnown(wd, dev);
    ThreadLogCapture log;
    Link link;
    // openNow is the synchronous form: it returns whether the link ended up open.
    QCOMPARE(link.openNow(Name), opens);
    QCOMPARE(BleSim::openObjects(), objectsLeft);
    // An empty expected line means the row asserts nothing about the log.
    if (!logLine.isEmpty())
        QVERIFY2(log.has(logLine), qPrintable(log.messages().join(QLatin1Char('\n'))));
    if (!opens)
        QVERIFY(!log.has(QStringLiteral("蓝牙连接成功")));

    // Writing goes out only through an open link.
    link.write(QByteArray::fromHex("0405020003"));
    link.close();
    link.settle();
    QCOMPARE(BleSim::written(Address).size(), opens ? 1 : 0);
    // Rows that fail on a platform error keep their object open even after close, matching
    // objectsLeft.
    QCOMPARE(BleSim::openObjects(), opens ? 0 : objectsLeft);
}

void TestBleLink::openByStoredIdOrNot()
{
    WorkingDirectory wd;
    BleSim::addDevice(BleSim::serialDevice(Address, Name));
    Link link;

    // Never scanned, no id in the file: the name is still recorded, nothing more happens.
    QVERIFY(!link.openNow(QStringLiteral("Stranger")));
    QCOMPARE(wd.ini(QStringLiteral("/Config/Name")), QStringLiteral("Stranger"));
    QVERIFY(!BleSim::calls().contains(QStringLiteral("deviceFromId")));

    // An id left by a scan of an earlier run opens without a new scan.
    wd.setIni(QStringLiteral("/") + Name + QStringLiteral("/ID"), BleSim::idFor(Address));
    QVERIFY(link.openNow(Name));
    QCOMPARE(wd.ini(QStringLiteral("/Config/Name")), Name);
    QVERIFY(!BleSim::calls().contains(QStringLiteral("startScan")));
}

// A known id whose device does not answer leaves deviceFromId as the only platform call, in place
// of any connect or service request.
void TestBleLink::openWithoutDeviceMakesNoFurtherCall()
{
    WorkingDirectory wd;
    BleSim::Device gone = BleSim::serialDevice(Address, Name);
    gone.answers = false;
    addKnown(wd, gone);
    Link link;
    QVERIFY(!link.openNow(Name));
    QCOMPARE(BleSim::calls(), QStringList { QStringLiteral("deviceFromId") });
}

// servicesHang keeps the service request pending, so the connection report arrives while the open
// is still unfinished.
void TestBleLink::connectDuringServicesDoesNotOpen()
{
    WorkingDirectory wd;
    BleSim::Device slow = BleSim::serialDevice(Address, Name);
    slow.servicesHang = true;
    addKnown(wd, slow);
    ThreadLogCapture log;
    Link link;
    link.open(Name);
    // The platform reports the device connected while its services are still awaited; the
    // driver's open wait must not take that for an open link.
    QTRY_VERIFY(log.has(QStringLiteral("ConnectionStatus: true")));
    // The driver's open wait runs out and returns false although the platform reported the device
    // connected.
    QVERIFY(!LinkWait::waitOpened(*link.comm));
    link.settle();
    QVERIFY(!link.comm->opened);
    // The services wait was entered at least once, showing the open really reached that step.
    QVERIFY(DriverTiming::count("ble-services") >= 1);
}

// The flag passed to Link selects whether notifications are emitted through Read_signals or
// buffered for GetData.
void TestBleLink::notificationsSplitFrame_data()
{
    QTest::addColumn<bool>("emitMode");
    QTest::newRow("buffered") << false;
    QTest::newRow("emitted") << true;
}

void TestBleLink::notificationsSplitFrame()
{
    QFETCH(bool, emitMode);
    WorkingDirectory wd;
    addKnown(wd, BleSim::serialDevice(Address, Name));
    Link link(emitMode);
    QList<QByteArray> emitted;
    QObject receiver;
    QObject::connect(link.comm, &ToolComm::Read_signals, &receiver,
        [&emitted](const QByteArray &bytes) { emitted << bytes; });
    QVERIFY(link.openNow(Name));

    // 2 + 16 + 4 + 2 = 24 bytes, pushed as a 20-byte and a 4-byte notification to show how a split
    // frame is delivered.
    QByteArray frame = QByteArray::fromHex("1705") + QByteArray(16, '\x01')
        + QByteArray::fromHex("41BC0000") + QByteArray(2, '\x02');
    QCOMPARE(frame.size(), 24);
    QVERIFY(BleSim::push(Address, frame.left(20)));
    QVERIFY(BleSim::push(Address, frame.mid(20)));
    // Emitted mode delivers each notification as its own signal and buffers nothing; buffered mode
    // joins the two pieces into the original 24 bytes and emits nothing.
    if (emitMode) {
        QTRY_COMPARE(emitted.size(), 2);
        QCOMPARE(emitted.at(0), frame.left(20));
        QCOMPARE(emitted.at(1), frame.mid(20));
        QVERIFY(link.comm->GetData().isEmpty());
    } else {
        QTRY_COMPARE(link.comm->GetData(), frame);
        QVERIFY(emitted.isEmpty());
    }
    link.close();
    link.settle();
    // After close, push returns false because no open link takes the notification.
    QVERIFY(!BleSim::push(Address, frame));
}

// Only a write still Started and not raising keeps the link open; completing at once, cancelling,
// erroring or raising all mark it closed.
void TestBleLink::writes_data()
{
    QTest::addColumn<BleLayer::AsyncState>("state");
    QTest::addColumn<bool>("raises");
    QTest::addColumn<bool>("staysOpen");

    QTest::newRow("started") << BleLayer::AsyncState::Started << false << true;
    QTest::newRow("completed at once") << BleLayer::AsyncState::Completed << false << false;
    QTest::newRow("canceled") << BleLayer::AsyncState::Canceled << false << false;
    QTest::newRow("error") << BleLayer::AsyncState::Error << false << false;
    QTest::newRow("raises") << BleLayer::AsyncState::Started << true << false;
}

void TestBleLink::writes()
{
    QFETCH(BleLayer::AsyncState, state);
    QFETCH(bool, raises);
    QFETCH(bool, staysOpen);

    WorkingDirectory wd;
    addKnown(wd, BleSim::serialDevice(Address, Name));
    Link link;
    QVERIFY(link.openNow(Name));
    // The write behaviour is set after the open, so the open's own steps run with the defaults.
    BleSim::setWriteState(state);
    BleSim::setWriteFails(raises);
    ThreadLogCapture log;
    link.write(QByteArray::fromHex("0405020003"));
    link.settle();
    QCOMPARE(bool(link.comm->opened), staysOpen);
    QCOMPARE(log.has(QStringLiteral("写入异常")), raises);
    if (staysOpen)
        QCOMPARE(BleSim::written(Address), QList<QByteArray> { QByteArray::fromHex("0405020003") });
    // A link marked closed still releases the device when closed.
    link.close();
    link.settle();
    QCOMPARE(BleSim::openObjects(), 0);
}

void TestBleLink::connectionChanges()
{
    WorkingDirectory wd;
    addKnown(wd, BleSim::serialDevice(Address, Name));
    ThreadLogCapture log;
    Link link;
    QVERIFY(link.openNow(Name));
    // Dropping the connection from the platform side marks the link closed, and reconnecting marks
    // it open again without a new open call.
    BleSim::disconnect(Address);
    // The link is marked closed before the change is logged on the layer's thread: wait for both.
    QTRY_VERIFY(!link.comm->opened);
    QTRY_VERIFY(log.has(QStringLiteral("ConnectionStatus: false")));
    BleSim::reconnect(Address);
    QTRY_VERIFY(link.comm->opened);
    link.close();
    link.settle();
    QVERIFY(!link.comm->opened);
}

void TestBleLink::newLinkKeepsOpenLink()
{
    WorkingDirectory wd;
    addKnown(wd, BleSim::serialDevice(Address, Name));
    Link link;
    QVERIFY(link.openNow(Name));
    // Any driver made meanwhile constructs a link of its own.
    {
        ToolComm other;
        Q_UNUSED(other);
    }
    link.write("after");
    link.settle();
    QVERIFY(link.comm->opened);
    QCOMPARE(BleSim::written(Address), QList<QByteArray> { QByteArray("after") });
}

// Both devices are known by id; opening the second through another Link must release the first
// device.
void TestBleLink::newOpenTakesOver()
{
    WorkingDirectory wd;
    addKnown(wd, BleSim::serialDevice(Address, Name));
    BleSim::Device second = BleSim::serialDevice(0xC0FFEE000002, QStringLiteral("RT90-0002"));
    addKnown(wd, second);
    Link first;
    Link next;
    QVERIFY(first.openNow(Name));
    QVERIFY(next.openNow(second.name));
    // One Bluetooth LE link per process: the first one's device was released.
    QCOMPARE(BleSim::openObjects(), 1);
    // The first device no longer accepts notifications, and the first link's buffer stays empty
    // while the new one receives its data.
    QVERIFY(!BleSim::push(Address, "old"));
    QVERIFY(BleSim::push(second.address, "new"));
    QTRY_COMPARE(next.comm->GetData(), QByteArray("new"));
    QVERIFY(first.comm->GetData().isEmpty());
    next.close();
    next.settle();
}

// A link destroyed without close must release the device and stop taking notifications, even while
// another thread keeps pushing.
void TestBleLink::destroyedLinkIsForgotten()
{
    WorkingDirectory wd;
    addKnown(wd, BleSim::serialDevice(Address, Name));

    // Frames keep coming while the link is destroyed without being closed.
    QAtomicInt stop(0);
    QAtomicInt pushed(0);
    std::unique_ptr<QThread> pusher;
    {
        Link link(true);
        QVERIFY(link.openNow(Name));
        // The thread pushes 24-byte frames as fast as it can until told to stop, counting each
        // attempt.
        pusher.reset(QThread::create([&]() {
            while (!stop.loadAcquire()) {
                BleSim::push(Address, QByteArray(24, '\x17'));
                pushed.fetchAndAddRelaxed(1);
            }
        }));
        pusher->start();
        // More than twenty pushes before leaving the scope makes sure frames are arriving while
        // the link is destroyed.
        QTRY_VERIFY(pushed.loadAcquire() > 20);
    }
    // The destructor alone released the device object.
    QCOMPARE(BleSim::openObjects(), 0);
    // The thread is stopped and joined before the test ends, since destroying a QThread that is
    // still running aborts the process.
    stop.storeRelease(1);
    pusher->wait();
    // With the link gone, a late notification finds no receiver and push reports false.
    QVERIFY(!BleSim::push(Address, "late"));
}

QTEST_MAIN(TestBleLink)
#include "tst_blelink.moc"
