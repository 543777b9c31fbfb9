/*
 * Runs a calibration from a dialog on two threads: a worker std::thread walks the set points and
 * probe batches, driving the instruments and reading samples, while the GUI thread shows, stores
 * and judges those samples. The worker reaches the window only through its own signals, which Qt
 * queues into the GUI thread, and through onGui. The window answers through the atomic RunState
 * handshake, MessageFlag and SaveFlag, which the worker polls. Each pre-calibration pass ends in
 * GoOn, Repeat or Stop, and at the end the window stores the project or removes its samples. Exit
 * hooks and the destructor set Exiting and release every poll before joining the worker.
 */
#include "Calibration.h"

#include <QCloseEvent>
#include <QDateTime>
#include <QDebug>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QTableWidgetItem>
#include <QTextCursor>
#include <QTimer>

#include <cmath>

#include "CalibrationInstruments.h"
#include "Collection.h"
#include "Criteria.h"
#include "DriverTiming.h"
#include "ExitHooks.h"
#include "Field.h"
#include "LoginUser.h"
#include "NumberText.h"
#include "ui_Calibration.h"

namespace {

QString f(double v, int decimals)
{
    return NumberText::fixed(v, decimals);
}

// A reference coefficient keeps every digit (shortest text that reads back to the same double).
QString coefficient(double v)
{
    return QString::number(v, 'g', QLocale::FloatingPointShortest);
}

} // namespace

Calibration::Calibration(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::Calibration)
{
    TitleNotice = tr("提示");
    TitleWarning = tr("警告");
    ui->setupUi(this);
    ui->textEdit->setReadOnly(true);
    ui->lineEdit_Information->setReadOnly(true);
    ui->lineEdit_CriteriaTemp->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[-0-9.]+$")), ui->lineEdit_CriteriaTemp));
    // The worker reads the hand-typed reference at the time of each sample.
    connect(ui->lineEdit_CriteriaTemp, &QLineEdit::textChanged, this,
        [this](const QString &text) { ManualReference.store(text.toDouble()); });
    // The dialog's own signals are emitted from the worker thread. Qt queues them into this
    // object's GUI thread, so every table change, box and store runs there.
    connect(ui->pushButton_StartUp, &QPushButton::clicked, this, &Calibration::pt_StartUp_clicked);
    connect(
        ui->pushButton_Stability, &QPushButton::clicked, this, &Calibration::pt_Stability_clicked);

    connect(this, &Calibration::SaveData_signals, this, &Calibration::SaveData_slots);
    connect(this, &Calibration::DeleteData_signals, this, &Calibration::DeleteData_slots);
    connect(this, &Calibration::FrontJudge_signals, this, &Calibration::FrontJudge_slots);
    connect(this, &Calibration::Information_signals, this, &Calibration::Information_slots);
    connect(this, &Calibration::AskAndWait_signals, this, &Calibration::AskAndWait_slots);
    connect(this, &Calibration::Tell_signals, this, &Calibration::Tell_slots);
    connect(this, &Calibration::TempDate_signals, this, &Calibration::TempDate_slots);
    connect(this, &Calibration::PassStart_signals, this, &Calibration::PassStart_slots);

    // Each timeout lowers CountDown by one in TimeUpdate_slots. The period is whatever
    // DriverTiming::limit returns for Tick and 1000.
    Timer = new QTimer(this);
    connect(Timer, &QTimer::timeout, this, &Calibration::TimeUpdate_slots);
    Timer->start(DriverTiming::limit(Tick, 1000));

    // Every way out of the program while the worker runs asks first and ends the calibration as
    // 停止 would: nothing of it stays stored without its project.
    ExitHook = ExitHooks::add([this] { endForExit(); },
        [this] { return WorkerBusy.load() && !ProjectStored; },
        [this] { return ExitQuestionText(); });
}

Calibration::~Calibration()
{
    // Removed first, so no exit hook can call back into a window that is being destroyed.
    ExitHooks::remove(ExitHook);
    // Release every poll of the worker, wait for it, then close what is still open. Nothing is
    // left to answer the worker's requests (its store or removal among them).
    Exiting.store(true);
    stop();
    // A true MessageFlag ends a WaitMessageBox poll, and a false SaveFlag ends the worker's wait
    // for the save, so joinWorker below cannot hang on either.
    MessageFlag.store(true);
    SaveFlag.store(false);
    joinWorker();
    if (Instruments)
        Instruments->CloseAll();
    Instruments.reset();
    delete ui;
}

void Calibration::joinWorker()
{
    // Joins only a started thread that has not been joined yet, so repeated calls do nothing.
    if (Worker.joinable())
        Worker.join();
}

bool Calibration::Running() const
{
    // The start button's caption is what the window goes by: any caption other than 启动 counts as
    // running, and closeEvent and reject refuse to close then.
    return ui->pushButton_StartUp->text() != tr("启动");
}

int Calibration::StoredSamples() const
{
    // Counts the rows already stored for this project by fetching them through
    // Tool::getCalibrationData and taking their number.
    QList<Tool::Struct_CalibrationData> stored;
    Tool::getCalibrationData(stored, Kind, CalibrationRecord.Name);
    return stored.size();
}

QString Calibration::NamingRemoval(const QString &text) const
{
    // One arg for every value: a name holding "%2" stays itself.
    const int stored = StoredSamples();
    // %2 is the stored rows plus the pending ones: with 40 rows stored and 12 taken in the current
    // pass, %2 is 52, %3 is 40 and %4 is 12.
    return text.arg(CalibrationRecord.Name, QString::number(stored + PassPending),
        QString::number(stored), QString::number(PassPending));
}

QString Calibration::ExitQuestionText() const
{
    return NamingRemoval(
        tr("正在校准“%1”…，退出将终止校准并删除其%2条采样数据（已保存%3条，本轮采集中%4条）。"
           "确认退出程序并终止校准？"));
}

QString Calibration::StopQuestionText() const
{
    return NamingRemoval(
        tr("停止将终止校准“%1”，并删除其%2条采样数据（已保存%3条，本轮采集中%4条）。确认停止？"));
}

QString Calibration::AbortText() const
{
    return NamingRemoval(
        tr("中断退出将终止校准“%1”，并删除其%2条采样数据（已保存%3条，本轮%4条）。"));
}

void Calibration::auditRemoval(const QString &reason)
{
    // Audited at most once for each dialog. A stop is followed by DeleteData_slots, which calls
    // this again, so only the first reason given is kept.
    if (RemovalAudited)
        return;
    RemovalAudited = true;
    audit(tr("%1：%2，删除%3条采样数据")
              .arg(reason, CalibrationRecord.Name, QString::number(StoredSamples() + PassPending)));
}

void Calibration::refreshQuestions()
{
    // Called after every change to the counts, so an open stop box and the exit question show
    // current numbers.
    if (StopBox)
        StopBox->setText(StopQuestionText());
    ExitHooks::questionChanged();
}

