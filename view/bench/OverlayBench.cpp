// Burning three information overlays into a saved frame (render_update_overlays, then the render
// scene rendered into an image of its size) against a plain QPainter::drawImage of the frame into
// an image of the same size, from the same run. One overlay shows all 27 items, one has a picture.
#include "CameraVideo.h"
#include "KxCameraInfo.h"
#include "OverlaySources.h"
#include "SelectItemDlg.h"
#include "kxOverlay.h"

#include <QApplication>
#include <QGraphicsScene>
#include <QPainter>
#include <QSettings>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstring>

namespace {

// Constant answers, so that the status texts are the same for each frame and the cost of drawing
// them does not drift during a run.
class Strip : public OverlayStatusStrip {
public:
    QString get_camera_name() const override { return QStringLiteral("Bench right"); }
    QString get_exposure_text() const override { return QStringLiteral("100 us"); }
    QString get_gain_text() const override { return QStringLiteral("1.0"); }
    QString get_markers_text() const override { return QStringLiteral("E1"); }
    QString get_roi_text() const override { return QStringLiteral("1280x1024"); }
    QString get_sync_text() const override { return QStringLiteral("Internal"); }
    QString get_time_source_text() const override { return QStringLiteral("RTC"); }
    QString get_time_text() const override { return QStringLiteral("12:00:00.000100"); }
    QString get_trigger_text() const override { return QStringLiteral("50%"); }
    int get_frame_rate() const override { return 1000; }
    uint32_t vt_flags() const override { return 2; }
    uint32_t vt_change_count() const override { return 17; }
    float vt_change_percent() const override { return 1.5f; }
};

// A camera window whose records are all at hand: the times cost what they cost in a save.
class Window : public QWidget, public OverlayWindow, public OverlayCamera {
public:
    // Zeroed first, since memcpy brings over just the seven letters and no terminator.
    Window() { std::memset(&record, 0, sizeof record); std::memcpy(record.vendor, "Selvane", 7); }
    uint32_t overlay_current_frame() const override { return 0; }
    // The cast drops the const this method puts on the member; Strip's overrides are all const and
    // it has no fields to change.
    OverlayStatusStrip* overlay_status_strip() const override { return const_cast<Strip*>(&strip); }
    OverlayCamera* overlay_camera() override { return this; }
    bool overlay_clip_values(int* current, int* start, int* end) const override
    {
        *current = 0;
        *start = 0;
        *end = 9999;
        return true;
    }
    // Three registers have values of their own and the rest read 0x21, so 0xC180 gives 5000
    // without a camera being asked.
    uint32_t read_camera_cache(uint32_t reg, bool*) const override
    {
        return reg == 0xC140 ? 10000 : reg == 0xC180 ? 5000 : reg == 0xE84C ? 0x101 : 0x21;
    }
    KX_COMM::KX_CAMERA_INFO* get_camera_info() const override { return &record; }
    QString get_mac_address() const override { return QStringLiteral("02:53:56:00:00:0c"); }
    QString get_software_version() const override { return QStringLiteral("3.2.1"); }
    // Frame 250 lies at 0.25, in step with the frame rate of 1000 that Strip reports.
    double get_frame_time(uint32_t frame) override { return frame * 0.001; }
    bool has_frame_time(uint32_t) const override { return true; }
    double get_capture_time_stamp() const override { return 100.0; }
    double get_trigger_time() const override { return 5.0; }

    Strip strip;
    // Mutable because get_camera_info is const yet hands out a writable pointer to it.
    mutable KX_COMM::KX_CAMERA_INFO record;
};

// A gradient whose channels wrap at 256: the pixel at x 300, y 10 gets red 44, green 10 and blue
// 54. Rows are reached through scanLine and written as QRgb, which fits the 32-bit format only.
QImage frame_picture(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x)
            row[x] = qRgb(x & 255, y & 255, (x + y) & 255);
    }
    return image;
}

