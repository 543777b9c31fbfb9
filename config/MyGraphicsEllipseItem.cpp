/*
 * Passes the dot's rectangle and parent straight to the base ellipse item.
 */
#include "MyGraphicsEllipseItem.h"

MyGraphicsEllipseItem::MyGraphicsEllipseItem(const QRectF &rect, QGraphicsItem *parent)
    : QGraphicsEllipseItem(rect, parent)
{
}

MyGraphicsEllipseItem::~MyGraphicsEllipseItem() = default;
