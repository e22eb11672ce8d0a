/*
 * Both variadic overrides hand their argument list to the va_list helpers inherited from Note, so
 * an exception's entries are laid out like a note's.
 */
#include "kx_exception.h"

namespace TVK_THREAD {

Exception::~Exception() = default;

void Exception::format(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    vformat(format, args);
    va_end(args);
}

void Exception::format_at(const char* file, int line, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    vformat_at(file, line, format, args);
    va_end(args);
}

} // namespace TVK_THREAD
