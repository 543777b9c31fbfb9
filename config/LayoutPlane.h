#pragma once

#include <QDialog>
#include <QList>
#include <QPointF>

#include "LayoutPoints.h"

class QAbstractGraphicsShapeItem;
class QGraphicsScene;
class MyGraphicsEllipseItem;
class MyGraphicsView;

namespace Ui {
class LayoutPlane;
}

// The plane editor of one layer: a square (cube) or circle (cylinder) of 500 x 500 scene units on
// which the user adds, drags and deletes probes. "确定", closing the window or Escape hands back
// the probes that touch the plane.
class LayoutPlane : public QDialog
{
    Q_OBJECT

public:
    explicit LayoutPlane(QWidget *parent = nullptr);
    ~LayoutPlane() override;

    // Builds the plane and puts the given probes on it; called once, before the dialog runs.
    void SetData(bool cube, const QList<PlanePoint> &points);

    // The probes handed back when the dialog ended, the one on top first.
    QList<PlanePoint> Result() const { return m_Result; }

    void AddPoint(const PlanePoint &point);
    // The label proposed for a new probe: the lowest free of CH101, CH102, ...
    static QString NextFreeLabel(const QStringList &used);
    // Where a new probe goes (its item position, the plane's centre being (0, 0)): the free place
    // nearest the centre on a grid wide enough for a dot and its label, on the plane (square or
    // circle), away from every probe at `taken`. The centre when the grid is full.
    static QPointF FreePlace(bool cube, const QList<QPointF> &taken);

    QGraphicsScene *Scene() const { return m_Scene; }
    MyGraphicsView *View() const { return m_View; }
    QList<MyGraphicsEllipseItem *> Probes() const { return m_Probes; }

public slots:
    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;

private slots:
    void Add_clicked();
    void Delete_clicked();
    void Ok_clicked();

private:
    void Collect();

    Ui::LayoutPlane *ui;
    QGraphicsScene *m_Scene = nullptr;
    MyGraphicsView *m_View = nullptr;
    QAbstractGraphicsShapeItem *m_Outline = nullptr;
    QList<PlanePoint> m_Result;
    QList<MyGraphicsEllipseItem *> m_Probes;
    bool m_Cube = true;
};
