/*
 * Turns a run's stored scans into report rows and the texts of each report table. SetData must run
 * first: DataPrepare splits the channels into two unit groups, corrects each reading with its
 * channel's coefficients and marks scan gaps and missing readings. TableNames records which of the
 * eight tables are wanted, and the six segment selections become row ranges. FValueCalculate then
 * accumulates F-values over the ranges in Segments[5], and the F text methods read those results.
 * Texts are formatted through ReportStatistics, and the printed variants add " *" to a time where
 * a reading is missing.
 */
#include "VerificationReportMain.h"

#include <cfloat>
#include <cmath>
#include <limits>

#include "ChannelCoefficient.h"

namespace {

const char *const TimeFormat = "yyyy-MM-dd hh:mm:ss";
const char *const RowTimeFormat = "MM-dd hh:mm:ss";
// The sterilisation type for which the F-value count never starts.
const QString FreezeDrying = QStringLiteral("冻干验证");
// At most six segments: the dialogs offer no more, and a count read from elsewhere must not make
// millions of records.
const int MaxSegments = 6;

// How the F-value count starts, from Project.SterilizationCount: at once, or at the first row
// whose group-1 highest, lowest or average reading exceeds the threshold.
enum StartMode { Always, Highest, Lowest, Average };

// Any other word means Always.
StartMode startMode(const QString &word)
{
    if (word == QStringLiteral("最高温度>xx"))
        return Highest;
    if (word == QStringLiteral("最低温度>xx"))
        return Lowest;
    if (word == QStringLiteral("平均温度>xx"))
        return Average;
    return Always;
}

// Whether the row's group-1 readings meet the start condition; unreadable ones are left out.
bool startsAt(const QVector<double> &values, StartMode mode, double threshold)
{
    if (mode == Always)
        return true;
    double max = -DBL_MAX;
    double min = DBL_MAX;
    double sum = 0;
    int count = 0;
    for (double v : values) {
        if (!Correction::isReadable(v))
            continue;
        if (v > max)
            max = v;
        if (v < min)
            min = v;
        sum += v;
        ++count;
    }
    // With no readable reading the condition is not met on that row. With threshold 120 and
    // readings 118, unreadable, 122: Highest is met, Lowest is not, and the average, 120, is not
    // above 120.
    if (count == 0)
        return false;
    switch (mode) {
    case Highest:
        return max > threshold;
    case Lowest:
        return min > threshold;
    case Average:
        return sum / count > threshold;
    case Always:
        break;
    }
    return true;
}

} // namespace

// Only one stored key is translated for display; any other value is shown as stored.
QString VerificationReportMain::SourceText(const QString &stored)
{
    return stored == QStringLiteral("空") ? Tool::TranslateKey(stored) : stored;
}

VerificationReportMain::VerificationReportMain(QObject *parent)
    : QObject(parent)
{
}

void VerificationReportMain::SetData(int decimals, const QList<bool> &flags,
    const Tool::Struct_Parameters &project, const ReportScans &scans, const Struct_Segment &seg0,
    const Struct_Segment &seg1, const Struct_Segment &seg2, const Struct_Segment &seg3,
    const Struct_Segment &seg4, const Struct_Segment &seg5, const QString &version)
{
    Decimals = decimals;
    Project = project;
    Version = version;
    DataPrepare(scans);
    TableNames(flags);
    const Struct_Segment *segments[] = { &seg0, &seg1, &seg2, &seg3, &seg4, &seg5 };
    for (int i = 0; i < 6; ++i)
        Segments[i] = SegmentIndex(*segments[i]);
}

