#pragma once

#include <QDateTime>
#include <QDialog>
#include <QList>

#include "ReportExportRecord.h"

class QDateTimeEdit;
class QLineEdit;

namespace Ui {
class VerificationReportFSegmentClass;
}

// Edits the time segments of one kind of report table within the acquisition window; the record
// is written only when the dialog is accepted.
class VerificationReportSegment : public QDialog
{
    Q_OBJECT

public:
    explicit VerificationReportSegment(QWidget *parent = nullptr);
    ~VerificationReportSegment() override;

    void SetData(const QDateTime &start, const QDateTime &end, Struct_Segment *segment);

private slots:
    void pt_OK_clicked();
    void pt_Segment_clicked(int index);
    void dateTimeChanged1_clicked(const QDateTime &time);
    void dateTimeChanged2_clicked(const QDateTime &time);
    void dateTimeChanged3_clicked(const QDateTime &time);
    void dateTimeChanged4_clicked(const QDateTime &time);
    void dateTimeChanged5_clicked(const QDateTime &time);
    void dateTimeChanged6_clicked(const QDateTime &time);

private:
    void chain(int row, const QDateTime &time);
    void enableRows(int used);

    Ui::VerificationReportFSegmentClass *ui;
    bool Loaded = false;
    QDateTime AcquisitionStart;
    QDateTime AcquisitionEnd;
    Struct_Segment *Segment = nullptr;
    QList<QDateTimeEdit *> StartEdits;
    QList<QDateTimeEdit *> EndEdits;
    QList<QLineEdit *> RemarkEdits;
};
