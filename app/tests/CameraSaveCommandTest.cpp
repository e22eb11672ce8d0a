// The Save command of a reviewing camera window, against both emulated cameras: the main window's
// Save action opens the save dialog (answered by the test), the save runs and writes its output with
// the metadata files (read by Python's configparser and struct), the next dialog brings the choices
// back, the camera's heartbeat is long during the save, a save onto a camera medium is asked of the
// camera and followed to its end, and a packed frame of another size ends a DUZ save with the error box.
// The per-frame records file of a save is the camera's records of the range byte for byte, and the
// XML document converted from it is checked by xmllint and ElementTree. A one-frame JPEG save has
// its metadata files beside its image, and one it cannot write is shown as a frame's error. Saves
// onto a camera medium that fail are reported once and leave the next save free. Autosave is set up from the main window:
// to a PC folder (AVI, JPEG stacks, CAP sessions) it saves each triggered recording and arms the
// camera again, holding the armed camera's word back; onto the camera's medium the camera saves by
// itself; two grouped cameras take turns; an autosaved video takes the render scene's size.

#include "CameraWindowTestSupport.h"

#include "CameraSaveTypesSupport.h"
#include "CameraStream.h"
#include "KxInternal.h"
#include "KxSaveParams.h"
#include "LogCapture.h"
#include "MultiCamDock.h"
#include "OutputsTestSupport.h"
#include "PathRepository.h"
#include "SaveAsker.h"
#include "SaveDialog.h"
#include "SaveVideo.h"
#include "SelectItemDlg.h"
#include "SelectItemDlgForm.h"
#include "kxOverlay.h"
#include "kxProgressDialog.h"
#include "ScriptedAsker.h"
#include "ui_SaveDialog.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTimer>
#include <QtEndian>

#include <algorithm>
#include <array>
#include <optional>

using namespace camera_window_app_test;

namespace {
// the names of this file apart from those of the sources it is compiled with
namespace camera_save_command_test {

const QString OLDER = QStringLiteral("10.77.0.11");
const QString NEWER = QStringLiteral("10.77.0.12");
const QString kChecker = QStringLiteral(SAVE_TEST_SOURCE_DIR "/metadata_files_check.py");

// A reviewing window's stream intervals are shortened twofold: a save's frame watch gives up after
// about 5 s without a frame. (Twentyfold, half a second, was too short on two loaded cores: the
// older camera's first frame comes after its request's register writes, some 200 ms alone, and a
// starved machine adds seconds.) The sanitizer builds run several times slower, and the bound of
// an autosaved recording's save grows there.
constexpr double kReviewTimingScale = 0.5;
#if defined(__SANITIZE_THREAD__) || defined(__SANITIZE_ADDRESS__)
constexpr int kRecordingSavedMs = 90000;
#else
constexpr int kRecordingSavedMs = 30000;
#endif

// Two cameras, each holding a recording of 40 frames of 160 x 120; the newer one's image memory
// (0xC010) small enough that a whole-capture session is a few blocks.
const char* const kCameras = R"json({
    "time_scale": 1.0,
    "cameras": [
        {"address": "10.77.0.11", "generation": "older", "held_recording": true,
         "stream": {"width": 160, "height": 120, "frame_interval_ms": 3, "capture_frames": 40},
         "registers": {"0xD300": 160, "0xD304": 120,
                       "0xC040": 288, "0xC044": 224, "0xC048": 200}},
        {"address": "10.77.0.12", "generation": "newer", "held_recording": true,
         "stream": {"width": 160, "height": 120, "frame_interval_ms": 3, "capture_frames": 40},
         "registers": {"0xD300": 160, "0xD304": 120, "0xC010": 786432,
                       "0xC040": 320, "0xC044": 256, "0xC048": 192}}
    ]})json";

// Two cameras whose image memory holds 30 frames of 160 x 120, the trigger in the middle: each
// triggered recording is short.
const char* const kAutosaveCameras = R"json({
    "time_scale": 1.0,
    "cameras": [
        {"address": "10.77.0.11", "generation": "older", "reboot_ms": 300,
         "stream": {"width": 160, "height": 120, "frame_interval_ms": 3},
         "registers": {"0xD300": 160, "0xD304": 120, "0xC01C": 0, "0xC010": 36200}},
        {"address": "10.77.0.12", "generation": "newer", "reboot_ms": 300,
         "stream": {"width": 160, "height": 120, "frame_interval_ms": 3},
         "registers": {"0xD300": 160, "0xD304": 120, "0xC01C": 0, "0xC010": 36200}}
    ]})json";

// The save boxes, written down instead of shown.
class NoticeAsker final : public KX_SAVER::SaveAsker {
public:
    NoticeAsker() { install(this); }
    ~NoticeAsker() override { install(nullptr); }
    NoticeAsker(const NoticeAsker&) = delete;
    NoticeAsker& operator=(const NoticeAsker&) = delete;
    void show(Kind, QWidget*, const QString& title, const QString& text) override
    {
        notices << title + QLatin1Char('|') + text;
    }
    QStringList notices;
};

// What a test does in the save dialog.
struct Answer {
    int type = KX_SAVER::AVI;
    QString folder;
    QString tag;
    bool cfg = true;
    bool pfmd = true;
    bool xml = true;
    bool camera_medium = false;
    // burn the view's overlays in (where the dialog offers it)
    bool overlay = false;
    bool accept = true;
    // frames left out at the start and at the end of the offered range
    int trim_start = 0;
    int trim_end = 0;
    // the end set to the start: one frame
    bool one_frame = false;
    // the JPEG quality set in the dialog (0: the one it offers)
    int jpeg_quality = 0;
};

// What the dialog showed when it opened.
struct Shown {
    QStringList types;
    int type = -1;
    QString folder;
    QString tag;
    bool tag_on = false;
    bool cfg = false;
    bool pfmd = false;
    bool xml = false;
};

class CameraSaveCommandTest : public CameraWindowAppTest, public ::testing::WithParamInterface<bool> {
protected:
    static void SetUpTestSuite()
    {
        // an autosaved partition's session (CAP) arrives as one block of some hundred KiB
        if (!KX_MEMPOOL::KxMemoryPool::PoolExists())
            KX_MEMPOOL::KxMemoryPool::CreateMemoryPool(40, 0x100000, 5);
        CameraWindowAppTest::SetUpTestSuite();
    }

    static bool older() { return GetParam(); }
    static QString camera_ip() { return older() ? OLDER : NEWER; }

    void SetUp() override
    {
        CameraWindowAppTest::SetUp();
        ASSERT_TRUE(out.isValid());
        QSettings().setValue(QStringLiteral("SaveSettings/autodownload_metadata"), false);
        SaveDialog::set_folder_chooser([this](QWidget*, const QString&, const QString&) { return answer.folder; });
        SaveVideo::set_dialog_runner([this](SaveDialog& d) { return run_dialog(d); });
    }

    void TearDown() override
    {
        SaveVideo::set_dialog_runner(nullptr);
        SaveDialog::set_folder_chooser(nullptr);
        CameraWindowAppTest::TearDown();
    }

