/*
 * Shows a picture and saves it either to a file on this computer or through the camera onto one of
 * its own media. The file path is direct: ask for a name, write the JPEG, accept. The camera path
 * is asynchronous: a command word is written, its acknowledgement is awaited, and a state register
 * is then polled by timer until it reports idle or an error. The flags following,
 * command_acknowledged and snapshotFailed carry that progress between the slots. The parent widget
 * must be a CameraMDI, since each step gets the camera from it.
 */
#include "SaveSnapshot.h"

#include "CameraAsker.h"
#include "CameraMDI.h"
#include "KX_comm.h"
#include "Logger.h"
#include "NestedLoopGuard.h"
#include "SaveDialog.h"
#include "SourceText.h"

#include <QCheckBox>
#include <QDate>
#include <QDialogButtonBox>
#include <QDir>
#include <QFrame>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSettings>
#include <QSplitter>
#include <QTimer>
#include <QVBoxLayout>

#include <cstring>

namespace {

constexpr uint32_t SNAPSHOT_JPEG = 0x10000001u;
constexpr uint32_t SNAPSHOT_TAG = 0x20000000u;
constexpr uint32_t SNAPSHOT_CAMERA_NAME = 0x40000000u;
constexpr uint32_t MEDIUM_SD = 0x100u;
constexpr uint32_t MEDIUM_SSD = 0x200u;
constexpr uint32_t MEDIUM_USB = 0x400u;
// These are bits of the state answer, not of the command word. STATE_ERROR has the same value as
// SNAPSHOT_CAMERA_NAME, so the two sets must not be mixed.
constexpr uint32_t STATE_IDLE = 0x80000000u;
constexpr uint32_t STATE_ERROR = 0x40000000u;

} // namespace

// The signals are connected after init_controls(), so the initial settings made there do not run
// the slots. Whatever a slot would have done for those settings has to be done by hand.
SaveSnapshot::SaveSnapshot(QWidget* parent)
    : QDialog(parent, Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    build_form();
    splitter->setSizes({ 400, 100 });
    scene = new QGraphicsScene(this);
    image_view->setScene(scene);
    init_controls();
    connect(chk_tag_name, &QCheckBox::stateChanged, this, &SaveSnapshot::do_chk_tag_label);
    connect(rb_pc, &QRadioButton::toggled, this, &SaveSnapshot::do_toggle_pc);
    connect(buttonBox, &QDialogButtonBox::accepted, this, &SaveSnapshot::do_save);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    update();
}

// If the dialog is destroyed while a camera save is still being followed, this takes back the
// camera's pending flag.
SaveSnapshot::~SaveSnapshot()
{
    stop_following();
}

void SaveSnapshot::build_form()
{
    setObjectName(QStringLiteral("SaveSnapshot"));
    setWindowTitle(tr("Save Snapshot"));
    resize(656, 456);
    auto* top = new QHBoxLayout(this);
    top->setObjectName(QStringLiteral("horizontalLayout_3"));
    splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setObjectName(QStringLiteral("splitter"));
    top->addWidget(splitter);
    image_view = new QGraphicsView(splitter);
    image_view->setObjectName(QStringLiteral("image_view"));
    option_frame = new QFrame(splitter);
    option_frame->setObjectName(QStringLiteral("option_frame"));
    auto* options = new QVBoxLayout(option_frame);
    options->setObjectName(QStringLiteral("verticalLayout_3"));

    grp_camera_save = new QGroupBox(tr("Save To:"), option_frame);
    grp_camera_save->setObjectName(QStringLiteral("grp_camera_save"));
    auto* save_to = new QVBoxLayout(grp_camera_save);
    save_to->setObjectName(QStringLiteral("verticalLayout"));
    frm_media_select = new QFrame(grp_camera_save);
    frm_media_select->setObjectName(QStringLiteral("frm_media_select"));
    auto* media = new QHBoxLayout(frm_media_select);
    media->setObjectName(QStringLiteral("horizontalLayout"));
    media->setContentsMargins(0, 0, 0, 0);
    // All four buttons get the same parent frame, which is what makes them exclude one another.
    // The pointer is taken by reference so that the lambda fills in the member itself.
    const auto radio = [&](QRadioButton*& button, const char* name, const QString& text, bool spacer) {
        button = new QRadioButton(text, frm_media_select);
        button->setObjectName(QLatin1StringView(name));
        media->addWidget(button);
        if (spacer)
            media->addStretch();
    };
    radio(rb_ssd, "rb_ssd", tr("SS&D"), true);
    radio(rb_sdcard, "rb_sdcard", tr("SD&Card"), true);
    radio(rb_usb, "rb_usb", tr("&USB"), true);
    radio(rb_pc, "rb_pc", tr("&Path"), false);
    save_to->addWidget(frm_media_select);
    options->addWidget(grp_camera_save);

    camera_options = new QGroupBox(tr("Camera Options"), option_frame);
    camera_options->setObjectName(QStringLiteral("camera_options"));
    auto* camera_layout = new QVBoxLayout(camera_options);
    camera_layout->setObjectName(QStringLiteral("verticalLayout_2"));
    chk_cam_name = new QCheckBox(tr("Use Camera Name"), camera_options);
    chk_cam_name->setObjectName(QStringLiteral("chk_cam_name"));
    camera_layout->addWidget(chk_cam_name);
    auto* tag_row = new QHBoxLayout();
    tag_row->setObjectName(QStringLiteral("horizontalLayout_2"));
    chk_tag_name = new QCheckBox(tr("Use Tag Label"), camera_options);
    chk_tag_name->setObjectName(QStringLiteral("chk_tag_name"));
    eb_tag_label = new QLineEdit(camera_options);
    eb_tag_label->setObjectName(QStringLiteral("eb_tag_label"));
    eb_tag_label->setEnabled(false);
    // The validator admits ASCII only, so 31 typed characters and the NUL added on sending make at
    // most 32 bytes.
    eb_tag_label->setMaxLength(31);
    tag_row->addWidget(chk_tag_name);
    tag_row->addWidget(eb_tag_label);
    camera_layout->addLayout(tag_row);
    options->addWidget(camera_options);
    options->addStretch();
    buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, option_frame);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    options->addWidget(buttonBox);
}

