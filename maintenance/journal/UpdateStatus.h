#pragma once

// The "Update Status [address]" dock: follows a newer camera's update.sh journal lines of its
// current boot while the camera updates its software; a follow the camera refuses is said in the
// view, with the camera's reason. Closing it deletes it.

#include "JournalLines.h"

#include <QDockWidget>
#include <QPointer>

class CameraMDI;
class KxJournalCtl;
class QPlainTextEdit;
class QVBoxLayout;

namespace Ui {
struct UpdateStatus {
    QWidget* dockWidgetContents = nullptr;
    QVBoxLayout* verticalLayout = nullptr;
    QPlainTextEdit* statusLog = nullptr;
    void setupUi(QDockWidget* dock);
};
}

class UpdateStatus : public QDockWidget {
    Q_OBJECT

public:
    explicit UpdateStatus(QWidget* parent);
    ~UpdateStatus() override;

    // Makes the journal for this camera (local for a null or local camera); true when it can run,
    // else the reason is the view's only line.
    bool setCamera(CameraMDI* camera);
    void startUpdateLog();

    QPlainTextEdit* statusLog() const { return ui.statusLog; }
    KxJournalCtl* journal() const { return journal_ctl; }

public slots:
    void dataAvailable(const QString& log_data);
    void commandEnded();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void closeJournal();

    Ui::UpdateStatus ui;
    KxJournalCtl* journal_ctl = nullptr;
    QPointer<CameraMDI> camera_window;
    JournalLines lines;
};
