#include "CameraActions.h"

#include "CameraMDI.h"
#include "CameraWindowHost.h"
#include "Logger.h"

#include <QAction>
#include <QEvent>
#include <QHBoxLayout>
#include <QIcon>
#include <QTimer>
#include <QToolButton>

namespace {

constexpr auto kArmIcon = ":/images/armbtn.png";
constexpr auto kDearmIcon = ":/images/dearmbtn.png";
constexpr auto kDetriggerIcon = ":/images/detrigbtn.png";

// Recording-mode word 0xC7B0: long record onto the older camera's drive (bit 31) or long-record
// streaming to a media device (bit 26).
constexpr uint32_t kLongRecordModes = 0x84000000u;

const char* const kActionNames[] = { "action_arm", "action_autosave_enable", "action_trigger", "action_live_mode",
    "action_review_mode" };

bool is_strip_action(const QString& name)
{
    for (const char* known : kActionNames)
        if (name == QLatin1StringView(known))
            return true;
    return false;
}

} // namespace

// The five buttons, left to right, with their texts (translated in this class's context).
const CameraActions::StripButton CameraActions::kButtons[] = {
    { &CameraActions::tb_arm, "tb_arm", kArmIcon, QT_TRANSLATE_NOOP("CameraActions", "Arm"),
        QT_TRANSLATE_NOOP("CameraActions", "Arm"),
        QT_TRANSLATE_NOOP("CameraActions",
            "Arm the camera to start recording, de-arm to stop recording, de-trigger to cancel a trigger "
            "and return to live video.") },
    { &CameraActions::tb_trigger, "tb_trigger", ":/images/trigbtn.png",
        QT_TRANSLATE_NOOP("CameraActions", "Trigger"), QT_TRANSLATE_NOOP("CameraActions", "Trigger"),
        QT_TRANSLATE_NOOP(
            "CameraActions", "Trigger the camera recording will continue until partition finishes.") },
    { &CameraActions::tb_live, "tb_live", ":/images/live_btn.png",
        QT_TRANSLATE_NOOP("CameraActions", "Live Mode"), QT_TRANSLATE_NOOP("CameraActions", "Live Mode"),
        QT_TRANSLATE_NOOP("CameraActions", "Switch the remote app to live view mode.") },
    { &CameraActions::tb_review, "tb_review", ":/images/review_btn.png",
        QT_TRANSLATE_NOOP("CameraActions", "Review Mode"), QT_TRANSLATE_NOOP("CameraActions", "Review Mode"),
        QT_TRANSLATE_NOOP("CameraActions", "Switch the remote app to review mode.") },
    { &CameraActions::tb_autosave, "tb_autosave", nullptr, QT_TRANSLATE_NOOP("CameraActions", "Autosave"),
        QT_TRANSLATE_NOOP("CameraActions", "Autosave Mode"),
        QT_TRANSLATE_NOOP("CameraActions", "Enable autosave mode.") },
};

CameraActions::CameraActions(QWidget* parent)
    : QFrame(parent)
{
    Q_INIT_RESOURCE(camera_window);
    setObjectName(QStringLiteral("CameraActions"));
    setFrameShape(QFrame::NoFrame);
    resize(123, 22);
    auto* layout = new QHBoxLayout(this);
    layout->setObjectName(QStringLiteral("horizontalLayout"));
    layout->setSpacing(2);
    layout->setContentsMargins(0, 0, 0, 0);
    for (const StripButton& row : kButtons) {
        auto* button = new QToolButton(this);
        button->setObjectName(QLatin1StringView(row.name));
        if (row.icon)
            button->setIcon(QIcon(QLatin1StringView(row.icon)));
        layout->addWidget(button);
        this->*row.button = button;
    }
    retranslate();
    QIcon autosave_icon;
    autosave_icon.addFile(QStringLiteral(":/images/AutoSaveBlack.png"), {}, QIcon::Normal, QIcon::Off);
    autosave_icon.addFile(QStringLiteral(":/images/AutoSaveMagenta.png"), {}, QIcon::Normal, QIcon::On);
    tb_autosave->setIcon(autosave_icon);
    tb_autosave->setCheckable(true);
    tb_autosave->setChecked(false);
    arm_icon_path = QLatin1StringView(kArmIcon);
    QTimer::singleShot(10, this, &CameraActions::delayed_init);
}

CameraActions::~CameraActions() = default;

QAction* CameraActions::bound_action(const QToolButton* button) const
{
    for (auto [action, bound] : { std::pair { arm_action, tb_arm }, { autosave_action, tb_autosave },
             { live_action, tb_live }, { review_action, tb_review }, { trigger_action, tb_trigger } })
        if (bound == button)
            return action;
    return nullptr;
}

void CameraActions::retranslate()
{
    setWindowTitle(tr("Actions"));
    for (const StripButton& row : kButtons) {
        QToolButton* button = this->*row.button;
        button->setText(tr(row.text));
        button->setToolTip(tr(row.tip));
        // A button bound to the group's action tells what that action does. The dock that owns
        // the action retranslates it before the change reaches this strip, its child.
        const QAction* action = bound_action(button);
        button->setStatusTip(action ? action->statusTip() : tr(row.status));
    }
}

