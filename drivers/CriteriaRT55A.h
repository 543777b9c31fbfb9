#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "Criteria.h"

class QThread;
class ToolComm;

// The maker's reference thermometer RT55A ("VQ RT55A") on a serial port, spoken to with register
// frames (RegisterFrame.h), check value least significant byte first. `Open` finds its bus
// address; readings and the probe coefficients travel as IEEE-754 doubles, least significant byte
// first.
class CriteriaRT55A : public Criteria
{
    Q_OBJECT

public:
    // Reply lengths in hexadecimal digits.
    static constexpr int ProbeReplyLength = 14;
    static constexpr int SerialReplyLength = 30;
    static constexpr int TemperatureReplyLength = 26;
    static constexpr int CoefficientReplyLength = 106;
    // Tries of a temperature reading and of a coefficient write.
    static constexpr int Attempts = 3;
    // Names under which DriverTiming counts those tries.
    static constexpr const char *ReadTry = "rt55a-read";
    static constexpr const char *WriteTry = "rt55a-write";

    CriteriaRT55A();
    ~CriteriaRT55A() override;

    // Opens the port and asks for the bus address (a read of register 1 sent to address 01, which
    // the thermometer answers whatever its own address). Fails on a link that is already open.
    bool Open(QString port, int baud) override;
    bool Close() override;
    // One reply frame: complete once it holds as many digits as its function code and byte count
    // declare; another address or function code (an exception reply among them) ends the wait at
    // once, and so does a complete frame whose check value is wrong.
    bool ReadData(QString &reply) override;
    // Clears the receive buffer and sends the frame text as bytes; false when the link is closed.
    bool WriteData(QString command) override;
    bool ReadSerialNumber(QString &sn, QString &error) override;
    // Writes A, B, C, D, A4 and B4 into the thermometer; range, wiring and R0 are not used.
    bool SetProbe(QString range, QString wire, double B, double C, double D, double R0, double A,
        double A4, double B4) override;
    bool ReadTemp(double &t, QString &error) override;

    // Option lists of the thermometer's set-up.
    virtual QStringList GetUnitList(QString kind);
    virtual QStringList GetTypeList();
    virtual QStringList GetRangeList(QString kind);

    // The bus address found by the last successful probe (2 digits); empty before. Kept after
    // Close.
    QString Address() const;

    // A double in register data: its eight bytes least significant first, 16 digits (lower case).
    static QString DoubleToHex(double value);
    // The reverse; blanks are ignored and fewer than 16 digits give 0.0.
    static double HexToDouble(QString text);

signals:
    void Open_signals(QString signalMode, QString address, int param);
    void Write_signals(QByteArray bytes);
    void Close_signals();

private:
    bool WaitReply(const QString &expectedAddress, QString &reply);

    ToolComm *comm = nullptr;
    QThread *thread = nullptr;
    QString address;
    QStringList communicationList;
    QStringList unitList;
    QStringList compensationList;
    QStringList curveList;
    QStringList automaticRangeList;
    QStringList thermistorRangeList;
};
