// The frame sources of the transfer modes: ranges numbered from 1, playback looping in both
// directions, single frames, per-frame metadata records of both generations, sessions and copies.
#include "FrameProducer.h"
#include "MediaFolder.h"
#include "RecordedCapture.h"
#include "SessionSource.h"
#include "TransferCache.h"
#include "TransferSources.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QtEndian>

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

using namespace emu;

namespace {

using Frames = std::vector<std::pair<uint32_t, uint64_t>>; // (number, index)

// Stops after count frames, so a looping source can be read too, and stops early when the source
// ends. A list shorter than count therefore shows that next returned false.
Frames take(FrameSource& source, int count)
{
    Frames frames;
    StreamFrame frame;
    for (int taken = 0; taken < count && source.next(frame); ++taken)
        frames.emplace_back(frame.number, frame.index);
    return frames;
}

// Equal arguments must give equal recordings: the metadata test builds a second one with this
// helper to get the records it expects. Frame indices run from 0, so the default recording ends at
// index 29.
RecordedCapture capture(bool older = false, uint32_t frames = 30)
{
    RawGeometry geometry;
    geometry.width = 32;
    geometry.height = 24;
    return RecordedCapture(7, frames, older, geometry);
}

TEST(TransferSourcesTest, RangesAreNumberedFromTheirFirstFrame)
{
    const RecordedCapture recording = capture();
    struct Row {
        const char* name;
        FrameRange range;
        RangeFrameSource::Run run;
        Frames expected;
    };
    // The register arguments are the range's first and last index, the index to start at, and a
    // word with the step in its low bits and bit 31 for reverse. A frame's number is its index
    // minus the first index plus 1, wherever the start lies: with 0 to 6 from 1 in steps of 2,
    // indices 1, 3 and 5 get numbers 2, 4 and 6, and 7 is past the end. In reverse, 20 to 22 from
    // 21 goes 21, 20, then wraps to 22.
    const Row rows[] = {
        { "save once", FrameRange::from_registers(10, 13, 10, 1), RangeFrameSource::Run::Once,
          { { 1, 10 }, { 2, 11 }, { 3, 12 }, { 4, 13 } } },
        { "retry of one frame", FrameRange::from_registers(14, 14, 14, 1), RangeFrameSource::Run::Once, { { 1, 14 } } },
        { "step 2, bit 30 ignored", FrameRange::from_registers(0, 6, 1, 0x40000002), RangeFrameSource::Run::Once,
          { { 2, 1 }, { 4, 3 }, { 6, 5 } } },
        { "playback loops", FrameRange::from_registers(20, 22, 21, 1), RangeFrameSource::Run::Loop,
          { { 2, 21 }, { 3, 22 }, { 1, 20 }, { 2, 21 }, { 3, 22 } } },
        { "reverse loops", FrameRange::from_registers(20, 22, 21, 0x80000001), RangeFrameSource::Run::Loop,
          { { 2, 21 }, { 1, 20 }, { 3, 22 }, { 2, 21 } } },
        { "single frame", FrameRange::from_registers(5, 5, 5, 1), RangeFrameSource::Run::Single, { { 1, 5 } } },
        { "ends with the recording", FrameRange::from_registers(28, 40, 28, 1), RangeFrameSource::Run::Once,
          { { 1, 28 }, { 2, 29 } } },
    };
    for (const Row& row : rows) {
        RangeFrameSource source(recording, row.range, row.run);
        // A loop has no end, so it is asked for exactly the frames expected. The other runs are
        // asked for two more, and a source that failed to stop would make the list too long.
        EXPECT_EQ(take(source, static_cast<int>(row.expected.size()) + (row.run == RangeFrameSource::Run::Loop ? 0 : 2)),
                  row.expected)
            << row.name;
    }
}

TEST(TransferSourcesTest, RecordedFramesAreRepeatableJpegsWithTheirSampleDigests)
{
    const RecordedCapture recording = capture();
    RangeFrameSource source(recording, FrameRange::from_registers(3, 4, 3, 1), RangeFrameSource::Run::Once);
    StreamFrame third;
    StreamFrame fourth;
    ASSERT_TRUE(source.next(third));
    ASSERT_TRUE(source.next(fourth));
    ASSERT_GT(third.bytes.size(), 4);
    // 0xFF 0xD8 is the marker that starts a JPEG file.
    EXPECT_EQ(static_cast<uint8_t>(third.bytes[0]), 0xFF);
    EXPECT_EQ(static_cast<uint8_t>(third.bytes[1]), 0xD8);
    EXPECT_EQ(third.format, QStringLiteral("jpeg"));
    // The digest is that of the raw samples, not of the JPEG bytes, so it is compared with the raw
    // frame of the same index.
    EXPECT_EQ(third.sample_digest, recording.raw_frame(3).sample_digest());
    EXPECT_NE(fourth.sample_digest, third.sample_digest);
    // A new source encodes the frame again, so equal bytes mean the encoding depends only on the
    // recording and the frame, not on what a source made before.
    RangeFrameSource again(recording, FrameRange::from_registers(3, 3, 3, 1), RangeFrameSource::Run::Once);
    StreamFrame repeated;
    ASSERT_TRUE(again.next(repeated));
    EXPECT_EQ(repeated.bytes, third.bytes);
}

// A source that counts the frames it makes.
class CountingSource final : public FrameSource {
public:
    // The counter belongs to the caller and is shared by several sources, so it adds up what they
    // all made; it must outlive them.
    CountingSource(int frames, int* made)
        : frames(frames)
        , made(made)
    {
    }
    bool next(StreamFrame& frame) override
    {
        // Past the end neither the counter nor the caller's frame is touched.
        if (at >= frames)
            return false;
        ++*made;
        // The increment comes first, so numbers start at 1, and the next line fills the bytes with
        // that same number: frames differ in content and a mixed-up replay would show.
        frame.number = uint32_t(++at);
        frame.bytes = QByteArray(16, char(at));
        return true;
    }
    QJsonObject summary() const override { return { { "frames", at } }; }

private:
    int frames;
    int at = 0;
    int* made;
};

TEST(TransferSourcesTest, TheCacheSendsAWholeTransferAgainFromMemory)
{
    TransferCache cache;
    const TransferCache::Key key { { 3, 10, 13 }, QByteArray("record") };
    int made = 0;
    // The limit is tested before next is called, so drain with a limit of 2 makes exactly two
    // frames and not a third that is thrown away.
    auto drain = [](FrameSource& source, int limit = 100) {
        std::vector<StreamFrame> frames;
        StreamFrame frame;
        while (int(frames.size()) < limit && source.next(frame))
            frames.push_back(frame);
        return frames;
    };
    // an interrupted transfer is not kept
    auto first = cache.wrap(key, std::make_unique<CountingSource>(4, &made));
    EXPECT_EQ(drain(*first, 2).size(), 2u);
    auto second = cache.wrap(key, std::make_unique<CountingSource>(4, &made));
    const auto made_frames = drain(*second);
    ASSERT_EQ(made_frames.size(), 4u);
    // Two frames from the interrupted transfer and four from the full one: the second run had to
    // start from the beginning.
    EXPECT_EQ(made, 6);
    // CountingSource sets no digest, so this one was filled in on the way through the cache:
    // SHA-256 of the frame's bytes, in hex.
    EXPECT_EQ(made_frames[1].digest,
        QString::fromLatin1(QCryptographicHash::hash(made_frames[1].bytes, QCryptographicHash::Sha256).toHex()));
    EXPECT_EQ(second->summary().value("frames").toInt(), 4);
    // the same transfer again comes from memory, with the same frames and summary
    auto third = cache.wrap(key, std::make_unique<CountingSource>(4, &made));
    const auto replayed = drain(*third);
    // Still 6: the source handed over for the third transfer was not asked for a frame.
    EXPECT_EQ(made, 6);
    ASSERT_EQ(replayed.size(), 4u);
    for (std::size_t i = 0; i < replayed.size(); ++i) {
        EXPECT_EQ(replayed[i].bytes, made_frames[i].bytes);
        EXPECT_EQ(replayed[i].number, made_frames[i].number);
        EXPECT_EQ(replayed[i].digest, made_frames[i].digest);
    }
    // The unused third source would itself report 0 frames, so the 4 comes from the kept transfer.
    EXPECT_EQ(third->summary().value("frames").toInt(), 4);
    // another range, or another capture record, is made anew
    auto other = cache.wrap({ { 3, 10, 14 }, QByteArray("record") }, std::make_unique<CountingSource>(4, &made));
    drain(*other);
    EXPECT_EQ(made, 10);
    // Same range as the transfer before, with only the record bytes changed, so the four new
    // frames are due to the record alone.
    auto commented = cache.wrap({ { 3, 10, 14 }, QByteArray("record2") }, std::make_unique<CountingSource>(4, &made));
    drain(*commented);
    EXPECT_EQ(made, 14);
}

TEST(TransferSourcesTest, MetadataStreamsOfBothGenerations)
{
    for (const bool older : { false, true }) {
        const RecordedCapture recording = capture(older);
        MetadataFrameSource source(recording, FrameRange::from_registers(2, 201, 2, 1));
        StreamFrame frame;
        ASSERT_TRUE(source.next(frame));
        const int record = older ? 32 : 64;
        // The recording has 30 frames: records 2..29, all in the first block, in the generation's
        // byte order.
        EXPECT_EQ(frame.number, 1u);
        // Indices 2 to 29 make 28 records, although the range asks for frames up to 201.
        ASSERT_EQ(frame.bytes.size(), 28 * record);
        EXPECT_EQ(frame.bytes.mid(record, record), recording.metadata_record(3, older));
        // The block starts with frame 2, so one record further on is frame 3; the word at byte 12
        // of a record holds the frame's index.
        const auto* bytes = reinterpret_cast<const uchar*>(frame.bytes.constData()) + record;
        EXPECT_EQ(older ? qFromBigEndian<uint32_t>(bytes + 12) : qFromLittleEndian<uint32_t>(bytes + 12), 3u);
        EXPECT_FALSE(source.next(frame));
    }
    // Words a test set replace the computed ones of their frame only, in the generation's byte
    // order; a word past the record's end is ignored.
    for (const bool older : { false, true }) {
        RecordedCapture recording = capture(older);
        // Word n lies at byte 4 * n: word 1 at byte 4, word 12 at byte 48. A 64-byte record has
        // words 0 to 15 and takes both; a 32-byte record ends at word 7, so word 12 falls outside
        // it.
        recording.set_record_words({ { 3u, { { 1, 0x83100005u }, { 12, 7u } } } });
        MetadataFrameSource source(recording, FrameRange::from_registers(2, 4, 2, 1));
        StreamFrame frame;
        ASSERT_TRUE(source.next(frame));
        const int record = older ? 32 : 64;
        ASSERT_EQ(frame.bytes.size(), 3 * record);
        // Taken from a fresh recording without set words, then patched by hand, so the expectation
        // does not pass through the replacement being tested.
        QByteArray expected = capture(older).metadata_record(3, older);
        auto* at = reinterpret_cast<uchar*>(expected.data());
        if (older) {
            qToBigEndian<uint32_t>(0x83100005u, at + 4);
        } else {
            qToLittleEndian<uint32_t>(0x83100005u, at + 4);
            qToLittleEndian<uint32_t>(7u, at + 48);
        }
        EXPECT_EQ(frame.bytes.mid(record, record), expected);
        EXPECT_EQ(frame.bytes.left(record), capture(older).metadata_record(2, older));
        EXPECT_EQ(frame.bytes.right(record), capture(older).metadata_record(4, older));
    }
    // More records than fit one block: blocks numbered from 1.
    const RecordedCapture long_recording = capture(false, 300);
    MetadataFrameSource source(long_recording, FrameRange::from_registers(0, 299, 0, 1));
    const Frames blocks = take(source, 5);
    // A block holds 128 records and carries the index of its first: 300 records give 128, 128 and
    // 44. Five blocks were asked for, so the source also has to end after the short third one.
    EXPECT_EQ(blocks, (Frames{ { 1, 0 }, { 2, 128 }, { 3, 256 } }));
}

TEST(TransferSourcesTest, MediaFilesNeedAPathAndASize)
{
    QString error;
    // A size alone is refused; the next line adds a path to the same size and is accepted.
    EXPECT_FALSE(MediaFolder::from_json(QJsonArray{ QJsonObject{ { "size", 10 } } }, &error));
    EXPECT_TRUE(MediaFolder::from_json(QJsonArray{ QJsonObject{ { "path", "/media/sd0/a.cap" }, { "size", 10 } } }, &error));
}

} // namespace

