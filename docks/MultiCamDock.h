#pragma once

// The multi-camera dock ("MultiCamera Control"): a group of open camera windows commanded together
// (arm, trigger, live, review, the review playback buttons, autosave, configuration push), the
// lock that repeats a control-panel page's writes to every grouped camera, the active camera's
// clip copied to the selected cameras, "Save Videos" (one dialog, then each camera saved in turn)
// and the queue in which grouped cameras take their turns to autosave.
//
// Each camera window has at most one item; the item's text is only the camera's label (user
// name, MAC or IP by the display choice). Items hold their windows guarded: a window that closes
// leaves the group (the main window removes it), its queue place and its place in a running save.
//
// Everything runs on the GUI thread.

#include "CameraWindowHost.h"
#include "KxSaveParams.h"
#include "MultiCamRules.h"
#include "PanelHost.h"

#include <QDockWidget>
#include <QList>
#include <QListWidget>
#include <QListWidgetItem>
#include <QMutex>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include <functional>

class CameraActions;
class CameraMDI;
class KX_comm;
class QAction;
class QFrame;
class QMdiSubWindow;
class QMenu;
class QToolButton;
class SaveDialog;

namespace MULTICAM_DOCK {

// One grouped camera window; the text is its label.
class kxListItem : public QListWidgetItem {
public:
    kxListItem(const QString& text, CameraMDI* camera);
    QPointer<CameraMDI> camera_ptr;
};

// The group save's record, filled by one dialog for the reference camera, fitted to one camera of
// the group: the frame format its generation streams (the older cameras send no planar frames and
// send raw TIFF frames for a packed raw video; the newer send packed frames). False when the camera
// cannot save the chosen type at all (the newer cameras' capture files on an older camera).
bool fit_save_params(KX_SAVER::SAVE_PARAMS& params, bool older_camera);

} // namespace MULTICAM_DOCK

// The group list: accepts camera-list rows dropped on it and announces the first row's camera.
class kxCamList : public QListWidget {
    Q_OBJECT

public:
    explicit kxCamList(QWidget* parent = nullptr);

    // A drop of camera-list rows: the first row's camera is announced and the drop accepted; data
    // of another format, or rows that name no address, are not accepted. (Public: tests deliver
    // drops without a drag manager.)
    void dropEvent(QDropEvent* event) override;

signals:
    void camera_dropped(uint32_t ip_addr);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
};

class MultiCamDock : public QDockWidget, public MultiCamGroup, public CameraWindowGroup {
    Q_OBJECT

public:
    static constexpr int save_event_type = 1004;
    static constexpr int update_period_ms = 500;

    // The "Display Using" choices: (text, display value), in menu order.
    struct DisplayChoice {
        QString text;
        int value;
    };
    static QList<DisplayChoice> display_choices();

    // Runs the group save's dialog in place of exec (tests answer it); null restores exec.
    using SaveDialogRunner = std::function<int(SaveDialog& dialog)>;
    static void set_save_dialog_runner(SaveDialogRunner runner);

    explicit MultiCamDock(QWidget* parent = nullptr);
    ~MultiCamDock() override;

    QListWidget* get_camera_list_widget() const;
    QString get_camera_label(const KX_COMM::KX_CAMERA_INFO* info) const;
    int get_display_index() const { return display_index; }
    bool allow_group() const;
    void add_camera(CameraMDI* camera_ptr);
    void remove_camera(CameraMDI* camera_ptr);
    void build_context_menu(QMenu* menu);
    // The grouped windows in list order (null for an item whose window went).
    QList<CameraMDI*> group_windows() const;
    // The address a pending add_ip_addr waits for (0: none).
    uint32_t pending_add_address() const { return pending_add_ip; }
    // A "Save Videos" chain is running.
    bool is_saving_group() const { return !save_list.isEmpty(); }

    // MultiCamGroup (the control-panel pages' writes)
    bool is_locked() const override;
    QList<CameraMDI*> grouped_windows() const override { return group_windows(); }

