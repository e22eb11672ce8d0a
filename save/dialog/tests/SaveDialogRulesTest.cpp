// The save type and option rules: which types each generation, sensor, destination, library,
// overlay, long-record mode, multi-camera save and parent offer, and which options each type
// shows, checks or fixes.

#include "SaveDialogFixture.h"

#include <functional>

using namespace save_dialog_test;

namespace {

// Compared with the visible item texts, so these must match the combo box letter for letter.
const QString kAvi = "AVI", kMp4 = "MP4", kDuz = "DUZ Packed", kDng = "DNG Stack", kBmp = "BMP Stack",
              kJpg = "JPG Stack", kTif = "TIF Stack", kCap = "CAP (Partition)";

// One case of the table. host_setup runs before the dialog is made, since the constructor already
// receives the host; dialog_setup runs on the finished dialog, before its type list is loaded.
struct TypeRow {
    const char* name;
    std::function<void(FakeHost&, bool& library)> host_setup;
    std::function<void(SaveDialog&)> dialog_setup;
    // 99 skips the first load. Every other value, -1 for the PC included, is loaded first and
    // first_type selected in it, so that the load of dest then has an earlier selection to keep or
    // replace.
    int first_dest; // -1: one load; otherwise a first load with this destination and type
    int first_type;
    int dest;
    QStringList items;
    QString selected;
    int selected_data = -1; // item data when it matters (CAP 8 or 9)
};

class SaveTypeRules : public SaveDialogTest { };

TEST_F(SaveTypeRules, OfferedTypesAndSelection)
{
    auto none_host = [](FakeHost&, bool&) {};
    // Every caller tells the dialog whether overlays can be burnt in.
    auto none = [](SaveDialog& d) { d.set_overlay_available(false); };
    auto overlay = [](SaveDialog& d) { d.set_overlay_available(true); };
    auto older = [](FakeHost& h, bool&) { h.older = true; };
    auto older_cap = [](FakeHost& h, bool&) {
        h.older = true;
        h.cap = true;
    };
    const QList<TypeRow> rows {
        { "newer colour, PC, overlays", none_host, overlay, 99, 0, -1,
            { kAvi, kMp4, kDuz, kBmp, kJpg, kTif, kCap }, kAvi },
        { "newer colour, medium: DNG after DUZ", none_host, none, 99, 0, 1,
            { kAvi, kMp4, kDuz, kDng, kBmp, kJpg, kTif, kCap }, kAvi },
        { "newer, colour and mono mixed", none_host,
            [](SaveDialog& d) {
                // Overlays are off, which elsewhere lets a newer camera offer DNG; its absence
                // here comes from the mixed multi-camera save.
                d.set_overlay_available(false);
                d.multi_camera = true;
                d.mixed_sensors = true;
            },
            99, 0, -1, { kAvi, kMp4, kDuz, kBmp, kJpg, kTif, kCap }, kAvi },
        { "newer, no library", [](FakeHost&, bool& lib) { lib = false; }, none, 99, 0, -1,
            { kAvi, kMp4, kDng, kBmp, kJpg, kTif, kCap }, kAvi },
        { "newer mono, overlays", [](FakeHost& h, bool&) { h.sensor = MONO; }, overlay, 99, 0, -1,
            { kAvi, kMp4, kDuz, kBmp, kJpg, kTif, kCap }, kAvi },
        { "newer, long-time recording: no CAP", none_host, [](SaveDialog& d) {
                // Differs from an ordinary newer camera without overlays only in ltr_mode, and
                // must lose CAP while DNG stays.
                d.set_overlay_available(false);
                d.ltr_mode = true;
            }, 99, 0, -1,
            { kAvi, kMp4, kDuz, kDng, kBmp, kJpg, kTif }, kAvi },
        { "newer, long record streaming in live video: CAP Stack", [](FakeHost& h, bool&) { h.state = 1; },
            [](SaveDialog& d) {
                // With state 1 the CAP item carries 9; the next row, with state 0, carries 8. Both
                // show the same text, so only the item data tells them apart.
                d.set_overlay_available(false);
                d.zzlr_streaming = true;
            },
            -1, 9, -1, { kAvi, kMp4, kDuz, kDng, kBmp, kJpg, kTif, kCap }, kCap, 9 },
        { "newer, long record streaming while idle: CAP 8", none_host,
            [](SaveDialog& d) {
                d.set_overlay_available(false);
                d.zzlr_streaming = true;
            },
            -1, 8, -1,
            { kAvi, kMp4, kDuz, kDng, kBmp, kJpg, kTif, kCap }, kCap, 8 },
        { "older colour PC, overlays: no MP4, no CAP", older, overlay, 99, 0, -1, { kAvi, kDuz, kBmp, kJpg, kTif },
            kAvi },
        { "older colour PC, no overlay: DNG", older, none, 99, 0, -1, { kAvi, kDuz, kDng, kBmp, kJpg, kTif }, kAvi },
        { "older SSD with CAP: AVI becomes CAP", older_cap, none, -1, 6, 2, { kDng, kBmp, kJpg, kTif, kCap }, kCap, 8 },
        { "older SSD without CAP: AVI becomes JPG", older, none, -1, 6, 2, { kDng, kBmp, kJpg, kTif }, kJpg },
        { "older SSD keeps a stack", older_cap, none, -1, 3, 2, { kDng, kBmp, kJpg, kTif, kCap }, kTif },
        { "older SD card: CAP becomes AVI", older_cap, none, 2, 8, 1, { kAvi, kDng, kBmp, kJpg, kTif }, kAvi },
        { "older USB keeps JPG", older, none, -1, 1, 4, { kAvi, kDng, kBmp, kJpg, kTif }, kJpg },
        { "playback of an older file: MP4, no DNG, no CAP",
            [](FakeHost& h, bool&) {
                h.camera_window = false;
                h.older = true;
            },
            [](SaveDialog& d) {
                // Overlays are off and the file is an older one, yet DNG is missing and MP4 is
                // offered: a playback window does not follow the older camera window's list.
                d.set_overlay_available(false);
                d.raw_tif_allowed = false;
                d.sensor_type = COLOUR;
            },
            99, 0, -1, { kAvi, kMp4, kDuz, kBmp, kJpg, kTif }, kAvi },
        { "playback of a newer file, no library",
            [](FakeHost& h, bool& lib) {
                h.camera_window = false;
                lib = false;
            },
            [](SaveDialog& d) { d.raw_tif_allowed = false; }, 99, 0, -1, { kAvi, kMp4, kBmp, kJpg, kTif }, kAvi },
    };
    for (const TypeRow& row : rows) {
        SCOPED_TRACE(row.name);
        // Undoes the previous row's changes; the previous dialog is still alive here and keeps
        // pointing at this same host object.
        host = FakeHost {};
        library_loaded = true;
        row.host_setup(host, library_loaded);
        SaveDialog& d = make(host.camera_window ? CAM_IP : 0);
        // Has to come before any load, because the loads below build the list from these flags.
        row.dialog_setup(d);
        // For example, "older SSD with CAP" loads the PC list, picks AVI (6), then loads
        // destination 2. AVI is not offered there, so the selection must move to CAP with data 8;
        // without CAP it moves to JPG Stack instead.
        if (row.first_dest != 99) {
            d.load_save_types(row.first_dest == -1 ? -1 : row.first_dest);
            d.select_save_type(row.first_type);
        }
        d.load_save_types(row.dest);
        EXPECT_EQ(type_items(), row.items);
        EXPECT_EQ(selected_type(), row.selected);
        if (row.selected_data >= 0) {
            EXPECT_EQ(selected_data(), row.selected_data);
        }
    }
}

TEST_F(SaveTypeRules, PlanarInputForNewerCamerasWithoutBurntOverlay)
{
    struct Row {
        uint32_t sensor;
        bool overlay;
        bool older;
        bool planar;
    };
    // Planar input needs a newer camera, no overlay and a sensor the dialog knows: the last row
    // meets the first two conditions but has an unknown sensor type, so it expects false.
    const Row rows[] = { { COLOUR, false, false, true }, { COLOUR, true, false, false }, { MONO, false, false, true },
        { MONO, true, false, false }, { COLOUR, false, true, false }, { 0x12345678, false, false, false } };
    for (const Row& row : rows) {
        host = FakeHost {};
        host.sensor = row.sensor;
        host.older = row.older;
        SaveDialog& d = make();
        d.set_overlay_available(row.overlay);
        d.load_save_types(-1);
        EXPECT_EQ(d.planar_input_ok, row.planar) << row.sensor << " " << row.overlay << " " << row.older;
    }
}

// select_save_type returns the type it settled on, which may differ from the one asked for: 7
// comes back as 6 when MP4 is not in the list.
TEST_F(SaveTypeRules, TypeNotOfferedSelectsTheFirstItem)
{
    host.older = true;
    SaveDialog& d = make();
    d.load_save_types(-1);
    EXPECT_EQ(d.select_save_type(7), 6); // no MP4 in an older camera's window
    EXPECT_EQ(selected_type(), kAvi);
    EXPECT_EQ(d.select_save_type(4), 4); // raw TIFF is the TIF Stack item
    EXPECT_EQ(selected_type(), kTif);
    // Type 0 is returned unchanged although the list moves to JPG Stack, so a result of 0 does not
    // name the selected item.
    EXPECT_EQ(d.select_save_type(0), 0);
    EXPECT_EQ(selected_type(), kJpg);
}

// The option widgets per type, for a newer camera saving to the PC.
TEST_F(SaveTypeRules, OptionsOfEachType)
{
    struct Row {
        int type;
        bool avi_options, jpeg_row, save_options, tif_frame, raw_checked, raw_enabled, h264, fps, xml, pm_enabled,
            pm_checked, cfg_enabled;
    };
    // All rows run on one dialog in this order, so each type must also undo what the one before it
    // set. Type 5 checks and locks the raw box, for instance, and type 6 has to leave it
    // unchecked.
    const Row rows[] = {
        // type  avi    jpeg   group  tif    rawchk rawen  h264   fps    xml    pmen   pmchk  cfgen
        { 1, false, true, true, false, false, false, false, false, true, true, true, true },
        { 2, false, false, false, false, false, false, false, false, true, true, true, true },
        { 3, false, false, true, true, true, true, false, false, true, true, true, true },
        { 5, false, false, true, true, true, false, false, false, true, true, true, true },
        { 6, true, true, true, false, false, false, false, true, true, true, true, true },
        { 7, false, false, false, false, false, false, true, true, true, true, true, true },
        { 8, false, false, false, false, false, false, false, false, false, false, false, false },
        { 10, false, false, false, false, true, false, false, false, false, false, false, false },
    };
    SaveDialog& d = make();
    // Makes the raw column meaningful: type 3 takes its check mark from this stored choice, while
    // types 1 and 2 must show the box unchecked in spite of it.
    d.save_raw = true;
    d.set_overlay_available(false);
    d.load_save_types(1); // a medium: DNG is offered
    // The list was loaded for a medium, but the option rules are to be tested with the PC as
    // destination.
    form().rb_pc->setChecked(true);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.type);
        // Stops the test if the type is not offered, since the checks below would then look at
        // another type's options.
        ASSERT_EQ(d.select_save_type(row.type), row.type);
        // Called directly so that the rules run even when the selection did not move: a combo box
        // signals only a real change of index.
        d.do_save_type_changed(form().cb_save_type->currentIndex());
        EXPECT_EQ(shown(form().frm_avi_options), row.avi_options);
        EXPECT_EQ(shown(form().frm_jpg_quality), row.jpeg_row);
        EXPECT_EQ(shown(form().grp_save_options), row.save_options);
        // Asked relative to the group, not the dialog, so a hidden group does not matter. For type
        // 10 the group is hidden while the frame inside it keeps its own visible state, hence the
        // extra condition.
        EXPECT_EQ(form().frm_tif_options->isVisibleTo(form().grp_save_options), row.tif_frame || row.type == 10);
        EXPECT_EQ(form().cb_tif_raw->isChecked(), row.raw_checked);
        EXPECT_EQ(form().cb_tif_raw->isEnabled(), row.raw_enabled);
        EXPECT_EQ(shown(form().grp_h264_options), row.h264);
        EXPECT_EQ(shown(form().spin_play_fps), row.fps);
        EXPECT_EQ(form().chk_xml->isEnabled(), row.xml);
        EXPECT_EQ(form().chk_pfmd->isEnabled(), row.pm_enabled);
        EXPECT_EQ(form().chk_pfmd->isChecked(), row.pm_checked);
        EXPECT_EQ(form().cb_metadata_cfg->isEnabled(), row.cfg_enabled);
        EXPECT_EQ(form().cb_metadata_cfg->isChecked(), false);
    }
}

