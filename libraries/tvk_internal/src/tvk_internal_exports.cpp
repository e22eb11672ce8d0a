// The library's exports: handle checks, registries, and the calls into the stream writer, the frame
// packing and the motion amplifier. No exception leaves an export.
#include "HandleRegistry.h"
#include "KxDUZMotionAmpl.h"
#include "KxDUZPacked.h"
#include "KxDUZPackedStream.h"
#include "KxLogger.h"
#include "tvk_internal.h"

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <exception>
#include <limits>
#include <mutex>

using namespace TVK_INTERNAL;
using KX_DUZ_PACKED::KxDUZPacked;
using TVK_DUZ::KxDUZMotionAmpl;
using TVK_DUZ::KxDUZPackedStream;

namespace TVK_INTERNAL {

namespace {

// A registered stream and the lock that serialises the calls made on it.
struct SerialStream {
    // Held by onStream while a call's body runs. It is separate from the registry lock, so a long
    // write on one stream holds up neither look-ups nor calls on other streams.
    std::mutex callMutex;
    // Used under callMutex once the entry is registered; kxCreatePackStreamer prepares it without
    // the lock because no other thread can have the handle yet.
    KxDUZPackedStream stream;
};

}  // namespace

using PACKED_STREAM_PTR = std::shared_ptr<SerialStream>;
using MA_PTR = std::shared_ptr<KxDUZMotionAmpl>;

// One lock for both registries: shared to find an object, exclusive to add or take one. It
// protects the registries, not the objects; those are kept alive by the shared_ptr a look-up
// returns.
std::shared_mutex& registryMutex()
{
    static std::shared_mutex mutex;
    return mutex;
}

// Function-local statics: made after the log on first use, so they are destroyed (closing the streams
// still open, which may log) before it at unload.
static HandleRegistry<SerialStream>& streamVector()
{
    KX_LOG::KxLogger::factory();
    static HandleRegistry<SerialStream> registry;
    return registry;
}

// A registry of its own, so a handle has meaning only for the calls of its kind: a stream handle
// given to a kxMA call is looked up here, not among the streams.
static HandleRegistry<KxDUZMotionAmpl>& maVector()
{
    KX_LOG::KxLogger::factory();
    static HandleRegistry<KxDUZMotionAmpl> registry;
    return registry;
}

}  // namespace TVK_INTERNAL

