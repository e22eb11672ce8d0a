// The save engine's metadata-file steps: the capture record's text and X_CFG record, the per-frame
// file and the XML document written after the camera window's metadata download with the display
// gains from the register cache, the frame request after that step, a failed download, and the
// engine's last configuration that the save dialog restores from.
#include "OutputsTestSupport.h"
#include "RawToXML.h"
#include "SaveMetadataFiles.h"
#include "SaveTestSupport.h"

#include <QFileInfo>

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
    for (const bool partly : { false, true }) {
        SCOPED_TRACE(partly ? "only the red gain reported" : "no gain reported");
        host.regs.remove(0xC044);
        host.regs.remove(0xC048);
        if (!partly)
            host.regs.remove(0xC040);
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
