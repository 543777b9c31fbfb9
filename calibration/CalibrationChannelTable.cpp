#include "CalibrationChannelTable.h"

#include <QHeaderView>
#include <QStringList>
#include <QTableWidget>

namespace CalibrationChannelTable {

void setUp(QTableWidget *table, const QStringList &headers)
{
    table->setColumnCount(headers.size());
    table->setHorizontalHeaderLabels(headers);
    table->verticalHeader()->setVisible(false);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->horizontalHeader()->setStretchLastSection(true);
    table->resizeColumnsToContents();
}

} // namespace CalibrationChannelTable
