// A capture's side data through the facade: bookmarks, metadata record, correction and gain
// tables, the header rewrite, and the refusals and write failures of the correction/gain request.
#include "MediaImages.h"
#include "fs_device.h"
#include "kx_filesystem.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <functional>

using namespace TVK_FILESYSTEM;
using media_test::LogTail;

namespace {

using Bytes = std::vector<unsigned char>;

// Exercises side-data requests on image files and checks the outcome through the facade, through
// raw file bytes and, for rewritten headers, through the JSON that media_test::readImage returns.
// The facade is one instance for the process, so its cache and the device::seam() counters are
// shared: a Drive empties the cache when built, and a test resets the seam before it counts or
// fails a write. Capture records are copies taken from the cache, so a "before" value stays put
// while a new call to capture() shows the current record. reanalyse() is the step that separates
// what reached the medium from what is only cached.
KxFilesystem* fs() { return KxFilesystem::GetInstance(); }

// A copy of a scenario image, analysed.
struct Drive {
    // Tests that write need the default copy; with copy false the path is the scenario image
    // itself, which other tests also read. The whole cache is emptied first, so building a second
    // Drive also drops the entry of the first. EXPECT is used because a fatal assertion cannot
    // return from a constructor.
    explicit Drive(const std::string& scenario, bool copy = true)
        : path(copy ? media_test::copyImage(scenario) : media_test::imagePath(scenario))
    {
        fs()->clearCache("");
        EXPECT_TRUE(fs()->analyze(path));
    }
    // Asks the facade at every call, so the result follows later writes but fails once the cache
    // entry has been cleared.
    PARTITION_INFO_VEC parts() const
    {
        PARTITION_INFO_VEC out;
        uint64_t sectors = 0;
        std::string label;
        EXPECT_TRUE(fs()->getDriveInfo(path, out, sectors, label));
        return out;
    }
    // Returned by value, so a record taken before a write can be compared with one taken after it.
    // at() throws on an index that the analysis did not produce.
    CAPTURE_DATA capture(size_t partition, size_t index) const { return parts().at(partition).captures.at(index); }
    // Goes to the file directly, past the facade and its cache: LBA n starts at byte n * 512.
    Bytes sector(uint64_t lba) const { return media_test::readFileBytes(path, lba * 512, 512); }
    // After this, the values returned by parts() and capture() come from the medium again. The
    // entries of other drives go too.
    void reanalyse() const
    {
        fs()->clearCache("");
        EXPECT_TRUE(fs()->analyze(path));
    }
    std::string path;
};

// Copies the bytes because a field may sit at an unaligned offset. The caller must know that
// offset + 4 lies within the data, which is why sizes are asserted before this is used on a
// record.
uint32_t u32(const Bytes& data, size_t offset)
{
    uint32_t value = 0;
    std::memcpy(&value, data.data() + offset, 4);
    return value;
}

// Fills by steps of 13 modulo 256, so seed 5 gives 5, 18, 31 and so on. As 13 is odd, 256 bytes
// pass before the run repeats, and a shifted, truncated or swapped table does not compare equal.
// Size 0 gives an empty table.
Bytes pattern(size_t size, uint8_t seed)
{
    Bytes out(size);
    for (size_t i = 0; i < size; ++i)
        out[i] = uint8_t(seed + i * 13);
    return out;
}

} // namespace

