/*
 * Helpers shared by the device pages: the link indicator, combo selection by text, splitter sizing
 * and settings writes. Number fields get a validator that refuses only a decimal too many. A Guard
 * object, a child of each field found by object name, checks the text as the field is left. On a
 * bad text it restores the last accepted number, kept in a dynamic property, and shows a box.
 * releaseNumbers settles and removes every guard before a page goes away.
 */
#include "DevicePage.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDebug>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSplitter>
#include <QTableWidget>
#include <QValidator>

#include "Tool.h"

#include <cmath>

namespace DevicePage {

void showState(QPushButton *indicator, bool connected)
{
    // Colour and translated text are set together; the text is for display only.
    indicator->setText(connected ? QCoreApplication::translate("DevicePage", "已连接")
                                 : QCoreApplication::translate("DevicePage", "未连接"));
    indicator->setStyleSheet(connected ? QStringLiteral("background-color:rgb(0, 255, 0)")
                                       : QStringLiteral("background-color:rgb(255, 0, 0)"));
}

void selectText(QComboBox *combo, const QString &text)
{
    // Exact match only; no match leaves the selection unchanged.
    const int index = combo->findText(text, Qt::MatchExactly);
    if (index >= 0)
        combo->setCurrentIndex(index);
}

bool isWindowsPortName(const QString &port)
{
    // Example: "COM3" matches; "COM", "com3" and "/dev/ttyS0" do not.
    static const QRegularExpression name(QStringLiteral("^COM[0-9]+$"));
    return name.match(port).hasMatch();
}

void selectPort(QComboBox *combo, const QString &port)
{
    const int index = combo->findText(port, Qt::MatchExactly);
    if (index >= 0) {
        combo->setCurrentIndex(index);
        return;
    }
    // The shipped default names a Windows port; where the system lists none of that kind, the
    // first port it lists is offered instead. Any other port not listed was typed: it stays.
    if (isWindowsPortName(port) && combo->count() > 0 && !isWindowsPortName(combo->itemText(0))) {
        // Example: "COM1" saved while the system lists "/dev/ttyUSB0" first selects
        // "/dev/ttyUSB0".
        combo->setCurrentIndex(0);
        return;
    }
    // A non-editable combo, or an empty port, keeps its current item.
    if (combo->isEditable() && !port.isEmpty())
        combo->setEditText(port);
}

void fitSplitterToTable(QSplitter *splitter, QTableWidget *table)
{
    // Width to share between both sides; nothing is done before the splitter has a width or when
    // it does not hold exactly two widgets.
    const int total = splitter->width() - splitter->handleWidth();
    if (total <= 0 || splitter->count() != 2)
        return;
    QWidget *list = splitter->widget(0);
    // The most the list can get while the form keeps its minimum width.
    const int room = total - splitter->widget(1)->minimumSizeHint().width();
    // Width the list needs: table columns, frame and a vertical scroll bar, plus whatever the list
    // holds beside the table.
    auto wanted = [&] {
        return table->horizontalHeader()->length() + 2 * table->frameWidth()
            + table->verticalScrollBar()->sizeHint().width() + list->width() - table->width();
    };
    // Where the words are too long for the room (English), the list's text gets smaller, down
    // to two thirds of the page's, rather than hide columns.
    const int pageSize = splitter->parentWidget()->font().pointSize();
    int size = pageSize;
    table->setStyleSheet(QString());
    table->resizeColumnsToContents();
    // pointSize is -1 for a font set in pixels; pageSize > 0 skips shrinking then. Example: a 9pt
    // page shrinks at most to 6pt, stopping earlier once the columns fit.
    while (wanted() > room && pageSize > 0 && size > pageSize * 2 / 3) {
        --size;
        table->setStyleSheet(
            QStringLiteral("QTableWidget, QHeaderView { font-size: %1pt; }").arg(size));
        table->resizeColumnsToContents();
    }
    // The list gets what it needs up to the room, but never less than its own minimum.
    const int left = qMax(list->minimumSizeHint().width(), qMin(wanted(), room));
    splitter->setSizes({ left, total - left });
}

int writeSettings(const QList<Setting> &settings)
{
    for (int i = 0; i < settings.size(); ++i) {
        const Setting &s = settings.at(i);
        // A yes/no setting is true only for the exact text "true"; "True" or "1" write false.
        const bool ok = s.yesNo ? Tool::modifySystemSetBool(s.key, s.value == QLatin1String("true"))
                                : Tool::modifySystemSet(s.key, s.value);
        if (!ok) {
            qWarning() << "Settings write failed, later keys left as they were:" << s.key;
            // Example: failing at the third setting returns 3; the first two stay written.
            return i + 1;
        }
    }
    return 0;
}

bool numberValue(const QString &text, double *value)
{
    bool ok = false;
    // Surrounding spaces are ignored; " 2.5 " gives 2.5.
    const double v = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return false;
    *value = v;
    return true;
}

namespace {

// Example: sign and 2 decimals give "^-?[0-9]+(\.[0-9]{1,2})?$", accepting "-1.25" and "3". The
// overlong form "^-?[0-9]*\.[0-9]{3,}$" matches "1.234". With 0 decimals only "^[0-9]+$" is used,
// and nothing counts as overlong.
QString plainPattern(bool sign, int decimals, bool overlong)
{
    QString pattern = sign ? QStringLiteral("^-?[0-9]") : QStringLiteral("^[0-9]");
    if (decimals <= 0)
        return pattern + QStringLiteral("+$");
    if (overlong)
        return pattern + QStringLiteral("*\\.[0-9]{%1,}$").arg(decimals + 1);
    return pattern + QStringLiteral("+(\\.[0-9]{1,%1})?$").arg(decimals);
}

class PlainNumberValidator : public QValidator
{
public:
    PlainNumberValidator(bool sign, int decimals, QObject *parent)
        : QValidator(parent)
        , m_plain(plainPattern(sign, decimals, false))
        , m_overlong(plainPattern(sign, decimals, true))
    {
    }

