#include "kx_ffmpeg_container.h"

#include "kx_ffmpeg_encoder.h"
#include "kx_video.h"
#include "kx_video_log.h"
#include "kx_video_stream.h"

#include <fmt/format.h>

extern "C" {
#include <libavutil/log.h>
}

#include <chrono>
#include <cstring>
#include <exception>
#include <mutex>
#include <thread>

namespace KX_FFMPEG {

using TVK_VIDEO::LOG_DEBUG;
using TVK_VIDEO::LOG_ERROR;
using TVK_VIDEO::LOG_NOTICE;
using TVK_VIDEO::LOG_WARNING;
using TVK_VIDEO::LogLine;

namespace {

constexpr const char* kCreateSignature
    = "static std::shared_ptr<KX_FFMPEG::FFmpegContainer> KX_FFMPEG::FFmpegContainer::CreateMP4Container(const "
      "string&, std::shared_ptr<TVK_VIDEO::KxImage>, uint32_t, uint32_t, uint32_t, const char*, uint32_t, bool, "
      "uint32_t)";
constexpr const char* kCreateTag = "[CreateMP4Container]";
constexpr const char* kProResSignature = "static std::shared_ptr<KX_FFMPEG::FFmpegContainer> "
                                         "KX_FFMPEG::FFmpegContainer::CreateProResContainer(std::shared_ptr<TVK_VIDEO::"
                                         "KxImage>)";
constexpr const char* kPixelSignature = "static AVPixelFormat KX_FFMPEG::FFmpegContainer::GetFFmpegPixelFormat(uint32_t)";
constexpr const char* kEncodeSignature
    = "bool KX_FFMPEG::FFmpegContainer::EncodeFrame(std::shared_ptr<TVK_VIDEO::KxImage>, uint32_t)";
constexpr const char* kPadSignature = "bool KX_FFMPEG::FFmpegContainer::PadWithEmptyFramesAtEnd()";
constexpr const char* kCompleteSignature = "bool KX_FFMPEG::FFmpegContainer::IsVideoComplete(uint32_t&, bool&)";
constexpr const char* kCompleteTag = "[FFmpegContainer::IsVideoComplete]";
constexpr const char* kWriterCompleteSignature = "bool KX_FFMPEG::FFmpegContainer::IsFrameWriterComplete(bool&)";
constexpr const char* kCountSignature = "uint32_t KX_FFMPEG::FFmpegContainer::GetEncodedFrameCount(bool&, bool&, bool&)";
constexpr const char* kAddedSignature = "uint32_t KX_FFMPEG::FFmpegContainer::GetFramesAdded()";
constexpr const char* kCloseSignature = "bool KX_FFMPEG::FFmpegContainer::CloseDown()";
constexpr const char* kOkSignature = "bool KX_FFMPEG::FFmpegContainer::isFFmpegStreamOK()";
constexpr const char* kConstructSignature = "KX_FFMPEG::FFmpegContainer::FFmpegContainer()";
constexpr const char* kDestructSignature = "virtual KX_FFMPEG::FFmpegContainer::~FFmpegContainer()";
constexpr const char* kFrameInfoSignature
    = "static void KX_FFMPEG::FFmpegContainer::LogAVFrameInfo(AVFrame*, const char*, bool)";
constexpr const char* kPrepareTag = "[FFmpegContainer::PrepareInternalObjects]";

std::mutex logCallbackMutex;
int printPrefix = 1;
std::atomic<uint32_t> closeIdleLimitMs{10000};

const char* Flag(bool value)
{
    return value ? "T" : "F";
}

const char* PictureTypeName(int type)
{
    static const char* const names[] = {"None", "Intra", "Predicted", "Bi-dir predicted", "S(GMC)-VOP MPEG-4",
        "Switching Intra", "Switching Predicted", "BI type"};
    return type >= 0 && type < 8 ? names[type] : "Unknown";
}

// Gives the frame's borrowed planes back and frees the frame header.
void ReleaseBorrowedFrame(AVFrame*& frame)
{
    if (frame == nullptr)
        return;
    for (int p = 0; p < 4; ++p) {
        frame->data[p] = nullptr;
        frame->linesize[p] = 0;
    }
    av_frame_free(&frame);
}

std::string PixelName(AVPixelFormat format)
{
    return TVK_VIDEO::AVPixelFormatToString(format);
}

} // namespace

void FFmpegContainer::SetCloseIdleLimitForTest(uint32_t milliseconds)
{
    closeIdleLimitMs.store(milliseconds);
}

FFmpegContainer::FFmpegContainer()
{
    LogLine(LOG_DEBUG, "%s: Constructing.", kConstructSignature);
}

FFmpegContainer::~FFmpegContainer()
{
    if (!isClosed) {
        LogLine(LOG_DEBUG, "%s: Container wasn't Closed Properly!", kDestructSignature);
        CloseDown();
    }
}

void FFmpegContainer::LogAVFrameInfo(AVFrame* frame, const char* callerInfo, bool brief)
{
    const std::string rule(48, '-');
    LogLine(LOG_DEBUG, "%s", rule.c_str());
    LogLine(LOG_DEBUG, "LOG AVFrame[%s]", callerInfo != nullptr ? callerInfo : "No AVFrame Caller Information Provided");
    if (frame == nullptr) {
        LogLine(LOG_ERROR, "%s: AVFrame pointer was a nullptr.", kFrameInfoSignature);
    } else {
#ifdef AV_FRAME_FLAG_KEY
        const int key = (frame->flags & AV_FRAME_FLAG_KEY) != 0 ? 1 : 0;
#else
        const int key = frame->key_frame != 0 ? 1 : 0;
#endif
        const std::string format = TVK_VIDEO::AVPixelFormatToString(frame->format);
        LogLine(LOG_DEBUG, "  format[%d,%s] keyframe[%d,%s] picture type[%d,%s] pkt_dts(frame#)[%lld 0x%llx]",
            frame->format, format.c_str(), key, key != 0 ? "keyframe" : "not keyframe",
            static_cast<int>(frame->pict_type), PictureTypeName(frame->pict_type),
            static_cast<long long>(frame->pkt_dts), static_cast<unsigned long long>(frame->pkt_dts));
        if (!brief) {
            LogLine(LOG_DEBUG, "  plane0[0x%llx] plane1[0x%llx] plane2[0x%llx]",
                static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(frame->data[0])),
                static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(frame->data[1])),
                static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(frame->data[2])));
            LogLine(LOG_DEBUG,
                "  lineSize0[%d] lineSize1[%d] lineSize2[%d] width[%d] height[%d] aspect ratio[%d/%d]",
                frame->linesize[0], frame->linesize[1], frame->linesize[2], frame->width, frame->height,
                frame->sample_aspect_ratio.num, frame->sample_aspect_ratio.den);
        }
    }
    LogLine(LOG_DEBUG, "%s", rule.c_str());
}

