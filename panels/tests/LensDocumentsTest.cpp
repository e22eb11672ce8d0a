// The lens documents without widgets: the f-stop lookup, the reply text of a zero-padded read, the
// lens name as shown, and the settings documents checked against Python's json module.
#include "LensDocuments.h"

#include <QJsonDocument>
#include <QProcess>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace LENS_DOCS;

namespace {

// The table as the lens page's f-number captions read.
const double decimal_stops[FSTOP_COUNT] = { 1.0, 1.1, 1.2, 1.3, 1.4, 1.5, 1.7, 1.8, 2.0, 2.2, 2.4, 2.6, 2.8, 3.1,
    3.3, 3.7, 4.0, 4.4, 4.8, 5.2, 5.6, 6.2, 6.7, 7.3, 8.0, 8.7, 9.5, 10, 11, 12, 14, 15, 16, 17, 19, 21, 22, 25, 27,
    29, 32 };

TEST(LensFStops, EveryEntryMapsToItselfAndBetweenEntriesToTheHigherOne)
{
    for (int i = 0; i < FSTOP_COUNT; ++i) {
        // The decimal 2.6 lies just above the single-precision entry 2.5999999046325684, so a
        // strict search for the next entry not below it would answer 12 instead of 11. The lookup
        // has to absorb that difference.
        EXPECT_EQ(fstopIndex(decimal_stops[i]), i) << "f/" << decimal_stops[i];
        EXPECT_EQ(fstopIndex(fstopValue(i)), i) << "widened entry " << i;
        if (i + 1 < FSTOP_COUNT) {
            // Halfway between f/2.6 (index 11) and f/2.8 (index 12) is 2.7, which must give 12.
            // The last entry has no successor to average with.
            EXPECT_EQ(fstopIndex((decimal_stops[i] + decimal_stops[i + 1]) / 2), i + 1) << "after f/" << decimal_stops[i];
        }
    }
    // Values below the table, zero, negatives and NaN give the first index; values above f/32,
    // infinity included, give the last.
    struct Row {
        double f;
        int index;
    } const limits[] = {
        { 1.0, 0 }, { 0.95, 0 }, { 0.0, 0 }, { -4.0, 0 }, { -std::numeric_limits<double>::infinity(), 0 },
        { 32.0, 40 }, { 32.5, 40 }, { 1e9, 40 }, { std::numeric_limits<double>::infinity(), 40 },
        { std::numeric_limits<double>::quiet_NaN(), 0 },
    };
    for (const Row& row : limits)
        EXPECT_EQ(fstopIndex(row.f), row.index) << row.f;
    // The reverse lookup clamps too: an index one outside either end yields the nearest entry.
    EXPECT_EQ(fstopValue(-1), 1.0);
    EXPECT_EQ(fstopValue(41), 32.0);
}

TEST(LensDocuments, ReplyTextEndsAtTheFirstNul)
{
    const QByteArray doc = R"({"connected":true})";
    // The 18 bytes of text are followed by 494 NULs, as in a 512-byte register read.
    EXPECT_EQ(replyText(doc + QByteArray(512 - doc.size(), '\0')), QString::fromLatin1(doc));
    EXPECT_EQ(replyText(doc), QString::fromLatin1(doc));
    EXPECT_EQ(replyText(doc + '\0'), QString::fromLatin1(doc));
    EXPECT_TRUE(replyText(QByteArray(512, '\0')).isEmpty());
    // The length 20 is passed because the constructor would otherwise stop at the first NUL. The
    // two UTF-8 bytes must decode to one character.
    EXPECT_EQ(replyText(QByteArray("{\"name\":\"Zoom \xC3\xBC\"}\0\0", 20)), QStringLiteral("{\"name\":\"Zoom ü\"}"));
}

TEST(LensDocuments, LensNameAsShown)
{
    // Bell characters vanish without leaving a gap, while runs of blanks and tabs become one
    // space. In the fourth row the blanks on both sides of the bell therefore merge into one.
    struct Row {
        const char* given;
        const char* shown;
    } const rows[] = {
        { "  Zoom 12-32 mm  ", "Zoom 12-32 mm" },
        { "Zoom   12-32\tmm", "Zoom 12-32 mm" },
        { "Zo\aom 12-32 mm", "Zoom 12-32 mm" },
        { " Zoom \a 12 ", "Zoom 12" },
        { "\a\x01 ", "" },
    };
    for (const Row& row : rows)
        EXPECT_EQ(cleanLensName(QString::fromLatin1(row.given)), QString::fromLatin1(row.shown)) << row.given;
}

TEST(LensDocuments, ValueReadersKeepTheirDefaults)
{
    // A value of the wrong type gives false, zero or an empty string. Fractions and numbers beyond
    // 32 bits are not cut down for readInt() but read as 0.
    const QJsonObject doc = QJsonDocument::fromJson(R"({"b": true, "i": 12, "half": 1.5, "big": 5000000000,
        "s": "x", "n": null, "neg": 65535, "wrap": -1})").object();
    EXPECT_TRUE(readBool(doc, "b"));
    EXPECT_FALSE(readBool(doc, "i"));
    EXPECT_EQ(readInt(doc, "i"), 12);
    EXPECT_EQ(readInt(doc, "half"), 0);
    EXPECT_EQ(readInt(doc, "big"), 0);
    EXPECT_EQ(readInt(doc, "s"), 0);
    EXPECT_EQ(readDouble(doc, "half"), 1.5);
    EXPECT_EQ(readDouble(doc, "s"), 0.0);
    EXPECT_EQ(readString(doc, "s"), QStringLiteral("x"));
    EXPECT_TRUE(readString(doc, "i").isEmpty());
    // The low 16 bits are taken as a signed number, so 65535 and -1 both read as -1.
    EXPECT_EQ(readInt16(doc, "neg"), -1);
    EXPECT_EQ(readInt16(doc, "wrap"), -1);
    EXPECT_TRUE(isNull(doc, "n"));
    // A missing member does not count as null.
    EXPECT_FALSE(isNull(doc, "absent"));
}

