/*
 * Drives one camera's image stream as a state machine: live view, single frames, playback and
 * transfers. Requests are posted as events, and machine() applies them one at a time: it leaves
 * the old state, checks the move and runs an entry program that writes camera registers and starts
 * the receiver. The answers come back through write_complete and read_complete; a read-back of the
 * stream control register confirms a start or a stop. A request that must wait for the stream to
 * stop is kept in pending_transition, next_state and next_params until then. Timers catch frames
 * and test packets that fail to come.
 */
#include "CameraStream.h"

#include "StreamCameraHost.h"
#include "StreamHubPort.h"
#include "StreamReceiverPort.h"
#include "StreamerStateEvent.h"

#include "KxSaver.h"
#include "Logger.h"

#include <QCoreApplication>
#include <QTimer>
#include <QTimerEvent>

#include <algorithm>
#include <array>

namespace CAMERA_STREAM {

namespace {

QString hex(uint32_t value)
{
    return QString::number(value, 16);
}

// The stream image type of each state (STATE_INIT .. STATE_IDLE).
constexpr std::array<uint32_t, 11> kImageTypes{
    STREAM_IDLE_IMAGE, STREAM_IDLE_IMAGE,   STREAM_LIVE_IMAGE,    STREAM_IDLE_IMAGE,
    STREAM_LIVE_IMAGE, STREAM_LIVE_IMAGE,   STREAM_RAW_METADATA,  STREAM_SESSION_IMAGE,
    STREAM_SAVE_IMAGE, STREAM_COPY_IMAGE,   STREAM_IDLE_IMAGE,
};

// STATE_IDLE is the highest state number, so this check also keeps a state within kImageTypes and
// the name table, both of which are indexed by it.
bool is_known_state(uint32_t state)
{
    return state <= STATE_IDLE;
}

} // namespace

CameraStream::CameraStream(QObject* parent)
    : QObject(parent)
    , mdi_parent(dynamic_cast<StreamCameraHost*>(parent))
{
    follow_hub(mdi_parent ? mdi_parent->stream_hub() : nullptr);
}

// This object is passed to the hub's queue and to the receiver's connections, so it is taken out
// of both before it is destroyed.
CameraStream::~CameraStream()
{
    if (StreamHubPort* port = hub())
        port->stream_dequeue(this);
    if (frame_timer)
        frame_timer->stop();
    if (zsp_streamer && zsp_streamer->is_valid())
        zsp_streamer->disconnect_from(this);
}

void CameraStream::follow_hub(std::unique_ptr<StreamHubPort> port)
{
    // The old hub is disconnected before the new one is taken, or a late answer from it could
    // still reach this stream.
    if (comm && comm->is_valid())
        comm->disconnect_from(this);
    comm = std::move(port);
    // No hub is a state, not a fault: a new camera window follows its hub just after making its
    // stream, and windows let go of a hub before it goes. What needs the hub says so when used.
    if (!comm || !comm->is_valid()) {
        comm.reset();
        return;
    }
    comm->connect_to(this);
    // Made with the first valid hub and kept over later hub changes, so its timeout is connected
    // once. Until then frame_timer is null, which is why its users test it.
    if (!frame_timer) {
        frame_timer = new QTimer(this);
        frame_timer->setSingleShot(true);
        connect(frame_timer, &QTimer::timeout, this, &CameraStream::frame_timeout);
    }
}

// ---------------------------------------------------------------------------------------------
// Binding

void CameraStream::attach()
{
    // Binds the stream to the receiver for the camera's address. The old receiver stays in place
    // until a valid new one is in hand, so a failed attach changes nothing.
    StreamHubPort* port = hub_or_log(Q_FUNC_INFO);
    if (!port)
        return;
    if (!mdi_parent)
        return;
    std::unique_ptr<StreamReceiverPort> receiver = port->get_streamer(mdi_parent->get_ip_addr());
    if (!receiver || !receiver->is_valid()) {
        KX_LOG_ERROR() << Q_FUNC_INFO << "No streamer object!";
        return;
    }
    if (zsp_streamer && zsp_streamer->is_valid())
        zsp_streamer->disconnect_from(this);
    zsp_streamer = std::move(receiver);
    // Connected before init, so that a ready notice given during init is not missed;
    // zsp_socket_is_ready then posts STATE_INIT.
    zsp_streamer->connect_to(this);
    zsp_streamer->init(mdi_parent->is_vardo());
}

// Lets go of the receiver at once, then goes to STATE_IDLE through the machine. Since streamer()
// is null from here on, detaching is what makes machine() accept that request. state_stop then
// writes port 0, and its acknowledgement emits detached() when the window is closing.
void CameraStream::detach()
{
    stop_frame_timer();
    kill_timer(single_frame_timer);
    kill_timer(test_packet_timer);
    if (zsp_streamer && zsp_streamer->is_valid())
        zsp_streamer->disconnect_from(this);
    zsp_streamer.reset();
    if (current_state != STATE_IDLE) {
        detaching = true;
        post_request(STATE_IDLE);
    }
}

// ---------------------------------------------------------------------------------------------
// Requests

void CameraStream::pause()
{
    // A live view asked for while the packet-size test runs waits for the test's end; a pause
    // asked for after it takes its place, or the pause that ends the test would start the stream.
    if (current_state == STATE_LINK_NEGOTIATE && pending_transition && next_state == STATE_LIVE) {
        pending_transition = false;
        next_state = STATE_IDLE;
        next_params.reset();
    }
    if (current_state != STATE_PAUSE)
        post_request(STATE_PAUSE);
}

// Asks for the live view in the way the present state allows: a paused or playing stream posts the
// request, a running live view repeats its signal, and most other states note it as waiting for
// the next confirmed start or stop. Nothing happens until the receiver is ready.
void CameraStream::go_live()
{
    StreamReceiverPort* receiver = streamer();
    if (!receiver || !receiver->is_ready())
        return;
    StreamHubPort* port = hub_or_log(Q_FUNC_INFO);
    if (!port)
        return;
    switch (current_state) {
    case STATE_LIVE:
        on_stream_started();
        break;
    case STATE_PAUSE:
        if (port->stream_queue_length() > 0) {
            KX_LOG_DEBUG() << Q_FUNC_INFO
                           << "Stream is paused, but Queue is not empty. =================================";
            // The stream takes itself out of the hub's queue and does not go live on this call; a
            // later call finds the way free if the queue is empty by then.
            port->stream_dequeue(this);
            return;
        }
        if (!receiver->is_paused())
            KX_LOG_WARN() << Q_FUNC_INFO << "Streamer is not paused!";
        post_request(STATE_LIVE);
        break;
    case STATE_PLAYBACK:
        post_request(STATE_LIVE);
        break;
    case STATE_SAVE_METADATA:
        KX_LOG_TRACE() << Q_FUNC_INFO << "Ignoring go_live request.";
        break;
    default:
        // One waiting request is kept at a time: a live view asked for while another request waits
        // is dropped. Nothing is posted here; repost_waiting_request does that once the camera
        // confirms a start or a stop.
        if (!pending_transition) {
            pending_transition = true;
            next_state = STATE_LIVE;
            next_params.reset();
        }
        break;
    }
}

void CameraStream::playback(const STREAM_EVENT_PARAMS& params)
{
    post_request(STATE_PLAYBACK, std::make_unique<STREAM_EVENT_PARAMS>(params));
}

void CameraStream::save_video(const STREAM_EVENT_PARAMS& params)
{
    post_request(STATE_SAVE_VIDEO, std::make_unique<STREAM_EVENT_PARAMS>(params));
}

// Both frame numbers travel in one 64-bit value, the first in the low half and the last in the
// high half: 0x0000006400000001 means frames 1 to 100.
void CameraStream::save_session(const uint64_t& frames)
{
    auto params = std::make_unique<STREAM_EVENT_PARAMS>();
    params->first_frame = static_cast<uint32_t>(frames & 0xFFFFFFFFu);
    params->last_frame = static_cast<uint32_t>(frames >> 32);
    post_request(STATE_SAVE_SESSION, std::move(params));
}

// Passes a frame request on when the camera's cached control value, the present state and any
// waiting request all stand at stopped or single frame. A request during a running stream is
// logged and dropped, not made to wait.
void CameraStream::request_frame(uint32_t frame)
{
    if (!mdi_parent)
        return;
    const uint32_t stream_control = mdi_parent->read_camera_cache(REG::GIGE_REG_STREAM_CONTROL, nullptr);
    if (stream_control != STREAM_CONTROL_STOP && stream_control != STREAM_CONTROL_SINGLE_FRAME) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << QStringLiteral("GIGE_REG_STREAM_CONTROL: 0x%1").arg(hex(stream_control));
        return;
    }
    if (current_state != STATE_PAUSE && current_state != STATE_SINGLE_FRAME) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "current_state:" << current_state;
        return;
    }
    if (pending_transition && next_state != STATE_PAUSE && next_state != STATE_SINGLE_FRAME) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "pending_transition && next_state:" << next_state
                       << "current_state:" << current_state;
        return;
    }
    auto params = std::make_unique<STREAM_EVENT_PARAMS>();
    params->first_frame = frame;
    post_request(STATE_SINGLE_FRAME, std::move(params));
}

