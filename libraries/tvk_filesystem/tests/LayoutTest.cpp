// The write requests: layouts, partition appends, resizes, capture appends and deletions, partition
// deletions and renames. Every change is read back twice: by make_media.py's reader and by our own
// analysis; the sectors a request may write are the only ones that change.
#include "MediaImages.h"
#include "fs_device.h"
#include "fs_worker.h"
#include "kx_filesystem.h"

#include <QJsonArray>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <set>
#include <thread>

using namespace TVK_FILESYSTEM;
using media_test::LogTail;

namespace {

// The usual image size in sectors. The last sector is 999999, and a layout leaves it unused, so a
// partition that takes the rest of the drive ends in front of it. Many expected numbers below come
// from 999999 minus a start.
constexpr uint64_t MILLION = 1'000'000;

KxFilesystem* layoutFs() { return KxFilesystem::GetInstance(); }

// The counter gives each call its own file, and O_TRUNC empties one left by an earlier run.
// ftruncate sets the size without writing data, so the image reads as zeros, costs next to no disk
// space, and its snapshot is empty.
std::string emptyImage(uint64_t sectors)
{
    static int counter = 0;
    const std::string path = media_test::scratchDir() + "/layout_" + std::to_string(++counter) + ".img";
    const int fd = ::open(path.c_str(), O_CREAT | O_TRUNC | O_WRONLY | O_CLOEXEC, 0644);
    EXPECT_GE(fd, 0);
    EXPECT_EQ(::ftruncate(fd, off_t(sectors * SECTOR_BYTES)), 0);
    ::close(fd);
    return path;
}

// The image's sectors that hold data (the image files are sparse): LBA -> bytes.
using Sectors = std::map<uint64_t, std::string>;
Sectors snapshot(const std::string& path)
{
    Sectors out;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    const off_t size = ::lseek(fd, 0, SEEK_END);
    off_t at = 0;
    std::string sector(SECTOR_BYTES, '\0');
    const std::string zero(SECTOR_BYTES, '\0');
    while (at < size) {
        // Jumps over holes, which keeps the walk short even on an image of ten million sectors.
        // Behind the last data lseek fails, and that ends the loop.
        const off_t data = ::lseek(fd, at, SEEK_DATA);
        if (data < 0)
            break;
        const off_t hole = ::lseek(fd, data, SEEK_HOLE);
        // A data extent is reported in the host file system's blocks, so the start is rounded down
        // to a whole sector before stepping through it. The mask needs SECTOR_BYTES to be a power
        // of two.
        for (off_t o = data & ~off_t(SECTOR_BYTES - 1); o < hole; o += SECTOR_BYTES) {
            if (::pread(fd, sector.data(), SECTOR_BYTES, o) != ssize_t(SECTOR_BYTES))
                break;
            // One written header can make the host allocate a whole block, whose other sectors are
            // zero. Leaving zero sectors out makes the result depend on the contents alone and not
            // on how the host allocates.
            if (sector != zero)
                out[uint64_t(o) / SECTOR_BYTES] = sector;
        }
        at = hole;
    }
    ::close(fd);
    return out;
}

off_t imageBytes(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? st.st_size : -1;
}

// ru_maxrss is the highest resident size the process has had so far, in kilobytes on Linux. It
// does not go down when memory is freed, so the difference of two readings is what went above the
// earlier peak.
long peakRssKb()
{
    rusage usage {};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Runs `work` on a thread of its own and waits for it at most `bound`: a call still running then
// cannot be cleaned up, so the program ends at once with the message (a hang reported as such, not
// as the test program's time-out).
void endsWithin(std::chrono::seconds bound, const char* what, const std::function<void()>& work)
{
    // Shared with the runner, because this function may wake up and go on while the runner is
    // still inside set_value; the promise has to live until both are done with it. `work` can be
    // captured by reference, since this function either joins the runner or ends the process.
    auto done = std::make_shared<std::promise<void>>();
    std::future<void> ended = done->get_future();
    std::thread runner([&work, done] {
        work();
        done->set_value();
    });
    if (ended.wait_for(bound) != std::future_status::ready) {
        std::fprintf(stderr, "%s did not end within %lld s\n", what, static_cast<long long>(bound.count()));
        std::fflush(stderr);
        // Returning is no option here: the runner still refers to this frame, and destroying a
        // joinable std::thread calls std::terminate. _Exit runs no destructors or exit handlers
        // that could wait for the stuck call, which is why stderr is flushed first.
        std::_Exit(EXIT_FAILURE);
    }
    runner.join();
}

// A snapshot leaves out zero sectors, so both directions are needed. The first loop finds sectors
// with new contents and those overwritten with zeros, the second finds those that were zero
// before.
std::set<uint64_t> changed(const Sectors& before, const Sectors& after)
{
    std::set<uint64_t> out;
    for (const auto& [lba, bytes] : before) {
        const auto it = after.find(lba);
        if (it == after.end() || it->second != bytes)
            out.insert(lba);
    }
    for (const auto& [lba, bytes] : after)
        if (!before.count(lba))
            out.insert(lba);
    return out;
}

// Writes the image file behind the worker's back and signs nothing. The worker's cache keeps its
// old values until the next analysis, which some tests rely on and others avoid by calling
// analyze.
void putSector(const std::string& path, uint64_t lba, const uint8_t* sector)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    EXPECT_EQ(::pwrite(fd, sector, SECTOR_BYTES, off_t(lba * SECTOR_BYTES)), ssize_t(SECTOR_BYTES));
    ::close(fd);
}

std::vector<uint8_t> getSector(const std::string& path, uint64_t lba)
{
    return media_test::readFileBytes(path, lba * SECTOR_BYTES, SECTOR_BYTES);
}

// Changes a header body field in place and signs the sector again.
template <typename T> void patch(const std::string& path, uint64_t lba, size_t body_offset, T value)
{
    std::vector<uint8_t> sector = getSector(path, lba);
    // body_offset counts from behind the KX_SIG at the start of the sector. Callers name T
    // explicitly, because a literal such as 10000 would be deduced as a 4-byte int and change only
    // half of a 64-bit field. Only one sector is read, so the field must lie in the header's first
    // sector.
    std::memcpy(sector.data() + sizeof(KX_SIG) + body_offset, &value, sizeof value);
    signHeader(sector.data());
    putSector(path, lba, sector.data());
}

// The cached drive (without a new analysis) and a fresh analysis of the medium.
struct Views {
    bool cached_ok = false;
    PARTITION_INFO_VEC cached;
    bool fresh_ok = false;
    PARTITION_INFO_VEC fresh;
};

Views views(const std::string& path)
{
    Views v;
    uint64_t sectors = 0;
    std::string label;
    // The cached copy has to be fetched first: the analysis on the next line replaces the cache
    // entry, and both views would then be the same data. Afterwards the cache holds the fresh
    // analysis. If the analysis fails, fresh stays empty and fresh_ok false.
    v.cached_ok = layoutFs()->getDriveInfo(path, v.cached, sectors, label);
    v.fresh_ok = layoutFs()->analyze(path) && layoutFs()->getDriveInfo(path, v.fresh, sectors, label);
    return v;
}

// Order counts: partition i is compared with partition i and capture j with capture j. Bodies are
// compared as raw bytes, so a difference in a field that no test names still shows.
bool samePartitions(const PARTITION_INFO_VEC& a, const PARTITION_INFO_VEC& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].signature != b[i].signature || a[i].header_lba != b[i].header_lba
            || std::memcmp(a[i].body, b[i].body, sizeof a[i].body) != 0 || a[i].captures.size() != b[i].captures.size())
            return false;
        for (size_t j = 0; j < a[i].captures.size(); ++j)
            if (a[i].captures[j].header_lba != b[i].captures[j].header_lba
                || std::memcmp(a[i].captures[j].body, b[i].captures[j].body, 124) != 0)
                return false;
    }
    return true;
}

