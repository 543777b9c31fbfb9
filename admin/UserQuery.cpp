/*
 * Builds the user list page in code: a name search row above a read-only table. The table has a
 * check-box column, six user fields and one column per right box. Every read goes through
 * readVisible, which narrows the query by the logged-in user's role before any name filter.
 * Search, delete and modify therefore reach only users that role may see. SetData must run before
 * any action; with no context, every action returns at once. Delete works on checked rows and
 * modify on the first selected row through m_runModify; both refresh the table and write an audit
 * row.
 */
#include "UserQuery.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSpacerItem>
#include <QTableWidget>
#include <QVBoxLayout>

#include "Struct_Context.h"
#include "UserModify.h"
#include "UserRecord.h"

namespace {

// Column 0 holds the check-box widget and columns 1 to 6 the user texts, so the rights start at
// column 7.
constexpr int NameColumn = 1;
constexpr int FirstRightColumn = 7;

QString flagText(bool value)
{
    // Rights show as the words true and false.
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

} // namespace

UserQuery::UserQuery(QWidget *parent)
    : QWidget(parent)
{
    setStyleSheet(QStringLiteral("font: 16pt \"宋体\";"));
    resize(887, 534);
    auto *layout = new QVBoxLayout(this);
    auto *searchRow = new QHBoxLayout;
    auto *label = new QLabel(tr("用户名称："), this);
    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("lineEdit_Name"));
    m_searchButton = new QPushButton(tr("查询"), this);
    m_searchButton->setObjectName(QStringLiteral("pushButton_Search"));
    m_searchButton->setMinimumWidth(100);
    searchRow->addWidget(label);
    searchRow->addWidget(m_search, 1);
    searchRow->addStretch(3);
    searchRow->addWidget(m_searchButton);
    layout->addLayout(searchRow);
    m_table = new QTableWidget(this);
    m_table->setObjectName(QStringLiteral("tableWidget_List"));
    layout->addWidget(m_table);
    connect(m_searchButton, &QPushButton::clicked, this, &UserQuery::pt_Query_clicked);

    // UserUpdate calls through this function. By default it runs a modal UserModify and returns
    // whether the dialog was accepted.
    m_runModify = [this](Struct_Context *context, const Tool::Struct_UesrManagement &user) {
        UserModify dialog(this);
        dialog.SetData(context, user);
        return dialog.exec() == QDialog::Accepted;
    };
    InitTable();
}

UserQuery::~UserQuery() = default;

void UserQuery::InitTable()
{
    // Forty headers: the check column, six user fields and the 33 right boxes in rightBoxes order.
    // ShowTable fills the columns in that same order.
    const QStringList headers = { tr("选中"), tr("用户名"), tr("用户权限"), tr("用户状态"),
        tr("注册时间"), tr("失效时间"), tr("备注"), tr("数据库备份"), tr("公司名称"),
        tr("系统语言"), tr("精度"), tr("锁屏时间"), tr("新建通道文件"), tr("删除通道文件"),
        tr("保存采集设备"), tr("删除采集设备"), tr("保存验证设备"), tr("删除验证设备"),
        tr("布点图添加"), tr("布点图删除"), tr("数据验证"), tr("验前校准"), tr("验后校准"),
        tr("查看验证报告"), tr("查看验前校准报告"), tr("查看验后校准报告"), tr("下载验证报告"),
        tr("下载验前校准报告"), tr("下载验后校准报告"), tr("删除验证报告"), tr("删除验前校准报告"),
        tr("删除验后校准报告"), tr("导出格式-PDF"), tr("导出格式-Excel"), tr("添加用户"),
        tr("查询用户"), tr("修改用户"), tr("删除用户"), tr("查看审计日志"), tr("下载审计日志") };
    m_table->setColumnCount(headers.size());
    m_table->setHorizontalHeaderLabels(headers);
    m_table->verticalHeader()->setVisible(false);
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // The cells cannot be edited and a click selects the whole row. UserUpdate then reads the name
    // from the row of whichever selected cell comes first.
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
}

void UserQuery::SetData(Struct_Context *context)
{
    m_context = context;
    UpdateTable();
    // Opening the page is itself audited.
    Tool::saveAuditLog(m_context->CurrentUser.Name, tr("用户管理"), tr("查看用户信息"));
}

bool UserQuery::readVisible(
    QList<Tool::Struct_UesrManagement> &users, NameFilter filter, const QString &name) const
{
    const Tool::Struct_UesrManagement &current = m_context->CurrentUser;
    QString where;
    QVariantList values;
    // Example: a supervisor named S gets "(Rights = ? OR Name = ?)" with the operator word and S
    // as values. An administrator adds no role condition, and any other role sees only his own
    // name.
    if (current.Rights == UserRecord::supervisor()) {
        where = QStringLiteral("(Rights = ? OR Name = ?)");
        values = { UserRecord::operatorRole(), current.Name };
    } else if (current.Rights != UserRecord::administrator()) {
        where = QStringLiteral("Name = ?");
        values = { current.Name };
    }
    // The name condition is joined with AND after the role condition. Its value is appended last,
    // so the values stay in the order of the ? placeholders.
    if (filter != AnyName) {
        if (!where.isEmpty())
            where += QStringLiteral(" AND ");
        where += filter == NameContains ? QStringLiteral("Name like '%' || ? || '%'")
                                        : QStringLiteral("Name = ?");
        values.append(name);
    }
    return Tool::queryUesrManagementWhere(users, where, values);
}

void UserQuery::UpdateTable()
{
    // The table is emptied first, so with no context or a failed read the page shows no rows.
    m_table->setRowCount(0);
    if (!m_context)
        return;
    QList<Tool::Struct_UesrManagement> users;
    if (readVisible(users, AnyName, QString()))
        ShowTable(users);
}

