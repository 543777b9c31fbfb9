#include "QCustomPlotL.h"

#include "NumberText.h"
#include "PolylineThinning.h"

#include <QApplication>
#include <QMouseEvent>
#include <QRubberBand>
#include <QShowEvent>
#include <QToolTip>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

double keyOf(const QDateTime &time)
{
    // Whole seconds: the sub-second part of a scan time is not drawn.
    return double(time.toSecsSinceEpoch());
}

QString tooltipTime(double key)
{
    return QDateTime::fromSecsSinceEpoch(qint64(key))
        .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// Keys and labels are whole seconds: a step below one second would repeat labels over a short
// span (a run of a few scans).
// Nor are labels drawn closer than their width: the chart sets the least step that keeps them
// apart at its width, and fewer ticks than asked for are taken until a readable step reaches it.
class WholeSecondTicker : public QCPAxisTickerDateTime
{
public:
    double minimumStep = 0;

protected:
    double getTickStep(const QCPRange &range) override
    {
        const int asked = mTickCount;
        double step = qMax(1.0, QCPAxisTickerDateTime::getTickStep(range));
        while (step < minimumStep && mTickCount > 1) {
            --mTickCount;
            step = qMax(1.0, QCPAxisTickerDateTime::getTickStep(range));
        }
        mTickCount = asked;
        return step;
    }
};

// A curve that, while its chart is live, draws its line through fewer points: on screen a live
// chart has more points across than pixels, and a point within a tenth of a pixel of the line
// drawn past it changes nothing one sees. Loaded charts and printed (vector) output get every
// point.
class ChartGraph : public QCPGraph
{
public:
    using QCPGraph::QCPGraph;

protected:
    void draw(QCPPainter *painter) override
    {
        if (!drawLive(painter))
            QCPGraph::draw(painter);
    }

    void drawLinePlot(QCPPainter *painter, const QVector<QPointF> &lines) const override
    {
        if (isLive(painter))
            QCPGraph::drawLinePlot(painter, PolylineThinning::thin(lines, 0.1));
        else
            QCPGraph::drawLinePlot(painter, lines);
    }

private:
    bool isLive(const QCPPainter *painter) const
    {
        const auto *chart = qobject_cast<const QCustomPlotL *>(parentPlot());
        return chart && !chart->isInteractive()
            && !painter->modes().testFlag(QCPPainter::pmVectorized);
    }

    // What QCPGraph::draw does for a plain line on linear axes, without its per-point axis calls
    // and copies: the visible points to pixels, at most four a pixel column, then thinned. False
    // for anything else (the base class draws it).
    bool drawLive(QCPPainter *painter)
    {
        QCPAxis *keys = keyAxis();
        QCPAxis *values = valueAxis();
        if (!isLive(painter) || !keys || !values || mLineStyle != lsLine || !mScatterStyle.isNone()
            || mBrush.style() != Qt::NoBrush || mChannelFillGraph || !selection().isEmpty()
            || keys->orientation() != Qt::Horizontal || keys->scaleType() != QCPAxis::stLinear
            || values->scaleType() != QCPAxis::stLinear)
            return false;
        const QCPRange keyRange = keys->range();
        const QCPRange valueRange = values->range();
        if (keyRange.size() <= 0 || valueRange.size() <= 0)
            return false;
        if (mDataContainer->isEmpty())
            return true;
        QCPGraphDataContainer::const_iterator begin, end;
        getVisibleDataBounds(begin, end, QCPDataRange(0, dataCount()));
        if (begin == end)
            return true;
        // Both axes are linear: a pixel is an offset plus a scale times the coordinate.
        const double x0 = keys->coordToPixel(keyRange.lower);
        const double xScale = (keys->coordToPixel(keyRange.upper) - x0) / keyRange.size();
        const double y0 = values->coordToPixel(valueRange.lower);
        const double yScale = (values->coordToPixel(valueRange.upper) - y0) / valueRange.size();
        // One buffer for every curve: curves are drawn one after another on the GUI thread.
        static thread_local QVector<QPointF> pixels;
        const int count = int(end - begin);
        pixels.resize(count);
        QPointF *out = pixels.data();
        for (auto it = begin; it != end; ++it, ++out) {
            out->setX(x0 + (it->key - keyRange.lower) * xScale);
            out->setY(y0 + (it->value - valueRange.lower) * yScale);
        }
        // The points come sorted by key: with x rising, a pixel column holds three points or
        // more only where a point lies less than a pixel right of the one two before it.
        bool crowded = xScale <= 0;
        for (int k = 2; k < count && !crowded; ++k)
            crowded = pixels.at(k).x() - pixels.at(k - 2).x() < 1;
        const QVector<QPointF> lines = PolylineThinning::thin(
            crowded ? PolylineThinning::columnEnvelope(pixels) : pixels, 0.1);
        painter->setPen(mPen);
        painter->setBrush(Qt::NoBrush);
        QCPGraph::drawLinePlot(painter, lines);
        return true;
    }
};

// How many steps of `step`, `spacing` apart, `room` holds.
int fitting(int room, int step, int spacing)
{
    return (room + spacing) / step;
}

// The legend's last entry when it has no room for every curve: how many are not listed.
class MoreCurvesItem : public QCPAbstractLegendItem
{
public:
    MoreCurvesItem(QCPLegend *legend, const QString &text)
        : QCPAbstractLegendItem(legend)
        , m_text(text)
    {
    }

    QSize minimumOuterSizeHint() const override
    {
        const QFontMetrics metrics(mFont);
        return QSize(metrics.horizontalAdvance(m_text) + mMargins.left() + mMargins.right(),
            metrics.height() + mMargins.top() + mMargins.bottom());
    }

protected:
    void draw(QCPPainter *painter) override
    {
        painter->setFont(mFont);
        painter->setPen(QPen(mTextColor));
        painter->drawText(mRect, Qt::AlignLeft | Qt::AlignVCenter, m_text);
    }

private:
    QString m_text;
};

} // namespace

