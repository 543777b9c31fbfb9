/*
 * Builds the dialog from its generated form and closes it when its OK button is clicked.
 */
#include "Message.h"

#include "ui_Message.h"

Message::Message(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::Message)
{
    ui->setupUi(this);
    connect(ui->pushButton_OK, &QPushButton::clicked, this, &Message::pt_OK_clicked);
}

Message::~Message()
{
    delete ui;
}

void Message::pt_OK_clicked()
{
    close();
}
