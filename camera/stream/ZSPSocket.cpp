/*
 * Carries camera stream data from a UDP or TCP transport to finished image frames. Arriving bytes
 * go to the block assembler of the transport in use, which calls back through the sink methods: a
 * leader reserves pool memory and a frame buffer, payload is appended to the reservation, and a
 * completed block is queued and signalled. Consumers take frames from the queue and give the
 * buffers back, which may let a paused camera resume. init() must have brought a transport up, and
 * zsp_socket_ready() must have run, before start_stream() does anything. Assembler calls and
 * signals are synchronous, so a slot may close the transport in the middle of a read loop; the
 * loops test for this after each step.
 */
#include "ZSPSocket.h"

#include "KxStreamSocket.h"
#include "StreamUdpEndpoint.h"
#include "UdpDrain.h"

#include "KxMemoryPool.h"
#include "Logger.h"

#include <QMutexLocker>
#include <QThread>
#include <QtEndian>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>

using namespace KX_STREAM;
using KX_MEMPOOL::KxMemoryPool;

namespace {

// Field width 0 means no zero padding: 255 gives 0xff.
QString hex(uint32_t value)
{
    return QStringLiteral("0x%1").arg(value, 0, 16);
}

QHostAddress address_of_key(uint32_t key)
{
    // The key holds the four address bytes in wire order.
    return QHostAddress(qFromBigEndian(key));
}

}  // namespace

// Both assemblers get this object as their sink, and flow_ keeps working with stock_. Members are
// built in the order of their declaration in the class, so stock_ has to stay declared before
// flow_.
ZSPSocket::ZSPSocket(StreamControlPort* control, QObject* parent)
    : QObject(parent)
    , control_(control)
    , udp_(*this)
    , tcp_(*this)
    , scan_buffer_(SCAN_CHUNK_BYTES)
    , flow_(control, stock_)
{
    resume_timer_.setInterval(RESUME_POLL_INTERVAL_MS);
    // With this object as context the connection ends when the receiver is destroyed, so the
    // lambda cannot run on a dead one.
    connect(&resume_timer_, &QTimer::timeout, this, [this]() { test_resume(StreamFlowControl::ResumeTrigger::Timer); });
}

// The order matters: timer and signals are silenced first, then the transport closes and takes the
// drain thread with it, and after that the frame buffers are dealt with, when nothing can deliver
// more data into them.
ZSPSocket::~ZSPSocket()
{
    // Nothing the endpoints report while they close may reach a receiver being destroyed.
    resume_timer_.stop();
    if (udp_endpoint_)
        udp_endpoint_->disconnect(this);
    if (tcp_connection_)
        tcp_connection_->disconnect(this);
    close_socket();
    ResetImageBufferRecvList();
    if (stock_.buffer_count() != stock_.free_count()) {
        KX_LOG_DEBUG() << "CHECK FREELIST BALANCE[num_buffers:" << stock_.buffer_count() << "imageBufferFreeList.size(): " << stock_.free_count()
                       << " activeImageBuffer=" << (active_buffer_ ? "1]" : "0]");
    }
    if (active_buffer_) {
        KX_LOG_DEBUG() << "Recycling the activeImageBuffer.";
        // Image data is attached just before a buffer is queued, so a buffer still active here
        // normally has none and the debug line is the usual outcome.
        if (!active_buffer_->DetachImageData())
            KX_LOG_DEBUG() << "RESOURCE EMPTY:  imageResourcePtr was nullptr!";
        active_buffer_->ClearLiveFlag();
        active_buffer_.reset();
    }
    active_reservation_.reset();
    // The stock destroys the free list with its own destructor.
}

// ---- transports --------------------------------------------------------------------------------

