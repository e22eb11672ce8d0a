// The save engine with a fake camera host and pool frames: the worker's flow, completion,
// cancel and close, the camera's JPEG quality, retries, progress texts, CAP block counts and the
// faults of a save (set-up failures, refused placeholders, bad writer status, incomplete close,
// frames after the finish), and a save beside a global thread pool of one thread.
#include "LogCapture.h"
#include "OwnProcess.h"
#include "SaveTestSupport.h"

#include "kxProgressDialog.h"
#include "kx_video_stream.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QScopeGuard>
#include <QSemaphore>
#include <QStandardPaths>
#include <QThreadPool>
#include <QTimer>

using namespace save_test;

namespace {

// A video writer whose answers the test chooses.
class FakeWriter : public TVK_VIDEO::KxVideoStream {
public:
    TVK_VIDEO::STREAM_STATUS placeholderStatus = TVK_VIDEO::STREAM_READY;
    TVK_VIDEO::STREAM_STATUS runStatus = TVK_VIDEO::STREAM_READY;
    TVK_VIDEO::STREAM_STATUS closeStatus = TVK_VIDEO::STREAM_CLOSED;
    std::atomic<int>* placeholders = nullptr;
    // What the writer was given, when the test keeps count: frames added, and the places of
    // re-sent frames (read once the worker is done with them).
    struct Tally {
        std::atomic<int> added { 0 };
        QList<uint32_t> edited;
    };
    Tally* tally = nullptr;

    FakeWriter(uint32_t frames) { frameCount = frames; streamStatus = TVK_VIDEO::STREAM_READY; }
    TVK_VIDEO::STREAM_STATUS PrepareForWriting(const std::string&, uint32_t, uint32_t, uint32_t, uint32_t) override
    {
        return TVK_VIDEO::STREAM_READY;
    }
    TVK_VIDEO::STREAM_STATUS PrepareForReading(const std::string&) override { return TVK_VIDEO::REQUEST_DENIED; }
    TVK_VIDEO::STREAM_STATUS AddVideoFrame(std::shared_ptr<TVK_VIDEO::KxImage>) override
    {
        if (tally)
            ++tally->added;
        ++lastFrameAdded;
        return TVK_VIDEO::STREAM_READY;
    }
    TVK_VIDEO::STREAM_STATUS AddPlaceholderFrame() override
    {
        if (placeholders)
            ++*placeholders;
        if (placeholderStatus == TVK_VIDEO::STREAM_READY)
            ++lastFrameAdded;
        return placeholderStatus;
    }
    TVK_VIDEO::STREAM_STATUS EditVideoFrame(uint32_t index, std::shared_ptr<TVK_VIDEO::KxImage>) override
    {
        if (tally)
            tally->edited << index;
        return TVK_VIDEO::STREAM_READY;
    }
    std::unique_ptr<TVK_VIDEO::KxImage> LoadVideoFrame(uint32_t) override { return {}; }
    TVK_VIDEO::STREAM_STATUS IsStreamWriterComplete() override
    {
        if (runStatus != TVK_VIDEO::STREAM_READY)
            return runStatus;
        return lastFrameAdded.load() >= frameCount ? TVK_VIDEO::STREAM_COMPLETED : TVK_VIDEO::STREAM_READY;
    }
    TVK_VIDEO::STREAM_STATUS CloseStream() override
    {
        streamStatus = closeStatus;
        return closeStatus;
    }
};

// The engine with its writer factory replaced.
class SeamSaveVideo : public SaveVideo {
public:
    using SaveVideo::SaveVideo;
    enum class Writer { None, Fake, Real } writer = Writer::Real;
    FakeWriter* fake = nullptr;
    TVK_VIDEO::STREAM_STATUS placeholderStatus = TVK_VIDEO::STREAM_READY;
    TVK_VIDEO::STREAM_STATUS runStatus = TVK_VIDEO::STREAM_READY;
    TVK_VIDEO::STREAM_STATUS closeStatus = TVK_VIDEO::STREAM_CLOSED;
    FakeWriter::Tally* tally = nullptr;

protected:
    std::unique_ptr<TVK_VIDEO::KxVideoStream> createVideoWriter(const std::string& path) override
    {
        if (writer == Writer::None)
            return {};
        if (writer == Writer::Real)
            return SaveVideo::createVideoWriter(path);
        auto w = std::make_unique<FakeWriter>(frameCount);
        w->placeholderStatus = placeholderStatus;
        w->runStatus = runStatus;
        w->closeStatus = closeStatus;
        w->tally = tally;
        fake = w.get();
        return w;
    }
};

class SaveEngineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnsurePool();
        ASSERT_TRUE(dir.isValid());
        freeAtStart = KX_MEMPOOL::KxMemoryPool::GetFreeBlockCount();
    }

    // Configures a save of count frames into folder (created first, as the save dialog does).
    bool Configure(SaveVideo& engine, KX_SAVER::SAVE_PARAMS p)
    {
        QDir().mkpath(p.dest_path);
        return engine.configure(p);
    }

    void Feed(SaveVideo& engine, const QStringList& names, uint32_t firstSeq = 1)
    {
        const Fixtures& f = SharedFixtures();
        uint32_t seq = firstSeq;
        for (const QString& name : names)
            EXPECT_TRUE(engine.receive_image(PoolFrame(f.bytes(name), seq++)));
    }

    QStringList Jpegs(int n) const
    {
        QStringList out;
        for (int i = 0; i < n; ++i)
            out << SharedFixtures().jpeg(i);
        return out;
    }

    QTemporaryDir dir;
    FakeHost host;
    FakeShell shell;
    RecordingAsker asker;
    uint32_t freeAtStart = 0;
};

