// What the emulated cameras offer the camera window: the registers its start-up, refresh and state
// reads name, the generations' defaults, control read per holder and handed over by the control
// channel, the state machine behind 0xD310, and the user-defined name buffer.
#include "CameraCodec.h"
#include "CameraConfig.h"
#include "CameraStateMachine.h"
#include "CameraWindowRegisters.h"
#include "CommandLog.h"
#include "EmulatedCamera.h"
#include "ZcpConstants.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <gtest/gtest.h>

using namespace emu;

namespace {

// The test sends these 24 addresses as one command of 96 payload bytes, so a single address the
// camera refuses would spoil the status of the whole read.
const QList<uint32_t> kStartup { 0xE854, 0xA004, 0xE950, 0xC078, 0xA054, 0xA058, 0xC2B4, 0xC2B8, 0xC290, 0xC294,
    0xD300, 0xD304, 0xE81C, 0xE820, 0xA020, 0xA024, 0xA050, 0xC7B0, 0xC014, 0xC018, 0xC100, 0xC010, 0xC01C, 0xA030 };
// Fifteen addresses, again read in one command. 0xA050, 0xA054 and 0xA058 are in the start-up list
// too, as both reads name them.
const QList<uint32_t> kRefresh { 0x0A00, 0xC7CC, 0xC084, 0xC068, 0xC098, 0xC06C, 0xC03C, 0xC0AC, 0xA050, 0xC380,
    0xE844, 0xA054, 0xA058, 0xC298, 0xC07C };

// Register addresses and values travel most significant byte first. The array gets its four bytes
// before the conversion, because qToBigEndian writes through the pointer and does not grow it.
QByteArray be32(uint32_t value)
{
    QByteArray bytes(4, '\0');
    qToBigEndian(value, bytes.data());
    return bytes;
}

// A command datagram: key 0x42, flags 1 (acknowledge), the command, payload length, id 1.
Command make(uint16_t code, const QByteArray& payload)
{
    QByteArray datagram;
    datagram.append(char(0x42)).append(char(0x01));
    QByteArray word(2, '\0');
    qToBigEndian(code, word.data());
    datagram += word;
    // The length counts the payload alone, not the eight header bytes, and has 16 bits: two
    // registers to read give 8, an empty discovery request gives 0.
    qToBigEndian(static_cast<uint16_t>(payload.size()), word.data());
    datagram += word;
    qToBigEndian(static_cast<uint16_t>(1), word.data());
    datagram += word + payload;
    // Decoding here lets the tests hand the camera the same Command a received datagram would
    // give. EXPECT is used since ASSERT cannot leave a function that returns a value.
    const Decoded decoded = decode_command(datagram);
    EXPECT_EQ(decoded.error, DecodeError::None);
    return decoded.command;
}

// The values come back in the reply's payload, so a caller that asks for one register finds it in
// the first four bytes.
Command read_regs(const QList<uint32_t>& regs)
{
    QByteArray payload;
    for (const uint32_t reg : regs)
        payload += be32(reg);
    return make(0x0080, payload);
}

// Address first, then value, eight bytes in all. Whether the write is accepted depends on the
// requester passed to handle() with it.
Command write_reg(uint32_t reg, uint32_t value)
{
    return make(0x0082, be32(reg) + be32(value));
}

// Builds the first camera of the configuration; further entries would be ignored. The time scale
// is read from the top level of the JSON, not from the camera's entry.
std::unique_ptr<EmulatedCamera> camera_of(const char* json)
{
    QString error;
    const auto config = parse_config(json, &error);
    EXPECT_TRUE(config) << error.toStdString();
    return std::make_unique<EmulatedCamera>(config->cameras.first(), config->time_scale, nullptr);
}

// In these tests this requester takes control by writing 2 to 0x0A00, and the one below stands for
// a second host that is refused meanwhile.
const Requester program { QHostAddress(QStringLiteral("10.77.0.1")), 5827 };
const Requester other { QHostAddress(QStringLiteral("10.77.0.13")), 4000 };

} // namespace

