// The stream sender over loopback: a frame's block goes out whole, in order, with the packet
// faults applied to its datagrams alone (a payload datagram's bytes are read from the frame in
// place, so a corrupted datagram must not change the frame), paced and unpaced, and blocks handed
// over back to back each arrive whole. Across the test network's link, unpaced runs of datagrams
// (which the kernel cuts from one message) arrive as the same datagrams, and one larger than the
// link takes is fragmented, or refused alone with don't-fragment, as a datagram sent by itself is.
#include "StreamFaults.h"
#include "StreamWire.h"
#include "UdpStreamer.h"

#include <QHostAddress>
#include <QTest>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

using namespace emu;

namespace {

constexpr uint32_t LOOPBACK = 0x7F000001;

constexpr uint32_t PROGRAM_SIDE = 0x0A4D0001; // 10.77.0.1
constexpr uint32_t CAMERA_SIDE = 0x0A4D000B; // 10.77.0.11, in the cameras' namespace

// A datagram socket made in the network namespace `name` (ip netns), or -1; the calling thread
// goes back to its own namespace.
int socket_in_namespace(const char* name)
{
    const int own = ::open("/proc/thread-self/ns/net", O_RDONLY | O_CLOEXEC);
    const int other = ::open((std::string("/run/netns/") + name).c_str(), O_RDONLY | O_CLOEXEC);
    int fd = -1;
    if (own >= 0 && other >= 0 && ::setns(other, CLONE_NEWNET) == 0) {
        fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        if (::setns(own, CLONE_NEWNET) != 0)
            std::abort(); // the rest of the test would run in the wrong namespace
    }
    if (own >= 0)
        ::close(own);
    if (other >= 0)
        ::close(other);
    return fd;
}

// Keeps every datagram that reaches its port: on loopback, or at a camera's address in the test
// network's cameras' namespace.
class LoopbackSink {
public:
    explicit LoopbackSink(uint32_t address = LOOPBACK, const char* name_space = nullptr)
    {
        fd = name_space ? socket_in_namespace(name_space)
                        : ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        const int buffer = 4 * 1024 * 1024;
        ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &buffer, sizeof buffer);
        sockaddr_in local {};
        local.sin_family = AF_INET;
        local.sin_addr.s_addr = htonl(address);
        ok = fd >= 0 && ::bind(fd, reinterpret_cast<const sockaddr*>(&local), sizeof local) == 0;
        socklen_t length = sizeof local;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&local), &length);
        port = ntohs(local.sin_port);
    }
    ~LoopbackSink() { ::close(fd); }
    // Takes what has arrived; true once `count` datagrams are in.
    bool has(std::size_t count)
    {
        char buffer[65536];
        for (ssize_t got; (got = ::recv(fd, buffer, sizeof buffer, 0)) >= 0;)
            datagrams.emplace_back(buffer, static_cast<qsizetype>(got));
        return datagrams.size() >= count;
    }
    bool ok = false;
    uint16_t port = 0;
    std::vector<QByteArray> datagrams;

private:
    int fd = -1;
};

uint32_t packet_id(const QByteArray& datagram)
{
    return (uint32_t(uint8_t(datagram[5])) << 16) | (uint32_t(uint8_t(datagram[6])) << 8) | uint8_t(datagram[7]);
}

StreamFaultRule rule(StreamFaultAction action, int packet)
{
    StreamFaultRule made;
    made.action = action;
    made.packet = packet;
    return made;
}

QByteArray frame_of(int bytes, int seed)
{
    QByteArray frame(bytes, Qt::Uninitialized);
    for (int i = 0; i < bytes; ++i)
        frame[i] = static_cast<char>(i * 13 + seed);
    return frame;
}

