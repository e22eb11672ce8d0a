// The save dialog's remembered choices (read back with Python's configparser), restores from the
// settings and from the save engine, the save record per type and generation, the camera media,
// the frame range and the camera reads of init_controls.

#include "LogCapture.h"
#include "PathRepository.h"
#include "SaveDialogFixture.h"

#include <QDate>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTimer>
#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QSignalSpy>
#include <QScrollBar>
#include <QTest>
#include <QTranslator>
#include <QScopeGuard>

using namespace save_dialog_test;
using namespace KX_SAVER;

namespace {

// The "SaveSettings" group as Python's configparser reads the settings file.
QJsonObject save_settings_by_python()
{
    // QSettings may still hold written values in memory, and Python opens the file itself, so
    // without this sync it could read the state from before the last accept().
    QSettings().sync();
    QProcess python;
    // interpolation=None makes configparser take a percent sign in a value literally instead of
    // raising an error on it. The parser hands back strings and lower-case keys, so callers
    // compare with texts such as "7" or "false". With -c the settings file name arrives as
    // sys.argv[1], and a file without the group gives an empty object.
    python.start(QStringLiteral("/usr/bin/python3"),
        { QStringLiteral("-c"),
            QStringLiteral("import configparser, json, sys\n"
                           "c = configparser.ConfigParser(interpolation=None)\n"
                           "c.read(sys.argv[1], encoding='utf-8')\n"
                           "print(json.dumps(dict(c['SaveSettings']) if c.has_section('SaveSettings') else {}))\n"),
            QSettings().fileName() });
    // These are non-fatal checks: after a timeout or a Python error the function still returns,
    // with an empty object if nothing was printed, and the callers' own checks then fail as well.
    EXPECT_TRUE(python.waitForFinished(10000));
    EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    return QJsonDocument::fromJson(python.readAllStandardOutput()).object();
}

// Text that does not parse gives a null document without any complaint here, so a typing slip in a
// test's JSON shows up as a missing medium.
QJsonDocument media_list(const QByteArray& json)
{
    return QJsonDocument::fromJson(json);
}

// Adds nothing to the shared fixture; the separate type gives these tests a suite name of their
// own.
class SaveDialogChoices : public SaveDialogTest { };

TEST_F(SaveDialogChoices, AcceptStoresTheChoicesAndThePath)
{
    QTemporaryDir folder;
    // The name holds a percent sign and a space, and QTemporaryDir makes just its parent. The path
    // has to come back from the repository unchanged despite both characters.
    chosen_folder = folder.path() + "/50% run";
    SaveDialog& d = make();
    d.init_controls(false);
    d.set_overlay_available(false);
    form().pb_browse->click();
    EXPECT_EQ(form().txt_path->text(), QDir::toNativeSeparators(chosen_folder));
    form().cb_save_type->setCurrentIndex(form().cb_save_type->findData(7));
    form().sld_h264_quality->setValue(55);
    form().sld_h264_speed->setValue(3);
    // An unticked tag box must leave no tag_string key at all, rather than an empty one, because a
    // stored tag is what ticks the box at the next opening.
    form().chk_tag_name->setChecked(false);
    form().chk_comment->setChecked(true);
    // The comment box is ticked but its text is blank. Trimming leaves nothing, so this has to
    // count as no comment and the key stays away.
    form().eb_comment->setText("   ");
    d.accept();
    QJsonObject keys = save_settings_by_python();
    // The PC destination is -1 inside the dialog and is stored as an unsigned 32-bit number, which
    // makes it 4294967295.
    EXPECT_EQ(keys.value("dest_media").toString(), "4294967295");
    EXPECT_EQ(keys.value("dest_label").toString(), "");
    EXPECT_FALSE(keys.contains("tag_string"));
    EXPECT_FALSE(keys.contains("comment"));
    EXPECT_EQ(keys.value("save_type").toString(), "7");
    EXPECT_EQ(keys.value("mp4_quality").toString(), "55");
    EXPECT_EQ(keys.value("mp4_speed").toString(), "3");
    EXPECT_EQ(keys.value("mp4_allkey").toString(), "false");
    EXPECT_EQ(keys.value("save_pfmd").toString(), "true");
    EXPECT_EQ(keys.value("playback_rate").toString(), "30");
    // The choice between JPEG and BMP images is written when the saved type is AVI; this save was
    // MP4, so the key must be absent. The second half of the test saves AVI and expects it.
    EXPECT_FALSE(keys.contains("save_avi_jpeg"));
    // The repository gives folders back with a closing slash, although the path box shows the
    // folder without one.
    EXPECT_EQ(SAVE_DLG::PathRepository::loadPath(CAM_IP), chosen_folder + "/");

    // Tag and comment on; AVI with BMP images.
    SaveDialog& again = make();
    again.init_controls(false);
    form().chk_tag_name->setChecked(true);
    form().eb_tag_label->setText("run_7");
    form().chk_comment->setChecked(true);
    // The blanks around the text are there to be trimmed: the stored comment has to be "wind
    // tunnel".
    form().eb_comment->setText("  wind tunnel  ");
    form().cb_save_type->setCurrentIndex(form().cb_save_type->findData(6));
    form().rb_bmp->click();
    again.accept();
    keys = save_settings_by_python();
    EXPECT_EQ(keys.value("tag_string").toString(), "run_7");
    EXPECT_EQ(keys.value("comment").toString(), "wind tunnel");
    EXPECT_EQ(keys.value("save_avi_jpeg").toString(), "false");
    EXPECT_EQ(keys.value("save_type").toString(), "6");
}

// The path box takes a typed folder (from a playback window and from a camera window): a full path
// is the destination and is remembered, created when missing; a relative path or a file is refused
// with a box, the dialog staying open and nothing stored.
TEST_F(SaveDialogChoices, ATypedFolderIsTheDestination)
{
    QTemporaryDir root;
    // Leaves an empty ordinary file behind, so that the last row names a path that exists but is
    // not a folder. The temporary QFile closes it again at the end of the statement.
    QFile(root.filePath("plain")).open(QIODevice::WriteOnly);
    QString box;
    QTimer closer;
    // A refusal box is modal and keeps accept() from returning, so the test cannot close it in
    // sequence. The timer fires inside the box's own event loop, notes its text and accepts it,
    // after which accept() carries on.
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (auto* shown = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            box = shown->text();
            shown->accept();
        }
    });
    closer.start(10);
    struct Row {
        uint32_t ip;
        QString typed;
        const char* refusal; // nullptr: accepted
    };
    const QList<Row> rows {
        { 0, root.filePath("new/run 7"), nullptr },
        { CAM_IP, "  " + root.filePath("cam") + "  ", nullptr },
        { 0, "relative/folder", "Please enter the full path of the folder to save to." },
        { 0, root.filePath("plain"), "is not a folder." },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.typed.toStdString());
        // The fake host is replaced before make(), so that nothing a former row set, such as its
        // kind of window, reaches the new dialog.
        host = FakeHost {};
        host.camera_window = row.ip != 0;
        SaveDialog& d = make(row.ip);
        d.init_controls(row.ip == 0);
        // Taken before typing, since a refused folder must leave the remembered path exactly as it
        // was when the dialog opened.
        const QString before = form().txt_path->text();
        ASSERT_FALSE(form().txt_path->isReadOnly());
        // The box already holds a path. With the whole text selected the first key replaces it;
        // otherwise the typed folder would be mixed into the old one.
        form().txt_path->selectAll();
        // Real key events are sent because setText() does not emit textEdited, the signal
        // QLineEdit keeps for changes made by the user.
        QTest::keyClicks(form().txt_path, row.typed);
        box.clear();
        QSignalSpy accepted(&d, &QDialog::accepted);
        d.accept();
        // A refused row has to show its own text, emit no accepted signal and leave the stored
        // path alone; the checks for a successful save below do not apply to it.
        if (row.refusal) {
            EXPECT_TRUE(box.contains(QLatin1String(row.refusal))) << box.toStdString();
            EXPECT_TRUE(accepted.isEmpty());
            EXPECT_EQ(SAVE_DLG::PathRepository::loadPath(row.ip), before);
            continue;
        }
        // The camera row is typed with two blanks at either end. The folder that is created,
        // returned and remembered must be the one without them.
        const QString folder = row.typed.trimmed();
        EXPECT_TRUE(box.isEmpty()) << box.toStdString();
        EXPECT_EQ(accepted.size(), 1);
        EXPECT_TRUE(QFileInfo(folder).isDir());
        EXPECT_EQ(d.get_dest_path(), QDir::toNativeSeparators(folder));
        EXPECT_EQ(SAVE_DLG::PathRepository::loadPath(row.ip), folder + "/");
    }
}

