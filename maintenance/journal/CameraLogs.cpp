/*
 * Shows one camera's journalctl output in a dock and runs the query anew when a filter, level or
 * range control changes. initializeCameraLog resets the controls and attaches a camera;
 * restartCameraLog then clears the view, setCamera opens a local or remote KxJournalCtl, and
 * requestLogData turns the controls into its arguments. Output returns through queued signals, is
 * cut into whole lines, waits in backlog and enters the view in short slices driven by a timer.
 * Control handlers go through restartIfLive, so liveLog decides whether a change starts a query.
 * attachedCameraPtr is not owned; journalCtl is, and closeJournal frees it.
 */
#include "CameraLogs.h"

#include "CameraAsker.h"
#include "CameraLogSearchDialog.h"
#include "CameraMDI.h"
#include "JournalDialogAsker.h"
#include "JournalLogin.h"
#include "KxJournalCtl.h"
#include "Logger.h"
#include "NestedLoopGuard.h"
#include "kxPlainTextEdit.h"

#include <QAction>
#include <QCoreApplication>
#include <QActionGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDateEdit>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextStream>
#include <QTimer>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace {

constexpr auto kLogsSetCamera = "bool CameraLogs::setCamera(CameraMDI*)";

// Accepts null because callers trace their arguments before checking them.
QString logs_ip_text(const CameraMDI* camera)
{
    return camera ? camera->get_ip_string() : QStringLiteral("Null");
}

QDateTime logs_now()
{
    return QDateTime::currentDateTime();
}

} // namespace

void Ui::CameraLogDock::setupUi(QDockWidget* dock)
{
    if (dock->objectName().isEmpty())
        dock->setObjectName(QStringLiteral("CameraLogDock"));
    dock->resize(883, 409);
    dock->setAllowedAreas(Qt::TopDockWidgetArea | Qt::BottomDockWidgetArea);
    // Returns the widget with its own type, so creating, naming and storing it fit in one
    // expression.
    auto named = [](auto* widget, const char* name) {
        widget->setObjectName(QString::fromLatin1(name));
        return widget;
    };
    auto* contents = new QWidget(dock);
    auto* layout = new QVBoxLayout(contents);

    range_grp = named(new QGroupBox(tr("Range"), contents), "range_grp");
    // The check mark in the title serves as a fold switch: doRangeGroupSelect hides the contents
    // when it is cleared.
    range_grp->setCheckable(true);
    range_grp->setChecked(true);
    auto* range = new QHBoxLayout(range_grp);
    range->setContentsMargins(range->contentsMargins().left(), 9, range->contentsMargins().right(), 9);
    rb_range_by_day = named(new QRadioButton(tr("Use Days"), range_grp), "rb_range_by_day");
    sp_log_range_days = named(new QSpinBox(range_grp), "sp_log_range_days");
    sp_log_range_days->setMaximum(31);
    rb_range_by_date = named(new QRadioButton(tr("Use Dates"), range_grp), "rb_range_by_date");
    lbl_range_start = named(new QLabel(tr("Starting:"), range_grp), "lbl_range_start");
    de_range_start = named(new QDateEdit(range_grp), "de_range_start");
    de_range_start->setCalendarPopup(true);
    te_range_start = named(new QTimeEdit(range_grp), "te_range_start");
    lbl_range_end = named(new QLabel(tr("Ending:"), range_grp), "lbl_range_end");
    de_range_end = named(new QDateEdit(range_grp), "de_range_end");
    de_range_end->setCalendarPopup(true);
    te_range_end = named(new QTimeEdit(range_grp), "te_range_end");
    pb_sync_end_to_now = named(new QPushButton(tr("Sync To Now"), range_grp), "pb_sync_end_to_now");
    // The order of this list is the order on screen, from left to right. The element type is
    // spelled out because the widgets have different classes.
    for (QWidget* w : std::initializer_list<QWidget*> { rb_range_by_day, sp_log_range_days, rb_range_by_date,
             lbl_range_start, de_range_start, te_range_start, lbl_range_end, de_range_end, te_range_end,
             pb_sync_end_to_now })
        range->addWidget(w);
    range->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    layout->addWidget(range_grp);

    grp_filter_options = named(new QGroupBox(tr("System Log Options"), contents), "grp_filter_options");
    grp_filter_options->setCheckable(true);
    grp_filter_options->setChecked(true);
    auto* options = new QHBoxLayout(grp_filter_options);
    cb_follow_log = named(new QCheckBox(tr("Real-time"), grp_filter_options), "cb_follow_log");
    cb_follow_log->setToolTip(tr("Check if want real-time log entries to continue to display."));
    cb_filter_none = named(new QCheckBox(tr("All Entries"), grp_filter_options), "cb_filter_none");
    cb_filter_selvane = named(new QCheckBox(tr("Selvane"), grp_filter_options), "cb_filter_selvane");
    cb_filter_csrv = named(new QCheckBox(tr("Camera"), grp_filter_options), "cb_filter_csrv");
    lbl_log_level = named(new QLabel(tr("Log Level:"), grp_filter_options), "lbl_log_level");
    dd_log_levels = named(new QComboBox(grp_filter_options), "dd_log_levels");
    dd_log_levels->setMinimumWidth(175);
    cb_wrap_lines = named(new QCheckBox(tr("Word Wrap"), grp_filter_options), "cb_wrap_lines");
    pb_search_log = named(new QPushButton(tr("Search Log..."), grp_filter_options), "pb_search_log");
    pb_search_log->setShortcut(QKeySequence(QStringLiteral("Ctrl+F")));
    pb_save_log = named(new QPushButton(tr("&Save Log..."), grp_filter_options), "pb_save_log");
    // Comes after the text, whose & would otherwise leave Alt+S as the shortcut.
    pb_save_log->setShortcut(QKeySequence(QStringLiteral("Ctrl+S")));
    options->addWidget(cb_follow_log);
    options->addWidget(cb_filter_none);
    options->addWidget(cb_filter_selvane);
    options->addWidget(cb_filter_csrv);
    options->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    auto* level = new QHBoxLayout;
    level->addWidget(lbl_log_level);
    level->addWidget(dd_log_levels);
    options->addLayout(level);
    options->addWidget(cb_wrap_lines);
    options->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    options->addWidget(pb_search_log);
    options->addWidget(pb_save_log);
    layout->addWidget(grp_filter_options);

    eb_log_info = named(new kxPlainTextEdit(contents), "eb_log_info");
    eb_log_info->setReadOnly(true);
    layout->addWidget(eb_log_info);
    dock->setWidget(contents);
    dock->setWindowTitle(tr("System Logs"));
}

