#pragma once

#include <QColor>
#include <QDateTime>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QList>
#include <QPoint>
#include <QString>
#include <QStringList>

#include <qcustomplot.h>

class QRubberBand;

// The time-series chart of the runs and of the verification report page: a date-time x axis (whole
// UTC seconds shown in local time), one or two value axes, one curve per channel, optional title
// and legend rows, up to six time markers and its own mouse handling.
//
// Live mode (AddData) keeps a rolling window per curve and never switches the mouse handling on;
// loaded mode (SetGraphData) does.
class QCustomPlotL : public QCustomPlot
{
    Q_OBJECT

public:
    // Points a live curve keeps before it drops its oldest.
    static constexpr int LivePoints = 1200;
    // A curve longer than this gets no tooltip (the search would cost too much per mouse move).
    static constexpr int TooltipPointLimit = 10000;
    static constexpr int MaxMarkers = 6;

    explicit QCustomPlotL(QWidget *parent = nullptr);
    ~QCustomPlotL() override;

    bool AddData(const QDateTime &time, const QList<double> &values);
    // A live point that came late: the point of the same time takes `values`, or they are put in
    // their place in time. False when the count does not match the curves.
    bool SetData(const QDateTime &time, const QList<double> &values);
    // The time of the first live point after `time`; invalid when there is none.
    QDateTime NextTime(const QDateTime &time) const;
    bool SetGraphData(int index, const QList<QDateTime> &times, const QList<double> &values);
    // The same for points already in the chart's own container, which the curve takes as it is.
    bool SetGraphData(int index, const QSharedPointer<QCPGraphDataContainer> &points);
    bool GetGraphColor(int index, QColor &colour) const;
    void SetPrecision(int decimals);
    bool SetGraph(const QStringList &names, const QStringList &axisLabels,
        const QList<bool> &onLeftAxis, bool showLegend);
    void SetTitle(const QString &title);
    void SetXRange(const QDateTime &from, const QDateTime &to);
    void SetYRange(double lower, double upper, double lower2, double upper2);
    bool SetGraphVisible(int index, bool visible);
    bool AddMarker(const QDateTime &time, const QString &text);
    void ClearMarkers();

    // What the chart shows, for the pages that use it and for tests.
    bool isInteractive() const { return m_interactive; }
    int markerCount() const { return m_markers.size(); }
    QString markerLabel(int index) const;
    QCPItemLine *markerLine(int index) const;
    QCPTextElement *titleElement() const { return m_title; }

    // The marker label: "\n " before each character, so it reads top to bottom.
    static QString markerText(const QString &text);
    // The share of a value axis's data span left free above and below the curves, so the lowest
    // and highest curve never lie on the frame.
    static constexpr double ValueMargin = 0.05;
    static QCPRange withMargin(const QCPRange &range);

    // The shown legend sits below the plot and lists the curves in columns sized to their names,
    // in as many rows as leave the plot this share of the chart's height. A chart too low for
    // one such row has it beside the plot, in as many columns as leave the plot this share of
    // the chart's width. The curves it has no room for are counted in its last entry.
    static constexpr double MinimumPlotShare = 0.6;
    // The curves the legend lists, by index in order; empty: every curve.
    void setLegendCurves(const QVector<int> &curves);
    // How many curves the legend lists whole, with every curve's name, in a chart of `size`.
    int legendCapacity(const QSize &size);
    // `text` in lines no wider than `width`, none broken inside a word or number, nor inside
    // one of `names` (the curves a group's title names), where a shorter line avoids it; joined
    // they give `text` again.
    static QStringList wrapTitle(
        const QString &text, const QFontMetrics &metrics, int width, const QStringList &names = {});
    // The chart drawn for print at `size` (logical pixels, in which its fonts keep their point
    // sizes) times `scale`. One picture when the legend lists every curve at that size;
    // otherwise the curves are split, in order, into as few groups of nearly equal size as let
    // each group's legend list it whole, and each group is drawn alone on the same axes, ranges
    // and markers, its title naming the group.
    QList<QImage> printPictures(const QSize &size, double scale);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void showEvent(QShowEvent *event) override;
    // Fits the title and the legend to the chart's size and the plot's margins, and leaves the
    // last time label room, before the layout runs.
    void updateLayout() override;

private slots:
    void yAxisrangeChanged(const QCPRange &newRange, const QCPRange &oldRange);

private:
    struct TimeMarker
    {
        QDateTime time;
        QString text;
        QCPItemLine *line = nullptr;
        QCPItemText *label = nullptr;
    };

