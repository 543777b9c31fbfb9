/*
 * Checks the close-request filter by feeding X client messages straight into the application's
 * event dispatcher through filterNativeEvent. Each data row builds a message with clientMessage,
 * overwrites its response type and passes it with an event type name. The lambda given to
 * CloseRequests records the window it was asked about and returns the row's answer. The taker may
 * be asked only for a 32-bit WM_PROTOCOLS message whose first word is the delete atom, with or
 * without the sent bit. The dispatcher reports the event as filtered only when the taker says yes,
 * and goneWithItsObject shows that destroying the CloseRequests ends both the asking and the
 * filtering.
 */
#include <QAbstractEventDispatcher>
#include <QtTest>

#include <xcb/xcb.h>

#include <memory>

#include "CloseRequests.h"

namespace {

// Atoms as a server could number them.
const quint32 Protocols = 301;
// Any atom values serve, since the same numbers are handed to the CloseRequests constructor and
// placed in the messages.
const quint32 DeleteWindow = 302;
const quint32 Ping = 303;
// An arbitrary window id, checked back in the list of windows the taker was asked about.
const quint32 Window = 0x2400007;

// Zero-initialises the event so that every field not set here, including the other data words, is
// 0. Only the type atom and the first 32-bit data word carry meaning.
xcb_client_message_event_t clientMessage(quint32 type, quint32 first, quint8 format = 32)
{
    xcb_client_message_event_t message = {};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = format;
    message.window = Window;
    message.type = type;
    message.data.data32[0] = first;
    return message;
}

} // namespace

// The window manager's request to close a window is told apart from the other X events the
// program gets: only WM_PROTOCOLS carrying WM_DELETE_WINDOW reaches the taker, whose answer
// decides whether Qt still sees the event.
class TestCloseRequests : public QObject
{
    Q_OBJECT

private slots:
    void onlyTheCloseRequestIsTaken_data();
    void onlyTheCloseRequestIsTaken();
    void goneWithItsObject();
};

void TestCloseRequests::onlyTheCloseRequestIsTaken_data()
{
    QTest::addColumn<QByteArray>("eventType");
    QTest::addColumn<int>("responseType");
    QTest::addColumn<quint32>("messageType");
    QTest::addColumn<quint32>("first");
    QTest::addColumn<int>("format");
    QTest::addColumn<bool>("takes"); // what the taker answers
    QTest::addColumn<bool>("asked"); // whether the taker is asked
    const QByteArray xcb("xcb_generic_event_t");
    QTest::newRow("close request taken")
        << xcb << int(XCB_CLIENT_MESSAGE) << Protocols << DeleteWindow << 32 << true << true;
    QTest::newRow("close request left to Qt")
        << xcb << int(XCB_CLIENT_MESSAGE) << Protocols << DeleteWindow << 32 << false << true;
    // Sent by the server (the high bit set): still the window manager's request.
    QTest::newRow("close request, sent event")
        << xcb << int(XCB_CLIENT_MESSAGE | 0x80) << Protocols << DeleteWindow << 32 << true << true;
    // The type is WM_PROTOCOLS but the first word is not the delete atom, so the taker is never
    // asked.
    QTest::newRow("ping") << xcb << int(XCB_CLIENT_MESSAGE) << Protocols << Ping << 32 << true
                          << false;
    // The delete atom in the first word is not enough: the message type itself must be
    // WM_PROTOCOLS.
    QTest::newRow("another message")
        << xcb << int(XCB_CLIENT_MESSAGE) << Ping << DeleteWindow << 32 << true << false;
    // The same words in 16-bit format are rejected, so the format is checked along with the
    // values.
    QTest::newRow("16-bit data") << xcb << int(XCB_CLIENT_MESSAGE) << Protocols << DeleteWindow
                                 << 16 << true << false;
    QTest::newRow("not a client message")
        << xcb << int(XCB_KEY_PRESS) << Protocols << DeleteWindow << 32 << true << false;
    // For an event type name other than the xcb one, the filter must not read the buffer as an X
    // event at all.
    QTest::newRow("not an X event") << QByteArray("windows_generic_MSG") << int(XCB_CLIENT_MESSAGE)
                                    << Protocols << DeleteWindow << 32 << true << false;
}

void TestCloseRequests::onlyTheCloseRequestIsTaken()
{
    QFETCH(QByteArray, eventType);
    QFETCH(int, responseType);
    QFETCH(quint32, messageType);
    QFETCH(quint32, first);
    QFETCH(int, format);
    QFETCH(bool, takes);
    QFETCH(bool, asked);
    QList<quint32> windows;
    // Building the object is enough to reach the dispatcher's native filtering; the taker only
    // appends the window and returns the row's answer.
    CloseRequests requests(
        [&windows, takes](quint32 window) {
            windows << window;
            return takes;
        },
        Protocols, DeleteWindow);
    xcb_client_message_event_t message = clientMessage(messageType, first, quint8(format));
    // Set after clientMessage, which always writes a plain XCB_CLIENT_MESSAGE, so rows can add the
    // sent bit or choose another event kind.
    message.response_type = quint8(responseType);
    long result = 0;
    const bool filtered
        = QAbstractEventDispatcher::instance()->filterNativeEvent(eventType, &message, &result);
    QCOMPARE(windows, asked ? QList<quint32> { Window } : QList<quint32>());
    // Taken only when both hold: asked and answered true. The "left to Qt" row is asked and still
    // comes back unfiltered.
    QCOMPARE(filtered, asked && takes);
}

void TestCloseRequests::goneWithItsObject()
{
    int asked = 0;
    auto requests = std::make_unique<CloseRequests>(
        [&asked](quint32) {
            ++asked;
            return true;
        },
        Protocols, DeleteWindow);
    xcb_client_message_event_t message = clientMessage(Protocols, DeleteWindow);
    long result = 0;
    QVERIFY(QAbstractEventDispatcher::instance()->filterNativeEvent(
        "xcb_generic_event_t", &message, &result));
    // Once destroyed, the same message passes unfiltered and the counter stays at 1, so no call
    // reaches the freed lambda.
    requests.reset();
    QVERIFY(!QAbstractEventDispatcher::instance()->filterNativeEvent(
        "xcb_generic_event_t", &message, &result));
    QCOMPARE(asked, 1);
}

QTEST_GUILESS_MAIN(TestCloseRequests)
#include "tst_closerequests.moc"
