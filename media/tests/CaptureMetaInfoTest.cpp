// The capture metadata holder: creation from both readers and the version clean-up, checked
// against raw_oracle.py's clean-up byte for byte.
#include "CaptureMetaInfo.h"
#include "LogCapture.h"
#include "MediaImages.h"
#include "kxRawFile.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cstring>
#include <random>

using selvane_test::LogCapture;

namespace {

// A drive that hands out a fixed record.
class RecordDrive : public kxRawDrive {
public:
    explicit RecordDrive(const pm_metadata_type& r, bool ok = true) : record(r), ok(ok) {}
    // With ok false the read fails and leaves the caller's record untouched, which is how Creation
    // reaches the failed-read path.
    bool readPmMetadata(pm_metadata_type* out) override
    {
        if (ok)
            *out = record;
        return ok;
    }
    pm_metadata_type record;
    bool ok;
};

// Fills the whole record, padding included, from a generator whose sequence depends only on the
// seed, so a failing case repeats exactly. With terminated false the version must fit the field,
// because the fill length is the field size minus the version length.
pm_metadata_type randomRecord(uint32_t seed, const std::string& version, bool terminated = true)
{
    std::mt19937 rng(seed);
    pm_metadata_type r {};
    auto* bytes = reinterpret_cast<uint8_t*>(&r);
    for (size_t i = 0; i < sizeof r; ++i)
        bytes[i] = uint8_t(rng());
    // Clears the random bytes first, so that a version shorter than the field ends in a NUL.
    std::memset(r.software_version, 0, sizeof r.software_version);
    std::memcpy(r.software_version, version.data(), std::min(version.size(), sizeof r.software_version));
    // Leaves no NUL anywhere in the field: "2.0.4" becomes "2.0.4777..." up to its last byte, so a
    // parser has to stop at the field's end.
    if (!terminated)
        std::memset(r.software_version + version.size(), '7', sizeof r.software_version - version.size());
    return r;
}

// Runs one record through the holder and returns a copy, taken while the holder is still alive.
// The drive keeps its own copy of the input, so callers can clean the same record repeatedly.
pm_metadata_type cleaned(const pm_metadata_type& r)
{
    auto info = CaptureMetaInfo::CreateCaptureMetaInfo(QSharedPointer<kxRawDrive>(new RecordDrive(r)));
    EXPECT_TRUE(info);
    EXPECT_EQ(info->sourceName(), QStringLiteral("kxRawDrive"));
    return *info->record();
}

} // namespace

TEST(CaptureMetaInfo, VersionSteps)
{
    LogCapture log;
    // Which steps ran, seen from the fields each step sets on a record of 0xEE bytes.
    struct Case { const char* version; const char* steps; };
    // Neighbouring versions sit on both sides of each limit: A stops at 1.7.6, B at 1.9.100, C at
    // 2.0.5, D at 2.2.2 and E at 3.1.9. The pair 1.9.99 and 1.9.100 needs a numeric comparison,
    // since as text 1.9.100 sorts first. Incomplete or empty versions run every step, while 0.0.0
    // and 255.0.0 run none.
    const Case cases[] {
        { "0.0.0", "" }, { "255.0.0", "" }, { "0.0.1", "ABCDE" }, { "1.7.5", "ABCDE" }, { "1.7.6", "BCDE" },
        { "1.9.99", "BCDE" }, { "1.9.100", "CDE" }, { "2.0.4", "CDE" }, { "2.0.5", "DE" }, { "2.2.1", "DE" },
        { "2.2.2", "E" }, { "3.1.8", "E" }, { "3.1.9", "" }, { "2.1", "ABCDE" }, { "", "ABCDE" },
    };
    for (const Case& c : cases) {
        pm_metadata_type r;
        std::memset(&r, 0xEE, sizeof r);
        std::memset(r.software_version, 0, sizeof r.software_version);
        std::strcpy(r.software_version, c.version);
        const pm_metadata_type out = cleaned(r);
        const std::string steps = c.steps;
        auto has = [&](char s) { return steps.find(s) != std::string::npos; };
        // Comparing two booleans checks both directions: a listed step must have set its field,
        // and an unlisted one must have left it alone.
        EXPECT_EQ(out.trigger_percent == 127, has('A')) << c.version;
        EXPECT_EQ(out.binning == 1 && out.subsampling == 1, has('B')) << c.version;
        EXPECT_EQ(out.sensor_gain == 0, has('C')) << c.version << " legacy gain 0xEE becomes 0";
        EXPECT_EQ(out.red_gain == 256, has('D')) << c.version;
        EXPECT_EQ(out.skip_count == 0, has('E')) << c.version;
        // With no step due, the record must come back unchanged in every byte, not just in the
        // fields probed above.
        if (steps.empty()) {
            EXPECT_EQ(std::memcmp(&out, &r, sizeof r), 0) << c.version;
        }
    }
    EXPECT_TRUE(log.contains(QStringLiteral("Unexpected version: 2.1")));

    pm_metadata_type r {};
    std::strcpy(r.software_version, "1.7.0");
    // The trigger lies past the wrap of a 1000-frame buffer: 100 frames from 900 to the end plus
    // 100 more make 200.
    r.start_frame = 900, r.trigger_frame = 100, r.frame_count = 1000;
    EXPECT_EQ(cleaned(r).trigger_frames, 200u);
    // 2.0.4 is the newest version in the table that still runs step C, which converts the legacy
    // gain: 44 gives 300, while 7 gives 0.
    std::strcpy(r.software_version, "2.0.4");
    r.legacy_sensor_gain = 44;
    EXPECT_EQ(cleaned(r).sensor_gain, 300);
    r.legacy_sensor_gain = 7;
    EXPECT_EQ(cleaned(r).sensor_gain, 0);
    // 2.1.0 lies between 2.0.5 and 2.2.1, so step D runs: a legacy gamma of 45 becomes 100, but
    // 220 carries over as it is.
    std::strcpy(r.software_version, "2.1.0");
    r.legacy_gamma = 45;
    EXPECT_EQ(cleaned(r).gamma, 100);
    r.legacy_gamma = 220;
    EXPECT_EQ(cleaned(r).gamma, 220);
    std::strcpy(r.software_version, "2.2.1");
    r.lut_type = 3;
    r.lut_points[5] = 77;
    EXPECT_EQ(cleaned(r).lut_type, 0u);
    EXPECT_EQ(cleaned(r).lut_points[5], 0);
}

