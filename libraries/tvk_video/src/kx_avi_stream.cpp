/*
 * Writes and reads AVI files of bitmap or JPEG frames, split into several RIFFs with a two-level
 * index when the data is too large for one. A writer goes from PrepareForWriting to AddVideoFrame,
 * whose first image fixes the format and triggers the header; AddPlaceholderFrame keeps room that
 * EditVideoFrame fills later, and CloseStream settles the header of a stream ended early. A reader
 * scans the file in PrepareForReading, then LoadVideoFrame fetches frames by index. Both sides
 * share seekPos, the context's index tables and streamStatus, and a status other than STREAM_READY
 * stops further transfers.
 */
#include "kx_avi_stream.h"

#include "kx_bmp.h"
#include "kx_jpeg.h"
#include "kx_video_log.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <limits>
#include <new>
#include <system_error>

namespace TVK_AVI {

using namespace TVK_VIDEO;

namespace {

constexpr uint32_t Fcc(const char (&s)[5])
{
    return MakeFourcc(s[0], s[1], s[2], s[3]);
}

constexpr uint32_t FCC_RIFF = Fcc("RIFF");
constexpr uint32_t FCC_LIST = Fcc("LIST");
constexpr uint32_t FCC_AVIH = Fcc("avih");
constexpr uint32_t FCC_STRH = Fcc("strh");
constexpr uint32_t FCC_STRF = Fcc("strf");
constexpr uint32_t FCC_DMLH = Fcc("dmlh");
constexpr uint32_t FCC_INDX = Fcc("indx");
constexpr uint32_t FCC_IDX1 = Fcc("idx1");
constexpr uint32_t FCC_IX00 = Fcc("ix00");
constexpr uint32_t FCC_00DC = Fcc("00dc");
constexpr uint32_t FCC_DIB = Fcc("DIB ");
constexpr uint32_t FCC_MJPG = Fcc("MJPG");
// 2048 entries of four bytes, the table AVIStartRiff writes for frames that are not 24-bit; the
// reader expects at least this size for 8-bit bitmaps.
constexpr uint32_t COLOR_TABLE_BYTES = 8192;
constexpr uint32_t BMP_FILE_HEADER = 14;

// Little-endian bytes of a header block.
struct Block {
    std::vector<uint8_t> b;
    Block& u8(uint8_t v)
    {
        b.push_back(v);
        return *this;
    }
    // Each wider call splits into two narrower ones, low half first, so the byte order in the file
    // does not depend on the machine: u32(258) appends 2, 1, 0, 0.
    Block& u16(uint16_t v) { return u8(static_cast<uint8_t>(v)).u8(static_cast<uint8_t>(v >> 8)); }
    Block& u32(uint32_t v) { return u16(static_cast<uint16_t>(v)).u16(static_cast<uint16_t>(v >> 16)); }
    Block& u64(uint64_t v) { return u32(static_cast<uint32_t>(v)).u32(static_cast<uint32_t>(v >> 32)); }
    Block& zeros(size_t n)
    {
        b.insert(b.end(), n, 0);
        return *this;
    }
};

uint32_t Get32(const uint8_t* p)
{
    // The bytes are widened before the shift; a top byte of 128 or more shifted by 24 as an int
    // would reach the sign bit.
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16)
        | (static_cast<uint32_t>(p[3]) << 24);
}

uint16_t Get16(const uint8_t* p)
{
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

uint64_t Get64(const uint8_t* p)
{
    return static_cast<uint64_t>(Get32(p)) | (static_cast<uint64_t>(Get32(p + 4)) << 32);
}

// A fourcc's four bytes for "%4.4s" (non-printing bytes as '.').
struct FccText {
    char text[5];
    explicit FccText(uint32_t fcc)
    {
        // The first character sits in the lowest byte, the order in which Get32 took it from the
        // file.
        for (int i = 0; i < 4; ++i) {
            const char c = static_cast<char>(fcc >> (8 * i));
            text[i] = c >= 32 && c < 127 ? c : '.';
        }
        text[4] = 0;
    }
};

constexpr uint32_t Even(uint32_t length)
{
    return (length + 1u) & ~1u;
}

} // namespace

// Hands out a pointer into the context's own table, not a copy: AVIAddFrame and LoadRiffIndex fill
// records through it, and it is dead once AVICleanup has dropped the context. count is left
// untouched when null comes back, so callers set it to 0 first.
ixxx_entry* KxVideoAVIStream::AVIContextClass::get_offset_rec(uint32_t index, size_t* count)
{
    if (!aviCtxPtr)
        return nullptr;
    if (aviCtxPtr->rec_head.empty()) {
        LogLine(LOG_DEBUG, "%s: No rec_head!", KX_VIDEO_FUNCTION);
        return nullptr;
    }
    if (index >= aviCtxPtr->rec_head.size()) {
        LogLine(LOG_DEBUG, "%s: index: %d rec_index: %d", KX_VIDEO_FUNCTION,
            static_cast<int>(aviCtxPtr->rec_head.size()), static_cast<int>(index));
        return nullptr;
    }
    auto& record = aviCtxPtr->rec_head[index];
    if (count != nullptr)
        *count = record.size();
    return record.data();
}

// The record gets bytes / sizeof(ixxx_entry) zeroed entries, so a frame not yet written shows a
// size of 0. The returned index is what AVIRiffEntry::rec_index stores; -1 means no context data,
// a full list or no memory.
int KxVideoAVIStream::AVIContextClass::add_offset_rec(size_t bytes)
{
    if (!aviCtxPtr || aviCtxPtr->rec_head.size() >= static_cast<size_t>(std::numeric_limits<int>::max()))
        return -1;
    try {
        aviCtxPtr->rec_head.emplace_back(bytes / sizeof(ixxx_entry), ixxx_entry{0, 0});
    } catch (const std::bad_alloc&) {
        return -1;
    }
    return static_cast<int>(aviCtxPtr->rec_head.size() - 1);
}

KxVideoAVIStream::KxVideoAVIStream()
{
    LogLine(LOG_DEBUG, "%s: Constructing KxVideoAVIStream", KX_VIDEO_FUNCTION);
}

KxVideoAVIStream::~KxVideoAVIStream()
{
    LogLine(LOG_DEBUG, "%s: Destructing KxVideoAVIStream", KX_VIDEO_FUNCTION);
    if (streamStatus.load() == STREAM_READY)
        CloseStream();
}

size_t KxVideoAVIStream::GetPlaceholdersWaiting()
{
    // AVIAddFrame and EditVideoFrame change the queue under the same mutex. Do not call this with
    // it held: a std::mutex cannot be locked twice by one thread.
    std::lock_guard<std::mutex> lock(placeHolderMutex);
    return placeHolderFrames.size();
}

// ---------------------------------------------------------------------------------------------
// Shared machinery

bool KxVideoAVIStream::CheckStream(const char* caller, uint32_t kind, bool needContextData)
{
    // The checks run from general to special, so the context is tested before its data is reached.
    // A refusal here only logs: streamStatus keeps the cause that was set earlier. needContextData
    // is false while the writer has no header yet, since aviCtxPtr is made in InitializeHeader.
    if (streamType.load() != kind) {
        LogLine(LOG_DEBUG, kind == WRITER ? "%s: AVI stream not set for writing." : "%s: AVI stream not set for reading.",
            caller);
        LogStatus();
        return false;
    }
    if (streamStatus.load() != STREAM_READY) {
        LogLine(LOG_DEBUG, "%s: streamStatus is not set to STREAM_READY.", caller);
        LogStatus();
        return false;
    }
    if (!context) {
        LogLine(LOG_ERROR, "%s: missing AVI context object.", caller);
        LogStatus();
        return false;
    }
    if (needContextData && !context->aviCtxPtr) {
        LogLine(LOG_ERROR, "%s: missing AVI context internal data.", caller);
        LogStatus();
        return false;
    }
    return true;
}

// needFrame is asked for by the steps that read sizes from videoFrameToWrite, InitializeHeader and
// AVIStartRiff. A missing frame changes the status, and so closes the writer to later calls, while
// a refusal from CheckStream changes nothing.
bool KxVideoAVIStream::OkToWrite(const char* caller, bool needContextData, bool needFrame)
{
    if (!CheckStream(caller, WRITER, needContextData))
        return false;
    if (needFrame && (!videoFrameToWrite || !videoFrameToWrite->HasImageData())) {
        LogLine(LOG_DEBUG, "%s: missing videoFrameToWrite for stream writer.", KX_VIDEO_FUNCTION);
        streamStatus = NO_STREAM_IMAGE;
        LogStatus();
        return false;
    }
    return true;
}

bool KxVideoAVIStream::OkToRead(const char* caller, bool needContextData)
{
    return CheckStream(caller, READER, needContextData);
}

// admitted is the answer of OkToWrite or OkToRead, worked out before the call, so the stream's own
// state is judged first. A null buffer or zero length fails this transfer alone; a missing file
// stream sets NO_IO_STREAM.
bool KxVideoAVIStream::CheckTransfer(const char* caller, bool admitted, const void* buffer, uint32_t length)
{
    if (!admitted)
        return false;
    if (!fileStream) {
        LogLine(LOG_DEBUG, "%s: AVI stream missing io stream object.", caller);
        LogStatus();
        streamStatus = NO_IO_STREAM;
        return false;
    }
    if (buffer == nullptr || length == 0) {
        LogLine(LOG_ERROR, "(%s) check failed, either null buffer or zero length.  Length[%u].", caller, length);
        return false;
    }
    return true;
}

// Writes at the current file position and moves seekPos along, but only after the full length has
// gone out. It goes through the stream buffer, so a short count is seen at once. A partial write
// counts as failure: 4096 bytes asked and 1000 written ends with badbit and NO_IO_STREAM, after
// which SetSeekPos refuses as well.
bool KxVideoAVIStream::WriteData(const void* data, uint32_t length)
{
    if (!CheckTransfer(KX_VIDEO_FUNCTION, OkToWrite(KX_VIDEO_FUNCTION, true, false), data, length))
        return false;
    errno = 0;
    const auto written = fileStream->rdbuf()->sputn(static_cast<const char*>(data), length);
    if (written != static_cast<std::streamsize>(length)) {
        // The file is unbuffered: the failed write's cause (a full disk) is still in errno.
        const int cause = errno;
        if (cause != 0) {
            ioError.store(cause);
            SetStatusDetail("[" + std::error_code(cause, std::generic_category()).message() + "]");
        }
        if (written <= 0) {
            LogLine(LOG_ERROR, "%s: io stream write failed.", KX_VIDEO_FUNCTION);
        } else {
            LogLine(LOG_ERROR, "%s: io stream write ok but len requested %d != len written %d.", KX_VIDEO_FUNCTION,
                static_cast<int>(length), static_cast<int>(written));
        }
        fileStream->setstate(std::ios::badbit);
        LogStatus();
        streamStatus = NO_IO_STREAM;
        return false;
    }
    seekPos += length;
    return true;
}

// The buffer must have room for length bytes. A read that falls short sets a status that stops
// later reads; ScanHeader turns one back, the STREAM_EOF it meets after the last RIFF. seekPos
// moves only after a full read.
bool KxVideoAVIStream::ReadData(void* buffer, uint32_t length)
{
    if (!CheckTransfer(KX_VIDEO_FUNCTION, OkToRead(KX_VIDEO_FUNCTION, true), buffer, length))
        return false;
    fileStream->read(static_cast<char*>(buffer), length);
    const auto got = fileStream->gcount();
    if (!fileStream->good()) {
        if (fileStream->eof()) {
            streamStatus = STREAM_EOF;
        } else {
            LogLine(LOG_ERROR, "%s: io stream read failure.", KX_VIDEO_FUNCTION);
            streamStatus = STREAM_READ_ERROR;
        }
        return false;
    }
    if (got != static_cast<std::streamsize>(length)) {
        LogLine(LOG_ERROR, "%s: io stream read ok but len requested %d != len written %d.", KX_VIDEO_FUNCTION,
            static_cast<int>(length), static_cast<int>(got));
        LogStatus();
        streamStatus = NO_IO_STREAM;
        return false;
    }
    seekPos += length;
    return true;
}

// Negative positions are refused for all three origins, so a relative seek can only go forward. A
// writer may go past the end of the file: AVIAddFrame skips a placeholder's bytes that way, and
// the next write extends the file. One call is enough for both directions, because a file buffer
// keeps a single position for reading and writing.
bool KxVideoAVIStream::SetSeekPos(off64_t position, AVI_SEEK_POS origin)
{
    if (position < 0) {
        LogLine(LOG_ERROR, "(%s) invalid seek position (%ld) received.", KX_VIDEO_FUNCTION, static_cast<long>(position));
        return false;
    }
    if (streamType.load() == READER) {
        if (!OkToRead(KX_VIDEO_FUNCTION, true))
            return false;
        if (!fileStream) {
            LogLine(LOG_DEBUG, "%s: AVI stream reader missing fstream object.", KX_VIDEO_FUNCTION);
            LogStatus();
            streamStatus = NO_IO_STREAM;
            return false;
        }
    } else if (streamType.load() == WRITER) {
        if (!OkToWrite(KX_VIDEO_FUNCTION, true, false))
            return false;
        if (!fileStream) {
            LogLine(LOG_DEBUG, "%s: AVI stream writer missing fstream object.", KX_VIDEO_FUNCTION);
            LogStatus();
            streamStatus = NO_IO_STREAM;
            return false;
        }
    } else {
        streamStatus = NO_IO_STREAM;
        return false;
    }
    if (fileStream->eof())
        fileStream->clear();
    std::ios::seekdir dir;
    switch (origin) {
    case AVI_SEEK_BEGIN:
        dir = std::ios::beg;
        break;
    case AVI_SEEK_CURRENT:
        dir = std::ios::cur;
        break;
    case AVI_SEEK_END:
        dir = std::ios::end;
        break;
    default:
        LogLine(LOG_ERROR, "(%s) invalid seek request (%d) received.", KX_VIDEO_FUNCTION, static_cast<int>(origin));
        return false;
    }
    const off64_t before = seekPos;
    const auto after = fileStream->good()
        ? static_cast<off64_t>(fileStream->rdbuf()->pubseekoff(position, dir, std::ios::in | std::ios::out))
        : off64_t{-1};
    if (after < 0) {
        fileStream->setstate(std::ios::failbit);
        LogLine(LOG_ERROR, "%s: fstream failure on seekp() call for seekPos[%lld].  Seek before[%lld]",
            KX_VIDEO_FUNCTION, static_cast<long long>(position), static_cast<long long>(before));
        LogStatus();
        streamStatus = NO_IO_STREAM;
        return false;
    }
    seekPos = after;
    return true;
}

off64_t KxVideoAVIStream::GetSeekPos()
{
    if (!fileStream) {
        LogLine(LOG_DEBUG, "%s: no io file stream object exists.", KX_VIDEO_FUNCTION);
        LogStatus();
        return -1;
    }
    return static_cast<off64_t>(fileStream->rdbuf()->pubseekoff(0, std::ios::cur, std::ios::in | std::ios::out));
}

// Turns a frame number over the whole stream into a file position by walking the RIFFs. With RIFFs
// of 100, 100 and 50 frames, frame 130 skips the first (sum 100) and is entry 30 of the second. 0
// means failure, since offset 0 holds the RIFF header. A writer's frame that is not yet written
// has a zeroed entry and gives a size of 0, so callers test the size as well.
off64_t KxVideoAVIStream::AVILookupImageOffset(uint32_t frameIndex, size_t* size)
{
    const bool writer = streamType.load() == WRITER;
    if (streamType.load() == READER) {
        if (!OkToRead(KX_VIDEO_FUNCTION, true))
            return 0;
    } else if (writer) {
        if (!OkToWrite(KX_VIDEO_FUNCTION, true, false))
            return 0;
    } else {
        LogLine(LOG_DEBUG, "%s: AVI stream type set to none.", KX_VIDEO_FUNCTION);
        streamStatus = NO_IO_STREAM;
        return 0;
    }
    if (!fileStream) {
        LogLine(LOG_DEBUG, "%s: AVI stream missing ofstream object.", KX_VIDEO_FUNCTION);
        streamStatus = NO_IO_STREAM;
        return 0;
    }
    // A reader keeps its status: a frame it cannot locate is that frame's failure alone.
    const auto fail = [&](STREAM_STATUS status) -> off64_t {
        if (writer)
            streamStatus = status;
        return 0;
    };
    AVIContextData& ctx = *context->aviCtxPtr;
    uint64_t sum = 0;
    size_t i = 0;
    for (; i < ctx.frame_index.size(); ++i) {
        if (frameIndex < sum + ctx.frame_index[i].frame_count)
            break;
        sum += ctx.frame_index[i].frame_count;
    }
    if (i == ctx.frame_index.size()) {
        LogLine(LOG_DEBUG, "%s: index[%d] exceeded entries in use[%d].", KX_VIDEO_FUNCTION, static_cast<int>(i),
            static_cast<int>(ctx.frame_index.size()));
        return fail(CODEC_ERROR);
    }
    const AVIRiffEntry& entry = ctx.frame_index[i];
    const auto j = static_cast<size_t>(frameIndex - sum);
    size_t count = 0;
    // Entries whose ix00 could not be loaded hold NO_OFFSET_RECORD; their frame counts still
    // stand, so the frames behind them keep their numbers.
    ixxx_entry* rec = entry.rec_index == NO_OFFSET_RECORD ? nullptr : context->get_offset_rec(entry.rec_index, &count);
    if (rec == nullptr || j >= count) {
        LogLine(LOG_DEBUG, "%s: offset_rec was nullptr.", KX_VIDEO_FUNCTION);
        return fail(CODEC_ERROR);
    }
    // In an index read from a file the top bit is a flag, not part of the length. The writer
    // stores plain lengths.
    if (size != nullptr)
        *size = writer ? rec[j].size : (rec[j].size & 0x7FFFFFFFu);
    return entry.movi_offset + rec[j].offset;
}

// Frees the context with its index tables. CheckStream refuses transfers from here on, so whatever
// needs the index must be done before.
bool KxVideoAVIStream::AVICleanup()
{
    if (!context) {
        LogLine(LOG_DEBUG, "%s: AVI Context Data Empty.", KX_VIDEO_FUNCTION);
        return false;
    }
    LogLine(LOG_DEBUG, "%s: Cleaning AVI Context Data.", KX_VIDEO_FUNCTION);
    LogStatus();
    context.reset();
    return true;
}

// PLACEHOLDER_WAIT is only returned, not stored: stored, it would make CheckStream refuse the
// EditVideoFrame calls that fill the places.
STREAM_STATUS KxVideoAVIStream::IsStreamWriterComplete()
{
    if (streamType.load() != WRITER)
        return STREAM_TYPE_ERROR;
    if (GetFrameCount() != GetFramesEncodedCount() || streamStatus.load() != STREAM_READY)
        return GetStreamStatus();
    if (GetPlaceholdersWaiting() != 0)
        return PLACEHOLDER_WAIT;
    streamStatus = STREAM_COMPLETED;
    return STREAM_COMPLETED;
}

// Brings the file of a stream with fewer frames than planned in line with what was written. With
// 100 frames per RIFF, 130 frames leave current_riff at 1 and 30 frames in the open RIFF, so
// AVIEndRiff closes it and two RIFFs count. At exactly 100 the second RIFF has been begun but is
// empty, and cutAt tells CloseStream where to cut it off.
bool KxVideoAVIStream::AVIEndEarly(off64_t& cutAt)
{
    cutAt = -1;
    if (!OkToWrite(KX_VIDEO_FUNCTION, true, false) || !fileStream || !fileStream->is_open())
        return false;
    AVIContextData& ctx = *context->aviCtxPtr;
    const uint32_t written = ctx.frames_written;
    const uint64_t ended = static_cast<uint64_t>(ctx.current_riff) * ctx.frames_per_riff;
    uint32_t riffsUsed = ctx.current_riff;
    if (written > ended) {
        // Frames after the last ended RIFF: its index and sizes are written as at its planned end.
        if (!AVIEndRiff())
            return false;
        riffsUsed = ctx.current_riff;
    } else if (ctx.current_riff > 0) {
        // The next RIFF was begun when the previous one ended, and got no frame.
        cutAt = ctx.riff_offset;
    } else {
        // No frame at all: the first RIFF holds the header and an empty movi list.
        if (!WriteU32At(ctx.riff_offset + 4, static_cast<uint32_t>(seekPos - ctx.riff_offset - 8))
            || !WriteU32At(ctx.movi_offset + 4, static_cast<uint32_t>(seekPos - ctx.movi_offset - 8)))
            return false;
    }
    // Offsets in the first RIFF's header as AVIStartRiff lays it out: avih dwTotalFrames, dmlh
    // dwTotalFrames, strh dwLength, and the super index's nEntriesInUse.
    constexpr off64_t AVIH_TOTAL_FRAMES = 48;
    // 108 is the sum of what lies before it: 12 bytes of RIFF head, 12 of hdrl list head, 64 of
    // avih and 20 of the odml list and dmlh heads. A change to those blocks in AVIStartRiff must
    // change these numbers too. The super index has no fixed place, as the color table moves it.
    constexpr off64_t DMLH_TOTAL_FRAMES = 108;
    constexpr off64_t STRH_LENGTH = 164;
    // The super index has room for all planned RIFFs; lowering the count in use, 12 bytes into the
    // chunk, leaves the unused entries out.
    if (!WriteU32At(AVIH_TOTAL_FRAMES, written) || !WriteU32At(DMLH_TOTAL_FRAMES, written)
        || !WriteU32At(STRH_LENGTH, written) || !WriteU32At(ctx.indx_offset + 12, riffsUsed))
        return false;
    LogLine(LOG_WARNING, "%s: the stream ends after %u of %u frames; its header says so.", KX_VIDEO_FUNCTION, written,
        frameCount);
    return true;
}

// The order matters: AVIEndEarly needs the context and the open file, and the file is cut by its
// path only after it has been closed. A placeholder still waiting makes the stream incomplete even
// when all frames were added. An error status set earlier is kept; STREAM_READY turns into
// STREAM_INCOMPLETE.
STREAM_STATUS KxVideoAVIStream::CloseStream()
{
    off64_t cutAt = -1;
    const bool early = streamType.load() == WRITER && headerProcessed && context && context->aviCtxPtr
        && lastFrameAdded.load() < frameCount;
    if (early && !AVIEndEarly(cutAt)) {
        LogLine(LOG_ERROR, "%s: the header of the stream ended early could not be set to its frames.",
            KX_VIDEO_FUNCTION);
        // The header may still state the planned counts, so the file is not shortened under it.
        cutAt = -1;
    }
    AVICleanup();
    if (fileStream && fileStream->is_open())
        fileStream->close();
    if (cutAt >= 0) {
        std::error_code error;
        std::filesystem::resize_file(fileName, static_cast<std::uintmax_t>(cutAt), error);
        if (error)
            LogLine(LOG_ERROR, "%s: unable to cut %s at %lld: %s.", KX_VIDEO_FUNCTION, fileName.c_str(),
                static_cast<long long>(cutAt), error.message().c_str());
    }
    if (streamType.load() == WRITER) {
        const bool complete = lastFrameAdded.load() == frameCount && GetPlaceholdersWaiting() == 0;
        const uint32_t status = streamStatus.load();
        if (complete && (status == STREAM_READY || status == STREAM_COMPLETED)) {
            streamStatus = STREAM_COMPLETED;
        } else {
            if (status == STREAM_READY)
                streamStatus = STREAM_INCOMPLETE;
            WriteIncompleteNote(KX_VIDEO_FUNCTION, "AVI");
        }
    }
    return KxVideoStream::CloseStream();
}

// ---------------------------------------------------------------------------------------------
// Writer

STREAM_STATUS KxVideoAVIStream::PrepareForWriting(const std::string& path, uint32_t rate, uint32_t width,
    uint32_t height, uint32_t count)
{
    // A stream can be prepared only once, from STREAM_BUILT. The context made below starts without
    // its data, because frame size and format come with the first image; InitializeHeader fills it
    // then. The width and height given here are provisional as well, since AddVideoFrame replaces
    // them by the image's.
    if (streamStatus.load() != STREAM_BUILT)
        return REQUEST_DENIED;
    frameCount = count;
    // Zero is turned away here because later steps divide: AVIStartRiff by the frame rate,
    // AVIEndRiff by a number of frames that comes from the count.
    if (count == 0) {
        streamStatus = BAD_RANGE;
        LogLine(LOG_DEBUG, "%s: frameCount set to zero.", KX_VIDEO_FUNCTION);
    } else if (rate == 0) {
        streamStatus = BAD_RANGE;
        LogLine(LOG_DEBUG, "%s: frameRate set to zero.", KX_VIDEO_FUNCTION);
    } else {
        frameRate = rate;
        frameWidth = width;
        frameHeight = height;
        fileStream = std::make_unique<std::fstream>();
        // Unbuffered: frames go from the image's buffer to the file without a copy.
        fileStream->rdbuf()->pubsetbuf(nullptr, 0);
        fileStream->open(path, std::ios::out | std::ios::trunc | std::ios::binary);
        if (!fileStream->is_open()) {
            streamStatus = NO_FILE_FOUND;
        } else {
            context = std::make_unique<AVIContextClass>();
            streamType = WRITER;
            streamStatus = STREAM_READY;
            fileName = path;
            seekPos = 0;
        }
    }
    headerProcessed = false;
    runningFrameCount = 0;
    LogStatus();
    return GetStreamStatus();
}

// Plans the whole file from the first image: P frames per RIFF and N RIFFs. If 1000 frames fit
// into one RIFF, 2500 frames give N = (2500 + 999) / 1000 = 3, while 800 frames give P = 800 and N
// = 1. The sum is taken in 64 bits, as a frame count near 2^32 would wrap.
bool KxVideoAVIStream::InitializeHeader()
{
    if (!OkToWrite(KX_VIDEO_FUNCTION, false, true))
        return false;
    const uint32_t S = videoFrameToWrite->GetFullFramesize();
    // A larger frame would make P zero, and the division by P below would fail.
    if (S > AVI_RIFF_DATA_LIMIT) {
        LogLine(LOG_ERROR, "%s: frame size %u is above the %u bytes of one RIFF.", KX_VIDEO_FUNCTION, S,
            AVI_RIFF_DATA_LIMIT);
        streamStatus = BAD_RANGE;
        LogStatus();
        return false;
    }
    uint32_t P = S != 0 ? AVI_RIFF_DATA_LIMIT / S : 0;
    uint32_t N = 1;
    if (S == 0 || frameCount <= P)
        P = frameCount;
    else
        N = static_cast<uint32_t>((static_cast<uint64_t>(frameCount) + P - 1) / P);
    try {
        context->aviCtxPtr = std::make_unique<AVIContextData>();
    } catch (const std::bad_alloc&) {
        LogLine(LOG_DEBUG, "%s: unable to create AVI context data.", KX_VIDEO_FUNCTION);
        streamStatus = ALLOCATION_FAILED;
        LogStatus();
        return false;
    }
    AVIContextData& ctx = *context->aviCtxPtr;
    ctx.frames_per_riff = P;
    ctx.frame_size = S;
    ctx.riff_count = N;
    const uint32_t B = videoFrameToWrite->GetBitsPerPixel();
    LogLine(LOG_DEBUG, "%s: JPEG_BITS_PER_PIXEL SETTING for aviCtxPtr->raw_format assigned: %d.", KX_VIDEO_FUNCTION,
        static_cast<int>(B));
    ctx.raw_format = B;
    try {
        // Each RIFF is planned with P frames, and AVILookupImageOffset counts with that number
        // until AVIEndRiff stores the true one, which can be lower for the last RIFF.
        ctx.frame_index.assign(N, AVIRiffEntry{0, 0, P});
        ctx.rec_head.reserve(N);
    } catch (const std::bad_alloc&) {
        LogLine(LOG_DEBUG, "%s: unable to create AVI context data.", KX_VIDEO_FUNCTION);
        streamStatus = ALLOCATION_FAILED;
        LogStatus();
        return false;
    }
    for (uint32_t i = 0; i < N; ++i) {
        const int rec = context->add_offset_rec(static_cast<size_t>(P) * sizeof(ixxx_entry));
        if (rec < 0) {
            LogLine(LOG_ERROR, "(%s) Unable to allocate frame offset index table", KX_VIDEO_FUNCTION);
            streamStatus = ALLOCATION_FAILED;
            LogStatus();
            // The half-filled tables go, and an empty context takes their place, so later checks
            // find a context object without data, as after PrepareForWriting.
            AVICleanup();
            context = std::make_unique<AVIContextClass>();
            return false;
        }
        ctx.frame_index[i].rec_index = static_cast<uint32_t>(rec);
    }
    if (!AVIStartRiff()) {
        AVICleanup();
        context = std::make_unique<AVIContextClass>();
        return false;
    }
    return true;
}

// Writes the head of a RIFF at seekPos: for the first one the complete stream header, for the
// later AVIX ones just the list heads. The sizes of the RIFF and of its movi list are not known
// yet; they go out as 0 and AVIEndRiff sets them. The block is built in memory first, so positions
// inside it can be worked out from its length.
bool KxVideoAVIStream::AVIStartRiff()
{
    if (!OkToWrite(KX_VIDEO_FUNCTION, true, true))
        return false;
    AVIContextData& ctx = *context->aviCtxPtr;
    ctx.riff_offset = seekPos;
    Block block;
    block.u32(FCC_RIFF).u32(0).u32(ctx.current_riff == 0 ? Fcc("AVI ") : Fcc("AVIX"));
    if (ctx.current_riff == 0) {
        const bool table = ctx.raw_format != 24;
        if (table)
            LogLine(LOG_DEBUG, "%s: A color table WILL be written as bpp=[%u].", KX_VIDEO_FUNCTION, ctx.raw_format);
        else
            LogLine(LOG_DEBUG, "%s: A color table will NOT be written as bpp=24.", KX_VIDEO_FUNCTION);
        const uint32_t T = table ? COLOR_TABLE_BYTES : 0;
        const uint32_t N = ctx.riff_count;
        const uint32_t F = frameCount;
        const uint32_t S = videoFrameToWrite->GetFullFramesize();
        const uint32_t W = frameWidth;
        const uint32_t H = frameHeight;
        const bool dib = videoImageFormat == KX_BMP_IMAGE;
        // 248 is what follows this size field without color table and index entries: 4 for "hdrl",
        // 64 for avih, 24 for the odml list and 156 for the strl list. A color table and 3 RIFFs
        // give 248 + 8192 + 48 = 8488.
        block.u32(FCC_LIST).u32(248 + T + 16 * N).u32(Fcc("hdrl"));
        // The first avih field is the time per frame in microseconds, rounded down: 25 frames a
        // second give 40000, 30 give 33333.
        block.u32(FCC_AVIH).u32(56).u32(1000000u / frameRate).u32(0).u32(0).u32(0x10).u32(F).u32(0).u32(1).u32(0);
        block.u32(W).u32(H).zeros(16);
        block.u32(FCC_LIST).u32(16).u32(Fcc("odml")).u32(FCC_DMLH).u32(4).u32(F);
        block.u32(FCC_LIST).u32(148 + T + 16 * N).u32(Fcc("strl"));
        // ScanHeader takes its values back at fixed places in this chunk's data: the handler at 4,
        // the rate at 24 and the frame count at 32.
        block.u32(FCC_STRH).u32(56).u32(Fcc("vids")).u32(dib ? FCC_DIB : FCC_MJPG).u32(0).u16(0).u16(0).u32(0);
        block.u32(1).u32(frameRate).u32(0).u32(F).u32(S).u32(0xFFFFFFFFu).u32(0);
        block.u16(0).u16(0).u16(static_cast<uint16_t>(W)).u16(static_cast<uint16_t>(H));
        block.u32(FCC_STRF).u32(40 + T).u32(40).u32(W & 0xFFFFu).u32(H & 0xFFFFu).u16(1).u16(table ? 8 : 24);
        block.u32(dib ? 0 : FCC_MJPG).u32(S).u32(0).u32(0).u32(table ? 256 : 0).u32(0);
        // The cast lets the value run from 0 to 255 and start again, so the 2048 entries are eight
        // equal grey ramps.
        for (uint32_t n = 0; table && n < 2048; ++n)
            block.u8(static_cast<uint8_t>(n)).u8(static_cast<uint8_t>(n)).u8(static_cast<uint8_t>(n)).u8(0);
        // Taken before the super index is appended, so it points at the chunk's fourcc; AVIEndRiff
        // adds 32 for the headers and 16 per earlier RIFF to find an entry.
        ctx.indx_offset = seekPos + static_cast<off64_t>(block.b.size());
        // The entries of all N RIFFs are reserved as zeros, because the header cannot grow once
        // frames lie behind it.
        block.u32(FCC_INDX).u32(24 + 16 * N).u16(4).u8(0).u8(0).u32(N).u32(FCC_00DC).zeros(12);
        block.zeros(static_cast<size_t>(16) * N);
    }
    // This is the position of the LIST code, not of the first frame. Frame offsets in the index
    // count from here, so the first frame's data is at 20: 12 bytes of list head and 8 of chunk
    // head.
    ctx.movi_offset = seekPos + static_cast<off64_t>(block.b.size());
    ctx.frame_index[ctx.current_riff].movi_offset = ctx.movi_offset;
    block.u32(FCC_LIST).u32(0).u32(Fcc("movi"));
    if (block.b.size() > std::numeric_limits<uint32_t>::max())
        return false;
    return WriteData(block.b.data(), static_cast<uint32_t>(block.b.size()));
}

// Leaves seekPos just behind the value; a caller that goes on appending must first return to the
// end.
bool KxVideoAVIStream::WriteU32At(off64_t position, uint32_t value)
{
    Block b;
    b.u32(value);
    return SetSeekPos(position, AVI_SEEK_BEGIN) && WriteData(b.b.data(), 4);
}

// Closes the current RIFF: the ix00 index goes behind the last frame, then the sizes and the super
// index entry left open by AVIStartRiff are filled in. seekPos must be right behind the last frame
// on entry, and is at the end of the file again on success. current_riff is raised only when all
// of this has worked.
bool KxVideoAVIStream::AVIEndRiff()
{
    // (no frame is needed: a stream closed early ends its RIFF after its last frame has gone)
    if (!OkToWrite(KX_VIDEO_FUNCTION, true, false))
        return false;
    AVIContextData& ctx = *context->aviCtxPtr;
    const uint32_t P = ctx.frames_per_riff;
    // Frames in the RIFF being ended. With P = 100, 250 frames written give 50, and 200 give 0,
    // which stands for a full RIFF of 100.
    uint32_t E = ctx.frames_written % P;
    if (E == 0)
        E = P;
    AVIRiffEntry& riff = ctx.frame_index[ctx.current_riff];
    riff.movi_offset = ctx.movi_offset;
    riff.frame_count = E;
    size_t count = 0;
    const ixxx_entry* rec = context->get_offset_rec(riff.rec_index, &count);
    if (rec == nullptr || count < E)
        return false;
    const off64_t ixStart = seekPos;
    Block ix;
    ix.u32(FCC_IX00).u32(24 + 8 * E).u16(2).u8(0).u8(1).u32(E).u32(FCC_00DC).u64(static_cast<uint64_t>(ctx.movi_offset));
    ix.u32(0);
    for (uint32_t k = 0; k < E; ++k)
        ix.u32(rec[k].offset).u32(rec[k].size);
    if (!WriteData(ix.b.data(), static_cast<uint32_t>(ix.b.size())))
        return false;
    // Measured before idx1 is written: ix00 lies inside the movi list, idx1 behind it.
    const auto moviSize = static_cast<uint32_t>(seekPos - ctx.movi_offset - 8);
    if (ctx.current_riff == 0) {
        Block idx;
        idx.u32(FCC_IDX1).u32(16 * E);
        // An idx1 offset counts from the word "movi", 8 bytes into the list, and points at the
        // chunk head, 8 bytes before the data. The first frame's 20 therefore becomes 4.
        for (uint32_t k = 0; k < E; ++k)
            idx.u32(FCC_00DC).u32(0x10).u32(rec[k].offset - 16).u32(rec[k].size);
        if (!WriteData(idx.b.data(), static_cast<uint32_t>(idx.b.size())))
            return false;
    }
    const auto riffSize = static_cast<uint32_t>(seekPos - ctx.riff_offset - 8);
    if (!WriteU32At(ctx.riff_offset + 4, riffSize))
        return false;
    Block super;
    // The size covers the whole ix00 chunk with its 8-byte head, which is what LoadRiffIndex
    // checks: 100 frames give 832.
    super.u64(static_cast<uint64_t>(ixStart)).u32(32 + 8 * E).u32(E);
    if (!SetSeekPos(ctx.indx_offset + 32 + 16 * static_cast<off64_t>(ctx.current_riff), AVI_SEEK_BEGIN)
        || !WriteData(super.b.data(), 16))
        return false;
    if (!WriteU32At(ctx.movi_offset + 4, moviSize))
        return false;
    // The patches above moved the position back into the file; the next RIFF must start at the
    // end.
    if (!SetSeekPos(0, AVI_SEEK_END))
        return false;
    ctx.current_riff += 1;
    return true;
}

// Appends one chunk, either the current image or an empty place of the first image's size, and
// records it in the index. When it fills the RIFF or is the last planned frame, the RIFF is ended,
// and a new one begun if frames remain. Callers must have passed OkToWrite with context data, as
// the context is used unchecked here. lastFrameAdded rises only when everything has worked.
bool KxVideoAVIStream::AVIAddFrame(bool placeholder)
{
    AVIContextData& ctx = *context->aviCtxPtr;
    const uint32_t k = ctx.frames_written;
    const char* kind = placeholder ? "placeholder-" : "";
    const auto fail = [&](const char* why) {
        LogLine(LOG_DEBUG, "%s: AVI %sframe was not added to stream.  %s.", KX_VIDEO_FUNCTION, kind, why);
        LogStatus();
        return false;
    };
    if (k >= frameCount) {
        LogLine(LOG_ERROR, "%s: frame %u is beyond the %u frames of the stream.", KX_VIDEO_FUNCTION, k, frameCount);
        streamStatus = BAD_RANGE;
        return fail("No place is planned for it");
    }
    uint32_t L = 0;
    const uint8_t* data = nullptr;
    if (placeholder) {
        std::lock_guard<std::mutex> lock(placeHolderMutex);
        placeHolderFrames.push_back(k);
        L = frameSize;
        LogLine(LOG_DEBUG, "%s: ADDED FRAME %d TO placeHolderFrames size=%d.", KX_VIDEO_FUNCTION, static_cast<int>(k),
            static_cast<int>(placeHolderFrames.size()));
    } else {
        data = videoFrameToWrite->GetAttachedFrameData(L, BOTTOM_UP);
        if (L != 0 && data == nullptr) {
            LogLine(LOG_DEBUG, "%s: image data pointer is null.", KX_VIDEO_FUNCTION);
            streamStatus = NO_STREAM_IMAGE;
            return fail("No frame data");
        }
    }
    if (L == 0) {
        LogLine(LOG_DEBUG, "%s: image data framesize is zero or image data pointer is null.", KX_VIDEO_FUNCTION);
        streamStatus = NO_STREAM_IMAGE;
        return fail("No frame data");
    }
    if (L > AVI_RIFF_DATA_LIMIT) {
        LogLine(LOG_ERROR, "%s: frame of %u bytes is above the %u bytes of one RIFF.", KX_VIDEO_FUNCTION, L,
            AVI_RIFF_DATA_LIMIT);
        streamStatus = NO_STREAM_IMAGE;
        return fail("Frame too large");
    }
    const uint32_t even = Even(L);
    Block head;
    // Chunk size and index both hold the padded length, so a frame of 1001 bytes is recorded as
    // 1002, and a later edit may fill all 1002.
    head.u32(FCC_00DC).u32(even);
    if (!WriteData(head.b.data(), 8)) {
        LogLine(LOG_ERROR, "%s: Unable to write VIDEO_CHUNK_ID.", KX_VIDEO_FUNCTION);
        streamStatus = NO_STREAM_IMAGE;
        return fail("Chunk header not written");
    }
    const uint32_t P = ctx.frames_per_riff;
    size_t count = 0;
    ixxx_entry* rec = context->get_offset_rec(ctx.frame_index[ctx.current_riff].rec_index, &count);
    if (rec == nullptr || k % P >= count) {
        LogLine(LOG_ERROR, "(%s) no offset record for current_riff: %d, current_riff_frame: %d", KX_VIDEO_FUNCTION,
            static_cast<int>(ctx.current_riff), static_cast<int>(k % P));
        streamStatus = CODEC_ERROR;
        return fail("No index record");
    }
    rec[k % P] = ixxx_entry{static_cast<uint32_t>(seekPos - ctx.movi_offset), even};
    if (placeholder) {
        const off64_t before = seekPos;
        // The seek leaves the bytes unwritten; EditVideoFrame brings them. What follows in the
        // file, the next chunk or the RIFF's index, is written behind the gap and makes the file
        // long enough.
        if (!SetSeekPos(before + even, AVI_SEEK_BEGIN)) {
            LogLine(LOG_DEBUG, "%s: AVI stream unable to set seek position for placeholder frame.", KX_VIDEO_FUNCTION);
            streamStatus = NO_IO_STREAM;
            return fail("Place not held");
        }
        LogLine(LOG_DEBUG, "%s: Place held for frame=%u seekBefore=%lu seekAfter=%lu imgLen=%lu.", KX_VIDEO_FUNCTION, k,
            static_cast<unsigned long>(static_cast<uint32_t>(before)),
            static_cast<unsigned long>(static_cast<uint32_t>(seekPos)), static_cast<unsigned long>(even));
    } else {
        static const uint8_t pad = 0;
        if (!WriteData(data, L) || (L != even && !WriteData(&pad, 1))) {
            LogLine(LOG_ERROR, "(%s) Unable to write image data frame to AVI stream.", KX_VIDEO_FUNCTION);
            return fail("Frame data not written");
        }
    }
    const uint32_t u = k + 1;
    ctx.frames_written = u;
    // With P = 100 and 250 planned frames this returns for all but the 100th, the 200th and the
    // 250th frame.
    if (u % P != 0 && u != frameCount) {
        lastFrameAdded += 1;
        return true;
    }
    if (!AVIEndRiff()) {
        LogLine(LOG_ERROR, "(%s) AVIEndRiff Failed.", KX_VIDEO_FUNCTION);
        streamStatus = CODEC_ERROR;
        return fail("RIFF not ended");
    }
    // AVIEndRiff has raised current_riff: after the 200th of 250 frames 2 * 100 is below 250 and
    // another RIFF follows, after the 250th 3 * 100 is not.
    if (static_cast<uint64_t>(ctx.current_riff) * P >= frameCount) {
        lastFrameAdded += 1;
        return true;
    }
    ctx.riff_offset = seekPos;
    if (!AVIStartRiff()) {
        LogLine(LOG_ERROR, "(%s) AVIStartRiff Failed.", KX_VIDEO_FUNCTION);
        streamStatus = CODEC_ERROR;
        return fail("RIFF not started");
    }
    lastFrameAdded += 1;
    return true;
}

// Before the first image there is no format and no frame size, so nothing is written and the
// status stays; AddPlaceholderFrame has counted the frame, and AddVideoFrame makes up for it.
bool KxVideoAVIStream::InsertPlaceholderFrame()
{
    if (videoImageFormat == NO_IMAGE_FORMAT)
        return false;
    if (frameSize == 0) {
        LogLine(LOG_WARNING, "%s: unable to calculate frameSize for placeholder frame.", KX_VIDEO_FUNCTION);
        streamStatus = CODEC_ERROR;
        return false;
    }
    return AVIAddFrame(true);
}

STREAM_STATUS KxVideoAVIStream::AddPlaceholderFrame()
{
    LogLine(LOG_DEBUG, "%s: runningFrameCount:%d lastFrameAdded:%d.", KX_VIDEO_FUNCTION,
        static_cast<int>(runningFrameCount), static_cast<int>(lastFrameAdded.load()));
    if (OkToWrite(KX_VIDEO_FUNCTION, headerProcessed, false)) {
        if (runningFrameCount >= frameCount) {
            LogLine(LOG_ERROR, "%s: placeholder %u is beyond the %u frames of the stream.", KX_VIDEO_FUNCTION,
                runningFrameCount, frameCount);
            streamStatus = BAD_RANGE;
            LogStatus();
        } else {
            // Counted whether or not the insert works; the distance between runningFrameCount and
            // lastFrameAdded is the number of places AddVideoFrame still has to write.
            runningFrameCount += 1;
            InsertPlaceholderFrame();
        }
    }
    return GetStreamStatus();
}

// The first image decides format, frame size and header; later ones must have the same format, and
// bitmaps the same geometry too. Two placeholders asked for before it leave runningFrameCount at 2
// and lastFrameAdded at 0, so the catch-up loop writes frames 0 and 1 and this image becomes frame
// 2. A refused image sets NO_STREAM_IMAGE, which stops the writer.
STREAM_STATUS KxVideoAVIStream::AddVideoFrame(std::shared_ptr<KxImage> image)
{
    if (reEntryGuard) {
        LogLine(LOG_ERROR, "%s: RE-ENTRY occurred in stream writer!", KX_VIDEO_FUNCTION);
        return STREAM_REENTRY_ERROR;
    }
    reEntryGuard = true;
    // Common exit for refusals. STREAM_READY as the argument means that the status is to be kept
    // as the failing step left it.
    const auto release = [&](STREAM_STATUS status) {
        if (status != STREAM_READY)
            streamStatus = status;
        videoFrameToWrite.reset();
        reEntryGuard = false;
        return GetStreamStatus();
    };
    if (!OkToWrite(KX_VIDEO_FUNCTION, headerProcessed, false))
        return release(STREAM_READY);
    videoFrameToWrite = image;
    if (!image) {
        LogLine(LOG_DEBUG, "%s: empty KxImage for stream writer.", KX_VIDEO_FUNCTION);
        return release(NO_STREAM_IMAGE);
    }
    if (image->GetImageStatus() != IMAGE_ATTACHED) {
        LogLine(LOG_DEBUG, "%s: no image data was attached for AVI Stream Writer.", KX_VIDEO_FUNCTION);
        return release(NO_STREAM_IMAGE);
    }
    const IMAGE_FORMAT type = image->GetImageType();
    if (type != KX_BMP_IMAGE && type != KX_JPEG_IMAGE) {
        LogLine(LOG_DEBUG, "%s: image data in unsupported image format for AVI Stream Writer.", KX_VIDEO_FUNCTION);
        return release(NO_STREAM_IMAGE);
    }
    if (videoImageFormat == NO_IMAGE_FORMAT) {
        videoImageFormat = type;
    } else if (type != videoImageFormat) {
        LogLine(LOG_DEBUG, "%s: AVI Stream writer received incompatible image type[%d] was expecting[%d].",
            KX_VIDEO_FUNCTION, static_cast<int>(type), static_cast<int>(videoImageFormat));
        return release(NO_STREAM_IMAGE);
    }
    if (!headerProcessed) {
        // Also the room given to each placeholder, so an image edited into one must not be larger
        // than this first image, rounded up to an even length.
        frameSize = image->GetFullFramesize();
        const uint32_t W = image->GetWidth();
        const uint32_t H = image->GetHeight();
        if (W == 0 || H == 0) {
            LogLine(LOG_ERROR, "%s: Attached image size error width[%lu] height[%lu].", KX_VIDEO_FUNCTION,
                static_cast<unsigned long>(W), static_cast<unsigned long>(H));
            return release(NO_STREAM_IMAGE);
        }
        // The image wins over the width given to PrepareForWriting, because the header must
        // describe what the frames hold.
        if (W != frameWidth) {
            if (frameWidth != 0)
                LogLine(LOG_DEBUG, "%s: !headerProcessed and frameWidth[%lu] not zero, imageFrameWidth[%lu]",
                    KX_VIDEO_FUNCTION, static_cast<unsigned long>(frameWidth), static_cast<unsigned long>(W));
            frameWidth = W;
        }
        if (H != frameHeight) {
            if (frameHeight != 0)
                LogLine(LOG_DEBUG, "%s: !headerProcessed and frameHeight[%lu] not zero, imageFrameHeight[%lu]",
                    KX_VIDEO_FUNCTION, static_cast<unsigned long>(frameHeight), static_cast<unsigned long>(H));
            frameHeight = H;
        }
        if (!InitializeHeader()) {
            LogLine(LOG_DEBUG, "%s: Unable to initialize AVI header.", KX_VIDEO_FUNCTION);
            return release(STREAM_READY);
        }
        headerProcessed = true;
    } else if (type == KX_BMP_IMAGE
        && (image->GetWidth() != frameWidth || image->GetHeight() != frameHeight
            || image->GetFullFramesize() != frameSize)) {
        // Bitmap rows of another geometry would not fit the stream's frames.
        LogLine(LOG_ERROR, "%s: frame of %ux%u (%u bytes) does not match the stream's %ux%u (%u bytes).",
            KX_VIDEO_FUNCTION, image->GetWidth(), image->GetHeight(), image->GetFullFramesize(), frameWidth,
            frameHeight, frameSize);
        return release(NO_STREAM_IMAGE);
    }
    while (lastFrameAdded.load() < runningFrameCount) {
        const uint32_t owed = lastFrameAdded.load();
        LogLine(LOG_DEBUG, "%s: CATCH-UP runningFrameCount:%d lastFrameAdded:%d.", KX_VIDEO_FUNCTION,
            static_cast<int>(runningFrameCount), static_cast<int>(owed));
        if (!InsertPlaceholderFrame()) {
            LogLine(LOG_DEBUG, "%s: Unable to add placeholder frame for frameId:%d.", KX_VIDEO_FUNCTION,
                static_cast<int>(owed));
            return release(STREAM_READY);
        }
    }
    if (!AVIAddFrame(false)) {
        LogLine(LOG_DEBUG, "%s: Unable to add AVI frame to stream, lastFrameAdded:%d.", KX_VIDEO_FUNCTION,
            static_cast<int>(lastFrameAdded.load()));
        return release(STREAM_READY);
    }
    // On this path the image stays in videoFrameToWrite. A placeholder that follows may fill a
    // RIFF and start the next, and AVIStartRiff then asks OkToWrite for a frame.
    runningFrameCount += 1;
    if (lastFrameAdded.load() == frameCount && GetPlaceholdersWaiting() == 0 && streamStatus.load() == STREAM_READY)
        streamStatus = STREAM_COMPLETED;
    reEntryGuard = false;
    return GetStreamStatus();
}

// Overwrites the place of a frame already added, then returns to the position where appending goes
// on. The conditions of the chain are also its steps: some assign what later ones use, first the
// position and size of the place, then the data and its length, so their order is fixed. An image
// shorter than the place leaves the recorded size as it was.
STREAM_STATUS KxVideoAVIStream::EditVideoFrame(uint32_t frameIndex, std::shared_ptr<KxImage> image)
{
    if (reEntryGuard) {
        LogLine(LOG_ERROR, "%s: RE-ENTRY occurred in stream writer!", KX_VIDEO_FUNCTION);
        return STREAM_REENTRY_ERROR;
    }
    reEntryGuard = true;
    const auto refuse = [&](const char* format, auto... args) {
        LogLine(LOG_DEBUG, format, KX_VIDEO_FUNCTION, args...);
        streamStatus = NO_STREAM_IMAGE;
    };
    if (OkToWrite(KX_VIDEO_FUNCTION, headerProcessed, false)) {
        // Kept from before the seek; without the return to it the next frame would be written over
        // the chunks behind this one.
        const off64_t resume = seekPos;
        size_t size = 0;
        off64_t position = 0;
        uint32_t L = 0;
        const uint8_t* data = nullptr;
        if (!image) {
            refuse("%s: missing KxImage for editing frame[%u] in AVI stream writer.", frameIndex);
        } else if (image->GetImageStatus() != IMAGE_ATTACHED) {
            refuse("%s: missing attached image data in KxImage for editing frame[%u] in AVI stream writer.", frameIndex);
        } else if (videoImageFormat != NO_IMAGE_FORMAT && image->GetImageType() != videoImageFormat) {
            refuse("%s: image type[%d] of frame %u differs from the stream's[%d].",
                static_cast<int>(image->GetImageType()), frameIndex, static_cast<int>(videoImageFormat));
        } else if (image->GetFullFramesize() == 0) {
            refuse("%s: attached image returned frameSize=0 for frame_num %d.", static_cast<int>(frameIndex));
        } else if ((position = AVILookupImageOffset(frameIndex, &size)) == 0 || size == 0) {
            LogLine(LOG_ERROR, "%s: Unable to calculate frame offset for frame: %d.", KX_VIDEO_FUNCTION,
                static_cast<int>(frameIndex));
            streamStatus = NO_STREAM_IMAGE;
        } else if ((data = image->GetAttachedFrameData(L, BOTTOM_UP)) == nullptr || L == 0) {
            refuse("%s: invalid image frame data provided to edit retry for frame_num %d.", static_cast<int>(frameIndex));
        } else if (L > size) {
            // Writing more than the place holds would overwrite the chunk behind it.
            LogLine(LOG_ERROR, "%s: lookup for frame %d, size=%lu but length=%u.", KX_VIDEO_FUNCTION,
                static_cast<int>(frameIndex), static_cast<unsigned long>(size), L);
            streamStatus = NO_STREAM_IMAGE;
        } else if (!SetSeekPos(position, AVI_SEEK_BEGIN)) {
            LogLine(LOG_ERROR, "%s: unable to set the seek offset to %u for frame %d.", KX_VIDEO_FUNCTION,
                static_cast<unsigned>(position), static_cast<int>(frameIndex));
            streamStatus = NO_STREAM_IMAGE;
        } else {
            if (!WriteData(data, L))
                LogLine(LOG_ERROR, "(%s) Unable to write frame to AVI file.", KX_VIDEO_FUNCTION);
            if (!SetSeekPos(resume, AVI_SEEK_BEGIN)) {
                LogLine(LOG_ERROR, "%s: unable to set the seek offset to eof for frame %d.", KX_VIDEO_FUNCTION,
                    static_cast<int>(frameIndex));
                streamStatus = NO_STREAM_IMAGE;
            }
        }
    }
    {
        std::lock_guard<std::mutex> lock(placeHolderMutex);
        const size_t n = placeHolderFrames.size();
        // Takes frameIndex out by turning the queue: with 3, 7, 9 and frame 7, 3 goes to the back,
        // 7 is dropped and 9, 3 remain. At most n turns are made, so an index not in the queue
        // leaves it in its old order. This runs after a refused edit as well, so success must be
        // read from the status.
        for (size_t i = 0; i < n; ++i) {
            const uint32_t front = placeHolderFrames.front();
            placeHolderFrames.pop_front();
            if (front == frameIndex) {
                LogLine(LOG_DEBUG, "%s frameId:%d POPPED placeHolderFrames.size()=%d", KX_VIDEO_FUNCTION,
                    static_cast<int>(front), static_cast<int>(placeHolderFrames.size()));
                break;
            }
            placeHolderFrames.push_back(front);
            LogLine(LOG_DEBUG, "%s frameId:%d RESTORED placeHolderFrames.size()=%d", KX_VIDEO_FUNCTION,
                static_cast<int>(front), static_cast<int>(placeHolderFrames.size()));
        }
    }
    if (GetPlaceholdersWaiting() == 0 && lastFrameAdded.load() == frameCount && streamStatus.load() == STREAM_READY)
        streamStatus = STREAM_COMPLETED;
    reEntryGuard = false;
    return GetStreamStatus();
}

// ---------------------------------------------------------------------------------------------
// Reader

STREAM_STATUS KxVideoAVIStream::PrepareForReading(const std::string& path)
{
    if (streamStatus.load() != STREAM_BUILT) {
        LogLine(LOG_ERROR, "%s: streamStatus != STREAM_BUILT but set to [%d].", KX_VIDEO_FUNCTION,
            static_cast<int>(streamStatus.load()));
        return REQUEST_DENIED;
    }
    fileStream = std::make_unique<std::fstream>();
    // Unbuffered: the scan reads 8-byte headers far apart, a frame load reads straight into its buffer.
    fileStream->rdbuf()->pubsetbuf(nullptr, 0);
    fileStream->open(path, std::ios::in | std::ios::binary);
    if (!fileStream->is_open()) {
        streamStatus = NO_FILE_FOUND;
        LogLine(LOG_ERROR, "%s: fstream.is_open() failed for [%s].", KX_VIDEO_FUNCTION, path.c_str());
        return NO_FILE_FOUND;
    }
    const auto end = fileStream->rdbuf()->pubseekoff(0, std::ios::end, std::ios::in);
    // The length is the measure for the whole scan: chunk sizes, index offsets and the memory
    // booked in Budget are held against it.
    fileLength = end > 0 ? static_cast<uint64_t>(static_cast<off64_t>(end)) : 0;
    fileStream->rdbuf()->pubseekoff(0, std::ios::beg, std::ios::in);
    context = std::make_unique<AVIContextClass>();
    try {
        context->aviCtxPtr = std::make_unique<AVIContextData>();
    } catch (const std::bad_alloc&) {
        streamStatus = ALLOCATION_FAILED;
        LogLine(LOG_DEBUG, "%s: Unable to create the AVI Context Record Internal Context Buffer.", KX_VIDEO_FUNCTION);
        return ALLOCATION_FAILED;
    }
    bytesHeld = 0;
    listDepth = 0;
    scanRefused = false;
    // Type and status are set before ScanHeader, because its reads pass through OkToRead.
    streamType = READER;
    streamStatus = STREAM_READY;
    LogLine(LOG_DEBUG, "%s: STREAM_BUILT for [%s] now verifying the AVI header.", KX_VIDEO_FUNCTION, path.c_str());
    if (ScanHeader()) {
        fileName = path;
        return STREAM_READY;
    }
    LogLine(LOG_ERROR, "%s: Unable to ScanHeader for AVI [%s].", KX_VIDEO_FUNCTION, path.c_str());
    // A refusal of the scan itself leaves no usable reader.
    if (streamStatus.load() == STREAM_READY)
        streamStatus = STREAM_READ_ERROR;
    return GetStreamStatus();
}

// Keeps the sum of all copied chunks and index records within the file's length, so a wrong size
// field cannot ask for more memory than the file could fill. With a file of 1000 bytes and 600
// held, 500 more are refused. The first comparison also keeps the sum from wrapping. A refusal
// sets scanRefused, which ends the scan for good.
bool KxVideoAVIStream::Budget(const char* caller, const char* what, uint64_t bytes)
{
    if (bytes > fileLength || bytesHeld + bytes > fileLength) {
        LogLine(LOG_ERROR, "(%s) %s of %llu bytes would hold more than the file's %llu bytes (%llu held).", caller,
            what, static_cast<unsigned long long>(bytes), static_cast<unsigned long long>(fileLength),
            static_cast<unsigned long long>(bytesHeld));
        scanRefused = true;
        return false;
    }
    bytesHeld += bytes;
    return true;
}

// Walks the top-level RIFFs, has AVIReadList collect the header chunks from them, and at the end
// takes the stream's format, rate, count and size from the copies. AVIReadList answers with the
// bytes it consumed, so anything other than the size passed in means failure.
bool KxVideoAVIStream::ScanHeader()
{
    if (!OkToRead(KX_VIDEO_FUNCTION, true))
        return false;
    if (!SetSeekPos(0, AVI_SEEK_BEGIN)) {
        LogLine(LOG_ERROR, "(%s) Unable to set seek position to start of file.", KX_VIDEO_FUNCTION);
        return false;
    }
    uint8_t head[8] = {};
    if (!ReadData(head, 8)) {
        LogLine(LOG_ERROR, "(%s) Unable to read first RIFF header.", KX_VIDEO_FUNCTION);
        return false;
    }
    if (Get32(head) != FCC_RIFF) {
        LogLine(LOG_ERROR, "(%s) First header missing RIFF tag, is this an AVI file?", KX_VIDEO_FUNCTION);
        return false;
    }
    while (Get32(head) == FCC_RIFF) {
        const uint32_t size = Get32(head + 4);
        if (AVIReadList(size) != size) {
            LogLine(LOG_ERROR, "(%s) Failed to read list.", KX_VIDEO_FUNCTION);
            return false;
        }
        // The loop ends through this: at the end of the file nothing is read into head, and zeros
        // are not the RIFF code.
        std::memset(head, 0, sizeof head);
        if (!ReadData(head, 8)) {
            if (streamStatus.load() != STREAM_EOF) {
                LogLine(LOG_ERROR, "(%s) Unable to read header of next RIFF_TAG.", KX_VIDEO_FUNCTION);
                return false;
            }
            // The end of the file is the regular end of the scan, so status and stream flags are
            // restored for the frame loads to come.
            streamStatus = STREAM_READY;
            fileStream->clear();
        }
    }
    AVIContextData& ctx = *context->aviCtxPtr;
    const struct {
        bool missing;
        const char* text;
    } required[] = {
        {ctx.avi_header.empty(), "(%s) Missing avi_header."},
        {ctx.avi_indx.empty(), "(%s) Missing avi_indx."},
        {ctx.avi_strf.empty(), "(%s) Missing avi_strf."},
        {ctx.avi_strh.empty(), "(%s) Missing avi_strh."},
        {ctx.frame_index.empty() && ctx.avi_indx.empty(), "(%s) Missing frame_index."},
    };
    for (const auto& r : required) {
        if (r.missing) {
            LogLine(LOG_ERROR, r.text, KX_VIDEO_FUNCTION);
            return false;
        }
    }
    // Fields are taken at fixed places: the copies must reach them.
    if (ctx.avi_strh.size() < 36) {
        LogLine(LOG_ERROR, "(%s) strh of %u bytes is shorter than the 36 bytes through dwLength.", KX_VIDEO_FUNCTION,
            static_cast<unsigned>(ctx.avi_strh.size()));
        return false;
    }
    const uint32_t handler = Get32(ctx.avi_strh.data() + 4);
    IMAGE_FORMAT format;
    if (handler == FCC_DIB) {
        format = KX_BMP_IMAGE;
    } else if (handler == FCC_MJPG) {
        format = KX_JPEG_IMAGE;
    } else {
        const FccText text(handler);
        LogLine(LOG_ERROR, "(%s) Invalid Codec specified in avi_strh->fcc_handler[%4.4s].", KX_VIDEO_FUNCTION,
            text.text);
        streamStatus = INVALID_CODEC;
        return false;
    }
    if (ctx.avi_strf.size() < 40) {
        LogLine(LOG_ERROR, "(%s) strf of %u bytes is shorter than the 40-byte BITMAPINFOHEADER.", KX_VIDEO_FUNCTION,
            static_cast<unsigned>(ctx.avi_strf.size()));
        return false;
    }
    const uint16_t bits = Get16(ctx.avi_strf.data() + 14);
    // LoadVideoFrame copies the header and color table of an 8-bit frame from strf, 40 + 8192 =
    // 8232 bytes, without another check.
    if (format == KX_BMP_IMAGE && bits == 8 && ctx.avi_strf.size() < 40 + COLOR_TABLE_BYTES) {
        LogLine(LOG_ERROR, "(%s) strf of %u bytes is shorter than the %u bytes of an 8-bit frame's header.",
            KX_VIDEO_FUNCTION, static_cast<unsigned>(ctx.avi_strf.size()), 40 + COLOR_TABLE_BYTES);
        return false;
    }
    videoImageFormat = format;
    // The rate is taken as it stands, which fits the scale of 1 that AVIStartRiff writes before
    // it.
    frameRate = Get32(ctx.avi_strh.data() + 24);
    frameCount = Get32(ctx.avi_strh.data() + 32);
    frameWidth = Get32(ctx.avi_strf.data() + 4);
    frameHeight = Get32(ctx.avi_strf.data() + 8);
    return true;
}

// Reads one list, calling itself for lists inside it and AVIReadChunk for the rest, and returns
// the bytes consumed, the 4-byte type included. The caller compares that with the size it passed,
// so a count that falls short deep inside is passed up as a mismatch, level by level, to
// ScanHeader.
uint32_t KxVideoAVIStream::AVIReadList(uint32_t size)
{
    if (!OkToRead(KX_VIDEO_FUNCTION, true))
        return 0;
    if (listDepth > AVI_MAX_LIST_DEPTH) { // the RIFF itself and up to 8 LISTs in it
        LogLine(LOG_ERROR, "(%s) LIST nested deeper than %u lists.", KX_VIDEO_FUNCTION, AVI_MAX_LIST_DEPTH);
        return 0;
    }
    uint8_t type[4];
    if (!ReadData(type, 4)) {
        LogLine(LOG_ERROR, "(%s) Unable to read AVI List Id Value.", KX_VIDEO_FUNCTION);
        return 0;
    }
    // Lowers listDepth again on every return below, so lists side by side are not counted as
    // nested.
    struct Depth {
        uint32_t& d;
        explicit Depth(uint32_t& depth)
            : d(depth)
        {
            ++d;
        }
        ~Depth() { --d; }
    } depth(listDepth);
    uint64_t consumed = 4;
    uint32_t last = 4;
    while (last != 0 && consumed < size) {
        uint8_t head[8];
        if (!ReadData(head, 8)) {
            LogLine(LOG_WARNING, "(%s) Expected more data in AVI list failed to read fcc_head.", KX_VIDEO_FUNCTION);
            return static_cast<uint32_t>(consumed);
        }
        const uint32_t fcc = Get32(head);
        const uint32_t child = Get32(head + 4);
        const FccText text(fcc);
        // The subtraction cannot wrap, as the loop runs only while consumed is below size. In a
        // list of 100 bytes with 40 consumed, a child of 52 bytes just fits, 8 + 52 = 60, and one
        // of 53 does not.
        if (8 + static_cast<uint64_t>(child) > size - consumed
            || static_cast<uint64_t>(seekPos) + child > fileLength) {
            LogLine(LOG_ERROR, "(%s) %4.4s of [%u] bytes runs past its list or the file.", KX_VIDEO_FUNCTION,
                text.text, child);
            return static_cast<uint32_t>(consumed);
        }
        last = fcc == FCC_LIST ? AVIReadList(child) : AVIReadChunk(fcc, child);
        consumed += static_cast<uint64_t>(last) + 8;
        if (last != child) {
            LogLine(LOG_WARNING, "(%s) Expected [%d] bytes in %4.4s, bytesRead=[%d].", KX_VIDEO_FUNCTION,
                static_cast<int>(child), text.text, static_cast<int>(last));
            // A LIST with a size below 4 still reports 4, the type it read, so the sum can go past
            // this list; 0 is then returned as failure.
            return consumed > size ? 0 : static_cast<uint32_t>(consumed);
        }
        // RIFF pads a chunk of odd size with one byte, counted by its list unless the list ends there.
        if ((child & 1u) != 0 && consumed < size) {
            if (!SetSeekPos(1, AVI_SEEK_CURRENT))
                return static_cast<uint32_t>(consumed);
            consumed += 1;
        }
    }
    return static_cast<uint32_t>(consumed);
}

// Copies the header chunks the reader needs and skips the rest, frame data included, of which only
// the 8-byte heads are read. A later chunk of the same kind replaces the earlier copy. The return
// is size on success and 0 on failure, which AVIReadList sees as a mismatch.
uint32_t KxVideoAVIStream::AVIReadChunk(uint32_t fcc, uint32_t size)
{
    if (!OkToRead(KX_VIDEO_FUNCTION, true))
        return 0;
    AVIContextData& ctx = *context->aviCtxPtr;
    std::vector<uint8_t>* copy = nullptr;
    switch (fcc) {
    case FCC_AVIH:
        copy = &ctx.avi_header;
        break;
    case FCC_STRH:
        copy = &ctx.avi_strh;
        break;
    case FCC_STRF:
        copy = &ctx.avi_strf;
        break;
    case FCC_DMLH:
        copy = &ctx.avi_dmlh;
        break;
    case FCC_INDX:
        copy = &ctx.avi_indx;
        break;
    case FCC_IDX1:
        if (ctx.avi_indx.empty())
            LogLine(LOG_ERROR, "(%s) AVI 1.0 index in use!", KX_VIDEO_FUNCTION);
        break;
    default:
        break;
    }
    const FccText text(fcc);
    if (copy != nullptr && size != 0) {
        if (!Budget(KX_VIDEO_FUNCTION, text.text, size))
            return 0;
        copy->assign(size, 0);
        if (!ReadData(copy->data(), size)) {
            LogLine(LOG_ERROR, "(%s) Failed to read %4.4s chunk.", KX_VIDEO_FUNCTION, text.text);
            copy->clear();
            return 0;
        }
        // The super index is worked on as soon as it is read. Only a set scanRefused fails the
        // chunk here; otherwise its size is returned, and the status left by ScanIndex decides
        // whether the next read is admitted.
        if (fcc == FCC_INDX) {
            ctx.frame_index.clear();
            if (!ScanIndex()) {
                LogLine(LOG_ERROR, "(%s) Failed to scan avi 2.0 index.", KX_VIDEO_FUNCTION);
                if (scanRefused)
                    return 0;
            }
        }
        return size;
    }
    if (!SetSeekPos(size, AVI_SEEK_CURRENT)) {
        LogLine(LOG_ERROR, "(%s) Unable to set seek position past %4.4s chunk.", KX_VIDEO_FUNCTION, text.text);
        return 0;
    }
    return size;
}

bool KxVideoAVIStream::ScanIndex()
{
    if (!OkToRead(KX_VIDEO_FUNCTION, true))
        return false;
    // LoadRiffIndex jumps through the file; this position, just behind the indx data, is restored
    // at the end so that AVIReadList goes on with the next chunk.
    const off64_t current = GetSeekPos();
    if (current < 0) {
        LogLine(LOG_ERROR, "%s: unable to retrieve current seek offset.", KX_VIDEO_FUNCTION);
        streamStatus = CODEC_ERROR;
        return false;
    }
    AVIContextData& ctx = *context->aviCtxPtr;
    const std::vector<uint8_t>& indx = ctx.avi_indx;
    if (indx.size() < 24) {
        LogLine(LOG_ERROR, "(%s) indx of %u bytes is shorter than its 24-byte header.", KX_VIDEO_FUNCTION,
            static_cast<unsigned>(indx.size()));
        scanRefused = true;
        return false;
    }
    const uint32_t entries = Get32(indx.data() + 4);
    // The copy starts behind the chunk's 8-byte head, so the entries begin at 24: three of them
    // need 24 + 48 = 72 bytes. The 64-bit product cannot wrap for any 32-bit count.
    if (24 + 16 * static_cast<uint64_t>(entries) > indx.size()) {
        LogLine(LOG_ERROR, "(%s) indx nEntriesInUse[%u] needs %llu bytes, the chunk holds %u.", KX_VIDEO_FUNCTION,
            entries, static_cast<unsigned long long>(24 + 16 * static_cast<uint64_t>(entries)),
            static_cast<unsigned>(indx.size()));
        scanRefused = true;
        return false;
    }
    uint64_t total = 0;
    // All frame counts are taken before any ix00 is loaded. If one fails to load, its frames and
    // those of the entries after it stay numbered but have no record.
    ctx.frame_index.assign(entries, AVIRiffEntry{0, NO_OFFSET_RECORD, 0});
    for (uint32_t i = 0; i < entries; ++i) {
        const uint32_t duration = Get32(indx.data() + 24 + 16 * static_cast<size_t>(i) + 12);
        ctx.frame_index[i].frame_count = duration;
        total += duration;
    }
    // Frame numbers are 32-bit, so a larger total could not be addressed.
    if (total > 0xFFFFFFFFull) {
        LogLine(LOG_ERROR, "(%s) the super index counts %llu frames, more than 4294967295.", KX_VIDEO_FUNCTION,
            static_cast<unsigned long long>(total));
        scanRefused = true;
        return false;
    }
    for (uint32_t i = 0; i < entries && !scanRefused; ++i) {
        if (!LoadRiffIndex(i, indx.data() + 24 + 16 * static_cast<size_t>(i)))
            break;
    }
    if (scanRefused)
        return false;
    if (!SetSeekPos(current, AVI_SEEK_BEGIN)) {
        LogLine(LOG_ERROR, "(%s) Unable to reset seek position to current_offset[%lu].", KX_VIDEO_FUNCTION,
            static_cast<unsigned long>(current));
        return false;
    }
    return true;
}

// Loads the ix00 chunk that one super index entry points to and puts it into frame_index only at
// the end; every earlier return leaves the entry at NO_OFFSET_RECORD. The checks go from the
// outside in: position, chunk size, number of frames, base, and then each frame.
bool KxVideoAVIStream::LoadRiffIndex(uint32_t i, const uint8_t* entry)
{
    const char* self = "bool TVK_AVI::KxVideoAVIStream::ScanIndex()";
    const uint64_t qwOffset = Get64(entry);
    const uint32_t dwSize = Get32(entry + 8);
    const uint32_t dwDuration = Get32(entry + 12);
    const auto offsetText = static_cast<unsigned long>(qwOffset);
    // The first test keeps the subtraction in the second from wrapping; 32 is the length of an
    // ix00 header with its 8-byte head.
    if (qwOffset > fileLength || fileLength - qwOffset < 32) {
        LogLine(LOG_ERROR, "(%s) index_offset[%lu] of entry %u lies past the end of the file.", self, offsetText, i);
        return false;
    }
    if (!SetSeekPos(static_cast<off64_t>(qwOffset), AVI_SEEK_BEGIN)) {
        LogLine(LOG_ERROR, "(%s) Unable to set seek position to index_offset[%lu].", self, offsetText);
        return false;
    }
    uint8_t head[32];
    if (!ReadData(head, 32)) {
        LogLine(LOG_ERROR, "(%s) error reading index of frames for index_offset[%lu].", self, offsetText);
        return false;
    }
    if (Get32(head) != FCC_IX00) {
        const FccText text(Get32(head));
        LogLine(LOG_ERROR, "(%s) invalid fcc %4.4s, expecting 'ix00' for index_offset[%lu].", self, text.text,
            offsetText);
        return false;
    }
    const uint64_t chunkBytes = 8 + static_cast<uint64_t>(Get32(head + 4));
    // The limits keep the entries inside the chunk and the file. For 100 frames the writer stores
    // 832 here: 832 - 32 = 800 bytes, which hold 100 entries of 8.
    if (dwSize < 32 || dwSize > chunkBytes || dwSize > fileLength - qwOffset) {
        LogLine(LOG_ERROR, "(%s) super index dwSize[%u] of entry %u: below 32 or past its ix00 chunk of %llu bytes.",
            self, dwSize, i, static_cast<unsigned long long>(chunkBytes));
        return false;
    }
    const uint32_t entryBytes = dwSize - 32;
    const uint32_t held = entryBytes / 8;
    if (dwDuration == 0 || dwDuration > held) {
        LogLine(LOG_ERROR, "(%s) super index dwDuration[%u] of entry %u: 0 or above the %u entries of its ix00.",
            self, dwDuration, i, held);
        return false;
    }
    const int64_t base = static_cast<int64_t>(Get64(head + 20));
    if (base < 0 || static_cast<uint64_t>(base) > fileLength) {
        LogLine(LOG_ERROR, "(%s) qwBaseOffset[%llu] of entry %u lies past the end of the file.", self,
            static_cast<unsigned long long>(base), i);
        return false;
    }
    // Booked before the record is allocated; a refusal here stops the whole scan, not just this
    // entry.
    if (!Budget(self, "ix00 entries", entryBytes))
        return false;
    const int rec = context->add_offset_rec(entryBytes);
    if (rec < 0) {
        LogLine(LOG_ERROR, "(%s) Unable to allocate index %d bytes for fcc %4.4s, in index_offset[%lu].", self,
            static_cast<int>(entryBytes), "ix00", offsetText);
        return false;
    }
    size_t count = 0;
    ixxx_entry* entries = context->get_offset_rec(static_cast<uint32_t>(rec), &count);
    if (entries == nullptr || count < dwDuration) {
        LogLine(LOG_ERROR,
            "(%s) Unable to get_offset_rec for index %d bytes for fcc %4.4s, in index_offset[%lu] i=[%d].", self,
            static_cast<int>(entryBytes), "ix00", offsetText, static_cast<int>(i));
        return false;
    }
    if (entryBytes != 0) {
        // The entries go through raw bytes and Get32 rather than straight into the table, so the
        // result does not depend on the machine's byte order.
        std::vector<uint8_t> raw(static_cast<size_t>(count) * 8);
        if (!ReadData(raw.data(), static_cast<uint32_t>(raw.size()))) {
            LogLine(LOG_ERROR,
                "(%s) Failed to read index entries for index %d bytes for fcc %4.4s, in index_offset[%lu] i=[%d].",
                self, static_cast<int>(entryBytes), "ix00", offsetText, static_cast<int>(i));
            return false;
        }
        for (size_t k = 0; k < count; ++k)
            entries[k] = ixxx_entry{Get32(raw.data() + 8 * k), Get32(raw.data() + 8 * k + 4)};
    }
    // Every frame of the RIFF lies in the file, behind its chunk header.
    for (uint32_t k = 0; k < dwDuration; ++k) {
        const uint64_t start = static_cast<uint64_t>(base) + entries[k].offset;
        const uint64_t end = start + (entries[k].size & 0x7FFFFFFFu);
        // A start below 8 leaves no room for the chunk head in front of the data. LoadVideoFrame
        // relies on this check and does not compare the position with the file length again.
        if (start < 8 || end > fileLength) {
            LogLine(LOG_ERROR, "(%s) frame %u of entry %u at [%llu] with %u bytes runs past the end of the file.",
                self, k, i, static_cast<unsigned long long>(start), entries[k].size & 0x7FFFFFFFu);
            return false;
        }
    }
    const uint32_t chunkId = Get32(head + 16);
    // The first and the last chunk head in the file are compared with the index as a sample. With
    // one frame both passes look at the same head.
    for (const uint32_t idx : {0u, dwDuration - 1}) {
        const off64_t position = base + entries[idx].offset - 8;
        uint8_t chunk[8];
        if (!SetSeekPos(position, AVI_SEEK_BEGIN)) {
            LogLine(LOG_ERROR, "(%s) Unable to set seek position to index_offset[%lu] i=[%d] idx=[%d].", self,
                static_cast<unsigned long>(position), static_cast<int>(i), static_cast<int>(idx));
            return false;
        }
        if (!ReadData(chunk, 8)) {
            LogLine(LOG_ERROR, "(%s) Failed to read frame chunk header for index_offset[%lu] i=[%d] idx=[%d].", self,
                static_cast<unsigned long>(position), static_cast<int>(i), static_cast<int>(idx));
            return false;
        }
        if (Get32(chunk) != chunkId || Get32(chunk + 4) != (entries[idx].size & 0x7FFFFFFFu)) {
            LogLine(LOG_ERROR,
                "(%s) Invalid size %d in frame chunk header, expected %d for index_offset[%lu] i=[%d] idx=[%d].", self,
                static_cast<int>(Get32(chunk + 4)), static_cast<int>(entries[idx].size),
                static_cast<unsigned long>(position), static_cast<int>(i), static_cast<int>(idx));
            return false;
        }
    }
    // The base takes the part of the writer's movi_offset here, so AVILookupImageOffset adds an
    // entry's offset in the same way for both.
    context->aviCtxPtr->frame_index[i] = AVIRiffEntry{base, static_cast<uint32_t>(rec), dwDuration};
    return true;
}

// Null comes back when the reader is not usable or the format is unknown, and an image object
// without data when the frame cannot be located or read. Callers must therefore look at the
// image's status, not just at the pointer. Bitmap frames lie in the AVI without headers, so a BMP
// file header and the strf data are put in front; JPEG frames are taken as they are.
std::unique_ptr<KxImage> KxVideoAVIStream::LoadVideoFrame(uint32_t frameIndex)
{
    std::unique_ptr<KxImage> result;
    if (!OkToRead(KX_VIDEO_FUNCTION, true))
        return result;
    AVIContextData& ctx = *context->aviCtxPtr;
    uint32_t H = 0;
    if (videoImageFormat == KX_BMP_IMAGE) {
        // 14 + 40 = 54 bytes go in front of a frame without color table, 8246 in front of an 8-bit
        // one.
        H = Get16(ctx.avi_strf.data() + 14) == 8 ? BMP_FILE_HEADER + 40 + COLOR_TABLE_BYTES : BMP_FILE_HEADER + 40;
        result = std::make_unique<KX_BMP::KxBMP>();
    } else if (videoImageFormat == KX_JPEG_IMAGE) {
        result = std::make_unique<KX_JPEG::KxJPEG>();
    } else {
        LogLine(LOG_ERROR, "%s: Unable to create KxImage for frame[%u].", KX_VIDEO_FUNCTION, frameIndex);
        streamStatus = CODEC_ERROR;
        return result;
    }
    size_t size = 0;
    const off64_t offset = AVILookupImageOffset(frameIndex, &size);
    if (offset == 0 || size == 0) {
        // This frame alone is missing; the reader stays usable.
        LogLine(LOG_ERROR, "%s: Unable to locate frameOffset for frame[%u].", KX_VIDEO_FUNCTION, frameIndex);
        return result;
    }
    // The buffer is zeroed, so the reserved bytes 6 to 9 of the BMP file header need no write. The
    // pixels are later read straight to their place behind H.
    auto bytes = std::make_unique<std::vector<uint8_t>>(size + H, 0);
    if (H != 0) {
        uint8_t* p = bytes->data();
        const auto fileSize = static_cast<uint32_t>(size + H);
        p[0] = 'B';
        p[1] = 'M';
        std::memcpy(p + 2, &fileSize, 4);
        std::memcpy(p + 10, &H, 4);
        std::memcpy(p + BMP_FILE_HEADER, ctx.avi_strf.data(), H - BMP_FILE_HEADER);
    }
    if (!SetSeekPos(offset, AVI_SEEK_BEGIN)) {
        LogLine(LOG_ERROR, "%s: Unable to set seek position[%ld] for frame[%u].", KX_VIDEO_FUNCTION,
            static_cast<long>(offset), frameIndex);
        streamStatus = CODEC_ERROR;
        return result;
    }
    if (!ReadData(bytes->data() + H, static_cast<uint32_t>(size))) {
        LogLine(LOG_ERROR, "%s: Unable to read position[%ld] for imageSize[%u] for frame[%u].", KX_VIDEO_FUNCTION,
            static_cast<long>(offset), static_cast<unsigned>(size), frameIndex);
        // Unlike a frame that cannot be located, a failed read takes the reader out of use.
        streamStatus = CODEC_ERROR;
        return result;
    }
    if (result->AttachImagePkg(KxImagePkg::CreateImagePkg(std::move(bytes))) != IMAGE_ATTACHED)
        LogLine(LOG_ERROR, "%s: Unable to attach imageDataPkg for frame[%u].", KX_VIDEO_FUNCTION, frameIndex);
    return result;
}

} // namespace TVK_AVI
