#pragma once

#include <QDateTime>
#include <QDialog>
#include <QList>
#include <QString>
#include <QTemporaryDir>

#include <functional>

#include "IdleTime.h"
#include "MERVO_Temp.h"
#include "Struct_Context.h"

class QWidget;

// What the main-window tests put around the window: a working folder with the supplied
// database and the translations, a clock and an idle source they set, and wizard dialogs that
// accept or reject as planned.
namespace MainWindowFixture {

// A fresh working folder `dir`: the supplied database, "mervo_zh.qm" and "mervo_en.qm".
bool prepareFolder(const QString &dir);

// A fresh working folder (prepareFolder) made the current one for as long as it lives; at its end
// the default database connection is closed and the former folder is current again.
class WorkingFolder
{
public:
    WorkingFolder();
    ~WorkingFolder();
    WorkingFolder(const WorkingFolder &) = delete;
    WorkingFolder &operator=(const WorkingFolder &) = delete;

    bool ready() const { return m_ready; }
    QString path() const { return m_dir.path(); }

private:
    QString m_previous;
    QTemporaryDir m_dir;
    bool m_ready = false;
};

// An online run of three projects (moist heat, over the whole run) on one unit's 30 channels
// ("CH101".."CH130", every third one a project's), started now for 72 hours.
Struct_Context runContext();

// Fills the password field of a login or password dialog with `password`.
std::function<void(QWidget *)> typePassword(const QString &password);

// The factory password of the supplied "Admin" account.
QString adminPassword();

class FakeIdle : public IdleSource
{
public:
    quint32 tickCount() const override { return tick; }
    quint32 lastInputTick() const override { return lastInput; }
    quint32 tick = 0;
    quint32 lastInput = 0;
};

// A wizard dialog that ends itself as soon as it is shown and records what happened to it.
class StandInDialog : public QDialog
{
    Q_OBJECT

public:
    StandInDialog(MERVO_Temp::WizardStep step, bool accept, QList<QString> *journal,
        std::function<void()> onShow);
    ~StandInDialog() override;

    static QString name(MERVO_Temp::WizardStep step);

protected:
    void showEvent(QShowEvent *event) override;

private:
    MERVO_Temp::WizardStep m_step;
    bool m_accept;
    QList<QString> *m_journal;
    std::function<void()> m_onShow;
};

} // namespace MainWindowFixture
