// The snapshot: the dialog's media buttons from 0xC068, the camera-side request (tag, command
// word, the state polled until idle) against the emulated cameras with the JPEG they write, a late
// acknowledge of the command, a camera error shown and a second try, the PC file, and the camera
// window's command around the dialog.
#include "CameraAsker.h"
#include "CameraWindowFixture.h"
#include "SaveSnapshot.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QImageReader>
#include <QJsonDocument>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include <cstring>

#include <gtest/gtest.h>

using namespace camera_window_test;

namespace {

// Runs the snapshot dialog by a script and keeps the boxes.
class SnapshotAsker final : public CameraAsker {
public:
    SnapshotAsker() { install(this); }
    ~SnapshotAsker() override { install(nullptr); }
    QMessageBox::StandardButton ask(QWidget*, QMessageBox::Icon, const QString&, const QString&, QMessageBox::StandardButtons,
        QMessageBox::StandardButton fallback) override
    {
        return fallback;
    }
    void tell(QWidget*, QMessageBox::Icon, const QString&, const QString& text) override { boxes << text; }
    void tell_detail(QWidget*, QMessageBox::Icon, const QString&, const QString& text, const QString& informative) override
    {
        boxes << text + QLatin1Char('|') + informative;
    }
    int exec(QDialog& dialog) override
    {
        dialogs << dialog.objectName();
        return runner ? runner(dialog) : int(QDialog::Rejected);
    }
    QString save_file_name(QWidget*, const QString&, const QString&, const QString&) override { return file_name; }

    std::function<int(QDialog&)> runner;
    QStringList dialogs;
    QStringList boxes;
    QString file_name;
};

template <typename T> T* child(QDialog& dialog, const char* name)
{
    return dialog.findChild<T*>(QLatin1StringView(name));
}

void press_ok(QDialog& dialog)
{
    child<QDialogButtonBox>(dialog, "buttonBox")->button(QDialogButtonBox::Ok)->click();
}

class SaveSnapshotTest : public CameraWindowTest {
protected:
    void start(const char* generation, const QString& more = {}, double ack_scale = 0.25)
    {
        ASSERT_TRUE(media_root.isValid());
        const QString media = QLatin1StringView(generation) == QLatin1StringView("older")
            ? QStringLiteral(R"({"sd": true, "ssd": false, "usb": true})")
            : QStringLiteral(R"({"sdcard": [{"name": "mmcblk1p1", "label": "SD", "mountdir": "/media/sd0", "devsize": 6.4e10, "avail": 1e9}],
                  "nvme": [{"name": "nvme0n1p1", "label": "", "mountdir": "", "devsize": 1e12, "avail": 1e9}],
                  "usb": [{"name": "sda1", "label": "STICK", "mountdir": "/media/usb0", "devsize": 3.2e10, "avail": 1e9}]})");
        const QString json = QStringLiteral(R"({"time_scale": 1.0, "cameras": [{"address": "10.77.0.11", "generation": "%1",
            "user_name": "cam7", "media_root": "%2", "media": %3%4}]})")
                                 .arg(QLatin1StringView(generation), media_root.path(), media, more);
        QJsonParseError error;
        const QJsonDocument config = QJsonDocument::fromJson(json.toUtf8(), &error);
        ASSERT_FALSE(config.isNull()) << error.errorString().toStdString();
        start_emulator(config.object());
        connect_hub(false, ack_scale);
        window->set_camera_info(record.get());
        window->start_camera_read_reg(SaveSnapshot::REG_MEDIA_FLAGS);
        bool fresh = false;
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                window->read_camera_cache(SaveSnapshot::REG_MEDIA_FLAGS, &fresh);
                return fresh;
            },
            3000));
    }

    // The WRITEREG / WRITEMEM commands of the snapshot registers since mark, as "C29C:<text>" and
    // "C290=<word>".
    QStringList snapshot_writes(qint64 mark) const
    {
        QStringList writes;
        for (const QJsonObject& entry : emulator.log(QStringLiteral("command"))) {
            if (entry.value("seq").toInteger() <= mark)
                continue;
            const QString cmd = entry.value("cmd").toString();
            const QList<uint32_t> addresses = selvane_test::log_addresses(entry);
            if (cmd == QLatin1StringView("WRITEMEM") && addresses.value(0) == SaveSnapshot::REG_TAG)
                writes << QStringLiteral("C29C:") + QString::fromLatin1(QByteArray::fromHex(entry.value("data").toString().toLatin1()).toPercentEncoding());
            else if (cmd == QLatin1StringView("WRITEREG") && addresses.contains(SaveSnapshot::REG_IMAGE_DESTINATION))
                writes << QStringLiteral("C290=%1").arg(
                    selvane_test::log_values(entry).value(addresses.indexOf(SaveSnapshot::REG_IMAGE_DESTINATION)), 0, 16);
        }
        return writes;
    }

    int state_reads(qint64 mark) const
    {
        int reads = 0;
        for (const QJsonObject& entry : emulator.log(QStringLiteral("command")))
            if (entry.value("seq").toInteger() > mark && entry.value("cmd").toString() == QLatin1StringView("READREG")
                && selvane_test::log_addresses(entry).contains(SaveSnapshot::REG_SAVE_STATE))
                ++reads;
        return reads;
    }

    // Runs the dialog: the medium and options chosen, OK pressed, the end waited for.
    int run_camera_snapshot(const char* medium, const QString& tag, bool camera_name, int wait_ms = 5000)
    {
        SaveSnapshot dialog(window.get());
        child<QRadioButton>(dialog, medium)->setChecked(true);
        child<QCheckBox>(dialog, "chk_cam_name")->setChecked(camera_name);
        child<QCheckBox>(dialog, "chk_tag_name")->setChecked(!tag.isEmpty());
        if (!tag.isEmpty())
            child<QLineEdit>(dialog, "eb_tag_label")->setText(tag);
        dialog.show();
        press_ok(dialog);
        // the caller checks the result the dialog ended with
        static_cast<void>(
            QTest::qWaitFor([&] { return dialog.result() == QDialog::Accepted && !dialog.isVisible(); }, wait_ms));
        return dialog.result();
    }

    QTemporaryDir media_root;
    SnapshotAsker asker;
};

} // namespace