void ZSPSocket::init(bool udp)
{
    transport_ = udp ? Transport::Udp : Transport::Tcp;
    if (udp) {
        // The drain reads the old endpoint's descriptor, so it ends before that endpoint is told
        // to quit.
        stop_drain();
        if (udp_endpoint_) {
            udp_endpoint_->disconnect(this);
            udp_endpoint_->quit();
            udp_endpoint_->deleteLater();
        }
        auto* endpoint = new StreamUdpEndpoint(this, static_cast<uint16_t>(local_port_));
        udp_endpoint_ = endpoint;
        connect(endpoint, &StreamUdpEndpoint::socket_error, this, &ZSPSocket::zsp_error_event);
        connect(endpoint, &StreamUdpEndpoint::started, this, &ZSPSocket::zsp_socket_ready);
        if (control_)
            endpoint->set_recorded_local_address(control_->local_address());
        // Comes after the connects because start() can emit started() or socket_error() before it
        // returns; a signal connected later would be missed.
        endpoint->start();
        return;
    }
    if (tcp_connection_) {
        tcp_connection_->disconnect(this);
        tcp_connection_->close();
        tcp_connection_->deleteLater();
    }
    auto* connection = new KxStreamSocket(this);
    tcp_connection_ = connection;
    connect(connection, &KxStreamSocket::error, this, &ZSPSocket::zsp_error_event);
    connect(connection, &KxStreamSocket::ready, this, &ZSPSocket::zsp_socket_ready);
    // The direct connection makes the read run inside the emit, so the bytes are taken before the
    // connection goes on.
    connect(connection, &KxStreamSocket::data_ready, this, &ZSPSocket::zsp_read_stream, Qt::DirectConnection);
    // Two receivers share finished(): the connection deletes itself and the receiver forgets it.
    // deleteLater() waits for the event loop, so the object is still valid while zsp_socket_done()
    // runs.
    connect(connection, &KxStreamSocket::finished, connection, &QObject::deleteLater);
    connect(connection, &KxStreamSocket::finished, this, &ZSPSocket::zsp_socket_done);
    // Without a control port the address is a null QHostAddress, and the connection attempt is
    // made with that.
    const QHostAddress camera = control_ ? address_of_key(control_->camera_key()) : QHostAddress();
    connection->connect_cam(camera, kTcpStreamPort);
}

// Refreshes local_port_ from the live transport, since the bound port can differ from the
// requested one: with 5825 taken, the UDP endpoint tries 5828 next. The value outlives the
// transport, and a later init(true) starts its search there.
int ZSPSocket::get_local_port()
{
    if (udp_endpoint_)
        local_port_ = udp_endpoint_->port();
    else if (tcp_connection_)
        local_port_ = tcp_connection_->port();
    return local_port_;
}

QHostAddress ZSPSocket::get_local_address() const
{
    if (!control_) {
        KX_LOG_ERROR() << "No parent!";
        return {};
    }
    return control_->local_address();
}

// The drain may start before ready_ is set because its wake-ups are queued: zsp_read_pending_msg()
// runs after this slot has returned. Without a control port the signal carries 0xFFFFFFFF in place
// of the camera's key.
void ZSPSocket::zsp_socket_ready()
{
    if (transport_ == Transport::Udp)
        start_drain();
    ready_ = true;
    error_code_ = 0;
    emit zsp_is_ready(control_ ? control_->camera_key() : 0xFFFFFFFFu);
}

void ZSPSocket::zsp_socket_done()
{
    KX_LOG_TRACE() << Q_FUNC_INFO;
    // Clears the pointer without deleting; the connection's own finished() link to deleteLater()
    // does that.
    tcp_connection_ = nullptr;
    emit finished();
}

// Code and text are copied out before close_socket(), which lets go of the object they come from.
// When error() is emitted the transport is already closed, so a slot may call init() again and
// read get_error() at leisure.
void ZSPSocket::zsp_error_event()
{
    if (udp_endpoint_) {
        error_code_ = udp_endpoint_->get_error(error_text_);
    } else if (tcp_connection_) {
        // The socket's own codes start at 0 (connection refused), which callers read as success:
        // report 2 for a connection that never came up and 3 for one that broke, as the UDP
        // endpoint does for set-up and read errors. The text names the socket's error.
        error_code_ = tcp_connection_->was_established() ? 3 : 2;
        error_text_ = QStringLiteral("%1 (socket error %2)").arg(tcp_connection_->error_text()).arg(tcp_connection_->error_code());
    }
    KX_LOG_INFO() << QStringLiteral("Error [%1] = %2").arg(error_code_).arg(error_text_);
    close_socket();
    emit error();
}

