// A report's file as the user's own files are: its mode, its name of any length the disk takes,
// through a link to its target; every failure told by its first reason; nothing hidden left
// behind by a killed export once the next has run; the workbook library's scratch files beside
// the report, not in the system's temporary folder.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include "Fonts.h"
#include "ReportFile.h"
#include "ReportFixtures.h"
#include "ReportGeneration.h"
#include "VerificationReportExport.h"
#include "WorkbookReader.h"
#include "support/DiskBallast.h"
#include "support/SmallDisk.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstring>
#include <vector>

#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/fsuid.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace ReportFixtures;

namespace {

const QDateTime First = at(QStringLiteral("2024-05-01 10:00:00"));

// A share that tells a failed write only when the file is closed: closing a report's temporary
// in this folder closes it and says EIO, as such a share does.
QByteArray g_closeFailsIn;

} // namespace

extern "C" int close(int fd)
{
    using Close = int (*)(int);
    static const Close real = reinterpret_cast<Close>(::dlsym(RTLD_NEXT, "close"));
    bool refuse = false;
    if (!g_closeFailsIn.isEmpty()) {
        char link[PATH_MAX];
        const QByteArray self = "/proc/self/fd/" + QByteArray::number(fd);
        const ssize_t n = ::readlink(self.constData(), link, sizeof link - 1);
        refuse = n > 0 && QByteArray(link, int(n)).startsWith(g_closeFailsIn + "/.mervo-report-");
    }
    const int result = real(fd);
    if (result == 0 && refuse) {
        errno = EIO;
        return -1;
    }
    return result;
}

namespace {

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() && f.flush();
}

mode_t modeOf(const QString &path)
{
    struct stat st;
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : 0;
}

QStringList hiddenIn(const QString &folder)
{
    return QDir(folder).entryList({ QStringLiteral(".*") },
        QDir::Files | QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// A report written through the output as the writers write one.
bool writeReport(const QString &target, const QByteArray &bytes, ReportFile::Fault *fault)
{
    ReportFile::Output out(target);
    out.write(bytes);
    const bool ok = out.commit();
    *fault = out.fault();
    return ok;
}

ReportInputs inputs(const QString &format, int scans, const QString &path)
{
    ReportInputs in = reportInputs({ "℃", "℃", "℃" }, scans, { 0, 1, 2 }, path, First);
    in.Options.Format = format;
    in.Chart = QImage(600, 300, QImage::Format_RGB32);
    in.Chart.fill(Qt::white);
    return in;
}

bool generate(const ReportInputs &in, ReportFile::Fault *fault = nullptr)
{
    return in.Options.Format == QLatin1String("PDF") ? ReportGeneration::GeneratePDF(in, fault)
                                                     : ReportGeneration::GenerateExcel(in, fault);
}

class Umask
{
public:
    explicit Umask(mode_t mask)
        : m_old(::umask(mask))
    {
    }
    ~Umask() { ::umask(m_old); }

private:
    mode_t m_old;
};

} // namespace

class TstReportFile : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void reportsAreMadeAsTheUsersFiles_data();
    void reportsAreMadeAsTheUsersFiles();
    void reportsUnderAPrivateUmask_data();
    void reportsUnderAPrivateUmask();
    void reportThroughALink();
    void linksTheSystemGivesUpOn_data();
    void linksTheSystemGivesUpOn();
    void linksOfOthersInASharedFolder_data();
    void linksOfOthersInASharedFolder();
    void namesAsLongAsTheDiskTakes_data();
    void namesAsLongAsTheDiskTakes();
    void failureToldByItsFirstReason_data();
    void failureToldByItsFirstReason();
    void leftoversOfDeadExportsOnly();
    void leftoversOfOtherUsersStay();
    void onlyTheReportAndOurTemporariesAreMade_data();
    void onlyTheReportAndOurTemporariesAreMade();
    void killedExportThenAnother_data();
    void killedExportThenAnother();
    void workbookWithAFullSystemTemporaryFolder();
    void workbookOnAFullDisk_data();
    void workbookOnAFullDisk();
    void scratchFolderWithoutADescriptorLeft();
    void scratchFolderIsPrivateUnderAnyUmask_data();
    void scratchFolderIsPrivateUnderAnyUmask();

private:
    QTemporaryDir m_dir;
};

void TstReportFile::initTestCase()
{
    Fonts::installSubstitutions();
    QVERIFY(m_dir.isValid());
}

