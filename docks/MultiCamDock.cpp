/*
 * Groups open camera windows in a list and sends commands to them together. List items point
 * weakly to the windows, so a window may close at any time and commands check for that. A timer
 * passes the hub's cached registers through decide_controls to set the buttons. "Save Videos" is a
 * chain: save_list holds the waiting cameras, the first one saves, and its finished signal leads
 * to the event that starts the next. Autosave has its own queue, guarded by a mutex, whose head
 * has the turn. finish_setup must succeed before the timer and the action strip work.
 */
#include "MultiCamDock.h"

#include "CameraActions.h"
#include "CameraMDI.h"
#include "CameraReview.h"
#include "KX_comm.h"
#include "Logger.h"
#include "MultiCamDockHost.h"
#include "NestedLoopGuard.h"
#include "NonModalMessageBox.h"
#include "SaveDialog.h"
#include "SaveVideo.h"
#include "SourceText.h"
#include "kxSensor.h"
#include "kxTableView.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QMdiSubWindow>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHostAddress>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QSettings>
#include <QSpacerItem>
#include <QStyle>
#include <QStyleOptionDockWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <QFrame>

#include <algorithm>

using MULTICAM_DOCK::kxListItem;

namespace {

// Register addresses; the code below only reads them, from cached values.
constexpr uint32_t kMcRegCameraState = 0xE854;
constexpr uint32_t kMcRegLtrMode = 0xC7B0;
constexpr uint32_t kMcRegRecStatus = 0xC100;
constexpr uint32_t kMcRegActions = 0xC06C;
constexpr uint32_t kMcRegNumFrames = 0xC140;
constexpr uint32_t kMcRegTrigFrame = 0xC180;
// sync_clip takes only cameras whose kMcRegRecStatus reads this value.
constexpr uint32_t kMcRecordingUnsaved = 3;
// Set on a camera just before its group save starts; 30000 ms is half a minute.
constexpr uint32_t kMcSaveHeartbeatMs = 30000;
// The MIME type under which Qt item views offer dragged rows; the group list accepts no other kind
// of drag.
constexpr const char* kMcItemRowsFormat = "application/x-qabstractitemmodeldatalist";

// The function-local static is created on first use, so set_save_dialog_runner can be called even
// before a dock exists. One runner serves all docks; while it is empty, save_video_start runs the
// dialog itself.
MultiCamDock::SaveDialogRunner& mc_dialog_runner()
{
    static MultiCamDock::SaveDialogRunner runner;
    return runner;
}

// A null pointer and a window without a camera record count as offline too, so callers may pass a
// list item's pointer unchecked and may rely on get_camera_info after a true result.
bool mc_online(const CameraMDI* camera)
{
    return camera && camera->get_camera_info() && !camera->is_offline();
}

QToolButton* mc_tool_button(QWidget* parent, const char* name, const QString& icon, bool small_icon)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setIcon(QIcon(icon));
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    if (small_icon)
        button->setIconSize(QSize(16, 16));
    return button;
}

// The action gets no text here; retranslate supplies it, so a new action needs an entry there as
// well.
QAction* mc_action(QObject* parent, const char* name, const QString& icon = {})
{
    auto* action = new QAction(parent);
    action->setObjectName(QLatin1String(name));
    if (!icon.isEmpty())
        action->setIcon(QIcon(icon));
    return action;
}

} // namespace

// The window is referenced, not owned: deleting the item leaves the camera window open.
MULTICAM_DOCK::kxListItem::kxListItem(const QString& text, CameraMDI* camera)
    : QListWidgetItem(text)
    , camera_ptr(camera)
{
}

// ---- the group list --------------------------------------------------------------------------

kxCamList::kxCamList(QWidget* parent)
    : QListWidget(parent)
{
}

void kxCamList::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData()->hasFormat(QLatin1String(kMcItemRowsFormat)))
        event->acceptProposedAction();
    else
        event->ignore();
}

// Qt asks again while the drag moves, so the test of dragEnterEvent is repeated; the base class
// would apply the rules of the list's own model instead.
void kxCamList::dragMoveEvent(QDragMoveEvent* event)
{
    if (event->mimeData()->hasFormat(QLatin1String(kMcItemRowsFormat)))
        event->acceptProposedAction();
    else
        event->ignore();
}

void kxCamList::dropEvent(QDropEvent* event)
{
    // The base class never sees the drop: the list itself does not change.
    const QMimeData* data = event->mimeData();
    if (!data || !data->hasFormat(QLatin1String(kMcItemRowsFormat))) {
        event->ignore();
        return;
    }
    const std::optional<uint32_t> ip = kxTableView::dropped_address(*data);
    if (!ip) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "The dropped rows name no camera address.";
        event->ignore();
        return;
    }
    // add_ip_addr runs during this emit, as both objects live in the GUI thread, so the camera has
    // been added or asked for before the drag source learns that the drop was accepted.
    emit camera_dropped(*ip);
    event->acceptProposedAction();
}

// ---- construction ----------------------------------------------------------------------------

QList<MultiCamDock::DisplayChoice> MultiCamDock::display_choices()
{
    // The number, not the position, goes into display_index and the settings. "IP" stands second
    // but has the value 2, and "Mac" stands third with the value 1, so entries can be reordered
    // while stored values keep their meaning.
    return { { tr("User Defined Name"), 0 }, { tr("IP"), 2 }, { tr("Mac"), 1 } };
}

void MultiCamDock::set_save_dialog_runner(SaveDialogRunner runner)
{
    mc_dialog_runner() = std::move(runner);
}

MultiCamDock::MultiCamDock(QWidget* parent)
    : QDockWidget(parent)
{
    // Makes the multicam resource available before build_form loads its icons by path.
    Q_INIT_RESOURCE(multicam);
    build_form();
    fit_title();
    {
        QSettings settings;
        display_index = settings.value(QStringLiteral("MultiCam_Dock/display_index"), 0).toInt();
    }

    // The connections come after build_form, which creates the senders. The buttons, the context
    // menu and the strip share these slots, so a command behaves the same wherever it is given.
    connect(action_add_current, &QAction::triggered, this, &MultiCamDock::add_current);
    connect(action_add_all_open, &QAction::triggered, this, &MultiCamDock::add_all_open);
    connect(action_delete, &QAction::triggered, this, &MultiCamDock::delete_camera);
    connect(action_delete_all, &QAction::triggered, this, &MultiCamDock::delete_all_cameras);
    connect(action_push_configuration, &QAction::triggered, this, &MultiCamDock::push_config);
    connect(list_cam, &kxCamList::camera_dropped, this, &MultiCamDock::add_ip_addr);
    connect(list_cam, &QListWidget::itemDoubleClicked, this, &MultiCamDock::camera_selected);
    connect(action_mc_arm, &QAction::triggered, this, &MultiCamDock::arm_cameras);
    connect(action_mc_autosave_enable, &QAction::triggered, this, &MultiCamDock::autosave);
    connect(action_mc_live_mode, &QAction::triggered, this, &MultiCamDock::switch_to_live);
    connect(action_mc_review_mode, &QAction::triggered, this, &MultiCamDock::switch_to_review);
    connect(action_mc_trigger, &QAction::triggered, this, &MultiCamDock::trigger_cameras);
    connect(tb_save, &QToolButton::clicked, this, &MultiCamDock::save_video_start);
    connect(tb_sync_clip, &QToolButton::clicked, this, &MultiCamDock::sync_clip);
    connect(action_save, &QAction::triggered, this, &MultiCamDock::save_video_start);
    connect(tb_jump_first, &QToolButton::clicked, this, &MultiCamDock::jump_forward);
    connect(tb_jump_last, &QToolButton::clicked, this, &MultiCamDock::jump_reverse);
    connect(tb_play_forward, &QToolButton::clicked, this, &MultiCamDock::play_forward);
    connect(tb_play_reverse, &QToolButton::clicked, this, &MultiCamDock::play_reverse);
    connect(tb_step_forward, &QToolButton::clicked, this, &MultiCamDock::stepping_forward);
    connect(tb_step_reverse, &QToolButton::clicked, this, &MultiCamDock::stepping_reverse);
    connect(tb_stop, &QToolButton::clicked, this, &MultiCamDock::playback_stop);
    connect(tb_trig_pos, &QToolButton::clicked, this, &MultiCamDock::jump_trigger);
    connect(&update_timer, &QTimer::timeout, this, &MultiCamDock::update_controls);
    connect(tb_lock, &QToolButton::toggled, this,
        [this](bool on) { tb_lock->setIcon(QIcon(on ? QStringLiteral(":/images/Lock.png") : QStringLiteral(":/images/Unlock.png"))); });

    // Hidden until update_controls finds a group for which decide_controls wants them shown.
    tb_save->hide();
    tb_sync_clip->hide();
    frm_review->hide();
    // The lock needs a uniform group; add_camera and remove_camera enable it through allow_group.
    tb_lock->setEnabled(false);
    // The rest of the setup needs the host and its hub, so it waits one second. It is tried once:
    // without a hub by then, the strip gets no actions and the timer does not start. As the dock
    // is the context object, Qt drops the call if the dock is destroyed first.
    QTimer::singleShot(1000, this, &MultiCamDock::finish_setup);
}

