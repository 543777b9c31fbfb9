#pragma once

#include <QGraphicsEllipseItem>
#include <QString>

// One probe on the plane editor: a dot carrying its channel label.
class MyGraphicsEllipseItem : public QGraphicsEllipseItem
{
public:
    enum { Type = UserType + 1 };

    explicit MyGraphicsEllipseItem(const QRectF &rect, QGraphicsItem *parent = nullptr);
    ~MyGraphicsEllipseItem() override;

    int type() const override { return Type; }

    QString Label() const { return m_Label; }
    void SetLabel(const QString &label) { m_Label = label; }

private:
    QString m_Label = QStringLiteral("CH101");
};
