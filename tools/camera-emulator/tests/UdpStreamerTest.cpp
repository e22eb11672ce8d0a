// The stream sender over loopback: a frame's block goes out whole, in order, with the packet
// faults applied to its datagrams alone (a payload datagram's bytes are read from the frame in
// place, so a corrupted datagram must not change the frame), paced and unpaced, and blocks handed
// over back to back each arrive whole.
#include "StreamFaults.h"
#include "StreamWire.h"
#include "UdpStreamer.h"

#include <QHostAddress>
#include <QTest>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <vector>

using namespace emu;

namespace {

constexpr uint32_t LOOPBACK = 0x7F000001;

// Keeps every datagram that reaches its loopback port.
class LoopbackSink {
public:
    LoopbackSink()
    {
        fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        const int buffer = 4 * 1024 * 1024;
        ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &buffer, sizeof buffer);
        sockaddr_in local {};
        local.sin_family = AF_INET;
        local.sin_addr.s_addr = htonl(LOOPBACK);
        ok = ::bind(fd, reinterpret_cast<const sockaddr*>(&local), sizeof local) == 0;
        socklen_t length = sizeof local;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&local), &length);
        port = ntohs(local.sin_port);
    }
    ~LoopbackSink() { ::close(fd); }
    // Takes what has arrived; true once `count` datagrams are in.
    bool has(std::size_t count)
    {
        char buffer[9216];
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

} // namespace
