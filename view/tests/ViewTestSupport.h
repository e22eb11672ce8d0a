#pragma once

// Shared pieces of the video view's tests: settings in a temporary folder, a stand-in camera window
// and main window, frames in real pool buffers, encoded test pictures.

#include "CameraVideoHost.h"
#include "KxImageBuffer.h"
#include "VideoShell.h"

#include <QAction>
#include <QByteArray>
#include <QImage>
#include <QTemporaryDir>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

namespace view_test {

// Points the application's settings at an empty temporary folder while it lives.
class TempSettings {
public:
    TempSettings();
    ~TempSettings();

private:
    QTemporaryDir folder;
};

// The image pool the frames live in (small blocks; created once per process).
void make_image_pool();
// A frame in a pool buffer holding bytes.
std::unique_ptr<KX_MEMPOOL::KxImageBuffer> make_frame(const QByteArray& bytes, uint32_t number = 1);

// A camera window as the view sees it. Frames handed back are counted and destroyed.
class FakeCameraWindow : public QWidget, public CameraVideoHost {
    Q_OBJECT

public:
    FakeCameraWindow();
    ~FakeCameraWindow() override;

    void release_buffer(std::unique_ptr<KX_MEMPOOL::KxImageBuffer> buffer) override;
    bool is_shutting_down() const override { return in_shutdown; }
    uint32_t get_ip_addr() const override { return 0x0A4D000B; }
    KX_comm* hub() const override { return nullptr; }

    bool in_shutdown = false;
    int released = 0;
    // The sequence numbers of the frames handed back, in order.
    std::vector<uint32_t> released_numbers;

signals:
    void closing();
};

// The main window as the view sees it.
class FakeShell : public VideoShell {
public:
    FakeShell();
    ~FakeShell() override;
    QAction* aiming_cursor_action() const override { return aiming.get(); }
    void set_zoom_checked(int type) override { zoom_types.push_back(type); }
    void show_status_message(const QString& text, int) override { status = text; }

    std::unique_ptr<QAction> aiming;
    std::vector<int> zoom_types;
    QString status;
};

QByteArray encode(const QImage& image, const char* format, int quality = 85);
// A picture with sharp edges and saturated pixels: a gradient, bars, a white block.
QImage test_picture(int width, int height, bool grey);
// Runs the event loop until done() or timeout_ms; returns done().
bool pump_until(const std::function<bool()>& done, int timeout_ms = 5000);

} // namespace view_test
