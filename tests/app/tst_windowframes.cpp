#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSet>
#include <QSplashScreen>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "LoginUser.h"
#include "MERVO_Temp.h"
#include "MainWindowFixture.h"
#include "ModalResponder.h"
#include "ParametersOnLine.h"
#include "ScreenFit.h"
#include "SqlCipherDriver.h"
#include "Struct_Context.h"
#include "TestDatabase.h"

Q_DECLARE_METATYPE(QMargins)

using namespace MainWindowFixture;

namespace {

// The panel a laptop's desktop keeps at the foot of the screen.
constexpr int PanelHeight = 40;

// How often the program is started on each display: a first start after an update (its scan
// index to build) on a fresh database, then starts on the same database.
constexpr int StartsPerDisplay = 3;

void print(const QString &line)
{
    std::fputs(qPrintable(line + QLatin1Char('\n')), stdout);
    std::fflush(stdout);
}

// An X server of a given size with a window manager that draws frames (title bar and border)
// around the windows and keeps a panel's room at the foot of the screen; one that gives no
// estimate of a frame before the window is mapped, when `estimates` is false (the window manager
// no longer lists the request among what it supports).
class FramedDisplay
{
public:
    ~FramedDisplay()
    {
        for (QProcess *p : { &m_wm, &m_server }) {
            if (p->state() != QProcess::NotRunning) {
                p->terminate();
                if (!p->waitForFinished(5000)) {
                    p->kill();
                    p->waitForFinished(5000);
                }
            }
        }
    }

    // Empty on success, else why the display could not be had.
    QString start(const QSize &size, int panel, const QString &folder, bool estimates = true)
    {
        // The server picks a free display number and writes it once it takes connections.
        m_server.start(QStringLiteral("Xvfb"),
            { QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                QStringLiteral("0"),
                QStringLiteral("%1x%2x24").arg(size.width()).arg(size.height()),
                QStringLiteral("-nolisten"), QStringLiteral("tcp") });
        if (!m_server.waitForStarted(10000))
            return QStringLiteral("Xvfb does not start: ") + m_server.errorString();
        QElapsedTimer clock;
        clock.start();
        QByteArray number;
        while (!number.contains('\n') && clock.elapsed() < 20000
            && m_server.state() == QProcess::Running) {
            m_server.waitForReadyRead(200);
            number += m_server.readAllStandardOutput();
        }
        if (!number.contains('\n'))
            return QStringLiteral("Xvfb gave no display: ")
                + QString::fromLocal8Bit(m_server.readAllStandardError());
        m_display = QLatin1Char(':') + QString::fromLatin1(number.trimmed());

        const QString config = QDir(folder).filePath(QStringLiteral("rc.xml"));
        QFile rc(config);
        if (!rc.open(QIODevice::WriteOnly))
            return QStringLiteral("cannot write ") + config;
        rc.write(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                "<openbox_config xmlns=\"http://openbox.org/3.4/rc\">\n"
                                "  <margins><top>0</top><bottom>%1</bottom><left>0</left>"
                                "<right>0</right></margins>\n"
                                "  <desktops><number>1</number></desktops>\n"
                                "</openbox_config>\n")
                     .arg(panel)
                     .toUtf8());
        rc.close();
        // The window manager is there once it has published the room it leaves. On a loaded
        // machine openbox has been seen to end with 1 at its start on a new server before it
        // published anything; such a start is the environment's, not the program's, and openbox
        // is started again (twice at most), what it said kept for the message.
        const QString workArea
            = QStringLiteral("0, 0, %1, %2").arg(size.width()).arg(size.height() - panel);
        QStringList ended;
        for (int start = 0; start < 3; ++start) {
            m_wm.setProcessEnvironment(environment());
            m_wm.setProcessChannelMode(QProcess::MergedChannels);
            m_wm.start(QStringLiteral("openbox"),
                { QStringLiteral("--sm-disable"), QStringLiteral("--config-file"), config });
            if (!m_wm.waitForStarted(10000))
                return QStringLiteral("openbox does not start: ") + m_wm.errorString();
            clock.start();
            while (clock.elapsed() < 30000 && m_wm.state() == QProcess::Running) {
                QProcess prop;
                prop.setProcessEnvironment(environment());
                prop.start(QStringLiteral("xprop"),
                    { QStringLiteral("-root"), QStringLiteral("_NET_WORKAREA") });
                prop.waitForFinished(5000);
                if (QString::fromLatin1(prop.readAllStandardOutput()).contains(workArea)) {
                    if (!ended.isEmpty())
                        print(QStringLiteral("openbox started again after: ")
                            + ended.join(QStringLiteral("; ")));
                    return estimates ? QString() : withoutEstimates();
                }
                QTest::qWait(50);
            }
            if (m_wm.state() == QProcess::Running) {
                return QStringLiteral("openbox did not publish the work area %1 (still running "
                                      "after %2 ms)")
                    .arg(workArea)
                    .arg(clock.elapsed());
            }
            ended << QStringLiteral("exited with %1: %2")
                         .arg(m_wm.exitCode())
                         .arg(QString::fromLocal8Bit(m_wm.readAll()).trimmed());
        }
        return QStringLiteral("openbox did not publish the work area %1 (%2)")
            .arg(workArea, ended.join(QStringLiteral("; ")));
    }

