/*
 * Manages six segment rows of start, end and remark editors it is handed. setRows stores them and
 * chains each row's end to the next row's start. enableRows and pt_Segment_clicked enable the rows
 * in use, and usedRows reads their values back. setRows must come first, with at least six editors
 * of each kind, since every method indexes rows 0 to 5.
 */
#include "SegmentRowsDialog.h"

#include <QDateTimeEdit>
#include <QLineEdit>

SegmentRowsDialog::SegmentRowsDialog(QWidget *parent)
    : QDialog(parent)
{
}

void SegmentRowsDialog::setRows(const QList<QDateTimeEdit *> &starts,
    const QList<QDateTimeEdit *> &ends, const QList<QLineEdit *> &remarks)
{
    StartEdits = starts;
    EndEdits = ends;
    RemarkEdits = remarks;
    // A remark prints on one line of a table page, never below the smallest print.
    for (QLineEdit *remark : remarks)
        remark->setMaxLength(RemarkLength);
    using Slot = void (SegmentRowsDialog::*)(const QDateTime &);
    const Slot chained[] = { &SegmentRowsDialog::dateTimeChanged1_clicked,
        &SegmentRowsDialog::dateTimeChanged2_clicked, &SegmentRowsDialog::dateTimeChanged3_clicked,
        &SegmentRowsDialog::dateTimeChanged4_clicked, &SegmentRowsDialog::dateTimeChanged5_clicked,
        &SegmentRowsDialog::dateTimeChanged6_clicked };
    // End j's change runs slot j + 1, which writes start j + 1. The sixth slot does nothing, as no
    // row follows.
    for (int j = 0; j < 6; ++j)
        connect(EndEdits.at(j), &QDateTimeEdit::dateTimeChanged, this, chained[j]);
}

void SegmentRowsDialog::enableRows(int used)
{
    for (int j = 0; j < 6; ++j) {
        const bool on = j < used;
        StartEdits.at(j)->setEnabled(on);
        EndEdits.at(j)->setEnabled(on);
        RemarkEdits.at(j)->setEnabled(on);
    }
}

SegmentRowsDialog::Rows SegmentRowsDialog::usedRows(int used) const
{
    Rows rows;
    // Three parallel lists, one entry per row in use.
    for (int j = 0; j < used; ++j) {
        rows.starts << StartEdits.at(j)->dateTime();
        rows.ends << EndEdits.at(j)->dateTime();
        rows.remarks << RemarkEdits.at(j)->text();
    }
    return rows;
}

void SegmentRowsDialog::pt_Segment_clicked(int index)
{
    // Index 0 enables one row.
    enableRows(index + 1);
}

void SegmentRowsDialog::chain(int row, const QDateTime &time)
{
    // Copies only while Loaded is true; changes to ends before that leave the starts as they are.
    if (Loaded && row < 6)
        StartEdits.at(row)->setDateTime(time);
}

void SegmentRowsDialog::dateTimeChanged1_clicked(const QDateTime &time)
{
    chain(1, time);
}

void SegmentRowsDialog::dateTimeChanged2_clicked(const QDateTime &time)
{
    chain(2, time);
}

void SegmentRowsDialog::dateTimeChanged3_clicked(const QDateTime &time)
{
    chain(3, time);
}

void SegmentRowsDialog::dateTimeChanged4_clicked(const QDateTime &time)
{
    chain(4, time);
}

void SegmentRowsDialog::dateTimeChanged5_clicked(const QDateTime &time)
{
    chain(5, time);
}

// No row follows the sixth, so its end has nothing to chain to.
void SegmentRowsDialog::dateTimeChanged6_clicked(const QDateTime &) { }
