// The worker's frame: dispatch and statuses, sector I/O, header verification, the cache, halting
// and concurrent senders.
#include "MediaImages.h"
#include "fs_device.h"
#include "fs_worker.h"
#include "kx_filesystem.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstring>
#include <memory>
#include <thread>

using namespace TVK_FILESYSTEM;
using media_test::LogTail;

namespace {

// Tests the single worker of the process in two ways: by sending messages, which are handled on
// its thread and come back with status 1 for success or 2 for failure, and by calling its methods
// straight from the test thread. Direct calls are sound only while the worker is idle, so they
// come after a send() that has returned. The worker keeps its drive path, descriptor and cache
// from one test to the next, and the seam's counters are shared as well, so tests set or reset
// what they rely on. Halting cannot be undone and is therefore tried in a child process.
std::unique_ptr<fsMessage> messageFor(uint32_t id)
{
    // Each handler takes a pointer to its own message type, so the object built must be of the
    // type that belongs to its id.
    switch (id) {
    case FS_LAYOUT: return std::make_unique<fsLayoutMessage>();
    case FS_ANALYZE: return std::make_unique<fsAnalyzeMessage>();
    case FS_APPEND_CAPTURE: return std::make_unique<fsAppendCaptureMessage>();
    case FS_APPEND_PARTITION: return std::make_unique<fsAppendPartitionMessage>();
    case FS_CLEAR_CACHE: return std::make_unique<fsClearCacheMessage>();
    case FS_DELETE_CAPTURE: return std::make_unique<fsDeleteCaptureMessage>();
    case FS_DELETE_PARTITION: return std::make_unique<fsDeletePartitionMessage>();
    case FS_GET_BOOKMARK: return std::make_unique<fsGetBookmarkMessage>();
    case FS_GET_CORRECTION_TABLE: return std::make_unique<fsGetCorrectionTableMessage>();
    case FS_GET_GAIN_TABLE: return std::make_unique<fsGetGainTableMessage>();
    case FS_GET_INFO: return std::make_unique<fsGetInfoMessage>();
    case FS_GET_PM_METADATA: return std::make_unique<fsGetPmMetadataMessage>();
    case FS_RENAME: return std::make_unique<fsRenameMessage>();
    case FS_RESIZE_CAPTURE: return std::make_unique<fsResizeCaptureMessage>();
    case FS_RESIZE_PARTITION: return std::make_unique<fsResizePartitionMessage>();
    case FS_SET_BOOKMARK: return std::make_unique<fsSetBookmarkMessage>();
    case FS_SET_CORRECTION_INFO: return std::make_unique<fsSetCorrectionInfoMessage>();
    case FS_SET_PM_METADATA: return std::make_unique<fsSetPmMetadataMessage>();
    case FS_TRY_LAYOUT: return std::make_unique<fsTryLayoutMessage>();
    case FS_UPDATE_CAPTURE: return std::make_unique<fsUpdateCaptureMessage>();
    case FS_WRITE_PARTITION: return std::make_unique<fsWritePartitionMessage>();
    // Ids without a type of their own, such as 0, 2, 3 and those next to the FS range, travel in
    // the base message with just the id set.
    default: return std::make_unique<fsMessage>(id);
    }
}

// Hands out the same worker at each call. A null result is reported but still returned, because a
// fatal assertion cannot be used in a function that returns a value.
fsWorker* worker()
{
    fsWorker* w = fsWorker::factory();
    EXPECT_NE(w, nullptr);
    return w;
}

} // namespace

TEST(Worker, MessageIdNames)
{
    fsWorker* w = worker();
    // Literal numbers are used so that renumbering the constants is noticed. 0x30000 and 0x30014
    // are the ends of the range, and 0x30015 is the first id past it.
    EXPECT_EQ(w->message_id_name(0x3000A), "FS_GET_INFO");
    EXPECT_EQ(w->message_id_name(0x30014), "FS_WRITE_PARTITION");
    EXPECT_EQ(w->message_id_name(0x30000), "FS_LAYOUT");
    EXPECT_EQ(w->message_id_name(1), "TVK_THREAD::HALT");
    EXPECT_EQ(w->message_id_name(0), "TVK_THREAD::NOP");
    EXPECT_EQ(w->message_id_name(0x30015), "unknown");
}

