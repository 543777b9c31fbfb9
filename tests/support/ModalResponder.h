#pragma once

#include <QDialogButtonBox>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <functional>

class QAbstractButton;
class QTranslator;

// Answers modal dialogs and message boxes while a test (or the code under test) runs its own
// event loop in exec(). Each planned answer is used once, for the next modal widget that appears:
// it may prepare the widget (fill a field, pick an item) and then clicks the button with the given
// text ("&" accelerators are ignored). Every widget answered is recorded, so a test can check the
// title and text of each box it saw. The busy box (QWaiting) is passed over.
class ModalResponder : public QObject
{
    Q_OBJECT

public:
    struct Seen
    {
        QString className;
        QString objectName;
        QString title;
        QString text; // the message text of a QMessageBox, empty for other dialogs
    };

    using Prepare = std::function<void(QWidget *modal)>;

    explicit ModalResponder(QObject *parent = nullptr);
    ~ModalResponder() override;

    // Plans the answer for the next modal widget: click the button whose text is `buttonText`
    // (a standard button by its English name, see clickButton).
    // An empty button text only runs `prepare` (which then must close the widget itself).
    void answer(const QString &buttonText, const Prepare &prepare = Prepare());

    // Closes the next modal widget with reject()/close() (the window's close button).
    void close();

    // Modal widgets answered so far, oldest first.
    const QList<Seen> &seen() const { return m_seen; }
    int pending() const { return m_plan.size(); }
    void clearSeen() { m_seen.clear(); }

    // The text of a QMessageBox-like widget, or empty.
    static QString messageText(QWidget *w);

    // Clicks the button of `w` (or its children) whose text, without "&", equals `text`. The
    // English name of a standard button ("OK", "Yes", "Cancel", ...) stands for that standard
    // button of a message box or button box in any interface language. Returns false when there
    // is none.
    static bool clickButton(QWidget *w, const QString &text);
    // The standard button an English button name stands for, or NoButton.
    static QDialogButtonBox::StandardButton standardButton(const QString &englishName);
    // The standard button `which` of a message box or of a button box inside `w`, or nullptr.
    static QAbstractButton *findStandardButton(QWidget *w, QDialogButtonBox::StandardButton which);

    // Clicks `button` and answers up to `boxes` boxes it raises with OK; returns their texts.
    static QStringList clickAnswering(QAbstractButton *button, int boxes = 3);

    // Qt's Chinese translation, installed for every test that links the responder (the tests run
    // in the interface's Chinese); a test may remove it for a while.
    static QTranslator *qtChinese();

    // Runs the event loop until every planned answer was used or `timeoutMs` passed.
    bool waitDone(int timeoutMs = 5000);

signals:
    // Emitted for each modal widget as it is answered, before the button is clicked (a click
    // may end the process, as the main window's start-up does).
    void answered(const ModalResponder::Seen &seen);

private:
    void poll();
    // Whether `modal` may be the next box to answer.
    bool answerable(QWidget *modal) const;

    struct Plan
    {
        QString button;
        Prepare prepare;
        bool closeOnly = false;
    };

    void act(QPointer<QWidget> guard, const Plan &plan, const Seen &s);

    QTimer m_timer;
    QList<Plan> m_plan;
    QList<QPointer<QWidget>> m_busy; // boxes whose answer is under way
    QList<Seen> m_seen;
    QPointer<QWidget> m_last;
    bool m_confirming = false; // a poll's widget waits for the queued events to run
};
