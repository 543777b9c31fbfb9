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
    // On a laptop screen the window opens inside the room the screen leaves, status bar in view.
    window.showOnScreen();
    return app.exec();
}
