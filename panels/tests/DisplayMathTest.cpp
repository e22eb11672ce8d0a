// The display page's widget-free arithmetic: row scalings, the LUT transfer messages and the 8-bit
// playback LUTs of a LUT block.
#include "DisplayMath.h"

#include <QtEndian>

#include <gtest/gtest.h>

using namespace DISPLAY_MATH;

namespace {

// Each gain row goes from the box value to the register and from there to the slider. The register
// is the gain times 256, rounded, and the slider is a quarter of the register: 0.078 x 256 =
// 19.968 gives 20, and 20 / 4 gives 5.
TEST(DisplayMath, RowScalings)
{
    struct GainRow {
        double spin;
        uint32_t reg;
        int slider;
    };
    for (const GainRow& row : { GainRow { 0.078, 20, 5 }, GainRow { 0.062, 16, 4 }, GainRow { 1.0, 256, 64 },
             GainRow { 4.0, 1024, 256 }, GainRow { 0.078125, 20, 5 }, GainRow { 1.5, 384, 96 } }) {
        EXPECT_EQ(gain_register(row.spin), row.reg) << row.spin;
        EXPECT_EQ(gain_slider(gain_register(row.spin)), row.slider) << row.spin;
    }
    // The camera gets the gamma the box shows (0.29 x 100 is 28.999... in binary).
    struct GammaRow {
        double spin;
        uint32_t reg;
    };
    // 0.57 is a second value whose product falls just under the whole number in binary, so a
    // conversion that cut off the fraction would give 56.
    for (const GammaRow& row : { GammaRow { 0.29, 29 }, GammaRow { 1.5, 150 }, GammaRow { 0.1, 10 },
             GammaRow { 5.0, 500 }, GammaRow { 0.57, 57 }, GammaRow { 1.0, 100 } })
        EXPECT_EQ(gamma_register(row.spin), row.reg) << row.spin;
    // The gamma register carries two values: the current gamma in the low 16 bits and the default
    // in the high 16.
    EXPECT_EQ(gamma_current((100u << 16) | 80u), 80u);
    EXPECT_EQ(gamma_default((100u << 16) | 80u), 100u);
    // Brightness and contrast registers lie 100 above the row value, so row -100 is register 0 and
    // register 200 is row 100.
    EXPECT_EQ(bcg_register(-100), 0u);
    EXPECT_EQ(bcg_row(200), 100);
    // One slider step is 4 / 256 of gain, so step 5 is 20 / 256 = 0.078125.
    EXPECT_DOUBLE_EQ(gain_spin_of_slider(5), 0.078125);
    // The tolerance has to stay below one hundredth, the step between two neighbouring gamma
    // values.
    EXPECT_TRUE(fuzzy_equal(0.29, 29 / 100.0));
    EXPECT_FALSE(fuzzy_equal(0.29, 0.28));
    // HDMI: "Disabled" is 0, a format has bit 31 set; 1080p30 is format 3.
    EXPECT_EQ(hdmi_register(-1), 0u);
    EXPECT_EQ(hdmi_register(3), 0x80000003u);
    EXPECT_EQ(hdmi_item_data(0x80000003u), 3);
    // Without bit 31 the output counts as off, whatever format number the low bits hold.
    EXPECT_EQ(hdmi_item_data(3), -1);
    // 1080 lines are still allowed; the limit is crossed above them.
    EXPECT_TRUE(hdmi_exceeded(1920, 1088));
    EXPECT_FALSE(hdmi_exceeded(1920, 1080));
}

// A message is a 4-byte offset followed by data. Blocks above 512 bytes are cut into pieces of
// 508, so 1120 bytes give 508 + 508 + 104 and a last message of 108; a block of 512 travels whole
// in one message of 516.
TEST(DisplayMath, LutMessages)
{
    struct Row {
        int block_bytes;
        QList<QPair<uint32_t, int>> messages;  // offset, message size
    };
    const Row rows[] = {
        { 3296, { { 0, 512 }, { 508, 512 }, { 1016, 512 }, { 1524, 512 }, { 2032, 512 }, { 2540, 512 }, { 3048, 252 } } },
        { 1120, { { 0, 512 }, { 508, 512 }, { 1016, 108 } } },
        { 512, { { 0, 516 } } },
        { 513, { { 0, 512 }, { 508, 9 } } },
    };
    for (const Row& row : rows) {
        // The pattern takes 256 different values before it repeats and 508 is no multiple of 256,
        // so swapped or shifted pieces would not join to the same block.
        QByteArray block(row.block_bytes, '\0');
        for (int i = 0; i < block.size(); ++i)
            block[i] = static_cast<char>(i * 13);
        const QList<LutMessage> messages = lut_messages(block);
        // The loop below indexes both lists with the same counter, so a difference in length has
        // to stop the test here.
        ASSERT_EQ(messages.size(), row.messages.size()) << row.block_bytes;
        QByteArray joined;
        for (int i = 0; i < messages.size(); ++i) {
            EXPECT_EQ(messages.at(i).offset, row.messages.at(i).first);
            EXPECT_EQ(messages.at(i).message.size(), row.messages.at(i).second);
            EXPECT_EQ(qFromBigEndian<uint32_t>(messages.at(i).message.constData()), row.messages.at(i).first);
            // The four offset bytes are dropped, which leaves the bare data for the comparison
            // with the block.
            joined += messages.at(i).message.mid(4);
        }
        EXPECT_EQ(joined, block) << "the pieces give the block back";
    }
}

// Builds a block with a name, a type and as many table entries as fit in size; the bound in the
// inner loop leaves out entries beyond the end. The size must reach past LUT_TYPE_OFFSET, because
// the name and the type are written without a check.
QByteArray block_of(int size, uint8_t type)
{
    QByteArray block(size, '\0');
    block.replace(0, 8, "Linear 1");
    block[LUT_TYPE_OFFSET] = static_cast<char>(type);
    // Each table entry names its curve and its index: curve c entry i holds (i / 4 + 64 c) & 0xFF.
    for (int curve = 0; curve < 3; ++curve)
        for (int i = 0; i < LUT_TABLE_ENTRIES && LUT_TABLE_OFFSETS[curve] + i < size; ++i)
            block[LUT_TABLE_OFFSETS[curve] + i] = static_cast<char>((i / 4 + 64 * curve) & 0xFF);
    return block;
}

TEST(DisplayMath, PlaybackLutsFromABlock)
{
    QString error;
    // A playback LUT has 256 entries and takes every fourth table entry: entry 4 x i holds i, so
    // the result is the identity.
    const auto gamma = playback_luts(block_of(1120, 1), &error);
    ASSERT_TRUE(gamma) << error.toStdString();
    EXPECT_FALSE(gamma->rgb);
    ASSERT_EQ(gamma->gamma.size(), 256);
    for (int i = 0; i < 256; ++i)
        EXPECT_EQ(gamma->gamma[i], i) << "entry " << 4 * i;
    EXPECT_TRUE(gamma->green.isEmpty());

    const auto rgb = playback_luts(block_of(3296, 2), &error);
    ASSERT_TRUE(rgb) << error.toStdString();
    EXPECT_TRUE(rgb->rgb);
    for (int i = 0; i < 256; ++i) {
        // With three curves the gamma member carries the first one, and green and blue are told
        // apart by their shifts of 64 and 128.
        EXPECT_EQ(rgb->gamma[i], i);
        EXPECT_EQ(rgb->green[i], (i + 64) & 0xFF);
        EXPECT_EQ(rgb->blue[i], (i + 128) & 0xFF);
    }
    EXPECT_EQ(lut_description(block_of(1120, 0)), QStringLiteral("Linear 1"));

    // The size is checked against the type before any table is read.
    for (const auto& [size, type] : { std::pair { 1120, 2 }, std::pair { 3295, 2 }, std::pair { 1119, 1 },
             std::pair { 3297, 0 }, std::pair { 20, 2 }, std::pair { 0, 0 } }) {
        // Cleared in each round, so that a message left by the round before cannot satisfy the
        // check.
        error.clear();
        // Filling the whole array with the type puts it into the type byte too, where there is
        // one, so the size decides the outcome. block_of writes at fixed positions and does not
        // suit sizes such as 0.
        EXPECT_FALSE(playback_luts(QByteArray(size, static_cast<char>(type)), &error)) << size << " type " << type;
        EXPECT_FALSE(error.isEmpty());
    }
    // Type 0 is accepted at the full size as well, and the error pointer may be null.
    EXPECT_TRUE(check_lut_block(block_of(3296, 0), nullptr)) << "one curve in a full-size block";
}

TEST(DisplayMath, LutReadDescription)
{
    // The text starts after the first four bytes and ends at its zero byte.
    QByteArray read(36, '\0');
    read[3] = 3;
    read.replace(4, 9, "My curve\0", 9);
    EXPECT_EQ(lut_read_description(read), QStringLiteral("My curve"));
    QByteArray full(36, 'x');
    // Without a zero byte the text is cut at 30 characters, although 32 bytes follow the first
    // four.
    EXPECT_EQ(lut_read_description(full).size(), 30);
    // A reply of 34 bytes is too short and gives an empty text, even though the whole name lies
    // within it.
    EXPECT_TRUE(lut_read_description(read.left(34)).isEmpty());
}

}  // namespace