// The request goes through the hub's queue, where cameras take turns, and not straight to the
// event loop. For a retry the stream first gives up the place it holds and then queues again;
// passing STATE_PAUSE makes the exit return without posting a pause.
void CameraStream::get_raw_metadata(STREAM_PARAMS& params, bool retry_request)
{
    if (!mdi_parent)
        return;
    const uint32_t camera_state = mdi_parent->read_camera_cache(REG::CAMERA_STATE, nullptr);
    if (camera_state != 8 && camera_state != 32) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "Wrong camera state:" << camera_state;
        return;
    }
    StreamHubPort* port = hub_or_log(Q_FUNC_INFO);
    if (!port)
        return;
    auto event = std::make_unique<StreamerStateEvent>(STATE_SAVE_METADATA,
                                                      std::make_unique<STREAM_EVENT_PARAMS>(params.to_event_params()));
    if (retry_request)
        state_save_metadata_exit(STATE_PAUSE);
    port->stream_queue(this, event.release());
}

// Only writes the path. The copy starts in write_complete, when the camera acknowledges the path
// and STATE_COPY_FILES is posted. copy_path_pending marks the wait, so that a refusal or a
// time-out raises fault().
void CameraStream::copy_from_camera(QString& path)
{
    StreamHubPort* port = hub_or_log(Q_FUNC_INFO);
    if (!port)
        return;
    if (!mdi_parent)
        return;
    copy_path_pending = true;
    const int result = port->start_write_mem(mdi_parent->get_ip_addr(), REG::GIGE_REG_STREAM_FILEPATH, path.toUtf8());
    if (result != 0) {
        // Never sent: no acknowledgement will follow, so the copy would wait for ever.
        copy_path_pending = false;
        KX_LOG_ERROR() << Q_FUNC_INFO
                       << QStringLiteral("Unable to write GIGE_REG_STREAM_FILEPATH to camera=%1, status=0x%2")
                              .arg(camera_text(), hex(static_cast<uint32_t>(result)));
        emit fault();
    }
}

// Has the camera send a lost piece again without leaving the transfer's state. A video save is
// narrowed to one frame by setting first, last and start alike; a file copy is set back to the
// given position.
void CameraStream::retry(uint32_t frame)
{
    KX_LOG_DEBUG() << Q_FUNC_INFO << "frame:" << frame << "current_state:" << current_state;
    uint32_t control_value = 0;
    if (current_state == STATE_SAVE_VIDEO) {
        write_register(REG::GIGE_REG_STREAM_CONTROL, STREAM_CONTROL_STOP);
        write_register(REG::FIRST_FRAME, frame);
        write_register(REG::LAST_FRAME, frame);
        write_register(REG::START_FRAME, frame);
        control_value = STREAM_CONTROL_SAVE_RANGE;
    } else if (current_state == STATE_COPY_FILES) {
        write_register(REG::GIGE_REG_STREAM_CONTROL, STREAM_CONTROL_STOP);
        write_register(REG::COPY_POSITION, frame);
        control_value = STREAM_CONTROL_COPY_FILE;
    } else {
        KX_LOG_ERROR() << Q_FUNC_INFO << "Wrong stream state:" << current_state;
        return;
    }
    write_register(REG::GIGE_REG_STREAM_CONTROL, control_value);
    pending_control_write = control_value;
    // The stop and restart are part of the save or copy: the stop's read-back must not end it.
    retry_restart_pending = true;
    busy_retry_counter = 0;
    timeout_counter = 0;
    timeout_frames_received = 0;
    // Started without an interval, the timer runs again with the one it had before.
    if (frame_timer)
        frame_timer->start();
}

// Negative delays become 0. The wanted delay is kept in frame_delay even while the window is
// inactive, when active_delay sends the camera INACTIVE_FRAME_DELAY_MS in its place.
void CameraStream::set_frame_delay(int delay_ms)
{
    if (!mdi_parent)
        return;
    frame_delay = static_cast<uint32_t>(std::max(delay_ms, 0));
    write_register(REG::GIGE_REG_STREAM_FRAME_DELAY, active_delay(frame_delay));
}

// Takes the activity from its argument, not from the window as active_delay does. It writes only
// when the cached register differs from the wanted value, which spares the camera repeated writes.
void CameraStream::update_frame_delay(bool active)
{
    if (!mdi_parent || mdi_parent->is_offline())
        return;
    if (current_state != STATE_LIVE && current_state != STATE_PLAYBACK)
        return;
    const uint32_t wanted = active ? frame_delay : INACTIVE_FRAME_DELAY_MS;
    if (mdi_parent->read_camera_cache(REG::GIGE_REG_STREAM_FRAME_DELAY, nullptr) != wanted)
        write_register(REG::GIGE_REG_STREAM_FRAME_DELAY, wanted);
}

// ---------------------------------------------------------------------------------------------
// Frames and queries

std::unique_ptr<KX_MEMPOOL::KxImageBuffer> CameraStream::image_take_first()
{
    StreamReceiverPort* receiver = streamer();
    if (!receiver)
        return nullptr;
    std::unique_ptr<KX_MEMPOOL::KxImageBuffer> buffer = receiver->image_take_first();
    if (buffer) {
        const QString info = QStringLiteral("[CameraStream::image_take_first()]");
        buffer->LogMyId(&info);
    } else {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "RESOURCE EMPTY:  imageBufferPtr was nullptr!";
    }
    return buffer;
}

// With the receiver gone, after detach() for one, the buffer is destroyed here instead of being
// handed back.
void CameraStream::image_release(std::unique_ptr<KX_MEMPOOL::KxImageBuffer> buffer)
{
    if (StreamReceiverPort* receiver = streamer()) {
        receiver->image_release(std::move(buffer));
        return;
    }
    KX_LOG_DEBUG() << Q_FUNC_INFO
                   << "!![RESOURCE LEAK]!! zsp_streamer is NULL!  This will recycle the memory data back to system pool anyway.";
    if (buffer) {
        const QString info = QStringLiteral("[CameraStream::image_release()]");
        buffer->LogMyId(&info);
    }
    buffer.reset();
}

bool CameraStream::is_paused() const
{
    StreamReceiverPort* receiver = streamer();
    return receiver ? receiver->is_paused() : true;
}

