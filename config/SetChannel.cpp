#include "SetChannel.h"

#include "PagePlaceholder.h"

SetChannel::SetChannel(QWidget *parent)
    : QWidget(parent)
{
    PagePlaceholder::fillPage(this, tr("通道参数"),
        tr("此页面将列出通道配置，可新建、查看和删除通道配置（传感器类型、接线、量程、单位和修正系"
           "数）。"));
}

SetChannel::~SetChannel() = default;

void SetChannel::SetData(Struct_Context *context)
{
    m_context = context;
}
