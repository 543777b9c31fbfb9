/*
 * Exercises the audit-log page and its PDF report against a real database in a temporary folder.
 * init opens a fresh database for each test, empties AuditLog and sets up a context whose Admin
 * user may view and download the log; page() builds a ViewLog over that context and insert() seeds
 * rows. The tests drive the page through its child widgets, found by object name, then read the
 * rows it shows or count the audit rows it wrote itself. Reports are checked with the pdfinfo and
 * pdftotext tools, through poppler() and PdfWords. The save-file dialog is replaced by a function,
 * and ModalResponder answers the message boxes SavePDF shows.
 */
#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include "AuditReport.h"
#include "Fonts.h"
#include "ModalResponder.h"
#include "Struct_Context.h"
#include "TestDatabase.h"
#include "Tool.h"
#include "ViewLog.h"
#include "support/LongLabels.h"
#include "support/PdfWords.h"

namespace {

// Binds each row's four strings in the column order of AuditLog and runs the prepared insert once
// per row, all inside one transaction committed at the end.
void insert(const QList<QStringList> &rows)
{
    QSqlDatabase::database().transaction();
    QSqlQuery q;
    q.prepare(QStringLiteral("insert into AuditLog values (?,?,?,?)"));
    for (const QStringList &row : rows) {
        for (const QString &v : row)
            q.addBindValue(v);
        q.exec();
    }
    QSqlDatabase::database().commit();
}

// Projects the page's shown rows, in shown order, onto one field: 0 time, 1 operator, 2 type, any
// other value details.
QStringList column(const ViewLog &page, int c)
{
    QStringList out;
    for (const Tool::Struct_AuditLog &row : page.shownRows())
        out << (c == 0 ? row.Time : c == 1 ? row.Operator : c == 2 ? row.Type : row.Details);
    return out;
}

// Runs a poppler tool on a file; its standard output.
QString poppler(const QString &tool, const QStringList &args)
{
    QProcess p;
    p.start(tool, args);
    // Waits at most 60 s; a tool that is missing or still running leaves the output empty or
    // partial.
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Page count from pdfinfo's "Pages:" line, or -1 when that line is absent, as when the tool could
// not run.
int pages(const QString &pdf)
{
    const QString info = poppler(QStringLiteral("pdfinfo"), { pdf });
    const QRegularExpressionMatch m
        = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

} // namespace

class TestViewLog : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void operatorsInsertedOnTop();
    void showsNewestFirst();
    void searchesADayWithItsSeconds();
    void typeIsAPart();
    void longLogShowsTheNewest();
    void reportPages_data();
    void reportPages();
    void reportOfTheShownRows();
    void reportIntoAMissingFolder();
    void reportLosesNoText();
    void longLabelsWholeAndApart();
    void longRowsWholeInTheirTooltips();
    void typeFilterKeepsRoomForATypeWord();

private:
    std::unique_ptr<ViewLog> page();
    QString dir() const { return m_dir->path(); }
    int auditRows(const QString &details);

    // Made fresh by init for every test and deleted by cleanup after the database in it is closed.
    std::unique_ptr<QTemporaryDir> m_dir;
    // page() hands the page a pointer to this member, so changes made after the page is built,
    // such as withdrawing DownloadLog, reach the page.
    Struct_Context m_context;
};

void TestViewLog::init()
{
    m_dir.reset(new QTemporaryDir);
    QVERIFY(TestDatabase::openDefault(dir()));
    // Emptying AuditLog lets every count and shown list start from only the rows the test inserts.
    QVERIFY(QSqlQuery().exec(QStringLiteral("delete from AuditLog")));
    m_context = Struct_Context();
    m_context.CurrentUser.Name = QStringLiteral("Admin");
    m_context.CurrentUser.ViewLog = true;
    m_context.CurrentUser.DownloadLog = true;
    // By default the save dialog answers with an empty path; tests that want a report file install
    // their own function.
    ViewLog::setSaveFileDialog([](QWidget *, const QString &) { return QString(); });
}

void TestViewLog::cleanup()
{
    // The database is closed before the folder holding it is removed.
    TestDatabase::closeDefault();
    m_dir.reset();
}

std::unique_ptr<ViewLog> TestViewLog::page()
{
    auto p = std::make_unique<ViewLog>();
    // The page takes its user and rights from the context given here.
    p->SetData(&m_context);
    return p;
}

int TestViewLog::auditRows(const QString &details)
{
    QSqlQuery q;
    q.prepare(
        QStringLiteral("select count(*) from AuditLog where Type = '日志管理' and Details = ?"));
    q.addBindValue(details);
    // Counts the page's own 日志管理 rows with the given details; a failed query gives -1, so it
    // cannot pass as 0 or 1.
    return q.exec() && q.next() ? q.value(0).toInt() : -1;
}

void TestViewLog::operatorsInsertedOnTop()
{
    Tool::Struct_UesrManagement user;
    user.Name = QStringLiteral("Op1");
    // Op1 then Op2 are added; with Admin already there the combo holds three names, the latest
    // added on top and Admin last.
    QVERIFY(Tool::addUesrManagement(user));
    user.Name = QStringLiteral("Op2");
    QVERIFY(Tool::addUesrManagement(user));
    auto p = page();
    auto *combo = p->findChild<QComboBox *>(QStringLiteral("comboBox_Operator"));
    QCOMPARE(combo->count(), 3);
    QCOMPARE(combo->itemText(0), QStringLiteral("Op2"));
    QCOMPARE(combo->itemText(2), QStringLiteral("Admin"));
    QCOMPARE(combo->currentText(), QStringLiteral("Admin")); // the first read stays current
}

void TestViewLog::showsNewestFirst()
{
    // Inserted out of time order, so the shown order comes from sorting by time, newest first.
    insert({ { "2024-05-02 10:00:00", "Admin", "用户登录", "b" },
        { "2024-05-01 10:00:00", "Admin", "用户登录", "a" },
        { "2024-05-03 10:00:00", "Admin", "用户登录", "c" } });
    auto p = page();
    // Only the three inserted rows show.
    QCOMPARE(column(*p, 3), (QStringList { "c", "b", "a" }));
    // The row of opening the page shows after the next search, not yet.
    QCOMPARE(auditRows(QStringLiteral("查看审计文档")), 1);
}

void TestViewLog::searchesADayWithItsSeconds()
{
    insert({ { "2024-04-30 23:59:59", "Admin", "t", "before" },
        { "2024-05-01 00:00:00", "Admin", "t", "first" },
        { "2024-05-01 23:59:59", "Admin", "t", "last" },
        { "2024-05-01 12:00:00", "Other", "t", "other operator" },
        { "2024-05-02 00:00:00", "Admin", "t", "after" } });
    auto p = page();
    auto *start = p->findChild<QDateTimeEdit *>(QStringLiteral("dateTimeEdit_Start"));
    auto *end = p->findChild<QDateTimeEdit *>(QStringLiteral("dateTimeEdit_End"));
    // As a user sets them: date, hour and minute; the hidden seconds stay 00 and 59.
    start->setDateTime(QDateTime(QDate(2024, 5, 1), QTime(0, 0, start->time().second())));
    end->setDateTime(QDateTime(QDate(2024, 5, 1), QTime(23, 59, end->time().second())));
    p->findChild<QComboBox *>(QStringLiteral("comboBox_Operator"))->setCurrentText("Admin");
    p->findChild<QPushButton *>(QStringLiteral("pushButton_Search"))->click();
    // Both ends are inclusive to the second: the day's first and last seconds show, while the
    // seconds just before and after and the other operator's row do not.
    QCOMPARE(column(*p, 3), (QStringList { "last", "first" }));
    // The search writes one 查询日志 audit row of its own.
    QCOMPARE(auditRows(QStringLiteral("查询日志")), 1);
}

void TestViewLog::typeIsAPart()
{
    insert({ { "2024-05-01 10:00:00", "Admin", "日志管理", "log" },
        { "2024-05-01 11:00:00", "Admin", "报告管理", "report" },
        { "2024-05-01 12:00:00", "Admin", "用户登录", "login" } });
    auto p = page();
    // A part of a type matches: 管理 finds 日志管理 and 报告管理 but not 用户登录.
    p->findChild<QLineEdit *>(QStringLiteral("lineEdit_Type"))->setText(QStringLiteral("管理"));
    p->findChild<QComboBox *>(QStringLiteral("comboBox_Operator"))->setCurrentText("Admin");
    p->findChild<QPushButton *>(QStringLiteral("pushButton_Search"))->click();
    // The page's own row of opening it is a 日志管理 row too.
    QCOMPARE(column(*p, 3).mid(1), (QStringList { "report", "log" }));
    // The opening row is the newest, since it is written at the current time.
    QCOMPARE(column(*p, 3).first(), QStringLiteral("查看审计文档"));
}

void TestViewLog::longLogShowsTheNewest()
{
    QList<QStringList> rows;
    const QDateTime start(QDate(2023, 1, 1), QTime(0, 0));
    // Rows one second apart, each detail holding its offset, so a detail tells the row's age.
    for (int i = 0; i < 10050; ++i)
        rows.append({ start.addSecs(i).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")),
            QStringLiteral("Admin"), QStringLiteral("t"), QString::number(i) });
    insert(rows);
    auto p = page();
    const QStringList details = column(*p, 3);
    // The page keeps only the newest Tool::AuditLogLimit rows: 10049 down to 49 is 10001 rows, so
    // 0 to 48 are left out.
    QCOMPARE(details.size(), Tool::AuditLogLimit);
    QCOMPARE(details.first(), QStringLiteral("10049"));
    QCOMPARE(details.last(), QStringLiteral("49"));
    // The page says that the log holds more, and so does its report.
    const QString note = QStringLiteral("日志中共有10050条符合条件的记录，仅显示最新的10001条。");
    QCOMPARE(p->limitNote(), note);
    auto *label = p->findChild<QLabel *>(QStringLiteral("label_Limit"));
    // The note is also shown in label_Limit.
    QVERIFY(label && !label->isHidden());
    QCOMPARE(label->text(), note);
    const QString pdf = QDir(dir()).filePath(QStringLiteral("long.pdf"));
    ViewLog::setSaveFileDialog([pdf](QWidget *, const QString &) { return pdf; });
    {
        // ModalResponder answers OK to the box SavePDF shows and records what it saw; the block
        // ends it before the next search.
        ModalResponder responder;
        responder.answer(QStringLiteral("OK"));
        p->SavePDF();
        QCOMPARE(responder.seen().value(0).text, QStringLiteral("保存成功！"));
    }
    // Only page 1 is read (-l 1), so the note must be on the report's first page.
    const QString first = poppler(QStringLiteral("pdftotext"),
        { QStringLiteral("-l"), QStringLiteral("1"), pdf, QStringLiteral("-") });
    QVERIFY2(first.contains(note), qPrintable(first));

    // A search that finds no more than the page shows says nothing.
    auto *from = p->findChild<QDateTimeEdit *>(QStringLiteral("dateTimeEdit_Start"));
    // Starting 3600 s after the first row leaves at most 6450 of the generated rows, fewer than
    // the limit.
    from->setDateTime(QDateTime(QDate(2023, 1, 1), QTime(1, 0, from->time().second())));
    p->findChild<QComboBox *>(QStringLiteral("comboBox_Operator"))->setCurrentText("Admin");
    p->findChild<QPushButton *>(QStringLiteral("pushButton_Search"))->click();
    QVERIFY(column(*p, 3).size() < Tool::AuditLogLimit);
    QVERIFY(p->limitNote().isEmpty());
    // A search under the limit clears the note and hides the label again.
    QVERIFY(label->isHidden());
}

void TestViewLog::reportPages_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("expectedPages");
    // Even an empty report has one page; 30 rows need a second.
    QTest::newRow("no rows") << 0 << 1;
    QTest::newRow("30 rows") << 30 << 2;
}

