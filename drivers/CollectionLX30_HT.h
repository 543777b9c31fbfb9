#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "Collection.h"

// The LX30-HT logger: 15 platinum-resistance inputs ("1" to "15") and 4 humidity inputs ("16" to
// "19"), the LX30-RM's text commands without thermocouple and scaling set-up.
class CollectionLX30_HT : public Collection
{
    Q_OBJECT

public:
    CollectionLX30_HT();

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

private:
    QList<Collection::Channel> channels;
    QStringList communicationList;
    QStringList rateList;
    QStringList unitList;
    QStringList typeList;
    QStringList compensationList;
    QStringList wireList;
};
