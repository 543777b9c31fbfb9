/*
 * Reads a coefficient INI file into nine column lists and writes them into the channel table row
 * by row. read() maps each stored key to a table column, with legacy keys as a fallback. apply()
 * then copies the entries into existing or new items.
 */
#include "CoefficientFile.h"

#include <QSettings>
#include <QTableWidget>

namespace {

// One stored key, its older fallback key (null when it has none) and the table column it fills.
struct Key
{
    const char *name;
    const char *fallback;
    int column;
};

// Columns of the channel table: coefficients from 10, gain 7, offset 8.
const Key Keys[] = {
    { "A_C0", "B0", 10 },
    { "B_C1", "B1", 11 },
    { "C_C2", "B2", 12 },
    { "D_C3", "B3", 13 },
    { "R0_C4", nullptr, 14 },
    { "A4_C5", nullptr, 15 },
    { "B4_C6", nullptr, 16 },
    { "MX_B_M", nullptr, 7 },
    { "MX_B_B", nullptr, 8 },
};

// The key is read under "/Standardizer/"; a missing key gives an empty list.
QStringList readList(QSettings &settings, const char *key)
{
    return settings.value(QStringLiteral("/Standardizer/") + QLatin1String(key), QStringList())
        .toStringList();
}

} // namespace

namespace CoefficientFile {

QList<Column> read(const QString &path)
{
    QSettings settings(path, QSettings::IniFormat);
    // Entries written in UTF-8 are read without mangling.
    settings.setIniCodec("UTF-8");
    QList<Column> columns;
    for (const Key &key : Keys) {
        Column column;
        column.column = key.column;
        column.entries = readList(settings, key.name);
        // The fallback is used only when the main key gives no entries at all, not to fill gaps.
        if (column.entries.isEmpty() && key.fallback)
            column.entries = readList(settings, key.fallback);
        columns.append(column);
    }
    return columns;
}

void apply(QTableWidget *table, const QList<Column> &columns)
{
    for (int row = 0; row < table->rowCount(); ++row) {
        for (const Column &column : columns) {
            // Rows past this list's end keep their current text.
            if (column.entries.size() <= row)
                continue;
            if (QTableWidgetItem *item = table->item(row, column.column)) {
                item->setText(column.entries.at(row));
            } else {
                auto *created = new QTableWidgetItem(column.entries.at(row));
                // New items are read-only; an existing item only gets new text and keeps its
                // flags.
                created->setFlags(created->flags() & ~Qt::ItemIsEditable);
                table->setItem(row, column.column, created);
            }
        }
    }
}

} // namespace CoefficientFile