void FFmpegContainer::FFmpegLogCallback(void* avcl, int level, const char* fmt, va_list vl)
{
    // FFmpeg's own lines go to the library's log only, at debug level: they are its chatter (a
    // hardware probe that finds no device says so as an error); a failure that matters is reported
    // by the code that called FFmpeg, with its error code.
    const std::lock_guard lock(logCallbackMutex);
    char line[2048] = {};
    va_list forLine;
    va_copy(forLine, vl);
    av_log_format_line(avcl, level, fmt, forLine, line, sizeof line, &printPrefix);
    va_end(forLine);
    if (level <= AV_LOG_ERROR) {
        if (char* newline = std::strrchr(line, '\n'))
            *newline = ' ';
        LogLine(LOG_DEBUG, "%s: %s", "[FFMPEG AVLOG]", line);
    }
}

AVPixelFormat FFmpegContainer::GetFFmpegPixelFormat(uint32_t fourcc)
{
    switch (fourcc) {
    case TVK_VIDEO::FOURCC_Y8:
    case TVK_VIDEO::FOURCC_BYR1:
        return AV_PIX_FMT_GRAY8;
    case TVK_VIDEO::FOURCC_Y16:
    case TVK_VIDEO::FOURCC_BYR2:
        return AV_PIX_FMT_GRAY16LE;
    case TVK_VIDEO::FOURCC_NV12:
        return AV_PIX_FMT_NV12;
    case TVK_VIDEO::FOURCC_RGB2:
        return AV_PIX_FMT_BGR24;
    default:
        LogLine(LOG_ERROR, "%s: Unable to translate KX fourcc (0x%08x)", kPixelSignature, fourcc);
        return AV_PIX_FMT_NONE;
    }
}

