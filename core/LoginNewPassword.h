#pragma once

#include <QDialog>
#include <QString>

namespace Ui {
class LoginNewPassword;
}

// The last step of the forgotten-password flow: the new password, typed twice. The dialog only
// collects it; the login stores it.
class LoginNewPassword : public QDialog
{
    Q_OBJECT

public:
    explicit LoginNewPassword(QWidget *parent = nullptr);
    ~LoginNewPassword() override;

    // The accepted password, without leading and trailing blanks (the login removes them from
    // what is typed, so a password kept with them could never be entered).
    QString Password() const;

private slots:
    void OK_Clicked();

private:
    Ui::LoginNewPassword *ui;
    QString m_titleWarning;
};
