// An independent check of the bytes on the wire: the program's control socket talks to the
// emulator while tshark captures on the program's side of the test network; tshark's own GVCP
// dissector then decodes the capture, and the commands, request ids, addresses and acknowledges it
// reports must be the ones the test sent.
#include "CameraEmulator.h"
#include "LinkTestSupport.h"
#include "ZCPSocket.h"
#include "ZcpCodec.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUdpSocket>

#include <gtest/gtest.h>

#include <signal.h>

using namespace KX_COMM;
using namespace link_test;

namespace {
// the names of this file apart from those of the sources it is compiled with
namespace wire_capture_test {

constexpr uint32_t OLDER = 0x0A4D000B;
constexpr uint32_t NEWER = 0x0A4D000C;
constexpr uint32_t SPARE = 0x0A4D000D;
constexpr uint32_t PROGRAM = 0x0A4D0001;

// The sockets take cameras as keys, whose bytes lie in memory in wire order, while QHostAddress
// and the discovery call below take the host-order constants directly.
uint32_t key(uint32_t host_order)
{
    return ZCP::key_from_host_order(host_order);
}

// One GVCP packet as tshark decoded it.
struct Packet {
    // The number tshark gives the packet within the capture. An acknowledge's response_to refers
    // to it, which is how the test checks the pairing.
    int frame = 0;
    QString src;
    QString dst;
    int src_port = 0;
    int dst_port = 0;
    int command = -1; // command code, -1 for an acknowledge
    int ack = -1; // acknowledge code, -1 for a command
    int id = -1;
    int status = -1;
    int response_to = -1;
    // Every register or memory address the packet names. As a set it drops order and repeats: a
    // bracketed write that names 0xC58C twice around 0xE854 becomes { 0xC58C, 0xE854 }.
    QSet<uint32_t> addresses;
    int readmem_count = -1;
    QString writemem_data;
    QString forceip_mac;
    QString forceip_ip;
};

// Turns one column of tshark's output into a number, with -1 for a field the packet does not have.
// Only the first of several comma-joined values counts. Base 0 accepts both notations, so "3956"
// and "0x0080" (128) both parse; text that is no number gives 0, not -1.
int number(const QString& text)
{
    return text.isEmpty() ? -1 : static_cast<int>(text.split(QLatin1Char(',')).first().toUInt(nullptr, 0));
}

// The expected command and what must answer it.
struct Sent {
    // The acknowledge expected for a command carries this code plus one: READREG 0x0080 is
    // answered by 0x0081.
    int command;
    int id;
    QString dst;
    int src_port;
    // Left empty where the addresses are not to be compared, as for discovery, FORCEIP and the
    // memory write.
    QSet<uint32_t> addresses;
    QStringList answered_from; // empty: no acknowledge expected
    // The status each acknowledge must carry; a refused command is still an answered one.
    int status = 0;
};

// Runs the emulator and a live tshark around the test. The order matters: the capture must be
// proven live before the first command, and stopped before decode() reads its file.
class WireCapture : public selvane_test::EmulatorTest {
protected:
    void SetUp() override
    {
        // A skip here leaves tshark unstarted, and TearDown still runs afterwards, so
        // stop_capture() has to cope with a process that never ran.
        if (QStandardPaths::findExecutable(QStringLiteral("tshark")).isEmpty())
            GTEST_SKIP() << "tshark is not installed";
        // The newer camera declares 0xF000 as a writable buffer, so the 0x8006 expected for the
        // memory write below is about missing control and not about the address.
        start_emulator(QJsonDocument::fromJson(R"({"time_scale": 0.01, "cameras": [
            {"address": "10.77.0.11", "generation": "older"},
            {"address": "10.77.0.12", "generation": "newer",
             "buffers": [{"selector": "0xF000", "size": 64, "writable": true}]}]})")
                           .object());
        // The directory and the capture in it are deleted together with the fixture, so the file
        // can be decoded only while the test is running.
        ASSERT_TRUE(directory.isValid());
        capture_path = directory.filePath(QStringLiteral("control.pcapng"));
        // The capture filter matches port 3956 as source or destination, so commands and
        // acknowledges are both recorded. The -d option makes tshark decode that port as GVCP, and
        // decode() has to repeat it because the file does not store the choice.
        tshark.setProgram(QStringLiteral("tshark"));
        // -P -l: a summary line per captured packet on standard output while writing the file, so
        // the test can tell when the capture really runs and when it has seen everything.
        tshark.setArguments({ QStringLiteral("-i"), QStringLiteral("sv-prog"), QStringLiteral("-f"),
            QStringLiteral("udp port 3956"), QStringLiteral("-d"), QStringLiteral("udp.port==3956,gvcp"),
            QStringLiteral("-P"), QStringLiteral("-l"), QStringLiteral("-w"), capture_path });
        tshark.start();
        ASSERT_TRUE(tshark.waitForStarted(5000));
        // Probe until the capture shows a packet: "Capturing on" comes before the capture is live.
        QUdpSocket probe;
        // Port 0 lets the system choose a free port. It is remembered because the probes land in
        // the capture too and must be told apart from the commands under test.
        ASSERT_TRUE(probe.bind(QHostAddress::AnyIPv4, 0));
        probe_port = probe.localPort();
        // (tshark can take many seconds to start on a loaded machine)
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                // Each round sends one more probe and gives tshark half a second to report it,
                // since a probe sent before the capture is live is lost. The loop also ends when
                // tshark has exited, which saves waiting out the full minute.
                probe.writeDatagram("probe", QHostAddress(OLDER), ZCP::CAMERA_PORT);
                return QTest::qWaitFor([&] { return !captured_summary().isEmpty(); }, 500)
                    || tshark.state() == QProcess::NotRunning;
            },
            60000));
        // The wait above also succeeds when tshark dies, so this is the check that a packet was
        // really seen; tshark's error output then tells why not.
        ASSERT_FALSE(captured_summary().isEmpty()) << tshark.readAllStandardError().toStdString();
    }

    // The packet summaries tshark printed so far.
    const QByteArray& captured_summary()
    {
        // Reading empties the process's buffer, so the text is accumulated. A search over the
        // whole of it also finds a word that arrived split over two reads.
        summary += tshark.readAllStandardOutput();
        return summary;
    }

    void TearDown() override
    {
        // Needed for the runs that leave the test early on a failed ASSERT; after a normal run the
        // capture is already stopped and this does nothing.
        stop_capture();
        EmulatorTest::TearDown();
    }

    // Ends the capture with the signal of Ctrl-C, on which tshark finishes its file and exits.
    // Killing it outright is the fallback after ten seconds, so that a hung process cannot block
    // the test run.
    void stop_capture()
    {
        // Besides making a second call harmless, this guards the signal below: processId() is 0
        // when nothing runs, and kill() with 0 would signal the test's own process group.
        if (tshark.state() == QProcess::NotRunning)
            return;
        ::kill(static_cast<pid_t>(tshark.processId()), SIGINT);
        if (!tshark.waitForFinished(10000)) {
            tshark.kill();
            tshark.waitForFinished(3000);
        }
    }

    // Reads the finished capture with a second tshark that prints one line per packet. The order
    // of the -e options fixes the indexes f[0] to f[17] below, so a field added or moved there
    // shifts them. Columns are separated by "|" because the comma already joins repeated values
    // within a column.
    QList<Packet> decode()
    {
        QProcess reader;
        reader.start(QStringLiteral("tshark"),
            { QStringLiteral("-r"), capture_path, QStringLiteral("-d"), QStringLiteral("udp.port==3956,gvcp"),
                QStringLiteral("-T"), QStringLiteral("fields"), QStringLiteral("-E"),
                QStringLiteral("separator=|"), QStringLiteral("-E"), QStringLiteral("occurrence=a"),
                QStringLiteral("-E"), QStringLiteral("aggregator=,"), QStringLiteral("-e"),
                QStringLiteral("frame.number"), QStringLiteral("-e"), QStringLiteral("ip.src"),
                QStringLiteral("-e"), QStringLiteral("ip.dst"), QStringLiteral("-e"),
                QStringLiteral("udp.srcport"), QStringLiteral("-e"), QStringLiteral("udp.dstport"),
                QStringLiteral("-e"), QStringLiteral("gvcp.cmd.command"), QStringLiteral("-e"),
                QStringLiteral("gvcp.ack"), QStringLiteral("-e"), QStringLiteral("gvcp.cmd.req_id"),
                QStringLiteral("-e"), QStringLiteral("gvcp.cmd.status"), QStringLiteral("-e"),
                QStringLiteral("gvcp.response_to"), QStringLiteral("-e"),
                QStringLiteral("gvcp.cmd.readreg.bootstrapregister"), QStringLiteral("-e"),
                QStringLiteral("gvcp.cmd.writereg.bootstrapregister"), QStringLiteral("-e"),
                QStringLiteral("gvcp.bootstrap.custom.register.write"), QStringLiteral("-e"),
                QStringLiteral("gvcp.cmd.readmem.address"), QStringLiteral("-e"),
                QStringLiteral("gvcp.cmd.readmem.count"), QStringLiteral("-e"),
                QStringLiteral("gvcp.cmd.writemem.data"), QStringLiteral("-e"),
                QStringLiteral("gvcp.cmd.forceip.macaddress"), QStringLiteral("-e"),
                QStringLiteral("gvcp.cmd.forceip.ip") });
        // EXPECT and not ASSERT, because ASSERT returns without a value and this function has to
        // return a list.
        EXPECT_TRUE(reader.waitForFinished(30000));
        EXPECT_EQ(reader.exitCode(), 0) << reader.readAllStandardError().toStdString();
        QList<Packet> packets;
        // Kept in a member so that a mismatch in the number of commands can print the whole
        // decoded text.
        decoded_text = reader.readAllStandardOutput();
        const QList<QByteArray> lines = decoded_text.split('\n');
        for (const QByteArray& raw : lines) {
            const QStringList f = QString::fromUtf8(raw).split(QLatin1Char('|'));
            // Drops the empty piece after the last line break. Fields a packet lacks still count,
            // because split() keeps empty parts.
            if (f.size() < 18)
                continue;
            Packet p;
            p.frame = number(f[0]);
            p.src = f[1];
            p.dst = f[2];
            p.src_port = number(f[3]);
            p.dst_port = number(f[4]);
            p.command = number(f[5]);
            p.ack = number(f[6]);
            p.id = number(f[7]);
            p.status = number(f[8]);
            p.response_to = number(f[9]);
            // Columns 10 to 13 hold the addresses of register reads, of register writes in two
            // forms, and of memory reads. Merging them frees the test from knowing in which column
            // tshark reports a given register.
            for (int i : { 10, 11, 12, 13 })
                for (const QString& address : f[i].split(QLatin1Char(','), Qt::SkipEmptyParts))
                    p.addresses.insert(address.toUInt(nullptr, 0));
            p.readmem_count = number(f[14]);
            p.writemem_data = f[15];
            p.forceip_mac = f[16];
            p.forceip_ip = f[17];
            packets << p;
        }
        return packets;
    }

    QTemporaryDir directory;
    QString capture_path;
    QProcess tshark;
    QByteArray decoded_text;
    QByteArray summary;
    uint16_t probe_port = 0;
    // Installed as the application shell when the fixture is constructed, so it is in place before
    // the test creates its sockets and outlives them.
    FakeHost host;
};