namespace {

KX_LOG::KxLogger& logger()
{
    return *KX_LOG::KxLogger::factory();
}

// Result is deduced from fallback alone and body's value is converted to it, which is why the
// creating calls pass KXP_HANDLE(0) rather than a plain 0. The fallback is returned only after an
// exception.
template <typename Result, typename Body>
Result guarded(const char* fn, Result fallback, Body&& body) noexcept
{
    try {
        return body();
    } catch (const std::exception& error) {
        // Logging can throw too, and an exception leaving this noexcept function would end the
        // process, so a failure to log is dropped.
        try {
            logger().kx_log(7, "%s: exception caught: %s", fn, error.what());
        } catch (...) {
        }
    } catch (...) {
        try {
            logger().kx_log(7, "%s: unknown exception caught", fn);
        } catch (...) {
        }
    }
    return fallback;
}

// How a call reaches its object: a look-up while the registry is held shared, or (closing) taking the
// object out of its slot while it is held exclusively.
enum class Lookup { Find, Take };

// The lock is released on return, before the caller uses the object. The returned shared_ptr keeps
// the object alive even if another thread takes the handle out in the meantime.
template <typename T>
std::shared_ptr<T> lookupIn(HandleRegistry<T>& registry, KXP_HANDLE handle, Lookup lookup)
{
    if (lookup == Lookup::Take) {
        // Taking changes the registry, so no look-up may run at the same time. Of two threads
        // closing the same handle, one gets the object and the other finds none.
        std::unique_lock lock(registryMutex());
        return registry.take(handle);
    }
    std::shared_lock lock(registryMutex());
    return registry.find(handle);
}

// The stream of a handle, or null after logging why there is none.
PACKED_STREAM_PTR lookupStream(const char* fn, KXP_HANDLE handle, Lookup lookup = Lookup::Find)
{
    // 0 is what the creating calls return on failure, so it gets a message of its own and never
    // reaches the registry.
    if (handle == 0) {
        logger().kx_log(7, "%s: streamHandle is 0!", fn);
        return nullptr;
    }
    PACKED_STREAM_PTR entry = lookupIn(streamVector(), handle, lookup);
    if (!entry)
        logger().kx_log(7, "%s: streamHandle (%d) is invalid!", fn, int(handle));
    return entry;
}

// Runs body(stream) with the stream's calls serialised; INVALID_HANDLE for a handle without a stream.
template <typename Body>
KXP_STATUS onStream(const char* fn, KXP_HANDLE handle, Body&& body, Lookup lookup = Lookup::Find)
{
    // The registry lock is already released when callMutex is awaited, so a thread queuing for a
    // busy stream does not block the registry. A call that found its entry just before a close
    // took it out still gets its turn afterwards, on the closed stream.
    return guarded(fn, EXCEPTION_CAUGHT, [&]() -> KXP_STATUS {
        const PACKED_STREAM_PTR entry = lookupStream(fn, handle, lookup);
        if (!entry)
            return INVALID_HANDLE;
        // Declared after entry, so it is destroyed first: the mutex is unlocked before the
        // reference is dropped. When closing, that reference may be the last one, and dropping it
        // destroys the mutex along with the stream.
        std::lock_guard lock(entry->callMutex);
        return body(entry->stream);
    });
}

// The amplifier of a handle, or null after logging why there is none; kxMAAddFrame has messages of its
// own.
MA_PTR lookupAmplifier(const char* fn, KXP_HANDLE handle, Lookup lookup = Lookup::Find, bool addFrameMessages = false)
{
    // Unlike onStream, this takes no lock for the object, so overlapping calls on one amplifier
    // run inside it at the same time.
    if (handle == 0) {
        // Both texts take the same single argument, fn. The wording is checked by the tests, as is
        // the handle's form below: decimal for kxMAAddFrame, pointer style for the other calls.
        logger().kx_log(7, addFrameMessages ? "%s: maHandle is 0!" : "%s: maHandle is nullptr!", fn);
        return nullptr;
    }
    MA_PTR amplifier = lookupIn(maVector(), handle, lookup);
    if (!amplifier) {
        if (addFrameMessages)
            logger().kx_log(7, "%s: maHandle (%d) is invalid!", fn, int(handle));
        else
            logger().kx_log(7, "%s: maHandle (%p) is invalid!", fn, reinterpret_cast<void*>(uintptr_t(handle)));
    }
    return amplifier;
}

// A frame packed from TIFF-strip pixels of the stream's geometry; null (logged) when packing failed.
std::unique_ptr<KxDUZPacked> packTiff(const char* fn, const KxDUZPackedStream& stream, const uint8_t* imagePtr)
{
    auto frame = std::make_unique<KxDUZPacked>();
    frame->setTiffImageData(imagePtr, stream.getWidth(), stream.getHeight(), stream.getBitsPerPixel());
    // The result of setTiffImageData() is not used; a frame without packed data is the sign that
    // packing failed.
    if (!frame->getPackedData()) {
        logger().kx_log(7, "%s: setTiffImageData() failed.", fn);
        return nullptr;
    }
    return frame;
}

// A frame from caller-packed bytes (header and packed pixels) of the stream's geometry.
std::unique_ptr<KxDUZPacked> takePacked(const KxDUZPackedStream& stream, const uint8_t* imagePtr)
{
    // The caller passes no length, so imagePtr must provide this many bytes: for 2 x 2 pixels at
    // 12 bits, 16 for the header and 6 for the pixels. The sum is made in 64 bits.
    const uint64_t length = uint64_t(KxDUZPacked::getHeaderSize()) + stream.getPackedFrameSize();
    auto frame = std::make_unique<KxDUZPacked>();
    if (!frame->setPackedData(imagePtr, uint32_t(length), stream.getWidth(), stream.getHeight(),
                              stream.getBitsPerPixel()))
        return nullptr;
    return frame;
}

// True means the call must stop. what is the parameter's name as it appears in the log line.
bool refuseNullImage(const char* fn, const void* pointer, const char* what)
{
    if (pointer)
        return false;
    logger().kx_log(7, "%s: %s is nullptr!", fn, what);
    return true;
}

// Fills a caller's frame from the amplifier: NO_STREAM_IMAGE for a null frame, MA_FAULT when the window
// is not yet available.
template <typename Fill>
KXP_STATUS fillFrame(const char* fn, KXP_HANDLE maHandle, uint8_t* frame, const char* frameName, Fill fill)
{
    // The handle is checked before the pointer, so a bad handle with a null frame gives
    // INVALID_HANDLE. fill returns false when it could not deliver a frame, which becomes
    // MA_FAULT.
    return guarded(fn, EXCEPTION_CAUGHT, [&]() -> KXP_STATUS {
        const MA_PTR amplifier = lookupAmplifier(fn, maHandle);
        if (!amplifier)
            return INVALID_HANDLE;
        if (refuseNullImage(fn, frame, frameName))
            return NO_STREAM_IMAGE;
        return fill(*amplifier) ? KXP_OK : MA_FAULT;
    });
}

}  // namespace

