/*
 * Builds the three records the calibration tests store or hand to the program: a channel
 * configuration, a prior calibration project and an acquisition device. Each builder fills fixed
 * values and takes as arguments only what tests vary. Both channelConfig and priorProject number
 * channels from 101, so a project lines up with a configuration that has as many channels. The
 * configuration name links a device or project to its configuration.
 */
#include "CalibrationFixture.h"

namespace CalibrationFixture {

Tool::Struct_ChannelConfig channelConfig(const QString &name, const QStringList &units)
{
    Tool::Struct_ChannelConfig c;
    c.Name = name;
    c.Time = QStringLiteral("2024-01-01 00:00:00");
    c.Mode = QStringLiteral("Fluke 2638A");
    // The channel count is the number of units, and each per-channel list gets one entry per unit,
    // so all the lists stay the same length; no units gives zero channels.
    c.Number = units.size();
    for (int i = 0; i < units.size(); ++i) {
        // For example, units {"℃","%RH"} give channel numbers 101,102 and labels T1,T2.
        c.ChannelNumber << QString::number(101 + i);
        c.ChannelLabel << QStringLiteral("T") + QString::number(i + 1);
        c.ChannelType << QStringLiteral("热电阻");
        c.ChannelFunction << QStringLiteral("PT100");
        c.ChannelWire << QStringLiteral("四线制");
        c.MX_B_M << QStringLiteral("1");
        c.MX_B_B << QStringLiteral("0");
        c.A_C0 << QStringLiteral("0");
        c.B_C1 << QStringLiteral("0");
        c.C_C2 << QStringLiteral("0");
        c.D_C3 << QStringLiteral("0");
        c.R0_C4 << QStringLiteral("100");
        c.A4_C5 << QStringLiteral("0");
        c.B4_C6 << QStringLiteral("0");
        c.ChannelUnit << units.at(i);
    }
    c.Way = QStringLiteral("0");
    c.Temp = QStringLiteral("0");
    return c;
}

Tool::Struct_Calibration priorProject(
    const QString &name, const QString &config, const QString &addTime, const QString &states)
{
    Tool::Struct_Calibration p;
    p.Name = name;
    p.AddUser = QStringLiteral("Admin");
    p.AddTime = addTime;
    p.CollectionNumber = QStringLiteral("1");
    p.CollectionModel = QStringLiteral("Fluke 2638A");
    p.BatchChNum = QStringLiteral("4");
    p.CalibrationDot = QStringList { "50.00", "80.00", "100.00" };
    p.ChConfigName = config;
    // The channel count comes from the comma-separated states, e.g. "合格,无效,不合格:稳定,合格" gives 4 and
    // numbers "101,102,103,104"; an empty string still splits into one entry, so it gives one
    // channel.
    const int n = states.split(QLatin1Char(',')).size();
    QStringList numbers;
    QStringList zeros;
    for (int i = 0; i < n; ++i) {
        numbers << QString::number(101 + i);
        zeros << QStringLiteral("0.00000000E+00");
    }
    p.ChannelNumber = numbers.join(QLatin1Char(','));
    // The labels are the channel numbers themselves, not the T1, T2 labels channelConfig uses.
    p.ChannelLabel = numbers.join(QLatin1Char(','));
    p.ChannelState = states;
    p.ChannelA = zeros.join(QLatin1Char(','));
    // B and C copy A's zero coefficients.
    p.ChannelB = p.ChannelA;
    p.ChannelC = p.ChannelA;
    return p;
}

Tool::Struct_AcquisitionDevice device(const QString &config, int number)
{
    Tool::Struct_AcquisitionDevice d;
    d.Number = number;
    d.Model = QStringLiteral("Fluke 2638A");
    // For example, number 1 gives serial "SN1".
    d.SerialNumber = QStringLiteral("SN") + QString::number(number);
    d.ScanInterval = 10;
    d.ScanRate = QStringLiteral("快速");
    d.ChannelConfig = config;
    d.SignalMode = QStringLiteral("网络");
    d.IP_COM = QStringLiteral("127.0.0.1");
    d.Port_BaudRate = QStringLiteral("3490");
    return d;
}

} // namespace CalibrationFixture
