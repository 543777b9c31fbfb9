#pragma once

#include <QSqlDatabase>
#include <QString>

// The Tool functions run on the connection of the thread that calls them: the default connection
// on the GUI thread, and on a worker the connection a ToolConnection opened there, while it lives.
// SQLite serialises the writers of one file; a worker's long write keeps the GUI thread free.
class ToolConnection
{
public:
    // What opens another connection to the program's database. Read on the thread that owns
    // the default connection; a worker takes a copy.
    struct Settings
    {
        QString driver;
        QString file;
        QString key;
        QString options;
        bool valid = false;
    };
    static Settings defaultSettings();

    // Opens a connection with `settings` and makes it the calling thread's.
    explicit ToolConnection(const Settings &settings);
    // Closes it; the thread goes back to the default connection.
    ~ToolConnection();

    ToolConnection(const ToolConnection &) = delete;
    ToolConnection &operator=(const ToolConnection &) = delete;

    bool isOpen() const { return m_open; }
    QString name() const { return m_name; }

private:
    QString m_name;
    QString m_previous;
    bool m_open = false;
};