// May be called repeatedly: a transport that is already gone is skipped. Both kinds are handled,
// whatever transport_ says.
void ZSPSocket::close_socket()
{
    KX_LOG_TRACE() << Q_FUNC_INFO;
    // The drain thread reads the endpoint's socket: it ends before the socket closes.
    stop_drain();
    if (udp_endpoint_) {
        // May run inside the endpoint's own signal: released later, not now.
        udp_endpoint_->disconnect(this);
        udp_endpoint_->quit();
        udp_endpoint_->deleteLater();
        udp_endpoint_ = nullptr;
    }
    if (tcp_connection_) {
        KxStreamSocket* connection = tcp_connection_;
        // Cleared before close(), which can emit finished() at once; a nested call to
        // close_socket() from a slot then finds nothing left to close.
        tcp_connection_ = nullptr;
        // Has to be read before close(), which ends the connected state and with it the answer.
        const bool was_connected = connection->is_connected();
        connection->close();
        // A connection that never came up reports no disconnection, so nothing would delete it.
        if (!was_connected) {
            // The signals are cut here but not for an established connection, whose finished()
            // must still reach zsp_socket_done() so that finished() is passed on.
            connection->disconnect(this);
            connection->deleteLater();
        }
    }
}

void ZSPSocket::quit()
{
    KX_LOG_TRACE() << Q_FUNC_INFO;
    close_socket();
    ResetImageBufferRecvList();
}

int ZSPSocket::get_error(QString& text) const
{
    text = error_text_;
    return error_code_;
}

void ZSPSocket::start_stream(bool test, uint32_t packet_delay)
{
    // The mutex is recursive because zsp_read_stream() holds it while frames are signalled; a slot
    // called directly from there may start or stop the stream on the same thread without deadlock.
    QMutexLocker lock(&state_mutex_);
    if (!ready_) {
        KX_LOG_WARN() << "Not initialized!";
        return;
    }
    // Flow control takes the new packet delay before the assembler starts to accept data.
    flow_.start(packet_delay);
    if (transport_ == Transport::Udp)
        udp_.start(test);
    else
        tcp_.start(test);
}

void ZSPSocket::stop_stream()
{
    QMutexLocker lock(&state_mutex_);
    if (transport_ == Transport::Udp)
        udp_.stop();
    else
        tcp_.stop();
}

// Tells whether the parser is stopped, which is separate from a pause asked for by flow control.
// For TCP either the stopped flag or the stopped state counts.
bool ZSPSocket::is_paused() const
{
    if (transport_ == Transport::Udp)
        return udp_.state() == ZSP_STOPPED_STATE;
    return tcp_.stopped() || tcp_.state() == ZSP_STOPPED_STATE;
}

int ZSPSocket::get_parse_state() const
{
    return transport_ == Transport::Udp ? udp_.state() : tcp_.state();
}

bool ZSPSocket::is_out_of_sync() const
{
    return transport_ == Transport::Udp ? udp_.out_of_sync() : tcp_.out_of_sync();
}

bool ZSPSocket::from_camera(const QHostAddress& sender) const
{
    if (!control_)
        return false;
    return sender.isEqual(address_of_key(control_->camera_key()), QHostAddress::ConvertV4MappedToIPv4);
}

// ---- UDP -----------------------------------------------------------------------------------------

void ZSPSocket::start_drain()
{
    stop_drain();
    // socketDescriptor() is -1 while the socket is not open, and the drain needs a real
    // descriptor.
    if (!udp_endpoint_ || udp_endpoint_->socketDescriptor() < 0)
        return;
    drain_ = std::make_unique<UdpDrain>(static_cast<int>(udp_endpoint_->socketDescriptor()), DRAIN_SLOTS, kMaxDatagramBytes,
                                        [this]() { post_read(); });
}

void ZSPSocket::stop_drain()
{
    // Datagrams still in the ring go with it: the socket they came through is going too.
    drain_.reset();
}

std::size_t ZSPSocket::get_drain_peak_pending() const
{
    return drain_ ? drain_->peak_pending() : 0;
}

