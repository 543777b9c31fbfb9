#include <QLocale>
#include <QtTest>

#include <clocale>
#include <cstring>
#include <memory>

#include "CollectionLX30_RM.h"
#include "Criteria.h"
#include "CriteriaFactory.h"
#include "Field.h"

namespace {

// The error expected whenever a role's device pointer is null.
const QString Undefined = QStringLiteral("未定义设备！");
// Placed in the error argument before each call, so that it shows when a call left that argument
// alone.
const QString Untouched = QStringLiteral("(caller's text)");

// An acquisition unit whose reference input is scripted and whose calls are written down. Built
// on a real driver so that only the reference operations need to be given.
class ScriptedUnit : public CollectionLX30_RM
{
public:
    // Records the call and answers with referenceResult, as every scripted operation here does.
    bool SetReference() override
    {
        calls << QStringLiteral("SetReference");
        return referenceResult;
    }

    bool GetReference(QString &value) override
    {
        calls << QStringLiteral("GetReference");
        // The value is written only on success, so after a failure the caller's text is unchanged.
        if (referenceResult)
            value = referenceText;
        return referenceResult;
    }

    bool SetReferenceChannel(QString range, QString wire, QString A_C0, QString B_C1, QString C_C2,
        QString D_C3, QString R0_C4, QString A4_C5, QString B4_C6) override
    {
        calls << QStringLiteral("SetReferenceChannel");
        // The arguments are kept in the unit's own order, so a test can check how SetProbe maps
        // its parameters onto the channel.
        channelArguments = QStringList { range, wire, A_C0, B_C1, C_C2, D_C3, R0_C4, A4_C5, B4_C6 };
        return referenceResult;
    }

    bool ReadSerialNumber(QString &sn) override
    {
        calls << QStringLiteral("ReadSerialNumber");
        // On success, gives a fixed identity that the thermometer is expected to pass through as
        // its serial number.
        if (referenceResult)
            sn = QStringLiteral("FLUKE,2638A,9001,1.0");
        return referenceResult;
    }

    // One switch for every scripted operation, true by default.
    bool referenceResult = true;
    // The text GetReference hands back. Tests set it per row; an empty text stands for a unit with
    // no scan value yet.
    QString referenceText;
    QStringList calls;
    QStringList channelArguments;
};

// A temperature source whose reference input is scripted.
class ScriptedSource : public Field
{
public:
    bool ReadSerialNumber(QString &sn, QString &error) override
    {
        calls << QStringLiteral("ReadSerialNumber");
        // On failure, fills the error with the source's own text, which the source rows expect to
        // see unchanged.
        if (!result) {
            error = QStringLiteral("source error");
            return false;
        }
        sn = QStringLiteral("FENRA-D1-R 42");
        return true;
    }

    bool SetTempUnit(QString, QString &) override { return record("SetTempUnit"); }
    bool SetTemp(double, QString &) override { return record("SetTemp"); }

    bool ReadTemp(double &temperature, QString &error) override
    {
        calls << QStringLiteral("ReadTemp");
        if (!result) {
            error = QStringLiteral("source error");
            return false;
        }
        // The fixed reading that the source rows expect to get back.
        temperature = 121.034;
        return true;
    }

    bool ReadStability(bool &, double &, int, double, QString &) override
    {
        return record("ReadStability");
    }

    bool Stop(QString &) override { return record("Stop"); }

    bool result = true;
    QStringList calls;

private:
    // Operations the thermometer is not expected to use always fail and are logged, so any use of
    // them shows in the call list.
    bool record(const char *name)
    {
        calls << QString::fromLatin1(name);
        return false;
    }
};

// Plain is a thermometer of its own. The Missing setups pass a null device of one kind to choose
// that role with no device behind it.
enum class Setup { Plain, UnitMissing, Unit, SourceMissing, Source };

struct Rig
{
    explicit Rig(Setup setup)
    {
        switch (setup) {
        case Setup::Plain:
            criteria.reset(new Criteria());
            break;
        case Setup::UnitMissing:
            // The cast chooses the Collection constructor; a bare nullptr would be ambiguous
            // between the two pointer overloads.
            criteria.reset(new Criteria(static_cast<Collection *>(nullptr)));
            break;
        case Setup::Unit:
            unit.reset(new ScriptedUnit());
            criteria.reset(new Criteria(unit.get()));
            break;
        case Setup::SourceMissing:
            criteria.reset(new Criteria(static_cast<Field *>(nullptr)));
            break;
        case Setup::Source:
            source.reset(new ScriptedSource());
            criteria.reset(new Criteria(source.get()));
            break;
        }
    }

