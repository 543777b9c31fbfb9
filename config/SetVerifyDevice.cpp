#include "SetVerifyDevice.h"

#include "PagePlaceholder.h"

SetVerifyDevice::SetVerifyDevice(QWidget *parent)
    : QWidget(parent)
{
    PagePlaceholder::fillPage(
        this, tr("验证设备"), tr("此页面将登记验证设备（名称、型号、序列号、生产厂家和日期）。"));
}

SetVerifyDevice::~SetVerifyDevice() = default;

void SetVerifyDevice::SetData(Struct_Context *context)
{
    m_context = context;
}
