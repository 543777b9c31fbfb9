#include "ModalResponder.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QDir>
#include <QLabel>
#include <QLibraryInfo>
#include <QTranslator>
#include <QMessageBox>
#include <QPushButton>
#include <QWidget>

#include "QWaiting.h"

namespace {

// The tests run in the interface's first language, Chinese, with Qt's own words in it too, as the
// program shows them: message boxes and file dialogs answer "确定", "是", "取消".
QTranslator &qtChineseTranslator()
{
    static QTranslator translator;
    return translator;
}

void installQtChinese()
{
    QTranslator &translator = qtChineseTranslator();
    const QString file = QDir(QLibraryInfo::location(QLibraryInfo::TranslationsPath))
                             .filePath(QStringLiteral("qt_zh_CN.qm"));
    if (translator.load(file))
        QCoreApplication::installTranslator(&translator);
    else
        qWarning("ModalResponder: Qt's Chinese translation not found: %s", qPrintable(file));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installQtChinese)

QTranslator *ModalResponder::qtChinese()
{
    return &qtChineseTranslator();
}

ModalResponder::ModalResponder(QObject *parent)
    : QObject(parent)
{
    m_timer.setInterval(20);
    connect(&m_timer, &QTimer::timeout, this, &ModalResponder::poll);
}

ModalResponder::~ModalResponder() = default;

void ModalResponder::answer(const QString &buttonText, const Prepare &prepare)
{
    Plan p;
    p.button = buttonText;
    p.prepare = prepare;
    m_plan.append(p);
    m_timer.start();
}

void ModalResponder::close()
{
    Plan p;
    p.closeOnly = true;
    m_plan.append(p);
    m_timer.start();
}

QString ModalResponder::messageText(QWidget *w)
{
    if (auto box = qobject_cast<QMessageBox *>(w))
        return box->text();
    return QString();
}

QDialogButtonBox::StandardButton ModalResponder::standardButton(const QString &englishName)
{
    static const struct
    {
        const char *name;
        QDialogButtonBox::StandardButton button;
    } names[] = {
        { "OK", QDialogButtonBox::Ok },
        { "Open", QDialogButtonBox::Open },
        { "Save", QDialogButtonBox::Save },
        { "Cancel", QDialogButtonBox::Cancel },
        { "Close", QDialogButtonBox::Close },
        { "Discard", QDialogButtonBox::Discard },
        { "Apply", QDialogButtonBox::Apply },
        { "Reset", QDialogButtonBox::Reset },
        { "Yes", QDialogButtonBox::Yes },
        { "Yes to All", QDialogButtonBox::YesToAll },
        { "No", QDialogButtonBox::No },
        { "No to All", QDialogButtonBox::NoToAll },
        { "Abort", QDialogButtonBox::Abort },
        { "Retry", QDialogButtonBox::Retry },
        { "Ignore", QDialogButtonBox::Ignore },
    };
    QString plain = englishName;
    plain.remove(QLatin1Char('&'));
    for (const auto &n : names) {
        if (plain == QLatin1String(n.name))
            return n.button;
    }
    return QDialogButtonBox::NoButton;
}

QAbstractButton *ModalResponder::findStandardButton(
    QWidget *w, QDialogButtonBox::StandardButton which)
{
    // QMessageBox and QDialogButtonBox number their standard buttons alike.
    if (auto box = qobject_cast<QMessageBox *>(w)) {
        if (QAbstractButton *b = box->button(QMessageBox::StandardButton(int(which))))
            return b;
    }
    for (QDialogButtonBox *box : w->findChildren<QDialogButtonBox *>()) {
        if (QAbstractButton *b = box->button(which))
            return b;
    }
    return nullptr;
}

bool ModalResponder::clickButton(QWidget *w, const QString &text)
{
    // A standard button is found by what it is, not by its words: the interface's language
    // translates "OK" and "Cancel".
    const QDialogButtonBox::StandardButton which = standardButton(text);
    if (which != QDialogButtonBox::NoButton) {
        QAbstractButton *b = findStandardButton(w, which);
        if (b && b->isVisible() && b->isEnabled()) {
            b->click();
            return true;
        }
    }
    const QList<QAbstractButton *> buttons = w->findChildren<QAbstractButton *>();
    for (QAbstractButton *b : buttons) {
        QString t = b->text();
        t.remove(QLatin1Char('&'));
        if (t == text && b->isVisible() && b->isEnabled()) {
            b->click();
            return true;
        }
    }
    return false;
}

bool ModalResponder::waitDone(int timeoutMs)
{
    QElapsedTimer t;
    t.start();
    while (!m_plan.isEmpty() && t.elapsed() < timeoutMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return m_plan.isEmpty();
}

void ModalResponder::poll()
{
    if (m_plan.isEmpty()) {
        m_timer.stop();
        return;
    }
    if (m_confirming)
        return;
    QWidget *modal = QApplication::activeModalWidget();
    if (!answerable(modal))
        return;
    // When a click ends a box's loop, a poll due in the same pass of the event loop finds the
    // widget under the box as the active modal widget, though the code that opened the box runs
    // on as soon as its loop returns, often to open the next box. So the widget is taken only if
    // it is still the active modal widget when the events queued meanwhile have run: in whatever
    // loop runs next, the next box's or the one the widget waits in.
    m_confirming = true;
    QPointer<QWidget> guard(modal);
    QMetaObject::invokeMethod(
        this,
        [this, guard] {
            m_confirming = false;
            if (!guard || guard != QApplication::activeModalWidget() || !answerable(guard)
                || m_plan.isEmpty())
                return;
            // The plan is taken before acting: clicking may open the next box in a nested event
            // loop, which the next poll answers with the following plan.
            const Plan plan = m_plan.takeFirst();
            if (m_plan.isEmpty())
                m_timer.stop();
            Seen s;
            s.className = QString::fromLatin1(guard->metaObject()->className());
            s.objectName = guard->objectName();
            s.title = guard->windowTitle();
            s.text = messageText(guard);
            m_seen.append(s);
            emit answered(s);
            if (!guard)
                return;
            m_last = guard;
            // Acting here, outside the timer's slot: a timer does not fire again while its own
            // slot runs, so a box opened by the click (in a nested event loop) would never be
            // answered.
            m_busy.append(guard);
            act(guard, plan, s);
            m_busy.removeAll(guard);
            m_busy.removeAll(nullptr);
        },
        Qt::QueuedConnection);
}

bool ModalResponder::answerable(QWidget *modal) const
{
    // A box that was just answered may still be the active modal widget for a moment. A busy
    // box has nothing to answer: it goes when its worker is done.
    if (!modal || modal == m_last || !modal->isVisible() || dynamic_cast<QWaiting *>(modal))
        return false;
    // A box whose answer is still under way (its prepare opened a box of its own, or waits)
    // is the active modal widget again once that inner box is gone: it is not the next box.
    for (const QPointer<QWidget> &busy : m_busy) {
        if (busy == modal)
            return false;
    }
    return true;
}

void ModalResponder::act(QPointer<QWidget> guard, const Plan &plan, const Seen &s)
{
    if (plan.closeOnly) {
        if (auto dialog = qobject_cast<QDialog *>(guard.data()))
            dialog->reject();
        else
            guard->close();
        return;
    }
    if (plan.prepare)
        plan.prepare(guard);
    if (guard && !plan.button.isEmpty() && !clickButton(guard, plan.button))
        qWarning("ModalResponder: no button \"%s\" in %s \"%s\"", qPrintable(plan.button),
            qPrintable(s.className), qPrintable(s.title));
}

QStringList ModalResponder::clickAnswering(QAbstractButton *button, int boxes)
{
    ModalResponder responder;
    for (int i = 0; i < boxes; ++i)
        responder.answer(QStringLiteral("OK"));
    button->click();
    QStringList texts;
    for (const Seen &seen : responder.seen())
        texts << seen.text;
    return texts;
}