    int run_dialog(SaveDialog& d)
    {
        Ui::SaveDialog* f = d.form();
        // as exec does: the dialog hears the camera's answers; a newer camera's dialog takes its
        // choices once the camera's media list has arrived
        if (!d.initialised)
            d.init_controls(true);
        if (!d.camera_connected)
            d.connect_camera();
        const bool for_older = dialog_older.value_or(older());
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return for_older ? f->frm_control->isEnabled() : !d.camera_connected; }, 10000));
        Shown now;
        for (int i = 0; i < f->cb_save_type->count(); ++i)
            now.types << f->cb_save_type->itemText(i);
        now.type = f->cb_save_type->currentData().toInt();
        now.folder = f->txt_path->text();
        now.tag = f->eb_tag_label->text();
        now.tag_on = f->chk_tag_name->isChecked();
        now.cfg = f->cb_metadata_cfg->isChecked();
        now.pfmd = f->chk_pfmd->isChecked();
        now.xml = f->chk_xml->isChecked();
        shown << now;
        // SELVANE_SHOT_DIR: a picture of the screen with the dialog over the camera window (for a
        // look under Xvfb)
        if (const QByteArray folder = qgetenv("SELVANE_SHOT_DIR"); !folder.isEmpty()) {
            d.show();
            QTest::qWait(400);
            QApplication::primaryScreen()->grabWindow(0).save(
                QString::fromLocal8Bit(folder) + QStringLiteral("/save-dialog-%1.png").arg(shown.size()));
            d.hide();
        }
        if (!answer.accept)
            return int(QDialog::Rejected);
        if (answer.camera_medium) {
            // the camera's own media, as the dialog lists them from the camera
            EXPECT_TRUE(QTest::qWaitFor([&] { return f->cb_devices->count() > 0 && f->rb_devices->isEnabled(); }, 5000));
            f->rb_devices->click();
            f->cb_devices->setCurrentIndex(0);
            EXPECT_NE(d.get_dest_type(), SaveDialog::DEST_PC);
        } else {
            f->pb_browse->click();
        }
        const int index = f->cb_save_type->findData(answer.type);
        EXPECT_GE(index, 0) << "type " << answer.type << " not offered: " << now.types.join('|').toStdString();
        f->cb_save_type->setCurrentIndex(index);
        if (answer.jpeg_quality > 0)
            f->spin_jpeg->setValue(answer.jpeg_quality);
        f->chk_cam_name->setChecked(false);
        f->chk_tag_name->setChecked(!answer.tag.isEmpty());
        f->eb_tag_label->setText(answer.tag);
        f->cb_metadata_cfg->setChecked(answer.cfg);
        f->chk_pfmd->setChecked(answer.pfmd);
        f->chk_xml->setChecked(answer.xml);
        if (f->chk_overlay->isEnabled())
            f->chk_overlay->setChecked(answer.overlay);
        f->spin_clip_start->setValue(f->spin_clip_start->minimum() + answer.trim_start);
        f->spin_clip_end->setValue(answer.one_frame ? f->spin_clip_start->value()
                                                    : f->spin_clip_end->maximum() - answer.trim_end);
        d.accept();
        return int(QDialog::Accepted);
    }

    // Both cameras live, then the tested one reviewing its recording, bound to the main window.
    CameraMDI* open_review()
    {
        log_to_stderr_when_asked();
        start(kCameras, { OLDER, NEWER });
        for (const QString& ip : { OLDER, NEWER }) {
            CameraMDI* each = open(ip, true);
            if (!each || !wait_controlling(ip)
                || !QTest::qWaitFor([&] { return each->get_camera_state() == CameraMDI::STATE_LIVE_VIDEO; }, 5000)) {
                ADD_FAILURE() << "no live camera " << ip.toStdString();
                return nullptr;
            }
            if (ip == camera_ip())
                camera = each;
        }
        QSignalSpy ready(camera, &CameraMDI::review_panel_ready_to_go);
        const qint64 review_started = emulator.last_seq();
        camera->do_camera_review();
        // (bounded generously: the sanitizer builds are slow; a window that went away ends the test)
        // The review has also shown its frame (a single frame asked of the camera, with the stream
        // format written): a slow build may ask for it after the test's own requests have begun.
        if (!QTest::qWaitFor([&] { return !camera || camera->get_camera_state() == CameraMDI::STATE_REVIEW; }, 10000)
            || !QTest::qWaitFor([&] { return !camera || !ready.isEmpty(); }, 15000)
            || !QTest::qWaitFor([&] { return !camera || camera->get_capture_record().size() == 648; }, 10000)
            || !QTest::qWaitFor([&] {
                   return !camera
                       || (!written(camera_ip(), 0xC294, review_started).isEmpty() && !camera->is_single_frame_pending());
               }, 10000)
            || !camera) {
            ADD_FAILURE() << "the camera window did not reach review with its capture record";
            return nullptr;
        }
        camera->get_streamer()->set_timing_scale(kReviewTimingScale);
        // the main window's commands reach the window with the keyboard focus
        window->activateWindow();
        QApplication::setActiveWindow(window);
        window->mdi_area()->setActiveSubWindow(window->find_camera_window(camera_key(camera_ip())));
        camera->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
        return camera;
    }

    // The main window's Save action; true when the save ended (finished or reported) in time.
    bool press_save(int timeout_ms = 20000)
    {
        finished = std::make_unique<QSignalSpy>(camera, &CameraMDI::save_finished);
        errors = std::make_unique<QSignalSpy>(camera, &CameraMDI::save_error_reported);
        timeouts = std::make_unique<QSignalSpy>(camera, &CameraMDI::save_timeout);
        save_started = emulator.last_seq();
        QAction* save = window->findChild<QAction*>(QStringLiteral("action_save"));
        if (!save) {
            ADD_FAILURE() << "no Save action";
            return false;
        }
        save->setEnabled(true);
        save->trigger();
        return QTest::qWaitFor(
            [&] { return !finished->isEmpty() || !errors->isEmpty() || !timeouts->isEmpty(); }, timeout_ms);
    }

    // The next capture record the camera hands out is the crafted one of the metadata checker.
    void serve_crafted_record()
    {
        control({ { "op", "serve_record" }, { "camera", camera_ip() },
            { "bytes", QString::fromLatin1(save_test::recordBytes(save_test::craftedRecord(older())).toHex()) } });
    }

    QString check_metadata(const QStringList& args) const
    {
        return save_test::runPython(kChecker, args);
    }

    // The record blocks of the camera's last per-frame records transfer (mode 7) after seq, as
    // SHA-256 digests in the order they were sent.
    QStringList record_block_digests(qint64 after) const
    {
        QStringList digests;
        bool records = false;
        for (const QJsonObject& e : emulator.log(QStringLiteral("stream"))) {
            if (e.value("camera").toString() != camera_ip() || e.value("seq").toInteger() <= after)
                continue;
            const QString event = e.value("event").toString();
            if (event == QLatin1String("start")) {
                records = e.value("mode").toInt() == 7;
                if (records)
                    digests.clear();
            } else if (records && event == QLatin1String("frame_sent") && !e.contains("format")
                && e.value("number").toInteger() > 0) {
                // (blocks are numbered from 1: a live picture whose sending ended after the switch
                // has number 0, a picture of a transfer its format)
                digests << e.value("digest").toString();
            }
        }
        return digests;
    }

    // The per-frame records file holds exactly the camera's records of first..last: the blocks the
    // camera streamed (128 records each), each record numbered with its frame, the crafted word 1
    // in the crafted frame's record. Then the XML document beside it: complete (its conversion runs
    // in a thread of its own), well-formed for xmllint, and read by the checker. Empty when right.
    std::string check_records_and_xml(const QString& pm, const QString& xml, uint32_t first, uint32_t last,
        const QString& gains)
    {
        QFile file(pm);
        if (!file.open(QIODevice::ReadOnly))
            return "no per-frame records file " + pm.toStdString();
        const QByteArray records = file.readAll();
        const int size = older() ? 32 : 64;
        if (records.size() != qsizetype(last - first + 1) * size)
            return "per-frame records file of " + std::to_string(records.size()) + " bytes";
        QStringList digests;
        for (qsizetype at = 0; at < records.size(); at += 128 * size)
            digests << QString::fromLatin1(
                QCryptographicHash::hash(records.mid(at, 128 * size), QCryptographicHash::Sha256).toHex());
        if (const QStringList sent = record_block_digests(save_started); digests != sent)
            return "the records file is not what the camera streamed: " + digests.join(' ').toStdString() + " / "
                + sent.join(' ').toStdString();
        const auto word = [&](uint32_t frame, int index) {
            const char* at = records.constData() + qsizetype(frame - first) * size + 4 * index;
            return older() ? qFromBigEndian<uint32_t>(at) : qFromLittleEndian<uint32_t>(at);
        };
        for (uint32_t frame = first; frame <= last; ++frame)
            if (word(frame, 3) != frame)
                return "record " + std::to_string(frame - first) + " is frame " + std::to_string(word(frame, 3));
        if (kCraftedFrame < first || kCraftedFrame > last || word(kCraftedFrame, 1) != 0x83100005u)
            return "no crafted record in the range";

        if (!QTest::qWaitFor([&] {
                QFile doc(xml);
                return doc.open(QIODevice::ReadOnly) && doc.readAll().trimmed().endsWith("</TervikMetadata>");
            }, 10000))
            return "no complete XML document " + xml.toStdString();
        if (const QString lint = save_test::xmllint(xml); !lint.isEmpty())
            return lint.toStdString();
        return check_metadata({ QStringLiteral("--pm"), pm, QStringLiteral("--xml"), xml, QStringLiteral("--older"),
            QString::number(older()), QStringLiteral("--first"), QString::number(first), QStringLiteral("--last"),
            QString::number(last), QStringLiteral("--gains"), gains, QStringLiteral("--crafted-frame"),
            QString::number(kCraftedFrame - first) })
            .toStdString();
    }

    // The recording's frame whose per-frame record the camera serves with word 1 0x83100005 (IRIG
    // lock, sync mode 3, time state 1, 5 microseconds).
    static constexpr uint32_t kCraftedFrame = 3;
    void craft_frame_record()
    {
        control({ { "op", "record_words" }, { "camera", camera_ip() }, { "frame", int(kCraftedFrame) },
            { "words", QJsonObject { { "1", "0x83100005" } } } });
    }

    // ---- autosave ----

    // Both cameras of kAutosaveCameras live, the tested one bound to the main window.
    void open_autosave_cameras()
    {
        start(kAutosaveCameras, { OLDER, NEWER });
        for (const QString& ip : { OLDER, NEWER }) {
            CameraMDI* each = open(ip, true);
            ASSERT_NE(each, nullptr);
            ASSERT_TRUE(wait_controlling(ip));
            ASSERT_TRUE(QTest::qWaitFor([&] { return each->get_camera_state() == CameraMDI::STATE_LIVE_VIDEO; }, 10000));
            // (the stream's own time-outs unscaled: the first frame of a save may be slow under load;
            // live pictures once the stream's link is negotiated)
            ASSERT_TRUE(wait_for_picture(each, 20000)) << ip.toStdString();
            windows[ip] = each;
        }
        camera = windows[camera_ip()];
        window->activateWindow();
        QApplication::setActiveWindow(window);
        window->mdi_area()->setActiveSubWindow(window->find_camera_window(camera_key(camera_ip())));
        camera->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
    }

    // A register as the emulated camera holds it.
    uint32_t reg(uint32_t address, const QString& ip = {})
    {
        return uint32_t(control({ { "op", "get_register" }, { "camera", ip.isEmpty() ? camera_ip() : ip },
                                    { "address", QStringLiteral("0x%1").arg(address, 0, 16) } })
                .value("value")
                .toInteger());
    }

    // The emulator's autosave lines of one camera after seq ("pc", "metadata", "done").
    QList<QJsonObject> autosave_log(const QString& what, qint64 after, const QString& ip = {}) const
    {
        QList<QJsonObject> found;
        for (const QJsonObject& e : emulator.log(QStringLiteral("autosave")))
            if (e.value("camera").toString() == (ip.isEmpty() ? camera_ip() : ip) && e.value("what").toString() == what
                && e.value("seq").toInteger() > after)
                found << e;
        return found;
    }

    // The cameras opened and the tested camera's autosave set up to this PC's folder (a JPEG stack
    // on the older camera, AVI on the newer), without the metadata files.
    void set_up_pc_autosave()
    {
        log_to_stderr_when_asked();
        ASSERT_NO_FATAL_FAILURE(open_autosave_cameras());
        answer.folder = out.path();
        answer.type = older() ? KX_SAVER::JPG_STACK : KX_SAVER::AVI;
        answer.cfg = answer.pfmd = answer.xml = false;
        ASSERT_NO_FATAL_FAILURE(set_up_autosave());
    }

    // The set-up (the dialog answered with `answer`): through the main window's action for the
    // tested camera, else as the action does for that camera's window. The camera's autosave is on.
    void set_up_autosave(const QString& ip = {})
    {
        const QString at = ip.isEmpty() ? camera_ip() : ip;
        const int dialogs = shown.size();
        if (ip.isEmpty()) {
            autosave_set_up = emulator.last_seq();
            QAction* setup = window->findChild<QAction*>(QStringLiteral("action_autosave_setup"));
            ASSERT_NE(setup, nullptr);
            setup->setEnabled(true);
            setup->trigger();
        } else {
            windows[at]->do_autosave_setup();
        }
        ASSERT_EQ(shown.size(), dialogs + 1) << "the set-up shows the save dialog";
        ASSERT_TRUE(windows[at]->is_autosave_setup());
        ASSERT_TRUE(QTest::qWaitFor([&] { return (reg(0xA050, at) & 0x80000000u) != 0; }, 10000));
    }

    void press_arm()
    {
        QAction* arm = window->findChild<QAction*>(QStringLiteral("action_arm"));
        ASSERT_NE(arm, nullptr);
        arm->setEnabled(true);
        arm->trigger();
    }

    // Waits for the camera to be armed with some frames before the trigger, then triggers it.
    void trigger_when_armed(int recording, const QString& ip = {})
    {
        const QString at = ip.isEmpty() ? camera_ip() : ip;
        ASSERT_TRUE(QTest::qWaitFor([&] { return reg(0xE854, at) == 2 && reg(0xC08C, at) >= 5; }, 10000))
            << at.toStdString() << " recording " << recording << ": state " << reg(0xE854, at);
        ASSERT_TRUE(control({ { "op", "trigger" }, { "camera", at } }).value("ok").toBool());
    }

    // Reads the camera's autosave word (0xA050) once more from the camera, as the window's reads of
    // it go: true once the window has handled the answer, and so every answer to the reads of the
    // word sent before (the camera answers them in order).
    bool autosave_word_handled()
    {
        const uint32_t ip = camera_key(camera_ip());
        std::optional<uint16_t> request;
        bool done = false;
        // (queued after the window's own handling of the answer; the receiver's end drops what is left)
        const QObject receiver;
        QObject::connect(hub(), &KX_comm::read_request_done, &receiver,
            [&](uint32_t at, uint32_t, quint16 id, bool) { done = done || (at == ip && request && id == *request); },
            Qt::QueuedConnection);
        hub()->invalidate_cache(ip, 0xA050);
        hub()->start_read_reg(ip, 0xA050, &request);
        return request.has_value() && QTest::qWaitFor([&] { return done; }, 10000);
    }

    // The tested camera's window as the main window holds it now; null while there is none.
    CameraMDI* window_now() const
    {
        QMdiSubWindow* sub = window->find_camera_window(camera_key(camera_ip()));
        return sub ? qobject_cast<CameraMDI*>(sub->widget()) : nullptr;
    }

    // The tested camera's window `old` has gone (closed by the operator or by the program): the
    // window opened next on the camera (by the camera list, or by `reopen`) becomes the tested one,
    // live and bound to the main window.
    void wait_next_window(const QPointer<CameraMDI>& old, bool reopen)
    {
        ASSERT_TRUE(QTest::qWaitFor([&] { return old.isNull() || window_now() != old; }, 15000)) << "the window stayed";
        if (reopen) {
            // (the camera list takes the released camera back after its hold-off)
            const CameraDock* dock = window->camera_dock();
            ASSERT_TRUE(QTest::qWaitFor([&] {
                for (int i = 0; i < dock->camera_count(); ++i)
                    if (dock->camera_at(i)->ip_addr == camera_key(camera_ip()))
                        return dock->camera_at(i)->offline == 0;
                return false;
            }, 15000)) << "the camera list did not show the camera again";
            camera = open(camera_ip(), true);
        }
        else
            ASSERT_TRUE(QTest::qWaitFor([&] { return (camera = window_now()) != nullptr && camera != old; }, 20000))
                << "no window opened after the restart";
        ASSERT_NE(camera, nullptr);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return camera && !camera->is_offline() && camera->get_camera_state() == CameraMDI::STATE_LIVE_VIDEO; },
            15000));
        // (a save asks the stream for frames once its link is negotiated: live pictures)
        ASSERT_TRUE(wait_for_picture(camera, 20000));
        windows[camera_ip()] = camera;
        window->activateWindow();
        QApplication::setActiveWindow(window);
        window->mdi_area()->setActiveSubWindow(window->find_camera_window(camera_key(camera_ip())));
        camera->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
    }

    // Waits for the emulator to count `count` recordings of the camera done after the set-up.
    void wait_done(int count, const QString& ip = {})
    {
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return autosave_log(QStringLiteral("done"), autosave_set_up, ip).size() >= count; },
            kRecordingSavedMs))
            << (ip.isEmpty() ? camera_ip() : ip).toStdString() << ": recording " << count - 1
            << " was not saved and re-armed; " << save_asker.notices.join('\n').toStdString() << '\n'
            << window_asker.notices.join('\n').toStdString();
    }

    QTemporaryDir out;
    QPointer<CameraMDI> camera;
    QMap<QString, QPointer<CameraMDI>> windows;
    qint64 autosave_set_up = 0;
    Answer answer;
    // the generation of the camera whose dialog runs (the tested one's when not set)
    std::optional<bool> dialog_older;
    QList<Shown> shown;
    qint64 save_started = 0;
    std::unique_ptr<QSignalSpy> finished, errors, timeouts;
    ScriptedAsker window_asker;
    NoticeAsker save_asker;
};

