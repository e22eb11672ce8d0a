// Per-frame metadata: ".pm" record files and the frames of the metadata XML document.

#include "LogCapture.h"
#include "MetadataTestSupport.h"
#include "PlaybackMetadata.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include <sys/stat.h>

using METADATA::PlaybackMetadata;
using namespace metadata_test;
using selvane_test::LogCapture;

namespace {

constexpr uint32_t kBase = 31'536'000 + 86'400 + 3'661;  // 01:002:01:01:01

uint32_t word(const QByteArray& record, int i)
{
    uint32_t v;
    std::memcpy(&v, record.constData() + 4 * i, 4);
    return v;
}

class PerFrameTest : public ::testing::Test {
protected:
    QString path(const char* name) const { return dir.filePath(QLatin1String(name)); }
    // A metadata object for a camera of the generation: the model text decides.
    void loadText(PlaybackMetadata& m, bool vardo, uint32_t frames)
    {
        const QString p = dir.filePath(QStringLiteral("t%1.txt").arg(++files));
        writeAll(p, QStringLiteral("[Image]\nframe_count=%1\n[Camera]\nmodel=%2\n")
                        .arg(frames)
                        .arg(vardo ? "Pyrel WD2" : "Pyrel X9")
                        .toUtf8());
        m.setMetadataFile(p);
    }