QCustomPlotL::QCustomPlotL(QWidget *parent)
    : QCustomPlot(parent)
{
    m_band = new QRubberBand(QRubberBand::Rectangle, this);
    m_band->hide();

    QSharedPointer<QCPAxisTickerDateTime> ticker(new WholeSecondTicker);
    ticker->setDateTimeFormat(QStringLiteral("MM-dd\nHH:mm:ss"));
    ticker->setTickStepStrategy(QCPAxisTicker::tssReadability);
    ticker->setTickCount(8);
    xAxis->setTicker(ticker);
    xAxis->setLabel(tr("时间"));
    QFont tickFont(QApplication::font().family(), 8);
    xAxis->setTickLabelFont(tickFont);
    // The time labels begin below the lowest value label, which stands half below the frame.
    xAxis->setTickLabelPadding(QFontMetrics(yAxis->tickLabelFont()).height() / 2 + 5);
    xAxis->setSubTicks(false);
    const double now = keyOf(QDateTime::currentDateTime());
    xAxis->setRange(now, now + 3600);

    legend->setFillOrder(QCPLegend::foColumnsFirst, true);
    legend->setWrap(10);
    legend->setBorderPen(Qt::NoPen);
    legend->setVisible(false);
    // The legend's height is set to what its rows need, margins included. Its entries are
    // compact: a chart may list a hundred curves.
    legend->setSizeConstraintRect(QCPLayoutElement::scrOuterRect);
    legend->setFont(QFont(QApplication::font().family(), 9));
    legend->setIconSize(20, 10);
    legend->setIconTextPadding(5);
    // The plot sits in a row of its own, where a low chart's legend takes its place beside it
    // while the title keeps the chart's whole width.
    QCPAxisRect *plotRect = axisRect();
    plotLayout()->take(plotRect);
    m_body = new QCPLayoutGrid;
    plotLayout()->addElement(0, 0, m_body);
    m_body->addElement(0, 0, plotRect);

    connect(yAxis, QOverload<const QCPRange &, const QCPRange &>::of(&QCPAxis::rangeChanged), this,
        &QCustomPlotL::yAxisrangeChanged);
    replot();
}

QCustomPlotL::~QCustomPlotL()
{
    // What is out of the layout is deleted here, while the plot is whole.
    if (m_legendColumn && m_legendPlace != LegendBeside)
        delete m_legendColumn;
    if (m_legendPlaced && m_legendPlace == LegendNone) {
        delete legend;
        legend = nullptr;
    }
}

bool QCustomPlotL::SetGraph(const QStringList &names, const QStringList &axisLabels,
    const QList<bool> &onLeftAxis, bool showLegend)
{
    if (names.isEmpty() || axisLabels.isEmpty() || axisLabels.size() > 2
        || (!onLeftAxis.isEmpty() && onLeftAxis.size() != names.size()))
        return false;

    clearGraphs();
    m_live.clear();
    m_colours.clear();
    m_onLeftAxis.clear();
    m_legendCurves.clear();
    ++m_generation;

    for (int i = 0; i < names.size(); ++i) {
        // Never seeded on purpose: the colours are the same after every start.
        const int lightness = std::rand() % 200;
        const int saturation = std::rand() % 256;
        const int hue = std::rand() % 360;
        m_colours.append(QColor::fromHsl(hue, saturation, lightness, 255));
        m_onLeftAxis.append(onLeftAxis.isEmpty() ? true : onLeftAxis.at(i));
    }

    yAxis->setLabel(axisLabels.at(0));
    if (axisLabels.size() == 2) {
        yAxis2->setVisible(true);
        yAxis2->setLabel(axisLabels.at(1));
    } else {
        yAxis2->setVisible(false);
    }

    for (int i = 0; i < names.size(); ++i) {
        // Registered with the plot, which owns it, as addGraph() would.
        QCPGraph *graph = new ChartGraph(xAxis, m_onLeftAxis.at(i) ? yAxis : yAxis2);
        graph->setName(names.at(i));
        graph->setLineStyle(QCPGraph::lsLine);
        graph->setPen(QPen(m_colours.at(i)));
        // A hidden legend still measures its rows' texts on every replot; without a legend the
        // live charts' replot skips a text layout per curve.
        if (!showLegend && !m_legendPlaced)
            graph->removeFromLegend();
    }

    if (showLegend && !m_legendPlaced) {
        legend->setBorderPen(Qt::NoPen);
        axisRect()->insetLayout()->take(legend);
        m_legendPlaced = true;
        // Its place is given when it is fitted to the chart's size.
        placeLegend(LegendBelow);
    }
    replot();
    return true;
}

void QCustomPlotL::setLegendCurves(const QVector<int> &curves)
{
    m_legendCurves = curves;
}

