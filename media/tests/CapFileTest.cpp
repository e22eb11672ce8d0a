// The CAP file reader over fixtures written by raw_oracle.py: both generations, every stored bit
// depth, skip counts, tables, per-frame records in .pm order, span files and damaged files.
#include "LogCapture.h"
#include "CapFixtures.h"
#include "MediaImages.h"
#include "PlaybackMetadata.h"
#include "kxPixmap.h"
#include "kxRawFile.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <cstring>
#include <unistd.h>

using selvane_test::LogCapture;
using namespace cap_fixtures;

namespace {

class File : public kxRawFile {
public:
    using kxRawDrive::correction_table;
    using kxRawDrive::gain_table;
};

} // namespace

TEST(CapFile, FramesRecordsAndTablesOfBothGenerations)
{
    LogCapture log;
    for (const char* name : { "new8", "new10", "new12", "old8", "old10", "old12" }) {
        const Fixture& f = fixture(name);
        File reader;
        ASSERT_TRUE(reader.open(capPath(name))) << name;
        EXPECT_EQ(reader.isVardo(), f.gen == "old");
        EXPECT_EQ(reader.getFrameCount(), f.count);
        EXPECT_EQ(reader.get_skip_count(), f.skip);
        for (uint32_t s = 0; s < f.count; ++s) {
            const QByteArray expected = slurp(capPath(name) + QStringLiteral(".frame%1.bin").arg(s));
            QByteArray frame;
            ASSERT_TRUE(reader.readRawImage(f.skip + s, frame)) << name << " slot " << s;
            EXPECT_EQ(frame.left(expected.size()), expected) << name << " slot " << s;
        }
        QByteArray frame;
        EXPECT_FALSE(reader.readRawImage(f.skip + f.count, frame)) << "past the file's frames";
        if (f.skip > 0) {
            EXPECT_FALSE(reader.readRawImage(f.skip - 1, frame)) << "before the file's frames";
        }
        QByteArray records;
        EXPECT_EQ(reader.readPerFrameMetadata(records), f.count * (f.gen == "old" ? 32u : 64u));
        EXPECT_EQ(records, slurp(capPath(name) + QStringLiteral(".pm.bin"))) << name;
        ASSERT_TRUE(reader.recoverCT());
        EXPECT_EQ(reader.correction_table, slurp(capPath(name) + QStringLiteral(".ct.bin"))) << name;
        EXPECT_EQ(reader.gain_table, slurp(capPath(name) + QStringLiteral(".gt.bin"))) << name;
        // The first frame as an image file (frames of a file with a skip count start at it).
        TVK_VIDEO::VIDEO_CODEC codec = TVK_VIDEO::KX_TIFF_STACK_CODEC;
        QByteArray image;
        ASSERT_TRUE(reader.readFrame(f.skip, f.fpn, nullptr, false, &codec, &image)) << name;
        EXPECT_EQ(codec, TVK_VIDEO::KX_TIFF_STACK_CODEC);
    }
}

TEST(CapFile, FrameNumbers)
{
    LogCapture log;
    File reader;
    ASSERT_TRUE(reader.open(capPath("skip6")));
    EXPECT_EQ(reader.convertToAbsFrameNum(1005, false), 1005u);
    QByteArray frame;
    ASSERT_TRUE(reader.readRawImage(1005, frame));
    EXPECT_EQ(frame.left(4), slurp(capPath("skip6") + QStringLiteral(".frame5.bin"))) << "frame 1005 is slot 5";
    ASSERT_TRUE(reader.open(capPath("ring")));
    EXPECT_EQ(reader.getFirstFrame(), 90u);
    EXPECT_EQ(reader.convertToAbsFrameNum(15, false), 5u);
    EXPECT_EQ(reader.convertToAbsFrameNum(250, true), 50u);
    EXPECT_TRUE(log.contains(QStringLiteral("absolute=T but frame_num = 250 total_frames = 100")));
}

TEST(CapFile, TablesBelongToTheOpenFile)
{
    LogCapture log;
    File reader;
    ASSERT_TRUE(reader.open(capPath("nogain")));
    ASSERT_TRUE(reader.recoverCT());
    EXPECT_FALSE(reader.correction_table.isEmpty());
    EXPECT_TRUE(reader.gain_table.isEmpty()) << "the gain table would reach data_offset";
    ASSERT_TRUE(reader.open(capPath("new8")));
    EXPECT_TRUE(reader.correction_table.isEmpty()) << "open empties the previous file's tables";
    ASSERT_TRUE(reader.recoverCT());
    EXPECT_FALSE(reader.gain_table.isEmpty());
    reader.close();
    EXPECT_TRUE(reader.correction_table.isEmpty());
    EXPECT_TRUE(reader.gain_table.isEmpty());
}