TEST_F(SaveDialogChoices, RestoresFromTheSettings)
{
    struct Row {
        const char* name;
        QVariantMap keys;
        bool older;
        // The two values are limited differently. Quality goes to the nearest end, 5 to 20 and 150
        // to 100, while a stored speed of 7 comes back as 1, the same value as with nothing
        // stored, although the slider also takes 3.
        int h264_quality, h264_speed;
        QString type;
        bool raw;
        uint32_t ip = CAM_IP; // 0: a playback window
    };
    const QList<Row> rows {
        { "mp4 quality 5, speed 7", { { "mp4_quality", 5 }, { "mp4_speed", 7 }, { "save_type", 7 } }, false, 20, 1,
            "MP4", false },
        { "mp4 quality 150", { { "mp4_quality", 150 }, { "mp4_speed", 0 } }, false, 100, 0, "JPG Stack", false },
        { "raw TIFF", { { "save_type", 4 }, { "save_raw", true } }, false, 70, 1, "TIF Stack", true },
        { "TIF without raw", { { "save_type", 3 }, { "save_raw", false } }, false, 70, 1, "TIF Stack", false },
        { "MP4 not offered to an older camera", { { "save_type", 7 } }, true, 70, 1, "AVI", false },
        // a camera's own types, remembered from a camera window: a playback window opens as new
        { "CAP (Partition) in a playback window", { { "save_type", 8 } }, false, 70, 1, "JPG Stack", false, 0 },
        { "CAP Stack in a playback window", { { "save_type", 9 }, { "save_avi_jpeg", false } }, false, 70, 1,
            "JPG Stack", false, 0 },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QSettings().clear();
        // Keys are written straight into the group, so a row can hold values the dialog itself
        // would not store, such as a quality of 150.
        for (auto it = row.keys.begin(); it != row.keys.end(); ++it)
            QSettings().setValue("SaveSettings/" + it.key(), it.value());
        host = FakeHost {};
        host.older = row.older;
        host.camera_window = row.ip != 0;
        SaveDialog& d = make(row.ip);
        // The capture has to exist before init_controls(), because the stored type is looked up
        // during that call.
        const selvane_test::LogCapture log(KX_LOG::Level::Debug);
        d.init_controls(row.ip == 0);
        // a remembered type that is not offered here is a normal event, not an error
        EXPECT_EQ(log.count(KX_LOG::Level::Error, "was not found"), 0) << log.lines().join('\n').toStdString();
        EXPECT_EQ(form().sld_h264_quality->value(), row.h264_quality);
        EXPECT_EQ(form().spin_h264_quality->value(), row.h264_quality);
        EXPECT_EQ(form().sld_h264_speed->value(), row.h264_speed);
        EXPECT_EQ(selected_type(), row.type);
        EXPECT_EQ(form().cb_tif_raw->isChecked(), row.raw);
        // Raw TIFF has no entry of its own in the type list: the entry stays TIF Stack and the
        // ticked raw box turns the result into 4. In the other rows the type is the entry's own
        // number.
        EXPECT_EQ(d.get_save_type(), row.raw ? 4u : uint32_t(selected_data()));
        // No row stores a destination, so the PC is expected, also where the remembered type
        // belongs to a camera.
        EXPECT_TRUE(form().rb_pc->isChecked());
    }
}

