/*
 * Sets up the shared user form on a host widget and owns its generated ui. The constructor moves
 * the rights group into a scroll area inside the splitter and records each rights grid's boxes and
 * widest column count. It also finds one box per rightBoxes entry, in that order. Two event
 * filters keep the layout fitting: viewport resizes reflow the grids, and the host's polish, show,
 * language, font and style events refit the field widths. Once setLimits has run, every preset or
 * display call ends in applyLimits, and readRights keeps the locked values.
 */
#include "UserRecordForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QMap>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QStyle>
#include <QStyleOptionFrame>

#include "ui_UserRecordForm.h"

UserRecordForm::UserRecordForm(Kind kind, QWidget *host)
    : QObject(host)
    , ui(new Ui::UserRecordForm)
    , m_kind(kind)
{
    // setupUi builds the widgets on the host, which is also this object's parent, so eventFilter
    // compares against parent().
    ui->setupUi(host);
    // The user fields take the room their texts need (the longest question, the expiry time, in
    // the language shown); the rights take the rest.
    ui->comboBox_Problem->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // Eight groups of rights are taller than a laptop's screen: they scroll, rather than the
    // page forcing the main window beyond the screen and squeezing its tool bar.
    auto *rights = new QScrollArea;
    rights->setFrameShape(QFrame::NoFrame);
    rights->setWidgetResizable(true);
    rights->setWidget(ui->groupBox);
    ui->splitter->insertWidget(1, rights);
    ui->splitter->setStretchFactor(0, 2);
    ui->splitter->setStretchFactor(1, 3);
    m_rights = rights;
    // Each group's boxes in the form's order: row by row.
    for (QGridLayout *grid : ui->groupBox->findChildren<QGridLayout *>()) {
        QMap<QPair<int, int>, QCheckBox *> placed;
        RightsGrid group;
        group.grid = grid;
        for (int i = 0; i < grid->count(); ++i) {
            int row = 0, column = 0, rows = 0, columns = 0;
            grid->getItemPosition(i, &row, &column, &rows, &columns);
            if (auto *box = qobject_cast<QCheckBox *>(grid->itemAt(i)->widget())) {
                placed.insert({ row, column }, box);
                group.columns = qMax(group.columns, column + 1);
            }
        }
        group.boxes = placed.values();
        // Grids without check boxes are left out, so flowRights never touches them.
        if (!group.boxes.isEmpty())
            m_grids.append(group);
    }
    rights->viewport()->installEventFilter(this);
    host->installEventFilter(this);
    for (const UserRecord::RightBox &right : UserRecord::rightBoxes())
        m_boxes.append(host->findChild<QCheckBox *>(QLatin1String(right.boxName)));
    // The validator accepts at least two digits with no leading zero: 10 passes, while 5 and 05 do
    // not.
    ui->lineEdit_PasswordTime->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("^[1-9][0-9]+$")), ui->lineEdit_PasswordTime));
    // Neither form ever shows a password or an answer.
    ui->lineEdit_Password->setEchoMode(QLineEdit::Password);
    ui->lineEdit_Answer->setEchoMode(QLineEdit::Password);
    ui->lineEdit_Autograph->setMaxLength(SignatureLength);
    // The adding page hides the state. The modify form makes the name read-only.
    if (kind == Adding) {
        ui->label_State->hide();
        ui->comboBox_State->hide();
    } else {
        ui->label_Password->setText(tr("用户密码："));
        ui->label_Rights->setText(tr("用户权限："));
        ui->lineEdit_Name->setEnabled(false);
    }
}

UserRecordForm::~UserRecordForm()
{
    delete ui;
}

bool UserRecordForm::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    // A viewport resize reflows each grid to the width it now has. The host's events change text
    // sizes, so they refit the fields.
    if (watched == m_rights->viewport() && type == QEvent::Resize)
        flowRights();
    else if (watched == parent()
        && (type == QEvent::Polish || type == QEvent::Show || type == QEvent::LanguageChange
            || type == QEvent::FontChange || type == QEvent::StyleChange))
        fitFields();
    return QObject::eventFilter(watched, event);
}

