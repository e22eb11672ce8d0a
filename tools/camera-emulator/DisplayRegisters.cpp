/*
 * Declares the camera's display settings as controlled registers and keeps the contents of its
 * display LUT slots. Each register has a write hook that either stores the value or refuses it and
 * leaves the old one in place. The slot blocks live outside the registers: callers pass a slot
 * number to read and write, and both check it again because it may lie outside 1 to 5.
 */
#include "DisplayRegisters.h"

#include "ZcpConstants.h"

#include <QtEndian>

namespace emu {

namespace Z = KX_COMM::ZCP;

namespace {

    constexpr uint32_t REG_BRIGHTNESS = 0xC034;
    constexpr uint32_t REG_CONTRAST = 0xC038;
    constexpr uint32_t REG_WB_MODE = 0xC05C;
    constexpr uint32_t REG_CCT = 0xC280;
    constexpr uint32_t GAMMA_LOWEST = 1;
    constexpr uint32_t GAMMA_HIGHEST = 500;
    constexpr uint32_t SLOT_SELECT_DEFAULT = 1;
    // Block layout: description 0-29, curve type at 31, then per curve 16 knots (x, y as
    // little-endian 16-bit values, 64 bytes) and a table of 1024 one-byte entries.
    constexpr int CURVE_TYPE_OFFSET = 31;
    constexpr int CURVE_TYPE_RGB = 2;
    constexpr int FIRST_CURVE_OFFSET = 32;
    constexpr int KNOT_BYTES = 64;
    constexpr int TABLE_ENTRIES = 1024;
    // Three curves of 1088 bytes after the 32-byte header fill a block exactly: 32 + 3 * 1088 =
    // 3296, which is DISPLAY_LUT_BLOCK_BYTES. These sizes must change together, or linear_block
    // writes past the end.
    constexpr int CURVE_BYTES = KNOT_BYTES + TABLE_ENTRIES;

    // A write hook per range: the value is stored only inside [lowest, highest].
    template <uint32_t lowest, uint32_t highest>
    uint16_t write_in_range(const RegisterContext&, uint32_t value, uint32_t& stored)
    {
        if (value < lowest || value > highest)
            return Z::GEV_STATUS_INVALID_PARAMETER;
        stored = value;
        return Z::GEV_STATUS_SUCCESS;
    }

    uint16_t write_lut_select(const RegisterContext&, uint32_t value, uint32_t& stored)
    {
        // The slot is checked on the low four bits alone, yet the whole value is stored: 0x13
        // selects slot 3 and keeps 0x10, while 0x16 is refused because 6 is above 5.
        if ((value & 0xF) > static_cast<uint32_t>(DISPLAY_LUT_SLOTS))
            return Z::GEV_STATUS_INVALID_PARAMETER;
        stored = value;
        return Z::GEV_STATUS_SUCCESS;
    }

    uint16_t write_gamma(const RegisterContext&, uint32_t value, uint32_t& stored)
    {
        // Bits 16 to 30 of the value are dropped. From a stored 0x00640064 (100 and 100), writing
        // 0x80000078 gives 0x00780064, a default of 120, and writing 0x78 gives 0x00640078, a
        // current value of 120.
        const uint32_t gamma = value & 0xFFFF;
        if (gamma < GAMMA_LOWEST || gamma > GAMMA_HIGHEST)
            return Z::GEV_STATUS_INVALID_PARAMETER;
        if (value & 0x80000000u)
            stored = (gamma << 16) | (stored & 0xFFFF);  // the camera's preferences: the default
        else
            stored = (stored & 0xFFFF0000u) | gamma;
        return Z::GEV_STATUS_SUCCESS;
    }

