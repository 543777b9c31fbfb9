#pragma once

#include <QDateTime>
#include <QDialog>
#include <QString>

struct Struct_Context;

namespace Ui {
class Login;
}

// The account checks of the login that depend only on the stored texts and the time, kept apart
// from the dialog so that their day and count boundaries can be tried with a fixed clock.
namespace LoginRules {

// Times of the account table are written "yyyy-MM-dd hh:mm:ss".
QDateTime parseTime(const QString &text);

// An expiry that does not read as a time counts as passed: an account never opens by accident.
bool isExpired(const QString &expirationDate, const QDateTime &now);

// Five calendar days (midnights) or fewer until the expiry; today counts as 0.
bool expiresSoon(const QString &expirationDate, const QDateTime &now);

// Ageing on and the password's lifetime (in days, 0 when not a number) has passed. A password
// time that does not read as a time counts as aged; the only effect is a warning.
bool passwordAged(bool passwordCycle, const QString &passwordTime, const QString &passwordLong,
    const QDateTime &now);

// What a wrong password at the login stores: the next count, and "锁定" on the third in a row.
struct WrongPasswordUpdate
{
    QString errorsNumber;
    QString state;
};
WrongPasswordUpdate afterWrongPassword(const QString &errorsNumber);

// A security answer matches only a non-empty stored answer: an account without one cannot be
// recovered through the question.
bool answerMatches(const QString &typed, const QString &storedAnswer);

} // namespace LoginRules

// The start-up login: picks an account, checks it and copies it into the context record.
class Login : public QDialog
{
    Q_OBJECT

public:
    explicit Login(QWidget *parent = nullptr);
    ~Login() override;

    // Keeps the context record (not owned) and lists every account's name.
    void SetData(Struct_Context *context);

private slots:
    void Login_Clicked();
    void Forget_Clicked();
    void Cancle_Clicked();

private:
    void warn(const QString &title, const QString &text);
    void setNewPassword(const QString &name);
    // Counts a wrong password or answer from `errorsNumber`; the third in a row locks the account
    // (audited once the lock is stored). True when it locked.
    bool countWrongSecret(const QString &name, const QString &errorsNumber);

    Ui::Login *ui;
    QString m_titleNotice;
    QString m_titleWarning;
    Struct_Context *m_context = nullptr;
};
