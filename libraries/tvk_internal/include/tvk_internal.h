// libtvk_internal: the packed-stream shared library.
//
// Programs load libtvk_internal.so by path (dlopen) and resolve its exports by name; each export has
// a declaration below and a function-pointer type (kx...Fn) for dlsym. The exports are unmangled
// extern "C" names, but their arguments are C++ types (std::string, references), so:
//
//  * Callers must use the same libstdc++ as the library, with the C++11 string ABI
//    (_GLIBCXX_USE_CXX11_ABI=1, the default of GCC 5 and later). Strings and configuration records are
//    created and destroyed by the caller; the library keeps deep copies.
//  * Frames handed to kxMAAddFrame must come from malloc(); the library takes them over and releases
//    them with free() on every path that has a valid handle (also when it refuses the frame). With
//    an invalid handle the frame is not taken and the caller keeps (and frees) it.
//  * The exports take no buffer lengths: every frame pointer must hold the bytes that the stream's (or
//    the call's) width, height and bits per pixel imply, which callers check before each call.
//    Packed frames are kxGetPackedSize(width, height, bitsPerPixel) bytes, header included.
//  * No export lets an exception escape: an unexpected failure is logged and reported as
//    EXCEPTION_CAUGHT where the result is a KXP_STATUS, else as 0, false or nothing.
//
// All exports may be called from any thread. Calls on one stream or one amplifier are serialised
// inside the library; creating and closing objects may run beside calls on other objects.
#pragma once

#include <cstdint>
#include <string>

namespace TVK_INTERNAL {

// A handle is the 1-based slot index of an object in the library's registry; 0 names nothing.
using KXP_HANDLE = uint32_t;

enum KXP_STATUS : uint32_t {
    KXP_OK = 0,
    STREAM_EMPTY = 1,
    STREAM_BUILT = 2,
    STREAM_READY = 3,         // prepared; frames are being written
    STREAM_COMPLETED = 4,     // every configured frame position is written
    STREAM_CLOSED = 5,        // closed complete
    STREAM_INCOMPLETE = 6,    // closed (or closing) before every frame was written
    STREAM_TYPE_ERROR = 7,
    PLACEHOLDER_WAIT = 8,     // every position written, but placeholders await their replacement
    INVALID_CODEC = 9,
    INVALID_HANDLE = 10,
    BAD_PARAMETER = 11,
    BAD_RANGE = 12,
    NO_IO_STREAM = 13,        // a division file could not be opened, written or closed
    NO_STREAM_IMAGE = 14,     // a null frame or output buffer
    NO_FILE_FOUND = 15,       // the header file cannot be created
    REQUEST_DENIED = 16,
    STREAM_REENTRY_ERROR = 17,
    ALLOCATION_FAILED = 18,
    STREAM_READ_ERROR = 19,
    STREAM_EOF = 20,
    STREAM_SETUP_ERROR = 21,
    CODEC_SETUP_ERROR = 22,
    CODEC_ERROR = 23,
    EXCEPTION_CAUGHT = 24,
    MA_CLOSED = 25,
    MA_FAULT = 26,
};

enum KXP_SENSOR_BINNING : uint32_t { NO_BINNING = 0, BINNING_2X = 1, BINNING_4X = 2 };
enum KXP_SENSOR_SUBSAMPLE : uint32_t { NO_SUBSAMPLING = 0, SUBSAMPLE_2X = 1, SUBSAMPLE_4X = 2 };

// What a packed stream is made from. The stream keeps its own copy.
struct KXP_STREAM_CONFIGURATION {
    std::string manufacturer;
    std::string cameraModel;       // header modelName (first 60 bytes)
    std::string cameraVersion;
    std::string macAddress;
    std::string userComment;       // header userDesc (first 151 bytes)
    uint32_t roiX = 0;
    uint32_t roiY = 0;
    uint32_t width = 0;            // pixels, 1..65535
    uint32_t height = 0;           // rows, 1..65535
    int32_t frameRate = 0;         // frames per second, above 0
    int32_t exposure = 0;          // header shutter
    int32_t bitsPerPixel = 0;      // 8: 8-bit frames; anything else: 12-bit packed frames
    uint32_t frameCount = 0;       // frames the stream holds, above 0
    uint32_t sensorType = 0;
    KXP_SENSOR_BINNING sensorBinningOpt = NO_BINNING;
    KXP_SENSOR_SUBSAMPLE sensorSubSampleOpt = NO_SUBSAMPLING;
    std::string lensManufacturer;
    std::string lensModel;
    int32_t focalLength = 0;
    uint32_t aperture = 0;
    uint64_t timeStartOfStreamSeconds = 0;   // start time of frame 0, seconds since the epoch
    uint32_t timeStartOfStreamMicrosec = 0;  // and its microseconds
};

// The motion amplifier's parameters (C layout: 8, 8, 4, 4, 8 bytes at offsets 0, 8, 16, 20, 24).
struct KXP_MA_CONFIGURATION {
    double framerate = 0;          // frames per second
    double minFreqOfInterest = 0;  // Hz; the window spans three of its periods
    int32_t width = 0;
    int32_t height = 0;
    double factor = 1.0;           // amplification factor
};

}  // namespace TVK_INTERNAL

