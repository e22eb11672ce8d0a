// Decoding of raw frames: unpacking of packed 10/12-bit samples, the 8-bit word swap, the
// fixed-pattern-noise correction, the reduction to 8 bits and the image header a frame leaves with.

#include "kxRawDrive.h"

#include "Logger.h"
#include "kx_filesystem.h"
#include "kx_video.h"
#include "kxPixmap.h"

#include <algorithm>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

using KX_RAW_DRIVE::KX_NO_CODEC;
using KX_RAW_DRIVE::paddedRow16;
using KX_RAW_DRIVE::paddedRow8;
using TVK_VIDEO::VIDEO_CODEC;

namespace KX_RAW_DRIVE {

// Gives the stored sample width, the width the correction works in and the shift applied to a
// table byte. For 8-bit modes the shift goes right: in mode 18 a table byte of 200 counts as 200
// >> 2 = 50. For the deeper modes it goes left into the 16-bit sample: in mode 33, 200 << 5 =
// 6400, which is 100 units of a 10-bit sample.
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
        // A correction width of 0 makes applyFPN leave the frame as it is, while unpacking still
        // works from the stored width.
        return {10, 0, 0};
    case 35:
        return {10, 10, 4};
    case 48:
        return {12, 12, 4};
    default:
        // Any mode not listed above is unpacked as 12-bit and gets no correction.
        return {12, 0, 0};
    }
}

} // namespace KX_RAW_DRIVE

namespace {

// Compared whole with the record's sensor_type. A sensor missing from this list is handled as
// monochrome, so getImageHeader picks BMP or TIFF for it where a listed one gets DNG.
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
    // Copied with memcpy because a packed row has no guaranteed alignment. The value comes out in
    // host byte order, which is little-endian on the x86 targets that the vector forms are built
    // for.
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
    // An 8-bit row of width 5 is held in 8 bytes; going to a stride of 5 copies 5 bytes and drops
    // the 3 of padding. The caller must have checked that the input holds fromStride * height
    // bytes, as appendImageRows does.
    const uint64_t n = std::min(fromStride, toStride);
    for (uint32_t y = 0; y < height; ++y)
        std::memcpy(out.data() + y * toStride, in.constData() + y * fromStride, size_t(n));
    return out;
}

// The plain forms, one row at a time.
void expandRow10(const uint8_t* row, uint8_t* outRow, uint64_t from, uint64_t words, uint32_t width, bool swap)
{
    // Each 32-bit word holds three samples, the first in bits 20-29, and its top two bits are
    // ignored. Samples are left-aligned in 16 bits: the word 0x3FF00001 gives 0xFFC0, 0 and
    // 0x0040. The loop starts at the word where the vector form stopped.
    for (uint64_t w = from; w < words; ++w) {
        uint32_t word = loadLE32(row + w * 4);
        if (swap)
            word = __builtin_bswap32(word);
        // The first sample of a word is inside the row because words is width / 3 rounded up; the
        // other two need a check. With width 4, word 1 starts at sample 3 and stores just that
        // one, so nothing is written beyond the row.
        const uint64_t px = w * 3;
        storeLE16(outRow + px * 2, uint16_t(((word >> 20) & 0x3FF) << 6));
        if (px + 1 < width)
            storeLE16(outRow + px * 2 + 2, uint16_t(((word >> 10) & 0x3FF) << 6));
        if (px + 2 < width)
            storeLE16(outRow + px * 2 + 4, uint16_t((word & 0x3FF) << 6));
    }
}

void expandRow12(const uint8_t* row, uint8_t* outRow, uint64_t from, uint64_t words, uint32_t width, bool halves)
{
    // Each 64-bit word holds five samples, the first in bits 48-59, with the top four bits
    // ignored. Each is shifted left by 4, so a full-scale 0xFFF becomes 0xFFF0.
    for (uint64_t w = from; w < words; ++w) {
        uint64_t word = loadLE64(row + w * 8);
        // Two storage orders lead to the same layout: either the 32-bit halves are exchanged with
        // their bytes left in order, or all eight bytes are reversed.
        word = halves ? (word << 32) | (word >> 32) : __builtin_bswap64(word);
        const uint64_t px = w * 5;
        // The last word may be partly used: with width 7, word 1 starts at sample 5 and gives 2
        // samples. The subtraction can't wrap, since words is width / 5 rounded up.
        const uint64_t n = std::min<uint64_t>(5, width - px);
        for (uint64_t k = 0; k < n; ++k)
            storeLE16(outRow + (px + k) * 2, uint16_t(((word >> (48 - 12 * k)) & 0xFFF) << 4));
    }
}

