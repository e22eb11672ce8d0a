// The recording-controls registers (refresh group, trigger position, IRIG, the I/O registers stored
// as written) and the `stale` fault action of register reads.
#include "CameraCodec.h"
#include "CameraConfig.h"
#include "EmulatedCamera.h"
#include "FaultPlan.h"
#include "RecordingMemory.h"

#include <QJsonDocument>
#include <QtEndian>

#include <gtest/gtest.h>

using namespace emu;

namespace {

QJsonObject json(const char* text)
{
    return QJsonDocument::fromJson(QByteArray(text)).object();
}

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
    EXPECT_FALSE(plan.apply(QStringLiteral("WRITEREG"), 0xC080).stale);

    // in the middle of a group read, twice over
    const QList<uint32_t> group { 0xE854, 0xC080, 0xD300, 0xC080 };
    for (int read = 0; read < 2; ++read) {
        effect = plan.apply(readreg, group.first(), group);
        ASSERT_TRUE(effect.stale) << read;
        EXPECT_EQ(effect.applied, QStringList { QStringLiteral("stale") });
        QByteArray payload = values_payload({ 2, 50, 640, 50 });
        effect.apply_stale(group, payload);
        EXPECT_EQ(payload, values_payload({ 2, 0x77, 640, 0x77 }));
    }
    // the count is used up: the camera's own value again
    effect = plan.apply(readreg, 0xC080, { 0xC080 });
    EXPECT_FALSE(effect.stale);
    QByteArray payload = values_payload({ 50 });
    effect.apply_stale({ 0xC080 }, payload);
    EXPECT_EQ(payload, values_payload({ 50 }));
}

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
        EXPECT_EQ(write(0x0A00, 2), 0);
    }

    uint16_t write(uint32_t address, uint32_t value)
    {
        QByteArray datagram = QByteArray::fromHex("420100820008");
        ++request_id;
        datagram.append(static_cast<char>(request_id >> 8));
        datagram.append(static_cast<char>(request_id & 0xFF));
        datagram.append(values_payload({ address, value }));
        const Decoded decoded = decode_command(datagram);
        EXPECT_EQ(decoded.error, DecodeError::None);
        return camera->handle(decoded.command, host).status;
    }

    uint32_t value(uint32_t address) const { return camera->register_value(address).value_or(0xDEADBEEF); }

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
    datagram.append(static_cast<char>((count * 4) >> 8));
    datagram.append(static_cast<char>((count * 4) & 0xFF));
    datagram.append(QByteArray::fromHex("0001"));
    datagram.append(values_payload(QList<uint32_t>(std::begin(group), std::end(group))));
    const Decoded decoded = decode_command(datagram);
    ASSERT_EQ(decoded.error, DecodeError::None);
    const auto reply = camera->handle(decoded.command, host);
    EXPECT_EQ(reply.status, 0);
    EXPECT_EQ(reply.payload.size(), count * 4);
}

TEST_P(RecordControlsTest, WritesTakenOrRefusedWithoutStoring)
{
    struct Row {
        const char* what;
        uint32_t address, value;
        uint16_t status; // 0: stored
    };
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
        camera->set_register_quietly(0xE854, state);
        EXPECT_EQ(write(0xC080, 20), 0x8007) << state;
        EXPECT_EQ(value(0xC080), 10u) << state;
    }
    camera->set_register_quietly(0xE854, 1);
    EXPECT_EQ(write(0xC080, 20), 0);
}

TEST_P(RecordControlsTest, RegistersStoredAsWritten)
{
    for (const uint32_t address :
        { 0xC088u, 0xE900u, 0xE904u, 0xE90Cu, 0xE910u, 0xE954u, 0xE958u, 0xE95Cu, 0xE960u }) {
        EXPECT_EQ(value(address), 0u) << std::hex << address;
        EXPECT_EQ(write(address, 0x31), 0) << std::hex << address;
        EXPECT_EQ(value(address), 0x31u) << std::hex << address;
    }
}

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

INSTANTIATE_TEST_SUITE_P(Generations, RecordControlsTest, ::testing::Values("older", "newer"));

} // namespace