MultiCamDock::~MultiCamDock()
{
    // Stored under the key the constructor reads, so the next dock starts with the same kind of
    // label.
    QSettings settings;
    settings.setValue(QStringLiteral("MultiCam_Dock/display_index"), display_index);
    // The items go with the list; no camera window is touched, but none keeps a claim on the group.
    for (const QPointer<CameraMDI>& camera : autosave_list)
        if (camera)
            camera->multicam_save_allowed = false;
}

// Creates the widgets and actions under fixed object names and leaves their visible texts to
// retranslate, so that a language change needs no rebuilding.
void MultiCamDock::build_form()
{
    setObjectName(QStringLiteral("MultiCamDock"));
    resize(243, 164);
    setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    auto* contents = new QWidget(this);
    contents->setObjectName(QStringLiteral("dockWidgetContents"));
    auto* vertical = new QVBoxLayout(contents);
    vertical->setObjectName(QStringLiteral("verticalLayout"));
    QMargins margins = vertical->contentsMargins();
    margins.setBottom(0);
    vertical->setContentsMargins(margins);

    auto* top = new QHBoxLayout;
    top->setObjectName(QStringLiteral("horizontalLayout_2"));
    cam_actions = new CameraActions(contents);
    cam_actions->setObjectName(QStringLiteral("cam_actions"));
    cam_actions->setMinimumWidth(92);
    top->addWidget(cam_actions);
    top->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
    tb_sync_clip = mc_tool_button(contents, "tb_sync_clip", QStringLiteral(":/images/sync_clip_16.png"), false);
    tb_save = mc_tool_button(contents, "tb_save", QStringLiteral(":/images/save.png"), false);
    tb_lock = mc_tool_button(contents, "tb_lock", QStringLiteral(":/images/Unlock.png"), false);
    tb_lock->setCheckable(true);
    top->addWidget(tb_sync_clip);
    top->addWidget(tb_save);
    top->addWidget(tb_lock);
    vertical->addLayout(top);

    frm_review = new QFrame(contents);
    frm_review->setObjectName(QStringLiteral("frm_review"));
    frm_review->setFrameShape(QFrame::StyledPanel);
    frm_review->setFrameShadow(QFrame::Raised);
    auto* review = new QHBoxLayout(frm_review);
    review->setObjectName(QStringLiteral("horizontalLayout"));
    review->setSpacing(2);
    review->setContentsMargins(0, 0, 0, 0);
    tb_jump_first = mc_tool_button(frm_review, "tb_jump_first", QStringLiteral(":/images/jump_to_start.png"), true);
    tb_step_reverse = mc_tool_button(frm_review, "tb_step_reverse", QStringLiteral(":/images/step_reverse.png"), true);
    tb_play_reverse = mc_tool_button(frm_review, "tb_play_reverse", QStringLiteral(":/images/play_reverse.png"), true);
    tb_stop = mc_tool_button(frm_review, "tb_stop", QStringLiteral(":/images/pause.png"), true);
    tb_play_forward = mc_tool_button(frm_review, "tb_play_forward", QStringLiteral(":/images/play_forward.png"), true);
    tb_step_forward = mc_tool_button(frm_review, "tb_step_forward", QStringLiteral(":/images/step_forward.png"), true);
    tb_jump_last = mc_tool_button(frm_review, "tb_jump_last", QStringLiteral(":/images/jump_to_end.png"), true);
    tb_trig_pos = mc_tool_button(frm_review, "tb_trig_pos", QStringLiteral(":/images/jump_to_trig.png"), true);
    for (QToolButton* button : { tb_jump_first, tb_step_reverse, tb_play_reverse, tb_stop, tb_play_forward,
             tb_step_forward, tb_jump_last, tb_trig_pos })
        review->addWidget(button);
    review->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
    vertical->addWidget(frm_review);

    list_cam = new kxCamList(contents);
    list_cam->setObjectName(QStringLiteral("list_cam"));
    list_cam->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_cam->setDragEnabled(false);
    // The list takes drops but starts no drags, and its default action is to ignore, so Qt does
    // not move or copy rows itself; kxCamList::dropEvent decides what a drop means.
    list_cam->setAcceptDrops(true);
    list_cam->setDragDropMode(QAbstractItemView::DropOnly);
    list_cam->setDefaultDropAction(Qt::IgnoreAction);
    list_cam->setAlternatingRowColors(true);
    list_cam->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list_cam->setSelectionRectVisible(true);
    // Rows are kept sorted by label, so a row number may change whenever an item is added or
    // renamed. Keep the camera pointer, not the row, across such a change.
    list_cam->setSortingEnabled(true);
    vertical->addWidget(list_cam);
    setWidget(contents);

    action_delete = mc_action(this, "action_delete");
    action_delete_all = mc_action(this, "action_delete_all");
    action_mc_arm = mc_action(this, "action_mc_arm", QStringLiteral(":/images/armbtn.png"));
    action_mc_trigger = mc_action(this, "action_mc_trigger", QStringLiteral(":/images/trigbtn.png"));
    action_mc_live_mode = mc_action(this, "action_mc_live_mode", QStringLiteral(":/images/live_btn.png"));
    action_add_current = mc_action(this, "action_add_current");
    action_add_all_open = mc_action(this, "action_add_all_open");
    action_push_configuration = mc_action(this, "action_push_configuration");
    action_mc_review_mode = mc_action(this, "action_mc_review_mode", QStringLiteral(":/images/review_btn.png"));
    action_save = mc_action(this, "action_save");
    action_mc_autosave_enable = mc_action(this, "action_mc_autosave_enable");
    action_mc_autosave_enable->setCheckable(true);
    // One icon with two states: black while autosave is off and magenta while it is on, picked by
    // the action's check state.
    QIcon autosave_icon;
    autosave_icon.addFile(QStringLiteral(":/images/AutoSaveBlack.png"), QSize(), QIcon::Normal, QIcon::Off);
    autosave_icon.addFile(QStringLiteral(":/images/AutoSaveMagenta.png"), QSize(), QIcon::Normal, QIcon::On);
    action_mc_autosave_enable->setIcon(autosave_icon);
    // Runs last because it writes to the buttons and actions made above, which must exist by then.
    retranslate();
}

void MultiCamDock::retranslate()
{
    // Setting a new title sends WindowTitleChange, and changeEvent then calls fit_title. A longer
    // title in another language therefore widens the dock without a further call here.
    setWindowTitle(tr("MultiCamera Control"));
    const auto tips = [](QWidget* widget, const QString& tip, const QString& status) {
        widget->setToolTip(tip);
        widget->setStatusTip(status);
    };
    tips(tb_sync_clip, tr("Synchronize Clip"), tr("Synchronizes active camera clip with all selected cameras."));
    tips(tb_save, tr("Save Videos"), tr("Save the groups videos."));
    tips(tb_lock, tr("Lock configuration updates"), tr("Lock configuration updates"));
    tips(tb_jump_first, tr("Jump To First"), tr("Jump to the first frame of the recording."));
    tips(tb_step_reverse, tr("Step Reverse"), tr("Step one frame in reverse."));
    tips(tb_play_reverse, tr("Play Reverse"), tr("Play the video in reverse."));
    tips(tb_stop, tr("Pause/Stop"), tr("Pause/stop the video playback."));
    tips(tb_play_forward, tr("Play Forward"), tr("Play the video."));
    tips(tb_step_forward, tr("Step Forward"), tr("Step one frame forward."));
    tips(tb_jump_last, tr("Jump To Last"), tr("Jump to the last frame of the recording."));
    tips(tb_trig_pos, tr("Jump To Trigger"), tr("Jump to the trigger frame."));

    const auto texts = [](QAction* action, const QString& text, const QString& tip) {
        action->setText(text);
        action->setToolTip(tip);
        action->setStatusTip(tip);
    };
    texts(action_delete, tr("Remove"), tr("Remove the camera from the list."));
    texts(action_delete_all, tr("Remove All"), tr("Remove all cameras from the list."));
    texts(action_mc_arm, tr("Arm"),
        tr("Arm all the cameras to start recording, de-arm to stop recording, de-trigger to cancel a trigger and "
           "return to live video."));
    texts(action_mc_trigger, tr("Trigger"), tr("Trigger all the cameras recording will continue until partition finishes."));
    texts(action_mc_live_mode, tr("Live Mode"), tr("Switch all the cameras to live mode."));
    texts(action_add_current, tr("Add Current"), tr("Add the current open camera."));
    texts(action_add_all_open, tr("Add All Open"), tr("Add all open cameras."));
    texts(action_push_configuration, tr("Push Configuration..."), tr("Select a configuration and send it to all selected cameras."));
    texts(action_mc_review_mode, tr("Review Mode"), tr("Switch all the cameras to review mode."));
    action_save->setText(tr("Save Videos..."));
    action_save->setStatusTip(tr("Save the groups videos."));
    action_mc_autosave_enable->setText(tr("Autosave Enable"));
    action_mc_autosave_enable->setToolTip(tr("Enable autosave mode"));
}

// A language change reaches fit_title indirectly, through the new window title. Font and style
// changes alter the measured widths themselves and call it directly.
void MultiCamDock::changeEvent(QEvent* event)
{
    if (event && event->type() == QEvent::LanguageChange)
        retranslate();
    if (event
        && (event->type() == QEvent::WindowTitleChange || event->type() == QEvent::FontChange
            || event->type() == QEvent::StyleChange))
        fit_title();
    QDockWidget::changeEvent(event);
}

