// The display registers of both generations (ranges, defaults, gamma's two halves) and the display
// LUT slots reached through 0xC2C0.
#include "CameraCodec.h"
#include "CameraConfig.h"
#include "DisplayRegisters.h"
#include "EmulatedCamera.h"

#include <QtEndian>

#include <gtest/gtest.h>

using namespace emu;

namespace {

// The parameter is the generation name, pasted into the configuration text, so each test body runs
// once per generation. The fixture already holds control when a body starts, which lets the tests
// write registers directly.
class DisplayRegistersTest : public ::testing::TestWithParam<const char*> {
protected:
    DisplayRegistersTest() { make(QString()); }

    // Builds a fresh camera, so register values and LUT blocks written earlier are gone
    // afterwards. The extra text lands right after the generation's closing quote and must
    // therefore begin with a comma when it is not empty.
    void make(const QString& extra)
    {
        QString error;
        const auto config = parse_config(QStringLiteral(R"({"cameras": [{"address": "10.77.0.11", "generation": "%1"%2}]})")
                                             .arg(QLatin1StringView(GetParam()), extra)
                                             .toUtf8(),
            &error);
        ASSERT_TRUE(config) << error.toStdString();
        camera = std::make_unique<EmulatedCamera>(config->cameras.first(), 1.0, nullptr);
        // Without control the writes in the tests would be refused for the lock and not for their
        // values.
        ASSERT_EQ(write(0x0A00, 2), 0);
    }

    // Hands the command straight to the camera without encoding a datagram, so length has to be
    // set here to match the payload.
    EmulatedCamera::Reply send(uint16_t code, const QByteArray& payload)
    {
        Command c;
        c.flags = 1;
        c.code = code;
        c.payload = payload;
        c.length = static_cast<uint16_t>(payload.size());
        return camera->handle(c, host);
    }

    // Each value becomes four bytes, high byte first: { 0xC034, 200 } gives 00 00 C0 34 00 00 00
    // C8.
    static QByteArray words(std::initializer_list<uint32_t> values)
    {
        QByteArray bytes;
        for (const uint32_t value : values) {
            QByteArray word(4, '\0');
            qToBigEndian(value, word.data());
            bytes += word;
        }
        return bytes;
    }

    uint16_t write(uint32_t address, uint32_t value) { return send(0x0082, words({ address, value })).status; }
    // A register the camera does not have reads as 0xDEADBEEF, so a comparison fails instead of
    // reading an empty optional.
    uint32_t value(uint32_t address) const { return camera->register_value(address).value_or(0xDEADBEEF); }

    // WRITEMEM of the LUT transfer buffer: offset, then the bytes.
    uint16_t write_lut(uint32_t offset, const QByteArray& bytes)
    {
        return send(0x0086, words({ REG_LUT_TRANSFER, offset }) + bytes).status;
    }

