// DUZ Packed saves through the save engine: fixture frames of a newer camera (packed) and of an
// older one (raw TIFF files) with a lost frame and its re-sent frame give the stream of a save
// without gaps, read back by the Python reader of the stream layout; a frame of another size fails
// the save once with both sizes named; without the packing library the set-up fails cleanly.
#include "KxInternal.h"
#include "OutputsTestSupport.h"
#include "OwnProcess.h"
#include "SaveDestinationChecks.h"
#include "SaveTestSupport.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>

using save_test::FakeHost;
using save_test::FakeShell;
using save_test::RecordingAsker;

namespace {

const QString kChecker = QStringLiteral(SAVE_TEST_SOURCE_DIR "/duz_output_check.py");
constexpr uint32_t kFrames = 6;
constexpr uint32_t kClipStart = 400;

struct DuzCase {
    const char* name;
    uint16_t width, height;
    uint8_t bitMode;
    uint32_t fps;
    bool packed;
};
const DuzCase kPacked{"packed12", 64, 48, 48, 1000, true};
const DuzCase kTiff{"tiff12", 64, 48, 48, 100, false};

KX_SAVER::SAVE_PARAMS DuzParams(const DuzCase& c, const QString& folder)
{
    const KX_SAVER::IMAGE_TYPE in = c.packed ? KX_SAVER::PACKED : KX_SAVER::TIF_RAW;
    KX_SAVER::SAVE_PARAMS p = save_test::Params(KX_SAVER::DUZ_PACKED, folder, int(kFrames), in, in);
    p.clip_start = kClipStart;
    p.clip_end = kClipStart + kFrames - 1;
    p.frame_start = kClipStart;
    p.frame_end = kClipStart + kFrames - 1;
    return p;
}

class SaveEngineDuzTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        qputenv("TVK_INTERNAL_TESTS", TVK_INTERNAL_TESTS_DIR);
        qputenv("PYTHONDONTWRITEBYTECODE", "1");
    }

    void SetUp() override
    {
        save_test::EnsurePool();
        ASSERT_TRUE(work.isValid());
        freeAtStart = KX_MEMPOOL::KxMemoryPool::GetFreeBlockCount();
    }

    // The library from its build folder and the fixture frames of every case.
    void MakeFixtures()
    {
        KxInternal::setLibraryFolder(QStringLiteral(TVK_INTERNAL_LIBRARY_DIR));
        ASSERT_EQ(save_test::runPython(kChecker, {QStringLiteral("make"), work.path()}).toStdString(), "");
    }

    void UseCase(const DuzCase& c)
    {
        host.captureRecord =
            save_test::recordBytes(save_test::packedStreamRecord(!c.packed, c.width, c.height, c.bitMode, c.fps));
        host.vardo = !c.packed;
    }

    QByteArray Frame(const DuzCase& c, uint32_t k) const
    {
        const QString folder = work.filePath(QLatin1String(c.name));
        return save_test::readAll(folder + (c.packed ? QStringLiteral("/frame_%1.bin") : QStringLiteral("/frame_%1.tif")).arg(k));
    }

    // Saves the case's frames into its folder, frame `lost` first arriving as a placeholder and
    // then re-sent; the stream's name without its extension.
    QString Save(const DuzCase& c, int lost)
    {
        SaveVideo engine(&host);
        QSignalSpy complete(&engine, &SaveVideo::save_complete);
        QSignalSpy errors(&engine, &SaveVideo::save_error);
        const QString folder = work.filePath(QLatin1String(c.name));
        EXPECT_TRUE(engine.configure(DuzParams(c, folder)));
        engine.start(QStringLiteral("test"));
        for (uint32_t k = 0; k < kFrames; ++k) {
            if (int(k) == lost)
                EXPECT_TRUE(engine.receive_image(save_test::Placeholder()));
            else
                EXPECT_TRUE(engine.receive_image(save_test::PoolFrame(Frame(c, k), k + 1)));
        }
        EXPECT_TRUE(save_test::WaitFor([&] { return engine.getReleasedBufferCount() == int(kFrames); }));
        if (lost >= 0) {
            EXPECT_EQ(engine.getFramesWritten(), kFrames - 1);
            engine.setRetryFrame(kClipStart + uint32_t(lost), lost, 0, 1);
            engine.setRetryFrameCount(1);
            EXPECT_TRUE(engine.receive_image(save_test::PoolFrame(Frame(c, uint32_t(lost)), uint32_t(lost) + 1)));
            EXPECT_TRUE(save_test::WaitFor([&] { return engine.getFramesWritten() == kFrames; }));
        }
        engine.saving_finished(QStringLiteral("test"));
        EXPECT_TRUE(save_test::WaitFor([&] { return complete.count() == 1; })) << engine.getLastErrorMessage().toStdString();
        engine.close(QStringLiteral("test"));
        EXPECT_EQ(errors.count(), 0) << engine.getLastErrorMessage().toStdString();
        EXPECT_EQ(KX_MEMPOOL::KxMemoryPool::GetFreeBlockCount(), freeAtStart);
        return QFileInfo(engine.getDestPath()).completeBaseName();
    }

    QTemporaryDir work;
    FakeHost host;
    FakeShell shell;
    RecordingAsker asker;
    uint32_t freeAtStart = 0;
};

}  // namespace

