// The log lines a test's code writes, kept while a LogLines lives (any thread), and passed on to
// the handler before it.
#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <mutex>

class LogLines
{
public:
    LogLines()
    {
        std::lock_guard<std::mutex> lock(mutex());
        lines().clear();
        previous() = qInstallMessageHandler(&LogLines::handle);
    }
    ~LogLines() { qInstallMessageHandler(previous()); }
    LogLines(const LogLines &) = delete;
    LogLines &operator=(const LogLines &) = delete;

    static int count()
    {
        std::lock_guard<std::mutex> lock(mutex());
        return lines().size();
    }
    static QStringList since(int from)
    {
        std::lock_guard<std::mutex> lock(mutex());
        return lines().mid(from);
    }
    // How many lines hold `part`.
    static int with(const QString &part) { return since(0).filter(part).size(); }

private:
    static QStringList &lines()
    {
        static QStringList l;
        return l;
    }
    static std::mutex &mutex()
    {
        static std::mutex m;
        return m;
    }
    static QtMessageHandler &previous()
    {
        static QtMessageHandler h = nullptr;
        return h;
    }
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &text)
    {
        {
            std::lock_guard<std::mutex> lock(mutex());
            lines() << text;
        }
        if (previous())
            previous()(type, context, text);
    }
};
