#pragma once

#include <QWidget>

struct Struct_Context;

// The prior calibration report page. Still a placeholder: it shows what will be there.
class CalibrationReportPrior : public QWidget
{
    Q_OBJECT

public:
    explicit CalibrationReportPrior(QWidget *parent = nullptr);
    ~CalibrationReportPrior() override;

    void SetData(Struct_Context *context);

private:
    Struct_Context *m_context = nullptr;
};
