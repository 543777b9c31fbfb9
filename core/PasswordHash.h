#pragma once

#include <QString>

// Passwords and security answers are stored as "pbkdf2-sha256$iterations$salt$hash" (salt and
// hash in Base64). Files from earlier versions hold plain texts; those still verify, and callers
// rehash them at the next successful login.
namespace PasswordHash {

QString hash(const QString &plain);

// Constant-time check of a typed text against a stored value (hashed or an old plain text).
bool verify(const QString &plain, const QString &stored);

// True when the stored value is a hash of ours (false for an old plain text).
bool isHashed(const QString &stored);

} // namespace PasswordHash
