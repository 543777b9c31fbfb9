#include "ScreenFit.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QScreen>
#include <QThread>
#include <QTimer>
#include <QVariant>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdlib>
#include <optional>

namespace {

const char AreaProperty[] = "mervoAvailableArea";
const char FitterName[] = "mervoScreenFit";

// How often and how long after a window is shown its frame is looked for. A window manager draws
// the frame after the window is mapped and need not move the client area into it (with the
// client's gravity it leaves it where it is and puts the title bar above it), so no event of the
// window tells that the frame has come.
constexpr int FramePollMs = 50;
constexpr int FramePollCount = 60;

// How long the first show of a window waits for the window manager's estimate of its frame.
constexpr int EstimateWaitMs = 500;
constexpr int EstimatePollMs = 5;

// The frame around the program's windows as the X window manager announces it
// (_NET_FRAME_EXTENTS), read from the server on a connection of this file's own. Qt's idea of the
// frame is read once per configure event of the window, and a window manager that announces the
// frame after the last of them leaves it at "none" for good; the server always knows.
class XFrames
{
public:
    static XFrames &instance()
    {
        static XFrames frames;
        return frames;
    }

    bool usable() const { return m_connection != nullptr; }

    // The frame announced for the window `id`; nothing when none is (yet).
    std::optional<QMargins> announced(WId id) const
    {
        if (!m_connection || !id || m_frameExtents == XCB_ATOM_NONE)
            return std::nullopt;
        const xcb_get_property_cookie_t cookie = xcb_get_property(m_connection, 0,
            xcb_window_t(id), m_frameExtents, XCB_ATOM_CARDINAL, 0, 4);
        xcb_generic_error_t *error = nullptr;
        xcb_get_property_reply_t *reply = xcb_get_property_reply(m_connection, cookie, &error);
        // An error (a window already gone) is handed back here and freed, never queued on a
        // connection that nobody reads.
        std::free(error);
        std::optional<QMargins> frame;
        if (reply && reply->type == XCB_ATOM_CARDINAL && reply->format == 32
            && xcb_get_property_value_length(reply) == 16) {
            const auto *v = static_cast<const quint32 *>(xcb_get_property_value(reply));
            // Left, right, top, bottom.
            if (v[0] < 1000 && v[1] < 1000 && v[2] < 1000 && v[3] < 1000)
                frame = QMargins(int(v[0]), int(v[2]), int(v[1]), int(v[3]));
        }
        std::free(reply);
        return frame;
    }

    // Asks the window manager for the frame the not yet mapped window `id` will get and waits a
    // moment for its answer. Only a window manager that says it answers is asked.
    std::optional<QMargins> estimate(WId id) const
    {
        if (!m_connection || !id || !m_answersEstimates)
            return std::nullopt;
        xcb_client_message_event_t message = {};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = xcb_window_t(id);
        message.type = m_requestFrameExtents;
        xcb_send_event(m_connection, 0, m_root,
            XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
            reinterpret_cast<const char *>(&message));
        xcb_flush(m_connection);
        QElapsedTimer clock;
        clock.start();
        do {
            if (const auto frame = announced(id))
                return frame;
            QThread::msleep(EstimatePollMs);
        } while (clock.elapsed() < EstimateWaitMs);
        return std::nullopt;
    }

private:
    XFrames()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            return;
        int screen = 0;
        xcb_connection_t *connection = xcb_connect(nullptr, &screen);
        if (xcb_connection_has_error(connection)) {
            xcb_disconnect(connection);
            return;
        }
        xcb_screen_iterator_t roots = xcb_setup_roots_iterator(xcb_get_setup(connection));
        for (int i = 0; i < screen && roots.rem > 0; ++i)
            xcb_screen_next(&roots);
        if (roots.rem <= 0) {
            xcb_disconnect(connection);
            return;
        }
        m_connection = connection;
        m_root = roots.data->root;
        m_frameExtents = atom("_NET_FRAME_EXTENTS");
        m_requestFrameExtents = atom("_NET_REQUEST_FRAME_EXTENTS");
        m_answersEstimates = supported(m_requestFrameExtents);
        qAddPostRoutine([] {
            XFrames &frames = instance();
            if (frames.m_connection)
                xcb_disconnect(frames.m_connection);
            frames.m_connection = nullptr;
        });
    }

    xcb_atom_t atom(const char *name) const
    {
        const xcb_intern_atom_cookie_t cookie
            = xcb_intern_atom(m_connection, 0, quint16(qstrlen(name)), name);
        xcb_generic_error_t *error = nullptr;
        xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(m_connection, cookie, &error);
        std::free(error);
        const xcb_atom_t value = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(reply);
        return value;
    }

    // Whether the window manager lists `wanted` among what it supports (_NET_SUPPORTED).
    bool supported(xcb_atom_t wanted) const
    {
        const xcb_atom_t list = atom("_NET_SUPPORTED");
        if (list == XCB_ATOM_NONE || wanted == XCB_ATOM_NONE)
            return false;
        const xcb_get_property_cookie_t cookie
            = xcb_get_property(m_connection, 0, m_root, list, XCB_ATOM_ATOM, 0, 4096);
        xcb_generic_error_t *error = nullptr;
        xcb_get_property_reply_t *reply = xcb_get_property_reply(m_connection, cookie, &error);
        std::free(error);
        bool found = false;
        if (reply && reply->type == XCB_ATOM_ATOM && reply->format == 32) {
            const auto *atoms = static_cast<const xcb_atom_t *>(xcb_get_property_value(reply));
            const int count = xcb_get_property_value_length(reply) / 4;
            for (int i = 0; i < count && !found; ++i)
                found = atoms[i] == wanted;
        }
        std::free(reply);
        return found;
    }

    xcb_connection_t *m_connection = nullptr;
    xcb_window_t m_root = 0;
    xcb_atom_t m_frameExtents = XCB_ATOM_NONE;
    xcb_atom_t m_requestFrameExtents = XCB_ATOM_NONE;
    bool m_answersEstimates = false;
};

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
                if (const auto estimate
                    = XFrames::instance().estimate(m_window->internalWinId()))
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

void ScreenFit::fit(QWidget *window, const QRect &area, bool centre)
{
    const QRect client = window->geometry();
    const QRect placed = fitted(client, window->minimumSize(), expectedFrame(window), area, centre);
    // In client coordinates whatever the frame: where a window manager keeps the client area
    // where it was asked for and draws the title bar above it, the room for that is left.
    if (placed != client)
        window->setGeometry(placed);
}
