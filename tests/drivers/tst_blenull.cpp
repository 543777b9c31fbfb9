/*
 * Checks the build without Bluetooth LE from three sides: the layer's static queries, a link
 * driven on its own thread by queued calls, and a thermometer driver made by the factory. Each
 * test runs in a fresh working directory and ends by checking that no "BLE.ini" was written there.
 */
#include <QTest>

#include <memory>

#include "BleLayer.h"
#include "Criteria.h"
#include "CriteriaFactory.h"
#include "DriverTiming.h"
#include "LinkWait.h"
#include "ToolComm.h"
#include "tst_blesupport.h"

using namespace bletest;

// The build without Bluetooth LE: the link keeps its interface, never opens over Bluetooth and
// never touches "BLE.ini".
class TestBleNull : public QObject
{
    Q_OBJECT

private slots:
    void noScanNoNames();
    void openNeverSucceeds();
    void thermometerNeverOpens();
};

void TestBleNull::noScanNoNames()
{
    WorkingDirectory wd;
    QCOMPARE(BleLayer::backendName(), QStringLiteral("none"));
    QVERIFY(!BleLayer::supported());
    ToolComm comm;
    QVERIFY(!ToolComm::BleOpenSearch());
    QVERIFY(comm.BleNameList().isEmpty());
    QVERIFY(!wd.iniExists());
}

void TestBleNull::openNeverSucceeds()
{
    WorkingDirectory wd;
    DriverTiming::Scale fast(0.0);
    // Counters are reset so that the poll count checked below holds only this open's polls: the
    // failed open must use every one of DriverTiming::OpenPolls.
    DriverTiming::resetCounters();
    Link link;
    link.open(QStringLiteral("RT90-0001"));
    QVERIFY(!LinkWait::waitOpened(*link.comm));
    QCOMPARE(DriverTiming::count(DriverTiming::OpenPoll), DriverTiming::OpenPolls);
    link.write("x");
    link.close();
    QVERIFY(LinkWait::waitClosed(*link.comm));
    QVERIFY(!wd.iniExists());
}

void TestBleNull::thermometerNeverOpens()
{
    WorkingDirectory wd;
    DriverTiming::Scale fast(0.0);
    std::unique_ptr<Criteria> rt90(newCriteria(QStringLiteral("VELQO RT90A")));
    QVERIFY(rt90);
    QVERIFY(!rt90->Open(QStringLiteral("RT90-0001"), 0));
    QString sn;
    QString error;
    // The serial number read still succeeds after the failed open, and it gives back the name that
    // was passed to Open.
    QVERIFY(rt90->ReadSerialNumber(sn, error));
    QCOMPARE(sn, QStringLiteral("RT90-0001"));
    QVERIFY(!rt90->SetProbe(QString(), QString(), 0, 0, 0, 0, 0, 0, 0));
    QVERIFY(rt90->Close());
    QVERIFY(!wd.iniExists());
}

QTEST_MAIN(TestBleNull)
#include "tst_blenull.moc"
