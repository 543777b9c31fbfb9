#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

#include "DriverTiming.h"
#include "RecordingHeading.h"
#include "UnitTime.h"

class QThread;
class ToolComm;

// One data-acquisition device: a multi-channel acquisition unit or a self-recording logger.
// Pages, runs and the calibration create one with newCollection() (CollectionFactory.h) and use
// only the virtual operations below. Every operation blocks the calling thread while it waits;
// the byte link runs on a private thread owned by this object. Callers call Close() before they
// delete a driver: the destructor stops the link's thread but does not close the port.
class Collection : public QObject
{
    Q_OBJECT

public:
    // One configured channel as the drivers take it. Copied by value.
    struct Channel
    {
        QString number;
        QString type;
        QString range;
        QString wire;
        QString unit;
        QString A_C0;
        QString B_C1;
        QString C_C2;
        QString D_C3;
        QString R0_C4;
        QString A4_C5;
        QString B4_C6;
        // Linear scaling M*x + B of the reading.
        float MX_B_M = 1.0f;
        float MX_B_B = 0.0f;
        QString compensation;
        QString compensationValue;
    };

    Collection();
    ~Collection() override;

    // Option lists for the set-up pages.
    virtual QStringList GetRateList() = 0;
    virtual QStringList GetCommunicationList() = 0;
    virtual QStringList GetCompensationList() = 0;
    virtual QStringList GetUnitList(QString type) = 0;
    // Seven flags: A_C0, B_C1, C_C2, D_C3, R0_C4, A4_C5, B4_C6.
    virtual QList<bool> GetCoefficientMask(QString range) = 0;
    virtual QStringList GetWireList(QString type) = 0;
    virtual QStringList GetTypeList(int channel) = 0;
    virtual QStringList GetRangeList(QString type) = 0;
    virtual QStringList GetChannelList(int count, QString modules) = 0;
    virtual int GetChannelMax(QString modules) = 0;
    virtual bool CheckChannel(QList<Collection::Channel> channels, QString &error) = 0;
    // Every channel's type, range, wiring and, with `withUnit`, unit against the device's own
    // option lists: the part of CheckChannel all models share. The first fault found goes to
    // `error`, translated: "通道未设置！", or one naming the channel,
    // "通道%1类型错误！", "…功能错误！", "…接线线制错误！" or "…单位错误！".
    bool CheckChannelOptions(
        const QList<Collection::Channel> &channels, bool withUnit, QString &error);

    // Device operations. Failure is a false result and nothing else.
    virtual bool Open(QString signalMode, QString address, QString port) = 0;
    virtual bool Close() = 0;
    virtual bool IsOpen();
    // Milliseconds since the link last received bytes from the unit (a large number when it
    // never did).
    qint64 MsSinceHeard() const;
    // The owner tries the unit again on its own while nobody watches (an online run). An Open()
    // that fails on the unit's handshake then leaves the link open, nothing more asked of the
    // unit, so that whatever a frozen unit sends when it thaws is heard (MsSinceHeard) over a
    // serial line and over TCP alike; IsOpen() tells whether it did. StopListening() closes such
    // a link without a word to the unit. A unit silent through the tries logs its first silent
    // wait only, not one at every open.
    void SetUnattendedTries(bool on);
    // The unit as the run names it ("设备3_LX31"): the log lines about its replies (refused,
    // dropped, failed reads, a resynchronised link) begin with it. Empty: no name.
    void SetUnitName(const QString &name);
    bool StopListening();