void VerificationReportMain::DataPrepare(const ReportScans &scans, bool withRows)
{
    // Group 1 is the first distinct unit. Every channel with another unit goes to group 2,
    // whatever that unit is, and group 2's word is taken from the second distinct unit.
    const QStringList units = Tool::DistinctUnits(Project.ChannelUnit);
    const QString u1 = units.value(0);
    const QString u2 = units.value(1);
    UnitType1 = Tool::GetUnitType(u1);
    UnitType2 = Tool::GetUnitType(u2);

    const int channels = Project.ChannelUnit.size();
    QVector<ChannelCoefficient> coefficients(channels);
    // A missing coefficient text reads as 0.
    for (int i = 0; i < channels; ++i) {
        coefficients[i].A = Project.ChannelA.value(i).toDouble();
        coefficients[i].B = Project.ChannelB.value(i).toDouble();
        coefficients[i].C = Project.ChannelC.value(i).toDouble();
    }

    Labels1.clear();
    Labels2.clear();
    m_group1.fill(false, channels);
    for (int j = 0; j < channels; ++j) {
        m_group1[j] = Project.ChannelUnit.at(j) == u1;
        (m_group1[j] ? Labels1 : Labels2).append(Project.ChannelLabel.value(j));
    }

    // The stored channel each channel reads: the prepared map, or the same position.
    QVector<int> source(channels);
    // Channels past the prepared map read the stored column at their own position.
    for (int j = 0; j < channels; ++j)
        source[j] = j < scans.Channels.size() ? scans.Channels.at(j) : j;

    Rows.clear();
    MissingReadings.clear();
    // The row marks are taken even with no store, so MissingScans and the marks' seconds are set
    // either way.
    m_marks = ReportPreparation::rowMarks(scans);
    MissingScans = m_marks->MissingScans;
    const ScanStore *store = scans.Store.get();
    if (!store)
        return;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const ReportRowMarks &marks = *m_marks;
    // With withRows false the marks are kept but no rows are built; missing readings are still
    // counted.
    const int rows = withRows ? marks.Positions.size() : 0;
    Rows.reserve(rows);
    int nextGap = 0;
    for (int index = 0; index < rows; ++index) {
        const int position = marks.Positions.at(index);
        const double *raw = store->row(position);
        ReportRow row;
        // GapRows and Gaps are parallel lists ordered by row, so one cursor walks them as the rows
        // advance and puts each gap's details on the row GapRows names.
        if (nextGap < marks.GapRows.size() && marks.GapRows.at(nextGap) == index) {
            const ScanGap &gap = marks.Gaps.at(nextGap++);
            row.MissingBefore = gap.Missing;
            row.MissingFrom = gap.First;
            row.MissingTo = gap.Last;
        }
        row.DateTime = store->time(position);
        row.Time = row.DateTime.toString(QLatin1String(RowTimeFormat));
        row.Values.reserve(channels);
        row.Values1.reserve(Labels1.size());
        row.Values2.reserve(Labels2.size());
        for (int j = 0; j < channels; ++j) {
            const int s = source.at(j);
            // A column outside the store reads as NaN, and a reading unreadable raw or after
            // correction is stored as NaN, so later code only needs isReadable.
            double v = s >= 0 && s < store->channels() ? raw[s] : nan;
            if (Correction::isReadable(v)) {
                v = Correction::apply(v, coefficients.at(j));
                if (!Correction::isReadable(v))
                    v = nan;
            } else {
                v = nan;
            }
            row.Values.append(v);
            (m_group1.at(j) ? row.Values1 : row.Values2).append(v);
        }
        Rows.append(row);
    }
    MissingReadings = findMissingReadings(store, source, coefficients);
}

int VerificationReportMain::gapsWithin(int first, int last) const
{
    return m_marks ? m_marks->gapsWithin(first, last) : 0;
}

QString VerificationReportMain::gapText(const ReportRow &row)
{
    const QLatin1String format(RowTimeFormat);
    // A single missing scan shows one time; more show the range from the first missing scan to the
    // last.
    if (row.MissingBefore == 1)
        return tr("缺少1次扫描：%1").arg(row.MissingFrom.toString(format));
    return tr("缺少%1次扫描：%2 至 %3")
        .arg(row.MissingBefore)
        .arg(row.MissingFrom.toString(format), row.MissingTo.toString(format));
}

namespace {

// Whether a correction with these coefficients keeps every reading below
// ScanStore::OddMagnitude readable: |v| + |A| + |B·v| + |C·v²| stays under the overload marker.
bool staysReadable(const ChannelCoefficient &c)
{
    return std::fabs(c.A) < 1e37 && std::fabs(c.B) < 1e21 && std::fabs(c.C) < 1e6;
}

} // namespace