// Looks up the image type by state number: playback, state 5, gives STREAM_LIVE_IMAGE, and an
// unknown state gives STREAM_IDLE_IMAGE.
uint32_t CameraStream::get_stream_mode() const
{
    return is_known_state(current_state) ? kImageTypes[current_state] : STREAM_IDLE_IMAGE;
}

int CameraStream::get_image_count() const
{
    StreamReceiverPort* receiver = streamer();
    return receiver ? receiver->get_received_count() : 0;
}

QString CameraStream::state_to_string(uint32_t state)
{
    // Indexed by state number, so a new state has to be added here and in kImageTypes at the same
    // position.
    static const std::array<const char*, 11> names{
        "STATE_INIT",          "STATE_LINK_NEGOTIATE", "STATE_LIVE",       "STATE_PAUSE",
        "STATE_SINGLE_FRAME",  "STATE_PLAYBACK",       "STATE_SAVE_METADATA", "STATE_SAVE_SESSION",
        "STATE_SAVE_VIDEO",    "STATE_COPY_FILES",     "STATE_IDLE",
    };
    return is_known_state(state) ? QString::fromLatin1(names[state]) : QStringLiteral("UNKNOWN");
}

// ---------------------------------------------------------------------------------------------
// Applying a request

void CameraStream::customEvent(QEvent* event)
{
    // Posted requests arrive here from the event loop, so a transition starts after the code that
    // asked for it has returned.
    if (event->type() == StreamerStateEvent::EventType)
        machine(event);
}

// Applies one request. A move to another state first has to leave the present one; if the stream
// still runs, state_exit posts a pause and the request is recorded as waiting. From a running live
// view to playback that gives: playback recorded, pause entered, stop confirmed, playback posted
// again and entered.
void CameraStream::machine(QEvent* event)
{
    auto* request = static_cast<StreamerStateEvent*>(event);
    const uint32_t requested = request->requested_state();
    if (!streamer() && !detaching) {
        drop_request(requested);
        return;
    }
    if (!is_known_state(requested)) {
        KX_LOG_WARN() << Q_FUNC_INFO << "Unknown stream state requested:" << requested;
        return;
    }
    if (requested == STATE_LINK_NEGOTIATE && !size_test_running) {
        // The next length of a test that was cut short meanwhile.
        KX_LOG_DEBUG() << Q_FUNC_INFO << "Packet-size test request after the test ended ignored.";
        return;
    }
    if (requested != current_state) {
        KX_LOG_TRACE() << Q_FUNC_INFO << "current state:" << state_to_string(current_state)
                       << "next_state:" << state_to_string(requested);
        // With a request already waiting, state_exit is skipped. That lets through the pause
        // posted for the waiting request, and later the waiting request itself.
        if (!pending_transition && !state_exit(requested)) {
            pending_transition = true;
            next_state = requested;
            next_params = request->take_params();
            return;
        }
    }
    if (!transition_ok(requested)) {
        KX_LOG_WARN() << Q_FUNC_INFO
                      << QStringLiteral("Transition from current_state [%1] to next_state [%2] not allowed.")
                             .arg(current_state)
                             .arg(requested);
        drop_request(requested);
        return;
    }
    if (needs_params(requested) && !request->params()) {
        KX_LOG_ERROR() << Q_FUNC_INFO << "Request without parameters for" << state_to_string(requested);
        drop_request(requested);
        return;
    }
    // Done before the entry program runs, so that the working packet size is written to the camera
    // before the new state's own registers.
    if (current_state == STATE_LINK_NEGOTIATE && requested != STATE_LINK_NEGOTIATE)
        cut_size_test_short(requested);
    state_enter(requested, request->params());
}

void CameraStream::drop_request(uint32_t requested)
{
    // A raw-metadata request that is never entered must give up its place at the head of the hub's
    // queue, or the other cameras' requests would wait behind it for ever.
    if (requested == STATE_SAVE_METADATA && current_state != STATE_SAVE_METADATA) {
        if (StreamHubPort* port = hub())
            port->stream_dequeue(this);
    }
}

// True when the requested state may be entered now; false when the stream has to stop first and a
// pause has been posted for that.
bool CameraStream::state_exit(uint32_t next)
{
    switch (current_state) {
    case STATE_SINGLE_FRAME:
        kill_timer(single_frame_timer);
        return state_streaming_exit(next);
    case STATE_LIVE:
    case STATE_PLAYBACK:
    case STATE_SAVE_SESSION:
    case STATE_SAVE_VIDEO:
    case STATE_COPY_FILES:
        return state_streaming_exit(next);
    case STATE_SAVE_METADATA:
        return state_save_metadata_exit(next);
    default: // INIT, LINK_NEGOTIATE, PAUSE, IDLE
        return true;
    }
}

bool CameraStream::state_save_metadata_exit(uint32_t next)
{
    stop_frame_timer();
    StreamHubPort* port = hub();
    if (!port) {
        KX_LOG_ERROR() << Q_FUNC_INFO << "No comms pointer!";
        return true;
    }
    // Leaving raw metadata gives up the place in the hub's queue at once, without waiting for the
    // stream to stop.
    port->stream_dequeue(this);
    return state_streaming_exit(next);
}

// A pause needs no other pause before it, and a paused or missing receiver has nothing to stop. A
// closing window does not wait for the confirmation: the stop is sent at once and the exit
// succeeds.
bool CameraStream::state_streaming_exit(uint32_t next)
{
    StreamReceiverPort* receiver = streamer();
    if (!receiver || receiver->is_paused() || next == STATE_PAUSE)
        return true;
    if (!mdi_parent || is_closing()) {
        state_pause_enter();
        return true;
    }
    post_request(STATE_PAUSE);
    return false;
}

// States 4 to 9, single frame to file copy, can be entered from a pause or from themselves, and
// not while a different request waits, unless that is a pause. The other states are allowed from
// anywhere.
bool CameraStream::transition_ok(uint32_t next) const
{
    if (next < STATE_SINGLE_FRAME || next > STATE_COPY_FILES)
        return true;
    if (current_state != next && current_state != STATE_PAUSE) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "current_state:" << current_state;
        return false;
    }
    if (pending_transition && next_state != next && next_state != STATE_PAUSE) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "pending_transition && next_state:" << next_state
                       << "current_state:" << current_state;
        return false;
    }
    return true;
}

// The entry programs of these states dereference their parameters, so machine() must stop a
// request without them. A file copy needs none, as its path is already in the camera.
bool CameraStream::needs_params(uint32_t state)
{
    return state == STATE_LINK_NEGOTIATE || (state >= STATE_SINGLE_FRAME && state <= STATE_SAVE_VIDEO);
}

// Runs the entry program while current_state still holds the old state; state_single_frame_enter
// and on_stream_stopped depend on that. Afterwards it clears the records that this entry fulfils
// and makes next the current state, even when the entry program returned early.
void CameraStream::state_enter(uint32_t next, const STREAM_EVENT_PARAMS* params)
{
    switch (next) {
    case STATE_INIT:
        state_init_enter();
        break;
    case STATE_LINK_NEGOTIATE:
        state_link_negotiate_enter(*params);
        break;
    case STATE_LIVE:
        state_live_enter();
        break;
    case STATE_PAUSE:
        if (current_state != STATE_PAUSE)
            state_pause_enter();
        break;
    case STATE_SINGLE_FRAME:
        state_single_frame_enter(*params);
        break;
    case STATE_PLAYBACK:
        state_playback_enter(*params);
        break;
    case STATE_SAVE_METADATA:
        state_save_metadata_enter(*params);
        break;
    case STATE_SAVE_SESSION:
        state_save_session_enter(*params);
        break;
    case STATE_SAVE_VIDEO:
        state_save_video_enter(*params);
        break;
    case STATE_COPY_FILES:
        state_copy_files_enter();
        break;
    case STATE_IDLE:
        state_stop();
        break;
    default:
        break;
    }
    // Cleared when the awaited state itself is entered; the pause on the way there must leave the
    // record alone.
    if (pending_transition && next_state == next) {
        pending_transition = false;
        next_state = STATE_IDLE;
        next_params.reset();
    }
    if (reinit_pending && reinit_state == next)
        reinit_pending = false;
    retry_restart_pending = false;
    current_state = next;
    frames_received = 0;
}

