/*
 * Builds and runs the modal progress dialog. The two factories set one form up as a progress or a
 * transfer shape, and owners then update the texts and the bar through the setters.
 * setPollInterval connects and starts a timer whose ticks leave as progressUpdatePollCycle for the
 * owner to handle. Yes, No, Cancel and Escape all end the same way: a flag is set, polling stops,
 * the dialog is hidden and a signal goes out. The object itself lives on until its owner calls
 * closeDialog or drops the pointer.
 */
#include "kxProgressDialog.h"
#include "kxProgressStatusHook.h"

#include "ui_kxProgressDialog.h"

#include "Logger.h"

#include <QCloseEvent>
#include <QStyle>

#include <utility>

namespace {

// A title bar without system menu or close button.
constexpr Qt::WindowFlags kTitleOnly = Qt::CustomizeWindowHint | Qt::WindowTitleHint;

QPixmap standardPixmap(const QWidget* widget, QStyle::StandardPixmap which)
{
    const QStyle* style = widget->style();
    const int extent = style->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, widget);
    return style->standardIcon(which, nullptr, widget).pixmap(extent, extent);
}

KX_PROGRESS::StatusTextHook& status_text_hook()
{
    // A local static is built at first use, so the hook can be set even from another file's static
    // initialiser. One hook serves the dialogs of the whole process; empty means none.
    static KX_PROGRESS::StatusTextHook hook;
    return hook;
}

} // namespace

kxProgressDialog::kxProgressDialog(QWidget* parent, Qt::WindowFlags flags)
    : QDialog(parent, flags | kTitleOnly)
    , form(std::make_unique<Ui::kxProgressDialog>())
{
    form->setupUi(this);
    setWindowModality(Qt::ApplicationModal);

    connect(form->pb_yes, &QPushButton::clicked, this, &kxProgressDialog::controlYesPushed);
    connect(form->pb_no, &QPushButton::clicked, this, &kxProgressDialog::controlNoPushed);
    connect(form->pb_cancel, &QPushButton::clicked, this, &kxProgressDialog::cancelDialog);
    // Escape rejects the dialog; treat it exactly like the Cancel button.
    connect(this, &QDialog::rejected, this, &kxProgressDialog::cancelDialog);

    form->statusLineIcon->setPixmap(standardPixmap(this, QStyle::SP_MessageBoxWarning));
    form->statusLineIcon->hide();
}

kxProgressDialog::~kxProgressDialog()
{
    pollTimer.stop();
}

std::unique_ptr<kxProgressDialog> kxProgressDialog::CreateProgressDlg(const QString& title,
    const QString& message, int buttons, const QString& creator, QWidget* parent, Qt::WindowFlags flags)
{
    Q_UNUSED(creator);
    auto dialog = std::make_unique<kxProgressDialog>(parent, flags);
    dialog->setWindowTitle(title);
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->setButtons(buttons);
    dialog->showXferSrc(false);
    dialog->showXferDest(false);
    dialog->showXferType(false);
    dialog->showStatusIcon(false);
    dialog->showStatusText(true);
    dialog->setStatusText(message);
    dialog->setCancelText(tr("Cancel"));
    dialog->setStatusIcon(QStyle::SP_MessageBoxInformation);
    return dialog;
}

std::unique_ptr<kxProgressDialog> kxProgressDialog::CreateXferDlg(KX_PROGRESS::XFER_TYPES kind,
    const QString& prefix, const QString& creator, QWidget* parent, Qt::WindowFlags flags)
{
    Q_UNUSED(creator);
    auto dialog = std::make_unique<kxProgressDialog>(parent, flags);
    // Unlike CreateProgressDlg, this hides no transfer frame; the frames stay as the form defines
    // them.
    dialog->setXferTypeTitle(kind, prefix);
    dialog->setButtons(BUTTON_CANCEL);
    dialog->showStatusIcon(false);
    dialog->setStatusIcon(QStyle::SP_MessageBoxInformation);
    return dialog;
}

bool kxProgressDialog::closeDialog(std::unique_ptr<kxProgressDialog>& dialog)
{
    if (!dialog)
        return false;
    dialog->stopPollTimerIfActive();
    dialog->hideIfVisible();
    // The owner may call this from a slot of one of the dialog's own signals, so deletion waits
    // for the event loop; release() keeps the pointer from deleting the dialog at once.
    dialog.release()->deleteLater();
    return true;
}

