// Hostile media: each hostile image is refused with a line; capture fields that claim gigabytes are
// checked against the device before anything of that size is allocated; then a seeded mutation run over small
// images (fields set to edge values, flipped bytes, cuts and pairs of them) must neither crash nor
// hang, whatever the analysis, the side-data requests and the raw-drive reader make of it.
#include "AddressSpaceCeiling.h"
#include "LogCapture.h"
#include "MediaImages.h"
#include "kx_filesystem.h"
#include "kxRawDrive.h"

#include <gtest/gtest.h>

#include <QFile>

#include <cstring>
#include <functional>
#include <random>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

using namespace TVK_FILESYSTEM;
using selvane_test::AddressSpaceCeiling;
using selvane_test::LogCapture;

namespace {

constexpr uint64_t SMALL = 8192;  // sectors: 4 MiB images

struct Outcome {
    bool analyzed = false;
    bool info = false;
    int gets_failed = 0;
    bool opened = false;
};

// Bytes this process has read so far (every thread, every file): the work a reader does with a
// medium is bounded when what it reads is, whatever the machine's speed.
uint64_t bytesRead()
{
    QFile io(QStringLiteral("/proc/self/io"));
    if (!io.open(QIODevice::ReadOnly))
        return 0;
    // (a file of /proc reports no size: it is read whole)
    for (const QByteArray& line : io.readAll().split('\n'))
        if (line.startsWith("rchar:"))
            return line.mid(6).trimmed().toULongLong();
    return 0;
}

// What one pass of exercise() may read of a 4 MiB image: half of it, some fifty times what its
// headers, side data, records and two frames take (about 41 KB). A claimed size followed instead
// of checked reads far more.
constexpr uint64_t READ_BUDGET = SMALL * 512 / 2;

// Everything a user of the medium does with it.
Outcome exercise(const std::string& path)
{
    Outcome outcome;
    auto* fs = KxFilesystem::GetInstance();
    fs->clearCache("");
    outcome.analyzed = fs->analyze(path);
    PARTITION_INFO_VEC parts;
    uint64_t sectors = 0;
    std::string label;
    outcome.info = fs->getDriveInfo(path, parts, sectors, label);
    std::vector<unsigned char> out;
    for (const auto& part : parts)
        for (const auto& capture : part.captures) {
            outcome.gets_failed += !fs->getCaptureBK(path, capture.header_lba, out);
            outcome.gets_failed += !fs->getCaptureCT(path, capture.header_lba, out);
            outcome.gets_failed += !fs->getCaptureGT(path, capture.header_lba, out);
            outcome.gets_failed += !fs->getCapturePM(path, capture.header_lba, out);
        }
    kxRawDrive reader;
    outcome.opened = reader.open(QString::fromStdString(path));
    pm_metadata_type record {};
    reader.readPmMetadata(&record);
    QByteArray bytes;
    reader.readPerFrameMetadata(bytes);
    const uint32_t frames = reader.getFrameCount();
    reader.readRawImage(0, bytes);
    reader.readRawImage(frames - 1, bytes);
    return outcome;
}

} // namespace

TEST(HostileMedia, EachHostileImageIsRefusedWithALine)
{
    int seen = 0;
    for (const std::string& name : media_test::scenarios()) {
        if (name.rfind("hostile_", 0) != 0)
            continue;
        ++seen;
        SCOPED_TRACE(name);
        const QJsonObject expect = media_test::expectation(name, SMALL);
        const std::string refused_by = expect["refused_by"].toString().toStdString();
        media_test::LogTail fs_log;
        LogCapture app_log(KX_LOG::Level::Debug);
        const uint64_t before = bytesRead();
        ASSERT_GT(before, 0u) << "/proc/self/io counts the bytes read";
        const Outcome outcome = exercise(media_test::imagePath(name, SMALL));
        EXPECT_LE(bytesRead() - before, READ_BUDGET) << "bytes read";
        if (refused_by == "analyze") {
            EXPECT_FALSE(outcome.analyzed);
            EXPECT_FALSE(outcome.opened);
            EXPECT_NE(fs_log.text(), "");
        } else if (refused_by == "open") {
            EXPECT_TRUE(outcome.analyzed);
            EXPECT_FALSE(outcome.opened);
            EXPECT_TRUE(app_log.contains(KX_LOG::Level::Error, "Refused:")) << app_log.lines().join('\n').toStdString();
        } else if (refused_by == "get") {
            EXPECT_TRUE(outcome.analyzed);
            EXPECT_GT(outcome.gets_failed, 0);
            EXPECT_NE(fs_log.text(), "");
        } else {
            EXPECT_EQ(refused_by, "none");
            EXPECT_TRUE(outcome.analyzed);
        }
    }
    EXPECT_GE(seen, 15);
}

