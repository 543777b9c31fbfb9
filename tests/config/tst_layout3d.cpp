/*
 * Checks the 3D preview widget Layout3D. Its static Project is compared with gluProject over
 * several matrix and viewport cases, and mouse drags are checked for how they change TurnX and
 * TurnY. Rendered frames are checked with and without a Texture.jpg file in the working folder,
 * after the widget moves to a new window, and after SetData round-trips its shape flag and point
 * list. init makes a fresh temporary folder current before each test and cleanup restores the
 * previous one, so no test sees another's texture file. Tests that render skip themselves when no
 * OpenGL context can be made.
 */
#include <QMatrix4x4>
#include <QtTest>

#include <GL/glu.h>

#include "Layout.h"
#include "Layout3D.h"
#include "tst_layoutgl.h"

namespace {

using Matrix = QVector<double>; // 16 values, column-major

// Copies the 16 floats in the matrix's own storage order, which is column-major, into doubles: the
// layout gluProject and Layout3D::Project both read.
Matrix toDoubles(const QMatrix4x4 &m)
{
    Matrix out(16);
    for (int i = 0; i < 16; ++i)
        out[i] = m.constData()[i];
    return out;
}

// Strict threshold for a saturated red pixel: (230, 40, 30) passes, while (180, 20, 20) fails on
// red and (230, 70, 30) fails on green.
bool isRed(QRgb c)
{
    return qRed(c) > 200 && qGreen(c) < 60 && qBlue(c) < 60;
}

SpacePoint point(float x, float y, float z, const QString &label)
{
    SpacePoint p;
    p.X = x;
    p.Y = y;
    p.Z = z;
    p.Label = label;
    return p;
}

} // namespace

// Registers the vector type so QTest::addColumn and QFETCH can carry matrices between the data and
// test functions.
Q_DECLARE_METATYPE(Matrix)

class TestLayout3D : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void projectsAsGluProject_data();
    void projectsAsGluProject();
    void mouseTurns_data();
    void mouseTurns();
    void sphereAtOriginIsRedWithoutTexture_data();
    void sphereAtOriginIsRedWithoutTexture();
    void textureIsUploaded();
    void labelsReadableWithTexture();
    void newContextKeepsProjection();
    void setDataKeepsEqualList();

private:
    // Current folder at start-up, so cleanup can step out of each temporary folder.
    QString m_previous;
    // Reset per test; resetting deletes the old folder together with any Texture.jpg written into
    // it.
    QScopedPointer<QTemporaryDir> m_dir;
};

void TestLayout3D::initTestCase()
{
    m_previous = QDir::currentPath();
}

void TestLayout3D::init()
{
    // "Texture.jpg" is read from the working folder.
    m_dir.reset(new QTemporaryDir);
    QVERIFY(QDir::setCurrent(m_dir->path()));
}

void TestLayout3D::cleanup()
{
    // The folder is left before it is deleted, so the process never has a removed folder as its
    // current path.
    QDir::setCurrent(m_previous);
    m_dir.reset();
}