TEST_F(SaveSnapshotTest, MediaWordChoosesTheButtonsOnBothGenerations)
{
    for (const char* generation : { "older", "newer" }) {
        SCOPED_TRACE(generation);
        if (QLatin1StringView(generation) == QLatin1StringView("newer")) {
            window.reset();
            hub.reset();
            emulator.stop();
        }
        start(generation);
        EXPECT_EQ(window->read_camera_cache(SaveSnapshot::REG_MEDIA_FLAGS, nullptr) & 0x7, 0b101u);
        SaveSnapshot dialog(window.get());
        EXPECT_TRUE(child<QRadioButton>(dialog, "rb_sdcard")->isEnabled());
        EXPECT_FALSE(child<QRadioButton>(dialog, "rb_ssd")->isEnabled());
        EXPECT_TRUE(child<QRadioButton>(dialog, "rb_usb")->isEnabled());
        EXPECT_TRUE(child<QRadioButton>(dialog, "rb_pc")->isChecked());
        EXPECT_FALSE(child<QGroupBox>(dialog, "camera_options")->isEnabled());
        child<QRadioButton>(dialog, "rb_usb")->setChecked(true);
        EXPECT_TRUE(child<QGroupBox>(dialog, "camera_options")->isEnabled());
    }
    // a picture of the dialog to look at ($SELVANE_SHOT_DIR or <build>/explorer-shot)
    SaveSnapshot dialog(window.get());
    QImage picture(320, 240, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb(x * 255 / 320, y * 255 / 240, 128));
    dialog.set_pixmap(QPixmap::fromImage(picture));
    child<QRadioButton>(dialog, "rb_sdcard")->setChecked(true);
    child<QCheckBox>(dialog, "chk_tag_name")->setChecked(true);
    dialog.show();
    dialog.force_a_resize();
    const QString folder = qEnvironmentVariable("SELVANE_SHOT_DIR", QStringLiteral(SELVANE_SHOT_DIR));
    QDir().mkpath(folder);
    EXPECT_TRUE(dialog.grab().save(folder + QStringLiteral("/snapshot-dialog.png")));
}