// The parent is looked up and cast anew on each call and no pointer is kept. A null result has
// already been logged under the given signature, so callers just return.
CameraMDI* SaveSnapshot::camera_or_log(const char* signature) const
{
    auto* camera = qobject_cast<CameraMDI*>(parentWidget());
    if (!camera)
        KX_LOG_FATAL() << signature << "Did you give me a CameraMDI for a parent?!";
    return camera;
}

void SaveSnapshot::init_controls()
{
    CameraMDI* camera = camera_or_log("void SaveSnapshot::init_controls()");
    if (!camera)
        return;
    // One bit per medium: 1 for the SD card, 2 for the SSD, 4 for USB. A value of 5 enables SD
    // card and USB and leaves SSD grey. Saving to a path does not depend on the camera's media and
    // stays available.
    const uint32_t media = camera->read_camera_cache(REG_MEDIA_FLAGS, nullptr);
    rb_sdcard->setEnabled(media & 0x1);
    rb_ssd->setEnabled(media & 0x2);
    rb_usb->setEnabled(media & 0x4);
    rb_pc->setEnabled(true);
    rb_pc->setChecked(true);
    // Checking rb_pc above runs no slot yet, so the camera options are disabled here to match it.
    camera_options->setEnabled(false);
    eb_tag_label->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[-_.A-Za-z0-9]+")), eb_tag_label));
    restore_settings();
    // set_pixmap() only stores the picture, and drawing happens in resizeEvent(). This delayed
    // call draws a picture handed over shortly after construction even if the operator never
    // resizes the dialog.
    QTimer::singleShot(300, this, &SaveSnapshot::force_a_resize);
}

void SaveSnapshot::restore_settings()
{
    if (!camera_or_log("void SaveSnapshot::restore_settings()"))
        return;
    QSettings settings;
    settings.beginGroup(QStringLiteral("SaveSettings"));
    QString tag = settings.value(QStringLiteral("tag_string")).toString();
    chk_cam_name->setChecked(settings.value(QStringLiteral("use_camera_name"), false).toBool());
    settings.endGroup();
    // Without a stored tag the current date is offered; its ISO form has only digits and hyphens,
    // which the validator accepts. The field stays disabled until the tag box is ticked.
    if (tag.isEmpty())
        tag = QDate::currentDate().toString(Qt::ISODate);
    eb_tag_label->setText(tag);
}

void SaveSnapshot::set_pixmap(const QPixmap& image)
{
    pixmap = image;
}

void SaveSnapshot::do_chk_tag_label(int state)
{
    eb_tag_label->setEnabled(state == Qt::Checked);
}

void SaveSnapshot::do_toggle_pc(bool checked)
{
    camera_options->setEnabled(!checked);
}

