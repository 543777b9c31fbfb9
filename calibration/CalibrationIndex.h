#pragma once

#include <QDialog>
#include <QIntValidator>
#include <QList>
#include <QRect>
#include <QSize>
#include <QStringList>

#include "Tool.h"

struct Struct_Context;
class QLineEdit;

namespace Ui {
class CalibrationIndex;
}

// An integer field that, when editing finishes on a text it does not accept, takes its lower
// bound instead.
class DIntValidator : public QIntValidator
{
    Q_OBJECT

public:
    DIntValidator(int bottom, int top, QObject *parent = nullptr);

    State validate(QString &input, int &pos) const override;
    void fixup(QString &input) const override;
    void setRange(int bottom, int top) override;
};

// The checks of the start dialog that need no widget.
namespace CalibrationIndexRules {

enum class SetPointResult { Ok, NotANumber, Duplicate };

// Reads the set-point cells (an empty or non-number cell is refused, its index in `bad`), rounds
// each to 2 decimals as the sources read them back, refuses two equal values and returns them
// ascending or descending.
SetPointResult readSetPoints(
    const QStringList &cells, bool ascending, QList<double> &points, int *bad = nullptr);
// The refusal of a set-point cell that holds no number: it names the point (counted from 1) and
// what it holds.
QString setPointProblem(int index, const QString &cell);

// A number field of the dialog: its name as the form labels it, the unit behind it, the numbers
// it takes.
struct NumberField
{
    QString name;
    QString unit; // empty: none
    int lowest = 0;
    int highest = 0;
    bool integer = false;
};

// Empty when `text` is a number the field takes: written plainly (an optional sign, digits and,
// in a decimal field, at most one point; no blank, exponent, "inf" or "nan"), within the field's
// range. Otherwise the refusal, naming the field. `value` is written only for a number taken.
QString numberProblem(const NumberField &field, const QString &text, double *value = nullptr);

// A device the run can work with: a driver exists for its model and its scan interval is at
// least one second (the run divides by it).
bool deviceUsable(const Tool::Struct_AcquisitionDevice &device);

// Samples stored under this name in either sample table. A name that passed the project checks
// and still has samples has samples without a project, left by a run whose project was never
// stored: a new project of that name would take them over.
bool hasSamples(const QString &name);

} // namespace CalibrationIndexRules

// First dialog of both calibration wizards: project name, device, order, batch size, set
// points, delay, cooling point and the limits; nine fields are remembered under "Prior_" keys.
class CalibrationIndex : public QDialog
{
    Q_OBJECT

public:
    // The longest project name the form takes, as a verification project's: it prints on the
    // report's cover, never below the smallest print.
    static constexpr int NameLength = 30;

    explicit CalibrationIndex(QWidget *parent = nullptr);
    ~CalibrationIndex() override;

    void SetData(Struct_Context *context);

    // The part of the screen the dialog must stay within; empty: the available area of its
    // screen. Tests set a laptop's screen here.
    void SetAvailableArea(const QRect &area);

private slots:
    void pt_CalibrationTemp_clicked();
    void pt_Start_clicked();

private:
    void LoadSystemSet();
    void SaveSystemSet();
    void SetValidator();
    void FitFields();
    void SetCalibrationTemp(int count);
    // Sizes the set-point table and the dialog for the table's columns within the screen.
    void FitToScreen();
    QRect availableArea() const;
    void warn(const QString &text);
    // The number a field holds; false after saying what is wrong, the cursor in the field.
    bool takeNumber(
        QLineEdit *edit, const CalibrationIndexRules::NumberField &field, double *value);

    Ui::CalibrationIndex *ui;
    Struct_Context *m_context = nullptr;
    QString TitleWarning;
    QStringList OrderList;
    QSize m_formSize;
    // The count as last typed, until editing of the field finishes (null: nothing typed).
    QString m_typedCount;
    QRect m_area;
};
