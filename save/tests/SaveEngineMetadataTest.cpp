// The save engine's metadata-file steps: the capture record's text and X_CFG record, the per-frame
// file and the XML document written after the camera window's metadata download with the display
// gains from the register cache, the frame request after that step, a failed download, the files
// of a save cancelled part way, and the engine's last configuration that the save dialog restores
// from.
#include "OutputsTestSupport.h"
#include "RawToXML.h"
#include "SaveMetadataFiles.h"
#include "SaveTestSupport.h"

#include <QFileInfo>
#include <QSignalSpy>

using save_test::FakeHost;
using save_test::FakeShell;
using save_test::RecordingAsker;

namespace {

class SaveEngineMetadataTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        save_test::EnsurePool();
        ASSERT_TRUE(work.isValid());
        // Display gains other than the record's (0x100/0x180/0x105).
        host.regs[0xC040] = 0x200;
        host.regs[0xC044] = 0x140;
        host.regs[0xC048] = 0x080;
        host.captureRecord = save_test::recordBytes(save_test::craftedRecord(false));
        host.rawMetadata = save_test::perFrameRecords(false, 3);
    }

    KX_SAVER::SAVE_PARAMS StackParams() const
    {
        KX_SAVER::SAVE_PARAMS p = save_test::Params(KX_SAVER::JPG_STACK, work.filePath(QStringLiteral("s")), 3);
        p.save_pfmd = true;
        p.create_xml = true;
        p.save_metadata_cfg = true;
        p.use_camera_name = true;
        p.tag = QStringLiteral("run7");
        p.comment = QStringLiteral("bench");
        QDir().mkpath(p.dest_path);
        return p;
    }

    QTemporaryDir work;
    FakeHost host;
    FakeShell shell;
    RecordingAsker asker;
};

}  // namespace

TEST_F(SaveEngineMetadataTest, DownloadedMetadataIsWrittenThenTheFramesAreRequested)
{
    SaveVideo engine(&host);
    ASSERT_TRUE(engine.configure(StackParams()));
    const QString folder = engine.getDestPath();
    ASSERT_TRUE(folder.endsWith(QLatin1Char('/')));

    // The camera window's step after the capture record's download.
    QByteArray record = host.captureRecord;
    EXPECT_TRUE(engine.savePartitionMetadata(&record, 0x100, 0x180, 0x105));
    EXPECT_TRUE(QFileInfo(folder + QStringLiteral("metadata.txt")).size() > 0);
    EXPECT_EQ(QFileInfo(folder + QStringLiteral("metadata.cfg")).size(), 49);

    host.rawOk = true;
    host.requests.clear();
    engine.raw_metadata_ready();
    EXPECT_EQ(save_test::ReadFile(folder + QStringLiteral("metadata.pm")), host.rawMetadata);
    ASSERT_TRUE(save_test::WaitFor([&] { return engine.metadataFiles().runningConversions() == 0; }));
    const QString xml = folder + QStringLiteral("metadata.xml");
    QByteArray lint;
    EXPECT_EQ(save_test::RunTool(QStringLiteral("/usr/bin/xmllint"), {QStringLiteral("--noout"), xml}, &lint), 0)
        << lint.toStdString();
    // The display gains from the register cache reach the document.
    const QByteArray document = save_test::ReadFile(xml);
    EXPECT_TRUE(document.contains("<red_gain>2.000</red_gain>") && document.contains("<green_gain>1.250</green_gain>")
                && document.contains("<blue_gain>0.500</blue_gain>"))
        << document.left(3000).toStdString();

    EXPECT_EQ(host.requests.filter(QStringLiteral("pause:Caller wasn't set.")).size(), 1);
    EXPECT_TRUE(host.requests.contains(QStringLiteral("trigger:0-2"))) << host.requests.join(u' ').toStdString();
    EXPECT_EQ(host.requests.filter(QStringLiteral("stream:0-2:")).size(), 1) << host.requests.join(u' ').toStdString();
    EXPECT_TRUE(asker.boxes.isEmpty());
    engine.cancel_save(QStringLiteral("test"));
    engine.close(QStringLiteral("test"));
}

