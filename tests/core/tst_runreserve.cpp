#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QtTest>

#include "FolderCheck.h"
#include "RunReserve.h"
#include "Tool.h"
#include "support/SmallDisk.h"

#include <cerrno>

namespace {

qint64 freeBytes(const QString &folder)
{
    return QStorageInfo(folder).bytesAvailable();
}

// Leaves `kilobytes` of room on the disk (a filler file takes the rest).
bool leave(const QString &folder, qint64 kilobytes)
{
    QFile filler(QDir(folder).filePath(QStringLiteral("ballast")));
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    const qint64 bytes = freeBytes(folder) - kilobytes * 1024;
    const QByteArray block(4096, 'x');
    for (qint64 at = 0; at < bytes; at += block.size()) {
        if (filler.write(block) != block.size())
            return false;
    }
    return freeBytes(folder) == kilobytes * 1024;
}

// Takes all the room a disk has left.
bool fill(const QString &folder)
{
    QFile filler(QDir(folder).filePath(QStringLiteral("filler")));
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
        return false;
    const QByteArray block(4096, 'x');
    while (filler.write(block) == block.size()) { }
    return true;
}

// A folder for endings kept in the user's own folder, the database they are kept for and
// another working folder's, and a manual end stamped by Admin.
struct KeptEndings
{
    QTemporaryDir dir;
    const QString folder = QDir(dir.path()).filePath(QStringLiteral("kept"));
    const QString database = QDir(dir.path()).filePath(QStringLiteral("a/RM-740KD.db3"));
    const QString other = QDir(dir.path()).filePath(QStringLiteral("b/RM-740KD.db3"));
    Tool::OpenRunMark mark = manualEnd();

    static Tool::OpenRunMark manualEnd()
    {
        Tool::OpenRunMark mark;
        mark.endedAt = QStringLiteral("2026-03-01 08:00:05");
        mark.user = QStringLiteral("Admin");
        mark.ending = QStringList { QStringLiteral("在线数据验证手动终止") };
        return mark;
    }
};

} // namespace

// The room a run keeps for its ending, on a real small disk.
class TestRunReserve : public QObject
{
    Q_OBJECT

private slots:
    // On a full disk the reserve's own bytes take a refused ending (no new room needed), what it
    // keeps reads back whole for a start, and the rest of its room is given back for the database.
    // An ending longer than the bytes it still holds is refused and what it kept stays. A reserve
    // that does not fit leaves no file.
    void keepsTheEndingOnAFullDisk()
    {
        SmallDisk disk(1024);
        SKIP_UNLESS_MOUNTED(disk);
        RunReserve reserve;
        QVERIFY(reserve.make(disk.path(), { QStringLiteral("P1"), QStringLiteral("项目'2") },
            256 * 1024, 256 * 1024));
        QCOMPARE(QFileInfo(reserve.path()).size(), 256 * 1024);
        QVERIFY(RunReserve::isReserveName(QFileInfo(reserve.path()).fileName()));
        QVERIFY(fill(disk.path()));
        QCOMPARE(freeBytes(disk.path()), 0);

        Tool::OpenRunMark mark;
        mark.slowPassed = { 0, 3 };
        mark.endedAt = QStringLiteral("2026-03-01 08:00:05");
        mark.user = QStringLiteral("O'Brien");
        mark.ending = QStringList { QStringLiteral("在线数据验证手动终止"),
            QStringLiteral("a \"quoted\", row\nover two lines") };
        QVERIFY(reserve.keep(mark));
        QCOMPARE(freeBytes(disk.path()), 0);
        QVERIFY(reserve.giveBack());
        QVERIFY2(freeBytes(disk.path()) >= 240 * 1024,
            qPrintable(QString::number(freeBytes(disk.path()))));
        QVERIFY(!reserve.giveBack());

        const auto readBack = [&disk] {
            const QList<RunReserve::Left> left = RunReserve::leftIn(disk.path());
            return left.size() == 1 ? left.first() : RunReserve::Left();
        };
        RunReserve::Left left = readBack();
        QCOMPARE(left.projects, (QStringList { "P1", "项目'2" }));
        QCOMPARE(left.mark.toText(), mark.toText());

        Tool::OpenRunMark longer = mark;
        longer.ending << QStringLiteral("采集结束");
        QVERIFY(!reserve.keep(longer));
        QCOMPARE(readBack().mark.toText(), mark.toText());

        reserve.remove();
        QVERIFY(RunReserve::leftIn(disk.path()).isEmpty());
        QVERIFY(fill(disk.path()));
        RunReserve none;
        QVERIFY(!none.make(disk.path(), { QStringLiteral("P1") }, 64 * 1024));
        QVERIFY(!none.isMade());
        QCOMPARE(none.error(), ENOSPC);
        QCOMPARE(QDir(disk.path()).entryList(QDir::Files | QDir::Hidden), QStringList { "filler" });
    }

