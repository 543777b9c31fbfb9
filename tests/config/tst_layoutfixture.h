#pragma once

// Shared set-up of the verification-device and layout page tests: a temporary working folder
// holding a fresh supplied database, and a context whose user may do everything.

#include <QDir>
#include <QSqlQuery>
#include <QStringList>
#include <QTemporaryDir>
#include <QtTest>

#include "Struct_Context.h"
#include "TestDatabase.h"

namespace LayoutFixture {

class WorkingFolder
{
public:
    WorkingFolder()
        : m_previous(QDir::currentPath())
    {
    }
    ~WorkingFolder() { leave(); }

    // Opens a fresh database in a new temporary folder and makes that folder current.
    bool enter()
    {
        m_dir.reset(new QTemporaryDir);
        if (!m_dir->isValid() || !TestDatabase::openDefault(m_dir->path()))
            return false;
        return QDir::setCurrent(m_dir->path());
    }
    void leave()
    {
        TestDatabase::closeDefault();
        QDir::setCurrent(m_previous);
        m_dir.reset();
    }
    QString path() const { return m_dir ? m_dir->path() : QString(); }
    QString file(const QString &name) const { return QDir(path()).filePath(name); }

private:
    QString m_previous;
    QScopedPointer<QTemporaryDir> m_dir;
};

inline Struct_Context allowedContext()
{
    Struct_Context context;
    context.CurrentUser.Name = QStringLiteral("Tester");
    context.CurrentUser.SaveVerify = true;
    context.CurrentUser.DeleteVerify = true;
    context.CurrentUser.AddLayout = true;
    context.CurrentUser.DeleteLayout = true;
    return context;
}

// Every audit row as "operator|category|text", oldest first.
inline QStringList auditRows()
{
    QStringList rows;
    QSqlQuery q(QStringLiteral("select Operator, Type, Details from AuditLog order by rowid"));
    while (q.next())
        rows << q.value(0).toString() + "|" + q.value(1).toString() + "|" + q.value(2).toString();
    return rows;
}

// Makes every statement of `kind` (INSERT, UPDATE, DELETE) on `table` fail.
inline bool failOn(const QString &table, const QString &kind)
{
    QSqlQuery q;
    return q.exec(QStringLiteral("create trigger fail_%1_%2 before %2 on %1 begin "
                                 "select raise(abort, 'refused'); end")
                      .arg(table, kind));
}

} // namespace LayoutFixture
