/*
 * Runs SQL on the driver's sqlite3 connection through one prepared statement at a time, as the
 * QSqlResult behind a QSqlQuery. Each result registers with its driver while it lives, so closing
 * the driver can finalize it. exec binds the values and takes the first step, so a SELECT's row 0
 * is loaded before any fetch; fetch steps forward, rewinds for anything earlier, and learns the
 * row count only when a step reaches the end. prepare accepts a single statement, while reset runs
 * a whole script and keeps its last statement as the result.
 */
#include "SqlCipherResult.h"
#include "SqlCipherDriver.h"

#include <QDateTime>
#include <QSqlError>
#include <QSqlField>

#include <sqlcipher/sqlite3.h>

namespace {

// Maps a declared type by substring, e.g. BIGINT to LongLong, DOUBLE PRECISION to Double,
// VARCHAR(20) to String; only an empty declaration, as for an expression column, falls back to the
// stored value's type.
QVariant::Type declaredType(const char *decl, int storage)
{
    const QString type = QString::fromLatin1(decl ? decl : "").toUpper();
    if (type.contains(QLatin1String("INT")))
        return QVariant::LongLong;
    if (type.contains(QLatin1String("REAL")) || type.contains(QLatin1String("FLOA"))
        || type.contains(QLatin1String("DOUB")))
        return QVariant::Double;
    if (type.contains(QLatin1String("BLOB")))
        return QVariant::ByteArray;
    if (!type.isEmpty())
        return QVariant::String;
    // buildRecord passes SQLITE_NULL here, so an expression column is typed String.
    switch (storage) {
    case SQLITE_INTEGER:
        return QVariant::LongLong;
    case SQLITE_FLOAT:
        return QVariant::Double;
    case SQLITE_BLOB:
        return QVariant::ByteArray;
    default:
        return QVariant::String;
    }
}

// True when the text holds nothing but blanks and SQL comments.
bool onlyBlanks(const QString &sql)
{
    int i = 0;
    const int n = sql.size();
    while (i < n) {
        const QChar c = sql.at(i);
        // Semicolons count as blanks: a tail of "; -- end" is blank, a tail of "; SELECT 2" is
        // not.
        if (c.isSpace() || c == QLatin1Char(';')) {
            ++i;
        } else if (c == QLatin1Char('-') && i + 1 < n && sql.at(i + 1) == QLatin1Char('-')) {
            while (i < n && sql.at(i) != QLatin1Char('\n'))
                ++i;
        } else if (c == QLatin1Char('/') && i + 1 < n && sql.at(i + 1) == QLatin1Char('*')) {
            const int end = sql.indexOf(QLatin1String("*/"), i + 2);
            // An unclosed block comment counts as text.
            if (end < 0)
                return false;
            i = end + 2;
        } else {
            return false;
        }
    }
    return true;
}

} // namespace

SqlCipherResult::SqlCipherResult(const SqlCipherDriver *driver)
    : QSqlResult(driver)
{
    // Registered so that SqlCipherDriver::close can release this statement before it closes the
    // file.
    driver->attach(this);
}

SqlCipherResult::~SqlCipherResult()
{
    // Detached only while the driver is still there; the statement is finalized either way.
    if (const SqlCipherDriver *d = cipherDriver())
        d->detach(this);
    finalize();
}

const SqlCipherDriver *SqlCipherResult::cipherDriver() const
{
    return static_cast<const SqlCipherDriver *>(driver());
}

void SqlCipherResult::release()
{
    finalize();
    // Leaves the query inactive, so it reports no rows until it is prepared and run again.
    setActive(false);
    setAt(QSql::BeforeFirstRow);
}

void SqlCipherResult::finalize()
{
    if (m_stmt) {
        sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
    }
    m_hasRow = false;
    m_done = false;
}

void SqlCipherResult::setStepError(int rc, const QString &what)
{
    sqlite3 *db = cipherDriver() ? cipherDriver()->connection() : nullptr;
    const QString text = db ? QString::fromUtf8(sqlite3_errmsg(db))
                            : QString::fromUtf8(sqlite3_errstr(rc));
    setLastError(QSqlError(what, text, QSqlError::StatementError, QString::number(rc)));
}