    // Takes the request for a frame's estimate off the list of what the window manager
    // supports: a program asks only a window manager that lists it.
    QString withoutEstimates() const
    {
        const QString request = QStringLiteral("_NET_REQUEST_FRAME_EXTENTS");
        auto supported = [this] {
            QProcess prop;
            prop.setProcessEnvironment(environment());
            prop.start(QStringLiteral("xprop"),
                { QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTED") });
            prop.waitForFinished(5000);
            const QString out = QString::fromLatin1(prop.readAllStandardOutput()).trimmed();
            return out.mid(out.indexOf(QLatin1Char('=')) + 1)
                .split(QLatin1Char(','), Qt::SkipEmptyParts);
        };
        QStringList atoms;
        for (const QString &atom : supported()) {
            if (atom.trimmed() != request)
                atoms << atom.trimmed();
        }
        QProcess set;
        set.setProcessEnvironment(environment());
        set.start(QStringLiteral("xprop"),
            { QStringLiteral("-root"), QStringLiteral("-f"), QStringLiteral("_NET_SUPPORTED"),
                QStringLiteral("32a"), QStringLiteral("-set"), QStringLiteral("_NET_SUPPORTED"),
                atoms.join(QLatin1Char(',')) });
        set.waitForFinished(5000);
        const QStringList now = supported();
        if (now.size() != atoms.size() || now.join(QString()).contains(request))
            return QStringLiteral("the frame estimate could not be withdrawn: ") + now.join(',');
        return QString();
    }

    QProcessEnvironment environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), m_display);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        return env;
    }

private:
    QProcess m_server;
    QProcess m_wm;
    QString m_display;
};

