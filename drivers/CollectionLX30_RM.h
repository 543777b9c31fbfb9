#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include "Collection.h"

// The LX30-RM logger: 68 thermocouple inputs ("1" to "68") and a pressure input ("69"), text
// commands over a serial port or TCP, recordings listed and downloaded from its memory.
class CollectionLX30_RM : public Collection
{
    Q_OBJECT

public:
    CollectionLX30_RM();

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
    bool Open(QString signalMode, QString address, QString port) override;
    bool Close() override;
    bool WriteData(QString command) override;
    bool ReadData(QString &reply) override;
    bool ReadSerialNumber(QString &sn) override;
    bool SetDateTime(QDateTime time) override;
    bool ReadValues(QStringList &values) override;
    bool RequestValues() override;
    bool ReceiveValues(QStringList &values) override;
    bool SetChannel(QString rate, QList<Collection::Channel> channels) override;
    bool ReadFileList(QStringList &names) override;
    bool ReadFile(QString name) override;
    bool SetLogging(bool on) override;
    bool OpenCSV(QString path, QList<Collection::Channel> channels) override;
    bool GetCSVData(QDateTime time, QStringList &values) override;
    bool CloseCSV() override;
    double GetScanTime(QString rate, QList<Collection::Channel> channels) override;

    // A recording line ends in two lower-case hex digits, the XOR of every byte before them,
    // then its line end.
    static bool SignJudge(const QByteArray &line);

private:
    bool SetKeyLock(bool on);
    bool SetScale(const QList<Collection::Channel> &channels);
    bool SetVoltageMode(const QList<Collection::Channel> &channels);
    bool SetChannelState(const QList<Collection::Channel> &channels);

    QList<Collection::Channel> channels;
    QStringList communicationList;
    QStringList rateList;
    QStringList unitList;
    QStringList typeList;
    QStringList thermocoupleTypes;
    QStringList compensationList;
    QStringList wireList;
};