TEST_F(SaveEngineTest, JpgStackOfTenFramesCompletesOnceAndReturnsEveryBuffer)
{
    SaveVideo engine(&host);
    QSignalSpy complete(&engine, &SaveVideo::save_complete);
    QSignalSpy errors(&engine, &SaveVideo::save_error);
    const QString folder = dir.filePath(QStringLiteral("out"));
    ASSERT_TRUE(Configure(engine, Params(KX_SAVER::JPG_STACK, folder, 10)));
    EXPECT_TRUE(engine.isSetUpForSave());
    EXPECT_EQ(shell.scanStops, 1);
    EXPECT_EQ(shell.pauses, 1);
    EXPECT_TRUE(host.writesTo(0xC0AC).empty()) << "80 over 80 writes nothing";
    ASSERT_EQ(host.memWrites.size(), 1u);
    EXPECT_EQ(host.memWrites[0].first, 0xC2BCu);
    EXPECT_EQ(host.memWrites[0].second, QByteArray(1, '\0'));

    engine.start(QStringLiteral("test"));
    EXPECT_TRUE(host.requests.contains(QStringLiteral("stream:0-9:1:1")));
    Feed(engine, Jpegs(10));
    ASSERT_TRUE(WaitFor([&] { return complete.count() == 1; }));
    ASSERT_TRUE(WaitFor([&] { return host.released == 10; }));
    EXPECT_EQ(errors.count(), 0);
    EXPECT_EQ(host.requests.count(QStringLiteral("pause:Caller wasn't set.")), 2) << "configure and one saving_finished";
    ASSERT_NE(engine.getXferDialog(), nullptr);
    EXPECT_EQ(engine.getXferDialog()->progressValue(), engine.getXferDialog()->progressMaximum());
    // The dialog catches up with the frames at most every few tens of milliseconds, and at once
    // with the last one.
    const auto* source = engine.getXferDialog()->findChild<QLabel*>(QStringLiteral("infoXferSrc"));
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->text(), QString::number(engine.getClipStart() + 9));

    const QString dest = engine.getDestPath();
    EXPECT_EQ(dest, folder + QStringLiteral("/kx_000000/"));
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(ReadFile(dest + QStringLiteral("%1.jpg").arg(i, 7, 10, QLatin1Char('0'))),
            SharedFixtures().bytes(SharedFixtures().jpeg(i)))
            << i;

    engine.close(QStringLiteral("test"));
    engine.close(QStringLiteral("test again"));
    EXPECT_FALSE(engine.isWorkerRunning());
    EXPECT_EQ(engine.queuedFrames(), 0u);
    EXPECT_EQ(engine.freeListFrames(), 0u);
    EXPECT_EQ(complete.count(), 1);
    EXPECT_EQ(engine.getReleasedBufferCount(), 10);
    EXPECT_EQ(KX_MEMPOOL::KxMemoryPool::GetFreeBlockCount(), freeAtStart);
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("/kx_000000.incomplete.txt")));
    ASSERT_TRUE(WaitFor([&] { return shell.scanStarts == 1; }));
}

// One CPU gives Qt's global pool one thread, and Qt's drawing on the GUI thread hands work to that
// pool and waits for it: a save must leave it free, or the progress dialog's painting waits for
// the save's worker while the worker waits for the frames the GUI thread hands over.
TEST_F(SaveEngineTest, ASaveLeavesTheGlobalPoolToTheDrawingOfItsProgressDialog)
{
    QThreadPool* global = QThreadPool::globalInstance();
    const int threads = global->maxThreadCount();
    global->setMaxThreadCount(1);
    const auto restore = qScopeGuard([&] { global->setMaxThreadCount(threads); });

    SaveVideo engine(&host);
    QSignalSpy complete(&engine, &SaveVideo::save_complete);
    ASSERT_TRUE(Configure(engine, Params(KX_SAVER::JPG_STACK, dir.filePath(QStringLiteral("one")), 3)));
    engine.start(QStringLiteral("test"));
    ASSERT_TRUE(engine.isWorkerRunning());
    kxProgressDialog* dialog = engine.getXferDialog();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(dialog->isVisible());

    // What the drawing does, with a bound: a task on the global pool, waited for.
    auto ran = std::make_shared<QSemaphore>();
    global->start([ran] { ran->release(); });
    ASSERT_TRUE(ran->tryAcquire(1, 10000)) << "the save's worker holds the global pool's only thread";
    // And the drawing itself, between the frames.
    for (int i = 0; i < 3; ++i) {
        dialog->repaint();
        Feed(engine, { SharedFixtures().jpeg(i) }, uint32_t(i + 1));
    }
    dialog->repaint();
    ASSERT_TRUE(WaitFor([&] { return complete.count() == 1; }));
    engine.close(QStringLiteral("test"));
    EXPECT_EQ(ReadFile(engine.getDestPath() + QStringLiteral("0000002.jpg")), SharedFixtures().bytes(SharedFixtures().jpeg(2)));
}

