#pragma once

#include <QList>
#include <QString>

class QComboBox;
class QPushButton;
class QSplitter;
class QTableWidget;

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

} // namespace DevicePage
