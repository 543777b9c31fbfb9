#pragma once

#include <QDialog>
#include <QList>
#include <QMessageBox>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

#include "CalibrationMath.h"
#include "ChannelCoefficient.h"
#include "Struct_Context.h"
#include "Tool.h"

class CalibrationInstruments;
class Collection;
class Criteria;
class Field;
class QCloseEvent;
class QTimer;

namespace Ui {
class Calibration;
}

// The run of one calibration project: the window with the project's parameters, the live
// statistics of the pre-samples, the sample table, a status line and a countdown; the worker
// that drives the source through the set points and samples the reference and the probes batch
// by batch; the screening, the fit and the storage of the project.
//
// Threads. The GUI thread owns the window: every widget, the database (the samples, the project
// row, the audit rows), the boxes and the questions, Statistics, DataList, ChannelState and the
// coefficients. The worker (a joinable thread started by 启动) owns the instruments while it
// runs and touches nothing else of the window: it asks for every change through the queued
// signals below and onGui(), and reads only the copies taken in SetData. The two meet in the
// atomics: RunState (the hand-shake of a pass, HandShake below), MessageFlag (a question the
// worker waits for has been answered), SaveFlag (the project is stored or removed), Exiting (the
// program ends: nothing more is asked or told), CountDown and ManualReference. The window is
// destroyed only after the worker has been joined (the destructor, or the exit's hook).
class Calibration : public QDialog
{
    Q_OBJECT

public:
    // The hand-shake over a sampling pass, in RunState. The worker writes Repeat before a
    // pre-sampling pass and AwaitVerdict after it (and before the post-samples); the window
    // answers the pass with GoOn, Repeat or Stop. Stop, once written (停止 answered 是, a question
    // answered 中断退出, a failure, the program's end), is never overwritten.
    enum class HandShake : int {
        AwaitVerdict = 0, // the pass's samples are in and wait for the window's verdict
        GoOn = 1, // the pass is taken: on to the post-samples
        Repeat = 2, // the pass is taken again (and pre-sampling is under way)
        Stop = 3, // the run ends without its project
    };
    // Names of the worker's waits, for DriverTiming.
    static constexpr const char *MessagePoll = "calibration-message-poll";
    static constexpr const char *VerdictPoll = "calibration-verdict-poll";
    static constexpr const char *SavePoll = "calibration-save-poll";
    static constexpr const char *StabilityFirstWait = "calibration-stability-first";
    static constexpr const char *StabilityPoll = "calibration-stability-poll";
    static constexpr const char *DelayPoll = "calibration-delay-poll";
    static constexpr const char *SamplePoll = "calibration-sample-poll";
    static constexpr const char *SampleInterval = "calibration-sample-interval";
    static constexpr const char *Tick = "calibration-tick";

    explicit Calibration(QWidget *parent = nullptr);
    ~Calibration() override;

    void SetData(Struct_Context *context);

    // For tests: the project as it will be stored, the per-channel states, the coefficients.
    const Tool::Struct_Calibration &Record() const { return CalibrationRecord; }
    QStringList ChannelStates() const { return ChannelState; }
    int Batches() const { return BatchNum; }
    int RunStateValue() const { return static_cast<int>(RunState.load()); }
    int CountDownValue() const { return CountDown.load(); }
    bool Running() const;
    // The worker has been started and has not ended yet.
    bool WorkerRunning() const { return WorkerBusy.load(); }

    // The texts of the questions that remove the calibration: each names it and the samples it
    // removes, those stored and those of the pass under way (not stored yet).
    QString ExitQuestionText() const;
    QString StopQuestionText() const;
    QString AbortText() const;
    // The samples a stop now removes: stored in the database, and taken in the pass under way but
    // not stored yet.
    int StoredSamples() const;
    int PassSamples() const { return PassPending; }

signals:
    void SaveData_signals();
    void DeleteData_signals();
    void FrontJudge_signals(int batch);
    void Information_signals(QString text);
    // The worker waits until the box has been answered (a probe to change, a device to look at).
    void AskAndWait_signals(QString title, QString text);
    // The worker does not wait: the text tells how the run ended.
    void Tell_signals(QString title, QString text);
    void TempDate_signals(int point, int batch, int post, double tref, QStringList values);
    // Before the first sample of a sampling pass: the window empties the pass's list.
    void PassStart_signals();

private slots:
    void pt_StartUp_clicked();
    void pt_Stability_clicked();
    void TimeUpdate_slots();
    void SaveData_slots();
    void DeleteData_slots();
    void FrontJudge_slots(int batch);
    void Information_slots(QString text);
    void AskAndWait_slots(QString title, QString text);
    void Tell_slots(QString title, QString text);
    void TempDate_slots(int point, int batch, int post, double tref, QStringList values);
    void PassStart_slots();

protected:
    void closeEvent(QCloseEvent *event) override;
    void reject() override;

private:
    // Worker.
    void therad_StartUp();
    void WaitMessageBox(const QString &title, const QString &text);
    bool StabilityWait(QString &error);
    bool GetScanData(int point, int batch, int post, QString &error);
    // Stores a hand-shake state, never over a stop.
    bool setRunState(HandShake value);
    void stop() { RunState.store(HandShake::Stop); }
    bool stopped() const { return RunState.load() == HandShake::Stop; }
    // The exit's hook: the worker is stopped and joined, and what the run stored is removed as a
    // stopped run removes it, before the program ends.
    void endForExit();
    // The questions of a pass; each answer is one of its buttons.
    void askReferenceQuestion();
    void askProbeQuestion(
        int batch, const CalibrationMath::FrontVerdicts &verdicts, const QString &failed);
    enum class PassAnswer { Repeat, Ignore, Abort };
    // 重新校准 is the default and the answer of a box closed any other way; 忽略继续 is offered
    // only where `ignorable`.
    PassAnswer askPass(const QString &text, bool ignorable);
    // A widget change the worker asks for, carried out on the GUI thread.
    void onGui(std::function<void()> change);
    void joinWorker();
    // The audit row of a decision that ends the calibration and removes what it took: `reason`
    // followed by the calibration's name and the count of samples removed. Written once; the
    // removal itself then says nothing more.
    void auditRemoval(const QString &reason);
    // `text` with the calibration's name (%1) and the samples a removal now takes: all (%2),
    // stored (%3) and of the pass under way (%4).
    QString NamingRemoval(const QString &text) const;
    // 停止's question and the exit's, kept up to date while open (samples still come in
    // meanwhile).
    void refreshQuestions();
    // The countdown of a calibration whose sampling has ended stands at 0 from that moment.
    void endCountDown();
    // The audit row of a decision over the pass under way: `decision`, the calibration's name, the
    // pass's set point and batch, and the probes that failed (the question's lines), if any.
    void auditDecision(const QString &decision, const QString &failed);