// The title bar elides a title it has no room for, and the program's style sheet places the float
// and close buttons wider than the style reserves for them, over the end of the title's room: the
// dock is at least as wide as its title beside its buttons (in touch mode, at least 330 pixels).
void MultiCamDock::fit_title()
{
    QStyleOptionDockWidget option;
    // Fills in floatable and closable from the dock's features; they decide below which buttons
    // take up room.
    initStyleOption(&option);
    // Measured on a wide title bar: the buttons and the text's room keep their distances from its
    // right end as the dock narrows.
    constexpr int kWide = 4096;
    // Before the first layout the title area may have no height, so the font's height is the least
    // value used for measuring.
    option.rect = QRect(0, 0, kWide, std::max(option.rect.height(), fontMetrics().height()));
    QStyle* shown = style();
    const QRect text = shown->subElementRect(QStyle::SE_DockWidgetTitleBarText, &option, this);
    // Left plus width is the first pixel after the text's room; QRect::right would give one less.
    int end = text.left() + text.width();
    for (auto [element, shows] : { std::pair { QStyle::SE_DockWidgetFloatButton, option.floatable },
             std::pair { QStyle::SE_DockWidgetCloseButton, option.closable } }) {
        // A button that starts before the style's own end of the text cuts the room off there, so
        // the leftmost one counts.
        const QRect button = shows ? shown->subElementRect(element, &option, this) : QRect();
        if (button.isValid())
            end = std::min(end, button.left());
    }
    const int title = fontMetrics().horizontalAdvance(windowTitle());
    // The room lost on the right is kWide - end. With the text starting at 4, a title of 150 and a
    // button at 4050, the least width is 4 + 150 + 46 = 200.
    int least = text.left() + title + (kWide - end);
    MultiCamDockHost* host = MultiCamDockHost::instance();
    if (host && host->touch_enabled())
        least = std::max(least, 330);
    setMinimumWidth(least);
}

void MultiCamDock::finish_setup()
{
    MultiCamDockHost* host = MultiCamDockHost::instance();
    if (!host) {
        KX_LOG_ERROR() << Q_FUNC_INFO << "No main window?!";
        return;
    }
    KX_comm* comm = host->hub();
    if (!comm) {
        KX_LOG_ERROR() << Q_FUNC_INFO << "No comms pointer!";
        return;
    }
    // The queued connection runs camera_offline from the event loop, so the rows are not changed
    // in the middle of the hub's own work.
    connect(comm, &KX_comm::camera_offline_status_changing, this, &MultiCamDock::camera_offline, Qt::QueuedConnection);
    // The strip is emptied first and then takes the same action objects the context menu uses, so
    // both trigger the same slots and show the same check state.
    cam_actions->clear_actions();
    cam_actions->set_arm_action(action_mc_arm);
    cam_actions->set_autosave_action(action_mc_autosave_enable);
    cam_actions->set_live_action(action_mc_live_mode);
    cam_actions->set_review_action(action_mc_review_mode);
    cam_actions->set_trigger_action(action_mc_trigger);
    update_timer.start(update_period_ms);
}

// Asked anew for each command, so the dock keeps no hub pointer that could go stale. Null means no
// host or no hub, and callers must check for it.
KX_comm* MultiCamDock::hub() const
{
    MultiCamDockHost* host = MultiCamDockHost::instance();
    return host ? host->hub() : nullptr;
}

// ---- membership and labels ---------------------------------------------------------------------

QListWidget* MultiCamDock::get_camera_list_widget() const
{
    return list_cam;
}

QString MultiCamDock::get_camera_label(const KX_COMM::KX_CAMERA_INFO* info) const
{
    return MULTICAM_DOCK::camera_label(info, display_index);
}

// The cast relies on add_camera putting only kxListItem objects into the list. A row out of range
// gives null.
kxListItem* MultiCamDock::item_at(int row) const
{
    return static_cast<kxListItem*>(list_cam->item(row));
}

// Null is refused up front because an item whose window has closed also holds null and would match
// it. The search compares pointers, so equal labels do not matter.
kxListItem* MultiCamDock::item_of(const CameraMDI* camera) const
{
    if (!camera)
        return nullptr;
    for (int row = 0; row < list_cam->count(); ++row)
        if (kxListItem* item = item_at(row); item && item->camera_ptr == camera)
            return item;
    return nullptr;
}

// One entry per row, in list order. A closed window gives a null entry, so the index still equals
// the row, and callers must check each pointer.
QList<CameraMDI*> MultiCamDock::group_windows() const
{
    QList<CameraMDI*> windows;
    for (int row = 0; row < list_cam->count(); ++row) {
        kxListItem* item = item_at(row);
        windows.append(item ? item->camera_ptr.data() : nullptr);
    }
    return windows;
}

// A checked button counts only while it is enabled. When a change to the group makes allow_group
// false, the lock no longer holds even if the button keeps its check mark.
bool MultiCamDock::is_locked() const
{
    return tb_lock->isEnabled() && tb_lock->isChecked();
}

// Tells whether the group is uniform: at least two cameras, each with a record, and each matching
// the first in model and version. Models A, A, B fail at the third row. A closed window or a
// missing record fails too, since nothing can be compared there.
bool MultiCamDock::allow_group() const
{
    if (list_cam->count() < 2)
        return false;
    const KX_COMM::KX_CAMERA_INFO* reference = nullptr;
    for (int row = 0; row < list_cam->count(); ++row) {
        kxListItem* item = item_at(row);
        if (!item) {
            KX_LOG_DEBUG() << Q_FUNC_INFO << "A nullptr item in the list at index:" << row;
            return false;
        }
        if (!item->camera_ptr) {
            KX_LOG_ERROR() << Q_FUNC_INFO << "No camera at index:" << row;
            return false;
        }
        const KX_COMM::KX_CAMERA_INFO* info = item->camera_ptr->get_camera_info();
        if (!info) {
            KX_LOG_DEBUG() << Q_FUNC_INFO << "No camera info at index:" << row;
            return false;
        }
        if (!reference)
            reference = info;
        else if (!MULTICAM_DOCK::same_model_and_version(*reference, *info))
            return false;
    }
    return true;
}

bool MultiCamDock::is_camera_grouped(CameraMDI* camera) const
{
    if (!camera) {
        KX_LOG_WARN() << Q_FUNC_INFO << "Null camera_ptr!";
        return false;
    }
    return item_of(camera) != nullptr;
}

// Adding a member again creates no second item, but still makes it the current one and refreshes
// the lock and the autosave mark. set_grouped(true) goes only with a new item, in step with
// remove_camera, which clears it when the item goes.
void MultiCamDock::add_camera(CameraMDI* camera_ptr)
{
    if (!camera_ptr) {
        KX_LOG_WARN() << Q_FUNC_INFO << "Null camera_ptr!";
        return;
    }
    // One item per camera window: two cameras with the same label are two members.
    kxListItem* item = item_of(camera_ptr);
    if (!item) {
        item = new kxListItem(get_camera_label(camera_ptr->get_camera_info()), camera_ptr);
        // The list owns the item from here on and sorts it in, so its row is not known in advance.
        list_cam->addItem(item);
        camera_ptr->set_grouped(true);
    }
    list_cam->setCurrentItem(item);
    tb_lock->setEnabled(allow_group());
    action_mc_autosave_enable->setChecked(camera_ptr->is_autosave_enabled());
    // Ends the wait begun by add_ip_addr, by whichever command the camera joined. The first test
    // is needed because 0 means that no address is awaited.
    if (pending_add_ip && camera_ptr->get_ip_addr() == pending_add_ip) {
        pending_add_ip = 0;
        if (MultiCamDockHost* host = MultiCamDockHost::instance())
            host->follow_active_child(*this, false);
    }
}

// Takes the camera out of the list, the autosave queue and a running save chain. Other cameras may
// be waiting behind it in the last two, so where it was first its turn must be passed on, or they
// would wait for a signal that no longer counts.
void MultiCamDock::remove_camera(CameraMDI* camera_ptr)
{
    if (!camera_ptr) {
        KX_LOG_WARN() << Q_FUNC_INFO << "Null camera_ptr!";
        return;
    }
    while (kxListItem* item = item_of(camera_ptr)) {
        // takeItem hands the item over to the caller, who must delete it.
        delete list_cam->takeItem(list_cam->row(item));
        camera_ptr->set_grouped(false);
    }
    tb_lock->setEnabled(allow_group());

    // A camera that leaves keeps no place in the autosave queue; the head passes its turn on.
    bool queued = false;
    bool head = false;
    {
        // The lock covers only the look at the queue. autosave_complete and autosave_dequeue lock
        // the same mutex themselves, so holding it during those calls could deadlock.
        QMutexLocker lock(&autosave_mutex);
        queued = autosave_list.contains(camera_ptr);
        head = queued && autosave_list.first() == camera_ptr;
    }
    if (head) {
        // The permission is withdrawn before autosave_complete grants it to the next camera, so
        // that two windows do not hold it together.
        camera_ptr->multicam_save_allowed = false;
        autosave_complete(camera_ptr);
    } else if (queued) {
        autosave_dequeue(camera_ptr);
    }

    // A camera saving for "Save Videos" that leaves ends its turn: the chain goes on without it.
    disconnect(camera_ptr, &CameraMDI::pm_metadata_received, this, &MultiCamDock::save_turn_ready);
    if (!save_list.isEmpty() && save_list.first().camera == camera_ptr) {
        // Signals of a save still running must not end the turn of the camera that follows. The
        // label goes to save_skipped so that the user is told at the end, and clearing
        // save_started frees the chain for the next turn.
        disconnect(camera_ptr, &CameraMDI::save_finished, this, &MultiCamDock::file_save_complete);
        disconnect(camera_ptr, &CameraMDI::save_cancelled, this, &MultiCamDock::file_save_cancelled);
        save_skipped.append(save_list.first().label);
        save_list.removeFirst();
        save_started = nullptr;
        post_next_save();
    }
}