TEST(CapFile, SpanFiles)
{
    EXPECT_EQ(kxRawFile::spanFileName(QStringLiteral("/data/run")), QStringLiteral("/data/run_1.cap"));
    EXPECT_EQ(kxRawFile::spanFileName(QStringLiteral("/data.d/run")), QStringLiteral("/data.d/run_1.cap"));
    EXPECT_EQ(kxRawFile::spanFileName(QStringLiteral("/data/run.x.cap")), QStringLiteral("/data/run.x_1.cap"));

    LogCapture log(KX_LOG::Level::Trace);
    const QString root = capPath("span.x");
    File reader;
    ASSERT_TRUE(reader.open(root));
    EXPECT_FALSE(log.contains(QStringLiteral("No span file")));
    for (uint32_t s = 0; s < 3; ++s) {
        QByteArray frame;
        ASSERT_TRUE(reader.readRawImage(s, frame)) << s;
        EXPECT_EQ(frame.left(256), slurp(root + QStringLiteral(".frame%1.bin").arg(s))) << s;
    }
    EXPECT_TRUE(log.contains(QStringLiteral("split buffer 1st: 96 2nd: 192")));
    QByteArray records;
    ASSERT_EQ(reader.readPerFrameMetadata(records), 96u);
    EXPECT_EQ(records, slurp(root + QStringLiteral(".pm.bin")));

    // Without the span file the file still opens; frames past the boundary fail.
    const QString span = QString::fromStdString(dir()) + QStringLiteral("/span.x_1.cap");
    ASSERT_TRUE(QFile::rename(span, span + QStringLiteral(".away")));
    ASSERT_TRUE(reader.open(root));
    EXPECT_TRUE(log.contains(QStringLiteral("No span file. Maybe post-vardo?")));
    QByteArray frame;
    EXPECT_TRUE(reader.readRawImage(0, frame));
    EXPECT_FALSE(reader.readRawImage(1, frame));
    EXPECT_FALSE(reader.readRawImage(2, frame));
    ASSERT_TRUE(QFile::rename(span + QStringLiteral(".away"), span));

    // A capture that ends exactly at the boundary needs no span file.
    const int warnings = log.count(QStringLiteral("No span file"));
    ASSERT_TRUE(reader.open(capPath("exact")));
    EXPECT_EQ(log.count(QStringLiteral("No span file")), warnings);
    ASSERT_TRUE(reader.readRawImage(1, frame));
    EXPECT_EQ(frame.left(256), slurp(capPath("exact") + QStringLiteral(".frame1.bin")));
}

TEST(CapFile, DamagedFiles)
{
    LogCapture log;
    const QByteArray good = slurp(capPath("new10"));
    const std::string scratch = dir() + "/damaged.cap";
    auto write = [&](const QByteArray& bytes) {
        QFile file(QString::fromStdString(scratch));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    };
    auto withWord = [&](int offset, uint32_t value) {
        QByteArray b = good;
        std::memcpy(b.data() + offset, &value, 4);
        return b;
    };
    File reader;
    write(good.left(600));
    EXPECT_FALSE(reader.open(QString::fromStdString(scratch))) << "a record under 648 bytes";
    EXPECT_TRUE(log.contains(QStringLiteral("Unable to read the metadata, read_len= 600")));
    for (const uint32_t stride : { 0u, 64u, 0x10000001u, 0xFFFFFFFFu }) {
        write(withWord(228, stride));
        EXPECT_FALSE(reader.open(QString::fromStdString(scratch))) << stride;
    }
    EXPECT_TRUE(log.contains(QStringLiteral("Refused: frame_stride")));
    // A file cut inside its last frame: the earlier frames read, the last fails with a line.
    write(good.left(good.size() - 70));
    ASSERT_TRUE(reader.open(QString::fromStdString(scratch)));
    QByteArray frame;
    EXPECT_TRUE(reader.readRawImage(1000, frame));
    EXPECT_FALSE(reader.readRawImage(1003, frame));
    EXPECT_TRUE(log.contains(QStringLiteral("(the file ends before them)")));
    QByteArray records;
    EXPECT_EQ(reader.readPerFrameMetadata(records), 0u);
    // Frame counts past what is read, and tables past the end.
    write(withWord(224, 0xFFFFFFFFu));
    ASSERT_TRUE(reader.open(QString::fromStdString(scratch)));
    EXPECT_EQ(reader.readPerFrameMetadata(records), 0u);
    EXPECT_TRUE(log.contains(QStringLiteral("Refused: frame_count")));
    EXPECT_FALSE(reader.readRawImage(1000u + 0xFFFFFF00u, frame));
    write(withWord(328, 0xFFFFFFF0u));
    ASSERT_TRUE(reader.open(QString::fromStdString(scratch)));
    EXPECT_FALSE(reader.recoverCT());
    write(withWord(324, 0xFFFFFFF0u));
    ASSERT_TRUE(reader.open(QString::fromStdString(scratch)));
    EXPECT_FALSE(reader.recoverCT());
}

