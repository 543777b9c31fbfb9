/*
 * Lists the stored layouts by name in a one-column table. A double-click on a row reads that
 * layout's stored picture, decodes it and shows it, and writes an audit row for the view. Add runs
 * LayoutAdd modally and, once it is accepted, shows the new picture and reloads the list. Delete
 * removes the layout under the current name after a confirmation. Rights and the operator's name
 * come from the context passed to SetData; until SetData is called, Allowed returns false and
 * Operator returns an empty name. The constructor also writes the texture file for the
 * three-dimensional view when it is missing.
 */
#include "Layout.h"

#include <QDebug>
#include <QFileInfo>
#include <QHeaderView>
#include <QMessageBox>
#include <QTableWidgetItem>

#include "LayoutAdd.h"
#include "Struct_Context.h"
#include "ui_Layout.h"

Layout::Layout(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::Layout)
{
    ui->setupUi(this);
    // The second pane takes two shares of any extra space and the first takes one, so 300 added
    // pixels split 100 and 200.
    ui->splitter->setStretchFactor(0, 1);
    ui->splitter->setStretchFactor(1, 2);
    connect(ui->pushButton_NewBuilt, &QPushButton::clicked, this, &Layout::pt_Add_clicked);
    connect(ui->pushButton_Delete, &QPushButton::clicked, this, &Layout::pt_Delete_clicked);
    connect(
        ui->tableWidget, &QTableWidget::cellDoubleClicked, this, &Layout::pt_TableWidget_clicked);

    // Called with its default relative name, which is the same file Layout3D reads from the
    // working directory.
    ProvideTexture();

    QTableWidget *table = ui->tableWidget;
    table->setColumnCount(1);
    table->setHorizontalHeaderLabels({ tr("布点图名称") });
    table->verticalHeader()->setVisible(false);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    ShowLayouts();
}

Layout::~Layout()
{
    delete ui;
}

void Layout::SetData(Struct_Context *context)
{
    m_context = context;
    ui->pushButton_NewBuilt->setEnabled(Allowed(&Tool::Struct_UesrManagement::AddLayout));
    ui->pushButton_Delete->setEnabled(Allowed(&Tool::Struct_UesrManagement::DeleteLayout));
}

void Layout::ProvideTexture(const QString &path)
{
    if (QFileInfo::exists(path))
        return;
    QPixmap texture(QStringLiteral(":/MERVO_Temp/Image/Texture.jpg"));
    if (!texture.save(path))
        qWarning() << "纹理图片写入失败：" << path;
}

void Layout::ShowLayouts()
{
    QTableWidget *table = ui->tableWidget;
    table->setRowCount(0);
    // Names only: a layout picture runs to megabytes and is read when it is viewed.
    QStringList names;
    // On failure the list is emptied, so the table shows nothing rather than a partial read.
    if (!Tool::getLayoutNames(names))
        names.clear();
    for (const QString &name : qAsConst(names)) {
        // After the loop m_Name holds the last name listed; with no names it keeps its previous
        // value.
        m_Name = name;
        const int row = table->rowCount();
        table->insertRow(row);
        table->setItem(row, 0, new QTableWidgetItem(name));
    }
    QHeaderView *header = table->horizontalHeader();
    // Stretch stays off while measuring, so the column takes its text's width, and is turned on
    // afterwards so the column also fills the table.
    header->setStretchLastSection(false);
    table->resizeColumnsToContents();
    header->setStretchLastSection(true);
}

void Layout::ShowPicture()
{
    if (m_Picture.isNull()) {
        ui->label->clear();
        return;
    }
    // The picture is stretched to the label's size at this moment, without keeping its
    // proportions.
    ui->label->setPixmap(m_Picture.scaled(
        ui->label->width(), ui->label->height(), Qt::IgnoreAspectRatio, Qt::FastTransformation));
}

void Layout::pt_TableWidget_clicked(int row, int)
{
    const QList<QTableWidgetItem *> selected = ui->tableWidget->selectedItems();
    // A double-click selects the whole row, and with one column the first selected item is that
    // row's name; the clicked row's item is the fallback.
    const QTableWidgetItem *item
        = selected.isEmpty() ? ui->tableWidget->item(row, 0) : selected.first();
    if (!item)
        return;
    m_Name = item->text();
    ui->lineEdit_Name->setText(m_Name);
    const Tool::Struct_Layout layout = Tool::getLayoutName(m_Name);
    // An empty name means no stored layout matched: the previous picture stays on screen, yet the
    // view is still logged.
    if (!layout.Name.isEmpty()) {
        m_Picture = Tool::TextToPixmap(layout.Image);
        ShowPicture();
    }
    Tool::saveAuditLog(Operator(), tr("布点图管理"), tr("查看布点图：") + m_Name);
}

void Layout::pt_Add_clicked()
{
    // The button is disabled without the right; the slot checks again.
    if (!Allowed(&Tool::Struct_UesrManagement::AddLayout))
        return;
    LayoutAdd dialog(nullptr);
    dialog.SetData(m_context);
    if (dialog.exec() != QDialog::Accepted)
        return;
    m_Name = dialog.LayoutName();
    m_Picture = dialog.LayoutPicture();
    ui->lineEdit_Name->setText(m_Name);
    ShowPicture();
    ShowLayouts();
}

void Layout::pt_Delete_clicked()
{
    if (!Allowed(&Tool::Struct_UesrManagement::DeleteLayout))
        return;
    // Copied here because ShowLayouts below overwrites m_Name, and the audit row must still name
    // the deleted layout.
    const QString name = m_Name;
    const int answer = QMessageBox::question(this, tr("提示"), name + tr("是否删除?"),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton);
    if (answer == QMessageBox::No)
        return;
    if (!Tool::deleteLayout(name)) {
        QMessageBox::information(this, tr("警告"), tr("删除数据失败!"), QMessageBox::Ok);
        return;
    }
    ShowLayouts();
    Tool::saveAuditLog(Operator(), tr("布点图管理"), tr("删除布点图：") + name);
}

bool Layout::Allowed(bool Tool::Struct_UesrManagement::*right) const
{
    // Reads the named flag of the current user through a member pointer; for example,
    // &Struct_UesrManagement::AddLayout reads CurrentUser.AddLayout. False while no context is
    // set.
    return m_context && m_context->CurrentUser.*right;
}

QString Layout::Operator() const
{
    return m_context ? m_context->CurrentUser.Name : QString();
}