    // Reports the calls of whichever device the setup built. Plain and Missing setups give an
    // empty list.
    QStringList calls() const
    {
        if (unit)
            return unit->calls;
        if (source)
            return source->calls;
        return QStringList();
    }

    void setResult(bool ok)
    {
        if (unit)
            unit->referenceResult = ok;
        if (source)
            source->result = ok;
    }

    // The unit and source outlive the thermometer standing in for them, as in a calibration.
    std::unique_ptr<ScriptedUnit> unit;
    std::unique_ptr<ScriptedSource> source;
    // Declared last so that it is destroyed first, before the unit or source it points to.
    std::unique_ptr<Criteria> criteria;
};

} // namespace

// Lets Setup serve as a QTest data column.
Q_DECLARE_METATYPE(Setup)

class TstCriteria : public QObject
{
    Q_OBJECT

private slots:
    void factory_data();
    void factory();
    void constructorsSetTheMode_data();
    void constructorsSetTheMode();
    void openSwitchesTheUnitsReferenceOn_data();
    void openSwitchesTheUnitsReferenceOn();
    void readSerialNumber_data();
    void readSerialNumber();
    void readTemp_data();
    void readTemp();
    void setProbe_data();
    void setProbe();
    void setProbeHandsTheUnitItsChannelOrder();
    void coefficientTextReadsBackExactly_data();
    void coefficientTextReadsBackExactly();
    void coefficientTextIgnoresTheLocale();
};

void TstCriteria::factory_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("className");

    QTest::newRow("1551") << "FLUKE 1551"
                          << "CriteriaFluke155X";
    QTest::newRow("1552") << "FLUKE 1552"
                          << "CriteriaFluke155X";
    QTest::newRow("1523") << "FLUKE 1523"
                          << "CriteriaFluke152X";
    QTest::newRow("1524 channel 1") << "FLUKE 1524-1"
                                    << "CriteriaFluke152X";
    QTest::newRow("1524 channel 2") << "FLUKE 1524-2"
                                    << "CriteriaFluke152X_2";
    QTest::newRow("RT90") << "VELQO RT90A"
                          << "CriteriaVelqoRT90";
    QTest::newRow("RT55A") << "VQ RT55A"
                           << "CriteriaRT55A";
    QTest::newRow("1524 without channel") << "FLUKE 1524"
                                          << "";
    QTest::newRow("lower case") << "fluke 1523"
                                << "";
    QTest::newRow("trailing blank") << "FLUKE 1551 "
                                    << "";
    QTest::newRow("RT55A without maker") << "RT55A"
                                         << "";
    QTest::newRow("manual") << "手动"
                            << "";
    QTest::newRow("empty") << ""
                           << "";
}

void TstCriteria::factory()
{
    QFETCH(QString, model);
    QFETCH(QString, className);

    std::unique_ptr<Criteria> criteria(newCriteria(model));
    if (className.isEmpty()) {
        QVERIFY(!criteria);
        return;
    }
    QVERIFY(criteria);
    QCOMPARE(QString::fromLatin1(criteria->metaObject()->className()), className);
    // A thermometer of its own stands in for nothing.
    QCOMPARE(criteria->mode, int(Criteria::NoDevice));
    QVERIFY(!criteria->collection);
    QVERIFY(!criteria->field);
}

void TstCriteria::constructorsSetTheMode_data()
{
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<int>("mode");

    // The modes are 0, 10 and 20. A null device still sets the mode of its kind.
    QTest::newRow("plain") << Setup::Plain << 0;
    QTest::newRow("unit") << Setup::Unit << 10;
    QTest::newRow("no unit") << Setup::UnitMissing << 10;
    QTest::newRow("source") << Setup::Source << 20;
    QTest::newRow("no source") << Setup::SourceMissing << 20;
}

