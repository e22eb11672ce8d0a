// Long record against the emulated newer camera, on its command log: arming sets the recording up
// without a dialog, de-arm and keep shows the buffers being written, live video asks for the status
// document, whose pieces the window collects whole (also a NUL before it and after a full piece),
// and the recording opens through the main window; an underflow asks the operator, then completes
// the partial recording (its progress and cancel, a refusal), discards it (partitions freed, the
// leftover removed), or fails without a review frame; a remembered choice and an open de-arm
// question.

#include "CameraAsker.h"
#include "CameraMDI.h"
#include "CameraStream.h"
#include "CameraWindowFixture.h"
#include "CameraWindowHost.h"
#include "KxMemoryPool.h"
#include "KxZZLRUnderflowDlg.h"
#include "SaveAsker.h"
#include "SaveVideo.h"
#include "ScriptedAsker.h"
#include "kxProgressDialog.h"

#include <QCheckBox>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using namespace camera_window_test;
using selvane_test::log_addresses;
using selvane_test::log_values;

namespace {

const QString kIp = QStringLiteral("10.77.0.11");

// The main window as the review sees it: what it was asked to open.
class OpeningHost : public CameraWindowHost {
public:
    OpeningHost() { install(this); }
    ~OpeningHost() override { install(nullptr); }
    QWidget* main_widget() const override { return const_cast<QWidget*>(&main); }
    void change_mdi_child(QWidget*) override {}
    void close_mdi_child(CameraMDI*) override {}
    void reflect_camera_state() override {}
    CameraMDI* get_active_camera() const override { return nullptr; }
    void clear_active_child() override {}
    void show_status_message(const QString&, int) override {}
    QAction* action(const QString&) const override { return nullptr; }
    QMenu* configuration_menu() const override { return nullptr; }
    QList<QAction*> camera_menu_actions() const override { return {}; }
    void enable_zoom_actions(bool) override {}
    void bind_commands(CameraMDI&) override {}
    void unbind_commands(CameraMDI&) override {}
    void connect_closing(CameraMDI&) override {}
    void connect_zoom_buttons(QAbstractButton*, QAbstractButton*) override {}
    bool touch_enabled() const override { return false; }
    bool factory_mode() const override { return false; }
    bool load_file(const QString& path, bool maximize) override
    {
        opened << path + (maximize ? QStringLiteral(" maximized") : QString());
        return true;
    }
    QWidget main;
    QStringList opened;
};

class SaveBoxes : public KX_SAVER::SaveAsker {
public:
    SaveBoxes() { install(this); }
    ~SaveBoxes() override { install(nullptr); }
    void show(Kind, QWidget*, const QString& title, const QString& text) override { boxes << title + ": " + text; }
    QStringList boxes;
};

class LongRecordEmulatedTest : public CameraWindowTest {
protected:
    static void SetUpTestSuite()
    {
        CameraWindowTest::SetUpTestSuite();
        if (!KX_MEMPOOL::KxMemoryPool::PoolExists())
            KX_MEMPOOL::KxMemoryPool::CreateMemoryPool(40, 0x510000, 4);
    }

    void SetUp() override
    {
        ASSERT_TRUE(share.isValid());
        qputenv("SELVANE_SHARE_ROOT", (share.path() + QStringLiteral("/%1")).toUtf8());
        // The recording's frames are as small as the stream's: the file the camera writes at a
        // recording's end (and at an underflow) stays small.
        start_emulator(QJsonObject { { "time_scale", 1.0 }, { "media_root", share.path() },
            { "cameras",
                QJsonArray { QJsonObject { { "address", kIp }, { "generation", "newer" },
                    { "registers", QJsonObject { { "0x0938", 120000 }, { "0xE824", 500 }, { "0xD300", 64 }, { "0xD304", 48 } } },
                    { "lr_buffer_frames", 100 }, { "lr_write_ms", 300 },
                    { "stream", QJsonObject { { "width", 64 }, { "height", 48 }, { "frame_interval_ms", 20 } } } } } } });
        SaveVideo::setZzlrWaitInterval(100);
        window = std::make_unique<CameraMDI>();
        window->get_streamer()->set_timing_scale(0.25);
        connect_hub(true, 0.25);
        window->set_camera_info(record.get());
        ASSERT_TRUE(QTest::qWaitFor([&] { return window->get_camera_state() == CameraMDI::STATE_LIVE_VIDEO; }, 10000));
        // long record on, onto the SD card (the capture-mode page's part)
        ASSERT_TRUE(control({ { "op", "set_register" }, { "address", "0xC7B0" }, { "value", "0x44000000" } }));
        ASSERT_TRUE(QTest::qWaitFor([&] {
            window->start_camera_read_reg(0xC7B0);
            return window->is_long_record_on();
        }, 10000));
        window->set_zzlr_destination("SDCARD", "mmcblk1p1", "/media/sd0", "SDCARD", 1, 16);
    }

