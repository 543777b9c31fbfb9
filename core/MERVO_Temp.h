/*
 * Main window that holds the database connection it opens when constructed.
 */
#pragma once

#include <QMainWindow>
#include <QSqlDatabase>

class MERVO_Temp : public QMainWindow
{
    Q_OBJECT

public:
    explicit MERVO_Temp(QWidget *parent = nullptr);
    ~MERVO_Temp() override;

    bool SQListOpen();

private:
    QSqlDatabase m_db;
};