TEST(CameraWindowSide, StateRequestsTheCameraTakes)
{
    struct Row {
        uint32_t state, recording, requested;
        bool allowed;
    };
    // The recording value matters for a request of 8: from state 1 it is refused with recording 0
    // and taken with 1, while from state 0 it is refused even with 1. A request of 3 names no
    // single state and is refused.
    const Row rows[] = {
        { 0, 0, 1, true }, { 1, 0, 1, true }, { 8, 1, 1, true }, { 2, 0, 1, true }, { 4, 0, 1, true },
        { 1, 0, 8, false }, { 1, 1, 8, true }, { 8, 3, 8, true }, { 0, 1, 8, false }, { 2, 0, 0, true },
        { 0x80000000u, 0, 0, true }, { 1, 0, 2, true }, { 8, 3, 2, true }, { 0, 0, 2, false }, { 2, 0, 2, false },
        { 1, 0, 4, false }, { 2, 0, 4, true }, { 4, 0, 4, false }, { 1, 0, 0x40, false }, { 2, 0, 0x40, true },
        { 4, 0, 0x40, true }, { 0x40, 0, 1, false }, { 1, 0, 3, false },
    };
    for (const Row& row : rows)
        EXPECT_EQ(state_request_allowed(row.state, row.recording, row.requested), row.allowed)
            << row.state << " " << row.recording << " " << row.requested;
}

TEST(CameraWindowSide, EveryWindowReadIsServedWithTheGenerationsDefaults)
{
    struct Row {
        const char* generation;
        uint32_t boot, battery, rate, roi_width, roi_height;
    };
    // The older camera starts with 1 in 0xC078 and a non-zero battery word, the newer with 0 in
    // both. Rate and image size differ as well, so a default taken from the wrong generation shows
    // up.
    const Row rows[] = { { "older", 1, 0x5A0A, 500, 1280, 1024 }, { "newer", 0, 0, 200, 2560, 2048 } };
    for (const Row& row : rows) {
        const QByteArray json = QStringLiteral(R"({"cameras": [{"address": "10.77.0.11", "generation": "%1"}]})")
                                    .arg(QLatin1StringView(row.generation))
                                    .toUtf8();
        // camera_of takes a plain pointer, so the JSON bytes stay in a named variable until the
        // call is over.
        auto camera = camera_of(json.constData());
        // No control is taken before these reads: a host that merely looks at the camera must get
        // status 0 as well.
        for (const QList<uint32_t>& list : { kStartup, kRefresh })
            EXPECT_EQ(camera->handle(read_regs(list), program).status, 0) << row.generation;
        EXPECT_EQ(camera->register_value(0xC078), row.boot);
        EXPECT_EQ(camera->register_value(0xC098), row.battery);
        // 0xE824 is in neither list, as are 0xE82C and 0xC080 below, so these are checked on the
        // camera directly and not through the reads above.
        EXPECT_EQ(camera->register_value(0xE824), row.rate);
        EXPECT_EQ(camera->register_value(0xD300), row.roi_width);
        EXPECT_EQ(camera->register_value(0xD304), row.roi_height);
        // The width shows in 0xA020 as well as in 0xD300, and the two must agree at start.
        EXPECT_EQ(camera->register_value(0xA020), row.roi_width);
        EXPECT_EQ(camera->register_value(0xE854), 1u);
        // These defaults are shared by both generations. The first pair spells out its type so
        // that the type of the whole list can be deduced from it.
        for (const auto& [reg, value] : { std::pair { 0xC06Cu, 1u }, { 0xC0ACu, 90u }, { 0xE844u, 100u },
                 { 0xC380u, 1u }, { 0xE82Cu, 1000u }, { 0xC080u, 50u }, { 0xC100u, 0u } })
            EXPECT_EQ(camera->register_value(reg), value) << std::hex << reg;
    }
    // the initial state is configurable
    auto review = camera_of(R"({"cameras": [{"address": "10.77.0.11", "registers": {"0xE854": 8}}]})");
    EXPECT_EQ(review->register_value(0xE854), 8u);
}