// Every header make_media.py finds verifies.
void expectAllValid(const QJsonObject& read)
{
    // The flags come from make_media.py, which computes the checks apart from our signHeader, so
    // an error shared by our signing and our verifying would still show here.
    EXPECT_TRUE(read["drive"].toObject()["valid"].toBool());
    for (const auto& p : read["partitions"].toArray()) {
        EXPECT_TRUE(p.toObject()["valid"].toBool()) << p.toObject()["header_lba"].toInteger();
        for (const auto& c : p.toObject()["captures"].toArray())
            EXPECT_TRUE(c.toObject()["valid"].toBool()) << c.toObject()["header_lba"].toInteger();
    }
}

QJsonObject partitionAt(const QJsonObject& read, int i) { return read["partitions"].toArray()[i].toObject(); }
QJsonObject captureAt(const QJsonObject& read, int i, int j)
{
    return partitionAt(read, i)["captures"].toArray()[j].toObject();
}
// A field that is missing or not an integer reads as 0, the default of toInteger.
qint64 field(const QJsonObject& o, const char* name) { return o[name].toInteger(); }

// Size 0 asks for the rest of the drive. A size other than 0 counts the partition's header sector
// as well: 5000 gives 4999 data sectors.
LAYOUT_PARTITION part(uint32_t signature, uint64_t size, std::vector<LAYOUT_CAPTURE> captures = {}, uint32_t param = 0)
{
    LAYOUT_PARTITION p;
    p.signature = signature;
    p.part_size = size;
    p.part_param = param;
    p.captures = std::move(captures);
    return p;
}
// Takes the size first, unlike the struct, which starts with the signature. A layout accepts
// signature 0, but appendCapture is given SIG_CSTR or SIG_CAPT to match the kind of the partition.
// Size 0 asks for the remaining room.
LAYOUT_CAPTURE cap(uint64_t size, uint32_t table = 0, uint32_t signature = 0)
{
    return LAYOUT_CAPTURE { signature, size, table };
}

// Lays out a fresh image and analyses it.
std::string laidOut(uint64_t sectors, const LAYOUT_PARTITION_VEC& request, const std::string& label = "TEST")
{
    const std::string path = emptyImage(sectors);
    EXPECT_TRUE(layoutFs()->layout(path, label, sectors, request));
    // The layout has already filled the cache; the analysis replaces that entry with what is
    // really on the medium. Both calls use EXPECT, since ASSERT returns without a value and cannot
    // be used in a function that returns a string.
    EXPECT_TRUE(layoutFs()->analyze(path));
    return path;
}

} // namespace

