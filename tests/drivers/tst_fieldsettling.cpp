#include <QTest>

#include "SimFieldFluke91XX.h"
#include "SimFieldObrixDry.h"
#include "tst_fieldrig.h"

// A simulated dry well driven from 25 to 121 ℃ through the driver, polled every 2 s as the
// calibration does: the driver's own ReadStability reports stable only once the block has
// settled, never while it is still on its way.
class TestFieldSettling : public QObject
{
    Q_OBJECT

private slots:
    void settlesBeforeStable_data();
    void settlesBeforeStable();
    void flappingNeverStable();

private:
    template <typename Source> void driveTo121(const QString &model);
};

namespace {

constexpr double Target = 121.0;
constexpr double Band = 0.1;
constexpr double HoldSeconds = 60.0;
// Simulated seconds before giving up: ten time constants and more.
constexpr int LimitSeconds = 3600;

} // namespace

template <typename Source> void TestFieldSettling::driveTo121(const QString &model)
{
    FieldRig<Source> rig(model, false);
    rig.thermal.setTimeConstant(120.0);
    rig.thermal.setMaxRate(20.0);
    rig.thermal.setNoise(0.02);
    rig.thermal.setSeed(7);
    rig.thermal.setStabilityCriterion(Band, HoldSeconds);
    // Some two thousand exchanges: at 9600 baud their wire time alone is most of a minute.
    QVERIFY(rig.open(115200));

    QString error;
    QVERIFY(rig.driver->SetTempUnit(QStringLiteral("C"), error));
    QVERIFY(rig.driver->SetTemp(Target, error));
    QTRY_VERIFY(rig.thermal.output());

    bool stable = false;
    int calls = 0;
    double temperature = 0.0;
    double firstInBand = -1.0;
    while (!stable && rig.clock.nowSeconds() < LimitSeconds) {
        rig.clock.advance(2000);
        const double before = rig.thermal.trueTemperature();
        QVERIFY(rig.driver->ReadStability(stable, temperature, 60 * 5, 0.1, error));
        ++calls;
        if (firstInBand < 0.0 && qAbs(before - Target) <= Band)
            firstInBand = rig.clock.nowSeconds();
        // Stable only with the block inside the band, and long enough.
        if (stable) {
            QVERIFY(qAbs(rig.thermal.trueTemperature() - Target) <= Band);
            QVERIFY(firstInBand >= 0.0);
            QVERIFY(rig.clock.nowSeconds() - firstInBand >= HoldSeconds - 2.5);
        }
    }
    QVERIFY2(stable, "never stable");
    QVERIFY(qAbs(temperature - Target) < 0.2);
    // On its way up, a sample of calls said not stable.
    QVERIFY(calls > 100);
}

void TestFieldSettling::settlesBeforeStable_data()
{
    QTest::addColumn<QString>("model");
    QTest::newRow("maker's dry well") << QStringLiteral("FENRA-D1");
    QTest::newRow("Fluke dry well") << QStringLiteral("FLUKE 9190");
}

void TestFieldSettling::settlesBeforeStable()
{
    QFETCH(QString, model);
    if (model.startsWith(QLatin1String("FENRA")))
        driveTo121<sim::SimFieldObrixDry>(model);
    else
        driveTo121<sim::SimFieldFluke91XX>(model);
}

void TestFieldSettling::flappingNeverStable()
{
    FieldRig<sim::SimFieldObrixDry> rig(QStringLiteral("FENRA-D2"), false);
    rig.thermal.setTimeConstant(30.0);
    rig.thermal.setStabilityCriterion(Band, HoldSeconds);
    rig.thermal.setFlapping(0.3, 20.0);
    QVERIFY(rig.open(115200));
    QString error;
    QVERIFY(rig.driver->SetTemp(Target, error));
    bool stable = false;
    while (rig.clock.nowSeconds() < 1800) {
        rig.clock.advance(2000);
        double temperature = 0.0;
        QVERIFY(rig.driver->ReadStability(stable, temperature, 300, Band, error));
        QVERIFY(!stable);
    }
}

QTEST_GUILESS_MAIN(TestFieldSettling)
#include "tst_fieldsettling.moc"
