#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <QtTest>

#include "ModalResponder.h"

// The responder is what every GUI test relies on to get through modal boxes, so its own
// behaviour is pinned here: the right button, nested boxes, and a close without a button.
class TestModalResponder : public QObject
{
    Q_OBJECT

private slots:
    void clicksTheNamedButton_data();
    void clicksTheNamedButton();
    void answersABoxOpenedFromAnAnsweredDialog();
    void boxStillBeingAnsweredIsNotTheNext();
    void widgetUnderAnEndingBoxIsNotTheNext();
    void closesWithoutAButton();
    void standardButtonsByWhatTheyAre_data();
    void standardButtonsByWhatTheyAre();
};

void TestModalResponder::clicksTheNamedButton_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("expected");
    QTest::newRow("yes") << "Yes" << int(QMessageBox::Yes);
    QTest::newRow("no") << "No" << int(QMessageBox::No);
}

void TestModalResponder::clicksTheNamedButton()
{
    QFETCH(QString, button);
    QFETCH(int, expected);
    ModalResponder responder;
    responder.answer(button);
    const int r = QMessageBox::question(nullptr, QStringLiteral("退出"), QStringLiteral("确认？"),
        QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(r, expected);
    QCOMPARE(responder.seen().size(), 1);
    QCOMPARE(responder.seen().at(0).title, QStringLiteral("退出"));
    QCOMPARE(responder.seen().at(0).text, QStringLiteral("确认？"));
}

void TestModalResponder::answersABoxOpenedFromAnAnsweredDialog()
{
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("outer"));
    auto *go = new QPushButton(QStringLiteral("&Go"), &dialog);
    connect(go, &QPushButton::clicked, &dialog, [&dialog] {
        QMessageBox::information(&dialog, QStringLiteral("inner"), QStringLiteral("text"));
        dialog.accept();
    });
    ModalResponder responder;
    responder.answer(QStringLiteral("Go"));
    responder.answer(QStringLiteral("OK"));
    QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    QCOMPARE(responder.seen().size(), 2);
    QCOMPARE(responder.seen().at(1).title, QStringLiteral("inner"));
    QCOMPARE(responder.pending(), 0);
}

// A box whose answer opens a box of its own and then waits before its button is clicked (a
// window's 停止 asked from within a prompt) is the active modal widget again while it waits. It
// must not take the answer planned for the box after it.
void TestModalResponder::boxStillBeingAnsweredIsNotTheNext()
{
    ModalResponder responder;
    int inner = -1;
    responder.answer(QStringLiteral("OK"), [&inner](QWidget *prompt) {
        inner = QMessageBox::question(prompt, QStringLiteral("提示"), QStringLiteral("确认停止？"),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
        QTest::qWait(200); // ten polls with the prompt on top
    });
    responder.answer(QStringLiteral("No"));
    responder.answer(QStringLiteral("OK"));
    QMessageBox::information(nullptr, QStringLiteral("提示"), QStringLiteral("请更换探头（一）"));
    QCOMPARE(inner, int(QMessageBox::No));
    QCOMPARE(responder.pending(), 1);
    QMessageBox::information(nullptr, QStringLiteral("提示"), QStringLiteral("请更换探头（二）"));
    QCOMPARE(responder.pending(), 0);
    QStringList texts;
    for (const ModalResponder::Seen &seen : responder.seen())
        texts << seen.text;
    QCOMPARE(texts,
        (QStringList { QStringLiteral("请更换探头（一）"), QStringLiteral("确认停止？"),
            QStringLiteral("请更换探头（二）") }));
}

// A dialog the test itself waits in (a lock) warns, then asks. When the warning's answer ends its
// loop, a poll already due in the same pass of the event loop finds the dialog on top, though the
// code goes on at once to ask. A slow pass after the warning is found makes the poll due then, as
// a loaded machine does. The dialog is not the next box: the question is.
void TestModalResponder::widgetUnderAnEndingBoxIsNotTheNext()
{
    QDialog lock;
    lock.setWindowTitle(QStringLiteral("用户验证"));
    ModalResponder responder;
    responder.answer(QStringLiteral("OK"));
    responder.answer(QStringLiteral("No"));
    connect(&responder, &ModalResponder::answered, this, [](const ModalResponder::Seen &seen) {
        if (seen.title == QStringLiteral("警告"))
            QThread::msleep(60);
    });
    int asked = -1;
    QTimer::singleShot(0, &lock, [&lock, &asked] {
        QMessageBox::warning(
            &lock, QStringLiteral("警告"), QStringLiteral("请输入正确密码再退出!"));
        asked = QMessageBox::question(&lock, QStringLiteral("退出程序"),
            QStringLiteral("确认退出程序"), QMessageBox::Yes | QMessageBox::No);
        lock.accept();
    });
    QCOMPARE(lock.exec(), int(QDialog::Accepted));
    QCOMPARE(asked, int(QMessageBox::No));
    QStringList titles;
    for (const ModalResponder::Seen &seen : responder.seen())
        titles << seen.title;
    QCOMPARE(titles, (QStringList { QStringLiteral("警告"), QStringLiteral("退出程序") }));
}

void TestModalResponder::closesWithoutAButton()
{
    ModalResponder responder;
    responder.close();
    bool ok = true;
    QInputDialog::getText(
        nullptr, QStringLiteral("t"), QStringLiteral("l"), QLineEdit::Normal, QString(), &ok);
    QVERIFY(!ok);
}

void TestModalResponder::standardButtonsByWhatTheyAre_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("expected");
    QTest::newRow("yes") << "Yes" << "是" << int(QMessageBox::Yes);
    QTest::newRow("no") << "&No" << "否" << int(QMessageBox::No);
    QTest::newRow("cancel") << "Cancel" << "取消" << int(QMessageBox::Cancel);
}

// The tests run with Qt's Chinese words, as the program does: the boxes say 是/否/取消 and an
// answer by the standard button's English name still finds it.
void TestModalResponder::standardButtonsByWhatTheyAre()
{
    QFETCH(QString, button);
    QFETCH(QString, shown);
    QFETCH(int, expected);
    ModalResponder responder;
    QString text;
    responder.answer(button, [&](QWidget *box) {
        auto *b = ModalResponder::findStandardButton(box, ModalResponder::standardButton(button));
        text = b ? b->text().remove(QLatin1Char('&')) : QString();
    });
    const int r = QMessageBox::question(nullptr, QStringLiteral("退出"), QStringLiteral("确认？"),
        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    QCOMPARE(r, expected);
    QCOMPARE(text.left(shown.size()), shown);

    bool ok = true;
    responder.answer(button == QStringLiteral("Cancel") ? button : QStringLiteral("OK"));
    const QString typed = QInputDialog::getText(
        nullptr, QStringLiteral("t"), QStringLiteral("l"), QLineEdit::Normal, QStringLiteral("v"), &ok);
    QCOMPARE(ok, button != QStringLiteral("Cancel"));
}

QTEST_MAIN(TestModalResponder)
#include "tst_modalresponder.moc"