TEST_F(SaveDialogChoices, FreshSettingsOpenOnJpgStackWithItsQuality)
{
    // Nothing stored yet: every way of opening lands on JPG Stack with its JPEG quality shown, as
    // it is after choosing another type and JPG Stack again.
    struct Row {
        const char* name;
        bool camera_window, older, from_camera_saver;
        uint32_t ip;
    };
    const Row rows[] = {
        { "older camera", true, true, false, CAM_IP },
        { "newer camera, copy", true, false, false, CAM_IP },
        { "newer camera, after its media list", true, false, true, CAM_IP },
        { "playback window", false, true, true, 0 },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QSettings().clear();
        host = FakeHost {};
        host.camera_window = row.camera_window;
        host.older = row.older;
        SaveDialog& d = make(row.ip);
        d.init_controls(row.from_camera_saver);
        // A newer camera's window opened for the camera's saver finishes its set-up when the media
        // list arrives, so that row needs one before its controls can be judged. The other rows
        // are complete after init_controls().
        if (row.camera_window && !row.older && row.from_camera_saver)
            d.handle_json_media(media_list(R"({"sdcard": [{"label": "", "mountdir": "/m", "devsize": 2e9}]})"));
        // A lambda, so that the same four states are read afresh at both places: right after
        // opening and after the type was changed and changed back.
        const auto options = [&] {
            return QList<bool> { shown(form().grp_save_options), shown(form().frm_jpg_quality),
                form().frm_jpg_quality->isEnabled(), form().rb_jpg->isChecked() };
        };
        EXPECT_EQ(selected_type(), "JPG Stack");
        EXPECT_EQ(options(), QList<bool>({ true, true, true, true }));
        // BMP Stack has no JPEG quality to show, so going there and back makes the dialog rebuild
        // the options; the result must equal what the first opening showed.
        form().cb_save_type->setCurrentIndex(form().cb_save_type->findData(BMP_STACK));
        form().cb_save_type->setCurrentIndex(form().cb_save_type->findData(JPG_STACK));
        EXPECT_EQ(options(), QList<bool>({ true, true, true, true }));
        // With nothing stored the quality starts at 80, and the detour through BMP Stack must not
        // change it.
        EXPECT_EQ(form().sld_jpeg->value(), 80);
    }
}

TEST_F(SaveDialogChoices, RestoresTagCommentAndBoxes)
{
    QSettings s;
    s.setValue("SaveSettings/tag_string", "shot");
    // Restoring trims the text too, so a comment stored with blanks around it appears as "a
    // comment".
    s.setValue("SaveSettings/comment", "  a comment ");
    s.setValue("SaveSettings/create_xml", true);
    s.setValue("SaveSettings/save_pfmd", false);
    s.setValue("SaveSettings/save_metadata_cfg", true);
    s.setValue("SaveSettings/use_camera_name", true);
    // This is -1 as an unsigned 32-bit number and must be read back as the PC, not as a medium
    // with a very large type.
    s.setValue("SaveSettings/dest_media", 4294967295u);
    SaveDialog& d = make();
    d.init_controls(false);
    // There is no stored flag for this box or for the comment box: a stored text is what ticks
    // them.
    EXPECT_TRUE(form().chk_tag_name->isChecked());
    EXPECT_EQ(form().eb_tag_label->text(), "shot");
    EXPECT_TRUE(form().chk_comment->isChecked());
    EXPECT_TRUE(form().eb_comment->isEnabled());
    EXPECT_EQ(form().eb_comment->text(), "a comment");
    EXPECT_TRUE(form().chk_xml->isChecked());
    EXPECT_TRUE(form().chk_pfmd->isChecked()); // checked whenever it is enabled
    EXPECT_TRUE(form().cb_metadata_cfg->isChecked());
    EXPECT_TRUE(form().chk_cam_name->isChecked());
    EXPECT_TRUE(form().rb_pc->isChecked());
    EXPECT_EQ(d.get_dest_type(), -1);

    // Nothing stored: today's date as the tag, boxes off.
    QSettings().clear();
    make().init_controls(false);
    EXPECT_FALSE(form().chk_tag_name->isChecked());
    // The date stands ready in the field although its box is not ticked, so ticking the box is
    // enough to use it.
    EXPECT_EQ(form().eb_tag_label->text(), QDate::currentDate().toString(Qt::ISODate));
    EXPECT_FALSE(form().chk_comment->isChecked());
    EXPECT_FALSE(form().eb_comment->isEnabled());
    // The standard video folder, created when missing.
    EXPECT_EQ(form().txt_path->text(),
        QDir::toNativeSeparators(QStandardPaths::standardLocations(QStandardPaths::MoviesLocation).value(0)));
}

TEST_F(SaveDialogChoices, RestoresFromTheEngineOfTheCameraWindow)
{
    QTemporaryDir folder;
    // The settings say JPG Stack and the engine below says MP4, so the selected type tells which
    // of the two sources was used.
    QSettings().setValue("SaveSettings/save_type", 1);
    SaveDialogEngineChoices engine;
    engine.folder = folder.path() + "/autosave";
    engine.camera_name = "Left";
    engine.params.stream_type = MP4;
    // Quality 10 and speed 9 are both outside the accepted values. They must come out as 20 and 1,
    // which shows that values from the engine are limited just as those from the settings are.
    engine.params.h264_quality = 10;
    engine.params.h264_speed = 9;
    engine.params.h264_enable_all_keyframes = true;
    engine.params.tag = "auto";
    engine.params.comment = "from the engine";
    engine.params.create_xml = true;
    host.engine = engine;
    SaveDialog& d = make();
    // from_camera_saver false: the settings are the source.
    d.init_controls(false);
    EXPECT_EQ(selected_type(), "JPG Stack");
    // An engine configured before is the source when the dialog serves the camera's saver.
    d.from_camera_saver = true;
    d.restore_settings(false);
    EXPECT_EQ(selected_type(), "MP4");
    EXPECT_EQ(form().sld_h264_quality->value(), 20);
    EXPECT_EQ(form().sld_h264_speed->value(), 1);
    EXPECT_TRUE(form().cb_keyframe_all->isChecked());
    EXPECT_EQ(form().eb_tag_label->text(), "auto");
    EXPECT_TRUE(form().chk_tag_name->isChecked());
    EXPECT_EQ(form().eb_comment->text(), "from the engine");
    // The engine record has no flag for this box; it is ticked because the engine carries a camera
    // name.
    EXPECT_TRUE(form().chk_cam_name->isChecked());
    EXPECT_TRUE(form().chk_xml->isChecked());
    EXPECT_EQ(form().txt_path->text(), QDir::toNativeSeparators(engine.folder));
    // Just the parent existed beforehand, so restoring an engine's folder on the PC creates it.
    EXPECT_TRUE(QDir(engine.folder).exists());
    // A never-configured engine (type 0) leaves the settings in charge.
    host.engine->params.stream_type = UNKNOWN;
    d.restore_settings(false);
    EXPECT_EQ(selected_type(), "JPG Stack");
}

