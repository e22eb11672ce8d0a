// The recording-controls registers (refresh group, trigger position, IRIG, the external I/O
// registers with their rules, the connectors' signals) and the `stale` fault action of register reads.
#include "CameraCodec.h"
#include "CameraConfig.h"
#include "CameraStateMachine.h"
#include "CommandLog.h"
#include "EmulatedCamera.h"
#include "ExternalIo.h"
#include "FaultPlan.h"
#include "Recorder.h"
#include "RecordingMemory.h"

#include <QJsonDocument>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

using namespace emu;

namespace {

// Malformed text gives an empty object rather than an error, so a typo in a literal shows up as a
// rule with missing keys.
QJsonObject json(const char* text)
{
    return QJsonDocument::fromJson(QByteArray(text)).object();
}

// Packs the values as consecutive 32-bit big-endian words, the layout of register addresses and
// values on the wire: { 2, 50 } becomes 00000002 00000032. The same helper builds requests and the
// payloads that replies are compared with.
QByteArray values_payload(const QList<uint32_t>& values)
{
    QByteArray payload(4 * values.size(), '\0');
    for (qsizetype i = 0; i < values.size(); ++i)
        qToBigEndian(values[i], payload.data() + 4 * i);
    return payload;
}

TEST(StaleFault, RuleNeedsARegisterReadAnAddressAndAValue)
{
    struct Row {
        const char* json;
        const char* error; // "" when accepted
    };
    // Each refused row breaks one requirement: no value, no address, a write instead of a read,
    // and no command at all. The value may be a hex string or a plain number, 0 is a legal value,
    // and the count may be left out.
    const Row rows[] = {
        { R"({"command": "READREG", "address": "0xC080", "action": "stale", "value": "0x5", "count": 3})",
            "" },
        { R"({"command": "READREG", "address": "0xC080", "action": "stale", "value": 0})", "" },
        { R"({"command": "READREG", "address": "0xC080", "action": "stale"})", "stale" },
        { R"({"command": "READREG", "action": "stale", "value": 1})", "stale" },
        { R"({"command": "WRITEREG", "address": "0xC080", "action": "stale", "value": 1})", "stale" },
        { R"({"address": "0xC080", "action": "stale", "value": 1})", "stale" },
    };
    for (const Row& row : rows) {
        QString error;
        const auto rule = FaultRule::from_json(json(row.json), &error);
        EXPECT_EQ(rule.has_value(), *row.error == '\0') << row.json;
        EXPECT_TRUE(error.contains(QLatin1StringView(row.error))) << row.json << " " << error.toStdString();
    }
}

// The count is spent per matching read, not per occurrence of the address: a group that lists
// 0xC080 twice still uses one of the two.
TEST(StaleFault, AnswersItsValueWhereverTheAddressStandsForCountReads)
{
    QString error;
    FaultPlan plan;
    plan.add(*FaultRule::from_json(
        json(
            R"({"command": "READREG", "address": "0xC080", "action": "stale", "value": "0x77", "count": 2})"),
        &error));
    const QString readreg = QStringLiteral("READREG");

    // a read without the address neither uses nor changes it
    FaultEffect effect = plan.apply(readreg, 0xE854, { 0xE854, 0xD300 });
    EXPECT_FALSE(effect.stale);
    // The address matches but the command does not, so this neither answers stale nor spends one
    // of the two counts.
    EXPECT_FALSE(plan.apply(QStringLiteral("WRITEREG"), 0xC080).stale);

    // in the middle of a group read, twice over
    const QList<uint32_t> group { 0xE854, 0xC080, 0xD300, 0xC080 };
    for (int read = 0; read < 2; ++read) {
        // apply() gets the first address and also the whole group. The rule has to be found
        // through the group, because 0xC080 is not the first address here.
        effect = plan.apply(readreg, group.first(), group);
        ASSERT_TRUE(effect.stale) << read;
        EXPECT_EQ(effect.applied, QStringList { QStringLiteral("stale") });
        QByteArray payload = values_payload({ 2, 50, 640, 50 });
        // The group tells apply_stale() which words to replace: 0xC080 stands at positions 1 and
        // 3, so both 50s become 0x77 while 2 and 640 stay.
        effect.apply_stale(group, payload);
        EXPECT_EQ(payload, values_payload({ 2, 0x77, 640, 0x77 }));
    }
    // the count is used up: the camera's own value again
    effect = plan.apply(readreg, 0xC080, { 0xC080 });
    EXPECT_FALSE(effect.stale);
    QByteArray payload = values_payload({ 50 });
    // On an effect that is not stale the call must leave the payload alone, so it can be made
    // after a read without checking first.
    effect.apply_stale({ 0xC080 }, payload);
    EXPECT_EQ(payload, values_payload({ 50 }));
}

// This rule has no count. It keeps answering across reads until event_raised() is called with its
// own address, and after that the register reads normally again.
TEST(StaleFault, UntilEventEndsWithTheCamerasEventOfItsAddress)
{
    QString error;
    FaultPlan plan;
    plan.add(*FaultRule::from_json(
        json(R"({"command": "READREG", "address": "0xC7B0", "action": "stale", "value": "0x40000000",
                 "until_event": true})"),
        &error));
    const QString readreg = QStringLiteral("READREG");
    EXPECT_TRUE(plan.apply(readreg, 0xC7B0, { 0xC7B0 }).stale);
    plan.event_raised(0xC7B4);  // another register's event leaves it
    EXPECT_TRUE(plan.apply(readreg, 0xC7B0, { 0xC7B0 }).stale);
    plan.event_raised(0xC7B0);
    EXPECT_FALSE(plan.apply(readreg, 0xC7B0, { 0xC7B0 }).stale);
}

