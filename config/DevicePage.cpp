#include "DevicePage.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDebug>
#include <QHeaderView>
#include <QPushButton>
#include <QScrollBar>
#include <QSplitter>
#include <QTableWidget>
#include <QRegularExpression>

#include "Tool.h"

namespace DevicePage {

void showState(QPushButton *indicator, bool connected)
{
    indicator->setText(connected ? QCoreApplication::translate("DevicePage", "已连接")
                                 : QCoreApplication::translate("DevicePage", "未连接"));
    indicator->setStyleSheet(connected ? QStringLiteral("background-color:rgb(0, 255, 0)")
                                       : QStringLiteral("background-color:rgb(255, 0, 0)"));
}

void selectText(QComboBox *combo, const QString &text)
{
    const int index = combo->findText(text, Qt::MatchExactly);
    if (index >= 0)
        combo->setCurrentIndex(index);
}

bool isWindowsPortName(const QString &port)
{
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
        combo->setCurrentIndex(0);
        return;
    }
    if (combo->isEditable() && !port.isEmpty())
        combo->setEditText(port);
}

void fitSplitterToTable(QSplitter *splitter, QTableWidget *table)
{
    const int total = splitter->width() - splitter->handleWidth();
    if (total <= 0 || splitter->count() != 2)
        return;
    QWidget *list = splitter->widget(0);
    const int room = total - splitter->widget(1)->minimumSizeHint().width();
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
    while (wanted() > room && pageSize > 0 && size > pageSize * 2 / 3) {
        --size;
        table->setStyleSheet(QStringLiteral("QTableWidget, QHeaderView { font-size: %1pt; }").arg(size));
        table->resizeColumnsToContents();
    }
    const int left = qMax(list->minimumSizeHint().width(), qMin(wanted(), room));
    splitter->setSizes({ left, total - left });
}

int writeSettings(const QList<Setting> &settings)
{
    for (int i = 0; i < settings.size(); ++i) {
        const Setting &s = settings.at(i);
        const bool ok = s.yesNo ? Tool::modifySystemSetBool(s.key, s.value == QLatin1String("true"))
                                : Tool::modifySystemSet(s.key, s.value);
        if (!ok) {
            qWarning() << "Settings write failed, later keys left as they were:" << s.key;
            return i + 1;
        }
    }
    return 0;
}

} // namespace DevicePage