TEST_P(CameraSaveCommandTest, SaveFromTheMenuWritesTheOutputAndItsMetadataAndRemembersTheChoices)
{
    ASSERT_NE(open_review(), nullptr);
    // the capture record the save downloads is the crafted one, one frame's per-frame record too;
    // the display gains are the camera's (1.000, 1.500 and 0.004 in the metadata text and the XML)
    serve_crafted_record();
    craft_frame_record();
    set_register(camera_ip(), 0xC040, 0x100);
    set_register(camera_ip(), 0xC044, 0x180);
    set_register(camera_ip(), 0xC048, 0x001); // the record says 0x105: the camera's own gains win
    // earlier saves' files take the first numbers
    for (const char* name : { "x_000000.avi", "x_000001.txt" }) {
        QFile taken(out.filePath(QLatin1String(name)));
        ASSERT_TRUE(taken.open(QIODevice::WriteOnly));
    }
    answer.folder = out.path();
    answer.tag = QStringLiteral("x");

    ASSERT_TRUE(press_save()) << window_asker.notices.join('\n').toStdString();
    ASSERT_EQ(shown.size(), 1) << "the Save action opens the dialog once";
    EXPECT_EQ(finished->size(), 1) << window_asker.notices.join('\n').toStdString()
                                   << save_asker.notices.join('\n').toStdString();
    EXPECT_TRUE(errors->isEmpty());
    EXPECT_TRUE(shown[0].types.contains(QStringLiteral("AVI")));
    // the camera kept its control through the save on a long heartbeat, and got the usual one back
    QList<uint32_t> heartbeat;
    (void)QTest::qWaitFor([&] { return (heartbeat = written(camera_ip(), 0x0938, save_started)).size() >= 2; }, 3000);
    ASSERT_GE(heartbeat.size(), 2) << (heartbeat.isEmpty() ? 0 : heartbeat.first());
    EXPECT_EQ(heartbeat.first(), 30000u);
    EXPECT_EQ(heartbeat.last(), 10000u);
    EXPECT_FALSE(written(camera_ip(), 0xD314, save_started).isEmpty()) << "the frames were asked for";
    // the XML option asks for the per-frame records from now on
    EXPECT_TRUE(QSettings().value(QStringLiteral("SaveSettings/autodownload_metadata")).toBool());

    const QString stem = out.filePath(QStringLiteral("x_000002"));
    ASSERT_TRUE(QFileInfo(stem + QStringLiteral(".avi")).size() > 0)
        << "the next free number; " << QDir(out.path()).entryList().join(' ').toStdString();
    ASSERT_TRUE(QFileInfo::exists(stem + QStringLiteral(".txt")));
    ASSERT_TRUE(QFileInfo::exists(stem + QStringLiteral(".cfg")));
    SaveVideo* engine = camera->get_save_video();
    ASSERT_NE(engine, nullptr);
    const uint32_t clip_start = engine->getClipStart();
    const uint32_t clip_end = engine->getClipEnd();
    const QString first = QString::number(clip_start);
    const QString last = QString::number(clip_end);
    EXPECT_EQ(check_metadata({ QStringLiteral("--txt"), stem + QStringLiteral(".txt"), QStringLiteral("--cfg"),
                  stem + QStringLiteral(".cfg"), QStringLiteral("--first"), first, QStringLiteral("--last"), last,
                  QStringLiteral("--codec"), QStringLiteral("raw=0|codec=MJPEG"), QStringLiteral("--gains"),
                  QStringLiteral("256,384,1") })
                  .toStdString(),
        "");
    EXPECT_EQ(check_records_and_xml(stem + QStringLiteral(".pm"), stem + QStringLiteral(".xml"), clip_start,
                  clip_end, QStringLiteral("256,384,1")),
        "");

    // The next Save brings back the type, folder, tag and boxes; cancelling it starts nothing.
    answer.accept = false;
    const qint64 before = emulator.last_seq();
    selvane_test::LogCapture cancel_log;
    EXPECT_FALSE(press_save(1500));
    EXPECT_EQ(cancel_log.count(KX_LOG::Level::Error, QStringLiteral("save_recording")), 0) << "a cancel is no failure";
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[1].type, int(KX_SAVER::AVI));
    EXPECT_EQ(QDir::cleanPath(shown[1].folder), QDir::cleanPath(out.path()));
    EXPECT_TRUE(shown[1].tag_on);
    EXPECT_EQ(shown[1].tag, QStringLiteral("x"));
    EXPECT_TRUE(shown[1].cfg);
    EXPECT_TRUE(shown[1].pfmd);
    EXPECT_TRUE(shown[1].xml);
    for (const uint32_t mode : written(camera_ip(), 0xD314, before))
        EXPECT_NE(mode & 0xF, 3u) << "no transfer";

    // A stack of part of the recording gets its four metadata files in its folder.
    answer.accept = true;
    answer.type = KX_SAVER::BMP_STACK;
    answer.trim_start = 2;
    answer.trim_end = 5;
    serve_crafted_record();
    set_register(camera_ip(), 0xC048, 0x105); // 1.020 in the text and the XML
    ASSERT_TRUE(press_save());
    EXPECT_EQ(finished->size(), 1) << window_asker.notices.join('\n').toStdString()
                                   << save_asker.notices.join('\n').toStdString()
                                   << QDir(out.path()).entryList().join(' ').toStdString();
    // one counter across types: the stack's folder takes the first number that no folder and no file beside it
    // holds (x_000000.avi, x_000001.txt and x_000002.avi with its metadata are there)
    const QString folder = out.filePath(QStringLiteral("x_000003"));
    EXPECT_TRUE(QFileInfo(folder).isDir()) << QDir(out.path()).entryList().join(" ").toStdString();
    EXPECT_FALSE(QDir(folder).entryList({ QStringLiteral("*.bmp") }, QDir::Files).isEmpty());
    EXPECT_EQ(check_metadata({ QStringLiteral("--txt"), folder + QStringLiteral("/metadata.txt"),
                  QStringLiteral("--cfg"), folder + QStringLiteral("/metadata.cfg"), QStringLiteral("--first"),
                  QString::number(engine->getClipStart()), QStringLiteral("--last"),
                  QString::number(engine->getClipEnd()), QStringLiteral("--codec"), QStringLiteral("raw=0|codec=BMP"),
                  QStringLiteral("--gains"), QStringLiteral("256,384,261") })
                  .toStdString(),
        "");
    EXPECT_EQ(engine->getClipStart(), clip_start + 2);
    EXPECT_EQ(engine->getClipEnd(), clip_end - 5);
    EXPECT_EQ(check_records_and_xml(folder + QStringLiteral("/metadata.pm"), folder + QStringLiteral("/metadata.xml"),
                  engine->getClipStart(), engine->getClipEnd(), QStringLiteral("256,384,261")),
        "");
}

// The metadata text and the XML document carry the display gains the camera shows with, as the
// camera window holds them, not the capture record's (1.000, 1.500, 1.020). The display page reads
// them when the window becomes its camera (older 1.125, 0.875, 0.781; newer 1.250, 1.000, 0.750).
// The save reads the newer camera's again as it starts, so their later values (1.312, 1.062,
// 0.812) are written; the older camera's it does not read itself, and the ones the window holds
// are written. (A window that never got all three writes the record's: the save engine's own tests.)
TEST_P(CameraSaveCommandTest, TheMetadataFilesCarryTheDisplayGainsTheWindowHolds)
{
    ASSERT_NE(open_review(), nullptr);
    serve_crafted_record();
    craft_frame_record();
    answer.folder = out.path();
    answer.tag = QStringLiteral("g");
    answer.type = KX_SAVER::BMP_STACK;
    const std::array<uint32_t, 3> held = older() ? std::array<uint32_t, 3> { 288, 224, 200 }
                                                  : std::array<uint32_t, 3> { 320, 256, 192 };
    ASSERT_TRUE(QTest::qWaitFor([&] { return camera->read_camera_cache(0xC040, nullptr) == held[0]
        && camera->read_camera_cache(0xC044, nullptr) == held[1]
        && camera->read_camera_cache(0xC048, nullptr) == held[2]; }, 5000))
        << "the display page reads the gains of the window's camera";
    if (!older()) {
        set_register(camera_ip(), 0xC040, 336);
        set_register(camera_ip(), 0xC044, 272);
        set_register(camera_ip(), 0xC048, 208);
    }
    ASSERT_TRUE(press_save());
    EXPECT_EQ(finished->size(), 1) << window_asker.notices.join('\n').toStdString();
    SaveVideo* engine = camera->get_save_video();
    ASSERT_NE(engine, nullptr);
    const QString folder = out.filePath(QStringLiteral("g_000000"));
    const QString gains = older() ? QStringLiteral("288,224,200") : QStringLiteral("336,272,208");
    EXPECT_EQ(check_metadata({ QStringLiteral("--txt"), folder + QStringLiteral("/metadata.txt"),
                  QStringLiteral("--cfg"), folder + QStringLiteral("/metadata.cfg"), QStringLiteral("--first"),
                  QString::number(engine->getClipStart()), QStringLiteral("--last"),
                  QString::number(engine->getClipEnd()), QStringLiteral("--codec"), QStringLiteral("raw=0|codec=BMP"),
                  QStringLiteral("--gains"), gains })
                  .toStdString(),
        "");
    EXPECT_EQ(check_records_and_xml(folder + QStringLiteral("/metadata.pm"), folder + QStringLiteral("/metadata.xml"),
                  engine->getClipStart(), engine->getClipEnd(), gains),
        "");
}

