#pragma once

#include <QString>

class QObject;
class QProcess;

// Opens the help file in the desktop's own viewer.
namespace HelpViewer {

// The viewer the desktop chooses for a file.
QString defaultProgram(); // "xdg-open"

// Starts `program` with the absolute path of `file` as its one argument, as a child process of
// `parent` (it lives until the parent goes). Whether it starts is not looked at: the viewer
// reports its own failures.
QProcess *open(QObject *parent, const QString &file, const QString &program = defaultProgram());

} // namespace HelpViewer
