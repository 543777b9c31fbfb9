// mervo_mkdb SCRIPT TARGET: creates the database file the program is delivered with.
// The key and the factory password are those of "MERVO_Temp.ini" in the current folder, or their
// defaults; neither is printed.
#include <QCoreApplication>
#include <QTextStream>

#include "DatabaseSeed.h"
#include "LocalSettings.h"

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        err << "usage: mervo_mkdb SCRIPT TARGET\n";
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