void QCustomPlotL::updateLayout()
{
    // The least step between time labels that keeps them apart across the plot's width (the
    // value axes' margins as last laid out).
    if (auto ticker = xAxis->ticker().dynamicCast<WholeSecondTicker>()) {
        const QMargins margins = axisRect()->margins();
        const int sides = margins.left() + margins.right();
        const int width = viewport().width() - (sides > 0 ? sides : 120);
        if (m_timeLabelFont != xAxis->tickLabelFont()) {
            m_timeLabelFont = xAxis->tickLabelFont();
            m_timeLabelWidth
                = QFontMetrics(m_timeLabelFont).horizontalAdvance(QStringLiteral("00:00:00"));
        }
        ticker->minimumStep
            = width > 0 ? xAxis->range().size() * 1.3 * m_timeLabelWidth / width : 0;
        // A time label stands centred on its tick: the last one, at the plot's right edge, needs
        // half its width right of the plot, which one value axis alone does not leave (the
        // chart's edge or a legend beside the plot would cut it).
        const QMargins room(0, 0, m_timeLabelWidth / 2 + 2, 0);
        if (axisRect()->minimumMargins() != room)
            axisRect()->setMinimumMargins(room);
    }
    fitTitle(viewport());
    if (m_legendPlaced) {
        fitLegend(viewport());
        // The legend was fitted to the plot's margins as they were then: values loaded since
        // into a chart of the same size (other value labels, wider or narrower) change the room
        // it has, and it is fitted again.
        if (m_legendPlace != LegendNone) {
            for (auto phase : { QCPLayoutElement::upPreparation, QCPLayoutElement::upMargins })
                plotLayout()->update(phase);
            if (axisRect()->margins() != m_legendMargins) {
                m_legendFit = LegendFit();
                fitLegend(viewport());
            }
        }
    }
    QCustomPlot::updateLayout();
}

void QCustomPlotL::placeLegend(LegendPlace place)
{
    if (place == m_legendPlace)
        return;
    if (m_legendPlace == LegendBelow) {
        plotLayout()->take(legend);
        plotLayout()->simplify();
    } else if (m_legendPlace == LegendBeside) {
        m_legendColumn->take(legend);
        m_body->take(m_legendColumn);
        m_body->simplify();
    }
    if (place == LegendBelow) {
        // The row below the plot's.
        int row = 0;
        while (row < plotLayout()->rowCount() && plotLayout()->element(row, 0) != m_body)
            ++row;
        plotLayout()->insertRow(row + 1);
        plotLayout()->addElement(row + 1, 0, legend);
        plotLayout()->setRowStretchFactor(row + 1, 0.1);
    } else if (place == LegendBeside) {
        // At the top of a column whose empty second row takes the height the legend leaves.
        // (Placed while it is empty the first time: a new grid's empty cells cannot be given the
        // plot.)
        if (!m_legendColumn) {
            m_legendColumn = new QCPLayoutGrid;
            m_legendColumn->setRowSpacing(0);
        }
        m_body->addElement(0, 1, m_legendColumn);
        m_legendColumn->addElement(0, 0, legend);
        m_legendColumn->expandTo(2, 1);
    }
    // Out of the layout it keeps its last place: it would still be drawn there.
    legend->setVisible(place != LegendNone);
    m_legendPlace = place;
}

QStringList QCustomPlotL::wrapTitle(
    const QString &text, const QFontMetrics &metrics, int width, const QStringList &names)
{
    // A line may end anywhere but inside a run of letters and digits (a channel name such as
    // T300) or inside one of `names`; it ends preferably before an opening bracket, so that the
    // part naming a group of curves keeps to its own line where it can, or after a space or a
    // comma.
    QVector<bool> inName(text.size() + 1, false);
    for (const QString &name : names) {
        for (int from = name.isEmpty() ? -1 : text.indexOf(name); from >= 0;
             from = text.indexOf(name, from + 1)) {
            for (int at = from + 1; at < from + name.size(); ++at)
                inName[at] = true;
        }
    }
    auto word = [](QChar c) { return c.isLetterOrNumber() && c.script() != QChar::Script_Han; };
    auto breakable
        = [&](int at) { return !inName.at(at) && !(word(text.at(at - 1)) && word(text.at(at))); };
    // 2: before an opening bracket; 1: after a space or a comma; 0: elsewhere.
    auto preference = [&](int at) {
        if (inName.at(at))
            return 0;
        const QChar before = text.at(at - 1);
        const QChar next = text.at(at);
        if (next == QChar(0xFF08) || next == QLatin1Char('('))
            return 2;
        return before.isSpace() || before == QChar(0xFF0C) || before == QChar(0xFF1A)
                || before == QLatin1Char(',') || before == QLatin1Char(':')
            ? 1
            : 0;
    };
    QStringList lines;
    if (width <= 0 || metrics.horizontalAdvance(text) <= width)
        return { text };
    int start = 0;
    while (start < text.size()) {
        // The longest line from `start` that fits, at least one character.
        int end = start + 1;
        while (end < text.size()
            && metrics.horizontalAdvance(text.mid(start, end + 1 - start)) <= width)
            ++end;
        if (end < text.size()) {
            int cut = -1;
            // Before a bracket wherever it is; else the last comma or space that keeps at least
            // half of the line; else any allowed end.
            const int half = metrics.horizontalAdvance(text.mid(start, end - start)) / 2;
            for (int level = 2; level > 0 && cut < 0; --level) {
                for (int at = end; at > start && cut < 0; --at) {
                    if (preference(at) >= level
                        && (level == 2
                            || metrics.horizontalAdvance(text.mid(start, at - start)) >= half))
                        cut = at;
                }
            }
            for (int at = end; at > start && cut < 0; --at) {
                if (breakable(at))
                    cut = at;
            }
            if (cut > start)
                end = cut;
        }
        lines << text.mid(start, end - start);
        start = end;
    }
    return lines;
}

