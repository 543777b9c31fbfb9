#include "VerificationReport.h"

#include "PagePlaceholder.h"

VerificationReport::VerificationReport(QWidget *parent)
    : QWidget(parent)
{
    PagePlaceholder::fillPage(
        this, tr("验证报告"), tr("此页面将列出验证项目，显示趋势图，并生成Excel和PDF验证报告。"));
}

VerificationReport::~VerificationReport() = default;

void VerificationReport::SetData(Struct_Context *context)
{
    m_context = context;
}
