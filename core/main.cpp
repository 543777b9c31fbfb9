/*
 * Starts the Qt application, sends its log messages to LogMessageHandler, shows MERVO_Temp.
 */
#include <QApplication>

#include "LogMessageHandler.h"
#include "MERVO_Temp.h"

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    qInstallMessageHandler(LogMessageHandler);
    MERVO_Temp window;
    window.show();
    return app.exec();
}
