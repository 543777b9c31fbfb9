/*
 * Runs the recording command: it reads the command line, checks the row count, interval, start
 * time and channel list, builds the lines of a recording file the way the named model exports it,
 * writes them and reports the time span covered. Each reading is made from its channel and row, so
 * a file imported later can be checked value by value. Bad input prints a message and returns 2, a
 * failed write returns 1, and success returns 0.
 */
#include "SimRecordingCommand.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

#include "SimLX30Recording.h"
#include "SimRecordingFiles.h"

namespace sim {

namespace {

const QString TimeFormat = QStringLiteral("yyyy-MM-dd hh:mm:ss");

// Empty parts are skipped, so "1,,2" gives 1 and 2; a part that is not a positive whole number, or
// a list that ends up empty, sets *ok to false.
QList<int> parseChannels(const QString &text, bool *ok)
{
    QList<int> channels;
    *ok = true;
    for (const QString &part : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool number = false;
        const int channel = part.trimmed().toInt(&number);
        if (!number || channel <= 0) {
            *ok = false;
            return {};
        }
        channels.append(channel);
    }
    *ok = !channels.isEmpty();
    return channels;
}

} // namespace

int runRecordingCommand(QCoreApplication &app)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Writes a recording file as the named model exports it, for the file import (导入).\n"
        "Models: lx30-rm, lx30-ht, lx30-tc, lx31, fluke2638a, fluke1586a.\n"
        "Readings: channel c of row r reads 20 + c/10 + r/100 (Fluke channels 101..: c = n % 100)."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("recording"), QStringLiteral("this command"));
    parser.addPositionalArgument(QStringLiteral("model"), QStringLiteral("the model"));
    parser.addPositionalArgument(QStringLiteral("file"), QStringLiteral("the file to write"));
    const QCommandLineOption startOption(QStringLiteral("start"),
        QStringLiteral("time of the first row, yyyy-MM-ddThh:mm:ss (default: the last row is now)"),
        QStringLiteral("time"));
    const QCommandLineOption rowsOption(QStringLiteral("rows"),
        QStringLiteral("number of rows (default 600)"), QStringLiteral("rows"),
        QStringLiteral("600"));
    const QCommandLineOption intervalOption(QStringLiteral("interval"),
        QStringLiteral("seconds between rows (default 1)"), QStringLiteral("seconds"),
        QStringLiteral("1"));
    const QCommandLineOption channelsOption(QStringLiteral("channels"),
        QStringLiteral("channel numbers, e.g. 1,2,3 (LX30-RM/HT, LX31) or 101,102 (Fluke); "
                       "default 1,2,3 or 101,102,103; the LX30-TC always exports all 16 inputs"),
        QStringLiteral("list"));
    parser.addOptions({ startOption, rowsOption, intervalOption, channelsOption });
    parser.process(app);

    QTextStream out(stdout);
    QTextStream err(stderr);
    const QStringList args = parser.positionalArguments();
    // The first positional argument is the word recording itself, so exactly three are needed.
    if (args.size() != 3) {
        err << "mervo_sim recording: name a model and a file (see --help)\n";
        return 2;
    }
    const QString model = args.at(1).toLower();
    const QString path = args.at(2);
    bool ok = false;
    const int rows = parser.value(rowsOption).toInt(&ok);
    if (!ok || rows < 1) {
        err << "mervo_sim recording: --rows takes a number of 1 or more\n";
        return 2;
    }
    const int interval = parser.value(intervalOption).toInt(&ok);
    if (!ok || interval < 1) {
        err << "mervo_sim recording: --interval takes a number of seconds, 1 or more\n";
        return 2;
    }
    QDateTime start;
    if (parser.isSet(startOption)) {
        // The ISO form with a T is tried first, then the form with a space that TimeFormat writes.
        start = QDateTime::fromString(parser.value(startOption), Qt::ISODate);
        if (!start.isValid())
            start = QDateTime::fromString(parser.value(startOption), TimeFormat);
        if (!start.isValid()) {
            err << "mervo_sim recording: --start takes yyyy-MM-ddThh:mm:ss\n";
            return 2;
        }
    } else {
        QDateTime now = QDateTime::currentDateTime();
        // Milliseconds are dropped so every row falls on a whole second, and the first row goes
        // back rows - 1 intervals so the last one is now: 600 rows at 1 s start 599 s ago.
        now.setTime(QTime(now.time().hour(), now.time().minute(), now.time().second()));
        start = now.addSecs(-qint64(rows - 1) * interval);
    }

    const bool fluke = model == QLatin1String("fluke2638a") || model == QLatin1String("fluke1586a");
    QList<int> channels = fluke ? QList<int> { 101, 102, 103 } : QList<int> { 1, 2, 3 };
    // The LX30-TC always gets inputs 1 to 16, and --channels is refused for it below.
    if (model == QLatin1String("lx30-tc"))
        channels = { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16 };
    if (parser.isSet(channelsOption) && model == QLatin1String("lx30-tc")) {
        // The logger's export holds every input; a file of a few would be no LX30-TC's.
        err << "mervo_sim recording: the LX30-TC exports all 16 of its inputs; leave out "
               "--channels (its configuration picks the channels on import)\n";
        return 2;
    }
    if (parser.isSet(channelsOption)) {
        channels = parseChannels(parser.value(channelsOption), &ok);
        if (!ok) {
            err << "mervo_sim recording: --channels takes numbers separated by commas\n";
            return 2;
        }
    }

    // channel % 100 makes Fluke channel 102 read like channel 2: row 3 of channel 102 gives 20 +
    // 0.2 + 0.03 = 20.23.
    const auto value = [](int channel, int row) { return 20.0 + channel % 100 * 0.1 + row * 0.01; };
    // The builders take the interval in milliseconds.
    const int ms = interval * 1000;
    QList<QByteArray> lines;
    if (model == QLatin1String("lx30-rm")) {
        lines = lx30RmRecording(start, rows, ms, channels, value);
    } else if (model == QLatin1String("lx30-ht")) {
        lines = lx30HtRecording(start, rows, ms, channels, value);
    } else if (model == QLatin1String("lx30-tc")) {
        lines = lx30TcRecording(start, rows, ms, channels, value);
    } else if (model == QLatin1String("lx31")) {
        lines = lx31Recording(start, rows, ms, channels, value);
    } else if (fluke) {
        // The Fluke builder takes channel numbers as text.
        QStringList numbers;
        for (int channel : qAsConst(channels))
            numbers << QString::number(channel);
        lines = flukeDaqRecording(start, rows, ms, numbers, value);
    } else {
        err << "mervo_sim recording: no model named " << args.at(1) << " (see --help)\n";
        return 2;
    }
    if (!writeRecording(path, lines)) {
        err << "mervo_sim recording: cannot write " << path << "\n";
        return 1;
    }
    // The last row's time is start plus rows - 1 intervals, the same span the default start was
    // set back by.
    out << "wrote " << rows << " rows, " << start.toString(TimeFormat) << " to "
        << start.addSecs(qint64(rows - 1) * interval).toString(TimeFormat) << ", to " << path
        << "\n";
    return 0;
}

} // namespace sim
