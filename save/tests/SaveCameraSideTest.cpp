// The save engine's saves onto the camera's media and its autosave, with the fake camera host:
// the command word against an independent build, the register and JSON requests with their
// refusals, the camera's save states and frame counts, the frame range of an autosave cycle,
// the geometry check before arming and the CAP block count of a whole capture.
#include "SaveTestSupport.h"
#include "kxProgressDialog.h"

#include <QJsonDocument>
#include <QLabel>
#include <QJsonObject>
#include <QTest>

using namespace save_test;

namespace {

class CameraSideSaveTest : public ::testing::Test {
protected:
    void SetUp() override { host.regs[0xC298] = 0x80000000u; }

    static KX_SAVER::SAVE_PARAMS Params(KX_SAVER::STREAM_TYPE type, int32_t destination)
    {
        KX_SAVER::SAVE_PARAMS p;
        p.stream_type = type;
        p.image_input_type = KX_SAVER::JPEG;
        p.image_output_type = KX_SAVER::JPEG;
        p.destination = destination;
        p.clip_start = 10;
        p.clip_end = 59;
        p.frame_offset = 100;
        p.jpeg_quality = 80;
        p.playback_rate = 30;
        p.dest_path = QStringLiteral("/media/sd0/DCIM/100tervk");
        return p;
    }
    static QString StatusText(const SaveVideo& engine)
    {
        const auto* label = engine.getXferDialog()->findChild<QLabel*>(QStringLiteral("statusLineData"));
        return label ? label->text() : QString();
    }
    // Runs the queued connections and deferred boxes.
    static void Settle()
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }

    FakeHost host;
    RecordingAsker asker;
};

}  // namespace

TEST_F(CameraSideSaveTest, CommandWordsMatchAnIndependentBuild)
{
    struct Row {
        KX_SAVER::STREAM_TYPE type;
        int32_t destination;
        uint32_t rate;
        bool xml, autosave, camName;
        const char* tag;
    };
    const Row rows[] = {
        { KX_SAVER::JPG_STACK, 1, 30, false, false, false, "" },
        { KX_SAVER::AVI, 2, 999, true, false, false, "" },
        { KX_SAVER::MP4, 4, 1, false, true, false, "run 1" },
        { KX_SAVER::TIF_RAW_STACK, 1, 60, true, true, true, "t" },
        { KX_SAVER::CAP_STACK, 2, 25, false, false, true, "" },
    };
    QString script = QStringLiteral("for f,d,r,x,a,c,t in [");
    QList<uint32_t> ours;
    for (const Row& row : rows) {
        KX_SAVER::SAVE_PARAMS p = Params(row.type, row.destination);
        p.playback_rate = row.rate;
        p.create_xml = row.xml;
        p.use_camera_name = row.camName;
        p.tag = QString::fromLatin1(row.tag);
        const uint32_t format = KxSaver::streamTypeToCameraStreamType(row.type, false);
        ours << SaveVideo::camera_command_word(p, format, row.autosave);
        script += QStringLiteral("(%1,%2,%3,%4,%5,%6,%7),").arg(format).arg(row.destination).arg(row.rate)
                      .arg(int(row.xml)).arg(int(row.autosave)).arg(int(row.camName)).arg(int(*row.tag != 0));
    }
    // bits: format, medium << 8, rate << 12, xml 25, autosave 26, tag 29, camera name 30
    script += QStringLiteral("]: print((f | d << 8 | r << 12 | x << 25 | a << 26 | t << 29 | c << 30) & 0xFFFFFFFF)");
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"), { QStringLiteral("-c"), script });
    ASSERT_TRUE(python.waitForFinished(20000));
    const QList<QByteArray> lines = python.readAllStandardOutput().trimmed().split('\n');
    ASSERT_EQ(lines.size(), ours.size());
    for (qsizetype i = 0; i < lines.size(); ++i)
        EXPECT_EQ(ours[i], lines[i].toUInt()) << "row " << i;
    EXPECT_EQ(ours[3] & 0x800000FFu, 0x80000003u) << "raw TIFF carries bit 31";
}

