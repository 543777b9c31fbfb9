#pragma once

#include <QWidget>

#include "Tool.h"

struct Struct_Context;
class UserRecordForm;

// The user-adding page: a new user with his role, rights, security question, expiry and
// signature. The logged-in user grants only roles and rights he may hand out.
class UserAdd : public QWidget
{
    Q_OBJECT

public:
    explicit UserAdd(QWidget *parent = nullptr);
    ~UserAdd() override;

    void SetData(Struct_Context *context);

    // Reads the form into the page's record (password and answer as typed) and returns its
    // validation code (0 when it may be stored).
    int GetData();
    const Tool::Struct_UesrManagement &record() const { return m_user; }

public slots:
    void cb_Rights_clicked(const QString &shownRole);
    void pt_Save_clicked();

private:
    UserRecordForm *m_form = nullptr;
    Struct_Context *m_context = nullptr;
    Tool::Struct_UesrManagement m_user;
};
