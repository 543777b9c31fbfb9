#include "Login.h"

#include <QDebug>
#include <QInputDialog>
#include <QList>
#include <QMessageBox>

#include "LocalSettings.h"
#include "LoginNewPassword.h"
#include "PasswordHash.h"
#include "Struct_Context.h"
#include "Tool.h"
#include "ui_Login.h"

namespace {

const char *const TimeFormat = "yyyy-MM-dd hh:mm:ss";

// Stored words of the account table.
QString lockedState()
{
    return QStringLiteral("锁定");
}

QString initialUserProblem()
{
    return QStringLiteral("初始用户");
}

// Wrong answers to the security question after which the flow gives up.
const int AnswerTries = 3;

} // namespace

namespace LoginRules {

QDateTime parseTime(const QString &text)
{
    return QDateTime::fromString(text, QLatin1String(TimeFormat));
}

bool isExpired(const QString &expirationDate, const QDateTime &now)
{
    const QDateTime expiry = parseTime(expirationDate);
    return !expiry.isValid() || expiry < now;
}

bool expiresSoon(const QString &expirationDate, const QDateTime &now)
{
    const QDateTime expiry = parseTime(expirationDate);
    return expiry.isValid() && now.date().daysTo(expiry.date()) <= 5;
}

bool passwordAged(bool passwordCycle, const QString &passwordTime, const QString &passwordLong,
    const QDateTime &now)
{
    if (!passwordCycle)
        return false;
    const QDateTime set = parseTime(passwordTime);
    if (!set.isValid())
        return true;
    return set.addDays(passwordLong.toInt()) < now;
}

WrongPasswordUpdate afterWrongPassword(const QString &errorsNumber)
{
    switch (errorsNumber.toInt()) {
    case 0:
        return { QStringLiteral("1"), QString() };
    case 1:
        return { QStringLiteral("2"), QString() };
    default:
        return { QStringLiteral("0"), lockedState() };
    }
}

bool answerMatches(const QString &typed, const QString &storedAnswer)
{
    // Answers are only ever checked against their hash: the database open hashes any left in
    // clear by an earlier version.
    if (typed.isEmpty() || !PasswordHash::isHashed(storedAnswer)
        || PasswordHash::verify(QString(), storedAnswer))
        return false;
    return PasswordHash::verify(typed, storedAnswer);
}

} // namespace LoginRules

Login::Login(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::Login)
    , m_titleNotice(tr("提示"))
    , m_titleWarning(tr("警告"))
{
    ui->setupUi(this);
    connect(ui->btn_Login, &QPushButton::clicked, this, &Login::Login_Clicked);
    connect(ui->btn_Cancle, &QPushButton::clicked, this, &Login::Cancle_Clicked);
    connect(ui->btn_Forget, &QPushButton::clicked, this, &Login::Forget_Clicked);
}

Login::~Login()
{
    delete ui;
}

void Login::SetData(Struct_Context *context)
{
    m_context = context;
    ui->comboBox_UserName->clear();
    QList<Tool::Struct_UesrManagement> users;
    Tool::getUesrManagement(users, QString());
    for (const Tool::Struct_UesrManagement &user : qAsConst(users))
        ui->comboBox_UserName->addItem(user.Name);
}

void Login::warn(const QString &title, const QString &text)
{
    QMessageBox::warning(this, title, text, QMessageBox::Ok);
}

