/*
 * Builds the prior report page: the shared report page with its kind flag false, its own object
 * name and size.
 */
#include "CalibrationReportPrior.h"

CalibrationReportPrior::CalibrationReportPrior(QWidget *parent)
    : CalibrationReportPage(
        false, QStringLiteral("CalibrationReportPrior"), QSize(1078, 653), parent)
{
}
