#pragma once

// The stream receiver of one camera. Owns the transport (a UDP endpoint for the older camera
// generation, a TCP connection to camera port 3957 for the newer one), reassembles each block of
// the stream into a reservation of the image memory pool, attaches the finished frame to a frame
// buffer, queues it and signals it: at most one signal per finished frame, never one per packet.
//
// Flow control: before each leader and after each finished frame the receiver asks the camera to
// pause (0xD314 := 16) when only a quarter of its frame buffers are free or the pool is low; it
// asks it to resume (0xD314 := 32) once more than the resume level are free and the pool is no
// longer low, tested whenever a buffer comes back and, while paused, on a timer (pool blocks come
// back through other holders too). When memory runs out it raises the camera's packet delay
// (0x0D08) in two stages, lets the pool grow and adds frame buffers 100 at a time, at most 1000.
//
// Created by the camera's control socket on first use, as its Qt child, with the local port set to
// the control port + 1 and init_buffers() called; register writes go through the control socket
// (StreamControlPort). Datagrams are accepted only from the camera's own address.
//
// Threads: everything runs on the GUI thread (transport signals are connected directly), except
// image_take_first() and image_release(), which may be called from any thread: the free list and
// the received queue have their own locks, and a resume test that falls due on another thread runs
// queued on the receiver's thread. The UDP socket is emptied by a drain thread of its own
// (UdpDrain) into a ring of DRAIN_SLOTS datagrams, which the GUI thread takes in order: a camera
// sending unpaced jumbo datagrams fills the socket's buffer in a few milliseconds, and the GUI
// thread is away longer than that whenever it paints a large view.

#include "BlockSink.h"
#include "FrameBufferStock.h"
#include "StreamControlPort.h"
#include "StreamFlowControl.h"
#include "StreamParseState.h"
#include "TcpBlockAssembler.h"
#include "UdpBlockAssembler.h"

#include "KxImageBuffer.h"
#include "KxMemoryResource.h"
#include "LogThrottle.h"

#include <QHostAddress>
#include <QObject>
#include <QPointer>
#include <QRecursiveMutex>
#include <QString>
#include <QTimer>

#include <cstdint>
#include <memory>
#include <vector>

class KxStreamSocket;
class StreamUdpEndpoint;

namespace KX_STREAM {
class UdpDrain;
}

class ZSPSocket : public QObject, private KX_STREAM::BlockSink {
    Q_OBJECT

public:
    static constexpr uint32_t GIGE_REG_STREAM_CONTROL = KX_STREAM::StreamFlowControl::GIGE_REG_STREAM_CONTROL;
    static constexpr uint32_t GIGE_REG_SCPD0 = KX_STREAM::StreamFlowControl::GIGE_REG_SCPD0;
    static constexpr uint32_t STREAM_CONTROL_PAUSE = KX_STREAM::StreamFlowControl::STREAM_CONTROL_PAUSE;
    static constexpr uint32_t STREAM_CONTROL_RESUME = KX_STREAM::StreamFlowControl::STREAM_CONTROL_RESUME;
    static constexpr int DEFAULT_LOCAL_PORT = 5825;
    static constexpr int MAX_DATAGRAMS_PER_CALL = 128;
    // Datagrams the drain thread holds for the GUI thread beyond the socket's own buffer: 36 MB,
    // about 27 ms of unpaced jumbo datagrams at 1.37 GB/s.
    static constexpr int DRAIN_SLOTS = 4096;
    static constexpr int SCAN_CHUNK_BYTES = 64 * 1024;
    // While paused, the resume test also runs this often (pool blocks may come back from anyone).
    static constexpr int RESUME_POLL_INTERVAL_MS = 100;

    // control: the camera's control socket (not owned; may be null in which case nothing is written
    // and no datagram is accepted). parent: normally the control socket itself.
    explicit ZSPSocket(KX_STREAM::StreamControlPort* control, QObject* parent = nullptr);
    ~ZSPSocket() override;

    // Transport and lifecycle.
    enum class Transport { Udp, Tcp };
    void init(bool udp);
    void set_local_port(int port) { local_port_ = port; }
    int get_local_port();
    QHostAddress get_local_address() const;
    void start_stream(bool test, uint32_t packet_delay);
    void stop_stream();
    bool is_paused() const;
    int get_error(QString& text) const;
    void quit();
    void close_socket();

