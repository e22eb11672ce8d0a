/*
 * Builds the TIFF header for one uncompressed frame from a table of tag rows, each with a callback
 * for its size and one for its value. The constructor fills the table; CreateHeader adds up the
 * sizes, allocates a zeroed buffer and lets add_tags write values and directory into it; GetHeader
 * hands out a copy. The layout is the 8-byte file header, the values too long for their entries,
 * then the directory, with the pixels following. Space is reserved from the size callbacks and
 * filled by the read callbacks, so the two of a tag must agree.
 */
#include "kx_tiff.h"

#include "kx_video_log.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>
#include <limits>

// Put16, Put32 and the raw copy of IFD_ENTRY into the header rely on this.
static_assert(std::endian::native == std::endian::little, "the headers are built in host byte order");

namespace KX_TIFF {

using namespace TVK_VIDEO;

namespace {

// init_tags stores a KxTIFF pointer as void*, so the cast back has to name exactly that class.
KxTIFF* Self(void* owner)
{
    return static_cast<KxTIFF*>(owner);
}

// Copied rather than assigned, because dst may lie at an unaligned address.
void Put16(char* dst, uint16_t value)
{
    std::memcpy(dst, &value, 2);
}

void Put32(char* dst, uint32_t value)
{
    std::memcpy(dst, &value, 4);
}

bool IsRgb(uint32_t fourcc)
{
    return fourcc == FOURCC_ARGB || fourcc == FOURCC_RGB2;
}

// Rounds up to a multiple of 4: 5 becomes 8, 8 stays 8.
uint32_t Align4(uint32_t value)
{
    return (value + 3) & ~3u;
}

// Count of a Make or Model value: the text and its NUL. A text that fills its 32-byte field has no
// NUL there; it keeps all 32 characters and gets its NUL here (TIFF ASCII values end in one).
template <size_t N> uint32_t ShortTextCount(const char (&field)[N])
{
    // A full field gives 33, which takes 36 bytes after alignment. An empty text still counts 1
    // for its NUL, so the tag is written with an empty value.
    return static_cast<uint32_t>(std::min<size_t>(TVK_METADATA::fieldText(field).size(), N) + 1);
}

// The comment is written as at most its first 63 characters and a NUL.
uint32_t CommentLength(const pm_metadata_type* metadata)
{
    return static_cast<uint32_t>(std::min<size_t>(TVK_METADATA::fieldText(metadata->comment).size(), 63));
}

// A size of 4 or less keeps the value inside the directory entry, whose value field is 4 bytes
// wide, so shorts report 4 too.
uint32_t Size4(void*, uint32_t, const pm_metadata_type*)
{
    return 4;
}

// A rational is two 32-bit numbers and cannot fit in the entry, so it goes to the value area.
uint32_t Size8(void*, uint32_t, const pm_metadata_type*)
{
    return 8;
}

// Sets only two bytes. The other two of the entry's value field are zero already, because add_tags
// starts from a zeroed entry.
void WriteShort(IFD_ENTRY* entry, char* dst, uint16_t value)
{
    if (entry == nullptr || dst == nullptr)
        return;
    entry->count = 1;
    Put16(dst, value);
}

void WriteLong(IFD_ENTRY* entry, char* dst, uint32_t value)
{
    if (entry == nullptr || dst == nullptr)
        return;
    entry->count = 1;
    Put32(dst, value);
}

// Writes count bytes: the first characters of a text field (at most `limit`, never beyond its
// first NUL or the field), then NULs.
template <size_t N> void WriteText(const char (&field)[N], size_t limit, uint32_t count, IFD_ENTRY* entry, char* dst)
{
    if (entry == nullptr || dst == nullptr)
        return;
    entry->count = count;
    // The smallest of the three bounds keeps the read inside the field and the write inside count.
    // For the comment "abc" the limit is 3 and count is 4: three characters are copied and one NUL
    // follows.
    const size_t length = std::min<size_t>({count, limit, TVK_METADATA::fieldText(field).size()});
    std::memcpy(dst, field, length);
    std::memset(dst + length, 0, count - length);
}

} // namespace

// Callbacks of the TIFF rows, named after their tags.
uint32_t tag_size254(void* o, uint32_t f, const pm_metadata_type* m) { return Size4(o, f, m); }
void tag_read254(void*, uint32_t, const pm_metadata_type*, IFD_ENTRY* e, char* d) { WriteLong(e, d, 0); }
uint32_t tag_size255(void* o, uint32_t f, const pm_metadata_type* m) { return Size4(o, f, m); }
// The value 1 marks full-resolution image data.
void tag_read255(void*, uint32_t, const pm_metadata_type*, IFD_ENTRY* e, char* d) { WriteShort(e, d, 1); }
uint32_t tag_size256(void* o, uint32_t f, const pm_metadata_type* m) { return Size4(o, f, m); }
void tag_read256(void*, uint32_t, const pm_metadata_type* m, IFD_ENTRY* e, char* d)
{
    if (m != nullptr)
        WriteShort(e, d, m->width);
}
uint32_t tag_size257(void* o, uint32_t f, const pm_metadata_type* m) { return Size4(o, f, m); }
void tag_read257(void*, uint32_t, const pm_metadata_type* m, IFD_ENTRY* e, char* d)
{
    if (m != nullptr)
        WriteShort(e, d, m->height);
}
// Three 16-bit values need 6 bytes, rounded up to 8 so that the next value stays aligned; one
// value fits in the entry.
uint32_t tag_size258(void*, uint32_t f, const pm_metadata_type*) { return IsRgb(f) ? 8 : 4; }
void tag_read258(void*, uint32_t f, const pm_metadata_type*, IFD_ENTRY* e, char* d)
{
    if (e == nullptr || d == nullptr)
        return;
    // One depth for each of the three samples. The last two of the 8 reserved bytes keep the zeros
    // of the fresh header.
    if (IsRgb(f)) {
        e->count = 3;
        Put16(d, 8);
        Put16(d + 2, 8);
        Put16(d + 4, 8);
        return;
    }
    // The depth must match BytesPerPixel, which gives 2 bytes for these two formats and 1 for the
    // other single-sample ones.
    WriteShort(e, d, (f == FOURCC_BYR2 || f == FOURCC_Y16) ? 16 : 8);
}
uint32_t tag_size259(void* o, uint32_t f, const pm_metadata_type* m) { return Size4(o, f, m); }
// No compression, so the strip's byte count is simply the frame's size.
void tag_read259(void*, uint32_t, const pm_metadata_type*, IFD_ENTRY* e, char* d) { WriteShort(e, d, 1); }
uint32_t tag_size262(void* o, uint32_t f, const pm_metadata_type* m) { return Size4(o, f, m); }
void tag_read262(void* o, uint32_t f, const pm_metadata_type*, IFD_ENTRY* e, char* d)
{
    // Goes through the virtual method, so a derived class can change the value without replacing
    // the row.
    WriteShort(e, d, Self(o)->GetPhotometric(f));
}
uint32_t tag_size266(void* o, uint32_t f, const pm_metadata_type* m) { return Size4(o, f, m); }
void tag_read266(void*, uint32_t, const pm_metadata_type*, IFD_ENTRY* e, char* d) { WriteShort(e, d, 1); }
uint32_t tag_size270(void*, uint32_t, const pm_metadata_type* m)
{
    if (m == nullptr)
        return 0;
    const uint32_t length = CommentLength(m);
    // Size 0 leaves the tag out when there is no comment. Otherwise text and NUL are rounded up to
    // a multiple of 4: length 3 gives 4, length 4 gives 8, length 63 gives 64.
    return length == 0 ? 0 : ((length + 4) & ~3u);
}
void tag_read270(void*, uint32_t, const pm_metadata_type* m, IFD_ENTRY* e, char* d)
{
    if (m != nullptr)
        WriteText(m->comment, CommentLength(m), CommentLength(m) + 1, e, d);
}
uint32_t tag_size271(void*, uint32_t, const pm_metadata_type* m) { return m ? Align4(ShortTextCount(m->make)) : 0; }
void tag_read271(void*, uint32_t, const pm_metadata_type* m, IFD_ENTRY* e, char* d)
{
    // The limit covers the whole field, and the count has room for one byte more, so even a full
    // field is followed by a NUL.
    if (m != nullptr)
        WriteText(m->make, 32, ShortTextCount(m->make), e, d);
}
uint32_t tag_size272(void*, uint32_t, const pm_metadata_type* m) { return m ? Align4(ShortTextCount(m->model)) : 0; }
void tag_read272(void*, uint32_t, const pm_metadata_type* m, IFD_ENTRY* e, char* d)
{
    if (m != nullptr)
        WriteText(m->model, 32, ShortTextCount(m->model), e, d);
}
uint32_t tag_size273(void* o, uint32_t f, const pm_metadata_type* m) { return Size4(o, f, m); }
void tag_read273(void* o, uint32_t f, const pm_metadata_type* m, IFD_ENTRY* e, char* d)
{
    // The strip starts right behind the header, so its offset is the header's size. GetHeaderSize
    // runs the size callbacks of the whole table; calling it from a size callback would therefore
    // recurse without end, while a read callback may use it.
    WriteLong(e, d, Self(o)->GetHeaderSize(f, m));
}
uint32_t tag_size274(void* o, uint32_t f, const pm_metadata_type* m) { return Size4(o, f, m); }
void tag_read274(void*, uint32_t, const pm_metadata_type*, IFD_ENTRY* e, char* d) { WriteShort(e, d, 1); }
uint32_t tag_size277(void* o, uint32_t f, const pm_metadata_type* m) { return Size4(o, f, m); }
// Must agree with the number of depths written for tag 258.
void tag_read277(void*, uint32_t f, const pm_metadata_type*, IFD_ENTRY* e, char* d) { WriteShort(e, d, IsRgb(f) ? 3 : 1); }
uint32_t tag_size278(void* o, uint32_t f, const pm_metadata_type* m) { return Size4(o, f, m); }
void tag_read278(void*, uint32_t, const pm_metadata_type* m, IFD_ENTRY* e, char* d)
{
    // Rows per strip equal to the frame height make the frame a single strip.
    if (m != nullptr)
        WriteLong(e, d, m->height);
}
uint32_t tag_size279(void* o, uint32_t f, const pm_metadata_type* m) { return Size4(o, f, m); }
void tag_read279(void* o, uint32_t f, const pm_metadata_type* m, IFD_ENTRY* e, char* d)
{
    if (m != nullptr)
        WriteLong(e, d, Self(o)->GetImageByteCount(f, m));
}
uint32_t tag_size282(void* o, uint32_t f, const pm_metadata_type* m) { return Size8(o, f, m); }
void tag_read282(void*, uint32_t, const pm_metadata_type*, IFD_ENTRY* e, char* d)
{
    if (e == nullptr || d == nullptr)
        return;
    e->count = 1;
    // Numerator, then denominator: 100/1, in the unit set by tag 296, where 2 means inches.
    Put32(d, 100);
    Put32(d + 4, 1);
}
uint32_t tag_size283(void* o, uint32_t f, const pm_metadata_type* m) { return Size8(o, f, m); }
void tag_read283(void* o, uint32_t f, const pm_metadata_type* m, IFD_ENTRY* e, char* d) { tag_read282(o, f, m, e, d); }
uint32_t tag_size284(void* o, uint32_t f, const pm_metadata_type* m) { return Size4(o, f, m); }
void tag_read284(void*, uint32_t, const pm_metadata_type*, IFD_ENTRY* e, char* d) { WriteShort(e, d, 1); }
uint32_t tag_size296(void* o, uint32_t f, const pm_metadata_type* m) { return Size4(o, f, m); }
void tag_read296(void*, uint32_t, const pm_metadata_type*, IFD_ENTRY* e, char* d) { WriteShort(e, d, 2); }

// During construction a derived class's init_tags is not reached, so such a class has to add its
// own rows from its own constructor.
KxTIFF::KxTIFF()
{
    KxTIFF::init_tags();
}

// Rows hold this as their owner, so they are valid only while the object that built them exists at
// the same address.
void KxTIFF::init_tags()
{
    tagDatabase.clear();
    tagDatabase = {
        {this, 254, TIFF_LONG, tag_size254, tag_read254},
        {this, 255, TIFF_SHORT, tag_size255, tag_read255},
        {this, 256, TIFF_SHORT, tag_size256, tag_read256},
        {this, 257, TIFF_SHORT, tag_size257, tag_read257},
        {this, 258, TIFF_SHORT, tag_size258, tag_read258},
        {this, 259, TIFF_SHORT, tag_size259, tag_read259},
        {this, 262, TIFF_SHORT, tag_size262, tag_read262},
        {this, 266, TIFF_SHORT, tag_size266, tag_read266},
        {this, 270, TIFF_ASCII, tag_size270, tag_read270},
        {this, 271, TIFF_ASCII, tag_size271, tag_read271},
        {this, 272, TIFF_ASCII, tag_size272, tag_read272},
        {this, 273, TIFF_LONG, tag_size273, tag_read273},
        {this, 274, TIFF_SHORT, tag_size274, tag_read274},
        {this, 277, TIFF_SHORT, tag_size277, tag_read277},
        {this, 278, TIFF_LONG, tag_size278, tag_read278},
        {this, 279, TIFF_LONG, tag_size279, tag_read279},
        {this, 282, TIFF_RATIONAL, tag_size282, tag_read282},
        {this, 283, TIFF_RATIONAL, tag_size283, tag_read283},
        {this, 284, TIFF_SHORT, tag_size284, tag_read284},
        {this, 296, TIFF_SHORT, tag_size296, tag_read296},
    };
    // TIFF wants directory entries in ascending tag order, and add_tags writes rows in table
    // order. Rows added later must be put in order as well.
    std::sort(tagDatabase.begin(), tagDatabase.end(), [](const TIFF_TAG& a, const TIFF_TAG& b) { return a.tag < b.tag; });
}

// Formats not named here count as one byte per pixel.
uint32_t KxTIFF::BytesPerPixel(uint32_t fourcc)
{
    if (IsRgb(fourcc))
        return 3;
    if (fourcc == FOURCC_BYR2 || fourcc == FOURCC_Y16)
        return 2;
    return 1;
}

uint64_t KxTIFF::ImageByteCount64(uint32_t fourcc, const pm_metadata_type* metadata)
{
    if (metadata == nullptr)
        return 0;
    // Widening the first factor makes the whole product 64-bit: 40000 x 40000 x 3 is
    // 4,800,000,000, more than 32 bits hold.
    return uint64_t{metadata->width} * metadata->height * BytesPerPixel(fourcc);
}

// Returns 0 when the size does not fit 32 bits, the same result as for null metadata or an empty
// frame. CreateHeader compares the 64-bit size instead, so it can tell them apart.
uint32_t KxTIFF::GetImageByteCount(uint32_t fourcc, const pm_metadata_type* metadata)
{
    const uint64_t count = ImageByteCount64(fourcc, metadata);
    return count > std::numeric_limits<uint32_t>::max() ? 0 : static_cast<uint32_t>(count);
}

// 2 stands for RGB, 1 for grayscale with black as zero; single-sample formats use the latter.
uint16_t KxTIFF::GetPhotometric(uint32_t fourcc)
{
    return IsRgb(fourcc) ? 2 : 1;
}

uint32_t KxTIFF::GetTagDataSize(uint32_t fourcc, const pm_metadata_type* metadata)
{
    if (tagDatabase.empty()) {
        errno = EINVAL;
        return 0;
    }
    uint32_t total = 0;
    for (const TIFF_TAG& row : tagDatabase) {
        const uint32_t size = row.size(fourcc, metadata);
        // Only values too long for their entry need room here. The threshold must stay the same as
        // in add_tags, or the reserved area and the values written to it no longer match.
        if (size > 4)
            total += size;
    }
    return total;
}

uint32_t KxTIFF::GetHeaderSize(uint32_t fourcc, const pm_metadata_type* metadata)
{
    // Adding 11 and rounding down makes room for the 2-byte entry count and the 4-byte
    // next-directory offset, and ends on a multiple of 4. With 20 rows and 24 value bytes: 8 + 240
    // + 32 = 280, of which 278 are needed. Rows later skipped are counted too, which leaves unused
    // zeros before the strip.
    return 8 + 12 * static_cast<uint32_t>(tagDatabase.size()) + ((GetTagDataSize(fourcc, metadata) + 11) & ~3u);
}

// Returns the header's size, or -1 with errno set to EIO. The pixel format is stored even when the
// call then fails.
int KxTIFF::CreateHeader(uint32_t newFourcc, const pm_metadata_type* metadata)
{
    fourcc = newFourcc;
    if (metadata == nullptr) {
        LogLine(LOG_DEBUG, "%s: meta pointer is null!", KX_VIDEO_FUNCTION);
        errno = EIO;
        return -1;
    }
    StoreMetadata(metadata);
    const uint32_t size = GetHeaderSize(newFourcc, metadata);
    // Offsets and the strip's byte count are 32-bit in this format: the whole file must fit.
    const uint64_t fileSize = uint64_t{size} + ImageByteCount64(newFourcc, metadata);
    if (fileSize > std::numeric_limits<uint32_t>::max()) {
        LogLine(LOG_ERROR, "%s: Frame size refused: a file of %llu bytes does not fit 32 bits. Fourcc[%s] w[%u] h[%u] rowAlign[%u]",
            KX_VIDEO_FUNCTION, static_cast<unsigned long long>(fileSize), FourccToString(newFourcc),
            metadata->width, metadata->height, 1u);
        // Drops a header left from an earlier frame, so GetHeader cannot return it after this
        // refusal.
        header.clear();
        errno = EIO;
        return -1;
    }
    // The zeros matter: add_tags reads its starting entry count from this buffer, and padding
    // bytes are never written.
    header.assign(size, 0);
    const uint32_t dataSize = GetTagDataSize(newFourcc, metadata);
    const uint8_t magic[4] = {0x49, 0x49, 0x2A, 0x00};
    std::memcpy(header.data(), magic, 4);
    // The values come first, at offset 8, and the directory follows them: 24 value bytes put it at
    // 32.
    Put32(reinterpret_cast<char*>(header.data()) + 4, dataSize + 8);
    if (!add_tags(newFourcc, metadata, dataSize + 8, 8)) {
        errno = EIO;
        return -1;
    }
    return static_cast<int>(size);
}

// Returns a copy, so the caller may change it while the object keeps its own.
std::unique_ptr<std::vector<uint8_t>> KxTIFF::GetHeader()
{
    return std::make_unique<std::vector<uint8_t>>(header);
}

// Appends the table's rows to the directory at ifdOffset and puts long values from dataOffset on.
// It returns false when something would pass the end of the header; entries written before that
// stay in the buffer.
bool KxTIFF::add_tags(uint32_t fourcc, const pm_metadata_type* metadata, uint32_t ifdOffset, uint32_t dataOffset)
{
    if (tagDatabase.empty()) {
        LogLine(LOG_ERROR, "%s: empty tag database", KX_VIDEO_FUNCTION);
        errno = EINVAL;
        return false;
    }
    char* base = reinterpret_cast<char*>(header.data());
    const size_t headerSize = header.size();
    // The directory and the values must lie inside the header built for them.
    if (uint64_t{ifdOffset} + 2 + 12 * tagDatabase.size() + 4 > headerSize)
        return false;
    uint16_t count = 0;
    // Zero in a fresh header. If entries are already there, new ones go behind them.
    std::memcpy(&count, base + ifdOffset, 2);
    size_t place = ifdOffset + 2 + 12 * static_cast<size_t>(count);
    for (const TIFF_TAG& row : tagDatabase) {
        // Room for this entry and for the 4-byte offset that closes the directory.
        if (place + 12 + 4 > headerSize)
            return false;
        IFD_ENTRY entry{row.tag, row.type, 0, 0};
        const uint32_t size = row.size(fourcc, metadata);
        if (size == 0)
            continue;
        if (size > 4) {
            if (uint64_t{dataOffset} + size > headerSize)
                return false;
            // The header begins the file, so an offset into the buffer is also the file offset the
            // entry needs.
            entry.value = dataOffset;
            row.read(fourcc, metadata, &entry, base + dataOffset);
            dataOffset += size;
        } else {
            // A short value is written straight into the entry's value field, so the callback must
            // not write more than 4 bytes.
            row.read(fourcc, metadata, &entry, reinterpret_cast<char*>(&entry.value));
        }
        std::memcpy(base + place, &entry, sizeof entry);
        place += sizeof entry;
        ++count;
    }
    // Written last, because rows of size 0 are skipped and the number is known only now.
    std::memcpy(base + ifdOffset, &count, 2);
    // A zero offset says that no further directory follows.
    Put32(base + place, 0);
    return true;
}

} // namespace KX_TIFF
