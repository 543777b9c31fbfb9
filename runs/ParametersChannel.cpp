#include "ParametersChannel.h"

#include "PagePlaceholder.h"

ParametersChannel::ParametersChannel(QWidget *parent)
    : QDialog(parent)
{
    PagePlaceholder::fillDialog(this, tr("通道配置"),
        tr("此对话框将选择参与验证的通道，分配到各验证项目，并取得各通道的修正系数。"));
}

ParametersChannel::~ParametersChannel() = default;

void ParametersChannel::SetData(Struct_Context *context)
{
    m_context = context;
}
