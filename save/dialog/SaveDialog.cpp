/*
 * Lets the operator choose where and in which format frames are saved, and answers the caller's
 * questions about that choice from the state of the widgets. A change of destination refills the
 * type list through load_save_types; a change of type goes through do_save_type_changed, which
 * shows, locks or ticks the options that fit. The list is filled with its signals blocked, so code
 * that refills it runs the second step itself where the options must follow. Camera values come
 * through the host, from its cache or from reads answered later by read_complete and
 * handle_json_media.
 */
#include "SaveDialog.h"

#include "KxH264Settings.h"
#include "Logger.h"
#include "NestedLoopGuard.h"
#include "PathRepository.h"
#include "SaveDialogHost.h"
#include "SourceText.h"
#include "ui_SaveDialog.h"

#include <QDir>
#include <QFileInfo>
#include <QLayout>
#include <QScreen>
#include <QShowEvent>
#include <QFileDialog>
#include <QMessageBox>
#include <QJsonArray>
#include <QJsonObject>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QSettings>
#include <QSignalBlocker>
#include <QStandardPaths>

#include <algorithm>
#include <climits>

using namespace KX_SAVER;

namespace {

// Bits 0x1, 0x2 and 0x4 of this register report an SD card, an SSD and a USB drive;
// add_vardo_devices and select_device test them.
constexpr uint32_t REG_MEDIA_STATUS = 0xC068;
constexpr uint32_t REG_JPEG_QUALITY = 0xC0AC;
constexpr uint32_t CAMERA_STATE_LIVE_VIDEO = 1;
// "No item" counts as a type above every type.
constexpr int NO_TYPE = INT_MAX;

// The English names serve as item data in cb_devices and as translation keys. Lookups compare with
// them, so a translated name must never be stored as item data.
const QString SD_NAME = QStringLiteral(QT_TRANSLATE_NOOP("SaveDialog", "SDCard"));
const QString SSD_NAME = QStringLiteral(QT_TRANSLATE_NOOP("SaveDialog", "SSD"));
const QString USB_NAME = QStringLiteral(QT_TRANSLATE_NOOP("SaveDialog", "USB Flash Drive"));

// A type found neither here nor in is_mono_sensor counts as neither: load_save_types then adds no
// DNG and leaves planar_input_ok alone.
bool is_colour_sensor(uint32_t type)
{
    switch (type) {
    case 0x4C313343: case 0x58334843: case 0x58394843: case 0x58363043: case 0x58323143: case 0x414C3543:
        return true;
    default:
        return false;
    }
}

// Not the complement of is_colour_sensor, since an unlisted type fails both tests.
bool is_mono_sensor(uint32_t type)
{
    switch (type) {
    case 0x5833484D: case 0x5836304D: case 0x414C354D: case 0x4C31334D: case 0x5832314D: case 0x5839484D:
        return true;
    default:
        return false;
    }
}

std::function<bool()>& packed_probe()
{
    static std::function<bool()> probe;
    return probe;
}

SaveDialog::FolderChooser& folder_chooser()
{
    static SaveDialog::FolderChooser chooser;
    return chooser;
}

// Without an installed probe the answer is false and DUZ Packed is not offered.
bool packed_library_loaded()
{
    const auto& probe = packed_probe();
    return probe && probe();
}

// Any name but the first two, an empty one included, counts as USB.
int destination_of_name(const QString& name)
{
    if (name == SD_NAME)
        return SaveDialog::DEST_SD;
    if (name == SSD_NAME)
        return SaveDialog::DEST_SSD;
    return SaveDialog::DEST_USB;
}

} // namespace

// ---- construction ------------------------------------------------------------------------------

SaveDialog::SaveDialog(uint32_t cam_ip_addr, QWidget* parent, SaveDialogHost* given_host)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
              | Qt::WindowCloseButtonHint)
    , cam_ip_addr(cam_ip_addr)
    , host(given_host ? given_host : dynamic_cast<SaveDialogHost*>(parent))
    , dlg(std::make_unique<Ui::SaveDialog>())
{
    dlg->setupUi(this);
    dlg->txt_path->setEnabled(true);
    // The folder may be typed as well as browsed for; accept checks a typed one.
    dlg->txt_path->setReadOnly(false);
    // textEdited is emitted for typing but not for setText, so path_typed marks only what the
    // operator entered.
    connect(dlg->txt_path, &QLineEdit::textEdited, this, [this](const QString& text) {
        path_typed = true;
        dlg->txt_path->setToolTip(tr("Full Path: ") + text.trimmed());
    });
    // The signals are connected further down, so no slot runs yet and jpeg_quality has to be set
    // by hand.
    set_jpeg_quality(80);
    jpeg_quality = 80;
    dlg->sld_h264_quality->setMinimum(static_cast<int>(H264_QUALITY_MIN));

    uint32_t speed = 0, quality = 0;
    bool all_keyframes = false;
    read_h264_settings(speed, quality, all_keyframes);
    KX_LOG_DEBUG() << Q_FUNC_INFO << "h264Quality:" << quality;
    set_h264_quality(static_cast<int>(quality));
    dlg->sld_h264_speed->setValue(static_cast<int>(speed));
    // Called directly because valueChanged is not connected yet, and setValue would emit nothing
    // for an unchanged value anyway.
    do_h264_speed_changed(static_cast<int>(speed));
    dlg->cb_keyframe_all->setChecked(all_keyframes);

    // These groups stay hidden until a save type or mode that needs them shows them.
    dlg->grp_h264_options->hide();
    dlg->grp_save_options->hide();
    dlg->chk_use_camera_range->hide();

    connect(dlg->buttonBox, &QDialogButtonBox::accepted, this, &SaveDialog::accept);
    connect(dlg->buttonBox, &QDialogButtonBox::rejected, this, &SaveDialog::reject);
    connect(dlg->cb_devices, &QComboBox::currentIndexChanged, this, &SaveDialog::device_selected);
    // Moving over an entry of the open list already selects the device button and loads the types
    // for that medium.
    connect(dlg->cb_devices, &QComboBox::highlighted, this, &SaveDialog::device_selected);
    // clicked is emitted for the operator's clicks but not for setChecked, so code may set these
    // buttons without running the slots. rb_pc uses toggled instead and reacts to both.
    connect(dlg->rb_bmp, &QRadioButton::clicked, this, &SaveDialog::do_bmp_select);
    connect(dlg->pb_browse, &QPushButton::clicked, this, &SaveDialog::do_browse);
    connect(dlg->chk_use_camera_range, &QCheckBox::clicked, this, &SaveDialog::do_cam_range);
    connect(dlg->chk_comment, &QCheckBox::stateChanged, this, &SaveDialog::do_chk_comment);
    connect(dlg->chk_overlay, &QCheckBox::clicked, this, &SaveDialog::do_chk_overlay);
    connect(dlg->chk_tag_name, &QCheckBox::stateChanged, this, &SaveDialog::do_chk_tag_label);
    connect(dlg->eb_comment, &QLineEdit::textChanged, this, &SaveDialog::do_comment_changed);
    connect(dlg->rb_devices, &QRadioButton::clicked, this, &SaveDialog::do_device_select);
    connect(dlg->sld_h264_speed, &QSlider::valueChanged, this, &SaveDialog::do_h264_speed_changed);
    connect(dlg->cb_keyframe_all, &QCheckBox::clicked, this, &SaveDialog::do_h264_allkeyframes_select);
    connect(dlg->rb_jpg, &QRadioButton::clicked, this, &SaveDialog::do_jpg_select);
    // Spin box and slider share one slot, which copies the value to whichever of them differs.
    connect(dlg->spin_jpeg, &QSpinBox::valueChanged, this, &SaveDialog::do_jpeg_quality_changed);
    connect(dlg->sld_jpeg, &QSlider::valueChanged, this, &SaveDialog::do_jpeg_quality_changed);
    connect(dlg->cb_metadata_cfg, &QCheckBox::clicked, this, &SaveDialog::do_metadata_cfg_select);
    connect(dlg->rb_pc, &QRadioButton::toggled, this, &SaveDialog::do_pc_toggle);
    connect(dlg->chk_pfmd, &QCheckBox::clicked, this, &SaveDialog::do_pfmd_select);
    connect(dlg->cb_tif_raw, &QCheckBox::clicked, this, &SaveDialog::do_raw_select);
    connect(dlg->cb_save_type, &QComboBox::currentIndexChanged, this, &SaveDialog::do_save_type_changed);
    connect(dlg->chk_xml, &QCheckBox::clicked, this, &SaveDialog::do_xml_select);
    // The two links do not run in circles, because setValue emits nothing when the value is
    // already there.
    connect(dlg->spin_h264_quality, &QSpinBox::valueChanged, dlg->sld_h264_quality, &QSlider::setValue);
    connect(dlg->sld_h264_quality, &QSlider::valueChanged, dlg->spin_h264_quality, &QSpinBox::setValue);
}

