#include "ToolDb.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDate>
#include <QDebug>
#include <QEventLoop>
#include <QMetaObject>
#include <QPointer>
#include <QSqlError>
#include <QSqlRecord>
#include <QThread>
#include <QTime>
#include <QTimer>

#include <mutex>

#include "DatabaseHold.h"
#include "QWaiting.h"

namespace ToolDb {

namespace {

thread_local QString t_connection;

struct Kept
{
    QString sql;
    QVariantList values;
};
// The GUI thread's only: keepWhileHeld and writeKept run there.
QList<Kept> g_kept;
std::function<void(int)> g_keptWriteFailed;
// How many waits for a hold run on the GUI thread's stack: only the outermost shows the box.
int g_holdWaits = 0;

bool onGuiThread()
{
    const QCoreApplication *app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread() && t_connection.isEmpty();
}

void postWriteKept()
{
    if (QCoreApplication *app = QCoreApplication::instance())
        QMetaObject::invokeMethod(app, &writeKept, Qt::QueuedConnection);
}

QString literal(const QVariant &value)
{
    if (value.isNull() && value.type() != QVariant::String)
        return QStringLiteral("NULL");
    switch (value.type()) {
    case QVariant::Bool:
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case QVariant::Int:
    case QVariant::UInt:
    case QVariant::LongLong:
    case QVariant::ULongLong:
    case QVariant::Double:
        return value.toString();
    default: {
        QString text = value.toString();
        text.replace(QLatin1Char('\''), QLatin1String("''"));
        return QLatin1Char('\'') + text + QLatin1Char('\'');
    }
    }
}

} // namespace

QSqlDatabase database()
{
    // Never opened here: a connection the program closed stays closed (as a plain QSqlQuery
    // leaves it).
    return QSqlDatabase::database(
        t_connection.isEmpty() ? QLatin1String(QSqlDatabase::defaultConnection) : t_connection,
        false);
}

QString threadConnection()
{
    return t_connection;
}

void setThreadConnection(const QString &name)
{
    t_connection = name;
}

QString render(const QString &sql, const QVariantList &values, const QList<int> &masked)
{
    QString out;
    out.reserve(sql.size() + 16 * values.size());
    bool inLiteral = false;
    int next = 0;
    for (const QChar c : sql) {
        if (c == QLatin1Char('\'')) {
            inLiteral = !inLiteral;
            out += c;
        } else if (c == QLatin1Char('?') && !inLiteral && next < values.size()) {
            out += masked.contains(next) ? QStringLiteral("'***'") : literal(values.at(next));
            ++next;
        } else {
            out += c;
        }
    }
    return out;
}

bool exec(QSqlQuery &query, const QString &sql, const QVariantList &values)
{
    if (!query.prepare(sql))
        return false;
    for (const QVariant &value : values) {
        // A null QString would be bound as SQL NULL; the tables hold '' for an empty field.
        if (value.type() == QVariant::String && value.isNull())
            query.addBindValue(QStringLiteral(""));
        else
            query.addBindValue(value);
    }
    return query.exec();
}

bool keepWhileHeld(const QString &sql, const QVariantList &values)
{
    if (!onGuiThread() || (g_kept.isEmpty() && !DatabaseHold::held()))
        return false;
    static std::once_flag registered;
    std::call_once(registered, [] { DatabaseHold::setReleased(&postWriteKept); });
    g_kept.append({ sql, values });
    // The hold may have ended between the look and the append: its notice is then gone.
    if (!DatabaseHold::held())
        postWriteKept();
    return true;
}

void writeKept()
{
    if (!onGuiThread())
        return;
    // A closed connection (a restore replaces the file) would refuse them all: they wait.
    if (!database().isOpen())
        return;
    int failed = 0;
    while (!g_kept.isEmpty() && !DatabaseHold::held()) {
        const Kept kept = g_kept.takeFirst();
        if (!write(nullptr, kept.sql, kept.values)) {
            // The row itself goes to the log, so what it said is not lost without a trace.
            qWarning().noquote() << QStringLiteral("备份期间暂存的记录未能写入数据库：")
                    + render(kept.sql, kept.values);
            ++failed;
        }
    }
    if (failed > 0 && g_keptWriteFailed)
        g_keptWriteFailed(failed);
}

void setKeptWriteFailed(std::function<void(int count)> failed)
{
    g_keptWriteFailed = std::move(failed);
}

void waitUntilFree()
{
    if (!DatabaseHold::held())
        return;
    if (!onGuiThread()) {
        DatabaseHold::waitUntilFree();
        return;
    }
    // The window's thread: its event loop runs meanwhile, behind the busy box, so the window
    // paints, its timers go on and the user sees why it does not take input.
    auto *app = qobject_cast<QApplication *>(QCoreApplication::instance());
    // A parent closed meanwhile takes the box along, hence the guard.
    QPointer<QWaiting> box;
    if (app && g_holdWaits == 0) {
        box = new QWaiting(QApplication::activeWindow());
        box->SetText(QCoreApplication::translate("ToolDb", "正在备份数据库，请稍候…"));
        box->show();
    }
    ++g_holdWaits;
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&loop] {
        if (!DatabaseHold::held())
            loop.quit();
    });
    poll.start(10);
    if (DatabaseHold::held())
        loop.exec();
    --g_holdWaits;
    delete box.data();
}