void Calibration::endCountDown()
{
    CountDown.store(0);
    // Shows zero at once, without waiting for the timer's next tick.
    ui->lcdNumber->display(0);
}

void Calibration::endForExit()
{
    // A worker that has ended has stored its project or removed its rows already.
    if (!WorkerBusy.load()) {
        joinWorker();
        return;
    }
    // The worker asks nothing more and waits for nothing of the window's: its questions, the
    // project's store and the boxes have no event loop left to answer them.
    Exiting.store(true);
    stop();
    MessageFlag.store(true);
    joinWorker();
    // What the worker asked for and the window did not do yet (a sample to store, a pass to
    // judge, a box) is no part of a calibration that ends here.
    QCoreApplication::removePostedEvents(this, QEvent::MetaCall);
    // Stored meanwhile (the question was open while the last pass ended): only the cooling, or
    // the instruments' closing, was cut short.
    if (ProjectStored)
        return;
    auditRemoval(tr("退出软件，校准终止"));
    // The removal runs here on this thread. The worker skips DeleteData_signals once Exiting is
    // set, and removePostedEvents above has dropped any such signal it had already queued.
    DeleteData_slots();
}

void Calibration::audit(const QString &details)
{
    // Nothing is logged before SetData has supplied a context.
    if (Context)
        Tool::saveAuditLog(Context->CurrentUser.Name, KindText, details);
}

void Calibration::onGui(std::function<void()> change)
{
    // Queues change into this object's thread. The worker uses it for every widget change, since
    // Qt widgets may only be touched from the GUI thread.
    QMetaObject::invokeMethod(this, std::move(change), Qt::QueuedConnection);
}

// --- Set-up ---

void Calibration::SetData(Struct_Context *context)
{
    // Besides these copies, the context pointer itself is kept and read later (indexes, user,
    // batch width), so it has to outlive the run.
    Context = context;
    DataAccuracy = context->DataAccuracy;
    PosterioriFlag = context->PosterioriFlag;
    FieldSet = context->FieldSet;
    CriteriaSet = context->CriteriaSet;
    AcquisitionDevice = context->AcquisitionDevice;
    Dots = context->CalibrationDot;
    DelayMinutes = context->Delay;
    StabilityMinutes = context->StabilityIndex_Time;
    CalibrationMinutes = context->CalibrationTime;
    CoolingEnable = context->CoolingEnable;
    CoolingTemp = context->CoolingTemp;

    DeviceChannelConfig = Tool::getChannelConfigName(AcquisitionDevice.ChannelConfig);

    // The drivers are created before the hooks are set. The worker's instrument calls invoke the
    // hooks, so widget changes go through onGui, status text goes through the queued signal, and
    // message blocks the worker in WaitMessageBox.
    Instruments = std::make_unique<CalibrationInstruments>(FieldSet, CriteriaSet, AcquisitionDevice,
        context->StabilityIndex_Time, context->StabilityIndex_Temp);
    Instruments->CreateDrivers();
    CalibrationInstruments::Hooks hooks;
    hooks.message = [this](const QString &text) { WaitMessageBox(TitleNotice, text); };
    hooks.status = [this](const QString &text) { emit Information_signals(text); };
    hooks.setPointShown = [this](const QString &text) {
        onGui([this, text] { ui->lineEdit_CurrentDot->setText(text); });
    };
    hooks.sourceTemperatureShown = [this](const QString &text) {
        onGui([this, text] { ui->lineEdit_ThermalFieldTemp->setText(text); });
    };
    // Both hooks only load atomics, so the instruments can read them from the worker without a
    // lock.
    hooks.runState = [this] { return static_cast<int>(RunState.load()); };
    hooks.manualReference = [this] { return ManualReference.load(); };
    Instruments->SetHooks(hooks);

    if (PosterioriFlag) {
        Kind = QStringLiteral("Posteriori");
        KindText = tr("验后校准");
    } else {
        Kind = QStringLiteral("Prior");
        KindText = tr("验前校准");
    }
    audit(
        (PosterioriFlag ? tr("创建验后校准：") : tr("创建验前校准：")) + context->CalibrationName);

    // The order matters. SetBatch sets PriorRecord and the batch configuration that the record,
    // the header and the judges read, and SetCalibrationRecord fills the record that
    // SetCalibrationInfo and SetTableHeader show.
    SetBatch();
    SetCalibrationRecord();
    SetCalibrationInfo();
    SetTableHeader();
    FitValueFields();
}

void Calibration::FitValueFields()
{
    // Wide enough for the widest value each field shows (a sign, three digits and the decimals
    // it is written with), so that "0.70" never shows as "70" beside the stretched columns.
    const int decimals = qMax(DataAccuracy + 1, 2);
    // With DataAccuracy 2, decimals is 3 and the sample text is "-888.888". With DataAccuracy 0
    // there are still two decimals: "-888.88".
    const QString widest = QStringLiteral("-888.") + QString(decimals, QLatin1Char('8'));
    for (QLineEdit *edit : { ui->lineEdit_CurrentDot, ui->lineEdit_ThermalFieldTemp,
             ui->lineEdit_Volatility, ui->lineEdit_DeviationTemp, ui->lineEdit_CalibrationTime,
             ui->lineEdit_CriteriaTemp, ui->lineEdit_CriteriaStability }) {
        edit->ensurePolished(); // the window's font
        const QFontMetrics metrics = edit->fontMetrics();
        const int frame = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, edit);
        // The minimum width is the text's advance plus both frame widths plus two average
        // characters of margin.
        edit->setMinimumWidth(
            metrics.horizontalAdvance(widest) + 2 * frame + 2 * metrics.averageCharWidth());
    }
}

void Calibration::SetBatch()
{
    // Only a posteriori run takes the prior project. CalibrationMath::SetBatch plans the batches
    // from the device's channel configuration, the selected channels and the batch width.
    if (PosterioriFlag)
        PriorRecord = Context->PriorCalibration;
    const CalibrationMath::BatchPlan plan = CalibrationMath::SetBatch(DeviceChannelConfig,
        Context->ChannelSelect, Context->BatchChNum, PosterioriFlag, PriorRecord);
    BatchNum = plan.BatchNum;
    ChannelState = plan.ChannelState;
    Coefficient = plan.Coefficient;
    BatchChannelConfig = plan.BatchChannelConfig;
    BatchCoefficient = plan.BatchCoefficient;
    MissingPrior = plan.MissingPrior;
    // The instruments receive the channel set of each batch, which BatchChannelSet later switches
    // between.
    Instruments->SetBatches(BatchChannelConfig);
}

