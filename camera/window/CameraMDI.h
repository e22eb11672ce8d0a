#pragma once

// The window and controller of one connected camera: its identity, and the register front end
// through which the window, its strips, dialogs and the control-panel pages read and write this
// camera's registers and memory buffers through the communication hub. Replies come back as the
// hub's signals (connected queued) and are dispatched here: register groups are completed, read
// time-outs drop the groups they would have completed.
//
// Attached to a discovered camera (set_camera_info) it takes the camera's control lock, sets the
// heartbeat, reads the start-up registers, refreshes every refresh_period ms (which keeps the
// heartbeat alive) and takes the lock back when the camera reports it lost. It follows the camera's
// state (0xE854) and unsolicited messages, and releases the camera when it closes, when the main
// window closes and when the camera goes silent.
//
// The hub is the main window's and can be replaced while the program runs; the window follows it
// (follow_hub), and so does its sensor model. The main window is reached through
// CameraWindowHost. GUI thread only.

#include "KxCamRegGroup.h"
#include "KxCamRegGroupPending.h"
#include "KX_comm.h"
#include "CameraGeneration.h"
#include "KxCameraInfo.h"
#include "KxImageBuffer.h"
#include "CameraVideoHost.h"
#include "StreamCameraHost.h"
#include "ReviewCameraHost.h"
#include "StreamEventParams.h"
#include "kxSensorHost.h"

#include <QByteArray>
#include <QDateTime>
#include <QJsonDocument>
#include <QElapsedTimer>
#include <QPointer>
#include <QSharedPointer>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <memory>


class CameraInfo;
class CameraReview;
class CameraVideo;
class kxProgBar;
class QTimer;
class QAction;
class QCloseEvent;
class QContextMenuEvent;
class QFocusEvent;
class QMdiSubWindow;
class QShowEvent;
class QTimerEvent;
class QVBoxLayout;
class kxSensor;

namespace CAMERA_STREAM {
class CameraStream;
}

