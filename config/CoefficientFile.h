#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QTableWidget;

// Coefficient files: INI, group "Standardizer", one comma-separated list per coefficient and for
// the scaling; entry i belongs to table row i. Only read, never written.
namespace CoefficientFile {

// One list of a file and the channel-table column its entries go to.
struct Column
{
    int column = 0;
    QStringList entries;
};

// The nine lists in the order A_C0 .. B4_C6, MX_B_M, MX_B_B; "B0" to "B3" stand in for the first
// four when those give no entries. A missing file or group gives nine empty lists.
QList<Column> read(const QString &path);

// Entry i of each list into row i of its column; rows past a list's end and entries past the
// table's end are left alone.
void apply(QTableWidget *table, const QList<Column> &columns);

} // namespace CoefficientFile
