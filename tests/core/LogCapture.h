/*
 * Collects every message written while an instance lives, whatever its type. The list is a
 * function-local static shared by all instances; each constructor clears it and installs the
 * handler, and the destructor puts back the previous one.
 */
#pragma once

#include <QStringList>
#include <QtGlobal>

// Collects the debug messages written while it lives (single-threaded tests only).
class LogCapture
{
public:
    LogCapture()
    {
        lines().clear();
        m_previous = qInstallMessageHandler(&LogCapture::handler);
    }
    ~LogCapture() { qInstallMessageHandler(m_previous); }

    QStringList messages() const { return lines(); }
    QString all() const { return lines().join(QLatin1Char('\n')); }

private:
    static QStringList &lines()
    {
        static QStringList collected;
        return collected;
    }
    static void handler(QtMsgType, const QMessageLogContext &, const QString &message)
    {
        lines().append(message);
    }

    QtMessageHandler m_previous = nullptr;
};
