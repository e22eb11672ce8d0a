/*
 * Text goes through "%s", so percent signs in it are printed, not interpreted.
 */
#include "kx_logic_error.h"

namespace TVK_THREAD {

LogicError::~LogicError() = default;

void throw_logic_error(const char* file, int line, const char* text)
{
    LogicError error;
    error.format_at(file, line, "%s", text);
    throw error;
}

} // namespace TVK_THREAD
