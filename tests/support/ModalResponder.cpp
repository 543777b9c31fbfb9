#include "ModalResponder.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QMessageBox>
#include <QWidget>

ModalResponder::ModalResponder(QObject *parent)
    : QObject(parent)
{
    m_timer.setInterval(20);
    connect(&m_timer, &QTimer::timeout, this, &ModalResponder::poll);
}

ModalResponder::~ModalResponder() = default;

void ModalResponder::answer(const QString &buttonText, const Prepare &prepare)
{
    Plan p;
    p.button = buttonText;
    p.prepare = prepare;
    m_plan.append(p);
    m_timer.start();
}

void ModalResponder::close()
{
    Plan p;
    p.closeOnly = true;
    m_plan.append(p);
    m_timer.start();
}

QString ModalResponder::messageText(QWidget *w)
{
    if (auto box = qobject_cast<QMessageBox *>(w))
        return box->text();
    return QString();
}

bool ModalResponder::clickButton(QWidget *w, const QString &text)
{
    const QList<QAbstractButton *> buttons = w->findChildren<QAbstractButton *>();
    for (QAbstractButton *b : buttons) {
        QString t = b->text();
        t.remove(QLatin1Char('&'));
        if (t == text && b->isVisible() && b->isEnabled()) {
            b->click();
            return true;
        }
    }
    return false;
}

bool ModalResponder::waitDone(int timeoutMs)
{
    QElapsedTimer t;
    t.start();
    while (!m_plan.isEmpty() && t.elapsed() < timeoutMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return m_plan.isEmpty();
}

void ModalResponder::poll()
{
    if (m_plan.isEmpty()) {
        m_timer.stop();
        return;
    }
    QWidget *modal = QApplication::activeModalWidget();
    // A box that was just answered may still be the active modal widget for a moment.
    if (!modal || modal == m_last || !modal->isVisible())
        return;
    // The plan is taken before acting: clicking may open the next box in a nested event loop,
    // which this poll answers with the following plan.
    const Plan plan = m_plan.takeFirst();
    if (m_plan.isEmpty())
        m_timer.stop();
    Seen s;
    s.className = QString::fromLatin1(modal->metaObject()->className());
    s.objectName = modal->objectName();
    s.title = modal->windowTitle();
    s.text = messageText(modal);
    m_seen.append(s);
    emit answered(s);
    m_last = modal;
    // Act outside the timer's slot: a timer does not fire again while its own slot runs, so a
    // box opened by the click (in a nested event loop) would never be answered.
    QPointer<QWidget> guard(modal);
    QMetaObject::invokeMethod(
        this,
        [guard, plan, s] {
            if (!guard)
                return;
            if (plan.closeOnly) {
                if (auto dialog = qobject_cast<QDialog *>(guard.data()))
                    dialog->reject();
                else
                    guard->close();
                return;
            }
            if (plan.prepare)
                plan.prepare(guard);
            if (guard && !plan.button.isEmpty() && !clickButton(guard, plan.button))
                qWarning("ModalResponder: no button \"%s\" in %s \"%s\"", qPrintable(plan.button),
                    qPrintable(s.className), qPrintable(s.title));
        },
        Qt::QueuedConnection);
}

QStringList ModalResponder::clickAnswering(QAbstractButton *button, int boxes)
{
    ModalResponder responder;
    for (int i = 0; i < boxes; ++i)
        responder.answer(QStringLiteral("OK"));
    button->click();
    QStringList texts;
    for (const Seen &seen : responder.seen())
        texts << seen.text;
    return texts;
}
