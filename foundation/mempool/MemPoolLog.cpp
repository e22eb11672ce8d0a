/*
 * Builds quoted, escaped log prefixes from a fixed tag followed by an operation tag.
 */
#include "MemPoolLog.h"

namespace KX_MEMPOOL::detail {

QString Quoted(const QString& text)
{
    QString quoted;
    quoted.reserve(text.size() + 2);
    quoted += u'"';
    for (const QChar c : text) {
        // A backslash goes before each quote or backslash: a"b becomes "a\"b", longer than the
        // reserved size, so the string may grow.
        if (c == u'"' || c == u'\\')
            quoted += u'\\';
        quoted += c;
    }
    quoted += u'"';
    return quoted;
}

QString PoolPrefix(const char* operationTag)
{
    return Quoted(QString::fromLatin1(POOL_TAG) + QString::fromLatin1(operationTag));
}

QString BlockPrefix(const char* operationTag)
{
    return Quoted(QString::fromLatin1(BLOCK_TAG) + QString::fromLatin1(operationTag));
}

} // namespace KX_MEMPOOL::detail