uint64_t ZSPSocket::get_drain_full_waits() const
{
    return drain_ ? drain_->full_waits() : 0;
}

void ZSPSocket::post_read()
{
    // The queued call moves the work from the drain's thread to the receiver's. Posted from the
    // receiver's own thread, it lets events already waiting go first. Qt discards it if the
    // receiver is destroyed before it runs.
    QMetaObject::invokeMethod(this, [this]() { zsp_read_pending_msg(); }, Qt::QueuedConnection);
}

void ZSPSocket::zsp_read_pending_msg()
{
    // A call posted earlier can arrive after stop_drain(); there is nothing to read then.
    if (!drain_)
        return;
    if (!ready_) {
        KX_LOG_ERROR() << "Not initialized!";
        return;
    }
    // A read error is recorded for get_error() and logged, but error() is not emitted and the loop
    // below still handles the datagrams already in the ring.
    if (const int system_error = drain_->take_error()) {
        error_text_ = QString::fromLocal8Bit(std::strerror(system_error));
        error_code_ = StreamUdpEndpoint::STATUS_READ_ERROR;
        KX_LOG_ERROR() << QStringLiteral("%1: readDatagram returned err(%2), errno=%3(%4)")
                              .arg(QLatin1String(Q_FUNC_INFO), error_text_)
                              .arg(system_error)
                              .arg(error_text_);
    }
    // A loss of sync raises the packet delay once a call: a step from in sync to out of sync, also
    // when the call began out of sync (after a stop, or a loss in the call before) and a good
    // leader among its datagrams brought the receiver back first.
    bool in_sync = !udp_.out_of_sync();
    // Limits the raise to one per call: a run that goes out, in, out, in, out of sync raises the
    // delay once.
    bool delay_raised = false;
    // At most MAX_DATAGRAMS_PER_CALL datagrams a call, so that the GUI thread gets to its events
    // between them; the rest are taken by the next call, posted at once.
    QHostAddress sender;
    UdpDrain::Datagram datagram;
    // With 300 datagrams waiting and no more arriving, three calls take 128, 128 and 44. drain_ is
    // tested again on each round because handling a datagram can close the receiver.
    for (int count = 0; count < MAX_DATAGRAMS_PER_CALL && drain_ && drain_->front(datagram); ++count) {
        const auto* from = reinterpret_cast<const sockaddr*>(datagram.sender);
        if (from->sa_family == AF_INET) {
            // the address object is made again only when the sender changes
            const uint32_t ipv4 = ntohl(reinterpret_cast<const sockaddr_in*>(from)->sin_addr.s_addr);
            if (sender.protocol() != QAbstractSocket::IPv4Protocol || sender.toIPv4Address() != ipv4)
                sender.setAddress(ipv4);
        } else if (from->sa_family == AF_UNSPEC) {
            // A datagram without a sender address gets a null address, which from_camera() does
            // not match, so it is counted as foreign.
            sender.clear();
        } else {
            sender.setAddress(from);
        }
        // Remembered so that a drain dropped or replaced during the handling is noticed; popping
        // from the new one would discard a datagram nobody has seen.
        UdpDrain* const taken_from = drain_.get();
        const bool open = take_datagram(datagram.data, static_cast<qint64>(datagram.length), sender);
        // a receiver closed by what the datagram set off has dropped its drain with the ring
        if (drain_.get() != taken_from)
            return;
        // The slot is given up after the handling, since the datagram's bytes are read from it
        // until then.
        drain_->pop();
        if (!open)
            return;
        const bool now_in_sync = !udp_.out_of_sync();
        if (in_sync && !now_in_sync && !delay_raised) {
            handle_emergency_delay(true);
            delay_raised = true;
        }
        in_sync = now_in_sync;
    }
    if (!drain_)
        return;
    // A false from arm() is treated like waiting datagrams and posts another call, so that one
    // arriving after the pending() test is not left lying until the next wake-up.
    if (drain_->pending() > 0 || !drain_->arm())
        post_read();
}