    // CameraWindowGroup (the camera windows)
    bool is_camera_grouped(CameraMDI* camera) const override;
    bool autosave_ready(CameraMDI* camera) override;
    void autosave_dequeue(CameraMDI* camera) override;
    void autosave_complete(CameraMDI* camera) override;
    bool autosave_queue_empty() const override;
    QList<CameraMDI*> autosave_queue() const;

    // The form's widgets and actions, for the shell and the tests.
    CameraActions* cam_actions = nullptr;
    QToolButton* tb_sync_clip = nullptr;
    QToolButton* tb_save = nullptr;
    QToolButton* tb_lock = nullptr;
    QFrame* frm_review = nullptr;
    QToolButton* tb_jump_first = nullptr;
    QToolButton* tb_step_reverse = nullptr;
    QToolButton* tb_play_reverse = nullptr;
    QToolButton* tb_stop = nullptr;
    QToolButton* tb_play_forward = nullptr;
    QToolButton* tb_step_forward = nullptr;
    QToolButton* tb_jump_last = nullptr;
    QToolButton* tb_trig_pos = nullptr;
    kxCamList* list_cam = nullptr;
    QAction* action_delete = nullptr;
    QAction* action_delete_all = nullptr;
    QAction* action_mc_arm = nullptr;
    QAction* action_mc_trigger = nullptr;
    QAction* action_mc_live_mode = nullptr;
    QAction* action_add_current = nullptr;
    QAction* action_add_all_open = nullptr;
    QAction* action_push_configuration = nullptr;
    QAction* action_mc_review_mode = nullptr;
    QAction* action_save = nullptr;
    QAction* action_mc_autosave_enable = nullptr;

public slots:
    void add_ip_addr(uint32_t ip_addr);
    void autosave(bool checked);
    void delete_all_cameras();
    void add_current();
    void add_all_open();
    void camera_activated(QMdiSubWindow* child_win_ptr);
    void camera_offline(uint32_t ip_addr, bool offline);
    void camera_selected(QListWidgetItem* sel_item);
    void finish_setup();
    void file_save_complete();
    void delete_camera();
    void display_update();
    void do_dock();
    void push_config();
    void save_video_start();
    void sync_clip();
    void arm_cameras();
    void trigger_cameras();
    void switch_to_live();
    void switch_to_review();
    void jump_forward();
    void jump_reverse();
    void jump_trigger();
    void play_forward();
    void play_reverse();
    void playback_stop();
    void stepping_forward();
    void stepping_reverse();
    void update_controls();

protected:
    void customEvent(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    struct SaveEntry {
        QPointer<CameraMDI> camera;
        QString label;
    };

    void build_form();
    void retranslate();
    // Gives the dock the least width that shows its title whole beside its title bar's buttons.
    void fit_title();
    void save_camera_start();
    // The capture record download of the camera whose turn waited for it has ended: its turn again.
    void save_turn_ready();
    // The saving camera's save ended by a cancel or a failure: the chain ends there.
    void file_save_cancelled();
    // Ends a running save chain early; shows one message naming the camera and those not saved
    // (none when quiet: the range message was shown already).
    void end_save_chain(const QString& reason, bool quiet);
    // Posts the event that saves the head of save_list.
    void post_next_save();
    KX_comm* hub() const;
    MULTICAM_DOCK::kxListItem* item_at(int row) const;
    MULTICAM_DOCK::kxListItem* item_of(const CameraMDI* camera) const;
    // One operation on every grouped camera, in list order (trigger, live, review).
    void for_each_member(const char* signature, const std::function<void(CameraMDI&)>& operation);
    // The eight playback buttons: one review operation on every online camera.
    void for_each_review(const char* signature, const std::function<void(CameraMDI&)>& operation);

    QList<QPointer<CameraMDI>> autosave_list;
    mutable QMutex autosave_mutex;
    int display_index = 0;
    QList<QAction*> display_actions;
    QTimer update_timer;
    QList<SaveEntry> save_list;
    // The head of save_list once its save has been started (null until then).
    QPointer<CameraMDI> save_started;
    QStringList save_skipped;
    KX_SAVER::SAVE_PARAMS save_params;
    uint32_t pending_add_ip = 0;
};
