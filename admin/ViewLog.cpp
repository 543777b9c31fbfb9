#include "ViewLog.h"
#include "ui_ViewLog.h"

#include <QDateTime>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPalette>
#include <QStyle>

#include "AuditReport.h"
#include "Struct_Context.h"
#include "ToolDb.h"

namespace {

const char *const TimeFormat = "yyyy-MM-dd HH:mm:ss";

ViewLog::SaveFileDialog &saveFileDialog()
{
    static ViewLog::SaveFileDialog dialog = [](QWidget *parent, const QString &caption) {
        return QFileDialog::getSaveFileName(
            parent, caption, QString(), ViewLog::tr("PDF文件 (*.pdf)"));
    };
    return dialog;
}

// How many rows Tool::getAuditLog finds before its limit (the same filter); -1 when it cannot tell.
qint64 countAuditLog(
    const QString &from, const QString &to, const QString &operatorName, const QString &type)
{
    QList<qint64> counts;
    auto readCount = [](const ToolDb::Row &row) { return row.value(0).toLongLong(); };
    const bool ok = from.isEmpty()
        ? ToolDb::read(counts, QStringLiteral("select count(*) from AuditLog"), {}, readCount)
        : ToolDb::read(counts,
            QStringLiteral("select count(*) from AuditLog where (Time Between ? and ?) and "
                           "Operator = ? and Type like '%' || ? || '%'"),
            { from, to, operatorName, type }, readCount);
    return ok && counts.size() == 1 ? counts.first() : -1;
}

} // namespace

void ViewLog::setSaveFileDialog(SaveFileDialog dialog)
{
    saveFileDialog() = std::move(dialog);
}

ViewLog::ViewLog(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::ViewLog)
    , m_titleNotice(tr("提示"))
    , SearchEnd(QStringLiteral("2040-01-01 01:01:59"))
    , SearchStart(QStringLiteral("2020-01-01 01:01:00"))
{
    ui->setupUi(this);
    // Shown above the table only when the search found more rows than the page shows.
    m_limitLabel = new QLabel(this);
    m_limitLabel->setObjectName(QStringLiteral("label_Limit"));
    m_limitLabel->setStyleSheet(QStringLiteral("color: rgb(200, 0, 0);"));
    m_limitLabel->hide();
    ui->verticalLayout->insertWidget(1, m_limitLabel);
    // The type filter keeps room for a type word ("用户管理", "System settings") when the row
    // is short of room, instead of shrinking to a sliver.
    QLineEdit *type = ui->lineEdit_Type;
    type->ensurePolished();
    const QFontMetrics metrics = type->fontMetrics();
    type->setMinimumWidth(qMax(metrics.horizontalAdvance(QString(6, QChar(0x4E2D))),
                              16 * metrics.averageCharWidth())
        + 2 * type->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, type)
        + 2 * metrics.averageCharWidth());
    // At the page's type size the filters need more than a laptop's page is wide: there they
    // take two rows rather than squeeze a field.
    ensurePolished();
    int left = 0;
    int right = 0;
    ui->verticalLayout->getContentsMargins(&left, nullptr, &right, nullptr);
    m_oneRowWidth = ui->horizontalLayout_DeviceName1->minimumSize().width() + left + right;
    m_secondRow = new QHBoxLayout;
    m_secondRow->setObjectName(QStringLiteral("horizontalLayout_Filters2"));
    m_secondRow->setSpacing(ui->horizontalLayout_DeviceName1->spacing());
    m_secondRow->addStretch(1);
    ui->verticalLayout->insertLayout(
        ui->verticalLayout->indexOf(ui->horizontalLayout_DeviceName1) + 1, m_secondRow);
    placeFilters(false);
    m_leastSize = ui->verticalLayout->totalMinimumSize();
    placeFilters(true);
    // The page's least size is its own (minimumSizeHint), not that of the one row.
    ui->verticalLayout->setSizeConstraint(QLayout::SetNoConstraint);
    setAutoFillBackground(true);
    setPalette(QPalette(QColor(240, 240, 240)));
    connect(ui->pushButton_Search, &QPushButton::clicked, this, &ViewLog::pt_Search_clicked);
    InitOperator();
    InitTable();
    ShowTable(QString(), QString(), QString(), QString());
}

ViewLog::~ViewLog()
{
    delete ui;
}

QSize ViewLog::minimumSizeHint() const
{
    return m_leastSize.isValid() ? m_leastSize : QWidget::minimumSizeHint();
}

void ViewLog::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeFilters(width() >= m_oneRowWidth);
}

void ViewLog::placeFilters(bool oneRow)
{
    if (oneRow == m_oneRow)
        return;
    m_oneRow = oneRow;
    QHBoxLayout *first = ui->horizontalLayout_DeviceName1;
    QLayout *groups[] = { ui->horizontalLayout_Operator, ui->horizontalLayout_Type };
    QHBoxLayout *from = oneRow ? m_secondRow : first;
    for (QLayout *group : groups) {
        from->removeItem(group);
        group->setParent(nullptr);
    }
    from->removeWidget(ui->pushButton_Search);
    // One row: start, end, operator, type, the spacer, 查询; two rows: start and end above,
    // operator, type, a stretch and 查询 below.
    QHBoxLayout *to = oneRow ? first : m_secondRow;
    const int at = oneRow ? 2 : 0;
    to->insertLayout(at, groups[0]);
    to->insertLayout(at + 1, groups[1]);
    to->addWidget(ui->pushButton_Search);
}