// Holds one camera of the generation named by the test parameter, so each TEST_P below runs once
// per generation. Requests go through write() as real datagrams, while value() looks at the stored
// registers directly, which shows whether a refused write left something behind.
class RecordControlsTest : public ::testing::TestWithParam<const char*> {
protected:
    RecordControlsTest()
    {
        QString error;
        const auto config
            = parse_config(QStringLiteral(R"({"cameras": [{"address": "10.77.0.11", "generation": "%1"}]})")
                               .arg(QLatin1StringView(GetParam()))
                               .toUtf8(),
                &error);
        EXPECT_TRUE(config) << error.toStdString();
        camera = std::make_unique<EmulatedCamera>(config->cameras.first(), 1.0, nullptr);
        // 0x0A00 is the GigE Vision control channel privilege register, and 2 asks for control
        // access. It is claimed here, before a test body runs, for the same host that sends the
        // later writes.
        EXPECT_EQ(write(0x0A00, 2), 0);
    }

    // Sends one WRITEREG through the decoder and the camera's handler and returns the reply's
    // status, 0 when the write was taken. A refused write is not a test failure here; the caller
    // compares the status.
    uint16_t write(uint32_t address, uint32_t value)
    {
        // The fixed part of the header: key 0x42, flags 01, command 0x0082 (WRITEREG) and a length
        // of 8, which covers just one address and one value. The request id that completes the
        // header follows.
        QByteArray datagram = QByteArray::fromHex("420100820008");
        ++request_id;
        datagram.append(static_cast<char>(request_id >> 8));
        datagram.append(static_cast<char>(request_id & 0xFF));
        datagram.append(values_payload({ address, value }));
        const Decoded decoded = decode_command(datagram);
        EXPECT_EQ(decoded.error, DecodeError::None);
        return camera->handle(decoded.command, host).status;
    }

    // An unknown address reads as 0xDEADBEEF, so a missing register fails the comparison with a
    // recognisable number.
    uint32_t value(uint32_t address) const { return camera->register_value(address).value_or(0xDEADBEEF); }

    // Works the capacity out from the camera's current registers, so the limit in the trigger
    // position rows follows the generation and its defaults. The difference is widened to 64 bits
    // before the multiplication by 16, which could overflow 32 bits.
    uint32_t capacity() const
    {
        return RecordingMemory::capacity_frames(uint64_t(value(0xC010) - value(0xC01C)) * 16u, value(0xD300),
            value(0xD304), value(0xC020), QByteArray(GetParam()) == "older");
    }

    Requester host { QHostAddress(QStringLiteral("10.77.0.1")), 5827 };
    std::unique_ptr<EmulatedCamera> camera;
    uint16_t request_id = 0;
};

