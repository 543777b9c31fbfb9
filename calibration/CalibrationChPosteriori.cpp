/*
 * Lists the channels of the configuration named by the context's prior calibration, each with its
 * stored verdict, and lets the user tick only the channels whose verdict is "合格". SetData must run
 * before any button is used: it keeps the context, builds ChannelState in the configuration's
 * channel order and fills the table. The tick box in each row's first column, reached through
 * rowBox, is the only input per row. OK turns the states into the context's ChannelSelect flags,
 * one per row.
 */
#include "CalibrationChPosteriori.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QTableWidgetItem>

#include "CalibrationChannelTable.h"
#include "Struct_Context.h"
#include "Tool.h"
#include "ui_CalibrationChPosteriori.h"

CalibrationChPosteriori::CalibrationChPosteriori(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::CalibrationChPosteriori)
{
    ui->setupUi(this);
    CalibrationChannelTable::setUp(
        ui->tableWidget_List, { tr("选中"), tr("名称"), tr("类型"), tr("状态") });
    connect(
        ui->pushButton_OK, &QPushButton::clicked, this, &CalibrationChPosteriori::pt_OK_clicked);
    connect(
        ui->pushButton_All, &QPushButton::clicked, this, &CalibrationChPosteriori::pt_All_clicked);
    connect(ui->pushButton_Quit, &QPushButton::clicked, this,
        &CalibrationChPosteriori::pt_Quit_clicked);
}

CalibrationChPosteriori::~CalibrationChPosteriori()
{
    delete ui;
}

void CalibrationChPosteriori::SetData(Struct_Context *context)
{
    m_context = context;
    const Tool::Struct_Calibration prior = m_context->PriorCalibration;
    const Tool::Struct_ChannelConfig config = Tool::getChannelConfigName(prior.ChConfigName);
    // The prior's verdicts follow its own channel numbers: a configuration edited since then keeps
    // each channel's verdict, and a channel added since has none.
    const QStringList priorStates = prior.ChannelState.split(QLatin1Char(','));
    const QStringList priorNumbers = prior.ChannelNumber.split(QLatin1Char(','));
    ChannelState.clear();
    // A number missing from the prior gives indexOf -1, and value(-1) gives an empty state. For
    // example, prior numbers "1,2,3" with states "合格,不合格:后偏差,合格" and configuration channels 2 and
    // 4 give "不合格:后偏差" and "".
    for (const QString &number : config.ChannelNumber)
        ChannelState << priorStates.value(priorNumbers.indexOf(number));

    QTableWidget *table = ui->tableWidget_List;
    for (int i = 0; i < config.ChannelNumber.size(); ++i) {
        table->insertRow(i);
        auto *cell = new QWidget(table);
        auto *layout = new QHBoxLayout(cell);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setAlignment(Qt::AlignCenter);
        auto *box = new QCheckBox(cell);
        box->setChecked(false);
        // A channel without a stored state (a list shorter than the configuration) was not
        // calibrated: shown empty, never tickable.
        box->setEnabled(ChannelState.value(i) == QStringLiteral("合格"));
        layout->addWidget(box);
        table->setCellWidget(i, 0, cell);
        table->setItem(i, 1, new QTableWidgetItem(config.ChannelNumber.at(i)));
        // Stored words shown in the user's language ("不合格:后偏差" part by part).
        const QString type = Tool::TranslateKey(config.ChannelType.value(i));
        const QString state = Tool::ListToText(ChannelState.value(i).split(QLatin1Char(':')))
                                  .join(QLatin1Char(':'));
        table->setItem(i, 2, new QTableWidgetItem(type));
        table->setItem(i, 3, new QTableWidgetItem(state));
    }
    CalibrationChannelTable::showColumnsWhole(table);
}

QCheckBox *CalibrationChPosteriori::rowBox(int row) const
{
    QWidget *cell = ui->tableWidget_List->cellWidget(row, 0);
    // Rows without a cell widget give null, so callers check the box before using it.
    return cell ? cell->findChild<QCheckBox *>() : nullptr;
}

void CalibrationChPosteriori::pt_All_clicked()
{
    // The button's own text holds the toggle state: "全选" means this click ticks the boxes.
    // Disabled boxes are never touched.
    const bool tick = ui->pushButton_All->text() == tr("全选");
    ui->pushButton_All->setText(tick ? tr("取消全选") : tr("全选"));
    for (int i = 0; i < ui->tableWidget_List->rowCount(); ++i) {
        QCheckBox *box = rowBox(i);
        if (box && box->isEnabled())
            box->setChecked(tick);
    }
}

void CalibrationChPosteriori::pt_OK_clicked()
{
    // One entry per channel of the configuration, whatever the length of the stored states.
    const int rows = ui->tableWidget_List->rowCount();
    QStringList states;
    for (int i = 0; i < rows; ++i)
        states << ChannelState.value(i);
    // A box is enabled only when its state is "合格". An enabled box left unticked becomes "不校", so
    // only ticked passing channels keep "合格", and disabled rows keep a state that never selects.
    for (int i = 0; i < rows; ++i) {
        const QCheckBox *box = rowBox(i);
        if (box && box->isEnabled() && !box->isChecked())
            states[i] = QStringLiteral("不校");
    }
    m_context->ChannelSelect.clear();
    bool any = false;
    for (const QString &state : states) {
        const bool selected = state == QStringLiteral("合格");
        m_context->ChannelSelect.append(selected);
        any = any || selected;
    }
    // If no channel is selected, the dialog stays open with a notice instead of accepting.
    if (any) {
        accept();
        return;
    }
    QMessageBox::information(this, tr("提示"), tr("未选择通道！"), QMessageBox::Ok);
}

void CalibrationChPosteriori::pt_Quit_clicked()
{
    close();
}
