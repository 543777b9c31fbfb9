#include "CalibrationReportPosteriori.h"

#include "PagePlaceholder.h"

CalibrationReportPosteriori::CalibrationReportPosteriori(QWidget *parent)
    : QWidget(parent)
{
    PagePlaceholder::fillPage(
        this, tr("验后报告"), tr("此页面将列出验后校准项目，并导出其PDF校准报告。"));
}

CalibrationReportPosteriori::~CalibrationReportPosteriori() = default;

void CalibrationReportPosteriori::SetData(Struct_Context *context)
{
    m_context = context;
}