TEST_P(RecordControlsTest, RefreshGroupIsServedWhole)
{
    // one unknown address would fail the page's whole group read
    static constexpr uint32_t group[] = { 0xE854, 0xD300, 0xD304, 0xE81C, 0xE820, 0xE824, 0xE82C, 0xC020,
        0xC0F0, 0xC7B4, 0xC100, 0xC7C4, 0xC010, 0xC01C, 0xC09C, 0xC7B0, 0xC080, 0xE914, 0xE910, 0xC7A4,
        0xC7A0, 0xE960, 0xC084, 0xC088, 0xE8FC, 0xE90C, 0xE900, 0xE904, 0xE958, 0xE954, 0xE95C };
    QByteArray datagram = QByteArray::fromHex("42010080");
    const auto count = static_cast<uint16_t>(std::size(group));
    // The length field counts payload bytes, four per address: 31 addresses give 124, or 0x007C,
    // high byte first.
    datagram.append(static_cast<char>((count * 4) >> 8));
    datagram.append(static_cast<char>((count * 4) & 0xFF));
    datagram.append(QByteArray::fromHex("0001"));
    datagram.append(values_payload(QList<uint32_t>(std::begin(group), std::end(group))));
    const Decoded decoded = decode_command(datagram);
    ASSERT_EQ(decoded.error, DecodeError::None);
    const auto reply = camera->handle(decoded.command, host);
    EXPECT_EQ(reply.status, 0);
    // One word per requested address, so a register left out of the reply would show here even
    // with status 0.
    EXPECT_EQ(reply.payload.size(), count * 4);
}

TEST_P(RecordControlsTest, WritesTakenOrRefusedWithoutStoring)
{
    struct Row {
        const char* what;
        uint32_t address, value;
        uint16_t status; // 0: stored
    };
    // In 0xC080 the top bit selects the unit: clear means a percentage from 0 to 100, set means a
    // number of frames that must stay below the capacity. In 0xC7A0 the year bit 0x40000000 is
    // taken only together with the on bit 0x80000000. Both generations take the IRIG writes, even
    // where the status reads 0.
    const Row rows[] = {
        { "percent", 0xC080, 0, 0 },
        { "percent at most 100", 0xC080, 100, 0 },
        { "percent above 100", 0xC080, 101, 0x8002 },
        { "frames", 0xC080, 0x80000000u + 150, 0 },
        { "frames at the capacity", 0xC080, 0x80000000u + capacity(), 0x8002 },
        { "last frame below the capacity", 0xC080, 0x80000000u + capacity() - 1, 0 },
        { "IRIG off", 0xC7A0, 0, 0 },
        { "IRIG on", 0xC7A0, 0x80000000u, 0 },
        { "IRIG with the year", 0xC7A0, 0xC0000000u, 0 },
        { "year without IRIG", 0xC7A0, 0x40000000u, 0x8002 },
        { "IRIG other bits", 0xC7A0, 0x80000001u, 0x8002 },
        { "IRIG status is read-only", 0xC7A4, 0, 0x8004 },
        { "I/O status is read-only", 0xE8FC, 1, 0x8004 },
    };
    for (const Row& row : rows) {
        // Read before the write, because a refused row must leave what the previous row stored:
        // after 101 percent is refused, the register still holds 100.
        const uint32_t before = value(row.address);
        EXPECT_EQ(write(row.address, row.value), row.status) << row.what;
        EXPECT_EQ(value(row.address), row.status == 0 ? row.value : before) << row.what;
    }
    EXPECT_EQ(value(0xE8FC), 0u);
    EXPECT_EQ(value(0xC7A4), QByteArray(GetParam()) == "newer" ? 1u : 0u) << "IRIG fitted on the newer only";
}

TEST_P(RecordControlsTest, TriggerPositionRefusedWhileRecording)
{
    EXPECT_EQ(write(0xC080, 10), 0);
    for (const uint32_t state : { 2u, 4u }) {
        // Puts the state straight into the register, so no state machine or recorder is needed.
        // States 2 and 4 are those the edge test below reaches by arming and by triggering; 1 is
        // the live state.
        camera->set_register_quietly(0xE854, state);
        EXPECT_EQ(write(0xC080, 20), 0x8007) << state;
        EXPECT_EQ(value(0xC080), 10u) << state;
    }
    camera->set_register_quietly(0xE854, 1);
    EXPECT_EQ(write(0xC080, 20), 0);
}

