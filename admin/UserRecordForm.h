#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include "UserRecord.h"

class QCheckBox;
class QGridLayout;
class QScrollArea;
class QWidget;

namespace Ui {
class UserRecordForm;
}

// The user-record form that the adding page and the modify dialog both show: the fields, the 33
// right boxes, the role presets and the limits that keep a user from granting what he does not
// hold. The two hosts differ only by `Kind`.
class UserRecordForm : public QObject
{
    Q_OBJECT

public:
    enum Kind {
        Adding,
        Modifying,
    };

    // The longest signature name the form takes: it prints beside the signing time in every
    // report page's foot, never below the smallest print.
    static constexpr int SignatureLength = 40;

    UserRecordForm(Kind kind, QWidget *host);
    ~UserRecordForm() override;

    Ui::UserRecordForm *ui = nullptr;

    // The message titles and the three security questions, translated.
    QString titleNotice() const;
    QString titleWarning() const;
    static QStringList questions();

    QCheckBox *box(int index) const;

    // The limits are taken from the logged-in user; `stored` is the edited user (modifying).
    // Editing oneself keeps every box at the stored value, disabled.
    void setLimits(const UserRecord::User &current, const UserRecord::User &stored, bool self);

    // Fills the role box with the roles `currentRole` may hand out; the first becomes current and
    // its preset runs.
    void fillRoles(const QString &currentRole);
    void fillQuestions();

    // The preset of a role given by its shown text, then the limits.
    void applyPreset(const QString &shownRole);
    // Boxes showing `user`'s flags, then the limits.
    void showRights(const UserRecord::User &user);
    // The boxes into `user`; a right the logged-in user lacks (or every right, editing oneself)
    // keeps the stored value, false when adding. ExportWord is always true.
    void readRights(UserRecord::User &user) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // One group of rights: its grid and its boxes in the order the form lays them out, row by
    // row, in `columns` columns.
    struct RightsGrid
    {
        QGridLayout *grid = nullptr;
        QList<QCheckBox *> boxes;
        int columns = 1;
    };
    // Lays each group of rights out in as many of its columns as the panel shows whole (its own,
    // or fewer dividing them, down to one), so no right's name runs beyond the panel's edge.
    void flowRights();
    // The width `group` takes in `columns` columns, and the room the panel leaves its groups.
    int groupWidth(const RightsGrid &group, int columns) const;
    int rightsRoom() const;
    // The fields take the width of what they show (the expiry time and every question whole),
    // the rights panel that of its widest name.
    void fitFields();

    void applyLimits();
    bool mayChange(int index) const;

    Kind m_kind;
    QList<QCheckBox *> m_boxes;
    UserRecord::User m_current;
    UserRecord::User m_stored;
    bool m_self = false;
    bool m_limited = false;
    QScrollArea *m_rights = nullptr;
    QList<RightsGrid> m_grids;
    bool m_flowing = false;
};
