#pragma once

#include <QDialog>

struct Struct_Context;

// The online run window. Still a placeholder: it shows what will be there.
class ParametersOnLine : public QDialog
{
    Q_OBJECT

public:
    explicit ParametersOnLine(QWidget *parent = nullptr);
    ~ParametersOnLine() override;

    void SetData(Struct_Context *context);

private:
    Struct_Context *m_context = nullptr;
};