void UserRecordForm::fitFields()
{
    // The expiry time's every character, within the field's frame and text margins.
    QLineEdit *expiry = ui->lineEdit_ExpirationDate;
    expiry->ensurePolished();
    QStyleOptionFrame option;
    option.initFrom(expiry);
    option.lineWidth = expiry->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, expiry);
    const QFontMetrics metrics = expiry->fontMetrics();
    const QSize text(
        metrics.horizontalAdvance(QStringLiteral("0000-00-00 00:00:00 ")), metrics.height());
    const QMargins margins = expiry->textMargins();
    // Two pixels a side between the frame and the text (QLineEdit's own margin).
    const QSize inner(text.width() + margins.left() + margins.right() + 4, text.height());
    expiry->setMinimumWidth(
        expiry->style()->sizeFromContents(QStyle::CT_LineEdit, &option, inner, expiry).width());
    // A combo box keeps the least width it first worked out, before its questions came.
    QComboBox *questions = ui->comboBox_Problem;
    // The size hint now covers the questions added since, so the box is never narrower than the
    // longest question.
    questions->setMinimumWidth(questions->sizeHint().width());

    // The rights panel never narrower than its widest name in one column: a window too narrow
    // for the fields beside it grows, a page too narrow scrolls as a whole.
    int rights = 0;
    for (const RightsGrid &group : qAsConst(m_grids))
        rights = qMax(rights, groupWidth(group, 1));
    const QMargins around = ui->groupBox->layout()->contentsMargins();
    // The group box's frame and a scroll bar's width are added, so a vertical scroll bar never
    // covers the one-column layout.
    rights += around.left() + around.right() + ui->groupBox->width()
        - ui->groupBox->contentsRect().width()
        + m_rights->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_rights);
    m_rights->setMinimumWidth(rights);
}

int UserRecordForm::groupWidth(const RightsGrid &group, int columns) const
{
    const auto *box = qobject_cast<const QWidget *>(group.grid->parent());
    const QMargins inner = group.grid->contentsMargins();
    // Margins, the group box's frame and one spacing between each pair of columns. Example: three
    // columns with spacing 6 add 12.
    int width = inner.left() + inner.right()
        + (box ? box->width() - box->contentsRect().width() : 0)
        + (columns - 1) * qMax(0, group.grid->horizontalSpacing());
    // The widest name of each column.
    QVector<int> widths(columns, 0);
    // Box i goes to column i % columns, the same place flowRights puts it.
    for (int i = 0; i < group.boxes.size(); ++i)
        widths[i % columns] = qMax(widths[i % columns], group.boxes.at(i)->sizeHint().width());
    for (int w : widths)
        width += w;
    return width;
}

int UserRecordForm::rightsRoom() const
{
    const QMargins around = ui->groupBox->layout()->contentsMargins();
    const int frame = ui->groupBox->width() - ui->groupBox->contentsRect().width();
    return m_rights->viewport()->width() - around.left() - around.right() - frame;
}

void UserRecordForm::flowRights()
{
    // Re-laying a grid can resize the viewport and come back through the event filter; the flag
    // stops that recursion.
    if (m_flowing)
        return;
    m_flowing = true;
    const int room = rightsRoom();
    for (RightsGrid &group : m_grids) {
        int columns = group.columns;
        // Smaller counts are tried only among divisors of the grid's own column count, so rows
        // stay full. Example: 4 columns without room try 2, then 1, never 3.
        while (columns > 1 && groupWidth(group, columns) > room) {
            do
                --columns;
            while (columns > 1 && group.columns % columns != 0);
        }
        // Boxes are removed and added back in the stored order, at row i / columns and column i %
        // columns.
        for (QCheckBox *check : qAsConst(group.boxes))
            group.grid->removeWidget(check);
        for (int i = 0; i < group.boxes.size(); ++i)
            group.grid->addWidget(group.boxes.at(i), i / columns, i % columns);
    }
    m_flowing = false;
}

