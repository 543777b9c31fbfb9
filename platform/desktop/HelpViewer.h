#pragma once

#include <QString>

#include <functional>

class QObject;
class QProcess;

// Opens the help file in the desktop's own viewer.
namespace HelpViewer {

// The viewer the desktop chooses for a file.
QString defaultProgram(); // "xdg-open"

// Starts `program` with the absolute path of `file` as its one argument, as a child process of
// `parent` (it lives until the parent goes). `failed`, when given, is called once, later, when the
// program cannot start or ends with an error (the desktop has no viewer for the file).
QProcess *open(QObject *parent, const QString &file, const QString &program = defaultProgram(),
    std::function<void()> failed = {});

} // namespace HelpViewer
