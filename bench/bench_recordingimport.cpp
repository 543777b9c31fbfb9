// Importing four exported recordings into a run of three projects: the whole save (open, read
// every step of every file, store every row in one transaction), its time and the whole process's
// peak resident set, at full length (72 h at 1 s: 259,201 lines a file) and at a tenth of it.
// The peak is the process's own high-water mark ("VmHWM"): where it cannot be reset between the
// two runs, the full run's figure still holds the tenth's, and the two are compared as they are.
//
//   build/bench/bench_recordingimport [lines]      (default 259201; the tenth is run first)
//
// Each file carries 100 reading columns; a Fluke 2638A configures at most 66 channels, so the
// run's configuration takes the 66 of the unit and the other 34 columns are read past.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <cstdio>

#include "DatabaseSeed.h"
#include "LocalSettings.h"
#include "ParametersImportRun.h"
#include "SimRecordingFiles.h"
#include "SqlCipherDriver.h"
#include "Struct_Context.h"
#include "BenchSupport.h"
#include "LocalZone.h"

namespace {

const QDateTime Start(QDate(2026, 3, 2), QTime(8, 0, 0));

QStringList columns()
{
    QStringList all;
    for (int slot = 1; slot <= 3; ++slot) {
        for (int input = 1; input <= 22; ++input)
            all << QString::number(slot * 100 + input);
    }
    for (int extra = 1; extra <= 34; ++extra)
        all << QString::number(400 + extra);
    return all;
}

// Written in chunks so the generator never holds a whole file.
bool writeFile(const QString &path, int lines, int device)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const QStringList channels = columns();
    const int chunk = 10000;
    for (int from = 0; from < lines; from += chunk) {
        const int rows = qMin(chunk, lines - from);
        QList<QByteArray> part = sim::flukeDaqRecording(Start.addSecs(from), rows, 1000, channels,
            [device, from](int channel, int row) { return 100 + device + channel % 100 * 0.01 + (from + row) % 600 * 0.05; });
        if (from > 0)
            part.removeFirst();
        for (const QByteArray &line : qAsConst(part))
            file.write(line);
    }
    return true;
}

Struct_Context runContext(int lines, int run)
{
    Struct_Context context;
    context.CurrentUser.Name = QStringLiteral("Admin");
    for (int p = 0; p < 3; ++p) {
        ProjectInfo info;
        info.Name = QStringLiteral("B5-%1-%2").arg(run).arg(p + 1);
        info.SterilizationType = QStringLiteral("湿热灭菌F0");
        info.Layout = QStringLiteral("空");
        context.Projects << info;
    }
    QStringList numbers = columns().mid(0, 66);
    for (int d = 0; d < 4; ++d) {
        Tool::Struct_AcquisitionDevice device;
        device.Number = d + 1;
        device.Model = QStringLiteral("Fluke 2638A");
        device.ScanInterval = 1;
        context.SelectedDevices << device;
        context.CalibrationSources << QStringLiteral("空");
        Tool::Struct_ChannelConfig config;
        config.Number = numbers.size();
        config.ChannelNumber = numbers;
        for (int c = 0; c < numbers.size(); ++c) {
            config.ChannelUnit << QStringLiteral("℃");
            ChannelInfo info;
            info.DeviceIndex = d;
            info.ProjectIndex = (d * numbers.size() + c) % 3;
            info.Number = QStringLiteral("%1-%2").arg(d + 1).arg(numbers.at(c));
            info.Label = info.Number;
            info.Unit = QStringLiteral("℃");
            context.Channels << info;
        }
        context.ChannelConfigs << config;
    }
    context.StartTime = Start.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    context.EndTime = Start.addSecs(lines - 1).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    return context;
}

} // namespace

int main(int argc, char **argv)
{
    // As the program starts.
    LocalZone::pinSystemZone();
    QApplication app(argc, argv);
    const int full = argc > 1 ? QString(argv[1]).toInt() : 259201;
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("RM-740KD.db3"));
    QString error;
    if (!BenchSupport::createDatabase(QStringLiteral(MERVO_SCHEMA_FILE), path, &error)) {
        std::printf("%s\n", qPrintable(error));
        return 1;
    }
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});

    std::printf("B5: 4 recordings x 100 reading columns (66 configured), 3 projects\n");
    double peaks[2] = {};
    int run = 0;
    for (const int lines : { full / 10, full }) {
        QStringList files;
        for (int d = 0; d < 4; ++d) {
            files << QDir(dir.path()).filePath(QStringLiteral("rec%1_%2.csv").arg(run).arg(d));
            if (!writeFile(files.last(), lines, d)) {
                std::printf("writing a recording failed\n");
                return 1;
            }
        }
        Struct_Context context = runContext(lines, run);
        ParametersImportRun importRun;
        importRun.bind(&context);
        const bool reset = BenchSupport::resetPeak();
        QElapsedTimer timer;
        timer.start();
        QDateTime failed;
        const ParametersImportRun::Outcome outcome = importRun.save(files, &failed);
        const double seconds = timer.elapsed() / 1000.0;
        const long peak = BenchSupport::statusKb("VmHWM");
        QSqlQuery query;
        query.exec(QStringLiteral("select count(*) from ParametersData where Name like 'B5-%1-%'").arg(run));
        query.next();
        peaks[run] = peak / 1024.0;
        std::printf("%7d lines a file: %s, %d rows, %.1f s, whole-process peak RSS %.1f MB%s\n",
            lines, outcome == ParametersImportRun::Outcome::Saved ? "saved" : "FAILED",
            query.value(0).toInt(), seconds, peaks[run],
            reset ? "" : " (peak since start: it cannot be reset here)");
        for (const QString &file : qAsConst(files))
            QFile::remove(file);
        ++run;
    }
    std::printf("whole-process peak RSS, full against a tenth: %.2f (target within 20 %%); target <= 60 s "
                "at full length\n",
        peaks[0] > 0 ? peaks[1] / peaks[0] : 0.0);
    return 0;
}
