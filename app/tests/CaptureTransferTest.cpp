// The capture transfer in the running program: the media explorer of a reviewing newer camera
// loads each selected capture and saves it whole through the camera window's own save, one after
// the other, with one save dialog.

#include "CameraWindowTestSupport.h"

#include "CamExplore.h"
#include "ExplorerTables.h"
#include "SaveDialog.h"
#include "kxLoadCaptureDlg.h"
#include "kxSelDestDlg.h"

#include <QComboBox>
#include <QDirIterator>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTreeWidget>

using namespace camera_window_app_test;

namespace {

// The emulator's JSON in the test spells this address out again, so both must change together:
// start() waits for this camera in the list, and the command log is filtered by it.
const QString CAMERA = QStringLiteral("10.77.0.12");

// Answers the explorer's questions in the operator's place, so that a transfer runs unattended. It
// keeps what was reported and how often a dialog was asked for, and the test checks these
// afterwards.
class PcAsker : public CAM_EXPLORE::ExplorerAsker {
public:
    void showError(QWidget*, const QString&, const QString& text, const QString& informative) override
    {
        errors << text + QLatin1Char('|') + informative;
    }
    bool confirmDelete(QWidget*, const QString&, int) override { return true; }
    QString chooseFolder(QWidget*, const QString&, const QString&) override { return folder; }
    void showWarning(QWidget*, const QString& text) override { errors << text; }
    // The dialog is not run: the last destination in its list is made current and the answer is
    // yes.
    bool runDestinationDialog(kxSelDestDlg& dialog) override
    {
        dialog.destinations()->setCurrentIndex(dialog.destinations()->count() - 1);
        return true;
    }
    bool runSaveDialog(SaveDialog& dialog) override
    {
        ++save_dialogs;
        // The choice of BMP_STACK is why the test looks for *.bmp files at the end; another type
        // here needs another file filter there.
        dialog.select_save_type(KX_SAVER::BMP_STACK);
        return true;
    }
    int runLoadDialog(kxLoadCaptureDlg& dialog) override
    {
        ++load_dialogs;
        // Unlike the two dialogs above, this one really runs: exec() holds the caller in its own
        // event loop until the dialog ends, and the result goes back unchanged.
        return dialog.exec();
    }
    QStringList errors;
    QString folder;
    int save_dialogs = 0;
    int load_dialogs = 0;
};

class CaptureTransferTest : public CameraWindowAppTest {
protected:
    static void SetUpTestSuite()
    {
        // The pool has to be made before the base set-up runs: that one creates its own pool, with
        // blocks of 0x10000 instead of 0x1400000, only when none exists yet.
        if (!KX_MEMPOOL::KxMemoryPool::PoolExists())
            KX_MEMPOOL::KxMemoryPool::CreateMemoryPool(10, 0x1400000, 2);
        CameraWindowAppTest::SetUpTestSuite();
    }

    void SetUp() override
    {
        // The base set-up comes first because it clears the settings; the metadata value written
        // below would be lost otherwise.
        CameraWindowAppTest::SetUp();
        log_to_stderr_when_asked();
        ASSERT_TRUE(media_root.isValid() && pc.isValid());
        QSettings().setValue(QStringLiteral("SaveSettings/autodownload_metadata"), false);
        asker.folder = pc.path();
        CamExplore::setAsker(&asker);
    }

    // The order matters: the explorer goes while its camera window still exists, then the pointer
    // to the asker is withdrawn before that member dies with the fixture, and the base removes the
    // windows and the hub last. An explorer already gone leaves a null pointer, which delete
    // accepts.
    void TearDown() override
    {
        delete explorer.data();
        CamExplore::setAsker(nullptr);
        CameraWindowAppTest::TearDown();
    }

    // The emulated camera's media live in this folder and the saved files go to the other, so the
    // final count of BMPs sees saved files only.
    QTemporaryDir media_root;
    QTemporaryDir pc;
    PcAsker asker;
    // The explorer is the camera window's child: a window that closes (a camera that went
    // offline) takes it along.
    QPointer<CamExplore> explorer;
};

} // namespace