TEST_F(SaveEngineTest, CameraJpegQualityIsSetAndRestored)
{
    struct Case {
        uint32_t cache;
        uint32_t chosen;
        std::vector<uint32_t> writes;
        int32_t remembered;
    };
    const Case cases[] = {
        { 10, 80, { 80, 25 }, 25 },
        { 80, 80, {}, 80 },
        { 150, 90, { 90, 100 }, 100 },
    };
    for (const Case& c : cases) {
        FakeHost h;
        h.regs[0xC0AC] = c.cache;
        SaveVideo engine(&h);
        KX_SAVER::SAVE_PARAMS p = Params(KX_SAVER::JPG_STACK, dir.filePath(QStringLiteral("q")), 2);
        p.jpeg_quality = c.chosen;
        ASSERT_TRUE(Configure(engine, p));
        EXPECT_EQ(engine.getJpegQualityOldCamset(), c.remembered);
        EXPECT_EQ(engine.getJpegQuality(), int32_t(c.chosen));
        engine.close(QStringLiteral("test"));
        EXPECT_EQ(h.writesTo(0xC0AC), c.writes) << "cache " << c.cache;
        EXPECT_EQ(engine.getJpegQualityOldCamset(), -1);
    }
}

// The window re-reads 0xC0AC only after each write is acknowledged: a save that follows another at
// once still finds the first save's quality in the cache. The second save must still set its own
// quality and give the camera its own back.
TEST_F(SaveEngineTest, ASaveRightAfterAnotherSetsItsQualityThoughTheCacheIsBehind)
{
    FakeHost h;
    h.regs[0xC0AC] = 90;
    SaveVideo engine(&h);
    KX_SAVER::SAVE_PARAMS p = Params(KX_SAVER::JPG_STACK, dir.filePath(QStringLiteral("q1")), 2);
    p.jpeg_quality = 80;
    ASSERT_TRUE(Configure(engine, p));
    engine.close(QStringLiteral("test"));
    EXPECT_EQ(h.writesTo(0xC0AC), (std::vector<uint32_t> { 80, 90 }));
    // the cache still shows the first save's quality, the camera is back at 90
    h.regs[0xC0AC] = 80;
    p.dest_path = dir.filePath(QStringLiteral("q2"));
    ASSERT_TRUE(Configure(engine, p));
    EXPECT_EQ(engine.getJpegQualityOldCamset(), 90);
    engine.close(QStringLiteral("test"));
    EXPECT_EQ(h.writesTo(0xC0AC), (std::vector<uint32_t> { 80, 90, 80, 90 }));
}

TEST_F(SaveEngineTest, CancelDropsFramesAndLeavesANote)
{
    SaveVideo engine(&host);
    QSignalSpy complete(&engine, &SaveVideo::save_complete);
    const QString folder = dir.filePath(QStringLiteral("c"));
    ASSERT_TRUE(Configure(engine, Params(KX_SAVER::BMP_STACK, folder, 6)));
    engine.start(QStringLiteral("test"));
    const QString bmp = QStringLiteral("bmp_RGB2_641.bmp");
    Feed(engine, { bmp, bmp, bmp });
    ASSERT_TRUE(WaitFor([&] { return engine.getFramesWritten() == 3; }));
    engine.cancel_save(QStringLiteral("test"));
    EXPECT_EQ(host.writesTo(0xC298), std::vector<uint32_t>{ 0 });
    EXPECT_FALSE(engine.receive_image(PoolFrame(SharedFixtures().bytes(bmp), 4)));
    engine.close(QStringLiteral("test"));
    EXPECT_EQ(engine.getFramesWritten(), 3u);
    EXPECT_EQ(complete.count(), 0);
    EXPECT_EQ(engine.queuedFrames() + engine.freeListFrames(), 0u);
    EXPECT_EQ(host.released, 4);
    EXPECT_EQ(KX_MEMPOOL::KxMemoryPool::GetFreeBlockCount(), freeAtStart);
    const QByteArray note = ReadFile(folder + QStringLiteral("/kx_000000.incomplete.txt"));
    EXPECT_TRUE(note.contains("Missing frames: 3-5")) << note.constData();
}

TEST_F(SaveEngineTest, PlaceholdersThenResentFramesFillTheStack)
{
    SaveVideo engine(&host);
    QSignalSpy complete(&engine, &SaveVideo::save_complete);
    const QString folder = dir.filePath(QStringLiteral("r"));
    ASSERT_TRUE(Configure(engine, Params(KX_SAVER::JPG_STACK, folder, 5)));
    engine.start(QStringLiteral("test"));
    Feed(engine, { SharedFixtures().jpeg(0), SharedFixtures().jpeg(1) });
    EXPECT_TRUE(engine.receive_image(Placeholder()));
    EXPECT_TRUE(engine.receive_image(Placeholder()));
    Feed(engine, { SharedFixtures().jpeg(4) }, 5);
    EXPECT_EQ(engine.getReceivedCount(), 3);
    ASSERT_TRUE(WaitFor([&] { return engine.getReleasedBufferCount() == 5; }));
    EXPECT_EQ(complete.count(), 0);

    for (uint32_t frame : { 2u, 3u }) {
        engine.setRetryFrame(frame, int(frame), frame - 2, 2);
        engine.setRetryFrameCount(1);
        Feed(engine, { SharedFixtures().jpeg(int(frame)) }, frame + 1);
        ASSERT_TRUE(WaitFor([&] { return engine.getFramesWritten() == frame + 2; }));
    }
    engine.saving_finished(QStringLiteral("test"));
    ASSERT_TRUE(WaitFor([&] { return complete.count() == 1; }));
    engine.close(QStringLiteral("test"));
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(ReadFile(engine.getDestPath() + QStringLiteral("%1.jpg").arg(i, 7, 10, QLatin1Char('0'))),
            SharedFixtures().bytes(SharedFixtures().jpeg(i)));
    EXPECT_EQ(host.released, 5) << "placeholders are destroyed, not returned";
    EXPECT_EQ(KX_MEMPOOL::KxMemoryPool::GetFreeBlockCount(), freeAtStart);
}