TEST_P(RecordControlsTest, IoWritesTakenOrRefusedWithoutStoring)
{
    const bool newer = QByteArray(GetParam()) == "newer";
    EXPECT_EQ(value(0xC084), 0u) << "no sync input measured";
    EXPECT_EQ(value(0xC7C4), 180000000u);
    EXPECT_EQ(value(0xE964), 0u);
    constexpr uint16_t OK = 0;
    constexpr uint16_t BAD = 0x8002;
    // Channels are one bit each, at a different place per register: channel 0 is 0x10 in the
    // trigger and arm inputs, 0x100 in trigger out and 0x10000 in the sync registers and arm out.
    // So 0x40311 is sync in on channel 2 (0x40000), divisor 4 stored less one (0x300), per frame
    // (0x10), on (1). The older camera takes no channel bits, while the newer one needs exactly
    // one when a signal is on.
    struct Row {
        const char* what;
        uint32_t address, value;
        // The expected status per generation. On the newer camera only a signal that is on holds
        // its channel: arm in off with 0x10 is taken although trigger in holds channel 0, and sync
        // out gets that channel only after trigger in is written 0. Moving a row can therefore
        // change the result of later ones.
        uint16_t newer, older;
    };
    // in order: what earlier rows stored holds the channels of later ones
    const Row rows[] = {
        { "trigger in on channel 0", 0xE914, 0x11, OK, BAD },
        { "trigger in without a channel", 0xE914, 1, BAD, OK },
        { "trigger in on two channels", 0xE914, 0x31, BAD, BAD },
        { "trigger in, undefined bit", 0xE914, 0x3, BAD, BAD },
        { "arm in on trigger in's channel", 0xE954, 0x11, BAD, BAD },
        { "arm in off, with a channel", 0xE954, 0x10, OK, BAD },
        { "arm in on channel 1", 0xE954, 0x21, OK, BAD },
        { "arm in, older camera's way", 0xE954, 1, BAD, OK },
        { "arm in rising edge", 0xE958, 3, OK, OK },
        { "arm in signal type 4", 0xE958, 4, BAD, BAD },
        { "trigger edge rising", 0xE910, 1, OK, OK },
        { "trigger edge 2", 0xE910, 2, BAD, BAD },
        { "sync edge rising", 0xE90C, 1, OK, OK },
        { "sync edge 2", 0xE90C, 2, BAD, BAD },
        { "sync in on channel 2, per frame, divisor 4", 0xE900, 0x40311, OK, BAD },
        { "sync in without a channel", 0xE900, 0x311, BAD, OK },
        { "sync in mode 2", 0xE900, 0x40012, BAD, BAD },
        { "sync in divisor bit 12", 0xE900, 0x41011, BAD, BAD },
        { "sync out on a held channel", 0xE904, 0x10087, BAD, BAD },
        { "sync out without a channel", 0xE904, 0x87, BAD, OK },
        { "sync out off, per frame, active low", 0xE904, 0x24, OK, OK },
        { "sync out duty 100", 0xE904, 0x6424, BAD, BAD },
        { "sync out pass-through with a polarity", 0xE904, 0x16, BAD, BAD },
        { "sync out per frame with a pass-through sense", 0xE904, 0x44, BAD, BAD },
        { "sync out per frame, both polarities", 0xE904, 0x34, BAD, BAD },
        { "trigger in off frees channel 0", 0xE914, 0, OK, OK },
        { "sync out on channel 0", 0xE904, 0x10087, OK, BAD },
        { "arm out off, passed through", 0xE95C, 0x42, OK, OK },
        { "arm out on sync in's channel", 0xE95C, 0x40043, BAD, BAD },
        { "arm out without a channel", 0xE95C, 0x43, BAD, OK },
        { "arm out bits 2-3", 0xE95C, 0x4A, BAD, BAD },
        { "arm out pass-through with a pulse code", 0xE95C, 0x12, BAD, BAD },
        { "arm out pulse with a pass-through code", 0xE95C, 0x30, BAD, BAD },
        { "arm out off, 5 ms, active high", 0xE95C, 0x510, OK, OK },
        { "sync in off frees channel 2", 0xE900, 0x310, OK, OK },
        { "arm out on channel 2", 0xE95C, 0x40043, OK, BAD },
        { "trigger out on a held channel", 0xE960, 0x133, BAD, BAD },
        { "trigger out off", 0xE960, 0, OK, OK },
        { "arm in off frees channel 1", 0xE954, 0, OK, OK },
        { "trigger out 5 ms, active low, channel 1", 0xE960, 5000u << 16 | 0x221, OK, BAD },
        { "trigger out without a channel", 0xE960, 5000u << 16 | 0x21, BAD, OK },
        { "trigger out bit 11", 0xE960, 0x821, BAD, BAD },
        { "trigger out bit 30", 0xE960, 0x40000021, BAD, BAD },
        { "master rate 19", 0xC088, 19, BAD, BAD },
        { "master rate 20", 0xC088, 20, OK, OK },
        { "master rate 250000", 0xC088, 250000, OK, OK },
        { "master rate 250001", 0xC088, 250001, BAD, BAD },
        { "measured period is the camera's", 0xC084, 1, 0x8004, 0x8004 },
        { "activity is the camera's", 0xE964, 1, 0x8004, 0x8004 },
    };
    for (const Row& row : rows) {
        const uint16_t expected = newer ? row.newer : row.older;
        const uint32_t before = value(row.address);
        EXPECT_EQ(write(row.address, row.value), expected) << row.what;
        // Off signals keep their other bits too: sync in written as 0x310 reads back as 0x310, not
        // as 0.
        EXPECT_EQ(value(row.address), expected == OK ? row.value : before) << row.what;
    }
}