    // Replies refused since the driver was made because they cannot be the reading asked for
    // (see RefuseReply).
    int RefusedReplies() const { return refusedReplies; }
    // For a reading that takes several reply waits (a slow scan): whether the link was in step
    // when it was asked for, and, before each further wait, the mark of the wait that ran out
    // taken back, since the answer still owed is the one being waited for.
    bool InStep() const;
    void StillAwaitingOwnReply(bool wasInStep);
    // The end of a reply that cannot answer the request (an error-queue line, a set-up's
    // acknowledgement, a value count not the scan's): logged with `why` and counted, never
    // taken, and the link marked out of step. Always false.
    bool RefuseReply(const QString &reply, const QString &why);
    // A reading's request went out now (its waits count from here).
    void ReadingRequested();
    // Real ms since the last reading's request (-1: none).
    qint64 MsSinceRequest() const;
    // The unit's time for its reading's waits: as the run or the set-up gave it, the driver's
    // own scan time of the last set-up and the replies it took filling what was not given.
    UnitTime ReadingTime() const;
    // Scan time of the last set-up in ms (-1: the driver gives none).
    virtual qint64 OwnScanMs() const;
    // The unit may still measure for the last reading's request: its answer cannot have come
    // (the scan and the plain reply time since the request, in the driver's time).
    bool StillMeasuring() const;
    // A reading's reply came `realMs` after its request: what ReadingTime learns from.
    void NoteReplyTime(qint64 realMs);
    // The reading asked for last, on a text line (the text loggers' and the data-acquisition
    // units'): lines are read until `take` accepts one as the reading. A line it refuses was
    // refused and logged by `take`. An answer of another command ends the reading as failed (the
    // link is out of step). A garbled line (NoiseRule::garbledLine: noise with a line end ahead of the
    // reading, or a reading noise got into) and the rest of a line cut before its line end are
    // judged by NoiseRule: noise while the unit may still measure, its answer garbled once it
    // has measured, when the reading is asked again at once (`askAgain`, which writes the
    // request). Silence and garbled answers alike end the reading at the unit's reading bound
    // from its first request (UnitTime::readingBoundMs, the set-up's a little sooner), in text
    // reply waits of at most DriverTiming::TextReplyPolls, each counted under `tryName`.
    bool CollectTextReading(const std::function<bool()> &askAgain,
        const std::function<bool(const QString &)> &take, const char *tryName);
    virtual bool WriteData(QString command) = 0;
    virtual bool ReadData(QString &reply) = 0;
    virtual bool ReadSerialNumber(QString &sn) = 0;
    virtual bool SetDateTime(QDateTime time) = 0;
    virtual bool ReadValues(QStringList &values) = 0;
    virtual bool RequestValues() = 0;
    virtual bool ReceiveValues(QStringList &values) = 0;
    virtual bool SetChannel(QString rate, QList<Collection::Channel> channels) = 0;
    // Drivers without a memory keep these defaults (false, nothing sent).
    virtual bool ReadFileList(QStringList &names);
    virtual bool ReadFile(QString name);
    virtual bool SetLogging(bool on) = 0;
    virtual bool OpenCSV(QString path, QList<Collection::Channel> channels) = 0;
    virtual bool GetCSVData(QDateTime time, QStringList &values) = 0;
    virtual bool CloseCSV() = 0;
    // What makes a recording file unusable, found by OpenCSV (the file as a whole) or while its
    // rows are read (a line of it). Every family finds the same faults the same way.
    struct CsvProblem
    {
        enum Kind {
            None,
            Unreadable, // not a file that can be opened for reading (a folder, no access, gone)
            Empty, // no byte, or nothing but blank lines
            Encoding, // not a text file of single bytes (UTF-16 or UTF-32, with or without BOM)
            NoRow, // a line that is no row of the recording (junk, a cut-off or damaged row)
            ExtraColumns, // a row with more columns than the heading names
            Binary, // no text at all: its first line holds control bytes no text file holds
            Heading, // its first line is no heading of this family's recordings (or too long)
            Channels, // the heading names no column for some of the device's channels
            // A whole row (every column, its own line end) whose check characters do not fit it:
            // another program wrote the recording again (a spreadsheet re-saving it)
            Changed,
            // A reading whose text holds a comma (a quoted cell): a stored row joins its readings
            // with commas, so it can be kept neither as a number nor as its text
            Separator,
            // A row whose time is a date and time written in another form than the unit writes
            // (a spreadsheet program saving the recording again in its own time format)
            TimeFormat,
            // A whole row holding a number written in another form than the unit writes its
            // readings in (a spreadsheet program saving it back rounded, its sign or exponent
            // dropped)
            NumberFormat,
        };
        Kind kind = None;
        // NoRow, ExtraColumns, Changed, Separator, TimeFormat: the line of the file, the heading
        // being line 1
        int line = 0;
        int extra = 0; // ExtraColumns: how many columns the row has beyond the heading's
        QStringList channels; // Channels: the channel numbers the heading has no column for
        // Heading: the models whose recordings begin with it, when it is another model's heading
        QStringList models;
        // Separator, NumberFormat: the reading as the recording has it; TimeFormat: the time as
        // it has it
        QString text;
        // TimeFormat: the form the unit writes its times in; NumberFormat: its readings' form
        QString format;
    };
    // The fields of one recording line split at its commas, the line end left in the last field
    // as a plain split leaves it. A field that begins with a double quote is quoted, as
    // spreadsheet programs write text cells: it is its text up to the closing quote, a doubled
    // quote inside being one quote and a comma inside part of the text; what follows the closing
    // quote up to the next comma (the line end) is kept as it is. A line without quotes splits
    // as it always did. False when a quoted field is never closed (a line cut off inside it).
    static bool SplitCsvLine(const QString &line, QStringList &fields);
    // Whether a row's time `text`, which `format` (the unit's form) does not read, is a date or
    // time in another form, as a spreadsheet program writes times back: not the unit's own form
    // with a wrong figure, nor a time cut off, nor no time at all.
    static bool IsRewrittenTime(const QString &text, const QString &format);
    // The fault found since OpenCSV; None when there is none.
    CsvProblem GetCSVProblem() const { return csvProblem; }
    // After the last step: reads the rest of the recording for the faults above (rows whose time
    // is not asked for are not matched, only read). False when it finds one.
    bool CheckCSVRest();

