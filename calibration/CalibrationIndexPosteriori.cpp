/*
 * Collects, for the posteriori wizard, the prior project whose corrections are checked again and a
 * positive deviation limit for each set point, and writes both into the shared context. SetData
 * must come first: it keeps the context, builds a one-row table with a column per entry of
 * CalibrationDot, and fills the name box from the prior projects of the device's channel
 * configuration. Start looks the chosen name up again and refuses an unknown name or any limit not
 * above zero before it accepts the dialog.
 */
#include "CalibrationIndexPosteriori.h"

#include <QHeaderView>
#include <QMessageBox>
#include <QTableWidgetItem>

#include "NumberText.h"
#include "Struct_Context.h"
#include "Tool.h"
#include "ui_CalibrationIndexPosteriori.h"

CalibrationIndexPosteriori::CalibrationIndexPosteriori(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::CalibrationIndexPosteriori)
{
    ui->setupUi(this);
    connect(ui->pushButton_Start, &QPushButton::clicked, this,
        &CalibrationIndexPosteriori::pt_Start_clicked);
}

CalibrationIndexPosteriori::~CalibrationIndexPosteriori()
{
    delete ui;
}

void CalibrationIndexPosteriori::SetData(Struct_Context *context)
{
    m_context = context;
    SetCalibrationTemp();
    const QList<Tool::Struct_Calibration> priors
        = Tool::getPriorCalibrationChConfigName(m_context->AcquisitionDevice.ChannelConfig);
    // Added from the last entry back, so the box lists the projects in the reverse of the order
    // the lookup returns them.
    for (int i = priors.size() - 1; i >= 0; --i)
        ui->comboBox_Name->addItem(priors.at(i).Name);
}

void CalibrationIndexPosteriori::SetCalibrationTemp()
{
    QTableWidget *table = ui->tableWidget_CalibrationTemp;
    // Rows are cleared first so a second SetData does not stack rows; column 0 holds the row
    // label, hence one column more than there are set points.
    table->setRowCount(0);
    const QList<double> &dots = m_context->CalibrationDot;
    table->setColumnCount(dots.size() + 1);
    QStringList headers { tr("温度点") };
    for (double dot : dots)
        headers << NumberText::fixed(dot, 2) + QStringLiteral("℃");
    table->setHorizontalHeaderLabels(headers);
    table->verticalHeader()->setVisible(false);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->insertRow(0);
    table->setItem(0, 0, new QTableWidgetItem(tr("探头偏差指标")));
    // Every limit starts at "0.0", which Start refuses, so the user must type each limit.
    for (int i = 1; i <= dots.size(); ++i)
        table->setItem(0, i, new QTableWidgetItem(QStringLiteral("0.0")));
}

void CalibrationIndexPosteriori::pt_Start_clicked()
{
    // Before SetData there is no context to read or write.
    if (!m_context)
        return;
    const Tool::Struct_Calibration prior
        = Tool::getPriorCalibrationName(ui->comboBox_Name->currentText());
    // An empty name in the returned record is taken as a failed lookup.
    if (prior.Name.isEmpty()) {
        QMessageBox::information(this, tr("提示"), tr("检索数据失败!"), QMessageBox::Ok);
        return;
    }
    m_context->PriorCalibration = prior;
    // The list is rebuilt on every press, so a press after a refusal starts from an empty list.
    m_context->DeviationIndex_Points.clear();
    const QTableWidget *table = ui->tableWidget_CalibrationTemp;
    for (int i = 1; i <= m_context->CalibrationDot.size(); ++i) {
        const QTableWidgetItem *item = table->item(0, i);
        const double limit = item ? item->text().toDouble() : 0.0;
        // Written as !(limit > 0) so that NaN is refused as well; a missing item or text that is
        // no number reads as 0.0 and is refused, e.g. "abc".
        if (!(limit > 0)) {
            QMessageBox::information(this, tr("提示"), tr("设置参数必须大于0!"), QMessageBox::Ok);
            return;
        }
        m_context->DeviationIndex_Points.append(limit);
    }
    accept();
}
