#pragma once

#include <QList>
#include <QString>

#include <functional>

class QComboBox;
class QLineEdit;
class QObject;
class QPushButton;
class QSplitter;
class QTableWidget;
class QValidator;
class QWidget;

// What the temperature-source and reference-thermometer pages share besides the test frame
// (DeviceTest.h): the link indicator, selections by text and the settings written when a page
// closes.
namespace DevicePage {

// The indicator is a display only: "已连接" on green or "未连接" on red. Callers keep the state
// as a flag beside it instead of reading the translated text back.
void showState(QPushButton *indicator, bool connected);

// Selects the item with exactly this text; leaves the current item when there is none.
void selectText(QComboBox *combo, const QString &text);

// An editable port combo: selects the listed port, or shows a port that is not listed (a
// pseudo-terminal) as typed. A Windows name ("COM1", the shipped default) where the system lists
// ports of another kind selects the first listed port instead.
void selectPort(QComboBox *combo, const QString &port);
bool isWindowsPortName(const QString &port);

// A list beside a form in a splitter: the list (the first side) gets the width its columns need,
// the form keeps at least its own minimum.
void fitSplitterToTable(QSplitter *splitter, QTableWidget *table);

struct Setting
{
    QString key;
    QString value;
    bool yesNo = false; // written through the yes/no accessor
};

// Writes the settings in order and stops at the first failed write, which is logged with its key.
// Returns 0 when all were written, else the 1-based position of the failed one.
int writeSettings(const QList<Setting> &settings);

// A number as typed: finite, exponent allowed. Anything else ("", "-", ".", "-.", "1.2.3", "e")
// is none and must never be read as 0.
bool numberValue(const QString &text, double *value);

// The validator of a number field written plainly: digits, an optional leading minus when
// `sign`, and up to `decimals` decimals. It drops nothing typed but a decimal beyond those: a
// filter that dropped the "e" of "1e999" took 1999 instead. Any other text is left in the field
// for its guard to say as it is left.
QValidator *plainNumberValidator(bool sign, int decimals, QObject *parent);
// The text is a whole number of that form.
bool isPlainNumber(const QString &text, bool sign, int decimals);

// A number field that says a text that is no number as it is left (focus out, Return or Enter):
// the field gets back its last number first, then a box titled *title shows message(typed,
// restored). isNumber tells what the field takes; the text the field holds when guarded, and
// every text it is left with that passes, is its last number.
struct NumberGuard
{
    std::function<bool(const QString &text)> isNumber;
    std::function<QString(const QString &typed, const QString &restored)> message;
    const QString *title = nullptr;
};
void guardNumber(QLineEdit *edit, const NumberGuard &guard);
// Takes the field's current text as its last number (after the page filled it).
void keepNumber(QLineEdit *edit);
// The check done as the field is left; false when the field held no number (said and restored).
bool checkNumber(QLineEdit *edit);
// Stops guarding the page's fields: called first by a page's destructor, so that no box comes
// while the page goes. A field that holds no number then gets its last number back without a
// word, so the page stores the last number each field took, not the one it opened with.
void releaseNumbers(QWidget *page);

} // namespace DevicePage
