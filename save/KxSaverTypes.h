#pragma once

// The output types of a save, shared by the save engine and the code that describes saves.
// GUI-free.

#include <cstdint>

namespace KX_SAVER {

enum STREAM_TYPE : uint32_t {
    UNKNOWN = 0,
    JPG_STACK = 1,
    BMP_STACK = 2,
    TIF_STACK = 3,
    TIF_RAW_STACK = 4,
    DNG_STACK = 5,
    AVI = 6,
    MP4 = 7,
    CAP_PARTITION = 8,
    CAP_STACK = 9,
    DUZ_PACKED = 10,
};

// The image format of one saved frame.
enum IMAGE_TYPE : uint32_t {
    NO_IMAGE = 0,
    JPEG = 1,
    BMP = 2,
    BMP_PLANAR = 3,
    TIF = 4,
    TIF_RAW = 5,
    DNG = 6,
    PACKED = 7,  // packed raw frame of a newer-generation camera, only with DUZ_PACKED
};

// The destination code of a save to the PC; any other value names a camera medium.
inline constexpr int32_t DESTINATION_PC = -1;

}  // namespace KX_SAVER