TEST_F(SaveEngineTest, RetryTextsAndPartialRecordingText)
{
    SaveVideo engine(&host);
    ASSERT_TRUE(Configure(engine, Params(KX_SAVER::JPG_STACK, dir.filePath(QStringLiteral("t")), 3)));
    ASSERT_NE(engine.getXferDialog(), nullptr);
    const struct {
        uint32_t resent, total;
        const char* text;
    } retry[] = {
        { 1, 3, "Resending frame [17] received 1 of 3 missed frames." },
        { 0, 1, "Resending frame [17] received 0 of 1 missed frame." },
    };
    for (const auto& c : retry) {
        engine.setRetryFrame(117, 17, c.resent, c.total);
        EXPECT_TRUE(engine.isRetryInProgress());
        EXPECT_EQ(engine.getRetryFrame(), 117u);
        EXPECT_EQ(engine.getXferDialog()->progressValue(), int(c.resent));
        EXPECT_EQ(engine.getXferDialog()->progressMaximum(), int(c.total));
        QStringList texts;
        for (const QLabel* label : engine.getXferDialog()->findChildren<QLabel*>())
            texts << label->text();
        EXPECT_TRUE(texts.contains(QString::fromUtf8(c.text))) << texts.join(QLatin1Char('|')).toStdString();
    }
    engine.close(QStringLiteral("test"));

    const struct {
        uint32_t reg;
        int32_t total;
        uint32_t remaining;
        const char* text;
    } partial[] = {
        { 0x0503, 5, 2, "Completing partial recording, there are 2 capture buffers to process." },
        { 0x0504, 5, 1, "Completing partial recording, there is 1 capture buffer to process." },
    };
    for (const auto& c : partial) {
        host.regs[0xA050] = c.reg;
        QString text;
        int32_t total = 0;
        uint32_t remaining = 0;
        engine.getPartialRecordingStatus(text, total, remaining);
        EXPECT_EQ(total, c.total);
        EXPECT_EQ(remaining, c.remaining);
        EXPECT_EQ(text.toStdString(), c.text);
    }
}

TEST_F(SaveEngineTest, CapBlockCounts)
{
    SaveVideo engine(&host);
    host.blobSize = 0x100000;
    host.regs[0xD300] = 1024;
    host.regs[0xD304] = 1000;
    host.regs[0xC020] = 0;  // 8 bits: 1,024,000 bytes a frame
    host.regs[0xC01C] = 0x1000;  // 64 KiB of header
    host.regs[0xC140] = 5000;
    uint32_t blobs = 0;
    uint64_t bytes = 0;
    // 3 frames with their 16-byte records and the header: about 3 blocks, so 3.
    ASSERT_TRUE(engine.calc_blob_count_for_cap(3, blobs, bytes));
    EXPECT_EQ(bytes, 0x10000u + 3u * (1024000u + 16u));
    EXPECT_EQ(blobs, 3u);
    // 3.5 blocks give 4.
    host.regs[0xC01C] = (0x380000 - 3 * (1024000 + 16)) / 16;
    ASSERT_TRUE(engine.calc_blob_count_for_cap(3, blobs, bytes));
    EXPECT_EQ(bytes, 0x380000u);
    EXPECT_EQ(blobs, 4u);
    // The whole capture: 0xC010 x 16, capped by 0xC07C units of 256 MiB.
    host.regs[0xC010] = 0x4000000;  // 1 GiB
    host.regs[0xC07C] = 2;          // 512 MiB
    ASSERT_TRUE(engine.calc_blob_count_for_cap(5000, blobs, bytes));
    EXPECT_EQ(bytes, 0x20000000u);
    EXPECT_EQ(blobs, 512u);
    host.regs[0xC07C] = 8;
    ASSERT_TRUE(engine.calc_blob_count_for_cap(5000, blobs, bytes));
    EXPECT_EQ(bytes, 0x40000000u);
}

// A register the camera has not reported (never read, or invalidated for a re-read) reads 0 from
// the cache: the CAP size waits for the camera's answer to its read rather than sizing from 0 (a
// bit mode of 0 would size a 12-bit session as 8-bit); registers the size does not use are not
// asked for.
TEST_F(SaveEngineTest, CapBlockCountsWaitForTheRegistersTheCameraHasNotReported)
{
    SaveVideo engine(&host);
    host.blobSize = 0x100000;
    const QMap<uint32_t, uint32_t> all { { 0xD300, 1024 }, { 0xD304, 1000 }, { 0xC020, 0x30 }, { 0xC01C, 0x1000 },
        { 0xC140, 5000 }, { 0xC010, 0x4000000 } };
    QObject camera;
    // the camera answers each read a moment later, through the event loop
    host.onRead = [&](uint32_t reg) {
        QTimer::singleShot(2, &camera, [&, reg] {
            std::lock_guard<std::mutex> lock(host.mutex);
            host.regs[reg] = all.value(reg);
        });
    };
    struct Case {
        uint32_t frames;
        uint32_t missing;
        bool read;
    };
    for (const Case& c : { Case { 3, 0xC020, true }, Case { 3, 0xC140, true }, Case { 3, 0xD300, true },
             Case { 3, 0xD304, true }, Case { 3, 0xC01C, true }, Case { 3, 0xC010, false },
             Case { 5000, 0xC010, true }, Case { 5000, 0xC140, true }, Case { 5000, 0xC020, false } }) {
        host.regs = all;
        uint32_t expectedBlobs = 0;
        uint64_t expectedBytes = 0;
        ASSERT_TRUE(engine.calc_blob_count_for_cap(c.frames, expectedBlobs, expectedBytes));
        host.regs.remove(c.missing);
        host.requests.clear();
        uint32_t blobs = 7;
        uint64_t bytes = 7;
        EXPECT_TRUE(engine.calc_blob_count_for_cap(c.frames, blobs, bytes)) << c.frames << " " << c.missing;
        EXPECT_EQ(blobs, expectedBlobs) << c.frames << " " << std::hex << c.missing;
        EXPECT_EQ(bytes, expectedBytes) << c.frames << " " << std::hex << c.missing;
        EXPECT_EQ(host.requests.contains(QStringLiteral("read:%1").arg(c.missing, 0, 16)), c.read)
            << host.requests.join(' ').toStdString();
    }
}