std::shared_ptr<FFmpegContainer> FFmpegContainer::CreateProResContainer(std::shared_ptr<TVK_VIDEO::KxImage> firstVideoFrame)
{
    if (firstVideoFrame)
        LogLine(LOG_DEBUG, "%s: Creating FFmpeg Container for receiving images format[%u].", kProResSignature,
            static_cast<uint32_t>(firstVideoFrame->GetImageType()));
    else
        LogLine(LOG_ERROR, "%s: firstVideoFrame empty!", kProResSignature);
    return {};
}

std::shared_ptr<FFmpegContainer> FFmpegContainer::CreateMP4Container(const std::string& fileName,
    std::shared_ptr<TVK_VIDEO::KxImage> firstVideoFrame, uint32_t frameRate, uint32_t frameCount, uint32_t crf,
    const char* preset, uint32_t gopSize, bool useSoftwareEncoder, uint32_t lostFrames)
{
    std::shared_ptr<FFmpegContainer> result;
    if (!firstVideoFrame) {
        LogLine(LOG_ERROR, "%s: firstVideoFrame empty!", kCreateSignature);
    } else {
        try {
            const uint32_t imageType = firstVideoFrame->GetImageType();
            const std::string formatName = TVK_VIDEO::ImageFormatToString(imageType);
            result = std::make_shared<FFmpegContainer>();
            result->containerType = CONTAINER_MP4;
            if (imageType == TVK_VIDEO::KX_BMP_IMAGE || imageType == TVK_VIDEO::KX_BMP_PLANAR_IMAGE) {
                result->containerOperation = 2;
                if (FFmpegEncoder::IsVAAPIAvailable()) {
                    result->hwPixelFormat = AV_PIX_FMT_VAAPI;
                    result->outPixelFormat = AV_PIX_FMT_NV12;
                } else if (FFmpegEncoder::IsQSVAvailable()) {
                    result->hwPixelFormat = AV_PIX_FMT_QSV;
                    result->outPixelFormat = AV_PIX_FMT_NV12;
                } else if (FFmpegEncoder::IsNVIDIAAvailable()) {
                    result->hwPixelFormat = AV_PIX_FMT_CUDA;
                    result->outPixelFormat = AV_PIX_FMT_NV12;
                } else if (FFmpegEncoder::IsAMFAvailable()) {
                    result->hwPixelFormat = AV_PIX_FMT_D3D11;
                    result->outPixelFormat = AV_PIX_FMT_NV12;
                } else {
                    result->hwPixelFormat = AV_PIX_FMT_NONE;
                    result->outPixelFormat = AV_PIX_FMT_YUV420P;
                }
                if (useSoftwareEncoder) {
                    result->hwPixelFormat = AV_PIX_FMT_NONE;
                    result->outPixelFormat = AV_PIX_FMT_YUV420P;
                }
            } else {
                // JPEG, DNG and TIFF frames are not encoded into an MP4.
                LogLine(LOG_ERROR, "%s: Missing container operation.", kCreateSignature);
                result.reset();
            }
            if (result) {
                result->fileName = fileName;
                result->inKXVideoFrameFormat = imageType;
                result->inPixelFormat = GetFFmpegPixelFormat(firstVideoFrame->GetFourcc());
                result->frameRate = frameRate;
                result->frameCount = frameCount;
                result->crf = crf;
                result->preset = preset != nullptr ? preset : "";
                result->gopSize = gopSize;
                result->firstVideoFrame = firstVideoFrame;
                LogLine(LOG_NOTICE, "%s: [%s] frames HW[%s] IN[%s] OUT[%s].", kCreateTag, formatName.c_str(),
                    PixelName(result->hwPixelFormat).c_str(), PixelName(result->inPixelFormat).c_str(),
                    PixelName(result->outPixelFormat).c_str());
                if (!result->PrepareInternalObjects(lostFrames)) {
                    LogLine(LOG_DEBUG, "%s: Unable to prepare the FFmpeg container.", kCreateTag);
                    result.reset();
                }
            }
        } catch (const std::exception& e) {
            LogLine(LOG_ERROR, "%s: Exception %s caught creating MP4 Streamer.", kCreateSignature, e.what());
            result.reset();
        } catch (...) {
            LogLine(LOG_ERROR, "%s: Exception (...) caught creating MP4 Streamer.", kCreateSignature);
            result.reset();
        }
    }
    if (result)
        LogLine(LOG_DEBUG, "%s: Leaving and returning an valid ffmpegContainerPtr.", kCreateTag);
    else
        LogLine(LOG_ERROR, "%s: Leaving and returning an empty ffmpegContainerPtr.", kCreateTag);
    return result;
}

