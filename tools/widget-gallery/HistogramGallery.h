#pragma once

#include <QWidget>

// The histogram plot in its three modes with statistics, the histogram dock and the custom
// white-balance dialog with its histogram, filled with fixed counts (no camera).
class HistogramGallery : public QWidget {
public:
    explicit HistogramGallery(QWidget* parent = nullptr);
};