SaveDialog::~SaveDialog()
{
    // The host is called here, so it has to outlive a dialog that is still connected.
    if (camera_connected)
        disconnect_camera();
}

// ---- statics -----------------------------------------------------------------------------------

QString SaveDialog::load_path(uint32_t ip)
{
    return SAVE_DLG::PathRepository::loadPath(ip);
}

void SaveDialog::save_path(uint32_t ip, const QString& path)
{
    SAVE_DLG::PathRepository::savePath(ip, path);
}

void SaveDialog::read_h264_settings(uint32_t& speed, uint32_t& quality, bool& all_keyframes)
{
    const H264Settings h264 = readH264Settings();
    speed = h264.speed;
    quality = h264.quality;
    all_keyframes = h264.allKeyframes;
}

QString SaveDialog::save_type_text(int type)
{
    // Both CAP types carry the same text, as the list offers one of them at a time. An unknown
    // type gives an empty string.
    switch (type) {
    case JPG_STACK: return tr("JPG Stack");
    case BMP_STACK: return tr("BMP Stack");
    case TIF_STACK: return tr("TIF Stack");
    case DNG_STACK: return tr("DNG Stack");
    case AVI: return tr("AVI");
    case MP4: return tr("MP4");
    case CAP_PARTITION:
    case CAP_STACK: return tr("CAP (Partition)");
    case DUZ_PACKED: return tr("DUZ Packed");
    default: return QString();
    }
}

void SaveDialog::set_packed_library_probe(std::function<bool()> probe)
{
    packed_probe() = std::move(probe);
}

void SaveDialog::set_folder_chooser(FolderChooser chooser)
{
    folder_chooser() = std::move(chooser);
}

uint32_t SaveDialog::checked_jpeg_quality(int quality, const char* name)
{
    // A low value is only logged: 5 stays 5, while -3 becomes 0. There is no upper limit here.
    if (quality < 10)
        KX_LOG_WARN() << Q_FUNC_INFO << name << "JPEG quality is low:" << quality;
    return static_cast<uint32_t>(std::max(quality, 0));
}

// ---- helpers -----------------------------------------------------------------------------------

bool SaveDialog::parent_is_camera_window() const
{
    return host && host->is_camera_window();
}

bool SaveDialog::older_generation() const
{
    // Without a host the dialog behaves as for an older camera.
    return host ? host->is_vardo() : true;
}

int SaveDialog::current_type() const
{
    // An empty list gives 0, the same number as the type with that value, so callers cannot tell
    // the two apart.
    return dlg->cb_save_type->currentIndex() < 0 ? 0 : dlg->cb_save_type->currentData().toInt();
}

void SaveDialog::set_save_enabled(bool enabled)
{
    // The button is null once set_autosave_active has replaced the standard buttons by Close.
    if (QPushButton* save = dlg->buttonBox->button(QDialogButtonBox::Save))
        save->setEnabled(enabled);
}

bool SaveDialog::trim_comment(QString& comment) const
{
    // trimmed() does not remove a NUL, so one at the end is cut off and the blanks before it are
    // trimmed in a second pass: " abc " followed by a NUL becomes "abc". False means nothing is
    // left.
    comment = comment.trimmed();
    if (comment.endsWith(QChar(0)))
        comment.chop(1);
    comment = comment.trimmed();
    return !comment.isEmpty();
}

uint32_t SaveDialog::read_camera_cache(uint32_t reg, bool* fresh) const
{
    // Cleared first, so that both early exits report a value that is not fresh. A returned 0 alone
    // does not tell a failure from a register that holds 0.
    if (fresh)
        *fresh = false;
    if (cam_ip_addr == 0) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "cam_ip_addr is 0!";
        return 0;
    }
    if (!host || !host->has_hub()) {
        KX_LOG_ERROR() << Q_FUNC_INFO << "No comms pointer!";
        return 0;
    }
    return host->read_camera_cache(reg, fresh);
}

void SaveDialog::apply_camera_quality(uint32_t quality)
{
    KX_LOG_DEBUG() << Q_FUNC_INFO << "read_camera_cache() GIGE_REG_JPEG_QUALITY:" << quality;
    // The slider's slot may change jpeg_quality only for the JPG and AVI types; the assignment
    // after it sets it for every type.
    set_jpeg_quality(static_cast<int>(quality));
    jpeg_quality = quality;
}

// ---- set-up ------------------------------------------------------------------------------------

