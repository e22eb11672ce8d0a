// CAP (Partition) files written by the save engine and read back by the CAP file reader. The
// blocks of a capture reach the engine's worker out of order, one of them lost and sent again as a
// retry, on the engine's fake camera host; the file must come out byte for byte as the capture was
// sent, and every frame and per-frame record must read back:
//   - CAP files of both generations written by the Python oracle, cut into blocks;
//   - the camera emulator's recording sessions (newer generation, 8/10/12-bit, a range from a frame
//     other than 0 and a whole capture with its ring start elsewhere), with and without FPN tables:
//     each frame unpacks to the samples whose digest the session logs, the records equal the
//     mode-7 download of the same range, and the FPN correction equals the oracle's.
#include "SaveTestSupport.h"

#include "RecordedCapture.h"
#include "SessionSource.h"
#include "TransferSources.h"
#include "kxRawFile.h"
#include "pm_metadata.h"

#include <QCryptographicHash>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <random>

using namespace save_test;

namespace {

constexpr uint32_t AL5C = 0x414C3543;
constexpr uint32_t MONO = 0x4C31334D;

QString sha256(const QByteArray& bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

int runOracle(const QStringList& arguments, QByteArray* output = nullptr)
{
    return RunTool(QStringLiteral("/usr/bin/python3"), QStringList { QStringLiteral(SELVANE_RAW_ORACLE) } + arguments,
        output);
}

class CapSaveRoundTrip : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnsurePool();
        ASSERT_TRUE(dir.isValid());
        host.vardo = false;
    }

    // Saves blocks (block i has sequence number i + 1) as a CAP (Partition) file of blockBytes
    // blocks: every block but `lost` in a seeded shuffle, `lost` as a placeholder, then `lost`
    // again as the camera re-sends a missed block (a range of one, numbered 1). The file's path.
    QString SaveBlocks(const QList<QByteArray>& blocks, uint32_t blockBytes, int lost, uint32_t seed)
    {
        SaveVideo engine(&host);
        QSignalSpy complete(&engine, &SaveVideo::save_complete);
        QSignalSpy errors(&engine, &SaveVideo::save_error);
        const QString folder = dir.filePath(QStringLiteral("save%1").arg(++saves));
        QDir().mkpath(folder);
        const auto count = uint32_t(blocks.size());
        host.blobSize = blockBytes;
        // The whole capture: 0xC010 x 16 bytes, cut into blocks.
        host.regs[0xC140] = 7;
        host.regs[0xC010] = uint32_t(((uint64_t(count) - 1) * blockBytes + 16) / 16);
        host.regs[0xC07C] = 16;
        EXPECT_TRUE(engine.configure(Params(KX_SAVER::CAP_PARTITION, folder, 7)));
        EXPECT_EQ(engine.getFrameCount(), count) << "a CAP save counts blocks";
        engine.start(QStringLiteral("test"));
        EXPECT_TRUE(host.requests.contains(QStringLiteral("session")));

        std::vector<int> order(blocks.size());
        for (int i = 0; i < blocks.size(); ++i)
            order[size_t(i)] = i;
        std::shuffle(order.begin(), order.end(), std::mt19937(seed));
        for (const int i : order)
            EXPECT_TRUE(engine.receive_image(i == lost ? Placeholder() : PoolFrame(blocks[i], uint32_t(i + 1))));
        EXPECT_TRUE(WaitFor([&] { return engine.getReleasedBufferCount() == blocks.size() || errors.count() > 0; }));
        EXPECT_EQ(engine.getFramesWritten(), count - 1);
        engine.setRetryFrame(uint32_t(lost), lost, 0, 1);
        engine.setRetryFrameCount(1);
        EXPECT_TRUE(engine.receive_image(PoolFrame(blocks[lost], 1)));
        EXPECT_TRUE(WaitFor([&] { return engine.getReleasedBufferCount() == blocks.size() + 1 || errors.count() > 0; }));
        engine.saving_finished(QStringLiteral("test"));
        EXPECT_TRUE(WaitFor([&] { return complete.count() + errors.count() > 0; }, 30000));
        EXPECT_EQ(complete.count(), 1) << engine.getLastErrorMessage().toStdString();
        EXPECT_EQ(errors.count(), 0);
        const QString path = engine.getDestPath();
        engine.close(QStringLiteral("test"));
        QCoreApplication::processEvents();
        EXPECT_FALSE(QFile::exists(path + QStringLiteral(".incomplete.txt"))) << "a complete save leaves no note";
        return path;
    }

