#include "Collection.h"

#include <QFileInfo>

#include <QDebug>
#include <QMutexLocker>
#include <QRegularExpression>
#include <QSet>

#include <cmath>
#include <cstring>
#include <limits>

#include "DriverTiming.h"
#include "LinkThread.h"
#include "LinkWait.h"
#include "NoiseRule.h"
#include "RegisterFrame.h"
#include "ToolComm.h"

namespace {

// A logger reporting more recordings than this is answering nonsense; asking for each name
// would keep the caller waiting without end.
constexpr int MaxRecordings = 1000;

// Text of two or four bytes a character: a byte-order mark, or zero bytes for a third or more of
// the line with the others nearly all on one side of each pair (the ASCII of UTF-16 or UTF-32;
// a few characters beyond it, such as ℃, fill both bytes of their pair).
bool isWideText(const QByteArray &line)
{
    if (line.startsWith("\xFF\xFE") || line.startsWith("\xFE\xFF"))
        return true;
    int zeros = 0;
    int even = 0;
    int odd = 0;
    for (int i = 0; i < line.size(); ++i) {
        if (line.at(i) == '\0')
            ++zeros;
        else
            ++(i % 2 == 0 ? even : odd);
    }
    const int text = even + odd;
    return zeros > 0 && zeros * 3 >= line.size() && qMax(even, odd) * 5 >= text * 4;
}

// Bytes that no text file holds (tabs and line ends aside): what is left is binary data.
bool hasControlBytes(const QByteArray &line)
{
    for (const char c : line) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte < 0x20 && c != '\t' && c != '\n' && c != '\r') || byte == 0x7F)
            return true;
    }
    return false;
}

} // namespace

Collection::Collection()
    : QObject(nullptr)
{
    LinkThread::start(this, comm, thread);
}

Collection::~Collection()
{
    LinkThread::stop(thread);
}

bool Collection::IsOpen()
{
    return comm->opened;
}

qint64 Collection::MsSinceHeard() const
{
    return comm ? comm->MsSinceArrival() : std::numeric_limits<qint64>::max();
}

bool Collection::ReadFileList(QStringList &names)
{
    Q_UNUSED(names)
    return false;
}

bool Collection::ReadFile(QString name)
{
    Q_UNUSED(name)
    return false;
}

bool Collection::SetReference()
{
    return false;
}

bool Collection::GetReference(QString &value)
{
    Q_UNUSED(value)
    return false;
}

bool Collection::SetReferenceChannel(QString range, QString wire, QString A_C0, QString B_C1,
    QString C_C2, QString D_C3, QString R0_C4, QString A4_C5, QString B4_C6)
{
    Q_UNUSED(range)
    Q_UNUSED(wire)
    Q_UNUSED(A_C0)
    Q_UNUSED(B_C1)
    Q_UNUSED(C_C2)
    Q_UNUSED(D_C3)
    Q_UNUSED(R0_C4)
    Q_UNUSED(A4_C5)
    Q_UNUSED(B4_C6)
    return false;
}

double Collection::GetScanTime(QString rate, QList<Collection::Channel> channels)
{
    Q_UNUSED(rate)
    Q_UNUSED(channels)
    return 0.0;
}

bool Collection::DownloadSucceeded() const
{
    return downloadWhole;
}

void Collection::ClearBuffer()
{
    comm->ClearData();
}

QByteArray Collection::GetBuffer()
{
    return comm->GetData();
}

QString Collection::FloatToHex(float value)
{
    quint32 bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    const QString text = QString::number(bits, 16).rightJustified(8, QLatin1Char('0'));
    return text.mid(6, 2) + text.mid(4, 2) + text.mid(2, 2) + text.mid(0, 2);
}

