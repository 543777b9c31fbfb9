#include <QtTest>

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <functional>

#include "ModalResponder.h"
#include "ParametersImport.h"
#include "ParametersImportSteps.h"
#include "QWaiting.h"
#include "RunFixture.h"
#include "SimCodec.h"
#include "SimLX30Recording.h"
#include "SimRecordingFiles.h"
#include "Struct_Context.h"
#include "TestDatabase.h"
#include "Tool.h"
#include "support/BusyBoxInput.h"

namespace {

const QString TimeFormat = QStringLiteral("yyyy-MM-dd hh:mm:ss");
const QDateTime Start(QDate(2026, 3, 1), QTime(10, 0, 0));

// The families that export recordings, with the channel numbers their configurations use and the
// writer of their recording format.
struct Family
{
    QString model;
    QStringList numbers;
    std::function<QList<QByteArray>(const QDateTime &, int rows, int intervalMs)> write;
};

// The Fluke units number their channels 101 on: the value depends on the input alone.
double reading(int channel, int row)
{
    return 20 + channel % 100 + row * 0.5;
}

Family family(const QString &model)
{
    if (model == "Fluke 2638A" || model == "Fluke 1586A")
        return { model, { "101", "102", "103" }, [](const QDateTime &s, int rows, int ms) {
                    return sim::flukeDaqRecording(s, rows, ms, { "101", "102", "103" }, reading);
                } };
    if (model == "LX30-RM")
        return { model, { "1", "2", "3" }, [](const QDateTime &s, int rows, int ms) {
                    return sim::lx30RmRecording(s, rows, ms, { 1, 2, 3 }, reading);
                } };
    if (model == "LX30-HT")
        return { model, { "1", "2", "3" }, [](const QDateTime &s, int rows, int ms) {
                    return sim::lx30HtRecording(s, rows, ms, { 1, 2, 3 }, reading);
                } };
    if (model == "LX30-TC") // the logger records all of its 16 inputs
        return { model, { "101", "102", "103" }, [](const QDateTime &s, int rows, int ms) {
                    return sim::lx30TcRecording(s, rows, ms,
                        { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16 }, reading);
                } };
    return { model, { "101", "102", "103" }, [](const QDateTime &s, int rows, int ms) {
                return sim::lx31Recording(s, rows, ms, { 1, 2, 3 }, reading);
            } };
}

// A run of `models`, one device each, 3 channels a device; channel c of device d goes to
// project (d + c) % projects. The span is in seconds at `interval`.
Struct_Context importContext(const QStringList &models, int projects, qint64 span, int interval = 1)
{
    Struct_Context context;
    context.CurrentUser.Name = QStringLiteral("Admin");
    for (int p = 0; p < projects; ++p) {
        ProjectInfo info;
        info.Name = QStringLiteral("I%1").arg(p + 1);
        info.SterilizationType = QStringLiteral("湿热灭菌F0");
        info.Layout = QStringLiteral("空");
        context.Projects << info;
    }
    for (int d = 0; d < models.size(); ++d) {
        const Family f = family(models[d]);
        Tool::Struct_AcquisitionDevice device;
        device.Number = d + 1;
        device.Model = f.model;
        device.ScanInterval
            = d == 0 ? interval : 7; // every device follows the first one's interval
        device.ScanRate = QStringLiteral("慢速");
        context.SelectedDevices << device;
        context.ChannelConfigs << RunFixture::thermocoupleConfig(f.numbers);
        context.CalibrationSources << QStringLiteral("空");
        for (int c = 0; c < f.numbers.size(); ++c) {
            ChannelInfo info;
            info.DeviceIndex = d;
            info.ProjectIndex = (d + c) % projects;
            info.Number = QStringLiteral("%1-%2").arg(d + 1).arg(f.numbers[c]);
            info.Label = info.Number;
            info.Unit = QStringLiteral("℃");
            info.State = QStringLiteral("未校准");
            context.Channels << info;
        }
    }
    context.StartTime = Start.toString(TimeFormat);
    context.EndTime = Start.addSecs(span).toString(TimeFormat);
    return context;
}

// Row `row` of a recording (line 0 is the heading) with field `field` replaced by `text`; the
// families with a check character get theirs anew, so only the field differs.
QByteArray withField(const QString &model, QByteArray line, int field, const QByteArray &text)
{
    while (line.endsWith('\n') || line.endsWith('\r'))
        line.chop(1);
    const bool checked = model == "LX30-RM" || model == "LX30-TC" || model == "LX31";
    if (checked)
        line.chop(2);
    QList<QByteArray> fields = line.split(',');
    fields[field] = text;
    line = fields.join(',');
    if (checked)
        line += sim::xorCheckChars(line, model != "LX30-RM");
    return line + "\r\n";
}

// Row `line` of a recording with `extra` unnamed columns added after its readings (and its
// check characters made anew, so only the columns are wrong).
QByteArray withExtraColumns(const QString &model, QByteArray line, int extra)
{
    while (line.endsWith('\n') || line.endsWith('\r'))
        line.chop(1);
    const bool checked = model == "LX30-RM" || model == "LX30-TC" || model == "LX31";
    QByteArray added;
    for (int i = 1; i <= extra; ++i)
        added += QByteArray::number(i) + ',';
    if (checked) {
        line.chop(2); // the body ends with "," before its check characters
        line += added;
        line += sim::xorCheckChars(line, model != "LX30-RM");
    } else {
        added.chop(1);
        line += ',' + added;
    }
    return line + "\r\n";
}

// A recording as a spreadsheet program saves it when told to quote: every field (`all`), or
// only the cells that are not numbers, each between double quotes with a quote inside doubled.
QList<QByteArray> quoted(const QList<QByteArray> &lines, bool all)
{
    QList<QByteArray> out;
    for (QByteArray line : lines) {
        QByteArray end;
        while (line.endsWith('\n') || line.endsWith('\r')) {
            end.prepend(line.right(1));
            line.chop(1);
        }
        QList<QByteArray> fields = line.split(',');
        for (QByteArray &field : fields) {
            bool number = false;
            field.toDouble(&number);
            if (all || !number)
                field = '"' + field.replace('"', "\"\"") + '"';
        }
        out << fields.join(',') + end;
    }
    return out;
}

// A recording a spreadsheet program read and saved again: its numbers written back in their
// shortest form ("21.00" as "21"), its text quoted.
QList<QByteArray> resaved(const QList<QByteArray> &lines)
{
    QList<QByteArray> numbers;
    for (QByteArray line : lines) {
        const bool crlf = line.endsWith("\r\n");
        while (line.endsWith('\n') || line.endsWith('\r'))
            line.chop(1);
        QList<QByteArray> fields = line.split(',');
        for (QByteArray &field : fields) {
            bool number = false;
            const double value = field.toDouble(&number);
            if (number)
                field = QByteArray::number(value, 'g', 15);
        }
        numbers << fields.join(',') + (crlf ? "\r\n" : "\n");
    }
    return quoted(numbers, false);
}

// The refusal of device 1's "bad.csv" whose line `line` another program changed.
QString changed(int line)
{
    return QStringLiteral("设备1的记录文件“bad.csv”已被其他程序修改：第%1行与它的校验值不符，"
                          "未能保存数据！")
        .arg(line);
}

// `value` as `model` writes it in its recordings.
QByteArray ownNumber(const QString &model, double value)
{
    if (model.startsWith("Fluke"))
        return (value >= 0 ? "+" : "") + QByteArray::number(value, 'E', 6);
    return QByteArray::number(value, 'f', model == "LX30-RM" || model == "LX31" ? 3 : 2);
}

// The refusal of device 1's "bad.csv" whose line `line` holds `text`, a number in another form
// than `model` writes.
QString foreignNumber(int line, const QString &model, const QString &text)
{
    const QString form = model.startsWith("Fluke") ? QStringLiteral("±0.000000E±00")
        : model == "LX30-RM"                       ? QStringLiteral("0.000")
                                                   : QStringLiteral("0.00");
    return QStringLiteral(
        "设备1的记录文件“bad.csv”已被其他程序修改：第%1行的读数“%2”不是记录的数字格式"
        "“%3”，未能保存数据！")
        .arg(QString::number(line), text, form);
}

// Whether a model's rows end in check characters.
bool checkedModel(const QString &model)
{
    return model == "LX30-RM" || model == "LX30-TC" || model == "LX31";
}

// The refusal of a recording of device 1 named `file` with a fault.
QString damaged(int line, const QString &file = QStringLiteral("bad.csv"))
{
    return QStringLiteral("设备1的记录文件“%1”已损坏：第%2行不是数据行，未能保存数据！")
        .arg(file)
        .arg(line);
}

// The refusals of device 1's "bad.csv" for a file that is no text, no recording of `model`, or
// a recording without a column for `channel`.
QString noText()
{
    return QStringLiteral("设备1的记录文件“bad.csv”不是文本文件（含有二进制数据），未能保存数据！");
}
QString notOfModel(const QString &model)
{
    return QStringLiteral("设备1的记录文件“bad.csv”不是%1的记录：第1行不是它的表头，未能保存数据！")
        .arg(model);
}
// The refusal of device 1's "bad.csv" given to a device of `model`, a recording whose heading
// `models` write.
QString ofOtherModels(const QString &models, const QString &model)
{
    return QStringLiteral("设备1的记录文件“bad.csv”是%1的记录，不是%2的记录，未能保存数据！")
        .arg(models, model);
}
QString withoutChannel(const QString &channel)
{
    return QStringLiteral("设备1的记录文件“bad.csv”的表头中没有所选的通道%1，未能保存数据！")
        .arg(channel);
}

// `count` lines of `width` bytes from a seeded generator, each with a line end: bytes of every
// value (`printable` false) or printable ASCII only.
QList<QByteArray> randomLines(int count, int width, bool printable)
{
    QRandomGenerator random(79);
    QList<QByteArray> lines;
    for (int l = 0; l < count; ++l) {
        QByteArray line(width, ' ');
        for (char &c : line)
            c = char(printable ? random.bounded(0x21, 0x7F) : random.bounded(256));
        lines << line + "\r\n";
    }
    return lines;
}

// A recording of `model` whose heading names its second input a second time, in a column after
// the others (its rows carry that reading twice).
QList<QByteArray> withInputTwice(const QString &model, int rows)
{
    if (model.startsWith("Fluke"))
        return sim::flukeDaqRecording(Start, rows, 1000, { "101", "102", "103", "102" }, reading);
    if (model == "LX30-RM")
        return sim::lx30RmRecording(Start, rows, 1000, { 1, 2, 3, 2 }, reading);
    if (model == "LX30-HT")
        return sim::lx30HtRecording(Start, rows, 1000, { 1, 2, 3, 2 }, reading);
    if (model == "LX30-TC")
        return sim::lx30TcRecording(Start, rows, 1000,
            { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 2 }, reading);
    return sim::lx31Recording(Start, rows, 1000, { 1, 2, 3, 2 }, reading);
}

// The column of a recording that holds the reading of configured channel `channel` (0 to 2).
int readingColumn(const QString &model, int channel)
{
    return (model == "LX30-TC" || model == "LX31" ? 1 : 2) + channel;
}

// The refusal of a step without a row of its own: the step, and where device `device`'s
// recording begins and ends.
QString mismatch(const QDateTime &step, int device, const QDateTime &first, const QDateTime &last)
{
    return QStringLiteral("采集数据不匹配，未能保存数据！\n%1\n设备%2的记录首行为%3，末行为%4。")
        .arg(step.toString(TimeFormat))
        .arg(device)
        .arg(first.toString(TimeFormat), last.toString(TimeFormat));
}

using RunFixture::count;

int runRows()
{
    return count("select count(*) from Parameters where Name like 'I%'")
        + count("select count(*) from ParametersData where Name like 'I%'");
}

// Whether the database holds what a save of a ten-scan recording told as `message` leaves: the
// ten scans after "数据保存成功", else no run and no audit row.
bool storedAsTold(const QString &message)
{
    if (message.startsWith(QStringLiteral("数据保存成功")))
        return count("select count(*) from ParametersData") == 10;
    return runRows() == 0 && TestDatabase::auditDetails().isEmpty();
}

class FakeReader : public ImportSteps::Reader
{
public:
    QList<QPair<int, QDateTime>> asked;
    QDateTime failAt;
    int failDevice = -1; // -1: every device
    bool read(int device, const QDateTime &time, QStringList &values) override
    {
        asked.append({ device, time });
        if (time == failAt && (failDevice < 0 || device == failDevice))
            return false;
        for (int c = 0; c < 2; ++c)
            values << QStringLiteral("d%1c%2").arg(device).arg(c);
        return true;
    }
};

class FakeSink : public ImportSteps::Sink
{
public:
    QList<std::tuple<int, QDateTime, QStringList>> rows;
    int failOnRow = -1;
    bool store(int project, const QDateTime &time, const QStringList &readings) override
    {
        if (rows.size() == failOnRow)
            return false;
        rows.append({ project, time, readings });
        return true;
    }
};

} // namespace

