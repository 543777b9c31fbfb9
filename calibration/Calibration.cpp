#include "Calibration.h"

#include "PagePlaceholder.h"

Calibration::Calibration(QWidget *parent)
    : QDialog(parent)
{
    PagePlaceholder::fillDialog(this, tr("校准"),
        tr("此窗口将控制温场设备到各温度点，等待稳定，采样温度标准和各探头，并计算修正系数。"));
}

Calibration::~Calibration() = default;

void Calibration::SetData(Struct_Context *context)
{
    m_context = context;
}
