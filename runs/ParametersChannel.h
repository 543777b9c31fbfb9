#pragma once

#include <QDialog>
#include <QList>
#include <QStringList>

#include "ChannelCoefficient.h"
#include "Tool.h"

struct Struct_Context;
class QPushButton;
class QTableWidget;

// Second dialog of the verification-run wizard: every channel of the chosen devices with the
// state its calibration source gives it; the user enables channels and assigns them to projects.
// "下一步" rebuilds the run's channels and trims the configurations to them.
class ParametersChannel : public QDialog
{
    Q_OBJECT

public:
    explicit ParametersChannel(QWidget *parent = nullptr);
    ~ParametersChannel() override;

    void SetData(Struct_Context *context);

    void GetCoefficient(QList<QStringList> &states, QList<QList<ChannelCoefficient>> &coefficients);
    void AddChannel(int row, int deviceIndex, int projectIndex, const QString &state);
    void DeleteChannel(int row, int deviceIndex);

    QTableWidget *table() const { return tableWidget_List; }
    bool isRowChecked(int row) const;
    void setRowChecked(int row, bool checked);
    bool isRowEnabled(int row) const;

public slots:
    void pt_All_clicked();
    void pt_Batch_clicked();
    void pt_OK_clicked();

private:
    void warn(const QString &text);
    void fitToColumns();

    Struct_Context *m_context = nullptr;
    int DeviceCount = 0;
    QList<Tool::Struct_AcquisitionDevice> RunDevices;
    QList<Tool::Struct_ChannelConfig> RunConfigs;
    QStringList RowNumbers;
    QStringList RowLabels;
    QStringList RowUnits;
    QList<ChannelCoefficient> RowCoefficients;
    QString m_titleWarning;

    QTableWidget *tableWidget_List;
    QPushButton *pushButton_All;
    QPushButton *pushButton_Batch;
    QPushButton *pushButton_OK;
};
