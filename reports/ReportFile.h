#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <QStringList>

#include <memory>

// Reports are written beside their target under a temporary name and renamed over it only when
// complete, so an old report stays until the new one is whole and a failure leaves no part file.
namespace ReportFile {

// The file a report name stands for: where the name is a symbolic link, the file it leads to
// (through every link), which the report then replaces while the link stays. Where the system
// would give up following them (a loop), the name given, and `error` is set to ELOOP; at a link
// another user left in a folder everyone writes to, the name given and EACCES (0 otherwise).
QString writtenPath(const QString &target, int *error = nullptr);

// Whether a file name is one this program gives its temporaries: ".mervo-report-" and eight
// letters or digits. Short and of one length whatever the report's name, so that any name the
// disk takes can be a report's.
bool isTemporaryName(const QString &name);

// A hidden temporary of this program in `folder`, made for writing with `mode` less the umask
// (0666: as the user's other files are made) and held under an advisory lock (flock) while the
// object lives, so that removeLeftovers() never takes it for a dead writer's. Removed when the
// object goes unless kept.
class Temporary
{
public:
    Temporary(const QString &folder, int mode);
    ~Temporary();
    Temporary(const Temporary &) = delete;
    Temporary &operator=(const Temporary &) = delete;

    bool isValid() const { return m_hold >= 0; }
    // The system's error number where the file could not be made.
    int error() const { return m_error; }
    QString path() const { return m_path; }
    // The descriptor to write through; -1 once closed.
    int fd() const { return m_fd; }
    // Closes the descriptor written through, the file still held: 0, or the error the close
    // gave (a share may tell its failed writes only there).
    int closeWriting();
    // The file has its final name now: it stays when the object goes.
    void keep() { m_kept = true; }

private:
    QString m_path;
    int m_fd = -1;
    int m_hold = -1;
    int m_error = 0;
    bool m_kept = false;
};

// A hidden folder of this program's temporary names in `folder`, private (0700), held under an
// advisory lock while the object lives, as a Temporary is. For a library that makes scratch
// files of its own by name: whatever a killed export left in it goes with it at the next
// clean-up, and none of it lies among the user's files. Removed with its files when the object
// goes.
class ScratchFolder
{
public:
    explicit ScratchFolder(const QString &folder);
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder &) = delete;
    ScratchFolder &operator=(const ScratchFolder &) = delete;

    bool isValid() const { return m_hold >= 0; }
    int error() const { return m_error; }
    QString path() const { return m_path; }

private:
    QString m_path;
    int m_hold = -1;
    int m_error = 0;
};

// Removes the temporaries of this program that a killed export left in `folder`: only files of
// the temporaries' names and scratch folders with the files in them, never through a link, and
// only where no writer holds them (another export, of this program or of another, still writes
// those). The names removed.
QStringList removeLeftovers(const QString &folder);

// What the system says of writing a file in the target's folder: 0 when it can, the error
// number otherwise (a file of one byte is made there and removed again to find out, so a full
// disk answers too). Temporaries left there by a killed export are removed first.
int folderError(const QString &target);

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
    // `needed` is the least the report needs: its whole size was not known when it failed.
    bool neededAtLeast = false;

    bool isNoRoom() const;
};

// A report's file on its way to its name: written to a free temporary beside the file the target
// stands for (writtenPath), every write checked, and put under that name by commit() only when
// all of it is on the disk. The report gets the mode of the report it replaces, or the one the
// umask gives a new file.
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
    bool ready() const { return m_file && m_file->fd() >= 0; }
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

    QString m_written;
    std::unique_ptr<Temporary> m_file;
    QByteArray m_buffer;
    qint64 m_offered = 0;
    Fault m_fault;
};

} // namespace ReportFile