void TestViewLog::reportPages()
{
    QFETCH(int, rows);
    QFETCH(int, expectedPages);
    QList<Tool::Struct_AuditLog> list;
    for (int i = 0; i < rows; ++i)
        list.append({ QStringLiteral("2024-05-01 10:00:%1").arg(i, 2, 10, QLatin1Char('0')),
            QStringLiteral("Admin"), QStringLiteral("报告管理"), QStringLiteral("查看验证报告") });
    const QString pdf = QDir(dir()).filePath(QStringLiteral("audit.pdf"));
    QVERIFY(AuditReport::write(pdf, list));
    QCOMPARE(pages(pdf), expectedPages);
    const QString text = poppler(QStringLiteral("pdftotext"), { pdf, QStringLiteral("-") });
    // The title is printed once on each page, so its count equals the page count.
    QVERIFY2(text.count(QStringLiteral("审计报告")) == expectedPages, qPrintable(text));
    // Each row's details appear exactly once, none lost or repeated at the page break.
    QCOMPARE(text.count(QStringLiteral("查看验证报告")), rows);
}

void TestViewLog::reportOfTheShownRows()
{
    insert({ { "2024-05-01 10:00:00", "Admin", "日志管理", "最早的一行" },
        { "2024-05-02 10:00:00", "Admin", "系统设置", "修改语言为：English" } });
    auto p = page();
    const QString pdf = QDir(dir()).filePath(QStringLiteral("report.pdf"));
    ViewLog::setSaveFileDialog([pdf](QWidget *, const QString &) { return pdf; });
    ModalResponder responder;
    responder.answer(QStringLiteral("OK"));
    // SavePDF takes the shown rows, asks the stubbed dialog for a path and reports the result in a
    // message box.
    p->SavePDF();
    QCOMPARE(responder.seen().value(0).text, QStringLiteral("保存成功！"));
    // A successful download writes one 下载审计文档 audit row.
    QCOMPARE(auditRows(QStringLiteral("下载审计文档")), 1);
    const QString text = poppler(QStringLiteral("pdftotext"), { pdf, QStringLiteral("-") });
    QVERIFY2(text.contains(QStringLiteral("审计报告")), qPrintable(text));
    // Newest first, as on the page.
    QVERIFY2(
        text.indexOf(QStringLiteral("修改语言为")) < text.indexOf(QStringLiteral("最早的一行")),
        qPrintable(text));
    // Were the newer text missing, indexOf would give -1 and the order check above would pass;
    // this rules that out.
    QVERIFY(text.indexOf(QStringLiteral("修改语言为")) >= 0);
    // Made by this program, of this version, as its other PDF documents say.
    const QString info = poppler(QStringLiteral("pdfinfo"), { pdf });
    // The Creator line must end with the context's Version followed by the line end.
    QVERIFY2(info.contains(QRegularExpression(
                 QStringLiteral("Creator:\\s+MERVO Temp ") + m_context.Version + "\n")),
        qPrintable(info));

    // When this environment variable names a folder, the report is copied there to be looked at;
    // otherwise nothing is kept.
    const QString shots = qEnvironmentVariable("MERVO_SHOT_DIR");
    if (!shots.isEmpty())
        QFile::copy(pdf, QDir(shots).filePath(QStringLiteral("audit_report.pdf")));

    // Without the right, nothing happens.
    m_context.CurrentUser.DownloadLog = false;
    // Removing the file first lets the next check tell whether SavePDF wrote anything.
    QVERIFY(QFile::remove(pdf));
    p->SavePDF();
    QVERIFY(!QFile::exists(pdf));
}

