#pragma once

// Expiry rules of the register cache: one row per register or memory block, and the default table
// every new camera cache starts from.

#include <QList>

#include <cstdint>

namespace REG_CACHE {

// Bits of CACHE_SETTING::flags.
inline constexpr uint32_t FLAG_NEVER_EXPIRES = 0x1;
inline constexpr uint32_t FLAG_ALWAYS_EXPIRED = 0x2;

// Expiry of a register stored without a row of its own.
inline constexpr uint32_t DEFAULT_EXPIRY_MSECS = 100;

struct CACHE_SETTING {
    uint32_t reg;      // register or memory-block address
    uint32_t flags;    // FLAG_NEVER_EXPIRES, FLAG_ALWAYS_EXPIRED; other bits mean nothing
    uint32_t seconds;  // expiry time in whole seconds (neither flag set)
    uint32_t msecs;    // milliseconds added to the seconds
};

using CACHE_LIST = QList<CACHE_SETTING>;

// The default table (61 rows, in order). 0xC7B0 and 0xE83C appear twice; their later rows win.
const CACHE_LIST& default_cache_list();

}  // namespace REG_CACHE