bool SqlCipherResult::prepareStatement(const QString &query)
{
    finalize();
    m_record.clear();
    m_tail.clear();
    m_rowsAffected = -1;
    m_hasInsertId = false;
    sqlite3 *db = cipherDriver() ? cipherDriver()->connection() : nullptr;
    if (!db) {
        setLastError(QSqlError(QStringLiteral("Driver not open"), QString(),
                               QSqlError::ConnectionError));
        return false;
    }
    const QByteArray utf8 = query.toUtf8();
    const char *tail = nullptr;
    // Compiles only the first statement, and tail points at the rest. Blank or comment-only text
    // succeeds with no statement, which exec treats as an empty statement.
    const int rc = sqlite3_prepare_v2(db, utf8.constData(), utf8.size(), &m_stmt, &tail);
    if (rc != SQLITE_OK) {
        setStepError(rc, QStringLiteral("Unable to prepare statement"));
        finalize();
        return false;
    }
    if (tail && *tail)
        m_tail = QString::fromUtf8(tail);
    buildRecord();
    return true;
}

void SqlCipherResult::buildRecord()
{
    m_record.clear();
    if (!m_stmt)
        return;
    const int columns = sqlite3_column_count(m_stmt);
    for (int i = 0; i < columns; ++i) {
        const QString name = QString::fromUtf8(sqlite3_column_name(m_stmt, i));
        const char *table = sqlite3_column_table_name(m_stmt, i);
        QSqlField field(name, declaredType(sqlite3_column_decltype(m_stmt, i), SQLITE_NULL),
                        QString::fromUtf8(table ? table : ""));
        m_record.append(field);
    }
}

bool SqlCipherResult::prepare(const QString &query)
{
    if (!prepareStatement(query))
        return false;
    // "SELECT 1;" passes; "SELECT 1; SELECT 2" fails here and leaves no statement.
    if (!onlyBlanks(m_tail)) {
        setLastError(QSqlError(QStringLiteral("Unable to prepare statement"),
                               QStringLiteral("A prepared query holds one statement only"),
                               QSqlError::StatementError));
        finalize();
        return false;
    }
    return true;
}

bool SqlCipherResult::bindAll()
{
    QVector<QVariant> &values = boundValues();
    // The values must match the placeholders exactly, in count and in order; SQLite counts
    // positions from 1.
    const int expected = sqlite3_bind_parameter_count(m_stmt);
    if (values.size() != expected) {
        setLastError(QSqlError(QStringLiteral("Unable to bind parameters"),
                               QStringLiteral("Parameter count mismatch"),
                               QSqlError::StatementError));
        return false;
    }
    sqlite3_clear_bindings(m_stmt);
    for (int i = 0; i < values.size(); ++i) {
        const QVariant &v = values.at(i);
        const int pos = i + 1;
        int rc = SQLITE_OK;
        if (v.isNull()) {
            rc = sqlite3_bind_null(m_stmt, pos);
        } else {
            switch (v.type()) {
            case QVariant::Bool:
            case QVariant::Int:
            case QVariant::UInt:
            case QVariant::LongLong:
                rc = sqlite3_bind_int64(m_stmt, pos, v.toLongLong());
                break;
            case QVariant::ULongLong:
                rc = sqlite3_bind_int64(m_stmt, pos, static_cast<sqlite3_int64>(v.toULongLong()));
                break;
            case QVariant::Double:
                rc = sqlite3_bind_double(m_stmt, pos, v.toDouble());
                break;
            case QVariant::ByteArray: {
                const QByteArray data = v.toByteArray();
                // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because the
                // QByteArray here and the temporary text buffers die before the statement runs.
                rc = sqlite3_bind_blob(m_stmt, pos, data.constData(), data.size(),
                                       SQLITE_TRANSIENT);
                break;
            }
            case QVariant::DateTime:
                rc = sqlite3_bind_text(m_stmt, pos,
                                       v.toDateTime().toString(Qt::ISODateWithMs).toUtf8().constData(),
                                       -1, SQLITE_TRANSIENT);
                break;
            default: {
                const QByteArray text = v.toString().toUtf8();
                rc = sqlite3_bind_text(m_stmt, pos, text.constData(), text.size(), SQLITE_TRANSIENT);
                break;
            }
            }
        }
        if (rc != SQLITE_OK) {
            setStepError(rc, QStringLiteral("Unable to bind parameters"));
            return false;
        }
    }
    return true;
}