void Calibration::SetCalibrationRecord()
{
    Tool::Struct_Calibration r;
    const Tool::Struct_AcquisitionDevice &d = AcquisitionDevice;
    r.Name = Context->CalibrationName;
    r.AddUser = Context->CurrentUser.Name;
    r.AddTime = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    r.CollectionNumber = QString::number(d.Number);
    r.CollectionModel = d.Model;
    r.CollectionSN = d.SerialNumber;
    r.CollectionInterval = QString::number(d.ScanInterval);
    r.CollectionRate = d.ScanRate;
    r.CollectionSignalMode = d.SignalMode;
    r.CollectionSignal1 = d.IP_COM;
    r.CollectionSignal2 = d.Port_BaudRate;
    r.FieldMode = FieldSet.Mode;
    r.FieldSN = FieldSet.SN;
    r.FieldSignal1 = FieldSet.COM;
    r.FieldSignal2 = QString::number(FieldSet.BaudRate);
    r.CriteriaType = CriteriaSet.Type;
    r.CriteriaSN = CriteriaSet.SN;
    r.CriteriaSignal1 = CriteriaSet.COM;
    r.CriteriaSignal2 = QString::number(CriteriaSet.BaudRate);
    r.CriteriaRange = CriteriaSet.Range;
    r.CriteriaWire = CriteriaSet.Wire;
    r.CriteriaA = coefficient(CriteriaSet.A);
    r.CriteriaB = coefficient(CriteriaSet.B);
    r.CriteriaC = coefficient(CriteriaSet.C);
    r.CriteriaD = coefficient(CriteriaSet.D);
    r.CriteriaR0 = coefficient(CriteriaSet.R0);
    r.CriteriaA4 = coefficient(CriteriaSet.A4);
    r.CriteriaB4 = coefficient(CriteriaSet.B4);
    r.BatchChNum = QString::number(Context->BatchChNum);
    // Set points and indexes are stored with two decimals, whatever DataAccuracy is.
    for (double dot : Context->CalibrationDot)
        r.CalibrationDot << f(dot, 2);
    r.Delay = QString::number(Context->Delay);
    r.StabilityIndex_Temp = f(Context->StabilityIndex_Temp, 2);
    r.StabilityIndex_Time = QString::number(Context->StabilityIndex_Time);
    r.CriteriaIndex = f(Context->CriteriaIndex, 2);
    r.DeviationIndex_Front = f(Context->DeviationIndex_Front, 2);
    // A posteriori record keeps one back-deviation limit per set point, joined by commas, and the
    // name of the prior project it checks. A prior record keeps a single limit.
    if (PosterioriFlag) {
        r.DeviationIndex_Back
            = Tool::DoubleToString(2, Context->DeviationIndex_Points).join(QLatin1Char(','));
        r.PriorName = PriorRecord.Name;
    } else {
        r.DeviationIndex_Back = f(Context->DeviationIndex_Back, 2);
    }
    r.CalibrationTime = QString::number(Context->CalibrationTime);
    r.ChConfigName = DeviceChannelConfig.Name;
    r.ChannelNumber = DeviceChannelConfig.ChannelNumber.join(QLatin1Char(','));
    r.ChannelLabel = DeviceChannelConfig.ChannelLabel.join(QLatin1Char(','));
    CalibrationRecord = r;
}

void Calibration::SetCalibrationInfo()
{
    const Tool::Struct_Calibration &r = CalibrationRecord;
    // Stored keys are turned into display words. The signal mode may list several keys, so it is
    // split on commas and each key is translated.
    auto key = [](const QString &word) { return Tool::TranslateKey(word); };
    QStringList modes;
    for (const QString &m : r.CollectionSignalMode.split(QLatin1Char(',')))
        modes << key(m);
    const QStringList lines {
        tr("项目名称:") + r.Name,
        tr("创建用户:") + r.AddUser,
        tr("创建时间:") + r.AddTime,
        QString(),
        tr("采集设备信息"),
        tr("设备序号:") + r.CollectionNumber,
        tr("设备型号:") + r.CollectionModel,
        tr("设备序列号:") + r.CollectionSN,
        tr("扫描间隔:") + r.CollectionInterval + tr("秒"),
        tr("扫描速率:") + key(r.CollectionRate),
        tr("通讯类型:") + modes.join(QLatin1Char(',')),
        tr("IP地址或串口号:") + r.CollectionSignal1,
        tr("端口号或波特率:") + r.CollectionSignal2,
        QString(),
        tr("温场设备信息"),
        tr("设备型号:") + key(r.FieldMode),
        tr("设备序列号:") + r.FieldSN,
        tr("串口号:") + r.FieldSignal1,
        tr("波特率:") + r.FieldSignal2,
        QString(),
        tr("温度标准信息"),
        tr("类型:") + key(r.CriteriaType),
        tr("序列号:") + r.CriteriaSN,
        tr("串口号:") + r.CriteriaSignal1,
        tr("波特率:") + r.CriteriaSignal2,
        tr("量程:") + key(r.CriteriaRange),
        tr("线制:") + key(r.CriteriaWire),
        QStringLiteral("R0:") + r.CriteriaR0,
        QStringLiteral("A4:") + r.CriteriaA4,
        QStringLiteral("B4:") + r.CriteriaB4,
        QStringLiteral("A:") + r.CriteriaA,
        QStringLiteral("B:") + r.CriteriaB,
        QStringLiteral("C:") + r.CriteriaC,
        QStringLiteral("D:") + r.CriteriaD,
        QString(),
        tr("校准指标信息"),
        tr("单次探头个数:") + r.BatchChNum,
        tr("校准点温度:") + r.CalibrationDot.join(QLatin1Char(' ')),
        tr("采样延迟:") + r.Delay + tr("分钟"),
        tr("探头稳定指标:") + r.StabilityIndex_Temp + QStringLiteral("℃/") + r.StabilityIndex_Time
            + tr("分钟"),
        tr("标准探头稳定:") + r.CriteriaIndex + QStringLiteral("℃"),
        tr("探头偏差指标:") + r.DeviationIndex_Front + QStringLiteral("℃"),
        tr("校后偏差指标:") + r.DeviationIndex_Back + QStringLiteral("℃"),
        tr("校准时长:") + r.CalibrationTime + tr("分钟"),
    };
    ui->textEdit->clear();
    for (const QString &line : lines)
        ui->textEdit->append(line);
    // Moves back to the first line, because the appends leave the cursor at the end.
    ui->textEdit->moveCursor(QTextCursor::Start);
}

