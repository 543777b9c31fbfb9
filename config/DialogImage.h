#pragma once

#include <QDialog>
#include <QPixmap>
#include <QString>

namespace Ui {
class DialogImage;
}

// Stores an imported picture as a layout, at its own size, under a typed name. It writes no
// audit row: the layout editor that runs it does, once the dialog was accepted.
class DialogImage : public QDialog
{
    Q_OBJECT

public:
    explicit DialogImage(QWidget *parent = nullptr);
    ~DialogImage() override;

    // The picture to store; the label shows it squeezed to 700 x 400 as a preview only.
    void SetPicture(const QPixmap &picture);
    QPixmap Picture() const { return m_Picture; }

    // The name stored by the last successful save.
    QString SavedName() const { return m_SavedName; }

private slots:
    void pt_Save_clicked();

private:
    Ui::DialogImage *ui;
    QPixmap m_Picture;
    QString m_SavedName;
};
