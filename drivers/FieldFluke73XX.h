#pragma once

#include <QList>

#include "Field.h"

// Fluke 7320, 7321, 7340, 7341, 7380 and 6331 baths. The bath reports no stability state, so
// the driver judges it from the spread of its latest readings.
class FieldFluke73XX : public Field
{
public:
    bool ReadSerialNumber(QString &sn, QString &error) override;
    bool SetTempUnit(QString unit, QString &error) override;
    bool SetTemp(double setPoint, QString &error) override;
    bool ReadTemp(double &temperature, QString &error) override;
    bool ReadStability(
        bool &stable, double &temperature, int window, double band, QString &error) override;
    bool Stop(QString &error) override;

    // Readings taken by ReadStability since the last stable verdict, oldest first.
    const QList<double> &History() const { return history; }

private:
    QList<double> history;
};
