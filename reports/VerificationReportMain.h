#pragma once

#include <QDateTime>
#include <QImage>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

#include "ChannelCoefficient.h"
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

    // A calibration source as a report shows it: the stored "空" of a device without one in the
    // report's language, a calibration's name as it is.
    static QString SourceText(const QString &stored);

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

    // `withRows` false: everything but the rows, for what the cover states (a long run's rows
    // take a while and much memory).
    void DataPrepare(const ReportScans &scans, bool withRows = true);
    // The scans missing in the report's span, from its first row to the run's last stored scan.
    qint64 MissingScans = 0;
    // The readings each unit missed: the stored scans of the report's span (its first row to the
    // run's last stored scan, printed or not, whatever the print interval) in which any of its
    // channels has no reading, in runs of neighbouring stored scans. Only units that missed any
    // are listed.
    struct UnitMissing
    {
        QString Unit;
        int Scans = 0;
        int RunCount = 0;
        // The first runs (at most ListedRuns), and the first and last missed scan of all.
        QList<QPair<QDateTime, QDateTime>> Runs;
        QDateTime First;
        QDateTime Last;
    };
    // More runs than these are stated as their count, first and last.
    static constexpr int ListedRuns = 3;
    QList<UnitMissing> MissingReadings;
    // The cover's line of them: "缺失读数：0次" when none.
    QString missingReadingsText() const;
    // Whether any reading of the group is missing in a row: the horizontal tables mark it.
    static bool lacksReading(const QVector<double> &values);
    // The marked time of a horizontal table's row, and what the mark means.
    static QString markedTime(const QString &time);
    static QString missingMarkNote();
    // The holes a data table marks between rows first and last (a hole before `first` is not
    // the range's: its first line is a scan).
    int gapsWithin(int first, int last) const;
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
    // As printed: the time marked when a reading of the group is missing in the row.
    QStringList printedHorizontalTexts(int row, int group) const;
    ReportStatistics::Vertical verticalTexts(int group, const ::SegmentIndex &segment) const;
    // The F-value tables of F segment s (FValueCalculate first).
    QStringList fTableTexts(int s) const;
    QStringList fHorizontalTexts(int s) const;
    // Whether a group-1 reading is missing in a row of F segment s: its F-values leave that time
    // out. The tables' lines of such a segment print their time marked, and the pages say so.
    bool fSegmentLacksReading(int s) const;
    QStringList printedFTableTexts(int s) const;
    QStringList printedFHorizontalTexts(int s) const;
    // The F vertical analysis as printed: the line of a channel with a reading missing in the
    // segment marked.
    ReportStatistics::Vertical printedFVerticalTexts(int s) const;
    static QString fMarkNote();
    ReportStatistics::Vertical fVerticalTexts(int s) const;
    static QString fWord();

protected:
    // Writes each selected table of the eight, in their stored order (data, horizontal and vertical
    // of group 1, of group 2, F-values, F horizontal, F vertical), through `write` with its
    // position. True when at least one was selected and every selected one was written: one
    // refused table fails the report.
    bool writeSelectedTables(const std::function<bool(int table)> &write) const;

private:
    QList<UnitMissing> findMissingReadings(const ScanStore *store, const QVector<int> &source,
        const QVector<ChannelCoefficient> &coefficients) const;

    QVector<bool> m_group1;
    std::shared_ptr<const ReportRowMarks> m_marks;
};
