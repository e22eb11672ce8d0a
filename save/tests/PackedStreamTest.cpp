// The packed-stream (DUZ) output: the library binding, the stream configuration and start time, and
// streams written from fixture frames (a newer camera's packed frames, an older camera's raw TIFF
// files written by OpenCV) read back by a Python reader of the stream layout.

#include "KxInternal.h"
#include "OutputsTestSupport.h"
#include "PackedStreamOutput.h"

#include "LogCapture.h"
#include "OwnProcess.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace save_test;
using namespace SAVE_PACKED;

namespace {

const QString kChecker = QStringLiteral(SAVE_TEST_SOURCE_DIR "/duz_output_check.py");
constexpr uint32_t kFrames = 6;

struct StreamCase {
    const char* name;
    uint16_t width, height;
    uint8_t bitMode;
    uint32_t fps;
    bool packed;
};

const StreamCase kCases[] = {
    {"packed12", 64, 48, 48, 1000, true},
    {"tiff12", 64, 48, 48, 100, false},
    {"tiff8", 62, 30, 17, 100, false},
};

// The record of a stream case: the tiff cases start at 999.25 camera seconds (trigger 1000.25 s at
// ring index 500, first index 0, clipStart 400, 100 frames/s).
pm_metadata_type streamRecord(const StreamCase& c)
{
    return packedStreamRecord(!c.packed, c.width, c.height, c.bitMode, c.fps);
}

Settings streamSettings(bool packed)
{
    Settings s;
    s.streamType = KX_SAVER::DUZ_PACKED;
    s.imageInputType = packed ? KX_SAVER::PACKED : KX_SAVER::TIF_RAW;
    s.clipStart = 400;
    s.frameCount = kFrames;
    return s;
}

PackedStreamOutput::FilePathMaker pathMaker(const QString& path)
{
    return [path](QString& dest) {
        dest = path;
        return 0;
    };
}

class PackedStreamTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        KxInternal::setLibraryFolder(QStringLiteral(TVK_INTERNAL_LIBRARY_DIR));
        qputenv("TVK_INTERNAL_TESTS", TVK_INTERNAL_TESTS_DIR);
        qputenv("PYTHONDONTWRITEBYTECODE", "1");
    }
};

}  // namespace

// Before anything loaded the library (in a process of its own): a folder without it gives no
// binding, on every call, and every packed operation fails cleanly. Then the real folder loads it by
// absolute path.
TEST(PackedStreamBinding, MissingLibraryGivesNoBinding)
{
    if (!selvane_test::runs_in_own_process())
        return;
    ASSERT_FALSE(KxInternal::isLoaded());
    QTemporaryDir empty;
    KxInternal::setLibraryFolder(empty.path());
    selvane_test::LogCapture log(KX_LOG::Level::Debug);
    EXPECT_EQ(KxInternal::factory(), nullptr);
    EXPECT_EQ(KxInternal::factory(), nullptr);
    EXPECT_EQ(log.count(QStringLiteral("did not load.")), 2);
    EXPECT_EQ(requiredBytes(10, 64, 48, 48), 0u);

    PackedStreamOutput output;
    const pm_metadata_type record = streamRecord(kCases[0]);
    EXPECT_EQ(output.preparePackedWriter(&record, streamSettings(true), pathMaker(empty.path() + QStringLiteral("/x.duz"))),
              14);
    EXPECT_TRUE(log.contains(QStringLiteral("kxCreatePackStreamer() failed.")));
    const QByteArray frame(16 + 64 * 48 * 3 / 2, '\0');
    EXPECT_FALSE(output.saveToPackedStream(reinterpret_cast<const uint8_t*>(frame.constData()),
                                           uint32_t(frame.size()), 1, false));
    EXPECT_TRUE(log.contains(QStringLiteral("streamHandle is 0!")));
    QString text;
    uint32_t count = 0, added = 0, encoded = 0;
    bool ok = false, complete = false;
    EXPECT_FALSE(output.getPackedStreamStatus(text, count, added, encoded, ok, complete));
    EXPECT_TRUE(output.closePackedStream());
    EXPECT_EQ(output.getStreamHandle(), 0u);
    EXPECT_TRUE(QDir(empty.path()).isEmpty());

    KxInternal::setLibraryFolder(QStringLiteral(TVK_INTERNAL_LIBRARY_DIR));
    ASSERT_NE(KxInternal::factory(), nullptr);
    EXPECT_TRUE(KxInternal::libraryPath().startsWith(QLatin1Char('/')));
    EXPECT_TRUE(log.contains(QStringLiteral("has loaded.")));
    const KxInternal* binding = KxInternal::factory();
    EXPECT_TRUE(binding->getHandleFuncPtr() && binding->getAddPackedFuncPtr() && binding->getAddTiffFuncPtr() &&
                binding->getAddPlaceholderFuncPtr() && binding->getReplaceFrameFuncPtr() &&
                binding->getReplacePackedFuncPtr() && binding->getGetStatisticsFuncPtr() &&
                binding->geIsFinishedFuncPtr() && binding->getClosePackFuncPtr() && binding->getPackedSizeFuncPtr());
    // The destination estimate: frames x the library's packed frame size by the bit mode.
    EXPECT_EQ(requiredBytes(10, 64, 48, 48), 10u * (16 + 64 * 48 * 3 / 2));
    EXPECT_EQ(requiredBytes(10, 64, 48, 18), 10u * (16 + 64 * 48));
    EXPECT_EQ(requiredBytes(0, 64, 48, 3), 0u);
}

