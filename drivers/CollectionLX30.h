#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include "CollectionRegisterLogger.h"

// The LX30 logger: 16 thermocouple inputs ("101" to "116", or "101" to "108" when the inputs are
// wired four-wire), register frames whose check value goes most significant byte first, over a
// serial port or TCP. Its recordings reach the system as CSV files exported from the logger. The
// concrete models supply the option lists and the configuration (CollectionLX30_TC).
class CollectionLX30 : public CollectionRegisterLogger
{
    Q_OBJECT

public:
    CollectionLX30();

    QStringList GetRateList() override;
    QStringList GetCommunicationList() override;
    QStringList GetCompensationList() override;
    QList<bool> GetCoefficientMask(QString range) override;
    QStringList GetChannelList(int count, QString modules) override;
    int GetChannelMax(QString modules) override;
    bool CheckChannel(QList<Collection::Channel> channels, QString &error) override;
    bool Open(QString signalMode, QString address, QString port) override;
    bool Close() override;
    bool ReadValues(QStringList &values) override;
    bool RequestValues() override;
    bool ReceiveValues(QStringList &values) override;
    bool OpenCSV(QString path, QList<Collection::Channel> channels) override;
    bool GetCSVData(QDateTime time, QStringList &values) override;
    bool CloseCSV() override;
    bool GetCSVSpan(QString path, QDateTime &first, QDateTime &last) override;
    double GetScanTime(QString rate, QList<Collection::Channel> channels) override;
    // A reading takes the scan of every input at the rate set up, then the reply.
    int LongestReplyMs() const override;

    // The check digits of an exported recording line: the XOR of every byte but the last three,
    // as two upper-case hexadecimal digits, just before the line end.
    static bool CSV_signJudge(const QByteArray &line);

    static constexpr RegisterFrame::CrcOrder crcOrder = RegisterFrame::CrcOrder::HighByteFirst;

protected:
    bool WriteCorrection(int index, float gain, float offset);
    bool SetRate(QString rate);

    bool celsius = false;
    int channelCount = 0;
    QString rateText; // the rate of the last set-up, for the reply time
    QList<bool> configured;
    QStringList communicationList;
    QStringList rateList;
    QStringList channelList;
    QStringList temperatureRegisters;
    QStringList correctionRegisters;
    QStringList millivoltRegisters;

    CsvRead ReadCsvRow(QDateTime &time, QStringList &values) override;
    CsvWindow CsvMatchWindow(bool firstStep) const override;
    int ChooseCsvRow(const QList<qint64> &offsetsMs, bool firstStep) const override;

private:
    bool CSV_getLineData(QDateTime &time, QStringList &fields);
    bool CSV_isTimeError(QDateTime &time, QString text);
    QStringList SelectedColumns(const QStringList &fields) const;

    // The link's close is asked for without waiting; the next Open waits for it.
    bool closing = false;
};
