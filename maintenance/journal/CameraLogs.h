#pragma once

// The "System Logs" dock: the journal of the attached camera (over SSH, or a local process when the
// camera is this computer), by days or by dates, with the level, the "Selvane"/"Camera" filters,
// Real-time, word wrap, search and save. Every option change while live runs a new query; followed
// output is appended line by line. Older (Vardo) cameras are refused.
//
// The view keeps the last SCROLL_BACK_LINES lines (and at most SCROLL_BACK_CHARS characters), as a
// terminal keeps its scroll-back. Lines wait in a backlog of the same bounds and go into the view a
// few at a time, each turn of the event loop for at most APPEND_SLICE_MS, so that a flood of
// output never holds the window up for long.

#include "JournalBacklog.h"
#include "JournalLines.h"

#include <QCoreApplication>
#include <QDockWidget>
#include <QPointer>

#include <memory>

class CameraLogSearchDialog;
class CameraMDI;
class KxJournalCtl;
class QAction;
class QActionGroup;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QMdiSubWindow;
class QMenu;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTimeEdit;
class QTimer;
class kxPlainTextEdit;

namespace Ui {
struct CameraLogDock {
    Q_DECLARE_TR_FUNCTIONS(CameraLogDock)

public:
    QGroupBox* range_grp = nullptr;
    QRadioButton* rb_range_by_day = nullptr;
    QSpinBox* sp_log_range_days = nullptr;
    QRadioButton* rb_range_by_date = nullptr;
    QLabel* lbl_range_start = nullptr;
    QDateEdit* de_range_start = nullptr;
    QTimeEdit* te_range_start = nullptr;
    QLabel* lbl_range_end = nullptr;
    QDateEdit* de_range_end = nullptr;
    QTimeEdit* te_range_end = nullptr;
    QPushButton* pb_sync_end_to_now = nullptr;
    QGroupBox* grp_filter_options = nullptr;
    QCheckBox* cb_follow_log = nullptr;
    QCheckBox* cb_filter_none = nullptr;
    QCheckBox* cb_filter_selvane = nullptr;
    QCheckBox* cb_filter_csrv = nullptr;
    QLabel* lbl_log_level = nullptr;
    QComboBox* dd_log_levels = nullptr;
    QCheckBox* cb_wrap_lines = nullptr;
    QPushButton* pb_search_log = nullptr;
    QPushButton* pb_save_log = nullptr;
    kxPlainTextEdit* eb_log_info = nullptr;
    void setupUi(QDockWidget* dock);
};
}

class CameraLogs : public QDockWidget {
    Q_OBJECT

public:
    static constexpr int SCROLL_BACK_LINES = 50000;
    static constexpr qsizetype SCROLL_BACK_CHARS = 16 * 1024 * 1024;
    static constexpr int APPEND_SLICE_MS = 25;

    explicit CameraLogs(QWidget* parent);
    ~CameraLogs() override;

    bool initializeCameraLog(CameraMDI* cameraToAttach);
    void removeCameraLog(CameraMDI* camera_ptr);
    bool isAttachedCamera(CameraMDI* camera) const;

    static QString logLevelName(int level);

    // For tests and pictures.
    const Ui::CameraLogDock& form() const { return ui; }
    KxJournalCtl* journal() const { return journalCtl; }
    CameraLogSearchDialog* openSearchDialog() const;
    QMenu* contextMenu() const { return logContextMenu.get(); }
    bool isLive() const { return liveLog; }
    // Lines waiting to go into the view; the most that ever waited (tests).
    const JournalBacklog& backlogForTests() const { return backlog; }
    qsizetype mostBacklogLines() const { return most_backlog_lines; }

public slots:
    void doRangeGroupSelect();
    void doOptionGroupSelect();
    void doByDaySelect();
    void doByDateSelect();
    void doFollowLog();
    void doSelvaneFilterSelect();
    void doCameraServerFilterSelect();
    void doNoFilterSelect();
    void doWrapLines();
    void updateDayRange(int index);
    void updateDateTimeRange();
    void doSyncEndDateTimeToNow();
    void doLogLevelChanged(int index);
    void doSearch();
    void doSave();
    void doLogLevelMenuChanged(QObject* obj_ptr);
    void doLogFilterMenuChanged(QObject* obj_ptr);
    void doWordLinesMenuChange(QObject* obj_ptr);
    void doActiveCameraChanged(QMdiSubWindow* window);
    void updateLogData(const QString& log_data);
    void updateDateTimeForDayRange();
    void nextLogSearch();
    void stopLogSearch();

protected:
    void closeEvent(QCloseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    bool setCamera(CameraMDI* camera);
    void requestLogData();
    bool restartCameraLog();
    void restartIfLive();
    void closeJournal();
    void commandEnded();
    bool resetContextMenu();
    void initializeContextMenus();
    void setLogLevel(int level);
    void updateRangeControls();
    void appendLines(const QString& text);
    // Moves waiting lines into the view: for one slice of time, or all of them.
    void appendBacklog(bool all);
    void trimScrollBack();
    void clearBacklog();
    QAction* createMenuAction(QObject* parent, const QString& text, bool checkable, bool iconVisible,
        QList<QAction*>* list, QActionGroup* group);
    bool isSelvaneFilter() const;
    bool isCameraServerFilter() const;
    bool isNoFilter() const;

    Ui::CameraLogDock ui;
    QList<QAction*> logLevelActions;
    QActionGroup* logLevelGroup = nullptr;
    QMenu* logLevelMenu = nullptr;
    QList<QAction*> logFilterActions;
    QActionGroup* logFilterGroup = nullptr;
    QMenu* logFilterMenu = nullptr;
    QList<QAction*> logMenuActions;
    std::shared_ptr<QMenu> logContextMenu;
    int logLevel = 7;
    bool liveLog = false;
    bool activeCameraHooked = false;
    QPointer<CameraMDI> attachedCameraPtr;
    QMetaObject::Connection attachedClosing;
    QString searchString;
    bool wrapLines = false;
    bool rangeByDay = true;
    QPointer<CameraLogSearchDialog> searchDialog;
    KxJournalCtl* journalCtl = nullptr;
    JournalLines lines;
    JournalBacklog backlog { SCROLL_BACK_LINES, SCROLL_BACK_CHARS };
    qsizetype most_backlog_lines = 0;
    QTimer* append_timer = nullptr;
};
