/*
 * Passes the stream state machine's calls on to a ZSPSocket held by a weak pointer. Each call
 * first checks that the receiver still exists; if it is gone, commands do nothing and queries
 * return a fixed fallback such as port 0 or no image. Frames travel the other way: connect_to
 * routes the receiver's signals into CameraStream, and buffers are fetched with image_take_first
 * and handed back through image_release.
 */
#include "ZspStreamReceiver.h"

#include "CameraStream.h"
#include "ZSPSocket.h"

#include <QString>

namespace CAMERA_STREAM {

ZspStreamReceiver::ZspStreamReceiver(ZSPSocket* receiver)
    : receiver_(receiver)
{
}

bool ZspStreamReceiver::is_valid() const
{
    return !receiver_.isNull();
}

void ZspStreamReceiver::connect_to(CameraStream* stream)
{
    if (!receiver_)
        return;
    // Queued, so the slot runs later from the stream's event loop and not inside the receiver's
    // emit. A call already queued when disconnect_from runs is still delivered.
    QObject::connect(receiver_, &ZSPSocket::image_received, stream, &CameraStream::zsp_image_received,
                     Qt::QueuedConnection);
    QObject::connect(receiver_, &ZSPSocket::zsp_is_ready, stream, &CameraStream::zsp_socket_is_ready);
    QObject::connect(receiver_, &ZSPSocket::test_packet_received, stream, &CameraStream::zsp_test_packet_received);
}

void ZspStreamReceiver::disconnect_from(CameraStream* stream)
{
    // The null signal and null slot act as wildcards: every connection from this receiver to this
    // stream is cut, while its connections to other objects stay.
    if (receiver_)
        QObject::disconnect(receiver_, nullptr, stream, nullptr);
}

void ZspStreamReceiver::init(bool udp)
{
    if (receiver_)
        receiver_->init(udp);
}

bool ZspStreamReceiver::is_ready() const
{
    // The receiver clears its error code to 0 when its endpoint is open (and sets it on an error).
    QString text;
    return receiver_ && receiver_->get_error(text) == 0;
}

QHostAddress ZspStreamReceiver::get_local_address() const
{
    return receiver_ ? receiver_->get_local_address() : QHostAddress();
}

int ZspStreamReceiver::get_local_port()
{
    return receiver_ ? receiver_->get_local_port() : 0;
}

void ZspStreamReceiver::start_stream(bool test, uint32_t packet_delay)
{
    if (receiver_)
        receiver_->start_stream(test, packet_delay);
}

void ZspStreamReceiver::stop_stream()
{
    if (receiver_)
        receiver_->stop_stream();
}

bool ZspStreamReceiver::is_paused() const
{
    // A missing receiver counts as paused here, yet is_flow_paused reports false for it.
    return receiver_ ? receiver_->is_paused() : true;
}

bool ZspStreamReceiver::is_flow_paused() const
{
    return receiver_ && receiver_->is_flow_paused();
}

void ZspStreamReceiver::resume_stream()
{
    if (receiver_)
        receiver_->resume_stream();
}

int ZspStreamReceiver::get_received_count() const
{
    return receiver_ ? receiver_->get_received_count() : 0;
}

std::unique_ptr<KX_MEMPOOL::KxImageBuffer> ZspStreamReceiver::image_take_first()
{
    return receiver_ ? receiver_->image_take_first() : nullptr;
}

void ZspStreamReceiver::image_release(std::unique_ptr<KX_MEMPOOL::KxImageBuffer> buffer)
{
    // With no receiver the buffer is not moved on, so the by-value parameter destroys it on
    // return.
    if (receiver_)
        receiver_->image_release(std::move(buffer));
}

} // namespace CAMERA_STREAM
