/*
 * Checks LayoutPlane, the 2D editor of one layer. It covers the scene's geometry, adding probes
 * through the label prompt, moving and rubber-band deleting them, and what Result() hands back
 * after a close, Escape or the OK button. A plane point maps to a probe position of 250 times its
 * coordinates, and Result() divides back: (0.5, -0.25) sits at (125, -62.5). Most cases are Step
 * functions applied to a shown editor before it is closed, so each row of handsBack states only
 * its own action.
 */
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QInputDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <cmath>
#include <functional>

#include "LayoutPlane.h"
#include "ModalResponder.h"
#include "MyGraphicsEllipseItem.h"
#include "MyGraphicsView.h"
#include "tst_layoutgl.h"

namespace {

using Points = QList<PlanePoint>;
using Step = std::function<void(LayoutPlane &)>;

PlanePoint pp(double x, double y, const QString &label)
{
    PlanePoint p;
    p.X = float(x);
    p.Y = float(y);
    p.Label = label;
    return p;
}

// Looks first among widgets parented to the view, then among proxy widgets in the scene; returns
// null when no button has the text.
QPushButton *sceneButton(LayoutPlane &plane, const QString &text)
{
    for (QPushButton *b : plane.View()->findChildren<QPushButton *>())
        if (b->text() == text)
            return b;
    for (QGraphicsItem *item : plane.Scene()->items())
        if (auto *proxy = dynamic_cast<QGraphicsProxyWidget *>(item))
            if (auto *b = qobject_cast<QPushButton *>(proxy->widget()))
                if (b->text() == text)
                    return b;
    return nullptr;
}

// Presses "添加" and answers the label prompt with `button`, typing `label` first when given.
Step addWithPrompt(const QString &button, const QString &label = QString())
{
    // A null `label` leaves the proposed text alone. An empty but non-null one such as "" clears
    // the field, which the "label confirmed empty" row relies on.
    return [button, label](LayoutPlane &plane) {
        ModalResponder responder;
        responder.answer(button, [label](QWidget *modal) {
            if (!label.isNull())
                modal->findChild<QLineEdit *>()->setText(label);
        });
        sceneButton(plane, QStringLiteral("添加"))->click();
        QVERIFY(responder.waitDone());
        // The first modal seen must be the label prompt.
        QCOMPARE(responder.seen().value(0).title, QStringLiteral("标签"));
    };
}

Step moveProbe(int index, double x, double y)
{
    return [=](LayoutPlane &plane) { plane.Probes().at(index)->setPos(x, y); };
}

Step moveLabel(int index, double dx, double dy)
{
    return [=](LayoutPlane &plane) {
        // The label is the probe's first child, so moving it leaves the probe, and so its plane
        // point, where it was.
        QGraphicsItem *label = plane.Probes().at(index)->childItems().first();
        label->setPos(label->pos() + QPointF(dx, dy));
    };
}

// A rubber band drawn with the mouse over the scene rectangle, then "删除".
Step rubberBandDelete(const QRectF &band)
{
    return [band](LayoutPlane &plane) {
        MyGraphicsView *view = plane.View();
        // Mouse events go to the viewport, and mapFromScene turns the band's scene corners into
        // viewport pixels.
        LayoutGl::drag(view->viewport(), view->mapFromScene(band.topLeft()),
            view->mapFromScene(band.bottomRight()), Qt::LeftButton);
        sceneButton(plane, QStringLiteral("删除"))->click();
    };
}

Step all(const QList<Step> &steps)
{
    return [steps](LayoutPlane &plane) {
        for (const Step &s : steps)
            s(plane);
    };
}

} // namespace

Q_DECLARE_METATYPE(Step)
Q_DECLARE_METATYPE(Points)

namespace QTest {
// Lets QCOMPARE print plane points on failure; QTest releases the returned copy with delete[].
template <> char *toString(const PlanePoint &p)
{
    return qstrdup(QStringLiteral("(%1, %2, %3)").arg(p.X).arg(p.Y).arg(p.Label).toUtf8());
}
} // namespace QTest

class TestLayoutPlane : public QObject
{
    Q_OBJECT

private slots:
    void setUp();
    void handsBack_data();
    void handsBack();
    void deleteTakesLabelsToo();
    void okHandsTheLayerBack();
    void nextFreeLabel_data();
    void nextFreeLabel();
    void proposesTheNextLabelEachTime();
    void newProbesArePlacedApart_data();
    void newProbesArePlacedApart();
};