void QCustomPlotL::fitTitle(const QRect &view)
{
    if (!m_title)
        return;
    const QMargins margins = m_title->margins();
    const int width = view.width() - margins.left() - margins.right();
    if (width == m_titleFit.width && m_titleText == m_titleFit.text
        && m_title->font() == m_titleFit.font)
        return;
    m_titleFit.width = width;
    m_titleFit.text = m_titleText;
    m_titleFit.font = m_title->font();
    m_title->setText(wrapTitle(m_titleText, QFontMetrics(m_title->font()), width, m_titleNames)
                         .join(QLatin1Char('\n')));
}

int QCustomPlotL::fitLegend(const QRect &view)
{
    LegendFit fit;
    fit.size = view.size();
    fit.curves = m_legendCurves;
    fit.graphs = graphCount();
    fit.generation = m_generation;
    fit.title = m_title ? m_title->text() : QString();
    if (fit == m_legendFit)
        return m_legendCapacity;

    QVector<QCPGraph *> listed;
    if (m_legendCurves.isEmpty()) {
        for (int i = 0; i < graphCount(); ++i)
            listed << graph(i);
    } else {
        for (int i : qAsConst(m_legendCurves)) {
            if (i >= 0 && i < graphCount())
                listed << graph(i);
        }
    }

    // The layout without the legend: what the title and the axes leave the plot. (An empty
    // legend left in the layout would narrow the plot's column to its own margins.)
    legend->clearItems();
    placeLegend(LegendNone);
    m_legendFit = fit;
    m_legendCapacity = 0;
    if (listed.isEmpty())
        return 0;
    for (auto phase : { QCPLayoutElement::upPreparation, QCPLayoutElement::upMargins,
             QCPLayoutElement::upLayout })
        plotLayout()->update(phase);
    m_legendMargins = axisRect()->margins();

    // An entry: the curve's line, a gap and its name, as the legend measures them; the widest
    // name sizes every column.
    const QFontMetrics metrics(legend->font());
    QCPGraph *widest = nullptr;
    int nameWidth = -1;
    for (QCPGraph *curve : qAsConst(listed)) {
        const int w = metrics.horizontalAdvance(curve->name());
        if (w > nameWidth) {
            nameWidth = w;
            widest = curve;
        }
    }
    QSize entry(0, metrics.height());
    if (widest) {
        const QCPPlottableLegendItem probe(legend, widest);
        entry = static_cast<const QCPLayoutElement &>(probe).minimumOuterSizeHint();
    }

    LegendGrid grid = legendBelow(view, entry);
    if (grid.rows < 1)
        grid = legendBeside(view, entry);
    if (grid.rows < 1)
        grid = legendInOneRow(view, entry);
    fillLegend(listed, entry, grid);
    m_legendCapacity = grid.columns * grid.rows;
    return m_legendCapacity;
}

QCustomPlotL::LegendGrid QCustomPlotL::legendBelow(const QRect &view, const QSize &entry) const
{
    // In rows across the chart's width, as many as leave the plot its share of the height (the
    // row costs the legend's margins and the layout's spacing besides).
    const QMargins margins = legend->margins();
    const int minimumPlot = int(std::ceil(MinimumPlotShare * view.height()));
    LegendGrid grid;
    grid.place = LegendBelow;
    grid.width = view.width() - margins.left() - margins.right();
    grid.columns = qMax(
        1, fitting(grid.width, entry.width() + legend->columnSpacing(), legend->columnSpacing()));
    grid.rows = fitting(axisRect()->rect().height() - minimumPlot - margins.top() - margins.bottom()
            - plotLayout()->rowSpacing(),
        entry.height() + legend->rowSpacing(), legend->rowSpacing());
    return grid;
}

QCustomPlotL::LegendGrid QCustomPlotL::legendBeside(const QRect &view, const QSize &entry) const
{
    // In columns as high as the plot's row, in what leaves the plot its share of the width.
    const QMargins margins = legend->margins();
    const QMargins plotMargins = axisRect()->margins();
    LegendGrid grid;
    grid.place = LegendBeside;
    grid.width = view.width() - int(std::ceil(MinimumPlotShare * view.width())) - plotMargins.left()
        - plotMargins.right() - m_body->columnSpacing() - margins.left() - margins.right();
    grid.columns
        = fitting(grid.width, entry.width() + legend->columnSpacing(), legend->columnSpacing());
    grid.rows = fitting(axisRect()->outerRect().height() - margins.top() - margins.bottom(),
        entry.height() + legend->rowSpacing(), legend->rowSpacing());
    if (grid.columns < 1 || grid.rows < 1)
        grid.rows = 0;
    return grid;
}

QCustomPlotL::LegendGrid QCustomPlotL::legendInOneRow(const QRect &view, const QSize &entry) const
{
    // Room for neither: the first row is the legend's whatever the height, so that a chart too
    // low for the plot's share still names its curves.
    LegendGrid grid = legendBelow(view, entry);
    grid.rows = 1;
    return grid;
}