    void TearDown() override
    {
        CameraWindowTest::TearDown();
        SaveVideo::setZzlrWaitInterval(0);
        qunsetenv("SELVANE_SHARE_ROOT");
    }

    bool control(QJsonObject request)
    {
        request.insert("camera", kIp);
        return emulator.control(request).value("ok").toBool();
    }
    QJsonObject camera_state() { return emulator.control({ { "op", "state" }, { "camera", kIp } }); }

    // Commands of one kind touching reg after a log position.
    QList<QJsonObject> commands(const char* cmd, uint32_t reg, qint64 after = 0) const
    {
        QList<QJsonObject> out;
        for (const QJsonObject& entry : emulator.log(QStringLiteral("command")))
            if (entry.value("seq").toInteger() > after && entry.value("cmd").toString() == QLatin1StringView(cmd)
                && log_addresses(entry).contains(reg))
                out << entry;
        return out;
    }
    static QByteArray data_of(const QJsonObject& entry) { return QByteArray::fromHex(entry.value("data").toString().toLatin1()); }

    // Arms from live video and waits for ARMED.
    void arm()
    {
        window->do_camera_arm();
        ASSERT_TRUE(QTest::qWaitFor([&] { return window->get_camera_state() == CameraMDI::STATE_ARMED; }, 10000));
    }

    // The long recording's folder on the share.
    QString local(const QString& camera_path) const { return share.path() + "/" + kIp + camera_path; }

    QTemporaryDir share;
    OpeningHost host;
    ScriptedAsker asker;
    SaveBoxes save_boxes;
};

} // namespace

TEST_F(LongRecordEmulatedTest, ARecordingKeptAtDearmIsWrittenThenOpenedFromItsStatus)
{
    // the document is not there yet at the window's first read: it meets a NUL and asks again
    ASSERT_TRUE(control({ { "op", "lr_status" }, { "nul_reads", 1 } }));
    const qint64 before_arm = emulator.last_seq();
    arm();
    EXPECT_TRUE(asker.questions.isEmpty()) << asker.questions.join('\n').toStdString();
    EXPECT_TRUE(asker.dialogs.isEmpty()) << "no save dialog";
    // the status register emptied, then the CAP-stack request with the autosave bit onto the medium
    const QList<QJsonObject> resets = commands("WRITEREG", 0xC0E0, before_arm);
    ASSERT_EQ(resets.size(), 1);
    EXPECT_EQ(log_values(resets[0]).value(log_addresses(resets[0]).indexOf(0xC0E0)), 0u);
    const QList<QJsonObject> requests = commands("WRITEMEM", 0xC0BC, before_arm);
    ASSERT_EQ(requests.size(), 1);
    const QJsonObject request = QJsonDocument::fromJson(data_of(requests[0])).object();
    EXPECT_EQ(request.value("format").toInt(), 10);
    EXPECT_EQ(request.value("dstpath").toString(), "/media/sd0");
    EXPECT_TRUE(request.value("dst_info").toInteger() & 0x04000000) << "autosave bit";
    for (const QJsonObject& comment : commands("WRITEMEM", 0xC2BC, before_arm))
        EXPECT_TRUE(data_of(comment).replace('\0', "").isEmpty()) << "no comment";

    // buffers fill and reach the strip's autosave word
    ASSERT_TRUE(QTest::qWaitFor([&] { return ((window->read_camera_cache(0xA050, nullptr) >> 8) & 0xFF) >= 1; }, 15000));

    // de-arm keeping: the "Saving" dialog follows the buffers being written
    SaveVideo* engine = window->get_save_video();
    ASSERT_TRUE(window->dearm_camera(true, false));
    bool saving_seen = false;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        const kxProgressDialog* saving = engine->getZzlrSavingDialog();
        if (saving && saving->isVisible() && saving->windowTitle() == "Pyrel LR Saving")
            saving_seen = true;
        return window->get_camera_state() == CameraMDI::STATE_LIVE_VIDEO;
    }, 20000));
    EXPECT_TRUE(saving_seen);

    // live video asks for the status; the first file of the recording opens
    const QString folder = local("/media/sd0/LR_0000001");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !host.opened.isEmpty(); }, 10000));
    EXPECT_EQ(host.opened, QStringList { folder + "/0000001.cap maximized" });
    EXPECT_GE(commands("READMEM", 0xC0E0, before_arm).size(), 2) << "a NUL, then the document";
    EXPECT_TRUE(window->windowState() & Qt::WindowMinimized);
    window->zzlr_playback_closing();
    EXPECT_FALSE(window->windowState() & Qt::WindowMinimized);
    EXPECT_EQ(window->get_zzlr_status_processed(), 0u);

    // the same document again in pieces: a read after 511 or 512 bytes meets one NUL; 510 ends it
    struct Row {
        int bytes;
        int reads;
    };
    for (const Row row : { Row { 510, 1 }, Row { 511, 2 }, Row { 512, 2 }, Row { 1100, 3 } }) {
        SCOPED_TRACE(row.bytes);
        host.opened.clear();
        ASSERT_TRUE(control({ { "op", "lr_status" }, { "bytes", row.bytes }, { "now", true } }));
        const qint64 mark = emulator.last_seq();
        window->request_zzlr_status();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !host.opened.isEmpty(); }, 10000));
        EXPECT_EQ(host.opened, QStringList { folder + "/0000001.cap maximized" });
        EXPECT_EQ(commands("READMEM", 0xC0E0, mark).size(), row.reads);
        EXPECT_FALSE(window->is_zzlr_status_retry_pending());
    }
}

