// Every output type of a save to the PC, written from fixture frames through the engine and read
// by a third-party reader; missed frames as placeholders followed by their re-sent frames give the
// output of a gap-free save; a full disk (a small tmpfs in a private mount namespace, in a child
// process) gives one save_error whose text names the disk and the file, no truncated frame file
// and the notes.
#include "SaveTestSupport.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QProcessEnvironment>

#include <sched.h>
#include <sys/mount.h>

#include <set>

using namespace save_test;

namespace {

struct Frame {
    QByteArray bytes;
};

// What one Save() hands back. The signals are counted rather than flagged, so a test can tell one
// save_complete or save_error from a repeated one. When the engine refuses the set-up the defaults
// remain: empty texts and zero counts.
struct SaveRun {
    QString dest;
    int completes = 0;
    int errors = 0;
    QString error;
};

// Keeps the fakes an engine needs alive for the length of a test. The engines are locals of Save()
// and of the tests, so they end before TearDown and before host, shell and asker. shell and asker
// take effect by being constructed, which is why they are members that no test here mentions.
class SaveOutputsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The pool has to exist before its free blocks can be counted below.
        EnsurePool();
        ASSERT_TRUE(dir.isValid());
        // Baseline for TearDown: a pool block still held after the engines have ended shows as a
        // lower free count and fails the test.
        freeAtStart = KX_MEMPOOL::KxMemoryPool::GetFreeBlockCount();
    }
    void TearDown() override { EXPECT_EQ(KX_MEMPOOL::KxMemoryPool::GetFreeBlockCount(), freeAtStart); }

    // Saves frames as type into a new folder; the frame indexes in gaps arrive as placeholders
    // and are re-sent after the stream, as the camera window does.
    SaveRun Save(KX_SAVER::STREAM_TYPE type, const QList<QByteArray>& frames, uint32_t width, uint32_t height,
        KX_SAVER::IMAGE_TYPE in = KX_SAVER::NO_IMAGE, KX_SAVER::IMAGE_TYPE out = KX_SAVER::NO_IMAGE,
        const std::set<int>& gaps = {}, const QString& folderName = QString(), bool expectSetup = true)
    {
        SaveRun run;
        // The frame size goes into the fake registers before the engine exists. The values stay on
        // the shared host until the next Save() overwrites them.
        host.regs[0xD300] = width;
        host.regs[0xD304] = height;
        SaveVideo engine(&host);
        // Both spies are attached before configure, so a signal given from the set-up onwards is
        // counted.
        QSignalSpy complete(&engine, &SaveVideo::save_complete);
        QSignalSpy errors(&engine, &SaveVideo::save_error);
        // Unnamed saves go to s1, s2 and so on, so two saves in one test do not mix their files.
        const QString folder = dir.filePath(folderName.isEmpty() ? QStringLiteral("s%1").arg(++saves) : folderName);
        QDir().mkpath(folder);
        KX_SAVER::SAVE_PARAMS p = Params(type, folder, int(frames.size()), in, out);
        if (type == KX_SAVER::CAP_PARTITION)
            host.regs[0xC140] = uint32_t(frames.size());  // the whole capture
        // The check is not fatal: on a refusal the caller gets an untouched SaveRun, and nothing
        // was started that would need cancelling or closing.
        const bool configured = engine.configure(p);
        EXPECT_EQ(configured, expectSetup);
        if (!configured)
            return run;
        // Here a frame is one block of the partition, and both counts are set to the number of
        // blocks before the start: five blocks give 5 and 5.
        if (type == KX_SAVER::CAP_PARTITION) {
            engine.setFrameCount(uint32_t(frames.size()));
            engine.setRetryFrameCount(uint32_t(frames.size()));
        }
        engine.start(QStringLiteral("test"));
        // Sequence numbers start at 1 because 0 marks a placeholder: frames[0] is sent as 1 and
        // frames[3] as 4. A placeholder is sent in its frame's turn, so the frames after it keep
        // their positions.
        for (int i = 0; i < frames.size(); ++i)
            engine.receive_image(gaps.count(i) ? Placeholder() : PoolFrame(frames[i], uint32_t(i + 1)));
        // Placeholders are released like real frames, so the target is the full frame count with
        // or without gaps. An error ends the wait at once instead of letting it run into the time
        // limit.
        EXPECT_TRUE(WaitFor([&] { return engine.getReleasedBufferCount() == frames.size() || errors.count() > 0; }));
        uint32_t resent = 0;
        // The set yields its indexes in ascending order. With gaps {1, 4} of 6 frames the calls
        // are setRetryFrame(1, 1, 0, 2) and setRetryFrame(4, 4, 1, 2), and the released count has
        // to reach 7 and then 8.
        for (int i : gaps) {
            if (errors.count())
                break;
            // The engine learns which index comes next before the buffer arrives. The buffer
            // carries the sequence number the frame would have had in the stream, i + 1.
            engine.setRetryFrame(uint32_t(i), i, resent++, uint32_t(gaps.size()));
            engine.setRetryFrameCount(1);
            engine.receive_image(PoolFrame(frames[i], uint32_t(i + 1)));
            // Waiting here keeps one re-sent frame under way at a time, so the next setRetryFrame
            // does not overtake it.
            EXPECT_TRUE(WaitFor([&] { return engine.getReleasedBufferCount() == frames.size() + int(resent); }));
        }
        // A save with an error is cancelled further down instead of finished. Otherwise either
        // signal ends the wait, so a failure while the output is being completed is seen without
        // waiting out the 30 seconds.
        if (!errors.count()) {
            engine.saving_finished(QStringLiteral("test"));
            EXPECT_TRUE(WaitFor([&] { return complete.count() + errors.count() > 0; }, 30000));
        }
        // Read before cancel_save and close, so these are the values as the saving itself left
        // them.
        run.dest = engine.getDestPath();
        run.error = engine.getLastErrorMessage();
        if (errors.count())
            engine.cancel_save(QStringLiteral("error_saving"));
        engine.close(QStringLiteral("test"));
        // Delivers what is still queued for this thread before the counts are read, so that a late
        // second signal is counted too.
        QCoreApplication::processEvents();
        run.completes = int(complete.count());
        run.errors = int(errors.count());
        return run;
    }

    // Repeats the whole list, not each name in turn: {a, b} with repeat 2 gives a, b, a, b. A name
    // without a file gives an empty frame, since ReadFile reports no error.
    static QList<QByteArray> Files(const QStringList& names, int repeat = 1)
    {
        QList<QByteArray> out;
        for (int r = 0; r < repeat; ++r)
            for (const QString& n : names)
                out << SharedFixtures().bytes(n);
        return out;
    }

    // The md5 of every decoded video frame.
    static QList<QByteArray> FrameHashes(const QString& path)
    {
        // framemd5 prints header lines that start with # and then one comma-separated line per
        // frame with the hash as its last field. RunTool merges the error output into the same
        // text, so the log level is held down to keep other messages from being read as hashes.
        QByteArray out;
        EXPECT_EQ(RunTool(QStringLiteral("/usr/bin/ffmpeg"), { QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-i"), path,
                      QStringLiteral("-f"), QStringLiteral("framemd5"), QStringLiteral("-") },
                      &out),
            0);
        QList<QByteArray> hashes;
        for (const QByteArray& line : out.split('\n'))
            if (!line.startsWith('#') && !line.trimmed().isEmpty())
                hashes << line.split(',').last().trimmed();
        return hashes;
    }

    // Full paths sorted by name. The stack test pairs file i with frame i, so it relies on the
    // file names sorting in frame order.
    static QStringList StackFiles(const QString& folder)
    {
        QStringList out;
        for (const QString& n : QDir(folder).entryList(QDir::Files, QDir::Name))
            out << QDir(folder).filePath(n);
        return out;
    }

    QTemporaryDir dir;
    FakeHost host;
    FakeShell shell;
    RecordingAsker asker;
    uint32_t freeAtStart = 0;
    int saves = 0;
};