void QCustomPlotL::fillLegend(
    const QVector<QCPGraph *> &listed, const QSize &entry, const LegendGrid &grid)
{
    int columns = grid.columns;
    const int rows = grid.rows;
    int shown = qMin(int(listed.size()), columns * rows);
    MoreCurvesItem *more = nullptr;
    if (shown < listed.size()) {
        // The last slot counts the curves left out; its text may need wider columns.
        auto counted = [&](int columnCount) {
            return tr("另有%1条曲线").arg(listed.size() - (columnCount * rows - 1));
        };
        for (;;) {
            more = new MoreCurvesItem(legend, counted(columns));
            const int moreWidth
                = static_cast<const QCPLayoutElement *>(more)->minimumOuterSizeHint().width();
            // (Every column is given room for it: the layout shares the width out evenly.)
            const int step = qMax(entry.width(), moreWidth) + legend->columnSpacing();
            if (columns == 1 || columns * step - legend->columnSpacing() <= grid.width)
                break;
            delete more;
            --columns;
        }
        shown = columns * rows - 1;
    }
    placeLegend(grid.place);
    if (grid.place == LegendBelow) {
        // Across the rows, left to right.
        legend->setWrap(columns);
        legend->setFillOrder(QCPLegend::foColumnsFirst, false);
    } else {
        // Down the columns.
        legend->setWrap(rows);
        legend->setFillOrder(QCPLegend::foRowsFirst, false);
    }
    for (int k = 0; k < shown; ++k)
        legend->addItem(new QCPPlottableLegendItem(legend, listed.at(k)));
    if (more)
        legend->addItem(more);
    const QSize needed = legend->minimumOuterSizeHint();
    legend->setMaximumSize(
        grid.place == LegendBelow ? QWIDGETSIZE_MAX : needed.width(), needed.height());
}

int QCustomPlotL::legendCapacity(const QSize &size)
{
    if (!m_legendPlaced)
        return graphCount();
    const QRect old = viewport();
    const QVector<int> curves = m_legendCurves;
    m_legendCurves.clear();
    setViewport(QRect(QPoint(), size));
    fitTitle(viewport());
    const int capacity = fitLegend(viewport());
    setViewport(old);
    m_legendCurves = curves;
    return capacity;
}

QList<QImage> QCustomPlotL::printPictures(const QSize &size, double scale)
{
    const int curves = graphCount();
    int capacity = legendCapacity(size);
    if (curves <= capacity || capacity <= 0) {
        const QImage picture = toPixmap(size.width(), size.height(), scale).toImage();
        // Laid out at its own size again: the legend as it was, and the mouse finds its points.
        replot();
        return { picture };
    }

    // As few groups as the legend allows, of sizes differing by one at most. A group's title
    // is longer than the chart's and may take a line more from the legend: the groups are
    // made smaller until each group's legend, under its own title, lists it whole.
    const QString title = m_titleText;
    struct Group
    {
        int first = 0;
        int count = 0;
        QString title;
        QStringList names;
    };
    QVector<Group> groups;
    for (int count = (curves + capacity - 1) / capacity; count <= curves; ++count) {
        groups.clear();
        bool whole = true;
        int first = 0;
        for (int g = 0; g < count; ++g) {
            Group group;
            group.first = first;
            group.count = curves / count + (g < curves % count ? 1 : 0);
            group.names
                = QStringList { graph(first)->name(), graph(first + group.count - 1)->name() };
            group.title = title
                + tr("（第%1组，共%2组：%3至%4）")
                      .arg(g + 1)
                      .arg(count)
                      .arg(group.names.first(), group.names.last());
            first += group.count;
            groups << group;
            if (m_title) {
                m_titleText = group.title;
                m_titleNames = group.names;
                whole = whole && legendCapacity(size) >= group.count;
            }
        }
        if (whole)
            break;
    }

    QVector<bool> visible;
    for (int i = 0; i < curves; ++i)
        visible << graph(i)->visible();
    QList<QImage> pictures;
    for (const Group &group : qAsConst(groups)) {
        QVector<int> listed;
        for (int i = 0; i < curves; ++i) {
            const bool in = i >= group.first && i < group.first + group.count;
            graph(i)->setVisible(in && visible.at(i));
            if (in)
                listed << i;
        }
        m_legendCurves = listed;
        if (m_title) {
            m_titleText = group.title;
            m_titleNames = group.names;
        }
        pictures << toPixmap(size.width(), size.height(), scale).toImage();
    }
    for (int i = 0; i < curves; ++i)
        graph(i)->setVisible(visible.at(i));
    m_legendCurves.clear();
    m_titleText = title;
    m_titleNames.clear();
    replot();
    return pictures;
}

void QCustomPlotL::SetTitle(const QString &title)
{
    if (!m_title) {
        QFont font(QStringLiteral("宋体"), 12, QFont::Bold);
        plotLayout()->insertRow(0);
        m_title = new QCPTextElement(this, title, font);
        plotLayout()->addElement(0, 0, m_title);
    }
    // Laid out in lines that fit the chart's width when the chart is laid out.
    m_titleText = title;
    m_title->setText(title);
    m_titleFit = TitleFit();
}

void QCustomPlotL::SetPrecision(int decimals)
{
    m_decimals = decimals;
}