// A one-frame JPEG save (Start = End) writes its image beside the folder name, without a folder:
// its metadata files lie beside the image under its name, and nothing is logged as an error. A
// metadata file that cannot be written (a folder holds its name) ends the save with the error box
// that names the file, and no frames are asked for; the text file is written by the window's own
// step, the per-frame records after their download.
TEST_P(CameraSaveCommandTest, AOneFrameJpegSaveHasItsMetadataBesideTheImageOrShowsWhyNot)
{
    ASSERT_NE(open_review(), nullptr);
    serve_crafted_record();
    craft_frame_record();
    answer.folder = out.path();
    answer.tag = QStringLiteral("one");
    answer.type = KX_SAVER::JPG_STACK;
    answer.trim_start = int(kCraftedFrame);
    answer.one_frame = true;
    const std::array<uint32_t, 3> held = older() ? std::array<uint32_t, 3> { 288, 224, 200 }
                                                  : std::array<uint32_t, 3> { 320, 256, 192 };
    ASSERT_TRUE(QTest::qWaitFor([&] { return camera->read_camera_cache(0xC040, nullptr) == held[0]
        && camera->read_camera_cache(0xC044, nullptr) == held[1]
        && camera->read_camera_cache(0xC048, nullptr) == held[2]; }, 5000));
    const QString gains = QStringLiteral("%1,%2,%3").arg(held[0]).arg(held[1]).arg(held[2]);
    const auto listing = [&] {
        return QDir(out.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).join(' ').toStdString();
    };
    {
        selvane_test::LogCapture log;
        ASSERT_TRUE(press_save());
        EXPECT_EQ(finished->size(), 1) << window_asker.notices.join('\n').toStdString()
                                       << save_asker.notices.join('\n').toStdString();
        EXPECT_TRUE(errors->isEmpty());
        const QStringList error_lines = log.lines().filter(QRegularExpression(QStringLiteral("^ERROR ")));
        EXPECT_TRUE(error_lines.isEmpty()) << error_lines.join('\n').toStdString();
    }
    SaveVideo* engine = camera->get_save_video();
    ASSERT_NE(engine, nullptr);
    ASSERT_EQ(engine->getClipStart(), kCraftedFrame);
    ASSERT_EQ(engine->getClipEnd(), kCraftedFrame);
    const QString stem = out.filePath(QStringLiteral("one_%1").arg(kCraftedFrame, 7, 10, QLatin1Char('0')));
    EXPECT_FALSE(QFileInfo::exists(out.filePath(QStringLiteral("one_000000")))) << "no folder: " << listing();
    EXPECT_GT(QFileInfo(stem + QStringLiteral(".jpg")).size(), 0) << listing();
    EXPECT_EQ(check_metadata({ QStringLiteral("--txt"), stem + QStringLiteral(".txt"), QStringLiteral("--cfg"),
                  stem + QStringLiteral(".cfg"), QStringLiteral("--first"), QString::number(kCraftedFrame),
                  QStringLiteral("--last"), QString::number(kCraftedFrame), QStringLiteral("--codec"),
                  QStringLiteral("raw=0|codec=JPEG"), QStringLiteral("--gains"), gains })
                  .toStdString(),
        "") << listing();
    EXPECT_EQ(check_records_and_xml(stem + QStringLiteral(".pm"), stem + QStringLiteral(".xml"), kCraftedFrame,
                  kCraftedFrame, gains),
        "");

    for (const char* blocked : { ".txt", ".pm" }) {
        SCOPED_TRACE(blocked);
        window_asker.notices.clear();
        answer.tag = QStringLiteral("blocked") + QLatin1String(blocked).mid(1);
        const QString at
            = out.filePath(answer.tag + QStringLiteral("_%1").arg(kCraftedFrame, 7, 10, QLatin1Char('0')));
        ASSERT_TRUE(QDir().mkpath(at + QLatin1String(blocked)));
        serve_crafted_record();
        ASSERT_TRUE(press_save());
        EXPECT_EQ(errors->size(), 1);
        EXPECT_TRUE(finished->isEmpty());
        const QStringList box = window_asker.notices.filter(QStringLiteral("An error has occurred while saving."));
        EXPECT_EQ(box.size(), 1) << window_asker.notices.join('\n').toStdString();
        EXPECT_TRUE(box.value(0).contains(at + QLatin1String(blocked))) << box.value(0).toStdString();
        for (const uint32_t mode : written(camera_ip(), 0xD314, save_started))
            EXPECT_NE(mode & 0xF, 3u) << "no frames asked for";
        EXPECT_FALSE(QFileInfo::exists(at + QStringLiteral(".jpg"))) << listing();
    }
}

// A one-frame JPEG save whose frame does not come the first time (the camera skips it once): the
// window asks for it again, and the frame sent again is written under the same one-frame name
// beside the folder name as its metadata files, not into a folder of that name.
TEST_P(CameraSaveCommandTest, AOneFrameJpegWhoseFrameIsSentAgainLiesBesideItsMetadata)
{
    ASSERT_NE(open_review(), nullptr);
    answer.folder = out.path();
    answer.tag = QStringLiteral("late");
    answer.type = KX_SAVER::JPG_STACK;
    answer.trim_start = int(kCraftedFrame);
    answer.one_frame = true;
    // (no per-frame records: their transfer's first block carries number 1 as well)
    answer.pfmd = answer.xml = false;
    ASSERT_TRUE(control({ { "op", "stream_fault" }, { "camera", camera_ip() }, { "action", "skip" }, { "number", 1 }, { "step", false } })
                    .value("ok")
                    .toBool());
    const auto listing = [&] {
        return QDir(out.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).join(' ').toStdString();
    };
    selvane_test::LogCapture log;
    ASSERT_TRUE(press_save(30000)) << window_asker.notices.join('\n').toStdString();
    ASSERT_TRUE(emulator.wait_for_log(
        [](const QJsonObject& e) { return e.value("event").toString() == "frame_skipped"; }, 1000, save_started).has_value())
        << "the camera sent the frame the first time";
    EXPECT_EQ(finished->size(), 1) << window_asker.notices.join('\n').toStdString()
                                   << save_asker.notices.join('\n').toStdString() << " " << listing();
    EXPECT_TRUE(errors->isEmpty());
    const QStringList error_lines = log.lines().filter(QRegularExpression(QStringLiteral("^ERROR ")));
    EXPECT_TRUE(error_lines.isEmpty()) << error_lines.join('\n').toStdString();
    const QString stem = out.filePath(QStringLiteral("late_%1").arg(kCraftedFrame, 7, 10, QLatin1Char('0')));
    EXPECT_GT(QFileInfo(stem + QStringLiteral(".jpg")).size(), 0) << listing();
    EXPECT_TRUE(QFileInfo::exists(stem + QStringLiteral(".txt"))) << listing();
    EXPECT_TRUE(QFileInfo::exists(stem + QStringLiteral(".cfg"))) << listing();
    EXPECT_EQ(QDir(out.path()).entryList({ QStringLiteral("*.jpg") }, QDir::Files).size(), 1) << listing();
    EXPECT_TRUE(QDir(out.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty()) << "no folder: " << listing();

    // A one-frame BMP save's frame sent again is named in its folder as a first copy is.
    answer.tag = QStringLiteral("bmp");
    answer.type = KX_SAVER::BMP_STACK;
    ASSERT_TRUE(control({ { "op", "stream_fault" }, { "camera", camera_ip() }, { "action", "skip" }, { "number", 1 }, { "step", false } })
                    .value("ok")
                    .toBool());
    ASSERT_TRUE(press_save(30000)) << window_asker.notices.join('\n').toStdString();
    ASSERT_TRUE(emulator.wait_for_log(
        [](const QJsonObject& e) { return e.value("event").toString() == "frame_skipped"; }, 1000, save_started).has_value());
    EXPECT_EQ(finished->size(), 1) << window_asker.notices.join('\n').toStdString();
    const QString folder = out.filePath(QStringLiteral("bmp_000000"));
    EXPECT_EQ(QDir(folder).entryList({ QStringLiteral("*.bmp") }, QDir::Files),
        QStringList { QStringLiteral("kx_%1.bmp").arg(kCraftedFrame, 7, 10, QLatin1Char('0')) })
        << QDir(folder).entryList(QDir::Files).join(' ').toStdString();
}

TEST_P(CameraSaveCommandTest, ACapPartitionSaveAsksForTheSessionAtOnce)
{
    if (older())
        GTEST_SKIP() << "sessions are the newer generation's";
    ASSERT_NE(open_review(), nullptr);
    answer.folder = out.path();
    answer.tag = QStringLiteral("cap");
    answer.type = KX_SAVER::CAP_PARTITION;
    answer.cfg = answer.pfmd = answer.xml = false;
    // the session takes the camera a moment to prepare; its size follows the capture and memory
    // registers as the window has them
    camera->get_streamer()->set_timing_scale(0.4);
    set_register(camera_ip(), 0xC07C, 1);
    for (const uint32_t reg : { 0xC07Cu, 0xC140u, 0xC010u })
        camera->start_camera_read_reg(reg);
    ASSERT_TRUE(QTest::qWaitFor([&] { return camera->read_camera_cache(0xC07C, nullptr) == 1
        && camera->read_camera_cache(0xC140, nullptr) == 40; }, 3000));
    ASSERT_TRUE(press_save(30000));
    // what the Save command decides: no capture record first, the session at once (how the session's
    // blocks are received and written is the save path's own, tested with it)
    EXPECT_TRUE(written(camera_ip(), 0xC2A0, save_started).isEmpty()) << "no capture record is fetched first";
    EXPECT_TRUE(written(camera_ip(), 0xD314, save_started).contains(8u)) << "the session";
    EXPECT_FALSE(written(camera_ip(), 0xD314, save_started).contains(3u)) << "no frame range";
}

// A CAP save is sized from the camera's registers; the camera goes offline while the save waits
// for one of them. The wait ends with the camera (not at its own bound), the save is refused with
// its box, and the window closes only after the save's call has returned (the sanitizer build sees
// no use of the freed window).
TEST_P(CameraSaveCommandTest, ACameraGoneOfflineWhileACapSaveWaitsForItsSizeClosesTheWindowAfterTheWait)
{
    if (older())
        GTEST_SKIP() << "sessions are the newer generation's";
    ASSERT_NE(open_review(), nullptr);
    answer.folder = out.path();
    answer.tag = QStringLiteral("gone");
    answer.type = KX_SAVER::CAP_PARTITION;
    answer.cfg = answer.pfmd = answer.xml = false;
    // the capture's length (0xC140) is asked of the camera, which no longer answers its reads
    ASSERT_TRUE(control({ { "op", "fault" }, { "camera", camera_ip() }, { "command", "READREG" },
                            { "address", "0xC140" }, { "action", "drop" } })
                    .value("ok")
                    .toBool());
    const uint32_t ip = camera_key(camera_ip());
    hub()->invalidate_cache(ip, 0xC140);
    SaveVideo* engine = camera->get_save_video();
    // the wait's own bound is out of reach: only the camera's going offline ends it (else, after
    // the watch's 400 further turns, the test ends it as a time-out of the read would)
    SaveVideo::setRegisterWaitBound(600000);
    const auto bound_back = qScopeGuard([] { SaveVideo::setRegisterWaitBound(0); });
    bool lost = false;
    int turns_after = 0;
    bool ended_by_test = false;
    QTimer watch;
    watch.setInterval(5);
    QObject::connect(&watch, &QTimer::timeout, &watch, [&] {
        if (!camera || !engine->isAwaitingRegisters())
            return;
        if (lost) {
            if (++turns_after == 400) {
                ended_by_test = true;
                engine->read_timed_out(0xC140);
            }
            return;
        }
        // as the camera list does when the camera falls silent
        lost = true;
        window->camera_dock()->mark_camera_offline(ip);
        hub()->set_offline(ip, true);
    });
    watch.start();
    QAction* save = window->findChild<QAction*>(QStringLiteral("action_save"));
    ASSERT_NE(save, nullptr);
    save->setEnabled(true);
    save->trigger();
    watch.stop();
    EXPECT_TRUE(lost) << "the save did not wait for the camera";
    EXPECT_FALSE(ended_by_test) << "the wait did not end when the camera went offline";
    EXPECT_TRUE(QTest::qWaitFor([&] { return camera.isNull(); }, 10000)) << "the window did not close";
    ASSERT_EQ(save_asker.notices.size(), 1) << save_asker.notices.join('\n').toStdString();
    EXPECT_TRUE(save_asker.notices[0].contains(QStringLiteral("did not report the size"))) << save_asker.notices[0].toStdString();
}

// Whose progress dialog has been shown (the widgets' show events).
class ShownWatcher : public QObject {
public:
    ShownWatcher() { qApp->installEventFilter(this); }
    ~ShownWatcher() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (event->type() == QEvent::Show && object->inherits("kxProgressDialog"))
            shown.insert(object);
        return false;
    }
    QSet<QObject*> shown;
};

