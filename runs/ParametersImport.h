#pragma once

#include <QDialog>

struct Struct_Context;

// The file-import window of a verification run. Still a placeholder: it shows what will be there.
class ParametersImport : public QDialog
{
    Q_OBJECT

public:
    explicit ParametersImport(QWidget *parent = nullptr);
    ~ParametersImport() override;

    void SetData(Struct_Context *context);

private:
    Struct_Context *m_context = nullptr;
};
