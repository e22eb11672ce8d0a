/*
 * Runs a dialog that lists, deletes and copies files on a camera's media, one operation at a time,
 * with cur_state as its position. An operation takes the camera's file-access lock, writes a path,
 * writes an action and polls a status register. Each answer arrives through a queued signal, is
 * matched by address and state, and posts the next step as an event. cleanupState is the common
 * end: it gives the lock back, closes the progress dialogs and returns to NO_OPERATION, after
 * which a pending move goes on to its delete.
 */
#include "CamExplore.h"

#include "CameraMDI.h"
#include "CameraWindowHost.h"
#include "ClientMath.h"
#include "KX_comm.h"
#include "Logger.h"
#include "MediaCommands.h"
#include "MediaListing.h"
#include "SaveDialog.h"
#include "SaveVideo.h"
#include "SourceText.h"
#include "ZcpConstants.h"
#include "kxLoadCaptureDlg.h"
#include "kxProgressDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QSplitter>
#include <QTimer>
#include <QTimerEvent>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cstring>

namespace Z = KX_COMM::ZCP;
using namespace CAM_EXPLORE;

namespace {

// Tells which media of an older camera can be used: doDeviceSelected tests one bit per media type
// in it before it offers formatting.
constexpr uint32_t REG_MEDIA_FLAGS = 0xC068;
constexpr uint32_t REG_FORMAT_REQUEST = 0xC0B4;
// Read for the progress of a format. On an older camera the format code is written to the same
// register, which is why writeComplete looks at it as well.
constexpr uint32_t REG_FORMAT_PROGRESS = 0xC06C;
// doTreeSelectionChanged takes its top bit as the sign that a long recording is busy.
constexpr uint32_t REG_LTR_MODE = 0xC7B0;
constexpr uint32_t REG_SANITIZE_CAPS = 0xC7C8;
// The wait before each status read of a running file action. The timer is stopped when it fires
// and started again by a Busy answer, so reads do not pile up behind a slow camera.
constexpr int FA_POLL_MS = 250;
constexpr int REGISTER_POLL_FIRST_MS = 100;
// The wait between an answer handled by updateDeviceList and the next read, on older cameras. It
// is not a fixed period: the time the camera takes to answer comes on top.
constexpr int REGISTER_POLL_MS = 2000;

// A box that returns at once, window-modal over its parent (application-modal without one).
void showBox(QMessageBox::Icon icon, QWidget* parent, const QString& title, const QString& text, const QString& informative)
{
    // Lives on the heap and deletes itself on closing, because show() returns at once and a local
    // box would vanish with this function.
    auto* box = new QMessageBox(icon, title, text, QMessageBox::Ok, parent);
    box->setInformativeText(informative);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
    box->show();
}

// Asks through real dialogs. Both calls block in a nested event loop, during which the camera
// window or the explorer itself can go, so a caller has to check for that afterwards, as
// deleteClicked does with a LoopGuard.
class BoxAsker : public ExplorerAsker {
public:
    bool confirmDelete(QWidget* parent, const QString& title, int count) override
    {
        const QString text = count == 1 ? QCoreApplication::translate("CamExplore", "Delete the selected file from the camera?")
                                        : QCoreApplication::translate("CamExplore", "Delete the %1 selected files from the camera?").arg(count);
        // No is the default button, so pressing Enter without reading deletes nothing.
        return QMessageBox::question(parent, title, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
    }
    QString chooseFolder(QWidget* parent, const QString& caption, const QString& start) override
    {
        return QFileDialog::getExistingDirectory(parent, caption, start, QFileDialog::ShowDirsOnly);
    }
};

BoxAsker box_asker;
// Shared by all explorers. It is not null at any time, since setAsker puts box_asker back for a
// null argument.
ExplorerAsker* explorer_asker = &box_asker;

// This file's texts, translated in the CamExplore context.
struct CamExploreTexts {
    // Gives code outside the class a tr() with the context CamExplore. The strings marked with
    // QT_TRANSLATE_NOOP name the same context, and a different one here would leave them
    // untranslated.
    Q_DECLARE_TR_FUNCTIONS(CamExplore)
};

} // namespace

// Compares by the column the tree is sorted by. Sizes in column 2 are compared as numbers, because
// as text 1000 would come before 999; a text that is no number counts as 0. An item that is in no
// tree uses column 0.
bool KxTreeWidgetItem::operator<(const QTreeWidgetItem& other) const
{
    const QTreeWidget* widget = treeWidget();
    const int column = widget ? widget->sortColumn() : 0;
    if (column == 2)
        return text(2).toULongLong() < other.text(2).toULongLong();
    return text(column) < other.text(column);
}

// Returns while the box is still open, so the caller's next lines run behind it. operationFailed
// relies on this when it starts a refresh right after the message.
void ExplorerAsker::showError(QWidget* parent, const QString& title, const QString& text, const QString& informative)
{
    showBox(QMessageBox::Critical, parent, title, text, informative);
}

void ExplorerAsker::showWarning(QWidget* parent, const QString& text)
{
    showBox(QMessageBox::Warning, parent, QCoreApplication::applicationName(), text, QString());
}

ExplorerAsker& CAM_EXPLORE::explorerAsker()
{
    return *explorer_asker;
}

// Only the pointer is kept, so the asker must outlive its use here.
void CamExplore::setAsker(ExplorerAsker* asker)
{
    explorer_asker = asker ? asker : &box_asker;
}

CamExplore::CamExplore(QWidget* parent)
    : QDialog(parent, Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    buildForm();
    icon_document = QIcon(QStringLiteral(":/images/document.png"));
    icon_folder = QIcon(QStringLiteral(":/images/folder.png"));
    icon_still = QIcon(QStringLiteral(":/images/still.png"));
    icon_stack = QIcon(QStringLiteral(":/images/stack.png"));
    icon_video = QIcon(QStringLiteral(":/images/video.png"));
    for (const char* text : { QT_TRANSLATE_NOOP("CamExplore", "Stills"),
             QT_TRANSLATE_NOOP("CamExplore", "Stacks"), QT_TRANSLATE_NOOP("CamExplore", "Videos") }) {
        // The roots are created in the order of the row constants, each with an empty file list.
        // root_items and row_files share their indexes from here on, so code that adds or removes
        // a root has to do the same to the other list.
        auto* root = new KxTreeWidgetItem(cam_tree);
        root->setText(0, CamExploreTexts::tr(text));
        root->setIcon(0, icon_folder);
        root_items.append(root);
        row_files.append(QList<FILE_INFO> {});
    }
    cb_devices->setEnabled(false);
    pb_format->setEnabled(false);
    tb_eject->setEnabled(false);
    lbl_space->clear();
    format_progress->hide();

    // The signals are connected after the widgets have their first state, so setting that state
    // does not run the handlers.
    connect(pb_close, &QPushButton::clicked, this, &CamExplore::reject);
    connect(pb_refresh, &QPushButton::clicked, this, &CamExplore::doRefresh);
    connect(pb_delete, &QPushButton::clicked, this, &CamExplore::deleteClicked);
    connect(pb_copy, &QPushButton::clicked, this, &CamExplore::doCopy);
    connect(pb_move, &QPushButton::clicked, this, &CamExplore::doMove);
    connect(pb_format, &QPushButton::clicked, this, &CamExplore::doFormat);
    connect(pb_load, &QPushButton::clicked, this, &CamExplore::doLoad);
    connect(tb_eject, &QToolButton::released, this, &CamExplore::doEject);
    format_poll_timer = new QTimer(this);
    format_poll_timer->setSingleShot(true);
    connect(format_poll_timer, &QTimer::timeout, this, &CamExplore::formatPoll);
    connect(cam_tree, &QTreeWidget::expanded, this, [this] {
        cam_tree->resizeColumnToContents(0);
        cam_tree->resizeColumnToContents(1);
    });
    connect(cam_tree, &QTreeWidget::currentItemChanged, this, &CamExplore::doTreeItemChanged);
    connect(cam_tree, &QTreeWidget::itemSelectionChanged, this, &CamExplore::doTreeSelectionChanged);
    connect(cam_tree, &QTreeWidget::itemDoubleClicked, this, &CamExplore::doTreeItemDoubleClicked);
    connect(grp_options, &QGroupBox::clicked, this, &CamExplore::doOptions);
    // This slot lists a whole device, so code that refills the box blocks the signal and calls the
    // slot itself, once, when the final entry is set.
    connect(cb_devices, &QComboBox::currentIndexChanged, this, &CamExplore::doDeviceSelected);
}

CamExplore::~CamExplore()
{
    stopShareTask();
    stopPollTimer();
    // An explorer closed while it holds the file-access lock gives it back.
    if (lock_held && !release_sent && camera)
        camera->write_camera_register(Z::GIGE_REG_TERVIK_CCP, Z::LOCK_RELEASE);
    kxProgressDialog::closeDialog(progress_dialog);
    // The tree is a child widget and is deleted later, by the base class. Signals it sends while
    // its items go would otherwise reach slots of an explorer whose own part is already destroyed.
    disconnect(cam_tree, nullptr, this, nullptr);
}

// Creates the widgets and their layout and connects nothing. The constructor and, later, the
// selection and device handlers set what depends on a camera.
void CamExplore::buildForm()
{
    setObjectName(QStringLiteral("CamExplore"));
    setWindowTitle(CamExploreTexts::tr("Explore"));
    resize(903, 410);
    auto* top = new QVBoxLayout(this);
    top->setObjectName(QStringLiteral("verticalLayout_4"));
    splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setObjectName(QStringLiteral("splitter"));
    top->addWidget(splitter);

    auto* left = new QWidget(splitter);
    left->setObjectName(QStringLiteral("layoutWidget"));
    auto* left_layout = new QVBoxLayout(left);
    left_layout->setContentsMargins(0, 0, 0, 0);
    cam_tree = new QTreeWidget(left);
    cam_tree->setObjectName(QStringLiteral("cam_tree"));
    cam_tree->setColumnCount(4);
    cam_tree->setHeaderLabels(
        { CamExploreTexts::tr("Folders"), CamExploreTexts::tr("Name"), CamExploreTexts::tr("Size"), CamExploreTexts::tr("Time") });
    cam_tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cam_tree->setAlternatingRowColors(true);
    cam_tree->setSelectionMode(QAbstractItemView::ExtendedSelection);
    cam_tree->setIndentation(10);
    cam_tree->setSortingEnabled(true);
    cam_tree->sortByColumn(1, Qt::AscendingOrder);
    cam_tree->setAnimated(true);
    cam_tree->header()->setCascadingSectionResizes(true);
    cam_tree->header()->setDefaultSectionSize(75);
    cam_tree->header()->setHighlightSections(true);
    cam_tree->header()->setSectionResizeMode(QHeaderView::Interactive);
    left_layout->addWidget(cam_tree);
    auto* refresh_row = new QHBoxLayout;
    refresh_row->addStretch();
    pb_refresh = new QPushButton(CamExploreTexts::tr("Refresh"), left);
    pb_refresh->setObjectName(QStringLiteral("pb_refresh"));
    refresh_row->addWidget(pb_refresh);
    left_layout->addLayout(refresh_row);

    auto* right = new QWidget(splitter);
    right->setObjectName(QStringLiteral("layoutWidget1"));
    auto* grid = new QGridLayout(right);
    lbl_space = new QLabel(right);
    lbl_space->setObjectName(QStringLiteral("lbl_space"));
    lbl_space->setFrameShape(QFrame::Panel);
    lbl_space->setFrameShadow(QFrame::Sunken);
    lbl_space->setWordWrap(true);
    grid->addWidget(lbl_space, 0, 0, 1, 2);
    grp_devices = new QFrame(right);
    grp_devices->setObjectName(QStringLiteral("grp_devices"));
    auto* devices_layout = new QHBoxLayout(grp_devices);
    devices_layout->setContentsMargins(0, 0, 0, 0);
    cb_devices = new QComboBox(grp_devices);
    cb_devices->setObjectName(QStringLiteral("cb_devices"));
    cb_devices->setInsertPolicy(QComboBox::InsertAtBottom);
    devices_layout->addWidget(cb_devices, 1);
    tb_eject = new QToolButton(grp_devices);
    tb_eject->setObjectName(QStringLiteral("tb_eject"));
    tb_eject->setText(CamExploreTexts::tr("Eject"));
    tb_eject->setIcon(QIcon(QStringLiteral(":/images/eject.png")));
    devices_layout->addWidget(tb_eject);
    grid->addWidget(grp_devices, 1, 0, 1, 2);
    const auto button = [&](QPushButton*& target, const char* name, const char* text, int row, int column) {
        target = new QPushButton(CamExploreTexts::tr(text), right);
        target->setObjectName(QLatin1StringView(name));
        target->setEnabled(false);
        // Qt makes push buttons in a dialog auto-default, and a focused one would then take the
        // Enter key. Turning it off leaves Enter to the Close button.
        target->setAutoDefault(false);
        grid->addWidget(target, row, column);
    };
    button(pb_copy, "pb_copy", QT_TRANSLATE_NOOP("CamExplore", "Copy"), 2, 0);
    auto* format_column = new QVBoxLayout;
    format_column->setSpacing(0);
    pb_format = new QPushButton(CamExploreTexts::tr("Format.."), right);
    pb_format->setObjectName(QStringLiteral("pb_format"));
    pb_format->setAutoDefault(false);
    format_progress = new QProgressBar(right);
    format_progress->setObjectName(QStringLiteral("format_progress"));
    // With minimum and maximum both 0, Qt draws a moving busy bar without a percentage.
    format_progress->setRange(0, 0);
    format_column->addWidget(pb_format);
    format_column->addWidget(format_progress);
    grid->addLayout(format_column, 2, 1);
    button(pb_load, "pb_load", QT_TRANSLATE_NOOP("CamExplore", "Load"), 3, 0);
    button(pb_move, "pb_move", QT_TRANSLATE_NOOP("CamExplore", "Move"), 3, 1);
    button(pb_new, "pb_new", QT_TRANSLATE_NOOP("CamExplore", "New"), 4, 0);
    button(pb_merge, "pb_merge", QT_TRANSLATE_NOOP("CamExplore", "Merge"), 4, 1);
    button(pb_delete, "pb_delete", QT_TRANSLATE_NOOP("CamExplore", "Delete"), 5, 0);
    pb_close = new QPushButton(CamExploreTexts::tr("Close"), right);
    pb_close->setObjectName(QStringLiteral("pb_close"));
    pb_close->setDefault(true);
    grid->addWidget(pb_close, 5, 1);
    txt_meta = new QPlainTextEdit(right);
    txt_meta->setObjectName(QStringLiteral("txt_meta"));
    txt_meta->setReadOnly(true);
    grid->addWidget(txt_meta, 6, 0, 1, 2);
    splitter->setSizes({ 200, 100 });

    grp_options = new QGroupBox(CamExploreTexts::tr("Options"), this);
    grp_options->setObjectName(QStringLiteral("grp_options"));
    grp_options->setFlat(true);
    // The check mark works as the switch that opens the options. clicked is sent for the user's
    // clicks and not for setChecked, so code that unticks the group calls doOptions(false) itself.
    grp_options->setCheckable(true);
    grp_options->setChecked(false);
    auto* options_layout = new QVBoxLayout(grp_options);
    frm_options = new QFrame(grp_options);
    frm_options->setObjectName(QStringLiteral("frm_options"));
    frm_options->setFrameShape(QFrame::StyledPanel);
    frm_options->setFrameShadow(QFrame::Raised);
    auto* frame_layout = new QVBoxLayout(frm_options);
    chk_convert = new QCheckBox(CamExploreTexts::tr("Convert to AVI when copying to PC."), frm_options);
    chk_convert->setObjectName(QStringLiteral("chk_convert"));
    chk_convert->setEnabled(false);
    chk_use_name = new QCheckBox(CamExploreTexts::tr("Use camera name when saving to PC."), frm_options);
    chk_use_name->setObjectName(QStringLiteral("chk_use_name"));
    frame_layout->addWidget(chk_convert);
    frame_layout->addWidget(chk_use_name);
    options_layout->addWidget(frm_options);
    top->addWidget(grp_options);
    frm_options->hide();
    // Commands whose operations are not offered here: never enabled or hidden.
    pb_new->setEnabled(false);
    pb_merge->setEnabled(false);
    tb_eject->setVisible(false);
}

// Taken before a call that runs a nested event loop. It remembers the explorer, its camera window
// and whether there was one, so that an explorer without a camera does not later count as having
// lost it.
CamExplore::LoopGuard::LoopGuard(CamExplore& explorer)
    : explorer(explorer)
    , self(&explorer)
    , window(explorer.camera)
    , had_window(explorer.camera != nullptr)
{
}

bool CamExplore::LoopGuard::gone() const
{
    // The explorer is tested first, and the order matters: once it is gone, explorer.camera must
    // not be read any more.
    return self.gone() || (had_window && (window.gone() || !explorer.camera));
}

void CamExplore::setCamera(CameraMDI* window)
{
    camera = window;
    if (!camera) {
        KX_LOG_WARN() << "void CamExplore::setCamera(CameraMDI*)"
                      << "[CHECK FAILED] The camera pointer was null!";
        return;
    }
    // Kept apart from the window pointer because the hub's signals carry just an address, which
    // the handlers compare with this one.
    camera_ip = camera->get_ip_addr();
    last_device.clear();
    KX_comm* comm = hub();
    if (!comm) {
        KX_LOG_FATAL() << "void CamExplore::setCamera(CameraMDI*)"
                       << "[CHECK FAILED] The communications pointer was null!";
        return;
    }
    // Queued, so a handler does not run inside the hub's emit. By the time it runs the operation
    // may have ended or the camera may be gone, and so readComplete and writeComplete check the
    // address and the pointer before anything else.
    hub_connections = {
        connect(comm, &KX_comm::camera_offline_status_changing, this, &CamExplore::cameraOffline, Qt::QueuedConnection),
        connect(comm, &KX_comm::read_reg_complete, this, &CamExplore::readComplete, Qt::QueuedConnection),
        connect(comm, &KX_comm::write_reg_complete, this, &CamExplore::writeComplete, Qt::QueuedConnection),
        connect(comm, &KX_comm::unsol_msg_received, this, &CamExplore::cameraEvent, Qt::QueuedConnection),
    };
    // Not queued like the others: it runs while the window still exists, so handleCameraClosing
    // can write the cancel and the release before it drops the pointer.
    connect(camera, &CameraMDI::closing, this, &CamExplore::handleCameraClosing);
    connect(camera, &CameraMDI::media_info_ready, this, &CamExplore::handleJsonMedia, Qt::QueuedConnection);
    QTimer::singleShot(REGISTER_POLL_FIRST_MS, this, &CamExplore::registerPoll);
}

// Knows 1 for SD card, 2 for SSD and 4 for USB. Another value is stored all the same, with a log
// line and the old title.
void CamExplore::setMediaType(int type)
{
    media_type = type;
    if (type == 1)
        setWindowTitle(CamExploreTexts::tr("Camera Explorer - SDCard"));
    else if (type == 2)
        setWindowTitle(CamExploreTexts::tr("Camera Explorer - SSD"));
    else if (type == 4)
        setWindowTitle(CamExploreTexts::tr("Camera Explorer - USB"));
    else
        KX_LOG_WARN() << "void CamExplore::setMediaType(int)"
                      << "Unknown media type:" << media_type;
}

// Keeps the device's description, from which the folder paths are built. An empty object clears
// the description but leaves media type and title alone, and doRefresh then lists nothing on a
// camera that is not an older one.
void CamExplore::setDeviceInfo(const QJsonObject& device)
{
    device_info = device;
    if (device.isEmpty())
        return;
    media_type = device.value(QLatin1StringView("type")).toInt(0);
    setWindowTitle(CamExploreTexts::tr("Camera Explorer - ") + device.value(QLatin1StringView("label")).toString());
}

KX_comm* CamExplore::hub() const
{
    return camera ? camera->hub() : nullptr;
}

// Decides between the two ways a camera presents its media: an older one by bits in a register,
// the others by a JSON description. Without a camera the answer is false.
bool CamExplore::isOlder() const
{
    return camera && camera->is_vardo();
}

QString CamExplore::spaceLine() const
{
    return lbl_space->text();
}

void CamExplore::showEvent(QShowEvent* event)
{
    if (camera) {
        // This only starts the reads. The answer comes to readComplete, which passes the flags to
        // updateDeviceList.
        camera->start_camera_read_reg(REG_MEDIA_FLAGS);
        // whether a format may sanitize the SSD (the format dialog asks the cache)
        camera->start_camera_read_reg(REG_SANITIZE_CAPS);
    }
    // the folder names in full, in the font the dialog is shown with
    cam_tree->resizeColumnToContents(0);
    QDialog::showEvent(event);
}

// One link of a chain: the answer to this read ends in updateDeviceList, which schedules the next
// call. The chain stops by itself when the camera is gone.
void CamExplore::registerPoll()
{
    if (camera && isOlder())
        camera->start_camera_read_reg(REG_MEDIA_FLAGS);
}

// ---- devices ----------------------------------------------------------------------------------

void CamExplore::updateDeviceList(uint32_t media_flags)
{
    if (isOlder()) {
        // The whole list is built first and compared with what the box shows. It is refilled only
        // on a difference, so the poll does not disturb the user's choice.
        const QStringList captions = olderDeviceCaptions(media_flags);
        QStringList shown;
        for (int i = 0; i < cb_devices->count(); ++i)
            shown << cb_devices->itemText(i);
        if (captions != shown) {
            const QString current = cb_devices->currentText();
            // Clearing, filling and choosing would each report a new index and start a listing for
            // a device that was only passed through. The blocker ends with this block, and the
            // device is opened once further down.
            const QSignalBlocker blocker(cb_devices);
            cb_devices->clear();
            cb_devices->addItems(captions);
            int index = captions.indexOf(current);
            // The chosen device has gone: take the SSD instead. If that is missing too, indexOf
            // gives -1 and the maximum with 0 picks the first entry.
            if (index < 0 && !current.isEmpty())
                index = std::max<int>(0, static_cast<int>(captions.indexOf(CamExploreTexts::tr("SSD"))));
            // Nothing was chosen before, so the device of the last session is taken, or the first
            // entry if it is not there.
            if (current.isEmpty()) {
                const QString remembered = QSettings().value(QStringLiteral("CameraExplore/LastDevice")).toString();
                index = std::max<int>(0, static_cast<int>(captions.indexOf(remembered)));
            }
            cb_devices->setCurrentIndex(captions.isEmpty() ? -1 : index);
        }
        cb_devices->setEnabled(cb_devices->count() > 0);
        if (reselect_device) {
            // after a format: the device is listed again
            reselect_device = false;
            last_device.clear();
        }
        // Differs from last_device on the first pass, after a format and when the current entry
        // has changed. An unchanged device is therefore not listed again at each poll.
        if (cb_devices->count() > 0 && cb_devices->currentText() != last_device)
            doDeviceSelected(cb_devices->currentIndex());
        grp_devices->setEnabled(cb_devices->count() > 0);
        QTimer::singleShot(REGISTER_POLL_MS, this, &CamExplore::registerPoll);
    }
}

// Refills the box from the camera's description and keeps the chosen device: first by its tag,
// then by its name, else the first entry. A message that comes while the drop-down is open is left
// out, because clearing the box would take the list away under the user's hand.
void CamExplore::handleJsonMedia(const QJsonDocument& media)
{
    // While a format runs the device list stays as it is.
    if (cb_devices->view()->isVisible() || format_in_progress)
        return;
    const QSignalBlocker blocker(cb_devices);
    QString remembered = cb_devices->currentText();
    if (cb_devices->currentIndex() < 0) {
        remembered = QSettings().value(QStringLiteral("CameraExplore/LastDevice")).toString();
        // Forces the call of doDeviceSelected below. The signals are blocked here, so the new
        // index would otherwise go unnoticed.
        reselect_device = true;
    }
    cb_devices->clear();
    for (const QJsonObject& device : explorerDevices(media.object()))
        cb_devices->addItem(device.value(QLatin1StringView("tag")).toString(), device);
    if (cb_devices->count() == 0) {
        grp_devices->setEnabled(false);
        cam_tree->setEnabled(false);
        pb_refresh->setEnabled(false);
        grp_options->setChecked(false);
        grp_options->setEnabled(false);
        // Unticking the group from code sends no clicked signal, so the frame is hidden and its
        // options are unticked by this call.
        doOptions(false);
        return;
    }
    cb_devices->setEnabled(true);
    grp_devices->setEnabled(true);
    int index = remembered.isEmpty() ? 0 : cb_devices->findText(remembered, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index < 0) {
        // A device that took a new label (a format) keeps its name.
        index = 0;
        const QString name = device_info.value(QLatin1StringView("name")).toString();
        for (int i = 0; i < cb_devices->count() && !name.isEmpty(); ++i)
            if (cb_devices->itemData(i).toJsonObject().value(QLatin1StringView("name")).toString() == name) {
                index = i;
                break;
            }
    }
    cb_devices->setCurrentIndex(index);
    // A device that is still there is not opened again, so a repeated message leaves the listing
    // and the selection as they are.
    if (remembered.isEmpty() || reselect_device) {
        reselect_device = false;
        last_device.clear();
        doDeviceSelected(index);
    }
}

// Brings title, buttons and the captures folder in line with the device, then lists it if it is
// not the one listed last. It runs from the box's signal and by direct call after a refill, so it
// has to bear being called twice for the same entry.
void CamExplore::doDeviceSelected(int index)
{
    if (!camera) {
        KX_LOG_DEBUG() << "void CamExplore::doDeviceSelected(int)"
                       << "No camera pointer!";
        return;
    }
    if (index < 0) {
        pb_format->setEnabled(false);
        return;
    }
    const QString text = cb_devices->itemText(index);
    const bool older = isOlder();
    QJsonObject device;
    bool mounted = true;
    if (!older) {
        device = cb_devices->itemData(index).toJsonObject();
        // A device without a mount directory can be formatted but not listed: the format button
        // follows the type alone, while the branch below clears and disables the tree.
        mounted = !device.value(QLatin1StringView("mountdir")).toString().isEmpty();
        const int type = device.value(QLatin1StringView("type")).toInt(0);
        if (type == 1 || type == 2 || type == 4) {
            pb_format->setEnabled(!load_mode);
            tb_eject->setVisible(type == 4 && mounted);
            tb_eject->setEnabled(type == 4 && mounted);
        } else {
            KX_LOG_DEBUG() << "Unexpected device type:" << type;
        }
        setDeviceInfo(device);
        setCapturesAllowed(camera->cap_is_allowed());
    } else {
        tb_eject->setVisible(false);
        const uint32_t flags = camera->read_camera_cache(REG_MEDIA_FLAGS, nullptr);
        const int type = olderMediaType(text);
        // The bit is the type shifted left by four: 1 gives 0x10, 2 gives 0x20 and 4 gives 0x40.
        // For any other type the bit is 0 and the format button stays as it was.
        const uint32_t bit = type == 1 ? 0x10 : type == 2 ? 0x20 : type == 4 ? 0x40 : 0;
        if (bit != 0)
            pb_format->setEnabled(!load_mode && (flags & bit) != 0);
        if (type != 0)
            setMediaType(type);
        // On an older camera captures are offered on media type 2 alone. setMediaType has to come
        // first, because this line reads the type it sets.
        setCapturesAllowed(media_type == 2 && camera->cap_is_allowed());
    }
    if (text != last_device) {
        if (!older && (device.isEmpty() || !mounted)) {
            lbl_space->clear();
            pb_refresh->setEnabled(false);
            cam_tree->setEnabled(false);
            doOptions(false);
            grp_options->setChecked(false);
            grp_options->setEnabled(false);
            clearListing();
        } else {
            doRefresh();
            pb_refresh->setEnabled(true);
            cam_tree->setEnabled(true);
            grp_options->setEnabled(true);
        }
        last_device = cb_devices->currentText();
        // The next explorer finds this name when its box has no current entry yet.
        QSettings().setValue(QStringLiteral("CameraExplore/LastDevice"), last_device);
    }
    grp_devices->setEnabled(cb_devices->count() > 0);
}

// Adds or removes the fourth folder together with its list in row_files. A call that changes
// nothing is harmless: an existing folder, recognised by its translated text, is not added twice.
void CamExplore::setCapturesAllowed(bool do_allow)
{
    captures_allowed = do_allow;
    const QString text = CamExploreTexts::tr("Captures");
    if (do_allow) {
        for (const KxTreeWidgetItem* root : std::as_const(root_items))
            if (root->text(0) == text)
                return;
        auto* root = new KxTreeWidgetItem(cam_tree);
        root->setText(0, text);
        root->setIcon(0, icon_folder);
        root_items.append(root);
        row_files.append(QList<FILE_INFO> {});
        if (isVisible())
            cam_tree->resizeColumnToContents(0);
        return;
    }
    // Goes backwards, so that removing an entry does not shift the ones still to be looked at.
    for (qsizetype i = root_items.size() - 1; i >= 0; --i)
        if (root_items.at(i)->text(0) == text) {
            // Deleting the item takes it out of the tree along with its children. Its file list
            // goes in the same step, since those records point to the deleted rows.
            delete root_items.takeAt(i);
            row_files.removeAt(i);
        }
}

// Closing the options also unticks them, so a choice the user can no longer see does not affect a
// later copy.
void CamExplore::doOptions(bool clicked)
{
    frm_options->setVisible(clicked);
    if (!clicked) {
        chk_convert->setChecked(false);
        chk_use_name->setChecked(false);
    }
}

// ---- tree ---------------------------------------------------------------------------------------

const FILE_INFO* CamExplore::getFileInfo(const QTreeWidgetItem* item, int& row) const
{
    // Searches all folders for the record that listingFinish tied to this row. A folder row
    // belongs to no record and gives null with row -1. The returned pointer leads into row_files
    // and ends with the next clearListing.
    for (qsizetype r = 0; r < row_files.size(); ++r)
        for (const FILE_INFO& info : row_files.at(r))
            if (info.item == item) {
                row = static_cast<int>(r);
                return &info;
            }
    row = -1;
    return nullptr;
}

// Tells folder rows from file rows: a folder gives its index, a file gives -1.
int CamExplore::rootRow(const QTreeWidgetItem* item) const
{
    for (qsizetype i = 0; i < root_items.size(); ++i)
        if (root_items.at(i) == item)
            return static_cast<int>(i);
    return -1;
}

// Empties the folders but keeps the roots, so root_items and row_files stay equally long. The
// records are dropped before the rows they point to are deleted.
void CamExplore::clearListing()
{
    listing_target.clear();
    media_capacity = media_available = media_inodes = 0;
    for (QList<FILE_INFO>& files : row_files)
        files.clear();
    for (KxTreeWidgetItem* root : std::as_const(root_items))
        qDeleteAll(root->takeChildren());
}

void CamExplore::doTreeItemChanged(QTreeWidgetItem* current, QTreeWidgetItem*)
{
    // Turned off first and on again just for a folder or for no row at all. doTreeSelectionChanged
    // can also turn it on but does not turn it off, so this is the place where a file row disables
    // it.
    pb_refresh->setEnabled(false);
    if (!current || rootRow(current) >= 0) {
        pb_refresh->setEnabled(true);
        txt_meta->clear();
        return;
    }
    int row = -1;
    txt_meta->setPlainText(fileInfoText(getFileInfo(current, row)));
}

// Counts the selected files by folder and folds two properties over them. A single incomplete
// stack or video marks the whole selection incomplete. A still, a video or a capture makes it not
// convertible, and so does a stack whose codec is neither JPEG nor BMP.
SelectionCounts CamExplore::selectionCounts() const
{
    const QList<QTreeWidgetItem*> selected = cam_tree->selectedItems();
    SelectionCounts counts;
    counts.selected = static_cast<int>(selected.size());
    for (const QTreeWidgetItem* item : selected) {
        if (rootRow(item) >= 0) {
            ++counts.roots;
            continue;
        }
        int row = -1;
        const FILE_INFO* info = getFileInfo(item, row);
        const bool incomplete = info && info->incomplete.compare(QLatin1StringView("1"), Qt::CaseInsensitive) == 0;
        switch (row) {
        case ROW_STILL:
            ++counts.stills;
            counts.convertible = false;
            break;
        case ROW_STACK:
            ++counts.stacks;
            counts.incomplete = counts.incomplete || incomplete;
            // info cannot be null here: getFileInfo reports a row other than -1 only together with
            // a record.
            if (info->codec.compare(QLatin1StringView("JPEG"), Qt::CaseInsensitive) != 0
                && info->codec.compare(QLatin1StringView("BMP"), Qt::CaseInsensitive) != 0)
                counts.convertible = false;
            break;
        case ROW_VIDEO:
            ++counts.videos;
            counts.incomplete = counts.incomplete || incomplete;
            counts.convertible = false;
            break;
        case ROW_CAPTURE:
            ++counts.captures;
            counts.convertible = false;
            break;
        default:
            KX_LOG_ERROR() << "void CamExplore::getSelectionCounts(int&, int&, int&, int&, int&, bool&, bool&)"
                           << "No file_info pointer. Unknown row type:" << row;
            counts.convertible = false;
        }
    }
    return counts;
}

// Collects the facts about selection and camera and leaves the decision to selectionButtons, so a
// rule about which button is on belongs there and not here.
void CamExplore::doTreeSelectionChanged()
{
    const SelectionCounts counts = selectionCounts();
    const bool single_stack = counts.stacks == 1;
    SelectionContext context;
    context.load_mode = load_mode;
    context.older = isOlder();
    context.older_ssd_captures = context.older && camera && camera->cap_is_allowed() && media_type == 2;
    context.long_record_busy = camera && (camera->read_camera_cache(REG_LTR_MODE, nullptr) & 0x80000000u);
    context.single_stack = single_stack && counts.selected == 1;
    const SelectionButtons buttons = selectionButtons(counts, context);
    // Refresh and the info text are touched only when the decision asks for it; the buttons below
    // are set both ways each time.
    if (buttons.refresh)
        pb_refresh->setEnabled(true);
    if (buttons.clear_info)
        txt_meta->clear();
    pb_load->setText(buttons.load_is_open ? CamExploreTexts::tr("Open") : CamExploreTexts::tr("Load"));
    pb_load->setEnabled(buttons.load);
    pb_copy->setEnabled(buttons.copy);
    pb_move->setEnabled(buttons.move);
    pb_delete->setEnabled(buttons.del);
    chk_convert->setEnabled(buttons.convert);
    chk_use_name->setEnabled(buttons.use_name);
}

// ---- refresh ------------------------------------------------------------------------------------

void CamExplore::doRefresh()
{
    // A refresh asked for during another operation is dropped and not kept for later.
    if (cur_state != NO_OPERATION)
        return;
    if (!camera) {
        KX_LOG_FATAL() << "void CamExplore::doRefresh()"
                       << "[CHECK FAILED] The camera pointer was null!";
        return;
    }
    // Done before the mount check, so choosing a device that cannot be listed leaves an empty tree
    // and not the files of the one before.
    clearListing();
    lbl_space->clear();
    if (!isOlder() && (device_info.isEmpty() || device_info.value(QLatin1StringView("mountdir")).toString().isEmpty()))
        return;
    // Taken back by cleanupState, so an end of the refresh has to pass through there or the cursor
    // stays.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    progress_dialog = kxProgressDialog::CreateProgressDlg(camera->get_camera_name(),
        CamExploreTexts::tr("Getting a file listing from the camera"), kxProgressDialog::BUTTON_CANCEL,
        QStringLiteral("void CamExplore::doRefresh()"), this);
    connect(progress_dialog.get(), &kxProgressDialog::progressCancelled, this, &CamExplore::handleProgressCancelledSignal);
    progress_dialog->setProgressRange(0, captures_allowed ? 4 : 3);
    progress_dialog->setProgressValue(0);
    progress_dialog->showDialog();
    // The folder listed first: a refusal of the lock names it.
    if (const auto first = buildMediaPath(isOlder() ? QJsonObject() : device_info, media_type,
            load_mode && captures_allowed ? ROW_CAPTURE : ROW_STACK))
        media_path = *first;
    // Stays false until the camera has granted the lock. Until then a cancel writes no cancel
    // action and cleanupState no release.
    lock_held = false;
    // The state must be set before the lock is asked for, because writeLockDone picks the next
    // step from it.
    enterState(REFRESH_STARTUP);
    takeLock();
}

