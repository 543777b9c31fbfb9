/*
 * Two small password dialogs built in code rather than from a form. LoginStandIn lists every
 * account's name from the user table. On Login it accepts only when exactly one row matches the
 * chosen name and that row's stored hash verifies the trimmed password; it then copies the row
 * into the context's CurrentUser. LoginUserStandIn checks the trimmed password against the row
 * read fresh for the context's current user, and accepts without changing the context. A failed
 * check in either shows a box and leaves the dialog open.
 */
#include "LoginStandIn.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "PasswordHash.h"
#include "Struct_Context.h"
#include "Tool.h"

LoginStandIn::LoginStandIn(QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(tr("用户登录"));
    auto *layout = new QVBoxLayout(this);
    m_name = new QComboBox(this);
    m_name->setObjectName(QStringLiteral("comboBox_UserName"));
    m_password = new QLineEdit(this);
    m_password->setObjectName(QStringLiteral("lineEdit_UserPassword"));
    m_password->setEchoMode(QLineEdit::Password);
    layout->addWidget(m_name);
    layout->addWidget(m_password);
    auto *buttons = new QHBoxLayout;
    auto *login = new QPushButton(tr("登录"), this);
    login->setDefault(true);
    auto *cancel = new QPushButton(tr("取消"), this);
    buttons->addWidget(login);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(login, &QPushButton::clicked, this, &LoginStandIn::check);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void LoginStandIn::SetData(Struct_Context *context)
{
    m_context = context;
    QList<Tool::Struct_UesrManagement> users;
    Tool::getUesrManagement(users, QString());
    for (const Tool::Struct_UesrManagement &u : users)
        m_name->addItem(u.Name);
    m_password->setFocus();
}

void LoginStandIn::check()
{
    QList<Tool::Struct_UesrManagement> users;
    // The size test refuses both a name with no row and a name matching several rows. An empty
    // name reads every account, so it passes only when the table holds exactly one.
    if (!Tool::getUesrManagement(users, m_name->currentText()) || users.size() != 1
        || !PasswordHash::verify(m_password->text().trimmed(), users.first().Password)) {
        QMessageBox::information(this, tr("警告"), tr("密码错误!"), QMessageBox::Ok);
        return;
    }
    m_context->CurrentUser = users.first();
    accept();
}

LoginUserStandIn::LoginUserStandIn(QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(tr("用户验证"));
    auto *layout = new QVBoxLayout(this);
    m_password = new QLineEdit(this);
    m_password->setObjectName(QStringLiteral("lineEdit_UserPassword"));
    m_password->setEchoMode(QLineEdit::Password);
    layout->addWidget(m_password);
    auto *buttons = new QHBoxLayout;
    auto *ok = new QPushButton(tr("确定"), this);
    ok->setDefault(true);
    auto *cancel = new QPushButton(tr("取消"), this);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &LoginUserStandIn::check);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// The lock-mode flag is ignored: this dialog behaves the same for the idle lock and for a recheck.
void LoginUserStandIn::SetData(Struct_Context *context, bool)
{
    m_context = context;
}

void LoginUserStandIn::check()
{
    QList<Tool::Struct_UesrManagement> users;
    // The hash is read again from the table rather than taken from CurrentUser.Password, so a
    // password stored since the login is the one checked.
    if (!Tool::getUesrManagement(users, m_context->CurrentUser.Name) || users.size() != 1
        || !PasswordHash::verify(m_password->text().trimmed(), users.first().Password)) {
        QMessageBox::information(this, tr("警告"), tr("密码错误!"), QMessageBox::Ok);
        return;
    }
    accept();
}
