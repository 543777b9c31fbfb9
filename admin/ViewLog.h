#pragma once

#include <QWidget>

struct Struct_Context;

// The audit-log page. Still a placeholder: it shows what will be there.
class ViewLog : public QWidget
{
    Q_OBJECT

public:
    explicit ViewLog(QWidget *parent = nullptr);
    ~ViewLog() override;

    void SetData(Struct_Context *context);

    void SavePDF();

private:
    Struct_Context *m_context = nullptr;
};