void TstCriteria::constructorsSetTheMode()
{
    QFETCH(Setup, setup);
    QFETCH(int, mode);

    Rig rig(setup);
    QCOMPARE(rig.criteria->mode, mode);
    // The pointer of the chosen kind is stored as given, and the other kind stays null.
    QCOMPARE(rig.criteria->collection, static_cast<Collection *>(rig.unit.get()));
    QCOMPARE(rig.criteria->field, static_cast<Field *>(rig.source.get()));
}

void TstCriteria::openSwitchesTheUnitsReferenceOn_data()
{
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<bool>("unitAgrees");
    QTest::addColumn<QStringList>("calls");

    QTest::newRow("plain") << Setup::Plain << true << QStringList();
    QTest::newRow("unit") << Setup::Unit << true << QStringList { "SetReference" };
    // Its answer plays no part: the unit is opened and judged by its owner.
    QTest::newRow("unit refuses") << Setup::Unit << false << QStringList { "SetReference" };
    QTest::newRow("no unit") << Setup::UnitMissing << true << QStringList();
    QTest::newRow("source") << Setup::Source << true << QStringList();
    QTest::newRow("no source") << Setup::SourceMissing << true << QStringList();
}

void TstCriteria::openSwitchesTheUnitsReferenceOn()
{
    QFETCH(Setup, setup);
    QFETCH(bool, unitAgrees);
    QFETCH(QStringList, calls);

    Rig rig(setup);
    rig.setResult(unitAgrees);
    // Open returns true in every row, including the one where the unit refuses to switch its
    // reference on.
    QVERIFY(rig.criteria->Open(QStringLiteral("/dev/ttyS0"), 9600));
    QCOMPARE(rig.calls(), calls);
    QVERIFY(rig.criteria->Close());
    QString reply = QStringLiteral("kept");
    // After Close, reads and writes fail and leave the reply as it was. The second comparison of
    // the call list shows that neither reached the device.
    QVERIFY(!rig.criteria->ReadData(reply));
    QCOMPARE(reply, QStringLiteral("kept"));
    QVERIFY(!rig.criteria->WriteData(QStringLiteral("*IDN?\r\n")));
    QCOMPARE(rig.calls(), calls);
}

void TstCriteria::readSerialNumber_data()
{
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<bool>("deviceAgrees");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("sn");
    QTest::addColumn<QString>("error");

    // Plain fails but leaves the error alone, while a null device writes Undefined into it.
    QTest::newRow("plain") << Setup::Plain << true << false << "" << Untouched;
    QTest::newRow("no unit") << Setup::UnitMissing << true << false << "" << Undefined;
    QTest::newRow("unit") << Setup::Unit << true << true << "FLUKE,2638A,9001,1.0" << Untouched;
    // The unit gives no text of its own: the caller shows its message.
    QTest::newRow("unit fails") << Setup::Unit << false << false << "" << Untouched;
    QTest::newRow("no source") << Setup::SourceMissing << true << false << "" << Undefined;
    QTest::newRow("source") << Setup::Source << true << true << "FENRA-D1-R 42" << Untouched;
    QTest::newRow("source fails") << Setup::Source << false << false << ""
                                  << "source error";
}

void TstCriteria::readSerialNumber()
{
    QFETCH(Setup, setup);
    QFETCH(bool, deviceAgrees);
    QFETCH(bool, ok);
    QFETCH(QString, sn);
    QFETCH(QString, error);

    Rig rig(setup);
    rig.setResult(deviceAgrees);
    QString gotSn;
    QString gotError = Untouched;
    // gotSn starts empty, so the rows expecting "" also show that a failure writes no serial
    // number.
    QCOMPARE(rig.criteria->ReadSerialNumber(gotSn, gotError), ok);
    QCOMPARE(gotSn, sn);
    QCOMPARE(gotError, error);
}

