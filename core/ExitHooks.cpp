#include "ExitHooks.h"

#include <QCoreApplication>
#include <QDebug>
#include <QList>
#include <QMessageBox>
#include <QPointer>
#include <QShowEvent>
#include <QStringList>
#include <QSocketNotifier>
#include <QThread>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

#include "BackupHold.h"
#include "BusyWork.h"
#include "DatabaseBackup.h"
#include "LoginUser.h"
#include "ScreenFit.h"

namespace {

struct Hook
{
    int id;
    std::function<void()> run;
    std::function<bool()> running;
    std::function<QString()> question;
};

QList<Hook> &hooks()
{
    static QList<Hook> list;
    return list;
}

int lastId = 0;

// The exit's question while it is open, with the text it falls back to once no work runs.
QPointer<QMessageBox> openQuestion;
QString openQuestionPlain;

// Room left between the question and the window it keeps clear of.
constexpr int ClearGap = 8;

class LeaveQuestion : public QMessageBox
{
public:
    LeaveQuestion(
        const QString &title, const QString &text, QWidget *parent, const QWidget *keepClear)
        : QMessageBox(
            QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No, parent)
        , m_keepClear(keepClear)
    {
    }

protected:
    // Sized and centred over its parent by the box itself, then moved off the window it keeps
    // clear of before the window system shows it there.
    void showEvent(QShowEvent *event) override
    {
        QMessageBox::showEvent(event);
        if (!m_keepClear || !m_keepClear->isVisible() || event->spontaneous())
            return;
        const QRect keep = m_keepClear->isWindow()
            ? m_keepClear->geometry().marginsAdded(ScreenFit::expectedFrame(m_keepClear))
            : QRect(m_keepClear->mapToGlobal(QPoint()), m_keepClear->size());
        const QMargins frame = ScreenFit::expectedFrame(this);
        const QRect framed = geometry().marginsAdded(frame);
        const QRect placed
            = ScreenFit::clearOf(framed, keep, ScreenFit::availableArea(this), ClearGap);
        if (placed != framed)
            setGeometry(placed.marginsRemoved(frame));
    }

private:
    QPointer<const QWidget> m_keepClear;
};
QStringList &keptForEnding()
{
    static QStringList rows;
    return rows;
}

// The pipe a SIGTERM writes into: its reading end wakes the event loop.
int termPipe[2] = { -1, -1 };

void onTerminate(int)
{
    const int saved = errno;
    const char byte = 1;
    // A full pipe already holds a wake-up.
    [[maybe_unused]] const ssize_t n = ::write(termPipe[1], &byte, 1);
    errno = saved;
}

} // namespace

void ExitHooks::keepForEnding(const QString &row)
{
    keptForEnding() << row;
}

QStringList ExitHooks::takeKeptForEnding()
{
    QStringList rows;
    rows.swap(keptForEnding());
    return rows;
}

void ExitHooks::endOnTerminate(QWidget *parent)
{
    if (termPipe[0] >= 0)
        return;
    if (::pipe2(termPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        termPipe[0] = termPipe[1] = -1;
        qWarning() << "无法接收系统终止信号：" << errno;
        return;
    }
    auto *notifier = new QSocketNotifier(
        termPipe[0], QSocketNotifier::Read, QCoreApplication::instance());
    const QPointer<QWidget> owner(parent);
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [notifier, owner] {
        // Once: a second signal while the work ends changes nothing.
        notifier->setEnabled(false);
        char byte = 0;
        while (::read(termPipe[0], &byte, 1) > 0) { }
        qWarning() << "收到系统终止信号（关机或注销），程序退出";
        finish(owner);
        std::exit(0);
    });
    struct sigaction action = {};
    action.sa_handler = onTerminate;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, nullptr);
}

int ExitHooks::add(
    std::function<void()> hook, std::function<bool()> running, std::function<QString()> question)
{
    hooks().append({ ++lastId, std::move(hook), std::move(running), std::move(question) });
    return lastId;
}

void ExitHooks::remove(int id)
{
    QList<Hook> &list = hooks();
    for (int i = 0; i < list.size(); ++i) {
        if (list.at(i).id == id) {
            list.removeAt(i);
            return;
        }
    }
}

QString ExitHooks::runningWorkQuestion()
{
    QStringList questions;
    for (const Hook &hook : hooks()) {
        if (!hook.running || !hook.running())
            continue;
        QString question = hook.question ? hook.question() : QString();
        if (question.isEmpty())
            question = QCoreApplication::translate(
                "LoginUser", "正在采集…，退出将终止采集。确认退出程序并终止采集？");
        if (!questions.contains(question))
            questions << question;
    }
    return questions.join(QLatin1Char('\n'));
}

bool ExitHooks::askToLeave(QWidget *parent, const QString &title, const QString &plain)
{
    return askToLeave(parent, title, plain, nullptr);
}

bool ExitHooks::askToLeave(
    QWidget *parent, const QString &title, const QString &plain, const QWidget *keepClear)
{
    const QString running = runningWorkQuestion();
    LeaveQuestion box(title, running.isEmpty() ? plain : running, parent, keepClear);
    if (!running.isEmpty() || keepClear)
        box.setDefaultButton(QMessageBox::No);
    const LoginUser::QuestionOpen open;
    const QPointer<QMessageBox> outer = std::exchange(openQuestion, &box);
    const QString outerPlain = std::exchange(openQuestionPlain, plain);
    const int answer = box.exec();
    openQuestion = outer;
    openQuestionPlain = outerPlain;
    return answer == QMessageBox::Yes;
}

void ExitHooks::questionChanged()
{
    if (!openQuestion)
        return;
    const QString running = runningWorkQuestion();
    openQuestion->setText(running.isEmpty() ? openQuestionPlain : running);
}

void ExitHooks::runAll()
{
    // A hook may remove itself (or others) while it runs: take the list first.
    QList<Hook> list;
    list.swap(hooks());
    for (int i = list.size() - 1; i >= 0; --i)
        list.at(i).run();
}

void ExitHooks::endDatabaseHold(QWidget *parent)
{
    // None begins from here on: neither a manual backup that waited for the automatic one nor the
    // timer, which runs in the busy box's event loop below.
    DatabaseBackup::stopBackups();
    if (DatabaseBackup::backupRunning() || BackupHold::held()) {
        // Tried again at the next start: the time of the last backup did not move. A cancelled
        // backup leaves no file under a backup's name.
        qDebug() << "取消正在进行的数据库备份";
        BusyWork::runWithoutDatabase(
            parent, QCoreApplication::translate("ExitHooks", "正在取消数据库备份，请稍等..."), [] {
                while (DatabaseBackup::backupRunning() || BackupHold::held())
                    QThread::msleep(20);
                return true;
            });
    }
    BackupHold::writeKept();
}

void ExitHooks::finish(QWidget *parent)
{
    endDatabaseHold(parent);
    runAll();
    BackupHold::writeKept();
}