// The answer arrives in writeLockDone, and the path is written only after it says yes.
void CamExplore::takeLock()
{
    camera->write_camera_register(Z::GIGE_REG_TERVIK_CCP, Z::LOCK_TAKE);
}

// The event queue takes over the event and deletes it. Posting lets the current handler return
// before the next step begins, so steps do not nest inside each other.
void CamExplore::post(int type, int state, int value)
{
    QCoreApplication::postEvent(this, new ExploreEvent(type, state, value));
}

void CamExplore::enterState(int state)
{
    cur_state = state;
    emit stateEntered(state);
}

// Each kind of operation has its own event type, and the event carries the state to enter. The
// step function it is handed to sets that state and then acts on it.
void CamExplore::customEvent(QEvent* event)
{
    switch (static_cast<int>(event->type())) {
    case REFRESH_EVENT:
        stateRefresh(event);
        break;
    case DELETE_EVENT:
        stateDelete(event);
        break;
    case COPY_EVENT:
        stateCopy(event);
        break;
    case CAP_XFER_EVENT:
        stateCapXfer(event);
        break;
    default:
        QDialog::customEvent(event);
    }
}

// Performs one step of a listing. A folder step only starts the exchange; the step after it is
// posted when the folder's text has been read or found empty.
void CamExplore::stateRefresh(QEvent* event)
{
    const auto* explore = static_cast<ExploreEvent*>(event);
    enterState(explore->state);
    KX_LOG_TRACE() << "void CamExplore::stateRefresh(QEvent*)" << stateName();
    switch (cur_state) {
    case REFRESH_STILLS:
        // Stills are passed over without asking the camera, so their folder stays empty and the
        // listing really begins with the stacks.
        post(REFRESH_EVENT, REFRESH_STACKS);
        break;
    case REFRESH_STACKS:
        listing_row = ROW_STACK;
        listingStart(ROW_STACK);
        break;
    case REFRESH_VIDEO:
        listing_row = ROW_VIDEO;
        listingStart(ROW_VIDEO);
        break;
    case REFRESH_CAPTURE:
        listing_row = ROW_CAPTURE;
        listingStart(ROW_CAPTURE);
        break;
    case REFRESH_DOWNLOAD_COMPLETE:
        listingFinish();
        break;
    default:
        KX_LOG_ERROR() << "void CamExplore::stateRefresh(QEvent*)"
                       << "Unknown state:" << cur_state;
    }
}

