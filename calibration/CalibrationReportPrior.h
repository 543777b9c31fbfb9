#pragma once

#include "CalibrationReportPage.h"

// The prior calibration projects (page 12).
class CalibrationReportPrior : public CalibrationReportPage
{
    Q_OBJECT

public:
    explicit CalibrationReportPrior(QWidget *parent = nullptr);
};