void MultiCamDock::add_current()
{
    MultiCamDockHost* host = MultiCamDockHost::instance();
    CameraMDI* active = host ? host->active_camera() : nullptr;
    if (!active) {
        KX_LOG_WARN() << Q_FUNC_INFO << "No active camera?!";
        return;
    }
    add_camera(active);
}

void MultiCamDock::add_all_open()
{
    MultiCamDockHost* host = MultiCamDockHost::instance();
    if (!host)
        return;
    // Members among the windows are left as they are; the last window given to add_camera ends up
    // as the current item.
    for (CameraMDI* camera : host->camera_windows())
        add_camera(camera);
}

// An open camera joins at once. Otherwise the address is remembered, the camera list is asked to
// open its selected row, and camera_activated finishes the job. Only one address can be awaited: a
// second drop replaces the first.
void MultiCamDock::add_ip_addr(uint32_t ip_addr)
{
    MultiCamDockHost* host = MultiCamDockHost::instance();
    if (!host) {
        KX_LOG_ERROR() << Q_FUNC_INFO << "No main window?!";
        return;
    }
    if (CameraMDI* camera = host->find_camera_window(ip_addr)) {
        add_camera(camera);
        return;
    }
    // The camera list opens its selected camera; the window of this address joins once it is
    // active (another camera's window does not).
    pending_add_ip = ip_addr;
    // The address and the request to follow activations must be in place before the window is
    // opened, because it may become active while open_selected_camera is still running.
    host->follow_active_child(*this, true);
    host->open_selected_camera();
}

// Passes over windows until the awaited address appears. A mismatch leaves pending_add_ip set, so
// the wait goes on; on a match add_camera clears it and ends the following.
void MultiCamDock::camera_activated(QMdiSubWindow* child_win_ptr)
{
    if (!child_win_ptr)
        return;
    auto* camera = qobject_cast<CameraMDI*>(child_win_ptr->widget());
    if (!camera)
        return;
    if (!pending_add_ip || camera->get_ip_addr() != pending_add_ip) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "Not the camera asked for:" << camera->get_ip_string();
        return;
    }
    add_camera(camera);
}

void MultiCamDock::delete_camera()
{
    const QList<QListWidgetItem*> selected = list_cam->selectedItems();
    // The windows are collected first because remove_camera deletes list items, and an item
    // pointer kept across that call could dangle. The weak pointers also notice a window that
    // closes in between.
    QList<QPointer<CameraMDI>> cameras;
    for (QListWidgetItem* item : selected)
        cameras.append(static_cast<kxListItem*>(item)->camera_ptr);
    for (const QPointer<CameraMDI>& camera : cameras)
        if (camera)
            remove_camera(camera);
    // Items whose window is gone go as well.
    for (QListWidgetItem* item : list_cam->selectedItems())
        if (!static_cast<kxListItem*>(item)->camera_ptr)
            delete list_cam->takeItem(list_cam->row(item));
}

// Works on row 0 until the list is empty. Each round deletes at least that row, so the loop ends.
// Going through remove_camera passes on autosave and save turns just as a single removal does.
void MultiCamDock::delete_all_cameras()
{
    while (list_cam->count() > 0) {
        kxListItem* item = item_at(0);
        if (item && item->camera_ptr)
            remove_camera(item->camera_ptr);
        else
            delete list_cam->takeItem(0);
    }
    tb_lock->setEnabled(false);
}

void MultiCamDock::camera_selected(QListWidgetItem* sel_item)
{
    if (!sel_item)
        return;
    CameraMDI* camera = static_cast<kxListItem*>(sel_item)->camera_ptr;
    if (!camera) {
        KX_LOG_WARN() << Q_FUNC_INFO << "No camera pointer?!";
        return;
    }
    if (!mc_online(camera))
        return;
    if (MultiCamDockHost* host = MultiCamDockHost::instance())
        host->change_mdi_child(camera);
}

// Matches by address and goes on after a hit, so two windows of one camera are both struck out.
// The same call with offline false removes the strike-out.
void MultiCamDock::camera_offline(uint32_t ip_addr, bool offline)
{
    for (int row = 0; row < list_cam->count(); ++row) {
        kxListItem* item = item_at(row);
        if (!item) {
            KX_LOG_DEBUG() << Q_FUNC_INFO << "A nullptr item in the list at index:" << row;
            continue;
        }
        if (item->camera_ptr && item->camera_ptr->get_ip_addr() == ip_addr) {
            QFont font;
            font.setStrikeOut(offline);
            item->setData(Qt::FontRole, font);
        }
    }
}

// sender() is the menu action, and its position in display_actions equals its position in
// display_choices, because build_context_menu adds them in that order. Choosing "Mac" gives index
// 2 and stores the value 1. Clicking the entry already in use unchecks it, so that click is
// ignored.
void MultiCamDock::display_update()
{
    auto* action = qobject_cast<QAction*>(sender());
    if (!action || !action->isChecked())
        return;
    const int index = display_actions.indexOf(action);
    const QList<DisplayChoice> choices = display_choices();
    if (index < 0 || index >= choices.size())
        return;
    display_index = choices.at(index).value;
    // With sorting on, a new label could move its row at once, and the loop would skip some rows
    // and visit others twice. Turning it on again sorts the list by the new labels.
    list_cam->setSortingEnabled(false);
    for (int row = 0; row < list_cam->count(); ++row)
        if (kxListItem* item = item_at(row); item && item->camera_ptr)
            item->setData(Qt::DisplayRole, get_camera_label(item->camera_ptr->get_camera_info()));
    list_cam->setSortingEnabled(true);
}

void MultiCamDock::do_dock()
{
    setFloating(false);
}

// ---- controls and menu -------------------------------------------------------------------------

void MultiCamDock::update_controls()
{
    // Runs from update_timer and once for each context menu. The register values come from the
    // hub's cache, so the buttons follow the cameras with the delay of that cache and of the
    // timer.
    KX_comm* comm = hub();
    if (!comm) {
        KX_LOG_ERROR() << Q_FUNC_INFO << "No comms pointer!";
        return;
    }
    // Starts each run from the same state, so that a restriction from the last run does not
    // linger.
    cam_actions->enable_all();
    bool autosave_allowed = list_cam->count() > 0;
    QList<MULTICAM_DOCK::CameraControlState> states;
    for (int row = 0; row < list_cam->count(); ++row) {
        kxListItem* item = item_at(row);
        CameraMDI* camera = item ? item->camera_ptr.data() : nullptr;
        // One row with a closed window or without an autosave setup disallows autosave for the
        // whole group; so does an empty list.
        autosave_allowed = autosave_allowed && camera && camera->is_autosave_setup();
        MULTICAM_DOCK::CameraControlState state;
        state.online = mc_online(camera);
        state.selected = item && item->isSelected();
        // An offline camera contributes only its online and selected flags; its other values stay
        // at their defaults.
        if (state.online) {
            const uint32_t ip = camera->get_ip_addr();
            state.state = comm->read_reg_cache(ip, kMcRegCameraState, nullptr);
            state.actions_on = comm->read_reg_cache(ip, kMcRegActions, nullptr);
            state.autosave_on = camera->is_autosave_enabled();
            cam_actions->reflect_camera_state(state.state, comm->read_reg_cache(ip, kMcRegRecStatus, nullptr),
                comm->read_reg_cache(ip, kMcRegLtrMode, nullptr));
        }
        states.append(state);
    }
    cam_actions->set_autosave_enabled(autosave_allowed);
    const MULTICAM_DOCK::ControlDecision decision = MULTICAM_DOCK::decide_controls(states);
    // With no camera online neither call is made, and the strip keeps what enable_all and
    // set_autosave_enabled gave it.
    if (decision.any_online) {
        if (decision.strip_enabled)
            cam_actions->enable_actions();
        else
            cam_actions->disable_actions();
    }
    // Both marks only display the group's state. setChecked emits toggled but not triggered, so
    // setting the action does not call autosave and switch the cameras.
    cam_actions->set_autosave_checked(decision.autosave_checked);
    action_mc_autosave_enable->setChecked(decision.autosave_checked);
    cam_actions->update_controls();
    // The button offers the opposite step: once the group counts as armed, it shows the de-arm
    // picture.
    action_mc_arm->setIcon(QIcon(decision.group_armed ? QStringLiteral(":/images/dearmbtn.png")
                                                      : QStringLiteral(":/images/armbtn.png")));
    frm_review->setVisible(decision.show_review);
    tb_save->setVisible(decision.show_save);
    tb_sync_clip->setVisible(decision.show_sync);
    update();
}

