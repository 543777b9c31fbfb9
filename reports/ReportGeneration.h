#pragma once

#include <QCoreApplication>
#include <QImage>
#include <QList>
#include <QString>

#include "ReportExportRecord.h"
#include "ReportFile.h"
#include "ReportJob.h"
#include "ReportSettings.h"
#include "Tool.h"

class VerificationReportMain;

// Everything a report is written from, copied on the GUI thread before the worker starts.
struct ReportInputs
{
    ReportJob Job;
    Struct_ReportExport Options;
    Struct_ReportSet Settings;
    Tool::Struct_VerifyDevice Device;
    Tool::Struct_Layout Layout;
    QImage Chart;
    // A chart split into groups of curves: the pictures of the groups after the first (Chart).
    QList<QImage> MoreCharts;
    int Decimals = 2;
    QString Version;
    QString CorporateName;
};

class ReportGeneration
{
    Q_DECLARE_TR_FUNCTIONS(ReportGeneration)

public:
    static QList<bool> TableFlags(const Struct_ReportExport &options);
    // Signature mode word → writer mode; "空" → no name.
    static void SetAutograph(VerificationReportMain *writer, const QString &mode,
        const QString &verifier, const QString &reviewer);
    // The spreadsheet in its fixed order; the first false step ends it. A report is told as
    // written only when the whole file is under its name; `fault` (when given) then says why
    // it is not, where the disk said so.
    static bool GenerateExcel(const ReportInputs &in, ReportFile::Fault *fault = nullptr);

    // The PDF in its fixed order; End always, and the result counts the commit (`fault` as
    // above).
    static bool GeneratePDF(const ReportInputs &in, ReportFile::Fault *fault = nullptr);
    // All the pages of the PDF report, before any row is prepared: the cover's continuation and
    // the chart's groups included, so `in` holds the device record and the charts already.
    static int pdfPageTotal(const ReportInputs &in);
    // The sizes above which the user is asked first (tests lower them).
    static inline int AskAbovePages = 20000;

    // The size of a spreadsheet report before any row is prepared: the cells of every selected
    // table and the rows of its longest sheet.
    struct Size
    {
        qint64 Cells = 0;
        qint64 LongestSheet = 0;
    };
    static Size excelSize(const ReportInputs &in);
    static inline qint64 AskAboveCells = 5000000;
    static constexpr qint64 SheetRowLimit = 1048576;
};
