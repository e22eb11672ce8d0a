#pragma once

// The camera's on-media file system: 512-byte sectors addressed by LBA, a signed head on every
// header sector, the drive header, the partition and capture header bodies and the head of a
// capture's correction/gain area. All integers are little-endian on the medium; this code runs on
// little-endian hosts only (checked below).

#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

static_assert(std::endian::native == std::endian::little, "the on-media format is little-endian");

namespace TVK_FILESYSTEM {

inline constexpr uint32_t SECTOR_BYTES = 512;
inline constexpr uint32_t SECTOR_SHIFT = 9;

// Signatures: four ASCII letters in reading order, read as a little-endian uint32.
inline constexpr uint32_t SIG_LRDV = 0x5644524C;
inline constexpr uint32_t SIG_STOR = 0x524F5453;
inline constexpr uint32_t SIG_PART = 0x54524150;
inline constexpr uint32_t SIG_AVAL = 0x4C415641;
inline constexpr uint32_t SIG_CSTR = 0x52545343;
inline constexpr uint32_t SIG_CAPT = 0x54504143;
inline constexpr uint32_t SIG_CTGT = 0x54475443;

inline constexpr int MAX_PARTITIONS = 40;
inline constexpr uint32_t DRIVE_HD_LENGTH = 408;
// The longest check length that stays inside a header sector (512 - 8).
inline constexpr uint32_t MAX_CHECK_LENGTH = SECTOR_BYTES - 8;

// Capture state values.
inline constexpr uint8_t CAPTURE_STATE_LAID_OUT = 0;
inline constexpr uint8_t CAPTURE_STATE_PARTIAL = 2;
inline constexpr uint8_t CAPTURE_STATE_COMPLETE = 3;
inline constexpr uint8_t CAPTURE_STATE_FIND_END = 4;
// Capture flags.
inline constexpr uint8_t CAPTURE_FLAG_ANALYZED = 0x01;
inline constexpr uint8_t CAPTURE_FLAG_SEARCH_END = 0x02;

// Long-record capture region, in bytes from its header LBA.
inline constexpr uint32_t LR_BOOKMARK_OFFSET = 512;
inline constexpr uint32_t LR_PM_OFFSET = 4608;
inline constexpr uint32_t LR_CT_GT_OFFSET = 8704;
inline constexpr uint32_t LR_AREA_BYTES = 4096;  // room of the bookmark and metadata areas
inline constexpr uint32_t LR_FIXED_HEADER_SECTORS = 17;

// Per-frame records: 32 bytes read, 16 to a table sector; a trailer of 64 bytes ends each slot of
// a capture without a table.
inline constexpr uint32_t PFMD_RECORD_BYTES = 32;
inline constexpr uint32_t PFMD_RECORDS_PER_SECTOR = SECTOR_BYTES / PFMD_RECORD_BYTES;
inline constexpr uint32_t FRAME_TRAILER_BYTES = 64;

#pragma pack(push, 1)

struct KX_SIG {
    uint32_t signature;
    uint16_t length;
    uint16_t check;
};

struct DRIVE_HD {
    uint64_t drive_sectors;
    uint16_t layout_word;
    uint8_t reserved[6];
    uint64_t partition_lba[MAX_PARTITIONS];
    uint64_t list_end;
    char label[64];
};

struct STOR_PARTITION_HDR {
    uint64_t pfmd_lba;
    uint64_t pfmd_sectors;
    uint64_t data_lba;
    uint64_t data_sectors;
    uint64_t first_capture_lba;
    uint32_t header_sectors;
};

struct LR_PARTITION_HDR {
    uint64_t pfmd_lba;
    uint64_t pfmd_sectors;
    uint64_t data_lba;
    uint64_t data_sectors;
    uint64_t first_capture_lba;
    uint32_t part_param;
    uint32_t header_sectors;
};

struct AVAL_PARTITION_HDR {
    uint64_t data_lba;
    uint64_t data_sectors;
    uint32_t header_sectors;
};

struct STOR_CAPTURE_HDR {
    uint64_t partition_lba;
    uint64_t prev_lba;
    uint64_t next_lba;
    uint64_t data_lba;
    uint64_t data_sectors;
    uint32_t header_sectors;
    uint64_t used_sectors;
    uint8_t reserved[72];
    uint8_t state;
    uint8_t reserved2[3];
};

struct LR_CAPTURE_HDR {
    uint64_t partition_lba;
    uint64_t prev_lba;
    uint64_t next_lba;
    uint64_t pfmd_lba;
    uint64_t pfmd_sectors;
    uint64_t data_lba;
    uint64_t data_sectors;
    uint32_t bookmark_bytes;
    uint32_t bookmark_offset;
    uint32_t pm_bytes;
    uint32_t pm_offset;
    uint32_t ct_gt_bytes;
    uint32_t ct_gt_offset;
    uint32_t header_sectors;
    uint32_t capture_id;
    uint32_t frame_bytes;
    uint32_t frame_sectors;
    uint32_t allocated_frames;
    uint32_t num_frames;
    uint32_t start_frame;
    uint32_t trigger_frame;
    uint32_t time_sec;
    uint32_t time_nsec;
    uint8_t state;
    uint8_t flags;
    uint8_t reserved[2];
};

struct CT_GT_INFO {
    uint32_t signature;
    uint32_t ct_bytes;
    uint32_t ct_offset;
    uint32_t gt_bytes;
    uint32_t gt_offset;
    uint8_t reserved[492];
};

#pragma pack(pop)

static_assert(sizeof(KX_SIG) == 8);
static_assert(offsetof(KX_SIG, length) == 4 && offsetof(KX_SIG, check) == 6);
static_assert(sizeof(DRIVE_HD) == 408);
static_assert(offsetof(DRIVE_HD, layout_word) == 8 && offsetof(DRIVE_HD, partition_lba) == 16);
static_assert(offsetof(DRIVE_HD, list_end) == 336 && offsetof(DRIVE_HD, label) == 344);
static_assert(sizeof(STOR_PARTITION_HDR) == 44 && sizeof(LR_PARTITION_HDR) == 48);
static_assert(offsetof(STOR_PARTITION_HDR, data_lba) == 16);
static_assert(offsetof(STOR_PARTITION_HDR, first_capture_lba) == 32);
static_assert(offsetof(STOR_PARTITION_HDR, header_sectors) == 40);
static_assert(offsetof(LR_PARTITION_HDR, part_param) == 40);
static_assert(offsetof(LR_PARTITION_HDR, header_sectors) == 44);
static_assert(sizeof(AVAL_PARTITION_HDR) == 20 && offsetof(AVAL_PARTITION_HDR, header_sectors) == 16);
static_assert(sizeof(STOR_CAPTURE_HDR) == 128);
static_assert(offsetof(STOR_CAPTURE_HDR, data_lba) == 24 && offsetof(STOR_CAPTURE_HDR, header_sectors) == 40);
static_assert(offsetof(STOR_CAPTURE_HDR, used_sectors) == 44 && offsetof(STOR_CAPTURE_HDR, state) == 124);
static_assert(sizeof(LR_CAPTURE_HDR) == 124);
static_assert(offsetof(LR_CAPTURE_HDR, pfmd_lba) == 24 && offsetof(LR_CAPTURE_HDR, data_lba) == 40);
static_assert(offsetof(LR_CAPTURE_HDR, bookmark_bytes) == 56 && offsetof(LR_CAPTURE_HDR, pm_bytes) == 64);
static_assert(offsetof(LR_CAPTURE_HDR, ct_gt_bytes) == 72 && offsetof(LR_CAPTURE_HDR, header_sectors) == 80);
static_assert(offsetof(LR_CAPTURE_HDR, capture_id) == 84 && offsetof(LR_CAPTURE_HDR, frame_bytes) == 88);
static_assert(offsetof(LR_CAPTURE_HDR, allocated_frames) == 96 && offsetof(LR_CAPTURE_HDR, num_frames) == 100);
static_assert(offsetof(LR_CAPTURE_HDR, start_frame) == 104 && offsetof(LR_CAPTURE_HDR, trigger_frame) == 108);
static_assert(offsetof(LR_CAPTURE_HDR, time_sec) == 112 && offsetof(LR_CAPTURE_HDR, time_nsec) == 116);
static_assert(offsetof(LR_CAPTURE_HDR, state) == 120 && offsetof(LR_CAPTURE_HDR, flags) == 121);
static_assert(sizeof(CT_GT_INFO) == 512 && offsetof(CT_GT_INFO, gt_offset) == 16);

// One capture as the analysis found it: its signature, header LBA and a byte-exact copy of the
// header body ("CSTR" 128 bytes, "CAPT" 124 bytes and 4 bytes the analysis does not write).
struct CAPTURE_DATA {
    uint32_t signature = 0;
    uint64_t header_lba = 0;
    union {
        uint8_t body[128];
        STOR_CAPTURE_HDR stor;
        LR_CAPTURE_HDR lr;
    };

