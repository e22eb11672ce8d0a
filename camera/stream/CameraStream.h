#pragma once

// The stream state machine of one camera window. It is the only code that drives the camera's
// image stream channel: it puts the channel into one of eleven states (StreamState) by writing the
// camera's stream registers through the window, confirms every start and stop by reading the
// stream control register 0xD314 back, watches each streaming state with a frame timer, and hands
// the frames that the camera's stream receiver assembles on to the window.
//
// A state change is never made directly: every request posts a StreamerStateEvent (type 1007) to
// this object (or queues one in the hub's stream queue, or writes a register whose acknowledgement
// posts one), and machine() applies it when the event loop delivers it. So a caller that posts a
// request and queries the state at once still sees the old state.
//
// The parent must be the camera window (a StreamCameraHost). The hub is the one the window follows;
// when the window follows a replaced hub it passes it on with follow_hub(). Everything runs on the
// GUI thread: hub signals and the receiver's frame signal arrive through queued connections.

#include "StreamEventParams.h"
#include "StreamParams.h"
#include "StreamState.h"

#include "KxImageBuffer.h"

#include <QElapsedTimer>
#include <QObject>
#include <QString>

#include <cstdint>
#include <memory>

class QEvent;
class QTimer;
class QTimerEvent;

namespace CAMERA_STREAM {

class StreamCameraHost;
class StreamHubPort;
class StreamReceiverPort;

class CameraStream : public QObject {
    Q_OBJECT

public:
    static constexpr uint32_t FIRST_TEST_PACKET_BYTES = 1500;
    static constexpr uint32_t TEST_PACKET_STEP_BYTES = 500;
    static constexpr uint32_t LARGEST_PACKET_BYTES = 9000;
    // A packet size counts the IP and UDP headers: a test datagram carries the size less these.
    static constexpr uint32_t IP_UDP_HEADER_BYTES = 28;
    static constexpr int TEST_PACKET_TIMEOUT_MS = 2000;
    static constexpr int SINGLE_FRAME_TIMEOUT_MS = 1000;
    static constexpr uint32_t INACTIVE_FRAME_DELAY_MS = 400;
    static constexpr int BUSY_RETRY_DELAY_MS = 200;
    static constexpr int BUSY_RETRY_LIMIT = 5;
    static constexpr int SYNC_IN_TOLERANCE_MS = 20000;
    static constexpr int TIMEOUT_LIMIT = 2;
    static constexpr int SAVE_VIDEO_TIMEOUT_LIMIT = 4;
    static constexpr int LIVE_WATCH_MS = 2000;
    static constexpr int SINGLE_FRAME_WATCH_MS = 2000;
    static constexpr int METADATA_WATCH_MS = 4000;
    static constexpr int SESSION_WATCH_MS = 10000;
    static constexpr int LATE_SINGLE_FRAME_MS = 15000;
    static constexpr int SAVE_VIDEO_WATCH_MS = 2000;
    static constexpr int COPY_WATCH_MS = 10000;

    explicit CameraStream(QObject* parent);
    ~CameraStream() override;
    CameraStream(const CameraStream&) = delete;
    CameraStream& operator=(const CameraStream&) = delete;

    // Follows a (replaced) hub: drops the connections to the earlier one and connects the new
    // one's completion and time-out signals (queued). Null leaves the stream without a hub.
    void follow_hub(std::unique_ptr<StreamHubPort> hub);
    // Multiplies every interval of the machine (frame watches, test packet, single frame, busy
    // retry); tests shorten them. 1 in the program.
    void set_timing_scale(double scale) { timing_scale = scale > 0.0 ? scale : 1.0; }

    // ---- binding
    void attach();
    void detach();

    // ---- requests
    void pause();
    void go_live();
    void playback(const STREAM_EVENT_PARAMS& params);
    void save_video(const STREAM_EVENT_PARAMS& params);
    // Low half: first frame of the session; high half: last frame.
    void save_session(const uint64_t& frames);
    void request_frame(uint32_t frame);
    void get_raw_metadata(STREAM_PARAMS& params, bool retry);
    void copy_from_camera(QString& path);
    void retry(uint32_t frame);
    void set_frame_delay(int delay_ms);
    void update_frame_delay(bool active);

    // ---- frames (the camera window takes and gives back)
    std::unique_ptr<KX_MEMPOOL::KxImageBuffer> image_take_first();
    void image_release(std::unique_ptr<KX_MEMPOOL::KxImageBuffer> buffer);

