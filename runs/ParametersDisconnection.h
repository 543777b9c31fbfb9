#pragma once

#include <QDialog>

struct Struct_Context;

// The offline (logger) window of a verification run. Still a placeholder: it shows what will be
// there.
class ParametersDisconnection : public QDialog
{
    Q_OBJECT

public:
    explicit ParametersDisconnection(QWidget *parent = nullptr);
    ~ParametersDisconnection() override;

    void SetData(Struct_Context *context);

private:
    Struct_Context *m_context = nullptr;
};
