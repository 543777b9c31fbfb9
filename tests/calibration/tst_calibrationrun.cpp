#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <memory>

#include "Calibration.h"
#include "CalibrationFixture.h"
#include "DriverTiming.h"
#include "ModalResponder.h"
#include "Sim.h"
#include "SimCalibrationRig.h"
#include "Struct_Context.h"
#include "TestDatabase.h"
#include "Tool.h"

namespace {

using ProbeError = sim::ThermalModel::ProbeError;

// One calibration project run end to end on the simulated rig: the reference is the unit's input
// 001 (its readings keep 12 digits), the source a dry well that settles within seconds of
// simulated time. The drivers' and the run's waits run at a hundredth of real time; the rig's
// clock is frozen and moves by the time they believe they waited.
struct RunFixture
{
    static constexpr double Scale = 0.01;

    RunFixture(int probes, bool unitReference = true)
        : clock(0.0)
        , scaled(Scale)
        , rig(options(probes, unitReference), &clock)
    {
        rig.model().setStabilityCriterion(0.1, 3.0);
        DriverTiming::setObserver([this](const char *, int ms) { clock.advance(ms); });
        DriverTiming::resetCounters();
        started = rig.start();
        rig.source().setTimeScale(Scale);
        rig.unit().setTimeScale(Scale);
        if (rig.thermometer())
            rig.thermometer()->setTimeScale(Scale);

        context.CurrentUser.Name = QStringLiteral("Admin");
        context.DataAccuracy = 2;
        context.FieldSet.Mode = rig.sourceModel();
        context.FieldSet.COM = rig.source().portName();
        context.FieldSet.BaudRate = 9600;
        context.CriteriaSet.Type = rig.referenceType();
        context.CriteriaSet.COM
            = rig.thermometer() ? rig.thermometer()->portName() : QStringLiteral("com9");
        context.CriteriaSet.Range = QStringLiteral("PT385");
        context.CriteriaSet.Wire = QStringLiteral("四线制");
        context.CriteriaSet.R0 = 100;
        context.AcquisitionDevice = CalibrationFixture::device(QStringLiteral("rig"));
        context.AcquisitionDevice.Model = rig.unitModel();
        context.AcquisitionDevice.IP_COM = rig.unit().portName();
        context.AcquisitionDevice.Port_BaudRate = QString::number(rig.unit().tcpPort());
        context.AcquisitionDevice.ScanInterval = 100; // one sample a pass for 1 min
        context.CalibrationName = QStringLiteral("Run1");
        context.CalibrationOrder = QStringLiteral("升温");
        context.BatchChNum = probes;
        context.CalibrationDot = { 50, 100, 150 };
        context.Delay = 0;
        context.StabilityIndex_Temp = 0.2;
        context.StabilityIndex_Time = 1;
        context.CriteriaIndex = 0.02;
        context.DeviationIndex_Front = 1.5;
        context.DeviationIndex_Back = 0.5;
        context.CalibrationTime = 1;
        for (int i = 0; i < probes; ++i)
            context.ChannelSelect << true;

        QStringList units;
        for (int i = 0; i < probes; ++i)
            units << QStringLiteral("℃");
        Tool::Struct_ChannelConfig config
            = CalibrationFixture::channelConfig(QStringLiteral("rig"), units);
        config.ChannelType.clear();
        config.ChannelFunction.clear();
        for (int i = 0; i < probes; ++i) {
            config.ChannelType << QStringLiteral("铂电阻");
            config.ChannelFunction << QStringLiteral("PT385");
        }
        config.Way = QStringLiteral("内部补偿");
        configStored = Tool::addChannelConfig(config);
    }

    ~RunFixture()
    {
        window.reset();
        DriverTiming::setObserver({});
        rig.stop();
    }

    static sim::CalibrationRig::Options options(int probes, bool unitReference)
    {
        sim::CalibrationRig::Options o;
        o.reference = unitReference ? sim::CalibrationRig::Reference::UnitInput
                                    : sim::CalibrationRig::Reference::Thermometer15XX;
        o.timeConstant = 0.5;
        o.probeChannels.clear();
        for (int i = 0; i < probes; ++i)
            o.probeChannels << QString::number(101 + i);
        return o;
    }

    // Creates the window and starts the run.
    void start()
    {
        window = std::make_unique<Calibration>(nullptr);
        window->SetData(&context);
        window->show();
        startButton()->click();
    }

