/*
 * Drives the three instruments of a calibration run: the acquisition unit (Collection), the
 * temperature source (Field) and the reference (Criteria). The worker thread calls procedures that
 * each retry a failed operation a bounded number of times. CreateDrivers builds the drivers from
 * the settings, and SetBatches and SetHooks supply the channel batches and the window callbacks.
 * DeviceOpen then opens the instruments, after which the worker sets points, checks stability,
 * loads batches and reads data. Every driver operation goes through a protected virtual wrapper;
 * the open and close wrappers track what is open, so CloseAll closes only that. A stop reported by
 * the runState hook ends the retry loops early.
 */
#include "CalibrationInstruments.h"

#include <QDebug>

#include <cmath>

#include "CollectionFactory.h"
#include "Criteria.h"
#include "CriteriaFactory.h"
#include "DriverTiming.h"
#include "Field.h"
#include "NumberText.h"

CalibrationInstruments::CalibrationInstruments(const Struct_FieldSet &field,
    const Struct_CriteriaSet &criteria, const Tool::Struct_AcquisitionDevice &device,
    int stabilityMinutes, double stabilityBand)
    : m_fieldSet(field)
    , m_criteriaSet(criteria)
    , m_device(device)
    , m_window(stabilityMinutes * 60)
    , m_band(stabilityBand)
{
}

CalibrationInstruments::~CalibrationInstruments()
{
    // The reference may stand on the unit or the source: it goes first.
    delete m_criteria;
    delete m_field;
    delete m_collection;
}

void CalibrationInstruments::CreateDrivers()
{
    m_field = newField(m_fieldSet.Mode);
    m_collection = newCollection(m_device.Model);
    // newCriteria may have no driver for the type; SelectCriteria then builds the reference on the
    // unit or the source, which is why both are created before it.
    m_criteria = newCriteria(m_criteriaSet.Type);
    if (!m_criteria)
        m_criteria = SelectCriteria(m_criteriaSet.Type, m_collection, m_field);
}

Criteria *CalibrationInstruments::SelectCriteria(
    const QString &type, Collection *device, Field *source)
{
    // A hand-typed reference means no Criteria at all, so hasCriteria is false and CriteriaGetData
    // takes the manualReference hook.
    if (type == QStringLiteral("手动"))
        return nullptr;
    if (type == QLatin1String("1586A-CH001") || type == QLatin1String("2638A-CH001"))
        return new Criteria(device);
    return new Criteria(source);
}

QList<Collection::Channel> CalibrationInstruments::GetBatchChannel(int batch) const
{
    QList<Collection::Channel> channels;
    // An out-of-range batch gives an empty list, and that empty set-up is what gets sent.
    if (batch < 0 || batch >= m_batches.size())
        return channels;
    const Tool::Struct_ChannelConfig &c = m_batches.at(batch);
    // value() gives an empty string past a list's end, so a short list in the configuration yields
    // empty fields (0 for the two floats) instead of an out-of-range access.
    auto at = [](const QStringList &list, int i) { return list.value(i); };
    for (int i = 0; i < c.Number; ++i) {
        Collection::Channel ch;
        ch.number = at(c.ChannelNumber, i);
        ch.type = at(c.ChannelType, i);
        ch.range = at(c.ChannelFunction, i);
        ch.wire = at(c.ChannelWire, i);
        ch.unit = at(c.ChannelUnit, i);
        ch.A_C0 = at(c.A_C0, i);
        ch.B_C1 = at(c.B_C1, i);
        ch.C_C2 = at(c.C_C2, i);
        ch.D_C3 = at(c.D_C3, i);
        ch.R0_C4 = at(c.R0_C4, i);
        ch.A4_C5 = at(c.A4_C5, i);
        ch.B4_C6 = at(c.B4_C6, i);
        ch.MX_B_M = at(c.MX_B_M, i).toFloat();
        ch.MX_B_B = at(c.MX_B_B, i).toFloat();
        // The compensation way and temperature are batch-wide and are copied onto each channel.
        ch.compensation = c.Way;
        ch.compensationValue = c.Temp;
        channels.append(ch);
    }
    return channels;
}

// --- Hooks ---

void CalibrationInstruments::message(const QString &text)
{
    if (m_hooks.message)
        m_hooks.message(text);
}

void CalibrationInstruments::status(const QString &text)
{
    if (m_hooks.status)
        m_hooks.status(text);
}

bool CalibrationInstruments::stopped() const
{
    // Without a runState hook the run is never seen as stopped.
    return m_hooks.runState && m_hooks.runState() == 3;
}

// --- Procedures ---