// Each id reaches its handler (seen by its line) and ends with the status of the table; the
// sender is released in every case. Paths are empty, so nothing touches a device.
TEST(Worker, DispatchStatusTable)
{
    struct Row {
        uint32_t id;
        uint32_t status;
        const char* line;  // nullptr: no line at all
    };
    // Covers the whole FS range, one id on either side of it (0x2FFFF and 0x30015) and the small
    // ids 0, 2 and 3. Id 1 is left out because it is HALT, which would stop the worker for the
    // tests that follow.
    const Row rows[] = {
        { FS_LAYOUT, 2, "handleLayoutRequest(TVK_FILESYSTEM::fsLayoutMessage*): writeLayout() failed!" },
        { FS_ANALYZE, 2, "There is no dev_path specified!" },
        { FS_APPEND_CAPTURE, 2, "handleAppendCaptureRequest(TVK_FILESYSTEM::fsAppendCaptureMessage*): Unable to locate partition 0" },
        { FS_APPEND_PARTITION, 2, "Appending more than one partition is UNDER CONSTRUCTION" },
        { FS_CLEAR_CACHE, 1, nullptr },
        { FS_DELETE_CAPTURE, 2, "handleDeleteCaptureRequest(TVK_FILESYSTEM::fsDeleteCaptureMessage*): Unable to locate partition 0" },
        { FS_DELETE_PARTITION, 2, "handleDeletePartitionRequest(TVK_FILESYSTEM::fsDeletePartitionMessage*): drive header read failed" },
        { FS_GET_BOOKMARK, 2, "handleGetBookmarkRequest(TVK_FILESYSTEM::fsGetBookmarkMessage*): dev_path is empty!" },
        { FS_GET_CORRECTION_TABLE, 2, "handleGetCorrectionTableRequest(TVK_FILESYSTEM::fsGetCorrectionTableMessage*): dev_path is empty!" },
        { FS_GET_GAIN_TABLE, 2, "handleGetGainTableRequest(TVK_FILESYSTEM::fsGetGainTableMessage*): dev_path is empty!" },
        { FS_GET_INFO, 2, "handleGetInfoRequest(TVK_FILESYSTEM::fsGetInfoMessage*): dev_path is empty!" },
        { FS_GET_PM_METADATA, 2, "handleGetPmMetadataRequest(TVK_FILESYSTEM::fsGetPmMetadataMessage*): dev_path is empty!" },
        { FS_RENAME, 2, "handleRenameRequest(TVK_FILESYSTEM::fsRenameMessage*): Unable to read the drive header." },
        { FS_RESIZE_CAPTURE, 2, "Unable to find cache entry for cap_lba:0" },
        { FS_RESIZE_PARTITION, 2, "Cache entry for '', part_lba:0 not found" },
        { FS_SET_BOOKMARK, 2, "handleSetBookmarkRequest(TVK_FILESYSTEM::fsSetBookmarkMessage*): dev_path is empty!" },
        { FS_SET_CORRECTION_INFO, 2, "handleSetCorrectionInfoRequest(TVK_FILESYSTEM::fsSetCorrectionInfoMessage*): dev_path is empty!" },
        { FS_SET_PM_METADATA, 2, "handleSetPmMetadataRequest(TVK_FILESYSTEM::fsSetPmMetadataMessage*): dev_path is empty!" },
        { FS_TRY_LAYOUT, 1, nullptr },  // an empty request is an empty layout,
        { FS_UPDATE_CAPTURE, 2, "There is no dev_path specified!" },
        { FS_WRITE_PARTITION, 1, nullptr },  // no records: nothing to write,
        { 0x30015, 2, nullptr },
        { 0x2FFFF, 2, nullptr },
        { 3, 2, nullptr },
        { 0, 1, nullptr },
        { 2, 1, nullptr },
    };
    for (const Row& row : rows) {
        // Created anew for each row, so that a line from an earlier row can neither satisfy this
        // one nor spoil the check for silence.
        LogTail log;
        auto message = messageFor(row.id);
        // Returns once the worker has finished with the message, so the status can be read
        // straight away. If an outcome did not release the sender, the test would hang here.
        message->send(worker());
        EXPECT_EQ(message->status, row.status) << std::hex << row.id;
        if (row.line)
            EXPECT_TRUE(log.contains(row.line)) << std::hex << row.id << "\n" << log.text();
        else
            EXPECT_EQ(log.text(), "") << std::hex << row.id;
    }
}

