#pragma once

#include <QString>

// Reports are written beside their target under a temporary name and renamed over it only when
// complete, so an old report stays until the new one is whole and a failure leaves no part file.
namespace ReportFile {

// A free temporary name in the target's folder; empty when the folder does not exist or is not
// writable (the file is created empty, to hold the name).
QString temporaryPath(const QString &target);

// What the system says of making a file in the target's folder: 0 when it can, the error
// number otherwise (a file is made there and removed again to find out).
int folderError(const QString &target);

// Renames the finished temporary file over the target in one step; on failure the temporary file
// is removed and the target keeps what it held.
bool commit(const QString &temporary, const QString &target);

// Removes a temporary file that will not be committed.
void discard(const QString &temporary);

} // namespace ReportFile
