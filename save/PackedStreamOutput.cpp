/*
 * Writes the frames of a DUZ_PACKED save into one stream of the packing library, reached through
 * function pointers from the KxInternal binding. preparePackedWriter comes first: it turns the
 * capture record into a stream configuration and keeps the handle and frame geometry. Frames then
 * enter through saveToPackedStream, lostFrame holds the place of a missing one, and
 * closePackedStream ends the stream. The later calls rely on that handle, where 0 means no stream,
 * and on the stored geometry, against which frame lengths are checked.
 */
#include "PackedStreamOutput.h"

#include "ClientMath.h"
#include "KxInternal.h"
#include "Logger.h"
#include "SaveDestinationChecks.h"
#include "SourceText.h"
#include "kx_durations.h"

#include <QCoreApplication>
#include <QFile>
#include <QImage>

#include <ctime>

using namespace TVK_INTERNAL;

namespace SAVE_PACKED {

namespace {

constexpr int kFailed = 14;

// The packing library gives no cause when it cannot create a stream. Where the stream's file
// itself cannot be made (a read-only folder, say), that error is the cause.
int creationError(const QString& path)
{
    // The probe below creates the file and removes it again, so it must not run on an existing
    // entry, which it would delete.
    if (path.isEmpty() || KX_SAVER::entryExists(path))
        return kFailed;
    QFile file(path);
    const int code = KX_SAVER::openForWriting(file, QIODevice::NotOpen, nullptr);
    if (code != 0)
        return code;
    // The file could be made, so the path is not the cause; the probe file goes and the general
    // code is returned.
    file.close();
    QFile::remove(path);
    return kFailed;
}

bool accepted(KXP_STATUS status)
{
    // The statuses after which a frame or placeholder counts as taken. PLACEHOLDER_WAIT is not one
    // of them, although getPackedStreamStatus reports it as normal progress.
    return status == STREAM_READY || status == STREAM_COMPLETED;
}

QString imageFormatName(QImage::Format format)
{
    switch (format) {
    case QImage::Format_Grayscale8:
        return QStringLiteral("Grayscale8");
    case QImage::Format_Grayscale16:
        return QStringLiteral("Grayscale16");
    default:
        return QStringLiteral("format %1").arg(int(format));
    }
}

std::string recordText(const char* field, std::size_t width)
{
    return TVK_METADATA::fieldText(field, width);
}

}  // namespace

int32_t packedBitsPerPixel(uint8_t bitSelect)
{
    return TVK_METADATA::bitModeBits(bitSelect);
}

uint64_t tiffFrameBytes(uint32_t width, uint32_t height, int32_t bitsPerPixel)
{
    // Adding 3 and clearing the low two bits rounds a row up to 4 bytes: 1023 pixels take 1024
    // bytes at 8 bits, and at 12 bits 2046 become 2048.
    const uint64_t rowBytes = bitsPerPixel == 8 ? uint64_t(width) : 2 * uint64_t(width);
    return ((rowBytes + 3) & ~uint64_t(3)) * height;
}

uint64_t requiredBytes(uint32_t frames, uint32_t width, uint32_t height, uint32_t bitMode)
{
    KxInternal* binding = KxInternal::factory();
    if (!binding)
        return 0;
    const auto packedSize = binding->getPackedSizeFuncPtr();
    if (!packedSize)
        return 0;
    // packedBitsPerPixel takes one byte, so a larger mode would be cut, 0x108 to 0x08, and read as
    // another mode; such values count as 12 bits.
    const int bits = bitMode <= 0xFF ? packedBitsPerPixel(uint8_t(bitMode)) : 12;
    return uint64_t(frames) * packedSize(width, height, bits);
}

std::optional<StartTime> streamStartTime(const pm_metadata_type& capture, uint32_t clipStart)
{
    if (capture.fps == 0)
        return std::nullopt;
    // In nanoseconds, exactly: t = trigger time + (clipStart - T) / fps, floored to nanoseconds.
    const uint32_t triggerOffset = TVK_METADATA::triggerDistance(capture);
    // A clip that begins before the trigger needs a negative distance, which unsigned arithmetic
    // would wrap: start 100 and trigger distance 250 give -150.
    const __int128 frames = __int128(clipStart) - __int128(triggerOffset);
    __int128 shift = frames * 1'000'000'000 / capture.fps;
    // Integer division rounds toward zero, which is upward for a negative shift, so a negative
    // remainder takes one more off. One frame before the trigger at 3 fps becomes -333333334 ns,
    // not -333333333.
    if (frames * 1'000'000'000 % capture.fps < 0)
        --shift;
    const __int128 t = __int128(capture.time_stamp) * 1'000'000'000 + capture.time_stamp_ns + shift;
    // The seconds must fit 32 bits. A trigger at 10 s with a shift of -333333334 ns gives
    // 9666666666 ns, returned as 9 s and 666666 microseconds.
    if (t < 0 || t / 1'000'000'000 > __int128(UINT32_MAX))
        return std::nullopt;
    return StartTime{uint32_t(t / 1'000'000'000), uint32_t(t % 1'000'000'000 / 1000)};
}

// Defined here, where KxDurations is complete; the header only declares it, and the unique_ptr
// needs the full type to delete it.
PackedStreamOutput::PackedStreamOutput() = default;
PackedStreamOutput::~PackedStreamOutput() = default;

// Checks the request, obtains the path, fills the configuration and creates the stream last, so a
// refused request makes none. An earlier stream must be closed before this call, because its
// handle is overwritten. writerClosed turns false only once a handle exists.
int PackedStreamOutput::preparePackedWriter(const pm_metadata_type* capture, const Settings& wanted,
                                            const FilePathMaker& createFilePath)
{
    static const char* const fn = "virtual int KxSaver::preparePackedWriter(const pm_metadata_type*)";
    settings = wanted;
    if (settings.streamType != KX_SAVER::DUZ_PACKED) {
        KX_LOG_WARN() << fn << "Called with non-packed streamType:" << uint32_t(settings.streamType);
        return kFailed;
    }
    if (!capture) {
        KX_LOG_DEBUG() << fn << "Missing pm_metadata pointer!";
        return kFailed;
    }
    destPath.clear();
    if (const int rc = createFilePath ? createFilePath(destPath) : 13; rc != 0) {
        KX_LOG_DEBUG() << fn << "createFilePath failed, rc:" << rc;
        return rc;
    }

    KXP_STREAM_CONFIGURATION config;
    config.manufacturer = recordText(capture->make, sizeof capture->make);
    config.cameraModel = recordText(capture->model, sizeof capture->model);
    config.cameraVersion = recordText(capture->software_version, sizeof capture->software_version);
    config.macAddress = recordText(reinterpret_cast<const char*>(capture->mac_address), sizeof capture->mac_address);
    config.userComment = recordText(capture->comment, sizeof capture->comment);
    config.roiX = capture->roi_x;
    config.roiY = capture->roi_y;
    config.width = capture->width;
    config.height = capture->height;
    config.frameRate = int32_t(capture->fps);
    config.exposure = int32_t(capture->shutter_speed);
    config.bitsPerPixel = packedBitsPerPixel(capture->bit_mode);
    config.frameCount = settings.frameCount;
    config.sensorType = capture->sensor_type;
    config.sensorBinningOpt = capture->binning == 2 ? BINNING_2X : capture->binning == 4 ? BINNING_4X : NO_BINNING;
    config.sensorSubSampleOpt = NO_SUBSAMPLING;
    if (settings.lens) {
        config.lensModel = settings.lens->name.toStdString();
        config.focalLength = settings.lens->focalLength;
        // The aperture is passed in tenths, 4.0 as 40; a negative value is raised to 0 before the
        // unsigned conversion.
        config.aperture = uint32_t(std::max(0.0, settings.lens->fNumber * 10.0));
    } else {
        KX_LOG_DEBUG() << fn << "Unable to get the lens panel object!";
        config.focalLength = 35;
    }

    // A frame rate of 0 gives no frame times at all (the record is damaged): refuse the save.
    const std::optional<StartTime> start = streamStartTime(*capture, settings.clipStart);
    if (!start) {
        KX_LOG_ERROR() << fn << "The capture record gives no start time (frames per second:" << capture->fps
                       << "trigger time:" << capture->time_stamp << "s," << capture->time_stamp_ns << "ns).";
        return kFailed;
    }
    std::tm broken{};
    ClientMath::camera_time_to_tm(start->seconds, &broken);
    // mktime reads the fields as local time and returns -1 on failure. A negative result becomes
    // 0, since the unsigned field would turn it into a huge number.
    const std::time_t calendar = std::mktime(&broken);
    config.timeStartOfStreamSeconds = calendar < 0 ? 0 : uint64_t(calendar);
    config.timeStartOfStreamMicrosec = start->microseconds;

    // Later length checks use these copies, so they must equal the geometry given to the library.
    width = config.width;
    height = config.height;
    bitsPerPixel = config.bitsPerPixel;
    framesWritten = 0;
    lastSeqWritten = 0;
    lastWriteFailed = false;
    last_err_msg = {};

    KxInternal* binding = KxInternal::factory();
    const auto create = binding ? binding->getHandleFuncPtr() : nullptr;
    streamHandle = create ? create(destPath.toStdString(), config) : 0;
    if (streamHandle == 0) {
        KX_LOG_DEBUG() << fn << "kxCreatePackStreamer() failed.";
        return creationError(destPath);
    }
    writerClosed = false;
    KX_LOG_DEBUG() << fn << "Creating Packed Writer for:" << destPath;
    return 0;
}

bool PackedStreamOutput::refuseFrame(const KX_LOG::UserText& text)
{
    last_err_msg = text;
    KX_LOG_ERROR() << "bool KxSaver::saveToPackedStream(const uint8_t*, uint32_t, uint32_t, bool)"
                   << text.logged;
    lastWriteFailed = true;
    return false;
}

// Checks the frame and hands it to addFrame. Missing data, stream or library return false and
// leave lastWriteFailed and the last error alone; a wrong input type or length sets the flag, and
// a wrong length also the error text.
bool PackedStreamOutput::saveToPackedStream(const uint8_t* data, uint32_t len, uint32_t seq, bool retry)
{
    static const char* const fn = "bool KxSaver::saveToPackedStream(const uint8_t*, uint32_t, uint32_t, bool)";
    if (!data) {
        KX_LOG_DEBUG() << fn << "imageDataPtr is nullptr!";
        return false;
    }
    if (streamHandle == 0) {
        KX_LOG_DEBUG() << fn << "streamHandle is 0!";
        return false;
    }
    KxInternal* binding = KxInternal::factory();
    if (!binding) {
        KX_LOG_DEBUG() << fn << "Packed stream not supported!";
        return false;
    }
    // The library takes no length: it reads the bytes its stream configuration implies, so a frame of
    // any other length is refused here.
    uint64_t expected = 0;
    if (settings.imageInputType == KX_SAVER::PACKED) {
        const auto packedSize = binding->getPackedSizeFuncPtr();
        expected = packedSize ? packedSize(width, height, bitsPerPixel) : 0;
    } else if (settings.imageInputType == KX_SAVER::TIF_RAW) {
        expected = tiffFrameBytes(width, height, bitsPerPixel);
    } else {
        KX_LOG_DEBUG() << fn << "imageInputType:" << uint32_t(settings.imageInputType) << "We only support raw TIFFs";
        lastWriteFailed = true;
        return false;
    }
    // An expected size of 0, as from a missing size function, refuses the frame whatever its
    // length, even 0.
    if (expected == 0 || len != expected)
        return refuseFrame(KX_LOG::userText([&]() -> QString {
            return QCoreApplication::translate("KxSaver",
                "Frame %1 has %2 bytes; the packed stream's %3x%4 frames of "
                "%5 bits have %6 bytes.")
                .arg(seq)
                .arg(len)
                .arg(width)
                .arg(height)
                .arg(bitsPerPixel)
                .arg(expected);
        }));
    return addFrame(data, seq, retry);
}

bool PackedStreamOutput::saveToPackedStream(const QImage& frame, uint32_t seq, bool retry)
{
    if (settings.imageInputType != KX_SAVER::TIF_RAW || streamHandle == 0 || frame.isNull())
        return saveToPackedStream(frame.isNull() ? nullptr : frame.constBits(), uint32_t(frame.sizeInBytes()), seq,
                                  retry);
    const QImage::Format wanted = bitsPerPixel == 8 ? QImage::Format_Grayscale8 : QImage::Format_Grayscale16;
    const uint64_t stride = tiffFrameBytes(width, 1, bitsPerPixel);
    // The total size would not tell shapes apart: 1024 x 512 and 512 x 1024 pixels at 8 bits both
    // have 524288 bytes. A QImage may also wrap a buffer with longer rows.
    if (uint32_t(frame.width()) != width || uint32_t(frame.height()) != height || frame.format() != wanted ||
        uint64_t(frame.bytesPerLine()) != stride)
        return refuseFrame(KX_LOG::userText([&]() -> QString {
            return QCoreApplication::translate("KxSaver",
                "Frame %1 is %2x%3 %4; the packed stream's frames are %5x%6 "
                "%7.")
                .arg(seq)
                .arg(frame.width())
                .arg(frame.height())
                .arg(imageFormatName(frame.format()))
                .arg(width)
                .arg(height)
                .arg(imageFormatName(wanted));
        }));
    return saveToPackedStream(frame.constBits(), uint32_t(frame.sizeInBytes()), seq, retry);
}

bool PackedStreamOutput::addFrame(const uint8_t* data, uint32_t seq, bool retry)
{
    static const char* const fn = "bool KxSaver::saveToPackedStream(const uint8_t*, uint32_t, uint32_t, bool)";
    KxInternal* binding = KxInternal::factory();
    // Made by the first frame that gets this far; until then getWriteTimer returns null.
    if (!writeTimer)
        writeTimer = std::make_unique<TVK_VIDEO::KxDurations>();
    writeTimer->Start();
    const bool packed = settings.imageInputType == KX_SAVER::PACKED;
    // This value stands unless a library function is found and called, so a missing function ends
    // as a failed write.
    KXP_STATUS status = STREAM_TYPE_ERROR;
    // setRetryFrame must have named the frame before; seq does not choose the place. With
    // clipStart 500 and 100 frames, 599 gives index 99 and 600 is refused. The lower bound comes
    // first so that the unsigned subtraction cannot wrap.
    if (retry) {
        // A re-sent frame goes where its placeholder was written.
        if (retryFrame < settings.clipStart || retryFrame - settings.clipStart >= settings.frameCount) {
            // The early return would otherwise leave the timer running.
            writeTimer->Stop();
            return refuseFrame(KX_LOG::userText([&]() -> QString {
                return QCoreApplication::translate(
                    "KxSaver", "Retried frame %1 is outside the save (%2 to %3).")
                    .arg(retryFrame)
                    .arg(settings.clipStart)
                    .arg(uint64_t(settings.clipStart) + settings.frameCount - 1);
            }));
        }
        const uint32_t index = retryFrame - settings.clipStart;
        if (packed) {
            if (const auto replace = binding->getReplacePackedFuncPtr())
                status = replace(streamHandle, index, data);
        } else if (const auto replace = binding->getReplaceFrameFuncPtr()) {
            status = replace(streamHandle, index, data);
        }
    } else if (packed) {
        if (const auto add = binding->getAddPackedFuncPtr())
            status = add(streamHandle, data);
    } else if (const auto add = binding->getAddTiffFuncPtr()) {
        status = add(streamHandle, data);
    }
    writeTimer->Stop();
    if (!accepted(status)) {
        KX_LOG_ERROR() << fn << "Error updating pack streamer, streamStatus:" << uint32_t(status);
        lastWriteFailed = true;
        return false;
    }
    // A placeholder is not counted but its re-sent frame is, so a frame lost and then recovered
    // counts once.
    ++framesWritten;
    lastSeqWritten = seq;
    lastWriteFailed = false;
    return true;
}

// Takes up one place in the stream for a frame that did not arrive. Without it the following
// frames would move up by one, and the index addFrame computes for a re-sent frame would hit
// another frame.
bool PackedStreamOutput::lostFrame()
{
    static const char* const fn = "bool SaveVideo::lost_frame(int)";
    KxInternal* binding = streamHandle ? KxInternal::factory() : nullptr;
    const auto addPlaceholder = binding ? binding->getAddPlaceholderFuncPtr() : nullptr;
    const KXP_STATUS status = addPlaceholder ? addPlaceholder(streamHandle) : STREAM_TYPE_ERROR;
    if (accepted(status))
        return true;
    const auto say = [&]() -> QString {
        return QCoreApplication::translate("KxSaver", "Unable to process lost frame in stream writer. [%1]")
            .arg(uint32_t(status));
    };
    last_err_msg = KX_LOG::userText(say);
    KX_LOG_ERROR() << fn << last_err_msg.logged;
    return false;
}

uint32_t PackedStreamOutput::framesInStream() const
{
    KxInternal* binding = streamHandle ? KxInternal::factory() : nullptr;
    const auto statistics = binding ? binding->getGetStatisticsFuncPtr() : nullptr;
    uint32_t frameCount = 0, lastFrame = 0, encoded = 0;
    // Without a stream, the function or a good status, the own count stands in, which leaves
    // placeholders out. After closing this is the result.
    if (!statistics || statistics(streamHandle, frameCount, lastFrame, encoded) != KXP_OK)
        return framesWritten;
    return lastFrame;
}

// The handle is dropped whatever the library answers. A second call finds 0 and returns true
// without asking the library, so that result says nothing about the first close.
bool PackedStreamOutput::closePackedStream()
{
    static const char* const fn = "bool KxSaver::closeStreamWriter()";
    bool complete = true;
    if (streamHandle != 0) {
        KxInternal* binding = KxInternal::factory();
        const auto close = binding ? binding->getClosePackFuncPtr() : nullptr;
        if (close) {
            const KXP_STATUS status = close(streamHandle);
            if (status != STREAM_CLOSED) {
                KX_LOG_WARN() << fn << "Packed writer did not produce a complete video" << uint32_t(status);
                complete = false;
            }
        } else {
            complete = false;
        }
        streamHandle = 0;
    }
    writerClosed = true;
    return complete;
}

bool PackedStreamOutput::getPackedStreamStatus(QString& text, uint32_t& frameCount, uint32_t& framesAdded,
                                               uint32_t& framesEncoded, bool& ok, bool& complete)
{
    KxInternal* binding = streamHandle ? KxInternal::factory() : nullptr;
    if (!binding)
        return false;
    // If the function is missing, the three counts keep the values the caller passed in, and the
    // texts below show those.
    if (const auto statistics = binding->getGetStatisticsFuncPtr())
        statistics(streamHandle, frameCount, framesAdded, framesEncoded);
    const auto finished = binding->geIsFinishedFuncPtr();
    const KXP_STATUS status = finished ? finished(streamHandle) : STREAM_TYPE_ERROR;
    // Waiting on a placeholder is still good progress, but complete turns true for
    // STREAM_COMPLETED alone.
    if (status == STREAM_READY || status == STREAM_COMPLETED || status == PLACEHOLDER_WAIT) {
        text = QCoreApplication::translate("KxSaver", "Writing encoded frame [%1] of [%2] to video.")
                   .arg(framesEncoded)
                   .arg(frameCount);
        ok = true;
        complete = status == STREAM_COMPLETED;
    } else {
        last_err_msg = KX_LOG::userText([&]() -> QString {
            return QCoreApplication::translate("KxSaver",
                "An error occurred when saving the packed stream: framesAdded[%1] framesEncoded[%2] "
                "frameCount[%3]")
                .arg(framesAdded)
                .arg(framesEncoded)
                .arg(frameCount);
        });
        text = last_err_msg.shown;
        ok = false;
        complete = false;
    }
    return true;
}

}  // namespace SAVE_PACKED