QList<VerificationReportMain::UnitMissing> VerificationReportMain::findMissingReadings(
    const ScanStore *store, const QVector<int> &source,
    const QVector<ChannelCoefficient> &coefficients) const
{
    struct Unit
    {
        UnitMissing missing;
        QVector<int> channels;
        // Every stored scan is read through the correction, not only the odd ones.
        bool readAll = false;
        bool inRun = false;
    };
    QVector<Unit> units;
    const int devices = Project.CollectionModel.size();
    for (int d = 0; d < devices; ++d) {
        // Device d owns the channels numbered "d+1-" and so on; the dash keeps "1-" from taking
        // "11-3".
        const QString prefix = QString::number(d + 1) + QLatin1Char('-');
        Unit unit;
        for (int j = 0; j < Project.ChannelNumber.size() && j < source.size(); ++j) {
            if (!Project.ChannelNumber.at(j).startsWith(prefix))
                continue;
            unit.channels.append(j);
            const int s = source.at(j);
            // A channel whose column lies outside the store, or whose coefficients could overload
            // an ordinary reading, makes its whole unit check every scan; otherwise only the scans
            // the store flags as odd are read.
            if (!store || s < 0 || s >= store->channels() || !staysReadable(coefficients.at(j)))
                unit.readAll = true;
        }
        if (unit.channels.isEmpty())
            continue;
        unit.missing.Unit
            = tr("设备%1_%2")
                  .arg(QString::number(d + 1), Tool::TranslateKey(Project.CollectionModel.at(d)));
        units.append(unit);
    }
    // Devices with no channels are dropped; with no units, no store or no printed rows nothing is
    // missing.
    if (units.isEmpty() || !store || !m_marks || m_marks->Positions.isEmpty())
        return {};

    // Every stored scan from the first row's to the run's last, printed or not: a unit's count
    // does not depend on the print interval, and the scans after the last printed row are the
    // run's too. A reading is missing as a printed row shows it: unreadable as stored or once
    // corrected. A scan whose reading count was wrong is in no report row and is passed over.
    const int last = qMin(m_marks->LastScan, store->count() - 1);
    for (int p = qMax(0, m_marks->Positions.first()); p <= last; ++p) {
        // A skipped misaligned scan leaves inRun as it was, so a run of missing scans carries on
        // across it.
        if (store->isMisaligned(p))
            continue;
        const bool odd = store->hasOddReading(p);
        const double *raw = store->row(p);
        for (Unit &unit : units) {
            bool missing = false;
            if (odd || unit.readAll) {
                for (int j : unit.channels) {
                    const int s = source.at(j);
                    const double v = s >= 0 && s < store->channels() ? raw[s] : std::nan("");
                    if (!Correction::isReadable(v)
                        || !Correction::isReadable(Correction::apply(v, coefficients.at(j)))) {
                        missing = true;
                        break;
                    }
                }
            }
            UnitMissing &m = unit.missing;
            // A complete scan ends the unit's current run.
            if (!missing) {
                unit.inRun = false;
                continue;
            }
            const QDateTime &time = store->time(p);
            ++m.Scans;
            // Example: scans 10 and 11 missing, 12 complete and 13 missing give Scans 3, RunCount
            // 2 and runs 10 to 11 and 13 to 13, as times.
            if (!unit.inRun) {
                ++m.RunCount;
                // Only the first ListedRuns runs are kept with their ends; later runs are counted
                // and move Last only.
                if (m.Runs.size() < ListedRuns)
                    m.Runs.append({ time, time });
                if (m.RunCount == 1)
                    m.First = time;
            }
            if (m.RunCount <= ListedRuns)
                m.Runs.last().second = time;
            m.Last = time;
            unit.inRun = true;
        }
    }
    QList<UnitMissing> found;
    for (const Unit &unit : units) {
        if (unit.missing.Scans > 0)
            found.append(unit.missing);
    }
    return found;
}

