/*
 * Passes the parent straight to the base view and adds no behaviour of its own.
 */
#include "MyGraphicsView.h"

MyGraphicsView::MyGraphicsView(QWidget *parent)
    : QGraphicsView(parent)
{
}

MyGraphicsView::~MyGraphicsView() = default;
