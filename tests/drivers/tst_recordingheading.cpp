/*
 * Data-driven Qt tests for three functions: RecordingHeading::familyOf on a heading line cut at
 * every comma, Collection::SplitCsvLine, and Collection::IsRewrittenTime. Each pair of slots
 * follows QtTest's pattern: the _data slot declares typed columns and adds named rows, then the
 * test slot fetches each row and compares the function's result with the expected column. No state
 * passes between slots, and QTEST_GUILESS_MAIN runs them without a GUI application.
 */
#include <QtTest>

#include "Collection.h"
#include "RecordingHeading.h"

using RecordingHeading::Family;

// Registers Family with Qt's meta-type system so QTest can hold it in a column and QFETCH can read
// it back.
Q_DECLARE_METATYPE(RecordingHeading::Family)

// Whose recording a heading is. Only a heading of a shape the models write names a family: the
// drivers refuse a file by it, so a loose match would refuse a device's own recordings.
class TestRecordingHeading : public QObject
{
    Q_OBJECT

private slots:
    void familyOf_data()
    {
        QTest::addColumn<QString>("heading");
        QTest::addColumn<Family>("family");
        // Each heading is given as a whole line with its line end, so after the split the last
        // field still carries "\n" or "\r\n".
        const auto row = [](const char *name, const QString &heading, Family family) {
            QTest::newRow(name) << heading << family;
        };
        row("Fluke", "Record,Time,CH 101 (C),CH 102 (C),CH 103 (C)\n", Family::FlukeDaq);
        row("Fluke, other units", "Record,Time,CH 101 (OHM),CH 204 (V DC)\r\n", Family::FlukeDaq);
        // One column lacking the unit in parentheses makes the whole heading Unknown, not a
        // partial FlukeDaq match.
        row("Fluke, a column of another shape", "Record,Time,CH 101 (C),CH 1\n", Family::Unknown);
        row("LX30-RM", "Record,Time,CH1(C),CH2(C),CH69(P),Check\n", Family::LX30RM);
        row("LX30-HT", "Record,Time,CH1(℃),CH2(℃),CH16(%RH),Alarm\r\n", Family::LX30HT);
        // Without its last column the two loggers' headings cannot be told apart.
        row("logger without its last column", "Record,Time,CH1(℃),CH16(%RH)\n", Family::Unknown);
        row("logger column without a unit", "Record,Time,CH1abc,CH2(℃),Alarm\n", Family::Unknown);
        row("logger, last column of another name", "Record,Time,CH1(C),CH2(C),Chk\n",
            Family::Unknown);
        // A heading that opens with Time and has no Record column names Checked; the rows show its
        // last column may be Check, CS or absent.
        row("LX30-TC or LX31", "Time,CH01(C),CH02(C),CH03(C),Check\r\n", Family::Checked);
        row("LX30-TC or LX31, bare columns", "Time,CH01,CH02,CS\n", Family::Checked);
        row("LX30-TC or LX31, no last heading", "Time,CH01,CH02,CH03\n", Family::Checked);
        // CS anywhere but last breaks the shape, so the heading is Unknown.
        row("checked logger, a column in between", "Time,CH01,CS,CH02,CH04\n", Family::Unknown);
        // U+FEFF is prepended to the first field; the expected FlukeDaq means the mark must not
        // spoil the match on Record.
        row("UTF-8 byte-order mark", QString(QChar(0xFEFF)) + "Record,Time,CH 101 (C)\n",
            Family::FlukeDaq);
        // Matching is case-sensitive: "record" in lower case gives Unknown.
        row("case differs", "record,Time,CH1(C),Check\n", Family::Unknown);
        row("no column", "Record,Time\r\n", Family::Unknown);
        row("a comma at the end", "Record,Time,CH 101 (C),\n", Family::Unknown);
        row("no heading", "1,2026-03-01 10:00:00,20.5\n", Family::Unknown);
        row("empty", "", Family::Unknown);
    }
    void familyOf()
    {
        QFETCH(QString, heading);
        QFETCH(Family, family);
        // A plain split with no quote handling; familyOf must cope with the line end left on the
        // last field.
        QCOMPARE(RecordingHeading::familyOf(heading.split(QLatin1Char(','))), family);
    }

