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

}  // namespace KX_SAVER