    // The times of a recording file's first and last rows, for the families that can read them
    // without reading the whole file (the default: false).
    virtual bool GetCSVSpan(QString path, QDateTime &first, QDateTime &last);
    // The interval of the steps that GetCSVData will be asked for, set after OpenCSV: a recording
    // row belongs to the one step nearest its time, and is never used for another. Without it
    // (0, as OpenCSV leaves it) the steps are taken as far apart as the last two asked for, and
    // the first one reaches as far as the family's window.
    void SetCSVStep(int seconds);
    // Drivers without a reference input keep these defaults (false, nothing sent).
    virtual bool SetReference();
    virtual bool GetReference(QString &value);
    virtual bool SetReferenceChannel(QString range, QString wire, QString A_C0, QString B_C1,
        QString C_C2, QString D_C3, QString R0_C4, QString A4_C5, QString B4_C6);
    // Seconds of one scan of `channels` at `rate`: how long the unit measures before it can
    // answer a reading request. Every acquisition unit declares a figure (0: none). The online
    // run relies on it, with the figure it measures in the run, for two bounds: a reading is
    // stored under a slot only when it came within this time and a margin of the slot's request
    // (store bound), and a unit is taken as failed only after a silence well beyond it (silence
    // bound). The drivers rely on it through LongestReplyMs.
    virtual double GetScanTime(QString rate, QList<Collection::Channel> channels);
    // The longest one request of the unit, as last set up (its rate and channels), takes to be
    // answered: a reading takes its whole scan (GetScanTime) and the unit's own reply time. The
    // drivers rely on it so that a request is never paired with an earlier one's reply: the
    // quiet before a request on a link out of step lasts at least this long (every answer still
    // owed has come and gone), and a reading is not asked for again before it has been waited
    // for this long. The online run's silence bound is never shorter.
    virtual int LongestReplyMs() const;
    // The unit's time as the online run (with each job) or its set-up counts it: the register
    // loggers' reading waits take their bounds from it (see UnitTime). Until one is given, the
    // driver's own figure at an interval of a second.
    void SetUnitTime(const UnitTime &time) { unitTime = time; }