// The tag goes first, then the command word; the camera's JPEG is named by the options.
TEST_F(SaveSnapshotTest, CameraSnapshotWritesTagAndWordAndTheFileLands)
{
    start("newer", QStringLiteral(R"(, "media": {"sdcard": [{"name": "a", "label": "", "mountdir": "/media/sd0", "devsize": 1e9, "avail": 1e9}],
        "nvme": [{"name": "b", "label": "", "mountdir": "/media/nvme0", "devsize": 1e9, "avail": 1e9}], "usb": []})"));
    const struct {
        const char* medium;
        const char* tag;
        bool camera_name;
        QStringList writes;
        const char* file;
    } cases[] = {
        { "rb_ssd", "run_1", true, { "C29C:run_1%00", "C290=70000201" }, "/media/nvme0/DCIM/100tervk/cam7_run_1_000001.jpg" },
        { "rb_sdcard", "", false, { "C290=10000101" }, "/media/sd0/DCIM/100tervk/kx_000001.jpg" },
        { "rb_sdcard", "run_1", false, { "C29C:run_1%00", "C290=30000101" }, "/media/sd0/DCIM/100tervk/run_1_000001.jpg" },
        { "rb_sdcard", "", true, { "C290=50000101" }, "/media/sd0/DCIM/100tervk/cam7_000001.jpg" },
    };
    for (const auto& one : cases) {
        SCOPED_TRACE(one.file);
        const qint64 mark = emulator.last_seq();
        EXPECT_EQ(run_camera_snapshot(one.medium, QLatin1StringView(one.tag), one.camera_name), int(QDialog::Accepted));
        EXPECT_EQ(snapshot_writes(mark).join(' ').toStdString(), one.writes.join(' ').toStdString());
        QImageReader jpeg(media_root.path() + QLatin1StringView(one.file));
        EXPECT_EQ(jpeg.format(), QByteArray("jpeg")) << jpeg.errorString().toStdString();
    }
    EXPECT_TRUE(asker.boxes.isEmpty()) << asker.boxes.join('\n').toStdString();
}

TEST_F(SaveSnapshotTest, BusyStateIsPolledUntilIdle)
{
    start("older", QStringLiteral(R"(, "snapshot_reads": 3)"));
    const qint64 mark = emulator.last_seq();
    EXPECT_EQ(run_camera_snapshot("rb_sdcard", {}, false), int(QDialog::Accepted));
    EXPECT_EQ(state_reads(mark), 4) << "three busy answers, then idle";
    EXPECT_TRUE(QFile::exists(media_root.path() + QStringLiteral("/media/sdcard/DCIM/100tervk/kx_000001.jpg")));
}

// The command's acknowledge comes after the first state read was asked for: that answer is not
// the end of the story, the dialog asks again and still closes by itself. A late acknowledge keeps
// the read behind the command (one message at a time); a command the camera refuses a few times
// waits for its retries while the state read goes out before it and is answered first. The
// window's own status refresh (it reads 0xC298 too, every 4.9 s) is moved out of the way: only
// the dialog's own reads may bring it to its end.
TEST_F(SaveSnapshotTest, LateAcknowledgeOfTheCommandStillEndsInIdle)
{
    struct SlowRefresh {
        SlowRefresh() { CameraMDI::set_default_refresh_period(30000); }
        ~SlowRefresh() { CameraMDI::set_default_refresh_period(0); }
    } slow_refresh;
    start("newer", {}, 1.0);
    const struct {
        const char* what;
        QJsonObject rule;
    } cases[] = {
        { "acknowledge delayed by 400 ms", { { "action", "delay" }, { "delay_ms", 400 } } },
        { "command refused four times", { { "action", "status" }, { "status", "0x8006" }, { "count", 4 } } },
    };
    for (const auto& one : cases) {
        SCOPED_TRACE(one.what);
        QJsonObject rule = one.rule;
        rule.insert("op", "fault");
        rule.insert("camera", "10.77.0.11");
        rule.insert("command", "WRITEREG");
        rule.insert("address", "0xC290");
        ASSERT_TRUE(emulator.control(rule).value("ok").toBool());
        EXPECT_EQ(run_camera_snapshot("rb_sdcard", {}, false, 10000), int(QDialog::Accepted));
        ASSERT_TRUE(emulator.control({ { "op", "clear_faults" }, { "camera", "10.77.0.11" } }).value("ok").toBool());
    }
    EXPECT_TRUE(asker.boxes.isEmpty()) << asker.boxes.join('\n').toStdString();
}

