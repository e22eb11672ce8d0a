// The camera LUT block (read back with Python's struct) and the LUT XML vocabulary.
#include "LutBlock.h"
#include "LutXml.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

namespace {

// Takes integer pairs as well as floats, so the test tables below can give knots as { 0, 255 }
// without casts; order and duplicates are kept as listed.
std::vector<aaAaa::aaKnot> knots(std::initializer_list<std::pair<float, float>> list)
{
    std::vector<aaAaa::aaKnot> out;
    for (const auto& [x, y] : list)
        out.push_back({ x, y });
    return out;
}

// A straight line over the 1024 table entries: entry j holds j / 4 + add, so it runs from 0 to
// 255.75. A non-zero add pushes the upper end past 255 and exercises the clamp.
QVector<double> ramp(double add = 0.0)
{
    QVector<double> table(1024);
    for (int j = 0; j < 1024; ++j)
        table[j] = j / 4.0 + add;
    return table;
}

// The oracle's reading of each block.
QJsonArray read_blocks(const QList<QByteArray>& blocks)
{
    // The folder must outlive the process: it is removed when this function returns, which is
    // after the wait for python.
    QTemporaryDir dir;
    QStringList files;
    for (int i = 0; i < blocks.size(); ++i) {
        // The file object ends with each turn of the loop, and that closes and flushes it before
        // python starts. The files are passed in block order, so element i of the reply belongs to
        // block i.
        QFile f(dir.filePath(QStringLiteral("block%1.bin").arg(i)));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(blocks.at(i));
        files << f.fileName();
    }
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"), QStringList { QStringLiteral(SELVANE_LUT_BLOCK_ORACLE) } + files);
    EXPECT_TRUE(python.waitForFinished(30000));
    // A failure here doesn't stop the test, and unreadable output gives an empty array. Callers
    // must therefore check the size before indexing.
    EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    return QJsonDocument::fromJson(python.readAllStandardOutput()).array();
}

// The oracle returns the description as hex text, so the comparison covers the zero padding as
// well as the visible characters.
QByteArray hex_of(const QByteArray& bytes) { return bytes.toHex(); }

} // namespace

// Builds one block of each type, lets python unpack them and compares the fields. The sizes follow
// from 16 knots of 4 bytes plus 1024 table bytes, 1088 per curve, after a 32-byte head: 32 + 1088
// = 1120 for one curve and 32 + 3 * 1088 = 3296 for three.
TEST(LutBlockTest, LayoutOfTheThreeKindsAsPythonReadsIt)
{
    const QString forty = QString(40, u'd');
    const QString splitAt29 = QString(29, u'a') + QChar(0x00E9);  // é: two bytes at 29-30
    // One knot more than the block holds, each with a fraction. Knot 15 is (900.7, 225.9) and must
    // come back as 900 and 225, where rounding would give 901 and 226; knot 16 is dropped.
    LUT_BLOCK::Curve seventeen { {}, ramp(0.9) };
    for (int k = 0; k < 17; ++k)
        seventeen.knots.push_back({ static_cast<float>(k * 60) + 0.7f, static_cast<float>(k * 15) + 0.9f });
    const LUT_BLOCK::Curve three { knots({ { 0, 0 }, { 512.9f, 127.9f }, { 1023, 255 } }), ramp() };
    const LUT_BLOCK::Curve green { knots({ { 0, 5 }, { 1023, 250 } }), QVector<double>(1024, 127.9) };
    // The table is deliberately 24 entries short, to show what the block holds where the curve has
    // no value.
    const LUT_BLOCK::Curve blue { knots({ { 0, 9 }, { 1023, 200 } }), QVector<double>(1000, 254.99) };

    const QList<QByteArray> blocks {
        LUT_BLOCK::make_block(QStringLiteral("Vardo"), LUT_VARDO, { three }),
        LUT_BLOCK::make_block(forty, LUT_MONO, { seventeen }),
        LUT_BLOCK::make_block(splitAt29, LUT_RGB, { three, green, blue }),
    };
    const QJsonArray read = read_blocks(blocks);
    // Must stop the test on a mismatch, since the loop and the lookups below index all three
    // results.
    ASSERT_EQ(read.size(), 3);

    struct Case {
        int size;
        int type;
        QByteArray description;
    };
    const Case cases[] = {
        { 1120, 0, "Vardo" },
        { 1120, 1, forty.toUtf8().left(30) },
        { 3296, 2, QByteArray(29, 'a') },  // the split character is left out whole
    };
    for (int i = 0; i < 3; ++i) {
        const QJsonObject b = read.at(i).toObject();
        SCOPED_TRACE(i);
        EXPECT_EQ(b.value("size").toInt(), cases[i].size);
        EXPECT_EQ(b.value("type").toInt(), cases[i].type);
        EXPECT_EQ(b.value("zero30").toInt(), 0);
        QByteArray expected = cases[i].description;
        // The description field is 30 bytes, filled with zeros after the text. For the third block
        // that is 29 letters and one zero, because the two-byte character would need bytes 29 and
        // 30 and the field ends at 29.
        expected.append(QByteArray(30 - expected.size(), '\0'));
        EXPECT_EQ(b.value("description").toString().toLatin1(), hex_of(expected));
    }

    // 17 knots: the first 16, truncated toward zero; table entries truncated (j/4 + 0.9).
    const QJsonObject mono = read.at(1).toObject().value("curves").toArray().at(0).toObject();
    const QJsonArray monoKnots = mono.value("knots").toArray();
    EXPECT_EQ(monoKnots.at(15).toArray().at(0).toInt(), 900);
    EXPECT_EQ(monoKnots.at(15).toArray().at(1).toInt(), 225);
    // Entry 3 is 0.75 + 0.9 = 1.65 and is stored as 1; rounding would give 2.
    EXPECT_EQ(mono.value("table").toArray().at(3).toInt(), 1);
    EXPECT_EQ(mono.value("table").toArray().at(1023).toInt(), 255) << "255.75 + 0.9 clamps to 255";

    const QJsonArray rgb = read.at(2).toObject().value("curves").toArray();
    ASSERT_EQ(rgb.size(), 3);
    const QJsonArray redKnots = rgb.at(0).toObject().value("knots").toArray();
    EXPECT_EQ(redKnots.at(1).toArray(), (QJsonArray { 512, 127 }));
    // Three knots were given, so places 3 to 15 must read as zero.
    for (int k = 3; k < 16; ++k)
        EXPECT_EQ(redKnots.at(k).toArray(), (QJsonArray { 0, 0 })) << k;
    EXPECT_EQ(rgb.at(1).toObject().value("knots").toArray().at(0).toArray(), (QJsonArray { 0, 5 }))
        << "green knots right after the red table";
    // Checks the raw byte without python. The second curve starts at 1120 with x = 0 in two bytes,
    // then y = 5 with its low byte first, which puts the 5 at 1122.
    EXPECT_EQ(blocks.at(2).at(1120 + 2), 5);
    EXPECT_EQ(rgb.at(1).toObject().value("table").toArray().at(700).toInt(), 127);
    EXPECT_EQ(rgb.at(2).toObject().value("table").toArray().at(999).toInt(), 254);
    EXPECT_EQ(rgb.at(2).toObject().value("table").toArray().at(1000).toInt(), 0) << "missing entries stay 0";
}