// A 16-bit sample inside a byte buffer.
using Sample16 = uint16_t __attribute__((may_alias, aligned(1)));

// The correction of one row. A sample above the top of the range stays, one below its offset
// becomes 0, the rest are scaled by the gain 1 + g / 128 (1 without a gain table) in units of the
// stored bits and kept in range. In single precision (1 + g / 128) × u is exact for every unit
// count u the frames hold (at most 9 + 12 significant bits), so its truncation to an integer is
// u + (g × u) / 128 rounded down, which is what is computed here, in integers.
template <bool GAIN>
void correctRow8(uint8_t* row, const uint8_t* ct, const uint8_t* gt, uint32_t from, uint32_t width, int shift)
{
    for (uint32_t x = from; x < width; ++x) {
        const uint32_t p = row[x];
        // Samples of 252 and above skip the offset as well as the gain, so a near-white pixel
        // isn't darkened by its table entry.
        if (p > 251)
            continue;
        const uint32_t d = uint32_t(ct[x]) >> shift;
        const uint32_t u = p >= d ? p - d : 0;
        // With p = 200, a table byte of 40, shift 2 and g = 32: d = 10, u = 190, and 190 + (32 *
        // 190 >> 7) = 190 + 47 = 237. The sum can pass 255, hence the cap before the narrowing
        // store.
        const uint32_t m = GAIN ? u + ((uint32_t(gt[x]) * u) >> 7) : u;
        row[x] = uint8_t(std::min<uint32_t>(m, 255));
    }
}

// Works on left-aligned samples, in units of 64 for 10 bits and of 16 for 12 bits. Must give the
// same results as correctRow16Avx2, because one row can be finished by both.
template <int BITS, bool GAIN>
void correctRow16(Sample16* row, const uint8_t* ct, const uint8_t* gt, uint32_t from, uint32_t width, int shift)
{
    constexpr int UNIT_SHIFT = 16 - BITS;
    constexpr uint32_t LIMIT = 1u << BITS;
    for (uint32_t x = from; x < width; ++x) {
        const uint32_t p = row[x];
        // The limit is the same for both depths: samples from 0xFDC0 up stay, which is 1015 of
        // 1023 in 10-bit units and 4060 of 4095 in 12-bit units.
        if (p > 0xFDBF)
            continue;
        const uint32_t d = uint16_t(uint32_t(ct[x]) << shift);
        // The offset may be a fraction of a unit, and the remainder is rounded down. For 10 bits,
        // p = 16384 (256 units) with a table byte of 3 and shift 4 gives d = 48, then 16336 >> 6 =
        // 255.
        const uint32_t u = p >= d ? (p - d) >> UNIT_SHIFT : 0;
        const uint32_t m = GAIN ? u + ((uint32_t(gt[x]) * u) >> 7) : u;
        // The cap comes before the shift: a 10-bit result of 1100 units shifted by 6 would be
        // 70400 and wrap in 16 bits, turning a bright pixel dark. Capped, it becomes 1023 << 6 =
        // 0xFFC0.
        row[x] = uint16_t(std::min(m, LIMIT - 1) << UNIT_SHIFT);
    }
}

#if defined(__x86_64__)
#define KX_RAW_AVX2 1

bool haveAvx2()
{
    // Asked once and kept. The AVX2 functions are compiled for that instruction set whatever the
    // build flags, so a caller must test this first; on a processor without it they would stop the
    // program with an illegal instruction.
    static const bool have = __builtin_cpu_supports("avx2");
    return have;
}

