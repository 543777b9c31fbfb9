#pragma once

#include <QDialog>

struct Struct_Context;

// Second dialog of the verification-run wizard. Still a placeholder: it shows what will be there.
class ParametersChannel : public QDialog
{
    Q_OBJECT

public:
    explicit ParametersChannel(QWidget *parent = nullptr);
    ~ParametersChannel() override;

    void SetData(Struct_Context *context);

private:
    Struct_Context *m_context = nullptr;
};
