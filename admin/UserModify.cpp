/*
 * Edits one stored user in a modal dialog built on the shared UserRecordForm. SetData must come
 * first: it keeps the stored record in m_loaded, sets the form's limits from the context's
 * logged-in user and fills every field. Each save click rebuilds m_user from m_loaded through
 * GetData and collects audit rows in m_changes. Only after the database update succeeds are those
 * rows written, m_loaded replaced and the dialog accepted. Picking a role in the role box applies
 * that role's right preset through the form.
 */
#include "UserModify.h"

#include <QComboBox>
#include <QDateTime>
#include <QIcon>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

#include "PasswordHash.h"
#include "Struct_Context.h"
#include "UserRecord.h"
#include "UserRecordForm.h"
#include "ui_UserRecordForm.h"

UserModify::UserModify(QWidget *parent)
    : QDialog(parent)
    , m_form(new UserRecordForm(UserRecordForm::Modifying, this))
{
    setWindowTitle(tr("用户修改"));
    setWindowIcon(QIcon(QStringLiteral(":/MERVO_Temp/Image/UserModify.png")));
    resize(915, 543);
    connect(m_form->ui->pushButton_Save, &QPushButton::clicked, this, &UserModify::pt_Save_clicked);
    QComboBox *roles = m_form->ui->comboBox_Rights;
    // The shown text is passed rather than the index, because the preset works from the translated
    // role text. Index -1, which a cleared box reports, is skipped.
    connect(roles, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this, roles](int i) {
        if (i >= 0)
            cb_Rights_clicked(roles->itemText(i));
    });
}

UserModify::~UserModify() = default;

bool UserModify::editingSelf() const
{
    // Compares names only, and is false while no context has been given.
    return m_context && m_context->CurrentUser.Name == m_loaded.Name;
}

bool UserModify::changedSecret(const QString &typed, const QString &stored)
{
    // Typed text is checked against the stored hash. Retyping the current password therefore
    // counts as no change, and the stored hash and PasswordTime are kept.
    return !typed.isEmpty() && !PasswordHash::verify(typed, stored);
}

void UserModify::FillComboBox()
{
    Ui::UserRecordForm *ui = m_form->ui;
    m_form->fillQuestions();
    ui->comboBox_State->addItems(Tool::ListToText(UserRecord::stateWords()));
    const QString currentRole = m_context->CurrentUser.Rights;
    m_form->fillRoles(currentRole);
    // A logged-in user who may hand out no role gets an empty role box. Disabling the box and the
    // expiry makes GetData keep the stored values.
    if (UserRecord::roleChoices(currentRole).isEmpty()) {
        ui->comboBox_Rights->setEnabled(false);
        ui->lineEdit_ExpirationDate->setEnabled(false);
    }
    // The mask follows the yyyy-MM-dd hh:mm:ss text that validate parses and timeText writes.
    ui->lineEdit_ExpirationDate->setInputMask(QStringLiteral("0000-00-00 00:00:00"));
}

void UserModify::SetData(Struct_Context *context, Tool::Struct_UesrManagement user)
{
    m_context = context;
    m_loaded = user;
    m_user = user;
    const bool self = editingSelf();
    // Limits are set before the boxes are filled and shown, so showRights and any later preset
    // already respect the logged-in user's rights.
    m_form->setLimits(context->CurrentUser, m_loaded, self);
    FillComboBox();

    Ui::UserRecordForm *ui = m_form->ui;
    ui->lineEdit_Name->setText(user.Name);
    ui->lineEdit_Password->clear();
    ui->lineEdit_Password->setPlaceholderText(tr("不修改请留空"));
    // A question that is not offered leaves the first one current.
    const int question = ui->comboBox_Problem->findText(user.Problem);
    if (question >= 0)
        ui->comboBox_Problem->setCurrentIndex(question);
    // State and role are stored as keys and shown translated, so the lookup goes through
    // TranslateKey. A key that is not offered leaves the first entry current, and GetData filters
    // that out again.
    const int state = ui->comboBox_State->findText(Tool::TranslateKey(user.State));
    if (state >= 0)
        ui->comboBox_State->setCurrentIndex(state);
    ui->lineEdit_Answer->clear();
    ui->lineEdit_Answer->setPlaceholderText(tr("不修改请留空"));
    const int role = ui->comboBox_Rights->findText(Tool::TranslateKey(user.Rights));
    if (role >= 0)
        ui->comboBox_Rights->setCurrentIndex(role);
    ui->lineEdit_ExpirationDate->setText(user.ExpirationDate);
    ui->lineEdit_Remarks->setText(user.Remarks);
    // A longer signature stored before shows whole: cut, it would be stored cut and the reports
    // it signs would lose their signer.
    ui->lineEdit_Autograph->setMaxLength(
        qMax(int(UserRecordForm::SignatureLength), user.Image.size()));
    ui->lineEdit_Autograph->setText(user.Image);
    ui->checkBox_PasswordCycle->setChecked(user.PasswordCycle);
    ui->lineEdit_PasswordTime->setText(user.PasswordLong);
    m_form->showRights(user);

    // The user named Admin keeps his role. For every other user, the signature field is read-only
    // here.
    if (user.Name == QLatin1String("Admin"))
        ui->comboBox_Rights->setEnabled(false);
    else
        ui->lineEdit_Autograph->setEnabled(false);
    if (self) {
        ui->comboBox_Rights->setEnabled(false);
        ui->comboBox_State->setEnabled(false);
        ui->lineEdit_ExpirationDate->setEnabled(false);
    }
}

