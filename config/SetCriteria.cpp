#include "SetCriteria.h"

#include "PagePlaceholder.h"

SetCriteria::SetCriteria(QWidget *parent)
    : QWidget(parent)
{
    PagePlaceholder::fillPage(this, tr("温度标准"),
        tr("此页面将设置温度标准（型号、串口、量程、接线和探头系数），并对其进行连接测试。"));
}

SetCriteria::~SetCriteria() = default;

void SetCriteria::SetData(Struct_Context *context)
{
    m_context = context;
}

bool SetCriteria::IsTestFinished() const
{
    return m_testFinished;
}

void SetCriteria::SetTestRunning(bool running)
{
    m_testFinished = !running;
}
