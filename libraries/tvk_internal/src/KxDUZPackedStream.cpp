/*
 * Turns a sequence of packed frames into a header file plus numbered division files on disk.
 * prepareForWriting has to succeed first: it checks the configuration, fixes the frame size and
 * the frames per division, and writes the header. After that addFrame and kxAddPlaceholderFrame
 * append through queueFrame, while editVideoFrame rewrites an earlier position; both routes meet
 * in writeFrameAt, which maps a frame number to a file and byte offset. streamStatus gates these
 * calls, so an I/O failure that sets NO_IO_STREAM makes later frames be refused. closeStream ends
 * the sequence and reports whether the stream is complete.
 */
#include "KxDUZPackedStream.h"

#include "KxLogger.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fmt/format.h>
#include <random>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

namespace TVK_DUZ {

using namespace TVK_INTERNAL;
using KX_DUZ_PACKED::KxDUZPacked;

namespace {

KX_LOG::KxLogger& logger()
{
    return *KX_LOG::KxLogger::factory();
}

constexpr mode_t FILE_MODE = 0664;  // read and write for owner and group, read for others

// Little-endian stores into the header record.
void putU16(uint8_t* record, size_t offset, uint16_t value)
{
    // Low byte first, whatever the host's byte order: 1920 (0x0780) is stored as 80 07.
    record[offset] = uint8_t(value);
    record[offset + 1] = uint8_t(value >> 8);
}

void putU32(uint8_t* record, size_t offset, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        record[offset + size_t(i)] = uint8_t(value >> (8 * i));
}

void putF64(uint8_t* record, size_t offset, double value)
{
    // The bit pattern is copied into an integer so that it can be shifted out byte by byte without
    // depending on the host's byte order.
    uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    for (int i = 0; i < 8; ++i)
        record[offset + size_t(i)] = uint8_t(bits >> (8 * i));
}

// Copies up to width bytes of text; the rest of the field stays zero (no NUL when the text fills it).
void putText(uint8_t* record, size_t offset, size_t width, const std::string& text)
{
    // The caller's record must already be zeroed, since a text shorter than the field leaves the
    // remaining bytes untouched.
    std::memcpy(record + offset, text.data(), std::min(width, text.size()));
}

// Writes all bytes of the two parts at offset; false (errno set) on any failure.
bool writeAllAt(int fd, const uint8_t* first, size_t firstSize, const uint8_t* second, size_t secondSize,
                off_t offset)
{
    // iovec has no const form, hence the casts; pwritev only reads from these buffers.
    iovec parts[2] = {{const_cast<uint8_t*>(first), firstSize}, {const_cast<uint8_t*>(second), secondSize}};
    int index = 0;
    while (index < 2) {
        // An empty part is skipped, so initializeHeader may pass a null second part of size 0.
        // Without this, a request with nothing to write would return 0 and be taken for an error
        // below.
        if (parts[index].iov_len == 0) {
            ++index;
            continue;
        }
        const ssize_t written = ::pwritev(fd, parts + index, 2 - index, offset);
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            return false;
        // Zero bytes written sets no errno, so one is supplied for the caller's log message;
        // retrying instead could loop forever.
        if (written == 0) {
            errno = EIO;
            return false;
        }
        // Resumes after a short write. With parts of 16 and 100 bytes and 20 written, the first
        // part is used up, 4 bytes are left over, and the second part continues 4 bytes in with 96
        // to go, at a file offset 20 higher.
        offset += written;
        size_t left = size_t(written);
        while (index < 2 && left >= parts[index].iov_len) {
            left -= parts[index].iov_len;
            ++index;
        }
        if (index < 2) {
            parts[index].iov_base = static_cast<uint8_t*>(parts[index].iov_base) + left;
            parts[index].iov_len -= left;
        }
    }
    return true;
}

}  // namespace

// For "/data/run1.duz" the result is "/data/run1/" and "run1". Only the last extension is removed,
// so "run1.a.duz" gives "run1.a". A name such as ".duz" counts as having no extension and is
// rejected.
std::optional<StreamNameParts> splitStreamName(const std::string& streamName)
{
    namespace fs = std::filesystem;
    const fs::path name(streamName);
    const fs::path fileName = name.filename();
    if (fileName.extension().empty())
        return std::nullopt;
    const std::string stem = fileName.stem().string();
    std::string divPath = (name.parent_path() / stem).string();
    if (divPath.back() != '/')
        divPath += '/';
    return StreamNameParts{divPath, stem};
}

// Each time is computed from the stream start, not from the previous frame, so truncation doesn't
// add up. Starting at 100 s and 900000 us with 30 frames per second, frame 10 adds 333333 us,
// giving 1233333 us and therefore 101 s and 233333 us. A rate of 0 or below gives every frame the
// start time.
FrameTime frameTimeOf(uint64_t startSeconds, uint32_t startMicroseconds, int32_t frameRate, uint32_t frame)
{
    const uint64_t offset_us =
        uint64_t(startMicroseconds) + (frameRate > 0 ? uint64_t(frame) * 1000000u / uint64_t(frameRate) : 0);
    return {startSeconds + offset_us / 1000000u, uint32_t(offset_us % 1000000u)};
}

// Each field goes to a literal byte offset because the layout has gaps and unaligned fields, for
// example a 32-bit value at 473. The record starts zeroed, so whatever is not stored here reads as
// zero. Width and height are narrowed to 16 bits, which relies on the 1..65535 check in
// prepareForWriting.
std::vector<uint8_t> encodeStreamHeader(const KXP_STREAM_CONFIGURATION& config, uint32_t imagesPerDiv,
                                        const DUZ_GUID& recordingId)
{
    std::vector<uint8_t> bytes(DUZ_PACKED_STREAM_HDR_SIZE, 0);
    uint8_t* const h = bytes.data();
    const std::string converted = KxDUZPackedStream::DUZ_PACKED_CONVERTED;
    putText(h, 0, 5, KxDUZPackedStream::DUZ_PACKED_FILE_v3_0);         // fileVersion
    putText(h, 5, 151, config.userComment);                            // userDesc
    putF64(h, 156, double(config.focalLength));                        // focalLength
    putF64(h, 164, 1.0);                                               // distance
    putU32(h, 172, DUZ_DISTANCE_UNIT);                                 // distanceUnits
    putU16(h, 176, uint16_t(config.width));                            // imageWidth
    putU16(h, 178, uint16_t(config.height));                           // imageHeight
    putU32(h, 180, config.bitsPerPixel == 8 ? DUZ_08_PACK : DUZ_12_PACK);  // imageBPP
    putF64(h, 184, double(config.frameRate));                          // frameRate
    putF64(h, 200, double(config.exposure));                           // shutter
    putText(h, 208, 70, converted);                                    // driverName
    putText(h, 278, 30, converted);                                    // firmwareBuildTime
    putText(h, 308, 12, converted);                                    // firmwareVersion
    putText(h, 324, 60, config.cameraModel);                           // modelName
    putText(h, 384, 60, converted);                                    // sensorInfo
    putText(h, 444, 16, converted);                                    // sensorResolution
    putU32(h, 464, imagesPerDiv);                                      // numImagesEachFile
    putU32(h, 468, config.frameCount);                                 // totalNumImages
    putU32(h, 473, DUZ_LIGHTING_TYPE);                                 // lightingType
    putU32(h, 477, DUZ_ACQUISITION_MODE);                              // aquisitionMode
    putF64(h, 483, double(DUZ_LINE_FREQUENCY));                        // lineFrequency
    putText(h, 491, 5, KxDUZPackedStream::DUZ_PACKED_FILE_v3_0);       // collectedFileVersions
    // A newly written stream is its own original, so both identifier fields get the same 16 bytes.
    std::memcpy(h + 1698, recordingId.data(), recordingId.size());     // recordingId
    std::memcpy(h + 1714, recordingId.data(), recordingId.size());     // originalRecordingId
    putU32(h, 1766, DUZ_ACQUISITION_TYPE);                             // acquisitionType
    putF64(h, 1770, double(config.frameRate));                         // actualFramerate
    // Any binning option other than the two named ones is stored as 0.
    putU32(h, 1806, config.sensorBinningOpt == BINNING_2X   ? DUZ_2X_BINNING
                    : config.sensorBinningOpt == BINNING_4X ? DUZ_4X_BINNING
                                                            : 0);      // binning
    return bytes;
}

// These settings go to the one logger shared through the factory, so they are not confined to this
// stream.
KxDUZPackedStream::KxDUZPackedStream()
{
    logger().loggerUseStdout(true);
    logger().loggerUseSyslog(true);
}

// A stream dropped without closeStream is closed here, so an unfinished one still gets its note;
// the result is discarded, so callers who need it must call closeStream themselves.
KxDUZPackedStream::~KxDUZPackedStream()
{
    if (streamStatus != STREAM_CLOSED)
        closeStream();
    if (divFile >= 0)
        ::close(divFile);
}

void KxDUZPackedStream::setConfiguration(const KXP_STREAM_CONFIGURATION& config)
{
    // The stream keeps its own copy, so it does not depend on the lifetime of the caller's object.
    configInfo = std::make_unique<KXP_STREAM_CONFIGURATION>(config);
}

// Runs at most once per object: past the first check every outcome replaces STREAM_BUILT, so a
// failed preparation cannot be retried on the same stream. The order matters too, since the header
// needs imagesPerDiv and the configuration before it can be encoded.
KXP_STATUS KxDUZPackedStream::prepareForWriting(const std::string& name, const KXP_STREAM_CONFIGURATION& config)
{
    static const char* const fn = "prepareForWriting";
    if (streamStatus != STREAM_BUILT) {
        logger().kx_log(4, "%s: Was not properly constructed, unable to create %s", fn, name.c_str());
        return REQUEST_DENIED;
    }
    setConfiguration(config);
    // Stores a status and returns it in one step; the last line uses it for success as well.
    const auto fail = [this](KXP_STATUS status) { return streamStatus = status; };

    if (config.frameCount == 0) {
        logger().kx_log(4, "%s: frameCount set to zero.", fn);
        return fail(BAD_RANGE);
    }
    if (config.width == 0 || config.width > 65535) {
        logger().kx_log(4, "%s: width %u is out of range (1..65535)!", fn, config.width);
        return fail(BAD_PARAMETER);
    }
    if (config.height == 0 || config.height > 65535) {
        logger().kx_log(4, "%s: height %u is out of range (1..65535)!", fn, config.height);
        return fail(BAD_PARAMETER);
    }
    if (config.frameRate <= 0) {
        logger().kx_log(4, "%s: frameRate %d must be above 0!", fn, config.frameRate);
        return fail(BAD_PARAMETER);
    }
    const uint64_t frameBytes = KX_DUZ_PACKED::packedPixelBytes(config.width, config.height, config.bitsPerPixel);
    // Guarantees that at least one frame fits a division, which keeps imagesPerDiv above 0 and
    // lets the frame size be narrowed to 32 bits just below.
    if (frameBytes + KxDUZPacked::getHeaderSize() > MAX_DIV_FILESIZE) {
        logger().kx_log(4, "%s: a frame of %llu bytes and its 16-byte header exceed a division file (%u bytes)!",
                        fn, static_cast<unsigned long long>(frameBytes), MAX_DIV_FILESIZE);
        return fail(BAD_PARAMETER);
    }
    imagePackedFrameSize = uint32_t(frameBytes);
    // Whole frames only, as a frame is never split across files. With the default limit of
    // 2147483647 bytes and 4000000 packed bytes per frame, 2147483647 / 4000016 gives 536.
    imagesPerDiv = uint32_t(MAX_DIV_FILESIZE / (frameBytes + KxDUZPacked::getHeaderSize()));

    const std::optional<StreamNameParts> parts = splitStreamName(name);
    if (!parts) {
        logger().kx_log(4, "%s: streamName is missing a file extension!", fn);
        return fail(CODEC_SETUP_ERROR);
    }
    streamDivPath = parts->divPath;
    streamNameMinusExt = parts->nameMinusExt;
    // From here on a failure leaves a named stream, so closing it will write the incomplete note;
    // the earlier failures leave the name empty and produce none.
    streamName = name;

    // An existing header file of this name is emptied, not kept.
    const int headerFd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, FILE_MODE);
    if (headerFd < 0) {
        logger().kx_log(4, "%s: Unable to open %s for binary output! (%s)", fn, name.c_str(), std::strerror(errno));
        return fail(NO_FILE_FOUND);
    }
    KXP_STATUS status = STREAM_READY;
    if (!initializeHeader(headerFd)) {
        logger().kx_log(7, "%s: Unable to initialize DUZ Packed header.", fn);
        status = STREAM_SETUP_ERROR;
    }
    // The descriptor is closed even after a failed header write, but a close error is reported
    // only when nothing failed before it. It counts as a failure because some write errors surface
    // only at close.
    if (::close(headerFd) != 0 && status == STREAM_READY) {
        logger().kx_log(3, "%s: closing %s failed: %s", fn, name.c_str(), std::strerror(errno));
        status = STREAM_SETUP_ERROR;
    }
    if (status == STREAM_READY) {
        std::error_code error;
        std::filesystem::create_directories(streamDivPath, error);
        // create_directories also returns false when the folder already exists, so success is
        // judged by whether the folder is there afterwards.
        if (!std::filesystem::is_directory(streamDivPath, error)) {
            logger().kx_log(4, "%s: Unable to create subfolder %s for DIV files!", fn, streamDivPath.c_str());
            status = CODEC_SETUP_ERROR;
        }
    }
    return fail(status);
}