void UserQuery::ShowTable(const QList<Tool::Struct_UesrManagement> &users)
{
    const QVector<UserRecord::RightBox> &rights = UserRecord::rightBoxes();
    for (const Tool::Struct_UesrManagement &user : users) {
        const int row = m_table->rowCount();
        m_table->insertRow(row);
        // The check box sits centred in a plain widget rather than an item, so isRowChecked and
        // setRowChecked find it with findChild.
        auto *cell = new QWidget(m_table);
        auto *cellLayout = new QHBoxLayout(cell);
        cellLayout->setContentsMargins(0, 0, 0, 0);
        cellLayout->setAlignment(Qt::AlignCenter);
        cellLayout->addWidget(new QCheckBox(cell));
        m_table->setCellWidget(row, 0, cell);
        const QStringList texts
            = { user.Name, Tool::TranslateKey(user.Rights), Tool::TranslateKey(user.State),
                  user.RegistrationTime, user.ExpirationDate, user.Remarks };
        for (int i = 0; i < texts.size(); ++i)
            m_table->setItem(row, NameColumn + i, new QTableWidgetItem(texts.at(i)));
        // Each right column reads the record's flag through the box's member pointer, in the same
        // order as the headers.
        for (int i = 0; i < rights.size(); ++i)
            m_table->setItem(
                row, FirstRightColumn + i, new QTableWidgetItem(flagText(user.*rights[i].flag)));
    }
    m_table->resizeColumnsToContents();
}

bool UserQuery::isRowChecked(int row) const
{
    QWidget *cell = m_table->cellWidget(row, 0);
    QCheckBox *box = cell ? cell->findChild<QCheckBox *>() : nullptr;
    return box && box->isChecked();
}

void UserQuery::setRowChecked(int row, bool checked)
{
    QWidget *cell = m_table->cellWidget(row, 0);
    if (QCheckBox *box = cell ? cell->findChild<QCheckBox *>() : nullptr)
        box->setChecked(checked);
}

void UserQuery::warn(const QString &text)
{
    QMessageBox::information(this, tr("警告"), text, QMessageBox::Ok);
}

void UserQuery::pt_Query_clicked()
{
    if (!m_context)
        return;
    const QString text = m_search->text();
    QList<Tool::Struct_UesrManagement> users;
    // A failed read keeps the rows already shown.
    if (!readVisible(users, NameContains, text))
        return;
    m_table->setRowCount(0);
    ShowTable(users);
    Tool::saveAuditLog(m_context->CurrentUser.Name, tr("用户管理"), tr("用户查询：") + text);
}

void UserQuery::UserDelete()
{
    if (!m_context)
        return;
    const Tool::Struct_UesrManagement &current = m_context->CurrentUser;
    if (!current.DeleteUser) {
        warn(tr("当前用户没有权限使用该功能！"));
        return;
    }
    QStringList names;
    for (int row = 0; row < m_table->rowCount(); ++row) {
        if (!isRowChecked(row))
            continue;
        const QTableWidgetItem *item = m_table->item(row, NameColumn);
        const QString name = item ? item->text() : QString();
        names.append(name);
        // A checked row that is the logged-in user or Admin stops the whole delete before anything
        // is asked or removed.
        if (name == current.Name) {
            warn(tr("不能删除用户本身!"));
            return;
        }
        if (name == QLatin1String("Admin")) {
            warn(tr("不能删除默认用户!"));
            return;
        }
    }
    if (names.isEmpty()) {
        warn(tr("请选中用户!"));
        return;
    }
    if (QMessageBox::question(
            this, tr("提示"), tr("是否删除选中的用户?"), QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return;

    // Only the users whose row was deleted are audited.
    QStringList deleted;
    for (const QString &name : names) {
        QList<Tool::Struct_UesrManagement> found;
        // Each name is read again through readVisible. A name the role cannot see, or one no
        // longer stored, is skipped without a message.
        if (!readVisible(found, NameIs, name) || found.isEmpty())
            continue;
        if (!Tool::deleteUesrManagement(name)) {
            warn(tr("删除数据库失败!"));
            // A failed delete warns and goes on with the remaining names.
            continue;
        }
        // A deleted user's signature must not stay on the reports: the key falls back to none.
        UserRecord::replaceReportSignature(found.first().Image, QStringLiteral("空"));
        deleted << name;
    }
    UpdateTable();
    // One audit row lists every deleted name, comma separated.
    if (!deleted.isEmpty())
        Tool::saveAuditLog(
            current.Name, tr("用户管理"), tr("删除用户：") + deleted.join(QLatin1Char(',')));
}

void UserQuery::UserUpdate()
{
    if (!m_context)
        return;
    if (!m_context->CurrentUser.ModifyUser) {
        warn(tr("当前用户没有权限使用该功能！"));
        return;
    }
    const QList<QTableWidgetItem *> selected = m_table->selectedItems();
    if (selected.isEmpty()) {
        warn(tr("请选中用户!"));
        return;
    }
    // The name cell of the first selected row (the check-box column holds no item).
    const QTableWidgetItem *nameItem = m_table->item(selected.first()->row(), NameColumn);
    if (!nameItem)
        return;
    QList<Tool::Struct_UesrManagement> found;
    // The record is read from the store again rather than rebuilt from the table texts.
    if (!readVisible(found, NameIs, nameItem->text()) || found.isEmpty())
        return;
    const Tool::Struct_UesrManagement user = found.first();
    // A rejected or cancelled dialog changes nothing here: no refresh and no audit row.
    if (!m_runModify(m_context, user))
        return;
    UpdateTable();
    Tool::saveAuditLog(m_context->CurrentUser.Name, tr("用户管理"), tr("修改用户：") + user.Name);
}
