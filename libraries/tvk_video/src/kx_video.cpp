/*
 * Gives the video code its per-frame image headers, its log file and readable names for codes.
 * Header creation maps a codec to an image kind, lets that image object build the header and
 * returns the bytes. Logger setup clears out old log files before opening a new one, and a
 * process-wide flag keeps it from running again after success. The name functions translate
 * numeric values and fall back to a text containing the number, or to a default name.
 */
#include "kx_video.h"

#include "kx_image.h"
#include "kx_video_log.h"

#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <ctime>
#include <filesystem>
#include <system_error>

namespace TVK_VIDEO {

namespace {

// Prefix and extension also serve to recognise old log files for removal; after a change, files
// with the former name are no longer cleaned up.
constexpr const char* kLogBaseName = "tvk_video";
constexpr const char* kLogExtension = ".txt";

// Set only once a log file is open, so a failed attempt can be repeated.
std::atomic<bool> loggerInitialized{false};

} // namespace

std::string FourccToString(uint32_t fourcc)
{
    std::string text;
    for (int i = 0; i < 4; ++i) {
        // The first character is in the lowest byte: 0x32525942 gives "BYR2". A zero byte ends the
        // text, so 0 gives an empty string.
        const char c = static_cast<char>((fourcc >> (8 * i)) & 0xFF);
        if (c == 0)
            break;
        text += c;
    }
    return text;
}

// A null result means failure or a codec with no header here; callers must tell it apart from the
// empty vector returned for raw video.
std::unique_ptr<std::vector<uint8_t>> KxVideo::CreateImageHeader(VIDEO_CODEC codec, uint32_t fourcc,
    const pm_metadata_type* pm)
{
    if (pm == nullptr) {
        LogLine(LOG_DEBUG, "%s: meta pointer is NULL!?", KX_VIDEO_FUNCTION);
        return {};
    }
    IMAGE_FORMAT kind = KX_BMP_IMAGE;
    switch (codec) {
    case KX_RAW_CODEC:
        return std::make_unique<std::vector<uint8_t>>();
    case KX_BMP_CODEC:
        kind = KX_BMP_IMAGE;
        break;
    case KX_DNG_CODEC:
        kind = KX_DNG_IMAGE;
        break;
    case KX_TIFF_STACK_CODEC:
        kind = KX_TIF_IMAGE;
        break;
    case KX_BMP_PLANAR_CODEC:
        kind = KX_BMP_PLANAR_IMAGE;
        break;
    default:
        return {};
    }
    const std::unique_ptr<KxImage> image = KxImage::CreateImage(kind);
    if (!image)
        return {};
    // A header size of 0 counts as failure too.
    if (image->CreateHeader(fourcc, pm) <= 0)
        return {};
    return image->GetHeader();
}

// Returns true only if this call opened the log file. An empty dir or an earlier success gives
// false, and dir itself is not changed.
bool KxVideo::InitializeLogger(std::string& dir, int maxFiles)
{
    if (dir.empty() || loggerInitialized.load())
        return false;
    std::string folder = dir;
    if (folder.back() != '/')
        folder += '/';

    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // Zero-padded fields, from year down to second, give names of equal length whose alphabetical
    // order is their order in time. The length check and the sort below depend on this.
    const std::string name = fmtToString("%s_%4d_%02d%02d_%02d%02d%02d%s", kLogBaseName, local.tm_year + 1900,
        local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec, kLogExtension);

    namespace fs = std::filesystem;
    std::vector<std::string> oldFiles;
    std::error_code error;
    // With an error code, a folder that cannot be read does not throw; cleanup is skipped and
    // opening the log is still tried.
    fs::directory_iterator entries(folder, error);
    if (error) {
        LogLine(LOG_ERROR, "%s: Unable to query information for directory %s.", KX_VIDEO_FUNCTION, folder);
    } else {
        for (; entries != fs::directory_iterator(); entries.increment(error)) {
            if (error)
                break;
            const std::string entryName = entries->path().filename().string();
            if (entryName.size() != name.size() || entryName.rfind(kLogBaseName, 0) != 0
                || entryName.find(kLogExtension) == std::string::npos)
                continue;
            // The temporary folder is shared: never follow or remove anything but a plain file.
            std::error_code statusError;
            if (!entries->is_symlink(statusError) && entries->is_regular_file(statusError))
                oldFiles.push_back(entryName);
        }
    }

    const size_t count = oldFiles.size();
    size_t toRemove = 0;
    // Leaves room for the file about to be created: with maxFiles 5 and 7 old files, 3 go and 4
    // remain. A limit of 1 or less removes the old files found, and handling it first keeps a
    // negative limit out of the unsigned cast.
    if (maxFiles <= 1)
        toRemove = count;
    else if (count >= static_cast<size_t>(maxFiles))
        toRemove = count - static_cast<size_t>(maxFiles) + 1;
    if (toRemove > 0) {
        // Directory order is unspecified; sorting puts the oldest names first.
        std::sort(oldFiles.begin(), oldFiles.end());
        for (size_t i = 0; i < toRemove; ++i) {
            const std::string path = folder + oldFiles[i];
            std::error_code removeError;
            // A file that cannot be removed is logged and does not stop the rest.
            if (!fs::remove(path, removeError))
                LogLine(LOG_ERROR, "%s: Unable to remove log file: %s.", KX_VIDEO_FUNCTION, path);
        }
    }

    const std::string path = folder + name;
    if (open_log_file(path.c_str()) != 0) {
        LogLine(LOG_ERROR, "%s: Unable to create loggerFile using log file: %s.", KX_VIDEO_FUNCTION, path);
        return false;
    }
    loggerInitialized.store(true);
    return true;
}

void H264SpeedToString(std::string& text, H264_SPEEDS speed)
{
    switch (speed) {
    case H264_SPEED_SLOW:
        text = "Slow";
        break;
    case H264_SPEED_MEDIUM:
        text = "Medium";
        break;
    case H264_SPEED_FAST:
        text = "Fast";
        break;
    // Any value other than the three above reads as the fastest setting.
    default:
        text = "Very Fast";
        break;
    }
}

std::string H264SpeedToString(H264_SPEEDS speed)
{
    std::string text;
    H264SpeedToString(text, speed);
    return text;
}

const char* AVPixelFormatToString(int format)
{
    struct Name {
        int value;
        const char* text;
    };
    // The numbers are written out instead of taken from FFmpeg's headers, so they must match the
    // FFmpeg version that supplies the formats.
    static constexpr Name kNames[] = {
        {-1, "AV_PIX_FMT_NONE"},
        {0, "AV_PIX_FMT_YUV420P"},
        {1, "AV_PIX_FMT_YUYV422"},
        {2, "AV_PIX_FMT_RGB24"},
        {3, "AV_PIX_FMT_BGR24"},
        {4, "AV_PIX_FMT_YUV422P"},
        {5, "AV_PIX_FMT_YUV444P"},
        {8, "AV_PIX_FMT_GRAY8"},
        {23, "AV_PIX_FMT_NV12"},
        {44, "AV_PIX_FMT_VAAPI"},
        {51, "AV_PIX_FMT_DXVA2_VLD"},
        {114, "AV_PIX_FMT_QSV"},
        {116, "AV_PIX_FMT_D3D11VA_VLD"},
        {117, "AV_PIX_FMT_CUDA"},
        {172, "AV_PIX_FMT_D3D11"},
    };
    for (const Name& name : kNames) {
        if (name.value == format)
            return name.text;
    }
    // One text per thread: the video writers may ask from several save threads at once.
    thread_local std::string untranslated;
    // Overwrites the text of the thread's previous unknown format, so a returned pointer should be
    // used or copied before the next call.
    untranslated = fmt::format("AvPixelFormat[{:d}] Untranslated.", format);
    return untranslated.c_str();
}

const char* AVCodecIDToString(int codecId)
{
    if (codecId == 27)
        return "AV_CODEC_ID_H264";
    // Separate from the buffer for pixel formats, so one log call can use a result of both
    // functions.
    thread_local std::string untranslated;
    untranslated = fmt::format("AVCodecID[{:d}] Untranslated.", codecId);
    return untranslated.c_str();
}

} // namespace TVK_VIDEO