// Requires configInfo and imagesPerDiv to be set already. The descriptor stays the caller's to
// close.
bool KxDUZPackedStream::initializeHeader(int streamFd)
{
    if (streamFd < 0) {
        logger().kx_log(7, "%s: streamPtr is null!", "initializeHeader");
        return false;
    }
    DUZ_GUID id{};
    guidGen(id.data());
    const std::vector<uint8_t> header = encodeStreamHeader(*configInfo, imagesPerDiv, id);
    if (!writeAllAt(streamFd, header.data(), header.size(), nullptr, 0, 0)) {
        logger().kx_log(3, "%s: io stream write failed. (%s)", "initializeHeader", std::strerror(errno));
        streamStatus = NO_IO_STREAM;
        return false;
    }
    return true;
}

// Needs 16 writable bytes. As each value is below 32768 and stored low byte first, the third and
// fourth byte of every group are zero: 0x1234 becomes 34 12 00 00.
void KxDUZPackedStream::guidGen(uint8_t* uuid_ptr)
{
    // Each of the four 32-bit values holds 0..32767, drawn from the system's entropy source so that
    // streams prepared within the same second get different identifiers.
    std::random_device entropy;
    std::uniform_int_distribution<uint32_t> value(0, 32767);
    for (int i = 0; i < 4; ++i)
        putU32(uuid_ptr, size_t(4 * i), value(entropy));
}

