#include "UserRecordForm.h"

#include <QCheckBox>
#include <QRegularExpressionValidator>
#include <QScrollArea>

#include "ui_UserRecordForm.h"

UserRecordForm::UserRecordForm(Kind kind, QWidget *host)
    : QObject(host)
    , ui(new Ui::UserRecordForm)
    , m_kind(kind)
{
    ui->setupUi(host);
    // The user fields need room for the expiry text and the questions; the rights take the rest.
    ui->groupBox_DeviceName->setMinimumWidth(380);
    // Eight groups of rights are taller than a laptop's screen: they scroll, rather than the
    // page forcing the main window beyond the screen and squeezing its tool bar.
    auto *rights = new QScrollArea;
    rights->setFrameShape(QFrame::NoFrame);
    rights->setWidgetResizable(true);
    rights->setWidget(ui->groupBox);
    ui->splitter->insertWidget(1, rights);
    ui->splitter->setStretchFactor(0, 2);
    ui->splitter->setStretchFactor(1, 3);
    for (const UserRecord::RightBox &right : UserRecord::rightBoxes())
        m_boxes.append(host->findChild<QCheckBox *>(QLatin1String(right.boxName)));
    ui->lineEdit_PasswordTime->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("^[1-9][0-9]+$")), ui->lineEdit_PasswordTime));
    // Neither form ever shows a password or an answer.
    ui->lineEdit_Password->setEchoMode(QLineEdit::Password);
    ui->lineEdit_Answer->setEchoMode(QLineEdit::Password);
    ui->lineEdit_Autograph->setMaxLength(SignatureLength);
    if (kind == Adding) {
        ui->label_State->hide();
        ui->comboBox_State->hide();
    } else {
        ui->label_Password->setText(tr("用户密码："));
        ui->label_Rights->setText(tr("用户权限："));
        ui->lineEdit_Name->setEnabled(false);
    }
}

UserRecordForm::~UserRecordForm()
{
    delete ui;
}

QString UserRecordForm::titleNotice() const
{
    return tr("提示");
}

QString UserRecordForm::titleWarning() const
{
    return tr("警告");
}

QStringList UserRecordForm::questions()
{
    return { tr("你的小学老师名字是？"), tr("你最喜欢的颜色是？"), tr("你的家乡是哪里？") };
}

QCheckBox *UserRecordForm::box(int index) const
{
    return m_boxes.value(index);
}

void UserRecordForm::setLimits(
    const UserRecord::User &current, const UserRecord::User &stored, bool self)
{
    m_current = current;
    m_stored = stored;
    m_self = self;
    m_limited = true;
    applyLimits();
}

void UserRecordForm::fillRoles(const QString &currentRole)
{
    ui->comboBox_Rights->addItems(Tool::ListToText(UserRecord::roleChoices(currentRole)));
}

void UserRecordForm::fillQuestions()
{
    ui->comboBox_Problem->addItems(questions());
}

void UserRecordForm::applyPreset(const QString &shownRole)
{
    const QString word = Tool::TextToKey(shownRole);
    const QVector<UserRecord::RightBox> &rights = UserRecord::rightBoxes();
    for (int i = 0; i < rights.size(); ++i)
        m_boxes[i]->setChecked(UserRecord::preset(word, rights[i].presetClass).checked);
    for (int i = 0; i < rights.size(); ++i) {
        if (m_kind == Modifying && rights[i].presetKeepsEnabled)
            continue;
        m_boxes[i]->setEnabled(UserRecord::preset(word, rights[i].presetClass).enabled);
    }
    applyLimits();
}

void UserRecordForm::showRights(const UserRecord::User &user)
{
    const QVector<UserRecord::RightBox> &rights = UserRecord::rightBoxes();
    for (int i = 0; i < rights.size(); ++i)
        m_boxes[i]->setChecked(user.*rights[i].flag);
    applyLimits();
}

void UserRecordForm::readRights(UserRecord::User &user) const
{
    const QVector<UserRecord::RightBox> &rights = UserRecord::rightBoxes();
    for (int i = 0; i < rights.size(); ++i) {
        if (mayChange(i))
            user.*rights[i].flag = m_boxes[i]->isChecked();
        else
            user.*rights[i].flag = m_kind == Adding ? false : m_stored.*rights[i].flag;
    }
    user.ExportWord = true;
}

bool UserRecordForm::mayChange(int index) const
{
    return m_limited && !m_self && m_current.*UserRecord::rightBoxes()[index].flag;
}

void UserRecordForm::applyLimits()
{
    if (!m_limited)
        return;
    const QVector<UserRecord::RightBox> &rights = UserRecord::rightBoxes();
    for (int i = 0; i < rights.size(); ++i) {
        if (mayChange(i))
            continue;
        m_boxes[i]->setChecked(m_kind == Adding ? false : m_stored.*rights[i].flag);
        m_boxes[i]->setEnabled(false);
    }
}