// The layout cases, each on an empty sparse image, read back by make_media.py and, where the
// analysis accepts the result, by our analysis.
TEST(Layout, CasesTable)
{
    struct Row {
        const char* name;
        uint64_t sectors;
        LAYOUT_PARTITION_VEC request;
        std::string label;
        bool ok;
        const char* line;  // a line the request logs
        // False where the layout succeeds but leaves nothing for the analysis to accept, such as a
        // drive without partitions or a 'STOR' partition without captures. The comparison of cache
        // and medium is skipped for these.
        bool analysable;
        std::function<void(const QJsonObject&)> check;
    };
    const std::vector<Row> rows = {
        { "stor remainder", MILLION, { part(SIG_STOR, 0, { cap(1000), cap(0) }) }, "CAM", true,
          "giving remainder to cap_size: 998983", true,
          [](const QJsonObject& r) {
              const QJsonObject p = partitionAt(r, 0);
              EXPECT_EQ(r["partitions"].toArray().size(), 1);
              EXPECT_EQ(field(p, "header_lba"), 1);
              EXPECT_EQ(field(p, "data_lba"), 2);
              // Data start at 2, and 2 + 999997 = 999999, so the drive's last sector stays unused.
              EXPECT_EQ(field(p, "data_sectors"), 999997);
              EXPECT_EQ(field(p, "first_capture_lba"), 2);
              EXPECT_EQ(field(p, "length"), 0);
              const QJsonObject c0 = captureAt(r, 0, 0), c1 = captureAt(r, 0, 1);
              // The header takes sector 2; the next free sector, 3, is rounded up to a multiple of
              // 8. The 1000 data sectors then end at 1008, which is already aligned and becomes
              // the next capture's header.
              EXPECT_EQ(field(c0, "data_lba"), 8);
              EXPECT_EQ(field(c0, "data_sectors"), 1000);
              EXPECT_EQ(field(c0, "next_lba"), 1008);
              EXPECT_EQ(field(c1, "header_lba"), 1008);
              EXPECT_EQ(field(c1, "prev_lba"), 2);
              EXPECT_EQ(field(c1, "data_lba"), 1016);
              // The header at 1008 puts the data at 1016, and 999999 - 1016 = 998983 sectors are
              // left for the capture of size 0.
              EXPECT_EQ(field(c1, "data_sectors"), 998983);
              EXPECT_EQ(field(c1, "partition_lba"), 1);
              EXPECT_EQ(field(r, "drive_sectors"), qint64(MILLION));
              EXPECT_EQ(field(r, "layout_word"), 8);
              EXPECT_EQ(r["label"].toString(), "CAM");
          } },
        { "part table 4096", MILLION, { part(SIG_PART, 5000, { cap(1000, 4096) }, 0x1234) }, "", true, nullptr, true,
          [](const QJsonObject& r) {
              const QJsonObject p = partitionAt(r, 0), c = captureAt(r, 0, 0);
              EXPECT_EQ(field(p, "part_param"), 0x1234);
              EXPECT_EQ(field(p, "data_sectors"), 4999);
              EXPECT_EQ(field(c, "header_lba"), 2);
              // 17 sectors for the header, 1 more, and two tables of 4096 / 512 = 8 sectors: 17 +
              // 1 + 16 = 34. The data follow at 2 + 34 = 36, rounded up to 40.
              EXPECT_EQ(field(c, "header_sectors"), 34);
              EXPECT_EQ(field(c, "data_lba"), 40);
              EXPECT_EQ(field(c, "bookmark_offset"), 512);
              EXPECT_EQ(field(c, "pm_offset"), 4608);
              // 8704 = 17 * 512, directly behind the 17 sectors a 'CAPT' header takes without
              // tables.
              EXPECT_EQ(field(c, "ct_gt_offset"), 8704);
              EXPECT_EQ(field(c, "state"), 0);
              // The check of a header whose length is 0, so it does not depend on the body.
              EXPECT_EQ(field(c, "check"), 0x1DD4);
          } },
        { "first takes all", MILLION, { part(SIG_AVAL, 0), part(SIG_STOR, 100, { cap(10) }) }, "", true,
          "We've run out of sectors!", true,
          [](const QJsonObject& r) {
              // The first partition asked for everything, so the second finds no room. It is
              // dropped with a log line, and the layout still counts as a success.
              EXPECT_EQ(r["partitions"].toArray().size(), 1);
              EXPECT_EQ(field(partitionAt(r, 0), "data_sectors"), qint64(MILLION - 3));
          } },
        { "drive of 2", 2, { part(SIG_AVAL, 0) }, "", false, "We've run out of sectors!", false, nullptr },
        { "empty request", 1000, {}, "ONLY", true, nullptr, false,
          [](const QJsonObject& r) {
              EXPECT_EQ(r["partitions"].toArray().size(), 0);
              EXPECT_EQ(r["label"].toString(), "ONLY");
          } },
        { "capture behind a remainder", MILLION, { part(SIG_STOR, 5000, { cap(0), cap(10) }) }, "", false,
          "exceeds the partition!", false, nullptr },
        { "capture cut", MILLION, { part(SIG_STOR, 2000, { cap(5000) }) }, "", true,
          "Adjusting capture 0 size, 5000 -> 1993", true,
          [](const QJsonObject& r) { EXPECT_EQ(field(captureAt(r, 0, 0), "data_sectors"), 1993); } },
        { "aval ignores captures", MILLION, { part(SIG_PART, 3000, { cap(100) }), part(SIG_AVAL, 700, { cap(5) }) }, "",
          true, nullptr, true,
          [](const QJsonObject& r) {
              const QJsonObject a = partitionAt(r, 1);
              EXPECT_EQ(a["signature"].toString(), "AVAL");
              // The 'PART' of 3000 sectors covers 1 to 3000, so this header follows at 3001. Its
              // 700 sectors include the header, which leaves 699.
              EXPECT_EQ(field(a, "header_lba"), 3001);
              EXPECT_EQ(field(a, "data_lba"), 3002);
              EXPECT_EQ(field(a, "data_sectors"), 699);
              EXPECT_EQ(a["captures"].toArray().size(), 0);
          } },
        { "unknown kind", MILLION, { part(0x58585858, 100) }, "", false, "Unexpected signature [0x58585858]", false,
          nullptr },
        { "long label", MILLION, { part(SIG_AVAL, 10) }, std::string(70, 'L'), true, nullptr, true,
          [](const QJsonObject& r) { EXPECT_EQ(r["label"].toString().toStdString(), std::string(63, 'L')); } },
        { "stor without captures", MILLION, { part(SIG_STOR, 100), part(SIG_PART, 100) }, "", true, nullptr, false,
          [](const QJsonObject& r) {
              // first_capture_lba 0 means that the partition has no capture; sector 0 holds the
              // drive header, so it can't be a capture's address.
              EXPECT_EQ(field(partitionAt(r, 0), "first_capture_lba"), 0);
              EXPECT_EQ(field(partitionAt(r, 1), "header_lba"), 101);
          } },
        { "41 partitions", MILLION, LAYOUT_PARTITION_VEC(41, part(SIG_AVAL, 10)), "", false, "at most 40", false,
          nullptr },
        { "40 partitions", MILLION, LAYOUT_PARTITION_VEC(40, part(SIG_AVAL, 10)), "", true, nullptr, true,
          [](const QJsonObject& r) {
              EXPECT_EQ(r["partitions"].toArray().size(), 40);
              // 40 is the largest number of partitions accepted. Each takes 10 sectors, so the
              // last header lies at 1 + 39 * 10 = 391.
              EXPECT_EQ(field(partitionAt(r, 39), "header_lba"), 391);
          } },
        { "table_size over the bound", MILLION, { part(SIG_PART, 0, { cap(10, 0x80000000u) }) }, "", false,
          "table_size 2147483648 of capture 0 is over 2147483136", false, nullptr },
        { "table_size at the bound", 10 * MILLION, { part(SIG_PART, 0, { cap(10, 0x7FFFFE00u) }) }, "", true, nullptr,
          true,
          [](const QJsonObject& r) {
              // 0x7FFFFE00 bytes are 4194303 sectors per table, so the header alone takes 8388624
              // sectors. That is why this row has a drive of ten million.
              EXPECT_EQ(field(captureAt(r, 0, 0), "header_sectors"), 17 + 1 + 2 * 4194303);
          } },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string path = emptyImage(row.sectors);
        LogTail log;
        const Sectors before = snapshot(path);
        EXPECT_EQ(layoutFs()->layout(path, row.label, row.sectors, row.request), row.ok) << log.text();
        if (row.line) {
            EXPECT_TRUE(log.contains(row.line)) << log.text();
        }
        if (!row.ok) {
            // The refusal has to come before the first write: a layout that failed halfway would
            // leave the drive with a mix of old and new headers.
            EXPECT_TRUE(changed(before, snapshot(path)).empty()) << "a refused layout writes nothing";
            continue;
        }
        const QJsonObject read = media_test::readImage(path);
        expectAllValid(read);
        if (row.check)
            row.check(read);
        if (!row.analysable)
            continue;
        PARTITION_INFO_VEC cached;
        uint64_t sectors = 0;
        std::string label;
        // Read before the analysis below, so this is the entry the layout itself put into the
        // cache.
        ASSERT_TRUE(layoutFs()->getDriveInfo(path, cached, sectors, label));
        ASSERT_TRUE(layoutFs()->analyze(path)) << log.text();
        PARTITION_INFO_VEC fresh;
        ASSERT_TRUE(layoutFs()->getDriveInfo(path, fresh, sectors, label));
        EXPECT_TRUE(samePartitions(cached, fresh)) << "the cached layout is what the analysis reads";
        EXPECT_EQ(sectors, row.sectors);
        // A label keeps at most 63 characters, so the row with 70 comes back shortened.
        EXPECT_EQ(label, row.label.substr(0, 63));
    }
}

// A try computes without writing; a write of given records replaces the cache.
TEST(Layout, TryAndWritePartition)
{
    const std::string path = emptyImage(MILLION);
    PARTITION_INFO_VEC result;
    ASSERT_TRUE(layoutFs()->tryLayout(path, MILLION, { part(SIG_STOR, 0, { cap(1000), cap(0) }) }, result));
    ASSERT_EQ(result.size(), 1u);
    EXPECT_EQ(result[0].captures[1].stor.data_sectors, 998983u);
    EXPECT_TRUE(snapshot(path).empty());
    // Puts a valid drive header and an 'AVAL' partition on the medium, so that the next comparison
    // can show which sectors writePartition replaces.
    ASSERT_TRUE(layoutFs()->layout(path, "W", MILLION, { part(SIG_AVAL, 10) }));
    const Sectors before = snapshot(path);
    ASSERT_TRUE(layoutFs()->writePartition(path, MILLION, result));
    // The partition header at 1, over the old 'AVAL', and the two capture headers at 2 and 1008,
    // as the try had computed them.
    EXPECT_EQ(changed(before, snapshot(path)), (std::set<uint64_t> { 1, 2, 1008 })) << "the drive header is untouched";
    PARTITION_INFO_VEC cached;
    uint64_t sectors = 0;
    std::string label;
    ASSERT_TRUE(layoutFs()->getDriveInfo(path, cached, sectors, label));
    EXPECT_TRUE(samePartitions(cached, result));
    EXPECT_TRUE(layoutFs()->writePartition(path, MILLION, {}));
    EXPECT_FALSE(layoutFs()->getDriveInfo(path, cached, sectors, label)) << "an empty write drops the cache entry";
}