bool ZSPSocket::take_datagram(const char* data, qint64 length, const QHostAddress& sender)
{
    if (!from_camera(sender)) {
        // Anyone on the network can send to the stream port; only the camera's datagrams count.
        if (foreign_datagrams_++ % 1000 == 0) {
            // The test uses the count before the increment, so the 1st, 1001st and 2001st foreign
            // datagram are logged, and the number printed already includes the current one.
            KX_LOG_WARN() << "Stream datagram from" << sender.toString() << "ignored: not the camera"
                          << (control_ ? address_of_key(control_->camera_key()).toString() : QStringLiteral("(none)"))
                          << "- ignored so far:" << foreign_datagrams_;
        }
        return static_cast<bool>(udp_endpoint_);
    }
    if (length == 0) {
        // An empty datagram carries nothing to handle, and its sender may repeat it at any rate.
        if (empty_datagram_log_.admit())
            KX_LOG_WARN() << Q_FUNC_INFO << "empty stream datagram from" << sender.toString() << "ignored"
                          << empty_datagram_log_.note();
        return static_cast<bool>(udp_endpoint_);
    }
    // Kept for the log line in packet_id_mismatch(); the assignment is skipped while the sender
    // stays the same.
    if (peer_address_ != sender)
        peer_address_ = sender;
    // Runs the sink methods before it returns, up to image_received() and its directly connected
    // slots. One of those may close the endpoint, hence the fresh test of udp_endpoint_
    // afterwards.
    udp_.process(ByteSpan(reinterpret_cast<const std::byte*>(data), static_cast<std::size_t>(length)));
    return static_cast<bool>(udp_endpoint_);
}

// ---- TCP -----------------------------------------------------------------------------------------

bool ZSPSocket::read_frame_bytes_direct()
{
    // Payload goes from the socket straight into the reservation, without a stop in scan_buffer_.
    // Returns false on a failure that costs the block, true when bytes were read or none were
    // there.
    const uint32_t missing = tcp_.frame_bytes_missing();
    if (!active_reservation_) {
        KX_LOG_ERROR() << "activeImageData is a nullptr!";
        return false;
    }
    const uint32_t room = active_reservation_->GetCapacity() - active_reservation_->GetLength();
    // With a capacity of 1000, a length of 900 and 300 bytes missing, 100 are asked for. With no
    // room left wanted is 0, no window is opened and the read fails below.
    const uint32_t wanted = std::min(missing, room);
    uint32_t available = 0;
    uint8_t* window = wanted > 0 ? active_reservation_->AppendBytesExternally(wanted, available) : nullptr;
    if (!window) {
        KX_LOG_ERROR() << "Unable to append to activeImageData.  Asked for " << missing << "bytes and has " << room << "available.";
        return false;
    }
    const qint64 count = tcp_connection_->read(window, std::min<qint64>(wanted, tcp_connection_->bytesAvailable()));
    // The write window is always closed, also when nothing was read, so the reservation stays usable.
    active_reservation_->CompleteExternalAppend(count > 0 ? static_cast<uint32_t>(count) : 0u);
    if (count < 0) {
        KX_LOG_DEBUG() << "read() returned an error!";
        return false;
    }
    if (count == 0) {
        KX_LOG_DEBUG() << "No data to read!";
        return true;
    }
    // The assembler did not see these bytes pass, so it is told their number; this can finish the
    // payload and change its state.
    tcp_.frame_bytes_written(static_cast<uint32_t>(count));
    return true;
}

