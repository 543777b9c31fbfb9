#include "CalibrationIndex.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QLayout>
#include <QMessageBox>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTableWidgetItem>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>
#include <utility>

#include "Collection.h"
#include "CollectionFactory.h"
#include "DeviceListText.h"
#include "DevicePage.h"
#include "RunWizard.h"
#include "Struct_Context.h"
#include "ui_CalibrationIndex.h"

// --- DIntValidator ---

DIntValidator::DIntValidator(int bottom, int top, QObject *parent)
    : QIntValidator(bottom, top, parent)
{
}

QValidator::State DIntValidator::validate(QString &input, int &pos) const
{
    return QIntValidator::validate(input, pos);
}

void DIntValidator::fixup(QString &input) const
{
    input = QString::number(bottom());
}

void DIntValidator::setRange(int bottom, int top)
{
    QIntValidator::setRange(bottom, top);
}

// --- Rules ---

namespace CalibrationIndexRules {

SetPointResult readSetPoints(
    const QStringList &cells, bool ascending, QList<double> &points, int *bad)
{
    points.clear();
    for (int i = 0; i < cells.size(); ++i) {
        bool ok = false;
        const double v = cells.at(i).trimmed().toDouble(&ok);
        // "inf" and "nan" are read as numbers, and no source goes there.
        if (!ok || !std::isfinite(v)) {
            if (bad)
                *bad = i;
            return SetPointResult::NotANumber;
        }
        points.append(QString::number(v, 'f', 2).toDouble());
    }
    std::sort(points.begin(), points.end());
    for (int i = 1; i < points.size(); ++i) {
        if (points.at(i - 1) == points.at(i))
            return SetPointResult::Duplicate;
    }
    if (!ascending)
        std::reverse(points.begin(), points.end());
    return SetPointResult::Ok;
}

QString setPointProblem(int index, const QString &cell)
{
    return QCoreApplication::translate("CalibrationIndex", "温度点%1“%2”不是数字！")
        .arg(index + 1)
        .arg(cell);
}

QString numberProblem(const NumberField &field, const QString &text, double *value)
{
    double read = 0;
    bool ok = false;
    if (field.integer) {
        static const QRegularExpression digits(QStringLiteral("^[-+]?[0-9]+$"));
        if (digits.match(text).hasMatch())
            read = text.toInt(&ok);
    } else {
        ok = RunWizard::isPlainNumber(text, &read);
    }
    if (ok && read >= field.lowest && read <= field.highest) {
        if (value)
            *value = read;
        return QString();
    }
    const QString low = QString::number(field.lowest);
    const QString high = QString::number(field.highest);
    if (field.unit.isEmpty()) {
        return field.integer
            ? QCoreApplication::translate("CalibrationIndex", "%1须为%2至%3之间的整数！")
                  .arg(field.name, low, high)
            : QCoreApplication::translate("CalibrationIndex", "%1须为%2至%3之间的数字！")
                  .arg(field.name, low, high);
    }
    return field.integer
        ? QCoreApplication::translate("CalibrationIndex", "%1须为%2至%3之间的整数（%4）！")
              .arg(field.name, low, high, field.unit)
        : QCoreApplication::translate("CalibrationIndex", "%1须为%2至%3之间的数字（%4）！")
              .arg(field.name, low, high, field.unit);
}

bool deviceUsable(const Tool::Struct_AcquisitionDevice &device)
{
    if (device.ScanInterval < 1)
        return false;
    const std::unique_ptr<Collection> driver(newCollection(device.Model));
    return driver != nullptr;
}

bool hasSamples(const QString &name)
{
    for (const QString &kind : { QStringLiteral("Prior"), QStringLiteral("Posteriori") }) {
        QList<Tool::Struct_CalibrationData> found;
        if (Tool::queryCalibrationDataWhere(
                found, kind, QStringLiteral("Name = ? LIMIT 1"), { name })
            && !found.isEmpty())
            return true;
    }
    return false;
}

} // namespace CalibrationIndexRules

// --- CalibrationIndex ---

