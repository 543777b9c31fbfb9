#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "CollectionLX30.h"

// The LX30-TC: the LX30 logger with thermocouple inputs, read in ℃ or mV. One thermocouple type
// and one wiring serve all inputs (both taken from the first channel).
class CollectionLX30_TC : public CollectionLX30
{
    Q_OBJECT

public:
    CollectionLX30_TC();

    QStringList GetUnitList(QString type) override;
    QStringList GetWireList(QString type) override;
    QStringList GetTypeList(int channel) override;
    QStringList GetRangeList(QString type) override;
    bool SetChannel(QString rate, QList<Collection::Channel> channels) override;

private:
    bool SetThermocoupleType(QString type);

    QStringList unitList;
    QStringList typeList;
    QStringList wireList;
    QStringList thermocoupleTypes;
};
