#pragma once

// printf-style formatting for the static libraries' log lines and status texts. Formatting errors
// (an unknown conversion, an argument of the wrong type, a missing argument) never escape: they come
// back as text in place of the result.

#include <fmt/printf.h>

#include <string>

// The non-template core of fmtToString: formats into a fmt memory buffer (500 bytes inline, growing
// on the heap) and turns every exception into its text.
std::string vfmtToString(const char* format, fmt::printf_args args);

template <typename... Args> std::string fmtToString(const char* format, const Args&... args)
{
    return vfmtToString(format, fmt::make_printf_args(args...));
}
