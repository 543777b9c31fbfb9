#pragma once

#include <QWidget>

struct Struct_Context;

// The verification report page. Still a placeholder: it shows what will be there.
class VerificationReport : public QWidget
{
    Q_OBJECT

public:
    explicit VerificationReport(QWidget *parent = nullptr);
    ~VerificationReport() override;

    void SetData(Struct_Context *context);

private:
    Struct_Context *m_context = nullptr;
};