// A test slot in its own right, not a fixture.
void TestLayoutPlane::setUp()
{
    LayoutPlane plane;
    QCOMPARE(plane.size(), QSize(750, 590));
    QCOMPARE(plane.windowTitle(), QStringLiteral("布点图添加"));
    plane.SetData(false, { pp(0.5, -0.25, "A") });
    // The scene holds the 500x500 plane plus the button column at x 550, which is 70 wide.
    QVERIFY(plane.View()->sceneRect().contains(QRectF(0, 0, 620, 500)));
    QCOMPARE(plane.View()->dragMode(), QGraphicsView::RubberBandDrag);

    const QList<QGraphicsItem *> bottomUp
        = plane.Scene()->items(Qt::AscendingOrder); // the outline lies beneath everything
    auto *outline = qgraphicsitem_cast<QGraphicsEllipseItem *>(bottomUp.first());
    QVERIFY(outline);
    QCOMPARE(outline->rect(), QRectF(0, 0, 500, 500));
    QCOMPARE(outline->pen().color(), QColor(Qt::red));
    QCOMPARE(outline->pen().widthF(), 5.0);

    QCOMPARE(sceneButton(plane, "添加")->graphicsProxyWidget()->pos(), QPointF(550, 0));
    QCOMPARE(sceneButton(plane, "删除")->graphicsProxyWidget()->pos(), QPointF(550, 60));
    QCOMPARE(sceneButton(plane, "删除")->size(), QSize(70, 40));
    // 确定 below them, as large as they are.
    QCOMPARE(sceneButton(plane, "确定")->graphicsProxyWidget()->pos(), QPointF(550, 120));
    const QRectF ok = sceneButton(plane, "确定")->graphicsProxyWidget()->sceneBoundingRect();
    const QRectF del = sceneButton(plane, "删除")->graphicsProxyWidget()->sceneBoundingRect();
    QCOMPARE(ok.size(), del.size());
    QVERIFY(ok.top() > del.bottom());

    MyGraphicsEllipseItem *probe = plane.Probes().value(0);
    QVERIFY(probe);
    // QGraphicsItem::UserType + 1, so qgraphicsitem_cast can tell probes from other ellipses.
    QCOMPARE(probe->type(), 65537);
    QCOMPARE(probe->rect(), QRectF(250, 250, 20, 20));
    // (0.5, -0.25) times 250.
    QCOMPARE(probe->pos(), QPointF(125, -62.5));
    QCOMPARE(probe->brush().color(), QColor(0, 160, 230));
    QVERIFY(probe->flags() & QGraphicsItem::ItemIsMovable);
    QVERIFY(probe->flags() & QGraphicsItem::ItemIsSelectable);
    auto *label = dynamic_cast<QGraphicsSimpleTextItem *>(probe->childItems().value(0));
    QVERIFY(label);
    QCOMPARE(label->text(), QStringLiteral("A"));
    // In the probe's coordinates the label sits 20 above the dot's rectangle.
    QCOMPARE(label->pos(), QPointF(250, 230));
    QCOMPARE(label->font().family(), QStringLiteral("Helvetica"));
    QCOMPARE(label->font().pixelSize(), 15);
    QVERIFY(label->flags() & QGraphicsItem::ItemIsMovable);
    QVERIFY(!(label->flags() & QGraphicsItem::ItemIsSelectable));
}