TEST(SideData, ReadEdgeCases)
{
    Drive drive("complete", false);
    const CAPTURE_DATA first = drive.capture(0, 0);
    const CAPTURE_DATA second = drive.capture(0, 1);
    const CAPTURE_DATA cstr = drive.capture(1, 0);
    const QJsonObject json = media_test::expectation("complete")["partitions"].toArray()[0].toObject()["captures"]
                                 .toArray()[0].toObject();
    // Starts with three bytes, so that finding it empty after the refused read shows the output
    // was cleared and not merely left alone.
    Bytes out { 1, 2, 3 };

    LogTail log;
    EXPECT_FALSE(fs()->getCaptureBK(drive.path, cstr.header_lba, out));
    EXPECT_TRUE(out.empty());
    EXPECT_TRUE(log.contains("capture header type ('CSTR' [0x52545343]) is not valid!"));
    EXPECT_FALSE(fs()->getCapturePM(drive.path, cstr.header_lba, out));
    EXPECT_TRUE(log.contains("capture header type ('CSTR' [0x52545343]) is not valid for pm_metadata!"));
    // LBA 1 holds a partition header, not a capture, so the lookup fails before any table is read.
    EXPECT_FALSE(fs()->getCaptureCT(drive.path, 1, out));
    EXPECT_TRUE(log.contains("capture (1) not found."));

    ASSERT_TRUE(fs()->getCaptureBK(drive.path, first.header_lba, out));
    EXPECT_EQ(out, Bytes(100, 'B'));
    // A missing bookmark is a failure, while a capture without a correction/gain area, as checked
    // further down with the same capture, succeeds with empty output. Callers must tell the two
    // conventions apart.
    EXPECT_FALSE(fs()->getCaptureBK(drive.path, second.header_lba, out));
    EXPECT_TRUE(log.contains("bookmark size is 0."));

    ASSERT_TRUE(fs()->getCaptureCT(drive.path, first.header_lba, out));
    EXPECT_EQ(out, media_test::fromHex(json["ct"].toString()));
    ASSERT_TRUE(fs()->getCaptureGT(drive.path, first.header_lba, out));
    EXPECT_EQ(out, media_test::fromHex(json["gt"].toString()));
    EXPECT_TRUE(fs()->getCaptureCT(drive.path, second.header_lba, out));
    EXPECT_TRUE(out.empty());
    EXPECT_TRUE(fs()->getCaptureGT(drive.path, second.header_lba, out));
    EXPECT_TRUE(out.empty());

    ASSERT_TRUE(fs()->getCapturePM(drive.path, first.header_lba, out));
    // Must stop the test on a mismatch, since the u32() reads below index up to byte 243.
    ASSERT_EQ(out.size(), 648u);
    EXPECT_EQ(u32(out, 224), first.lr.num_frames);
    // Offset 236 is the trigger's place relative to the start frame, worked out as
    // MetadataRingFields shows, and not a plain copy of trigger_frame.
    EXPECT_EQ(u32(out, 236), 30u);
    EXPECT_EQ(u32(out, 240), first.lr.time_sec);
    EXPECT_EQ(std::memcmp(out.data(), "Tervik", 6), 0);
}