// The same, 32 (8-bit) or 16 (16-bit) samples at a time in 16-bit lanes: the saturating
// subtraction gives 0 below the offset, and (g × u) / 128 is the high half of (g × 2^(9 - s)) ×
// (u × 2^s) for u × 2^s < 2^16. Gives the samples done.
template <bool GAIN>
__attribute__((target("avx2"))) uint32_t correctRow8Avx2(uint8_t* row, const uint8_t* ct, const uint8_t* gt,
                                                         uint32_t width, int shift)
{
    const __m128i count = _mm_cvtsi32_si128(shift);
    const __m256i top = _mm256_set1_epi8(char(252));
    const __m256i low = _mm256_set1_epi16(0x00FF);
    uint32_t x = 0;
    // Takes whole blocks of 32 and so stays within the row. With width 100 it stops at 96, and
    // correctRow8 does samples 96 to 99 from the returned index.
    for (; x + 32 <= width; x += 32) {
        const __m256i p = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(row + x));
        const __m256i c = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(ct + x));
        // bytes shifted right: as 16-bit lanes, then the bits that crossed from the upper byte cleared
        const __m256i d = _mm256_and_si256(_mm256_srl_epi16(c, count),
                                           _mm256_set1_epi8(char(0xFF >> shift)));
        __m256i m = _mm256_subs_epu8(p, d);
        if (GAIN) {
            const __m256i g = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(gt + x));
            // AVX2 has no 8-bit multiply, so even and odd bytes are spread over two sets of 16-bit
            // lanes. The largest product, 255 * 255 = 65025, still fits a lane.
            const __m256i uLo = _mm256_and_si256(m, low), uHi = _mm256_srli_epi16(m, 8);
            const __m256i gLo = _mm256_and_si256(g, low), gHi = _mm256_srli_epi16(g, 8);
            // products below 2^16; the sums below 2^10, kept to 255 by the pack
            const __m256i lo = _mm256_add_epi16(uLo, _mm256_srli_epi16(_mm256_mullo_epi16(gLo, uLo), 7));
            const __m256i hi = _mm256_add_epi16(uHi, _mm256_srli_epi16(_mm256_mullo_epi16(gHi, uHi), 7));
            const __m256i loByte = _mm256_min_epu16(lo, low), hiByte = _mm256_min_epu16(hi, low);
            // Odd bytes go back to the upper half of their lanes. This needs both halves already
            // limited to 255, or a carry from an even sample would spoil its neighbour.
            m = _mm256_or_si256(loByte, _mm256_slli_epi16(hiByte, 8));
        }
        // p > 251 stays
        const __m256i keep = _mm256_cmpeq_epi8(_mm256_max_epu8(p, top), p);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(row + x), _mm256_blendv_epi8(m, p, keep));
    }
    return x;
}

template <int BITS, bool GAIN>
__attribute__((target("avx2"))) uint32_t correctRow16Avx2(Sample16* row, const uint8_t* ct, const uint8_t* gt,
                                                          uint32_t width, int shift)
{
    constexpr int UNIT_SHIFT = 16 - BITS;
    const __m128i count = _mm_cvtsi32_si128(shift);
    const __m256i unitMask = _mm256_set1_epi16(int16_t(0xFFFF << UNIT_SHIFT));
    const __m256i limit = _mm256_set1_epi16(int16_t((1 << BITS) - 1));
    const __m256i top = _mm256_set1_epi16(int16_t(0xFDC0));
    uint32_t x = 0;
    for (; x + 16 <= width; x += 16) {
        const __m256i p = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(row + x));
        const __m256i c = _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(ct + x)));
        const __m256i d = _mm256_sll_epi16(c, count);
        // The mask drops fractions of a unit, matching the right shift in correctRow16, but leaves
        // the units in place at the top of the lane, as the high-half multiply below needs them.
        const __m256i scaledUnits = _mm256_and_si256(_mm256_subs_epu16(p, d), unitMask); // u << UNIT_SHIFT
        __m256i out = scaledUnits;
        if (GAIN) {
            const __m256i g = _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(gt + x)));
            // For 10 bits, g = 64 and u = 500: (64 << 3) * (500 << 6) = 512 * 32000 = 16384000,
            // whose high half is 250, the same as 64 * 500 / 128.
            const __m256i extra = _mm256_mulhi_epu16(_mm256_slli_epi16(g, 9 - UNIT_SHIFT), scaledUnits);
            // The sum reaches at most 4095 + 8158 = 12253 for 12 bits, so it can't wrap before the
            // minimum is taken.
            const __m256i m = _mm256_min_epu16(_mm256_add_epi16(_mm256_srli_epi16(scaledUnits, UNIT_SHIFT), extra), limit);
            out = _mm256_slli_epi16(m, UNIT_SHIFT);
        }
        // p > 0xFDBF stays
        const __m256i keep = _mm256_cmpeq_epi16(_mm256_max_epu16(p, top), p);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(row + x), _mm256_blendv_epi8(out, p, keep));
    }
    return x;
}
#endif