// A read the camera does not answer ends the wait with no size: at the hub's time-out of that read,
// else at the wait's own bound. A time-out of a register the size does not wait for changes nothing.
TEST_F(SaveEngineTest, CapBlockCountsFailWhenTheCameraDoesNotAnswer)
{
    SaveVideo engine(&host);
    SaveVideo::setRegisterWaitBound(20000);
    host.blobSize = 0x100000;
    host.regs[0xD300] = 1024;
    host.regs[0xD304] = 1000;
    host.regs[0xC01C] = 0x1000;
    host.regs[0xC140] = 5000;
    QObject camera;
    host.onRead = [&](uint32_t reg) {
        QTimer::singleShot(2, &camera, [&, reg] {
            engine.read_timed_out(0xC0AC);
            engine.read_timed_out(reg);
        });
    };
    host.regs.remove(0xC020);
    uint32_t blobs = 7;
    uint64_t bytes = 7;
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(engine.calc_blob_count_for_cap(3, blobs, bytes));
    EXPECT_LT(clock.elapsed(), 10000) << "ended by the time-out, not the bound";
    EXPECT_EQ(blobs, 0u);
    EXPECT_EQ(bytes, 0u);
    EXPECT_FALSE(engine.isAwaitingRegisters());

    host.onRead = nullptr;
    SaveVideo::setRegisterWaitBound(300);
    clock.restart();
    EXPECT_FALSE(engine.calc_blob_count_for_cap(3, blobs, bytes));
    EXPECT_GE(clock.elapsed(), 250) << "the bound (a coarse timer may fire a little early)";
    EXPECT_EQ(blobs, 0u);
    SaveVideo::setRegisterWaitBound(0);
}

// An autosave cycle of CAP (Partition) meets a register invalidated at the moment it sizes: it waits
// for the camera's answer and takes its counts from it; when the camera does not answer, the set-up
// fails and no file is started (the last cycle's counts would end this session's file short).
TEST_F(SaveEngineTest, ACapAutosaveCycleWaitsForTheRegistersItIsSizedFrom)
{
    SaveVideo::setRegisterWaitBound(300);
    SaveVideo engine(&host);
    host.blobSize = 0x100000;
    host.regs[0xC140] = 30;
    host.regs[0xC180] = 10;
    host.regs[0xC01C] = 0;
    KX_SAVER::SAVE_PARAMS p = Params(KX_SAVER::CAP_PARTITION, dir.filePath(QStringLiteral("cycle")), 30);
    p.clip_start = -10;
    p.clip_end = 19;
    QDir().mkpath(p.dest_path);
    engine.setAutosaveConfiguration(p, true, true);
    engine.persist_save_settings(p);
    engine.setPath(p.dest_path);
    engine.setAutosaveEnabled(true);
    engine.setFrameCount(1);
    QObject camera;
    host.onRead = [&](uint32_t reg) {
        QTimer::singleShot(2, &camera, [&, reg] {
            std::lock_guard<std::mutex> lock(host.mutex);
            host.regs[reg] = 0x180000; // 24 MiB of image memory: 24 blocks
        });
    };
    host.regs.remove(0xC010);
    ASSERT_EQ(engine.setup(false), 0);
    EXPECT_TRUE(host.requests.contains(QStringLiteral("read:c010"))) << host.requests.join(' ').toStdString();
    EXPECT_EQ(engine.getFrameCount(), 24u);
    EXPECT_EQ(engine.getExpectedFrames(), 24u);
    engine.close(QStringLiteral("test"));

    host.onRead = nullptr;
    host.regs.remove(0xC010);
    const int before = QDir(p.dest_path).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).size();
    EXPECT_EQ(engine.setup(false), ETIMEDOUT);
    EXPECT_FALSE(engine.isSetUpForSave());
    EXPECT_FALSE(engine.isWorkerRunning());
    EXPECT_EQ(QDir(p.dest_path).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).size(), before);
    SaveVideo::setRegisterWaitBound(0);
}

