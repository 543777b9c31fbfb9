/*
 * Qt Test cases for the program's small dialogs: the about box, the contact box and the waiting
 * box, and the busy-work helper that keeps a waiting box up while a function runs. They check the
 * texts the dialogs show, how the texts come out under the English translation, and that both
 * boxes end as rejected whether their button or the window's close is used. The last two cases use
 * the BusyBoxInput helpers, which press Esc and the close button on a shown waiting box and report
 * whether it stayed, to show that the box ends only when its owner closes it or its work returns.
 */
#include <QApplication>
#include <QLabel>
#include <QMovie>
#include <QPushButton>
#include <QTimer>
#include <QTranslator>
#include <QtTest>

#include <atomic>
#include <chrono>
#include <thread>

#include "AboutUs.h"
#include "BusyWork.h"
#include "Message.h"
#include "QWaiting.h"
#include "support/BusyBoxInput.h"

class TestDialogs : public QObject
{
    Q_OBJECT

private slots:
    void aboutShowsTheGivenVersion();
    void boxesCloseAlike_data();
    void boxesCloseAlike();
    void contactLinesCarryTheirFieldWords();
    void waitingBoxAnimatesAndTakesText();
    void waitingTextIsTranslated();
    void waitingBoxHoldsUntilItsOwnerCloses();
    void busyWorkHoldsUntilTheWorkEnds();
};

void TestDialogs::aboutShowsTheGivenVersion()
{
    AboutUs about;
    QLabel *line = about.findChild<QLabel *>(QStringLiteral("label_2"));
    QVERIFY(line);
    // The label is looked up before the version is set, and the whole line is compared, so the
    // field word in front of the version is checked as well as the version itself.
    about.SetVersion(QStringLiteral("V1.2.6"));
    QCOMPARE(line->text(), QStringLiteral("版本：V1.2.6"));
    QCOMPARE(about.findChild<QLabel *>(QStringLiteral("label_NameEnglish"))->text(),
        QStringLiteral("MERVO Temp"));
    QVERIFY(!about.windowIcon().isNull());
}

void TestDialogs::boxesCloseAlike_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<bool>("byButton");
    QTest::newRow("about, button") << "about" << true;
    QTest::newRow("about, window close") << "about" << false;
    QTest::newRow("contact, button") << "contact" << true;
    QTest::newRow("contact, window close") << "contact" << false;
}

// Each data row builds a fresh dialog, so the two boxes are checked alike for both ways of
// closing.
void TestDialogs::boxesCloseAlike()
{
    QFETCH(QString, box);
    QFETCH(bool, byButton);
    QScopedPointer<QDialog> dialog(
        box == QLatin1String("about") ? static_cast<QDialog *>(new AboutUs) : new Message);
    QPointer<QDialog> watched(dialog.data());
    bool answered = false;
    // The single shot runs only once exec() has started its event loop; the QPointer and
    // visibility check skip a dialog that has already gone, and answered records that the lambda
    // really acted, so the test fails if exec() returned by itself.
    QTimer::singleShot(0, this, [&]() {
        if (!watched || !watched->isVisible())
            return;
        answered = true;
        if (byButton)
            watched->findChild<QPushButton *>(QStringLiteral("pushButton_OK"))->click();
        else
            watched->close();
    });
    const int result = dialog->exec();
    QVERIFY(answered);
    // Both the OK button and the window's close must give Rejected, so callers cannot tell the two
    // apart by the result.
    QCOMPARE(result, int(QDialog::Rejected));
    QVERIFY(!dialog->isVisible());
}

void TestDialogs::contactLinesCarryTheirFieldWords()
{
    Message contact;
    const QList<QPair<const char *, const char *>> lines = {
        { "label_Name", "公司名称：" },
        { "label_Telephone", "客服电话：" },
        { "label_QQ", "客服QQ：" },
        { "label_Address", "公司地址：" },
    };
    for (const auto &line : lines) {
        QLabel *label = contact.findChild<QLabel *>(QLatin1String(line.first));
        QVERIFY2(label, line.first);
        QVERIFY2(label->text().startsWith(QString::fromUtf8(line.second)), line.first);
        // The label must hold more than its field word, i.e. a value follows the word.
        QVERIFY2(label->text().size() > QString::fromUtf8(line.second).size(), line.first);
    }
    QVERIFY(contact.findChild<QLabel *>(QStringLiteral("label_Address"))
                ->text()
                .endsWith(QStringLiteral("；")));
    QVERIFY(!contact.windowIcon().isNull());
}