QString rectText(const QRect &r)
{
    return QStringLiteral("%1 %2 %3 %4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

} // namespace

// Windows fit the screen by their frame: the run window, the wizard's windows and the main
// window keep their whole frame, title bar included, inside the room a laptop's screen leaves,
// under a window manager that draws frames. With MERVO_SHOTS naming a folder, the screen is saved
// there with each window open.
class TestWindowFrames : public QObject
{
    Q_OBJECT

private slots:
    void fittedKeepsTheFrameInside_data();
    void fittedKeepsTheFrameInside();
    void framesOnALaptopScreen_data();
    void framesOnALaptopScreen();
    void lockMinimisedByTheWindowManagerHoldsTheBoxes();
};

void TestWindowFrames::fittedKeepsTheFrameInside_data()
{
    QTest::addColumn<QRect>("client");
    QTest::addColumn<QSize>("minimum");
    QTest::addColumn<QMargins>("frame");
    QTest::addColumn<QRect>("area");
    QTest::addColumn<bool>("centre");
    QTest::addColumn<QRect>("expected");
    const QMargins frame(1, 20, 1, 5);
    const QRect laptop(0, 0, 1366, 728);
    const QRect small(0, 0, 1280, 680);
    QTest::newRow("fits where it is") << QRect(100, 100, 800, 500) << QSize() << frame << laptop
                                      << false << QRect(100, 100, 800, 500);
    QTest::newRow("too tall at the top: the title bar's room is left") << QRect(
        143, 0, 1080, 811) << QSize() << frame << laptop << false << QRect(143, 20, 1080, 703);
    QTest::newRow("too large both ways")
        << QRect(0, 0, 1400, 900) << QSize() << frame << small << false << QRect(1, 20, 1278, 655);
    QTest::newRow("sticks out at the right and the foot") << QRect(1000, 600, 800,
        500) << QSize() << frame << laptop << false << QRect(565, 223, 800, 500);
    QTest::newRow("taller at least than the room: title bar on the screen") << QRect(0, 300, 1080,
        811) << QSize(1080, 700) << frame << small << false << QRect(1, 20, 1080, 700);
    QTest::newRow("centred") << QRect(0, 0, 800, 500) << QSize() << frame << laptop << true
                             << QRect(283, 122, 800, 500);
    QTest::newRow("centred when too tall")
        << QRect(0, 0, 1080, 811) << QSize() << frame << small << true << QRect(100, 20, 1080, 655);
    QTest::newRow("panel at the top")
        << QRect(143, 0, 1080, 811) << QSize() << frame << QRect(0, 32, 1366, 736) << false
        << QRect(143, 52, 1080, 711);
    QTest::newRow("frame not known") << QRect(143, 0, 1080, 811) << QSize() << QMargins() << laptop
                                     << false << QRect(143, 0, 1080, 728);
    QTest::newRow("no area") << QRect(143, 0, 1080, 811) << QSize() << frame << QRect() << false
                             << QRect(143, 0, 1080, 811);
}

void TestWindowFrames::fittedKeepsTheFrameInside()
{
    QFETCH(QRect, client);
    QFETCH(QSize, minimum);
    QFETCH(QMargins, frame);
    QFETCH(QRect, area);
    QFETCH(bool, centre);
    QFETCH(QRect, expected);
    const QRect placed = ScreenFit::fitted(client, minimum, frame, area, centre);
    QCOMPARE(placed, expected);
    if (area.isEmpty())
        return;
    // The title bar is on the screen whatever happens; the rest of the frame wherever the
    // window's minimum size leaves room for it.
    const QRect framed = placed.marginsAdded(frame);
    QVERIFY(area.contains(framed.topLeft()));
    if (area.marginsRemoved(frame).height() >= minimum.height())
        QVERIFY(area.contains(framed));
}

void TestWindowFrames::framesOnALaptopScreen_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<int>("panel");
    QTest::addColumn<bool>("estimates");
    // A framed window of the program opened and closed before the main window, as the login
    // dialog is: the main window, when nothing framed is on the screen any more, expects the
    // frame last seen.
    QTest::addColumn<bool>("framedBefore");
    QTest::newRow("1366 x 768") << QSize(1366, 768) << PanelHeight << true << false;
    QTest::newRow("1280 x 720") << QSize(1280, 720) << PanelHeight << true << false;
    QTest::newRow("1366 x 768 without a panel") << QSize(1366, 768) << 0 << true << false;
    QTest::newRow("1280 x 720 without a panel") << QSize(1280, 720) << 0 << true << false;
    QTest::newRow("1366 x 768, no frame estimates")
        << QSize(1366, 768) << PanelHeight << false << false;
    QTest::newRow("1366 x 768, no frame estimates, a framed window before the main window")
        << QSize(1366, 768) << PanelHeight << false << true;
}