void TstReportFile::reportsAreMadeAsTheUsersFiles_data()
{
    QTest::addColumn<int>("umask");
    QTest::addColumn<int>("replaced"); // the mode of the report replaced; 0: a new report
    QTest::addColumn<int>("mode");
    QTest::newRow("new, umask 022") << 022 << 0 << 0644;
    QTest::newRow("new, umask 002") << 002 << 0 << 0664;
    QTest::newRow("new, umask 077") << 077 << 0 << 0600;
    QTest::newRow("private report replaced, umask 022") << 022 << 0600 << 0600;
    QTest::newRow("group report replaced, umask 077") << 077 << 0660 << 0660;
    QTest::newRow("read-only report replaced") << 022 << 0444 << 0444;
}

// A new report has the mode the umask gives; one that replaces a report keeps that report's
// mode, so a report kept private never becomes readable by everyone.
void TstReportFile::reportsAreMadeAsTheUsersFiles()
{
    QFETCH(int, umask);
    QFETCH(int, replaced);
    QFETCH(int, mode);
    static int row = 0;
    const QString folder = m_dir.filePath(QStringLiteral("modes%1").arg(row++));
    QVERIFY(QDir().mkpath(folder));
    const QString target = QDir(folder).filePath(QStringLiteral("report.pdf"));
    if (replaced != 0) {
        QVERIFY(writeFile(target, "old report"));
        QVERIFY(::chmod(QFile::encodeName(target).constData(), mode_t(replaced)) == 0);
    }
    ReportFile::Fault fault;
    {
        const Umask mask { mode_t(umask) };
        QVERIFY(writeReport(target, "new report", &fault));
    }
    QCOMPARE(readAll(target), QByteArray("new report"));
    QCOMPARE(int(modeOf(target)), mode);
    QCOMPARE(hiddenIn(folder), QStringList());
}

void TstReportFile::reportsUnderAPrivateUmask_data()
{
    QTest::addColumn<QString>("format");
    QTest::newRow("PDF") << "PDF";
    QTest::newRow("workbook") << "Excel";
}

// Whole reports under umask 077: private, whole, and their scratch files gone.
void TstReportFile::reportsUnderAPrivateUmask()
{
    QFETCH(QString, format);
    const QString folder = m_dir.filePath(QStringLiteral("private-") + format);
    QVERIFY(QDir().mkpath(folder));
    const QString target = QDir(folder).filePath(
        format == "PDF" ? QStringLiteral("r.pdf") : QStringLiteral("r.xlsx"));
    {
        Umask mask(077);
        QVERIFY(generate(inputs(format, 60, target)));
    }
    QCOMPARE(int(modeOf(target)), 0600);
    QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
        QStringList { QFileInfo(target).fileName() });
    if (format == "Excel")
        QVERIFY(!WorkbookReader::read(target).value("sheets").toArray().isEmpty());
    else
        QVERIFY(readAll(target).startsWith("%PDF"));
}