// ---------------------------------------------------------------------------------------------
// Entry programs

void CameraStream::state_init_enter()
{
    // Tells the camera where to send its packets. The packet delay is written last because its
    // acknowledgement, in write_complete, starts the packet-size test. When is_vardo() is false
    // there is no test: the largest size is taken, and the pause and ready() follow directly.
    StreamReceiverPort* receiver = streamer();
    if (!receiver || !mdi_parent)
        return;
    if (!mdi_parent->get_camera_info()) {
        KX_LOG_ERROR() << Q_FUNC_INFO << "No KX_CAMERA_INFO pointer!";
        return;
    }
    if (mdi_parent->is_vardo()) {
        write_register(REG::SCDA0_DESTINATION, receiver->get_local_address().toIPv4Address());
        write_register(REG::SCP0_PORT, static_cast<uint32_t>(receiver->get_local_port()));
        write_register(REG::GIGE_REG_SCPD0, camera_packet_delay());
        return;
    }
    packet_size = LARGEST_PACKET_BYTES;
    post_request(STATE_PAUSE);
    KX_LOG_INFO() << "(FAKED) Successfully negotiated with" << camera_text() << "PktLen:" << packet_size << "bytes";
    emit ready();
}

// Tests one packet length, which travels in first_frame. A length beyond the limit ends the test
// with the previous length still in packet_size. Otherwise the camera is told to fire a test
// packet that must not be fragmented: if it is too long for the path it is lost, and
// test_packet_timer runs out.
void CameraStream::state_link_negotiate_enter(const STREAM_EVENT_PARAMS& params)
{
    if (!streamer() || !mdi_parent)
        return;
    const uint32_t length = params.first_frame;
    if (length > LARGEST_PACKET_BYTES) {
        test_complete(false);
        return;
    }
    packet_size = length;
    write_register(REG::SCPS0_PACKET_SIZE, length | PACKET_FIRE_TEST | PACKET_DO_NOT_FRAGMENT);
    kill_timer(test_packet_timer);
    test_packet_timer = startTimer(scaled(TEST_PACKET_TIMEOUT_MS), Qt::CoarseTimer);
}

void CameraStream::state_live_enter()
{
    StreamReceiverPort* receiver = streamer();
    if (!receiver || !mdi_parent) {
        KX_LOG_ERROR() << Q_FUNC_INFO << "zsp_streamer or mdi_parent are null";
        return;
    }
    const KX_COMM::KX_CAMERA_INFO* info = mdi_parent->get_camera_info();
    if (!info) {
        KX_LOG_ERROR() << Q_FUNC_INFO << "No KX_CAMERA_INFO pointer!";
        return;
    }
    if (!info->auto_live) {
        post_request(STATE_PAUSE);
        return;
    }
    // A receiver that is already running keeps its settings and just gets a fresh watch. Otherwise
    // the receiver is started before the camera, so that the first packets find it listening.
    if (receiver->is_paused()) {
        write_register(REG::SCPS0_PACKET_SIZE, packet_size | PACKET_DO_NOT_FRAGMENT);
        write_register(REG::GIGE_REG_SCPD0, info->pkt_delay);
        write_register(REG::GIGE_REG_STREAM_FRAME_DELAY, active_delay(frame_delay));
        write_register(REG::GIGE_REG_STREAM_FORMAT, GIGE_STREAM_FORMAT_JPEG);
        start_receiver();
        control(STREAM_CONTROL_LIVE);
    }
    watch(LIVE_WATCH_MS);
}

// Stops the camera and the receiver. If the receiver is paused already, the pause is confirmed on
// the spot; otherwise on_stream_stopped follows from the camera's read-back of the stop.
void CameraStream::state_pause_enter()
{
    stop_frame_timer();
    stop_resends = 0;
    StreamReceiverPort* receiver = streamer();
    if (!receiver || receiver->is_paused()) {
        on_stream_stopped();
        return;
    }
    if (!mdi_parent)
        return;
    control(STREAM_CONTROL_STOP);
    receiver->stop_stream();
}

// From a pause this sets up the whole transfer for one frame. In the single-frame state the camera
// runs in that mode already, so a new START_FRAME is enough. From other states no register is
// written.
void CameraStream::state_single_frame_enter(const STREAM_EVENT_PARAMS& params)
{
    if (!mdi_parent || !frame_timer)
        return;
    const uint32_t frame = params.first_frame;
    if (current_state == STATE_SINGLE_FRAME) {
        write_register(REG::START_FRAME, frame);
        kill_timer(single_frame_timer);
    } else if (current_state == STATE_PAUSE) {
        if (mdi_parent->is_offline())
            return;
        if (!mdi_parent->get_camera_info()) {
            KX_LOG_ERROR() << Q_FUNC_INFO << "No KX_CAMERA_INFO pointer!";
            return;
        }
        start_receiver();
        write_register(REG::SCPS0_PACKET_SIZE, packet_size | PACKET_DO_NOT_FRAGMENT);
        write_register(REG::GIGE_REG_SCPD0, camera_packet_delay());
        write_register(REG::GIGE_REG_STREAM_FRAME_DELAY, 0);
        write_register(REG::FIRST_FRAME, frame);
        write_register(REG::LAST_FRAME, frame);
        write_register(REG::START_FRAME, frame);
        write_register(REG::FRAME_STEP, 1);
        write_register(REG::GIGE_REG_STREAM_FORMAT, GIGE_STREAM_FORMAT_JPEG);
        control(STREAM_CONTROL_SINGLE_FRAME);
    } else {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "Cannot single step from the current state:" << current_state;
        return;
    }
    // Two time limits start here. single_frame_timer returns the stream to pause, whether or not
    // the frame came; the frame watch, if it runs out first, makes frame_timeout emit timeout().
    single_frame_received = false;
    late_single_frame = false;
    single_frame_timer = startTimer(scaled(SINGLE_FRAME_TIMEOUT_MS), Qt::CoarseTimer);
    watch(SINGLE_FRAME_WATCH_MS);
}

void CameraStream::state_playback_enter(const STREAM_EVENT_PARAMS& params)
{
    if (!mdi_parent) {
        KX_LOG_WARN() << Q_FUNC_INFO << "No MDI parent or main window.";
        return;
    }
    // Playback runs without a frame watch: the timer is stopped here and not started again, and
    // zsp_image_received restarts it only if it was running.
    stop_frame_timer();
    start_receiver();
    write_register(REG::GIGE_REG_STREAM_FRAME_DELAY, active_delay(params.frame_delay));
    write_register(REG::GIGE_REG_STREAM_FORMAT, GIGE_STREAM_FORMAT_JPEG);
    // A resume leaves the camera's playback period and frame range as they are.
    if (params.playback_mode == STREAM_CONTROL_RESUME_PLAYBACK) {
        control(STREAM_CONTROL_RESUME_PLAYBACK);
        return;
    }
    write_register(REG::PLAYBACK_PERIOD, params.frame_period);
    write_frame_range(params);
    control(STREAM_CONTROL_PLAY_RANGE);
}

void CameraStream::state_save_metadata_enter(const STREAM_EVENT_PARAMS& params)
{
    stop_frame_timer();
    start_receiver();
    write_register(REG::SCPS0_PACKET_SIZE, packet_size | PACKET_DO_NOT_FRAGMENT);
    write_frame_range(params);
    // The delay comes from the request and is not replaced by the inactive one, so the transfer
    // keeps its pace in a background window.
    write_register(REG::GIGE_REG_STREAM_FRAME_DELAY, params.frame_delay);
    control(STREAM_CONTROL_RAW_METADATA);
    watch(METADATA_WATCH_MS);
}

