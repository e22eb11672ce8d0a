#pragma once

// LibRaw with a reduced processing chain: the frame is demosaiced and nothing else (no black
// subtraction, scaling, white balance, colour conversion or stretch); the program applies its own
// colour stage afterwards.

#include <libraw/libraw.h>

class kxLibRaw : public LibRaw {
public:
    kxLibRaw() : LibRaw(0) {}
    ~kxLibRaw() override;


    // 0, or the number of a LibRaw exception caught inside the chain.
    int kxraw_process();
    // For 8-bit raw data: the interpolated samples copied unscaled into a memory image (three
    // colours R, G, B; one colour as grey in all three). Null with errcode set otherwise.
    libraw_processed_image_t* make_mem_image_8bit(int* errcode);
};
