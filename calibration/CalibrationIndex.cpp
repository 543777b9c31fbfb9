#include "CalibrationIndex.h"

#include "PagePlaceholder.h"

CalibrationIndex::CalibrationIndex(QWidget *parent)
    : QDialog(parent)
{
    PagePlaceholder::fillDialog(this, tr("校准参数"),
        tr("此对话框将设置校准名称、采集设备、温度点、延时、降温以及稳定和偏差判据。"));
}

CalibrationIndex::~CalibrationIndex() = default;

void CalibrationIndex::SetData(Struct_Context *context)
{
    m_context = context;
}