// Every row of a frame: the vector form as far as it goes, the plain form for the rest.
template <int BITS, bool GAIN>
void correctRows(uint8_t* img, const uint8_t* ct, const uint8_t* gt, uint32_t width, uint32_t height,
                 uint64_t imageStride, uint64_t tableStride, int shift)
{
#if KX_RAW_AVX2
    const bool simd = haveAvx2();
#endif
#pragma omp parallel for schedule(static)
    // Threads share the tables for reading and each writes just the rows it was given, so the rows
    // can be done in any order. The row index is widened to 64 bits before the strides are
    // multiplied in.
    for (int64_t y = 0; y < int64_t(height); ++y) {
        uint8_t* row = img + uint64_t(y) * imageStride;
        const uint8_t* ctRow = ct + uint64_t(y) * tableStride;
        const uint8_t* gtRow = GAIN ? gt + uint64_t(y) * tableStride : nullptr;
        // Stays 0 when the vector form isn't built in or the processor lacks it, and the plain
        // form then does the whole row.
        uint32_t from = 0;
        if constexpr (BITS == 8) {
#if KX_RAW_AVX2
            if (simd)
                from = correctRow8Avx2<GAIN>(row, ctRow, gtRow, width, shift);
#endif
            correctRow8<GAIN>(row, ctRow, gtRow, from, width, shift);
        } else {
            auto* row16 = reinterpret_cast<Sample16*>(row);
#if KX_RAW_AVX2
            if (simd)
                from = correctRow16Avx2<BITS, GAIN>(row16, ctRow, gtRow, width, shift);
#endif
            correctRow16<BITS, GAIN>(row16, ctRow, gtRow, from, width, shift);
        }
    }
}

#if defined(__x86_64__) || defined(__i386__)
#define KX_RAW_SSSE3 1

bool haveSsse3()
{
    // The same rule as for haveAvx2: the SSSE3 functions may be called only when this is true.
    static const bool have = __builtin_cpu_supports("ssse3");
    return have;
}

// Byte shuffles for 16 input bytes: output sample n takes two bytes of the word it lies in. In a
// 12-bit word (as a 64-bit number, after the reordering) sample k lies at bits 48 - 12k; the two
// bytes holding it are shifted left by 4 (k = 0, 2, 4) or masked (k = 1, 3). In a 10-bit word
// sample k lies at bits 20 - 10k and the two bytes are multiplied by 4, 16 or 64, then masked.
struct Shuffle {
    // Two index sets because 16 input bytes hold more samples than the eight that fit one
    // register: the first set gives the leading eight samples, the second the last eight. The
    // alignment is required by the aligned loads in the row functions.
    alignas(16) uint8_t index[2][16];
    alignas(16) uint16_t factor[2][8]; // 12-bit: 0 = mask, 1 = shift; 10-bit: the multiplier
};

Shuffle shuffle12(bool halves)
{
    static constexpr int LOW_BYTE[5] = {6, 4, 3, 1, 0};
    Shuffle s {};
    for (int v = 0; v < 2; ++v) {
        for (int m = 0; m < 8; ++m) {
            // The second set starts at sample 2, so that it ends at sample 9, the last of the two
            // words. Sample 7, for example, is sample k = 2 of word w = 1.
            const int n = v * 2 + m, w = n / 5, k = n % 5;
            for (int b = 0; b < 2; ++b) {
                const int j = LOW_BYTE[k] + b;
                // j counts bytes in the reordered word and is mapped back to where that byte is
                // stored. Sample 7 needs bytes 3 and 4 of word 1: stored bytes 15 and 8 with
                // exchanged halves, 12 and 11 with reversed bytes.
                s.index[v][2 * m + b] = uint8_t(w * 8 + (halves ? (j + 4) % 8 : 7 - j));
            }
            s.factor[v][m] = k == 1 || k == 3 ? 0 : 1;
        }
    }
    return s;
}