TEST_F(CameraSideSaveTest, AnOlderCameraIsAskedThroughRegistersEndingWithTheWord)
{
    host.vardo = true;
    SaveVideo engine(&host);
    KX_SAVER::SAVE_PARAMS p = Params(KX_SAVER::BMP_STACK, 1);
    p.tag = QStringLiteral("abc");
    ASSERT_TRUE(engine.save_to_camera(p));
    std::vector<uint32_t> order;
    for (const auto& [reg, value] : host.writes)
        order.push_back(reg);
    EXPECT_EQ(order, (std::vector<uint32_t> { 0xC2B4, 0xA054, 0xC2B8, 0xA058, 0xC294, 0xC290 }));
    EXPECT_EQ(host.writesTo(0xC2B4), (std::vector<uint32_t> { 110 }));
    EXPECT_EQ(host.writesTo(0xC2B8), (std::vector<uint32_t> { 159 }));
    EXPECT_EQ(host.writesTo(0xC294), (std::vector<uint32_t> { 2 }));
    ASSERT_EQ(host.memWrites.size(), 1u);
    EXPECT_EQ(host.memWrites[0].first, 0xC29Cu);
    EXPECT_EQ(host.memWrites[0].second, QByteArray("abc\0", 4));

    // MP4 and DUZ are refused after the frame registers, before the format and the word; a medium
    // that is none of 1, 2, 4 after the format
    struct Refusal {
        KX_SAVER::STREAM_TYPE type;
        int32_t destination;
        bool formatWritten;
    };
    for (const Refusal r : { Refusal { KX_SAVER::MP4, 1, false }, Refusal { KX_SAVER::DUZ_PACKED, 1, false },
             Refusal { KX_SAVER::JPG_STACK, 3, true } }) {
        host.writes.clear();
        EXPECT_FALSE(engine.save_to_camera(Params(r.type, r.destination)));
        EXPECT_EQ(host.writesTo(0xC2B4).size(), 1u);
        EXPECT_EQ(host.writesTo(0xC294).size(), r.formatWritten ? 1u : 0u);
        EXPECT_TRUE(host.writesTo(0xC290).empty());
    }
}

TEST_F(CameraSideSaveTest, ANewerCameraGetsOneJsonRequestAndItsAnswer)
{
    host.vardo = false;
    SaveVideo engine(&host);
    KX_SAVER::SAVE_PARAMS p = Params(KX_SAVER::MP4, 2);
    p.image_output_type = KX_SAVER::BMP_PLANAR;
    p.h264_quality = 70;
    ASSERT_TRUE(engine.save_to_camera_json(p));
    ASSERT_EQ(host.memWrites.size(), 1u);
    EXPECT_EQ(host.memWrites[0].first, 0xC0BCu);
    const QByteArray text = host.memWrites[0].second;
    EXPECT_FALSE(text.endsWith('\0'));
    const QJsonObject json = QJsonDocument::fromJson(text).object();
    EXPECT_FALSE(json.contains("tag"));
    EXPECT_EQ(json.value("frame_start").toInt(), 110);
    EXPECT_EQ(json.value("frame_end").toInt(), 159);
    EXPECT_EQ(json.value("frame_count").toInt(), 50);
    EXPECT_EQ(json.value("format").toInt(), 8);
    EXPECT_EQ(json.value("avi_codec").toInt(), 9);
    EXPECT_EQ(uint32_t(json.value("dst_info").toInteger()) & 0x20000000u, 0u) << "no tag bit";
    EXPECT_EQ(json.value("h264_quality").toInt(), 70);
    EXPECT_EQ(host.writesTo(0xA054), (std::vector<uint32_t> { 110 }));

    // a second request while the first is written is refused with the box
    EXPECT_FALSE(engine.save_to_camera_json(p));
    ASSERT_EQ(asker.boxes.size(), 1);
    EXPECT_EQ(asker.boxes[0], QStringLiteral("Cam 1 Save Request: Access is denied, a save request is already pending."));

    // the write is acknowledged: the poll of 0xC298 starts
    host.writeStatus[0xC0BC] = 0;
    engine.write_complete(host.get_ip_addr(), 0xC0BC);
    Settle();
    EXPECT_EQ(engine.getCameraSaveStage(), 5);
    EXPECT_TRUE(engine.hasSavePollTimer());
    EXPECT_FALSE(engine.isWaitingForJsonWrite());
    ASSERT_TRUE(QTest::qWaitFor([&] { return host.requests.contains("read:c298"); }, 3000));

    // the camera denies a request: the box and the window's cancel
    engine.stop_save_state_poll();
    host.memWrites.clear();
    ASSERT_TRUE(engine.save_to_camera_json(Params(KX_SAVER::AVI, 1)));
    EXPECT_FALSE(QJsonDocument::fromJson(host.memWrites[0].second).object().contains("h264_speed"));
    host.writeStatus[0xC0BC] = 0x8006;
    engine.write_complete(host.get_ip_addr(), 0xC0BC);
    Settle();
    EXPECT_EQ(asker.boxes.last(), QStringLiteral("Cam 1 Save Request: Cam 1 has denied access for the save operation requested."));
    EXPECT_TRUE(host.requests.contains("cancel"));
}

