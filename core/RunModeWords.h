#pragma once

#include <QString>

// The three run modes as the run wizard writes them into the context record and the main window
// reads them back: translated words, so they follow the interface language. Both sides take them
// from here, which keeps their translations from ever differing.
namespace RunModeWords {

QString online(); // "在线"
QString offline(); // "脱机"
QString import(); // "导入"

} // namespace RunModeWords
