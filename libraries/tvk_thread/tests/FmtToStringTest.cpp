/*
 * Runs fmtToString through two tables of calls: one whose result must match exactly, and one whose
 * format and arguments do not fit together. Each row stores its call as a closure, so the
 * formatting happens inside the test body, where EXPECT_NO_THROW can report an escaping exception.
 * The error table expects text in place of an exception.
 */
#include "fmt_to_string.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

namespace {

struct FormatCase {
    const char* name;
    std::function<std::string()> format;
    // An empty string in the error table means that the reason's wording is left open; in the text
    // table it is a real expected result.
    std::string expected;
};

// GoogleTest finds this overload by argument-dependent lookup and shows the row's name when it
// prints a parameter.
void PrintTo(const FormatCase& row, std::ostream* out)
{
    *out << row.name;
}

class FmtToStringText : public ::testing::TestWithParam<FormatCase> { };

TEST_P(FmtToStringText, ProducesTheExactText)
{
    std::string result;
    EXPECT_NO_THROW(result = GetParam().format());
    EXPECT_EQ(result, GetParam().expected);
}

const std::string long_name(2000, 'n');

INSTANTIATE_TEST_SUITE_P(Cases, FmtToStringText,
    ::testing::Values(FormatCase { "NullThreadLine",
                          [] { return fmtToString("%s: NULL thread pointer passed!", "start_thread"); },
                          "start_thread: NULL thread pointer passed!" },
        FormatCase { "Conversions",
            [] {
                // "%5.2f" pads 3.14 to five characters, " 3.14"; "%-4s" pads "ab" on the right,
                // and "%08X" fills 0xBEEF with zeros to eight digits.
                return fmtToString(
                    "%d|%5.2f|%x|%-4s|%c|%%|%u|%08X", -12, 3.14159, 255, "ab", 'z', 7u, 0xBEEFu);
            },
            "-12| 3.14|ff|ab  |z|%|7|0000BEEF" },
        FormatCase { "StdStringArgument",
            [] { return fmtToString("file %s, %lu bytes", std::string("capture.cap"), 4096ul); },
            "file capture.cap, 4096 bytes" },
        FormatCase {
            "LongerThanInlineStorage", [] { return fmtToString("<%s>", long_name); }, "<" + long_name + ">" },
        FormatCase { "NoArguments", [] { return fmtToString("plain text"); }, "plain text" },
        FormatCase { "NullFormat", [] { return fmtToString(nullptr); }, "" }),
    [](const ::testing::TestParamInfo<FormatCase>& info) { return std::string(info.param.name); });

class FmtToStringError : public ::testing::TestWithParam<FormatCase> { };

// The error text names fmt's own reason after the fixed prefix.
TEST_P(FmtToStringError, TurnsTheErrorIntoText)
{
    std::string result;
    EXPECT_NO_THROW(result = GetParam().format());
    const std::string prefix = "fmtToString[63] Format Error: ";
    // compare clamps its range, so a result shorter than the prefix fails here instead of
    // throwing.
    ASSERT_EQ(result.compare(0, prefix.size(), prefix), 0) << result;
    EXPECT_GT(result.size(), prefix.size()) << result;
    if (!GetParam().expected.empty()) {
        EXPECT_EQ(result, prefix + GetParam().expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, FmtToStringError,
    ::testing::Values(
        FormatCase { "UnknownConversion", [] { return fmtToString("%q", 1); }, "invalid type specifier" },
        FormatCase {
            "IntegerConversionOfAString", [] { return fmtToString("%d", "abc"); }, "invalid type specifier" },
        FormatCase {
            "MissingArgument", [] { return fmtToString("%s and %s", "one"); }, "argument not found" },
        FormatCase { "WriteBackConversion", [] { return fmtToString("%n", 1); }, "" },
        FormatCase { "LonePercent", [] { return fmtToString("100%"); }, "" }),
    [](const ::testing::TestParamInfo<FormatCase>& info) { return std::string(info.param.name); });

} // namespace
