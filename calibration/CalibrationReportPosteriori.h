#pragma once

#include "CalibrationReportPage.h"

// The posteriori calibration projects (page 13).
class CalibrationReportPosteriori : public CalibrationReportPage
{
    Q_OBJECT

public:
    explicit CalibrationReportPosteriori(QWidget *parent = nullptr);
};
