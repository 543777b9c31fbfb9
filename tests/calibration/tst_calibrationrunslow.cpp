#include <QTemporaryDir>
#include <QtTest>

#include "CalibrationRunFixture.h"
#include "TestDatabase.h"

using namespace CalibrationRun;

// One project at the real times of every wait but the interval between two samples (a sample a
// pass, 100 s apart, at a fiftieth): the stability waits, message and verdict polls and the
// instruments' replies all take their real time.
class TestCalibrationRunSlow : public QObject
{
    Q_OBJECT

private slots:
    void realTimeRun();
};

void TestCalibrationRunSlow::realTimeRun()
{
    QApplication::setQuitOnLastWindowClosed(false);
    QTemporaryDir dir;
    QVERIFY(TestDatabase::openDefault(dir.path()));
    {
        RunFixture f(2, true, 0.02);
        DriverTiming::KeepReal real({ DriverTiming::ReplyPoll, Calibration::MessagePoll,
            Calibration::VerdictPoll, Calibration::SavePoll, Calibration::StabilityFirstWait,
            Calibration::StabilityPoll, Calibration::DelayPoll, Calibration::Tick });
        QVERIFY(f.started && f.configStored);
        const ProbeError e { 0.1, 0.001, 2e-5, 0, 0 };
        f.rig.setProbeError(0, e);
        QElapsedTimer timer;
        timer.start();
        f.start();
        QVERIFY(f.waitEnd(180000));
        qInfo("run took %.1f s", timer.elapsed() / 1000.0);
        const Tool::Struct_Calibration p = f.stored();
        QCOMPARE(p.ChannelState, QStringLiteral("合格,合格"));
        QVERIFY(closeTo(p.ChannelA.split(',').at(0).toDouble(), e.a, 1e-6));
        QVERIFY(closeTo(p.ChannelC.split(',').at(0).toDouble(), e.c, 1e-6));
        // 5 s, then 2 s a query, at each of the 3 set points.
        QVERIFY(timer.elapsed() >= 3 * 7000);
    }
    TestDatabase::closeDefault();
}

QTEST_MAIN(TestCalibrationRunSlow)
#include "tst_calibrationrunslow.moc"