bool CalibrationInstruments::DeviceOpen(QString &error)
{
    status(tr("设备连接中..."));
    // The order is unit, then source, then reference; each failure closes whatever this call had
    // already opened before it returns false.
    if (!collectionOpen()) {
        error = tr("采集设备打开失败,请重试!");
        return false;
    }
    if (hasField()) {
        qDebug() << "温场设备打开";
        if (!fieldOpen()) {
            error = tr("温场设备打开失败,请重试!");
            collectionClose();
            return false;
        }
        // The source is switched to Celsius right after it opens; on failure error keeps the
        // driver's own text.
        if (!fieldSetUnit(error)) {
            qDebug() << "温场设备SetInitial ERROR";
            collectionClose();
            fieldClose();
            return false;
        }
    }
    if (hasCriteria()) {
        qDebug() << "温度标准打开";
        if (!criteriaOpen()) {
            collectionClose();
            if (hasField())
                fieldClose();
            error = tr("温度标准打开失败,请重试!");
            return false;
        }
    }
    return true;
}

bool CalibrationInstruments::FieldSetTemp(double setPoint, QString &error)
{
    // Shown even without a source, so a run with a hand-set source still displays its point.
    if (m_hooks.setPointShown)
        m_hooks.setPointShown(NumberText::fixed(setPoint, 2));
    if (!hasField())
        return true;
    qDebug() << "SetFieldTemp:" << setPoint;
    // At most three attempts. After a failed set the source is closed, the user is told, the
    // source is reopened and a pause of ReopenPauseMs follows whether or not the reopen worked. If
    // the reopen failed, one more open is tried, and its failure ends the loop at once. Each
    // message blocks until the user closes it.
    for (int attempt = 0; attempt < 3; ++attempt) {
        // A stop ends the retries: what a stopped run did not get it does not try again.
        if (attempt > 0 && stopped())
            break;
        QString driverError;
        if (fieldSetTemp(setPoint, driverError))
            return true;
        fieldClose();
        message(tr("设置温场温度失败，请检查温场设备！"));
        const bool reopened = fieldOpen();
        DriverTiming::pause(FieldReopenPause, ReopenPauseMs);
        if (!reopened) {
            message(tr("温场连接失败，请检查温场设备！"));
            if (!fieldOpen())
                break;
        }
    }
    error = tr("温场连接失败,请退出查看原因!");
    return false;
}

bool CalibrationInstruments::FieldGetStability(QString &error)
{
    if (!hasField())
        return true;
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (attempt > 0 && stopped())
            break;
        // The driver updates stable in place; the last verdict is loaded first and stored back, so
        // it carries over when the driver leaves it unchanged.
        bool stable = StabilityFlag.load();
        double temperature = 0;
        QString driverError;
        if (fieldReadStability(stable, temperature, driverError)) {
            StabilityFlag.store(stable);
            if (m_hooks.sourceTemperatureShown)
                m_hooks.sourceTemperatureShown(NumberText::fixed(temperature, 2));
            return true;
        }
        fieldClose();
        message(tr("获取温场稳定状态失败，请检查温场设备！"));
        // Unlike FieldSetTemp, a successful reopen retries at once without a pause; the pause and
        // the second message come only after a failed reopen.
        if (fieldOpen())
            continue;
        DriverTiming::pause(StabilityReopenPause, ReopenPauseMs);
        message(tr("温场连接失败，请检查温场设备！"));
        if (!fieldOpen())
            break;
    }
    error = tr("温场连接失败,请退出检查问题!");
    return false;
}

bool CalibrationInstruments::BatchChannelSet(int batch, QString &error)
{
    status(tr("通道参数设置中..."));
    // Stored before the set-up is sent, so reopenCollection resends this batch even if this first
    // send fails.
    m_currentBatch = batch;
    const QList<Collection::Channel> channels = GetBatchChannel(batch);
    // Exactly one retry: close, tell the user, reopen, send again. A second failure is final.
    if (!collectionSetChannel(channels)) {
        collectionClose();
        message(tr("通道设置失败，请检查采集设备！"));
        if (!collectionOpen()) {
            error = tr("采集设备连接失败!");
            return false;
        }
        if (!collectionSetChannel(channels)) {
            error = tr("通道初始化失败!");
            return false;
        }
    }
    // The reference probe's parameters are sent again with each batch.
    if (hasCriteria() && !criteriaSetProbe()) {
        error = tr("温度标准初始化错误!");
        return false;
    }
    return true;
}

bool CalibrationInstruments::reopenCollection()
{
    if (!collectionOpen())
        return false;
    // A unit that was power-cycled would otherwise scan another set-up under the probes' names.
    if (m_currentBatch >= 0)
        return collectionSetChannel(GetBatchChannel(m_currentBatch));
    return true;
}

bool CalibrationInstruments::CollectionGetData(QStringList &values, QString &error)
{
    for (int attempt = 0; attempt < 3; ++attempt) {
        // Stop is checked after every read, even a good one: a stopped run returns false with
        // error untouched, so the caller must tell a stop from a failure by the run state.
        const bool read = collectionRead(values);
        if (stopped())
            return false;
        if (read)
            return true;
        collectionClose();
        message(tr("获取采集数据失败，请检查采集设备！"));
        // reopenCollection is tried twice, which also resends the current batch; two failures end
        // the loop.
        if (!reopenCollection()) {
            message(tr("连接采集设备失败，请检查采集设备！"));
            if (!reopenCollection())
                break;
        }
    }
    error = tr("采集设备打开失败,请重试!");
    return false;
}