    QPushButton *startButton() const
    {
        return window->findChild<QPushButton *>(QStringLiteral("pushButton_StartUp"));
    }

    bool waitEnd(int ms = 120000)
    {
        QDeadlineTimer deadline(ms);
        while (window->Running() && !deadline.hasExpired())
            QTest::qWait(20);
        return !window->Running();
    }

    Tool::Struct_Calibration stored() const
    {
        return context.PosterioriFlag ? Tool::getPosterioriCalibrationName(context.CalibrationName)
                                      : Tool::getPriorCalibrationName(context.CalibrationName);
    }

    QList<Tool::Struct_CalibrationData> samples() const
    {
        QList<Tool::Struct_CalibrationData> rows;
        Tool::getCalibrationData(rows, context.PosterioriFlag ? QStringLiteral("Posteriori")
                                                              : QStringLiteral("Prior"),
                                 context.CalibrationName);
        return rows;
    }

    sim::Clock clock;
    DriverTiming::Scale scaled;
    DriverTiming::KeepReal linkWaits;
    sim::CalibrationRig rig;
    bool started = false;
    bool configStored = false;
    Struct_Context context;
    std::unique_ptr<Calibration> window;
};

// Closes any box a run that should show none would leave waiting, so a failure cannot hang.
struct NoBoxExpected
{
    NoBoxExpected()
    {
        for (int i = 0; i < 8; ++i)
            responder.close();
    }
    QStringList texts() const
    {
        QStringList t;
        for (const ModalResponder::Seen &s : responder.seen())
            t << s.text;
        return t;
    }
    ModalResponder responder;
};

bool closeTo(double value, double expected, double relative)
{
    if (expected == 0.0)
        return std::fabs(value) < 1e-9;
    return std::fabs(value - expected) <= relative * std::fabs(expected);
}

int auditRows(const QString &details)
{
    QSqlQuery q;
    q.prepare(QStringLiteral("SELECT COUNT(*) FROM AuditLog WHERE Details = ?"));
    q.addBindValue(details);
    return q.exec() && q.next() ? q.value(0).toInt() : -1;
}

} // namespace

class TestCalibrationRun : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void noiseFreeFitRecoversTheErrors();
    void cubicProbeFailsAfterCalibration();
    void posterioriRechecksWithThePriorCoefficients();
    void probeChangePromptBeforeEachSecondBatch();
    void failedOpenLeavesTheButtonEnabled();
    void stopDuringTheCountdownStoresNothing();
    void closingRefusedWhileRunning();

private:
    QTemporaryDir *m_dir = nullptr;
};

void TestCalibrationRun::initTestCase()
{
    QApplication::setQuitOnLastWindowClosed(false);
}

void TestCalibrationRun::init()
{
    m_dir = new QTemporaryDir;
    QVERIFY(TestDatabase::openDefault(m_dir->path()));
}

void TestCalibrationRun::cleanup()
{
    TestDatabase::closeDefault();
    delete m_dir;
    m_dir = nullptr;
}

