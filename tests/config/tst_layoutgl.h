#pragma once

// Helpers of the plane editor, editor and preview tests.

#include <QApplication>
#include <QMouseEvent>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QWidget>
#include <QtTest>

// Skips the calling test function when no OpenGL context can be had. A macro, since QSKIP returns
// from the function it stands in: in a helper it would end the helper and let the test run on.
#define LAYOUT_SKIP_WITHOUT_GL()                                                                  \
    do {                                                                                           \
        const QString noGlReason = LayoutGl::noContextReason();                                    \
        if (!noGlReason.isEmpty())                                                                 \
            QSKIP(qPrintable(noGlReason));                                                         \
    } while (false)

namespace LayoutGl {

// Why no OpenGL context can be made here, or empty when one can.
inline QString noContextReason()
{
    QOpenGLContext context;
    if (!context.create())
        return QStringLiteral("no OpenGL context can be created on this display");
    QOffscreenSurface surface;
    surface.create();
    if (!context.makeCurrent(&surface))
        return QStringLiteral("an OpenGL context cannot be made current");
    context.doneCurrent();
    return QString();
}

// A press, one move and a release with the button held during the move (QTest::mouseMove sends
// no buttons in Qt 5).
inline void drag(QWidget *w, const QPoint &from, const QPoint &to, Qt::MouseButton button)
{
    QMouseEvent press(
        QEvent::MouseButtonPress, from, w->mapToGlobal(from), button, button, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QMouseEvent move(
        QEvent::MouseMove, to, w->mapToGlobal(to), Qt::NoButton, button, Qt::NoModifier);
    QApplication::sendEvent(w, &move);
    QMouseEvent release(
        QEvent::MouseButtonRelease, to, w->mapToGlobal(to), button, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &release);
}

} // namespace LayoutGl
