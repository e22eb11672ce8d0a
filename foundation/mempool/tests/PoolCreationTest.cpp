// Creating the pool, one row per fresh process: the pool is process-wide and cannot be re-created
// once it exists, so every row runs in a child process of its own.
#include "KxMemoryPool.h"
#include "LogCapture.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

#include <unistd.h>

using namespace KX_MEMPOOL;
using selvane_test::LogCapture;

namespace {

struct CreationRow {
    const char* name;
    uint32_t requested_blocks;
    uint32_t block_bytes;
    uint32_t backoff_blocks;
    bool created;
    uint32_t expected_blocks;
    uint32_t expected_threshold;
    const char* expected_log;
};

void CheckRow(const CreationRow& row)
{
    LogCapture log(KX_LOG::Level::Debug);
    EXPECT_EQ(KxMemoryPool::CreateMemoryPool(row.requested_blocks, row.block_bytes, row.backoff_blocks),
        row.created);
    EXPECT_TRUE(log.contains(QString::fromLatin1(row.expected_log))) << log.lines().join(u'\n').toStdString();
    EXPECT_EQ(KxMemoryPool::PoolExists(), row.created);
    if (!row.created) {
        // Nothing is left behind that would block a creation with sound values.
        EXPECT_EQ(KxMemoryPool::GetMemoryResource(1, true), nullptr);
        EXPECT_FALSE(KxMemoryPool::IsPoolLow());
        EXPECT_TRUE(KxMemoryPool::CreateMemoryPool(20, 4096, 5));
        EXPECT_EQ(KxMemoryPool::GetStatus().memoryBlocksAllocated, 40u);
        return;
    }
    const KxMemoryPool::Status status = KxMemoryPool::GetStatus();
    EXPECT_EQ(status.memoryBlocksAllocated, row.expected_blocks);
    EXPECT_EQ(status.existingBlocks, row.expected_blocks);
    EXPECT_EQ(status.backoffThreshold, row.expected_threshold);
    EXPECT_EQ(status.activeBlockId, 0);
    EXPECT_EQ(status.memoryBlocksFree.size(), row.expected_blocks - 1);
    EXPECT_EQ(status.memoryBlockSize, row.block_bytes);
    EXPECT_FALSE(KxMemoryPool::CreateMemoryPool(row.requested_blocks, row.block_bytes, row.backoff_blocks));

    // The whole block (in reservations of 32-byte multiples) is usable and starts zero-filled.
    const uint32_t usable_bytes = row.block_bytes / 32 * 32;
    KxMemoryResourcePtr whole = KxMemoryPool::GetMemoryResource(usable_bytes, false);
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->GetPoolBlockId(), 0);
    uint32_t available = 0;
    const uint8_t* data = whole->AppendBytesExternally(usable_bytes, available);
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(std::all_of(data, data + usable_bytes, [](uint8_t byte) { return byte == 0; }));
    EXPECT_TRUE(whole->CompleteExternalAppend(usable_bytes));
}

// The body of a death test's child: runs check and exits with 0 only if it had no failure. GoogleTest
// forwards no test events inside the child (a listener appended there never hears of a failure), so
// the failures of every thread are caught here and written to stderr, which the parent's report shows.
[[noreturn]] void RunCheckInChild(const std::function<void()>& check)
{
    ::testing::TestPartResultArray results;
    {
        ::testing::ScopedFakeTestPartResultReporter catcher(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ALL_THREADS, &results);
        check();
    }
    int failures = 0;
    for (int i = 0; i < results.size(); ++i) {
        const ::testing::TestPartResult& result = results.GetTestPartResult(i);
        if (!result.failed())
            continue;
        failures += 1;
        std::fprintf(stderr, "%s:%d: Failure\n%s\n", result.file_name() ? result.file_name() : "unknown file",
            result.line_number(), result.message());
    }
    std::fflush(stderr);
    std::exit(failures == 0 ? 0 : 1);
}

