// Opening a long run for its report: a synthetic 72-hour run at a 1 s scan interval with 300
// channels in an encrypted database. Loads its scans into the number store (time and peak
// resident memory), prepares the report rows at a 60 s print interval and computes every table,
// and reads a 10 % slice of the same run as scan lists (the old way) as the baseline.
//
//   bench_reportdata [hours [channels]]      defaults: 72 300
//
// Then opens the run as a user does on the report page (scans, information, corrected chart),
// twice: the second opening replaces the first run's data.
// Targets: loading, and opening on the page, at most 1 GB peak resident and 10 s, the second
// opening's peak no higher than the first's, and the window not held up after the busy box
// closes beyond painting the opened run; an export's
// preparation (rows, holes and the PDF's page count) of the 72-hour run at most 0.3 s.
// The file was just written, so its pages would still be in the page cache: before each timed
// read they are written out and dropped (posix_fadvise), and the share of the file still resident
// is printed beside the figure (a user opens a run written days before, read from the disk).
// Run it headless with QT_QPA_PLATFORM=offscreen.
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>
#include <QTreeWidget>

#include <vector>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include "BenchSupport.h"
#include "DatabaseSeed.h"
#include "LocalSettings.h"
#include "QWaiting.h"
#include "ReportGeneration.h"
#include "ReportJob.h"
#include "ScanStore.h"
#include "SqlCipherDriver.h"
#include "Struct_Context.h"
#include "Tool.h"
#include "VerificationReport.h"
#include "VerificationReportMain.h"

