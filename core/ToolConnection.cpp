/*
 * Opens a separately named connection for a worker, using the default connection's settings. For
 * the object's lifetime it becomes the calling thread's connection, and destruction restores the
 * thread's earlier one.
 */
#include "ToolConnection.h"

#include <QDebug>
#include <QSqlDatabase>
#include <QSqlError>

#include <atomic>

#include "ToolDb.h"

ToolConnection::Settings ToolConnection::defaultSettings()
{
    Settings settings;
    const QSqlDatabase db
        = QSqlDatabase::database(QLatin1String(QSqlDatabase::defaultConnection), false);
    if (!db.isValid())
        return settings;
    settings.driver = db.driverName();
    settings.file = db.databaseName();
    settings.key = db.password();
    settings.options = db.connectOptions();
    // A closed default connection gives invalid settings, and the constructor then opens nothing.
    settings.valid = db.isOpen();
    return settings;
}

ToolConnection::ToolConnection(const Settings &settings)
{
    // Shared by all threads, so each connection name is unique.
    static std::atomic<int> counter { 0 };
    m_name = QStringLiteral("mervo_worker_%1").arg(++counter);
    m_previous = ToolDb::threadConnection();
    if (!settings.valid)
        return;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(settings.driver, m_name);
        db.setDatabaseName(settings.file);
        db.setPassword(settings.key);
        db.setConnectOptions(settings.options);
        m_open = db.open();
        // The driver's text never holds the key.
        if (!m_open)
            qDebug() << "打开数据库失败：" << db.lastError().text();
    }
    if (m_open)
        ToolDb::setThreadConnection(m_name);
}

ToolConnection::~ToolConnection()
{
    ToolDb::setThreadConnection(m_previous);
    // With invalid settings no connection was ever added under this name.
    if (!QSqlDatabase::contains(m_name))
        return;
    {
        QSqlDatabase db = QSqlDatabase::database(m_name, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(m_name);
}
