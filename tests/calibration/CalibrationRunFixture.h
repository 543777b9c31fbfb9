#pragma once

#include <QApplication>
#include <QDeadlineTimer>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>

#include <cmath>
#include <memory>

#include "Calibration.h"
#include "CalibrationFixture.h"
#include "DriverTiming.h"
#include "ModalResponder.h"
#include "Sim.h"
#include "SimCalibrationRig.h"
#include "Struct_Context.h"
#include "Tool.h"

namespace CalibrationRun {

using ProbeError = sim::ThermalModel::ProbeError;

// One calibration project run end to end on the simulated rig: the reference is the unit's input
// 001 (its readings keep 12 digits), the source a dry well that settles within seconds of
// simulated time. The run's own waits run at a hundredth of real time, the links' and replies'
// keep their real bound (they end as soon as the link or the reply is there); the rig's clock is
// frozen and moves by the time the waits believe they took.
struct RunFixture
{
    static constexpr double Scale = 0.01;

    RunFixture(int probes, bool unitReference = true, double scale = Scale,
        sim::CalibrationRig::Unit unit = sim::CalibrationRig::Unit::Fluke2638A)
        : clock(0.0)
        , scaled(scale)
        , rig(options(probes, unitReference, unit), &clock)
    {
        rig.model().setStabilityCriterion(0.1, 3.0);
        DriverTiming::setObserver([this](const char *, int ms) { clock.advance(ms); });
        DriverTiming::resetCounters();
        started = rig.start();
        rig.source().setTimeScale(scale);
        rig.unit().setTimeScale(scale);
        if (rig.thermometer())
            rig.thermometer()->setTimeScale(scale);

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

    static sim::CalibrationRig::Options options(int probes, bool unitReference,
        sim::CalibrationRig::Unit unit = sim::CalibrationRig::Unit::Fluke2638A)
    {
        sim::CalibrationRig::Options o;
        o.unit = unit;
        o.reference = unitReference ? sim::CalibrationRig::Reference::UnitInput
                                    : sim::CalibrationRig::Reference::Thermometer15XX;
        o.timeConstant = 0.5;
        o.probeChannels.clear();
        for (int i = 0; i < probes; ++i)
            o.probeChannels << QString::number(101 + i);
        return o;
    }

    // Creates the window and starts the run.
    // Makes the run a posteriori check against a prior project "Src" with the given channel states;
    // `channelA` (B and C none) and `numbers` replace the prior's own when given.
    Tool::Struct_Calibration posterioriFrom(const QString &states,
        const QString &channelA = QString(), const QString &numbers = QString())
    {
        Tool::Struct_Calibration prior = CalibrationFixture::priorProject(QStringLiteral("Src"),
            QStringLiteral("rig"), QStringLiteral("2024-01-01 00:00:00"), states);
        if (!numbers.isEmpty())
            prior.ChannelNumber = numbers;
        if (!channelA.isEmpty()) {
            prior.ChannelA = channelA;
            prior.ChannelB = QStringLiteral("NULL");
            prior.ChannelC = QStringLiteral("NULL");
        }
        context.PosterioriFlag = true;
        context.PriorCalibration = prior;
        return prior;
    }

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
        Tool::getCalibrationData(rows,
            context.PosterioriFlag ? QStringLiteral("Posteriori") : QStringLiteral("Prior"),
            context.CalibrationName);
        return rows;
    }

    sim::Clock clock;
    DriverTiming::Scale scaled;
    DriverTiming::KeepReal linkWaits;
    // Replies keep their real bound too: a wait ends as soon as the reply is in, and a loaded
    // machine still gets it within the bound.
    DriverTiming::KeepReal replyWaits { DriverTiming::ReplyPoll };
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

// Runs the calibration to its end with every box closed: the texts of the boxes it showed (a
// clean run shows none), or "no end" when it did not end in time.
inline QStringList runToEndWithoutBoxes(RunFixture &f)
{
    NoBoxExpected guard;
    f.start();
    if (!f.waitEnd())
        return { QStringLiteral("no end") };
    return guard.texts();
}

inline bool closeTo(double value, double expected, double relative)
{
    if (expected == 0.0)
        return std::fabs(value) < 1e-9;
    return std::fabs(value - expected) <= relative * std::fabs(expected);
}

inline int auditRows(const QString &details)
{
    QSqlQuery q;
    q.prepare(QStringLiteral("SELECT COUNT(*) FROM AuditLog WHERE Details = ?"));
    q.addBindValue(details);
    return q.exec() && q.next() ? q.value(0).toInt() : -1;
}

} // namespace CalibrationRun
