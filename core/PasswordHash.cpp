/*
 * Makes and checks stored secrets of the form prefix$iterations$salt$hash, using PBKDF2 with
 * SHA-256 over the UTF-8 text. hash draws a fresh 16-byte salt from the system generator. verify
 * parses the stored fields, derives again with the stored salt and count, and compares without an
 * early exit. A value without the prefix is compared as plain text.
 */
#include "PasswordHash.h"

#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QStringList>

namespace PasswordHash {

namespace {

const QString Prefix = QStringLiteral("pbkdf2-sha256");
// New hashes only: a stored hash keeps the count it was made with and still verifies.
const int Iterations = 100000;
const int SaltBytes = 16;
const int HashBytes = 32;

QByteArray derive(const QString &plain, const QByteArray &salt, int iterations)
{
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, plain.toUtf8(), salt,
                                              iterations, HashBytes);
}

bool equalConstantTime(const QByteArray &a, const QByteArray &b)
{
    // Length is not secret (always HashBytes for a hash); content comparison does not stop early.
    unsigned char diff = a.size() == b.size() ? 0 : 1;
    // Scans only the common length; a length mismatch is already in diff, so "abc" against "abcd"
    // still fails.
    const int n = qMin(a.size(), b.size());
    for (int i = 0; i < n; ++i)
        diff |= static_cast<unsigned char>(a.at(i) ^ b.at(i));
    return diff == 0;
}

} // namespace

QString hash(const QString &plain)
{
    QByteArray salt(SaltBytes, '\0');
    QRandomGenerator *rng = QRandomGenerator::system();
    for (int i = 0; i < SaltBytes; ++i)
        salt[i] = static_cast<char>(rng->bounded(256));
    return QStringList{Prefix, QString::number(Iterations), QString::fromLatin1(salt.toBase64()),
                       QString::fromLatin1(derive(plain, salt, Iterations).toBase64())}
        .join(QLatin1Char('$'));
}

bool isHashed(const QString &stored)
{
    return stored.startsWith(Prefix + QLatin1Char('$'));
}

bool verify(const QString &plain, const QString &stored)
{
    if (!isHashed(stored))
        return equalConstantTime(plain.toUtf8(), stored.toUtf8());
    const QStringList parts = stored.split(QLatin1Char('$'));
    // Base64 has no '$', so any field count other than four means a malformed value.
    if (parts.size() != 4)
        return false;
    bool ok = false;
    const int iterations = parts.at(1).toInt(&ok);
    // The bound keeps a stored value from demanding an arbitrarily long derivation.
    if (!ok || iterations <= 0 || iterations > 10000000)
        return false;
    const QByteArray salt = QByteArray::fromBase64(parts.at(2).toLatin1());
    const QByteArray expected = QByteArray::fromBase64(parts.at(3).toLatin1());
    if (salt.isEmpty() || expected.size() != HashBytes)
        return false;
    return equalConstantTime(derive(plain, salt, iterations), expected);
}

} // namespace PasswordHash