namespace {

using BenchSupport::resetPeak;
using BenchSupport::statusKb;

QTextStream out(stdout);
const int Variants = 16;

QString mb(qint64 kb)
{
    return QString::number(kb / 1024.0, 'f', 0) + QStringLiteral(" MB");
}

QString sec(qint64 ns)
{
    return QString::number(ns / 1e9, 'f', 2) + QStringLiteral(" s");
}

Tool::Struct_Parameters project(const QString &name, int channels, const QDateTime &start)
{
    Tool::Struct_Parameters p;
    p.Name = name;
    p.Start = start.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    p.SterilizationType = QStringLiteral("湿热灭菌F0");
    p.SterilizationT0 = QStringLiteral("121.1");
    p.SterilizationZ = QStringLiteral("10");
    p.SterilizationCount = QStringLiteral("最高温度>xx");
    p.SterilizationParameter = QStringLiteral("120");
    p.CollectionInterval = QStringLiteral("1");
    for (int c = 0; c < channels; ++c) {
        p.ChannelNumber << QStringLiteral("%1-%2").arg(1 + c / 100).arg(101 + c % 100);
        p.ChannelLabel << QStringLiteral("T%1").arg(c + 1);
        // Every tenth channel is a humidity channel: both unit groups have tables.
        p.ChannelUnit << (c % 10 == 9 ? QStringLiteral("%RH") : QStringLiteral("℃"));
        p.ChannelState << QStringLiteral("合格");
        p.ChannelA << QStringLiteral("1.00000000E-01");
        p.ChannelB << QStringLiteral("1.00000000E-03");
        p.ChannelC << QStringLiteral("0.00000000E+00");
    }
    return p;
}

bool fill(const QString &name, int scans, int channels, const QDateTime &start)
{
    QStringList variants;
    for (int v = 0; v < Variants; ++v) {
        QStringList readings;
        for (int c = 0; c < channels; ++c)
            readings << QString::number(121.0 + 0.0137 * c + 0.0001234 * v, 'f', 4);
        variants << readings.join(QLatin1Char(','));
    }
    QSqlDatabase db = QSqlDatabase::database();
    db.transaction();
    QSqlQuery insert;
    insert.prepare(QStringLiteral("insert into ParametersData values (?,?,?)"));
    for (int s = 0; s < scans; ++s) {
        insert.bindValue(0, name);
        insert.bindValue(1, start.addSecs(s).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
        insert.bindValue(2, variants.at(s % Variants));
        if (!insert.exec()) {
            out << "fill failed: " << insert.lastError().text() << "\n";
            return false;
        }
    }
    return db.commit() && Tool::addParameters(project(name, channels, start));
}

// Writes the file's pages out and drops them from the page cache; then returns the share of its
// pages still resident (0 to 1; -1 when that cannot be told).
double dropFromCache(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_RDONLY);
    if (fd < 0)
        return -1;
    ::fdatasync(fd);
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
    double share = -1;
    const off_t size = ::lseek(fd, 0, SEEK_END);
    const long page = ::sysconf(_SC_PAGESIZE);
    if (size > 0 && page > 0) {
        void *map = ::mmap(nullptr, size_t(size), PROT_READ, MAP_SHARED, fd, 0);
        if (map != MAP_FAILED) {
            const size_t pages = (size_t(size) + page - 1) / page;
            std::vector<unsigned char> resident(pages);
            if (::mincore(map, size_t(size), resident.data()) == 0) {
                size_t count = 0;
                for (unsigned char r : resident)
                    count += r & 1;
                share = double(count) / pages;
            }
            ::munmap(map, size_t(size));
        }
    }
    ::close(fd);
    return share;
}

QString cacheNote(double share)
{
    return share < 0 ? QStringLiteral("page cache: unknown")
                     : QStringLiteral("file resident in the page cache before: %1 %")
                           .arg(QString::number(share * 100, 'f', 1));
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const int hours = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 72;
    const int channels = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 300;
    if (hours <= 0 || channels <= 0) {
        out << "usage: bench_reportdata [hours [channels]]\n";
        return 2;
    }
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("RM-740KD.db3"));
    QString error;
    if (!BenchSupport::createDatabase(QStringLiteral(MERVO_SCHEMA_FILE), path, &error)) {
        out << error << "\n";
        return 1;
    }
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});

    const int scans = hours * 3600 + 1;
    const QDateTime start(QDate(2024, 3, 1), QTime(8, 0, 0));
    QElapsedTimer timer;
    timer.start();
    if (!fill(QStringLiteral("long run"), scans, channels, start)
        || !fill(QStringLiteral("slice"), scans / 10, channels, start))
        return 1;
    out << scans << " scans x " << channels << " channels (and a 10 % slice), fill "
        << sec(timer.nsecsElapsed()) << ", file "
        << QString::number(QFileInfo(path).size() / 1e9, 'f', 2) << " GB\n";

    // The store, the report and its rows go at the end of this block, before the page opens the
    // run again.
    {
        const double cached = dropFromCache(path);
        const qint64 before = statusKb("VmRSS");
        resetPeak();
        timer.start();
        const std::shared_ptr<const ScanStore> store
            = ScanStore::load(QStringLiteral("long run"), channels);
        const qint64 loadNs = timer.nsecsElapsed();
        const qint64 loadPeak = statusKb("VmHWM");
        if (!store || store->count() != scans) {
            out << "loading failed\n";
            return 1;
        }
        out << "load into the number store: " << sec(loadNs) << " (target 10 s), peak resident "
            << mb(loadPeak) << " (target 1024 MB; " << mb(before) << " before), after "
            << mb(statusKb("VmRSS")) << "; " << cacheNote(cached) << "\n";

        Struct_ReportExport options;
        options.SterilizationType = QStringLiteral("湿热灭菌F0");
        options.SterilizationT0 = QStringLiteral("121.1");
        options.SterilizationZ = QStringLiteral("10");
        options.SterilizationCount = QStringLiteral("最高温度>xx");
        options.SterilizationParameter = QStringLiteral("120");
        options.PrintInterval = QStringLiteral("60");
        for (Struct_Segment &s : options.Segments) {
            s.Count = QStringLiteral("1");
            s.StartTime = { start };
            s.EndTime = { start.addSecs(scans) };
            s.Remarks = QStringList { QStringLiteral("全程") };
        }
        const Tool::Struct_Parameters opened = project(QStringLiteral("long run"), channels, start);
        QList<bool> checked;
        for (int c = 0; c < channels; ++c)
            checked << true;

        resetPeak();
        timer.start();
        // An export's preparation: the rows and holes found once, the PDF's page count and the
        // writer's rows from them.
        ReportInputs in;
        in.Options = options;
        in.Job = ReportPreparation::prepare(opened, checked, store, options);
        const int pages = ReportGeneration::pdfPageTotal(in);
        const ReportJob &job = in.Job;
        VerificationReportMain report;
        const Struct_Segment *s = options.Segments;
        report.SetData(2, { true, true, true, true, true, true, true, true }, job.Project,
            job.Scans, s[0], s[1], s[2], s[3], s[4], s[5], QStringLiteral("V1"));
        const qint64 prepareNs = timer.nsecsElapsed();
        timer.start();
        report.FValueCalculate();
        const qint64 fNs = timer.nsecsElapsed();
        timer.start();
        qint64 texts = 0;
        for (int r = 0; r < report.Rows.size(); ++r) {
            texts += report.dataRowTexts(r).size();
            texts += report.horizontalTexts(r, 1).size() + report.horizontalTexts(r, 2).size();
        }
        for (int g = 1; g <= 2; ++g)
            texts += report.verticalTexts(g, report.Segments[2].first()).Lines.size();
        texts += report.fTableTexts(0).size() + report.fHorizontalTexts(0).size()
            + report.fVerticalTexts(0).Lines.size();
        const qint64 tablesNs = timer.nsecsElapsed();
        out << "report at print 60 s: " << report.Rows.size() << " rows, " << pages
            << " PDF pages; prepare " << sec(prepareNs) << " (target 0.3 s for 72 h), F-values "
            << sec(fNs) << ", every table's texts " << sec(tablesNs) << " (" << texts
            << " texts), peak resident " << mb(statusKb("VmHWM")) << "\n";
    }

    // The whole opening on the page; the peak counts from the resident set now.
    {
        Struct_Context context;
        context.DataAccuracy = 2;
        VerificationReport page;
        page.SetData(&context);
        page.resize(1400, 800);
        page.show();
        app.processEvents();
        auto *tree = page.findChild<QTreeWidget *>(QStringLiteral("treeWidget_Device"));
        QTreeWidgetItem *item = nullptr;
        for (int i = 0; i < tree->topLevelItemCount(); ++i) {
            if (tree->topLevelItem(i)->text(0).endsWith(QStringLiteral("long run")))
                item = tree->topLevelItem(i);
        }
        if (!item) {
            out << "the run is not listed\n";
            return 1;
        }
        item->setCheckState(0, Qt::Checked);
        emit tree->itemClicked(item, 0);
        // The window is held up from the moment the busy box closes until the opening returns
        // and the window has painted: a timer notes the box while it is shown.
        QElapsedTimer clock;
        clock.start();
        qint64 boxSeen = 0;
        QTimer watch;
        watch.setInterval(5);
        QObject::connect(&watch, &QTimer::timeout, [&]() {
            for (QWidget *w : QApplication::topLevelWidgets()) {
                if (dynamic_cast<QWaiting *>(w) && w->isVisible())
                    boxSeen = clock.nsecsElapsed();
            }
        });
        watch.start();
        // The first opening, then the same run again (a user opens one run after another): the
        // second must not hold both runs at once.
        qint64 firstPeak = 0;
        for (int opening = 1; opening <= 2; ++opening) {
            const double pageCached = dropFromCache(path);
            const qint64 pageBefore = statusKb("VmRSS");
            resetPeak();
            boxSeen = 0;
            timer.start();
            const qint64 from = clock.nsecsElapsed();
            emit tree->itemDoubleClicked(item, 0);
            page.repaint();
            app.processEvents();
            const qint64 end = clock.nsecsElapsed();
            const qint64 openNs = end - from;
            const qint64 held = boxSeen > from ? end - boxSeen : -1;
            const qint64 peak = statusKb("VmHWM");
            if (opening == 1)
                firstPeak = peak;
            out << (opening == 1 ? "first" : "second") << " opening on the report page (scans, "
                << "information, chart of " << channels << " curves): " << sec(openNs)
                << " (target 10 s), peak resident " << mb(peak) << " (target 1024 MB"
                << (opening == 2 ? QStringLiteral(" and at most the first's ") + mb(firstPeak)
                                 : QString())
                << "; " << mb(pageBefore) << " before); window held after the busy box "
                << (held < 0 ? QStringLiteral("(not seen)") : sec(held))
                << " (target: nothing beyond painting); " << cacheNote(pageCached) << "\n";
        }
    }
    // The baseline, last: the scans as lists of reading texts (the heap they leave behind would
    // count in the figures of anything measured after them).
    const qint64 listBefore = statusKb("VmRSS");
    resetPeak();
    timer.start();
    QList<Tool::Struct_ParametersData> slice = Tool::getParametersData(QStringLiteral("slice"));
    const qint64 listNs = timer.nsecsElapsed();
    const qint64 listPeak = statusKb("VmHWM") - listBefore;
    out << "baseline, scan lists of the 10 % slice (" << slice.size() << " scans): " << sec(listNs)
        << ", peak +" << mb(listPeak) << "; for the whole run about " << sec(listNs * 10)
        << " and +" << mb(listPeak * 10) << "\n";

    return 0;
}