class PoolCreation : public ::testing::TestWithParam<CreationRow> {
protected:
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_P(PoolCreation, InAFreshProcess)
{
#if defined(__SANITIZE_THREAD__) || defined(__SANITIZE_ADDRESS__)
    // Zero-filling 840 MB through a sanitizer's shadow memory takes long and finds nothing more.
    if (GetParam().block_bytes > (1u << 20))
        GTEST_SKIP() << "full-size pool skipped in a sanitizer build";
#endif
    EXPECT_EXIT(RunCheckInChild([this] { CheckRow(GetParam()); }), ::testing::ExitedWithCode(0), "")
        << "the row failed in its own process; its failures are the lines above";
}

double ResidentMiB()
{
    long total_pages = 0;
    long resident_pages = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &total_pages, &resident_pages) != 2)
            resident_pages = 0;
        std::fclose(statm);
    }
    return static_cast<double>(resident_pages) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1 << 20);
}

// A guard against a first touch that never ends, not a measure of its speed: its helpers run at a
// lower priority, and on a core shared with busy work they faulted 320 MB in at some 10 MB/s (half
// a minute; a second or two on a quiet machine). Waiting ends as soon as the work has.
constexpr std::chrono::seconds kFirstTouchEnds { 120 };

const char* StateName(KxFirstTouch::State state)
{
    switch (state) {
    case KxFirstTouch::State::Running:
        return "still running";
    case KxFirstTouch::State::Done:
        return "done";
    case KxFirstTouch::State::Stopped:
        return "stopped";
    case KxFirstTouch::State::Unsupported:
        return "unsupported";
    case KxFirstTouch::State::Failed:
        return "failed";
    }
    return "unknown";
}

// The blocks are faulted in behind the creation: a frame written meanwhile keeps its bytes, every
// page ends up resident, and blocks removed while that runs are unmapped safely.
void CheckFirstTouch()
{
    constexpr uint32_t kBlockBytes = 8u << 20;
    const double resident_before = ResidentMiB();
    ASSERT_TRUE(KxMemoryPool::CreateMemoryPool(40, kBlockBytes, 5));
    KxMemoryResourcePtr frame = KxMemoryPool::GetMemoryResource(kBlockBytes / 2, false);
    ASSERT_TRUE(frame);
    std::vector<uint8_t> pattern(kBlockBytes / 2);
    for (size_t i = 0; i < pattern.size(); ++i)
        pattern[i] = static_cast<uint8_t>(i * 131 + 7);
    EXPECT_EQ(frame->AppendBytes(static_cast<uint32_t>(pattern.size()), pattern.data()), pattern.size());

    const KxFirstTouch::State ended = KxMemoryPool::WaitForFirstTouch(kFirstTouchEnds);
    ASSERT_EQ(ended, KxFirstTouch::State::Done)
        << "the first touch is " << StateName(ended) << " after waiting up to " << kFirstTouchEnds.count() << " s";
    EXPECT_GE(ResidentMiB() - resident_before, 40.0 * 8 * 0.95);
    uint32_t length = 0;
    const uint8_t* bytes = frame->GetReservedPtr(length);
    ASSERT_EQ(length, pattern.size());
    EXPECT_TRUE(std::equal(pattern.begin(), pattern.end(), bytes));
    // The rest of the block still reads as zeros.
    KxMemoryResourcePtr rest = KxMemoryPool::GetMemoryResource(kBlockBytes / 4, false);
    ASSERT_TRUE(rest);
    uint32_t available = 0;
    const uint8_t* zeros = rest->AppendBytesExternally(kBlockBytes / 4, available);
    ASSERT_NE(zeros, nullptr);
    EXPECT_TRUE(std::all_of(zeros, zeros + kBlockBytes / 4, [](uint8_t byte) { return byte == 0; }));
    EXPECT_TRUE(rest->CompleteExternalAppend(0));
}

void CheckShrinkDuringFirstTouch()
{
    ASSERT_TRUE(KxMemoryPool::CreateMemoryPool(80, 4u << 20, 5));
    // Unmaps 40 blocks at once, most of them before their pages came in.
    EXPECT_TRUE(KxMemoryPool::ResizeMemoryPool(40));
    const KxFirstTouch::State state = KxMemoryPool::WaitForFirstTouch(kFirstTouchEnds);
    EXPECT_TRUE(state == KxFirstTouch::State::Stopped || state == KxFirstTouch::State::Done)
        << "the first touch is " << StateName(state);
    EXPECT_EQ(KxMemoryPool::GetStatus().existingBlocks, 40u);
    KxMemoryResourcePtr frame = KxMemoryPool::GetMemoryResource(1u << 20, false);
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->AppendBytes(3, reinterpret_cast<const uint8_t*>("abc")), 3u);
}