    Requester host { QHostAddress(QStringLiteral("10.77.0.1")), 5827 };
    std::unique_ptr<EmulatedCamera> camera;
};

TEST_P(DisplayRegistersTest, DefaultsAndRanges)
{
    struct Row {
        uint32_t address, initial, lowest, highest;
    };
    const Row rows[] = {
        { 0xC034, 100, 0, 200 }, { 0xC038, 100, 0, 200 }, { 0xC040, 0x100, 16, 1024 }, { 0xC044, 0x100, 16, 1024 },
        { 0xC048, 0x100, 16, 1024 }, { 0xC05C, 3, 0, 4 }, { 0xC274, 4096, 1, 65535 }, { 0xC278, 4096, 1, 65535 },
        { 0xC27C, 4096, 1, 65535 }, { 0xC280, 5600, 1000, 40000 }, { 0xC2C0, 1, 1, 5 },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(QStringLiteral("0x%1").arg(row.address, 0, 16).toStdString());
        EXPECT_EQ(value(row.address), row.initial);
        // The order matters: highest first, then lowest, so that both refusals below must leave
        // lowest in place. For 0xC040 the value goes 256, 1024, 16, and stays 16 after 15 and 1025
        // are refused.
        EXPECT_EQ(write(row.address, row.highest), 0);
        EXPECT_EQ(value(row.address), row.highest);
        EXPECT_EQ(write(row.address, row.lowest), 0);
        // For a lowest of 0 there is no value below, and the unsigned subtraction would wrap to
        // 0xFFFFFFFF.
        if (row.lowest > 0) {
            EXPECT_EQ(write(row.address, row.lowest - 1), 0x8002);
            EXPECT_EQ(value(row.address), row.lowest) << "a refused value is not stored";
        }
        EXPECT_EQ(write(row.address, row.highest + 1), 0x8002);
        EXPECT_EQ(value(row.address), row.lowest);
    }
    // The LUT selection: the slot in bits 3-0 (0 none), other bits kept as written.
    EXPECT_EQ(value(REG_LUT_SELECT), 0u);
    // 0x23 is slot 3 with bit 5 set as well. 0x26 names slot 6, past the five slots, and is
    // refused as a whole.
    EXPECT_EQ(write(REG_LUT_SELECT, 0x23), 0);
    EXPECT_EQ(value(REG_LUT_SELECT), 0x23u);
    EXPECT_EQ(write(REG_LUT_SELECT, 0x26), 0x8002);
    EXPECT_EQ(value(REG_LUT_SELECT), 0x23u);
}

TEST_P(DisplayRegistersTest, GammaKeepsItsDefaultInTheUpperHalf)
{
    EXPECT_EQ(value(REG_GAMMA), (100u << 16) | 100u);
    // A plain write reaches the lower half only. With bit 31 set, as below, the value goes to the
    // upper half and the lower one keeps 80.
    EXPECT_EQ(write(REG_GAMMA, 80), 0);
    EXPECT_EQ(value(REG_GAMMA), (100u << 16) | 80u);
    EXPECT_EQ(write(REG_GAMMA, 0x80000000u | 220), 0) << "the camera's preferences set the default";
    EXPECT_EQ(value(REG_GAMMA), (220u << 16) | 80u);
    for (const uint32_t refused : { 0u, 501u, 0x80000000u, 0x80000000u | 501 }) {
        EXPECT_EQ(write(REG_GAMMA, refused), 0x8002) << refused;
        EXPECT_EQ(value(REG_GAMMA), (220u << 16) | 80u);
    }
    // The configured default fills both halves of the new camera, whose registers know nothing of
    // the writes above.
    make(QStringLiteral(R"(, "gamma_default": 180)"));
    EXPECT_EQ(value(REG_GAMMA), (180u << 16) | 180u);
}

TEST_P(DisplayRegistersTest, LutSlotsTakeBlocksInPiecesAndDescribeThemselves)
{
    for (uint32_t slot = 1; slot <= 5; ++slot) {
        EXPECT_EQ(camera->display_luts().description(slot), QStringLiteral("Linear %1").arg(slot));
        const QByteArray block = *camera->display_luts().block(slot);
        ASSERT_EQ(block.size(), DISPLAY_LUT_BLOCK_BYTES);
        // The curve starts at byte 96, so this is entry 1023. The cast is needed because a signed
        // char would show 255 as -1.
        EXPECT_EQ(static_cast<uint8_t>(block[96 + 1023]), 255);
        EXPECT_EQ(static_cast<uint8_t>(block[96 + 512]), 128);
    }
    // Selects the slot that the following transfers read and write.
    ASSERT_EQ(write(REG_LUT_TRANSFER, 3), 0);
    QByteArray sent(DISPLAY_LUT_BLOCK_BYTES, '\0');
    // The pattern repeats every 256 bytes, and 508 is no multiple of that, so a piece stored one
    // step off would not match.
    for (int i = 0; i < sent.size(); ++i)
        sent[i] = static_cast<char>(i * 7);
    // Ten characters replace ten bytes, which keeps the block at its full size.
    sent.replace(0, 10, "Curve 3   ");
    // mid() shortens the last piece to what is left, so no piece runs past the end of the block.
    for (int offset = 0; offset < sent.size(); offset += 508)
        ASSERT_EQ(write_lut(static_cast<uint32_t>(offset), sent.mid(offset, 508)), 0) << offset;
    EXPECT_EQ(*camera->display_luts().block(3), sent);
    EXPECT_EQ(*camera->display_luts().block(2), DisplayLutSlots::linear_block(2, static_cast<uint8_t>(camera->display_luts().block(2)->at(31)))) << "other slots untouched";

    const auto read = send(0x0084, words({ REG_LUT_TRANSFER, 36 }));
    ASSERT_EQ(read.status, 0);
    // After the first four payload bytes come the slot number (4 bytes), the description (30) and
    // two zeros, 36 in all.
    const QByteArray data = read.payload.mid(4);
    ASSERT_EQ(data.size(), 36);
    EXPECT_EQ(qFromBigEndian<uint32_t>(data.constData()), 3u);
    EXPECT_EQ(data.mid(4, 30), sent.left(30));
    EXPECT_EQ(data.mid(34), QByteArray(2, '\0'));

    // Fewer than 5 bytes, or bytes past the block's end, are refused and change nothing.
    EXPECT_EQ(send(0x0086, words({ REG_LUT_TRANSFER, 0 })).status, 0x8002);
    EXPECT_EQ(write_lut(DISPLAY_LUT_BLOCK_BYTES - 4, QByteArray(5, 'x')), 0x8002);
    // In 32-bit arithmetic this offset plus one byte wraps to 0, so a bounds check on the plain
    // sum would let it through. It must be refused all the same.
    EXPECT_EQ(write_lut(0xFFFFFFFF, QByteArray(1, 'x')), 0x8002);
    EXPECT_EQ(write_lut(DISPLAY_LUT_BLOCK_BYTES - 4, QByteArray(4, 'x')), 0);
    EXPECT_EQ(camera->display_luts().block(3)->right(4), QByteArray(4, 'x'));
}

INSTANTIATE_TEST_SUITE_P(BothGenerations, DisplayRegistersTest, ::testing::Values("older", "newer"));

} // namespace
