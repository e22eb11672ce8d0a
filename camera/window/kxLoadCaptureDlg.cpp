/*
 * Runs a CAP file load as a state machine: cap_state names the step, and stateTransition carries
 * it out. A step either sends one request to the camera and returns, or moves cap_state on and
 * queues the next step through next(). The hub's completion signals come back to read_complete,
 * write_complete and timed_out, which drop other cameras' traffic and answers the current step
 * doesn't wait for. The load therefore needs a running event loop, and capture_name must be set
 * before the name step. fail and userCanceledLoad end the sequence by putting cap_state where no
 * step does any work.
 */
#include "kxLoadCaptureDlg.h"

#include "CameraMDI.h"
#include "CameraStream.h"
#include "KX_comm.h"
#include "Logger.h"

#include <QStyle>
#include <QTimer>

namespace {

const char* const kLoadFactory = "static std::unique_ptr<kxLoadCaptureDlg> kxLoadCaptureDlg::CreateLoadCaptureDlg(const QString&, QWidget*)";
// Also logged by camera_or_log, updateLoadProgress and userCanceledLoad, so a log line with this
// signature need not come from stateTransition.
const char* const kLoadTransition = "void kxLoadCaptureDlg::stateTransition()";
const char* const kLoadWrite = "void kxLoadCaptureDlg::write_complete(uint32_t, uint32_t)";
// The status icon kxProgressDialog shows as a warning.
constexpr int kLoadWarningIcon = 10;

} // namespace

namespace {

// The look every load dialog starts with.
void dressLoadDialog(kxLoadCaptureDlg& dialog, const QString& title)
{
    dialog.setXferTypeTitle(KX_PROGRESS::XFER_LOADING, title);
    dialog.showStatusIcon(false);
    dialog.setButtons(kxProgressDialog::BUTTON_CANCEL);
    dialog.showXferSrc(true);
    dialog.showXferDest(false);
    dialog.showXferType(false);
    dialog.showStatusText(false);
    // updateLoadProgress hands the register's value to the bar unscaled, so this range must match
    // what the camera counts in.
    dialog.setProgressRange(0, 100);
    dialog.showProgressBar(true);
}

} // namespace

std::unique_ptr<kxLoadCaptureDlg> kxLoadCaptureDlg::failedPreview(const QString& title, const QString& source)
{
    // The constructor is private, so std::make_unique could not call it.
    std::unique_ptr<kxLoadCaptureDlg> dialog(new kxLoadCaptureDlg(nullptr));
    dressLoadDialog(*dialog, title);
    dialog->setXferSrc(source);
    dialog->fail(tr("An error occurred while loading the CAP file.\nCheck for sensor incompatibility between CAP file "
                    "and connected camera."));
    return dialog;
}

std::unique_ptr<kxLoadCaptureDlg> kxLoadCaptureDlg::CreateLoadCaptureDlg(const QString& title, QWidget* parent)
{
    // The cast gives null for a null parent as well as for a widget that is no camera window.
    auto* camera = qobject_cast<CameraMDI*>(parent);
    if (!camera) {
        KX_LOG_WARN() << kLoadFactory << "Unexpected NULL camera_ptr!";
        return nullptr;
    }
    KX_comm* hub = camera->hub();
    if (!hub) {
        KX_LOG_ERROR() << kLoadFactory << "No comms pointer!";
        return nullptr;
    }
    std::unique_ptr<kxLoadCaptureDlg> dialog(new kxLoadCaptureDlg(camera));
    dressLoadDialog(*dialog, title);
    connect(dialog.get(), &kxProgressDialog::progressCancelled, dialog.get(), &kxLoadCaptureDlg::userCanceledLoad);
    // Queued, so the handlers run from the event loop and never inside the start_ call that caused
    // the signal; a step has finished setting its state by then.
    connect(hub, &KX_comm::read_reg_complete, dialog.get(), &kxLoadCaptureDlg::read_complete, Qt::QueuedConnection);
    connect(hub, &KX_comm::write_reg_complete, dialog.get(), &kxLoadCaptureDlg::write_complete, Qt::QueuedConnection);
    connect(hub, &KX_comm::msg_timeout, dialog.get(), &kxLoadCaptureDlg::timed_out, Qt::QueuedConnection);
    // A closing camera window counts as a cancel, so a running load is stopped on the camera too.
    connect(camera, &CameraMDI::closing, dialog.get(), &kxLoadCaptureDlg::userCanceledLoad);
    return dialog;
}

