#pragma once

#include <QDialog>
#include <QStringList>

struct Struct_Context;
class QTableWidget;

// The confirmation of the first reading of an online run: one row per run channel with its label
// and reading; "正常" accepts, "不正常" rejects.
class ParametersTemp : public QDialog
{
    Q_OBJECT

public:
    explicit ParametersTemp(QWidget *parent = nullptr);

    void SetData(Struct_Context *context, const QStringList &readings);

    QTableWidget *table() const { return m_table; }

    // A reading's cell: a number with two decimals and the channel's unit; a text of the unit's
    // own for a reading that is no number ("OL", "OPEN", "23.45 C") as it came, never a 0.00.
    static QString ReadingCell(const QString &reading, const QString &unit);

private slots:
    void pt_OK_clicked();
    void pt_Cancel_clicked();

private:
    Struct_Context *m_context = nullptr;
    QTableWidget *m_table = nullptr;
};
