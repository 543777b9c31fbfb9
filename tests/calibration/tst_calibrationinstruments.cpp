/*
 * Checks the device procedures of CalibrationInstruments against scripted driver outcomes. Each
 * test compares the exact sequence of driver calls, user messages and timed pauses that a
 * procedure makes. ScriptedInstruments overrides every driver hook so that each call draws the
 * next letter from a per-operation script and appends a journal line. A test row can then state
 * its failures as text like "field.setTemp=FFT" and its expected run as a list of strings.
 * DriverTiming is scaled to zero so waits cost nothing, and its observer journals only waits of
 * ReopenPauseMs, which puts the reopen pauses in order among the calls. Further tests cover a read
 * seen under run state 3, the choice of reference reader from a type text, and how one batch
 * becomes a channel list.
 */
#include <QtTest>

#include <cmath>

#include "CalibrationInstruments.h"
#include "Criteria.h"
#include "DriverTiming.h"

namespace {

// The procedures over scripted driver results: each driver call takes the next result of its
// script ("T" or "F"; a reference read may also be "N", a success that returns NaN) and records
// itself in the journal, as do the messages and the pauses.
class ScriptedInstruments : public CalibrationInstruments
{
public:
    // Builds on default settings, passing 5 and 0.2 through unchanged. field and criteria only
    // decide what hasField and hasCriteria report, which is how the procedures learn whether a
    // source driver and a reference driver exist.
    ScriptedInstruments(bool field, bool criteria)
        : CalibrationInstruments(
            Struct_FieldSet(), Struct_CriteriaSet(), Tool::Struct_AcquisitionDevice(), 5, 0.2)
        , withField(field)
        , withCriteria(criteria)
    {
        // Messages become "msg " journal lines so their order against the driver calls can be
        // checked, and status text is dropped. The run state is read from the public runState at
        // each call. A manual reference always yields 37.25, the value the hand-typed rows expect.
        Hooks h;
        h.message = [this](const QString &text) { journal << QStringLiteral("msg ") + text; };
        h.status = [](const QString &) {};
        h.runState = [this] { return runState; };
        h.manualReference = [] { return 37.25; };
        SetHooks(h);
        // One batch with the single channel "101", so that BatchChannelSet(0, ...) has something
        // to set up.
        Tool::Struct_ChannelConfig batch;
        batch.Number = 1;
        batch.ChannelNumber << QStringLiteral("101");
        SetBatches({ batch });
    }

    // Parses "op=letters;op=letters" into the script table; a later entry for the same op replaces
    // an earlier one. Every part must contain '=', because kv.at(1) is read without a check.
    void script(const QString &spec)
    {
        for (const QString &part : spec.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const QStringList kv = part.split(QLatin1Char('='));
            scripts.insert(kv.at(0), kv.at(1));
        }
    }

    // Every driver call, message and observed pause, in call order; the tests compare it whole
    // against the expected list.
    QStringList journal;
    // Handed to the procedures through the runState hook; stopSeenAfterTheRead sets it to 3.
    int runState = 1;

protected:
    bool hasField() const override { return withField; }
    bool hasCriteria() const override { return withCriteria; }
    bool collectionOpen() override { return take("unit.open"); }
    bool collectionClose() override { return take("unit.close"); }
    bool collectionSetChannel(const QList<Collection::Channel> &) override
    {
        return take("unit.setChannel");
    }
    // A good read yields the single value "1.0", which the scan rows check; a failed read leaves
    // values empty.
    bool collectionRead(QStringList &values) override
    {
        const bool ok = take("unit.read");
        values = ok ? QStringList { "1.0" } : QStringList();
        return ok;
    }
    bool fieldOpen() override { return take("field.open"); }
    bool fieldClose() override { return take("field.close"); }
    bool fieldSetUnit(QString &error) override
    {
        const bool ok = take("field.setUnit");
        if (!ok)
            error = QStringLiteral("driver text");
        return ok;
    }
    bool fieldSetTemp(double, QString &) override { return take("field.setTemp"); }
    // Always reports stable at 120.004, so only the returned success depends on the script; after
    // a success the stability row checks StabilityFlag.
    bool fieldReadStability(bool &stable, double &temperature, QString &) override
    {
        temperature = 120.004;
        stable = true;
        return take("field.stability");
    }
    bool criteriaOpen() override { return take("ref.open"); }
    bool criteriaClose() override { return take("ref.close"); }
    bool criteriaSetProbe() override { return take("ref.setProbe"); }
    // Journals a plain "ref.read" even when the read fails, so the reference rows show a failure
    // only through the recovery that follows. 'N' succeeds but returns NaN, which the "no number"
    // row expects to be treated as a failed try.
    bool criteriaRead(double &t, QString &) override
    {
        const QChar r = next("ref.read");
        journal << QStringLiteral("ref.read");
        t = r == QLatin1Char('N') ? std::nan("") : 100.5;
        return r != QLatin1Char('F');
    }

private:
    // Consumes one letter of the op's script; when the script is used up or was never given, every
    // call gets 'T'. For example, "FFT" gives F, F, T and then T for good.
    QChar next(const QString &op)
    {
        QString &s = scripts[op];
        if (s.isEmpty())
            return QLatin1Char('T');
        const QChar c = s.at(0);
        s.remove(0, 1);
        return c;
    }
    // Any letter but 'F' is a success; a failure is journaled as "op F".
    bool take(const QString &op)
    {
        const bool ok = next(op) != QLatin1Char('F');
        journal << op + (ok ? QString() : QStringLiteral(" F"));
        return ok;
    }