std::shared_ptr<FFmpegEncoder> FFmpegContainer::OwnEncoder() const
{
    std::shared_ptr<FFmpegEncoder> encoder = FFmpegEncoder::GetEncoderInstance();
    if (ownEncoder == nullptr || encoder.get() != ownEncoder)
        return {};
    return encoder;
}

bool FFmpegContainer::PrepareInternalObjects(uint32_t lostFrames)
{
    const int type = static_cast<int>(containerType);
    bool ok = false;
    try {
        av_log_set_level(AV_LOG_ERROR);
        av_log_set_callback(&FFmpegContainer::FFmpegLogCallback);
        std::shared_ptr<FFmpegEncoder> encoder = FFmpegEncoder::CreateEncoder(containerType, fileName, hwPixelFormat,
            inPixelFormat, outPixelFormat, frameRate, frameCount, firstVideoFrame->GetWidth(),
            firstVideoFrame->GetHeight(), crf, preset, gopSize);
        if (!encoder) {
            LogLine(LOG_ERROR, "%s: Unable to create encoder for containerType[%d].", kPrepareTag, type);
            status.SetNoCtxEncoder(true, nullptr);
        } else {
            // From here on the process-wide encoder is this container's own: a failure below tears
            // it down, and nothing here touches an encoder that another container made.
            ownEncoder = encoder.get();
            encoder.reset();
            if (!FFmpegEncoder::IsEncoderInstantiated()) {
                LogLine(LOG_ERROR, "%s: Unable to prepare encoder for containerType[%d].", kPrepareTag, type);
                status.SetNoCtxEncoder(true, nullptr);
            } else {
                LogLine(LOG_DEBUG, "%s: Setting the ffmpeg container as prepared.", kPrepareTag);
                status.SetPrepared(true, nullptr);
                if (!EncodeFrame(firstVideoFrame, lostFrames)) {
                    LogLine(LOG_ERROR, "%s: Encoder error while processing videoFrameToProcess.", kPrepareTag);
                } else if (!status.IsPrepared()) {
                    LogLine(LOG_ERROR, "%s: Unable to encode videoFrameToProcess into FFMpeg stream.", kPrepareTag);
                } else {
                    isClosed = false;
                    ok = true;
                }
            }
        }
    } catch (const std::exception& e) {
        LogLine(LOG_ERROR, "%s: Exception %s caught while preparing FFmpeg containerType[%d].", kPrepareTag,
            e.what(), type);
    } catch (...) {
        LogLine(LOG_ERROR, "%s: Exception (...) caught while preparing FFmpeg containerType[%d].", kPrepareTag, type);
    }
    if (!ok) {
        LogLine(LOG_ERROR, "%s: Unable to prepare FFmpeg containerType[%d]!", kPrepareTag, type);
        if (OwnEncoder())
            FFmpegEncoder::CleanupEncoder();
        ownEncoder = nullptr;
    }
    return ok;
}

