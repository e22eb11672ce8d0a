#pragma once

// The base of every control-panel page: the page interface through which the dock drives a page
// (bind to a camera, unbind, refresh, collapse and expand), the slots through which a page hears
// the hub about register reads, writes, time-outs and camera events, and the register helpers the
// pages read and write the camera with.
//
// A page always works on the dock's current camera window. While the multi-camera group is locked
// every write made through a page is repeated to the other cameras of the group; members without
// camera record, offline or shutting down are skipped (logged). GUI thread only.

#include <QList>
#include <QMetaObject>
#include <QPair>
#include <QPointer>
#include <QSharedPointer>
#include <QWidget>

#include <cstdint>

class CameraMDI;
class ControlPanel;
class KX_comm;
class KxCamRegGroup;
class QAbstractSlider;

class SVPanelWidget : public QWidget {
    Q_OBJECT

public:
    explicit SVPanelWidget(QWidget* parent);
    ~SVPanelWidget() override;

    // Called at the end of every page constructor: the full height is the page's height now; the
    // page starts expanded, or collapsed with collapse.
    void init_panel(bool collapse);

    // ---- page operations called by the dock
    virtual void camera_connect(uint32_t ip);
    virtual void camera_disconnect();
    virtual void update_panel() {}
    void collapse_panel();
    void expand_panel();
    void enable_panel_button(bool enable);
    bool is_expanded() const { return expanded; }
    uint32_t bound_camera() const { return bound_ip; }

    // ---- register helpers (on the dock's current camera window)
    // The cached value; 0 (and *fresh false) without hub, camera or value.
    uint32_t read_camera_cache(uint32_t reg, bool* fresh = nullptr) const;
    void start_camera_read(uint32_t reg);
    bool read_camera_registers(QSharedPointer<KxCamRegGroup> group);
    // Writes to the current camera unless it is busy (reset_retries false for a resend), then
    // repeats the write to the other cameras of a locked multi-camera group. even_when_busy sends
    // it to a busy camera too (the writes that close what the page opened in the camera); only a
    // camera that cannot be reached (no record, offline, shutting down) is then skipped.
    void write_camera_register(uint32_t reg, uint32_t value, bool reset_retries, bool even_when_busy = false);
    KX_comm* get_comm_ptr() const;
    const SVPanelWidget* get_panel(int index) const;
    // The dock's current camera window; null when none.
    CameraMDI* current_camera() const;
    static void set_slider(QAbstractSlider* slider, uint32_t value, bool block_signals);

    ControlPanel* control_panel() const { return panel; }

    // The non-zero acknowledge statuses of grouped cameras reach the status bar through this page
    // while it is bound; the fan-out keeps the cameras it wrote to (address, register) here.
    const QList<QPair<uint32_t, uint32_t>>& fan_out_pending() const { return fan_out_writes; }

public slots:
    virtual void toggle_visibility(bool notify_parent = true);
    void do_allow_updates() { ignore_updates = false; }
    void do_ignore_updates() { ignore_updates = true; }
    virtual void handle_unsol_msg(uint32_t ip_addr, uint32_t reg_addr, uint32_t reg_value);
    virtual void msg_timeout_event(uint32_t ip_addr, uint32_t reg_addr, bool read_op);
    virtual void read_complete(uint32_t ip_addr, uint32_t reg_addr);
    virtual void stream_live();
    virtual void stream_paused();
    virtual void write_complete(uint32_t ip_addr, uint32_t reg_addr);
    void slider_pressed() { slider_held = true; }
    void slider_released() { slider_held = false; }

protected:
    // The acknowledge of a fan-out write to a grouped camera: a non-zero status is named in the
    // status bar. True when (ip, reg) was such a write.
    bool take_fan_out_ack(uint32_t ip_addr, uint32_t reg_addr, bool timed_out);

    ControlPanel* panel = nullptr;
    bool ignore_updates = false;
    uint32_t write_retry_count = 0;
    int full_height = 0;
    bool expanded = false;
    bool video_paused = false;
    bool slider_held = false;
    uint32_t bound_ip = 0;
    uint32_t camera_state = 0;
    uint32_t last_register = 0;
    uint32_t last_value = 0;
    QList<QPair<uint32_t, uint32_t>> write_list;

private:
    void fan_out(uint32_t reg, uint32_t value);

    QPointer<CameraMDI> bound_window;
    QMetaObject::Connection paused_connection;
    QMetaObject::Connection streaming_connection;
    QList<QPair<uint32_t, uint32_t>> fan_out_writes;
};