namespace {

class UnderflowTest : public LongRecordEmulatedTest {
protected:
    // An underflow after one buffer with two unsaved; the dialog answered by `answer`.
    void record_underflow(std::function<void(KxZZLRUnderflowDlg&)> answer)
    {
        ASSERT_TRUE(control({ { "op", "lr_underflow" }, { "after_buffers", 1 }, { "unsaved", 2 } }));
        asker.runner = [answer](QDialog& dialog) {
            dialog.show();
            answer(static_cast<KxZZLRUnderflowDlg&>(dialog));
            return dialog.result();
        };
        arm();
    }
    static void complete(KxZZLRUnderflowDlg& dialog) { dialog.form().pb_complete->click(); }
    static void discard_all(KxZZLRUnderflowDlg& dialog)
    {
        dialog.form().cb_discard_buffers->click();
        dialog.form().pb_discard->click();
    }
    int32_t underflow_state() const { return window->get_save_video()->getZzlrUnderflowState(); }
};

} // namespace

TEST_F(UnderflowTest, CompletingWritesTheBuffersCountingAHundredEachUntilCancelled)
{
    const qint64 mark = emulator.last_seq();
    record_underflow(&UnderflowTest::complete);
    ASSERT_TRUE(QTest::qWaitFor([&] { return underflow_state() >= 4; }, 30000)) << underflow_state();
    EXPECT_EQ(window->get_camera_state(), CameraMDI::STATE_REVIEW);
    ASSERT_TRUE(QTest::qWaitFor([&] { return underflow_state() == 6; }, 10000)) << "0x8007 accepts it";
    EXPECT_EQ(asker.dialogs, QStringList { "KxZZLRUnderflowDlg" });
    QList<QJsonObject> recovery;
    for (const QJsonObject& entry : commands("WRITEMEM", 0xC0BC, mark))
        if (QJsonDocument::fromJson(data_of(entry)).object().contains("write_buffers"))
            recovery << entry;
    ASSERT_EQ(recovery.size(), 1);
    EXPECT_EQ(QJsonDocument::fromJson(data_of(recovery[0])).object(),
        (QJsonObject { { "write_buffers", true }, { "save_metadata", true } }));
    kxProgressDialog* dialog = window->get_save_video()->getZzlrRecoverDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(window->is_zzlr_underflow_active());
    // the camera writes both buffers: the bar climbs towards 200
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->progressMaximum() == 200 && dialog->progressValue() > 100; }, 20000))
        << dialog->progressMaximum() << " " << dialog->progressValue();
    EXPECT_LE(dialog->progressValue(), 200);
    dialog->cancelDialog();
    ASSERT_TRUE(QTest::qWaitFor([&] { return underflow_state() == 8; }, 10000));
    EXPECT_FALSE(window->is_zzlr_underflow_active());
}