void ZSPSocket::zsp_read_stream()
{
    QMutexLocker lock(&state_mutex_);
    if (!tcp_connection_) {
        KX_LOG_ERROR() << "No kx_socket!";
        return;
    }
    if (!ready_) {
        KX_LOG_ERROR() << "Not initialized!";
        return;
    }
    // Leader and trailer bytes are read exactly; a scan reads what has arrived, in large chunks.
    std::vector<std::byte>& section = scan_buffer_;
    // The connection is tested on each round because feeding the assembler can set off a slot that
    // closes it.
    while (tcp_connection_ && tcp_connection_->bytesAvailable() > 0) {
        // Read afresh for each round: the step before may have moved the parser to another state,
        // which decides how the next bytes are read.
        const int state = tcp_.state();
        if (state == ZSP_TEST_PACKET_STATE) {
            const QByteArray batch = tcp_connection_->readAll();
            KX_LOG_TRACE() << "ZSP_TEST_PACKET_STATE, len:" << batch.size();
            tcp_.feed(ByteSpan(reinterpret_cast<const std::byte*>(batch.constData()), static_cast<std::size_t>(batch.size())));
            continue;
        }
        if (state == ZSP_PAYLOAD_STATE) {
            // An unchanged byte count after the call means no progress; without this comparison
            // the loop would spin, since a read of nothing counts as success.
            const qint64 before = tcp_connection_->bytesAvailable();
            if (!read_frame_bytes_direct()) {
                KX_LOG_DEBUG() << "zsp_read_payload() reported an error!";
                tcp_.read_failed();
                return;
            }
            if (tcp_connection_ && tcp_connection_->bytesAvailable() == before)
                return;  // nothing could be read now; the next arrival continues
            continue;
        }
        const std::size_t wanted = std::min<std::size_t>(tcp_.wanted_bytes(), section.size());
        const qint64 count = tcp_connection_->read(reinterpret_cast<uint8_t*>(section.data()), static_cast<qint64>(wanted));
        if (count < 0) {
            const char* what = state == ZSP_TRAILER_STATE ? "Error reading trailer!" : "Error reading leader!";
            KX_LOG_DEBUG() << what;
            // A failed read in the leader or trailer is reported to the assembler, as it breaks
            // into a section being collected; in other states the method just returns.
            if (state == ZSP_LEADER_STATE || state == ZSP_TRAILER_STATE) {
                KX_LOG_DEBUG() << (state == ZSP_LEADER_STATE ? "zsp_read_leader() reported an error!" : "zsp_read_trailer() reported an error!");
                tcp_.read_failed();
            }
            return;
        }
        if (count == 0) {
            KX_LOG_DEBUG() << "No data?!";
            return;
        }
        // A read may bring fewer bytes than wanted; what came is fed, and the next round asks
        // wanted_bytes() again.
        tcp_.feed(ByteSpan(section.data(), static_cast<std::size_t>(count)));
    }
}

// ---- the assemblers' sink ------------------------------------------------------------------------

void ZSPSocket::log_leader_context(const char* text, KX_LOG::Level level) const
{
    const BlockCursor& cursor = transport_ == Transport::Udp ? udp_.cursor() : tcp_.cursor();
    KX_LOG_AT(level) << text << "block_id:" << hex(cursor.current_block_id()) << "packet_id:" << hex(cursor.previous_packet_id())
                     << "seq_number:" << hex(cursor.frame_number());
}

bool ZSPSocket::accept_leader(const LeaderResult& leader)
{
    // The pause test comes before memory is taken, and an unfinished block's reservation is let go
    // before a new one is requested, so that two are not held at once.
    check_pause();
    active_reservation_.reset();

    // Added in 64 bits: 0xFFFFFF00 plus 1024 bytes of padding would wrap to 768 in 32 bits and
    // pass as a tiny request.
    const uint64_t wanted = static_cast<uint64_t>(leader.payload_size) + overlay_padding_;
    if (wanted > std::numeric_limits<uint32_t>::max()) {
        KX_LOG_ERROR() << "Unable to emergency allocate image data object!";
        return false;
    }
    // Shared by the two shortages below, so that one leader lacking both memory and a frame buffer
    // raises the delay once.
    bool slowed_down = false;
    KX_MEMPOOL::KxMemoryResourcePtr reservation = KxMemoryPool::GetMemoryResource(static_cast<uint32_t>(wanted), false);
    if (!reservation) {
        log_leader_context("KxMemoryPool free buffers are empty but we didn't allow emergency allocation on first try so this is ok.  We are "
                           "now telling the zcp_socket to slow down.",
                           KX_LOG::Level::Warn);
        if (control_) {
            handle_emergency_delay(false);
            slowed_down = true;
        }
        // The second try permits emergency allocation. The camera is told to slow down first, so
        // that growth is not the sole answer to a shortage.
        reservation = KxMemoryPool::GetMemoryResource(static_cast<uint32_t>(wanted), true);
        if (!reservation) {
            KX_LOG_ERROR() << "Unable to emergency allocate image data object!";
            return false;
        }
    }

    if (active_buffer_) {
        // Left over from a failed block: used again.
        if (active_buffer_->DetachImageData())
            KX_LOG_DEBUG() << "There was an activeImageBuffer and it had an attached imageResourcePtr that is being recycled!";
    } else {
        active_buffer_ = stock_.take_free();
        if (!active_buffer_) {
            log_leader_context("image buffer pool is empty!  Telling zcp_socket to slow down.", KX_LOG::Level::Warn);
            if (!slowed_down)
                handle_emergency_delay(false);
            // A failed batch is just logged; the take_free() that follows decides, since another
            // thread may have returned a buffer meanwhile.
            if (!alloc_emergency_buffer())
                KX_LOG_ERROR() << "Unable to emergency allocate image buffer object!";
            active_buffer_ = stock_.take_free();
            if (!active_buffer_) {
                KX_LOG_ERROR() << "Unable to retrieve free image buffer object setting for a packet resync!";
                return false;
            }
            slowed_down = true;
        }
    }
    if (slowed_down)
        KX_LOG_DEBUG() << "handle_emergency_delay() was sent.";
    // Stored last, after a frame buffer is certain. has_active_block() therefore does not report a
    // block that has memory but no buffer, and a refused leader leaves no reservation behind.
    active_reservation_ = std::move(reservation);
    return true;
}