// Opens an empty local file for one folder and writes the folder's path to the camera. The answers
// do the rest: writeFilepathDone starts the list action, the poll waits for its end and
// listingDownloadProcess fetches the text piece by piece.
void CamExplore::listingStart(int row)
{
    KX_LOG_TRACE() << "listing_row:" << row;
    const auto path = buildMediaPath(isOlder() ? QJsonObject() : device_info, media_type, row);
    if (!path) {
        KX_LOG_ERROR() << "build_media_path() failed!";
        return;
    }
    media_path = *path;
    // Indexed by the row, so the order must follow the row constants. Row 0, the stills, is not
    // listed and has no text.
    const char* progress_texts[]
        = { "", QT_TRANSLATE_NOOP("CamExplore", "Retrieving listing for the STACKs folder"),
              QT_TRANSLATE_NOOP("CamExplore", "Retrieving listing for the VIDEOs folder"),
              QT_TRANSLATE_NOOP("CamExplore", "Retrieving listing for the CAPTUREs folder") };
    listing_file.close();
    listing_file.setFileName(listingFilePath(row));
    // Leftovers of an earlier listing must go first, because opening with NewOnly fails on a file
    // that exists.
    listing_file.remove();
    // A fresh file: whatever appears under the name meanwhile (a link too) is not opened.
    if (listing_file.fileName().isEmpty() || !listing_file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        KX_LOG_ERROR() << "Unable to open" << listing_file.fileName()
                       << ". Err =" << KX_LOG::errorName(listing_file.error());
        return;
    }
    listing_file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (progress_dialog) {
        progress_dialog->setStatusText(CamExploreTexts::tr(progress_texts[row]));
        progress_dialog->setProgressValue(progress_dialog->progressValue() + 1);
    }
    writePath(media_path);
}