#define TVK_INTERNAL_EXPORT __attribute__((visibility("default")))

extern "C" {

// Packed-stream family.
TVK_INTERNAL_EXPORT uint32_t kxGetPackedSize(uint32_t width, uint32_t height, int bitsPerPixel);
TVK_INTERNAL_EXPORT TVK_INTERNAL::KXP_HANDLE kxCreatePackStreamer(
    const std::string& streamName, const TVK_INTERNAL::KXP_STREAM_CONFIGURATION& configInfo);
TVK_INTERNAL_EXPORT TVK_INTERNAL::KXP_STATUS kxAddPackedData(TVK_INTERNAL::KXP_HANDLE streamHandle,
                                                             const uint8_t* imagePtr);
TVK_INTERNAL_EXPORT TVK_INTERNAL::KXP_STATUS kxAddTiffImageData(TVK_INTERNAL::KXP_HANDLE streamHandle,
                                                                const uint8_t* imagePtr);
TVK_INTERNAL_EXPORT TVK_INTERNAL::KXP_STATUS kxAddPlaceholder(TVK_INTERNAL::KXP_HANDLE streamHandle);
// Packs a TIFF-strip frame and writes it in place of frame seqNumber (0-based), which must already be
// written (a placeholder or a real frame).
TVK_INTERNAL_EXPORT TVK_INTERNAL::KXP_STATUS kxReplaceFrame(TVK_INTERNAL::KXP_HANDLE streamHandle,
                                                            uint32_t seqNumber, const uint8_t* imagePtr);
// Writes a caller-packed frame (header and packed pixels, header kept) in place of frame seqNumber.
TVK_INTERNAL_EXPORT TVK_INTERNAL::KXP_STATUS kxReplacePackedData(TVK_INTERNAL::KXP_HANDLE streamHandle,
                                                                 uint32_t seqNumber, const uint8_t* imagePtr);
TVK_INTERNAL_EXPORT TVK_INTERNAL::KXP_STATUS kxGetPackStatistics(TVK_INTERNAL::KXP_HANDLE streamHandle,
                                                                 uint32_t& frameCount, uint32_t& lastFrame,
                                                                 uint32_t& encodedFrames);
TVK_INTERNAL_EXPORT TVK_INTERNAL::KXP_STATUS kxIsPackStreamerFinished(TVK_INTERNAL::KXP_HANDLE streamHandle);
TVK_INTERNAL_EXPORT TVK_INTERNAL::KXP_STATUS kxClosePackStreamer(TVK_INTERNAL::KXP_HANDLE streamHandle);
TVK_INTERNAL_EXPORT TVK_INTERNAL::KXP_STATUS kxConvertTiffImageData(uint8_t* imageInPtr, uint8_t* imageOutPtr,
                                                                    int frameSeqNum, uint32_t width,
                                                                    uint32_t height, int bitsPerPixel);

// Motion-amplifier family.
TVK_INTERNAL_EXPORT TVK_INTERNAL::KXP_HANDLE kxCreateMotionAmplifier(
    const TVK_INTERNAL::KXP_MA_CONFIGURATION& configInfo);
TVK_INTERNAL_EXPORT TVK_INTERNAL::KXP_STATUS kxMAAddFrame(TVK_INTERNAL::KXP_HANDLE maHandle, uint8_t* framePtr);
TVK_INTERNAL_EXPORT bool kxMAAvailable(TVK_INTERNAL::KXP_HANDLE maHandle);
TVK_INTERNAL_EXPORT TVK_INTERNAL::KXP_STATUS kxMAGetFrame(TVK_INTERNAL::KXP_HANDLE maHandle,
                                                          uint8_t* amplifiedFrame);
TVK_INTERNAL_EXPORT TVK_INTERNAL::KXP_STATUS kxMAGetRefFrame(TVK_INTERNAL::KXP_HANDLE maHandle,
                                                             uint8_t* referenceFrame);
TVK_INTERNAL_EXPORT int kxMAGetRefWindowSize(TVK_INTERNAL::KXP_HANDLE maHandle);
TVK_INTERNAL_EXPORT void kxMAUpdateAmpFactor(TVK_INTERNAL::KXP_HANDLE maHandle, int newAmpFactor);
TVK_INTERNAL_EXPORT TVK_INTERNAL::KXP_STATUS kxCloseMotionAmplifier(TVK_INTERNAL::KXP_HANDLE maHandle);

}  // extern "C"

