/*
 * Pins the exact text that Note builds and that throw_logic_error carries in its exception. An
 * entry's form depends on whether the note already holds text: the first may begin with a time
 * stamp, later ones go on an indented new line. Stamps vary from run to run, so those texts are
 * matched by pattern.
 */
#include "kx_exception.h"
#include "kx_logic_error.h"
#include "kx_note.h"

#include <gtest/gtest.h>

#include <regex>

using namespace TVK_THREAD;

namespace {

// Eight date digits, six time digits and six digits of microseconds, as in "20240131
// 235959.000123".
const std::string stamp_pattern = R"(\d{8} \d{6}\.\d{6})";

TEST(Note, FormatOnAnEmptyNoteHasNoTimeStamp)
{
    Note note;
    note.format("%s has %d frames", "capture", 12);
    EXPECT_EQ(note.text(), "capture has 12 frames");
}

TEST(Note, FormatAtOnAnEmptyNoteStartsWithTheTimeStamp)
{
    Note note;
    note.format_at("fs_worker.cpp", 42, "block %u unreadable", 7u);
    EXPECT_TRUE(
        std::regex_match(note.text(), std::regex(stamp_pattern + ": fs_worker.cpp, 42: block 7 unreadable")))
        << note.text();
}

TEST(Note, LaterEntriesStartOnANewLineIndentedByTwoSpaces)
{
    Note note;
    note.format("first");
    // Not the first entry, so format_at adds the location but no time stamp.
    note.format_at("a.cpp", 1, "second");
    note.format("third %d", 3);
    EXPECT_EQ(note.text(), "first\n  a.cpp, 1: second\n  third 3");
}

TEST(Note, EmptyFormattedTextIsNamed)
{
    Note plain;
    plain.format("%s", "");
    EXPECT_EQ(plain.text(), "empty message.");

    Note stamped;
    stamped.format_at("b.cpp", 9, "%s", "");
    EXPECT_TRUE(
        std::regex_match(stamped.text(), std::regex(stamp_pattern + ": b.cpp, 9: empty exception message.")))
        << stamped.text();
}

TEST(Note, LongTextIsKeptWhole)
{
    const std::string long_text(5000, 'x');
    Note note;
    note.format("<%s>", long_text.c_str());
    EXPECT_EQ(note.text(), "<" + long_text + ">");
}

TEST(Note, CopyKeepsTheTextAndAppendsBehindIt)
{
    Note original;
    original.format("first");
    Note copy(original);
    copy.format("second");
    EXPECT_EQ(copy.text(), "first\n  second");
    EXPECT_EQ(original.text(), "first");

    Note assigned;
    assigned.format("replaced");
    assigned = original;
    // Unlike format, insertion adds neither a newline nor an indent.
    assigned << " and more";
    EXPECT_EQ(assigned.text(), "first and more");
}

TEST(Note, InsertionAppendsCharactersAsTheyAre)
{
    Note note;
    note << "a%d"
         << "\n  b";
    EXPECT_EQ(note.text(), "a%d\n  b");
    // Inserting null adds nothing and also makes the note ignore later insertions, so "lost" does
    // not appear.
    note << nullptr;
    note << "lost";
    EXPECT_EQ(note.text(), "a%d\n  b");
}

TEST(LogicErrorThrow, CarriesTimeStampLocationAndText)
{
    try {
        throw_logic_error("kx_sync_message.cpp", 27, "Sync fault");
    } catch (const Exception& error) {
        EXPECT_TRUE(std::regex_match(
            error.text(), std::regex(stamp_pattern + ": kx_sync_message.cpp, 27: Sync fault")))
            << error.text();
        // The handler caught the base type; the pointer cast yields null if the object thrown is
        // not a LogicError.
        EXPECT_NE(dynamic_cast<const LogicError*>(&error), nullptr);
        return;
    }
    FAIL() << "nothing thrown";
}

} // namespace
