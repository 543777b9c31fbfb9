#include "ViewLog.h"

#include "PagePlaceholder.h"

ViewLog::ViewLog(QWidget *parent)
    : QWidget(parent)
{
    PagePlaceholder::fillPage(this, tr("查看审计日志"),
        tr("此页面将按时间、操作员和类型查看审计日志，并导出为PDF文件。"));
}

ViewLog::~ViewLog() = default;

void ViewLog::SetData(Struct_Context *context)
{
    m_context = context;
}

void ViewLog::SavePDF()
{
    PagePlaceholder::notBuiltYet(this);
}
