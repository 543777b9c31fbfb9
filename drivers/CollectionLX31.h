#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include "CollectionRegisterLogger.h"

// The LX31 logger: 26 multi-function inputs ("101" to "124", and "125", "126" for DC current),
// each configured by a 16-bit word and, for some sensors, coefficients; an enable mask selects
// the inputs of a scan. Register frames with the usual Modbus check-value order, over a serial
// port or TCP. A scan is started by one frame and collected from the reply, so several loggers
// can be started before any is read. Its recordings are CSV files exported from the logger.
class CollectionLX31 : public CollectionRegisterLogger
{
    Q_OBJECT

public:
    CollectionLX31();

    QStringList GetRateList() override;
    QStringList GetCommunicationList() override;
    QStringList GetCompensationList() override;
    QStringList GetUnitList(QString type) override;
    QList<bool> GetCoefficientMask(QString range) override;
    QStringList GetWireList(QString type) override;
    QStringList GetTypeList(int channel) override;
    QStringList GetRangeList(QString type) override;
    QStringList GetChannelList(int count, QString modules) override;
    int GetChannelMax(QString modules) override;
    bool CheckChannel(QList<Collection::Channel> channels, QString &error) override;
    bool Close() override;
    bool ReadValues(QStringList &values) override;
    bool RequestValues() override;
    bool ReceiveValues(QStringList &values) override;
    bool SetChannel(QString rate, QList<Collection::Channel> channels) override;
    bool OpenCSV(QString path, QList<Collection::Channel> channels) override;
    bool GetCSVData(QDateTime time, QStringList &values) override;
    bool CloseCSV() override;
    bool GetCSVSpan(QString path, QDateTime &first, QDateTime &last) override;
    // One scan of the enabled inputs (all 26 for an empty list) at the rate's time per input,
    // the figures of the maker's LX30 loggers.
    double GetScanTime(QString rate, QList<Collection::Channel> channels) override;

    static constexpr RegisterFrame::CrcOrder crcOrder = RegisterFrame::CrcOrder::LowByteFirst;

    // The configuration word of one input (mode, curve, unit flag, option, wiring, range code);
    // false for a type, range, wiring or compensation the logger does not know.
    static bool ConfigurationWord(const Collection::Channel &channel, int &word);

    // A reading as the channel's unit shows it.
    static double ScaleReading(double value, const QString &unit, const QString &type);

protected:
    CsvRead ReadCsvRow(QDateTime &time, QStringList &values) override;
    CsvWindow CsvMatchWindow(bool firstStep) const override;

private:
    // Frames of the form address + "10" + register + count + byte count + data.
    bool WriteRegisters(int firstRegister, const QString &data, int attempts, int replyLength,
        RegisterFrame::Accept accept);
    bool WriteChannelConfig(const Collection::Channel &channel);
    bool WriteCorrection(int index, float gain, float offset);
    bool WriteR0(int index, const Collection::Channel &channel);
    bool WriteRT(int index, const Collection::Channel &channel);
    bool WriteITS90(int index, const Collection::Channel &channel);
    bool WriteJunctionTemp(float t);
    bool WriteChannelMask(const QList<bool> &mask);
    bool SetRate(QString rate);
    bool CollectReading(QStringList &values);
    qint64 OwnScanMs() const override;
    void DecodeReading(const QString &reply, QStringList &values) const;
    bool CSV_signJudge(const QByteArray &line);

    int channelCount = 0;
    QList<Collection::Channel> channels;
    QString rateText;
    QStringList csvUnits;
    QStringList communicationList;
    QStringList rateList;
    QStringList unitList;
    QStringList compensationList;
    QStringList frequencyRanges;
    QStringList voltageRanges;
    QStringList currentRanges;
    QStringList resistanceRanges;
    QStringList thermocoupleTypes;
    QStringList prtCurves;
    QStringList thermistorCurves;
};
