#include "PolylineThinning.h"

#include <cmath>

namespace PolylineThinning {

namespace {

bool isGap(const QPointF &p)
{
    return std::isnan(p.x()) || std::isnan(p.y());
}

// Positive when b turns from a in the positive sense.
double cross(double ax, double ay, double bx, double by)
{
    return ax * by - ay * bx;
}

} // namespace

QVector<QPointF> thin(const QVector<QPointF> &points, double tolerance)
{
    const int n = points.size();
    if (n < 3 || !(tolerance > 0))
        return points;
    const double tolerance2 = tolerance * tolerance;
    QVector<QPointF> out;
    out.reserve(n);

    int j = 0;
    while (j < n) {
        if (isGap(points.at(j))) {
            out.append(points.at(j++));
            continue;
        }
        // A segment starts at the anchor. Each point after it narrows the wedge of directions in
        // which a segment from the anchor passes within the tolerance of every point so far (its
        // sides touch the circles of the tolerance around the points); the segment ends at the
        // last point that lay inside the wedge and no nearer to the anchor than an earlier one,
        // so that no left-out point lies beyond its end. Directions are compared by the signs of
        // cross products: no angles, one square root a point.
        const QPointF anchor = points.at(j);
        out.append(anchor);
        double loX = 0, loY = 0, hiX = 0, hiY = 0; // the wedge's sides, lo then hi turning positive
        bool wedge = false;
        double farthest2 = 0;
        int end = j;
        int k = j + 1;
        for (; k < n; ++k) {
            const QPointF p = points.at(k);
            if (isGap(p))
                break;
            const double dx = p.x() - anchor.x();
            const double dy = p.y() - anchor.y();
            const double distance2 = dx * dx + dy * dy;
            if (distance2 < farthest2)
                break; // turning back: the segment would end short of a farther point
            farthest2 = distance2;
            if (distance2 <= tolerance2) {
                // Within the tolerance of the anchor itself, so of any segment from it.
                end = k;
                continue;
            }
            if (wedge && (cross(loX, loY, dx, dy) < 0 || cross(dx, dy, hiX, hiY) < 0))
                break;
            // The two directions that touch the circle around p: p's own turned either way by
            // the angle whose sine is tolerance / distance (scaled by the distance).
            const double r = std::sqrt(distance2 - tolerance2);
            const double lowX = dx * r + dy * tolerance, lowY = dy * r - dx * tolerance;
            const double highX = dx * r - dy * tolerance, highY = dy * r + dx * tolerance;
            if (!wedge || cross(loX, loY, lowX, lowY) > 0) {
                loX = lowX;
                loY = lowY;
            }
            if (!wedge || cross(highX, highY, hiX, hiY) > 0) {
                hiX = highX;
                hiY = highY;
            }
            wedge = true;
            end = k;
        }
        if (end == j) {
            // Nothing to leave out: the next point (or gap) is taken as it comes.
            ++j;
            continue;
        }
        if (k >= n || isGap(points.at(k))) {
            // The run ends at a gap or at the end: its last point closes it.
            out.append(points.at(end));
            j = end + 1;
            continue;
        }
        j = end; // the end of this segment anchors the next one
    }
    return out;
}

} // namespace PolylineThinning
