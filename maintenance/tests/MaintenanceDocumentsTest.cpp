// The telemetry dock's and the register console's documents without widgets: row cells, export
// lines, the FPGA request and reply, and the console's entries.
#include "MaintenanceDocuments.h"

#include <QJsonDocument>
#include <QProcess>

#include <gtest/gtest.h>

using namespace MAINT_DOCS;

namespace {

// The index counts the telemetry members without the leading Time column: "FanCtrl", at 7 in the
// headers below, is column 6 here. An unknown member gives -1.
int column_of(const char* member)
{
    for (size_t i = 0; i < telemetry_columns.size(); ++i)
        if (QLatin1StringView(telemetry_columns[i].member) == QLatin1StringView(member))
            return static_cast<int>(i);
    return -1;
}

QString cell(const char* json, const char* member, bool celsius = true)
{
    const QJsonObject document = QJsonDocument::fromJson(json).object();
    const QStringList cells = telemetry_cells(document, celsius);
    EXPECT_EQ(cells.size(), TELEMETRY_MEMBERS);
    // value() turns the -1 of an unknown member into an empty string, so a misspelt name fails the
    // comparison instead of reading out of range.
    return cells.value(column_of(member));
}

} // namespace

TEST(TelemetryCells, TextsOfEachKind)
{
    struct Row {
        const char* json;
        const char* member;
        bool celsius;
        const char* text;
    };
    // Volts and amperes have two decimals padded to five characters, so 3.3 gets a leading space
    // and 12.5 does not. Temperatures keep six significant digits, and 25 °C becomes 25 * 9 / 5 +
    // 32 = 77. Flags are 1 only for a JSON true, not for the number 1. Whole numbers must fit a
    // signed 32-bit int: -2147483648 is kept, while 2147483648 and 1234.5 become 0. Missing
    // members and wrong types show as zero.
    const Row rows[] = {
        { R"({"vext0": 3.3})", "vext0", true, " 3.30 V" },
        { R"({"em2120_V": 12.5})", "em2120_V", true, "12.50 V" },
        { R"({"em2120_I": 0.02})", "em2120_I", true, " 0.02 A" },
        { R"({"temp_sensor": 45.5})", "temp_sensor", true, "45.5" },
        { R"({"temp_sensor": 45.123456789})", "temp_sensor", true, "45.1235" },
        { R"({"temp_pcie": 25})", "temp_pcie", false, "77" },
        { R"({"temp_pcie": 25})", "temp_pcie", true, "25" },
        { R"({"sensor_pwr_ok": true})", "sensor_pwr_ok", true, "1" },
        { R"({"pmbus_alert": false})", "pmbus_alert", true, "0" },
        { R"({"pmbus_alert": 1})", "pmbus_alert", true, "0" },
        { R"({"fan_tach_reading": 1234})", "fan_tach_reading", true, "1234" },
        { R"({})", "fan_pwm_setting", true, "0" },
        { R"({})", "vcc", true, " 0.00 V" },
        { R"({})", "temp_nvme", true, "0" },
        { R"({"fan_tach_reading": 1234.5})", "fan_tach_reading", true, "0" },
        { R"({"fan_tach_reading": 2147483648})", "fan_tach_reading", true, "0" },
        { R"({"fan_tach_reading": -2147483648})", "fan_tach_reading", true, "-2147483648" },
        { R"({"vcc": "0.9"})", "vcc", true, " 0.00 V" },
    };
    for (const Row& row : rows)
        EXPECT_EQ(cell(row.json, row.member, row.celsius), QString::fromLatin1(row.text)) << row.json;
}

TEST(TelemetryCells, AReplyIsItsTextUpToTheFirstNul)
{
    QString error;
    // What the camera answers to a read of 512 bytes: the document, then zeros.
    QByteArray reply = R"({"temp_sensor": 41.25})";
    // The document is 22 bytes long, so 490 zeros follow. The JSON parser must not see them as
    // part of the text.
    reply.append(QByteArray(512 - reply.size(), '\0'));
    const auto document = parse_telemetry(reply, &error);
    ASSERT_TRUE(document) << error.toStdString();
    EXPECT_EQ(telemetry_cells(*document, true).at(column_of("temp_sensor")), QStringLiteral("41.25"));
    EXPECT_TRUE(parse_telemetry(QByteArray(R"({"a": 1})") + '\0', &error));

    // In order: a document cut short, digits with no NUL at all, an empty reply, valid JSON that
    // is an array and not an object, and zeros only, which leave no text before the first NUL.
    for (const QByteArray& garbage : { QByteArray("{\"temp_sensor\": "), QByteArray(512, '7'), QByteArray(),
             QByteArray("[1, 2]"), QByteArray(512, '\0') }) {
        // Cleared each round, so a message left by the previous reply cannot satisfy the check.
        error.clear();
        EXPECT_FALSE(parse_telemetry(garbage, &error)) << garbage.left(20).toStdString();
        EXPECT_FALSE(error.isEmpty());
    }
}