// "Merge Overlays" is kept as the other options are: ticked until the operator chooses, then as
// chosen at the last save where the box could be chosen (a dialog without overlays keeps it).
TEST_F(SaveDialogChoices, MergeOverlaysKeepsTheOperatorsChoice)
{
    // One opening of the dialog as this test needs it: the controls are initialised first, then
    // overlays are declared available or not. The test ends an opening with dialog->accept(),
    // which is what stores the choice.
    const auto reopen = [this](bool available) -> SaveDialog& {
        SaveDialog& d = make();
        d.init_controls(false);
        d.set_overlay_available(available);
        return d;
    };
    reopen(true);
    EXPECT_TRUE(form().chk_overlay->isChecked()) << "ticked until the operator chooses";
    // click() acts like the operator and emits clicked, which setChecked() would not do.
    form().chk_overlay->click();
    ASSERT_FALSE(form().chk_overlay->isChecked());
    dialog->accept();
    EXPECT_EQ(save_settings_by_python().value("burn_overlay").toString(), "false");
    reopen(true);
    EXPECT_FALSE(form().chk_overlay->isChecked()) << "unticked again at the next opening";
    EXPECT_TRUE(form().chk_overlay->isEnabled());
    // a save without overlays leaves the choice alone
    reopen(false);
    EXPECT_FALSE(form().chk_overlay->isEnabled());
    // The box is disabled in this dialog. If accept() wrote its state anyway, the operator's
    // earlier choice would be replaced by one nobody made.
    dialog->accept();
    reopen(true);
    EXPECT_FALSE(form().chk_overlay->isChecked());
    form().chk_overlay->click();
    dialog->accept();
    reopen(true);
    EXPECT_TRUE(form().chk_overlay->isChecked());
    // nor a ticked one
    reopen(false);
    dialog->accept();
    reopen(true);
    EXPECT_TRUE(form().chk_overlay->isChecked()) << "a save without overlays left the ticked choice unticked";
}

// After a save on the camera's medium the engine's folder is the medium's path on the camera: the
// dialog offers that medium again, but its path field holds the PC folder remembered for the camera
// (no PC folder of the medium's name is made), and going back to the PC saves there.
TEST_F(SaveDialogChoices, AfterACameraSideSaveThePathFieldKeepsThePcFolder)
{
    QTemporaryDir root;
    // Written with the closing slash because the repository returns folders that way and the last
    // path check compares the text exactly.
    const QString pc = root.path() + "/captures/";
    const QString medium = root.path() + "/media/sd0"; // stands for the camera's mount point
    SAVE_DLG::PathRepository::savePath(CAM_IP, pc);
    SaveDialogEngineChoices engine;
    // The engine's folder and its destination path are both the medium's path. The dialog must not
    // take that folder for a PC folder, or it would create it locally and show it in the path
    // field.
    engine.folder = medium;
    engine.params.stream_type = AVI;
    engine.params.destination = 1;
    engine.params.dest_path = medium;
    engine.params.media_label = "Card";
    host.engine = engine;
    SaveDialog& d = make();
    d.init_controls(false);
    d.from_camera_saver = true;
    // A stored medium can be selected once a list names it, so the choice of the card is checked
    // after this call. The list's type, label and mount path agree with the engine's record.
    d.handle_json_media(media_list(QStringLiteral(R"({"sdcard": [{"label": "Card", "mountdir": "%1", "devsize": 1e9}]})")
                                       .arg(medium)
                                       .toUtf8()));
    EXPECT_TRUE(form().rb_devices->isChecked());
    // The save's destination and the path field differ on purpose here: the first follows the
    // chosen medium, the second keeps the PC folder for a switch back.
    EXPECT_EQ(d.get_dest_path(), medium);
    EXPECT_EQ(form().txt_path->text(), QDir::toNativeSeparators(pc));
    EXPECT_FALSE(QFileInfo::exists(medium)) << "no PC folder of the medium's name";

    form().rb_pc->click();
    EXPECT_EQ(form().txt_path->text(), QDir::toNativeSeparators(pc));
    KX_SAVER::SAVE_PARAMS p;
    d.get_save_params(p, false);
    EXPECT_EQ(p.destination, -1);
    // Both sides are cleaned because a closing slash makes no difference to where the files go.
    EXPECT_EQ(QDir::cleanPath(p.dest_path), QDir::cleanPath(pc));
    d.accept();
    EXPECT_EQ(SAVE_DLG::PathRepository::loadPath(CAM_IP), pc);
    EXPECT_FALSE(QFileInfo::exists(medium));
}