TEST(SideData, TableForms)
{
    Bytes out;
    // The older form holds a correction table alone; a head without a correction table holds a
    // gain table alone.
    struct Form {
        const char* scenario;
        bool correction;
        Bytes table;
        // Logged when the table that the form lacks is requested; that request must fail and not
        // return an empty table.
        const char* other_line;
    };
    const Form forms[] = {
        { "complete_table", true, Bytes(1000, 0x33), "No CT_GT_INFO header found, so no gain table!" },
        { "gain_only", false, Bytes(600, 0x44), "Unable to read the correction table." },
    };
    for (const Form& form : forms) {
        Drive drive(form.scenario, false);
        const uint64_t lba = drive.capture(0, 0).header_lba;
        // Member pointers let one loop body serve both forms: the first call asks for the table
        // that is present, the second for the one that is absent.
        auto table = form.correction ? &KxFilesystem::getCaptureCT : &KxFilesystem::getCaptureGT;
        auto other = form.correction ? &KxFilesystem::getCaptureGT : &KxFilesystem::getCaptureCT;
        EXPECT_TRUE((fs()->*table)(drive.path, lba, out)) << form.scenario;
        EXPECT_EQ(out, form.table) << form.scenario;
        LogTail log;
        EXPECT_FALSE((fs()->*other)(drive.path, lba, out)) << form.scenario;
        EXPECT_TRUE(log.contains(form.other_line)) << form.scenario;
    }
    {
        // An area whose size does not match its head (2048 bytes for 600 + 600) is of the older form.
        Drive drive("complete");
        CAPTURE_DATA c = drive.capture(0, 0);
        // Only the recorded size changes; the area on the medium stays. Two tables of 600 bytes
        // take 2 sectors each plus one for the head, 5 * 512 = 2560, so 2048 cannot match.
        c.lr.ct_gt_bytes = 2048;
        ASSERT_TRUE(fs()->updateCapture(drive.path, c));
        EXPECT_TRUE(fs()->getCaptureCT(drive.path, c.header_lba, out));
        // The whole recorded area comes back as one correction table, head included, which is why
        // its first word is the head's own signature.
        EXPECT_EQ(out.size(), 2048u);
        EXPECT_EQ(u32(out, 0), SIG_CTGT);
        EXPECT_FALSE(fs()->getCaptureGT(drive.path, c.header_lba, out));
    }
    struct Hostile {
        const char* scenario;
        // Expected results of the two reads. In the first two rows the correction table stays
        // readable although the gain table is refused; in the third the recorded size itself is
        // over the limit, so both fail.
        bool ct, gt;
        const char* line;
    };
    const Hostile rows[] = {
        { "hostile_ctgt_wrap", true, false, "No CT_GT_INFO header found" },
        { "hostile_gt_offset", true, false, "lies outside its area" },
        { "hostile_ct_gt_huge", false, false, "ct_gt_bytes (4294967295) is over 67108864." },
    };
    for (const Hostile& row : rows) {
        Drive drive(row.scenario, false);
        const CAPTURE_DATA c = drive.capture(0, 0);
        LogTail log;
        EXPECT_EQ(fs()->getCaptureCT(drive.path, c.header_lba, out), row.ct) << row.scenario;
        EXPECT_EQ(fs()->getCaptureGT(drive.path, c.header_lba, out), row.gt) << row.scenario;
        // Checked after both reads, so the line may come from either of them.
        EXPECT_TRUE(log.contains(row.line)) << row.scenario << "\n" << log.text();
    }
    Drive big("hostile_bookmark_huge", false);
    // One tail serves the three drives below, each of which is recognised by a different line.
    // Each size or offset is taken from the header and must be refused before it is used to size
    // or place a read.
    LogTail log;
    EXPECT_FALSE(fs()->getCaptureBK(big.path, big.capture(0, 0).header_lba, out));
    EXPECT_TRUE(log.contains("bookmark_bytes (4294967295) is over 4096."));
    Drive small("hostile_pm_small", false);
    EXPECT_FALSE(fs()->getCapturePM(small.path, small.capture(0, 0).header_lba, out));
    EXPECT_TRUE(log.contains("pm_bytes (100) is below 248."));
    Drive far("hostile_pm_offset", false);
    EXPECT_FALSE(fs()->getCapturePM(far.path, far.capture(0, 0).header_lba, out));
    EXPECT_TRUE(log.contains("the metadata area (offset 4294967040"));
}

