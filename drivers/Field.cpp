/*
 * Gives each bath and dry-well driver a serial link that runs on its own link thread, with
 * commands passed as signals and replies awaited through LinkWait. Open, Close and WriteData emit
 * to the link and then wait on its state. SendCommand and Query add the error texts the families
 * report.
 */
#include "Field.h"

#include <QDebug>

#include "LinkThread.h"
#include "LinkWait.h"
#include "ToolComm.h"

Field::Field()
{
    unitList << QStringLiteral("℃") << QStringLiteral("℉");
    writeErrorText = tr("写数据失败！");

    // Starts the link thread that owns comm; Open, Close and WriteData all depend on it.
    LinkThread::start(this, comm, thread);
}

Field::~Field()
{
    LinkThread::stop(thread);
}

bool Field::Open(QString port, int baud)
{
    emit Open_signals(QStringLiteral("串口"), port, baud);
    return LinkWait::waitOpened(*comm);
}

bool Field::Close()
{
    emit Close_signals();
    return LinkWait::waitClosed(*comm);
}

bool Field::WriteData(QString command)
{
    // Old reply bytes are dropped before the write, so ReadData waits for the answer to this
    // command only.
    comm->ClearData();
    if (!comm->opened)
        return false;
    emit Write_signals(command.toLatin1());
    return true;
}

bool Field::ReadData(QString &reply)
{
    return LinkWait::waitTextLine(*comm, reply);
}

bool Field::IsUnitWord(const QString &unit)
{
    return unit.compare(QLatin1String("C"), Qt::CaseInsensitive) == 0
        || unit.compare(QLatin1String("F"), Qt::CaseInsensitive) == 0;
}

bool Field::SendCommand(const QString &command, QString &error)
{
    if (!WriteData(command)) {
        error = tr("写数据失败！");
        return false;
    }
    return true;
}

bool Field::Query(const QString &command, QString &reply, QString &error)
{
    if (!SendCommand(command, error))
        return false;
    if (!ReadData(reply)) {
        error = tr("读数据超时！");
        return false;
    }
    return true;
}
