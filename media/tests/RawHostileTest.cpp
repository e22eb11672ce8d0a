// Damaged CAP files and raw frames: seeded mutations of the fixtures' records and bytes, and random
// packed words of random geometry fed straight to the pixel passes. Nothing may crash, hang or
// allocate without bound; every refusal leaves a line.
#include "AddressSpaceCeiling.h"
#include "CapFixtures.h"
#include "CaptureMetaInfo.h"
#include "LogCapture.h"
#include "kxPixmap.h"

#include <QElapsedTimer>

#include <cstdio>
#include <cstring>
#include <random>

using namespace cap_fixtures;
using selvane_test::LogCapture;

namespace {

struct Mutation {
    int offset;  // -1: truncate to value bytes; -2: flip value random bytes
    uint32_t value;
    int bytes;
};

void put(QByteArray& b, int offset, uint32_t value, int bytes)
{
    if (offset + bytes <= b.size())
        std::memcpy(b.data() + offset, &value, size_t(bytes));
}

// A field of /proc/self/status in KiB ("VmHWM", "VmRSS"); 0 when it cannot be read.
uint64_t statusKiB(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(qsizetype(std::strlen(field)) + 1).trimmed().split(' ').value(0).toULongLong();
    return 0;
}

// Starts a new peak (writing 5 to clear_refs resets VmHWM to the present RSS); false when the
// kernel does not offer it.
bool resetPeakRss()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    return refs.open(QIODevice::WriteOnly) && refs.write("5") == 1;
}

// Every reader operation on one file; false when a case took too long.
void exercise(const QString& path)
{
    auto reader = QSharedPointer<kxRawFile>::create();
    if (!reader->open(path))
        return;
    CaptureMetaInfo::CreateCaptureMetaInfo(reader);
    reader->recoverCT();
    const uint32_t count = reader->getFrameCount();
    for (const uint32_t frame : { 0u, count > 0 ? count - 1 : 0u, count, 0xFFFFFFFFu }) {
        for (const bool fpn : { false, true }) {
            TVK_VIDEO::VIDEO_CODEC codec = KX_RAW_DRIVE::KX_NO_CODEC;
            QByteArray image;
            reader->readFrame(frame, fpn, nullptr, frame == 0, &codec, &image);
        }
        kxPixmap pixmap;
        reader->readFrame(frame, true, &pixmap);
    }
    QByteArray records;
    reader->readPerFrameMetadata(records);
}

} // namespace

TEST(RawHostile, MutatedCapFiles)
{
    LogCapture log;
    const std::vector<Mutation> fields {
        { 134, 34, 1 }, { 134, 128, 1 }, { 134, 255, 1 },
        { 144, 0, 2 }, { 144, 1, 2 }, { 144, 65535, 2 }, { 146, 0, 2 }, { 146, 1, 2 }, { 146, 65535, 2 },
        { 224, 0, 4 }, { 224, (1u << 25) + 1, 4 }, { 224, 0xFFFFFFFF, 4 },
        { 228, 0, 4 }, { 228, 64, 4 }, { 228, 65, 4 }, { 228, 1u << 28, 4 }, { 228, 0xFFFFFFFF, 4 },
        { 248, 0xFFFFFFFF, 4 }, { 248, 0xFFFFFF00, 4 }, { 324, 0xFFFFFFFF, 4 }, { 328, 0xFFFFFFFF, 4 },
        { 324, 2000, 4 }, { 328, 1u << 26, 4 }, { 644, 0xFFFFFFFF, 4 }, { 644, 1, 4 }, { 232, 0xFFFFFFF0, 4 },
        { 32, 0x00004457, 4 },  // the model says "WD": the older generation
        { -1, 700, 0 }, { -1, 1100, 0 }, { -2, 16, 0 }, { -2, 64, 0 },
    };
    std::mt19937 rng(27);
    const std::string scratch = dir() + "/hostile.cap";
    const bool peak_reset = resetPeakRss();
    const uint64_t start_kib = statusKiB("VmRSS");
    int cases = 0;
    for (const char* name : { "new10", "old8", "new12", "colour12", "nogain" }) {
        const QByteArray good = slurp(capPath(name));
        for (const Mutation& m : fields) {
            QByteArray bytes = good;
            if (m.offset == -1) {
                bytes.truncate(std::min<qsizetype>(bytes.size(), m.value));
            } else if (m.offset == -2) {
                for (uint32_t i = 0; i < m.value; ++i)
                    bytes[qsizetype(rng() % uint32_t(bytes.size()))] = char(rng());
            } else {
                put(bytes, m.offset, m.value, m.bytes);
            }
            {
                QFile file(QString::fromStdString(scratch));
                ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
                file.write(bytes);
            }
            QElapsedTimer timer;
            timer.start();
            exercise(QString::fromStdString(scratch));
            EXPECT_LT(timer.elapsed(), 10000) << name << " offset " << m.offset << " value " << m.value;
            ++cases;
        }
    }
    EXPECT_EQ(cases, 5 * int(fields.size()));
    EXPECT_TRUE(log.contains(QStringLiteral("Refused")));
    // No case allocates what a damaged field asks for: the peak stays near the fixtures' size (the
    // largest legitimate buffer is a frame of a few MiB).
    const uint64_t peak_kib = statusKiB("VmHWM");
    const uint64_t growth_mib = peak_kib > start_kib ? (peak_kib - start_kib) / 1024 : 0;
    RecordProperty("peak_rss_growth_mib", std::to_string(growth_mib));
    std::printf("peak RSS %llu MiB, %llu MiB above the start%s\n", static_cast<unsigned long long>(peak_kib / 1024),
        static_cast<unsigned long long>(growth_mib), peak_reset ? "" : " (peak not reset: since the process began)");
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    const uint64_t limit_mib = 1024; // the sanitizers keep freed memory in quarantine
#else
    const uint64_t limit_mib = 256;
#endif
    if (peak_reset) {
        EXPECT_LT(growth_mib, limit_mib);
    }
}

