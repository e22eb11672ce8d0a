#pragma once

#include <cstdarg>
#include <sstream>
#include <string>

namespace TVK_THREAD {

// A text accumulator with printf-style entries. Each entry after the first starts on a new line
// indented by two spaces; format_at entries carry the source location, and the first entry of a note
// also the local time. A note belongs to one thread at a time.
class Note {
public:
    Note();
    Note(const Note& other);
    Note& operator=(const Note& other);
    virtual ~Note();

    // Appends the formatted text; "empty message." when it formats to nothing.
    virtual void format(const char* format, ...) __attribute__((format(printf, 2, 3)));
    // Appends "<file>, <line>: <formatted text>", preceded by "<time stamp>: " on an empty note.
    virtual void format_at(const char* file, int line, const char* format, ...)
        __attribute__((format(printf, 4, 5)));
    virtual std::string text() const;

    // Appends the characters as they are; a null pointer sets the note's stream into its failure state.
    friend Note& operator<<(Note& note, const char* characters);

protected:
    void vformat(const char* format, va_list args);
    void vformat_at(const char* file, int line, const char* format, va_list args);

private:
    enum class FormatResult { Text, Empty, Fault, NoMemory };
    FormatResult append_formatted(const char* format, va_list args, std::size_t& storage_bytes);
    // Appends the formatted text, or in its place why there is none (empty_text for an empty message).
    void append_message(const char* format, va_list args, const char* empty_text);
    void begin_entry();
    bool empty() const;

    // Writes always go to the end, also after the text was replaced by a copy.
    static constexpr std::ios::openmode stream_mode = std::ios::in | std::ios::out | std::ios::ate;
    // mutable: measuring the put position (tellp) is not const in the standard library.
    mutable std::stringstream stream_;
};

} // namespace TVK_THREAD
