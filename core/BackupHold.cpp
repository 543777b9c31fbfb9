#include "BackupHold.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDebug>
#include <QEventLoop>
#include <QList>
#include <QMetaObject>
#include <QPointer>
#include <QThread>
#include <QTimer>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>

#include "DatabaseHold.h"
#include "QWaiting.h"
#include "ToolDb.h"

namespace BackupHold {

namespace {

std::mutex g_mutex;
std::condition_variable g_changed;
// Threads inside a write, and holds begun: never both above 0 for a write that waited.
int g_writers = 0;
int g_holds = 0;
// Writes of the calling thread on its stack: only the outermost waits or counts.
thread_local int t_depth = 0;

struct Kept
{
    QString sql;
    QVariantList values;
};
// The window's thread's only.
QList<Kept> g_kept;
std::function<void(int)> g_keptWriteFailed;
// Waits behind the busy box on the window's stack: only the outermost shows it.
int g_boxWaits = 0;

bool onWindowThread()
{
    const QCoreApplication *app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread() && ToolDb::threadConnection().isEmpty();
}

void postWriteKept()
{
    if (QCoreApplication *app = QCoreApplication::instance())
        QMetaObject::invokeMethod(app, &writeKept, Qt::QueuedConnection);
}

// Counts the calling thread in without waiting: inside a write of its own always, otherwise only
// while no hold is on.
bool tryEnter()
{
    if (t_depth > 0) {
        ++t_depth;
        return true;
    }
    std::lock_guard<std::mutex> lock(g_mutex);
    if (g_holds > 0)
        return false;
    ++g_writers;
    ++t_depth;
    return true;
}

void enterAnyway()
{
    if (t_depth++ > 0)
        return;
    std::lock_guard<std::mutex> lock(g_mutex);
    ++g_writers;
}

void leave()
{
    if (--t_depth > 0)
        return;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        --g_writers;
    }
    g_changed.notify_all();
    // Rows kept while this write ran a dialog's event loop inside its group wait for its end.
    if (onWindowThread() && !g_kept.isEmpty() && !held())
        postWriteKept();
}

} // namespace

bool held()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_holds > 0;
}

Write::Write()
    : Write(Keep::No)
{
}

Write::Write(Keep keep, const QString &sql, const QVariantList &values)
{
    if (t_depth > 0) {
        enterAnyway();
        m_entered = true;
        return;
    }
    const bool window = onWindowThread();
    // A transaction the window opened without a group: nothing may wait inside it either.
    if (window && ToolDb::inTransaction()) {
        enterAnyway();
        m_entered = true;
        return;
    }
    for (;;) {
        if (tryEnter())
            break;
        if (window && keep == Keep::IfHeld) {
            g_kept.append({ sql, values });
            m_kept = true;
            return;
        }
        if (window)
            waitBehindBusyBox();
        else
            block();
    }
    m_entered = true;
    if (window)
        writeKept();
}

Write::~Write()
{
    if (m_entered)
        leave();
}

bool keepOrWrite(const QString &sql, const QVariantList &values)
{
    Write write(Write::Keep::IfHeld, sql, values);
    if (write.m_kept)
        return true;
    return ToolDb::write(nullptr, sql, values);
}

void writeKept()
{
    if (!onWindowThread() || g_kept.isEmpty())
        return;
    // A closed connection (a restore replaces the file) would refuse them all, and a transaction
    // open now could be undone with them: they wait.
    if (!ToolDb::database().isOpen() || ToolDb::inTransaction())
        return;
    if (!tryEnter())
        return;
    int failed = 0;
    while (!g_kept.isEmpty()) {
        const Kept kept = g_kept.takeFirst();
        if (!ToolDb::write(nullptr, kept.sql, kept.values)) {
            // The row itself goes to the log, so what it said is not lost without a trace.
            qWarning().noquote() << QStringLiteral("备份期间暂存的记录未能写入数据库：")
                    + ToolDb::render(kept.sql, kept.values);
            ++failed;
        }
    }
    leave();
    if (failed > 0 && g_keptWriteFailed)
        g_keptWriteFailed(failed);
}

int keptCount()
{
    return g_kept.size();
}

void setKeptWriteFailed(std::function<void(int count)> failed)
{
    g_keptWriteFailed = std::move(failed);
}

void waitBehindBusyBox()
{
    if (!held())
        return;
    if (!onWindowThread()) {
        block();
        return;
    }
    if (t_depth > 0 || ToolDb::inTransaction())
        return;
    // A parent closed meanwhile takes the box along, hence the guard.
    auto *app = qobject_cast<QApplication *>(QCoreApplication::instance());
    QPointer<QWaiting> box;
    if (app && g_boxWaits == 0) {
        box = new QWaiting(QApplication::activeWindow());
        box->SetText(QCoreApplication::translate("BackupHold", "正在备份数据库，请稍候…"));
        box->show();
    }
    ++g_boxWaits;
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&loop] {
        if (!held())
            loop.quit();
    });
    poll.start(10);
    if (held())
        loop.exec();
    --g_boxWaits;
    delete box.data();
}

void block()
{
    std::unique_lock<std::mutex> lock(g_mutex);
    g_changed.wait(lock, [] { return g_holds == 0; });
}

struct Hold::State
{
    bool begun = false;
    std::optional<DatabaseHold::Announce> announced;
};

Hold::Hold()
    : m_state(new State)
{
}

Hold::~Hold()
{
    end();
}

bool Hold::begin(const std::function<bool()> &stop)
{
    if (m_state->begun)
        return true;
    // Its own write would never end.
    if (t_depth > 0)
        return false;
    std::unique_lock<std::mutex> lock(g_mutex);
    while (g_writers > 0) {
        if (stop && stop())
            return false;
        g_changed.wait_for(lock, std::chrono::milliseconds(5));
    }
    ++g_holds;
    m_state->begun = true;
    return true;
}

void Hold::locked()
{
    if (m_state->begun && !m_state->announced)
        m_state->announced.emplace();
}

void Hold::end()
{
    m_state->announced.reset();
    if (!m_state->begun)
        return;
    m_state->begun = false;
    bool free = false;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        free = --g_holds == 0;
    }
    g_changed.notify_all();
    if (free)
        postWriteKept();
}

std::shared_ptr<Hold> Hold::now()
{
    auto hold = std::make_shared<Hold>();
    hold->begin();
    hold->locked();
    return hold;
}

} // namespace BackupHold
