#pragma once

#include <QDialog>
#include <QList>
#include <QPixmap>
#include <QString>
#include <QStringList>

#include <functional>

#include "LayoutPoints.h"

class Layout3D;
class QPushButton;
struct Struct_Context;

namespace Ui {
class LayoutAdd;
}

// Creates one sensor layout, either drawn (a cube or cylinder of 1 to 6 layers whose probes are
// placed on each layer's plane and shown in a three-dimensional preview, stored as a snapshot of
// the preview) or imported from a picture file.
class LayoutAdd : public QDialog
{
    Q_OBJECT

public:
    explicit LayoutAdd(QWidget *parent = nullptr);
    ~LayoutAdd() override;

    void SetData(Struct_Context *context);

    // Valid once the dialog was accepted.
    QString LayoutName() const { return m_LayoutName; }
    QPixmap LayoutPicture() const { return m_LayoutPicture; }

    // Asks for the picture file to import; empty when cancelled. A file dialog by default.
    void SetImagePathAsker(const std::function<QString(QWidget *)> &ask) { m_AskImagePath = ask; }

    // Imports the picture file at `path`: shows it in the store dialog and, once stored there,
    // accepts this dialog.
    void ImportPath(const QString &path);

    // A layout name must be neither empty nor the word the run wizard offers for "no layout".
    static bool IsNameAllowed(const QString &name);

    // The height of layer k (1 to n) of n, evenly spaced strictly inside -1 … 1.
    static float LayerHeight(int k, int n);
    // The probes of the first n layers in the preview's frame, layer by layer.
    static QList<SpacePoint> SpacePoints(const QList<PlanePoint> layers[6], int n);

    QList<PlanePoint> Layer(int index) const { return m_Layers[index]; }
    Layout3D *Preview() const { return m_Preview; }

    // Runs the plane editor of layer `index` (0 to 5) modally and takes its probes.
    void EditLayer(int index);

private slots:
    void cb_Shape_clicked(const QString &text);
    void cb_Num_clicked(const QString &text);
    void pt_PushButton1_clicked();
    void pt_PushButton2_clicked();
    void pt_PushButton3_clicked();
    void pt_PushButton4_clicked();
    void pt_PushButton5_clicked();
    void pt_PushButton6_clicked();
    void pt_Import_clicked();
    void pt_Save_clicked();

private:
    void UpdatePreview();
    bool IsCube() const;
    QString Operator() const;

    Ui::LayoutAdd *ui;
    Struct_Context *m_context = nullptr;
    QList<PlanePoint> m_Layers[6];
    QPushButton *m_LayerButtons[6] = {};
    QStringList m_Shapes;
    Layout3D *m_Preview = nullptr;
    QString m_LayoutName;
    QPixmap m_LayoutPicture;
    QString m_Notice;
    QString m_Warning;
    std::function<QString(QWidget *)> m_AskImagePath;
};
