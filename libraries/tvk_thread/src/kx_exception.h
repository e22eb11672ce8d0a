#pragma once

#include "kx_note.h"

namespace TVK_THREAD {

// The runtime's exception: its message is the note's text. Not a std::exception.
class Exception : public Note {
public:
    Exception() = default;
    Exception(const Exception& other) = default;
    Exception& operator=(const Exception& other) = default;
    ~Exception() override;

    void format(const char* format, ...) override __attribute__((format(printf, 2, 3)));
    void format_at(const char* file, int line, const char* format, ...) override
        __attribute__((format(printf, 4, 5)));
};

} // namespace TVK_THREAD
