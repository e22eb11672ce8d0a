// Rebuilding the capture record from the metadata text.

#include "LogCapture.h"
#include "MetadataTestSupport.h"
#include "PlaybackMetadata.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>

using METADATA::PlaybackMetadata;
using namespace metadata_test;
using selvane_test::LogCapture;

namespace {

// Copies the record's bytes as they lie in memory, so two records compare equal only when the
// whole struct matches. Without a record the result is empty, which is why the tests also check
// the pointer itself.
QByteArray recordBytes(const PlaybackMetadata& m)
{
    const pm_metadata_type* r = m.getPmMetadata();
    return r ? QByteArray(reinterpret_cast<const char*>(r), sizeof(*r)) : QByteArray();
}

TEST(RecoveryTest, GoldenTextGivesTheOraclesRecord)
{
    QTemporaryDir dir;
    const QString want = dir.filePath("want.pm");
    // The oracle writes the expected record from the same golden capture, so the comparison below
    // does not rest on values typed in here.
    ASSERT_TRUE(runOracle({"recovery", dataPath("golden_record.pm"), "0", "999", want}));
    PlaybackMetadata m;
    m.setMetadataFile(dataPath("golden_metadata.txt"));
    m.recoverPmMetadata();
    ASSERT_NE(m.getPmMetadata(), nullptr);
    EXPECT_EQ(recordBytes(m), readAll(want));
}

TEST(RecoveryTest, Cases)
{
    QTemporaryDir dir;
    int n = 0;
    // Each call writes its text to a new file, r1.txt, r2.txt and so on, loads it and rebuilds the
    // record. The first case relies on this numbering when it loads r1.txt again.
    auto make = [&](PlaybackMetadata& m, const QByteArray& text) {
        const QString p = dir.filePath(QStringLiteral("r%1.txt").arg(++n));
        writeAll(p, text);
        m.setMetadataFile(p);
        m.recoverPmMetadata();
    };
    {
        PlaybackMetadata m;
        make(m, "[Camera]\nmac_address=00:11:22:aa:bb:cc\ncamera_name=0123456789abcdefXYZ\n"
                "[Normalization]\nraw=1\n[Image]\nbit_mode=11:0\ntime_stamp=00:001:00:00:01.000250\n");
        const pm_metadata_type* r = m.getPmMetadata();
        ASSERT_TRUE(r);
        // The length is given because the literal begins with a zero byte; without it the expected
        // array would end there and be empty.
        EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(r->mac_address), 6), QByteArray("\x00\x11\x22\xaa\xbb\xcc", 6));
        EXPECT_EQ(QByteArray(r->camera_name, 16), "0123456789abcdef");  // full, no terminator
        EXPECT_EQ(r->bit_mode, 0x30);
        // Day 001 at 00:00:01 is one second, so the first day counts as no elapsed days. The
        // fraction .000250 is 250 microseconds, stored as 250000 nanoseconds.
        EXPECT_EQ(r->time_stamp, 1u);
        EXPECT_EQ(r->time_stamp_ns, 250'000u);
        // The text names neither binning nor subsampling; both must come out as 1, not 0.
        EXPECT_EQ(r->binning, 1);
        EXPECT_EQ(r->subsampling, 1);
        // A second call changes nothing and says so.
        LogCapture log(KX_LOG::Level::Debug);
        const QByteArray before = recordBytes(m);
        // Loads the same text again, so the record must survive both the reload and the repeated
        // recovery.
        m.setMetadataFile(dir.filePath("r1.txt"));
        m.recoverPmMetadata();
        EXPECT_EQ(recordBytes(m), before);
        EXPECT_TRUE(log.contains(QStringLiteral("We already have the pm_metadata.")));
    }
    {
        // Processed frames of a monochrome sensor: 0x10. A MAC that is not six parts stays zero.
        LogCapture log(KX_LOG::Level::Debug);
        PlaybackMetadata m;
        make(m, "[Camera]\nsensor_type=1ULL\nmac_address=00:11\n[Normalization]\nraw=0\n");
        ASSERT_TRUE(m.getPmMetadata());
        EXPECT_EQ(m.getPmMetadata()->bit_mode, 0x10);
        EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(m.getPmMetadata()->mac_address), 6), QByteArray(6, '\0'));
        EXPECT_TRUE(log.contains(QStringLiteral("Didn't get 6 values from mac:")));
    }
    {
        // Processed frames of a colour sensor: no record, an error line.
        LogCapture log;
        PlaybackMetadata m;
        make(m, "[Camera]\nsensor_type=CH9X\nmake=T\n[Normalization]\nraw=0\n");
        EXPECT_EQ(m.getPmMetadata(), nullptr);
        EXPECT_TRUE(log.contains(KX_LOG::Level::Error, QStringLiteral("Processed color images are not currently supported!")));
    }
}

}  // namespace