TEST_F(CaptureTransferTest, ThreeCapturesAreLoadedAndSavedWholeOneAfterTheOther)
{
    const QString json = QStringLiteral(R"({"time_scale": 1.0, "cameras": [{"address": "10.77.0.12",
        "generation": "newer", "held_recording": true, "load_ms": 300, "fa_busy_reads": 1,
        "stream": {"frame_interval_ms": 5, "capture_frames": 10},
        "registers": {"0xC010": 3145728, "0xD300": 256, "0xD304": 64},
        "media_root": "%1", "media_files": {"/media/sd0": {"captures": [{"number": 5, "frames": 3},
            {"number": 6, "frames": 4}, {"number": 7, "frames": 2}]}}}]})")
                             .arg(media_root.path());
    // The temporary byte array lives until the end of this statement, so the pointer is valid for
    // the whole of start().
    start(json.toUtf8().constData(), { CAMERA });
    CameraMDI* camera = open(CAMERA, true);
    ASSERT_TRUE(camera && wait_controlling(CAMERA));
    ASSERT_TRUE(QTest::qWaitFor([&] { return camera->get_camera_state() == CameraMDI::STATE_LIVE_VIDEO; }, 10000));
    // The spy is connected before the review is asked for, so a signal sent early is still
    // counted.
    QSignalSpy ready(camera, &CameraMDI::review_panel_ready_to_go);
    camera->do_camera_review();
    ASSERT_TRUE(QTest::qWaitFor([&] { return camera->get_camera_state() == CameraMDI::STATE_REVIEW && !ready.isEmpty(); }, 15000));

    explorer = new CamExplore(camera);
    explorer->setCamera(camera);
    explorer->show();
    (void)QTest::qWaitFor(
        [&] {
            // A vanished explorer ends the wait too, so the assertions below report that case
            // instead of a time-out.
            return !explorer
                || (explorer->state() == CAM_EXPLORE::NO_OPERATION && !explorer->lockHeld()
                    && explorer->rowFiles().value(CAM_EXPLORE::ROW_CAPTURE).size() == 3);
        },
        20000);
    ASSERT_TRUE(explorer) << "the explorer went away with its camera window";
    ASSERT_TRUE(explorer->state() == CAM_EXPLORE::NO_OPERATION && !explorer->lockHeld()
        && explorer->rowFiles().value(CAM_EXPLORE::ROW_CAPTURE).size() == 3)
        << explorer->stateName().toStdString() << " devices " << explorer->devices()->count() << " captures "
        << explorer->rowFiles().value(CAM_EXPLORE::ROW_CAPTURE).size();
    QTreeWidgetItem* captures = explorer->tree()->topLevelItem(CAM_EXPLORE::ROW_CAPTURE);
    for (int i = 0; i < captures->childCount(); ++i)
        captures->child(i)->setSelected(true);
    // Taken before the copy starts, so that only this transfer's memory writes are examined below.
    const qint64 from = emulator.last_seq();
    QSignalSpy entered(explorer.data(), &CamExplore::stateEntered);
    explorer->doCopy();
    (void)QTest::qWaitFor([&] { return !explorer || explorer->transferActive(); }, 20000);
    ASSERT_TRUE(explorer) << "the explorer went away with its camera window";
    ASSERT_TRUE(explorer->transferActive()) << explorer->stateName().toStdString();
    (void)QTest::qWaitFor(
        [&] { return !explorer || (!explorer->transferActive() && explorer->state() == CAM_EXPLORE::NO_OPERATION); }, 120000);
    ASSERT_TRUE(explorer) << "the explorer went away with its camera window";
    ASSERT_TRUE(!explorer->transferActive() && explorer->state() == CAM_EXPLORE::NO_OPERATION)
        << explorer->stateName().toStdString();
    // Every state the explorer entered, however briefly; the wait for REVIEW after a load comes and
    // goes with the timing of the camera's report, so the path is compared without it.
    QList<int> states;
    QStringList names;
    QList<int> path;
    for (const QList<QVariant>& signal : entered) {
        const int state = signal.value(0).toInt();
        states << state;
        names << (state == CAM_EXPLORE::NO_OPERATION ? QStringLiteral("NO_OPERATION") : CAM_EXPLORE::stateName(state));
        // Leaving out the wait can put two equal states side by side, so repeats are merged: LOAD,
        // WAIT_FOR_REVIEW, LOAD becomes a single LOAD. The full sequence stays in states and
        // names.
        if (state != CAM_EXPLORE::CAP_XFER_WAIT_FOR_REVIEW && (path.isEmpty() || path.last() != state))
            path << state;
    }

    EXPECT_EQ(asker.save_dialogs, 1);
    EXPECT_EQ(asker.load_dialogs, 3);
    EXPECT_TRUE(asker.errors.isEmpty()) << asker.errors.join('\n').toStdString();
    EXPECT_FALSE(states.contains(CAM_EXPLORE::CAP_XFER_WAIT_FOR_LIVE))
        << "a newer camera in review loads at once: " << names.join(' ').toStdString();
    using namespace CAM_EXPLORE;
    const QList<int> each = { CAP_XFER_LOAD, CAP_LOAD, CAP_XFER_LOAD, CAP_XFER_SAVE };
    // One start, three times four states and two closing ones make 15 entries.
    const QList<int> expected = QList<int> { CAP_XFER_STARTUP } + each + each + each + QList<int> { CAP_XFER_COMPLETE, NO_OPERATION };
    EXPECT_EQ(path, expected) << names.join(' ').toStdString();
    QStringList loaded;
    for (const QJsonObject& e : commands(CAMERA, QStringLiteral("WRITEMEM"), from))
        if (selvane_test::log_addresses(e).value(0) == 0xC2C4) {
            // The log holds the written bytes as hex; the path is the text before the first zero
            // byte.
            const QByteArray data = QByteArray::fromHex(e.value("data").toString().toLatin1());
            loaded << QString::fromUtf8(data.left(data.indexOf('\0')));
        }
    EXPECT_EQ(loaded,
        (QStringList { "/media/sd0/captures/0000005.cap", "/media/sd0/captures/0000006.cap", "/media/sd0/captures/0000007.cap" }));
    // each capture whole, frames 0 to 0xC140 - 1, whatever range the dialog held
    QStringList bmps;
    for (QDirIterator it(pc.path(), { "*.bmp" }, QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
        bmps << it.next();
    // One BMP per frame: captures 5, 6 and 7 hold 3, 4 and 2 frames, so 9 files are expected, in
    // whatever subfolders they were saved.
    EXPECT_EQ(bmps.size(), 3 + 4 + 2) << bmps.join('\n').toStdString();
    EXPECT_TRUE(explorer->isVisible()) << "the explorer stays open after a transfer";
}
