#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QElapsedTimer>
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
    // A reading: its request sent once, its reply waited for up to the unit's silence bound
    // (UnitTime, the run's own); never sent again while its answer can still come.
    bool ReadValues(QStringList &values) override;
    // Sends the reading's request (a link out of step is brought into step first).
    bool RequestValues() override;
    // Waits for the answer of the request RequestValues sent, up to the unit's silence bound
    // (an online run ends the wait at the same bound of its own). Line noise while the unit
    // measures is dropped and the wait goes on. A frame refused once the unit can have answered
    // (a wrong check value, another address, an exception, noise with nothing behind it) is its
    // answer, garbled: the request is sent again at once, up to ReadingAttempts in all, while
    // its silence bound has time. A wait that runs out sends nothing more: the answer may still
    // come.
    bool ReceiveValues(QStringList &values) override;
    bool OpenCSV(QString path, QList<Collection::Channel> channels) override;
    bool GetCSVData(QDateTime time, QStringList &values) override;
    bool CloseCSV() override;
    bool GetCSVSpan(QString path, QDateTime &first, QDateTime &last) override;
    double GetScanTime(QString rate, QList<Collection::Channel> channels) override;
    static constexpr int ReadingAttempts = ReadingAsks;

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
    QString ReadingRequest() const;
    // The answer of the reading request sent last (see ReceiveValues).
    bool CollectReading(QStringList &values);
    qint64 OwnScanMs() const override;

    bool CSV_getLineData(QDateTime &time, QStringList &fields);
    bool CSV_isTimeError(QDateTime &time, QString text);
    QStringList SelectedColumns(const QStringList &fields) const;

    // The link's close is asked for without waiting; the next Open waits for it.
    bool closing = false;
    // A reading's request went out (ReceiveValues has an answer to wait for).
    bool requested = false;
};
