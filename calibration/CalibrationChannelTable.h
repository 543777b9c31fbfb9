#pragma once

class QTableWidget;
class QStringList;

// The table set-up the two channel confirmation dialogs share.
namespace CalibrationChannelTable {

void setUp(QTableWidget *table, const QStringList &headers);

// Once the rows are in: every column as wide as its heading and its widest cell, and the dialog
// around the table wide enough to show them all beside a vertical scroll bar, so no state
// ("Not calibratable") is cut to "Not calib…".
void showColumnsWhole(QTableWidget *table);

} // namespace CalibrationChannelTable