TEST(CameraWindowSide, ControlReadsForItsHolderAndIsHandedOverByTheControlChannel)
{
    // The scale of 0.01 shrinks the 3000 ms heartbeat to 30 ms, which keeps the wait further down
    // short.
    auto camera = camera_of(R"({"time_scale": 0.01, "cameras": [{"address": "10.77.0.11"}]})");
    // Both spies are attached before control is first taken, as a spy records nothing emitted
    // earlier.
    QSignalSpy lost(camera.get(), &EmulatedCamera::control_lost);
    QSignalSpy events(camera.get(), &EmulatedCamera::event_raised);
    ASSERT_EQ(camera->handle(write_reg(0x0A00, 2), program).status, 0);
    // The same register answers differently by requester: 2 to the holder and 0 to another host.
    // That is why this goes through handle() and not register_value(), which takes no requester.
    auto privilege = [&](const Requester& who) {
        const QByteArray payload = camera->handle(read_regs({ 0x0A00 }), who).payload;
        return qFromBigEndian<uint32_t>(payload.constData());
    };
    EXPECT_EQ(privilege(program), 2u);
    EXPECT_EQ(privilege(other), 0u);

    // handed to another host: kept without a heartbeat, the program is refused
    camera->give_control(other);
    QTest::qWait(100); // thrice the heartbeat of 3000 ms x 0.01
    // Neither the handover nor the 100 ms without a heartbeat may count as a loss of control.
    EXPECT_EQ(lost.count(), 0);
    EXPECT_EQ(privilege(other), 2u);
    // 0x8006 is the refusal for a requester that does not hold control while another does.
    EXPECT_EQ(camera->handle(write_reg(0x0A00, 2), program).status, 0x8006);
    // taken away as an expiry does
    camera->take_control();
    EXPECT_EQ(lost.count(), 1);
    // The assertion guards last(), which must not be called on an empty spy. The event carries the
    // register first and its new value second, here 0x0A00 and 0.
    ASSERT_FALSE(events.isEmpty());
    EXPECT_EQ(events.last().at(0).value<uint32_t>(), 0x0A00u);
    EXPECT_EQ(events.last().at(1).value<uint32_t>(), 0u);
    // With control taken from the other host the register is free, so the request refused above
    // now succeeds.
    EXPECT_EQ(camera->handle(write_reg(0x0A00, 2), program).status, 0);
}

TEST(CameraWindowSide, StateChangesFollowAcceptedRequestsAfterTheAcknowledge)
{
    // Locals are destroyed in reverse order, so the machine goes before the camera and the log it
    // was given, and the folder is removed last.
    QTemporaryDir folder;
    CommandLog log;
    QString error;
    ASSERT_TRUE(log.open(folder.filePath("log.jsonl"), &error));
    auto camera = camera_of(R"({"cameras": [{"address": "10.77.0.12", "generation": "newer"}]})");
    CameraStateMachine machine(camera.get(), log, nullptr);
    QSignalSpy events(camera.get(), &EmulatedCamera::event_raised);
    ASSERT_EQ(camera->handle(write_reg(0x0A00, 2), program).status, 0);
    // The camera starts in state 1, from which 4 is not reachable. The request for 8 on the next
    // line fails because 0xC100 is still 0, so there is no recording to show.
    EXPECT_EQ(camera->handle(write_reg(0xD310, 4), program).status, 0x8FFF);
    EXPECT_EQ(camera->handle(write_reg(0xD310, 8), program).status, 0x8FFF);
    // The other host gets 0x8006 and not 0x8FFF, although the state would refuse it too: control
    // is checked before the state.
    EXPECT_EQ(camera->handle(write_reg(0xD310, 8), other).status, 0x8006);
    camera->change_register(0xC100, 1);
    // Clears what the steps so far have raised, so that the count of one below belongs to the
    // state change alone.
    events.clear();
    EXPECT_EQ(camera->handle(write_reg(0xD310, 8), program).status, 0);
    EXPECT_EQ(camera->register_value(0xE854), 1u) << "not before the acknowledge";
    // The change comes from the event loop and not from within handle(), so the test has to let
    // the loop run before the new state can appear.
    ASSERT_TRUE(QTest::qWaitFor([&] { return camera->register_value(0xE854) == 8u; }, 1000));
    ASSERT_EQ(events.count(), 1);
    EXPECT_EQ(events.at(0).at(0).value<uint32_t>(), 0xE854u);
    EXPECT_EQ(events.at(0).at(1).value<uint32_t>(), 8u);
    EXPECT_EQ(camera->handle(write_reg(0xD310, 0), program).status, 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return camera->register_value(0xE854) == 0u; }, 1000));
}

