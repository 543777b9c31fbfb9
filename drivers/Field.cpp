#include "Field.h"

#include <QDebug>
#include <QThread>

#include "DriverTiming.h"
#include "ToolComm.h"

namespace {

// A failed wait logs a bounded sample of what arrived, never a whole runaway buffer.
constexpr int LoggedBytes = 256;

} // namespace

Field::Field()
{
    unitList << QStringLiteral("℃") << QStringLiteral("℉");
    writeErrorText = tr("写数据失败！");

    comm = new ToolComm();
    thread = new QThread();
    comm->moveToThread(thread);
    connect(this, SIGNAL(Open_signals(QString, QString, int)), comm,
            SLOT(Open_slots(QString, QString, int)));
    connect(this, SIGNAL(Write_signals(QByteArray)), comm, SLOT(Write_slots(QByteArray)));
    connect(this, SIGNAL(Close_signals()), comm, SLOT(Close_slots()));
    connect(thread, &QThread::finished, comm, &QObject::deleteLater);
    thread->start();
}

Field::~Field()
{
    thread->quit();
    thread->wait();
    delete thread;
}

bool Field::Open(QString port, int baud)
{
    emit Open_signals(QStringLiteral("串口"), port, baud);
    for (int i = 0; i < DriverTiming::OpenPolls && !comm->opened; ++i)
        DriverTiming::sleep(DriverTiming::OpenPoll, DriverTiming::OpenPollMs);
    return comm->opened;
}

bool Field::Close()
{
    emit Close_signals();
    for (int i = 0; i < DriverTiming::ClosePolls && comm->opened; ++i)
        DriverTiming::sleep(DriverTiming::ClosePoll, DriverTiming::ClosePollMs);
    return !comm->opened;
}

bool Field::WriteData(QString command)
{
    comm->ClearData();
    if (!comm->opened)
        return false;
    emit Write_signals(command.toLatin1());
    return true;
}

bool Field::ReadData(QString &reply)
{
    QByteArray bytes;
    for (int i = 0; i < DriverTiming::TextReplyPolls; ++i) {
        DriverTiming::sleep(DriverTiming::ReplyPoll, DriverTiming::ReplyPollMs);
        bytes = comm->GetData();
        QString text = QString::fromUtf8(bytes);
        if (!text.endsWith(QLatin1Char('\n')))
            continue;
        text.remove(QLatin1Char('\r'));
        text.remove(QLatin1Char('\n'));
        comm->ClearData();
        if (text.isEmpty())
            return false;
        reply = text;
        return true;
    }
    qDebug() << "读取失败：" << bytes.left(LoggedBytes) << bytes.size();
    comm->ClearData();
    return false;
}
