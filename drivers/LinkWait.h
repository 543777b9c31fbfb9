#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

#include "DriverTiming.h"

class ToolComm;

// The waits every polling driver keeps with its link: the open and close waits, and the reply
// wait over the receive buffer. All sleeps go through DriverTiming.
namespace LinkWait {

// After Open_signals: first lets a close in progress finish (see waitCloseFinished), then true as
// soon as the link is open; at most 40 polls of 100 ms, woken when the link opens.
bool waitOpened(ToolComm &comm);

// After Close_signals: true when the link closed with everything queued sent. The link must take
// the close up within 40 × 100 ms; then it has the close's own limit (ToolComm::CloseLimitMs: the
// wire time of what is queued plus a margin), the same limit its drain keeps. A link driven
// without LinkThread's arrangement is only watched for its open flag, 40 × 100 ms.
bool waitClosed(ToolComm &comm);

// True once no close asked of the link is still in progress (bounded as in waitClosed).
bool waitCloseFinished(ToolComm &comm);

// Waits up to `polls` × 10 ms for `ready`, looking at once and whenever the link receives bytes.
bool waitFor(ToolComm &comm, int polls, const std::function<bool()> &ready);

enum class Verdict {
    More, // not complete yet: poll again
    Done, // a complete reply: clear the buffer, succeed
    Fail, // give up at once (a reply from another address, an empty line)
};

// Hands a copy of the receive buffer to `judge` at once and whenever bytes arrive, for up to
// `polls` × 10 ms (polls counted as DriverTiming::pollUntil counts them). On Done
// the buffer is cleared and `reply` receives the bytes judged. On Fail, when the polls run out,
// or as soon as the link is no longer open without a complete reply in the buffer (the peer
// closed the connection, the port went away: nothing more can come), the failure is logged (see
// logReadFailure), the buffer cleared and the result is false.
// `dropped`, when given, receives what a failed wait took off the link (empty on success).
// Bytes that arrive after the last look stay in the buffer for the next wait.
bool waitReply(ToolComm &comm, int polls, const std::function<Verdict(const QByteArray &)> &judge,
    QByteArray *reply, bool logAsHex = false, QByteArray *dropped = nullptr);

enum class Encoding { Utf8, Latin1 };

// The text reply wait: up to TextReplyPolls polls for a line ending in "\n", taken as soon as its
// line end is there, decoded, every CR and LF removed. Bytes after the line end in the same read
// are no part of the reply: they are dropped and logged (see dropStray). An empty line is a
// failure; `reply` is written only on success.
// `polls`: a shorter wait than the text reply wait's. With `keepRest` the bytes after the line
// end stay on the link for the next wait instead (a caller that reads line after line: the next
// line is then read whole, never from its middle). `dropped`, when given, receives what the wait
// took off the link and did not hand back as the reply: the bytes after the line end, an empty
// line, or what a failed wait held. Ending without "\n", it was cut inside a line whose rest is
// still to come.
bool waitTextLine(ToolComm &comm, QString &reply, Encoding encoding = Encoding::Utf8,
    int polls = DriverTiming::TextReplyPolls, QByteArray *dropped = nullptr,
    bool keepRest = false);

// Empties the receive buffer before a request or after an open, logging what it held as stray,
// and returns what it held (the caller tells an answer nobody waits for from noise).
// Bytes still coming in (the rest of a unit's stray bytes after the reply just taken, cut into
// another chunk by the line) are let end first, at most StaleQuietLimitMs, so that they cannot
// become the head of the next reply.
QByteArray clearStale(ToolComm &comm);

// Brings a link that is out of step into step with its unit: whatever arrives is dropped (and
// logged as stray) until nothing has come for `quietMs`, one reply time of the unit, so that
// every answer still owed to an earlier command has come and gone. Bounded by `quietMs` plus
// SyncLimitMs: a unit that never stops talking is taken as it is. The waits are the drivers'
// (DriverTiming, counted under SyncPoll). True when the line went quiet; the link is marked in
// step either way, as the next refusal marks it again, unless the caller gave its waits up
// (DriverTiming::GiveUp) before the quiet came: it then stays out of step. Nothing is waited
// for on a link in step.
bool bringInStep(ToolComm &comm, int quietMs);
constexpr const char *SyncPoll = "sync-poll";
constexpr int SyncLimitMs = 5000;
constexpr int StaleQuietMs = 20;
constexpr int StaleQuietLimitMs = 200;

// The debug line of a failed wait: "读取失败：" with at most the first 256 bytes (raw or as
// hexadecimal text) and the length received.
void logReadFailure(const QByteArray &bytes, bool asHex, const QString &prefix = QString());

// What begins every log line about a unit's replies: "设备3_LX31：" for a link that was given its
// unit's name (ToolComm::SetUnitName), nothing otherwise.
QString unitPrefix(const ToolComm &comm);
QByteArray readFailureText(const QByteArray &bytes, bool asHex);

// Received bytes as one line of log text: printable ASCII and valid UTF-8 kept, a backslash
// doubled, CR, LF and tab as \r, \n and \t, any other byte as \xHH. A peer's line ends or control
// bytes can then never split or forge a log entry.
QByteArray escaped(const QByteArray &bytes);

// Bytes left in the buffer that belong to no reply (after a whole line, or still there when the
// next request goes out or the link has just opened): the debug line "丢弃多余的N字节：" with
// the first LoggedBytesLimit of them escaped. A unit that adds stray bytes to every reply would
// write a line a scan for days: each link logs the first drop at once, then at most one line per
// StrayLogIntervalMs, which also counts the drops not logged since (drops no later line tells
// are logged as a count when the interval ends). Nothing for no bytes.
QByteArray strayBytesText(const QByteArray &bytes, int unloggedDrops = 0);
void logStrayBytes(ToolComm &comm, const QByteArray &bytes);
constexpr int StrayLogIntervalMs = 60000;

constexpr int LoggedBytesLimit = 256;

} // namespace LinkWait
