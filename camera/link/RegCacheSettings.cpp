#include "RegCacheSettings.h"

namespace REG_CACHE {

namespace {

constexpr uint32_t kNever = FLAG_NEVER_EXPIRES;
constexpr uint32_t kAlways = FLAG_ALWAYS_EXPIRED;

// clang-format off
constexpr CACHE_SETTING kDefaultRows[] = {
    {0xC020, 0, 2, 0},
    {0xC034, 0, 2, 0},
    {0xC038, 0, 2, 0},
    {0xE914, 0, 2, 0},
    {0xC028, 0, 2, 0},
    {0xE824, 0, 2, 0},
    {0xC094, 0, 2, 0},
    {0xD304, 0, 2, 0},
    {0xC290, 0, 2, 0},        // image destination
    {0xC7B0, 0, 2, 0},        // long-record mode (replaced by the never-expiring row below)
    {0xC7B4, 0, 0, 500},
    {0xE830, 0, 2, 0},
    {0xE838, 0, 2, 0},
    {0xE83C, 0, 2, 0},        // replaced by the never-expiring row below
    {0xE81C, 0, 2, 0},
    {0xE820, 0, 2, 0},
    {0xC100, 0, 2, 0},
    {0xC2B8, 0, 2, 0},
    {0xC2B4, 0, 2, 0},
    {0xE82C, 0, 2, 0},
    {0xD314, 0, 0, 200},      // stream control
    {0xA028, 0, 0, 900},
    {0xC080, 0, 2, 0},
    {0xD300, 0, 2, 0},
    {0xA050, kAlways, 0, 0},  // autosave
    {0xC248, kAlways, 0, 0},  // configuration
    {0xC0F8, kAlways, 0, 0},
    {0xC590, kAlways, 0, 0},
    {0xC240, kAlways, 0, 0},
    {0xC204, kAlways, 0, 0},
    {0xB800, kAlways, 0, 0},
    {0xB804, kAlways, 0, 0},
    {0xB814, kAlways, 0, 0},
    {0xB818, kAlways, 0, 0},
    {0xB824, kAlways, 0, 0},
    {0xC298, kAlways, 0, 0},  // save state
    {0xC380, kAlways, 0, 0},
    {0x0044, kNever, 0, 0},   // current default gateway
    {0x0088, kNever, 0, 0},   // device version
    {0xA004, kNever, 0, 0},
    {0xC0F0, kNever, 0, 0},
    {0x0000, kNever, 0, 0},   // bootstrap version
    {0xC7B0, kNever, 0, 0},   // long-record mode
    {0x0008, kNever, 0, 0},   // MAC address, high part
    {0x000C, kNever, 0, 0},   // MAC address, low part
    {0x00A8, kNever, 0, 0},   // manufacturer information
    {0x0048, kNever, 0, 0},   // manufacturer name
    {0xC014, kNever, 0, 0},
    {0xC018, kNever, 0, 0},
    {0xC058, kNever, 0, 0},
    {0xE83C, kNever, 0, 0},
    {0x0068, kNever, 0, 0},   // model name
    {0xA024, kNever, 0, 0},
    {0xC064, kNever, 0, 0},   // sensor type code
    {0xA020, kNever, 0, 0},
    {0x00D8, kNever, 0, 0},   // serial number
    {0xC7C4, kNever, 0, 0},
    {0x0034, kNever, 0, 0},   // current subnet mask
    {0x0200, kNever, 0, 0},   // first URL
    {0x0400, kNever, 0, 0},   // second URL
    {0xC7CC, kNever, 0, 0},
};
// clang-format on

static_assert(std::size(kDefaultRows) == 61);

}  // namespace

const CACHE_LIST& default_cache_list()
{
    static const CACHE_LIST list(std::begin(kDefaultRows), std::end(kDefaultRows));
    return list;
}

}  // namespace REG_CACHE