CameraLogs::CameraLogs(QWidget* parent)
    : QDockWidget(parent)
{
    ui.setupUi(this);
    // The position of an entry is its journal priority: requestLogData passes the current index to
    // -p, so the order must stay 0 to 7.
    for (int level = 0; level <= 7; ++level)
        ui.dd_log_levels->addItem(logLevelName(level));
    // Adding the first item selects it; -1 takes that back until initializeCameraLog chooses a
    // level.
    ui.dd_log_levels->setCurrentIndex(-1);
    // Needs the finished form, since the menu entries take their texts and check marks from its
    // widgets.
    initializeContextMenus();

    // clicked, and activated for the combo box, come from the operator only. Code can therefore
    // call setChecked or setCurrentIndex without starting a query.
    connect(ui.range_grp, &QGroupBox::clicked, this, &CameraLogs::doRangeGroupSelect);
    connect(ui.grp_filter_options, &QGroupBox::clicked, this, &CameraLogs::doOptionGroupSelect);
    connect(ui.rb_range_by_day, &QRadioButton::clicked, this, &CameraLogs::doByDaySelect);
    connect(ui.rb_range_by_date, &QRadioButton::clicked, this, &CameraLogs::doByDateSelect);
    connect(ui.cb_follow_log, &QCheckBox::clicked, this, &CameraLogs::doFollowLog);
    connect(ui.cb_filter_selvane, &QCheckBox::clicked, this, &CameraLogs::doSelvaneFilterSelect);
    connect(ui.cb_filter_csrv, &QCheckBox::clicked, this, &CameraLogs::doCameraServerFilterSelect);
    connect(ui.cb_filter_none, &QCheckBox::clicked, this, &CameraLogs::doNoFilterSelect);
    connect(ui.cb_wrap_lines, &QCheckBox::clicked, this, &CameraLogs::doWrapLines);
    // Unlike clicked, these signals also fire when code changes the value. Code that sets these
    // edits blocks their signals or makes sure that liveLog is off.
    connect(ui.sp_log_range_days, &QSpinBox::valueChanged, this, &CameraLogs::updateDayRange);
    connect(ui.de_range_start, &QDateEdit::dateChanged, this, &CameraLogs::updateDateTimeRange);
    connect(ui.de_range_end, &QDateEdit::dateChanged, this, &CameraLogs::updateDateTimeRange);
    connect(ui.te_range_start, &QTimeEdit::timeChanged, this, &CameraLogs::updateDateTimeRange);
    connect(ui.te_range_end, &QTimeEdit::timeChanged, this, &CameraLogs::updateDateTimeRange);
    connect(ui.pb_sync_end_to_now, &QPushButton::clicked, this, &CameraLogs::doSyncEndDateTimeToNow);
    connect(ui.dd_log_levels, &QComboBox::activated, this, &CameraLogs::doLogLevelChanged);
    connect(ui.pb_search_log, &QPushButton::clicked, this, &CameraLogs::doSearch);
    connect(ui.pb_save_log, &QPushButton::clicked, this, &CameraLogs::doSave);
    // Beyond this number the view drops its oldest lines by itself.
    ui.eb_log_info->setMaximumBlockCount(SCROLL_BACK_LINES);
    // A single shot of 0 ms fires once the event loop is reached again, so input and painting get
    // their turn between two slices. It must exist before anything calls appendLines or
    // clearBacklog, which use it unchecked.
    append_timer = new QTimer(this);
    append_timer->setSingleShot(true);
    append_timer->setInterval(0);
    connect(append_timer, &QTimer::timeout, this, [this] { appendBacklog(false); });
    hide();
    setFloating(false);
}

CameraLogs::~CameraLogs()
{
    // Ends the session while the dock's members still exist, as closeJournal works on them.
    closeJournal();
    KX_LOG_TRACE() << "Destructing CameraLogs Docking Widget.";
    // Deleting null does nothing, so no open search needs no check. A deleted dialog leaves the
    // dock's list of children, so Qt does not delete it a second time.
    delete searchDialog.data();
}

// Gives the name for a journal priority, where 0 is the most urgent. Any number outside 0 to 6
// reads as Debug.
QString CameraLogs::logLevelName(int level)
{
    switch (level) {
    case 0:
        return tr("Emergency");
    case 1:
        return tr("Alert");
    case 2:
        return tr("Critical");
    case 3:
        return tr("Error");
    case 4:
        return tr("Warning");
    case 5:
        return tr("Notice");
    case 6:
        return tr("Informational");
    default:
        return tr("Debug");
    }
}

bool CameraLogs::isSelvaneFilter() const
{
    return ui.cb_filter_selvane->isChecked();
}

bool CameraLogs::isCameraServerFilter() const
{
    return ui.cb_filter_csrv->isChecked();
}

bool CameraLogs::isNoFilter() const
{
    return ui.cb_filter_none->isChecked();
}

