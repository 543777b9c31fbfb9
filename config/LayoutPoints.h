#pragma once

#include <QList>
#include <QString>

// One probe of one layer of a drawn layout, in plane units: the plane editor's position divided
// by 250, so -1 … 1 spans the plane from edge to edge.
struct PlanePoint
{
    float X = 0;
    float Y = 0;
    QString Label;

    bool operator==(const PlanePoint &o) const { return X == o.X && Y == o.Y && Label == o.Label; }
    bool operator!=(const PlanePoint &o) const { return !(*this == o); }
};

// One probe in the frame of the three-dimensional preview: X and Z from the plane, Y the height
// of its layer.
struct SpacePoint
{
    float X = 0;
    float Y = 0;
    float Z = 0;
    QString Label;

    bool operator==(const SpacePoint &o) const
    {
        return X == o.X && Y == o.Y && Z == o.Z && Label == o.Label;
    }
    bool operator!=(const SpacePoint &o) const { return !(*this == o); }
};