TEST_F(SaveDialogChoices, SaveRecordPerTypeAndGeneration)
{
    // type is the save type wanted and the bools are the conditions it is chosen under; from
    // stream on, the fields are what the save record must contain.
    struct Row {
        int type;
        bool bmp, raw_allowed, planar, overlay, is_vardo;
        STREAM_TYPE stream;
        IMAGE_TYPE in, out;
        uint32_t jpeg;
        bool raw_input;
    };
    // MP4 shows how the conditions combine: planar images are used when the input allows them and
    // no overlay is burned in; otherwise JPEG goes in and BMP comes out. A type 4 row without
    // permission for raw falls back to plain TIF, and type 10 takes TIF_RAW or PACKED depending on
    // is_vardo.
    const Row rows[] = {
        { 1, false, true, false, false, false, JPG_STACK, JPEG, JPEG, 65, false },
        { 2, false, true, false, false, false, BMP_STACK, BMP, BMP, 40, false },
        { 3, false, true, false, false, false, TIF_STACK, TIF, TIF, 40, false },
        { 4, false, true, false, false, false, TIF_RAW_STACK, TIF_RAW, TIF_RAW, 40, true },
        { 4, false, false, false, false, false, TIF_STACK, TIF, TIF, 40, false },
        { 5, false, true, false, false, false, DNG_STACK, DNG, DNG, 40, true },
        { 6, false, true, false, false, false, AVI, JPEG, JPEG, 65, false },
        { 6, true, true, false, false, false, AVI, BMP, BMP, 40, false },
        { 7, false, true, false, false, false, MP4, JPEG, BMP, 100, false },
        { 7, false, true, true, false, false, MP4, BMP_PLANAR, BMP_PLANAR, 100, false },
        { 7, false, true, true, true, false, MP4, JPEG, BMP, 100, false },
        { 10, false, true, false, false, true, DUZ_PACKED, TIF_RAW, TIF_RAW, 40, true },
        { 10, false, true, false, false, false, DUZ_PACKED, PACKED, PACKED, 40, true },
        { 8, false, true, false, false, false, CAP_PARTITION, NO_IMAGE, NO_IMAGE, 40, false },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.type << " bmp " << row.bmp << " raw " << row.raw_allowed << " planar "
                                        << row.planar << " overlay " << row.overlay << " vardo " << row.is_vardo);
        host = FakeHost {};
        // The capture has 1000 frames and its base is 400, so the absolute range 450 to 470 set
        // below becomes 50 to 70 relative to the base.
        host.registers = { { 0xC140, 1000 }, { 0xC180, 400 } };
        SaveDialog& d = make();
        d.raw_tif_allowed = row.raw_allowed;
        d.init_controls(false);
        d.set_overlay_available(false);
        d.load_save_types(1);
        form().rb_pc->setChecked(true);
        form().cb_save_type->setCurrentIndex(form().cb_save_type->findData(1));
        form().sld_jpeg->setValue(65); // JPG Stack's quality
        // Type 4 is reached through entry 3 and the raw box, since the list holds no entry 4.
        const int wanted = row.type == 4 ? 3 : row.type;
        form().cb_save_type->setCurrentIndex(form().cb_save_type->findData(wanted));
        // findData() gives -1 for a type that is not offered, and the list would then have no
        // current entry. Stopping here keeps the row from checking the record of a wrong type.
        ASSERT_EQ(selected_data(), wanted);
        if (wanted != 1)
            form().sld_jpeg->setValue(40); // not JPG: the slider moves, JPG's quality stays
        // In the row where raw is not allowed the box is ticked all the same, and the record must
        // still say TIF_STACK.
        if (row.type == 4)
            form().cb_tif_raw->setChecked(true);
        if (row.bmp)
            form().rb_bmp->click();
        d.planar_input_ok = row.planar;
        form().chk_overlay->setChecked(row.overlay);
        // AVI with JPEG images takes its quality from the slider, which was just moved to 40, so
        // it is set to 65 again for this case.
        if (row.type == 6 && !row.bmp)
            form().sld_jpeg->setValue(65);
        // Both ends belong to the range: 470 - 450 + 1 gives the 21 frames expected below.
        d.set_clip_range(450, 470);
        form().chk_tag_name->setChecked(true);
        form().eb_tag_label->setText("t1");
        SAVE_PARAMS p;
        d.get_save_params(p, row.is_vardo);
        EXPECT_EQ(p.stream_type, row.stream);
        EXPECT_EQ(p.image_input_type, row.in);
        EXPECT_EQ(p.image_output_type, row.out);
        EXPECT_EQ(p.jpeg_quality, row.jpeg);
        EXPECT_EQ(p.raw_input, row.raw_input);
        EXPECT_EQ(p.clip_start, 50);
        EXPECT_EQ(p.clip_end, 70);
        EXPECT_EQ(p.frame_start, 450u);
        EXPECT_EQ(p.frame_end, 470u);
        EXPECT_EQ(p.frame_offset, 400);
        EXPECT_EQ(p.frameCount(), 21u);
        EXPECT_EQ(p.destination, -1);
        EXPECT_TRUE(p.spare_flag);
        EXPECT_EQ(p.tag, "t1");
        EXPECT_EQ(p.burn_overlay, row.overlay);
    }
}

TEST_F(SaveDialogChoices, NewerCameraMediaList)
{
    SaveDialog& d = make();
    d.init_controls(false);
    // The first card has no label and gets its kind and rounded size: 63.9e9 bytes show as 64GB. A
    // labelled medium shows its label and the size in brackets, and nvme entries add whether they
    // are internal. The entry without a mountdir and the one with an empty mountdir are not
    // mounted and must be left out, which leaves four of six.
    d.handle_json_media(media_list(R"({
        "sdcard": [{"name": "a", "label": "", "mountdir": "/media/sd0", "devsize": 63900000000},
                   {"name": "b", "label": "gone", "devsize": 1}],
        "nvme": [{"name": "c", "label": "X", "mountdir": "/media/nvme0", "devsize": 1000000000000, "internal": true},
                 {"name": "d", "label": "", "mountdir": "/media/nvme1", "devsize": 500000000000, "internal": false}],
        "usb": [{"name": "e", "label": "Stick", "mountdir": "", "devsize": 1},
                {"name": "f", "label": "", "mountdir": "/media/usb0", "devsize": 32000000000}]
    })"));
    QStringList items;
    for (int i = 0; i < form().cb_devices->count(); ++i)
        items << form().cb_devices->itemText(i);
    EXPECT_EQ(items,
        QStringList({ "SDcard 64GB", "X [1000GB] [Internal]", "SSD 500GB [External]", "USB 32GB" }));
    EXPECT_TRUE(form().cb_devices->isEnabled());
    EXPECT_TRUE(form().rb_devices->isEnabled());
    // The object behind an entry also carries the type number and the shown text, from which the
    // destination is later taken.
    const QJsonObject second = form().cb_devices->itemData(1).toJsonObject();
    EXPECT_EQ(second.value("type").toInt(), 2);
    EXPECT_EQ(second.value("tag").toString(), "X [1000GB] [Internal]");

    // Choosing a medium: types for it, destination, label and path from its object.
    form().cb_devices->setCurrentIndex(1);
    EXPECT_TRUE(form().rb_devices->isChecked());
    EXPECT_EQ(d.get_dest_type(), 2);
    EXPECT_EQ(d.get_dest_label(), "X");
    EXPECT_EQ(d.get_dest_path(), "/media/nvme0");
    EXPECT_FALSE(form().chk_overlay->isEnabled());

    // A new list keeps the chosen medium by its text.
    d.handle_json_media(media_list(R"({"sdcard": [],
        "nvme": [{"label": "X", "mountdir": "/n", "devsize": 1000000000000, "internal": true}],
        "usb": [{"label": "", "mountdir": "/u", "devsize": 8000000000}]})"));
    EXPECT_EQ(form().cb_devices->currentText(), "X [1000GB] [Internal]");
    // A list without mounted media leaves only the PC.
    d.handle_json_media(media_list(R"({"sdcard": [{"label": "x"}], "usb": "not a list"})"));
    EXPECT_EQ(form().cb_devices->count(), 0);
    EXPECT_FALSE(form().rb_devices->isEnabled());
    EXPECT_TRUE(form().rb_pc->isChecked());
}