Shuffle shuffle10(bool swap)
{
    static constexpr int LOW_BYTE[3] = {2, 1, 0};
    // SSSE3 can't shift each 16-bit lane by its own amount, so a multiplication does it. Sample 0
    // sits at bit 4 of its two bytes and needs 2 more places (4), sample 1 at bit 2 needs 4 (16),
    // sample 2 at bit 0 needs 6 (64).
    static constexpr uint16_t FACTOR[3] = {4, 16, 64};
    Shuffle s {};
    for (int v = 0; v < 2; ++v) {
        for (int m = 0; m < 8; ++m) {
            // The second set starts at sample 4 and ends at 11, the last sample of the four words.
            const int n = v * 4 + m, w = n / 3, k = n % 3;
            for (int b = 0; b < 2; ++b) {
                const int j = LOW_BYTE[k] + b;
                s.index[v][2 * m + b] = uint8_t(w * 4 + (swap ? 3 - j : j));
            }
            s.factor[v][m] = FACTOR[k];
        }
    }
    return s;
}

// 16 packed bytes (two words) at a time give 10 samples, stored as samples 0-7 and 2-9.
__attribute__((target("ssse3"))) uint64_t expandRow12Ssse3(const uint8_t* row, uint8_t* outRow, uint64_t words,
                                                          uint32_t width, const Shuffle& s)
{
    const __m128i i0 = _mm_load_si128(reinterpret_cast<const __m128i*>(s.index[0]));
    const __m128i i1 = _mm_load_si128(reinterpret_cast<const __m128i*>(s.index[1]));
    // Turns the 0 and 1 flags into lanes of all zeros or all ones, so that pick can choose between
    // shifting and masking without a branch.
    const __m128i shift0 = _mm_cmpeq_epi16(_mm_load_si128(reinterpret_cast<const __m128i*>(s.factor[0])), _mm_set1_epi16(1));
    const __m128i shift1 = _mm_cmpeq_epi16(_mm_load_si128(reinterpret_cast<const __m128i*>(s.factor[1])), _mm_set1_epi16(1));
    const __m128i mask = _mm_set1_epi16(int16_t(0xFFF0));
    const auto pick = [&](__m128i a, __m128i shift) {
        return _mm_or_si128(_mm_and_si128(shift, _mm_slli_epi16(a, 4)), _mm_andnot_si128(shift, _mm_and_si128(a, mask)));
    };
    uint64_t w = 0;
    // The second condition demands that both words be full, so the 20 bytes written lie within the
    // row's samples. With width 23 there are 5 words: this loop does 4, and expandRow12 takes the
    // last one with its 3 samples.
    for (; w + 2 <= words && (w + 2) * 5 <= width; w += 2) {
        const __m128i in = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + w * 8));
        const __m128i b = pick(_mm_shuffle_epi8(in, i1), shift1);
        const __m128i a = pick(_mm_shuffle_epi8(in, i0), shift0);
        // The two stores overlap in samples 2 to 7, for which both registers hold equal values, so
        // their order doesn't matter. The 10 samples fill exactly 20 bytes.
        _mm_storeu_si128(reinterpret_cast<__m128i*>(outRow + w * 10 + 4), b);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(outRow + w * 10), a);
    }
    return w;
}

// 16 packed bytes (four words) at a time give 12 samples, stored as samples 0-7 and 4-11.
__attribute__((target("ssse3"))) uint64_t expandRow10Ssse3(const uint8_t* row, uint8_t* outRow, uint64_t words,
                                                          uint32_t width, const Shuffle& s)
{
    const __m128i i0 = _mm_load_si128(reinterpret_cast<const __m128i*>(s.index[0]));
    const __m128i i1 = _mm_load_si128(reinterpret_cast<const __m128i*>(s.index[1]));
    const __m128i f0 = _mm_load_si128(reinterpret_cast<const __m128i*>(s.factor[0]));
    const __m128i f1 = _mm_load_si128(reinterpret_cast<const __m128i*>(s.factor[1]));
    const __m128i mask = _mm_set1_epi16(int16_t(0xFFC0));
    uint64_t w = 0;
    // All four words must be full. With width 13 there are 5 words: the loop does 4 of them and
    // leaves sample 12, alone in the last word, to expandRow10.
    for (; w + 4 <= words && (w + 4) * 3 <= width; w += 4) {
        const __m128i in = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + w * 4));
        // The multiplication keeps the low 16 bits, so bits of the neighbouring sample above fall
        // off the top; the mask then clears those of the neighbour below.
        const __m128i b = _mm_and_si128(_mm_mullo_epi16(_mm_shuffle_epi8(in, i1), f1), mask);
        const __m128i a = _mm_and_si128(_mm_mullo_epi16(_mm_shuffle_epi8(in, i0), f0), mask);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(outRow + w * 6 + 8), b);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(outRow + w * 6), a);
    }
    return w;
}

