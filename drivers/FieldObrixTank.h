#pragma once

#include "Field.h"

// The maker's baths: short "word=value" commands with prefixed answers. The instrument judges
// stability itself; the driver asks three times and wants three "yes" answers.
class FieldObrixTank : public Field
{
public:
    bool ReadSerialNumber(QString &sn, QString &error) override;
    bool SetTempUnit(QString unit, QString &error) override;
    bool SetTemp(double setPoint, QString &error) override;
    bool ReadTemp(double &temperature, QString &error) override;
    bool ReadStability(
        bool &stable, double &temperature, int window, double band, QString &error) override;
    bool Stop(QString &error) override;

    // The number of a prefixed answer: blanks and "C" dropped, the text after the first ":".
    static bool AnswerNumber(QString reply, double &value);

protected:
    bool queryTemperature(
        const QString &command, const QString &prefix, double &temperature, QString &error);
};

// The "-R" models: the temperature is the reading of the reference-probe input.
class FieldObrixTankR : public FieldObrixTank
{
public:
    bool ReadTemp(double &temperature, QString &error) override;
};