// A camera that never reported its display gains (a register cache that holds none of 0xC040,
// 0xC044, 0xC048, or not all three) gives no gains: the metadata text and the XML document carry
// the capture record's own three, never 0.
TEST_F(SaveEngineMetadataTest, WithoutTheCamerasDisplayGainsTheRecordsAreWritten)
{
    struct Row {
        const char* name;
        std::vector<std::pair<uint32_t, uint32_t>> reported;
    };
    const Row rows[] = {
        { "no gain reported", {} },
        { "only the red gain reported", { { 0xC040, 0x200 } } },
        { "red and green reported", { { 0xC040, 0x200 }, { 0xC044, 0x140 } } },
        { "green and blue reported", { { 0xC044, 0x140 }, { 0xC048, 0x080 } } },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        host.regs.remove(0xC040);
        host.regs.remove(0xC044);
        host.regs.remove(0xC048);
        for (const auto& [address, value] : row.reported)
            host.regs[address] = value;
        SaveVideo engine(&host);
        ASSERT_TRUE(engine.configure(StackParams()));
        const QString folder = engine.getDestPath();
        EXPECT_EQ(engine.displayGains(), (std::array<uint32_t, 3> { 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu }));

        // as the camera window does once the capture record (gains 0x100, 0x180, 0x105) is in
        QByteArray record = host.captureRecord;
        const std::array<uint32_t, 3> gains = engine.displayGains();
        ASSERT_TRUE(engine.savePartitionMetadata(&record, gains[0], gains[1], gains[2]));
        const QByteArray text = save_test::ReadFile(folder + QStringLiteral("metadata.txt"));
        EXPECT_TRUE(text.contains("\tred_gain=1.0\n") && text.contains("\tblue_gain=1.020\n")
                    && text.contains("\tgreen_gain=1.500\n"))
            << text.toStdString();

        host.rawOk = true;
        engine.raw_metadata_ready();
        ASSERT_TRUE(save_test::WaitFor([&] { return engine.metadataFiles().runningConversions() == 0; }));
        const QByteArray document = save_test::ReadFile(folder + QStringLiteral("metadata.xml"));
        EXPECT_TRUE(document.contains("<red_gain>1.000</red_gain>") && document.contains("<green_gain>1.500</green_gain>")
                    && document.contains("<blue_gain>1.020</blue_gain>"))
            << document.left(3000).toStdString();
        engine.cancel_save(QStringLiteral("test"));
        engine.close(QStringLiteral("test"));
        QDir(folder).removeRecursively();
    }
}

TEST_F(SaveEngineMetadataTest, AnIncompleteDownloadStopsTheSave)
{
    SaveVideo engine(&host);
    ASSERT_TRUE(engine.configure(StackParams()));
    host.rawOk = false;
    host.requests.clear();
    engine.raw_metadata_ready();
    ASSERT_EQ(asker.boxes.size(), 1);
    EXPECT_EQ(asker.boxes[0].toStdString(),
              "Selvane: Raw metadata download failure: Unable to successfully transfer the entire amount of data.");
    EXPECT_EQ(host.requests, QStringList{QStringLiteral("clear-raw")});
    EXPECT_FALSE(QFileInfo::exists(engine.getDestPath() + QStringLiteral("metadata.pm")));
    engine.cancel_save(QStringLiteral("test"));
    engine.close(QStringLiteral("test"));
}

// A one-frame JPEG save writes its image beside the folder name: its metadata files lie beside the
// image, under its name. A metadata file that cannot be written ends the save as a frame that
// cannot be written does: save_error with the file and the reason, and no frames are asked for.
TEST_F(SaveEngineMetadataTest, AOneFrameJpegHasItsMetadataBesideItAndAnUnwritableFileEndsTheSave)
{
    KX_SAVER::SAVE_PARAMS params = StackParams();
    params.clip_start = params.clip_end = 7;
    params.frame_start = params.frame_end = 7;
    {
        SaveVideo engine(&host);
        ASSERT_TRUE(engine.configure(params));
        const QString stem = engine.getDestPath().chopped(1) + QStringLiteral("_0000007");
        QByteArray record = host.captureRecord;
        EXPECT_TRUE(engine.savePartitionMetadata(&record, 0x100, 0x180, 0x105));
        host.rawOk = true;
        host.requests.clear();
        engine.raw_metadata_ready();
        ASSERT_TRUE(save_test::WaitFor([&] { return engine.metadataFiles().runningConversions() == 0; }));
        for (const char* ext : { ".txt", ".cfg", ".xml" })
            EXPECT_GT(QFileInfo(stem + QLatin1String(ext)).size(), 0) << ext;
        EXPECT_EQ(save_test::ReadFile(stem + QStringLiteral(".pm")), host.rawMetadata);
        EXPECT_FALSE(QFileInfo::exists(engine.getDestPath())) << "no folder of the name";
        EXPECT_EQ(host.requests.filter(QStringLiteral("stream:7-7:")).size(), 1) << host.requests.join(u' ').toStdString();
        engine.cancel_save(QStringLiteral("test"));
        engine.close(QStringLiteral("test"));
        for (const char* ext : { ".txt", ".cfg", ".xml", ".pm" })
            QFile::remove(stem + QLatin1String(ext));
    }
    for (const char* blocked : { ".txt", ".pm" }) {
        SCOPED_TRACE(blocked);
        SaveVideo engine(&host);
        ASSERT_TRUE(engine.configure(params));
        // a folder where the file would go
        const QString path = engine.getDestPath().chopped(1) + QStringLiteral("_0000007") + QLatin1String(blocked);
        ASSERT_TRUE(QDir().mkpath(path));
        QSignalSpy errors(&engine, &SaveVideo::save_error);
        host.rawOk = true;
        host.requests.clear();
        QByteArray record = host.captureRecord;
        const bool text = engine.savePartitionMetadata(&record, 0x100, 0x180, 0x105);
        EXPECT_EQ(text, std::string(blocked) != ".txt");
        const bool ended = !text && engine.end_on_metadata_write_failure();
        if (!ended)
            engine.raw_metadata_ready();
        EXPECT_EQ(errors.size(), 1);
        EXPECT_EQ(engine.getFileName(), path);
        EXPECT_FALSE(engine.getLastErrorMessage().isEmpty());
        EXPECT_TRUE(host.requests.filter(QStringLiteral("stream:")).isEmpty()) << host.requests.join(u' ').toStdString();
        engine.cancel_save(QStringLiteral("test"));
        engine.close(QStringLiteral("test"));
        QDir(path).removeRecursively();
    }
}

