/*
 * Runs a shortened LibRaw chain and copies its 8-bit result out. kxraw_process() needs unpacked
 * data; it fills imgdata.image and demosaics it there, and make_mem_image_8bit() then reads that
 * same array, so the two must run in this order. LibRaw exceptions and failed allocations inside
 * the chain come back as return codes.
 */
#include "kxLibRaw.h"

#include "Logger.h"

#include <cstdlib>
#include <cstring>
#include <new>

kxLibRaw::~kxLibRaw() = default;


int kxLibRaw::kxraw_process()
{
    try {
        libraw_decoder_info_t info;
        get_decoder_info(&info);
        // The argument 0 leaves the black level in the samples.
        const int raw = raw2image_ex(0);
        if (raw != 0)
            return raw < 0 ? LIBRAW_EXCEPTION_IO_CORRUPT : raw;
        if (imgdata.params.dark_frame) {
            subtract(imgdata.params.dark_frame);
            imgdata.progress_flags |= LIBRAW_PROGRESS_DARK_FRAME;
        }
        pre_interpolate();
        imgdata.progress_flags |= LIBRAW_PROGRESS_PRE_INTERPOLATE;
        // The order of the tests matters. X-Trans data (filters 9) at quality 2 fails the "> 1000"
        // test and gets one X-Trans pass, while quality 3 or more gives it three. A Bayer frame at
        // a quality not listed, such as 5, ends in AHD with a warning flag.
        const int q = imgdata.params.user_qual;
        const unsigned filters = imgdata.idata.filters;
        const int colors = imgdata.idata.colors;
        if (filters == 0 && colors == 1) {
            // A monochrome frame has nothing to interpolate; LibRaw's bilinear pass would mix
            // unset channels into its samples.
        } else if (q == 0)
            lin_interpolate();
        else if (q == 1 || colors > 3)
            vng_interpolate();
        else if (q == 2 && filters > 1000)
            ppg_interpolate();
        else if (filters == 9)
            xtrans_interpolate(q >= 3 ? 3 : 1);
        else if (q == 3)
            ahd_interpolate();
        else if (q == 4)
            dcb(-1, 1);
        else if (q == 11)
            dht_interpolate();
        else if (q == 12)
            aahd_interpolate();
        else {
            ahd_interpolate();
            imgdata.process_warnings |= LIBRAW_WARN_FALLBACK_TO_AHD;
        }
        imgdata.progress_flags |= LIBRAW_PROGRESS_INTERPOLATE;
        if (!libraw_internal_data.output_data.histogram) {
            libraw_internal_data.output_data.histogram = static_cast<int(*)[LIBRAW_HISTOGRAM_SIZE]>(
                malloc(sizeof(*libraw_internal_data.output_data.histogram) * 4));
        }
        return 0;
    } catch (LibRaw_exceptions error) {
        // These numbers are positive, unlike LibRaw's negative error codes; develop() takes any
        // nonzero result of this chain as failure.
        KX_LOG_DEBUG() << "kxraw_process" << "Caught an exception:" << int(error);
        return int(error);
    } catch (const std::bad_alloc&) {
        KX_LOG_DEBUG() << "kxraw_process" << "Caught an exception:" << int(LIBRAW_EXCEPTION_ALLOC);
        return LIBRAW_EXCEPTION_ALLOC;
    }
}

libraw_processed_image_t* kxLibRaw::make_mem_image_8bit(int* errcode)
{
    int width = 0, height = 0, colors = 0, bps = 0;
    get_mem_image_format(&width, &height, &colors, &bps);
    const auto& s = imgdata.sizes;
    // The copy below uses one index for both arrays, so the output must have exactly as many
    // pixels as imgdata.image.
    if (!imgdata.image || (colors != 1 && colors != 3) || bps != 8 || width <= 0 || height <= 0
        || uint64_t(width) * uint64_t(height) != uint64_t(s.iwidth) * uint64_t(s.iheight)) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "No 8-bit picture of" << colors << "colours at" << bps << "bits";
        if (errcode)
            *errcode = LIBRAW_NOT_IMPLEMENTED;
        return nullptr;
    }
    const uint64_t pixels = uint64_t(width) * uint64_t(height);
    const uint64_t bytes = pixels * 3;
    // Header and pixels share one block, which dcraw_clear_mem() later frees. A 1920 x 1080 frame
    // has 2,073,600 pixels and needs 6,220,800 bytes after the header.
    auto* image = static_cast<libraw_processed_image_t*>(std::calloc(1, sizeof(libraw_processed_image_t) + bytes));
    if (!image) {
        if (errcode)
            *errcode = ENOMEM;
        return nullptr;
    }
    image->type = LIBRAW_IMAGE_BITMAP;
    image->height = ushort(height);
    image->width = ushort(width);
    image->colors = 3;
    image->bits = 8;
    image->data_size = unsigned(bytes);
    const ushort(*src)[4] = imgdata.image;
    unsigned char* dst = image->data;
    // A one-colour frame has its sample in channel 0 only, so 77 becomes 77, 77, 77.
    const bool grey = colors == 1;
#pragma omp parallel for schedule(static)
    // Each pass writes its own three bytes, so the threads need no locking. The casts keep the low
    // byte, which is the whole sample only for 8-bit raw data; develop() checks that depth before
    // calling.
    for (int64_t i = 0; i < int64_t(pixels); ++i) {
        dst[i * 3 + 0] = uint8_t(src[i][0]);
        dst[i * 3 + 1] = uint8_t(src[i][grey ? 0 : 1]);
        dst[i * 3 + 2] = uint8_t(src[i][grey ? 0 : 2]);
    }
    if (errcode)
        *errcode = 0;
    return image;
}
