/*
 * Builds a page of four review strips that work without camera hardware. Three talk to an
 * in-memory camera whose register map is filled at construction, so their reads are answered at
 * once. The fourth has no camera and gets its numbers through setters in player mode. The
 * constructor configures the strips in turn, and a zero timer finishes the camera strips once the
 * event loop runs.
 */
#include "ReviewGallery.h"

#include "CameraReview.h"
#include "ReviewCameraHost.h"
#include "kxSpanSlider.h"

#include <QLabel>
#include <QMap>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// A camera holding a complete recording; every write and read is accepted and nothing plays.
class GalleryCamera : public ReviewCameraHost {
public:
    GalleryCamera(bool older, uint32_t frames, uint32_t trigger, uint32_t rate) : vardo(older)
    {
        // 0xB818 gets the last frame index, for example 3999 for 4000 frames, so frames must be at
        // least 1 or the unsigned subtraction wraps.
        cache = { { 0xC100, 3 }, { 0xC140, frames }, { 0xC180, trigger }, { 0xE824, rate }, { 0xB814, 0 },
                  { 0xB818, frames - 1 } };
    }
    bool is_vardo() const override { return vardo; }
    uint32_t read_camera_cache(uint32_t reg, bool* ok) const override
    {
        if (ok)
            *ok = true;
        // A register that was never set reads as 0 and still reports success, because
        // QMap::value() returns a default without inserting it.
        return cache.value(reg);
    }
    void write_camera_register(uint32_t reg, uint32_t value) override { cache[reg] = value; }
    uint32_t take_write_status(uint32_t) override { return 0; }
    void start_camera_read_reg(uint32_t) override {}
    bool read_camera_registers(const QList<uint32_t>&) override { return true; }
    void remove_register_group(uint32_t) override {}
    void invalidate_cache(uint32_t) override {}
    bool is_stream_ready() const override { return true; }
    bool has_stream() const override { return true; }
    bool is_stream_paused() const override { return false; }
    bool is_single_frame_pending() const override { return false; }
    bool is_stream_playback() const override { return false; }
    void attach_to_playback(bool) override {}
    QStringList io_signal_names() const override
    {
        return { QStringLiteral("Ch0/T-I"), QStringLiteral("Ch1"), QStringLiteral("Ch2/S-O") };
    }

private:
    bool vardo;
    QMap<uint32_t, uint32_t> cache;
};

// Makes one byte per frame: bit 0 flips every period frames, bit 1 every three periods, and bit 2
// is set past the middle. With flags(4000, 120), frame 360 gives 3 and frame 2001 gives 6. The
// period must not be 0, as it is a divisor.
uint8_t* flags(int count, int period)
{
    auto* data = new uint8_t[count];
    for (int i = 0; i < count; ++i)
        data[i] = static_cast<uint8_t>(((i / period) & 1) | ((i / (period * 3)) & 1) << 1 | (i > count / 2 ? 4 : 0));
    return data;
}

CameraReview* camera_strip(QWidget* parent, ReviewCameraHost* host, uint32_t frame)
{
    auto* strip = new CameraReview(parent, host);
    strip->chk_read_panel_regs(0xC0F8);
    strip->set_controls_enabled(true);
    strip->set_current_frame(frame);
    // Shown in camera mode the strip waits for its panel read; the camera window enables it when the
    // read is complete.
    QTimer::singleShot(0, strip, [strip] {
        strip->chk_read_panel_regs(0xC0F8);
        strip->setEnabled(true);
    });
    return strip;
}

} // namespace

// The older camera's rate is the plain number 2000; the newer one's carries 12500 in bits 16 to 30
// with bit 31 set, giving 0xB0D40000.
ReviewGallery::ReviewGallery(QWidget* parent)
    : QWidget(parent)
    , older_camera(std::make_unique<GalleryCamera>(true, 4000, 1000, 2000))
    , newer_camera(std::make_unique<GalleryCamera>(false, 60000, 30000, 0x80000000u | (12500u << 16)))
{
    setWindowTitle(QStringLiteral("Review strips"));
    auto* layout = new QVBoxLayout(this);
    auto add = [&](const QString& caption, QWidget* strip) {
        layout->addWidget(new QLabel(caption, this));
        layout->addWidget(strip);
    };

    CameraReview* older = camera_strip(this, older_camera.get(), 1600);
    // The marks lie within -1000 to 2999, the span of 4000 frames counted from a trigger at 1000.
    older->set_event_marks({ -700, -200, 350, 1800 });
    older->show_io_graphs(true);
    older->add_chart_button()->click();
    older->set_graph_data(flags(4000, 120), 4000);
    add(QStringLiteral("older camera: 4000 frames at 2000 fps, trigger at 1000, marks, two graph rows"), older);

    CameraReview* newer = camera_strip(this, newer_camera.get(), 31000);
    newer->update_signal_names();
    newer->show_io_graphs(true);
    // The count must match the array's length, since a bare pointer carries no size.
    newer->set_graph_data(flags(60000, 900), 60000);
    newer->clip_slider()->setSpan(-5000, 12000);
    add(QStringLiteral("newer camera: 60000 frames at 12500 fps (thinned graph), a clip, no marks"), newer);

    // This strip shares its camera with the first one, so a register written through either is
    // read back by both.
    auto* touch = camera_strip(this, older_camera.get(), 1000);
    touch->apply_touch_style();
    add(QStringLiteral("touch mode"), touch);

    auto* player = new CameraReview(this);
    player->enable_player_mode();
    player->set_pb_trigger_frame(250);
    player->set_pb_start_frame(0);
    // The end frame is inclusive: 0 to 999 makes the 1000 frames set below.
    player->set_pb_end_frame(999);
    player->set_pb_frame_rate(500);
    player->set_pb_frame_count(1000);
    player->set_controls_enabled(true);
    player->set_current_frame(400);
    add(QStringLiteral("playback window: 1000 frames of a file, trigger at 250"), player);
    layout->addStretch();
}

// Defaulted here because the header only forward-declares ReviewCameraHost, and unique_ptr needs
// the complete type to delete it.
ReviewGallery::~ReviewGallery() = default;

#include "moc_ReviewGallery.cpp"
