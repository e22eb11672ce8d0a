// Decoding of raw frames: unpacking of packed 10/12-bit samples, the 8-bit word swap, the
// fixed-pattern-noise correction, the reduction to 8 bits and the image header a frame leaves with.

#include "kxRawDrive.h"

#include "Logger.h"
#include "kx_filesystem.h"
#include "kx_video.h"
#include "kxPixmap.h"

#include <algorithm>
#include <cstring>

using KX_RAW_DRIVE::KX_NO_CODEC;
using KX_RAW_DRIVE::paddedRow16;
using KX_RAW_DRIVE::paddedRow8;
using TVK_VIDEO::VIDEO_CODEC;

namespace KX_RAW_DRIVE {

BitModeInfo bitModeInfo(uint8_t bit_mode)
{
    switch (bit_mode) {
    case 0: case 1: case 2:
        return {8, 8, bit_mode};
    case 16: case 17: case 18: case 19: case 20:
        return {8, 8, bit_mode - 16};
    case 3: case 32:
        return {10, 10, 6};
    case 33:
        return {10, 10, 5};
    case 34:
        return {10, 0, 0};
    case 35:
        return {10, 10, 4};
    case 48:
        return {12, 12, 4};
    default:
        return {12, 0, 0};
    }
}

} // namespace KX_RAW_DRIVE

namespace {

constexpr uint32_t COLOUR_SENSORS[] = {0x58334843, 0x4C313343, 0x58394843, 0x58363043, 0x58323143, 0x414C3543};
constexpr uint32_t FOURCC_BAYER8 = 0x31525942;
constexpr uint32_t FOURCC_16 = 0x32525942;
constexpr uint32_t FOURCC_MONO8 = 0x20203859;

bool isColourSensor(uint32_t sensor)
{
    return std::find(std::begin(COLOUR_SENSORS), std::end(COLOUR_SENSORS), sensor) != std::end(COLOUR_SENSORS);
}

uint32_t loadLE32(const uint8_t* p)
{
    uint32_t v = 0;
    std::memcpy(&v, p, 4);
    return v;
}

uint64_t loadLE64(const uint8_t* p)
{
    uint64_t v = 0;
    std::memcpy(&v, p, 8);
    return v;
}

void storeLE16(uint8_t* p, uint16_t v) { std::memcpy(p, &v, 2); }

// Copies height rows from one stride to another (the shorter of the two per row), zero padding.
QByteArray restride(const QByteArray& in, uint64_t fromStride, uint64_t toStride, uint32_t height)
{
    QByteArray out(qsizetype(toStride * height), '\0');
    const uint64_t n = std::min(fromStride, toStride);
    for (uint32_t y = 0; y < height; ++y)
        std::memcpy(out.data() + y * toStride, in.constData() + y * fromStride, size_t(n));
    return out;
}

} // namespace

bool kxRawDrive::startUnpacking(const char* caller, const QByteArray& in, uint32_t perWord, uint32_t wordBytes,
                                uint64_t& words, uint64_t& stride, QByteArray& result)
{
    if (!metadata_ptr) {
        KX_LOG_DEBUG() << caller << "metdata_ptr is nullptr!";
        return false;
    }
    const uint32_t width = metadata_ptr->width, height = metadata_ptr->height;
    words = (uint64_t(width) + perWord - 1) / perWord;
    if (width == 0 || height == 0 || uint64_t(in.size()) < words * wordBytes * height) {
        KX_LOG_ERROR() << caller << "Refused: a frame of" << width << "x" << height << "needs"
                       << words * wordBytes * height << "packed bytes, got" << in.size();
        return false;
    }
    stride = paddedRow16(width);
    if (stride != uint64_t(width) * 2)
        KX_LOG_TRACE() << caller << "Need to 32-bit align the expanded row.";
    result = QByteArray(qsizetype(stride * height), '\0');
    return true;
}

