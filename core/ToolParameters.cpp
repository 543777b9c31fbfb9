#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QSqlQuery>

#include "RunReserve.h"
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

namespace {

// The open mark of a run's project in SystemSet: the key, and as its data what the mark keeps
// (Tool::OpenRunMark).
const char *const OpenRunPrefix = "OpenRun:";

QString openRunKey(const QString &project)
{
    return QLatin1String(OpenRunPrefix) + project;
}

// A hole a unit left open when the program ended without closing its run: the unit's cells are
// empty in every stored row from `from` to the project's last row.
struct OpenGap
{
    QString unit; // "N_model", as the run names it
    QString from;
    QString to;
    // The stored rows without the unit's readings, counted as a report counts its missing
    // readings; and the slots of the stretch with no stored row at all, which a report counts as
    // missing scans, not as readings of any unit.
    int count = 0;
    int scans = 0;
};

// Rows read back from the last one until every unit of the project has answered again.
constexpr int GapPageRows = 500;

struct GapRow
{
    QString time;
    QStringList data;
    qint64 rowid = 0;
};

// The run's units in run order, as the run names them ("N_model").
QString unitName(const Tool::Struct_Parameters &project, int unit)
{
    return project.CollectionNumber.value(unit) + QLatin1Char('_')
        + project.CollectionModel.value(unit);
}

// The open holes of one project, read from its stored rows' empty cells. A row shorter than its
// channel list (written by something else) is no evidence of a hole. False when the rows could
// not be read.
bool openGaps(const Tool::Struct_Parameters &project, QList<OpenGap> &gaps)
{
    const int units = project.CollectionNumber.size();
    QVector<QList<int>> cells(units);
    for (int i = 0; i < project.ChannelNumber.size(); ++i) {
        const QString &number = project.ChannelNumber.at(i);
        const int dash = number.indexOf(QLatin1Char('-'));
        bool ok = false;
        const int ordinal = number.left(dash).toInt(&ok);
        if (dash > 0 && ok && ordinal >= 1 && ordinal <= units)
            cells[ordinal - 1].append(i);
    }
    QVector<bool> open(units, false);
    QVector<QString> from(units);
    QVector<int> rowsIn(units, 0);
    for (int u = 0; u < units; ++u)
        open[u] = !cells.at(u).isEmpty();
    QString last;
    const auto missing = [&](const QStringList &data, int u) {
        for (int i : cells.at(u)) {
            if (i >= data.size() || !data.at(i).isEmpty())
                return false;
        }
        return true;
    };
    const auto readRow = [](const ToolDb::Row &row) {
        return GapRow { row.text(0), row.list(1), row.value(2).toLongLong() };
    };
    // Page by page from the last row back, each page starting where the one before ended (time,
    // then rowid for rows of one time): every page costs the same however deep the hole is.
    bool first = true;
    GapRow key;
    for (;;) {
        QList<GapRow> rows;
        const bool read = first
            ? ToolDb::read(rows,
                QStringLiteral("select Time, Data, rowid from ParametersData where Name = ? "
                               "order by Time desc, rowid desc limit ?"),
                { project.Name, GapPageRows }, readRow)
            : ToolDb::read(rows,
                QStringLiteral("select Time, Data, rowid from ParametersData where Name = ? "
                               "and Time <= ? and (Time < ? or rowid < ?) "
                               "order by Time desc, rowid desc limit ?"),
                { project.Name, key.time, key.time, key.rowid, GapPageRows }, readRow);
        if (!read)
            return false;
        first = false;
        bool anyOpen = false;
        for (const GapRow &row : qAsConst(rows)) {
            if (last.isEmpty())
                last = row.time;
            anyOpen = false;
            for (int u = 0; u < units; ++u) {
                if (!open.at(u))
                    continue;
                if (missing(row.data, u)) {
                    from[u] = row.time;
                    ++rowsIn[u];
                    anyOpen = true;
                } else {
                    open[u] = false;
                }
            }
            if (!anyOpen)
                break;
        }
        if (!anyOpen || rows.size() < GapPageRows)
            break;
        key = rows.last();
    }
    const int interval = project.CollectionInterval.toInt();
    for (int u = 0; u < units; ++u) {
        if (rowsIn.at(u) == 0)
            continue;
        OpenGap gap;
        gap.unit = unitName(project, u);
        gap.from = from.at(u);
        gap.to = last;
        // Slots on the run's grid; a slot no unit of the project answered has no row at all.
        const qint64 seconds
            = QDateTime::fromString(gap.from, QLatin1String(ToolDb::TimeFormat))
                  .secsTo(QDateTime::fromString(gap.to, QLatin1String(ToolDb::TimeFormat)));
        const int onGrid
            = interval > 0 && seconds >= 0 ? int(seconds / interval) + 1 : rowsIn.at(u);
        gap.count = rowsIn.at(u);
        gap.scans = qMax(0, onGrid - gap.count);
        gaps.append(gap);
    }
    return true;
}

QString auditType()
{
    return QCoreApplication::translate("Tool", "数据验证");
}

bool writeAudit(const QString &operatorName, const QString &details)
{
    const QString time = QDateTime::currentDateTime().toString(QLatin1String(ToolDb::TimeFormat));
    return ToolDb::write(nullptr, QStringLiteral("insert into AuditLog values ( ?,?,?,?)"),
        { time, operatorName, auditType(), details });
}

// The audit rows of what a run left open, worded by why it was left so.
QString openGapRow(Tool::OpenRunCause cause)
{
    return cause == Tool::OpenRunCause::Restore
        ? QCoreApplication::translate(
            "Tool", "恢复的数据库中采集未结束：设备%1，未采集%2至%3，共%4次")
        : QCoreApplication::translate(
            "Tool", "程序异常退出前未恢复采集：设备%1，未采集%2至%3，共%4次");
}

QString slowRow(Tool::OpenRunCause cause)
{
    return cause == Tool::OpenRunCause::Restore
        ? QCoreApplication::translate(
            "Tool", "恢复的数据库中采集未结束：设备%1扫描慢于采集间隔，未采集%2次")
        : QCoreApplication::translate("Tool", "程序异常退出前设备%1扫描慢于采集间隔，未采集%2次");
}

// A row of an ending the database refused when the run ended, written at a later start.
QString keptEndingRow()
{
    return QCoreApplication::translate("Tool", "采集结束时未能写入（%1）：%2");
}

// What a start has to tell of the runs it finds, gathered before anything is written.
struct StartReport
{
    // A project whose End moves to its last stored scan; End as it was read.
    struct EndMove
    {
        QString name;
        QString end;
        QString last;
    };
    // An audit row (its operator, its text) with its line in the log.
    struct Told
    {
        QString operatorName;
        QString line;
        QString row;
        bool warning = true;
    };
    QList<EndMove> ends;
    // What the runs left untold, then the End moves, in that order.
    QList<Told> rows;
    // The marks that go with it (whole keys).
    QStringList marks;
    // Said once though the projects of one run share it.
    QSet<QString> said;