// A stack stores what it received: each file must equal its frame byte for byte, and then an
// outside reader has to accept it. The registers say 641x23 in all cases, also for the 64x48 JPEG
// frames.
TEST_F(SaveOutputsTest, ImageStacksAreTheFramesAndTheirReadersAcceptThem)
{
    // An empty reader means the bytes are compared and no tool is run, as for CAP_STACK. args are
    // placed before the file name.
    struct Case {
        KX_SAVER::STREAM_TYPE type;
        QStringList frames;
        QString ext;
        QString reader;
        QStringList args;
    };
    const QString ident = QStringLiteral("/usr/bin/identify");
    const QList<Case> cases = {
        { KX_SAVER::JPG_STACK, { SharedFixtures().jpeg(0), SharedFixtures().jpeg(1), SharedFixtures().jpeg(2) },
            QStringLiteral("jpg"), ident, {} },
        { KX_SAVER::BMP_STACK, { QStringLiteral("bmp_RGB2_641.bmp"), QStringLiteral("bmp_Y8_641.bmp") },
            QStringLiteral("bmp"), ident, {} },
        { KX_SAVER::TIF_STACK, { QStringLiteral("tiff_RGB2_641.tif"), QStringLiteral("tiff_Y8_641.tif") },
            QStringLiteral("tif"), QStringLiteral("/usr/bin/tiffinfo"), {} },
        { KX_SAVER::TIF_RAW_STACK, { QStringLiteral("tiff_BYR1_641.tif"), QStringLiteral("tiff_BYR2_641.tif") },
            QStringLiteral("tif"), QStringLiteral("/usr/bin/tiffinfo"), {} },
        { KX_SAVER::DNG_STACK, { QStringLiteral("dng_X9HC_BYR1.dng"), QStringLiteral("dng_X9HC_BYR2.dng") },
            QStringLiteral("dng"), QStringLiteral("/usr/bin/raw-identify"), {} },
        { KX_SAVER::DNG_STACK, { QStringLiteral("dng_AL5C_BYR1.dng") , QStringLiteral("dng_AL5C_BYR2.dng") },
            QStringLiteral("dng"), QStringLiteral("/usr/bin/exiftool"), { QStringLiteral("-validate"), QStringLiteral("-warning"), QStringLiteral("-a") } },
        { KX_SAVER::CAP_STACK, { QStringLiteral("record.pm"), QStringLiteral("metadata.xcfg") }, QStringLiteral("cap"),
            QString(), {} },
    };
    for (const Case& c : cases) {
        const QList<QByteArray> frames = Files(c.frames);
        const SaveRun run = Save(c.type, frames, 641, 23);
        EXPECT_EQ(run.completes, 1) << c.type;
        EXPECT_EQ(run.errors, 0) << c.type << run.error.toStdString();
        const QStringList files = StackFiles(run.dest);
        // Fatal, because the loop below uses the file number as an index into frames.
        ASSERT_EQ(files.size(), frames.size()) << c.type;
        for (int i = 0; i < files.size(); ++i) {
            EXPECT_TRUE(files[i].endsWith(QLatin1Char('.') + c.ext));
            EXPECT_EQ(ReadFile(files[i]), frames[i]) << files[i].toStdString();
            if (c.reader.isEmpty())
                continue;
            QByteArray out;
            EXPECT_EQ(RunTool(c.reader, c.args + QStringList { files[i] }, &out), 0) << out.constData();
            // The exit code alone is not enough for this reader: its validation result has to
            // appear in the output, and the word Error in it fails the case. Warnings pass.
            if (c.reader.endsWith(QStringLiteral("exiftool"))) {
                EXPECT_TRUE(out.contains("Validate") && !out.contains("Error")) << out.constData();
            }
        }
    }
}