void TestLayoutPlane::handsBack_data()
{
    QTest::addColumn<bool>("cube");
    QTest::addColumn<Points>("given");
    QTest::addColumn<Step>("step");
    QTest::addColumn<bool>("escape");
    QTest::addColumn<Points>("expected");

    const Step none = [](LayoutPlane &) {};
    // A new probe is placed at the centre, so an unmoved one hands back (0, 0).
    QTest::newRow("unmoved probe")
        << true << Points() << addWithPrompt("OK", "T7") << false << Points { pp(0, 0, "T7") };
    // Cancelling the prompt still adds the probe, with the proposed label.
    QTest::newRow("cancelled label") << true << Points() << addWithPrompt("Cancel", "T7") << false
                                     << Points { pp(0, 0, "CH101") };
    QTest::newRow("label confirmed empty")
        << false << Points() << addWithPrompt("OK", "") << false << Points { pp(0, 0, "") };
    QTest::newRow("off the plane")
        << true << Points { pp(0, 0, "A") } << moveProbe(0, 300, 0) << false << Points();
    // A probe pushed one pixel past the square's edge, at 251 / 250 = 1.004, is still handed back,
    // while one at 300 is dropped.
    QTest::newRow("over the edge") << true << Points { pp(0, 0, "A") } << moveProbe(0, 251, -20)
                                   << false << Points { pp(251 / 250.0, -20 / 250.0, "A") };
    QTest::newRow("square corner")
        << true << Points { pp(0, 0, "A") } << moveProbe(0, -237.5, -237.5) << false
        << Points { pp(-0.95, -0.95, "A") };
    // (-237.5, -237.5) lies about 336 from the centre, beyond the circle's radius of 250, so the
    // circle drops it where the square keeps it.
    QTest::newRow("circle corner")
        << false << Points { pp(0, 0, "A") } << moveProbe(0, -237.5, -237.5) << false << Points();
    QTest::newRow("circle edge") << false << Points { pp(0, 0, "A") } << moveProbe(0, 0, -250)
                                 << false << Points { pp(0, -1, "A") };
    QTest::newRow("label dragged alone")
        << true << Points { pp(0.25, 0.5, "A") } << moveLabel(0, 400, 300) << false
        << Points { pp(0.25, 0.5, "A") };
    // A label moved away does not keep its probe: once the probe leaves the plane, both are gone.
    QTest::newRow("label left on the plane")
        << true << Points { pp(0, 0, "A") } << all({ moveLabel(0, -100, 0), moveProbe(0, 600, 0) })
        << false << Points();
    // Result lists probes in the reverse of the order they were given.
    QTest::newRow("reopened layer")
        << false << Points { pp(0.2, -0.4, "A"), pp(-0.6, 0.5, "B") } << none << false
        << Points { pp(-0.6, 0.5, "B"), pp(0.2, -0.4, "A") };
    // The band spans scene 100 to 290, which takes in A's dot (250 to 270) and B's dot (125 to
    // 145) but not C's (375 to 395).
    QTest::newRow("rubber band delete")
        << true << Points { pp(0, 0, "A"), pp(-0.5, -0.5, "B"), pp(0.5, 0.5, "C") }
        << rubberBandDelete(QRectF(100, 100, 190, 190)) << false << Points { pp(0.5, 0.5, "C") };
    QTest::newRow("escape") << true << Points { pp(0.1, 0.2, "A"), pp(-0.3, 0.4, "B") } << none
                            << true << Points { pp(-0.3, 0.4, "B"), pp(0.1, 0.2, "A") };
    // (50, 25) / 250 gives (0.2, 0.1): Escape hands back moved positions too.
    QTest::newRow("escape after a move")
        << false << Points { pp(0, 0, "A") } << moveProbe(0, 50, 25) << true
        << Points { pp(0.2, 0.1, "A") };
}

void TestLayoutPlane::handsBack()
{
    QFETCH(bool, cube);
    QFETCH(Points, given);
    QFETCH(Step, step);
    QFETCH(bool, escape);
    QFETCH(Points, expected);

    LayoutPlane plane;
    plane.SetData(cube, given);
    plane.show();
    QVERIFY(QTest::qWaitForWindowExposed(&plane));
    step(plane);
    // A failing QVERIFY inside a step returns only from the lambda, so the test stops here itself.
    if (QTest::currentTestFailed())
        return;
    if (escape)
        QTest::keyClick(&plane, Qt::Key_Escape);
    else
        plane.close();
    QVERIFY(!plane.isVisible());
    QCOMPARE(plane.Result(), expected);
}

void TestLayoutPlane::nextFreeLabel_data()
{
    // Proposes CH followed by the lowest free number from 101, filling gaps. Only exact,
    // case-sensitive matches count as used.
    QTest::addColumn<QStringList>("used");
    QTest::addColumn<QString>("proposed");
    QTest::newRow("none") << QStringList() << "CH101";
    QTest::newRow("after one") << QStringList { "CH101" } << "CH102";
    QTest::newRow("a gap") << QStringList { "CH101", "CH103" } << "CH102";
    QTest::newRow("other labels") << QStringList { "A", "CH101x", "ch101" } << "CH101";
    QTest::newRow("unordered") << QStringList { "CH102", "CH101", "CH104", "CH103" } << "CH105";
}

void TestLayoutPlane::nextFreeLabel()
{
    QFETCH(QStringList, used);
    QFETCH(QString, proposed);
    QCOMPARE(LayoutPlane::NextFreeLabel(used), proposed);
}

// Three probes added by accepting what the prompt proposes carry three labels.
void TestLayoutPlane::proposesTheNextLabelEachTime()
{
    LayoutPlane plane;
    plane.SetData(true, {});
    plane.show();
    QVERIFY(QTest::qWaitForWindowExposed(&plane));
    QStringList proposed;
    for (int i = 0; i < 3; ++i) {
        ModalResponder responder;
        responder.answer(QStringLiteral("OK"), [&proposed](QWidget *modal) {
            // Records the prompt's proposed text before OK accepts it.
            proposed << modal->findChild<QLineEdit *>()->text();
        });
        sceneButton(plane, QStringLiteral("添加"))->click();
        QVERIFY(responder.waitDone());
    }
    QCOMPARE(proposed, QStringList({ "CH101", "CH102", "CH103" }));
    QStringList labels;
    for (const MyGraphicsEllipseItem *probe : plane.Probes())
        labels << probe->Label();
    QCOMPARE(labels, proposed);
}

