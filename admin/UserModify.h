#pragma once

#include <QDialog>
#include <QStringList>

#include "Tool.h"

struct Struct_Context;
class UserRecordForm;

// Changes one stored user. Password and answer are never shown: an empty field keeps them. A
// user editing himself keeps his role, state, expiry and rights; nobody grants a right he lacks.
// Accepted after a successful save.
class UserModify : public QDialog
{
    Q_OBJECT

public:
    explicit UserModify(QWidget *parent = nullptr);
    ~UserModify() override;

    void SetData(Struct_Context *context, Tool::Struct_UesrManagement user);
    void FillComboBox();

    // Reads the form into the dialog's copy, starting from the stored record, notes the audit row
    // of each change found (written once the copy is stored) and returns the validation code (0
    // when it may be stored).
    int GetData();
    const Tool::Struct_UesrManagement &record() const { return m_user; }

public slots:
    void cb_Rights_clicked(const QString &shownRole);
    void pt_Save_clicked();

private:
    bool editingSelf() const;
    // A field that is empty or verifies against the stored hash keeps the stored value.
    static bool changedSecret(const QString &typed, const QString &stored);

    UserRecordForm *m_form = nullptr;
    Struct_Context *m_context = nullptr;
    // As stored (when the dialog was opened or by its last save), and the copy every save
    // attempt builds from it.
    Tool::Struct_UesrManagement m_loaded;
    Tool::Struct_UesrManagement m_user;
    // The audit rows of the last attempt's changes, written after the copy was stored.
    QStringList m_changes;
};
