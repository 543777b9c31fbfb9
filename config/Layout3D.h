#pragma once

#include <QList>
#include <QOpenGLFunctions>
#include <QOpenGLWidget>
#include <QPoint>

#include "LayoutPoints.h"

struct GLUquadric;

// The three-dimensional preview of a drawn layout: a textured cube or cylinder spanning -1 … 1,
// three axes, and a red sphere with its label for every probe. Drawn with the fixed-function
// pipeline and GLU quadrics; a drag with the mouse turns it.
class Layout3D : public QOpenGLWidget, protected QOpenGLFunctions
{
    Q_OBJECT

public:
    explicit Layout3D(QWidget *parent = nullptr);
    ~Layout3D() override;

    void SetData(bool cylinder, const QList<SpacePoint> &points);

    bool IsCylinder() const { return m_Cylinder; }
    QList<SpacePoint> Points() const { return m_Points; }
    // The turns added to the fixed view of 45° about x and -45° about y, in degrees.
    float TurnX() const { return m_TurnX; }
    float TurnY() const { return m_TurnY; }
    bool HasTexture() const { return m_Texture != 0; }

    // Window coordinates of (x, y, z) under the given column-major matrices and viewport, as
    // gluProject computes them; false when the point projects to w = 0.
    static bool Project(const double modelView[16], const double projection[16],
        const int viewport[4], double x, double y, double z, double *winX, double *winY,
        double *winZ);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void initializeGL() override;
    void resizeGL(int w, int h) override;
    void paintGL() override;

private slots:
    void ContextGoing();

private:
    void SetProjection(int w, int h);
    void DrawAxes();
    void DrawCube();
    bool ProjectToWindow(float x, float y, float z, double *winX, double *winY, double *winZ);
    void LoadTexture();
    void FreeResources();

    bool m_Cylinder = false;
    QList<SpacePoint> m_Points;
    QPoint m_LastPos;
    float m_TurnX = 0;
    float m_TurnY = 0;
    unsigned int m_Texture = 0;
    GLUquadric *m_AxisQuadric = nullptr;
    GLUquadric *m_ShapeQuadric = nullptr;
};