    QTemporaryDir dir;
    int files = 0;
};

// Records as the oracle packs them, 64-byte little-endian and 32-byte big-endian.
TEST_F(PerFrameTest, RecordFiles)
{
    for (const bool vardo : {false, true}) {
        SCOPED_TRACE(vardo ? "32-byte big-endian" : "64-byte little-endian");
        const int len = vardo ? 32 : 64;
        const QString pm = path(vardo ? "be.pm" : "le.pm");
        ASSERT_TRUE(runOracle({"make-pm", pm, QString::number(len), vardo ? ">" : "<", "40"}));
        PlaybackMetadata m;
        loadText(m, vardo, 40);
        m.setRawMetadataFile(pm, 0);
        EXPECT_EQ(m.getRawMetadataFileName(), pm);
        EXPECT_TRUE(m.hasPfmd());
        EXPECT_EQ(m.getPfmdLength(), uint32_t(len));

        // Record 0: word 0 = 01:002:01:01:01, word 1 = sync 1PPF | 42 us.
        std::unique_ptr<QByteArray> r(m.getRawPFMD(0, vardo));
        ASSERT_TRUE(r);
        ASSERT_EQ(r->size(), len);
        EXPECT_EQ(word(*r, 0), kBase);
        EXPECT_EQ(word(*r, 1), (1u << 24) | 42u);
        EXPECT_EQ(word(*r, 3), 1000u);
        // Read with the wrong flag, the words come out byte-swapped.
        std::unique_ptr<QByteArray> swapped(m.getRawPFMD(0, !vardo));
        EXPECT_EQ(word(*swapped, 0), qbswap(kBase));

        uint32_t us = 7;
        EXPECT_EQ(m.getPfmdTime(0, us, 0), kBase);
        EXPECT_EQ(us, 42u);
        EXPECT_EQ(m.getPfmdTime(5, us, 0), kBase + 1);
        EXPECT_EQ(us, 250'042u);
        QString text;
        ASSERT_TRUE(m.getPfmdTimeStr(0, text, 0));
        EXPECT_EQ(text, "01:002:01:01:01.000042");
        // Past the end: a record of zeros.
        std::unique_ptr<QByteArray> past(m.getRawPFMD(0xFFFFFFFF, vardo));
        ASSERT_TRUE(past);
        EXPECT_EQ(*past, QByteArray(len, '\0'));

        // The frame at a time: between records 4 and 5 gives 5; after the last, the count.
        EXPECT_EQ(m.findFrame(kBase + 1, 100, 0), 5u);
        EXPECT_EQ(m.findFrame(kBase + 1, 42, 0), 4u);
        EXPECT_EQ(m.findFrame(kBase + 100, 0, 0), 40u);
        EXPECT_EQ(m.findFrame(0, 0, 0), 0u);
        EXPECT_EQ(m.findFrameByTime("01:002:01:01:02.250042"), 5u);

        // Event bytes: bits 24-31 of word 2; the oracle sets 0x81 on every third frame.
        std::unique_ptr<uint8_t[]> events(m.getRawEventFlags(0, vardo));
        ASSERT_TRUE(events);
        for (int k = 0; k < 40; ++k)
            EXPECT_EQ(events[k], k % 3 == 0 ? 0x81 : 0) << k;

        const QByteArray* whole = m.getRawBuffer();
        ASSERT_TRUE(whole);
        EXPECT_EQ(whole->size(), 40 * len);
    }
}

TEST_F(PerFrameTest, EventBytesAndLengthRules)
{
    const QString pm = path("short.pm");
    ASSERT_TRUE(runOracle({"make-pm", pm, "64", "<", "3"}));
    LogCapture log(KX_LOG::Level::Trace);
    PlaybackMetadata m;
    loadText(m, false, 5);  // the text says 5 frames; the file holds 3
    m.setRawMetadataFile(pm, 64);
    std::unique_ptr<uint8_t[]> events(m.getRawEventFlags(0, false));
    ASSERT_TRUE(events);
    EXPECT_EQ(events[0], 0x81);
    EXPECT_EQ(events[3], 0);
    EXPECT_EQ(events[4], 0);

    // Lengths other than 32 and 64 are refused with a line.
    EXPECT_EQ(m.getRawEventFlags(48, false), nullptr);
    EXPECT_EQ(m.findFrame(1, 0, 12), 0u);
    m.setRawMetadataFile(pm, 16);
    EXPECT_EQ(m.getPfmdLength(), 64u);
    EXPECT_GE(log.count(KX_LOG::Level::Error, QStringLiteral("Unsupported per frame record length")), 3);

    // A frame count above the limit is refused, not allocated.
    PlaybackMetadata big;
    loadText(big, false, 4294967295u);
    big.setRawMetadataFile(pm, 64);
    EXPECT_EQ(big.getRawEventFlags(0, false), nullptr);
    EXPECT_TRUE(log.contains(KX_LOG::Level::Warn, QStringLiteral("Refused a frame count of 4294967295")));

    // No frames; an empty file.
    PlaybackMetadata none;
    loadText(none, false, 0);
    none.setRawMetadataFile(pm, 64);
    EXPECT_EQ(none.getRawEventFlags(0, false), nullptr);
    EXPECT_TRUE(log.contains(KX_LOG::Level::Debug, QStringLiteral("No frames!")));
    writeAll(path("empty.pm"), QByteArray());
    PlaybackMetadata empty;
    loadText(empty, false, 5);
    empty.setRawMetadataFile(path("empty.pm"), 64);
    EXPECT_EQ(empty.getRawEventFlags(0, false), nullptr);
    EXPECT_EQ(empty.findFrame(1, 0, 0), 0u);
    EXPECT_TRUE(empty.getRawBuffer()->isEmpty());
    EXPECT_TRUE(log.contains(KX_LOG::Level::Warn, QStringLiteral("No data available? Err:")));

    // Without any per-frame source.
    PlaybackMetadata bare;
    EXPECT_EQ(bare.findFrame(1, 0, 0), 0u);
    EXPECT_EQ(bare.getRawPFMD(0, false), nullptr);
    EXPECT_EQ(bare.getRawBuffer(), nullptr);
    uint32_t us = 3;
    EXPECT_EQ(bare.getPfmdTime(0, us, 0), 0u);
    EXPECT_EQ(us, 0u);
}

class XmlTest : public PerFrameTest {
protected:
    void SetUp() override { ASSERT_TRUE(runOracle({"make-xml", path("doc.xml"), "40"})); }
};

TEST_F(XmlTest, FramesFromTheDocument)
{
    PlaybackMetadata m;
    loadText(m, false, 40);
    m.setXmlMetadataFile(path("doc.xml"));
    ASSERT_TRUE(m.isXmlLoaded());
    EXPECT_TRUE(m.hasPfmd());
    EXPECT_EQ(m.xmlFrames().size(), 40u);

    uint32_t us = 0;
    EXPECT_EQ(m.getPfmdTime(0, us, 0), kBase);
    EXPECT_EQ(us, 42u);
    // Frame 1's time holds a character reference; it still parses.
    EXPECT_EQ(m.getPfmdTime(1, us, 0), kBase);
    EXPECT_EQ(us, 250'042u);
    QString text;
    ASSERT_TRUE(m.getPfmdTimeStr(5, text, 0));
    EXPECT_EQ(text, "01:002:01:01:02.250042");
    EXPECT_FALSE(m.getPfmdTimeStr(400, text, 0));
    EXPECT_EQ(m.findFrame(kBase + 1, 100, 0), 5u);
    EXPECT_EQ(m.findFrame(kBase + 100, 0, 0), 0u);

    // The per-frame line: frame 3 has markers 3*37 = 0x6f, irig 1, sync 3, time state 3.
    EXPECT_EQ(m.frameMetadataLine(3), "Time:01:002:01:01:01.750042 Markers:101111 IRIG:1 Sync:Unknown Time:1PPS");
    EXPECT_EQ(m.frameMetadataLine(4), "Time:01:002:01:01:02.000042 Markers:010100 IRIG:0 Sync:Internal Time:IRIG");
    EXPECT_EQ(m.frameMetadataLine(2).section(' ', 3), "Sync:1PPS Time:1PPS");
    EXPECT_EQ(m.frameMetadataLine(77), "No per frame metadata");
    EXPECT_EQ(PlaybackMetadata().frameMetadataLine(0), "No per frame metadata");
}

// The XML's time search agrees with the linear scan of the records over many blocks of frames.
TEST_F(XmlTest, TimeSearchAgreesWithRecordScan)
{
    ASSERT_TRUE(runOracle({"make-xml", path("long.xml"), "300"}));
    ASSERT_TRUE(runOracle({"make-pm", path("long.pm"), "64", "<", "300"}));
    PlaybackMetadata byXml;
    loadText(byXml, false, 300);
    byXml.setXmlMetadataFile(path("long.xml"));
    PlaybackMetadata byRecords;
    loadText(byRecords, false, 300);
    byRecords.setRawMetadataFile(path("long.pm"), 64);
    for (uint32_t s = kBase - 1; s <= kBase + 76; ++s)
        for (const uint32_t us : {0u, 42u, 43u, 250'042u, 999'999u, 2'000'000u}) {
            const uint32_t records = byRecords.findFrame(s, us, 0);
            EXPECT_EQ(byXml.findFrame(s, us, 0), records == 300 ? 0u : records) << s << "." << us;
        }
}

TEST_F(XmlTest, ParseErrorKeepsTheTable)
{
    LogCapture log;
    PlaybackMetadata m;
    m.setXmlMetadataFile(path("doc.xml"));
    ASSERT_TRUE(m.isXmlLoaded());
    QByteArray broken = readAll(path("doc.xml"));
    broken.chop(30);
    writeAll(path("broken.xml"), broken);
    m.setXmlMetadataFile(path("broken.xml"));
    EXPECT_TRUE(m.isXmlLoaded());
    EXPECT_EQ(m.xmlFrames().size(), 40u);
    EXPECT_TRUE(log.contains(KX_LOG::Level::Error, QStringLiteral("Error parsing per frame metadata xml file")));
    EXPECT_TRUE(log.contains(QStringLiteral("line:")));

    // Times that do not parse read as 0, with one line for the file.
    writeAll(path("bad.xml"), "<TervikMetadata><frames><frame><number>1</number><time>x</time></frame>"
                              "<frame><number>2</number><time>00:000:00:00:00.0</time></frame></frames></TervikMetadata>");
    PlaybackMetadata bad;
    log.clear();
    bad.setXmlMetadataFile(path("bad.xml"));
    ASSERT_TRUE(bad.isXmlLoaded());
    uint32_t us = 5;
    EXPECT_EQ(bad.getPfmdTime(2, us, 0), 0u);
    QString text = "x";
    EXPECT_FALSE(bad.getPfmdTimeStr(1, text, 0));
    EXPECT_TRUE(text.isEmpty());
    EXPECT_EQ(log.count(QStringLiteral("frame times do not parse")), 1);
}

// buildRawData writes what struct packing of xml.etree's parse gives, in both record forms.
TEST_F(XmlTest, BuildRawDataMatchesOracle)
{
    for (const bool vardo : {false, true}) {
        SCOPED_TRACE(vardo ? "32 big-endian" : "64 little-endian");
        const int len = vardo ? 32 : 64;
        PlaybackMetadata m;
        loadText(m, vardo, 40);
        m.setXmlMetadataFile(path("doc.xml"));
        const QString built = path(vardo ? "built32.pm" : "built64.pm");
        const QString want = path(vardo ? "want32.pm" : "want64.pm");
        ASSERT_TRUE(runOracle({"pack-xml", path("doc.xml"), QString::number(len), vardo ? ">" : "<", want}));
        // Through setRawMetadataFile: the missing file is built, with the default mode that the
        // user's umask decides.
        const mode_t previousMask = ::umask(027);
        m.setRawMetadataFile(built, len);
        ::umask(previousMask);
        EXPECT_EQ(m.getRawMetadataFileName(), built);
        EXPECT_EQ(readAll(built), readAll(want));
        // With both sources, times come from the file.
        uint32_t us = 0;
        EXPECT_EQ(m.getPfmdTime(1, us, 0), kBase);
        EXPECT_EQ(us, 250'042u);
        struct stat st {};
        ASSERT_EQ(::stat(QFile::encodeName(built).constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 0640u);
    }

    LogCapture log;
    PlaybackMetadata m;
    loadText(m, false, 40);
    EXPECT_FALSE(m.buildRawData(path("noxml.pm"), 64));
    EXPECT_TRUE(log.contains(QStringLiteral("No XML file to build from!")));
    m.setXmlMetadataFile(path("doc.xml"));
    EXPECT_FALSE(m.buildRawData(path("doc.xml"), 64));
    EXPECT_TRUE(log.contains(QStringLiteral("already exists!")));
    EXPECT_FALSE(m.buildRawData(path("zero.pm"), 0));
    EXPECT_TRUE(log.contains(QStringLiteral("pfmd_len is 0!?")));
    EXPECT_FALSE(m.buildRawData(path("eight.pm"), 8));
    {
        // A disk that fills up: false, and no short file left behind.
        FileSizeLimit full(1024);
        EXPECT_FALSE(m.buildRawData(path("full.pm"), 64));
    }
    EXPECT_TRUE(log.contains(KX_LOG::Level::Error, QStringLiteral("Unable to write")));
    for (const char* name : {"noxml.pm", "zero.pm", "eight.pm", "full.pm"})
        EXPECT_FALSE(QFile::exists(path(name))) << name;
}

}  // namespace