namespace {

struct Remembered
{
    const char *key;
    QLineEdit *Ui::CalibrationIndex::*field;
};

// The number fields besides the set-point count (whose lowest depends on the kind of project),
// in the order of the form. The ranges are what the fields take as typed: the validator's, cut
// by the field's length. A delay of 0, the form's own text, takes no delay.
struct FormNumber
{
    QLineEdit *Ui::CalibrationIndex::*field;
    const char *name;
    const char *unit;
    int lowest;
    int highest;
    bool integer;
};

const char *const Celsius = "℃";
const char *const Minutes = QT_TRANSLATE_NOOP("CalibrationIndex", "分钟");

const FormNumber BatchNumber { &Ui::CalibrationIndex::lineEdit_ChannelNumber,
    QT_TRANSLATE_NOOP("CalibrationIndex", "单次探头个数"), nullptr, 1, 99, true };

const FormNumber LaterNumbers[] = {
    { &Ui::CalibrationIndex::lineEdit_Delay, QT_TRANSLATE_NOOP("CalibrationIndex", "采样延迟"),
        Minutes, 0, 999, true },
    { &Ui::CalibrationIndex::lineEdit_Cooling, QT_TRANSLATE_NOOP("CalibrationIndex", "启动降温点"),
        Celsius, -40, 120, false },
    { &Ui::CalibrationIndex::lineEdit_StabilityTemp,
        QT_TRANSLATE_NOOP("CalibrationIndex", "探头稳定性指标"), Celsius, -5, 5, false },
    { &Ui::CalibrationIndex::lineEdit_StabilityTime,
        QT_TRANSLATE_NOOP("CalibrationIndex", "探头稳定性指标"), Minutes, 1, 99, true },
    { &Ui::CalibrationIndex::lineEdit_Criteria,
        QT_TRANSLATE_NOOP("CalibrationIndex", "标准探头稳定性"), Celsius, -5, 5, false },
    { &Ui::CalibrationIndex::lineEdit_Offset, QT_TRANSLATE_NOOP("CalibrationIndex", "探头偏差指标"),
        Celsius, -5, 5, false },
    { &Ui::CalibrationIndex::lineEdit_PosterioriOffset,
        QT_TRANSLATE_NOOP("CalibrationIndex", "校准后偏差指标"), Celsius, -5, 5, false },
    { &Ui::CalibrationIndex::lineEdit_CalibrationTime,
        QT_TRANSLATE_NOOP("CalibrationIndex", "校准时间"), Minutes, 1, 99, true },
};

CalibrationIndexRules::NumberField numberField(const FormNumber &n)
{
    CalibrationIndexRules::NumberField f;
    f.name = QCoreApplication::translate("CalibrationIndex", n.name);
    if (n.unit)
        f.unit = QCoreApplication::translate("CalibrationIndex", n.unit);
    f.lowest = n.lowest;
    f.highest = n.highest;
    f.integer = n.integer;
    return f;
}

const Remembered RememberedFields[] = {
    { "Prior_ChannelNumber", &Ui::CalibrationIndex::lineEdit_ChannelNumber },
    { "Prior_Delay", &Ui::CalibrationIndex::lineEdit_Delay },
    { "Prior_Cooling", &Ui::CalibrationIndex::lineEdit_Cooling },
    { "Prior_StabilityTemp", &Ui::CalibrationIndex::lineEdit_StabilityTemp },
    { "Prior_StabilityTime", &Ui::CalibrationIndex::lineEdit_StabilityTime },
    { "Prior_Criteria", &Ui::CalibrationIndex::lineEdit_Criteria },
    { "Prior_Offset", &Ui::CalibrationIndex::lineEdit_Offset },
    { "Prior_PosterioriOffset", &Ui::CalibrationIndex::lineEdit_PosterioriOffset },
    { "Prior_CalibrationTime", &Ui::CalibrationIndex::lineEdit_CalibrationTime },
};

} // namespace

CalibrationIndex::CalibrationIndex(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::CalibrationIndex)
{
    TitleWarning = tr("警告");
    OrderList << tr("升温") << tr("降温");
    ui->setupUi(this);
    ui->lineEdit_Name->setMaxLength(NameLength);
    m_formSize = size();
    connect(ui->lineEdit_CalibrationNumber, &QLineEdit::editingFinished, this,
        &CalibrationIndex::pt_CalibrationTemp_clicked);
    // A count typed in changes the table at once, when the field accepts it as it stands.
    connect(ui->lineEdit_CalibrationNumber, &QLineEdit::textEdited, this, [this](QString text) {
        m_typedCount = text.isNull() ? QStringLiteral("") : text;
        const QValidator *v = ui->lineEdit_CalibrationNumber->validator();
        int pos = text.size();
        if (v && v->validate(text, pos) == QValidator::Acceptable
            && text.toInt() != ui->tableWidget_CalibrationTemp->columnCount())
            SetCalibrationTemp(text.toInt());
    });
    connect(ui->pushButton_Start, &QPushButton::clicked, this, &CalibrationIndex::pt_Start_clicked);
    LoadSystemSet();
    SetValidator();
    FitFields();
    SetCalibrationTemp(3);
}

