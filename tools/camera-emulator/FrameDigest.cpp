/*
 * Hashes bytes with SHA-256 through libcrypto, in one call or piece by piece; in both cases a
 * libcrypto failure comes back as an empty string.
 */
#include "FrameDigest.h"

#include <QByteArray>

#include <openssl/evp.h>

namespace emu {

QString frame_digest(QByteArrayView bytes)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(bytes.data(), static_cast<std::size_t>(bytes.size()), digest, &length, EVP_sha256(), nullptr) != 1)
        return {};
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(digest), static_cast<qsizetype>(length)).toHex());
}

RunningDigest::RunningDigest()
    : context(EVP_MD_CTX_new())
{
    // A null context marks failure from here on: add() then does nothing and result() returns an
    // empty string.
    if (context && EVP_DigestInit_ex(context, EVP_sha256(), nullptr) != 1) {
        EVP_MD_CTX_free(context);
        context = nullptr;
    }
}

RunningDigest::~RunningDigest()
{
    EVP_MD_CTX_free(context);
}

void RunningDigest::add(QByteArrayView bytes)
{
    if (context && EVP_DigestUpdate(context, bytes.data(), static_cast<std::size_t>(bytes.size())) != 1) {
        EVP_MD_CTX_free(context);
        context = nullptr;
    }
}

QString RunningDigest::result()
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    const bool made = context && EVP_DigestFinal_ex(context, digest, &length) == 1;
    // Freeing null is allowed, so this also covers a context lost earlier. Clearing the pointer
    // keeps the destructor from freeing it again and makes a second result() return an empty
    // string.
    EVP_MD_CTX_free(context);
    context = nullptr;
    if (!made)
        return {};
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(digest), static_cast<qsizetype>(length)).toHex());
}

} // namespace emu