// A report name that is a link (relative, through a second link, or to a file not there yet):
// the file it leads to gets the report, the links stay, and the temporary is made in the
// target's folder, where the rename can put it.
void TstReportFile::reportThroughALink()
{
    const QString links = m_dir.filePath(QStringLiteral("links"));
    const QString targets = m_dir.filePath(QStringLiteral("targets"));
    QVERIFY(QDir().mkpath(links));
    QVERIFY(QDir().mkpath(targets));
    const QString real = QDir(targets).filePath(QStringLiteral("real.pdf"));
    QVERIFY(writeFile(real, "old report"));
    const QString first = QDir(links).filePath(QStringLiteral("report.pdf"));
    const QString second = QDir(links).filePath(QStringLiteral("latest.pdf"));
    QVERIFY(QFile::link(QStringLiteral("../targets/real.pdf"), first));
    QVERIFY(QFile::link(QStringLiteral("report.pdf"), second));
    QCOMPARE(ReportFile::writtenPath(second), QFileInfo(real).canonicalFilePath());

    ReportFile::Fault fault;
    QVERIFY(writeReport(second, "new report", &fault));
    QVERIFY(QFileInfo(first).isSymLink());
    QVERIFY(QFileInfo(second).isSymLink());
    QCOMPARE(readAll(real), QByteArray("new report"));
    QCOMPARE(readAll(second), QByteArray("new report"));
    QCOMPARE(hiddenIn(links), QStringList());
    QCOMPARE(hiddenIn(targets), QStringList());

    // A link to a report not made yet makes it.
    const QString dangling = QDir(links).filePath(QStringLiteral("next.pdf"));
    QVERIFY(QFile::link(QDir(targets).filePath(QStringLiteral("next.pdf")), dangling));
    QVERIFY(writeReport(dangling, "next report", &fault));
    QVERIFY(QFileInfo(dangling).isSymLink());
    QCOMPARE(
        readAll(QDir(targets).filePath(QStringLiteral("next.pdf"))), QByteArray("next report"));

    // The folder check of the export dialog looks at the target's folder.
    QString problem;
    QCOMPARE(ReportExportChecks::reportPath(QStringLiteral("PDF"), second, &problem), second);
    QCOMPARE(problem, QString());

    // A relative link in a folder reached through a linked folder: its ".." leads out of the
    // folder the link stands in, as the system reads it, and never to the file of that name
    // beside the linked folder's name.
    const QString tree = m_dir.filePath(QStringLiteral("linked-folder"));
    QVERIFY(QDir().mkpath(tree + QStringLiteral("/a")));
    QVERIFY(QDir().mkpath(tree + QStringLiteral("/x/y")));
    QVERIFY(QFile::link(QStringLiteral("../x/y"), tree + QStringLiteral("/a/b")));
    QVERIFY(QFile::link(QStringLiteral("../t.pdf"), tree + QStringLiteral("/x/y/report.pdf")));
    QVERIFY(QFile::link(QStringLiteral("r.pdf"), tree + QStringLiteral("/x/t.pdf")));
    QVERIFY(writeFile(tree + QStringLiteral("/x/r.pdf"), "old report"));
    QVERIFY(writeFile(tree + QStringLiteral("/a/r.pdf"), "another file"));
    const QString throughFolder = tree + QStringLiteral("/a/b/report.pdf");
    QCOMPARE(readAll(throughFolder), QByteArray("old report"));
    QCOMPARE(ReportFile::writtenPath(throughFolder),
        QFileInfo(tree + QStringLiteral("/x/r.pdf")).canonicalFilePath());
    QVERIFY(writeReport(throughFolder, "new report", &fault));
    QCOMPARE(readAll(tree + QStringLiteral("/x/r.pdf")), QByteArray("new report"));
    QCOMPARE(readAll(tree + QStringLiteral("/a/r.pdf")), QByteArray("another file"));
    QVERIFY(QFileInfo(throughFolder).isSymLink());
    QVERIFY(QFileInfo(tree + QStringLiteral("/x/t.pdf")).isSymLink());
    QCOMPARE(hiddenIn(tree + QStringLiteral("/x")), QStringList());
    QCOMPARE(hiddenIn(tree + QStringLiteral("/a")), QStringList());
}

void TstReportFile::linksOfOthersInASharedFolder_data()
{
    QTest::addColumn<int>("folderMode");
    QTest::addColumn<bool>("othersLink");
    QTest::addColumn<bool>("followed");
    QTest::newRow("another user's link, shared folder") << 01777 << true << false;
    QTest::newRow("own link, shared folder") << 01777 << false << true;
    QTest::newRow("another user's link, folder without the sticky bit") << 0777 << true << true;
}

// A link another user left in a folder everyone writes to (as /tmp) is not followed: the report
// would replace a file of that user's choosing. The writer's own links there, and links in other
// folders, lead to their file.
void TstReportFile::linksOfOthersInASharedFolder()
{
    QFETCH(int, folderMode);
    QFETCH(bool, othersLink);
    QFETCH(bool, followed);
    static int row = 0;
    const QString folder = m_dir.filePath(QStringLiteral("shared%1").arg(row++));
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(::chmod(QFile::encodeName(folder).constData(), mode_t(folderMode)) == 0);
    const QString chosen = m_dir.filePath(QStringLiteral("chosen%1.doc").arg(row));
    QVERIFY(writeFile(chosen, "a private file"));
    const QString target = QDir(folder).filePath(QStringLiteral("report.pdf"));
    QVERIFY(QFile::link(chosen, target));
    if (othersLink && ::lchown(QFile::encodeName(target).constData(), 65534, 65534) != 0)
        QSKIP(qPrintable(QStringLiteral("a link of another user cannot be made here: %1")
                             .arg(QString::fromLocal8Bit(std::strerror(errno)))));
    int error = -1;
    ReportFile::writtenPath(target, &error);
    ReportFile::Fault fault;
    const bool saved = writeReport(target, "new report", &fault);
    QVERIFY(QFileInfo(target).isSymLink());
    QCOMPARE(hiddenIn(folder), QStringList());
    if (followed) {
        QCOMPARE(error, 0);
        QVERIFY(saved);
        QCOMPARE(readAll(chosen), QByteArray("new report"));
        return;
    }
    QCOMPARE(error, EACCES);
    QVERIFY(!saved);
    QCOMPARE(fault.error, EACCES);
    QCOMPARE(readAll(chosen), QByteArray("a private file"));
}

