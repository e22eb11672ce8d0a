// Pictures for a person to look at: "Confirm Camera Update" for both generations, the
// documentation downloader and the updater's progress dialog in the middle of a download. They go
// to $SELVANE_SHOT_DIR or <build>/maintenance-shot.

#include "CamUpdateDlg.h"
#include "KxUpdater.h"
#include "UpdaterTestSupport.h"
#include "kxProgressDialog.h"
#include "kxUserDocDialog.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>

using namespace update_test;

namespace {

// A camera window as the dialog sees it.
class PictureCamera : public QWidget, public CamUpdateTarget {
    Q_OBJECT
public:
    explicit PictureCamera(bool older)
        : older(older)
    {
    }
    bool is_vardo() const override { return older; }
    QWidget* update_window() override { return this; }

signals:
    void closing();

private:
    bool older;
};

QString shot_folder()
{
    QString folder = qEnvironmentVariable("SELVANE_SHOT_DIR");
    // An empty variable counts as unset, so the folder compiled in through the macro of the same
    // name is used.
    if (folder.isEmpty())
        folder = QStringLiteral(SELVANE_SHOT_DIR);
    QDir().mkpath(folder);
    return folder;
}

// The assertion leaves only this helper when saving fails: the test is marked failed, but its body
// goes on to the next picture.
void picture(QWidget* widget, const QString& name)
{
    widget->show();
    // Runs the event loop so that pending layout and paint events are handled before the grab.
    QTest::qWait(50);
    ASSERT_TRUE(widget->grab().save(shot_folder() + QLatin1Char('/') + name + QStringLiteral(".png")));
}

} // namespace

TEST(UpdatePictures, CameraUpdateDialogsDocumentsAndProgress)
{
    clear_settings();
    set_updater_setting("auto_check", false);
    QTemporaryDir downloads;
    UpdateServer server({ "--vardo", "3.4.1", "--qn", "9.9.9", "--mib", "2" });
    ASSERT_TRUE(server.running()) << server.error().toStdString();
    set_updater_setting("server_url", server.url());
    KxUpdater updater;
    QTest::qWait(20);
    updater.setUpdatePath(downloads.path());
    QSignalSpy finished(&updater, &KxUpdater::finished);
    updater.checkNow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished.count() > 0; }, 20000));

    for (const bool older : { true, false }) {
        PictureCamera camera(older);
        CamUpdateDlg dialog(&camera, &updater);
        // The dialog is not shown yet, when isVisible() would be false for its children;
        // isVisibleTo() tells what showing it would reveal.
        EXPECT_FALSE(dialog.findChild<QPushButton*>("pb_build")->isVisibleTo(&dialog));
        EXPECT_EQ(dialog.builderLabel()->isVisibleTo(&dialog), older);
        EXPECT_EQ(dialog.isNetworkUpdate(), !older);
        EXPECT_EQ(dialog.getMountDir(), QString());
        EXPECT_EQ(dialog.getUpdateVersion(), "9.9.9");
        picture(&dialog, older ? "camera-update-older" : "camera-update-newer");
        // the window going away rejects the dialog
        QSignalSpy rejected(&dialog, &QDialog::rejected);
        // No event loop runs between this and the count, so the rejection has to happen within the
        // emit.
        emit camera.closing();
        EXPECT_EQ(rejected.count(), 1);
    }

    {
        kxUserDocDialog docs;
        docs.findChild<QCheckBox*>("chk_selvane")->click();
        docs.findChild<QCheckBox*>("chk_px_camera")->click();
        picture(&docs, "documentation-dialog");
    }

    // Set only now, so that the version check ran at full speed. At 256 KiB/s the 2 MiB package
    // takes about eight seconds, and the wait below ends after about two, with the dialog still in
    // mid-download.
    server.set_faults({ { "rate", 256 * 1024 } });
    QSignalSpy progress(&updater, &KxUpdater::progress);
    ASSERT_TRUE(updater.UpdateDownload(4));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !progress.isEmpty() && progress.last().first().toLongLong() > 512 * 1024; }, 30000));
    EXPECT_GT(updater.progressDialog()->progressValue(), 0);
    EXPECT_EQ(updater.progressDialog()->progressMaximum(), 1000);
    picture(updater.progressDialog(), "update-progress");
    updater.cancelDownload();
    // The cancelled transfer may end later, through the event loop; waiting here lets it do so
    // while the updater and the server still exist.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !updater.downloading(); }, 10000));
}

#include "UpdatePicturesTest.moc"