bool kxRawDrive::expand_10Bits(QByteArray& in, QByteArray& out, bool swap)
{
    uint64_t words = 0, stride = 0;
    QByteArray result;
    if (!startUnpacking(Q_FUNC_INFO, in, 3, 4, words, stride, result))
        return false;
    const uint32_t width = metadata_ptr->width, height = metadata_ptr->height;
    const auto* src = reinterpret_cast<const uint8_t*>(in.constData());
    auto* dst = reinterpret_cast<uint8_t*>(result.data());
#pragma omp parallel for schedule(static)
    for (int64_t y = 0; y < int64_t(height); ++y) {
        const uint8_t* row = src + uint64_t(y) * words * 4;
        uint8_t* outRow = dst + uint64_t(y) * stride;
        for (uint64_t w = 0; w < words; ++w) {
            uint32_t word = loadLE32(row + w * 4);
            if (swap)
                word = __builtin_bswap32(word);
            const uint64_t px = w * 3;
            storeLE16(outRow + px * 2, uint16_t(((word >> 20) & 0x3FF) << 6));
            if (px + 1 < width)
                storeLE16(outRow + px * 2 + 2, uint16_t(((word >> 10) & 0x3FF) << 6));
            if (px + 2 < width)
                storeLE16(outRow + px * 2 + 4, uint16_t((word & 0x3FF) << 6));
        }
    }
    out.swap(result);
    return true;
}

bool kxRawDrive::expand_12Bits(QByteArray& in, QByteArray& out, bool halves)
{
    uint64_t words = 0, stride = 0;
    QByteArray result;
    if (!startUnpacking(Q_FUNC_INFO, in, 5, 8, words, stride, result))
        return false;
    const uint32_t width = metadata_ptr->width, height = metadata_ptr->height;
    const auto* src = reinterpret_cast<const uint8_t*>(in.constData());
    auto* dst = reinterpret_cast<uint8_t*>(result.data());
#pragma omp parallel for schedule(static)
    for (int64_t y = 0; y < int64_t(height); ++y) {
        const uint8_t* row = src + uint64_t(y) * words * 8;
        uint8_t* outRow = dst + uint64_t(y) * stride;
        for (uint64_t w = 0; w < words; ++w) {
            uint64_t word = loadLE64(row + w * 8);
            word = halves ? (word << 32) | (word >> 32) : __builtin_bswap64(word);
            const uint64_t px = w * 5;
            const uint64_t n = std::min<uint64_t>(5, width - px);
            for (uint64_t k = 0; k < n; ++k)
                storeLE16(outRow + (px + k) * 2, uint16_t(((word >> (48 - 12 * k)) & 0xFFF) << 4));
        }
    }
    out.swap(result);
    return true;
}

bool kxRawDrive::expandThePixels(QByteArray& data, uint32_t /*size*/, bool swap10, bool halves12)
{
    if (!metadata_ptr) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "metdata_ptr is nullptr!";
        return false;
    }
    const int bits = KX_RAW_DRIVE::bitModeInfo(metadata_ptr->bit_mode).storedBits;
    if (bits == 8) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "No expansion necessary!";
        return true;
    }
    QByteArray tmp;
    const bool ok = bits == 10 ? expand_10Bits(data, tmp, swap10) : expand_12Bits(data, tmp, halves12);
    if (ok)
        data.swap(tmp);
    return ok;
}

bool kxRawDrive::swap8BitFrame(QByteArray& data, uint64_t bytes)
{
    if (!metadata_ptr) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "metdata_ptr is nullptr!";
        return false;
    }
    const uint32_t width = metadata_ptr->width, height = metadata_ptr->height;
    const uint64_t need = paddedRow8(width) * height;
    if (width == 0 || height == 0 || uint64_t(data.size()) < need) {
        KX_LOG_ERROR() << Q_FUNC_INFO << "Refused: an 8-bit frame of" << width << "x" << height << "needs" << need
                       << "bytes, got" << data.size();
        return false;
    }
    byteSwap32(reinterpret_cast<uint8_t*>(data.data()), uint32_t(std::min<uint64_t>({bytes, uint64_t(data.size()), UINT32_MAX & ~3u})));
    return true;
}

void kxRawDrive::applyFPN(QByteArray& frame)
{
    if (correction_table.isEmpty() && !tables_recovered) {
        if (!recoverCT()) {
            KX_LOG_ERROR() << Q_FUNC_INFO << "Unable to load the correction table!";
            return;
        }
    }
    if (correction_table.isEmpty()) {
        KX_LOG_WARN() << Q_FUNC_INFO << "No correction table?!";
        return;
    }
    if (!metadata_ptr) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "metdata_ptr is nullptr!";
        return;
    }
    const auto info = KX_RAW_DRIVE::bitModeInfo(metadata_ptr->bit_mode);
    if (info.fpnBits == 0) {
        KX_LOG_ERROR() << Q_FUNC_INFO << "Unknown bit selection:" << metadata_ptr->bit_mode;
        return;
    }
    const uint32_t width = metadata_ptr->width, height = metadata_ptr->height;
    const uint64_t tableStride = paddedRow8(width);
    const uint64_t imageStride = info.fpnBits == 8 ? paddedRow8(width) : paddedRow16(width);
    const bool gain = !gain_table.isEmpty();
    if (width == 0 || height == 0 || uint64_t(frame.size()) < imageStride * height
        || uint64_t(correction_table.size()) < tableStride * height
        || (gain && uint64_t(gain_table.size()) < tableStride * height)) {
        KX_LOG_ERROR() << Q_FUNC_INFO << "Correction skipped: a frame of" << width << "x" << height << "has"
                       << frame.size() << "bytes, correction table" << correction_table.size() << "gain table"
                       << gain_table.size();
        return;
    }
    auto* img = reinterpret_cast<uint8_t*>(frame.data());
    const auto* ct = reinterpret_cast<const uint8_t*>(correction_table.constData());
    const auto* gt = reinterpret_cast<const uint8_t*>(gain_table.constData());
    const int shift = info.fpnShift;
    const int bits = info.fpnBits;
