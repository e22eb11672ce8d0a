#pragma once

// Types and small helpers shared by the video library's images, frames and streams.

#include <cstdint>
#include <string>

namespace TVK_VIDEO {

// Row order of pixel data in memory.
enum FRAME_ORIENTATION : uint32_t {
    TOP_DOWN = 0,  // the first row in memory is the picture's top row
    BOTTOM_UP = 1, // the first row in memory is the picture's bottom row
};

// The planes of a frame: entries at and beyond planeCount are zero unless a frame says otherwise.
struct FRAME_PLANAR_DATA {
    uint32_t planeCount = 0;
    uint32_t rowSize[4] = {0, 0, 0, 0};
    const uint8_t* plane[4] = {nullptr, nullptr, nullptr, nullptr};
};

// Image codec of one frame file, as the facade's callers name it.
enum VIDEO_CODEC : uint32_t {
    KX_BMP_CODEC = 4,
    KX_DNG_CODEC = 5,
    KX_RAW_CODEC = 6,
    KX_TIFF_STACK_CODEC = 7,
    KX_BMP_PLANAR_CODEC = 8,
};

// Speed preset of the H.264 encoder. Both name sets are in use: the facade's and the MP4 writer's.
enum H264_SPEEDS : uint32_t {
    H264_SPEED_SLOW = 0,
    H264_SPEED_MEDIUM = 1,
    H264_SPEED_FAST = 2,
    H264_SPEED_VERY_FAST = 3,
    H264_SLOW = H264_SPEED_SLOW,
    H264_MEDIUM = H264_SPEED_MEDIUM,
    H264_FAST = H264_SPEED_FAST,
    H264_VERY_FAST = H264_SPEED_VERY_FAST,
};

// Kind of still image; argument of KxImage::CreateImage and result of GetImageType.
enum IMAGE_FORMAT : uint32_t {
    KX_JPEG_IMAGE = 0,
    KX_BMP_IMAGE = 1,
    KX_DNG_IMAGE = 2,
    KX_TIF_IMAGE = 3,
    KX_BMP_PLANAR_IMAGE = 4,
};

enum IMAGE_STATUS : uint32_t {
    IMAGE_INITIAL = 0,  // constructed, nothing offered yet
    IMAGE_EMPTY = 1,    // the attached package was released by an offer of nothing
    IMAGE_ATTACHED = 2, // a verified package is attached
    IMAGE_REJECTED = 3, // the last package offered was empty or failed verification
};

// A four-character code with its first character in the low byte.
constexpr uint32_t MakeFourcc(char a, char b, char c, char d)
{
    return static_cast<uint32_t>(static_cast<uint8_t>(a)) | (static_cast<uint32_t>(static_cast<uint8_t>(b)) << 8)
        | (static_cast<uint32_t>(static_cast<uint8_t>(c)) << 16) | (static_cast<uint32_t>(static_cast<uint8_t>(d)) << 24);
}

inline constexpr uint32_t FOURCC_Y8 = MakeFourcc('Y', '8', ' ', ' ');
inline constexpr uint32_t FOURCC_BYR1 = MakeFourcc('B', 'Y', 'R', '1');
inline constexpr uint32_t FOURCC_BYR2 = MakeFourcc('B', 'Y', 'R', '2');
inline constexpr uint32_t FOURCC_Y16 = MakeFourcc('Y', '1', '6', ' ');
inline constexpr uint32_t FOURCC_RGB2 = MakeFourcc('R', 'G', 'B', '2');
inline constexpr uint32_t FOURCC_ARGB = MakeFourcc('A', 'R', 'G', 'B');
inline constexpr uint32_t FOURCC_NV12 = MakeFourcc('N', 'V', '1', '2');

// The code's four bytes, lowest first, up to the first zero byte (0 gives the empty string).
std::string FourccToString(uint32_t fourcc);

// Hardware H.264 encoder names and device selectors of the MP4 writer.
inline constexpr const char* H264_VAAPI_ENCODER = "h264_vaapi";
inline constexpr const char* H264_QSV_ENCODER = "h264_qsv";
inline constexpr const char* H264_AMF_ENCODER = "h264_amf";
inline constexpr const char* H264_NVENC_ENCODER = "h264_nvenc";
inline constexpr const char* NVENC_H264_ENCODER = "nvenc_h264";
inline constexpr const char* QSV_DEVICE_SELECTOR = "auto";
inline constexpr const char* AMF_DEVICE_SELECTOR = "hw_any";

} // namespace TVK_VIDEO

// Display gains handed to the metadata text: red, green and blue in 8.8 fixed point (256 is 1.0).
struct VIDEO_GAINS {
    uint32_t red = 0;
    uint32_t green = 0;
    uint32_t blue = 0;
};
