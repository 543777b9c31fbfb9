#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class QThread;
class ToolComm;

// The temperature source of a probe calibration: a bath or a dry well driven to a set point and
// watched until it is stable. This base owns the serial link and the line-based text exchange;
// each family gives the instrument's own commands.
class Field : public QObject
{
    Q_OBJECT

public:
    Field();
    ~Field() override;

    bool Open(QString port, int baud);
    bool Close();
    bool WriteData(QString command);
    bool ReadData(QString &reply);

    virtual bool ReadSerialNumber(QString &sn, QString &error) = 0;
    virtual bool SetTempUnit(QString unit, QString &error) = 0;
    virtual bool SetTemp(double setPoint, QString &error) = 0;
    virtual bool ReadTemp(double &temperature, QString &error) = 0;
    virtual bool ReadStability(
        bool &stable, double &temperature, int window, double band, QString &error)
        = 0;
    virtual bool Stop(QString &error) = 0;

    // The unit words SetTempUnit takes ("C", "F", either case); nothing else goes into a command.
    static bool IsUnitWord(const QString &unit);

signals:
    void Open_signals(QString signalMode, QString address, int param);
    void Write_signals(QByteArray bytes);
    void Close_signals();

protected:
    // A command that cannot be written sets `error` to "写数据失败！".
    bool SendCommand(const QString &command, QString &error);
    // SendCommand, then one answer; an answer that does not come sets `error` to "读数据超时！".
    bool Query(const QString &command, QString &reply, QString &error);

    QStringList unitList;
    QString writeErrorText;
    ToolComm *comm;
    QThread *thread;
};

// A new driver for the model string (exact, case-sensitive), or null for a model without one
// (the manual choice included). The caller owns it.
Field *newField(QString model);
