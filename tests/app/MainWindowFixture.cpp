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
    if (!TestDatabase::createSupplied(QDir(dir).filePath(QStringLiteral("RM-740KD.db3"))))
        return false;
    const QDir build(qEnvironmentVariable("MERVO_BINARY_DIR"));
    for (const char *qm : { "mervo_zh.qm", "mervo_en.qm" }) {
        const QString name = QString::fromLatin1(qm);
        if (!QFile::copy(build.filePath(name), QDir(dir).filePath(name)))
            return false;
    }
    return true;
}

WorkingFolder::WorkingFolder()
    : m_previous(QDir::currentPath())
{
    m_ready = m_dir.isValid() && prepareFolder(m_dir.path()) && QDir::setCurrent(m_dir.path());
}

WorkingFolder::~WorkingFolder()
{
    TestDatabase::closeDefault();
    QDir::setCurrent(m_previous);
}

std::function<void(QWidget *)> typePassword(const QString &password)
{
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
    return QString();
}

void StandInDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_onShow)
        m_onShow();
    QTimer::singleShot(0, this, [this] {
        if (m_accept)
            accept();
        else
            reject();
    });
}

} // namespace MainWindowFixture