void TestViewLog::reportIntoAMissingFolder()
{
    auto p = page();
    // Captures this, so dir() is read when the dialog is asked.
    ViewLog::setSaveFileDialog([this](QWidget *, const QString &) {
        return QDir(dir()).filePath(QStringLiteral("missing/audit.pdf"));
    });
    ModalResponder responder;
    responder.answer(QStringLiteral("OK"));
    p->SavePDF();
    // Writing into a folder that does not exist fails: the page shows a 警告 box with 保存失败！ and logs
    // no download.
    QCOMPARE(responder.seen().value(0).text, QStringLiteral("保存失败！"));
    QCOMPARE(responder.seen().value(0).title, QStringLiteral("警告"));
    QCOMPARE(auditRows(QStringLiteral("下载审计文档")), 0);
}

// Long texts wrap within their column and go on over the next page; nothing is clipped, and every
// page says which of how many it is and when it was printed.
// Rows naming channels by long labels (a configuration's change, an operator's long name): every
// word printed at 6 points or more, none over another, none outside the page's margins.
void TestViewLog::longLabelsWholeAndApart()
{
    QList<Tool::Struct_AuditLog> list;
    int i = 0;
    // Four rows: label lengths 45 and 64, each in Latin and in Chinese letters; for Chinese the
    // length is divided by 3, giving 15 and 21.
    for (int length : { 45, 64 }) {
        for (bool chinese : { false, true }) {
            const QStringList labels = LongLabels::labels(4, chinese ? length / 3 : length, chinese);
            list.append({ QStringLiteral("2024-05-01 10:00:%1").arg(i++, 2, 10, QLatin1Char('0')),
                labels.first(), labels.at(1), QStringLiteral("修改通道配置：") + labels.join(',') });
        }
    }
    const QString pdf = QDir(dir()).filePath(QStringLiteral("labels.pdf"));
    QVERIFY(AuditReport::write(pdf, list, QString(), QDateTime::currentDateTime()));
    const int total = pages(pdf);
    // One smallest print size per page, so the list's size must equal the page count.
    const QList<double> smallest = PdfWords::smallestPrint(pdf);
    QCOMPARE(smallest.size(), total);
    // A4 upright, within margins of 30 points.
    const QRectF body(30, 30, 595 - 60, 842 - 60);
    for (int page = 1; page <= total; ++page) {
        const QString where = QStringLiteral("page %1: ").arg(page);
        QVERIFY2(smallest.at(page - 1) >= 5.95,
            qPrintable(where + QString::number(smallest.at(page - 1)) + " pt"));
        const QList<PdfWords::Word> words = PdfWords::words(pdf, page);
        QVERIFY(!words.isEmpty());
        const QStringList overprinted = PdfWords::overlaps(words);
        QVERIFY2(overprinted.isEmpty(), qPrintable(where + overprinted.join('\n')));
        const QStringList out = PdfWords::outside(words, body);
        QVERIFY2(out.isEmpty(), qPrintable(where + out.join('\n')));
    }
}

