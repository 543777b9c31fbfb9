#pragma once

#include <functional>

class QString;
class QStringList;
class QWidget;

// Work that must be done before the program ends through std::exit (the idle lock's exit), which
// skips the destructors of the windows on the stack: a running online run ends as "保存" would.
// GUI thread only.
namespace ExitHooks {

// Returns an id for remove(). `running`, when given, tells whether the work the hook would end
// (a run that records, a calibration) is under way now; `question`, when given and not empty,
// is the question that asks whether to end it (naming the work and what ending it costs).
int add(std::function<void()> hook, std::function<bool()> running = {},
    std::function<QString()> question = {});
void remove(int id);
// The question every way out asks while work runs (否 its default): the questions of the work
// running now, a recording run's own where its hook gives none. Empty while none runs.
QString runningWorkQuestion();
// Asks whether to leave the program, under `title` over `parent`: while work runs its question
// (runningWorkQuestion, 否 the default), kept up to date while it is open, since the work goes
// on and what 是 removes changes meanwhile; otherwise `plain`. Boxes that wait for the idle lock
// wait for the answer too. True for 是.
bool askToLeave(QWidget *parent, const QString &title, const QString &plain);
// As above, with 否 the default whatever runs, and the box opened where it leaves `keepClear` (a
// window waiting for input, the idle lock) in view: a click or a key meant for that window must
// not land on the question that ends the program.
bool askToLeave(
    QWidget *parent, const QString &title, const QString &plain, const QWidget *keepClear);
// The figures of a running work's question changed: the open question says them again.
void questionChanged();
// Runs every hook once, the newest first, and forgets them.
void runAll();

// Before the program closes its database or ends: backups are stopped (DatabaseBackup::
// stopBackups: none begins afterwards, also while this waits), the end of one under way (and of
// any hold of the database) is waited for behind the busy box over `parent`, with the event loop
// running; then the rows kept aside meanwhile are written.
void endDatabaseHold(QWidget *parent);
// A row of the way out (the idle lock's exit) that the database refused: kept for the ending of a
// run the exit ends, which writes it with its own rows, or keeps it with them.
void keepForEnding(const QString &row);
// The rows kept so, in their order; taken once.
QStringList takeKeptForEnding();
// From now on a SIGTERM (the session's log-out, the system's shutdown) ends the program as the idle
// lock's exit does, without a question: every hook's work is ended (a run that records stores
// what it holds and writes its ending) before it exits. The signal only wakes the event loop;
// the work runs there. Once; later calls do nothing.
void endOnTerminate(QWidget *parent);

// The one routine every way out of the program runs before it ends (the window's close, the idle
// lock's exit, the end after a restore): endDatabaseHold, the work of every hook (a run that
// records ends as "保存" would), then what that work kept aside.
void finish(QWidget *parent);

} // namespace ExitHooks
