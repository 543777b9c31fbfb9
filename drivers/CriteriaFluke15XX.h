#pragma once

#include <QByteArray>
#include <QString>

#include "Criteria.h"

class QThread;
class ToolComm;

// The Fluke reference thermometers spoken to over a serial port with short text commands ending
// in "\r\n". This part holds the link, the exchange and the identification; the models differ
// only in the commands of the two operations below (probe set-up, reading).
class CriteriaFluke15XX : public Criteria
{
    Q_OBJECT

public:
    CriteriaFluke15XX();
    ~CriteriaFluke15XX() override;

    // Opens the port; no command is exchanged. Fails on a link that is already open, so that a
    // caller wanting to reopen closes first.
    bool Open(QString port, int baud) override;
    bool Close() override;
    // One line: up to 500 polls of 10 ms for a "\n"; line ends removed; an empty line fails.
    bool ReadData(QString &reply) override;
    // Clears the receive buffer and sends; false when the link is closed.
    bool WriteData(QString command) override;

    // "*IDN?": the identification line, unparsed.
    bool ReadSerialNumber(QString &sn, QString &error) override;
    bool SetProbe(QString range, QString wire, double B, double C, double D, double R0, double A,
        double A4, double B4) override = 0;
    bool ReadTemp(double &t, QString &error) override = 0;

signals:
    void Open_signals(QString signalMode, QString address, int param);
    void Write_signals(QByteArray bytes);
    void Close_signals();

protected:
    // Sends `command` and takes one reply line.
    bool Query(const QString &command, QString &reply, QString &error);
    // Sends `query` and takes its reply as a temperature.
    bool ReadTempWith(const QString &query, double &t, QString &error);

    ToolComm *comm = nullptr;
    QThread *thread = nullptr;
};

// "FLUKE 1523" and "FLUKE 1524-1": channel 1; the probe set-up also switches CAL:DEV:AUTO off.
class CriteriaFluke152X : public CriteriaFluke15XX
{
    Q_OBJECT

public:
    bool SetProbe(QString range, QString wire, double B, double C, double D, double R0, double A,
        double A4, double B4) override;
    bool ReadTemp(double &t, QString &error) override;
};

// "FLUKE 1524-2": the second channel of a 1524.
class CriteriaFluke152X_2 : public CriteriaFluke152X
{
    Q_OBJECT

public:
    bool SetProbe(QString range, QString wire, double B, double C, double D, double R0, double A,
        double A4, double B4) override;
    bool ReadTemp(double &t, QString &error) override;
};

// "FLUKE 1551" and "FLUKE 1552": one probe, read with FETC?.
class CriteriaFluke155X : public CriteriaFluke15XX
{
    Q_OBJECT

public:
    bool SetProbe(QString range, QString wire, double B, double C, double D, double R0, double A,
        double A4, double B4) override;
    bool ReadTemp(double &t, QString &error) override;
};