    // A run left open had stored scans: its reserve, even an empty one, may have held its ending.
    bool openWithScans = false;

    bool isEmpty() const { return ends.isEmpty() && rows.isEmpty() && marks.isEmpty(); }
    bool once(const QString &key)
    {
        if (said.contains(key))
            return false;
        said.insert(key);
        return true;
    }
};

// A project as the start reads it: its End, its last stored scan, its open mark.
struct ProjectEnd
{
    QString name;
    QString end;
    QString last;
    bool open = false;
    Tool::OpenRunMark mark;
};

bool readProjectEnds(QList<ProjectEnd> &rows)
{
    // The stored time texts share one fixed pattern, so their text order is their time order.
    return ToolDb::read(rows,
        QStringLiteral("select Parameters.Name, End, (select max(Time) from ParametersData "
                       "where ParametersData.Name = Parameters.Name), SystemSet.Name is not null, "
                       "SystemSet.Data from Parameters left join SystemSet on SystemSet.Name = ? "
                       "|| Parameters.Name"),
        { QLatin1String(OpenRunPrefix) }, [](const ToolDb::Row &row) {
            return ProjectEnd { row.text(0), row.text(1), row.text(2), row.flag(3),
                Tool::OpenRunMark::fromText(row.text(4)) };
        });
}

// Marks whose project was deleted meanwhile: key and data.
bool readOrphanMarks(QList<QPair<QString, Tool::OpenRunMark>> &marks)
{
    const int prefix = int(qstrlen(OpenRunPrefix));
    return ToolDb::read(marks,
        QStringLiteral("select Name, Data from SystemSet where substr(Name, 1, ?) = ? and "
                       "substr(Name, ?) not in (select Name from Parameters)"),
        { prefix, QLatin1String(OpenRunPrefix), prefix + 1 }, [](const ToolDb::Row &row) {
            return qMakePair(row.text(0), Tool::OpenRunMark::fromText(row.text(1)));
        });
}

// The project row of `name`; an empty record when there is none. False when it cannot be read.
bool projectNamed(const QString &name, Tool::Struct_Parameters &project)
{
    QList<Tool::Struct_Parameters> found;
    if (!Tool::queryParametersWhere(found, QStringLiteral("Name = ?"), { name }))
        return false;
    project = found.value(0);
    return true;
}

// An ending the database refused when the run ended: its rows in the run's words, once for the
// run's projects.
void tellKeptEnding(const Tool::OpenRunMark &mark, const QString &operatorName, StartReport &report)
{
    if (!report.once(QStringLiteral("ending|") + mark.endedAt + QLatin1Char('|')
            + mark.ending.join(QLatin1Char('\n'))))
        return;
    const QString user = mark.user.isEmpty() ? operatorName : mark.user;
    for (const QString &text : mark.ending) {
        report.rows << StartReport::Told { user,
            QStringLiteral("采集结束时未能写入（%1）：%2").arg(mark.endedAt, text),
            keptEndingRow().arg(mark.endedAt, text) };
    }
}

// The row of a run left open that keeps no readable ending: nothing tells how it ended.
QString lostEndingRow(Tool::OpenRunCause cause)
{
    return cause == Tool::OpenRunCause::Restore
        ? QCoreApplication::translate(
            "Tool", "恢复的数据库中采集未结束，无采集结束记录：%1，最后保存的扫描：%2")
        : QCoreApplication::translate(
            "Tool", "采集未正常结束，采集结束记录丢失：%1，最后保存的扫描：%2");
}

// A run that did not close left its holes untold: a unit that was not answering when the
// program died got neither its log line nor its audit row, and the slots a slow unit had passed
// were to be counted in the ending row. Its stored rows and its mark tell. False when the rows
// cannot be read: the hole would be untold for good once the mark is gone, so all waits.
bool tellOpenRun(const Tool::Struct_Parameters &project, const ProjectEnd &row,
    Tool::OpenRunCause cause, StartReport &report)
{
    QList<OpenGap> gaps;
    if (!row.last.isEmpty() && !openGaps(project, gaps))
        return false;
    for (const OpenGap &gap : qAsConst(gaps)) {
        // The projects of one run share its units and its holes: one entry a hole.
        if (!report.once(project.Start + QLatin1Char('|') + gap.unit + QLatin1Char('|') + gap.from
                + QLatin1Char('|') + gap.to))
            continue;
        const QString count = QString::number(gap.count);
        QString line = QStringLiteral("未采集的扫描：设备%1，%2 至 %3，共%4次")
                           .arg(gap.unit, gap.from, gap.to, count);
        QString text = openGapRow(cause).arg(gap.unit, gap.from, gap.to, count);
        if (gap.scans > 0) {
            line += QStringLiteral("，另缺失扫描%1次").arg(gap.scans);
            text += QCoreApplication::translate("Tool", "，另缺失扫描%1次").arg(gap.scans);
        }
        report.rows << StartReport::Told { project.AddName, line, text };
    }
    const QList<int> &slow = row.mark.slowPassed;
    for (int u = 0; u < slow.size(); ++u) {
        const QString unit = unitName(project, u);
        if (slow.at(u) <= 0 || !report.once(project.Start + QLatin1String("|slow|") + unit))
            continue;
        const QString text = slowRow(cause).arg(unit, QString::number(slow.at(u)));
        report.rows << StartReport::Told { project.AddName, text, text };
    }
    return true;
}

// The endings the reserves of runs that did not close keep, by project: the ending the database
// refused when even the mark's update found no room.
QHash<QString, Tool::OpenRunMark> keptEndings(const QList<RunReserve::Left> &reserves)
{
    QHash<QString, Tool::OpenRunMark> endings;
    for (const RunReserve::Left &left : reserves) {
        if (!left.mark.ended())
            continue;
        // The ending grows only while the window keeps it up to date: the longest kept is the
        // last kept.
        for (const QString &project : left.projects) {
            if (endings.value(project).ending.size() <= left.mark.ending.size())
                endings.insert(project, left.mark);
        }
    }
    return endings;
}

// The mark as stored, or the ending a reserve or the user's folder keeps when the stored mark
// keeps none or fewer of its rows.
Tool::OpenRunMark markWithEnding(const Tool::OpenRunMark &stored, const QString &project,
    const QHash<QString, Tool::OpenRunMark> &endings)
{
    const Tool::OpenRunMark kept = endings.value(project);
    return kept.ended() && (!stored.ended() || kept.ending.size() > stored.ending.size()) ? kept
                                                                                          : stored;
}

// Everything the start has to tell, read and worded; nothing is written. False when a read fails.
bool gatherStartReport(
    Tool::OpenRunCause cause, const QList<RunReserve::Left> &reserves, StartReport &report)
{
    QList<ProjectEnd> rows;
    QList<QPair<QString, Tool::OpenRunMark>> orphans;
    if (!readProjectEnds(rows) || !readOrphanMarks(orphans))
        return false;
    const QHash<QString, Tool::OpenRunMark> endings = keptEndings(reserves);
    QList<StartReport::Told> endRows;
    // The runs without a readable ending, by their Start: one row a run, naming its projects.
    struct LostEnding
    {
        int row;
        QStringList names;
        QString last;
        QString operatorName;
    };
    QHash<QString, LostEnding> lost;
    for (const ProjectEnd &row : qAsConst(rows)) {
        Tool::Struct_Parameters project;
        const QDateTime last = scanTime(row.last);
        // An End that is no time at all (empty) says nothing either: the scans decide. A run
        // that never closed ended with its last stored scan, whatever End it wrote on its way.
        const QDateTime end = scanTime(row.end);
        const bool moves
            = last.isValid() && !(end.isValid() && (row.open ? end == last : end >= last));
        if (!moves && !row.open)
            continue;
        if (!projectNamed(row.name, project))
            return false;
        if (moves) {
            const QString to = last.toString(QLatin1String(ToolDb::TimeFormat));
            report.ends << StartReport::EndMove { row.name, row.end, to };
            endRows << StartReport::Told { project.AddName,
                QStringLiteral("修正项目终止时间：%1，%2 → %3").arg(row.name, row.end, to),
                QCoreApplication::translate("Tool", "修正项目终止时间：%1，%2 → %3")
                    .arg(row.name, row.end, to),
                false };
        }
        if (!row.open)
            continue;
        report.marks << openRunKey(row.name);
        report.openWithScans = report.openWithScans || !row.last.isEmpty();
        const Tool::OpenRunMark mark = markWithEnding(row.mark, row.name, endings);
        if (mark.ended()) {
            tellKeptEnding(mark, project.AddName, report);
            continue;
        }
        if (project.Name.isEmpty())
            continue;
        // Said ahead of the holes it left; the run's later projects join the row.
        LostEnding &run = lost[project.Start];
        if (run.names.isEmpty()) {
            run.row = report.rows.size();
            run.operatorName = project.AddName;
            report.rows << StartReport::Told { project.AddName, QString(), QString() };
        }
        run.names << row.name;
        run.last = qMax(run.last, row.last);
        if (!tellOpenRun(project, row, cause, report))
            return false;
    }
    for (const LostEnding &run : qAsConst(lost)) {
        const QString names = run.names.join(QLatin1Char(','));
        const QString last = run.last.isEmpty()
            ? QCoreApplication::translate("Tool", "无")
            : run.last;
        StartReport::Told &told = report.rows[run.row];
        told.line = (cause == Tool::OpenRunCause::Restore
                ? QStringLiteral("恢复的数据库中采集未结束，无采集结束记录：%1，最后保存的扫描：%2")
                : QStringLiteral("采集未正常结束，采集结束记录丢失：%1，最后保存的扫描：%2"))
                        .arg(names, run.last.isEmpty() ? QStringLiteral("无") : run.last);
        told.row = lostEndingRow(cause).arg(names, last);
    }
    // A mark whose project went meanwhile goes without a word, unless it keeps an ending.
    const int prefix = int(qstrlen(OpenRunPrefix));
    for (const auto &orphan : qAsConst(orphans)) {
        report.marks << orphan.first;
        const Tool::OpenRunMark mark
            = markWithEnding(orphan.second, orphan.first.mid(prefix), endings);
        if (mark.ended())
            tellKeptEnding(mark, QString(), report);
    }
    report.rows += endRows;
    return true;
}

// All of it or none, and each said once: a failed commit leaves it for the next start.
bool tellStartReport(const StartReport &report)
{
    ToolTransaction transaction;
    if (!transaction.isActive())
        return false;
    for (const StartReport::EndMove &move : report.ends) {
        // Only the End that was read: a run that writes its own End meanwhile keeps it.
        if (!ToolDb::write(nullptr,
                QStringLiteral(
                    "UPDATE Parameters SET End = ? WHERE Name = ? AND coalesce(End, '') = ?"),
                { move.last, move.name, move.end }))
            return false;
    }
    for (const StartReport::Told &row : report.rows) {
        if (!writeAudit(row.operatorName, row.row))
            return false;
    }
    for (const QString &key : report.marks) {
        if (!ToolDb::write(
                nullptr, QStringLiteral("delete from SystemSet where Name = ?"), { key }))
            return false;
    }
    if (!transaction.commit())
        return false;
    for (const StartReport::Told &row : report.rows) {
        if (row.warning)
            qWarning().noquote() << row.line;
        else
            qDebug().noquote() << row.line;
    }
    return true;
}

} // namespace