class CameraMDI : public QWidget,
                  public kxSensorHost,
                  public CAMERA_STREAM::StreamCameraHost,
                  public METADATA::CameraGeneration,
                  public CameraVideoHost,
                  public ReviewCameraHost {
    Q_OBJECT

public:
    static constexpr uint32_t no_camera_ip = 0xFFFFFFFF;
    static constexpr uint32_t offline_holdoff_scans = 10;
    static constexpr uint32_t min_heartbeat_timeout_ms = 10000;
    static constexpr uint32_t default_refresh_period_ms = 4900;
    // The heartbeat time-out is the refresh period plus this margin (10000 ms by default).
    static constexpr uint32_t heartbeat_margin_ms = 5100;

    // Camera states (register 0xE854).
    static constexpr uint32_t STATE_IDLE = 0;
    static constexpr uint32_t STATE_LIVE_VIDEO = 1;
    static constexpr uint32_t STATE_ARMED = 2;
    static constexpr uint32_t STATE_TRIGGERED = 4;
    static constexpr uint32_t STATE_REVIEW = 8;
    static constexpr uint32_t STATE_SNAPSHOT = 16;
    static constexpr uint32_t STATE_AUTOSAVE = 32;
    static constexpr uint32_t STATE_DEARMING = 64;
    static constexpr uint32_t STATE_SHUTDOWN = 0x80000000u;

    explicit CameraMDI(QWidget* parent = nullptr);
    ~CameraMDI() override;

    // The generation test: older when the record's model text holds "WD" or "JQ" (case-sensitive);
    // a missing record counts as older.
    static bool is_vardo(const KX_COMM::KX_CAMERA_INFO* info);

    // ---- the hub and the camera record
    // Connects to a hub (queued) in place of any earlier one; the register groups still pending with
    // the earlier hub are forgotten, since it will never answer them. Null detaches.
    void follow_hub(KX_comm* hub);
    KX_comm* hub() const override { return comm; }
    // Attaches the camera's discovery record (not owned; null detaches) without connecting to it.
    void set_camera_record(KX_COMM::KX_CAMERA_INFO* info) { camera_ptr = info; }
    // Attaches the window to a discovered camera and starts the control handshake (lock,
    // heartbeat, start-up reads, refresh); null detaches and disconnects the camera from the hub.
    void set_camera_info(KX_COMM::KX_CAMERA_INFO* info);
    // Completion of a write of 0x0A00 with its acknowledge status.
    void process_ccp_write(uint32_t status);
    // One refresh step (run by the refresh timer).
    void refresh_cache();
    // The register group each refresh reads; null when it cannot be made.
    QSharedPointer<KxCamRegGroup> make_refresh_group() const;
    // The status strip's summary, its group box and the camera-update offer.
    void update_status();
    // The refresh period in ms (4900); tests shorten it. Takes effect at the next lock write.
    void set_refresh_period(uint32_t ms) { refresh_period = ms; }
    // The refresh period of windows made from now on (tests shorten it; 0 restores 4900 ms).
    static void set_default_refresh_period(uint32_t ms);
    uint32_t get_refresh_period() const { return refresh_period; }
    bool is_refreshing() const { return refresh_timer_id != 0; }
    // Creates the sensor model once (the connection sequence does so when the control lock is
    // taken) and lets it follow the current hub.
    kxSensor* make_sensor();
    kxSensor* get_sensor() const { return sensor; }

    // ---- identity (none of these touches the network)
    KX_COMM::KX_CAMERA_INFO* get_camera_info() const override { return camera_ptr; }
    uint32_t get_ip_addr() const override;
    QString get_ip_string() const override;
    QString get_mac_address() const;
    QString get_window_title() const;
    QString get_software_version() const;
    // The name in the status strip; empty (with an error line) without one.
    QString get_camera_name() const;
    bool is_local() const;
    bool is_grouped() const;
    void set_grouped(bool grouped);
    void set_long_operation(bool on) { long_operation = on; }
    bool is_active_camera() const;
    bool is_zzlr_underflow_active() const { return false; }
    // 0xC7B0 bit 31 (long-time recording); sub_mode 0x10000000 (bit 28), 0x20000000 (bit 29) or 0.
    bool get_ltr_mode(uint32_t& sub_mode) const;
    // Seconds of the capture record's time stamp; 0.0 without a capture record.
    double get_capture_time_stamp() const;
    // 0xA050 bit 31.
    bool is_autosave_enabled() const;
    // 0xC7B0 bit 26 (long record to the camera's media); mode_bits as get_ltr_mode.
    bool is_zzlr_enabled(uint32_t& mode_bits) const;
    bool has_review_image() const;
    // Whether CAP files may be used with this camera.
    bool cap_is_allowed() const;
    // The camera's autosave has been set up through the saver; false without one.
    bool is_autosave_setup() const { return false; }
    // Enables the main window's Wi-Fi action from 0xC380 bit 0 while this window is active.
    void update_wifi_action();
    uint32_t get_camera_state() const { return current_state; }
    CameraInfo* get_status_strip() const { return camera_info; }
    bool is_vardo() const override { return is_vardo(camera_ptr); }
    uint32_t get_blob_size() const;
    uint32_t get_pfmd_size() const;
    bool is_offline() const override;
    bool is_stream_ready() const override { return stream_ready; }
    bool is_sync_in_enabled() const override;
    // The camera cannot take commands now: no record, the camera expected to restart (the
    // record's reopen-on-return flag), shutting down, offline, a calibration running, an autosave
    // in progress (0xA050), or the stream copying files.
    bool is_busy() const override;
    // The sync input has been reported suspended for at least ms milliseconds.
    bool sync_in_suspended_for(int ms) const override;
    bool in_calibration() const { return calibration_kind != 0; }
    bool is_shutting_down() const override { return in_shutdown; }
    uint32_t get_requested_state() const { return requested_state; }

    // ---- register front end
    void start_camera_read_reg(uint32_t reg) override;
    void start_camera_read_buf(uint32_t addr, uint32_t len, bool invalidate);
    uint32_t read_camera_cache(uint32_t reg, bool* fresh) const override;
    // A copy of the cached block (the caller owns it); null when none.
    std::unique_ptr<QByteArray> read_camera_buffer(uint32_t addr, bool* fresh) const;
    void write_camera_register(uint32_t reg, uint32_t value) override;
    void write_camera_buffer(uint32_t addr, const QByteArray& data);
    void set_heartbeat_timeout(uint32_t ms);
    int read_camera_registers(QSharedPointer<KxCamRegGroup> group) override;
    void remove_register_group(uint32_t last_reg);
    int pending_group_count() const { return pending_groups.count(); }

    // Goes offline: queues the stream-port and lock releases, marks the camera offline in the hub
    // and in its record, disconnects it from the hub, and with close_window closes the window. Runs
    // at most once at a time in the whole process.
    void set_offline(bool close_window);

    // ---- states, events and the main window
    // Brings the window in line with a camera state report; force re-applies an unchanged state.
    void process_state_change(uint32_t new_state, bool force);
    void process_fpn_change(uint32_t value);
    // Asks the stream to pause; video_is_paused follows (at once when it is paused already).
    void pause_video_request(const QString& who_called_me);
    void connect_subwindow(QMdiSubWindow* window);
    void disconnect_actions();
    void disconnect_view_actions();
    // The view's information and aiming cursors from the main window's actions.
    void apply_view_cursors();
    QList<QAction*> get_camera_actions() const;
    // The camera context menu's actions in order (null entries are separators).
    QList<QAction*> context_menu_actions();
    // Set when the hub's offline report kept the window (a calibration, or a newer camera expected
    // back): the next back-online report enables it again.
    bool is_kept_offline() const { return kept_offline; }
    const QList<int>& event_selections() const { return eventSelections; }

    // ---- the media list of a newer camera (0xC0B0)
    // Asks the camera for its media list: the collected text is emptied and 0 is written to 0xC0B0
    // (done whenever a read of 0xC068 completes for a newer camera).
    void request_media_list();
    // A 512-byte piece of the media list has arrived; the last one (at most 510 bytes) completes
    // the document, which is emitted with media_info_ready.
    void process_json_media();
    // The last media list document parsed.
    const QJsonDocument& media_document() const { return json_media_doc; }
    // ---- recording memory: capacity, freeing partitions, the capture's review data
    struct CapacityInputs {
        uint32_t ltr_mode = 0; // 0xC7B0
        uint32_t memory_end = 0; // 0xC010, 16-byte units
        uint32_t memory_start = 0; // 0xC01C, 16-byte units
        uint32_t ltr_sectors = 0; // 0xC7B4, 512-byte sectors
        uint32_t width = 0, height = 0, bit_mode = 0;
        bool older = true;
        quint64 session_length = 0; // long-record session, units of 256 MiB
    };
    // Frames the recording set-up holds: on the long-record medium (0xC7B0 bit 31), over a
    // long-record streaming session (bit 26), else in the camera memory. 0 without memory or with
    // its start above its end.
    static uint32_t max_frames_for(const CapacityInputs& in);
    uint32_t get_max_frames() const;
    // Partitions holding recordings in an 0xA050 word: bits 15-8 less bits 7-0 (0 when fewer).
    static uint32_t partitions_holding(uint32_t autosave);
    // Frees the current partition, or with all every partition one after another: each freeing
    // goes on only after the camera acknowledged it and a fresh read of 0xA050 shows fewer
    // partitions; else the freeing ends with one message.
    void free_partition(bool all);
    bool is_freeing_all() const { return free_partition_pending; }
    // Forgets the capture's event marks, per-frame metadata file and raw metadata.
    void clear_review_data();

    // ---- arming, triggering, recording progress (CameraMDIArm.cpp)
    // May the Arm command go on (asks about unsaved recordings at most once per command);
    // normal_mode is false in a long-record ROC or BROC session.
    bool safe_to_arm(bool& confirmed, bool& normal_mode);
    void process_arm(bool confirmed, bool normal_mode);
    // Leaves capture keeping (0xD310 := 0x40) or discarding (1); false when the operator stays.
    bool dearm_camera(bool confirmed, bool normal_mode);
    bool zzlr_check_before_arming();
    QTimer* get_time_trigger_timer() const { return time_trigger_timer; }
    uint32_t get_time_trigger_expiries() const { return time_trigger_expiries; }
    kxProgBar* get_rec_progress() const { return rec_progress; }
    void rec_progress_state_check(bool capturing);
    void set_rec_progress(uint32_t state);
    // The bar's maximum, trigger marker and value for ARMED or TRIGGERED.
    struct ProgressFigures {
        uint64_t maximum = 0, trigger = 0, value = 0;
    };
    static ProgressFigures progress_figures(uint32_t state, uint32_t max_frames, uint32_t trigger_setting,
        uint32_t before, uint32_t after, uint32_t ltr_mode);

    // ---- review through the camera (CameraMDIReview.cpp)
    CameraReview* get_review_strip() const { return review_strip; }
    // The playback request of a clip: the current frame clamped into it, every (r / d)-th frame at
    // the display rate d when the review rate r is faster, at least 1 frame per second.
    static CAMERA_STREAM::STREAM_EVENT_PARAMS playback_params(uint32_t clip_start, uint32_t clip_end,
        uint32_t current, int review_rate, int display_rate, bool forward, uint32_t kind);
    void play_video(bool forward);
    void update_frame();
    bool is_auto_playback() const;
    void update_review_actions();
    uint32_t get_clip_start() const;
    uint32_t get_clip_end() const;
    uint32_t get_current_frame() const;
    // Asks the camera for the capture record (0xC2A0 := 0, then 648 bytes in blocks of 512);
    // pm_metadata_received follows, also when it fails (then without a record).
    void request_active_metadata(const QString& who_called_me);
    const QByteArray& get_capture_record() const { return capture_record; }
    void block_download_start(uint32_t reg, int len, int block);
    void block_download_next();
    void confirm_free_partition(bool confirmed);
    void confirm_free_all_partitions(bool confirmed);
    bool is_truncating() const { return truncating; }

    // ReviewCameraHost
    uint32_t take_write_status(uint32_t reg) override;
    bool read_camera_registers(const QList<uint32_t>& regs) override;
    void invalidate_cache(uint32_t reg) override;
    bool has_stream() const override;
    bool is_stream_paused() const override;
    bool is_single_frame_pending() const override;
    bool is_stream_playback() const override;
    void attach_to_playback(bool forward) override;
    QStringList io_signal_names() const override;

    // ---- the image stream
    CAMERA_STREAM::CameraStream* get_streamer() const { return streamer; }
    // Connects the stream state machine's signals to the stream slots below (done when the camera's
    // event channel is ready, just before CameraStream::attach), and removes them at shutdown.
    void connect_streamer();
    void disconnect_streamer();
    // Gives a frame back to the stream receiver.
    void release_buffer(std::unique_ptr<KX_MEMPOOL::KxImageBuffer> buffer) override;
    // The sync input was reported suspended (the first report stamps the time), or is back.
    void note_sync_in_suspended();
    void note_sync_in_resumed();

    // ---- stream requests and the frame drain
    // Makes the stream match a camera state (0xE854) when the operator wants frames; in a live
    // state a busy window retries every busy_retry_ms.
    void stream_setup(uint32_t state, const QString& caller);
    // Sets the stream up for the cached camera state when frames are wanted but not streaming.
    void resume_video_request();
    // Routes every queued frame by a stream mode (streamer_image_received passes the stream's).
    void drain_frames(uint32_t mode);
    // The camera's frame delay (0xE930) for a display rate in frames per second; 0 for rates <= 0.
    static int display_frame_delay(int rate, bool older);
    static constexpr int busy_retry_ms = 50;
    // A stream whose negotiation stopped on a fault is started again after this delay.
    static constexpr int fault_reinit_delay_ms = 1000;
    // Makes this window the one the main window's commands reach (as taking the keyboard focus
    // does), so that a button of its action strip acts on it even while another window has the
    // focus.
    void take_command_focus();

    // StreamCameraHost
    bool is_closing() const override { return in_shutdown; }
    bool is_active_camera_window() const override;
    std::unique_ptr<CAMERA_STREAM::StreamHubPort> stream_hub() const override;

    // Set while the camera's stream channel is ready.
    bool stream_ready = false;
    // The video view (Qt child; made in the constructor, deleted with the window).
    CameraVideo* video_player = nullptr;
    // The calibration that runs: 0 none, 1 reported by the camera, 2 to 4 started by the operator.
    uint32_t calibration_kind = 0;

public slots:
    void new_camera_name();
    void chk_refresh_cache_read(uint32_t ip_addr, uint32_t reg_addr);
    void read_complete(uint32_t ip_addr, uint32_t reg_addr);
    void write_complete(uint32_t ip_addr, uint32_t reg_addr);
    void msg_timeout_event(uint32_t ip_addr, uint32_t reg_addr, bool read_op);
    void camera_offline(uint32_t ip_addr, bool offline);
    void commitData();
    void finish_shutdown();
    void update_camera_menu();
    void window_activating();
    void do_camera_live();
    void do_camera_review();
    // The main window's aiming-cursor and information-cursor actions, for the video view.
    void do_view_aiming_cursor();
    void do_view_info_cursor();
    void wait_to_transition();
    void delayed_state_check();
    void handle_unsol_msg(uint32_t ip_addr, uint32_t reg_addr, uint32_t reg_value);
    void unsol_socket_is_ready();
    void streamer_is_ready();
    void streamer_is_paused();
    void streamer_is_streaming();
    void streamer_image_received();
    void streamer_image_timeout();
    void streamer_faulted();
    void streamer_is_closed();
    // arming, triggering, recording progress
    void do_camera_arm();
    void finish_arm();
    void do_camera_trigger();
    void time_trigger(int time_value);
    void time_trigger_expired();
    void update_rec_progress();
    void chk_rec_progress_read(uint32_t ip_addr, uint32_t reg_addr);
    // review, truncation and freeing
    void video_play_forward();
    void video_play_reverse();
    void video_review_stop();
    void video_review_stop_wait();
    void video_rate_changed(int new_rate);
    void video_current_frame_changed();
    void review_panel_ready();
    void do_view_review();
    void do_truncate_clip();
    void do_truncate_release();
    void do_release_buffer();
    void do_release_all_buffers();

    // The stream toggle, the busy retry and the display rate of the status strip.
    void user_stream_request();
    void check_for_busy();
    void framerate_changed(int new_value);

signals:
    void closing();
    void group_read_complete(uint32_t ip_addr, uint32_t last_reg_read);
    void video_is_paused();
    void video_is_streaming();
    // The camera's media list document (newer cameras), for the save dialog, the explorer and the
    // device chooser.
    void media_info_ready(QJsonDocument jsonMedia);
    void dearm_session_keep();
    void dearm_session_discard();
    void tt_expired();
    void pm_metadata_received(uint32_t ip_addr);
    void review_panel_ready_to_go();
    // The external sync input is back, or has been reported stopped.
    void sync_in_resumed();
    void sync_in_timeout();

protected:
    void timerEvent(QTimerEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // The hub, or null after the "No comms pointer!" error line of signature.
    KX_comm* hub_or_log(const char* signature) const;
    // The hub when there is also a camera to address, or null after the error line of what is missing.
    KX_comm* camera_hub_or_log(const char* signature) const;
    bool is_own_camera(uint32_t ip_addr) const;
    // Asks the main window, from the event loop, to close this window (its own sub-window without
    // a main window).
    void close_from_event_loop();
    // The hub signals of the handshake's stages reached so far (again after a hub replacement).
    void connect_camera_signals();
    void restart_refresh_timer();
    void stop_refresh_timer();
    void show_boot_report();
    void report_refused_state();
    void take_new_name();
    void take_unsolicited_name();
    void read_settings();
    void write_settings();
    // The stream requests' stand-ins for the saver and the multi-camera dock, and the drain's steps.
    bool saver_autosave_configured() const;
    bool live_video_held_back() const;
    void hand_to_transfer(std::unique_ptr<KX_MEMPOOL::KxImageBuffer> frame);
    bool show_newest_frame(std::unique_ptr<KX_MEMPOOL::KxImageBuffer> frame, const QString& tag);
    void reinit_faulted_stream();
    void connect_strip_focus();

    // recording memory (CameraMDIRecording.cpp)
    void process_autosave_write(uint32_t status);
    void process_autosave_read();
    void autosave_read_failed(bool read_op);
    void end_free_all(const QString& why);
    void resume_stream_after_free();
    // arming and review (CameraMDIArm.cpp, CameraMDIReview.cpp)
    void make_recording_widgets();
    void follow_rec_progress(uint32_t state);
    void enter_review_view(bool review);
    CAMERA_STREAM::STREAM_EVENT_PARAMS strip_playback_params(bool forward, uint32_t kind) const;
    void process_active_metadata_write(uint32_t status);
    void active_metadata_timed_out(bool read_op);
    void block_download_end(bool complete);
    void capture_record_failed(const QString& why);
    void process_truncate_write(uint32_t status);
    bool truncation_refused(uint32_t status);
    void end_truncation(const QString& why);
    static QString free_one_text();
    CameraReview* review_strip = nullptr; // Qt child
    kxProgBar* rec_progress = nullptr; // Qt child
    QTimer* time_trigger_timer = nullptr; // Qt child
    int time_trigger_seconds = 0;
    uint32_t time_trigger_expiries = 0;
    bool last_play_forward = true;
    bool force_frame = false;
    bool metadata_requested = false;
    bool metadata_for_review = false;
    bool active_metadata_pending = false;
    int32_t block_download_id = -1;
    int block_download_len = 0;
    int block_download_size = 0;
    int block_download_total = 0;
    bool truncating = false;
    // the truncation's request to leave review (0xD310 := 1) waits for its answer
    bool truncate_leave_pending = false;
    bool review_after_truncate = false;
    uint32_t truncate_frame = 0;
    QElapsedTimer truncate_clock;
    bool free_partition_pending = false;
    bool free_all_read_pending = false;
    uint32_t free_all_holding = 0;
    int free_writes_outstanding = 0; // freeing writes of 0xA050 not yet acknowledged
    QList<int> event_marks;
    QString pfmd_file_path;
    QByteArray raw_metadata;
    uint32_t raw_metadata_size = 0;

    KX_COMM::KX_CAMERA_INFO* camera_ptr = nullptr;
    QPointer<KX_comm> comm;
    kxSensor* sensor = nullptr;
    KxCamRegGroupPending pending_groups;
    uint32_t requested_state = 0;
    uint32_t current_state = 0;
    int32_t current_review_frame = -1;
    bool review_entered = false;
    bool in_shutdown = false;
    bool in_startup = true;
    bool long_operation = false;
    bool kept_offline = false;
    bool awaiting_unsol_socket = false;
    // set_camera_info has started the control handshake: completions and offline reports count.
    bool controlling = false;
    bool unsol_connected = false;
    uint32_t refresh_period = default_refresh_period_ms;
    int refresh_timer_id = 0;
    QByteArray capture_record;
    // Persisted settings read by the constructor and written back by the destructor.
    bool useEventMarkers = false;
    bool logicIsAnd = true;
    QList<int> eventSelections;
    bool autodownload_metadata = true;
    QString zzlr_device_label, zzlr_device_name, zzlr_device_mountdir, zzlr_device_tag;
    uint32_t zzlr_device_type = 0;
    quint64 zzlr_session_len = 0;
    int vt_area = 50;
    int vt_change = 50;
    bool mark_only = false;
    int vt_refresh = 16;
    QVBoxLayout* layout = nullptr;
    CameraInfo* camera_info = nullptr; // Qt child
    CAMERA_STREAM::CameraStream* streamer = nullptr; // Qt child
    // The media list's bytes collected so far (decoded as UTF-8 only once the document is whole,
    // so a character cut between two pieces stays whole), and the last parsed document.
    QByteArray json_build_str;
    QJsonDocument json_media_doc;
    // When the camera first reported its sync input suspended; invalid while it is not.
    QDateTime sync_in_suspended_since;
};