void TestLayout3D::projectsAsGluProject_data()
{
    QTest::addColumn<Matrix>("modelView");
    QTest::addColumn<Matrix>("projection");
    QTest::addColumn<QVector<int>>("viewport");
    QTest::addColumn<QVector3D>("point");

    QMatrix4x4 identity;
    QMatrix4x4 perspective;
    // Aspect 1.5 matches the 600x400 viewports used with this matrix below.
    perspective.perspective(9, 1.5f, 0.1f, 200);
    QMatrix4x4 view;
    view.translate(0, 0, -24);
    view.rotate(45 + 12, 1, 0, 0);
    view.rotate(-45 - 30, 0, 1, 0);
    // QMatrix4x4 takes its values row by row, so the last row (0.01, 0.02, -0.05, 1.2) makes w
    // depend on the point even with an orthographic projection, and the division by w is
    // exercised.
    QMatrix4x4 skew(1, 0.2f, 0.1f, 0.5f, -0.3f, 1.1f, 0, -2, 0.4f, 0.3f, 0.9f, 1.5f, 0.01f, 0.02f,
        -0.05f, 1.2f);
    QMatrix4x4 ortho;
    ortho.ortho(-2, 3, -1, 4, 0.5f, 10);

    QTest::newRow("identity") << toDoubles(identity) << toDoubles(identity)
                              << QVector<int> { 0, 0, 100, 80 } << QVector3D(0.25f, -0.5f, 0.1f);
    QTest::newRow("preview view") << toDoubles(view) << toDoubles(perspective)
                                  << QVector<int> { 0, 0, 600, 400 } << QVector3D(0, 0.1f, 0);
    QTest::newRow("preview corner") << toDoubles(view) << toDoubles(perspective)
                                    << QVector<int> { 0, 0, 600, 400 } << QVector3D(1, -1, 1);
    QTest::newRow("offset viewport")
        << toDoubles(view) << toDoubles(perspective) << QVector<int> { 13, 7, 320, 240 }
        << QVector3D(-0.7f, 0.5f, 0.3f);
    QTest::newRow("skewed") << toDoubles(skew) << toDoubles(ortho)
                            << QVector<int> { 0, 0, 500, 500 } << QVector3D(1.5f, -2, 3);
    // Whatever gluProject reports here, success or failure, Project must report the same.
    QTest::newRow("behind the eye") << toDoubles(view) << toDoubles(perspective)
                                    << QVector<int> { 0, 0, 600, 400 } << QVector3D(0, 0, 30);
    Matrix flat = toDoubles(identity);
    // With an identity model-view, w is m[3]x + m[7]y + m[11]z + m[15], all zero at the origin, so
    // gluProject fails and Project must fail too.
    flat[15] = 0; // w comes out 0 at the origin
    QTest::newRow("w zero") << toDoubles(identity) << flat << QVector<int> { 0, 0, 10, 10 }
                            << QVector3D(0, 0, 0);
}

void TestLayout3D::projectsAsGluProject()
{
    QFETCH(Matrix, modelView);
    QFETCH(Matrix, projection);
    QFETCH(QVector<int>, viewport);
    QFETCH(QVector3D, point);

    // Set to -1 so an output that was never written can be told apart.
    double gx = -1, gy = -1, gz = -1;
    const GLint ok = gluProject(point.x(), point.y(), point.z(), modelView.constData(),
        projection.constData(), viewport.constData(), &gx, &gy, &gz);
    double x = -1, y = -1, z = -1;
    const bool projected = Layout3D::Project(modelView.constData(), projection.constData(),
        viewport.constData(), point.x(), point.y(), point.z(), &x, &y, &z);
    // The two success flags must agree before any coordinate is compared.
    QCOMPARE(projected, ok == GL_TRUE);
    if (!projected) {
        QCOMPARE(x, -1.0); // outputs left as they were
        return;
    }
    // x and y are in window pixels and z is a depth in [0, 1], hence the tighter bound on z.
    QVERIFY2(qAbs(x - gx) < 1e-9 && qAbs(y - gy) < 1e-9 && qAbs(z - gz) < 1e-12,
        qPrintable(
            QStringLiteral("%1 %2 %3 vs %4 %5 %6").arg(x).arg(y).arg(z).arg(gx).arg(gy).arg(gz)));
}

void TestLayout3D::mouseTurns_data()
{
    // A left drag turns TurnY by the horizontal move and TurnX by the vertical move, so (-7, 4)
    // gives 4 and -7. A right drag takes only the vertical move into TurnX. A middle drag turns
    // nothing.
    QTest::addColumn<int>("button");
    QTest::addColumn<QPoint>("move");
    QTest::addColumn<float>("turnX");
    QTest::addColumn<float>("turnY");
    QTest::newRow("left 10 right") << int(Qt::LeftButton) << QPoint(10, 0) << 0.f << 10.f;
    QTest::newRow("left 10 down") << int(Qt::LeftButton) << QPoint(0, 10) << 10.f << 0.f;
    QTest::newRow("left diagonal") << int(Qt::LeftButton) << QPoint(-7, 4) << 4.f << -7.f;
    QTest::newRow("right 10 sideways") << int(Qt::RightButton) << QPoint(10, 0) << 0.f << 0.f;
    QTest::newRow("right 10 down") << int(Qt::RightButton) << QPoint(0, 10) << 10.f << 0.f;
    QTest::newRow("middle") << int(Qt::MiddleButton) << QPoint(10, 10) << 0.f << 0.f;
}

