#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include "Collection.h"

// The text command protocol that the LX30-RM and LX30-HT loggers share: commands end in CR LF,
// settings are acknowledged with "SET OK", readings come back as one line of values.
namespace LX30TextCommands {

// Sends the command and reads one answer; true only when the answer is exactly "SET OK".
bool setOk(Collection &device, const QString &command);

// "*IDN?": the identification line, taken whole.
bool readSerialNumber(Collection &device, QString &sn);
bool setDateTime(Collection &device, const QDateTime &time);
bool setLogging(Collection &device, bool on);
// "DATA?" and one answer, parsed for the stored channels.
bool readValues(
    Collection &device, const QList<Collection::Channel> &channels, QStringList &values);
// The answer to "DATA:OFFS?", up to three reply waits.
bool receiveValues(
    Collection &device, const QList<Collection::Channel> &channels, QStringList &values);
// One value per channel; "V" readings arrive in mV and "Pa" readings in kPa. False, `values`
// empty, for a count other than the channels' or a field that cannot be a reading.
bool parseValues(
    const QString &answer, const QList<Collection::Channel> &channels, QStringList &values);
// Switches every listed channel on, then lets the logger settle.
bool setChannelState(Collection &device, const QList<Collection::Channel> &channels);
// Validation through the device's own option lists.
bool checkChannel(Collection &device, const QList<Collection::Channel> &channels, QString &error);

// True when every channel number is one the device offers: only such texts go into commands.
bool numbersKnown(Collection &device, const QList<Collection::Channel> &channels);
// The channel list of a command: ",(@1,2,69)".
QString numberList(const QList<Collection::Channel> &channels);

} // namespace LX30TextCommands