void TestViewLog::reportLosesNoText()
{
    // The 335 characters of a configuration's 30 channel names, as the channel page writes them.
    QStringList names;
    // Numbered 01 to 30, zero-padded, so every name has the same length.
    for (int i = 1; i <= 30; ++i)
        names << QStringLiteral("柜内测温探头%1号").arg(i, 2, 10, QLatin1Char('0'));
    QString detail = QStringLiteral("添加长名称配置ABCDEFGHIJ通道：") + names.join(QLatin1Char(','));
    // Padded with X to exactly 335 characters, the length checked next.
    detail += QString(335 - detail.size(), QLatin1Char('X'));
    QCOMPARE(detail.size(), 335);
    // Longer than a whole page, and a word without a break longer than its column.
    QString huge;
    // Numbered sentences are appended until the text reaches 4500 characters.
    for (int i = 0; huge.size() < 4500; ++i)
        huge += QStringLiteral("第%1行记录的说明文字，").arg(i);
    // 123 characters with no break; END at its tail shows the end of the word survives being cut
    // across lines.
    const QString word = QString(120, QLatin1Char('W')) + QStringLiteral("END");
    QList<Tool::Struct_AuditLog> list;
    // Forty ordinary rows, with the long detail at 3, the long type at 7, the huge text at 18 and
    // the unbroken word at 25.
    for (int i = 0; i < 40; ++i) {
        QString text = QStringLiteral("普通的一行%1").arg(i);
        if (i == 3)
            text = detail;
        if (i == 18)
            text = huge;
        if (i == 25)
            text = word;
        const QString type
            = i == 7 ? QStringLiteral("一个很长很长的操作类型名称会换行显示") : QStringLiteral("通道设置");
        list.append({ QStringLiteral("2024-05-01 10:00:%1").arg(i, 2, 10, QLatin1Char('0')),
            QStringLiteral("Admin"), type, text });
    }
    const QString pdf = QDir(dir()).filePath(QStringLiteral("long.pdf"));
    // A fixed print time, so the footer of each page can be matched exactly.
    const QDateTime printed(QDate(2026, 12, 13), QTime(1, 50, 7));
    QVERIFY(AuditReport::write(pdf, list, QString(), printed));
    const int total = pages(pdf);
    // These texts need at least four pages.
    QVERIFY2(total >= 4, qPrintable(QString::number(total)));

    // Every page: its number of the total, and the print time.
    for (int page = 1; page <= total; ++page) {
        // -f and -l both set to the same page read that page alone.
        const QString text = poppler(QStringLiteral("pdftotext"),
            { QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                QString::number(page), pdf, QStringLiteral("-") });
        QVERIFY2(text.contains(QStringLiteral("%1/%2").arg(page).arg(total)), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("打印时间：2026-12-13 01:50:07")), qPrintable(text));
    }
    // The details column, page after page, is every detail in full and in order.
    const AuditReport::Geometry g = AuditReport::geometry();
    // 30 / 72 × 300 = 125 pixels.
    const int margin = 125; // 30 points at 300 dpi
    QString column;
    // Each page is cropped to the details column between the body's top and bottom; the geometry's
    // positions are added to the margin, so they count from the page's printable area in 300-dpi
    // pixels.
    for (int page = 1; page <= total; ++page)
        column += poppler(QStringLiteral("pdftotext"),
            { QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-f"),
                QString::number(page), QStringLiteral("-l"), QString::number(page),
                QStringLiteral("-x"), QString::number(margin + g.detailsLeft), QStringLiteral("-y"),
                QString::number(margin + g.bodyTop), QStringLiteral("-W"),
                QString::number(g.detailsWidth), QStringLiteral("-H"),
                QString::number(g.bodyBottom - g.bodyTop), pdf, QStringLiteral("-") });
    QString expected;
    for (const Tool::Struct_AuditLog &row : list)
        expected += row.Details;
    const QRegularExpression blank(QStringLiteral("\\s+"));
    // Wrapping adds line breaks, so whitespace is stripped from both sides; the cropped column
    // must then equal every detail joined in list order.
    column.remove(blank);
    expected.remove(blank);
    QCOMPARE(column, expected);
    // The long type wraps in its column as well (columns 9c to 15c, c = details left / 15).
    const int c = g.detailsLeft / 15;
    // Reads page 1 only, in a strip 6c wide starting at 9c.
    QString types = poppler(QStringLiteral("pdftotext"),
        { QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-l"), QStringLiteral("1"),
            QStringLiteral("-x"), QString::number(margin + 9 * c), QStringLiteral("-y"),
            QString::number(margin + g.bodyTop), QStringLiteral("-W"), QString::number(6 * c),
            QStringLiteral("-H"), QString::number(g.bodyBottom - g.bodyTop), pdf,
            QStringLiteral("-") });
    QVERIFY2(types.remove(blank).contains(QStringLiteral("一个很长很长的操作类型名称会换行显示")),
        qPrintable(types));
    // A page's first lines, a row continued from the page before included, read with their time
    // and operator.
    const QRegularExpression timeAndOperator(QStringLiteral("^2024-05-0110:00:\\d\\dAdmin"));
    for (int page = 1; page <= total; ++page) {
        // A 120-pixel strip, about 29 points, across the first 9c of each page's body, where the
        // time and operator columns lie.
        QString top = poppler(QStringLiteral("pdftotext"),
            { QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-f"),
                QString::number(page), QStringLiteral("-l"), QString::number(page),
                QStringLiteral("-x"), QString::number(margin), QStringLiteral("-y"),
                QString::number(margin + g.bodyTop), QStringLiteral("-W"),
                QString::number(9 * c), QStringLiteral("-H"), QStringLiteral("120"), pdf,
                QStringLiteral("-") });
        // Each page's first lines, a continued row included, must start with a time and its
        // operator.
        QVERIFY2(timeAndOperator.match(top.remove(blank)).hasMatch(),
            qPrintable(QStringLiteral("page %1: %2").arg(page).arg(top)));
    }
    // The report's metadata, as pdfinfo prints it, includes 审计报告.
    QVERIFY(poppler(QStringLiteral("pdfinfo"), { pdf }).contains(QStringLiteral("审计报告")));

    const QString shots = qEnvironmentVariable("MERVO_SHOT_DIR");
    if (!shots.isEmpty())
        QFile::copy(pdf, QDir(shots).filePath(QStringLiteral("audit_report_long.pdf")));
}

