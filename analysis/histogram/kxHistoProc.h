#pragma once

// Counts histograms of an image inside a region of interest: a picture as displayed (red, green,
// blue and luma, 256 bins each) or a raw sensor frame of a given bit depth (one channel, 2^depth
// bins). Besides the histograms it keeps the bin of every pixel of the region and the sum and sum
// of squares of each channel.
//
// The owner sets the public inputs (mono, roi), calls calc and reads the public results after
// ready(). fault() means the region does not fit into the image; nothing was counted then.
// GUI thread only: calc runs to completion and emits its signal synchronously.

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QRect>

#include <cstdint>

class QImage;
class QPixmap;

class kxHistoProc : public QObject {
    Q_OBJECT

public:
    explicit kxHistoProc(QObject* parent = nullptr);
    ~kxHistoProc() override;

    // Counts a picture inside the region; emits ready(), or fault() when the region does not fit.
    void calc(const QPixmap& pixmap);
    // The same for an image; safe off the GUI thread while nobody else uses this object.
    void calc(const QImage& image);
    // Counts a raw frame of frame_rect's size (top-left at the origin): one byte per sample for a
    // depth of 8 or less, else one little-endian 16-bit word per sample with the value in its top
    // depth bits. A buffer too short for the frame, or a depth outside 1..16, counts nothing and
    // emits fault().
    void calc(const QByteArray& frame, int depth, const QRect& frame_rect);

    // Inputs.
    bool mono = false; // count only the red byte, as the grey level
    QRect roi; // zero width or height: the whole image

    // Results.
    QList<uint32_t> red_histo; // grey in mono mode; the raw histogram after a raw count
    QList<uint32_t> green_histo;
    QList<uint32_t> blue_histo;
    QList<uint32_t> luma_histo;
    QList<int32_t> roi_values; // the bin of every region pixel, row after row
    uint32_t sum_x_red = 0;
    uint64_t sum_sq_red = 0;
    uint32_t sum_x_green = 0;
    uint64_t sum_sq_green = 0;
    uint32_t sum_x_blue = 0;
    uint64_t sum_sq_blue = 0;

signals:
    void fault();
    void ready();

private:
    // The region to count within image (roi, or the image for a roi of zero width or height);
    // false after the log line when roi does not fit.
    bool choose_region(const QRect& image, const char* signature, QRect* region) const;
};
