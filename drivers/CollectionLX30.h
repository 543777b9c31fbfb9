#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include "Collection.h"
#include "RegisterExchange.h"

// The LX30 logger: 16 thermocouple inputs ("101" to "116", or "101" to "108" when the inputs are
// wired four-wire), register frames whose check value goes most significant byte first, over a
// serial port or TCP. Its recordings reach the system as CSV files exported from the logger. The
// concrete models supply the option lists and the configuration (CollectionLX30_TC).
class CollectionLX30 : public Collection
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
    bool WriteData(QString command) override;
    bool ReadData(QString &reply) override;
    bool ReadSerialNumber(QString &sn) override;
    bool SetDateTime(QDateTime time) override;
    bool ReadValues(QStringList &values) override;
    bool RequestValues() override;
    bool ReceiveValues(QStringList &values) override;
    bool ReadFileList(QStringList &names) override;
    bool ReadFile(QString name) override;
    bool SetLogging(bool on) override;
    bool OpenCSV(QString path, QList<Collection::Channel> channels) override;
    bool GetCSVData(QDateTime time, QStringList &values) override;
    bool CloseCSV() override;
    bool SetReference() override;
    bool GetReference(QString &value) override;
    bool SetReferenceChannel(QString range, QString wire, QString A_C0, QString B_C1, QString C_C2,
        QString D_C3, QString R0_C4, QString A4_C5, QString B4_C6) override;
    double GetScanTime(QString rate, QList<Collection::Channel> channels) override;

    // The check digits of an exported recording line: the XOR of every byte but the last three,
    // as two upper-case hexadecimal digits, just before the line end.
    static bool CSV_signJudge(const QByteArray &line);

    static constexpr RegisterFrame::CrcOrder crcOrder = RegisterFrame::CrcOrder::HighByteFirst;

    // The logger's CRC, 4 upper-case digits, most significant byte first.
    QString GetCRC(QString text);

protected:
    bool WriteCorrection(int index, float gain, float offset);
    bool SetRate(QString rate);
    // One request/reply exchange of the register frames.
    bool Exchange(const QString &request, int attempts, int replyLength,
        RegisterFrame::Accept accept, QString *reply = nullptr);

    bool lineAhead = false;
    QStringList aheadFields;
    bool celsius = false;
    int channelCount = 0;
    QString slaveAddress;
    QList<bool> configured;
    QStringList communicationList;
    QStringList rateList;
    QStringList channelList;
    QStringList temperatureRegisters;
    QStringList correctionRegisters;
    QStringList millivoltRegisters;

private:
    bool WaitReply(QString &reply, const QString &address);
    bool CSV_getLineData(QDateTime &time, QStringList &fields);
    bool CSV_isTimeError(QDateTime &time, QString text);
    QStringList SelectedColumns(const QStringList &fields) const;

    // The link's close is asked for without waiting; the next Open waits for it.
    bool closing = false;
};