// The program started several times on one display: at every start the splash is painted (its
// picture, and the message of the first start after an update), the main window is asked for at
// a place where it fits with the frame it is going to get (where the window manager tells that
// frame beforehand), and its whole frame ends up on the screen; on the first start the run window,
// two wizard windows and a window that grows past the screen's foot after its show as well.
void TestWindowFrames::framesOnALaptopScreen()
{
    QFETCH(QSize, screen);
    QFETCH(int, panel);
    QFETCH(bool, estimates);
    QFETCH(bool, framedBefore);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    FramedDisplay display;
    const QString failed = display.start(screen, panel, dir.path(), estimates);
    QVERIFY2(failed.isEmpty(), qPrintable(failed));
    QTemporaryDir work;
    QVERIFY(work.isValid());
    QVERIFY(prepareFolder(work.path()));

    const QRect area(0, 0, screen.width(), screen.height() - panel);
    for (int start = 0; start < StartsPerDisplay; ++start) {
        const bool first = start == 0;
        // The other windows once per size, on the laptop's usual desktop.
        const bool others = first && panel > 0 && !framedBefore;
        const QString which = QStringLiteral("start %1: ").arg(start + 1);
        QProcess child;
        child.setProcessEnvironment(display.environment());
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(),
            { QStringLiteral("--framed-windows"),
                QStringLiteral("%1x%2%3%4")
                    .arg(QString::number(screen.width()), QString::number(screen.height()),
                        panel > 0 ? QString() : QStringLiteral("_nopanel"),
                        estimates ? QString() : QStringLiteral("_noestimates")),
                work.path(), first ? QStringLiteral("update") : QStringLiteral("again"),
                others             ? QStringLiteral("all")
                    : framedBefore ? QStringLiteral("after")
                                   : QStringLiteral("main") });
        QVERIFY(child.waitForStarted(10000));
        QVERIFY2(child.waitForFinished(180000), "the windows did not all open and close");
        const QString out = QString::fromUtf8(child.readAllStandardOutput());
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QVERIFY2(child.exitCode() == 0, qPrintable(which + out));

        // "SPLASH colours n message m", one each time the splash has painted: its picture, not
        // one colour, and on the first start the message's letters over it.
        static const QRegularExpression splashLine(
            QStringLiteral("^SPLASH colours (\\d+) message (\\d+)$"),
            QRegularExpression::MultilineOption);
        QList<QPair<int, int>> splash;
        for (auto it = splashLine.globalMatch(out); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            splash << qMakePair(m.captured(1).toInt(), m.captured(2).toInt());
        }
        QVERIFY2(!splash.isEmpty(), qPrintable(which + QStringLiteral("no splash painted")));
        for (const auto &painted : splash) {
            QVERIFY2(painted.first > 16,
                qPrintable(which + QStringLiteral("the splash on the screen has %1 colours")
                                       .arg(painted.first)));
        }
        QVERIFY2(std::any_of(splash.cbegin(), splash.cend(),
                     [](const QPair<int, int> &p) { return p.second > 200; })
                == first,
            qPrintable(which + out));

        // "WINDOW name frame x y w h client x y w h", one for each window opened; for the main
        // window before it "ASKED x y w h", the client area asked for before the window manager
        // had drawn anything.
        static const QRegularExpression askedLine(
            QStringLiteral("^ASKED main (-?\\d+) (-?\\d+) (\\d+) (\\d+)$"),
            QRegularExpression::MultilineOption);
        const QRegularExpressionMatch asked = askedLine.match(out);
        QVERIFY2(asked.hasMatch(), qPrintable(which + out));
        static const QRegularExpression line(
            QStringLiteral("^WINDOW (\\S+) frame (-?\\d+) (-?\\d+) (\\d+) (\\d+) client (-?\\d+) "
                           "(-?\\d+) (\\d+) (\\d+)$"),
            QRegularExpression::MultilineOption);
        QStringList seen;
        auto it = line.globalMatch(out);
        while (it.hasNext()) {
            const QRegularExpressionMatch m = it.next();
            const QString name = m.captured(1);
            const QRect frame(m.captured(2).toInt(), m.captured(3).toInt(), m.captured(4).toInt(),
                m.captured(5).toInt());
            const QRect client(m.captured(6).toInt(), m.captured(7).toInt(),
                m.captured(8).toInt(), m.captured(9).toInt());
            seen << name;
            // The window manager drew a title bar above the client area, and all of it is on
            // the screen (above the panel).
            QVERIFY2(frame.top() < client.top() && frame.contains(client),
                qPrintable(which + name + QStringLiteral(": no frame drawn: ") + m.captured(0)));
            QVERIFY2(area.contains(frame),
                qPrintable(which + name
                    + QStringLiteral(": frame %1 outside %2").arg(rectText(frame), rectText(area))));
            if (name != QLatin1String("main") || !(estimates || framedBefore))
                continue;
            // The first request already left the frame its room: a window manager keeps a
            // client area where it was asked for and may never tell the program its frame.
            // Without the window manager's estimate, the frame last seen around the program's
            // window before it gives that room.
            const QMargins margins(client.left() - frame.left(), client.top() - frame.top(),
                frame.right() - client.right(), frame.bottom() - client.bottom());
            const QRect first(asked.captured(1).toInt(), asked.captured(2).toInt(),
                asked.captured(3).toInt(), asked.captured(4).toInt());
            QVERIFY2(area.contains(first.marginsAdded(margins)),
                qPrintable(which
                    + QStringLiteral("main: asked for %1, with its frame outside %2")
                          .arg(rectText(first), rectText(area))));
        }
        const QStringList expected = others ? QStringList({ QStringLiteral("main"),
                                         QStringLiteral("run"), QStringLiteral("channels"),
                                         QStringLiteral("calibration"), QStringLiteral("grown") })
            : framedBefore ? QStringList({ QStringLiteral("before"), QStringLiteral("main") })
                           : QStringList({ QStringLiteral("main") });
        QVERIFY2(seen == expected, qPrintable(which + out));
    }
}

