/*
 * Gives the LX30-HT its option lists and its set-up, and reads its exported recordings. The
 * recording's heading decides which columns hold the chosen channels, and the summary rows that
 * close an export end the reading. Set-up resets the logger and then switches the chosen channels
 * on; the rate is ignored.
 */
#include "CollectionLX30_HT.h"

#include <QDebug>

#include "LX30TextCommands.h"

// Four-wire is the only wiring, and recording times have whole seconds.
CollectionLX30_HT::CollectionLX30_HT()
    : CollectionLX30Text({ QStringLiteral("四线制") }, QStringLiteral("yyyy-MM-dd hh:mm:ss"))
    , unitList({ QStringLiteral("℃"), QStringLiteral("%RH") })
    , typeList({ QStringLiteral("铂电阻") })
{
}

QStringList CollectionLX30_HT::GetUnitList(QString type)
{
    if (type == QStringLiteral("铂电阻"))
        return { QStringLiteral("℃") };
    if (type == QStringLiteral("湿度"))
        return { QStringLiteral("%RH") };
    // Any other type gets both units.
    return unitList;
}

QStringList CollectionLX30_HT::GetTypeList(int channel)
{
    // Numbers below 16 get platinum resistance; the rest get humidity.
    if (channel < 16)
        return typeList;
    return { QStringLiteral("湿度") };
}

QStringList CollectionLX30_HT::GetRangeList(QString type)
{
    Q_UNUSED(type)
    return { QStringLiteral("Auto") };
}

int CollectionLX30_HT::GetChannelMax(QString modules)
{
    Q_UNUSED(modules)
    return 19;
}

// Unlike the LX30-RM, no front-panel unlock is sent: the panel stays locked.
bool CollectionLX30_HT::Close()
{
    return CloseLink();
}

bool CollectionLX30_HT::SetChannel(QString rate, QList<Collection::Channel> channels)
{
    Q_UNUSED(rate)
    return ResetChannels(channels) && LX30TextCommands::setChannelState(*this, channels);
}

bool CollectionLX30_HT::OpenCSV(QString path, QList<Collection::Channel> channels)
{
    const QStringList numbers = ChannelNumbers(channels);
    QStringList fields;
    if (!OpenRecordCsv(path, fields, RecordingHeading::Family::LX30HT))
        return false;
    QStringList found;
    // The last column is not a channel.
    for (int i = 2; i < fields.size() - 1; ++i) {
        const QString &field = fields.at(i);
        // A heading shorter than six characters refuses the whole recording.
        if (field.size() < 6)
            return RefuseCsvHeading();
        const int bracket = field.indexOf(QLatin1Char('('));
        // The number runs from the third character up to the bracket, or to the end when there is
        // none: "xx12(℃)" gives "12".
        const QString number = bracket < 0 ? field.mid(2) : field.mid(2, bracket - 2);
        qDebug() << "setChannel = " << numbers << "  str = " << number;
        if (numbers.contains(number)) {
            csvColumns.append(true);
            found << number;
        } else {
            csvColumns.append(false);
        }
    }
    return CsvHeadingHas(numbers, found);
}

void CollectionLX30_HT::LogCsvTimeError(const QStringList &fields)
{
    qDebug() << "时间格式错误：" + fields.at(1);
}

bool CollectionLX30_HT::IsCsvClosingLine(const QStringList &fields) const
{
    // value() gives an empty text for a line without fields, and that matches none of the three
    // names.
    const QString first = fields.value(0);
    return first == QLatin1String("Max") || first == QLatin1String("Min")
        || first == QLatin1String("Avg");
}