    // Window.
    void SetTableHeader();
    void TableAddRow(int post, const Tool::Struct_CalibrationData &sample);
    void SetCalibrationInfo();
    void FitValueFields();
    void FrontStatistics(const Tool::Struct_CalibrationData &sample);
    // The verdicts of the pass's probes; the lines naming those that failed, empty when all
    // passed.
    QString FrontJudge(int batch, CalibrationMath::FrontVerdicts &verdicts) const;
    // The pass's verdicts go to the channels and its samples are stored; the worker goes on.
    void TakePass(int batch, const CalibrationMath::FrontVerdicts &verdicts);
    void removePassRows();
    void BackJudge(double limit, const QStringList &numbers,
        const QList<Tool::Struct_CalibrationData> &samples,
        const QList<ChannelCoefficient> &coefficients);
    void PosterioriJudge();
    void PriorCoefficient();
    void GetPointMean(int batch, QList<double> &references, QList<QList<double>> &deviations);
    QList<ChannelCoefficient> FitCoefficient(
        int batch, const QList<double> &references, const QList<QList<double>> &deviations);
    void SetBatch();
    void SetCalibrationRecord();
    // A failed sample store ends the run.
    void abortOnStoreFailure();
    // A box shows now, or after the password while the idle lock is up; the step that raised it
    // has already gone on unless the box itself tells the worker to.
    void whenUnlocked(std::function<void()> show);
    void notice(const QString &title, const QString &text);
    void audit(const QString &details);

    Ui::Calibration *ui;
    QString TitleNotice;
    QString TitleWarning;
    QTimer *Timer = nullptr;
    Struct_Context *Context = nullptr;
    bool PosterioriFlag = false;
    std::atomic<bool> MessageFlag { true };
    std::atomic<bool> SaveFlag { false };
    int DataAccuracy = 0;
    int BatchNum = 0;
    std::atomic<int> CountDown { 0 };
    std::atomic<HandShake> RunState { HandShake::AwaitVerdict };
    std::atomic<bool> WorkerBusy { false };
    std::atomic<bool> Exiting { false };
    int ExitHook = 0;
    QString Kind;
    QString KindText;
    QStringList ChannelState;
    CalibrationMath::FrontStatistics Statistics;
    QList<ChannelCoefficient> Coefficient;
    QList<QList<ChannelCoefficient>> BatchCoefficient;
    // Posteriori: selected channels without coefficients in the source project; the run refuses
    // to start while there are any.
    QStringList MissingPrior;
    std::unique_ptr<CalibrationInstruments> Instruments;
    Struct_FieldSet FieldSet;
    Struct_CriteriaSet CriteriaSet;
    Tool::Struct_Calibration PriorRecord;
    Tool::Struct_Calibration CalibrationRecord;
    Tool::Struct_ChannelConfig DeviceChannelConfig;
    Tool::Struct_AcquisitionDevice AcquisitionDevice;
    QList<Tool::Struct_CalibrationData> DataList;
    QList<Tool::Struct_ChannelConfig> BatchChannelConfig;

    // Copies the worker reads (taken in SetData, never changed during a run).
    QList<double> Dots;
    int DelayMinutes = 0;
    int StabilityMinutes = 0;
    int CalibrationMinutes = 0;
    bool CoolingEnable = false;
    double CoolingTemp = 0;
    std::atomic<double> ManualReference { 0.0 };
    bool StoreFailed = false;
    // The project row is in the database: the calibration is done, and neither 停止 nor the
    // exit during its cooling removes it.
    bool ProjectStored = false;
    // Pre-samples of the pass under way that are not stored yet (they are stored when the pass
    // is taken, and dropped when it is taken again).
    int PassPending = 0;
    // The removal of the calibration's samples has its audit row already.
    bool RemovalAudited = false;
    QPointer<QMessageBox> StopBox;
    std::thread Worker;
};