bool CameraLogs::isAttachedCamera(CameraMDI* camera) const
{
    // The first test matters when nothing is attached: without it, null would compare equal to
    // null and count as attached.
    return camera && camera == attachedCameraPtr;
}

// Returns true only when a session was opened. The controls are reset before the camera is
// checked, so null or a Vardo camera leaves them at their defaults and attachedCameraPtr as it
// was.
bool CameraLogs::initializeCameraLog(CameraMDI* cameraToAttach)
{
    constexpr auto kSignature = "bool CameraLogs::initializeCameraLog(CameraMDI*)";
    KX_LOG_TRACE() << kSignature << "cameraToAttach:" << logs_ip_text(cameraToAttach)
                   << "attachedCameraPtr:" << logs_ip_text(attachedCameraPtr);
    ui.cb_filter_selvane->setChecked(false);
    ui.cb_filter_csrv->setChecked(false);
    ui.cb_filter_none->setChecked(true);
    ui.pb_save_log->setEnabled(false);
    ui.sp_log_range_days->setRange(1, 365);
    ui.sp_log_range_days->setValue(1);
    // Sets the field and the combo box directly instead of calling doLogLevelChanged, which would
    // end in a restart. Level 7 lets every priority through.
    logLevel = 7;
    setLogLevel(7);
    ui.cb_follow_log->setChecked(true);
    rangeByDay = true;
    updateRangeControls();
    {
        // the range is set afresh below; no query for the previous camera in between
        const bool was_live = liveLog;
        // doSyncEndDateTimeToNow ends in restartIfLive, which does nothing while this is false.
        liveLog = false;
        doSyncEndDateTimeToNow();
        updateDateTimeForDayRange();
        liveLog = was_live;
    }
    ui.rb_range_by_day->setChecked(true);
    ui.rb_range_by_date->setChecked(false);
    if (!cameraToAttach) {
        KX_LOG_ERROR() << kSignature << "Camera provided was a nullptr!";
        return false;
    }
    if (cameraToAttach->is_vardo()) {
        KX_LOG_ERROR() << kSignature << "Saving journalctl logs is not available for Vardo cameras.";
        return false;
    }
    attachedCameraPtr = cameraToAttach;
    // a window that goes away detaches itself, whoever else remembers to
    disconnect(attachedClosing);
    // The lambda carries its own camera pointer, and removeCameraLog compares it with the attached
    // one, so a signal from any other camera changes nothing.
    attachedClosing = connect(
        cameraToAttach, &CameraMDI::closing, this, [this, cameraToAttach] { removeCameraLog(cameraToAttach); });
    // Set before the login and kept if that fails, so the next change of an option tries the same
    // camera again.
    liveLog = true;
    const bool result = restartCameraLog();
    // Hooked once: a second connection would run the slot twice for each switch. If the signal is
    // not found, the next call of initializeCameraLog looks again.
    if (!activeCameraHooked) {
        QWidget* main = parentWidget() ? parentWidget()->window() : nullptr;
        // The main window's class is not known here, so the signal is looked up by its signature.
        // Checking first spares Qt's warning about a missing signal in windows that lack it.
        if (main && main->metaObject()->indexOfSignal("active_child_changed(QMdiSubWindow*)") >= 0) {
            connect(main, SIGNAL(active_child_changed(QMdiSubWindow*)), this,
                SLOT(doActiveCameraChanged(QMdiSubWindow*)));
            activeCameraHooked = true;
        }
    }
    return result;
}

// Detaches the given camera if it is the attached one and ignores any other, so callers need not
// check. The view and the backlog are left alone: what has arrived can still be read, searched and
// saved.
void CameraLogs::removeCameraLog(CameraMDI* camera_ptr)
{
    KX_LOG_TRACE() << "void CameraLogs::removeCameraLog(CameraMDI*)" << "camera_ptr:" << logs_ip_text(camera_ptr)
                   << "attachedCameraPtr:" << logs_ip_text(attachedCameraPtr);
    if (!camera_ptr || camera_ptr != attachedCameraPtr)
        return;
    // Goes off first, so that no control change can start a query while the session is being taken
    // down.
    liveLog = false;
    closeJournal();
    disconnect(attachedClosing);
    attachedCameraPtr = nullptr;
}

void CameraLogs::doActiveCameraChanged(QMdiSubWindow* window)
{
    // A closed dock (or one never shown, after a refused login) follows nothing and logs in nowhere;
    // shown again, it follows the active camera.
    if (isHidden())
        return;
    auto* camera = window ? qobject_cast<CameraMDI*>(window->widget()) : nullptr;
    // Other kinds of window, Vardo cameras and the camera already shown leave the running log as
    // it is.
    if (!camera || camera->is_vardo() || camera == attachedCameraPtr || !attachedCameraPtr)
        return;
    KX_LOG_TRACE() << "void CameraLogs::doActiveCameraChanged(QMdiSubWindow*)" << "new_camera:"
                   << logs_ip_text(camera) << "attachedCameraPtr:" << logs_ip_text(attachedCameraPtr);
    // Has to come before initializeCameraLog, because it clears liveLog. Otherwise resetting the
    // day count there, say from 5 to 1, would fire valueChanged and query the old camera once
    // more.
    removeCameraLog(attachedCameraPtr);
    initializeCameraLog(camera);
}

