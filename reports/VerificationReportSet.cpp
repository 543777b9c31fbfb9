/*
 * Edits a report's signature and print settings: SetData fills the controls from the record, and
 * each slot writes its change to the record at once. The signature mode, verifier and reviewer are
 * first stored through ReportSettings and then audited. A failed store leaves the record as it was
 * and puts the combo back. Choosing a verifier or reviewer other than the word for no signature
 * also needs that user's password.
 */
#include "VerificationReportSet.h"

#include <QMessageBox>

#include "PasswordHash.h"
#include "ReportPassword.h"
#include "Struct_Context.h"
#include "ui_VerificationReportSet.h"

namespace {

// The mode that enables the verifier and reviewer combos, compared as it stands with the record's
// stored mode.
const QString Electronic = QStringLiteral("电子签名");
// The stored word for "no signature"; shown as it is stored.
const QString Nobody = QStringLiteral("空");

} // namespace

VerificationReportSet::VerificationReportSet(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::VerificationReportSet)
{
    ui->setupUi(this);
    // The combo shows these through Tool::ListToText; the record's mode is matched to them through
    // TranslateKey and back through TextToKey.
    Modes << QStringLiteral("全部手签") << QStringLiteral("首尾手签") << Electronic;
    connect(ui->checkBox_Autograph, &QCheckBox::stateChanged, this,
        &VerificationReportSet::pt_Autograph_clicked);
    connect(ui->comboBox_Mode, QOverload<const QString &>::of(&QComboBox::activated), this,
        &VerificationReportSet::pt_Mode_clicked);
    connect(ui->comboBox_Verifier, QOverload<const QString &>::of(&QComboBox::activated), this,
        &VerificationReportSet::pt_Verifier_clicked);
    connect(ui->comboBox_Reviewer, QOverload<const QString &>::of(&QComboBox::activated), this,
        &VerificationReportSet::pt_Reviewer_clicked);
    connect(
        ui->checkBox_Time, &QCheckBox::stateChanged, this, &VerificationReportSet::pt_Time_clicked);
    connect(
        ui->checkBox_Logo, &QCheckBox::stateChanged, this, &VerificationReportSet::pt_Logo_clicked);
    connect(ui->checkBox_Device, &QCheckBox::stateChanged, this,
        &VerificationReportSet::pt_Device_clicked);
}

VerificationReportSet::~VerificationReportSet()
{
    delete ui;
}

void VerificationReportSet::SetData(
    Struct_Context *context, Struct_ReportSet *record, bool deviceOption)
{
    DeviceOption = deviceOption;
    ReportSet = record;
    Context = context;
    ui->comboBox_Mode->clear();
    ui->comboBox_Mode->addItems(Tool::ListToText(Modes));

    QList<Tool::Struct_UesrManagement> all;
    Tool::getUesrManagement(all, QString());
    Users.clear();
    QStringList signatures;
    // Only users with a signature image are offered. Both combos list the images, with the word
    // for no signature last.
    for (const Tool::Struct_UesrManagement &user : all) {
        if (user.Image.isEmpty())
            continue;
        Users << user;
        signatures << user.Image;
    }
    signatures << Nobody;
    ui->comboBox_Verifier->clear();
    ui->comboBox_Verifier->addItems(signatures);
    ui->comboBox_Reviewer->clear();
    ui->comboBox_Reviewer->addItems(signatures);

    ui->checkBox_Autograph->setChecked(ReportSet->Autograph);
    ui->comboBox_Mode->setCurrentText(Tool::TranslateKey(ReportSet->AutographMode));
    // The verifier and reviewer can be chosen only in the electronic mode; pt_Mode_clicked keeps
    // this rule when the mode changes.
    const bool electronic = ReportSet->AutographMode == Electronic;
    ui->comboBox_Verifier->setEnabled(electronic);
    ui->comboBox_Reviewer->setEnabled(electronic);
    ui->comboBox_Verifier->setCurrentText(ReportSet->Verifier);
    ui->comboBox_Reviewer->setCurrentText(ReportSet->Reviewer);
    ui->checkBox_Time->setChecked(ReportSet->Time);
    ui->checkBox_Logo->setChecked(ReportSet->Logo);
    // With the device option, the mode combo's enabled state is left as it is. Without it, the
    // combo follows the Autograph flag, as pt_Autograph_clicked also keeps.
    if (deviceOption)
        ui->checkBox_Device->setChecked(ReportSet->Device);
    else
        ui->comboBox_Mode->setEnabled(ReportSet->Autograph);
    ui->checkBox_Device->setEnabled(deviceOption);
    // A current user without a signature image can change none of the signature settings; the
    // time, logo and device flags stay open.
    if (Context && Context->CurrentUser.Image.isEmpty()) {
        ui->checkBox_Autograph->setEnabled(false);
        ui->comboBox_Mode->setEnabled(false);
        ui->comboBox_Verifier->setEnabled(false);
        ui->comboBox_Reviewer->setEnabled(false);
    }
}

