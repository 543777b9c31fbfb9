/*
 * Holds a run table's rows in a deque of at most MaxRows and produces text only when data() is
 * asked. appendRow adds rows in arrival order and putRow places them by their time text; either
 * one drops row 0 when the table is full. setHeaders resets the model and clears every row, so it
 * starts a fresh table. Label and FixedText cells keep indexes into m_labels and m_fixedTexts,
 * which are resolved at display time.
 */
#include "ParametersChartModel.h"

#include <QBrush>

#include "NumberText.h"

ParametersChartModel::ParametersChartModel(QObject *parent)
    : QAbstractTableModel(parent)
{
}

void ParametersChartModel::setHeaders(const QStringList &headers)
{
    beginResetModel();
    m_headers = headers;
    m_rows.clear();
    endResetModel();
}

int ParametersChartModel::fixedText(const QString &text)
{
    // A linear search, so equal texts share one index and an existing text is never added twice.
    int i = m_fixedTexts.indexOf(text);
    if (i < 0) {
        m_fixedTexts.append(text);
        i = m_fixedTexts.size() - 1;
    }
    return i;
}

void ParametersChartModel::appendRow(Row row)
{
    // At MaxRows = 1200, adding the 1201st row first removes row 0, announced to views before the
    // insert.
    if (m_rows.size() >= size_t(MaxRows)) {
        beginRemoveRows(QModelIndex(), 0, 0);
        m_rows.pop_front();
        endRemoveRows();
    }
    const int at = int(m_rows.size());
    beginInsertRows(QModelIndex(), at, at);
    m_rows.push_back(std::move(row));
    endInsertRows();
}

bool ParametersChartModel::putRow(Row row)
{
    // The rows are in time order and the times' text sorts as they do; a late scan is near the end.
    std::size_t at = m_rows.size();
    // The loop walks back from the end while the new time sorts earlier. With rows 10:00, 10:01
    // and 10:03, a new 10:02 stops at position 2.
    while (at > 0 && row.time < m_rows[at - 1].time)
        --at;
    // An equal time text means the same scan, so the row is replaced in place and all its columns
    // are signalled.
    if (at > 0 && m_rows[at - 1].time == row.time) {
        m_rows[at - 1] = std::move(row);
        emit dataChanged(index(int(at - 1), 0), index(int(at - 1), qMax(0, columnCount() - 1)));
        return true;
    }
    // A row that is not older than the last one goes through appendRow, which handles a full
    // table.
    if (at == m_rows.size()) {
        appendRow(std::move(row));
        return true;
    }
    // In a full table, a row that would become row 0 is older than all rows and is refused.
    // Otherwise row 0 goes and the insertion point shifts down by one.
    if (m_rows.size() >= size_t(MaxRows)) {
        if (at == 0)
            return false;
        beginRemoveRows(QModelIndex(), 0, 0);
        m_rows.pop_front();
        endRemoveRows();
        --at;
    }
    beginInsertRows(QModelIndex(), int(at), int(at));
    m_rows.insert(m_rows.begin() + std::ptrdiff_t(at), std::move(row));
    endInsertRows();
    return true;
}

int ParametersChartModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int ParametersChartModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_headers.size();
}

ParametersChartModel::Cell ParametersChartModel::number(double v)
{
    Cell c;
    c.kind = Cell::Number;
    c.number = v;
    return c;
}

ParametersChartModel::Cell ParametersChartModel::label(int index)
{
    Cell c;
    c.kind = Cell::Label;
    c.index = index;
    return c;
}

QString ParametersChartModel::cellText(const Cell &cell) const
{
    switch (cell.kind) {
    case Cell::Number:
        // The text uses the decimals current when a view asks, not those in force when the row was
        // stored.
        return NumberText::fixed(cell.number, m_decimals);
    case Cell::Label:
        // value() yields an empty string for an index outside the list.
        return m_labels.value(cell.index);
    case Cell::FixedText:
        return m_fixedTexts.value(cell.index);
    case Cell::Empty:
        break;
    }
    return QString();
}

QVariant ParametersChartModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= int(m_rows.size()))
        return QVariant();
    const Row &r = m_rows.at(size_t(index.row()));
    const int column = index.column();
    if (column == 0)
        return role == Qt::DisplayRole ? QVariant(r.time) : QVariant();
    if (column - 1 >= r.cells.size())
        return QVariant();
    const Cell &cell = r.cells.at(column - 1);
    // Empty cells answer no role at all, so they also get no alignment or colour.
    if (cell.kind == Cell::Empty)
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
        return cellText(cell);
    case Qt::TextAlignmentRole:
        return int(Qt::AlignCenter);
    case Qt::ForegroundRole: {
        QVariant colour;
        // The last matching entry wins. In a one-channel group the max and min share a column, so
        // the min's colour shows.
        for (const auto &c : r.colours) {
            if (c.first == column)
                colour = QBrush(c.second);
        }
        return colour;
    }
    default:
        return QVariant();
    }
}

QVariant ParametersChartModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return m_headers.value(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags ParametersChartModel::flags(const QModelIndex &index) const
{
    return index.isValid() ? Qt::ItemIsSelectable | Qt::ItemIsEnabled : Qt::NoItemFlags;
}
