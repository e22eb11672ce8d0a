#pragma once

// A QPixmap that carries the colour state for turning a camera frame into a picture (white-balance
// gains, a 3×4 colour matrix, display gamma, white-balance preset, sensor code, JPEG quality),
// decodes frames held in memory and encodes itself as JPEG, BMP or TIFF. Used by one thread at a
// time.

#include "KxSaverTypes.h"
#include "tvk_video_types.h"

#include <QByteArray>
#include <QImage>
#include <QPixmap>

#include <memory>

class kxPixmap : public QPixmap {
public:
    kxPixmap();
    kxPixmap(const QPixmap& pixmap);
    kxPixmap(int width, int height);
    kxPixmap(const QString& fileName, const char* format = nullptr,
             Qt::ImageConversionFlags flags = Qt::AutoColor);
    kxPixmap(const kxPixmap& other);
    kxPixmap& operator=(const kxPixmap& other);
    virtual ~kxPixmap();

    // Decodes a frame: 5 DNG (LibRaw demosaic, then the colour stage), 4 BMP, 7 TIFF. False
    // when nothing was decoded; the pixmap then keeps its pixels.
    bool load_from_buf(QByteArray& bytes, TVK_VIDEO::VIDEO_CODEC codec);
    // A whole DNG file (a regular file of at most 1 GiB) as a DNG frame.
    bool load_raw(const QString& fileName, const char* format = nullptr, Qt::ImageConversionFlags flags = Qt::AutoColor);
    // DNG files through load_raw, others as QPixmap::load reads them.
    bool load(const QString& fileName, const char* format = nullptr, Qt::ImageConversionFlags flags = Qt::AutoColor);
    // Display tables (256 entries each, a null one keeps its channel) that the next load applies
    // while it decodes where it can (a colour JPEG file), as apply_lookup would after it: the
    // frame is then written once. They must live until that load, which forgets them;
    // display_tables_applied() tells whether the last load applied them.
    void set_display_tables(const uint8_t* red, const uint8_t* green, const uint8_t* blue);
    bool display_tables_applied() const { return tables_applied; }
    // The pixmap recomputed from the stage-3 image with the gains, m and gamma.
    void apply_matrix(const double (*m)[4]);
    // White-balance gains estimated from the current pixels.
    void auto_wb(double* red, double* green, double* blue);
    // Maps every pixel's channels through 256-entry tables (null: unchanged); alpha becomes 255.
    void apply_lookup(const uint8_t* red, const uint8_t* green, const uint8_t* blue);
    void set_jpeg_quality(int quality);
    void save_image(QByteArray* array, KX_SAVER::IMAGE_TYPE type);
    void set_ccm(const double (*m)[4]);

    const QImage* stage3() const { return stage3_image.get(); }
    // A decoded picture as the colour stage's input (what a DNG's demosaic gives), for apply_matrix.
    void set_stage3(const QImage& picture);

    int jpeg_quality = -1;
    bool ccm_valid = false;
    double ccm[3][4] = {};
    double gamma = 1.0;
    uint32_t white_balance = 0;
    double r_wb_gain = 1.0, g_wb_gain = 1.0, b_wb_gain = 1.0;
    uint32_t sensor_type = 0x47454E43;  // "GENC"

private:
    void copyColourState(const kxPixmap& other);
    std::unique_ptr<QImage> stage3_image;
    const uint8_t* display_tables[3] = {};
    bool tables_applied = false;
};

namespace KX_IMAGING {
// The quality the JPEG encoder gets for a requested one: -1 is 80; below 10 warns.
int jpegQuality(int quality);
// Encodes image into array as type: JPEG "jpg" at quality, BMP "bmp", TIF and TIF_RAW "tif";
// other types write nothing. False when nothing was written.
bool saveImage(const QImage& image, QByteArray* array, KX_SAVER::IMAGE_TYPE type, int quality);
// The one sample of the colour stage: channel value v (0..1 after gains and matrix) through the
// display gamma into 0..255.
uint8_t transfer(double v, double gamma);
// apply_lookup's pass over an RGB32 image's pixels (red, green, blue: 256 entries each; alpha
// becomes 255). vectors false takes the portable loop, for comparing the two.
void lookupRgb32(QImage& image, const uint8_t* red, const uint8_t* green, const uint8_t* blue, bool vectors = true);
// The same pass from an RGB32 source into destination, in one reading of the source. destination
// is reused when it is an RGB32 picture of the source's size that nobody else holds (its pixels
// are overwritten); otherwise it becomes a new picture. False when that picture could not be made.
bool lookupRgb32Into(const QImage& source, QImage& destination, const uint8_t* red, const uint8_t* green,
    const uint8_t* blue, bool vectors = true);
}
