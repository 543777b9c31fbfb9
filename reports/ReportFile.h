#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>

// Reports are written beside their target under a temporary name and renamed over it only when
// complete, so an old report stays until the new one is whole and a failure leaves no part file.
namespace ReportFile {

// A free temporary name in the target's folder; empty when the folder does not exist or is not
// writable (the file is created empty, to hold the name).
QString temporaryPath(const QString &target);

// What the system says of writing a file in the target's folder: 0 when it can, the error
// number otherwise (a file of one byte is made there and removed again to find out, so a full
// disk answers too).
int folderError(const QString &target);

// Removes a temporary file that will not be committed.
void discard(const QString &temporary);

// The bytes an unprivileged writer may still put on the disk of `folder`; -1 when not known.
qint64 freeRoom(const QString &folder);

// Why a report did not reach its name. `error` is the system's error number of the call that
// failed (0: no call of the system failed); with a full disk `free` is the room left in the
// folder once the report's temporaries are gone and `needed` the room the report takes (-1 where
// not known).
struct Fault
{
    int error = 0;
    QString folder;
    qint64 free = -1;
    qint64 needed = -1;

    bool isNoRoom() const;
};

// A report's file on its way to its name: written to a free temporary beside the target, every
// write checked, and put under the target's name by commit() only when all of it is on the disk.
// The first failed write is kept and ends the writing to the disk; later writes are counted but
// go nowhere. So a writer that does not look at its device's errors (a PDF writer loses them once
// it has drawn a picture) can neither leave a hole in the file nor be taken for a success, and
// the report's whole size is known for the message.
class Output : public QIODevice
{
public:
    explicit Output(const QString &target);
    ~Output() override;
    Output(const Output &) = delete;
    Output &operator=(const Output &) = delete;

    // Whether the temporary could be made: a writer need not go on otherwise.
    bool ready() const { return m_fd >= 0; }
    // Writes what is buffered, flushes it to the disk and renames the temporary over the target.
    // False, with the fault said and the temporary removed, unless the whole file is there.
    bool commit();
    // Removes the temporary: the report is not to be kept.
    void discard();
    // The bytes written to this device so far, those that went nowhere included.
    qint64 reportSize() const { return m_offered; }
    const Fault &fault() const { return m_fault; }

    bool isSequential() const override { return true; }

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *data, qint64 size) override;

private:
    bool flushBuffer();
    void fail(int error);
    void closeFile();

    QString m_target;
    QString m_temporary;
    int m_fd = -1;
    QByteArray m_buffer;
    qint64 m_offered = 0;
    Fault m_fault;
};

} // namespace ReportFile