TEST_P(CameraSaveCommandTest, ACameraMediumSaveRunsOnTheCameraWhileTheDialogFollowsIt)
{
    ASSERT_NE(open_review(), nullptr);
    // the save asks the camera for another JPEG quality than its own, which comes back after it
    const uint32_t quality_before = reg(0xC0AC);
    answer.jpeg_quality = quality_before == 85 ? 86 : 85;
    const ShownWatcher dialogs;
    // 40 frames at 20 a second: the camera's save outlasts the window's first polls of its state
    // (at the default 200 a second it can end before the first one is due)
    if (!older())
        set_register(camera_ip(), 0xE824, 20);
    answer.camera_medium = true;
    answer.folder = out.path();
    answer.tag = QStringLiteral("cam");
    answer.type = KX_SAVER::JPG_STACK;
    answer.cfg = answer.pfmd = answer.xml = false;
    // the PC folder the camera's saves went to before
    QTemporaryDir pc;
    SAVE_DLG::PathRepository::savePath(camera->get_ip_addr(), pc.path());
    press_save(1); // the window reports no end of its own: the camera saves
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(save_asker.notices.isEmpty()) << save_asker.notices.join('\n').toStdString();
    const auto started = emulator.wait_for_log(
        [&](const QJsonObject& e) { return e.value("kind").toString() == "camera_save"; }, 15000, save_started);
    ASSERT_TRUE(started.has_value()) << "no request reached the camera";
    EXPECT_FALSE(started->contains("error")) << QJsonDocument(*started).toJson().toStdString();
    EXPECT_EQ(started->value("format").toInt(), 1);
    EXPECT_EQ(started->value("tag").toString(), QStringLiteral("cam"));
    if (older()) {
        // the registers in order, the command word last
        QList<uint32_t> order;
        for (const QJsonObject& e : commands(camera_ip(), QStringLiteral("WRITEREG"), save_started))
            for (const uint32_t reg : selvane_test::log_addresses(e))
                if (reg == 0xC2B4 || reg == 0xA054 || reg == 0xC2B8 || reg == 0xA058 || reg == 0xC294 || reg == 0xC290)
                    order << reg;
        EXPECT_EQ(order, (QList<uint32_t> { 0xC2B4, 0xA054, 0xC2B8, 0xA058, 0xC294, 0xC290 }));
    } else {
        // one JSON document, as Python reads it: sorted keys, no MP4 keys, the tag
        QString text;
        for (const QJsonObject& e : commands(camera_ip(), QStringLiteral("WRITEMEM"), save_started))
            if (selvane_test::log_addresses(e).contains(0xC0BC))
                text = QString::fromLatin1(QByteArray::fromHex(e.value("data").toString().toLatin1()));
        ASSERT_FALSE(text.isEmpty());
        QProcess python;
        python.setProcessChannelMode(QProcess::MergedChannels);
        python.start(QStringLiteral("/usr/bin/python3"), { QStringLiteral("-c"), QStringLiteral(
            "import json,sys\n"
            "t=sys.argv[1]\nd=json.loads(t)\n"
            "assert list(d)==sorted(d), list(d)\n"
            "assert t.startswith('{\\n    '), t[:8]\n"
            "assert 'h264_speed' not in d and d['tag']=='cam' and d['format']==1\n"
            "assert d['dst_info'] & 0x20000000 and d['frame_count']==d['frame_end']-d['frame_start']+1\n"
            "print('ok')\n"), text });
        ASSERT_TRUE(python.waitForFinished(30000));
        const QString checked = QString::fromUtf8(python.readAll());
        EXPECT_EQ(checked.trimmed(), QStringLiteral("ok")) << checked.toStdString();
    }
    const auto ended = emulator.wait_for_log(
        [&](const QJsonObject& e) { return e.value("kind").toString() == "camera_save_end"; }, 20000, save_started);
    ASSERT_TRUE(ended.has_value());
    EXPECT_EQ(ended->value("outcome").toString(), QStringLiteral("saved"));
    EXPECT_GT(ended->value("files").toArray().size(), 0);
    // the window follows the camera to its idle word: the dialog, shown while the camera saved,
    // goes; the quality comes back
    SaveVideo* engine = camera->get_save_video();
    ASSERT_TRUE(QTest::qWaitFor([&] { return engine->getLastSaveState() == 0x80000000u && !engine->hasSavePollTimer()
        && engine->getXferDialog() && !engine->getXferDialog()->isVisible(); }, 10000))
        << std::hex << engine->getLastSaveState() << " poll " << engine->hasSavePollTimer() << " dialog "
        << (engine->getXferDialog() ? (engine->getXferDialog()->isVisible() ? "shown" : "hidden") : "none");
    EXPECT_TRUE(dialogs.shown.contains(engine->getXferDialog())) << "the progress dialog followed the camera's save";
    // the quality goes back with the idle word's handling: its write may still be on its way
    const QList<uint32_t> asked { uint32_t(answer.jpeg_quality), quality_before };
    EXPECT_TRUE(QTest::qWaitFor([&] { return written(camera_ip(), 0xC0AC, save_started) == asked; }, 20000))
        << "the camera's JPEG quality is restored; written: " << ::testing::PrintToString(written(camera_ip(), 0xC0AC, save_started));
    if (!older()) {
        EXPECT_FALSE(commands(camera_ip(), QStringLiteral("READREG"), save_started).isEmpty());
        bool polled = false;
        for (const QJsonObject& e : commands(camera_ip(), QStringLiteral("READREG"), save_started))
            polled = polled || selvane_test::log_addresses(e).contains(0xC298);
        EXPECT_TRUE(polled) << "the save state is polled";
    }
    // no transfer to the PC
    for (const uint32_t mode : written(camera_ip(), 0xD314, save_started))
        EXPECT_TRUE((mode & 0xF) != 3 && (mode & 0xF) != 8) << "stream mode " << mode;
    EXPECT_TRUE(QDir(out.path()).isEmpty());

    // The next Save offers the medium again, but its path field holds the PC folder, not the
    // medium's path on the camera.
    answer.accept = false;
    press_save(1);
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(QDir::cleanPath(shown[1].folder), QDir::cleanPath(pc.path()));
}

// An AVI save cancelled part way: the file holds the frames written before the cancel, and its
// metadata text, per-frame records and XML document (written before the frames) describe those
// frames, not every frame asked for.
TEST_P(CameraSaveCommandTest, ACancelledAviIsDescribedByItsMetadataAsItHoldsIt)
{
    if (older())
        GTEST_SKIP() << "one generation's window is enough: the engine's own test has the older records";
    ASSERT_NE(open_review(), nullptr);
    serve_crafted_record();
    craft_frame_record();
    const std::array<uint32_t, 3> held = older() ? std::array<uint32_t, 3> { 288, 224, 200 }
                                                  : std::array<uint32_t, 3> { 320, 256, 192 };
    ASSERT_TRUE(QTest::qWaitFor([&] { return camera->read_camera_cache(0xC040, nullptr) == held[0]
        && camera->read_camera_cache(0xC044, nullptr) == held[1]
        && camera->read_camera_cache(0xC048, nullptr) == held[2]; }, 5000));
    const QString gains = QStringLiteral("%1,%2,%3").arg(held[0]).arg(held[1]).arg(held[2]);
    QSettings().setValue(QStringLiteral("SaveSettings/autodownload_metadata"), true);
    answer.folder = out.path();
    answer.tag = QStringLiteral("cut");
    // slow frames, so that the cancel comes in the middle
    ASSERT_TRUE(control({ { "op", "stream_fault" }, { "camera", camera_ip() }, { "action", "stall" },
                            { "count", 1000 }, { "stall_ms", 60 } })
                    .value("ok")
                    .toBool());
    SaveVideo* engine = camera->get_save_video();
    ASSERT_NE(engine, nullptr);
    QSignalSpy cancelled(camera.data(), &CameraMDI::save_cancelled);
    QTimer cancel;
    QObject::connect(&cancel, &QTimer::timeout, [&] {
        if (engine->getReleasedBufferCount() >= 8) {
            cancel.stop();
            engine->userHasCancelled(); // the transfer dialog's Cancel
        }
    });
    cancel.start(5);
    press_save(1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !cancelled.isEmpty() && !engine->isSetUpForSave(); }, 20000))
        << window_asker.notices.join('\n').toStdString();
    control({ { "op", "clear_stream_faults" }, { "camera", camera_ip() } });

    const QString stem = out.filePath(QStringLiteral("cut_000000"));
    const int frames = camera_save_test::video_frame_count(stem + QStringLiteral(".avi"));
    ASSERT_GE(frames, 8);
    ASSERT_LT(frames, 40) << "the cancel came in the middle";
    const uint32_t first = engine->getClipStart();
    const uint32_t last = first + uint32_t(frames) - 1;
    EXPECT_EQ(check_metadata({ QStringLiteral("--txt"), stem + QStringLiteral(".txt"), QStringLiteral("--cfg"),
                  stem + QStringLiteral(".cfg"), QStringLiteral("--first"), QString::number(first),
                  QStringLiteral("--last"), QString::number(last), QStringLiteral("--codec"),
                  QStringLiteral("raw=0|codec=MJPEG"), QStringLiteral("--gains"), gains })
                  .toStdString(),
        "");
    EXPECT_EQ(QFileInfo(stem + QStringLiteral(".pm")).size(), qint64(frames) * (older() ? 32 : 64));
    ASSERT_TRUE(QTest::qWaitFor([&] {
        QFile doc(stem + QStringLiteral(".xml"));
        return doc.open(QIODevice::ReadOnly) && doc.readAll().trimmed().endsWith("</TervikMetadata>");
    }, 10000));
    EXPECT_EQ(check_metadata({ QStringLiteral("--pm"), stem + QStringLiteral(".pm"), QStringLiteral("--xml"),
                  stem + QStringLiteral(".xml"), QStringLiteral("--older"), QString::number(older()),
                  QStringLiteral("--first"), QString::number(first), QStringLiteral("--last"), QString::number(last),
                  QStringLiteral("--gains"), gains, QStringLiteral("--crafted-frame"),
                  QString::number(kCraftedFrame - first) })
                  .toStdString(),
        "");
}

