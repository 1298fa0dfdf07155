/*
 * Checks typed passwords against stored ones and produces the stored form of new ones, using
 * libsodium. A stored value that begins with libsodium's pwhash string prefix is verified as a
 * hash; any other value is compared byte for byte in UTF-8. Every libsodium call is preceded by
 * sodium_init.
 */
#include "core/password_check.h"

#include <sodium.h>

#include <stdexcept>

namespace tessarine::core {

namespace {

void ensureSodium()
{
    // sodium_init may be called again and again; it returns a negative value only when it fails.
    if (sodium_init() < 0)
        throw std::runtime_error("the password library could not start");
}

bool isHashedForm(const QByteArray& stored)
{
    return stored.startsWith(crypto_pwhash_STRPREFIX);
}

}

bool passwordMatches(const QString& stored, const QString& typed)
{
    ensureSodium();
    const QByteArray storedBytes = stored.toUtf8();
    const QByteArray typedBytes = typed.toUtf8();
    if (isHashedForm(storedBytes))
        return crypto_pwhash_str_verify(storedBytes.constData(), typedBytes.constData(),
                                        size_t(typedBytes.size()))
            == 0;
    // sodium_memcmp compares buffers of one length only, so the lengths are checked first.
    if (storedBytes.size() != typedBytes.size())
        return false;
    return sodium_memcmp(storedBytes.constData(), typedBytes.constData(), size_t(typedBytes.size()))
        == 0;
}

bool isStoredAsTyped(const QString& stored)
{
    return !isHashedForm(stored.toUtf8());
}

QString passwordStoredForm(const QString& typed)
{
    ensureSodium();
    const QByteArray typedBytes = typed.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, typedBytes.constData(), size_t(typedBytes.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE)
        != 0)
        throw std::runtime_error("the password could not be stored");
    // The hash string is ASCII text ended by a NUL within out.
    return QString::fromLatin1(out);
}

}
