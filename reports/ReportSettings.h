#pragma once

#include <QString>

// The signature and print settings of every report (verification and calibration). Each report
// page holds one and loads it when it is created.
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
// The four flags (signature on calibration reports, time, logo, device), stored when a page
// goes. The signature mode, verifier and reviewer are stored by the functions below at the moment
// they are chosen (and audited); a page that goes never writes them back, so a page holding an
// older record cannot undo a later choice.
void store(const Struct_ReportSet &record);
bool storeMode(const QString &mode);
bool storeVerifier(const QString &signature);
bool storeReviewer(const QString &signature);

} // namespace ReportSettings