    // One line of a recording in its fields, as every family reads its headings and rows: quoted
    // fields as their text, unquoted ones exactly as a split at the commas gives them.
    void splitCsvLine_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<bool>("whole");
        const auto row = [](const char *name, const QString &line, const QStringList &fields,
                             bool whole = true) { QTest::newRow(name) << line << fields << whole; };
        row("unquoted, line end in the last field", "1,2026-03-01 10:00:00,20.5\n",
            { "1", "2026-03-01 10:00:00", "20.5\n" });
        row("empty fields kept", ",a,,\n", { "", "a", "", "\n" });
        row("a quote inside an unquoted field", "ab\"c,d", { "ab\"c", "d" });
        row("every field quoted", "\"Record\",\"Time\",\"CH 101 (C)\"\n",
            { "Record", "Time", "CH 101 (C)\n" });
        row("text cells quoted", "\"2026-03-01 10:00:00\",21.5,\"OL\"\r\n",
            { "2026-03-01 10:00:00", "21.5", "OL\r\n" });
        row("a comma and quotes inside", "\"CH 101 (C, \"\"set\"\")\",\"1,5\"",
            { "CH 101 (C, \"set\")", "1,5" });
        row("a quote alone", "\"\"\"\",\"\"", { "\"", "" });
        // Quoted text followed by unquoted characters joins into one field: "21".5 yields 21.5.
        row("quoted, then more text", "\"21\".5,x", { "21.5", "x" });
        // An unclosed quote still fills the fields, the rest of the line, comma and line end
        // included, going into the last one, yet the call returns false.
        row("a quote never closed", "\"a\",\"2,5\n", { "a", "2,5\n" }, false);
        row("empty line", "", { "" });
    }
    void splitCsvLine()
    {
        QFETCH(QString, line);
        QFETCH(QStringList, fields);
        QFETCH(bool, whole);
        QStringList split;
        QCOMPARE(Collection::SplitCsvLine(line, split), whole);
        QCOMPARE(split, fields);
        // For a line with no quote the result must equal QString::split at commas, the same fields
        // familyOf is tested with.
        if (!line.contains(QLatin1Char('"')))
            QCOMPARE(split, line.split(QLatin1Char(',')));
    }

    // A time that a family's form does not read is another program's form of a date and time, or
    // damage: a time of the family's own form with a wrong figure, a cut-off time, no time.
    void rewrittenTime_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("format");
        QTest::addColumn<bool>("rewritten");
        const QString plain = QStringLiteral("yyyy-MM-dd hh:mm:ss");
        const QString milli = QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz");
        const auto row
            = [](const char *name, const QString &text, const QString &format, bool rewritten) {
                  QTest::newRow(name) << text << format << rewritten;
              };
        row("the unit's own form", "2026-03-01 10:00:00", plain, false);
        row("the unit's own form with its fraction", "2026-03-01 10:00:00.250", milli, false);
        // Text in the family's own shape but with an impossible figure counts as damage, not as
        // another program's form, so it is not rewritten.
        row("the month 13", "2026-13-01 10:00:00", plain, false);
        row("the hour 25", "2026-03-01 25:00:00.000", milli, false);
        row("cut off", "2026-03-01 10:0", plain, false);
        row("no time", "x7#q", plain, false);
        // A bare number is not taken as a rewritten time.
        row("a number", "46082.4166666667", plain, false);
        row("empty", "", plain, false);
        // The same text checked against the format with milliseconds is rewritten: a fraction
        // missing or added means the form was changed.
        row("fraction dropped", "2026-03-01 10:00:00", milli, true);
        row("fraction added", "2026-03-01 10:00:00.000", plain, true);
        row("seconds dropped", "2026-03-01 10:00", plain, true);
        row("slashes, no seconds", "2026/3/1 10:00", plain, true);
        row("slashes, a space around", " 2026/3/1 10:00:00 ", plain, true);
        row("day first with dots", "01.03.2026 10:00:00", milli, true);
        row("month first, 12 hours", "3/1/2026 10:00:00 AM", plain, true);
        row("12 hours, lower case with dots", "3/1/2026 1:00 p.m.", plain, true);
        row("joined by T", "2026-03-01T10:00:00", plain, true);
        row("Chinese date", "2026年3月1日 10:00:00", plain, true);
        row("Chinese date, afternoon", "2026/3/1 下午1:00:00", plain, true);
        row("the date alone", "2026/3/1", plain, true);
        row("the time alone", "10:00:00", plain, true);
        row("the time alone, 12 hours", "10:00 AM", milli, true);
    }
    void rewrittenTime()
    {
        QFETCH(QString, text);
        QFETCH(QString, format);
        QFETCH(bool, rewritten);
        // format is the family's Qt date-time pattern; the result says whether text is a date-time
        // in some other form rather than unreadable.
        QCOMPARE(Collection::IsRewrittenTime(text, format), rewritten);
    }
};

QTEST_GUILESS_MAIN(TestRecordingHeading)
#include "tst_recordingheading.moc"
