// The run tables draw their grid themselves; on screen they must look exactly as the view's own
// grid, and a table on a hidden tab must show its newest row once it is shown.
#include <QtTest>

#include <QHBoxLayout>
#include <QHeaderView>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>

#include "RunTableView.h"

class TestRunTableView : public QObject
{
    Q_OBJECT

private slots:
    void gridLooksTheSame_data();
    void gridLooksTheSame();
    void hiddenTableScrollsWhenShown();
};

namespace {

// Fills a rows-by-columns model: each header reads "1-" followed by 101 plus the column, and each
// cell holds a centred number with two decimals. The two foreground checks run in order, so a cell
// matching both ends dark green, not red. Row 0, column 0 is one, since (0+0)%7 and (0+0)%11 are
// both 0.
QStandardItemModel *makeModel(int rows, int columns, QObject *parent)
{
    auto *model = new QStandardItemModel(rows, columns, parent);
    for (int c = 0; c < columns; ++c)
        model->setHorizontalHeaderItem(c, new QStandardItem(QStringLiteral("1-%1(℃)").arg(101 + c)));
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            // For row 2, column 1: 110 + 0.74 + 1.3 = 112.04, shown as "112.04".
            auto *item = new QStandardItem(QString::number(110 + r * 0.37 + c * 1.3, 'f', 2));
            item->setTextAlignment(Qt::AlignCenter);
            if ((r + c) % 7 == 0)
                item->setForeground(QBrush(Qt::red));
            if ((r + c) % 11 == 0)
                item->setForeground(QBrush(Qt::darkGreen));
            model->setItem(r, c, item);
        }
    }
    return model;
}

} // namespace

void TestRunTableView::gridLooksTheSame_data()
{
    QTest::addColumn<QString>("styleSheet");
    QTest::addColumn<int>("rows");
    QTest::addColumn<bool>("selectRow");
    QTest::addColumn<bool>("scrolled");
    QTest::newRow("plain, fewer rows than fit") << QString() << 3 << false << false;
    QTest::newRow("form's font sheet, scrolled to the bottom")
        << QStringLiteral("font: 16pt \"宋体\";") << 40 << false << true;
    QTest::newRow("a selected row") << QStringLiteral("font: 12pt \"宋体\";") << 40 << true << false;
}

void TestRunTableView::gridLooksTheSame()
{
    QFETCH(QString, styleSheet);
    QFETCH(int, rows);
    QFETCH(bool, selectRow);
    QFETCH(bool, scrolled);

    QWidget window;
    window.setStyleSheet(styleSheet);
    auto *layout = new QHBoxLayout(&window);
    // Both views share one model and get identical settings, and only views[1] gets the table's
    // own grid. Any pixel difference between the two grabs must therefore come from the grid
    // drawing.
    QTableView *views[2] = { new QTableView, new QTableView };
    QStandardItemModel *model = makeModel(rows, 9, &window);
    for (QTableView *view : views) {
        layout->addWidget(view);
        view->setModel(model);
        view->verticalHeader()->hide();
        view->setSelectionBehavior(QAbstractItemView::SelectRows);
        // A fixed size makes both viewports grab to the same image size, which the size comparison
        // below requires.
        view->setFixedSize(520, 300);
        // Only one of the two could hold the focus and show its current cell.
        view->setFocusPolicy(Qt::NoFocus);
    }
    RunTableView::useFastGrid(views[1]);
    window.show();
    // Columns are sized, rows selected and views scrolled only once the window is exposed, so both
    // views work from laid-out, styled geometry.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    for (QTableView *view : views) {
        view->resizeColumnsToContents();
        if (selectRow)
            view->selectRow(2);
        if (scrolled)
            view->scrollToBottom();
    }
    // Lets pending layout and repaint work finish before the viewports are grabbed.
    QCoreApplication::processEvents();

    // Widths are compared before pixels, because a width difference would shift every later grid
    // line and is the clearer report.
    for (int c = 0; c < model->columnCount(); ++c)
        QCOMPARE(views[1]->columnWidth(c), views[0]->columnWidth(c));
    const QImage own = views[0]->viewport()->grab().toImage();
    const QImage fast = views[1]->viewport()->grab().toImage();
    QCOMPARE(fast.size(), own.size());
    // On a mismatch both grabs are saved to the temp folder as tst_runtableview_own.png and
    // tst_runtableview_fast.png before the test fails.
    if (fast != own) {
        own.save(QDir::temp().filePath(QStringLiteral("tst_runtableview_own.png")));
        fast.save(QDir::temp().filePath(QStringLiteral("tst_runtableview_fast.png")));
        QFAIL("the grid drawn by the table differs from the view's own (pictures in the temp folder)");
    }
}

void TestRunTableView::hiddenTableScrollsWhenShown()
{
    QTabWidget tabs;
    tabs.resize(500, 300);
    auto *front = new QWidget;
    auto *table = new QTableView;
    tabs.addTab(front, QStringLiteral("front"));
    tabs.addTab(table, QStringLiteral("back"));
    QStandardItemModel *model = makeModel(5, 3, &tabs);
    table->setModel(model);
    tabs.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tabs));

    // Rows arrive while the table's tab is not the current one.
    for (int r = 0; r < 200; ++r) {
        // Tab 0 is current, so the table is hidden while 200 rows arrive. The scroll it is asked
        // for must not move it, as the zero value checked next shows.
        model->appendRow(new QStandardItem(QString::number(r)));
        RunTableView::scrollToBottom(table);
    }
    QCOMPARE(table->verticalScrollBar()->value(), 0);

    // Showing the back tab must carry out the scroll that was requested while the table was
    // hidden.
    tabs.setCurrentIndex(1);
    QCoreApplication::processEvents();
    // With 205 rows the table overflows the tab. A maximum above zero keeps the next check from
    // passing with both values at 0.
    QVERIFY(table->verticalScrollBar()->maximum() > 0);
    QCOMPARE(table->verticalScrollBar()->value(), table->verticalScrollBar()->maximum());

    // While shown it follows each new row at once.
    model->appendRow(new QStandardItem(QStringLiteral("new")));
    RunTableView::scrollToBottom(table);
    QCOMPARE(table->verticalScrollBar()->value(), table->verticalScrollBar()->maximum());
}

QTEST_MAIN(TestRunTableView)
#include "tst_runtableview.moc"