    // Frame buffers and flow control.
    void init_buffers();
    std::unique_ptr<KX_MEMPOOL::KxImageBuffer> image_take_first();
    void image_release(std::unique_ptr<KX_MEMPOOL::KxImageBuffer> buffer);
    void resume_stream();
    void ResetImageBufferRecvList();
    void set_overlay_padding(uint32_t bytes);
    int get_packet_delay() const;
    void reset_stats();
    int get_num_buffers() const { return stock_.buffer_count(); }
    int get_backoff_level() const { return stock_.backoff_level(); }
    int get_min_free_buffers() const { return stock_.min_free(); }
    void check_pause();
    void handle_emergency_delay(bool force);
    bool alloc_emergency_buffer();

    // Diagnostics (statistics panels, tests).
    int get_resume_level() const { return stock_.resume_level(); }
    int get_free_buffer_count() const { return stock_.free_count(); }
    int get_received_count() const { return stock_.received_count(); }
    int get_emergency_count() const { return stock_.emergency_count(); }
    int get_delay_stage() const { return flow_.delay_stage(); }
    uint32_t get_overlay_padding() const { return overlay_padding_; }
    // The receiver has asked the camera to pause (flow control), as opposed to is_paused().
    bool is_flow_paused() const { return flow_.paused(); }
    int get_parse_state() const;
    bool is_out_of_sync() const;
    // Datagrams dropped because they did not come from the camera.
    uint64_t get_foreign_datagram_count() const { return foreign_datagrams_; }
    // Finished blocks not handed on because their memory held fewer bytes than the block.
    uint64_t get_short_frame_count() const { return short_frames_; }
    // The UDP drain's ring: the most datagrams it held for this thread at once, and the times it
    // was full (this thread fell behind by the whole ring). 0 without a drain.
    std::size_t get_drain_peak_pending() const;
    uint64_t get_drain_full_waits() const;

signals:
    void image_received();
    // bytes: the datagram's length (TCP: the batch's).
    void test_packet_received(uint32_t bytes);
    void zsp_is_ready(uint32_t ip_addr);
    void error();
    void finished();

public slots:
    // Takes up to MAX_DATAGRAMS_PER_CALL datagrams the drain thread has read (and comes again
    // through the event loop while more wait).
    void zsp_read_pending_msg();
    void zsp_read_stream();
    void zsp_socket_ready();
    void zsp_socket_done();
    void zsp_error_event();

private:
    // BlockSink: the assemblers' access to pool memory, frame buffers and the log.
    bool accept_leader(const KX_STREAM::LeaderResult& leader) override;
    bool has_active_block() const override;
    uint32_t append_frame_bytes(KX_STREAM::ByteSpan bytes) override;
    void block_complete(uint32_t frame_size, uint32_t frame_number) override;
    void block_dropped() override;
    void test_packet(uint32_t bytes) override;
    void report(KX_LOG::Level level, const QString& text) override;
    void packet_id_mismatch() override;

    void handle_image_received(uint32_t image_len, uint32_t frame_number);
    void test_resume(KX_STREAM::StreamFlowControl::ResumeTrigger trigger);
    bool from_camera(const QHostAddress& sender) const;
    // One datagram read in zsp_read_pending_msg (length 0 or more): ignored unless from the camera,
    // else processed. False when the endpoint went away meanwhile.
    bool take_datagram(const char* data, qint64 length, const QHostAddress& sender);
    bool read_frame_bytes_direct();
    // The drain thread on the UDP endpoint's socket; stopped before the socket closes.
    void start_drain();
    void stop_drain();
    void post_read();
    void log_leader_context(const char* text, KX_LOG::Level level) const;

    KX_STREAM::StreamControlPort* control_;
    QPointer<StreamUdpEndpoint> udp_endpoint_;
    QPointer<KxStreamSocket> tcp_connection_;
    Transport transport_ = Transport::Udp;
    QHostAddress peer_address_;
    QRecursiveMutex state_mutex_;

    KX_STREAM::UdpBlockAssembler udp_;
    KX_STREAM::TcpBlockAssembler tcp_;
    KX_STREAM::FrameBufferStock stock_;
    KX_MEMPOOL::KxMemoryResourcePtr active_reservation_;
    std::unique_ptr<KX_MEMPOOL::KxImageBuffer> active_buffer_;

    bool ready_ = false;
    int local_port_ = DEFAULT_LOCAL_PORT;
    std::unique_ptr<KX_STREAM::UdpDrain> drain_;
    std::vector<std::byte> scan_buffer_;
    uint32_t overlay_padding_ = 0;
    KX_STREAM::StreamFlowControl flow_;
    QString error_text_;
    int error_code_ = 2;
    QTimer resume_timer_;
    uint64_t foreign_datagrams_ = 0;
    KX_LOG::LogThrottle empty_datagram_log_; // empty datagrams from the camera's address
    uint64_t short_frames_ = 0;
};
