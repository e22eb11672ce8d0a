/*
 * Drives the register cache with a clock held in the fixture, so ages are exact to the millisecond
 * and no test has to sleep. A store stamps the value with the clock; a read returns it with two
 * separate flags, one for whether a number could be read and one for whether its age has passed
 * the limit. The limits come from a table of rules given at construction or through set_entries,
 * and a register outside the table gets 100 ms. Tests move the clock between store and read,
 * except the last one, which runs on the cache's default clock.
 */
#include "RegCache.h"

#include <QSet>

#include <gtest/gtest.h>

#include <chrono>

using namespace std::chrono_literals;
using REG_CACHE::CACHE_LIST;

namespace {

class RegCacheTest : public ::testing::Test {
protected:
    // Keep this above cache: members are initialized in order of declaration, and the lambda reads
    // now through this. As it reads at call time, assigning to now is enough to move the cache's
    // clock.
    std::chrono::milliseconds now{1'000'000};
    RegCache cache{REG_CACHE::default_cache_list(), nullptr, [this] { return now; }};
};

// Both readings are set freely, so read_at may lie before stored_at to play a clock that was set
// back. The age limit is inclusive: a 200 ms rule is fresh at 5200 and stale at 5201 for a store
// at 5000.
struct ExpiryRow {
    const char* name;
    uint32_t reg;
    std::chrono::milliseconds stored_at;  // clock reading at the store
    std::chrono::milliseconds read_at;    // clock reading at the read
    bool expired;
};

// Every read holds the value (ok true); only whether it is still fresh changes.
const ExpiryRow kExpiryRows[] = {
    {"stream control fresh at 200 ms", 0xD314, 5'000ms, 5'200ms, false},
    {"stream control stale after 200 ms", 0xD314, 5'000ms, 5'201ms, true},
    {"LTR size fresh at 500 ms", 0xC7B4, 5'000ms, 5'500ms, false},
    {"LTR size stale after 500 ms", 0xC7B4, 5'000ms, 5'501ms, true},
    {"0xA028 fresh at 900 ms", 0xA028, 5'000ms, 5'900ms, false},
    {"0xA028 stale after 900 ms", 0xA028, 5'000ms, 5'901ms, true},
    {"bit mode fresh at 2 s", 0xC020, 5'000ms, 7'000ms, false},
    {"bit mode stale after 2 s", 0xC020, 5'000ms, 7'001ms, true},
    {"unlisted register fresh at 100 ms", 0xE854, 5'000ms, 5'100ms, false},
    {"unlisted register stale after 100 ms", 0xE854, 5'000ms, 5'101ms, true},
    {"autosave always stale", 0xA050, 5'000ms, 5'000ms, true},
    {"gateway never stale", 0x0044, 5'000ms, 5'000ms + 24h * 400, false},
    {"LTR mode: the later never-expiring row wins", 0xC7B0, 5'000ms, 5'000ms + 1h, false},
    {"0xE83C: the later never-expiring row wins", 0xE83C, 5'000ms, 5'000ms + 1h, false},
    // The failures of time-of-day stamps: a store just before midnight used to expire at once, a
    // store at exactly midnight read as no value, and a clock set back made stale values fresh.
    {"store just before a day boundary stays fresh", 0xD314, 86'399'900ms, 86'400'000ms, false},
    {"store at clock reading 0 holds a value", 0xD314, 0ms, 100ms, false},
    {"clock stepped back below the stamp: stale", 0xC020, 5'000ms, 5'000ms - 1h, true},
    {"clock stepped back by 1 ms: stale", 0xD314, 5'000ms, 4'999ms, true},
    {"never-expiring value survives a step back", 0xC064, 5'000ms, 0ms, false},
};

TEST_F(RegCacheTest, ExpiryFollowsTheMonotonicClock)
{
    for (const ExpiryRow& row : kExpiryRows) {
        SCOPED_TRACE(row.name);
        // A new cache for each row keeps stamps of earlier rows out, which matters because the
        // clock readings jump back and forth between rows.
        RegCache fresh_cache(REG_CACHE::default_cache_list(), nullptr, [this] { return now; });
        now = row.stored_at;
        fresh_cache.set_reg(row.reg, 0x1234u);
        now = row.read_at;
        bool ok = false;
        // Starts as the opposite of the expected answer, so the check fails if get_value does not
        // write the flag.
        bool expired = !row.expired;
        EXPECT_EQ(fresh_cache.get_value(row.reg, &ok, &expired), 0x1234u);
        EXPECT_TRUE(ok);
        EXPECT_EQ(expired, row.expired);
    }
}

TEST_F(RegCacheTest, DefaultTableSetsFiftyNineRegistersWithoutValues)
{
    EXPECT_EQ(REG_CACHE::default_cache_list().size(), 61);
    // The 61 rows make 59 entries because two of them repeat a register. The later row wins, as
    // the expiry rows for 0xC7B0 and 0xE83C show.
    EXPECT_EQ(cache.count(), 59);
    int two_seconds = 0, never = 0, always = 0, short_lived = 0;
    for (const auto& row : REG_CACHE::default_cache_list()) {
        const REG_CACHE::CacheEntryPtr entry = cache.entry(row.reg);
        ASSERT_TRUE(entry);
        EXPECT_FALSE(entry->has_value);
        bool ok = true;
        bool expired = true;
        EXPECT_EQ(cache.get_value(row.reg, &ok, &expired), 0u);
        EXPECT_FALSE(ok);
        EXPECT_TRUE(expired) << "expired is not written without a value";
    }
    // The set drops the repeated registers, so each entry is counted once and the four totals add
    // up to 59: 19 + 3 + 13 + 24.
    QSet<uint32_t> registers;
    for (const auto& row : REG_CACHE::default_cache_list())
        registers.insert(row.reg);
    for (uint32_t reg : registers) {
        const auto entry = cache.entry(reg);
        // The flags are tested before the times, so an entry with a flag is counted by its flag
        // whatever its seconds and msecs say.
        if (entry->flags & REG_CACHE::FLAG_NEVER_EXPIRES)
            ++never;
        else if (entry->flags & REG_CACHE::FLAG_ALWAYS_EXPIRED)
            ++always;
        else if (entry->seconds == 2 && entry->msecs == 0)
            ++two_seconds;
        else
            ++short_lived;
    }
    EXPECT_EQ(two_seconds, 19);
    EXPECT_EQ(short_lived, 3);  // 0xC7B4, 0xD314, 0xA028
    EXPECT_EQ(always, 13);
    EXPECT_EQ(never, 24);
}

TEST_F(RegCacheTest, InvalidateHidesTheValueUntilTheNextStore)
{
    cache.set_reg(0xC020, 8u);
    // Readers now get 0 or a null pointer, just as for an entry that was never stored, although
    // the entry still holds 8.
    cache.invalidate(0xC020);
    bool ok = true;
    EXPECT_EQ(cache.get_value(0xC020, &ok, nullptr), 0u);
    EXPECT_FALSE(ok);
    bool present = true;
    EXPECT_EQ(cache.get_buffer(0xC020, &present, nullptr), nullptr);
    EXPECT_FALSE(present);
    EXPECT_EQ(cache.entry(0xC020)->value.toUInt(), 8u) << "the value itself is kept";

    cache.set_reg(0xC020, 16u);
    EXPECT_EQ(cache.get_value(0xC020, &ok, nullptr), 16u);
    EXPECT_TRUE(ok);

    const int entries = cache.count();
    cache.invalidate(0x1234);
    EXPECT_EQ(cache.count(), entries) << "invalidating an unknown register makes no entry";
}

TEST_F(RegCacheTest, BlocksAndNumbersReadBothWays)
{
    // ok tells whether the block parses as a decimal number, not whether a block exists. A single
    // space gives 0 with ok false, yet get_buffer still returns it as present.
    struct Row {
        const char* name;
        QByteArray block;
        uint32_t value;
        bool ok;
    };
    const Row rows[] = {
        {"decimal digits", "1234", 1234, true},
        {"non-numeric bytes", "{\"media\":[]}", 0, false},
        {"one space (bad read)", " ", 0, false},
        {"empty block", "", 0, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        cache.set_reg(0x20000, row.block);
        bool ok = !row.ok;
        bool expired = true;
        EXPECT_EQ(cache.get_value(0x20000, &ok, &expired), row.value);
        EXPECT_EQ(ok, row.ok);
        // The flag is written even for blocks that are no number, since a value is stored; only an
        // entry without a value leaves it untouched.
        EXPECT_FALSE(expired);
        bool present = false;
        const auto copy = cache.get_buffer(0x20000, &present, nullptr);
        ASSERT_NE(copy, nullptr);
        EXPECT_TRUE(present);
        EXPECT_EQ(*copy, row.block);
    }

    cache.set_reg(0xE854, 4096u);
    const auto text = cache.get_buffer(0xE854, nullptr, nullptr);
    ASSERT_NE(text, nullptr);
    // A number reads back as its decimal text, not as its four raw bytes.
    EXPECT_EQ(*text, QByteArray("4096"));
}

TEST_F(RegCacheTest, StoresKeepTheRuleOfTheirEntry)
{
    cache.set_reg(0xD314, 1u);
    cache.set_reg(0xD314, 2u);
    now += 201ms;
    bool expired = false;
    // An expired value is still returned; whether to use it is left to the caller.
    EXPECT_EQ(cache.get_value(0xD314, nullptr, &expired), 2u);
    EXPECT_TRUE(expired);

    // Without the table a register falls back to the 100 ms rule.
    cache.clear();
    EXPECT_EQ(cache.count(), 0);
    cache.set_reg(0xD314, 3u);
    // 101 ms tells the two rules apart: under the table's 200 ms the value would still be fresh,
    // under the fallback it is stale.
    now += 101ms;
    EXPECT_EQ(cache.get_value(0xD314, nullptr, &expired), 3u);
    EXPECT_TRUE(expired);

    // set_entries starts over: every value is gone, the rules are back.
    cache.set_entries(CACHE_LIST{{0xD314, REG_CACHE::FLAG_NEVER_EXPIRES, 0, 0}});
    bool ok = true;
    cache.get_value(0xD314, &ok, nullptr);
    EXPECT_FALSE(ok);
    cache.set_reg(0xD314, 4u);
    now += 24h;
    EXPECT_EQ(cache.get_value(0xD314, &ok, &expired), 4u);
    EXPECT_FALSE(expired);
}

TEST_F(RegCacheTest, AReaderKeepsItsEntryAcrossClear)
{
    cache.set_reg(0xC064, 0x4C313343u);
    // The held pointer keeps the entry alive after clear() has dropped it from the cache, so a
    // reader can finish with a value it already looked up.
    const REG_CACHE::CacheEntryPtr held = cache.entry(0xC064);
    cache.clear();
    ASSERT_TRUE(held);
    EXPECT_EQ(held->value.toUInt(), 0x4C313343u);
    // A null entry counts as not expired, so this answer alone does not prove that there is a
    // value.
    EXPECT_FALSE(cache.entry_has_expired(nullptr));
}

// Uses one register that never expires and one that is always expired, so the result does not
// depend on how long the test takes to run.
TEST(RegCacheClock, DefaultClockIsSteady)
{
    RegCache cache(REG_CACHE::default_cache_list());
    cache.set_reg(0x0044, 7u);
    bool ok = false;
    bool expired = true;
    EXPECT_EQ(cache.get_value(0x0044, &ok, &expired), 7u);
    EXPECT_TRUE(ok);
    EXPECT_FALSE(expired);
    cache.set_reg(0xA050, 7u);
    cache.get_value(0xA050, &ok, &expired);
    EXPECT_TRUE(expired);
}

}  // namespace