QString Tool::OpenRunMark::toText() const
{
    QJsonArray slow;
    for (int count : slowPassed)
        slow.append(count);
    QJsonObject object { { QStringLiteral("slow"), slow } };
    if (ended()) {
        object.insert(QStringLiteral("endedAt"), endedAt);
        object.insert(QStringLiteral("user"), user);
        object.insert(QStringLiteral("ending"), QJsonArray::fromStringList(ending));
    }
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

Tool::OpenRunMark Tool::OpenRunMark::fromText(const QString &text)
{
    OpenRunMark mark;
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8());
    if (!document.isObject()) {
        // The counts alone, comma-joined, as marks were first written.
        for (const QString &count : text.split(QLatin1Char(','), Qt::SkipEmptyParts))
            mark.slowPassed << count.trimmed().toInt();
        return mark;
    }
    const QJsonObject object = document.object();
    for (const QJsonValue &count : object.value(QStringLiteral("slow")).toArray())
        mark.slowPassed << count.toInt();
    mark.endedAt = object.value(QStringLiteral("endedAt")).toString();
    mark.user = object.value(QStringLiteral("user")).toString();
    for (const QJsonValue &row : object.value(QStringLiteral("ending")).toArray())
        mark.ending << row.toString();
    return mark;
}

bool Tool::markRunOpen(const QStringList &projects)
{
    for (const QString &name : projects) {
        if (!ToolDb::write(nullptr,
                QStringLiteral("insert or replace into SystemSet values (?, ?)"),
                { openRunKey(name), QString() }))
            return false;
    }
    return true;
}