// Function-pointer types for dlsym, one per export.
namespace TVK_INTERNAL {
using kxGetPackedSizeFn = uint32_t (*)(uint32_t, uint32_t, int);
using kxCreatePackStreamerFn = KXP_HANDLE (*)(const std::string&, const KXP_STREAM_CONFIGURATION&);
using kxAddPackedDataFn = KXP_STATUS (*)(KXP_HANDLE, const uint8_t*);
using kxAddTiffImageDataFn = KXP_STATUS (*)(KXP_HANDLE, const uint8_t*);
using kxAddPlaceholderFn = KXP_STATUS (*)(KXP_HANDLE);
using kxReplaceFrameFn = KXP_STATUS (*)(KXP_HANDLE, uint32_t, const uint8_t*);
using kxReplacePackedDataFn = KXP_STATUS (*)(KXP_HANDLE, uint32_t, const uint8_t*);
using kxGetPackStatisticsFn = KXP_STATUS (*)(KXP_HANDLE, uint32_t&, uint32_t&, uint32_t&);
using kxIsPackStreamerFinishedFn = KXP_STATUS (*)(KXP_HANDLE);
using kxClosePackStreamerFn = KXP_STATUS (*)(KXP_HANDLE);
using kxConvertTiffImageDataFn = KXP_STATUS (*)(uint8_t*, uint8_t*, int, uint32_t, uint32_t, int);
using kxCreateMotionAmplifierFn = KXP_HANDLE (*)(const KXP_MA_CONFIGURATION&);
using kxMAAddFrameFn = KXP_STATUS (*)(KXP_HANDLE, uint8_t*);
using kxMAAvailableFn = bool (*)(KXP_HANDLE);
using kxMAGetFrameFn = KXP_STATUS (*)(KXP_HANDLE, uint8_t*);
using kxMAGetRefFrameFn = KXP_STATUS (*)(KXP_HANDLE, uint8_t*);
using kxMAGetRefWindowSizeFn = int (*)(KXP_HANDLE);
using kxMAUpdateAmpFactorFn = void (*)(KXP_HANDLE, int);
using kxCloseMotionAmplifierFn = KXP_STATUS (*)(KXP_HANDLE);
}  // namespace TVK_INTERNAL