TEST_F(SaveTypeRules, Mp4ShowsQuality100AndJpgGetsItsQualityBack)
{
    SaveDialog& d = make();
    d.load_save_types(-1);
    d.select_save_type(1);
    d.do_save_type_changed(form().cb_save_type->currentIndex());
    form().sld_jpeg->setValue(65);
    EXPECT_EQ(d.jpeg_quality, 65u);
    EXPECT_EQ(form().spin_jpeg->value(), 65);
    // Switches through the combo box alone, without calling do_save_type_changed, so this also
    // checks that the signal is connected.
    form().cb_save_type->setCurrentIndex(form().cb_save_type->findData(7));
    EXPECT_EQ(form().sld_jpeg->value(), 100);
    // The 100 on the slider is for display only. If moving the slider also stored it, the chosen
    // 65 would be lost and could not return with JPG below.
    EXPECT_EQ(d.jpeg_quality, 65u);
    form().cb_save_type->setCurrentIndex(form().cb_save_type->findData(1));
    EXPECT_EQ(form().sld_jpeg->value(), 65);
    // A quality below 20 typed for H.264 ends as 20; the speed label follows the slider.
    form().spin_h264_quality->setValue(5);
    // The correction has to travel both ways: 5 typed in the spin box becomes 20 on the slider,
    // and the spin box itself is then set to 20.
    EXPECT_EQ(form().sld_h264_quality->value(), 20);
    EXPECT_EQ(form().spin_h264_quality->value(), 20);
    form().sld_h264_speed->setValue(0);
    EXPECT_EQ(form().lbl_h264_speed_setting->text(), "Slow");
    form().sld_h264_speed->setValue(3);
    EXPECT_EQ(form().lbl_h264_speed_setting->text(), "Very Fast");
}

