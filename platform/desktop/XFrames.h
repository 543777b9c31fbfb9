#pragma once

#include <QMargins>
#include <QtGlobal>
#include <qwindowdefs.h>

#include <optional>

struct xcb_connection_t;

// The frame around the program's windows as the X window manager announces it
// (_NET_FRAME_EXTENTS), read from the server on a connection of its own. Qt's idea of the frame is
// read once per configure event of the window, and a window manager that announces the frame
// after the last of them leaves it at "none" for good; the server always knows.
//
// Outside X (another platform plugin, no server) it is not usable and knows no frame.
class XFrames
{
public:
    static XFrames &instance();

    XFrames(const XFrames &) = delete;
    XFrames &operator=(const XFrames &) = delete;

    bool usable() const { return m_connection != nullptr; }

    // The frame announced for the window `id`; nothing when none is (yet).
    std::optional<QMargins> announced(WId id) const;

    // Asks the window manager for the frame the not yet mapped window `id` will get and waits a
    // moment for its answer. Only a window manager that says it answers is asked.
    std::optional<QMargins> estimate(WId id) const;

    // The server's atom of `name`; 0 when not usable.
    quint32 atomNamed(const char *name) const;

private:
    XFrames();

    xcb_connection_t *m_connection = nullptr;
    // X ids (windows and atoms are 32-bit numbers on the wire).
    quint32 m_root = 0;
    quint32 m_frameExtents = 0;
    quint32 m_requestFrameExtents = 0;
    bool m_answersEstimates = false;
};