void SaveDialog::init_controls(bool from_camera_saver_arg)
{
    from_camera_saver = from_camera_saver_arg;
    dlg->pb_autosave->hide();

    // Set when a register read has been started whose answer arrives later.
    bool pending = false;
    bool fresh = false;
    const bool camera_window = parent_is_camera_window();
    const bool older = older_generation();
    if (cam_ip_addr != 0) {
        // With an address but no camera window only cached values are used; no read is started.
        if (!camera_window) {
            KX_LOG_WARN() << Q_FUNC_INFO << "Has cam_ip_addr but camera_ptr is nullptr!";
            add_vardo_devices(read_camera_cache(REG_MEDIA_STATUS, nullptr));
            const uint32_t quality = read_camera_cache(REG_JPEG_QUALITY, &fresh);
            if (fresh)
                apply_camera_quality(quality);
        } else if (older) {
            // An older camera reports its media as register bits, so the list can be filled from
            // the cache at once.
            add_vardo_devices(read_camera_cache(REG_MEDIA_STATUS, nullptr));
            const uint32_t quality = read_camera_cache(REG_JPEG_QUALITY, &fresh);
            if (fresh) {
                apply_camera_quality(quality);
            } else if (from_camera_saver) {
                // Only the quality may be missing here; read_complete takes the answer.
                host->start_camera_read_reg(REG_JPEG_QUALITY);
                pending = true;
            }
        } else if (from_camera_saver) {
            // The window answers a read of 0xC068 with a fresh media list (handle_json_media).
            host->start_camera_read_reg(REG_MEDIA_STATUS);
            const uint32_t quality = read_camera_cache(REG_JPEG_QUALITY, &fresh);
            if (fresh)
                apply_camera_quality(quality);
            else
                host->start_camera_read_reg(REG_JPEG_QUALITY);
            // Set even when the quality was fresh, because the media list is still on its way.
            pending = true;
        } else {
            const uint32_t quality = read_camera_cache(REG_JPEG_QUALITY, &fresh);
            if (fresh)
                apply_camera_quality(quality);
        }
    }

    dlg->rb_pc->setEnabled(true);
    dlg->rb_pc->setChecked(true);
    dlg->pb_browse->setEnabled(true);
    dlg->rb_devices->setChecked(false);
    // Limits the tag label to letters, digits, '-', '_' and '.'.
    dlg->eb_tag_label->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[-_.A-Za-z0-9]+")), dlg->eb_tag_label));
    init_range();
    // Called directly, since setChecked on a button that is already checked emits no toggled.
    load_save_types(DEST_PC);

    // In this case restoring the settings and enabling the controls is left to handle_json_media,
    // which knows the media.
    const bool newer_window_waiting = camera_window && !older && from_camera_saver;
    if (cam_ip_addr != 0 && (!camera_window || older))
        restore_settings(true);
    else if (camera_window && !older && !from_camera_saver)
        restore_settings(false);
    else if (cam_ip_addr == 0 && from_camera_saver)
        restore_settings(false);

    if (!autosave_active && !newer_window_waiting) {
        dlg->frm_control->setEnabled(true);
        set_save_enabled(true);
    }
    if (dlg->cb_devices->count() > 0) {
        // Filling in a missing selection must not run device_selected, which would switch the
        // destination away from the PC.
        const QSignalBlocker block(dlg->cb_devices);
        dlg->cb_devices->setCurrentIndex(std::max(dlg->cb_devices->currentIndex(), 0));
    } else {
        // No medium known (yet): only the PC can be chosen until a media list names one.
        dlg->cb_devices->setEnabled(false);
        dlg->rb_devices->setEnabled(false);
    }
    // exec runs the set-up whenever this is false, so a dialog still waiting for an answer counts
    // as not set up.
    initialised = !pending;
}

void SaveDialog::set_autosave(bool on)
{
    autosave_mode = on;
    if (on)
        setWindowTitle(tr("Autosave Settings"));
    init_range();
}

void SaveDialog::set_autosave_active(bool on)
{
    // The mode can only be switched on; false changes nothing.
    if (!on)
        return;
    dlg->frm_control->setEnabled(false);
    dlg->buttonBox->setStandardButtons(QDialogButtonBox::Close);
    connect(dlg->buttonBox->button(QDialogButtonBox::Close), &QPushButton::clicked, this, &SaveDialog::reject);
    // init_controls hides this button, so the set-up has to come first for it to stay visible.
    dlg->pb_autosave->show();
    // The unique connection keeps a second call from making one click accept twice.
    connect(dlg->pb_autosave, &QPushButton::clicked, this, &SaveDialog::accept, Qt::UniqueConnection);
    autosave_active = true;
}

void SaveDialog::set_multi_camera(bool on, int count)
{
    multi_camera = on;
    if (on) {
        dlg->rb_pc->setChecked(true);
        // A PC button that was already checked emits no toggled, so the types and options are
        // brought up to date by hand.
        do_pc_toggle(true);
        // The count is appended to the present title, so a title set by set_autosave is kept in
        // front of it.
        if (count > 0)
            setWindowTitle(windowTitle() + tr(" (%1 cameras selected)").arg(count));
    }
    dlg->chk_use_camera_range->setVisible(on);
    dlg->grp_devices->setVisible(!on);
    fit_to_contents();
    repaint();
}

void SaveDialog::set_mixed_sensors(bool mixed)
{
    mixed_sensors = mixed;
    // Mixed sensors matter only together with multi_camera: load_save_types then adds no type that
    // depends on the sensor.
    load_save_types(DEST_PC);
}

void SaveDialog::set_copy_mode(bool on)
{
    copy_mode = on;
    if (on) {
        dlg->rb_pc->setChecked(true);
        do_pc_toggle(true);
    }
    dlg->grp_devices->setVisible(!on);
    dlg->frm_range->setVisible(!on);
    fit_to_contents();
}

void SaveDialog::showEvent(QShowEvent* event)
{
    // Options may have been shown or hidden since the last fit, so the size is worked out again
    // just before showing.
    if (fits_contents)
        fit_to_contents();
    QDialog::showEvent(event);
}

void SaveDialog::fit_to_contents()
{
    // From the first fit on, showEvent and do_save_type_changed keep the size in step with the
    // contents.
    fits_contents = true;
    resize(contents_fit());
}

QSize SaveDialog::contents_fit()
{
    // Hiding or showing widgets only marks the layout as outdated; activating it makes the size
    // hint below current.
    if (QLayout* inner = dlg->scrollArea->widget()->layout())
        inner->activate();
    // A scroll area asks for at most 36 by 24 lines of room, whatever it holds: the dialog takes
    // what its contents need beyond that, within two thirds of the screen (as adjustSize would);
    // the scroll bars serve a smaller screen.
    const int frame = 2 * dlg->scrollArea->frameWidth();
    const QWidget* contents = dlg->scrollArea->widget();
    const QSize needed = contents->sizeHint().expandedTo(contents->minimumSizeHint());
    // What the contents need beyond the area's own hint, never negative. For contents of 500 by
    // 700, a frame of 2 and a hint of 400 by 300 this is 102 by 402.
    const QSize beyond = (needed + QSize(frame, frame) - dlg->scrollArea->sizeHint()).expandedTo(QSize(0, 0));
    QSize wanted = sizeHint() + beyond;
    // An available screen of 1920 by 1080 limits the dialog to 1280 by 720.
    if (const QScreen* shown_on = screen())
        wanted = wanted.boundedTo(shown_on->availableGeometry().size() * 2 / 3);
    // Applied last, so the minimum size wins over the screen limit.
    return wanted.expandedTo(minimumSizeHint());
}

