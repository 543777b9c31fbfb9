#include <QDateTime>
#include <QDebug>
#include <QSqlQuery>

#include "Tool.h"
#include "ToolDb.h"
#include "ToolTransaction.h"

namespace {

// What the schema upgrade writes into both new coefficient columns of a row it carried over.
const char *const UpgradedMark = "NULL";
// The loggers whose old coefficient A must not be applied to an upgraded row.
const char *const UncorrectedModel = "LX30-RM";

QString joined(const QStringList &list)
{
    return list.join(QLatin1Char(','));
}

// A row stored before the upgrade had only coefficient A. Its channels are corrected with A alone
// (B and C zero), except the channels of LX30-RM loggers, which are not corrected at all.
void completeUpgradedRow(Tool::Struct_Parameters &project)
{
    const int channels = project.ChannelA.size();
    project.ChannelB.clear();
    project.ChannelC.clear();
    for (int i = 0; i < channels; ++i) {
        project.ChannelB << QStringLiteral("0");
        project.ChannelC << QStringLiteral("0");
    }
    for (int i = 0; i < channels && i < project.ChannelNumber.size(); ++i) {
        const QString &number = project.ChannelNumber.at(i);
        if (number.isEmpty())
            continue;
        bool ok = false;
        const int ordinal = QString(number.at(0)).toInt(&ok);
        // A channel whose ordinal names no device of the row keeps the coefficients it has.
        if (!ok || ordinal < 1 || ordinal > project.CollectionModel.size())
            continue;
        if (project.CollectionModel.at(ordinal - 1) == QLatin1String(UncorrectedModel))
            project.ChannelA[i] = QStringLiteral("0");
    }
}

Tool::Struct_Parameters readParametersRow(const ToolDb::Row &row)
{
    Tool::Struct_Parameters project;
    project.Name = row.text(0);
    project.Remarks = row.text(1);
    project.AddName = row.text(2);
    project.AddTime = row.text(3);
    project.SterilizationDevice = row.text(4);
    project.SterilizationType = row.text(5);
    project.SterilizationT0 = row.text(6);
    project.SterilizationZ = row.text(7);
    project.SterilizationCount = row.text(8);
    project.SterilizationParameter = row.text(9);
    project.Start = row.text(10);
    project.End = row.text(11);
    project.Layout = row.text(12);
    project.CollectionNumber = row.list(13);
    project.CollectionModel = row.list(14);
    project.CollectionSN = row.list(15);
    project.CollectionInterval = row.text(16);
    project.CollectionRate = row.text(17);
    project.CollectionSignalMode = row.list(18);
    project.CollectionSignal1 = row.list(19);
    project.CollectionSignal2 = row.list(20);
    project.ChannelName = row.list(21);
    project.ChannelSource = row.list(22);
    project.ChannelNumber = row.list(23);
    project.ChannelLabel = row.list(24);
    project.ChannelUnit = row.list(25);
    project.ChannelState = row.list(26);
    project.ChannelA = row.list(27);
    if (row.text(28) == QLatin1String(UpgradedMark)) {
        completeUpgradedRow(project);
    } else {
        project.ChannelB = row.list(28);
        project.ChannelC = row.list(29);
    }
    return project;
}

int digits(const QString &text, int from, int count)
{
    int value = 0;
    for (int i = from; i < from + count; ++i) {
        const ushort c = text.at(i).unicode();
        if (c < '0' || c > '9')
            return -1;
        value = value * 10 + (c - '0');
    }
    return value;
}

// Whether the local clock keeps one offset through the day. On a day with a clock change a time
// can be skipped or repeated, and which of two readings the parser picks is its own business.
bool isSteadyDay(const QDate &date)
{
    // The scans of a run arrive day after day: remember the last day asked about.
    thread_local QDate lastDate;
    thread_local bool lastSteady = false;
    if (date != lastDate) {
        lastDate = date;
        // From the last second before the day to the first of the next: a change right at
        // midnight counts too.
        lastSteady = QDateTime(date.addDays(-1), QTime(23, 59, 59)).offsetFromUtc()
            == QDateTime(date.addDays(1), QTime(0, 0)).offsetFromUtc();
    }
    return lastSteady;
}

// The scan time as QDateTime::fromString with the stored pattern reads it. A long run has hundreds
// of thousands of scans and the general parser costs several times the rest of a row, so a text
// in the stored pattern is taken apart directly; anything else goes to the general parser.
QDateTime scanTime(const QString &text)
{
    if (text.size() == 19 && text.at(4) == QLatin1Char('-') && text.at(7) == QLatin1Char('-')
        && text.at(10) == QLatin1Char(' ') && text.at(13) == QLatin1Char(':')
        && text.at(16) == QLatin1Char(':')) {
        const int year = digits(text, 0, 4);
        const int month = digits(text, 5, 2);
        const int day = digits(text, 8, 2);
        const int hour = digits(text, 11, 2);
        const int minute = digits(text, 14, 2);
        const int second = digits(text, 17, 2);
        const QDate date(year, month, day);
        const QTime time(hour, minute, second);
        if (year > 0 && month >= 0 && day >= 0 && hour >= 0 && minute >= 0 && second >= 0
            && date.isValid() && time.isValid() && isSteadyDay(date))
            return QDateTime(date, time);
    }
    return QDateTime::fromString(text, QLatin1String(ToolDb::TimeFormat));
}

Tool::Struct_ParametersData readParametersDataRow(const ToolDb::Row &row)
{
    Tool::Struct_ParametersData scan;
    scan.Name = row.text(0);
    scan.Time = scanTime(row.text(1));
    scan.Data = row.list(2);
    return scan;
}

} // namespace

