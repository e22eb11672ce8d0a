#include "TcpBlockAssembler.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace KX_STREAM {

TcpBlockAssembler::TcpBlockAssembler(BlockSink& sink)
    : sink_(sink)
    , cursor_(sink)
{
}

void TcpBlockAssembler::start(bool test)
{
    section_count_ = 0;
    leader_area_.fill(std::byte{0});
    trailer_area_.fill(std::byte{0});
    if (test)
        state_ = ZSP_TEST_PACKET_STATE;
    else if (state_ != ZSP_LEADER_STATE)
        state_ = ZSP_RECOVERY_STATE;
    stopped_ = false;
}

void TcpBlockAssembler::stop()
{
    stopped_ = true;
    cursor_.set_out_of_sync(true);
}

void TcpBlockAssembler::read_failed()
{
    section_count_ = 0;
    state_ = ZSP_STOPPED_STATE;
}

std::size_t TcpBlockAssembler::wanted_bytes() const
{
    switch (state_) {
    case ZSP_TEST_PACKET_STATE:
        return std::numeric_limits<std::size_t>::max();
    case ZSP_LEADER_STATE:
        return kLeaderBytes - section_count_;
    case ZSP_PAYLOAD_STATE:
        return frame_bytes_missing();
    case ZSP_TRAILER_STATE:
        return kTrailerBytes - section_count_;
    default:
        // The scan takes chunks of any size.
        return std::numeric_limits<std::size_t>::max();
    }
}

uint32_t TcpBlockAssembler::frame_bytes_missing() const
{
    if (state_ != ZSP_PAYLOAD_STATE || section_count_ >= cursor_.frame_size())
        return 0;
    return cursor_.frame_size() - section_count_;
}

void TcpBlockAssembler::frame_bytes_written(uint32_t count)
{
    if (state_ != ZSP_PAYLOAD_STATE)
        return;
    section_count_ += std::min(count, frame_bytes_missing());
    if (section_count_ == cursor_.frame_size())
        finish_frame_section();
}

void TcpBlockAssembler::finish_frame_section()
{
    section_count_ = 0;
    state_ = ZSP_TRAILER_STATE;
}

void TcpBlockAssembler::feed(ByteSpan data)
{
    if (state_ == ZSP_TEST_PACKET_STATE) {
        if (!data.empty())
            sink_.test_packet(static_cast<uint32_t>(data.size()));
        return;
    }
    while (!data.empty()) {
        switch (state_) {
        case ZSP_LEADER_STATE:
            take_leader_bytes(data);
            break;
        case ZSP_PAYLOAD_STATE:
            take_frame_bytes(data);
            break;
        case ZSP_TRAILER_STATE:
            take_trailer_bytes(data);
            break;
        case ZSP_RECOVERY_STATE:
            scan(data);
            break;
        case ZSP_TEST_PACKET_STATE:
            sink_.test_packet(static_cast<uint32_t>(data.size()));
            data = {};
            break;
        default:
            // After a failed read: stop handing frames on and look for the next leader.
            stopped_ = true;
            state_ = ZSP_RECOVERY_STATE;
            break;
        }
    }
}

void TcpBlockAssembler::take_leader_bytes(ByteSpan& data)
{
    const std::size_t count = std::min<std::size_t>(kLeaderBytes - section_count_, data.size());
    std::memcpy(leader_area_.data() + section_count_, data.data(), count);
    section_count_ += static_cast<uint32_t>(count);
    data = data.subspan(count);
    if (section_count_ < kLeaderBytes)
        return;
    if (cursor_.take_leader(leader_area_, StreamTransport::Tcp)) {
        section_count_ = 0;
        state_ = ZSP_PAYLOAD_STATE;
        return;
    }
    // The scan starts again at this leader's first byte, so a leader starting inside it is found.
    sink_.report(KX_LOG::Level::Debug, QStringLiteral("recv_leader() failed!! Entering recovery..."));
    state_ = ZSP_RECOVERY_STATE;
}

void TcpBlockAssembler::take_frame_bytes(ByteSpan& data)
{
    const std::size_t offered = std::min<std::size_t>(frame_bytes_missing(), data.size());
    const uint32_t taken = sink_.append_frame_bytes(data.first(offered));
    if (taken < offered) {
        sink_.report(KX_LOG::Level::Debug,
                     QStringLiteral("Unable to append full image length:   %1  appended  %2  bytes.").arg(offered).arg(taken));
    }
    // The count follows the stream, not the memory, so the block boundaries are kept; a block whose
    // memory is short is caught when it completes.
    section_count_ += static_cast<uint32_t>(offered);
    data = data.subspan(offered);
    if (section_count_ == cursor_.frame_size())
        finish_frame_section();
}

void TcpBlockAssembler::take_trailer_bytes(ByteSpan& data)
{
    const std::size_t count = std::min<std::size_t>(kTrailerBytes - section_count_, data.size());
    std::memcpy(trailer_area_.data() + section_count_, data.data(), count);
    section_count_ += static_cast<uint32_t>(count);
    data = data.subspan(count);
    if (section_count_ < kTrailerBytes)
        return;
    section_count_ = 0;
    state_ = ZSP_LEADER_STATE;
    if (cursor_.take_trailer(trailer_area_)) {
        if (stopped_)
            sink_.block_dropped();
        else
            sink_.block_complete(cursor_.frame_size(), cursor_.frame_number());
        return;
    }
    sink_.report(KX_LOG::Level::Debug, QStringLiteral("recv_trailer() failed!! Entering recovery..."));
    sink_.block_dropped();
    state_ = ZSP_RECOVERY_STATE;
}

void TcpBlockAssembler::scan(ByteSpan& data)
{
    // The scan runs over the bytes kept in the leader area followed by the new data.
    const std::size_t held = section_count_;
    const std::size_t total = held + data.size();
    std::array<std::byte, kLeaderBytes> window{};
    for (std::size_t pos = 0; pos + kLeaderBytes <= total; ++pos) {
        ByteSpan candidate;
        if (pos >= held) {
            candidate = data.subspan(pos - held, kLeaderBytes);
        } else {
            const std::size_t from_area = held - pos;
            std::memcpy(window.data(), leader_area_.data() + pos, from_area);
            std::memcpy(window.data() + from_area, data.data(), kLeaderBytes - from_area);
            candidate = window;
        }
        // Fast path over frame bytes: a position that is no leader by its format byte fails
        // silently once out of sync, exactly as the full check would.
        if (cursor_.out_of_sync() && candidate[4] != std::byte{static_cast<uint8_t>(PacketFormat::Leader)})
            continue;
        if (cursor_.take_leader(candidate, StreamTransport::Tcp)) {
            // held <= 48, so the rest of the scan buffer is always a suffix of data.
            data = data.subspan(pos + kLeaderBytes - held);
            section_count_ = 0;
            state_ = ZSP_PAYLOAD_STATE;
            return;
        }
    }
    // No leader: keep the last bytes (fewer than a leader) for the next arrival.
    const std::size_t keep = std::min<std::size_t>(kLeaderBytes - 1, total);
    const std::size_t first = total - keep;
    std::array<std::byte, kLeaderBytes> kept{};
    for (std::size_t i = 0; i < keep; ++i) {
        const std::size_t at = first + i;
        kept[i] = at < held ? leader_area_[at] : data[at - held];
    }
    leader_area_ = kept;
    section_count_ = static_cast<uint32_t>(keep);
    data = {};
}

}  // namespace KX_STREAM