int kxLoadCaptureDlg::runOwned(std::unique_ptr<kxLoadCaptureDlg> dialog)
{
    if (!dialog)
        return 0;
    if (dialog->deleteOnCancel())
        return dialog.release()->exec();  // deletes itself once exec returns
    // The holder's pointer deletes it here, unless its camera window took it along while it ran.
    QPointer<kxLoadCaptureDlg> alive = dialog.get();
    const int result = dialog->exec();
    // The object is already destroyed; without the release the unique_ptr would delete it a second
    // time.
    if (!alive)
        (void)dialog.release();
    return result;
}

kxLoadCaptureDlg::kxLoadCaptureDlg(CameraMDI* camera)
    : kxProgressDialog(camera)
    , camera(camera)
{
}

CameraMDI* kxLoadCaptureDlg::camera_or_log() const
{
    if (!camera)
        KX_LOG_FATAL() << kLoadTransition << "Null camera_ptr!";
    return camera;
}

KX_comm* kxLoadCaptureDlg::hub_or_log(const char* signature) const
{
    KX_comm* hub = camera ? camera->hub() : nullptr;
    if (!hub)
        KX_LOG_ERROR() << signature << "No comms pointer!";
    return hub;
}

int kxLoadCaptureDlg::exec()
{
    // Each run starts from the first step, whatever state an earlier run left. next() only queues
    // that step, so it runs once the event loop turns.
    cap_state = CAP_LOAD_GO_LIVE;
    next();
    // The camera window deletes its children when it closes, this dialog too while it runs.
    QPointer<kxLoadCaptureDlg> alive = this;
    const int result = kxProgressDialog::exec();
    // alive is tested first because delete_on_cancel is a member and must not be read from a
    // destroyed dialog.
    if (alive && delete_on_cancel)
        deleteLater();
    return result;
}

void kxLoadCaptureDlg::read_for_step(KX_comm* hub, uint32_t ip, uint32_t reg)
{
    awaited_read = reg;
    // Steps decide on read_reg_cache, so the old value is dropped first to keep it from being
    // judged again.
    hub->invalidate_cache(ip, reg);
    hub->start_read_reg(ip, reg);
}

void kxLoadCaptureDlg::next(int delay_ms)
{
    // The timer is bound to this and dies with the dialog. It is not stopped by a change of state:
    // the step that runs is the one cap_state names when it fires, so after a cancel it does
    // nothing.
    QTimer::singleShot(delay_ms, this, &kxLoadCaptureDlg::stateTransition);
}