bool Tool::addParameters(const Struct_Parameters &project)
{
    return ToolDb::write("添加验证信息：",
        QStringLiteral("insert into Parameters values ( "
                       "?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
        { project.Name, project.Remarks, project.AddName, project.AddTime,
            project.SterilizationDevice, project.SterilizationType, project.SterilizationT0,
            project.SterilizationZ, project.SterilizationCount, project.SterilizationParameter,
            project.Start, project.End, project.Layout, joined(project.CollectionNumber),
            joined(project.CollectionModel), joined(project.CollectionSN),
            project.CollectionInterval, project.CollectionRate,
            joined(project.CollectionSignalMode), joined(project.CollectionSignal1),
            joined(project.CollectionSignal2), joined(project.ChannelName),
            joined(project.ChannelSource), joined(project.ChannelNumber),
            joined(project.ChannelLabel), joined(project.ChannelUnit), joined(project.ChannelState),
            joined(project.ChannelA), joined(project.ChannelB), joined(project.ChannelC) });
}

bool Tool::UpdataParametersEndTime(const QString &name, const QString &start, const QString &end)
{
    return ToolDb::write("修改采集信息：",
        QStringLiteral("UPDATE Parameters SET Start = ?, End = ? WHERE Name = ?"),
        { start, end, name });
}

bool Tool::mendParametersEndTimes(int *mended)
{
    if (mended)
        *mended = 0;
    // Files made before the index existed get it once; the statement does nothing afterwards.
    // Without it the look-up below still works, reading every scan of every project.
    bool ok = ToolDb::write(nullptr,
        QStringLiteral("CREATE INDEX IF NOT EXISTS idx_ParametersData_NameTime "
                       "ON ParametersData(Name, Time)"),
        {});
    if (!ok)
        qDebug() << "扫描时间索引创建失败！";
    struct Ends
    {
        QString name;
        QString end;
        QString last;
    };
    // The stored time texts share one fixed pattern, so their text order is their time order.
    const QString sql
        = QStringLiteral("select Name, End, (select max(Time) from ParametersData "
                         "where ParametersData.Name = Parameters.Name) from Parameters");
    QList<Ends> rows;
    if (!ToolDb::read(rows, sql, {}, [](const ToolDb::Row &row) {
            return Ends { row.text(0), row.text(1), row.text(2) };
        }))
        return false;
    QList<Ends> late;
    for (const Ends &row : rows) {
        const QDateTime last = scanTime(row.last);
        if (!last.isValid())
            continue;
        // An End that is no time at all (empty) says nothing either: the scans decide.
        const QDateTime end = scanTime(row.end);
        if (end.isValid() && end >= last)
            continue;
        late << Ends { row.name, row.end, last.toString(QLatin1String(ToolDb::TimeFormat)) };
    }
    if (late.isEmpty())
        return ok;
    // All or none, and each said once: a failed commit leaves them for the next start.
    ToolTransaction transaction;
    if (!transaction.isActive())
        return false;
    for (const Ends &row : late) {
        // Only the End that was read: a run that writes its own End meanwhile keeps it.
        if (!ToolDb::write(nullptr,
                QStringLiteral(
                    "UPDATE Parameters SET End = ? WHERE Name = ? AND coalesce(End, '') = ?"),
                { row.last, row.name, row.end }))
            return false;
    }
    if (!transaction.commit())
        return false;
    for (const Ends &row : late)
        qDebug().noquote()
            << QStringLiteral("修正项目终止时间：%1，%2 → %3").arg(row.name, row.end, row.last);
    if (mended)
        *mended = late.size();
    return ok;
}

bool Tool::deleteParameters(const QString &name)
{
    // The scan rows go with their project: rows left behind would attach themselves to the next
    // project stored under the same name.
    ToolTransaction transaction;
    if (!transaction.isActive())
        return false;
    if (!ToolDb::write(
            "删除验证信息：", QStringLiteral("delete from Parameters where Name = ?"), { name }))
        return false;
    if (!ToolDb::write("删除验证数据：",
            QStringLiteral("delete from ParametersData where Name = ?"), { name }))
        return false;
    return transaction.commit();
}

bool Tool::IsParametersExist(const QString &name)
{
    QList<Struct_Parameters> list;
    const bool ok = name.isEmpty()
        ? queryParametersWhere(list, QString(), {})
        : queryParametersWhere(list, QStringLiteral("Name = ?"), { name });
    return ok && !list.isEmpty();
}

bool Tool::queryParameters(QList<Struct_Parameters> &list, const QString &statement)
{
    if (!ToolDb::read(list, statement, {}, readParametersRow))
        return false;
    ToolDb::sortByTime(list, &Struct_Parameters::Start);
    return true;
}

bool Tool::queryParametersWhere(
    QList<Struct_Parameters> &list, const QString &where, const QVariantList &values)
{
    if (!ToolDb::read(list, ToolDb::selectWhere("Parameters", where), values, readParametersRow))
        return false;
    ToolDb::sortByTime(list, &Struct_Parameters::Start);
    return true;
}

bool Tool::compareParameters(const Struct_Parameters &a, const Struct_Parameters &b)
{
    return compareTimeTexts(a.Start, b.Start);
}

bool Tool::addParametersData(const Struct_ParametersData &scan)
{
    return ToolDb::write(nullptr, QStringLiteral("insert into ParametersData values ( ?,?,?)"),
        { scan.Name, scan.Time.toString(QLatin1String(ToolDb::TimeFormat)), joined(scan.Data) });
}

bool Tool::deleteParametersData(const QString &name)
{
    return ToolDb::write(
        "删除验证数据：", QStringLiteral("delete from ParametersData where Name = ?"), { name });
}

QList<Tool::Struct_ParametersData> Tool::getParametersData(const QString &name)
{
    QList<Struct_ParametersData> list;
    queryParametersDataWhere(list, QStringLiteral("Name = ?"), { name });
    return list;
}

bool Tool::queryParametersData(QList<Struct_ParametersData> &list, const QString &statement)
{
    return ToolDb::read(list, statement, {}, readParametersDataRow, "查询ParametersData失败！");
}

bool Tool::queryParametersDataWhere(
    QList<Struct_ParametersData> &list, const QString &where, const QVariantList &values)
{
    return ToolDb::read(list, ToolDb::selectWhere("ParametersData", where), values,
        readParametersDataRow, "查询ParametersData失败！");
}

bool Tool::readParametersData(const QString &name,
    const std::function<void(const QDateTime &time, const QString &readings)> &scan)
{
    const QString sql = ToolDb::selectWhere("ParametersData", QStringLiteral("Name = ?"));
    QSqlQuery query(ToolDb::database());
    // A long run's scans are read once, front to back: the driver need not keep them.
    query.setForwardOnly(true);
    if (!ToolDb::exec(query, sql, { name })) {
        qDebug() << "查询ParametersData失败！";
        return false;
    }
    while (query.next())
        scan(scanTime(query.value(1).toString()), query.value(2).toString());
    return true;
}