void Login::Login_Clicked()
{
    const QString name = ui->comboBox_UserName->currentText().trimmed();
    const QString password = ui->lineEdit_UserPassword->text().trimmed();
    if (name.isEmpty()) {
        warn(m_titleWarning, tr("请输入用户名!"));
        return;
    }
    if (password.isEmpty()) {
        warn(m_titleWarning, tr("请输入密码!"));
        return;
    }

    QList<Tool::Struct_UesrManagement> users;
    if (!Tool::getUesrManagement(users, name) || users.isEmpty()) {
        warn(m_titleWarning, tr("用户名错误!"));
        return;
    }
    const Tool::Struct_UesrManagement user = users.first();
    // The chosen account is the current one from here on, refused or not.
    m_context->CurrentUser = user;

    const QDateTime now = QDateTime::currentDateTime();
    if (LoginRules::isExpired(user.ExpirationDate, now)) {
        warn(m_titleWarning, tr("用户已过期!"));
        return;
    }
    if (user.State == lockedState()) {
        warn(m_titleWarning, tr("用户已被锁定!"));
        return;
    }

    if (PasswordHash::verify(password, user.Password)) {
        if (LoginRules::expiresSoon(user.ExpirationDate, now))
            warn(m_titleWarning, tr("请更新用户有效期,用户当前有效期为：") + user.ExpirationDate);
        if (LoginRules::passwordAged(user.PasswordCycle, user.PasswordTime, user.PasswordLong, now))
            warn(m_titleWarning, tr("密码已过期，请及时更新!"));
        if (!PasswordHash::isHashed(user.Password)) {
            // A file from an earlier version keeps the password in clear until its next login.
            const QString hashed = PasswordHash::hash(password);
            if (Tool::modifyUesrManagementPassword(name, hashed))
                m_context->CurrentUser.Password = hashed;
            else
                qDebug() << "密码加密保存失败！";
        }
        if (!Tool::modifyUesrManagementErrors(name, QStringLiteral("0"), QString()))
            qDebug() << "修改数据失败！";
        accept();
        return;
    }

    countWrongSecret(name, user.ErrorsNumber);
    warn(m_titleWarning, tr("密码错误,连续3次密码错误用户将会锁定!"));
}

bool Login::countWrongSecret(const QString &name, const QString &errorsNumber)
{
    const LoginRules::WrongPasswordUpdate update = LoginRules::afterWrongPassword(errorsNumber);
    const bool updated = Tool::modifyUesrManagementErrors(name, update.errorsNumber, update.state);
    // The lock is audited only when it was stored.
    if (updated && !update.state.isEmpty())
        Tool::saveAuditLog(name, tr("用户登录"), tr("密码3次错误锁定用户：") + name);
    if (!updated)
        qDebug() << "修改数据失败！";
    return !update.state.isEmpty();
}

void Login::Forget_Clicked()
{
    const QString name = ui->comboBox_UserName->currentText().trimmed();
    QList<Tool::Struct_UesrManagement> users;
    // An empty name would read every account.
    if (name.isEmpty() || !Tool::getUesrManagement(users, name) || users.isEmpty()) {
        warn(m_titleWarning, tr("用户名错误!"));
        return;
    }
    const Tool::Struct_UesrManagement user = users.first();
    // A locked account takes no more guesses, of its password or of its answer.
    if (user.State == lockedState()) {
        warn(m_titleWarning, tr("用户已被锁定!"));
        return;
    }

    // Stored passwords cannot be shown. The delivered account's password is known anyway, so it
    // is told for as long as nobody has changed it.
    if (user.Problem == initialUserProblem()) {
        const QString factory = LocalSettings::factoryPassword();
        if (PasswordHash::verify(factory, user.Password))
            warn(m_titleNotice, tr("密码为：") + factory);
    }

    for (int wrong = 0; wrong < AnswerTries;) {
        bool ok = false;
        const QString answer = QInputDialog::getText(
            nullptr, tr("忘记密码"), user.Problem, QLineEdit::Normal, QString(), &ok);
        if (!ok)
            return;
        if (LoginRules::answerMatches(answer, user.Answer)) {
            setNewPassword(user.Name);
            return;
        }
        ++wrong;
        // A wrong answer is a wrong secret: it counts toward the same lock as a wrong password,
        // from the count stored now (another try may have counted since), and is audited.
        QList<Tool::Struct_UesrManagement> current;
        const QString errors = Tool::getUesrManagement(current, name) && !current.isEmpty()
            ? current.first().ErrorsNumber
            : user.ErrorsNumber;
        Tool::saveAuditLog(name, tr("用户登录"), tr("忘记密码，答案错误：") + name);
        const bool locked = countWrongSecret(name, errors);
        warn(m_titleWarning, tr("答案错误!"));
        if (locked) {
            warn(m_titleWarning, tr("用户已被锁定!"));
            return;
        }
    }
}

void Login::setNewPassword(const QString &name)
{
    LoginNewPassword dialog(this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // A new password starts a new lifetime; the count and the state stay as they are.
    const QString time = QDateTime::currentDateTime().toString(QLatin1String(TimeFormat));
    if (!Tool::modifyUesrManagementPassword(name, PasswordHash::hash(dialog.Password()), time)) {
        warn(m_titleWarning, tr("密码修改失败!"));
        return;
    }
    Tool::saveAuditLog(name, tr("用户登录"), tr("忘记密码，重设用户密码：") + name);
    warn(m_titleNotice, tr("密码修改成功!"));
}

void Login::Cancle_Clicked()
{
    close();
}
