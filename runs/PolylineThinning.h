#pragma once

#include <QPointF>
#include <QVector>

namespace PolylineThinning {

// The polyline with the points left out that lie within `tolerance` of the segment drawn in
// their place; every left-out point is that close to the result. The first and last points and
// every point next to a gap (a point with a NaN coordinate, kept as it is) stay; points are left
// out only where x rises from point to point (a curve over time). Pixel coordinates: a live chart
// draws more points than it has pixels across, and a fraction of a pixel is not seen.
QVector<QPointF> thin(const QVector<QPointF> &points, double tolerance);

// The polyline with at most four points per run of points in one pixel column (the same x rounded
// down): its first, lowest, highest and last point, in their order, so the line spans the same
// pixels of each column and joins its neighbours as before. Gaps (a point with a NaN coordinate)
// stay, one for several in a row. A live chart's curve gets at most four points per pixel across
// however many scans it holds.
QVector<QPointF> columnEnvelope(const QVector<QPointF> &points);

} // namespace PolylineThinning
