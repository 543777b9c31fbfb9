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

// The longest password the login's password field takes.
constexpr int MaxPasswordLength = 10;

// Whether `password` can be typed at the login: not empty, at most MaxPasswordLength characters,
// no leading or trailing blanks (the login removes them before comparing).
bool isUsablePassword(const QString &password);

// For whoever holds an installation's database file and its key, when every administrator is
// locked out or has forgotten the password: unlocks the account `name` of the existing file
// `target` (state "正常", count "0", an expiry already passed moved a year ahead), stores a salted
// hash of `newPassword` with the time as its password time, and writes the audit row "解锁用户："
// + name, all in one transaction. A wrong key, a file that is not this system's database, an
// unknown account or an unusable password change nothing.
bool unlockAccount(const QString &target, const QString &key, const QString &name,
                   const QString &newPassword, QString *error);

} // namespace DatabaseSeed
