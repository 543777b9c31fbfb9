/*
 * Draws the layout preview with the fixed-function pipeline. initializeGL loads the texture file,
 * makes two GLU quadrics and sets translucent additive blending. paintGL rebuilds the projection
 * and modelview matrices on every frame, then draws the axes, then the cube or cylinder, then an
 * opaque sphere and a QPainter label for each point, and finally restores the blending state. The
 * texture and quadrics belong to the current context: they are freed when that context is about to
 * be destroyed, when initializeGL runs again and in the destructor. Mouse drags add to the turn
 * angles and request a repaint.
 */
#include "Layout3D.h"

#include <QDebug>
#include <QFont>
#include <QMouseEvent>
#include <QOpenGLContext>
#include <QPainter>

#include <GL/glu.h>
#include <stb_image.h>

namespace {

// A relative name, the same file that Layout::ProvideTexture writes when it is absent.
const char *const TextureFile = "Texture.jpg";

// One face of the cube: four corners with their texture coordinates.
struct Corner
{
    GLfloat x, y, z, s, t;
};

// The cube spans -1 … 1 on each axis; the s and t values of 0 and 1 map the whole image onto each
// face.
const Corner CubeFaces[6][4] = {
    // bottom, y = -1
    { { 1, -1, 1, 0, 0 }, { -1, -1, 1, 1, 0 }, { -1, -1, -1, 1, 1 }, { 1, -1, -1, 0, 1 } },
    // z = +1
    { { 1, 1, 1, 1, 1 }, { -1, 1, 1, 0, 1 }, { -1, -1, 1, 0, 0 }, { 1, -1, 1, 1, 0 } },
    // z = -1
    { { 1, -1, -1, 0, 0 }, { -1, -1, -1, 1, 0 }, { -1, 1, -1, 1, 1 }, { 1, 1, -1, 0, 1 } },
    // x = -1
    { { -1, 1, 1, 1, 1 }, { -1, 1, -1, 0, 1 }, { -1, -1, -1, 0, 0 }, { -1, -1, 1, 1, 0 } },
    // x = +1
    { { 1, 1, -1, 1, 1 }, { 1, 1, 1, 0, 1 }, { 1, -1, 1, 0, 0 }, { 1, -1, -1, 1, 0 } },
    // top, y = +1
    { { 1, 1, -1, 1, 1 }, { -1, 1, -1, 0, 1 }, { -1, 1, 1, 0, 0 }, { 1, 1, 1, 1, 0 } },
};

} // namespace

Layout3D::Layout3D(QWidget *parent)
    : QOpenGLWidget(parent)
{
}

Layout3D::~Layout3D()
{
    // QOpenGLWidget's destructor destroys the context after this one has run: its going must not
    // call back into the part of the object already gone.
    if (QOpenGLContext *going = context())
        disconnect(going, &QOpenGLContext::aboutToBeDestroyed, this, &Layout3D::ContextGoing);
    // The context is made current only when something is left to free; FreeResources nulls what it
    // frees, so a second call does nothing.
    if (m_AxisQuadric || m_ShapeQuadric || m_Texture) {
        makeCurrent();
        FreeResources();
        doneCurrent();
    }
}

void Layout3D::SetData(bool cylinder, const QList<SpacePoint> &points)
{
    m_Cylinder = cylinder;
    // Both the equal and the changed case end in a repaint request.
    if (points != m_Points)
        m_Points = points;
    update();
}

void Layout3D::FreeResources()
{
    // The quadrics are deleted whether or not a context is current.
    if (m_AxisQuadric)
        gluDeleteQuadric(m_AxisQuadric);
    if (m_ShapeQuadric)
        gluDeleteQuadric(m_ShapeQuadric);
    m_AxisQuadric = nullptr;
    m_ShapeQuadric = nullptr;
    // Without a current context the texture name is only forgotten, not deleted.
    if (m_Texture && QOpenGLContext::currentContext())
        glDeleteTextures(1, &m_Texture);
    m_Texture = 0;
}

void Layout3D::ContextGoing()
{
    makeCurrent();
    FreeResources();
    doneCurrent();
}

void Layout3D::LoadTexture()
{
    int width = 0;
    int height = 0;
    int channels = 0;
    // The last argument forces three channels whatever the file holds, to match GL_RGB below. On a
    // missing or unreadable file m_Texture stays 0, and paintGL then draws untextured.
    unsigned char *pixels = stbi_load(TextureFile, &width, &height, &channels, 3);
    if (!pixels) {
        qWarning() << "纹理图片读取失败：" << TextureFile;
        return;
    }
    glGenTextures(1, &m_Texture);
    glBindTexture(GL_TEXTURE_2D, m_Texture);
    // RGB rows of an odd width are not 4-byte aligned. The painter of the labels uploads its
    // glyphs expecting the default alignment: put it back afterwards.
    GLint alignment = 4;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // The internal format 3 is the legacy three-component form.
    glTexImage2D(GL_TEXTURE_2D, 0, 3, width, height, 0, GL_RGB, GL_UNSIGNED_BYTE, pixels);
    glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
    // The minification filter below samples mipmaps, so the levels must exist for the texture to
    // be complete.
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Texturing only once there is an image: without one the shapes keep their plain colours.
    glEnable(GL_TEXTURE_2D);
    stbi_image_free(pixels);
}

