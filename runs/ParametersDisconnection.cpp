#include "ParametersDisconnection.h"

#include "PagePlaceholder.h"

ParametersDisconnection::ParametersDisconnection(QWidget *parent)
    : QDialog(parent)
{
    PagePlaceholder::fillDialog(
        this, tr("脱机下载"), tr("此窗口将设置记录仪的脱机记录，并下载其记录的数据。"));
}

ParametersDisconnection::~ParametersDisconnection() = default;

void ParametersDisconnection::SetData(Struct_Context *context)
{
    m_context = context;
}