TEST_F(SaveEngineMetadataTest, LastConfigurationForTheDialog)
{
    SaveVideo engine(&host);
    EXPECT_EQ(engine.getLastConfiguration().params.stream_type, KX_SAVER::UNKNOWN);
    const KX_SAVER::SAVE_PARAMS p = StackParams();
    ASSERT_TRUE(engine.configure(p));
    const SaveDialogEngineChoices choices = engine.getLastConfiguration();
    EXPECT_EQ(choices.folder, p.dest_path);
    EXPECT_EQ(choices.camera_name, QStringLiteral("Cam 1"));
    EXPECT_EQ(choices.params.stream_type, KX_SAVER::JPG_STACK);
    EXPECT_EQ(choices.params.tag, QStringLiteral("run7"));
    EXPECT_EQ(choices.params.comment, QStringLiteral("bench"));
    EXPECT_TRUE(choices.params.create_xml && choices.params.save_pfmd && choices.params.save_metadata_cfg);
    engine.cancel_save(QStringLiteral("test"));
    engine.close(QStringLiteral("test"));

    // The dialog host's provider follows the engine and gives nothing once it is gone.
    auto provider = std::make_unique<SaveVideo>(&host);
    const auto choicesOf = provider->engineChoicesProvider();
    ASSERT_TRUE(choicesOf().has_value());
    EXPECT_EQ(choicesOf()->params.stream_type, KX_SAVER::UNKNOWN);
    provider.reset();
    EXPECT_FALSE(choicesOf().has_value());
}

