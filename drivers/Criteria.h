#pragma once

#include <QObject>
#include <QString>

class Collection;
class Field;

// The reference thermometer of a probe calibration (温度标准). Either a thermometer with a driver
// of its own (made by newCriteria, CriteriaFactory.h), or this plain class standing in for one:
//   - mode 10: the reference is input 001 of an acquisition unit (`collection`);
//   - mode 20: the reference is the reference input of a temperature source (`field`);
//   - mode 0: nothing behind it (manual entry of the reference, or a model without a driver).
// Neither the unit nor the source is owned, opened or closed here: the calibration owns all three
// and keeps them alive longer than this object.
//
// Every operation blocks the calling thread (a worker thread of the pages or the calibration).
// Failures are a false result; where a text is given it goes to `error`, which is written only on
// failure and is meant for the user.
class Criteria : public QObject
{
    Q_OBJECT

public:
    enum Mode {
        NoDevice = 0,
        DeviceReference = 10,
        SourceReference = 20,
    };

    Criteria();
    explicit Criteria(Collection *device);
    explicit Criteria(Field *source);
    ~Criteria() override;

    // Opens the link: a serial port and baud rate, or for the Bluetooth model the device name.
    // The plain object opens nothing (its unit or source is opened by its owner); in mode 10 it
    // switches the unit's reference input on.
    virtual bool Open(QString port, int baud);
    virtual bool Close();
    virtual bool ReadData(QString &reply);
    virtual bool WriteData(QString command);
    virtual bool ReadSerialNumber(QString &sn, QString &error);
    // The seven coefficients in exactly this order (B_C1, C_C2, D_C3, R0_C4, A_C0, A4_C5, B4_C6 of
    // Collection::Channel).
    virtual bool SetProbe(QString range, QString wire, double B, double C, double D, double R0,
        double A, double A4, double B4);
    // One reference temperature in ℃.
    virtual bool ReadTemp(double &t, QString &error);

    int mode = NoDevice;
    Field *field = nullptr;
    Collection *collection = nullptr;

    // A coefficient as text for the unit: the shortest text that reads back as the same double,
    // so that a small coefficient such as -5.775e-7 reaches the unit whole.
    static QString CoefficientText(double value);

    enum class Reading {
        Number,
        Empty,
        NotANumber // "OL", an overload marker, or anything else that is no temperature
    };
    // What a reference reading's text holds; `t` is written only for a Number. Surrounding blanks
    // are ignored. Infinity, NaN and the instruments' overload value (9.9E+37) are no temperature.
    static Reading ParseReading(const QString &text, double &t);

protected:
    // A reading's text taken as ReadTemp gives it: true with `t` for a number; false with
    // "读数据超时！" for an empty text and "探头异常！" for anything else ("OL", an open or
    // overloaded probe), which a calibration must never take for 0 ℃.
    static bool TakeReading(const QString &text, double &t, QString &error);
};