    bool withField;
    bool withCriteria;
    QHash<QString, QString> scripts;
};

} // namespace

class TestCalibrationInstruments : public QObject
{
    Q_OBJECT

private slots:
    void procedures_data();
    void procedures();
    void stopSeenAfterTheRead();
    void referenceSelection_data();
    void referenceSelection();
    void batchChannelList();
};

// Each row names a procedure, whether the source and reference drivers exist, the script, and the
// expected return value, error text and journal. The error column is compared on success too,
// where it must stay empty.
void TestCalibrationInstruments::procedures_data()
{
    QTest::addColumn<QString>("procedure");
    QTest::addColumn<bool>("field");
    QTest::addColumn<bool>("criteria");
    QTest::addColumn<QString>("script");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QStringList>("journal");

    const QString setTempMsg = QStringLiteral("msg 设置温场温度失败，请检查温场设备！");
    const QString fieldLink = QStringLiteral("msg 温场连接失败，请检查温场设备！");
    // Each failed set point closes the source, reports, reopens and pauses before trying again.
    // Here the third try succeeds.
    QTest::newRow("set point: third try succeeds")
        << "setTemp" << true << true << "field.setTemp=FFT" << true << ""
        << QStringList { "field.setTemp F", "field.close", setTempMsg, "field.open",
               "pause calibration-field-reopen", "field.setTemp F", "field.close", setTempMsg,
               "field.open", "pause calibration-field-reopen", "field.setTemp" };
    // A failed reopen still pauses, then gives a second message and one more open; when that open
    // succeeds, the set point is tried again.
    QTest::newRow("set point: failed first reopen, good second")
        << "setTemp" << true << true << "field.setTemp=FT;field.open=FT" << true << ""
        << QStringList { "field.setTemp F", "field.close", setTempMsg, "field.open F",
               "pause calibration-field-reopen", fieldLink, "field.open", "field.setTemp" };
    // When the second open also fails, the procedure ends with an error and makes no further set
    // point call.
    QTest::newRow("set point: both reopens fail")
        << "setTemp" << true << true << "field.setTemp=F;field.open=FF" << false
        << "温场连接失败,请退出查看原因!"
        << QStringList { "field.setTemp F", "field.close", setTempMsg, "field.open F",
               "pause calibration-field-reopen", fieldLink, "field.open F" };
    // After the third failed set point the source is still reopened and paused for, but no fourth
    // try follows. The result is false with the link error even though the last reopen succeeded.
    QTest::newRow("set point: three failures, recovery after the last")
        << "setTemp" << true << true << "field.setTemp=FFF" << false
        << "温场连接失败,请退出查看原因!"
        << QStringList { "field.setTemp F", "field.close", setTempMsg, "field.open",
               "pause calibration-field-reopen", "field.setTemp F", "field.close", setTempMsg,
               "field.open", "pause calibration-field-reopen", "field.setTemp F", "field.close",
               setTempMsg, "field.open", "pause calibration-field-reopen" };
    // With no source driver the set point succeeds without any driver call.
    QTest::newRow("set point: no source driver")
        << "setTemp" << false << true << "" << true << "" << QStringList {};

    const QString stabMsg = QStringLiteral("msg 获取温场稳定状态失败，请检查温场设备！");
    // Unlike the set point, a good reopen in the stability check goes straight on without a pause;
    // only a failed reopen pauses, under its own name.
    QTest::newRow("stability: good reopen, no pause")
        << "stability" << true << true << "field.stability=FT" << true << ""
        << QStringList { "field.stability F", "field.close", stabMsg, "field.open",
               "field.stability" };
    QTest::newRow("stability: failed reopen pauses, asks, reopens")
        << "stability" << true << true << "field.stability=FT;field.open=FT" << true << ""
        << QStringList { "field.stability F", "field.close", stabMsg, "field.open F",
               "pause calibration-stability-reopen", fieldLink, "field.open", "field.stability" };
    QTest::newRow("stability: gives up")
        << "stability" << true << true << "field.stability=F;field.open=FF" << false
        << "温场连接失败,请退出检查问题!"
        << QStringList { "field.stability F", "field.close", stabMsg, "field.open F",
               "pause calibration-stability-reopen", fieldLink, "field.open F" };

    const QString chMsg = QStringLiteral("msg 通道设置失败，请检查采集设备！");
    // The reference probe is selected after the channels only when a reference driver exists, as
    // the manual-reference row below shows. Channel recovery never pauses.
    QTest::newRow("channels: second set-up after a reopen")
        << "channels" << true << true << "unit.setChannel=FT" << true << ""
        << QStringList { "unit.setChannel F", "unit.close", chMsg, "unit.open", "unit.setChannel",
               "ref.setProbe" };
    // A failed reopen and a second failed set-up each end the procedure, each with its own error
    // text.
    QTest::newRow("channels: reopen fails")
        << "channels" << true << true << "unit.setChannel=F;unit.open=F" << false
        << "采集设备连接失败!"
        << QStringList { "unit.setChannel F", "unit.close", chMsg, "unit.open F" };
    QTest::newRow("channels: second set-up fails")
        << "channels" << true << true << "unit.setChannel=FF" << false << "通道初始化失败!"
        << QStringList { "unit.setChannel F", "unit.close", chMsg, "unit.open",
               "unit.setChannel F" };
    QTest::newRow("channels: reference probe refused")
        << "channels" << true << true << "ref.setProbe=F" << false << "温度标准初始化错误!"
        << QStringList { "unit.setChannel", "ref.setProbe F" };
    QTest::newRow("channels: manual reference")
        << "channels" << true << false << "" << true << "" << QStringList { "unit.setChannel" };

    const QString scanMsg = QStringLiteral("msg 获取采集数据失败，请检查采集设备！");
    const QString scanLink = QStringLiteral("msg 连接采集设备失败，请检查采集设备！");
    // Each failed read closes the unit, reports, reopens it and sets the channels again. The third
    // failure gives up even though its reopen succeeded, and scan recovery journals no pauses.
    QTest::newRow("scan: third failure ends even after a good reopen")
        << "scan" << true << true << "unit.read=FFF" << false << "采集设备打开失败,请重试!"
        << QStringList { "unit.read F", "unit.close", scanMsg, "unit.open", "unit.setChannel",
               "unit.read F", "unit.close", scanMsg, "unit.open", "unit.setChannel", "unit.read F",
               "unit.close", scanMsg, "unit.open", "unit.setChannel" };
    QTest::newRow("scan: failed first reopen, good second")
        << "scan" << true << true << "unit.read=FT;unit.open=FT" << true << ""
        << QStringList { "unit.read F", "unit.close", scanMsg, "unit.open F", scanLink, "unit.open",
               "unit.setChannel", "unit.read" };
    // A reopen whose channel set-up is refused is handled like a failed open: the link message and
    // a second open follow, and the second refusal ends the scan.
    QTest::newRow("scan: set-up refused after the reopen counts as a failed reopen")
        << "scan" << true << true << "unit.read=F;unit.setChannel=FF" << false
        << "采集设备打开失败,请重试!"
        << QStringList { "unit.read F", "unit.close", scanMsg, "unit.open", "unit.setChannel F",
               scanLink, "unit.open", "unit.setChannel F" };

    const QString refMsg = QStringLiteral("msg 获取标准温度失败，请检查设备！");
    // With a source driver, a failed reference read closes both the source and the reference. It
    // then reopens the source and the reference, pausing after each, selects the probe and reads
    // again.
    QTest::newRow("reference: with a source, both reopened")
        << "reference" << true << true << "ref.read=FT" << true << ""
        << QStringList { "ref.read", "field.close", "ref.close", refMsg, "field.open",
               "pause calibration-reference-field-reopen", "ref.open",
               "pause calibration-reference-reopen", "ref.setProbe", "ref.read" };
    // With no source only the reference is cycled, and the NaN read counts as a failure.
    QTest::newRow("reference: no number is a failed try")
        << "reference" << false << true << "ref.read=NT" << true << ""
        << QStringList { "ref.read", "ref.close", refMsg, "ref.open",
               "pause calibration-reference-reopen", "ref.setProbe", "ref.read" };
    // A failed reference reopen closes the reference again before its second message and open.
    QTest::newRow("reference: failed reopen, good second")
        << "reference" << false << true << "ref.read=FT;ref.open=FT" << true << ""
        << QStringList { "ref.read", "ref.close", refMsg, "ref.open F",
               "pause calibration-reference-reopen", "ref.close",
               "msg 连接标准设备失败，请检查标准设备！", "ref.open", "ref.setProbe", "ref.read" };
    // Two failed source opens end the procedure before the reference is reopened.
    QTest::newRow("reference: source reopen fails twice")
        << "reference" << true << true << "ref.read=F;field.open=FF" << false
        << "温度标准打开失败,请重试!"
        << QStringList { "ref.read", "field.close", "ref.close", refMsg, "field.open F",
               "pause calibration-reference-field-reopen", "msg 连接温场设备失败，请检查温场设备！",
               "field.open F" };
    // A hand-typed reference makes no driver call; the value comes from the manualReference hook.
    QTest::newRow("reference: hand-typed")
        << "reference" << true << false << "" << true << "" << QStringList {};

    // Devices open in the order unit, source, source unit setting, reference. Each failure closes
    // what was already open, and a refused unit setting passes the driver's own error text
    // through.
    QTest::newRow("open: all three")
        << "open" << true << true << "" << true << ""
        << QStringList { "unit.open", "field.open", "field.setUnit", "ref.open" };
    QTest::newRow("open: unit fails")
        << "open" << true << true << "unit.open=F" << false << "采集设备打开失败,请重试!"
        << QStringList { "unit.open F" };
    QTest::newRow("open: source fails")
        << "open" << true << true << "field.open=F" << false << "温场设备打开失败,请重试!"
        << QStringList { "unit.open", "field.open F", "unit.close" };
    QTest::newRow("open: unit refused by the source")
        << "open" << true << true << "field.setUnit=F" << false << "driver text"
        << QStringList { "unit.open", "field.open", "field.setUnit F", "unit.close",
               "field.close" };
    QTest::newRow("open: reference fails, unit and source closed")
        << "open" << true << true << "ref.open=F" << false << "温度标准打开失败,请重试!"
        << QStringList { "unit.open", "field.open", "field.setUnit", "ref.open F", "unit.close",
               "field.close" };
    QTest::newRow("open: manual reference, no source driver")
        << "open" << false << false << "" << true << "" << QStringList { "unit.open" };
}

