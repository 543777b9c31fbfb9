/*
 * Paces a raw pseudo-terminal to the baud rate the driver sets on the slave side, in both
 * directions. open() creates the pair, makes the slave raw and the master non-blocking, and sets
 * up notifiers and single-shot precise timers. readMaster wakes on readable bytes and hands over
 * to pumpIn, which reads only as many bytes as the line could have carried since inFreeAtNs, and
 * re-arms inTimer until the terminal runs dry. send() queues bytes in scheduled; pumpOut moves the
 * ones whose time has come to outgoing, and writeMaster pushes outgoing into the master, waking on
 * writability when the terminal is full. Both directions share one clock and byteNs, which
 * re-reads the slave's output speed on every call, so a rate change takes effect at the next step.
 */
#include "SimPtyTransport.h"

#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QStringList>
#include <QTimer>

#include <cerrno>
#include <fcntl.h>
#include <limits>
#include <pty.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace sim {

namespace {

// At most this long between two steps of a busy line.
constexpr qint64 SliceNs = 2000000;
// A byte is handed on up to this much before its last bit would arrive: the timers that pace the
// line wake in whole milliseconds, and a line that is late by a timer's rounding would add that
// to every exchange.
constexpr qint64 LeadNs = 1000000;

// Maps a termios speed constant to bits per second; any speed not listed gives 0, which byteNs
// passes on as an unpaced line.
int baudOf(speed_t speed)
{
    switch (speed) {
    case B50:
        return 50;
    case B75:
        return 75;
    case B110:
        return 110;
    case B134:
        return 134;
    case B150:
        return 150;
    case B200:
        return 200;
    case B300:
        return 300;
    case B600:
        return 600;
    case B1200:
        return 1200;
    case B1800:
        return 1800;
    case B2400:
        return 2400;
    case B4800:
        return 4800;
    case B9600:
        return 9600;
    case B19200:
        return 19200;
    case B38400:
        return 38400;
    case B57600:
        return 57600;
    case B115200:
        return 115200;
    case B230400:
        return 230400;
    case B460800:
        return 460800;
    case B500000:
        return 500000;
    case B576000:
        return 576000;
    case B921600:
        return 921600;
    case B1000000:
        return 1000000;
    default:
        return 0;
    }
}

int timerMs(qint64 ns)
{
    // Rounds up to whole milliseconds and to at least 1, so a timer never fires before the time
    // asked for and a zero or negative wait still goes back to the event loop: 1 ns gives 1 ms,
    // 2,000,000 ns gives 2 ms, -5 ns gives 1 ms.
    return int(qMax<qint64>(1, (ns + 999999) / 1000000));
}

} // namespace

Transport::~Transport() = default;

PtyTransport::PtyTransport(QObject *parent)
    : Transport(parent)
{
}

PtyTransport::~PtyTransport()
{
    close();
}

bool PtyTransport::open()
{
    // Opening twice keeps the existing pair and its path.
    if (master >= 0)
        return true;
    char name[256] = {};
    // On failure both descriptors are set back to -1, the value every other method tests for a
    // closed transport.
    if (::openpty(&master, &slave, name, nullptr, nullptr) != 0) {
        master = -1;
        slave = -1;
        return false;
    }
    path = QString::fromLocal8Bit(name);

    // Raw on the slave side: no echo, no line editing, no CR/LF translation, no XON/XOFF, so
    // every byte value passes as it is before and after the driver's own settings.
    termios tio {};
    if (::tcgetattr(slave, &tio) == 0) {
        ::cfmakeraw(&tio);
        // CLOCAL ignores the modem control lines and CREAD enables receiving.
        tio.c_cflag |= CLOCAL | CREAD;
        ::tcsetattr(slave, TCSANOW, &tio);
    }
    // Non-blocking on the master lets pumpIn read until the terminal is empty and writeMaster stop
    // at a full terminal without stalling the event loop; close-on-exec keeps both ends out of
    // child processes.
    const int flags = ::fcntl(master, F_GETFL);
    ::fcntl(master, F_SETFL, flags | O_NONBLOCK);
    ::fcntl(master, F_SETFD, FD_CLOEXEC);
    ::fcntl(slave, F_SETFD, FD_CLOEXEC);

    readNotifier = new QSocketNotifier(master, QSocketNotifier::Read, this);
    connect(readNotifier, &QSocketNotifier::activated, this, &PtyTransport::readMaster);
    // The write notifier starts disabled, and writeMaster enables it only while outgoing holds
    // bytes the terminal refused; on a writable master it would otherwise fire on every pass of
    // the loop.
    writeNotifier = new QSocketNotifier(master, QSocketNotifier::Write, this);
    writeNotifier->setEnabled(false);
    connect(writeNotifier, &QSocketNotifier::activated, this, &PtyTransport::writeMaster);
    // clock is the one time base for inFreeAtNs and outFreeAtNs.
    clock.start();
    inTimer = new QTimer(this);
    inTimer->setSingleShot(true);
    inTimer->setTimerType(Qt::PreciseTimer);
    connect(inTimer, &QTimer::timeout, this, &PtyTransport::pumpIn);
    outTimer = new QTimer(this);
    outTimer->setSingleShot(true);
    outTimer->setTimerType(Qt::PreciseTimer);
    connect(outTimer, &QTimer::timeout, this, &PtyTransport::pumpOut);
    // Idle means the read notifier, not inTimer, drives input.
    inIdle = true;
    return true;
}