QString VerificationReportMain::missingReadingsText() const
{
    if (MissingReadings.isEmpty())
        return tr("缺失读数：0次");
    const QLatin1String format(RowTimeFormat);
    auto span = [&format](const QDateTime &from, const QDateTime &to) {
        return from == to ? from.toString(format)
                          : tr("%1至%2").arg(from.toString(format), to.toString(format));
    };
    QStringList parts;
    for (const UnitMissing &unit : MissingReadings) {
        QString where;
        // Up to ListedRuns runs are listed one by one; beyond that the run count and the span from
        // the first to the last missing scan are given instead.
        if (unit.RunCount <= ListedRuns) {
            QStringList runs;
            for (const auto &run : unit.Runs)
                runs << span(run.first, run.second);
            where = runs.join(tr("，"));
        } else {
            where
                = tr("共%1段，%2").arg(QString::number(unit.RunCount), span(unit.First, unit.Last));
        }
        // In one call: a model name holding "%2" stays as it is.
        parts << tr("%1 %2次（%3）").arg(unit.Unit, QString::number(unit.Scans), where);
    }
    return tr("缺失读数：") + parts.join(tr("；"));
}

bool VerificationReportMain::lacksReading(const QVector<double> &values)
{
    for (double v : values) {
        if (!Correction::isReadable(v))
            return true;
    }
    return false;
}

QString VerificationReportMain::markedTime(const QString &time)
{
    return time + QStringLiteral(" *");
}

QString VerificationReportMain::missingMarkNote()
{
    return tr("*：该时刻有通道读数缺失，统计值不含缺失读数");
}

void VerificationReportMain::TableNames(const QList<bool> &flags)
{
    TableFlags = flags;
    OverviewNames.clear();
    // Names are added in table order for each wanted table; an index of 8 or more ends the list.
    for (int i = 0; i < flags.size(); ++i) {
        if (!flags.at(i))
            continue;
        switch (i) {
        case 0:
            OverviewNames << tr("数据表");
            break;
        case 1:
            OverviewNames << UnitType1 + tr("横向表");
            break;
        case 2:
            OverviewNames << UnitType1 + tr("竖向表");
            break;
        case 3:
            OverviewNames << UnitType2 + tr("横向表");
            break;
        case 4:
            OverviewNames << UnitType2 + tr("竖向表");
            break;
        case 5:
            OverviewNames << tr("F值表");
            break;
        case 6:
            OverviewNames << tr("F值横向表");
            break;
        case 7:
            OverviewNames << tr("F值竖向表");
            break;
        default:
            return;
        }
    }
}

QList<::SegmentIndex> VerificationReportMain::SegmentIndex(const Struct_Segment &segment) const
{
    // The marks' seconds are used only when there is one per row; otherwise they are taken from
    // the rows' own times.
    if (m_marks && m_marks->Seconds.size() == Rows.size())
        return resolveSegments(m_marks->Seconds, segment);
    QVector<qint64> seconds;
    seconds.reserve(Rows.size());
    for (const ReportRow &row : Rows)
        seconds.append(row.DateTime.toSecsSinceEpoch());
    return resolveSegments(seconds, segment);
}