bool SqlCipherResult::stepRow()
{
    // m_done stops any step after the end or after an error, until exec or rewind clears it.
    if (!m_stmt || m_done)
        return false;
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW) {
        m_hasRow = true;
        ++m_pos;
        return true;
    }
    m_hasRow = false;
    if (rc == SQLITE_DONE) {
        // m_pos is the last row reached: rows 0, 1 and then the end give a count of 2.
        m_rowCount = m_pos + 1;
    } else {
        m_failed = true;
        setStepError(rc, QStringLiteral("Unable to fetch row"));
        // After an error the statement is reset, and m_failed keeps fetch from trying it again.
        sqlite3_reset(m_stmt);
    }
    m_pos = -1;
    m_done = true;
    return false;
}

bool SqlCipherResult::exec()
{
    if (!m_stmt) {
        // An empty statement: nothing to run.
        setActive(true);
        setSelect(false);
        setAt(QSql::BeforeFirstRow);
        return !lastError().isValid() || lastError().type() == QSqlError::NoError;
    }
    setActive(false);
    setAt(QSql::BeforeFirstRow);
    // Resets the run and all position state but keeps the compiled statement; bindAll then
    // replaces the values.
    sqlite3_reset(m_stmt);
    m_hasRow = false;
    m_done = false;
    m_pos = -1;
    m_rowCount = -1;
    m_failed = false;
    m_hasInsertId = false;
    m_rowsAffected = -1;
    if (!bindAll())
        return false;

    sqlite3 *db = cipherDriver()->connection();
    // A statement with result columns counts as a SELECT even when it returns no rows.
    const bool select = sqlite3_column_count(m_stmt) > 0;
    const int rc = sqlite3_step(m_stmt);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
        setStepError(rc, QStringLiteral("Unable to execute statement"));
        sqlite3_reset(m_stmt);
        return false;
    }
    if (rc == SQLITE_ROW) {
        // Positioned on row 0 already; the query itself still stands before the first row.
        m_hasRow = true;
        // fetch(0) then finds m_pos already at 0 and steps nothing.
        m_pos = 0;
    } else {
        m_done = true;
        // A run that ends at once has a known count of zero, so every fetch fails without
        // stepping.
        m_rowCount = 0;
    }
    if (!select) {
        m_rowsAffected = sqlite3_changes(db);
        m_lastInsertId = sqlite3_last_insert_rowid(db);
        // An insert id is offered only when rows changed; a statement that changes nothing leaves
        // it null.
        m_hasInsertId = m_rowsAffected > 0;
    }
    setLastError(QSqlError());
    setSelect(select);
    setActive(true);
    return true;
}

bool SqlCipherResult::reset(const QString &query)
{
    QString sql = query;
    // A script: run every statement; the last one is the result.
    for (;;) {
        if (!prepareStatement(sql))
            return false;
        // Stops on the last statement or when only blanks are left. An empty piece, such as a lone
        // ";" with more text after it, moves on to that text.
        if (onlyBlanks(m_tail) || !m_stmt) {
            if (!m_stmt && !onlyBlanks(m_tail)) {
                sql = m_tail;
                continue;
            }
            break;
        }
        const QString rest = m_tail;
        // Earlier statements run and are stepped to their end, so a SELECT in the middle runs
        // fully; an error in any of them ends the script there.
        if (!exec())
            return false;
        while (stepRow()) {
        }
        if (lastError().isValid() && lastError().type() != QSqlError::NoError)
            return false;
        sql = rest;
    }
    // The last statement runs with no bound values, so any placeholder in it fails the count check
    // in bindAll.
    boundValues().clear();
    return exec();
}

bool SqlCipherResult::rewind()
{
    if (!m_stmt)
        return false;
    sqlite3_reset(m_stmt); // keeps the bound values
    m_hasRow = false;
    m_pos = -1;
    m_done = false;
    // Steps back onto row 0; returns false when the run now yields no row.
    return stepRow();
}