TEST(UdpStreamer, FrameBlockArrivesInOrderWithItsPacketFaultsAndLeavesTheFrameAlone)
{
    constexpr int PER_PACKET = 1000;
    constexpr int FRAME_BYTES = 20 * PER_PACKET + 123; // a short last payload packet
    for (const uint32_t delay_us : { 0u, 300u }) {
        SCOPED_TRACE(delay_us);
        LoopbackSink sink;
        ASSERT_TRUE(sink.ok);
        UdpStreamer sender(nullptr);
        QString error;
        ASSERT_TRUE(sender.bind(QHostAddress(LOOPBACK), &error)) << error.toStdString();
        int reported = -1;
        QObject::connect(&sender, &UdpStreamer::block_sent, [&](int datagrams, const QString& send_error) {
            reported = datagrams;
            EXPECT_TRUE(send_error.isEmpty()) << send_error.toStdString();
        });

        const QByteArray frame = frame_of(FRAME_BYTES, 1);
        const QByteArray untouched(frame.constData(), frame.size()); // a copy of its own
        UdpStreamer::Block block = UdpStreamer::frame_block(0x1234, 77, frame, PER_PACKET);
        ASSERT_EQ(block.count, 23u); // leader, 21 payload packets, trailer
        StreamFaultRule corrupt = rule(StreamFaultAction::Corrupt, 3);
        corrupt.offset = 8 + 10; // a byte of the frame
        corrupt.xor_mask = 0x5A;
        const QStringList applied = sender.start_block(QHostAddress(LOOPBACK), sink.port, std::move(block),
            { corrupt, rule(StreamFaultAction::Repeat, 5), rule(StreamFaultAction::Drop, 7),
                rule(StreamFaultAction::Reorder, 9) },
            delay_us, false);
        EXPECT_EQ(applied, (QStringList { "corrupt:3", "repeat:5", "drop:7", "reorder:9" }));

        const std::vector<uint32_t> order { 0, 1, 2, 3, 4, 5, 5, 6, 8, 10, 9, 11, 12, 13, 14, 15, 16, 17, 18, 19,
            20, 21, 22 };
        ASSERT_TRUE(QTest::qWaitFor([&] { return sink.has(order.size()) && reported >= 0; }, 10000))
            << sink.datagrams.size() << " datagrams";
        EXPECT_EQ(reported, static_cast<int>(order.size()));
        QTest::qWait(50); // nothing more comes
        ASSERT_EQ(sink.datagrams.size(), order.size());
        for (std::size_t at = 0; at < order.size(); ++at) {
            const QByteArray& got = sink.datagrams[at];
            const uint32_t id = order[at];
            ASSERT_GE(got.size(), stream_wire::HEADER_SIZE);
            EXPECT_EQ(packet_id(got), id) << "at " << at;
            QByteArray expected;
            if (id == 0) {
                expected = stream_wire::leader(0x1234, 0, FRAME_BYTES, 77, false);
            } else if (id == 22) {
                expected = stream_wire::trailer(0x1234, 22);
            } else {
                const qsizetype from = qsizetype(id - 1) * PER_PACKET;
                expected = stream_wire::payload(
                    0x1234, id, QByteArrayView(untouched).sliced(from, std::min<qsizetype>(PER_PACKET, FRAME_BYTES - from)));
                if (id == 3)
                    expected[18] = static_cast<char>(expected[18] ^ 0x5A);
            }
            EXPECT_EQ(got, expected) << "datagram " << at << " (packet " << id << ")";
        }
        EXPECT_EQ(frame, untouched) << "the corrupt fault changed the frame itself";
    }
}