TEST_F(WireCapture, TsharkSeesWhatWasSent)
{
    // All three are given base port 5824 but end up on their own ports: 5824, 5827 and 5830. Each
    // socket also counts its request ids from 1, so an id identifies a command only together with
    // its port.
    auto broadcast = std::make_unique<ZCPSocket>(ZCP::BROADCAST_KEY, 5824);
    auto older = std::make_unique<ZCPSocket>(key(OLDER), 5824);
    auto newer = std::make_unique<ZCPSocket>(key(NEWER), 5824);
    broadcast->start();
    older->start();
    newer->start();
    // The table of expected packets relies on these ports to tell the sockets apart.
    ASSERT_EQ(older->local_port(), 5827);
    ASSERT_EQ(newer->local_port(), 5830);
    HubDouble broadcast_hub(*broadcast);
    HubDouble older_hub(*older);
    HubDouble newer_hub(*newer);

    // one after the other, so that the wire order is the order below
    ASSERT_EQ(broadcast->send_discovery_msg(PROGRAM, 0), 0);
    // Both cameras answer the discovery. The counts given to wait_answers() are totals since the
    // start, so the FORCEIP answer later is number 3 on this socket.
    ASSERT_TRUE(broadcast_hub.wait_answers(2));
    ASSERT_EQ(older->read_reg(key(OLDER), 0xC064), 0);
    ASSERT_TRUE(older_hub.wait_answers(1));
    ASSERT_EQ(older->read_multireg(key(OLDER), { 0x0A00, 0xC064 }), 0);
    ASSERT_TRUE(older_hub.wait_answers(2));
    // The last argument asks for the write to be bracketed by writes to 0xC58C, which is why the
    // table expects two addresses for this command and one for the next write.
    ASSERT_EQ(older->write_reg(key(OLDER), 0xE854, 5, true, true), 0);
    ASSERT_TRUE(older_hub.wait_answers(3));
    ASSERT_EQ(older->read_mem(key(OLDER), 0xE948, 600), 0);
    ASSERT_TRUE(older_hub.wait_answers(4));
    ASSERT_EQ(older->write_reg(key(OLDER), 0x0A00, 2, true, false), 0);
    ASSERT_TRUE(older_hub.wait_answers(5));
    // The hub has no answer to wait for here, so the emulator's log is consulted further down to
    // make sure the command arrived.
    ASSERT_EQ(older->write_reg(key(OLDER), 0xD314, 16, false, false), 0); // no acknowledge asked
    ASSERT_EQ(newer->write_mem(key(NEWER), 0xF000, "abc", true), 0);
    ASSERT_TRUE(newer_hub.wait_answers(1));
    const uint8_t mac[6] = { 0x02, 0x53, 0x56, 0x00, 0x00, 0x0C };
    ASSERT_EQ(broadcast->force_ip(mac, key(SPARE), key(0xFFFFFF00), key(PROGRAM)), 0);
    ASSERT_TRUE(broadcast_hub.wait_answers(3));
    ASSERT_TRUE(emulator.wait_for_log([](const QJsonObject& e) {
        return e.value("cmd").toString() == "WRITEREG" && e.value("ack").toString() == "not requested";
    }));
    // the FORCEIP acknowledge is the last packet
    EXPECT_TRUE(QTest::qWaitFor([&] { return captured_summary().contains("FORCEIP_ACK"); }, 30000))
        << captured_summary().toStdString();
    stop_capture();

    // One row per command, in the order sent. The rows are compared by position, so a command
    // added above needs its row at the same place.
    const QList<Sent> sent = {
        { 0x0002, 1, "10.77.0.255", 5824, {}, { "10.77.0.11", "10.77.0.12" } },
        { 0x0080, 1, "10.77.0.11", 5827, { 0xC064 }, { "10.77.0.11" } },
        { 0x0080, 2, "10.77.0.11", 5827, { 0x0A00, 0xC064 }, { "10.77.0.11" } },
        { 0x0082, 3, "10.77.0.11", 5827, { 0xC58C, 0xE854 }, { "10.77.0.11" }, 0x8004 }, // read-only register
        { 0x0084, 4, "10.77.0.11", 5827, { 0xE948 }, { "10.77.0.11" } },
        { 0x0082, 5, "10.77.0.11", 5827, { 0x0A00 }, { "10.77.0.11" } },
        { 0x0082, 6, "10.77.0.11", 5827, { 0xD314 }, {} },
        { 0x0086, 1, "10.77.0.12", 5830, {}, { "10.77.0.12" }, 0x8006 }, // without control
        { 0x0004, 2, "255.255.255.255", 5824, {}, { "10.77.0.13" } },
    };

    const QList<Packet> packets = decode();
    QList<Packet> commands;
    // Acknowledges have command -1 and the probes come from their own port, so what remains is
    // what the three sockets sent. The size check that follows therefore also fails on a command
    // sent twice.
    for (const Packet& p : packets)
        if (p.command >= 0 && p.src_port != probe_port)
            commands << p;
    ASSERT_EQ(commands.size(), sent.size()) << "tshark decoded " << packets.size() << " packets of "
                                            << QFileInfo(capture_path).size() << " bytes:\n"
                                            << decoded_text.toStdString();
    for (qsizetype i = 0; i < sent.size(); ++i) {
        const Sent& s = sent[i];
        const Packet& c = commands[i];
        SCOPED_TRACE(
            QStringLiteral("command %1: 0x%2 id %3").arg(i).arg(s.command, 0, 16).arg(s.id).toStdString());
        EXPECT_EQ(c.command, s.command);
        EXPECT_EQ(c.id, s.id);
        EXPECT_EQ(c.src, "10.77.0.1");
        EXPECT_EQ(c.dst, s.dst);
        EXPECT_EQ(c.dst_port, 3956);
        EXPECT_EQ(c.src_port, s.src_port);
        if (!s.addresses.isEmpty()) {
            EXPECT_EQ(c.addresses, s.addresses);
        }

        QStringList answered_from;
        for (const Packet& a : packets) {
            // Code and id alone could match another socket's traffic, since ids repeat between
            // sockets; the port the answer goes to settles whose it is.
            if (a.ack != s.command + 1 || a.id != s.id || a.dst_port != s.src_port)
                continue;
            answered_from << a.src;
            EXPECT_EQ(a.dst, "10.77.0.1");
            EXPECT_EQ(a.src_port, 3956);
            EXPECT_EQ(a.status, s.status);
            // The pairing is checked only for commands sent to one camera: discovery has two
            // answers, and FORCEIP goes to everyone and is answered from a new address.
            if (s.answered_from.size() == 1 && s.dst != "255.255.255.255") {
                EXPECT_EQ(a.response_to, c.frame) << "tshark pairs the acknowledge with its command";
            }
        }
        // The cameras may answer a discovery in either order. The list keeps duplicates, so a
        // repeated acknowledge fails the comparison, as does any answer to the unacknowledged
        // write.
        answered_from.sort();
        EXPECT_EQ(answered_from, s.answered_from);
    }
    // The indexes are row positions in the table above: 4 is the memory read, 7 the memory write
    // and 8 the FORCEIP.
    EXPECT_EQ(commands[4].readmem_count, 536); // 600 asked, 536 sent
    EXPECT_EQ(commands[7].writemem_data, "616263");
    EXPECT_EQ(commands[8].forceip_mac, "02:53:56:00:00:0c");
    EXPECT_EQ(commands[8].forceip_ip, "10.77.0.13");
}

} // namespace wire_capture_test
} // namespace