    RegisterDecl display(uint32_t address, const char* name, uint32_t value, WriteHook on_write)
    {
        return RegisterDecl { address, QLatin1StringView(name), Access::ReadWrite, Guard::Controlled, value, nullptr,
            on_write };
    }

} // namespace

QList<RegisterDecl> display_registers(const CameraConfig& setup)
{
    // Clamped to the range write_gamma accepts, so a configured 0 starts as 1 and the value fits
    // each 16-bit half.
    const uint32_t gamma_default = std::clamp(setup.gamma_default, GAMMA_LOWEST, GAMMA_HIGHEST);
    return {
        display(REG_LUT_SELECT, "lut_select", 0, write_lut_select),
        display(REG_BRIGHTNESS, "brightness", 100, write_in_range<0, 200>),
        display(REG_CONTRAST, "contrast", 100, write_in_range<0, 200>),
        display(REG_GAMMA, "gamma", (gamma_default << 16) | gamma_default, write_gamma),
        display(0xC040, "display_gain_red", 0x100, write_in_range<16, 1024>),
        display(0xC044, "display_gain_green", 0x100, write_in_range<16, 1024>),
        display(0xC048, "display_gain_blue", 0x100, write_in_range<16, 1024>),
        display(REG_WB_MODE, "white_balance_mode", 3, write_in_range<0, 4>),
        display(0xC274, "custom_wb_red", 4096, write_in_range<1, 65535>),
        display(0xC278, "custom_wb_green", 4096, write_in_range<1, 65535>),
        display(0xC27C, "custom_wb_blue", 4096, write_in_range<1, 65535>),
        display(REG_CCT, "custom_wb_cct", 5600, write_in_range<1000, 40000>),
        display(REG_LUT_TRANSFER, "lut_slot_select", SLOT_SELECT_DEFAULT, write_in_range<1, DISPLAY_LUT_SLOTS>),
    };
}

DisplayLutSlots::DisplayLutSlots(uint8_t lut_type)
{
    for (int slot = 1; slot <= DISPLAY_LUT_SLOTS; ++slot)
        blocks[static_cast<size_t>(slot - 1)] = linear_block(slot, lut_type);
}

uint8_t DisplayLutSlots::lut_type_of(const CameraConfig& setup)
{
    // Generation is tested first: an older camera gets 0 whatever its sensor code ends in.
    if (setup.identity.generation() == Generation::Older)
        return 0;
    return setup.sensor_code.endsWith(u'C') ? CURVE_TYPE_RGB : 1;
}

QByteArray DisplayLutSlots::linear_block(int slot, uint8_t lut_type)
{
    QByteArray block(DISPLAY_LUT_BLOCK_BYTES, '\0');
    const QByteArray text = QStringLiteral("Linear %1").arg(slot).toLatin1();
    block.replace(0, text.size(), text);
    block[CURVE_TYPE_OFFSET] = static_cast<char>(lut_type);
    const int curves = lut_type == CURVE_TYPE_RGB ? 3 : 1;
    for (int curve = 0; curve < curves; ++curve) {
        char* knots = block.data() + FIRST_CURVE_OFFSET + curve * CURVE_BYTES;
        // This is the second knot; the first stays (0,0) from the zero fill.
        qToLittleEndian<uint16_t>(TABLE_ENTRIES - 1, knots + 4);
        qToLittleEndian<uint16_t>(255, knots + 6);
        char* table = knots + KNOT_BYTES;
        for (int j = 0; j < TABLE_ENTRIES; ++j)
            table[j] = static_cast<char>(j / 4);
    }
    return block;
}

std::optional<QByteArray> DisplayLutSlots::block(uint32_t slot) const
{
    if (slot < 1 || slot > static_cast<uint32_t>(DISPLAY_LUT_SLOTS))
        return std::nullopt;
    return blocks[slot - 1];
}

QString DisplayLutSlots::description(uint32_t slot) const
{
    const auto data = block(slot);
    if (!data)
        return {};
    const QByteArray field = data->left(DISPLAY_LUT_DESCRIPTION_BYTES);
    const qsizetype end = field.indexOf('\0');
    return QString::fromLatin1(end < 0 ? field : field.left(end));
}

uint16_t DisplayLutSlots::write(uint32_t slot, const QByteArray& data)
{
    if (slot < 1 || slot > static_cast<uint32_t>(DISPLAY_LUT_SLOTS) || data.size() < 5)
        return Z::GEV_STATUS_INVALID_PARAMETER;
    const uint32_t offset = qFromBigEndian<uint32_t>(data.constData());
    const qsizetype count = data.size() - 4;
    // The offset is bounded on its own before the sum. One byte at 3295 fits; at 3296 the first
    // test passes but the sum, 3297, is refused.
    if (offset > static_cast<uint32_t>(DISPLAY_LUT_BLOCK_BYTES)
        || static_cast<qsizetype>(offset) + count > DISPLAY_LUT_BLOCK_BYTES)
        return Z::GEV_STATUS_INVALID_PARAMETER;
    // Puts in as many bytes as it takes out, so the block keeps its length.
    blocks[slot - 1].replace(static_cast<qsizetype>(offset), count, data.mid(4));
    return Z::GEV_STATUS_SUCCESS;
}

QByteArray DisplayLutSlots::read(uint32_t slot, int count) const
{
    QByteArray reply(4, '\0');
    qToBigEndian(slot, reply.data());
    if (const auto data = block(slot))
        reply += data->left(DISPLAY_LUT_DESCRIPTION_BYTES);
    // A valid slot has 34 bytes ready: a count of 40 gets 6 zeros appended, a count of 20 is cut
    // to the slot number and 16 description bytes. An unknown slot gives its number, then zeros.
    if (reply.size() < count)
        reply.append(QByteArray(count - reply.size(), '\0'));
    return reply.left(count);
}

} // namespace emu