bool CalibrationInstruments::CriteriaGetData(double &tref, QString &error)
{
    if (!hasCriteria()) {
        // Without a reference driver: the hook's value, or 0 if no hook is set. This path always
        // succeeds.
        tref = m_hooks.manualReference ? m_hooks.manualReference() : 0.0;
        return true;
    }
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (attempt > 0 && stopped())
            break;
        double t = 0;
        QString driverError;
        // A reading that is not finite counts as a failure, just like a driver error.
        if (criteriaRead(t, driverError) && std::isfinite(t)) {
            tref = t;
            return true;
        }
        // A reference read through the source shares its link.
        if (hasField())
            fieldClose();
        criteriaClose();
        message(tr("获取标准温度失败，请检查设备！"));
        // The source is reopened before the reference and gets its own pause.
        if (hasField()) {
            const bool reopened = fieldOpen();
            DriverTiming::pause(ReferenceFieldReopenPause, ReopenPauseMs);
            if (!reopened) {
                message(tr("连接温场设备失败，请检查温场设备！"));
                if (!fieldOpen())
                    break;
            }
        }
        const bool reopened = criteriaOpen();
        DriverTiming::pause(ReferenceReopenPause, ReopenPauseMs);
        if (!reopened) {
            // After a failed reopen the reference is closed once more before the second try; the
            // close result is only logged.
            qDebug() << "CriteriaMainClose:" << criteriaClose();
            message(tr("连接标准设备失败，请检查标准设备！"));
            const bool second = criteriaOpen();
            qDebug() << "CriteriaMainOpen2:" << second;
            if (!second)
                break;
        }
        // The probe set-up is resent after each reopen; its result is not checked, and the next
        // read shows whether it worked.
        criteriaSetProbe();
    }
    error = tr("温度标准打开失败,请重试!");
    return false;
}

void CalibrationInstruments::CloseAll()
{
    // Each flag is set only by a successful open and cleared by every close wrapper.
    if (m_criteriaOpen)
        criteriaClose();
    if (m_fieldOpen)
        fieldClose();
    if (m_collectionOpen)
        collectionClose();
}

// --- Driver calls ---

bool CalibrationInstruments::hasField() const
{
    return m_field != nullptr;
}

bool CalibrationInstruments::hasCriteria() const
{
    return m_criteria != nullptr;
}

bool CalibrationInstruments::collectionOpen()
{
    // Without a driver the open fails and the flag keeps its value.
    if (!m_collection)
        return false;
    m_collectionOpen
        = m_collection->Open(m_device.SignalMode, m_device.IP_COM, m_device.Port_BaudRate);
    return m_collectionOpen;
}

bool CalibrationInstruments::collectionClose()
{
    // The flag drops before the call, so a failed close still counts as closed for CloseAll.
    m_collectionOpen = false;
    return m_collection && m_collection->Close();
}

bool CalibrationInstruments::collectionSetChannel(const QList<Collection::Channel> &channels)
{
    return m_collection && m_collection->SetChannel(m_device.ScanRate, channels);
}

bool CalibrationInstruments::collectionRead(QStringList &values)
{
    return m_collection && m_collection->ReadValues(values);
}

bool CalibrationInstruments::fieldOpen()
{
    m_fieldOpen = m_field && m_field->Open(m_fieldSet.COM, m_fieldSet.BaudRate);
    return m_fieldOpen;
}

bool CalibrationInstruments::fieldClose()
{
    m_fieldOpen = false;
    return m_field && m_field->Close();
}

bool CalibrationInstruments::fieldSetUnit(QString &error)
{
    return m_field && m_field->SetTempUnit(QStringLiteral("C"), error);
}

bool CalibrationInstruments::fieldSetTemp(double setPoint, QString &error)
{
    return m_field && m_field->SetTemp(setPoint, error);
}

bool CalibrationInstruments::fieldReadStability(bool &stable, double &temperature, QString &error)
{
    return m_field && m_field->ReadStability(stable, temperature, m_window, m_band, error);
}

bool CalibrationInstruments::criteriaOpen()
{
    m_criteriaOpen = m_criteria && m_criteria->Open(m_criteriaSet.COM, m_criteriaSet.BaudRate);
    return m_criteriaOpen;
}

bool CalibrationInstruments::criteriaClose()
{
    m_criteriaOpen = false;
    return m_criteria && m_criteria->Close();
}

bool CalibrationInstruments::criteriaSetProbe()
{
    if (!m_criteria)
        return false;
    const Struct_CriteriaSet &s = m_criteriaSet;
    // The driver's parameter order differs from the settings' order: each by its name.
    return m_criteria->SetProbe(s.Range, s.Wire, /*B*/ s.B, /*C*/ s.C, /*D*/ s.D, /*R0*/ s.R0,
        /*A*/ s.A, /*A4*/ s.A4, /*B4*/ s.B4);
}

bool CalibrationInstruments::criteriaRead(double &t, QString &error)
{
    return m_criteria && m_criteria->ReadTemp(t, error);
}