CalibrationIndex::~CalibrationIndex()
{
    SaveSystemSet();
    // QDialog's destructor hides the dialog, which takes the focus from the count field: its
    // editingFinished must not reach this dialog, already half destroyed by then.
    ui->lineEdit_CalibrationNumber->disconnect(this);
    delete ui;
}

void CalibrationIndex::SetData(Struct_Context *context)
{
    m_context = context;
    // The box is as wide as its longest unit: a unit's serial number (a Fluke's whole "*IDN?"
    // answer) is what tells two units of one model apart, so it shows whole.
    QComboBox *units = ui->comboBox_AcquisitionDevice;
    units->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    units->setSizePolicy(QSizePolicy::Minimum, units->sizePolicy().verticalPolicy());
    for (const Tool::Struct_AcquisitionDevice &d : m_context->AcquisitionDeviceList) {
        units->addItem(deviceListText(d));
    }
    ui->comboBox_Order->addItems(OrderList);
    const int bottom = m_context->PosterioriFlag ? 1 : 3;
    ui->lineEdit_CalibrationNumber->setValidator(
        new DIntValidator(bottom, 9, ui->lineEdit_CalibrationNumber));
    FitToScreen();
}

void CalibrationIndex::LoadSystemSet()
{
    for (const Remembered &r : RememberedFields) {
        QString value;
        if (!Tool::getSystemSet(QString::fromLatin1(r.key), value))
            return;
        (ui->*(r.field))->setText(value);
    }
}

void CalibrationIndex::SaveSystemSet()
{
    for (const Remembered &r : RememberedFields) {
        if (!Tool::modifySystemSet(QString::fromLatin1(r.key), (ui->*(r.field))->text()))
            return;
    }
}

void CalibrationIndex::SetValidator()
{
    // Validators that drop nothing typed: one that dropped the "e" of "1e999" took 1999 (or, at
    // its range, 1), and one that put its lowest into a field left empty took a number nobody
    // typed. What a field holds is checked, its range too, when the calibration starts.
    const auto install = [this](const FormNumber &n) {
        QLineEdit *edit = ui->*(n.field);
        edit->setValidator(DevicePage::plainNumberValidator(n.lowest < 0, n.integer ? 0 : 3, edit));
    };
    install(BatchNumber);
    for (const FormNumber &n : LaterNumbers)
        install(n);
}

void CalibrationIndex::FitFields()
{
    // Each short field is wide enough for as many characters as it takes, so a value such as
    // "0.2" is never shown cut to ".2" by its neighbours in the row.
    for (QLineEdit *edit : { ui->lineEdit_StabilityTemp, ui->lineEdit_StabilityTime,
             ui->lineEdit_Criteria, ui->lineEdit_Offset, ui->lineEdit_PosterioriOffset,
             ui->lineEdit_CalibrationTime, ui->lineEdit_Delay, ui->lineEdit_Cooling,
             ui->lineEdit_ChannelNumber, ui->lineEdit_CalibrationNumber }) {
        edit->ensurePolished(); // the dialog's font
        const QFontMetrics metrics = edit->fontMetrics();
        const int frame = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, edit);
        const int text = metrics.horizontalAdvance(QString(qMax(edit->maxLength(), 1), QLatin1Char('8'))
            + QLatin1Char('-'));
        edit->setMinimumWidth(text + 2 * frame + 2 * metrics.averageCharWidth());
    }
}