void KxDUZPackedStream::calcDivFileInfo(uint32_t imageFrameNbr, uint32_t& divFileIndex,
                                        uint32_t& divFileOffset) const
{
    if (imagesPerDiv == 0) {
        divFileIndex = 0;
        divFileOffset = 0;
        return;
    }
    // With 536 frames per division, frame 535 is slot 535 of division 1 and frame 536 is slot 0 of
    // division 2. Numbers start at 1, so the initial divIndex of 0 never matches a real division
    // and the first frame always opens a new file.
    divFileIndex = imageFrameNbr / imagesPerDiv + 1;
    divFileOffset = imageFrameNbr % imagesPerDiv;
}

void KxDUZPackedStream::calcFrameTime(uint32_t imageFrameNbr, uint64_t& timeSec, uint32_t& timeMicrosec) const
{
    if (!configInfo) {
        timeSec = 0;
        timeMicrosec = 0;
        return;
    }
    const FrameTime time = frameTimeOf(configInfo->timeStartOfStreamSeconds, configInfo->timeStartOfStreamMicrosec,
                                       configInfo->frameRate, imageFrameNbr);
    timeSec = time.seconds;
    timeMicrosec = time.microseconds;
}

std::string KxDUZPackedStream::divFileName(uint32_t divNumber) const
{
    // The number is padded to at least four digits and grows beyond them: division 12 of run1 ends
    // in "run1_0012.div", division 12345 in "run1_12345.div".
    return fmt::format("{}{}_{:04}.{}", streamDivPath, streamNameMinusExt, divNumber, DUZ_PACKED_DIV_EXTENSION);
}

