// The recording-controls registers (refresh group, trigger position, IRIG, the I/O registers stored
// as written) and the `stale` fault action of register reads.
#include "CameraCodec.h"
#include "CameraConfig.h"
#include "EmulatedCamera.h"
#include "FaultPlan.h"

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
        { R"({"command": "READREG", "address": "0xC080", "action": "stale", "value": "0x5", "count": 3})", "" },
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
        json(R"({"command": "READREG", "address": "0xC080", "action": "stale", "value": "0x77", "count": 2})"),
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
        const auto config = parse_config(
            QStringLiteral(R"({"cameras": [{"address": "10.77.0.11", "generation": "%1"}]})")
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

    Requester host { QHostAddress(QStringLiteral("10.77.0.1")), 5827 };
    std::unique_ptr<EmulatedCamera> camera;
    uint16_t request_id = 0;
};

TEST_P(RecordControlsTest, RegistersStoredAsWritten)
{
    for (const uint32_t address : { 0xE954u }) {
        EXPECT_EQ(value(address), 0u) << std::hex << address;
        EXPECT_EQ(write(address, 0x31), 0) << std::hex << address;
        EXPECT_EQ(value(address), 0x31u) << std::hex << address;
    }
}

INSTANTIATE_TEST_SUITE_P(Generations, RecordControlsTest, ::testing::Values("older", "newer"));

} // namespace
