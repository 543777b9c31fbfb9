#pragma once

#include <QDateTime>
#include <QDialog>
#include <QList>
#include <QStringList>

class QDateTimeEdit;
class QLineEdit;

// A dialog with the six time-segment rows (start, end, remark) of a report: the segment dialog and
// the export options dialog. Once loaded, a row's new end becomes the next row's start.
class SegmentRowsDialog : public QDialog
{
    Q_OBJECT

public:
    // The longest remark a row takes.
    static constexpr int RemarkLength = 100;

protected:
    explicit SegmentRowsDialog(QWidget *parent = nullptr);

    // Takes the rows' editors, six of each, and chains each end to the next row's start.
    void setRows(const QList<QDateTimeEdit *> &starts, const QList<QDateTimeEdit *> &ends,
        const QList<QLineEdit *> &remarks);
    // The first `used` rows editable, the others not.
    void enableRows(int used);
    struct Rows
    {
        QList<QDateTime> starts;
        QList<QDateTime> ends;
        QStringList remarks;
    };
    // What the first `used` rows hold.
    Rows usedRows(int used) const;

    bool Loaded = false;
    QList<QDateTimeEdit *> StartEdits;
    QList<QDateTimeEdit *> EndEdits;
    QList<QLineEdit *> RemarkEdits;

protected slots:
    void pt_Segment_clicked(int index);
    void dateTimeChanged1_clicked(const QDateTime &time);
    void dateTimeChanged2_clicked(const QDateTime &time);
    void dateTimeChanged3_clicked(const QDateTime &time);
    void dateTimeChanged4_clicked(const QDateTime &time);
    void dateTimeChanged5_clicked(const QDateTime &time);
    void dateTimeChanged6_clicked(const QDateTime &time);

private:
    void chain(int row, const QDateTime &time);
};
