#pragma once

// A row of five tool buttons (arm, which also de-arms and de-triggers; trigger; live; review;
// autosave) bound to actions, so that a click does exactly what the menu entry does. In
// single-camera mode (a camera window's status strip) the buttons are bound by object name to the
// main window's camera-menu actions and each camera state is applied at once to buttons and
// actions; in group mode (the multi-camera dock) the dock binds its own actions and folds the
// states of every camera of the group into the strip's flags before applying them in one step.

#include <QFrame>

#include <cstdint>

class QAction;
class QToolButton;

class CameraActions : public QFrame {
    Q_OBJECT

public:
    explicit CameraActions(QWidget* parent = nullptr);
    ~CameraActions() override;

    void reflect_camera_state(uint32_t state, uint32_t rec_status, uint32_t ltr_mode);
    void disable_actions();
    void enable_actions();
    // A change of a control-panel page under way holds the strip off: until it ends, no one
    // else's enable_actions turns it on. Released, the strip is enabled again.
    void hold_actions(bool hold);

    void set_arm_action(QAction* action);
    void set_autosave_action(QAction* action);
    void set_live_action(QAction* action);
    void set_review_action(QAction* action);
    void set_trigger_action(QAction* action);
    void clear_actions();
    bool enable_all();
    void set_autosave_enabled(bool enabled) { autosave_enabled = enabled; }
    void set_autosave_checked(bool checked);
    void update_controls();

    bool is_group_mode() const { return group_mode; }
    QToolButton* arm_button() const { return tb_arm; }
    QToolButton* trigger_button() const { return tb_trigger; }
    QToolButton* live_button() const { return tb_live; }
    QToolButton* review_button() const { return tb_review; }
    QToolButton* autosave_button() const { return tb_autosave; }
    // The picture the arm button shows (":/images/armbtn.png", dearmbtn or detrigbtn).
    QString arm_icon() const { return arm_icon_path; }

public slots:
    void delayed_init();

protected:
    void changeEvent(QEvent* event) override;

private:
    // One button of the row: its member, object name, icon and texts.
    struct StripButton {
        QToolButton* CameraActions::*button;
        const char* name;
        const char* icon;
        const char* text;
        const char* tip;
        const char* status;
    };
    static const StripButton kButtons[];

    // Sets the window title and the buttons' texts, tool tips and status tips in the language shown.
    void retranslate();
    // The group's action bound to `button` (null in single-camera mode).
    QAction* bound_action(const QToolButton* button) const;

    struct Values {
        bool arm = false, autosave = false, live = false, review = false, trigger = false;
        bool armed = false, triggered = false;
    };
    static Values values_for(uint32_t state, uint32_t rec_status, uint32_t ltr_mode);
    QToolButton* button_for(const QString& action_name) const;
    void bind(QToolButton* button, QAction* action);
    // Stores the group's action of one button and binds the button to it.
    void bind_action(QAction*& bound, QToolButton* button, QAction* action);
    void set_arm_icon(bool armed, bool triggered);

    bool group_mode = false;
    QAction* arm_action = nullptr;
    QAction* autosave_action = nullptr;
    QAction* live_action = nullptr;
    QAction* review_action = nullptr;
    QAction* trigger_action = nullptr;
    bool arm_enabled = false;
    bool autosave_enabled = false;
    bool live_enabled = false;
    bool review_enabled = false;
    bool trigger_enabled = false;
    bool armed = false;
    bool triggered = false;
    // Set while the strip itself changes its actions' enabled states, so that the autosave
    // button follows the main window's autosave action only when someone else changes it.
    bool applying = false;
    // Set from disable_actions to enable_actions: a page's change under way holds the strip off,
    // and the camera's state read meanwhile only updates the buttons kept for enable_actions.
    bool held = false;
    bool page_hold = false;

    QToolButton* tb_arm = nullptr;
    QToolButton* tb_trigger = nullptr;
    QToolButton* tb_live = nullptr;
    QToolButton* tb_review = nullptr;
    QToolButton* tb_autosave = nullptr;
    QString arm_icon_path;
};
