/*
 * Watches X11 client messages for a window manager's delete-window request and passes the window
 * to a callback. The filter is installed only when both atoms resolved, and it consumes the event
 * when the callback returns true.
 */
#include "CloseRequests.h"

#include <QCoreApplication>

#include <xcb/xcb.h>

#include "XFrames.h"

// The protocol atoms are looked up by name through XFrames.
CloseRequests::CloseRequests(std::function<bool(quint32 window)> take)
    : CloseRequests(std::move(take), XFrames::instance().atomNamed("WM_PROTOCOLS"),
        XFrames::instance().atomNamed("WM_DELETE_WINDOW"))
{
}

CloseRequests::CloseRequests(
    std::function<bool(quint32 window)> take, quint32 protocols, quint32 deleteWindow)
    : m_take(std::move(take))
    , m_protocols(protocols)
    , m_deleteWindow(deleteWindow)
{
    if (m_protocols != XCB_ATOM_NONE && m_deleteWindow != XCB_ATOM_NONE)
        QCoreApplication::instance()->installNativeEventFilter(this);
}

CloseRequests::~CloseRequests()
{
    // The application object may already be gone when this is destroyed.
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool CloseRequests::nativeEventFilter(const QByteArray &eventType, void *message, long *result)
{
    Q_UNUSED(result)
    if (eventType != "xcb_generic_event_t" || !message || !m_take)
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    // The mask clears the bit that marks events sent by another client, since close requests are
    // sent that way.
    if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE)
        return false;
    const auto *client = static_cast<const xcb_client_message_event_t *>(message);
    // A delete request carries 32-bit data whose first word is the delete-window atom.
    if (client->format != 32 || client->type != m_protocols
        || client->data.data32[0] != m_deleteWindow)
        return false;
    return m_take(client->window);
}
