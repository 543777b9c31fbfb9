#include "CalibrationChPosteriori.h"

#include "PagePlaceholder.h"

CalibrationChPosteriori::CalibrationChPosteriori(QWidget *parent)
    : QDialog(parent)
{
    PagePlaceholder::fillDialog(this, tr("验后校准通道"), tr("此对话框将选择参与验后校准的通道。"));
}

CalibrationChPosteriori::~CalibrationChPosteriori() = default;

void CalibrationChPosteriori::SetData(Struct_Context *context)
{
    m_context = context;
}