void VerificationReportSet::pt_Time_clicked(int state)
{
    if (ReportSet)
        ReportSet->Time = state == Qt::Checked;
}

void VerificationReportSet::pt_Logo_clicked(int state)
{
    if (ReportSet)
        ReportSet->Logo = state == Qt::Checked;
}

void VerificationReportSet::pt_Device_clicked(int state)
{
    if (ReportSet)
        ReportSet->Device = state == Qt::Checked;
}

void VerificationReportSet::pt_Autograph_clicked(int state)
{
    if (!ReportSet)
        return;
    ReportSet->Autograph = state == Qt::Checked;
    // This mirrors SetData: only a page without the device option ties the mode combo to the flag.
    if (!DeviceOption)
        ui->comboBox_Mode->setEnabled(state == Qt::Checked);
}

void VerificationReportSet::pt_Mode_clicked(const QString &text)
{
    if (!ReportSet)
        return;
    // Stored now and audited once stored: the choice holds whatever ends the program next.
    const QString mode = Tool::TextToKey(text);
    if (!ReportSettings::storeMode(mode)) {
        // The record's mode is unchanged, so the combo shows it again.
        ui->comboBox_Mode->setCurrentText(Tool::TranslateKey(ReportSet->AutographMode));
        refuseStore();
        return;
    }
    ReportSet->AutographMode = mode;
    audit(tr("设置签名方式：") + text);
    const bool electronic = ReportSet->AutographMode == Electronic;
    ui->comboBox_Verifier->setEnabled(electronic);
    ui->comboBox_Reviewer->setEnabled(electronic);
}

void VerificationReportSet::pt_Verifier_clicked(const QString &text)
{
    // Whenever the choice is refused, the combo returns to the record's verifier.
    if (ReportSet
        && !confirmSignature(
            text, ReportSet->Verifier, tr("设置验证人："), ReportSettings::storeVerifier))
        ui->comboBox_Verifier->setCurrentText(ReportSet->Verifier);
}

void VerificationReportSet::pt_Reviewer_clicked(const QString &text)
{
    if (ReportSet
        && !confirmSignature(
            text, ReportSet->Reviewer, tr("设置核验人："), ReportSettings::storeReviewer))
        ui->comboBox_Reviewer->setCurrentText(ReportSet->Reviewer);
}

bool VerificationReportSet::confirmSignature(const QString &text, QString &field,
    const QString &auditLabel, bool (*store)(const QString &signature))
{
    // No signature needs no password and is stored at once.
    if (text == Nobody) {
        if (!store(Nobody)) {
            refuseStore();
            return false;
        }
        field = Nobody;
        audit(auditLabel + Tool::TranslateKey(Nobody));
        return true;
    }
    QList<Tool::Struct_UesrManagement> owners;
    // A signature that no user owns is refused without a message; the caller puts the combo back.
    if (!Tool::getUesrManagementImage(owners, text) || owners.isEmpty())
        return false;
    QString typed;
    // A false answer from the password dialog refuses here without a message.
    if (!ReportPassword::ask(this, typed))
        return false;
    // The chosen user's own password, checked against its stored hash.
    if (!PasswordHash::verify(typed, owners.first().Password)) {
        QMessageBox::information(this, tr("提示"), tr("密码错误!"));
        return false;
    }
    // The store comes after the password, so a refused store leaves both the field and the stored
    // setting as they were.
    if (!store(text)) {
        refuseStore();
        return false;
    }
    field = text;
    audit(auditLabel + text);
    return true;
}

void VerificationReportSet::refuseStore()
{
    QMessageBox::information(this, tr("提示"), tr("设置失败！"));
}

void VerificationReportSet::audit(const QString &details)
{
    // Without a context, the log entry has no user name.
    Tool::saveAuditLog(Context ? Context->CurrentUser.Name : QString(), tr("报告管理"), details);
}
