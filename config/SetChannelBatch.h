#pragma once

#include <QDialog>
#include <QStringList>

class Collection;
class QLineEdit;

namespace Ui {
class SetChannelBatch;
}

// Type, range, wiring, scaling, unit and coefficients once for every checked row of the channel
// table editor. Changes nothing outside its own form: the editor applies Values.
class SetChannelBatch : public QDialog
{
    Q_OBJECT

public:
    explicit SetChannelBatch(QWidget *parent = nullptr);
    ~SetChannelBatch() override;

    // The borrowed driver of the configuration's model.
    void SetData(Collection *driver);

    // After "确定": shown type, range, shown wiring, M, B, unit, then A_C0 .. B4_C6.
    QStringList Values;

    QList<QLineEdit *> CoefficientEdits() const;

public slots:
    void cb_Type_clicked(const QString &text);
    void cb_Range_clicked(const QString &text);
    void pt_OK_clicked();
    void pt_Cancel_clicked();

private:
    Ui::SetChannelBatch *ui;
    Collection *m_driver = nullptr;
};
