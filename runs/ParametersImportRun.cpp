/*
 * Binds one verification run from the context record and saves it from recording files. bind
 * copies devices, projects, channels, interval and span, builds the project rows and one driver
 * per device, deleting any drivers from an earlier bind; save must come after it. save opens every
 * device's recording, walks the steps with ImportSteps::run through DriverReader and TableSink
 * inside one ToolTransaction, checks what remains of each file, closes every recording and only
 * then adds the project rows and commits. The drivers are owned here and deleted on rebind and in
 * the destructor.
 */
#include "ParametersImportRun.h"

#include "ChannelList.h"
#include "CollectionFactory.h"
#include "ParametersImportSteps.h"
#include "RunProjects.h"
#include "Tool.h"
#include "ToolTransaction.h"

namespace {

const QString TimeFormat = QLatin1String(Tool::TimeFormat);

// A device with no driver, or past the list, reads as having no row, which run reports as a
// mismatch for that device.
class DriverReader : public ImportSteps::Reader
{
public:
    explicit DriverReader(const QList<Collection *> &drivers)
        : m_drivers(drivers)
    {
    }
    bool read(int device, const QDateTime &time, QStringList &values) override
    {
        Collection *driver = m_drivers.value(device);
        return driver && driver->GetCSVData(time, values);
    }

private:
    QList<Collection *> m_drivers;
};

class TableSink : public ImportSteps::Sink
{
public:
    explicit TableSink(const QList<Tool::Struct_Parameters> &rows)
        : m_rows(rows)
    {
    }
    bool store(int project, const QDateTime &time, const QStringList &readings) override
    {
        Tool::Struct_ParametersData row;
        row.Name = m_rows.at(project).Name;
        row.Time = time;
        row.Data = readings;
        return Tool::addParametersData(row);
    }

private:
    // Holds a reference to the run's rows, so a sink must not outlive the list it was built on.
    const QList<Tool::Struct_Parameters> &m_rows;
};

} // namespace

ParametersImportRun::~ParametersImportRun()
{
    qDeleteAll(m_drivers);
}

void ParametersImportRun::bind(Struct_Context *context)
{
    m_context = context;
    // Only the first four devices are used, and at most three projects.
    m_devices = context->SelectedDevices.mid(0, 4);
    m_projectCount = qMin(3, context->Projects.size());
    m_channels = context->Channels;
    m_configs = context->ChannelConfigs;
    // The first device's interval governs every device; zero or negative gives 1 second, as does
    // an empty device list.
    m_interval = m_devices.isEmpty() ? 1 : qMax(1, m_devices.first().ScanInterval);
    // A time that does not parse leaves an invalid QDateTime, which makes the step count 0.
    m_start = QDateTime::fromString(context->StartTime, TimeFormat);
    m_end = QDateTime::fromString(context->EndTime, TimeFormat);
    m_rows = RunProjects::buildProjectRows(RunProjects::fromContext(*context));
    qDeleteAll(m_drivers);
    m_drivers.clear();
    for (const Tool::Struct_AcquisitionDevice &device : qAsConst(m_devices))
        m_drivers.append(newCollection(device.Model));
}

QDateTime ParametersImportRun::lastStep() const
{
    const int steps = ImportSteps::stepCount(m_start, m_end, m_interval);
    // Example: 10:00:00 to 10:00:25 at 10 s gives 3 steps, so the last step is 10:00:20.
    return steps > 0 ? m_start.addSecs(qint64(steps - 1) * m_interval) : QDateTime();
}

QStringList ParametersImportRun::projectNames() const
{
    QStringList names;
    for (int i = 0; i < m_projectCount && i < m_rows.size(); ++i)
        names << m_rows.at(i).Name;
    return names;
}

QList<Collection::Channel> ParametersImportRun::GetChannel(int device) const
{
    if (device < 0 || device >= m_configs.size())
        return {};
    return ChannelList::fromConfig(m_configs.at(device));
}

