// The raw-drive reader over make_media.py's images: opening, the capture record, frames and
// per-frame records of wrapped and unwrapped rings, the drive listing and truncated media.
#include "LogCapture.h"
#include "MediaImages.h"
#include "fs_device.h"
#include "kx_filesystem.h"
#include "kxRawDrive.h"

#include <QCoreApplication>
#include <QEvent>

#include <gtest/gtest.h>

#include <cstring>
#include <unistd.h>

using namespace TVK_FILESYSTEM;
using selvane_test::LogCapture;

namespace {

// Opens up the protected helpers.
class Reader : public kxRawDrive {
public:
    using kxRawDrive::bytesToSectors;
    using kxRawDrive::convertToAbsFrameNum;
    using kxRawDrive::partitions;
};

// Takes the first capture of the first partition. If a key is absent, Qt returns empty values
// instead of failing, so a wrong scenario name shows up only in the comparisons of the test.
QJsonObject firstCapture(const std::string& scenario)
{
    return media_test::expectation(scenario)["partitions"].toArray()[0].toObject()["captures"].toArray()[0].toObject();
}

// Reads in host byte order without swapping. Comparing the result with a slot number therefore
// also checks that the reader has turned the big-endian words of the image around.
uint32_t word(const QByteArray& data, qsizetype offset)
{
    uint32_t value = 0;
    std::memcpy(&value, data.constData() + offset, 4);
    return value;
}

// Works on its own copy and reverses each complete group of four: 1 2 3 4 5 becomes 4 3 2 1 5.
// Adding 4 to i, instead of subtracting it from the size, keeps an empty vector from wrapping the
// unsigned bound.
std::vector<uint8_t> swapped(std::vector<uint8_t> bytes)
{
    for (size_t i = 0; i + 4 <= bytes.size(); i += 4)
        std::reverse(bytes.begin() + long(i), bytes.begin() + long(i) + 4);
    return bytes;
}

} // namespace