TEST_F(SaveOutputsTest, AviFromJpegAndBmpFrames)
{
    // JPEG frames: the packets in the file are the frames themselves.
    QStringList names;
    // Six pictures of different colours, so a swapped or repeated frame changes the hashes
    // compared below.
    for (int i = 0; i < 6; ++i)
        names << SharedFixtures().jpeg(i);
    const QList<QByteArray> jpegs = Files(names);
    const SaveRun run = Save(KX_SAVER::AVI, jpegs, 64, 48, KX_SAVER::JPEG, KX_SAVER::JPEG);
    ASSERT_EQ(run.completes, 1) << run.error.toStdString();
    QByteArray out;
    ASSERT_EQ(RunTool(QStringLiteral("/usr/bin/ffprobe"), { QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-count_frames"),
                  QStringLiteral("-select_streams"), QStringLiteral("v:0"), QStringLiteral("-show_entries"),
                  QStringLiteral("stream=nb_read_frames,codec_name,width,height"), QStringLiteral("-of"), QStringLiteral("csv=p=0"), run.dest },
                  &out),
        0)
        << out.constData();
    // ffprobe prints the fields in its own order, not in the order asked for: codec, width,
    // height, then the 6 frames it could read.
    EXPECT_EQ(out.trimmed(), QByteArray("mjpeg,64,48,6"));
    // With -c copy the packets are hashed as stored, without decoding, so the hashes can be
    // compared with those of the JPEG files.
    ASSERT_EQ(RunTool(QStringLiteral("/usr/bin/ffmpeg"), { QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-i"), run.dest,
                  QStringLiteral("-c"), QStringLiteral("copy"), QStringLiteral("-f"), QStringLiteral("framemd5"), QStringLiteral("-") },
                  &out),
        0);
    int packet = 0;
    for (const QByteArray& line : out.split('\n')) {
        if (line.startsWith('#') || line.trimmed().isEmpty())
            continue;
        const QByteArray md5 = line.split(',').last().trimmed();
        // Stops before jpegs is indexed past its end when the file holds more packets than frames.
        ASSERT_LT(packet, jpegs.size());
        const QByteArray expected = QCryptographicHash::hash(jpegs[packet], QCryptographicHash::Md5).toHex();
        // The writer may pad a packet to an even length.
        const QByteArray padded = QCryptographicHash::hash(QByteArray(jpegs[packet]).append(QByteArray(jpegs[packet].size() % 2, '\0')),
            QCryptographicHash::Md5).toHex();
        // For a frame of even size both hashes are the same. A frame of 1001 bytes may also match
        // as 1002 bytes with a closing zero.
        EXPECT_TRUE(md5 == expected || md5 == padded) << "packet " << packet;
        ++packet;
    }
    // The loop alone would accept a file with too few packets; this count does not.
    EXPECT_EQ(packet, jpegs.size());

    // Missed frames as placeholders, then re-sent: the file of a gap-free save.
    const SaveRun gapped = Save(KX_SAVER::AVI, jpegs, 64, 48, KX_SAVER::JPEG, KX_SAVER::JPEG, { 1, 4 });
    ASSERT_EQ(gapped.completes, 1) << gapped.error.toStdString();
    // A re-sent frame fills the slot its placeholder reserved (padded to the slot): the decoded
    // frames are those of the gap-free file.
    EXPECT_EQ(FrameHashes(gapped.dest).join(' ').toStdString(), FrameHashes(run.dest).join(' ').toStdString());
    // Two empty hash lists would also compare equal above, so the number of decoded frames is
    // checked as well.
    EXPECT_EQ(FrameHashes(run.dest).size(), jpegs.size());

    // Four copies of one picture: this part checks size and count, and could not notice a changed
    // order.
    const QList<QByteArray> bmps = Files({ QStringLiteral("bmp_RGB2_641.bmp") }, 4);
    const SaveRun bmp = Save(KX_SAVER::AVI, bmps, 641, 23, KX_SAVER::BMP, KX_SAVER::BMP);
    ASSERT_EQ(bmp.completes, 1) << bmp.error.toStdString();
    ASSERT_EQ(RunTool(QStringLiteral("/usr/bin/ffprobe"), { QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-count_frames"),
                  QStringLiteral("-select_streams"), QStringLiteral("v:0"), QStringLiteral("-show_entries"),
                  QStringLiteral("stream=nb_read_frames,width,height"), QStringLiteral("-of"), QStringLiteral("csv=p=0"), bmp.dest },
                  &out),
        0)
        << out.constData();
    EXPECT_EQ(out.trimmed(), QByteArray("641,23,4"));
}