void TstCriteria::readTemp_data()
{
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<bool>("deviceAgrees");
    QTest::addColumn<QString>("reference"); // the unit's reference text
    QTest::addColumn<bool>("ok");
    QTest::addColumn<double>("t");
    QTest::addColumn<QString>("error");

    const QString probe = QStringLiteral("探头异常！");
    const QString noReading = QStringLiteral("读数据超时！");
    // -1.0 is the value t holds before the call. Each refusal must leave it there, so a failed
    // read never yields a temperature.
    QTest::newRow("plain") << Setup::Plain << true << "" << false << -1.0 << Untouched;
    QTest::newRow("no unit") << Setup::UnitMissing << true << "" << false << -1.0 << Undefined;
    QTest::newRow("unit") << Setup::Unit << true << "23.456" << true << 23.456 << Untouched;
    QTest::newRow("unit, scientific")
        << Setup::Unit << true << "+1.21034E+02" << true << 121.034 << Untouched;
    QTest::newRow("unit, below zero")
        << Setup::Unit << true << " -38.8344 " << true << -38.8344 << Untouched;
    // Nothing that is not a temperature may pass as 0 ℃.
    QTest::newRow("unit, OL") << Setup::Unit << true << "OL" << false << -1.0 << probe;
    QTest::newRow("unit, ol") << Setup::Unit << true << "ol" << false << -1.0 << probe;
    QTest::newRow("unit, garbage") << Setup::Unit << true << "2#.4" << false << -1.0 << probe;
    // ±9.9E+37 parse as numbers but are refused as overload readings.
    QTest::newRow("unit, overload") << Setup::Unit << true << "+9.9E+37" << false << -1.0 << probe;
    QTest::newRow("unit, negative overload")
        << Setup::Unit << true << "-9.9E+37" << false << -1.0 << probe;
    QTest::newRow("unit, not a number") << Setup::Unit << true << "nan" << false << -1.0 << probe;
    QTest::newRow("unit, infinite") << Setup::Unit << true << "inf" << false << -1.0 << probe;
    // The unit empties its reference value when a scan starts: no scan, no temperature.
    QTest::newRow("unit, no value yet") << Setup::Unit << true << "" << false << -1.0 << noReading;
    // GetReference fails here, so the row's 23.456 is never handed back. The error stays as the
    // caller set it.
    QTest::newRow("unit fails") << Setup::Unit << false << "23.456" << false << -1.0 << Untouched;
    QTest::newRow("no source") << Setup::SourceMissing << true << "" << false << -1.0 << Undefined;
    // The source rows read the scripted 121.034; the reference column plays no part in them.
    QTest::newRow("source") << Setup::Source << true << "" << true << 121.034 << Untouched;
    QTest::newRow("source fails") << Setup::Source << false << "" << false << -1.0
                                  << "source error";
}

void TstCriteria::readTemp()
{
    QFETCH(Setup, setup);
    QFETCH(bool, deviceAgrees);
    QFETCH(QString, reference);
    QFETCH(bool, ok);
    QFETCH(double, t);
    QFETCH(QString, error);

    Rig rig(setup);
    rig.setResult(deviceAgrees);
    // Only the unit takes the reference text.
    if (rig.unit)
        rig.unit->referenceText = reference;
    double gotT = -1.0;
    QString gotError = Untouched;
    QCOMPARE(rig.criteria->ReadTemp(gotT, gotError), ok);
    QCOMPARE(gotT, t);
    QCOMPARE(gotError, error);
}

void TstCriteria::setProbe_data()
{
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<bool>("deviceAgrees");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QStringList>("calls");

    QTest::newRow("plain") << Setup::Plain << true << false << QStringList();
    QTest::newRow("no unit") << Setup::UnitMissing << true << false << QStringList();
    // In the unit rows, SetReferenceChannel is called once and SetProbe returns the unit's answer.
    QTest::newRow("unit") << Setup::Unit << true << true << QStringList { "SetReferenceChannel" };
    QTest::newRow("unit refuses") << Setup::Unit << false << false
                                  << QStringList { "SetReferenceChannel" };
    // The source's reference input keeps its own probe settings.
    QTest::newRow("source") << Setup::Source << true << true << QStringList();
    // The source rows succeed whatever the source would answer, and they make no call to it.
    QTest::newRow("source, failing") << Setup::Source << false << true << QStringList();
    QTest::newRow("no source") << Setup::SourceMissing << true << false << QStringList();
}

void TstCriteria::setProbe()
{
    QFETCH(Setup, setup);
    QFETCH(bool, deviceAgrees);
    QFETCH(bool, ok);
    QFETCH(QStringList, calls);

    Rig rig(setup);
    rig.setResult(deviceAgrees);
    QCOMPARE(rig.criteria->SetProbe(QStringLiteral("100Ω"), QStringLiteral("四线制"), -5.775e-7,
                 -4.183e-12, 0.0, 100.0, 3.9083e-3, 0.0, 0.0),
        ok);
    QCOMPARE(rig.calls(), calls);
}