TEST(Layout, AppendPartition)
{
    {
        SCOPED_TRACE("behind an AVAL that ends early");
        const std::string path = laidOut(MILLION, { part(SIG_PART, 3000, { cap(100) }), part(SIG_AVAL, 500) });
        const Sectors before = snapshot(path);
        ASSERT_TRUE(layoutFs()->appendPartition(path, { part(SIG_STOR, 2000, { cap(100) }) }));
        // The drive header, the new partition header and its capture's header. The 'PART' covers 1
        // to 3000 and the 'AVAL' 3001 to 3500, so 3501 is the first free sector; neither of the
        // old partitions is rewritten.
        EXPECT_EQ(changed(before, snapshot(path)), (std::set<uint64_t> { 0, 3501, 3502 }));
        const QJsonObject read = media_test::readImage(path);
        expectAllValid(read);
        EXPECT_EQ(field(partitionAt(read, 2), "header_lba"), 3501);
        EXPECT_EQ(field(partitionAt(read, 2), "data_sectors"), 1999);
        EXPECT_TRUE(layoutFs()->analyze(path));
    }
    {
        SCOPED_TRACE("the last partition reaches the drive's end");
        const std::string path = laidOut(MILLION, { part(SIG_AVAL, 0) });
        // Our layout leaves the last sector unused; an AVAL resized to the end fills it.
        ASSERT_TRUE(layoutFs()->resizePartition(path, 1, MILLION - 2));
        LogTail log;
        const Sectors before = snapshot(path);
        // The partition's data now run from 2 over 999998 sectors to the end at 1000000, so there
        // is no sector left for another header.
        EXPECT_FALSE(layoutFs()->appendPartition(path, { part(SIG_AVAL, 10) }));
        EXPECT_TRUE(log.contains("We've run out of sectors!")) << log.text();
        EXPECT_TRUE(changed(before, snapshot(path)).empty());
    }
    {
        SCOPED_TRACE("no cache entry, a full table");
        const std::string path = emptyImage(MILLION);
        ASSERT_TRUE(layoutFs()->layout(path, "", MILLION, LAYOUT_PARTITION_VEC(40, part(SIG_AVAL, 10))));
        // With the entry gone, the number of partitions can only come from the drive header on the
        // medium. The full table is reported even so, which shows that this check comes before the
        // cache lookup.
        ASSERT_TRUE(layoutFs()->clearCache(path));
        LogTail log;
        const Sectors before = snapshot(path);
        EXPECT_FALSE(layoutFs()->appendPartition(path, { part(SIG_AVAL, 10) }));
        EXPECT_TRUE(log.contains("The partition table is full (40 partitions).")) << log.text();
        ASSERT_TRUE(layoutFs()->layout(path, "", MILLION, { part(SIG_AVAL, 10) }));
        ASSERT_TRUE(layoutFs()->clearCache(path));
        // The table has room this time, so the request gets as far as looking up the last
        // partition in the cache, and fails there. An analysis has to come before an append.
        EXPECT_FALSE(layoutFs()->appendPartition(path, { part(SIG_AVAL, 10) }));
        EXPECT_TRUE(log.contains("Unable to locate partition 1")) << log.text();
        // One request appends one partition; two are refused.
        EXPECT_FALSE(layoutFs()->appendPartition(path, { part(SIG_AVAL, 10), part(SIG_AVAL, 10) }));
    }
}

// Partition and capture resizes on laid-out images whose fields are then set as a camera would.
TEST(Resize, PartitionCases)
{
    const std::string path = laidOut(MILLION, { part(SIG_STOR, 0, { cap(1000), cap(0) }) });
    LogTail log;
    // The last capture ends at 1016 + 998983 = 999999, and the partition's data start at 2, so a
    // fit gives 999997 again.
    EXPECT_TRUE(layoutFs()->resizePartition(path, 1, 0));  // fit: already ends where its last capture ends
    EXPECT_EQ(field(partitionAt(media_test::readImage(path), 0), "data_sectors"), 999997);
    const Sectors before = snapshot(path);
    // One sector less would end the partition at 999998 and cut the last capture short.
    EXPECT_FALSE(layoutFs()->resizePartition(path, 1, 999996));
    EXPECT_TRUE(log.contains("Resizing would cause the partition to be too small."));
    // 2 + 999999 = 1000001, one past the end of the drive. The 999998 used below ends exactly at
    // 1000000 and is the largest size allowed.
    EXPECT_FALSE(layoutFs()->resizePartition(path, 1, 999999));
    EXPECT_TRUE(log.contains("Resizing would exceed the drive size!"));
    EXPECT_TRUE(changed(before, snapshot(path)).empty());
    EXPECT_TRUE(layoutFs()->resizePartition(path, 1, 999998));
    EXPECT_EQ(changed(before, snapshot(path)), std::set<uint64_t> { 1 });
    // No analysis ran after the resize, so the cached view shows whether the request updated the
    // cache itself.
    const Views v = views(path);
    ASSERT_TRUE(v.fresh_ok);
    EXPECT_TRUE(samePartitions(v.cached, v.fresh)) << "the cache follows the medium";
    EXPECT_EQ(v.fresh[0].stor.data_sectors, 999998u);

    // An 'AVAL' knows no fit; the last partition alone changes; a partition without captures has
    // nothing to bound it.
    const std::string two = laidOut(MILLION, { part(SIG_PART, 3000, { cap(100) }), part(SIG_AVAL, 500) });
    EXPECT_FALSE(layoutFs()->resizePartition(two, 1, 0));
    EXPECT_TRUE(log.contains("Only the last partition in the drive can be modified!"));
    EXPECT_TRUE(layoutFs()->resizePartition(two, 3001, 0));
    EXPECT_EQ(field(partitionAt(media_test::readImage(two), 1), "data_sectors"), 0);
    // The data start at 3002, so this size ends exactly at the end of the drive, and the next line
    // asks for one sector more.
    EXPECT_TRUE(layoutFs()->resizePartition(two, 3001, MILLION - 3002));
    EXPECT_FALSE(layoutFs()->resizePartition(two, 3001, MILLION - 3001));
    const std::string empty = emptyImage(MILLION);
    ASSERT_TRUE(layoutFs()->layout(empty, "", MILLION, { part(SIG_STOR, 100) }));  // cached straight from the layout
    // laidOut can't be used here, as the analysis does not accept a 'STOR' partition without
    // captures; the request works on the entry the layout cached.
    EXPECT_FALSE(layoutFs()->resizePartition(empty, 1, 50));
    EXPECT_TRUE(log.contains("The partition holds no capture to bound the resize.")) << log.text();
}

