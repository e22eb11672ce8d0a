// The emulator's stream side without sockets: its packet encoder against the program's stream
// parser (two independent codecs that must agree on the wire), the synthetic scene and its JPEG
// padding (checked with an outside JPEG reader when one is installed), the stream fault rules, and
// the frames made ahead on several threads.
#include "FrameProducer.h"
#include "LiveFrameSource.h"
#include "StreamFaults.h"
#include "StreamPacket.h"
#include "StreamSettings.h"
#include "StreamWire.h"
#include "SyntheticScene.h"

#include <QCryptographicHash>
#include <QImage>
#include <QJsonDocument>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

using namespace emu;

namespace {
// the names of this file apart from those of the sources it is compiled with
namespace stream_side_test {

// The span only points into the array and owns nothing, so the array must stay alive and unchanged
// while a checker's result is in use. That is why the tests keep each packet in a named variable.
KX_STREAM::ByteSpan span(const QByteArray& bytes)
{
    return { reinterpret_cast<const std::byte*>(bytes.constData()), static_cast<std::size_t>(bytes.size()) };
}

// Parse errors are not reported: malformed text gives an empty object. A typo in a test's literal
// therefore looks like a rule or settings with no fields at all.
QJsonObject json(const char* text)
{
    return QJsonDocument::fromJson(text).object();
}

TEST(StreamWire, PacketsPassTheReceiversChecks)
{
    // The frame numbers include both ends of the 32-bit range, so a field that is cut short or
    // read as signed on either side would show.
    for (const uint32_t number : { 0u, 1u, 500u, 0xFFFFFFFFu }) {
        // The packet id needs more than 16 bits: cut to 16 it would come back as 0x3456. The size
        // 0x1410000 is 21037056, the largest frame_bytes that the settings test below accepts.
        const QByteArray tcp = stream_wire::leader(0xBEEF, 0x123456, 0x1410000, number, true);
        const auto leader = KX_STREAM::check_leader(span(tcp), KX_STREAM::StreamTransport::Tcp);
        ASSERT_TRUE(leader.ok()) << leader.message.toStdString();
        EXPECT_EQ(leader.header.block_id, 0xBEEF);
        EXPECT_EQ(leader.header.packet_id, 0x123456u);
        EXPECT_EQ(leader.payload_size, 0x1410000u);
        EXPECT_EQ(leader.frame_number, number);
    }
    // without the magic id a leader is good for UDP only
    const QByteArray udp = stream_wire::leader(7, 0, 100, 0, false);
    EXPECT_TRUE(KX_STREAM::check_leader(span(udp), KX_STREAM::StreamTransport::Udp).ok());
    EXPECT_EQ(KX_STREAM::check_leader(span(udp), KX_STREAM::StreamTransport::Tcp).error,
        KX_STREAM::LeaderError::WrongMagic);

    // The checker's last argument is one below the packet's own id: 0 for this payload with id 1,
    // and 1 for the trailer with id 2.
    const QByteArray payload = stream_wire::payload(7, 1, QByteArrayView("abc"));
    const auto checked = KX_STREAM::check_payload(span(payload), 7, 0);
    ASSERT_TRUE(checked.ok()) << checked.message.toStdString();
    EXPECT_EQ(checked.frame_bytes.size(), 3u);

    const QByteArray trailer = stream_wire::trailer(7, 2);
    EXPECT_EQ(trailer.size(), 12);
    EXPECT_TRUE(KX_STREAM::check_trailer(span(trailer), 7, 1).ok());
}

TEST(SyntheticScene, FramesAreDeterministicAndMove)
{
    const SyntheticScene scene(160, 120, 11);
    // The second scene is built afresh, so equal bytes show that a frame depends only on the
    // constructor arguments, the index and the encoding settings, not on what was drawn before.
    EXPECT_EQ(scene.jpeg(5, 85, 0), SyntheticScene(160, 120, 11).jpeg(5, 85, 0));
    EXPECT_NE(scene.render(5), scene.render(6));
    EXPECT_NE(scene.render(5), SyntheticScene(160, 120, 12).render(5)); // cameras differ
    const QImage decoded = QImage::fromData(scene.jpeg(5, 85, 0), "JPG");
    ASSERT_FALSE(decoded.isNull());
    EXPECT_EQ(decoded.size(), QSize(160, 120));
}

TEST(SyntheticScene, PaddingGivesExactSizesAndKeepsThePicture)
{
    const SyntheticScene scene(64, 48, 3);
    // A size of 0 asks for no padding. This plain length is the base to which each case adds its
    // extra bytes.
    const QByteArray plain = scene.jpeg(9, 80, 0);
    const QImage picture = QImage::fromData(plain, "JPG");
    const auto base = static_cast<uint32_t>(plain.size());
    const QString identify = QStandardPaths::findExecutable(QStringLiteral("identify"));
    QTemporaryDir directory;
    // A JPEG segment with a length takes at least 4 bytes, two for the marker and two for the
    // length, and at most 65537, as the length counts itself and stops at 65535. So 1 to 3 extra
    // bytes are too few for a segment, 65538 is one too many for a single one, and 300000 needs at
    // least five.
    for (const uint32_t extra : { 1u, 2u, 3u, 4u, 5u, 7u, 65537u, 65538u, 65540u, 300000u }) {
        const QByteArray padded = scene.jpeg(9, 80, base + extra);
        ASSERT_EQ(static_cast<uint32_t>(padded.size()), base + extra) << extra;
        // Images are compared by their pixels, so the padding must not disturb the decoded picture
        // in any way.
        EXPECT_EQ(QImage::fromData(padded, "JPG"), picture) << extra;
        // Without the outside reader the case ends here; the size and the decoded picture have
        // been checked by then.
        if (identify.isEmpty())
            continue;
        const QString path = directory.filePath(QStringLiteral("frame-%1.jpg").arg(extra));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(padded);
        // Closing writes out what is still buffered, so the other process sees the whole file.
        file.close();
        QProcess reader;
        // This option makes warnings count in the exit code. Without it, padding that a tolerant
        // reader merely complains about would pass.
        reader.start(identify, { QStringLiteral("-regard-warnings"), path });
        ASSERT_TRUE(reader.waitForFinished(10000));
        EXPECT_EQ(reader.exitCode(), 0) << extra << reader.readAllStandardError().toStdString();
        EXPECT_TRUE(reader.readAllStandardOutput().contains("JPEG 64x48")) << extra;
    }
    // the largest frame the receiver takes
    EXPECT_EQ(static_cast<uint32_t>(scene.jpeg(1, 80, stream_wire::MAX_FRAME_BYTES).size()),
        stream_wire::MAX_FRAME_BYTES);
}

TEST(SyntheticScene, MonochromeScenesAreGreyJpegsThatKeepSaturatedPixels)
{
    const QImage picture = QImage::fromData(SyntheticScene(160, 120, 11, true).jpeg(5, 85, 0), "jpeg");
    // Qt decodes to this format when the JPEG has a single component, so a colour JPEG that merely
    // looks grey would fail here.
    ASSERT_EQ(picture.format(), QImage::Format_Grayscale8);
    // Each comparison adds 0 or 1. The threshold is 251 rather than 255 because lossy coding can
    // shift a full white pixel by a few levels.
    int saturated = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            saturated += qGray(picture.pixel(x, y)) >= 251;
    EXPECT_GT(saturated, 20);
    EXPECT_TRUE(QImage::fromData(SyntheticScene(160, 120, 11).jpeg(5, 85, 0), "jpeg").allGray() == false);
}

TEST(SyntheticScene, TheLookDrawsABoxAndScalesTheBrightness)
{
    SyntheticScene plain(160, 120, 11);
    SyntheticScene looked(160, 120, 11);
    SceneLook look;
    // The box covers x 40 to 59 and y 30 to 39. So (40, 30) and (59, 39) are its opposite corners,
    // and (60, 40) lies just outside.
    look.box = QRect(40, 30, 20, 10);
    look.level = 100;
    looked.set_look(look);
    const QImage boxed = looked.render(7);
    EXPECT_EQ(boxed.pixel(40, 30), qRgb(100, 100, 100));
    EXPECT_EQ(boxed.pixel(59, 39), qRgb(100, 100, 100));
    EXPECT_EQ(boxed.pixel(60, 40), plain.render(7).pixel(60, 40)) << "nothing outside the box";
    // The box and its level stay set in the same look, so the expected grey is 100 * 1.5 = 150.
    look.brightness = 1.5;
    looked.set_look(look);
    const QImage bright = looked.render(7);
    EXPECT_EQ(bright.pixel(45, 35), qRgb(150, 150, 150)) << "the box is scaled with the scene";
    // This pixel lies outside the box. The expected value is rounded and then capped: 101 gives
    // 152, while 200 would give 300 and becomes 255.
    const QRgb before = plain.render(7).pixel(150, 5);
    EXPECT_EQ(qRed(bright.pixel(150, 5)), std::min(255, int(qRed(before) * 1.5 + 0.5)));
    EXPECT_TRUE(SceneLook().plain());
    EXPECT_EQ(SyntheticScene(160, 120, 11).render(7), plain.render(7)) << "the plain look changes nothing";
}

TEST(SyntheticScene, ContentReplacements)
{
    const QByteArray jpeg = SyntheticScene(64, 48, 3).jpeg(1, 85, 0);
    const QByteArray garbage = replace_content(jpeg, QStringLiteral("garbage"), 7);
    EXPECT_EQ(garbage.size(), jpeg.size());
    EXPECT_NE(garbage.left(2), QByteArray("\xFF\xD8"));
    EXPECT_EQ(replace_content(jpeg, QStringLiteral("truncated"), 0), jpeg.left(jpeg.size() / 2));
    // Each result must decode at the scene's own size. The tiff case also needs Qt's TIFF image
    // plugin at run time; without it the picture is null and the size differs.
    for (const char* kind : { "tiff", "png", "bmp" }) {
        const QByteArray bytes = replace_content(jpeg, QLatin1StringView(kind), 0);
        const QImage picture = QImage::fromData(bytes, kind);
        EXPECT_EQ(picture.size(), QSize(64, 48)) << kind;
    }
}

TEST(StreamFaults, RulesAreCheckedAndCountedDown)
{
    const struct {
        const char* json;
        const char* error; // part of the error text; empty: accepted
    } cases[] = {
        { R"({"action": "drop", "packet": 2, "frame": 3})", "" },
        { R"({"action": "repeat", "packet": "trailer"})", "" },
        { R"({"action": "split", "chunks": [7, 1]})", "" },
        { R"({"action": "explode"})", "unknown stream fault action" },
        { R"({"action": "stall"})", "stall_ms" },
        { R"({"action": "drop", "packet": -2})", "packet" },
        { R"({"action": "drop", "count": 0})", "count" },
        { R"({"action": "split", "chunks": [0]})", "chunk" },
        { R"({"action": "corrupt", "xor": 0})", "xor" },
        { R"({"action": "content", "kind": "png", "frame": 4})", "" },
        { R"({"action": "content"})", "kind" },
        { R"({"action": "content", "kind": "gif"})", "kind" },
        { R"({"action": "stall", "stall_ms": 5, "step": true})", "" },
        { R"({"action": "stall", "stall_ms": 5, "step": 1})", "step" },
    };
    for (const auto& row : cases) {
        QString error;
        const auto rule = StreamFaultRule::from_json(json(row.json), &error);
        // A row whose error text starts with the terminator must yield a rule; the others must
        // yield none and name the offending part in the error.
        EXPECT_EQ(rule.has_value(), *row.error == '\0') << row.json;
        EXPECT_TRUE(error.contains(QLatin1StringView(row.error))) << row.json << " " << error.toStdString();
    }

    // The rules below are dereferenced without a check, so their texts must be ones that from_json
    // accepts. The ignore_pause rule does not appear in the frame results; only take_ignore_pause
    // hands it out.
    StreamFaultPlan plan;
    QString error;
    plan.add(*StreamFaultRule::from_json(json(R"({"action": "drop", "frame": 2})"), &error));
    plan.add(*StreamFaultRule::from_json(json(R"({"action": "repeat", "count": 2})"), &error));
    plan.add(*StreamFaultRule::from_json(json(R"({"action": "ignore_pause"})"), &error));
    plan.add(*StreamFaultRule::from_json(json(R"({"action": "stall", "stall_ms": 5, "step": true})"), &error));
    EXPECT_EQ(plan.take_for_frame(0).size(), 1); // repeat
    EXPECT_EQ(plan.take_for_frame(1).size(), 1); // repeat, now used up
    // Only the drop is left for this frame: the repeat rule had a count of 2 and went to frames 0
    // and 1. Were it still there, the size would be 2.
    const auto at_two = plan.take_for_frame(2);
    ASSERT_EQ(at_two.size(), 1);
    EXPECT_EQ(at_two.first().action, StreamFaultAction::Drop);
    EXPECT_TRUE(plan.take_for_frame(3).isEmpty());
    const auto step = plan.take_for_frame(4, true); // the stall waited for a step's frame
    ASSERT_EQ(step.size(), 1);
    EXPECT_EQ(step.first().action, StreamFaultAction::Stall);
    EXPECT_TRUE(plan.take_ignore_pause());
    EXPECT_FALSE(plan.take_ignore_pause());
    // a number-keyed rule kept off the steps waits for the transfer's frame of that number
    plan.add(*StreamFaultRule::from_json(json(R"({"action": "resize", "number": 1, "step": false})"), &error));
    // The number matches, but the call is for a step, so the rule must be neither applied nor used
    // up; the next call still finds it.
    EXPECT_FALSE(plan.take_for_number(1, 20, true).resize);
    EXPECT_TRUE(plan.take_for_number(1, 0, false).resize);
    // An empty plan shows that each of the five rules was removed once spent, and that a rule
    // without a count serves once.
    EXPECT_EQ(plan.size(), 0);
}

TEST(StreamSettings, LimitsAreChecked)
{
    QString error;
    EXPECT_TRUE(StreamSettings::from_json(json(R"({"frame_bytes": 21037056})"), &error))
        << error.toStdString();
    EXPECT_FALSE(StreamSettings::from_json(json(R"({"frame_bytes": 21037057})"), &error));
    EXPECT_TRUE(error.contains(QLatin1StringView("frame_bytes")));
    EXPECT_FALSE(StreamSettings::from_json(json(R"({"width": 8})"), &error));
    // One bad rule in the list rejects the settings as a whole.
    EXPECT_FALSE(StreamSettings::from_json(json(R"({"faults": [{"action": "nope"}]})"), &error));
    const auto settings
        = StreamSettings::from_json(json(R"({"frame_interval_ms": 40, "quality": 50})"), &error);
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->frame_interval_ms, 40);
    EXPECT_EQ(settings->quality, 50);
    // No session object was given, so this is the default.
    EXPECT_FALSE(settings->session.fpn);
    // The seed is given as text with a hexadecimal prefix: "0x10" is read as 16.
    const auto session
        = StreamSettings::from_json(json(R"({"session": {"fpn": true, "fpn_seed": "0x10", "ring_start": 3}})"), &error);
    ASSERT_TRUE(session) << error.toStdString();
    EXPECT_TRUE(session->session.fpn);
    EXPECT_EQ(session->session.fpn_seed, 16u);
    EXPECT_EQ(session->session.ring_start, 3u);
    EXPECT_FALSE(StreamSettings::from_json(json(R"({"session": {"ring_start": -1}})"), &error));
    EXPECT_TRUE(error.contains(QLatin1StringView("ring_start")));
}

// What the frame makers of a fake source saw: how many made a frame at once, at most.
struct MakerProbe {
    std::atomic<int> running { 0 };
    std::atomic<int> most { 0 };
    // Counts every call of make, also those past the last frame, and never goes down. Frame 0 can
    // therefore wait on it without missing a maker that has already finished, which `running`
    // would not allow.
    std::atomic<int> started { 0 };
};

// `frames` frames whose bytes are the tag and the index, made with a short wait that differs from
// frame to frame. With hold_first, frame 0 is finished only once another frame is being made (or
// after 10 s), so that frames made at once finish out of their order.
class FakeSource : public FrameSource {
public:
    // The parameters have the members' names: in each initialiser the outer name is the member and
    // the inner one the parameter.
    FakeSource(bool independent, int frames, char tag, std::shared_ptr<MakerProbe> probe, bool hold_first = false)
        : independent(independent)
        , frames(frames)
        , tag(tag)
        , probe(std::move(probe))
        , hold_first(hold_first)
    {
    }
    bool next(StreamFrame& frame) override { return make(next_index++, frame); }
    bool independent_frames() const override { return independent; }
    // The index is fixed when the work is claimed, so the claim order decides the frame order even
    // if the work runs later on another thread. The work holds a bare pointer to this source,
    // which must outlive it.
    Work claim() override
    {
        return [this, index = next_index++](StreamFrame& frame) { return make(index, frame); };
    }
    QJsonObject summary() const override { return { { "frames", frames } }; }

private:
    // Runs on several threads at once for an independent source. It changes nothing in the source
    // itself, only the probe's atomics and the caller's frame.
    bool make(uint64_t index, StreamFrame& frame) const
    {
        ++probe->started;
        const int now = ++probe->running;
        int most = probe->most.load();
        // Raises the maximum without a lock. A failed exchange reloads `most`, so the loop tries
        // again or stops: if one thread has 2 and another stores 3 first, the first one reads 3
        // and gives up.
        while (now > most && !probe->most.compare_exchange_weak(most, now)) {
        }
        // Frame 0 has counted itself already, so a count of 2 means another maker has begun. The
        // time limit keeps a lone worker from hanging here.
        if (hold_first && index == 0) {
            const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            while (probe->started.load() < 2 && std::chrono::steady_clock::now() < limit)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // The waits run 0, 300, 600 and 900 microseconds and repeat, so frame 4 can overtake frame
        // 3 when both are made at once.
        std::this_thread::sleep_for(std::chrono::microseconds(300 * (index % 4)));
        // Lowered before the end check, so that both ways out leave the count balanced.
        --probe->running;
        // Workers may claim indexes past the end before the end is known; each such index gives
        // false. With 60 frames, the last one is index 59.
        if (index >= static_cast<uint64_t>(frames))
            return false;
        frame.index = index;
        frame.bytes = QByteArray(1, tag) + QByteArray::number(static_cast<qulonglong>(index));
        return true;
    }

    const bool independent;
    const int frames;
    const char tag;
    const std::shared_ptr<MakerProbe> probe;
    const bool hold_first;
    // Not atomic, so calls of next and claim must not overlap. Only these two change it.
    uint64_t next_index = 0;
};

// Takes every frame until the end; the frames' bytes, and the end's summary in `summary`.
QList<QByteArray> take_all(FrameProducer& producer, QJsonObject* summary)
{
    QList<QByteArray> taken;
    for (;;) {
        // The limit is longer than the 10 s for which frame 0 may be held, so a slow first frame
        // is not taken for a hang.
        if (!producer.wait_for_frame(20000)) {
            ADD_FAILURE() << "no frame and no end after " << taken.size() << " frames";
            return taken;
        }
        StreamFrame frame;
        if (producer.take(frame, summary) == FrameProducer::Take::End)
            return taken;
        // The fake source leaves the digest unset, so the producer has to fill it in, as the
        // lowercase hex SHA-256 of exactly these bytes.
        EXPECT_EQ(frame.digest,
            QString::fromLatin1(QCryptographicHash::hash(frame.bytes, QCryptographicHash::Sha256).toHex()));
        taken.append(frame.bytes);
    }
}

QList<QByteArray> expected_frames(char tag, int count)
{
    QList<QByteArray> frames;
    for (int i = 0; i < count; ++i)
        frames.append(QByteArray(1, tag) + QByteArray::number(i));
    return frames;
}

TEST(FrameProducer, FramesComeInTheirOrderWhetherMadeAtOnceOrOneByOne)
{
    for (const bool independent : { true, false }) {
        SCOPED_TRACE(independent ? "independent frames" : "frames in order");
        const auto probe = std::make_shared<MakerProbe>();
        FrameProducer producer(QStringLiteral("test"), [] {}, 4);
        // Holding frame 0 is asked for only with independent frames. A source that works in order
        // starts no second frame meanwhile, so it would sit out the full 10 s.
        producer.start(std::make_unique<FakeSource>(independent, 60, 'a', probe, independent), 3);
        QJsonObject summary;
        EXPECT_EQ(take_all(producer, &summary), expected_frames('a', 60));
        EXPECT_EQ(summary.value("frames").toInt(), 60);
        // independent frames are made by several workers at once (frame 0 waited for another one);
        // a source that makes its frames in order never sees two made at once
        if (independent)
            EXPECT_GE(probe->most.load(), 2);
        else
            EXPECT_EQ(probe->most.load(), 1);
    }
}

TEST(FrameProducer, ANewSourceDropsWhatWasMadeForTheOneBefore)
{
    const auto probe = std::make_shared<MakerProbe>();
    FrameProducer producer(QStringLiteral("test"), [] {}, 4);
    // With 100000 frames this source is still far from its end when it is replaced.
    producer.start(std::make_unique<FakeSource>(true, 100000, 'a', probe));
    // Waiting until a frame is ready, and not taking it, makes sure there is something to drop
    // when the next source starts.
    ASSERT_TRUE(producer.wait_for_frame(20000));
    producer.start(std::make_unique<FakeSource>(true, 20, 'b', probe));
    QJsonObject summary;
    EXPECT_EQ(take_all(producer, &summary), expected_frames('b', 20));
    EXPECT_GE(producer.dropped(), 1u);
    // live frames are independent: several made at once still come out as the scene's frames in order
    producer.start(std::make_unique<LiveFrameSource>(SyntheticScene(64, 48, 3), 80, 0));
    // A second scene with the same arguments serves as the reference, which relies on frames being
    // deterministic.
    const SyntheticScene scene(64, 48, 3);
    // The loop stops after 12 frames without reaching an end, so the producer is destroyed while
    // its source is still in use.
    for (uint64_t index = 0; index < 12; ++index) {
        ASSERT_TRUE(producer.wait_for_frame(20000));
        StreamFrame frame;
        ASSERT_EQ(producer.take(frame, &summary), FrameProducer::Take::Frame);
        EXPECT_EQ(frame.index, index);
        EXPECT_EQ(frame.bytes, scene.jpeg(index, 80, 0)) << index;
    }
}

} // namespace stream_side_test
} // namespace
