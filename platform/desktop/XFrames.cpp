/*
 * Reads the window manager's frame of a window straight from the X server, on a connection the
 * singleton opens only under Qt's xcb platform. The constructor finds the root of the chosen
 * screen, interns the two frame atoms and checks _NET_SUPPORTED once. announced reads the
 * _NET_FRAME_EXTENTS property; estimate sends _NET_REQUEST_FRAME_EXTENTS to the root and polls
 * announced until an answer comes or the wait runs out. A post routine closes the connection when
 * the application goes, after which usable() is false.
 */
#include "XFrames.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QThread>

#include <xcb/xcb.h>

#include <cstdlib>

namespace {

// How long the first show of a window waits for the window manager's estimate of its frame.
constexpr int EstimateWaitMs = 500;
// The poll interval of estimate; with the wait above, that is at most about a hundred reads of the
// property.
constexpr int EstimatePollMs = 5;

xcb_atom_t atom(xcb_connection_t *connection, const char *name)
{
    // only_if_exists is 0, so a name the server does not know yet is created instead of being
    // answered with none.
    const xcb_intern_atom_cookie_t cookie
        = xcb_intern_atom(connection, 0, quint16(qstrlen(name)), name);
    xcb_generic_error_t *error = nullptr;
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(connection, cookie, &error);
    std::free(error);
    const xcb_atom_t value = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return value;
}

// Whether the window manager lists `wanted` among what it supports (_NET_SUPPORTED).
bool supported(xcb_connection_t *connection, xcb_window_t root, xcb_atom_t wanted)
{
    const xcb_atom_t list = atom(connection, "_NET_SUPPORTED");
    if (list == XCB_ATOM_NONE || wanted == XCB_ATOM_NONE)
        return false;
    const xcb_get_property_cookie_t cookie
        = xcb_get_property(connection, 0, root, list, XCB_ATOM_ATOM, 0, 4096);
    xcb_generic_error_t *error = nullptr;
    xcb_get_property_reply_t *reply = xcb_get_property_reply(connection, cookie, &error);
    std::free(error);
    bool found = false;
    if (reply && reply->type == XCB_ATOM_ATOM && reply->format == 32) {
        const auto *atoms = static_cast<const xcb_atom_t *>(xcb_get_property_value(reply));
        // The value length is in bytes, four per atom.
        const int count = xcb_get_property_value_length(reply) / 4;
        for (int i = 0; i < count && !found; ++i)
            found = atoms[i] == wanted;
    }
    std::free(reply);
    return found;
}

} // namespace

XFrames &XFrames::instance()
{
    static XFrames frames;
    return frames;
}

XFrames::XFrames()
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
    // xcb_connect reports the index of the screen to use; walk the roots up to it, and give up
    // when there are fewer roots than that.
    for (int i = 0; i < screen && roots.rem > 0; ++i)
        xcb_screen_next(&roots);
    if (roots.rem <= 0) {
        xcb_disconnect(connection);
        return;
    }
    m_connection = connection;
    m_root = roots.data->root;
    m_frameExtents = atom(connection, "_NET_FRAME_EXTENTS");
    m_requestFrameExtents = atom(connection, "_NET_REQUEST_FRAME_EXTENTS");
    m_answersEstimates = supported(connection, m_root, m_requestFrameExtents);
    // Clearing the pointer makes usable() false and every later query return nothing.
    qAddPostRoutine([] {
        XFrames &frames = instance();
        if (frames.m_connection)
            xcb_disconnect(frames.m_connection);
        frames.m_connection = nullptr;
    });
}

std::optional<QMargins> XFrames::announced(WId id) const
{
    if (!m_connection || !id || m_frameExtents == XCB_ATOM_NONE)
        return std::nullopt;
    const xcb_get_property_cookie_t cookie = xcb_get_property(
        m_connection, 0, xcb_window_t(id), m_frameExtents, XCB_ATOM_CARDINAL, 0, 4);
    xcb_generic_error_t *error = nullptr;
    xcb_get_property_reply_t *reply = xcb_get_property_reply(m_connection, cookie, &error);
    // An error (a window already gone) is handed back here and freed, never queued on a
    // connection that nobody reads.
    std::free(error);
    std::optional<QMargins> frame;
    if (reply && reply->type == XCB_ATOM_CARDINAL && reply->format == 32
        && xcb_get_property_value_length(reply) == 16) {
        // QMargins takes left, top, right, bottom, so the values are reordered: 4, 4, 24, 4 gives
        // QMargins(4, 24, 4, 4). Any value of 1000 or more makes the whole frame none.
        const auto *v = static_cast<const quint32 *>(xcb_get_property_value(reply));
        // Left, right, top, bottom.
        if (v[0] < 1000 && v[1] < 1000 && v[2] < 1000 && v[3] < 1000)
            frame = QMargins(int(v[0]), int(v[2]), int(v[1]), int(v[3]));
    }
    std::free(reply);
    return frame;
}

std::optional<QMargins> XFrames::estimate(WId id) const
{
    if (!m_connection || !id || !m_answersEstimates)
        return std::nullopt;
    xcb_client_message_event_t message = {};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = xcb_window_t(id);
    message.type = m_requestFrameExtents;
    // A request to the window manager goes to the root window with the substructure masks; the
    // flush puts it on the wire before the polling starts.
    xcb_send_event(m_connection, 0, m_root,
        XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
        reinterpret_cast<const char *>(&message));
    xcb_flush(m_connection);
    QElapsedTimer clock;
    clock.start();
    // Blocks the calling thread: the property is read at least once, then every 5 ms until it
    // appears or half a second has passed.
    do {
        if (const auto frame = announced(id))
            return frame;
        QThread::msleep(EstimatePollMs);
    } while (clock.elapsed() < EstimateWaitMs);
    return std::nullopt;
}

quint32 XFrames::atomNamed(const char *name) const
{
    // Like the constructor's lookups, this creates the atom if the server lacks it.
    return m_connection ? quint32(::atom(m_connection, name)) : quint32(XCB_ATOM_NONE);
}