void TestCalibrationRun::noiseFreeFitRecoversTheErrors()
{
    RunFixture f(4);
    QVERIFY(f.started && f.configStored);
    const QList<ProbeError> errors { { 0.1, 0.001, 2e-5, 0, 0 }, { -0.2, 0.002, -1e-5, 0, 0 },
        { 0.3, 0, 0, 0, 0 }, { 0.05, -0.001, 1e-5, 0, 0 } };
    for (int k = 0; k < errors.size(); ++k)
        f.rig.setProbeError(k, errors.at(k));
    f.context.ChannelSelect = { true, true, false, true };
    f.context.BatchChNum = 4;
    NoBoxExpected guard;
    f.start();
    QVERIFY(f.waitEnd());
    QCOMPARE(guard.texts(), QStringList());
    QVERIFY(!f.startButton()->isEnabled());

    const Tool::Struct_Calibration p = f.stored();
    QCOMPARE(p.Name, QStringLiteral("Run1"));
    QCOMPARE(p.ChannelState, QStringLiteral("合格,合格,无效,合格"));
    const QStringList a = p.ChannelA.split(QLatin1Char(','));
    const QStringList b = p.ChannelB.split(QLatin1Char(','));
    const QStringList c = p.ChannelC.split(QLatin1Char(','));
    QCOMPARE(a.at(2), QStringLiteral("0.00000000E+00"));
    QCOMPARE(b.at(2), QStringLiteral("0.00000000E+00"));
    for (int k : { 0, 1, 3 }) {
        QVERIFY2(closeTo(a.at(k).toDouble(), errors.at(k).a, 1e-6), qPrintable(a.at(k)));
        QVERIFY2(closeTo(b.at(k).toDouble(), errors.at(k).b, 1e-6), qPrintable(b.at(k)));
        QVERIFY2(closeTo(c.at(k).toDouble(), errors.at(k).c, 1e-6), qPrintable(c.at(k)));
    }
    QCOMPARE(p.CalibrationDot, (QStringList { "50.00", "100.00", "150.00" }));
    QCOMPARE(p.DeviationIndex_Back, QStringLiteral("0.50"));

    const QList<Tool::Struct_CalibrationData> rows = f.samples();
    QCOMPARE(rows.size(), 6); // one pre- and one post-sample at each of 3 set points
    for (int i = 0; i < rows.size(); ++i) {
        QCOMPARE(rows.at(i).Number, QString::number(i / 2));
        QCOMPARE(rows.at(i).Batch, QStringLiteral("0"));
        QCOMPARE(rows.at(i).State,
                 i % 2 ? QStringLiteral("校准后指标") : QStringLiteral("校准前指标"));
        QCOMPARE(rows.at(i).Data.size(), 3);
    }
    QCOMPARE(auditRows(QStringLiteral("创建验前校准：Run1")), 1);
    QCOMPARE(auditRows(QStringLiteral("验前校准成功：Run1")), 1);
    auto *table = f.window->findChild<QTableWidget *>(QStringLiteral("tableWidget"));
    QCOMPARE(table->rowCount(), 6);
    QCOMPARE(table->item(0, 1)->foreground().color(), QColor(0, 204, 0));
    QCOMPARE(table->horizontalHeaderItem(3)->text(), QStringLiteral("T1"));
}

void TestCalibrationRun::cubicProbeFailsAfterCalibration()
{
    RunFixture f(2);
    QVERIFY(f.started && f.configStored);
    f.context.CalibrationDot = { 25, 50, 100, 150 };
    f.context.DeviationIndex_Front = 5;
    f.context.DeviationIndex_Back = 0.005;
    f.rig.setProbeError(0, { 0.1, 0, 0, 0, 0 });
    f.rig.setProbeError(1, { 0, 0, 0, 1e-6, 0 }); // no quadratic follows it
    NoBoxExpected guard;
    f.start();
    QVERIFY(f.waitEnd());
    QCOMPARE(guard.texts(), QStringList());
    QCOMPARE(f.stored().ChannelState, QStringLiteral("合格,不合格:后偏差"));
}

void TestCalibrationRun::posterioriRechecksWithThePriorCoefficients()
{
    RunFixture f(2);
    QVERIFY(f.started && f.configStored);
    f.rig.setProbeError(0, { 0.3, 0, 0, 0, 0 });
    f.rig.setProbeError(1, { 0.3, 0, 0, 0, 0 });
    Tool::Struct_Calibration prior = CalibrationFixture::priorProject(QStringLiteral("Src"),
        QStringLiteral("rig"), QStringLiteral("2024-01-01 00:00:00"), QStringLiteral("合格,合格"));
    prior.ChannelA = QStringLiteral("3.00000000E-01,3.00000000E-01");
    prior.ChannelB = QStringLiteral("NULL");
    prior.ChannelC = QStringLiteral("NULL");
    f.context.PosterioriFlag = true;
    f.context.PriorCalibration = prior;
    // The second probe has drifted by 0.4 since: it fails where the limit is 0.3 only.
    f.rig.setProbeError(1, { 0.7, 0, 0, 0, 0 });
    f.context.DeviationIndex_Points = { 0.5, 0.3, 0.5 };
    NoBoxExpected guard;
    f.start();
    QVERIFY(f.waitEnd());
    QCOMPARE(guard.texts(), QStringList());
    const Tool::Struct_Calibration p = f.stored();
    QCOMPARE(p.ChannelState, QStringLiteral("合格,不合格:后偏差"));
    QCOMPARE(p.ChannelB, QStringLiteral("NULL"));
    QCOMPARE(p.PriorName, QStringLiteral("Src"));
    QCOMPARE(p.DeviationIndex_Back, QStringLiteral("0.50,0.30,0.50"));
    auto *table = f.window->findChild<QTableWidget *>(QStringLiteral("tableWidget"));
    // A post-sample shows the reading corrected with the source's coefficients.
    QCOMPARE(table->item(0, 3)->text(), QStringLiteral("150.00"));
}