bool CamExplore::writePath(const QString& path)
{
    // The limit counts UTF-8 bytes and not characters: a letter such as ü takes two, so a path can
    // be too long with fewer characters than the limit.
    const QByteArray bytes = path.toUtf8();
    if (bytes.size() > static_cast<qsizetype>(Z::FA_PATH_BYTES)) {
        // The camera would act on the path cut short: another file.
        KX_LOG_ERROR() << (camera ? camera->get_ip_string() : QString()) << "Failed to set file path to:" << path << "the path has"
                       << bytes.size() << "bytes, the camera takes" << Z::FA_PATH_BYTES;
        operationRefused();
        return false;
    }
    // Success here only means that the write was started; whether the camera took the path is told
    // to writeFilepathDone.
    camera->write_camera_buffer(Z::GIGE_REG_FA_PATH, bytes);
    return true;
}

void CamExplore::listingDownloadProcess()
{
    // An answer that arrives outside the folder steps, after a cancel for example, belongs to no
    // open listing and is left alone.
    if (cur_state < REFRESH_STILLS || cur_state > REFRESH_CAPTURE)
        return;
    const std::unique_ptr<QByteArray> block = camera->read_camera_buffer(Z::GIGE_REG_FA_PATH, nullptr);
    if (!block) {
        KX_LOG_ERROR() << "No buffer available!";
        return;
    }
    if (block->size() <= 0) {
        KX_LOG_ERROR() << "Bad buffer length: " << block->size();
        return;
    }
    listing_file.write(*block);
    // The counter is unsigned, so taking off more than is left would wrap to a huge number. With
    // 100 bytes left and a block of 256 it becomes 0, and the listing counts as complete.
    fa_remaining -= std::min<uint32_t>(fa_remaining, static_cast<uint32_t>(block->size()));
    if (fa_remaining > 0) {
        requestListingPiece();
        return;
    }
    // Closing writes out what is still buffered, so that listingParse, which opens the file again
    // by name, sees all of it.
    listing_file.close();
    listingParse();
    if (listing_row == ROW_STACK)
        post(REFRESH_EVENT, REFRESH_VIDEO);
    else if (listing_row == ROW_VIDEO)
        post(REFRESH_EVENT, captures_allowed ? REFRESH_CAPTURE : REFRESH_DOWNLOAD_COMPLETE);
    else
        post(REFRESH_EVENT, REFRESH_DOWNLOAD_COMPLETE);
}