TEST(Resize, LongRecordPartitionWithRecordArea)
{
    // complete_table: one 'PART' partition with a record area and one capture with a table.
    const std::string path = media_test::copyImage("complete_table");
    ASSERT_TRUE(layoutFs()->analyze(path));
    const QJsonObject before_read = media_test::readImage(path);
    const qint64 pfmd_lba = field(partitionAt(before_read, 0), "pfmd_lba");
    const qint64 pfmd_sectors = field(partitionAt(before_read, 0), "pfmd_sectors");
    const QJsonObject c = captureAt(before_read, 0, 0);
    LogTail log;
    const uint64_t capture_end = uint64_t(field(c, "data_lba") + field(c, "data_sectors"));
    // The partition's data start at 2, so capture_end - 2 is the exact fit, and this asks for 100
    // sectors more. An explicit size leaves the record area as it is and only logs that.
    EXPECT_TRUE(layoutFs()->resizePartition(path, 1, capture_end - 2 + 100));
    EXPECT_TRUE(log.contains("==== UNDER CONSTRUCTION: resizing of the PFMD area is not currently supported. ===="));
    EXPECT_EQ(field(partitionAt(media_test::readImage(path), 0), "pfmd_sectors"), pfmd_sectors);
    EXPECT_TRUE(layoutFs()->resizePartition(path, 1, 0));
    const QJsonObject after = partitionAt(media_test::readImage(path), 0);
    EXPECT_EQ(field(after, "data_sectors"), qint64(capture_end - 2));
    // Unlike an explicit size, the fit does shorten the record area, to the end of the capture's
    // table: the table's start plus its length, minus the start of the area.
    EXPECT_EQ(field(after, "pfmd_sectors"), field(c, "pfmd_lba") + field(c, "pfmd_sectors") - pfmd_lba);
}

// A fit of a 'PART' partition with a record area whose last capture keeps its records in the frame
// trailers (no table): nothing bounds the area, which keeps its size.
TEST(Resize, FitKeepsARecordAreaThatNoTableBounds)
{
    const std::string path = media_test::copyImage("complete");  // PART @1 with a 64-sector area
    ASSERT_TRUE(layoutFs()->analyze(path));
    // Only the last partition can be resized, and the 'PART' at 1 is the first of three. Deleting
    // the last one twice removes the 'AVAL' and then the 'STOR'.
    ASSERT_TRUE(layoutFs()->deletePartition(path, 0));
    ASSERT_TRUE(layoutFs()->deletePartition(path, 0));
    ASSERT_TRUE(layoutFs()->resizePartition(path, 1, 0));
    const QJsonObject p = partitionAt(media_test::readImage(path), 0);
    EXPECT_EQ(field(p, "pfmd_sectors"), 64);
    const QJsonObject last = captureAt(media_test::readImage(path), 0, 1);
    // The data size is fitted all the same: it ends where the second capture's data end, counted
    // from the partition's data start at 2.
    EXPECT_EQ(field(p, "data_sectors"), field(last, "data_lba") + field(last, "data_sectors") - 2);
}

TEST(Resize, CaptureCases)
{
    LogTail log;
    // 'CSTR': with used sectors there is a minimum; without, a fit is refused.
    const std::string stor = laidOut(MILLION, { part(SIG_STOR, 0, { cap(1000), cap(0) }) });
    // With used_sectors 0 no minimum applies, so even a single sector is accepted.
    EXPECT_TRUE(layoutFs()->resizeCapture(stor, 1008, 1));
    EXPECT_FALSE(layoutFs()->resizeCapture(stor, 1008, 0));
    EXPECT_TRUE(log.contains("There are no sectors captured. Resize (fit) is not allowed!"));
    EXPECT_FALSE(layoutFs()->resizeCapture(stor, 2, 10));
    EXPECT_TRUE(log.contains("Only the last capture can be modified!"));
    patch<uint64_t>(stor, 1008, offsetof(STOR_CAPTURE_HDR, used_sectors), 10000);
    ASSERT_TRUE(layoutFs()->analyze(stor));
    // Once sectors are used, an explicit size has to be at least 524288; this is one below.
    EXPECT_FALSE(layoutFs()->resizeCapture(stor, 1008, 524287));
    EXPECT_TRUE(log.contains("The resize_amount (524287) is too small!"));
    // The partition ends at 999999 and the data start at 1016, so 998983 is the most that fits,
    // and this asks for 998984.
    EXPECT_FALSE(layoutFs()->resizeCapture(stor, 1008, 999999 - 1016 + 1));
    EXPECT_TRUE(log.contains("is too big."));
    Sectors before = snapshot(stor);
    EXPECT_TRUE(layoutFs()->resizeCapture(stor, 1008, 524288));
    EXPECT_EQ(changed(before, snapshot(stor)), std::set<uint64_t> { 1008 });
    // A fit is not held to the minimum of 524288: it sets the size to the 10000 used sectors.
    EXPECT_TRUE(layoutFs()->resizeCapture(stor, 1008, 0));
    EXPECT_EQ(field(captureAt(media_test::readImage(stor), 0, 1), "data_sectors"), 10000);
    Views v = views(stor);
    EXPECT_TRUE(samePartitions(v.cached, v.fresh));

    // 'CAPT': fits in 64 bits, the three-frame minimum, the record-table bound.
    const std::string lr = laidOut(MILLION, { part(SIG_PART, 0, { cap(900000) }) });
    patch<uint32_t>(lr, 2, offsetof(LR_CAPTURE_HDR, frame_bytes), 2097152);
    // 3000 frames of 2097152 bytes are 6291456000 bytes, more than 32 bits hold. At 4096 sectors a
    // frame the fit must give 3000 * 4096 = 12288000 sectors; a product cut to 32 bits would come
    // out far smaller.
    patch<uint32_t>(lr, 2, offsetof(LR_CAPTURE_HDR, num_frames), 3000);
    ASSERT_TRUE(layoutFs()->analyze(lr));
    EXPECT_TRUE(layoutFs()->resizeCapture(lr, 2, 0));
    QJsonObject c = captureAt(media_test::readImage(lr), 0, 0);
    EXPECT_EQ(field(c, "allocated_frames"), 3000);
    EXPECT_EQ(field(c, "data_sectors"), 12288000);
    // The fit is bound by nothing; the capture is set back inside its partition for what follows.
    patch<uint64_t>(lr, 2, offsetof(LR_CAPTURE_HDR, data_sectors), 900000);
    patch<uint32_t>(lr, 2, offsetof(LR_CAPTURE_HDR, frame_bytes), 1000000);
    ASSERT_TRUE(layoutFs()->analyze(lr));
    // Three frames of 1000000 bytes need 3000000 / 512 = 5859.4 sectors, so 5860 is the smallest
    // size, and 5859 is refused.
    EXPECT_FALSE(layoutFs()->resizeCapture(lr, 2, 5859));
    EXPECT_TRUE(log.contains("The resize_amount (5859) is too small!"));
    EXPECT_TRUE(layoutFs()->resizeCapture(lr, 2, 10000));
    // 10000 sectors are 5120000 bytes, which hold five whole frames of 1000000; the rest is left
    // over.
    EXPECT_EQ(field(captureAt(media_test::readImage(lr), 0, 0), "allocated_frames"), 5);
    // A record area of 100 sectors: 1,000 frames of 4096 bytes would need 125.
    patch<uint64_t>(lr, 1, offsetof(LR_PARTITION_HDR, pfmd_lba), 990000);
    patch<uint64_t>(lr, 1, offsetof(LR_PARTITION_HDR, pfmd_sectors), 100);
    patch<uint64_t>(lr, 2, offsetof(LR_CAPTURE_HDR, pfmd_lba), 990000);
    patch<uint64_t>(lr, 2, offsetof(LR_CAPTURE_HDR, pfmd_sectors), 10);
    patch<uint32_t>(lr, 2, offsetof(LR_CAPTURE_HDR, frame_bytes), 4096);
    ASSERT_TRUE(layoutFs()->analyze(lr));
    // 8000 sectors hold 8000 * 512 / 4096 = 1000 frames. At 64 bytes a record these need 64000
    // bytes, or 125 sectors, and the area has 100.
    EXPECT_FALSE(layoutFs()->resizeCapture(lr, 2, 8000));
    EXPECT_TRUE(log.contains("The resize amount (8000) is too big for the frame metadata space."));
    EXPECT_TRUE(layoutFs()->resizeCapture(lr, 2, 800));
    c = captureAt(media_test::readImage(lr), 0, 0);
    // 800 sectors hold 100 frames, whose records take 6400 bytes: 12.5 sectors, rounded up to 13.
    EXPECT_EQ(field(c, "pfmd_sectors"), 13);
    EXPECT_EQ(field(c, "allocated_frames"), 100);
    v = views(lr);
    EXPECT_TRUE(samePartitions(v.cached, v.fresh));

    // A cached capture whose header no longer verifies on the medium.
    patch<uint32_t>(lr, 2, 0, 0);  // body change only: length 0 keeps it valid ...
    std::vector<uint8_t> sector = getSector(lr, 2);
    sector[0] = 'X';  // ... a changed signature does not
    putSector(lr, 2, sector.data());
    before = snapshot(lr);
    // The same size was accepted above and the cache still holds the capture, so the refusal comes
    // from reading the header again before changing it.
    EXPECT_FALSE(layoutFs()->resizeCapture(lr, 2, 800));
    EXPECT_TRUE(log.contains("capture header @2 verify failed"));
    EXPECT_TRUE(changed(before, snapshot(lr)).empty());
}