bool Tool::unmarkRunOpen(const QStringList &projects)
{
    for (const QString &name : projects) {
        if (!ToolDb::write(nullptr, QStringLiteral("delete from SystemSet where Name = ?"),
                { openRunKey(name) }))
            return false;
    }
    return true;
}

bool Tool::setOpenRunMark(const QStringList &projects, const OpenRunMark &mark)
{
    // A project deleted meanwhile gets its mark back: a start drops such a mark without a word,
    // or writes the ending it keeps.
    const QString data = mark.toText();
    for (const QString &name : projects) {
        if (!ToolDb::write(nullptr,
                QStringLiteral("insert or replace into SystemSet values (?, ?)"),
                { openRunKey(name), data }))
            return false;
    }
    return true;
}

Tool::OpenRunMark Tool::openRunMark(const QString &project)
{
    QList<QString> found;
    ToolDb::read(found, QStringLiteral("select Data from SystemSet where Name = ?"),
        { openRunKey(project) }, [](const ToolDb::Row &row) { return row.text(0); });
    return OpenRunMark::fromText(found.value(0));
}

bool Tool::isRunOpen(const QString &project)
{
    QList<int> found;
    return ToolDb::read(found, QStringLiteral("select 1 from SystemSet where Name = ?"),
               { openRunKey(project) }, [](const ToolDb::Row &) { return 1; })
        && !found.isEmpty();
}