TEST_F(SaveDialogChoices, StoredMediumIsSelectedByTypeAndLabel)
{
    QSettings s;
    // Type 4 is USB. The label alone would not do, as an SD card called "Stick" comes first in the
    // list below.
    s.setValue("SaveSettings/dest_media", 4);
    s.setValue("SaveSettings/dest_label", "Stick");
    SaveDialog& d = make();
    d.init_controls(false);
    d.handle_json_media(media_list(R"({"sdcard": [{"label": "Stick", "mountdir": "/s", "devsize": 1e9}],
        "usb": [{"label": "Other", "mountdir": "/o", "devsize": 1e9}, {"label": "Stick", "mountdir": "/u", "devsize": 1e9}]})"));
    EXPECT_TRUE(form().rb_devices->isChecked());
    EXPECT_EQ(form().cb_devices->currentText(), "Stick [1GB]");
    // Both sticks read "Stick [1GB]" in the list, so the path is what proves that the USB one was
    // selected.
    EXPECT_EQ(d.get_dest_path(), "/u");
    EXPECT_EQ(d.get_dest_type(), 4);
    d.accept();
    const QJsonObject keys = save_settings_by_python();
    EXPECT_EQ(keys.value("dest_media").toString(), "4");
    EXPECT_EQ(keys.value("dest_label").toString(), "Stick");
}

TEST_F(SaveDialogChoices, OlderCameraMediaBits)
{
    // Bit 0 stands for the SD card, bit 1 for the SSD and bit 2 for the USB drive. 0x05 therefore
    // gives the card and the drive, while 0x70 has bits above these three and offers nothing.
    struct Row {
        uint32_t bits;
        QStringList items;
    };
    const QList<Row> rows { { 0x77, { "SDCard", "SSD", "USB Flash Drive" } }, { 0x02, { "SSD" } },
        { 0x05, { "SDCard", "USB Flash Drive" } }, { 0x70, {} } };
    host.older = true;
    SaveDialog& d = make();
    d.init_controls(false);
    for (const Row& row : rows) {
        // The same dialog takes one bit set after another, so media of the former row must
        // disappear as well as new ones appear.
        d.add_vardo_devices(row.bits);
        QStringList items;
        // For an older camera the entry's data is the plain name, not an object as with the newer
        // camera's list.
        for (int i = 0; i < form().cb_devices->count(); ++i)
            items << form().cb_devices->itemData(i).toString();
        EXPECT_EQ(items, row.items) << row.bits;
        EXPECT_EQ(form().rb_devices->isEnabled(), !row.items.isEmpty());
    }
    // The previous medium stays current when it is still there.
    d.add_vardo_devices(0x7);
    // Entry 2 is the USB drive. Without the SD card it moves to place 1, so it has to be found
    // again by name and not by index.
    form().cb_devices->setCurrentIndex(2);
    d.add_vardo_devices(0x6);
    EXPECT_EQ(form().cb_devices->currentText(), "USB Flash Drive");
    // Restoring an SSD destination needs bit 1.
    host.registers[0xC068] = 0x2;
    d.select_device(2, QString());
    EXPECT_TRUE(form().rb_devices->isChecked());
    EXPECT_EQ(d.get_dest_type(), 2);
    // An older camera reports no mount path, so the medium's name serves as the path and the label
    // stays empty.
    EXPECT_EQ(d.get_dest_path(), "SSD");
    EXPECT_EQ(d.get_dest_label(), "");
    d.select_device(-1, QString());
    EXPECT_TRUE(form().rb_pc->isChecked());
}

// Under the German catalogue the older camera's media show their German names; the dialog knows
// them by their English ones. A second reading of the media list neither doubles the card nor
// keeps it once the camera no longer has it, and the card chosen by its shown name gives the
// card's save types and is the save's destination.
TEST_F(SaveDialogChoices, OlderCameraMediaUnderTheGermanCatalogue)
{
    QTranslator german;
    ASSERT_TRUE(german.load(QStringLiteral("selvane_de"), QStringLiteral(SELVANE_CATALOGUE_DIR)));
    QCoreApplication::installTranslator(&german);
    // Takes the translator out again however the test ends, also after a failed ASSERT, so that
    // later tests see English. The guard is declared after the translator and thus runs before
    // that is destroyed.
    const auto english = qScopeGuard([&] { QCoreApplication::removeTranslator(&german); });
    const QString card = QCoreApplication::translate("SaveDialog", "SDCard");
    // If the catalogue had no German name, shown and internal name would be equal and the rest of
    // the test would prove nothing.
    ASSERT_EQ(card, "SD-Karte");
    host.older = true;
    SaveDialog& d = make();
    d.init_controls(false);
    const auto shown_media = [this] {
        QStringList items;
        for (int i = 0; i < form().cb_devices->count(); ++i)
            items << form().cb_devices->itemText(i);
        return items;
    };
    d.add_vardo_devices(0x3);
    d.add_vardo_devices(0x3);
    EXPECT_EQ(shown_media(), (QStringList { card, "SSD" }));
    d.add_vardo_devices(0x2);
    EXPECT_EQ(shown_media(), QStringList { "SSD" });
    d.add_vardo_devices(0x3);
    // The SSD stayed in the list throughout and the card was added again behind it, hence the
    // changed order. The SSD is now the current entry, on which the next click relies.
    ASSERT_EQ(shown_media(), (QStringList { "SSD", card }));
    form().rb_devices->click(); // the SSD: no video file on it
    EXPECT_FALSE(d.offers_save_type(AVI));
    form().cb_devices->setCurrentIndex(form().cb_devices->findText(card));
    EXPECT_TRUE(d.offers_save_type(AVI));
    QList<int> types;
    for (int i = 0; i < form().cb_save_type->count(); ++i)
        types << form().cb_save_type->itemData(i).toInt();
    // The list is compared with its order, as the operator sees it, so a type put in another place
    // fails as well as a missing one.
    EXPECT_EQ(types, (QList<int> { AVI, DNG_STACK, BMP_STACK, JPG_STACK, TIF_STACK }));
    EXPECT_EQ(d.get_dest_type(), SaveDialog::DEST_SD);
    KX_SAVER::SAVE_PARAMS p;
    d.get_save_params(p, true);
    EXPECT_EQ(p.destination, SaveDialog::DEST_SD);
    // The save record carries the English name; the translated "SD-Karte" is for display.
    EXPECT_EQ(p.dest_path, "SDCard");
}

