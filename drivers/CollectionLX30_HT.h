#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "CollectionLX30Text.h"

// The LX30-HT logger: 15 platinum-resistance inputs ("1" to "15") and 4 humidity inputs ("16" to
// "19"), the LX30-RM's text commands without thermocouple and scaling set-up.
class CollectionLX30_HT : public CollectionLX30Text
{
    Q_OBJECT

public:
    CollectionLX30_HT();

    QStringList GetUnitList(QString type) override;
    QStringList GetTypeList(int channel) override;
    QStringList GetRangeList(QString type) override;
    int GetChannelMax(QString modules) override;
    bool Close() override;
    bool SetChannel(QString rate, QList<Collection::Channel> channels) override;
    bool OpenCSV(QString path, QList<Collection::Channel> channels) override;

protected:
    void LogCsvTimeError(const QStringList &fields) override;
    int CsvDecimals() const override { return 2; }
    // The three summary rows "Max", "Min" and "Avg" that close an export.
    bool IsCsvClosingLine(const QStringList &fields) const override;

private:
    QStringList unitList;
    QStringList typeList;
};