// Reverses the bytes of each 32-bit word, 64 bytes at a time; gives the words done.
__attribute__((target("ssse3"))) uint64_t byteSwapSsse3(uint8_t* data, uint64_t words)
{
    const __m128i reverse = _mm_setr_epi8(3, 2, 1, 0, 7, 6, 5, 4, 11, 10, 9, 8, 15, 14, 13, 12);
    uint64_t i = 0;
    // Works in place on blocks of 16 words and needs no alignment. Up to 15 words are left to the
    // caller, which goes on from the returned count.
    for (; i + 16 <= words; i += 16) {
        auto* at = reinterpret_cast<__m128i*>(data + i * 4);
        const __m128i a = _mm_loadu_si128(at), b = _mm_loadu_si128(at + 1);
        const __m128i c = _mm_loadu_si128(at + 2), d = _mm_loadu_si128(at + 3);
        _mm_storeu_si128(at, _mm_shuffle_epi8(a, reverse));
        _mm_storeu_si128(at + 1, _mm_shuffle_epi8(b, reverse));
        _mm_storeu_si128(at + 2, _mm_shuffle_epi8(c, reverse));
        _mm_storeu_si128(at + 3, _mm_shuffle_epi8(d, reverse));
    }
    return i;
}
#endif

// Unpacks each row: the vector form as far as it goes, the plain form for the rest, then the row's
// padding cleared.
template <typename Fast, typename Plain>
void unpackRows(const QByteArray& in, QByteArray& result, uint64_t rowBytes, uint64_t stride,
                const pm_metadata_type& record, Fast fast, Plain plain)
{
    const uint32_t width = record.width, height = record.height;
    const auto* src = reinterpret_cast<const uint8_t*>(in.constData());
    auto* dst = reinterpret_cast<uint8_t*>(result.data());
#pragma omp parallel for schedule(static)
    for (int64_t y = 0; y < int64_t(height); ++y) {
        const uint8_t* row = src + uint64_t(y) * rowBytes;
        uint8_t* outRow = dst + uint64_t(y) * stride;
        // The argument is evaluated first, so the vector form runs before the plain one and its
        // result is the first word the plain form has to do. Both must therefore count in packed
        // words, not in samples.
        plain(row, outRow, fast(row, outRow));
        // The result buffer starts uninitialised and neither form writes past the last sample.
        // With width 5 the samples take 10 bytes of a 12-byte row, and the last 2 are cleared
        // here.
        std::memset(outRow + uint64_t(width) * 2, 0, size_t(stride - uint64_t(width) * 2));
    }
}

} // namespace

// The checks and sizes common to expand_10Bits and expand_12Bits. The result is allocated only
// once the input is known to hold every packed row, so the row functions need no bounds checks of
// their own on the input.
bool kxRawDrive::startUnpacking(const char* caller, const QByteArray& in, uint32_t perWord, uint32_t wordBytes,
                                uint64_t& words, uint64_t& stride, QByteArray& result)
{
    if (!metadata_ptr) {
        KX_LOG_DEBUG() << caller << "metdata_ptr is nullptr!";
        return false;
    }
    const uint32_t width = metadata_ptr->width, height = metadata_ptr->height;
    // Rounded up, as a row ends on a whole word: 1280 samples at three per word take 427 words, or
    // 1708 bytes.
    words = (uint64_t(width) + perWord - 1) / perWord;
    if (width == 0 || height == 0 || uint64_t(in.size()) < words * wordBytes * height) {
        KX_LOG_ERROR() << caller << "Refused: a frame of" << width << "x" << height << "needs"
                       << words * wordBytes * height << "packed bytes, got" << in.size();
        return false;
    }
    stride = paddedRow16(width);
    if (stride != uint64_t(width) * 2)
        KX_LOG_TRACE() << caller << "Need to 32-bit align the expanded row.";
    result = QByteArray(qsizetype(stride * height), Qt::Uninitialized); // every byte written below
    return true;
}