bool FFmpegContainer::CountProcessedFrame()
{
    const uint32_t count = framesProcessed.fetch_add(1) + 1;
    if (count != frameCount)
        return true;
    flushSentByCount.store(true);
    std::shared_ptr<FFmpegEncoder> encoder = OwnEncoder();
    return encoder ? encoder->SendFlushEncoderFrame() : true;
}

bool FFmpegContainer::EncodeFrame(std::shared_ptr<TVK_VIDEO::KxImage> videoFrame, uint32_t lostFrames)
{
    AVFrame* frame = nullptr;
    bool ok = false;
    try {
        const uint32_t first = framesProcessed.load();
        if (!videoFrame) {
            LogLine(LOG_ERROR, "%s: Video frame to encode was nullptr.", kEncodeSignature);
        } else if (first == frameCount) {
            LogLine(LOG_ERROR, "%s: Video frames processed[%d] == frameCount[%d].", kEncodeSignature, first, frameCount);
        } else {
            ok = true;
            for (uint32_t copy = 0; copy <= lostFrames && ok; ++copy) {
                ok = false;
                frame = av_frame_alloc();
                if (frame == nullptr) {
                    LogLine(LOG_ERROR, "%s: av_frame_alloc() FAILED.", kEncodeSignature);
                    status.SetFFmpegError(AVERROR(ENOMEM), true, kEncodeSignature);
                    FFmpegStatus::LogFFmpegError(AVERROR(ENOMEM));
                    break;
                }
                // Even sizes only (the encoder's own size): an odd last column or row is left out.
                frame->format = inPixelFormat;
                frame->width = static_cast<int>(videoFrame->GetWidth() & ~1u);
                frame->height = static_cast<int>(videoFrame->GetHeight() & ~1u);
                uint32_t frameSize = 0;
                TVK_VIDEO::FRAME_PLANAR_DATA planes;
                const uint8_t* data = videoFrame->GetAttachedFrameData(frameSize, planes, TVK_VIDEO::TOP_DOWN);
                if (data == nullptr || planes.planeCount == 0) {
                    LogLine(LOG_ERROR, "%s: Missing planar data from image frame.", kEncodeSignature);
                    ReleaseBorrowedFrame(frame);
                    break;
                }
                if (planes.plane[0] != data) {
                    LogLine(LOG_ERROR,
                        "%s: Attached Frame Error!! Plane 0[0x%llx] != frameDataPtr[0x%llx] rowsize[%u] "
                        "planeCount[%u].",
                        kEncodeSignature, static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(planes.plane[0])),
                        static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(data)), planes.rowSize[0],
                        planes.planeCount);
                    ReleaseBorrowedFrame(frame);
                    FFmpegStatus::LogFFmpegError(AVERROR(EINVAL));
                    break;
                }
                for (uint32_t p = 0; p < planes.planeCount && p < 4; ++p) {
                    frame->data[p] = const_cast<uint8_t*>(planes.plane[p]);
                    frame->linesize[p] = static_cast<int>(planes.rowSize[p]);
                }
                frame->pts = framesProcessed.load();
                frame->pkt_dts = frame->pts;
                frame->sample_aspect_ratio = AVRational{1, 1};
                std::shared_ptr<FFmpegEncoder> encoder = OwnEncoder();
                const int result = encoder ? encoder->EncodeAVFrame(&frame) : AVERROR(EINVAL);
                encoder.reset();
                ReleaseBorrowedFrame(frame);
                if (result != 0) {
                    if (result == -137)
                        status.SetEncoderTimeout(true, nullptr);
                    else
                        FFmpegStatus::LogFFmpegError(result);
                    break;
                }
                CountProcessedFrame();
                if (copy < lostFrames)
                    ++framesDuplicated;
                ok = true;
            }
            if (ok && lostFrames > 0) {
                const std::string text = fmt::format(
                    "ADDED LOST FRAMES [{0:d}] to [{1:d}] by duplicating frame[{2:d}]. Number of frames duplicated "
                    "for this frame[{3:d}] total frames duplicated for video[{4:d}]",
                    first, first + lostFrames - 1, first + lostFrames, lostFrames, framesDuplicated);
                LogLine(LOG_ERROR, "[KX_FFMPEG::FFmpegContainer::EncodeFrame] %s.", text.c_str());
            }
        }
    } catch (const std::exception& e) {
        LogLine(LOG_ERROR, "%s: Exception %s caught.", kEncodeSignature, e.what());
        ReleaseBorrowedFrame(frame);
        ok = false;
    } catch (...) {
        LogLine(LOG_ERROR, "%s: (...) Exception caught.", kEncodeSignature);
        ReleaseBorrowedFrame(frame);
        ok = false;
    }
    if (!ok)
        LogLine(LOG_ERROR, "%s: framesProcessed[%d] encodedFrame[ERROR].", kEncodeSignature, framesProcessed.load());
    return ok;
}

