#pragma once

#include "Field.h"

// The maker's dry wells. The instrument judges stability itself; the driver only asks.
class FieldObrixDry : public Field
{
    Q_OBJECT

public:
    bool ReadSerialNumber(QString &sn, QString &error) override;
    bool SetTempUnit(QString unit, QString &error) override;
    bool SetTemp(double setPoint, QString &error) override;
    bool ReadTemp(double &temperature, QString &error) override;
    bool ReadStability(
        bool &stable, double &temperature, int window, double band, QString &error) override;
    bool Stop(QString &error) override;

    // Blanks, CR and LF removed wherever they stand.
    static QString TrimReply(QString reply);

protected:
    bool WriteSetPoint(double setPoint);
    bool queryTemperature(const QString &command, double &temperature, QString &error);
};

// The "-R" models: the temperature is the reading of the reference-probe input.
class FieldObrixDryR : public FieldObrixDry
{
public:
    bool ReadTemp(double &temperature, QString &error) override;
};