TEST(SideData, BookmarkAndMetadataWrites)
{
    Drive drive("complete");
    const CAPTURE_DATA first = drive.capture(0, 0);
    const CAPTURE_DATA second = drive.capture(0, 1);
    const uint64_t h = second.header_lba;
    Bytes out;

    const Bytes table = pattern(100, 1);
    ASSERT_TRUE(fs()->setCaptureBK(drive.path, h, table));
    // The bookmark area is the 8 sectors right behind the header, h + 1 to h + 8. It is read from
    // the file to show that the 100 bytes were padded with zeros to the full 4096.
    Bytes area = media_test::readFileBytes(drive.path, (h + 1) * 512, 4096);
    EXPECT_TRUE(std::equal(table.begin(), table.end(), area.begin()));
    EXPECT_TRUE(std::all_of(area.begin() + 100, area.end(), [](uint8_t b) { return b == 0; }));
    // The padded size is recorded, not the 100 bytes passed in, so a later read returns 4096 bytes
    // and the caller must know the length of its own content.
    EXPECT_EQ(drive.capture(0, 1).lr.bookmark_bytes, 4096u);
    ASSERT_TRUE(fs()->getCaptureBK(drive.path, h, out));
    ASSERT_EQ(out.size(), 4096u);
    EXPECT_TRUE(std::equal(table.begin(), table.end(), out.begin()));

    // 4096 bytes is the largest bookmark accepted; the next call is one byte over. The seam is
    // reset between them so that the zero count covers the refused call alone.
    EXPECT_TRUE(fs()->setCaptureBK(drive.path, h, pattern(4096, 2)));
    device::seam().reset();
    LogTail log;
    EXPECT_FALSE(fs()->setCaptureBK(drive.path, h, pattern(4097, 3)));
    EXPECT_TRUE(log.contains("Bookmark table is too big!"));
    EXPECT_EQ(device::seam().writes.load(), 0u);

    // No bytes: nothing written while the area is empty; zeros once it is in use.
    Drive fresh("complete");
    device::seam().reset();
    EXPECT_TRUE(fs()->setCaptureBK(fresh.path, fresh.capture(0, 1).header_lba, {}));
    EXPECT_EQ(device::seam().writes.load(), 0u);
    EXPECT_TRUE(fs()->setCaptureBK(fresh.path, fresh.capture(0, 0).header_lba, {}));
    // The same two writes as for a bookmark with content. The empty request clears the whole
    // 4096-byte area, beyond the 100 bytes the first capture had recorded.
    EXPECT_EQ(device::seam().writes.load(), 2u);
    EXPECT_EQ(media_test::readFileBytes(fresh.path, (fresh.capture(0, 0).header_lba + 1) * 512, 4096), Bytes(4096, 0));

    // A metadata record of 648 bytes fills sectors 9 to 16 and records 4096.
    drive.reanalyse();
    Bytes record(648, 0);
    std::memcpy(record.data(), "Tervik", 6);
    ASSERT_TRUE(fs()->setCapturePM(drive.path, first.header_lba, record));
    EXPECT_EQ(drive.capture(0, 0).lr.pm_bytes, 4096u);
    // Sector 9 follows the header and the 8 bookmark sectors. Only the 648 bytes passed in are
    // compared here; the recorded size of 4096 covers the padding too.
    EXPECT_EQ(media_test::readFileBytes(drive.path, (first.header_lba + 9) * 512, 648), record);
    ASSERT_TRUE(fs()->getCapturePM(drive.path, first.header_lba, out));
    EXPECT_EQ(out.size(), 4096u);
    // The rewritten header: length 0, zero after the body, and it analyses again.
    const QJsonObject read = media_test::readImage(drive.path);
    const QJsonObject header = read["partitions"].toArray()[0].toObject()["captures"].toArray()[0].toObject();
    EXPECT_TRUE(header["valid"].toBool());
    EXPECT_EQ(header["length"].toInt(), 0);
    EXPECT_TRUE(header["tail_zero"].toBool());
    EXPECT_EQ(header["pm_bytes"].toInt(), 4096);
    drive.reanalyse();
    EXPECT_EQ(drive.capture(0, 0).lr.pm_bytes, 4096u);
}

TEST(SideData, MetadataRingFields)
{
    Drive drive("complete");
    struct Row {
        uint32_t alloc, start, trigger, expected;
    };
    // The expected value is start + trigger, less the ring size once the sum reaches it: 900 + 150
    // = 1050 gives 50, and 900 + 100 = 1000 gives 0. In the last row the sum wraps at 32 bits:
    // 0xFFFFFFFF + 2 becomes 1, which is below 10 and stays 1, where a 64-bit sum modulo 10 would
    // give 7.
    const Row rows[] = { { 1000, 900, 150, 50 }, { 1000, 900, 100, 0 }, { 1000, 0, 10, 10 }, { 10, 0xFFFFFFFF, 2, 1 } };
    for (const Row& row : rows) {
        // Updates pile up on the one copy, but every row sets all three fields, so the rows do not
        // depend on their order.
        CAPTURE_DATA c = drive.capture(0, 0);
        c.lr.allocated_frames = row.alloc;
        c.lr.start_frame = row.start;
        c.lr.trigger_frame = row.trigger;
        ASSERT_TRUE(fs()->updateCapture(drive.path, c));
        Bytes out;
        ASSERT_TRUE(fs()->getCapturePM(drive.path, c.header_lba, out));
        EXPECT_EQ(u32(out, 232), row.start);
        EXPECT_EQ(u32(out, 236), row.expected) << row.start << "+" << row.trigger;
    }
}

