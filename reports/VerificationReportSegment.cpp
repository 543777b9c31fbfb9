#include "VerificationReportSegment.h"

#include <QMessageBox>

#include "SegmentChecks.h"
#include "ui_VerificationReportSegment.h"

VerificationReportSegment::VerificationReportSegment(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::VerificationReportFSegmentClass)
{
    ui->setupUi(this);
    StartEdits = { ui->dateTimeEdit_StartTime1, ui->dateTimeEdit_StartTime2,
        ui->dateTimeEdit_StartTime3, ui->dateTimeEdit_StartTime4, ui->dateTimeEdit_StartTime5,
        ui->dateTimeEdit_StartTime6 };
    EndEdits = { ui->dateTimeEdit_EndTime1, ui->dateTimeEdit_EndTime2, ui->dateTimeEdit_EndTime3,
        ui->dateTimeEdit_EndTime4, ui->dateTimeEdit_EndTime5, ui->dateTimeEdit_EndTime6 };
    RemarkEdits = { ui->lineEdit_TimeRemarks1, ui->lineEdit_TimeRemarks2, ui->lineEdit_TimeRemarks3,
        ui->lineEdit_TimeRemarks4, ui->lineEdit_TimeRemarks5, ui->lineEdit_TimeRemarks6 };
    connect(
        ui->pushButton_OK, &QPushButton::clicked, this, &VerificationReportSegment::pt_OK_clicked);
    connect(ui->dateTimeEdit_EndTime1, &QDateTimeEdit::dateTimeChanged, this,
        &VerificationReportSegment::dateTimeChanged1_clicked);
    connect(ui->dateTimeEdit_EndTime2, &QDateTimeEdit::dateTimeChanged, this,
        &VerificationReportSegment::dateTimeChanged2_clicked);
    connect(ui->dateTimeEdit_EndTime3, &QDateTimeEdit::dateTimeChanged, this,
        &VerificationReportSegment::dateTimeChanged3_clicked);
    connect(ui->dateTimeEdit_EndTime4, &QDateTimeEdit::dateTimeChanged, this,
        &VerificationReportSegment::dateTimeChanged4_clicked);
    connect(ui->dateTimeEdit_EndTime5, &QDateTimeEdit::dateTimeChanged, this,
        &VerificationReportSegment::dateTimeChanged5_clicked);
    connect(ui->dateTimeEdit_EndTime6, &QDateTimeEdit::dateTimeChanged, this,
        &VerificationReportSegment::dateTimeChanged6_clicked);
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
        StartEdits.at(j)->setDateTime(
            j < segment->StartTime.size() ? segment->StartTime.at(j) : start);
        EndEdits.at(j)->setDateTime(j < segment->EndTime.size() ? segment->EndTime.at(j) : end);
        if (j < segment->Remarks.size())
            RemarkEdits.at(j)->setText(segment->Remarks.at(j));
    }
    enableRows(segment->Count.toInt());
    Loaded = true;
}

void VerificationReportSegment::enableRows(int used)
{
    for (int j = 0; j < 6; ++j) {
        const bool on = j < used;
        StartEdits.at(j)->setEnabled(on);
        EndEdits.at(j)->setEnabled(on);
        RemarkEdits.at(j)->setEnabled(on);
    }
}

void VerificationReportSegment::pt_Segment_clicked(int index)
{
    enableRows(index + 1);
}

void VerificationReportSegment::chain(int row, const QDateTime &time)
{
    if (Loaded && row < 6)
        StartEdits.at(row)->setDateTime(time);
}

void VerificationReportSegment::dateTimeChanged1_clicked(const QDateTime &time)
{
    chain(1, time);
}

void VerificationReportSegment::dateTimeChanged2_clicked(const QDateTime &time)
{
    chain(2, time);
}

void VerificationReportSegment::dateTimeChanged3_clicked(const QDateTime &time)
{
    chain(3, time);
}

void VerificationReportSegment::dateTimeChanged4_clicked(const QDateTime &time)
{
    chain(4, time);
}

void VerificationReportSegment::dateTimeChanged5_clicked(const QDateTime &time)
{
    chain(5, time);
}

void VerificationReportSegment::dateTimeChanged6_clicked(const QDateTime &) { }

void VerificationReportSegment::pt_OK_clicked()
{
    const int n = ui->comboBox_Segment->currentIndex() + 1;
    QList<QDateTime> starts;
    QList<QDateTime> ends;
    QStringList remarks;
    for (int j = 0; j < n; ++j) {
        starts << StartEdits.at(j)->dateTime();
        ends << EndEdits.at(j)->dateTime();
        remarks << RemarkEdits.at(j)->text();
    }
    const QString problem
        = SegmentChecks::check(starts, ends, remarks, AcquisitionStart, AcquisitionEnd);
    if (!problem.isEmpty()) {
        QMessageBox::information(this, tr("提示"), problem);
        return;
    }
    if (!Segment)
        return;
    Segment->Count = ui->comboBox_Segment->currentText();
    Segment->StartTime.clear();
    Segment->EndTime.clear();
    Segment->Remarks.clear();
    for (int j = 0; j < 6; ++j) {
        Segment->StartTime << StartEdits.at(j)->dateTime();
        Segment->EndTime << EndEdits.at(j)->dateTime();
        Segment->Remarks << RemarkEdits.at(j)->text();
    }
    accept();
}
