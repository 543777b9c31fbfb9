#include "Layout.h"

#include "PagePlaceholder.h"

Layout::Layout(QWidget *parent)
    : QWidget(parent)
{
    PagePlaceholder::fillPage(
        this, tr("布点图"), tr("此页面将列出布点图，可新建、查看和删除平面及三维布点图。"));
}

Layout::~Layout() = default;

void Layout::SetData(Struct_Context *context)
{
    m_context = context;
}
