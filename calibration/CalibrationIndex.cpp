#include "CalibrationIndex.h"

#include <QDoubleValidator>
#include <QHeaderView>
#include <QLayout>
#include <QScreen>
#include <QScrollBar>
#include <QMessageBox>
#include <QStyle>
#include <QTableWidgetItem>

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "Collection.h"
#include "CollectionFactory.h"
#include "DeviceListText.h"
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

SetPointResult readSetPoints(const QStringList &cells, bool ascending, QList<double> &points)
{
    points.clear();
    for (const QString &cell : cells) {
        bool ok = false;
        const double v = cell.trimmed().toDouble(&ok);
        // "inf" and "nan" are read as numbers, and no source goes there.
        if (!ok || !std::isfinite(v))
            return SetPointResult::NotANumber;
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
    for (const Tool::Struct_AcquisitionDevice &d : m_context->AcquisitionDeviceList) {
        ui->comboBox_AcquisitionDevice->addItem(deviceListText(d));
    }
    ui->comboBox_Order->addItems(OrderList);
    const int bottom = m_context->PosterioriFlag ? 1 : 3;
    ui->lineEdit_CalibrationNumber->setValidator(
        new DIntValidator(bottom, 9, ui->lineEdit_CalibrationNumber));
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
    auto intField = [](QLineEdit *edit, int bottom, int top) {
        edit->setValidator(new DIntValidator(bottom, top, edit));
    };
    auto doubleField = [](QLineEdit *edit, double bottom, double top) {
        auto *v = new QDoubleValidator(bottom, top, 3, edit);
        v->setNotation(QDoubleValidator::StandardNotation);
        edit->setValidator(v);
    };
    intField(ui->lineEdit_ChannelNumber, 1, 100);
    intField(ui->lineEdit_Delay, 1, 100000);
    doubleField(ui->lineEdit_Cooling, -40, 120);
    doubleField(ui->lineEdit_StabilityTemp, -5, 5);
    intField(ui->lineEdit_StabilityTime, 1, 100000);
    doubleField(ui->lineEdit_Criteria, -5, 5);
    doubleField(ui->lineEdit_Offset, -5, 5);
    doubleField(ui->lineEdit_PosterioriOffset, -5, 5);
    intField(ui->lineEdit_CalibrationTime, 1, 100000);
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
        table->setItem(0, i, new QTableWidgetItem(QStringLiteral("0")));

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

    m_context->CalibrationOrder = ui->comboBox_Order->currentText();
    m_context->BatchChNum = ui->lineEdit_ChannelNumber->text().toInt();
    m_context->CalibrationDot.clear();

    // Each of these divides or counts a later step: below 1 the run could not go on.
    const int count = ui->lineEdit_CalibrationNumber->text().toInt();
    const int lowestCount = m_context->PosterioriFlag ? 1 : 3;
    if (m_context->BatchChNum < 1 || ui->lineEdit_StabilityTime->text().toInt() < 1
        || ui->lineEdit_CalibrationTime->text().toInt() < 1 || count < lowestCount) {
        warn(tr("请输入正确的参数！"));
        return;
    }

    QStringList cells;
    const QTableWidget *table = ui->tableWidget_CalibrationTemp;
    for (int i = 0; i < count; ++i) {
        const QTableWidgetItem *item = table->rowCount() > 0 ? table->item(0, i) : nullptr;
        cells << (item ? item->text() : QString());
    }
    const bool ascending = m_context->CalibrationOrder == OrderList.first();
    QList<double> points;
    switch (CalibrationIndexRules::readSetPoints(cells, ascending, points)) {
    case CalibrationIndexRules::SetPointResult::NotANumber:
        warn(tr("请输入正确的参数！"));
        return;
    case CalibrationIndexRules::SetPointResult::Duplicate:
        warn(tr("校准温度不能相同!"));
        return;
    case CalibrationIndexRules::SetPointResult::Ok:
        break;
    }
    m_context->CalibrationDot = points;

    m_context->Delay = ui->lineEdit_Delay->text().toInt();
    m_context->CoolingEnable = ui->checkBox_Cooling->isChecked();
    m_context->CoolingTemp = ui->lineEdit_Cooling->text().toDouble();
    m_context->StabilityIndex_Temp = ui->lineEdit_StabilityTemp->text().toDouble();
    m_context->StabilityIndex_Time = ui->lineEdit_StabilityTime->text().toInt();
    m_context->CriteriaIndex = ui->lineEdit_Criteria->text().toDouble();
    m_context->DeviationIndex_Front = ui->lineEdit_Offset->text().toDouble();
    m_context->DeviationIndex_Back = ui->lineEdit_PosterioriOffset->text().toDouble();
    m_context->CalibrationTime = ui->lineEdit_CalibrationTime->text().toInt();
    accept();
}