void SaveDialog::set_playback_save(bool on)
{
    if (on) {
        dlg->rb_pc->setChecked(true);
        do_pc_toggle(true);
    }
    dlg->grp_devices->setVisible(!on);
    init_range();
    fit_to_contents();
}

void SaveDialog::set_overlay_available(bool available)
{
    // Stored before the widgets change, because do_save_type_changed reads it when it enables the
    // overlay box.
    overlay_available = available;
    dlg->chk_overlay->setEnabled(available);
    // The operator's last choice, as the other save options are kept (ticked until one was made).
    dlg->chk_overlay->setChecked(
        available && QSettings().value(QStringLiteral("SaveSettings/burn_overlay"), true).toBool());
    if (available && !dlg->rb_pc->isChecked()) {
        // Overlays can only be burnt into files saved on the PC.
        dlg->rb_pc->setChecked(true);
        dlg->rb_devices->setChecked(false);
        load_save_types(DEST_PC);
    } else {
        // setChecked does not emit clicked, so the TIF options, which depend on the overlay, are
        // refreshed by hand.
        do_chk_overlay();
    }
}

int SaveDialog::exec()
{
    if (!initialised) {
        if (!autosave_active) {
            dlg->frm_control->setEnabled(false);
            set_save_enabled(false);
        }
        // Runs before the dialog is connected to the camera below, so the list and the default
        // destination are in place by then.
        init_controls(true);
    }
    if (parent_is_camera_window() && !camera_connected)
        connect_camera();
    return QDialog::exec();
}

void SaveDialog::connect_camera()
{
    if (!parent_is_camera_window())
        return;
    // Remembered only on success, so that exec tries again and the destructor does not disconnect
    // what was never connected.
    if (host->connect_dialog(this))
        camera_connected = true;
}

void SaveDialog::disconnect_camera()
{
    if (host)
        host->disconnect_dialog(this);
    camera_connected = false;
}

void SaveDialog::read_complete(uint32_t ip_addr, uint32_t reg_addr)
{
    // Answers for other cameras or other registers are ignored.
    if (ip_addr != cam_ip_addr || reg_addr != REG_JPEG_QUALITY || !parent_is_camera_window())
        return;
    const uint32_t quality
        = checked_jpeg_quality(static_cast<int>(read_camera_cache(REG_JPEG_QUALITY, nullptr)), "reg_value");
    // Only the first value counts. do_jpeg_quality_changed also fills this member, so a quality
    // set before the answer arrives is not overwritten by it.
    if (camera_jpeg_quality != 0)
        return;
    KX_LOG_DEBUG() << Q_FUNC_INFO << "Initializing with this GIGE_REG_JPEG_QUALITY read:" << quality;
    // Set before the slider moves, as the slot would otherwise store the old jpeg_quality here
    // while this is 0.
    camera_jpeg_quality = quality;
    set_jpeg_quality(static_cast<int>(quality));
    jpeg_quality = quality;
}

// ---- camera media ------------------------------------------------------------------------------

void SaveDialog::handle_json_media(QJsonDocument jsonMedia)
{
    QComboBox* box = dlg->cb_devices;
    const QString previous = box->count() > 0 ? box->currentText() : QString();
    // Clearing and filling change the current index; with signals on, each change would run
    // device_selected and choose the device as destination.
    box->blockSignals(true);
    box->clear();
    const QJsonObject root = jsonMedia.object();
    struct Kind {
        const char* key;
        int type;
    };
    // The order of the kinds is the order of the entries, so an SD card comes first when nothing
    // was selected before.
    for (const Kind kind : { Kind { "sdcard", DEST_SD }, Kind { "nvme", DEST_SSD }, Kind { "usb", DEST_USB } }) {
        const QJsonValue list = root.value(QLatin1StringView(kind.key));
        if (!list.isArray())
            continue;
        for (const QJsonValue& value : list.toArray()) {
            QJsonObject medium = value.toObject();
            // A medium without a mount directory is left out, because get_dest_path returns that
            // directory as the destination.
            const QJsonValue mountdir = medium.value(QLatin1StringView("mountdir"));
            if (!mountdir.isString() || mountdir.toString().isEmpty())
                continue;
            // Stored with the medium so that get_dest_type and select_device can read the kind
            // from the item data.
            medium.insert(QStringLiteral("type"), kind.type);
            // Bytes to whole decimal gigabytes: 64023257088 becomes "64", and an SD card without a
            // label shows as "SDcard 64GB".
            const QString size
                = QString::number(medium.value(QLatin1StringView("devsize")).toDouble() / 1000000000.0, 'f', 0);
            const QString label = medium.value(QLatin1StringView("label")).toString();
            QString text;
            if (kind.type == DEST_SD) {
                text = label.isEmpty() ? QStringLiteral("SDcard %1GB").arg(size) : label + QStringLiteral(" [%1GB]").arg(size);
            } else if (kind.type == DEST_SSD) {
                const QString where = medium.value(QLatin1StringView("internal")).toBool() ? QStringLiteral("[Internal]")
                                                                                           : QStringLiteral("[External]");
                text = label.isEmpty() ? QStringLiteral("SSD %1GB %2").arg(size, where)
                                       : label + QStringLiteral(" [%1GB] %2").arg(size, where);
            } else {
                text = label.isEmpty() ? QStringLiteral("USB %1GB").arg(size) : label + QStringLiteral(" [%1GB]").arg(size);
            }
            medium.insert(QStringLiteral("tag"), text);
            box->addItem(text, medium);
        }
    }
    if (box->count() > 0) {
        box->setEnabled(true);
        dlg->rb_devices->setEnabled(true);
        // Keeps the medium chosen before if its text is still listed. findText gives -1 otherwise,
        // which max turns into the first entry.
        box->setCurrentIndex(std::max(box->findText(previous, Qt::MatchExactly | Qt::MatchCaseSensitive), 0));
    } else {
        box->setEnabled(false);
        dlg->rb_devices->setEnabled(false);
        dlg->rb_pc->setChecked(true);
    }
    box->blockSignals(false);
    // Comes after the list is filled and its signals are back on, since init_controls put this
    // step off for a camera window that was waiting.
    restore_settings(false);
    if (!autosave_active) {
        dlg->frm_control->setEnabled(true);
        set_save_enabled(true);
    }
    // One list is enough, so the connection made by exec ends here.
    if (camera_connected)
        disconnect_camera();
}

