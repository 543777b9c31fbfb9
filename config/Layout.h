#pragma once

#include <QWidget>

struct Struct_Context;

// The sensor-layout page. Still a placeholder: it shows what will be there.
class Layout : public QWidget
{
    Q_OBJECT

public:
    explicit Layout(QWidget *parent = nullptr);
    ~Layout() override;

    void SetData(Struct_Context *context);

private:
    Struct_Context *m_context = nullptr;
};
