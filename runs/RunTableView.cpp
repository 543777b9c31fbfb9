#include "RunTableView.h"

#include <QEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTableView>

namespace {

class GridDelegate : public QStyledItemDelegate
{
public:
    explicit GridDelegate(QTableView *table)
        : QStyledItemDelegate(table)
        , m_table(table)
    {
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
        const QModelIndex &index) const override
    {
        // The view with a grid gives a cell its rectangle less the grid's pixel on the right and
        // at the bottom, and draws the grid there after the cells.
        QStyleOptionViewItem cell(option);
        cell.rect.adjust(0, 0, -1, -1);
        QStyledItemDelegate::paint(painter, cell, index);
        const QColor colour = gridColour(option);
        const QRect r = option.rect;
        painter->fillRect(QRect(r.right(), r.top(), 1, r.height()), colour);
        painter->fillRect(QRect(r.left(), r.bottom(), r.width(), 1), colour);
    }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // The view adds the grid's pixel to a cell's hint only while it draws the grid itself.
        return QStyledItemDelegate::sizeHint(option, index) + QSize(1, 1);
    }

private:
    QColor gridColour(const QStyleOptionViewItem &option) const
    {
        const int hint = m_table->style()->styleHint(QStyle::SH_Table_GridLineColor, &option, m_table);
        return QColor::fromRgba(static_cast<QRgb>(hint));
    }

    QTableView *m_table;
};

// Scrolls its table to the bottom when the table is shown after a scroll was asked for.
class BottomFollower : public QObject
{
    Q_OBJECT

public:
    explicit BottomFollower(QTableView *table)
        : QObject(table)
        , m_table(table)
    {
        table->installEventFilter(this);
    }

    void request()
    {
        if (m_table->isVisible()) {
            m_pending = false;
            m_table->scrollToBottom();
        } else {
            m_pending = true;
        }
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_table && event->type() == QEvent::Show && m_pending) {
            m_pending = false;
            m_table->scrollToBottom();
        }
        return false;
    }

private:
    QTableView *m_table;
    bool m_pending = false;
};

} // namespace

namespace RunTableView {

void useFastGrid(QTableView *table)
{
    table->setShowGrid(false);
    table->setItemDelegate(new GridDelegate(table));
}

void scrollToBottom(QTableView *table)
{
    auto *follower = table->findChild<BottomFollower *>(QString(), Qt::FindDirectChildrenOnly);
    if (!follower)
        follower = new BottomFollower(table);
    follower->request();
}

} // namespace RunTableView

#include "RunTableView.moc"
