#pragma once

#include <QWidget>

struct Struct_Context;

// The user-creation page. Still a placeholder: it shows what will be there.
class UserAdd : public QWidget
{
    Q_OBJECT

public:
    explicit UserAdd(QWidget *parent = nullptr);
    ~UserAdd() override;

    void SetData(Struct_Context *context);

private:
    Struct_Context *m_context = nullptr;
};
