#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include "Tool.h"

// The audit report: the audit rows as a PDF document titled "审计报告" (A4 portrait, 300 dpi,
// margins of 30 points), the rows in the order given, the title and column heads repeated on
// every page. A text wider than its column wraps within it (a row taller than what is left of a
// page goes on over the next), so nothing of a row is lost; every page carries "n/N" and the
// print time, so a reader can tell a printout is complete.
namespace AuditReport {

// Writes `rows` to `path`, printed at `printTime`. A non-empty `note` (that the log holds more
// rows than those printed) stands under the title of every page. The document's creator is
// "MERVO Temp" and `version`, as in the program's other PDF documents. False when the file
// cannot be created or the document cannot be finished; a file left half-written is removed.
bool write(const QString &path, const QList<Tool::Struct_AuditLog> &rows,
    const QString &note = QString(), const QDateTime &printTime = QDateTime::currentDateTime(),
    const QString &version = QString());

// Where the text of the rows lies on every page, in device pixels (300 dpi) from the top left
// of the printable area: the details column and the body between the heads and the footer.
struct Geometry
{
    int pageWidth = 0;
    int pageHeight = 0;
    int detailsLeft = 0;
    int detailsWidth = 0;
    int bodyTop = 0;
    int bodyBottom = 0;
};
Geometry geometry();

} // namespace AuditReport
