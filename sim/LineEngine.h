#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMutex>
#include <QPair>

#include <functional>

#include "SimEngine.h"

namespace sim {

// Text instruments (SCPI and short commands): a command ends at the command terminator ("\n" by
// default); the handler sees it without line ends; a reply gets the reply terminator ("\r\n" by
// default) appended. Lookup order: exact command, then prefixes in the order added, then the
// fallback; nothing found means no reply. Scripting is thread-safe; handlers run on the
// instrument's thread.
class LineEngine : public Engine
{
public:
    using Handler = std::function<Reply(const QByteArray &command)>;

    LineEngine();

    void setCommandTerminator(const QByteArray &terminator);
    void setReplyTerminator(const QByteArray &terminator);
    QByteArray replyTerminator() const;

    void on(const QByteArray &command, const QByteArray &reply);
    void on(const QByteArray &command, Handler handler);
    void onPrefix(const QByteArray &prefix, Handler handler);
    void setFallback(Handler handler);
    void remove(const QByteArray &command);

    // Inside a handler: sends bytes exactly as given (no terminator), with the command's fault.
    // Use it for multi-part answers such as a recording sent in bursts.
    void replyRaw(const QByteArray &bytes);
    // Inside a handler: the session of the command being answered.
    Session *session() const;

    void receive(const QByteArray &bytes, Session &session) override;
    void reset() override;

    // The reply with `countDelta` comma-separated fields removed or the last one repeated.
    static QByteArray changeFieldCount(
        const QByteArray &reply, int countDelta, const QByteArray &terminator);

protected:
    // Finds the answer to one command; an instrument may override it to keep state.
    virtual Reply handle(const QByteArray &command);
    // Applies the effects of a fault that need the reply's framing, then sends it.
    void sendReply(const QByteArray &bytes, const Fault &fault);

private:
    mutable QMutex mutex;
    QByteArray commandTerminator = "\n";
    QByteArray replyEnd = "\r\n";
    QHash<QByteArray, Handler> exact;
    QList<QPair<QByteArray, Handler>> prefixes;
    Handler fallback;
    QByteArray pending;
    Session *current = nullptr;
    Fault currentFault;
};

// Answers every chunk with the same bytes, unframed: the link test peer.
class EchoEngine : public Engine
{
public:
    void receive(const QByteArray &bytes, Session &session) override;
};

} // namespace sim