// Before anything loaded the library (in a process of its own): the DUZ set-up fails with the
// set-up box and leaves nothing behind; the space check estimates nothing.
TEST_F(SaveEngineDuzTest, WithoutTheLibraryTheSetUpFailsCleanly)
{
    if (!selvane_test::runs_in_own_process())
        return;
    ASSERT_FALSE(KxInternal::isLoaded());
    KxInternal::setLibraryFolder(work.filePath(QStringLiteral("nolib")));
    UseCase(kPacked);
    SaveVideo engine(&host);
    const QString folder = work.filePath(QStringLiteral("out"));
    QDir().mkpath(folder);
    EXPECT_FALSE(engine.configure(DuzParams(kPacked, folder)));
    EXPECT_FALSE(engine.isSetUpForSave());
    EXPECT_FALSE(engine.isWorkerRunning());
    ASSERT_EQ(asker.boxes.size(), 1);
    EXPECT_TRUE(asker.boxes[0].startsWith(QStringLiteral("Save Setup Failed: "))) << asker.boxes[0].toStdString();
    EXPECT_TRUE(asker.boxes[0].endsWith(QStringLiteral("[14]"))) << asker.boxes[0].toStdString();
    EXPECT_TRUE(QDir(folder).isEmpty());
    EXPECT_EQ(KX_SAVER::estimateSaveBytes(10, KX_SAVER::DUZ_PACKED, 64, 48, 48, true), 0u);
    engine.close(QStringLiteral("test"));
}

// A folder on a read-only file system: the set-up box names that error, though the library that
// could not create the stream tells no cause.
TEST_F(SaveEngineDuzTest, TheSetUpBoxNamesTheErrorOfAReadOnlyFolder)
{
    if (!selvane_test::runs_in_own_process())
        return;
    KxInternal::setLibraryFolder(QStringLiteral(TVK_INTERNAL_LIBRARY_DIR));
    UseCase(kPacked);
    const QString folder = work.filePath(QStringLiteral("out"));
    QDir().mkpath(folder);
    const save_test::ReadOnlyFolder readOnly(folder);
    ASSERT_EQ(readOnly.failure, "");
    SaveVideo engine(&host);
    EXPECT_FALSE(engine.configure(DuzParams(kPacked, folder)));
    EXPECT_EQ(asker.boxes.join(u'\n').toStdString(), save_test::ReadOnlySetUpBox().toStdString());
    engine.close(QStringLiteral("test"));
}

