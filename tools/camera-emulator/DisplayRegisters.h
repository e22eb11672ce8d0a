#pragma once

#include "CameraConfig.h"
#include "RegisterMap.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>

namespace emu {

// The display settings of both generations (a value outside its range gets 0x8002 and is not
// stored):
//   0xC030         LUT selection: bits 3-0 the slot in use, 0..5 (0 none); other bits kept as written
//   0xC034/0xC038  brightness, contrast 0..200 (100 neutral)
//   0xC03C         gamma: reads default << 16 | current (x 100); a write with bit 31 clear sets the
//                  current value (1..500) and keeps bits 31-16, one with bit 31 set (the camera's
//                  preferences) sets the default (1..500); camera key "gamma_default" (100)
//   0xC040-48      red, green, blue display gains x 256, 16..1024 (0x100)
//   0xC05C         white-balance mode 0..4 (3, normal)
//   0xC274-7C      custom white-balance gains red, green, blue x 4096, 1..65535 (4096)
//   0xC280         custom white balance colour temperature 1000..40000 K (5600)
//   0xC2C0         written as a register, selects the LUT slot 1..5 (1) that the transfer buffer
//                  of the same selector reaches
//
// LUT slots: five blocks of DISPLAY_LUT_BLOCK_BYTES, each starting linear and described "Linear N",
// of the camera's LUT type (byte 31): 0 on the older generation, 1 on a newer monochrome sensor, 2
// on a newer colour sensor. Each curve of that type (one, or red, green and blue) has the knots
// (0,0) and (1023,255) (16 pairs of little-endian 16-bit x, y; unused pairs 0) and the table j/4.
// A WRITEMEM of 0xC2C0 carries a 4-byte big-endian byte offset, then bytes for the selected slot's
// block from that offset (fewer than 5 bytes, or bytes past the block's end: 0x8002). A READMEM of
// 0xC2C0 returns the selected slot (4 bytes, big-endian), then block bytes 0-29 (the description),
// then zeros.
inline constexpr uint32_t REG_LUT_SELECT = 0xC030;
inline constexpr uint32_t REG_GAMMA = 0xC03C;
inline constexpr uint32_t REG_LUT_TRANSFER = 0xC2C0;
inline constexpr int DISPLAY_LUT_SLOTS = 5;
inline constexpr int DISPLAY_LUT_BLOCK_BYTES = 3296;
inline constexpr int DISPLAY_LUT_DESCRIPTION_BYTES = 30;

// Declared after the media table (replaces its rows of the same address).
QList<RegisterDecl> display_registers(const CameraConfig& setup);

class DisplayLutSlots {
public:
    explicit DisplayLutSlots(uint8_t lut_type = 2);

    // The block of a slot (1..5); nothing for another slot.
    std::optional<QByteArray> block(uint32_t slot) const;
    // The description (block bytes 0-29 up to the first NUL).
    QString description(uint32_t slot) const;
    // WRITEMEM payload for the slot: offset, then bytes. Returns the acknowledge status.
    uint16_t write(uint32_t slot, const QByteArray& data);
    // READMEM of count bytes with the slot selected.
    QByteArray read(uint32_t slot, int count) const;

    // A linear block described "Linear N" of a LUT type (above).
    static QByteArray linear_block(int slot, uint8_t lut_type = 2);
    // The LUT type of a camera: 0 older generation, 1 newer with a monochrome sensor, 2 newer colour.
    static uint8_t lut_type_of(const CameraConfig& setup);

private:
    std::array<QByteArray, DISPLAY_LUT_SLOTS> blocks;
};

} // namespace emu
