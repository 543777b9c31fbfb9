#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

// Up to six time segments of one kind of report table. Only the first `Count` entries are in use;
// the lists may hold more, or fewer before a dialog has written them.
struct Struct_Segment
{
    QString Count;
    QList<QDateTime> StartTime;
    QList<QDateTime> EndTime;
    QStringList Remarks;
};

// The export options of the verification report page: which tables, the F-value parameters, the
// print interval, the segments per table kind, the format and the target file.
struct Struct_ReportExport
{
    // 0 data table, 1/2 horizontal/vertical analysis of group 1, 3/4 of group 2, 5 F-value table,
    // 6 F-value horizontal analysis, 7 F-value vertical analysis.
    bool Tables[8] = { false, false, false, false, false, false, false, false };
    QString SterilizationType;
    QString SterilizationT0;
    QString SterilizationZ;
    QString SterilizationCount;
    QString SterilizationParameter;
    QString CollectionInterval;
    QString PrintInterval;
    QString Unit1;
    QString Unit2;
    int UnitCount1 = 0;
    int UnitCount2 = 0;
    QString Format;
    QString Path;
    // The project reported: the save dialog suggests a file name from it.
    QString ProjectName;
    QDateTime Start;
    QDateTime End;
    // 0 data table, 1 to 4 the analysis tables in flag order, 5 the F-value tables.
    Struct_Segment Segments[6];
};