    // ---- queries
    bool is_paused() const;
    bool is_playback() const { return current_state == STATE_PLAYBACK; }
    bool is_copying() const { return current_state == STATE_COPY_FILES; }
    bool is_single_frame_pending() const { return single_frame_timer != 0; }
    // A single frame whose timer ran out before it came may still be on its way: the camera sends
    // it ahead of what it is asked next, numbered 1 like the first frame of a transfer. True once,
    // for the first frame a save or metadata transfer meets within LATE_SINGLE_FRAME_MS of the time
    // out (any frame shown in between ends the wait).
    bool take_late_single_frame();
    uint32_t get_stream_mode() const;
    int get_image_count() const;
    uint32_t get_packet_size() const { return packet_size; }
    uint32_t get_state() const { return current_state; }
    uint32_t get_frame_delay() const { return frame_delay; }
    // "STATE_INIT" ... "STATE_IDLE"; "UNKNOWN" for any other value.
    static QString state_to_string(uint32_t state);

signals:
    void ready();
    void paused();
    void streaming();
    void image_received();
    void timeout();
    void fault();
    void detached();

public slots:
    void zsp_socket_is_ready(uint32_t ip_addr);
    // datagram_bytes: the length of what the receiver took for a test packet.
    void zsp_test_packet_received(uint32_t datagram_bytes);
    void zsp_image_received();
    void read_complete(uint32_t ip_addr, uint32_t reg_addr);
    void write_complete(uint32_t ip_addr, uint32_t reg_addr);
    void msg_timeout_event(uint32_t ip_addr, uint32_t reg_addr, bool read_op);
    void retry_stream_control();
    void frame_timeout();

protected:
    void customEvent(QEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    // Applying a request.
    void machine(QEvent* event);
    void drop_request(uint32_t requested);
    bool state_exit(uint32_t next);
    bool state_save_metadata_exit(uint32_t next);
    bool state_streaming_exit(uint32_t next);
    bool transition_ok(uint32_t next) const;
    void state_enter(uint32_t next, const STREAM_EVENT_PARAMS* params);

    // Entry programs.
    void state_init_enter();
    void state_link_negotiate_enter(const STREAM_EVENT_PARAMS& params);
    void state_live_enter();
    void state_pause_enter();
    void state_single_frame_enter(const STREAM_EVENT_PARAMS& params);
    void state_playback_enter(const STREAM_EVENT_PARAMS& params);
    void state_save_metadata_enter(const STREAM_EVENT_PARAMS& params);
    void state_save_session_enter(const STREAM_EVENT_PARAMS& params);
    void state_save_video_enter(const STREAM_EVENT_PARAMS& params);
    void state_copy_files_enter();
    void state_stop();

    // Confirmations, errors, negotiation, time-outs.
    void handle_stream_control();
    void on_stream_stopped();
    void on_stream_started();
    void repost_waiting_request();
    void error_handler();
    bool resend_unconfirmed_stop();
    void reread_stream_control();
    void test_complete(bool timed_out);
    // Leaving the packet-size test for `next` before its end: the last length that arrived is put
    // back.
    void cut_size_test_short(uint32_t next);
    void end_size_test();
    void live_timeout();
    void save_metadata_timeout();
    void save_video_timeout();
    void copy_files_timeout();
    // Whether a transfer's watch found nothing moving: false, with the watch restarted, while the
    // receiver holds the flow, and false with no watch when the camera is gone or offline.
    bool transfer_stalled(int interval_ms);
    void write_status_failed(const char* register_name, uint32_t status) const;

    // Helpers.
    void post_request(uint32_t state, std::unique_ptr<STREAM_EVENT_PARAMS> params = nullptr);
    void write_register(uint32_t reg, uint32_t value);
    // FIRST_FRAME, LAST_FRAME, START_FRAME and FRAME_STEP, in that order.
    void write_frame_range(const STREAM_EVENT_PARAMS& params);
    void control(uint32_t value);
    void watch(int interval_ms);
    void rewatch(int interval_ms);
    void stop_frame_timer();
    void kill_timer(int& id);
    void start_receiver();
    uint32_t active_delay(uint32_t delay_ms) const;
    uint32_t camera_packet_delay() const;
    int scaled(int interval_ms) const;
    bool is_own_camera(uint32_t ip_addr) const;
    bool is_closing() const;
    StreamHubPort* hub() const;
    // The hub, or null after the "No comms pointer!" error line of signature.
    StreamHubPort* hub_or_log(const char* signature) const;
    StreamReceiverPort* streamer() const;
    QString camera_text() const;
    // A request needing a parameter record that came without one.
    static bool needs_params(uint32_t state);

    // Members in the order of the design.
    StreamCameraHost* mdi_parent = nullptr;
    std::unique_ptr<StreamReceiverPort> zsp_streamer;
    uint32_t current_state = STATE_IDLE;
    bool detaching = false;
    uint32_t pending_control_write = 0;
    bool pending_transition = false;
    uint32_t frame_delay = 50;
    uint32_t packet_size = FIRST_TEST_PACKET_BYTES;
    uint32_t frames_received = 0;
    QTimer* frame_timer = nullptr;
    int single_frame_timer = 0;
    // A frame came in the single-frame state since the last single frame was asked for (frames of the
    // stream before it, still coming in as it starts, do not count).
    bool single_frame_received = false;
    bool late_single_frame = false;
    QElapsedTimer late_single_frame_clock;
    int test_packet_timer = 0;
    // The packet-size test runs (from the acknowledged packet delay to its end), and the largest
    // length whose own test packet arrived in it so far (the step below the first length when none).
    bool size_test_running = false;
    uint32_t last_working_packet_size = FIRST_TEST_PACKET_BYTES - TEST_PACKET_STEP_BYTES;
    // Datagrams the receiver took in test mode that were no test packet of the length under test.
    uint64_t stray_test_datagrams = 0;
    int32_t timeout_counter = 0;
    uint32_t timeout_frames_received = 0;
    int32_t busy_retry_counter = 0;
    // Times the stop of the current pause was sent again after its acknowledgement timed out.
    int32_t stop_resends = 0;
    // Read-backs of the stream control register asked for again since the last one arrived.
    int32_t control_rereads = 0;
    // A save or copy frame retry has written its stop and waits for its restart's read-back.
    bool retry_restart_pending = false;
    bool reinit_pending = false;
    uint32_t reinit_state = STATE_LIVE;
    uint32_t next_state = STATE_IDLE;
    std::unique_ptr<STREAM_EVENT_PARAMS> next_params;

    std::unique_ptr<StreamHubPort> comm;
    // A copy's file-path write (0xD318) is awaiting its acknowledgement.
    bool copy_path_pending = false;
    double timing_scale = 1.0;
};

} // namespace CAMERA_STREAM
