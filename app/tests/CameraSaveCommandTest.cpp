// The Save command of a reviewing camera window, against both emulated cameras: the main window's
// Save action opens the save dialog (answered by the test), the save runs and writes its output with
// the metadata files (read by Python's configparser and struct), the next dialog brings the choices
// back, the camera's heartbeat is long during the save, a save onto a camera medium is asked of the
// camera and followed to its end, and a packed frame of another size ends a DUZ save with the error box.
// The per-frame records file of a save is the camera's records of the range byte for byte, and the
// XML document converted from it is checked by xmllint and ElementTree. Autosave to a PC folder is
// set up from the main window and saves each triggered recording, the camera armed again after each.

#include "CameraWindowTestSupport.h"

#include "CameraSaveTypesSupport.h"
#include "CameraStream.h"
#include "KxInternal.h"
#include "KxSaveParams.h"
#include "OutputsTestSupport.h"
#include "SaveAsker.h"
#include "SaveDialog.h"
#include "SaveVideo.h"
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
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QtEndian>

#include <algorithm>
#include <array>

using namespace camera_window_app_test;

namespace {

const QString OLDER = QStringLiteral("10.77.0.11");
const QString NEWER = QStringLiteral("10.77.0.12");
const QString kChecker = QStringLiteral(SAVE_TEST_SOURCE_DIR "/metadata_files_check.py");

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
        {"address": "10.77.0.11", "generation": "older",
         "stream": {"width": 160, "height": 120, "frame_interval_ms": 3},
         "registers": {"0xD300": 160, "0xD304": 120, "0xC01C": 0, "0xC010": 36200}},
        {"address": "10.77.0.12", "generation": "newer",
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
    bool accept = true;
    // frames left out at the start and at the end of the offered range
    int trim_start = 0;
    int trim_end = 0;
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
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return older() ? f->frm_control->isEnabled() : !d.camera_connected; }, 5000));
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
        f->chk_cam_name->setChecked(false);
        f->chk_tag_name->setChecked(!answer.tag.isEmpty());
        f->eb_tag_label->setText(answer.tag);
        f->cb_metadata_cfg->setChecked(answer.cfg);
        f->chk_pfmd->setChecked(answer.pfmd);
        f->chk_xml->setChecked(answer.xml);
        f->spin_clip_start->setValue(f->spin_clip_start->minimum() + answer.trim_start);
        f->spin_clip_end->setValue(f->spin_clip_end->maximum() - answer.trim_end);
        d.accept();
        return int(QDialog::Accepted);
    }

    // Both cameras live, then the tested one reviewing its recording, bound to the main window.
    CameraMDI* open_review()
    {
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
        camera->do_camera_review();
        // (bounded generously: the sanitizer builds are slow; a window that went away ends the test)
        if (!QTest::qWaitFor([&] { return !camera || camera->get_camera_state() == CameraMDI::STATE_REVIEW; }, 10000)
            || !QTest::qWaitFor([&] { return !camera || !ready.isEmpty(); }, 15000)
            || !QTest::qWaitFor([&] { return !camera || camera->get_capture_record().size() == 648; }, 10000)
            || !camera) {
            ADD_FAILURE() << "the camera window did not reach review with its capture record";
            return nullptr;
        }
        camera->get_streamer()->set_timing_scale(0.05);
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

    QTemporaryDir out;
    QPointer<CameraMDI> camera;
    Answer answer;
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
    EXPECT_FALSE(press_save(1500));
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

TEST_P(CameraSaveCommandTest, ACameraMediumSaveRunsOnTheCameraWhileTheDialogFollowsIt)
{
    ASSERT_NE(open_review(), nullptr);
    const uint32_t quality_before = camera->read_camera_cache(0xC0AC, nullptr);
    answer.camera_medium = true;
    answer.folder = out.path();
    answer.tag = QStringLiteral("cam");
    answer.type = KX_SAVER::JPG_STACK;
    answer.cfg = answer.pfmd = answer.xml = false;
    press_save(1); // the window reports no end of its own: the camera saves
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(save_asker.notices.isEmpty()) << save_asker.notices.join('\n').toStdString();
    const auto started = emulator.wait_for_log(
        [&](const QJsonObject& e) { return e.value("kind").toString() == "camera_save"; }, 5000, save_started);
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
    // the window follows the camera to its idle word: the dialog goes, the quality comes back
    SaveVideo* engine = camera->get_save_video();
    ASSERT_TRUE(QTest::qWaitFor([&] { return engine->getLastSaveState() == 0x80000000u && !engine->hasSavePollTimer()
        && (!engine->getXferDialog() || !engine->getXferDialog()->isVisible()); }, 10000))
        << std::hex << engine->getLastSaveState() << " poll " << engine->hasSavePollTimer() << " dialog "
        << (engine->getXferDialog() && engine->getXferDialog()->isVisible());
    QTest::qWait(200);
    if (!older()) {
        EXPECT_FALSE(commands(camera_ip(), QStringLiteral("READREG"), save_started).isEmpty());
        bool polled = false;
        for (const QJsonObject& e : commands(camera_ip(), QStringLiteral("READREG"), save_started))
            polled = polled || selvane_test::log_addresses(e).contains(0xC298);
        EXPECT_TRUE(polled) << "the save state is polled";
    }
    const QList<uint32_t> qualities = written(camera_ip(), 0xC0AC, save_started);
    if (!qualities.isEmpty())
        EXPECT_EQ(qualities.last(), quality_before) << "the camera's JPEG quality is restored";
    // no transfer to the PC
    for (const uint32_t mode : written(camera_ip(), 0xD314, save_started))
        EXPECT_TRUE((mode & 0xF) != 3 && (mode & 0xF) != 8) << "stream mode " << mode;
    EXPECT_TRUE(QDir(out.path()).isEmpty());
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

// Autosave to a PC folder through the main window: the set-up's dialog, arming, three triggered
// recordings each fetched and written (the AVIs counted by ffprobe, the JPEG stacks by their files)
// with the camera armed again after each, then autosave off.
TEST_P(CameraSaveCommandTest, AutosaveToAPcFolderSavesEachTriggeredRecordingAndArmsAgain)
{
    log_to_stderr_when_asked();
    start(kAutosaveCameras, { OLDER, NEWER });
    for (const QString& ip : { OLDER, NEWER }) {
        CameraMDI* each = open(ip, true);
        ASSERT_NE(each, nullptr);
        ASSERT_TRUE(wait_controlling(ip));
        ASSERT_TRUE(QTest::qWaitFor([&] { return each->get_camera_state() == CameraMDI::STATE_LIVE_VIDEO; }, 5000));
        if (ip == camera_ip())
            camera = each;
    }
    camera->get_streamer()->set_timing_scale(0.05);
    window->activateWindow();
    QApplication::setActiveWindow(window);
    window->mdi_area()->setActiveSubWindow(window->find_camera_window(camera_key(camera_ip())));
    camera->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    const auto reg = [&](uint32_t address) {
        return uint32_t(control({ { "op", "get_register" }, { "camera", camera_ip() },
                                    { "address", QStringLiteral("0x%1").arg(address, 0, 16) } })
                .value("value")
                .toInteger());
    };

    answer.folder = out.path();
    answer.type = older() ? KX_SAVER::JPG_STACK : KX_SAVER::AVI;
    answer.cfg = answer.pfmd = answer.xml = false;
    const qint64 set_up = emulator.last_seq();
    QAction* setup = window->findChild<QAction*>(QStringLiteral("action_autosave_setup"));
    ASSERT_NE(setup, nullptr);
    setup->setEnabled(true);
    setup->trigger();
    ASSERT_EQ(shown.size(), 1) << "the set-up shows the save dialog";
    EXPECT_TRUE(QTest::qWaitFor([&] { return written(camera_ip(), 0xA050, set_up).contains(0x80000000u); }, 5000));
    EXPECT_EQ(written(camera_ip(), 0xC290, set_up), QList<uint32_t> { 0xF00u }) << "the PC is the destination";
    ASSERT_TRUE(camera->is_autosave_setup());
    ASSERT_TRUE(QTest::qWaitFor([&] { return (reg(0xA050) & 0x80000000u) != 0; }, 3000));

    QSignalSpy finished_saves(camera, &CameraMDI::save_finished);
    QAction* arm = window->findChild<QAction*>(QStringLiteral("action_arm"));
    ASSERT_NE(arm, nullptr);
    arm->setEnabled(true);
    arm->trigger();
    const auto autosave_log = [&](const QString& what) {
        QList<QJsonObject> found;
        for (const QJsonObject& e : emulator.log(QStringLiteral("autosave")))
            if (e.value("camera").toString() == camera_ip() && e.value("what").toString() == what
                && e.value("seq").toInteger() > set_up)
                found << e;
        return found;
    };
    for (int i = 0; i < 3; ++i) {
        // armed (again), some frames before the trigger, then the trigger
        ASSERT_TRUE(QTest::qWaitFor([&] { return reg(0xE854) == 2 && reg(0xC08C) >= 5; }, 10000))
            << "recording " << i << ": state " << reg(0xE854);
        ASSERT_TRUE(control({ { "op", "trigger" }, { "camera", camera_ip() } }).value("ok").toBool());
        ASSERT_TRUE(QTest::qWaitFor([&] { return autosave_log(QStringLiteral("done")).size() == i + 1; }, 30000))
            << "recording " << i << " was not fetched and re-armed; saves ended " << finished_saves.size();
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return reg(0xE854) == 2; }, 5000)) << "armed after the last save";
    EXPECT_EQ(finished_saves.size(), 3);
    EXPECT_EQ(reg(0xA050) & 0xFFFF, 0x0303u) << "three recorded, three done";
    // each cycle asked for its partition's metadata once
    QList<int> frames;
    for (const QJsonObject& e : autosave_log(QStringLiteral("metadata")))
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
    EXPECT_TRUE(QTest::qWaitFor([&] { return (reg(0xA050) & 0x80000000u) == 0; }, 3000));
    EXPECT_TRUE(written(camera_ip(), 0xA050, stop).contains(0u));
    EXPECT_FALSE(camera->get_save_video()->isAutosaveEnabled());
    EXPECT_TRUE(camera->is_autosave_setup());
    EXPECT_TRUE(window_asker.notices.isEmpty()) << window_asker.notices.join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(BothGenerations, CameraSaveCommandTest, ::testing::Bool(),
    [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "older" : "newer"; });

} // namespace
