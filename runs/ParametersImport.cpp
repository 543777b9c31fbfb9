#include "ParametersImport.h"

#include "PagePlaceholder.h"

ParametersImport::ParametersImport(QWidget *parent)
    : QDialog(parent)
{
    PagePlaceholder::fillDialog(
        this, tr("数据导入"), tr("此窗口将从记录仪导出的文件导入验证数据。"));
}

ParametersImport::~ParametersImport() = default;

void ParametersImport::SetData(Struct_Context *context)
{
    m_context = context;
}
