#pragma once

#include <QDateTime>
#include <QMainWindow>
#include <QSqlDatabase>
#include <QString>
#include <QTranslator>

#include <functional>
#include <memory>

class QCloseEvent;
class QDialog;
class QLabel;
class QLockFile;
class QSplashScreen;
class QToolButton;
class QTimer;
class IdleSource;
class CloseRequests;

class CalibrationReportPosteriori;
class CalibrationReportPrior;
class Layout;
class SetChannel;
class SetCollection;
class SetCriteria;
class SetField;
class SetVerifyDevice;
class SystemSet;
class UserAdd;
class UserQuery;
class VerificationReport;
class ViewLog;
struct Struct_Context;

namespace DatabaseBackup {
class BackupJob;
}

namespace Ui {
class MERVO_Temp;
}

// The main window: ribbon, one page at a time, the guards of the ribbon buttons, the wizard
// chains, the status bar and the timers. Its constructor is the whole start-up of the program.
class MERVO_Temp : public QMainWindow
{
    Q_OBJECT

public:
    // Indices of the pages the window can show; PageNone shows none.
    enum PageIndex {
        PageSystemSet = 0,
        PageSetChannel = 1,
        PageSetCollection = 2,
        PageSetField = 3,
        PageSetCriteria = 4,
        PageSetVerifyDevice = 5,
        PageUserAdd = 6,
        PageUserQuery = 7,
        PageViewLog = 8,
        PageLayout = 9,
        PageDataVerification = 10, // title only: no page, no button switches to it
        PageVerificationReport = 11,
        PageCalibrationReportPrior = 12,
        PageCalibrationReportPosteriori = 13,
        PageNone = 100,
    };

    // The modal dialogs of the run and calibration wizards, in the order they can appear.
    enum class WizardStep {
        ParametersMode,
        ParametersChannel,
        ParametersImport,
        ParametersDisconnection,
        ParametersOnLine,
        CalibrationIndex,
        CalibrationIndexPosteriori,
        CalibrationChPrior,
        CalibrationChPosteriori,
        Calibration,
    };
    // Makes the dialog of a step without parent, already given the context record.
    using WizardFactory = std::function<QDialog *(WizardStep step, Struct_Context *context)>;

    // What the window takes from its surroundings. The program uses the defaults; tests replace
    // single parts (a fixed clock, a fake idle source, stand-in wizard dialogs).
    struct Environment
    {
        std::function<QDateTime()> now; // local time; empty: the real clock
        IdleSource *idle = nullptr; // not owned; nullptr: the application's input
        WizardFactory wizard; // empty: the real dialogs
        QString helpProgram; // empty: the desktop's viewer
        int splashMilliseconds = 2000;
        // Called each time the start-up's splash has painted what it shows now (its picture, a
        // message), before the start goes on.
        std::function<void(QSplashScreen *splash)> splashPainted;
    };

    explicit MERVO_Temp(QWidget *parent = nullptr);
    explicit MERVO_Temp(const Environment &environment, QWidget *parent = nullptr);
    ~MERVO_Temp() override;

    bool ClearLog();
    // Takes the working folder's start lock; false (after saying so) when another program holds
    // it, or when the folder takes no writes (a full or read-only disk, no permission): the box
    // then names the folder and the reason. A lock left by a program that is gone is taken over.
    bool TakeStartLock();
    // The warning box of a start that does not go on (no lock, no database), with the program's
    // own button.
    void refuseStart(const QString &text);
    // The name of the start lock's file in the working folder.
    static QString startLockName(); // "MERVO_Temp.lock"
    // `mendRuns`: tell what runs left open (a restore tells it itself, as a restore's).
    bool SQListOpen(bool mendRuns = true);
    bool LoadSystemSet();
    bool LoadLanguage(QString language);
    bool InitStatusBar();
    // The status bar's texts in the language loaded now.
    void RetranslateStatusBar();
    // The file of Qt's own translation for the interface language (standard buttons and
    // dialogs), in Qt's translations folder; empty for English, Qt's own language.
    static QString qtTranslationFile(const QString &language);
    // The status bar's title of a page; empty for an index without one.
    static QString pageTitle(int index);
    // Shows `text` on the start-up splash: large white letters at the foot of its dark picture.
    static void showSplashMessage(QSplashScreen *splash, const QString &text);

    // Shows the window as the program's start does: placed and sized by its frame inside the
    // room the screen leaves.
    void showOnScreen();

    void SwitchPage(int index);
    bool CheckRight(QWidget *parent, bool right);
    bool VerifyUser();