namespace {

// What one run over a session yields, in a form that two runs can be compared by.
struct MadeSession {
    std::vector<QByteArray> blocks;
    QStringList packed; // number:index:sample digest, as the blocks list them
    QString digest;
};

// Makes the whole session either by calling the source directly or through a FrameProducer, and
// collects both the same way, so any difference comes from how the blocks were made.
MadeSession made_session(const RecordedCapture& recording, const SessionLayout& layout, bool by_workers)
{
    MadeSession made;
    StreamFrame block;
    QJsonObject summary;
    const auto keep = [&] {
        // Checked before the block is stored, so the first must be number 1 and each later one
        // must follow on, also when workers finish out of order.
        EXPECT_EQ(block.number, made.blocks.size() + 1);
        made.blocks.push_back(block.bytes);
        for (const QJsonValue& value : std::as_const(block.packed)) {
            const QJsonObject entry = value.toObject();
            made.packed << QStringLiteral("%1:%2:%3")
                               .arg(entry.value("number").toInteger())
                               .arg(entry.value("index").toInteger())
                               .arg(entry.value("sample_digest").toString());
        }
    };
    if (!by_workers) {
        SessionFrameSource source(recording, layout, QByteArray());
        while (source.next(block))
            keep();
        // Read only after next has returned false, as the session digest covers all the blocks.
        summary = source.summary();
    } else {
        FrameProducer producer(QStringLiteral("session test"), [] {}, 4);
        producer.start(std::make_unique<SessionFrameSource>(recording, layout, QByteArray()), 3);
        for (;;) {
            // EXPECT rather than ASSERT, because a fatal assertion returns without a value and
            // this function has to return one.
            EXPECT_TRUE(producer.wait_for_frame(30000));
            const FrameProducer::Take taken = producer.take(block, &summary);
            if (taken == FrameProducer::Take::End)
                break;
            // A take that gives neither a frame nor the end adds nothing, and the loop waits
            // again.
            if (taken == FrameProducer::Take::Frame)
                keep();
        }
    }
    made.digest = summary.value("session_digest").toString();
    return made;
}

} // namespace