// The encoder changes the picture data, so the frames are not compared by their bytes. Instead the
// codec and the frame count are checked, and a full decode has to run without a message.
TEST_F(SaveOutputsTest, Mp4FromJpegAndPlanarFrames)
{
    struct Case {
        QList<QByteArray> frames;
        uint32_t width, height;
        KX_SAVER::IMAGE_TYPE in, out;
        std::set<int> gaps;
    };
    QStringList jpegNames;
    for (int i = 0; i < 5; ++i)
        jpegNames << SharedFixtures().jpeg(i);
    // The second case repeats the first with frame 2 missed and re-sent, and has to give the same
    // frame count of 5.
    const QList<Case> cases = {
        { Files(jpegNames), 64, 48, KX_SAVER::JPEG, KX_SAVER::BMP, {} },
        { Files(jpegNames), 64, 48, KX_SAVER::JPEG, KX_SAVER::BMP, { 2 } },
        { Files({ QStringLiteral("planar_NV12_1282.planar") }, 4), 1282, 23, KX_SAVER::BMP_PLANAR, KX_SAVER::BMP_PLANAR, {} },
    };
    for (const Case& c : cases) {
        const SaveRun run = Save(KX_SAVER::MP4, c.frames, c.width, c.height, c.in, c.out, c.gaps);
        ASSERT_EQ(run.completes, 1) << run.error.toStdString();
        QByteArray out;
        ASSERT_EQ(RunTool(QStringLiteral("/usr/bin/ffprobe"), { QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-count_frames"),
                      QStringLiteral("-select_streams"), QStringLiteral("v:0"), QStringLiteral("-show_entries"),
                      QStringLiteral("stream=codec_name,nb_read_frames"), QStringLiteral("-of"), QStringLiteral("csv=p=0"), run.dest },
                      &out),
            0)
            << out.constData();
        EXPECT_EQ(out.trimmed(), QByteArray("h264,") + QByteArray::number(c.frames.size()));
        ASSERT_EQ(RunTool(QStringLiteral("/usr/bin/ffmpeg"), { QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-i"), run.dest,
                      QStringLiteral("-f"), QStringLiteral("null"), QStringLiteral("-") },
                      &out),
            0);
        // ffmpeg can exit with 0 although it complained about single frames. At this log level the
        // text holds errors only, so it has to be empty.
        EXPECT_TRUE(out.trimmed().isEmpty()) << out.constData();
    }
}

