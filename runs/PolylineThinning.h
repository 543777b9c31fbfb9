#pragma once

#include <QPointF>
#include <QVector>

namespace PolylineThinning {

// The polyline with the points left out that lie within `tolerance` of the segment drawn in
// their place; every left-out point is that close to the result. The first and last points and
// every point next to a gap (a point with a NaN coordinate, kept as it is) stay. Pixel
// coordinates: a live chart draws more points than it has pixels across, and a fraction of a
// pixel is not seen.
QVector<QPointF> thin(const QVector<QPointF> &points, double tolerance);

} // namespace PolylineThinning
