#pragma once

#include <QWidget>

#include <memory>

class ReviewCameraHost;

// The review strip in several states, for looking at it (the gallery's --review page): both camera
// generations with their I/O graphs, the zoom window, touch mode and a playback window's strip.
class ReviewGallery : public QWidget {
    Q_OBJECT

public:
    explicit ReviewGallery(QWidget* parent = nullptr);
    ~ReviewGallery() override;

private:
    std::unique_ptr<ReviewCameraHost> older_camera;
    std::unique_ptr<ReviewCameraHost> newer_camera;
};