void TstReportFile::linksTheSystemGivesUpOn_data()
{
    QTest::addColumn<int>("links"); // the links in a row to the report's file
    QTest::addColumn<bool>("loop"); // the last link leads back to the first
    QTest::newRow("a loop of two links") << 2 << true;
    QTest::newRow("a link to itself") << 1 << true;
    QTest::newRow("40 links in a row") << 40 << false;
    QTest::newRow("41 links in a row") << 41 << false;
}

// A name the system cannot open for the links it leads through (a loop, or more links in a row
// than it follows) is no report saved: the write fails with the system's reason, told as other
// failed writes are, and every link stays as it was. As many links as the system follows lead
// to the report's file.
void TstReportFile::linksTheSystemGivesUpOn()
{
    QFETCH(int, links);
    QFETCH(bool, loop);
    const QString folder
        = m_dir.filePath(QStringLiteral("loop-%1-%2").arg(links).arg(loop ? "loop" : "row"));
    QVERIFY(QDir().mkpath(folder));
    const auto link
        = [&](int i) { return QDir(folder).filePath(QStringLiteral("l%1.pdf").arg(i)); };
    const QString real = QDir(folder).filePath(QStringLiteral("real.pdf"));
    QVERIFY(writeFile(real, "old report"));
    for (int i = 0; i < links; ++i) {
        const bool last = i == links - 1;
        const QString to = !last
            ? QFileInfo(link(i + 1)).fileName()
            : (loop ? QFileInfo(link(0)).fileName() : QStringLiteral("real.pdf"));
        QVERIFY(QFile::link(to, link(i)));
    }
    const QString target = link(0);
    // What the system itself says of the name.
    errno = 0;
    const int fd = ::open(QFile::encodeName(target).constData(), O_RDONLY | O_CLOEXEC);
    const int systemError = fd < 0 ? errno : 0;
    if (fd >= 0)
        ::close(fd);
    const bool givesUp = loop || links > 40;
    QCOMPARE(systemError, givesUp ? ELOOP : 0);

    int error = -1;
    const QString written = ReportFile::writtenPath(target, &error);
    ReportFile::Fault fault;
    const bool saved = writeReport(target, "new report", &fault);
    for (int i = 0; i < links; ++i)
        QVERIFY2(QFileInfo(link(i)).isSymLink(), qPrintable(link(i)));
    QCOMPARE(hiddenIn(folder), QStringList());
    QString problem;
    const QString checked = ReportExportChecks::reportPath(QStringLiteral("PDF"), target, &problem);
    if (!givesUp) {
        QCOMPARE(error, 0);
        QCOMPARE(written, QFileInfo(real).canonicalFilePath());
        QVERIFY(saved);
        QCOMPARE(readAll(real), QByteArray("new report"));
        QCOMPARE(checked, target);
        QCOMPARE(problem, QString());
        return;
    }
    QCOMPARE(error, ELOOP);
    QVERIFY(!saved);
    QCOMPARE(fault.error, ELOOP);
    QCOMPARE(fault.folder, QFileInfo(target).absolutePath());
    QCOMPARE(readAll(real), QByteArray("old report"));
    const QString reason = QString::fromLocal8Bit(std::strerror(ELOOP));
    const QString text = ReportExportChecks::saveFailureText(fault);
    QCOMPARE(
        text, QStringLiteral("生成报表失败!\n报表未能保存到：%1（%2）").arg(fault.folder, reason));
    QCOMPARE(checked, QString());
    QVERIFY2(problem.contains(reason), qPrintable(problem));
}

void TstReportFile::namesAsLongAsTheDiskTakes_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("taken");
    QTest::newRow("248 bytes") << QString(244, QLatin1Char('a')) + ".pdf" << true;
    QTest::newRow("255 bytes") << QString(251, QLatin1Char('b')) + ".pdf" << true;
    QTest::newRow("255 bytes of wide characters")
        << QString(83, QChar(0x62A5)) + QStringLiteral("rp.pdf") << true;
    QTest::newRow("256 bytes") << QString(252, QLatin1Char('c')) + ".pdf" << false;
}

// Any name the disk takes can be a report's: the temporaries' names are short whatever the
// report's name; a name the disk does not take is no fault of the folder's room.
void TstReportFile::namesAsLongAsTheDiskTakes()
{
    QFETCH(QString, name);
    QFETCH(bool, taken);
    QVERIFY(QFile::encodeName(name).size() >= 248);
    const QString folder = m_dir.filePath(QStringLiteral("names"));
    QVERIFY(QDir().mkpath(folder));
    const QString target = QDir(folder).filePath(name);
    QString problem;
    const QString path = ReportExportChecks::reportPath(QStringLiteral("PDF"), target, &problem);
    if (!taken) {
        QCOMPARE(path, QString());
        QCOMPARE(problem, QStringLiteral("文件名过长（256字节），此保存位置的文件名最多255字节!"));
        return;
    }
    QCOMPARE(path, target);
    QCOMPARE(problem, QString());
    ReportFile::Fault fault;
    QVERIFY2(writeReport(target, "long name", &fault), qPrintable(QString::number(fault.error)));
    QCOMPARE(readAll(target), QByteArray("long name"));
    QCOMPARE(hiddenIn(folder), QStringList());
}