// A one-frame JPEG video under a tag label has no counter in its name: a taken name is told at
// once as what it is, naming the file, and the file stays as it was.
TEST_F(SaveEngineTest, ATakenNameWithoutACounterIsToldAsTaken)
{
    SaveVideo engine(&host);
    const QString folder = dir.filePath(QStringLiteral("taken"));
    QDir().mkpath(folder);
    const QString file = folder + QStringLiteral("/same1.avi");
    {
        QFile first(file);
        ASSERT_TRUE(first.open(QIODevice::WriteOnly));
        first.write("first save");
    }
    KX_SAVER::SAVE_PARAMS p = Params(KX_SAVER::AVI, folder, 1, KX_SAVER::JPEG, KX_SAVER::JPEG);
    p.clip_start = p.clip_end = 110;
    p.tag = QStringLiteral("same1");
    EXPECT_FALSE(Configure(engine, p));
    EXPECT_FALSE(engine.isWorkerRunning());
    ASSERT_EQ(asker.boxes.size(), 1);
    EXPECT_EQ(asker.boxes[0].toStdString(),
        QStringLiteral("Save Setup Failed: Cannot create %1, file already exists.").arg(file).toStdString());
    EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList { QStringLiteral("same1.avi") });
    QFile kept(file);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("first save"));
}

TEST_F(SaveEngineTest, SetUpFailsWithoutAnOutput)
{
    {
        SeamSaveVideo engine(&host);
        engine.writer = SeamSaveVideo::Writer::None;
        const QString folder = dir.filePath(QStringLiteral("nw"));
        EXPECT_FALSE(Configure(engine, Params(KX_SAVER::AVI, folder, 4, KX_SAVER::JPEG, KX_SAVER::JPEG)));
        EXPECT_FALSE(engine.isWorkerRunning());
        ASSERT_EQ(asker.boxes.size(), 1);
        EXPECT_TRUE(asker.boxes[0].startsWith(QStringLiteral("Save Setup Failed: The setup operation failed. Error: ")));
        EXPECT_TRUE(asker.boxes[0].endsWith(QStringLiteral("[22]")));
        EXPECT_TRUE(QDir(folder).entryList(QDir::Files).isEmpty()) << "the empty container is removed";
    }
    {
        SaveVideo engine(&host);
        const QString folder = dir.filePath(QStringLiteral("nc"));
        QDir().mkpath(folder);
        // A name longer than a file name may be: it is free, but the file cannot be created.
        KX_SAVER::SAVE_PARAMS p = Params(KX_SAVER::CAP_PARTITION, folder, 4);
        p.tag = QString(300, QLatin1Char('t'));
        host.regs[0xC140] = 99;
        host.regs[0xC01C] = 0;
        EXPECT_FALSE(Configure(engine, p));
        EXPECT_FALSE(engine.isWorkerRunning());
        ASSERT_EQ(asker.boxes.size(), 2);
        EXPECT_TRUE(asker.boxes[1].startsWith(QStringLiteral("Save Setup Failed: "))) << asker.boxes[1].toStdString();
        EXPECT_FALSE(asker.boxes[1].endsWith(QStringLiteral("[0]")));
    }
}

// A folder on a read-only file system: the set-up box names that error, for a video file, a stack
// folder and a CAP file alike.
TEST_F(SaveEngineTest, TheSetUpBoxNamesTheErrorThatStoppedTheSetUp)
{
    if (!selvane_test::runs_in_own_process())
        return;
    const ReadOnlyFolder readOnly(dir.path());
    ASSERT_EQ(readOnly.failure, "");
    host.regs[0xC140] = 99;
    host.regs[0xC01C] = 0;
    for (const KX_SAVER::STREAM_TYPE type : { KX_SAVER::AVI, KX_SAVER::JPG_STACK, KX_SAVER::CAP_PARTITION }) {
        SaveVideo engine(&host);
        asker.boxes.clear();
        EXPECT_FALSE(engine.configure(Params(type, dir.path(), 4, KX_SAVER::JPEG, KX_SAVER::JPEG)));
        EXPECT_EQ(asker.boxes.join(u'\n').toStdString(), ReadOnlySetUpBox().toStdString())
            << KxSaver::streamTypeToQString(type).toStdString();
    }
}

// A save whose set-up fails gives the camera its JPEG quality back at once. The camera window's
// close at its end does nothing after an earlier save's close, and the engine it then lets go of
// (without a camera) has no quality left to restore.
TEST_F(SaveEngineTest, ASaveThatDoesNotStartGivesTheCameraItsJpegQualityBack)
{
    selvane_test::LogCapture log;
    for (const uint32_t chosen : { 80u, 90u }) {
        FakeHost h;
        auto engine = std::make_unique<SaveVideo>(&h);
        ASSERT_TRUE(Configure(*engine, Params(KX_SAVER::JPG_STACK, dir.filePath(QStringLiteral("done")), 2)));
        engine->close(QStringLiteral("test"));
        KX_SAVER::SAVE_PARAMS p = Params(KX_SAVER::JPG_STACK, dir.filePath(QStringLiteral("failed")), 2);
        p.tag = QString(300, QLatin1Char('t')); // no folder of this name can be made
        p.jpeg_quality = chosen;
        EXPECT_FALSE(Configure(*engine, p));
        EXPECT_EQ(engine->getJpegQualityOldCamset(), -1) << chosen;
        const std::vector<uint32_t> writes = chosen == 80 ? std::vector<uint32_t> {} : std::vector<uint32_t> { 90, 80 };
        EXPECT_EQ(h.writesTo(0xC0AC), writes);
        engine->close(QStringLiteral("virtual CameraMDI::~CameraMDI()"));
        engine->setHost(nullptr);
        engine.reset();
    }
    EXPECT_EQ(log.count(QStringLiteral("[CHECK FAILED]")), 0) << log.lines().join(u'\n').toStdString();
    EXPECT_EQ(asker.boxes.size(), 2);
}

