/*
 * Checks the LayoutAdd dialog, which builds a layout from up to six plane layers and saves it. The
 * tests cover how the shape and layer-count combo boxes enable the per-layer buttons, how
 * SpacePoints turns layers into heights, and saving through the database, with each message box's
 * title and text captured through ModalResponder. They also cover refused names and a save made in
 * a child process where no OpenGL context exists. Each test runs in a WorkingFolder holding a
 * fresh database, with a context whose user may do everything. main either runs the test class or,
 * when a marker environment variable is set, acts as that child.
 */
#include <QComboBox>
#include <QGraphicsEllipseItem>
#include <QGraphicsScene>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QtTest>

#include "Layout.h"
#include "Layout3D.h"
#include "LayoutAdd.h"
#include "LayoutPlane.h"
#include "ModalResponder.h"
#include "Tool.h"
#include "tst_layoutfixture.h"
#include "tst_layoutgl.h"

using namespace LayoutFixture;

namespace {

PlanePoint pp(double x, double y, const QString &label)
{
    PlanePoint p;
    p.X = float(x);
    p.Y = float(y);
    p.Label = label;
    return p;
}

// Looks the combo box up by object name; returns null when no child has that name.
QComboBox *combo(LayoutAdd &editor, const char *name)
{
    return editor.findChild<QComboBox *>(QLatin1String(name));
}

QPushButton *button(LayoutAdd &editor, const QString &name)
{
    return editor.findChild<QPushButton *>(name);
}

// Runs layer `index`'s plane editor through its button, puts `points` on it and closes it.
void placeOnLayer(LayoutAdd &editor, int index, const QList<PlanePoint> &points)
{
    // The responder is armed before the click, so it is in place when the plane editor comes up as
    // a modal window. Its callback fills the editor and closes it.
    ModalResponder responder;
    responder.answer(QString(), [points](QWidget *modal) {
        auto *plane = qobject_cast<LayoutPlane *>(modal);
        QVERIFY(plane);
        for (const PlanePoint &p : points)
            plane->AddPoint(p);
        plane->close();
    });
    // Layer buttons are numbered from 1, while `index` counts from 0: index 2 clicks pushButton_3.
    button(editor, QStringLiteral("pushButton_%1").arg(index + 1))->click();
    QVERIFY(responder.waitDone());
}

// Answers "OK" to each message box the save raises and returns each one as "title:text", so
// callers can compare what the user would have been told.
QStringList save(LayoutAdd &editor, const QString &name)
{
    editor.findChild<QLineEdit *>(QStringLiteral("lineEdit_Name"))->setText(name);
    ModalResponder responder;
    responder.answer(QStringLiteral("OK"));
    button(editor, QStringLiteral("pushButton_Save"))->click();
    responder.waitDone(2000);
    QStringList texts;
    for (const ModalResponder::Seen &s : responder.seen())
        texts << s.title + ":" + s.text;
    return texts;
}

// SpacePoints puts each layer's height into Y, so this lists the layer height of each point.
QList<float> heights(const QList<SpacePoint> &points)
{
    QList<float> out;
    for (const SpacePoint &p : points)
        out << p.Y;
    return out;
}

} // namespace

class TestLayoutAdd : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void layerHeights_data();
    void layerHeights();
    void newEditor();
    void threeLayersStoreTheirPoints();
    void fewerLayersDropTheUpperOnes();
    void shapeChangeEmptiesAll();
    void refusedNames_data();
    void refusedNames();
    void noGrabStoresNothing();
    void drawnLayoutFromThePage();

private:
    WorkingFolder m_folder;
    // Replaced in init, so no permission change made by one test leaks into the next.
    Struct_Context m_context;
};

void TestLayoutAdd::init()
{
    QVERIFY(m_folder.enter());
    m_context = allowedContext();
}

void TestLayoutAdd::cleanup()
{
    m_folder.leave();
}

