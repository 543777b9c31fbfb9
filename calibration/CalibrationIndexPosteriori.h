#pragma once

#include <QDialog>

struct Struct_Context;

// Posteriori calibration: the prior project and the limits per set point. Still a placeholder: it
// shows what will be there.
class CalibrationIndexPosteriori : public QDialog
{
    Q_OBJECT

public:
    explicit CalibrationIndexPosteriori(QWidget *parent = nullptr);
    ~CalibrationIndexPosteriori() override;

    void SetData(Struct_Context *context);

private:
    Struct_Context *m_context = nullptr;
};