TEST(Append, CaptureCases)
{
    LogTail log;
    {
        SCOPED_TRACE("rest of a 'STOR' partition");
        const std::string path = laidOut(MILLION, { part(SIG_STOR, 0, { cap(1000) }) });
        const Sectors before = snapshot(path);
        ASSERT_TRUE(layoutFs()->appendCapture(path, 1, { cap(0, 0, SIG_CSTR) })) << log.text();
        EXPECT_TRUE(log.contains("giving remainder to cap_size: 998983"));
        // The old last capture at 2, whose next_lba now points to the new one, and the new header
        // at 1008. The partition header stays as it was.
        EXPECT_EQ(changed(before, snapshot(path)), (std::set<uint64_t> { 2, 1008 }));
        const QJsonObject read = media_test::readImage(path);
        expectAllValid(read);
        EXPECT_EQ(field(captureAt(read, 0, 0), "next_lba"), 1008);
        EXPECT_EQ(field(captureAt(read, 0, 1), "prev_lba"), 2);
        EXPECT_EQ(field(captureAt(read, 0, 1), "data_lba"), 1016);
        EXPECT_EQ(field(captureAt(read, 0, 1), "data_sectors"), 998983);
        PARTITION_INFO_VEC cached;
        uint64_t sectors = 0;
        std::string label;
        EXPECT_FALSE(layoutFs()->getDriveInfo(path, cached, sectors, label)) << "the append dropped the cache entry";
        ASSERT_TRUE(layoutFs()->analyze(path));
        ASSERT_TRUE(layoutFs()->getDriveInfo(path, cached, sectors, label));
        EXPECT_EQ(cached[0].captures.size(), 2u);
    }
    {
        SCOPED_TRACE("free room of 524,288 and 524,289");
        // The partition ends at 1 + 525295 = 525296 and the first capture's data at 1008, which
        // leaves 524288. The room has to be larger than the minimum, not equal to it, so one
        // sector more is needed below.
        const std::string tight = laidOut(MILLION, { part(SIG_STOR, 525295, { cap(1000) }) });
        EXPECT_FALSE(layoutFs()->appendCapture(tight, 1, { cap(0, 0, SIG_CSTR) }));
        EXPECT_TRUE(log.contains("min_space:524288, avail:524288"));
        EXPECT_TRUE(log.contains("Insufficient space for the append operation."));
        const std::string roomy = laidOut(MILLION, { part(SIG_STOR, 525296, { cap(1000) }) });
        EXPECT_TRUE(layoutFs()->appendCapture(roomy, 1, { cap(0, 0, SIG_CSTR) }));
    }
    {
        SCOPED_TRACE("requested sizes");
        const std::string path = laidOut(MILLION, { part(SIG_STOR, 0, { cap(1000) }) });
        // The free room runs from 1008 to 999999, which is 998991 sectors. A capture needs a
        // header too, so its data can't take all of them.
        EXPECT_FALSE(layoutFs()->appendCapture(path, 1, { cap(998991, 0, SIG_CSTR) }));
        EXPECT_TRUE(log.contains("Not enough space, avail:998991"));
        // One less passes the first check, but the data can only start at 1016, behind the header
        // and the alignment. The size is therefore cut to 999999 - 1016 = 998983.
        EXPECT_TRUE(layoutFs()->appendCapture(path, 1, { cap(998990, 0, SIG_CSTR) }));
        EXPECT_TRUE(log.contains("Adjusting capture size, 998990 -> 998983"));
    }
    {
        SCOPED_TRACE("'CAPT' with tables behind data ending at 1000");
        // The header takes 17 sectors from 2, so the data start at 19 rounded up to 24 and end at
        // 24 + 976 = 1000.
        const std::string path = laidOut(MILLION, { part(SIG_PART, 0, { cap(976) }) });
        ASSERT_TRUE(layoutFs()->appendCapture(path, 1, { cap(1000, 4096, SIG_CAPT) })) << log.text();
        const QJsonObject c = captureAt(media_test::readImage(path), 0, 1);
        EXPECT_EQ(field(c, "header_lba"), 1000);
        EXPECT_EQ(field(c, "header_sectors"), 34);
        EXPECT_EQ(field(c, "data_lba"), 1040);
        EXPECT_EQ(field(c, "prev_lba"), 2);
        EXPECT_TRUE(layoutFs()->analyze(path));
        // The kind of the partition decides which captures it takes: a 'PART' accepts 'CAPT' and
        // refuses 'CSTR'. The analysis above is needed because the append before it dropped the
        // cache entry.
        EXPECT_FALSE(layoutFs()->appendCapture(path, 1, { cap(10, 0, SIG_CSTR) }));
        EXPECT_TRUE(log.contains("Invalid signature 'CSTR' [0x52545343]"));
    }
    {
        SCOPED_TRACE("refused before the medium");
        const std::string path = laidOut(MILLION, { part(SIG_PART, 3000, { cap(100) }), part(SIG_AVAL, 500) });
        const Sectors before = snapshot(path);
        EXPECT_FALSE(layoutFs()->appendCapture(path, 3001, { cap(10, 0, SIG_CSTR) }));
        EXPECT_TRUE(log.contains("Available Partitions do not support append capture operations."));
        EXPECT_FALSE(layoutFs()->appendCapture(path, 77, { cap(10, 0, SIG_CAPT) }));
        EXPECT_TRUE(log.contains("Unable to locate partition 77"));
        // Sent to the worker directly, with no capture filled in, which lets the test look at the
        // status itself; 2 is a failure.
        fsAppendCaptureMessage empty;
        empty.dev_path = path;
        empty.part_lba = 1;
        empty.send(fsWorker::factory());
        EXPECT_EQ(empty.status, 2u);
        EXPECT_TRUE(log.contains("empty layout!?"));
        EXPECT_TRUE(changed(before, snapshot(path)).empty());
    }
}