TEST_F(SaveOutputsTest, CapPartitionBlocksLandAtTheirPlaces)
{
    // The block size the fake camera reports, which is also the distance between block starts in
    // the file checked below.
    host.blobSize = 4096;
    QList<QByteArray> blocks;
    // Each block is filled with its own letter, A to E, so a block at a wrong place is recognised.
    // The last one has 1000 bytes, to cover a short final block.
    for (int i = 0; i < 5; ++i)
        blocks << QByteArray(i == 4 ? 1000 : 4096, char('A' + i));
    // 20480 / 16 = 1280: the register counts five full blocks, although the last block sent is
    // shorter.
    host.regs[0xC010] = 5 * 4096 / 16;
    host.regs[0xC07C] = 1;
    const SaveRun run = Save(KX_SAVER::CAP_PARTITION, blocks, 64, 48);
    ASSERT_EQ(run.completes, 1) << run.error.toStdString();
    EXPECT_TRUE(run.dest.endsWith(QStringLiteral(".cap")));
    const QByteArray file = ReadFile(run.dest);
    // 16384 + 1000 = 17384 bytes: the file ends with the last byte received and is not filled up
    // to 20480.
    ASSERT_EQ(file.size(), 4 * 4096 + 1000);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(file.mid(i * 4096, blocks[i].size()), blocks[i]) << i;
    EXPECT_TRUE(host.requests.contains(QStringLiteral("session")));

    // Index 0 makes the very first block a missed one, and 3 lies between blocks that did arrive.
    // The result has to equal the gap-free file in full.
    const SaveRun gapped = Save(KX_SAVER::CAP_PARTITION, blocks, 64, 48, KX_SAVER::NO_IMAGE, KX_SAVER::NO_IMAGE, { 0, 3 });
    ASSERT_EQ(gapped.completes, 1) << gapped.error.toStdString();
    EXPECT_EQ(ReadFile(gapped.dest), file);
}

