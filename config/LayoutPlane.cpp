#include "LayoutPlane.h"

#include <QCloseEvent>
#include <QGraphicsEllipseItem>
#include <QGraphicsProxyWidget>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QInputDialog>
#include <QRegularExpression>
#include <QSet>
#include <QPen>
#include <QPushButton>

#include <algorithm>
#include <cmath>

#include "MyGraphicsEllipseItem.h"
#include "MyGraphicsView.h"
#include "ui_LayoutPlane.h"

namespace {

constexpr double Unit = 250; // scene units per plane unit
const QString DefaultLabel = QStringLiteral("CH101");
// The plane and both buttons must stay reachable whatever the view's size at set-up.
const QRectF Reachable(0, 0, 620, 500);

} // namespace

LayoutPlane::LayoutPlane(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::LayoutPlane)
{
    ui->setupUi(this);
}

LayoutPlane::~LayoutPlane()
{
    delete ui;
}

void LayoutPlane::SetData(bool cube, const QList<PlanePoint> &points)
{
    m_Cube = cube;
    m_View = new MyGraphicsView(this);
    m_View->setDragMode(QGraphicsView::RubberBandDrag);
    ui->verticalLayout->addWidget(m_View);
    m_View->setSceneRect(Reachable.united(QRectF(0, 0, m_View->width(), m_View->height())));

    auto *add = new QPushButton(tr("添加"));
    auto *del = new QPushButton(tr("删除"));
    // Ends the editing and hands the layer back, as closing the window does.
    auto *ok = new QPushButton(tr("确定"));
    connect(add, &QPushButton::clicked, this, &LayoutPlane::Add_clicked);
    connect(del, &QPushButton::clicked, this, &LayoutPlane::Delete_clicked);
    connect(ok, &QPushButton::clicked, this, &LayoutPlane::Ok_clicked);

    m_Scene = new QGraphicsScene(this);
    const QRectF plane(0, 0, 500, 500);
    if (cube)
        m_Outline = m_Scene->addRect(plane, QPen(Qt::red, 5), Qt::NoBrush);
    else
        m_Outline = m_Scene->addEllipse(plane, QPen(Qt::red, 5), Qt::NoBrush);

    const QPointF places[] = { QPointF(550, 0), QPointF(550, 60), QPointF(550, 120) };
    QPushButton *buttons[] = { add, del, ok };
    for (int i = 0; i < 3; ++i) {
        buttons[i]->setStyleSheet(QStringLiteral("font: 16pt '宋体';"));
        buttons[i]->resize(70, 40);
        QGraphicsProxyWidget *proxy = m_Scene->addWidget(buttons[i]);
        proxy->setPos(places[i]);
    }

    m_View->setScene(m_Scene);
    m_Scene->clearFocus();
    for (const PlanePoint &p : points)
        AddPoint(p);
}

void LayoutPlane::AddPoint(const PlanePoint &point)
{
    auto *probe = new MyGraphicsEllipseItem(QRectF(250, 250, 20, 20));
    probe->setBrush(QColor(0, 160, 230));
    m_Scene->addItem(probe);
    probe->setAcceptHoverEvents(true);
    probe->setFlags(QGraphicsItem::ItemIsMovable | QGraphicsItem::ItemIsSelectable);
    probe->setPos(point.X * Unit, point.Y * Unit);
    probe->SetLabel(point.Label);
    m_Probes.append(probe);

    // Movable but not selectable: a rubber band never picks a label on its own, so deleting a
    // probe never meets its label a second time.
    auto *label = new QGraphicsSimpleTextItem(point.Label, probe);
    QFont font(QStringLiteral("Helvetica"));
    font.setPixelSize(15);
    label->setFont(font);
    label->setPos(250, 230);
    label->setFlag(QGraphicsItem::ItemIsMovable);
}

QString LayoutPlane::NextFreeLabel(const QStringList &used)
{
    // The lowest CH number from 101 on that no probe carries.
    static const QRegularExpression channel(QStringLiteral("^CH([0-9]+)$"));
    QSet<int> taken;
    for (const QString &label : used) {
        const QRegularExpressionMatch m = channel.match(label);
        if (m.hasMatch())
            taken.insert(m.captured(1).toInt());
    }
    int n = DefaultLabel.mid(2).toInt();
    while (taken.contains(n))
        ++n;
    return QStringLiteral("CH") + QString::number(n);
}