// The cut is made on UTF-8 bytes, not on characters: a character that would cross the 30-byte
// limit is left out entirely. With 28 letters a two-byte character still fits, 28 + 2 = 30, but a
// three-byte one ends at 31 and the result is 28 bytes.
TEST(LutBlockTest, DescriptionIsCutAtAWholeCharacter)
{
    struct Case {
        QString text;
        int bytes;
    };
    const Case cases[] = {
        { QString(30, u'x'), 30 },
        { QString(28, u'x') + QChar(0x00E9), 30 },  // fits exactly
        { QString(29, u'x') + QChar(0x00E9), 29 },
        { QString(28, u'x') + QStringLiteral("\u20AC"), 28 },  // three bytes at 28-30
        { QString(27, u'x') + QString::fromUtf8("\xF0\x9F\x99\x82"), 27 },  // four bytes at 27-30
    };
    for (const Case& c : cases) {
        const QByteArray cut = LUT_BLOCK::description_bytes(c.text);
        EXPECT_EQ(cut.size(), c.bytes) << c.text.toStdString();
        // A severed character would decode to the replacement character and encode to other bytes,
        // so the round trip fails if the cut falls inside one.
        EXPECT_TRUE(QString::fromUtf8(cut).toUtf8() == cut) << "whole characters only";
    }
}

TEST(LutXmlTest, KnotTextsAndListingRecords)
{
    struct Case {
        const char* text;
        QPoint point;
    };
    // A part that is missing or is no number reads as 0, and anything after a second colon is
    // ignored. A knot text is thus never rejected as a whole.
    const Case knotCases[] = { { "12:34", { 12, 34 } }, { "12:abc", { 12, 0 } }, { "7:9:3", { 7, 9 } },
        { "42", { 42, 0 } }, { "x:5", { 0, 5 } } };
    for (const Case& c : knotCases)
        EXPECT_EQ(LUT_XML::parse_knot(QString::fromLatin1(c.text)), c.point) << c.text;

    const QByteArray listing = R"(<?xml version="1.0"?>
<lut_listing lut_count="3"><active_lut id="4"/>
  <lut_info id="2"><description>Two &amp; more</description><lut_data_type>2</lut_data_type>
    <knots><knot>0:0</knot><knot>1023:255</knot></knots>
    <blue_knots><blue_knot>0:9</blue_knot></blue_knots></lut_info>
  <lut_info><lut_data_type>7</lut_data_type><knots><knot>5:6</knot></knots></lut_info>
</lut_listing>)";
    QString error;
    const auto root = LUT_XML::parse(listing, &error);
    // The root is dereferenced from here on, so a failed parse has to end the test.
    ASSERT_TRUE(root) << error.toStdString();

    // The flag chooses a three-curve or a one-curve reader. It decides what the unknown type 7
    // falls back to and whether the colour knot lists are filled; a known type such as 2 is kept
    // by both.
    const LUT_XML::Listing three = LUT_XML::read_listing(*root, true);
    EXPECT_EQ(three.active, 4);
    // The listing claims three entries but holds two: the records come from the entries found, not
    // from lut_count.
    ASSERT_EQ(three.records.size(), 2);
    EXPECT_EQ(three.records[0].description, QStringLiteral("Two & more"));
    EXPECT_EQ(three.records[0].lutDataType, LUT_RGB);
    EXPECT_TRUE(three.records[0].greenKnots.isEmpty()) << "no green_knots: an empty green list";
    EXPECT_EQ(three.records[0].blueKnots, (QVector<QPoint> { { 0, 9 } }));
    EXPECT_EQ(three.records[1].id, 0) << "an entry without id stays, with id 0";
    EXPECT_EQ(three.records[1].lutDataType, LUT_RGB);

    const LUT_XML::Listing one = LUT_XML::read_listing(*root, false);
    EXPECT_EQ(one.records[0].lutDataType, LUT_RGB) << "a one-curve reader keeps the listing's type";
    EXPECT_TRUE(one.records[0].blueKnots.isEmpty());
    EXPECT_EQ(one.records[1].lutDataType, LUT_VARDO) << "type 7 becomes 0";

    EXPECT_FALSE(LUT_XML::parse("<lut_listing><lut_info></lut_listing>", &error));
    EXPECT_FALSE(error.isEmpty());
}

