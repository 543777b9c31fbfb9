/*
 * Collects a new password typed twice: OK accepts the dialog only when the trimmed entry is
 * non-empty and equals the trimmed confirmation; otherwise a warning box leaves it open. Cancel
 * rejects it.
 */
#include "LoginNewPassword.h"

#include <QMessageBox>

#include "ui_LoginNewPassword.h"

LoginNewPassword::LoginNewPassword(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::LoginNewPassword)
    , m_titleWarning(tr("警告"))
{
    ui->setupUi(this);
    connect(ui->btn_OK, &QPushButton::clicked, this, &LoginNewPassword::OK_Clicked);
    connect(ui->btn_Cancle, &QPushButton::clicked, this, &LoginNewPassword::reject);
}

LoginNewPassword::~LoginNewPassword()
{
    delete ui;
}

QString LoginNewPassword::Password() const
{
    return ui->lineEdit_NewPassword->text().trimmed();
}

void LoginNewPassword::OK_Clicked()
{
    if (Password().isEmpty()) {
        QMessageBox::warning(this, m_titleWarning, tr("请输入新密码!"), QMessageBox::Ok);
        return;
    }
    // Both sides are trimmed, so "abc " and "abc" count as the same password.
    if (ui->lineEdit_ConfirmPassword->text().trimmed() != Password()) {
        QMessageBox::warning(this, m_titleWarning, tr("两次输入的密码不一致!"), QMessageBox::Ok);
        return;
    }
    accept();
}