TEST_F(SaveEngineDuzTest, GapThenResentFrameEqualsAGapFreeSave)
{
    ASSERT_NO_FATAL_FAILURE(MakeFixtures());
    for (const DuzCase& c : {kPacked, kTiff}) {
        SCOPED_TRACE(c.name);
        UseCase(c);
        const QString ref = Save(c, -1);
        const QString gaps = Save(c, 2);
        ASSERT_FALSE(ref.isEmpty());
        ASSERT_NE(ref, gaps);
        EXPECT_EQ(save_test::runPython(kChecker, {QStringLiteral("check"), work.path(), QLatin1String(c.name), ref, gaps})
                      .toStdString(),
                  "");
    }
    // The space check of a DUZ save asks the library for the packed frame size.
    EXPECT_EQ(KX_SAVER::estimateSaveBytes(10, KX_SAVER::DUZ_PACKED, 64, 48, 48, true), 10u * (16 + 64 * 48 * 3 / 2));
}

// The lens page's focal length (through the main window's shell) is the stream's; without a lens
// page the stream keeps 35 mm.
TEST_F(SaveEngineDuzTest, TheLensPagesFocalLengthGoesIntoTheHeader)
{
    ASSERT_NO_FATAL_FAILURE(MakeFixtures());
    UseCase(kPacked);
    shell.lens = KX_SAVER::LensValues{QStringLiteral("Zoom 12-32 mm"), 25, 4.0};
    const QString withLens = Save(kPacked, -1);
    shell.lens.reset();
    const QString without = Save(kPacked, -1);
    ASSERT_FALSE(withLens.isEmpty());
    ASSERT_FALSE(without.isEmpty());
    for (const auto& [name, mm] : {std::pair{withLens, "25"}, std::pair{without, "35"}})
        EXPECT_EQ(save_test::runPython(kChecker, {QStringLiteral("focal"), work.path(), QLatin1String(kPacked.name), name,
                                                  QLatin1String(mm)})
                      .toStdString(),
                  "")
            << mm;
}

TEST_F(SaveEngineDuzTest, AResizedFrameGivesOneSaveErrorNamingBothSizes)
{
    ASSERT_NO_FATAL_FAILURE(MakeFixtures());
    for (const DuzCase& c : {kPacked, kTiff}) {
        SCOPED_TRACE(c.name);
        UseCase(c);
        SaveVideo engine(&host);
        QSignalSpy errors(&engine, &SaveVideo::save_error);
        QSignalSpy complete(&engine, &SaveVideo::save_complete);
        const QString folder = work.filePath(QLatin1String(c.name));
        ASSERT_TRUE(engine.configure(DuzParams(c, folder)));
        engine.start(QStringLiteral("test"));
        EXPECT_TRUE(engine.receive_image(save_test::PoolFrame(Frame(c, 0), 1)));
        // A frame of another region of interest: half the width.
        QByteArray resized;
        if (c.packed) {
            resized = Frame(c, 1).left(16 + 32 * 48 * 3 / 2);
        } else {
            QImage half = QImage::fromData(Frame(c, 1), "TIF").copy(0, 0, 32, 48);
            QBuffer buffer(&resized);
            buffer.open(QIODevice::WriteOnly);
            ASSERT_TRUE(half.save(&buffer, "TIF"));
        }
        engine.receive_image(save_test::PoolFrame(resized, 2));
        ASSERT_TRUE(save_test::WaitFor([&] { return errors.count() == 1; }));
        const std::string text = engine.getLastErrorMessage().toStdString();
        if (c.packed)
            EXPECT_EQ(text, "Frame 2 has 2320 bytes; the packed stream's 64x48 frames of 12 bits have 4624 bytes.");
        else
            EXPECT_EQ(text, "Frame 2 is 32x48 Grayscale16; the packed stream's frames are 64x48 Grayscale16.");
        engine.cancel_save(QStringLiteral("error_saving"));
        engine.close(QStringLiteral("test"));
        QCoreApplication::processEvents();
        EXPECT_EQ(errors.count(), 1);
        EXPECT_EQ(complete.count(), 0);
        EXPECT_EQ(KX_MEMPOOL::KxMemoryPool::GetFreeBlockCount(), freeAtStart);
    }
}