    // The reserve takes a megabyte where the disk has it, half of what is free where it has less
    // (the run's scans need the rest), never less than the ending's need, and nothing where not
    // even the need fits: no file is left then, and the reason is room. The room asked for the
    // run's first scans stays free beside it: where the need and that room do not both fit, no
    // reserve is made either.
    void sizedToTheRoom_data()
    {
        QTest::addColumn<int>("freeKb");
        QTest::addColumn<int>("scansKb"); // the room left for the scans
        QTest::addColumn<int>("expectedKb"); // 0: not made
        // The need is 128 KB.
        QTest::newRow("room for a megabyte") << 4000 << 0 << 1024;
        QTest::newRow("just under twice a megabyte") << 2040 << 0 << 1020;
        QTest::newRow("500 KB free") << 500 << 0 << 250;
        QTest::newRow("twice the need") << 256 << 0 << 128;
        QTest::newRow("just the need") << 128 << 0 << 128;
        QTest::newRow("a page short of the need") << 124 << 0 << 0;
        QTest::newRow("full") << 0 << 0 << 0;
        QTest::newRow("half, the scans' room beside it") << 500 << 64 << 250;
        // Half of what is free would take some of the scans' room: the reserve leaves it.
        QTest::newRow("the scans' room bounds it") << 500 << 300 << 200;
        QTest::newRow("the need and the scans' room") << 192 << 64 << 128;
        QTest::newRow("a page short of the need and the scans' room") << 188 << 64 << 0;
        QTest::newRow("the need, no room for scans") << 128 << 64 << 0;
    }
    void sizedToTheRoom()
    {
        QFETCH(int, freeKb);
        QFETCH(int, scansKb);
        QFETCH(int, expectedKb);
        SmallDisk disk(4096);
        SKIP_UNLESS_MOUNTED(disk);
        QVERIFY(leave(disk.path(), freeKb));
        QCOMPARE(FolderCheck::freeBytes(disk.path()), qint64(freeKb) * 1024);
        RunReserve reserve;
        const bool made = reserve.make(disk.path(), { QStringLiteral("P1") }, 128 * 1024,
            RunReserve::DefaultBytes, qint64(scansKb) * 1024);
        QCOMPARE(made, expectedKb > 0);
        QCOMPARE(reserve.isMade(), made);
        if (made) {
            QCOMPARE(reserve.size(), qint64(expectedKb) * 1024);
            QCOMPARE(QFileInfo(reserve.path()).size(), qint64(expectedKb) * 1024);
            QVERIFY(FolderCheck::freeBytes(disk.path()) >= qint64(scansKb) * 1024);
        } else {
            QCOMPARE(reserve.error(), ENOSPC);
            QCOMPARE(
                QDir(disk.path()).entryList(QDir::Files | QDir::Hidden), QStringList { "ballast" });
        }
    }

