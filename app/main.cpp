#include <QApplication>

#include "Fonts.h"
#include "LocalZone.h"
#include "LogMessageHandler.h"
#include "MERVO_Temp.h"

int main(int argc, char **argv)
{
    LocalZone::pinSystemZone();
    QApplication app(argc, argv);
    qInstallMessageHandler(LogMessageHandler);
    Fonts::installSubstitutions();
    MERVO_Temp window;
    window.show();
    return app.exec();
}
