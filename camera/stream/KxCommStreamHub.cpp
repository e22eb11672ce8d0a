/*
 * Forwards the stream state machine's calls to the communication hub as long as that hub exists.
 * The weak pointer turns null when the hub is deleted, so every forwarding call tests it first and
 * otherwise answers with a fixed fallback. Completions and time-outs come back separately, as
 * queued signals to the stream.
 */
#include "KxCommStreamHub.h"

#include "CameraStream.h"
#include "ZspStreamReceiver.h"

#include "KX_comm.h"
#include "ZSPSocket.h"

#include <QEvent>

namespace CAMERA_STREAM {

KxCommStreamHub::KxCommStreamHub(KX_comm* hub)
    : hub_(hub)
{
}

std::unique_ptr<StreamHubPort> KxCommStreamHub::make(KX_comm* hub)
{
    if (!hub)
        return nullptr;
    return std::make_unique<KxCommStreamHub>(hub);
}

bool KxCommStreamHub::is_valid() const
{
    return !hub_.isNull();
}

// Call it once per stream: the connections are not unique, so a second call would deliver every
// signal twice.
void KxCommStreamHub::connect_to(CameraStream* stream)
{
    if (!hub_)
        return;
    // The hub emits while it holds its lock: queued connections only.
    QObject::connect(hub_, &KX_comm::msg_timeout, stream, &CameraStream::msg_timeout_event, Qt::QueuedConnection);
    QObject::connect(hub_, &KX_comm::read_reg_complete, stream, &CameraStream::read_complete, Qt::QueuedConnection);
    QObject::connect(hub_, &KX_comm::write_reg_complete, stream, &CameraStream::write_complete, Qt::QueuedConnection);
}

void KxCommStreamHub::disconnect_from(CameraStream* stream)
{
    // Removes every connection from the hub to this stream, whatever the signal. Calls already
    // queued in the event loop can still arrive afterwards.
    if (hub_)
        QObject::disconnect(hub_, nullptr, stream, nullptr);
}

std::unique_ptr<StreamReceiverPort> KxCommStreamHub::get_streamer(uint32_t ip)
{
    if (!hub_)
        return nullptr;
    ZSPSocket* receiver = hub_->get_streamer(ip);
    if (!receiver)
        return nullptr;
    return std::make_unique<ZspStreamReceiver>(receiver);
}

uint32_t KxCommStreamHub::take_write_status(uint32_t ip, uint32_t reg)
{
    // With the hub gone the status reads as all ones, so it cannot be mistaken for a zero status.
    return hub_ ? hub_->take_write_status(ip, reg) : 0xFFFFFFFFu;
}

void KxCommStreamHub::invalidate_cache(uint32_t ip, uint32_t reg)
{
    if (hub_)
        hub_->invalidate_cache(ip, reg);
}

int KxCommStreamHub::start_read_reg(uint32_t ip, uint32_t reg)
{
    return hub_ ? hub_->start_read_reg(ip, reg) : KX_comm::RESULT_NO_SOCKET;
}

int KxCommStreamHub::start_write_mem(uint32_t ip, uint32_t addr, const QByteArray& bytes)
{
    return hub_ ? hub_->start_write_mem(ip, addr, bytes) : KX_comm::RESULT_NO_SOCKET;
}

// Ownership of the event passes in with the call. With no hub to take it, it is deleted here, so
// the caller must not touch it afterwards in either case.
void KxCommStreamHub::stream_queue(QObject* target, QEvent* event)
{
    if (hub_)
        hub_->stream_queue(target, event);
    else
        delete event;
}

void KxCommStreamHub::stream_dequeue(QObject* target)
{
    if (hub_)
        hub_->stream_dequeue(target);
}

int KxCommStreamHub::stream_queue_length() const
{
    return hub_ ? hub_->stream_queue_length() : 0;
}

} // namespace CAMERA_STREAM
