/*
 * Reads unsigned integers of one to four bytes, and writes those of two to four, at a byte offset
 * in a span, most significant byte first whatever the host's own order. Loads join bytes by
 * shifting and stores split a value the same way, so neither needs an aligned address. Beyond the
 * asserts nothing checks the offset.
 */
#pragma once

// Explicit big-endian (network order) loads and stores over byte spans. Callers check the length
// before they load; the loads assert it in debug builds.

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <span>

namespace KX_STREAM {

inline uint8_t load_u8(std::span<const std::byte> bytes, std::size_t offset)
{
    assert(offset + 1 <= bytes.size());
    return static_cast<uint8_t>(bytes[offset]);
}

inline uint16_t load_be16(std::span<const std::byte> bytes, std::size_t offset)
{
    assert(offset + 2 <= bytes.size());
    // The bytes are widened to unsigned before the shift: 0x12 followed by 0x34 gives 0x1200 |
    // 0x34 = 0x1234.
    return static_cast<uint16_t>((static_cast<unsigned>(bytes[offset]) << 8) | static_cast<unsigned>(bytes[offset + 1]));
}

inline uint32_t load_be24(std::span<const std::byte> bytes, std::size_t offset)
{
    assert(offset + 3 <= bytes.size());
    return (static_cast<uint32_t>(bytes[offset]) << 16) | (static_cast<uint32_t>(bytes[offset + 1]) << 8)
        | static_cast<uint32_t>(bytes[offset + 2]);
}

inline uint32_t load_be32(std::span<const std::byte> bytes, std::size_t offset)
{
    assert(offset + 4 <= bytes.size());
    return (static_cast<uint32_t>(bytes[offset]) << 24) | (static_cast<uint32_t>(bytes[offset + 1]) << 16)
        | (static_cast<uint32_t>(bytes[offset + 2]) << 8) | static_cast<uint32_t>(bytes[offset + 3]);
}

inline void store_be16(std::span<std::byte> bytes, std::size_t offset, uint16_t value)
{
    assert(offset + 2 <= bytes.size());
    bytes[offset] = static_cast<std::byte>(value >> 8);
    bytes[offset + 1] = static_cast<std::byte>(value);
}

// Bits 24 to 31 of the value are dropped: 0x01020304 is stored as 02 03 04.
inline void store_be24(std::span<std::byte> bytes, std::size_t offset, uint32_t value)
{
    assert(offset + 3 <= bytes.size());
    bytes[offset] = static_cast<std::byte>(value >> 16);
    bytes[offset + 1] = static_cast<std::byte>(value >> 8);
    bytes[offset + 2] = static_cast<std::byte>(value);
}

inline void store_be32(std::span<std::byte> bytes, std::size_t offset, uint32_t value)
{
    assert(offset + 4 <= bytes.size());
    bytes[offset] = static_cast<std::byte>(value >> 24);
    bytes[offset + 1] = static_cast<std::byte>(value >> 16);
    bytes[offset + 2] = static_cast<std::byte>(value >> 8);
    bytes[offset + 3] = static_cast<std::byte>(value);
}

}  // namespace KX_STREAM