void CameraStream::state_save_session_enter(const STREAM_EVENT_PARAMS& params)
{
    start_receiver();
    write_register(REG::FIRST_FRAME, params.first_frame);
    write_register(REG::LAST_FRAME, params.last_frame);
    write_register(REG::GIGE_REG_STREAM_FRAME_DELAY, 0);
    write_register(REG::COPY_POSITION, 0);
    control(STREAM_CONTROL_SESSION);
    watch(SESSION_WATCH_MS);
}

void CameraStream::state_save_video_enter(const STREAM_EVENT_PARAMS& params)
{
    start_receiver();
    write_frame_range(params);
    write_register(REG::GIGE_REG_STREAM_FRAME_DELAY, params.frame_delay);
    if (params.stream_format == GIGE_STREAM_FORMAT_AVI || params.stream_format == GIGE_STREAM_FORMAT_MP4) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "Writing to GIGE_REG_STREAM_FORMAT FOR AVI OR MP4: "
                       << KxSaver::cameraStreamFormatToQString(GIGE_STREAM_FORMAT_JPEG);
        write_register(REG::GIGE_REG_STREAM_FORMAT, GIGE_STREAM_FORMAT_JPEG);
    } else {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "Writing to GIGE_REG_STREAM_FORMAT: "
                       << KxSaver::cameraStreamFormatToQString(params.stream_format);
        write_register(REG::GIGE_REG_STREAM_FORMAT, params.stream_format);
    }
    control(STREAM_CONTROL_SAVE_RANGE);
    watch(SAVE_VIDEO_WATCH_MS);
}

void CameraStream::state_copy_files_enter()
{
    start_receiver();
    write_register(REG::GIGE_REG_STREAM_FRAME_DELAY, 0);
    write_register(REG::COPY_POSITION, 0);
    control(STREAM_CONTROL_COPY_FILE);
    watch(COPY_WATCH_MS);
}

void CameraStream::state_stop()
{
    // Sets the stream channel's port to 0, after a stop if the receiver still runs. After a
    // live-view fault it also starts over: STATE_INIT is posted, and reinit_pending stays set so
    // that on_stream_stopped can later note the live view as waiting.
    StreamReceiverPort* receiver = streamer();
    if (receiver && !receiver->is_paused())
        state_pause_enter();
    if (mdi_parent) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "Tell camera to stop streaming";
        write_register(REG::SCP0_PORT, 0);
    }
    if (reinit_pending && mdi_parent) {
        KX_LOG_INFO() << Q_FUNC_INFO << "Re-initialize the stream";
        post_request(STATE_INIT);
        emit fault();
    }
}

// ---------------------------------------------------------------------------------------------
// Confirmations

void CameraStream::handle_stream_control()
{
    // Takes the camera's mode from the cached register and turns it into a confirmed stop or
    // start. Modes other than stop, live and play range send no signal and release no waiting
    // request.
    if (!mdi_parent)
        return;
    const uint32_t value = mdi_parent->read_camera_cache(REG::GIGE_REG_STREAM_CONTROL, nullptr);
    const uint32_t mode = value & ~STREAM_CONTROL_FLOW_BITS;
    if (mode == STREAM_CONTROL_STOP && retry_restart_pending
        && (current_state == STATE_SAVE_VIDEO || current_state == STATE_COPY_FILES)) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "Stop of a frame retry confirmed; state" << current_state << "goes on.";
        return;
    }
    if (mode != STREAM_CONTROL_STOP)
        retry_restart_pending = false;
    // For play range, bit 0x4 is masked along with the flow bits, so a value that differs from it
    // in that bit alone also counts as streaming.
    if (mode == STREAM_CONTROL_STOP)
        on_stream_stopped();
    else if (mode == STREAM_CONTROL_LIVE)
        on_stream_started();
    else if ((value & ~(STREAM_CONTROL_FLOW_BITS | 0x4u)) == STREAM_CONTROL_PLAY_RANGE)
        emit streaming();
}

// Ends the wait for a stop by posting the waiting request again. With none waiting, the state to
// return to after a fault becomes the waiting request, but it is only recorded here; a later
// confirmation posts it.
void CameraStream::on_stream_stopped()
{
    if (current_state != STATE_IDLE)
        emit paused();
    if (pending_transition) {
        repost_waiting_request();
    } else if (reinit_pending) {
        pending_transition = true;
        next_state = reinit_state;
        next_params.reset();
        reinit_pending = false;
    }
}

void CameraStream::on_stream_started()
{
    emit streaming();
    if (pending_transition)
        repost_waiting_request();
}

void CameraStream::repost_waiting_request()
{
    // The machine keeps its own record until the request is entered: a request that is posted
    // again by a later confirmation still carries its parameters.
    post_request(next_state, next_params ? std::make_unique<STREAM_EVENT_PARAMS>(*next_params) : nullptr);
}

// ---------------------------------------------------------------------------------------------
// Slots of the receiver and the hub

void CameraStream::zsp_socket_is_ready(uint32_t ip_addr)
{
    if (!is_own_camera(ip_addr))
        return;
    StreamReceiverPort* receiver = streamer();
    if (receiver && receiver->is_ready())
        post_request(STATE_INIT);
    else
        KX_LOG_ERROR() << Q_FUNC_INFO << "zsp_streamer is not initialized";
}

// A test packet that passes raises the length by one step. Header bytes are added because the
// length counts the whole IP packet: with 28 of them, a 1472-byte datagram passes the test for
// 1500. The 64-bit sum cannot wrap round.
void CameraStream::zsp_test_packet_received(uint32_t datagram_bytes)
{
    // Only the test packet of the length under test passes its test: a datagram at least that long.
    // Whatever else the receiver takes in test mode (a stream the camera still sends from an earlier
    // session, a test packet that comes late or twice) passes no test and restarts nothing; it is
    // counted and summed up once when the test ends.
    if (test_packet_timer == 0 || current_state != STATE_LINK_NEGOTIATE
        || uint64_t { datagram_bytes } + IP_UDP_HEADER_BYTES < packet_size) {
        ++stray_test_datagrams;
        return;
    }
    // With the timer gone, a second copy of this packet is counted as stray.
    kill_timer(test_packet_timer);
    last_working_packet_size = packet_size;
    auto params = std::make_unique<STREAM_EVENT_PARAMS>();
    params->first_frame = packet_size + TEST_PACKET_STEP_BYTES;
    post_request(STATE_LINK_NEGOTIATE, std::move(params));
}

// Answers once for a late frame: the first call clears the mark, and the answer is true only
// within LATE_SINGLE_FRAME_MS of the missed time limit.
bool CameraStream::take_late_single_frame()
{
    if (!late_single_frame)
        return false;
    late_single_frame = false;
    return !late_single_frame_clock.hasExpired(LATE_SINGLE_FRAME_MS);
}

// The frame watch is stopped while the window handles the frame, so that slow handling is not
// taken for a missing frame. In live view, playback and transfers it is restarted with the same
// interval if it had been running.
void CameraStream::zsp_image_received()
{
    const bool was_running = frame_timer && frame_timer->isActive();
    stop_frame_timer();
    ++frames_received;
    if (current_state == STATE_SINGLE_FRAME)
        single_frame_received = true;
    emit image_received();
    // The window has taken the frame; a late single frame can only be a transfer's first.
    if (current_state != STATE_SAVE_VIDEO && current_state != STATE_SAVE_METADATA)
        late_single_frame = false;
    const bool watched = current_state == STATE_LIVE
        || (current_state >= STATE_PLAYBACK && current_state <= STATE_COPY_FILES);
    if (watched && was_running) {
        timeout_counter = 0;
        timeout_frames_received = 0;
        frame_timer->start();
    }
}

