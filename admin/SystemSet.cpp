#include "SystemSet.h"

#include "PagePlaceholder.h"

SystemSet::SystemSet(QWidget *parent)
    : QWidget(parent)
{
    PagePlaceholder::fillPage(this, title(), text());
}

SystemSet::~SystemSet() = default;

QString SystemSet::title() const
{
    return tr("系统设置");
}

QString SystemSet::text() const
{
    return tr("此页面将设置公司名称、语言、数据精度、锁屏时间和用户验证，以及数据库的备份和恢复。");
}

void SystemSet::SetData(Struct_Context *context)
{
    m_context = context;
}

void SystemSet::RetranslateUi()
{
    PagePlaceholder::retranslate(this, title(), text());
}
