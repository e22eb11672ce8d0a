// The stream receiver's drain thread on a loopback socket: datagrams come out in order across the
// ring's wrap, cut to the slot size, with their sender; a full ring waits for the consumer (the
// socket's own buffer holds the rest) and still stops at once; the consumer is woken only when it
// asked to be; the ring's pages are resident before a fast stream gets to them.
#include "UdpDrain.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

using KX_STREAM::UdpDrain;

namespace {

template <typename Predicate>
bool eventually(Predicate predicate)
{
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!predicate()) {
        if (std::chrono::steady_clock::now() > limit)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

std::string datagram_text(int i)
{
    std::string text = "datagram " + std::to_string(i) + " ";
    text.resize(100, static_cast<char>('a' + i % 26));
    return text;
}

class UdpDrainTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        receiver = ::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK, 0);
        sender = ::socket(AF_INET, SOCK_DGRAM, 0);
        ASSERT_GE(receiver, 0);
        ASSERT_GE(sender, 0);
        sockaddr_in local {};
        local.sin_family = AF_INET;
        local.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ASSERT_EQ(::bind(receiver, reinterpret_cast<sockaddr*>(&local), sizeof local), 0) << "loopback is down";
        ASSERT_EQ(::bind(sender, reinterpret_cast<sockaddr*>(&local), sizeof local), 0);
        socklen_t length = sizeof destination;
        ASSERT_EQ(::getsockname(receiver, reinterpret_cast<sockaddr*>(&destination), &length), 0);
        length = sizeof sender_address;
        ASSERT_EQ(::getsockname(sender, reinterpret_cast<sockaddr*>(&sender_address), &length), 0);
    }
    void TearDown() override
    {
        ::close(sender);
        ::close(receiver);
    }
    void send(int first, int count)
    {
        for (int i = first; i < first + count; ++i) {
            const std::string text = datagram_text(i);
            ASSERT_EQ(::sendto(sender, text.data(), text.size(), 0, reinterpret_cast<const sockaddr*>(&destination), sizeof destination),
                      static_cast<ssize_t>(text.size()));
        }
    }

    int receiver = -1;
    int sender = -1;
    sockaddr_in destination {};
    sockaddr_in sender_address {};
};

TEST_F(UdpDrainTest, FullRingWaitsForTheConsumerAndKeepsOrderAcrossItsWrap)
{
    std::atomic<int> wakes { 0 };
    constexpr std::size_t kSlots = 8;
    constexpr std::size_t kSlotBytes = 64;
    UdpDrain drain(receiver, kSlots, kSlotBytes, [&] { ++wakes; });
    send(0, 40);
    // the ring fills and the drain thread waits for room; the rest stays in the socket
    ASSERT_TRUE(eventually([&] { return drain.full_waits() > 0; }));
    EXPECT_EQ(drain.pending(), kSlots);
    EXPECT_EQ(drain.peak_pending(), kSlots);
    EXPECT_EQ(wakes.load(), 1); // once: the consumer has not asked again

    for (int i = 0; i < 40; ++i) {
        UdpDrain::Datagram datagram;
        ASSERT_TRUE(eventually([&] { return drain.front(datagram); })) << "datagram " << i;
        ASSERT_EQ(datagram.length, kSlotBytes); // cut to the slot
        EXPECT_EQ(std::string(datagram.data, datagram.length), datagram_text(i).substr(0, kSlotBytes));
        ASSERT_EQ(datagram.sender->ss_family, AF_INET);
        EXPECT_EQ(reinterpret_cast<const sockaddr_in*>(datagram.sender)->sin_port, sender_address.sin_port);
        drain.pop();
    }
    EXPECT_EQ(drain.pending(), 0u);
    EXPECT_EQ(drain.take_error(), 0);

    // asked again with nothing waiting: the next datagram wakes the consumer
    const int before = wakes.load();
    EXPECT_TRUE(drain.arm());
    send(40, 1);
    ASSERT_TRUE(eventually([&] { return wakes.load() == before + 1; }));
    // asked while a datagram already waits: refused, the caller takes it itself
    EXPECT_FALSE(drain.arm());
    drain.pop();

    // a drain waiting for room stops at once
    send(41, 20);
    ASSERT_TRUE(eventually([&] { return drain.pending() == kSlots; }));
    drain.stop();
    EXPECT_EQ(drain.pending(), kSlots);
}

// The pages of [start, start + length) the process has in memory.
std::size_t resident_pages(const char* start, std::size_t length, std::size_t* pages)
{
    const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    const std::uintptr_t first = reinterpret_cast<std::uintptr_t>(start) & ~(page - 1);
    const std::uintptr_t end = reinterpret_cast<std::uintptr_t>(start) + length;
    std::vector<unsigned char> in((end - first + page - 1) / page);
    *pages = in.size();
    if (::mincore(reinterpret_cast<void*>(first), end - first, in.data()) != 0)
        return 0;
    std::size_t resident = 0;
    for (unsigned char flags : in)
        resident += flags & 1u;
    return resident;
}

TEST_F(UdpDrainTest, RingPagesAreResidentAheadOfTheStreamAndKeepItsBytes)
{
    // A ring of jumbo slots (18 MB) and datagrams that come before its pages are all in.
    constexpr std::size_t kSlots = 2048;
    constexpr std::size_t kSlotBytes = 9000;
    constexpr int kCount = 60; // well within the socket's default buffer
    UdpDrain drain(receiver, kSlots, kSlotBytes, [] {});
    send(0, kCount);
    UdpDrain::Datagram first;
    ASSERT_TRUE(eventually([&] { return drain.front(first); }));
    const char* const ring = first.data; // the first slot starts the ring
    std::size_t pages = 0;
    std::size_t resident = 0;
    EXPECT_TRUE(eventually([&] {
        resident = resident_pages(ring, kSlots * kSlotBytes, &pages);
        return resident == pages;
    })) << resident << " of " << pages << " pages resident";
    ASSERT_TRUE(eventually([&] { return drain.pending() == std::size_t(kCount); }));
    for (int i = 0; i < kCount; ++i) {
        UdpDrain::Datagram datagram;
        ASSERT_TRUE(drain.front(datagram));
        ASSERT_EQ(std::string(datagram.data, datagram.length), datagram_text(i)) << "datagram " << i;
        drain.pop();
    }
}

} // namespace