// A confirmed read-back also sets the count of repeated reads to 0, so the limit in
// reread_stream_control applies to losses in a row.
void CameraStream::read_complete(uint32_t ip_addr, uint32_t reg_addr)
{
    if (!is_own_camera(ip_addr) || reg_addr != REG::GIGE_REG_STREAM_CONTROL || is_closing())
        return;
    control_rereads = 0;
    handle_stream_control();
}

void CameraStream::write_status_failed(const char* register_name, uint32_t status) const
{
    KX_LOG_ERROR() << QStringLiteral("Unable to write %1 to camera=%2, status=0x%3")
                          .arg(QLatin1String(register_name), camera_text(), hex(status));
}

// Continues whatever waited for the register just written. A write can be answered and still be
// refused, so the status is taken from the hub before the next step; the port write is the one
// case here that does not look at it.
void CameraStream::write_complete(uint32_t ip_addr, uint32_t reg_addr)
{
    if (!is_own_camera(ip_addr))
        return;
    StreamHubPort* port = hub();
    if (!port) {
        KX_LOG_FATAL() << Q_FUNC_INFO << "No comms pointer!";
        return;
    }
    switch (reg_addr) {
    case REG::SCP0_PORT:
        // The port is also written in STATE_INIT; these two conditions pick out the write that
        // closes the channel.
        if (is_closing() && detaching) {
            detaching = false;
            emit detached();
        }
        break;
    case REG::GIGE_REG_SCPD0: {
        const uint32_t status = port->take_write_status(ip_addr, reg_addr);
        if (status != GEV_STATUS_SUCCESS) {
            write_status_failed("GIGE_REG_SCPD0", status);
            // The negotiation cannot go on: tell the window.
            if (current_state == STATE_INIT)
                emit fault();
        } else if (current_state == STATE_INIT) {
            // The receiver enters test mode before the first test length is requested. Live view
            // and single frames write this register too; the state check above keeps their
            // acknowledgements from starting a test.
            if (StreamReceiverPort* receiver = streamer())
                receiver->start_stream(true, camera_packet_delay());
            size_test_running = true;
            // One step below the first length, the same value that test_complete reaches when that
            // first test times out.
            last_working_packet_size = FIRST_TEST_PACKET_BYTES - TEST_PACKET_STEP_BYTES;
            stray_test_datagrams = 0;
            auto params = std::make_unique<STREAM_EVENT_PARAMS>();
            params->first_frame = FIRST_TEST_PACKET_BYTES;
            post_request(STATE_LINK_NEGOTIATE, std::move(params));
        }
        break;
    }
    case REG::GIGE_REG_STREAM_CONTROL: {
        const uint32_t status = port->take_write_status(ip_addr, reg_addr);
        KX_LOG_TRACE() << Q_FUNC_INFO
                       << QStringLiteral("pending_control_write: 0x%1 write_status: 0x%2").arg(hex(pending_control_write), hex(status));
        if (status == GEV_STATUS_SUCCESS) {
            if (!is_closing()) {
                // The cached value is dropped first, so that the read fetches what the camera
                // holds now; read_complete then confirms the start or stop. Once the window is
                // closing, no confirmation is asked for.
                port->invalidate_cache(ip_addr, reg_addr);
                port->start_read_reg(ip_addr, reg_addr);
            }
        } else if (status == GEV_STATUS_BUSY) {
            KX_LOG_DEBUG() << Q_FUNC_INFO << "Camera is busy, current_state:" << current_state;
            QTimer::singleShot(scaled(BUSY_RETRY_DELAY_MS), this, &CameraStream::retry_stream_control);
        } else if (status == GEV_STATUS_WRONG_CONFIG) {
            KX_LOG_DEBUG() << Q_FUNC_INFO << "Camera reports 'Wrong Config', current_state:" << current_state;
        } else {
            write_status_failed("GIGE_REG_STREAM_CONTROL", status);
            retry_restart_pending = false;
            if (!is_closing())
                error_handler();
        }
        break;
    }
    case REG::GIGE_REG_STREAM_FILEPATH: {
        const uint32_t status = port->take_write_status(ip_addr, reg_addr);
        // Kept aside because the flag is cleared on both outcomes, while fault() is due only if a
        // copy was still waiting.
        const bool requested = copy_path_pending;
        copy_path_pending = false;
        if (status == GEV_STATUS_SUCCESS) {
            post_request(STATE_COPY_FILES);
        } else {
            write_status_failed("GIGE_REG_STREAM_FILEPATH", status);
            if (requested)
                emit fault();
        }
        break;
    }
    case REG::GIGE_REG_STREAM_FRAME_DELAY: {
        const uint32_t status = port->take_write_status(ip_addr, reg_addr);
        if (status == GEV_STATUS_SUCCESS) {
            if (!is_closing())
                port->start_read_reg(ip_addr, reg_addr);
        } else {
            write_status_failed("GIGE_REG_STREAM_FRAME_DELAY", status);
        }
        break;
    }
    default:
        break;
    }
}

// Handles an answer that did not come. Among reads the stream control register alone matters, as
// it carries the confirmation. For writes each case ends the wait of its step by a new attempt,
// the error handler or fault().
void CameraStream::msg_timeout_event(uint32_t ip_addr, uint32_t reg_addr, bool read_op)
{
    if (!is_own_camera(ip_addr))
        return;
    if (read_op) {
        if (reg_addr == REG::GIGE_REG_STREAM_CONTROL)
            reread_stream_control();
        return;
    }
    switch (reg_addr) {
    case REG::GIGE_REG_STREAM_CONTROL:
        KX_LOG_DEBUG() << Q_FUNC_INFO << "Timeout for GIGE_REG_STREAM_CONTROL";
        if (!resend_unconfirmed_stop())
            error_handler();
        break;
    case REG::GIGE_REG_SCPD0:
        if (current_state == STATE_INIT) {
            KX_LOG_ERROR() << Q_FUNC_INFO << "Timeout for GIGE_REG_SCPD0, camera=" << camera_text();
            emit fault();
        }
        break;
    case REG::GIGE_REG_STREAM_FILEPATH:
        if (copy_path_pending) {
            copy_path_pending = false;
            KX_LOG_ERROR() << Q_FUNC_INFO << "Timeout for GIGE_REG_STREAM_FILEPATH, camera=" << camera_text();
            emit fault();
        }
        break;
    default:
        break;
    }
}

bool CameraStream::resend_unconfirmed_stop()
{
    // A stop whose acknowledgement was lost or came too late leaves the pause unconfirmed, and a
    // request for the pause changes nothing while the state is already STATE_PAUSE: the window
    // would wait for ever. The stop is sent again (it changes nothing on a camera that did stop),
    // a bounded number of times, and its read-back confirms the pause.
    if (current_state != STATE_PAUSE || pending_control_write != STREAM_CONTROL_STOP || !mdi_parent
        || is_closing() || mdi_parent->is_offline() || stop_resends >= BUSY_RETRY_LIMIT)
        return false;
    ++stop_resends;
    KX_LOG_DEBUG() << Q_FUNC_INFO << "The stop was not acknowledged; sending it again.";
    // Written directly, not through control(), which would set the busy count back to zero.
    write_register(REG::GIGE_REG_STREAM_CONTROL, STREAM_CONTROL_STOP);
    return true;
}