// Deleting the last of three captures, appending in its place, deleting the new last.
TEST(Append, DeleteThenAppendInPlace)
{
    LogTail log;
    const std::string path = laidOut(MILLION, { part(SIG_STOR, 0, { cap(1000), cap(1000), cap(1000) }) });
    // The captures' headers lie at 2, 1008 and 2016. Only the last can go, as removing the middle
    // one would cut the chain to the third.
    EXPECT_FALSE(layoutFs()->deleteCapture(path, 1, 1008));
    EXPECT_TRUE(log.contains("The cache is out of sync!"));
    Sectors before = snapshot(path);
    ASSERT_TRUE(layoutFs()->deleteCapture(path, 1, 2016));
    // Only the predecessor's header is written, to end the chain there. The deleted header at 2016
    // is not erased; nothing points to it any more.
    EXPECT_EQ(changed(before, snapshot(path)), std::set<uint64_t> { 1008 });
    Views v = views(path);
    ASSERT_TRUE(v.fresh_ok);
    EXPECT_TRUE(samePartitions(v.cached, v.fresh));
    EXPECT_EQ(v.fresh[0].captures.size(), 2u);
    ASSERT_TRUE(layoutFs()->appendCapture(path, 1, { cap(1000, 0, SIG_CSTR) }));
    const QJsonObject read = media_test::readImage(path);
    EXPECT_EQ(field(captureAt(read, 0, 2), "header_lba"), 2016);
    // The append dropped the cache entry, which the deletions need. A deletion keeps the entry up
    // to date, so the two below can follow each other without another analysis.
    ASSERT_TRUE(layoutFs()->analyze(path));
    EXPECT_TRUE(layoutFs()->deleteCapture(path, 1, 2016));
    EXPECT_TRUE(layoutFs()->deleteCapture(path, 1, 1008));
    before = snapshot(path);
    // The capture at 2 is the only one left. A partition without captures would not be accepted by
    // the analysis, so this deletion is refused.
    EXPECT_FALSE(layoutFs()->deleteCapture(path, 1, 2));
    EXPECT_TRUE(log.contains("The only capture of partition 1 cannot be deleted."));
    EXPECT_TRUE(changed(before, snapshot(path)).empty());
}

TEST(Delete, PartitionsAndRename)
{
    LogTail log;
    const std::string path = media_test::copyImage("complete");  // PART @1, STOR @6001, AVAL @7501
    ASSERT_TRUE(layoutFs()->analyze(path));
    Sectors before = snapshot(path);
    EXPECT_FALSE(layoutFs()->deletePartition(path, 6001));
    EXPECT_TRUE(log.contains("Only deleting the LAST partition is supported!"));
    EXPECT_FALSE(layoutFs()->deletePartition(path, 4242));
    EXPECT_TRUE(log.contains("Couldn't find the partition [4242"));
    EXPECT_TRUE(changed(before, snapshot(path)).empty());
    ASSERT_TRUE(layoutFs()->deletePartition(path, 0));
    EXPECT_TRUE(log.contains("cache is out of sync!"));
    // Deleting a partition rewrites the drive header alone; the partition's own header stays on
    // the medium but is no longer counted.
    EXPECT_EQ(changed(before, snapshot(path)), std::set<uint64_t> { 0 });
    Views v = views(path);
    ASSERT_TRUE(v.fresh_ok);
    EXPECT_TRUE(samePartitions(v.cached, v.fresh));
    EXPECT_EQ(v.fresh.size(), 2u);
    // After the first deletion the 'STOR' is the last partition, so the LBA refused above is now
    // accepted.
    ASSERT_TRUE(layoutFs()->deletePartition(path, 6001));
    EXPECT_EQ(media_test::readImage(path)["partitions"].toArray().size(), 1);

    before = snapshot(path);
    ASSERT_TRUE(layoutFs()->rename(path, std::string(70, 'R')));
    EXPECT_EQ(changed(before, snapshot(path)), std::set<uint64_t> { 0 });
    QJsonObject read = media_test::readImage(path);
    expectAllValid(read);
    EXPECT_EQ(read["label"].toString().toStdString(), std::string(63, 'R'));
    ASSERT_TRUE(layoutFs()->rename(path, ""));
    EXPECT_EQ(media_test::readImage(path)["label"].toString(), "");
    EXPECT_TRUE(layoutFs()->analyze(path));
    const std::string blank = emptyImage(1000);
    // The image is all zeros: without a valid drive header there is nothing to put a label into.
    EXPECT_FALSE(layoutFs()->rename(blank, "X"));
    EXPECT_TRUE(log.contains("is not a Tervik Filesystem."));

    // An empty table: deleting "the last" rewrites the header unchanged.
    const std::string empty = emptyImage(1000);
    ASSERT_TRUE(layoutFs()->layout(empty, "E", 1000, {}));
    before = snapshot(empty);
    EXPECT_TRUE(layoutFs()->deletePartition(empty, 0));
    EXPECT_TRUE(changed(before, snapshot(empty)).empty());
}

// A failed write leaves the medium's chain whole and the cache equal to the medium.
TEST(Append, FailedWritesKeepMediumAndCacheInStep)
{
    struct Row {
        const char* name;
        // Counted from 1 after the reset. The first two rows show the order of an append: write 1
        // is the new capture's header, which nothing points to yet, and write 2 links it from the
        // old last capture. If either fails, the old chain is still whole.
        uint64_t fail_write_at;
        std::function<bool(const std::string&)> request;
    };
    const std::vector<Row> rows = {
        { "append: the link fails", 2, [](const std::string& p) { return layoutFs()->appendCapture(p, 1, { cap(500, 0, SIG_CSTR) }); } },
        { "append: the new header fails", 1, [](const std::string& p) { return layoutFs()->appendCapture(p, 1, { cap(500, 0, SIG_CSTR) }); } },
        { "capture deletion", 1, [](const std::string& p) { return layoutFs()->deleteCapture(p, 1, 1008); } },
        { "capture resize", 1, [](const std::string& p) { return layoutFs()->resizeCapture(p, 1008, 700); } },
        { "partition resize", 1, [](const std::string& p) { return layoutFs()->resizePartition(p, 1, 5000); } },
        // the drive header names the new partition only once the partition's headers are written
        { "partition append: the new partition's header fails", 2,
            [](const std::string& p) { return layoutFs()->appendPartition(p, { part(SIG_STOR, 2000, { cap(100) }) }); } },
        { "partition append: the drive header fails", 2,
            [](const std::string& p) { return layoutFs()->appendPartition(p, { part(SIG_AVAL, 2000) }); } },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The second capture ends at 2016 and the partition at 10001, so the appends have room and
        // fail only through the injected write error.
        const std::string path = laidOut(MILLION, { part(SIG_STOR, 10000, { cap(1000), cap(1000) }) });
        Views old = views(path);
        ASSERT_TRUE(old.fresh_ok);
        device::seam().reset();
        device::seam().fail_write_at = row.fail_write_at;
        // The result is kept and the seam reset before anything is checked, so that the requests
        // below run without the injected error.
        const bool done = row.request(path);
        device::seam().reset();
        EXPECT_FALSE(done);
        PARTITION_INFO_VEC cached;
        uint64_t sectors = 0;
        std::string label;
        // A successful capture append drops the cache entry, but a failed one has to keep it, so
        // this must still find the drive.
        ASSERT_TRUE(layoutFs()->getDriveInfo(path, cached, sectors, label));
        EXPECT_TRUE(samePartitions(cached, old.fresh)) << "the cache keeps the old values";
        const Views now = views(path);
        ASSERT_TRUE(now.fresh_ok) << "the medium still analyses";
        EXPECT_TRUE(samePartitions(now.fresh, old.fresh)) << "the medium keeps its old chain";
    }
}