// The idle lock minimised by the window manager (as a panel's button or a desktop switch asks it,
// from outside the program) is still the lock: a box that waits for the password does not show
// while it is minimised, and shows once the password is given.
void TestWindowFrames::lockMinimisedByTheWindowManagerHoldsTheBoxes()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    FramedDisplay display;
    const QString failed = display.start(QSize(1366, 768), PanelHeight, dir.path());
    QVERIFY2(failed.isEmpty(), qPrintable(failed));
    QTemporaryDir work;
    QVERIFY(work.isValid());
    QVERIFY(prepareFolder(work.path()));
    QProcess child;
    child.setProcessEnvironment(display.environment());
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(),
        { QStringLiteral("--minimised-lock"), work.path() });
    QVERIFY(child.waitForStarted(10000));
    QVERIFY2(child.waitForFinished(180000), "the lock did not end");
    // Each line the child printed, whole.
    const QString out = QLatin1Char('\n') + QString::fromUtf8(child.readAllStandardOutput());
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QVERIFY2(
        out.contains(QStringLiteral("\nMINIMISED hidden 1 locked 1 box 0\n")), qPrintable(out));
    QVERIFY2(out.contains(QStringLiteral("\nPASSWORD box 1\n")), qPrintable(out));
    QVERIFY2(child.exitCode() == 0, qPrintable(out));
}

// --- The child side: the program's windows on the framed display ---

