#pragma once

// Log vocabulary shared by the pool, its blocks, their reservation handles and the image buffer.
// Pool messages are debug-level lines of items separated by single spaces; items held as strings
// (operation prefixes, the warning marker) are written quoted, literal texts and numbers as they are.

#include "Logger.h"

#include <QString>

#include <exception>
#include <type_traits>

namespace KX_MEMPOOL {

inline constexpr const char* WARNING_MARKER = "!!WARNING!!";
inline constexpr const char* POOL_TAG = "[MEMPOOL]";
inline constexpr const char* BLOCK_TAG = "[MEMBLOCK]";
inline constexpr const char* EXCEPTION_WHAT = "Exception what(e):";
inline constexpr const char* EXCEPTION_OTHER = "Exception(...)";

namespace detail {

    // A string item as the pool's log lines show it: in double quotes, with '"' and '\' escaped.
    QString Quoted(const QString& text);
    inline QString Quoted(const char* text)
    {
        return Quoted(QString::fromLatin1(text));
    }

    // "[MEMPOOL][Operation]" and "[MEMBLOCK][Operation]", already quoted for the log.
    QString PoolPrefix(const char* operationTag);
    QString BlockPrefix(const char* operationTag);

    inline QString Marker()
    {
        return Quoted(WARNING_MARKER);
    }

    // Runs body; an exception escaping it is logged in the pool's wording and the failure value is
    // returned instead. Locks taken inside body are RAII-held, so they are released on the way out.
    template <typename Result, typename Body>
    Result GuardPoolOperation(const char* operationTag, Result failure, Body&& body)
    {
        try {
            return body();
        } catch (const std::exception& e) {
            KX_LOG_DEBUG() << PoolPrefix(operationTag) << Quoted(EXCEPTION_WHAT) << e.what();
        } catch (...) {
            KX_LOG_DEBUG() << PoolPrefix(operationTag) << Quoted(EXCEPTION_OTHER);
        }
        return failure;
    }

    template <typename Body> void GuardPoolOperation(const char* operationTag, Body&& body)
    {
        try {
            body();
        } catch (const std::exception& e) {
            KX_LOG_DEBUG() << PoolPrefix(operationTag) << Quoted(EXCEPTION_WHAT) << e.what();
        } catch (...) {
            KX_LOG_DEBUG() << PoolPrefix(operationTag) << Quoted(EXCEPTION_OTHER);
        }
    }

    // The block's own wording for exceptions: prefix, "Exception:" and the text, or "(...)Exception!".
    template <typename Result, typename Body>
    Result GuardBlockOperation(const char* operationTag, Result failure, Body&& body)
    {
        try {
            return body();
        } catch (const std::exception& e) {
            KX_LOG_DEBUG() << BlockPrefix(operationTag) << "Exception:" << e.what();
        } catch (...) {
            KX_LOG_DEBUG() << BlockPrefix(operationTag) << "(...)Exception!";
        }
        return failure;
    }

} // namespace detail
} // namespace KX_MEMPOOL