// Asks for what is missing, at most FA_PATH_BYTES at a time. listingDownloadProcess takes the
// answer and comes back here until nothing remains. The register that takes the path when written
// gives the listing when read.
void CamExplore::requestListingPiece()
{
    camera->start_camera_read_buf(Z::GIGE_REG_FA_PATH, std::min<uint32_t>(fa_remaining, Z::FA_PATH_BYTES), true);
}

void CamExplore::listingParse()
{
    QString error;
    const auto listing = readListing(listing_file.fileName(), listing_row, &error);
    // A listing that cannot be read leaves its folder empty, and the refresh still goes on to the
    // next one.
    if (!listing) {
        KX_LOG_ERROR() << error;
        return;
    }
    listing_target = listing->target;
    // The space figures come with each folder's listing, so the last folder read sets what the
    // label shows.
    media_capacity = listing->capacity;
    media_available = listing->available;
    media_inodes = listing->inodes;
    // The fourth list exists only while captures are allowed, so the row is checked before it is
    // used as an index.
    if (listing_row < row_files.size())
        row_files[listing_row] = listing->entries;
}

void CamExplore::listingFinish()
{
    // Ends the exchange first: lock, progress dialog and wait cursor go before the rows are built.
    // The file records are not touched by it and are still there for the loop below.
    cleanupState();
    const QIcon* icons[] = { &icon_still, &icon_stack, &icon_video, &icon_document };
    for (qsizetype row = 0; row < root_items.size() && row < row_files.size(); ++row) {
        for (FILE_INFO& info : row_files[row]) {
            auto* item = new KxTreeWidgetItem(root_items.at(row));
            item->setText(1, info.name);
            // Rows 0 to 2 have their own icon and a later one takes the last, so the array is not
            // read past its end.
            item->setIcon(1, *icons[std::min<qsizetype>(row, 3)]);
            item->setText(2, info.size);
            item->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
            item->setText(3,
                info.incomplete == QLatin1StringView("1") ? CamExploreTexts::tr("Incomplete")
                                                          : ClientMath::kx_time_to_local(info.time_stamp));
            // Ties the record to its row, which is how getFileInfo finds it later. The loop
            // variable has to be a reference, or the pointer would be stored in a copy.
            info.item = item;
        }
        root_items.at(row)->sortChildren(1, Qt::AscendingOrder);
    }
    lbl_space->setText(spaceText(media_capacity, media_available, media_inodes));
    if (load_mode) {
        // The captures folder is the fourth root and is missing while captures are not allowed.
        // Load mode is then given up, because the index used below would lie outside the list.
        if (root_items.size() < 4) {
            load_mode = false;
            KX_LOG_WARN() << "captures_allowed:" << (captures_allowed ? "true" : "false")
                          << "root_items count:" << root_items.size() << "is missing ROW_CAPTURE!";
        } else {
            cam_tree->setCurrentItem(root_items.at(ROW_CAPTURE));
            root_items.at(ROW_CAPTURE)->setExpanded(true);
        }
    }
}

