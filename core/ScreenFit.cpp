#include "ScreenFit.h"

#include <QEvent>
#include <QScreen>
#include <QVariant>
#include <QWidget>

namespace {

const char AreaProperty[] = "mervoAvailableArea";

class FitOnShow : public QObject
{
public:
    explicit FitOnShow(QWidget *window)
        : QObject(window)
        , m_window(window)
    {
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_window || m_window->isMaximized() || m_window->isFullScreen())
            return QObject::eventFilter(watched, event);
        if (event->type() == QEvent::Show) {
            m_frame = QMargins();
            refit();
        } else if (event->type() == QEvent::Move && m_window->isVisible()) {
            // The window system draws the frame after the window is mapped (and moves the window
            // into it): once the frame is known, or changes, the window is fitted with it.
            if (ScreenFit::frameMargins(m_window) != m_frame)
                refit();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void refit()
    {
        m_frame = ScreenFit::frameMargins(m_window);
        ScreenFit::fit(m_window, ScreenFit::availableArea(m_window));
    }

    QWidget *m_window;
    QMargins m_frame;
};

} // namespace

void ScreenFit::keepOnScreen(QWidget *window)
{
    window->installEventFilter(new FitOnShow(window));
}

void ScreenFit::setAvailableArea(QWidget *window, const QRect &area)
{
    window->setProperty(AreaProperty, area);
}

QRect ScreenFit::availableArea(const QWidget *window)
{
    const QRect set = window->property(AreaProperty).toRect();
    if (!set.isEmpty())
        return set;
    const QScreen *screen = window->screen();
    return screen ? screen->availableGeometry() : QRect();
}

QMargins ScreenFit::frameMargins(const QWidget *window)
{
    const QRect frame = window->frameGeometry();
    const QRect client = window->geometry();
    return QMargins(client.left() - frame.left(), client.top() - frame.top(),
        frame.right() - client.right(), frame.bottom() - client.bottom());
}

void ScreenFit::fit(QWidget *window, const QRect &area)
{
    if (area.isEmpty())
        return;
    const QMargins frame = frameMargins(window);
    const QSize room = area.marginsRemoved(frame).size();
    const QSize size = window->size().boundedTo(room).expandedTo(window->minimumSize());
    if (size != window->size())
        window->resize(size);
    // Where the window is now, frame included; moved inside the area where it sticks out (the top
    // left last, so the title bar stays reachable when nothing else helps).
    QRect placed(window->pos(), size.grownBy(frame));
    if (placed.right() > area.right())
        placed.moveRight(area.right());
    if (placed.bottom() > area.bottom())
        placed.moveBottom(area.bottom());
    if (placed.left() < area.left())
        placed.moveLeft(area.left());
    if (placed.top() < area.top())
        placed.moveTop(area.top());
    if (placed.topLeft() != window->pos())
        window->move(placed.topLeft());
}
