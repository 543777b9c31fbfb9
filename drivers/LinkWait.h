#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

class ToolComm;

// The waits every polling driver keeps with its link: the open and close waits, and the reply
// wait over the receive buffer. All sleeps go through DriverTiming.
namespace LinkWait {

// After Open_signals: true as soon as the link is open; polls every 100 ms, at most 40 times.
bool waitOpened(const ToolComm &comm);

// After Close_signals: true when the link is closed; polls every 100 ms, at most 40 times.
bool waitClosed(const ToolComm &comm);

enum class Verdict {
    More, // not complete yet: poll again
    Done, // a complete reply: clear the buffer, succeed
    Fail, // give up at once (a reply from another address, an empty line)
};

// Sleeps 10 ms, then hands a copy of the receive buffer to `judge`; up to `polls` times. On Done
// the buffer is cleared and `reply` receives the bytes judged. On Fail or when the polls run out,
// the failure is logged (see logReadFailure), the buffer cleared and the result is false.
bool waitReply(ToolComm &comm, int polls, const std::function<Verdict(const QByteArray &)> &judge,
    QByteArray *reply, bool logAsHex = false);

enum class Encoding {
    Utf8,
    Latin1
};

// The text reply wait: up to TextReplyPolls polls for bytes ending in "\n", decoded, every CR and
// LF removed. An empty line is a failure; `reply` is written only on success.
bool waitTextLine(ToolComm &comm, QString &reply, Encoding encoding = Encoding::Utf8);

// The debug line of a failed wait: "读取失败：" with at most the first 256 bytes (raw or as
// hexadecimal text) and the length received.
void logReadFailure(const QByteArray &bytes, bool asHex);
QByteArray readFailureText(const QByteArray &bytes, bool asHex);

constexpr int LoggedBytesLimit = 256;

} // namespace LinkWait