void TestLayoutAdd::layerHeights_data()
{
    // Layer k of n sits at (2k - n + 1) / (n + 1). For n = 3 this gives -2/4, 0 and 2/4; for n = 6
    // it gives odd sevenths from -5/7 to 5/7.
    QTest::addColumn<int>("n");
    QTest::addColumn<QList<double>>("expected");
    QTest::newRow("one") << 1 << QList<double> { 0 };
    QTest::newRow("two") << 2 << QList<double> { -1.0 / 3, 1.0 / 3 };
    QTest::newRow("three") << 3 << QList<double> { -0.5, 0, 0.5 };
    QTest::newRow("six") << 6
                         << QList<double> { -5.0 / 7, -3.0 / 7, -1.0 / 7, 1.0 / 7, 3.0 / 7,
                                5.0 / 7 };
}

void TestLayoutAdd::layerHeights()
{
    QFETCH(int, n);
    QFETCH(QList<double>, expected);
    // All six layers hold a point, so any layer past n that SpacePoints wrongly used would show up
    // in the count.
    QList<PlanePoint> layers[6];
    for (int k = 0; k < 6; ++k)
        layers[k] = { pp(0.5, -0.25, QString::number(k + 1)) };
    const QList<SpacePoint> points = LayoutAdd::SpacePoints(layers, n);
    QCOMPARE(points.size(), n);
    for (int k = 0; k < n; ++k) {
        QVERIFY(qAbs(points[k].Y - expected[k]) < 1e-6);
        QCOMPARE(points[k].X, 0.5f); // plane X
        QCOMPARE(points[k].Z, -0.25f); // plane Y
        QCOMPARE(points[k].Label, QString::number(k + 1));
    }
}

void TestLayoutAdd::newEditor()
{
    LayoutAdd editor;
    // The shape combo offers two entries, the first being selected; the layer count offers 1 to 6,
    // starting at 1.
    QCOMPARE(combo(editor, "comboBox_Shape")->currentText(), QStringLiteral("正方体"));
    QCOMPARE(combo(editor, "comboBox_Shape")->count(), 2);
    QCOMPARE(combo(editor, "comboBox_Num")->currentText(), QStringLiteral("1"));
    QCOMPARE(combo(editor, "comboBox_Num")->count(), 6);
    for (int k = 1; k <= 6; ++k)
        QCOMPARE(button(editor, QStringLiteral("pushButton_%1").arg(k))->isEnabled(), k == 1);
    QVERIFY(!editor.Preview()->IsCylinder());
    QVERIFY(editor.Preview()->Points().isEmpty());
}

void TestLayoutAdd::threeLayersStoreTheirPoints()
{
    LAYOUT_SKIP_WITHOUT_GL();
    LayoutAdd editor;
    editor.SetData(&m_context);
    editor.resize(741, 583);
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    // Three layers enable buttons 1 to 3 and leave 4 to 6 disabled.
    combo(editor, "comboBox_Num")->setCurrentText("3");
    QVERIFY(button(editor, "pushButton_3")->isEnabled());
    QVERIFY(!button(editor, "pushButton_4")->isEnabled());
    placeOnLayer(editor, 0, { pp(0, 0, "A"), pp(0.5, 0.5, "B") });
    placeOnLayer(editor, 2, { pp(-0.5, 0.25, "C") });
    QCOMPARE(editor.Layer(0).size(), 2);
    // Layer 0's two points come first at -0.5, then layer 2's point at 0.5; empty layer 1 adds
    // nothing.
    QCOMPARE(heights(editor.Preview()->Points()), QList<float>({ -0.5f, -0.5f, 0.5f }));

    // Quotes and a space in the name make the save and the lookup carry it unchanged.
    QCOMPARE(save(editor, "三层 'x'"), QStringList { "提示:保存成功!" });
    QCOMPARE(editor.result(), int(QDialog::Accepted));
    QCOMPARE(editor.LayoutName(), QStringLiteral("三层 'x'"));
    const Tool::Struct_Layout row = Tool::getLayoutName("三层 'x'");
    // Number holds the count of stored points: 3 here, and 1 in fewerLayersDropTheUpperOnes.
    QCOMPARE(row.Number, QStringLiteral("3"));
    // The stored text decodes back into a picture of the preview's size.
    const QPixmap stored = Tool::TextToPixmap(row.Image);
    QVERIFY(!stored.isNull());
    QCOMPARE(stored.size(), editor.Preview()->size());
    QCOMPARE(editor.LayoutPicture().size(), stored.size());
    QCOMPARE(auditRows(), QStringList { "Tester|布点图管理|添加布点图：三层 'x'" });
}

