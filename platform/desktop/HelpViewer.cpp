#include "HelpViewer.h"

#include <QFileInfo>
#include <QProcess>

namespace HelpViewer {

QString defaultProgram()
{
    return QStringLiteral("xdg-open");
}

QProcess *open(QObject *parent, const QString &file, const QString &program)
{
    auto *process = new QProcess(parent);
    process->start(program, { QFileInfo(file).absoluteFilePath() }, QIODevice::ReadWrite);
    return process;
}

} // namespace HelpViewer
