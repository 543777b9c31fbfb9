#pragma once

#include <QApplication>
#include <QDeadlineTimer>
#include <QPointer>
#include <QTimer>
#include <QtTest>

#include "ModalResponder.h"
#include "QWaiting.h"

// Answers the modal boxes of a run window by button text, passing over the set-up's busy box
// (which is modal too, and may or may not still be up when the next box opens).
class RunResponder : public QObject
{
public:
    RunResponder()
    {
        connect(&m_timer, &QTimer::timeout, this, &RunResponder::poll);
        m_timer.start(10);
    }

    void answer(const QString &button) { m_plan << button; }
    bool waitDone(int ms = 10000)
    {
        QDeadlineTimer deadline(ms);
        while (!m_plan.isEmpty() && !deadline.hasExpired())
            QTest::qWait(10);
        return m_plan.isEmpty();
    }
    const QList<ModalResponder::Seen> &seen() const { return m_seen; }

private:
    void poll()
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (m_plan.isEmpty() || !modal || modal == m_last || !modal->isVisible()
            || dynamic_cast<QWaiting *>(modal))
            return;
        const QString button = m_plan.takeFirst();
        m_seen.append({ QString::fromLatin1(modal->metaObject()->className()), modal->objectName(),
            modal->windowTitle(), ModalResponder::messageText(modal) });
        m_last = modal;
        QPointer<QWidget> guard(modal);
        QMetaObject::invokeMethod(
            this,
            [guard, button] {
                if (guard && !ModalResponder::clickButton(guard, button))
                    qWarning("no button %s", qPrintable(button));
            },
            Qt::QueuedConnection);
    }

    QTimer m_timer;
    QStringList m_plan;
    QList<ModalResponder::Seen> m_seen;
    QPointer<QWidget> m_last;
};