class TestParametersImport : public QObject
{
    Q_OBJECT

private:
    // Unit 1's recording "bad.csv" of `model`, refused for `kind` at `line`.
    ParametersImportRun::FileFault badFile(
        const QString &model, Collection::CsvProblem::Kind kind, int line) const
    {
        ParametersImportRun::FileFault fault;
        fault.device = 0;
        fault.model = model;
        fault.path = m_files.filePath("bad.csv");
        fault.problem.kind = kind;
        fault.problem.line = line;
        return fault;
    }

    QTemporaryDir m_db;
    QTemporaryDir m_files;

    QString recording(const QString &name, const QList<QByteArray> &lines, bool lf = false)
    {
        const QString path = m_files.filePath(name);
        if (!sim::writeRecording(path, lines, lf))
            return QString();
        return path;
    }

    // The dialog bound to `context`, its files chosen through the seam.
    std::unique_ptr<ParametersImport> dialog(Struct_Context &context, const QStringList &paths)
    {
        auto d = std::make_unique<ParametersImport>();
        d->SetData(&context);
        QStringList queue = paths;
        d->setFileChooser([&queue](QWidget *, const QString &, const QString &, const QString &) {
            return queue.isEmpty() ? QString() : queue.takeFirst();
        });
        const char *buttons[] = { "pushButton_Choice1", "pushButton_Choice2", "pushButton_Choice3",
            "pushButton_Choice4" };
        for (int i = 0; i < paths.size(); ++i)
            d->findChild<QPushButton *>(buttons[i])->click();
        d->setFileChooser({});
        return d;
    }

    // Presses save, answering its one box (past the busy box); returns the box's text once the
    // save has ended and the box is gone.
    QString save(ParametersImport &d)
    {
        ModalResponder responder;
        responder.answer(QStringLiteral("OK"));
        d.findChild<QPushButton *>("pushButton_OK")->click();
        if (!responder.waitDone(60000) || responder.seen().isEmpty())
            return QStringLiteral("(no box)");
        QDeadlineTimer deadline(10000);
        while ((d.saving() || QApplication::activeModalWidget()) && !deadline.hasExpired())
            QTest::qWait(5);
        return responder.seen().first().text;
    }

private slots:
    void init()
    {
        QVERIFY(m_db.isValid() && m_files.isValid());
        QVERIFY(TestDatabase::openDefault(m_db.path()));
    }
    void cleanup() { TestDatabase::closeDefault(); }

    void stepCount_data()
    {
        QTest::addColumn<qint64>("span");
        QTest::addColumn<int>("interval");
        QTest::addColumn<int>("steps");
        QTest::newRow("1 s at 1 s") << qint64(1) << 1 << 2;
        QTest::newRow("25 s at 10 s") << qint64(25) << 10 << 3;
        QTest::newRow("20 s at 10 s") << qint64(20) << 10 << 3;
        QTest::newRow("zero span") << qint64(0) << 1 << 0;
        QTest::newRow("end before start") << qint64(-10) << 1 << 0;
    }
    void stepCount()
    {
        QFETCH(qint64, span);
        QFETCH(int, interval);
        QFETCH(int, steps);
        QCOMPARE(ImportSteps::stepCount(Start, Start.addSecs(span), interval), steps);
        QCOMPARE(ImportSteps::stepCount(QDateTime(), Start, interval), 0);
    }

    void loopSplitsByProject()
    {
        FakeReader reader;
        FakeSink sink;
        // Two devices of two readings; readings 0 and 3 to project 0, 1 and 2 to project 1.
        QCOMPARE(ImportSteps::run(Start, Start.addSecs(25), 10, 2, { 0, 1, 1, 0 }, 2, reader, sink),
            ImportSteps::Result::Done);
        QCOMPARE(reader.asked.size(), 6);
        QCOMPARE(reader.asked.at(1), qMakePair(1, Start));
        QCOMPARE(reader.asked.at(5), qMakePair(1, Start.addSecs(20)));
        QCOMPARE(sink.rows.size(), 6);
        QCOMPARE(std::get<2>(sink.rows.at(0)), (QStringList { "d0c0", "d1c1" }));
        QCOMPARE(std::get<2>(sink.rows.at(1)), (QStringList { "d0c1", "d1c0" }));
        QCOMPARE(std::get<1>(sink.rows.at(5)), Start.addSecs(20));
    }

    void loopStopsAtTheFirstGap()
    {
        FakeReader reader;
        reader.failAt = Start.addSecs(2);
        FakeSink sink;
        QDateTime failed;
        QCOMPARE(
            ImportSteps::run(Start, Start.addSecs(5), 1, 1, { 0, 0 }, 1, reader, sink, &failed),
            ImportSteps::Result::Mismatch);
        QCOMPARE(failed, Start.addSecs(2));
        QCOMPARE(sink.rows.size(), 2);
        // The device without a row is named.
        reader.failDevice = 1;
        int device = -1;
        QCOMPARE(ImportSteps::run(Start, Start.addSecs(5), 1, 2, { 0, 0, 0, 0 }, 1, reader, sink,
                     &failed, nullptr, &device),
            ImportSteps::Result::Mismatch);
        QCOMPARE(device, 1);
        FakeSink refusing;
        refusing.failOnRow = 1;
        QCOMPARE(
            ImportSteps::run(Start, Start.addSecs(5), 1, 1, { 0, 0 }, 1, reader, refusing, &failed),
            ImportSteps::Result::StoreFailed);
    }