// Fills the given menu for the state of the moment. Without a hub it adds nothing, and
// contextMenuEvent then shows at most its own "Dock" entry.
void MultiCamDock::build_context_menu(QMenu* menu)
{
    if (!menu)
        return;
    if (!hub()) {
        KX_LOG_ERROR() << Q_FUNC_INFO << "No comms pointer!";
        return;
    }
    MultiCamDockHost* host = MultiCamDockHost::instance();
    CameraMDI* active = host ? host->active_camera() : nullptr;
    // The active window is offered by its label only while it is not a member yet.
    if (active && !item_of(active)) {
        action_add_current->setText(tr("Add ") + get_camera_label(active->get_camera_info()));
        menu->addAction(action_add_current);
    }
    menu->addAction(action_add_all_open);
    menu->addSeparator();
    // The button's visibility already carries the decision of update_controls, so the menu entry
    // follows it without a second test.
    if (tb_save->isVisible()) {
        menu->addAction(action_save);
        menu->addSeparator();
    }
    menu->addAction(action_delete);
    menu->addAction(action_delete_all);
    menu->addSeparator();
    QMenu* display_menu = menu->addMenu(tr("Display Using"));
    // The actions of the last menu went with it, so the list is emptied and refilled before
    // display_update can look up a sender in it.
    display_actions.clear();
    if (active) {
        const QList<DisplayChoice> choices = display_choices();
        for (const DisplayChoice& choice : choices) {
            QAction* action = display_menu->addAction(choice.text);
            action->setCheckable(true);
            action->setIconVisibleInMenu(false);
            action->setChecked(choice.value == display_index);
            connect(action, &QAction::triggered, this, &MultiCamDock::display_update);
            display_actions.append(action);
        }
    }
    menu->addSeparator();
    menu->addAction(action_push_configuration);
    menu->addSeparator();
    menu->addAction(action_mc_arm);
    menu->addAction(action_mc_trigger);
    menu->addAction(action_mc_live_mode);
    menu->addAction(action_mc_review_mode);
    menu->addAction(action_mc_autosave_enable);

    action_add_current->setEnabled(active != nullptr);
    action_add_all_open->setEnabled(active != nullptr);
    display_menu->setEnabled(active != nullptr);
    action_delete->setEnabled(list_cam->count() > 0);
    action_delete_all->setEnabled(list_cam->count() > 0);
    action_push_configuration->setEnabled(!list_cam->selectedItems().isEmpty());
    // The group commands start disabled. Nothing below enables them directly; that is left to the
    // strip, which update_controls drives from the cameras' state.
    for (QAction* action : { action_mc_arm, action_mc_trigger, action_mc_live_mode, action_mc_review_mode,
             action_mc_autosave_enable })
        action->setEnabled(false);
    update_controls();
}

void MultiCamDock::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu menu(this);
    build_context_menu(&menu);
    if (isFloating()) {
        menu.addSeparator();
        menu.addAction(tr("Dock"), this, &MultiCamDock::do_dock);
    }
    menu.exec(event->globalPos());
}

// ---- group commands ------------------------------------------------------------------------------

void MultiCamDock::arm_cameras()
{
    // Arms in two passes. The first asks the cameras in turn whether they may be armed and ends
    // the command at a refusal or a closed window, so that a refusal leaves the whole group
    // unarmed. One discard variable goes through all the questions and into each arming, while
    // release_partition is kept for each camera.
    bool discard = false;
    // (a question of a later camera may close an earlier one's window)
    QList<std::pair<QPointer<CameraMDI>, bool>> armed;
    for (int row = 0; row < list_cam->count(); ++row) {
        kxListItem* item = item_at(row);
        if (!item)
            continue;
        CameraMDI* camera = item->camera_ptr;
        if (!camera) {
            KX_LOG_ERROR() << Q_FUNC_INFO << "No camera!";
            return;
        }
        bool release_partition = false;
        if (!camera->safe_to_arm(discard, release_partition))
            return;
        armed.append({ camera, release_partition });
    }
    // Only now do cameras start, one after another. A window found gone ends this pass, with the
    // cameras before it already armed.
    for (auto& [camera, release_partition] : armed) {
        // a question of the first pass may have closed a window
        if (!camera || !item_of(camera)) {
            KX_LOG_ERROR() << Q_FUNC_INFO << "No camera!";
            return;
        }
        camera->process_arm(discard, release_partition);
    }
}

// Runs one operation on the members in row order, online or not; the offline case is left to the
// operation. signature is the caller's Q_FUNC_INFO, so that the log names the command and not this
// helper.
void MultiCamDock::for_each_member(const char* signature, const std::function<void(CameraMDI&)>& operation)
{
    // a row without its camera ends the command there, as the arming does
    for (int row = 0; row < list_cam->count(); ++row) {
        kxListItem* item = item_at(row);
        if (!item)
            continue;
        if (!item->camera_ptr) {
            KX_LOG_ERROR() << signature << "No camera!";
            return;
        }
        operation(*item->camera_ptr);
    }
}

void MultiCamDock::trigger_cameras()
{
    for_each_member(Q_FUNC_INFO, [](CameraMDI& c) { c.do_camera_trigger(); });
}

void MultiCamDock::switch_to_live()
{
    for_each_member(Q_FUNC_INFO, [](CameraMDI& c) { c.do_camera_live(); });
}

void MultiCamDock::switch_to_review()
{
    for_each_member(Q_FUNC_INFO, [](CameraMDI& c) { c.do_camera_review(); });
}

// The click has already toggled the action, so the last line sets it to what the cameras report.
// If two of three cameras turn autosave on and one does not, all_on is false and the mark is
// cleared, though the two stay on.
void MultiCamDock::autosave(bool checked)
{
    KX_LOG_TRACE() << Q_FUNC_INFO << "checked:" << (checked ? "true" : "false");
    bool all_on = list_cam->count() > 0;
    for (int row = 0; row < list_cam->count(); ++row) {
        kxListItem* item = item_at(row);
        if (!item) {
            KX_LOG_DEBUG() << Q_FUNC_INFO << "A nullptr item in the list at index:" << row;
            continue;
        }
        if (!item->camera_ptr) {
            KX_LOG_ERROR() << Q_FUNC_INFO << "No camera!";
            return;
        }
        // The start may tell of a problem: the window may go meanwhile, and its row with it.
        CameraMDI* const camera = item->camera_ptr;
        NestedLoopGuard guard(camera);
        camera->do_camera_autosave_enable(checked);
        // Once the window has gone, neither the camera pointer nor the row number can be relied
        // on, so the loop is not continued.
        if (guard.gone())
            return;
        all_on = all_on && camera->is_autosave_enabled();
    }
    action_mc_autosave_enable->setChecked(all_on);
}

// One file goes to the selected cameras that are online; the others are passed over without a
// message. An empty path ends the command before anything is sent.
void MultiCamDock::push_config()
{
    QString path = CameraMDI::get_config_file();
    if (path.isEmpty())
        return;
    for (QListWidgetItem* selected : list_cam->selectedItems()) {
        CameraMDI* camera = static_cast<kxListItem*>(selected)->camera_ptr;
        if (mc_online(camera))
            camera->push_config_file(path);
    }
}

// Unlike for_each_member, this goes on past a closed window and skips offline cameras, so one
// missing camera does not stop the playback of the others. The check for a review strip lets the
// operations use get_review_strip without testing it again.
void MultiCamDock::for_each_review(const char* signature, const std::function<void(CameraMDI&)>& operation)
{
    if (!hub()) {
        KX_LOG_ERROR() << signature << "No comms pointer!";
        return;
    }
    for (int row = 0; row < list_cam->count(); ++row) {
        kxListItem* item = item_at(row);
        if (!item)
            continue;
        CameraMDI* camera = item->camera_ptr;
        if (!camera) {
            KX_LOG_ERROR() << signature << "Index" << row << "has no Camera pointer!";
            continue;
        }
        if (!mc_online(camera))
            continue;
        if (!camera->get_review_strip()) {
            KX_LOG_ERROR() << signature << camera->get_ip_string() << "has no CameraReview pointer!";
            continue;
        }
        operation(*camera);
    }
}

void MultiCamDock::jump_forward()
{
    for_each_review(Q_FUNC_INFO, [](CameraMDI& c) { c.get_review_strip()->jump_forward(); });
}

void MultiCamDock::jump_reverse()
{
    for_each_review(Q_FUNC_INFO, [](CameraMDI& c) { c.get_review_strip()->jump_reverse(); });
}

void MultiCamDock::jump_trigger()
{
    for_each_review(Q_FUNC_INFO, [](CameraMDI& c) { c.get_review_strip()->jump_trigger(); });
}

// play_forward and play_reverse are signals of the strip, so the work is done by whatever is
// connected to them; the other playback commands call the strip directly.
void MultiCamDock::play_forward()
{
    for_each_review(Q_FUNC_INFO, [](CameraMDI& c) { emit c.get_review_strip()->play_forward(); });
}

void MultiCamDock::play_reverse()
{
    for_each_review(Q_FUNC_INFO, [](CameraMDI& c) { emit c.get_review_strip()->play_reverse(); });
}

void MultiCamDock::playback_stop()
{
    for_each_review(Q_FUNC_INFO, [](CameraMDI& c) { c.get_review_strip()->playback_stop(); });
}

void MultiCamDock::stepping_forward()
{
    for_each_review(Q_FUNC_INFO, [](CameraMDI& c) { c.get_review_strip()->stepping_forward(); });
}

void MultiCamDock::stepping_reverse()
{
    for_each_review(Q_FUNC_INFO, [](CameraMDI& c) { c.get_review_strip()->stepping_reverse(); });
}

// ---- synchronised clip ---------------------------------------------------------------------------

