#pragma once

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include "Collection.h"

// What tells one Fluke data-acquisition model from another; the commands and the rules are
// the family's.
struct FlukeDaqModel
{
    // Identification must contain this ("FLUKE,2638A").
    QString identity;
    // Module slots assumed fitted when the module text is empty.
    int defaultModules = 3;
    QStringList thermocoupleTypes;
    QStringList prtCurves;
    QStringList thermistorCurves;
    // Range -> seven flags (A_C0, B_C1, C_C2, D_C3, R0_C4, A4_C5, B4_C6); other ranges use none.
    QHash<QString, QList<bool>> coefficientMasks;
    // The unit converts with probe coefficients of its own: thermocouple S, R and POLY
    // coefficients, the thermistor R(T) polynomial, the CVD and ITS-90 platinum curves.
    bool probeConversions = false;
};

// The Fluke data-acquisition units (2638A, 1586A): SCPI text lines ending in CR LF, channel
// numbers "SNN" (module slot S, input NN) and the front reference input "001". Set-up and
// logging commands are written without waiting for an answer; a reading is one line of
// values in the unit's scan order: the reference input first (reference mode), then the
// junction channel (external cold-junction compensation), then the configured channels.
class CollectionFlukeDaq : public Collection
{
    Q_OBJECT

public:
    QStringList GetRateList() override;
    QStringList GetCommunicationList() override;
    QStringList GetCompensationList() override;
    QStringList GetUnitList(QString type) override;
    QList<bool> GetCoefficientMask(QString range) override;
    QStringList GetWireList(QString type) override;
    QStringList GetTypeList(int channel) override;
    QStringList GetRangeList(QString type) override;
    QStringList GetChannelList(int count, QString modules) override;
    int GetChannelMax(QString modules) override;
    bool CheckChannel(QList<Collection::Channel> channels, QString &error) override;
    bool Open(QString signalMode, QString address, QString port) override;
    bool Close() override;
    bool WriteData(QString command) override;
    bool ReadData(QString &reply) override;
    bool ReadSerialNumber(QString &sn) override;
    bool SetDateTime(QDateTime time) override;
    bool ReadValues(QStringList &values) override;
    bool RequestValues() override;
    bool ReceiveValues(QStringList &values) override;
    bool SetChannel(QString rate, QList<Collection::Channel> channels) override;
    double GetScanTime(QString rate, QList<Collection::Channel> channels) override;
    bool ReadFileList(QStringList &names) override;
    bool ReadFile(QString name) override;
    bool SetLogging(bool on) override;
    bool OpenCSV(QString path, QList<Collection::Channel> channels) override;
    bool GetCSVData(QDateTime time, QStringList &values) override;
    bool CloseCSV() override;
    bool GetCSVSpan(QString path, QDateTime &first, QDateTime &last) override;
    bool SetReference() override;
    // True for the error queue's "+0,\"No error\"" (any text after a zero code); any other code,
    // or an answer without one, is a refusal.
    static bool NoErrorReply(const QString &reply);
    // A line of the error queue: a code, a comma and a quoted text ("-113,\"Undefined header\"").
    static bool ErrorQueueLine(const QString &reply);
    bool GetReference(QString &value) override;
    bool SetReferenceChannel(QString range, QString wire, QString A_C0, QString B_C1, QString C_C2,
        QString D_C3, QString R0_C4, QString A4_C5, QString B4_C6) override;

    // Each reply wait of one reading (up to the text reply wait; the reading's bound is the
    // unit's, see Collection::CollectTextReading).
    static constexpr const char *ReadTry = "fluke-read";
    // A recording row matches a wanted time this close, either side, bound included.
    static constexpr int CsvMatchMs = 1000;
    // A reading: the scan of the set-up's channels at its rate (GetScanTime), which holds the
    // unit's own reply time.
    int LongestReplyMs() const override;

protected:
    qint64 OwnScanMs() const override;
    explicit CollectionFlukeDaq(const FlukeDaqModel &model);
    CsvRead ReadCsvRow(QDateTime &time, QStringList &values) override;
    CsvWindow CsvMatchWindow(bool firstStep) const override;

    // The validation messages that the pages show, translated in each model's own context.
    enum class Message {
        Occupied, // "已被占用！"
        CannotBeSetTo, // "不能被设置为:"
        TooManyUnits, // "通道单位不许超过2个！"
        TwoTemperatureUnits, // "不能同时设置两个温度单位！"
    };
    virtual QString message(Message which) const = 0;

private:
    // The command lines of one channel's set-up; false, and nothing added, when the channel
    // cannot be set up or a value of it cannot go into a command.
    bool SetSingleChannelLines(const Collection::Channel &channel, QStringList &lines) const;
    bool TypeFragments(const Collection::Channel &channel, QStringList &fragments) const;
    bool ThermocoupleFragments(const Collection::Channel &channel, QStringList &fragments) const;
    bool ThermistorFragments(const Collection::Channel &channel, QStringList &fragments) const;
    bool PlatinumFragments(const Collection::Channel &channel, QStringList &fragments) const;
    bool SetSingleChannel(const Collection::Channel &channel);
    bool WriteLines(const QStringList &lines);
    // Reads the error queue after a set-up: true only for its "no error" line.
    bool SetUpAccepted();
    static double ScanSeconds(const QString &rate, const QList<Collection::Channel> &channels);
    bool ReceiveReading(QStringList &values);
    bool TakeValues(const QString &reply, QStringList &values);
    QList<int> FittedSlots(const QString &modules) const;
    bool KnownNumber(const QString &number) const;

    const FlukeDaqModel model;
    // Configuration last sent by SetChannel: decides how many values a reading carries.
    QList<Collection::Channel> channels;
    QString rateText; // the rate of the last set-up

    bool referenceMode = false;
    bool externalJunction = false;
    QString referenceValue;
    QStringList communicationList;
    QStringList rateList;
    QStringList compensationList;
    QStringList unitList;
    QStringList typeList;
    QStringList resistanceRanges;
    QStringList thermocoupleTypes;
    QStringList prtCurves;
    QStringList thermistorCurves;
    QStringList voltageRanges;
    QStringList currentRanges;
};
