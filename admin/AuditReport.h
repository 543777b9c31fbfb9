#pragma once

#include <QList>
#include <QString>

#include "Tool.h"

// The audit report: the audit rows as a PDF document titled "审计报告" (A4 portrait, 300 dpi,
// margins of 30 points), one line per row in the order given, the title and column heads repeated
// on every page, no page numbers.
namespace AuditReport {

// Writes `rows` to `path`. False when the file cannot be created or the document cannot be
// finished; a file left half-written is removed.
bool write(const QString &path, const QList<Tool::Struct_AuditLog> &rows);

} // namespace AuditReport