void TestLayoutAdd::fewerLayersDropTheUpperOnes()
{
    LAYOUT_SKIP_WITHOUT_GL();
    LayoutAdd editor;
    editor.SetData(&m_context);
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    combo(editor, "comboBox_Num")->setCurrentText("3");
    placeOnLayer(editor, 0, { pp(0, 0, "A") });
    placeOnLayer(editor, 2, { pp(0.5, 0, "C") });
    // Reducing the count empties layer 2 and disables its button.
    combo(editor, "comboBox_Num")->setCurrentText("2");
    QVERIFY(editor.Layer(2).isEmpty());
    QVERIFY(!button(editor, "pushButton_3")->isEnabled());
    QCOMPARE(editor.Preview()->Points().size(), 2); // not redrawn yet

    QCOMPARE(save(editor, "两层"), QStringList { "提示:保存成功!" });
    QCOMPARE(Tool::getLayoutName("两层").Number, QStringLiteral("1"));
    QCOMPARE(editor.Preview()->Points().size(), 1); // the save redrew first
    // The single remaining point now belongs to a two-layer layout, so its height is -1/3.
    QVERIFY(qAbs(editor.Preview()->Points()[0].Y - (-1.0 / 3)) < 1e-6);
}

void TestLayoutAdd::shapeChangeEmptiesAll()
{
    LayoutAdd editor;
    combo(editor, "comboBox_Num")->setCurrentText("2");
    placeOnLayer(editor, 0, { pp(0, 0, "A") });
    placeOnLayer(editor, 1, { pp(0, 0, "B") });
    QCOMPARE(editor.Preview()->Points().size(), 2);
    // Switching to the second shape clears every layer and the preview, but the layer count stays
    // at 2.
    combo(editor, "comboBox_Shape")->setCurrentIndex(1);
    QVERIFY(editor.Layer(0).isEmpty());
    QVERIFY(editor.Layer(1).isEmpty());
    QVERIFY(editor.Preview()->IsCylinder());
    QVERIFY(editor.Preview()->Points().isEmpty());
    QCOMPARE(combo(editor, "comboBox_Num")->currentText(), QStringLiteral("2"));
    // The plane editor of a cylinder draws a circle.
    ModalResponder responder;
    bool circle = false;
    responder.answer(QString(), [&circle](QWidget *modal) {
        auto *plane = qobject_cast<LayoutPlane *>(modal);
        circle = qgraphicsitem_cast<QGraphicsEllipseItem *>(
                     plane->Scene()->items(Qt::AscendingOrder).first())
            != nullptr;
        plane->close();
    });
    // No OpenGL skip here: only the plane editor's scene is inspected.
    button(editor, "pushButton_1")->click();
    QVERIFY(responder.waitDone());
    QVERIFY(circle);
}

void TestLayoutAdd::refusedNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty") << ""
                           << "警告:名称不许为空!";
    // A name equal to this word is refused with the same message as an empty one.
    QTest::newRow("none word") << "空"
                               << "警告:名称不许为空!";
    QTest::newRow("duplicate") << "已有"
                               << "警告:名称重复，添加失败!";
}