void TstReportFile::failureToldByItsFirstReason_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("reason");
    QTest::newRow("a share failing the write at the close") << "share" << EIO << "";
    QTest::newRow("a full disk whose close fails too") << "full" << ENOSPC << "存储空间已满";
    QTest::newRow("a folder without write permission") << "denied" << EACCES << "没有写入权限";
    QTest::newRow("a read-only disk") << "read-only" << EROFS << "存储位置只读";
}

// A report is told as saved only when every call took it, the close too; and what went wrong is
// told by the first call that failed, never by the calls that failed after it (a commit without
// a temporary, a close after a full disk).
void TstReportFile::failureToldByItsFirstReason()
{
    QFETCH(QString, folder);
    QFETCH(int, error);
    QFETCH(QString, reason);
    std::unique_ptr<SmallDisk> disk;
    QString where = m_dir.filePath(folder);
    if (folder == "full" || folder == "read-only") {
        disk.reset(new SmallDisk(where, 64));
        if (!disk->mounted())
            QSKIP(qPrintable(disk->error()));
    } else {
        QVERIFY(QDir().mkpath(where));
    }
    const QString target = QDir(where).filePath(QStringLiteral("report.pdf"));
    QVERIFY(writeFile(target, "old report"));
    if (folder == "full")
        QVERIFY(fillDisk(where));
    if (folder == "read-only")
        QCOMPARE(QProcess::execute(QStringLiteral("mount"),
                     { QStringLiteral("-o"), QStringLiteral("remount,ro"), where }),
            0);
    if (folder == "share" || folder == "full")
        g_closeFailsIn = QFile::encodeName(where);
    // The user's own rights, not root's: permission bits hold for this thread alone.
    const bool unprivileged = folder == "denied";
    if (unprivileged) {
        QVERIFY(::chmod(QFile::encodeName(m_dir.path()).constData(), 0755) == 0);
        QVERIFY(::chmod(QFile::encodeName(where).constData(), 0755) == 0);
        ::setfsuid(65534);
    }
    ReportFile::Fault fault;
    const bool saved = writeReport(target, QByteArray(64 * 1024, 'x'), &fault);
    if (unprivileged)
        ::setfsuid(0);
    g_closeFailsIn.clear();
    QVERIFY(!saved);
    QCOMPARE(fault.error, error);
    QCOMPARE(fault.folder, where);
    QCOMPARE(readAll(target), QByteArray("old report"));
    QCOMPARE(hiddenIn(where), QStringList());
    const QString text = ReportExportChecks::saveFailureText(fault);
    QVERIFY2(text.startsWith(QStringLiteral("生成报表失败!\n报表未能保存到：%1（").arg(where)),
        qPrintable(text));
    if (!reason.isEmpty())
        QVERIFY2(text.contains(reason), qPrintable(text));
    if (folder == "full")
        QVERIFY2(text.contains(QStringLiteral("，需要64千字节")), qPrintable(text));
    if (folder == "read-only")
        QProcess::execute(
            QStringLiteral("mount"), { QStringLiteral("-o"), QStringLiteral("remount,rw"), where });
}

