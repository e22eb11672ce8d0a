// The health and register-console side of the emulated cameras: the newer camera's telemetry
// document (0xC0C0) and FPGA peek/poke exchange (0xC0DC), the older camera's board temperatures
// (0xC2A8).
#include "CameraDiagnostics.h"
#include "CameraCodec.h"
#include "CameraConfig.h"
#include "CommandLog.h"
#include "EmulatedCamera.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

using namespace emu;

namespace {

// Sends hand-built commands to two emulated cameras in process and checks the status, the reply
// bytes and the log. A test calls make first: it parses a two-camera configuration, opens the log,
// builds both cameras and gives the newer one its CameraDiagnostics. The host then takes control
// of the newer camera, and after that a register write or a poke triggers an exchange. text and
// read_mem fetch what the camera serves, while lines reads the same exchange back from the log
// file.
class CameraDiagnosticsTest : public ::testing::Test {
protected:
    // newer_extra is pasted straight behind the second camera's address, so it must be empty or
    // start with a comma, as in `, "telemetry": {...}`.
    void make(const char* newer_extra = "")
    {
        const QByteArray json = QByteArray(R"({"cameras": [{"address": "10.77.0.11", "generation": "older"},
            {"address": "10.77.0.12")")
            + newer_extra + "}]}";
        QString error;
        const auto config = parse_config(json, &error);
        ASSERT_TRUE(config) << error.toStdString();
        ASSERT_TRUE(log_dir.isValid());
        ASSERT_TRUE(log.open(log_dir.filePath(QStringLiteral("log.jsonl")), &error)) << error.toStdString();
        older = std::make_unique<EmulatedCamera>(config->cameras.at(0), 1.0, nullptr);
        newer = std::make_unique<EmulatedCamera>(config->cameras.at(1), 1.0, nullptr);
        diagnostics = new CameraDiagnostics(
            newer.get(), log, config->cameras.at(1).telemetry, config->cameras.at(1).fpga_registers);
        // Only the newer camera gets this write of 2 to 0x0A00, so a test that writes to the older
        // one has to send it there first.
        ASSERT_EQ(newer->handle(cmd(0x0082, 0x0A00, QByteArray::fromHex("00000002")), host).status, 0);
    }

    // The payload is the big-endian address followed by the data, and the length is taken from the
    // two together. For address 0x0A00 and data 00000002 it is 00 00 0A 00 00 00 00 02, length 8.
    static Command cmd(uint16_t code, uint32_t address, const QByteArray& data)
    {
        Command c;
        c.flags = 1;
        c.code = code;
        c.request_id = 1;
        QByteArray bytes(4, '\0');
        qToBigEndian(address, bytes.data());
        c.payload = bytes + data;
        c.length = static_cast<uint16_t>(c.payload.size());
        return c;
    }

    uint16_t write_reg(uint32_t address, uint32_t value)
    {
        QByteArray data(4, '\0');
        qToBigEndian(value, data.data());
        return newer->handle(cmd(0x0082, address, data), host).status;
    }

    QByteArray read_mem(uint32_t selector, uint16_t count = 512)
    {
        QByteArray tail(4, '\0');
        // The count fills the last two of the four tail bytes and the first two stay zero, so 512
        // goes out as 00 00 02 00.
        qToBigEndian(count, tail.data() + 2);
        const EmulatedCamera::Reply reply = newer->handle(cmd(0x0084, selector, tail), host);
        EXPECT_EQ(reply.status, 0);
        // Four bytes stand in front of the data in the reply and are cut off here, so the result
        // holds as many bytes as were asked for.
        return reply.payload.mid(4);
    }

    // The document up to its first NUL; the rest of the reply must be zeros.
    QByteArray text(uint32_t selector)
    {
        const QByteArray data = read_mem(selector);
        EXPECT_EQ(data.size(), 512);
        const qsizetype end = data.indexOf('\0');
        // This fails both for an empty document and for one that has no NUL within the 512 bytes.
        // A text that fills the whole read must be checked with read_mem instead.
        EXPECT_GT(end, 0);
        EXPECT_EQ(data.mid(end), QByteArray(512 - end, '\0')) << "zero-padded";
        return data.left(end);
    }

    uint16_t poke(const QByteArray& request)
    {
        return newer->handle(cmd(0x0086, REG_PEEK_POKE_JSON, request), host).status;
    }

    QList<QJsonObject> lines(const char* kind)
    {
        QFile file(log_dir.filePath(QStringLiteral("log.jsonl")));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        QList<QJsonObject> found;
        // The file is read while the log is still open, so an entry must have reached it by the
        // time handle returns. The empty piece behind the last newline parses to an empty object,
        // whose kind matches none of those asked for.
        for (const QByteArray& line : file.readAll().split('\n')) {
            const QJsonObject entry = QJsonDocument::fromJson(line).object();
            if (entry.value(QLatin1StringView("kind")).toString() == QLatin1StringView(kind))
                found.append(entry);
        }
        return found;
    }

    Requester host { QHostAddress(QStringLiteral("10.77.0.1")), 5827 };
    // Members are destroyed in reverse order: the cameras go first, while the log they were set up
    // with still exists, then the log, and the folder is removed last.
    QTemporaryDir log_dir;
    CommandLog log;
    std::unique_ptr<EmulatedCamera> older;
    std::unique_ptr<EmulatedCamera> newer;
    CameraDiagnostics* diagnostics = nullptr;
};

TEST_F(CameraDiagnosticsTest, TelemetryDocumentIsBuiltByEachTriggerAndDrifts)
{
    make(R"(, "telemetry": {"vext0": 3.333, "fan_pwm_setting": 77})");
    // A write of 0 is the trigger. The value 1 is refused with 0x8002, and the next check shows
    // that no document was logged for it.
    EXPECT_EQ(write_reg(REG_TELEMETRY_JSON, 1), 0x8002);
    EXPECT_TRUE(lines("telemetry").isEmpty());
    QList<QJsonObject> documents;
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(write_reg(REG_TELEMETRY_JSON, 0), 0);
        const QByteArray document = text(REG_TELEMETRY_JSON);
        EXPECT_LE(document.size(), TELEMETRY_DOCUMENT_LIMIT);
        EXPECT_FALSE(document.contains(' ')) << "compact";
        documents.append(QJsonDocument::fromJson(document).object());
    }
    const QJsonObject& first = documents.first();
    EXPECT_EQ(first.size(), 22);
    for (const char* member : { "temp_a10_int", "temp_a10_ext", "temp_sensor", "temp_nvme", "temp_firefly",
             "temp_em2120", "temp_fan_external", "temp_pcie" }) {
        // A member that is missing or not a number gives -1 and so fails the range check below.
        const double t = first.value(QLatin1StringView(member)).toDouble(-1);
        EXPECT_TRUE(t >= 30 && t <= 60) << member << " " << t;
        // A value such as 41.37 has no exact binary form, so its hundredfold may miss a whole
        // number by a rounding error. EXPECT_DOUBLE_EQ allows for that, where a plain equality
        // could fail.
        EXPECT_DOUBLE_EQ(t * 100, std::round(t * 100)) << member << ": two decimals";
    }
    EXPECT_TRUE(first.value("sensor_pwr_ok").isBool());
    EXPECT_TRUE(first.value("pmbus_alert").isBool());
    // The configured 3.333 comes out as 3.33, so the rounding to two decimals covers configured
    // values too.
    EXPECT_EQ(first.value("vext0").toDouble(), 3.33);
    EXPECT_EQ(first.value("fan_pwm_setting").toInt(), 77);
    EXPECT_NE(documents.at(0).value("temp_sensor"), documents.at(1).value("temp_sensor")) << "rows differ";
    EXPECT_NE(documents.at(1).value("fan_tach_reading"), documents.at(2).value("fan_tach_reading"));