// ---- a full disk, in a child process with its own small tmpfs ----

TEST_F(SaveOutputsTest, FullDiskChild)
{
    // The parent test passes the folder and the type through the environment. In an ordinary run
    // the folder is unset and the test skips itself.
    const QByteArray where = qgetenv("SELVANE_SAVE_FULL_DIR");
    const QByteArray what = qgetenv("SELVANE_SAVE_FULL_TYPE");
    if (where.isEmpty())
        GTEST_SKIP() << "runs only as the child of FullDiskGivesOneErrorAndNoTruncatedFile";
    // This save goes to the mounted disk, so the fixture's own folder is not needed.
    dir.remove();
    QList<QByteArray> frames;
    KX_SAVER::STREAM_TYPE type = KX_SAVER::JPG_STACK;
    KX_SAVER::IMAGE_TYPE image = KX_SAVER::NO_IMAGE;
    uint32_t w = 64, h = 48;
    if (what == "jpg") {
        for (int i = 0; i < 12; ++i)
            frames << SharedFixtures().bytes(SharedFixtures().jpeg(i));
    } else if (what == "avi") {
        type = KX_SAVER::AVI;
        image = KX_SAVER::BMP;
        w = 641;
        h = 23;
        frames = Files({ QStringLiteral("bmp_RGB2_641.bmp") }, 12);
    } else {
        type = KX_SAVER::MP4;
        image = KX_SAVER::BMP_PLANAR;
        w = 1282;
        h = 23;
        frames = Files({ QStringLiteral("planar_NV12_1282.planar") }, 12);
    }
    // The destination is the small tmpfs itself.
    QTemporaryDir unused;
    const QString folder = QString::fromUtf8(where);
    if (type == KX_SAVER::MP4) {
        // The encoded frames are small: the disk is full before the save begins.
        QFile filler(folder + QStringLiteral("/filler"));
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        // Writes pages until the disk takes no more. The file is unbuffered, so a refused write
        // shows at once in the return value and ends the loop.
        const QByteArray block(4096, 'f');
        while (filler.write(block) > 0) {
        }
    }
    host.regs[0xD300] = w;
    host.regs[0xD304] = h;
    SaveVideo engine(&host);
    QSignalSpy complete(&engine, &SaveVideo::save_complete);
    QSignalSpy errors(&engine, &SaveVideo::save_error);
    ASSERT_TRUE(engine.configure(Params(type, folder, int(frames.size()), image, image)));
    engine.start(QStringLiteral("test"));
    // The frames keep coming after the disk has filled, without a look at the errors; one
    // save_error must still be the result. saving_finished is not called, so the error has to come
    // from saving the frames.
    for (int i = 0; i < frames.size(); ++i)
        engine.receive_image(PoolFrame(frames[i], uint32_t(i + 1)));
    ASSERT_TRUE(WaitFor([&] { return errors.count() > 0; }));
    engine.cancel_save(QStringLiteral("error_saving"));
    engine.close(QStringLiteral("test"));
    QCoreApplication::processEvents();
    EXPECT_EQ(errors.count(), 1);
    EXPECT_EQ(complete.count(), 0);
    // The operator learns that the disk is full, which disk, and which file was not written.
    const QString message = engine.getLastErrorMessage();
    // The name in brackets is the mount source that the parent test gave to the tmpfs.
    EXPECT_TRUE(message.contains(QStringLiteral("The disk %1 (selvane-save-test) is full: ").arg(folder)))
        << message.toStdString();
    // A stack fails on a file inside its folder, so its path is a prefix of the name in the
    // message. For a single file the space after the path makes sure that the name ends there.
    const QString file = type == KX_SAVER::JPG_STACK ? engine.getDestPath() : engine.getDestPath() + QStringLiteral(" ");
    EXPECT_TRUE(message.contains(QStringLiteral("is full: ") + file)) << message.toStdString();
    if (type == KX_SAVER::JPG_STACK) {
        const QString stack = engine.getDestPath();
        const QStringList files = StackFiles(stack);
        // Some frames must have fitted and some not: twelve files would mean that the disk never
        // filled.
        EXPECT_GT(files.size(), 0);
        EXPECT_LT(files.size(), frames.size());
        for (const QString& f : files) {
            // The base name is the frame's index, so each file is compared with its own frame even
            // if others are absent: a name that reads as 5 belongs to frames[5].
            const int index = QFileInfo(f).baseName().toInt();
            EXPECT_EQ(ReadFile(f), frames[index]) << "truncated " << f.toStdString();
        }
        // The note lies beside the folder, not in it. cleanPath drops a closing slash, so /x/run/
        // gives /x/run.incomplete.txt and not /x/run/.incomplete.txt.
        const QByteArray note = ReadFile(QDir::cleanPath(stack) + QStringLiteral(".incomplete.txt"));
        EXPECT_TRUE(note.contains("Missing frames:")) << "no note";
    } else if (type == KX_SAVER::AVI) {
        const QString avi = engine.getDestPath();
        // The writer closed what it had: a readable file with its note, or nothing at all.
        if (QFileInfo::exists(avi)) {
            QByteArray out;
            EXPECT_EQ(RunTool(QStringLiteral("/usr/bin/ffprobe"), { QStringLiteral("-v"), QStringLiteral("error"), avi }, &out), 0)
                << out.constData();
            EXPECT_TRUE(QFileInfo::exists(avi + QStringLiteral(".incomplete.txt")));
        }
    }
}

