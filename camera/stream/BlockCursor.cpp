/*
 * Follows one block from leader through payloads to trailer, judging a packet by the ids that the
 * packets before it left behind. The leader therefore has to come first: it sets the block id and
 * the packet id that the later checks compare with.
 */
#include "BlockCursor.h"

namespace KX_STREAM {

BlockCursor::BlockCursor(BlockSink& sink)
    : sink_(sink)
{
}

bool BlockCursor::take_leader(ByteSpan packet, StreamTransport transport)
{
    const LeaderResult leader = check_leader(packet, transport);
    // The ids are taken before the error is looked at, so a leader that fails a later check can
    // still move the position.
    if (leader.header_taken()) {
        current_block_id_ = leader.header.block_id;
        previous_packet_id_ = leader.header.packet_id;
    }
    switch (leader.error) {
    case LeaderError::Truncated:
    case LeaderError::WrongFormat:
        if (!out_of_sync_)
            sink_.report(KX_LOG::Level::Warn, leader.message);
        out_of_sync_ = true;
        return false;
    case LeaderError::WrongMagic:
    case LeaderError::WrongPayloadType:
        if (!out_of_sync_)
            sink_.report(KX_LOG::Level::Error, leader.message);
        out_of_sync_ = true;
        return false;
    case LeaderError::PayloadTooLarge:
        sink_.report(KX_LOG::Level::Error, leader.message);
        out_of_sync_ = true;
        return false;
    // The sink is not asked for memory here, and frame_size_ keeps the value of an earlier block.
    case LeaderError::EmptyPayload:
        frame_number_ = leader.frame_number;
        return false;
    case LeaderError::None:
        break;
    }
    frame_number_ = leader.frame_number;
    if (!sink_.accept_leader(leader)) {
        out_of_sync_ = true;
        return false;
    }
    frame_size_ = leader.payload_size;
    out_of_sync_ = false;
    return true;
}

PayloadResult BlockCursor::take_payload(ByteSpan datagram)
{
    if (!sink_.has_active_block()) {
        PayloadResult result;
        result.error = PayloadError::NoActiveBlock;
        result.message = QStringLiteral("activeImageData is nullptr!");
        sink_.report(KX_LOG::Level::Error, result.message);
        return result;
    }
    PayloadResult result = check_payload(datagram, current_block_id_, previous_packet_id_);
    if (result.packet_id_taken())
        previous_packet_id_ = result.header.packet_id;
    if (!result.ok()) {
        sink_.report(KX_LOG::Level::Error, result.message);
        if (result.error == PayloadError::PacketIdMismatch)
            sink_.packet_id_mismatch();
    }
    return result;
}

bool BlockCursor::take_trailer(ByteSpan packet)
{
    const TrailerResult trailer = check_trailer(packet, current_block_id_, previous_packet_id_);
    if (trailer.packet_id_taken())
        previous_packet_id_ = trailer.header.packet_id;
    // A trailer can fail without a message; then nothing is logged and the return value alone
    // tells.
    if (!trailer.ok() && !trailer.message.isEmpty())
        sink_.report(KX_LOG::Level::Error, trailer.message);
    return trailer.ok();
}

}  // namespace KX_STREAM