// The start time of the first saved frame: T is the trigger's distance from the first recorded frame
// in the ring, and t = trigger time + (clipStart - T) / fps.
TEST(PackedStreamConfiguration, StartTimeAndBitsPerPixel)
{
    struct Case {
        uint32_t frames, first, trigger, clipStart, fps, seconds, ns;
        std::optional<StartTime> expected;
    };
    const Case cases[] = {
        {4096, 0, 500, 400, 100, 1000, 250'000'000, StartTime{999, 250000}},
        // Trigger at the first index: the save starts clipStart frames after the trigger.
        {4096, 700, 700, 400, 100, 1000, 250'000'000, StartTime{1004, 250000}},
        {4096, 700, 700, 0, 100, 1000, 250'000'000, StartTime{1000, 250000}},
        // A wrapped ring: trigger 5, first 1000 of 4096 -> T = 3101.
        {4096, 1000, 5, 3101, 1000, 50, 0, StartTime{50, 0}},
        {4096, 1000, 5, 3100, 1000, 50, 0, StartTime{49, 999000}},
        {4096, 1000, 5, 0, 1000, 5000, 0, StartTime{4996, 899000}},
        // 1/3 s steps are floored to the microsecond.
        {100, 0, 1, 0, 3, 10, 0, StartTime{9, 666666}},
        // A frame rate of 0 gives no frame times; nor does a start before the camera's epoch.
        {4096, 0, 500, 400, 0, 1000, 0, std::nullopt},
        {4096, 0, 500, 0, 1, 100, 0, std::nullopt},
    };
    for (const Case& c : cases) {
        pm_metadata_type r{};
        r.frame_count = c.frames;
        r.start_frame = c.first;
        r.trigger_frame = c.trigger;
        r.fps = c.fps;
        r.time_stamp = c.seconds;
        r.time_stamp_ns = c.ns;
        const auto got = streamStartTime(r, c.clipStart);
        SCOPED_TRACE(testing::Message() << "trigger " << c.trigger << " first " << c.first << " clip " << c.clipStart);
        ASSERT_EQ(got.has_value(), c.expected.has_value());
        if (got) {
            EXPECT_EQ(got->seconds, c.expected->seconds);
            EXPECT_EQ(got->microseconds, c.expected->microseconds);
        }
    }
    EXPECT_EQ(packedBitsPerPixel(33), 10);
    EXPECT_EQ(packedBitsPerPixel(48), 12);
    EXPECT_EQ(packedBitsPerPixel(17), 8);
    EXPECT_EQ(packedBitsPerPixel(3), 10);
    EXPECT_EQ(packedBitsPerPixel(99), 12);
    EXPECT_EQ(tiffFrameBytes(62, 30, 8), 64u * 30);
    EXPECT_EQ(tiffFrameBytes(63, 2, 12), 128u * 2);
}

