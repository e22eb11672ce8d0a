#pragma once

#include "kx_exception.h"

namespace TVK_THREAD {

// A misuse of the runtime (a message with nowhere to go, a synchronous message sent twice).
class LogicError : public Exception {
public:
    LogicError() = default;
    LogicError(const LogicError& other) = default;
    LogicError& operator=(const LogicError& other) = default;
    ~LogicError() override;
};

// Builds a LogicError whose only entry is format_at(file, line, text) and throws it.
[[noreturn]] void throw_logic_error(const char* file, int line, const char* text);

} // namespace TVK_THREAD