bool Tool::mendParametersEndTimes(int *mended, OpenRunCause cause)
{
    if (mended)
        *mended = 0;
    // Files made before the index existed get it once; the statement does nothing afterwards.
    // Without it the look-up below still works, reading every scan of every project.
    const bool indexed = ToolDb::write(nullptr,
        QStringLiteral("CREATE INDEX IF NOT EXISTS idx_ParametersData_NameTime "
                       "ON ParametersData(Name, Time)"),
        {});
    if (!indexed)
        qDebug() << "扫描时间索引创建失败！";
    // The reserves runs left beside the database: a run that did not close left its own, with
    // its ending in it when the database had no room even for the mark's update.
    const QString databaseName = ToolDb::database().databaseName();
    QList<RunReserve::Left> reserves;
    QList<RunReserve::Left> unreadable;
    QList<RunReserve::Left> empty;
    if (!databaseName.isEmpty()) {
        for (const RunReserve::Left &left :
            RunReserve::leftIn(QFileInfo(databaseName).absolutePath(), databaseName)) {
            // A damaged reserve may have held a stopped run's ending: told and set aside as an
            // unreadable kept file is, never removed unseen.
            if (left.fault.isEmpty())
                reserves << left;
            else if (QFileInfo(left.path).size() == 0)
                empty << left;
            else
                unreadable << left;
        }
        // And the endings kept in the user's own folder when nothing beside the database took
        // them.
        reserves += RunReserve::keptElsewhere(databaseName, QString(), &unreadable);
    }
    StartReport report;
    if (!gatherStartReport(cause, reserves, report))
        return false;
    // An empty reserve is one a start killed while making it left, before its run stored a scan:
    // it held nothing. With a run left open that had stored scans, it may be that run's, emptied
    // with its ending: then it is told.
    if (report.openWithScans)
        unreadable += empty;
    else
        reserves += empty;
    // A kept ending that cannot be read is set aside, so that no start reads it again, and told
    // once as it went, ahead of what its run's rows show: one that cannot be set aside is told so
    // (the next start reads it again), and one set aside but not told goes back for the next start.
    QStringList aside; // where each went; empty: it stayed
    for (int i = 0; i < unreadable.size(); ++i) {
        const RunReserve::Left &entry = unreadable.at(i);
        QString target = RunReserve::asideName(entry.path);
        if (!QFile::rename(entry.path, target))
            target.clear();
        aside << target;
        StartReport::Told told;
        if (!target.isEmpty()) {
            told.line = QStringLiteral("采集结束记录文件无法读取（%1）：%2，已改名为%3")
                            .arg(entry.fault, entry.path, target);
            told.row = QCoreApplication::translate(
                "Tool", "采集结束记录文件无法读取（%1）：%2，已改名为%3")
                           .arg(entry.fault, QDir::toNativeSeparators(entry.path),
                               QDir::toNativeSeparators(target));
        } else {
            told.line = QStringLiteral("采集结束记录文件无法读取（%1）：%2，未能改名")
                            .arg(entry.fault, entry.path);
            told.row = QCoreApplication::translate(
                "Tool", "采集结束记录文件无法读取（%1）：%2，未能改名")
                           .arg(entry.fault, QDir::toNativeSeparators(entry.path));
        }
        report.rows.insert(i, told);
    }
    if (!report.isEmpty() && !tellStartReport(report)) {
        for (int i = 0; i < unreadable.size(); ++i) {
            if (!aside.at(i).isEmpty())
                QFile::rename(aside.at(i), unreadable.at(i).path);
        }
        return false;
    }
    // Told now, or their run closed after all: they keep nothing more.
    for (const RunReserve::Left &left : reserves) {
        if (QFile::remove(left.path))
            qDebug() << "删除采集结束预留文件：" << left.path;
    }
    if (mended)
        *mended = report.ends.size();
    return indexed;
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
    // And the mark of a run that never closed: a project stored later under the name is new.
    if (!unmarkRunOpen({ name }))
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
