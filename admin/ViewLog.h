#pragma once

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

#include "Tool.h"

struct Struct_Context;
class QHBoxLayout;
class QLabel;
class QPdfWriter;
class QPainter;

namespace Ui {
class ViewLog;
}

// The audit-log page: the audit rows newest first, filtered by time, operator and type, and
// exported as the audit report.
class ViewLog : public QWidget
{
    Q_OBJECT

public:
    explicit ViewLog(QWidget *parent = nullptr);
    ~ViewLog() override;

    void SetData(Struct_Context *context);

    // Asks for a file and writes the rows shown as the audit report.
    void SavePDF();

    // The rows shown, top first.
    QList<Tool::Struct_AuditLog> shownRows() const;
    // Empty, or the note that the log holds more rows of the search than the newest shown (on
    // the page and in the report).
    QString limitNote() const { return m_limitNote; }

    // Seam: the save dialog (returns the empty text when cancelled).
    using SaveFileDialog = std::function<QString(QWidget *parent, const QString &caption)>;
    static void setSaveFileDialog(SaveFileDialog dialog);

    // The page's least width is that of the filters in two rows.
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private slots:
    void pt_Search_clicked();

private:
    // The filters in one row where it is wide enough, else the operator and type filters and
    // 查询 in a second row.
    void placeFilters(bool oneRow);

    void InitOperator();
    void InitTable();
    void ShowTable(QString start, QString end, QString operatorName, QString type);

    Ui::ViewLog *ui;
    QLabel *m_limitLabel = nullptr;
    QHBoxLayout *m_secondRow = nullptr;
    int m_oneRowWidth = 0;
    QSize m_leastSize;
    bool m_oneRow = true;
    QString m_limitNote;
    QString m_titleNotice;
    Struct_Context *m_context = nullptr;
    QString SearchEnd;
    QString SearchType;
    QString SearchStart;
    QString SearchOperator;
};