TEST(UdpStreamer, BlocksHandedOverBackToBackEachArriveWhole)
{
    // Paced, the next block is handed over while the one before still goes out; each comes whole
    // and in its place.
    constexpr int PER_PACKET = 1400;
    constexpr int BLOCKS = 6;
    LoopbackSink sink;
    ASSERT_TRUE(sink.ok);
    UdpStreamer sender(nullptr);
    QString error;
    ASSERT_TRUE(sender.bind(QHostAddress(LOOPBACK), &error)) << error.toStdString();
    int handed = 0;
    int reported = 0;
    const auto hand_over = [&] {
        sender.start_block(QHostAddress(LOOPBACK), sink.port,
            UdpStreamer::frame_block(static_cast<uint16_t>(handed + 1), handed, frame_of(30 * PER_PACKET, handed), PER_PACKET),
            {}, 100, false);
        ++handed;
    };
    QObject::connect(&sender, &UdpStreamer::block_sent, [&](int datagrams, const QString&) {
        EXPECT_EQ(datagrams, 32);
        if (++reported < BLOCKS)
            hand_over();
    });
    hand_over();
    ASSERT_TRUE(QTest::qWaitFor([&] { return sink.has(BLOCKS * 32); }, 10000)) << sink.datagrams.size();
    for (int at = 0; at < BLOCKS * 32; ++at) {
        const QByteArray& got = sink.datagrams[static_cast<std::size_t>(at)];
        EXPECT_EQ((uint8_t(got[2]) << 8) | uint8_t(got[3]), at / 32 + 1) << "datagram " << at;
        EXPECT_EQ(packet_id(got), uint32_t(at % 32)) << "datagram " << at;
    }
}

TEST(UdpStreamer, ASendErrorLateInABlockIsReported)
{
    // A block whose eighth datagram no socket takes (larger than a UDP datagram may be), behind
    // seven that go. The block is reported ahead of its end (for the stream's flow), before the
    // refusal: the next block's report carries it, marked as the block before's. An error met
    // before that point is in the block's own report (the don't-fragment cases below).
    constexpr std::size_t COUNT = 10;
    constexpr std::size_t REFUSED = 7;
    const auto block = [] {
        UdpStreamer::Block made;
        made.count = COUNT;
        made.make = [](std::size_t i) { return UdpStreamer::Datagram(QByteArray(i == REFUSED ? 70000 : 100, 'x')); };
        return made;
    };
    for (const uint32_t delay_us : { 0u, 100u }) {
        SCOPED_TRACE(delay_us);
        LoopbackSink sink;
        ASSERT_TRUE(sink.ok);
        UdpStreamer sender(nullptr);
        QString error;
        ASSERT_TRUE(sender.bind(QHostAddress(LOOPBACK), &error)) << error.toStdString();
        std::vector<std::pair<int, std::string>> reports; // datagrams, send error
        QObject::connect(&sender, &UdpStreamer::block_sent, [&](int datagrams, const QString& send_error) {
            reports.emplace_back(datagrams, send_error.toStdString());
        });
        for (int handed = 0; handed < 2; ++handed) {
            sender.start_block(QHostAddress(LOOPBACK), sink.port, handed == 0 ? block() : UdpStreamer::frame_block(2, 2,
                frame_of(500, 2), 100), {}, delay_us, false);
            ASSERT_TRUE(QTest::qWaitFor([&] { return reports.size() > std::size_t(handed); }, 10000));
        }
        ASSERT_TRUE(QTest::qWaitFor([&] { return sink.has(COUNT - 1 + 7); }, 10000)) << sink.datagrams.size();
        const std::string refusal = std::strerror(EMSGSIZE);
        using Report = std::pair<int, std::string>;
        EXPECT_EQ(reports[0], Report(COUNT, ""));
        EXPECT_EQ(reports[1], Report(7, "previous block: " + refusal));
    }
}

} // namespace