bool ZSPSocket::has_active_block() const
{
    return static_cast<bool>(active_reservation_);
}

uint32_t ZSPSocket::append_frame_bytes(ByteSpan bytes)
{
    if (!active_reservation_ || bytes.empty())
        return 0;
    return active_reservation_->AppendBytes(static_cast<uint32_t>(bytes.size()), reinterpret_cast<const uint8_t*>(bytes.data()));
}

void ZSPSocket::block_complete(uint32_t frame_size, uint32_t frame_number)
{
    handle_image_received(frame_size, frame_number);
}

void ZSPSocket::block_dropped()
{
    // Gives up the memory but keeps active_buffer_, which accept_leader() uses again for the next
    // block.
    active_reservation_.reset();
}

void ZSPSocket::test_packet(uint32_t bytes)
{
    emit test_packet_received(bytes);
}

void ZSPSocket::report(KX_LOG::Level level, const QString& text)
{
    KX_LOG_AT(level) << text;
}

void ZSPSocket::packet_id_mismatch()
{
    KX_LOG_DEBUG() << "IP:" << peer_address_.toString() << "port:" << local_port_;
}

void ZSPSocket::handle_image_received(uint32_t image_len, uint32_t frame_number)
{
    if (!active_buffer_ || !active_reservation_) {
        if (!active_buffer_)
            KX_LOG_FATAL() << "The active image buffer was a nullptr!";
        if (!active_reservation_)
            KX_LOG_FATAL() << "The active image data was a nullptr!";
        return;
    }
    // Counts the bytes appended, not the capacity, so the overlay padding reserved on top of the
    // payload does not disturb the comparison.
    const uint32_t length = active_reservation_->GetLength();
    if (length != image_len) {
        // The memory holds fewer bytes than the stream carried: handing it on would pass a
        // truncated frame as a whole one. The block is lost like any other failed block.
        KX_LOG_ERROR() << "The image_len " << image_len << " was not equal to active image resource length: " << length
                       << "- frame" << frame_number << "dropped.";
        ++short_frames_;
        active_reservation_.reset();
        return;
    }
    active_buffer_->SetSeqNbr(frame_number);
    const QString trace = QStringLiteral("[%1]").arg(QLatin1String(Q_FUNC_INFO));
    active_reservation_->LogMyId(&trace);
    // The moves here and in the next line leave both active members empty, so the next leader
    // starts with a new buffer and new memory.
    active_buffer_->AttachImageData(std::move(active_reservation_));
    stock_.queue_received(std::move(active_buffer_));
    check_pause();
    // The pause test and the free-level note come before the signal: a directly connected slot may
    // take and release the frame at once, and the low point would be missed.
    stock_.note_free_level();
    emit image_received();
}

// ---- frame buffers and flow control --------------------------------------------------------------