// Only this program's temporaries whose writer is gone are removed: a temporary still being
// written, files of other names (a user's), and a link under a temporary's name stay.
void TstReportFile::leftoversOfDeadExportsOnly()
{
    const QString folder = m_dir.filePath(QStringLiteral("leftovers"));
    QVERIFY(QDir().mkpath(folder));
    const QString user = QDir(folder).filePath(QStringLiteral("notes.txt"));
    QVERIFY(writeFile(user, "mine"));
    const QStringList others = { QStringLiteral(".mervo-report-abc"),
        QStringLiteral(".mervo-report-ABCDEFGH"), QStringLiteral("mervo-report-abcdefgh"),
        QStringLiteral(".mervo-report-abcdefgh.pdf"), QStringLiteral(".report.pdf.Ab12Cd") };
    for (const QString &name : others)
        QVERIFY(writeFile(QDir(folder).filePath(name), "user's"));
    QVERIFY(QFile::link(user, QDir(folder).filePath(QStringLiteral(".mervo-report-linkedxx"))));
    // A folder of the user's, and a link of a temporary's name to it.
    const QString userFolder = QDir(folder).filePath(QStringLiteral("kept"));
    QVERIFY(QDir().mkpath(userFolder));
    const QString userInFolder = QDir(userFolder).filePath(QStringLiteral("tmp.Ab12Cd34Ef"));
    QVERIFY(writeFile(userInFolder, "mine too"));
    QVERIFY(
        QFile::link(userFolder, QDir(folder).filePath(QStringLiteral(".mervo-report-linkedto"))));
    const QString dead = QDir(folder).filePath(QStringLiteral(".mervo-report-deadbeef"));
    QVERIFY(writeFile(dead, "left by a killed export"));
    // A killed workbook export's scratch folder: the library's file, and a scratch file of the
    // library's that the kill left before the library removed it.
    const QString deadScratch = QDir(folder).filePath(QStringLiteral(".mervo-report-deadf01d"));
    QVERIFY(QDir().mkpath(deadScratch));
    QVERIFY(writeFile(QDir(deadScratch).filePath(QStringLiteral("book.xlsx")), "PK"));
    QVERIFY(writeFile(QDir(deadScratch).filePath(QStringLiteral("tmp.Zx81Qw02Er")), "<xml"));
    ReportFile::Temporary live(folder, 0600);
    QVERIFY(live.isValid());
    QVERIFY(ReportFile::isTemporaryName(QFileInfo(live.path()).fileName()));
    ReportFile::ScratchFolder liveScratch(folder);
    QVERIFY(liveScratch.isValid());
    QVERIFY(ReportFile::isTemporaryName(QFileInfo(liveScratch.path()).fileName()));
    const QString liveScratchFile = QDir(liveScratch.path()).filePath(QStringLiteral("book.xlsx"));
    QVERIFY(writeFile(liveScratchFile, "being written"));

    QStringList removed = ReportFile::removeLeftovers(folder);
    removed.sort();
    QCOMPARE(
        removed, (QStringList { QFileInfo(dead).fileName(), QFileInfo(deadScratch).fileName() }));
    ReportFile::Fault fault;
    QVERIFY(writeReport(QDir(folder).filePath(QStringLiteral("r.pdf")), "report", &fault));
    QVERIFY(QFileInfo::exists(live.path()));
    QCOMPARE(readAll(liveScratchFile), QByteArray("being written"));
    QVERIFY(!QFileInfo::exists(dead));
    QVERIFY(!QFileInfo::exists(deadScratch));
    for (const QString &name : others)
        QCOMPARE(readAll(QDir(folder).filePath(name)), QByteArray("user's"));
    QVERIFY(QFileInfo(QDir(folder).filePath(QStringLiteral(".mervo-report-linkedxx"))).isSymLink());
    QVERIFY(QFileInfo(QDir(folder).filePath(QStringLiteral(".mervo-report-linkedto"))).isSymLink());
    QCOMPARE(readAll(user), QByteArray("mine"));
    QCOMPARE(readAll(userInFolder), QByteArray("mine too"));
}

// A shared folder holds other users' exports: a temporary of another user is never removed,
// even with no writer holding it, for it is not this user's to take; this user's own dead
// temporary beside it goes.
void TstReportFile::leftoversOfOtherUsersStay()
{
    const QString folder = m_dir.filePath(QStringLiteral("leftovers-shared"));
    QVERIFY(QDir().mkpath(folder));
    const QString theirs = QDir(folder).filePath(QStringLiteral(".mervo-report-theirs00"));
    const QString mine = QDir(folder).filePath(QStringLiteral(".mervo-report-mine0000"));
    QVERIFY(writeFile(theirs, "another user's export"));
    QVERIFY(writeFile(mine, "left by a killed export"));
    if (::chown(QFile::encodeName(theirs).constData(), 65534, 65534) != 0)
        QSKIP(qPrintable(QStringLiteral("a file of another user cannot be made here: %1")
                             .arg(QString::fromLocal8Bit(std::strerror(errno)))));

    QCOMPARE(ReportFile::removeLeftovers(folder), QStringList { QFileInfo(mine).fileName() });
    ReportFile::Fault fault;
    QVERIFY(writeReport(QDir(folder).filePath(QStringLiteral("r.pdf")), "report", &fault));
    QCOMPARE(readAll(theirs), QByteArray("another user's export"));
    QVERIFY(!QFileInfo::exists(mine));
    QCOMPARE(hiddenIn(folder), QStringList { QFileInfo(theirs).fileName() });
}

void TstReportFile::onlyTheReportAndOurTemporariesAreMade_data()
{
    killedExportThenAnother_data();
}