float Collection::HexToFloat(QString text)
{
    text.remove(QLatin1Char(' '));
    if (text.size() < 8)
        return 0.0f;
    const QString swapped = text.mid(6, 2) + text.mid(4, 2) + text.mid(2, 2) + text.mid(0, 2);
    bool ok = false;
    quint32 bits = swapped.toUInt(&ok, 16);
    if (!ok)
        bits = 0;
    float value = 0.0f;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

QByteArray Collection::TakeBuffer()
{
    // Taken and emptied under one lock: bytes arriving between a copy and a clear would be lost.
    QByteArray bytes;
    QMutexLocker lock(&comm->mutex);
    bytes.swap(comm->buffer);
    return bytes;
}

bool Collection::OpenLink(const QString &signalMode, const QString &address, const QString &port)
{
    emit Open_signals(signalMode, address, port.toInt());
    if (!LinkWait::waitOpened(*comm))
        return false;
    // Whatever the link still holds (a late answer of the connection before, bytes a unit sent
    // while it came back) must not be taken for the answer to the first command.
    DropStale();
    // A new TCP connection carries no answer owed on the one before: its first command does not
    // wait for that connection's quiet. A serial line is the same wire, and still may.
    if (signalMode == QStringLiteral("网络")) {
        comm->MarkInStep();
        lineRestOwed = false;
    }
    return true;
}

void Collection::SetUnattendedTries(bool on)
{
    holdFailedOpen = on;
    comm->KeepSilenceAcrossOpens(on);
}

void Collection::DropFailedOpen()
{
    if (!holdFailedOpen)
        emit Close_signals();
}

bool Collection::StopListening()
{
    return CloseLink();
}

void Collection::SetUnitName(const QString &name)
{
    comm->SetUnitName(name);
}

bool Collection::InStep() const
{
    return !comm->OutOfStep();
}

void Collection::StillAwaitingOwnReply(bool wasInStep)
{
    if (wasInStep)
        comm->MarkInStep();
}

int Collection::LongestReplyMs() const
{
    return PlainReplyMs;
}

double Collection::LoggerScanSeconds(const QString &rate, int inputs)
{
    double perInput = 0.15;
    if (rate == QStringLiteral("快速"))
        perInput = 0.01;
    else if (rate == QStringLiteral("中速"))
        perInput = 0.075;
    return perInput * inputs;
}

bool Collection::ReplyYoungerThanRequest() const
{
    return comm->LastReplyStartedAfter(requestTicket);
}

bool Collection::RefuseReply(const QString &reply, const QString &why)
{
    ++refusedReplies;
    comm->MarkOutOfStep();
    qDebug().noquote() << LinkWait::unitPrefix(*comm)
            + QStringLiteral("拒绝的应答（%1，共%2次）：%3")
                              .arg(why)
                              .arg(refusedReplies)
                              .arg(QString::fromUtf8(
                                  LinkWait::escaped(reply.left(LinkWait::LoggedBytesLimit).toUtf8())));
    return false;
}

bool Collection::CloseLink()
{
    emit Close_signals();
    return LinkWait::waitClosed(*comm);
}

bool Collection::WriteBytes(const QByteArray &bytes)
{
    downloading = false;
    downloadPending.clear();
    downloadPos = 0;
    // A late or stray answer to an earlier request is never taken for this one's.
    DropStale();
    if (!IsOpen())
        return false;
    // The margin covers the link's own delays (a line's bytes in flight, the thread's turn).
    // Once the line fell quiet, the rest of any line cut before has come and gone.
    const bool outOfStep = comm->OutOfStep();
    if (LinkWait::bringInStep(*comm, LongestReplyMs() + SyncMarginMs) && outOfStep)
        lineRestOwed = false;
    emit Write_signals(bytes);
    requestTicket = comm->WritesQueued();
    return true;
}

void Collection::DropStale()
{
    const QByteArray stale = LinkWait::clearStale(*comm);
    // A link in step has had every request answered: bytes on the idle line since are noise,
    // dropped with no wait for a quiet that would push the next request past its slot. Only an
    // answer among them (a whole line that is no noise, a whole frame with its check value)
    // tells that the unit still answers commands nobody waits for: the link is then out of step.
    bool answer = false;
    if (lineAnswers) {
        const QList<QByteArray> lines = stale.split('\n');
        for (int i = 0; i + 1 < lines.size() && !answer; ++i) {
            const QString line = QString::fromUtf8(lines.at(i)).remove(QLatin1Char('\r'));
            answer = !line.isEmpty() && !NoiseRule::garbledLine(line);
        }
    } else {
        answer = RegisterFrame::holdsFrame(stale);
    }
    if (answer)
        comm->MarkOutOfStep();
    // The rest of a line cut before its line end ended among these bytes; what follows it
    // begins a line of its own.
    if (stale.contains('\n'))
        lineRestOwed = false;
}

void Collection::NoteLineNotTaken(const QByteArray &droppedAfter)
{
    if (!droppedAfter.isEmpty())
        lineRestOwed = !droppedAfter.endsWith('\n');
}

bool Collection::WriteText(const QString &command)
{
    return WriteBytes(command.toLatin1());
}

void Collection::ReadingRequested()
{
    sinceRequest.start();
}

qint64 Collection::MsSinceRequest() const
{
    return sinceRequest.isValid() ? sinceRequest.elapsed() : -1;
}

qint64 Collection::OwnScanMs() const
{
    return -1;
}

UnitTime Collection::ReadingTime() const
{
    UnitTime time = unitTime;
    if (time.declaredScanMs < 0)
        time.declaredScanMs = OwnScanMs();
    if (time.learnedScanMs < 0)
        time.learnedScanMs = UnitTime::learnedFrom(recentReplyMs);
    return time;
}

bool Collection::StillMeasuring() const
{
    // Counted as the driver's waits count (a test scales them); unscaled time says nothing then.
    const double scale = DriverTiming::scale();
    const qint64 measuring = ReadingTime().measuringMs();
    return sinceRequest.isValid() && scale > 0.0 && measuring >= 0
        && sinceRequest.elapsed() < measuring * scale;
}

void Collection::NoteReplyTime(qint64 realMs)
{
    const double scale = DriverTiming::scale();
    if (scale <= 0.0 || realMs < 0)
        return;
    recentReplyMs.append(qint64(qMin<double>(realMs / scale, 24.0 * 3600 * 1000)));
    while (recentReplyMs.size() > UnitTime::LearnedReplies)
        recentReplyMs.removeFirst();
}

bool Collection::CollectTextReading(const std::function<bool()> &askAgain,
    const std::function<bool(const QString &)> &take, const char *tryName)
{
    // The unit's measuring is counted in the driver's time (a test's scale divided out); the
    // reply waits too, unless a test keeps them at their real bound.
    const double scale = DriverTiming::scale();
    const double replyScale = DriverTiming::isKeptReal(DriverTiming::ReplyPoll) ? 1.0 : scale;
    // Silence and garbled replies alike end the reading at the unit's silence bound, counted from
    // its first request whatever was asked again since: the run's bound, or the set-up's a little
    // sooner (UnitTime).
    const UnitTime time = ReadingTime();
    const qint64 boundMs = time.readingBoundMs() >= 0
        ? time.readingBoundMs()
        : UnitTime::readingLimitMsOf(time.intervalSeconds);
    const qint64 firstAgoMs
        = replyScale > 0.0 ? qint64(double(qMax<qint64>(0, MsSinceRequest())) / replyScale) : 0;
    QElapsedTimer sinceFirst;
    sinceFirst.start();
    // Without any scale the waits do not sleep: each counts as long as it could have polled.
    qint64 polledMs = 0;
    const auto waitedMs = [&]() -> qint64 {
        return replyScale > 0.0 ? firstAgoMs + qint64(double(sinceFirst.elapsed()) / replyScale)
                                : polledMs;
    };
    bool inStep = InStep();
    bool refused = false; // a line refused since the request last written
    bool garbledSeen = false;
    for (int wait = 0;; ++wait) {
        // What came before the bound is looked at once, however late the wait began.
        const qint64 leftMs = qMax<qint64>(wait == 0 ? 1 : 0, boundMs - waitedMs());
        if (leftMs <= 0 || !DriverTiming::attempt(tryName))
            return false;
        if (wait > 0)
            StillAwaitingOwnReply(inStep);
        int polls = int(qMin<qint64>(DriverTiming::TextReplyPolls,
            (leftMs + DriverTiming::ReplyPollMs - 1) / DriverTiming::ReplyPollMs));
        if (refused && scale > 0.0) {
            // The reading may still follow the refused line, but not after the measuring's end.
            const double measuringLeftRealMs
                = double(time.measuringMs()) * scale - double(MsSinceRequest());
            const qint64 measuringPolls
                = qint64(measuringLeftRealMs / replyScale / DriverTiming::ReplyPollMs) + 1;
            polls = int(qBound<qint64>(1, measuringPolls, polls));
        }
        polledMs += qint64(polls) * DriverTiming::ReplyPollMs;
        const int refusedBefore = refusedReplies;
        QString line;
        if (ReadTextLine(line, polls)) {
            if (take(line)) {
                NoteReplyTime(MsSinceRequest());
                // Garbled lines were noise, not answers owed: a link in step stays so.
                if (garbledSeen && inStep)
                    comm->MarkInStep();
                return true;
            }
            // An answer of another command (a set-up's acknowledgement, the error queue, the
            // identification, values of another count) tells that the unit is still answering
            // commands nobody waits for: the link is out of step, and this reading fails as
            // before. Only a garbled line is noise.
            if (!NoiseRule::garbledLine(line)) {
                NoteLineNotTaken(lineDropped);
                return false;
            }
            // What still comes on the heels of a garbled line is the rest of it (noise that
            // brought its own line end, a reply cut by it): dropped, so that no piece of it can
            // pass for a reading. A piece cut before its line end leaves its rest to come, which
            // is refused however whole it reads. The reading that follows noise comes later, or
            // is asked again.
            NoteLineNotTaken(lineDropped + LinkWait::clearStale(*comm));
            refused = true;
            garbledSeen = true;
        } else if (refusedReplies != refusedBefore) {
            // A line that began before its request answered an earlier one, or the rest of a
            // line cut before: this one's answer is still to come.
            NoteLineNotTaken(lineDropped);
            refused = true;
        } else if (!IsOpen()) {
            // The waits are for a slow answer; a link the unit closed brings none.
            return false;
        }
        if (!refused || NoiseRule::judge(StillMeasuring()) == NoiseRule::NoReply::Noise)
            continue;
        if (waitedMs() >= boundMs)
            return false;
        // The line refused was the unit's answer, garbled (or noise with no answer behind it):
        // nothing more is owed, so the link is in step, and the reading is asked again at once.
        comm->MarkInStep();
        if (!askAgain())
            return false;
        ReadingRequested();
        inStep = true;
        refused = false;
    }
}

bool Collection::ReadTextLine(QString &reply, int polls)
{
    if (downloading)
        return ReadDownloadLine(reply);
    QString line;
    const bool restOfLine = lineRestOwed;
    if (!LinkWait::waitTextLine(
            *comm, line, LinkWait::Encoding::Utf8, polls, &lineDropped, true)) {
        // A wait that ran out inside a line dropped its head: its rest is still to come.
        NoteLineNotTaken(lineDropped);
        return false;
    }
    lineRestOwed = false;
    if (restOfLine)
        return RefuseReply(line, QStringLiteral("乱码行的其余部分"));
    if (!ReplyYoungerThanRequest())
        return RefuseReply(line, QStringLiteral("应答早于请求"));
    reply = line;
    return true;
}

bool Collection::ReadMemoryFileList(QStringList &names)
{
    QString answer;
    if (!WriteData(QStringLiteral("MEM:LOG:NFIL?\r\n")) || !ReadData(answer))
        return false;
    const int count = answer.toInt();
    if (count <= 0)
        return true;
    if (count > MaxRecordings) {
        qDebug() << "录制文件数量异常：" << answer;
        return false;
    }
    for (int index = 1; index <= count; ++index) {
        QString name;
        if (!WriteData(
                QStringLiteral("MEM:LOG:NAME? ") + QString::number(index) + QStringLiteral("\r\n"))
            || !ReadData(name))
            return false;
        names.append(name);
    }
    return true;
}

bool Collection::ReadMemoryFile(const QString &name)
{
    // The name goes between double quotes into the command line.
    if (name.contains(QLatin1Char('"')) || name.contains(QLatin1Char('\r'))
        || name.contains(QLatin1Char('\n')))
        return false;
    downloadWhole = false;
    if (!WriteData(QStringLiteral("MEM:LOG:READ? \"") + name + QStringLiteral("\"\r\n")))
        return false;
    downloading = true;
    downloadLines = 0;
    return true;
}

bool Collection::CheckChannelOptions(
    const QList<Collection::Channel> &channels, bool withUnit, QString &error)
{
    if (channels.isEmpty()) {
        error = tr("通道未设置！");
        return false;
    }
    for (const Collection::Channel &channel : channels) {
        if (!GetTypeList(channel.number.toInt()).contains(channel.type)) {
            error = tr("通道%1类型错误！").arg(channel.number);
            return false;
        }
        if (!GetRangeList(channel.type).contains(channel.range)) {
            error = tr("通道%1功能错误！").arg(channel.number);
            return false;
        }
        if (!GetWireList(channel.type).contains(channel.wire)) {
            error = tr("通道%1接线线制错误！").arg(channel.number);
            return false;
        }
        if (withUnit && !GetUnitList(channel.type).contains(channel.unit)) {
            error = tr("通道%1单位错误！").arg(channel.number);
            return false;
        }
    }
    return true;
}

QByteArray Collection::ReadCsvLine()
{
    // A piece at a time: a row is short, and asking for the longest line at once would allocate
    // that much for every row of a long recording.
    constexpr qint64 Piece = 4096;
    QByteArray line = csvFile.readLine(Piece);
    while (!line.endsWith('\n') && line.size() <= MaxCsvLine && !csvFile.atEnd()) {
        const QByteArray more = csvFile.readLine(Piece);
        if (more.isEmpty())
            break;
        line += more;
    }
    ++csvLine;
    if (line.size() > MaxCsvLine && !line.endsWith('\n')) {
        // No row is this long: the rest of the line goes unread into memory.
        while (!csvFile.atEnd()) {
            const QByteArray rest = csvFile.readLine(64 * 1024);
            if (rest.isEmpty() || rest.endsWith('\n'))
                break;
        }
        csvLineColumns = 1;
        return QByteArray("\n");
    }
    csvLineEnded = line.endsWith('\n');
    if (!line.isEmpty() && !csvLineEnded)
        line.append('\n');
    csvLineColumns = line.count(',') + 1;
    return line;
}

bool Collection::SplitCsvLine(const QString &line, QStringList &fields)
{
    if (!line.contains(QLatin1Char('"'))) {
        fields = line.split(QLatin1Char(','));
        return true;
    }
    fields.clear();
    const QChar *p = line.constData();
    const QChar *const end = p + line.size();
    QString field;
    for (;;) {
        field.clear();
        if (p != end && *p == QLatin1Char('"')) {
            ++p;
            bool closed = false;
            while (p != end) {
                if (*p == QLatin1Char('"')) {
                    if (p + 1 != end && p[1] == QLatin1Char('"')) {
                        field += QLatin1Char('"');
                        p += 2;
                        continue;
                    }
                    ++p;
                    closed = true;
                    break;
                }
                field += *p++;
            }
            if (!closed) {
                fields << field;
                return false;
            }
        }
        // An unquoted field, or what follows a closing quote: as it stands.
        while (p != end && *p != QLatin1Char(','))
            field += *p++;
        fields << field;
        if (p == end)
            return true;
        ++p;
    }
}

bool Collection::ReadCsvFields(QStringList &fields, QByteArray &written)
{
    written = ReadCsvLine();
    csvLineQuoted = written.contains('"');
    if (!csvLineQuoted) {
        fields = QString::fromUtf8(written).split(QLatin1Char(','));
        return true;
    }
    const bool whole = SplitCsvLine(QString::fromUtf8(written), fields);
    csvLineColumns = fields.size();
    // The unit wrote no quotes: its check characters were made over the fields as they are.
    written = fields.join(QLatin1Char(',')).toUtf8();
    return whole;
}

bool Collection::CsvLineWhole() const
{
    return csvLineEnded && csvHeadingColumns > 0
        && csvLineColumns == csvHeadingColumns + csvUnnamedColumns;
}

void Collection::RefuseCsvCheck()
{
    if (csvProblem.kind == CsvProblem::None && CsvLineWhole()) {
        csvProblem.kind = CsvProblem::Changed;
        csvProblem.line = csvLine;
    }
}

bool Collection::IsRewrittenTime(const QString &text, const QString &format)
{
    const QString time = text.trimmed();
    if (time.isEmpty() || QDateTime::fromString(time, format).isValid())
        return false;
    // Of the unit's own form, every figure in its place: a figure is wrong, not the form.
    const auto shape = [](QString t) {
        for (QChar &c : t) {
            if (c.isDigit())
                c = QLatin1Char('9');
        }
        return t;
    };
    if (shape(time) == shape(QDateTime(QDate(2000, 1, 1), QTime(0, 0)).toString(format)))
        return false;
    // The forms spreadsheet programs write dates and times in: the date's parts in any order
    // between dashes, slashes or dots (or 年月日), the time with or without its seconds and
    // their fraction, in 12 or 24 hours, either of the two alone.
    static const QRegularExpression written(QStringLiteral(
        "^(?:(?:\\d{1,4}[-/.]\\d{1,2}[-/.]\\d{1,4}\\.?|\\d{2,4}年\\d{1,2}月\\d{1,2}日)"
        "(?:(?:\\s+|T)(?:上午|下午)?\\d{1,2}:\\d{2}(?::\\d{2}(?:[.,]\\d{1,9})?)?"
        "(?:\\s*(?:[AaPp]\\.?[Mm]\\.?))?)?"
        "|(?:上午|下午)?\\d{1,2}:\\d{2}(?::\\d{2}(?:[.,]\\d{1,9})?)?(?:\\s*(?:[AaPp]\\.?[Mm]\\.?))?"
        ")$"));
    return written.match(time).hasMatch();
}

bool Collection::RefuseRewrittenCsvTime(const QString &field, const QString &format)
{
    // A row broken off inside its time ("2026-03-01 10:00" and no more) is damage.
    if (!CsvLineWhole() || !IsRewrittenTime(field, format))
        return false;
    if (csvProblem.kind == CsvProblem::None) {
        csvProblem.kind = CsvProblem::TimeFormat;
        csvProblem.line = csvLine;
        csvProblem.text = field.trimmed();
        csvProblem.format = format;
    }
    qDebug() << "Recording line" << csvLine << "holds its time in another form:" << field;
    return true;
}

bool Collection::IsOwnCsvNumber(const QString &text, CsvNumberForm form)
{
    // Read by hand: a recording holds hundreds of thousands of readings.
    const QString t = text.trimmed();
    int at = 0;
    const auto digits = [&t, &at]() {
        const int from = at;
        while (at < t.size() && t.at(at).isDigit() && t.at(at).unicode() < 128)
            ++at;
        return at - from;
    };
    const auto sign = [&t, &at](bool plusToo) {
        if (at < t.size()
            && (t.at(at) == QLatin1Char('-') || (plusToo && t.at(at) == QLatin1Char('+')))) {
            ++at;
            return true;
        }
        return false;
    };
    if (!sign(form.scientific) && form.scientific)
        return false;
    const int whole = digits();
    if (whole < 1 || (form.scientific && whole != 1))
        return false;
    if (at >= t.size() || t.at(at) != QLatin1Char('.'))
        return false;
    ++at;
    // More figures than the unit's own lose nothing; fewer are a rounding.
    if (digits() < form.decimals)
        return false;
    if (form.scientific) {
        if (at >= t.size() || t.at(at) != QLatin1Char('E'))
            return false;
        ++at;
        if (!sign(true))
            return false;
        const int exponent = digits();
        if (exponent < 2 || exponent > 3)
            return false;
    }
    return at == t.size();
}

bool Collection::RefuseForeignCsvNumber(const QString &field, CsvNumberForm form)
{
    // The unit's own form first: it needs no conversion.
    if (IsOwnCsvNumber(field, form))
        return false;
    double value = 0.0;
    QString text;
    if (!ParseReading(field, value, text))
        return false; // no number: kept as the recording has it
    // The overload value, as the units and single-precision floats write it.
    if (qAbs(qAbs(value) - 9.9e37) <= 9.9e37 * 1e-6)
        return false;
    if (csvProblem.kind == CsvProblem::None && CsvLineWhole()) {
        csvProblem.kind = CsvProblem::NumberFormat;
        csvProblem.line = csvLine;
        csvProblem.text = field.trimmed();
        csvProblem.format = form.scientific
            ? QStringLiteral("±0.%1E±00").arg(QString(form.decimals, QLatin1Char('0')))
            : QStringLiteral("0.%1").arg(QString(form.decimals, QLatin1Char('0')));
    }
    qDebug() << "Recording line" << csvLine << "holds a reading in another form:" << field;
    return true;
}

void Collection::SkipBlankCsvLines()
{
    while (csvFile.isOpen() && !csvFile.atEnd()) {
        const QByteArray next = csvFile.peek(2);
        if (!next.startsWith('\n') && !next.startsWith("\r\n"))
            return;
        csvFile.readLine();
        ++csvLine;
    }
}

Collection::CsvRead Collection::ReadCheckedCsvRow(QDateTime &time, QStringList &values)
{
    SkipBlankCsvLines();
    const CsvRead read = ReadCsvRow(time, values);
    if (read == CsvRead::Unreadable) {
        if (csvProblem.kind == CsvProblem::None)
            csvProblem = { CsvProblem::NoRow, csvLine, 0 };
        qDebug() << "Recording line" << csvLine << "is no row";
        return read;
    }
    const int columns = csvHeadingColumns + csvUnnamedColumns;
    if (read == CsvRead::Row && csvHeadingColumns > 0 && csvLineColumns > columns) {
        if (csvProblem.kind == CsvProblem::None)
            csvProblem = { CsvProblem::ExtraColumns, csvLine, csvLineColumns - columns };
        qDebug() << "Recording line" << csvLine << "has columns the heading does not name";
        return CsvRead::Unreadable;
    }
    // Only a quoted cell holds a comma.
    if (read == CsvRead::Row && csvLineQuoted) {
        for (const QString &value : qAsConst(values)) {
            if (!value.contains(QLatin1Char(',')))
                continue;
            if (csvProblem.kind == CsvProblem::None) {
                csvProblem.kind = CsvProblem::Separator;
                csvProblem.line = csvLine;
                csvProblem.text = value.trimmed();
            }
            qDebug() << "Recording line" << csvLine << "holds a reading with a comma";
            return CsvRead::Unreadable;
        }
    }
    return read;
}

bool Collection::CheckCSVRest()
{
    if (csvProblem.kind != CsvProblem::None)
        return false;
    if (csvBroken || !csvFile.isOpen())
        return true;
    for (;;) {
        QDateTime time;
        QStringList values;
        const CsvRead read = ReadCheckedCsvRow(time, values);
        if (read == CsvRead::End)
            return true;
        if (read == CsvRead::Unreadable)
            return false;
    }
}

void Collection::SetCSVStep(int seconds)
{
    csvStepSeconds = qMax(0, seconds);
}

Collection::CsvRead Collection::ReadCsvRow(QDateTime &time, QStringList &values)
{
    time = QDateTime();
    values.clear();
    return CsvRead::End;
}

Collection::CsvWindow Collection::CsvMatchWindow(bool firstStep) const
{
    Q_UNUSED(firstStep)
    return { 1000, 1000 };
}

int Collection::ChooseCsvRow(const QList<qint64> &offsetsMs, bool firstStep) const
{
    const CsvWindow window = CsvMatchWindow(firstStep);
    int best = -1;
    qint64 bestDistance = 0;
    for (int i = 0; i < offsetsMs.size(); ++i) {
        const qint64 offset = offsetsMs.at(i);
        if (offset < -window.beforeMs || offset > window.afterMs)
            continue;
        if (best < 0 || qAbs(offset) < bestDistance) {
            best = i;
            bestDistance = qAbs(offset);
        }
    }
    return best;
}

bool Collection::MatchCsvRow(const QDateTime &step, QStringList &values)
{
    values.clear();
    const bool firstStep = !csvLastStep.isValid();
    qint64 intervalMs = qint64(csvStepSeconds) * 1000;
    if (intervalMs == 0 && !firstStep && csvLastStep < step)
        intervalMs = csvLastStep.msecsTo(step);
    csvLastStep = step;
    const qint64 stepMs = step.toMSecsSinceEpoch();
    const CsvWindow window = CsvMatchWindow(firstStep);
    // Where a row lies against this step: -1 nearer an earlier one (or before the first),
    // 0 nearest this one, 1 nearer a later one. Half-way between two steps counts to the earlier.
    const auto place = [&](qint64 rowMs) {
        const qint64 offset = rowMs - stepMs;
        if (intervalMs > 0) {
            if (2 * offset <= -intervalMs)
                return -1;
            return 2 * offset <= intervalMs ? 0 : 1;
        }
        if (offset < -window.beforeMs)
            return -1;
        return offset <= window.afterMs ? 0 : 1;
    };

    QList<CsvRow> near;
    for (;;) {
        CsvRow row;
        if (!csvAhead.isEmpty()) {
            row = csvAhead.takeFirst();
        } else {
            if (csvBroken || !csvFile.isOpen())
                break;
            const CsvRead read = ReadCheckedCsvRow(row.time, row.values);
            if (read == CsvRead::End)
                break;
            if (read == CsvRead::Unreadable) {
                csvBroken = true;
                // A damaged recording is refused whole, whatever rows it gave before.
                return false;
            }
            row.ms = row.time.toMSecsSinceEpoch();
            if (csvHavePrevious && row.ms < csvPreviousMs) {
                qDebug() << "Recording goes back in time:" << row.time;
                csvBroken = true;
                break;
            }
            if (csvHavePrevious && row.ms == csvPreviousMs) {
                // The same scan written twice.
                if (row.values == csvPreviousValues)
                    continue;
                // Two scans under one time: neither can be told to be the step's.
                const int where = place(row.ms);
                if (where >= 0) {
                    qDebug() << "Recording holds two different rows at" << row.time;
                    csvBroken = true;
                    if (where == 0)
                        return false;
                    break;
                }
            }
            csvHavePrevious = true;
            csvPreviousMs = row.ms;
            csvPreviousValues = row.values;
        }
        const int where = place(row.ms);
        if (where < 0)
            continue;
        if (where > 0) {
            csvAhead.prepend(row);
            break;
        }
        near.append(row);
    }

    QList<qint64> offsets;
    for (const CsvRow &row : qAsConst(near))
        offsets.append(row.ms - stepMs);
    const int chosen = near.isEmpty() ? -1 : ChooseCsvRow(offsets, firstStep);
    if (chosen < 0) {
        qDebug() << "No recording row for" << step;
        return false;
    }
    // Without a known interval the rows after the one taken may still be a later step's.
    if (intervalMs == 0) {
        for (int i = near.size() - 1; i > chosen; --i)
            csvAhead.prepend(near.at(i));
    }
    values = near.at(chosen).values;
    return true;
}

bool Collection::GetCSVSpan(QString path, QDateTime &first, QDateTime &last)
{
    Q_UNUSED(path)
    first = last = QDateTime();
    return false;
}

bool Collection::ReadCsvSpan(
    const QString &path, int timeColumn, const QString &format, QDateTime &first, QDateTime &last)
{
    first = last = QDateTime();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const auto rowTime = [timeColumn, &format](const QByteArray &line) {
        if (line.contains('"')) {
            QStringList fields;
            SplitCsvLine(QString::fromUtf8(line), fields);
            if (fields.size() <= timeColumn)
                return QDateTime();
            return QDateTime::fromString(fields.at(timeColumn).trimmed(), format);
        }
        const QList<QByteArray> fields = line.split(',');
        if (fields.size() <= timeColumn)
            return QDateTime();
        return QDateTime::fromString(QString::fromUtf8(fields.at(timeColumn)).trimmed(), format);
    };
    // A heading, then rows; a few lines at most before the first row.
    file.readLine();
    for (int i = 0; i < 8 && !file.atEnd() && !first.isValid(); ++i)
        first = rowTime(file.readLine());
    if (!first.isValid())
        return false;
    // The tail holds the last rows (an LX30-HT closes with summary rows that carry no time).
    constexpr qint64 Tail = 64 * 1024;
    if (file.size() > file.pos() + Tail) {
        file.seek(file.size() - Tail);
        file.readLine(); // the rest of a line cut by the seek
    }
    while (!file.atEnd()) {
        const QDateTime time = rowTime(file.readLine());
        if (time.isValid())
            last = time;
    }
    if (!last.isValid())
        last = first;
    return true;
}

bool Collection::OpenCsvHeading(const QString &path, QString &heading)
{
    csvColumns.clear();
    csvAhead.clear();
    csvBroken = false;
    csvHavePrevious = false;
    csvPreviousMs = 0;
    csvPreviousValues.clear();
    csvLastStep = QDateTime();
    csvStepSeconds = 0;
    csvProblem = CsvProblem();
    csvLine = 0;
    csvHeadingColumns = 0;
    csvLineColumns = 0;
    csvLineEnded = true;
    csvLineQuoted = false;
    csvUnnamedColumns = 0;
    if (csvFile.isOpen())
        csvFile.close();
    csvFile.setFileName(path);
    // No file chosen is no fault of a file.
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    if (!info.isFile() || !csvFile.open(QIODevice::ReadOnly | QIODevice::Text)) {
        csvProblem.kind = CsvProblem::Unreadable;
        return false;
    }
    SkipBlankCsvLines();
    if (csvFile.atEnd()) {
        csvProblem.kind = CsvProblem::Empty;
        csvFile.close();
        return false;
    }
    const QByteArray first = csvFile.readLine(MaxCsvLine);
    ++csvLine;
    const CsvProblem::Kind fault = isWideText(first) ? CsvProblem::Encoding
        : hasControlBytes(first)                     ? CsvProblem::Binary
        // No heading is a megabyte long: the line is not read further.
        : !first.endsWith('\n') && !csvFile.atEnd() ? CsvProblem::Heading
                                                     : CsvProblem::None;
    if (fault != CsvProblem::None) {
        csvProblem.kind = fault;
        csvProblem.line = 1;
        csvFile.close();
        return false;
    }
    heading = QString::fromUtf8(first);
    QStringList fields;
    if (!SplitCsvLine(heading, fields))
        return RefuseCsvHeading();
    csvHeadingColumns = fields.size();
    return true;
}

bool Collection::OpenRecordCsv(
    const QString &path, QStringList &headings, RecordingHeading::Family own)
{
    QString heading;
    if (!OpenCsvHeading(path, heading))
        return false;
    QStringList fields;
    SplitCsvLine(heading, fields);
    if (RefuseOtherFamilyHeading(fields, own))
        return false;
    if (fields.size() < 5)
        return RefuseCsvHeading();
    if (!fields.at(0).startsWith(QLatin1String("Record"))
        || !fields.at(1).startsWith(QLatin1String("Time")))
        return RefuseCsvHeading();
    csvColumns << false << false;
    headings = fields;
    return true;
}

bool Collection::RefuseCsvHeading()
{
    csvProblem = { CsvProblem::Heading, 1, 0, {} };
    return false;
}

bool Collection::RefuseOtherFamilyHeading(const QStringList &fields, RecordingHeading::Family own)
{
    const RecordingHeading::Family family = RecordingHeading::familyOf(fields);
    if (family == RecordingHeading::Family::Unknown || family == own)
        return false;
    csvProblem = { CsvProblem::Heading, 1, 0, {}, RecordingHeading::modelsOf(family) };
    return true;
}

bool Collection::CsvHeadingHas(const QStringList &numbers, const QStringList &found)
{
    QStringList missing;
    for (const QString &number : numbers) {
        if (!found.contains(number))
            missing << number;
    }
    if (!missing.isEmpty()) {
        csvProblem = { CsvProblem::Channels, 1, 0, missing };
        return false;
    }
    // A channel under two columns: no heading a unit writes.
    return found.size() == numbers.size() || RefuseCsvHeading();
}

QStringList Collection::ChannelNumbers(const QList<Collection::Channel> &channels)
{
    QStringList numbers;
    for (const Collection::Channel &channel : channels)
        numbers.append(channel.number);
    return numbers;
}

int Collection::UnitCount(const QList<Collection::Channel> &channels)
{
    QSet<QString> units;
    for (const Collection::Channel &channel : channels)
        units.insert(channel.unit);
    return units.size();
}

const QString Collection::NotANumberText = QStringLiteral("----");

QString Collection::ReadingText(double value, char format, int precision)
{
    if (!std::isfinite(value))
        return NotANumberText;
    return QString::number(value, format, precision);
}

bool Collection::ParseReading(const QString &reading, double &value, QString &text)
{
    const QString trimmed = reading.trimmed();
    bool ok = false;
    const double parsed = trimmed.toDouble(&ok);
    if (ok && std::isfinite(parsed)) {
        value = parsed;
        return true;
    }
    text = ok || trimmed.isEmpty() ? NotANumberText : trimmed;
    return false;
}

bool Collection::NumbersAscending(const QList<Collection::Channel> &channels)
{
    for (int i = 1; i < channels.size(); ++i) {
        if (channels.at(i).number.toInt() <= channels.at(i - 1).number.toInt())
            return false;
    }
    return true;
}

// A recording arrives as a stream of lines in chunks of any size: several lines may come in one
// chunk (over TCP a whole recording can), a line may be split over several. Each line is handed
// back on its own; the stream ends when no further line arrives within the reply wait.
bool Collection::ReadDownloadLine(QString &reply)
{
    for (;;) {
        int end = downloadPending.indexOf('\n', downloadPos);
        while (end >= 0) {
            QByteArray line = downloadPending.mid(downloadPos, end - downloadPos);
            downloadPos = end + 1;
            line.replace('\r', QByteArray());
            if (!line.isEmpty()) {
                ++downloadLines;
                reply = QString::fromUtf8(line);
                return true;
            }
            end = downloadPending.indexOf('\n', downloadPos);
        }
        // Woken by each chunk; the stream ends after TextReplyPolls × 10 ms without one.
        bool open = true;
        QByteArray chunk;
        LinkWait::waitFor(*comm, DriverTiming::TextReplyPolls, [&]() {
            open = IsOpen();
            chunk = TakeBuffer();
            return !chunk.isEmpty() || !open;
        });
        if (chunk.isEmpty())
            break;
        // Drop what has been handed out once, not line by line: a whole recording may sit in the
        // pending bytes.
        downloadPending.remove(0, downloadPos);
        downloadPos = 0;
        downloadPending.append(chunk);
        if (downloadPending.size() > ToolComm::BufferLimit) {
            // A peer that sends without line ends must not exhaust memory: keep the newest bytes,
            // as the receive buffer does, and say so at most once a download.
            const int dropped = downloadPending.size() - ToolComm::BufferLimit;
            downloadPending.remove(0, dropped);
            if (!downloadOverflowLogged) {
                downloadOverflowLogged = true;
                qDebug().noquote()
                    << QStringLiteral("下载缓冲区超过上限，丢弃最早的%1字节").arg(dropped);
            }
        }
    }
    const QByteArray rest = downloadPending.mid(downloadPos);
    LinkWait::logReadFailure(rest, false);
    EndDownload(rest.isEmpty() && IsOpen() && downloadLines > 0);
    return false;
}

void Collection::EndDownload(bool whole)
{
    downloading = false;
    downloadWhole = whole;
    downloadPending.clear();
    downloadPos = 0;
    downloadOverflowLogged = false;
}
