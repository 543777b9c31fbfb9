/*
 * Shows a modal table that pairs each run channel's label with its first reading and lets the user
 * confirm it. SetData fills one row per channel from the context's channel list and the given
 * readings, formatting each reading through ReadingCell. The two buttons end the dialog: "正常"
 * accepts it, and "不正常" closes it, which for a QDialog ends exec() as rejected.
 */
#include "ParametersOnLineTemp.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QSpacerItem>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cmath>

#include "NumberText.h"
#include "Struct_Context.h"

ParametersTemp::ParametersTemp(QWidget *parent)
    : QDialog(parent)
{
    setModal(true);
    setFixedSize(320, 400);
    setStyleSheet(QStringLiteral("font: 16pt \"宋体\";"));
    setWindowTitle(tr("通道确认"));

    auto *layout = new QVBoxLayout(this);
    m_table = new QTableWidget(this);
    m_table->setColumnCount(2);
    m_table->setHorizontalHeaderLabels({ tr("名称"), tr("数据") });
    m_table->verticalHeader()->hide();
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(m_table);

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(5);
    buttons->setContentsMargins(4, 4, 4, 4);
    buttons->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    auto *normal = new QPushButton(tr("正常"), this);
    auto *abnormal = new QPushButton(tr("不正常"), this);
    buttons->addWidget(normal);
    buttons->addWidget(abnormal);
    layout->addLayout(buttons);
    connect(normal, &QPushButton::clicked, this, &ParametersTemp::pt_OK_clicked);
    connect(abnormal, &QPushButton::clicked, this, &ParametersTemp::pt_Cancel_clicked);
}

// The context is dereferenced at once, so it must not be null. Readings pair with channels by
// position. Readings past the last channel are ignored, and channels past the last reading keep an
// empty cell.
void ParametersTemp::SetData(Struct_Context *context, const QStringList &readings)
{
    m_context = context;
    const QList<ChannelInfo> &channels = context->Channels;
    m_table->setRowCount(channels.size());
    for (int i = 0; i < channels.size(); ++i) {
        m_table->setItem(i, 0, new QTableWidgetItem(channels.at(i).Label));
        // A channel without a reading shows an empty cell rather than a made-up 0.00.
        QString text;
        if (i < readings.size())
            text = ReadingCell(readings.at(i), channels.at(i).Unit);
        auto *item = new QTableWidgetItem(text);
        item->setTextAlignment(Qt::AlignCenter);
        m_table->setItem(i, 1, item);
    }
    m_table->resizeColumnsToContents();
}

// A reading such as "23.456" with unit "℃" parses as a finite number and is formatted to two
// decimals with the unit appended. Text such as "OL", or a parsed NaN or infinity, is returned
// trimmed, without a unit.
QString ParametersTemp::ReadingCell(const QString &reading, const QString &unit)
{
    bool number = false;
    const double value = reading.toDouble(&number);
    if (!number || !std::isfinite(value))
        return reading.trimmed();
    return NumberText::fixed(value, 2) + unit;
}

void ParametersTemp::pt_OK_clicked()
{
    accept();
}

void ParametersTemp::pt_Cancel_clicked()
{
    // close() on a dialog runs its close event, which rejects it, so the caller sees the same
    // result as a reject.
    close();
}