// Drops all that belongs to the previous run, then opens a session and asks for data. For a remote
// camera each restart goes through openRemote again. The result says whether the session opened; a
// journalctl that fails to run shows only as text in the view.
bool CameraLogs::restartCameraLog()
{
    ui.eb_log_info->setUpdatesEnabled(false);
    ui.eb_log_info->clear();
    ui.eb_log_info->clearBookmarks();
    ui.eb_log_info->setUpdatesEnabled(true);
    // An unfinished line of the old run would otherwise be joined to the first line of the new
    // one.
    lines.clear();
    clearBacklog();
    ui.eb_log_info->setLineWrapMode(wrapLines ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    ui.pb_save_log->setEnabled(false);
    resetContextMenu();
    const bool ok = setCamera(attachedCameraPtr);
    if (ok)
        requestLogData();
    return ok;
}

// The common last step of the control handlers; without it they would query while no log is
// attached.
void CameraLogs::restartIfLive()
{
    if (liveLog)
        restartCameraLog();
}

// Replaces the current session by one for the given camera and returns whether it can be used. On
// failure the reason is put in the view and journalCtl is null again.
bool CameraLogs::setCamera(CameraMDI* camera)
{
    KX_LOG_TRACE() << kLogsSetCamera << (camera ? camera->get_ip_string() : QStringLiteral("Local Camera"));
    // Comes before the checks, so a refused camera ends the old session too. It also leaves
    // journalCtl null during the login, where removeCameraLog may run.
    closeJournal();
    if (!camera || camera->is_vardo()) {
        const QString message = !camera
            ? QStringLiteral("%1 Received Null Camera Pointer.").arg(QLatin1String(kLogsSetCamera))
            : QStringLiteral("%1 Saving journalctl log is not available for Vardo cameras.").arg(QLatin1String(kLogsSetCamera));
        if (camera)
            KX_LOG_ERROR() << message;
        setWindowTitle(tr("System Logs"));
        ui.eb_log_info->appendPlainText(message);
        return false;
    }
    attachedCameraPtr = camera;
    QString title;
    // The login may ask (password, host key) and tell why it failed: the camera window may go
    // meanwhile, and then nothing more of it is used.
    NestedLoopGuard guard(camera);
    if (!camera->is_local()) {
        title = tr("%1 For %2 [%3]").arg(tr("System Logs"), camera->get_camera_name(), camera->get_ip_string());
        journalCtl = JournalLogin::openRemote(this, camera->get_ip_string(), JournalDialogAsker::current(this));
        // If the camera was detached during the login, removeCameraLog found journalCtl still null
        // and closed nothing. The object that openRemote has returned since is therefore closed
        // here, and camera is not touched again.
        if (guard.gone()) {
            closeJournal();
            return false;
        }
    } else {
        title = tr("%1 For %2 [local]").arg(tr("System Logs"), camera->get_camera_name());
        journalCtl = new KxJournalCtl(this);
    }
    // Dereferenced without a check: openRemote has to return an object even for a failed login,
    // and that object carries the error.
    if (journalCtl->isValid()) {
        // Queued, so the slots run from the event loop and not inside the call that emits. Both
        // signals take the same way, which keeps commandEnded behind the data emitted before it.
        connect(journalCtl, &KxJournalCtl::dataAvailable, this, &CameraLogs::updateLogData, Qt::QueuedConnection);
        connect(journalCtl, &KxJournalCtl::commandEnded, this, &CameraLogs::commandEnded, Qt::QueuedConnection);
        setWindowTitle(title);
        return true;
    }
    const QString message = QStringLiteral("%1 JournalCtl object was not created successfully.").arg(QLatin1String(kLogsSetCamera));
    KX_LOG_DEBUG() << message;
    // The error text, and the login failure below, have to be read before closeJournal deletes the
    // object that holds them.
    ui.eb_log_info->appendPlainText(journalCtl->errorString());
    // The dock is not shown after a failed login: the operator is told why, and what to do.
    if (journalCtl->isRemote()) {
        const QString reason = JournalLogin::failureText(
            journalCtl->loginFailure(), camera->get_camera_name(), camera->get_ip_string());
        // An empty reason means there is nothing to tell, so no message appears.
        if (!reason.isEmpty()) {
            KX_LOG_WARN() << kLogsSetCamera << reason;
            if (JournalAsker* asker = JournalDialogAsker::current(this))
                asker->tell_failure(tr("System Logs"), reason);
        }
    }
    // Does nothing if the camera's removal has already closed the session while the message was
    // up. The title was put together earlier, so camera is not needed from here on.
    closeJournal();
    setWindowTitle(title);
    ui.eb_log_info->appendPlainText(message);
    return false;
}

// Turns the controls into one journalctl command and starts it. It reads the widgets, not logLevel
// or rangeByDay, so the widgets have to be up to date before a restart.
void CameraLogs::requestLogData()
{
    if (!journalCtl) {
        KX_LOG_DEBUG() << "void CameraLogs::requestLogData()" << "Missing journal control object!";
        return;
    }
    journalCtl->setFollow(ui.cb_follow_log->isChecked());
    journalCtl->setUseSudo(true);
    QStringList identifiers;
    if (ui.cb_filter_selvane->isChecked())
        identifiers << QStringLiteral("Selvane");
    if (ui.cb_filter_csrv->isChecked())
        identifiers << QStringLiteral("camera_server");
    // No identifier means no restriction. That is how All Entries works; its box is not read here.
    if (!identifiers.isEmpty())
        journalCtl->setIdentifiers(identifiers);
    // The stamp contains a space. Quotes keep it one word in a remote command line, while a local
    // argument list is split already and would pass the quotes on as part of the value.
    const bool quote = journalCtl->isRemote();
    auto stamp = [quote](const QDate& date, const QTime& time) {
        // Both ends are cut to the whole minute: 14:07:42 is sent as 14:07:00.
        const QString text = QDateTime(date, time).toString(QStringLiteral("yyyy-MM-dd hh:mm:00"));
        return quote ? QLatin1Char('"') + text + QLatin1Char('"') : text;
    };
    // The level is an upper bound on the priority number: Warning is index 4, so -p 4 brings
    // priorities 0 to 4.
    QStringList args { QStringLiteral("-a"), QStringLiteral("-p"), QString::number(ui.dd_log_levels->currentIndex()),
        QStringLiteral("--since=") + stamp(ui.de_range_start->date(), ui.te_range_start->time()) };
    // A followed log has no end, so the end of the range counts only without Real-time.
    if (!ui.cb_follow_log->isChecked())
        args << QStringLiteral("--until=") + stamp(ui.de_range_end->date(), ui.te_range_end->time());
    KX_LOG_TRACE() << "[Factory Save Log Command][journalctl " << args << "]";
    journalCtl->setArguments(args);
    lines.clear();
    clearBacklog();
    if (!journalCtl->run())
        ui.eb_log_info->appendPlainText(journalCtl->errorString());
}

// Only queues the text; the view is not touched until the timer fires, so a burst of output costs
// little here.
void CameraLogs::appendLines(const QString& text)
{
    backlog.add(text);
    // A high-water mark: it grows with the longest backlog seen and is not lowered when the
    // backlog is emptied.
    most_backlog_lines = std::max(most_backlog_lines, backlog.lines());
    // If the timer is already armed, the coming slice will take this text as well.
    if (!append_timer->isActive())
        append_timer->start();
}

// Moves text from the backlog into the view. With all set it goes on until nothing is left, as
// doSave needs; otherwise it stops after the first piece that ends past APPEND_SLICE_MS and leaves
// the rest to the timer.
void CameraLogs::appendBacklog(bool all)
{
    // Happens when doSave has drained the backlog while the timer was still armed.
    if (backlog.isEmpty())
        return;
    QElapsedTimer slice;
    slice.start();
    // Painting is held back so that a slice costs one repaint, not one per piece.
    ui.eb_log_info->setUpdatesEnabled(false);
    // The test comes last, so each call moves at least one piece and the backlog shrinks however
    // slow the view is.
    do {
        ui.eb_log_info->appendPlainText(backlog.takePiece());
    } while (!backlog.isEmpty() && (all || slice.elapsed() < APPEND_SLICE_MS));
    trimScrollBack();
    ui.eb_log_info->setUpdatesEnabled(true);
    // restartCameraLog disables the button; the first text to arrive makes saving possible again.
    if (!ui.pb_save_log->isEnabled())
        ui.pb_save_log->setEnabled(true);
    if (!backlog.isEmpty())
        append_timer->start();
}

void CameraLogs::trimScrollBack()
{
    // the block count is the view's own bound; the characters are bounded here, whole lines at a time
    QTextDocument* doc = ui.eb_log_info->document();
    const qsizetype excess = doc->characterCount() - SCROLL_BACK_CHARS;
    if (excess <= 0)
        return;
    qsizetype removed = 0;
    int blocks = 0;
    // Counts whole lines from the top until they cover the excess. With 250 characters too many
    // and lines of 100, the sum goes 100, 200, 300 and the loop ends at 3 blocks. The last block
    // is never counted, so a single huge line stays even if it alone is over the bound.
    for (QTextBlock block = doc->firstBlock(); block.isValid() && block != doc->lastBlock() && removed < excess;
         block = block.next()) {
        // The length includes the block's separator, just as characterCount() does, so the two can
        // be compared.
        removed += block.length();
        ++blocks;
    }
    // A cursor of its own does the removal; the view's cursor is not moved to the top by it.
    QTextCursor cursor(doc);
    cursor.movePosition(QTextCursor::Start);
    // Selects from the start of the text to the start of the first line that is kept, line breaks
    // included.
    cursor.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor, blocks);
    cursor.removeSelectedText();
}