void TestLayoutAdd::refusedNames()
{
    LAYOUT_SKIP_WITHOUT_GL();
    QFETCH(QString, name);
    QFETCH(QString, message);
    Tool::Struct_Layout existing;
    existing.Name = QStringLiteral("已有");
    existing.Number = QStringLiteral("7");
    // Stored first so the "duplicate" row collides with it; its Number of 7 must survive the
    // refused save.
    QVERIFY(Tool::addLayout(existing));
    LayoutAdd editor;
    editor.SetData(&m_context);
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    placeOnLayer(editor, 0, { pp(0, 0, "A") });
    QCOMPARE(save(editor, name), QStringList { message });
    // After a refusal the dialog stays open, keeps its layer, and writes no audit row.
    QVERIFY(editor.isVisible());
    QCOMPARE(editor.Layer(0).size(), 1);
    QCOMPARE(Tool::getLayoutName("已有").Number, QStringLiteral("7"));
    QCOMPARE(auditRows(), QStringList());
}

void TestLayoutAdd::noGrabStoresNothing()
{
    // Without a display the offscreen platform makes no OpenGL context: run the save there.
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("MERVO_LAYOUTADD_NO_GL"), QStringLiteral("1"));
    child.setProcessEnvironment(env);
    // The same test binary is started again, and main sees the marker variable and runs
    // saveWithoutGl instead of the tests.
    child.start(QCoreApplication::applicationFilePath(), QStringList());
    // Waits up to 60 seconds for the child to finish.
    QVERIFY(child.waitForFinished(60000));
    const QString output = QString::fromUtf8(child.readAllStandardOutput());
    // The child prints the save's warning followed by zero stored layouts and zero audit rows.
    QCOMPARE(output.trimmed(), QStringLiteral("警告:预览图截取失败，未保存! stored 0 audited 0"));
    QCOMPARE(child.exitCode(), 0);
}

void TestLayoutAdd::drawnLayoutFromThePage()
{
    LAYOUT_SKIP_WITHOUT_GL();
    Layout page;
    page.SetData(&m_context);
    ModalResponder responder;
    // The page opens LayoutAdd modally. This callback drives it, and the nested responders of
    // placeOnLayer and save answer the plane editor and the message box in turn.
    responder.answer(QString(), [](QWidget *modal) {
        auto *editor = qobject_cast<LayoutAdd *>(modal);
        QVERIFY(editor);
        combo(*editor, "comboBox_Shape")->setCurrentIndex(1);
        placeOnLayer(*editor, 0, { pp(0, 0, "A") });
        QCOMPARE(save(*editor, "圆柱"), QStringList { "提示:保存成功!" });
    });
    page.findChild<QPushButton *>(QStringLiteral("pushButton_NewBuilt"))->click();
    QVERIFY(responder.waitDone());
    // After the save the page selects the new layout and shows its picture.
    QCOMPARE(page.CurrentName(), QStringLiteral("圆柱"));
    QVERIFY(!page.ShownPicture().isNull());
    QCOMPARE(Tool::getLayoutName("圆柱").Number, QStringLiteral("1"));
    QCOMPARE(auditRows(), QStringList { "Tester|布点图管理|添加布点图：圆柱" });
}

// The child of noGrabStoresNothing: a drawn layout saved where no OpenGL context can be made.
// Prints what the save said and how many layouts and audit rows it left.
int saveWithoutGl()
{
    // The scenario runs only when no context can be made and the folder opens; otherwise nothing
    // is printed and the parent's comparison fails.
    WorkingFolder folder;
    if (!LayoutGl::noContextReason().isEmpty() && folder.enter()) {
        Struct_Context context = allowedContext();
        LayoutAdd editor;
        editor.SetData(&context);
        editor.show();
        placeOnLayer(editor, 0, { pp(0, 0, "A") });
        const QStringList said = save(editor, "无图");
        QStringList names;
        Tool::getLayoutNames(names);
        QTextStream(stdout) << said.join('|') << " stored " << names.size() << " audited "
                            << auditRows().size() << "\n";
    }
    return 0;
}

// A hand-written main instead of QTEST_MAIN, so the same binary can serve as the child process.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (qEnvironmentVariableIsSet("MERVO_LAYOUTADD_NO_GL"))
        return saveWithoutGl();
    TestLayoutAdd test;
    // Does what QTEST_MAIN would do for the source path before running the tests.
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_layoutadd.moc"
