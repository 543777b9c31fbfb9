#include "LayoutAdd.h"

#include <QFileDialog>
#include <QMessageBox>

#include "DialogImage.h"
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
    m_AskImagePath = [](QWidget *parent) {
        return QFileDialog::getOpenFileName(
            parent, tr("打开图片"), QString(), QStringLiteral("Image Files (*.png *.jpg *.bmp)"));
    };
    connect(ui->pushButton_Import, &QPushButton::clicked, this, &LayoutAdd::pt_Import_clicked);
    // The drawn layout and its save come with the plane editor and the preview.
    ui->pushButton_Save->hide();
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
    return !name.isEmpty() && name != none && name != tr("空") && name != Tool::TranslateKey(none);
}

void LayoutAdd::pt_Import_clicked()
{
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
    DialogImage dialog(nullptr);
    dialog.SetPicture(picture);
    if (dialog.exec() != QDialog::Accepted)
        return;
    m_LayoutName = dialog.SavedName();
    m_LayoutPicture = picture;
    Tool::saveAuditLog(Operator(), tr("布点图管理"), tr("添加布点图：") + m_LayoutName);
    accept();
}

QString LayoutAdd::Operator() const
{
    return m_context ? m_context->CurrentUser.Name : QString();
}
