// The control socket's lines about acknowledges nobody waits for: what they say about the ids must be
// true. A camera stand-in in the program's own namespace answers one read, then sends one more
// acknowledge with an older or a newer id.

#include "LinkTestSupport.h"
#include "ZCPSocket.h"
#include "ZcpCodec.h"

#include "LogCapture.h"

#include <QNetworkDatagram>
#include <QTest>
#include <QUdpSocket>
#include <QtEndian>

#include <gtest/gtest.h>

using namespace KX_COMM;
using namespace link_test;

namespace {

constexpr uint32_t PROGRAM = 0x0A4D0001;

QByteArray read_ack(uint16_t ack_id, uint32_t value)
{
    QByteArray bytes = QByteArray::fromHex("0000 0081 0004 0000 00000000");
    qToBigEndian<uint16_t>(ack_id, bytes.data() + 6);
    qToBigEndian<uint32_t>(value, bytes.data() + 8);
    return bytes;
}

TEST(ControlSocketAckLog, UnawaitedAcknowledgeIsDescribedByItsRealOrder)
{
    struct Case {
        int offset; // of the extra acknowledge's id from the answered command's
        const char* expected;
    };
    const Case cases[] = {
        { -1, "is less than sent id" },
        { 0, "answers no pending command" },   // answered already
        { 2, "answers no pending command" },   // newer than anything awaited
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offset);
        selvane_test::LogCapture log(KX_LOG::Level::Debug);
        FakeHost host;
        QUdpSocket camera;
        ASSERT_TRUE(camera.bind(QHostAddress(PROGRAM), ZCP::CAMERA_PORT));
        ZCPSocket socket(ZCP::key_from_host_order(PROGRAM), ZCP::FIRST_LOCAL_PORT);
        socket.start();
        HubDouble hub(socket);

        ASSERT_EQ(socket.read_reg(ZCP::key_from_host_order(PROGRAM), 0xA000), 0);
        ASSERT_TRUE(QTest::qWaitFor([&] { return camera.hasPendingDatagrams(); }, 2000));
        const QNetworkDatagram command = camera.receiveDatagram();
        const uint16_t id = qFromBigEndian<uint16_t>(command.data().constData() + 6);
        camera.writeDatagram(read_ack(id, 5), command.senderAddress(), command.senderPort());
        ASSERT_TRUE(hub.wait_answers(1));

        const auto extra = static_cast<uint16_t>(id + c.offset);
        camera.writeDatagram(read_ack(extra, 6), command.senderAddress(), command.senderPort());
        ASSERT_TRUE(QTest::qWaitFor([&] { return log.contains(QStringLiteral("Received msg_id")); }, 2000));
        const QString line = log.lines().filter(QStringLiteral("Received msg_id")).first();
        EXPECT_TRUE(line.contains(QLatin1StringView(c.expected))) << line.toStdString();
        EXPECT_TRUE(line.contains(QStringLiteral("msg_id (%1)").arg(extra))) << line.toStdString();
        EXPECT_TRUE(log.contains(KX_LOG::Level::Info, QStringLiteral("Received msg_id")));
        EXPECT_EQ(hub.answers.size(), 1u) << "an unawaited acknowledge was handed on";
    }
}

} // namespace