TEST_F(UnderflowTest, ARefusedRecoveryLeavesTheStateRefused)
{
    ASSERT_TRUE(control({ { "op", "recovery_status" }, { "status", 0 } }));
    record_underflow(&UnderflowTest::complete);
    ASSERT_TRUE(QTest::qWaitFor([&] { return underflow_state() == 5; }, 30000)) << underflow_state();
    EXPECT_NE(window->get_save_video()->getZzlrRecoverDialog(), nullptr);
}

TEST_F(UnderflowTest, DiscardingFreesThePartitionsAndTheStatusRemovesTheLeftover)
{
    record_underflow(&UnderflowTest::discard_all);
    ASSERT_TRUE(QTest::qWaitFor([&] { return underflow_state() == 9; }, 30000)) << underflow_state();
    EXPECT_TRUE(window->is_zzlr_partial_discarded());
    EXPECT_TRUE(window->get_zzlr_discard_buffers()) << "remembered";
    ASSERT_TRUE(QTest::qWaitFor([&] { return camera_state().value("partitions").toArray().isEmpty(); }, 10000));
    const QString leftover = camera_state().value("long_record").toObject().value("path").toString();
    ASSERT_FALSE(leftover.isEmpty());
    bool written = false;
    for (const QJsonObject& entry : emulator.log(QStringLiteral("long_record")))
        written = written || (entry.value("what").toString() == "underflow" && entry.value("written").toInt() >= 1);
    EXPECT_TRUE(written) << "a buffer of it reached the medium";
    // the memory emptied, back to live video: the status says 12, DISCARDED, and the leftover goes
    if (window->get_camera_state() == CameraMDI::STATE_REVIEW)
        window->do_camera_live();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->get_zzlr_status_processed() == 12; }, 20000));
    EXPECT_FALSE(QFileInfo::exists(local(leftover)));
    EXPECT_TRUE(QFileInfo(local("/media/sd0")).isDir());
    EXPECT_TRUE(host.opened.isEmpty());
}

TEST_F(UnderflowTest, ARememberedChoiceDiscardsWithoutAsking)
{
    ASSERT_TRUE(control({ { "op", "lr_underflow" }, { "after_buffers", 1 }, { "unsaved", 2 } }));
    arm();
    window->set_zzlr_discard_buffers(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return underflow_state() == 9; }, 30000)) << underflow_state();
    EXPECT_TRUE(asker.dialogs.isEmpty());
}

TEST_F(UnderflowTest, WithoutAReviewFrameNoRecoveryIsSetUp)
{
    // the window takes no frames: the stream is off
    record->auto_live = 0;
    window->get_streamer()->pause();
    record_underflow(&UnderflowTest::complete);
    ASSERT_TRUE(QTest::qWaitFor([&] { return underflow_state() == 3; }, 30000)) << underflow_state();
    EXPECT_EQ(window->get_save_video()->getZzlrWaitCount(), 10u);
    EXPECT_TRUE(asker.dialogs.isEmpty());
    ASSERT_EQ(save_boxes.boxes.size(), 1);
    EXPECT_TRUE(save_boxes.boxes[0].startsWith("Pyrel LR Saving: The storage device could not keep up"));
}

TEST_F(UnderflowTest, AnUnderflowClosesAnOpenDearmQuestion)
{
    ASSERT_TRUE(control({ { "op", "lr_underflow" }, { "after_buffers", 1 }, { "unsaved", 2 } }));
    asker.runner = [](QDialog& dialog) {
        dialog.show();
        static_cast<KxZZLRUnderflowDlg&>(dialog).form().pb_complete->click();
        return dialog.result();
    };
    arm();
    // checked below, once the arm has returned
    asker.while_asking = [&] { static_cast<void>(QTest::qWaitFor([&] { return asker.closed_from_outside; }, 30000)); };
    const qint64 mark = emulator.last_seq();
    window->do_camera_arm();
    EXPECT_TRUE(asker.closed_from_outside);
    EXPECT_EQ(asker.questions.size(), 1);
    for (const QJsonObject& entry : commands("WRITEREG", 0xD310, mark))
        EXPECT_NE(log_values(entry).value(0), 0x40u) << "Cancel keeps nothing";
    EXPECT_TRUE(QTest::qWaitFor([&] { return underflow_state() >= 4; }, 20000));
}
