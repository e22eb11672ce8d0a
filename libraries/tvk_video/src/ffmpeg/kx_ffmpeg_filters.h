#pragma once

// The pixel-format filter graph: a buffer source "in", the pass-through "null" and a buffer sink
// "out" that accepts one pixel format; the graph's configuration inserts the conversion.

#include <cstdint>

extern "C" {
#include <libavfilter/avfilter.h>
#include <libavutil/pixfmt.h>
#include <libavutil/rational.h>
}

namespace KX_FFMPEG {

class FFmpegFilters {
public:
    FFmpegFilters() = default;
    virtual ~FFmpegFilters();
    FFmpegFilters(const FFmpegFilters&) = delete;
    FFmpegFilters& operator=(const FFmpegFilters&) = delete;

    // Builds and configures the graph once; true when it is ready. The rationals are only read.
    virtual bool InitializeFilters(AVRational& pixelAspect, AVRational& timeBase, uint32_t width, uint32_t height,
        AVPixelFormat inputFormat, AVPixelFormat outputFormat);

    bool IsInitialized() const { return initialized; }
    AVFilterContext* GetBufferSourceContext() const { return bufferSourceContext; }
    AVFilterContext* GetBufferSinkContext() const { return bufferSinkContext; }
    AVFilterGraph* GetFilterGraph() const { return filterGraph; }
    int32_t GetLastResult() const { return lastResult; }

private:
    bool Fail(int32_t code, const char* message, AVFilterInOut*& outputs, AVFilterInOut*& inputs,
        const char* extra = nullptr);

    AVFilterContext* bufferSinkContext = nullptr;
    AVFilterContext* bufferSourceContext = nullptr;
    AVFilterGraph* filterGraph = nullptr;
    int32_t lastResult = 0;
    bool initialized = false;
};

} // namespace KX_FFMPEG
