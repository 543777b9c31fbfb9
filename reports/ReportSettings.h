#pragma once

#include <QString>

// The signature and print settings of every report (verification and calibration). Each report
// page holds one, loads it when it is created and stores it when it is destroyed.
struct Struct_ReportSet
{
    // Calibration reports only: when false they are signed by hand on every page.
    bool Autograph = false;
    // "全部手签", "首尾手签" or "电子签名"
    QString AutographMode;
    // A user's signature text, the word "空" (none) or empty.
    QString Verifier;
    QString Reviewer;
    bool Time = false;
    bool Logo = false;
    bool Device = false;
};

namespace ReportSettings {

// The seven "ReportSet_" keys of the settings table; a missing key is created and reads as
// empty or false.
void load(Struct_ReportSet &record);
void store(const Struct_ReportSet &record);

} // namespace ReportSettings
