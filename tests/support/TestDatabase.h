#pragma once

#include <QString>
#include <QStringList>

// Test fixtures around the supplied database.
namespace TestDatabase {

// The key and factory password the fixtures are created with (the shipped defaults).
QString key();
QString factoryPassword();

// Creates a fresh copy of the supplied database at `path` (made once per process, then copied).
bool createSupplied(const QString &path);

// Creates a fresh supplied database in `dir` as "RM-740KD.db3" and opens it as Qt's default
// connection through the encrypted driver. Returns false (with a QWARN) on failure.
bool openDefault(const QString &dir);

// Closes and removes the default connection.
void closeDefault();

// The details of every audit row on the default connection, in the order the reader gives them.
QStringList auditDetails();

} // namespace TestDatabase
