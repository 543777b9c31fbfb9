// mervo_mkdb SCRIPT TARGET: creates the database file the program is delivered with.
// mervo_mkdb --unlock NAME DATABASE: unlocks the account NAME of an existing database file and
// gives it a new password, read twice from the standard input (not echoed on a terminal).
// The key and the factory password are those of "MERVO_Temp.ini" in the current folder, or their
// defaults; neither is printed, nor is the new password.
#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>
#include <iostream>
#include <string>
#include <termios.h>
#include <unistd.h>

#include "DatabaseSeed.h"
#include "LocalSettings.h"

namespace {

// One line of the standard input, without echo when it is a terminal.
QString readSecretLine(const char *prompt)
{
    const bool terminal = isatty(STDIN_FILENO);
    termios saved {};
    if (terminal) {
        std::fputs(prompt, stderr);
        std::fflush(stderr);
        tcgetattr(STDIN_FILENO, &saved);
        termios quiet = saved;
        quiet.c_lflag &= ~tcflag_t(ECHO);
        tcsetattr(STDIN_FILENO, TCSANOW, &quiet);
    }
    std::string line;
    std::getline(std::cin, line);
    if (terminal) {
        tcsetattr(STDIN_FILENO, TCSANOW, &saved);
        std::fputs("\n", stderr);
    }
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return QString::fromStdString(line);
}

int unlock(const QString &name, const QString &database, QTextStream &err)
{
    const QString password = readSecretLine("New password: ");
    const QString again = readSecretLine("New password again: ");
    if (password != again) {
        err << "mervo_mkdb: the two passwords differ; nothing changed\n";
        return 1;
    }
    QString error;
    if (!DatabaseSeed::unlockAccount(database, LocalSettings::databaseKey(), name, password,
                                     &error)) {
        err << "mervo_mkdb: " << error << "; nothing changed\n";
        return 1;
    }
    err << "mervo_mkdb: " << name << " unlocked with its new password\n";
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList args = app.arguments();
    if (args.size() == 4 && args.at(1) == QLatin1String("--unlock"))
        return unlock(args.at(2), args.at(3), err);
    if (args.size() != 3) {
        err << "usage: mervo_mkdb SCRIPT TARGET\n"
               "       mervo_mkdb --unlock NAME DATABASE   (new password read from stdin)\n";
        return 2;
    }
    QString error;
    if (!DatabaseSeed::create(args.at(1), args.at(2), LocalSettings::databaseKey(),
                              LocalSettings::factoryPassword(), &error)) {
        err << "mervo_mkdb: " << error << "\n";
        return 1;
    }
    return 0;
}