// A header the caller already set is kept as it is, even if its frame number differs from the
// position being written.
void KxDUZPackedStream::stampIfHeaderless(KxDUZPacked& frame, uint32_t frameNumber) const
{
    if (frame.isHeaderInitialized())
        return;
    uint64_t seconds = 0;
    uint32_t microseconds = 0;
    calcFrameTime(frameNumber, seconds, microseconds);
    frame.setHeader(frameNumber, int64_t(seconds), microseconds);
}

// Final for writing: the frame methods accept only STREAM_READY or STREAM_COMPLETED, and nothing
// moves the status back to those. closeStream then reports the stream as incomplete.
void KxDUZPackedStream::ioFailed()
{
    streamStatus = NO_IO_STREAM;
}

bool KxDUZPackedStream::closeDivFile()
{
    if (divFile < 0)
        return true;
    const int fd = divFile;
    // Forgotten before the close so that a failed close is never repeated on a descriptor number
    // that may already belong to another file. divIndex stays, which lets writeFrameAt tell a
    // reopened division from a new one.
    divFile = -1;
    if (::close(fd) != 0) {
        logger().kx_log(3, "%s: closing %s failed: %s", "queueFrame", divFileName(divIndex).c_str(),
                        std::strerror(errno));
        ioFailed();
        return false;
    }
    return true;
}

