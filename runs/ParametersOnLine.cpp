#include "ParametersOnLine.h"

#include "PagePlaceholder.h"

ParametersOnLine::ParametersOnLine(QWidget *parent)
    : QDialog(parent)
{
    PagePlaceholder::fillDialog(this, tr("在线验证"),
        tr("此窗口将在线采集数据，显示实时表格、趋势图、统计和F值，并保存验证数据。"));
}

ParametersOnLine::~ParametersOnLine() = default;

void ParametersOnLine::SetData(Struct_Context *context)
{
    m_context = context;
}