TEST_F(CameraSideSaveTest, ALostWriteFailsTheRequestAndFreesTheNext)
{
    host.vardo = false;
    SaveVideo engine(&host);
    ASSERT_TRUE(engine.save_to_camera_json(Params(KX_SAVER::JPG_STACK, 1)));
    // the hub gives up on the write: no acknowledge will come
    engine.write_timed_out(0xC0BC);
    Settle();
    EXPECT_FALSE(engine.isWaitingForJsonWrite());
    ASSERT_FALSE(asker.boxes.isEmpty());
    EXPECT_TRUE(asker.boxes.last().contains("save request has failed, status received[NO STATUS]"))
        << asker.boxes.last().toStdString();
    EXPECT_TRUE(host.requests.contains("cancel"));
    asker.boxes.clear();
    EXPECT_TRUE(engine.save_to_camera_json(Params(KX_SAVER::JPG_STACK, 1))) << "not refused as pending";
    EXPECT_TRUE(asker.boxes.isEmpty());
}

TEST_F(CameraSideSaveTest, ARequestTooLongForOneWriteIsRefusedBeforeWriting)
{
    host.vardo = false;
    SaveVideo engine(&host);
    KX_SAVER::SAVE_PARAMS p = Params(KX_SAVER::JPG_STACK, 1);
    p.dest_path = QStringLiteral("/media/sd0/") + QString(400, QLatin1Char('d'));
    p.tag = QString(100, QLatin1Char('t'));
    EXPECT_FALSE(engine.save_to_camera_json(p));
    EXPECT_TRUE(host.memWrites.empty());
    ASSERT_EQ(asker.boxes.size(), 1);
    EXPECT_EQ(asker.boxes[0], QStringLiteral("Cam 1 Save Request: Unable to complete the save request at this time."));
    EXPECT_FALSE(engine.isWaitingForJsonWrite());
}

TEST_F(CameraSideSaveTest, SaveStatesDriveTheDialogTheErrorBoxAndTheEnd)
{
    SaveVideo engine(&host);
    ASSERT_TRUE(engine.PrepXferDialogFromSaveParams(Params(KX_SAVER::JPG_STACK, 1), false, QStringLiteral("test")));
    // busy 40 %: the poll and the dialog; the same word again changes nothing
    engine.save_state_change(40);
    EXPECT_TRUE(engine.hasSavePollTimer());
    ASSERT_NE(engine.getXferDialog(), nullptr);
    EXPECT_EQ(engine.getXferDialog()->progressValue(), 40);
    engine.getXferDialog()->setProgressValue(1);
    engine.save_state_change(40);
    EXPECT_EQ(engine.getXferDialog()->progressValue(), 1) << "a repeated word is ignored";

    // error 28 is acknowledged and shown once per save with the C runtime's text
    const QByteArray script = "import os; print(os.strerror(28))";
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"), { QStringLiteral("-c"), QString::fromLatin1(script) });
    ASSERT_TRUE(python.waitForFinished(20000));
    const QString text = QString::fromUtf8(python.readAllStandardOutput().trimmed());
    engine.save_state_change(0x40000000u | 28u);
    engine.save_state_change(0x80000000u);
    engine.save_state_change(0x40000000u | 28u);
    Settle();
    EXPECT_EQ(host.writesTo(0xC298), (std::vector<uint32_t> { 0x40000000u, 0x40000000u }));
    EXPECT_FALSE(engine.hasSavePollTimer());
    ASSERT_EQ(asker.boxes.size(), 1);
    EXPECT_EQ(asker.boxes[0], QStringLiteral("Camera Error: The camera reported an error saving the video to it's media. "
                                             "The error code is 28 (%1)").arg(text));
    // error 4 ends a new save silently
    engine.configure(Params(KX_SAVER::JPG_STACK, 3));  // a refused request still resets the save
    engine.save_state_change(0x40000000u | 4u);
    Settle();
    EXPECT_EQ(asker.boxes.size(), 1);

    // idle after a cancel: back to live video (nothing unsaved) or to review
    host.requests.clear();
    engine.cancel_save(QStringLiteral("test"));
    host.regs[0xC100] = 3;
    host.regs[0xE854] = 1;
    engine.save_state_change(0x80000000u);
    EXPECT_TRUE(host.requests.contains("progress:0"));
    EXPECT_TRUE(host.requests.contains("review"));
    EXPECT_FALSE(engine.isUserCancelled());
}