// Every name an export makes in the report's folder, even for an instant: the report, and
// temporaries of this program's names, which a later export can take for a killed one's and
// remove. A scratch file of the workbook library's, made there and removed at once, would be
// left among the user's files by a kill at that instant.
void TstReportFile::onlyTheReportAndOurTemporariesAreMade()
{
    QFETCH(QString, format);
    const QString folder = m_dir.filePath(QStringLiteral("made-") + format);
    QVERIFY(QDir().mkpath(folder));
    const QString name = format == "PDF" ? QStringLiteral("r.pdf") : QStringLiteral("r.xlsx");
    const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    QVERIFY(watch >= 0);
    QVERIFY(
        ::inotify_add_watch(watch, QFile::encodeName(folder).constData(), IN_CREATE | IN_MOVED_TO)
        >= 0);
    const bool made = generate(inputs(format, 60, QDir(folder).filePath(name)));
    QByteArray events;
    char chunk[64 * 1024];
    ssize_t n;
    while ((n = ::read(watch, chunk, sizeof chunk)) > 0)
        events.append(chunk, int(n));
    ::close(watch);
    QVERIFY(made);
    QStringList names;
    for (int at = 0; at < events.size();) {
        const auto *event = reinterpret_cast<const inotify_event *>(events.constData() + at);
        QVERIFY(!(event->mask & IN_Q_OVERFLOW));
        if (event->len > 0)
            names << QFile::decodeName(event->name);
        at += int(sizeof(inotify_event) + event->len);
    }
    QVERIFY(names.contains(name));
    for (const QString &madeName : names)
        QVERIFY2(madeName == name || ReportFile::isTemporaryName(madeName), qPrintable(madeName));
}

void TstReportFile::killedExportThenAnother_data()
{
    QTest::addColumn<QString>("format");
    QTest::newRow("PDF") << "PDF";
    QTest::newRow("workbook") << "Excel";
}

// An export killed while it writes leaves its temporaries and the report it replaces whole; the
// next export into that folder removes them, and leaves no hidden file itself.
void TstReportFile::killedExportThenAnother()
{
    QFETCH(QString, format);
    const QString folder = m_dir.filePath(QStringLiteral("killed-") + format);
    QVERIFY(QDir().mkpath(folder));
    const QString name = format == "PDF" ? QStringLiteral("r.pdf") : QStringLiteral("r.xlsx");
    const QString target = QDir(folder).filePath(name);
    // Another program exports into the folder again and again; it is killed once it has made the
    // report and a temporary of its has bytes on the disk, and again until a kill falls in the
    // middle of a write.
    const auto whole = [&] {
        if (format == "PDF")
            return readAll(target).trimmed().endsWith("%%EOF");
        return !WorkbookReader::read(target).value("sheets").toArray().isEmpty();
    };
    QStringList left;
    for (int kill = 0; kill < 20 && left.isEmpty(); ++kill) {
        QProcess exporter;
        exporter.start(QCoreApplication::applicationFilePath(),
            { QStringLiteral("--export-forever"), format, target });
        QVERIFY(exporter.waitForStarted(60000));
        QElapsedTimer waited;
        waited.start();
        bool writing = false;
        while (!writing && waited.elapsed() < 120000 && exporter.state() == QProcess::Running) {
            for (const QString &hidden : hiddenIn(folder)) {
                const QFileInfo file(QDir(folder).filePath(hidden));
                writing = writing || (file.isFile() && file.size() > 0);
            }
            writing = writing && QFileInfo::exists(target);
            if (!writing)
                QThread::msleep(1);
        }
        QVERIFY2(writing, exporter.readAllStandardError().constData());
        ::kill(pid_t(exporter.processId()), SIGKILL);
        QVERIFY(exporter.waitForFinished(60000));
        left = hiddenIn(folder);
        QVERIFY2(whole(), qPrintable(QStringLiteral("kill %1").arg(kill)));
    }
    QVERIFY(!left.isEmpty());
    for (const QString &hidden : left)
        QVERIFY2(ReportFile::isTemporaryName(hidden), qPrintable(hidden));

    QVERIFY(generate(inputs(format, 60, target)));
    QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
        QStringList { name });
}

// The workbook library writes a scratch file per part; a full system temporary folder changes
// nothing for a workbook whose own folder has room, and nothing of it lands there.
void TstReportFile::workbookWithAFullSystemTemporaryFolder()
{
    SmallDisk full(64);
    if (!full.mounted())
        QSKIP(qPrintable(full.error()));
    QVERIFY(fillDisk(full.path()));
    const QString folder = m_dir.filePath(QStringLiteral("roomy"));
    QVERIFY(QDir().mkpath(folder));
    const QString target = QDir(folder).filePath(QStringLiteral("r.xlsx"));
    const QByteArray old = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(full.path()));
    ReportFile::Fault fault;
    const bool written = generate(inputs(QStringLiteral("Excel"), 300, target), &fault);
    if (old.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", old);
    QVERIFY2(written, qPrintable(ReportExportChecks::saveFailureText(fault)));
    QVERIFY(!WorkbookReader::read(target).value("sheets").toArray().isEmpty());
    QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
        QStringList { QStringLiteral("r.xlsx") });
    QCOMPARE(QDir(full.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
        QStringList { QStringLiteral("ballast") });
}