void CameraLogs::clearBacklog()
{
    backlog.clear();
    // Stopped as well, so no slice stays scheduled for text that is gone.
    append_timer->stop();
}

// A chunk may end in the middle of a line. The open end stays in lines until a later chunk
// completes it, and only complete lines go on to the view.
void CameraLogs::updateLogData(const QString& log_data)
{
    QString complete;
    if (lines.take(log_data, &complete))
        appendLines(complete);
}

void CameraLogs::commandEnded()
{
    // The last output may lack a line break; without this flush it would stay in lines and never
    // be shown.
    if (lines.hasPending())
        appendLines(lines.flush());
}

// May be called at any time, also twice, since null means there is nothing to close. The object is
// deleted at once, so this must not run inside a call that journalCtl itself is making; the queued
// connections in setCamera see to that.
void CameraLogs::closeJournal()
{
    if (!journalCtl)
        return;
    // Cut off first, so that nothing close() emits can reach the dock.
    journalCtl->disconnect(this);
    journalCtl->close();
    delete journalCtl;
    journalCtl = nullptr;
}

// ---- options -------------------------------------------------------------------------------------

void CameraLogs::doFollowLog()
{
    // Following is part of the command, so a change needs a new run.
    restartIfLive();
}

void CameraLogs::doSelvaneFilterSelect()
{
    // A named filter and All Entries exclude each other. setChecked emits no clicked, so
    // doNoFilterSelect does not run in return.
    if (ui.cb_filter_selvane->isChecked())
        ui.cb_filter_none->setChecked(false);
    restartIfLive();
}

void CameraLogs::doCameraServerFilterSelect()
{
    if (ui.cb_filter_csrv->isChecked())
        ui.cb_filter_none->setChecked(false);
    restartIfLive();
}

void CameraLogs::doNoFilterSelect()
{
    // Clearing All Entries turns both named filters on, so that the operator has a selection to
    // narrow down.
    if (ui.cb_filter_none->isChecked()) {
        ui.cb_filter_selvane->setChecked(false);
        ui.cb_filter_csrv->setChecked(false);
    } else {
        ui.cb_filter_selvane->setChecked(true);
        ui.cb_filter_csrv->setChecked(true);
    }
    restartIfLive();
}