QPointF LayoutPlane::FreePlace(bool cube, const QList<QPointF> &taken)
{
    // A dot is 20 units across with its label above it, about 45 units wide.
    constexpr double StepX = 60;
    constexpr double StepY = 40;
    constexpr double Reach = 240; // a dot's centre at most this far from the plane's centre
    QList<QPointF> places;
    for (int j = -int(Reach / StepY); j <= int(Reach / StepY); ++j) {
        for (int i = -int(Reach / StepX); i <= int(Reach / StepX); ++i) {
            const QPointF p(i * StepX, j * StepY);
            if (!cube && p.x() * p.x() + p.y() * p.y() > Reach * Reach)
                continue;
            places << p;
        }
    }
    // Nearest the centre first; rows from the top, left to right, among equals.
    std::stable_sort(places.begin(), places.end(), [](const QPointF &a, const QPointF &b) {
        return a.x() * a.x() + a.y() * a.y() < b.x() * b.x() + b.y() * b.y();
    });
    for (const QPointF &p : qAsConst(places)) {
        const bool free = std::none_of(taken.begin(), taken.end(), [&p](const QPointF &t) {
            // Less one unit: a probe read back from its stored fraction may sit a hair off.
            return std::abs(t.x() - p.x()) < StepX - 1 && std::abs(t.y() - p.y()) < StepY - 1;
        });
        if (free)
            return p;
    }
    return QPointF(0, 0);
}

void LayoutPlane::Add_clicked()
{
    QStringList used;
    for (const MyGraphicsEllipseItem *probe : qAsConst(m_Probes))
        used << probe->Label();
    const QString proposed = NextFreeLabel(used);
    bool ok = false;
    QString label = QInputDialog::getText(
        this, tr("标签"), tr("请输入通道标签："), QLineEdit::Normal, proposed, &ok);
    if (!ok)
        label = proposed;
    // Apart from the probes already there, so a new one is never hidden under another.
    QList<QPointF> taken;
    for (const MyGraphicsEllipseItem *probe : qAsConst(m_Probes))
        taken << probe->pos();
    const QPointF place = FreePlace(m_Cube, taken);
    PlanePoint p;
    p.Label = label;
    AddPoint(p);
    m_Probes.last()->setPos(place);
}

void LayoutPlane::Delete_clicked()
{
    const QList<QGraphicsItem *> selected = m_Scene->selectedItems();
    for (QGraphicsItem *item : selected) {
        if (item->scenePos() == QPointF(550, 60) || item->type() == QGraphicsProxyWidget::Type)
            continue;
        if (item->type() == MyGraphicsEllipseItem::Type)
            m_Probes.removeAll(static_cast<MyGraphicsEllipseItem *>(item));
        m_Scene->removeItem(item);
        delete item; // takes its label with it
    }
}

void LayoutPlane::Ok_clicked()
{
    Collect();
    accept();
}

void LayoutPlane::Collect()
{
    m_Result.clear();
    if (!m_Scene || !m_Outline)
        return;
    // By shape: a probe in a corner of the circle's bounding square lies off a round plane.
    const QList<QGraphicsItem *> touching
        = m_Scene->collidingItems(m_Outline, Qt::IntersectsItemShape);
    for (QGraphicsItem *item : touching) {
        if (item->type() != MyGraphicsEllipseItem::Type)
            continue;
        auto *probe = static_cast<MyGraphicsEllipseItem *>(item);
        if (!m_Probes.contains(probe))
            continue;
        PlanePoint p;
        p.X = float(probe->pos().x() / Unit);
        p.Y = float(probe->pos().y() / Unit);
        p.Label = probe->Label();
        m_Result.append(p);
    }
}

void LayoutPlane::closeEvent(QCloseEvent *event)
{
    Collect();
    QDialog::closeEvent(event);
}

void LayoutPlane::reject()
{
    // Escape ends the dialog without a close event; it keeps the layer as closing does.
    Collect();
    QDialog::reject();
}