// While blocks are not faulted in yet, one whose pages are in goes ahead of older ones: here no
// helper faults anything in, so only blocks used before are resident. (With every block resident
// the oldest goes first, as the shared pool's tests show.)
void CheckResidentBlocksFirst()
{
    constexpr uint32_t kBlockBytes = 1u << 20;
    KxMemoryPool::SetFirstTouchHelpers(0);
    ASSERT_TRUE(KxMemoryPool::CreateMemoryPool(40, kBlockBytes, 5));
    KxMemoryPool::SetFirstTouchHelpers(-1);
    auto whole_block = [] { return KxMemoryPool::GetMemoryResource(kBlockBytes, false); };
    std::vector<int> handed_out;
    for (int i = 0; i < 3; ++i) {
        KxMemoryResourcePtr frame = whole_block();
        ASSERT_TRUE(frame);
        handed_out.push_back(frame->GetPoolBlockId());
        // released at once: the block is recycled as the next one becomes active
    }
    // 0 and 1 are taken cold (nothing else is free), then 0 is back and resident
    EXPECT_EQ(handed_out, (std::vector<int> { 0, 1, 0 }));
    const KxMemoryPool::Status status = KxMemoryPool::GetStatus();
    EXPECT_EQ(status.memoryBlocksFree.front(), 2) << "the cold blocks keep their order";
    EXPECT_EQ(status.memoryBlocksFree.back(), 1);
}

// Runs check in a child process of its own (the pool is process-wide) and expects it to pass.
void ExpectPassesInAFreshProcess(void (*check)())
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(RunCheckInChild(check), ::testing::ExitedWithCode(0), "")
        << "the check failed in its own process; its failures are the lines above";
}

TEST(PoolFirstTouch, FramesWrittenMeanwhileKeepTheirBytes)
{
    ExpectPassesInAFreshProcess(CheckFirstTouch);
}

TEST(PoolFirstTouch, ResidentBlocksAreHandedOutFirst)
{
    ExpectPassesInAFreshProcess(CheckResidentBlocksFirst);
}

TEST(PoolFirstTouch, ShrinkingWhileItRunsIsSafe)
{
    ExpectPassesInAFreshProcess(CheckShrinkDuringFirstTouch);
}

INSTANTIATE_TEST_SUITE_P(Table, PoolCreation,
    ::testing::Values(
        // The program's start-up values: 20 blocks asked for, raised to 40 of 0x1410000 bytes.
        CreationRow { "start_up_values", 20, 0x1410000, 5, true, 40, 5,
            "numberOfMemBuffers: 40 backoff: 5 resume: 22" },
        CreationRow { "zero_blocks", 0, 4096, 5, true, 40, 5,
            "The caller didn't specify any buffers to allocate setting it to MIN_BLOCK_ALLOCATIONS." },
        CreationRow { "below_minimum", 39, 4096, 5, true, 40, 5,
            "The caller wanted less KxMemoryBlocks than MIN_BLOCK_ALLOCATIONS." },
        CreationRow {
            "above_minimum", 48, 4096, 6, true, 48, 6, "numberOfMemBuffers: 48 backoff: 6 resume: 27" },
        CreationRow { "block_size_no_multiple_of_64", 40, 1000, 5, true, 40, 5, "numberOfMemBuffers: 40" },
        CreationRow { "backoff_equals_blocks", 40, 4096, 40, false, 0, 0,
            "The number of image pool entries to allocate [ 40 ] should be greater than the backoff: 40" },
        CreationRow { "backoff_above_raised_count", 10, 4096, 45, false, 0, 0,
            "Memory Pool factory creation failure." }),
    [](const ::testing::TestParamInfo<CreationRow>& info) { return std::string(info.param.name); });

} // namespace