TEST_F(SaveDialogChoices, FrameRange)
{
    // Autosave at 50 % of 1001 frames.
    host.registers = { { 0xC080, 50 } };
    host.max_frames = 1001;
    SaveDialog& d = make();
    d.init_controls(true);
    d.set_autosave(true);
    EXPECT_EQ(d.trigger_offset, 500);
    EXPECT_EQ(form().spin_clip_start->minimum(), -500);
    // The start stops one short of the last frame and the end one past the first, so each box
    // leaves room for the other.
    EXPECT_EQ(form().spin_clip_start->maximum(), 499);
    EXPECT_EQ(form().spin_clip_end->minimum(), -499);
    EXPECT_EQ(form().spin_clip_end->maximum(), 500);
    // An end far beyond the recording means up to the last frame and is brought down to 500, which
    // is frame 1000.
    d.set_clip_range(0, 0xFFFFFFFF);
    EXPECT_EQ(form().spin_clip_start->value(), -500);
    EXPECT_EQ(form().spin_clip_end->value(), 500);
    EXPECT_EQ(d.get_clip_start(), 0u);
    EXPECT_EQ(d.get_clip_end(), 1000u);
    EXPECT_EQ(d.windowTitle(), "Autosave Settings");
    // Bit 31: a frame number.
    host.registers[0xC080] = 0x80000064;
    d.init_range();
    EXPECT_EQ(d.trigger_offset, 100);
    // Equal relative values select everything; the ends are clamped.
    d.set_rel_range(5, 5);
    EXPECT_EQ(form().spin_clip_start->value(), -100);
    EXPECT_EQ(form().spin_clip_end->value(), 900);
    d.set_rel_range(-5000, 20);
    EXPECT_EQ(form().spin_clip_start->value(), -100);
    EXPECT_EQ(form().spin_clip_end->value(), 20);

    // A recorded capture: 0xC140 frames, base 0xC180.
    host.registers = { { 0xC140, 300 }, { 0xC180, 100 } };
    SaveDialog& review = make();
    review.init_controls(true);
    review.set_clip_range(110, 120);
    EXPECT_EQ(form().spin_clip_start->value(), 10);
    EXPECT_EQ(form().spin_clip_end->value(), 20);
    EXPECT_EQ(form().spin_clip_start->minimum(), -100);
    EXPECT_EQ(form().spin_clip_end->maximum(), 199);
    review.set_clip_range(120, 110); // only logged; the boxes clamp
    EXPECT_EQ(form().spin_clip_start->value(), 20);

    // Playback window: the given range; a wrong order is only logged, the boxes clamp.
    host = FakeHost {};
    host.camera_window = false;
    SaveDialog& playback = make(0);
    // Frame count and trigger offset come first, because set_clip_range() uses both to work out
    // the values and limits of the boxes.
    playback.set_frame_count(200);
    playback.trigger_offset = 50;
    // In a playback window the given range becomes the limits themselves: 60 and 90 less the
    // offset of 50 give 10 and 40. In the camera window above the limits stay those of the whole
    // recording.
    playback.set_clip_range(60, 90);
    EXPECT_EQ(form().spin_clip_start->minimum(), 10);
    EXPECT_EQ(form().spin_clip_end->maximum(), 40);
    EXPECT_EQ(playback.get_clip_start(), 60u);
    EXPECT_EQ(playback.get_clip_end(), 90u);
    // Two equal frames mean no selection, so the limits open to the whole recording: 0 to 199 less
    // 50 is -50 to 149.
    playback.set_clip_range(70, 70);
    EXPECT_EQ(form().spin_clip_start->minimum(), -50);
    EXPECT_EQ(form().spin_clip_end->maximum(), 149);
}

TEST_F(SaveDialogChoices, CameraReadsOfInitControls)
{
    // Newer camera saving from its window: the media list and the quality are asked for, the
    // controls wait for the list.
    SaveDialog& d = make();
    // As exec does before it initialises again.
    form().frm_control->setEnabled(false);
    form().buttonBox->button(QDialogButtonBox::Save)->setEnabled(false);
    d.init_controls(true);
    EXPECT_EQ(host.reads_started, QList<uint32_t>({ 0xC068, 0xC0AC }));
    EXPECT_FALSE(d.initialised);
    EXPECT_FALSE(form().frm_control->isEnabled());
    EXPECT_FALSE(form().buttonBox->button(QDialogButtonBox::Save)->isEnabled());
    d.connect_camera();
    EXPECT_EQ(host.connections, 1);
    // The value is put in place after the read was started, as an answer from a camera would be;
    // read_complete() then has to fetch it, and a completion for a different camera must leave the
    // quality at 0.
    host.registers[0xC0AC] = 75;
    d.read_complete(CAM_IP + 1, 0xC0AC); // another camera
    EXPECT_EQ(d.camera_jpeg_quality, 0u);
    d.read_complete(CAM_IP, 0xC0AC);
    EXPECT_EQ(d.camera_jpeg_quality, 75u);
    EXPECT_EQ(d.jpeg_quality, 75u);
    EXPECT_EQ(form().sld_jpeg->value(), 75);
    d.handle_json_media(media_list(R"({"sdcard": [{"label": "", "mountdir": "/m", "devsize": 2e9}]})"));
    EXPECT_TRUE(form().frm_control->isEnabled());
    EXPECT_TRUE(form().buttonBox->button(QDialogButtonBox::Save)->isEnabled());
    // Once the list is in, the dialog drops its connection to the camera by itself, and the host's
    // count goes from 1 back to 0.
    EXPECT_FALSE(d.camera_connected);
    EXPECT_EQ(host.connections, 0);

    // Older camera with a fresh quality: nothing is read.
    host = FakeHost {};
    host.older = true;
    // The quality register is listed as fresh, so its cached value of 66 is used without a new
    // read. Of 0x11 just bit 0 counts as a medium, which gives the single device expected below.
    host.registers = { { 0xC0AC, 66 }, { 0xC068, 0x11 } };
    host.fresh = { 0xC0AC };
    SaveDialog& older = make();
    older.init_controls(true);
    EXPECT_TRUE(host.reads_started.isEmpty());
    EXPECT_TRUE(older.initialised);
    EXPECT_EQ(older.jpeg_quality, 66u);
    EXPECT_EQ(form().cb_devices->count(), 1);

    // No hub: nothing can be read, the PC is the destination.
    host = FakeHost {};
    host.hub = false;
    SaveDialog& no_hub = make();
    // Without a hub the result is 0, and the second argument may be null.
    EXPECT_EQ(no_hub.read_camera_cache(0xC0AC, nullptr), 0u);
}