void MultiCamDock::sync_clip()
{
    MultiCamDockHost* host = MultiCamDockHost::instance();
    if (!hub()) {
        KX_LOG_ERROR() << Q_FUNC_INFO << "No comms pointer!";
        return;
    }
    CameraMDI* active = host ? host->active_camera() : nullptr;
    if (!active) {
        KX_LOG_ERROR() << Q_FUNC_INFO << "No active camera window available to synchronize clip!";
        return;
    }
    const QList<QListWidgetItem*> selected = list_cam->selectedItems();

    // First the active camera is looked for among the selected rows. It is the model for the
    // others, so it must be selected, be online and have the status kMcRecordingUnsaved; otherwise
    // no clip is changed.
    bool act_data_valid = false;
    QString act_name;
    uint32_t act_trigger = 0;
    uint32_t act_pb_clip_in = 0;
    uint32_t act_pb_clip_out = 0;
    for (QListWidgetItem* each : selected) {
        CameraMDI* camera = each ? static_cast<kxListItem*>(each)->camera_ptr.data() : nullptr;
        if (camera != active || !mc_online(camera))
            continue;
        act_name = camera->get_camera_name();
        if (camera->read_camera_cache(kMcRegRecStatus, nullptr) != kMcRecordingUnsaved)
            continue;
        act_trigger = camera->read_camera_cache(kMcRegTrigFrame, nullptr);
        if (CameraReview* review = camera->get_review_strip()) {
            act_pb_clip_in = review->get_clip_start();
            // An end before the start is raised to the start: start 40 and end 10 give 40 to 40.
            act_pb_clip_out = std::max(review->get_clip_start(), review->get_clip_end());
        } else {
            KX_LOG_ERROR() << Q_FUNC_INFO << camera->get_ip_string() << "has no CameraReview pointer!";
        }
        act_data_valid = true;
        break;
    }
    // The logged size counts both ends, hence the + 1: 10 to 19 are 10 frames.
    KX_LOG_DEBUG() << Q_FUNC_INFO << "act_data_valid:" << act_data_valid << "act_name:" << act_name
                   << "act_trigger:" << act_trigger << "act_pb_clip_in:" << act_pb_clip_in
                   << "act_pb_clip_out:" << act_pb_clip_out << "act_clip_size:" << (act_pb_clip_out - act_pb_clip_in + 1);
    if (!act_data_valid || selected.isEmpty())
        return;

    QStringList reported;
    for (QListWidgetItem* each : selected) {
        if (!each) {
            KX_LOG_ERROR() << Q_FUNC_INFO << "kxListItem for multi-camera entry was a nullptr!";
            continue;
        }
        CameraMDI* camera = static_cast<kxListItem*>(each)->camera_ptr;
        if (!camera || camera == active || !mc_online(camera)
            || camera->read_camera_cache(kMcRegRecStatus, nullptr) != kMcRecordingUnsaved)
            continue;
        const uint32_t num_frames = camera->read_camera_cache(kMcRegNumFrames, nullptr);
        const uint32_t trig_frame = camera->read_camera_cache(kMcRegTrigFrame, nullptr);
        // The clip comes in the active camera's frame numbers. The target's own trigger frame and
        // frame count go in as well, and the result is in the target's numbering.
        const MULTICAM_DOCK::SyncPlacement placed
            = MULTICAM_DOCK::place_sync_clip(act_trigger, act_pb_clip_in, act_pb_clip_out, num_frames, trig_frame);
        // A camera in which the clip does not fully fit still gets the placed range. It is named
        // in the one message shown after all cameras have been set.
        if (!placed.fits)
            reported.append(camera->get_camera_name());
        if (CameraReview* review = camera->get_review_strip())
            review->set_pb_sync_clip(placed.clip_in, placed.clip_out);
        else
            KX_LOG_ERROR() << Q_FUNC_INFO << camera->get_ip_string() << "has no CameraReview pointer!";
        KX_LOG_DEBUG() << Q_FUNC_INFO << "sync_camera_name:" << camera->get_camera_name() << "pb_clip_in:" << placed.clip_in
                       << "pb_clip_out:" << placed.clip_out << "fits_just_right:" << placed.fits
                       << "trig_frame:" << trig_frame << "num_frames:" << num_frames;
    }
    if (reported.isEmpty())
        return;
    QString text = tr("\nUnable to fully duplicate clipping range set in %1.\nPlease verify the clipping range "
                      "applied to the following camera(s):\n\n")
                       .arg(act_name.isEmpty() ? tr("active camera") : act_name);
    for (const QString& name : reported)
        text += name + QLatin1Char('\n');
    QMessageBox::warning(host ? host->main_widget() : this, tr("Synchronize Clip"), text, QMessageBox::Ok);
}

// ---- "Save Videos" -------------------------------------------------------------------------------

bool MULTICAM_DOCK::fit_save_params(KX_SAVER::SAVE_PARAMS& params, bool older_camera)
{
    // Adapts the one set of save parameters to a camera and returns false if it cannot save the
    // stream type. An older camera refuses CAP_PARTITION and CAP_STACK. MP4 from BMP_PLANAR
    // becomes JPEG input with BMP output at quality 100 for an older camera and stays unchanged
    // for a newer one. Types not named here are left as the dialog set them.
    switch (params.stream_type) {
    case KX_SAVER::CAP_PARTITION:
    case KX_SAVER::CAP_STACK:
        return !older_camera;
    case KX_SAVER::MP4:
        if (older_camera && params.image_input_type == KX_SAVER::BMP_PLANAR) {
            // as the dialog chooses for a camera without planar frames
            params.image_input_type = KX_SAVER::JPEG;
            params.image_output_type = KX_SAVER::BMP;
            params.jpeg_quality = 100;
        }
        return true;
    case KX_SAVER::DUZ_PACKED:
        // Overwrites the formats chosen for the reference camera, because they depend on the
        // camera that sends the frames: TIF_RAW for an older one, PACKED for a newer one, with the
        // output equal to the input.
        params.image_input_type = older_camera ? KX_SAVER::TIF_RAW : KX_SAVER::PACKED;
        params.image_output_type = params.image_input_type;
        params.raw_input = true;
        return true;
    default:
        return true;
    }
}

void MultiCamDock::save_video_start()
{
    // Runs the checks and the dialog before it touches the chain's state, so a refusal or a
    // cancelled dialog starts nothing. A filled save_list serves as the mark of a running chain.
    MultiCamDockHost* host = MultiCamDockHost::instance();
    if (!hub()) {
        KX_LOG_ERROR() << Q_FUNC_INFO << "No comms pointer!";
        return;
    }
    // One chain at a time: a second command would save a camera beside the one saving now.
    if (!save_list.isEmpty()) {
        KX_LOG_WARN() << Q_FUNC_INFO << "A group save is running; the command is refused.";
        if (host)
            host->show_status_message(tr("The cameras of the group are being saved; wait for the save to finish."), 5000);
        return;
    }
    // No selection means the whole group.
    QList<QListWidgetItem*> items = list_cam->selectedItems();
    if (items.isEmpty())
        for (int row = 0; row < list_cam->count(); ++row)
            items.append(list_cam->item(row));
    QList<SaveEntry> entries;
    for (QListWidgetItem* each : items) {
        if (!each) {
            KX_LOG_ERROR() << Q_FUNC_INFO << "No items?!";
            return;
        }
        auto* item = static_cast<kxListItem*>(each);
        // One closed window refuses the command while nothing has been saved yet. A window that
        // closes later, during the chain, is only skipped.
        if (!item->camera_ptr) {
            KX_LOG_ERROR() << Q_FUNC_INFO << "No camera!";
            return;
        }
        // The label is copied because it must still name the camera in messages after the window
        // and its item are gone.
        entries.append({ item->camera_ptr, item->text() });
    }
    if (entries.isEmpty()) {
        KX_LOG_ERROR() << Q_FUNC_INFO << "No items?!";
        return;
    }
    // The first entry gives the dialog its parent, host, clip range and camera generation on
    // behalf of the group; save_camera_start later fits the choice to each camera.
    CameraMDI* reference = entries.first().camera;
    bool mixed = false;
    // The other sensors are compared with the reference's. A camera without a sensor object does
    // not make the group mixed, and if the reference has none the test is left out.
    if (entries.size() > 1 && reference->get_sensor()) {
        const bool colour = reference->get_sensor()->is_color();
        for (const SaveEntry& entry : entries)
            if (entry.camera->get_sensor() && entry.camera->get_sensor()->is_color() != colour)
                mixed = true;
    }
    // The reference window (the save dialog's parent) may go while the box or the dialog is open:
    // nothing of it is touched then, and the group is not saved.
    NestedLoopGuard guard(reference);
    if (mixed)
        QMessageBox::warning(host ? host->main_widget() : this, tr("MultiCamera Save"),
            tr("You have selected a mixture of color and monochrome cameras. You will not be able to select DNG as a "
               "save type."),
            QMessageBox::Ok);
    if (guard.gone())
        return;

    KX_SAVER::SAVE_PARAMS params;
    {
        SaveDialog dialog(reference->get_ip_addr(), reference, reference->save_dialog_host());
        dialog.init_controls(true);
        dialog.set_autosave(false);
        dialog.set_clip_range(reference->get_clip_start(), reference->get_clip_end());
        // each camera burns its own view's overlays: offered when any camera of the group has some
        dialog.set_overlay_available(std::any_of(entries.begin(), entries.end(),
            [](const SaveEntry& entry) { return entry.camera && entry.camera->has_overlays(); }));
        dialog.set_multi_camera(true, int(entries.size()));
        dialog.set_mixed_sensors(mixed);
        // A runner set through set_save_dialog_runner takes the place of exec and must return a
        // QDialog result code.
        const int result = mc_dialog_runner() ? mc_dialog_runner()(dialog) : dialog.exec();
        if (result != QDialog::Accepted || guard.gone())
            return;
        dialog.get_save_params(params, reference->is_vardo());
    }
    QWidget* parent = host ? host->main_widget() : this;
    // The folder matters only when the files go to the PC. mkpath also creates missing parent
    // folders, and a failure ends the command before a chain exists.
    if (params.destination == KX_SAVER::DESTINATION_PC) {
        if (params.dest_path.isEmpty()) {
            const auto make_text = [&]() -> QString { return tr("The download path must not be empty!"); };
            const QString text = make_text();
            KX_LOG_WARN() << Q_FUNC_INFO << KX_LOG::sourceText(make_text);
            QMessageBox::critical(parent, tr("Configuration Error"), text);
            return;
        }
        if (!QFileInfo(params.dest_path).isDir()) {
            KX_LOG_TRACE() << Q_FUNC_INFO << "Path doesn't exist. Creating:" << params.dest_path;
            if (!QDir().mkpath(params.dest_path)) {
                const auto make_text
                    = [&]() -> QString { return tr("The download path (%1) does not exist.").arg(params.dest_path); };
                const QString text = make_text();
                KX_LOG_WARN() << Q_FUNC_INFO << KX_LOG::sourceText(make_text);
                QMessageBox::critical(parent, tr("Configuration Error"), text);
                return;
            }
        }
    }
    // The chain's state is set together, with leftovers of an earlier chain cleared, and only then
    // is the first turn posted. save_camera_start depends on all four members.
    save_params = params;
    save_list = entries;
    save_started = nullptr;
    save_skipped.clear();
    post_next_save();
}

