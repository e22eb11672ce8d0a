#pragma once

// Helpers of the video library's tests: a capture metadata record built field by field, and the
// library log's lines captured from the standard output the sink echoes to.

#include "kx_image.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace tvk_video_test {

struct Record {
    std::array<uint8_t, 648> bytes{};

    Record& u8(size_t offset, uint8_t value)
    {
        bytes[offset] = value;
        return *this;
    }
    Record& u16(size_t offset, uint16_t value)
    {
        std::memcpy(bytes.data() + offset, &value, 2);
        return *this;
    }
    Record& u32(size_t offset, uint32_t value)
    {
        std::memcpy(bytes.data() + offset, &value, 4);
        return *this;
    }
    // Writes the text without a terminator when it fills the field.
    Record& text(size_t offset, const std::string& value, size_t width)
    {
        std::memset(bytes.data() + offset, 0, width);
        std::memcpy(bytes.data() + offset, value.data(), std::min(value.size(), width));
        return *this;
    }
    Record& size(uint16_t width, uint16_t height) { return u16(144, width).u16(146, height); }
    const pm_metadata_type* pm() const { return reinterpret_cast<const pm_metadata_type*>(bytes.data()); }
};

// Captures what the library's log sink echoes while it lives.
class LogLines {
public:
    LogLines() { ::testing::internal::CaptureStdout(); }
    ~LogLines()
    {
        if (!done_)
            ::testing::internal::GetCapturedStdout();
    }
    const std::string& text()
    {
        if (!done_) {
            text_ = ::testing::internal::GetCapturedStdout();
            done_ = true;
        }
        return text_;
    }
    bool has(const std::string& part) { return text().find(part) != std::string::npos; }
    size_t lines()
    {
        size_t n = 0;
        for (char c : text())
            n += c == '\n';
        return n;
    }

private:
    bool done_ = false;
    std::string text_;
};

inline uint16_t Le16(const std::vector<uint8_t>& b, size_t o)
{
    return static_cast<uint16_t>(b.at(o) | (b.at(o + 1) << 8));
}

inline uint32_t Le32(const std::vector<uint8_t>& b, size_t o)
{
    return static_cast<uint32_t>(b.at(o)) | (static_cast<uint32_t>(b.at(o + 1)) << 8)
        | (static_cast<uint32_t>(b.at(o + 2)) << 16) | (static_cast<uint32_t>(b.at(o + 3)) << 24);
}

} // namespace tvk_video_test