TEST_F(SaveDialogChoices, ModeSetters)
{
    SaveDialog& d = make();
    d.init_controls(false);
    d.set_multi_camera(true, 3);
    EXPECT_TRUE(d.windowTitle().endsWith(" (3 cameras selected)"));
    EXPECT_TRUE(shown(form().chk_use_camera_range));
    EXPECT_FALSE(shown(form().grp_devices));
    // With the cameras' own ranges in use a common clip range has no meaning, so its controls are
    // disabled.
    form().chk_use_camera_range->click();
    EXPECT_FALSE(form().frm_clip_range->isEnabled());
    d.set_mixed_sensors(true);
    EXPECT_FALSE(type_items().contains("DNG Stack"));

    SaveDialog& copy = make();
    copy.init_controls(false);
    copy.set_copy_mode(true);
    EXPECT_FALSE(shown(form().frm_range));
    EXPECT_FALSE(shown(form().grp_devices));

    SaveDialog& active = make();
    active.init_controls(false);
    // While autosave runs the settings are locked and there is nothing to save, so the Save button
    // gives way to Close. Code that asks for the Save button gets null in this state.
    active.set_autosave_active(true);
    EXPECT_FALSE(form().frm_control->isEnabled());
    EXPECT_TRUE(shown(form().pb_autosave));
    EXPECT_NE(form().buttonBox->button(QDialogButtonBox::Close), nullptr);
    EXPECT_EQ(form().buttonBox->button(QDialogButtonBox::Save), nullptr);

    // Overlays force the PC.
    SaveDialog& overlay = make();
    overlay.init_controls(false);
    // A medium must be on offer and chosen first; the PC is the starting destination, so the
    // switch back to it would not show otherwise.
    overlay.handle_json_media(media_list(R"({"usb": [{"label": "", "mountdir": "/u", "devsize": 1e9}]})"));
    form().rb_devices->click();
    ASSERT_TRUE(form().rb_devices->isChecked());
    overlay.set_overlay_available(true);
    EXPECT_TRUE(form().rb_pc->isChecked());
    EXPECT_TRUE(form().chk_overlay->isChecked());
}

// The modes that size the dialog to its contents give it their room (as far as the screen allows),
// not a small scroll area's.
TEST_F(SaveDialogChoices, SizedModesFitTheContents)
{
    // Two thirds of the usable screen is the most the dialog is expected to take, so the size
    // checks ask for the contents or this room, whichever is smaller.
    const QSize room = QGuiApplication::primaryScreen()->availableGeometry().size() * 2 / 3;
    for (int mode = 0; mode < 3; ++mode) {
        SCOPED_TRACE(mode);
        SaveDialog& d = make();
        d.init_controls(true);
        if (mode == 0)
            d.set_playback_save(true);
        else if (mode == 1)
            d.set_copy_mode(true);
        else
            d.set_multi_camera(true, 2);
        const QWidget* inner = form().scrollArea->widget();
        // A size hint can be smaller than the minimum hint, so the larger of the two is taken in
        // each direction as what the contents need.
        QSize contents = inner->sizeHint().expandedTo(inner->minimumSizeHint());
        EXPECT_GE(d.width(), std::min(contents.width(), room.width()));
        EXPECT_GE(d.height(), std::min(contents.height(), room.height()));
        // a type with a wide options group chosen afterwards: the dialog opens with its room
        const int mp4 = form().cb_save_type->findText(QStringLiteral("MP4"));
        if (mp4 >= 0)
            form().cb_save_type->setCurrentIndex(mp4);
        d.show();
        // Measured again because the options of the new type change what the contents need.
        contents = inner->sizeHint().expandedTo(inner->minimumSizeHint());
        EXPECT_GE(d.width(), std::min(contents.width(), room.width()));
        EXPECT_GE(d.height(), std::min(contents.height(), room.height()));
        d.hide();
    }
    // A type with more options chosen in the shown dialog grows it to hold them (a copy of a
    // capture opens on CAP (Partition), then AVI adds its frame rate and image options).
    SaveDialog& copy = make();
    copy.init_controls(false);
    copy.set_copy_mode(true);
    const int cap = form().cb_save_type->findText(QStringLiteral("CAP (Partition)"));
    const int avi = form().cb_save_type->findText(QStringLiteral("AVI"));
    ASSERT_GE(cap, 0);
    ASSERT_GE(avi, 0);
    // Starts from a type with few options, so that changing to AVI in the visible dialog makes it
    // grow.
    form().cb_save_type->setCurrentIndex(cap);
    copy.show();
    form().cb_save_type->setCurrentIndex(avi);
    const QWidget* inner = form().scrollArea->widget();
    const QSize contents = inner->sizeHint().expandedTo(inner->minimumSizeHint());
    const QWidget* viewport = form().scrollArea->viewport();
    // The bar's visibility is polled for up to two seconds, since layouts and window sizes settle
    // in the event loop and not within the call that changes the type.
    const QScrollBar* scroll = form().scrollArea->verticalScrollBar();
    // no scrolling, unless the dialog already takes the room the screen gives it
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return !scroll->isVisible() || copy.height() >= room.height(); }, 2000))
        << "the options scroll in a " << viewport->width() << "x" << viewport->height() << " view of "
        << contents.width() << "x" << contents.height();
}

TEST_F(SaveDialogChoices, ExecWaitsForTheMediaListAndTheNextOpenRemembers)
{
    QTemporaryDir folder;
    chosen_folder = folder.path();
    {
        SaveDialog& d = make();
        d.set_overlay_available(false);
        // The camera window answers while the dialog runs: the media list, then the operator.
        QTimer::singleShot(50, &d, [&] {
            EXPECT_TRUE(d.camera_connected);
            // exec() has connected the camera but no list has come yet, so Save must not be
            // possible; the list on the next line is what enables the click that ends this
            // function.
            EXPECT_FALSE(form().buttonBox->button(QDialogButtonBox::Save)->isEnabled());
            d.handle_json_media(media_list(R"({"sdcard": [{"label": "", "mountdir": "/m", "devsize": 2e9}]})"));
            form().pb_browse->click();
            form().cb_save_type->setCurrentIndex(form().cb_save_type->findData(2));
            form().chk_tag_name->setChecked(true);
            form().eb_tag_label->setText("next");
            form().buttonBox->button(QDialogButtonBox::Save)->click();
        });
        EXPECT_EQ(d.exec(), QDialog::Accepted);
        // The connection made by exec() must be released by the time it returns.
        EXPECT_EQ(host.connections, 0);
    }
    SaveDialog& again = make();
    again.init_controls(false);
    EXPECT_EQ(selected_type(), "BMP Stack");
    EXPECT_EQ(form().eb_tag_label->text(), "next");
    // The folder was chosen without a closing slash but comes from the repository at this opening,
    // and so it is shown with one.
    EXPECT_EQ(form().txt_path->text(), QDir::toNativeSeparators(chosen_folder + "/"));
}

} // namespace