// Hostile documents: each is refused (or read inside the curve's domain) without exhausting the
// stack or reading past the cap.
TEST(LutXmlTest, HostileDocumentsAreRefusedOrBounded)
{
    // Each level costs 7 bytes, 3 for the opening tag and 4 for the closing one, so 110000 levels
    // make 770000 bytes. That document can only be refused for its depth, not for its size.
    const auto nested = [](int depth) -> QByteArray {
        return QByteArray("<a>").repeated(depth) + QByteArray("</a>").repeated(depth);
    };
    struct Case {
        const char* name;
        QByteArray document;
        bool parses;
    };
    QByteArray filler = "<lut_listing>" + QByteArray(LUT_XML::kMaxDocumentBytes, ' ') + "</lut_listing>";
    // The opening tag has 13 bytes and the closing one 14, hence the 27 taken off to land exactly
    // on the cap.
    QByteArray justFits = "<lut_listing>" + QByteArray(LUT_XML::kMaxDocumentBytes - 27, ' ') + "</lut_listing>";
    ASSERT_EQ(justFits.size(), LUT_XML::kMaxDocumentBytes);
    const Case cases[] = {
        // 770 KB, under the cap: a tree this deep took the stack when it was destroyed.
        { "110000 levels", nested(110000), false },
        { "one level too deep", nested(LUT_XML::kMaxDepth + 1), false },
        { "as deep as allowed", nested(LUT_XML::kMaxDepth), true },
        { "one byte over the cap", filler, false },
        { "exactly the cap", justFits, true },
    };
    for (const Case& c : cases) {
        QString error;
        const auto root = LUT_XML::parse(c.document, &error);
        EXPECT_EQ(root.has_value(), c.parses) << c.name << ": " << error.toStdString();
        if (!c.parses) {
            EXPECT_FALSE(error.isEmpty()) << c.name;
        }
    }

    // A tree built in memory, deeper than any document may be, is destroyed without recursion.
    {
        // The inner block ends the tree's life inside the test: its destructor runs at the closing
        // brace, and surviving that is the whole check.
        LUT_XML::Element top;
        LUT_XML::Element* at = &top;
        for (int i = 0; i < 200000; ++i) {
            at->children.append(LUT_XML::Element {});
            // The pointer stays valid because each list gets a single append before the walk moves
            // down into its only child.
            at = &at->children.last();
        }
    }

    // Knots outside the curve's domain are moved onto its edge and counted.
    const QByteArray listing = R"(<lut_listing><active_lut id="1"/><lut_info id="1"><lut_data_type>2</lut_data_type>
<knots><knot>-5:300</knot><knot>512:128</knot><knot>4294967295:-1</knot><knot>2000000:20</knot></knots>
<green_knots><green_knot>1023:255</green_knot><green_knot>1024:256</green_knot></green_knots></lut_info></lut_listing>)";
    QString error;
    const auto root = LUT_XML::parse(listing, &error);
    ASSERT_TRUE(root) << error.toStdString();
    const LUT_XML::Listing read = LUT_XML::read_listing(*root, true);
    ASSERT_EQ(read.records.size(), 1);
    EXPECT_EQ(read.records[0].knots, (QVector<QPoint> { { 0, 255 }, { 512, 128 }, { 0, 0 }, { 1023, 20 } }))
        << "4294967295 is no int: it reads as 0";
    EXPECT_EQ(read.records[0].greenKnots, (QVector<QPoint> { { 1023, 255 }, { 1023, 255 } }));
    // Counted per knot, not per coordinate: -5:300 has both values outside but adds one. The four
    // are -5:300, 4294967295:-1, 2000000:20 and 1024:256.
    EXPECT_EQ(read.clamped, 4);
}