// Serves both appending and replacing; comparing frameNumber with frameSeqNum tells them apart. A
// frame refused for its header or data leaves streamStatus alone, so the stream stays usable,
// whereas open, write and close errors go through ioFailed.
bool KxDUZPackedStream::writeFrameAt(uint32_t frameNumber, const KxDUZPacked& frame)
{
    static const char* const fn = "queueFrame";
    if (!frame.getHeader()) {
        logger().kx_log(7, "%s: There is no header!", fn);
        return false;
    }
    // Slots have a fixed size, so a larger frame would overwrite the start of the next slot and a
    // smaller one would leave stale or missing bytes.
    if (!frame.getPackedData() || frame.getPackedDataSize() != imagePackedFrameSize) {
        logger().kx_log(7, "%s: There is no packed data!", fn);
        return false;
    }
    uint32_t divNumber = 0;
    uint32_t slot = 0;
    calcDivFileInfo(frameNumber, divNumber, slot);
    // Multiplied in 64 bits before the conversion. With 4000000 packed bytes per frame, slot 2
    // starts at 2 x 4000016 = 8000032.
    const off_t offset = off_t(uint64_t(slot) * (KxDUZPacked::getHeaderSize() + uint64_t(imagePackedFrameSize)));
    const std::string fileName = divFileName(divNumber);

    int fd = -1;
    bool ownFd = false;  // a closed division reopened for one replacement
    if (frameNumber >= frameSeqNum) {
        // The next position: switching division closes the previous file and starts a new one; the
        // current division is only ever reopened for update.
        if (divNumber != divIndex || divFile < 0) {
            const bool newDivision = divNumber != divIndex;
            if (!closeDivFile())
                return false;
            // Changed only after closeDivFile, which uses divIndex to name the old file if its
            // close fails.
            divIndex = divNumber;
            // Truncating a new division removes frames left by an earlier file of the same name;
            // reopening the current one must not truncate, or its written frames would be lost.
            divFile = ::open(fileName.c_str(), O_WRONLY | O_CLOEXEC | (newDivision ? O_CREAT | O_TRUNC : 0), FILE_MODE);
            if (divFile < 0) {
                logger().kx_log(7, "%s: the divFile is not open. (%s: %s)", fn, fileName.c_str(), std::strerror(errno));
                ioFailed();
                return false;
            }
        }
        fd = divFile;
    } else if (divNumber == divIndex && divFile >= 0) {
        // Sharing the open descriptor is fine because each write carries its own offset and does
        // not move a file position that the next append depends on.
        fd = divFile;
    } else {
        // An earlier position in a closed division: update it in place, never truncate it.
        fd = ::open(fileName.c_str(), O_WRONLY | O_CLOEXEC);
        if (fd < 0) {
            logger().kx_log(3, "%s: Unable to open %s for update: %s", fn, fileName.c_str(), std::strerror(errno));
            ioFailed();
            return false;
        }
        ownFd = true;
    }

    bool written = writeAllAt(fd, frame.getHeader(), KxDUZPacked::getHeaderSize(), frame.getPackedData(),
                              frame.getPackedDataSize(), offset);
    if (!written)
        logger().kx_log(3, "%s: writing frame %u to %s failed: %s", fn, frameNumber, fileName.c_str(),
                        std::strerror(errno));
    // The close comes before the test of written, so the descriptor is released even after a
    // failed write; the close error is reported only if the write itself succeeded.
    if (ownFd && ::close(fd) != 0 && written) {
        logger().kx_log(3, "%s: closing %s failed: %s", fn, fileName.c_str(), std::strerror(errno));
        written = false;
    }
    if (!written)
        ioFailed();
    return written;
}