// Hostile media and requests: no hang, nothing written where nothing may be.
TEST(Hostile, EveryWriteRequest)
{
    struct Row {
        const char* name;
        std::function<std::string()> prepare;  // the image, cached
        std::function<bool(const std::string&)> request;
        const char* line;
    };
    // Headers at 2, 1008 and 2016, with the last data from 2024 to 3024 and the partition's end at
    // 20001. The rows change the header at 2016 without a new analysis, so the cache stays intact
    // and the damage is met only on the medium.
    auto stor3 = [] { return laidOut(MILLION, { part(SIG_STOR, 20000, { cap(1000), cap(1000), cap(1000) }) }); };
    // The huge sizes are chosen to wrap around in 64 bits: 2 + (UINT64_MAX - 1) is 0, and 2024 +
    // (UINT64_MAX - 5) is 2018. Both sums look small enough, so a check that simply compares start
    // plus size with the end would let them pass.
    const std::vector<Row> rows = {
        { "append: the chain loops",
          [&] {
              const std::string p = stor3();
              patch<uint64_t>(p, 2016, offsetof(STOR_CAPTURE_HDR, next_lba), 1008);  // last -> middle
              return p;
          },
          [](const std::string& p) { return layoutFs()->appendCapture(p, 1, { cap(100, 0, SIG_CSTR) }); },
          "visited twice, the capture chain loops." },
        { "append: the last capture's data lie before its header",
          [&] {
              const std::string p = stor3();
              // With no data at 8 the capture would seem to end at 8, and the new header would
              // land inside the first capture's data.
              patch<uint64_t>(p, 2016, offsetof(STOR_CAPTURE_HDR, data_lba), 8);
              patch<uint64_t>(p, 2016, offsetof(STOR_CAPTURE_HDR, data_sectors), 0);
              return p;
          },
          [](const std::string& p) { return layoutFs()->appendCapture(p, 1, { cap(100, 0, SIG_CSTR) }); },
          "would not lie in the free room behind capture 2016." },
        { "append: the last capture's data run past the partition",
          [&] {
              const std::string p = stor3();
              // 2^62 added to the data start does not wrap; the end simply lies far behind the
              // partition's.
              patch<uint64_t>(p, 2016, offsetof(STOR_CAPTURE_HDR, data_sectors), uint64_t(1) << 62);
              return p;
          },
          [](const std::string& p) { return layoutFs()->appendCapture(p, 1, { cap(100, 0, SIG_CSTR) }); },
          "would not lie in the free room" },
        { "append: a huge table_size",
          [] { return laidOut(MILLION, { part(SIG_PART, 20000, { cap(1000) }) }); },
          [](const std::string& p) { return layoutFs()->appendCapture(p, 1, { cap(100, 0xFFFFFFFFu, SIG_CAPT) }); },
          "table_size 4294967295 is over 2147483136." },
        { "append: data start past the partition",
          [] { return laidOut(MILLION, { part(SIG_PART, 2000, { cap(1000) }) }); },
          [](const std::string& p) { return layoutFs()->appendCapture(p, 1, { cap(10, 1 << 20, SIG_CAPT) }); },
          "exceeds the partition!" },
        { "append partition: a full table",
          [] {
              const std::string p = emptyImage(MILLION);
              layoutFs()->layout(p, "", MILLION, LAYOUT_PARTITION_VEC(40, part(SIG_AVAL, 10)));
              return p;
          },
          [](const std::string& p) { return layoutFs()->appendPartition(p, { part(SIG_AVAL, 10) }); },
          "The partition table is full" },
        { "append partition: a last partition that points backwards",
          [] {
              const std::string p = laidOut(MILLION, { part(SIG_AVAL, 100) });
              // Start 0 and size 0 make the partition end at sector 0, so the next header would
              // overwrite the drive header.
              patch<uint64_t>(p, 1, offsetof(AVAL_PARTITION_HDR, data_lba), 0);
              patch<uint64_t>(p, 1, offsetof(AVAL_PARTITION_HDR, data_sectors), 0);
              // An append takes the last partition from the cache, so the patched values have to
              // be read in first, unlike in the capture rows above.
              layoutFs()->analyze(p);
              return p;
          },
          [](const std::string& p) { return layoutFs()->appendPartition(p, { part(SIG_AVAL, 10) }); },
          "would not lie behind partition 1." },
        { "layout: 41 partitions", [] { return emptyImage(MILLION); },
          [](const std::string& p) { return layoutFs()->layout(p, "", MILLION, LAYOUT_PARTITION_VEC(41, part(SIG_AVAL, 1))); },
          "at most 40" },
        { "layout: a huge table_size", [] { return emptyImage(MILLION); },
          [](const std::string& p) { return layoutFs()->layout(p, "", MILLION, { part(SIG_PART, 0, { cap(1, 0xFFFFFFFFu) }) }); },
          "is over 2147483136" },
        { "resize: a huge amount",
          [&] { return stor3(); },
          [](const std::string& p) { return layoutFs()->resizePartition(p, 1, UINT64_MAX - 1); },
          "Resizing would exceed the drive size!" },
        { "resize capture: a huge amount",
          [&] { return stor3(); },
          [](const std::string& p) { return layoutFs()->resizeCapture(p, 2016, UINT64_MAX - 5); },
          "is too big." },
        { "delete: the only capture",
          [] { return laidOut(MILLION, { part(SIG_STOR, 5000, { cap(1000) }) }); },
          [](const std::string& p) { return layoutFs()->deleteCapture(p, 1, 2); },
          "cannot be deleted." },
    };
    // A refusal does no work the request names: it ends (a loop over a looping chain or a huge count
    // would not), allocates nothing of the sizes the headers claim, and writes nothing.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string path = row.prepare();
        const Sectors before = snapshot(path);
        const off_t size_before = imageBytes(path);
        LogTail log;
        // Taken after the snapshot, so that the memory the test itself needed for it is already
        // part of the peak.
        const long peak_before = peakRssKb();
        // Starts as true so that only an answer from the request can turn it false.
        bool done = true;
        endsWithin(std::chrono::seconds(30), row.name, [&] { done = row.request(path); });
        EXPECT_FALSE(done);
        EXPECT_LT(peakRssKb() - peak_before, 64 * 1024) << "kB more at the peak";
        EXPECT_TRUE(log.contains(row.line)) << log.text();
        EXPECT_TRUE(changed(before, snapshot(path)).empty());
        // A snapshot leaves out zero sectors, so zeros written past the end would show only in the
        // size of the file.
        EXPECT_EQ(imageBytes(path), size_before);
    }
}