namespace {

// The window as the X server sees it: its client area on the screen and the frame extents the
// window manager announces (left, right, top, bottom), independent of what Qt makes of them.
struct XPlacement
{
    QRect client;
    QMargins frame;
    bool framed = false;
};

XPlacement xPlacement(QWidget *window)
{
    XPlacement placed;
    const QString id = QString::number(window->winId());
    QProcess info;
    info.start(QStringLiteral("xwininfo"), { QStringLiteral("-id"), id });
    info.waitForFinished(5000);
    const QString geometry = QString::fromLatin1(info.readAllStandardOutput());
    auto field = [&geometry](const char *name) {
        const QRegularExpression re(QLatin1String(name) + QStringLiteral(":\\s+(-?\\d+)"));
        return re.match(geometry).captured(1).toInt();
    };
    placed.client = QRect(field("Absolute upper-left X"), field("Absolute upper-left Y"),
        field("Width"), field("Height"));
    QProcess prop;
    prop.start(QStringLiteral("xprop"), { QStringLiteral("-id"), id, QStringLiteral("_NET_FRAME_EXTENTS") });
    prop.waitForFinished(5000);
    const QRegularExpressionMatch m
        = QRegularExpression(QStringLiteral("= (\\d+), (\\d+), (\\d+), (\\d+)"))
              .match(QString::fromLatin1(prop.readAllStandardOutput()));
    if (m.hasMatch()) {
        placed.frame = QMargins(
            m.captured(1).toInt(), m.captured(3).toInt(), m.captured(2).toInt(), m.captured(4).toInt());
        placed.framed = placed.frame.top() > 0;
    }
    return placed;
}

// Waits until the window manager has framed `window` and the window has stayed where it is for
// a while (it is fitted again once the frame is known).
bool settle(QWidget *window, XPlacement *placed)
{
    QElapsedTimer clock;
    clock.start();
    QElapsedTimer still;
    still.start();
    XPlacement last;
    while (clock.elapsed() < 20000) {
        QTest::qWait(100);
        const XPlacement now = xPlacement(window);
        if (!now.framed || now.client != last.client || now.frame != last.frame) {
            last = now;
            still.restart();
        } else if (still.elapsed() > 1000) {
            *placed = now;
            return true;
        }
    }
    *placed = last;
    return false;
}

bool report(QWidget *window, const QString &name, const QString &screen)
{
    XPlacement placed;
    const bool settled = settle(window, &placed);
    print(QStringLiteral("%1 %2 frame %3 client %4")
              .arg(settled ? QStringLiteral("WINDOW") : QStringLiteral("UNSETTLED"), name,
                  rectText(placed.client.marginsAdded(placed.frame)), rectText(placed.client)));
    const QString folder = qEnvironmentVariable("MERVO_SHOTS");
    if (!folder.isEmpty()) {
        QDir().mkpath(folder);
        // The whole screen, the window manager's frames included.
        QGuiApplication::primaryScreen()->grabWindow(0).save(
            QDir(folder).filePath(QStringLiteral("framed_%1_%2.png").arg(name, screen)));
    }
    return settled;
}

// Opens `dialog` as the wizard does (open, then its own event loop), reports it and takes it
// off the screen (the run window asks before it closes).
bool openAndReport(QDialog *dialog, const QString &name, const QString &screen)
{
    dialog->open();
    bool ok = false;
    QTimer::singleShot(0, dialog, [&] {
        ok = report(dialog, name, screen);
        dialog->hide();
    });
    dialog->exec();
    return ok;
}

// The splash as it is on the screen each time the start-up says it has painted: how many colours
// the screen shows where it is, and how many of its pixels differ from its plain picture (its
// message's letters).
void reportSplash(QSplashScreen *splash, QImage *plain)
{
    const QRect at = splash->geometry();
    const QImage shown = QGuiApplication::primaryScreen()
                             ->grabWindow(0, at.x(), at.y(), at.width(), at.height())
                             .toImage()
                             .convertToFormat(QImage::Format_RGB32);
    QSet<QRgb> colours;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x)
            colours.insert(shown.pixel(x, y));
    }
    int message = 0;
    if (splash->message().isEmpty()) {
        *plain = shown;
    } else if (plain->size() == shown.size()) {
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x)
                message += shown.pixel(x, y) != plain->pixel(x, y) ? 1 : 0;
        }
    }
    print(QStringLiteral("SPLASH colours %1 message %2").arg(colours.size()).arg(message));
}

