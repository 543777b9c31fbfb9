#pragma once

// What a user can do to a busy box: press Esc in it and press its window's close button.

#include <QApplication>
#include <QCloseEvent>
#include <QPointer>
#include <QWidget>
#include <QtTest>

#include "QWaiting.h"

namespace BusyBoxInput {

// The visible busy box, or nullptr.
inline QWaiting *shownBox()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *box = dynamic_cast<QWaiting *>(w); box && box->isVisible())
            return box;
    }
    return nullptr;
}

// Esc, then the close button (the window system's close: a spontaneous close event). Returns
// whether the box is still there and shown afterwards, with the events that follow handled.
inline bool survivesEscAndClose(QWaiting *box)
{
    QPointer<QWaiting> guard(box);
    QTest::keyClick(box, Qt::Key_Escape);
    QCoreApplication::processEvents();
    if (!guard || !guard->isVisible()) {
        qWarning("the busy box went on Esc");
        return false;
    }
    QCloseEvent close;
    QSpontaneKeyEvent::setSpontaneous(&close);
    // As QTest delivers its key events: sendEvent() would take the mark away.
    QCoreApplication::instance()->notify(guard, &close);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (!guard || !guard->isVisible()) {
        qWarning("the busy box went on the close button");
        return false;
    }
    return true;
}

} // namespace BusyBoxInput
