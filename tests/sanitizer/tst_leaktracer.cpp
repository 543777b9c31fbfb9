#include <QCoreApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

#include <cstdio>
#include <dlfcn.h>

// The leak check at the end of a sanitized test program: a thread block of a library loaded at
// run time that the runtime could take for a block with an old glibc's header (it starts 16 bytes
// into a page) no longer makes the leak check's tracer crash, and a leak is still found. Each
// case runs in a child (this program again) with the suite's sanitizer options, the leak check
// on, and the smallest redzones, with which such a block always starts 16 bytes into a page.
class TestLeakTracer : public QObject
{
    Q_OBJECT

private slots:
    void leakCheckEnds_data();
    void leakCheckEnds();
};

void TestLeakTracer::leakCheckEnds_data()
{
    QTest::addColumn<QString>("scenario");
    QTest::addColumn<bool>("leaks");
    QTest::newRow("thread block 16 bytes into a page") << "block" << false;
    QTest::newRow("a leak beside it") << "leak" << true;
}

void TestLeakTracer::leakCheckEnds()
{
    QFETCH(QString, scenario);
    QFETCH(bool, leaks);
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The last occurrence of a flag wins: the leak check on again for this child.
    env.insert(QStringLiteral("ASAN_OPTIONS"),
        env.value(QStringLiteral("ASAN_OPTIONS"))
            + QStringLiteral(":detect_leaks=1:redzone=16:max_redzone=16"));
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), { QStringLiteral("--child"), scenario });
    QVERIFY(child.waitForFinished(120000));
    const QString out = QString::fromLocal8Bit(child.readAllStandardOutput());
    const QString err = QString::fromLocal8Bit(child.readAllStandardError());
    QVERIFY2(out.contains(QStringLiteral("page offset 16")), qPrintable(out + err));
    QVERIFY2(!err.contains(QStringLiteral("Tracer caught signal")), qPrintable(err));
    QVERIFY2(!err.contains(QStringLiteral("fatal error")), qPrintable(err));
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    if (leaks) {
        QVERIFY2(err.contains(QStringLiteral("detected memory leaks")), qPrintable(err));
        QVERIFY(child.exitCode() != 0);
    } else {
        QVERIFY2(child.exitCode() == 0, qPrintable(err));
    }
}

// A block only this pointer ever held: forgotten, it is a leak.
int *volatile leaked = nullptr;

static int runChild(const QByteArray &scenario)
{
    void *library = dlopen(MERVO_THREAD_BLOCKS, RTLD_NOW);
    if (!library) {
        std::printf("dlopen: %s\n", dlerror());
        return 2;
    }
    auto touch = reinterpret_cast<char *(*)()>(dlsym(library, "touchThreadBlock"));
    const char *block = touch ? touch() : nullptr;
    std::printf("block at %p, page offset %lu\n", static_cast<const void *>(block),
        static_cast<unsigned long>(reinterpret_cast<quintptr>(block) % 4096));
    std::fflush(stdout);
    if (scenario == "leak") {
        leaked = new int[16];
        leaked = nullptr;
    }
    return 0;
}

int main(int argc, char **argv)
{
    if (argc == 3 && QByteArray(argv[1]) == "--child")
        return runChild(QByteArray(argv[2]));
    QCoreApplication app(argc, argv);
    TestLeakTracer test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_leaktracer.moc"
