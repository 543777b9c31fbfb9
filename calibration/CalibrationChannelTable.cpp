/*
 * Shared helpers for the two channel dialogs. setUp gives a table its headings and makes it
 * read-only and row-selecting before any rows exist. showColumnsWhole, called once the rows are
 * filled, sizes the table and its window to fit.
 */
#include "CalibrationChannelTable.h"

#include <QHeaderView>
#include <QLayout>
#include <QScrollBar>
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

void showColumnsWhole(QTableWidget *table)
{
    // Measured in the font the dialog's style sheet gives the table.
    QWidget *dialog = table->window();
    // Polishing first applies the style sheet's font, so the width hints below are measured in the
    // font actually shown.
    dialog->ensurePolished();
    table->resizeColumnsToContents();
    const QHeaderView *header = table->horizontalHeader();
    const QAbstractItemView *view = table;
    // The table needs its two frame edges, a scroll bar's width and, for each column, the larger
    // of its widest cell and its heading.
    int width = 2 * table->frameWidth() + table->verticalScrollBar()->sizeHint().width();
    for (int c = 0; c < table->columnCount(); ++c)
        width += qMax(view->sizeHintForColumn(c), header->sectionSizeHint(c));
    table->setMinimumWidth(width);
    // The form's own minimum size keeps its layout from raising the dialog's: done here.
    if (QLayout *layout = dialog->layout()) {
        // Activating the layout makes its minimum size include the table's new minimum width.
        layout->activate();
        const int needed = layout->minimumSize().width();
        dialog->setMinimumWidth(qMax(dialog->minimumWidth(), needed));
        // The dialog only grows here. A window already wider than needed keeps its width.
        if (dialog->width() < needed)
            dialog->resize(needed, dialog->height());
    }
}

} // namespace CalibrationChannelTable
