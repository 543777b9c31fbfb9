#include "LoginUser.h"

#include <QCloseEvent>
#include <QMessageBox>
#include <QPointer>

#include <cstdlib>
#include <utility>

#include "ExitHooks.h"
#include "PasswordHash.h"
#include "Struct_Context.h"
#include "Tool.h"
#include "ui_LoginUser.h"

namespace {

// Wrong entries allowed before the next one ends the program.
const int WrongEntriesAllowed = 2;

// Idle locks shown and questions open (the GUI thread's alone), and the boxes waiting for them.
int locksShown = 0;
int questionsOpen = 0;

struct Later
{
    QPointer<QObject> context;
    std::function<void()> run;
};

QList<Later> &waitingForTheLock()
{
    static QList<Later> waiting;
    return waiting;
}

} // namespace

LoginUser::LoginUser(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::LoginUser)
    , m_titleWarning(tr("警告"))
{
    ui->setupUi(this);
    connect(ui->btn_Login, &QPushButton::clicked, this, &LoginUser::Login_Clicked);
    connect(ui->btn_Cancle, &QPushButton::clicked, this, &LoginUser::Cancle_Clicked);
}

LoginUser::~LoginUser()
{
    setLockShown(false);
    delete ui;
}

bool LoginUser::lockShown()
{
    return locksShown > 0;
}

bool LoginUser::laterIfLocked(QObject *context, std::function<void()> later)
{
    if (!lockShown() && questionsOpen == 0)
        return false;
    waitingForTheLock().append({ context, std::move(later) });
    return true;
}

LoginUser::QuestionOpen::QuestionOpen()
{
    ++questionsOpen;
}

LoginUser::QuestionOpen::~QuestionOpen()
{
    --questionsOpen;
    showWaiting();
}

void LoginUser::setLockShown(bool shown)
{
    if (shown == m_lockShown)
        return;
    m_lockShown = shown;
    locksShown += shown ? 1 : -1;
    showWaiting();
}

void LoginUser::showWaiting()
{
    if (lockShown() || questionsOpen > 0)
        return;
    // Queued, so each comes after the loop of the lock (or the question) has ended and the idle
    // timer runs again.
    const QList<Later> waiting = std::exchange(waitingForTheLock(), {});
    for (const Later &w : waiting) {
        QObject *context = w.context;
        if (!context)
            continue;
        const std::function<void()> run = w.run;
        QMetaObject::invokeMethod(
            context,
            [context, run] {
                if (!laterIfLocked(context, run))
                    run();
            },
            Qt::QueuedConnection);
    }
}

void LoginUser::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_lockMode)
        setLockShown(true);
}

void LoginUser::hideEvent(QHideEvent *event)
{
    QDialog::hideEvent(event);
    // Minimised by the window system, the lock is still there.
    if (!event->spontaneous())
        setLockShown(false);
}

void LoginUser::SetData(Struct_Context *context, bool lockMode)
{
    m_context = context;
    m_lockMode = lockMode;
    ui->label->setText(m_context->CurrentUser.Name + tr("请输入密码："));
}

void LoginUser::Login_Clicked()
{
    if (m_checking)
        return;
    m_checking = true;

    const QString password = ui->lineEdit_UserPassword->text().trimmed();
    if (PasswordHash::verify(password, m_context->CurrentUser.Password)) {
        // The checking flag stays set: clicks queued behind this one are ignored.
        m_passed = true;
        accept();
        return;
    }

    if (m_wrongEntries >= WrongEntriesAllowed) {
        const QString row = tr("用户验证密码错误退出软件");
        // Refused (a full disk): it goes with the ending of the run the exit ends.
        if (!Tool::saveAuditLog(m_context->CurrentUser.Name, tr("用户退出"), row))
            ExitHooks::keepForEnding(row);
        ExitHooks::finish(this);
        std::exit(0);
    }

    const int left = WrongEntriesAllowed - m_wrongEntries;
    ++m_wrongEntries;
    QMessageBox::warning(this, m_titleWarning,
        tr("密码错误,再输错") + QString::number(left) + tr("次软件将会退出!"), QMessageBox::Ok);
    m_checking = false;
}

void LoginUser::Cancle_Clicked()
{
    if (!m_lockMode) {
        close();
        return;
    }
    // Neither a stray Enter nor a click meant for the password field may end the program (and a
    // run or a calibration left alone for days with it): 否 is the default, the question opens
    // beside the lock, not over it, and while work runs it says what 是 ends.
    if (!ExitHooks::askToLeave(this, tr("退出程序"), tr("确认退出程序"), this))
        return;
    const QString row = tr("锁屏验证退出软件");
    if (!Tool::saveAuditLog(m_context->CurrentUser.Name, tr("用户退出"), row))
        ExitHooks::keepForEnding(row);
    ExitHooks::finish(this);
    std::exit(0);
}

void LoginUser::reject()
{
    if (m_lockMode && !m_passed) {
        close();
        return;
    }
    QDialog::reject();
}

void LoginUser::closeEvent(QCloseEvent *event)
{
    if (!m_lockMode || m_passed) {
        QDialog::closeEvent(event);
        return;
    }
    QMessageBox::warning(this, m_titleWarning, tr("请输入正确密码再退出!"), QMessageBox::Ok);
    event->ignore();
}
