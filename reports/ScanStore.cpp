#include "ScanStore.h"

#include <QDebug>
#include <QStringRef>

#include <limits>

#include "ChannelCoefficient.h"
#include "Tool.h"

ScanStore::ScanStore(int channels)
    : m_channels(qMax(0, channels))
{
}

std::shared_ptr<ScanStore> ScanStore::load(const QString &project, int channels)
{
    auto store = std::make_shared<ScanStore>(channels);
    ScanStore *target = store.get();
    const bool ok = Tool::readParametersData(project,
        [target](const QDateTime &time, const QString &readings) {
            target->append(time, readings);
        });
    return ok ? store : nullptr;
}

double *ScanStore::newRow()
{
    const size_t scan = size_t(m_times.size());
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
        if (count < m_channels) {
            bool ok = false;
            const double v = QStringRef(&readings, from, end - from).toDouble(&ok);
            row[count] = ok && Correction::isReadable(v) ? v : nan;
        }
        ++count;
        if (end >= size)
            break;
        from = end + 1;
    }
    const bool misaligned = count != m_channels;
    if (misaligned) {
        for (int i = 0; i < m_channels; ++i)
            row[i] = nan;
        qDebug().noquote() << QStringLiteral("数据异常：")
                + time.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    }
    m_times.append(time);
    m_misaligned.push_back(misaligned ? 1 : 0);
}