// A row wider than the page (a gap the run could not scan, as the run writes it) is cut in the
// table on a laptop's width and shows whole in its tooltip, like every other cell.
void TestViewLog::longRowsWholeInTheirTooltips()
{
    const QString gap = QStringLiteral("通讯异常后继续采集：设备2_Fluke 2638A(SN 2638A-0001)，"
                                       "未采集2026-12-13 10:00:00至2026-12-13 10:01:00，共2次；"
                                       "设备3_LX30-RM(SN LX30RM-0002)，未采集2026-12-13 10:00:30至"
                                       "2026-12-13 10:01:00，共1次");
    insert({ { "2026-12-13 10:01:05", "Admin", "数据验证", gap },
        { "2026-12-13 10:02:00", "Admin", "日志管理", "查看审计文档" } });
    auto p = page();
    // 150 pixels less than a 1366-pixel screen, so the details column is narrower than the gap
    // text.
    p->resize(1366 - 150, 600);
    p->show();
    // Waits until the window is exposed before any column widths are read.
    QVERIFY(QTest::qWaitForWindowExposed(p.get()));
    auto *table = p->findChild<QTableWidget *>(QStringLiteral("tableWidget_List"));
    int gapRow = -1;
    for (int r = 0; r < table->rowCount(); ++r) {
        for (int c = 0; c < table->columnCount(); ++c)
            QCOMPARE(table->item(r, c)->toolTip(), table->item(r, c)->text());
        if (table->item(r, 3)->text() == gap)
            gapRow = r;
    }
    QVERIFY(gapRow >= 0);
    // The gap's row is indeed wider than its column here.
    QVERIFY(table->fontMetrics().horizontalAdvance(gap) > table->columnWidth(3));
}

