/*
 * Test helpers for user records: they build a complete account, read accounts back through Tool's
 * queries, clear the audit table and reach the user form's widgets by object name. Every function
 * is inline in one namespace, so each test that includes this header gets them without a separate
 * source file.
 */
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QLineEdit>
#include <QList>
#include <QPushButton>
#include <QSqlQuery>
#include <QString>
#include <QWidget>

#include "PasswordHash.h"
#include "Struct_Context.h"
#include "Tool.h"
#include "UserRecord.h"

// Accounts, look-ups and form access for the user-page tests.
namespace UserFixture {

using User = Tool::Struct_UesrManagement;

inline QString now(int addDays = 0)
{
    // Times go through UserRecord::timeText, so they are in the same text form as the times the
    // records store; addDays shifts them into the past or future.
    return UserRecord::timeText(QDateTime::currentDateTime().addDays(addDays));
}

inline void setAllRights(User &u, bool value)
{
    // Sets every right listed by rightBoxes through its member pointer. ExportWord is then set
    // true whatever value was passed, so setAllRights(u, false) still leaves it on.
    for (const UserRecord::RightBox &right : UserRecord::rightBoxes())
        u.*right.flag = value;
    u.ExportWord = true;
}

// An account with every right, its password and answer stored hashed.
inline User account(const QString &name, const QString &role, const QString &password = "pw1",
    const QString &image = QString())
{
    User u;
    u.Name = name;
    // The password and the answer are hashed as they are stored, so the plain values a test types
    // are pw1 (or the password given) and "blue".
    u.Password = PasswordHash::hash(password);
    u.Rights = role;
    u.State = UserRecord::normalState();
    // The account was registered thirty days ago and expires in a year, and its password time is
    // the registration time.
    u.RegistrationTime = now(-30);
    u.ExpirationDate = now(365);
    u.ErrorsNumber = QStringLiteral("0");
    u.Problem = QStringLiteral("你最喜欢的颜色是？");
    u.Answer = PasswordHash::hash(QStringLiteral("blue"));
    u.Remarks = QStringLiteral("remark");
    u.Image = image;
    u.PasswordCycle = true;
    u.PasswordLong = QStringLiteral("90");
    u.PasswordTime = u.RegistrationTime;
    setAllRights(u, true);
    return u;
}

inline User read(const QString &name)
{
    QList<User> list;
    Tool::getUesrManagement(list, name);
    // An unknown name gives a default-constructed User rather than an error, so tests compare
    // fields directly.
    return list.isEmpty() ? User() : list.first();
}

inline QStringList names()
{
    QList<User> list;
    Tool::getUesrManagement(list, QString());
    QStringList out;
    for (const User &u : list)
        out << u.Name;
    return out;
}

inline void clearAudit()
{
    QSqlQuery q;
    q.exec(QStringLiteral("delete from AuditLog"));
}

inline QString setting(const QString &key)
{
    QString value;
    Tool::getSystemSet(key, value);
    return value;
}

template <typename T> T *child(QWidget *form, const char *name)
{
    // Returns null when the form has no child of that type and object name.
    return form->findChild<T *>(QLatin1String(name));
}

inline QLineEdit *edit(QWidget *form, const char *name)
{
    return child<QLineEdit>(form, name);
}

inline QComboBox *combo(QWidget *form, const char *name)
{
    return child<QComboBox>(form, name);
}

inline QCheckBox *box(QWidget *form, const UserRecord::RightBox &right)
{
    return child<QCheckBox>(form, right.boxName);
}

inline void chooseText(QComboBox *c, const QString &text)
{
    // findText gives -1 for text that is not in the list, and index -1 leaves the combo box with
    // no selection.
    c->setCurrentIndex(c->findText(text));
}

inline QStringList items(QComboBox *c)
{
    QStringList out;
    for (int i = 0; i < c->count(); ++i)
        out << c->itemText(i);
    return out;
}

} // namespace UserFixture
