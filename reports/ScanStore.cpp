/*
 * Parses each scan's comma-joined reading text into doubles held in fixed-size blocks, with the
 * scan's time, seconds and flags in parallel vectors indexed by scan. load streams the database
 * rows into append. append takes a row from newRow and parses each part, through plainDecimal
 * first and QString's conversion otherwise. It then marks the scan misaligned when the part count
 * differs from the channel count, and odd when a reading is NaN or at least OddMagnitude.
 */
#include "ScanStore.h"

#include <QDebug>
#include <QStringRef>

#include <cmath>
#include <limits>

#include "ChannelCoefficient.h"
#include "Tool.h"

namespace {

// The decimal texts the instruments write ("-12.345"): up to 15 digits, so the digits are an exact
// double and one division by an exact power of ten rounds once, correctly, as the general
// conversion does; the result has the same bits. Anything else goes to QString's own conversion.
bool plainDecimal(const QChar *text, int size, double &value)
{
    // Sixteen powers cover every `after` count, since at most 15 digits get through.
    static const double powers[]
        = { 1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15 };
    int i = 0;
    bool negative = false;
    if (i < size && text[i] == QLatin1Char('-')) {
        negative = true;
        ++i;
    }
    qint64 digits = 0;
    int count = 0;
    int before = 0;
    int after = -1;
    for (; i < size; ++i) {
        const ushort c = text[i].unicode();
        if (c >= '0' && c <= '9') {
            // Fifteen digits stay below 2^53, so `digits` is exact. Longer texts go to the general
            // conversion.
            if (++count > 15)
                return false;
            digits = digits * 10 + (c - '0');
            if (after >= 0)
                ++after;
            else
                ++before;
        } else if (c == '.' && after < 0) {
            after = 0;
        } else {
            return false;
        }
    }
    // Texts such as "12.", "-", an empty text or a leading dot are rejected here and left to the
    // general conversion.
    if (before == 0 || after == 0)
        return false;
    // "-12.345" gives 12345 / 1e3 = 12.345, then negated.
    const double magnitude = after > 0 ? double(digits) / powers[after] : double(digits);
    value = negative ? -magnitude : magnitude;
    return true;
}

} // namespace

ScanStore::ScanStore(int channels)
    : m_channels(qMax(0, channels))
{
}

std::shared_ptr<ScanStore> ScanStore::load(
    const QString &project, int channels, const std::function<void()> &firstScan)
{
    auto store = std::make_shared<ScanStore>(channels);
    ScanStore *target = store.get();
    const bool ok = Tool::readParametersData(
        project, [target, &firstScan](const QDateTime &time, const QString &readings) {
            // Only before the first append, so a project without scans never calls it.
            if (target->count() == 0 && firstScan)
                firstScan();
            target->append(time, readings);
        });
    // On failure, any scans already appended are dropped with the store.
    return ok ? store : nullptr;
}

double *ScanStore::newRow()
{
    const size_t scan = size_t(m_times.size());
    // A new block every BlockMask + 1 (2048) scans, sized for that many full rows. Scan 2048
    // starts block 1 at offset 0.
    if ((scan & BlockMask) == 0) {
        m_blocks.emplace_back();
        m_blocks.back().resize((BlockMask + 1) * size_t(m_channels));
    }
    return m_blocks.back().data() + (scan & BlockMask) * m_channels;
}

void ScanStore::append(const QDateTime &time, const QString &readings)
{
    double *row = newRow();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The stored text splits at "," with empty parts kept, so an empty text is one reading.
    int count = 0;
    int from = 0;
    const int size = readings.size();
    const QChar *text = readings.constData();
    for (;;) {
        int end = from;
        while (end < size && text[end] != QLatin1Char(','))
            ++end;
        // Parts beyond the channel count are only counted, so the row is never written past its
        // end.
        if (count < m_channels) {
            bool ok = true;
            double v = 0;
            if (!plainDecimal(text + from, end - from, v))
                v = QStringRef(&readings, from, end - from).toDouble(&ok);
            // Text that cannot be parsed and unreadable values are both stored as NaN.
            row[count] = ok && Correction::isReadable(v) ? v : nan;
        }
        ++count;
        if (end >= size)
            break;
        from = end + 1;
    }
    // With 3 channels, "1,2" counts 2 parts, and an empty text counts 1.
    const bool misaligned = count != m_channels;
    bool odd = misaligned;
    // NaN fails the < test, so a missing reading also makes the scan odd. The loop stops at the
    // first such reading.
    for (int i = 0; i < m_channels && !odd; ++i)
        odd = !(std::fabs(row[i]) < OddMagnitude);
    if (misaligned) {
        // A misaligned scan keeps its slot but every reading becomes NaN, and it is odd too.
        for (int i = 0; i < m_channels; ++i)
            row[i] = nan;
        qDebug().noquote() << QStringLiteral("数据异常：")
                + time.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    }
    // newRow took this scan's index from m_times.size(), so the time is appended only after the
    // row is filled.
    m_times.append(time);
    m_seconds.push_back(time.toSecsSinceEpoch());
    m_flags.push_back(char((misaligned ? Misaligned : 0) | (odd ? Odd : 0)));
}