void CalibrationIndex::SetCalibrationTemp(int count)
{
    QTableWidget *table = ui->tableWidget_CalibrationTemp;
    // The set points typed stay when the count is typed again: only those a smaller count drops
    // go, and a larger count adds points at 0.
    QStringList typed;
    for (int i = 0; table->rowCount() > 0 && i < table->columnCount(); ++i) {
        const QTableWidgetItem *item = table->item(0, i);
        typed << (item ? item->text() : QString());
    }
    table->setRowCount(0);
    count = qMax(count, 0);
    table->setColumnCount(count);
    QStringList headers;
    for (int i = 1; i <= count; ++i)
        headers << tr("温度点") + QString::number(i);
    table->setHorizontalHeaderLabels(headers);
    table->verticalHeader()->setVisible(false);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->insertRow(0);
    for (int i = 0; i < count; ++i)
        table->setItem(
            0, i, new QTableWidgetItem(i < typed.size() ? typed.at(i) : QStringLiteral("0")));

    table->ensurePolished();
    table->horizontalHeader()->ensurePolished();
    table->resizeColumnsToContents();
    FitToScreen();
}

QRect CalibrationIndex::availableArea() const
{
    if (!m_area.isEmpty())
        return m_area;
    const QScreen *s = screen();
    return s ? s->availableGeometry() : QRect();
}

void CalibrationIndex::FitToScreen()
{
    // The table is as wide as its columns, so every set point shows without a scroll bar, as long
    // as the dialog then fits the screen; otherwise it takes what is left on the screen and
    // scrolls sideways, its row still in full view above the scroll bar.
    QTableWidget *table = ui->tableWidget_CalibrationTemp;
    QHeaderView *header = table->horizontalHeader();
    const int columns = table->columnCount();
    int full = 2 * table->frameWidth();
    for (int i = 0; i < columns; ++i)
        full += header->sectionSize(i);
    const int rowHeight = 2 * table->frameWidth() + header->sizeHint().height()
        + table->verticalHeader()->defaultSectionSize();
    table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    table->setMinimumSize(full, rowHeight);

    const QRect area = availableArea();
    // The window frame around the dialog, as far as it is known yet.
    const QSize frame = isVisible() ? frameGeometry().size() - geometry().size() : QSize(0, 0);
    const int room = area.isEmpty() ? full : area.width() - frame.width();
    // The group's size cache is stale after its table's change until the next layout pass.
    ui->groupBox_Parameter->updateGeometry();
    const int over = layout() ? layout()->totalMinimumSize().width() - room : 0;
    if (over > 0) {
        const int narrowest = 2 * table->frameWidth() + (columns > 0 ? header->sectionSize(0) : 0);
        const int width = qMax(narrowest, full - over);
        table->setMinimumSize(width,
            rowHeight + (width < full ? table->horizontalScrollBar()->sizeHint().height() : 0));
    }

    // The dialog follows: it grows for more set points, shrinks back for fewer (never below its
    // form size) and stays on the screen.
    ui->groupBox_Parameter->updateGeometry();
    if (layout())
        layout()->activate();
    QSize size = m_formSize.expandedTo(minimumSizeHint());
    if (!area.isEmpty())
        size = size.boundedTo(area.size() - frame);
    resize(size);
    if (isVisible() && !area.isEmpty()) {
        QRect placed = frameGeometry();
        placed.setSize(size + frame);
        if (placed.right() > area.right())
            placed.moveRight(area.right());
        if (placed.bottom() > area.bottom())
            placed.moveBottom(area.bottom());
        if (placed.left() < area.left())
            placed.moveLeft(area.left());
        if (placed.top() < area.top())
            placed.moveTop(area.top());
        move(placed.topLeft());
    }
}

void CalibrationIndex::SetAvailableArea(const QRect &area)
{
    m_area = area;
    FitToScreen();
}

void CalibrationIndex::pt_CalibrationTemp_clicked()
{
    QLineEdit *field = ui->lineEdit_CalibrationNumber;
    SetCalibrationTemp(field->text().toInt());
    // A count out of the range was made its lowest by the validator as the field was left: the
    // user is told, rather than find another count than the one typed.
    const QString typed = std::exchange(m_typedCount, QString());
    const auto *range = qobject_cast<const QIntValidator *>(field->validator());
    if (!typed.isNull() && typed != field->text() && range && isVisible())
        warn(tr("校准点数须为%1至%2之间的整数，已改为%3。")
                 .arg(range->bottom())
                 .arg(range->top())
                 .arg(field->text()));
}

void CalibrationIndex::warn(const QString &text)
{
    QMessageBox::information(this, TitleWarning, text, QMessageBox::Ok);
}

