#include "ParametersMode.h"

#include "PagePlaceholder.h"

ParametersMode::ParametersMode(QWidget *parent)
    : QDialog(parent)
{
    PagePlaceholder::fillDialog(this, tr("验证模式"),
        tr("此对话框将选择验证模式（在线、脱机或导入）、采集设备、校准来源、验证项目以及开始和结束"
           "时间。"));
}

ParametersMode::~ParametersMode() = default;

void ParametersMode::SetData(Struct_Context *context)
{
    m_context = context;
}