void TestCalibrationRun::probeChangePromptBeforeEachSecondBatch()
{
    RunFixture f(4);
    QVERIFY(f.started && f.configStored);
    f.context.BatchChNum = 2;
    f.context.CalibrationDot = { 50, 100, 150 };
    ModalResponder responder;
    for (int i = 0; i < 3; ++i)
        responder.answer(QStringLiteral("OK"));
    f.start();
    QVERIFY(f.waitEnd());
    QCOMPARE(responder.seen().size(), 3);
    for (const ModalResponder::Seen &s : responder.seen())
        QCOMPARE(s.text, QStringLiteral("请更换下一批次探头，更换好后点击确定按钮继续！"));
    QCOMPARE(f.samples().size(), 12);
    // A prompt the worker waits for is not an abnormal end.
    QCOMPARE(auditRows(QStringLiteral("异常终止：请更换下一批次探头，更换好后点击确定按钮继续！")), 0);
    auto *table = f.window->findChild<QTableWidget *>(QStringLiteral("tableWidget"));
    QCOMPARE(table->horizontalHeaderItem(4)->text(), QStringLiteral("通道2"));
}

void TestCalibrationRun::failedOpenLeavesTheButtonEnabled()
{
    RunFixture f(2);
    QVERIFY(f.started && f.configStored);
    f.rig.unit().setRefuseOpen(true);
    ModalResponder responder;
    responder.answer(QStringLiteral("OK"));
    f.start();
    QVERIFY(f.waitEnd());
    QVERIFY(responder.waitDone());
    QCOMPARE(responder.seen().at(0).text, QStringLiteral("采集设备打开失败,请重试!"));
    QVERIFY(f.startButton()->isEnabled());
    QVERIFY(f.samples().isEmpty());
    QVERIFY(f.stored().Name.isEmpty());
}

void TestCalibrationRun::stopDuringTheCountdownStoresNothing()
{
    RunFixture f(2);
    QVERIFY(f.started && f.configStored);
    f.context.Delay = 100; // minutes: the run sits in the countdown
    NoBoxExpected guard;
    f.start();
    QTRY_VERIFY_WITH_TIMEOUT(DriverTiming::count(Calibration::DelayPoll) > 0, 30000);
    const int polls = DriverTiming::count(Calibration::DelayPoll);
    f.startButton()->click(); // 停止
    QVERIFY(f.waitEnd());
    // Seen at the next poll of the countdown.
    QVERIFY(DriverTiming::count(Calibration::DelayPoll) <= polls + 2);
    QVERIFY(f.samples().isEmpty());
    QVERIFY(f.stored().Name.isEmpty());
    QVERIFY(f.window->CountDownValue() >= 0);
    QCOMPARE(auditRows(QStringLiteral("手动终止校准")), 1);
    QCOMPARE(guard.texts(), QStringList());
}

void TestCalibrationRun::closingRefusedWhileRunning()
{
    RunFixture f(2);
    QVERIFY(f.started && f.configStored);
    f.context.Delay = 100;
    f.start();
    QTRY_VERIFY_WITH_TIMEOUT(DriverTiming::count(Calibration::DelayPoll) > 0, 30000);
    ModalResponder responder;
    responder.answer(QStringLiteral("OK"));
    responder.answer(QStringLiteral("OK"));
    f.window->close();
    QTest::keyClick(f.window.get(), Qt::Key_Escape);
    QVERIFY(responder.waitDone());
    QCOMPARE(responder.seen().at(0).text, QStringLiteral("正在校准中，请先结束！"));
    QCOMPARE(responder.seen().at(1).text, QStringLiteral("正在校准中，请先结束！"));
    QVERIFY(f.window->isVisible());
    f.startButton()->click();
    QVERIFY(f.waitEnd());
    QVERIFY(f.window->close());
}

QTEST_MAIN(TestCalibrationRun)
#include "tst_calibrationrun.moc"