bool QCustomPlotL::AddData(const QDateTime &time, const QList<double> &values)
{
    if (values.size() != graphCount())
        return false;
    if (m_live.size() != graphCount())
        m_live = QVector<LiveCurve>(graphCount());
    const double key = keyOf(time);
    for (int i = 0; i < graphCount(); ++i) {
        QSharedPointer<QCPGraphDataContainer> data = graph(i)->data();
        LiveCurve &live = m_live[i];
        if (data->size() > LivePoints) {
            const double next = (data->constBegin() + 1)->key;
            qint64 firstKept = live.first;
            for (auto it = data->constBegin(); it != data->constEnd() && it->key < next; ++it) {
                ++firstKept;
                ++live.dropped;
            }
            // Advances the container's start; nothing is copied.
            data->setAutoSqueeze(false);
            data->removeBefore(next);
            if (live.valid)
                live.dropBefore(firstKept, *data);
            // The container's own squeeze waits until the dropped points outnumber the kept ones
            // by half, so its memory grows for thousands of scans; moving the data to the front
            // every SqueezeStep dropped points keeps it near one window from the first
            // minutes on. The step is offset per curve so no scan moves them all.
            constexpr int SqueezeStep = 128;
            if (live.dropped >= SqueezeStep + i % SqueezeStep) {
                data->squeeze(true, false);
                live.dropped = 0;
            }
        }
        const double value = values.at(i);
        data->add(QCPGraphData(key, value));
        if (live.valid)
            live.append(value);
    }
    rescaleLive();
    requestLiveReplot();
    return true;
}

bool QCustomPlotL::SetData(const QDateTime &time, const QList<double> &values)
{
    if (values.size() != graphCount())
        return false;
    if (m_live.size() != graphCount())
        m_live = QVector<LiveCurve>(graphCount());
    const double key = keyOf(time);
    for (int i = 0; i < graphCount(); ++i) {
        QSharedPointer<QCPGraphDataContainer> data = graph(i)->data();
        const auto found = data->findBegin(key, false);
        if (found != data->constEnd() && found->key == key)
            (data->begin() + (found - data->constBegin()))->value = values.at(i);
        else
            data->add(QCPGraphData(key, values.at(i)));
        // The ranges are built again from the points at the next rescale.
        m_live[i].valid = false;
    }
    rescaleLive();
    requestLiveReplot();
    return true;
}

QDateTime QCustomPlotL::NextTime(const QDateTime &time) const
{
    if (graphCount() == 0)
        return QDateTime();
    const QSharedPointer<QCPGraphDataContainer> data = graph(0)->data();
    auto it = data->findEnd(keyOf(time), false);
    if (it == data->constEnd())
        return QDateTime();
    return QDateTime::fromSecsSinceEpoch(qint64(it->key));
}

void QCustomPlotL::LiveCurve::append(double value)
{
    const qint64 at = next++;
    if (blocks.isEmpty() || at >= blocks.constLast().end) {
        Block block;
        block.end = at + BlockPoints;
        blocks.append(block);
    }
    if (std::isnan(value))
        return;
    Block &block = blocks.last();
    if (!block.found) {
        block.low = block.high = value;
        block.found = true;
    } else {
        block.low = std::min(block.low, value);
        block.high = std::max(block.high, value);
    }
}

void QCustomPlotL::LiveCurve::dropBefore(qint64 firstKept, const QCPGraphDataContainer &data)
{
    first = firstKept;
    int gone = 0;
    while (gone < blocks.size() && blocks.at(gone).end <= first)
        ++gone;
    blocks.remove(0, gone);
    if (blocks.isEmpty())
        return;
    // The oldest block lost points: what is left of it is searched again.
    Block &oldest = blocks.first();
    oldest.found = false;
    const int left = int(std::min<qint64>(oldest.end - first, data.size()));
    for (auto it = data.constBegin(); it != data.constBegin() + left; ++it) {
        if (std::isnan(it->value))
            continue;
        if (!oldest.found) {
            oldest.low = oldest.high = it->value;
            oldest.found = true;
        } else {
            oldest.low = std::min(oldest.low, it->value);
            oldest.high = std::max(oldest.high, it->value);
        }
    }
}

bool QCustomPlotL::LiveCurve::range(double &low, double &high) const
{
    bool found = false;
    for (const Block &block : blocks) {
        if (!block.found)
            continue;
        low = found ? std::min(low, block.low) : block.low;
        high = found ? std::max(high, block.high) : block.high;
        found = true;
    }
    return found;
}