// Appends at frameSeqNum, which advances only after a successful write, so a refused frame leaves
// its position free for the next one. Frames beyond the configured count are logged and dropped.
bool KxDUZPackedStream::queueFrame(const KxDUZPacked* imagePtr)
{
    static const char* const fn = "queueFrame";
    if (!imagePtr) {
        logger().kx_log(7, "%s: imageptr is nullptr!?", fn);
        return false;
    }
    if (!configInfo || frameSeqNum >= configInfo->frameCount) {
        logger().kx_log(7, "%s: seqNum=%d but frame_count=%d", fn, int(frameSeqNum), int(getFrameCount()));
        return false;
    }
    if (!writeFrameAt(frameSeqNum, *imagePtr))
        return false;
    streamStatus = STREAM_READY;
    ++frameSeqNum;
    // The last position also closes its division file. If that close fails, ioFailed has set
    // NO_IO_STREAM, which stays in place, yet the frame still counts as written and true is
    // returned.
    if (frameSeqNum == configInfo->frameCount && closeDivFile())
        streamStatus = STREAM_COMPLETED;
    return true;
}

// The returned value is the state of the stream, not the fate of this frame: a null or wrongly
// sized image is logged and refused while the status stays as it was. getEncodedFrames rises only
// when the frame was written.
KXP_STATUS KxDUZPackedStream::addFrame(std::unique_ptr<KxDUZPacked> imagePtr)
{
    if (streamStatus != STREAM_READY && streamStatus != STREAM_COMPLETED) {
        logger().kx_log(3, "%s: the stream refuses frames [status=%d]", "addFrame", int(streamStatus));
        return streamStatus;
    }
    if (imagePtr)
        stampIfHeaderless(*imagePtr, frameSeqNum);
    if (queueFrame(imagePtr.get()))
        ++encodedFrames;
    return streamStatus;
}

KXP_STATUS KxDUZPackedStream::kxAddPlaceholderFrame()
{
    if (streamStatus != STREAM_READY && streamStatus != STREAM_COMPLETED) {
        logger().kx_log(3, "%s: the stream refuses frames [status=%d]", "kxAddPlaceholderFrame", int(streamStatus));
        return streamStatus;
    }
    KxDUZPacked zero;
    // The size passed covers header and pixels together, unlike imagePackedFrameSize, which covers
    // the pixels alone.
    zero.setPackedData(nullptr, KxDUZPacked::getHeaderSize() + imagePackedFrameSize, getWidth(), getHeight(),
                       getBitsPerPixel());
    // writeFrameAt refuses a frame without a header, so the placeholder carries its real number
    // with a time of zero.
    zero.setHeader(frameSeqNum, 0, 0);
    // Taken before queueFrame, which moves frameSeqNum on to the next position. encodedFrames is
    // not raised here; editVideoFrame does that when the real frame arrives.
    const uint32_t position = frameSeqNum;
    if (queueFrame(&zero))
        placeholders.insert(position);
    return streamStatus;
}