QList<::SegmentIndex> VerificationReportMain::resolveSegments(
    const QVector<qint64> &rowSeconds, const Struct_Segment &segment)
{
    QList<::SegmentIndex> records;
    if (rowSeconds.isEmpty())
        return records;
    // The count is clamped to 0 to 6, so an unreadable count gives no segments.
    const int n = qBound(0, segment.Count.toInt(), MaxSegments);
    const int last = rowSeconds.size() - 1;
    // p carries over, so each search starts at the last row found; a segment that starts earlier
    // than the one before it begins no earlier than that row.
    int p = 0;
    for (int i = 0; i < n; ++i) {
        ::SegmentIndex record;
        // A time that is invalid or later than the last row leaves its index at the last row.
        record.StartIndex = last;
        record.EndIndex = last;
        const QDateTime start = segment.StartTime.value(i);
        const QDateTime end = segment.EndTime.value(i);
        record.StartTime = start.toString(QLatin1String(TimeFormat));
        record.EndTime = end.toString(QLatin1String(TimeFormat));
        record.Remarks = segment.Remarks.value(i);
        // Whole seconds, as the times are shown.
        if (start.isValid()) {
            // With rows at seconds 0, 60, 120 and 180 and a segment from 70 to 150, the start is
            // row 1, the first at or after 70, and the end is row 3, the first at or after 150.
            const qint64 key = start.toSecsSinceEpoch();
            for (int r = p; r <= last; ++r) {
                if (rowSeconds.at(r) >= key) {
                    record.StartIndex = r;
                    p = r;
                    break;
                }
            }
        }
        if (end.isValid()) {
            const qint64 key = end.toSecsSinceEpoch();
            for (int r = p; r <= last; ++r) {
                if (rowSeconds.at(r) >= key) {
                    record.EndIndex = r;
                    p = r;
                    break;
                }
            }
        }
        // An end before the start (or an end found before a start that was not) keeps the
        // range in order.
        if (record.EndIndex < record.StartIndex)
            record.EndIndex = record.StartIndex;
        records.append(record);
    }
    return records;
}

bool VerificationReportMain::writeSelectedTables(const std::function<bool(int table)> &write) const
{
    // Every wanted table is written even after one fails; the result is true only when at least
    // one table was wanted and every write returned true.
    bool any = false;
    bool all = true;
    for (int i = 0; i < TableFlags.size() && i < 8; ++i) {
        if (!TableFlags.at(i))
            continue;
        const bool ok = write(i);
        any = true;
        all = all && ok;
    }
    return any && all;
}

void VerificationReportMain::FValueCalculate()
{
    const bool freeze = Project.SterilizationType == FreezeDrying;
    const double t0 = Project.SterilizationT0.toDouble();
    const double z = Project.SterilizationZ.toDouble();
    const double threshold = Project.SterilizationParameter.toDouble();
    // Each row's running sum is scaled by the collection interval divided by 60.
    const double factor = Project.CollectionInterval.toInt() / 60.0;
    const StartMode mode = startMode(Project.SterilizationCount);
    // Only group-1 channels get F-values.
    const int channels = Labels1.size();

    // One list of rows per F segment, appended in segment order.
    for (const ::SegmentIndex &segment : Segments[5]) {
        QVector<double> acc(channels, 0.0);
        bool started = false;
        QList<FRow> rows;
        for (int r = segment.StartIndex; r <= segment.EndIndex && r < Rows.size(); ++r) {
            const ReportRow &row = Rows.at(r);
            // Once the start condition holds on a row the count stays started; for freeze drying
            // it never starts, so every F-value is 0.
            if (!started && !freeze)
                started = startsAt(row.Values1, mode, threshold);
            FRow f;
            f.Time = row.Time;
            f.Values.reserve(channels);
            for (int i = 0; i < channels; ++i) {
                const double t = row.Values1.value(i, std::nan(""));
                if (!started) {
                    f.Values.append(0.0);
                    continue;
                }
                // Each readable temperature adds 10^((T−T0)/Z); an unreadable one adds nothing,
                // but the row still shows the sum so far. With T0 121, Z 10 and a 60-second
                // interval, five rows at 121 give F = 5, and a row at 131 adds 10.
                if (Correction::isReadable(t))
                    acc[i] += std::pow(10.0, (t - t0) / z);
                f.Values.append(factor * acc[i]);
            }
            rows.append(f);
        }
        FResults.append(rows);
    }
}

const QStringList &VerificationReportMain::groupLabels(int group) const
{
    // Any group other than 2 is taken as group 1, here and in the two functions below.
    return group == 2 ? Labels2 : Labels1;
}

const QString &VerificationReportMain::groupWord(int group) const
{
    return group == 2 ? UnitType2 : UnitType1;
}

const QVector<double> &VerificationReportMain::groupValues(const ReportRow &row, int group)
{
    return group == 2 ? row.Values2 : row.Values1;
}

