/*
 * Builds an FFmpeg filter graph that converts pictures from one pixel format to another, and owns
 * it until destruction. InitializeFilters makes the source and the sink, limits the sink to the
 * output format, links both through the parsed chain and configures the result. A step that fails
 * leaves through Fail, which stores the code in lastResult, logs it and releases the endpoint
 * lists. The graph owns both filter contexts, so the single free in the destructor releases them
 * too.
 */
#include "kx_ffmpeg_filters.h"

#include "kx_ffmpeg_status.h"
#include "kx_video.h"
#include "kx_video_log.h"

extern "C" {
#include <libavutil/mem.h>
#include <libavutil/opt.h>
}

#include <cstdio>
#include <string>

namespace KX_FFMPEG {

using TVK_VIDEO::LogLine;

namespace {
constexpr const char* kLabel = "[FFmpegFilters::InitializeFilters]";
constexpr const char* kSignature = "virtual bool KX_FFMPEG::FFmpegFilters::InitializeFilters(AVRational&, AVRational&, "
                                   "uint32_t, uint32_t, AVPixelFormat, AVPixelFormat)";
} // namespace

FFmpegFilters::~FFmpegFilters()
{
    if (filterGraph != nullptr)
        avfilter_graph_free(&filterGraph);
}

// Callers return its result directly: initialized is still false at those points, because
// InitializeFilters sets it only near its end. The lists come in by reference since
// avfilter_inout_free also sets the pointers to null; it accepts a null list, so a partly failed
// allocation takes the same way out. The graph stays for the destructor.
bool FFmpegFilters::Fail(int32_t code, const char* message, AVFilterInOut*& outputs, AVFilterInOut*& inputs,
    const char* extra)
{
    lastResult = code;
    FFmpegStatus::LogFFmpegError(code);
    if (extra != nullptr)
        LogLine(TVK_VIDEO::LOG_ERROR, message, kLabel, extra);
    else
        LogLine(TVK_VIDEO::LOG_ERROR, message, kLabel);
    avfilter_inout_free(&outputs);
    avfilter_inout_free(&inputs);
    return initialized;
}

bool FFmpegFilters::InitializeFilters(AVRational& pixelAspect, AVRational& timeBase, uint32_t width, uint32_t height,
    AVPixelFormat inputFormat, AVPixelFormat outputFormat)
{
    lastResult = 0;
    // A second call leaves the working graph alone and still answers true; only lastResult, now
    // EINVAL, tells it from a first success.
    if (initialized) {
        lastResult = AVERROR(EINVAL);
        FFmpegStatus::LogFFmpegError(lastResult);
        LogLine(2, "%s: FFmpeg filter object was previously initialized!", kSignature);
        return true;
    }
    AVFilterInOut* outputs = avfilter_inout_alloc();
    AVFilterInOut* inputs = avfilter_inout_alloc();
    filterGraph = avfilter_graph_alloc();
    if (outputs == nullptr || inputs == nullptr || filterGraph == nullptr)
        return Fail(AVERROR(ENOMEM), "%s: The allocations for filter in, out and graph failed!", outputs, inputs);

    const AVFilter* buffer = avfilter_get_by_name("buffer");
    const AVFilter* buffersink = avfilter_get_by_name("buffersink");
    if (buffer == nullptr || buffersink == nullptr)
        return Fail(AVERROR(ENOMEM), "%s: Filtering source or sink element not found in avfilter_get_by_name().",
            outputs, inputs);

    char arguments[512];
    std::snprintf(arguments, sizeof arguments, "video_size=%dx%d:pix_fmt=%d:time_base=%d/%d:pixel_aspect=%d/%d",
        static_cast<int>(width), static_cast<int>(height), static_cast<int>(inputFormat), timeBase.num, timeBase.den,
        pixelAspect.num, pixelAspect.den);

    lastResult = avfilter_graph_create_filter(&bufferSourceContext, buffer, "in", arguments, nullptr, filterGraph);
    if (lastResult < 0)
        return Fail(lastResult, "%s: Cannot create buffer source.", outputs, inputs);
    lastResult = avfilter_graph_create_filter(&bufferSinkContext, buffersink, "out", nullptr, nullptr, filterGraph);
    if (lastResult < 0)
        return Fail(lastResult, "%s: Cannot create buffer sink.", outputs, inputs);
    // The option takes a binary list of formats, and the byte count makes it a list of one. The
    // search flag is needed because pix_fmts belongs to the sink's private options, not to the
    // filter context itself.
    lastResult = av_opt_set_bin(bufferSinkContext, "pix_fmts", reinterpret_cast<const uint8_t*>(&outputFormat),
        sizeof(outputFormat), AV_OPT_SEARCH_CHILDREN);
    if (lastResult < 0) {
        const std::string name = TVK_VIDEO::AVPixelFormatToString(outputFormat);
        return Fail(lastResult, "%s: Cannot set output AVPixelFormat[%s].", outputs, inputs, name.c_str());
    }

    // The names are seen from the parsed chain: the source's output pad feeds its "in", and its
    // "out" feeds the sink. They are duplicated because avfilter_inout_free frees them.
    outputs->name = av_strdup("in");
    outputs->filter_ctx = bufferSourceContext;
    outputs->pad_idx = 0;
    outputs->next = nullptr;
    inputs->name = av_strdup("out");
    inputs->filter_ctx = bufferSinkContext;
    inputs->pad_idx = 0;
    inputs->next = nullptr;
    if (outputs->name == nullptr || inputs->name == nullptr)
        return Fail(AVERROR(ENOMEM), "%s: Cannot set the endpoints for filter graph.", outputs, inputs);

    // Parsing takes over the lists and hands back whatever stayed unlinked, so both are freed
    // after success as well as after failure.
    lastResult = avfilter_graph_parse_ptr(filterGraph, "null", &inputs, &outputs, nullptr);
    if (lastResult < 0)
        return Fail(lastResult, "%s: avfilter_graph_parse_ptr() FAILED!", outputs, inputs);
    lastResult = avfilter_graph_config(filterGraph, nullptr);
    if (lastResult < 0)
        return Fail(lastResult, "%s: avfilter_graph_config() FAILED!", outputs, inputs);
    avfilter_inout_free(&inputs);
    avfilter_inout_free(&outputs);
    initialized = true;
    const std::string in = TVK_VIDEO::AVPixelFormatToString(inputFormat);
    const std::string out = TVK_VIDEO::AVPixelFormatToString(outputFormat);
    LogLine(TVK_VIDEO::LOG_NOTICE, "%s: Successfully created FFMpeg Filters In[%s] Out[%s].", kLabel, in.c_str(),
        out.c_str());
    return true;
}

} // namespace KX_FFMPEG
