/*
 * Checks that newField turns each supported model string into its driver class and every other
 * string into null. The data rows store each expected class as its typeid name, and the test
 * compares that with the dynamic type of the created object, so a factory that returned a base or
 * sibling class would fail. Each created driver starts with its link closed.
 */
#include <QTest>

#include <memory>
#include <typeinfo>

#include "Field.h"
#include "FieldFluke73XX.h"
#include "FieldFluke91XX.h"
#include "FieldObrixDry.h"
#include "FieldObrixTank.h"

class TestFieldFactory : public QObject
{
    Q_OBJECT

private slots:
    void modelToClass_data();
    void modelToClass();
    void otherModelsHaveNoDriver_data();
    void otherModelsHaveNoDriver();
};

void TestFieldFactory::modelToClass_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QByteArray>("type");

    // Names the row after the model and records the class's typeid name, so the rows never spell
    // class names as strings.
    const auto row = [](const char *model, const std::type_info &type) {
        QTest::newRow(model) << QString::fromLatin1(model) << QByteArray(type.name());
    };
    for (const char *model : { "FLUKE 914X", "FLUKE 917X", "FLUKE 9190" })
        row(model, typeid(FieldFluke91XX));
    for (const char *model : { "FLUKE 914X-P", "FLUKE 917X-P" })
        row(model, typeid(FieldFluke91XXP));
    for (const char *model : { "OBRIX-B1", "OBRIX-B2", "OBRIX-B3", "OBRIX-B4", "OBRIX-B5" })
        row(model, typeid(FieldObrixTank));
    for (const char *model :
        { "OBRIX-B1-R", "OBRIX-B2-R", "OBRIX-B3-R", "OBRIX-B4-R", "OBRIX-B5-R" })
        row(model, typeid(FieldObrixTankR));
    for (const char *model : { "FENRA-D1", "FENRA-D2", "FENRA-D3" })
        row(model, typeid(FieldObrixDry));
    for (const char *model : { "FENRA-D1-R", "FENRA-D2-R", "FENRA-D3-R" })
        row(model, typeid(FieldObrixDryR));
    for (const char *model :
        { "FLUKE 7321", "FLUKE 7341", "FLUKE 6331", "FLUKE 7320", "FLUKE 7340", "FLUKE 7380" })
        row(model, typeid(FieldFluke73XX));
}

void TestFieldFactory::modelToClass()
{
    QFETCH(QString, model);
    QFETCH(QByteArray, type);

    std::unique_ptr<Field> field(newField(model));
    QVERIFY(field);
    // typeid on the dereferenced pointer gives the most-derived class, e.g. FieldFluke91XXP for
    // "FLUKE 914X-P" rather than FieldFluke91XX.
    QCOMPARE(QByteArray(typeid(*field).name()), type);
    // Made with its link closed: nothing is open until Open.
    QVERIFY(!field->WriteData(QStringLiteral("t\r\n")));
    // Close on a driver that was never opened still reports success.
    QVERIFY(field->Close());
}

void TestFieldFactory::otherModelsHaveNoDriver_data()
{
    QTest::addColumn<QString>("model");
    // Matching is exact. Any of these gives no driver: a change of case, a trailing or missing
    // blank, a suffix the family lacks (-P on 9190, lower-case -r), a number outside the listed
    // range, or a numbered 91XX model.
    QTest::newRow("manual") << QStringLiteral("手动");
    QTest::newRow("empty") << QString();
    QTest::newRow("lower case") << QStringLiteral("fluke 7320");
    QTest::newRow("trailing blank") << QStringLiteral("FLUKE 7320 ");
    QTest::newRow("no blank") << QStringLiteral("FLUKE7320");
    QTest::newRow("91XX without -P") << QStringLiteral("FLUKE 9190-P");
    QTest::newRow("bath -r") << QStringLiteral("OBRIX-B1-r");
    QTest::newRow("bath 6") << QStringLiteral("OBRIX-B6");
    QTest::newRow("dry well -P") << QStringLiteral("FENRA-D1-P");
    QTest::newRow("dry well 4") << QStringLiteral("FENRA-D4");
    QTest::newRow("other bath") << QStringLiteral("FLUKE 7381");
    QTest::newRow("numbered dry well") << QStringLiteral("FLUKE 9142");
}

void TestFieldFactory::otherModelsHaveNoDriver()
{
    QFETCH(QString, model);
    std::unique_ptr<Field> field(newField(model));
    QVERIFY(!field);
}

QTEST_GUILESS_MAIN(TestFieldFactory)
#include "tst_fieldfactory.moc"