    const QList<QJsonObject> logged = lines("telemetry");
    // Four writes were made but three lines are expected, as the refused one leaves none. The last
    // line must hold the same document that the last read returned.
    ASSERT_EQ(logged.size(), 3);
    EXPECT_EQ(logged.last().value("document").toObject(), documents.last());
}

TEST_F(CameraDiagnosticsTest, TelemetryControlSetsRemovesAndServesRawTexts)
{
    make();
    QString error;
    ASSERT_TRUE(diagnostics->change(
        QJsonDocument::fromJson(R"({"set": {"temp_pcie": 25}, "remove": ["fan_pwm_setting"]})").object(),
        &error))
        << error.toStdString();
    ASSERT_EQ(write_reg(REG_TELEMETRY_JSON, 0), 0);
    QJsonObject document = QJsonDocument::fromJson(text(REG_TELEMETRY_JSON)).object();
    // 25 lies outside the 30 to 60 that the test above demands of this temperature, so it can only
    // come from the set.
    EXPECT_EQ(document.value("temp_pcie").toDouble(), 25);
    EXPECT_FALSE(document.contains("fan_pwm_setting"));

    // A set that would make the document too long is refused, and nothing changes.
    const QJsonObject too_long { { "set", QJsonObject { { "name", QString(300, QLatin1Char('x')) } } } };
    EXPECT_FALSE(diagnostics->change(too_long, &error));
    // telemetry_document is asked directly, so no trigger write is needed to see that the refused
    // set left nothing behind.
    EXPECT_FALSE(QJsonDocument::fromJson(diagnostics->telemetry_document()).object().contains("name"));

    // The raw text is broken JSON on purpose. It must come back byte for byte, including the space
    // that a compact document would not have.
    ASSERT_TRUE(diagnostics->change({ { "raw", "{\"temp_pcie\": " } }, &error));
    ASSERT_EQ(write_reg(REG_TELEMETRY_JSON, 0), 0);
    EXPECT_EQ(text(REG_TELEMETRY_JSON), "{\"temp_pcie\": ");
    // A raw text longer than the read: served as far as the read reaches, without a NUL.
    ASSERT_TRUE(diagnostics->change({ { "raw", QString(600, QLatin1Char('7')) } }, &error));
    ASSERT_EQ(write_reg(REG_TELEMETRY_JSON, 0), 0);
    // read_mem is used because text insists on a NUL. Of the 600 characters, the first 512 fill
    // the read.
    EXPECT_EQ(read_mem(REG_TELEMETRY_JSON), QByteArray(512, '7'));
    // A null raw ends the raw text, and the next trigger builds a JSON document again.
    ASSERT_TRUE(diagnostics->change({ { "raw", QJsonValue::Null } }, &error));
    ASSERT_EQ(write_reg(REG_TELEMETRY_JSON, 0), 0);
    EXPECT_TRUE(QJsonDocument::fromJson(text(REG_TELEMETRY_JSON)).isObject());
}

TEST_F(CameraDiagnosticsTest, PeekPokeExchange)
{
    // Register values may be numbers or hex strings. The keys are hex while the requests use
    // decimal, so 0x10 is reg 16 and 0x20 is reg 32.
    make(R"(, "fpga_registers": {"0x10": 255, "0x20": "0xFFFFFFFF"})");
    struct Row {
        const char* name;
        QByteArray request;
        uint16_t status;
        const char* reply; // the reply read back afterwards
    };
    // The order of the rows matters, because they share one camera. "read back" needs the "write"
    // before it, and the rows refused with 0x8002 expect the same text that "out of range" left in
    // the reply. A well-formed request for a bad register still gets status 0, with the error in
    // the reply: 6 is not a multiple of 4 and 65536 is past 65532, the last word tried. Values go
    // in unsigned but come back signed, so 4294967295 reads as -1.
    const Row rows[] = {
        { "configured word", R"({"poke": false, "reg": 16})", 0, R"({"value":255})" },
        { "signed reply", R"({"poke": false, "reg": 32})", 0, R"({"value":-1})" },
        { "unwritten word", R"({"poke": false, "reg": 65532})", 0, R"({"value":0})" },
        { "write", "{\n    \"poke\": true,\n    \"reg\": 4,\n    \"value\": 4294967295\n}\n", 0,
            R"({"status":0})" },
        { "read back", R"({"poke": false, "reg": 4})", 0, R"({"value":-1})" },
        { "unaligned", R"({"poke": false, "reg": 6})", 0, R"({"error":"no such register"})" },
        { "out of range", R"({"poke": true, "reg": 65536, "value": 1})", 0,
            R"({"error":"no such register"})" },
        { "not json", "{\"poke\": fal", 0x8002, R"({"error":"no such register"})" },
        { "no poke", R"({"reg": 16})", 0x8002, R"({"error":"no such register"})" },
        { "no reg", R"({"poke": false})", 0x8002, R"({"error":"no such register"})" },
        { "value too large", R"({"poke": true, "reg": 16, "value": 4294967296})", 0x8002,
            R"({"error":"no such register"})" },
        { "negative value", R"({"poke": true, "reg": 16, "value": -1})", 0x8002,
            R"({"error":"no such register"})" },
        { "refused writes changed nothing", R"({"poke": false, "reg": 16})", 0, R"({"value":255})" },
    };
    for (const Row& row : rows) {
        EXPECT_EQ(poke(row.request), row.status) << row.name;
        EXPECT_EQ(text(REG_PEEK_POKE_JSON), QByteArray(row.reply)) << row.name;
    }
    // The accessor gives the unsigned word, where the JSON reply showed the same bits as -1.
    EXPECT_EQ(diagnostics->fpga_register(4), 0xFFFFFFFFu);
    const QList<QJsonObject> logged = lines("peek_poke");
    // One line per row means that refused requests are logged too, even the one that is not JSON.
    ASSERT_EQ(logged.size(), static_cast<qsizetype>(std::size(rows)));
    EXPECT_EQ(logged.first().value("reply").toObject().value("value").toInt(), 255);
    EXPECT_EQ(logged.first().value("request").toObject().value("reg").toInt(), 16);
}

TEST_F(CameraDiagnosticsTest, BoardTemperaturesOnlyOnTheOlderCamera)
{
    make();
    // Two 16-bit readings share the word: 412 in the high half and 385 in the low half. They are
    // there without any configuration.
    EXPECT_EQ(older->register_value(REG_BOARD_TEMPS), (412u << 16) | 385u);
    EXPECT_FALSE(newer->register_value(REG_BOARD_TEMPS));
    EXPECT_FALSE(older->register_value(REG_TELEMETRY_JSON));
    EXPECT_FALSE(older->memory_content(REG_PEEK_POKE_JSON));
    // The older camera needs control as well. With it taken, the 0x8004 below comes from the
    // register and not from a missing control.
    ASSERT_EQ(older->handle(cmd(0x0082, 0x0A00, QByteArray::fromHex("00000002")), host).status, 0);
    EXPECT_EQ(
        older->handle(cmd(0x0082, REG_BOARD_TEMPS, QByteArray::fromHex("00000001")), host).status, 0x8004);
    // change_register acts from the emulator's side, so it can set what a program's write may not.
    EXPECT_TRUE(older->change_register(REG_BOARD_TEMPS, (453u << 16) | 300u));
    EXPECT_EQ(older->register_value(REG_BOARD_TEMPS), (453u << 16) | 300u);

    QString error;
    EXPECT_TRUE(parse_config(R"({"cameras": [{"address": "10.77.0.11", "generation": "older",
        "registers": {"0xC2A8": 123}}]})",
        &error))
        << error.toStdString();
    // 0x11 is 17 and not a multiple of 4, so the whole configuration is refused.
    EXPECT_FALSE(
        parse_config(R"({"cameras": [{"address": "10.77.0.12", "fpga_registers": {"0x11": 1}}]})", &error));
}

} // namespace
