#pragma once

#include <QDateTime>
#include <QString>
#include <QVector>

#include <functional>
#include <memory>
#include <vector>

// The stored scans of one project as numbers. A 72-hour run at 1 s with 300 channels is 260,000
// scans: as reading texts that is several gigabytes, as doubles about 620 MB, so only the numbers
// and the times are kept. The report page fills it once and the report worker reads it through a
// shared pointer to const: nobody copies it or changes it after loading.
class ScanStore
{
public:
    explicit ScanStore(int channels = 0);

    // Reads the project's scans from the database; nothing (and a null pointer) when the
    // statement fails. `firstScan`, when given, is called once before the first scan is stored
    // (not at all for a project without scans): a caller replacing another project's scans lets
    // go of them there, so the two are never held at once.
    static std::shared_ptr<ScanStore> load(
        const QString &project, int channels, const std::function<void()> &firstScan = {});

    // One scan from its joined reading text. Each reading is what QString::toDouble reads; a text
    // that is not a number, or a value at the instruments' overload marker, is NaN at its own
    // position. A scan whose reading count differs from the channel count is kept with every
    // reading NaN and marked, with one debug line "数据异常：" and its time.
    void append(const QDateTime &time, const QString &readings);

    int channels() const { return m_channels; }
    int count() const { return m_times.size(); }
    const QDateTime &time(int scan) const { return m_times.at(scan); }
    // The same time in seconds since 1970, taken once when the scan is stored: a long run's
    // report compares hundreds of thousands of them.
    qint64 seconds(int scan) const { return m_seconds[size_t(scan)]; }
    // The raw (uncorrected) reading; NaN when unreadable.
    double value(int scan, int channel) const
    {
        return m_blocks[size_t(scan) >> BlockBits]
                       [(size_t(scan) & BlockMask) * m_channels + channel];
    }
    // The first of the scan's `channels()` readings, which lie side by side.
    const double *row(int scan) const
    {
        return m_blocks[size_t(scan) >> BlockBits].data() + (size_t(scan) & BlockMask) * m_channels;
    }
    bool isMisaligned(int scan) const { return (m_flags.at(scan) & Misaligned) != 0; }
    // Whether a reading of the scan is missing (NaN) or at least OddMagnitude in size: only such
    // a scan can give a channel an unreadable corrected reading, unless the channel's correction
    // coefficients are themselves enormous. A report counts missing readings over every stored
    // scan by looking at these alone.
    bool hasOddReading(int scan) const { return (m_flags.at(scan) & Odd) != 0; }
    static constexpr double OddMagnitude = 1e15;

private:
    // Fixed blocks of scans: growing never moves what is stored, so loading never needs twice
    // the memory of the numbers.
    static constexpr int BlockBits = 11;
    static constexpr size_t BlockMask = (size_t(1) << BlockBits) - 1;

    double *newRow();

    int m_channels = 0;
    QVector<QDateTime> m_times;
    std::vector<qint64> m_seconds;
    enum Flag : char { Misaligned = 1, Odd = 2 };
    std::vector<char> m_flags;
    std::vector<std::vector<double>> m_blocks;
};
