#pragma once

#include <QString>

#include <functional>

class QWidget;

// Database work the user waits for (the delete of a long run's project): it runs on a joinable
// worker with a connection of its own while the busy box shows `text` over `parent`, and the
// window goes on painting. Returns what `work` returned; false when the worker or its connection
// could not start.
namespace BusyWork {

bool run(QWidget *parent, const QString &text, const std::function<bool()> &work);

} // namespace BusyWork
