#pragma once

// The stages of the focus-assist filter, apart so that tests and benchmarks can reach them.
//   1. the grey copy of the frame, smoothed, Otsu's level T, Canny edges (ltFactor x T, T),
//      dilated, and the contours of the result (edge_contours);
//   2. the contours painted in the signal colour on a transparent layer, and the frame drawn over
//      it in Overlay mode (compose).

#include <QColor>
#include <QImage>

#include <opencv2/core.hpp>

#include <vector>

namespace VIDEO_VIEW {

struct FocusAssistSettings {
    int aperture_size = 3;
    int ksize = 3;
    double sigma_x = 0.0;
    double lt_factor = 0.5;
    int pen_width = 3;
    QColor color = QColor(255, 0, 0);

    // Reads "FocusAssist"; a value the edge detector cannot take (an even or non-positive ksize, an
    // aperture other than 3, 5 or 7, a negative pen width, a sigmaX or ltFactor that is not a finite
    // number) is replaced by its default, with one warning per bad value.
    static FocusAssistSettings load();
};

using Contours = std::vector<std::vector<cv::Point>>;

// Stage 1 on an 8-bit grey image, which it smooths and overwrites in place.
Contours edge_contours(QImage& grey, const FocusAssistSettings& settings);
// The contours drawn as open polylines in the settings' colour and pen width on a transparent layer.
QImage paint_edges(QSize size, const Contours& contours, const FocusAssistSettings& settings);
// Stage 2: the frame drawn in Overlay mode over the painted contours on a transparent canvas
// (32-bit ARGB, premultiplied; opaque). Computed directly: where the layer is transparent the
// result is the frame, elsewhere the raster engine's Overlay blend.
QImage compose(const QImage& frame, const Contours& contours, const FocusAssistSettings& settings);
// The same in place (the frame's pixels are reused when they are 32-bit already).
void compose(QImage* frame, const Contours& contours, const FocusAssistSettings& settings);

} // namespace VIDEO_VIEW