TEST_F(SaveOutputsTest, FullDiskGivesOneErrorAndNoTruncatedFile)
{
    SharedFixtures();
    for (const char* type : { "jpg", "avi", "mp4" }) {
        // The tmpfs is mounted on this folder in the child's namespace, so here it stays an empty
        // folder that can be removed as usual.
        QTemporaryDir mountPoint;
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("SELVANE_SAVE_FULL_DIR"), mountPoint.path());
        env.insert(QStringLiteral("SELVANE_SAVE_FULL_TYPE"), QString::fromLatin1(type));
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::MergedChannels);
        // Made before the start and captured by value, so that the code between fork and exec has
        // little more to do than its system calls.
        const QByteArray target = mountPoint.path().toUtf8();
        // Room for about half the frames: 12 one-page JPEG files, or 12 BMP frames of 44 KiB.
        const QByteArray options = qstrcmp(type, "jpg") == 0 ? QByteArray("size=28k") : QByteArray("size=280k");
        SCOPED_TRACE(type);
        // The order matters: first an own namespace, then its mounts made private so that nothing
        // spreads back to the machine, then the small disk. _exit leaves the forked copy without
        // running the parent's exit handlers, and 97 tells this failure from a failed test.
        child.setChildProcessModifier([target, options] {
            if (unshare(CLONE_NEWNS) != 0 || mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0
                || mount("selvane-save-test", target.constData(), "tmpfs", 0, options.constData()) != 0)
                _exit(97);
        });
        child.start(QCoreApplication::applicationFilePath(), { QStringLiteral("--gtest_filter=SaveOutputsTest.FullDiskChild") });
        ASSERT_TRUE(child.waitForFinished(60000));
        const QByteArray out = child.readAll();
        ASSERT_NE(child.exitCode(), 97) << "no private mount namespace: the test runner must run as root";
        EXPECT_EQ(child.exitCode(), 0) << type << "\n" << out.right(4000).constData();
        // A skipped test, or a filter that matches nothing, also exits with 0. This line proves
        // that the child really ran its test.
        EXPECT_TRUE(out.contains("[  PASSED  ] 1 test")) << out.right(2000).constData();
    }
}

}  // namespace
