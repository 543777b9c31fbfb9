#pragma once

#include <QDialog>

struct Struct_Context;

// The calibration run. Still a placeholder: it shows what will be there.
class Calibration : public QDialog
{
    Q_OBJECT

public:
    explicit Calibration(QWidget *parent = nullptr);
    ~Calibration() override;

    void SetData(Struct_Context *context);

private:
    Struct_Context *m_context = nullptr;
};
