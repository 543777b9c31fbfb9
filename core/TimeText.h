#pragma once

#include <QDateTime>
#include <QString>

// Times as a person types them into a field that shows "yyyy-MM-dd hh:mm:ss".
namespace TimeText {

// The typed text as a whole: the field's own display form ("2026-12-13 12:35:00") or its digits
// alone ("20261213123500"), blanks around it ignored. Anything else (a sign or a blank inside
// a part, a part missing), an impossible date or a time the local clock skips gives an invalid
// time.
QDateTime typed(const QString &text);

} // namespace TimeText