TEST(RawDrive, OpenReadsTheCaptureRecord)
{
    LogCapture log(KX_LOG::Level::Trace);
    Reader reader;
    // Has to be asked before open, since the record read there changes the answer for this image.
    EXPECT_TRUE(reader.isVardo()) << "without a record the older generation is assumed";
    ASSERT_TRUE(reader.open(QString::fromStdString(media_test::imagePath("complete"))));
    pm_metadata_type record {};
    ASSERT_TRUE(reader.readPmMetadata(&record));
    EXPECT_STREQ(record.make, "Tervik");
    EXPECT_STREQ(record.model, "Tolvar T4");
    EXPECT_EQ(record.frame_count, 60u);
    EXPECT_EQ(record.start_frame, 0u);
    EXPECT_EQ(record.trigger_frame, 30u);
    EXPECT_EQ(record.time_stamp, 1'700'000'001u);
    EXPECT_EQ(record.time_stamp_ns, 5000u);
    // The same question as before open, now answered from the record.
    EXPECT_FALSE(reader.isVardo());
    EXPECT_EQ(reader.getFrameCount(), 60u);
    EXPECT_TRUE(log.contains("drive_uri:"));
    ASSERT_TRUE(reader.recoverCT());
    QByteArray ct = *reader.getCorrectionTable();
    EXPECT_EQ(ct.size(), 600);
    EXPECT_EQ(ct.left(256), QByteArray([] { QByteArray b; for (int i = 0; i < 256; ++i) b.append(char(i)); return b; }()));

    // Opened again without a close in between, so open itself has to drop the state of the
    // previous image.
    ASSERT_TRUE(reader.open(QString::fromStdString(media_test::imagePath("gain_only"))));
    // Checked before recoverCT is called, as that call could fill the table again and hide a
    // leftover.
    EXPECT_TRUE(reader.getCorrectionTable()->isEmpty()) << "open empties the previous capture's tables";
    EXPECT_FALSE(reader.recoverCT()) << "a gain table alone corrects nothing";

    ASSERT_TRUE(reader.open(QString::fromStdString(media_test::imagePath("complete_table"))));
    ASSERT_TRUE(reader.readPmMetadata(&record));
    EXPECT_TRUE(reader.isVardo());
    // The trigger is reported as a slot in the ring: 90 + 15 is 105, which wraps to 5.
    EXPECT_EQ(record.trigger_frame, 5u) << "start 90 + trigger 15 in a ring of 100";
    reader.close();
    EXPECT_EQ(reader.getFrameCount(), 20u) << "close keeps the layout";
    QByteArray records;
    // The layout still says 20 frames, but nothing can be read any more, so the byte count is 0.
    EXPECT_EQ(reader.readPerFrameMetadata(records), 0u) << "closed";
}

TEST(RawDrive, FrameNumbersToSlots)
{
    Reader reader;
    LogCapture log(KX_LOG::Level::Debug);
    // Before open there is no ring to map into, and the result is the largest 32-bit value, which
    // no slot of these images reaches.
    EXPECT_EQ(reader.convertToAbsFrameNum(3, false), 0xFFFFFFFFu);
    EXPECT_TRUE(log.contains("No partition information!?"));
    ASSERT_TRUE(reader.open(QString::fromStdString(media_test::imagePath("complete_table"))));
    EXPECT_EQ(reader.convertToAbsFrameNum(15, false), 5u);
    // The ring starts at slot 90, so frame 5 lies in slot 95 without wrapping, while frame 15 in
    // the line above wraps to 5.
    EXPECT_EQ(reader.convertToAbsFrameNum(5, false), 95u);
    // An absolute number already counts slots, so the start of 90 is not added. 120 lies past the
    // 100 slots and is wrapped to 20, with a line in the log.
    EXPECT_EQ(reader.convertToAbsFrameNum(120, true), 20u);
    EXPECT_TRUE(log.contains("absolute=true but frame_num=120 allocated_frames=100"));
    // Rounds up: one byte more than a 512-byte sector takes a second one.
    EXPECT_EQ(reader.bytesToSectors(513), 2u);
}

TEST(RawDrive, OpenRefusals)
{
    struct Row {
        const char* scenario;
        const char* line;
    };
    // Each image is paired with a text from the log, because open returns false for all of them
    // alike. The text shows that the intended check refused the image and not an earlier one.
    const Row rows[] = {
        { "stor_first", "Unexpected type for the first partition: 0x524f5453" },
        { "bad_lrdv", "analyze() failed." },
        { "no_lrdv", "analyze() failed." },
        { "hostile_slot_small", "frame_bytes 64" },
        { "hostile_start_past", "start_frame 100" },
        { "hostile_pm_offset", "pm_offset 4294967040" },
    };
    for (const Row& row : rows) {
        // A new capture for each row, so a line logged for an earlier image cannot satisfy the
        // check for this one.
        LogCapture log(KX_LOG::Level::Debug);
        kxRawDrive reader;
        EXPECT_FALSE(reader.open(QString::fromStdString(media_test::imagePath(row.scenario)))) << row.scenario;
        EXPECT_TRUE(log.contains(row.line)) << row.scenario << "\n" << log.lines().join('\n').toStdString();
    }
    LogCapture log(KX_LOG::Level::Debug);
    kxRawDrive reader;
    EXPECT_FALSE(reader.open(QStringLiteral("/nonexistent/disk")));
    EXPECT_TRUE(log.contains("Unable to open the device"));
}

// A record of 600 bytes is zero-filled from byte 600 after an error line; length 0 fails. A
// capture without frames opens and its frame reads fail with a line.
TEST(RawDrive, RecordLengthsAndEmptyCaptures)
{
    auto* fs = KxFilesystem::GetInstance();
    // updateCapture writes to the image, so the test works on a copy and leaves the shared one
    // unchanged for other tests.
    const std::string path = media_test::copyImage("complete");
    ASSERT_TRUE(fs->analyze(path));
    PARTITION_INFO_VEC parts;
    uint64_t sectors = 0;
    std::string label;
    ASSERT_TRUE(fs->getDriveInfo(path, parts, sectors, label));
    // This one copy is edited and written back before each step, so a changed field stays changed
    // until it is set again.
    CAPTURE_DATA c = parts[0].captures[0];

    c.lr.pm_bytes = 600;
    ASSERT_TRUE(fs->updateCapture(path, c));
    {
        LogCapture log;
        kxRawDrive reader;
        ASSERT_TRUE(reader.open(QString::fromStdString(path)));
        pm_metadata_type record {};
        ASSERT_TRUE(reader.readPmMetadata(&record));
        EXPECT_TRUE(log.contains("Unexpected PM size on SSD, expected: 648 got: 600"));
        const auto* bytes = reinterpret_cast<const uint8_t*>(&record);
        // Goes over bytes 600 to 643 of the caller's record. They lie past the stored length, so
        // they must not carry data from whatever follows the record on the drive.
        EXPECT_TRUE(std::all_of(bytes + 600, bytes + 644, [](uint8_t b) { return b == 0; }));
    }
    c.lr.pm_bytes = 0;
    ASSERT_TRUE(fs->updateCapture(path, c));
    {
        kxRawDrive reader;
        EXPECT_FALSE(reader.open(QString::fromStdString(path)));
    }
    // The full length is put back first. With it still at 0, open would fail for that reason and
    // the capture without frames would not be reached.
    c.lr.pm_bytes = 648;
    c.lr.num_frames = 0;
    ASSERT_TRUE(fs->updateCapture(path, c));
    LogCapture log;
    kxRawDrive reader;
    ASSERT_TRUE(reader.open(QString::fromStdString(path)));
    QByteArray out;
    // Frame 0 is refused as well, since the capture has no first frame.
    EXPECT_FALSE(reader.readRawImage(0, out));
    EXPECT_TRUE(log.contains("The capture holds no frames"));
    EXPECT_EQ(reader.readPerFrameMetadata(out), 0u);
}

// Every frame and record of wrapped and unwrapped rings, with and without a record table. Frames
// hold big-endian words equal to their slot; table records come out byte-swapped per word,
// trailer records as stored.
TEST(RawDrive, EveryFrameAndRecord)
{
    struct Row {
        const char* scenario;
        uint32_t frames, start, alloc;
        bool table;
    };
    // In complete_table frames 0 to 9 lie in slots 90 to 99 and frames 10 to 19 in slots 0 to 9.
    // In wrapped_trailer the ring is full and starts at slot 4, so frame 6 is the first one back
    // at slot 0.
    const Row rows[] = {
        { "complete", 60, 0, 100, false },
        { "wrapped_trailer", 10, 4, 10, false },
        { "complete_table", 20, 90, 100, true },
        { "unwrapped_table", 30, 0, 100, true },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.scenario);
        const QJsonObject json = firstCapture(row.scenario);
        const QJsonObject records = json["records"].toObject();
        kxRawDrive reader;
        ASSERT_TRUE(reader.open(QString::fromStdString(media_test::imagePath(row.scenario))));
        ASSERT_EQ(reader.getFrameCount(), row.frames);
        QByteArray all;
        const uint32_t size = row.table ? 32 : 64;
        // The return value is a number of bytes, not of records: 20 frames with table records of
        // 32 bytes give 640.
        ASSERT_EQ(reader.readPerFrameMetadata(all), row.frames * size);
        for (uint32_t i = 0; i < row.frames; ++i) {
            const uint32_t slot = (row.start + i) % row.alloc;
            // The expected records are keyed by slot, while the reader returns them in frame
            // order, so the comparison also checks the order around the wrap.
            auto expected = media_test::fromHex(records[QString::number(slot)].toString());
            if (row.table)
                expected = swapped(expected);
            // Stops the test before the memcmp below could read past a shorter expected record.
            ASSERT_EQ(expected.size(), size);
            EXPECT_EQ(std::memcmp(all.constData() + i * size, expected.data(), size), 0) << "frame " << i;
            QByteArray image;
            ASSERT_TRUE(reader.readRawImage(i, image)) << i;
            ASSERT_EQ(image.size(), row.table ? 1024 : 1024);
            EXPECT_EQ(word(image, 0), slot);
            // The last word is checked as well as the first, so a frame that was read or swapped
            // only in part is noticed.
            EXPECT_EQ(word(image, image.size() - 4), slot);
        }
    }
}