// Combo box and context menu both end here. Choosing the present level again also fires activated,
// and is ignored to spare a restart.
void CameraLogs::doLogLevelChanged(int index)
{
    if (index == logLevel)
        return;
    logLevel = index;
    // Coming from the menu, the combo box still shows the old level. It has to change before the
    // restart, because requestLogData reads the combo box.
    if (ui.dd_log_levels->currentIndex() != index)
        setLogLevel(index);
    restartIfLive();
}

void CameraLogs::doLogLevelMenuChanged(QObject* obj_ptr)
{
    // The actions were appended in level order, so an action's position is its level.
    doLogLevelChanged(static_cast<int>(logLevelActions.indexOf(qobject_cast<QAction*>(obj_ptr))));
}

void CameraLogs::doLogFilterMenuChanged(QObject* obj_ptr)
{
    auto* action = qobject_cast<QAction*>(obj_ptr);
    const bool checked = action && action->isChecked();
    // The cases are positions in logFilterActions: 0 real-time, 1 all entries, 2 Selvane, 3
    // camera. The box is set by code, which emits no clicked, so its handler is called here by
    // hand.
    switch (logFilterActions.indexOf(action)) {
    case 0:
        ui.cb_follow_log->setChecked(checked);
        restartIfLive();
        break;
    case 2:
        ui.cb_filter_selvane->setChecked(checked);
        doSelvaneFilterSelect();
        break;
    case 3:
        ui.cb_filter_csrv->setChecked(checked);
        doCameraServerFilterSelect();
        break;
    default:
        ui.cb_filter_none->setChecked(checked);
        doNoFilterSelect();
        break;
    }
}

// Changes the display only, so no new query is needed.
void CameraLogs::doWrapLines()
{
    wrapLines = ui.cb_wrap_lines->isChecked();
    ui.eb_log_info->setLineWrapMode(wrapLines ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
}

void CameraLogs::doWordLinesMenuChange(QObject* obj_ptr)
{
    auto* action = qobject_cast<QAction*>(obj_ptr);
    ui.cb_wrap_lines->setChecked(action && action->isChecked());
    doWrapLines();
}

// The new value is not taken from the parameter: updateDateTimeForDayRange reads the spin box.
void CameraLogs::updateDayRange(int)
{
    updateDateTimeForDayRange();
    restartIfLive();
}

void CameraLogs::doByDaySelect()
{
    rangeByDay = true;
    updateRangeControls();
    doSyncEndDateTimeToNow();
    updateDateTimeForDayRange();
    restartIfLive();
}

void CameraLogs::doByDateSelect()
{
    // A range by dates has a fixed end, which requestLogData leaves out for a followed log.
    // updateRangeControls then keeps the box disabled in this mode.
    ui.cb_follow_log->setChecked(false);
    rangeByDay = false;
    updateRangeControls();
    doSyncEndDateTimeToNow();
    restartIfLive();
}

// Enables either the day count with Real-time or the date and time edits, never both sets.
void CameraLogs::updateRangeControls()
{
    ui.sp_log_range_days->setEnabled(rangeByDay);
    ui.cb_follow_log->setEnabled(rangeByDay);
    for (QWidget* w : std::initializer_list<QWidget*> { ui.lbl_range_start, ui.de_range_start, ui.te_range_start,
             ui.lbl_range_end, ui.de_range_end, ui.te_range_end, ui.pb_sync_end_to_now })
        w->setEnabled(!rangeByDay);
}

void CameraLogs::updateDateTimeForDayRange()
{
    const QDateTime now = logs_now();
    const QDateTime start = now.addDays(-ui.sp_log_range_days->value());
    // The edits are set one after another; with their signals on, updateDateTimeRange would run on
    // a half-changed range.
    const QSignalBlocker b1(ui.de_range_start), b2(ui.de_range_end), b3(ui.te_range_start), b4(ui.te_range_end);
    // The maximum goes first, because an edit holds its value within its limits: after midnight,
    // yesterday's maximum would keep today's date out.
    ui.de_range_start->setMaximumDate(now.date());
    ui.de_range_start->setDate(start.date());
    ui.de_range_end->setMaximumDate(now.date());
    ui.de_range_end->setDate(now.date());
    // Only a range of more than one day leaves the start time free. At 14:00 with 1 day, the start
    // is yesterday 14:00 and the time may not go past 14:00; with 3 days there is no limit.
    if (start < now.addDays(-1))
        ui.te_range_start->clearMaximumTime();
    else
        ui.te_range_start->setMaximumTime(now.time());
    ui.te_range_start->setTime(start.time());
    ui.te_range_end->setMaximumTime(now.time());
    ui.te_range_end->setTime(now.time());
}

void CameraLogs::doSyncEndDateTimeToNow()
{
    const QDateTime now = logs_now();
    const QDateTime end(ui.de_range_end->date(), ui.te_range_end->time());
    // the edits hold minutes and seconds; "now" to the second
    if (end.toSecsSinceEpoch() == now.toSecsSinceEpoch())
        return;
    {
        // Blocked so that the two edits do not each start a query; the single restart follows
        // below.
        const QSignalBlocker b1(ui.de_range_end), b2(ui.te_range_end);
        ui.de_range_end->setMaximumDate(now.date());
        ui.de_range_end->setDate(now.date());
        ui.te_range_end->setMaximumTime(now.time());
        ui.te_range_end->setTime(now.time());
    }
    restartIfLive();
}

// Runs after any edit of the four range fields, brings them into agreement and starts the query
// again.
void CameraLogs::updateDateTimeRange()
{
    const QDateTime now = logs_now();
    QDateTime start(ui.de_range_start->date(), ui.te_range_start->time());
    QDateTime end(ui.de_range_end->date(), ui.te_range_end->time());
    if (end > now)
        end = now;
    {
        // The corrections below would otherwise call this slot again.
        const QSignalBlocker b1(ui.de_range_start), b2(ui.de_range_end), b3(ui.te_range_start), b4(ui.te_range_end);
        ui.de_range_end->setMaximumDate(now.date());
        // Today ends now, so a later time is ruled out; on an earlier day any time will do.
        if (end.date() == now.date())
            ui.te_range_end->setMaximumTime(now.time());
        else
            ui.te_range_end->clearMaximumTime();
        // Keeps at least a full day between start and end. With the end at 14:00 today, a start at
        // 10:00 today becomes 14:00 yesterday.
        if (start >= end.addDays(-1)) {
            start = end.addDays(-1);
            ui.de_range_start->setDate(start.date());
        }
        if (start < end.addDays(-1))
            ui.te_range_start->clearMaximumTime();
        else
            ui.te_range_start->setMaximumTime(end.time());
        ui.te_range_start->setTime(start.time());
    }
    restartIfLive();
}

// Folds the box to its title or opens it again. The range stays in force while folded, since
// requestLogData reads the edits whether they are visible or not.
void CameraLogs::doRangeGroupSelect()
{
    const bool on = ui.range_grp->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*> { ui.rb_range_by_day, ui.sp_log_range_days, ui.rb_range_by_date,
             ui.lbl_range_start, ui.de_range_start, ui.te_range_start, ui.lbl_range_end, ui.de_range_end,
             ui.te_range_end, ui.pb_sync_end_to_now })
        w->setVisible(on);
    // The large number is Qt's default maximum, which lifts the limit again.
    ui.range_grp->setMaximumHeight(on ? 16777215 : 20);
}

