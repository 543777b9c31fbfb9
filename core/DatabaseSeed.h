#pragma once

#include <QString>

// Creates the database file the program is delivered with, from the schema-and-seed script kept
// in resources/database, through the same encrypted driver the program uses.
namespace DatabaseSeed {

// Writes a new file `target` (which must not exist) encrypted with `key` (an empty key writes a
// plain file) and replaces the factory-password marker of the seed with a salted hash of
// `factoryPassword`. On failure the partial file is removed and `error` says why.
bool create(const QString &scriptPath, const QString &target, const QString &key,
            const QString &factoryPassword, QString *error);

} // namespace DatabaseSeed
