#pragma once

#include <QDialog>
#include <QString>
#include <QWidget>

struct Struct_Context;

namespace Ui {
class SetChannel;
class SetChannelDisplay;
} // namespace Ui

// Page 1: shows one stored channel configuration read-only, creates new ones through the two
// creation dialogs, opens a stored one through the chooser and deletes the one shown. A stored
// configuration is never changed: a changed set-up is stored under a new name.
class SetChannel : public QWidget
{
    Q_OBJECT

public:
    explicit SetChannel(QWidget *parent = nullptr);
    ~SetChannel() override;

    void SetData(Struct_Context *context);
    void ShowConfig(const QString &name);

public slots:
    void pt_Open_clicked();
    void pt_New_clicked();
    void pt_Delete_clicked();

protected:
    void changeEvent(QEvent *event) override;

private:
    void audit(const QString &text);

    Ui::SetChannel *ui;
    Struct_Context *Context = nullptr;
    QString Prompt;
    QString Warning;
};

// The chooser of a stored configuration: a double-click on a row accepts.
class SetChannelDisplay : public QDialog
{
    Q_OBJECT

public:
    explicit SetChannelDisplay(QWidget *parent = nullptr);
    ~SetChannelDisplay() override;

    QString SelectedName;

public slots:
    void pt_TableWidget_clicked(int row, int column);

private:
    Ui::SetChannelDisplay *ui;
};
