#pragma once

#include <QCoreApplication>
#include <QList>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>

#include "Collection.h"
#include "Struct_Context.h"
#include "Tool.h"

class Criteria;
class Field;

// The calibration run's access to its three instruments: which driver stands for which
// instrument, and the six procedures the run's worker calls, each recovering from a failed
// operation by closing the instrument, telling the user (a message he must acknowledge), reopening
// and trying again. Everything here blocks the calling (worker) thread; what the window must do
// goes through the hooks.
class CalibrationInstruments
{
    Q_DECLARE_TR_FUNCTIONS(CalibrationInstruments)

public:
    // What the run window lends the procedures. Every hook may be called from the worker.
    struct Hooks
    {
        // Shows a message under the notice title and returns once the user closed it.
        std::function<void(const QString &text)> message;
        // The status line.
        std::function<void(const QString &text)> status;
        // The set-point field and the source-temperature field.
        std::function<void(const QString &text)> setPointShown;
        std::function<void(const QString &text)> sourceTemperatureShown;
        // The run state (3 = stopped).
        std::function<int()> runState;
        // The hand-typed reference temperature (the field's text as a number, 0 for none).
        std::function<double()> manualReference;
    };

    // Names of the pauses, for DriverTiming.
    static constexpr const char *FieldReopenPause = "calibration-field-reopen";
    static constexpr const char *StabilityReopenPause = "calibration-stability-reopen";
    static constexpr const char *ReferenceFieldReopenPause = "calibration-reference-field-reopen";
    static constexpr const char *ReferenceReopenPause = "calibration-reference-reopen";
    static constexpr int ReopenPauseMs = 500;

    CalibrationInstruments(const Struct_FieldSet &field, const Struct_CriteriaSet &criteria,
        const Tool::Struct_AcquisitionDevice &device, int stabilityMinutes, double stabilityBand);
    virtual ~CalibrationInstruments();

    CalibrationInstruments(const CalibrationInstruments &) = delete;
    CalibrationInstruments &operator=(const CalibrationInstruments &) = delete;

    // Creates the drivers from the settings (owned; deleted by the destructor).
    void CreateDrivers();
    // The reference for a type without a driver of its own: the unit's reference input for
    // "1586A-CH001" and "2638A-CH001", the source's for any other type, none for "手动".
    static Criteria *SelectCriteria(const QString &type, Collection *device, Field *source);

    void SetHooks(const Hooks &hooks) { m_hooks = hooks; }
    void SetBatches(const QList<Tool::Struct_ChannelConfig> &batches) { m_batches = batches; }
    QList<Collection::Channel> GetBatchChannel(int batch) const;

    bool DeviceOpen(QString &error);
    bool FieldSetTemp(double setPoint, QString &error);
    bool FieldGetStability(QString &error);
    bool BatchChannelSet(int batch, QString &error);
    bool CollectionGetData(QStringList &values, QString &error);
    bool CriteriaGetData(double &tref, QString &error);
    // Closes whatever is open (at the end of a run, or when it is left).
    void CloseAll();

    Field *FieldDevice() const { return m_field; }
    Criteria *CriteriaDevice() const { return m_criteria; }
    Collection *CollectionDevice() const { return m_collection; }

    // The source's stability verdict of the last query (the 73XX writes it only once its window
    // has filled, so a query starts from the last verdict).
    std::atomic<bool> StabilityFlag { false };

protected:
    // One call per driver operation. A test replaces them to script failures.
    virtual bool hasField() const;
    virtual bool hasCriteria() const;
    virtual bool collectionOpen();
    virtual bool collectionClose();
    virtual bool collectionSetChannel(const QList<Collection::Channel> &channels);
    virtual bool collectionRead(QStringList &values);
    virtual bool fieldOpen();
    virtual bool fieldClose();
    virtual bool fieldSetUnit(QString &error);
    virtual bool fieldSetTemp(double setPoint, QString &error);
    virtual bool fieldReadStability(bool &stable, double &temperature, QString &error);
    virtual bool criteriaOpen();
    virtual bool criteriaClose();
    virtual bool criteriaSetProbe();
    virtual bool criteriaRead(double &t, QString &error);

private:
    void message(const QString &text);
    void status(const QString &text);
    bool stopped() const;
    // A scan link reopened, with its channel set-up sent again.
    bool reopenCollection();

    Struct_FieldSet m_fieldSet;
    Struct_CriteriaSet m_criteriaSet;
    Tool::Struct_AcquisitionDevice m_device;
    int m_window;
    double m_band;
    Hooks m_hooks;
    QList<Tool::Struct_ChannelConfig> m_batches;
    int m_currentBatch = -1;

    Field *m_field = nullptr;
    Criteria *m_criteria = nullptr;
    Collection *m_collection = nullptr;
    // What an open succeeded on and no close has followed: CloseAll closes only these.
    bool m_fieldOpen = false;
    bool m_criteriaOpen = false;
    bool m_collectionOpen = false;
};