TEST_F(CameraSideSaveTest, AZeroWordIsBusyOnlyOnTheOlderCamera)
{
    for (const bool older : { true, false }) {
        host.vardo = older;
        SaveVideo engine(&host);
        ASSERT_TRUE(engine.PrepXferDialogFromSaveParams(Params(KX_SAVER::JPG_STACK, 1), false, QStringLiteral("t")));
        engine.save_state_change(0x80000000u);
        engine.save_state_change(0);
        EXPECT_EQ(engine.hasSavePollTimer(), older) << older;
        engine.stop_save_state_poll();
    }
}

TEST_F(CameraSideSaveTest, FrameProgressIsCappedNeverGoesBackAndNeedsNoRequest)
{
    host.vardo = false;
    SaveVideo engine(&host);
    ASSERT_TRUE(engine.PrepXferDialogFromSaveParams(Params(KX_SAVER::JPG_STACK, 1), false, QStringLiteral("t")));
    kxProgressDialog* dialog = engine.getXferDialog();
    // without a JSON request (older camera) only the count
    engine.save_frame_progress(7);
    EXPECT_EQ(StatusText(engine), QStringLiteral("Frames saved [7]"));
    ASSERT_TRUE(engine.save_to_camera_json(Params(KX_SAVER::JPG_STACK, 1)));  // 50 frames
    dialog = engine.getXferDialog();
    engine.save_frame_progress(25);
    EXPECT_EQ(StatusText(engine), QStringLiteral("Saved [25] frames of [50]"));
    EXPECT_EQ(dialog->progressValue(), 50);
    engine.save_frame_progress(10);
    EXPECT_EQ(dialog->progressValue(), 50) << "never backwards";
    engine.save_frame_progress(80);
    EXPECT_EQ(StatusText(engine), QStringLiteral("Saved [50] frames of [50]"));
    EXPECT_EQ(dialog->progressValue(), 100);
}

TEST_F(CameraSideSaveTest, AnAutosaveCycleTakesItsRangeFromTheTrigger)
{
    SaveVideo engine(&host);
    struct Row {
        int32_t start, end;
        uint32_t recorded, trigger;
        uint32_t first, last, count;
    };
    const Row rows[] = {
        { -20, 29, 1000, 100, 80, 129, 50 },   // around the trigger
        { -200, 29, 1000, 100, 0, 129, 130 },  // before frame 0: clamped
        { 0, 0, 1000, 100, 100, 100, 0 },      // first = last: as long as the clip (0 frames: too short)
        { 5, 5, 1000, 100, 105, 105, 0 },
        { -10, 40, 20, 10, 0, 19, 20 },        // at most the recorded frames, none past the last
        { -8, 9, 18, 9, 0, 17, 18 },           // a clip one frame late is moved back: the whole recording
        { 30, 40, 20, 10, 9, 19, 11 },         // after the recording: its last frames, as many as chosen
        // A trigger frame past any recording (no negative number): the clip's last frames.
        { -20, 29, 1000, 0xFFFFFFF0u, 950, 999, 50 },
        { INT32_MAX, INT32_MAX, 1000, 0x7FFFFFFFu, 999, 999, 0 },
    };
    for (const Row& row : rows) {
        KX_SAVER::SAVE_PARAMS p = Params(KX_SAVER::JPG_STACK, -1);
        p.clip_start = row.start;
        p.clip_end = row.end;
        engine.setAutosaveConfiguration(p, true, true);
        engine.setFrameCount(4242);
        host.regs[0xC140] = row.recorded;
        host.regs[0xC180] = row.trigger;
        engine.update_autosave_setup();
        EXPECT_EQ(engine.getClipStart(), row.first) << row.start;
        EXPECT_EQ(engine.getClipEnd(), row.last) << row.start;
        EXPECT_EQ(engine.getFrameCount(), row.count ? row.count : 4242u) << "too short leaves the count";
    }
    // first = last with a real clip: the clip's length
    KX_SAVER::SAVE_PARAMS p = Params(KX_SAVER::JPG_STACK, -1);
    p.clip_start = -500;
    p.clip_end = -490;
    engine.setAutosaveConfiguration(p, true, true);
    host.regs[0xC140] = 1000;
    host.regs[0xC180] = 100;
    engine.update_autosave_setup();
    EXPECT_EQ(engine.getClipStart(), 0u);
    EXPECT_EQ(engine.getClipEnd(), 10u);
    EXPECT_EQ(engine.getFrameCount(), 11u);
}

