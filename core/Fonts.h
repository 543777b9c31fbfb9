#pragma once

// The forms and the printed reports name the Song face "宋体", which Linux does not have. It is
// mapped to the Song-style face the project installs (AR PL UMing, fonts-arphic-uming), then to
// WenQuanYi Zen Hei. Noto CJK is left out on purpose: Qt's PDF text layer maps some of its
// characters to radicals, which breaks copying and searching the reports.
namespace Fonts {

// Call once after the QApplication exists (main and the tests of screens and reports).
void installSubstitutions();

} // namespace Fonts
