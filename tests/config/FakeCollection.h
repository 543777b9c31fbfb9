#pragma once

#include <QMutex>
#include <QMutexLocker>
#include <QSemaphore>
#include <QSet>
#include <QStringList>

#include "Collection.h"

// An acquisition driver whose device operations follow a script: each named operation
// ("Open", "ReadSerialNumber", "SetDateTime", "SetChannel", "Close") succeeds unless listed in
// `failing`; with `blockOpen` set, Open waits until release(). Calls are recorded in order, from
// whatever thread makes them. The option lists are small and fixed.
class FakeCollection : public Collection
{
public:
    // Matched exactly against the operation name in step(); it is written from the test thread
    // without the lock, so set it before any worker starts calling.
    QSet<QString> failing;
    // When true, every Open takes one release() permit before it is recorded, so an Open still
    // waiting is absent from calls().
    bool blockOpen = false;
    // Copied into the out-parameter even when ReadSerialNumber is scripted to fail.
    QString serial = QStringLiteral("FAKE-0001");

    // A copy taken under the lock, so the test thread can read it while a worker is still
    // appending.
    QStringList calls() const
    {
        QMutexLocker lock(&m_mutex);
        return m_calls;
    }
    QList<Collection::Channel> channelsSet() const
    {
        QMutexLocker lock(&m_mutex);
        return m_channels;
    }
    // Adds one permit; a release given before Open is called lets the next blocked Open pass at
    // once.
    void release() { m_gate.release(); }

    QStringList GetRateList() override { return { "快速", "中速", "慢速" }; }
    QStringList GetCommunicationList() override { return { "串口", "网络" }; }
    QStringList GetCompensationList() override { return { "内部补偿" }; }
    QStringList GetUnitList(QString) override { return { "℃" }; }
    QList<bool> GetCoefficientMask(QString) override { return QList<bool>(); }
    QStringList GetWireList(QString) override { return { "二线制" }; }
    QStringList GetTypeList(int) override { return { "热电偶" }; }
    QStringList GetRangeList(QString) override { return { "K" }; }
    QStringList GetChannelList(int, QString) override { return { "101", "102", "103" }; }
    int GetChannelMax(QString) override { return 3; }
    bool CheckChannel(QList<Collection::Channel>, QString &) override { return true; }

    bool Open(QString, QString, QString) override
    {
        if (blockOpen)
            m_gate.acquire();
        return step(QStringLiteral("Open"));
    }
    bool Close() override { return step(QStringLiteral("Close")); }
    // These operations return fixed results and are not recorded, so calls() shows only the
    // scripted steps.
    bool WriteData(QString) override { return true; }
    bool ReadData(QString &) override { return false; }
    bool ReadSerialNumber(QString &sn) override
    {
        sn = serial;
        return step(QStringLiteral("ReadSerialNumber"));
    }
    bool SetDateTime(QDateTime) override { return step(QStringLiteral("SetDateTime")); }
    bool ReadValues(QStringList &) override { return false; }
    bool RequestValues() override { return false; }
    bool ReceiveValues(QStringList &) override { return false; }
    bool SetChannel(QString, QList<Collection::Channel> channels) override
    {
        {
            // The list is stored before step() runs, so channelsSet() holds it even when
            // SetChannel is scripted to fail.
            QMutexLocker lock(&m_mutex);
            m_channels = channels;
        }
        return step(QStringLiteral("SetChannel"));
    }
    bool SetLogging(bool) override { return true; }
    bool OpenCSV(QString, QList<Collection::Channel>) override { return false; }
    bool GetCSVData(QDateTime, QStringList &) override { return false; }
    bool CloseCSV() override { return true; }

private:
    // Logging and the pass/fail decision happen under one lock, so calls() lists the calls in the
    // order they reached here across threads.
    bool step(const QString &name)
    {
        QMutexLocker lock(&m_mutex);
        m_calls << name;
        return !failing.contains(name);
    }

    mutable QMutex m_mutex;
    QStringList m_calls;
    QList<Collection::Channel> m_channels;
    // Starts with zero permits, so a blocked Open waits until the first release().
    QSemaphore m_gate;
};