    CAPTURE_DATA() : body {} {}
};
static_assert(sizeof(CAPTURE_DATA) == 144 && offsetof(CAPTURE_DATA, header_lba) == 8);
static_assert(offsetof(CAPTURE_DATA, body) == 16);

// One partition: its signature, header LBA, the header body (48 bytes of room) and its captures in
// chain order.
struct PARTITION_INFO {
    uint32_t signature = 0;
    uint64_t header_lba = 0;
    union {
        uint8_t body[48];
        STOR_PARTITION_HDR stor;
        LR_PARTITION_HDR lr;
        AVAL_PARTITION_HDR aval;
    };
    std::vector<CAPTURE_DATA> captures;

    PARTITION_INFO() : body {} {}
};

using PARTITION_INFO_VEC = std::vector<PARTITION_INFO>;

// A requested capture of a layout.
struct LAYOUT_CAPTURE {
    uint32_t signature = 0;
    uint64_t cap_size = 0;
    uint32_t table_size = 0;
};
using LAYOUT_CAPTURE_VEC = std::vector<LAYOUT_CAPTURE>;

// A requested partition of a layout.
struct LAYOUT_PARTITION {
    uint32_t signature = 0;
    uint64_t part_size = 0;
    uint32_t part_param = 0;
    LAYOUT_CAPTURE_VEC captures;
};
using LAYOUT_PARTITION_VEC = std::vector<LAYOUT_PARTITION>;

// Header helpers.

// The 16-byte MD5 digest of length bytes of data, into out, or, when out is null, into a buffer
// allocated by the crypto library (OPENSSL_free) that the caller frees. Null when the digest failed.
uint8_t* md5Digest(const uint8_t* data, size_t length, uint8_t* out);
// The signature's four bytes in memory order in one static buffer that every call overwrites.
const char* signatureText(uint32_t signature);
// The same in a caller's buffer (for threads other than the worker's).
void signatureText(uint32_t signature, char (&text)[5]);
// Header sectors by signature: "CAPT" 17; "LRDV", "STOR", "PART", "CSTR", "AVAL" 1; else 0.
int getHeaderSectors(uint32_t signature);
// The check over the stored length's bytes from byte 8 of a 512-byte sector; a length past the
// sector gives no value (false).
bool computeCheck(const uint8_t* sector, uint16_t& check);
// True when the stored check matches; a length over 504 never matches.
bool checkMatches(const uint8_t* sector);
// Stores the check at byte 6 and returns it; a length over 504 is signed over the rest of the
// sector.
uint16_t signHeader(uint8_t* sector);
// "LRDV" with a matching check.
bool verifyDriveHeader(const uint8_t* sector);

// ceil(bytes / 512) in 64 bits.
constexpr uint64_t sectorsOf(uint64_t bytes) { return bytes / SECTOR_BYTES + (bytes % SECTOR_BYTES != 0); }
// First data sector of a capture at header LBA h with the given header sectors.
constexpr uint64_t alignedDataLba(uint64_t header_lba, uint64_t header_sectors)
{
    return (header_lba + header_sectors + 7) & ~uint64_t(7);
}

// The drive header's slot of a partition: for a nonzero LBA its index in the table (0 to 39) or 40
// when it is absent; for LBA 0 the index before the first empty slot (0 for an empty table, 39 for
// a full one).
int drivePartitionSlot(const DRIVE_HD& drive, uint64_t lba);

// The largest table_size of a long-record capture: 2t + 1022 must fit 32 bits.
inline constexpr uint64_t MAX_LR_TABLE_SIZE = (uint64_t(1) << 31) - 512;
// Sectors of a long-record capture's correction/gain area for t bytes a table: one head sector and
// two tables rounded up to whole sectors (computed in 64 bits).
constexpr uint64_t tableAreaSectors(uint64_t table_size) { return 1 + 2 * sectorsOf(table_size); }

// New headers as a layout lays them out (every other field zero). A partition at header LBA start
// of size sectors keeps its data from start + 1 for size - 1 sectors.
AVAL_PARTITION_HDR newAvailHeader(uint64_t start, uint64_t size);
STOR_PARTITION_HDR newStorPartitionHeader(uint64_t start, uint64_t size);
LR_PARTITION_HDR newLrPartitionHeader(uint64_t start, uint64_t size, uint32_t part_param);
// A capture at header_lba: its data start follows the header sectors on a multiple of 8.
STOR_CAPTURE_HDR newStorCaptureHeader(uint64_t header_lba, uint64_t partition_lba, uint64_t prev_lba,
                                      uint64_t data_sectors);
LR_CAPTURE_HDR newLrCaptureHeader(uint64_t header_lba, uint64_t partition_lba, uint64_t prev_lba,
                                  uint64_t data_sectors, uint64_t table_sectors);

} // namespace TVK_FILESYSTEM