void TstCriteria::setProbeHandsTheUnitItsChannelOrder()
{
    // SetProbe takes B, C, D, R0, A, A4, B4; the unit's channel takes A_C0 first.
    Rig rig(Setup::Unit);
    // A = 1 comes fifth in SetProbe but first in the unit's channel: A, B, C, D, R0, A4, B4 arrive
    // as 1 to 7. Whole numbers are written without decimals.
    QVERIFY(rig.criteria->SetProbe(
        QStringLiteral("400Ω"), QStringLiteral("三线制"), 2.0, 3.0, 4.0, 5.0, 1.0, 6.0, 7.0));
    QCOMPARE(rig.unit->channelArguments,
        QStringList({ "400Ω", "三线制", "1", "2", "3", "4", "5", "6", "7" }));

    // Small coefficients reach the unit whole, not cut to six decimals.
    QVERIFY(rig.criteria->SetProbe(QStringLiteral("100Ω"), QStringLiteral("四线制"), -5.775e-7,
        -4.183e-12, 0.0, 100.0, 3.9083e-3, 0.0, 0.0));
    const QStringList sent = rig.unit->channelArguments;
    QCOMPARE(sent.mid(2).size(), 7);
    QCOMPARE(sent.at(2).toDouble(), 3.9083e-3);
    QCOMPARE(sent.at(3).toDouble(), -5.775e-7);
    QCOMPARE(sent.at(4).toDouble(), -4.183e-12);
    QCOMPARE(sent.at(5), QStringLiteral("0"));
    QCOMPARE(sent.at(6), QStringLiteral("100"));
}

void TstCriteria::coefficientTextReadsBackExactly_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");

    // Each text must read back to the same bits. Small magnitudes such as 5.775e-7 and 4.9e-7 come
    // out in exponent form with a two-digit exponent, while 0.0039083 and 12345678.901 stay in
    // plain notation.
    QTest::newRow("A") << 3.9083e-3 << "0.0039083";
    QTest::newRow("B") << -5.775e-7 << "-5.775e-07";
    QTest::newRow("C") << -4.183e-12 << "-4.183e-12";
    QTest::newRow("R0") << 100.0 << "100";
    QTest::newRow("zero") << 0.0 << "0";
    // One third needs 16 significant digits to read back to the same double, far more than six
    // decimals would keep.
    QTest::newRow("a fitted value") << 1.0 / 3.0 << "0.3333333333333333";
    QTest::newRow("below half a millionth") << 4.9e-7 << "4.9e-07";
    QTest::newRow("large") << 12345678.901 << "12345678.901";
}

void TstCriteria::coefficientTextReadsBackExactly()
{
    QFETCH(double, value);
    QFETCH(QString, text);

    const QString got = Criteria::CoefficientText(value);
    QCOMPARE(got, text);
    bool ok = false;
    const double back = got.toDouble(&ok);
    QVERIFY(ok);
    // memcmp compares the bits exactly, which is stricter than QCOMPARE's fuzzy comparison of
    // doubles.
    QVERIFY(std::memcmp(&back, &value, sizeof value) == 0);
}

void TstCriteria::coefficientTextIgnoresTheLocale()
{
    const QLocale before;
    // setlocale's returned string may be overwritten by the next call, so it is copied before the
    // locale changes.
    const QByteArray numeric = std::setlocale(LC_NUMERIC, nullptr);
    // This test sets the C numeric locale and Qt's default locale to German, which use a comma as
    // the decimal separator.
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const QString text = Criteria::CoefficientText(-1234.5625);
    double t = 0.0;
    const Criteria::Reading reading = Criteria::ParseReading(QStringLiteral("23.456"), t);
    // Both locales are restored before any comparison. A failing QCOMPARE returns early and would
    // otherwise leave them set for later tests.
    QLocale::setDefault(before);
    std::setlocale(LC_NUMERIC, numeric.constData());

    QCOMPARE(text, QStringLiteral("-1234.5625"));
    // Number, with t equal to 23.456, shows that the dot was read as the decimal point despite the
    // German locale.
    QCOMPARE(reading, Criteria::Reading::Number);
    QCOMPARE(t, 23.456);
}

QTEST_GUILESS_MAIN(TstCriteria)
#include "tst_criteria.moc"
