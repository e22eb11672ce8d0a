/*
 * Collects text in a string stream. Both format calls end in append_message, which adds either the
 * formatted text or a fixed sentence saying why there is none. Before that they ask whether the
 * stream is empty: the first entry starts directly, later ones go through begin_entry. Formatting
 * "a" and then "b" therefore gives "a", a newline, two spaces and "b".
 */
#include "kx_note.h"

#include "kx_time_stamp.h"

#include <cstdio>
#include <memory>
#include <new>

namespace TVK_THREAD {

Note::Note()
    : stream_(stream_mode)
{
}

Note::Note(const Note& other)
    : stream_(other.text(), stream_mode)
{
}

Note& Note::operator=(const Note& other)
{
    if (this != &other) {
        stream_.str(other.text());
        // Replacing the text does not reset the error flags; without this, a note that had failed
        // would ignore everything appended after the assignment.
        stream_.clear();
    }
    return *this;
}

Note::~Note() = default;

void Note::format(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    vformat(format, args);
    va_end(args);
}

void Note::format_at(const char* file, int line, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    vformat_at(file, line, format, args);
    va_end(args);
}

std::string Note::text() const
{
    return stream_.str();
}

Note& operator<<(Note& note, const char* characters)
{
    // Once badbit is set, later insertions are dropped, but text() still returns what was
    // collected before.
    if (characters == nullptr)
        note.stream_.setstate(std::ios::badbit);
    else
        note.stream_ << characters;
    return note;
}

void Note::vformat(const char* format, va_list args)
{
    if (!empty())
        begin_entry();
    append_message(format, args, "empty message.");
}

void Note::vformat_at(const char* file, int line, const char* format, va_list args)
{
    if (empty())
        stream_ << local_time_stamp() << ": ";
    else
        begin_entry();
    stream_ << (file ? file : "") << ", " << line;
    // The separator goes in first; a successful format appends its text right behind it.
    stream_ << ": ";
    append_message(format, args, "empty exception message.");
}

void Note::append_message(const char* format, va_list args, const char* empty_text)
{
    // Filled in by append_formatted, so that the NoMemory text can name the size that was
    // requested.
    std::size_t storage_bytes = 0;
    switch (append_formatted(format, args, storage_bytes)) {
    case FormatResult::Text:
        break;
    case FormatResult::Empty:
        stream_ << empty_text;
        break;
    case FormatResult::Fault:
        stream_ << "vsnprintf() fault in processing exception message.";
        break;
    case FormatResult::NoMemory:
        stream_ << "could not allocate " << storage_bytes << " bytes of storage for exception message.";
        break;
    }
}

Note::FormatResult Note::append_formatted(const char* format, va_list args, std::size_t& storage_bytes)
{
    if (format == nullptr)
        return FormatResult::Empty;

    // Measure first, then format for real; each pass needs its own copy of the argument list.
    va_list measure_args;
    va_copy(measure_args, args);
    // With no buffer and size 0, vsnprintf writes nothing and returns the length needed, without
    // the terminator, or a negative value on error.
    const int length = std::vsnprintf(nullptr, 0, format, measure_args);
    va_end(measure_args);
    if (length == 0)
        return FormatResult::Empty;
    if (length < 0)
        return FormatResult::Fault;

    // One more byte for the terminator: "abc" measures 3, so 4 bytes are allocated and the second
    // pass must again report 3.
    storage_bytes = static_cast<std::size_t>(length) + 1;
    std::unique_ptr<char[]> buffer(new (std::nothrow) char[storage_bytes]);
    if (!buffer)
        return FormatResult::NoMemory;

    va_list format_args;
    va_copy(format_args, args);
    const int written = std::vsnprintf(buffer.get(), storage_bytes, format, format_args);
    va_end(format_args);
    if (written != length)
        return FormatResult::Fault;
    stream_ << buffer.get();
    return FormatResult::Text;
}

void Note::begin_entry()
{
    stream_ << std::endl << "  ";
}

bool Note::empty() const
{
    // A stream in its failure state reports -1 and takes no more text anyway.
    return stream_.tellp() <= 0;
}

} // namespace TVK_THREAD
