#pragma once

// Online runs of the run window against simulated units (a Fluke 2638A over loopback TCP, an
// LX30-RM over a pseudo-terminal), shared by the run window's tests; the bench of every test of
// a window against simulated units.

#include <QDateTime>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "DriverTiming.h"
#include "ModalResponder.h"
#include "ParametersChart.h"
#include "ParametersChartModel.h"
#include "ParametersOnLine.h"
#include "RunFixture.h"
#include "SimFlukeDaq.h"
#include "SimInstrument.h"
#include "SimLX30Logger.h"
#include "SimLX30TC.h"
#include "Struct_Context.h"
#include "TestDatabase.h"
#include "Tool.h"

namespace SimOnLineRun {

// How long a test waits for what a run does next: far more than it takes on a busy machine. The
// waits end as soon as what they wait for holds, so the limit costs nothing on a pass.
constexpr int Patience = 60000;

inline const QString TimeFormat = QStringLiteral("yyyy-MM-dd hh:mm:ss");

// What each test function against simulated units stands on, from its init() to its cleanup():
// the default database in a folder of the test's own, and the drivers' waits scaled as the
// units' clocks are (0.05), the links' own waits kept real.
class Bench
{
public:
    // In `folder`, else in the bench's own; false when the database does not open.
    bool open(const QString &folder = QString())
    {
        if (!m_dir.isValid()
            || !TestDatabase::openDefault(folder.isEmpty() ? m_dir.path() : folder))
            return false;
        m_scale = std::make_unique<DriverTiming::Scale>(0.05);
        m_linkWaits = std::make_unique<DriverTiming::KeepReal>();
        return true;
    }
    void close()
    {
        m_linkWaits.reset();
        m_scale.reset();
        TestDatabase::closeDefault();
    }

private:
    QTemporaryDir m_dir;
    std::unique_ptr<DriverTiming::Scale> m_scale;
    std::unique_ptr<DriverTiming::KeepReal> m_linkWaits;
};

// One simulated acquisition device of a run with its stored record and channel configuration.
struct SimDevice
{
    std::unique_ptr<sim::Instrument> instrument;
    sim::SimFlukeDaq *daq = nullptr;
    sim::SimLX30Logger *logger = nullptr;
    Tool::Struct_AcquisitionDevice device;
    Tool::Struct_ChannelConfig config;

    QStringList received() const { return instrument->recorder().texts(); }

