// Header checks, MD5 and the small header helpers.
#include "MediaImages.h"
#include "fs_format.h"

#include <gtest/gtest.h>

#include <openssl/crypto.h>

#include <cstring>

using namespace TVK_FILESYSTEM;

namespace {

// Bytes 0 to 3 take the signature, 4 and 5 the length, 6 and 7 stay zero for the check. The body
// gets a pattern up to byte 415 (byte 100 is 700 mod 256 = 188), the rest stays zero.
std::array<uint8_t, 512> sector(uint32_t signature, uint16_t length)
{
    std::array<uint8_t, 512> s {};
    std::memcpy(s.data(), &signature, 4);
    std::memcpy(s.data() + 4, &length, 2);
    for (int i = 8; i < 416; ++i)
        s[i] = uint8_t(i * 7);
    return s;
}

// Reads the check in host byte order: the bytes D4 1D give 0x1DD4 on a little-endian machine.
uint16_t storedCheck(const std::array<uint8_t, 512>& s)
{
    uint16_t check = 0;
    std::memcpy(&check, s.data() + 6, 2);
    return check;
}

} // namespace

TEST(Format, CheckTable)
{
    // Length 0: the digest of nothing, 0x1DD4, whatever the body holds.
    auto empty = sector(SIG_PART, 0);
    // The MD5 of no data begins with the bytes D4 1D, and the check is those two read as a
    // little-endian number.
    EXPECT_EQ(signHeader(empty.data()), 0x1DD4);
    EXPECT_EQ(empty[6], 0xD4);
    EXPECT_EQ(empty[7], 0x1D);
    empty[100] ^= 0xFF;
    EXPECT_TRUE(checkMatches(empty.data())) << "a partition header of length 0 ignores its body";

    auto drive = sector(SIG_LRDV, DRIVE_HD_LENGTH);
    signHeader(drive.data());
    EXPECT_TRUE(verifyDriveHeader(drive.data()));
    drive[8 + offsetof(DRIVE_HD, label)] ^= 0x20;  // one label character, not signed again
    EXPECT_FALSE(verifyDriveHeader(drive.data()));
    signHeader(drive.data());
    EXPECT_TRUE(verifyDriveHeader(drive.data()));

    auto wrongSignature = drive;
    wrongSignature[0] = 'X';
    EXPECT_FALSE(verifyDriveHeader(wrongSignature.data()));

    // A length that reaches past the sector never verifies, and signing stays in the sector.
    for (uint16_t length : { uint16_t(505), uint16_t(0xFFFF) }) {
        // The digest starts at byte 8, so 504 is the longest body that fits: 8 + 504 = 512. With
        // 505 it would need one byte past the sector.
        auto longer = sector(SIG_LRDV, length);
        signHeader(longer.data());
        EXPECT_FALSE(checkMatches(longer.data())) << length;
        EXPECT_FALSE(verifyDriveHeader(longer.data())) << length;
    }
    auto longest = sector(SIG_LRDV, 504);
    signHeader(longest.data());
    EXPECT_TRUE(verifyDriveHeader(longest.data()));
    EXPECT_NE(storedCheck(longest), 0x1DD4);
}

TEST(Format, Md5EqualsHashlib)
{
    std::vector<uint8_t> data(1000);
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = uint8_t(i * 31 + 7);
    std::string expected;
    ASSERT_TRUE(media_test::runMakeMedia({ "md5", media_test::toHex(data.data(), data.size()) }, &expected));
    uint8_t digest[16];
    ASSERT_EQ(md5Digest(data.data(), data.size(), digest), digest);
    // 16 digest bytes make 32 hex digits; what the script prints behind them is cut off.
    EXPECT_EQ(media_test::toHex(digest, 16), expected.substr(0, 32));

    // Without a buffer the function allocates the digest, and the caller must release it with
    // OPENSSL_free.
    uint8_t* allocated = md5Digest(data.data(), data.size(), nullptr);
    ASSERT_NE(allocated, nullptr);
    EXPECT_EQ(std::memcmp(allocated, digest, 16), 0);
    OPENSSL_free(allocated);
}

TEST(Format, HelpersTable)
{
    EXPECT_EQ(getHeaderSectors(SIG_CAPT), 17);
    for (uint32_t s : { SIG_LRDV, SIG_STOR, SIG_PART, SIG_CSTR, SIG_AVAL })
        EXPECT_EQ(getHeaderSectors(s), 1);
    EXPECT_EQ(getHeaderSectors(SIG_CTGT), 0);
    EXPECT_EQ(getHeaderSectors(0), 0);
    EXPECT_STREQ(signatureText(0x54524150), "PART");
    EXPECT_STREQ(signatureText(SIG_CTGT), "CTGT");
    // Placement from the format's examples.
    EXPECT_EQ(alignedDataLba(1000, 1), 1008u);
    // 1000 + 34 = 1034, rounded up to the next multiple of 8, is 1040.
    EXPECT_EQ(alignedDataLba(1000, 34), 1040u);
    EXPECT_EQ(sectorsOf(0), 0u);
    EXPECT_EQ(sectorsOf(513), 2u);
    // The result is 2^55. Adding 511 before the shift would wrap around and give 0.
    EXPECT_EQ(sectorsOf(UINT64_MAX), (UINT64_MAX >> 9) + 1);
}