bool SqlCipherResult::fetch(int index)
{
    if (index < 0 || !isActive() || !isSelect())
        return false;
    // Past the known end, or after a failed step: re-running the statement would only repeat the
    // work (an empty SELECT would run twice) or hide the error behind a fresh start.
    if (m_failed || (m_rowCount >= 0 && index >= m_rowCount)) {
        setAt(QSql::AfterLastRow);
        return false;
    }
    // Going back, or having no loaded row (after the end), starts the run over: from row 3,
    // fetch(1) rewinds to row 0 and steps once.
    if (!m_hasRow || index < m_pos) {
        if (!rewind()) {
            setAt(QSql::AfterLastRow);
            return false;
        }
    }
    while (m_pos < index) {
        if (!stepRow()) {
            setAt(QSql::AfterLastRow);
            return false;
        }
    }
    setAt(index);
    return true;
}

bool SqlCipherResult::fetchFirst()
{
    return fetch(0);
}

bool SqlCipherResult::fetchNext()
{
    const int current = at();
    if (current == QSql::AfterLastRow)
        return false;
    // From BeforeFirstRow the next row is 0, the one exec already loaded.
    return fetch(current == QSql::BeforeFirstRow ? 0 : current + 1);
}

bool SqlCipherResult::fetchPrevious()
{
    const int current = at();
    if (current <= 0)
        return false;
    return fetch(current - 1);
}

bool SqlCipherResult::fetchLast()
{
    if (!fetchFirst())
        return false;
    int last = m_pos;
    // Runs to the end to learn the last index. That end drops the loaded row, so fetch(last)
    // rewinds and steps through the rows again.
    while (stepRow())
        last = m_pos;
    return fetch(last);
}

QVariant SqlCipherResult::data(int index)
{
    if (!m_stmt || !m_hasRow || index < 0 || index >= sqlite3_column_count(m_stmt))
        return QVariant();
    const QVariant::Type fieldType = m_record.field(index).type();
    switch (sqlite3_column_type(m_stmt, index)) {
    case SQLITE_NULL:
        // A SQL NULL comes back as a null QVariant of the column's declared type.
        return QVariant(fieldType);
    case SQLITE_INTEGER:
        // Integers keep all 64 bits whatever the precision policy says about real numbers.
        return QVariant(qlonglong(sqlite3_column_int64(m_stmt, index)));
    case SQLITE_FLOAT: {
        const double v = sqlite3_column_double(m_stmt, index);
        switch (numericalPrecisionPolicy()) {
        case QSql::LowPrecisionInt32:
            // Truncates toward zero: 2.9 gives 2.
            return QVariant(int(v));
        case QSql::LowPrecisionInt64:
            return QVariant(qlonglong(v));
        default:
            return QVariant(v);
        }
    }
    case SQLITE_BLOB: {
        const void *blob = sqlite3_column_blob(m_stmt, index);
        const int bytes = sqlite3_column_bytes(m_stmt, index);
        // The blob is copied, because SQLite's pointer is valid only until the next step or reset.
        return QVariant(QByteArray(static_cast<const char *>(blob), bytes));
    }
    default: {
        const unsigned char *text = sqlite3_column_text(m_stmt, index);
        const int bytes = sqlite3_column_bytes(m_stmt, index);
        // The byte count bounds the text, so it does not stop at the first zero byte.
        return QVariant(QString::fromUtf8(reinterpret_cast<const char *>(text), bytes));
    }
    }
}

bool SqlCipherResult::isNull(int index)
{
    // An index out of range, or no loaded row, counts as null.
    if (!m_stmt || !m_hasRow || index < 0 || index >= sqlite3_column_count(m_stmt))
        return true;
    return sqlite3_column_type(m_stmt, index) == SQLITE_NULL;
}

int SqlCipherResult::size()
{
    return -1;
}

int SqlCipherResult::numRowsAffected()
{
    return m_rowsAffected;
}

QVariant SqlCipherResult::lastInsertId() const
{
    if (m_hasInsertId)
        return QVariant(qlonglong(m_lastInsertId));
    return QVariant();
}

QSqlRecord SqlCipherResult::record() const
{
    // The columns are known from prepare, but they are offered only for an active SELECT.
    if (!isActive() || !isSelect())
        return QSqlRecord();
    return m_record;
}

QVariant SqlCipherResult::handle() const
{
    return QVariant::fromValue(static_cast<void *>(m_stmt));
}

void SqlCipherResult::detachFromResultSet()
{
    // Ends the run but keeps the statement compiled. With m_done set and no loaded row, data is
    // empty and no step happens until exec or rewind.
    if (m_stmt)
        sqlite3_reset(m_stmt);
    m_hasRow = false;
    m_done = true;
}
