#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMutex>
#include <QString>

#include <atomic>
#include <functional>

// Every sleep, poll and blocking wait of the drivers and of the byte link goes through this one
// object. The product keeps the real times; a test scales them (0 = no sleeping at all, only a
// yield) and reads back how many polls, pauses and tries each wait took, so a time-out test takes
// milliseconds and still proves the count.
//
// Usage in a driver:
//     for (int i = 0; i < DriverTiming::TextReplyPolls; ++i) {
//         DriverTiming::sleep(DriverTiming::ReplyPoll, DriverTiming::ReplyPollMs);
//         ...
//     }
//     DriverTiming::pause("setchannel", 200);    // a pause between two commands
//     DriverTiming::attempt("rt55a-read");        // one try of an operation with retries
//
// Usage in a test:
//     DriverTiming::Scale fast(0.0);              // restored when `fast` goes out of scope
//     DriverTiming::resetCounters();
//     ... run the operation ...
//     QCOMPARE(DriverTiming::count(DriverTiming::ReplyPoll), 500);
class DriverTiming
{
public:
    // The real times and counts of the device waits.
    static constexpr int OpenPollMs = 100;
    static constexpr int OpenPolls = 40;
    static constexpr int ClosePollMs = 100;
    static constexpr int ClosePolls = 40;
    static constexpr int ReplyPollMs = 10;
    static constexpr int TextReplyPolls = 500;
    static constexpr int RegisterReplyPolls = 300;
    static constexpr int PushedValuePolls = 1000;
    static constexpr int TcpConnectMs = 3000;
    // Bound of the wait that lets written bytes leave before a port closes.
    static constexpr int DrainLimitMs = 10000;

    // Names of the shared waits (a driver may use its own names for its own pauses and tries).
    static constexpr const char *OpenPoll = "open-poll";
    static constexpr const char *ClosePoll = "close-poll";
    static constexpr const char *ReplyPoll = "reply-poll";
    static constexpr const char *TcpConnect = "tcp-connect";
    static constexpr const char *Drain = "drain";

    struct Event
    {
        QByteArray what;
        int ms = 0; // the time asked for, before scaling; 0 for a try
        bool isTry = false;
    };

    // A sleep inside a polling loop: scaled, counted under `what`.
    static void sleep(const char *what, int ms);
    // A pause between commands: scaled, counted and kept in the event list.
    static void pause(const char *what, int ms);
    // One try of an operation that retries: counted, no sleep.
    static void attempt(const char *what);
    // The limit, scaled, to pass to a blocking Qt wait (a connect, a bytes-written wait); at
    // least 1.
    static int limit(const char *what, int ms);

    // Test controls. The scale applies process-wide.
    static void setScale(double scale);
    static double scale();
    static int count(const char *what);
    static void resetCounters();
    // Pauses and tries in the order they happened (polls are only counted).
    static QList<Event> events();
    // Called with every sleep and pause, unscaled, before sleeping: a test can advance a simulated
    // clock by the time the driver believes has passed. Pass an empty function to remove it.
    static void setObserver(std::function<void(const char *what, int ms)> observer);

    // Scales time for the lifetime of the object, then puts the former scale back.
    class Scale
    {
    public:
        explicit Scale(double scale);
        ~Scale();
        Scale(const Scale &) = delete;
        Scale &operator=(const Scale &) = delete;

    private:
        double previous;
    };

private:
    static void sleepScaled(const char *what, int ms);
};