void kxLoadCaptureDlg::stateTransition()
{
    CameraMDI* cam = camera_or_log();
    if (!cam)
        return;
    KX_comm* hub = hub_or_log(kLoadTransition);
    if (!hub)
        return;
    const uint32_t ip = cam->get_ip_addr();
    switch (cap_state) {
    case CAP_LOAD_IDLE:
        break;
    case CAP_LOAD_GO_LIVE:
        // Until the state reads 1 this step repeats: the live request, the completed write to
        // 0xD310, a fresh read of the state, then this test again.
        if (hub->read_reg_cache(ip, REG_CAMERA_STATE, nullptr) != 1) {
            QMetaObject::invokeMethod(cam, "do_camera_live");
            break;
        }
        cap_state = CAP_LOAD_FREE_PART;
        next();
        break;
    case CAP_LOAD_FREE_PART:
        // The write alone doesn't end the step; write_complete reads the register back, and only a
        // 0 here moves on.
        if (hub->read_reg_cache(ip, REG_PARTITION_STATE, nullptr) != 0) {
            hub->start_write_reg(ip, REG_PARTITION_STATE, 0);
            break;
        }
        cap_state = CAP_LOAD_SET_NAME;
        next();
        break;
    case CAP_LOAD_SET_NAME:
        // The terminating NUL is sent as part of the data: a name of 5 bytes goes out as 6.
        // write_complete moves the state on.
        hub->start_write_mem(ip, REG_LOAD_NAME, capture_name.toLocal8Bit() + QByteArray(1, '\0'));
        break;
    case CAP_LOAD_PAUSE_STREAM: {
        CAMERA_STREAM::CameraStream* stream = cam->get_streamer();
        if (!stream || stream->is_paused()) {
            // Set before the write, since write_complete accepts REG_LOAD_CONTROL only in this
            // state. From here on a cancel also has to stop the camera.
            cap_state = CAP_LOAD_IN_PROGRESS;
            hub->start_write_reg(ip, REG_LOAD_CONTROL, 1);
            break;
        }
        // Connected before the request so that a pause reported at once isn't missed.
        // streamIsPaused then runs this step again, which finds the stream paused; the unique
        // connection keeps a repeated step from connecting twice.
        connect(cam, &CameraMDI::video_is_paused, this, &kxLoadCaptureDlg::streamIsPaused, Qt::UniqueConnection);
        cam->pause_video_request(QStringLiteral("Caller wasn't set."));
        break;
    }
    case CAP_LOAD_IN_PROGRESS:
        read_for_step(hub, ip, REG_LOAD_CONTROL);
        break;
    case CAP_LOAD_COMPLETE_PART: {
        const uint32_t part_state = hub->read_reg_cache(ip, REG_PARTITION_STATE, nullptr);
        if (part_state == 3) {
            // The timer belongs to the camera window, not the dialog, so the switch to review
            // still happens after the dialog has closed.
            if (hub->read_reg_cache(ip, REG_CAMERA_STATE, nullptr) != 8)
                QTimer::singleShot(REVIEW_DELAY_MS, cam, [cam] { QMetaObject::invokeMethod(cam, "do_camera_review"); });
            emit loading_finish();
            cap_state = CAP_LOAD_DONE;
            next();
        } else {
            KX_LOG_DEBUG() << "CAP_LOAD_COMPLETE_PART: Partition isn't complete? part_state:"
                           << QStringLiteral("0x%1").arg(part_state, 0, 16);
            // The cached value may still be the 0 from freeing the memory, so anything but 3 leads
            // to a fresh read and another look, not to a failure.
            read_for_step(hub, ip, REG_PARTITION_STATE);
        }
        break;
    }
    case CAP_LOAD_DONE:
        accept();
        break;
    default:
        KX_LOG_DEBUG() << "CAP_LOAD_FAIL";
        break;
    }
}

void kxLoadCaptureDlg::write_complete(uint32_t ip_addr, uint32_t reg_addr)
{
    if (!camera || ip_addr != camera->get_ip_addr())
        return;
    KX_comm* hub = hub_or_log(kLoadWrite);
    if (!hub)
        return;
    // Called only after the state test in each case, so the status of someone else's write to the
    // same register isn't taken here. On a refusal fail has already run, and the caller must take
    // no step.
    auto accepted = [&] {
        const uint32_t status = hub->take_write_status(ip_addr, reg_addr);
        if (status == 0 || status == 0xFFFFFFFFu)
            return true;
        // A write the camera refused ends the load as a load error does.
        fail(tr("The camera refused the write of register 0x%1 (status 0x%2).")
                 .arg(reg_addr, 4, 16, QLatin1Char('0'))
                 .arg(status, 4, 16, QLatin1Char('0')));
        return false;
    };
    switch (reg_addr) {
    case 0xD310:
        // No status is checked here; the camera state read next decides whether the step is done.
        if (cap_state == CAP_LOAD_GO_LIVE)
            read_for_step(hub, ip_addr, REG_CAMERA_STATE);
        break;
    case REG_PARTITION_STATE:
        if (cap_state == CAP_LOAD_FREE_PART && accepted())
            read_for_step(hub, ip_addr, REG_PARTITION_STATE);
        break;
    case REG_LOAD_NAME:
        if (cap_state == CAP_LOAD_SET_NAME && accepted()) {
            cap_state = CAP_LOAD_PAUSE_STREAM;
            next();
        }
        break;
    case REG_LOAD_CONTROL:
        if (cap_state == CAP_LOAD_IN_PROGRESS && accepted())
            next(POLL_MS);
        break;
    default:
        break;
    }
}