TEST_F(SaveEngineTest, VideoWriterFailuresRaiseOneSaveError)
{
    enum class Fault { Placeholder, Status, Close };
    for (Fault fault : { Fault::Placeholder, Fault::Status, Fault::Close }) {
        SeamSaveVideo engine(&host);
        engine.writer = SeamSaveVideo::Writer::Fake;
        if (fault == Fault::Placeholder)
            engine.placeholderStatus = TVK_VIDEO::REQUEST_DENIED;
        if (fault == Fault::Status)
            engine.runStatus = TVK_VIDEO::FFMPEG_ERROR;
        if (fault == Fault::Close)
            engine.closeStatus = TVK_VIDEO::STREAM_INCOMPLETE;
        QSignalSpy complete(&engine, &SaveVideo::save_complete);
        QSignalSpy errors(&engine, &SaveVideo::save_error);
        const QString folder = dir.filePath(QStringLiteral("v%1").arg(int(fault)));
        ASSERT_TRUE(Configure(engine, Params(KX_SAVER::AVI, folder, 3, KX_SAVER::JPEG, KX_SAVER::JPEG)));
        engine.start(QStringLiteral("test"));
        Feed(engine, { SharedFixtures().jpeg(0) });
        EXPECT_TRUE(engine.receive_image(Placeholder()));
        Feed(engine, { SharedFixtures().jpeg(2) }, 3);
        ASSERT_TRUE(WaitFor([&] { return engine.getReleasedBufferCount() == 3; }));
        if (fault != Fault::Placeholder)
            engine.saving_finished(QStringLiteral("test"));
        ASSERT_TRUE(WaitFor([&] { return errors.count() == 1; })) << int(fault);
        EXPECT_FALSE(engine.getLastErrorMessage().isEmpty());
        engine.cancel_save(QStringLiteral("error_saving"));
        engine.close(QStringLiteral("test"));
        QCoreApplication::processEvents();
        EXPECT_EQ(errors.count(), 1) << int(fault);
        EXPECT_EQ(complete.count(), 0) << int(fault);
        EXPECT_EQ(KX_MEMPOOL::KxMemoryPool::GetFreeBlockCount(), freeAtStart);
    }
}

// A retry asked for while a frame of the transfer still waits for the worker: of a save of `count`
// frames, frame 1 written, frame 2 missed, frame 3 in; the window asks for frame 2 again (a round of
// one frame) before the worker got to frame 3, which is then written, and the re-sent frame 2
// comes (numbered by the window as the frame it stands for). The worker is held (holding no lock) where it found nothing more to do after
// frame 1, until the retry has been asked for.
void SendAgainWhileTheLastFrameWaits(SaveVideo& engine)
{
    QSemaphore gate;
    std::atomic<bool> held { false };
    const QMetaObject::Connection hold = QObject::connect(&engine, &SaveVideo::work_list_empty, &engine, [&] {
        if (engine.getFramesWritten() == 1 && !held.exchange(true))
            gate.acquire();
    }, Qt::DirectConnection);
    const auto open = qScopeGuard([&] {
        gate.release(100);
        QObject::disconnect(hold);
    });
    const Fixtures& f = SharedFixtures();
    EXPECT_TRUE(engine.receive_image(PoolFrame(f.bytes(f.jpeg(0)), 1)));
    ASSERT_TRUE(WaitFor([&] { return held.load(); }));
    EXPECT_TRUE(engine.receive_image(Placeholder()));
    EXPECT_TRUE(engine.receive_image(PoolFrame(f.bytes(f.jpeg(2)), 3)));
    engine.setRetryFrame(1, 1, 0, 1);
    engine.setRetryFrameCount(1);
    gate.release(100);
    ASSERT_TRUE(WaitFor([&] { return engine.getReleasedBufferCount() == 3; }));
    EXPECT_TRUE(engine.receive_image(PoolFrame(f.bytes(f.jpeg(1)), 2)));
    ASSERT_TRUE(WaitFor([&] { return engine.getReleasedBufferCount() == 4; }));
}

// The frame that waited keeps its own place in a video, and only the re-sent frame takes the
// missed one's.
TEST_F(SaveEngineTest, FramesWaitingForTheWorkerKeepTheirPlacesWhenARetryStarts)
{
    SeamSaveVideo engine(&host);
    engine.writer = SeamSaveVideo::Writer::Fake;
    FakeWriter::Tally tally;
    engine.tally = &tally;
    QSignalSpy errors(&engine, &SaveVideo::save_error);
    // four frames: the video is still open at the end
    ASSERT_TRUE(Configure(engine, Params(KX_SAVER::AVI, dir.filePath(QStringLiteral("held")), 4, KX_SAVER::JPEG, KX_SAVER::JPEG)));
    engine.start(QStringLiteral("test"));
    ASSERT_NO_FATAL_FAILURE(SendAgainWhileTheLastFrameWaits(engine));
    EXPECT_EQ(tally.added.load(), 2) << "frames 1 and 3 added in their order";
    EXPECT_EQ(tally.edited, QList<uint32_t> { 1 }) << "only the re-sent frame takes frame 2's place";
    engine.cancel_save(QStringLiteral("test"));
    engine.close(QStringLiteral("test"));
    EXPECT_EQ(errors.count(), 0);
}

