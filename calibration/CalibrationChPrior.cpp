/*
 * Lists every channel of the context's acquisition device configuration. Channels measured in "℃"
 * are calibratable and numbered into batches of BatchChNum; all others are invalid. SetData must
 * run before OK. OK writes one ChannelSelect flag per row, true for the calibratable rows, and
 * accepts.
 */
#include "CalibrationChPrior.h"

#include <QTableWidgetItem>

#include "CalibrationChannelTable.h"
#include "Struct_Context.h"
#include "Tool.h"
#include "ui_CalibrationChPrior.h"

CalibrationChPrior::CalibrationChPrior(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::CalibrationChPrior)
{
    ui->setupUi(this);
    CalibrationChannelTable::setUp(
        ui->tableWidget_List, { tr("名称"), tr("类型"), tr("批次"), tr("状态") });
    connect(ui->pushButton_OK, &QPushButton::clicked, this, &CalibrationChPrior::pt_OK_clicked);
    connect(ui->pushButton_Quit, &QPushButton::clicked, this, &CalibrationChPrior::pt_Quit_clicked);
}

CalibrationChPrior::~CalibrationChPrior()
{
    delete ui;
}

void CalibrationChPrior::SetData(Struct_Context *context)
{
    m_context = context;
    const Tool::Struct_AcquisitionDevice device = m_context->AcquisitionDevice;
    const Tool::Struct_ChannelConfig config = Tool::getChannelConfigName(device.ChannelConfig);
    // The start dialog refuses a batch size below 1; the division stays guarded all the same.
    const int batchSize = qMax(m_context->BatchChNum, 1);

    QTableWidget *table = ui->tableWidget_List;
    int counter = 0;
    for (int i = 0; i < config.ChannelNumber.size(); ++i) {
        QString batch;
        QString state;
        if (config.ChannelUnit.value(i) == QStringLiteral("℃")) {
            // Only ℃ channels advance the counter. With a batch size of 4, the fifth ℃ channel has
            // counter 4 and goes in batch 2, however many other channels lie between.
            batch = tr("批次") + QString::number(counter / batchSize + 1);
            state = tr("可校准");
            ++counter;
        } else {
            batch = tr("无效");
            state = tr("不可校准");
        }
        table->insertRow(i);
        table->setItem(i, 0, new QTableWidgetItem(config.ChannelNumber.at(i)));
        table->setItem(i, 1, new QTableWidgetItem(Tool::TranslateKey(config.ChannelType.value(i))));
        table->setItem(i, 2, new QTableWidgetItem(batch));
        table->setItem(i, 3, new QTableWidgetItem(state));
    }
    CalibrationChannelTable::showColumnsWhole(table);
}

void CalibrationChPrior::pt_OK_clicked()
{
    m_context->ChannelSelect.clear();
    const QTableWidget *table = ui->tableWidget_List;
    for (int i = 0; i < table->rowCount(); ++i)
        m_context->ChannelSelect.append(table->item(i, 3)->text() == tr("可校准"));
    accept();
}

void CalibrationChPrior::pt_Quit_clicked()
{
    close();
}