bool FFmpegContainer::PadWithEmptyFramesAtEnd()
{
    const bool ok = CountProcessedFrame();
    LogLine(LOG_DEBUG, "%s: framesProcessed[%d] allOK[%s].", kPadSignature, framesProcessed.load(), ok ? "Y" : "N");
    return ok;
}

uint32_t FFmpegContainer::GetEncodedFrameCount(bool& isPrepared, bool& isComplete, bool& inError)
{
    isPrepared = false;
    isComplete = false;
    inError = false;
    std::shared_ptr<FFmpegEncoder> encoder = OwnEncoder();
    if (!encoder) {
        LogLine(LOG_ERROR, "%s: ffmpegEncoder was nullptr.", kCountSignature);
        return 0;
    }
    return encoder->GetEncodedFrameCount(isPrepared, isComplete, inError);
}

uint32_t FFmpegContainer::GetFramesAdded()
{
    if (!OwnEncoder()) {
        LogLine(LOG_ERROR, "%s: ffmpegEncoder was nullptr.", kAddedSignature);
        return 0;
    }
    return framesProcessed.load();
}

bool FFmpegContainer::IsFrameWriterComplete(bool& inError)
{
    try {
        bool isPrepared = false;
        bool isComplete = false;
        GetEncodedFrameCount(isPrepared, isComplete, inError);
        return isComplete;
    } catch (const std::exception& e) {
        LogLine(LOG_ERROR, "%s: Exception %s caught.", kWriterCompleteSignature, e.what());
    } catch (...) {
        LogLine(LOG_ERROR, "%s: (...) Exception caught.", kWriterCompleteSignature);
    }
    return false;
}

