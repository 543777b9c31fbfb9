#pragma once

#include <QAbstractNativeEventFilter>
#include <QtGlobal>

#include <functional>

// The window manager's requests to close a window of the program (its title bar's ×, a panel's
// "close"), seen before Qt handles them. Qt drops a request for a window that a modal window
// blocks, without a word; a window that must answer each request while a modal window of the
// program runs (the main window while a calibration runs) takes it here.
//
// Installed on the application for as long as the object lives. Outside X (another platform
// plugin, no server) it takes nothing.
class CloseRequests : public QAbstractNativeEventFilter
{
public:
    // `take` is called with the X id of the window asked to close; it returns true when it has
    // taken the request (Qt then never sees it), false to leave it to Qt.
    explicit CloseRequests(std::function<bool(quint32 window)> take);
    // With the server's atoms WM_PROTOCOLS and WM_DELETE_WINDOW given (tests).
    CloseRequests(
        std::function<bool(quint32 window)> take, quint32 protocols, quint32 deleteWindow);
    ~CloseRequests() override;

    CloseRequests(const CloseRequests &) = delete;
    CloseRequests &operator=(const CloseRequests &) = delete;

    bool nativeEventFilter(const QByteArray &eventType, void *message, long *result) override;

private:
    std::function<bool(quint32)> m_take;
    quint32 m_protocols = 0;
    quint32 m_deleteWindow = 0;
};
