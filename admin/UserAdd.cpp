#include "UserAdd.h"

#include "PagePlaceholder.h"

UserAdd::UserAdd(QWidget *parent)
    : QWidget(parent)
{
    PagePlaceholder::fillPage(
        this, tr("用户添加"), tr("此页面将添加用户，设置其角色、权限、密码策略和电子签名。"));
}

UserAdd::~UserAdd() = default;

void UserAdd::SetData(Struct_Context *context)
{
    m_context = context;
}