void Calibration::SetTableHeader()
{
    QStringList headers { tr("采集时间"), tr("批次"), tr("标准温度") };
    // A single batch shows its channels' own labels. Several batches share the same columns, so
    // the columns are numbered up to the batch width.
    if (BatchChannelConfig.size() == 1) {
        headers << BatchChannelConfig.first().ChannelLabel;
    } else {
        for (int i = 1; i <= Context->BatchChNum; ++i)
            headers << tr("通道") + QString::number(i);
    }
    QTableWidget *table = ui->tableWidget;
    table->setColumnCount(headers.size());
    table->setHorizontalHeaderLabels(headers);
    table->verticalHeader()->setVisible(false);
    table->resizeColumnsToContents();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);

    ui->label_Dot->setText(
        tr("校准点：") + CalibrationRecord.CalibrationDot.join(QLatin1Char(' ')));
    ui->lineEdit_CalibrationTime->setText(CalibrationRecord.CalibrationTime);
    // Without a reference device, the reference temperature is typed into this field. The
    // constructor feeds every change of it into ManualReference.
    if (!Instruments->CriteriaDevice())
        ui->lineEdit_CriteriaTemp->setEnabled(true);
}

void Calibration::TableAddRow(int post, const Tool::Struct_CalibrationData &sample)
{
    QTableWidget *table = ui->tableWidget;
    // The newest row goes on top. removePassRows relies on this to remove a pass's rows from the
    // top.
    table->insertRow(0);
    const int batch = sample.Batch.toInt();
    QList<QTableWidgetItem *> items {
        new QTableWidgetItem(sample.Time),
        new QTableWidgetItem(tr("批次") + QString::number(batch + 1)),
        new QTableWidgetItem(f(sample.Tref, DataAccuracy + 1)),
    };
    // Post-calibration values are shown corrected with their batch's coefficients, in green. A
    // channel beyond the coefficient list gets a default-constructed coefficient.
    const QList<ChannelCoefficient> coefficients = BatchCoefficient.value(batch);
    const QList<double> values = Tool::StringToDouble(sample.Data);
    for (int i = 0; i < values.size(); ++i) {
        double v = values.at(i);
        if (post == 1)
            v = Correction::apply(v, coefficients.value(i));
        items << new QTableWidgetItem(f(v, DataAccuracy));
    }
    // A sample with more values than there are headers widens the table.
    if (table->columnCount() < items.size())
        table->setColumnCount(items.size());
    for (int c = 0; c < items.size(); ++c) {
        if (post == 1)
            items.at(c)->setForeground(QColor(0, 204, 0));
        table->setItem(0, c, items.at(c));
    }
    table->resizeColumnsToContents();
}

// --- Window slots ---

void Calibration::pt_StartUp_clicked()
{
    // The caption decides the action: 启动 starts a run, and any other caption is a stop request.
    if (ui->pushButton_StartUp->text() == tr("启动")) {
        // A probe the source project has no coefficients for cannot be checked after them.
        if (!MissingPrior.isEmpty()) {
            QStringList channels;
            for (const QString &number : qAsConst(MissingPrior))
                channels << QStringLiteral("CH") + number;
            QMessageBox::information(this, TitleNotice,
                tr("以下通道在验前校准中没有系数，不能进行验后校准：")
                    + channels.join(QLatin1Char(',')),
                QMessageBox::Ok);
            return;
        }
        // A thread that ran before is still joinable. Assigning a new std::thread over a joinable
        // one would call std::terminate.
        joinWorker();
        ui->pushButton_StartUp->setText(tr("停止"));
        // Set before the thread starts, so the exit hook and TimeUpdate_slots see a busy run at
        // once.
        WorkerBusy.store(true);
        Worker = std::thread([this] { therad_StartUp(); });
        audit(tr("开始校准：") + CalibrationRecord.Name);
        return;
    }
    // A click while the run is already stopping, or while the stop question is open, does nothing.
    if (stopped() || StopBox)
        return;
    // The project is stored and the source cools: the stop ends the cooling and removes nothing.
    if (ProjectStored) {
        stop();
        endCountDown();
        audit(tr("手动终止校准：%1，校准已保存，未删除采样数据").arg(CalibrationRecord.Name));
        return;
    }
    // A stop removes everything the run took, hours of it maybe: asked first, 否 the default. The
    // count follows the samples that come in while the question is open.
    // A pass that ends meanwhile asks its question after this one is answered, never over it.
    QMessageBox box(QMessageBox::Question, TitleNotice, StopQuestionText(),
        QMessageBox::Yes | QMessageBox::No, this);
    box.setDefaultButton(QMessageBox::No);
    StopBox = &box;
    int answer = QMessageBox::No;
    {
        const LoginUser::QuestionOpen open;
        answer = box.exec();
    }
    StopBox = nullptr;
    // The run may have ended, or stored its project, while the question was open: nothing is
    // left to stop.
    if (answer != QMessageBox::Yes || !WorkerBusy.load() || stopped() || ProjectStored)
        return;
    // Only the stop happens here. The worker sees it, ends with a failed outcome and sends
    // DeleteData_signals, which removes the rows.
    stop();
    endCountDown();
    auditRemoval(tr("手动终止校准"));
}

void Calibration::pt_Stability_clicked()
{
    // StabilityWait enables this button only when there is no field device, and its loop ends once
    // this flag is true.
    if (Instruments)
        Instruments->StabilityFlag.store(true);
    ui->pushButton_Stability->setEnabled(false);
}

void Calibration::TimeUpdate_slots()
{
    // A calibration that has ended (or is ending) counts down nothing.
    if (stopped() || !WorkerBusy.load())
        CountDown.store(0);
    int now = CountDown.load();
    // compare_exchange_strong lowers the value only if no other thread changed it since the load.
    // A countdown the worker has just stored is kept and not lost to this tick.
    if (now > 0)
        CountDown.compare_exchange_strong(now, now - 1);
    ui->lcdNumber->display(CountDown.load());
}

void Calibration::Information_slots(QString text)
{
    qDebug() << text;
    ui->lineEdit_Information->setText(text);
}

void Calibration::Tell_slots(QString title, QString text)
{
    // No worker waits for this box: the message ends the run, which is written down at once,
    // whenever the box is read.
    audit(tr("异常终止：") + text);
    notice(title, text);
}

void Calibration::AskAndWait_slots(QString title, QString text)
{
    // The worker waits for this box (a probe change, a device to look at): both wait for the
    // password while the idle lock is up.
    whenUnlocked([this, title, text] {
        QMessageBox::information(this, title, text, QMessageBox::Ok);
        MessageFlag.store(true);
    });
}

void Calibration::whenUnlocked(std::function<void()> show)
{
    // The box is shown now unless LoginUser::laterIfLocked has taken it to show later.
    if (!LoginUser::laterIfLocked(this, show))
        show();
}

void Calibration::notice(const QString &title, const QString &text)
{
    // Once the exit has begun no box is shown; the audit entries already written stay.
    if (Exiting.load())
        return;
    whenUnlocked(
        [this, title, text] { QMessageBox::information(this, title, text, QMessageBox::Ok); });
}

void Calibration::PassStart_slots()
{
    // Reached at the start of every pass, pre or post, so DataList holds only the current pass and
    // the pending count starts again from zero.
    DataList.clear();
    PassPending = 0;
    refreshQuestions();
}