void ZSPSocket::init_buffers()
{
    ResetImageBufferRecvList();
    stock_.fill_free_list(FrameBufferStock::INITIAL_BUFFERS);
    KX_LOG_DEBUG() << "imageBufferFreeList.size:" << stock_.free_count() << "backoff:" << stock_.backoff_level() << "resume:" << stock_.resume_level();
}

std::unique_ptr<KX_MEMPOOL::KxImageBuffer> ZSPSocket::image_take_first()
{
    // Null when no frame is waiting.
    auto buffer = stock_.take_received();
    if (buffer) {
        const QString trace = QStringLiteral("[ZSPSocket::image_take_first()]");
        buffer->LogMyId(&trace);
    }
    return buffer;
}

void ZSPSocket::image_release(std::unique_ptr<KX_MEMPOOL::KxImageBuffer> buffer)
{
    if (!buffer) {
        KX_LOG_DEBUG() << "RESOURCE EMPTY:  imageBufferPtr was nullptr!";
        return;
    }
    // The image memory is let go before the buffer joins the free list, so a free buffer does not
    // hold on to pool memory.
    buffer->DetachImageData().reset();
    stock_.give_free(std::move(buffer));
    // test_resume() may stop resume_timer_, and a QTimer can be stopped only from its own thread;
    // other threads therefore queue the test.
    if (QThread::currentThread() == thread())
        test_resume(StreamFlowControl::ResumeTrigger::BufferReturned);
    else
        QMetaObject::invokeMethod(this, [this]() { test_resume(StreamFlowControl::ResumeTrigger::BufferReturned); }, Qt::QueuedConnection);
}

void ZSPSocket::resume_stream()
{
    test_resume(StreamFlowControl::ResumeTrigger::Requested);
}

void ZSPSocket::check_pause()
{
    // Polling starts on the receiver's thread alone, because Qt does not allow a timer to be
    // started from another one.
    if (flow_.check_pause() && QThread::currentThread() == thread())
        resume_timer_.start();
}

void ZSPSocket::test_resume(StreamFlowControl::ResumeTrigger trigger)
{
    flow_.test_resume(trigger);
    // Stops the polling whichever trigger ended the pause; while the pause lasts the timer keeps
    // running and tests again.
    if (!flow_.paused())
        resume_timer_.stop();
}

void ZSPSocket::handle_emergency_delay(bool force)
{
    // force is true after a loss of sync in the UDP stream and false when memory or frame buffers
    // run short.
    flow_.handle_emergency_delay(force);
}

bool ZSPSocket::alloc_emergency_buffer()
{
    return stock_.add_emergency_batch();
}

void ZSPSocket::ResetImageBufferRecvList()
{
    stock_.recycle_received(QStringLiteral("ResetImageBufferRecvList"));
}

void ZSPSocket::set_overlay_padding(uint32_t bytes)
{
    // Rounded up to whole KiB, in 64 bits so that a huge request cannot wrap to a small one.
    const uint64_t rounded = (static_cast<uint64_t>(bytes) + 1023u) & ~uint64_t{1023};
    // 0 stays 0, 1 becomes 1024 and 1025 becomes 2048. Requests near the 32-bit limit are cut to
    // 0xFFFFFC00, the largest multiple of 1024 that fits. The new value counts from the next
    // leader on.
    overlay_padding_ = static_cast<uint32_t>(std::min<uint64_t>(rounded, 0xFFFFFC00u));
    KX_LOG_DEBUG() << "overlay_padding has been set to:" << overlay_padding_;
}

int ZSPSocket::get_packet_delay() const
{
    return flow_.packet_delay();
}

void ZSPSocket::reset_stats()
{
    // Restarts the lowest-free mark; the counts of foreign datagrams and short frames go on.
    stock_.reset_min_free();
    if (stock_.buffer_count() != stock_.free_count()) {
        KX_LOG_DEBUG() << "CHECK FREELIST BALANCE[num_buffers:" << stock_.buffer_count() << "imageBufferFreeList.size(): " << stock_.free_count()
                       << " activeImageBuffer=" << (active_buffer_ ? "1]" : "0]");
    }
}

#include "moc_ZSPSocket.cpp"