void CameraStream::reread_stream_control()
{
    // The read-back confirms a start or a stop; without it the state would wait for ever. A lost
    // read-back is asked for again, a bounded number of times.
    StreamHubPort* port = hub();
    if (!port || !mdi_parent || is_closing() || mdi_parent->is_offline() || control_rereads >= BUSY_RETRY_LIMIT)
        return;
    ++control_rereads;
    KX_LOG_DEBUG() << Q_FUNC_INFO << "The stream control read-back was lost; reading it again.";
    port->invalidate_cache(mdi_parent->get_ip_addr(), REG::GIGE_REG_STREAM_CONTROL);
    port->start_read_reg(mdi_parent->get_ip_addr(), REG::GIGE_REG_STREAM_CONTROL);
}

// Sends the refused control value again while the state still calls for it: states 2 to 6, which
// include the pause with its stop, the video save and the file copy. With a limit of 3, three
// calls write it again and the fourth gives up.
void CameraStream::retry_stream_control()
{
    const bool retried_state = (current_state >= STATE_LIVE && current_state <= STATE_SAVE_METADATA)
        || current_state == STATE_SAVE_VIDEO || current_state == STATE_COPY_FILES;
    if (!retried_state)
        return;
    ++busy_retry_counter;
    if (busy_retry_counter <= BUSY_RETRY_LIMIT) {
        write_register(REG::GIGE_REG_STREAM_CONTROL, pending_control_write);
        return;
    }
    KX_LOG_WARN() << Q_FUNC_INFO
                  << QStringLiteral("busy_retry_counter exceeded! pending_control_write = 0x%1").arg(hex(pending_control_write));
    stop_frame_timer();
    retry_restart_pending = false;
    // Called before the state becomes idle, since paused() is not emitted in STATE_IDLE. A request
    // posted again here already travels in its own event, so clearing the record below does not
    // take it back.
    on_stream_stopped();
    pending_transition = false;
    reinit_pending = false;
    next_state = STATE_IDLE;
    next_params.reset();
    current_state = STATE_IDLE;
}

// ---------------------------------------------------------------------------------------------
// Errors and negotiation

void CameraStream::error_handler()
{
    // A transfer (metadata, session, save, copy) is ended by its watch, whose time-out the window
    // turns into the report of what was lost: that watch goes on. Every other state's ends here.
    const bool transfer = current_state == STATE_SAVE_METADATA || current_state == STATE_SAVE_SESSION
        || current_state == STATE_SAVE_VIDEO || current_state == STATE_COPY_FILES;
    if (!transfer)
        stop_frame_timer();
    kill_timer(single_frame_timer);
    kill_timer(test_packet_timer);
    if (!mdi_parent || is_closing() || mdi_parent->is_offline())
        return;
    switch (current_state) {
    case STATE_LIVE:
        // Live view is rebuilt from the start: idle first, then state_stop posts STATE_INIT. The
        // event is handled later, so the two fields below are set in time.
        post_request(STATE_IDLE);
        reinit_pending = true;
        reinit_state = STATE_LIVE;
        break;
    case STATE_PAUSE:
    case STATE_SINGLE_FRAME:
    case STATE_PLAYBACK:
        KX_LOG_TRACE() << Q_FUNC_INFO << "setup to transition from IDLE stream_state:" << current_state
                       << "to PAUSE(3).";
        post_request(STATE_PAUSE);
        break;
    case STATE_INIT:
    case STATE_LINK_NEGOTIATE:
    case STATE_IDLE:
        reinit_pending = false;
        break;
    default: // metadata, session, save video, copy: their watches end them
        break;
    }
}

// Settles on a packet size. On a time-out the length under test has failed and the one before it
// stands: with a step of 100, a lost 1500 gives 1400. When the limit was passed instead,
// packet_size already holds the last good length.
void CameraStream::test_complete(bool timed_out)
{
    StreamReceiverPort* receiver = streamer();
    if (!receiver || !mdi_parent)
        return;
    if (timed_out)
        packet_size -= TEST_PACKET_STEP_BYTES;
    // Ended before the pause is handled, so that machine() does not cut the same test short and
    // ready() is emitted once.
    end_size_test();
    // The camera keeps the last length tested, which may be one that never arrived: every state
    // that does not write the packet size itself would stream in packets that are lost.
    write_register(REG::SCPS0_PACKET_SIZE, packet_size | PACKET_DO_NOT_FRAGMENT);
    receiver->stop_stream();
    post_request(STATE_PAUSE);
    KX_LOG_INFO() << "Successfully negotiated with" << camera_text() << "PktLen:" << packet_size << "bytes";
    emit ready();
}

void CameraStream::cut_size_test_short(uint32_t next)
{
    if (!size_test_running)
        return;
    // A pause, a stop or a re-initialisation ends the test early. The camera holds the length under
    // test (do not fragment), which may never have arrived: a transfer started now would send
    // packets the network cannot carry. The last length that arrived is put back, as at the
    // test's end.
    kill_timer(test_packet_timer);
    packet_size = last_working_packet_size;
    end_size_test();
    write_register(REG::SCPS0_PACKET_SIZE, packet_size | PACKET_DO_NOT_FRAGMENT);
    if (StreamReceiverPort* receiver = streamer())
        receiver->stop_stream();
    KX_LOG_INFO() << "Packet-size test cut short with" << camera_text() << "PktLen:" << packet_size << "bytes";
    // The length stands, as after a whole test; a stop or a new set-up of the channel has none.
    if (next != STATE_INIT && next != STATE_IDLE)
        emit ready();
}

void CameraStream::end_size_test()
{
    size_test_running = false;
    if (stray_test_datagrams > 0) {
        KX_LOG_DEBUG() << "Packet-size test with" << camera_text() << "ignored" << stray_test_datagrams
                       << "datagrams that were no test packet of the length under test.";
        stray_test_datagrams = 0;
    }
}

// Timers from startTimer repeat, so both are killed as they fire. A stopped timer's field is 0,
// which the id test keeps from matching.
void CameraStream::timerEvent(QTimerEvent* event)
{
    const int id = event->timerId();
    if (id != 0 && id == test_packet_timer) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "Test packet timeout." << packet_size << "bytes must be too long.";
        kill_timer(test_packet_timer);
        test_complete(true);
    } else if (id != 0 && id == single_frame_timer) {
        kill_timer(single_frame_timer);
        if (current_state == STATE_SINGLE_FRAME && !single_frame_received) {
            KX_LOG_DEBUG() << Q_FUNC_INFO << camera_text() << "single frame not come in time; it may come late";
            // Starts the period in which take_late_single_frame still accepts the frame as the one
            // asked for.
            late_single_frame = true;
            late_single_frame_clock.start();
        }
        pause();
    }
}

// ---------------------------------------------------------------------------------------------
// Frame time-outs

void CameraStream::frame_timeout()
{
    // Counts time-outs without a frame between them. The first notes the frame count; a later one
    // raises the counter, or sets it to 0 if frames have arrived since. With a limit of 3, a
    // silent stream is given up at the fourth time-out. The state's handler decides whether to
    // watch again.
    stop_frame_timer();
    if (timeout_counter == 0) {
        timeout_counter = 1;
        timeout_frames_received = frames_received;
    } else {
        ++timeout_counter;
        if (frames_received > timeout_frames_received) {
            KX_LOG_DEBUG() << Q_FUNC_INFO << "TIMEOUT COUNT RESET DUE TO ZSP SOCKET RECEIPT."
                           << "frames_received: " << frames_received
                           << "timeout_frames_received: " << timeout_frames_received;
            timeout_counter = 0;
            timeout_frames_received = 0;
        }
    }
    switch (current_state) {
    case STATE_LIVE:
        live_timeout();
        break;
    case STATE_PAUSE:
        KX_LOG_ERROR() << Q_FUNC_INFO << "We are in STATE_PAUSE but frame_timer is running!";
        timeout_counter = 0;
        timeout_frames_received = 0;
        break;
    case STATE_SAVE_METADATA:
        save_metadata_timeout();
        break;
    case STATE_SAVE_VIDEO:
        save_video_timeout();
        break;
    case STATE_COPY_FILES:
        copy_files_timeout();
        break;
    default:
        emit timeout();
        break;
    }
}