void TestCalibrationInstruments::procedures()
{
    QFETCH(QString, procedure);
    QFETCH(bool, field);
    QFETCH(bool, criteria);
    QFETCH(QString, script);
    QFETCH(bool, result);
    QFETCH(QString, error);
    QFETCH(QStringList, journal);

    // A zero scale makes every timed wait instant, and the counters are reset so each row starts
    // alike.
    DriverTiming::Scale instant(0.0);
    DriverTiming::resetCounters();
    ScriptedInstruments inst(field, criteria);
    // Only waits equal to ReopenPauseMs are journaled; all other waits are ignored. The lambda
    // holds inst by reference, so it is removed before inst goes out of scope.
    DriverTiming::setObserver([&inst](const char *what, int ms) {
        if (ms == CalibrationInstruments::ReopenPauseMs)
            inst.journal << QStringLiteral("pause ") + QString::fromLatin1(what);
    });
    // A scan needs its channels set up first. That set-up runs before the script is loaded, so it
    // always succeeds, and its journal lines are cleared to leave only the scan.
    if (procedure == QLatin1String("scan")) {
        QString e;
        QVERIFY(inst.BatchChannelSet(0, e));
        inst.journal.clear();
    }
    inst.script(script);

    QString e;
    bool ok = false;
    if (procedure == QLatin1String("setTemp")) {
        ok = inst.FieldSetTemp(121.0, e);
    } else if (procedure == QLatin1String("stability")) {
        ok = inst.FieldGetStability(e);
        if (ok)
            QVERIFY(inst.StabilityFlag.load());
    } else if (procedure == QLatin1String("channels")) {
        ok = inst.BatchChannelSet(0, e);
    } else if (procedure == QLatin1String("scan")) {
        QStringList values;
        ok = inst.CollectionGetData(values, e);
        if (ok)
            QCOMPARE(values, QStringList { "1.0" });
    } else if (procedure == QLatin1String("reference")) {
        double t = 0;
        ok = inst.CriteriaGetData(t, e);
        if (ok)
            QCOMPARE(t, criteria ? 100.5 : 37.25);
    } else if (procedure == QLatin1String("open")) {
        ok = inst.DeviceOpen(e);
    }
    DriverTiming::setObserver({});
    QCOMPARE(inst.journal, journal);
    QCOMPARE(ok, result);
    QCOMPARE(e, error);
}