void TstReportFile::workbookOnAFullDisk_data()
{
    QTest::addColumn<bool>("inodes"); // false: no byte left; true: one file left
    QTest::newRow("no byte left") << false;
    QTest::newRow("room for one more file") << true;
}

// A workbook on a disk that fills: told as the full disk it meets, with nothing left there. The
// last file a disk takes is the output's temporary; its scratch folder then finds no room.
void TstReportFile::workbookOnAFullDisk()
{
    QFETCH(bool, inodes);
    SmallDisk full(inodes ? 4096 : 64, inodes ? 16 : 0);
    if (!full.mounted())
        QSKIP(qPrintable(full.error()));
    const QDir disk(full.path());
    if (inodes) {
        // Files until the disk takes no more, and one of them removed again.
        int made = 0;
        while (writeFile(disk.filePath(QStringLiteral("f%1").arg(made)), ""))
            ++made;
        QVERIFY(made > 0);
        QVERIFY(QFile::remove(disk.filePath(QStringLiteral("f0"))));
    } else {
        QVERIFY(fillDisk(full.path()));
    }
    const QStringList before
        = disk.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    ReportFile::Fault fault;
    QVERIFY(!generate(
        inputs(QStringLiteral("Excel"), 60, disk.filePath(QStringLiteral("r.xlsx"))), &fault));
    QCOMPARE(fault.error, ENOSPC);
    QCOMPARE(fault.folder, full.path());
    const QString text = ReportExportChecks::saveFailureText(fault);
    QVERIFY2(text.contains(QStringLiteral("存储空间已满")), qPrintable(text));
    QCOMPARE(disk.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), before);
}

// A scratch folder made but not opened (the process has no descriptor left) is told by that
// reason and goes again: no other name is tried, and nothing is left in the user's folder.
void TstReportFile::scratchFolderWithoutADescriptorLeft()
{
    const QString folder = m_dir.filePath(QStringLiteral("no-descriptor"));
    QVERIFY(QDir().mkpath(folder));
    struct rlimit limit;
    QVERIFY(::getrlimit(RLIMIT_NOFILE, &limit) == 0);
    std::vector<int> taken;
    int error = 0;
    {
        const struct rlimit low
        {
            256, limit.rlim_max
        };
        QVERIFY(::setrlimit(RLIMIT_NOFILE, &low) == 0);
        for (int fd; (fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0;)
            taken.push_back(fd);
        const ReportFile::ScratchFolder scratch(folder);
        error = scratch.isValid() ? 0 : scratch.error();
    }
    for (int fd : taken)
        ::close(fd);
    QVERIFY(::setrlimit(RLIMIT_NOFILE, &limit) == 0);
    QCOMPARE(error, EMFILE);
    QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
        QStringList());
}

void TstReportFile::scratchFolderIsPrivateUnderAnyUmask_data()
{
    QTest::addColumn<int>("umask");
    QTest::newRow("umask 022") << 022;
    QTest::newRow("umask 002") << 002;
    QTest::newRow("umask 000") << 0;
}

// The workbook's scratch copy lies in the report's folder while the export runs: its folder is
// the user's alone whatever the umask lets other files be.
void TstReportFile::scratchFolderIsPrivateUnderAnyUmask()
{
    QFETCH(int, umask);
    const QString folder = m_dir.filePath(QStringLiteral("scratch-umask-%1").arg(umask));
    QVERIFY(QDir().mkpath(folder));
    const Umask mask { mode_t(umask) };
    const ReportFile::ScratchFolder scratch(folder);
    QVERIFY(scratch.isValid());
    QCOMPARE(int(modeOf(scratch.path())), 0700);
}

// The program of the killed-export test: exports the report again and again until killed.
static int exportForever(int argc, char **argv)
{
    QApplication app(argc, argv);
    Fonts::installSubstitutions();
    const ReportInputs in
        = inputs(QString::fromLocal8Bit(argv[2]), 2000, QFile::decodeName(argv[3]));
    for (;;) {
        if (!generate(in))
            return 1;
    }
}

int main(int argc, char **argv)
{
    if (argc == 4 && qstrcmp(argv[1], "--export-forever") == 0)
        return exportForever(argc, argv);
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TstReportFile test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_reportfile.moc"