// In the main window's page area on a laptop the filters are short of room: the type field still
// takes a type word whole (the filters take a second row), and the page fits the width; with
// room enough they keep one row.
void TestViewLog::typeFilterKeepsRoomForATypeWord()
{
    auto p = page();
    auto *type = p->findChild<QLineEdit *>(QStringLiteral("lineEdit_Type"));
    auto *start = p->findChild<QDateTimeEdit *>(QStringLiteral("dateTimeEdit_Start"));
    auto *search = p->findChild<QPushButton *>(QStringLiteral("pushButton_Search"));
    auto *table = p->findChild<QTableWidget *>(QStringLiteral("tableWidget_List"));
    p->show();
    QVERIFY(QTest::qWaitForWindowExposed(p.get()));
    // 1170 and 1280 wide windows, and 1920; both ways, as a window is made smaller and larger.
    for (int width : { 1160, 1270, 1910, 1160 }) {
        p->resize(width, 600);
        // QTRY_COMPARE retries until the window has taken the new width; processEvents then lets
        // the layout run before anything is measured.
        QTRY_COMPARE(p->width(), width);
        QCoreApplication::processEvents();
        const int word = type->fontMetrics().horizontalAdvance(QStringLiteral("用户管理"));
        // The field must fit 用户管理 plus one average character.
        QVERIFY2(type->contentsRect().width() >= word + type->fontMetrics().averageCharWidth(),
            qPrintable(QStringLiteral("%1 px for a word of %2 px at %3")
                           .arg(type->contentsRect().width())
                           .arg(word)
                           .arg(width)));
        // The type field stays left of the search button, the button inside the window, and the
        // filters above the table.
        QVERIFY(type->geometry().right() < search->geometry().left());
        QVERIFY(search->geometry().right() <= width);
        QVERIFY(type->geometry().bottom() < table->geometry().top());
        // Only at the widest size must the type field share the start time's row.
        if (width == 1910)
            QCOMPARE(type->geometry().top(), start->geometry().top());
    }
}

int main(int argc, char **argv)
{
    // A full QApplication, not a GUI-less one, since the tests show widgets.
    QApplication app(argc, argv);
    // Font substitutions are installed before any page is built, so both the widgets and the
    // reports use them.
    Fonts::installSubstitutions();
    TestViewLog test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_viewlog.moc"