void ViewLog::SetData(Struct_Context *context)
{
    m_context = context;
    Tool::saveAuditLog(m_context->CurrentUser.Name, tr("日志管理"), tr("查看审计文档"));
}

void ViewLog::InitOperator()
{
    QList<Tool::Struct_UesrManagement> users;
    if (!Tool::getUesrManagement(users, QString()))
        return;
    for (const Tool::Struct_UesrManagement &user : qAsConst(users))
        ui->comboBox_Operator->insertItem(0, user.Name);
}

void ViewLog::InitTable()
{
    QTableWidget *table = ui->tableWidget_List;
    table->setColumnCount(4);
    table->setHorizontalHeaderLabels(
        { tr("操作时间"), tr("操作人"), tr("操作类型"), tr("详细信息") });
    table->verticalHeader()->setHidden(true);
    table->setColumnWidth(0, 250);
    table->setColumnWidth(1, 150);
    table->setColumnWidth(2, 280);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    ui->dateTimeEdit_Start->setDateTime(
        QDateTime::fromString(SearchStart, QLatin1String(TimeFormat)));
    ui->dateTimeEdit_End->setDateTime(QDateTime::fromString(SearchEnd, QLatin1String(TimeFormat)));
}

void ViewLog::ShowTable(QString start, QString end, QString operatorName, QString type)
{
    QTableWidget *table = ui->tableWidget_List;
    table->setRowCount(0);
    m_limitNote.clear();
    m_limitLabel->hide();
    QList<Tool::Struct_AuditLog> rows;
    if (!Tool::getAuditLog(rows, start, end, operatorName, type))
        return;
    if (rows.size() >= Tool::AuditLogLimit) {
        const qint64 total = countAuditLog(start, end, operatorName, type);
        if (total > rows.size()) {
            m_limitNote = tr("日志中共有%1条符合条件的记录，仅显示最新的%2条。")
                              .arg(total)
                              .arg(rows.size());
            m_limitLabel->setText(m_limitNote);
            m_limitLabel->show();
        }
    }
    // Oldest first from the reader: each goes on top, so the newest ends there.
    table->setUpdatesEnabled(false);
    for (const Tool::Struct_AuditLog &row : qAsConst(rows)) {
        table->insertRow(0);
        const QString cells[] = { row.Time, row.Operator, row.Type, row.Details };
        for (int c = 0; c < 4; ++c) {
            // A text wider than its column (a gap's times, a long list of channels) is cut in
            // the table and whole in its tooltip.
            auto *item = new QTableWidgetItem(cells[c]);
            item->setToolTip(cells[c]);
            table->setItem(0, c, item);
        }
    }
    table->setUpdatesEnabled(true);
    table->horizontalHeader()->setStretchLastSection(false);
    table->horizontalHeader()->setStretchLastSection(true);
}

QList<Tool::Struct_AuditLog> ViewLog::shownRows() const
{
    QList<Tool::Struct_AuditLog> rows;
    const QTableWidget *table = ui->tableWidget_List;
    for (int r = 0; r < table->rowCount(); ++r) {
        auto text = [table, r](int c) {
            const QTableWidgetItem *item = table->item(r, c);
            return item ? item->text() : QString();
        };
        rows.append({ text(0), text(1), text(2), text(3) });
    }
    return rows;
}

void ViewLog::pt_Search_clicked()
{
    // The editors show minutes only; their seconds stay those first set (00 and 59).
    SearchStart = ui->dateTimeEdit_Start->dateTime().toString(QLatin1String(TimeFormat));
    SearchEnd = ui->dateTimeEdit_End->dateTime().toString(QLatin1String(TimeFormat));
    SearchOperator = ui->comboBox_Operator->currentText();
    SearchType = ui->lineEdit_Type->text();
    ShowTable(SearchStart, SearchEnd, SearchOperator, SearchType);
    if (m_context)
        Tool::saveAuditLog(m_context->CurrentUser.Name, tr("日志管理"), tr("查询日志"));
}

void ViewLog::SavePDF()
{
    if (!m_context || !m_context->CurrentUser.DownloadLog)
        return;
    const QString path = saveFileDialog()(this, tr("保存文件"));
    if (path.isEmpty())
        return;
    if (!AuditReport::write(
            path, shownRows(), m_limitNote, QDateTime::currentDateTime(), m_context->Version)) {
        QMessageBox::information(this, tr("警告"), tr("保存失败！"), QMessageBox::Ok);
        return;
    }
    Tool::saveAuditLog(m_context->CurrentUser.Name, tr("日志管理"), tr("下载审计文档"));
    QMessageBox::information(this, m_titleNotice, tr("保存成功！"), QMessageBox::Ok);
}