// Each turn starts from the event loop and not by a direct call. The slot or the removal that
// ended the last turn can thus finish first, and a long group does not nest its calls. Qt deletes
// the event after delivery.
void MultiCamDock::post_next_save()
{
    QCoreApplication::postEvent(this, new QEvent(QEvent::Type(save_event_type)));
}

// More events may arrive than there are turns; save_camera_start recognises the surplus ones by an
// empty save_list or by save_started.
void MultiCamDock::customEvent(QEvent* event)
{
    if (event && event->type() == QEvent::Type(save_event_type))
        save_camera_start();
}

void MultiCamDock::end_save_chain(const QString& reason, bool quiet)
{
    // Gathers the names before the lists are cleared. With A skipped earlier and B, C and D still
    // in save_list, the message names B as the failed camera and lists A, C and D as not saved.
    QStringList not_saved = save_skipped;
    QString camera;
    if (!save_list.isEmpty()) {
        camera = save_list.first().label;
        for (int i = 1; i < save_list.size(); ++i)
            not_saved.append(save_list.at(i).label);
    }
    // Emptying save_list ends the chain: save_video_start accepts a command again, and signals or
    // events that arrive late find no turn to act on.
    save_list.clear();
    save_started = nullptr;
    save_skipped.clear();
    // quiet is for callers whose failure the user has been told of already; the gathered names are
    // dropped then.
    if (quiet)
        return;
    MultiCamDockHost* host = MultiCamDockHost::instance();
    QString informative = reason;
    if (!not_saved.isEmpty())
        informative += QLatin1Char('\n') + tr("Not saved: %1").arg(not_saved.join(QStringLiteral(", ")));
    showNonModalCritical(host ? host->main_widget() : this,
        camera.isEmpty() ? tr("Save Videos ended early.") : tr("Error saving from camera %1").arg(camera), informative);
}

void MultiCamDock::save_camera_start()
{
    // Cameras that closed or left the group since the command are skipped and named at the end.
    while (!save_list.isEmpty()) {
        CameraMDI* camera = save_list.first().camera;
        if (camera && item_of(camera))
            break;
        KX_LOG_WARN() << Q_FUNC_INFO << "Skipping a camera that left the group:" << save_list.first().label;
        save_skipped.append(save_list.first().label);
        save_list.removeFirst();
    }
    // An empty list is the normal end of a chain. It stays silent unless cameras were skipped on
    // the way.
    if (save_list.isEmpty()) {
        if (!save_skipped.isEmpty()) {
            const QStringList skipped = save_skipped;
            save_skipped.clear();
            MultiCamDockHost* host = MultiCamDockHost::instance();
            showNonModalCritical(host ? host->main_widget() : this, tr("Save Videos"),
                tr("Not saved: %1").arg(skipped.join(QStringLiteral(", "))));
        }
        return;
    }
    CameraMDI* camera = save_list.first().camera;
    const QString label = save_list.first().label;
    // A second event for the same turn (one posted as the last chain ended, say) finds its save
    // started already: started again, it would configure the engine of a save under way.
    if (save_started == camera) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "camera:" << label << "is saving already.";
        return;
    }
    KX_comm* comm = hub();
    if (!comm) {
        KX_LOG_ERROR() << Q_FUNC_INFO << "No comms pointer!";
        end_save_chain(tr("The camera network is not available."), false);
        return;
    }
    SaveVideo* saver = camera->get_save_video();
    if (!saver) {
        KX_LOG_FATAL() << Q_FUNC_INFO << "No SaveVideo object!";
        end_save_chain(tr("The camera has no save engine."), false);
        return;
    }
    // A camera still fetching its capture record (its review asked for it) would refuse the save:
    // its turn is taken again once that download has ended, whichever way it ends.
    if (camera->pm_download_in_progress()) {
        KX_LOG_INFO() << Q_FUNC_INFO << "camera:" << label << "waits for its capture record download.";
        // save_started is still unset, so the event posted by save_turn_ready can take this turn
        // again. The unique flag keeps repeated tries from adding a second connection for the same
        // download.
        connect(camera, &CameraMDI::pm_metadata_received, this, &MultiCamDock::save_turn_ready,
            static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::UniqueConnection));
        return;
    }
    // save_params is shared by the whole chain but is changed below for this camera. The three
    // values from the dialog are kept here, and each way out has to put them back, or the next
    // camera would start from this one's range.
    const int32_t keep_end = save_params.clip_end;
    const int32_t keep_start = save_params.clip_start;
    const int32_t keep_trig = save_params.frame_offset;
    const uint32_t ip = camera->get_ip_addr();
    const uint32_t num_frames = comm->read_reg_cache(ip, kMcRegNumFrames, nullptr);
    const uint32_t trig_frame = comm->read_reg_cache(ip, kMcRegTrigFrame, nullptr);
    save_params.frame_offset = int32_t(trig_frame);
    if (save_params.use_camera_range) {
        // Clip positions are counted from the trigger frame. With the trigger at 500, a clip from
        // 100 to 900 becomes -400 to 400. The 64-bit step keeps the unsigned values from wrapping
        // when the clip starts before the trigger.
        save_params.clip_end = int32_t(int64_t(camera->get_clip_end()) - trig_frame);
        save_params.clip_start = int32_t(int64_t(camera->get_clip_start()) - trig_frame);
    } else {
        // The range chosen in the dialog is fitted to this camera, whose trigger frame and frame
        // count may differ from the reference camera's.
        const MULTICAM_DOCK::SaveRange range
            = MULTICAM_DOCK::clamp_save_range(save_params.clip_start, save_params.clip_end, trig_frame, num_frames);
        save_params.clip_start = range.clip_start;
        save_params.clip_end = range.clip_end;
    }
    KX_LOG_TRACE() << Q_FUNC_INFO << "camera:" << label << "clip_start:" << save_params.clip_start
                   << "clip_end:" << save_params.clip_end;
    // One dialog chose for the reference camera: this camera gets the formats of its own generation.
    KX_SAVER::SAVE_PARAMS camera_params = save_params;
    // camera_params is a copy, so formats changed for this camera do not reach the ones after it.
    // A type the camera cannot save costs only its own turn: it is noted with the reason, and the
    // chain goes on.
    if (!MULTICAM_DOCK::fit_save_params(camera_params, camera->is_vardo())) {
        KX_LOG_WARN() << Q_FUNC_INFO << "camera:" << label << "cannot save the chosen type; skipped.";
        save_params.clip_end = keep_end;
        save_params.clip_start = keep_start;
        save_params.frame_offset = keep_trig;
        save_skipped.append(tr("%1 (the camera cannot save this type)").arg(label));
        save_list.removeFirst();
        post_next_save();
        return;
    }
    if (save_params.clip_start < save_params.clip_end) {
        // A camera without overlays of its own saves its frames as they are; one with overlays has
        // its view build the render scene, which also gives the size of its burnt frames.
        if (camera_params.burn_overlay && !camera->has_overlays())
            camera_params.burn_overlay = false;
        bool configured = false;
        bool window_gone = false;
        {
            // the set-up may wait for the camera's registers: the window stays until it returns
            const CameraMDI::EngineCall call(*camera);
            // configure runs only if the overlay set-up succeeded. gone() has to be asked while
            // call still exists; its answer is used after the block.
            configured = saver->start_overlay_render(camera_params) && saver->configure(camera_params);
            window_gone = call.gone();
        }
        // Tested before configured, because the camera pointer must not be used any more, not even
        // for the log line of a failed configuration.
        if (window_gone) {
            // it closed meanwhile: skipped, as a camera that left the group
            save_params.clip_end = keep_end;
            save_params.clip_start = keep_start;
            save_params.frame_offset = keep_trig;
            save_skipped.append(label);
            save_list.removeFirst();
            post_next_save();
            return;
        }
        // A failed configuration ends the whole chain, unlike an unsupported type or a closed
        // window, which cost one turn.
        if (!configured) {
            KX_LOG_ERROR() << Q_FUNC_INFO << "Camera:" << camera->get_ip_string() << "Configuration failed.";
            save_params.clip_end = keep_end;
            save_params.clip_start = keep_start;
            save_params.frame_offset = keep_trig;
            end_save_chain(tr("Configuration failed."), false);
            return;
        }
        // Connected before start_local_save, so that a save which ends at once is not missed.
        // Queued delivery lets the camera finish its own work first, and the unique flag prevents
        // double delivery if a connection is still there.
        connect(camera, &CameraMDI::save_finished, this, &MultiCamDock::file_save_complete,
            static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::UniqueConnection));
        connect(camera, &CameraMDI::save_cancelled, this, &MultiCamDock::file_save_cancelled,
            static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::UniqueConnection));
        // The engine has been configured from camera_params by now, so the shared values can be
        // restored before the save begins.
        save_params.clip_end = keep_end;
        save_params.clip_start = keep_start;
        save_params.frame_offset = keep_trig;
        camera->set_long_operation(true);
        camera->set_heartbeat_timeout(kMcSaveHeartbeatMs);
        // Set before the start, so that a surplus event handled while the save is starting finds
        // the turn taken.
        save_started = camera;
        camera->start_local_save(true);
        return;
    }
    // This camera's start did not come out below its end. The message shows the values from the
    // dialog, not the fitted ones, and the chain then ends quietly because the user has been told
    // here.
    showNonModalCritical(camera, tr("Error saving from camera %1").arg(label),
        tr("The camera does not support the range of frames specified [start: %1, end: %2 ]").arg(keep_start).arg(keep_end));
    KX_LOG_ERROR() << Q_FUNC_INFO << "camera:" << label << "use_camera_range:" << save_params.use_camera_range
                   << "trig_frame:" << trig_frame << "num_frames:" << num_frames;
    save_params.clip_end = keep_end;
    save_params.clip_start = keep_start;
    save_params.frame_offset = keep_trig;
    end_save_chain({}, true);
}