    // After ReadFile() and the ReadData() calls up to the first false: true only when the
    // recording arrived whole (at least one line, no cut-off line, the link still open).
    bool DownloadSucceeded() const;

    void ClearBuffer();
    QByteArray GetBuffer();

    // The register drivers' float encoding: IEEE-754 single, least significant byte first.
    static QString FloatToHex(float value);
    static float HexToFloat(QString text);
    // The channel numbers in the order given.
    static QStringList ChannelNumbers(const QList<Collection::Channel> &channels);
    // How many different units the channels use.
    static int UnitCount(const QList<Collection::Channel> &channels);
    // True when every channel number is greater than the one before it.
    static bool NumbersAscending(const QList<Collection::Channel> &channels);

    // Readings that are not numbers are never turned into numbers: an open thermocouple's "OL"
    // or "----" must not become 0 ℃. A value that is not finite is passed on as this text (one
    // QString::toDouble does not read, unlike "nan" and "inf"); pages treat it as unreadable.
    static const QString NotANumberText;
    // `value` formatted, or NotANumberText when it is NaN or infinite.
    static QString ReadingText(double value, char format, int precision);
    // A reading as an instrument sent it: true and `value` when it is a finite number; otherwise
    // false and `text` what to pass on (the trimmed text as it came, or NotANumberText for a
    // number that is not finite).
    static bool ParseReading(const QString &reading, double &value, QString &text);

signals:
    void Open_signals(QString signalMode, QString address, int port);
    void Write_signals(QByteArray bytes);
    void Close_signals();

protected:
    UnitTime unitTime;

    // The common link handling (the register drivers poll with LinkWait::waitReply on `comm`).
    // OpenLink() returns whether the link opened within 40 x 100 ms;
    // the driver adds its handshake. CloseLink() waits up to 40 x 100 ms for the link to close.
    bool OpenLink(const QString &signalMode, const QString &address, const QString &port);
    bool CloseLink();
    // The end of an Open() whose handshake failed: the link is closed, unless the owner tries
    // the unit on its own (SetUnattendedTries), when it stays open to hear the unit.
    void DropFailedOpen();
    // Clears the receive buffer, then sends unless the link is closed. A link out of step with
    // its unit (an answer not read, a reply refused, a line nobody asked for) is first brought
    // into step (LinkWait::bringInStep over LongestReplyMs): before the first command after a
    // reopen and before the first scan of a recovery, no answer to an earlier command is left
    // to be read as this one's. A link in step costs nothing more.
    bool WriteBytes(const QByteArray &bytes);
    bool WriteText(const QString &command);
    static constexpr int SyncMarginMs = 300;
    // The ordinary reply time of a command that measures nothing, the least LongestReplyMs.
    static constexpr int PlainReplyMs = int(UnitTime::PlainReplyMs);
    // Seconds of one scan of `inputs` inputs of the maker's loggers at `rate` ("快速" 10 ms,
    // "中速" 75 ms, any other rate, the slow one, 150 ms an input).
    static double LoggerScanSeconds(const QString &rate, int inputs);
    // Whether the reply just taken (ReadTextLine, a register frame) began to arrive only after
    // the last request written had gone out to the link. Bytes that were there before it
    // cannot answer it, however well they read.
    bool ReplyYoungerThanRequest() const;

    // The text reply wait: 500 polls of 10 ms for text ending in "\n"; every CR and LF removed;
    // an empty line is a failure. While a recording is being downloaded it hands back the
    // recording's lines one by one instead (see ReadMemoryFile).
    bool ReadTextLine(QString &reply, int polls = DriverTiming::TextReplyPolls);

    // The recordings in a text logger's memory ("MEM:LOG:..."), through WriteData and ReadData.
    bool ReadMemoryFileList(QStringList &names);
    bool ReadMemoryFile(const QString &name);