void Calibration::TempDate_slots(int point, int batch, int post, double tref, QStringList values)
{
    // A stopped calibration keeps nothing: what is counted at the stop is what it removes.
    if (StoreFailed || stopped())
        return;
    Tool::Struct_CalibrationData sample;
    sample.Name = CalibrationRecord.Name;
    sample.Number = QString::number(point);
    sample.Batch = QString::number(batch);
    sample.State = post == 1 ? QStringLiteral("校准后指标") : QStringLiteral("校准前指标");
    sample.Time = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    sample.Tref = tref;
    sample.Data = values;
    DataList.append(sample);
    // Post-calibration samples are stored one by one as they arrive. Pre-calibration samples wait
    // in DataList, counted in PassPending, until their pass is judged and stored by TakePass.
    if (post == 1) {
        if (!Tool::addCalibrationData(Kind, sample)) {
            abortOnStoreFailure();
            return;
        }
    } else {
        ++PassPending;
        FrontStatistics(sample);
    }
    TableAddRow(post, sample);
    refreshQuestions();
}

void Calibration::abortOnStoreFailure()
{
    // StoreFailed makes TempDate_slots and FrontJudge_slots ignore whatever the worker still
    // sends. The stop makes the worker fail, and its DeleteData_signals removes the rows.
    StoreFailed = true;
    stop();
    endCountDown();
    const QString text = tr("保存数据失败：") + CalibrationRecord.Name;
    audit(tr("异常终止：") + text);
    notice(TitleWarning, text);
}

void Calibration::closeEvent(QCloseEvent *event)
{
    // Closing, like reject below, is refused while the start button shows a running caption.
    if (!Running()) {
        event->accept();
        return;
    }
    QMessageBox::information(this, TitleNotice, tr("正在校准中，请先结束！"), QMessageBox::Ok);
    event->ignore();
}

void Calibration::reject()
{
    if (Running()) {
        QMessageBox::information(this, TitleNotice, tr("正在校准中，请先结束！"), QMessageBox::Ok);
        return;
    }
    QDialog::reject();
}

// --- Screening ---

void Calibration::FrontStatistics(const Tool::Struct_CalibrationData &sample)
{
    const int batch = sample.Batch.toInt();
    const QStringList labels = BatchChannelConfig.value(batch).ChannelLabel;
    // The first argument is true only for the first sample of a pass, because PassStart_slots
    // cleared DataList; that sample starts the statistics afresh.
    Statistics.add(DataList.size() == 1, sample.Tref, Tool::StringToDouble(sample.Data), labels);

    // Red when the value is over its limit at the decimals shown, black otherwise.
    auto colour = [](QLineEdit *edit, double value, double limit, int decimals) {
        edit->setStyleSheet(CalibrationMath::overLimit(value, limit, decimals)
                ? QStringLiteral("color:red")
                : QStringLiteral("color:black"));
    };
    if (Instruments->CriteriaDevice())
        ui->lineEdit_CriteriaTemp->setText(f(sample.Tref, DataAccuracy + 1));
    ui->lineEdit_CriteriaStability->setText(f(Statistics.criteriaSpread(), DataAccuracy + 1));
    ui->lineEdit_Stability->setText(Statistics.WorstSpreadLabel);
    ui->lineEdit_Volatility->setText(f(Statistics.WorstSpread, DataAccuracy));
    ui->lineEdit_Deviation->setText(Statistics.LargestDeviationLabel);
    ui->lineEdit_DeviationTemp->setText(f(Statistics.LargestDeviation, DataAccuracy));
    colour(ui->lineEdit_CriteriaStability, Statistics.criteriaSpread(), Context->CriteriaIndex,
        DataAccuracy + 1);
    colour(ui->lineEdit_Volatility, Statistics.WorstSpread, Context->StabilityIndex_Temp,
        DataAccuracy);
    colour(ui->lineEdit_DeviationTemp, Statistics.LargestDeviation, Context->DeviationIndex_Front,
        DataAccuracy);
}

void Calibration::removePassRows()
{
    QTableWidget *table = ui->tableWidget;
    // The pass's rows are the newest ones, at the top. The guard keeps removeRow from running past
    // the table's end.
    if (table->rowCount() < DataList.size())
        return;
    for (int i = 0; i < DataList.size(); ++i)
        table->removeRow(0);
}

void Calibration::FrontJudge_slots(int batch)
{
    // The pass is judged when its samples are in, the idle lock up or not: only a question the
    // verdict raises waits for the password, and the worker for its answer.
    if (StoreFailed || stopped())
        return;
    // The reference's spread is judged before the probes, and its question offers only repeat or
    // abort.
    if (CalibrationMath::overLimit(
            Statistics.criteriaSpread(), Context->CriteriaIndex, DataAccuracy + 1)) {
        whenUnlocked([this] { askReferenceQuestion(); });
        return;
    }
    const int probes = BatchChannelConfig.value(batch).ChannelNumber.size();
    // Statistics that do not match the batch's probe count end the run. The worker's failed
    // outcome then removes the rows.
    if (!Statistics.matches(probes)) {
        const QString text = tr("采集数据异常，校准中断！");
        audit(tr("异常终止：") + text);
        stop();
        endCountDown();
        notice(TitleNotice, text);
        return;
    }
    CalibrationMath::FrontVerdicts verdicts;
    const QString failed = FrontJudge(batch, verdicts);
    if (failed.isEmpty()) {
        TakePass(batch, verdicts);
        return;
    }
    // The verdicts and text are captured by value, because the box may open only later, once the
    // lock is lifted.
    whenUnlocked([this, batch, verdicts, failed] { askProbeQuestion(batch, verdicts, failed); });
}

// The buttons are the answers the question names. Only 中断退出 ends the run and removes what it
// took, which the question names; the box closed any other way repeats the pass, which loses
// nothing. The two answers that go on share a role, so that every layout of the buttons keeps
// 中断退出 at one end rather than between them.
Calibration::PassAnswer Calibration::askPass(const QString &text, bool ignorable)
{
    QMessageBox box(QMessageBox::Question, TitleNotice, text + QLatin1Char('\n') + AbortText(),
        QMessageBox::NoButton, this);
    QPushButton *repeat = box.addButton(tr("重新校准"), QMessageBox::AcceptRole);
    QPushButton *ignore
        = ignorable ? box.addButton(tr("忽略继续"), QMessageBox::AcceptRole) : nullptr;
    QPushButton *abort = box.addButton(tr("中断退出"), QMessageBox::DestructiveRole);
    box.setDefaultButton(repeat);
    box.setEscapeButton(repeat);
    box.exec();
    if (ignore && box.clickedButton() == ignore)
        return PassAnswer::Ignore;
    return box.clickedButton() == abort ? PassAnswer::Abort : PassAnswer::Repeat;
}

