#pragma once

#include <QByteArray>
#include <QString>

namespace commands {

// The administrator password's verifier: a 4-byte salt and the first 8 bytes of
// PBKDF2-HMAC-SHA-256 over the digits, kept as 24 upper-case hexadecimal digits (salt first).
// The password itself is never kept.
class PasswordVerifier
{
public:
    static constexpr int kSaltBytes = 4;
    static constexpr int kDigestBytes = 8;
    static constexpr int kIterations = 10000;
    static constexpr int kSaltDigits = 2 * kSaltBytes;
    static constexpr int kLength = 2 * (kSaltBytes + kDigestBytes);

    // PBKDF2-HMAC-SHA-256; empty when the library fails.
    static QByteArray
    pbkdf2(const QByteArray &password, const QByteArray &salt, int iterations, int length);
    // The verifier of the password under a new random salt; empty when no salt can be drawn.
    static QString create(const QString &password);
    // The verifier of the password under the salt given as hexadecimal digits.
    static QString withSalt(const QString &password, const QByteArray &salt);
    // The password matches the verifier; compared in constant time.
    static bool matches(const QString &password, const QString &verifier);
};

} // namespace commands