int keptCount()
{
    return g_kept.size();
}

bool write(
    const char *prefix, const QString &sql, const QVariantList &values, const QList<int> &masked)
{
    if (prefix)
        qDebug() << prefix << render(sql, values, masked);
    // A writer that met the backup's lock would hold the file's pending lock while it waits, and
    // keep every reader out: it waits before it takes any lock (the window's thread behind the
    // busy box).
    waitUntilFree();
    QSqlQuery query(database());
    if (exec(query, sql, values))
        return true;
    // The statement without its values (a scan row is long), and why the database refused it.
    qWarning().noquote() << QStringLiteral("数据库写入失败：") + sql + QStringLiteral(" : ")
            + query.lastError().text();
    return false;
}

void logReadError(const QString &sql, const QVariantList &values)
{
    qDebug() << render(sql, values) << " Error";
}

bool failedMidResult(const QSqlQuery &query)
{
    return query.lastError().type() != QSqlError::NoError;
}

QString selectWhere(const char *table, const QString &where)
{
    QString sql = QStringLiteral("select * from ") + QLatin1String(table);
    if (!where.trimmed().isEmpty())
        sql += QStringLiteral(" where ") + where;
    return sql;
}

bool isKnownTable(const QString &name)
{
    static const QStringList tables = { QStringLiteral("SystemSet"), QStringLiteral("AuditLog"),
        QStringLiteral("UesrManagement"), QStringLiteral("AcquisitionDevice"),
        QStringLiteral("VerifyDevice"), QStringLiteral("ChannelConfig"), QStringLiteral("Layout"),
        QStringLiteral("Parameters"), QStringLiteral("ParametersData"),
        QStringLiteral("PriorCalibration"), QStringLiteral("PosterioriCalibration"),
        QStringLiteral("PriorData"), QStringLiteral("PosterioriData") };
    return tables.contains(name);
}

int columnCount(const QSqlQuery &query)
{
    return query.record().count();
}

Row::Row(const QSqlQuery &query, int columns)
    : m_query(query)
    , m_count(columns)
{
}

QVariant Row::value(int index) const
{
    if (index < 0 || index >= m_count)
        return QVariant();
    return m_query.value(index);
}

QString Row::text(int index) const
{
    return value(index).toString();
}

int Row::number(int index) const
{
    return value(index).toInt();
}

bool Row::flag(int index) const
{
    return value(index).toBool();
}

QStringList Row::list(int index, const QString &separator) const
{
    return text(index).split(separator, Qt::KeepEmptyParts);
}

std::optional<qint64> timeKey(const QString &text)
{
    // Parsed on a plain calendar rather than as a local QDateTime: comparing the same local texts
    // gives the same order, and a time in a daylight-saving gap still has a place.
    if (text.size() != 19 || text.at(10) != QLatin1Char(' '))
        return std::nullopt;
    const QDate date = QDate::fromString(text.left(10), QStringLiteral("yyyy-MM-dd"));
    const QTime time = QTime::fromString(text.mid(11), QStringLiteral("hh:mm:ss"));
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    return date.toJulianDay() * 86400 + time.msecsSinceStartOfDay() / 1000;
}

} // namespace ToolDb
