/*
 * Builds what the main-window tests run in: a temporary working folder holding a newly created
 * supplied database and the two translation files copied from the build folder, a ready-made
 * online run context, a helper that types a password into a dialog, and wizard dialogs that end
 * themselves once shown. WorkingFolder makes that folder current for its lifetime, so anything
 * opened by a relative path meanwhile is looked up inside it. StandInDialog writes a line to a
 * shared journal when it is built and when it is destroyed, so a test can read back the order in
 * which the wizard created and deleted its steps.
 */
#include "MainWindowFixture.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTimer>
#include <QWidget>

#include "TestDatabase.h"

namespace MainWindowFixture {

bool prepareFolder(const QString &dir)
{
    // The database is made before any translation is copied; the first failing step returns false
    // at once and leaves the folder partly filled, so callers must check the result.
    if (!TestDatabase::createSupplied(QDir(dir).filePath(QStringLiteral("RM-740KD.db3"))))
        return false;
    // If the variable is unset the path is empty, and a QDir with an empty path names the current
    // folder, so the files are then looked for there.
    const QDir build(qEnvironmentVariable("MERVO_BINARY_DIR"));
    for (const char *qm : { "mervo_zh.qm", "mervo_en.qm" }) {
        const QString name = QString::fromLatin1(qm);
        // QFile::copy does not overwrite, so this fails when the target folder already holds a
        // file of that name.
        if (!QFile::copy(build.filePath(name), QDir(dir).filePath(name)))
            return false;
    }
    return true;
}

WorkingFolder::WorkingFolder()
    : m_previous(QDir::currentPath())
{
    // The && chain sets the order: the folder must exist and be filled before it becomes current,
    // and it becomes current only when both earlier steps succeed; m_previous is taken in the
    // initialiser, so the destructor can switch back even when ready() is false.
    m_ready = m_dir.isValid() && prepareFolder(m_dir.path()) && QDir::setCurrent(m_dir.path());
}

WorkingFolder::~WorkingFolder()
{
    // m_dir is destroyed after this body runs, so the default connection is closed while its
    // database file still exists and before the temporary folder is removed.
    TestDatabase::closeDefault();
    QDir::setCurrent(m_previous);
}

std::function<void(QWidget *)> typePassword(const QString &password)
{
    // The password is captured by value, so the returned function can run after the caller's
    // string is gone; only the first field found in password echo mode is filled, and a dialog
    // without one is left unchanged.
    return [password](QWidget *dialog) {
        const QList<QLineEdit *> edits = dialog->findChildren<QLineEdit *>();
        for (QLineEdit *edit : edits) {
            if (edit->echoMode() == QLineEdit::Password) {
                edit->setText(password);
                return;
            }
        }
    };
}

QString adminPassword()
{
    return TestDatabase::factoryPassword();
}

StandInDialog::StandInDialog(
    MERVO_Temp::WizardStep step, bool accept, QList<QString> *journal, std::function<void()> onShow)
    : QDialog(nullptr)
    , m_step(step)
    , m_accept(accept)
    , m_journal(journal)
    , m_onShow(std::move(onShow))
{
    setWindowTitle(name(step));
    // The journal is not owned and is written again by the destructor, so it must outlive every
    // dialog that uses it; the entries read like "new ParametersMode" and "delete ParametersMode".
    m_journal->append(QStringLiteral("new ") + name(step));
}

StandInDialog::~StandInDialog()
{
    m_journal->append(QStringLiteral("delete ") + name(m_step));
}

QString StandInDialog::name(MERVO_Temp::WizardStep step)
{
    using S = MERVO_Temp::WizardStep;
    switch (step) {
    case S::ParametersMode:
        return QStringLiteral("ParametersMode");
    case S::ParametersChannel:
        return QStringLiteral("ParametersChannel");
    case S::ParametersImport:
        return QStringLiteral("ParametersImport");
    case S::ParametersDisconnection:
        return QStringLiteral("ParametersDisconnection");
    case S::ParametersOnLine:
        return QStringLiteral("ParametersOnLine");
    case S::CalibrationIndex:
        return QStringLiteral("CalibrationIndex");
    case S::CalibrationIndexPosteriori:
        return QStringLiteral("CalibrationIndexPosteriori");
    case S::CalibrationChPrior:
        return QStringLiteral("CalibrationChPrior");
    case S::CalibrationChPosteriori:
        return QStringLiteral("CalibrationChPosteriori");
    case S::Calibration:
        return QStringLiteral("Calibration");
    }
    // Reached only for a value that matches no listed step, which then gets an empty name and an
    // empty window title.
    return QString();
}

void StandInDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The callback runs while the dialog is visible and before it ends, so a test can look at or
    // picture the dialog in its shown state.
    if (m_onShow)
        m_onShow();
    // The end is deferred to the event loop, so exec() is already waiting when accept() or
    // reject() runs; with this as the context object, the call is dropped if the dialog is deleted
    // first.
    QTimer::singleShot(0, this, [this] {
        if (m_accept)
            accept();
        else
            reject();
    });
}

// Channels go to projects in turn by c % 3: CH101 to project 0, CH102 to 1, CH103 to 2, CH104 to 0
// again, so each of the three projects gets 10 of the 30 channels; the configuration's Number
// equals its channel count, 30.
Struct_Context runContext()
{
    Struct_Context context;
    context.CurrentUser.Name = QStringLiteral("Admin");
    context.DataAccuracy = 2;
    Tool::Struct_AcquisitionDevice unit;
    unit.Number = 1;
    unit.Model = QStringLiteral("Fluke 2638A");
    unit.SerialNumber = QStringLiteral("2638A-SN-0001");
    unit.ScanInterval = 30;
    unit.ScanRate = QStringLiteral("慢速");
    context.SelectedDevices = { unit };
    context.AcquisitionDevice = unit;
    Tool::Struct_ChannelConfig config;
    config.Name = QStringLiteral("cfg");
    for (int p = 0; p < 3; ++p) {
        ProjectInfo project;
        project.Name = QStringLiteral("灭菌柜验证项目%1").arg(p + 1);
        project.SterilizationType = QStringLiteral("湿热灭菌F0");
        project.SterilizationT0 = QStringLiteral("121");
        project.SterilizationZ = QStringLiteral("10");
        project.SterilizationCount = QStringLiteral("整个验证周期");
        context.Projects << project;
    }
    for (int c = 0; c < 30; ++c) {
        config.ChannelNumber << QString::number(101 + c);
        config.ChannelLabel << QStringLiteral("CH%1").arg(101 + c);
        config.ChannelUnit << QStringLiteral("℃");
        ChannelInfo channel;
        channel.ProjectIndex = c % 3;
        channel.Number = QStringLiteral("1-%1").arg(101 + c);
        channel.Label = QStringLiteral("CH%1").arg(101 + c);
        channel.Unit = QStringLiteral("℃");
        channel.State = QStringLiteral("未校准");
        context.Channels << channel;
    }
    config.Number = config.ChannelNumber.size();
    context.ChannelConfigs = { config };
    context.CalibrationSources = QStringList { QStringLiteral("空") };
    const QDateTime start = QDateTime::currentDateTime();
    context.StartTime = start.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    // The end time is 72 * 3600 = 259200 seconds after the start; both are formatted the same way.
    context.EndTime = start.addSecs(72 * 3600).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    return context;
}

} // namespace MainWindowFixture
