/*
 * Keeps six layers of plane points. Layer buttons 1 to 6 each open a modal LayoutPlane for their
 * layer, and the number box enables the first n buttons and clears the layers above n. Each layer
 * edit and each shape change rebuilds the Layout3D preview from the layers through SpacePoints.
 * Save grabs the preview's framebuffer and stores it with the name, the time and the probe count
 * through Tool::addLayout, then logs and accepts. Import hands a loaded picture to DialogImage,
 * which stores it; this dialog then logs and accepts.
 */
#include "LayoutAdd.h"

#include <QDateTime>
#include <QFileDialog>
#include <QMessageBox>

#include "DialogImage.h"
#include "Layout3D.h"
#include "LayoutPlane.h"
#include "Struct_Context.h"
#include "Tool.h"
#include "ui_LayoutAdd.h"

LayoutAdd::LayoutAdd(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::LayoutAdd)
{
    ui->setupUi(this);
    m_Notice = tr("提示");
    m_Warning = tr("警告");
    m_Shapes = QStringList { tr("正方体"), tr("圆柱体") };
    // The default file dialog, which SetImagePathAsker replaces.
    m_AskImagePath = [](QWidget *parent) {
        return QFileDialog::getOpenFileName(
            parent, tr("打开图片"), QString(), tr("图片文件 (*.png *.jpg *.bmp)"));
    };

    m_Preview = new Layout3D(this);
    ui->verticalLayout_Preview->addWidget(m_Preview);

    QPushButton *const buttons[6] = { ui->pushButton_1, ui->pushButton_2, ui->pushButton_3,
        ui->pushButton_4, ui->pushButton_5, ui->pushButton_6 };
    // Member-function pointers, paired by index with the buttons above.
    void (LayoutAdd::*const handlers[6])()
        = { &LayoutAdd::pt_PushButton1_clicked, &LayoutAdd::pt_PushButton2_clicked,
              &LayoutAdd::pt_PushButton3_clicked, &LayoutAdd::pt_PushButton4_clicked,
              &LayoutAdd::pt_PushButton5_clicked, &LayoutAdd::pt_PushButton6_clicked };
    for (int i = 0; i < 6; ++i) {
        m_LayerButtons[i] = buttons[i];
        connect(buttons[i], &QPushButton::clicked, this, handlers[i]);
    }
    connect(ui->comboBox_Shape, &QComboBox::currentTextChanged, this, &LayoutAdd::cb_Shape_clicked);
    connect(ui->comboBox_Num, &QComboBox::currentTextChanged, this, &LayoutAdd::cb_Num_clicked);
    connect(ui->pushButton_Import, &QPushButton::clicked, this, &LayoutAdd::pt_Import_clicked);
    connect(ui->pushButton_Save, &QPushButton::clicked, this, &LayoutAdd::pt_Save_clicked);

    // The first item of each raises its slot: one layer, an empty cube.
    for (int n = 1; n <= 6; ++n)
        ui->comboBox_Num->addItem(QString::number(n));
    // The number box is filled first, so the preview built by the first shape reads a count of 1.
    ui->comboBox_Shape->addItems(m_Shapes);
}

LayoutAdd::~LayoutAdd()
{
    delete ui;
}

void LayoutAdd::SetData(Struct_Context *context)
{
    m_context = context;
}

bool LayoutAdd::IsNameAllowed(const QString &name)
{
    // "空" is how the run wizard offers "no layout", in the stored word and in its translation.
    const QString none = QStringLiteral("空");
    // The word is refused in three forms: as stored, as translated, and as Tool::TranslateKey
    // renders it.
    return !name.isEmpty() && name != none && name != tr("空") && name != Tool::TranslateKey(none);
}

float LayoutAdd::LayerHeight(int k, int n)
{
    // The n layers divide -1 … 1 into n + 1 equal gaps. For n = 2 this gives -1/3 and 1/3; for n =
    // 1 it gives 0.
    return float(2.0 * k / (n + 1) - 1.0);
}

QList<SpacePoint> LayoutAdd::SpacePoints(const QList<PlanePoint> layers[6], int n)
{
    QList<SpacePoint> points;
    // n is clamped to 0 … 6, and layers above n are skipped.
    for (int k = 1; k <= qBound(0, n, 6); ++k) {
        const float h = LayerHeight(k, n);
        for (const PlanePoint &p : layers[k - 1]) {
            SpacePoint s;
            // Plane x becomes world x, plane y becomes world z, and the layer height becomes world
            // y, the cylinder's axis in the preview.
            s.X = p.X;
            s.Y = h;
            s.Z = p.Y;
            s.Label = p.Label;
            points.append(s);
        }
    }
    return points;
}

bool LayoutAdd::IsCube() const
{
    return ui->comboBox_Shape->currentText() == m_Shapes.first();
}