void CameraLogs::doOptionGroupSelect()
{
    const bool on = ui.grp_filter_options->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*> { ui.cb_follow_log, ui.cb_filter_selvane, ui.cb_filter_csrv,
             ui.cb_filter_none, ui.dd_log_levels, ui.pb_save_log })
        w->setVisible(on);
    ui.grp_filter_options->setMaximumHeight(on ? 16777215 : 20);
}

void CameraLogs::setLogLevel(int level)
{
    ui.dd_log_levels->setCurrentIndex(level);
}

// ---- menus -----------------------------------------------------------------------------------------

QAction* CameraLogs::createMenuAction(QObject* parent, const QString& text, bool checkable, bool iconVisible,
    QList<QAction*>* list, QActionGroup* group)
{
    auto* action = new QAction(text, parent);
    action->setCheckable(checkable);
    action->setIconVisibleInMenu(iconVisible);
    // The menu slots tell actions apart by their position in this list, so the order in which they
    // are created matters.
    if (list)
        list->append(action);
    if (group)
        group->addAction(action);
    return action;
}

void CameraLogs::initializeContextMenus()
{
    logLevelGroup = new QActionGroup(this);
    logLevelGroup->setExclusive(true);
    for (int level = 0; level <= 7; ++level) {
        QAction* action = createMenuAction(this, logLevelName(level), true, false, &logLevelActions, logLevelGroup);
        // triggered fires for the operator's choice but not for setChecked, so resetContextMenu
        // can set check marks without starting a query.
        connect(action, &QAction::triggered, this, [this, action] { doLogLevelMenuChanged(action); });
    }
    logLevelMenu = new QMenu(tr("Log Level"), this);
    logLevelMenu->addActions(logLevelGroup->actions());

    logFilterGroup = new QActionGroup(this);
    // Several filters may be on together; what excludes what is settled by the handlers of the
    // boxes.
    logFilterGroup->setExclusive(false);
    // This order fixes the positions that doLogFilterMenuChanged and resetContextMenu use.
    for (QCheckBox* box : { ui.cb_follow_log, ui.cb_filter_none, ui.cb_filter_selvane, ui.cb_filter_csrv }) {
        QAction* action = createMenuAction(this, box->text(), true, false, &logFilterActions, logFilterGroup);
        connect(action, &QAction::triggered, this, [this, action] { doLogFilterMenuChanged(action); });
    }
    logFilterMenu = new QMenu(tr("Filter Options"), this);
    logFilterMenu->addActions(logFilterGroup->actions());

    // Made without a parent, so only the shared pointers decide how long it lives.
    logContextMenu = std::make_shared<QMenu>(ui.grp_filter_options->title());
    // Search, save and wrap get positions 0, 1 and 2 in logMenuActions; resetContextMenu relies on
    // wrap being 2.
    QAction* search = createMenuAction(this, ui.pb_search_log->text(), false, false, &logMenuActions, nullptr);
    connect(search, &QAction::triggered, this, &CameraLogs::doSearch);
    QAction* save = createMenuAction(this, ui.pb_save_log->text(), false, false, &logMenuActions, nullptr);
    connect(save, &QAction::triggered, this, &CameraLogs::doSave);
    QAction* wrap = createMenuAction(this, ui.cb_wrap_lines->text(), true, false, &logMenuActions, nullptr);
    connect(wrap, &QAction::triggered, this, [this, wrap] { doWordLinesMenuChange(wrap); });
    logContextMenu->addAction(search);
    logContextMenu->addAction(save);
    logContextMenu->addSeparator();
    logContextMenu->addAction(wrap);
    logContextMenu->addSeparator();
    logContextMenu->addMenu(logFilterMenu);
    logContextMenu->addMenu(logLevelMenu);
    resetContextMenu();
    ui.eb_log_info->setContextSubMenu(logContextMenu, true);
}

