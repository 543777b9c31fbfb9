#pragma once

#include "Field.h"

// Fluke 914X, 917X and 9190 dry wells (SCPI). The instrument judges stability itself.
class FieldFluke91XX : public Field
{
public:
    bool ReadSerialNumber(QString &sn, QString &error) override;
    bool SetTempUnit(QString unit, QString &error) override;
    bool SetTemp(double setPoint, QString &error) override;
    bool ReadTemp(double &temperature, QString &error) override;
    bool ReadStability(
        bool &stable, double &temperature, int window, double band, QString &error) override;
    bool Stop(QString &error) override;

protected:
    bool queryTemperature(const QString &command, double &temperature, QString &error);
    bool queryStability(
        const QString &temperatureCommand, bool &stable, double &temperature, QString &error);
};

// The "-P" models: the temperature is the reading of the reference-thermometer input.
class FieldFluke91XXP : public FieldFluke91XX
{
public:
    bool ReadTemp(double &temperature, QString &error) override;
    bool ReadStability(
        bool &stable, double &temperature, int window, double band, QString &error) override;
};
