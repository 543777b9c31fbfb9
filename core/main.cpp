#include "MERVO_Temp.h"

#include <QApplication>

#include "SqlCipherDriver.h"

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    SqlCipherDriver::registerDriver();
    MERVO_Temp window;
    window.show();
    return app.exec();
}
