#include "ScreenFit.h"

#include <QApplication>
#include <QEvent>
#include <QScreen>
#include <QTimer>
#include <QVariant>
#include <QWidget>

#include "XFrames.h"

namespace {

const char AreaProperty[] = "mervoAvailableArea";
const char FitterName[] = "mervoScreenFit";

// How often and how long after a window is shown its frame is looked for. A window manager draws
// the frame after the window is mapped and need not move the client area into it (with the
// client's gravity it leaves it where it is and puts the title bar above it), so no event of the
// window tells that the frame has come.
constexpr int FramePollMs = 50;
constexpr int FramePollCount = 60;

// The frame last seen around one of the program's windows: a window shown while none of the
// others is on the screen (the main window after the login) expects the same.
QMargins g_lastFrame;

class FitOnShow : public QObject
{
public:
    explicit FitOnShow(QWidget *window)
        : QObject(window)
        , m_window(window)
    {
        setObjectName(QLatin1String(FitterName));
        m_poll.setInterval(FramePollMs);
        connect(&m_poll, &QTimer::timeout, this, [this] {
            if (++m_polls >= FramePollCount)
                m_poll.stop();
            refitForFrame(true);
        });
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_window)
            return QObject::eventFilter(watched, event);
        switch (event->type()) {
        case QEvent::Show:
            if (m_window->isMaximized() || m_window->isFullScreen())
                break;
            // Placed before the window system sees it, with the frame it is going to get: never
            // at a place where only the client area fits, which a window manager keeps and puts
            // the title bar above. The first time without a place of its own, in the middle of
            // the area (a dialog would otherwise place itself with a guess at the frame of its
            // own).
            if (ScreenFit::frameMargins(m_window).isNull()) {
                if (const auto estimate = XFrames::instance().estimate(m_window->internalWinId()))
                    g_lastFrame = *estimate;
            }
            m_fittedFrame = ScreenFit::expectedFrame(m_window);
            ScreenFit::fit(m_window, ScreenFit::availableArea(m_window),
                !m_window->testAttribute(Qt::WA_Moved));
            m_polls = 0;
            m_poll.start();
            break;
        case QEvent::Move:
        case QEvent::Resize:
            if (m_window->isVisible())
                refitForFrame();
            break;
        case QEvent::Hide:
            m_poll.stop();
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // Once the frame is known, or changes, the window is fitted with it. While the window is
    // new (`settling`), also when its frame lies outside the area where the window manager put
    // it; later a window the user moved or resized himself is left where he put it.
    void refitForFrame(bool settling = false)
    {
        if (m_window->isMaximized() || m_window->isFullScreen())
            return;
        const QMargins frame = ScreenFit::frameMargins(m_window);
        const QRect area = ScreenFit::availableArea(m_window);
        const bool outside = settling && !frame.isNull() && !area.isEmpty()
            && !area.contains(m_window->geometry().marginsAdded(frame));
        if (frame == m_fittedFrame && !outside)
            return;
        m_fittedFrame = frame;
        ScreenFit::fit(m_window, area);
    }

    QWidget *m_window;
    QMargins m_fittedFrame;
    QTimer m_poll;
    int m_polls = 0;
};

} // namespace

void ScreenFit::keepOnScreen(QWidget *window)
{
    if (window->findChild<FitOnShow *>(QLatin1String(FitterName), Qt::FindDirectChildrenOnly))
        return;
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
    if (XFrames::instance().usable()) {
        if (const auto announced = XFrames::instance().announced(window->internalWinId())) {
            if (!announced->isNull())
                g_lastFrame = *announced;
            return *announced;
        }
    }
    const QRect frame = window->frameGeometry();
    const QRect client = window->geometry();
    const QMargins margins(client.left() - frame.left(), client.top() - frame.top(),
        frame.right() - client.right(), frame.bottom() - client.bottom());
    // While the window is being mapped the frame can be a stale placeholder (a pixel at the
    // client's corner): no frame is known then.
    if (margins.left() < 0 || margins.top() < 0 || margins.right() < 0 || margins.bottom() < 0)
        return QMargins();
    return margins;
}

QMargins ScreenFit::expectedFrame(const QWidget *window)
{
    QMargins frame = frameMargins(window);
    if (!frame.isNull())
        return frame;
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (const QWidget *other : windows) {
        if (other == window || !other->isVisible() || other->isFullScreen()
            || (other->windowFlags() & Qt::FramelessWindowHint))
            continue;
        const QMargins drawn = frameMargins(other);
        if (drawn.top() > frame.top())
            frame = drawn;
    }
    return frame.isNull() ? g_lastFrame : frame;
}

QRect ScreenFit::fitted(const QRect &client, const QSize &minimum, const QMargins &frame,
    const QRect &area, bool centre)
{
    if (area.isEmpty())
        return client;
    const QRect inner = area.marginsRemoved(frame);
    QRect placed(client.topLeft(), client.size().boundedTo(inner.size()).expandedTo(minimum));
    if (centre)
        placed.moveCenter(inner.center());
    if (placed.right() > inner.right())
        placed.moveRight(inner.right());
    if (placed.bottom() > inner.bottom())
        placed.moveBottom(inner.bottom());
    if (placed.left() < inner.left())
        placed.moveLeft(inner.left());
    if (placed.top() < inner.top())
        placed.moveTop(inner.top());
    return placed;
}

QRect ScreenFit::clearOf(const QRect &window, const QRect &keep, const QRect &area, int gap)
{
    const QRect room = keep.adjusted(-gap, -gap, gap, gap);
    if (!window.intersects(room))
        return window;
    const auto along = [&area](QRect placed, bool horizontally) {
        if (horizontally) {
            if (placed.right() > area.right())
                placed.moveRight(area.right());
            if (placed.left() < area.left())
                placed.moveLeft(area.left());
        } else {
            if (placed.bottom() > area.bottom())
                placed.moveBottom(area.bottom());
            if (placed.top() < area.top())
                placed.moveTop(area.top());
        }
        return placed;
    };
    QRect below = window, above = window, right = window, left = window;
    below.moveTop(room.bottom() + 1);
    above.moveBottom(room.top() - 1);
    right.moveLeft(room.right() + 1);
    left.moveRight(room.left() - 1);
    const QRect tries[]
        = { along(below, true), along(above, true), along(right, false), along(left, false) };
    for (const QRect &placed : tries) {
        if ((area.isEmpty() || area.contains(placed)) && !placed.intersects(room))
            return placed;
    }
    return window;
}

void ScreenFit::fit(QWidget *window, const QRect &area, bool centre)
{
    const QRect client = window->geometry();
    const QRect placed = fitted(client, window->minimumSize(), expectedFrame(window), area, centre);
    // In client coordinates whatever the frame: where a window manager keeps the client area
    // where it was asked for and draws the title bar above it, the room for that is left.
    if (placed != client)
        window->setGeometry(placed);
}
