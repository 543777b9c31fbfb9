#pragma once

#include <QDateTime>
#include <QList>
#include <QStringList>

#include "Collection.h"
#include "Struct_Context.h"
#include "Tool.h"

// The run behind the offline and the import windows: bound from the context record, one driver
// per device (used only for its recording file), the project rows, and the save: open every
// recording, read them step by step, store every row of the run in one transaction.
class ParametersImportRun
{
public:
    enum class Outcome {
        Saved,
        NoChannels, // no recording chosen for a device, or a model without a driver
        Mismatch, // a recording has no row for a step (failedStep)
        DataFailed, // a reading row could not be stored
        ProjectFailed, // a project row could not be stored
        FileFault // a recording is empty, unreadable, no text, of another encoding, not of its
                  // device's model or channels, or damaged (fault)
    };

    // The recording at fault: its device, its file and what is wrong with it.
    struct FileFault
    {
        int device = -1;
        QString model; // the device's, whose recordings the file was taken for
        QString path;
        Collection::CsvProblem problem;
    };

    // Where the recording that had no row for a step stands: its device and its first and last
    // row times (invalid when they cannot be read).
    struct MismatchPlace
    {
        int device = -1;
        QDateTime first;
        QDateTime last;
    };

    ParametersImportRun() = default;
    ~ParametersImportRun();
    ParametersImportRun(const ParametersImportRun &) = delete;
    ParametersImportRun &operator=(const ParametersImportRun &) = delete;

    void bind(Struct_Context *context);

    Struct_Context *context() const { return m_context; }
    int deviceCount() const { return m_devices.size(); }
    int projectCount() const { return m_projectCount; }
    int scanInterval() const { return m_interval; }
    QDateTime plannedStart() const { return m_start; }
    QDateTime plannedEnd() const { return m_end; }
    // The last step time of the run (null when it has none).
    QDateTime lastStep() const;
    const QList<Tool::Struct_AcquisitionDevice> &devices() const { return m_devices; }
    const QList<Tool::Struct_Parameters> &projectRows() const { return m_rows; }
    QStringList projectNames() const;
    Collection *driver(int device) const { return m_drivers.value(device); }

    QList<Collection::Channel> GetChannel(int device) const;
    // Nothing is stored unless everything is: any failure leaves no row of the run.
    // `flagged` receives how many stored readings were no number or an overload
    // (ImportSteps::unreadable, ImportSteps::overload); `place` the recording of a mismatch.
    // A recording with a line that is no row, or a row with columns its heading does not name,
    // is refused whole wherever the line lies, in every family alike (`fault`).
    Outcome save(const QStringList &recordings, QDateTime *failedStep, int *flagged = nullptr,
        MismatchPlace *place = nullptr, FileFault *fault = nullptr);
    void DeleteParameters();

private:
    Struct_Context *m_context = nullptr;
    int m_projectCount = 0;
    int m_interval = 1;
    QDateTime m_start;
    QDateTime m_end;
    QList<ChannelInfo> m_channels;
    QList<Tool::Struct_ChannelConfig> m_configs;
    QList<Tool::Struct_AcquisitionDevice> m_devices;
    QList<Tool::Struct_Parameters> m_rows;
    QList<Collection *> m_drivers;
};
