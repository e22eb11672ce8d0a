/*
 * Collects the hub's completion and time-out signals so that a test can wait for them and compare
 * them in order of arrival. Each signal appends one Heard to the vector of its kind, and the wait
 * methods run the event loop until that vector is long enough.
 */
#pragma once

// Helpers of the hub tests: a receiver that connects to a hub the way the windows do (queued) and
// records what it hears, and the test network's camera addresses as link keys.

#include "KX_comm.h"
#include "ZcpCodec.h"

#include <QObject>
#include <QTest>

#include <vector>

namespace hub_test {

constexpr uint32_t CAM_A_HOST = 0x0A4D000B;  // 10.77.0.11
constexpr uint32_t CAM_B_HOST = 0x0A4D000C;  // 10.77.0.12
constexpr uint32_t PROGRAM_HOST = 0x0A4D0001;

inline uint32_t key(uint32_t host_order)
{
    return KX_COMM::ZCP::key_from_host_order(host_order);
}

struct Heard {
    uint32_t ip = 0;
    uint32_t reg = 0;
    bool read_op = false;
    bool operator==(const Heard&) const = default;
};

class Receiver : public QObject {
public:
    explicit Receiver(KX_comm& hub)
    {
        // Queued, so an answer emitted inside start_read_reg is recorded only once the event loop
        // runs.
        connect(&hub, &KX_comm::read_reg_complete, this,
            [this](uint32_t ip, uint32_t reg) { reads.push_back({ ip, reg, true }); }, Qt::QueuedConnection);
        connect(&hub, &KX_comm::write_reg_complete, this,
            [this](uint32_t ip, uint32_t reg) { writes.push_back({ ip, reg, false }); }, Qt::QueuedConnection);
        connect(&hub, &KX_comm::msg_timeout, this,
            [this](uint32_t ip, uint32_t reg, bool read_op) { timeouts.push_back({ ip, reg, read_op }); },
            Qt::QueuedConnection);
    }

    // The count is a total, not an increment: after wait_reads(1), the next read needs
    // wait_reads(2) unless the test clears the vector.
    bool wait_reads(std::size_t count, int timeout_ms = 10000)
    {
        return QTest::qWaitFor([&] { return reads.size() >= count; }, timeout_ms);
    }
    bool wait_writes(std::size_t count, int timeout_ms = 10000)
    {
        return QTest::qWaitFor([&] { return writes.size() >= count; }, timeout_ms);
    }
    bool wait_timeouts(std::size_t count, int timeout_ms = 10000)
    {
        return QTest::qWaitFor([&] { return timeouts.size() >= count; }, timeout_ms);
    }

    std::vector<Heard> reads;
    std::vector<Heard> writes;
    std::vector<Heard> timeouts;
};

}  // namespace hub_test