// The scene both benchmarks start from: a shown frame with three overlays, one with all the items,
// one pinned at the bottom with a picture and one floating. The constructor leaves rendering
// started, so a case can call the render methods at once; the destructor stops it.
struct Setup {
    Setup(int width, int height)
    {
        QSettings().clear(); // no overlays stored by an earlier case
        video = new CameraVideo(&window);
        QPixmap frame = QPixmap::fromImage(frame_picture(width, height));
        video->show_pixmap(frame);
        video->set_image_active(true);
        auto add = [this](QList<int> ids) {
            // Accepts the item dialog at once, as nobody is there to answer it; the ids are then
            // set directly on the overlay, which is taken from the end of the list.
            kxOverlay::dialog_hooks().chooser = [](SelectItemDlg& dialog) {
                dialog.accept();
                return static_cast<int>(QDialog::Accepted);
            };
            video->do_add_overlay();
            kxOverlay* overlay = video->get_overlays().last();
            overlay->item_ids = ids;
            overlay->clear_items();
            return overlay;
        };
        QList<int> all;
        for (int id = 0; id < kxOverlay::item_count; ++id)
            all.append(id);
        add(all);
        kxOverlay* pictured = add({ 0, 14, 15 });
        QPixmap picture(64, 32);
        picture.fill(Qt::darkBlue);
        pictured->back_image = picture;
        pictured->action("action_pin_bottom")->trigger();
        kxOverlay* floating = add({ 13, 6, 8 });
        floating->set_pinned(false, false, 0);
        emit floating->overlay_moved();
        // Half the frame's size, so at 1280x1024 the overlay is placed at 640, 512.
        floating->setPos(width / 2.0, height / 2.0);
        // Events pending from the overlay changes are handled before rezoom, and those pending
        // after it before rendering starts, which keeps them out of the timed loop.
        QCoreApplication::processEvents();
        video->rezoom();
        QCoreApplication::processEvents();
        video->render_start();
        // Made once here, so that neither painting the gradient nor converting it to a pixmap is
        // timed.
        next = QPixmap::fromImage(frame_picture(width, height));
    }
    ~Setup()
    {
        // This body runs before the members are destroyed, so video is deleted while the window it
        // was given still exists.
        video->render_stop();
        delete video;
    }

    Window window;
    CameraVideo* video = nullptr;
    QPixmap next;
};

// Times the whole step per frame: hand in the picture, update the overlays for its number, render
// the result. The number rises with each pass, so get_frame_time has a new answer for every frame.
void bm_burn_overlays(benchmark::State& state)
{
    Setup setup(int(state.range(0)), int(state.range(1)));
    uint32_t frame = 0;
    QSize size;
    for (auto _ : state) {
        setup.video->render_add_image(setup.next);
        setup.video->render_update_overlays(frame++, &setup.window.strip, nullptr);
        const QImage burnt = setup.video->render_frame();
        size = burnt.size();
        // constBits reads the pixels without detaching, so no copy of the image is added to the
        // time.
        benchmark::DoNotOptimize(burnt.constBits());
    }
    state.counters["height"] = size.height();
}

void bm_plain_draw(benchmark::State& state)
{
    // the same image size as the burnt frame (strips included), drawn from the plain frame
    Setup setup(int(state.range(0)), int(state.range(1)));
    // One untimed render, needed for its size alone.
    const QSize size = setup.video->render_frame().size();
    const QImage frame = frame_picture(int(state.range(0)), int(state.range(1)));
    for (auto _ : state) {
        // Allocated anew in each pass, so the reference also pays for a fresh image per frame.
        QImage image(size, QImage::Format_RGB32);
        // A new QImage has undefined pixels, and the frame does not cover the strips.
        image.fill(Qt::black);
        QPainter painter(&image);
        painter.drawImage(QPoint(0, 0), frame);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["height"] = size.height();
}

// Each pair arrives as range(0), the width, and range(1), the height.
void sizes(benchmark::internal::Benchmark* b)
{
    b->Args({ 1280, 1024 })->Args({ 1920, 1080 });
}

// A second of frames per repetition (some thousands): the figures of one run hold steady.
BENCHMARK(bm_burn_overlays)->Apply(sizes)->MinTime(1.0)->Unit(benchmark::kMillisecond);
BENCHMARK(bm_plain_draw)->Apply(sizes)->MinTime(1.0)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Set before QApplication is constructed, which is when Qt picks its platform plugin; no
    // display is needed then.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir settings;
    QCoreApplication::setOrganizationName(QStringLiteral("SelvaneBench"));
    QSettings::setDefaultFormat(QSettings::IniFormat);
    // Must come before the first QSettings object: Setup clears the settings for every case, and
    // with this path and default format it clears those in the temporary directory, not the user's
    // own. The directory is removed when main returns.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
