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
#include "OverlaySources.h"
#include "StreamCameraHost.h"
#include "ReviewCameraHost.h"
#include "ReviewGeneration.h"
#include "StreamEventParams.h"
#include "kxSensorHost.h"
#include "CamUpdateDlg.h"
#include "SaveCameraHost.h"
#include "LongRecordStatusText.h"
#include "NestedLoopGuard.h"

#include <QByteArray>
#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageBox>
#include <QElapsedTimer>
#include <QFile>
#include <QPointer>
#include <QRect>
#include <QSharedPointer>
#include <QString>
#include <QWidget>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "LruCache.h"


class CameraInfo;
class CameraReview;
class CameraVideo;
class kxProgBar;
class kxProgressDialog;
class kxLoadCaptureDlg;
class QTemporaryFile;
class QTimer;
class QAction;
class QCloseEvent;
class QContextMenuEvent;
class QFocusEvent;
class QMdiSubWindow;
class QShowEvent;
class QTimerEvent;
namespace KX_LOG {
struct UserText;
}
class QVBoxLayout;
class kxSensor;
class SaveVideo;
class CameraSaveDialogHost;
namespace SAVE_VIDEO {
struct AUTOSAVE_HANDOVER;
}

namespace CAMERA_STREAM {
class CameraStream;
}

