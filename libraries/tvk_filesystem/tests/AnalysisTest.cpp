// Drive analysis against the images make_media.py wrote: statuses, the found flag and the cache
// byte for byte; the searches' read counts; chain loops.
#include "MediaImages.h"
#include "fs_device.h"
#include "fs_worker.h"
#include "kx_filesystem.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace TVK_FILESYSTEM;
using media_test::LogTail;

namespace {

struct Answer {
    uint32_t analyze_status = 0;
    bool found = false;
    uint32_t info_status = 0;
    fsGetInfoMessage info;
};

void analyse(const std::string& path, Answer& answer)
{
    fsClearCacheMessage clear;
    clear.send(fsWorker::factory());
    fsAnalyzeMessage analyze;
    analyze.dev_path = path;
    analyze.send(fsWorker::factory());
    answer.analyze_status = analyze.status;
    answer.found = analyze.found;
    answer.info.dev_path = path;
    answer.info.send(fsWorker::factory());
    answer.info_status = answer.info.status;
}

} // namespace

TEST(Analysis, EveryScenarioAgainstItsJson)
{
    for (const std::string& name : media_test::scenarios()) {
        SCOPED_TRACE(name);
        const QJsonObject expect = media_test::expectation(name);
        LogTail log;
        Answer answer;
        analyse(media_test::imagePath(name), answer);
        const QJsonObject analyze = expect["analyze"].toObject();
        EXPECT_EQ(answer.analyze_status, uint32_t(analyze["status"].toInt()));
        EXPECT_EQ(answer.found, analyze["found"].toBool());
        if (!expect.contains("partitions")) {
            EXPECT_EQ(answer.info_status, 2u);
            if (answer.analyze_status == 2) {
                EXPECT_NE(log.text(), "") << "a failed analysis says why";
            }
            continue;
        }
        ASSERT_EQ(answer.info_status, 1u) << log.text();
        EXPECT_EQ(answer.info.label, expect["label"].toString().toStdString());
        EXPECT_EQ(answer.info.drive_sectors, uint64_t(expect["drive_sectors"].toInteger()));
        const QJsonArray parts = expect["partitions"].toArray();
        ASSERT_EQ(answer.info.partitions.size(), size_t(parts.size()));
        for (qsizetype i = 0; i < parts.size(); ++i) {
            const QJsonObject part = parts[i].toObject();
            const PARTITION_INFO& got = answer.info.partitions[size_t(i)];
            EXPECT_STREQ(signatureText(got.signature), part["signature"].toString().toLatin1().constData());
            EXPECT_EQ(got.header_lba, uint64_t(part["header_lba"].toInteger()));
            EXPECT_EQ(media_test::toHex(got.body, sizeof(got.body)), part["body"].toString().toStdString());
            const QJsonArray caps = part["captures"].toArray();
            ASSERT_EQ(got.captures.size(), size_t(caps.size()));
            for (qsizetype j = 0; j < caps.size(); ++j) {
                const QJsonObject cap = caps[j].toObject();
                const CAPTURE_DATA& c = got.captures[size_t(j)];
                EXPECT_EQ(c.header_lba, uint64_t(cap["header_lba"].toInteger()));
                EXPECT_STREQ(signatureText(c.signature), cap["signature"].toString().toLatin1().constData());
                EXPECT_EQ(media_test::toHex(c.body, sizeof(c.body)), cap["body"].toString().toStdString())
                    << "capture @" << c.header_lba;
            }
        }
    }
}

// The lines of the analysis and of its refusals.
TEST(Analysis, FailureLines)
{
    struct Row {
        const char* scenario;
        const char* line;
    };
    const Row rows[] = {
        { "no_partitions", "analyzeDrive(TVK_FILESYSTEM::DRIVE_HD*, TVK_FILESYSTEM::PARTITION_INFO_VEC&): There is no partition information." },
        { "stor_empty", "There is no capture information." },
        { "stor_state2", "Attempt to save the capture failed." },
        { "slot0_mismatch", "first metadata record mismatch (0x00000bad!=0x00001234), no frames were saved" },
        { "complete", "used_sectors (1200) > available (1000)!" },
        { "edges", "num_frames (120) > frame_count (100)" },
        { "hostile_chain_self", "visited twice, the capture chain loops." },
        { "hostile_chain_back", "visited twice, the capture chain loops." },
        { "hostile_next_2p55", "capture header @36028797018963968 lies outside the partition's data area" },
        { "hostile_partition_2p55", "partition header 1@36028797018963968 read failed" },
        { "hostile_alloc_zero", "allocated_frames is 0, there is no ring to search." },
        { "hostile_frame_bytes_small", "frame_bytes (10) is below 64." },
        { "hostile_ring_too_big", "a ring of 4294967295 slots" },
        { "hostile_data_2p55", "lies outside the partition's data area." },
        { "hostile_ring_outside", "lies outside the partition's data area." },
    };
    for (const Row& row : rows) {
        LogTail log;
        Answer answer;
        analyse(media_test::imagePath(row.scenario), answer);
        EXPECT_TRUE(log.contains(row.line)) << row.scenario << "\n" << log.text();
    }
    // get-info of a drive whose header does not verify.
    LogTail log;
    Answer answer;
    analyse(media_test::imagePath("bad_lrdv"), answer);
    EXPECT_EQ(answer.info_status, 2u);
    EXPECT_TRUE(log.contains("handleGetInfoRequest(TVK_FILESYSTEM::fsGetInfoMessage*): drive header verify failed"));
}