TEST_P(CameraSaveCommandTest, AFrameOfAnotherSizeEndsADuzSaveWithTheErrorBox)
{
    KxInternal::setLibraryFolder(QStringLiteral(TVK_INTERNAL_LIBRARY_DIR));
    SaveVideo::installPackedLibraryChecks();
    ASSERT_NE(open_review(), nullptr);
    // the older camera sends raw TIFFs, the newer packed frames: one of them drawn at another size
    control({ { "op", "stream_fault" }, { "camera", camera_ip() }, { "action", "resize" }, { "number", 3 },
        { "kind", "roi" }, { "width", 80 }, { "height", 60 } });
    answer.folder = out.path();
    answer.tag = QStringLiteral("duz");
    answer.type = KX_SAVER::DUZ_PACKED;
    answer.cfg = answer.pfmd = answer.xml = false;
    ASSERT_TRUE(press_save());
    ASSERT_TRUE(shown.value(0).types.contains(QStringLiteral("DUZ Packed")));
    EXPECT_EQ(errors->size(), 1);
    EXPECT_TRUE(window_asker.notices.filter(QStringLiteral("An error has occurred while saving.")).size() == 1)
        << window_asker.notices.join('\n').toStdString();
    // the error names both sizes: the frame's as the camera sent it, and the stream's
    const auto resized = emulator.wait_for_log(
        [](const QJsonObject& e) { return e.value("event").toString() == "frame_resized"; }, 1000, save_started);
    ASSERT_TRUE(resized.has_value());
    const QString error = camera->get_save_video()->getLastErrorMessage();
    EXPECT_TRUE(error.contains(QStringLiteral("160x120"))) << error.toStdString();
    const QString sent = older() ? QStringLiteral("80x60")
                                 : QStringLiteral("%1 bytes").arg(resized->value("size").toInteger());
    EXPECT_TRUE(error.contains(sent)) << error.toStdString() << " / " << sent.toStdString();
}

// Saves onto the camera's medium that fail: a camera error part-way is shown once and
// acknowledged; on the newer camera a request lost on the way fails at once instead of holding
// every later request back. After each the next save runs to its end.
TEST_P(CameraSaveCommandTest, FailedCameraMediumSavesAreReportedOnceAndTheNextSaveRuns)
{
    ASSERT_NE(open_review(), nullptr);
    answer.camera_medium = true;
    answer.folder = out.path();
    answer.type = KX_SAVER::JPG_STACK;
    answer.cfg = answer.pfmd = answer.xml = false;
    const auto save_end = [&](qint64 after) {
        return emulator.wait_for_log(
            [&](const QJsonObject& e) { return e.value("kind").toString() == "camera_save_end"; }, 20000, after);
    };
    const auto next_save_runs = [&](const char* after_what) {
        SCOPED_TRACE(after_what);
        save_asker.notices.clear();
        answer.tag = QStringLiteral("next");
        press_save(1);
        const auto ended = save_end(save_started);
        ASSERT_TRUE(ended.has_value());
        EXPECT_EQ(ended->value("outcome").toString(), QStringLiteral("saved"));
        SaveVideo* engine = camera->get_save_video();
        EXPECT_TRUE(QTest::qWaitFor([&] { return engine->getLastSaveState() == 0x80000000u && !engine->hasSavePollTimer(); }, 10000));
        EXPECT_TRUE(save_asker.notices.isEmpty()) << save_asker.notices.join('\n').toStdString();
    };

    // the camera fails after three frames with "no space left" (28)
    ASSERT_TRUE(control({ { "op", "camera_save_fault" }, { "camera", camera_ip() }, { "error", 28 }, { "after_frames", 3 } })
                    .value("ok")
                    .toBool());
    answer.tag = QStringLiteral("full");
    press_save(1);
    const auto failed = save_end(save_started);
    ASSERT_TRUE(failed.has_value());
    EXPECT_EQ(failed->value("outcome").toString(), QStringLiteral("error"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return written(camera_ip(), 0xC298, save_started).contains(0x40000000u); }, 20000))
        << "the error is acknowledged";
    ASSERT_TRUE(QTest::qWaitFor([&] { return !save_asker.notices.isEmpty(); }, 10000));
    QTest::qWait(500);
    ASSERT_EQ(save_asker.notices.size(), 1) << save_asker.notices.join('\n').toStdString();
    EXPECT_TRUE(save_asker.notices[0].contains(QStringLiteral("The error code is 28"))) << save_asker.notices[0].toStdString();
    ASSERT_NO_FATAL_FAILURE(next_save_runs("after the camera's error"));
    if (older())
        return;

    // the request's memory write is lost: the save fails at once instead of blocking the next
    save_asker.notices.clear();
    ASSERT_TRUE(control({ { "op", "fault" }, { "camera", camera_ip() }, { "command", "WRITEMEM" }, { "address", "0xC0BC" },
                            { "action", "drop" }, { "count", 1 } })
                    .value("ok")
                    .toBool());
    answer.tag = QStringLiteral("lost");
    press_save(1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !save_asker.notices.isEmpty(); }, 10000));
    EXPECT_TRUE(save_asker.notices[0].contains(QStringLiteral("save request has failed"))) << save_asker.notices[0].toStdString();
    // (the window's cancel of the failed request reaches the camera behind the hub's queue: the next
    // save is asked for once it has)
    const qint64 lost_at = save_started;
    ASSERT_TRUE(QTest::qWaitFor([&] { return written(camera_ip(), 0xC298, lost_at).contains(0u); }, 20000));
    ASSERT_NO_FATAL_FAILURE(next_save_runs("after a lost request"));
}

// Autosave to a PC folder through the main window: the set-up's dialog, arming, three triggered
// recordings each fetched and written (the AVIs counted by ffprobe, the JPEG stacks by their files)
// with the camera armed again after each, then autosave off. While the camera is armed again after
// a save, its autosave word (done = total) starts no cycle: the re-arm holds cycles back until the
// camera has been armed and triggered.
TEST_P(CameraSaveCommandTest, AutosaveToAPcFolderSavesEachTriggeredRecordingAndArmsAgain)
{
    ASSERT_NO_FATAL_FAILURE(set_up_pc_autosave());
    EXPECT_TRUE(written(camera_ip(), 0xA050, autosave_set_up).contains(0x80000000u));
    EXPECT_EQ(written(camera_ip(), 0xC290, autosave_set_up), QList<uint32_t> { 0xF00u }) << "the PC is the destination";

    QSignalSpy finished_saves(camera, &CameraMDI::save_finished);
    ASSERT_NO_FATAL_FAILURE(press_arm());
    for (int i = 0; i < 3; ++i) {
        ASSERT_NO_FATAL_FAILURE(trigger_when_armed(i));
        ASSERT_NO_FATAL_FAILURE(wait_done(i + 1)) << "saves ended " << finished_saves.size();
        // the armed camera's word, read as the window takes the armed state, is held back
        const qint64 done = autosave_log(QStringLiteral("done"), autosave_set_up).last().value("seq").toInteger();
        ASSERT_TRUE(QTest::qWaitFor([&] {
            bool read = false;
            for (const QJsonObject& e : commands(camera_ip(), QStringLiteral("READREG"), done))
                read = read || selvane_test::log_addresses(e).contains(0xA050);
            return read && camera->get_camera_state() == CameraMDI::STATE_ARMED;
        }, 10000)) << "recording " << i;
        ASSERT_TRUE(autosave_word_handled()) << "recording " << i;
        EXPECT_TRUE(camera->is_autosave_rearm()) << "recording " << i;
        EXPECT_FALSE(camera->is_autosave_pending()) << "recording " << i << ": a cycle started on the re-armed camera's word";
        EXPECT_EQ(written(camera_ip(), 0xC28C, autosave_set_up).size(), i + 1)
            << "recording " << i << ": a cycle started on the re-armed camera's word";
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return reg(0xE854) == 2; }, 10000)) << "armed after the last save";
    EXPECT_EQ(finished_saves.size(), 3);
    EXPECT_EQ(reg(0xA050) & 0xFFFF, 0x0303u) << "three recorded, three done";
    // each cycle asked for its partition's metadata once
    QList<int> frames;
    for (const QJsonObject& e : autosave_log(QStringLiteral("metadata"), autosave_set_up))
        frames << e.value("frames").toInt();
    ASSERT_EQ(frames.size(), 3);

    // what was written: one file per recording, each with the partition's frames
    QList<int> counted;
    if (older()) {
        QMap<QString, int> per_folder;
        QDirIterator it(out.path(), { QStringLiteral("*.jpg") }, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            ++per_folder[QFileInfo(it.next()).absolutePath()];
        counted = per_folder.values();
    } else {
        QDirIterator it(out.path(), { QStringLiteral("*.avi") }, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            counted << camera_save_test::video_frame_count(it.next());
    }
    std::sort(counted.begin(), counted.end());
    std::sort(frames.begin(), frames.end());
    EXPECT_EQ(counted, frames);

    // autosave off: the camera's bit goes, the engine keeps its set-up
    const qint64 stop = emulator.last_seq();
    QAction* enable = window->findChild<QAction*>(QStringLiteral("action_autosave_enable"));
    ASSERT_NE(enable, nullptr);
    enable->setEnabled(true);
    enable->setChecked(true);
    enable->trigger();
    EXPECT_TRUE(QTest::qWaitFor([&] { return (reg(0xA050) & 0x80000000u) == 0; }, 10000));
    EXPECT_TRUE(written(camera_ip(), 0xA050, stop).contains(0u));
    EXPECT_FALSE(camera->get_save_video()->isAutosaveEnabled());
    EXPECT_TRUE(camera->is_autosave_setup());
    EXPECT_TRUE(window_asker.notices.isEmpty()) << window_asker.notices.join('\n').toStdString();
}

// Autosave to a PC folder set up before a restart the program asks for (a reboot): the window the
// program opens after it goes on with the set-up, so the next triggered recording is written and
// the camera armed again.
TEST_P(CameraSaveCommandTest, AutosaveGoesOnInTheWindowOpenedAfterARestart)
{
    ASSERT_NO_FATAL_FAILURE(set_up_pc_autosave());

    const QPointer<CameraMDI> before(camera);
    camera->reboot();
    ASSERT_NO_FATAL_FAILURE(wait_next_window(before, false));
    EXPECT_TRUE(QTest::qWaitFor([&] { return camera && camera->get_save_video()->serves_pc_autosave(); }, 10000))
        << "the set-up did not carry on in the new window";
    ASSERT_NE(camera, nullptr);
    EXPECT_TRUE(camera->is_autosave_setup());
    EXPECT_FALSE(camera->is_autosave_unserved());
    EXPECT_EQ(shown.size(), 1) << "no set-up dialog again";

    camera->do_camera_arm();
    ASSERT_NO_FATAL_FAILURE(trigger_when_armed(0));
    ASSERT_NO_FATAL_FAILURE(wait_done(1));
    ASSERT_TRUE(QTest::qWaitFor([&] { return reg(0xE854) == 2; }, 10000)) << "armed again after the save";
    const QStringList pattern { older() ? QStringLiteral("*.jpg") : QStringLiteral("*.avi") };
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return QDirIterator(out.path(), pattern, QDir::Files, QDirIterator::Subdirectories).hasNext();
    }, 10000)) << "no file of the recording";
    EXPECT_TRUE(save_asker.notices.isEmpty()) << save_asker.notices.join('\n').toStdString();
}