QString kxProgressDialog::elideXferText(const QString& text)
{
    // A text of 60 characters becomes 51: three dots and its last 48. One of exactly 48 stays
    // whole.
    if (text.size() <= XFER_TEXT_MAX_CHARS)
        return text;
    return QStringLiteral("...") + text.right(XFER_TEXT_MAX_CHARS);
}

void kxProgressDialog::setButtons(int flags)
{
    form->pb_yes->setVisible((flags & BUTTON_YES) != 0);
    form->pb_no->setVisible((flags & BUTTON_NO) != 0);
    form->pb_cancel->setVisible((flags & BUTTON_CANCEL) != 0);
    // The frame goes too when no button is left, so it takes up no space; adjustSize then fits the
    // window to what is shown. Other bits in flags are ignored.
    form->frameControlBtns->setVisible((flags & (BUTTON_YES | BUTTON_NO | BUTTON_CANCEL)) != 0);
    adjustSize();
}

void kxProgressDialog::setCancelText(const QString& text)
{
    if (!text.isEmpty())
        form->pb_cancel->setText(text);
    form->pb_cancel->adjustSize();
}

void kxProgressDialog::setXferTypeTitle(KX_PROGRESS::XFER_TYPES kind, const QString& prefix)
{
    QString title;
    // Prefix "Run" with XFER_SAVING gives "Run: Saving"; an empty prefix gives just "Saving".
    if (!prefix.isEmpty())
        title = prefix + QStringLiteral(": ");
    switch (kind) {
    case KX_PROGRESS::XFER_COPYING:
        title += tr("Copying");
        break;
    case KX_PROGRESS::XFER_LOADING:
        title += tr("Loading");
        break;
    case KX_PROGRESS::XFER_SAVING:
        title += tr("Saving");
        break;
    // An unknown kind is logged, not fatal; the title is then the prefix part alone.
    default:
        KX_LOG_ERROR() << "void kxProgressDialog::setXferTypeTitle(KX_PROGRESS::XFER_TYPES, const QString&)"
                       << "Unexpected transfer type:" << static_cast<int>(kind);
        break;
    }
    setWindowTitle(title);
}

void kxProgressDialog::setXferSrc(const QString& text)
{
    form->infoXferSrc->setText(elideXferText(text));
}

void kxProgressDialog::setXferDest(const QString& text)
{
    form->infoXferDest->setText(elideXferText(text));
}

void kxProgressDialog::setXferSrcTitle(const QString& text)
{
    form->labelXferSrc->setText(text);
}

void kxProgressDialog::setXferTypeText(const QString& text)
{
    form->infoXferType->setText(text);
}

void kxProgressDialog::setStatusText(const QString& text)
{
    form->statusLineData->setText(text);
    adjustSize();
    // The hook gets each status text of each dialog, including the first message from
    // CreateProgressDlg, after the label has been set.
    if (status_text_hook())
        status_text_hook()(text);
}

void KX_PROGRESS::set_status_text_hook(StatusTextHook hook)
{
    status_text_hook() = std::move(hook);
}

void kxProgressDialog::setStatusIcon(int kind)
{
    // Unlisted values fall back to the information icon, so an arbitrary int is never cast to a
    // pixmap kind.
    QStyle::StandardPixmap which = QStyle::SP_MessageBoxInformation;
    switch (kind) {
    case QStyle::SP_MessageBoxWarning:
    case QStyle::SP_MessageBoxCritical:
    case QStyle::SP_MessageBoxQuestion:
        which = static_cast<QStyle::StandardPixmap>(kind);
        break;
    default:
        break;
    }
    form->statusLineIcon->setPixmap(standardPixmap(this, which));
    adjustSize();
}

void kxProgressDialog::showXferSrc(bool show)
{
    form->frameXferSrc->setVisible(show);
    adjustSize();
}

void kxProgressDialog::showXferDest(bool show)
{
    form->frameXferDest->setVisible(show);
    adjustSize();
}

void kxProgressDialog::showXferType(bool show)
{
    form->frameXferType->setVisible(show);
    adjustSize();
}

void kxProgressDialog::showStatusIcon(bool show)
{
    form->statusLineIcon->setVisible(show);
    adjustSize();
}

