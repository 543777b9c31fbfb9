#pragma once

#include <QDialog>

struct Struct_Context;

// First dialog of the verification-run wizard. Still a placeholder: it shows what will be there.
class ParametersMode : public QDialog
{
    Q_OBJECT

public:
    explicit ParametersMode(QWidget *parent = nullptr);
    ~ParametersMode() override;

    void SetData(Struct_Context *context);

private:
    Struct_Context *m_context = nullptr;
};
