#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include "CollectionLX30Text.h"

// The LX30-RM logger: 68 thermocouple inputs ("1" to "68") and a pressure input ("69"), text
// commands over a serial port or TCP, recordings listed and downloaded from its memory.
class CollectionLX30_RM : public CollectionLX30Text
{
    Q_OBJECT

public:
    CollectionLX30_RM();

    QStringList GetUnitList(QString type) override;
    QStringList GetTypeList(int channel) override;
    QStringList GetRangeList(QString type) override;
    int GetChannelMax(QString modules) override;
    // Unlocks the front panel, then closes.
    bool Close() override;
    bool SetChannel(QString rate, QList<Collection::Channel> channels) override;
    bool OpenCSV(QString path, QList<Collection::Channel> channels) override;

    // A recording line ends in two lower-case hex digits, the XOR of every byte before them,
    // then its line end.
    static bool SignJudge(const QByteArray &line);

protected:
    bool AcceptCsvLine(const QByteArray &line) override;
    void LogCsvTimeError(const QStringList &fields) override;
    int CsvDecimals() const override { return 3; }

private:
    bool SetScale(const QList<Collection::Channel> &channels);
    bool SetVoltageMode(const QList<Collection::Channel> &channels);

    QStringList unitList;
    QStringList typeList;
    QStringList thermocoupleTypes;
};
