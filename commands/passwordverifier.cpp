/*
 * Builds and checks the password verifier with OpenSSL. create draws a random salt; withSalt runs
 * PBKDF2 and hex-encodes the salt and digest together; matches rebuilds the verifier under the
 * stored salt and compares the two.
 */
#include "passwordverifier.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

namespace commands {

QByteArray PasswordVerifier::pbkdf2(const QByteArray &password,
                                    const QByteArray &salt,
                                    int iterations,
                                    int length)
{
    QByteArray out(length, '\0');
    const int ok = PKCS5_PBKDF2_HMAC(password.constData(),
                                     int(password.size()),
                                     reinterpret_cast<const unsigned char *>(salt.constData()),
                                     int(salt.size()),
                                     iterations,
                                     EVP_sha256(),
                                     length,
                                     reinterpret_cast<unsigned char *>(out.data()));
    // A failed library call yields an empty array, which withSalt passes on as an empty verifier.
    return ok == 1 ? out : QByteArray();
}

QString PasswordVerifier::withSalt(const QString &password, const QByteArray &salt)
{
    const QByteArray digest = pbkdf2(password.toUtf8(), salt, kIterations, kDigestBytes);
    if (digest.isEmpty())
        return {};
    // The 4-byte salt before the 8-byte digest gives 24 upper-case hex digits.
    return QString::fromLatin1((salt + digest).toHex().toUpper());
}

QString PasswordVerifier::create(const QString &password)
{
    QByteArray salt(kSaltBytes, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char *>(salt.data()), kSaltBytes) != 1)
        return {};
    return withSalt(password, salt);
}

bool PasswordVerifier::matches(const QString &password, const QString &verifier)
{
    // Only a 24-digit verifier holds a salt and digest, so any other length never matches.
    if (verifier.size() != kLength)
        return false;
    const QByteArray salt = QByteArray::fromHex(verifier.left(kSaltDigits).toLatin1());
    // Fewer than 4 bytes back means the first 8 digits were not a usable salt.
    if (salt.size() != kSaltBytes)
        return false;
    // The stored verifier is upper-cased, so one kept in lower-case hex still matches.
    const QByteArray expected = verifier.toLatin1().toUpper();
    const QByteArray actual = withSalt(password, salt).toLatin1();
    // The size check comes first because CRYPTO_memcmp compares equal lengths; an empty result
    // from a failed PBKDF2 stops there.
    return actual.size() == expected.size()
        && CRYPTO_memcmp(actual.constData(), expected.constData(), size_t(actual.size())) == 0;
}

} // namespace commands
