#pragma once

#include <QDateTime>
#include <QList>

#include "ReportExportRecord.h"
#include "SegmentRowsDialog.h"

namespace Ui {
class VerificationReportFSegmentClass;
}

// Edits the time segments of one kind of report table within the acquisition window; the record
// is written only when the dialog is accepted.
class VerificationReportSegment : public SegmentRowsDialog
{
    Q_OBJECT

public:
    explicit VerificationReportSegment(QWidget *parent = nullptr);
    ~VerificationReportSegment() override;

    void SetData(const QDateTime &start, const QDateTime &end, Struct_Segment *segment);

private slots:
    void pt_OK_clicked();

private:

    Ui::VerificationReportFSegmentClass *ui;
    QDateTime AcquisitionStart;
    QDateTime AcquisitionEnd;
    Struct_Segment *Segment = nullptr;
};
