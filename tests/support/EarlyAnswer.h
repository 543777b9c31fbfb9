// A unit's answer that begins to arrive after the driver last looked at the link and before its
// request went out: a late answer to an earlier request, met in the gap chance rarely hits.
//
// While an EarlyAnswer lives, the first write on any link that begins with `head` is staged on
// the link's thread, just before its bytes go out: the same bytes are written to the unit first
// and its whole answer is taken into the link's buffer; then `answered` runs (a test changes what
// the unit measures, or how it answers the write still to come), and only then does the driver's
// own write go out.
#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QIODevice>
#include <QSerialPort>
#include <QTcpSocket>

#include <atomic>
#include <functional>

#include "ToolComm.h"

class EarlyAnswer
{
public:
    EarlyAnswer(const QByteArray &head, std::function<void()> answered)
    {
        ToolComm::SetBeforeWrite([this, head, answered](ToolComm &link, const QByteArray &bytes) {
            if (!bytes.startsWith(head) || m_staged.exchange(true))
                return;
            QIODevice *port = link.socket ? static_cast<QIODevice *>(link.socket)
                                          : static_cast<QIODevice *>(link.serialPort);
            if (port) {
                port->write(bytes);
                if (link.socket)
                    link.socket->flush();
                else
                    link.serialPort->flush();
                // The answer is whole once the line has been quiet for a while after its first
                // bytes (the link takes them in as the port tells it they came).
                QElapsedTimer since;
                since.start();
                bool heard = false;
                while (since.elapsed() < WholeAnswerLimitMs) {
                    if (port->waitForReadyRead(heard ? QuietMs : WholeAnswerLimitMs))
                        heard = true;
                    else if (heard)
                        break;
                }
                m_heard = heard;
            }
            if (answered)
                answered();
            m_done = true;
        });
    }
    ~EarlyAnswer() { ToolComm::SetBeforeWrite({}); }
    EarlyAnswer(const EarlyAnswer &) = delete;
    EarlyAnswer &operator=(const EarlyAnswer &) = delete;

    // The staging is over and the driver's write is on its way.
    bool done() const { return m_done; }
    // The unit's early answer arrived before the driver's write went out.
    bool heard() const { return m_heard; }

    static constexpr int QuietMs = 300;
    static constexpr int WholeAnswerLimitMs = 5000;

private:
    std::atomic<bool> m_staged { false };
    std::atomic<bool> m_done { false };
    std::atomic<bool> m_heard { false };
};