void PtyTransport::close()
{
    // Notifiers and timers are deleted before the descriptors close, so none is left watching or
    // firing on a closed descriptor.
    refuseLock.reset();
    delete readNotifier;
    readNotifier = nullptr;
    delete writeNotifier;
    writeNotifier = nullptr;
    delete inTimer;
    inTimer = nullptr;
    delete outTimer;
    outTimer = nullptr;
    // Queued replies are dropped; the pacing times and readFactor keep their values.
    scheduled.clear();
    if (slave >= 0)
        ::close(slave);
    if (master >= 0)
        ::close(master);
    slave = -1;
    master = -1;
    outgoing.clear();
}

QString PtyTransport::portName() const
{
    return path;
}

quint16 PtyTransport::tcpPort() const
{
    // A terminal has no TCP port.
    return 0;
}

qint64 PtyTransport::nowNs() const
{
    return clock.nsecsElapsed();
}

qint64 PtyTransport::byteNs() const
{
    termios tio {};
    // Closed, or the speed can't be read: 0, which both pumps take as an unpaced line.
    if (slave < 0 || ::tcgetattr(slave, &tio) != 0)
        return 0;
    const int baud = baudOf(::cfgetospeed(&tio));
    if (baud <= 0)
        return 0;
    // Ten bits a byte, in nanoseconds: at 9600 baud, 10,000,000,000 / 9600 gives 1,041,666 ns,
    // about 1.04 ms a byte.
    return 10LL * 1000000000LL / baud;
}

void PtyTransport::readMaster()
{
    // Bytes are waiting in the terminal: take them at the line's pace from now on.
    if (readNotifier)
        readNotifier->setEnabled(false);
    // Coming out of idle, the line is free no earlier than now, so time spent idle is not banked
    // as budget for a burst.
    if (inIdle) {
        inIdle = false;
        inFreeAtNs = qMax(inFreeAtNs, nowNs());
    }
    pumpIn();
}

