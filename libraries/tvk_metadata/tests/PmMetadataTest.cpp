/*
 * Checks the record layout and the functions that interpret its fields. Records are built either
 * from raw bytes at fixed offsets or by filling a zeroed struct, then read through the functions
 * under test. The cases concentrate on borders: a buffer one byte short, full-width text, a
 * wrapped ring and codes outside the table.
 */
#include "pm_metadata.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

using namespace TVK_METADATA;

namespace {

// Writes the lowest byte first by shifting, so the stored order does not depend on the host. The
// vector must already hold offset + 4 bytes.
void putLe32(std::vector<std::byte>& bytes, std::size_t offset, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        bytes[offset + i] = std::byte((v >> (8 * i)) & 0xFF);
}

pm_metadata_type recordWithModel(const char* model)
{
    // Value initialisation zeroes the fields, so only the model text can influence the result.
    pm_metadata_type r{};
    setFieldText(r.model, model);
    return r;
}

} // namespace

TEST(PmMetadata, StoredBytesLandInTheirFields)
{
    std::vector<std::byte> bytes(648);
    // The offsets are literal numbers, so a shifted struct field makes the checks below fail. The
    // four bytes of this value differ, which also exposes a wrong byte order.
    putLe32(bytes, 136, 0x01020304);
    putLe32(bytes, 224, 1000);
    putLe32(bytes, 236, 100);
    putLe32(bytes, 448, 3);
    putLe32(bytes, 644, 77);
    bytes[144] = std::byte(0x00);
    // Low byte 0x00 and high byte 0x05 make 0x0500 = 1280.
    bytes[145] = std::byte(0x05); // width 1280
    bytes[134] = std::byte(48);
    const auto r = fromBytes(bytes);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->fpga_rev, 0x01020304u);
    EXPECT_EQ(r->frame_count, 1000u);
    EXPECT_EQ(r->trigger_frame, 100u);
    EXPECT_EQ(r->lut_type, 3u);
    EXPECT_EQ(r->skip_count, 77u);
    EXPECT_EQ(r->width, 1280u);
    EXPECT_EQ(r->bit_mode, 48u);

    // One byte short of a record must be refused, as must a null pointer with a sufficient length.
    EXPECT_FALSE(fromBytes(bytes.data(), 647));
    EXPECT_FALSE(fromBytes(nullptr, 648));
}

TEST(PmMetadata, TextFieldsStopAtTheirWidth)
{
    pm_metadata_type r{};
    std::memcpy(r.camera_name, "ABCDEFGHIJKLMNOP", 16); // full width, no terminator
    r.mac_address[0] = 0xEE;                            // the next field must not leak in
    EXPECT_EQ(fieldText(r.camera_name), "ABCDEFGHIJKLMNOP");
    setFieldText(r.camera_name, "cam");
    EXPECT_EQ(fieldText(r.camera_name), "cam");
    // This byte held "P" before; setFieldText has to clear the whole tail, not just write one
    // terminator.
    EXPECT_EQ(r.camera_name[15], '\0');
    setFieldText(r.camera_name, "a name longer than sixteen");
    // Cut after 16 characters, which again leaves the field without a NUL.
    EXPECT_EQ(fieldText(r.camera_name), "a name longer th");
}

TEST(PmMetadata, GenerationDecidesPlacementUnits)
{
    struct Case {
        const char* model;
        bool older;
    };
    // The markers count at the start or in the middle of the model; lower-case "wd" and an empty
    // model are the newer generation.
    for (const Case& c : {Case{"HS-WD13", true}, Case{"JQ5", true}, Case{"Tolvar 5M", false}, Case{"", false},
                          Case{"wd lower case", false}}) {
        auto r = recordWithModel(c.model);
        r.data_offset = 10;
        EXPECT_EQ(isOlderGeneration(r), c.older) << c.model;
        // The same stored 10 means 10 * 16 = 160 bytes for the older generation and 10 bytes
        // otherwise.
        EXPECT_EQ(placementBytes(r, r.data_offset), c.older ? 160u : 10u) << c.model;
    }
}

TEST(PmMetadata, TriggerDistanceAcrossTheRing)
{
    // The trigger slot lies below the start: 100 slots up to the end of the ring and 100 more from
    // slot 0.
    EXPECT_EQ(triggerDistance(900, 100, 1000), 200u);
    EXPECT_EQ(triggerDistance(100, 900, 1000), 800u);
    EXPECT_EQ(triggerDistance(5, 5, 10), 0u);
    // Hostile values do not wrap in 32 bits before the subtraction.
    EXPECT_EQ(triggerDistance(0xFFFFFFFFu, 1, 0xFFFFFFFFu), 1u);
}

TEST(PmMetadata, BitModeTable)
{
    struct Case {
        uint8_t code;
        int bits;
        const char* text;
    };
    // Codes 34 and 4 share the text "unknown" but differ in depth: 34 has a table row with 10
    // bits, 4 has none and gets 12.
    const Case cases[] = {{0, 8, "low 8"},  {1, 8, "middle 8"}, {2, 8, "upper 8"}, {3, 10, "full 10"},
                          {16, 8, "7:0"},   {20, 8, "11:4"},    {32, 10, "9:0"},   {33, 10, "10:1"},
                          {34, 10, "unknown"}, {35, 10, "11:2"}, {48, 12, "11:0"}, {4, 12, "unknown"},
                          {255, 12, "unknown"}};
    for (const auto& c : cases) {
        EXPECT_EQ(bitModeBits(c.code), c.bits) << int(c.code);
        EXPECT_EQ(bitModeText(c.code), c.text) << int(c.code);
        // "unknown" has no way back to a code, so those cases are left out of the round trip.
        if (std::string(c.text) != "unknown") {
            EXPECT_EQ(bitModeFromText(c.text), c.code);
        }
    }
    EXPECT_FALSE(bitModeFromText("unknown"));
    // It has the "high:low" form but is not in the table; the text is looked up, not computed.
    EXPECT_FALSE(bitModeFromText("12:0"));
}

TEST(PmMetadata, SlotsLutTypeSensorAndGain)
{
    EXPECT_EQ(slotValue(0xFFFF1000u), 4096);
    EXPECT_EQ(slotValue(0x0000F000u), -4096);
    pm_metadata_type r{};
    // 9 lies above kMaxLutType and becomes 5, while 0 must stay 0 because it stands for a record
    // without a display curve.
    r.lut_type = 9;
    EXPECT_EQ(effectiveLutType(r), 5u);
    r.lut_type = 0;
    EXPECT_EQ(effectiveLutType(r), 0u);
    // All four bytes are used, so the text must end by width rather than by a NUL.
    std::memcpy(&r.sensor_type, "AL5C", 4);
    EXPECT_EQ(sensorTypeText(r), "AL5C");
    EXPECT_EQ(sensorGainValue(44), 300);
    EXPECT_EQ(sensorGainValue(144), 400);
    // A value other than the two special codes passes through unchanged.
    EXPECT_EQ(sensorGainValue(150), 150);
}
