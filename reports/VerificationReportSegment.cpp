/*
 * Edits up to six time segments of one report table. SetData fills the six rows from a record and
 * the acquisition window. OK checks the rows in use against that window, then writes all six rows
 * back to the record and accepts. Nothing reaches the record when the check fails or the dialog is
 * closed another way.
 */
#include "VerificationReportSegment.h"

#include <QMessageBox>

#include "SegmentChecks.h"
#include "ui_VerificationReportSegment.h"

VerificationReportSegment::VerificationReportSegment(QWidget *parent)
    : SegmentRowsDialog(parent)
    , ui(new Ui::VerificationReportFSegmentClass)
{
    ui->setupUi(this);
    // The three lists pair up by index: entry j of each is the start, end and remark of segment j.
    setRows(
        { ui->dateTimeEdit_StartTime1, ui->dateTimeEdit_StartTime2, ui->dateTimeEdit_StartTime3,
            ui->dateTimeEdit_StartTime4, ui->dateTimeEdit_StartTime5, ui->dateTimeEdit_StartTime6 },
        { ui->dateTimeEdit_EndTime1, ui->dateTimeEdit_EndTime2, ui->dateTimeEdit_EndTime3,
            ui->dateTimeEdit_EndTime4, ui->dateTimeEdit_EndTime5, ui->dateTimeEdit_EndTime6 },
        { ui->lineEdit_TimeRemarks1, ui->lineEdit_TimeRemarks2, ui->lineEdit_TimeRemarks3,
            ui->lineEdit_TimeRemarks4, ui->lineEdit_TimeRemarks5, ui->lineEdit_TimeRemarks6 });
    connect(
        ui->pushButton_OK, &QPushButton::clicked, this, &VerificationReportSegment::pt_OK_clicked);
    connect(ui->comboBox_Segment, QOverload<int>::of(&QComboBox::activated), this,
        &VerificationReportSegment::pt_Segment_clicked);
}

VerificationReportSegment::~VerificationReportSegment()
{
    delete ui;
}

void VerificationReportSegment::SetData(
    const QDateTime &start, const QDateTime &end, Struct_Segment *segment)
{
    AcquisitionStart = start;
    AcquisitionEnd = end;
    Segment = segment;
    ui->comboBox_Segment->setCurrentText(segment->Count);
    for (int j = 0; j < 6; ++j) {
        // A row the record has no time for starts at the window's start and ends at its end. A
        // remark the record lacks leaves the edit's text as it was.
        StartEdits.at(j)->setDateTime(
            j < segment->StartTime.size() ? segment->StartTime.at(j) : start);
        EndEdits.at(j)->setDateTime(j < segment->EndTime.size() ? segment->EndTime.at(j) : end);
        if (j < segment->Remarks.size())
            RemarkEdits.at(j)->setText(segment->Remarks.at(j));
    }
    // The record's count is a text: only that many rows are enabled, and a count that is not a
    // number gives 0.
    enableRows(segment->Count.toInt());
    Loaded = true;
}

void VerificationReportSegment::pt_OK_clicked()
{
    // The combo's index 0 means one segment: index 2 checks the first three rows.
    const int n = ui->comboBox_Segment->currentIndex() + 1;
    const Rows rows = usedRows(n);
    const QString problem = SegmentChecks::check(
        rows.starts, rows.ends, rows.remarks, AcquisitionStart, AcquisitionEnd);
    if (!problem.isEmpty()) {
        QMessageBox::information(this, tr("提示"), problem);
        return;
    }
    // The check runs even without a record; the dialog then stays open.
    if (!Segment)
        return;
    Segment->Count = ui->comboBox_Segment->currentText();
    Segment->StartTime.clear();
    Segment->EndTime.clear();
    Segment->Remarks.clear();
    // All six rows are written, the unused ones too, so a later SetData finds them again when more
    // segments are chosen.
    for (int j = 0; j < 6; ++j) {
        Segment->StartTime << StartEdits.at(j)->dateTime();
        Segment->EndTime << EndEdits.at(j)->dateTime();
        Segment->Remarks << RemarkEdits.at(j)->text();
    }
    accept();
}