namespace {

// Opens up the capture layout and the cached record.
class ExposedDrive : public kxRawDrive {
public:
    using kxRawDrive::metadata_ptr;
    using kxRawDrive::partitions;
    LR_CAPTURE_HDR& capture() { return partitions.front().captures.front().lr; }
};

} // namespace

// The capture record is read from the sectors that hold it, wherever pm_offset (up to 4 GiB) puts
// it in the header area, and refused when they lie past the device; the per-frame records are
// refused beyond 2^25 frames and with events_interval 0. Each runs under an address-space ceiling,
// so an allocation of the claimed size fails the case at once.
TEST(HostileMedia, ClaimedSizesAreCheckedBeforeAllocation)
{
    // A record 3.75 GiB into a header area that ends at data_lba 8,500,000 on a sparse device of
    // 9,000,000 sectors.
    const std::string far = media_test::copyImage("complete", SMALL);
    const uint64_t header_lba = uint64_t(media_test::expectation("complete", SMALL)["partitions"].toArray()[0]
                                             .toObject()["captures"].toArray()[0].toObject()["header_lba"].toInteger());
    const std::vector<uint8_t> record = media_test::readFileBytes(far, header_lba * 512 + 4608, 648);
    constexpr uint32_t FAR_OFFSET = 0xF0000100;
    {
        const int fd = ::open(far.c_str(), O_WRONLY | O_CLOEXEC);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::ftruncate(fd, off_t(9'000'000) * 512), 0);
        ASSERT_EQ(::pwrite(fd, record.data(), record.size(), off_t(header_lba * 512 + FAR_OFFSET)), ssize_t(record.size()));
        ::close(fd);
    }
    {
        ExposedDrive reader;
        ASSERT_TRUE(reader.open(QString::fromStdString(far)));
        reader.metadata_ptr.reset();
        reader.capture().pm_offset = FAR_OFFSET;
        reader.capture().data_lba = 8'500'000;
        pm_metadata_type read {};
        bool ok = false;
        {
            const AddressSpaceCeiling ceiling;
            ASSERT_TRUE(ceiling.active());
            EXPECT_NO_THROW(ok = reader.readPmMetadata(&read));
        }
        EXPECT_TRUE(ok);
        EXPECT_STREQ(read.make, "Tervik");
        EXPECT_STREQ(read.model, "Tolvar T4");
        EXPECT_EQ(read.frame_count, 60u) << "from the capture header";
    }

    struct Case {
        const char* what;
        const char* scenario;
        std::function<void(ExposedDrive&)> damage;
        std::function<bool(ExposedDrive&)> read;
        const char* line;
    };
    const auto readRecord = [](ExposedDrive& reader) {
        reader.metadata_ptr.reset();
        pm_metadata_type read {};
        return reader.readPmMetadata(&read);
    };
    const auto readRecords = [](ExposedDrive& reader) {
        QByteArray records;
        const uint32_t bytes = reader.readPerFrameMetadata(records);
        return bytes != 0 || !records.isEmpty();
    };
    const Case cases[] = {
        { "record 4 GiB into a header area past the device", "complete",
          [](ExposedDrive& r) { r.capture().pm_offset = 0xFFFFFF00; r.capture().data_lba = uint64_t(1) << 40; },
          readRecord, "puts the record past the end of the device" },
        { "2^25 + 1 records in a table", "complete_table",
          [](ExposedDrive& r) { r.capture().num_frames = r.capture().allocated_frames = (1u << 25) + 1; },
          readRecords, "Refused: num_frames 33554433" },
        { "2^32 - 1 trailer records", "complete",
          [](ExposedDrive& r) { r.capture().num_frames = r.capture().allocated_frames = 0xFFFFFFFF; },
          readRecords, "Refused: num_frames 4294967295" },
        { "events_interval 0", "complete", [](ExposedDrive& r) { r.events_interval = 0; }, readRecords,
          "Refused: events_interval 0" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ExposedDrive reader;
        ASSERT_TRUE(reader.open(QString::fromStdString(media_test::imagePath(c.scenario, SMALL))));
        c.damage(reader);
        LogCapture log(KX_LOG::Level::Debug);
        bool read = true;
        {
            const AddressSpaceCeiling ceiling;
            ASSERT_TRUE(ceiling.active());
            EXPECT_NO_THROW(read = c.read(reader));
        }
        EXPECT_FALSE(read);
        EXPECT_TRUE(log.contains(KX_LOG::Level::Error, c.line)) << log.lines().join('\n').toStdString();
    }
}

