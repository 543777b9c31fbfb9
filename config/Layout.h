#pragma once

#include <QPixmap>
#include <QString>
#include <QWidget>

#include "Tool.h"

struct Struct_Context;

namespace Ui {
class Layout;
}

// Page 9: the stored sensor layouts, listed by name. A layout's picture is read and decoded only
// when the user views it; "删除" acts on the current name, which a refresh of the list sets to the
// last layout listed.
class Layout : public QWidget
{
    Q_OBJECT

public:
    explicit Layout(QWidget *parent = nullptr);
    ~Layout() override;

    void SetData(Struct_Context *context);

    QString CurrentName() const { return m_Name; }
    QPixmap ShownPicture() const { return m_Picture; }

    // Writes the texture of the three-dimensional view from the program's resources when `path`
    // does not exist; an existing file is never rewritten.
    static void ProvideTexture(const QString &path = QStringLiteral("Texture.jpg"));

private slots:
    void pt_Add_clicked();
    void pt_Delete_clicked();
    void pt_TableWidget_clicked(int row, int column);

private:
    void ShowLayouts();
    void ShowPicture();
    bool Allowed(bool Tool::Struct_UesrManagement::*right) const;
    QString Operator() const;

    Ui::Layout *ui;
    Struct_Context *m_context = nullptr;
    QString m_Name;
    QPixmap m_Picture;
};
