#include "KxDUZPacked.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstring>
#include <limits>
#include <new>

#ifdef _OPENMP
#include <omp.h>
#endif
#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace KX_DUZ_PACKED {

namespace {

// The share [first, last) of count items that thread `thread` of `threads` takes: contiguous chunks of
// equal size, the first (count mod threads) threads taking one item more.
struct Share {
    uint64_t first;
    uint64_t last;
};

[[maybe_unused]] Share shareOf(uint64_t count, uint64_t threads, uint64_t thread)
{
    const uint64_t base = count / threads;
    const uint64_t extra = count % threads;
    const uint64_t first = thread * base + std::min(thread, extra);
    return {first, first + base + (thread < extra ? 1 : 0)};
}

// Below this many items a frame is packed on the calling thread: waking the team costs more.
constexpr uint64_t PARALLEL_MIN_ITEMS = 16384;

template <typename Body>
void forEachThreadShare(uint64_t count, Body body)
{
#ifdef _OPENMP
#pragma omp parallel if (count >= PARALLEL_MIN_ITEMS)
    {
        const Share share = shareOf(count, uint64_t(omp_get_num_threads()), uint64_t(omp_get_thread_num()));
        body(share.first, share.last);
    }
#else
    body(uint64_t(0), count);
#endif
}

void pack8(const uint8_t* in, uint8_t* out, uint64_t width, uint64_t height, uint64_t stride)
{
    forEachThreadShare(width * height, [&](uint64_t first, uint64_t last) {
        while (first < last) {
            const uint64_t row = first / width;
            const uint64_t column = first - row * width;
            const uint64_t run = std::min(width - column, last - first);
            std::memcpy(out + first, in + row * stride + column, run);
            first += run;
        }
    });
}

static_assert(std::endian::native == std::endian::little, "the word-wise packing reads little-endian words");

// Three packed bytes of one pair, from the pair's four input bytes as a little-endian word.
inline uint32_t packPairWord(uint32_t w)
{
    return ((w >> 8) & 0xFFu) | ((((w >> 16) & 0xF0u) | ((w >> 4) & 0x0Fu)) << 8) | ((w >> 24) << 16);
}

void packPairsScalar(const uint8_t* src, uint8_t* dst, uint64_t pairs)
{
    // s0 = src[0] | src[1] << 8, s1 = src[2] | src[3] << 8 (little-endian samples). Four pairs at a
    // time: 16 input bytes become 12 output bytes, stored without touching the bytes that follow.
    uint64_t p = 0;
    for (; p + 4 <= pairs; p += 4, src += 16, dst += 12) {
        uint64_t x;
        uint64_t y;
        std::memcpy(&x, src, 8);
        std::memcpy(&y, src + 8, 8);
        const uint64_t low = uint64_t(packPairWord(uint32_t(x))) | uint64_t(packPairWord(uint32_t(x >> 32))) << 24;
        const uint64_t high = uint64_t(packPairWord(uint32_t(y))) | uint64_t(packPairWord(uint32_t(y >> 32))) << 24;
        const uint64_t first = low | high << 48;
        const uint32_t second = uint32_t(high >> 16);
        std::memcpy(dst, &first, 8);
        std::memcpy(dst + 8, &second, 4);
    }
    for (; p < pairs; ++p, src += 4, dst += 3) {
        dst[0] = src[1];
        dst[1] = uint8_t((src[2] & 0xF0) | (src[0] >> 4));
        dst[2] = src[3];
    }
}

#if defined(__x86_64__)
#define TVK_PACK_SSSE3 1
// The same with byte shuffles, four pairs per 16-byte vector. Every group but the last of a run is
// stored as 16 bytes whose last 4 the next group overwrites; the last is stored as 12 bytes, so nothing
// beyond this run (another thread's share) is touched.
__attribute__((target("ssse3"))) inline __m128i packGroupSsse3(const uint8_t* in)
{
    const __m128i highNibbleAt2 = _mm_set1_epi32(int(0xFFF0FFFFu));  // byte 4q+2 keeps its high nibble
    const __m128i lowNibble = _mm_set1_epi8(0x0F);
    // out[3q] = in[4q+1], out[3q+1] = in[4q+2] & 0xF0, out[3q+2] = in[4q+3]
    const __m128i spread = _mm_setr_epi8(1, 2, 3, 5, 6, 7, 9, 10, 11, 13, 14, 15, -1, -1, -1, -1);
    // out[3q+1] |= in[4q] >> 4
    const __m128i lows = _mm_setr_epi8(-1, 0, -1, -1, 4, -1, -1, 8, -1, -1, 12, -1, -1, -1, -1, -1);
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
    const __m128i shifted = _mm_and_si128(_mm_srli_epi16(v, 4), lowNibble);
    return _mm_or_si128(_mm_shuffle_epi8(_mm_and_si128(v, highNibbleAt2), spread), _mm_shuffle_epi8(shifted, lows));
}

__attribute__((target("ssse3"))) void packPairsSsse3(const uint8_t* src, uint8_t* dst, uint64_t pairs)
{
    const auto group = packGroupSsse3;
    uint64_t groups = pairs / 4;
    for (; groups > 1; --groups, src += 16, dst += 12)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), group(src));
    if (groups == 1) {
        const __m128i last = group(src);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(dst), last);
        const uint32_t tail = uint32_t(_mm_cvtsi128_si32(_mm_srli_si128(last, 8)));
        std::memcpy(dst + 8, &tail, 4);
        src += 16;
        dst += 12;
    }
    packPairsScalar(src, dst, pairs % 4);
}
#endif

