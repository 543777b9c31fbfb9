#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QStringList>
#include <QVector>

#include <deque>

// The rows of a live table of a run (readings, statistics, F-values): at most a fixed number of
// rows, the oldest removed first. Cells keep their numbers and are written as text only when a
// view asks, so a long run with hundreds of channels costs a few megabytes, not a widget item per
// cell.
class ParametersChartModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    static constexpr int MaxRows = 1200;

    struct Cell
    {
        enum Kind : quint8 { Empty, Number, Label, FixedText };
        double number = 0;
        qint32 index = 0; // Label: index into the labels; FixedText: index into the fixed texts
        Kind kind = Empty;
    };

    struct Row
    {
        QString time;
        QVector<Cell> cells; // columns 1 onwards
        QVector<QPair<int, QColor>> colours; // column (from 1) and text colour, later entries win
    };

    explicit ParametersChartModel(QObject *parent = nullptr);

    void setHeaders(const QStringList &headers);
    void setDecimals(int decimals) { m_decimals = decimals; }
    void setLabels(const QStringList &labels) { m_labels = labels; }
    // Texts a FixedText cell names by index.
    int fixedText(const QString &text);

    // Drops row 0 first when the table is full.
    void appendRow(Row row);
    // A row in time order: the row of the same time is replaced, another is inserted before the
    // first later one (row 0 goes first when the table is full). False when `row` is older than
    // every row of a full table.
    bool putRow(Row row);
    const Row &row(int index) const { return m_rows.at(size_t(index)); }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(
        int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    static Cell number(double v);
    static Cell label(int index);

private:
    QString cellText(const Cell &cell) const;

    QStringList m_headers;
    QStringList m_labels;
    QStringList m_fixedTexts;
    int m_decimals = 2;
    std::deque<Row> m_rows;
};
