#pragma once

#include <QDialog>
#include <QString>

#include <functional>

struct Struct_Context;

class QCloseEvent;
class QHideEvent;
class QShowEvent;

namespace Ui {
class LoginUser;
}

// Asks the logged-in person for their password again, in one of two modes:
//  - Recheck, before a guarded function: Accepted lets the function run, a close or Cancel gives
//    Rejected;
//  - Lock, after the idle time: only the right password (Accepted) or leaving the program ends it;
//    the close button and Esc keep it open.
// In both modes the third wrong password writes an audit row and ends the program (exit code 0).
// Use: construct on the stack, SetData, open(), exec(). A new dialog for every check, so the wrong
// entries never carry over. The account table is neither read nor written.
class LoginUser : public QDialog
{
    Q_OBJECT

public:
    enum Mode : bool {
        Recheck = false,
        Lock = true,
    };

    explicit LoginUser(QWidget *parent = nullptr);
    ~LoginUser() override;

    // Keeps the context record (not owned) whose CurrentUser is asked for; `lockMode` is Lock
    // (true) for the idle lock, Recheck (false) otherwise.
    void SetData(Struct_Context *context, bool lockMode);

    // In lock mode before the right password every way to reject (Esc included) is a close
    // request, which the lock refuses.
    void reject() override;

    // The idle lock stays the top window: a box that would come while it is shown waits for
    // the password. Returns false when no lock is shown (the caller shows its box now);
    // otherwise keeps `later` and returns true. What was kept runs on `context`'s thread once
    // the lock is answered, in the order it came (and waits again should a lock be shown by
    // then); it is dropped with `context`.
    // A question that can remove work (停止's, the exit's) holds those boxes as the lock does,
    // so that none opens over it where a click meant for its harmless answer would land: they
    // wait while one is open (nested ones counted) and show once it is answered, in the order
    // they came.
    static bool laterIfLocked(QObject *context, std::function<void()> later);
    static bool lockShown();
    class QuestionOpen
    {
    public:
        QuestionOpen();
        ~QuestionOpen();
        QuestionOpen(const QuestionOpen &) = delete;
        QuestionOpen &operator=(const QuestionOpen &) = delete;
    };

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private slots:
    void Login_Clicked();
    void Cancle_Clicked();

private:
    Ui::LoginUser *ui;
    QString m_titleWarning;
    Struct_Context *m_context = nullptr;
    bool m_lockMode = false;
    bool m_checking = false;
    bool m_passed = false;
    int m_wrongEntries = 0;
    bool m_lockShown = false;

    void setLockShown(bool shown);
    static void showWaiting();
};