// Copies the state of the controls into the menu's check marks. Calling it at each restart brings
// in changes made through the form.
bool CameraLogs::resetContextMenu()
{
    if (!logContextMenu) {
        KX_LOG_DEBUG() << "bool CameraLogs::resetContextMenu()" << "logContextMenu is not allocated.";
        return false;
    }
    // A level outside the list leaves the marks as they are.
    if (logLevel >= 0 && logLevel < logLevelActions.size())
        logLevelActions[logLevel]->setChecked(true);
    logFilterActions[0]->setChecked(ui.cb_follow_log->isChecked());
    logFilterActions[1]->setChecked(ui.cb_filter_none->isChecked());
    logFilterActions[2]->setChecked(ui.cb_filter_selvane->isChecked());
    logFilterActions[3]->setChecked(ui.cb_filter_csrv->isChecked());
    logMenuActions[2]->setChecked(ui.eb_log_info->lineWrapMode() != QPlainTextEdit::NoWrap);
    return true;
}

void CameraLogs::contextMenuEvent(QContextMenuEvent* event)
{
    if (logContextMenu)
        logContextMenu->exec(event->globalPos());
}

// ---- search and save -------------------------------------------------------------------------------

void CameraLogs::doSearch()
{
    // Stays off until stopLogSearch turns it on. The context menu can still lead here while a
    // search is open, and then the same dialog is used again.
    ui.pb_search_log->setEnabled(false);
    const bool fresh = !searchDialog;
    if (fresh) {
        searchDialog = CameraLogSearchDialog::createSearchDialog(tr("Camera Log Search"), this);
        searchDialog->setAttribute(Qt::WA_DeleteOnClose, false);
    }
    // The dialog makes itself application-modal; this takes it back so that the log can be
    // scrolled and selected beside it.
    searchDialog->setModal(false);
    searchDialog->setWindowModality(Qt::NonModal);
    ui.eb_log_info->setCursorWidth(10);
    // Each new search begins at the top of the log.
    QTextCursor cursor = ui.eb_log_info->textCursor();
    cursor.movePosition(QTextCursor::Start, QTextCursor::MoveAnchor);
    ui.eb_log_info->setTextCursor(cursor);
    searchDialog->setSearchUp(false);
    searchDialog->setMatchCase(false);
    searchDialog->setWrapAround(true);
    searchDialog->setWholeWord(false);
    // Connected once per dialog. A second connection would run nextLogSearch twice per click and
    // skip every other hit.
    if (fresh) {
        connect(searchDialog, &QDialog::rejected, this, &CameraLogs::stopLogSearch);
        connect(searchDialog, &CameraLogSearchDialog::searchForNext, this, &CameraLogs::nextLogSearch);
    }
    searchDialog->showNormal();
}

// Searches from the cursor, and find() leaves the cursor on the hit, so the next click goes on
// from there.
void CameraLogs::nextLogSearch()
{
    if (!searchDialog)
        return;
    const bool up = searchDialog->isSearchUp();
    searchString = searchDialog->searchText();
    const QTextDocument::FindFlags flags = searchDialog->findFlags();
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (!searchString.isEmpty() && ui.eb_log_info->find(searchString, flags)) {
            // Clears the message of an earlier miss.
            searchDialog->setSearchInfo(QString());
            return;
        }
        if (searchDialog->isWrapAround()) {
            QTextCursor cursor = ui.eb_log_info->textCursor();
            cursor.movePosition(up ? QTextCursor::End : QTextCursor::Start, QTextCursor::MoveAnchor);
            ui.eb_log_info->setTextCursor(cursor);
        }
    }
    searchDialog->setSearchInfo(!searchString.isEmpty() ? tr("Unable to find \"%1\" in the log.").arg(searchString)
                                                        : tr("Please enter a string to find."));
}

void CameraLogs::stopLogSearch()
{
    if (searchDialog) {
        CameraLogSearchDialog* closed = searchDialog;
        // Esc makes the dialog emit rejected twice, once by itself and once through cancelDialog.
        // After this line the second one no longer arrives. The deletion is deferred because this
        // slot runs inside the dialog's own signal.
        closed->disconnect(this);
        searchDialog = nullptr;
        // a closed search is gone; the next one starts afresh
        closed->deleteLater();
    }
    ui.pb_search_log->setEnabled(true);
}

void CameraLogs::doSave()
{
    // what has arrived is saved, also the lines still on their way into the view
    appendBacklog(true);
    // An empty list gives an empty path here instead of an invalid access.
    const QString download = QStandardPaths::standardLocations(QStandardPaths::DownloadLocation).value(0);
    const QString name = CameraAsker::current().save_file_name(
        this, tr("Factory Save Log Data"), download, tr("Log File (*.log *.txt)"));
    // No name means that the operator cancelled.
    if (name.isEmpty())
        return;
    QFile file(QDir::toNativeSeparators(name));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text | QIODevice::Truncate)) {
        CameraAsker::current().tell(this, QMessageBox::Warning, tr("Error Opening Log File"),
            tr("Unable to open %1, Err=%2").arg(file.fileName(), file.errorString()));
        return;
    }
    // created with the default mode: the umask decides who else may read it
    QTextStream out(&file);
    // The text is read only now, so lines that entered the view while the name was being chosen
    // are included. Lines already trimmed from the scroll-back are not.
    out << ui.eb_log_info->toPlainText() << Qt::endl;
    file.close();
    liveLog = false;
}

void CameraLogs::closeEvent(QCloseEvent* event)
{
    // A closed dock keeps no session open. With nothing attached the call does nothing.
    removeCameraLog(attachedCameraPtr);
    event->accept();
    QDockWidget::closeEvent(event);
}

// Null while no search is open.
CameraLogSearchDialog* CameraLogs::openSearchDialog() const
{
    return searchDialog;
}

#include "moc_CameraLogs.cpp"
