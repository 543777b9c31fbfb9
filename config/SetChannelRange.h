#pragma once

#include <QDialog>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>

#include "Collection.h"
#include "Tool.h"

class QComboBox;
class QLineEdit;
class QTableWidget;

namespace Ui {
class SetChannelRange;
}

// Second step of a new channel configuration: one table row per channel with the driver's
// defaults, edited cell by cell (one editor at a time, committed by a click on another cell), by
// a batch for the checked rows or from a coefficient file; "新建文件" checks and stores it.
class SetChannelRange : public QDialog
{
    Q_OBJECT

public:
    // Table columns.
    enum Column {
        ColCheck = 0,
        ColSequence = 1,
        ColNumber = 2,
        ColLabel = 3,
        ColType = 4,
        ColRange = 5,
        ColWire = 6,
        ColGain = 7,
        ColOffset = 8,
        ColUnit = 9,
        ColA_C0 = 10,
        ColB4_C6 = 16,
        ColumnCount = 17
    };

    explicit SetChannelRange(QWidget *parent = nullptr);
    ~SetChannelRange() override;

    // Keeps the borrowed driver and the record and fills the table. False (nothing filled) when
    // the driver offers fewer channel numbers than the record's count.
    bool SetData(Collection *driver, const Tool::Struct_ChannelConfig &config);

    static QList<Collection::Channel> GetChannel(const Tool::Struct_ChannelConfig &config);

    // The record with the table's rows as its lists, stamped with `time`. An open editor's text
    // is not taken.
    Tool::Struct_ChannelConfig TableToConfig(const QString &time) const;

    // The 13 batch values into the rows of the given 1-based sequence numbers: value k to column
    // k + 4; in the coefficient columns a value of exactly "0" leaves the cell as it is.
    static void ApplyBatch(QTableWidget *table, const QList<int> &rows, const QStringList &values);

    // Replaces the file dialog of "参数导入" (tests); returns the chosen path or "".
    std::function<QString(QWidget *parent)> AskImportPath;
    // The import with a chosen path.
    void ImportFile(const QString &path);

    QTableWidget *Table() const;
    bool EditorOpen() const { return m_editorOpen; }
    QList<int> SelectedRows() const { return m_selected; }

public slots:
    void pt_All_clicked();
    void pt_Batch_clicked();
    void pt_Import_clicked();
    void pt_Save_clicked();
    void pt_Cancel_clicked();
    void tw_cellClicked(int row, int column);
    void tw_cellDoubleClicked(int row, int column);

private:
    // The note above the table on what the model does with the settings it starts with.
    void ShowHint();
    void OpenComboEditor(int row, int column, const QStringList &items);
    void OpenLineEditor(int row, int column, bool numeric);
    void CloseComboEditor();
    void CloseLineEditor();
    QString CellText(int row, int column) const;
    void SetCellText(int row, int column, const QString &text);
    bool IsChecked(int row) const;
    void SetChecked(int row, bool on);

    Ui::SetChannelRange *ui;
    QString Prompt;
    QString Warning;
    Tool::Struct_ChannelConfig m_config;
    Collection *m_driver = nullptr;
    int m_references = 0;

    bool m_editorOpen = false;
    int m_editRow = -1;
    int m_editColumn = -1;
    QString m_editText;
    QPointer<QComboBox> m_combo;
    QPointer<QLineEdit> m_line;

    QList<int> m_selected;
};