void TestLayoutPlane::deleteTakesLabelsToo()
{
    LayoutPlane plane;
    plane.SetData(true, { pp(0, 0, "A"), pp(-0.5, -0.5, "B"), pp(0.5, 0.5, "C") });
    plane.show();
    QVERIFY(QTest::qWaitForWindowExposed(&plane));
    moveLabel(1, 300, 300)(plane); // B's label dragged far from its dot, into the band's reach
    // Only A and B are selected, yet B's label must go with it even though it was moved away from
    // its dot.
    rubberBandDelete(QRectF(100, 100, 190, 190))(plane);
    QCOMPARE(plane.Probes().size(), 1);
    int labels = 0;
    for (QGraphicsItem *item : plane.Scene()->items())
        labels += dynamic_cast<QGraphicsSimpleTextItem *>(item) ? 1 : 0;
    QCOMPARE(labels, 1);
    QVERIFY(sceneButton(plane, "删除")); // the buttons stay
    QVERIFY(sceneButton(plane, "添加"));
}

// "确定" ends the editor as accepted and hands back the probes on the plane, as closing does; a
// rubber band over the buttons leaves them.
void TestLayoutPlane::okHandsTheLayerBack()
{
    LayoutPlane plane;
    plane.SetData(true, { pp(0, 0, "A"), pp(0.5, 0.5, "B") });
    plane.show();
    QVERIFY(QTest::qWaitForWindowExposed(&plane));
    // (-100, 50) / 250 hands A back as (-0.4, 0.2).
    moveProbe(0, -100, 50)(plane);
    // The band covers only the button column, selecting no probe, so "删除" removes nothing and the
    // buttons stay.
    rubberBandDelete(QRectF(520, -10, 110, 515))(plane);
    QVERIFY(sceneButton(plane, QStringLiteral("确定")));
    sceneButton(plane, QStringLiteral("确定"))->click();
    QVERIFY(!plane.isVisible());
    QCOMPARE(plane.result(), int(QDialog::Accepted));
    QCOMPARE(plane.Result(), (Points { pp(0.5, 0.5, "B"), pp(-0.4, 0.2, "A") }));
}

void TestLayoutPlane::newProbesArePlacedApart_data()
{
    QTest::addColumn<bool>("cube");
    QTest::addColumn<Points>("given");
    QTest::newRow("square") << true << Points();
    QTest::newRow("circle") << false << Points();
    // A probe read back from a stored layer sits on the centre already, one beside it.
    QTest::newRow("reopened layer") << true << Points { pp(0, 0, "A"), pp(0.24, 0, "B") };
}

// Each new probe gets a place of its own on the plane: dots and labels never stack up, and every
// probe is handed back.
void TestLayoutPlane::newProbesArePlacedApart()
{
    QFETCH(bool, cube);
    QFETCH(Points, given);
    LayoutPlane plane;
    plane.SetData(cube, given);
    plane.show();
    QVERIFY(QTest::qWaitForWindowExposed(&plane));
    // Twenty additions force placement well beyond the first free spot.
    const int added = 20;
    for (int i = 0; i < added; ++i) {
        ModalResponder responder;
        responder.answer(QStringLiteral("OK"));
        sceneButton(plane, QStringLiteral("添加"))->click();
        QVERIFY(responder.waitDone());
    }
    const QList<MyGraphicsEllipseItem *> probes = plane.Probes();
    QCOMPARE(probes.size(), given.size() + added);
    for (int a = 0; a < probes.size(); ++a) {
        for (int b = a + 1; b < probes.size(); ++b) {
            const QPointF d = probes.at(a)->pos() - probes.at(b)->pos();
            // Side by side at least a label's width apart, or one above the other with room for
            // the lower one's label.
            QVERIFY2(std::abs(d.x()) >= 59 || std::abs(d.y()) >= 39,
                qPrintable(QStringLiteral("%1 and %2 at %3,%4 and %5,%6")
                               .arg(probes.at(a)->Label(), probes.at(b)->Label())
                               .arg(probes.at(a)->pos().x())
                               .arg(probes.at(a)->pos().y())
                               .arg(probes.at(b)->pos().x())
                               .arg(probes.at(b)->pos().y())));
            // Dots must not overlap even where the distance test above already passes.
            QVERIFY(!probes.at(a)->sceneBoundingRect().intersects(probes.at(b)->sceneBoundingRect()));
        }
    }
    plane.close();
    // Every placed probe lies on the plane, so none is dropped at close.
    QCOMPARE(plane.Result().size(), probes.size());
}

QTEST_MAIN(TestLayoutPlane)
#include "tst_layoutplane.moc"