TEST_F(PackedStreamTest, PreparationRefusals)
{
    QTemporaryDir dir;
    selvane_test::LogCapture log(KX_LOG::Level::Debug);
    PackedStreamOutput output;
    pm_metadata_type record = streamRecord(kCases[1]);
    Settings avi = streamSettings(false);
    avi.streamType = KX_SAVER::AVI;
    EXPECT_EQ(output.preparePackedWriter(&record, avi, pathMaker(dir.path() + QStringLiteral("/a.duz"))), 14);
    EXPECT_TRUE(log.contains(QStringLiteral("Called with non-packed streamType:")));
    EXPECT_EQ(output.preparePackedWriter(nullptr, streamSettings(false), pathMaker({})), 14);
    EXPECT_TRUE(log.contains(QStringLiteral("Missing pm_metadata pointer!")));
    EXPECT_EQ(output.preparePackedWriter(&record, streamSettings(false), [](QString&) { return 13; }), 13);
    EXPECT_TRUE(log.contains(QStringLiteral("createFilePath failed, rc: 13")));
    record.fps = 0;
    EXPECT_EQ(output.preparePackedWriter(&record, streamSettings(false), pathMaker(dir.path() + QStringLiteral("/b.duz"))),
              14);
    EXPECT_TRUE(log.contains(QStringLiteral("gives no start time")));
    EXPECT_EQ(output.getStreamHandle(), 0u);
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

// Each case writes a stream without gaps and one with two lost frames whose placeholders are
// replaced by the re-sent frames; the reader compares both with the fixture's samples.
TEST_F(PackedStreamTest, StreamsFromFixtureFrames)
{
    QTemporaryDir dir;
    ASSERT_EQ(runPython(kChecker, {QStringLiteral("make"), dir.path()}).toStdString(), "");
    for (const StreamCase& c : kCases) {
        SCOPED_TRACE(c.name);
        const QString folder = dir.path() + QLatin1Char('/') + QLatin1String(c.name);
        const pm_metadata_type record = streamRecord(c);
        auto frameData = [&](uint32_t k) {
            if (c.packed)
                return readAll(folder + QStringLiteral("/frame_%1.bin").arg(k));
            return QByteArray();
        };
        auto frameImage = [&](uint32_t k) { return QImage(folder + QStringLiteral("/frame_%1.tif").arg(k)); };
        auto write = [&](PackedStreamOutput& out, uint32_t k, bool retry) {
            if (c.packed) {
                const QByteArray bytes = frameData(k);
                return out.saveToPackedStream(reinterpret_cast<const uint8_t*>(bytes.constData()),
                                              uint32_t(bytes.size()), 7000 + k, retry);
            }
            const QImage image = frameImage(k);
            EXPECT_EQ(image.format(), c.bitMode == 17 ? QImage::Format_Grayscale8 : QImage::Format_Grayscale16);
            return out.saveToPackedStream(image, 7000 + k, retry);
        };

        PackedStreamOutput ref;
        ASSERT_EQ(ref.preparePackedWriter(&record, streamSettings(c.packed), pathMaker(folder + QStringLiteral("/ref.duz"))),
                  0);
        for (uint32_t k = 0; k < kFrames; ++k)
            ASSERT_TRUE(write(ref, k, false)) << k;
        EXPECT_EQ(ref.getFramesWritten(), kFrames);
        EXPECT_EQ(ref.getLastSeqWritten(), 7000 + kFrames - 1);
        EXPECT_TRUE(ref.closePackedStream());

        PackedStreamOutput gaps;
        ASSERT_EQ(gaps.preparePackedWriter(&record, streamSettings(c.packed), pathMaker(folder + QStringLiteral("/gaps.duz"))),
                  0);
        for (uint32_t k = 0; k < kFrames; ++k) {
            if (k == 2 || k == 5)
                ASSERT_TRUE(gaps.lostFrame()) << k;
            else
                ASSERT_TRUE(write(gaps, k, false)) << k;
        }
        QString text;
        uint32_t count = 0, added = 0, encoded = 0;
        bool ok = false, complete = true;
        ASSERT_TRUE(gaps.getPackedStreamStatus(text, count, added, encoded, ok, complete));
        EXPECT_TRUE(ok);
        EXPECT_FALSE(complete);  // placeholders still wait for their frames
        EXPECT_EQ(count, kFrames);
        for (const uint32_t k : {5u, 2u}) {
            gaps.setRetryFrame(400 + k);
            ASSERT_TRUE(write(gaps, k, true)) << k;
        }
        ASSERT_TRUE(gaps.getPackedStreamStatus(text, count, added, encoded, ok, complete));
        EXPECT_TRUE(ok && complete);
        EXPECT_EQ(text.toStdString(), "Writing encoded frame [6] of [6] to video.");
        EXPECT_TRUE(gaps.closePackedStream());

        EXPECT_EQ(runPython(kChecker, {QStringLiteral("check"), dir.path(), QLatin1String(c.name)}).toStdString(), "");
    }
}

// A frame of another size never reaches the library: the write fails and its error names both
// sizes; a retried frame outside the save is refused too. An unfinished stream closes incomplete.
TEST_F(PackedStreamTest, ResizedFramesFail)
{
    QTemporaryDir dir;
    selvane_test::LogCapture log;
    const StreamCase& packed = kCases[0];
    pm_metadata_type record = streamRecord(packed);
    PackedStreamOutput out;
    ASSERT_EQ(out.preparePackedWriter(&record, streamSettings(true), pathMaker(dir.path() + QStringLiteral("/p.duz"))), 0);
    const QByteArray small(16 + 32 * 24 * 3 / 2, '\x11');
    EXPECT_FALSE(out.saveToPackedStream(reinterpret_cast<const uint8_t*>(small.constData()), uint32_t(small.size()), 3,
                                        false));
    EXPECT_TRUE(out.getLastWriteFailed());
    EXPECT_EQ(out.getLastError().toStdString(),
              "Frame 3 has 1168 bytes; the packed stream's 64x48 frames of 12 bits have 4624 bytes.");
    out.setRetryFrame(399);
    const QByteArray right(16 + 64 * 48 * 3 / 2, '\x22');
    EXPECT_FALSE(out.saveToPackedStream(reinterpret_cast<const uint8_t*>(right.constData()), uint32_t(right.size()), 4,
                                        true));
    EXPECT_TRUE(out.getLastError().contains(QStringLiteral("outside the save")));
    EXPECT_EQ(out.getFramesWritten(), 0u);
    EXPECT_FALSE(out.closePackedStream());
    EXPECT_TRUE(log.contains(QStringLiteral("Packed writer did not produce a complete video")));

    const StreamCase& tiff = kCases[1];
    record = streamRecord(tiff);
    PackedStreamOutput raw;
    ASSERT_EQ(raw.preparePackedWriter(&record, streamSettings(false), pathMaker(dir.path() + QStringLiteral("/t.duz"))), 0);
    struct Bad {
        QImage image;
        const char* error;
    };
    const Bad bad[] = {
        {QImage(32, 24, QImage::Format_Grayscale16),
         "Frame 9 is 32x24 Grayscale16; the packed stream's frames are 64x48 Grayscale16."},
        {QImage(64, 48, QImage::Format_Grayscale8),
         "Frame 9 is 64x48 Grayscale8; the packed stream's frames are 64x48 Grayscale16."},
    };
    for (const Bad& b : bad) {
        EXPECT_FALSE(raw.saveToPackedStream(b.image, 9, false));
        EXPECT_EQ(raw.getLastError().toStdString(), b.error);
    }
    // The raw path by bytes: a short buffer is refused before the library reads it.
    const QByteArray shortTiff(64 * 2 * 47, '\0');
    EXPECT_FALSE(raw.saveToPackedStream(reinterpret_cast<const uint8_t*>(shortTiff.constData()),
                                        uint32_t(shortTiff.size()), 10, false));
    EXPECT_TRUE(raw.getLastError().contains(QStringLiteral("6016 bytes")) &&
                raw.getLastError().contains(QStringLiteral("6144 bytes")));
    EXPECT_FALSE(raw.closePackedStream());
}