// The operator closes the window that served an autosave to a PC folder and opens the camera again:
// the close turned the camera's autosave off, so the new window shows it off and a triggered
// recording is held for review as any other, not for a download no window makes.
TEST_P(CameraSaveCommandTest, ClosingTheWindowEndsItsAutosaveAndTheNextRecordingIsReviewed)
{
    ASSERT_NO_FATAL_FAILURE(set_up_pc_autosave());

    const QPointer<CameraMDI> before(camera);
    qobject_cast<QMdiSubWindow*>(camera->parentWidget())->close();
    ASSERT_NO_FATAL_FAILURE(wait_next_window(before, true));
    EXPECT_TRUE(QTest::qWaitFor([&] { return (reg(0xA050) & 0x80000000u) == 0; }, 5000)) << "autosave still on";
    QAction* enable = window->findChild<QAction*>(QStringLiteral("action_autosave_enable"));
    ASSERT_NE(enable, nullptr);
    window->reflect_camera_state();
    EXPECT_FALSE(enable->isChecked()) << "the window shows autosave on";

    camera->do_camera_arm();
    ASSERT_NO_FATAL_FAILURE(trigger_when_armed(0));
    ASSERT_TRUE(QTest::qWaitFor([&] { return camera && camera->get_camera_state() == CameraMDI::STATE_REVIEW; }, 10000))
        << "camera state " << reg(0xE854);
    EXPECT_EQ(reg(0xC100), 3u) << "one recording held, unsaved";
}

// A window opened on a camera whose autosave no window serves (set up in a program run gone since):
// the camera holds a triggered recording in its autosave state. The window offers Autosave
// Disable and Autosave Settings..., asks before an arm overwrites the recording, and after Autosave
// Disable the camera goes live with the recording, which is reviewed and saved by hand.
TEST_P(CameraSaveCommandTest, AnUnservedAutosaveLeavesTheRecordingToTheOperator)
{
    log_to_stderr_when_asked();
    ASSERT_NO_FATAL_FAILURE(open_autosave_cameras());
    // the camera as a program run that set up autosave to this PC and ended left it
    const QPointer<CameraMDI> before(camera);
    qobject_cast<QMdiSubWindow*>(camera->parentWidget())->close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return before.isNull() || window_now() != before; }, 15000));
    set_register(camera_ip(), 0xA050, 0x80000000u);
    set_register(camera_ip(), 0xC290, 0xF00u);
    ASSERT_NO_FATAL_FAILURE(wait_next_window(before, true));

    camera->do_camera_arm();
    ASSERT_NO_FATAL_FAILURE(trigger_when_armed(0));
    ASSERT_TRUE(QTest::qWaitFor([&] { return camera && camera->get_camera_state() == CameraMDI::STATE_AUTOSAVE; }, 10000))
        << "camera state " << reg(0xE854);
    EXPECT_TRUE(camera->is_autosave_unserved());
    EXPECT_FALSE(camera->is_busy());
    window->reflect_camera_state();
    QAction* enable = window->findChild<QAction*>(QStringLiteral("action_autosave_enable"));
    QAction* setup = window->findChild<QAction*>(QStringLiteral("action_autosave_setup"));
    ASSERT_NE(enable, nullptr);
    ASSERT_NE(setup, nullptr);
    EXPECT_TRUE(setup->isEnabled());
    ASSERT_TRUE(enable->isEnabled()) << "no way to turn the camera's autosave off";
    EXPECT_TRUE(enable->isChecked());

    // an arm would overwrite the recording: asked first, and refused nothing is written
    const qint64 asked = emulator.last_seq();
    window_asker.answers = { QMessageBox::No };
    camera->do_camera_arm();
    ASSERT_EQ(window_asker.questions.size(), 1) << "armed over the recording unasked";
    QTest::qWait(200);
    EXPECT_TRUE(written(camera_ip(), 0xD310, asked).isEmpty());

    enable->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return (reg(0xA050) & 0x80000000u) == 0; }, 5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return camera && camera->get_camera_state() == CameraMDI::STATE_LIVE_VIDEO; }, 10000))
        << "camera state " << reg(0xE854);
    EXPECT_EQ(reg(0xC100), 3u) << "the recording is still held";

    // reviewed and saved by hand
    QSignalSpy ready(camera, &CameraMDI::review_panel_ready_to_go);
    camera->do_camera_review();
    ASSERT_TRUE(QTest::qWaitFor([&] { return camera && camera->get_camera_state() == CameraMDI::STATE_REVIEW; }, 10000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !ready.isEmpty(); }, 15000));
    answer.folder = out.path();
    answer.type = older() ? KX_SAVER::JPG_STACK : KX_SAVER::AVI;
    answer.cfg = answer.pfmd = answer.xml = false;
    ASSERT_TRUE(press_save(30000));
    EXPECT_EQ(finished->size(), 1) << save_asker.notices.join('\n').toStdString();
    const QStringList pattern { older() ? QStringLiteral("*.jpg") : QStringLiteral("*.avi") };
    EXPECT_TRUE(QDirIterator(out.path(), pattern, QDir::Files, QDirIterator::Subdirectories).hasNext());
}

// Autosave of CAP (Partition): each triggered recording's session is asked for at once (no capture
// record first) and written whole; each file is, byte for byte, the session the camera sent.
TEST_P(CameraSaveCommandTest, AutosaveOfACapPartitionWritesEachSessionTheCameraSent)
{
    if (older())
        GTEST_SKIP() << "sessions are the newer generation's";
    log_to_stderr_when_asked();
    ASSERT_NO_FATAL_FAILURE(open_autosave_cameras());
    answer.folder = out.path();
    answer.type = KX_SAVER::CAP_PARTITION;
    answer.cfg = answer.pfmd = answer.xml = false;
    ASSERT_NO_FATAL_FAILURE(set_up_autosave());
    QSignalSpy finished_saves(camera, &CameraMDI::save_finished);
    ASSERT_NO_FATAL_FAILURE(press_arm());
    for (int i = 0; i < 2; ++i) {
        ASSERT_NO_FATAL_FAILURE(trigger_when_armed(i));
        ASSERT_NO_FATAL_FAILURE(wait_done(i + 1));
    }
    EXPECT_EQ(finished_saves.size(), 2);
    EXPECT_TRUE(written(camera_ip(), 0xC2A0, autosave_set_up).isEmpty()) << "no capture record is fetched first";

    // the camera logs the end of a transfer after its last block went out: the save may end first
    const auto transfer_end = [&](const QJsonObject& e) {
        return e.value("camera").toString() == camera_ip() && e.value("event").toString() == "transfer_complete";
    };
    EXPECT_EQ(emulator.wait_for_logs(transfer_end, 2, 10000, autosave_set_up).size(), 2);
    QStringList sent;
    for (const QJsonObject& e : emulator.log(QStringLiteral("stream")))
        if (transfer_end(e) && e.value("seq").toInteger() > autosave_set_up) {
            EXPECT_TRUE(e.value("whole").toBool()) << "the whole partition";
            sent << e.value("session_digest").toString();
        }
    QStringList files;
    QDirIterator it(out.path(), { QStringLiteral("*.cap") }, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
        files << QString::fromLatin1(QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256).toHex());
    }
    ASSERT_EQ(sent.size(), 2);
    sent.sort();
    files.sort();
    EXPECT_EQ(files, sent);
}

// Autosave onto the camera's medium, set up through the main window: the camera saves each
// triggered recording itself (one request with the autosave bit at the set-up, then each partition
// whole, its files on the medium) and arms itself again; the window fetches nothing and starts no
// cycle of its own.
TEST_P(CameraSaveCommandTest, AutosaveOntoTheCamerasMediumHasTheCameraSaveEachRecording)
{
    log_to_stderr_when_asked();
    ASSERT_NO_FATAL_FAILURE(open_autosave_cameras());
    answer.camera_medium = true;
    answer.folder = out.path();
    answer.tag = QStringLiteral("auto");
    answer.type = KX_SAVER::JPG_STACK;
    // (the older camera's dialog lists the media the window has read)
    if (older()) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return (camera->read_camera_cache(0xC068, nullptr) & 0x1) != 0; }, 10000));
    }
    answer.cfg = answer.pfmd = answer.xml = false;
    ASSERT_NO_FATAL_FAILURE(set_up_autosave());
    EXPECT_FALSE(written(camera_ip(), 0xC290, autosave_set_up).contains(0xF00u)) << "not the PC";
    ASSERT_NO_FATAL_FAILURE(press_arm());
    for (int i = 0; i < 2; ++i) {
        ASSERT_NO_FATAL_FAILURE(trigger_when_armed(i));
        ASSERT_NO_FATAL_FAILURE(wait_done(i + 1));
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return reg(0xE854) == 2 && camera->get_camera_state() == CameraMDI::STATE_ARMED; }, 10000))
        << "armed again: camera " << reg(0xE854) << ", window " << camera->get_camera_state();
    EXPECT_EQ(reg(0xA050) & 0x1000FFFFu, 0x0202u) << "two recorded, two done, no save running";

    QList<QJsonObject> requests, ends;
    for (const QJsonObject& e : emulator.log())
        if (e.value("camera").toString() == camera_ip() && e.value("seq").toInteger() > autosave_set_up) {
            if (e.value("kind").toString() == "camera_save")
                requests << e;
            else if (e.value("kind").toString() == "camera_save_end")
                ends << e;
        }
    ASSERT_EQ(requests.size(), 2) << "one save per recording";
    ASSERT_EQ(ends.size(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(requests[i].value("autosave").toBool()) << i;
        EXPECT_FALSE(requests[i].contains("error")) << QJsonDocument(requests[i]).toJson().toStdString();
        EXPECT_EQ(requests[i].value("tag").toString(), QStringLiteral("auto"));
        EXPECT_EQ(requests[i].value("first").toInt(), 0) << "the whole partition";
        EXPECT_EQ(ends[i].value("outcome").toString(), QStringLiteral("saved"));
        EXPECT_EQ(ends[i].value("files").toArray().size(),
            requests[i].value("last").toInt() - requests[i].value("first").toInt() + 1)
            << "one JPEG per frame";
    }
    for (const uint32_t mode : written(camera_ip(), 0xD314, autosave_set_up))
        EXPECT_TRUE((mode & 0xF) != 3 && (mode & 0xF) != 8) << "stream mode " << mode;
    EXPECT_TRUE(written(camera_ip(), 0xC28C, autosave_set_up).isEmpty()) << "no cycle of the window's";
    EXPECT_TRUE(QDir(out.path()).isEmpty());
    EXPECT_TRUE(save_asker.notices.isEmpty()) << save_asker.notices.join('\n').toStdString();
    EXPECT_TRUE(window_asker.notices.isEmpty()) << window_asker.notices.join('\n').toStdString();
}