    State validate(QString &input, int &) const override
    {
        // Acceptable lets QLineEdit treat the edit as finished; Intermediate keeps texts like "-"
        // or "1e5" in the field.
        if (m_plain.match(input).hasMatch())
            return Acceptable;
        // One decimal too many is refused as typed, like a character beyond the field's length.
        if (m_overlong.match(input).hasMatch())
            return Invalid;
        return Intermediate;
    }

private:
    QRegularExpression m_plain;
    QRegularExpression m_overlong;
};

} // namespace

QValidator *plainNumberValidator(bool sign, int decimals, QObject *parent)
{
    return new PlainNumberValidator(sign, decimals, parent);
}

bool isPlainNumber(const QString &text, bool sign, int decimals)
{
    // Builds the regular expression on each call.
    const QRegularExpression plain(plainPattern(sign, decimals, false));
    return plain.match(text).hasMatch();
}

namespace {

// Object name that marks a guard child, since Guard has no Q_OBJECT for qobject_cast.
const char *const GuardName = "numberGuard";
// Dynamic property on the field holding its last accepted text.
const char *const LastNumber = "lastNumber";

// Lives as a child of the field it guards. A validator keeps QLineEdit from signalling the end
// of an edit for a half-typed text ("-", ""), so the guard watches the leaving itself.
class Guard : public QObject
{
public:
    // Parented to the field, so it is deleted with it.
    Guard(QLineEdit *edit, const NumberGuard &guard)
        : QObject(edit)
        , m_edit(edit)
        , m_guard(guard)
    {
        setObjectName(QLatin1String(GuardName));
        edit->installEventFilter(this);
    }

    // The page is going: a field left holding no number gets its last number back, unsaid.
    void settle()
    {
        // Restores without a box, so nothing appears while the page is closing.
        if (!m_guard.isNumber(m_edit->text()))
            m_edit->setText(m_edit->property(LastNumber).toString());
    }

    bool check()
    {
        // The box below takes focus, which sends the field another focus-out; while busy that one
        // passes without a second box.
        if (m_busy)
            return true;
        const QString typed = m_edit->text();
        if (m_guard.isNumber(typed)) {
            m_edit->setProperty(LastNumber, typed);
            return true;
        }
        m_busy = true;
        // Restored before the box, so the message can name the restored text.
        m_edit->setText(m_edit->property(LastNumber).toString());
        QMessageBox::information(m_edit->window(), m_guard.title ? *m_guard.title : QString(),
            m_guard.message(typed, m_edit->text()), QMessageBox::Ok);
        m_busy = false;
        return false;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_edit) {
            if (event->type() == QEvent::FocusOut) {
                check();
            } else if (event->type() == QEvent::KeyPress) {
                const int key = static_cast<QKeyEvent *>(event)->key();
                if (key == Qt::Key_Return || key == Qt::Key_Enter)
                    check();
            }
        }
        // Events are never consumed, so focus changes and Return still reach the field.
        return QObject::eventFilter(watched, event);
    }

private:
    QLineEdit *m_edit;
    NumberGuard m_guard;
    bool m_busy = false;
};

} // namespace

void guardNumber(QLineEdit *edit, const NumberGuard &guard)
{
    new Guard(edit, guard);
    // The text the field holds now becomes its first last number.
    keepNumber(edit);
}

void keepNumber(QLineEdit *edit)
{
    edit->setProperty(LastNumber, edit->text());
}

bool checkNumber(QLineEdit *edit)
{
    // Guards alone carry the name; the class has no meta-object of its own to cast by.
    QObject *guard
        = edit->findChild<QObject *>(QLatin1String(GuardName), Qt::FindDirectChildrenOnly);
    // An unguarded field always passes.
    return !guard || static_cast<Guard *>(guard)->check();
}

void releaseNumbers(QWidget *page)
{
    for (QLineEdit *edit : page->findChildren<QLineEdit *>()) {
        QObject *guard
            = edit->findChild<QObject *>(QLatin1String(GuardName), Qt::FindDirectChildrenOnly);
        if (!guard)
            continue;
        // Settled before deletion, which also removes the event filter, so no box can come later.
        static_cast<Guard *>(guard)->settle();
        delete guard;
    }
}

} // namespace DevicePage