    void familyImport_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<bool>("lf");
        for (const char *model :
            { "Fluke 2638A", "Fluke 1586A", "LX30-RM", "LX30-HT", "LX30-TC", "LX31" }) {
            QTest::newRow(qPrintable(QString("%1 CRLF").arg(model))) << QString(model) << false;
            QTest::newRow(qPrintable(QString("%1 LF").arg(model))) << QString(model) << true;
        }
    }
    void familyImport()
    {
        QFETCH(QString, model);
        QFETCH(bool, lf);
        Struct_Context context = importContext({ model, model }, 2, 10);
        const Family f = family(model);
        const QString a = recording("a.csv", f.write(Start, 12, 1000), lf);
        const QString b = recording("b.csv", f.write(Start, 12, 1000), lf);
        auto d = dialog(context, { a, b });
        QCOMPARE(save(*d), QStringLiteral("数据保存成功！"));
        QCOMPARE(d->result(), int(QDialog::Accepted));
        QCOMPARE(count("select count(*) from Parameters"), 2);
        // Steps 10:00:00 to 10:00:10: eleven rows per project, channels split by project.
        const QList<Tool::Struct_ParametersData> rows
            = Tool::getParametersData(QStringLiteral("I1"));
        QCOMPARE(rows.size(), 11);
        QCOMPARE(rows.first().Time, Start);
        QCOMPARE(rows.last().Time, Start.addSecs(10));
        // Project 1 takes channels 1 and 3 of device 1 and channel 2 of device 2.
        QCOMPARE(rows.at(4).Data.size(), 3);
        QCOMPARE(rows.at(4).Data.at(0).toDouble(), reading(1, 4));
        QCOMPARE(rows.at(4).Data.at(1).toDouble(), reading(3, 4));
        QCOMPARE(rows.at(4).Data.at(2).toDouble(), reading(2, 4));
        QCOMPARE(Tool::getParametersData(QStringLiteral("I2")).first().Data.size(), 3);
        QList<Tool::Struct_AuditLog> audit;
        Tool::queryAuditLogWhere(audit, QString(), {});
        QCOMPARE(audit.last().Details, QStringLiteral("文件导入验证数据：I1,I2"));
    }

    void zeroStepsStoreOnlyTheProjects()
    {
        Struct_Context context = importContext({ "LX30-RM" }, 1, 0);
        const QString a = recording("a.csv", family("LX30-RM").write(Start, 3, 1000));
        auto d = dialog(context, { a });
        QCOMPARE(save(*d), QStringLiteral("数据保存成功！"));
        QCOMPARE(count("select count(*) from Parameters"), 1);
        QCOMPARE(count("select count(*) from ParametersData"), 0);
    }

    void failuresLeaveNothingAndARetryWorks_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message");
        QTest::newRow("third file no recording")
            << "third"
            << "设备3的记录文件“bad.csv”不是LX30-RM的记录：第1行不是它的表头，未能保存数据！";
        QTest::newRow("gap mid-run")
            << "gap" << mismatch(Start.addSecs(5), 3, Start, Start.addSecs(11));
        QTest::newRow("ends before the planned end")
            << "short" << mismatch(Start.addSecs(8), 3, Start, Start.addSecs(7));
        QTest::newRow("second project row refused") << "project"
                                                    << "数据保存失败！";
        QTest::newRow("no file chosen") << "none"
                                        << "未检测到通道！";
        QTest::newRow("file deleted after it was chosen")
            << "deleted"
            << "设备3的记录文件“deleted."
               "csv”无法读取（不是文件、没有读取权限或已不存在），未能保存数据！";
    }
    void failuresLeaveNothingAndARetryWorks()
    {
        QFETCH(QString, kind);
        QFETCH(QString, message);
        Struct_Context context = importContext({ "LX30-RM", "LX30-RM", "LX30-RM" }, 2, 10);
        const Family f = family("LX30-RM");
        QList<QByteArray> lines = f.write(Start, 12, 1000);
        const QString good = recording("good.csv", lines);
        QString third = good;
        if (kind == "third")
            third = recording("bad.csv", { "nothing of a recording\r\n" });
        if (kind == "gap") {
            lines.removeAt(1 + 5);
            third = recording("gap.csv", lines);
        }
        if (kind == "short")
            third = recording("short.csv", f.write(Start, 8, 1000));
        if (kind == "deleted")
            third = recording("deleted.csv", lines);
        if (kind == "project") {
            // A row under the second project's name exists already: it must survive the failure.
            Tool::Struct_Parameters other;
            other.Name = QStringLiteral("I2");
            QVERIFY(Tool::addParameters(other));
        }
        auto d = dialog(context,
            kind == "none" ? QStringList { good, good } : QStringList { good, good, third });
        if (kind == "deleted")
            QVERIFY(QFile::remove(third));
        QCOMPARE(save(*d), message);
        QVERIFY(d->result() != QDialog::Accepted);
        QVERIFY(TestDatabase::auditDetails().isEmpty());
        QCOMPARE(count("select count(*) from Parameters where Name = 'I1'"), 0);
        QCOMPARE(count("select count(*) from ParametersData"), 0);
        if (kind == "project") {
            QCOMPARE(count("select count(*) from Parameters where Name = 'I2'"), 1);
            return;
        }
        QCOMPARE(runRows(), 0);

        // The same dialog, a good third file: everything from the first step.
        d->setFileChooser(
            [&](QWidget *, const QString &, const QString &, const QString &) { return good; });
        d->findChild<QPushButton *>("pushButton_Choice3")->click();
        QCOMPARE(save(*d), QStringLiteral("数据保存成功！"));
        QCOMPARE(count("select count(*) from ParametersData where Name = 'I1'"), 11);
        // The stored run is audited once, its projects first.
        QCOMPARE(TestDatabase::auditDetails(),
            QStringList({ "新建数据验证项目：I1", "选择灭菌方式为：湿热灭菌F0",
                "新建数据验证项目：I2", "选择灭菌方式为：湿热灭菌F0", "文件导入验证数据：I1,I2" }));
    }

    void badFiles_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message");
        const QString mismatch = "采集数据不匹配，未能保存数据！\n2026-03-01 10:00:0";
        const QString saved = "数据保存成功！";
        for (const char *model : { "Fluke 2638A", "LX30-RM", "LX30-HT", "LX30-TC", "LX31" }) {
            const QString m = model;
            QTest::newRow(qPrintable(m + " empty"))
                << m << "empty"
                << "设备1的记录文件“bad.csv”是空的，未能保存数据！";
            QTest::newRow(qPrintable(m + " heading only")) << m << "heading" << mismatch;
            QTest::newRow(qPrintable(m + " wrong heading prefix"))
                << m << "prefix" << notOfModel(m);
            QTest::newRow(qPrintable(m + " channel missing"))
                << m << "missing" << withoutChannel(family(m).numbers.at(2));
            // A row that cannot be read is a damaged line, wherever it lies.
            QTest::newRow(qPrintable(m + " unreadable time")) << m << "time" << damaged(5);
            QTest::newRow(qPrintable(m + " truncated last line"))
                << m << "truncated" << damaged(11);
            // Read as UTF-8, a byte-order mark is no part of the heading.
            QTest::newRow(qPrintable(m + " UTF-8 BOM")) << m << "bom"
                                                        << "数据保存成功！";
            // A row earlier than the row before it: the recording's clock went back.
            QTest::newRow(qPrintable(m + " rows out of order")) << m << "order" << mismatch;
            // The same row written twice is read once.
            QTest::newRow(qPrintable(m + " row repeated")) << m << "repeated" << saved;
            // Families with a check character tell the whole line changed; the others keep the
            // text as read (a reading that is no number, as a reading from the unit can be).
            const bool checked = m != "Fluke 2638A" && m != "LX30-HT";
            QTest::newRow(qPrintable(m + " non-UTF-8 bytes"))
                << m << "bytes" << (checked ? changed(5) : saved);
        }
        QTest::newRow("LX30-RM bad check") << "LX30-RM"
                                           << "check" << changed(4);
        QTest::newRow("LX30-TC bad check") << "LX30-TC"
                                           << "check" << changed(4);
        QTest::newRow("LX30-RM gap over 2 s") << "LX30-RM"
                                              << "gap3" << mismatch;
        QTest::newRow("LX30-TC gap over 10 s") << "LX30-TC"
                                               << "gap11" << mismatch;
    }
    void badFiles()
    {
        QFETCH(QString, model);
        QFETCH(QString, kind);
        QFETCH(QString, message);
        Struct_Context context = importContext({ model }, 1, 9);
        const Family f = family(model);
        QList<QByteArray> lines = f.write(Start, 10, 1000);
        if (kind == "empty")
            lines.clear();
        else if (kind == "heading")
            lines = lines.mid(0, 1);
        else if (kind == "prefix")
            lines[0] = "Rec" + lines[0].mid(lines[0].indexOf(','));
        else if (kind == "missing")
            lines[0].replace(f.model.startsWith("Fluke")
                    ? "CH 103"
                    : (f.model.startsWith("LX30-") && f.model != "LX30-TC" ? "CH3(" : "CH03("),
                f.model.startsWith("Fluke")
                    ? "CH 109"
                    : (f.model.startsWith("LX30-") && f.model != "LX30-TC" ? "CH9(" : "CH09("));
        else if (kind == "time") {
            // Only the time is wrong: check characters are made anew.
            const int column = model == "LX30-TC" || model == "LX31" ? 0 : 1;
            QByteArray time = lines[4].split(',').at(column);
            time.replace("2026-03-01", "2026-13-01");
            lines[4] = withField(model, lines[4], column, time);
        } else if (kind == "truncated") {
            // The LX30-HT closes its recording with three summary rows.
            QByteArray &last = lines[lines.size() - (f.model == "LX30-HT" ? 4 : 1)];
            last = last.left(last.size() / 2);
        } else if (kind == "bom")
            lines[0].prepend("\xEF\xBB\xBF");
        else if (kind == "order")
            lines.swapItemsAt(4, 5);
        else if (kind == "repeated")
            lines.insert(5, lines.at(4));
        else if (kind == "bytes")
            lines[4].replace(lines[4].indexOf(',', lines[4].indexOf(',') + 1) + 1, 1, "\xFF\xFE");
        else if (kind == "check") {
            QByteArray &line = lines[3];
            line[line.size() - 4] = line.at(line.size() - 4) == 'A' ? 'B' : 'A';
        } else if (kind == "gap3" || kind == "gap11") {
            const int gap = kind == "gap3" ? 3 : 11;
            QList<QByteArray> before = f.write(Start, 4, 1000);
            // The first row after step 4 lies `gap` seconds after it.
            QList<QByteArray> after = f.write(Start.addSecs(4 + gap), 8, 1000);
            lines = before + after.mid(1);
        }
        const QString path = recording("bad.csv", lines);
        auto d = dialog(context, { path });
        const QString shown = save(*d);
        QVERIFY2(shown.startsWith(message), qPrintable(shown));
        if (message == "数据保存成功！") {
            QCOMPARE(count("select count(*) from ParametersData"), 10);
            return;
        }
        QCOMPARE(runRows(), 0);
        // A good file afterwards imports.
        const QString good = recording("good.csv", f.write(Start, 10, 1000));
        d->setFileChooser(
            [&](QWidget *, const QString &, const QString &, const QString &) { return good; });
        d->findChild<QPushButton *>("pushButton_Choice1")->click();
        QCOMPARE(save(*d), QStringLiteral("数据保存成功！"));
    }

    // Every family refuses a damaged recording alike, naming the file and the line, wherever the
    // damage lies (before, inside or after the span imported); a file that is no recording of
    // single-byte text is refused as such.
    void damagedRecordings_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QString>("message");
        const QString file = "设备1的记录文件“bad.csv”";
        for (const char *model :
            { "Fluke 2638A", "Fluke 1586A", "LX30-RM", "LX30-HT", "LX30-TC", "LX31" }) {
            const QString m = model;
            const auto row = [&](const char *damage, const QString &message) {
                QTest::newRow(qPrintable(m + " " + damage)) << m << QString(damage) << message;
            };
            row("5 extra columns on every row",
                file + "已损坏：第2行比表头多出5列，未能保存数据！");
            row("1 extra column on one row", file + "已损坏：第7行比表头多出1列，未能保存数据！");
            row("junk line between rows", damaged(7));
            row("2 MB junk line between rows", damaged(7));
            row("junk line before the span", damaged(2));
            row("junk line after the span", damaged(14));
            row("empty", file + "是空的，未能保存数据！");
            row("blank lines only", file + "是空的，未能保存数据！");
            row("folder", file + "无法读取（不是文件、没有读取权限或已不存在），未能保存数据！");
            row("UTF-16 with BOM",
                file + "编码不对：须为单字节编码的文本，不能是双字节编码，未能保存数据！");
            row("UTF-16 without BOM",
                file + "编码不对：须为单字节编码的文本，不能是双字节编码，未能保存数据！");
            // Blank lines hold no reading: they are no damage.
            row("blank lines between rows and at the end", "数据保存成功！");
            // What is no recording at all says what it is, never "no channel found".
            row("random bytes with line ends", noText());
            row("random binary", noText());
            row("database file, mostly zero bytes", noText());
            row("printable junk with line ends", notOfModel(m));
            row("16 MB heading", notOfModel(m));
        }
    }
    void damagedRecordings()
    {
        QFETCH(QString, model);
        QFETCH(QString, damage);
        QFETCH(QString, message);
        // Steps 10:00:01 to 10:00:10 of a recording of 14 rows from 10:00:00: row r is line r + 2.
        Struct_Context context = importContext({ model }, 1, 9);
        context.StartTime = Start.addSecs(1).toString(TimeFormat);
        context.EndTime = Start.addSecs(10).toString(TimeFormat);
        const Family f = family(model);
        QList<QByteArray> lines = f.write(Start, 14, 1000);
        const int rows = 14;
        QString path = m_files.filePath("bad.csv");
        QFile::remove(path);
        QDir(m_files.path()).rmdir("bad.csv");
        if (damage.startsWith("5 extra")) {
            for (int r = 1; r <= rows; ++r)
                lines[r] = withExtraColumns(model, lines[r], 5);
        } else if (damage.startsWith("1 extra")) {
            lines[6] = withExtraColumns(model, lines[6], 1);
        } else if (damage == "junk line between rows") {
            lines.insert(6, "x7#q,?? no row here\r\n");
        } else if (damage.startsWith("2 MB")) {
            lines.insert(6, QByteArray(2 * 1024 * 1024, 'j') + "\r\n");
        } else if (damage.contains("before the span")) {
            lines.insert(1, "Recording interrupted\r\n");
        } else if (damage.contains("after the span")) {
            lines.insert(13, "@@@@\r\n");
        } else if (damage == "empty") {
            lines.clear();
        } else if (damage == "blank lines only") {
            lines = { "\r\n", "\r\n" };
        } else if (damage == "folder") {
            QVERIFY(QDir(m_files.path()).mkdir("bad.csv"));
        } else if (damage.startsWith("UTF-16")) {
            QByteArray text;
            for (const QByteArray &line : qAsConst(lines))
                text += line;
            const QString decoded = QString::fromUtf8(text);
            QByteArray utf16(reinterpret_cast<const char *>(decoded.utf16()), decoded.size() * 2);
            if (damage.endsWith("with BOM"))
                utf16.prepend("\xFF\xFE");
            QFile out(path);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(utf16);
            out.close();
        } else if (damage.startsWith("blank lines")) {
            lines.insert(6, "\r\n");
            lines.append("\r\n");
        } else if (damage == "random bytes with line ends") {
            lines = randomLines(40, 120, false);
        } else if (damage == "random binary") {
            lines = randomLines(1, 64 * 1024, false);
        } else if (damage.startsWith("database file")) {
            QByteArray page(4096, '\0');
            for (int i = 0; i < page.size(); i += 7)
                page[i] = char(1 + i % 200);
            lines = { QByteArray("SQLite format 3", 16) + page };
        } else if (damage == "printable junk with line ends") {
            lines = randomLines(40, 120, true);
        } else if (damage == "16 MB heading") {
            // A heading that runs on: it is not read further than a megabyte.
            QByteArray &heading = lines.first();
            heading.chop(2);
            heading += ',' + QByteArray(16 * 1024 * 1024, 'h') + "\r\n";
        }
        if (damage != "folder" && !damage.startsWith("UTF-16"))
            QVERIFY(!recording("bad.csv", lines).isEmpty());
        auto d = dialog(context, { path });
        QCOMPARE(save(*d), message);
        QVERIFY(storedAsTold(message));
    }

    // A recording given to a device of another model is refused naming the models whose heading
    // it has, whichever the two families (also where the device's reading of the heading would
    // only miss its channels); models that write the same recordings take each other's. A
    // heading that names one of the device's channels twice is no heading of its model.
    void headingOfAnotherModel_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("file"); // whose recording, or "twice"
        QTest::addColumn<QString>("message");
        const QStringList models { "Fluke 2638A", "Fluke 1586A", "LX30-RM", "LX30-HT", "LX30-TC",
            "LX31" };
        const auto writers = [](const QString &model) {
            return model.startsWith("Fluke") ? QStringLiteral("Fluke 2638A或Fluke 1586A")
                : model == "LX30-TC" || model == "LX31" ? QStringLiteral("LX30-TC或LX31")
                                                        : model;
        };
        for (const QString &m : models) {
            for (const QString &f : models) {
                QString message = writers(m) == writers(f) ? QStringLiteral("数据保存成功！")
                                                           : ofOtherModels(writers(f), m);
                // The LX30-TC records all of its 16 inputs: the three columns the LX31's
                // recording has are no heading of it.
                if (m == "LX30-TC" && f == "LX31")
                    message = notOfModel(m);
                QTest::newRow(qPrintable(m + " given " + f)) << m << f << message;
            }
            QTest::newRow(qPrintable(m + " heading names a channel twice"))
                << m << "twice" << notOfModel(m);
        }
    }
    void headingOfAnotherModel()
    {
        QFETCH(QString, model);
        QFETCH(QString, file);
        QFETCH(QString, message);
        Struct_Context context = importContext({ model }, 1, 9);
        const QList<QByteArray> lines
            = file == "twice" ? withInputTwice(model, 10) : family(file).write(Start, 10, 1000);
        auto d = dialog(context, { recording("bad.csv", lines) });
        QCOMPARE(save(*d), message);
        QVERIFY(storedAsTold(message));
    }

    // A path typed into 文件名 is read as the file it names, and refused as that file would be
    // when chosen through 选择: the same text, naming the file and what is wrong with it.
    void typedPathIsToldAsAChosenFile_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message");
        QTest::newRow("no such file")
            << "missing"
            << "设备1的记录文件“bad.csv”"
               "无法读取（不是文件、没有读取权限或已不存在），未能保存数据！";
        QTest::newRow("another model's recording")
            << "other" << ofOtherModels("Fluke 2638A或Fluke 1586A", "LX30-RM");
        QTest::newRow("a channel missing") << "missing channel" << withoutChannel("3");
        QTest::newRow("empty file") << "empty"
                                    << "设备1的记录文件“bad.csv”是空的，未能保存数据！";
        QTest::newRow("a good recording") << "good"
                                          << "数据保存成功！";
    }
    void typedPathIsToldAsAChosenFile()
    {
        QFETCH(QString, kind);
        QFETCH(QString, message);
        QList<QByteArray> lines = family("LX30-RM").write(Start, 10, 1000);
        if (kind == "other")
            lines = family("Fluke 2638A").write(Start, 10, 1000);
        else if (kind == "missing channel")
            lines = sim::lx30RmRecording(Start, 10, 1000, { 1, 2 }, reading);
        else if (kind == "empty")
            lines.clear();
        const QString path = m_files.filePath("bad.csv");
        QFile::remove(path);
        if (kind != "missing")
            QVERIFY(!recording("bad.csv", lines).isEmpty());

        // Chosen through 选择, then typed into the field of a dialog of its own.
        Struct_Context chosenRun = importContext({ "LX30-RM" }, 1, 9);
        auto chosen = dialog(chosenRun, { path });
        const QString toldChosen = save(*chosen);
        chosen.reset();
        QCOMPARE(toldChosen, message);
        // The second save needs the project's name free again.
        Tool::deleteParameters(QStringLiteral("I1"));
        Tool::deleteParametersData(QStringLiteral("I1"));
        QCOMPARE(runRows(), 0);
        Struct_Context typedRun = importContext({ "LX30-RM" }, 1, 9);
        ParametersImport typed;
        typed.SetData(&typedRun);
        auto *edit = typed.findChild<QLineEdit *>("lineEdit_Name1");
        QTest::keyClicks(edit, path);
        QCOMPARE(typed.path(0), path);
        QCOMPARE(save(typed), message);
        if (message.startsWith("数据保存成功"))
            QCOMPARE(count("select count(*) from ParametersData"), 10);
        else
            QCOMPARE(runRows(), 0);
    }

    // Rows after the fourth come from a recording `back` seconds earlier (another recording run
    // in, or the logger's clock set back), or one row lies before the row ahead of it.
    // Saved again by a spreadsheet program (every field quoted), the recording's first and last
    // times are still told.
    void backwardsRecordingsAreRefused_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<qint64>("back");
        QTest::addColumn<bool>("quotes");
        for (const char *model :
            { "Fluke 2638A", "Fluke 1586A", "LX30-RM", "LX30-HT", "LX30-TC", "LX31" }) {
            for (const qint64 back : { qint64(3), qint64(3600), qint64(86400) })
                QTest::newRow(qPrintable(QString("%1 spliced %2 s back").arg(model).arg(back)))
                    << QString(model) << back << false;
            QTest::newRow(qPrintable(QString("%1 spliced 3600 s back, quoted").arg(model)))
                << QString(model) << qint64(3600) << true;
            QTest::newRow(qPrintable(QString("%1 one row 2 s back").arg(model)))
                << QString(model) << qint64(-2) << false;
            QTest::newRow(qPrintable(QString("%1 one row 2 s back, quoted").arg(model)))
                << QString(model) << qint64(-2) << true;
        }
    }
    void backwardsRecordingsAreRefused()
    {
        QFETCH(QString, model);
        QFETCH(qint64, back);
        QFETCH(bool, quotes);
        Struct_Context context = importContext({ model }, 1, 9);
        const Family f = family(model);
        QList<QByteArray> lines = f.write(Start, 10, 1000);
        if (back > 0) {
            // Rows 10:00:00 to 10:00:03, then the other recording from 10:00:04 - back on.
            lines = lines.mid(0, 5) + f.write(Start.addSecs(4 - back), 7, 1000).mid(1);
        } else {
            // The row of 10:00:04 is stamped 10:00:02.
            const QList<QByteArray> early = f.write(Start.addSecs(-2), 7, 1000);
            lines[5] = early.at(5);
        }
        if (quotes)
            lines = quoted(lines, true);
        const QString path = recording("back.csv", lines);
        auto d = dialog(context, { path });
        const QDateTime last = back > 0 ? Start.addSecs(4 - back + 6) : Start.addSecs(9);
        QCOMPARE(save(*d), mismatch(Start.addSecs(4), 1, Start, last));
        QVERIFY(d->result() != QDialog::Accepted);
        QCOMPARE(runRows(), 0);

        const QString good = recording("good.csv", f.write(Start, 10, 1000));
        d->setFileChooser(
            [&](QWidget *, const QString &, const QString &, const QString &) { return good; });
        d->findChild<QPushButton *>("pushButton_Choice1")->click();
        QCOMPARE(save(*d), QStringLiteral("数据保存成功！"));
        QCOMPARE(count("select count(*) from ParametersData where Name = 'I1'"), 10);
    }

    // Recordings written by the simulator program, then changed by a row or a few: either every
    // stored reading is the one of the row of its own step's time, or the save is refused at the
    // first step without a row of its own and nothing is stored.
    void rowsMatchTheirOwnSteps_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("change");
        QTest::addColumn<int>("refusedAt"); // the step refused; -1: saved
        const QList<QPair<QString, int>> changes { { "one row missing", 4 },
            { "two rows missing", 4 }, { "every third row missing", 2 }, { "a row twice", -1 },
            { "a row three times", -1 }, { "a time twice with other values", 4 } };
        for (const char *model :
            { "Fluke 2638A", "Fluke 1586A", "LX30-RM", "LX30-HT", "LX30-TC", "LX31" }) {
            for (const auto &change : changes)
                QTest::newRow(qPrintable(QString("%1, %2").arg(model, change.first)))
                    << QString(model) << change.first << change.second;
        }
    }
    void rowsMatchTheirOwnSteps()
    {
        QFETCH(QString, model);
        QFETCH(QString, change);
        QFETCH(int, refusedAt);
        const int rows = 20;
        const QString path = m_files.filePath("sim.csv");
        QFile::remove(path);
        QProcess sim;
        sim.start(QStringLiteral(MERVO_SIM_PROGRAM),
            { "recording", QString(model).remove(' ').toLower(), path, "--start",
                "2026-03-01T10:00:00", "--rows", QString::number(rows) });
        QVERIFY(sim.waitForFinished(10000));
        QCOMPARE(sim.exitCode(), 0);

        // Line 0 is the heading, line 1 + r row r.
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QList<QByteArray> lines;
        while (!file.atEnd())
            lines.append(file.readLine());
        file.close();
        if (change == "one row missing") {
            lines.removeAt(1 + 4);
        } else if (change == "two rows missing") {
            lines.removeAt(1 + 4);
            lines.removeAt(1 + 4);
        } else if (change == "every third row missing") {
            for (int r = rows - 1; r >= 0; --r) {
                if (r % 3 == 2)
                    lines.removeAt(1 + r);
            }
        } else if (change == "a row twice") {
            lines.insert(1 + 4, lines.at(1 + 4));
        } else if (change == "a row three times") {
            lines.insert(1 + 4, lines.at(1 + 4));
            lines.insert(1 + 4, lines.at(1 + 4));
        } else if (change == "a time twice with other values") {
            lines.insert(1 + 5,
                withField(model, lines.at(1 + 4), readingColumn(model, 0), ownNumber(model, 99.5)));
        }
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        for (const QByteArray &line : qAsConst(lines))
            file.write(line);
        file.close();

        Struct_Context context = importContext({ model }, 1, rows - 1);
        auto d = dialog(context, { path });
        const QString shown = save(*d);
        if (refusedAt >= 0) {
            QCOMPARE(shown, mismatch(Start.addSecs(refusedAt), 1, Start, Start.addSecs(rows - 1)));
            QCOMPARE(runRows(), 0);
            return;
        }
        QCOMPARE(shown, QStringLiteral("数据保存成功！"));
        const QList<Tool::Struct_ParametersData> stored = Tool::getParametersData("I1");
        QCOMPARE(stored.size(), rows);
        for (int step = 0; step < rows; ++step) {
            QCOMPARE(stored.at(step).Time, Start.addSecs(step));
            QCOMPARE(stored.at(step).Data.size(), 3);
            // The simulator's channel c of row r reads 20 + c/10 + r/100.
            for (int c = 0; c < 3; ++c)
                QVERIFY2(
                    qAbs(stored.at(step).Data.at(c).toDouble() - (20 + (c + 1) * 0.1 + step * 0.01))
                        < 1e-4,
                    qPrintable(
                        QString("step %1: %2").arg(step).arg(stored.at(step).Data.join(' '))));
        }
    }

    void unreadableReadingsAreCounted_data()
    {
        QTest::addColumn<QString>("model");
        for (const char *model :
            { "Fluke 2638A", "Fluke 1586A", "LX30-RM", "LX30-HT", "LX30-TC", "LX31" })
            QTest::newRow(model) << QString(model);
    }
    void unreadableReadingsAreCounted()
    {
        QFETCH(QString, model);
        Struct_Context context = importContext({ model }, 1, 9);
        const Family f = family(model);
        QList<QByteArray> lines = f.write(Start, 10, 1000);
        // {row, channel, text}: four readings that are no number, four overload markers.
        const QList<std::tuple<int, int, QByteArray>> cells { { 2, 0, "abc" }, { 3, 1, "nan" },
            { 4, 2, "" }, { 5, 0, "1e999" }, { 6, 1, "OL" }, { 7, 2, "----" }, { 8, 0, "+9.9E+37" },
            { 9, 1, "-9.9E+37" } };
        for (const auto &cell : cells) {
            const int row = std::get<0>(cell);
            lines[1 + row] = withField(model, lines.at(1 + row),
                readingColumn(model, std::get<1>(cell)), std::get<2>(cell));
        }
        auto d = dialog(context, { recording("texts.csv", lines) });
        QCOMPARE(save(*d),
            QStringLiteral("数据保存成功！\n其中8个读数为过载或不是数字，已按记录原样保存！"));
        QCOMPARE(d->result(), int(QDialog::Accepted));
        // Stored as the recording has them (the LX31 writes its numbers back in its own form).
        const QList<Tool::Struct_ParametersData> rows = Tool::getParametersData("I1");
        QCOMPARE(rows.size(), 10);
        for (const auto &cell : cells) {
            const QString stored = rows.at(std::get<0>(cell)).Data.at(std::get<1>(cell));
            const QString text = QString::fromLatin1(std::get<2>(cell));
            if (text.endsWith(QLatin1String("E+37")))
                QCOMPARE(stored.toDouble(), text.toDouble());
            else
                QCOMPARE(stored, text);
        }
        QCOMPARE(rows.at(1).Data.at(0).toDouble(), reading(1, 1));
    }

    // A recording saved by a spreadsheet program with its text quoted is read as the CSV it is:
    // every step stores the values the unquoted recording gives it, headings are read through
    // their quotes, and a quote or comma inside a quoted heading is part of its text.
    void quotedRecordingsReadAsTheirText_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("quoting");
        for (const char *model :
            { "Fluke 2638A", "Fluke 1586A", "LX30-RM", "LX30-HT", "LX30-TC", "LX31" }) {
            const QString m = model;
            QTest::newRow(qPrintable(m + ", every field quoted")) << m << "all";
            QTest::newRow(qPrintable(m + ", text cells quoted")) << m << "text";
            QTest::newRow(qPrintable(m + ", LF line ends")) << m << "lf";
            // As a spreadsheet program saves UTF-8 text.
            QTest::newRow(qPrintable(m + ", UTF-8 byte-order mark")) << m << "bom";
            // The LX30-RM reads its channel numbers by their place in a heading of fixed units.
            if (m != "LX30-RM")
                QTest::newRow(qPrintable(m + ", quote and comma inside a quoted heading"))
                    << m << "embedded";
        }
    }
    void quotedRecordingsReadAsTheirText()
    {
        QFETCH(QString, model);
        QFETCH(QString, quoting);
        const QList<QByteArray> lines = family(model).write(Start, 12, 1000);
        QList<QByteArray> changedLines = quoted(lines, quoting != "text");
        if (quoting == "bom")
            changedLines[0].prepend("\xEF\xBB\xBF");
        if (quoting == "embedded") {
            // The unit of each channel column, and for the families without check characters
            // the record number of every row (a column no channel reads).
            QByteArray &heading = changedLines[0];
            heading.replace("(C)\"", "(C, \"\"as set\"\")\"");
            heading.replace("(℃)\"", "(℃, \"\"as set\"\")\"");
            QVERIFY(heading.contains("as set"));
            if (!checkedModel(model)) {
                for (int r = 1; r < changedLines.size(); ++r) {
                    QByteArray &row = changedLines[r];
                    if (row.startsWith("\"Max") || row.startsWith("\"Min")
                        || row.startsWith("\"Avg"))
                        continue;
                    const int comma = row.indexOf(',');
                    row.insert(comma - 1, ", \"\"no\"\" " + QByteArray::number(r));
                }
            }
        }

        // The recording as the unit wrote it, then as the spreadsheet saved it.
        QList<QList<Tool::Struct_ParametersData>> stored;
        for (const QList<QByteArray> &file : { lines, changedLines }) {
            Struct_Context context = importContext({ model }, 1, 9);
            auto d = dialog(context, { recording("bad.csv", file, quoting == "lf") });
            QCOMPARE(save(*d), QStringLiteral("数据保存成功！"));
            stored << Tool::getParametersData(QStringLiteral("I1"));
            d.reset();
            Tool::deleteParameters(QStringLiteral("I1"));
            Tool::deleteParametersData(QStringLiteral("I1"));
        }
        QCOMPARE(stored.at(0).size(), 10);
        QCOMPARE(stored.at(1).size(), stored.at(0).size());
        for (int step = 0; step < stored.at(0).size(); ++step) {
            QCOMPARE(stored.at(1).at(step).Time, stored.at(0).at(step).Time);
            QCOMPARE(stored.at(1).at(step).Data, stored.at(0).at(step).Data);
        }
        QCOMPARE(stored.at(1).at(4).Data.at(1).toDouble(), reading(2, 4));

        // Quoted, another model's recording is still told as that model's.
        const QString other
            = model.startsWith("Fluke") ? QStringLiteral("LX30-HT") : QStringLiteral("Fluke 2638A");
        const QString writers
            = other == "LX30-HT" ? other : QStringLiteral("Fluke 2638A或Fluke 1586A");
        Struct_Context context = importContext({ model }, 1, 9);
        auto d = dialog(
            context, { recording("bad.csv", quoted(family(other).write(Start, 12, 1000), true)) });
        QCOMPARE(save(*d), ofOtherModels(writers, model));
    }

    // A recording a spreadsheet program read and saved again: where its rows carry check
    // characters they no longer fit, and the file is told changed by another program (not
    // damaged); the other families' rows are taken with the values of their times. A file cut
    // off stays damaged, also when quoted or cut inside a row's check characters; one whose
    // reading does not fit its check stays changed when it is the only change.
    void resavedRecordings_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("message");
        for (const char *model :
            { "Fluke 2638A", "Fluke 1586A", "LX30-RM", "LX30-HT", "LX30-TC", "LX31" }) {
            const QString m = model;
            const bool checked = checkedModel(m);
            const auto row = [&](const char *change, const QString &message) {
                QTest::newRow(qPrintable(m + ", " + change)) << m << QString(change) << message;
            };
            // An XOR check does not see every change: the LX30-TC's sixteen readings each lose
            // the same characters, which cancel out, so its rows still fit their check
            // characters; their numbers are no longer in its form. Without check characters
            // the form is all that tells.
            row("re-saved", checked && m != "LX30-TC" ? changed(2) : foreignNumber(2, m, "21"));
            row("quoted, last row cut inside a field", damaged(11));
            row("quoted, last row cut after a field", damaged(11));
            // Broken off with no line end: damage, not another program's time or number.
            row("last row cut inside its time", damaged(11));
            row("last row cut inside a reading", damaged(11));
            if (checked) {
                row("last line cut inside its check characters", damaged(11));
                row("one reading edited", changed(5));
                row("quoted, one reading edited", changed(5));
            }
        }
    }
    void resavedRecordings()
    {
        QFETCH(QString, model);
        QFETCH(QString, change);
        QFETCH(QString, message);
        Struct_Context context = importContext({ model }, 1, 9);
        const QList<QByteArray> lines = family(model).write(Start, 10, 1000);
        QList<QByteArray> file = change.startsWith("quoted") ? quoted(lines, true) : lines;
        // Cut after the last row (the LX30-HT's summary rows go with the rest of the file).
        if (change.contains("cut"))
            file = file.mid(0, 11);
        QByteArray &last = file.last();
        // Where the quoted field `n` (from 0) of the last row begins.
        const auto fieldStart = [&last](int n) {
            int at = 0;
            for (int i = 0; i < n; ++i)
                at = last.indexOf("\",\"", at) + 2;
            return at;
        };
        if (change == "re-saved") {
            file = resaved(lines);
        } else if (change.endsWith("cut inside a field")) {
            last = last.left(fieldStart(3) + 2);
        } else if (change.endsWith("cut after a field")) {
            last = last.left(fieldStart(3) - 1);
        } else if (change == "last row cut inside its time") {
            const int column = model == "LX30-TC" || model == "LX31" ? 0 : 1;
            const int at = column == 0 ? 0 : last.indexOf(',') + 1;
            last = last.left(at + 16); // "2026-03-01 10:00"
            QVERIFY(last.endsWith("2026-03-01 10:00"));
        } else if (change == "last row cut inside a reading") {
            QList<QByteArray> fields = last.split(',');
            const int column = readingColumn(model, 2);
            fields = fields.mid(0, column + 1);
            fields.last() = fields.last().left(4); // "27.5", "+2.7"
            last = fields.join(',');
        } else if (change.startsWith("last line cut")) {
            last.chop(3);
        } else if (change.endsWith("one reading edited")) {
            // Channel 2 of line 5 reads 99.5, its check characters as they were.
            QByteArray &row = file[4];
            QList<QByteArray> fields = row.split(',');
            fields[readingColumn(model, 1)] = change.startsWith("quoted") ? "\"99.5\"" : "99.5";
            row = fields.join(',');
        }
        auto d = dialog(context, { recording("bad.csv", file) });
        QCOMPARE(save(*d), message);
        QVERIFY(storedAsTold(message));
        if (message.startsWith(QStringLiteral("数据保存成功"))) {
            const QList<Tool::Struct_ParametersData> rows = Tool::getParametersData("I1");
            for (int step = 0; step < rows.size(); ++step) {
                for (int c = 0; c < 3; ++c)
                    QCOMPARE(rows.at(step).Data.at(c).toDouble(), reading(c + 1, step));
            }
        }
    }

    // A reading written again in a form the unit never writes (rounded, its sign or exponent
    // dropped) is refused naming its line and text, in every model, also where the row's check
    // characters were made anew over it; the unit's own form, with more figures or as the
    // overload value, is saved.
    void foreignNumbersAreNamed_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("own");
        // The LX31 writes each input in its own unit's form (volts, ohms, hertz): no one form
        // tells a rounding there, its check characters do.
        for (const char *model :
            { "Fluke 2638A", "Fluke 1586A", "LX30-RM", "LX30-HT", "LX30-TC" }) {
            const QString m = model;
            const bool fluke = m.startsWith("Fluke");
            const int decimals = m == "LX30-RM" ? 3 : 2;
            const auto row = [&](const char *name, const QString &text, bool own) {
                QTest::newRow(qPrintable(m + ", " + name)) << m << text << own;
            };
            if (fluke) {
                row("three figures, sign dropped", "1.22E+02", false);
                row("rounded", "+1.22E+02", false);
                row("exponent dropped", "122.1334", false);
                row("fixed, all figures", "122.133400", false);
                row("own form", "+1.221334E+02", true);
                row("own form, negative", "-1.221334E+00", true);
                row("more figures", "+1.221334000000E+02", true);
            } else {
                row("a decimal dropped", QString::number(122.13, 'f', decimals - 1), false);
                row("no decimals", "122", false);
                row("with an exponent", "1.22133E+02", false);
                row("a sign added", "+" + QString::number(122.13, 'f', decimals), false);
                row("own form", QString::number(122.13, 'f', decimals), true);
                row("own form, negative", QString::number(-0.5, 'f', decimals), true);
                row("more figures", QString::number(122.13, 'f', decimals + 2), true);
            }
            row("overload value", "+9.9E+37", true);
            row("no number", "OL", true);
        }
    }
    void foreignNumbersAreNamed()
    {
        QFETCH(QString, model);
        QFETCH(QString, text);
        QFETCH(bool, own);
        Struct_Context context = importContext({ model }, 1, 9);
        QList<QByteArray> lines = family(model).write(Start, 10, 1000);
        // Channel 2 of step 4 (line 6), its check characters made over the text it holds.
        lines[5] = withField(model, lines.at(5), readingColumn(model, 1), text.toUtf8());
        auto d = dialog(context, { recording("bad.csv", lines) });
        const QString message = save(*d);
        if (!own) {
            QCOMPARE(message, foreignNumber(6, model, text));
            QCOMPARE(runRows(), 0);
            return;
        }
        QVERIFY2(message.startsWith(QStringLiteral("数据保存成功！")), qPrintable(message));
        const QList<Tool::Struct_ParametersData> rows = Tool::getParametersData("I1");
        QCOMPARE(rows.size(), 10);
        bool number = false;
        const double value = text.toDouble(&number);
        const QString stored = rows.at(4).Data.at(1);
        if (number)
            QVERIFY2(qAbs(stored.toDouble() - value) <= 1e-5 * qMax(1.0, qAbs(value)),
                qPrintable(stored));
        else
            QCOMPARE(stored, text);
    }

    // A spreadsheet program that writes the times back in its own form: every model refuses the
    // file in the same words, naming the first row, the time as it now stands and the form the
    // unit writes, whether the rest of the file was saved again too (numbers shortened, text
    // quoted) or not. A time of the unit's own form with a figure out of range, or no time at
    // all, is no other form: damage, or a row that no longer fits its check characters.
    void rewrittenTimesAreNamed_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("form"); // the form the times are written in again
        QTest::addColumn<bool>("resave");
        QTest::addColumn<QString>("message");
        for (const char *model :
            { "Fluke 2638A", "Fluke 1586A", "LX30-RM", "LX30-HT", "LX30-TC", "LX31" }) {
            const QString m = model;
            const QString own = m.startsWith("Fluke") || m == "LX30-RM"
                ? QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz")
                : QStringLiteral("yyyy-MM-dd hh:mm:ss");
            const auto row = [&](const char *name, const QString &form, bool resave) {
                const QString time = Start.toString(form);
                QTest::newRow(qPrintable(m + ", " + name))
                    << m << form << resave
                    << QStringLiteral("设备1的记录文件“bad.csv”已被其他程序修改：第2行的时间“%1”"
                                      "不是记录的时间格式“%2”，未能保存数据！")
                           .arg(time, own);
            };
            row("year first with slashes, no seconds", "yyyy/M/d h:mm", false);
            row("year first with slashes, no seconds, re-saved", "yyyy/M/d h:mm", true);
            row("day first with dots", "dd.MM.yyyy hh:mm:ss", false);
            row("month first, 12 hours", "M/d/yyyy h:mm:ss AP", true);
            row("date and time joined by T", "yyyy-MM-ddThh:mm:ss", false);
            row("Chinese date", "yyyy年M月d日 hh:mm:ss", true);
            row("the time alone", "hh:mm:ss", false);
            if (own.endsWith("zzz"))
                row("seconds' fraction dropped", "yyyy-MM-dd hh:mm:ss", true);
            else
                row("seconds dropped", "yyyy-MM-dd hh:mm", true);
            // The unit's own form with the month 13, or no time: damage, or where the rows carry
            // check characters a row that no longer fits them.
            const QString unread = checkedModel(m) ? changed(2) : damaged(2);
            QTest::newRow(qPrintable(m + ", a figure out of range"))
                << m << QString("13") << false << unread;
            QTest::newRow(qPrintable(m + ", no time")) << m << QString("x") << false << unread;
        }
    }
    void rewrittenTimesAreNamed()
    {
        QFETCH(QString, model);
        QFETCH(QString, form);
        QFETCH(bool, resave);
        QFETCH(QString, message);
        const int column = model == "LX30-TC" || model == "LX31" ? 0 : 1;
        const QString own = model.startsWith("Fluke") || model == "LX30-RM"
            ? QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz")
            : QStringLiteral("yyyy-MM-dd hh:mm:ss");
        QList<QByteArray> lines = family(model).write(Start, 10, 1000);
        int rewritten = 0;
        for (int r = 1; r < lines.size(); ++r) {
            QByteArray line = lines.at(r);
            QByteArray end;
            while (line.endsWith('\n') || line.endsWith('\r')) {
                end.prepend(line.right(1));
                line.chop(1);
            }
            QList<QByteArray> fields = line.split(',');
            const QDateTime time = QDateTime::fromString(QString(fields.at(column)), own);
            if (!time.isValid())
                continue; // the LX30-HT's summary rows
            QByteArray text;
            if (form == "13")
                text = QByteArray(fields.at(column)).replace("-03-", "-13-");
            else if (form == "x")
                text = "x";
            else
                text = time.toString(form).toUtf8();
            fields[column] = text;
            // The spreadsheet program leaves the check characters as they were.
            lines[r] = fields.join(',') + end;
            ++rewritten;
        }
        QCOMPARE(rewritten, 10);
        if (resave)
            lines = resaved(lines);
        Struct_Context context = importContext({ model }, 1, 9);
        auto d = dialog(context, { recording("bad.csv", lines) });
        QCOMPARE(save(*d), message);
        QCOMPARE(runRows(), 0);
    }

    // A heading whose quote is never closed is no heading, wherever the quote opens: it does not
    // swallow the rest of the line as one column.
    void headingWithAQuoteNeverClosed_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<bool>("last"); // the quote opens the last column, else the first channel's
        for (const char *model :
            { "Fluke 2638A", "Fluke 1586A", "LX30-RM", "LX30-HT", "LX30-TC", "LX31" }) {
            QTest::newRow(qPrintable(QString(model) + ", first channel's column"))
                << QString(model) << false;
            QTest::newRow(qPrintable(QString(model) + ", last column")) << QString(model) << true;
        }
    }
    void headingWithAQuoteNeverClosed()
    {
        QFETCH(QString, model);
        QFETCH(bool, last);
        QList<QByteArray> lines = family(model).write(Start, 10, 1000);
        QByteArray &heading = lines[0];
        const int at = last ? heading.lastIndexOf(',') + 1 : [&] {
            int comma = -1;
            for (int i = 0; i < readingColumn(model, 0); ++i)
                comma = heading.indexOf(',', comma + 1);
            return comma + 1;
        }();
        heading.insert(at, '"');
        Struct_Context context = importContext({ model }, 1, 9);
        auto d = dialog(context, { recording("bad.csv", lines) });
        QCOMPARE(save(*d), notOfModel(model));
        QCOMPARE(runRows(), 0);
    }

    // A downloaded recording was written by this program alone: a row whose check characters no
    // longer fit it, or whose times are of another form, came damaged over the link, and is told
    // so.
    void changedRowOfADownloadIsDamage_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("chosen"); // the refusal of a chosen file
        QTest::newRow("check characters")
            << int(Collection::CsvProblem::Changed) << QString() << QString() << changed(5);
        QTest::newRow("time's form")
            << int(Collection::CsvProblem::TimeFormat) << "1.3.2026 10:00"
            << "yyyy-MM-dd hh:mm:ss"
            << QStringLiteral(
                   "设备1的记录文件“bad.csv”已被其他程序修改：第5行的时间“1.3.2026 10:00”"
                   "不是记录的时间格式“yyyy-MM-dd hh:mm:ss”，未能保存数据！");
        QTest::newRow("number's form")
            << int(Collection::CsvProblem::NumberFormat) << "21.5"
            << "0.000" << foreignNumber(5, QStringLiteral("LX30-RM"), QStringLiteral("21.5"));
    }
    void changedRowOfADownloadIsDamage()
    {
        QFETCH(int, kind);
        QFETCH(QString, text);
        QFETCH(QString, format);
        QFETCH(QString, chosen);
        ParametersImportRun::FileFault fault
            = badFile(QStringLiteral("LX30-RM"), Collection::CsvProblem::Kind(kind), 5);
        fault.problem.text = text;
        fault.problem.format = format;
        QCOMPARE(ParametersImport::faultText(fault, false), chosen);
        QCOMPARE(ParametersImport::faultText(fault, true),
            QStringLiteral("设备1下载的记录已损坏：第5行不是数据行，未能保存数据！"));
    }

    // A reading with a comma is named in the box by its text: one of 40 characters whole, a
    // longer one (a whole line quoted by mistake) by its beginning.
    void readingWithACommaNamedShort_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        const QString forty = QStringLiteral("1,") + QString(38, QLatin1Char('2'));
        QTest::newRow("40 characters") << forty << forty;
        QTest::newRow("41 characters") << forty + "3" << forty.left(39) + "…";
    }
    void readingWithACommaNamedShort()
    {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        ParametersImportRun::FileFault fault
            = badFile(QStringLiteral("LX31"), Collection::CsvProblem::Separator, 6);
        fault.problem.text = text;
        QCOMPARE(ParametersImport::faultText(fault, false),
            QStringLiteral(
                "设备1的记录文件“bad.csv”第6行的读数“%1”不是一个数（含有逗号），未能保存数据！")
                .arg(shown));
    }

    // A quoted reading whose text is no number whole is never taken as the number it begins
    // with: one without a comma is kept as the recording has it (and counted), one with a comma
    // (which a stored row could not keep apart from the next reading) refuses the file. Where the
    // rows carry check characters they fit the row, so the reading is all that is wrong.
    void quotedReadingsThatAreNoNumbers_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        for (const char *model :
            { "Fluke 2638A", "Fluke 1586A", "LX30-RM", "LX30-HT", "LX30-TC", "LX31" }) {
            const QString m = model;
            QTest::newRow(qPrintable(m + ", letters after the number"))
                << m << "23.4x"
                << "数据保存成功！\n其中1个读数为过载或不是数字，已按记录原样保存！";
            QTest::newRow(qPrintable(m + ", decimal comma"))
                << m << "12,5"
                << "设备1的记录文件“bad.csv”第6行的读数“12,5”不是一个数（含有逗号），"
                   "未能保存数据！";
            QTest::newRow(qPrintable(m + ", a quote and a comma"))
                << m << "1\"2,5"
                << "设备1的记录文件“bad.csv”第6行的读数“1\"2,5”不是一个数（含有逗号），"
                   "未能保存数据！";
        }
    }
    void quotedReadingsThatAreNoNumbers()
    {
        QFETCH(QString, model);
        QFETCH(QString, text);
        QFETCH(QString, message);
        Struct_Context context = importContext({ model }, 1, 9);
        QList<QByteArray> lines = family(model).write(Start, 10, 1000);
        // Channel 2 of step 4 (line 6); its check characters made over the text it holds.
        const QByteArray cell = text.toUtf8();
        QByteArray &row = lines[5];
        row = withField(model, row, readingColumn(model, 1), cell);
        QByteArray quotedCell = cell;
        quotedCell.replace('"', "\"\"");
        row.replace(',' + cell + ',', ",\"" + quotedCell + "\",");
        row.replace(',' + cell + "\r\n", ",\"" + quotedCell + "\"\r\n");
        QVERIFY(row.contains(quotedCell.prepend('"')));
        auto d = dialog(context, { recording("bad.csv", lines) });
        QCOMPARE(save(*d), message);
        QVERIFY(storedAsTold(message));
        if (message.startsWith(QStringLiteral("数据保存成功"))) {
            const QList<Tool::Struct_ParametersData> rows = Tool::getParametersData("I1");
            QCOMPARE(rows.at(4).Data.at(1), text);
            QCOMPARE(rows.at(4).Data.at(0).toDouble(), reading(1, 4));
            QCOMPARE(rows.at(4).Data.at(2).toDouble(), reading(3, 4));
        }
    }

    void unreadableCount_data()
    {
        QTest::addColumn<QString>("reading");
        QTest::addColumn<bool>("unreadable");
        QTest::addColumn<bool>("overload");
        QTest::newRow("number") << "21.5" << false << false;
        QTest::newRow("number with exponent") << "+2.345600E+01" << false << false;
        QTest::newRow("large number") << "9.8E+37" << false << false;
        QTest::newRow("overload value") << "+9.9E+37" << false << true;
        QTest::newRow("negative overload value") << "-9.9E+37" << false << true;
        QTest::newRow("overload as a float writes it") << "9.9e+37" << false << true;
        QTest::newRow("padded number") << " 21.5 " << false << false;
        QTest::newRow("OL") << "OL" << false << true;
        QTest::newRow("dashes") << "----" << false << true;
        QTest::newRow("letters") << "abc" << true << false;
        QTest::newRow("nan") << "nan" << true << false;
        QTest::newRow("inf") << "inf" << true << false;
        QTest::newRow("empty") << "" << true << false;
        QTest::newRow("overflow") << "1e999" << true << false;
    }
    void unreadableCount()
    {
        QFETCH(QString, reading);
        QFETCH(bool, unreadable);
        QFETCH(bool, overload);
        QCOMPARE(ImportSteps::unreadable(reading), unreadable);
        QCOMPARE(ImportSteps::overload(reading), overload);
    }

    // A save of a few hundred thousand rows runs beside the event loop: the busy box is up, the
    // window repaints, and closing or saving again is refused until it ends.
    void longSaveKeepsTheWindowAlive()
    {
        const int rows = 20000;
        Struct_Context context = importContext(
            { "Fluke 2638A", "Fluke 2638A", "Fluke 2638A", "Fluke 2638A" }, 3, rows - 1);
        const QString path = recording("long.csv", family("Fluke 2638A").write(Start, rows, 1000));
        auto d = dialog(context, { path, path, path, path });
        d->show();
        QVERIFY(QTest::qWaitForWindowExposed(d.get()));

        int turns = 0;
        int busyTurns = 0;
        bool held = false;
        QTimer ticker;
        connect(&ticker, &QTimer::timeout, this, [&] {
            if (!d->saving())
                return;
            ++turns;
            if (auto *busy = d->findChild<QWaiting *>(); busy && busy->isVisible()) {
                // Esc and the close button on the busy box do nothing while the save runs.
                if (++busyTurns == 2)
                    held = BusyBoxInput::survivesEscAndClose(busy);
            }
            d->update();
        });
        ticker.start(5);

        ModalResponder responder;
        responder.answer(QStringLiteral("OK"));
        responder.answer(QStringLiteral("OK"));
        auto *ok = d->findChild<QPushButton *>("pushButton_OK");
        ok->click();
        QVERIFY(d->saving());
        // A second save cannot start: the button is off until the first has reported.
        QVERIFY(!ok->isEnabled());
        ok->click();
        d->close();
        QVERIFY(responder.waitDone(120000));
        QTRY_VERIFY_WITH_TIMEOUT(!d->saving() && !QApplication::activeModalWidget(), 10000);
        ticker.stop();

        QCOMPARE(responder.seen().size(), 2);
        QCOMPARE(responder.seen().at(0).text, QStringLiteral("数据保存中，请稍候！"));
        QCOMPARE(responder.seen().at(1).text, QStringLiteral("数据保存成功！"));
        QCOMPARE(d->result(), int(QDialog::Accepted));
        QVERIFY(ok->isEnabled());
        QVERIFY2(turns >= 10, qPrintable(QString::number(turns)));
        QVERIFY(busyTurns >= 5);
        QVERIFY(held);
        QVERIFY(!d->findChild<QWaiting *>());
        QCOMPARE(count("select count(*) from ParametersData"), rows * 3);
        QCOMPARE(count("select count(*) from Parameters"), 3);
    }

    void choosingFiles()
    {
        Struct_Context context = importContext({ "LX31", "LX31" }, 1, 5);
        ParametersImport d;
        d.SetData(&context);
        QVERIFY(d.findChild<QPushButton *>("pushButton_Choice1")->isEnabled());
        QVERIFY(d.findChild<QPushButton *>("pushButton_Choice2")->isEnabled());
        QVERIFY(!d.findChild<QPushButton *>("pushButton_Choice3")->isEnabled());
        QVERIFY(!d.findChild<QPushButton *>("pushButton_Choice4")->isEnabled());
        QString next = m_files.filePath("dir/first.csv");
        d.setFileChooser(
            [&](QWidget *, const QString &caption, const QString &dir, const QString &filter) {
                [&] {
                    QCOMPARE(caption, QStringLiteral("选择文件"));
                    QCOMPARE(dir, QStringLiteral("./"));
                    QCOMPARE(filter, QStringLiteral("所有文件 (*)"));
                }();
                return next;
            });
        auto *button = d.findChild<QPushButton *>("pushButton_Choice1");
        auto *edit = d.findChild<QLineEdit *>("lineEdit_Name1");
        button->click();
        QCOMPARE(edit->text(), QStringLiteral("first.csv"));
        // Cancelled: the earlier choice stays.
        next.clear();
        button->click();
        QCOMPARE(edit->text(), QStringLiteral("first.csv"));
        QCOMPARE(d.path(0), m_files.filePath("dir/first.csv"));
        // A name typed over it is what is read; the chosen name again is the chosen file.
        edit->clear();
        QTest::keyClicks(edit, QStringLiteral(" other.csv "));
        QCOMPARE(d.path(0), QStringLiteral("other.csv"));
        edit->clear();
        QTest::keyClicks(edit, QStringLiteral("first.csv"));
        QCOMPARE(d.path(0), m_files.filePath("dir/first.csv"));
        // A field left empty names no file.
        edit->clear();
        QCOMPARE(d.path(0), QString());
        QCOMPARE(d.path(1), QString());
    }
};

QTEST_MAIN(TestParametersImport)
#include "tst_parametersimport.moc"