// Under run state 3 the read result is not used. The failed read gets no close or reopen, the
// error text passed in stays unchanged, and a successful read is refused as well.
void TestCalibrationInstruments::stopSeenAfterTheRead()
{
    ScriptedInstruments inst(true, true);
    inst.runState = 3;
    inst.script(QStringLiteral("unit.read=F"));
    QStringList values;
    QString e = QStringLiteral("kept");
    QVERIFY(!inst.CollectionGetData(values, e));
    QCOMPARE(e, QStringLiteral("kept"));
    QCOMPARE(inst.journal, QStringList { "unit.read F" });
    // A good read during a stop is not taken either.
    inst.journal.clear();
    QVERIFY(!inst.CollectionGetData(values, e));
    QCOMPARE(inst.journal, QStringList { "unit.read" });
}

void TestCalibrationInstruments::referenceSelection_data()
{
    QTest::addColumn<QString>("type");
    // -1 means SelectCriteria returned null, as the manual type expects; the other types map to a
    // device or a source reference.
    QTest::addColumn<int>("mode"); // -1: none
    QTest::newRow("manual") << "手动" << -1;
    QTest::newRow("2638A reference input") << "2638A-CH001" << int(Criteria::DeviceReference);
    QTest::newRow("1586A reference input") << "1586A-CH001" << int(Criteria::DeviceReference);
    QTest::newRow("source's input") << "FENRA-D-R" << int(Criteria::SourceReference);
}

