// One frame of a packed (DUZ) stream: the 16-byte frame header and the packed pixel bytes.
//
// Frame header (little-endian, no padding): imageNumber uint32 at 0, timeSinceEpoch uint64 (seconds)
// at 4, microSeconds uint32 at 12.
//
// Packed pixels: 8 bits per pixel, width x height bytes row after row without padding. Any other depth
// is cut to 12 bits (v = sample >> 4) and packed two pixels into three bytes:
//   byte 0 = s0 >> 8, byte 1 = (s1 & 0xF0) | ((s0 >> 4) & 0x0F), byte 2 = s1 >> 8,
// the pair p of row r starting at byte floor(3 x (width x r + 2p) / 2); the last pixel of an odd-width
// row is not packed and its bytes stay 0. Size (width x height x 3) / 2.
//
// TIFF-strip input: rows padded to a multiple of 4 bytes; 8 bits: one byte per pixel, stride
// width + (4 - width mod 4) mod 4; deeper: one little-endian uint16 per pixel, stride
// 2 x width + 2 x (width mod 2).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace KX_DUZ_PACKED {

// Packed pixel bytes of one frame, without its header; computed in 64 bits, UINT64_MAX when the
// count does not fit them.
uint64_t packedPixelBytes(uint64_t width, uint64_t height, int32_t bitsPerPixel);
// Row stride in bytes of a TIFF-strip input image.
uint64_t tiffStrideBytes(uint64_t width, int32_t bitsPerPixel);
// Packs a TIFF-strip image into out, which holds packedPixelBytes(width, height, bitsPerPixel) bytes.
// Runs on all OpenMP threads, each a contiguous share; writes every output byte exactly once.
void packTiffImage(const uint8_t* in, uint8_t* out, uint32_t width, uint32_t height, int32_t bitsPerPixel);
// Whether 12-bit packing may use the processor's byte shuffles (where it has them); returns the former
// setting. Both ways give the same bytes; tests pack both ways.
bool setVectorPacking(bool enabled);
// Writes the 16 header bytes.
void encodeFrameHeader(uint8_t* out, uint32_t frameNumber, int64_t timeSeconds, uint32_t timeMicroseconds);

class KxDUZPacked {
public:
    static uint32_t getHeaderSize() { return 16; }

    const uint8_t* getHeader() const { return header.empty() ? nullptr : header.data(); }
    bool isHeaderInitialized() const { return !header.empty(); }
    const uint8_t* getPackedData() const { return packedData.get(); }
    uint32_t getPackedDataSize() const { return packedDataSize; }
    uint32_t getImageWidth() const { return width; }
    uint32_t getImageHeight() const { return height; }
    int32_t getBitsPerPixel() const { return bitsPerPixel; }

    void setHeader(uint32_t frameNumber, int64_t timeSeconds, uint32_t timeMicroseconds);
    // Takes dataLength bytes: a frame header followed by packed pixels (a null dataPtr gives zeros).
    // Refuses (false, nothing changed) a dataLength below 16.
    bool setPackedData(const uint8_t* dataPtr, uint32_t dataLength, uint32_t imageWidth, uint32_t imageHeight,
                       int32_t imageBpp);
    // Packs an unpacked TIFF-strip image; leaves the header empty. When the packed size does not fit in
    // 32 bits or cannot be allocated, no packed data is held afterwards.
    void setTiffImageData(const uint8_t* imagePtr, uint32_t imageWidth, uint32_t imageHeight, int32_t imageBpp);

private:
    std::vector<uint8_t> header;
    std::unique_ptr<uint8_t[]> packedData;
    int32_t bitsPerPixel = 0;
    uint32_t packedDataSize = 0;
    uint32_t height = 0;
    uint32_t width = 0;
};

}  // namespace KX_DUZ_PACKED
