#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMutex>
#include <QString>

#include <atomic>
#include <functional>
#include <initializer_list>

// Every sleep, poll and blocking wait of the drivers and of the byte link goes through this one
// object. The product keeps the real times; a test scales them (0 = no sleeping at all, only a
// yield) and reads back how many polls, pauses and tries each wait took, so a time-out test takes
// milliseconds and still proves the count.
//
// Usage in a driver (LinkWait wraps the reply waits, woken by the link when bytes arrive):
//     DriverTiming::pollUntil(DriverTiming::ReplyPoll, DriverTiming::TextReplyPolls,
//         DriverTiming::ReplyPollMs, lookAtTheBuffer, waitForBytes);
//     DriverTiming::pause("setchannel", 200);    // a pause between two commands
//     DriverTiming::attempt("rt55a-read");        // one try of an operation with retries
//
// Usage in a test:
//     DriverTiming::Scale fast(0.0);              // restored when `fast` goes out of scope
//     DriverTiming::resetCounters();
//     ... run the operation ...
//     QCOMPARE(DriverTiming::count(DriverTiming::ReplyPoll), 500);
//
// A test whose link is expected to open and close keeps those waits at their real bound while
// the rest stays scaled (see KeepReal):
//     DriverTiming::Scale scaled(0.05);
//     DriverTiming::KeepReal linkWaits;           // open and close polls, TCP connect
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

    // Names of the shared waits (a driver may use its own names for its own pauses and tries).
    static constexpr const char *OpenPoll = "open-poll";
    static constexpr const char *ClosePoll = "close-poll";
    static constexpr const char *ReplyPoll = "reply-poll";
    static constexpr const char *TcpConnect = "tcp-connect";

    struct Event
    {
        QByteArray what;
        int ms = 0; // the time asked for, before scaling; 0 for a try
        bool isTry = false;
    };

    // A sleep inside a polling loop: scaled, counted under `what`.
    static void sleep(const char *what, int ms);
    // The same for a loop that polls for `done`. Only a wait a test keeps real (KeepReal) looks
    // at `done`: it then sleeps up to the real time in slices of the scaled one and stops as
    // soon as `done` holds, so the kept bound costs nothing when the condition comes at once.
    // Otherwise exactly sleep(what, ms).
    static void sleep(const char *what, int ms, const std::function<bool()> &done);
    // A wait of up to `polls` slices of `ms` each (scaled) that does not sleep through what it
    // waits for: it looks before the first slice, and `block` (given the time left in the slice,
    // in microseconds) returns early when something may have changed, e.g. bytes arrived, after
    // which it looks again. Each slice begun is counted under `what` and shown to the observer,
    // so the limit stays polls × ms and a time-out test still counts every poll; with scale 0
    // a slice is a yield. True as soon as `look` holds.
    static bool pollUntil(const char *what, int polls, int ms, const std::function<bool()> &look,
        const std::function<void(qint64 us)> &block);
    // A pause between commands: scaled, counted and kept in the event list.
    static void pause(const char *what, int ms);
    // One try of an operation that retries: counted, no sleep. False when the calling thread's
    // waits have been given up (see GiveUp): the caller then stops trying.
    static bool attempt(const char *what);
    // The limit, scaled, to pass to a blocking Qt wait (a connect, a bytes-written wait); at
    // least 1.
    static int limit(const char *what, int ms);

    // True when the calling thread has a GiveUp whose check holds now.
    static bool givenUp();

    // While it lives, the reply waits (pollUntil) and the tries (attempt) of the calling thread end
    // as failures as soon as `check` holds: an online run ends a driver's wait when the user stops
    // or when a reading is overdue, whatever the driver's own limit. Per thread; nests.
    class GiveUp
    {
    public:
        explicit GiveUp(std::function<bool()> check);
        ~GiveUp();
        GiveUp(const GiveUp &) = delete;
        GiveUp &operator=(const GiveUp &) = delete;

    private:
        std::function<bool()> previous;
    };

    // Test controls. The scale applies process-wide.
    static void setScale(double scale);
    static double scale();
    static int count(const char *what);
    static void resetCounters();
    // Pauses and tries in the order they happened since resetCounters(), the newest EventLimit of
    // them (polls are only counted). The product never reads them: the list only keeps a test's
    // last operation in view and stops growing once full, so a run of days keeps it flat.
    static constexpr int EventLimit = 1000;
    static QList<Event> events();
    // Called with every sleep and pause, unscaled, before sleeping: a test can advance a simulated
    // clock by the time the driver believes has passed. Pass an empty function to remove it.
    static void setObserver(std::function<void(const char *what, int ms)> observer);

    // True while a KeepReal holds `what` and the scale is above 0: its sleeps and limit are
    // not scaled.
    static bool isKeptReal(const char *what);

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

    // Keeps the named waits at their real times for the lifetime of the object while everything
    // else stays scaled; holds nest and add up, process-wide like the scale.
    //
    // Meant for waits that end as soon as their condition holds: the link's open and close
    // polls and the TCP connect. Scaled, their bound shrinks to a few tens of milliseconds,
    // which a loaded machine misses now and then (the link's thread is not scheduled in time);
    // kept real, a test whose link opens loses nothing, as the wait ends when the link is up
    // (its polls pass their condition to sleep()). A scale of 0 still wins, so a time-out test
    // that counts polls takes no time.
    class KeepReal
    {
    public:
        // The waits of the link: open polls, close polls, TCP connect.
        KeepReal();
        explicit KeepReal(std::initializer_list<const char *> waits);
        ~KeepReal();
        KeepReal(const KeepReal &) = delete;
        KeepReal &operator=(const KeepReal &) = delete;

    private:
        QList<QByteArray> waits;
    };

private:
    static void sleepScaled(const char *what, int ms);
    // The scale that applies to `what`: the scale, or 1 while the wait is kept real.
    static double scaleFor(const char *what);
};
