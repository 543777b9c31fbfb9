#pragma once

#include <QDialog>

struct Struct_Context;

// Prior calibration: the channel confirmation. Still a placeholder: it shows what will be there.
class CalibrationChPrior : public QDialog
{
    Q_OBJECT

public:
    explicit CalibrationChPrior(QWidget *parent = nullptr);
    ~CalibrationChPrior() override;

    void SetData(Struct_Context *context);

private:
    Struct_Context *m_context = nullptr;
};