// A save cancelled part way: the metadata files written before its frames (text, per-frame records,
// XML) describe the frames its output holds, counted by ffprobe in a video, not every frame asked
// for; the X_CFG record names no range and stays. A save cancelled before its first frame leaves
// neither output nor metadata files.
TEST_F(SaveEngineMetadataTest, ACancelledSaveDescribesTheFramesItsOutputHolds)
{
    constexpr int kAsked = 12;
    constexpr int kSaved = 5;
    constexpr uint32_t kFirst = 100;
    host.regs[0xD300] = 64;
    host.regs[0xD304] = 48;
    struct Case {
        KX_SAVER::STREAM_TYPE type;
        KX_SAVER::IMAGE_TYPE in, out;
        int saved;
        bool older = false; // an older camera's 32-byte records
        int resent = -1;    // a frame that first comes as a placeholder, then in a round of its own
    };
    const Case cases[] = {
        { KX_SAVER::AVI, KX_SAVER::JPEG, KX_SAVER::JPEG, kSaved },
        { KX_SAVER::AVI, KX_SAVER::JPEG, KX_SAVER::JPEG, kSaved, true },
        { KX_SAVER::AVI, KX_SAVER::JPEG, KX_SAVER::JPEG, kSaved, false, 2 },
        { KX_SAVER::MP4, KX_SAVER::JPEG, KX_SAVER::BMP, kSaved },
        { KX_SAVER::JPG_STACK, KX_SAVER::JPEG, KX_SAVER::JPEG, kSaved },
        { KX_SAVER::AVI, KX_SAVER::JPEG, KX_SAVER::JPEG, 0 },
        { KX_SAVER::JPG_STACK, KX_SAVER::JPEG, KX_SAVER::JPEG, 0 },
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(KxSaver::streamTypeToQString(c.type).toStdString() + " " + std::to_string(c.saved) + " "
            + std::to_string(c.resent));
        const QString folder = work.filePath(QStringLiteral("cancel%1").arg(++n));
        const int recordSize = c.older ? 32 : 64;
        host.captureRecord = save_test::recordBytes(save_test::craftedRecord(c.older));
        host.rawMetadata = save_test::perFrameRecords(c.older, kAsked);
        QDir().mkpath(folder);
        KX_SAVER::SAVE_PARAMS p = save_test::Params(c.type, folder, kAsked, c.in, c.out);
        p.frame_offset = int32_t(kFirst);
        p.save_pfmd = p.create_xml = p.save_metadata_cfg = true;
        SaveVideo engine(&host);
        ASSERT_TRUE(engine.configure(p));
        const QString dest = engine.getDestPath();
        const bool video = KxSaver::isVideoStreamType(c.type);
        const QString stem = video ? dest.left(dest.lastIndexOf(QLatin1Char('.')) + 1) : dest + QStringLiteral("metadata.");
        // as the camera window does, with the display gains of the register cache
        QByteArray record = host.captureRecord;
        const std::array<uint32_t, 3> gains = engine.displayGains();
        ASSERT_TRUE(engine.savePartitionMetadata(&record, gains[0], gains[1], gains[2]));
        host.rawOk = true;
        engine.raw_metadata_ready();
        ASSERT_EQ(save_test::ReadFile(stem + QStringLiteral("pm")).size(), kAsked * recordSize);
        const auto frame = [](int i) {
            return save_test::PoolFrame(save_test::SharedFixtures().bytes(save_test::SharedFixtures().jpeg(i)),
                uint32_t(i + 1));
        };
        for (int i = 0; i < c.saved; ++i)
            engine.receive_image(i == c.resent ? save_test::Placeholder() : frame(i));
        ASSERT_TRUE(save_test::WaitFor([&] { return engine.getReleasedBufferCount() == c.saved; }));
        if (c.resent >= 0) {
            // the round of the frame sent again counts its own frames: it is still on at the cancel
            engine.setRetryFrame(engine.getClipStart() + uint32_t(c.resent), c.resent, 0, 1);
            engine.setRetryFrameCount(1);
            engine.receive_image(frame(c.resent));
            ASSERT_TRUE(save_test::WaitFor([&] { return engine.getFramesWritten() == uint32_t(c.saved); }));
        }
        engine.cancel_save(QStringLiteral("test"));
        engine.close(QStringLiteral("test"));
        ASSERT_TRUE(save_test::WaitFor([&] {
            QCoreApplication::processEvents();
            return engine.metadataFiles().runningConversions() == 0;
        }));

        if (c.saved == 0) {
            const QStringList left = QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
            EXPECT_TRUE(left.isEmpty()) << left.join(' ').toStdString();
            continue;
        }
        if (video) {
            QByteArray frames;
            ASSERT_EQ(save_test::RunTool(QStringLiteral("/usr/bin/ffprobe"),
                          { QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-count_frames"),
                              QStringLiteral("-select_streams"), QStringLiteral("v:0"), QStringLiteral("-show_entries"),
                              QStringLiteral("stream=nb_read_frames"), QStringLiteral("-of"), QStringLiteral("csv=p=0"), dest },
                          &frames),
                0)
                << frames.toStdString();
            EXPECT_EQ(frames.trimmed().toInt(), c.saved);
        } else {
            EXPECT_EQ(QDir(dest).entryList({ QStringLiteral("*.jpg") }, QDir::Files).size(), c.saved);
        }
        EXPECT_EQ(save_test::ReadFile(stem + QStringLiteral("pm")), host.rawMetadata.left(c.saved * recordSize));
        EXPECT_EQ(QFileInfo(stem + QStringLiteral("cfg")).size(), 49);
        EXPECT_EQ(save_test::runPython(QStringLiteral(SAVE_TEST_SOURCE_DIR "/metadata_files_check.py"),
                      { QStringLiteral("--txt"), stem + QStringLiteral("txt"), QStringLiteral("--pm"),
                          stem + QStringLiteral("pm"), QStringLiteral("--xml"), stem + QStringLiteral("xml"),
                          QStringLiteral("--first"), QString::number(kFirst), QStringLiteral("--last"),
                          QString::number(kFirst + c.saved - 1), QStringLiteral("--gains"), QStringLiteral("512,320,128"),
                          QStringLiteral("--older"), QString::number(c.older) })
                      .toStdString(),
            "");
    }
}