TEST_F(SaveTypeRules, XmlNeedsPerFrameMetadata)
{
    SaveDialog& d = make();
    d.load_save_types(-1);
    d.select_save_type(6);
    d.do_save_type_changed(form().cb_save_type->currentIndex());
    form().chk_pfmd->setChecked(false);
    // click() acts as a user does and emits clicked, which setChecked does not. Turning XML on
    // must bring per-frame metadata with it; turning that metadata off further down must take XML
    // away again.
    form().chk_xml->click();
    EXPECT_TRUE(form().chk_xml->isChecked());
    EXPECT_TRUE(form().chk_pfmd->isChecked());
    form().chk_pfmd->click();
    EXPECT_FALSE(form().chk_pfmd->isChecked());
    EXPECT_FALSE(form().chk_xml->isChecked());
    // Not allowed (playback windows): a click is taken back.
    d.xml_allowed = false;
    // A click on a disabled box does nothing, so without this the last check would pass without
    // testing the refusal.
    form().chk_xml->setEnabled(true);
    form().chk_xml->click();
    EXPECT_FALSE(form().chk_xml->isChecked());
}

TEST_F(SaveTypeRules, OlderCameraMediumFixesAviJpegCfgAndPm)
{
    host.older = true;
    host.registers[0xC068] = 0x77;
    // Stores BMP as the AVI choice before the dialog is made, so that the JPEG seen on the medium
    // can only come from the medium's rule.
    QSettings().setValue("SaveSettings/save_avi_jpeg", false);
    SaveDialog& d = make();
    d.init_controls(false);
    // The click on the devices button needs a medium to select, so the test stops here if the list
    // is not as expected.
    ASSERT_EQ(form().cb_devices->count(), 3);
    form().rb_devices->click(); // the current medium, SDCard
    EXPECT_TRUE(form().rb_devices->isChecked());
    EXPECT_EQ(d.get_dest_type(), 1);
    d.select_save_type(6);
    d.do_save_type_changed(form().cb_save_type->currentIndex());
    EXPECT_TRUE(form().rb_jpg->isChecked());
    EXPECT_FALSE(form().rb_bmp->isEnabled());
    EXPECT_TRUE(form().cb_metadata_cfg->isChecked());
    EXPECT_FALSE(form().cb_metadata_cfg->isEnabled());
    EXPECT_FALSE(form().chk_pfmd->isChecked());
    EXPECT_FALSE(form().chk_pfmd->isEnabled());
    EXPECT_FALSE(form().chk_overlay->isEnabled());
    // Back on the PC the stored BMP choice is used.
    form().rb_pc->setChecked(true);
    // Type and rules are applied again for the new destination. BMP coming back shows that the
    // JPEG forced on the medium did not overwrite the stored choice, and the cfg box is likewise
    // freed and unchecked.
    d.select_save_type(6);
    d.do_save_type_changed(form().cb_save_type->currentIndex());
    EXPECT_TRUE(form().rb_bmp->isChecked());
    EXPECT_TRUE(form().cb_metadata_cfg->isEnabled());
    EXPECT_FALSE(form().cb_metadata_cfg->isChecked());
}

// Types 3 and 4 share the TIF Stack item, so get_save_type must tell them apart from the check
// boxes. The raw box is checked in every row, yet only the row with raw allowed and no overlay
// gives 4.
TEST_F(SaveTypeRules, RawTiffOnlyWhenAllowedAndNoOverlay)
{
    struct Row {
        bool allowed, overlay;
        uint32_t type;
    };
    const Row rows[] = { { true, false, 4 }, { false, false, 3 }, { true, true, 3 } };
    for (const Row& row : rows) {
        // A new dialog for each row keeps the check marks of one row from reaching the next.
        SaveDialog& d = make();
        d.raw_tif_allowed = row.allowed;
        d.load_save_types(-1);
        d.select_save_type(3);
        d.do_save_type_changed(form().cb_save_type->currentIndex());
        form().cb_tif_raw->setChecked(true);
        form().chk_overlay->setChecked(row.overlay);
        EXPECT_EQ(d.get_save_type(), row.type) << row.allowed << row.overlay;
    }
}

} // namespace