    // The stored record of unit `number` of `model`, on the link its simulator was started on.
    void describe(int number, const QString &model, const QString &rate)
    {
        const bool tcp = instrument->tcpPort() > 0;
        config.Name = QStringLiteral("cfg%1").arg(number);
        device.Number = number;
        device.Model = model;
        device.SerialNumber = QStringLiteral("SN%1").arg(number);
        device.ScanInterval = 1;
        device.ScanRate = rate;
        device.ChannelConfig = config.Name;
        device.SignalMode = tcp ? QStringLiteral("网络") : QStringLiteral("串口");
        device.IP_COM = instrument->portName();
        device.Port_BaudRate
            = tcp ? QString::number(instrument->tcpPort()) : QStringLiteral("115200");
    }
};

inline std::unique_ptr<SimDevice> fluke(
    int number, const QString &rate, const QStringList &channels)
{
    auto d = std::make_unique<SimDevice>();
    d->instrument = std::make_unique<sim::Instrument>(
        std::make_unique<sim::SimFlukeDaq>(sim::SimFlukeDaq::Model::Fluke2638A));
    d->daq = d->instrument->engineAs<sim::SimFlukeDaq>();
    d->instrument->setTimeScale(0.05);
    if (!d->instrument->start(sim::Link::Tcp))
        return nullptr;
    for (const QString &c : channels) {
        d->daq->setInput(c, 100 + c.toInt() % 100);
        RunFixture::addThermocouple(d->config, c);
    }
    d->describe(number, QStringLiteral("Fluke 2638A"), rate);
    return d;
}

inline std::unique_ptr<SimDevice> lx30rm(int number, const QStringList &channels)
{
    auto d = std::make_unique<SimDevice>();
    d->instrument = std::make_unique<sim::Instrument>(
        std::make_unique<sim::SimLX30Logger>(sim::SimLX30Logger::Model::RM));
    d->logger = d->instrument->engineAs<sim::SimLX30Logger>();
    d->instrument->setTimeScale(0.05);
    if (!d->instrument->start(sim::Link::Pty))
        return nullptr;
    for (const QString &c : channels) {
        d->logger->setInput(c.toInt(), 50 + c.toInt());
        RunFixture::addThermocouple(d->config, c);
    }
    d->describe(number, QStringLiteral("LX30-RM"), QStringLiteral("默认"));
    return d;
}

// An LX30-TC register logger over loopback TCP, its inputs 101... reading 20 + the input.
inline std::unique_ptr<SimDevice> lx30tc(int number, const QStringList &channels)
{
    auto d = std::make_unique<SimDevice>();
    d->instrument = std::make_unique<sim::Instrument>(std::make_unique<sim::SimLX30TC>());
    d->instrument->setTimeScale(0.05);
    if (!d->instrument->start(sim::Link::Tcp))
        return nullptr;
    for (const QString &c : channels) {
        d->instrument->engineAs<sim::SimLX30TC>()->setTemperature(
            c.toInt() - 101, float(20 + c.toInt() - 100));
        RunFixture::addThermocouple(d->config, c);
    }
    d->describe(number, QStringLiteral("LX30-TC"), QStringLiteral("快速"));
    return d;
}

inline ProjectInfo project(const QString &name)
{
    ProjectInfo p;
    p.Name = name;
    p.SterilizationType = QStringLiteral("湿热灭菌F0");
    p.SterilizationT0 = QStringLiteral("121.1");
    p.SterilizationZ = QStringLiteral("10");
    p.SterilizationCount = QStringLiteral("整个验证周期");
    p.SterilizationParameter = QStringLiteral("0");
    p.Layout = QStringLiteral("空");
    return p;
}

// The context of a run over `devices`; channel c of device d goes to project (d + c) % projects.
inline Struct_Context runContext(
    const QList<SimDevice *> &devices, int projects, qint64 startInSecs, qint64 spanSecs)
{
    Struct_Context context;
    context.CurrentUser.Name = QStringLiteral("Admin");
    context.DataAccuracy = 2;
    context.SaveStart = true;
    context.RunMode = QStringLiteral("在线");
    for (int p = 0; p < projects; ++p)
        context.Projects << project(QStringLiteral("P%1").arg(p + 1));
    for (int d = 0; d < devices.size(); ++d) {
        context.SelectedDevices << devices[d]->device;
        context.ChannelConfigs << devices[d]->config;
        context.CalibrationSources << QStringLiteral("空");
        for (int c = 0; c < devices[d]->config.Number; ++c) {
            ChannelInfo info;
            info.DeviceIndex = d;
            info.ProjectIndex = (d + c) % projects;
            info.Number
                = QStringLiteral("%1-%2").arg(d + 1).arg(devices[d]->config.ChannelNumber[c]);
            info.Label = QStringLiteral("%1-%2").arg(d + 1).arg(devices[d]->config.ChannelLabel[c]);
            info.Unit = QStringLiteral("℃");
            info.State = QStringLiteral("未校准");
            context.Channels << info;
        }
    }
    const QDateTime start = QDateTime::currentDateTime().addSecs(startInSecs);
    context.StartTime = start.toString(TimeFormat);
    // A start in the past: the planned span counts from now, as acquisition starts at once.
    context.EndTime = (startInSecs < 0 ? QDateTime::currentDateTime() : start)
                          .addSecs(spanSecs)
                          .toString(TimeFormat);
    return context;
}

using RunFixture::audits;
using RunFixture::count;

// The run window's button, status line and the rows of a project's chart.
inline QPushButton *button(ParametersOnLine &w)
{
    return w.findChild<QPushButton *>("pushButton_OK");
}
inline QString status(ParametersOnLine &w)
{
    return w.findChild<QLineEdit *>("lineEdit_Information")->text();
}
inline int rows(ParametersOnLine &w, int project)
{
    return w.chartView(project)->dataModel()->rowCount();
}

// Shows `window` on the run of `context`, the start's question answered 正常, and waits until
// its first project holds two scans; false when they do not come.
inline bool startRecording(
    ParametersOnLine &window, Struct_Context &context, ModalResponder &responder)
{
    responder.answer(QStringLiteral("正常"));
    window.SetData(&context);
    window.show();
    return QTest::qWaitFor([&] { return rows(window, 0) >= 2; }, Patience);
}

} // namespace SimOnLineRun