void MultiCamDock::save_turn_ready()
{
    auto* sender_camera = qobject_cast<CameraMDI*>(sender());
    if (!sender_camera)
        return;
    // The connection serves one download and is dropped whatever follows. The turn is posted again
    // only if this camera is still first, since the chain may have ended or moved on meanwhile.
    disconnect(sender_camera, &CameraMDI::pm_metadata_received, this, &MultiCamDock::save_turn_ready);
    if (!save_list.isEmpty() && save_list.first().camera == sender_camera)
        post_next_save();
}

// Ends one turn and posts the next. The sender is checked although other places disconnect it,
// because a queued call posted before a disconnect is still delivered and must not end another
// camera's turn.
void MultiCamDock::file_save_complete()
{
    auto* sender_camera = qobject_cast<CameraMDI*>(sender());
    if (sender_camera)
        KX_LOG_TRACE() << Q_FUNC_INFO << sender_camera->get_ip_string();
    else
        KX_LOG_TRACE() << Q_FUNC_INFO << "Unknown sender.";
    // Only the camera saving now ends its turn.
    if (save_list.isEmpty() || !sender_camera || save_list.first().camera != sender_camera) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "Not the camera saving now.";
        return;
    }
    // Both connections go now, so that a later save of this camera outside the chain is not taken
    // for a turn.
    disconnect(sender_camera, &CameraMDI::save_finished, this, &MultiCamDock::file_save_complete);
    disconnect(sender_camera, &CameraMDI::save_cancelled, this, &MultiCamDock::file_save_cancelled);
    save_list.removeFirst();
    save_started = nullptr;
    post_next_save();
}

void MultiCamDock::file_save_cancelled()
{
    auto* sender_camera = qobject_cast<CameraMDI*>(sender());
    if (!sender_camera)
        return;
    // The connections are dropped even if the camera is no longer first, but only the first one's
    // cancelled save ends the chain.
    disconnect(sender_camera, &CameraMDI::save_finished, this, &MultiCamDock::file_save_complete);
    disconnect(sender_camera, &CameraMDI::save_cancelled, this, &MultiCamDock::file_save_cancelled);
    if (save_list.isEmpty() || save_list.first().camera != sender_camera)
        return;
    // The camera has shown its own failure, if any; the cameras after it are not saved.
    KX_LOG_WARN() << Q_FUNC_INFO << "camera:" << save_list.first().label
                  << "ended its save without finishing it; the cameras after it are not saved.";
    end_save_chain({}, true);
}

// ---- autosave queue ------------------------------------------------------------------------------

bool MultiCamDock::autosave_queue_empty() const
{
    QMutexLocker lock(&autosave_mutex);
    return autosave_list.isEmpty();
}

// Returns a copy made under the lock, so the caller can walk through it without holding the mutex.
// Windows that closed after they queued appear as null.
QList<CameraMDI*> MultiCamDock::autosave_queue() const
{
    QMutexLocker lock(&autosave_mutex);
    QList<CameraMDI*> queue;
    for (const QPointer<CameraMDI>& camera : autosave_list)
        queue.append(camera.data());
    return queue;
}

// Asks for a turn and returns true if the camera may save now. With an empty queue, A is added and
// gets true; B is added behind it and gets false while A is first. Asking again does not queue a
// camera twice, but answers from its present position.
bool MultiCamDock::autosave_ready(CameraMDI* camera)
{
    if (!camera) {
        KX_LOG_FATAL() << Q_FUNC_INFO << "Null camera_ptr?!";
        return false;
    }
    QMutexLocker lock(&autosave_mutex);
    KX_LOG_TRACE() << Q_FUNC_INFO << camera->get_ip_string();
    const int position = autosave_list.indexOf(camera);
    if (position >= 0) {
        KX_LOG_TRACE() << Q_FUNC_INFO << "Camera found in queue at position:" << position;
        return position == 0;
    }
    // Noted before the append, because afterwards the list is not empty in any case.
    const bool was_empty = autosave_list.isEmpty();
    autosave_list.append(camera);
    QStringList queued;
    for (const QPointer<CameraMDI>& each : autosave_list)
        queued << (each ? each->get_ip_string() : QStringLiteral("(closed)"));
    KX_LOG_TRACE() << Q_FUNC_INFO << "Cameras in queue:" << queued;
    return was_empty;
}

// Removes the camera wherever it stands, along with windows that have closed. It does not start
// the next camera; when the head leaves, autosave_complete must be used so that the turn is passed
// on.
void MultiCamDock::autosave_dequeue(CameraMDI* camera)
{
    bool emptied = false;
    {
        QMutexLocker lock(&autosave_mutex);
        KX_LOG_TRACE() << Q_FUNC_INFO << (camera ? camera->get_ip_string() : QString())
                       << "autosave list count:" << autosave_list.size();
        const bool was_in = autosave_list.removeAll(camera) > 0;
        autosave_list.removeAll(nullptr);
        // Only a removal that empties the queue counts. A call for a camera that was not queued
        // must not resume the others.
        emptied = was_in && autosave_list.isEmpty();
    }
    if (emptied) {
        KX_LOG_TRACE() << Q_FUNC_INFO << "queue is empty.";
        // Called after the lock is released, because the host's work may lead back into methods of
        // this queue, which lock the mutex again.
        if (MultiCamDockHost* host = MultiCamDockHost::instance())
            host->resume_all_cameras();
    }
}

// Hands the turn from the head to the next camera. With A, B and C queued, the completion of A
// leaves B and C, then permits B and starts it. The completion of the last one leaves nothing to
// start, and autosave_dequeue has the host resume the cameras. A call for a camera that is not at
// the head changes nothing.
void MultiCamDock::autosave_complete(CameraMDI* camera)
{
    CameraMDI* next = nullptr;
    {
        QMutexLocker lock(&autosave_mutex);
        if (autosave_list.isEmpty()) {
            KX_LOG_DEBUG() << Q_FUNC_INFO << "Unexpectedly empty autosave queue!";
            return;
        }
        if (autosave_list.first() != camera) {
            KX_LOG_ERROR() << Q_FUNC_INFO << "camera:" << (camera ? camera->get_ip_string() : QString())
                           << "is not the top of the list!";
            return;
        }
        KX_LOG_TRACE() << Q_FUNC_INFO << camera->get_ip_string() << autosave_list.size();
    }
    // autosave_dequeue locks the mutex itself, so the lock above had to end with its block. It
    // also drops closed windows, so the entry read next is not one of those.
    autosave_dequeue(camera);
    {
        QMutexLocker lock(&autosave_mutex);
        if (!autosave_list.isEmpty())
            next = autosave_list.first();
    }
    if (next) {
        KX_LOG_TRACE() << Q_FUNC_INFO << "Cameras in queue:" << next->get_ip_string();
        // The permission is given before the start, so that it already holds while start_autosave
        // runs. Both steps are outside the lock, since the camera may ask autosave_ready again.
        next->multicam_save_allowed = true;
        next->start_autosave();
    }
}

#include "moc_MultiCamDock.cpp"