// Correction/gain round trips on a capture without frames, then a new analysis reads them back.
TEST(SideData, CorrectionGainRoundTrips)
{
    struct Row {
        size_t ct, gt;
        // Whether each read should succeed. With one table stored, asking for the other fails;
        // with neither, there is no area and both reads succeed with empty output.
        bool ct_back, gt_back;
    };
    const Row rows[] = { { 600, 600, true, true }, { 600, 0, true, false }, { 0, 600, false, true }, { 0, 0, true, true } };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.ct) + "/" + std::to_string(row.gt));
        Drive drive("complete");
        const CAPTURE_DATA before = drive.capture(0, 1);
        const uint64_t h = before.header_lba;
        // Taken before the request, because the new area is paid for from the front of the data:
        // data_lba moves up and data_sectors shrinks, while this end must not move into the next
        // capture.
        const uint64_t end = before.lr.data_lba + before.lr.data_sectors;
        const Bytes ct = pattern(row.ct, 5);
        const Bytes gt = pattern(row.gt, 9);
        ASSERT_TRUE(fs()->setCaptureInfo(drive.path, h, ct, gt));
        // Each table is rounded up to whole sectors and one sector is added for the head: 600 +
        // 600 gives (2 + 2 + 1) * 512 = 2560, and 600 + 0 gives (2 + 0 + 1) * 512 = 1536. Without
        // tables there is no head either.
        const uint64_t area = row.ct + row.gt ? ((row.ct + 511) / 512 + (row.gt + 511) / 512 + 1) * 512 : 0;
        // 17 sectors are the header, 8 for the bookmark and 8 for the metadata; the area follows,
        // and the data starts at the next multiple of 8. With 5 area sectors and h = 3, 3 + 5 + 17
        // = 25 is rounded up to 32.
        const uint64_t data_lba = (h + area / 512 + 17 + 7) & ~uint64_t(7);
        // The request has already updated the cached record, so without this the comparisons below
        // would not show what was stored.
        drive.reanalyse();
        const CAPTURE_DATA after = drive.capture(0, 1);
        EXPECT_EQ(after.lr.ct_gt_bytes, area);
        EXPECT_EQ(after.lr.data_lba, row.ct + row.gt ? data_lba : before.lr.data_lba);
        EXPECT_EQ(after.lr.data_lba + after.lr.data_sectors, end) << "the data end stays";
        Bytes out;
        EXPECT_EQ(fs()->getCaptureCT(drive.path, h, out), row.ct_back);
        if (row.ct_back) {
            EXPECT_EQ(out, ct);
        }
        EXPECT_EQ(fs()->getCaptureGT(drive.path, h, out), row.gt_back);
        if (row.gt_back) {
            EXPECT_EQ(out, gt);
        }
        if (row.ct + row.gt) {
            const QJsonObject c = media_test::readImage(drive.path)["partitions"].toArray()[0].toObject()["captures"]
                                      .toArray()[1].toObject();
            EXPECT_TRUE(c["valid"].toBool());
            const QJsonObject head = c["ctgt"].toObject();
            EXPECT_EQ(head["ct_bytes"].toInt(), int(row.ct));
            EXPECT_EQ(head["gt_bytes"].toInt(), int(row.gt));
            // A correction table starts in the sector after the head; an absent one has offset 0.
            EXPECT_EQ(head["ct_offset"].toInt(), row.ct ? 512 : 0);
            EXPECT_EQ(c["ct"].toString().toStdString(), media_test::toHex(ct.data(), ct.size()));
            EXPECT_EQ(c["gt"].toString().toStdString(), media_test::toHex(gt.data(), gt.size()));
        }
    }
    // Both empty on a capture that has an area: the area goes, data_lba moves back, nothing written
    // but the header.
    Drive drive("complete");
    const CAPTURE_DATA c = drive.capture(0, 1);
    ASSERT_TRUE(fs()->setCaptureInfo(drive.path, c.header_lba, pattern(600, 1), pattern(600, 2)));
    // Leaves out the writes of the request that created the area, so the count below is that of
    // the removal alone.
    device::seam().reset();
    ASSERT_TRUE(fs()->setCaptureInfo(drive.path, c.header_lba, {}, {}));
    EXPECT_EQ(device::seam().writes.load(), 1u);
    drive.reanalyse();
    EXPECT_EQ(drive.capture(0, 1).lr.ct_gt_bytes, 0u);
    // c was taken before the area was added, so this shows the start and the sector count
    // returning to their first values.
    EXPECT_EQ(drive.capture(0, 1).lr.data_lba, c.lr.data_lba);
    EXPECT_EQ(drive.capture(0, 1).lr.data_sectors, c.lr.data_sectors);
}