void TestDialogs::waitingBoxAnimatesAndTakesText()
{
    QWaiting *waiting = new QWaiting;
    QVERIFY(waiting->isModal());
    QCOMPARE(waiting->size(), QSize(300, 80));
    QCOMPARE(waiting->minimumSize(), waiting->maximumSize());
    QVERIFY(!waiting->windowIcon().isNull());
    QCOMPARE(waiting->windowTitle(), QStringLiteral("温度验证与探头校准系统"));

    const QList<QLabel *> labels = waiting->findChildren<QLabel *>();
    QCOMPARE(labels.size(), 2);
    // findChildren does not fix which label comes first, so the one holding a movie is taken for
    // the picture and the other for the text.
    QLabel *picture = labels.at(0)->movie() ? labels.at(0) : labels.at(1);
    QLabel *text = picture == labels.at(0) ? labels.at(1) : labels.at(0);
    QMovie *movie = picture->movie();
    QVERIFY(movie);
    QVERIFY(movie->isValid());
    QVERIFY(movie->frameCount() > 1);
    QCOMPARE(movie->state(), QMovie::Running);
    QVERIFY(picture->hasScaledContents());
    QCOMPARE(text->text(), QStringLiteral("参数设置中，请稍等..."));

    waiting->show();
    const int first = movie->currentFrameNumber();
    // QTRY_VERIFY polls until its timeout, so this passes only if the movie moves on to another
    // frame while the box is shown.
    QTRY_VERIFY(movie->currentFrameNumber() != first);

    waiting->SetText(QStringLiteral("报告生成中"));
    QCOMPARE(text->text(), QStringLiteral("报告生成中"));
    waiting->close();
    delete waiting;
}

void TestDialogs::waitingTextIsTranslated()
{
    QTranslator english;
    QVERIFY(english.load(
        QDir(qEnvironmentVariable("MERVO_BINARY_DIR")).filePath(QStringLiteral("mervo_en.qm"))));
    // The translator is installed before the widgets are built and removed right after, so the
    // checks below show that the texts were translated as the widgets were made and stay so after
    // removal.
    QCoreApplication::installTranslator(&english);
    QWaiting waiting;
    AboutUs about;
    about.SetVersion(QStringLiteral("V1.2.6"));
    QCoreApplication::removeTranslator(&english);

    const QList<QLabel *> labels = waiting.findChildren<QLabel *>();
    QLabel *text = labels.at(0)->movie() ? labels.at(1) : labels.at(0);
    QVERIFY(!text->text().isEmpty());
    // The text must differ from the Chinese default, otherwise the translation was not applied;
    // the failure message prints what was shown.
    QVERIFY2(text->text() != QStringLiteral("参数设置中，请稍等..."), qPrintable(text->text()));
    QVERIFY2(!waiting.windowTitle().isEmpty()
            && waiting.windowTitle() != QStringLiteral("温度验证与探头校准系统"),
        qPrintable(waiting.windowTitle()));
    QVERIFY(about.findChild<QLabel *>(QStringLiteral("label_2"))
                ->text()
                .endsWith(QStringLiteral("V1.2.6")));
    QVERIFY(!about.findChild<QLabel *>(QStringLiteral("label_2"))
                 ->text()
                 .startsWith(QStringLiteral("版本")));
}

// Esc and the close button leave the box up; only its owner ends it.
void TestDialogs::waitingBoxHoldsUntilItsOwnerCloses()
{
    QWidget owner;
    owner.show();
    // The box is a child of a shown owner, as in real use; it is deleted here before the owner
    // goes out of scope.
    auto *waiting = new QWaiting(&owner);
    waiting->show();
    QVERIFY(QTest::qWaitForWindowExposed(waiting));
    // The helper presses Esc and the close button; the box must still be visible afterwards, and
    // only the explicit close() below hides it.
    QVERIFY(BusyBoxInput::survivesEscAndClose(waiting));
    QVERIFY(waiting->isVisible());
    waiting->close();
    QVERIFY(!waiting->isVisible());
    delete waiting;
}

// The box of a running work stays while the user presses Esc and the close button, the work
// ends as it would, and the box is gone afterwards (nothing touches it after it was deleted).
void TestDialogs::busyWorkHoldsUntilTheWorkEnds()
{
    QWidget owner;
    owner.show();
    // The work below loops until this is set, so the timer must fire while the work is running; it
    // is atomic because it is written by the timer's lambda and read by the polling work function.
    std::atomic<bool> release { false };
    bool held = false;
    bool triedAll = false;
    // Fires 20 ms in, while runWithoutDatabase is waiting on the work; it looks for the shown box,
    // tries Esc and close on it twice, and only then releases the work, so the box is tested while
    // the work is certainly still running.
    QTimer::singleShot(20, this, [&]() {
        QWaiting *box = BusyBoxInput::shownBox();
        held = box && BusyBoxInput::survivesEscAndClose(box);
        // Twice: a box that went on the first try could not take the second.
        held = held && BusyBoxInput::shownBox()
            && BusyBoxInput::survivesEscAndClose(BusyBoxInput::shownBox());
        triedAll = true;
        release = true;
    });
    const bool result = BusyWork::runWithoutDatabase(&owner, QStringLiteral("busy"), [&]() {
        while (!release)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return true;
    });
    // triedAll shows the timer ran before the work ended; after the return no box may still be
    // shown and none may be left under the owner.
    QVERIFY(triedAll);
    QVERIFY(held);
    QVERIFY(result);
    QVERIFY(!BusyBoxInput::shownBox());
    QVERIFY(owner.findChildren<QWaiting *>().isEmpty());
}

QTEST_MAIN(TestDialogs)
#include "tst_dialogs.moc"
