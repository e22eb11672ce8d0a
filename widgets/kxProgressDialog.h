#pragma once

// The application's dialog for long operations: a progress shape (title, message, optional bar and
// chosen buttons) and a transfer shape (source, destination, save type, status, bar and Cancel).
// Application-modal, no close button; it ends through its buttons, Escape or its owner. Owners keep
// it in a std::unique_ptr and end it with closeDialog(). GUI thread only.

#include <QDialog>
#include <QString>
#include <QTimer>

#include <memory>

namespace Ui {
class kxProgressDialog;
}

namespace KX_PROGRESS {
enum XFER_TYPES : int { XFER_COPYING = 1, XFER_LOADING = 2, XFER_SAVING = 3 };
}

class kxProgressDialog : public QDialog {
    Q_OBJECT

public:
    // Bits of QMessageBox::StandardButton that select the dialog's buttons.
    static constexpr int BUTTON_YES = 0x4000;
    static constexpr int BUTTON_NO = 0x10000;
    static constexpr int BUTTON_CANCEL = 0x400000;
    // Source and destination texts longer than this show as "..." and their last this many characters.
    static constexpr int XFER_TEXT_MAX_CHARS = 48;

    explicit kxProgressDialog(QWidget* parent = nullptr, Qt::WindowFlags flags = {});
    ~kxProgressDialog() override;

    // The progress shape. creator names the calling operation (kept for diagnostics only).
    static std::unique_ptr<kxProgressDialog> CreateProgressDlg(const QString& title, const QString& message,
        int buttons, const QString& creator, QWidget* parent = nullptr, Qt::WindowFlags flags = {});
    // The transfer shape, titled "<prefix>: Copying|Loading|Saving".
    static std::unique_ptr<kxProgressDialog> CreateXferDlg(KX_PROGRESS::XFER_TYPES kind,
        const QString& prefix, const QString& creator, QWidget* parent = nullptr, Qt::WindowFlags flags = {});
    // Stops polling, hides the dialog, empties the pointer and deletes the dialog later.
    // False when the pointer was already empty.
    static bool closeDialog(std::unique_ptr<kxProgressDialog>& dialog);

    // The shortened form of a source or destination text.
    static QString elideXferText(const QString& text);

    void setButtons(int flags);
    void setCancelText(const QString& text);
    void setXferTypeTitle(KX_PROGRESS::XFER_TYPES kind, const QString& prefix);
    void setXferSrc(const QString& text);
    void setXferDest(const QString& text);
    void setXferSrcTitle(const QString& text);
    void setXferTypeText(const QString& text);
    void setStatusText(const QString& text);
    // 10 warning, 11 critical, 12 question (QStyle standard pixmaps), anything else information.
    void setStatusIcon(int kind);

    void showXferSrc(bool show);
    void showXferDest(bool show);
    void showXferType(bool show);
    void showStatusIcon(bool show);
    void showStatusText(bool show);
    void showProgressBar(bool show);
    void showControlButtons(bool show);

    void setProgressRange(int minimum, int maximum);
    void setProgressMinimum(int minimum);
    void setProgressMaximum(int maximum);
    void setProgressValue(int value);
    void incrementProgress();
    int progressValue() const;
    int progressMaximum() const;

    void showDialog();
    void hideDialog();
    // (Re)starts polling with this interval and shows the dialog; progressUpdatePollCycle() then
    // arrives once per interval.
    void setPollInterval(int interval_ms);
    void startPollTimer();
    void stopPollTimer();
    bool isPolling() const { return pollTimer.isActive(); }

    bool wasCancelled() const { return cancelled; }
    bool wasYesPushed() const { return yesPushed; }
    bool wasNoPushed() const { return noPushed; }

signals:
    void progressYesPushed();
    void progressNoPushed();
    void progressCancelled();
    void progressUpdatePollCycle();

public slots:
    virtual void controlYesPushed();
    virtual void controlNoPushed();
    virtual void cancelDialog();
    virtual void pollTimerHit();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void stopPollTimerIfActive();
    void hideIfVisible();

    std::unique_ptr<Ui::kxProgressDialog> form;
    bool cancelled = false;
    bool yesPushed = false;
    bool noPushed = false;
    QTimer pollTimer;
};
