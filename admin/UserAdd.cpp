/*
 * A widget that adds a user account through a user record form opened in adding mode. SetData
 * keeps the context, limits the form to what the logged-in user may grant, fills the questions and
 * roles, and proposes an expiry ten years ahead; choosing a role applies its preset. On save,
 * GetData builds a fresh record from the form and validates it. The save then turns away a
 * repeated signature, stores a copy with the password and answer hashed, and writes an audit row.
 * SetData must run first, since a save without a context is refused.
 */
#include "UserAdd.h"

#include <QComboBox>
#include <QDateTime>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

#include "PasswordHash.h"
#include "Struct_Context.h"
#include "UserRecord.h"
#include "UserRecordForm.h"
#include "ui_UserRecordForm.h"

UserAdd::UserAdd(QWidget *parent)
    : QWidget(parent)
    , m_form(new UserRecordForm(UserRecordForm::Adding, this))
{
    resize(988, 590);
    connect(m_form->ui->pushButton_Save, &QPushButton::clicked, this, &UserAdd::pt_Save_clicked);
    QComboBox *roles = m_form->ui->comboBox_Rights;
    // The combo box reports -1 when it is emptied, so only a real index applies a preset.
    connect(roles, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this, roles](int i) {
        if (i >= 0)
            cb_Rights_clicked(roles->itemText(i));
    });
}

UserAdd::~UserAdd() = default;

void UserAdd::SetData(Struct_Context *context)
{
    m_context = context;
    const Tool::Struct_UesrManagement &current = context->CurrentUser;
    // The context must not be null: its current user sets the limits of what the form offers.
    m_form->setLimits(current, Tool::Struct_UesrManagement(), false);
    m_form->fillQuestions();
    m_form->fillRoles(current.Rights);
    QLineEdit *expiry = m_form->ui->lineEdit_ExpirationDate;
    // The mask takes only digits in a date-and-time shape; the proposal set below is ten years
    // from now.
    expiry->setInputMask(QStringLiteral("0000-00-00 00:00:00"));
    expiry->setText(UserRecord::timeText(QDateTime::currentDateTime().addYears(10)));
}

void UserAdd::cb_Rights_clicked(const QString &shownRole)
{
    m_form->applyPreset(shownRole);
}

int UserAdd::GetData()
{
    const QDateTime now = QDateTime::currentDateTime();
    const Ui::UserRecordForm *ui = m_form->ui;
    // Reset, so nothing from an earlier attempt carries into this record.
    m_user = Tool::Struct_UesrManagement();
    m_user.Name = ui->lineEdit_Name->text();
    // The login trims what is typed, so the stored password must be the trimmed text.
    m_user.Password = ui->lineEdit_Password->text().trimmed();
    // Only a role the logged-in user may hand out is taken; anything else counts as none.
    const QString role = Tool::TextToKey(ui->comboBox_Rights->currentText());
    const QString currentRole = m_context ? m_context->CurrentUser.Rights : QString();
    m_user.Rights = UserRecord::roleChoices(currentRole).contains(role) ? role : QString();
    m_user.State = UserRecord::normalState();
    m_user.RegistrationTime = UserRecord::timeText(now);
    m_user.ExpirationDate = ui->lineEdit_ExpirationDate->text();
    m_user.ErrorsNumber = QStringLiteral("0");
    m_user.Problem = ui->comboBox_Problem->currentText();
    m_user.Answer = ui->lineEdit_Answer->text();
    m_user.Remarks = ui->lineEdit_Remarks->text();
    m_user.Image = ui->lineEdit_Autograph->text();
    m_user.PasswordCycle = ui->checkBox_PasswordCycle->isChecked();
    m_user.PasswordLong = ui->lineEdit_PasswordTime->text();
    // Both times come from the one `now`, which validate also receives.
    m_user.PasswordTime = m_user.RegistrationTime;
    m_form->readRights(m_user);
    // The save tells apart only UserRecord::ExpiryPassed and UserRecord::Valid; any other code
    // counts as bad input.
    return UserRecord::validate(m_user, true, now);
}

void UserAdd::pt_Save_clicked()
{
    if (!m_context || !m_context->CurrentUser.AddUser) {
        QMessageBox::information(
            this, m_form->titleWarning(), tr("当前用户没有权限使用该功能！"), QMessageBox::Ok);
        return;
    }
    const int code = GetData();
    if (code == UserRecord::ExpiryPassed) {
        QMessageBox::information(
            this, m_form->titleWarning(), tr("用户有效期小于当前时间！"), QMessageBox::Ok);
        return;
    }
    if (code != UserRecord::Valid) {
        QMessageBox::information(
            this, m_form->titleWarning(), tr("请输入正确的参数！"), QMessageBox::Ok);
        return;
    }
    // An empty signature skips the check, so any number of users may have none.
    if (!m_user.Image.isEmpty()) {
        QList<Tool::Struct_UesrManagement> holders;
        if (Tool::getUesrManagementImage(holders, m_user.Image) && !holders.isEmpty()) {
            QMessageBox::information(
                this, m_form->titleWarning(), tr("签名重复!"), QMessageBox::Ok);
            return;
        }
    }
    // m_user keeps the typed text; only the copy written to the database holds the hashes.
    Tool::Struct_UesrManagement stored = m_user;
    stored.Password = PasswordHash::hash(m_user.Password);
    stored.Answer = PasswordHash::hash(m_user.Answer);
    if (!Tool::addUesrManagement(stored)) {
        QMessageBox::information(
            this, m_form->titleWarning(), tr("添加数据失败!"), QMessageBox::Ok);
        return;
    }
    QMessageBox::information(this, m_form->titleNotice(), tr("添加数据成功!"), QMessageBox::Ok);
    // The audit row is filed under the logged-in user's name, not the new user's.
    Tool::saveAuditLog(m_context->CurrentUser.Name, tr("用户管理"), tr("添加用户：") + m_user.Name);
}