// A CAP file of a few KiB whose record claims 2^25 frames (2 GiB of per-frame records): the reader
// opens it, and refuses the records with a line before a buffer for them is made (the address-space
// ceiling turns such an allocation into a failure at once).
TEST(RawHostile, ClaimedFrameCountIsCheckedBeforeAllocation)
{
    const std::string scratch = dir() + "/claimed.cap";
    for (const char* name : { "new10", "old8" }) {
        SCOPED_TRACE(name);
        QByteArray bytes = slurp(capPath(name));
        ASSERT_LT(bytes.size(), 8192);
        put(bytes, 224, 1u << 25, 4);  // frame_count
        {
            QFile file(QString::fromStdString(scratch));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(bytes);
        }
        kxRawFile reader;
        ASSERT_TRUE(reader.open(QString::fromStdString(scratch)));
        LogCapture log;
        QByteArray records;
        uint32_t read = 1;
        {
            const selvane_test::AddressSpaceCeiling ceiling;
            ASSERT_TRUE(ceiling.active());
            EXPECT_NO_THROW(read = reader.readPerFrameMetadata(records));
        }
        EXPECT_EQ(read, 0u);
        EXPECT_TRUE(records.isEmpty());
        EXPECT_TRUE(log.contains(KX_LOG::Level::Error, QStringLiteral("Refused: frame_count 33554432")))
            << log.lines().join('\n').toStdString();
    }
}

// Random packed words of random geometry straight into the pixel passes.
TEST(RawHostile, RandomFramesThroughThePixelPasses)
{
    LogCapture log;
    struct Passes : kxRawDrive {
        using kxRawDrive::applyFPN;
        using kxRawDrive::correction_table;
        using kxRawDrive::expandThePixels;
        using kxRawDrive::gain_table;
        using kxRawDrive::metadata_ptr;
        using kxRawDrive::reduce_to_8Bits;
        using kxRawDrive::swap8BitFrame;
        bool recoverCT() override { return false; }
    };
    std::mt19937 rng(1234);
    const uint8_t modes[] { 0, 2, 3, 16, 20, 32, 34, 35, 48, 99 };
    for (int i = 0; i < 150; ++i) {
        Passes p;
        p.metadata_ptr = std::make_unique<pm_metadata_type>();
        p.metadata_ptr->width = uint16_t(rng() % 3 == 0 ? rng() : rng() % 40);
        p.metadata_ptr->height = uint16_t(rng() % 3 == 0 ? rng() : rng() % 40);
        p.metadata_ptr->bit_mode = modes[rng() % std::size(modes)];
        QByteArray frame(qsizetype(rng() % 8000), '\0');
        for (auto& c : frame)
            c = char(rng());
        p.correction_table = QByteArray(qsizetype(rng() % 4000), '\x05');
        if (rng() % 2)
            p.gain_table = QByteArray(qsizetype(rng() % 4000), '\x40');
        const QByteArray before = frame;
        const bool eight = KX_RAW_DRIVE::bitModeInfo(p.metadata_ptr->bit_mode).storedBits == 8;
        const bool ok = eight ? p.swap8BitFrame(frame, uint64_t(frame.size())) : p.expandThePixels(frame, 0, rng() % 2, rng() % 2);
        if (!ok) {
            EXPECT_EQ(frame, before);
        }
        p.applyFPN(frame);
        if (!eight)
            p.reduce_to_8Bits(frame, nullptr);
    }
    EXPECT_TRUE(log.contains(QStringLiteral("Refused")));
}
