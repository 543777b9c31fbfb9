/*
 * Main window whose constructor opens the password-keyed database. If that fails, it shows a
 * warning and ends the process with exit status 0.
 */
#include "MERVO_Temp.h"

#include <QMessageBox>

#include "LocalSettings.h"
#include "SqlCipherDriver.h"

MERVO_Temp::MERVO_Temp(QWidget *parent)
    : QMainWindow(parent)
{
    // Exits before the window is titled, sized or shown.
    if (!SQListOpen())
        ::exit(0);
    setWindowTitle(tr("温度验证系统"));
    resize(1280, 800);
}

MERVO_Temp::~MERVO_Temp() = default;

bool MERVO_Temp::SQListOpen()
{
    m_db = QSqlDatabase::addDatabase(QLatin1String(SqlCipherDriver::DriverName));
    m_db.setDatabaseName(QStringLiteral("RM-740KD.db3"));
    m_db.setPassword(LocalSettings::databaseKey());
    if (!m_db.open()) {
        QMessageBox::information(this, tr("警告"), tr("打开数据库失败！"));
        return false;
    }
    return true;
}
