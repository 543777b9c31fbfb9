#pragma once

class QTableWidget;
class QStringList;

// The table set-up the two channel confirmation dialogs share.
namespace CalibrationChannelTable {

void setUp(QTableWidget *table, const QStringList &headers);

} // namespace CalibrationChannelTable