// Frames as image files, checked with LibRaw's and libtiff's own tools, and decoded for display.
TEST(CapFile, FramesAsImages)
{
    LogCapture log;
    struct Case { const char* name; TVK_VIDEO::VIDEO_CODEC requested, codec; bool force8; std::vector<std::string> tool; };
    const Case cases[] {
        { "new12", KX_RAW_DRIVE::KX_NO_CODEC, TVK_VIDEO::KX_TIFF_STACK_CODEC, false, { "/usr/bin/tiffinfo" } },
        { "new12", KX_RAW_DRIVE::KX_NO_CODEC, TVK_VIDEO::KX_BMP_CODEC, true, {} },
        { "old10", TVK_VIDEO::KX_TIFF_STACK_CODEC, TVK_VIDEO::KX_TIFF_STACK_CODEC, true, { "/usr/bin/tiffinfo" } },
        { "colour12", KX_RAW_DRIVE::KX_NO_CODEC, TVK_VIDEO::KX_DNG_CODEC, false, { "/usr/bin/unprocessed_raw", "-T" } },
        { "colour8", KX_RAW_DRIVE::KX_NO_CODEC, TVK_VIDEO::KX_DNG_CODEC, false, { "/usr/bin/unprocessed_raw", "-T" } },
    };
    int n = 0;
    for (const Case& c : cases) {
        File reader;
        ASSERT_TRUE(reader.open(capPath(c.name))) << c.name;
        TVK_VIDEO::VIDEO_CODEC codec = c.requested;
        QByteArray image;
        ASSERT_TRUE(reader.readFrame(0, true, nullptr, c.force8, &codec, &image)) << c.name;
        EXPECT_EQ(codec, c.codec) << c.name;
        const std::string path = dir() + "/image" + std::to_string(n++) + (codec == TVK_VIDEO::KX_DNG_CODEC ? ".dng" : ".img");
        QFile file(QString::fromStdString(path));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(image);
        file.close();
        if (!c.tool.empty()) {
            std::vector<std::string> argv = c.tool;
            argv.push_back(path);
            std::string text;
            EXPECT_EQ(media_test::runProgram(argv, &text), 0) << c.name << text;
            EXPECT_EQ(text.find("Error"), std::string::npos) << c.name << text;
            const pm_metadata_type* r = nullptr;
            pm_metadata_type record {};
            ASSERT_TRUE(reader.readPmMetadata(&record));
            r = &record;
            const std::string size = codec == TVK_VIDEO::KX_DNG_CODEC
                ? "Image size: " + std::to_string(r->width) + "x" + std::to_string(r->height)
                : "Image Width: " + std::to_string(r->width) + " Image Length: " + std::to_string(r->height);
            EXPECT_NE(text.find(size), std::string::npos) << c.name << text;
        }
        kxPixmap pixmap;
        pixmap.sensor_type = 0x414C3543;
        ASSERT_TRUE(reader.readFrame(0, true, &pixmap)) << c.name;
        pm_metadata_type record {};
        ASSERT_TRUE(reader.readPmMetadata(&record));
        EXPECT_EQ(pixmap.size(), QSize(record.width, record.height)) << c.name;
    }
}

// The records go into a .pm file as the metadata reader expects it: getRawPFMD(f, isVardo()) gives
// the stored big-endian words in host order for both generations.
TEST(CapFile, RecordsReadBackThroughThePmFile)
{
    for (const char* name : { "new10", "old8" }) {
        File reader;
        ASSERT_TRUE(reader.open(capPath(name)));
        QByteArray records;
        const uint32_t bytes = reader.readPerFrameMetadata(records);
        ASSERT_GT(bytes, 0u);
        const int length = reader.isVardo() ? 32 : 64;
        const QString pm = QString::fromStdString(dir()) + QStringLiteral("/%1.pm").arg(QLatin1String(name));
        {
            QFile file(pm);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(records);
        }
        METADATA::PlaybackMetadata meta;
        meta.setRawMetadataFile(pm, length);
        // The stored records, slot by slot in relative frame order: pm.bin for the newer generation
        // holds them byte-reversed per word, for the older as stored.
        const QByteArray expected = slurp(capPath(name) + QStringLiteral(".pm.bin"));
        for (uint32_t f = 0; f < bytes / uint32_t(length); ++f) {
            const std::unique_ptr<QByteArray> record(meta.getRawPFMD(f, reader.isVardo()));
            ASSERT_TRUE(record) << name << " " << f;
            for (int w = 0; w < 4; ++w) {
                const char* at = expected.constData() + f * length + w * 4;
                uint32_t stored = 0;
                std::memcpy(&stored, at, 4);
                if (reader.isVardo())
                    stored = __builtin_bswap32(stored);  // stored big-endian
                uint32_t got = 0;
                std::memcpy(&got, record->constData() + w * 4, 4);
                EXPECT_EQ(got, stored) << name << " frame " << f << " word " << w;
            }
        }
    }
}