extern "C" {

// 2 x 2 pixels take 4 + 16 = 20 bytes at 8 bits and 6 + 16 = 22 at 12 bits. A frame without pixels
// still gives 16, so 0 can only mean that the size does not fit.
uint32_t kxGetPackedSize(uint32_t width, uint32_t height, int bitsPerPixel)
{
    // 0 (no frame size) when the frame and its header do not fit 32 bits.
    const uint64_t pixels = KX_DUZ_PACKED::packedPixelBytes(width, height, bitsPerPixel);
    // The header is subtracted from the limit instead of added to pixels, so the comparison cannot
    // wrap however large pixels is. With a header of 16 the limit is 4294967279, and 65536 x 65536
    // pixels at 8 bits (4294967296) are over it.
    const uint64_t most = std::numeric_limits<uint32_t>::max() - KxDUZPacked::getHeaderSize();
    return pixels > most ? 0 : uint32_t(pixels + KxDUZPacked::getHeaderSize());
}

KXP_HANDLE kxCreatePackStreamer(const std::string& streamName, const KXP_STREAM_CONFIGURATION& configInfo)
{
    static const char* const fn = "kxCreatePackStreamer";
    return guarded(fn, KXP_HANDLE(0), [&]() -> KXP_HANDLE {
        auto entry = std::make_shared<SerialStream>();
        // Done before the entry is registered and without the registry lock, so a slow start
        // delays no other call. If it fails, the entry is dropped here and no handle is ever given
        // out.
        const KXP_STATUS status = entry->stream.prepareForWriting(streamName, configInfo);
        if (status != STREAM_READY) {
            logger().kx_log(4, "%s: prepareForWriting() failed [status=%d]", fn, int(status));
            return 0;
        }
        std::unique_lock lock(registryMutex());
        return streamVector().add(std::move(entry));
    });
}

// A null imagePtr is not refused here as it is in the other image calls. setPackedData() accepts
// it and makes a frame whose header and pixels are zeros.
KXP_STATUS kxAddPackedData(KXP_HANDLE streamHandle, const uint8_t* imagePtr)
{
    return onStream("kxAddPackedData", streamHandle, [&](KxDUZPackedStream& stream) -> KXP_STATUS {
        auto frame = takePacked(stream, imagePtr);
        return frame ? stream.addFrame(std::move(frame)) : STREAM_READ_ERROR;
    });
}

KXP_STATUS kxAddTiffImageData(KXP_HANDLE streamHandle, const uint8_t* imagePtr)
{
    static const char* const fn = "kxAddTiffImageData";
    return onStream(fn, streamHandle, [&](KxDUZPackedStream& stream) -> KXP_STATUS {
        // Checked before packing, because packTiff reads a whole frame of the stream's width,
        // height and bit depth from this pointer.
        if (refuseNullImage(fn, imagePtr, "imagePtr"))
            return NO_STREAM_IMAGE;
        auto frame = packTiff(fn, stream, imagePtr);
        // The stream takes over the packed frame, and its status becomes the result; CODEC_ERROR
        // stands for a frame that could not be packed.
        return frame ? stream.addFrame(std::move(frame)) : CODEC_ERROR;
    });
}

KXP_STATUS kxAddPlaceholder(KXP_HANDLE streamHandle)
{
    return onStream("kxAddPlaceholder", streamHandle,
                    [](KxDUZPackedStream& stream) { return stream.kxAddPlaceholderFrame(); });
}

// Packs like kxAddTiffImageData, but hands the frame to editVideoFrame with its number instead of
// adding it to the stream.
KXP_STATUS kxReplaceFrame(KXP_HANDLE streamHandle, uint32_t seqNumber, const uint8_t* imagePtr)
{
    static const char* const fn = "kxReplaceFrame";
    return onStream(fn, streamHandle, [&](KxDUZPackedStream& stream) -> KXP_STATUS {
        if (refuseNullImage(fn, imagePtr, "imagePtr"))
            return NO_STREAM_IMAGE;
        auto frame = packTiff(fn, stream, imagePtr);
        return frame ? stream.editVideoFrame(seqNumber, std::move(frame)) : CODEC_ERROR;
    });
}

// The bytes must include the header, as for kxAddPackedData. Null is refused here, so a frame
// cannot be replaced by zeros through a missing pointer.
KXP_STATUS kxReplacePackedData(KXP_HANDLE streamHandle, uint32_t seqNumber, const uint8_t* imagePtr)
{
    static const char* const fn = "kxReplacePackedData";
    return onStream(fn, streamHandle, [&](KxDUZPackedStream& stream) -> KXP_STATUS {
        if (refuseNullImage(fn, imagePtr, "imagePtr"))
            return NO_STREAM_IMAGE;
        auto frame = takePacked(stream, imagePtr);
        return frame ? stream.editVideoFrame(seqNumber, std::move(frame)) : STREAM_READ_ERROR;
    });
}

KXP_STATUS kxGetPackStatistics(KXP_HANDLE streamHandle, uint32_t& frameCount, uint32_t& lastFrame,
                               uint32_t& encodedFrames)
{
    // The counters are read under one hold of the stream's lock, so no add or replace made through
    // these exports comes between them. With an invalid handle the caller's variables stay as they
    // were.
    return onStream("kxGetPackStatistics", streamHandle, [&](KxDUZPackedStream& stream) {
        frameCount = stream.getFrameCount();
        lastFrame = stream.getLastFrame();
        encodedFrames = stream.getEncodedFrames();
        return KXP_OK;
    });
}

KXP_STATUS kxIsPackStreamerFinished(KXP_HANDLE streamHandle)
{
    return onStream("kxIsPackStreamerFinished", streamHandle,
                    [](KxDUZPackedStream& stream) { return stream.isStreamWriterComplete(); });
}

// The handle is taken out first, so later calls get INVALID_HANDLE at once; then the lock waits
// for a call still running on the stream. The handle is used up whatever status closeStream()
// returns.
KXP_STATUS kxClosePackStreamer(KXP_HANDLE streamHandle)
{
    return onStream(
        "kxClosePackStreamer", streamHandle, [](KxDUZPackedStream& stream) { return stream.closeStream(); },
        Lookup::Take);
}

// Needs no handle. imageOutPtr must have room for kxGetPackedSize() bytes of the same geometry,
// and the size is checked before anything is written.
KXP_STATUS kxConvertTiffImageData(uint8_t* imageInPtr, uint8_t* imageOutPtr, int frameSeqNum, uint32_t width,
                                  uint32_t height, int bitsPerPixel)
{
    static const char* const fn = "kxConvertTiffImageData";
    return guarded(fn, EXCEPTION_CAUGHT, [&]() -> KXP_STATUS {
        if (refuseNullImage(fn, imageInPtr, "imageInPtr") || refuseNullImage(fn, imageOutPtr, "imageOutPtr"))
            return NO_STREAM_IMAGE;
        if (kxGetPackedSize(width, height, bitsPerPixel) == 0) {
            logger().kx_log(7, "%s: a packed frame of %u x %u pixels does not fit in 32 bits!", fn, width, height);
            return BAD_PARAMETER;
        }
        // Packed straight into the caller's buffer after the header: one pass over the pixels.
        KX_DUZ_PACKED::packTiffImage(imageInPtr, imageOutPtr + KxDUZPacked::getHeaderSize(), width, height,
                                     bitsPerPixel);
        // The stamp is the wall clock at the time of conversion, taken after the pixels are
        // packed.
        timespec now{};
        clock_gettime(CLOCK_REALTIME, &now);
        // Nanoseconds become whole microseconds, 0 to 999999. The number is stored unsigned, so a
        // frameSeqNum of -1 is written as 4294967295.
        KX_DUZ_PACKED::encodeFrameHeader(imageOutPtr, uint32_t(frameSeqNum), int64_t(now.tv_sec),
                                         uint32_t(now.tv_nsec / 1000));
        return KXP_OK;
    });
}

KXP_HANDLE kxCreateMotionAmplifier(const KXP_MA_CONFIGURATION& configInfo)
{
    static const char* const fn = "kxCreateMotionAmplifier";
    return guarded(fn, KXP_HANDLE(0), [&]() -> KXP_HANDLE {
        // A window of 0 marks unusable input such as a zero, negative or NaN rate or frequency, or
        // a window too long for 31 bits. A rate of 1000 with a frequency of 10 gives 300 frames.
        if (KxDUZMotionAmpl::windowFor(configInfo.framerate, configInfo.minFreqOfInterest) == 0) {
            logger().kx_log(7, "%s: framerate %g and minFreqOfInterest %g give no usable window!", fn,
                            configInfo.framerate, configInfo.minFreqOfInterest);
            return 0;
        }
        // Widened before multiplying: 65536 x 32768 is 2147483648, one more than an int32_t holds.
        // The sides are tested on their own as well, since two negative ones have a positive
        // product.
        const int64_t pixels = int64_t(configInfo.width) * int64_t(configInfo.height);
        if (configInfo.width <= 0 || configInfo.height <= 0 || pixels > std::numeric_limits<int32_t>::max()) {
            logger().kx_log(7, "%s: a frame of %d x %d pixels is not usable!", fn, configInfo.width, configInfo.height);
            return 0;
        }
        auto amplifier = std::make_shared<KxDUZMotionAmpl>();
        // Set before the amplifier is registered, so no other thread can reach it without its
        // parameters.
        amplifier->setParameters(configInfo.framerate, configInfo.minFreqOfInterest, configInfo.width,
                                 configInfo.height, configInfo.factor);
        std::unique_lock lock(registryMutex());
        return maVector().add(std::move(amplifier));
    });
}

KXP_STATUS kxMAAddFrame(KXP_HANDLE maHandle, uint8_t* framePtr)
{
    static const char* const fn = "kxMAAddFrame";
    return guarded(fn, EXCEPTION_CAUGHT, [&]() -> KXP_STATUS {
        const MA_PTR amplifier = lookupAmplifier(fn, maHandle, Lookup::Find, true);
        if (!amplifier)
            return INVALID_HANDLE;  // the caller keeps its frame
        // Reported as BAD_PARAMETER, whereas the calls that fill a frame return NO_STREAM_IMAGE
        // for a null pointer.
        if (!framePtr) {
            logger().kx_log(7, "%s: framePtr is nullptr!", fn);
            return BAD_PARAMETER;
        }
        amplifier->addFrame(framePtr);  // takes the frame over on every path
        return KXP_OK;
    });
}

// False also stands for an invalid handle or an exception; only the log tells these apart from a
// window that is still filling.
bool kxMAAvailable(KXP_HANDLE maHandle)
{
    static const char* const fn = "kxMAAvailable";
    return guarded(fn, false, [&]() -> bool {
        const MA_PTR amplifier = lookupAmplifier(fn, maHandle);
        return amplifier && amplifier->amplifyAvailable();
    });
}

// amplifiedFrame must hold width x height bytes, one per pixel. A failure is logged here, while
// kxMAGetRefFrame reports its own by status alone.
KXP_STATUS kxMAGetFrame(KXP_HANDLE maHandle, uint8_t* amplifiedFrame)
{
    static const char* const fn = "kxMAGetFrame";
    return fillFrame(fn, maHandle, amplifiedFrame, "amplifiedFrame", [&](KxDUZMotionAmpl& amplifier) {
        if (amplifier.amplifyFrame(amplifiedFrame))
            return true;
        logger().kx_log(7, "%s: amplifyFrame() failed!", fn);
        return false;
    });
}

KXP_STATUS kxMAGetRefFrame(KXP_HANDLE maHandle, uint8_t* referenceFrame)
{
    return fillFrame("kxMAGetRefFrame", maHandle, referenceFrame, "referenceFrame",
                     [&](KxDUZMotionAmpl& amplifier) { return amplifier.getReference(referenceFrame); });
}

// Creation refuses a window of 0, so 0 here means that there is no such amplifier or that an
// exception was caught. The length is known before any frame is added.
int kxMAGetRefWindowSize(KXP_HANDLE maHandle)
{
    static const char* const fn = "kxMAGetRefWindowSize";
    return guarded(fn, 0, [&]() -> int {
        const MA_PTR amplifier = lookupAmplifier(fn, maHandle);
        return amplifier ? amplifier->getRefWindowSize() : 0;
    });
}

void kxMAUpdateAmpFactor(KXP_HANDLE maHandle, int newAmpFactor)
{
    static const char* const fn = "kxMAUpdateAmpFactor";
    // guarded needs a result type, hence the unused 0. The caller gets no sign of an invalid
    // handle; it is only logged.
    guarded(fn, 0, [&]() -> int {
        if (const MA_PTR amplifier = lookupAmplifier(fn, maHandle))
            amplifier->setAmplificationFactor(double(newAmpFactor));
        return 0;
    });
}

// Success is MA_CLOSED. The handle is gone afterwards, so closing it a second time gives
// INVALID_HANDLE.
KXP_STATUS kxCloseMotionAmplifier(KXP_HANDLE maHandle)
{
    static const char* const fn = "kxCloseMotionAmplifier";
    return guarded(fn, EXCEPTION_CAUGHT, [&]() -> KXP_STATUS {
        // The amplifier (and the frames it holds) goes once no other call uses it.
        return lookupAmplifier(fn, maHandle, Lookup::Take) ? MA_CLOSED : INVALID_HANDLE;
    });
}

}  // extern "C"