    static QList<QByteArray> Cut(const QByteArray& bytes, uint32_t blockBytes)
    {
        QList<QByteArray> blocks;
        for (qsizetype at = 0; at < bytes.size(); at += blockBytes)
            blocks << bytes.mid(at, blockBytes);
        return blocks;
    }

    QTemporaryDir dir;
    FakeHost host;
    FakeShell shell;
    RecordingAsker asker;
    int saves = 0;
};

// Oracle CAP files of both generations (FPN tables, a skip count, an older ring start) saved in
// blocks: the file is byte-identical and reads back frame for frame, record for record.
TEST_F(CapSaveRoundTrip, OracleCapFileThroughTheEngineIsByteIdentical)
{
    const struct {
        const char* gen;
        uint32_t width, height, mode, count, skip, start;
        uint32_t block;
    } rows[] = {
        { "new", 641, 24, 48, 5, 3, 0, 16384 },
        { "new", 67, 9, 2, 7, 0, 0, 1000 },
        { "old", 641, 20, 3, 4, 0, 2, 16384 },
        { "old", 66, 10, 18, 6, 0, 5, 1024 },
    };
    uint32_t seed = 11;
    for (const auto& row : rows) {
        const QString tag = QStringLiteral("%1 mode %2 width %3").arg(QLatin1String(row.gen)).arg(row.mode).arg(row.width);
        const QString path = dir.filePath(QStringLiteral("oracle%1.cap").arg(seed));
        QByteArray text;
        ASSERT_EQ(runOracle({ QStringLiteral("cap"), path, QLatin1String(row.gen), QString::number(row.width),
                                QString::number(row.height), QString::number(row.mode), QString::number(row.count),
                                QString::number(row.skip), QString::number(row.start), QString::number(seed), "1", "0" },
                      &text),
            0)
            << text.toStdString();
        const QByteArray original = ReadFile(path);
        const QList<QByteArray> blocks = Cut(original, row.block);
        ASSERT_GE(blocks.size(), 4) << tag.toStdString();
        host.vardo = QLatin1String(row.gen) == QLatin1String("old");
        const QString saved = SaveBlocks(blocks, row.block, int(blocks.size() / 2), seed++);
        const QByteArray written = ReadFile(saved);
        ASSERT_EQ(written.size(), original.size()) << tag.toStdString();
        EXPECT_TRUE(written == original) << tag.toStdString();

        kxRawFile reader;
        ASSERT_TRUE(reader.open(saved)) << tag.toStdString();
        ASSERT_EQ(reader.getFrameCount(), row.count);
        for (uint32_t slot = 0; slot < row.count; ++slot) {
            QByteArray frame;
            ASSERT_TRUE(reader.readRawImage(row.skip + slot, frame)) << tag.toStdString() << " slot " << slot;
            // (an older 8-bit frame is read with the rest of its slot behind it)
            const QByteArray expected = ReadFile(path + QStringLiteral(".frame%1.bin").arg(slot));
            ASSERT_FALSE(expected.isEmpty());
            EXPECT_TRUE(frame.left(expected.size()) == expected) << tag.toStdString() << " slot " << slot;
        }
        QByteArray records;
        const uint32_t recordBytes = reader.readPerFrameMetadata(records);
        EXPECT_EQ(recordBytes, uint32_t(records.size()));
        EXPECT_EQ(recordBytes, row.count * (QLatin1String(row.gen) == QLatin1String("old") ? 32 : 64));
        EXPECT_TRUE(records == ReadFile(path + QStringLiteral(".pm.bin"))) << tag.toStdString();
    }
}