bool FFmpegContainer::IsVideoComplete(uint32_t& framesRemaining, bool& inError)
{
    bool isPrepared = false;
    bool isComplete = false;
    inError = false;
    try {
        uint32_t encoded = GetEncodedFrameCount(isPrepared, isComplete, inError);
        std::shared_ptr<FFmpegEncoder> encoder = OwnEncoder();
        if (encoder && !isComplete && !inError) {
            // The writer finishes the file only after the end of input: send it when the count
            // never reached frameCount (a cancel, a failed frame), then wait for the trailer.
            if (framesProcessed.load() < frameCount) {
                LogLine(LOG_WARNING, "%s [SENDING END OF INPUT AT CLOSE] framesProcessed[%d] frameCount[%d].",
                    kCompleteTag, framesProcessed.load(), frameCount);
                encoder->SendFlushEncoderFrame();
            }
            const auto limit = std::chrono::milliseconds(closeIdleLimitMs.load());
            auto lastProgress = std::chrono::steady_clock::now();
            uint32_t lastEncoded = encoded;
            while (!isComplete && !inError) {
                if (FFmpegEncoder::IsFrameWriterStopped()) {
                    encoded = encoder->GetEncodedFrameCount(isPrepared, isComplete, inError);
                    break;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
                encoded = encoder->GetEncodedFrameCount(isPrepared, isComplete, inError);
                const auto now = std::chrono::steady_clock::now();
                if (encoded != lastEncoded) {
                    lastEncoded = encoded;
                    lastProgress = now;
                } else if (now - lastProgress >= limit) {
                    LogLine(LOG_WARNING,
                        "%s [NO NEW PACKET WHILE WAITING FOR THE TRAILER] isPrepared[%s] isComplete[%s] inError[%s] "
                        "frameCount[%d] framesEncoded[%d].",
                        kCompleteTag, Flag(isPrepared), Flag(isComplete), Flag(inError), frameCount, encoded);
                    break;
                }
            }
        }
        if (frameCount > encoded) {
            framesRemaining = frameCount - encoded;
        } else {
            if (encoded > frameCount)
                encoded = frameCount;
            framesRemaining = 0;
        }
        LogLine(LOG_NOTICE,
            "%s isPrepared[%s] isComplete[%s] inError[%s] frameCount[%d] framesEncoded[%d] HW[%s] IN[%s] OUT[%s].",
            kCompleteTag, Flag(isPrepared), Flag(isComplete), Flag(inError), frameCount, encoded,
            PixelName(hwPixelFormat).c_str(), PixelName(inPixelFormat).c_str(), PixelName(outPixelFormat).c_str());
    } catch (const std::exception& e) {
        LogLine(LOG_ERROR, "%s: Exception %s caught.", kCompleteSignature, e.what());
    } catch (...) {
        LogLine(LOG_ERROR, "%s: (...) Exception caught.", kCompleteSignature);
    }
    return isComplete;
}

bool FFmpegContainer::CloseDown()
{
    try {
        if (OwnEncoder()) {
            FFmpegEncoder::CleanupEncoder();
            ownEncoder = nullptr;
            isClosed = true;
            return true;
        }
        LogLine(LOG_ERROR, "%s: FFMpeg Encoder was NULLPTR!", kCloseSignature);
        return true;
    } catch (const std::exception& e) {
        LogLine(LOG_ERROR, "%s: Exception %s.", kCloseSignature, e.what());
    } catch (...) {
        LogLine(LOG_ERROR, "%s: (...) Exception.", kCloseSignature);
    }
    return false;
}

bool FFmpegContainer::isFFmpegStreamOK()
{
    try {
        if (containerType != CONTAINER_MP4) {
            LogLine(LOG_ERROR, "%s: FFmpeg stream has invalid container type[%u].", kOkSignature,
                static_cast<uint32_t>(containerType));
            status.SetNoCtxType(true, nullptr);
            return false;
        }
        if (containerOperation == 0) {
            LogLine(LOG_ERROR, "%s: FFmpeg stream has no set container operation.", kOkSignature);
            status.SetNoCtxOps(true, nullptr);
            return false;
        }
        if (!status.IsPrepared()) {
            LogLine(LOG_ERROR, "%s: FFmpeg stream is not in prepared state.", kOkSignature);
            status.LogStatus(nullptr);
            return false;
        }
        if (inKXVideoFrameFormat == 6) {
            LogLine(LOG_ERROR, "%s: FFmpeg stream has invalid inKXVideoFrameFormat.", kOkSignature);
            status.SetNoImgInfo(true, nullptr);
            return false;
        }
        if (!OwnEncoder()) {
            LogLine(LOG_ERROR, "%s: FFmpeg stream encoder is missing.", kOkSignature);
            status.SetNoCtxEncoder(true, nullptr);
            return false;
        }
        if (!FFmpegEncoder::IsEncoderInstantiated()) {
            LogLine(LOG_ERROR, "%s: FFmpeg stream encoder is not prepared properly.", kOkSignature);
            status.SetNoCtxEncoder(true, nullptr);
            return false;
        }
        return true;
    } catch (const std::exception& e) {
        LogLine(LOG_ERROR, "%s: Exception %s caught.", kOkSignature, e.what());
    } catch (...) {
        LogLine(LOG_ERROR, "%s: (...) Exception caught.", kOkSignature);
    }
    return false;
}

std::string& FFmpegContainer::GetStatusText(std::string& text)
{
    return status.GetStatusText(text);
}

} // namespace KX_FFMPEG