void kxProgressDialog::showStatusText(bool show)
{
    form->statusLineData->setVisible(show);
    adjustSize();
}

void kxProgressDialog::showProgressBar(bool show)
{
    form->progress->setVisible(show);
    adjustSize();
}

void kxProgressDialog::showControlButtons(bool show)
{
    // Just the frame changes; which buttons appear in it stays as setButtons chose.
    form->frameControlBtns->setVisible(show);
    adjustSize();
}

void kxProgressDialog::setProgressRange(int minimum, int maximum)
{
    // QProgressBar lifts the maximum when the minimum passes it: moving from 0-100 to 200-300
    // gives 200-200 first, then 200-300.
    form->progress->setMinimum(minimum);
    form->progress->setMaximum(maximum);
}

void kxProgressDialog::setProgressMinimum(int minimum)
{
    form->progress->setMinimum(minimum);
}

void kxProgressDialog::setProgressMaximum(int maximum)
{
    form->progress->setMaximum(maximum);
}

void kxProgressDialog::setProgressValue(int value)
{
    // QProgressBar ignores a value outside its range, so it is clamped first: with a range of 0 to
    // 100, 120 shows as 100 instead of leaving the bar where it was.
    const QProgressBar* bar = form->progress;
    if (value < bar->minimum())
        value = bar->minimum();
    else if (value > bar->maximum())
        value = bar->maximum();
    form->progress->setValue(value);
}

void kxProgressDialog::incrementProgress()
{
    const QProgressBar* bar = form->progress;
    int value = bar->value();
    if (value < bar->maximum())
        ++value;
    setProgressValue(value);
}

int kxProgressDialog::progressValue() const
{
    return form->progress->value();
}

int kxProgressDialog::progressMaximum() const
{
    return form->progress->maximum();
}

void kxProgressDialog::showDialog()
{
    // Showing ends any polling; start the timer after this call when ticks are wanted.
    stopPollTimerIfActive();
    if (isHidden())
        show();
}

void kxProgressDialog::hideDialog()
{
    stopPollTimerIfActive();
    hideIfVisible();
}

void kxProgressDialog::setPollInterval(int interval_ms)
{
    stopPollTimerIfActive();
    pollTimer.setInterval(interval_ms);
    // Owners call this more than once for the same dialog; one connection only, so each tick polls once.
    connect(&pollTimer, &QTimer::timeout, this, &kxProgressDialog::pollTimerHit, Qt::UniqueConnection);
    if (isHidden())
        show();
    pollTimer.start();
}

void kxProgressDialog::startPollTimer()
{
    // Relies on an earlier setPollInterval, which sets the interval and makes the connection to
    // pollTimerHit.
    pollTimer.start();
}

void kxProgressDialog::stopPollTimer()
{
    pollTimer.stop();
}

void kxProgressDialog::controlYesPushed()
{
    // The flag, the timer and the window are settled before the signal goes out, so a receiver
    // sees the final state and may call closeDialog. Keep the emit last; No and Cancel follow the
    // same order.
    yesPushed = true;
    stopPollTimerIfActive();
    hideIfVisible();
    emit progressYesPushed();
}

void kxProgressDialog::controlNoPushed()
{
    noPushed = true;
    stopPollTimerIfActive();
    hideIfVisible();
    emit progressNoPushed();
}

// Runs for the Cancel button and for QDialog::rejected. After Escape QDialog has already hidden
// the window, so hideIfVisible finds nothing to do.
void kxProgressDialog::cancelDialog()
{
    cancelled = true;
    stopPollTimerIfActive();
    hideIfVisible();
    emit progressCancelled();
}

void kxProgressDialog::pollTimerHit()
{
    emit progressUpdatePollCycle();
}

// QDialog's own handler would reject the dialog, and so cancel it; that is why the base is not
// called.
void kxProgressDialog::closeEvent(QCloseEvent* event)
{
    // Only the buttons, Escape or the owner end this dialog.
    event->ignore();
}

void kxProgressDialog::stopPollTimerIfActive()
{
    if (pollTimer.isActive())
        pollTimer.stop();
}

void kxProgressDialog::hideIfVisible()
{
    if (isVisible())
        hide();
}

#include "moc_kxProgressDialog.cpp"