void QCustomPlotL::rescaleLive()
{
    // As QCPAxis::rescale over every curve, visible or not, with linear axes.
    bool haveKeys = false;
    QCPRange keys;
    bool haveValues[2] = { false, false };
    QCPRange values[2];
    for (int i = 0; i < graphCount(); ++i) {
        QCPGraph *curve = graph(i);
        const QSharedPointer<QCPGraphDataContainer> data = curve->data();
        LiveCurve &live = m_live[i];
        if (!live.valid) {
            // Numbered from the curve's first point on; the queues are kept scan by scan from
            // here.
            const int dropped = live.dropped;
            live = LiveCurve();
            live.valid = true;
            live.dropped = dropped;
            for (auto it = data->constBegin(); it != data->constEnd(); ++it)
                live.append(it->value);
        }
        double low = 0, high = 0;
        if (!live.range(low, high))
            continue;
        // The key range runs from the first to the last point with a value.
        auto first = data->constBegin();
        while (std::isnan(first->value))
            ++first;
        auto last = data->constEnd() - 1;
        while (std::isnan(last->value))
            --last;
        const QCPRange k(first->key, last->key);
        if (haveKeys)
            keys.expand(k);
        else
            keys = k;
        haveKeys = true;
        const int side = curve->valueAxis() == yAxis ? 0 : 1;
        const QCPRange v(low, high);
        if (haveValues[side])
            values[side].expand(v);
        else
            values[side] = v;
        haveValues[side] = true;
    }
    auto apply = [](QCPAxis *axis, QCPRange range) {
        if (!QCPRange::validRange(range)) {
            // Constant data: the current span is kept, centred on it.
            const double centre = (range.lower + range.upper) * 0.5;
            range.lower = centre - axis->range().size() / 2.0;
            range.upper = centre + axis->range().size() / 2.0;
        }
        axis->setRange(range);
    };
    if (haveKeys)
        apply(xAxis, keys);
    if (haveValues[0])
        apply(yAxis, withMargin(values[0]));
    if (haveValues[1])
        apply(yAxis2, withMargin(values[1]));
}

QCPRange QCustomPlotL::withMargin(const QCPRange &range)
{
    const double margin = range.size() * ValueMargin;
    return QCPRange(range.lower - margin, range.upper + margin);
}

void QCustomPlotL::fitAxes()
{
    rescaleAxes(false);
    // A value axis over curves with a span: that span and its margin (constant curves keep the
    // span rescaleAxes leaves, centred on them, as the live chart does).
    for (QCPAxis *axis : { yAxis, yAxis2 }) {
        bool found = false;
        QCPRange span;
        for (QCPAbstractPlottable *curve : axis->plottables()) {
            bool has = false;
            const QCPRange r = curve->getValueRange(has);
            if (!has)
                continue;
            if (found)
                span.expand(r);
            else
                span = r;
            found = true;
        }
        if (found && QCPRange::validRange(span))
            axis->setRange(withMargin(span));
    }
}

void QCustomPlotL::requestLiveReplot()
{
    if (!isVisible()) {
        m_replotPending = true;
        return;
    }
    replot(rpQueuedReplot);
}

void QCustomPlotL::showEvent(QShowEvent *event)
{
    QCustomPlot::showEvent(event);
    if (m_replotPending) {
        m_replotPending = false;
        replot(rpQueuedReplot);
    }
}

bool QCustomPlotL::SetGraphData(
    int index, const QList<QDateTime> &times, const QList<double> &values)
{
    if (index < 0 || index >= graphCount())
        return false;
    m_interactive = true;
    QVector<QCPGraphData> points;
    const int count = std::min(times.size(), values.size());
    points.reserve(count);
    for (int k = 0; k < count; ++k)
        points.append(QCPGraphData(keyOf(times.at(k)), values.at(k)));
    graph(index)->data()->set(points, false);
    if (index < m_live.size())
        m_live[index].valid = false;
    fitAxes();
    replot();
    return true;
}

bool QCustomPlotL::SetGraphData(int index, const QSharedPointer<QCPGraphDataContainer> &points)
{
    if (index < 0 || index >= graphCount() || !points)
        return false;
    m_interactive = true;
    graph(index)->setData(points);
    if (index < m_live.size())
        m_live[index].valid = false;
    fitAxes();
    replot();
    return true;
}

bool QCustomPlotL::GetGraphColor(int index, QColor &colour) const
{
    if (index < 0 || index >= m_colours.size())
        return false;
    colour = m_colours.at(index);
    return true;
}

void QCustomPlotL::SetXRange(const QDateTime &from, const QDateTime &to)
{
    xAxis->setRange(keyOf(from), keyOf(to));
    replot();
}

void QCustomPlotL::SetYRange(double lower, double upper, double lower2, double upper2)
{
    yAxis->setRange(lower, upper);
    yAxis2->setRange(lower2, upper2);
    replot();
}

bool QCustomPlotL::SetGraphVisible(int index, bool visible)
{
    if (index < 0 || index >= graphCount())
        return false;
    graph(index)->setVisible(visible);
    replot();
    return true;
}

QString QCustomPlotL::markerText(const QString &text)
{
    QString label;
    for (const QChar c : text) {
        label += QStringLiteral("\n ");
        label += c;
    }
    return label;
}

bool QCustomPlotL::AddMarker(const QDateTime &time, const QString &text)
{
    if (m_markers.size() >= MaxMarkers)
        return false;
    const double t = keyOf(time);
    const QCPRange range = yAxis->range();

    TimeMarker marker;
    marker.time = time;
    marker.text = text;
    marker.line = new QCPItemLine(this);
    marker.line->start->setCoords(t, range.upper);
    marker.line->end->setCoords(t, range.lower);
    marker.line->setPen(QPen(QBrush(Qt::red), 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));

    marker.label = new QCPItemText(this);
    marker.label->setText(markerText(text));
    marker.label->position->setCoords(t, range.upper);
    marker.label->setPositionAlignment(Qt::AlignLeft | Qt::AlignTop);
    marker.label->setFont(QFont(font().family(), 12));
    marker.label->setColor(Qt::red);

    m_markers.append(marker);
    replot();
    return true;
}

void QCustomPlotL::ClearMarkers()
{
    for (const TimeMarker &marker : qAsConst(m_markers)) {
        removeItem(marker.line);
        removeItem(marker.label);
    }
    m_markers.clear();
    replot();
}

