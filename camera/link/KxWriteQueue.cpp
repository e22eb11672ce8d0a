/*
 * Tracks each camera's register writes in three maps keyed by its address. A write goes from
 * append to take_next; a refusal passes through note_refusal and take_retry until end_write or
 * reset_retry closes it. Queue and retry entries are erased once finished, because has_queue and
 * retrying test only whether the key exists.
 */
#include "KxWriteQueue.h"

#include "ZcpConstants.h"

#include <algorithm>
#include <array>

namespace KX_COMM {

bool KxWriteQueue::append(uint32_t ip, uint32_t reg, uint32_t value, uint16_t ticket)
{
    std::deque<WRITE_ENTRY>& queue = queues_[ip];
    queue.push_back({ reg, value, ticket });
    // Further appends to a waiting queue return false, so a burst of writes asks for one
    // hand-over.
    return queue.size() == 1;
}

int KxWriteQueue::queued(uint32_t ip) const
{
    const auto it = queues_.find(ip);
    return it == queues_.end() ? 0 : static_cast<int>(it->second.size());
}

std::optional<WRITE_ENTRY> KxWriteQueue::take_next(uint32_t ip)
{
    const auto it = queues_.find(ip);
    if (it == queues_.end())
        return std::nullopt;
    if (it->second.empty()) {
        queues_.erase(it);
        return std::nullopt;
    }
    const WRITE_ENTRY entry = it->second.front();
    it->second.pop_front();
    if (it->second.empty())
        queues_.erase(it);
    return entry;
}

void KxWriteQueue::store_status(uint32_t ip, uint32_t addr, uint32_t status)
{
    statuses_[ip][addr] = status;
}

uint32_t KxWriteQueue::take_status(uint32_t ip, uint32_t addr)
{
    const auto camera = statuses_.find(ip);
    if (camera == statuses_.end())
        return no_status;
    const auto it = camera->second.find(addr);
    if (it == camera->second.end())
        return no_status;
    const uint32_t status = it->second;
    camera->second.erase(it);
    if (camera->second.empty())
        statuses_.erase(camera);
    // The status was copied out before its entry was erased, so a second call for the same address
    // gets no_status.
    return status;
}

bool KxWriteQueue::note_refusal(uint32_t ip, uint32_t reg, uint32_t value, bool bracket, uint32_t via, uint16_t ticket)
{
    RetryState& state = retries_[ip];
    ++state.count;
    // With max_retries at 4, refusals 1 to 4 return true; the fifth raises the count to 5, drops
    // the state and returns false.
    if (state.count > max_retries) {
        retries_.erase(ip);
        return false;
    }
    state.waiting = Retry { reg, value, bracket, state.count, via, ticket };
    // Kept beside waiting because take_retry empties that, while end_write must still recognise
    // the write.
    state.reg = reg;
    state.ticket = ticket;
    return true;
}

void KxWriteQueue::end_write(uint32_t ip, uint32_t reg, uint16_t ticket)
{
    const auto it = retries_.find(ip);
    // The ticket is compared too, since two writes may go to the same register.
    if (it != retries_.end() && (it->second.reg != reg || it->second.ticket != ticket))
        return;
    retries_.erase(ip);
}

int KxWriteQueue::refusals(uint32_t ip) const
{
    const auto it = retries_.find(ip);
    return it == retries_.end() ? 0 : it->second.count;
}

std::optional<KxWriteQueue::Retry> KxWriteQueue::take_retry(uint32_t ip)
{
    const auto it = retries_.find(ip);
    if (it == retries_.end() || !it->second.waiting)
        return std::nullopt;
    const Retry retry = *it->second.waiting;
    // The entry itself stays, so a refusal of the retry continues the count instead of starting at
    // 1.
    it->second.waiting.reset();
    return retry;
}

void KxWriteQueue::clear()
{
    queues_.clear();
    statuses_.clear();
    retries_.clear();
}

bool KxWriteQueue::is_stream_register(uint32_t reg)
{
    static constexpr std::array<uint32_t, 13> stream_registers = { 0x0D00, 0x0D04, 0x0D08, 0x0D18, 0xC294, 0xD314,
        0xD318, 0xD518, 0xE918, 0xE924, 0xE928, 0xE92C, 0xE930 };
    return std::find(stream_registers.begin(), stream_registers.end(), reg) != stream_registers.end();
}

bool KxWriteQueue::is_lock_register(uint32_t reg)
{
    return reg == ZCP::GIGE_REG_CCP || reg == ZCP::GIGE_REG_LOCK;
}

bool KxWriteQueue::bracket_for(uint32_t reg, bool we_own_lock)
{
    // Tested before the lock, so these registers go out unbracketed whoever holds it.
    if (is_lock_register(reg) || is_stream_register(reg))
        return false;
    return !we_own_lock;
}

}  // namespace KX_COMM
