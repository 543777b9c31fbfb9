#include "UserQuery.h"

#include "PagePlaceholder.h"

UserQuery::UserQuery(QWidget *parent)
    : QWidget(parent)
{
    PagePlaceholder::fillPage(
        this, tr("用户查询"), tr("此页面将列出并查询用户，可修改和删除选中的用户。"));
}

UserQuery::~UserQuery() = default;

void UserQuery::SetData(Struct_Context *context)
{
    m_context = context;
}

void UserQuery::UserDelete()
{
    PagePlaceholder::notBuiltYet(this);
}

void UserQuery::UserUpdate()
{
    PagePlaceholder::notBuiltYet(this);
}