TEST_F(CameraSideSaveTest, ArmingChecksTheGeometryAndNamesWhatChanged)
{
    SaveVideo engine(&host);
    engine.setAutosaveConfiguration(Params(KX_SAVER::JPG_STACK, 1), false, true);
    engine.setAutosaveGeometry(641, 23, 0, 500);
    host.maxFrames = 500;
    ASSERT_TRUE(engine.autosave_start());
    EXPECT_EQ(host.writesTo(0xA050), (std::vector<uint32_t> { 0x80000000u }));
    EXPECT_TRUE(asker.boxes.isEmpty());
    // armed: no check
    host.regs[0xD300] = 640;
    ASSERT_TRUE(engine.autosave_start());
    EXPECT_TRUE(asker.boxes.isEmpty());
    ASSERT_TRUE(engine.autosave_stop());
    EXPECT_EQ(host.writesTo(0xA050).back(), 0u);
    EXPECT_FALSE(engine.isAutosaveEnabled());
    EXPECT_TRUE(engine.isAutosaveConfigured());

    struct Row {
        uint32_t width, height, bits, frames;
        const char* text;
    };
    const Row rows[] = {
        { 640, 24, 0, 500, "\nFrame Width[641] was changed to [640]\nFrame Height[23] was changed to [24]" },
        { 641, 23, 3, 500, "\nFrame Bit Depth was modified" },
        { 641, 23, 0, 400, "\nPartition Size was modified" },
    };
    // the set-up that follows is refused at its first step
    SaveVideo::set_dialog_runner([](SaveDialog&) { return int(QDialog::Rejected); });
    for (const Row& row : rows) {
        asker.boxes.clear();
        host.regs[0xD300] = row.width;
        host.regs[0xD304] = row.height;
        host.regs[0xC020] = row.bits;
        host.maxFrames = row.frames;
        EXPECT_FALSE(engine.autosave_start());
        ASSERT_FALSE(asker.boxes.isEmpty());
        EXPECT_EQ(asker.boxes[0], QStringLiteral("Cam 1: Autosave configuration reset because record information changed:\n")
                                      + QString::fromLatin1(row.text));
    }
    SaveVideo::set_dialog_runner(nullptr);
}

TEST_F(CameraSideSaveTest, AWholeCaptureCountsItsMemoryWhateverTheLimitRegisterHolds)
{
    SaveVideo engine(&host);
    host.blobSize = 20 * 1024 * 1024;
    host.regs[0xD300] = 1024;
    host.regs[0xD304] = 1024;
    host.regs[0xC020] = 48;  // 12 bits packed: 5 pixels in 8 bytes
    host.regs[0xC140] = 10;
    host.regs[0xC01C] = 0;
    uint32_t blobs = 0;
    uint64_t bytes = 0;
    // 10 frames of about 1.6 MiB with their records, not the whole capture: 1 block
    ASSERT_TRUE(engine.calc_blob_count_for_cap(9, blobs, bytes));
    EXPECT_EQ(blobs, 1u);
    // the whole capture: 10 frames of 2 MiB and their records in the memory size
    host.regs[0xC010] = (10u * (2u * 1024 * 1024 + 16u)) / 16u;
    for (const uint32_t limit : { 0u, 1u }) {
        host.regs[0xC07C] = limit;
        ASSERT_TRUE(engine.calc_blob_count_for_cap(10, blobs, bytes));
        EXPECT_EQ(bytes, uint64_t(host.regs[0xC010]) * 16u) << "limit " << limit;
        EXPECT_EQ(blobs, 2u) << "limit " << limit;
    }
    host.regs[0xC07C] = 0;
    host.regs[0xC010] = 0x2000000;  // 512 MiB, no limit
    ASSERT_TRUE(engine.calc_blob_count_for_cap(10, blobs, bytes));
    EXPECT_EQ(bytes, 0x20000000u);
}