void CameraStream::live_timeout()
{
    if (!mdi_parent) {
        error_handler();
        return;
    }
    // A camera that is busy or waits for its sync input may have no frame to send, so its silence
    // is not counted.
    if (mdi_parent->is_sync_in_enabled() || mdi_parent->is_busy()
        || mdi_parent->sync_in_suspended_for(SYNC_IN_TOLERANCE_MS)) {
        timeout_counter = 0;
        timeout_frames_received = 0;
    }
    // For an offline camera error_handler stops the timers and posts nothing, so the watch ends
    // here.
    if (mdi_parent->is_offline() || timeout_counter > TIMEOUT_LIMIT) {
        error_handler();
        return;
    }
    rewatch(LIVE_WATCH_MS);
}

void CameraStream::save_metadata_timeout()
{
    if (!transfer_stalled(METADATA_WATCH_MS))
        return;
    if (timeout_counter > TIMEOUT_LIMIT) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "timeout_counter expired.";
        emit timeout();
        return;
    }
    KX_LOG_DEBUG() << Q_FUNC_INFO << "Retry:" << timeout_counter;
    rewatch(METADATA_WATCH_MS);
}

// Tells two kinds of silence apart. If the receiver holds the flow, the camera is waiting for this
// side: past the limit, frames in hand are announced again, and with none in hand the flow is
// resumed. If it does not, timeout() is emitted past the limit and the watch ends.
void CameraStream::save_video_timeout()
{
    if (!mdi_parent || mdi_parent->is_offline())
        return;
    StreamReceiverPort* receiver = streamer();
    if (!receiver)
        KX_LOG_ERROR() << Q_FUNC_INFO << "zsp_streamer does not exist!";
    const bool held = receiver && receiver->is_flow_paused();
    if (!held) {
        if (timeout_counter > SAVE_VIDEO_TIMEOUT_LIMIT) {
            emit timeout();
            return;
        }
        rewatch(SAVE_VIDEO_WATCH_MS);
        return;
    }
    if (timeout_counter > SAVE_VIDEO_TIMEOUT_LIMIT) {
        if (receiver->get_received_count() > 0) {
            KX_LOG_WARN() << Q_FUNC_INFO << "image_count:" << "true";
            emit image_received();
        } else {
            KX_LOG_WARN() << Q_FUNC_INFO << "No images in the pipeline. Force ZSP resume.";
            receiver->resume_stream();
        }
        timeout_counter = 0;
        timeout_frames_received = 0;
    }
    rewatch(SAVE_VIDEO_WATCH_MS);
}

// True leaves the next step to the caller, which emits timeout() or watches again. False needs
// nothing more: the watch has been restarted for a held flow, or it ends because the camera is
// offline or its window is missing.
bool CameraStream::transfer_stalled(int interval_ms)
{
    if (!mdi_parent || mdi_parent->is_offline())
        return false;
    // A receiver holding the flow is not a stall: the camera waits for us, so the count starts over.
    StreamReceiverPort* receiver = streamer();
    if (receiver && receiver->is_flow_paused()) {
        watch(interval_ms);
        return false;
    }
    return true;
}

void CameraStream::copy_files_timeout()
{
    if (!transfer_stalled(COPY_WATCH_MS))
        return;
    if (timeout_counter > TIMEOUT_LIMIT) {
        emit timeout();
        return;
    }
    rewatch(COPY_WATCH_MS);
}

// ---------------------------------------------------------------------------------------------
// Helpers

void CameraStream::post_request(uint32_t state, std::unique_ptr<STREAM_EVENT_PARAMS> params)
{
    // postEvent takes ownership of the event, which must therefore be on the heap, and returns
    // before it is handled. Equal priority keeps these requests in the order they were posted.
    QCoreApplication::postEvent(this, new StreamerStateEvent(state, std::move(params)), Qt::NormalEventPriority);
}

// Without a camera window the write is silently dropped. Its outcome comes later, in
// write_complete or msg_timeout_event.
void CameraStream::write_register(uint32_t reg, uint32_t value)
{
    if (mdi_parent)
        mdi_parent->write_camera_register(reg, value);
}

void CameraStream::write_frame_range(const STREAM_EVENT_PARAMS& params)
{
    write_register(REG::FIRST_FRAME, params.first_frame);
    write_register(REG::LAST_FRAME, params.last_frame);
    write_register(REG::START_FRAME, params.start_frame);
    write_register(REG::FRAME_STEP, params.frame_step);
}

// Remembers the value for a busy retry and for resend_unconfirmed_stop, and gives the new command
// its full number of attempts.
void CameraStream::control(uint32_t value)
{
    write_register(REG::GIGE_REG_STREAM_CONTROL, value);
    pending_control_write = value;
    busy_retry_counter = 0;
}

// Starts a new watch with fresh counts; rewatch goes on with the present ones.
void CameraStream::watch(int interval_ms)
{
    timeout_counter = 0;
    timeout_frames_received = 0;
    rewatch(interval_ms);
}

void CameraStream::rewatch(int interval_ms)
{
    if (frame_timer)
        frame_timer->start(scaled(interval_ms));
}

void CameraStream::stop_frame_timer()
{
    if (frame_timer)
        frame_timer->stop();
}

// Zero means no timer, so clearing the field makes a second call harmless and lets
// zsp_test_packet_received see that no length is under test.
void CameraStream::kill_timer(int& id)
{
    if (id != 0) {
        killTimer(id);
        id = 0;
    }
}

void CameraStream::start_receiver()
{
    if (StreamReceiverPort* receiver = streamer())
        receiver->start_stream(false, camera_packet_delay());
}

// A missing window is treated like an inactive one.
uint32_t CameraStream::active_delay(uint32_t delay_ms) const
{
    return mdi_parent && mdi_parent->is_active_camera_window() ? delay_ms : INACTIVE_FRAME_DELAY_MS;
}

uint32_t CameraStream::camera_packet_delay() const
{
    const KX_COMM::KX_CAMERA_INFO* info = mdi_parent ? mdi_parent->get_camera_info() : nullptr;
    return info ? info->pkt_delay : 0;
}

// The result is at least 1 ms: 500 ms at a scale of 0.001 would be cut to 0, and a Qt timer of 0
// fires on every pass of the event loop.
int CameraStream::scaled(int interval_ms) const
{
    return std::max(1, static_cast<int>(interval_ms * timing_scale));
}

bool CameraStream::is_own_camera(uint32_t ip_addr) const
{
    return mdi_parent && mdi_parent->get_camera_info() && ip_addr == mdi_parent->get_ip_addr();
}

bool CameraStream::is_closing() const
{
    return mdi_parent && mdi_parent->is_closing();
}

// Asked for at each use instead of being kept by callers, as the port can become invalid while
// this object still holds it.
StreamHubPort* CameraStream::hub() const
{
    return comm && comm->is_valid() ? comm.get() : nullptr;
}

StreamHubPort* CameraStream::hub_or_log(const char* signature) const
{
    StreamHubPort* port = hub();
    if (!port)
        KX_LOG_ERROR() << signature << "No comms pointer!";
    return port;
}

// Null after detach() and also when the receiver behind the port has become invalid, so callers
// test the result each time.
StreamReceiverPort* CameraStream::streamer() const
{
    return zsp_streamer && zsp_streamer->is_valid() ? zsp_streamer.get() : nullptr;
}

QString CameraStream::camera_text() const
{
    return mdi_parent ? mdi_parent->get_ip_string() : QStringLiteral("255.255.255.255");
}

} // namespace CAMERA_STREAM

#include "moc_CameraStream.cpp"