ParametersImportRun::Outcome ParametersImportRun::save(const QStringList &recordings,
    QDateTime *failedStep, int *flagged, MismatchPlace *place, FileFault *fault)
{
    if (flagged)
        *flagged = 0;
    if (place)
        *place = MismatchPlace();
    if (fault)
        *fault = FileFault();
    // Copies the driver's reported problem into `fault` only when there is one; the result says
    // whether there was.
    const auto faultOf = [&](int device) {
        const Collection *driver = m_drivers.value(device);
        const Collection::CsvProblem problem
            = driver ? driver->GetCSVProblem() : Collection::CsvProblem();
        if (problem.kind != Collection::CsvProblem::None && fault)
            *fault = { device, m_devices.value(device).Model, recordings.value(device), problem };
        return problem.kind != Collection::CsvProblem::None;
    };
    for (int d = 0; d < m_drivers.size(); ++d) {
        Collection *driver = m_drivers.at(d);
        // A model without a driver is refused, never called.
        if (!driver || !driver->OpenCSV(recordings.value(d), GetChannel(d))) {
            const bool fileAtFault = faultOf(d);
            // Every device, so no file stays open (and none is left half-read for the next try).
            for (Collection *other : qAsConst(m_drivers)) {
                if (other)
                    other->CloseCSV();
            }
            // An open that failed without a problem in the file is reported as no channels.
            return fileAtFault ? Outcome::FileFault : Outcome::NoChannels;
        }
        // Each row of a recording belongs to the step nearest its time.
        driver->SetCSVStep(m_interval);
    }

    // Channel k's project in context order; run expects the devices' readings joined in this same
    // order.
    QList<int> projectOfChannel;
    for (const ChannelInfo &channel : qAsConst(m_channels))
        projectOfChannel << channel.ProjectIndex;

    ToolTransaction transaction;
    ImportSteps::Result result = ImportSteps::Result::StoreFailed;
    int failedDevice = -1;
    // When no transaction could begin, nothing is read and the result stays StoreFailed, reported
    // as DataFailed.
    if (transaction.isActive()) {
        DriverReader reader(m_drivers);
        TableSink sink(m_rows);
        result = ImportSteps::run(m_start, m_end, m_interval, m_drivers.size(), projectOfChannel,
            m_projectCount, reader, sink, failedStep, flagged, &failedDevice);
    }
    // A damaged line past the rows the steps took refuses the recording as well: the same file
    // is refused whatever span is imported from it.
    int damaged = -1;
    if (result == ImportSteps::Result::Mismatch && faultOf(failedDevice))
        damaged = failedDevice;
    // Runs only after every step was read, and stops at the first device whose remainder holds a
    // damaged line.
    for (int d = 0; d < m_drivers.size() && damaged < 0 && result == ImportSteps::Result::Done;
         ++d) {
        if (!m_drivers.at(d)->CheckCSVRest() && faultOf(d))
            damaged = d;
    }
    // Every recording is closed before any outcome is returned below.
    for (Collection *driver : qAsConst(m_drivers))
        driver->CloseCSV();
    if (damaged >= 0)
        return Outcome::FileFault;
    if (result == ImportSteps::Result::Mismatch) {
        if (place && failedDevice >= 0) {
            place->device = failedDevice;
            // failedDevice is below deviceCount, which is m_drivers.size(), so the index holds.
            m_drivers.at(failedDevice)
                ->GetCSVSpan(recordings.value(failedDevice), place->first, place->last);
        }
        return Outcome::Mismatch;
    }
    if (result != ImportSteps::Result::Done)
        return Outcome::DataFailed;

    // Project rows go in after all readings, in the same transaction; a failure returns before
    // commit.
    for (int i = 0; i < m_projectCount && i < m_rows.size(); ++i) {
        if (!Tool::addParameters(m_rows.at(i)))
            return Outcome::ProjectFailed;
    }
    return transaction.commit() ? Outcome::Saved : Outcome::ProjectFailed;
}

// Deletes by each row's name, outside any transaction, both the project row and its readings.
void ParametersImportRun::DeleteParameters()
{
    for (const Tool::Struct_Parameters &row : qAsConst(m_rows)) {
        Tool::deleteParameters(row.Name);
        Tool::deleteParametersData(row.Name);
    }
}