QStringList VerificationReportMain::dataRowTexts(int row) const
{
    const ReportRow &r = Rows.at(row);
    return ReportStatistics::dataRow(r.Time, r.Values, Decimals);
}

QStringList VerificationReportMain::horizontalTexts(int row, int group) const
{
    const ReportRow &r = Rows.at(row);
    return ReportStatistics::horizontalRow(
        r.Time, groupValues(r, group), groupLabels(group), Decimals);
}

QStringList VerificationReportMain::printedHorizontalTexts(int row, int group) const
{
    QStringList texts = horizontalTexts(row, group);
    // The first text is the time; it gets " *" when any reading of that group is missing in the
    // row.
    if (!texts.isEmpty() && lacksReading(groupValues(Rows.at(row), group)))
        texts[0] = markedTime(texts.at(0));
    return texts;
}

ReportStatistics::Vertical VerificationReportMain::verticalTexts(
    int group, const ::SegmentIndex &segment) const
{
    // The segment's rows are reached by index from its start row instead of being copied.
    const int from = segment.StartIndex;
    return ReportStatistics::vertical(
        groupLabels(group), segment.EndIndex - from + 1,
        [this, from, group](
            int i) -> const QVector<double> & { return groupValues(Rows.at(from + i), group); },
        Decimals);
}

QStringList VerificationReportMain::fTableTexts(int s) const
{
    // The segment's last F row holds the final accumulated values.
    const FRow &last = FResults.at(s).last();
    return ReportStatistics::dataRow(last.Time, last.Values, Decimals);
}

QStringList VerificationReportMain::fHorizontalTexts(int s) const
{
    const FRow &last = FResults.at(s).last();
    return ReportStatistics::horizontalRow(last.Time, last.Values, Labels1, Decimals);
}

bool VerificationReportMain::fSegmentLacksReading(int s) const
{
    // An index outside the F segments gets no mark.
    if (s < 0 || s >= Segments[5].size())
        return false;
    const ::SegmentIndex &segment = Segments[5].at(s);
    for (int r = segment.StartIndex; r <= segment.EndIndex && r < Rows.size(); ++r) {
        if (lacksReading(Rows.at(r).Values1))
            return true;
    }
    return false;
}

QStringList VerificationReportMain::printedFTableTexts(int s) const
{
    QStringList texts = fTableTexts(s);
    if (!texts.isEmpty() && fSegmentLacksReading(s))
        texts[0] = markedTime(texts.at(0));
    return texts;
}

QStringList VerificationReportMain::printedFHorizontalTexts(int s) const
{
    QStringList texts = fHorizontalTexts(s);
    if (!texts.isEmpty() && fSegmentLacksReading(s))
        texts[0] = markedTime(texts.at(0));
    return texts;
}

ReportStatistics::Vertical VerificationReportMain::printedFVerticalTexts(int s) const
{
    ReportStatistics::Vertical analysis = fVerticalTexts(s);
    const ::SegmentIndex &segment = Segments[5].at(s);
    // Line i stands for group-1 channel i and is marked once if that channel misses any reading in
    // the segment.
    for (int i = 0; i < analysis.Lines.size(); ++i) {
        for (int r = segment.StartIndex; r <= segment.EndIndex && r < Rows.size(); ++r) {
            if (!Correction::isReadable(Rows.at(r).Values1.value(i, std::nan("")))) {
                QStringList &line = analysis.Lines[i];
                if (!line.isEmpty())
                    line[0] = markedTime(line.at(0));
                break;
            }
        }
    }
    return analysis;
}

QString VerificationReportMain::fMarkNote()
{
    return tr("*：该段有通道读数缺失，F值不含缺失读数的时间");
}

ReportStatistics::Vertical VerificationReportMain::fVerticalTexts(int s) const
{
    // The analysis covers every F row of the segment, including the zero rows before the count
    // starts.
    const QList<FRow> &rows = FResults.at(s);
    return ReportStatistics::vertical(
        Labels1, rows.size(),
        [&rows](int i) -> const QVector<double> & { return rows.at(i).Values; }, Decimals);
}

QString VerificationReportMain::fWord()
{
    return tr("F值");
}