// Captures laid out with t = 0 at H mod 8 = 2..7 receive 600 + 600 bytes: each keeps its data end
// and the chain still analyses (no header was overwritten).
TEST(SideData, CorrectionInfoKeepsTheDataEnd)
{
    Drive drive("fault4");
    const auto before = drive.parts().at(0).captures;
    // The last capture is left alone, as its untouched body is the evidence at the end of the
    // test. Writing the bound as i + 1 also keeps an empty list from wrapping around.
    for (size_t i = 0; i + 1 < before.size(); ++i) {
        const CAPTURE_DATA& c = before[i];
        ASSERT_TRUE(fs()->setCaptureInfo(drive.path, c.header_lba, pattern(600, 1), pattern(600, 2)))
            << "H mod 8 = " << c.header_lba % 8;
    }
    drive.reanalyse();
    const auto after = drive.parts().at(0).captures;
    // The chain must still have all its captures before the loop below indexes both lists
    // together.
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i + 1 < before.size(); ++i) {
        const uint64_t h = before[i].header_lba;
        // 22 is the 17 fixed sectors plus 5 for 600 + 600 bytes. Rounding makes the distance
        // depend on h: h mod 8 = 2 gives h + 22, while h mod 8 = 3 gives h + 29.
        EXPECT_EQ(after[i].lr.data_lba, (h + 22 + 7) & ~uint64_t(7));
        // The capture gives up as many sectors as its start moved, which leaves the sum checked on
        // the next line unchanged.
        EXPECT_EQ(after[i].lr.data_sectors, before[i].lr.data_sectors - (after[i].lr.data_lba - before[i].lr.data_lba));
        EXPECT_EQ(after[i].lr.data_lba + after[i].lr.data_sectors, before[i].lr.data_lba + before[i].lr.data_sectors);
    }
    EXPECT_EQ(std::memcmp(after.back().body, before.back().body, 128), 0);
}

TEST(SideData, CorrectionInfoRefusals)
{
    Drive drive("complete");
    const CAPTURE_DATA recorded = drive.capture(0, 0);  // 60 frames
    device::seam().reset();
    LogTail log;
    // Two tables of 4096 bytes need 8 + 8 + 1 = 17 sectors where the present ones use 5, so
    // data_lba would have to move. That is refused while frames are stored from the old start.
    EXPECT_FALSE(fs()->setCaptureInfo(drive.path, recorded.header_lba, pattern(4096, 1), pattern(4096, 2)));
    EXPECT_TRUE(log.contains("the capture holds 60 frames; data_lba"));
    // The same size keeps data_lba: allowed with frames.
    EXPECT_TRUE(fs()->setCaptureInfo(drive.path, recorded.header_lba, pattern(600, 3), pattern(500, 4)));

    Drive small("fault4");
    const CAPTURE_DATA last = small.parts().at(0).captures.back();
    device::seam().reset();
    // 65536 bytes are 128 sectors plus the head, which would push the start of the data to or
    // beyond the capture's fixed end.
    EXPECT_FALSE(fs()->setCaptureInfo(small.path, last.header_lba, pattern(65536, 1), {}));
    EXPECT_TRUE(log.contains("leaves no data before the capture's data end"));
    // One byte over the 64 MiB limit of a single table.
    EXPECT_FALSE(fs()->setCaptureInfo(small.path, last.header_lba, pattern((64 << 20) + 1, 1), {}));
    EXPECT_TRUE(log.contains("a table is over 67108864 bytes"));
    // Covers both refusals on this drive: they must be decided before the first write, so that
    // nothing is left half done.
    EXPECT_EQ(device::seam().writes.load(), 0u);
}

