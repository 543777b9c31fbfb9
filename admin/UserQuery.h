#pragma once

#include <QWidget>

struct Struct_Context;

// The user-list page. Still a placeholder: it shows what will be there.
class UserQuery : public QWidget
{
    Q_OBJECT

public:
    explicit UserQuery(QWidget *parent = nullptr);
    ~UserQuery() override;

    void SetData(Struct_Context *context);

    void UserDelete();
    void UserUpdate();

private:
    Struct_Context *m_context = nullptr;
};
