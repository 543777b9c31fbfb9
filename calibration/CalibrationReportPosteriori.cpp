/*
 * Builds the posteriori report page: the shared report page with its kind flag set true, its own
 * object name and size.
 */
#include "CalibrationReportPosteriori.h"

CalibrationReportPosteriori::CalibrationReportPosteriori(QWidget *parent)
    : CalibrationReportPage(
        true, QStringLiteral("CalibrationReportPosteriori"), QSize(1038, 642), parent)
{
}
