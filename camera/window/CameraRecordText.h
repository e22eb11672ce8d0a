#pragma once

#include <QString>

#include <cstddef>
#include <cstring>

// The text of a fixed-size field of a camera record, up to its first NUL (UTF-8).
inline QString record_field_text(const char* field, std::size_t size)
{
    const auto* end = static_cast<const char*>(std::memchr(field, '\0', size));
    return QString::fromUtf8(field, end ? end - field : static_cast<qsizetype>(size));
}