void SaveDialog::add_vardo_devices(uint32_t flags)
{
    QComboBox* box = dlg->cb_devices;
    const QString previous = box->count() > 0 ? box->currentText() : QString();
    const QSignalBlocker block(box);
    // Flags of 0x5 leave the SD card and the USB drive in the list and remove an SSD entry from an
    // earlier call.
    const QList<std::pair<uint32_t, QString>> media { { 0x1, SD_NAME }, { 0x2, SSD_NAME }, { 0x4, USB_NAME } };
    for (const auto& [bit, name] : media) {
        // found by its English name (the item's data): the shown one is translated
        const int index = box->findData(name);
        // Entries already listed are left alone, so calling this again makes no duplicates.
        if ((flags & bit) != 0 && index < 0)
            box->addItem(tr(qPrintable(name)), name);
        else if ((flags & bit) == 0 && index >= 0)
            box->removeItem(index);
    }
    if (box->count() > 0) {
        // The shown text is compared here, not the item data, because previous was taken from
        // currentText.
        box->setCurrentIndex(std::max(box->findText(previous, Qt::MatchExactly | Qt::MatchCaseSensitive), 0));
        box->setEnabled(true);
        dlg->rb_devices->setEnabled(true);
    } else {
        box->setEnabled(false);
        dlg->rb_devices->setEnabled(false);
        dlg->rb_pc->setChecked(true);
    }
}

// ---- destination -------------------------------------------------------------------------------

void SaveDialog::do_pc_toggle(bool checked)
{
    if (checked) {
        dlg->pb_browse->setEnabled(true);
        dlg->rb_devices->setChecked(false);
        // load_save_types fills the box with signals blocked, so the options are updated by the
        // explicit call after it.
        load_save_types(DEST_PC);
        do_save_type_changed(dlg->cb_save_type->currentIndex());
    } else {
        // An overlay needs a file on the PC, so leaving that destination also clears the tick.
        dlg->chk_overlay->setEnabled(false);
        dlg->chk_overlay->setChecked(false);
        dlg->pb_browse->setEnabled(false);
    }
}

void SaveDialog::device_selected(int index)
{
    dlg->rb_devices->setChecked(true);
    // Done before the types are loaded, because load_save_types looks at the overlay box when it
    // decides on the sensor's formats.
    dlg->chk_overlay->setEnabled(false);
    dlg->chk_overlay->setChecked(false);
    // The medium changes the offered types only for an older camera; for a newer one
    // load_save_types does not look at it.
    load_save_types(destination_of_name(dlg->cb_devices->itemData(index).toString()));
    do_save_type_changed(dlg->cb_save_type->currentIndex());
    // do_save_type_changed has just applied the stored AVI choice, so JPEG is set after it to
    // prevail on a medium.
    if (current_type() == AVI)
        set_avi_jpeg(true);
}

void SaveDialog::do_device_select()
{
    dlg->rb_devices->setChecked(true);
    device_selected(dlg->cb_devices->currentIndex());
}

int SaveDialog::get_dest_type() const
{
    if (dlg->rb_pc->isChecked())
        return DEST_PC;
    // The item data has two forms: the English name for an older camera or without a camera
    // window, a JSON object for a newer one.
    if (!parent_is_camera_window() || older_generation())
        return destination_of_name(dlg->cb_devices->currentData().toString());
    return dlg->cb_devices->currentData().toJsonObject().value(QLatin1StringView("type")).toInt();
}

QString SaveDialog::get_dest_label() const
{
    if (dlg->rb_pc->isChecked() || !parent_is_camera_window() || older_generation())
        return QString();
    return dlg->cb_devices->currentData().toJsonObject().value(QLatin1StringView("label")).toString();
}

void SaveDialog::select_device(int type, const QString& label)
{
    // In copy mode the destination is the PC and the device group is hidden.
    if (copy_mode)
        return;
    QComboBox* box = dlg->cb_devices;
    // With a label both kind and label must match. When nothing matches, the selection stays as it
    // was instead of moving to another medium.
    if (!label.isEmpty()) {
        for (int i = 0; i < box->count(); ++i) {
            const QJsonObject medium = box->itemData(i).toJsonObject();
            if (medium.value(QLatin1StringView("type")).toInt() == type
                && medium.value(QLatin1StringView("label")).toString() == label) {
                // The index changes without device_selected being run.
                const QSignalBlocker block(box);
                box->setCurrentIndex(i);
                dlg->rb_devices->setChecked(true);
                return;
            }
        }
        return;
    }
    // Without a label the medium is searched by name and must be reported present by the register
    // bits. Without an address the bits are 0, so no medium qualifies.
    const uint32_t bits = cam_ip_addr != 0 ? read_camera_cache(REG_MEDIA_STATUS, nullptr) : 0;
    QString name;
    switch (type) {
    case DEST_SSD:
        if (bits & 0x2)
            name = SSD_NAME;
        break;
    case DEST_USB:
        if (bits & 0x4)
            name = USB_NAME;
        break;
    case DEST_SD:
        if (bits & 0x1)
            name = SD_NAME;
        break;
    // Any other destination means the PC.
    default:
        dlg->rb_pc->setChecked(true);
        return;
    }
    if (name.isEmpty())
        return;
    const int index = box->findData(name);
    if (index < 0)
        return;
    const QSignalBlocker block(box);
    box->setCurrentIndex(index);
    dlg->rb_devices->setChecked(true);
}

void SaveDialog::do_browse()
{
    const QString title = tr("Select A Directory To Save Files To");
    const QString start = dlg->txt_path->text();
    const auto& chooser = folder_chooser();
    // The dialog (with its camera window) may go while the chooser is open.
    NestedLoopGuard guard(this);
    const QString folder = chooser ? chooser(this, title, start)
                                   : QFileDialog::getExistingDirectory(this, title, start, QFileDialog::ShowDirsOnly);
    // The guard is asked before any member is used, since the dialog may be gone by now. An empty
    // folder means the choice was cancelled.
    if (folder.isEmpty() || guard.gone())
        return;
    const QString shown = QDir::toNativeSeparators(folder);
    dlg->txt_path->setText(shown);
    dlg->txt_path->setToolTip(tr("Full Path: ") + shown);
    // setText does not emit textEdited, so the flag is cleared here to mark the folder as chosen,
    // not typed.
    path_typed = false;
}

bool SaveDialog::take_typed_folder()
{
    const QString typed = dlg->txt_path->text().trimmed();
    // Used for the checks and for creating the folder; messages and the text field keep the
    // operator's own spelling.
    const QString folder = QDir::cleanPath(QDir::fromNativeSeparators(typed));
    KX_LOG::UserText problem;
    // Empty text and relative paths such as "videos/run" are refused before the disk is looked at,
    // as they would depend on the working directory.
    if (typed.isEmpty() || QDir::isRelativePath(folder)) {
        problem = KX_LOG::userText([]() -> QString { return tr("Please enter the full path of the folder to save to."); });
    } else if (QFileInfo(folder).exists() && !QFileInfo(folder).isDir()) {
        problem = KX_LOG::userText([&]() -> QString { return tr("%1 is not a folder.").arg(typed); });
    } else if (!QFileInfo(folder).isDir()) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "Path doesn't exist. Creating:" << folder;
        // mkpath creates missing parent folders too.
        if (!QDir().mkpath(folder))
            problem = KX_LOG::userText([&]() -> QString { return tr("Unable to create the folder %1.").arg(typed); });
    }
    if (!problem.isEmpty()) {
        KX_LOG_WARN() << Q_FUNC_INFO << "Refused the typed folder" << typed << ":" << problem.logged;
        // The message box runs an event loop of its own, in which the dialog may be destroyed;
        // after that no member may be touched.
        NestedLoopGuard guard(this);
        QMessageBox::warning(this, tr("Save Folder"), problem.shown, QMessageBox::Ok);
        if (guard.gone())
            return false;
        dlg->txt_path->setFocus(Qt::OtherFocusReason);
        dlg->txt_path->selectAll();
        return false;
    }
    // Only differs by blanks around the path, which are removed from the field too.
    if (typed != dlg->txt_path->text())
        dlg->txt_path->setText(typed);
    dlg->txt_path->setToolTip(tr("Full Path: ") + typed);
    return true;
}

