#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>

#include "ReportSettings.h"
#include "Tool.h"

class QAction;
class QContextMenuEvent;
class QMenu;
struct Struct_Context;

namespace Ui {
class CalibrationReportPage;
}

// The stored calibration projects of one kind (prior or posteriori): the list newest first with
// a name filter, a project's summary beside it, deletion after the user's password, the report
// settings and the export as a PDF calibration report. The two report pages are this design with
// their kind.
class CalibrationReportPage : public QWidget
{
    Q_OBJECT

public:
    // Asks for the PDF to write; a null text when cancelled. Tests replace it.
    // The save dialog: (parent, suggested file) → chosen name, empty when cancelled.
    using FileChooser = std::function<QString(QWidget *parent, const QString &suggested)>;
    static void setFileChooser(const FileChooser &chooser);

    ~CalibrationReportPage() override;

    void SetData(Struct_Context *context);

    // The summary of a project, one line each.
    static QStringList DetailLines(const Tool::Struct_Calibration &project, bool posteriori);

protected:
    CalibrationReportPage(
        bool posteriori, const QString &className, const QSize &size, QWidget *parent);
    void contextMenuEvent(QContextMenuEvent *event) override;

private slots:
    void pt_Query_clicked();
    void pt_Export_clicked();
    void pt_SetRecord_clicked();
    void onGrpMenuTriggered(QAction *action);
    void tw_cellDoubleClicked(int row, int column);

private:
    void InitTable();
    void ProjectQuery(const QString &filter);
    void ProjectDetail();
    void ProjectDelete();
    void LoadReportSet();
    void audit(const QString &details);
    QString kindWord() const;

    const bool Posteriori;
    QString TitleNotice;
    QString TitleWarning;
    QMenu *Menu = nullptr;
    QAction *ViewAction = nullptr;
    QAction *DeleteAction = nullptr;
    Struct_Context *Context = nullptr;
    Tool::Struct_Calibration Current;
    QList<Tool::Struct_Calibration> Projects;
    std::unique_ptr<Struct_ReportSet> ReportSet;
    Ui::CalibrationReportPage *ui;
};
