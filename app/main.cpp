#include <QApplication>

#include "ExitHooks.h"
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
    // A log-out or a shutdown ends a run as the exit does: its scans stored, its ending written.
    ExitHooks::endOnTerminate(&window);
    // On a laptop screen the window opens inside the room the screen leaves, status bar in view.
    window.showOnScreen();
    return app.exec();
}
