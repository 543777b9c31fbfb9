#pragma once

#include <QList>
#include <QObject>
#include <QPixmap>
#include <QString>
#include <QStringList>

#include "ChannelCoefficient.h"
#include "ReportFile.h"
#include "Tool.h"

class QPainter;
class QPdfWriter;

// One stored calibration project as a PDF report: the first page (project, set points, limits,
// devices), a data page per set point, batch and block of 8 probes, and the deviation summary.
// Written under a temporary name beside the target and renamed over it only when complete.
class CalibrationReportPDF : public QObject
{
    Q_OBJECT

public:
    struct SampleData
    {
        QString Time;
        double Tref = 0;
        QList<double> Values;
    };
    struct BatchData
    {
        QStringList Labels;
        QList<SampleData> Samples;
    };
    struct DotData
    {
        double Dot = 0;
        QList<BatchData> Batches;
    };

    explicit CalibrationReportPDF(const QString &path);
    ~CalibrationReportPDF() override;

    void SetData(bool posteriori, int decimals, const QString &version,
        const Tool::Struct_Calibration &project,
        const QList<Tool::Struct_CalibrationData> &samples);
    void SetOption(bool printTime, bool logo, const QString &corporateName);
    void SetAutograph(const QString &mode, const QString &verifier, const QString &reviewer);
    bool Generate();
    // Ends the document and puts it in place; false when it could not be written whole (the
    // target then keeps what it held).
    bool End();
    // Why End did not, where the disk said so.
    const ReportFile::Fault &fault() const { return Output.fault(); }

    int PageTotalCount() const { return PageTotal; }
    int PagesDrawn() const { return PageNumber; }
    // The correction of a reading as the report prints it.
    static double Corrected(double x, const ChannelCoefficient &c);

private:
    void setFont(int points, bool demiBold = false);
    void setPen(const QColor &colour, int width);
    void text(int x, int y, int w, int h, int flags, const QString &s);
    // As text, drawn smaller or wrapped within its box when it is wider: nothing is clipped.
    void wholeText(int x, int y, int w, int h, int flags, const QString &s);
    void pageStart();
    void NewPage(const QString &title, const QString &batch);
    void NewSummaryPage(const QString &title);
    void WriteHeader();
    void WriteFooter();
    void WriteHome();
    void WriteCalibrationDot();
    void WriteIndex();
    void WriteDevice();
    void DataPrepare(const QList<Tool::Struct_CalibrationData> &samples);
    void CountPages();
    static void setUpPage(QPdfWriter &writer);
    // The lowest a table's line reaches.
    int Bottom() const;
    // The height a row of `labels` takes in columns `width` wide at the painter's size: `line`,
    // or whole lines more when a label needs them.
    int LabelHeight(int width, const QStringList &labels, int line);
    bool WriteDataPages();
    void WriteStability(int i, int j, int k);
    void WriteDeviation(int i, int j, int k);
    void WriteDataTable(int i, int j, int k);
    void WriteTableHead(int c, const QString &title, const QStringList &labels);
    QList<double> FrontDeviation(int i, int j) const;
    QStringList Uncertainty(int i, int j) const;
    bool WriteSummary();
    QList<QStringList> BackDeviation() const;
    QStringList SummaryLabels() const;

    ReportFile::Output Output;
    QPainter *Painter = nullptr;
    QPdfWriter *Writer = nullptr;
    bool Opened = false;
    int PageY = 0;
    int PageWidth = 0;
    int PageHeight = 0;
    bool LogoFlag = false;
    bool TimeFlag = false;
    QPixmap LogoPixmap;
    QString Version;
    QString PrintTime;
    QString CorporateName;
    int PageTotal = 0;
    int PageNumber = 0;
    int AutographIndex = 0;
    QString Verifier;
    QString Reviewer;
    bool Posteriori = false;
    int Decimals = 2;
    QStringList ChannelStates;
    Tool::Struct_Calibration Project;
    QList<DotData> FrontData;
    QList<DotData> BackData;
    QList<QList<ChannelCoefficient>> BatchCoefficients;
    const int ColumnCount = 8;
};
