#pragma once

#include <QSqlQuery>
#include <QStringList>
#include <QVariantList>
#include <QtGlobal>

// Shared by the table tests: direct statements against the test database, and a message handler
// that keeps the debug lines (the log lines under test) while passing everything else on.

inline QStringList g_messages;
inline QtMessageHandler g_previous = nullptr;

inline void collect(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtDebugMsg)
        g_messages << message;
    else if (g_previous)
        g_previous(type, context, message);
}

// Runs one statement with bound values; a failure names the statement in the test's output.
inline bool exec(const QString &statement, const QVariantList &values = {})
{
    QSqlQuery query;
    bool ok = query.prepare(statement);
    if (ok) {
        for (const QVariant &value : values)
            query.addBindValue(value);
        ok = query.exec();
    }
    if (!ok)
        qWarning("%s", qPrintable(statement));
    return ok;
}

inline QStringList column(const QString &statement, const QVariantList &values = {})
{
    QStringList texts;
    QSqlQuery query;
    query.prepare(statement);
    for (const QVariant &value : values)
        query.addBindValue(value);
    query.exec();
    while (query.next())
        texts << query.value(0).toString();
    return texts;
}

inline int count(const QString &table, const QString &name)
{
    return column(
        QStringLiteral("select count(*) from ") + table + QStringLiteral(" where Name = ?"),
        { name })
        .value(0)
        .toInt();
}
