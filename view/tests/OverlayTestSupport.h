/*
 * Lets a test drive overlay code by writing plain public fields, which the overlays then read
 * through their usual interfaces. The window owns its strip and camera and hands out pointers to
 * them, so those pointers are valid only as long as the window lives. Nothing is signalled when a
 * field changes; the new value shows at the next read. The chooser helper swaps a shared hook for
 * its own lifetime, so it has to be in scope when the chooser opens.
 */
#pragma once

// Stand-ins for what the information overlays read: a status strip, a camera window (register
// cache, discovery record, per-frame times) and a window holding a video view.

#include "KxCameraInfo.h"
#include "OverlaySources.h"
#include "ViewTestSupport.h"
#include "kxOverlay.h"
#include "SelectItemDlg.h"

#include <QMap>
#include <QSet>

#include <cstring>
#include <functional>

namespace overlay_test {

class FakeStrip : public OverlayStatusStrip {
public:
    QString get_camera_name() const override { return name; }
    QString get_exposure_text() const override { return exposure; }
    QString get_gain_text() const override { return gain; }
    QString get_markers_text() const override { return markers; }
    QString get_roi_text() const override { return roi; }
    QString get_sync_text() const override { return sync; }
    QString get_time_source_text() const override { return time_source; }
    QString get_time_text() const override { return time; }
    QString get_trigger_text() const override { return trigger; }
    int get_frame_rate() const override { return rate; }
    uint32_t vt_flags() const override { return flags; }
    uint32_t vt_change_count() const override { return change_count; }
    float vt_change_percent() const override { return change_percent; }

    QString name = QStringLiteral("Bay 4"), exposure = QStringLiteral("100 us"), gain = QStringLiteral("1.0"),
            markers, roi = QStringLiteral("640x480"), sync = QStringLiteral("Internal"),
            time_source = QStringLiteral("RTC"), time = QStringLiteral("12:00:00"), trigger = QStringLiteral("50%");
    int rate = 100;
    uint32_t flags = 0, change_count = 0;
    float change_percent = 0;
};

class FakeCamera : public OverlayCamera {
public:
    FakeCamera()
    {
        // Has to come before the copy below: the 8 characters of the model are copied without
        // their terminator, and the zeros after them come from here.
        std::memset(&record, 0, sizeof record);
        std::memcpy(record.model, "Pyrel X9", 8);
    }
    uint32_t read_camera_cache(uint32_t reg, bool* fresh) const override
    {
        // The flag is optional and reports true even for a register that was never set, which
        // reads as 0.
        if (fresh)
            *fresh = true;
        return registers.value(reg, 0);
    }
    KX_COMM::KX_CAMERA_INFO* get_camera_info() const override { return has_record ? &record : nullptr; }
    QString get_mac_address() const override { return QStringLiteral("02:53:56:00:00:0b"); }
    QString get_software_version() const override { return QStringLiteral("3.2.1"); }
    double get_frame_time(uint32_t frame) override
    {
        // Counts each request, including those for unknown frames; has_frame_time() leaves the
        // count alone.
        ++time_requests;
        return times.value(frame, 0.0);
    }
    bool has_frame_time(uint32_t frame) const override { return times.contains(frame); }
    double get_capture_time_stamp() const override { return capture_time; }
    double get_trigger_time() const override { return trigger_time; }

    QMap<uint32_t, uint32_t> registers;
    QMap<uint32_t, double> times;
    // Mutable because the const get_camera_info() hands out a non-const pointer to it. Setting
    // has_record to false makes that call return null instead.
    mutable KX_COMM::KX_CAMERA_INFO record;
    bool has_record = true;
    int time_requests = 0;
    double capture_time = 0, trigger_time = 0;
};

// A camera window as the view and the overlays see it.
class OverlayCameraWindow : public view_test::FakeCameraWindow, public OverlayWindow {
public:
    uint32_t overlay_current_frame() const override { return frame; }
    // The method is const but the interface wants a non-const pointer, hence the cast.
    OverlayStatusStrip* overlay_status_strip() const override { return const_cast<FakeStrip*>(&strip); }
    OverlayCamera* overlay_camera() override { return &camera; }
    // Writes through all three pointers without a check, so callers must pass valid ones.
    bool overlay_clip_values(int* current, int* start, int* end) const override
    {
        *current = clip_current;
        *start = clip_start;
        *end = clip_end;
        return true;
    }

    FakeStrip strip;
    FakeCamera camera;
    uint32_t frame = 0;
    int clip_current = 0, clip_start = -100, clip_end = 500;
};

// Answers the item chooser: runs the given steps on the prepared dialog, then accepts or rejects.
class ChooserAnswer {
public:
    explicit ChooserAnswer(std::function<bool(SelectItemDlg&)> steps)
    {
        // The previous hook is saved before it is replaced. Nested answers therefore have to end
        // in reverse order, as scopes do, or an outdated hook would be put back.
        saved = kxOverlay::dialog_hooks().chooser;
        kxOverlay::dialog_hooks().chooser = [steps](SelectItemDlg& dialog) {
            if (!steps(dialog)) {
                dialog.reject();
                // The casts give both branches the same type, int, which a lambda with a deduced
                // return type requires.
                return static_cast<int>(QDialog::Rejected);
            }
            dialog.accept();
            return static_cast<int>(QDialog::Accepted);
        };
    }
    ~ChooserAnswer() { kxOverlay::dialog_hooks().chooser = saved; }

private:
    std::function<int(SelectItemDlg&)> saved;
};

} // namespace overlay_test