QString QCustomPlotL::markerLabel(int index) const
{
    return index >= 0 && index < m_markers.size() ? m_markers.at(index).label->text() : QString();
}

QCPItemLine *QCustomPlotL::markerLine(int index) const
{
    return index >= 0 && index < m_markers.size() ? m_markers.at(index).line : nullptr;
}

void QCustomPlotL::yAxisrangeChanged(const QCPRange &newRange, const QCPRange &oldRange)
{
    Q_UNUSED(oldRange)
    for (const TimeMarker &marker : qAsConst(m_markers)) {
        const double t = keyOf(marker.time);
        marker.line->start->setCoords(t, newRange.lower);
        marker.line->end->setCoords(t, newRange.upper);
        marker.label->position->setCoords(t, newRange.upper);
    }
}

void QCustomPlotL::mousePressEvent(QMouseEvent *event)
{
    if (m_interactive) {
        if (event->button() == Qt::LeftButton) {
            m_dragAnchor = event->pos();
            m_dragging = true;
        } else if (event->button() == Qt::RightButton) {
            m_bandOrigin = event->pos();
            m_band->setGeometry(QRect(m_bandOrigin, QSize()));
            m_band->show();
        }
    }
    QCustomPlot::mousePressEvent(event);
}

void QCustomPlotL::mouseMoveEvent(QMouseEvent *event)
{
    if (m_interactive) {
        if (m_dragging) {
            const QPoint delta = event->pos() - m_dragAnchor;
            // The widget's own size, not the axis rectangle's, scales the step.
            xAxis->moveRange(-delta.x() * xAxis->range().size() / width());
            yAxis->moveRange(delta.y() * yAxis->range().size() / height());
            if (yAxis2->visible())
                yAxis2->moveRange(delta.y() * yAxis2->range().size() / height());
            m_dragAnchor = event->pos();
            replot();
        } else if (m_band->isVisible()) {
            m_band->setGeometry(QRect(m_bandOrigin, event->pos()).normalized());
        } else {
            showTooltip(event->pos(), event->globalPos());
        }
    }
    QCustomPlot::mouseMoveEvent(event);
}

void QCustomPlotL::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_interactive) {
        if (event->button() == Qt::LeftButton) {
            m_dragging = false;
        } else if (event->button() == Qt::RightButton) {
            const QRect band = m_band->geometry();
            if (band.width() > 5 && band.height() > 5) {
                const double x1 = xAxis->pixelToCoord(band.left());
                const double x2 = xAxis->pixelToCoord(band.right());
                xAxis->setRange(std::min(x1, x2), std::max(x1, x2));
                const double y1 = yAxis->pixelToCoord(band.top());
                const double y2 = yAxis->pixelToCoord(band.bottom());
                yAxis->setRange(std::min(y1, y2), std::max(y1, y2));
                if (yAxis2->visible()) {
                    const double r1 = yAxis2->pixelToCoord(band.top());
                    const double r2 = yAxis2->pixelToCoord(band.bottom());
                    yAxis2->setRange(std::min(r1, r2), std::max(r1, r2));
                }
                replot();
            }
        }
        m_band->hide();
    }
    QCustomPlot::mouseReleaseEvent(event);
}

void QCustomPlotL::mouseDoubleClickEvent(QMouseEvent *event)
{
    Q_UNUSED(event)
    fitAxes();
    replot();
}

void QCustomPlotL::wheelEvent(QWheelEvent *event)
{
    if (m_interactive) {
        const int d = event->angleDelta().y();
        if (d != 0) {
            const double factor = d > 0 ? 1.0 / 1.1 : 1.1;
            const QPointF pos = event->position();
            xAxis->scaleRange(factor, xAxis->pixelToCoord(pos.x()));
            yAxis->scaleRange(factor, yAxis->pixelToCoord(pos.y()));
            if (yAxis2->visible())
                yAxis2->scaleRange(factor, yAxis2->pixelToCoord(pos.y()));
        }
        replot();
    }
    QCustomPlot::wheelEvent(event);
}

void QCustomPlotL::showTooltip(const QPoint &pos, const QPoint &globalPos)
{
    const double key = xAxis->pixelToCoord(pos.x());
    for (int i = 0; i < graphCount(); ++i) {
        QCPGraph *curve = graph(i);
        const QSharedPointer<QCPGraphDataContainer> data = curve->data();
        if (data->size() > TooltipPointLimit)
            break;
        if (data->isEmpty())
            continue;
        QCPAxis *valueAxis = curve->valueAxis();
        if (valueAxis != yAxis && valueAxis != yAxis2)
            continue;
        // The last point before the cursor's time, or the first point.
        auto it = std::lower_bound(data->constBegin(), data->constEnd(), QCPGraphData(key, 0),
            [](const QCPGraphData &a, const QCPGraphData &b) { return a.key < b.key; });
        if (it != data->constBegin())
            --it;
        const double distance = std::fabs(valueAxis->coordToPixel(it->value) - pos.y());
        if (distance < 3) {
            const QString name
                = curve->name().isEmpty() ? QStringLiteral("CH %1").arg(i + 1) : curve->name();
            QToolTip::showText(globalPos,
                name + QStringLiteral("\nTime:") + tooltipTime(it->key) + QStringLiteral("\nData:")
                    + NumberText::fixed(it->value, m_decimals),
                this);
            return;
        }
    }
    QToolTip::hideText();
}
