// The read of every page that takes a virtual machine's hidden first-access trap ahead of a stream:
// each page of the range is reached, none outside it, and no byte changes (writers beside it: the
// pool's first-touch test).
#include "KxFirstTouch.h"

#include <gtest/gtest.h>

#include <sys/mman.h>
#include <unistd.h>

#include <cstring>
#include <ostream>
#include <string>
#include <vector>

using KX_MEMPOOL::ReadEveryPage;

namespace {

struct ReadRow {
    std::string name;
    uint64_t offset; // from the mapping's start, in bytes
    uint64_t length;
    std::vector<int> pages_reached; // of the mapping's eight
};

void PrintTo(const ReadRow& row, std::ostream* out)
{
    *out << row.name;
}

class ReadEveryPageTest : public ::testing::TestWithParam<ReadRow> {};

TEST_P(ReadEveryPageTest, ReachesThePagesOfItsRangeOnly)
{
    const ReadRow& row = GetParam();
    const uint64_t page = static_cast<uint64_t>(::sysconf(_SC_PAGESIZE));
    const uint64_t pages = 8;
    if (page != 4096)
        GTEST_SKIP() << "the rows are written for 4 KiB pages";
    auto* memory = static_cast<uint8_t*>(::mmap(nullptr, pages * page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
    ASSERT_NE(memory, MAP_FAILED);
    // A fresh anonymous mapping has no page until it is touched; mincore shows which ones are.
    ReadEveryPage(memory + row.offset, row.length);
    std::vector<unsigned char> in(pages);
    ASSERT_EQ(::mincore(memory, pages * page, in.data()), 0);
    std::vector<int> reached;
    for (uint64_t i = 0; i < pages; ++i)
        if (in[i] & 1)
            reached.push_back(static_cast<int>(i));
    EXPECT_EQ(reached, row.pages_reached);
    ::munmap(memory, pages * page);
}

INSTANTIATE_TEST_SUITE_P(Table, ReadEveryPageTest,
    ::testing::Values(
        ReadRow { "whole_pages", 0, 3 * 4096, { 0, 1, 2 } },
        ReadRow { "inside_one_page", 100, 1, { 0 } },
        ReadRow { "across_a_boundary", 4095, 2, { 0, 1 } },
        ReadRow { "mid_page_to_mid_page", 4096 + 10, 3 * 4096, { 1, 2, 3, 4 } },
        ReadRow { "empty", 4096, 0, {} }),
    [](const ::testing::TestParamInfo<ReadRow>& info) { return info.param.name; });

TEST(ReadEveryPage, ChangesNoByte)
{
    const std::size_t bytes = 4 * 1024 * 1024;
    std::vector<uint8_t> memory(bytes);
    for (std::size_t i = 0; i < bytes; ++i)
        memory[i] = static_cast<uint8_t>(i * 131 + 7);
    const std::vector<uint8_t> before = memory;
    ReadEveryPage(memory.data() + 1, bytes - 1);
    EXPECT_EQ(std::memcmp(memory.data(), before.data(), bytes), 0);
}

} // namespace