// ---- the exchange -------------------------------------------------------------------------------

void CamExplore::writeComplete(uint32_t ip_addr, uint32_t reg_addr)
{
    // The hub's signal tells of any camera it talks to, so answers for others are sorted out here.
    if (ip_addr != camera_ip || !camera)
        return;
    // These ranges rely on the numeric order of the state constants. A new state has to be placed
    // so that it falls inside the ranges it belongs to, here and in the other range tests.
    const bool accepted = cur_state == NO_OPERATION || cur_state <= CAP_XFER_WAIT_FOR_REVIEW
        || (cur_state >= COPY_STARTUP && cur_state <= DELETE_WAIT)
        || (cur_state >= REFRESH_STARTUP && cur_state <= REFRESH_CAPTURE);
    // While a capture is being loaded, answers to writes are left out without a log line; in the
    // remaining states they are logged as unexpected.
    const bool dropped = cur_state >= CAP_XFER_LOAD && cur_state <= CAP_LOAD;
    if (!accepted) {
        if (!dropped)
            KX_LOG_DEBUG() << "Unexpected cur_state:" << cur_state;
        return;
    }
    KX_comm* comm = hub();
    if (!comm)
        return;
    switch (reg_addr) {
    case Z::GIGE_REG_TERVIK_CCP:
        writeLockDone(comm->take_write_status(ip_addr, reg_addr));
        break;
    case Z::GIGE_REG_FA_PATH:
        writeFilepathDone(comm->take_write_status(ip_addr, reg_addr));
        break;
    case Z::GIGE_REG_FA_ACTION:
    case Z::COPY_JSON_REQUEST: {
        const uint32_t status = comm->take_write_status(ip_addr, reg_addr);
        // Zero means the camera took the action. It says nothing about the action's result, which
        // the poll has to find out.
        if (status == 0) {
            startPollTimer();
        } else if (cur_state >= REFRESH_STARTUP && cur_state <= REFRESH_CAPTURE) {
            // A refused listing starts nothing: the status still tells of the camera's last action.
            KX_LOG_ERROR() << camera->get_ip_string() << "The camera refused the listing of" << media_path
                           << "status:" << QString::number(status, 16);
            operationRefused(status);
        } else {
            // A refused copy or delete reads the status register at once. An error found there
            // goes through parseFileActionStatus and ends the operation with a message.
            camera->start_camera_read_reg(Z::GIGE_REG_FA_STATUS);
        }
        break;
    }
    case REG_FORMAT_REQUEST:
        mediaActionWritten(comm->take_write_status(ip_addr, reg_addr));
        break;
    case REG_FORMAT_PROGRESS:
        // an older camera's format code: the poll reports a refused one
        if (isOlder())
            format_write_status = comm->take_write_status(ip_addr, reg_addr);
        break;
    default:
        break;
    }
}

// Gets the answers to both the take and the release of the lock, which come from the same
// register. release_sent alone tells them apart.
void CamExplore::writeLockDone(uint32_t status)
{
    // The camera answers in order: while a release is on its way, the next answer is the release's
    // (an operation started right after an end writes its take behind it).
    if (release_sent) {
        // Cleared before anything else, so the answer after this one counts as that of a take.
        release_sent = false;
        if (status != 0)
            KX_LOG_ERROR() << (camera ? camera->get_ip_string() : QString()) << "Failed to release TervikCCP!";
        else
            lock_held = false;
        return;
    }
    if (status != 0) {
        KX_LOG_ERROR() << (camera ? camera->get_ip_string() : QString()) << "Failed to acquire TervikCCP!";
        operationRefused(status);
        return;
    }
    lock_held = true;
    // The state entered before the take decides how to go on. In load mode with captures allowed
    // the refresh jumps to the captures and skips the other folders.
    if (cur_state == REFRESH_STARTUP)
        post(REFRESH_EVENT, load_mode && captures_allowed ? REFRESH_CAPTURE : REFRESH_STILLS);
    else if (cur_state == DELETE_STARTUP)
        post(DELETE_EVENT, DELETE_SET_FILE);
    else if (cur_state == COPY_STARTUP || cur_state == COPY_PAUSED)
        post(COPY_EVENT, COPY_SET_FILE);
    else
        KX_LOG_WARN() << "Unexpected state:" << cur_state;
}

// The path has been taken or refused; only now may the action be written, since the camera applies
// it to the path it holds. The state decides between listing, deleting and copying.
void CamExplore::writeFilepathDone(uint32_t status)
{
    if (status != 0) {
        KX_LOG_ERROR() << (camera ? camera->get_ip_string() : QString()) << "Failed to set file path to:" << media_path;
        KX_LOG_ERROR() << "status:" << QString::number(status, 16);
        operationRefused(status);
        return;
    }
    if (cur_state >= REFRESH_STILLS && cur_state <= REFRESH_CAPTURE) {
        camera->write_camera_register(Z::GIGE_REG_FA_ACTION, Z::FA_ACTION_LIST_FOLDER);
    } else if (cur_state == DELETE_SET_FILE) {
        camera->write_camera_register(Z::GIGE_REG_FA_ACTION, Z::FA_ACTION_DELETE);
        // Entering the state after the write is in time: writeComplete is connected as queued, so
        // the answer cannot be handled before this function has returned.
        enterState(DELETE_WAIT);
    } else if (cur_state == COPY_SET_FILE) {
        copyStartAction();
    } else
        KX_LOG_WARN() << "Unexpected state:" << cur_state;
}

void CamExplore::readComplete(uint32_t ip_addr, uint32_t reg_addr)
{
    if (ip_addr != camera_ip || !camera)
        return;
    // The signal names just the register. The value is taken from the camera window's cache, so it
    // is the newest one held there and not necessarily the one that caused the signal.
    switch (reg_addr) {
    case Z::GIGE_REG_FA_STATUS:
        parseFileActionStatus(camera->read_camera_cache(Z::GIGE_REG_FA_STATUS, nullptr));
        break;
    case Z::GIGE_REG_FA_PATH:
        listingDownloadProcess();
        break;
    case REG_MEDIA_FLAGS:
        updateDeviceList(camera->read_camera_cache(REG_MEDIA_FLAGS, nullptr));
        break;
    case REG_FORMAT_PROGRESS:
        updateFormatProgress(camera->read_camera_cache(REG_FORMAT_PROGRESS, nullptr));
        break;
    case 0xE854: // the camera state, while a capture transfer waits for LIVE or REVIEW
        if (cur_state == CAP_XFER_WAIT_FOR_LIVE || cur_state == CAP_XFER_WAIT_FOR_REVIEW)
            capWaitStateRead(camera->read_camera_cache(0xE854, nullptr));
        break;
    case 0xC140: // the loaded capture's frame count
        if (cur_state == CAP_XFER_LOAD)
            post(CAP_XFER_EVENT, CAP_XFER_SAVE);
        break;
    default:
        break;
    }
}