namespace {

// (asked of the kernel: /sys shows the namespace it was mounted in)
int link_mtu(const char* interface)
{
    ifreq request {};
    std::strncpy(request.ifr_name, interface, IFNAMSIZ - 1);
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    const bool ok = fd >= 0 && ::ioctl(fd, SIOCGIFMTU, &request) == 0;
    if (fd >= 0)
        ::close(fd);
    return ok ? request.ifr_mtu : 0;
}

TEST(UdpStreamer, BlocksCrossTheTestNetworkAsTheirOwnDatagrams)
{
    // Unpaced, runs of datagrams of one size go to the kernel as one message it cuts apart; on the
    // wire they must be the block's datagrams all the same, also where the frame fills its last
    // payload packet (the trailer then ends a run as its shorter last datagram). Where the link is
    // smaller than the datagrams, the kernel does not cut; each goes as a datagram sent alone
    // would: fragmented, or refused with don't-fragment (leader and trailer still go). A refusal is
    // in the block's report, paced or not, however early the block is reported: the stream engine
    // logs the frame as sent without error otherwise.
    const char* cameras = std::getenv("SELVANE_CAM_NS");
    ASSERT_TRUE(cameras && *cameras) << "run this through scripts/with-own-testnet.sh";
    const int mtu = link_mtu("sv-prog");
    ASSERT_GT(mtu, 0);
    const int larger_than_link = std::min(mtu + 1000, 8964);
    struct Case {
        const char* name;
        int per_packet;
        int frame_bytes;
        bool dont_fragment;
        bool payload_arrives;
        uint32_t delay_us = 0;
    };
    const Case cases[] = {
        { "fits the link, frame fills its last packet", mtu - 28 - 8 - 100, 150 * (mtu - 28 - 8 - 100), true, true },
        { "fits the link, short last packet", mtu - 28 - 8, 150 * (mtu - 28 - 8) - 77, true, true },
        { "larger than the link, fragmented", larger_than_link, 20 * larger_than_link + 5, false, true },
        { "larger than the link, don't fragment", larger_than_link, 20 * larger_than_link + 5, true, false },
        { "larger than the link, don't fragment, paced", larger_than_link, 20 * larger_than_link + 5, true, false,
            20 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoopbackSink sink(CAMERA_SIDE, cameras);
        ASSERT_TRUE(sink.ok);
        UdpStreamer sender(nullptr);
        QString error;
        ASSERT_TRUE(sender.bind(QHostAddress(PROGRAM_SIDE), &error)) << error.toStdString();
        int reported = -1;
        QString send_error;
        QObject::connect(&sender, &UdpStreamer::block_sent, [&](int datagrams, const QString& first_error) {
            reported = datagrams;
            send_error = first_error;
        });
        const QByteArray frame = frame_of(c.frame_bytes, 3);
        UdpStreamer::Block block = UdpStreamer::frame_block(0x0BCD, 9, frame, c.per_packet);
        const std::size_t count = block.count;
        sender.start_block(QHostAddress(CAMERA_SIDE), sink.port, std::move(block), {}, c.delay_us, c.dont_fragment);

        const auto expected_datagram = [&](uint32_t id) {
            if (id == 0)
                return stream_wire::leader(0x0BCD, 0, static_cast<uint32_t>(c.frame_bytes), 9, false);
            if (id + 1 == count)
                return stream_wire::trailer(0x0BCD, id);
            const qsizetype from = qsizetype(id - 1) * c.per_packet;
            return stream_wire::payload(0x0BCD, id,
                QByteArrayView(frame).sliced(from, std::min<qsizetype>(c.per_packet, c.frame_bytes - from)));
        };
        std::vector<uint32_t> ids; // the datagrams that arrive: with don't-fragment, those the link takes
        for (uint32_t id = 0; id < count; ++id)
            if (c.payload_arrives || expected_datagram(id).size() + 28 <= mtu)
                ids.push_back(id);
        ASSERT_TRUE(QTest::qWaitFor([&] { return sink.has(ids.size()) && reported >= 0; }, 10000))
            << sink.datagrams.size() << " of " << ids.size() << " datagrams";
        EXPECT_EQ(reported, static_cast<int>(ids.size()));
        EXPECT_EQ(send_error.isEmpty(), c.payload_arrives) << send_error.toStdString();
        QTest::qWait(50); // nothing more comes
        ASSERT_EQ(sink.datagrams.size(), ids.size());
        for (std::size_t at = 0; at < ids.size(); ++at) {
            const uint32_t id = ids[at];
            const QByteArray expected = expected_datagram(id);
            ASSERT_EQ(sink.datagrams[at], expected) << "datagram " << at << " (packet " << id << ")";
        }
    }
}

} // namespace
