/*
 * The about box: the form builds it, SetVersion writes the version after a translated prefix, and
 * OK closes it.
 */
#include "AboutUs.h"

#include "ui_AboutUs.h"

AboutUs::AboutUs(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::AboutUs)
{
    ui->setupUi(this);
    connect(ui->pushButton_OK, &QPushButton::clicked, this, &AboutUs::pt_OK_clicked);
}

AboutUs::~AboutUs()
{
    delete ui;
}

void AboutUs::SetVersion(QString version)
{
    ui->label_2->setText(tr("版本：") + version);
}

void AboutUs::pt_OK_clicked()
{
    close();
}