// Two cameras of the multi-camera group autosave to the PC and record at once: they take turns,
// never both in a cycle, and both recordings are saved. A camera armed by the operator while it
// waits for its turn leaves the queue: it gets no cycle, and the turns go on afterwards.
TEST_P(CameraSaveCommandTest, TwoGroupedCamerasTakeTurnsAndArmingLeavesTheQueue)
{
    if (older())
        GTEST_SKIP() << "one run holds both generations";
    log_to_stderr_when_asked();
    ASSERT_NO_FATAL_FAILURE(open_autosave_cameras());
    MultiCamDock* dock = window->multicam_dock();
    ASSERT_NE(dock, nullptr);
    dock->add_all_open();
    const QStringList ips { OLDER, NEWER };
    for (const QString& ip : ips)
        ASSERT_TRUE(windows[ip]->is_grouped()) << ip.toStdString();
    answer.type = KX_SAVER::JPG_STACK;
    answer.cfg = answer.pfmd = answer.xml = false;
    autosave_set_up = emulator.last_seq();
    for (const QString& ip : ips) {
        dialog_older = ip == OLDER;
        answer.folder = out.filePath(ip);
        ASSERT_NO_FATAL_FAILURE(set_up_autosave(ip));
    }
    // in a cycle: from its start until its save has ended
    const auto in_cycle = [&](const QString& ip) {
        CameraMDI* w = windows[ip];
        return w && (w->is_autosave_pending() || w->get_save_video()->isWorkerRunning());
    };
    bool both = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] { both = both || (in_cycle(OLDER) && in_cycle(NEWER)); });
    watch.start(1);
    const auto jpegs_in = [&](const QString& ip) {
        int count = 0;
        QDirIterator it(out.filePath(ip), { QStringLiteral("*.jpg") }, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            it.next();
            ++count;
        }
        return count;
    };

    for (const QString& ip : ips)
        windows[ip]->do_camera_arm();
    for (const QString& ip : ips)
        ASSERT_NO_FATAL_FAILURE(trigger_when_armed(0, ip));
    for (const QString& ip : ips)
        ASSERT_NO_FATAL_FAILURE(wait_done(1, ip));
    EXPECT_FALSE(both) << "both cameras ran a cycle at once";
    for (const QString& ip : ips)
        EXPECT_EQ(written(ip, 0xC28C, autosave_set_up).size(), 1) << ip.toStdString();
    // the later camera's cycle started after the earlier one's last frame was sent
    const auto first_write = [&](const QString& ip, uint32_t address) {
        for (const QJsonObject& e : commands(ip, QStringLiteral("WRITEREG"), autosave_set_up))
            if (selvane_test::log_addresses(e).contains(address))
                return e.value("seq").toInteger();
        return qint64(-1);
    };
    const QString earlier = first_write(OLDER, 0xC28C) < first_write(NEWER, 0xC28C) ? OLDER : NEWER;
    const QString later = earlier == OLDER ? NEWER : OLDER;
    // the earlier camera's transfer logged to its end (after its last frame) before its frames are
    // searched
    EXPECT_TRUE(emulator.wait_for_log(
        [&](const QJsonObject& e) {
            return e.value("camera").toString() == earlier && e.value("event").toString() == "transfer_complete";
        },
        10000, autosave_set_up));
    qint64 last_sent = -1;
    for (const QJsonObject& e : emulator.log(QStringLiteral("stream")))
        if (e.value("camera").toString() == earlier && e.value("event").toString() == "frame_sent"
            && e.contains("format") && e.value("seq").toInteger() > autosave_set_up)
            last_sent = e.value("seq").toInteger();
    EXPECT_GT(first_write(later, 0xC28C), last_sent) << "the later camera waited for its turn";
    ASSERT_TRUE(QTest::qWaitFor([&] { return jpegs_in(OLDER) > 0 && jpegs_in(NEWER) > 0; }, 10000));

    // The second recordings: the waiting camera is armed while the other one saves.
    const int older_files = jpegs_in(OLDER), newer_files = jpegs_in(NEWER);
    for (const QString& ip : ips)
        ASSERT_NO_FATAL_FAILURE(trigger_when_armed(1, ip));
    CameraMDI* head = nullptr;
    CameraMDI* waiting = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        const QList<CameraMDI*> queue = dock->autosave_queue();
        if (queue.size() != 2)
            return false;
        head = queue[0];
        waiting = queue[1];
        return true;
    }, 20000)) << "the second camera did not wait for its turn";
    const QString waiting_ip = waiting->get_ip_string();
    const QString head_ip = head->get_ip_string();
    const qint64 armed = emulator.last_seq();
    waiting->do_camera_arm();
    EXPECT_EQ(dock->autosave_queue(), QList<CameraMDI*> { head });
    EXPECT_FALSE(waiting->multicam_save_allowed);
    ASSERT_NO_FATAL_FAILURE(wait_done(2, head_ip));
    ASSERT_NO_FATAL_FAILURE(wait_done(2, waiting_ip)) << "the operator's arm counts the recording done";
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return dock->autosave_queue_empty() && head->get_camera_state() == CameraMDI::STATE_ARMED
            && waiting->get_camera_state() == CameraMDI::STATE_ARMED;
    }, 10000)) << "queue " << dock->autosave_queue().size();
    EXPECT_TRUE(written(waiting_ip, 0xC28C, armed).isEmpty()) << "no cycle for the camera armed by the operator";
    EXPECT_GT(jpegs_in(head_ip), head_ip == OLDER ? older_files : newer_files);
    EXPECT_EQ(jpegs_in(waiting_ip), waiting_ip == OLDER ? older_files : newer_files);

    // The turns go on: both third recordings are saved.
    for (const QString& ip : ips)
        ASSERT_NO_FATAL_FAILURE(trigger_when_armed(2, ip));
    for (const QString& ip : ips)
        ASSERT_NO_FATAL_FAILURE(wait_done(3, ip));
    EXPECT_FALSE(both) << "both cameras ran a cycle at once";
    EXPECT_TRUE(save_asker.notices.isEmpty()) << save_asker.notices.join('\n').toStdString();
}

// Autosave of a video with the view's overlays burnt in: each cycle starts the view's render scene
// and the video's frames take its size, not the size an earlier burnt save left.
TEST_P(CameraSaveCommandTest, AnAutosavedVideoWithOverlaysTakesTheRenderSceneSize)
{
    if (older())
        GTEST_SKIP() << "the render scene is the view's, whatever the generation";
    log_to_stderr_when_asked();
    ASSERT_NO_FATAL_FAILURE(open_autosave_cameras());
    CameraVideo* view = camera->video_player;
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(wait_for_picture(camera));
    {
        auto saved = kxOverlay::dialog_hooks().chooser;
        kxOverlay::dialog_hooks().chooser = [](SelectItemDlg& dialog) {
            Ui::SelectItemDlg& ui = dialog.form();
            ui.avail_items_list->clearSelection();
            for (QListWidgetItem* item : ui.avail_items_list->findItems(QStringLiteral("Frame"), Qt::MatchExactly))
                item->setSelected(true);
            dialog.do_add();
            dialog.accept();
            return static_cast<int>(QDialog::Accepted);
        };
        // (as "Add Overlay" does: the operator added it while reviewing an earlier recording)
        view->do_add_overlay();
        kxOverlay::dialog_hooks().chooser = saved;
    }
    ASSERT_EQ(view->get_overlays().size(), 1);
    const int strip = int(view->get_overlays().first()->strip_height);
    ASSERT_GT(strip, 0);
    QCoreApplication::processEvents();

    answer.folder = out.path();
    answer.type = KX_SAVER::AVI;
    answer.overlay = true;
    answer.cfg = answer.pfmd = answer.xml = false;
    ASSERT_NO_FATAL_FAILURE(set_up_autosave());
    SaveVideo* engine = camera->get_save_video();
    ASSERT_TRUE(engine->getBurnOverlay());
    // what an earlier save with the overlays laid out round a reviewed frame leaves behind
    engine->setRenderSize(160, 120 + strip);
    QSignalSpy finished_saves(camera, &CameraMDI::save_finished);
    ASSERT_NO_FATAL_FAILURE(press_arm());
    ASSERT_NO_FATAL_FAILURE(trigger_when_armed(0));
    ASSERT_NO_FATAL_FAILURE(wait_done(1));
    ASSERT_EQ(finished_saves.size(), 1);
    // (the view shows live video: its overlays are not laid out, the scene is the frame)
    const QSize size(int(engine->getRenderWidth()), int(engine->getRenderHeight()));
    EXPECT_EQ(size, QSize(160, 120));
    QStringList videos;
    QDirIterator it(out.path(), { QStringLiteral("*.avi") }, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        videos << it.next();
    ASSERT_EQ(videos.size(), 1);
    QProcess probe;
    probe.start(QStringLiteral("/usr/bin/ffprobe"), { "-v", "error", "-select_streams", "v:0", "-show_entries",
                                                       "stream=width,height", "-of", "csv=p=0", videos.first() });
    ASSERT_TRUE(probe.waitForFinished(30000));
    EXPECT_EQ(QString::fromLatin1(probe.readAllStandardOutput()).trimmed(),
        QStringLiteral("%1,%2").arg(size.width()).arg(size.height()));
    EXPECT_GT(camera_save_test::video_frame_count(videos.first()), 0);
    EXPECT_EQ(view->get_render_scene(), nullptr) << "dismantled by the clean-up";
}

INSTANTIATE_TEST_SUITE_P(BothGenerations, CameraSaveCommandTest, ::testing::Bool(),
    [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "older" : "newer"; });

} // namespace camera_save_command_test
} // namespace
