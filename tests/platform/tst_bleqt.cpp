#include <QElapsedTimer>
#include <QTest>

#include "BleLayer.h"
#include "DriverTiming.h"
#include "ToolComm.h"
#include "drivers/tst_blesupport.h"

// The QtBluetooth backend on a machine that may have no adapter at all (a build server): the
// device list comes back, empty when there is no radio, within the bounds of the layer's waits,
// and an open of a stored device fails without hanging.
class TestBleQt : public QObject
{
    Q_OBJECT

private slots:
    void nameListWithinLimit();
    void openFailsWithinLimit();
};

void TestBleQt::nameListWithinLimit()
{
    bletest::WorkingDirectory wd;
    QCOMPARE(BleLayer::backendName(), QStringLiteral("QtBluetooth"));
    BleLayer::Adapter adapter;
    QCOMPARE(BleLayer::defaultAdapter(&adapter, 10000), BleLayer::Status::Ok);

    QElapsedTimer timer;
    timer.start();
    ToolComm comm;
    const QStringList names = comm.BleNameList();
    // Adapter and radio waits, the scan, its start and stop.
    QVERIFY2(timer.elapsed() < 5000 + 5000 + 3000 + 1500 + 3000 + 2000,
        qPrintable(QString::number(timer.elapsed())));
    if (!adapter.present)
        QVERIFY(names.isEmpty());
}

void TestBleQt::openFailsWithinLimit()
{
    bletest::WorkingDirectory wd;
    BleLayer::Adapter adapter;
    BleLayer::defaultAdapter(&adapter, 10000);
    if (adapter.present)
        QSKIP("an adapter is present: an open would reach for a real device");
    wd.setIni(QStringLiteral("/RT90-0001/ID"), QStringLiteral("00:11:22:33:44:55"));

    DriverTiming::Scale shorter(0.1);
    QElapsedTimer timer;
    timer.start();
    bletest::Link link;
    QVERIFY(!link.openNow(QStringLiteral("RT90-0001")));
    link.close();
    link.settle();
    QVERIFY2(timer.elapsed() < 10000, qPrintable(QString::number(timer.elapsed())));
    QCOMPARE(wd.ini(QStringLiteral("/Config/Name")), QStringLiteral("RT90-0001"));
}

QTEST_MAIN(TestBleQt)
#include "tst_bleqt.moc"
