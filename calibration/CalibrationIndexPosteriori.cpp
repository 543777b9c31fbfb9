#include "CalibrationIndexPosteriori.h"

#include "PagePlaceholder.h"

CalibrationIndexPosteriori::CalibrationIndexPosteriori(QWidget *parent)
    : QDialog(parent)
{
    PagePlaceholder::fillDialog(this, tr("验后校准参数"),
        tr("此对话框将选择作为来源的验前校准项目，并设置各温度点的偏差判据。"));
}

CalibrationIndexPosteriori::~CalibrationIndexPosteriori() = default;

void CalibrationIndexPosteriori::SetData(Struct_Context *context)
{
    m_context = context;
}