TEST_P(RecordControlsTest, InputRateMeasuredBySyncInAndShownAsActivity)
{
    const bool newer = QByteArray(GetParam()) == "newer";
    // Feeds a signal of the given rate into a connector; a rate of 0 takes it away. An empty
    // result from external_io::input means it was accepted, otherwise it holds the reason.
    const auto input = [&](int channel, int rate) {
        QJsonObject reply;
        const auto refused = external_io::input(
            camera.get(), QJsonObject { { "channel", channel }, { "rate_hz", rate } }, reply);
        EXPECT_FALSE(refused.has_value()) << refused.value_or(QString()).toStdString();
    };
    // sync in on channel 1 (the older camera's one input: no channel bits)
    ASSERT_EQ(write(0xE900, newer ? 0x20011 : 0x11), 0);
    input(newer ? 1 : 0, 1000);
    EXPECT_EQ(value(0xC084), 124999u) << "a 1 ms period in 125 MHz ticks, less one";
    // Activity has one bit per channel from bit 8 up: 0x100 for channel 0, 0x200 for channel 1,
    // 0x400 for channel 2. The older camera's single input shows as channel 0.
    EXPECT_EQ(value(0xE964), newer ? 0x200u : 0x100u);
    if (newer) {
        input(0, 300);
        EXPECT_EQ(value(0xC084), 124999u) << "another channel's input is not sync in's";
        EXPECT_EQ(value(0xE964), 0x300u);
        ASSERT_EQ(write(0xE960, 0x443), 0) << "trigger out, passed through, on channel 2";
        // An output that is switched on counts as well: trigger out adds 0x400 to the 0x300 of the
        // two inputs.
        EXPECT_EQ(value(0xE964), 0x700u);
        ASSERT_EQ(write(0xE960, 0), 0);
        // Together with switching trigger out off, this leaves only channel 1 active, which the
        // final check for no activity depends on.
        input(0, 0);
    }
    input(newer ? 1 : 0, 3);
    // 125 MHz / 3 is 41666666.67 ticks, which rounds to 41666667, less one. Cutting the fraction
    // off would give 41666665.
    EXPECT_EQ(value(0xC084), 41666666u) << "rounded";
    ASSERT_EQ(write(0xE900, 0x10), 0);
    // The period drops to 0 although the signal is still connected, since it is measured only
    // through sync in.
    EXPECT_EQ(value(0xC084), 0u) << "sync in off";
    input(newer ? 1 : 0, 0);
    EXPECT_EQ(value(0xE964), 0u);

    QJsonObject reply;
    // A request without a rate is refused on both generations; it is not taken as a rate of 0.
    EXPECT_TRUE(external_io::input(camera.get(), QJsonObject { { "channel", 0 } }, reply).has_value());
    EXPECT_EQ(external_io::input(camera.get(), QJsonObject { { "channel", 3 }, { "rate_hz", 5 } }, reply)
                  .has_value(),
        newer)
        << "the older camera ignores the channel";
}