void LayoutAdd::cb_Num_clicked(const QString &text)
{
    const int n = text.toInt();
    for (int k = 1; k <= 6; ++k) {
        // Layers above the count are emptied, so a later larger count starts them empty and the
        // saved probe count leaves them out.
        if (k > n)
            m_Layers[k - 1].clear();
        m_LayerButtons[k - 1]->setEnabled(k <= n);
    }
    // No redraw: the next layer edit, shape change or save brings the preview up to date.
}

void LayoutAdd::cb_Shape_clicked(const QString &)
{
    // A shape change discards the points of every layer.
    for (QList<PlanePoint> &layer : m_Layers)
        layer.clear();
    UpdatePreview();
}

void LayoutAdd::pt_PushButton1_clicked()
{
    EditLayer(0);
}

void LayoutAdd::pt_PushButton2_clicked()
{
    EditLayer(1);
}

void LayoutAdd::pt_PushButton3_clicked()
{
    EditLayer(2);
}

void LayoutAdd::pt_PushButton4_clicked()
{
    EditLayer(3);
}

void LayoutAdd::pt_PushButton5_clicked()
{
    EditLayer(4);
}

void LayoutAdd::pt_PushButton6_clicked()
{
    EditLayer(5);
}

void LayoutAdd::EditLayer(int index)
{
    if (index < 0 || index >= 6)
        return;
    LayoutPlane plane(this);
    plane.SetData(IsCube(), m_Layers[index]);
    // The result is ignored, because the plane collects its probes on OK, on close and on Escape
    // alike.
    plane.exec();
    m_Layers[index] = plane.Result();
    UpdatePreview();
}

void LayoutAdd::UpdatePreview()
{
    const int n = ui->comboBox_Num->currentText().toInt();
    // The preview takes a cylinder flag, the reverse of IsCube.
    m_Preview->SetData(!IsCube(), SpacePoints(m_Layers, n));
}

void LayoutAdd::pt_Save_clicked()
{
    // Brings the preview up to date before the grab, since a count change alone does not redraw
    // it.
    UpdatePreview();
    const QString name = ui->lineEdit_Name->text();
    if (!IsNameAllowed(name)) {
        QMessageBox::information(this, m_Warning, tr("名称不许为空!"), QMessageBox::Ok);
        return;
    }
    // Without an OpenGL context the grab is empty: storing it would keep a layout with no picture.
    const QPixmap picture = QPixmap::fromImage(m_Preview->grabFramebuffer());
    if (picture.isNull()) {
        QMessageBox::information(this, m_Warning, tr("预览图截取失败，未保存!"), QMessageBox::Ok);
        return;
    }
    int number = 0;
    // All six layers are summed; those above the count are already empty.
    for (const QList<PlanePoint> &layer : m_Layers)
        number += layer.size();
    Tool::Struct_Layout row;
    row.Name = name;
    row.Time = QDateTime::currentDateTime().toString(QLatin1String(Tool::TimeFormat));
    row.Number = QString::number(number);
    // The snapshot is stored as text, which Layout decodes again with TextToPixmap.
    row.Image = Tool::PixmapToText(picture);
    // Any failure to add is reported as a duplicate name.
    if (!Tool::addLayout(row)) {
        QMessageBox::information(this, m_Warning, tr("名称重复，添加失败!"), QMessageBox::Ok);
        return;
    }
    m_LayoutName = name;
    m_LayoutPicture = picture;
    // The audit row is written only after a successful add.
    Tool::saveAuditLog(Operator(), tr("布点图管理"), tr("添加布点图：") + name);
    QMessageBox::information(this, m_Notice, tr("保存成功!"), QMessageBox::Ok);
    accept();
}

void LayoutAdd::pt_Import_clicked()
{
    // A missing asker counts as a cancel.
    const QString path = m_AskImagePath ? m_AskImagePath(this) : QString();
    if (path.isEmpty())
        return;
    ImportPath(path);
}

void LayoutAdd::ImportPath(const QString &path)
{
    QPixmap picture;
    if (!picture.load(path)) {
        QMessageBox::information(this, m_Warning, tr("打开图片失败！"), QMessageBox::Ok);
        return;
    }
    // DialogImage stores the picture itself; the audit row is written here once it is accepted.
    DialogImage dialog(nullptr);
    dialog.SetPicture(picture);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The stored name comes from DialogImage; the name typed in this dialog is not used.
    m_LayoutName = dialog.SavedName();
    m_LayoutPicture = picture;
    Tool::saveAuditLog(Operator(), tr("布点图管理"), tr("添加布点图：") + m_LayoutName);
    accept();
}

QString LayoutAdd::Operator() const
{
    return m_context ? m_context->CurrentUser.Name : QString();
}
