#include "SimPtyTransport.h"

#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QStringList>

#include <cerrno>
#include <fcntl.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace sim {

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
    if (master >= 0)
        return true;
    char name[256] = {};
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
        tio.c_cflag |= CLOCAL | CREAD;
        ::tcsetattr(slave, TCSANOW, &tio);
    }
    const int flags = ::fcntl(master, F_GETFL);
    ::fcntl(master, F_SETFL, flags | O_NONBLOCK);
    ::fcntl(master, F_SETFD, FD_CLOEXEC);
    ::fcntl(slave, F_SETFD, FD_CLOEXEC);

    readNotifier = new QSocketNotifier(master, QSocketNotifier::Read, this);
    connect(readNotifier, &QSocketNotifier::activated, this, &PtyTransport::readMaster);
    writeNotifier = new QSocketNotifier(master, QSocketNotifier::Write, this);
    writeNotifier->setEnabled(false);
    connect(writeNotifier, &QSocketNotifier::activated, this, &PtyTransport::writeMaster);
    return true;
}

void PtyTransport::close()
{
    refuseLock.reset();
    delete readNotifier;
    readNotifier = nullptr;
    delete writeNotifier;
    writeNotifier = nullptr;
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
    return 0;
}

void PtyTransport::readMaster()
{
    QByteArray data;
    char chunk[4096];
    for (;;) {
        const ssize_t n = ::read(master, chunk, sizeof chunk);
        if (n > 0) {
            data.append(chunk, static_cast<int>(n));
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        break;
    }
    if (!data.isEmpty())
        emit received(data);
}

void PtyTransport::send(const QByteArray &bytes)
{
    if (master < 0)
        return;
    outgoing.append(bytes);
    writeMaster();
}

void PtyTransport::writeMaster()
{
    while (!outgoing.isEmpty()) {
        const ssize_t n
            = ::write(master, outgoing.constData(), static_cast<size_t>(outgoing.size()));
        if (n > 0) {
            outgoing.remove(0, static_cast<int>(n));
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK)
            outgoing.clear();
        break;
    }
    if (writeNotifier)
        writeNotifier->setEnabled(!outgoing.isEmpty());
}

void PtyTransport::dropConnection()
{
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
    QString fileName = portName;
    if (fileName.startsWith(QLatin1String("/dev/")))
        fileName = fileName.mid(5);
    fileName.replace(QLatin1Char('/'), QLatin1Char('_'));
    fileName.prepend(QLatin1String("/LCK.."));
    for (const QString &directory : directories) {
        const QString filePath = directory + fileName;
        const QFileInfo info(directory);
        if (info.isReadable() && (QFile::exists(filePath) || info.isWritable()))
            return filePath;
    }
    return QString();
}

void PtyTransport::setRefuseOpen(bool refuse)
{
    if (slave < 0)
        return;
    if (refuse) {
        // Exclusive mode refuses every further open of the terminal (but not for root), and the
        // lock file refuses Qt's serial port for any user.
        ::ioctl(slave, TIOCEXCL);
        const QString lockPath = serialLockFilePath(path);
        if (!lockPath.isEmpty() && !refuseLock) {
            refuseLock.reset(new QLockFile(lockPath));
            refuseLock->setStaleLockTime(0);
            if (!refuseLock->tryLock(0))
                refuseLock.reset();
        }
    } else {
        ::ioctl(slave, TIOCNXCL);
        refuseLock.reset();
    }
}

} // namespace sim
