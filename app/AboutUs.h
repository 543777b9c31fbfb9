#pragma once

#include <QDialog>

namespace Ui {
class AboutUs;
}

// The about box of the help tab: product name, version and rights notice.
class AboutUs : public QDialog
{
    Q_OBJECT

public:
    explicit AboutUs(QWidget *parent = nullptr);
    ~AboutUs() override;

    // Shows the running program's version in place of the form's placeholder line.
    void SetVersion(QString version);

private slots:
    void pt_OK_clicked();

private:
    Ui::AboutUs *ui;
};
