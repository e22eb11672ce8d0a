#pragma once

#include "TransferCache.h"
#include "FrameProducer.h"
#include "FrameSource.h"
#include "RecordedCapture.h"
#include "TransferSources.h"
#include "StreamFaults.h"
#include "StreamSettings.h"
#include "SyntheticScene.h"

#include <QElapsedTimer>
#include <QHostAddress>
#include <QImage>
#include <QJsonObject>
#include <QObject>
#include <QPair>
#include <QTimer>

#include <cstdint>
#include <memory>
#include <optional>

namespace emu {

class CommandLog;
class EmulatedCamera;
class TcpStreamServer;
class UdpStreamer;

// The image stream of one emulated camera. It follows the camera's stream registers as the program
// writes them: 0xD314 mode 1 starts live view, 2 plays the range 0xE924..0xE928 back from 0xE918
// (looping, every 0xB808 ms), 6 resumes the playback where it stood, 3 streams the range once for
// saving, 4 sends the frame 0xE918 (a later write of 0xE918 alone sends that frame), 5 copies the
// media file named in buffer 0xD318 (from chunk 0xD518), 7 streams the per-frame metadata records of
// the range and 8 the whole session 0xE924..0xE928 (a frame source per mode; the recording is made
// on demand); 16 pauses and 32 resumes without changing the mode, 0 stops, and so does closing the
// stream channel (0x0D00 := 0, which also clears the pause); 0x0D04 with bit 31 fires
// a test packet (lost when larger than the configured path MTU). Frames go out one block at a time, over UDP to
// 0x0D18:0x0D00 paced by 0x0D08 (older generation) or over the TCP connection the receiver opened
// to port 3957 (newer), one frame every 0xE930 milliseconds (or the configured interval). A frame
// being sent when a pause or stop arrives is finished. The frames are made a few ahead on a worker
// threads (FrameProducer), so the control channel is answered while a frame or a block is made. Every frame sent, pause, resume, start,
// stop, test packet, connection and fault is written to the command log ("kind": "stream").
class StreamEngine : public QObject {
    Q_OBJECT

public:
    StreamEngine(EmulatedCamera* camera, CommandLog& log, const QPair<QHostAddress, int>& subnet,
        const QJsonObject& settings, QObject* parent);
    ~StreamEngine() override;

    // Reads the settings and opens the transport. False with a reason.
    bool start(QString* error);

    // Control channel: "stream_fault" (a rule), "clear_stream_faults", "stream_state".
    QJsonObject control(const QString& op, const QJsonObject& request, QString* error);
    QJsonObject state() const;
    // The live picture as the stream shows it now (the streamed size, the scene's look).
    QImage live_picture() const;

private:
    void register_written(uint32_t address, uint32_t value);
    // 0xC304 and 0xC7D4: the record block is filled before the camera answers the next command.
    void frame_register_written(uint32_t address, uint32_t value);
    void settle_single_frame(uint32_t address, uint32_t value);
    void stream_control_written(uint32_t value);
    void stream_channel_closed();
    void fire_test_packet(uint32_t value);
    void schedule(int delay_ms);
    void pump();
    bool may_send() const;
    int frame_interval_ms() const;
    // The stream fault resize: the frame cut short or drawn at another size (logged frame_resized).
    void resize_frame(StreamFrame& frame, const StreamFaultRule& rule);
    void send_udp(const StreamFrame& frame, QList<StreamFaultRule> faults);
    void send_tcp(const StreamFrame& frame, const QList<StreamFaultRule>& faults);
    void frame_sent(QJsonObject entry);
    void udp_block_sent(int datagrams, const QString& error);
    std::optional<QPair<QHostAddress, uint16_t>> udp_destination(QString* error) const;
    std::unique_ptr<FrameSource> source_for_mode(uint32_t mode);
    FrameRange range_registers() const;
    // Modes 2 and 6, and how they end (looping, or once through with the camera's playback).
    bool is_playback() const;
    RangeFrameSource::Run playback_run() const;
    // The recording as the registers describe it now: geometry 0xD300 x 0xD304, bit mode 0xC020,
    // filter from 0xC064, rate 0xE824.
    RecordedCapture recording() const;
    // The capture record (0xC2A0) at the head of a session.
    QByteArray capture_record(const RecordedCapture& capture) const;
    void start_single_frame();
    uint16_t next_block_id();
    uint32_t register_value(uint32_t address, uint32_t fallback) const;
    TransferCache::Key transfer_key(uint32_t stream_mode, const RecordedCapture& capture, const QByteArray& record) const;
    bool mono_sensor() const;
    void write_log(const QString& event, QJsonObject fields = {});

    EmulatedCamera* camera;
    CommandLog& log;
    QPair<QHostAddress, int> subnet;
    QJsonObject settings_json;
    StreamSettings settings;
    bool udp = true;
    UdpStreamer* udp_streamer = nullptr;
    TcpStreamServer* tcp_server = nullptr;
    StreamFaultPlan faults;

    uint32_t mode = 0;
    bool paused = false;
    // the source of the current mode, made on the worker
    std::unique_ptr<FrameProducer> source;
    // The last save or session transfer, when the settings keep it.
    TransferCache transfer_cache;
    // Where a playback stopped: mode 6 resumes there.
    std::optional<uint32_t> playback_position;
    // A frame made but not sent yet (held by a stall, or by a closed connection), with its faults.
    std::optional<StreamFrame> held;
    QList<StreamFaultRule> held_faults;
    QStringList content_faults; // the content faults applied to the frame being sent
    uint64_t held_counter = 0;
    bool stalled_once = false;
    bool repeat_held = false; // repeat_frame: the held frame goes out twice
    bool stop_after_held = false; // stop_after: the transfer ends with the held frame
    // A stalled step is on its way: it still goes out once the stream has stopped or changed mode.
    bool late_step_held() const;
    // A single-frame step was asked for and its frame is not sent yet.
    bool step_owed = false;
    bool settling = false; // the owed step goes out ahead of a command, paused or not
    static constexpr int STEP_WAIT_MS = 30000;
    static constexpr int SYNC_IN_POLL_MS = 20;
    bool stopping = false; // the frame being sent ends the transfer ("stopped" follows its frame_sent)

    // The live picture as the control channel's `scene` set it.
    SceneLook scene_look;
    // Live frames are held back: the camera is paced by a sync input that has no signal.
    bool sync_in_holding = false;
    bool live_paced_without_signal() const;
    QJsonObject set_scene(const QJsonObject& request, QString* error);

    uint64_t frames_sent = 0; // the engine's frame counter ("frame" in the log and in fault rules)
    // Frames the stream was free to send before the workers had made them (the making, not the
    // link, set the pace then); the stream waits for one now.
    uint64_t frames_not_ready = 0;
    bool awaiting_frame = false;
    uint16_t block_id = 0;
    QElapsedTimer clock;
    qint64 next_frame_ms = 0;
    qint64 stall_until_ms = 0;
    QJsonObject udp_in_flight; // log entry of the UDP block being sent
    QTimer timer;
    QString last_error;
};

} // namespace emu