    // Opens an exported recording (csvFile) and reads its heading line as it stands, line end
    // included; false when it cannot be opened or is empty. The columns of an earlier recording
    // are forgotten.
    bool OpenCsvHeading(const QString &path, QString &heading);
    // The same for a recording of "Record,Time," rows: its headings, false unless there are at
    // least five and the first two begin "Record" and "Time", and it is no heading of another
    // family than `own`. Those two columns go into csvColumns as not wanted.
    bool OpenRecordCsv(const QString &path, QStringList &headings, RecordingHeading::Family own);
    // A heading opened but not of this family: the problem is said, and false returned.
    bool RefuseCsvHeading();
    // True when `fields` are the heading of another family's recordings than `own`: the problem
    // is said, naming the models that write it.
    bool RefuseOtherFamilyHeading(const QStringList &fields, RecordingHeading::Family own);
    // Whether the heading named one column for each of `numbers`, the device's channels, given
    // the numbers of the columns it matched (`found`); the channels it lacks are said.
    bool CsvHeadingHas(const QStringList &numbers, const QStringList &found);
    // The next line of csvFile, line end included: the last line of an export may lack its line
    // end and gets one, so check characters counted from the end of the text still match. A line
    // longer than any row (MaxCsvLine) is passed over whole and comes back as an empty line, which
    // no family reads as a row.
    QByteArray ReadCsvLine();
    static constexpr int MaxCsvLine = 1024 * 1024;
    // The next line through ReadCsvLine split by SplitCsvLine, and `written`: the line as the unit
    // wrote it (the quotes another program put round its fields taken off), over which its check
    // characters were made. False when the line cannot be split.
    bool ReadCsvFields(QStringList &fields, QByteArray &written);
    // The line last read has check characters that do not fit it. A whole row (as many columns as
    // the heading, its own line end) was written again by another program and is said to be
    // changed; anything else (a row cut off, a line that is no row) is left to be told damaged.
    void RefuseCsvCheck();

    // A row's time that `format` does not read. When it is a date and time of another form (not
    // a time of the unit's own form with a wrong figure, which is damage), another program wrote
    // the times again: the row is said to be changed in its time's format and true returned.
    bool RefuseRewrittenCsvTime(const QString &field, const QString &format);

    // How a family writes the numbers of its recordings: `decimals` figures after the point,
    // in fixed notation, or with `scientific` as a signed mantissa of one figure before the
    // point and an exponent ("+2.345600E+01").
    struct CsvNumberForm
    {
        int decimals;
        bool scientific;
    };
    // Whether `field`, a reading of a recording, is a number in another form than `form` (fewer
    // figures, its sign or exponent dropped): no unit writes it, so another program wrote it
    // again, rounded. Texts that are no number and the overload value pass. When the line is
    // whole (its own line end, the heading's columns) the row is said to be changed in that
    // reading; a row cut short is left to be told damaged. True when the reading is refused.
    bool RefuseForeignCsvNumber(const QString &field, CsvNumberForm form);
    // Whether `text` is written in `form`, as the unit writes its readings (tests).
    static bool IsOwnCsvNumber(const QString &text, CsvNumberForm form);