// The emulator's newer camera: sessions through the engine, frames against the logged sample
// digests, records against the mode-7 download, FPN against the oracle.
TEST_F(CapSaveRoundTrip, EmulatorSessionsThroughTheEngine)
{
    const struct {
        uint32_t bit_mode;
        int width;
        uint32_t sensor;
        uint32_t first, last;
        uint32_t memory_end_units; // 0xC010; a whole capture
        bool fpn;
        uint32_t ring_start;
    } rows[] = {
        { 2, 65, AL5C, 3, 9, 0, true, 0 }, // 8-bit, a width that is no multiple of 4, from frame 3
        { 3, 64, MONO, 0, 4, 0, false, 0 }, // 10-bit, from frame 0 but not to the end
        { 48, 67, AL5C, 5, 11, 0, true, 0 }, // 12-bit
        { 33, 61, MONO, 0, 11, 0x2000, true, 5 }, // the whole capture in 128 KiB, its oldest frame in slot 5
        { 48, 70, MONO, 0, 11, 0x3000, false, 0 }, // the whole capture, ring from slot 0
    };
    constexpr int HEIGHT = 33;
    constexpr uint32_t BLOCK = 8192;
    QStringList oracleCommands;
    struct Check {
        QString tag, corrected, expected;
        int width, bytes;
    };
    std::vector<Check> checks;
    uint32_t seed = 40;
    for (const auto& row : rows) {
        const QString tag = QStringLiteral("mode %1 width %2 from %3 to %4")
                                .arg(row.bit_mode)
                                .arg(row.width)
                                .arg(row.first)
                                .arg(row.last);
        emu::RawGeometry geometry;
        geometry.width = row.width;
        geometry.height = HEIGHT;
        geometry.bit_mode = row.bit_mode;
        geometry.sensor_code = row.sensor;
        geometry.bayer = row.sensor == AL5C;
        const emu::RecordedCapture capture(seed, 12, false, geometry);
        emu::SessionOptions options;
        options.fpn = row.fpn;
        options.fpn_seed = seed;
        options.ring_start = row.ring_start;
        options.block_bytes = BLOCK;
        const emu::SessionLayout layout
            = emu::SessionLayout::make(capture, row.first, row.last, 0x400, row.memory_end_units, 0, options);
        ASSERT_EQ(layout.table_bytes != 0, row.fpn) << tag.toStdString();
        pm_metadata_type base {};
        std::memcpy(base.model, "Tolvar T4", 9);
        base.sensor_type = row.sensor;
        base.fpn_flags = TVK_METADATA::kFpnCorrectFlag; // cleared when the session holds no tables
        emu::SessionFrameSource source(capture, layout, QByteArray(reinterpret_cast<const char*>(&base), sizeof(base)));
        QList<QByteArray> blocks;
        QStringList digests; // by slot
        QByteArray session;
        emu::StreamFrame block;
        while (source.next(block)) {
            EXPECT_LE(block.bytes.size(), qsizetype(BLOCK));
            for (const QJsonValue& packed : std::as_const(block.packed))
                digests << packed.toObject().value(QStringLiteral("sample_digest")).toString();
            blocks << block.bytes;
            session += block.bytes;
        }
        ASSERT_GE(blocks.size(), 4) << tag.toStdString();
        const QJsonObject summary = source.summary();
        EXPECT_EQ(summary.value(QStringLiteral("ring_start")).toInt(), int(layout.ring_start));
        EXPECT_EQ(summary.value(QStringLiteral("fpn_tables")).toBool(), row.fpn);
        const QString saved = SaveBlocks(blocks, BLOCK, 1, seed++);
        const QByteArray written = ReadFile(saved);
        EXPECT_EQ(sha256(written), summary.value(QStringLiteral("session_digest")).toString()) << tag.toStdString();
        EXPECT_TRUE(written == session);

        kxRawFile reader;
        ASSERT_TRUE(reader.open(saved)) << tag.toStdString();
        pm_metadata_type record {};
        ASSERT_TRUE(reader.readPmMetadata(&record));
        EXPECT_EQ(bool(record.fpn_flags & TVK_METADATA::kFpnCorrectFlag), row.fpn) << tag.toStdString();
        EXPECT_EQ(record.start_frame, layout.whole ? row.ring_start : row.first);
        const uint32_t frames = reader.getFrameCount();
        ASSERT_EQ(frames, layout.frames) << tag.toStdString();
        ASSERT_EQ(digests.size(), qsizetype(frames));
        const int bits = emu::RawGeometry::bits_of_mode(row.bit_mode);
        for (uint32_t slot = 0; slot < frames; ++slot) {
            const uint64_t index = layout.frame_in_slot(slot);
            const emu::RawFrame raw = capture.raw_frame(index);
            EXPECT_EQ(digests.at(slot), raw.sample_digest()) << tag.toStdString() << " slot " << slot;
            // the reader's own frame numbers: from the skip count, or relative to the ring start
            const uint32_t number = layout.whole ? uint32_t(index) : row.first + slot;
            QByteArray unpacked;
            ASSERT_TRUE(reader.readRawImage(layout.whole ? slot : number, unpacked)) << tag.toStdString();
            // back to the camera's right-aligned samples
            const int stride = bits == 8 ? (row.width + 3) & ~3 : (2 * row.width + 3) & ~3;
            QByteArray samples;
            for (int y = 0; y < HEIGHT; ++y)
                for (int x = 0; x < row.width; ++x) {
                    const auto* at = reinterpret_cast<const uchar*>(unpacked.constData()) + y * stride;
                    const uint16_t value = bits == 8 ? at[x] : uint16_t(at[2 * x] | (at[2 * x + 1] << 8)) >> (16 - bits);
                    samples.append(char(value & 0xFF));
                    samples.append(char(value >> 8));
                }
            EXPECT_EQ(sha256(samples), raw.sample_digest()) << tag.toStdString() << " slot " << slot;

            if (!row.fpn)
                continue;
            // The reader's correction of the frame (as a TIFF of unpadded rows) ...
            TVK_VIDEO::VIDEO_CODEC codec = TVK_VIDEO::KX_TIFF_STACK_CODEC;
            QByteArray image;
            ASSERT_TRUE(reader.readFrame(number, true, nullptr, false, &codec, &image)) << tag.toStdString();
            ASSERT_EQ(codec, TVK_VIDEO::KX_TIFF_STACK_CODEC);
            const int bytes = row.width * HEIGHT * (bits == 8 ? 1 : 2);
            const QString name = dir.filePath(QStringLiteral("fpn%1-%2").arg(seed).arg(slot));
            QFile corrected(name + QStringLiteral(".reader"));
            ASSERT_TRUE(corrected.open(QIODevice::WriteOnly));
            corrected.write(image.right(bytes));
            corrected.close();
            // ... and the oracle's, from the camera's samples and the session's tables.
            QFile frame(name + QStringLiteral(".in"));
            ASSERT_TRUE(frame.open(QIODevice::WriteOnly));
            frame.write(unpacked);
            frame.close();
            if (slot == 0) {
                for (const bool gain : { false, true }) {
                    QFile table(dir.filePath(QStringLiteral("table%1-%2").arg(seed).arg(gain)));
                    ASSERT_TRUE(table.open(QIODevice::WriteOnly));
                    table.write(emu::session_fpn_table(options.fpn_seed, uint32_t(row.width), HEIGHT, gain));
                }
            }
            oracleCommands << QStringLiteral("fpn %1 %2 %3 %4.in %5 %6 %4.oracle")
                                  .arg(row.bit_mode)
                                  .arg(row.width)
                                  .arg(HEIGHT)
                                  .arg(name, dir.filePath(QStringLiteral("table%1-0").arg(seed)),
                                      dir.filePath(QStringLiteral("table%1-1").arg(seed)));
            checks.push_back({ tag + QStringLiteral(" slot %1").arg(slot), name + QStringLiteral(".reader"),
                name + QStringLiteral(".oracle"), row.width, bits == 8 ? 1 : 2 });
        }

        // The records in .pm order equal what mode 7 downloads for the same frames.
        QByteArray records;
        reader.readPerFrameMetadata(records);
        const uint32_t first = layout.whole ? 0 : row.first;
        emu::MetadataFrameSource download(capture, emu::FrameRange::from_registers(first, first + frames - 1, first, 1));
        QByteArray downloaded;
        while (download.next(block))
            downloaded += block.bytes;
        EXPECT_EQ(downloaded.size(), qsizetype(frames * 64));
        EXPECT_TRUE(records == downloaded) << tag.toStdString();
    }

    // One oracle run for every corrected frame; the oracle's rows are padded to 4 bytes.
    const QString batch = dir.filePath(QStringLiteral("fpn-batch.txt"));
    QFile list(batch);
    ASSERT_TRUE(list.open(QIODevice::WriteOnly));
    list.write(oracleCommands.join(QLatin1Char('\n')).toLatin1());
    list.close();
    QByteArray text;
    ASSERT_EQ(runOracle({ QStringLiteral("batch"), batch }, &text), 0) << text.toStdString();
    ASSERT_FALSE(checks.empty());
    for (const Check& check : checks) {
        const QByteArray padded = ReadFile(check.expected);
        const int row = check.width * check.bytes;
        const int stride = (row + 3) & ~3;
        QByteArray expected;
        for (qsizetype at = 0; at + row <= padded.size(); at += stride)
            expected += padded.mid(at, row);
        const QByteArray corrected = ReadFile(check.corrected);
        ASSERT_EQ(corrected.size(), expected.size()) << check.tag.toStdString();
        EXPECT_TRUE(corrected == expected) << check.tag.toStdString();
    }
}

