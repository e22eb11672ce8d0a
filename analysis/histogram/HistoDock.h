#pragma once

// The main window's "Histogram" dock: the histogram of the image in the active MDI child.
//
// For a camera window it shows the camera's own histogram (remote mode): each cycle writes the
// region (0xC208/0xC20C) and, for the processed histogram, 0xC238 := 1, reads the length and the
// statistics in one list read, then the counts in pieces of at most 512 bytes from 0xC240 (raw:
// 0xC200 and 0xC204). On request, and always for a playback window, it counts the displayed frame
// on the computer (local mode). Cycles follow each other 250 ms apart while the dock is visible
// and not paused; in review each frame change asks for one cycle.
//
// A read that times out or is refused (the hub's msg_timeout) ends the cycle as a failed read: a
// warning, and the next cycle 250 ms later. The dock follows a replacement of the hub.
// GUI thread only.

#include <QDockWidget>
#include <QList>
#include <QPointer>
#include <QRect>
#include <QString>

#include <cstdint>
#include <optional>

class CameraMDI;
class HistoDockHost;
class HistoPlaybackSource;
class KX_comm;
class QMdiSubWindow;
class QTimer;
class kxHistoProc;
class kxHistogram;

class HistoDock : public QDockWidget {
    Q_OBJECT

public:
    HistoDock(QWidget* parent, bool periodic);
    ~HistoDock() override;

    void set_raw_mode(bool raw);
    // The region in image pixels; a rectangle with right < left or bottom < top (a null one)
    // means the whole image.
    void set_roi(const QRect& rect);
    // One refresh, when visible and none is pending.
    void frame_changed();
    void release_camera();
    kxHistogram* get_histogram() const { return histo_plot; }

    // For tests and the shell: what the dock follows and its state.
    CameraMDI* followed_camera() const { return active_camera(); }
    QWidget* followed_playback() const { return active_playback; }
    bool is_local() const { return use_local; }
    bool is_paused() const { return paused; }
    bool timer_running() const;
    // The start-up title text ("Histogram", translated once).
    static QString base_title();

public slots:
    void copy_data();
    void copy_image();
    void pause();
    void resume();
    void time_to_update();
    void setVisible(bool visible) override;
    void do_dock();
    void finish_setup();
    void new_active_camera(QMdiSubWindow* window);
    void parent_closing();
    void read_complete(uint32_t ip_addr, uint32_t reg_addr);
    void stream_live();
    void stream_paused();
    void toggle_histogram();
    void toggle_statistics();
    void update_histo();
    void zoom_in();
    void zoom_out();
    void zoom_reset();
    void zoom_user();
    // The hub reported a time-out or a refused read.
    void read_failed(uint32_t ip_addr, uint32_t reg_addr, bool read_op);
    // A write of the hub ended: the count's, whatever its answer, lets the chain go on.
    void count_written(uint32_t ip_addr, uint32_t reg_addr, quint16 request, quint32 status);
    // The shell replaced its hub: the completions of the new one are followed.
    void comm_replaced();

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void update_remote();
    void update_local();
    void histo_read_start();
    void histo_read_update();
    void set_periodic(bool on);
    void set_local(bool on);
    // The cycle failed (short piece, time-out): warning, and the next cycle 250 ms later.
    void cycle_failed(const char* signature);
    void restart_timer();
    KX_comm* hub() const;
    // The hub while a camera is followed; otherwise null, logged under the caller's signature.
    KX_comm* camera_hub(const char* signature) const;
    HistoPlaybackSource* playback() const;
    void connect_hub();
    void forget_camera();
    bool camera_offline() const;

    QWidget* contents = nullptr;
    kxHistogram* histo_plot = nullptr;
    // The followed camera window (not owned; forgotten when it is destroyed).
    CameraMDI* active_camera() const { return active_camera_guard ? active_camera_ptr : nullptr; }
    void set_active_camera(CameraMDI* camera);
    QPointer<QObject> active_camera_guard;
    CameraMDI* active_camera_ptr = nullptr;
    QPointer<QWidget> active_playback;
    kxHistoProc* histo_proc = nullptr;
    QList<uint32_t> histo_data;
    uint32_t histo_length = 0;
    uint32_t histo_received = 0; // bytes of the read in progress
    uint32_t histo_requested = 0; // bytes asked for by the last piece request
    bool use_local = false;
    bool roi_valid = false;
    QRect roi;
    bool single_update = false;
    bool paused = false;
    // The camera's count asked for and not yet acknowledged: the next cycle's list read waits for
    // it (whether that cycle comes is decided when the count is asked for).
    std::optional<uint16_t> count_request;
    bool cycle_after_count = false;
    QTimer* update_timer = nullptr;
    bool periodic = false;
    QPointer<KX_comm> connected_hub;
    bool bound = false;
};
