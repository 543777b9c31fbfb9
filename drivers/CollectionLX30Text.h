#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include "Collection.h"

// The LX30 loggers that speak the text commands (LX30TextCommands.h) over a serial port or TCP:
// the LX30-RM and the LX30-HT. Their front panel is locked while the system holds the link, their
// recordings are listed and downloaded from their memory, and an exported recording is a CSV file
// of "Record,Time," rows. The models supply their inputs, the channel set-up and the recording's
// column headings.
class CollectionLX30Text : public Collection
{
    Q_OBJECT

public:
    QStringList GetRateList() override;
    QStringList GetCommunicationList() override;
    QStringList GetCompensationList() override;
    QList<bool> GetCoefficientMask(QString range) override;
    QStringList GetWireList(QString type) override;
    // "1" to `count`, or to the model's last input when `count` is outside that range.
    QStringList GetChannelList(int count, QString modules) override;
    bool CheckChannel(QList<Collection::Channel> channels, QString &error) override;
    // Locks the front panel once the link is open.
    bool Open(QString signalMode, QString address, QString port) override;
    bool WriteData(QString command) override;
    bool ReadData(QString &reply) override;
    bool ReadSerialNumber(QString &sn) override;
    bool SetDateTime(QDateTime time) override;
    bool ReadValues(QStringList &values) override;
    bool RequestValues() override;
    bool ReceiveValues(QStringList &values) override;
    bool ReadFileList(QStringList &names) override;
    bool ReadFile(QString name) override;
    bool SetLogging(bool on) override;
    bool GetCSVData(QDateTime time, QStringList &values) override;
    bool CloseCSV() override;
    bool GetCSVSpan(QString path, QDateTime &first, QDateTime &last) override;
    // The scan of the channels (at least a second) at the logger's one fixed rate, whatever
    // `rate` is given; the longest reply adds the reply time to the scan of the channels set up.
    double GetScanTime(QString rate, QList<Collection::Channel> channels) override;
    int LongestReplyMs() const override;

protected:
    qint64 OwnScanMs() const override;
    // `wireList`: the one wiring of every input; `csvTimeFormat`: the time column of a recording.
    CollectionLX30Text(const QStringList &wireList, const QString &csvTimeFormat);

    bool SetKeyLock(bool on);
    // Checks the channel numbers, resets the logger and keeps the channels for the readings:
    // the start of every set-up. False, with nothing sent, for a number the logger does not offer.
    bool ResetChannels(const QList<Collection::Channel> &channels);

    CsvRead ReadCsvRow(QDateTime &time, QStringList &values) override;
    CsvWindow CsvMatchWindow(bool firstStep) const override;

    // A recording row is read only when the model accepts the line as it arrived.
    virtual bool AcceptCsvLine(const QByteArray &line);
    // The debug line of a row whose time cannot be read.
    virtual void LogCsvTimeError(const QStringList &fields) = 0;
    // A line after the rows that closes the recording (a summary): the recording ends there.
    virtual bool IsCsvClosingLine(const QStringList &fields) const;
    // The decimals the model writes its recordings' readings with.
    virtual int CsvDecimals() const = 0;

    QList<Collection::Channel> channels;
    QStringList communicationList;
    QStringList rateList;
    QStringList compensationList;
    QStringList wireList;

private:
    // One scan of `inputs` at the logger's own rate, at least a second.
    double ScanSeconds(int inputs) const;

    static constexpr double MinScanSeconds = 1.0;
    const QString csvTimeFormat;
};