TEST(TelemetryCells, ExportLinesAndHeaders)
{
    // The lambda is called on the spot, and its 22 headers follow "Time".
    const QStringList headers = QStringList { "Time" } + [] {
        QStringList texts;
        for (const TelemetryColumn& column : telemetry_columns)
            texts << QLatin1StringView(column.header);
        return texts;
    }();
    EXPECT_EQ(headers.size(), TELEMETRY_COLUMNS);
    EXPECT_EQ(headers.at(7), QStringLiteral("FanCtrl"));
    EXPECT_EQ(headers.at(22), QStringLiteral("FanPWM"));
    const QStringList row = QStringList { "14:05:09" }
        + telemetry_cells(QJsonDocument::fromJson(R"({"vext0": 3.3})").object(), true);
    // The three newlines added here must be the only ones, so csv_line adds none itself.
    const QString text = csv_line(headers) + '\n' + csv_line(row) + '\n' + csv_line(row) + '\n';
    EXPECT_EQ(text.count('\n'), 3);
    EXPECT_TRUE(csv_line(row).contains(QStringLiteral(", 3.30 V,"))) << "the leading space is kept";
    // 23 cells need 22 commas; one more would mean a cell's own text contains a comma.
    EXPECT_EQ(csv_line(row).count(','), 22);
}

TEST(PeekPokeDocuments, RequestsAreIndentedJsonInMemberOrder)
{
    const QByteArray read = peek_poke_request(false, 16);
    // The largest register number has to come out as 4294967295; passed through a signed int it
    // would be -1.
    const QByteArray write = peek_poke_request(true, 0xFFFFFFFF, 255);
    // A read request has no "value" member at all, and the text ends with a newline.
    EXPECT_EQ(read, "{\n    \"poke\": false,\n    \"reg\": 16\n}\n");
    EXPECT_FALSE(write.contains('\0'));
    // Read back by Python's own parser, keeping the members' order.
    QProcess python;
    // The script splits its input at the 0x1E character, which occurs in neither request, and
    // prints the keys in document order, since a Python dict keeps it.
    python.start(QStringLiteral("/usr/bin/python3"),
        { QStringLiteral("-c"),
            QStringLiteral("import json,sys\n"
                           "for text in sys.stdin.read().split('\\x1e'):\n"
                           "    d = json.loads(text)\n"
                           "    print(list(d.keys()), [d[k] for k in d], '\\n' in text)\n") });
    ASSERT_TRUE(python.waitForStarted(10000));
    python.write(read + "\x1e" + write);
    // The script reads to the end of its input, so without this it would wait until
    // waitForFinished gives up.
    python.closeWriteChannel();
    ASSERT_TRUE(python.waitForFinished(20000));
    EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    EXPECT_EQ(QString::fromUtf8(python.readAllStandardOutput()),
        QStringLiteral("['poke', 'reg'] [False, 16] True\n"
                       "['poke', 'reg', 'value'] [True, 4294967295, 255] True\n"));
}

TEST(PeekPokeDocuments, ReplyValuesShowTheirThirtyTwoBitPattern)
{
    struct Row {
        const char* json;
        std::optional<QString> text;
    };
    // Negative numbers show their two's complement, so -1 is ffffffff. A value that is no signed
    // 32-bit integer (2147483648, 1.5 or a string) shows as zeros, whereas a reply without "value"
    // gives no text, so the two cases stay distinct.
    const Row rows[] = {
        { R"({"value": 255})", QStringLiteral("000000ff") },
        { R"({"value": -1})", QStringLiteral("ffffffff") },
        { R"({"value": 2147483648})", QStringLiteral("00000000") },
        { R"({"value": 1.5})", QStringLiteral("00000000") },
        { R"({"value": "12"})", QStringLiteral("00000000") },
        { R"({"error": "no such register"})", std::nullopt },
        { R"({"status": 0})", std::nullopt },
    };
    for (const Row& row : rows)
        EXPECT_EQ(reply_value_text(QJsonDocument::fromJson(row.json).object()), row.text) << row.json;
    // The reading is in tenths of a degree: 453 is 45.3, padded on the left to six characters.
    EXPECT_EQ(board_temperature_text(453), QStringLiteral("  45.3"));
    EXPECT_EQ(board_temperature_text(300), QStringLiteral("  30.0"));
}

TEST(PeekPokeDocuments, EntriesAreOneToEightHexadecimalDigits)
{
    // Digits are hexadecimal with or without the prefix, so "10" is 16. Outer spaces are dropped,
    // and prefix and digits may be in either case.
    const std::pair<const char*, uint32_t> taken[] = {
        { "10", 0x10 },
        { "0x10", 0x10 },
        { " ff ", 0xFF },
        { "FFFFFFFF", 0xFFFFFFFF },
        { "0XC0c0", 0xC0C0 },
        { "00000000", 0 },
    };
    for (const auto& [text, value] : taken)
        EXPECT_EQ(parse_entry(QString::fromLatin1(text)), value) << text;
    // Nine digits are refused even though they are all hexadecimal, as are a prefix with no
    // digits, a space between digits, a trailing "h", and a sign, whether before the number or
    // behind the prefix.
    for (const char* text : { "", "-1", "g1", "123456789", "0x", "1 2", " ", "+1", "0x-1", "1h" })
        EXPECT_FALSE(parse_entry(QString::fromLatin1(text))) << text;
}