TEST(CameraWindowSide, TheNameBufferIsTheDiscoveryName)
{
    auto camera = camera_of(R"({"cameras": [{"address": "10.77.0.12", "user_name": "bench"}]})");
    QSignalSpy events(camera.get(), &EmulatedCamera::event_raised);
    // Asks by a discovery command, which needs no control, so the name can be checked at any point
    // of the test.
    auto discovered_name = [&] {
        const QByteArray ack = camera->handle(make(0x0002, {}), program).payload;
        // The offset counts from the start of the datagram, but the reply holds the payload
        // without its 8-byte header, hence the subtraction. Going through constData() ends the
        // name at its first zero byte, so the padding is not compared.
        return QString::fromUtf8(ack.mid(static_cast<qsizetype>(KX_COMM::ZCP::DISC_USER_NAME) - 8, 16).constData());
    };
    EXPECT_EQ(discovered_name(), "bench");
    camera->rename(QStringLiteral("left-bay"));
    EXPECT_EQ(discovered_name(), "left-bay");
    // One rename raises one event, and it names the buffer's address 0x00E8.
    ASSERT_EQ(events.count(), 1);
    EXPECT_EQ(events.at(0).at(0).value<uint32_t>(), 0x00E8u);
    // a window writes the whole field
    ASSERT_EQ(camera->handle(write_reg(0x0A00, 2), program).status, 0);
    // Three letters and 13 zeros fill the 16-byte field. Without the zeros, the tail of the longer
    // "left-bay" could remain behind "cam".
    QByteArray name("cam");
    name.append(QByteArray(13, '\0'));
    EXPECT_EQ(camera->handle(make(0x0086, be32(0x00E8) + name), program).status, 0);
    EXPECT_EQ(discovered_name(), "cam");
    EXPECT_EQ(camera->memory_content(0x00E8)->size(), 16);
}

TEST(CameraWindowSide, NetworkConfigurationSwitchesToDhcp)
{
    // Reads the current configuration from the discovery reply, with the same shift of 8 for the
    // absent header. The test sees 5 at first and 6 once DHCP is chosen.
    auto ip_config = [](EmulatedCamera& camera) {
        const QByteArray ack = camera.handle(make(0x0002, {}), program).payload;
        return qFromBigEndian<uint32_t>(ack.constData() + KX_COMM::ZCP::DISC_IP_CONFIG_CURRENT - 8);
    };
    auto camera = camera_of(R"({"cameras": [{"address": "10.77.0.12"}]})");
    EXPECT_EQ(ip_config(*camera), 5u);
    // This requester has the same address as the program and another port, so the refusal below
    // shows that the port is part of the holder's identity.
    const Requester other { QHostAddress(QStringLiteral("10.77.0.1")), 6000 };
    // only the holder while a host holds control; other values refused
    ASSERT_EQ(camera->handle(write_reg(0x0A00, 2), program).status, 0);
    // The value itself is valid, so 0x8006 comes from the missing control. On the next line the
    // holder sends a value that is not accepted and gets 0x8002.
    EXPECT_EQ(camera->handle(write_reg(0x0014, 0x02000000), other).status, 0x8006);
    EXPECT_EQ(camera->handle(write_reg(0x0014, 0x01000000), program).status, 0x8002);
    EXPECT_EQ(ip_config(*camera), 5u);
    // anyone while no host holds control (the camera list for a camera without a window)
    ASSERT_EQ(camera->handle(write_reg(0x0A00, 0), program).status, 0);
    EXPECT_EQ(camera->handle(write_reg(0x0014, 0x02000000), other).status, 0);
    EXPECT_EQ(ip_config(*camera), 6u);
    // The register keeps the word as written, while discovery reports the same choice as 6.
    EXPECT_EQ(camera->register_value(0x0014), 0x02000000u);
    // the configuration key starts a camera in DHCP
    EXPECT_EQ(ip_config(*camera_of(R"({"cameras": [{"address": "10.77.0.13", "ip_config": 6}]})")), 6u);
}