void Calibration::askReferenceQuestion()
{
    // Checked both before and after the box, because the run can stop while the question waits for
    // the lock or while it is open.
    if (stopped())
        return;
    const PassAnswer answer = askPass(tr("标准探头稳定性不合格，重新校准还是中断退出?"), false);
    if (stopped())
        return;
    if (answer == PassAnswer::Abort) {
        auditRemoval(tr("标准探头稳定性不合格退出"));
        stop();
        endCountDown();
        return;
    }
    auditDecision(tr("标准探头稳定性不合格重新校准"), QString());
    // The pass's rows leave the table; nothing of the pass was stored, so the pending count simply
    // drops to zero.
    removePassRows();
    PassPending = 0;
    refreshQuestions();
    // Repeat releases the worker's verdict wait, and the worker runs the pass again. After a stop,
    // setRunState leaves Stop in place.
    setRunState(HandShake::Repeat);
}

void Calibration::auditDecision(const QString &decision, const QString &failed)
{
    // The pass's samples carry its set point and batch; the question's lines name the probes.
    const Tool::Struct_CalibrationData first = DataList.value(0);
    // Each line of the question ends in a comma and a newline. Splitting and joining gives
    // "CH101:…，CH102:…，", and the loop drops the trailing comma, full-width or ASCII.
    QString probes = failed.split(QLatin1Char('\n'), Qt::SkipEmptyParts).join(QString());
    while (probes.endsWith(QChar(0xFF0C)) || probes.endsWith(QLatin1Char(',')))
        probes.chop(1);
    // The sample's Number holds the set point's index, which selects the stored set-point text.
    const QString point = CalibrationRecord.CalibrationDot.value(first.Number.toInt());
    const QString batch = QString::number(first.Batch.toInt() + 1);
    audit(probes.isEmpty()
            ? tr("%1：%2，校准点%3℃，批次%4").arg(decision, CalibrationRecord.Name, point, batch)
            : tr("%1：%2，校准点%3℃，批次%4，%5")
                  .arg(decision, CalibrationRecord.Name, point, batch, probes));
}

void Calibration::askProbeQuestion(
    int batch, const CalibrationMath::FrontVerdicts &verdicts, const QString &failed)
{
    if (stopped())
        return;
    const PassAnswer answer = askPass(failed + tr("忽略继续,重新校准还是中断退出?"), true);
    if (stopped())
        return;
    if (answer == PassAnswer::Ignore) {
        // Probes that failed their limits go on as failed: a decision the trail keeps.
        auditDecision(tr("校前指标不合格忽略继续"), failed);
        // The pass is stored with the same verdicts, so TakePass still writes the failed probes
        // into ChannelState.
        TakePass(batch, verdicts);
    } else if (answer == PassAnswer::Abort) {
        auditRemoval(tr("校前指标不合格退出"));
        stop();
        endCountDown();
    } else {
        auditDecision(tr("校前指标不合格重新校准"), failed);
        removePassRows();
        PassPending = 0;
        refreshQuestions();
        setRunState(HandShake::Repeat);
    }
}

QString Calibration::FrontJudge(int batch, CalibrationMath::FrontVerdicts &verdicts) const
{
    const QStringList numbers = BatchChannelConfig.value(batch).ChannelNumber;
    const int probes = numbers.size();
    verdicts = CalibrationMath::FrontJudge(Statistics, probes, Context->StabilityIndex_Temp,
        Context->DeviationIndex_Front, DataAccuracy);
    QString message;
    // A probe missing from a verdict list counts as passing. Stability failures are listed before
    // deviation failures, and an empty result means every probe passed.
    for (int i = 0; i < probes; ++i) {
        if (!verdicts.stability.value(i, true))
            message += QStringLiteral("CH") + numbers.at(i) + tr(":稳定指标不合格，")
                + QLatin1Char('\n');
    }
    for (int i = 0; i < probes; ++i) {
        if (!verdicts.deviation.value(i, true))
            message += QStringLiteral("CH") + numbers.at(i) + tr(":偏差指标不合格，")
                + QLatin1Char('\n');
    }
    return message;
}

void Calibration::TakePass(int batch, const CalibrationMath::FrontVerdicts &verdicts)
{
    // The verdicts are written into the device-wide ChannelState through the batch's channel
    // numbers.
    CalibrationMath::ApplyFrontVerdicts(ChannelState, DeviceChannelConfig.ChannelNumber,
        BatchChannelConfig.value(batch).ChannelNumber, verdicts);
    // Counted before the store so that a partial store can be measured: with 30 pending and 10
    // stored before the refusal, PassPending drops to 20.
    const int storedBefore = StoredSamples();
    if (!Tool::addCalibrationDataList(Kind, DataList)) {
        // Those stored before the refusal count once, with the stored ones.
        PassPending = qMax(0, PassPending - (StoredSamples() - storedBefore));
        abortOnStoreFailure();
        return;
    }
    PassPending = 0;
    refreshQuestions();
    // GoOn releases the worker from its verdict wait into the post-calibration pass. setRunState
    // does nothing if a stop came first.
    setRunState(HandShake::GoOn);
}

void Calibration::BackJudge(double limit, const QStringList &numbers,
    const QList<Tool::Struct_CalibrationData> &samples,
    const QList<ChannelCoefficient> &coefficients)
{
    CalibrationMath::BackJudge(ChannelState, DeviceChannelConfig.ChannelNumber, limit,
        DataAccuracy, numbers, samples, coefficients);
}

void Calibration::PosterioriJudge()
{
    // Each batch and set point is judged against that point's own limit, with the prior
    // coefficients that BatchCoefficient holds for the batch.
    for (int i = 0; i < BatchNum; ++i) {
        for (int j = 0; j < Dots.size(); ++j) {
            const QList<Tool::Struct_CalibrationData> samples
                = Tool::getCalibrationDataPost(Kind, CalibrationRecord.Name, j, i);
            // A missing limit fails every reading rather than passing it.
            BackJudge(Context->DeviationIndex_Points.value(j, 0.0),
                BatchChannelConfig.value(i).ChannelNumber, samples, BatchCoefficient.value(i));
        }
    }
}

// --- Fit ---

void Calibration::GetPointMean(
    int batch, QList<double> &references, QList<QList<double>> &deviations)
{
    references.clear();
    deviations.clear();
    const int probes = BatchChannelConfig.value(batch).ChannelNumber.size();
    // One entry per set point: the mean reference x and the per-probe values y that
    // CalibrationMath::PointMean derives from that point's post samples for the batch.
    for (int j = 0; j < Dots.size(); ++j) {
        const QList<Tool::Struct_CalibrationData> samples
            = Tool::getCalibrationDataPost(Kind, CalibrationRecord.Name, j, batch);
        double x = 0;
        QList<double> y;
        CalibrationMath::PointMean(samples, probes, x, y);
        references.append(x);
        deviations.append(y);
    }
}