bool dropScanIndex()
{
    bool ok = false;
    {
        SqlCipherDriver::registerDriver();
        QSqlDatabase db = QSqlDatabase::addDatabase(
            QLatin1String(SqlCipherDriver::DriverName), QStringLiteral("update"));
        db.setDatabaseName(QDir::current().filePath(QStringLiteral("RM-740KD.db3")));
        db.setPassword(TestDatabase::key());
        QSqlQuery q(db);
        ok = db.open() && q.exec(QStringLiteral("DROP INDEX IF EXISTS idx_ParametersData_NameTime"));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("update"));
    return ok;
}

// One start of the program in `folder`: "update" is the first start after an update; with "all"
// the run window and two wizard windows open after the main window, with "after" a framed window
// opens and closes before it.
int runFramedWindows(const QString &screen, const QString &folder, const QString &kind,
    const QString &which)
{
    if (!QDir::setCurrent(folder))
        return 2;
    if (kind == QLatin1String("update") && !dropScanIndex())
        return 2;
    MERVO_Temp::Environment env;
    env.splashMilliseconds = 300;
    QImage plain;
    env.splashPainted = [&plain, &screen](QSplashScreen *splash) {
        reportSplash(splash, &plain);
        const QString shots = qEnvironmentVariable("MERVO_SHOTS");
        if (!shots.isEmpty()) {
            QDir().mkpath(shots);
            QGuiApplication::primaryScreen()->grabWindow(0).save(QDir(shots).filePath(
                QStringLiteral("splash_%1_%2.png")
                    .arg(screen, splash->message().isEmpty() ? QStringLiteral("picture")
                                                             : QStringLiteral("message"))));
        }
    };
    bool ok = true;
    if (which == QLatin1String("after")) {
        QDialog before;
        ScreenFit::keepOnScreen(&before);
        before.resize(400, 200);
        ok = openAndReport(&before, QStringLiteral("before"), screen);
    }
    ModalResponder responder;
    responder.answer(QStringLiteral("登录"), typePassword(adminPassword()));
    MERVO_Temp window(env);
    window.SwitchPage(MERVO_Temp::PageVerificationReport);
    window.showOnScreen();
    // What the window system was asked for before it drew anything.
    print(QStringLiteral("ASKED main %1").arg(rectText(window.geometry())));
    ok = report(&window, QStringLiteral("main"), screen) && ok;
    if (which != QLatin1String("all"))
        return ok ? 0 : 1;

    Struct_Context context = runContext();
    {
        ParametersOnLine run;
        run.FillRun(&context);
        ok = openAndReport(&run, QStringLiteral("run"), screen) && ok;
    }
    for (const auto &step :
        { qMakePair(MERVO_Temp::WizardStep::ParametersChannel, QStringLiteral("channels")),
            qMakePair(MERVO_Temp::WizardStep::Calibration, QStringLiteral("calibration")) }) {
        std::unique_ptr<QDialog> dialog(MERVO_Temp::createWizardDialog(step.first, &context));
        ok = openAndReport(dialog.get(), step.second, screen) && ok;
    }
    // A window that fits when it is shown and grows past the foot of the room 200 ms later, as a
    // dialog whose contents arrive after its show: fitted again once it has settled.
    QDialog grown;
    ScreenFit::keepOnScreen(&grown);
    grown.resize(600, 300);
    const QRect room = ScreenFit::availableArea(&grown);
    QTimer::singleShot(
        200, &grown, [&grown, room] { grown.resize(grown.width(), room.height() + 100); });
    ok = openAndReport(&grown, QStringLiteral("grown"), screen) && ok;
    return ok ? 0 : 1;
}

