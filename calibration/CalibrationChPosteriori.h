#pragma once

#include <QDialog>

struct Struct_Context;

// Posteriori calibration: the channel confirmation. Still a placeholder: it shows what will be
// there.
class CalibrationChPosteriori : public QDialog
{
    Q_OBJECT

public:
    explicit CalibrationChPosteriori(QWidget *parent = nullptr);
    ~CalibrationChPosteriori() override;

    void SetData(Struct_Context *context);

private:
    Struct_Context *m_context = nullptr;
};
