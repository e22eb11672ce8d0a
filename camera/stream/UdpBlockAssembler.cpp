/*
 * Turns datagrams into blocks with one state variable: an accepted leader opens the payload state,
 * frame bytes are counted until they equal the cursor's frame size, and the next datagram must
 * then be the trailer. The cursor checks the packets, while the sink stores the bytes and is told
 * of completed and dropped blocks. Datagrams are ignored until start() is called and again after
 * stop().
 */
#include "UdpBlockAssembler.h"

namespace KX_STREAM {

UdpBlockAssembler::UdpBlockAssembler(BlockSink& sink)
    : sink_(sink)
    , cursor_(sink)
{
}

void UdpBlockAssembler::start(bool test)
{
    section_count_ = 0;
    state_ = test ? ZSP_TEST_PACKET_STATE : ZSP_LEADER_STATE;
}

void UdpBlockAssembler::stop()
{
    state_ = ZSP_STOPPED_STATE;
    cursor_.set_out_of_sync(true);
}

// Leaves section_count_ as it is; the next accepted leader clears it.
void UdpBlockAssembler::drop_block()
{
    state_ = ZSP_LEADER_STATE;
    cursor_.set_out_of_sync(true);
    sink_.block_dropped();
}

void UdpBlockAssembler::process(ByteSpan datagram)
{
    if (datagram.size() > kMaxDatagramBytes)
        datagram = datagram.first(kMaxDatagramBytes);

    switch (state_) {
    case ZSP_TEST_PACKET_STATE:
        sink_.test_packet(static_cast<uint32_t>(datagram.size()));
        return;
    case ZSP_LEADER_STATE:
        // A rejected datagram leaves the state unchanged, so what remains of a dropped block is
        // passed over until a leader is accepted.
        if (cursor_.take_leader(datagram, StreamTransport::Udp)) {
            section_count_ = 0;
            state_ = ZSP_PAYLOAD_STATE;
        }
        return;
    case ZSP_PAYLOAD_STATE: {
        const PayloadResult payload = cursor_.take_payload(datagram);
        if (!payload.ok()) {
            // The rejection code of the payload check, shown as the unsigned number it was logged as.
            sink_.report(KX_LOG::Level::Error,
                         QStringLiteral("Error processing payload packets...resetting. payload_size: %1").arg(static_cast<uint32_t>(-2)));
            drop_block();
            return;
        }
        const uint32_t taken = sink_.append_frame_bytes(payload.frame_bytes);
        if (taken == 0) {
            sink_.report(KX_LOG::Level::Error,
                         QStringLiteral("Unable to append payload bytes(%1) into active image data.").arg(payload.frame_bytes.size()));
        }
        section_count_ += taken;
        // With a frame size of 100, appends of 60 and 40 lead to the trailer state; 60 and 50 make
        // 110 and drop the block.
        if (section_count_ == cursor_.frame_size()) {
            state_ = ZSP_TRAILER_STATE;
        } else if (section_count_ > cursor_.frame_size()) {
            sink_.report(KX_LOG::Level::Error, QStringLiteral("Too much data...resetting."));
            drop_block();
        }
        return;
    }
    case ZSP_TRAILER_STATE:
        // Set before the check, so the assembler waits for a leader whichever way the trailer
        // turns out.
        state_ = ZSP_LEADER_STATE;
        if (cursor_.take_trailer(datagram)) {
            sink_.block_complete(cursor_.frame_size(), cursor_.frame_number());
        } else {
            sink_.report(KX_LOG::Level::Error, QStringLiteral("Error processing trailer packet...resetting."));
            cursor_.set_out_of_sync(true);
            sink_.block_dropped();
        }
        return;
    default:
        return;
    }
}

}  // namespace KX_STREAM