// A message whose forward throws (a plain message with no owner) ends failed; the worker lives on.
TEST(Worker, ThrowingForwardFailsTheMessage)
{
    LogTail log;
    // On the heap because post() returns before the message is handled and nothing waits for this
    // one; the test stays its owner and deletes it at the end.
    auto* stray = new TVK_THREAD::Message();
    stray->id = TVK_THREAD::NOP;
    worker()->post(stray);
    // Queued behind the stray message. When its send() returns, the stray one has been dealt with,
    // which makes it sound to read its status and delete it. Its own status 1 shows that the
    // thread survived the exception.
    fsClearCacheMessage after;
    after.dev_path = "/nonexistent";
    after.send(worker());
    EXPECT_EQ(after.status, 1u);
    EXPECT_EQ(stray->status, 2u);
    EXPECT_TRUE(log.contains("forward() with empty route") || log.contains("Unhandled")) << log.text();
    delete stray;
}

// Sector I/O, called on the test thread between requests (the worker is idle then).
TEST(Worker, SectorIoTable)
{
    fsWorker* w = worker();
    fsClearCacheMessage sync;  // orders these calls after anything the worker did
    sync.send(w);
    const std::string image = media_test::copyImage("complete");
    // Room for two sectors, the largest count that any successful read in the table asks for.
    uint8_t buffer[1024] = {};
    struct Row {
        const char* what;
        // Runs when the loop reaches the row, not when the table is built, so expressions such as
        // reads + 1 use the counters of that moment.
        std::function<bool()> call;
        bool result;
        // A part of the expected log text; nullptr means the call must log nothing.
        const char* line;
    };
    // Clears counts and armed faults left by other tests. The fault rows arm the next operation by
    // setting the failing number to the current count plus one.
    device::seam().reset();
    // The order of the rows matters, since each starts with the path and descriptor left by the
    // one before. A count of 2^23 sectors is 2^32 bytes, too many for a 32-bit byte count. LBA
    // 2^55 times 512 is 2^64, which would wrap to offset 0 and read the first sector. The image
    // has 1,000,000 sectors, so 999,999 is the last good LBA for one sector but not for two.
    // Setting a failed path a second time succeeds without opening anything, and a read then
    // reports that the device is not open.
    const Row rows[] = {
        { "no path, null buffer", [&] { w->setDrivePath(""); return w->readSectors(0, nullptr, 1); }, false,
          "There is no dev_path specified!" },
        { "no path, write", [&] { return w->writeSectors(0, buffer, 1); }, false, "There is no dev_path specified!" },
        { "open", [&] { return w->setDrivePath(image); }, true, nullptr },
        { "same path", [&] { return w->setDrivePath(image); }, true, nullptr },
        { "count 0", [&] { return w->readSectors(0, buffer, 0); }, false, "Bad parameters [buf=0x" },
        { "null buffer", [&] { return w->readSectors(0, nullptr, 1); }, false, "num_sectors=1]" },
        { "2^32 bytes", [&] { return w->readSectors(0, buffer, 1u << 23); }, false, "num_sectors=8388608]" },
        { "2^32 bytes write", [&] { return w->writeSectors(0, buffer, 1u << 23); }, false, "num_sectors=8388608]" },
        { "LBA 0", [&] { return w->readSectors(0, buffer, 2); }, true, nullptr },
        { "LBA 2^55", [&] { return w->readSectors(uint64_t(1) << 55, buffer, 1); }, false,
          "Read(36028797018963968, 1) failed" },
        { "LBA 2^64-1", [&] { return w->readSectors(UINT64_MAX, buffer, 1); }, false, "Read(18446744073709551615, 1) failed" },
        { "past the end", [&] { return w->readSectors(999'999, buffer, 2); }, false, "Read(999999, 2) failed" },
        { "last sector", [&] { return w->readSectors(999'999, buffer, 1); }, true, nullptr },
        { "failed read", [&] { device::seam().fail_read_at = device::seam().reads + 1; return w->readSectors(0, buffer, 1); },
          false, "Read(0, 1) failed - (5)" },
        { "short read", [&] { device::seam().short_read_at = device::seam().reads + 1; return w->readSectors(0, buffer, 1); },
          false, "Read(0, 1) failed" },
        { "failed write", [&] { device::seam().fail_write_at = device::seam().writes + 1; return w->writeSectors(5000, buffer, 1); },
          false, "Write(5000, 1) to [" },
        { "write past INT64_MAX", [&] { return w->writeSectors(uint64_t(1) << 55, buffer, 1); }, false,
          "Write(36028797018963968, 1) to [" },
        { "closed", [&] { return w->setDrivePath(""); }, true, nullptr },
        { "write without read descriptor", [&] { w->setDrivePath(""); return w->writeSectors(0, buffer, 1); }, false,
          "There is no dev_path specified!" },
        { "unopenable", [&] { return w->setDrivePath("/nonexistent/drive"); }, false, "open(/nonexistent/drive) for read failed" },
        { "unopenable again", [&] { return w->setDrivePath("/nonexistent/drive"); }, true, nullptr },
        { "read not open", [&] { return w->readSectors(0, buffer, 1); }, false, "The device is not open!" },
        { "directory", [&] { return w->setDrivePath(media_test::scratchDir()); }, false, "for read failed" },
        { "write while dev_fd is -1", [&] { w->setDrivePath(image + ".missing"); return w->writeSectors(0, buffer, 1); },
          false, "for write failed - (2)" },
    };
    for (const Row& row : rows) {
        // Starts before the call, so it holds the lines of this row alone.
        LogTail log;
        EXPECT_EQ(row.call(), row.result) << row.what;
        if (row.line)
            EXPECT_TRUE(log.contains(row.line)) << row.what << "\n" << log.text();
        else
            EXPECT_EQ(log.text(), "") << row.what;
    }
    // A write reaches the medium.
    std::memset(buffer, 0x5A, 512);
    // The fault rows leave their trigger counts set; without this reset a later operation could
    // reach one of those numbers and fail.
    device::seam().reset();
    // The last row left a missing file as the path, so the image has to be selected again before
    // the write.
    w->setDrivePath(image);
    EXPECT_TRUE(w->writeSectors(5000, buffer, 1));
    // Read back through the file and not through the worker, so the write is not judged by the
    // code that made it.
    EXPECT_EQ(media_test::readFileBytes(image, 5000 * 512, 512), std::vector<uint8_t>(512, 0x5A));
    // Leaves the worker without a path for the tests that follow.
    w->setDrivePath("");
}

TEST(Worker, VerificationTable)
{
    fsWorker* w = worker();
    // Builds one sector that holds a signature and a matching check. The bit is flipped after
    // signing; done before, the check would cover the changed byte and the header would still
    // verify.
    auto make = [](uint32_t signature, bool good) {
        std::array<uint8_t, 512> s {};
        std::memcpy(s.data(), &signature, 4);
        signHeader(s.data());
        if (!good)
            s[6] ^= 1;
        return s;
    };
    struct Row {
        uint32_t capture;
        uint32_t partition;
        bool good;
        bool result;
        const char* line;
    };
    // Only CSTR within STOR and CAPT within PART are accepted. A wrong pairing is logged with both
    // signatures, as text and as a number, whereas a failed check on a permitted pair returns
    // false without a line.
    const Row rows[] = {
        { SIG_CSTR, SIG_STOR, true, true, nullptr },
        { SIG_CAPT, SIG_PART, true, true, nullptr },
        { SIG_CAPT, SIG_PART, false, false, nullptr },
        { SIG_CAPT, SIG_STOR, true, false, "Incompatible signature types [part='STOR'/0x524f5453, cap='CAPT'/0x54504143]" },
        { SIG_CSTR, SIG_PART, true, false, "Incompatible signature types [part='PART'/0x54524150, cap='CSTR'/0x52545343]" },
        { SIG_CAPT, SIG_AVAL, true, false, "Available partitions can not have captures." },
        { SIG_CSTR, SIG_LRDV, true, false, "Unknown partition signature 'LRDV' [0x5644524c]" },
        { SIG_PART, SIG_PART, true, false, "Unknown capture type 'PART' [0x54524150]" },
    };
    for (const Row& row : rows) {
        LogTail log;
        auto s = make(row.capture, row.good);
        EXPECT_EQ(w->verifyCaptureHeader(reinterpret_cast<KX_SIG*>(s.data()), row.partition), row.result);
        if (row.line)
            EXPECT_TRUE(log.contains(row.line)) << log.text();
        else
            EXPECT_EQ(log.text(), "");
    }
    LogTail log;
    // Correctly signed, so the refusal can come only from its type: a drive header is not a
    // partition header.
    auto drive = make(SIG_LRDV, true);
    EXPECT_FALSE(w->verifyPartitionHeader(reinterpret_cast<KX_SIG*>(drive.data())));
    EXPECT_TRUE(log.contains("Unknown partition type 'LRDV' [0x5644524c]"));
    // AVAL passes here although it may not hold captures: the partition header is valid in itself,
    // and the ban applies only when a capture is checked against it.
    for (uint32_t signature : { SIG_AVAL, SIG_STOR, SIG_PART }) {
        auto good = make(signature, true);
        auto bad = make(signature, false);
        EXPECT_TRUE(w->verifyPartitionHeader(reinterpret_cast<KX_SIG*>(good.data())));
        EXPECT_FALSE(w->verifyPartitionHeader(reinterpret_cast<KX_SIG*>(bad.data())));
    }
}

TEST(Worker, CacheLookupsAndClearing)
{
    auto* fs = KxFilesystem::GetInstance();
    fsWorker* w = worker();
    const std::string path = media_test::imagePath("complete");
    const QJsonObject expect = media_test::expectation("complete");
    const auto parts = expect["partitions"].toArray();
    ASSERT_TRUE(fs->analyze(path));
    // The cache is keyed by the path text as given, without resolving "/./", so the one file has
    // two independent entries from here on.
    const std::string upper = media_test::imageDir() + "/./complete.img";  // another key, same file
    ASSERT_TRUE(fs->analyze(upper));

    fsClearCacheMessage sync;
    // Clearing a path that has no entry counts as success.
    sync.dev_path = "/not/cached";
    sync.send(w);
    EXPECT_EQ(sync.status, 1u);

    // Given a value that no lookup here should return, so that the -1 below proves the index was
    // written even though nothing was found.
    int32_t index = 99;
    EXPECT_EQ(w->cacheFindPartition("/not/cached", 1, &index), nullptr);
    EXPECT_EQ(index, -1);
    EXPECT_EQ(w->cacheFindPartition(path, 123456, &index), nullptr);
    // Tells two kinds of miss apart: -1 when the drive is not cached, and the number of partitions
    // when it is cached but none starts at that LBA.
    EXPECT_EQ(index, int32_t(parts.size()));
    const uint64_t stor_lba = uint64_t(parts[1].toObject()["header_lba"].toInteger());
    // Points into the cache and is not a copy, so it must not be used once the entry is cleared.
    // The lookups below compare addresses to show that they reach the same record.
    PARTITION_INFO* stor = w->cacheFindPartition(path, stor_lba, &index);
    ASSERT_NE(stor, nullptr);
    EXPECT_EQ(index, 1);
    const uint64_t cstr_lba = stor->captures.at(1).header_lba;
    EXPECT_EQ(w->cacheFindCapture(path, cstr_lba), &stor->captures[1]);
    EXPECT_EQ(w->cacheGetCapture(stor, cstr_lba), &stor->captures[1]);
    EXPECT_EQ(w->cacheFindPartitionCapture(path, stor_lba, cstr_lba), &stor->captures[1]);
    // The capture exists, but in another partition: the search is confined to the one that starts
    // at LBA 1.
    EXPECT_EQ(w->cacheFindPartitionCapture(path, 1, cstr_lba), nullptr);
    LogTail log;
    EXPECT_EQ(w->cacheGetCapture(nullptr, cstr_lba), nullptr);
    EXPECT_TRUE(log.contains("Invalid argument, part_info is null!"));

    // Removes one key only; the other entry for the same file must still answer. An empty path,
    // used further down, clears them all.
    EXPECT_TRUE(fs->clearCache(upper));
    PARTITION_INFO_VEC got;
    uint64_t sectors = 0;
    std::string label;
    EXPECT_FALSE(fs->getDriveInfo(upper, got, sectors, label));
    EXPECT_TRUE(fs->getDriveInfo(path, got, sectors, label));
    EXPECT_TRUE(fs->clearCache(""));
    EXPECT_FALSE(fs->getDriveInfo(path, got, sectors, label));
    EXPECT_EQ(sectors, 1'000'000u) << "get-info reads the drive header even without a cache entry";
}

// Four threads send at once; each gets its own answers.
TEST(Worker, FourSendersAtOnce)
{
    auto* fs = KxFilesystem::GetInstance();
    const std::string path = media_test::imagePath("complete");
    const std::string other = media_test::imagePath("complete_table");
    // Counted from all four threads, hence atomic. A failed round adds one and the loop goes on,
    // so the final number tells how widespread a problem is.
    std::atomic<int> failures { 0 };
    std::vector<std::thread> threads;
    // t is captured by value because the loop changes it while the threads run; the other captures
    // outlive the threads, which are joined below.
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            // Threads 0 and 2 share one image, 1 and 3 the other. So analyses of the same path
            // compete with each other and with reads of its records, while a mix-up between the
            // images is possible too.
            const std::string& mine = (t % 2) ? other : path;
            for (int i = 0; i < 25; ++i) {
                PARTITION_INFO_VEC parts;
                uint64_t sectors = 0;
                std::string label;
                std::vector<unsigned char> pm;
                // The order of the conditions matters: parts is checked for being empty before
                // parts[0] is used, and a failed step skips the rest of the round.
                if (!fs->analyze(mine) || !fs->getDriveInfo(mine, parts, sectors, label) || parts.empty()
                    || !fs->getCapturePM(mine, parts[0].captures.at(0).header_lba, pm) || pm.size() != 648)
                    ++failures;
            }
        });
    // All threads must have ended before the counter is read and the strings they refer to go out
    // of scope.
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(failures, 0);
}

// Halting: runs in a child process, since a halted worker stays halted for the process's life.
TEST(Worker, HaltInChildProcess)
{
    // The variable marks the child: the same test body runs in both processes, and this branch
    // ends by exiting, so the child does not start another one.
    if (std::getenv("SELVANE_FS_HALT_CHILD")) {
        fsWorker* w = fsWorker::factory();
        ASSERT_NE(w, nullptr);
        TVK_THREAD::SyncMessage halt;
        halt.id = TVK_THREAD::HALT;
        halt.send(w);
        // Each step has its own exit code, 11 to 15, so the value the parent sees names the step
        // that failed. _exit() ends the child without running static destructors or exit handlers.
        if (halt.status != 1)
            _exit(11);
        w->join();  // the halted thread ends its loop
        LogTail log;
        // Once the worker has halted, the factory returns null and does not start a new one. The
        // pointer obtained earlier is kept for the late message below.
        if (fsWorker::factory() != nullptr)
            _exit(12);
        if (!log.contains("Called after halted"))
            _exit(13);
        // The facade sends nothing and says so.
        if (KxFilesystem::GetInstance()->clearCache("") || !log.contains("nothing was sent"))
            _exit(14);
        // A message posted to the halted worker is refused and its sender released.
        fsClearCacheMessage late;
        // Has to return although the thread is gone; a message that was merely queued would leave
        // the sender waiting for good.
        late.send(w);
        if (late.status != 2)
            _exit(15);
        _exit(0);
    }
    // Set before the program is started so that the child inherits it.
    setenv("SELVANE_FS_HALT_CHILD", "1", 1);
    // /proc/self/exe is the running test binary on Linux, and the filter limits the child to this
    // one test.
    const int code = media_test::runProgram({ "/proc/self/exe", "--gtest_filter=Worker.HaltInChildProcess" });
    // Removed again so that a repeated run in this process takes the parent's path and does not
    // halt its own worker.
    unsetenv("SELVANE_FS_HALT_CHILD");
    EXPECT_EQ(code, 0);
}
