#pragma once

#include <QCoreApplication>
#include <QDateTime>
#include <QList>

#include <functional>

#include "ReportExportRecord.h"
#include "ReportFile.h"
#include "SegmentRowsDialog.h"

class QCheckBox;

namespace Ui {
class VerificationReportExport;
}

// The checks of the export options, apart from the dialog.
class ReportExportChecks
{
    Q_DECLARE_TR_FUNCTIONS(ReportExportChecks)

public:
    // "PDF" needs a name ending in ".pdf", any other format one ending in ".xlsx" (case matters).
    static bool pathFits(const QString &format, const QString &path);
    // A spreadsheet name typed with ".xls" gets ".xlsx".
    static QString workbookName(const QString &format, const QString &path);
    // The file a typed report name stands for: a name without the format's extension gets it
    // (".pdf" or ".xlsx", ".xls" becoming ".xlsx"; any case taken). Empty, with `problem` said,
    // for no name, a name of the other format, or a folder that does not exist or takes no
    // file (named, with the reason).
    static QString reportPath(const QString &format, const QString &typed, QString *problem);
    // What the box says of a report that did not reach its name: the folder and why, with the
    // room free and needed where a full disk was the reason; empty when no call of the system
    // failed (the fault lies in the data).
    static QString saveFailureText(const ReportFile::Fault &fault);
    // The name the save dialog suggests: the project's name and the date, with the extension,
    // characters no file name takes replaced by "_".
    static QString suggestedName(const QString &format, const QString &project, const QDate &date);
    // A print interval that is a whole multiple of the scan interval, not smaller; with no scan
    // interval any positive one. Empty or zero is refused: the report rows need a time step.
    static bool intervalFits(const QString &printInterval, const QString &scanInterval);
    // The F-value parameters of a report with the F-value table: Z a number above 0, T0 and,
    // unless the whole cycle counts, the threshold temperatures within the range a project takes.
    // Freeze drying has no F-values.
    static bool sterilisationFits(const QString &type, const QString &t0, const QString &z,
        const QString &mode, const QString &threshold);
    // What is wrong with them, naming the field; empty when they fit.
    static QString sterilisationProblem(const QString &type, const QString &t0, const QString &z,
        const QString &mode, const QString &threshold);
    // T0 and Z offered for a sterilisation type word.
    static QPair<QString, QString> presets(const QString &type);
};

// The tables last chosen for a report, kept in the settings table (key "ReportExport_Tables",
// eight "0"/"1" flags joined by ","), so the next report starts from them.
namespace ReportExportTables {

// A missing or malformed key leaves the flags as they are.
void load(bool (&tables)[8]);
bool store(const bool (&tables)[8]);

} // namespace ReportExportTables

// The report's export options: tables, F-value parameters, print interval, segments, format and
// file. Edits the page's record in place when accepted.
class VerificationReportExport : public SegmentRowsDialog
{
    Q_OBJECT

public:
    explicit VerificationReportExport(QWidget *parent = nullptr);
    ~VerificationReportExport() override;

    void SetData(Struct_ReportExport *record, bool pdfRight, bool excelRight);

    // The save-file dialog (parent, caption, suggested file, filter) → chosen name, empty when
    // cancelled; tests replace it.
    using SaveFileName = std::function<QString(
        QWidget *, const QString &caption, const QString &suggested, const QString &filter)>;
    static SaveFileName saveFileName;

private slots:
    void pt_OK_clicked();
    void pt_Route_clicked();
    void pt_Type_clicked(const QString &text);
    void pt_Mode_clicked(const QString &text);
    void pt_F_clicked(int state);
    void pt_Vertically1_clicked(int state);
    void pt_Vertically2_clicked(int state);
    void pt_Horizontally1_clicked(int state);
    void pt_Horizontally2_clicked(int state);
    void pt_FState_clicked(bool checked);
    void pt_Vertically1State_clicked(bool checked);
    void pt_Vertically2State_clicked(bool checked);
    void pt_Horizontally1State_clicked(bool checked);
    void pt_Horizontally2State_clicked(bool checked);

private:
    void LoadSegment();
    void LoadOption();
    // Ticks the tables of the record's flags that this project's report can have.
    void TickTables();
    void analysisBox(int state, QCheckBox *segmentBox);
    void segmentBox(bool checked, QCheckBox *box, int record);
    void notice(const QString &text);

    Ui::VerificationReportExport *ui;
    Struct_ReportExport *ReportExport = nullptr;
};