// 64-byte records are read one by one; pending events are processed before frames 0, 1024 and 2048.
TEST(RawDrive, TrailerRecordsProcessEvents)
{
    class Counter : public QObject {
    public:
        // Each delivery counts one and posts the next event, so there is always one waiting for
        // the following pass. The count then equals the number of passes made during the read.
        bool event(QEvent* e) override
        {
            if (e->type() != QEvent::User)
                return QObject::event(e);
            ++count;
            QCoreApplication::postEvent(this, new QEvent(QEvent::User));  // delivered by the next pass
            return true;
        }
        int count = 0;
    } counter;
    kxRawDrive reader;
    ASSERT_TRUE(reader.open(QString::fromStdString(media_test::imagePath("many_trailers"))));
    // The first event has to be queued before the read starts, or the pass before frame 0 would
    // find nothing to deliver.
    QCoreApplication::postEvent(&counter, new QEvent(QEvent::User));
    QByteArray records;
    // 2500 records of 64 bytes. Their numbers run from 0 to 2499, so the passes come before 0,
    // 1024 and 2048 and the count is 3.
    EXPECT_EQ(reader.readPerFrameMetadata(records), 160'000u);
    EXPECT_EQ(counter.count, 3);
    // The last delivery has posted one more event, which is taken out of the queue here.
    QCoreApplication::removePostedEvents(&counter);
    const QJsonObject json = firstCapture("many_trailers")["records"].toObject();
    EXPECT_EQ(media_test::toHex(reinterpret_cast<const uint8_t*>(records.constData()), 64),
              json["90"].toString().toStdString()) << "frame 0 lies in slot 90";
    // The ring has 2500 slots and starts at 90, so 90 + 2410 is exactly its length and wraps to 0.
    EXPECT_EQ(media_test::toHex(reinterpret_cast<const uint8_t*>(records.constData()) + 2410 * 64, 64),
              json["0"].toString().toStdString()) << "frame 2410 lies in slot 0";
}

TEST(RawDrive, ReportedSectorSizeIsNotUsed)
{
    TVK_FILESYSTEM::device::seam().reset();
    // If offsets were multiplied by this size instead of 512, each read would land eight times too
    // far into the image, and the checks below would fail.
    TVK_FILESYSTEM::device::seam().reported_sector_size = 4096;
    kxRawDrive reader;
    ASSERT_TRUE(reader.open(QString::fromStdString(media_test::imagePath("complete_table"))));
    QByteArray image;
    ASSERT_TRUE(reader.readRawImage(15, image));
    // Frame 15 lies in slot 5, as the ring of 100 starts at 90.
    EXPECT_EQ(word(image, 0), 5u);
    QByteArray records;
    EXPECT_EQ(reader.readPerFrameMetadata(records), 20u * 32);
    pm_metadata_type record {};
    ASSERT_TRUE(reader.readPmMetadata(&record));
    EXPECT_STREQ(record.make, "Tervik");
    // The seam is shared by the whole process, so a setting left behind would reach the tests that
    // follow.
    TVK_FILESYSTEM::device::seam().reset();
}

TEST(RawDrive, FailedReads)
{
    kxRawDrive reader;
    // Opened before any fault is set, so that the reads of open itself succeed and the fault meets
    // the frame read.
    ASSERT_TRUE(reader.open(QString::fromStdString(media_test::imagePath("complete"))));
    LogCapture log;
    QByteArray image;
    TVK_FILESYSTEM::device::seam().reset();
    TVK_FILESYSTEM::device::seam().fail_read_at = 1;
    EXPECT_FALSE(reader.readRawImage(3, image));
    EXPECT_EQ(image.size(), 1024) << "out stays resized";
    EXPECT_TRUE(log.contains("Unable to read frame: 3 frame_offset:"));
    TVK_FILESYSTEM::device::seam().reset();
    // Trailer records are read one at a time, so the fault strikes when some have already been
    // collected. The output must still come back empty and not hold the first few.
    TVK_FILESYSTEM::device::seam().short_read_at = 5;
    QByteArray records;
    EXPECT_EQ(reader.readPerFrameMetadata(records), 0u);
    EXPECT_TRUE(records.isEmpty());
    EXPECT_TRUE(log.contains("get_metadata() failed!"));
    TVK_FILESYSTEM::device::seam().reset();
    // The seam is reset before this, so the refusal comes from the number alone: the ring has 100
    // slots.
    EXPECT_FALSE(reader.readRawImage(250, image)) << "past the ring";
}

TEST(RawDrive, CameraDrivesListsValidImagesOnly)
{
    // Paths are joined by colons. The list mixes one good image with one of the wrong type, one
    // whose analysis fails and one that does not exist; the bad entries must be skipped without
    // ending the listing.
    const std::string valid = media_test::imagePath("complete");
    const std::string list = valid + ":" + media_test::imagePath("stor_first") + ":" + media_test::imagePath("bad_lrdv")
        + ":" + media_test::scratchDir() + "/missing.img";
    setenv("SELVANE_RAW_DRIVES", list.c_str(), 1);
    kxRawDrive reader;
    EXPECT_EQ(reader.camera_drives(), QStringList { QString::fromStdString(valid) });
    setenv("SELVANE_RAW_DRIVES", "", 1);
    EXPECT_TRUE(reader.camera_drives().isEmpty());
}

TEST(RawDrive, TruncatedImagesFail)
{
    // The lengths run from an empty file, through less than one sector, to cuts after 30, 200 and
    // 1000 sectors, so reading stops at different depths of the layout.
    for (uint64_t bytes : { uint64_t(0), uint64_t(300), uint64_t(30 * 512), uint64_t(200 * 512), uint64_t(1000 * 512) }) {
        SCOPED_TRACE(bytes);
        // A new copy for each length, because truncating changes the file and the next length may
        // be larger than the last.
        const std::string path = media_test::copyImage("complete");
        ASSERT_EQ(::truncate(path.c_str(), off_t(bytes)), 0);
        kxRawDrive reader;
        EXPECT_FALSE(reader.open(QString::fromStdString(path)));
    }
    // Cut inside the ring of a table capture: open refuses the ring past the device's end.
    const std::string path = media_test::copyImage("unwrapped_table");
    // 100 sectors are 51200 bytes, while a ring of 100 slots with frames of 1024 bytes needs at
    // least 102400, so its end must lie past the cut.
    ASSERT_EQ(::truncate(path.c_str(), off_t(100 * 512)), 0);
    LogCapture log;
    kxRawDrive reader;
    EXPECT_FALSE(reader.open(QString::fromStdString(path)));
}