#pragma omp parallel for schedule(static)
    for (int64_t y = 0; y < int64_t(height); ++y) {
        for (uint32_t x = 0; x < width; ++x) {
            const uint64_t t = uint64_t(y) * tableStride + x;
            const float f = gain ? 1.0f + float(gt[t]) / 128.0f : 1.0f;
            if (bits == 8) {
                uint8_t& p = img[uint64_t(y) * imageStride + x];
                if (p > 251)
                    continue;
                const uint32_t d = uint32_t(ct[t]) >> shift;
                if (p < d) {
                    p = 0;
                } else {
                    const uint32_t v = uint32_t(f * float(p - d));
                    p = uint8_t(std::min<uint32_t>(v, 255));
                }
                continue;
            }
            uint8_t* at = img + uint64_t(y) * imageStride + uint64_t(x) * 2;
            uint16_t p = 0;
            std::memcpy(&p, at, 2);
            if (p > 0xFDBF)
                continue;
            const uint16_t d = uint16_t(uint32_t(ct[t]) << shift);
            uint16_t result = 0;
            if (p >= d) {
                const uint32_t unit = bits == 10 ? 64 : 16;
                const uint32_t limit = bits == 10 ? 1024 : 4096;
                const uint32_t m = uint32_t(f * float((p - d) / unit));
                result = m < limit ? uint16_t(m * unit) : uint16_t(bits == 10 ? 0xFFC0 : 0xFFF0);
            }
            std::memcpy(at, &result, 2);
        }
    }
}

bool kxRawDrive::reduce_to_8Bits(QByteArray& frame, const uint8_t* lut)
{
    if (!metadata_ptr) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "metdata_ptr is nullptr!";
        return false;
    }
    const uint32_t width = metadata_ptr->width, height = metadata_ptr->height;
    const uint64_t inStride = paddedRow16(width), outStride = paddedRow8(width);
    if (width == 0 || height == 0 || uint64_t(frame.size()) < inStride * height) {
        KX_LOG_ERROR() << Q_FUNC_INFO << "Refused: a 16-bit frame of" << width << "x" << height << "needs"
                       << inStride * height << "bytes, got" << frame.size();
        return false;
    }
    QByteArray result(qsizetype(outStride * height), '\0');
    const auto* src = reinterpret_cast<const uint8_t*>(frame.constData());
    auto* dst = reinterpret_cast<uint8_t*>(result.data());
#pragma omp parallel for schedule(static)
    for (int64_t y = 0; y < int64_t(height); ++y) {
        for (uint32_t x = 0; x < width; ++x) {
            const uint8_t high = src[uint64_t(y) * inStride + uint64_t(x) * 2 + 1];
            dst[uint64_t(y) * outStride + x] = lut ? lut[high] : high;
        }
    }
    frame.swap(result);
    return true;
}

