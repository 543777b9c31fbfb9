#pragma once

#include <QDateTime>
#include <QImage>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

#include "ReportExportRecord.h"
#include "ReportJob.h"
#include "ReportStatistics.h"
#include "Tool.h"

// One prepared scan: corrected readings in channel order, and split by unit group. A reading that
// could not be read is NaN at its own position.
struct ReportRow
{
    // "MM-dd hh:mm:ss"
    QString Time;
    // The full scan time: segments are resolved against it.
    QDateTime DateTime;
    QVector<double> Values;
    QVector<double> Values1;
    QVector<double> Values2;
    // Scans missing between the row before and this one (slots of the run's interval with no
    // stored scan), and the first and last of those slots.
    int MissingBefore = 0;
    QDateTime MissingFrom;
    QDateTime MissingTo;
};

// Slots of the run's interval with no stored scan between two stored scans.
struct ScanGap
{
    int Missing = 0;
    QDateTime First;
    QDateTime Last;
};

// The F-values at one row, one per channel of unit group 1.
struct FRow
{
    QString Time;
    QVector<double> Values;
};

// One time segment resolved to the report rows StartIndex to EndIndex, both included; always
// 0 <= StartIndex <= EndIndex < number of rows.
struct SegmentIndex
{
    int StartIndex = 0;
    int EndIndex = 0;
    QString StartTime;
    QString EndTime;
    QString Remarks;
};

// The data half of a verification report, shared by the spreadsheet and the PDF writer: the
// prepared rows, the unit groups, the resolved segments and the F-values. It reads no database
// and no widget.
class VerificationReportMain : public QObject
{
    Q_OBJECT

public:
    explicit VerificationReportMain(QObject *parent = nullptr);

    bool Logo = false;
    bool Time = false;
    QImage LogoImage;
    QString PrintTime;
    QString CorporateName;
    QString Version;
    int AutographIndex = 0;
    QString Verifier;
    QString Reviewer;
    int Decimals = 2;
    QString UnitType1;
    QString UnitType2;
    QStringList Labels1;
    QStringList Labels2;
    QList<ReportRow> Rows;
    QList<QList<FRow>> FResults;
    Tool::Struct_Parameters Project;
    QList<bool> TableFlags;
    QStringList OverviewNames;
    QList<::SegmentIndex> Segments[6];

    // `scans` are the opened project's scans with the positions the report keeps and the stored
    // channel of each of the project's channels (see ReportPreparation::prepare).
    void SetData(int decimals, const QList<bool> &flags, const Tool::Struct_Parameters &project,
        const ReportScans &scans, const Struct_Segment &seg0, const Struct_Segment &seg1,
        const Struct_Segment &seg2, const Struct_Segment &seg3, const Struct_Segment &seg4,
        const Struct_Segment &seg5, const QString &version);

    void DataPrepare(const ReportScans &scans);
    // The scans missing between store positions `from` and `to` (both stored) of a run scanned
    // every `interval` seconds: a gap of g seconds between neighbouring scans misses
    // round(g / interval) - 1 of them.
    static ScanGap gapBetween(const ScanStore &store, int from, int to, int interval);
    // For each kept scan of `scans` that becomes a row, whether scans are missing before it.
    static QVector<bool> rowsAfterGaps(const ReportScans &scans);
    // The scans missing in the report's span, from its first row to its last.
    int MissingScans = 0;
    // The marked line of a hole in a data table: how many scans, from and to.
    static QString gapText(const ReportRow &row);
    void TableNames(const QList<bool> &flags);
    // The segment's first Count records resolved against Rows with one running position. Empty
    // when there are no rows.
    QList<::SegmentIndex> SegmentIndex(const Struct_Segment &segment) const;
    // The same resolution against row times alone (seconds since 1970, in row order).
    static QList<::SegmentIndex> resolveSegments(
        const QVector<qint64> &rowSeconds, const Struct_Segment &segment);
    void FValueCalculate();

    // --- The printed texts, shared by both writers ---

    // Group 1 or 2: its labels, its quantity word and its values of a row.
    const QStringList &groupLabels(int group) const;
    const QString &groupWord(int group) const;
    static const QVector<double> &groupValues(const ReportRow &row, int group);

    QStringList dataRowTexts(int row) const;
    QStringList horizontalTexts(int row, int group) const;
    ReportStatistics::Vertical verticalTexts(int group, const ::SegmentIndex &segment) const;
    // The F-value tables of F segment s (FValueCalculate first).
    QStringList fTableTexts(int s) const;
    QStringList fHorizontalTexts(int s) const;
    ReportStatistics::Vertical fVerticalTexts(int s) const;
    static QString fWord();

protected:
    // Writes each selected table of the eight, in their stored order (data, horizontal and vertical
    // of group 1, of group 2, F-values, F horizontal, F vertical), through `write` with its
    // position. True when at least one was selected and every selected one was written: one
    // refused table fails the report.
    bool writeSelectedTables(const std::function<bool(int table)> &write) const;

private:
    QVector<bool> m_group1;
};
