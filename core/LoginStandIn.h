#pragma once

#include <QDialog>

class QComboBox;
class QLineEdit;
struct Struct_Context;

// Stands in for the login and password dialogs until they are built: the account is checked
// against the user table, and an accepted login copies it into the context record.
class LoginStandIn : public QDialog
{
    Q_OBJECT

public:
    explicit LoginStandIn(QWidget *parent = nullptr);
    void SetData(Struct_Context *context);

private:
    void check();

    Struct_Context *m_context = nullptr;
    QComboBox *m_name = nullptr;
    QLineEdit *m_password = nullptr;
};

class LoginUserStandIn : public QDialog
{
    Q_OBJECT

public:
    explicit LoginUserStandIn(QWidget *parent = nullptr);
    void SetData(Struct_Context *context, bool lockMode);

private:
    void check();

    Struct_Context *m_context = nullptr;
    QLineEdit *m_password = nullptr;
};
