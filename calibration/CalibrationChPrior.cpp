#include "CalibrationChPrior.h"

#include "PagePlaceholder.h"

CalibrationChPrior::CalibrationChPrior(QWidget *parent)
    : QDialog(parent)
{
    PagePlaceholder::fillDialog(this, tr("验前校准通道"), tr("此对话框将选择参与验前校准的通道。"));
}

CalibrationChPrior::~CalibrationChPrior() = default;

void CalibrationChPrior::SetData(Struct_Context *context)
{
    m_context = context;
}