// Writes all the inputs, has one Python run clean them as a batch, then compares each whole
// record, so fields that VersionSteps doesn't probe are covered too.
TEST(CaptureMetaInfo, EqualsThePythonCleanUp)
{
    const std::string dir = media_test::scratchDir();
    std::string commands;
    std::vector<pm_metadata_type> records;
    const std::vector<std::pair<std::string, bool>> versions {
        { "1.7.5", true }, { "1.9.99", true }, { "2.0.4", true }, { "2.2.1", true }, { "3.1.8", true },
        { "3.1.9", true }, { "junk", true }, { "2.0.4", false }, { "2.1", false }, { " +2.0.9", true },
    };
    for (size_t i = 0; i < versions.size(); ++i) {
        // The seed differs per entry, so the two 2.0.4 records differ in their other bytes as well
        // as in termination.
        records.push_back(randomRecord(uint32_t(i + 1), versions[i].first, versions[i].second));
        const std::string in = dir + "/pm_in_" + std::to_string(i), out = dir + "/pm_out_" + std::to_string(i);
        QFile file(QString::fromStdString(in));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(reinterpret_cast<const char*>(&records.back()), sizeof(pm_metadata_type));
        commands += "cleanup " + in + " " + out + "\n";
    }
    const std::string list = dir + "/pm_batch.txt";
    QFile batch(QString::fromStdString(list));
    ASSERT_TRUE(batch.open(QIODevice::WriteOnly));
    batch.write(commands.data(), qsizetype(commands.size()));
    // Closed by hand because batch stays in scope while Python runs, and buffered commands would
    // not reach it. The input files close at the end of each loop pass.
    batch.close();
    std::string text;
    ASSERT_EQ(media_test::runProgram({ "/usr/bin/python3", SELVANE_RAW_ORACLE, "batch", list }, &text), 0) << text;
    for (size_t i = 0; i < records.size(); ++i) {
        QFile file(QString::fromStdString(dir + "/pm_out_" + std::to_string(i)));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray expected = file.readAll();
        const pm_metadata_type out = cleaned(records[i]);
        EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(&out), sizeof out), expected) << versions[i].first;
    }
}

TEST(CaptureMetaInfo, Creation)
{
    LogCapture log;
    EXPECT_FALSE(CaptureMetaInfo::CreateCaptureMetaInfo(QSharedPointer<kxRawFile>()));
    EXPECT_FALSE(CaptureMetaInfo::CreateCaptureMetaInfo(QSharedPointer<kxRawDrive>()));
    auto closed = QSharedPointer<kxRawFile>::create();
    EXPECT_FALSE(CaptureMetaInfo::CreateCaptureMetaInfo(closed));
    EXPECT_TRUE(log.contains(QStringLiteral("Unable to validate capFile provided. Is it closed?")));
    // An empty record is enough here, as the read reports failure before handing anything out.
    EXPECT_FALSE(CaptureMetaInfo::CreateCaptureMetaInfo(QSharedPointer<kxRawDrive>(new RecordDrive({}, false))));
    EXPECT_TRUE(log.contains(QStringLiteral("Unable to read pm_metadata for")));

    // A CAP file: the source is its path, compared case-sensitively.
    const std::string dir = media_test::scratchDir();
    const QString path = QString::fromStdString(dir + "/Holder.cap");
    // 3.2.0 is past the last limit, 3.1.9, so the holder must keep this record byte for byte.
    pm_metadata_type r = randomRecord(9, "3.2.0");
    std::memset(r.model, 0, sizeof r.model);
    std::strcpy(r.model, "Tolvar T4");
    r.frame_stride = 128;
    {
        // The inner scope closes the file, so its bytes are on disk before it is copied and
        // opened.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(reinterpret_cast<const char*>(&r), sizeof r);
    }
    // The copy has the same contents and a name differing only in case, so only the path can tell
    // the two readers apart. This needs a case-sensitive file system.
    QFile::copy(path, QString::fromStdString(dir + "/holder.cap"));
    auto reader = QSharedPointer<kxRawFile>::create();
    ASSERT_TRUE(reader->open(path));
    auto info = CaptureMetaInfo::CreateCaptureMetaInfo(reader);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->sourceName(), path);
    EXPECT_EQ(std::memcmp(info->record(), &r, sizeof r), 0) << "3.2.0 is current";
    EXPECT_TRUE(info->isSameFile(reader));
    auto other = QSharedPointer<kxRawFile>::create();
    ASSERT_TRUE(other->open(QString::fromStdString(dir + "/holder.cap")));
    EXPECT_FALSE(info->isSameFile(other));
    // A reader that was never opened matches no source.
    EXPECT_FALSE(info->isSameFile(QSharedPointer<kxRawFile>::create()));
}