void CameraActions::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QFrame::changeEvent(event);
}

QToolButton* CameraActions::button_for(const QString& action_name) const
{
    if (action_name == QLatin1StringView("action_arm"))
        return tb_arm;
    if (action_name == QLatin1StringView("action_autosave_enable"))
        return tb_autosave;
    if (action_name == QLatin1StringView("action_trigger"))
        return tb_trigger;
    if (action_name == QLatin1StringView("action_live_mode"))
        return tb_live;
    if (action_name == QLatin1StringView("action_review_mode"))
        return tb_review;
    return nullptr;
}

void CameraActions::bind(QToolButton* button, QAction* action)
{
    connect(button, &QToolButton::clicked, action, &QAction::triggered, Qt::UniqueConnection);
}

void CameraActions::delayed_init()
{
    CameraWindowHost* host = CameraWindowHost::instance();
    if (!host || group_mode)
        return;
    const QList<QAction*> menu_actions = host->camera_menu_actions();
    for (QAction* action : menu_actions) {
        QToolButton* button = button_for(action->objectName());
        if (!button)
            continue;
        addAction(action);
        bind(button, action);
        if (button == tb_autosave) {
            // The main window decides whether autosave may be switched, and may do so after the
            // strip has applied a state: the button follows the action, never lagging behind it.
            // Held (a page's change or a write list under way), the strip of the camera the main
            // window reflects keeps that word for enable_actions and the action stays off: the main
            // window reflects each state the camera reports meanwhile, and its entry must not be
            // clicked in the middle of it. (The action is shared by every camera window: another
            // window's held strip leaves it alone.)
            connect(action, &QAction::changed, this, [this, action] {
                if (applying || group_mode)
                    return;
                tb_autosave->setEnabled(action->isEnabled());
                CameraWindowHost* host = CameraWindowHost::instance();
                QWidget* active = host ? host->get_active_camera() : nullptr;
                if (held && action->isEnabled() && active && active->isAncestorOf(this)) {
                    applying = true;
                    action->setEnabled(false);
                    applying = false;
                }
            });
        }
    }
}

CameraActions::Values CameraActions::values_for(uint32_t state, uint32_t rec_status, uint32_t ltr_mode)
{
    Values v;
    switch (state) {
    case 0: // idle
    case 16: // snapshot
    case 64: // de-arming
    case 0x80000000u: // shutdown
        break;
    case 1: // live video
        // A finished long record leaves its recording saved on the media (status 1): arming
        // starts the next one (appended, or after the data-loss question of the arming check).
        // In image memory a saved recording held in live (an autosave run de-armed without
        // keeping its session) is reviewed first: from there it is freed, or armed over after
        // the data-loss question, and nothing erases it unasked.
        v.arm = rec_status == 0 || rec_status == 3 || (rec_status == 1 && (ltr_mode & kLongRecordModes) != 0);
        v.autosave = true;
        v.review = rec_status == 3 || (rec_status == 1 && (ltr_mode & kLongRecordModes) == 0);
        v.trigger = true;
        break;
    case 2: // armed
        v.arm = v.trigger = v.armed = true;
        break;
    case 4: // triggered
        v.arm = v.triggered = true;
        v.trigger = (ltr_mode & 0x84000000u) != 0 && (ltr_mode & 0x30000000u) != 0;
        break;
    case 8: // review
        v.arm = v.live = true;
        break;
    case 32: // autosave
        v.arm = true;
        break;
    default:
        KX_LOG_ERROR() << "void CameraActions::reflect_camera_state(uint32_t, uint32_t, uint32_t)"
                       << "What?! Wrong camera state:" << QStringLiteral("0x%1").arg(state, 0, 16);
        break;
    }
    return v;
}

void CameraActions::reflect_camera_state(uint32_t state, uint32_t rec_status, uint32_t ltr_mode)
{
    Values v = values_for(state, rec_status, ltr_mode);
    if (group_mode) {
        // A button stays enabled only when every camera of the group allows it.
        arm_enabled = arm_enabled && v.arm;
        autosave_enabled = autosave_enabled && v.autosave;
        live_enabled = live_enabled && v.live;
        review_enabled = review_enabled && v.review;
        trigger_enabled = trigger_enabled && v.trigger;
        armed = armed || v.armed;
        triggered = triggered || v.triggered;
        return;
    }
    if (held) {
        // Remembered for enable_actions; the actions stay off. The autosave action is off through
        // this strip itself, so its button keeps what it had.
        tb_arm->setEnabled(v.arm);
        tb_live->setEnabled(v.live);
        tb_review->setEnabled(v.review);
        tb_trigger->setEnabled(v.trigger);
        set_arm_icon(v.armed, v.triggered);
        return;
    }
    CameraWindowHost* host = CameraWindowHost::instance();
    QAction* main_autosave = host ? host->action(QStringLiteral("action_autosave_enable")) : nullptr;
    v.autosave = main_autosave && main_autosave->isEnabled();
    applying = true;
    for (QAction* action : actions()) {
        const QString name = action->objectName();
        if (name == QLatin1StringView("action_arm"))
            action->setEnabled(v.arm);
        else if (name == QLatin1StringView("action_autosave_enable"))
            action->setEnabled(v.autosave);
        else if (name == QLatin1StringView("action_trigger"))
            action->setEnabled(v.trigger);
        else if (name == QLatin1StringView("action_live_mode"))
            action->setEnabled(v.live);
        else if (name == QLatin1StringView("action_review_mode"))
            action->setEnabled(v.review);
    }
    tb_arm->setEnabled(v.arm);
    tb_autosave->setEnabled(v.autosave);
    tb_live->setEnabled(v.live);
    tb_review->setEnabled(v.review);
    tb_trigger->setEnabled(v.trigger);
    for (auto [action, button] : { std::pair { arm_action, tb_arm }, { autosave_action, tb_autosave },
             { live_action, tb_live }, { review_action, tb_review }, { trigger_action, tb_trigger } })
        if (action)
            action->setEnabled(button->isEnabled());
    applying = false;
    set_arm_icon(v.armed, v.triggered);
}