// ---- save types and options --------------------------------------------------------------------

void SaveDialog::load_save_types(int dest)
{
    const bool camera_window = parent_is_camera_window();
    const bool older = older_generation();
    const bool cap_allowed = camera_window && host->cap_is_allowed();
    QComboBox* box = dlg->cb_save_type;
    // With an empty list this is INT_MAX, which fails the "smaller than" tests below and so leads
    // to the default type of each branch.
    const int prev = box->count() > 0 ? box->currentData().toInt() : NO_TYPE;
    // Keeps do_save_type_changed from running for the half-filled list.
    box->blockSignals(true);
    box->clear();
    auto add = [box](int type) { box->addItem(save_type_text(type), type); };

    int wanted = prev;
    if (older && dest == DEST_PC) {
        add(AVI);
        if (!camera_window)
            add(MP4);
        if (packed_allowed && packed_library_loaded())
            add(DUZ_PACKED);
        // Relies on the order of the STREAM_TYPE values, as do the other comparisons here. A kept
        // type that the new list lacks is replaced in select_save_type.
        wanted = prev < int(CAP_PARTITION) ? prev : int(AVI);
    } else if (older && dest == DEST_SSD) {
        // No movie type is added for this medium, so only image stacks are carried over; otherwise
        // the partition type is the default if allowed, else JPG.
        wanted = prev <= int(DNG_STACK) ? prev : int(cap_allowed ? CAP_PARTITION : JPG_STACK);
    } else if (older) {
        add(AVI);
        wanted = prev <= int(MP4) ? prev : int(AVI);
    } else {
        add(AVI);
        add(MP4);
        if (packed_allowed && packed_library_loaded())
            add(DUZ_PACKED);
        wanted = prev == NO_TYPE ? int(AVI) : prev;
    }

    bool sensor_known = true;
    // Without an address sensor_type is left as it stands and counts as known.
    if (cam_ip_addr != 0) {
        uint32_t type = 0;
        if (camera_window && host->get_sensor_type(type)) {
            sensor_type = type;
        } else {
            sensor_type = 0;
            sensor_known = false;
        }
    }
    // With several cameras of mixed kinds one sensor type does not speak for all of them, so
    // nothing is derived from it.
    if (sensor_known && !(multi_camera && mixed_sensors)) {
        const bool newer_camera = !older && cam_ip_addr != 0;
        if (is_colour_sensor(sensor_type) && !dlg->chk_overlay->isEnabled()) {
            if (raw_tif_allowed)
                add(DNG_STACK);
            if (newer_camera)
                planar_input_ok = true;
        } else if (is_mono_sensor(sensor_type) && !dlg->chk_overlay->isChecked()) {
            if (newer_camera)
                planar_input_ok = true;
        }
    }
    add(BMP_STACK);
    add(JPG_STACK);
    add(TIF_STACK);
    if (older) {
        if (dest == DEST_SSD && cap_allowed)
            add(CAP_PARTITION);
    } else if (cam_ip_addr != 0 && !ltr_mode) {
        // Picks the stack or the partition form of CAP by whether the camera is streaming live
        // video just now. The entry looks the same either way; only its data differs.
        const bool live_stream = zzlr_streaming && camera_window && host->get_camera_state() == CAMERA_STATE_LIVE_VIDEO;
        add(live_stream ? CAP_STACK : CAP_PARTITION);
    }
    box->blockSignals(false);
    // Runs after the signals are back on but blocks them itself, so the caller decides whether
    // do_save_type_changed follows.
    select_save_type(wanted == NO_TYPE ? int(JPG_STACK) : wanted);
    box->adjustSize();
}

namespace {
// The item data that stands for a save type in the type box.
int item_data_of(int type)
{
    // Raw TIF has no entry of its own: it is the TIF entry plus the raw box, and get_save_type
    // puts the two together again.
    return type == TIF_RAW_STACK ? int(TIF_STACK) : (type == UNKNOWN ? int(JPG_STACK) : type);
}
}  // namespace

bool SaveDialog::offers_save_type(int type) const
{
    return dlg->cb_save_type->findData(item_data_of(type)) >= 0;
}

int SaveDialog::select_save_type(int type)
{
    QComboBox* box = dlg->cb_save_type;
    const int wanted = item_data_of(type);
    const int index = box->findData(wanted);
    if (index >= 0) {
        const QSignalBlocker block(box);
        box->setCurrentIndex(index);
        // Returns the type asked for, not the item's: TIF_RAW_STACK comes back unchanged although
        // the TIF entry was selected.
        return type;
    }
    KX_LOG_ERROR() << Q_FUNC_INFO << QStringLiteral("The format type [%1] was not found!").arg(wanted);
    if (box->count() == 0)
        return UNKNOWN;
    // Falls back to the first entry. That one is in the list, so the second call succeeds and the
    // recursion ends.
    return select_save_type(box->itemData(0).toInt());
}

