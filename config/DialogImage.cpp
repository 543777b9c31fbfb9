/*
 * Dialog that previews a picture and saves it as a layout row under a name. The name is checked
 * first, then the row is inserted with the current time and the encoded full-size picture. The
 * dialog accepts only after a successful insert.
 */
#include "DialogImage.h"

#include <QDateTime>
#include <QMessageBox>

#include "LayoutAdd.h"
#include "Tool.h"
#include "ui_DialogImage.h"

DialogImage::DialogImage(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::DialogImage)
{
    ui->setupUi(this);
    connect(ui->pushButton_Save, &QPushButton::clicked, this, &DialogImage::pt_Save_clicked);
}

DialogImage::~DialogImage()
{
    delete ui;
}

void DialogImage::SetPicture(const QPixmap &picture)
{
    m_Picture = picture;
    // Only the preview is stretched to 700×400; m_Picture keeps the full image that gets saved.
    ui->label_Image->setPixmap(
        picture.scaled(700, 400, Qt::IgnoreAspectRatio, Qt::FastTransformation));
}

void DialogImage::pt_Save_clicked()
{
    const QString name = ui->lineEdit_Name->text();
    // Name rules come from LayoutAdd; the message shown speaks only of an empty name.
    if (!LayoutAdd::IsNameAllowed(name)) {
        QMessageBox::information(this, tr("警告"), tr("名称不许为空!"), QMessageBox::Ok);
        return;
    }
    Tool::Struct_Layout row;
    row.Name = name;
    row.Time = QDateTime::currentDateTime().toString(QLatin1String(Tool::TimeFormat));
    row.Number = QStringLiteral("0");
    // The full picture is stored as text.
    row.Image = Tool::PixmapToText(m_Picture);
    // Names are the table's key; any failed insert is taken for a name already used.
    if (!Tool::addLayout(row)) {
        QMessageBox::information(this, tr("警告"), tr("名称重复，添加失败!"), QMessageBox::Ok);
        return;
    }
    // Set only after the insert succeeded, just before the dialog accepts.
    m_SavedName = name;
    QMessageBox::information(this, tr("提示"), tr("保存成功!"), QMessageBox::Ok);
    accept();
}
