#pragma once

#include <QCheckBox>
#include <QDialog>
#include <QList>
#include <QString>

#include "Tool.h"

class Collection;

namespace Ui {
class SetChannelNew;
}

// First step of a new channel configuration: name, count, model, modules and compensation. "下一步"
// checks them and runs the channel table editor with the dialog's driver; the dialog accepts only
// after the editor stored the configuration.
class SetChannelNew : public QDialog
{
    Q_OBJECT

public:
    explicit SetChannelNew(QWidget *parent = nullptr);
    ~SetChannelNew() override;

    // The name of the stored configuration, once the dialog accepted.
    QString ConfigName;

    // The record "下一步" builds from the form (Time and the lists empty).
    Tool::Struct_ChannelConfig BuildConfig() const;
    // Shows the first failing check and returns false.
    bool CheckConfig(const Tool::Struct_ChannelConfig &config);

    Collection *Driver() const { return m_driver; }

public slots:
    void cb_Mode_clicked(const QString &model);
    void cb_Type_clicked(const QString &text);
    void cb_Way_clicked(const QString &text);
    void pt_Next_clicked();
    void pt_Cancel_clicked();

private:
    Ui::SetChannelNew *ui;
    QString Warning;
    Collection *m_driver = nullptr;
    QList<QCheckBox *> m_modules;
};