void TestCalibrationInstruments::referenceSelection()
{
    QFETCH(QString, type);
    QFETCH(int, mode);
    // The caller owns the returned Criteria, so it is deleted after the check.
    Criteria *c = CalibrationInstruments::SelectCriteria(type, nullptr, nullptr);
    QCOMPARE(c ? c->mode : -1, mode);
    delete c;
}

// The per-channel lists here have unequal lengths. A missing entry gives empty text, and a number
// that does not parse ("x") gives 0. The function text becomes range, the batch's Way becomes each
// channel's compensation, and a batch index past the end gives an empty list.
void TestCalibrationInstruments::batchChannelList()
{
    Tool::Struct_ChannelConfig b;
    b.Number = 2;
    b.ChannelNumber = QStringList { "101", "102" };
    b.ChannelType = QStringList { "热电阻", "热电偶" };
    b.ChannelFunction = QStringList { "PT385", "K" };
    b.ChannelWire = QStringList { "四线制" }; // short: the second is empty
    b.ChannelUnit = QStringList { "℃", "℃" };
    b.MX_B_M = QStringList { "1.5", "x" };
    b.MX_B_B = QStringList { "-0.25", "0.1" };
    b.A_C0 = QStringList { "3.9083e-3", "" };
    b.Way = QStringLiteral("内部");
    b.Temp = QStringLiteral("0");
    // Set up without hooks; GetBatchChannel only reads the batches.
    CalibrationInstruments inst(
        Struct_FieldSet(), Struct_CriteriaSet(), Tool::Struct_AcquisitionDevice(), 1, 0.1);
    inst.SetBatches({ b });
    const QList<Collection::Channel> ch = inst.GetBatchChannel(0);
    QCOMPARE(ch.size(), 2);
    QCOMPARE(ch.at(0).range, QStringLiteral("PT385"));
    QCOMPARE(ch.at(0).MX_B_M, 1.5f);
    QCOMPARE(ch.at(0).MX_B_B, -0.25f);
    QCOMPARE(ch.at(0).A_C0, QStringLiteral("3.9083e-3"));
    QCOMPARE(ch.at(1).MX_B_M, 0.0f);
    QVERIFY(ch.at(1).wire.isEmpty());
    QCOMPARE(ch.at(1).compensation, QStringLiteral("内部"));
    QVERIFY(inst.GetBatchChannel(1).isEmpty());
}

QTEST_GUILESS_MAIN(TestCalibrationInstruments)
#include "tst_calibrationinstruments.moc"