VIDEO_CODEC kxRawDrive::getImageHeader(bool force8, VIDEO_CODEC& codec, QByteArray& header)
{
    if (!metadata_ptr) {
        pm_metadata_type scratch {};
        if (!readPmMetadata(&scratch)) {
            KX_LOG_ERROR() << Q_FUNC_INFO << "Unable to load the pm_metadata!";
            return KX_NO_CODEC;
        }
    }
    pm_metadata_type record = *metadata_ptr;
    if (force8)
        record.bit_mode = 2;
    const bool eight = KX_RAW_DRIVE::bitModeInfo(record.bit_mode).storedBits == 8;
    uint32_t code = 0;
    if (isColourSensor(record.sensor_type)) {
        codec = codec == TVK_VIDEO::KX_TIFF_STACK_CODEC ? TVK_VIDEO::KX_TIFF_STACK_CODEC : TVK_VIDEO::KX_DNG_CODEC;
        code = eight ? FOURCC_BAYER8 : FOURCC_16;
    } else if (eight) {
        codec = codec == TVK_VIDEO::KX_TIFF_STACK_CODEC ? TVK_VIDEO::KX_TIFF_STACK_CODEC : TVK_VIDEO::KX_BMP_CODEC;
        code = FOURCC_MONO8;
    } else {
        codec = TVK_VIDEO::KX_TIFF_STACK_CODEC;
        code = FOURCC_16;
    }
    // No image has a side of 0 pixels.
    const auto bytes = record.width == 0 || record.height == 0
        ? nullptr
        : TVK_VIDEO::KxVideo::CreateImageHeader(codec, code, &record);
    if (!bytes || bytes->empty()) {
        KX_LOG_ERROR() << Q_FUNC_INFO << "Unable to get the header information!";
        return KX_NO_CODEC;
    }
    header = QByteArray(reinterpret_cast<const char*>(bytes->data()), qsizetype(bytes->size()));
    return codec;
}

bool kxRawDrive::readFrame(uint32_t frame, bool applyFpn, const uint8_t* lut, bool force8BitMono, VIDEO_CODEC* codec,
                           QByteArray* out)
{
    if (codec == nullptr || out == nullptr) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "Null codec or buffer!";
        return false;
    }
    VIDEO_CODEC requested = *codec;
    *codec = KX_NO_CODEC;
    QByteArray local;
    if (!readRawImage(frame, local)) {
        KX_LOG_WARN() << Q_FUNC_INFO << "Unable to read raw image for frame:" << frame;
        return false;
    }
    if (applyFpn)
        applyFPN(local);
    const bool eightBitMode = KX_RAW_DRIVE::bitModeInfo(metadata_ptr->bit_mode).storedBits == 8;
    bool force8 = false;
    if (force8BitMono) {
        if (eightBitMode) {
            KX_LOG_WARN() << Q_FUNC_INFO << "Caller requested force8BitMono but capture is 8-bit capture! Ignoring request.";
        } else {
            if (!reduce_to_8Bits(local, lut))
                return false;
            force8 = true;
        }
    }
    QByteArray header;
    const VIDEO_CODEC chosen = getImageHeader(force8, requested, header);
    if (chosen == KX_NO_CODEC) {
        KX_LOG_ERROR() << Q_FUNC_INFO << "Unable to get an image header!";
        return false;
    }
    if (!appendImageRows(local, eightBitMode || force8, chosen, header))
        return false;
    *out = header;
    *codec = chosen;
    return true;
}

bool kxRawDrive::appendImageRows(const QByteArray& frame, bool eight, VIDEO_CODEC codec, QByteArray& image)
{
    // Frames here have rows padded to 4 bytes; BMP keeps them, TIFF and DNG take unpadded rows.
    const uint32_t width = metadata_ptr->width, height = metadata_ptr->height;
    const uint64_t have = eight ? paddedRow8(width) : paddedRow16(width);
    const uint64_t want = codec == TVK_VIDEO::KX_BMP_CODEC ? have : uint64_t(width) * (eight ? 1 : 2);
    if (uint64_t(frame.size()) < have * height) {
        KX_LOG_ERROR() << Q_FUNC_INFO << "The frame holds" << frame.size() << "bytes, its image needs" << have * height;
        return false;
    }
    image.append(restride(frame, have, want, height));
    return true;
}

bool kxRawDrive::readFrame(uint32_t frame, bool applyFpn, kxPixmap* pixmap)
{
    if (pixmap == nullptr) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "Null pixmap!";
        return false;
    }
    if (!readRawImage(frame, raw_image)) {
        KX_LOG_WARN() << Q_FUNC_INFO << "Unable to read raw image for frame:" << frame;
        return false;
    }
    if (applyFpn)
        applyFPN(raw_image);
    VIDEO_CODEC codec = KX_NO_CODEC;
    QByteArray header;
    if (getImageHeader(false, codec, header) == KX_NO_CODEC) {
        KX_LOG_ERROR() << Q_FUNC_INFO << "Unable to get an image header!";
        return false;
    }
    QByteArray image = header;
    if (!appendImageRows(raw_image, KX_RAW_DRIVE::bitModeInfo(metadata_ptr->bit_mode).storedBits == 8, codec, image))
        return false;
    const bool loaded = pixmap->load_from_buf(image, codec);
    if (!loaded)
        KX_LOG_ERROR() << Q_FUNC_INFO << "Unable to load the image!";
    return loaded;
}