void CalibrationIndex::pt_Start_clicked()
{
    if (!m_context)
        return;
    const QString name = ui->lineEdit_Name->text();
    if (name.isEmpty()) {
        warn(tr("请先输入项目名称!"));
        return;
    }
    if (Tool::IsParametersExist(name)) {
        warn(tr("项目名称与验证项目名称重复！"));
        return;
    }
    if (!Tool::getPriorCalibrationName(name).Name.isEmpty()) {
        warn(tr("项目名称与验前项目名称重复！"));
        return;
    }
    if (!Tool::getPosterioriCalibrationName(name).Name.isEmpty()) {
        warn(tr("项目名称与验后项目名称重复！"));
        return;
    }
    if (CalibrationIndexRules::hasSamples(name)) {
        warn(tr("项目名称与残留校准数据重复！"));
        return;
    }

    const int deviceIndex = ui->comboBox_AcquisitionDevice->currentIndex();
    if (deviceIndex < 0 || deviceIndex >= m_context->AcquisitionDeviceList.size()
        || !CalibrationIndexRules::deviceUsable(m_context->AcquisitionDeviceList.at(deviceIndex))) {
        warn(tr("采集设备参数错误！"));
        return;
    }
    m_context->CalibrationName = name;
    m_context->AcquisitionDevice = m_context->AcquisitionDeviceList.at(deviceIndex);

    if (m_context->PosterioriFlag
        && Tool::getPriorCalibrationChConfigName(m_context->AcquisitionDevice.ChannelConfig)
               .isEmpty()) {
        warn(tr("未找到前校准源!"));
        return;
    }

    // Every number is checked before anything is taken: a field with no number is never read
    // as 0 (a limit of 0 fails every probe) nor as its lowest.
    double batch = 0;
    if (!takeNumber(ui->*(BatchNumber.field), numberField(BatchNumber), &batch))
        return;
    CalibrationIndexRules::NumberField countField;
    countField.name = tr("校准点数");
    countField.lowest = m_context->PosterioriFlag ? 1 : 3;
    countField.highest = 9;
    countField.integer = true;
    double count = 0;
    if (!takeNumber(ui->lineEdit_CalibrationNumber, countField, &count))
        return;

    QStringList cells;
    QTableWidget *table = ui->tableWidget_CalibrationTemp;
    for (int i = 0; i < int(count); ++i) {
        const QTableWidgetItem *item = table->rowCount() > 0 ? table->item(0, i) : nullptr;
        cells << (item ? item->text() : QString());
    }
    const QString order = ui->comboBox_Order->currentText();
    QList<double> points;
    int bad = 0;
    switch (CalibrationIndexRules::readSetPoints(cells, order == OrderList.first(), points, &bad)) {
    case CalibrationIndexRules::SetPointResult::NotANumber:
        if (bad < table->columnCount())
            table->setCurrentCell(0, bad);
        table->setFocus();
        warn(CalibrationIndexRules::setPointProblem(bad, cells.at(bad)));
        return;
    case CalibrationIndexRules::SetPointResult::Duplicate:
        warn(tr("校准温度不能相同!"));
        return;
    case CalibrationIndexRules::SetPointResult::Ok:
        break;
    }

    double values[std::size(LaterNumbers)] = {};
    for (std::size_t i = 0; i < std::size(LaterNumbers); ++i) {
        const FormNumber &n = LaterNumbers[i];
        if (!takeNumber(ui->*(n.field), numberField(n), &values[i]))
            return;
    }

    m_context->CalibrationOrder = order;
    m_context->BatchChNum = int(batch);
    m_context->CalibrationDot = points;
    m_context->Delay = int(values[0]);
    m_context->CoolingEnable = ui->checkBox_Cooling->isChecked();
    m_context->CoolingTemp = values[1];
    m_context->StabilityIndex_Temp = values[2];
    m_context->StabilityIndex_Time = int(values[3]);
    m_context->CriteriaIndex = values[4];
    m_context->DeviationIndex_Front = values[5];
    m_context->DeviationIndex_Back = values[6];
    m_context->CalibrationTime = int(values[7]);
    accept();
}

bool CalibrationIndex::takeNumber(
    QLineEdit *edit, const CalibrationIndexRules::NumberField &field, double *value)
{
    const QString problem = CalibrationIndexRules::numberProblem(field, edit->text(), value);
    if (problem.isEmpty())
        return true;
    // Given the focus first, the field gets it back when the box closes.
    edit->setFocus();
    edit->selectAll();
    warn(problem);
    return false;
}