// Fits the picture into the view with its proportions kept. force_a_resize() passes null, so the
// event must not be used here.
void SaveSnapshot::resizeEvent(QResizeEvent*)
{
    if (!scene)
        return;
    QGraphicsPixmapItem* item = scene->addPixmap(pixmap);
    image_view->resetTransform();
    image_view->fitInView(item, Qt::KeepAspectRatio);
}

void SaveSnapshot::force_a_resize()
{
    resizeEvent(nullptr);
}

void SaveSnapshot::do_save()
{
    if (rb_pc->isChecked())
        save_to_pc();
    else
        save_to_camera();
}

// Starts a save on the camera and returns at once; the outcome arrives through write_complete()
// and read_complete(). A missing medium or hub ends the attempt before anything is sent, and the
// dialog stays open.
void SaveSnapshot::save_to_camera()
{
    CameraMDI* camera = camera_or_log("void SaveSnapshot::save_to_camera()");
    if (!camera)
        return;
    // The word combines format, options and one medium. A tagged snapshot to the SSD gives
    // 0x10000001 | 0x20000000 | 0x200 = 0x30000201.
    uint32_t word = SNAPSHOT_JPEG;
    if (chk_tag_name->isChecked())
        word |= SNAPSHOT_TAG;
    if (chk_cam_name->isChecked())
        word |= SNAPSHOT_CAMERA_NAME;
    if (rb_sdcard->isChecked()) {
        word |= MEDIUM_SD;
    } else if (rb_ssd->isChecked()) {
        word |= MEDIUM_SSD;
    } else if (rb_usb->isChecked()) {
        word |= MEDIUM_USB;
    } else {
        KX_LOG_ERROR() << "void SaveSnapshot::save_to_camera()"
                       << "No valid media selections!";
        return;
    }
    KX_comm* hub = camera->hub();
    if (!hub) {
        KX_LOG_ERROR() << "void SaveSnapshot::save_to_camera()"
                       << "No comms pointer!";
        return;
    }
    // The tag text is sent ahead of the command whose tag bit refers to it.
    if (chk_tag_name->isChecked())
        camera->write_camera_buffer(REG_TAG, eb_tag_label->text().toUtf8() + QByteArray(1, '\0'));
    // A new try: an earlier error is forgotten. Both completions are followed from here on, and
    // state answers count only once the command itself has been acknowledged.
    snapshotFailed = false;
    command_acknowledged = false;
    // Pressing OK again while a save is followed must not connect twice, or each completion would
    // be handled twice.
    if (!following) {
        connect(hub, &KX_comm::write_reg_complete, this, &SaveSnapshot::write_complete, Qt::QueuedConnection);
        connect(hub, &KX_comm::read_reg_complete, this, &SaveSnapshot::read_complete, Qt::QueuedConnection);
        following = true;
    }
    camera->set_snapshot_pending(true);
    camera->write_camera_register(REG_IMAGE_DESTINATION, word);
    QTimer::singleShot(STATUS_QUERY_MS, this, &SaveSnapshot::query_save_status);
}

// Ends the polling for success, error and destruction alike. The pending flag is cleared only if
// this dialog was following, so a dialog that never started a camera save leaves it alone.
void SaveSnapshot::stop_following()
{
    auto* camera = qobject_cast<CameraMDI*>(parentWidget());
    if (camera && following)
        camera->set_snapshot_pending(false);
    if (KX_comm* hub = camera ? camera->hub() : nullptr) {
        disconnect(hub, &KX_comm::write_reg_complete, this, &SaveSnapshot::write_complete);
        disconnect(hub, &KX_comm::read_reg_complete, this, &SaveSnapshot::read_complete);
    }
    following = false;
}

void SaveSnapshot::write_complete(uint32_t ip_addr, uint32_t reg_addr)
{
    CameraMDI* camera = camera_or_log("void SaveSnapshot::write_complete(uint32_t, uint32_t)");
    // The hub's signal also reports other cameras and registers, so both address and register must
    // match.
    if (!camera || ip_addr != camera->get_ip_addr() || reg_addr != REG_IMAGE_DESTINATION)
        return;
    KX_comm* hub = camera->hub();
    if (!hub) {
        KX_LOG_FATAL() << "No comms pointer!";
        return;
    }
    const uint32_t status = hub->take_write_status(ip_addr, REG_IMAGE_DESTINATION);
    if (status != 0)
        KX_LOG_ERROR() << "void SaveSnapshot::write_complete(uint32_t, uint32_t)"
                       << "Unable to write GIGE_REG_IMAGE_DESTINATION, status:"
                       << QStringLiteral("0x%1").arg(status, 0, 16);
    command_acknowledged = true;
}