// The scan analyses every disk of the machine: a disk whose first sector cannot be read is no
// camera drive, and its refusal goes to the log file only, not to the terminal. A read that fails
// inside a camera drive (its partition header) stays an error.
TEST(Analysis, AnUnreadableDiskIsAProbeResultNotAnError)
{
    struct Row {
        const char* what;
        uint64_t fail_read;  // counted from the analysis's first read
        const char* line;
        bool on_terminal;
    };
    const Row rows[] = {
        { "the drive header", 1, "Read(0, 1) failed - (5)", false },
        { "a partition header", 2, "Read(1, 1) failed - (5)", true },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        LogTail log;
        device::seam().reset();
        device::seam().fail_read_at = row.fail_read;
        ::testing::internal::CaptureStdout();
        Answer answer;
        analyse(media_test::imagePath("complete"), answer);
        const std::string terminal = ::testing::internal::GetCapturedStdout();
        device::seam().reset();
        EXPECT_EQ(answer.analyze_status, 2u);
        EXPECT_TRUE(log.contains(row.line)) << log.text();
        EXPECT_EQ(terminal.find(row.line) != std::string::npos, row.on_terminal) << terminal;
    }
}

// Device reads of one analysis: the drive header, one partition, one capture header, then the
// records. The end search reads at most ceil(log2 n) + 1 records (after the partial analysis's
// read of the last slot); a looping chain reads each distinct header once.
TEST(Analysis, ReadCounts)
{
    auto reads = [](const std::string& scenario) {
        fsClearCacheMessage clear;
        clear.send(fsWorker::factory());
        device::seam().reset();
        fsAnalyzeMessage analyze;
        analyze.dev_path = media_test::imagePath(scenario);
        analyze.send(fsWorker::factory());
        return device::seam().reads.load();
    };
    const uint64_t bound = uint64_t(std::ceil(std::log2(100.0))) + 1;
    EXPECT_LE(reads("end_table"), 3 + 1 + bound);
    EXPECT_LE(reads("end_trailer"), 3 + 1 + bound);
    EXPECT_EQ(reads("hostile_chain_self"), 3u);
    EXPECT_EQ(reads("hostile_chain_back"), 4u);
    // The wrap scan of a table reads it in runs: 10 slots fit in one table sector.
    EXPECT_LE(reads("wrap_table"), 3 + 1 + 2 + 1u);
}

// The searches refuse unusable rings before reading any record.
TEST(Analysis, SearchesRefuseBeforeReading)
{
    fsWorker* w = fsWorker::factory();
    fsClearCacheMessage sync;
    sync.send(w);
    struct Row {
        uint32_t alloc, frame_bytes, frame_sectors;
        uint64_t pfmd_lba, data_sectors;
        const char* line;
    };
    const Row rows[] = {
        { 0, 1088, 0, 0, 1000, "allocated_frames is 0" },
        { 10, 63, 0, 0, 1000, "frame_bytes (63) is below 64." },
        { 10, 0, 0, 100, 1000, "frame_sectors is 0." },
        { 10, 0, 200, 100, 1000, "a ring of 10 slots (2000 sectors) is larger than its data area (data_sectors 1000)." },
        { 0xFFFFFFFF, 0xFFFFFFFF, 0, 0, UINT64_MAX / 1024, "is larger than its data area" },
    };
    w->setDrivePath(media_test::imagePath("complete"));
    for (const Row& row : rows) {
        LR_CAPTURE_HDR header {};
        header.allocated_frames = row.alloc;
        header.frame_bytes = row.frame_bytes;
        header.frame_sectors = row.frame_sectors;
        header.pfmd_lba = row.pfmd_lba;
        header.data_lba = 8;
        header.data_sectors = row.data_sectors;
        header.state = CAPTURE_STATE_PARTIAL;
        for (auto search : { &fsWorker::findLrCaptureEnd, &fsWorker::findLrCaptureWrap, &fsWorker::analyzeLrPartialCapture }) {
            LogTail log;
            device::seam().reset();
            EXPECT_FALSE((w->*search)(&header));
            EXPECT_EQ(device::seam().reads.load(), 0u);
            EXPECT_TRUE(log.contains(row.line)) << log.text();
        }
    }
    w->setDrivePath("");
}