// Also works after the last frame was written: the division file is closed by then, so
// writeFrameAt reopens it for each replacement.
KXP_STATUS KxDUZPackedStream::editVideoFrame(uint32_t frameNumber, std::unique_ptr<KxDUZPacked> imagePtr)
{
    static const char* const fn = "editVideoFrame";
    if (streamStatus != STREAM_READY && streamStatus != STREAM_COMPLETED) {
        logger().kx_log(3, "%s: the stream refuses frames [status=%d]", fn, int(streamStatus));
        return streamStatus;
    }
    if (!imagePtr)
        return NO_STREAM_IMAGE;
    if (frameNumber >= frameSeqNum) {
        logger().kx_log(7, "%s: frame %u is not written yet (%u written); ignoring it", fn, frameNumber, frameSeqNum);
        return BAD_RANGE;
    }
    stampIfHeaderless(*imagePtr, frameNumber);
    // Tells the two kinds of failure apart: NO_IO_STREAM means the stream has stopped accepting
    // frames, CODEC_ERROR means only this image was refused and another may be tried.
    if (!writeFrameAt(frameNumber, *imagePtr))
        return streamStatus == NO_IO_STREAM ? NO_IO_STREAM : CODEC_ERROR;
    // Only the first replacement of a placeholder counts as a new encoded frame. With 3 real
    // frames and one placeholder, editing the placeholder raises the count to 4, and editing it
    // again leaves it at 4.
    if (placeholders.erase(frameNumber) != 0)
        ++encodedFrames;
    return streamStatus;
}

KXP_STATUS KxDUZPackedStream::isStreamWriterComplete()
{
    if (streamStatus == STREAM_READY && configInfo && frameSeqNum == configInfo->frameCount)
        streamStatus = STREAM_COMPLETED;
    // PLACEHOLDER_WAIT is returned but never stored, since as a stored status it would make
    // editVideoFrame refuse the very replacements being waited for.
    if ((streamStatus == STREAM_READY || streamStatus == STREAM_COMPLETED) && !placeholders.empty())
        return PLACEHOLDER_WAIT;
    return streamStatus;
}

// The outcome is reported only once: a second call returns STREAM_CLOSED even if the first
// returned STREAM_INCOMPLETE.
KXP_STATUS KxDUZPackedStream::closeStream()
{
    if (streamStatus == STREAM_CLOSED)
        return STREAM_CLOSED;
    // Must come before completeness is judged, because a failed close sets NO_IO_STREAM and so
    // turns a fully written stream into an incomplete one.
    closeDivFile();
    const bool allWritten = configInfo && frameSeqNum == configInfo->frameCount;
    // Having every position written is not enough: a placeholder never replaced or an earlier I/O
    // error also makes the stream incomplete.
    const bool complete = allWritten && placeholders.empty() &&
                          (streamStatus == STREAM_READY || streamStatus == STREAM_COMPLETED);
    KXP_STATUS result = STREAM_CLOSED;
    if (complete) {
        streamStatus = STREAM_COMPLETED;
    } else {
        if (streamStatus == STREAM_READY || streamStatus == STREAM_COMPLETED)
            streamStatus = STREAM_INCOMPLETE;
        writeIncompleteNote();
        result = STREAM_INCOMPLETE;
    }
    streamStatus = STREAM_CLOSED;
    return result;
}

// For "/data/run1.duz" the note is "/data/run1.duz.incomplete.txt", replacing any older one.
// Failing to write it is only logged and does not change the result of closeStream.
void KxDUZPackedStream::writeIncompleteNote()
{
    // A preparation that failed before the stream's name was known has nowhere to put a note.
    if (streamName.empty())
        return;
    const std::string noteName = streamName + ".incomplete.txt";
    logger().kx_log(3, "%s: DUZ Packed streamStatus is not marked complete.  Writing %s to document incomplete status.",
                    "closeStream", noteName.c_str());
    std::FILE* note = std::fopen(noteName.c_str(), "w");
    if (!note) {
        logger().kx_log(3, "%s: Unable to write %s: %s", "closeStream", noteName.c_str(), std::strerror(errno));
        return;
    }
    for (const char* line : {"Packed stream is incomplete and was not fully processed.\n",
                             "Please review log data for possible error conditions.\n", "Status:\n"}) {
        std::fputs(line, note);
        std::fflush(note);
    }
    // Read before fclose, after which the FILE may no longer be used.
    const bool failed = std::ferror(note) != 0;
    if (std::fclose(note) != 0 || failed)
        logger().kx_log(3, "%s: Unable to write %s", "closeStream", noteName.c_str());
}

}  // namespace TVK_DUZ