    int CurrentPage() const { return m_PageIndex; }
    // Whether an automatic backup is under way on its worker.
    bool BackupRunning() const;
    // The whole exit the window's close shares with every other way out (ExitHooks::finish):
    // backups stop (one under way is cancelled and waited for behind the busy box, none begins),
    // a run that records ends as "保存" would, and the rows kept aside are written. Log lines the
    // disk still refuses then are told, so that room can be made for them before the end.
    void FinishBeforeExit();
    // The window system asks the window to close (its title bar's ×, a window manager's close
    // request). Qt delivers such a request itself (closeEvent) unless a modal window of the
    // program blocks this one, and then drops it; this takes it instead (true) when a modal window
    // runs: while work runs (a calibration) it asks as the close does, every time; otherwise,
    // and while the idle lock is up, the modal window the user has to finish is raised.
    bool CloseRequested();
    Struct_Context *Context() const { return m_Context; }

    static QDialog *createWizardDialog(WizardStep step, Struct_Context *context);

private slots:
    void pt_Help_clicked();
    void pt_Layout_clicked();
    void pt_ViewLog_clicked();
    void pt_Message_clicked();
    void pt_AboutUs_clicked();
    void pt_UserAdd_clicked();
    void pt_UserQuery_clicked();
    void pt_SystemSet_clicked();
    void pt_Parameters_clicked();
    void pt_UserModify_clicked();
    void pt_UserDelete_clicked();
    void pt_DownloadLog_clicked();
    void pt_ThermalField_clicked();
    void pt_TempCriteria_clicked();
    void pt_VerifyDevice_clicked();
    void pt_ChannelConfig_clicked();
    void pt_PriorCalibration_clicked();
    void pt_AcquisitionDevice_clicked();
    void pt_PosterioriCalibration_clicked();
    void pt_VerificationReport_clicked();
    void pt_PriorCalibrationReport_clicked();
    void pt_PosterioriCalibrationReport_clicked();
    void TimeUpdate_slots();
    void BackupTimer_slots();
    void LockScreenTimer_slots();
    void SQListOpen_slots();
    void SQListClose_slots();
    void Language_slots(QString language);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void connectButtons();
    void styleRibbon();
    // Lets the splash paint what it shows now (the start waits meanwhile, taking no input).
    void paintSplash();
    // Names a wizard in the status bar: while it runs, and after it, until a page is shown.
    class WizardTitle
    {
    public:
        WizardTitle(MERVO_Temp *window, const QString &title);

    private:
        MERVO_Temp *m_window;
    };
    QToolButton *pageButton(int index) const;
    void markPageButton(int index, bool current);
    QDateTime now() const;
    bool guarded(bool right);
    bool deviceTestRunning() const;
    void refuseCloseDuringTest();
    QWidget *currentPageWidget() const;
    void clearPagePointers();
    std::unique_ptr<QDialog> wizardDialog(WizardStep step);
    static bool runWizardDialog(QDialog *dialog);
    void calibrationWizard(bool posteriori);

    Ui::MERVO_Temp *ui;
    Environment m_Environment;
    int m_PageIndex = PageNone;
    QSqlDatabase m_Database;
    QTranslator m_Translator;
    QTranslator m_QtTranslator;
    Struct_Context *m_Context = nullptr;
    IdleSource *m_Idle = nullptr;

    SystemSet *m_SystemSet = nullptr;
    SetChannel *m_SetChannel = nullptr;
    SetCollection *m_SetCollection = nullptr;
    SetField *m_SetField = nullptr;
    SetCriteria *m_SetCriteria = nullptr;
    SetVerifyDevice *m_SetVerifyDevice = nullptr;
    UserAdd *m_UserAdd = nullptr;
    UserQuery *m_UserQuery = nullptr;
    ViewLog *m_ViewLog = nullptr;
    Layout *m_Layout = nullptr;
    VerificationReport *m_VerificationReport = nullptr;
    CalibrationReportPrior *m_CalibrationReportPrior = nullptr;
    CalibrationReportPosteriori *m_CalibrationReportPosteriori = nullptr;

    QTimer *m_BackupTimer = nullptr;
    // The automatic backup under way, on a worker of its own.
    std::unique_ptr<DatabaseBackup::BackupJob> m_BackupJob;
    // One program per working folder: held from the start to the end.
    std::unique_ptr<QLockFile> m_StartLock;
    // The splash while the start-up shows it (its messages), else nullptr.
    QSplashScreen *m_Splash = nullptr;
    QTimer *m_LockScreenTimer = nullptr;
    QTimer *m_ClockTimer = nullptr;
    QLabel *m_TitleLabel = nullptr;
    QLabel *m_TimeLabel = nullptr;
    QLabel *m_UserLabel = nullptr;
    QLabel *m_NoticeLabel = nullptr;
    // The close question is open.
    bool m_Closing = false;
    std::unique_ptr<CloseRequests> m_CloseRequests;
};