    // One data row of a recording as a family reads it: its time and the readings of the wanted
    // columns as the family passes them on.
    enum class CsvRead { Row, End, Unreadable };
    virtual CsvRead ReadCsvRow(QDateTime &time, QStringList &values);
    // How far from its step a family takes a row, for clock jitter (both bounds included). The
    // rows nearer another step are never offered, whatever the window.
    struct CsvWindow
    {
        qint64 beforeMs;
        qint64 afterMs;
    };
    virtual CsvWindow CsvMatchWindow(bool firstStep) const;
    // The row for a step among the rows nearest it, given by their offsets from the step in ms
    // (file order): its index, or -1 when none lies within the window. The default takes the
    // nearest (the first of two as near).
    virtual int ChooseCsvRow(const QList<qint64> &offsetsMs, bool firstStep) const;
    // GetCSVData of every family: the values of the row that belongs to `step`, false when the
    // step has none. The rows are read forward once; a row is used for one step at most; a row
    // nearer a later step waits for it. A recording's clock never goes back: a row earlier than
    // the one before it (another recording run in, a clock set back) ends what can be matched,
    // as does a row that cannot be read. A row repeated under the same time is passed over when
    // its values are the same, and refuses its step when they differ.
    bool MatchCsvRow(const QDateTime &step, QStringList &values);
    // GetCSVSpan for rows that carry their time in column `timeColumn` written as `format`: the
    // first such row after the heading and the last one in the file's tail.
    static bool ReadCsvSpan(const QString &path, int timeColumn, const QString &format,
        QDateTime &first, QDateTime &last);

    QFile csvFile;
    QList<bool> csvColumns;
    CsvProblem csvProblem;
    // Columns every row carries beyond those its heading names (check digits under no heading).
    int csvUnnamedColumns = 0;
    ToolComm *comm = nullptr;
    QThread *thread = nullptr;
    // The unit answers in text lines ending in "\n"; false for binary frames.
    bool lineAnswers = true;

private:
    bool holdFailedOpen = false; // SetUnattendedTries
    // When the last reading request went out (real time), and how long the recent readings took
    // from their request to their reply (the driver's time): what UnitTime learns from when the
    // run gives no learned time.
    QElapsedTimer sinceRequest;
    QVector<qint64> recentReplyMs;
    // The link's count of writes once the last request was queued (ToolComm::WritesQueued).
    quint64 requestTicket = 0;
    int refusedReplies = 0;
    struct CsvRow
    {
        QDateTime time;
        qint64 ms = 0; // the time since the epoch, worked out once (local times are slow)
        QStringList values;
    };
    // Rows read but not yet given to a step, in file order.
    QList<CsvRow> csvAhead;
    // Past csvAhead lies a row that cannot be matched: no step after it is.
    bool csvBroken = false;
    bool csvHavePrevious = false;
    qint64 csvPreviousMs = 0;
    QStringList csvPreviousValues;
    QDateTime csvLastStep;
    int csvStepSeconds = 0;
    // The line last read (the heading is line 1), the columns the heading names and those of the
    // line last read.
    int csvLine = 0;
    int csvHeadingColumns = 0;
    int csvLineColumns = 0;
    bool csvLineEnded = true; // the line last read had its own line end
    bool csvLineQuoted = false; // the line last read holds a double quote

    // Passes over lines that hold nothing (an export may end with one).
    void SkipBlankCsvLines();
    // The line last read is a whole row: its own line end and the heading's columns. Only such
    // a row can have been written again by another program; any other is cut short or no row.
    bool CsvLineWhole() const;
    // The next row through the family's ReadCsvRow, with the faults every family shares: a line
    // that is no row and a row with more columns than the heading.
    CsvRead ReadCheckedCsvRow(QDateTime &time, QStringList &values);

    // Empties the receive buffer before a request or after an open (see WriteBytes).
    void DropStale();
    // What the last text reply wait took off the link without handing it back (see
    // LinkWait::waitTextLine).
    QByteArray lineDropped;
    // Bytes of a line that was not taken (garbled, refused, cut off by a wait's end) were dropped
    // before its line end came: the next line is that line's rest, however whole it reads.
    bool lineRestOwed = false;
    // Called for a line not taken as the reading, once whatever followed it was dropped.
    void NoteLineNotTaken(const QByteArray &droppedAfter);
    QByteArray TakeBuffer();
    bool ReadDownloadLine(QString &reply);
    void EndDownload(bool whole);

    // State of a recording download, reset by every command written.
    bool downloading = false;
    bool downloadWhole = false;
    int downloadLines = 0;
    QByteArray downloadPending;
    bool downloadOverflowLogged = false;
    int downloadPos = 0;
};
