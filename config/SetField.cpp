#include "SetField.h"

#include "PagePlaceholder.h"

SetField::SetField(QWidget *parent)
    : QWidget(parent)
{
    PagePlaceholder::fillPage(this, tr("温场设备"),
        tr("此页面将设置温场设备（型号、串口、波特率、温度设定点和稳定判据），并对其进行连接测试"
           "。"));
}

SetField::~SetField() = default;

void SetField::SetData(Struct_Context *context)
{
    m_context = context;
}

bool SetField::IsTestFinished() const
{
    return m_testFinished;
}

void SetField::SetTestRunning(bool running)
{
    m_testFinished = !running;
}