// Each write of a request failed in turn: status false, the header on the medium and the cached
// record as they were.
TEST(SideData, EachWriteFailedInTurn)
{
    struct Request {
        const char* what;
        // The number of writes a successful request makes on this capture, so that k reaches each
        // of them. If a request gains a write, this must be raised or its last write goes
        // untested.
        uint64_t writes;
        std::function<bool(const std::string&, uint64_t)> send;
    };
    const Request requests[] = {
        { "correction/gain", 4,
          [](const std::string& path, uint64_t lba) { return fs()->setCaptureInfo(path, lba, pattern(600, 1), pattern(600, 2)); } },
        { "bookmark", 2, [](const std::string& path, uint64_t lba) { return fs()->setCaptureBK(path, lba, pattern(100, 1)); } },
        { "metadata", 2, [](const std::string& path, uint64_t lba) { return fs()->setCapturePM(path, lba, pattern(648, 1)); } },
    };
    for (const Request& request : requests)
        for (uint64_t k = 1; k <= request.writes; ++k) {
            SCOPED_TRACE(std::string(request.what) + " write " + std::to_string(k));
            // A new copy for each k, since the writes ahead of the failing one do reach the file.
            Drive drive("complete");
            const CAPTURE_DATA before = drive.capture(0, 1);
            const Bytes header = drive.sector(before.header_lba);
            device::seam().reset();
            // Counts from 1 after the reset: k = 1 fails the first write, and k = request.writes
            // the last.
            device::seam().fail_write_at = k;
            EXPECT_FALSE(request.send(drive.path, before.header_lba));
            device::seam().reset();
            // Holds for every k only while a header is not left changed when a later write fails.
            // A header written ahead of its tables would show up here.
            EXPECT_EQ(drive.sector(before.header_lba), header);
            // Read without a new analysis on purpose, to show that the cached record is not
            // changed by a failed request.
            EXPECT_EQ(std::memcmp(drive.capture(0, 1).body, before.body, 128), 0);
        }
}

TEST(SideData, UpdateCapture)
{
    Drive drive("complete");
    CAPTURE_DATA cstr = drive.capture(1, 0);
    cstr.stor.used_sectors = 42;
    ASSERT_TRUE(fs()->updateCapture(drive.path, cstr));
    const uint64_t used = drive.capture(1, 0).stor.used_sectors;  // a packed field: copied, not bound
    EXPECT_EQ(used, 42u);

    // A header whose length covers more than the body keeps it; the check covers the stored bytes.
    CAPTURE_DATA c = drive.capture(0, 1);
    Bytes sector = drive.sector(c.header_lba);
    const uint16_t length = 200;
    std::memcpy(sector.data() + 4, &length, 2);
    // Has to follow the change of length, since the stored check must match the altered header.
    // The 2-byte length sits at offset 4.
    signHeader(sector.data());
    {
        // Opening for both input and output keeps the rest of the image; output alone would
        // truncate it. The block closes the stream, so the sector is flushed before the facade
        // reads the file.
        std::fstream file(drive.path, std::ios::in | std::ios::out | std::ios::binary);
        file.seekp(std::streamoff(c.header_lba * 512));
        file.write(reinterpret_cast<const char*>(sector.data()), 512);
    }
    fs()->clearCache("");  // no cache entry: still written
    c.lr.trigger_frame = 7;
    ASSERT_TRUE(fs()->updateCapture(drive.path, c));
    const Bytes written = drive.sector(c.header_lba);
    uint16_t stored = 0;
    std::memcpy(&stored, written.data() + 4, 2);
    // Unlike the metadata request, whose rewritten header has length 0, this update keeps the
    // length found on the medium.
    EXPECT_EQ(stored, length);
    EXPECT_TRUE(checkMatches(written.data()));
    // The body starts at byte 8 of the sector, behind the signature, length and check fields.
    EXPECT_EQ(std::memcmp(written.data() + 8, c.body, 124), 0);

    LogTail log;
    CAPTURE_DATA wrong = c;
    // The record's own signature is refused here, although the capture at header_lba is a good
    // one.
    wrong.signature = SIG_PART;
    EXPECT_FALSE(fs()->updateCapture(drive.path, wrong));
    EXPECT_TRUE(log.contains("Capture type 0x54524150 [PART] not supported"));
    CAPTURE_DATA elsewhere = c;
    elsewhere.header_lba = 1;  // the partition header: does not verify as a capture
    EXPECT_FALSE(fs()->updateCapture(drive.path, elsewhere));
}
