/*
 * Stores and reads channel configurations in the ChannelConfig table. Each record is one 22-column
 * row: five scalar columns, then the fifteen QStringList fields of ListFields joined with commas,
 * then Way and Temp. Writes go through ToolDb::write and reads go through ToolDb::read with
 * readConfigRow. Both addChannelConfig and readConfigRow walk ListFields in the same order, which
 * is what lets a row read back into the same fields.
 */
#include "Tool.h"

#include "ToolDb.h"

namespace {

using Config = Tool::Struct_ChannelConfig;

// The 15 per-channel list columns, in column order (columns 6 to 20).
QStringList Config::*const ListFields[] = {
    &Config::ChannelNumber,
    &Config::ChannelLabel,
    &Config::ChannelType,
    &Config::ChannelFunction,
    &Config::ChannelWire,
    &Config::MX_B_M,
    &Config::MX_B_B,
    &Config::A_C0,
    &Config::B_C1,
    &Config::C_C2,
    &Config::D_C3,
    &Config::R0_C4,
    &Config::A4_C5,
    &Config::B4_C6,
    &Config::ChannelUnit,
};

// Zero-based index of the first list column. The fifteen lists fill columns 5 to 19, so Way lands
// at 20 and Temp at 21.
constexpr int FirstListColumn = 5;

Config readConfigRow(const ToolDb::Row &row)
{
    Config config;
    config.Name = row.text(0);
    config.Time = row.text(1);
    config.Mode = row.text(2);
    config.Module = row.text(3);
    config.Number = row.number(4);
    int column = FirstListColumn;
    for (QStringList Config::*field : ListFields)
        config.*field = row.list(column++);
    config.Way = row.text(column++);
    config.Temp = row.text(column);
    return config;
}

} // namespace

bool Tool::addChannelConfig(const Struct_ChannelConfig &config)
{
    QVariantList values
        = { config.Name, config.Time, config.Mode, config.Module, QString::number(config.Number) };
    // An empty list joins to "", which reads back as a list holding one empty entry.
    for (QStringList Config::*field : ListFields)
        values.append((config.*field).join(QLatin1Char(',')));
    values.append(config.Way);
    values.append(config.Temp);
    // One placeholder per value, 22 in all, so the statement follows the size of ListFields
    // instead of a fixed count of marks.
    QStringList marks;
    for (int i = 0; i < values.size(); ++i)
        marks.append(QStringLiteral("?"));
    return ToolDb::write("添加通道配置：",
        QStringLiteral("insert into ChannelConfig values ( ") + marks.join(QLatin1Char(','))
            + QLatin1Char(')'),
        values);
}

bool Tool::deleteChannelConfig(const QString &name)
{
    return ToolDb::write(
        "删除通道配置：", QStringLiteral("delete from ChannelConfig where Name = ?"), { name });
}

bool Tool::getChannelConfig(QList<Struct_ChannelConfig> &list)
{
    return queryChannelConfigWhere(list, QString(), {});
}

QList<Tool::Struct_ChannelConfig> Tool::getChannelConfigMode(const QString &model)
{
    QList<Struct_ChannelConfig> list;
    // A failed read leaves the list empty, so the caller cannot tell a failure from a mode with no
    // configurations.
    queryChannelConfigWhere(list, QStringLiteral("Mode = ?"), { model });
    return list;
}

Tool::Struct_ChannelConfig Tool::getChannelConfigName(const QString &name)
{
    QList<Struct_ChannelConfig> list;
    const bool ok = queryChannelConfigWhere(list, QStringLiteral("Name = ?"), { name });
    return ToolDb::single(ok, list);
}

bool Tool::queryChannelConfig(QList<Struct_ChannelConfig> &list, const QString &statement)
{
    return ToolDb::read(list, statement, {}, readConfigRow);
}

bool Tool::queryChannelConfigWhere(
    QList<Struct_ChannelConfig> &list, const QString &where, const QVariantList &values)
{
    return ToolDb::read(list, ToolDb::selectWhere("ChannelConfig", where), values, readConfigRow);
}