void TestLayout3D::mouseTurns()
{
    QFETCH(int, button);
    QFETCH(QPoint, move);
    QFETCH(float, turnX);
    QFETCH(float, turnY);
    // The widget is never shown, and the events are sent straight to it, so this test needs no
    // OpenGL.
    Layout3D view;
    view.resize(300, 200);
    const QPoint from(100, 100);
    LayoutGl::drag(&view, from, from + move, Qt::MouseButton(button));
    QCOMPARE(view.TurnX(), turnX);
    QCOMPARE(view.TurnY(), turnY);
    // A move without a button changes nothing but where the next drag starts.
    QMouseEvent hover(QEvent::MouseMove, QPoint(5, 5), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&view, &hover);
    QCOMPARE(view.TurnX(), turnX);
    QCOMPARE(view.TurnY(), turnY);
}

void TestLayout3D::sphereAtOriginIsRedWithoutTexture_data()
{
    QTest::addColumn<bool>("cylinder");
    QTest::newRow("cube") << false;
    QTest::newRow("cylinder") << true;
}

void TestLayout3D::sphereAtOriginIsRedWithoutTexture()
{
    LAYOUT_SKIP_WITHOUT_GL();
    QFETCH(bool, cylinder);
    // The fresh temporary folder must hold no texture, or the widget would load one.
    QVERIFY(!QFileInfo::exists("Texture.jpg"));
    Layout3D view;
    view.resize(400, 300);
    view.SetData(cylinder, { point(0, 0, 0, "CH101") });
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    const QImage frame = view.grabFramebuffer();
    QVERIFY(!frame.isNull());
    QVERIFY(!view.HasTexture());
    QCOMPARE(frame.size(), QSize(400, 300));
    // The origin projects to the centre of the 400x300 frame, where the sphere is drawn.
    QVERIFY(isRed(frame.pixel(200, 150)));
    // The shape is drawn around it: grey somewhere off the centre, not only black.
    QVERIFY(qGray(frame.pixel(200, 60)) > 20 || qGray(frame.pixel(200, 240)) > 20);
    // The label is painted above and to the right of its sphere.
    bool labelFound = false;
    // The search covers x 200 to 259 and y 120 to 149. Red pixels with x at most 210 and y at
    // least 140 are taken as the sphere itself, so only red further right or higher counts as the
    // label.
    for (int y = 120; y < 150 && !labelFound; ++y)
        for (int x = 200; x < 260 && !labelFound; ++x)
            labelFound = isRed(frame.pixel(x, y)) && (x > 210 || y < 140);
    QVERIFY(labelFound);
}

void TestLayout3D::textureIsUploaded()
{
    LAYOUT_SKIP_WITHOUT_GL();
    // Writes Texture.jpg into the current folder, which the next line confirms before the widget
    // is built.
    Layout::ProvideTexture();
    QVERIFY(QFileInfo::exists("Texture.jpg"));
    Layout3D textured;
    textured.resize(400, 300);
    textured.SetData(false, { point(0, 0, 0, "A") });
    textured.show();
    QVERIFY(QTest::qWaitForWindowExposed(&textured));
    const QImage withTexture = textured.grabFramebuffer();
    QVERIFY(textured.HasTexture());
    QVERIFY(!withTexture.isNull());
    QVERIFY(qRed(withTexture.pixel(200, 150)) > 60); // the sphere, shaded by the texture

    // Without the file, a second widget has no texture, and its frame of the same scene must
    // differ.
    QFile::remove("Texture.jpg");
    Layout3D plain;
    plain.resize(400, 300);
    plain.SetData(false, { point(0, 0, 0, "A") });
    plain.show();
    QVERIFY(QTest::qWaitForWindowExposed(&plain));
    QVERIFY(!plain.HasTexture());
    QVERIFY(plain.grabFramebuffer() != withTexture);
}

