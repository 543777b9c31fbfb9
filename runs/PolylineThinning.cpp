#include "PolylineThinning.h"

#include <QtGlobal>

#include <algorithm>
#include <cmath>
#include <limits>

namespace PolylineThinning {

namespace {

bool isGap(const QPointF &p)
{
    return std::isnan(p.x()) || std::isnan(p.y());
}

// std::floor without the library call, for the pixel coordinates of a chart.
double floorOf(double x)
{
    if (!(std::fabs(x) < 1e15))
        return std::floor(x);
    const double t = double(qint64(x));
    return t > x ? t - 1 : t;
}

} // namespace

QVector<QPointF> thin(const QVector<QPointF> &points, double tolerance)
{
    const int n = points.size();
    if (n < 3 || !(tolerance > 0))
        return points;
    const QPointF *in = points.constData();
    // Never more points than came in: written through a pointer, trimmed at the end.
    QVector<QPointF> out(n);
    QPointF *const begin = out.data();
    QPointF *to = begin;
    const double infinity = std::numeric_limits<double>::infinity();

    int j = 0;
    while (j < n) {
        if (isGap(in[j])) {
            *to++ = in[j++];
            continue;
        }
        // A segment starts at the anchor and runs right. Each point after it narrows the range
        // of slopes of the segments from the anchor that pass within the tolerance of every
        // point so far, measured straight up or down (never less than the distance to the
        // segment); the segment ends at the last point whose own slope lay in that range. Only
        // points further right than the one before count, so every left-out point lies between
        // the segment's ends. No square root, one division a point.
        const QPointF anchor = in[j];
        *to++ = anchor;
        double lowest = -infinity, highest = infinity;
        double previousX = anchor.x();
        int end = j;
        int k = j + 1;
        for (; k < n; ++k) {
            const QPointF p = in[k];
            if (isGap(p) || !(p.x() > previousX))
                break;
            previousX = p.x();
            const double dx = p.x() - anchor.x();
            const double dy = p.y() - anchor.y();
            if (dy < lowest * dx || dy > highest * dx)
                break;
            const double perX = 1 / dx;
            lowest = std::max(lowest, (dy - tolerance) * perX);
            highest = std::min(highest, (dy + tolerance) * perX);
            end = k;
        }
        if (end == j) {
            // Nothing to leave out: the next point (or gap) is taken as it comes.
            ++j;
            continue;
        }
        if (k >= n || isGap(in[k])) {
            // The run ends at a gap or at the end: its last point closes it.
            *to++ = in[end];
            j = end + 1;
            continue;
        }
        j = end; // the end of this segment anchors the next one
    }
    out.resize(int(to - begin));
    return out;
}

QVector<QPointF> columnEnvelope(const QVector<QPointF> &points)
{
    const int n = points.size();
    const QPointF *in = points.constData();
    // Never more points than came in: written through a pointer, trimmed at the end.
    QVector<QPointF> out(n);
    QPointF *const begin = out.data();
    QPointF *to = begin;
    // The run of points in one column: its first, lowest, highest and last point.
    int first = -1, low = 0, high = 0, last = 0;
    double left = 0, right = 0;
    auto close = [&] {
        // The polyline still enters, spans and leaves the column as through all of its points.
        *to++ = in[first];
        const int a = std::min(low, high), b = std::max(low, high);
        if (a != first && a != last)
            *to++ = in[a];
        if (b != a && b != first && b != last)
            *to++ = in[b];
        if (last != first)
            *to++ = in[last];
        first = -1;
    };
    for (int k = 0; k < n; ++k) {
        const QPointF &p = in[k];
        if (isGap(p)) {
            if (first >= 0)
                close();
            if (to == begin || !isGap(to[-1]))
                *to++ = p;
            continue;
        }
        if (first >= 0) {
            if (p.x() >= left && p.x() < right) {
                if (p.y() < in[low].y())
                    low = k;
                else if (p.y() > in[high].y())
                    high = k;
                last = k;
                continue;
            }
            close();
        }
        first = low = high = last = k;
        left = floorOf(p.x());
        right = left + 1;
    }
    if (first >= 0)
        close();
    out.resize(int(to - begin));
    return out;
}

} // namespace PolylineThinning
