#include <QTest>

#include <memory>

#include "DriverTiming.h"
#include "Field.h"
#include "Sim.h"
#include "SimField.h"

// Each simulated source the command line offers speaks to the driver of its models: a person
// without hardware can register it and run a connection test and a set point.
class TestFieldCatalog : public QObject
{
    Q_OBJECT

private slots:
    void sourceAnswersItsDriver_data();
    void sourceAnswersItsDriver();
};

void TestFieldCatalog::sourceAnswersItsDriver_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("serial");
    QTest::newRow("fluke-73xx") << "fluke-73xx"
                                << "FLUKE 7380"
                                << "A7340123";
    QTest::newRow("fluke-91xx") << "fluke-91xx"
                                << "FLUKE 914X"
                                << "FLUKE,9142,B91420,1.10";
    QTest::newRow("fluke-91xx-p") << "fluke-91xx-p"
                                  << "FLUKE 917X-P"
                                  << "FLUKE,9142,B91420,1.10";
    QTest::newRow("fenra-d") << "fenra-d"
                             << "FENRA-D3"
                             << "VELQO-ELEC,FENRA-D2,D2000417,V2";
    QTest::newRow("fenra-d-r") << "fenra-d-r"
                               << "FENRA-D1-R"
                               << "VELQO-ELEC,FENRA-D2,D2000417,V2";
    QTest::newRow("obrix-b") << "obrix-b"
                             << "OBRIX-B5"
                             << "B3-200581";
    QTest::newRow("obrix-b-r") << "obrix-b-r"
                               << "OBRIX-B2-R"
                               << "B3-200581";
}

void TestFieldCatalog::sourceAnswersItsDriver()
{
    QFETCH(QString, name);
    QFETCH(QString, model);
    QFETCH(QString, serial);

    const sim::CatalogEntry *entry = sim::findInstrument(name);
    QVERIFY(entry);
    sim::Clock clock(0.0);
    sim::CatalogOptions options;
    options.clock = &clock;
    options.values.insert(QStringLiteral("start"), QStringLiteral("30"));
    options.values.insert(QStringLiteral("noise"), QStringLiteral("0"));
    sim::Instrument inst(entry->make(options));
    inst.setClock(&clock);
    QVERIFY(inst.start(sim::Link::Pty));

    DriverTiming::Scale scaled(0.02);
    DriverTiming::KeepReal linkWaits;
    // Every exchange here is answered: a reply wait ends with the reply, so its real bound costs
    // nothing, where a scaled one (0.1 s) runs out whenever a busy machine is slow to schedule
    // the simulator's thread.
    DriverTiming::KeepReal replyWaits { DriverTiming::ReplyPoll };
    std::unique_ptr<Field> field(newField(model));
    QVERIFY(field->Open(inst.portName(), 9600));
    QString error;
    QString sn;
    QVERIFY2(field->SetTempUnit(QStringLiteral("C"), error), qPrintable(error));
    QVERIFY2(field->ReadSerialNumber(sn, error), qPrintable(error));
    QCOMPARE(sn, serial);
    QVERIFY2(field->SetTemp(45.5, error), qPrintable(error));
    double temperature = 0.0;
    QVERIFY2(field->ReadTemp(temperature, error), qPrintable(error));
    // The option "start" reached the block: nothing has moved it yet on the frozen clock.
    QVERIFY(qAbs(temperature - 30.0) < 0.5);
    QVERIFY(field->Close());
}

QTEST_GUILESS_MAIN(TestFieldCatalog)
#include "tst_fieldcatalog.moc"