    // Another writer fills the disk while the reserve is being written, after a given number of
    // its 64 KB blocks: once the ending's need is written, the reserve is kept at the whole blocks
    // the disk gave, and says no more room than the file holds; the ending still fits in it.
    // Stopped short of the need, it is dropped and leaves no file.
    void writesStoppedByAFullDisk_data()
    {
        QTest::addColumn<int>("fullAfterBlocks");
        QTest::addColumn<bool>("kept");
        // The need is 200 KB: three blocks and a bit.
        QTest::newRow("full after the first block") << 1 << false;
        QTest::newRow("full after three blocks, short of the need") << 3 << false;
        QTest::newRow("full after four blocks, the need written") << 4 << true;
        QTest::newRow("full after eight blocks") << 8 << true;
    }
    void writesStoppedByAFullDisk()
    {
        QFETCH(int, fullAfterBlocks);
        QFETCH(bool, kept);
        SmallDisk disk(4096);
        SKIP_UNLESS_MOUNTED(disk);
        int blocks = 0;
        qint64 heldWhenFull = 0;
        // Some room is left, less than a block: the next write is cut short.
        RunReserve::setBlockHook([&](qint64 written) {
            if (++blocks == fullAfterBlocks) {
                heldWhenFull = written;
                QVERIFY(leave(disk.path(), 20));
            }
        });
        RunReserve reserve;
        const bool made = reserve.make(disk.path(), { QStringLiteral("P1") }, 200 * 1024);
        RunReserve::setBlockHook({});
        QVERIFY2(heldWhenFull > 0, "the disk was not filled during the writes");
        QCOMPARE(made, kept);
        QCOMPARE(reserve.isMade(), kept);
        if (!kept) {
            QCOMPARE(reserve.error(), ENOSPC);
            QCOMPARE(
                QDir(disk.path()).entryList(QDir::Files | QDir::Hidden), QStringList { "ballast" });
            return;
        }
        QCOMPARE(reserve.size(), heldWhenFull);
        QCOMPARE(QFileInfo(reserve.path()).size(), heldWhenFull);
        QVERIFY(reserve.size() >= 200 * 1024);
        QVERIFY(fill(disk.path()));
        const Tool::OpenRunMark mark = KeptEndings::manualEnd();
        QVERIFY(reserve.keep(mark));
        QVERIFY(reserve.giveBack());
        QVERIFY2(freeBytes(disk.path()) >= heldWhenFull - 4096,
            qPrintable(QString::number(freeBytes(disk.path()))));
        QCOMPARE(RunReserve::leftIn(disk.path()).value(0).mark.ending, mark.ending);
        reserve.remove();
    }

    // The need grows with the project rows the ending rewrites (their overflow pages) and with
    // the page size; a file of unknown page size counts 4 KB pages.
    void endingNeed()
    {
        const qint64 small = RunReserve::endingNeed(4096, { 500, 500 });
        QCOMPARE(small, 2 * (8 + 2 * 2) * 4096 + 16 * 1024);
        QCOMPARE(RunReserve::endingNeed(0, { 500, 500 }), small);
        // Three projects of 400 channels with long coefficient texts: some 30 KB a row.
        const qint64 large = RunReserve::endingNeed(4096, { 30000, 30000, 30000 });
        QCOMPARE(large, 2 * (8 + 3 * (30000 / 4032 + 2)) * 4096 + 16 * 1024);
        QVERIFY(large < RunReserve::DefaultBytes);
        QVERIFY(RunReserve::endingNeed(65536, { 500 }) > small);
    }

    // An ending kept in the user's own folder reads back whole for the database it names and
    // for no other (another working folder's runs are not this start's); written again, the
    // same file holds the new ending; a folder that takes no file keeps nothing.
    void keptElsewhereForItsDatabase()
    {
        KeptEndings k;
        QString path;
        QVERIFY(RunReserve::keepElsewhere(k.database, { "P1", "P2" }, k.mark, path, k.folder));
        QVERIFY(QFileInfo(path).dir() == QDir(k.folder));
        QCOMPARE(QFileInfo(path).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup),
            QFileDevice::Permissions());
        k.mark.ending << QStringLiteral("采集结束");
        const QString first = path;
        QVERIFY(RunReserve::keepElsewhere(k.database, { "P1", "P2" }, k.mark, path, k.folder));
        QCOMPARE(path, first);
        QCOMPARE(QDir(k.folder).entryList(QDir::Files).size(), 1);