bool kxRawDrive::expand_10Bits(QByteArray& in, QByteArray& out, bool swap)
{
    uint64_t words = 0, stride = 0;
    QByteArray result;
    if (!startUnpacking(Q_FUNC_INFO, in, 3, 4, words, stride, result))
        return false;
#if KX_RAW_SSSE3
    // Built once per frame, then read by all the threads that unpack rows.
    const Shuffle shuffle = shuffle10(swap);
    // The processor test is done when the lambda is created, not per row. A return of 0 leaves the
    // whole row to expandRow10.
    const auto fast = [&, simd = haveSsse3()](const uint8_t* row, uint8_t* outRow) {
        return simd ? expandRow10Ssse3(row, outRow, words, metadata_ptr->width, shuffle) : 0;
    };
#else
    const auto fast = [](const uint8_t*, uint8_t*) { return uint64_t(0); };
#endif
    unpackRows(in, result, words * 4, stride, *metadata_ptr, fast, [&](const uint8_t* row, uint8_t* outRow, uint64_t from) {
        expandRow10(row, outRow, from, words, metadata_ptr->width, swap);
    });
    // The output is replaced only here, after every row is done, so a refused frame leaves it
    // untouched.
    out.swap(result);
    return true;
}

// Works as expand_10Bits does, with five samples in eight bytes: a row of 1280 samples is read
// from 256 words, 2048 bytes, and becomes 2560 bytes.
bool kxRawDrive::expand_12Bits(QByteArray& in, QByteArray& out, bool halves)
{
    uint64_t words = 0, stride = 0;
    QByteArray result;
    if (!startUnpacking(Q_FUNC_INFO, in, 5, 8, words, stride, result))
        return false;
#if KX_RAW_SSSE3
    const Shuffle shuffle = shuffle12(halves);
    const auto fast = [&, simd = haveSsse3()](const uint8_t* row, uint8_t* outRow) {
        return simd ? expandRow12Ssse3(row, outRow, words, metadata_ptr->width, shuffle) : 0;
    };
#else
    const auto fast = [](const uint8_t*, uint8_t*) { return uint64_t(0); };
#endif
    unpackRows(in, result, words * 8, stride, *metadata_ptr, fast, [&](const uint8_t* row, uint8_t* outRow, uint64_t from) {
        expandRow12(row, outRow, from, words, metadata_ptr->width, halves);
    });
    out.swap(result);
    return true;
}

// Turns packed data into left-aligned 16-bit samples in place. An 8-bit frame counts as success
// and stays unchanged. Each flag matters for one depth: swap10 for 10-bit data, halves12 for the
// rest.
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
    // Unpacked into a separate buffer, because the output is larger than the input; on failure the
    // caller still has the packed data.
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
    // The count is limited to the data held and to the largest multiple of 4 that fits 32 bits,
    // since byteSwap32 takes a 32-bit count and a plain narrowing would wrap. A smaller count from
    // the caller swaps just that many bytes.
    byteSwap32(reinterpret_cast<uint8_t*>(data.data()), uint32_t(std::min<uint64_t>({bytes, uint64_t(data.size()), UINT32_MAX & ~3u})));
    return true;
}

void kxRawDrive::byteSwap32(uint8_t* data, uint32_t bytes)
{
    // Bytes after the last whole word stay as they are: of 10 bytes, the first 8 are swapped.
    const uint64_t words = bytes / 4;
    uint64_t i = 0;
#if KX_RAW_SSSE3
    if (haveSsse3())
        i = byteSwapSsse3(data, words);
#endif
    for (; i < words; ++i) {
        uint32_t word = 0;
        std::memcpy(&word, data + i * 4, 4);
        word = __builtin_bswap32(word);
        std::memcpy(data + i * 4, &word, 4);
    }
}