// Moves a running file action on by its status. Busy means another poll, Error ends the operation
// with a message, and Done starts the next file or fetches the listing that has just been written.
void CamExplore::parseFileActionStatus(uint32_t status)
{
    const FileActionStatus decoded = CAM_EXPLORE::parseFileActionStatus(status);
    switch (decoded.kind) {
    case FileActionStatus::Busy:
        // A maximum of 0 marks a busy bar without a scale, as the delete uses it, and is left
        // alone. Otherwise the value is held to the maximum.
        for (kxProgressDialog* dialog : { progress_dialog.get(), xferCopyDialog.get() })
            if (dialog && dialog->progressMaximum() != 0)
                dialog->setProgressValue(std::min<int>(static_cast<int>(decoded.value), dialog->progressMaximum()));
        startPollTimer();
        return;
    case FileActionStatus::Error: {
        stopPollTimer();
        // Kept as a function because the log line below hands it to sourceText, while the message
        // box uses the text it returns.
        const auto make_informative = [&]() -> QString {
            return CamExploreTexts::tr("The camera has reported an error:\n%1 (%2)")
                .arg(decoded.value)
                .arg(QString::fromLocal8Bit(std::strerror(static_cast<int>(decoded.value))));
        };
        const QString informative = make_informative();
        KX_LOG_WARN() << (camera ? camera->get_ip_string() : QString()) << stateName()
                      << KX_LOG::sourceText(make_informative);
        operationFailed(informative);
        return;
    }
    case FileActionStatus::Done:
        stopPollTimer();
        if (cur_state == DELETE_WAIT) {
            // deleteStart takes each file off sel_items before deleting it, so an empty list here
            // means that the last file is done.
            post(DELETE_EVENT, sel_items.isEmpty() ? DELETE_COMPLETE : DELETE_SET_FILE);
            return;
        }
        if (cur_state == COPY_WAIT) {
            post(COPY_EVENT, sel_items.isEmpty() ? COPY_COMPLETE : COPY_SET_FILE);
            return;
        }
        if (cur_state >= REFRESH_STILLS && cur_state <= REFRESH_CAPTURE) {
            // For a listing the value that comes with Done is the length of the text in bytes, and
            // it controls how many pieces are fetched.
            fa_remaining = decoded.value;
            KX_LOG_TRACE() << "file:" << listing_file.fileName() << "len:" << fa_remaining << "cur_state:" << cur_state;
            if (fa_remaining > kMaxListingBytes) {
                // Not read at all: the row stays empty and the operator is told why.
                KX_LOG_WARN() << "The camera announced a listing of" << fa_remaining << "bytes for" << media_path
                              << "; more than" << kMaxListingBytes << "are not read.";
                explorer_asker->showWarning(this,
                    CamExploreTexts::tr(
                        "The camera's listing of %1 is %2 bytes long; listings longer than %3 bytes are not "
                        "read, so this folder is shown empty.")
                        .arg(media_path)
                        .arg(fa_remaining)
                        .arg(kMaxListingBytes));
                // From here on the folder is handled like an empty one, so the remaining folders
                // are still listed.
                fa_remaining = 0;
            }
            if (fa_remaining == 0) {
                // An empty result: the row stays empty.
                listing_file.close();
                // The same order of folders as at the end of listingDownloadProcess: stacks,
                // videos, then captures if allowed. A change in one place needs the same change in
                // the other.
                post(REFRESH_EVENT, listing_row == ROW_STACK ? REFRESH_VIDEO
                        : listing_row == ROW_VIDEO && captures_allowed ? REFRESH_CAPTURE
                                                                        : REFRESH_DOWNLOAD_COMPLETE);
                return;
            }
            requestListingPiece();
        }
        return;
    }
}

// ---- delete -------------------------------------------------------------------------------------

void CamExplore::deleteClicked()
{
    const int count = static_cast<int>(cam_tree->selectedItems().size());
    if (count > 0) {
        // The question runs an event loop in which the camera window or this explorer can be
        // destroyed. The guard is asked right after it, before another member is used.
        const LoopGuard guard(*this);
        if (!explorer_asker->confirmDelete(this, windowTitle(), count) || guard.gone())
            return;
    }
    doDelete();
}

// Asks nothing itself, because cleanupState also calls it for the second half of a move. The
// question belongs to deleteClicked.
void CamExplore::doDelete()
{
    if (!camera) {
        KX_LOG_FATAL() << "void CamExplore::doDelete()"
                       << "[CHECK FAILED] The camera pointer was null!";
        return;
    }
    if (cur_state != NO_OPERATION)
        return;
    // The list holds pointers to tree rows. They stay valid during the delete because doRefresh,
    // which would remove the rows, does nothing while an operation runs.
    sel_items = cam_tree->selectedItems();
    if (sel_items.isEmpty()) {
        KX_LOG_WARN() << "void CamExplore::doDelete()"
                      << "Unexpected empty selection list!";
        return;
    }
    progress_dialog
        = kxProgressDialog::CreateProgressDlg(camera->get_camera_name(), CamExploreTexts::tr("Deleting Files..."),
            kxProgressDialog::BUTTON_CANCEL, QStringLiteral("void CamExplore::doDelete()"), this);
    connect(progress_dialog.get(), &kxProgressDialog::progressCancelled, this, &CamExplore::handleProgressCancelledSignal,
        Qt::UniqueConnection);
    progress_dialog->setProgressRange(0, 0);
    progress_dialog->showProgressBar(true);
    progress_dialog->showDialog();
    lock_held = false;
    // Cleared for each delete, so a cancel of an earlier operation does not keep this one from
    // sending its own.
    cancel_requested = false;
    enterState(DELETE_STARTUP);
    takeLock();
}

void CamExplore::stateDelete(QEvent* event)
{
    enterState(static_cast<ExploreEvent*>(event)->state);
    switch (cur_state) {
    case DELETE_SET_FILE:
        deleteStart();
        break;
    case DELETE_WAIT:
        break;
    case DELETE_COMPLETE:
        // The order matters: doRefresh returns at once unless the state is back at NO_OPERATION.
        // Its take of the lock may go out before the release has been answered, and writeLockDone
        // allows for that.
        cleanupState();
        doRefresh();
        break;
    default:
        KX_LOG_ERROR() << "void CamExplore::stateDelete(QEvent*)"
                       << "Unknown state:" << cur_state;
    }
}

// Handles one file: takes it off the selection and writes its full path. The answer to the path
// starts the delete action, and when the poll reports its end, parseFileActionStatus posts the
// next round while files are left.
void CamExplore::deleteStart()
{
    if (!camera) {
        KX_LOG_FATAL() << "void CamExplore::deleteStart()"
                       << "[CHECK FAILED] The camera pointer was null!";
        return;
    }
    if (sel_items.isEmpty()) {
        KX_LOG_WARN() << "void CamExplore::deleteStart()"
                      << "sel_items list is empty?!";
        cleanupState();
        return;
    }
    int row = -1;
    // The file leaves the list before it is deleted, so it is not tried a second time. cur_file
    // stays set for the progress text and for the wording of an error.
    cur_file = getFileInfo(sel_items.takeFirst(), row);
    if (!cur_file) {
        // A root row, for one: the files after it stay.
        KX_LOG_ERROR() << "get_file_info() failed!";
        cleanupState();
        return;
    }
    if (progress_dialog)
        progress_dialog->setStatusText(cur_file->name);
    const auto path = buildMediaPath(isOlder() ? QJsonObject() : device_info, media_type, row);
    if (!path) {
        KX_LOG_ERROR() << "build_media_path() failed!";
        cleanupState();
        return;
    }
    // Kept in the member and not in a local, because writeFilepathDone names it in the log if the
    // camera refuses the path.
    media_path = *path + QLatin1Char('/') + cur_file->name;
    writePath(media_path);
}

// A timer that already runs is kept, so a second call neither adds a timer nor puts off the next
// read.
void CamExplore::startPollTimer()
{
    if (fa_poll_timer == 0)
        fa_poll_timer = startTimer(FA_POLL_MS, Qt::CoarseTimer);
}

void CamExplore::stopPollTimer()
{
    if (fa_poll_timer != 0)
        killTimer(fa_poll_timer);
    // 0 stands for no timer. timerEvent relies on it to tell its own running timer from none.
    fa_poll_timer = 0;
}

void CamExplore::timerEvent(QTimerEvent* event)
{
    // A wait timer that is not running has the id 0, so the event's id is checked against 0 before
    // it is compared with the two.
    if (event->timerId() != 0 && (event->timerId() == wait_live_timer || event->timerId() == wait_review_timer)) {
        // The camera did not reach LIVE or REVIEW in time: the transfer is cancelled.
        KX_LOG_WARN() << "The camera did not reach" << (event->timerId() == wait_live_timer ? "LIVE" : "REVIEW")
                      << "in time; the capture transfer is cancelled.";
        // These timers repeat until they are killed, so they are stopped before the cancel starts.
        stopWaitTimers();
        cap_load_success = false;
        userCanceledCopy();
        return;
    }
    if (event->timerId() != fa_poll_timer || fa_poll_timer == 0)
        return;
    // Stopped before the read goes out and started again only by a Busy answer, so the timer adds
    // no second read while the first is unanswered.
    stopPollTimer();
    if (camera)
        camera->start_camera_read_reg(Z::GIGE_REG_FA_STATUS);
}

