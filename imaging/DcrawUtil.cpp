/*
 * Decodes raw frames through LibRaw into RGB888 images allocated with new, which the caller must
 * delete. Each entry point sets the decoder's parameters, opens its input and passes on to
 * develop(), which unpacks, processes, builds a memory image and wraps it. A null result stands
 * for failure at any of these steps. The decoder is recycled on success and failure alike.
 */
#include "DcrawUtil.h"

#include "Logger.h"
#include "kxLibRaw.h"

#include <cstdlib>
#include <cstring>

namespace {

// QImage calls this with the memory image once the last image sharing those pixels is gone.
void releaseMemImage(void* image) { LibRaw::dcraw_clear_mem(static_cast<libraw_processed_image_t*>(image)); }

// A three-colour 8-bit bitmap as an RGB888 view that owns the memory image; anything else none
// (the memory image is then released).
QImage* wrap(libraw_processed_image_t* image, const char* prefix)
{
    // One-colour bitmaps pass as well as three-colour ones. The size check guards the reads below
    // and is done in 64 bits: 6000 x 4000 in three colours needs 72,000,000 bytes.
    if (image->type != LIBRAW_IMAGE_BITMAP || image->bits != 8 || image->width == 0 || image->height == 0
        || (image->colors != 3 && image->colors != 1)
        || uint64_t(image->data_size) < uint64_t(image->width) * image->height * image->colors) {
        KX_LOG_DEBUG() << prefix << "Unusable memory image: type" << image->type << "colours" << image->colors
                       << "bits" << image->bits;
        LibRaw::dcraw_clear_mem(image);
        return nullptr;
    }
    QImage* result = nullptr;
    if (image->colors == 3) {
        // The pixels are used in place, not copied. The row length is given because the rows are
        // packed, while QImage would assume rows aligned to 4 bytes: a width of 101 takes 303
        // bytes here, not 304.
        result = new QImage(image->data, image->width, image->height, 3 * image->width, QImage::Format_RGB888,
                            releaseMemImage, image);
    } else {
        // One colour: the sample in red, green and blue.
        result = new QImage(image->width, image->height, QImage::Format_RGB888);
        if (!result->isNull()) {
            for (int y = 0; y < image->height; ++y) {
                uchar* row = result->scanLine(y);
                const uchar* src = image->data + uint64_t(y) * image->width;
                for (int x = 0; x < image->width; ++x)
                    row[x * 3] = row[x * 3 + 1] = row[x * 3 + 2] = src[x];
            }
        }
        // The samples were copied, so the memory image is no longer needed.
        LibRaw::dcraw_clear_mem(image);
    }
    if (result->isNull()) {
        KX_LOG_DEBUG() << prefix << "Unable to allocate a QImage!";
        delete result;
        return nullptr;
    }
    return result;
}

} // namespace

DcrawUtil::DcrawUtil()
    : raw(std::make_unique<kxLibRaw>())
{
}

DcrawUtil::~DcrawUtil() = default;

void DcrawUtil::applySettings(Chain chain)
{
    auto& p = raw->imgdata.params;
    if (chain == Chain::Full) {
        p.gamm[0] = 1.0 / 2.4;
        p.gamm[1] = 12.92;
        p.user_qual = 12;
        p.no_auto_bright = 1;
        p.use_camera_wb = 1;
        p.use_camera_matrix = 1;
        return;
    }
    // Power 1 and slope 1 keep the output linear, and quality 0 makes kxraw_process() choose the
    // bilinear pass.
    p.gamm[0] = 1.0;
    p.gamm[1] = 1.0;
    p.user_qual = 0;
    p.no_auto_scale = 1;
    p.no_auto_bright = 1;
    p.use_fuji_rotate = 0;
    p.highlight = 0;
    p.use_auto_wb = 0;
    p.med_passes = 0;
    p.exp_correc = 0;
}

// Expects the parameters set and the input already open. Chain::File differs from Chain::Reduced
// only in how the memory image is built.
QImage* DcrawUtil::develop(Chain chain, const char* caller)
{
    int code = raw->unpack();
    if (code != 0) {
        KX_LOG_DEBUG() << caller << "Cannot unpack():" << libraw_strerror(code);
        raw->recycle();
        return nullptr;
    }
    code = chain == Chain::Full ? raw->dcraw_process() : raw->kxraw_process();
    if (code != 0) {
        KX_LOG_DEBUG() << caller << "Cannot do postpocessing:" << libraw_strerror(code);
        // A caught exception leaves no picture to build; LibRaw's warnings (above its fatal
        // codes) let the full chain go on.
        if (chain != Chain::Full || code < -100000) {
            raw->recycle();
            return nullptr;
        }
    }
    int error = 0;
    // The reduced chain does not scale, so samples of 8-bit data still lie in 0..255 and are
    // copied as they are. Deeper data, and files at any depth, go through LibRaw's own conversion.
    libraw_processed_image_t* image = chain == Chain::Reduced && raw->imgdata.color.raw_bps == 8
        ? raw->make_mem_image_8bit(&error)
        : raw->dcraw_make_mem_image(&error);
    if (image == nullptr || error != 0) {
        KX_LOG_DEBUG() << caller << "dcraw_make_mem_image() failed:" << libraw_strerror(error);
        if (image)
            LibRaw::dcraw_clear_mem(image);
        raw->recycle();
        return nullptr;
    }
    QImage* result = wrap(image, caller);
    // The memory image is an allocation of its own, so the result outlives the recycling.
    raw->recycle();
    return result;
}

QImage* DcrawUtil::debayer(const char* bytes, int length)
{
    applySettings(Chain::Reduced);
    // A negative length becomes 0; converted directly to size_t it would be enormous.
    const int code = raw->open_buffer(const_cast<char*>(bytes), size_t(std::max(length, 0)));
    if (code != 0) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "Cannot open_buffer():" << libraw_strerror(code);
        raw->recycle();
        return nullptr;
    }
    return develop(Chain::Reduced, "debayer");
}

QImage* DcrawUtil::raw_file(const QString& name)
{
    applySettings(Chain::Reduced);
    const int code = raw->open_file(name.toLocal8Bit().constData());
    if (code != 0) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "Cannot open_buffer():" << libraw_strerror(code);
        raw->recycle();
        return nullptr;
    }
    return develop(Chain::File, "raw_file");
}

QImage* DcrawUtil::raw_process(const char* bytes, int length)
{
    applySettings(Chain::Full);
    const int code = raw->open_buffer(const_cast<char*>(bytes), size_t(std::max(length, 0)));
    if (code != 0) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "Cannot open_buffer():" << libraw_strerror(code);
        raw->recycle();
        return nullptr;
    }
    return develop(Chain::Full, "raw_process");
}
