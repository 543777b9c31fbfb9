#pragma once

#include <QDialog>
#include <QPixmap>
#include <QString>

#include <functional>

struct Struct_Context;

namespace Ui {
class LayoutAdd;
}

// Creates one sensor layout: a picture imported from a file and stored under a name.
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

private slots:
    void pt_Import_clicked();

private:
    QString Operator() const;

    Ui::LayoutAdd *ui;
    Struct_Context *m_context = nullptr;
    QString m_LayoutName;
    QPixmap m_LayoutPicture;
    QString m_Notice;
    QString m_Warning;
    std::function<QString(QWidget *)> m_AskImagePath;
};
