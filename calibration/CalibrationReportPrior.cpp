#include "CalibrationReportPrior.h"

#include "PagePlaceholder.h"

CalibrationReportPrior::CalibrationReportPrior(QWidget *parent)
    : QWidget(parent)
{
    PagePlaceholder::fillPage(
        this, tr("验前报告"), tr("此页面将列出验前校准项目，并导出其PDF校准报告。"));
}

CalibrationReportPrior::~CalibrationReportPrior() = default;

void CalibrationReportPrior::SetData(Struct_Context *context)
{
    m_context = context;
}