void SaveSnapshot::query_save_status()
{
    // This only starts the read; the answer comes back through read_complete().
    if (CameraMDI* camera = camera_or_log("void SaveSnapshot::query_save_status()"))
        camera->start_camera_read_reg(REG_SAVE_STATE);
}

void SaveSnapshot::read_complete(uint32_t ip_addr, uint32_t reg_addr)
{
    CameraMDI* camera = camera_or_log("void SaveSnapshot::read_complete(uint32_t, uint32_t)");
    // A queued call posted before the disconnect is still delivered afterwards. Checking following
    // drops such late answers.
    if (!camera || ip_addr != camera->get_ip_addr() || reg_addr != REG_SAVE_STATE || !following)
        return;
    if (!command_acknowledged) {
        // An answer from before the camera took the command says nothing about it: ask again.
        KX_LOG_DEBUG() << "void SaveSnapshot::read_complete(uint32_t, uint32_t)"
                       << "State read before the command was acknowledged; asking again.";
        QTimer::singleShot(STATUS_QUERY_MS, this, &SaveSnapshot::query_save_status);
        return;
    }
    process_save_status();
}

void SaveSnapshot::process_save_status()
{
    CameraMDI* camera = camera_or_log("void SaveSnapshot::process_save_status()");
    if (!camera)
        return;
    const uint32_t state = camera->read_camera_cache(REG_SAVE_STATE, nullptr);
    // An error counts only while the idle bit is clear. The low 28 bits hold the code: 0x4000001C
    // gives 28, which strerror turns into text.
    if (!snapshotFailed && (state & STATE_ERROR) && !(state & STATE_IDLE)) {
        const uint32_t code = state & 0x0FFFFFFFu;
        const auto make_text = [&]() -> QString {
            return tr("The error code is: %1 (%2)")
                .arg(code)
                .arg(QString::fromLocal8Bit(std::strerror(static_cast<int>(code))));
        };
        const QString text = make_text();
        KX_LOG_ERROR() << "void SaveSnapshot::process_save_status()"
                       << "Unable to save the snapshot." << KX_LOG::sourceText(make_text);
        // Both steps come before the message, so a state answer delivered while it is open is
        // ignored.
        snapshotFailed = true;
        stop_following();
        CameraAsker::current().tell_detail(camera, QMessageBox::Critical, windowTitle(), tr("Unable to save the snapshot."), text);
        return;
    }
    // Neither idle nor failed means the camera is still busy, so the query is repeated after the
    // same delay.
    if (!(state & STATE_IDLE)) {
        QTimer::singleShot(STATUS_QUERY_MS, this, &SaveSnapshot::query_save_status);
        return;
    }
    stop_following();
    if (!snapshotFailed)
        accept();
}

void SaveSnapshot::get_filename(QString& name)
{
    CameraMDI* camera = camera_or_log("void SaveSnapshot::get_filename(QString&)");
    if (!camera)
        return;
    const QString folder = QDir::toNativeSeparators(SaveDialog::load_path(camera->get_ip_addr()));
    // the camera window (and this dialog with it) may go while the file dialog is open
    NestedLoopGuard guard(this);
    name = CameraAsker::current().save_file_name(
        this, tr("Select A Directory and Filename to save the snapshot image."), folder, tr("Images (*.jpg)"));
    // If the dialog is gone, its members must not be touched any more. The name belongs to the
    // caller's stack and can still be cleared, which makes save_to_pc() return at once.
    if (guard.gone())
        name.clear();
}

void SaveSnapshot::save_to_pc()
{
    CameraMDI* camera = camera_or_log("void SaveSnapshot::save_to_pc()");
    if (!camera)
        return;
    QString name;
    get_filename(name);
    // An empty name ends the attempt without a message and without closing the dialog.
    if (name.isEmpty())
        return;
    // The format is given explicitly, so the file is a JPEG whatever extension was typed. On
    // failure the dialog stays open and another name can be tried.
    if (pixmap.save(name, "JPG")) {
        accept();
        return;
    }
    const auto make_text = [&]() -> QString { return tr("Unable to save the snapshot to '%1'.").arg(name); };
    const QString text = make_text();
    KX_LOG_ERROR() << "void SaveSnapshot::save_to_pc()" << KX_LOG::sourceText(make_text);
    CameraAsker::current().tell_detail(camera, QMessageBox::Critical, windowTitle(), text, QString());
}

#include "moc_SaveSnapshot.cpp"
