// The capture-mode page's widget-free arithmetic: the words of each change, the questions a change
// asks (with their exact texts), the streaming devices, the session ranges in the three modes, and
// the burst range.
#include "CaptureMath.h"

#include <QJsonArray>
#include <QJsonObject>

#include <gtest/gtest.h>

using namespace CAPTURE_MODE;

namespace {

TEST(CaptureMath, WordsOfEachChangeKeepBitThirtyAndUnnamedBits)
{
    struct Row {
        uint32_t word;
        std::optional<Mode> mode;
        std::optional<SubMode> sub_mode;
        uint32_t expected;
    };
    // The rows show which bits carry the mode: bit 31 for long record, bit 26 for streaming, bit
    // 28 for Broc and bit 29 for Roc, with both of the last two clear for Basic. Low bits such as
    // 0x101 must come back unchanged.
    const Row rows[] = {
        { 0x40000101, Mode::Streaming, {}, 0x44000101 },
        { 0x74000101, Mode::ImageMemory, {}, 0x40000101 },  // 29, 28 and 26 cleared, 30 kept
        { 0x00000008, Mode::LongRecord, {}, 0x80000008 },
        { 0xC0000008, Mode::ImageMemory, {}, 0x40000008 },
        { 0xD0000001, {}, SubMode::Roc, 0xE0000001 },
        { 0xE0000001, {}, SubMode::Broc, 0xD0000001 },
        { 0xF0000001, {}, SubMode::Basic, 0xC0000001 },
    };
    for (const Row& row : rows) {
        // Each row fills exactly one of the two optionals. A row with neither would dereference an
        // empty sub_mode.
        const uint32_t word = row.mode ? word_for_mode(row.word, *row.mode) : word_for_sub_mode(row.word, *row.sub_mode);
        EXPECT_EQ(word, row.expected) << std::hex << row.word;
    }
    // Bits 31 and 26 are both set here, and long record wins.
    EXPECT_EQ(mode_of(0x84000000), Mode::LongRecord);
    EXPECT_EQ(mode_of(0x44000000), Mode::Streaming);
    // With bits 28 and 29 both set, Broc wins.
    EXPECT_EQ(sub_mode_of(0x30000000), SubMode::Broc);
}

TEST(CaptureMath, ConfirmationMatrixWithExactTexts)
{
    // The texts are compared character by character, line breaks included, so a change of wording
    // in the page's code needs the same change here.
    const QString leaving = QStringLiteral(
        "***POSSIBLE DATA LOSS***\nLeaving Long Recording Mode permanently deletes any long recording. It also "
        "requires a separate step to reformat the storage device.\n\nSelect \"OK\" to exit Long Recording Mode "
        "discarding data.\nSelect \"Cancel\" to remain in Long Recording Mode protecting data.");
    const QString into_long_record_3 = QStringLiteral(
        "***POSSIBLE DATA LOSS***\nLong Recording Mode will permanently delete the following\n\n- Image Memory: "
        "containing 3 unsaved recordings.\n- SSD: all saved image stacks, videos and capture files.\n\nSelect \"OK\" "
        "to proceed into Long Recording Mode.\nSelect \"Cancel\" to remain in current recording mode protecting data.");
    const QString into_long_record_clean = QStringLiteral(
        "***POSSIBLE DATA LOSS***\nLong Recording Mode will permanently delete the following\n\n- SSD: all saved "
        "image stacks, videos and capture files.\n\nSelect \"OK\" to proceed into Long Recording Mode.\nSelect "
        "\"Cancel\" to remain in current recording mode protecting data.");
    const QString streaming_1 = QStringLiteral(
        "***POSSIBLE DATA LOSS***\nPyrelLR will permanently delete Image Memory containing 1 unsaved recording.\n\n"
        "Select \"OK\" to proceed into PyrelLR Mode.\nSelect \"Cancel\" to remain in image memory mode protecting "
        "data.");
    // replace works in place, hence the copy. The two texts can differ only in the count and the
    // plural.
    const QString streaming_3 = QString(streaming_1).replace(QStringLiteral("1 unsaved recording."),
        QStringLiteral("3 unsaved recordings."));
    struct Row {
        uint32_t word, recording_status, autosave;
        Mode target;
        QString expected;
    };
    // The autosave word holds two counts in its low bytes: 0x0502 gives 5 - 2 = 3 unsaved
    // recordings. An expected {} is a null QString, which compares equal to an empty one, so
    // either passes as no question.
    const Row rows[] = {
        { 0x40000000, 3, 0x0502, Mode::Streaming, streaming_3 },  // 5 partitions, 2 saved
        { 0x40000000, 3, 0x0202, Mode::Streaming, streaming_1 },  // equal counts: one
        { 0x40000000, 1, 0x0502, Mode::Streaming, {} },           // nothing unsaved: no box
        { 0x44000000, 3, 0x0502, Mode::ImageMemory, {} },         // streaming never asks on leaving
        { 0x40000000, 3, 0x0502, Mode::LongRecord, into_long_record_3 },
        { 0x40000000, 0, 0x0000, Mode::LongRecord, into_long_record_clean },
        { 0xC0000000, 3, 0x0502, Mode::ImageMemory, leaving },
    };
    for (const Row& row : rows) {
        const uint32_t dirty = dirty_count(row.word, row.recording_status, row.autosave);
        EXPECT_EQ(mode_change_question(row.word, row.target, dirty, QStringLiteral("SSD")), row.expected)
            << std::hex << row.word << " " << row.recording_status;
    }
}

TEST(CaptureMath, SubModeQuestions)
{
    struct Row {
        uint32_t word, recording_status;
        SubMode target;
        bool asks;
    };
    // In long record, with a recording present, the question comes only on a switch into or out of
    // Basic. Moving between Roc and Broc keeps silent, as does a word with bit 31 clear.
    const Row rows[] = {
        { 0xD0000000, 3, SubMode::Roc, false },   // BROC -> ROC
        { 0xE0000000, 4, SubMode::Broc, false },  // ROC -> BROC
        { 0xD0000000, 3, SubMode::Basic, true },
        { 0xC0000000, 3, SubMode::Roc, true },    // Basic -> ROC
        { 0xC0000000, 1, SubMode::Roc, false },   // nothing on the drive
        { 0x50000000, 3, SubMode::Basic, false }, // not long record
    };
    for (const Row& row : rows)
        EXPECT_EQ(sub_mode_asks(row.word, row.recording_status, row.target), row.asks) << std::hex << row.word;
}

TEST(CaptureMath, DeviceTextsAndFilter)
{
    // An empty label falls back to a name for the device type, followed by the size without
    // brackets. A real label puts the size in brackets.
    EXPECT_EQ(device_text("nvme", { { "label", "" }, { "internal", true }, { "devsize", 512e9 } }),
        QStringLiteral("SSD 512GB [Internal]"));
    EXPECT_EQ(device_text("nvme", { { "label", "Fast" }, { "internal", false }, { "devsize", 1e12 } }),
        QStringLiteral("Fast [1000GB] [External]"));
    // Sizes are decimal gigabytes rounded to the nearest: 63.9e9 bytes reads as 64GB. Without an
    // internal entry no [Internal] or [External] is added.
    EXPECT_EQ(device_text("sdcard", { { "devsize", 63.9e9 } }), QStringLiteral("SDcard 64GB"));
    EXPECT_EQ(device_text("usb", { { "label", "KEY" }, { "devsize", 32e9 } }), QStringLiteral("KEY [32GB]"));

    const double gib = 1024.0 * 1024 * 1024;
    // The need is three sessions. 4 units of 256 MiB make a 1 GiB session and so 3 GiB; 16 units
    // make 4 GiB and so 12 GiB. 40 units would be 10 GiB but are counted as 4.
    EXPECT_EQ(needed_space(4), uint64_t(3 * gib));
    EXPECT_EQ(needed_space(16), uint64_t(12 * gib));
    EXPECT_EQ(needed_space(40), uint64_t(12 * gib)) << "a session counts at most 4 GiB";
    // The free space sits on the limits: A has exactly the 3 GiB that 4 units need, U is one byte
    // short, and B has plenty but no mount folder.
    const QJsonObject media {
        { "sdcard", QJsonArray { QJsonObject { { "label", "A" }, { "mountdir", "/media/a" }, { "avail", 3 * gib } },
                        QJsonObject { { "label", "B" }, { "mountdir", "" }, { "avail", 20 * gib } } } },
        { "nvme", QJsonArray { QJsonObject { { "label", "" }, { "mountdir", "/media/n" }, { "avail", 12 * gib },
                      { "internal", true }, { "devsize", 512e9 } } } },
        { "usb", QJsonArray { QJsonObject { { "label", "U" }, { "mountdir", "/media/u" }, { "avail", 3 * gib - 1 } } } },
    };
    // QJsonObject keeps its keys sorted, nvme before sdcard, so the SD card in first place shows
    // that the list does not simply follow the key order.
    const QList<Device> at_4 = usable_devices(media, 4);
    ASSERT_EQ(at_4.size(), 2) << "an empty mount folder and too little space are not listed";
    // The entry has no devsize, so its size reads as 0GB and it is still listed.
    EXPECT_EQ(at_4.at(0).text, QStringLiteral("A [0GB]"));
    EXPECT_EQ(at_4.at(0).object.value("type").toInt(), 1);
    EXPECT_EQ(at_4.at(1).object.value("tag").toString(), QStringLiteral("SSD 512GB [Internal]"));
    EXPECT_EQ(at_4.at(1).object.value("type").toInt(), 2);
    // 16 units need 12 GiB, which the nvme entry has to the byte, while A drops out with 3 GiB.
    const QList<Device> at_16 = usable_devices(media, 16);
    ASSERT_EQ(at_16.size(), 1);
    // avail as an unsigned 64-bit count: beyond 32 bits, negative, missing
    EXPECT_EQ(json_bytes(QJsonValue(900000000000.0)), 900000000000ull);
    // A negative or missing count becomes 0 instead of wrapping to a huge unsigned size.
    EXPECT_EQ(json_bytes(QJsonValue(-5)), 0u);
    EXPECT_EQ(json_bytes(QJsonValue()), 0u);
}

TEST(CaptureMath, SessionRangesInTheThreeModes)
{
    constexpr uint64_t unit = SESSION_UNIT_BYTES;
    struct Row {
        const char* what;
        SessionInputs in;
        SessionRange::Outcome outcome;
        int minimum, maximum, value;
        uint32_t zzlr;
    };
    // In the first three rows one unit spans 0x1000000, so 0x80000000 gives 128 units, 0x20000000
    // gives 32, and one more than a single unit rounds up to 2. Streaming keeps two sessions free:
    // with a step of 8 units, 80 - 16 = 64 is the maximum, and with a step of 4, 24 - 8 = 16. A
    // wanted length is then brought onto the step and under the maximum, so 19 becomes 16 and 40
    // becomes 16.
    const Row rows[] = {
        { "image memory", { 0x40000000, 5, 5 * unit, 0x80000000, 0, false, 0, 16 }, SessionRange::Apply, 1, 128, 5, 16 },
        { "long record", { 0xC0000000, 32, 0, 0x20000000, 0, false, 0, 16 }, SessionRange::Apply, 1, 32, 32, 16 },
        { "span rounded up", { 0x40000000, 1, unit, 0x1000001, 0, false, 0, 16 }, SessionRange::Apply, 1, 2, 1, 16 },
        // streaming, step 4 (1 GiB sessions): 20 GiB free leaves 18 GiB = 72 units; 16 stays
        { "streaming", { 0x44000000, 4, 4 * unit, 0, 0, true, 80 * unit, 16 }, SessionRange::Apply, 4, 72, 16, 16 },
        { "streaming rounds", { 0x44000000, 8, 8 * unit, 0, 0, true, 80 * unit, 19 }, SessionRange::Apply, 8, 64, 16, 16 },
        { "streaming lowers", { 0x44000000, 4, 4 * unit, 0, 0, true, 24 * unit, 40 }, SessionRange::Apply, 4, 16, 16, 16 },
        { "streaming without step", { 0x44000000, 0, 0, 0, 0, true, 80 * unit, 16 }, SessionRange::Apply, 1, 1, 1, 16 },
        { "no device", { 0x44000000, 4, 4 * unit, 0, 0, false, 0, 16 }, SessionRange::NoDevice, 1, 1, 1, 16 },
        { "not enough space", { 0x44000000, 4, 4 * unit, 0, 0, true, 12 * unit - 1, 16 }, SessionRange::NotEnoughSpace,
            1, 1, 1, 16 },
        // a step of 1.5 GiB: three sessions fit in 4.5 GiB, but the whole GiB left after two is below one step
        { "below the step", { 0x44000000, 6, 6 * unit, 0, 0, true, 18 * unit, 16 }, SessionRange::BelowStep, 1, 1, 1,
            16 },
    };
    for (const Row& row : rows) {
        const SessionRange range = session_range(row.in);
        EXPECT_EQ(range.outcome, row.outcome) << row.what;
        // For the other outcomes only the outcome is checked; the range figures in those rows are
        // not compared.
        if (row.outcome != SessionRange::Apply)
            continue;
        EXPECT_EQ(range.minimum, row.minimum) << row.what;
        EXPECT_EQ(range.maximum, row.maximum) << row.what;
        EXPECT_EQ(range.value, row.value) << row.what;
        EXPECT_EQ(range.zzlr_session_len, row.zzlr) << row.what;
    }
    // at the maximum the whole span, below it the units (64-bit: 100 units are 25 GiB)
    EXPECT_EQ(image_memory_session_bytes(128, 128, 0x80000000, 0), uint64_t(0x80000000) * 16);
    EXPECT_EQ(image_memory_session_bytes(100, 128, 0x80000000, 0), 100 * unit);
    // The spin box counts GiB at four units each: 1.3 * 4 = 5.2 becomes 5, and 0.75 * 4 is exactly
    // 3.
    EXPECT_EQ(spin_to_units(1.3), 5);
    EXPECT_EQ(spin_to_units(0.75), 3);
    EXPECT_EQ(spin_to_units(32.0), 128);
}

TEST(CaptureMath, BurstRange)
{
    BurstInputs long_record { 0xD0000000, false, 5000, 0, 0, 0 };
    // The maximum is an optional: comparing it with a number fails when it is empty, and
    // EXPECT_FALSE passes only when it is empty, not when it holds 0.
    EXPECT_EQ(burst_maximum(long_record), 5000u);
    long_record.recording_status = 3;
    long_record.used_frames = 1000;
    // The used frames are taken off: 5000 - 1000 = 4000.
    EXPECT_EQ(burst_maximum(long_record), 4000u) << "the frames already used";
    long_record.used_frames = 5000;
    EXPECT_EQ(burst_maximum(long_record), 5000u) << "unless they equal the maximum";
    long_record.used_frames = 4991;
    // 5000 - 4991 = 9 frames are left, below the smallest burst of 10 that clamp_burst allows.
    EXPECT_FALSE(burst_maximum(long_record)) << "9 or less changes nothing";
    // Unlike 0xD0000000 above, this word has bit 30 clear, which is enough to give no maximum.
    EXPECT_FALSE(burst_maximum({ 0x90000000, false, 5000, 0, 0, 0 })) << "without long record dual";
    // In streaming the limit comes from the last field, and only while the device flag is set.
    EXPECT_EQ(burst_maximum({ 0x54000000, true, 0, 0, 0, 700 }), 700u);
    EXPECT_FALSE(burst_maximum({ 0x54000000, false, 0, 0, 0, 700 })) << "streaming without a device";
    EXPECT_FALSE(burst_maximum({ 0x54000000, true, 0, 0, 0, 9 }));
    // Values are held between 10 and the maximum, so 5 rises to 10 and 701 falls to 700.
    EXPECT_EQ(clamp_burst(5, 700), 10u);
    EXPECT_EQ(clamp_burst(701, 700), 700u);
}

TEST(CaptureMath, FileActionStatusWord)
{
    // Bit 31 means busy and bit 30 failed, with busy tested first. With neither set the action is
    // done, even if low bits remain, as in 0x00000010.
    EXPECT_EQ(file_action_status(0x80000032).state, FileActionStatus::Busy);
    EXPECT_EQ(file_action_status(0xC0000002).state, FileActionStatus::Busy) << "busy wins";
    const FileActionStatus failed = file_action_status(0x4000001C);
    EXPECT_EQ(failed.state, FileActionStatus::Failed);
    // The error number is in the low bits: 0x1C is 28.
    EXPECT_EQ(failed.error, 28u);
    EXPECT_EQ(file_action_status(0x00000010).state, FileActionStatus::Done);
    EXPECT_EQ(file_action_error_text(2), QStringLiteral("The camera has reported an error:\n2 (No such file or directory)"));
}

} // namespace
