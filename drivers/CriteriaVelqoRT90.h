#pragma once

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QString>

#include "Criteria.h"

class QThread;
class ToolComm;

// The maker's Bluetooth LE reference thermometer RT90 ("VELQO RT90A"). It is not polled: after
// the start frame it pushes measurement frames as notifications, the link emits them, and the
// driver collects the values on the link's side under its lock; ReadTemp takes the newest (a
// value that is not a finite number fails the reading). The link opens with the device name (a
// name that a scan recorded in "BLE.ini"); without Bluetooth LE it never opens.
//
// Any thread may make the driver and read it; no event loop is needed.
class CriteriaVelqoRT90 : public Criteria
{
    Q_OBJECT

public:
    // Commands, without their check byte.
    static constexpr const char *StartCommand = "04050200";
    static constexpr const char *StopCommand = "04050101";
    // Values kept between two readings; one more empties the list.
    static constexpr int ValueLimit = 10;
    // Pauses before the start frame and after the stop frame.
    static constexpr int CommandPauseMs = 200;
    static constexpr const char *StartPause = "rt90-start";
    static constexpr const char *StopPause = "rt90-stop";

    CriteriaVelqoRT90();
    ~CriteriaVelqoRT90() override;

    // Opens the Bluetooth LE link to the device `name` (baud plays no part). Fails on a link that
    // is already open.
    bool Open(QString name, int baud) override;
    // Stops the stream and closes the link.
    bool Close() override;
    // Clears the frame being collected and sends the hexadecimal command text as bytes; false when
    // the link is closed.
    bool WriteData(QString command) override;
    // The device name last passed to Open; nothing is asked of the thermometer.
    bool ReadSerialNumber(QString &sn, QString &error) override;
    // Starts the stream; the probe's arguments play no part.
    bool SetProbe(QString range, QString wire, double B, double C, double D, double R0, double A,
        double A4, double B4) override;
    // The newest value pushed since the last reading; waits up to 1000 × 10 ms for one, woken
    // when one arrives.
    bool ReadTemp(double &t, QString &error) override;

    // The command text followed by the XOR of its first eight bytes as two lower-case digits.
    static QString GetXOR(const QString &command);
    // Values waiting for ReadTemp.
    int ValueCount();

signals:
    void Open_signals(QString signalMode, QString address, int param);
    void Write_signals(QByteArray bytes);
    void Close_signals();

private slots:
    void ReadData_slots(QByteArray bytes);

private:
    QString name;
    QList<double> values;
    ToolComm *comm = nullptr;
    QMutex mutex; // guards frameBytes and values
    QThread *thread = nullptr;
    QByteArray frameBytes;
};
