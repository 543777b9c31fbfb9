/*
 * Helpers that fill the application's database through Tool and the default connection for report
 * page tests. addRun stores a run's parameters and then one row per scan, each made by the
 * caller's reading function or by a default formula. setCoefficients changes two coefficients of a
 * stored run. user builds a user record with a hashed password and every report right. typing
 * prepares a reply for a modal input dialog, and auditRows counts audit log entries by their exact
 * details text.
 */
#pragma once

#include <QDateTime>
#include <QInputDialog>
#include <QSqlQuery>
#include <QStringList>

#include "ModalResponder.h"
#include "PasswordHash.h"
#include "Struct_Context.h"
#include "Tool.h"

// Runs and users in a temporary database for the report page tests.
namespace ReportPageFixture {

inline QString timeText(const QDateTime &t)
{
    return t.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

// A stored run of the given units, its scans every `step` seconds from `start`, each reading
// made by `reading(scan, channel)`.
template <typename Reading>
bool addRun(const QString &name, const QDateTime &start, const QStringList &units, int scans,
    int step, Reading reading)
{
    Tool::Struct_Parameters p;
    p.Name = name;
    p.AddName = QStringLiteral("Admin");
    p.AddTime = timeText(start);
    p.SterilizationDevice = QStringLiteral("SN-1");
    p.SterilizationType = QStringLiteral("湿热灭菌F0");
    p.SterilizationT0 = QStringLiteral("121.1");
    p.SterilizationZ = QStringLiteral("10");
    p.SterilizationCount = QStringLiteral("最高温度>xx");
    p.SterilizationParameter = QStringLiteral("120");
    p.Start = timeText(start);
    // End is start plus (scans - 1) * step, and qMax keeps it at start when there are no scans.
    // For example, 5 scans every 60 s from 10:00:00 end at 10:04:00.
    p.End = timeText(start.addSecs(qint64(qMax(0, scans - 1)) * step));
    p.Layout = QStringLiteral("空");
    p.CollectionNumber = QStringList { QStringLiteral("1") };
    p.CollectionModel = QStringList { QStringLiteral("Fluke 2638A") };
    p.CollectionSN = QStringList { QStringLiteral("A1") };
    p.CollectionInterval = QString::number(step);
    p.CollectionRate = QStringLiteral("快速");
    p.CollectionSignalMode = QStringList { QStringLiteral("网络") };
    p.CollectionSignal1 = QStringList { QStringLiteral("127.0.0.1") };
    p.CollectionSignal2 = QStringList { QStringLiteral("3490") };
    p.ChannelName = QStringList { QStringLiteral("cfg") };
    p.ChannelSource = QStringList { QStringLiteral("空") };
    for (int c = 0; c < units.size(); ++c) {
        p.ChannelNumber << QStringLiteral("1-%1").arg(101 + c);
        p.ChannelLabel << QStringLiteral("T%1").arg(c + 1);
        p.ChannelUnit << units.at(c);
        p.ChannelState << QStringLiteral("合格");
        p.ChannelA << QStringLiteral("0");
        p.ChannelB << QStringLiteral("0");
        p.ChannelC << QStringLiteral("0");
    }
    // The parameters are stored first; if that fails, no scan rows are written.
    if (!Tool::addParameters(p))
        return false;
    // Wraps all of the run's scan rows in one transaction on the default connection.
    QSqlQuery(QStringLiteral("begin"));
    for (int s = 0; s < scans; ++s) {
        Tool::Struct_ParametersData scan;
        scan.Name = name;
        scan.Time = start.addSecs(qint64(s) * step);
        for (int c = 0; c < units.size(); ++c)
            scan.Data << reading(s, c);
        if (!Tool::addParametersData(scan))
            return false;
    }
    QSqlQuery(QStringLiteral("commit"));
    return true;
}

inline bool addRun(const QString &name, const QDateTime &start, const QStringList &units,
    int scans = 5, int step = 60)
{
    // Default reading: 100 + scan + 0.5 × channel, to one decimal. Scan 2 on channel 3 gives
    // "103.5".
    return addRun(name, start, units, scans, step,
        [](int s, int c) { return QString::number(100 + s + c * 0.5, 'f', 1); });
}

// Sets ChannelA and ChannelB of the run called `name`. Returns whether the update ran.
inline bool setCoefficients(const QString &name, const QString &a, const QString &b)
{
    QSqlQuery q;
    q.prepare(QStringLiteral("update Parameters set ChannelA = ?, ChannelB = ? where Name = ?"));
    q.addBindValue(a);
    q.addBindValue(b);
    q.addBindValue(name);
    return q.exec();
}

// An administrator in normal state, registered a day ago and expiring in a year. The password is
// stored hashed, and every report and export right is granted.
inline Tool::Struct_UesrManagement user(
    const QString &name, const QString &password, const QString &signature)
{
    Tool::Struct_UesrManagement u;
    u.Name = name;
    u.Password = PasswordHash::hash(password);
    u.Rights = QStringLiteral("管理员");
    u.State = QStringLiteral("正常");
    u.RegistrationTime = timeText(QDateTime::currentDateTime().addDays(-1));
    u.ExpirationDate = timeText(QDateTime::currentDateTime().addDays(365));
    u.ErrorsNumber = QStringLiteral("0");
    u.PasswordLong = QStringLiteral("90");
    u.PasswordTime = u.RegistrationTime;
    u.Image = signature;
    u.VerificationReport = true;
    u.DownloadVerification = true;
    u.DeleteVerification = true;
    u.ExportPDF = true;
    u.ExportExcel = true;
    u.ExportWord = true;
    return u;
}

inline ModalResponder::Prepare typing(const QString &text)
{
    // Fills in the text of any QInputDialog it is given; other widgets are left alone.
    return [text](QWidget *w) {
        if (auto *input = qobject_cast<QInputDialog *>(w))
            input->setTextValue(text);
    };
}

inline int auditRows(const QString &details)
{
    QList<Tool::Struct_AuditLog> rows;
    // Empty filters fetch the whole audit log, and only rows whose Details match exactly are
    // counted.
    Tool::getAuditLog(rows, QString(), QString(), QString(), QString());
    int n = 0;
    for (const Tool::Struct_AuditLog &r : rows) {
        if (r.Details == details)
            ++n;
    }
    return n;
}

} // namespace ReportPageFixture