// The bytes of each settings document equal Python's json.dumps(obj, indent=4) + "\n".
TEST(LensDocuments, SettingsDocumentsAreThoseOfPythonsJsonModule)
{
    // Packing 2.6 as a C float and unpacking it gives Python the same rounded value that the
    // aperture command carries.
    const char* script = R"(
import json, struct, sys
single = struct.unpack('f', struct.pack('f', 2.6))[0]
for obj in ({"power": True}, {"power": False}, {"autofocus": True}, {"zoom_enc": 41}, {"focus_dist": -20},
            {"f_number": single}):
    sys.stdout.write(json.dumps(obj, indent=4) + "\n")
    sys.stdout.write("\x00")
sys.stdout.write(repr(single))
)";
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"), { QStringLiteral("-c"), QString::fromLatin1(script) });
    ASSERT_TRUE(python.waitForFinished(30000));
    ASSERT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    // Each of the six documents ends in a NUL, so splitting yields those six and, last, the bare
    // number.
    const QList<QByteArray> expected = python.readAllStandardOutput().split('\0');
    ASSERT_EQ(expected.size(), 7);
    const QByteArray ours[] = { powerCommand(true), powerCommand(false), autofocusCommand(), zoomCommand(41),
        focusCommand(-20), apertureCommand(11) };
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(ours[i], expected.at(i)) << i;
    EXPECT_EQ(powerCommand(true).size(), 22);
    EXPECT_EQ(expected.at(6), "2.5999999046325684");
    EXPECT_TRUE(apertureCommand(11).contains("2.5999999046325684"));
    // 4.0 is exact in single precision, so it survives the round trip unchanged.
    const QJsonObject sixteen = QJsonDocument::fromJson(apertureCommand(16)).object();
    EXPECT_EQ(sixteen.value(QLatin1StringView("f_number")).toDouble(), 4.0);
    EXPECT_EQ(sixteen.size(), 1);
}

}  // namespace