void kxLoadCaptureDlg::read_complete(uint32_t ip_addr, uint32_t reg_addr)
{
    if (!camera || ip_addr != camera->get_ip_addr())
        return;
    // One step for each read of the dialog's own: the first answer for the awaited register
    // (whoever asked) takes it, later ones are the same news.
    if (reg_addr != awaited_read)
        return;
    awaited_read = NO_READ;
    // Progress is handled directly because stateTransition would only send another read in this
    // state.
    if (reg_addr == REG_LOAD_CONTROL && cap_state == CAP_LOAD_IN_PROGRESS)
        updateLoadProgress();
    else if ((reg_addr == REG_CAMERA_STATE && cap_state == CAP_LOAD_GO_LIVE)
        || (reg_addr == REG_PARTITION_STATE && (cap_state == CAP_LOAD_FREE_PART || cap_state == CAP_LOAD_COMPLETE_PART)))
        next();
}

void kxLoadCaptureDlg::timed_out(uint32_t ip_addr, uint32_t reg_addr, bool read_op)
{
    // Only the awaited read is retried; a timed-out write is ignored here.
    if (!camera || ip_addr != camera->get_ip_addr() || !read_op || reg_addr != awaited_read)
        return;
    // The step's read got no answer (lost, or answered too late): the step asks again a poll
    // period later, instead of waiting for good.
    KX_LOG_WARN() << "No answer to the load's read of" << QStringLiteral("0x%1").arg(reg_addr, 0, 16)
                  << "in state" << cap_state << "- asking again";
    awaited_read = NO_READ;
    next(POLL_MS);
}

void kxLoadCaptureDlg::updateLoadProgress()
{
    KX_comm* hub = hub_or_log(kLoadTransition);
    if (!hub || !camera)
        return;
    // One word holds two flags and a value. 0x80000032 is busy at 50: the bar shows 50 and polling
    // goes on. 0x00000064 shows 100 and, no longer busy, leads to the partition check. 0xC0000005
    // is an error with the camera still busy, so it polls on; 0x40000005 then fails the load and
    // logs 0x5.
    const uint32_t status = hub->read_reg_cache(camera->get_ip_addr(), REG_LOAD_CONTROL, nullptr);
    if (!(status & LOAD_ERROR)) {
        setProgressValue(int(status & LOAD_VALUE_MASK));
        if (!(status & LOAD_BUSY))
            cap_state = CAP_LOAD_COMPLETE_PART;
        next(POLL_MS);
        return;
    }
    if (status & LOAD_BUSY) {
        next(POLL_MS);
        return;
    }
    KX_LOG_ERROR() << "Error loading:" << QStringLiteral("0x%1").arg(status & LOAD_VALUE_MASK, 0, 16);
    fail(tr("An error occurred while loading the CAP file.\nCheck for sensor incompatibility between CAP file and "
            "connected camera."));
}

void kxLoadCaptureDlg::fail(const QString& text)
{
    // Set first, so that listeners of load_failed see the final state and the OK button, which is
    // the relabelled cancel, sends nothing to the camera.
    cap_state = CAP_LOAD_FAIL;
    setStatusText(text);
    setStatusIcon(kLoadWarningIcon);
    showStatusText(true);
    showStatusIcon(true);
    setCancelText(tr("OK"));
    showControlButtons(true);
    setProgressRange(0, 0);
    emit load_failed();
}

void kxLoadCaptureDlg::streamIsPaused()
{
    // Later pauses of the stream must not drive the load's steps.
    if (camera)
        disconnect(camera, &CameraMDI::video_is_paused, this, &kxLoadCaptureDlg::streamIsPaused);
    next();
}

void kxLoadCaptureDlg::userCanceledLoad()
{
    // A finished or failed load keeps its state for state() to report, and there is nothing left
    // to stop.
    if (cap_state == CAP_LOAD_DONE || cap_state == CAP_LOAD_FAIL)
        return;
    // A cancelled dialog takes no further step, also while its holder keeps it.
    const bool loading = cap_state == CAP_LOAD_IN_PROGRESS;
    cap_state = CAP_LOAD_IDLE;
    if (!loading || !camera)
        return;
    // Writing 0 stops the load. Its completion arrives in CAP_LOAD_IDLE, so write_complete ignores
    // it.
    if (KX_comm* hub = hub_or_log(kLoadTransition))
        hub->start_write_reg(camera->get_ip_addr(), REG_LOAD_CONTROL, 0);
}

void kxLoadCaptureDlg::cancelDialog()
{
    // Deletion follows exec's return (delete_on_cancel) or the holder; never here.
    kxProgressDialog::cancelDialog();
}

#include "moc_kxLoadCaptureDlg.cpp"