// Tables that would reach data_offset are left out, and the file says it holds none.
TEST(CapSessionTables, TablesThatDoNotFitTheHeaderAreLeftOut)
{
    emu::RawGeometry geometry;
    geometry.width = 640;
    geometry.height = 480;
    geometry.bit_mode = 48;
    geometry.sensor_code = AL5C;
    const emu::RecordedCapture capture(3, 4, false, geometry);
    emu::SessionOptions options;
    options.fpn = true;
    // 307,200 bytes a table: both fit in 0x10000 x 16 bytes, not in 0x8000 x 16
    for (const auto& [units, fits] : { std::pair { 0x10000u, true }, std::pair { 0x8000u, false } }) {
        const emu::SessionLayout layout = emu::SessionLayout::make(capture, 1, 2, units, 0, 0, options);
        EXPECT_EQ(layout.table_bytes, fits ? 307200u : 0u);
        if (fits) {
            EXPECT_EQ(layout.gain_offset, (1024u + 307200u + 63u) / 64u * 64u);
            EXPECT_LE(layout.gain_offset + layout.table_bytes, layout.header_bytes);
        }
        emu::SessionFrameSource source(capture, layout, QByteArray());
        const pm_metadata_type* record = reinterpret_cast<const pm_metadata_type*>(source.header_record().constData());
        EXPECT_EQ(record->fpn_flags, fits ? TVK_METADATA::kFpnCorrectFlag : 0);
        EXPECT_EQ(record->ct_offset, fits ? 1024u : 0u);
        EXPECT_EQ(record->ct_length, fits ? 307200u : 0u);
    }
}

} // namespace
