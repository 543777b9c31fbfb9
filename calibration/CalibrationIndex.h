#pragma once

#include <QDialog>

struct Struct_Context;

// First dialog of the calibration wizard, for both kinds. Still a placeholder: it shows what will
// be there.
class CalibrationIndex : public QDialog
{
    Q_OBJECT

public:
    explicit CalibrationIndex(QWidget *parent = nullptr);
    ~CalibrationIndex() override;

    void SetData(Struct_Context *context);

private:
    Struct_Context *m_context = nullptr;
};