void PtyTransport::pumpIn()
{
    if (master < 0 || inIdle)
        return;
    if (readFactor <= 0.0)
        return; // stalled: the bytes stay queued until the reader is told to go on
    const qint64 per = byteNs();
    // Unpaced (per is 0), the budget is INT_MAX bytes, so reading goes on until the terminal is
    // empty.
    qint64 budget = std::numeric_limits<int>::max();
    if (per > 0) {
        // readFactor divides the speed: at 0.5 a 1,041,666 ns byte takes 2,083,332 ns to read.
        const qint64 perRead = qint64(per / readFactor);
        // Bytes whose arrival would have finished by now plus LeadNs: at 9600 baud with inFreeAtNs
        // 5 ms ago, (5,000,000 + 1,000,000) / 1,041,666 gives 5 bytes.
        budget = (nowNs() + LeadNs - inFreeAtNs) / qMax<qint64>(1, perRead);
        if (budget <= 0) {
            // Not even one byte is due yet: wake when the next one is, less the lead.
            inTimer->start(timerMs(inFreeAtNs + perRead - LeadNs - nowNs()));
            return;
        }
    }
    QByteArray data;
    char chunk[4096];
    // Reads in chunks of at most 4096 bytes and never past the budget; EINTR retries, while
    // EAGAIN, end of file or any other error ends the loop.
    while (data.size() < budget) {
        const size_t want = size_t(qMin<qint64>(sizeof chunk, budget - data.size()));
        const ssize_t n = ::read(master, chunk, want);
        if (n > 0) {
            data.append(chunk, static_cast<int>(n));
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        break;
    }
    if (per > 0)
        inFreeAtNs += qint64(data.size() * (per / readFactor));
    // Fewer bytes than the budget means the terminal ran empty.
    const bool dry = data.size() < budget;
    if (!data.isEmpty())
        emit received(data);
    // Checked again after the emit, since a handler of received may have called close().
    if (master < 0)
        return;
    // Empty: hand back to the notifier; inIdle makes the next readMaster restart the timing from
    // now.
    if (dry) {
        inIdle = true;
        if (readNotifier)
            readNotifier->setEnabled(true);
        return;
    }
    // Bytes still waiting: try again after one scaled byte time, capped at SliceNs so a slow line
    // steps at least every 2 ms; an unpaced line retries after 1 ms.
    inTimer->start(timerMs(qMin<qint64>(SliceNs, qint64(per / readFactor))));
}

void PtyTransport::setReadFactor(double factor)
{
    // A negative factor clamps to 0, the stall pumpIn honours by returning early.
    readFactor = factor < 0.0 ? 0.0 : factor;
    if (master < 0 || readFactor <= 0.0)
        return;
    // The stall is not counted as line time, so going on again does not release everything that
    // piled up in one burst.
    inFreeAtNs = qMax(inFreeAtNs, nowNs());
    // Idle: the notifier takes over; otherwise the stalled bytes are read at once.
    if (inIdle) {
        if (readNotifier)
            readNotifier->setEnabled(true);
    } else {
        pumpIn();
    }
}

void PtyTransport::send(const QByteArray &bytes)
{
    if (master < 0)
        return;
    // Nothing queued and no timer pending means the line has been quiet, so the first new byte
    // leaves no earlier than now.
    if (scheduled.isEmpty() && !outTimer->isActive())
        outFreeAtNs = qMax(outFreeAtNs, nowNs());
    scheduled.append(bytes);
    // With the timer running, pumpOut picks the new bytes up when it fires.
    if (!outTimer->isActive())
        pumpOut();
}

void PtyTransport::pumpOut()
{
    if (master < 0 || scheduled.isEmpty())
        return;
    const qint64 per = byteNs();
    qint64 due = scheduled.size();
    if (per > 0)
        due = qMin<qint64>(due, qMax<qint64>(0, (nowNs() + LeadNs - outFreeAtNs) / per));
    if (due > 0) {
        outgoing.append(scheduled.left(int(due)));
        scheduled.remove(0, int(due));
        // Each byte handed on books its line time whether or not the terminal takes it at once.
        outFreeAtNs += due * per;
        writeMaster();
    }
    if (!scheduled.isEmpty())
        outTimer->start(timerMs(qMin<qint64>(SliceNs, outFreeAtNs + per - LeadNs - nowNs())));
}

void PtyTransport::writeMaster()
{
    // Writes until the terminal refuses; after a partial write the rest stays at the front of
    // outgoing.
    while (!outgoing.isEmpty()) {
        const ssize_t n
            = ::write(master, outgoing.constData(), static_cast<size_t>(outgoing.size()));
        if (n > 0) {
            outgoing.remove(0, static_cast<int>(n));
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        // Any error other than a full terminal drops the pending bytes instead of retrying them.
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK)
            outgoing.clear();
        break;
    }
    // The write notifier is on only while bytes are left, so writeMaster runs again once the
    // terminal drains.
    if (writeNotifier)
        writeNotifier->setEnabled(!outgoing.isEmpty());
}

void PtyTransport::dropConnection()
{
    // Only bytes already due are dropped; scheduled keeps the ones still waiting for their time,
    // and pumpOut goes on with them.
    outgoing.clear();
    if (writeNotifier)
        writeNotifier->setEnabled(false);
}

QString PtyTransport::serialLockFilePath(const QString &portName)
{
    // The same places and name Qt's serial port uses for its lock file ("LCK..pts_5").
    const QStringList directories = {
        QStringLiteral("/var/lock"),
        QStringLiteral("/etc/locks"),
        QStringLiteral("/var/spool/locks"),
        QStringLiteral("/var/spool/uucp"),
        QStringLiteral("/tmp"),
        QStringLiteral("/var/tmp"),
        QStringLiteral("/var/lock/lockdev"),
        QStringLiteral("/run/lock"),
        QStandardPaths::writableLocation(QStandardPaths::TempLocation),
    };
    // /dev/ is cut and slashes become underscores, so /dev/pts/5 gives /LCK..pts_5, appended to
    // each directory in turn.
    QString fileName = portName;
    if (fileName.startsWith(QLatin1String("/dev/")))
        fileName = fileName.mid(5);
    fileName.replace(QLatin1Char('/'), QLatin1Char('_'));
    fileName.prepend(QLatin1String("/LCK.."));
    for (const QString &directory : directories) {
        const QString filePath = directory + fileName;
        const QFileInfo info(directory);
        // The first readable directory that already holds the file or can take a new one wins; if
        // none does, the path is empty and setRefuseOpen takes no lock.
        if (info.isReadable() && (QFile::exists(filePath) || info.isWritable()))
            return filePath;
    }
    return QString();
}

void PtyTransport::setRefuseOpen(bool refuse)
{
    // Needs an open terminal; before open() or after close() this does nothing.
    if (slave < 0)
        return;
    if (refuse) {
        // Exclusive mode refuses every further open of the terminal (but not for root), and the
        // lock file refuses Qt's serial port for any user.
        ::ioctl(slave, TIOCEXCL);
        const QString lockPath = serialLockFilePath(path);
        // A lock already held is kept, so asking twice takes no second one.
        if (!lockPath.isEmpty() && !refuseLock) {
            refuseLock.reset(new QLockFile(lockPath));
            // A stale time of 0 means the lock is never treated as stale, so no other process can
            // take it over by age.
            refuseLock->setStaleLockTime(0);
            // tryLock(0) does not wait; if the lock is held elsewhere the pointer is dropped and
            // only exclusive mode refuses opens.
            if (!refuseLock->tryLock(0))
                refuseLock.reset();
        }
    } else {
        ::ioctl(slave, TIOCNXCL);
        refuseLock.reset();
    }
}

} // namespace sim
