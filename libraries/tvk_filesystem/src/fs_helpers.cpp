/*
 * Signs and checks header sectors and fills in new partition and capture headers. A header sector
 * holds its signature at byte 0, the covered length at byte 4 and a check at byte 6, cut from the
 * MD5 digest of the bytes from 8 on. signHeader and computeCheck both go through md5Digest and
 * must cut the digest the same way, or signed sectors no longer match. The header builders only
 * fill structs; the caller links captures, copies a body into a sector and signs it last.
 */
#include "fs_format.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <algorithm>
#include <cstring>

namespace TVK_FILESYSTEM {

uint8_t* md5Digest(const uint8_t* data, size_t length, uint8_t* out)
{
    if (data == nullptr && length != 0)
        return nullptr;
    // Gives EVP a valid pointer when data is null and length is 0.
    static const uint8_t nothing = 0;
    EVP_MD_CTX* context = EVP_MD_CTX_new();
    if (context == nullptr)
        return nullptr;
    uint8_t* result = out;
    bool allocated = false;
    if (result == nullptr) {
        result = static_cast<uint8_t*>(OPENSSL_malloc(EVP_MAX_MD_SIZE));
        allocated = true;
    }
    unsigned int size = 0;
    // The digest is built in a local buffer, so a failure leaves the caller's out untouched.
    uint8_t digest[EVP_MAX_MD_SIZE];
    const bool ok = result != nullptr && EVP_DigestInit_ex(context, EVP_md5(), nullptr) == 1
        && EVP_DigestUpdate(context, data ? data : &nothing, length) == 1
        && EVP_DigestFinal_ex(context, digest, &size) == 1 && size == 16;
    EVP_MD_CTX_free(context);
    if (!ok) {
        if (allocated)
            OPENSSL_free(result);
        return nullptr;
    }
    std::memcpy(result, digest, 16);
    return result;
}

void signatureText(uint32_t signature, char (&text)[5])
{
    std::memcpy(text, &signature, 4);
    text[4] = '\0';
}

// A second call in the same expression would replace the first one's text, so print one signature
// at a time or use the overload with a buffer.
const char* signatureText(uint32_t signature)
{
    static char text[5];
    signatureText(signature, text);
    return text;
}

int getHeaderSectors(uint32_t signature)
{
    switch (signature) {
    // This is the fixed part only; a capture's correction/gain area comes on top and is counted in
    // its header_sectors field.
    case SIG_CAPT:
        return int(LR_FIXED_HEADER_SECTORS);
    case SIG_LRDV:
    case SIG_STOR:
    case SIG_PART:
    case SIG_CSTR:
    case SIG_AVAL:
        return 1;
    default:
        return 0;
    }
}

bool computeCheck(const uint8_t* sector, uint16_t& check)
{
    uint16_t length = 0;
    std::memcpy(&length, sector + 4, 2);
    if (length > MAX_CHECK_LENGTH)
        return false;
    uint8_t digest[16];
    if (md5Digest(sector + 8, length, digest) == nullptr)
        return false;
    // The first two digest bytes, low byte first: 0x34 and 0x12 give 0x1234.
    check = uint16_t(digest[0] | (digest[1] << 8));
    return true;
}

bool checkMatches(const uint8_t* sector)
{
    uint16_t check = 0;
    if (!computeCheck(sector, check))
        return false;
    uint16_t stored = 0;
    std::memcpy(&stored, sector + 6, 2);
    return stored == check;
}

uint16_t signHeader(uint8_t* sector)
{
    // The length must already be in the sector, since it decides how much is hashed.
    uint16_t length = 0;
    std::memcpy(&length, sector + 4, 2);
    const size_t covered = std::min<size_t>(length, MAX_CHECK_LENGTH);
    uint8_t digest[16] = {};
    md5Digest(sector + 8, covered, digest);
    const uint16_t check = uint16_t(digest[0] | (digest[1] << 8));
    std::memcpy(sector + 6, &check, 2);
    return check;
}

bool verifyDriveHeader(const uint8_t* sector)
{
    uint32_t signature = 0;
    std::memcpy(&signature, sector, 4);
    return signature == SIG_LRDV && checkMatches(sector);
}

int drivePartitionSlot(const DRIVE_HD& drive, uint64_t lba)
{
    if (lba != 0) {
        for (int i = 0; i < MAX_PARTITIONS; ++i)
            if (drive.partition_lba[i] == lba)
                return i;
        return MAX_PARTITIONS;
    }
    // With slots 0 to 2 in use, slot 3 is the first empty one and 2 is returned. An empty table
    // and a table with one entry both give 0.
    for (int i = 0; i < MAX_PARTITIONS; ++i)
        if (drive.partition_lba[i] == 0)
            return i == 0 ? 0 : i - 1;
    return MAX_PARTITIONS - 1;
}

// size must be at least 1, or size - 1 wraps around.
AVAL_PARTITION_HDR newAvailHeader(uint64_t start, uint64_t size)
{
    AVAL_PARTITION_HDR header {};
    header.data_lba = start + 1;
    header.data_sectors = size - 1;
    header.header_sectors = 1;
    return header;
}

STOR_PARTITION_HDR newStorPartitionHeader(uint64_t start, uint64_t size)
{
    STOR_PARTITION_HDR header {};
    header.data_lba = start + 1;
    header.data_sectors = size - 1;
    header.header_sectors = 1;
    return header;
}

LR_PARTITION_HDR newLrPartitionHeader(uint64_t start, uint64_t size, uint32_t part_param)
{
    LR_PARTITION_HDR header {};
    header.data_lba = start + 1;
    header.data_sectors = size - 1;
    header.part_param = part_param;
    header.header_sectors = 1;
    return header;
}

STOR_CAPTURE_HDR newStorCaptureHeader(uint64_t header_lba, uint64_t partition_lba, uint64_t prev_lba,
                                      uint64_t data_sectors)
{
    // The zeroed fields have a meaning: state 0 is CAPTURE_STATE_LAID_OUT and next_lba 0 marks the
    // end of the chain until a successor is linked.
    STOR_CAPTURE_HDR header {};
    header.partition_lba = partition_lba;
    header.prev_lba = prev_lba;
    header.data_lba = alignedDataLba(header_lba, 1);
    header.data_sectors = data_sectors;
    header.header_sectors = 1;
    return header;
}

LR_CAPTURE_HDR newLrCaptureHeader(uint64_t header_lba, uint64_t partition_lba, uint64_t prev_lba,
                                  uint64_t data_sectors, uint64_t table_sectors)
{
    LR_CAPTURE_HDR header {};
    header.partition_lba = partition_lba;
    header.prev_lba = prev_lba;
    header.bookmark_offset = LR_BOOKMARK_OFFSET;
    header.pm_offset = LR_PM_OFFSET;
    header.ct_gt_offset = LR_CT_GT_OFFSET;
    // The 17 fixed sectors end at byte 8704, which is LR_CT_GT_OFFSET, so the correction/gain area
    // follows them directly and counts as part of the header.
    header.header_sectors = uint32_t(LR_FIXED_HEADER_SECTORS + table_sectors);
    header.data_lba = alignedDataLba(header_lba, header.header_sectors);
    header.data_sectors = data_sectors;
    return header;
}

} // namespace TVK_FILESYSTEM
