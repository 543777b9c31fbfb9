#include "SetCollection.h"

#include "PagePlaceholder.h"

SetCollection::SetCollection(QWidget *parent)
    : QWidget(parent)
{
    PagePlaceholder::fillPage(this, tr("采集设备"),
        tr("此页面将登记采集设备（型号、序列号、扫描间隔、通道配置和连接方式），并对其进行连接测试"
           "。"));
}

SetCollection::~SetCollection() = default;

void SetCollection::SetData(Struct_Context *context)
{
    m_context = context;
}

bool SetCollection::IsTestFinished() const
{
    return m_testFinished;
}

void SetCollection::SetTestRunning(bool running)
{
    m_testFinished = !running;
}