void TestLayout3D::labelsReadableWithTexture()
{
    LAYOUT_SKIP_WITHOUT_GL();
    // A probe well to the left of the shape: its label lies on the black background, so it must
    // come out the same whether the shape is textured or not.
    const SpacePoint high = point(-2, 0, 2, "CH101");
    // Each call builds a new widget, so the second render sees the texture file written between
    // the two calls.
    auto render = [&high] {
        Layout3D view;
        view.resize(600, 300);
        view.SetData(false, { high });
        view.show();
        if (!QTest::qWaitForWindowExposed(&view))
            return QImage();
        return view.grabFramebuffer();
    };
    const QImage plain = render();
    // The plain frame is taken first, while no texture file exists yet.
    Layout::ProvideTexture();
    const QImage textured = render();
    QVERIFY(!plain.isNull() && !textured.isNull());

    // These matrices mirror the view the widget is expected to use: 9 degree field, aspect 2,
    // camera 24 units back, turned 45 degrees about x and -45 degrees about y. The last
    // translation moves the origin onto the probe, so the projected point lies 0.1 above the
    // probe's centre.
    QMatrix4x4 projection;
    projection.perspective(9, 600.f / 300.f, 0.1f, 200);
    QMatrix4x4 modelView;
    modelView.translate(0, 0, -24);
    modelView.rotate(45, 1, 0, 0);
    modelView.rotate(-45, 0, 1, 0);
    modelView.translate(high.X, high.Y, high.Z);
    const int viewport[4] = { 0, 0, 600, 300 };
    double x = 0, y = 0, z = 0;
    QVERIFY(Layout3D::Project(toDoubles(modelView).constData(), toDoubles(projection).constData(),
        viewport, 0, 0.1, 0, &x, &y, &z));
    // gluProject-style window y counts from the bottom, so 300 - y turns it into an image row.
    const QRect label(
        int(x), 300 - int(y) - 14, 50, 12); // above the baseline: the sphere lies below
    int red = 0;
    for (int py = label.top(); py <= label.bottom(); ++py) {
        for (int px = label.left(); px <= label.right(); ++px) {
            // Every pixel of the label box must be identical in both frames.
            QCOMPARE(textured.pixel(px, py), plain.pixel(px, py));
            red += isRed(plain.pixel(px, py)) ? 1 : 0;
        }
    }
    QVERIFY(red > 20); // the text is there
}

void TestLayout3D::newContextKeepsProjection()
{
    LAYOUT_SKIP_WITHOUT_GL();
    QWidget first;
    first.resize(400, 300);
    // Owned by the first window until it is reparented.
    auto *view = new Layout3D(&first);
    view->resize(400, 300);
    view->SetData(false, { point(0, 0, 0, "A") });
    first.show();
    QVERIFY(QTest::qWaitForWindowExposed(&first));
    QVERIFY(isRed(view->grabFramebuffer().pixel(200, 150)));

    // Into another window: a new context, initializeGL again and no resizeGL.
    QWidget second;
    second.resize(400, 300);
    // setParent hides the widget, hence the explicit show before the second window is shown.
    view->setParent(&second);
    view->show();
    second.show();
    QVERIFY(QTest::qWaitForWindowExposed(&second));
    const QImage frame = view->grabFramebuffer();
    QVERIFY(!frame.isNull());
    QVERIFY(isRed(frame.pixel(200, 150)));
}

void TestLayout3D::setDataKeepsEqualList()
{
    // The widget is never shown, so SetData here needs no OpenGL context.
    Layout3D view;
    const QList<SpacePoint> points = { point(0.5f, -0.5f, 0.25f, "A"), point(0, 0, 0, "B") };
    view.SetData(true, points);
    QVERIFY(view.IsCylinder());
    QCOMPARE(view.Points(), points);
    // An empty list replaces the stored points rather than being ignored.
    view.SetData(false, {});
    QVERIFY(!view.IsCylinder());
    QVERIFY(view.Points().isEmpty());
}

QTEST_MAIN(TestLayout3D)
#include "tst_layout3d.moc"
