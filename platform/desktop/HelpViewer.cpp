/*
 * Starts a viewer program on a file as a child QProcess and, when a callback is given, turns a
 * failed start, a crash or a non-zero exit into one later call of it; the process is returned at
 * once.
 */
#include "HelpViewer.h"

#include <QFileInfo>
#include <QProcess>

#include <memory>

namespace HelpViewer {

QString defaultProgram()
{
    return QStringLiteral("xdg-open");
}

QProcess *open(
    QObject *parent, const QString &file, const QString &program, std::function<void()> failed)
{
    auto *process = new QProcess(parent);
    if (failed) {
        // The flag is shared by both handlers because a crash can raise both errorOccurred and
        // finished, and the callback must still run once.
        auto once = std::make_shared<bool>(false);
        auto report = [once, failed] {
            if (*once)
                return;
            *once = true;
            failed();
        };
        QObject::connect(
            process, &QProcess::errorOccurred, process, [report](QProcess::ProcessError error) {
                if (error == QProcess::FailedToStart || error == QProcess::Crashed)
                    report();
            });
        QObject::connect(process, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished),
            process, [report](int code, QProcess::ExitStatus status) {
                if (status != QProcess::NormalExit || code != 0)
                    report();
            });
    }
    process->start(program, { QFileInfo(file).absoluteFilePath() }, QIODevice::ReadWrite);
    return process;
}

} // namespace HelpViewer
