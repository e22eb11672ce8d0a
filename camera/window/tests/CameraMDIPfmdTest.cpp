// The camera window's per-frame metadata without a camera: record times, the trigger time of a
// saved range, the download's byte counts and check, and the private file copy of the records.

#include "CameraMDI.h"

#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QtEndian>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <sys/stat.h>

namespace {

// A record of record_size bytes with the time words (seconds, microseconds) and the hardware
// frame number (word 3); big-endian words as an older camera's download stores them.
QByteArray record(uint32_t seconds, uint32_t micro, uint32_t number, int record_size, bool big_endian)
{
    QByteArray bytes(record_size, '\0');
    auto* p = reinterpret_cast<uchar*>(bytes.data());
    const uint32_t words[] = { seconds, micro, 0, number };
    for (int i = 0; i < 4; ++i) {
        if (big_endian)
            qToBigEndian(words[i], p + 4 * i);
        else
            qToLittleEndian(words[i], p + 4 * i);
    }
    return bytes;
}

// Records of frames first.. with frame f at base + (f - first) / fps seconds.
QByteArray records(uint32_t first, int count, double base, double fps, int record_size, bool big_endian)
{
    QByteArray bytes;
    for (int i = 0; i < count; ++i) {
        const double t = base + i / fps;
        const auto seconds = static_cast<uint32_t>(std::floor(t));
        const auto micro = static_cast<uint32_t>(std::llround((t - seconds) * 1e6));
        bytes += record(seconds, micro, first + static_cast<uint32_t>(i), record_size, big_endian);
    }
    return bytes;
}

TEST(CameraPfmdTimeTest, RecordTimeTakesTheLowTwentyBitsOfMicroseconds)
{
    struct Row {
        uint32_t seconds, micro;
        double expected;
    } const rows[] = {
        { 12, 0x000F4240, 13.0 }, // 1,000,000 µs count as a whole second
        { 12, 0xFFF00005, 12.000005 }, // sync and time-source bits are no part of the time
        { 0, 0, 0.0 },
        { 0xFFFFFFFF, 0xFFFFF, 4294967295.0 + 1.048575 },
    };
    for (const Row& row : rows) {
        const QByteArray r = record(row.seconds, row.micro, 0, 64, false);
        EXPECT_DOUBLE_EQ(CameraMDI::calc_frame_time_from_PFMD(reinterpret_cast<const uint8_t*>(r.constData())),
            row.expected)
            << row.seconds << " " << row.micro;
    }
    EXPECT_EQ(CameraMDI::calc_frame_time_from_PFMD(nullptr), 0.0);
}

TEST(CameraPfmdTimeTest, RawRecordsAreFoundRelativeToTheFirstFrameAndOlderOnesSwapped)
{
    // frames 150..159; frame 150 is record 0
    const QByteArray older = records(150, 10, 1000.0, 50.0, 32, true);
    const QByteArray newer = records(150, 10, 1000.0, 50.0, 64, false);
    EXPECT_DOUBLE_EQ(CameraMDI::raw_record_time(older, 150, 150, 32, true), 1000.0);
    EXPECT_DOUBLE_EQ(CameraMDI::raw_record_time(newer, 150, 150, 64, false), 1000.0);
    EXPECT_NEAR(CameraMDI::raw_record_time(older, 150, 155, 32, true), 1000.1, 1e-9);
    EXPECT_NEAR(CameraMDI::raw_record_time(newer, 150, 159, 64, false), 1000.18, 1e-9);
    // outside the buffer, before its first frame, past 2^32 bytes: nothing, and no overflow
    for (const uint32_t frame : { 149u, 160u, 0u, 0x7FFFFFFFu, 0xFFFFFFFFu })
        EXPECT_EQ(CameraMDI::raw_record_time(newer, 150, frame, 64, false), 0.0) << frame;
    EXPECT_EQ(CameraMDI::raw_record_time(QByteArray(), 0, 0, 64, false), 0.0);
    // a buffer ending inside a record
    EXPECT_EQ(CameraMDI::raw_record_time(newer.left(64 * 3 + 7), 150, 153, 64, false), 0.0);
    // an older record read without swapping would be a wrong time
    EXPECT_NE(CameraMDI::raw_record_time(older, 150, 151, 32, false), CameraMDI::raw_record_time(older, 150, 151, 32, true));
}

TEST(CameraPfmdTimeTest, TriggerTimeOfASavedRange)
{
    // frame f at 500 + f / fps seconds; the table's frames lie in the saved range only
    struct Row {
        const char* what;
        uint32_t trigger, first, last;
        double fps, expected;
    } const rows[] = {
        { "trigger before the clip", 100, 150, 300, 50.0, 500.0 + 150 / 50.0 - 1.0 },
        { "trigger inside the clip", 200, 150, 300, 50.0, 500.0 + 200 / 50.0 },
        { "trigger at the clip start", 150, 150, 300, 50.0, 500.0 + 3.0 },
        { "trigger after the clip", 400, 150, 300, 50.0, 500.0 + 300 / 50.0 + 2.0 },
        { "clip from frame 0", 40, 0, 30, 25.0, 500.0 + 30 / 25.0 + 10 / 25.0 },
        { "29.97 fps", 0, 30, 90, 30000.0 / 1001.0, 500.0 + 30 / (30000.0 / 1001.0) - 30 / (30000.0 / 1001.0) },
    };
    for (const Row& row : rows) {
        const double fps = row.fps;
        std::function<double(uint32_t)> time_of = [&](uint32_t f) {
            return f >= row.first && f <= row.last ? 500.0 + f / fps : 0.0;
        };
        EXPECT_NEAR(CameraMDI::trigger_time_from(row.trigger, row.first, row.last, fps, time_of), row.expected, 1e-9)
            << row.what;
    }
    auto known = [](uint32_t) { return 7.0; };
    EXPECT_EQ(CameraMDI::trigger_time_from(10, 20, 30, 0.0, known), 0.0) << "no rate: unknown, not a division by 0";
    EXPECT_EQ(CameraMDI::trigger_time_from(25, 20, 30, 0.0, known), 7.0) << "inside the clip the rate is not needed";
    EXPECT_EQ(CameraMDI::trigger_time_from(10, 20, 30, 50.0, [](uint32_t) { return 0.0; }), 0.0)
        << "an end without time gives no trigger time";
    // 0xE824 at 29.97 fps is a 16.16 value: an integer rate would be 0
    EXPECT_NEAR(CameraMDI::frame_rate_from_register(0x80000000u | 1964113u), 29.97, 1e-4);
    EXPECT_EQ(CameraMDI::frame_rate_from_register(50), 50.0);
    EXPECT_EQ(CameraMDI::frame_rate_from_register(0), 0.0);
}

TEST(CameraPfmdTimeTest, FrameTimesComeFromTheDownloadSwappedOrFromTheCacheAsTheyAre)
{
    CameraMDI window; // no camera: the older generation's 32-byte records
    window.set_raw_metadata(records(150, 151, 1000.0, 50.0, 32, true), 150, 151 * 32);
    EXPECT_NEAR(window.get_frame_time(150), 1000.0, 1e-9);
    EXPECT_NEAR(window.get_frame_time(300), 1003.0, 1e-9);
    // a cached record (as 0xC104 serves it, little-endian) of a frame outside the download
    window.cache_pfmd(10, record(77, 250000, 10, 32, false));
    EXPECT_NEAR(window.get_frame_time(10), 77.25, 1e-9);
    EXPECT_EQ(window.get_frame_time(11), 0.0) << "no record yet";

    // the trigger time of the range, once: the frame base is 0 here, 150 frames before the clip
    window.calc_trigger_frame_start(150, 300);
    EXPECT_EQ(window.get_trigger_time(), 0.0) << "without a rate the trigger time stays unknown";
}

TEST(CameraPfmdDownloadTest, ByteCountsOfADownload)
{
    EXPECT_EQ(CameraMDI::raw_metadata_bytes(100, 64), 6400);
    EXPECT_EQ(CameraMDI::raw_metadata_bytes(100, 32), 3200);
    EXPECT_EQ(CameraMDI::raw_metadata_bytes(0, 64), 0) << "an empty range is refused";
    EXPECT_EQ(CameraMDI::raw_metadata_bytes(-1, 64), 0);
    const qint64 most = std::numeric_limits<int32_t>::max() / 64;
    EXPECT_EQ(CameraMDI::raw_metadata_bytes(most, 64), most * 64);
    EXPECT_EQ(CameraMDI::raw_metadata_bytes(most + 1, 64), 0) << "above INT32_MAX";
    // 0xFFFFFFFF frames: wraps to a small positive number in 32 bits
    EXPECT_EQ(CameraMDI::raw_metadata_bytes(0xFFFFFFFFll, 64), 0);
    EXPECT_EQ(CameraMDI::raw_metadata_bytes(0x4000001ll, 64), 0);
}

TEST(CameraPfmdDownloadTest, TheCheckWantsTheWholeCountInWholeRecords)
{
    KX_COMM::KX_CAMERA_INFO newer {};
    std::strcpy(newer.model, "KX-9000");
    struct Row {
        bool older;
        int bytes;
        qint64 expected;
        bool ok;
    } const rows[] = {
        { false, 6400, 6400, true },
        { false, 6399, 6400, false },
        { false, 6400, 3200, false },
        { false, 0, 6400, false },
        { true, 3200, 3200, true },
        { true, 3199, 3200, false },
        { false, 6399, 6399, false }, // the count matches, but no whole number of records
    };
    for (const Row& row : rows) {
        CameraMDI window;
        if (!row.older)
            window.set_camera_record(&newer);
        ASSERT_EQ(window.get_pfmd_size(), row.older ? 32u : 64u);
        window.set_raw_metadata(QByteArray(row.bytes, '\1'), 0, row.expected);
        EXPECT_EQ(window.raw_metadata_ok(), row.ok) << row.bytes << " of " << row.expected;
        window.set_camera_record(nullptr);
    }
}

TEST(CameraPfmdDownloadTest, TheFileCopyIsPrivateAndKeptForLaterCalls)
{
    QString path;
    {
        CameraMDI window;
        window.set_raw_metadata(QByteArray(3200, 'a'), 0, 3200);
        path = window.save_raw_metadata();
        ASSERT_FALSE(path.isEmpty());
        struct stat st {};
        ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0600u);
        EXPECT_TRUE(QFileInfo(path).fileName().startsWith("raw_ffffffff_")) << path.toStdString();
        QFile first(path);
        ASSERT_TRUE(first.open(QIODevice::ReadOnly));
        EXPECT_EQ(first.readAll(), QByteArray(3200, 'a'));
        first.close();

        // a second call writes the same file, shorter records leaving nothing behind
        window.set_raw_metadata(QByteArray(64, 'b'), 0, 64);
        EXPECT_EQ(window.save_raw_metadata(), path);
        QFile second(path);
        ASSERT_TRUE(second.open(QIODevice::ReadOnly));
        EXPECT_EQ(second.readAll(), QByteArray(64, 'b'));
        second.close();

        // clearing the review data deletes it; the next copy is a new file
        window.clear_review_data();
        EXPECT_FALSE(QFile::exists(path));
        const QString again = window.save_raw_metadata();
        EXPECT_FALSE(again.isEmpty());
        EXPECT_NE(again, path);
        path = again;
    }
    EXPECT_FALSE(QFile::exists(path)) << "the window takes its file with it";
}

} // namespace