QList<ChannelCoefficient> Calibration::FitCoefficient(
    int batch, const QList<double> &references, const QList<QList<double>> &deviations)
{
    const QStringList numbers = BatchChannelConfig.value(batch).ChannelNumber;
    const QList<ChannelCoefficient> fitted
        = CalibrationMath::FitBatch(references, deviations, numbers.size());
    for (int k = 0; k < fitted.size(); ++k) {
        // Each fit is copied into the device-wide Coefficient at its channel's position in the
        // device configuration. A channel not found there, or beyond the list, is skipped.
        const int position = DeviceChannelConfig.ChannelNumber.indexOf(numbers.at(k));
        if (position >= 0 && position < Coefficient.size())
            Coefficient[position] = fitted.at(k);
    }
    return fitted;
}

void Calibration::PriorCoefficient()
{
    for (int i = 0; i < BatchNum; ++i) {
        QList<double> references;
        QList<QList<double>> deviations;
        GetPointMean(i, references, deviations);
        const QList<ChannelCoefficient> fitted = FitCoefficient(i, references, deviations);
        // Each point's post samples are judged against the back-deviation limit with the
        // coefficients just fitted for the batch.
        for (int j = 0; j < Dots.size(); ++j) {
            BackJudge(Context->DeviationIndex_Back, BatchChannelConfig.value(i).ChannelNumber,
                Tool::getCalibrationDataPost(Kind, CalibrationRecord.Name, j, i), fitted);
        }
    }
}

// --- Storage ---

void Calibration::SaveData_slots()
{
    endCountDown();
    QString message;
    QStringList notices;
    if (PosterioriFlag) {
        PosterioriJudge();
        message = tr("验后校准成功：") + CalibrationRecord.Name;
        // In this configuration's channel order, so that each probe keeps its own coefficients.
        CalibrationMath::AlignedCoefficientTexts(PriorRecord, DeviceChannelConfig.ChannelNumber,
            CalibrationRecord.ChannelA, CalibrationRecord.ChannelB, CalibrationRecord.ChannelC);
    } else {
        PriorCoefficient();
        message = tr("验前校准成功：") + CalibrationRecord.Name;
        // A fit that gave no number is never stored: the channel fails instead.
        QStringList failed;
        for (int i = 0; i < Coefficient.size(); ++i) {
            ChannelCoefficient &c = Coefficient[i];
            if (std::isfinite(c.A) && std::isfinite(c.B) && std::isfinite(c.C))
                continue;
            // The channel gets default coefficients, and a channel that had passed is marked as
            // failed on its back deviation.
            c = ChannelCoefficient();
            if (i < ChannelState.size() && ChannelState.at(i).startsWith(QStringLiteral("合格")))
                ChannelState[i] = QStringLiteral("不合格:后偏差");
            failed << DeviceChannelConfig.ChannelNumber.value(i);
        }
        if (!failed.isEmpty())
            notices << tr("拟合系数异常的通道判为不合格：") + failed.join(QLatin1Char(','));
        QStringList a;
        QStringList b;
        QStringList c;
        for (const ChannelCoefficient &k : Coefficient) {
            // Each coefficient is written in exponent form with eight digits after the point.
            a << QString::number(k.A, 'E', 8);
            b << QString::number(k.B, 'E', 8);
            c << QString::number(k.C, 'E', 8);
        }
        CalibrationRecord.ChannelA = a.join(QLatin1Char(','));
        CalibrationRecord.ChannelB = b.join(QLatin1Char(','));
        CalibrationRecord.ChannelC = c.join(QLatin1Char(','));
    }
    CalibrationRecord.ChannelState = ChannelState.join(QLatin1Char(','));
    if (Tool::addCalibration(Kind, CalibrationRecord)) {
        // With ProjectStored set, a later stop only ends the cooling, and the exit hook no longer
        // asks.
        ProjectStored = true;
    } else {
        // Samples without their project would join any later project of this name.
        auditRemoval(tr("校准未完成"));
        Tool::deleteCalibrationData(Kind, CalibrationRecord.Name);
        message = tr("保存数据失败：") + CalibrationRecord.Name;
        notices << message;
    }
    audit(message);
    // The end of the run (cooling, closing the instruments) waits for no one reading the boxes.
    SaveFlag.store(false);
    // Shown after SaveFlag is cleared, so the worker goes on while the boxes wait to be read.
    for (const QString &text : qAsConst(notices))
        notice(TitleWarning, text);
}

void Calibration::DeleteData_slots()
{
    endCountDown();
    // A run a failure ended removes its samples too, and says so.
    auditRemoval(tr("校准未完成"));
    // The project record of the matching kind is removed along with the samples.
    if (PosterioriFlag)
        Tool::deletePosterioriCalibration(CalibrationRecord.Name);
    else
        Tool::deletePriorCalibration(CalibrationRecord.Name);
    Tool::deleteCalibrationData(Kind, CalibrationRecord.Name);
    SaveFlag.store(false);
}

// --- Worker ---

bool Calibration::setRunState(HandShake value)
{
    // Stop is final. The loop retries until the swap succeeds and returns false once it finds
    // Stop, so neither thread can undo a stop. compare_exchange_weak reloads current whenever it
    // fails, spurious failures included.
    HandShake current = RunState.load();
    while (current != HandShake::Stop) {
        if (RunState.compare_exchange_weak(current, value))
            return true;
    }
    return false;
}

void Calibration::WaitMessageBox(const QString &title, const QString &text)
{
    // The program ends: nobody is there to answer.
    if (Exiting.load())
        return;
    // Cleared before the signal, so an earlier answer is not taken for this one. The worker then
    // blocks until AskAndWait_slots' box is dismissed or the program ends.
    MessageFlag.store(false);
    emit AskAndWait_signals(title, text);
    while (!MessageFlag.load() && !Exiting.load())
        DriverTiming::sleep(MessagePoll, 100);
}

bool Calibration::StabilityWait(QString &error)
{
    Q_UNUSED(error)
    Instruments->StabilityFlag.store(false);
    emit Information_signals(tr("温场稳定判断中..."));
    // Without a field device, the operator declares stability with the button.
    if (!Instruments->FieldDevice())
        onGui([this] { ui->pushButton_Stability->setEnabled(true); });
    DriverTiming::sleep(StabilityFirstWait, 5000);
    while (!Instruments->StabilityFlag.load()) {
        DriverTiming::sleep(StabilityPoll, 2000);
        // Failing to read the field's stability, or a stop, ends the wait with false.
        if (!Instruments->FieldGetStability(error) || stopped())
            return false;
    }
    emit Information_signals(tr("验前稳定等待中..."));
    // CountDown holds the delay in seconds and is lowered by the window's timer; a 5-minute delay
    // starts it at 300.
    CountDown.store(DelayMinutes * 60);
    const int interval = qMax(AcquisitionDevice.ScanInterval, 1);
    while (CountDown.load() > 0) {
        // The acquisition unit is read, and its values dropped, whenever the remaining seconds are
        // a multiple of the scan interval.
        if (CountDown.load() % interval == 0) {
            QStringList discarded;
            Instruments->CollectionDevice()->ReadValues(discarded);
        }
        DriverTiming::sleep(DelayPoll, 500);
        if (stopped())
            return false;
    }
    return true;
}

