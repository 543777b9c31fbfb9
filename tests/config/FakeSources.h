#pragma once

#include <QMutex>
#include <QMutexLocker>
#include <QSemaphore>
#include <QSet>
#include <QStringList>

#include <pty.h>
#include <unistd.h>

#include "Criteria.h"
#include "Field.h"

// A pseudo-terminal that nobody answers: a real port for Field::Open, which is not virtual.
class SilentPort
{
public:
    SilentPort()
    {
        char name[256] = {};
        if (openpty(&m_master, &m_slave, name, nullptr, nullptr) == 0)
            m_name = QString::fromLocal8Bit(name);
    }
    ~SilentPort()
    {
        if (m_master >= 0)
            ::close(m_master);
        if (m_slave >= 0)
            ::close(m_slave);
    }
    QString name() const { return m_name; }

private:
    int m_master = -1;
    int m_slave = -1;
    QString m_name;
};

// A temperature source whose operations follow a script ("SetTempUnit", "ReadSerialNumber",
// "SetTemp" fail when listed in `failing`); with `block` set, SetTempUnit waits for release().
class FakeField : public Field
{
public:
    QSet<QString> failing;
    bool block = false;
    QStringList calls() const
    {
        QMutexLocker lock(&m_mutex);
        return m_calls;
    }
    void release() { m_gate.release(); }

    bool ReadSerialNumber(QString &sn, QString &error) override
    {
        sn = QStringLiteral("FIELD-7");
        return step(QStringLiteral("ReadSerialNumber"), error);
    }
    bool SetTempUnit(QString unit, QString &error) override
    {
        if (block)
            m_gate.acquire();
        return step(QStringLiteral("SetTempUnit ") + unit, error);
    }
    bool SetTemp(double setPoint, QString &error) override
    {
        return step(QStringLiteral("SetTemp ") + QString::number(setPoint), error);
    }
    bool ReadTemp(double &, QString &) override { return false; }
    bool ReadStability(bool &, double &, int, double, QString &) override { return false; }
    bool Stop(QString &) override { return true; }

private:
    bool step(const QString &name, QString &error)
    {
        QMutexLocker lock(&m_mutex);
        m_calls << name;
        if (failing.contains(name.section(QLatin1Char(' '), 0, 0))) {
            error = name + QStringLiteral(" failed");
            return false;
        }
        return true;
    }

    mutable QMutex m_mutex;
    QStringList m_calls;
    QSemaphore m_gate;
};

// A reference thermometer whose Open and serial-number query follow a script; with `block` set,
// Open waits for release().
class FakeCriteria : public Criteria
{
public:
    bool openFails = false;
    bool serialFails = false;
    bool block = false;
    void release() { m_gate.release(); }

    bool Open(QString, int) override
    {
        if (block)
            m_gate.acquire();
        return !openFails;
    }
    bool Close() override { return true; }
    bool ReadSerialNumber(QString &sn, QString &error) override
    {
        if (serialFails) {
            error = QStringLiteral("读数据超时！");
            return false;
        }
        sn = QStringLiteral("REF-9");
        return true;
    }

private:
    QSemaphore m_gate;
};
