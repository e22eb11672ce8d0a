/*
 * Formats printf-style text through fmt's vsprintf, reading a null format as an empty one, and
 * returns a description of the exception when formatting throws.
 */
#include "fmt_to_string.h"

#include <fmt/format.h>

#include <system_error>

std::string vfmtToString(const char* format, fmt::printf_args args)
{
    try {
        return fmt::vsprintf(fmt::string_view(format ? format : ""), args);
    } catch (const std::system_error& error) {
        return std::string("System Error: ") + error.what();
    } catch (const fmt::format_error& error) {
        return fmt::format("{0}[{1}] Format Error: {2}", "fmtToString", 63, error.what());
    } catch (...) {
        return "Unknown exception!";
    }
}