bool Calibration::GetScanData(int point, int batch, int post, QString &error)
{
    emit PassStart_signals();
    const int channels = BatchChannelConfig.value(batch).ChannelLabel.size();
    emit Information_signals(post == 1 ? tr("验后数据采集中...") : tr("验前数据采集中..."));
    const int interval = qMax(AcquisitionDevice.ScanInterval, 1);
    const int minutes = post == 1 ? CalibrationMinutes : StabilityMinutes;
    // A 10-minute pass at a 3 s interval takes 600 / 3 + 1 = 201 samples, both ends of the span
    // included, and the countdown starts at 603 s.
    const int samples = minutes * 60 / interval + 1;
    CountDown.store(samples * interval);
    for (int k = 0; k < samples; ++k) {
        QElapsedTimer clock;
        clock.start();
        QStringList values;
        if (!Instruments->CollectionGetData(values, error) || stopped())
            return false;
        double tref = 0;
        if (!Instruments->CriteriaGetData(tref, error) || stopped())
            return false;
        // A reading with the wrong number of channels ends the pass with false, and the run fails.
        if (values.size() != channels) {
            emit Information_signals(tr("采集数据与通道数不符，数据异常！"));
            return false;
        }
        // Queued to TempDate_slots in the GUI thread; a queued connection carries copies of the
        // arguments.
        emit TempDate_signals(point, batch, post, tref, values);
        // Each sample is paced from its own start, so the read time counts toward the interval.
        // The 1 ms poll lets a stop end the wait promptly.
        const int wait = DriverTiming::limit(SampleInterval, interval * 1000);
        while (clock.elapsed() < wait) {
            if (stopped())
                return false;
            DriverTiming::sleep(SamplePoll, 1);
        }
    }
    qDebug() << (post == 1 ? "验后数据采集结束" : "验前数据采集结束");
    return true;
}

void Calibration::therad_StartUp()
{
    QString error = tr("中断退出!");
    // The start dialog refuses such devices; a record that slipped through fails like a device
    // that does not open.
    const bool usable = Instruments->CollectionDevice() && AcquisitionDevice.ScanInterval >= 1;
    if (!usable || !Instruments->DeviceOpen(error)) {
        if (!usable)
            error = tr("采集设备打开失败,请重试!");
        qDebug() << error;
        if (!Exiting.load())
            emit Tell_signals(TitleNotice, error);
        // This is the worker thread, so the button is reset through onGui; WorkerBusy goes false
        // last.
        onGui([this] { ui->pushButton_StartUp->setText(tr("启动")); });
        WorkerBusy.store(false);
        return;
    }

    bool outcome = true;
    // Set points are the outer loop and batches the inner one, so at every set point each batch
    // after the first asks for a probe change.
    for (int i = 0; i < Dots.size() && outcome; ++i) {
        const double dot = Dots.at(i);
        if (!Instruments->FieldSetTemp(dot, error)) {
            outcome = false;
            break;
        }
        if (!Instruments->CriteriaDevice()) {
            const QString text = f(dot, DataAccuracy + 1);
            onGui([this, text] { ui->lineEdit_CriteriaTemp->setText(text); });
        }
        for (int j = 0; j < BatchNum && outcome; ++j) {
            if (j > 0)
                WaitMessageBox(TitleNotice, tr("请更换下一批次探头，更换好后点击确定按钮继续！"));
            if (!Instruments->BatchChannelSet(j, error) || !StabilityWait(error)) {
                outcome = false;
                break;
            }
            // Moves the state to Repeat before the first pre pass, and fails if a stop came during
            // the waits.
            if (!setRunState(HandShake::Repeat)) {
                outcome = false;
                break;
            }
            for (;;) {
                // AwaitVerdict is set before FrontJudge_signals is sent. Set after it, a quick
                // GoOn from the window would be overwritten, and the worker would wait forever.
                if (!GetScanData(i, j, 0, error) || !setRunState(HandShake::AwaitVerdict)) {
                    outcome = false;
                    break;
                }
                emit FrontJudge_signals(j);
                // The window answers with GoOn, Repeat or Stop. Repeat runs the pass again, Stop
                // fails the run, and GoOn leads to the post pass.
                while (RunState.load() == HandShake::AwaitVerdict)
                    DriverTiming::sleep(VerdictPoll, 100);
                const HandShake verdict = RunState.load();
                if (verdict == HandShake::Repeat)
                    continue;
                if (verdict == HandShake::Stop)
                    outcome = false;
                break;
            }
            if (!outcome)
                break;
            // Moves the state off GoOn, and fails on a stop, before the post pass begins.
            if (!setRunState(HandShake::AwaitVerdict) || !GetScanData(i, j, 1, error)) {
                outcome = false;
                break;
            }
        }
    }

    // Sampling is over, however it ended: nothing more is counted down while the run ends.
    CountDown.store(0);
    // At the program's end the exit's hook removes the rows itself once the worker is joined.
    if (!Exiting.load()) {
        // Set before the signal, so the window's clearing of it cannot come first.
        SaveFlag.store(true);
        if (outcome)
            emit SaveData_signals();
        else
            emit DeleteData_signals();
        emit Information_signals(tr("校准结束，设备关闭连接！"));
        while (SaveFlag.load() && !Exiting.load())
            DriverTiming::sleep(SavePoll, 10);
    }
    // A run the program's end stopped leaves the source where a stopped run leaves it.
    if (Exiting.load())
        outcome = false;

    // Cooling follows only a run that succeeded, when cooling is enabled and a field device
    // exists.
    if (outcome && CoolingEnable && Instruments->FieldDevice()) {
        QString coolingError;
        outcome = Instruments->FieldDevice()->SetTemp(CoolingTemp, coolingError);
        if (!outcome)
            error = coolingError;
    }
    // A stop ends quietly. Every other failure sends its error to Tell_slots, which audits it.
    if (!outcome && !stopped())
        emit Tell_signals(TitleNotice, error);
    Instruments->CloseAll();
    onGui([this] {
        ui->pushButton_StartUp->setText(tr("启动"));
        // The start button stays disabled after a run, so a dialog runs one calibration.
        ui->pushButton_StartUp->setEnabled(false);
        CountDown.store(0);
        ui->lcdNumber->display(0);
    });
    WorkerBusy.store(false);
}