TEST_P(RecordControlsTest, EdgeArmsAndTriggersOnlyOnItsChannelAndEdge)
{
    const bool newer = QByteArray(GetParam()) == "newer";
    QTemporaryDir folder;
    CommandLog log;
    QString error;
    ASSERT_TRUE(log.open(folder.filePath("log.jsonl"), &error));
    // Edges are expected to move 0xE854 through its real states here, so this test adds the state
    // machine, the memory and the recorder, which the register tests above do without.
    CameraStateMachine machine(camera.get(), log, nullptr);
    auto* memory = new RecordingMemory(camera.get(), log);
    new Recorder(camera.get(), memory, log, 1.0);
    // Returns the action the camera reports for the edge. An edge nobody listens to is still a
    // valid request: it is not refused, and its action is "none".
    const auto edge = [&](int channel, const char* which) {
        QJsonObject reply;
        const auto refused = external_io::edge(
            camera.get(), QJsonObject { { "channel", channel }, { "edge", which } }, log, reply);
        EXPECT_FALSE(refused.has_value());
        return reply.value("action").toString().toStdString();
    };
    if (newer) {
        // trigger in on channel 1, rising; arm in on channel 2, falling edge
        ASSERT_EQ(write(0xE914, 0x21), 0);
        ASSERT_EQ(write(0xE910, 1), 0);
        ASSERT_EQ(write(0xE954, 0x41), 0);
        ASSERT_EQ(write(0xE958, 1), 0);
        EXPECT_EQ(edge(1, "rising"), "none") << "a live camera is not triggered";
        EXPECT_EQ(edge(2, "rising"), "none") << "arm in wants the falling edge";
        EXPECT_EQ(edge(0, "falling"), "none") << "nothing listens on channel 0";
        EXPECT_EQ(value(0xE854), 1u);
        EXPECT_EQ(edge(2, "falling"), "armed");
        EXPECT_EQ(value(0xE854), 2u);
        // Arm in acts only from the live state, so a second falling edge changes nothing once the
        // camera is armed.
        EXPECT_EQ(edge(2, "falling"), "none");
        EXPECT_EQ(edge(1, "falling"), "none") << "trigger in wants the rising edge";
        EXPECT_EQ(edge(1, "rising"), "triggered");
        EXPECT_EQ(value(0xE854), 4u);
    } else {
        // one input: trigger in on the falling edge, arm in by a low level (a falling edge)
        ASSERT_EQ(write(0xE914, 1), 0);
        ASSERT_EQ(write(0xE954, 1), 0);
        ASSERT_EQ(write(0xE958, 0), 0);
        EXPECT_EQ(edge(2, "rising"), "none");
        // With 3 in 0xC100 the camera has unsaved recordings, and arming would lose them. The edge
        // is then answered with that reason as its action and the state stays 1, until the write
        // to 0xA03C discards them.
        camera->set_register_quietly(0xC100, 3);
        EXPECT_EQ(edge(2, "falling"), "unsaved recordings kept");
        EXPECT_EQ(value(0xE854), 1u);
        ASSERT_EQ(write(0xA03C, 2), 0) << "discard unsaved images";
        EXPECT_EQ(edge(2, "falling"), "armed") << "the channel is ignored";
        // Both functions listen for the same falling edge on the one input, so the state decides:
        // the first edge arms, and it takes a second one to trigger.
        EXPECT_EQ(edge(0, "falling"), "triggered");
        EXPECT_EQ(value(0xE854), 4u);
    }
    QJsonObject reply;
    // An edge name other than the known ones is refused outright, unlike a valid edge that has no
    // effect.
    EXPECT_TRUE(external_io::edge(camera.get(), QJsonObject { { "channel", 0 }, { "edge", "up" } }, log, reply)
            .has_value());
}

// The "irig" key overrides the generation's default. Each camera is given the opposite of what it
// would have without the key, so ignoring it fails both checks.
TEST(RecordControlsConfig, IrigFittedByConfiguration)
{
    QString error;
    const auto config
        = parse_config(R"({"cameras": [{"address": "10.77.0.11", "generation": "older", "irig": true},
        {"address": "10.77.0.12", "generation": "newer", "irig": false}]})",
            &error);
    ASSERT_TRUE(config) << error.toStdString();
    EXPECT_EQ(EmulatedCamera(config->cameras.at(0), 1.0, nullptr).register_value(0xC7A4), 1u);
    EXPECT_EQ(EmulatedCamera(config->cameras.at(1), 1.0, nullptr).register_value(0xC7A4), 0u);
}

// The strings do double duty: they go into the configuration as the generation and are compared in
// the tests to pick the expected values, so they must match both uses.
INSTANTIATE_TEST_SUITE_P(Generations, RecordControlsTest, ::testing::Values("older", "newer"));

} // namespace