        const QList<RunReserve::Left> kept = RunReserve::keptElsewhere(k.database, k.folder);
        QCOMPARE(kept.size(), 1);
        QCOMPARE(kept.first().path, path);
        QCOMPARE(kept.first().projects, (QStringList { "P1", "P2" }));
        QCOMPARE(kept.first().mark.toText(), k.mark.toText());
        QVERIFY(RunReserve::keptElsewhere(k.other, k.folder).isEmpty());

        // A file where the folder should be: nothing can be kept there.
        QFile blocker(QDir(k.dir.path()).filePath(QStringLiteral("blocked")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        QString none;
        QVERIFY(!RunReserve::keepElsewhere(k.database, { "P1" }, k.mark, none,
            QDir(blocker.fileName()).filePath(QStringLiteral("kept"))));
        QVERIFY(none.isEmpty());
    }

    // On a full disk nothing is called kept that a start could not read whole: a first keep
    // leaves no file at all, and a longer ending over a kept one leaves that one as it was.
    void keptElsewhereOnAFullDisk()
    {
        SmallDisk disk(256);
        SKIP_UNLESS_MOUNTED(disk);
        const QString folder = QDir(disk.path()).filePath(QStringLiteral("kept"));
        const QString database = QDir(disk.path()).filePath(QStringLiteral("RM-740KD.db3"));
        Tool::OpenRunMark mark = KeptEndings::manualEnd();
        QString kept;
        QVERIFY(RunReserve::keepElsewhere(database, { "P1" }, mark, kept, folder));
        QVERIFY(fill(disk.path()));
        QCOMPARE(freeBytes(disk.path()), 0);

        // Longer than the block the file has: it needs room the disk no longer gives.
        Tool::OpenRunMark longer = mark;
        for (int i = 0; i < 200; ++i)
            longer.ending << QStringLiteral("通讯异常后继续采集：设备2_LX30-RM，第%1次").arg(i);
        QString path = kept;
        QVERIFY(!RunReserve::keepElsewhere(database, { "P1" }, longer, path, folder));
        QString fresh;
        QVERIFY(!RunReserve::keepElsewhere(database, { "P2" }, longer, fresh, folder));
        QVERIFY(fresh.isEmpty());
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden),
            QStringList { QFileInfo(kept).fileName() });
        QList<RunReserve::Left> unreadable;
        const QList<RunReserve::Left> left
            = RunReserve::keptElsewhere(database, folder, &unreadable);
        QVERIFY(unreadable.isEmpty());
        QCOMPARE(left.size(), 1);
        QCOMPARE(left.first().mark.toText(), mark.toText());
    }

    // A reserve's head names its database: a start of another database in the same folder
    // leaves it alone, its own start and one that names none find it.
    void reserveNamesItsDatabase()
    {
        KeptEndings k;
        QVERIFY(QDir().mkpath(k.folder));
        RunReserve reserve;
        QVERIFY(reserve.make(k.folder, { "P1" }, 16 * 1024, 16 * 1024, 0, k.database));
        QVERIFY(reserve.keep(k.mark));
        const QString theirs = QDir(k.folder).filePath(QStringLiteral("other.db3"));
        QVERIFY(RunReserve::leftIn(k.folder, theirs).isEmpty());
        QCOMPARE(RunReserve::leftIn(k.folder, k.database).size(), 1);
        QCOMPARE(RunReserve::leftIn(k.folder).size(), 1);
        QCOMPARE(RunReserve::leftIn(k.folder, k.database).first().mark.toText(), k.mark.toText());
        reserve.remove();
    }

    // A kept file that cannot be read whole (cut short, garbled anywhere, empty, without its
    // database or its ending) keeps no ending: it is handed back as unreadable, with why. Only a
    // whole head naming another database makes a file that database's start's alone. A whole
    // file beside it still reads.
    void unreadableKeptFiles_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<bool>("ours");
        QTest::addColumn<QString>("fault");
        // Whether the other database's start takes it as its own (no name left to tell).
        QTest::addColumn<bool>("theirsToo");
        // Only a whole head names a database for sure: what is read out of a damaged one may be
        // damaged itself, so every start tells it.
        QTest::newRow("cut short") << "cut" << true << "内容不完整或已损坏" << true;
        QTest::newRow("cut short, another database's")
            << "cut-other" << true << "内容不完整或已损坏" << true;
        QTest::newRow("garbled") << "garbled" << true << "内容不完整或已损坏" << true;
        QTest::newRow("garbled inside its database's name")
            << "garbled-name" << true << "内容不完整或已损坏" << true;
        QTest::newRow("empty") << "empty" << true << "文件为空" << true;
        QTest::newRow("no head") << "headless" << true << "文件头不符" << true;
        // Whole, but not what a kept ending is written as.
        QTest::newRow("whole, without its ending")
            << "no-ending" << true << "无采集结束记录" << false;
        QTest::newRow("whole, without its database")
            << "no-database" << true << "未写明数据库" << true;
    }
    void unreadableKeptFiles()
    {
        QFETCH(QString, damage);
        QFETCH(bool, ours);
        QFETCH(QString, fault);
        QFETCH(bool, theirsToo);
        KeptEndings k;
        QString whole;
        QVERIFY(RunReserve::keepElsewhere(k.database, { "P1" }, k.mark, whole, k.folder));
        QString damaged;
        QVERIFY(RunReserve::keepElsewhere(damage == "cut-other" ? k.other
                    : damage == "no-database"                 ? QString()
                                                              : k.database,
            { "P2" }, damage == "no-ending" ? Tool::OpenRunMark() : k.mark, damaged, k.folder));
        if (damage != "no-ending" && damage != "no-database") {
            QFile file(damaged);
            QVERIFY(file.open(QIODevice::ReadWrite));
            QByteArray bytes = file.readAll();
            // The database is named first: a cut or a garble past it keeps its name.
            const int named = bytes.indexOf("\"database\"");
            QVERIFY(named > 0 && named < bytes.size() / 2);
            if (damage == "cut" || damage == "cut-other")
                bytes.truncate(bytes.size() - 3);
            else if (damage == "garbled")
                bytes.replace(bytes.size() - 30, 20, QByteArray(20, '\x01'));
            else if (damage == "garbled-name")
                bytes.replace(named + 14, 4, QByteArray(4, '\x01'));
            else if (damage == "empty")
                bytes.clear();
            else
                bytes.remove(0, 5);
            QVERIFY(file.resize(0));
            QCOMPARE(file.write(bytes), qint64(bytes.size()));
            file.close();
        }

        QList<RunReserve::Left> unreadable;
        const QList<RunReserve::Left> kept
            = RunReserve::keptElsewhere(k.database, k.folder, &unreadable);
        QCOMPARE(kept.size(), 1);
        QCOMPARE(kept.first().path, whole);
        QCOMPARE(unreadable.size(), ours ? 1 : 0);
        if (ours) {
            QCOMPARE(unreadable.first().path, damaged);
            QVERIFY2(
                unreadable.first().fault.startsWith(fault), qPrintable(unreadable.first().fault));
            QVERIFY(!unreadable.first().mark.ended());
        }
        // Another database's start leaves it alone, whether it can read the name or not.
        QList<RunReserve::Left> theirs;
        RunReserve::keptElsewhere(k.other, k.folder, &theirs);
        QCOMPARE(theirs.size(), theirsToo ? 1 : 0);
    }
};

QTEST_GUILESS_MAIN(TestRunReserve)
#include "tst_runreserve.moc"
