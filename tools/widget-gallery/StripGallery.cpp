/*
 * Shows camera status strips in five states, followed by one group action strip, all without a
 * connected camera. A local table holds each state's raw values; the loop makes a camera window
 * per row, gives it a record and pushes the values into its status strip. Extra steps then apply
 * to the autosave, review and metadata rows.
 */
#include "StripGallery.h"

#include "CameraActions.h"
#include "CameraInfo.h"
#include "CameraMDI.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>
#include <QtEndian>

#include <cstring>

namespace {

// Lays out a 32-byte little-endian record: time at offset 0, flags at 4, markers at 8, and zeros
// from byte 10 on. Markers of 0x0181 are stored as the bytes 81 01, whatever the host's byte
// order.
QByteArray pfmd_record(uint32_t time, uint32_t flags, uint16_t markers)
{
    QByteArray bytes(32, '\0');
    qToLittleEndian(time, bytes.data());
    qToLittleEndian(flags, bytes.data() + 4);
    qToLittleEndian(markers, bytes.data() + 8);
    return bytes;
}

// A camera record as discovery makes it.
KX_COMM::KX_CAMERA_INFO* record(const char* model, const char* name)
{
    // Static storage keeps a record valid after the function returns; callers must not delete it.
    static KX_COMM::KX_CAMERA_INFO records[4] {};
    static int used = 0;
    KX_COMM::KX_CAMERA_INFO* info = &records[used++ % 4];
    // Copying at most size - 1 characters leaves the last byte at its initial zero, so an overlong
    // model or name is cut but still terminated.
    std::strncpy(info->model, model, sizeof(info->model) - 1);
    std::strncpy(info->user_name, name, sizeof(info->user_name) - 1);
    return info;
}

} // namespace

StripGallery::StripGallery(QWidget* parent)
    : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Selvane camera strips"));
    auto* layout = new QVBoxLayout(this);

    // Status strips of camera windows (no camera connected: the values are pushed in).
    struct Strip {
        const char* title;
        const char* model;
        const char* name;
        // The state is a single bit: in the rows below 1 is live, 2 armed, 4 triggered, 8 review
        // and 32 autosave.
        uint32_t state, rec_status, ltr, battery, autosave;
        bool grouped, pfmd;
    };
    // The battery's percentage is in the second-lowest byte: 0x5A0A holds 0x5A, which is 90.
    // Autosave holds the partition total in that byte and the number already saved in the lowest:
    // 0x80000805 is 5 of 8, and 0x90000402 has 2 of 4 saved while the third is being written.
    const Strip strips[] = {
        { "older camera, live video, battery 90 %", "Pyrel WD-4K", "bench-left", 1, 0, 0, 0x5A0A, 0, false, false },
        { "newer camera, armed, in a group, autosave 5 of 8 saved", "Pyrel AX-8", "bench-right", 2, 0, 0, 0,
            0x80000805, true, false },
        { "triggered, long-time recording, charging at 12 %", "Pyrel WD-4K", "roof", 4, 0, 0x94000000, 0x0C04, 0,
            false, false },
        { "review with per-frame metadata", "Pyrel AX-8", "lab", 8, 3, 0, 0, 0x00000301, false, true },
        { "autosave, saving partition 3 of 4 onto the camera's SD card at 40 %", "Pyrel AX-8", "gate", 32, 3, 0, 0,
            0x90000402, false, false },
    };
    for (const Strip& strip : strips) {
        auto* box = new QGroupBox(QString::fromLatin1(strip.title), this);
        auto* box_layout = new QVBoxLayout(box);
        auto* window = new CameraMDI(box);
        // The record goes in before display_camera_name(), which takes no name of its own.
        window->set_camera_record(record(strip.model, strip.name));
        CameraInfo* info = window->get_status_strip();
        info->display_camera_name();
        info->display_camera_state(strip.state);
        info->reflect_camera_state(strip.state, strip.rec_status, strip.ltr);
        info->update_summary(strip.state == 8 ? 640 : 1280, strip.state == 8 ? 480 : 1024,
            strip.state == 8 ? 0x801DF852 : 500, 3994, strip.state == 4 ? 0x80000064 : 50, strip.grouped ? 150 : 0);
        info->display_battery(strip.battery);
        info->set_grouped(strip.grouped);
        info->show_autosave_progress(strip.autosave);
        if (strip.state == 32)
            window->set_save_progress(40);
        if (strip.state == 8)
            info->disable_actions();
        if (strip.pfmd) {
            info->set_show_pfmd(true);
            // The flags combine to 0x8140007B, with 123 in the low bits.
            const QByteArray pfmd = pfmd_record(35039107, 123 | (1u << 24) | (1u << 22) | 0x80000000u, 0x0181);
            info->set_pfmd(&pfmd);
            info->frm_pfmd->show();
            info->chk_irig_locked->show();
            info->show_save_progress(64);
        }
        // Measured last, because the metadata rows shown above can change the strip's size hint.
        window->setMinimumHeight(info->sizeHint().height() + 8);
        box_layout->addWidget(window);
        layout->addWidget(box);
    }

    // The multi-camera dock's action strip in group mode.
    auto* group_box = new QGroupBox(QStringLiteral("action strip, group mode: one camera live, one armed"), this);
    auto* group_layout = new QVBoxLayout(group_box);
    auto* actions = new CameraActions(group_box);
    actions->clear_actions();
    actions->enable_all();
    actions->set_autosave_enabled(true);
    // One call per camera, with state 1 for the live and 2 for the armed one; update_controls()
    // comes after both so that it works from the whole group.
    actions->reflect_camera_state(1, 0, 0);
    actions->reflect_camera_state(2, 0, 0);
    actions->update_controls();
    group_layout->addWidget(actions);
    layout->addWidget(group_box);
    layout->addStretch();
}

#include "moc_StripGallery.cpp"