void Layout3D::initializeGL()
{
    // A widget moved to another window gets a new context and comes here again.
    FreeResources();
    // Each new context gets its own connection, so resources go with whichever context owns them.
    connect(context(), &QOpenGLContext::aboutToBeDestroyed, this, &Layout3D::ContextGoing);

    // This must run before any call through QOpenGLFunctions, and LoadTexture makes such calls.
    initializeOpenGLFunctions();
    LoadTexture();

    glClearColor(0, 0, 0, 0);
    glShadeModel(GL_SMOOTH);
    glClearDepth(1);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);

    m_AxisQuadric = gluNewQuadric();
    m_ShapeQuadric = gluNewQuadric();
    for (GLUquadric *q : { m_AxisQuadric, m_ShapeQuadric }) {
        gluQuadricNormals(q, GLU_SMOOTH);
        gluQuadricTexture(q, GL_TRUE);
    }

    // With alpha 0.5 and additive blending the shapes show translucent, so the points inside them
    // stay visible; paintGL restores exactly this state at its end.
    glColor4f(1, 1, 1, 0.5f);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    glDepthMask(GL_TRUE);
    glEnable(GL_BLEND);
}

void Layout3D::SetProjection(int w, int h)
{
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // A 9° field seen from 24 units away shows a half-height of about 24 × tan 4.5° ≈ 1.9 units,
    // roughly the -1 … 1 shape. A zero height is treated as 1 so the aspect never divides by zero.
    gluPerspective(9.0, GLfloat(w) / GLfloat(h > 0 ? h : 1), 0.1, 200.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

void Layout3D::resizeGL(int w, int h)
{
    glViewport(0, 0, w, h);
    SetProjection(w, h);
}

void Layout3D::paintGL()
{
    // Set here too: a widget initialised again after a move gets no resizeGL.
    const qreal ratio = devicePixelRatioF();
    // Matrices are set in device pixels: a 400 × 300 widget at ratio 2 gives 800 × 600, an aspect
    // of 1.33.
    SetProjection(int(width() * ratio), int(height() * ratio));

    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Texturing is decided on every frame, because loading may have failed and left m_Texture at
    // 0.
    if (m_Texture) {
        glBindTexture(GL_TEXTURE_2D, m_Texture);
        glEnable(GL_TEXTURE_2D);
    } else {
        glDisable(GL_TEXTURE_2D);
    }

    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // The camera sits 24 units back, at the fixed 45° and -45° plus the turns made with the mouse.
    glTranslatef(0, 0, -24);
    glRotatef(m_TurnX + 45, 1, 0, 0);
    glRotatef(m_TurnY - 45, 0, 1, 0);

    DrawAxes();

    glColor3f(0.6f, 0.6f, 0.6f);
    if (m_Cylinder) {
        // The quadric's axis is z: turned onto world y, drawn as two halves with their lids.
        glRotatef(-90, 1, 0, 0);
        gluCylinder(m_ShapeQuadric, 1, 1, 1, 32, 32);
        glTranslatef(0, 0, 1);
        gluDisk(m_ShapeQuadric, 0, 1, 26, 13);
        glTranslatef(0, 0, -2);
        gluCylinder(m_ShapeQuadric, 1, 1, 1, 32, 32);
        gluDisk(m_ShapeQuadric, 0, 1, 26, 13);
        glTranslatef(0, 0, 1);
        glRotatef(90, 1, 0, 0);
    } else {
        DrawCube();
    }

    // Blending is off here so that the spheres and labels draw opaque.
    glDisable(GL_BLEND);
    float atX = 0;
    float atY = 0;
    float atZ = 0;
    for (const SpacePoint &p : qAsConst(m_Points)) {
        // Moves by the difference from the previous point, so no matrix push or pop is needed. For
        // example, (0.5, 0, 0) followed by (0.2, 0.3, 0) translates by (-0.3, 0.3, 0) the second
        // time.
        glTranslatef(p.X - atX, p.Y - atY, p.Z - atZ);
        atX = p.X;
        atY = p.Y;
        atZ = p.Z;
        glColor3f(1, 0, 0);
        gluSphere(m_ShapeQuadric, 0.05, 26, 13);

        double winX = 0;
        double winY = 0;
        double winZ = 0;
        // The label is anchored 0.1 above the sphere's centre, in the current point's frame.
        if (ProjectToWindow(0, 0.1f, 0, &winX, &winY, &winZ)) {
            QPainter painter(this);
            painter.setPen(Qt::red);
            painter.setFont(QFont(QStringLiteral("Helvetica"), 8));
            // GL window y counts up from the bottom in device pixels. With a height of 300, a
            // ratio of 2 and winY = 400, the label goes at y = 300 − 200 = 100.
            painter.drawText(int(winX / ratio), int(height() - winY / ratio), p.Label);
            painter.end();
            // The painter leaves its own program and textures behind.
            glUseProgram(0);
            if (m_Texture)
                glBindTexture(GL_TEXTURE_2D, m_Texture);
        }
    }

    glColor4f(1, 1, 1, 0.5f);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    glEnable(GL_BLEND);
}

void Layout3D::DrawAxes()
{
    // Cylinder axes are 1.5 long and cube axes 1.8.
    const double length = m_Cylinder ? 1.5 : 1.8;
    // Draws one axis along the quadric's z: a shaft of radius 0.01 and a 0.06-high cone tip, both
    // with closed bases. It translates back afterwards, so every axis starts at the origin.
    auto axis = [this, length] {
        gluCylinder(m_AxisQuadric, 0.01, 0.01, length, 32, 32);
        gluDisk(m_AxisQuadric, 0, 0.01, 26, 13);
        glTranslated(0, 0, length);
        gluCylinder(m_AxisQuadric, 0.04, 0, 0.06, 32, 32);
        gluDisk(m_AxisQuadric, 0, 0.04, 26, 13);
        glTranslated(0, 0, -length);
    };
    glColor3f(0.6f, 0.6f, 0.6f);
    axis(); // z
    // The rotations are paired so the matrix ends as it started; turning z onto x draws the x
    // axis, and the third axis is drawn in magenta.
    glRotatef(90, 0, 1, 0);
    axis(); // x
    glRotatef(-90, 0, 1, 0);
    glRotatef(-90, 1, 0, 0);
    glColor3f(1, 0, 1);
    axis(); // y
    glRotatef(90, 1, 0, 0);
}

void Layout3D::DrawCube()
{
    // Immediate mode: 6 faces of 4 corners each, 24 vertices in all.
    glBegin(GL_QUADS);
    for (const auto &face : CubeFaces) {
        for (const Corner &c : face) {
            glTexCoord2f(c.s, c.t);
            glVertex3f(c.x, c.y, c.z);
        }
    }
    glEnd();
}

// Applies the model-view matrix, then the projection, then the perspective divide, and maps
// normalized coordinates from -1 … 1 onto the viewport. For example, nx = 0 in a viewport (0, 0,
// 800, 600) gives winX = 400. winZ comes out in 0 … 1.
bool Layout3D::Project(const double mv[16], const double pr[16], const int vp[4], double x,
    double y, double z, double *winX, double *winY, double *winZ)
{
    // Column-major: element (row r, column c) is m[c * 4 + r].
    double eye[4];
    for (int r = 0; r < 4; ++r)
        eye[r] = mv[r] * x + mv[4 + r] * y + mv[8 + r] * z + mv[12 + r];
    double clip[4];
    for (int r = 0; r < 4; ++r)
        clip[r] = pr[r] * eye[0] + pr[4 + r] * eye[1] + pr[8 + r] * eye[2] + pr[12 + r] * eye[3];
    // Only an exact zero is refused.
    if (clip[3] == 0.0)
        return false;
    const double nx = clip[0] / clip[3];
    const double ny = clip[1] / clip[3];
    const double nz = clip[2] / clip[3];
    *winX = vp[0] + vp[2] * (nx + 1) / 2;
    *winY = vp[1] + vp[3] * (ny + 1) / 2;
    *winZ = (nz + 1) / 2;
    return true;
}

bool Layout3D::ProjectToWindow(float x, float y, float z, double *winX, double *winY, double *winZ)
{
    double modelView[16];
    double projection[16];
    int viewport[4];
    // Reads the live matrices, so it must run while the context is current and after the point's
    // translation.
    glGetDoublev(GL_MODELVIEW_MATRIX, modelView);
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glGetIntegerv(GL_VIEWPORT, viewport);
    return Project(modelView, projection, viewport, x, y, z, winX, winY, winZ);
}

void Layout3D::mousePressEvent(QMouseEvent *event)
{
    m_LastPos = event->pos();
}

void Layout3D::mouseMoveEvent(QMouseEvent *event)
{
    const int dx = event->x() - m_LastPos.x();
    const int dy = event->y() - m_LastPos.y();
    // One pixel of drag is one degree. The left button turns the view about both axes; the right
    // button turns it about x only.
    if (event->buttons() & Qt::LeftButton) {
        m_TurnX += dy;
        m_TurnY += dx;
        update();
    } else if (event->buttons() & Qt::RightButton) {
        m_TurnX += dy;
        update();
    }
    // Updated on every move, even with no button held, so the next drag starts from the latest
    // position.
    m_LastPos = event->pos();
}