// ---- ends ---------------------------------------------------------------------------------------

void CamExplore::cleanupState()
{
    // A missing camera is logged but does not stop the clean-up: the steps that talk to the camera
    // are skipped and the local ones still run.
    if (!camera) {
        KX_LOG_FATAL() << "void CamExplore::cleanupState()"
                       << "[CHECK FAILED] The camera pointer was null!";
    }
    // The state is still the old one here and tells what has to be undone, which is why it is
    // reset near the end. A paused copy is left out and keeps its heartbeat setting.
    if (camera && cur_state >= COPY_STARTUP && cur_state <= COPY_FAULT && cur_state != COPY_PAUSED)
        camera->set_heartbeat_timeout(0);
    // A load or a capture transfer that ends here leaves no long-operation mark behind.
    if (camera && cur_state >= CAP_XFER_STARTUP && cur_state <= CAP_LOAD)
        camera->set_long_operation(false);
    stopWaitTimers();
    if (SaveVideo* saver = camera ? camera->get_save_video() : nullptr)
        disconnect(saver, &SaveVideo::userCancelledSaveSignal, this, &CamExplore::handleSaverProgressCancelledSignal);
    disconnectCopyProgress();
    if (xferCopyDialog) {
        disconnect(xferCopyDialog.get(), nullptr, this, nullptr);
        kxProgressDialog::closeDialog(xferCopyDialog);
    }
    pc_copy_active = false;
    stopPollTimer();
    // lock_held stays true until the camera has confirmed the release. release_sent keeps a second
    // clean-up, or the destructor, from writing another one meanwhile.
    if (lock_held && !release_sent && camera) {
        camera->write_camera_register(Z::GIGE_REG_TERVIK_CCP, Z::LOCK_RELEASE);
        release_sent = true;
    }
    if (progress_dialog) {
        disconnect(progress_dialog.get(), nullptr, this, nullptr);
        kxProgressDialog::closeDialog(progress_dialog);
    }
    // Empties the whole stack of override cursors, however many were set, so that no wait cursor
    // is left behind.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    listing_file.close();
    cur_file = nullptr;
    sel_items.clear();
    // Has to come before the move below, because doDelete does not start in any other state.
    enterState(NO_OPERATION);
    // A move is a copy followed by a delete of the same selection.
    if (move_pending) {
        // Cleared before the delete starts, because the delete ends in this function too and would
        // otherwise start over. A copy that was refused, failed or was cancelled has cleared the
        // flag before it came here, so its originals are not deleted.
        move_pending = false;
        doDelete();
    }
}

void CamExplore::operationRefused(uint32_t status)
{
    // The copy half of a move did not succeed, so the delete half must not follow. cleanupState
    // would start it if the flag were still set.
    move_pending = false;
    endPcCopy("void CamExplore::operationRefused(uint32_t)");
    // Only a listing refused with a status gets a message. A refused copy or delete, or a refusal
    // without a status, ends with what has been logged.
    if (status == 0 || cur_state < REFRESH_STARTUP || cur_state > REFRESH_CAPTURE) {
        cleanupState();
        return;
    }
    // A refused listing is told: the rows stay as far as they came, the explorer stays open.
    const QString text = failureText();
    QString why = refusalText(status);
    if (!why.isEmpty())
        why[0] = why.at(0).toUpper();
    // Resets the state and the progress dialog, which is why the message was put together
    // beforehand. Folders read before the refusal get their rows.
    listingFinish();
    explorer_asker->showError(this, windowTitle(), text, why);
}

// Words the message from cur_state and cur_file. cleanupState resets both, so the callers have to
// fetch the text before they clean up. Any state outside copying and deleting is taken for a
// listing.
QString CamExplore::failureText() const
{
    const QString name = cur_file ? cur_file->name : QString();
    if (cur_state >= COPY_STARTUP && cur_state <= COPY_FAULT)
        return CamExploreTexts::tr("Unable to copy ") + name + CamExploreTexts::tr(" to ") + copy_dest_text;
    if (cur_state >= DELETE_STARTUP && cur_state <= DELETE_COMPLETE)
        return CamExploreTexts::tr("Unable to delete %1").arg(name);
    return CamExploreTexts::tr("The camera refused to list %1.").arg(media_path);
}

void CamExplore::operationFailed(const QString& informative)
{
    const int state = cur_state;
    if (state == NO_OPERATION || state < COPY_STARTUP)
        return; // nothing of the explorer's waits for the camera's file actions
    const QString text = failureText();
    move_pending = false;
    endPcCopy("void CamExplore::operationFailed(const QString&)");
    // The refresh states come last in the numbering, so this test alone separates a failed listing
    // from a failed copy or delete.
    if (state >= REFRESH_STARTUP) {
        // What was listed before the error is shown; listing again would meet the same error.
        listingFinish();
        explorer_asker->showError(this, windowTitle(), text, informative);
        return;
    }
    // Brings the state back to NO_OPERATION, without which the refresh at the end would do
    // nothing.
    cleanupState();
    explorer_asker->showError(this, windowTitle(), text, informative);
    // The camera's media may have changed (a copy or delete stopped half-way, a file that was
    // gone): the listing shows them as they are now.
    doRefresh();
}

void CamExplore::endPcCopy(const char* caller)
{
    // Does nothing unless a copy to the PC is active, so the functions that end an operation can
    // call it without asking first.
    if (!pc_copy_active || !camera)
        return;
    KX_LOG_DEBUG() << caller << "ends the copy to the PC";
    // Disconnected before the save engine is closed, so that signals sent while it closes do not
    // reach the explorer as a fresh error or timeout.
    disconnect(camera, &CameraMDI::video_is_paused, this, &CamExplore::streamPaused);
    disconnect(camera, &CameraMDI::copy_timeout, this, &CamExplore::handleCopyTimeout);
    disconnect(camera, &CameraMDI::save_error_reported, this, &CamExplore::handleSaverErrorReported);
    disconnectCopyProgress();
    // Closes the save engine and leaves the copy's route.
    camera->cleanup_save();
    if (CameraWindowHost* host = CameraWindowHost::instance())
        host->resume_all_cameras();
    pc_copy_active = false;
}

void CamExplore::handleProgressCancelledSignal()
{
    userCanceled(QStringLiteral("void CamExplore::handleProgressCancelledSignal()"));
}

// The common way out for the Cancel button, for closing the explorer, for a closing camera window
// and for a camera that went offline. Apart from a running share copy, which has to stop first, it
// ends the operation and closes the dialog as well.
void CamExplore::userCanceled(const QString& caller)
{
    KX_LOG_DEBUG() << "void CamExplore::userCanceled(const QString&)"
                   << " called by[" << caller << "]" << "cur_state:" << stateName();
    if (shareTaskRunning()) {
        // The share copy ends once its task has stopped.
        userCanceledCopy();
        return;
    }
    // The cancel goes out once per operation and only with the lock held. cameraOffline clears
    // lock_held beforehand, so nothing is written to a camera that is no longer there.
    if (!cancel_requested && camera && cur_state != NO_OPERATION && lock_held)
        camera->write_camera_register(Z::GIGE_REG_FA_ACTION, Z::FA_ACTION_CANCEL);
    cancel_requested = true;
    move_pending = false;
    endPcCopy("void CamExplore::userCanceled(const QString&)");
    cleanupState();
    // Calls the base class directly, because this class's own reject is one of the callers of this
    // function.
    QDialog::reject();
}

void CamExplore::cameraOffline(uint32_t ip_addr, bool offline)
{
    if (ip_addr != camera_ip || !offline)
        return;
    lock_held = false; // the camera let go of everything
    userCanceled(QStringLiteral("void CamExplore::cameraOffline(uint32_t, bool)"));
}

void CamExplore::handleCameraClosing()
{
    // Comes first, while camera is still set: the cancel action and the release of the lock are
    // written through it.
    userCanceled(QStringLiteral("void CamExplore::handleCameraClosing()"));
    // no transfer goes on without its window
    cap_xfer_active = false;
    lock_held = false;
    // From here on the queued answers that still arrive are dropped, since readComplete and
    // writeComplete return without a camera.
    camera = nullptr;
    // The transfer's save dialog is the window's child: it goes before the window deletes it (one
    // still open is rejected as the window goes, and capFileTransfer lets it go then).
    if (xferCapDialog && !xferCapDialog->isVisible())
        xferCapDialog.reset();
}

// Reached by the Close button and by Escape. During an operation the way leads through
// userCanceled, which gives the lock back before it closes the dialog.
void CamExplore::reject()
{
    if (cur_state != NO_OPERATION) {
        userCanceled(QStringLiteral("void CamExplore::reject()"));
        return;
    }
    QDialog::reject();
}

#include "moc_CamExplore.cpp"
