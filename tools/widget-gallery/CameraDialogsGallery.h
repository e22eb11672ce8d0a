#pragma once

#include <QWidget>

#include <memory>

class CameraMDI;
class KX_comm;

// The camera window's Wi-Fi and calibration dialogs in several states, for looking at them (the
// gallery's --camera-dialogs page). The dialogs need a camera window and a hub; no camera is
// attached and nothing is sent.
class CameraDialogsGallery : public QWidget {
    Q_OBJECT

public:
    explicit CameraDialogsGallery(QWidget* parent = nullptr);
    ~CameraDialogsGallery() override;

private:
    std::unique_ptr<KX_comm> hub;
    CameraMDI* older = nullptr;
    CameraMDI* newer = nullptr;
};