QString UserRecordForm::titleNotice() const
{
    return tr("提示");
}

QString UserRecordForm::titleWarning() const
{
    return tr("警告");
}

QStringList UserRecordForm::questions()
{
    return { tr("你的小学老师名字是？"), tr("你最喜欢的颜色是？"), tr("你的家乡是哪里？") };
}

QCheckBox *UserRecordForm::box(int index) const
{
    // QVector::value returns nullptr for an index out of range.
    return m_boxes.value(index);
}

void UserRecordForm::setLimits(
    const UserRecord::User &current, const UserRecord::User &stored, bool self)
{
    m_current = current;
    m_stored = stored;
    m_self = self;
    // Until this runs, applyLimits does nothing and mayChange is false for every box.
    m_limited = true;
    applyLimits();
}

void UserRecordForm::fillRoles(const QString &currentRole)
{
    ui->comboBox_Rights->addItems(Tool::ListToText(UserRecord::roleChoices(currentRole)));
}

void UserRecordForm::fillQuestions()
{
    ui->comboBox_Problem->addItems(questions());
    ui->comboBox_Problem->setMinimumWidth(ui->comboBox_Problem->sizeHint().width());
}

void UserRecordForm::applyPreset(const QString &shownRole)
{
    const QString word = Tool::TextToKey(shownRole);
    const QVector<UserRecord::RightBox> &rights = UserRecord::rightBoxes();
    // Checked states are set for every box first, then enabled states. On the modify form, the
    // boxes marked presetKeepsEnabled keep their enabled state.
    for (int i = 0; i < rights.size(); ++i)
        m_boxes[i]->setChecked(UserRecord::preset(word, rights[i].presetClass).checked);
    for (int i = 0; i < rights.size(); ++i) {
        if (m_kind == Modifying && rights[i].presetKeepsEnabled)
            continue;
        m_boxes[i]->setEnabled(UserRecord::preset(word, rights[i].presetClass).enabled);
    }
    // Limits run last, so a preset can never enable or check a box the logged-in user may not
    // grant.
    applyLimits();
}

void UserRecordForm::showRights(const UserRecord::User &user)
{
    const QVector<UserRecord::RightBox> &rights = UserRecord::rightBoxes();
    for (int i = 0; i < rights.size(); ++i)
        m_boxes[i]->setChecked(user.*rights[i].flag);
    applyLimits();
}

void UserRecordForm::readRights(UserRecord::User &user) const
{
    const QVector<UserRecord::RightBox> &rights = UserRecord::rightBoxes();
    for (int i = 0; i < rights.size(); ++i) {
        // A box that may not change takes false when adding and the stored flag when modifying,
        // the same values applyLimits shows.
        if (mayChange(i))
            user.*rights[i].flag = m_boxes[i]->isChecked();
        else
            user.*rights[i].flag = m_kind == Adding ? false : m_stored.*rights[i].flag;
    }
    user.ExportWord = true;
}

bool UserRecordForm::mayChange(int index) const
{
    // A box may change only when limits are set, the user is not editing himself and the logged-in
    // user holds that right. Example: without DeleteUser, he cannot grant DeleteUser.
    return m_limited && !m_self && m_current.*UserRecord::rightBoxes()[index].flag;
}

void UserRecordForm::applyLimits()
{
    if (!m_limited)
        return;
    const QVector<UserRecord::RightBox> &rights = UserRecord::rightBoxes();
    for (int i = 0; i < rights.size(); ++i) {
        if (mayChange(i))
            continue;
        m_boxes[i]->setChecked(m_kind == Adding ? false : m_stored.*rights[i].flag);
        m_boxes[i]->setEnabled(false);
    }
}