    void showTooltip(const QPoint &pos, const QPoint &globalPos);
    // A live scan asks for one queued replot; a hidden chart waits until it is shown.
    void requestLiveReplot();
    // What rescaleAxes(false) does, from value ranges kept up to date scan by scan: a full pass
    // over every live curve per scan cost more than the rest of the scan's chart work.
    void rescaleLive();
    // Every axis fitted to the curves, the value axes with their margin.
    void fitAxes();
    // Lays the legend out for a chart of `view`'s size; returns how many curves it lists whole.
    int fitLegend(const QRect &view);
    // The title in as many lines as keep it within a chart of `view`'s width.
    void fitTitle(const QRect &view);
    enum LegendPlace {
        LegendNone, // out of the layout and not drawn
        LegendBelow, // in a row below the plot
        LegendBeside // right of the plot
    };
    void placeLegend(LegendPlace place);
    // Where the legend goes and the grid of entries it has room for there: `width` is what its
    // columns may take; no rows, no room.
    struct LegendGrid
    {
        LegendPlace place = LegendNone;
        int width = 0;
        int columns = 0;
        int rows = 0;
    };
    // The legend's three places, each for entries of the outer size `entry` in a chart of
    // `view`'s size, measured on the layout without the legend: below the plot, in as many rows
    // as leave the plot its share of the height; beside it, in as many columns as leave it its
    // share of the width; when neither has room, one row below.
    LegendGrid legendBelow(const QRect &view, const QSize &entry) const;
    LegendGrid legendBeside(const QRect &view, const QSize &entry) const;
    LegendGrid legendInOneRow(const QRect &view, const QSize &entry) const;
    // Lists the first of `listed` in `grid`, its last entry counting the curves left out (for
    // which the columns are made fewer where its text needs them wider).
    void fillLegend(const QVector<QCPGraph *> &listed, const QSize &entry, const LegendGrid &grid);

    // A live curve's lowest and highest value kept scan by scan: the lowest and highest value of
    // each block of BlockPoints consecutive points (numbered from the curve's first point on), so
    // that a scan updates the newest block, searches again only what is left of the oldest one
    // and combines some twenty blocks, instead of a pass over the whole window.
    struct LiveCurve
    {
        static constexpr int BlockPoints = 64;
        struct Block
        {
            qint64 end = 0; // the position after the block's last point
            bool found = false; // some point of the block has a value
            double low = 0;
            double high = 0;
        };

        bool valid = false; // the blocks describe the curve's current points
        qint64 first = 0; // position of the curve's first point
        qint64 next = 0; // position of the next point added
        QVector<Block> blocks; // oldest first
        int dropped = 0; // points dropped since the container last moved its data to the front

        void append(double value);
        // The points before `first` have left `data`, which now starts with it.
        void dropBefore(qint64 firstKept, const QCPGraphDataContainer &data);
        bool range(double &low, double &high) const;
    };

    bool m_interactive = false;
    bool m_dragging = false;
    QPoint m_dragAnchor;
    QPoint m_bandOrigin;
    QRubberBand *m_band = nullptr;
    int m_decimals = 2;
    // The legend is shown (it sits in the layout only while it lists a curve).
    bool m_legendPlaced = false;
    LegendPlace m_legendPlace = LegendNone;
    // The plot's row: the plot, and the legend when it is beside it.
    QCPLayoutGrid *m_body = nullptr;
    QCPLayoutGrid *m_legendColumn = nullptr;
    QCPTextElement *m_title = nullptr;
    // The title as set; the element shows it in lines fitted to the chart's width.
    QString m_titleText;
    // The curves a printed group's title names, which its lines keep whole.
    QStringList m_titleNames;
    struct TitleFit
    {
        int width = -1;
        QString text;
        QFont font;
    };
    TitleFit m_titleFit;
    QFont m_timeLabelFont;
    int m_timeLabelWidth = 0;
    QList<QColor> m_colours;
    QList<bool> m_onLeftAxis;
    QList<TimeMarker> m_markers;
    bool m_replotPending = false;
    QVector<LiveCurve> m_live;
    QVector<int> m_legendCurves;
    // What the legend was last fitted to; its entries are built again only when that changes.
    struct LegendFit
    {
        QSize size;
        QVector<int> curves;
        int graphs = -1;
        quint64 generation = 0;
        QString title;
        bool operator==(const LegendFit &o) const
        {
            return size == o.size && curves == o.curves && graphs == o.graphs
                && generation == o.generation && title == o.title;
        }
    };
    LegendFit m_legendFit;
    // The plot's margins the legend was last fitted to, the legend out of the layout.
    QMargins m_legendMargins;
    int m_legendCapacity = 0;
    quint64 m_generation = 0;
};
