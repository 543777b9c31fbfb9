#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>
#include <QtTest>

#include "RunReserve.h"
#include "Tool.h"
#include "support/SmallDisk.h"

namespace {

qint64 freeBytes(const QString &folder)
{
    return QStorageInfo(folder).bytesAvailable();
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
        if (!disk.mounted())
            QSKIP(qPrintable(QStringLiteral("a tmpfs cannot be mounted here: ") + disk.error()));
        RunReserve reserve;
        QVERIFY(reserve.make(
            disk.path(), { QStringLiteral("P1"), QStringLiteral("项目'2") }, 256 * 1024));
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
        QVERIFY(!none.make(disk.path(), { QStringLiteral("P1") }));
        QVERIFY(!none.isMade());
        QCOMPARE(QDir(disk.path()).entryList(QDir::Files | QDir::Hidden), QStringList { "filler" });
    }
};

QTEST_GUILESS_MAIN(TestRunReserve)
#include "tst_runreserve.moc"