// Several workers make a session's blocks at once: the blocks, the slots they list and the
// session's digest are those of the blocks made one after the other, the digest that of the whole.
TEST(TransferSourcesTest, SessionBlocksMadeSideBySideAreThoseMadeInOrder)
{
    RawGeometry geometry;
    geometry.width = 61;
    geometry.height = 37;
    geometry.bit_mode = 48;
    const RecordedCapture recording(9, 23, false, geometry);
    SessionOptions options;
    options.block_bytes = 5000; // slots and the header spread over several blocks
    options.fpn = true;
    const struct {
        uint32_t first, last, memory_end_units;
    } rows[] = { { 2, 17, 0 }, { 0, 22, 0x1000 } }; // a range, and the whole capture with zeros behind
    for (const auto& row : rows) {
        const SessionLayout layout = SessionLayout::make(recording, row.first, row.last, 0x400, row.memory_end_units, 0, options);
        ASSERT_NE(layout.table_bytes, 0u);
        // With only a few blocks the workers would hardly overlap, and the comparison would show
        // little.
        ASSERT_GT(layout.blocks(), 8u);
        const MadeSession in_order = made_session(recording, layout, false);
        const MadeSession side_by_side = made_session(recording, layout, true);
        ASSERT_EQ(in_order.blocks.size(), layout.blocks());
        // Compares count, order and bytes at once.
        EXPECT_EQ(side_by_side.blocks, in_order.blocks);
        EXPECT_EQ(side_by_side.packed, in_order.packed);
        EXPECT_EQ(in_order.packed.size(), qsizetype(layout.frames)); // each slot listed once
        // Hashed here over the joined blocks, independently of the source: the session digest must
        // take the blocks in session order, whichever worker finishes first.
        QCryptographicHash whole(QCryptographicHash::Sha256);
        for (const QByteArray& block : in_order.blocks)
            whole.addData(block);
        EXPECT_EQ(in_order.digest, QString::fromLatin1(whole.result().toHex()));
        EXPECT_EQ(side_by_side.digest, in_order.digest);
    }
}