// In a stack, the frame that waited is named by its number, not as the frame of a one-frame save
// (the round of one frame sent again counts one frame).
TEST_F(SaveEngineTest, AStackFrameWaitingForTheWorkerKeepsItsNameWhenARetryStarts)
{
    SaveVideo engine(&host);
    QSignalSpy errors(&engine, &SaveVideo::save_error);
    QSignalSpy complete(&engine, &SaveVideo::save_complete);
    const QString folder = dir.filePath(QStringLiteral("stack"));
    ASSERT_TRUE(Configure(engine, Params(KX_SAVER::JPG_STACK, folder, 3)));
    engine.start(QStringLiteral("test"));
    ASSERT_NO_FATAL_FAILURE(SendAgainWhileTheLastFrameWaits(engine));
    engine.saving_finished(QStringLiteral("test"));
    ASSERT_TRUE(WaitFor([&] { return complete.count() == 1; }));
    engine.close(QStringLiteral("test"));
    EXPECT_EQ(errors.count(), 0);
    EXPECT_EQ(QDir(engine.getDestPath()).entryList({ QStringLiteral("*.jpg") }, QDir::Files, QDir::Name),
        (QStringList { QStringLiteral("0000000.jpg"), QStringLiteral("0000001.jpg"), QStringLiteral("0000002.jpg") }));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(ReadFile(engine.getDestPath() + QStringLiteral("%1.jpg").arg(i, 7, 10, QLatin1Char('0'))),
            SharedFixtures().bytes(SharedFixtures().jpeg(i)));
}

TEST_F(SaveEngineTest, FrameAfterTheFinishIsReleasedWithoutError)
{
    SeamSaveVideo engine(&host);
    engine.writer = SeamSaveVideo::Writer::Fake;
    QSignalSpy complete(&engine, &SaveVideo::save_complete);
    QSignalSpy errors(&engine, &SaveVideo::save_error);
    ASSERT_TRUE(Configure(engine, Params(KX_SAVER::AVI, dir.filePath(QStringLiteral("late")), 2, KX_SAVER::JPEG, KX_SAVER::JPEG)));
    engine.start(QStringLiteral("test"));
    Feed(engine, { SharedFixtures().jpeg(0), SharedFixtures().jpeg(1) });
    ASSERT_TRUE(WaitFor([&] { return engine.getFramesWritten() == 2; }));
    engine.saving_finished(QStringLiteral("test"));
    // The status poll sees every frame encoded and lets the worker finish.
    ASSERT_TRUE(WaitFor([&] { return complete.count() == 1; }));
    EXPECT_TRUE(engine.receive_image(PoolFrame(SharedFixtures().bytes(SharedFixtures().jpeg(2)), 2)));
    ASSERT_TRUE(WaitFor([&] { return engine.getReleasedBufferCount() == 3; }));
    engine.close(QStringLiteral("test"));
    EXPECT_EQ(errors.count(), 0);
    EXPECT_EQ(engine.getFramesWritten(), 2u);
    EXPECT_EQ(KX_MEMPOOL::KxMemoryPool::GetFreeBlockCount(), freeAtStart);
}

// A CAP session arrives in a block or a few: the save's summary counts the range's frames.
TEST_F(SaveEngineTest, TheSummaryOfACapSaveCountsTheFramesOfItsRange)
{
    SaveVideo engine(&host);
    ASSERT_TRUE(engine.setStreamType(KX_SAVER::CAP_PARTITION, KX_SAVER::NO_IMAGE, KX_SAVER::NO_IMAGE));
    engine.setClipRange(100, 119);
    engine.setFrameCount(1); // one block
    selvane_test::LogCapture log;
    engine.update_stats();
    EXPECT_EQ(log.count(QStringLiteral("TotalFrames: 20 ")), 1) << log.lines().join('\n').toStdString();
}

TEST_F(SaveEngineTest, StatsCsvQuotesAPathWithAComma)
{
    QTemporaryDir home;
    qputenv("XDG_DOCUMENTS_DIR", home.filePath(QStringLiteral("Documents")).toUtf8());
    qputenv("HOME", home.path().toUtf8());
    shell.stats = true;
    for (int round = 0; round < 2; ++round) {
        SaveVideo engine(&host);
        QSignalSpy complete(&engine, &SaveVideo::save_complete);
        ASSERT_TRUE(Configure(engine, Params(KX_SAVER::JPG_STACK, dir.filePath(QStringLiteral("a,b \"q\"")), 2)));
        engine.start(QStringLiteral("test"));
        Feed(engine, { SharedFixtures().jpeg(0), SharedFixtures().jpeg(1) });
        ASSERT_TRUE(WaitFor([&] { return complete.count() == 1; }));
        engine.close(QStringLiteral("test"));
    }
    const QStringList docs = QStandardPaths::standardLocations(QStandardPaths::DocumentsLocation);
    ASSERT_FALSE(docs.isEmpty());
    const QString csv = QDir(docs.first()).filePath(QStringLiteral("stats.csv"));
    ASSERT_TRUE(QFileInfo::exists(csv)) << csv.toStdString();
    const QString script = QStringLiteral(
        "import csv,sys\n"
        "rows=list(csv.reader(open(sys.argv[1],newline='')))\n"
        "assert rows[0][0]=='Timestamp' and rows[0][-1]=='Destination', rows[0]\n"
        "assert len(rows)==3, len(rows)\n"
        "for r in rows[1:]:\n"
        "    assert len(r)==16, r\n"
        "    assert r[15].endswith('/a,b \"q\"/kx_000000/') or r[15].endswith('/a,b \"q\"/kx_000001/'), r[15]\n"
        "    assert r[5]=='2' and r[13]=='jpg' and r[14]=='10.0.0.1', r\n"
        "print('ok')\n");
    QByteArray out;
    EXPECT_EQ(RunTool(QStringLiteral("/usr/bin/python3"), { QStringLiteral("-c"), script, csv }, &out), 0) << out.constData();
}

}  // namespace
