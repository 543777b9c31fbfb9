#include "LogMessageHandler.h"

#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QTextStream>

#include <atomic>

namespace LogFile {

static QDateTime realClock()
{
    return QDateTime::currentDateTime();
}

static std::atomic<Clock> s_clock { &realClock };

QString fileName(const QDate &day)
{
    return QStringLiteral("log_") + day.toString(QStringLiteral("yyyy-MM-dd"))
        + QStringLiteral(".log");
}

static QString levelWord(QtMsgType type)
{
    switch (type) {
    case QtDebugMsg:
        return QStringLiteral("Debug:");
    case QtWarningMsg:
        return QStringLiteral("Warning:");
    case QtCriticalMsg:
        return QStringLiteral("Critical:");
    case QtFatalMsg:
        return QStringLiteral("Fatal:");
    case QtInfoMsg:
        break;
    }
    return QString();
}

QString formatLine(
    QtMsgType type, const QMessageLogContext &context, const QString &message, const QDateTime &now)
{
    const QString time
        = QStringLiteral("(%1)").arg(now.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss ddd")));
    // Multi-argument arg() fills every place marker in one pass, so a "%1" inside a file name or
    // a message is written as it is.
    const QString position
        = QStringLiteral("File:(%1) Line:(%2)")
              .arg(QString::fromUtf8(context.file), QString::number(context.line));
    return QStringLiteral("%1 %2   %3 %4").arg(levelWord(type), time, position, message);
}

void setClock(Clock clock)
{
    s_clock = clock ? clock : &realClock;
}

int removeOld(const QDir &dir, const QDate &today)
{
    QDir listing(dir);
    listing.setFilter(QDir::Files | QDir::NoSymLinks);
    listing.setSorting(QDir::Name);
    listing.setNameFilters({ QStringLiteral("*.log") });
    int removed = 0;
    const QFileInfoList entries = listing.entryInfoList();
    for (const QFileInfo &entry : entries) {
        const QString base = entry.completeBaseName();
        if (!base.startsWith(QLatin1String("log_")))
            continue;
        const QDate day = QDate::fromString(base.mid(4), QStringLiteral("yyyy-MM-dd"));
        // An invalid date counts 0 days and a future one a negative count: both stay.
        if (day.daysTo(today) > 31 && listing.remove(entry.fileName()))
            ++removed;
    }
    return removed;
}

} // namespace LogFile

void LogMessageHandler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    static QMutex mutex;
    QMutexLocker locker(&mutex);
    // One time for the line and its file, so a message never lands in the file of another day.
    const QDateTime now = LogFile::s_clock.load()();
    const QString line = LogFile::formatLine(type, context, message, now);
    QFile file(LogFile::fileName(now.date()));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    QTextStream out(&file);
    out << line << "\n";
    out.flush();
    file.close();
}
