// Pictures of "Save Video" for a person to look at: an older camera saving to the PC, a newer
// camera's media, the MP4 options and the autosave-running layout. Runs once in CI as a test; the
// PNGs go to $SELVANE_SHOT_DIR or <build>/save-dialog-shot. Under Xvfb:
//   QT_QPA_PLATFORM=xcb xvfb-run -a build/save/dialog/save-dialog-shot
// With SELVANE_SHOT_LANGUAGE=de (ru, ja, ...) the dialog is shown in that language, its pictures named
// <picture>-de.png.

#include "SaveDialogFixture.h"

#include <QApplication>
#include <QDir>
#include <QJsonDocument>
#include <QPixmap>
#include <QTest>
#include <QTranslator>

using namespace save_dialog_test;

namespace {

class SaveDialogShot : public SaveDialogTest {
protected:
    static QString shot_dir()
    {
        const QByteArray env = qgetenv("SELVANE_SHOT_DIR");
        return env.isEmpty() ? QStringLiteral(SELVANE_SHOT_DIR) : QString::fromLocal8Bit(env);
    }

    void shoot(SaveDialog& d, const QString& name)
    {
        d.show();
        QApplication::processEvents();
        QTest::qWait(100);
        ASSERT_TRUE(QDir().mkpath(shot_dir()));
        const QPixmap picture = d.grab();
        ASSERT_FALSE(picture.isNull());
        const QString language = qEnvironmentVariable("SELVANE_SHOT_LANGUAGE");
        EXPECT_TRUE(picture.save(shot_dir() + "/" + name + (language.isEmpty() ? QString() : "-" + language) + ".png"));
        d.hide();
    }
};

TEST_F(SaveDialogShot, Pictures)
{
    // The catalogues the program loads for the language: Qt's own (its standard buttons), where the
    // program carries one, then the program's, which is asked first.
    QTranslator qt_catalogue;
    QTranslator catalogue;
    const QString language = qEnvironmentVariable("SELVANE_SHOT_LANGUAGE");
    if (!language.isEmpty()) {
        if (qt_catalogue.load(QStringLiteral("qt_") + language, QStringLiteral(SELVANE_QT_CATALOGUE_DIR)))
            QCoreApplication::installTranslator(&qt_catalogue);
        ASSERT_TRUE(catalogue.load(QStringLiteral("selvane_") + language, QStringLiteral(SELVANE_CATALOGUE_DIR)));
        QCoreApplication::installTranslator(&catalogue);
    }
    QSettings().setValue("SaveSettings/save_type", 6);
    QSettings().setValue("SaveSettings/tag_string", "run_12");
    host.older = true;
    host.registers = { { 0xC068, 0x11 }, { 0xC140, 2000 }, { 0xC180, 1000 } };
    SaveDialog& older = make();
    older.init_controls(false);
    older.set_overlay_available(true);
    older.set_clip_range(900, 1400);
    shoot(older, "older-camera-to-pc");

    host = FakeHost {};
    host.registers = { { 0xC140, 500 }, { 0xC180, 0 } };
    QSettings().setValue("SaveSettings/save_type", 1);
    SaveDialog& media = make();
    media.init_controls(false);
    media.set_overlay_available(false);
    media.handle_json_media(QJsonDocument::fromJson(R"({
        "sdcard": [{"label": "SDCARD", "mountdir": "/media/sd0", "devsize": 63900000000}],
        "nvme": [{"label": "Internal", "mountdir": "/media/nvme0", "devsize": 1000204886016, "internal": true}],
        "usb": [{"label": "Müller", "mountdir": "/media/usb0", "devsize": 32000000000}]})"));
    form().cb_devices->setCurrentIndex(1);
    shoot(media, "newer-camera-media");

    QSettings().setValue("SaveSettings/save_type", 7);
    SaveDialog& mp4 = make();
    mp4.init_controls(false);
    mp4.set_overlay_available(false);
    form().chk_comment->setChecked(true);
    form().eb_comment->setText("wind tunnel 3");
    shoot(mp4, "mp4-options");

    host.registers = { { 0xC080, 50 } };
    SaveDialog& autosave = make();
    autosave.init_controls(true);
    autosave.set_autosave(true);
    autosave.set_overlay_available(false);
    autosave.set_autosave_active(true);
    autosave.set_clip_range(0, 0xFFFFFFFF);
    shoot(autosave, "autosave-running");
}

} // namespace