// Corrects the frame in place, or logs and leaves it unchanged. Nothing is returned, so the
// readFrame functions carry on with an uncorrected frame when tables are absent or too small.
void kxRawDrive::applyFPN(QByteArray& frame)
{
    // Loading is tried while there is no table and tables_recovered is unset. The emptiness test
    // is repeated below because a successful recoverCT may still leave no table.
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
    // The tables hold one byte per pixel whatever the depth of the frame, so their rows are padded
    // as 8-bit rows. For a 10-bit or 12-bit frame the two strides therefore differ.
    const uint64_t tableStride = paddedRow8(width);
    const uint64_t imageStride = info.fpnBits == 8 ? paddedRow8(width) : paddedRow16(width);
    const bool gain = !gain_table.isEmpty();
    // A gain table that is present but too short stops the offset correction as well; an empty one
    // just selects the form without gain.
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
    // Depth and gain become template arguments here, once per frame, so the sample loops carry no
    // test for them. The last branch is 12 bits, since a width of 0 has returned above.
    if (bits == 8)
        gain ? correctRows<8, true>(img, ct, gt, width, height, imageStride, tableStride, shift)
             : correctRows<8, false>(img, ct, gt, width, height, imageStride, tableStride, shift);
    else if (bits == 10)
        gain ? correctRows<10, true>(img, ct, gt, width, height, imageStride, tableStride, shift)
             : correctRows<10, false>(img, ct, gt, width, height, imageStride, tableStride, shift);
    else
        gain ? correctRows<12, true>(img, ct, gt, width, height, imageStride, tableStride, shift)
             : correctRows<12, false>(img, ct, gt, width, height, imageStride, tableStride, shift);
}

// Keeps the top byte of each left-aligned sample: the 10-bit value 512 is stored as 0x8000 and
// becomes 128. The frame then has 8-bit rows while metadata_ptr still describes the deeper mode,
// so later steps must be told of the change, as readFrame does with force8.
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
    QByteArray result(qsizetype(outStride * height), Qt::Uninitialized); // every byte written below
    const auto* src = reinterpret_cast<const uint8_t*>(frame.constData());
    auto* dst = reinterpret_cast<uint8_t*>(result.data());
#pragma omp parallel for schedule(static)
    for (int64_t y = 0; y < int64_t(height); ++y) {
        const auto* in = reinterpret_cast<const Sample16*>(src + uint64_t(y) * inStride);
        uint8_t* out = dst + uint64_t(y) * outStride;
        // The table is indexed by the sample's top byte, so it must have 256 entries.
        if (lut) {
            for (uint32_t x = 0; x < width; ++x)
                out[x] = lut[in[x] >> 8];
        } else {
            for (uint32_t x = 0; x < width; ++x) // vectorises
                out[x] = uint8_t(in[x] >> 8);
        }
        std::memset(out + width, 0, size_t(outStride - width));
    }
    frame.swap(result);
    return true;
}

// codec is both a request and a result: a TIFF stack request is kept, anything else is replaced by
// the format that suits the sensor and depth. It may have been changed even when the call fails,
// so callers must go by the returned value.
VIDEO_CODEC kxRawDrive::getImageHeader(bool force8, VIDEO_CODEC& codec, QByteArray& header)
{
    if (!metadata_ptr) {
        pm_metadata_type scratch {};
        if (!readPmMetadata(&scratch)) {
            KX_LOG_ERROR() << Q_FUNC_INFO << "Unable to load the pm_metadata!";
            return KX_NO_CODEC;
        }
    }
    // A copy, so that the forced 8-bit mode reaches the header but not the capture's own record.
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
        // Deeper monochrome frames go to TIFF whatever was requested; BMP is chosen here for 8-bit
        // monochrome alone.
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
    // The request is saved before the caller's value is reset, so that every later failure leaves
    // KX_NO_CODEC there. The output buffer is assigned only on success.
    VIDEO_CODEC requested = *codec;
    *codec = KX_NO_CODEC;
    QByteArray local;
    if (!readRawImage(frame, local)) {
        KX_LOG_WARN() << Q_FUNC_INFO << "Unable to read raw image for frame:" << frame;
        return false;
    }
    // Correction has to come before the reduction: applyFPN takes depth and row stride from the
    // capture's mode, and a frame already cut to 8 bits would be too short for it and be skipped.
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
    // Must be given the depth the frame has now, not the captured one, or the row strides would be
    // those of 16-bit samples.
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
    // For width 5, an 8-bit row is held in 8 bytes and goes out as 8 for BMP or 5 for the others;
    // a 16-bit row is held in 12 and goes out as 10.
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
    // Reads into the member raw_image, unlike the other readFrame, which uses a local buffer.
    // After the call the member holds this frame, corrected if that was asked for.
    if (!readRawImage(frame, raw_image)) {
        KX_LOG_WARN() << Q_FUNC_INFO << "Unable to read raw image for frame:" << frame;
        return false;
    }
    if (applyFpn)
        applyFPN(raw_image);
    // Starting from no request lets getImageHeader choose: DNG for listed colour sensors, BMP for
    // 8-bit monochrome, TIFF for the rest. The frame keeps its captured depth.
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