void CameraActions::set_arm_icon(bool is_armed, bool is_triggered)
{
    arm_icon_path = QLatin1StringView(is_armed ? kDearmIcon : is_triggered ? kDetriggerIcon : kArmIcon);
    tb_arm->setIcon(QIcon(arm_icon_path));
}

void CameraActions::disable_actions()
{
    held = true;
    applying = true;
    for (QAction* action : actions())
        action->setEnabled(false);
    for (QAction* action : { arm_action, autosave_action, live_action, review_action, trigger_action })
        if (action)
            action->setEnabled(false);
    applying = false;
    setEnabled(false);
}

void CameraActions::hold_actions(bool hold)
{
    if (hold) {
        page_hold = true;
        disable_actions();
        return;
    }
    if (!page_hold)
        return;
    page_hold = false;
    enable_actions();
}

void CameraActions::enable_actions()
{
    if (page_hold)
        return;
    held = false;
    setEnabled(true);
    applying = true;
    for (QAction* action : actions()) {
        QToolButton* button = button_for(action->objectName());
        if (button && is_strip_action(action->objectName()))
            action->setEnabled(!button->testAttribute(Qt::WA_ForceDisabled));
    }
    for (auto [action, button] : { std::pair { arm_action, tb_arm }, { autosave_action, tb_autosave },
             { live_action, tb_live }, { review_action, tb_review }, { trigger_action, tb_trigger } })
        if (action)
            action->setEnabled(!button->testAttribute(Qt::WA_ForceDisabled));
    applying = false;
}

void CameraActions::bind_action(QAction*& bound, QToolButton* button, QAction* action)
{
    bound = action;
    addAction(action);
    button->setStatusTip(action->statusTip());
    bind(button, action);
}

void CameraActions::set_arm_action(QAction* action) { bind_action(arm_action, tb_arm, action); }
void CameraActions::set_autosave_action(QAction* action) { bind_action(autosave_action, tb_autosave, action); }
void CameraActions::set_live_action(QAction* action) { bind_action(live_action, tb_live, action); }
void CameraActions::set_review_action(QAction* action) { bind_action(review_action, tb_review, action); }
void CameraActions::set_trigger_action(QAction* action) { bind_action(trigger_action, tb_trigger, action); }

void CameraActions::clear_actions()
{
    group_mode = true;
    for (QToolButton* button : { tb_arm, tb_autosave, tb_live, tb_review, tb_trigger }) {
        button->setEnabled(false);
        disconnect(button, nullptr, nullptr, nullptr);
    }
    const QList<QAction*> own = actions();
    for (QAction* action : own) {
        disconnect(action, nullptr, this, nullptr);
        removeAction(action);
    }
}

bool CameraActions::enable_all()
{
    arm_enabled = autosave_enabled = live_enabled = review_enabled = trigger_enabled = true;
    armed = triggered = false;
    return true;
}

void CameraActions::set_autosave_checked(bool checked)
{
    tb_autosave->setChecked(checked);
}

void CameraActions::update_controls()
{
    // No camera state enables both live and review: this is enable_all without any camera.
    if (arm_enabled && live_enabled && review_enabled && trigger_enabled)
        arm_enabled = autosave_enabled = live_enabled = review_enabled = trigger_enabled = armed = triggered = false;
    tb_arm->setEnabled(arm_enabled);
    tb_autosave->setEnabled(autosave_enabled);
    tb_live->setEnabled(live_enabled);
    tb_review->setEnabled(review_enabled);
    tb_trigger->setEnabled(trigger_enabled);
    for (auto [action, enabled] : { std::pair { arm_action, arm_enabled }, { autosave_action, autosave_enabled },
             { live_action, live_enabled }, { review_action, review_enabled }, { trigger_action, trigger_enabled } })
        if (action)
            action->setEnabled(enabled);
    set_arm_icon(armed, triggered);
}

#include "moc_CameraActions.cpp"