// Asks the window manager to minimise the window `id` as a panel does (ICCCM's WM_CHANGE_STATE
// to the root window), on an X connection of its own: the program learns of it only from the
// window manager.
bool askWindowManagerToMinimise(WId id)
{
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    if (!connection || xcb_connection_has_error(connection))
        return false;
    const char name[] = "WM_CHANGE_STATE";
    xcb_intern_atom_reply_t *atom = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, quint16(sizeof name - 1), name), nullptr);
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    bool sent = false;
    if (atom) {
        xcb_client_message_event_t event = {};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 32;
        event.window = xcb_window_t(id);
        event.type = atom->atom;
        event.data.data32[0] = 3; // IconicState
        const xcb_void_cookie_t cookie = xcb_send_event_checked(connection, 0, root,
            XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
            reinterpret_cast<const char *>(&event));
        xcb_generic_error_t *error = xcb_request_check(connection, cookie);
        sent = error == nullptr;
        std::free(error);
        std::free(atom);
    }
    xcb_disconnect(connection);
    return sent;
}

// The program locks itself for idleness over its main window; once the lock is framed a box is
// kept for after the password, the window manager is asked to minimise the lock, and once it has
// the lock is looked at ("MINIMISED hidden h locked l box b": whether the window system hides it,
// whether the program still counts it shown, whether the box came). Then the password is given
// ("PASSWORD box b").
int runMinimisedLock(const QString &folder)
{
    if (!QDir::setCurrent(folder))
        return 2;
    MERVO_Temp::Environment env;
    env.splashMilliseconds = 0;
    FakeIdle idle;
    idle.tick = 1000000000;
    env.idle = &idle;
    ModalResponder responder;
    responder.answer(QStringLiteral("登录"), typePassword(adminPassword()));
    MERVO_Temp window(env);
    window.showOnScreen();
    XPlacement placed;
    if (!settle(&window, &placed))
        return 3;
    int result = 4;
    bool boxShown = false;
    // The lock runs its own event loop: it is handled from a timer that runs inside it.
    QTimer poll;
    poll.setInterval(100);
    QObject::connect(&poll, &QTimer::timeout, &window, [&] {
        LoginUser *lock = nullptr;
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (auto *l = qobject_cast<LoginUser *>(w); l && l->isVisible())
                lock = l;
        }
        if (!lock || !LoginUser::lockShown())
            return;
        poll.stop();
        XPlacement framed;
        if (!settle(lock, &framed)) {
            result = 5;
            lock->done(QDialog::Rejected);
            return;
        }
        if (!LoginUser::laterIfLocked(&window, [&boxShown] { boxShown = true; })) {
            result = 6;
            return;
        }
        if (!askWindowManagerToMinimise(lock->winId())) {
            result = 7;
            return;
        }
        QElapsedTimer clock;
        clock.start();
        while (
            clock.elapsed() < 10000 && (lock->windowHandle()->isExposed() || !lock->isMinimized()))
            QTest::qWait(50);
        // What a box would do after the window system's events: time to come.
        QTest::qWait(1000);
        const bool hidden = !lock->windowHandle()->isExposed() && lock->isMinimized();
        print(QStringLiteral("MINIMISED hidden %1 locked %2 box %3")
                  .arg(int(hidden))
                  .arg(int(LoginUser::lockShown()))
                  .arg(int(boxShown)));
        lock->showNormal();
        lock->findChild<QLineEdit *>(QStringLiteral("lineEdit_UserPassword"))
            ->setText(adminPassword());
        lock->findChild<QPushButton *>(QStringLiteral("btn_Login"))->click();
        result = hidden && !boxShown ? 0 : 8;
    });
    poll.start();
    QElapsedTimer clock;
    clock.start();
    // The idle check runs every 10 s.
    while (clock.elapsed() < 60000 && (poll.isActive() || LoginUser::lockShown()))
        QTest::qWait(100);
    QTest::qWait(500);
    print(QStringLiteral("PASSWORD box %1").arg(int(boxShown)));
    return boxShown ? result : 9;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc == 3 && QByteArray(argv[1]) == "--minimised-lock")
        return runMinimisedLock(QString::fromLocal8Bit(argv[2]));
    if (argc == 6 && QByteArray(argv[1]) == "--framed-windows")
        return runFramedWindows(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]),
            QString::fromLocal8Bit(argv[4]), QString::fromLocal8Bit(argv[5]));
    TestWindowFrames test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_windowframes.moc"
