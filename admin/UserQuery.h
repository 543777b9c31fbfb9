#pragma once

#include <QWidget>

#include <functional>

#include "Tool.h"

struct Struct_Context;
class QLineEdit;
class QPushButton;
class QTableWidget;

// The user list: the users the logged-in user's role may see, searched by name. The ribbon's
// buttons delete the checked users and modify the selected one through UserDelete and UserUpdate.
class UserQuery : public QWidget
{
    Q_OBJECT

public:
    explicit UserQuery(QWidget *parent = nullptr);
    ~UserQuery() override;

    void SetData(Struct_Context *context);

    void InitTable();
    void UpdateTable();
    void ShowTable(const QList<Tool::Struct_UesrManagement> &users);

    void UserDelete();
    void UserUpdate();

    QTableWidget *table() const { return m_table; }
    // The check box of a row's first cell.
    bool isRowChecked(int row) const;
    void setRowChecked(int row, bool checked);

    // The modify dialog as UserUpdate runs it; tests put a stand-in here.
    using ModifyRunner = std::function<bool(Struct_Context *, const Tool::Struct_UesrManagement &)>;
    void setModifyRunner(const ModifyRunner &runner) { m_runModify = runner; }

public slots:
    void pt_Query_clicked();

private:
    enum NameFilter {
        AnyName,
        NameIs,
        NameContains,
    };
    // Only the users the logged-in user's role may see: an administrator every user, a
    // supervisor the operators and himself, anybody else himself.
    bool readVisible(
        QList<Tool::Struct_UesrManagement> &users, NameFilter filter, const QString &name) const;
    void warn(const QString &text);

    Struct_Context *m_context = nullptr;
    QLineEdit *m_search = nullptr;
    QPushButton *m_searchButton = nullptr;
    QTableWidget *m_table = nullptr;
    ModifyRunner m_runModify;
};