void SaveDialog::do_save_type_changed(int index)
{
    const int t = index < 0 ? 0 : dlg->cb_save_type->itemData(index).toInt();
    const bool older = older_generation();
    const int dest = get_dest_type();
    // Sets the general state for the type first; the switch and the lines after it refine it and
    // must stay behind it.
    update_option_widgets(t, older, dest);
    update_tif_options(t);
    dlg->grp_h264_options->setEnabled(t == MP4);
    dlg->grp_h264_options->setVisible(t == MP4);
    switch (t) {
    case JPG_STACK:
        // Brings back the remembered quality, which the 100 set for MP4 has replaced in the
        // widgets.
        set_jpeg_quality(static_cast<int>(jpeg_quality));
        break;
    case DNG_STACK:
    case CAP_PARTITION:
    case CAP_STACK:
    case DUZ_PACKED:
        // Overlays are not burnt into raw or CAP output.
        dlg->chk_overlay->setChecked(false);
        break;
    case AVI: {
        set_jpeg_quality(static_cast<int>(jpeg_quality));
        QSettings settings;
        // JPEG is the default until a choice has been stored.
        set_avi_jpeg(settings.value(QStringLiteral("SaveSettings/save_avi_jpeg"), true).toBool());
        if (older && dest != DEST_PC) {
            // An AVI on an older camera's medium always holds JPEG images.
            set_avi_jpeg(true);
            // update_option_widgets enabled this button for AVI, so it has to be disabled after
            // that call.
            dlg->rb_bmp->setEnabled(false);
        }
        break;
    }
    case MP4:
        dlg->sld_h264_speed->show();
        dlg->lbl_h264_speed->show();
        dlg->lbl_h264_speed_setting->show();
        dlg->cb_keyframe_all->show();
        // Shown but not remembered: the slot stores a value only for JPG and AVI. With 80 set for
        // AVI, MP4 shows 100 and a return to AVI gives 80 again.
        set_jpeg_quality(100);
        break;
    default:
        break;
    }
    dlg->spin_play_fps->setVisible(t == AVI || t == MP4);
    dlg->lbl_play_fps->setVisible(t == AVI || t == MP4);
    if (older) {
        // On an older camera a partition save takes neither names nor a frame range from the
        // operator.
        const bool not_cap = t != CAP_PARTITION;
        dlg->chk_cam_name->setEnabled(not_cap);
        dlg->chk_tag_name->setEnabled(not_cap);
        dlg->spin_clip_start->setEnabled(not_cap);
        dlg->spin_clip_end->setEnabled(not_cap);
    } else {
        // On a newer camera only copying a partition rules out names and comment; the range stays
        // open.
        const bool enable = t != CAP_PARTITION || !copy_mode;
        for (QCheckBox* box : { dlg->chk_cam_name, dlg->chk_tag_name, dlg->chk_comment }) {
            box->setEnabled(enable);
            if (!enable)
                box->setChecked(false);
        }
        dlg->spin_clip_start->setEnabled(true);
        dlg->spin_clip_end->setEnabled(true);
    }
    // For a device the box keeps the disabled state that do_pc_toggle or device_selected gave it.
    if (dlg->rb_pc->isChecked())
        dlg->chk_overlay->setEnabled(overlay_available && t != DNG_STACK && t != CAP_PARTITION && t != CAP_STACK);
    // Relies on MP4 being the last STREAM_TYPE value that can have an XML document; the per-frame
    // box below uses the same limit.
    const bool xml = xml_allowed && t <= int(MP4);
    dlg->chk_xml->setEnabled(xml);
    if (!xml)
        dlg->chk_xml->setChecked(false);
    dlg->chk_pfmd->setEnabled(!older && t <= int(MP4));
    // On an older camera the box is locked and its tick only shows the fixed state, on for the PC
    // and off for a medium. On a newer one every change of type ticks it again.
    dlg->chk_pfmd->setChecked(t > int(MP4) ? false : (older ? dest == DEST_PC : true));
    // A type with more options grows a shown dialog to hold them; it never shrinks under the operator.
    if (isVisible() && fits_contents)
        resize(size().expandedTo(contents_fit()));
    repaint();
}

void SaveDialog::update_option_widgets(int t, bool older, int dest)
{
    Ui::SaveDialog& f = *dlg;
    // Hidden frames are disabled as well, so their controls cannot take input.
    auto frame = [](QWidget* w, bool shown) {
        w->setVisible(shown);
        w->setEnabled(shown);
    };
    switch (t) {
    case JPG_STACK:
        frame(f.frm_avi_options, false);
        // The fixed choice is ticked so that is_jpg_selected gives the right answer for a stack
        // too.
        f.rb_jpg->setChecked(true);
        f.rb_jpg->setEnabled(true);
        f.rb_bmp->setEnabled(false);
        frame(f.frm_jpg_quality, true);
        f.grp_save_options->show();
        break;
    case BMP_STACK:
        frame(f.frm_avi_options, false);
        f.rb_bmp->setChecked(true);
        f.rb_bmp->setEnabled(true);
        f.rb_jpg->setEnabled(false);
        frame(f.frm_jpg_quality, false);
        f.grp_save_options->hide();
        break;
    case AVI:
        frame(f.frm_avi_options, true);
        f.rb_jpg->setEnabled(true);
        f.rb_bmp->setEnabled(true);
        // The quality follows the button as it stands now; set_avi_jpeg may change both
        // afterwards.
        frame(f.frm_jpg_quality, f.rb_jpg->isChecked());
        f.grp_save_options->show();
        break;
    case MP4:
    case CAP_PARTITION:
    case CAP_STACK:
    case DUZ_PACKED:
        frame(f.frm_avi_options, false);
        f.rb_jpg->setEnabled(false);
        f.rb_bmp->setEnabled(false);
        frame(f.frm_jpg_quality, false);
        f.grp_save_options->hide();
        break;
    // TIF and DNG stacks: no JPEG settings, but the group stays visible for the TIF options.
    default:
        frame(f.frm_avi_options, false);
        f.rb_jpg->setEnabled(false);
        f.rb_bmp->setEnabled(false);
        frame(f.frm_jpg_quality, false);
        f.grp_save_options->show();
        break;
    }
    const bool no_metadata = t == CAP_PARTITION || t == CAP_STACK || t == DUZ_PACKED;
    if (no_metadata) {
        f.cb_metadata_cfg->setChecked(false);
        f.cb_metadata_cfg->setEnabled(false);
    } else {
        // For an older camera's medium the box is ticked and locked; in other cases each update
        // starts it unticked.
        f.cb_metadata_cfg->setChecked(older && dest != DEST_PC);
        f.cb_metadata_cfg->setEnabled(!older || dest == DEST_PC);
    }
    f.chk_pfmd->setEnabled(!older && !no_metadata);
    f.lbl_create_ancillaries->setEnabled(!no_metadata && (xml_allowed || f.cb_metadata_cfg->isEnabled() || !older));
}

void SaveDialog::update_tif_options(int t)
{
    Ui::SaveDialog& f = *dlg;
    const bool overlay = f.chk_overlay->isChecked();
    // These types are raw by nature, so the tick is shown but locked.
    if (t == DNG_STACK || t == DUZ_PACKED) {
        f.cb_tif_raw->setChecked(true);
        f.frm_tif_options->show();
        f.frm_tif_options->setEnabled(false);
        f.cb_tif_raw->setEnabled(false);
    } else if (t == TIF_STACK) {
        f.frm_tif_options->show();
        // An overlay cannot be combined with raw data, so ticking it clears and locks the raw box.
        const bool raw = raw_tif_allowed && !overlay;
        // save_raw keeps the operator's wish, so the tick returns when the overlay is switched off
        // or the type comes back to TIF.
        f.cb_tif_raw->setChecked(raw && save_raw);
        f.frm_tif_options->setEnabled(raw);
        f.cb_tif_raw->setEnabled(raw);
    } else {
        f.cb_tif_raw->setChecked(false);
        f.frm_tif_options->setEnabled(false);
        f.frm_tif_options->hide();
    }
}