std::atomic<bool> vectorPacking{true};

void packPairs(const uint8_t* src, uint8_t* dst, uint64_t pairs)
{
#ifdef TVK_PACK_SSSE3
    static const bool ssse3 = __builtin_cpu_supports("ssse3");
    if (ssse3 && vectorPacking.load(std::memory_order_relaxed)) {
        packPairsSsse3(src, dst, pairs);
        return;
    }
#endif
    packPairsScalar(src, dst, pairs);
}

void pack12(const uint8_t* in, uint8_t* out, uint64_t width, uint64_t height, uint64_t stride)
{
    const uint64_t pairsPerRow = width / 2;
    if (pairsPerRow == 0 || height == 0) {
        std::memset(out, 0, packedPixelBytes(width, height, 12));
        return;
    }
    const auto rowStart = [&](uint64_t row) { return (3 * width * row) / 2; };
    forEachThreadShare(pairsPerRow * height, [&](uint64_t first, uint64_t last) {
        while (first < last) {
            const uint64_t row = first / pairsPerRow;
            const uint64_t pair = first - row * pairsPerRow;
            const uint64_t end = std::min(pairsPerRow, pair + (last - first));
            const uint64_t start = rowStart(row);
            packPairs(in + row * stride + 4 * pair, out + start + 3 * pair, end - pair);
            if (end == pairsPerRow) {
                // Bytes an odd row's last pixel would take, up to the next row's first pair.
                const uint64_t written = start + 3 * pairsPerRow;
                std::memset(out + written, 0, rowStart(row + 1) - written);
            }
            first += end - pair;
        }
    });
}

void storeLe32(uint8_t* out, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out[i] = uint8_t(value >> (8 * i));
}

}  // namespace

bool setVectorPacking(bool enabled)
{
    return vectorPacking.exchange(enabled);
}

uint64_t packedPixelBytes(uint64_t width, uint64_t height, int32_t bitsPerPixel)
{
    constexpr uint64_t most = std::numeric_limits<uint64_t>::max();
    if (height != 0 && width > most / height)
        return most;
    const uint64_t pixels = width * height;
    if (bitsPerPixel == 8)
        return pixels;
    // (pixels x 3) / 2 as pixels + pixels / 2: pixels x 3 wraps in 64 bits for frames near 2^32 a side.
    const uint64_t half = pixels / 2;
    return pixels > most - half ? most : pixels + half;
}

uint64_t tiffStrideBytes(uint64_t width, int32_t bitsPerPixel)
{
    return bitsPerPixel == 8 ? width + (4 - width % 4) % 4 : 2 * width + 2 * (width % 2);
}

void packTiffImage(const uint8_t* in, uint8_t* out, uint32_t width, uint32_t height, int32_t bitsPerPixel)
{
    if (bitsPerPixel == 8) {
        if (width != 0 && height != 0)
            pack8(in, out, width, height, tiffStrideBytes(width, 8));
    } else {
        pack12(in, out, width, height, tiffStrideBytes(width, bitsPerPixel));
    }
}

void encodeFrameHeader(uint8_t* out, uint32_t frameNumber, int64_t timeSeconds, uint32_t timeMicroseconds)
{
    storeLe32(out, frameNumber);
    storeLe32(out + 4, uint32_t(uint64_t(timeSeconds)));
    storeLe32(out + 8, uint32_t(uint64_t(timeSeconds) >> 32));
    storeLe32(out + 12, timeMicroseconds);
}

void KxDUZPacked::setHeader(uint32_t frameNumber, int64_t timeSeconds, uint32_t timeMicroseconds)
{
    header.resize(getHeaderSize());
    encodeFrameHeader(header.data(), frameNumber, timeSeconds, timeMicroseconds);
}

bool KxDUZPacked::setPackedData(const uint8_t* dataPtr, uint32_t dataLength, uint32_t imageWidth,
                                uint32_t imageHeight, int32_t imageBpp)
{
    if (dataLength < getHeaderSize())
        return false;
    width = imageWidth;
    height = imageHeight;
    bitsPerPixel = imageBpp;
    packedDataSize = dataLength - getHeaderSize();
    if (packedDataSize == 0)
        return true;
    header.resize(getHeaderSize());
    packedData.reset(new uint8_t[packedDataSize]);
    if (dataPtr) {
        std::memcpy(header.data(), dataPtr, getHeaderSize());
        std::memcpy(packedData.get(), dataPtr + getHeaderSize(), packedDataSize);
    } else {
        std::fill(header.begin(), header.end(), uint8_t(0));
        std::memset(packedData.get(), 0, packedDataSize);
    }
    return true;
}

void KxDUZPacked::setTiffImageData(const uint8_t* imagePtr, uint32_t imageWidth, uint32_t imageHeight,
                                   int32_t imageBpp)
{
    width = imageWidth;
    height = imageHeight;
    bitsPerPixel = imageBpp;
    packedData.reset();
    packedDataSize = 0;
    const uint64_t size = packedPixelBytes(imageWidth, imageHeight, imageBpp);
    if (size > std::numeric_limits<uint32_t>::max() || !imagePtr)
        return;
    // Packing writes every output byte, so the array is not zero-filled first.
    uint8_t* data = new (std::nothrow) uint8_t[size];
    if (!data)
        return;
    packedData.reset(data);
    packedDataSize = uint32_t(size);
    packTiffImage(imagePtr, data, imageWidth, imageHeight, imageBpp);
}

}  // namespace KX_DUZ_PACKED
