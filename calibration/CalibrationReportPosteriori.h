#pragma once

#include <QWidget>

struct Struct_Context;

// The posteriori calibration report page. Still a placeholder: it shows what will be there.
class CalibrationReportPosteriori : public QWidget
{
    Q_OBJECT

public:
    explicit CalibrationReportPosteriori(QWidget *parent = nullptr);
    ~CalibrationReportPosteriori() override;

    void SetData(Struct_Context *context);

private:
    Struct_Context *m_context = nullptr;
};
