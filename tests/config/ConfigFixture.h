/*
 * Helpers shared by the configuration-page tests. They build a user context with the set-up rights
 * switched on or off, read back the audit log and its detail texts, and empty a database table.
 * They also pull texts out of recorded message boxes and table widgets, and build a channel
 * configuration whose per-channel lists all have `count` entries. None of the helpers keep state
 * between calls; clearTable runs on the default database connection, so one must be open.
 */
#pragma once

#include <QList>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QTableWidget>

#include "ModalResponder.h"
#include "Struct_Context.h"
#include "Tool.h"

// Shared pieces of the configuration-page tests.
namespace ConfigFixture {

// A context whose user may do everything on the set-up pages.
inline Struct_Context contextWithRights(bool allowed = true)
{
    Struct_Context context;
    context.CurrentUser.Name = QStringLiteral("Admin");
    context.CurrentUser.AddChannel = allowed;
    context.CurrentUser.DeleteChannel = allowed;
    context.CurrentUser.SaveAcquisition = allowed;
    context.CurrentUser.DeleteAcquisition = allowed;
    return context;
}

// Passes four empty QStrings as the filters to Tool::getAuditLog; rows starts empty, so the list
// returned holds just what that call added.
inline QList<Tool::Struct_AuditLog> audit()
{
    QList<Tool::Struct_AuditLog> rows;
    Tool::getAuditLog(rows, QString(), QString(), QString(), QString());
    return rows;
}

// Only the Details field of each audit row, in the order audit() returned the rows.
inline QStringList auditTexts()
{
    QStringList texts;
    for (const Tool::Struct_AuditLog &row : audit())
        texts << row.Details;
    return texts;
}

// The table name is joined into the SQL text as it stands, so it must be a plain table name; the
// result of exec is ignored, so a missing table passes without notice.
inline void clearTable(const QString &table)
{
    QSqlQuery q;
    q.exec(QStringLiteral("delete from ") + table);
}

// Keeps the text of each recorded box and drops its title, in the order the boxes were seen.
inline QStringList messageTexts(const QList<ModalResponder::Seen> &seen)
{
    QStringList out;
    for (const ModalResponder::Seen &s : seen)
        out << s.text;
    return out;
}

// A cell with no item set reads as an empty string instead of dereferencing null.
inline QString cell(const QTableWidget *table, int row, int column)
{
    const QTableWidgetItem *item = table->item(row, column);
    return item ? item->text() : QString();
}

// One entry per row, empty where the row has no item, so the list length equals rowCount().
inline QStringList column(const QTableWidget *table, int column)
{
    QStringList texts;
    for (int row = 0; row < table->rowCount(); ++row)
        texts << cell(table, row, column);
    return texts;
}

// A stored-looking configuration of `count` channels of one model with driver-free texts.
inline Tool::Struct_ChannelConfig config(const QString &name, int count)
{
    // Every per-channel list gets exactly count entries, numbered from 101: count 3 gives 101,
    // 102, 103 and labels CH101, CH102, CH103. A count of zero or less leaves all lists empty
    // while Number still holds the value given.
    Tool::Struct_ChannelConfig c;
    c.Name = name;
    c.Time = QStringLiteral("2026-01-02 03:04:05");
    c.Mode = QStringLiteral("Fluke 2638A");
    c.Module = QStringLiteral("1,1,0,0,0,0");
    c.Number = count;
    for (int i = 0; i < count; ++i) {
        const QString n = QString::number(101 + i);
        c.ChannelNumber << n;
        c.ChannelLabel << QStringLiteral("CH") + n;
        c.ChannelType << QStringLiteral("铂电阻");
        c.ChannelFunction << QStringLiteral("PT385");
        c.ChannelWire << QStringLiteral("四线制");
        c.MX_B_M << QStringLiteral("1");
        c.MX_B_B << QStringLiteral("0");
        c.A_C0 << QStringLiteral("0");
        c.B_C1 << QStringLiteral("0");
        c.C_C2 << QStringLiteral("0");
        c.D_C3 << QStringLiteral("0");
        c.R0_C4 << QStringLiteral("100");
        c.A4_C5 << QStringLiteral("0");
        c.B4_C6 << QStringLiteral("0");
        c.ChannelUnit << QStringLiteral("℃");
    }
    c.Way = QStringLiteral("内部补偿");
    c.Temp = QStringLiteral("0");
    return c;
}

} // namespace ConfigFixture