TEST(HostileMedia, SeededMutations)
{
    struct Field {
        uint32_t offset, width;
    };
    const std::vector<Field> drive_fields { { 4, 2 }, { 8, 8 }, { 24, 8 }, { 32, 8 }, { 40, 8 }, { 344, 8 } };
    const std::vector<Field> partition_fields { { 0, 4 }, { 4, 2 }, { 8, 8 }, { 16, 8 }, { 24, 8 }, { 32, 8 }, { 40, 8 } };
    std::vector<Field> capture_fields { { 0, 4 }, { 4, 2 } };
    for (uint32_t o = 8; o < 64; o += 8)
        capture_fields.push_back({ o, 8 });
    for (uint32_t o = 64; o < 128; o += 4)
        capture_fields.push_back({ o, 4 });
    capture_fields.push_back({ 128, 1 });
    capture_fields.push_back({ 129, 1 });
    capture_fields.push_back({ 52, 8 });   // used_sectors of a stored capture
    capture_fields.push_back({ 132, 1 });  // state of a stored capture
    const std::vector<Field> ctgt_fields { { 0, 4 }, { 4, 4 }, { 8, 4 }, { 12, 4 }, { 16, 4 } };

    struct Base {
        std::string name;
        std::vector<uint8_t> bytes;
        std::vector<std::pair<uint64_t, const std::vector<Field>*>> headers;
    };
    std::vector<Base> bases;
    for (const char* name : { "complete", "complete_table", "edges", "wrap_trailer", "gain_only", "unwrapped_table" }) {
        Base base;
        base.name = name;
        const std::string path = media_test::imagePath(name, SMALL);
        base.bytes = media_test::readFileBytes(path, 0, SMALL * 512);
        ASSERT_EQ(base.bytes.size(), SMALL * 512);
        base.headers.push_back({ 0, &drive_fields });
        for (const auto& part : media_test::expectation(name, SMALL)["partitions"].toArray()) {
            base.headers.push_back({ uint64_t(part.toObject()["header_lba"].toInteger()), &partition_fields });
            for (const auto& cap : part.toObject()["captures"].toArray()) {
                const uint64_t h = uint64_t(cap.toObject()["header_lba"].toInteger());
                base.headers.push_back({ h, &capture_fields });
                if (cap.toObject()["signature"].toString() == "CAPT")
                    base.headers.push_back({ h + 17, &ctgt_fields });
            }
        }
        bases.push_back(std::move(base));
    }

    const std::string scratch = media_test::scratchDir() + "/mutant.img";
    std::mt19937_64 random(20261213);
    auto pick = [&](uint64_t n) { return std::uniform_int_distribution<uint64_t>(0, n - 1)(random); };
    int cases = 0;
    uint64_t most_read = 0;
    for (int round = 0; round < 360; ++round) {
        const Base& base = bases[pick(bases.size())];
        std::vector<uint8_t> image = base.bytes;
        uint64_t size = image.size();
        std::string what = base.name;
        const int kind = int(pick(4));
        const int count = kind == 3 ? 2 : 1;
        for (int m = 0; m < count; ++m) {
            const int type = kind == 3 ? int(pick(3)) : kind;
            if (type == 0) {
                const auto& [lba, fields] = base.headers[pick(base.headers.size())];
                const Field field = (*fields)[pick(fields->size())];
                uint8_t* sector = image.data() + lba * 512;
                uint64_t current = 0;
                std::memcpy(&current, sector + field.offset, field.width);
                const uint64_t earlier = base.headers[pick(base.headers.size())].first;
                const uint64_t values[] = { 0, 1, lba, earlier, current + 1, current - 1, 0xFFFFFFFFull, uint64_t(1) << 55, UINT64_MAX };
                const uint64_t value = values[pick(std::size(values))];
                std::memcpy(sector + field.offset, &value, field.width);
                if (pick(2))
                    signHeader(sector);
                what += " field " + std::to_string(lba) + "+" + std::to_string(field.offset) + "=" + std::to_string(value);
            } else if (type == 1) {
                const uint64_t lba = pick(3) ? base.headers[pick(base.headers.size())].first : pick(SMALL);
                const uint64_t at = lba * 512 + pick(512);
                image[at] ^= uint8_t(1 + pick(255));
                what += " flip " + std::to_string(at);
            } else {
                size = pick(size);
                what += " cut " + std::to_string(size);
            }
        }
        const int fd = ::open(scratch.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::pwrite(fd, image.data(), size, 0), ssize_t(size));
        ::close(fd);
        const uint64_t before = bytesRead();
        exercise(scratch);
        const uint64_t read = bytesRead() - before;
        most_read = std::max(most_read, read);
        EXPECT_LE(read, READ_BUDGET) << what;
        ++cases;
    }
    EXPECT_EQ(cases, 360);
    rusage usage {};
    ::getrusage(RUSAGE_SELF, &usage);
    EXPECT_LT(usage.ru_maxrss, 1024 * 1024) << "peak RSS in KiB";
    std::printf("mutation cases: %d, most read in one case %llu bytes, peak RSS %ld KiB\n", cases,
                static_cast<unsigned long long>(most_read), usage.ru_maxrss);
}