// A camera error is shown; the dialog stays; the next OK tries again from an idle camera.
TEST_F(SaveSnapshotTest, CameraErrorIsShownAndTheNextOkTriesAgain)
{
    start("newer");
    ASSERT_TRUE(emulator.control({ { "op", "snapshot_fault" }, { "camera", "10.77.0.11" }, { "errno", 28 } }).value("ok").toBool());
    SaveSnapshot dialog(window.get());
    child<QRadioButton>(dialog, "rb_usb")->setChecked(true);
    dialog.show();
    press_ok(dialog);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !asker.boxes.isEmpty(); }, 5000));
    EXPECT_EQ(asker.boxes.join('\n').toStdString(), QStringLiteral("Unable to save the snapshot.|The error code is: 28 (%1)")
                                                        .arg(QString::fromLocal8Bit(std::strerror(28)))
                                                        .toStdString());
    EXPECT_TRUE(dialog.snapshot_failed());
    QTest::qWait(300);
    EXPECT_TRUE(dialog.isVisible()) << "the dialog waits for the operator";
    EXPECT_EQ(dialog.result(), int(QDialog::Rejected));

    const qint64 mark = emulator.last_seq();
    press_ok(dialog);
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.result() == QDialog::Accepted; }, 5000));
    EXPECT_FALSE(dialog.snapshot_failed());
    EXPECT_EQ(snapshot_writes(mark).join(' ').toStdString(), "C290=10000401");
    EXPECT_TRUE(QFile::exists(media_root.path() + QStringLiteral("/media/usb0/DCIM/100tervk/kx_000001.jpg")));
    EXPECT_EQ(asker.boxes.size(), 1);
}

// A missing medium (the SSD is not mounted) is the camera's ENOENT, and its state is idle again
// once read.
TEST_F(SaveSnapshotTest, MissingMediumReportsAndReturnsToIdle)
{
    start("newer");
    window->set_snapshot_pending(true); // the state words are a snapshot's
    window->write_camera_register(SaveSnapshot::REG_IMAGE_DESTINATION, 0x10000201u);
    const auto state = [&] {
        return emulator.control({ { "op", "get_register" }, { "camera", "10.77.0.11" }, { "address", "0xC298" } }).value("value").toInteger();
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return state() == 0x40000002; }, 3000));
    window->start_camera_read_reg(SaveSnapshot::REG_SAVE_STATE);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->read_camera_cache(SaveSnapshot::REG_SAVE_STATE, nullptr) == 0x40000002u; }, 3000));
    EXPECT_EQ(state(), 0x80000000) << "read once, then idle";
}

TEST_F(SaveSnapshotTest, PcSnapshotIsAJpegOfTheImageAndAFailureKeepsTheDialog)
{
    start("newer");
    QTemporaryDir pc;
    ASSERT_TRUE(pc.isValid());
    QImage picture(320, 240, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    {
        SaveSnapshot dialog(window.get());
        dialog.set_pixmap(QPixmap::fromImage(picture));
        asker.file_name = pc.filePath(QStringLiteral("shot.jpg"));
        press_ok(dialog);
        EXPECT_EQ(dialog.result(), int(QDialog::Accepted));
        QProcess identify;
        identify.start(QStringLiteral("identify"), { QStringLiteral("-format"), QStringLiteral("%m %wx%h"), asker.file_name });
        ASSERT_TRUE(identify.waitForFinished(10000));
        EXPECT_EQ(QString::fromUtf8(identify.readAllStandardOutput()).trimmed(), QStringLiteral("JPEG 320x240"));
    }
    {
        SaveSnapshot dialog(window.get());
        dialog.set_pixmap(QPixmap::fromImage(picture));
        asker.file_name = pc.filePath(QStringLiteral("missing/folder/shot.jpg"));
        dialog.show();
        press_ok(dialog);
        EXPECT_EQ(asker.boxes.join('\n').toStdString(), QStringLiteral("Unable to save the snapshot to '%1'.|").arg(asker.file_name).toStdString());
        EXPECT_TRUE(dialog.isVisible());
        asker.file_name.clear(); // cancelled file dialog: nothing happens
        press_ok(dialog);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(asker.boxes.size(), 1);
    }
}

// The window's command: the camera is told, and the dialog gets the picture on display (none here).
TEST_F(SaveSnapshotTest, SnapshotCommandWithoutAPictureOrAStream)
{
    start("older");
    const qint64 mark = emulator.last_seq();
    bool empty_image = false;
    asker.runner = [&](QDialog& dialog) {
        empty_image = static_cast<SaveSnapshot&>(dialog).image().isNull();
        return int(QDialog::Rejected);
    };
    window->do_camera_snapshot();
    EXPECT_EQ(asker.dialogs, QStringList { QStringLiteral("SaveSnapshot") });
    EXPECT_TRUE(empty_image);
    QTest::qWait(300);
    EXPECT_EQ(snapshot_writes(mark).join(' ').toStdString(), "C290=8000000");
    EXPECT_EQ(state_reads(mark), 0);
}