void SaveDialog::set_avi_jpeg(bool jpeg)
{
    // setChecked does not emit clicked, so do_jpg_select and do_bmp_select do not run and the
    // quality frame is set here.
    dlg->rb_jpg->setChecked(jpeg);
    dlg->rb_bmp->setChecked(!jpeg);
    dlg->frm_jpg_quality->setEnabled(jpeg);
    dlg->frm_jpg_quality->setVisible(jpeg);
}

void SaveDialog::set_jpeg_quality(int quality_value)
{
    const int quality = static_cast<int>(checked_jpeg_quality(quality_value, "quality_value"));
    // Moving the slider runs do_jpeg_quality_changed, which moves the spin box as well; the second
    // test then finds nothing left to do.
    if (dlg->sld_jpeg->value() != quality)
        dlg->sld_jpeg->setValue(quality);
    if (dlg->spin_jpeg->value() != quality)
        dlg->spin_jpeg->setValue(quality);
}

void SaveDialog::set_h264_quality(int quality)
{
    // Both are set here because the constructor calls this before the two are linked.
    if (dlg->sld_h264_quality->value() != quality)
        dlg->sld_h264_quality->setValue(quality);
    if (dlg->spin_h264_quality->value() != quality)
        dlg->spin_h264_quality->setValue(quality);
}

void SaveDialog::do_jpeg_quality_changed(int value)
{
    const int type = current_type();
    // Uses the type selected now, so the box must already hold the new type when
    // do_save_type_changed sets a quality.
    if (type == JPG_STACK || type == AVI)
        jpeg_quality = static_cast<uint32_t>(value);
    // The first change of any kind fills this, after which read_complete no longer applies the
    // camera's value.
    if (camera_jpeg_quality == 0)
        camera_jpeg_quality = jpeg_quality;
    if (dlg->sld_jpeg->value() != value)
        dlg->sld_jpeg->setValue(value);
    if (dlg->spin_jpeg->value() != value)
        dlg->spin_jpeg->setValue(value);
}

void SaveDialog::do_xml_select()
{
    if (!dlg->chk_xml->isChecked())
        return;
    // The XML document is made from the per-frame metadata, so ticking it also ticks that file.
    if (!xml_allowed)
        dlg->chk_xml->setChecked(false);
    else if (!dlg->chk_pfmd->isChecked())
        dlg->chk_pfmd->setChecked(true);
}

void SaveDialog::do_pfmd_select()
{
    // The reverse of do_xml_select: without the per-frame file there can be no XML document.
    if (!dlg->chk_pfmd->isChecked() && dlg->chk_xml->isChecked())
        dlg->chk_xml->setChecked(false);
}

void SaveDialog::do_bmp_select()
{
    dlg->frm_jpg_quality->setEnabled(false);
    dlg->frm_jpg_quality->hide();
}

void SaveDialog::do_jpg_select()
{
    dlg->frm_jpg_quality->setEnabled(true);
    dlg->frm_jpg_quality->show();
}

void SaveDialog::do_cam_range()
{
    // While the cameras' own ranges are used, the common range cannot be edited.
    if (multi_camera)
        dlg->frm_clip_range->setEnabled(!dlg->chk_use_camera_range->isChecked());
}

void SaveDialog::do_chk_comment(int state)
{
    dlg->eb_comment->setEnabled(state == Qt::Checked);
}

void SaveDialog::do_chk_overlay()
{
    update_tif_options(current_type());
}

void SaveDialog::do_chk_tag_label(int state)
{
    dlg->eb_tag_label->setEnabled(state == Qt::Checked);
}

void SaveDialog::do_comment_changed(QString comment_str)
{
    dlg->eb_comment->setToolTip(tr("Full Comment(inside quotes): \"%1\"").arg(comment_str));
}

void SaveDialog::do_h264_speed_changed(int index)
{
    QString name;
    switch (index) {
    case 0: name = tr("Slow"); break;
    case 1: name = tr("Medium"); break;
    case 2: name = tr("Fast"); break;
    // 3 and any index outside 0 to 2 read as "Very Fast".
    default: name = tr("Very Fast"); break;
    }
    dlg->lbl_h264_speed_setting->setText(name);
}

void SaveDialog::do_h264_allkeyframes_select() { }

void SaveDialog::do_metadata_cfg_select()
{
    // Only a click gets here, so the ticks that update_option_widgets sets do not change the
    // stored wish.
    save_metadata_cfg = dlg->cb_metadata_cfg->isChecked();
}

void SaveDialog::do_raw_select()
{
    // Not reached by the forced tick of a DNG or DUZ type, so such a type does not alter the
    // choice for TIF.
    save_raw = dlg->cb_tif_raw->isChecked();
}

// ---- results -----------------------------------------------------------------------------------

uint32_t SaveDialog::get_save_type() const
{
    const int type = current_type();
    // Needs the permission, the tick and no overlay; failing one of them, the plain TIF type is
    // returned.
    if (type == TIF_STACK && raw_tif_allowed && dlg->cb_tif_raw->isChecked() && !dlg->chk_overlay->isChecked())
        return TIF_RAW_STACK;
    return static_cast<uint32_t>(type);
}

uint32_t SaveDialog::get_jpeg_quality() const
{
    // Reads the slider, not jpeg_quality, so for MP4 the result is the 100 set for that type.
    return checked_jpeg_quality(dlg->sld_jpeg->value(), "dlg->sld_jpeg");
}

QString SaveDialog::get_dest_path() const
{
    // The result has three forms: a typed or browsed folder for the PC, the English medium name
    // for an older camera, and the mount directory for a newer one.
    if (!parent_is_camera_window() || dlg->rb_pc->isChecked())
        return dlg->txt_path->text();
    if (older_generation())
        return dlg->cb_devices->currentData().toString();
    return dlg->cb_devices->currentData().toJsonObject().value(QLatin1StringView("mountdir")).toString();
}

uint32_t SaveDialog::get_clip_start() const
{
    // The boxes count from the trigger: with an offset of 100, a start of -20 gives frame 80. The
    // sum must not be negative, as it would wrap to a huge number.
    return static_cast<uint32_t>(trigger_offset + dlg->spin_clip_start->value());
}

uint32_t SaveDialog::get_clip_end() const
{
    return static_cast<uint32_t>(trigger_offset + dlg->spin_clip_end->value());
}

QString SaveDialog::get_comment() const
{
    // Text left in the field is ignored while the box is not ticked.
    return dlg->chk_comment->isChecked() ? dlg->eb_comment->text() : QString();
}

bool SaveDialog::is_overlay_checked() const
{
    return dlg->chk_overlay->isChecked();
}

bool SaveDialog::is_jpg_selected() const
{
    // For types other than AVI and the JPG and BMP stacks the button is only disabled, not
    // cleared, so the answer has a meaning for those three alone.
    return dlg->rb_jpg->isChecked();
}

#include "moc_SaveDialog.cpp"