void UserModify::cb_Rights_clicked(const QString &shownRole)
{
    m_form->applyPreset(shownRole);
}

int UserModify::GetData()
{
    const QDateTime now = QDateTime::currentDateTime();
    const Ui::UserRecordForm *ui = m_form->ui;
    const bool self = editingSelf();

    // Every attempt starts from the stored record: a refused or failed attempt changed nothing,
    // so the next one finds the same differences.
    m_user = m_loaded;
    m_changes.clear();

    // The login trims what is typed, so the stored password must be the trimmed text.
    const QString password = ui->lineEdit_Password->text().trimmed();
    if (changedSecret(password, m_loaded.Password)) {
        m_changes << tr("修改用户密码");
        m_user.PasswordTime = UserRecord::timeText(now);
        m_user.Password = PasswordHash::hash(password);
    }

    // The role box offers only what the logged-in user may hand out; anything else (an empty
    // box, oneself, a user whose role he could not have given) keeps the stored role.
    QString role = Tool::TextToKey(ui->comboBox_Rights->currentText());
    // Example: a supervisor opens an administrator. His choices hold only supervisor and operator,
    // so the stored administrator role fails the third test and is kept, whatever the box shows.
    const QStringList choices = UserRecord::roleChoices(m_context->CurrentUser.Rights);
    if (self || !choices.contains(role) || !choices.contains(m_loaded.Rights))
        role = m_loaded.Rights;
    if (role != m_loaded.Rights)
        m_changes << tr("修改用户权限为：") + Tool::TranslateKey(role);
    m_user.Rights = role;

    QString state = Tool::TextToKey(ui->comboBox_State->currentText());
    // The same rule holds for state: when editing oneself, or for a word outside the two state
    // words, the stored state is kept.
    if (self || !UserRecord::stateWords().contains(state))
        state = m_loaded.State;
    if (state != m_loaded.State)
        m_changes << tr("修改用户状态为：") + Tool::TranslateKey(state);
    m_user.State = state;

    // The typed expiry is taken only while the field is enabled and the user is not editing
    // himself. FillComboBox disables it for users who hand out no role.
    m_user.ExpirationDate = ui->lineEdit_ExpirationDate->isEnabled() && !self
        ? ui->lineEdit_ExpirationDate->text()
        : m_loaded.ExpirationDate;
    // Setting the state to normal also resets ErrorsNumber to "0".
    if (m_user.State == UserRecord::normalState())
        m_user.ErrorsNumber = QStringLiteral("0");

    m_user.Problem = ui->comboBox_Problem->currentText();
    const QString answer = ui->lineEdit_Answer->text();
    // A changed answer is stored but adds no audit row. Only password, role, state and signature
    // changes are audited.
    if (changedSecret(answer, m_loaded.Answer))
        m_user.Answer = PasswordHash::hash(answer);
    m_user.Remarks = ui->lineEdit_Remarks->text();

    const QString signature = ui->lineEdit_Autograph->text();
    if (signature != m_loaded.Image)
        m_changes << tr("修改电子签名为：") + signature;
    m_user.Image = signature;

    m_user.PasswordCycle = ui->checkBox_PasswordCycle->isChecked();
    m_user.PasswordLong = ui->lineEdit_PasswordTime->text();
    // readRights keeps the stored value of each box the logged-in user may not change.
    m_form->readRights(m_user);
    // false skips the expiry test, so a user whose expiry has passed can still be edited and
    // saved.
    return UserRecord::validate(m_user, false, now);
}

void UserModify::pt_Save_clicked()
{
    // The modify right is checked again at save time, from the context's current user.
    if (!m_context || !m_context->CurrentUser.ModifyUser) {
        QMessageBox::information(
            this, m_form->titleWarning(), tr("当前用户没有权限使用该功能！"), QMessageBox::Ok);
        return;
    }
    if (GetData() != UserRecord::Valid) {
        QMessageBox::information(
            this, m_form->titleWarning(), tr("请输入正确的参数！"), QMessageBox::Ok);
        return;
    }
    // A failed update leaves m_loaded as it was. The next click rebuilds m_user and m_changes in
    // GetData.
    if (!Tool::modifyUesrManagement(m_user)) {
        QMessageBox::information(
            this, m_form->titleWarning(), tr("修改数据失败!"), QMessageBox::Ok);
        return;
    }
    // Stored: now the changes are audited, and the stored record is the new starting point.
    const QString operatorName = m_context->CurrentUser.Name;
    for (const QString &change : qAsConst(m_changes))
        Tool::saveAuditLog(operatorName, tr("用户管理"), change);
    m_changes.clear();
    const QString oldSignature = m_loaded.Image;
    // m_loaded takes the stored copy, so a second save in the same dialog compares against what is
    // now stored.
    m_loaded = m_user;
    // Editing oneself also refreshes the logged-in record in the shared context.
    if (m_context->CurrentUser.Name == m_user.Name)
        m_context->CurrentUser = m_user;
    // oldSignature was taken before m_loaded was replaced. Report keys that still hold it move to
    // the new signature.
    if (oldSignature != m_user.Image)
        UserRecord::replaceReportSignature(oldSignature, m_user.Image);
    QMessageBox::information(this, m_form->titleNotice(), tr("数据修改成功!"), QMessageBox::Ok);
    accept();
}