class CameraMDI : public QWidget,
                  public kxSensorHost,
                  public CAMERA_STREAM::StreamCameraHost,
                  public METADATA::CameraGeneration,
                  public CameraVideoHost,
                  public OverlayWindow,
                  public OverlayCamera,
                  public ReviewCameraHost,
                  public KX_SAVER::SaveCameraHost,
                  public ReviewGeneration,
                  public CamUpdateTarget {
    Q_OBJECT

public:
    static constexpr uint32_t no_camera_ip = 0xFFFFFFFF;
    static constexpr uint32_t offline_holdoff_scans = 10;
    // Hold-off of a calibrating camera: the camera list does not count it out
    // within any calibration's time (the end report clears it).
    static constexpr uint32_t calibration_holdoff = 0xFFFFFFFFu;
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
    // The state's name for logs ("GIGE_CAMERA_STATE_LIVE_VIDEO"; "Untranslated: 0003" for others).
    static QString state_name(uint32_t state);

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
    QString get_mac_address() const override;
    QString get_window_title() const;
    QString get_software_version() const override;
    // The name in the status strip; empty (with an error line) without one.
    QString get_camera_name() const override;
    bool is_local() const;
    bool is_grouped() const;
    void set_grouped(bool grouped);
    void set_long_operation(bool on) override { long_operation = on; }
    bool is_long_operation() const { return long_operation; }
    bool is_active_camera() const;
    // The save engine is handling a long-record underflow (its recovery dialog is up).
    bool is_zzlr_underflow_active() const;
    // 0xC7B0 bit 31 (long-time recording); sub_mode 0x10000000 (bit 28), 0x20000000 (bit 29) or 0.
    bool get_ltr_mode(uint32_t& sub_mode) const;
    // Seconds of the capture record's time stamp; 0.0 without a capture record.
    double get_capture_time_stamp() const override;
    // 0xA050 bit 31.
    bool is_autosave_enabled() const;
    // 0xC7B0 bit 26 (long record to the camera's media); mode_bits as get_ltr_mode.
    bool is_zzlr_enabled(uint32_t& mode_bits) const;
    bool has_review_image() const override;
    // Whether CAP files may be used with this camera.
    bool cap_is_allowed() const;
    // The camera's autosave has been set up through the saver; false without one.
    bool is_autosave_setup() const;
    // True while this window holds the multi-camera dock's autosave turn (the head of its queue).
    bool multicam_save_allowed = false;
    // One autosave cycle: the other cameras pause and the camera is asked for the partition's
    // metadata (0xC28C := 1); nothing while a cycle is pending or the engine writes.
    void start_autosave();
    // The camera's autosave word (0xA050, reported or read).
    void process_autosave(uint32_t status);
    // The partition's range has been read: the cycle's save is set up and started.
    void process_partition_capture();
    // The main window's autosave set-up: the running autosave's dialog, or the set-up.
    void do_autosave_setup();
    // The camera's autosave is on for recordings in its image memory, but this window's engine
    // does not serve it (it was set up in a window gone since, or by another program): nothing
    // would download what the camera holds for it. The operator turns it off or sets it up again,
    // and reaches the recordings by hand.
    bool is_autosave_unserved() const;
    // The window goes for good (the operator's close, the program's end, the camera's new
    // network settings): a PC autosave it serves is turned off in the camera, which no window
    // would serve any more, and a recording waiting for it goes to live video with the camera,
    // where it is reviewed, saved or freed by hand. Nothing when the autosave was handed over to
    // the window that follows on a restart.
    void end_served_autosave();
    // The camera state before its latest change (2 armed, 32 autosave).
    uint32_t get_old_camera_state() const { return old_camera_state; }
    bool is_autosave_pending() const { return autosave_pending; }
    bool is_autosave_rearm() const { return autosave_rearm; }
    // SaveCameraHost: saves on the camera's media and autosave (take_write_status: the review's).
    void cancel_camera_save(const QString& who_called_me) override;
    void reflect_camera_state() override;
    void update_autosave_progress() override;
    bool is_long_record_on() const override;
    bool get_zzlr_destination(QString* label, QString* mount_dir, int* kind) const override;
    // The other cameras go on with live video after a save unless this camera is grouped.
    void resume_after_save() override;
    // The metadata update (0xC28C) was acknowledged: the partition's range is read, 0xC180 last.
    void queue_partition_range_read();
    // Enables the main window's Wi-Fi action from 0xC380 bit 0 while this window is active.
    void update_wifi_action();
    uint32_t get_camera_state() const { return current_state; }
    CameraInfo* get_status_strip() const { return camera_info; }
    QWidget* update_window() override { return this; }
    bool is_vardo() const override { return is_vardo(camera_ptr); }
    uint32_t get_blob_size() const override;
    uint32_t get_pfmd_size() const override;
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
    bool is_camera_offline() const override { return is_offline(); }
    void start_camera_read_buf(uint32_t addr, uint32_t len, bool invalidate);
    uint32_t read_camera_cache(uint32_t reg, bool* fresh) const override;
    bool camera_cache_holds(uint32_t reg) const override;
    // A copy of the cached block (the caller owns it); null when none.
    std::unique_ptr<QByteArray> read_camera_buffer(uint32_t addr, bool* fresh) const;
    void write_camera_register(uint32_t reg, uint32_t value) override;
    void write_camera_buffer(uint32_t addr, const QByteArray& data) override;
    void set_heartbeat_timeout(uint32_t ms) override;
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
    void pause_video_request(const QString& who_called_me) override;
    void connect_subwindow(QMdiSubWindow* window);
    // Connects the main window's commands, zoom and rotation to this window and sets the menus
    // from its state (what the window takes on when it becomes the active one); the counterpart
    // of disconnect_actions.
    void bind_main_window();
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
    // (done whenever a read of 0xC068 completes for a newer camera). One document is fetched at a
    // time: a request made while one is under way (0 written, document not yet whole) waits for
    // its answer and then goes out once for all that waited.
    void request_media_list();
    // A 512-byte piece of the media list has arrived; the last one (at most 510 bytes) completes
    // the document, which is emitted with media_info_ready. A reply while no document is under
    // way, or a blank reply before any of the document (the camera has nothing more), is no
    // document and no error.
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
    // The long-record streaming destination chosen on the capture-mode page: kept here and in the
    // settings ("SaveSettings", dest_zzlr_*). The session length counts units of 256 MiB. Always true.
    bool set_zzlr_destination(const QString& label, const QString& name, const QString& mountdir, const QString& tag,
        uint32_t type, uint32_t session_len);
    QString get_zzlr_device_tag() const { return zzlr_device_tag; }
    QString get_zzlr_device_mountdir() const { return zzlr_device_mountdir; }
    // 0 when none was stored.
    quint64 get_zzlr_session_len() const { return zzlr_session_len; }
    QTimer* get_time_trigger_timer() const { return time_trigger_timer; }
    // The time trigger's period in seconds; 0 while it is off.
    int get_time_trigger_period() const { return time_trigger_seconds; }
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
    uint32_t get_clip_start() const override;
    uint32_t get_clip_end() const override;
    uint32_t get_current_frame() const;
    // Asks the camera for the capture record (0xC2A0 := 0, then 648 bytes in blocks of 512);
    // pm_metadata_received follows, also when it fails (then without a record).
    void request_active_metadata(const QString& who_called_me);
    QByteArray get_capture_record() const override { return capture_record; }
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

    // OverlayWindow: the view's overlays read the reviewed frame, the status strip and this window.
    uint32_t overlay_current_frame() const override { return get_current_frame(); }
    OverlayStatusStrip* overlay_status_strip() const override;
    OverlayCamera* overlay_camera() override { return this; }
    bool overlay_clip_values(int* current, int* start, int* end) const override;
    // Burns the view's overlays into a frame being saved (sequence number seq of the save).
    void merge_overlay(uint32_t seq, KX_MEMPOOL::KxImageBuffer* frame);
    // SaveCameraHost: the view's overlays for a save that burns them in.
    bool has_overlays() const override;
    bool render_start(uint32_t* width, uint32_t* height) override;

    // StreamCameraHost
    bool is_closing() const override { return in_shutdown; }
    bool is_active_camera_window() const override;
    std::unique_ptr<CAMERA_STREAM::StreamHubPort> stream_hub() const override;

    // Set while the camera's stream channel is ready.
    bool stream_ready = false;
    // The video view (Qt child; made in the constructor, deleted with the window).
    CameraVideo* video_player = nullptr;
    bool snapshot_pending = false;
    // The calibration that runs: 0 none, 1 reported by the camera, 2 to 4 started by the operator.
    uint32_t calibration_kind = 0;

    // ---- the video trigger and the exposure region (CameraMDIVideoTrigger.cpp)
    // The camera's video-trigger settings document (0xC0D4, newer cameras).
    static constexpr uint32_t GIGE_REG_VTRIG_SETTINGS_JSON = 0xC0D4;
    // Each stores a changed value and, with send set and a video trigger in the sensor, writes it
    // to the camera as a one-key document.
    void set_vt_area_thresh(uint32_t value, bool send);
    void set_vt_pix_thresh(uint32_t value, bool send);
    void set_vt_mark_only(bool value, bool send);
    void set_vt_interval(uint32_t value, bool send);
    uint32_t get_vt_area_thresh() const { return static_cast<uint32_t>(vt_area); }
    uint32_t get_vt_pix_thresh() const { return static_cast<uint32_t>(vt_change); }
    uint32_t get_vt_interval() const { return static_cast<uint32_t>(vt_refresh); }
    bool get_vt_mark_only() const { return mark_only; }
    // Shows and arms, or hides and disarms, the video trigger: showing sends the whole document,
    // hiding {"control": 0}; while shown each move of the reticle sends its rectangle.
    void vt_reticle_show(bool show);
    // The reticle back at its default rectangle (sent again when shown).
    void vt_reticle_reset();
    // The reticle at r; its visibility stays.
    void reset_vt_reticle(const QRect& r);
    bool is_vt_reticle_visible() const;
    // The camera cannot run the video trigger itself: no video trigger in its sensor, or a
    // long-record sub-mode in 0xC7B0.
    bool vt_disabled() const;
    bool has_video_trigger() const;
    void set_ae_reticle_visible(bool on);
    void reset_ae_reticle();
    bool is_ae_reticle_visible() const;
    // The exposure reticle is locked (disabled) while the exposure tracking runs.
    bool is_ae_reticle_locked() const;
    void set_ae_tracking(bool on);

    // File > Open Storage Device... and File > Load Capture...: the opener (the shell's, which
    // makes the media explorer) is run with this window and what the explorer is opened for.
    struct ExplorerRequest {
        int media_type = 0;   // 0: the explorer's own default
        QJsonObject device;   // the chosen device of a newer camera (empty: none)
        bool load_mode = false; // opened to load a capture: runs modally, returns when closed
    };
    using ExplorerOpener = std::function<void(CameraMDI*, const ExplorerRequest&)>;
    static void set_explorer_opener(ExplorerOpener opener);
    // The dialog of a load from this computer while it is held here (CameraMDILoad.cpp).
    kxLoadCaptureDlg* load_dialog() const;

    // A call into the save engine that can run the event loop before it returns (its dialogs, its
    // boxes, the set-up's wait for the registers a save is sized from). The window stays while
    // one runs: the camera may go offline meanwhile, and a close asked for is carried out once
    // the last such call has returned. Others that call this window's engine (a group's save, the
    // explorer's transfer) hold one too. A delete of the window asked for meanwhile waits too (a
    // NestedLoopGuard): gone() then says that nothing more of the window may be done.
    class EngineCall {
    public:
        explicit EngineCall(CameraMDI& window);
        ~EngineCall();
        EngineCall(const EngineCall&) = delete;
        EngineCall& operator=(const EngineCall&) = delete;

        bool gone() const { return guard.gone(); }

    private:
        CameraMDI& window;
        NestedLoopGuard guard;
    };

public slots:
    // Opens the media explorer on this camera (CameraMDIMedia.cpp).
    void do_open_device();
    // File > Load Capture...: a capture of the camera's media through the media explorer, or a CAP
    // file of this computer through the load dialog (CameraMDILoad.cpp).
    void do_camera_load();
    // The load dialog has ended: it deletes itself, the window only forgets it.
    void load_complete();
    // Saves the picture on display, on this computer or on the camera's media (CameraMDISnapshot.cpp).
    void do_camera_snapshot();
    // While a snapshot dialog follows the camera's save state, that state is the snapshot's: the
    // save engine does not take it for a save of its own.
    void set_snapshot_pending(bool on) { snapshot_pending = on; }
    bool is_snapshot_pending() const { return snapshot_pending; }
    void new_camera_name();
    void chk_refresh_cache_read(uint32_t ip_addr, uint32_t reg_addr);
    // Camera > Preferences: JPEG quality, default gamma, I/O voltage, metadata auto-download and
    // auto-playback (CameraMDIPreferences.cpp). Reads 0xC03C, 0xC0AC and 0xA03C first when the
    // cache does not hold them fresh, and opens the dialog once they have arrived.
    void do_camera_preferences();
    void chk_camera_preference_read(uint32_t ip_addr, uint32_t reg_addr);
    void read_complete(uint32_t ip_addr, uint32_t reg_addr);
    void write_complete(uint32_t ip_addr, uint32_t reg_addr);
    void msg_timeout_event(uint32_t ip_addr, uint32_t reg_addr, bool read_op);
    // A group read answered with fewer (or more) values than registers asked.
    void read_incomplete_event(uint32_t ip_addr, uint32_t reg_addr, int registers, int values);
    void camera_offline(uint32_t ip_addr, bool offline);
    void commitData();
    void finish_shutdown();
    void update_camera_menu();
    void window_activating();
    void do_camera_live();
    void do_camera_review();
    // Starts or stops the camera's autosave through the save engine.
    void do_camera_autosave_enable(bool do_enable);
    // ---- The Save and Save All commands (CameraMDISaveCommand.cpp)
    // The save dialog through the save engine, then the capture record and the frames, or for a
    // CAP (Partition) save the session at once.
    void do_camera_save();
    void do_camera_save_all();
    // ----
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
    // The recording-controls page enables or disables the external arm input: the long-record check
    // before arming, or the end of a PC-side autosave of long-record streaming; then the news goes
    // on to the capture-mode page.
    void do_ext_arm_in_enabling();
    void do_ext_arm_in_disabling();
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
    // The operator moved or resized the video-trigger reticle.
    void vt_changed();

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
    // The external arm input is being enabled or disabled (relayed from the recording-controls page).
    void ext_arm_in_enabling();
    void ext_arm_in_disabling();

protected:
    void timerEvent(QTimerEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    // Makes this the main window's active window (the others let go of the commands) and binds.
    void take_main_window();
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
    // The start-up read has been answered, or has failed: a stream held back for it is attached.
    void end_startup_read();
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
    // The stream requests' test of the saver's autosave, the multi-camera group as this window sees it,
    // and the drain's steps.
    bool saver_autosave_configured() const;
    bool live_video_held_back() const;
    bool camera_grouped_in_dock() const;
    bool holds_dock_autosave_turn() const;
    bool show_newest_frame(std::unique_ptr<KX_MEMPOOL::KxImageBuffer> frame, const QString& tag);
    void reinit_faulted_stream();
    void connect_strip_focus();

    // recording memory (CameraMDIRecording.cpp)
    void process_autosave_write(uint32_t status);
    void process_autosave_read();
    void autosave_read_failed(bool read_op);
    void end_free_all(const KX_LOG::UserText& why);
    void resume_stream_after_free();
    // arming and review (CameraMDIArm.cpp, CameraMDIReview.cpp)
    void make_recording_widgets();
    void follow_rec_progress(uint32_t state);
    void enter_review_view(bool review);
    CAMERA_STREAM::STREAM_EVENT_PARAMS strip_playback_params(bool forward, uint32_t kind) const;
    void process_active_metadata_write(uint32_t status);
    void active_metadata_timed_out(bool read_op);
    void block_download_end(bool complete);
    void capture_record_failed(const KX_LOG::UserText& why);
    void process_truncate_write(uint32_t status);
    bool truncation_refused(uint32_t status);
    void end_truncation(const KX_LOG::UserText& why);
    static QString free_one_text();
    CameraReview* review_strip = nullptr; // Qt child
    kxProgBar* rec_progress = nullptr; // Qt child
    QTimer* time_trigger_timer = nullptr; // Qt child
    // The one pending "wait for the pause" retry of review_panel_ready (Qt child, single shot).
    QTimer* review_ready_retry = nullptr;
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
    QPointer<kxLoadCaptureDlg> loadCaptureDlg;
    // Runs the shell's explorer opener; false when the program has none.
    bool open_explorer(const ExplorerRequest& request);
    bool kept_offline = false;
    bool awaiting_unsol_socket = false;
    // The start-up read is on its way: a short answer to it means the device is none of ours, so
    // the image stream is attached only once it has been answered (or has timed out).
    bool startup_read_pending = false;
    bool stream_waits_for_startup_read = false;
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
    // A document is under way (0 written to 0xC0B0, not yet whole, failed or timed out), and a
    // further request waits for its end.
    bool media_request_active = false;
    bool media_request_waiting = false;
    // The document under way has ended (whole, failed, refused or timed out): a waiting request
    // goes out now.
    void end_media_request();
    // The camera has gone: no answer will come to a request under way, and none waits.
    void drop_media_request();
    // When the camera first reported its sync input suspended; invalid while it is not.
    QDateTime sync_in_suspended_since;

    // ==== long record (CameraMDILongRecord.cpp): the status document the camera leaves in 0xC0E0
    // when a long record ends, its evaluation (the recording opened in a playback window, or what
    // went wrong with partial data cleaned up), and the partial recording after an underflow ====
public:
    static constexpr uint32_t GIGE_REG_ZZLR_JSON = 0xC0E0;
    // The camera is asked for its status document (the collection starts empty).
    void request_zzlr_status();
    // A piece of the status document has arrived (read completion of 0xC0E0).
    void process_json_zzlr();
    // The empty reply's retry (100 ms) is waiting.
    bool is_zzlr_status_retry_pending() const;
    uint32_t get_zzlr_status_processed() const { return zzlr_status_processed; }
    bool is_zzlr_partial_discarded() const { return zzlr_partial_discarded; }
    const QJsonDocument& zzlr_document() const { return json_zzlr_doc; }
    Qt::WindowStates get_saved_window_state() const { return saved_window_state; }
    // The local folder a status may have removed: the share name resolved, strictly below a
    // device folder (a mount folder of the camera's media) of the mapped share, canonical, and
    // without a symbolic link on the way; nothing (with a log line) for anything else.
    std::optional<QString> zzlr_removable_folder(const QString& share_folder) const;
    // SaveCameraHost: the underflow's question and discard, and the remembered discard choice.
    bool get_zzlr_discard_buffers() const override { return zzlr_discard_buffers; }
    void set_zzlr_discard_buffers(bool on) override { zzlr_discard_buffers = on; }
    UnderflowAnswer ask_zzlr_underflow(uint32_t unsaved_buffers, const QString& drive) override;

public slots:
    // Evaluates one status document (queued from zzlr_status_ready).
    void do_zzlr_review(const QJsonDocument& json_ZZLR_doc);
    // A CAP playback window closed: the window comes back as it was before the review.
    void zzlr_playback_closing();
    void do_zzlr_underflow_discard() override;

signals:
    void zzlr_status_ready(QJsonDocument jsonZZLRDoc);

private:
    // The window's part of a status evaluation: open the recording, remove a folder.
    void open_zzlr_review(
        const QString& path, const QString& capid, const QString& log_text, KX_LOG::UserText& status_text);
    bool remove_zzlr_folder(const QString& share_folder);
    void report_zzlr_status(const QString& log_text, const KX_LOG::UserText& status_text);
    void stop_zzlr_status_retry();
    LongRecordStatusText json_zzlr_str;
    QJsonDocument json_zzlr_doc;
    QTimer* zzlr_retry_timer = nullptr; // Qt child
    uint32_t zzlr_status_processed = 0;
    bool zzlr_partial_discarded = false;
    bool zzlr_discard_buffers = false;
    Qt::WindowStates saved_window_state;
    // ==== end of long record ====

    // ==== Saving a capture to the PC (CameraMDISave.cpp, CameraMDIRetry.cpp) ======================
    // The window is its save engine's camera host: it owns the engine, fetches the capture record
    // before a save, asks the camera for the frame range or the session, routes the frames to the
    // engine with the gap bookkeeping, has missed frames sent again and written in place, and ends,
    // cancels or reports the save.
public:
    // SaveCameraHost
    QObject* host_object() override { return this; }
    void stream_save_video(uint32_t first, uint32_t last, uint32_t stream_type, uint32_t image_type) override;
    void start_session_save() override;
    bool has_sensor() const override { return sensor != nullptr; }
    bool sensor_is_color() const override;
    bool has_comm() const override { return comm != nullptr; }
    uint32_t get_packet_size() const override;
    uint32_t get_missed_frame_count() const override { return missed_frames; }
    bool is_retry_in_progress() const override { return retry_in_progress.load(); }
    KX_SAVER::StreamReceiverFigures get_stream_figures() const override;
    bool reset_stream_stats() override;
    // (raw_metadata_ok, get_raw_metadata, clear_raw_metadata and calc_trigger_frame_start: the
    // per-frame metadata block below)
    QWidget* host_widget() const override { return const_cast<CameraMDI*>(this); }
    SaveDialogHost* save_dialog_host() override;

    SaveVideo* get_save_video() const { return save_video; }
    // Prepares a save to the PC of what the engine was configured for: the capture record first,
    // then the frames. reset_retries restarts the per-frame metadata download's retry count.
    void start_local_save(bool reset_retries);
    void reset_save_state();
    // Releases what a save held: closes the engine's output (marking it when incomplete).
    void cleanup_save();
    // Asks before unsaved recordings are overwritten; true when the action may go on.
    bool verify_dirty_overwrite(bool free_then_live, const QString& action);
    // The capture's metadata record is being downloaded (a save waits for it).
    bool pm_download_in_progress() const;
    void set_save_progress(int value);
    // Missed frames: placeholder and retry list, one re-request at a time, the last frame.
    bool add_to_retry_list(uint32_t frame_0_based);
    void retry_missing_frames();
    bool last_frame_missing_check();
    void save_video_timeout();
    // A copy of a file of the camera's media: the camera plays it out (the path to 0xD318), the
    // blocks or frames go to the engine that copy_to_pc set up; copy_finished ends the whole copy
    // once no missed block is left; the copy's time-out re-asks the last block or reports.
    void start_copy(QString& path);
    void copy_finished(QString who_called_me);
    void copy_video_timeout();
    // The gap bookkeeping of the save route and of the copy and session route.
    void process_received_image(uint32_t seq);
    void process_received_chunk(uint32_t seq);
    // State for tests and the dialogs.
    uint32_t get_last_received_frame() const { return last_received_frame; }
    const QList<uint32_t>& get_retry_frame_list() const { return retry_frame_list; }
    const QList<uint32_t>& get_retry_frames_requested() const { return retry_frames_reqd; }
    bool is_save_done_pending() const { return save_done_pending; }
    // A save is set up in the engine or its frames are being asked for.
    bool is_saving() const;

public slots:
    void save_receive_count_complete();
    void saver_is_idle();
    void done_saving();
    void error_saving();
    void cancel_save();

signals:
    void save_finished();
    // A save that was running (or starting) ended by a cancel or a failure: no save_finished follows.
    void save_cancelled();
    void save_error_reported();
    void save_timeout();
    void copy_timeout();

private:
    int engine_calls = 0;
    bool close_after_engine_calls = false;

    void connect_save_engine();
    void close_save_engine();
    // The end of the capture record download for a save: hand it to the engine, then the frames.
    void save_record_downloaded(bool ok, const KX_LOG::UserText& why);
    // A frame of a transfer that cannot be part of it (repeated, late, or out of range); logged.
    bool transfer_frame_misplaced(uint32_t seq, const char* route);
    // A second copy of the last re-sent frame, come after it was taken; notes each re-sent frame.
    bool resent_copy_late(KX_MEMPOOL::KxImageBuffer& frame);
    // The first frame of a transfer is a review frame that came after its timer ran out (the camera
    // sends it ahead of the transfer, numbered 1): known by being a JPEG where the transfer's frames
    // are none. `cannot_tell`: a transfer of JPEGs, or a frame of another number; it is kept.
    bool late_review_frame(KX_MEMPOOL::KxImageBuffer& frame, bool cannot_tell);
    void route_save_frame(std::unique_ptr<KX_MEMPOOL::KxImageBuffer> frame);
    void route_chunk_frame(std::unique_ptr<KX_MEMPOOL::KxImageBuffer> frame);
    // The stream mode a save's bookkeeping follows: the stream's, or the save's own once its stream
    // has paused.
    uint32_t save_stream_mode() const;
    void session_save_timeout();
    void report_save_timeout();
    bool is_cap_save() const;
    bool transfer_owns_stream() const;

    SaveVideo* save_video = nullptr; // owned; closed and deleted by the destructor
    // autosave: a cycle has started and the engine still has to be set up for it; the camera is
    // to be re-armed after an autosave (a bit-31 status is accepted only once it is armed)
    bool autosave_pending = false;
    bool autosave_rearm = false;
    uint32_t old_camera_state = 0;
    // The writes of 0xA050 not yet acknowledged, in order: the free-all counts only its own freeing
    // writes, and a word read before autosave-on was taken does not turn autosave off again.
    QList<uint32_t> autosave_writes_pending;
    // The PC autosave went to the window that follows after a restart (see let_go_for_restart).
    bool autosave_handed_over = false;
    // A PC autosave handed over by the window before, taken once the camera's recording registers
    // are known.
    std::shared_ptr<const SAVE_VIDEO::AUTOSAVE_HANDOVER> autosave_handover;
    // The window before handed a PC autosave over: kept until the camera's recording is known.
    void take_autosave_handover();
    void adopt_autosave_handover();
    void hand_over_autosave();
    CameraSaveDialogHost* dialog_host = nullptr; // owned; deleted with the engine
    bool save_record_pending = false;  // the save asked for the capture record
    uint32_t save_route = 5;           // STREAM_SAVE_IMAGE or STREAM_SESSION_IMAGE while a save streams
    uint32_t transfer_frame_limit = 0; // frames of the transfer as it started; 1 during a retry
    uint32_t transfer_stream_format = 0; // the stream format the save asked of the camera
    uint32_t trigger_frame = 0;
    uint32_t last_received_frame = 0;
    uint32_t marker_frames = 0;
    QList<uint32_t> retry_frame_list;
    QList<uint32_t> retry_frames_reqd;
    std::atomic<bool> retry_in_progress { false };
    bool retry_requested = false;
    uint32_t retry_resend_count = 0;
    // The last re-sent frame taken and how many more copies of it may still come (kept past the
    // save: a late copy can come after the next save's start).
    uint32_t late_copies = 0;
    size_t last_resent_digest = 0;
    qsizetype last_resent_size = 0;
    uint32_t last_resent_frame = 0;
    uint32_t missed_frames = 0;
    bool save_done_pending = false;
    // A pause was asked of the stream and has not been confirmed; a resume asked meanwhile waits.
    bool pause_in_flight = false;
    bool resume_when_paused = false;
    // ==== end of saving ==========================================================================
    // ==== per-frame metadata: the download of a range's records, the records of reviewed frames
    // and frame times (CameraMDIPfmd.cpp) ====
public:
    // The records downloaded for the save or the event search, and whether the download is whole
    // (the expected byte count, a whole number of records); clear_raw_metadata drops them.
    bool raw_metadata_ok() const override;
    QByteArray get_raw_metadata() const override { return raw_metadata; }
    void clear_raw_metadata() override;
    // The first frame (0-based capture index) of the downloaded range: record 0 of the buffer.
    uint32_t get_raw_metadata_first() const { return raw_metadata_first; }
    // Takes records of the range from first as if downloaded, expected_len bytes being wanted.
    void set_raw_metadata(const QByteArray& bytes, uint32_t first, qint64 expected_len)
    {
        ++raw_metadata_generation;
        raw_metadata = bytes;
        raw_metadata_first = first;
        raw_metadata_len = expected_len;
    }
    // Frames per second of a 0xE824 value: whole frames, or with bit 31 16.16 fixed point.
    static double frame_rate_from_register(uint32_t value);
    // The bytes a download of n records of record_size bytes needs; 0 when n is 0 or the product
    // exceeds INT32_MAX (such a download is refused).
    static qint64 raw_metadata_bytes(qint64 n, uint32_t record_size);
    // Works out the trigger time once per capture from the records of the range first..last.
    void calc_trigger_frame_start(uint32_t first, uint32_t last) override;
    // The trigger time of a capture whose trigger frame is trigger: its own time inside
    // first..last, else the nearer end's time moved by the frames between at fps frames per
    // second; 0 when fps is not above 0 or the end's time is unknown.
    static double trigger_time_from(uint32_t trigger, uint32_t first, uint32_t last, double fps,
        const std::function<double(uint32_t)>& time_of);
    // Seconds of a record: word 0 plus the low 20 bits of word 1 in microseconds (host order).
    static double calc_frame_time_from_PFMD(const uint8_t* pfmd);
    // The time of the record of capture frame frame in a download buffer whose record 0 is frame
    // first; older records hold their time words most significant byte first. 0 when the frame
    // lies outside the buffer.
    static double raw_record_time(const QByteArray& raw, uint32_t first, uint32_t frame, uint32_t record_size,
        bool older);
    // A frame's time in seconds; 0 while no record is at hand (one is then asked for).
    double get_frame_time(uint32_t frame) override;
    // Whether the window holds the record of a frame (or, for the trigger frame, its time).
    bool has_frame_time(uint32_t frame) const override;
    double get_trigger_time() const override { return trigger_time; }
    void clear_trigger_time() { trigger_time = 0.0; }
    // Asks the camera for a frame's record: for the status strip (display) through 0xC304/0xC104,
    // else (a newer camera's time request) through 0xC7D4.
    void request_frame_metadata(uint32_t frame, bool display);
    // Takes the head of the display queue and shows its record.
    void read_frame_metadata();
    const QList<uint32_t>& pfmd_display_queue() const { return pfmd_requests; }
    const QList<uint32_t>& pfmd_time_queue() const { return pfmd_time_requests; }
    bool pfmd_cached(uint32_t frame) const { return pfmd_cache.contains(frame); }
    QByteArray pfmd_cached_record(uint32_t frame) { return pfmd_cache.object(frame); }
    void clear_pfmd_cache() { pfmd_cache.clear(); }
    void cache_pfmd(uint32_t frame, const QByteArray& record) { pfmd_cache.insert(frame, record); }
    // Writes the downloaded records to the window's private temporary file (made once, mode 0600,
    // kept for later calls) and returns its path; empty when it cannot be written.
    QString save_raw_metadata();
    uint32_t get_metadata_retry_count() const { return metadata_retry_count; }
    void set_metadata_retry_count(uint32_t count) { metadata_retry_count = count; }
    bool is_downloading_pfmd() const { return downloading_pfmd; }
    void set_downloading_pfmd(bool on) { downloading_pfmd = on; }
    qint64 get_raw_metadata_len() const { return raw_metadata_len; }
    // The raw-metadata route of the drain: a block of the download.
    void process_received_metadata(std::unique_ptr<KX_MEMPOOL::KxImageBuffer> frame);

public slots:
    void raw_metadata_download();
    void raw_metadata_start();
    void stream_metadata();
    void raw_metadata_wrapup();
    void raw_metadata_ready();
    void raw_metadata_timeout();
    void raw_metadata_cancel();
    void update_pfmd();
    void do_camera_pfmd();
    void do_view_localtime();

signals:
    void raw_metadata_received();

private:
    // The register completions of 0xC104, 0xC304 and 0xC7D4; false when the read's block is
    // missing (the completion then ends there).
    bool pfmd_read_complete(uint32_t reg);
    void pfmd_write_complete(uint32_t reg, uint32_t status);
    void pfmd_timed_out(uint32_t reg, bool read_op);
    // Writes the display queue's head to 0xC304 (when there is one).
    void write_next_pfmd_request();
    // Drops the head of the display queue after a failure and goes on with the next frame.
    void drop_pfmd_request(const char* why);
    void show_network_problem();
    // The download's meeting points with the save engine.
    void connect_saver_metadata();
    void prepare_metadata_stream(bool retry_in_progress);
    bool metadata_range(uint32_t& first, uint32_t& count) const;
    bool saver_worker_running() const;
    void connect_metadata_cancel();
    void cancel_metadata_save();
    // Closes the download's progress dialog (the save's clean-up does).
    void close_metadata_dialog();
    void restart_metadata_save();

    QList<uint32_t> pfmd_requests;      // display queue; the head is the frame written to 0xC304
    QList<uint32_t> pfmd_time_requests; // frames written to 0xC7D4 whose records are outstanding
    LruCache<QByteArray> pfmd_cache { 20 };
    double trigger_time = 0.0;
    qint64 raw_metadata_len = 0;
    uint64_t raw_metadata_generation = 0;
    uint32_t raw_metadata_first = 0;
    uint32_t metadata_retry_count = 0;
    bool downloading_pfmd = false;
    std::unique_ptr<kxProgressDialog> metadata_dialog;
    std::unique_ptr<QTemporaryFile> raw_metadata_file;
    // ==== end of per-frame metadata ====

    // ==== review and tracking tools (CameraMDIEvents.cpp, CameraMDISyncIn.cpp, CameraMDITracking.cpp):
    // event markers and I/O graphs of the capture in review, jump to a time, the sync-in warning,
    // exposure tracking and the PC-side video trigger ====
public:
    static constexpr uint32_t SYNC_IN_WARN_NONE = 0;
    static constexpr uint32_t SYNC_IN_WARN_SHOWN = 1;
    static constexpr uint32_t SYNC_IN_WARN_STREAM_RESUMED = 2;
    // Each event search step tests at most this many records; more records than dialog_records
    // show a progress dialog; the list stops growing past max_marks.
    static constexpr int event_search_step = 5000;
    static constexpr int event_search_dialog_records = 10000;
    static constexpr int max_event_marks = 99999;

    // Starts or restarts the marks and graphs of the capture in review: downloads the per-frame
    // records when missing, refreshes the I/O graphs and runs the event search.
    void update_event_info();
    // One I/O byte per record to the review strip's graphs.
    void update_io_graphs();
    // Starts the event search of a review when markers are in use and nothing is known yet.
    void check_for_metadata();
    // Folds a record's video-trigger flags (bits 20, 21 of vtrig_word) into its event word: bit 23
    // on an event or where a run begins or ends, bit 31 while the trigger holds; the first frame
    // marks *compare_ptr instead of a run start. True when the word was marked by a run.
    bool set_vtrig_marker(int index, uint32_t& event_word, uint32_t* compare_ptr, uint32_t vtrig_word,
        uint32_t last_vtrig_word);
    // The event word of a downloaded record in host order: most significant byte first in the
    // newer 64-byte records, little-endian in the older 32-byte ones.
    static uint32_t download_event_word(const char* record, uint32_t record_size);
    // ReviewGeneration: the event-marker dialog shows this camera's lines.
    bool review_is_vardo() const override { return is_vardo(); }
    const QList<int>& get_event_marks() const { return event_marks; }
    bool uses_event_markers() const { return useEventMarkers; }
    void set_uses_event_markers(bool use) { useEventMarkers = use; }
    bool event_logic_is_and() const { return logicIsAnd; }
    // The event-marker settings as the dialog would store them (codes padded to eight).
    void set_event_marker_settings(bool use, bool and_logic, const QList<int>& codes);
    bool is_event_search_running() const { return event_search_running; }
    kxProgressDialog* get_event_search_dialog() const { return event_search_dialog.get(); }

    // The sync input: a report of a missing signal (a read of 0xC084 gave 0 while sync-in is on),
    // and the resume steps of the read completion and of the frame route.
    void report_sync_in_suspension();
    void sync_in_read_check();
    void sync_in_frame_check();
    uint32_t get_sync_in_warn_state() const { return sync_in_warn_state; }
    kxProgressDialog* get_sync_in_dialog() const { return sync_in_dialog.get(); }
    // The clock of the sync-in stamps (tests move it; null: the system clock, UTC).
    void set_sync_in_clock(std::function<QDateTime()> clock) { sync_in_clock = std::move(clock); }

    // Exposure tracking: learns the region's histogram peak over ae_baseline_frames displayed
    // frames, then moves the exposure by half the peak's distance when it is more than
    // ae_dead_band bins away.
    static constexpr uint32_t ae_baseline_frames = 32;
    static constexpr int ae_dead_band = 5;
    int get_ae_state() const { return ae_state; }
    bool is_ae_ready() const { return ae_ready; }
    int32_t get_ae_peak_level() const { return ae_peak_level; }
    // The peak position of a histogram: the lowest bin of the largest count, 0 when empty.
    static int histogram_peak(const QList<uint32_t>& histogram);
    // The exposure ae_process writes for a peak diff bins below the baseline.
    static uint32_t ae_corrected_exposure(uint32_t exposure, int diff, uint32_t min_exposure, uint32_t max_exposure);
    void ae_baseline();
    void ae_process();

    // The PC-side video trigger: learns a reference of vt_baseline_frames frames, then compares
    // each displayed frame with it and renews it every vt_interval watched frames.
    static constexpr uint32_t vt_baseline_frames = 8;
    int get_vt_track_state() const { return vt_track_state; }
    bool is_vt_ready() const { return vt_ready; }
    uint32_t get_vt_frame_count() const { return vt_frame_count; }
    const QList<uint32_t>& get_vt_pixels() const { return vt_pixels; }
    // The pixels of values that differ from reference by at least level (both lists of the same
    // length; the shorter one counts).
    static uint32_t vt_count_changed(const QList<int32_t>& values, const QList<uint32_t>& reference, int level);
    static int vt_pixel_level(uint32_t pix_thresh) { return static_cast<int>(pix_thresh * 256 / 100); }
    static uint32_t vt_area_count(const QRect& rect, uint32_t area_thresh)
    {
        return static_cast<uint32_t>(qMax(0, rect.width()) * qMax(0, rect.height())) * area_thresh / 100;
    }
    // 0xC7B0 holds the "ROC" sub-mode of a long-record or LTR mode.
    static bool vt_roc_condition(uint32_t ltr_mode);
    void vt_baseline_calc();
    // Learns the reference image again from the next frames (the camera has just armed).
    void vt_restart_learning();
    void vt_process();

public slots:
    void search_for_events();
    void event_search_canceled();
    void do_camera_events();
    void video_jump_time();
    void do_view_summary();
    void sync_in_warning_closed();
    void ae_track();
    void vt_track();

signals:
    void event_search_complete();

private:
    QDateTime sync_in_now() const;
    // Ends the event search: closes its dialog, hands the marks to the strip, tells who waits.
    void end_event_search();
    void set_vt_look(int look);
    int event_resume_index = 0;
    // A search runs, on the records of this generation of the buffer (raw_metadata_generation,
    // counted up whenever the buffer is emptied or replaced).
    bool event_search_running = false;
    uint64_t event_search_generation = 0;
    uint32_t event_frame_base = 0;
    std::unique_ptr<kxProgressDialog> event_search_dialog;
    uint32_t sync_in_warn_state = SYNC_IN_WARN_NONE;
    std::unique_ptr<kxProgressDialog> sync_in_dialog;
    std::function<QDateTime()> sync_in_clock;
    int ae_state = 0;
    bool ae_ready = false;
    uint32_t ae_count = 0;
    int32_t ae_peak_level = 0;
    // The exposure tracking last wrote, and the camera's exposure (as cached) it was computed from:
    // until the cache shows another exposure, the same correction is not sent again.
    std::optional<uint32_t> ae_written_exposure;
    uint32_t ae_written_from = 0;
    int vt_track_state = 0;
    bool vt_ready = false;
    uint32_t vt_frame_count = 0;
    QList<uint32_t> vt_pixels;
    // ==== end of review and tracking tools ====
    // ==== Wi-Fi settings and calibrations (CameraMDIWifi.cpp, CameraMDICalibration.cpp) ====
public:
    // Black-level calibration (factory: the factory variant) and PRNU calibration: confirmed by the
    // operator, the stream paused, the command written to 0xC028 and a progress dialog shown; when
    // the camera acknowledges, the window goes offline and closes, and the camera list opens the
    // camera again when it returns.
    void fpn_calibration(bool factory);
    void prnu_calibration();
    // The colour sensor's three flat-field stacks: Yes when the stack list was written.
    QMessageBox::StandardButton select_prnu_stacks();
    // Writes the stack list {"red", "green", "blue"} (indented JSON, no NUL) to 0xC0D8: Yes when
    // written; No, with a message, when it is longer than one write carries.
    QMessageBox::StandardButton write_prnu_stacks(const QString& red, const QString& green, const QString& blue);
    // The automatic-offset choice of the last confirmed black-level calibration.
    bool calibration_auto_offset = true;
    kxProgressDialog* get_calibration_dialog() const { return calibration_dialog.get(); }
    // The delay after which a calibration's progress dialog offers Close (20000 ms); tests shorten
    // it, 0 restores it.
    static void set_progress_check_delay(int ms);
    // The longest stack list the camera takes in one write.
    static constexpr int max_prnu_stacks_bytes = 536;

public slots:
    void do_config_wifi();
    void do_black_level();
    void calibration_continuation();
    void calibration_finalize(uint32_t ip_addr, uint32_t reg_addr);
    void progress_check();

private:
    // The Wi-Fi dialog, once the network name has been read.
    void run_wifi_dialog();
    // Steps shared by the calibrations once confirmed: pause, progress dialog, Close timer.
    void start_calibration(const QString& title, const QString& caller);
    QString calibration_title() const;
    std::unique_ptr<kxProgressDialog> calibration_dialog;
    bool wifi_dialog_running = false;
    // ==== end of Wi-Fi settings and calibrations ====
    // ==== maintenance: restarts, power-down, the share page, configuration files and the clock
    // (CameraMDIMaintenance.cpp) ====
public slots:
    // Asks, then reboot().
    void do_camera_reboot();
    // Asks (pausing the stream meanwhile), then powers the camera down: it is not expected back, so
    // the window stays, offline. Also the answer to the camera's own request (0xC308).
    void do_camera_power_down();
    // The administration page of the camera's share (http://<camera>:901) in the desktop's browser.
    void do_camera_samba();
    // A file's name on the camera's network share: "//" + address + share, then "/" + folder (a
    // negative number), else "/" + folder + "/NNNNNNN.<extension>" (just "/NNNNNNN.<extension>"
    // without a folder), in native separators. SHARE_PATH::resolveSharePath finds it locally.
    bool build_smb_path(const QString& share, const QString& folder, const QString& number, const QString& extension,
        QString& out) const;
    // The camera software update (CameraMDIUpdate.cpp): an older camera without its downloaded
    // package is offered the download first; after "Confirm Camera Update" an older camera is told
    // 0xC060 := 0x5555 (and is expected back), a newer one gets the update request in 0xC0C4.
    void do_camera_update();
    // Saves the camera's configuration text to a chosen .cfg file.
    void do_config_save();
    // Loads a chosen .cfg file into the camera, which restarts (the camera list reopens it).
    void do_config_load();
    // Asks, then has the camera restore its factory configuration and restart.
    void do_config_factory_reset();
    // Reads the camera's time server, time zone and clock, then opens "Time And Date".
    void do_config_time_date();

public:
    // The restart without a question: the camera is expected back (reopen-on-return flag set).
    void reboot();
    // Writes a value that makes the camera restart (the older camera's change of recording mode):
    // the reopen-on-return flag is set with the write; its acknowledge, or its loss, lets the
    // camera go (let_go_for_restart). A refusal keeps the window, tells it under `command` and
    // asks the camera for live video again.
    void write_restarting_register(uint32_t reg, uint32_t value, const QString& command);
    // Every restart the program asks for ends here once the camera has taken the command: the
    // window releases the camera and closes, and the camera list opens the camera again when it
    // answers after the hold-off, whether the restart takes a moment or minutes (also when the
    // camera is back before the list ever missed it).
    void let_go_for_restart();
    // Asks once and lets the operator choose a file to load (parent the main window); the file's
    // canonical path, or empty.
    static QString get_config_file();
    // Sends the file in blocks to 0xC248 when it fits the camera; push_config_file_next goes on at
    // each acknowledge and ends with the apply (0xC070 := 2). A refused or lost block ends the push
    // with a warning; nothing is applied.
    void push_config_file(QString& path);
    void push_config_file_next();
    // The file fits the camera: its firmware entry (40964) is the cached 0xA004 and its model entry
    // (104), without blanks, is the record's model text.
    bool valid_config_file(QString& path);
    // The first entry of reg in the file ("register,field,value" lines): numeric (a line without a
    // decimal register makes the file malformed) or as text (such a line is skipped).
    bool parse_config_file(QString& path, uint32_t reg, uint32_t& value);
    bool parse_config_file(QString& path, uint32_t reg, QString& value);
    // The clock's read has completed: runs the dialog and writes what the operator chose.
    void process_timeofday(uint32_t utc);
    bool is_config_transfer_open() const { return config_file.isOpen(); }

private:
    void maintenance_read_complete(uint32_t reg);
    void maintenance_write_complete(uint32_t reg, uint32_t status);
    // The update request's write (0xC0C4) has completed: a refusal is told; the window stays.
    void update_request_complete(uint32_t status);
    // The camera-update offer of the updater for this camera (update_status).
    bool camera_update_offered() const;
    void maintenance_timed_out(uint32_t reg, bool read_op);
    // The answer to a write_restarting_register write: its status, or none (lost).
    void restarting_write_complete(uint32_t status);
    void restarting_write_lost();
    // A restart, reset or apply the camera refused: it stays, with its stream.
    void restart_refused(const QString& register_name, uint32_t status);
    void config_block_received(const QByteArray& bytes);
    void config_download_end(bool complete);
    void config_push_failed(const KX_LOG::UserText& why);
    // A read of do_config_time_date has ended; the last one opens the dialog.
    void timeofday_read_ended(uint32_t reg);

    QFile config_file; // written during a download, read during a push
    int config_len = 0; // bytes of the pushed file not yet sent
    int config_length = 0; // the length of the camera's configuration text (0xC244)
    bool config_pushing = false;
    QString restart_command; // the restart command written last, for a refusal's message
    bool update_restart_pending = false; // a newer camera's update was asked: its shutdown closes the window
    uint32_t restart_value = 0; // the value written last to 0xC060
    uint32_t restarting_register = 0; // the write_restarting_register write awaiting its answer (0: none)
    QList<uint32_t> timeofday_waiting; // the reads the date dialog still waits for
    // The camera is told to power down: its shutdown report and the hub's offline report keep the
    // window, offline (it was released: the operator closes it and opens the camera again).
    bool powered_down = false;
    // ==== end of maintenance ====
};
