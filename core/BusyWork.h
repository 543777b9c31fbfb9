#pragma once

#include <QString>

#include <functional>

class QWidget;

// Work the user waits for (the delete of a long run's project, a backup): it runs on a joinable
// worker while the busy box shows `text` over `parent`, and the window goes on painting. The box
// holds until the work has ended: the user cannot close it, and input reaches no other window
// meanwhile.
namespace BusyWork {

// Database work: the worker has a connection of its own (the Tool functions use it). Returns what
// `work` returned; false when the worker or its connection could not start.
bool run(QWidget *parent, const QString &text, const std::function<bool()> &work);

// Database work as `run`, without the box: the event loop lets no user input through until the
// work has ended (a window that is up meanwhile, the start's splash, goes on painting).
bool runUnseen(const std::function<bool()> &work);

// Work that needs no connection of the program's database (or runs while it is closed). Returns
// what `work` returned; false when the worker could not start.
bool runWithoutDatabase(QWidget *parent, const QString &text, const std::function<bool()> &work);

} // namespace BusyWork
