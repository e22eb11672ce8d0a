// The capture-mode page's lower half: the long-record streaming devices, the session length and the
// capacity it gives, the burst length, and saving the camera's logs onto the chosen device.
#include "PanelCapture.h"

#include "CameraMDI.h"
#include "ClientMath.h"
#include "KX_comm.h"
#include "Logger.h"
#include "NestedLoopGuard.h"
#include "kxProgressDialog.h"
#include "ui_PanelCapture.h"

#include <QAbstractItemView>
#include <QJsonObject>

using namespace CAPTURE_MODE;

namespace {

// The session length in quarters of a GByte: 40 is shown as 10.0 in the spin box. The slider works
// in these units and the spin box in GBytes, hence the 0.25 factors below.
constexpr uint32_t REG_SESSION = 0xA030;
// Counted in units of 16 bytes, like REG_RESERVED; both are multiplied by 16 before they are used
// as byte counts.
constexpr uint32_t REG_SESSION_SIZE = 0xC010;
constexpr uint32_t REG_MEMORY_END = 0xC014;
constexpr uint32_t REG_MEMORY_START = 0xC018;
constexpr uint32_t REG_RESERVED = 0xC01C;
constexpr uint32_t REG_BIT_MODE = 0xC020;
constexpr uint32_t REG_BURST = 0xC09C;
constexpr uint32_t REG_FILE_ACTION = 0xC0B8;
constexpr uint32_t REG_RECORDING_STATUS = 0xC100;
constexpr uint32_t REG_USED_FRAMES = 0xC140;
constexpr uint32_t REG_LTR_MODE = 0xC7B0;
constexpr uint32_t REG_DRIVE_SECTORS = 0xC7B4;
constexpr uint32_t REG_WIDTH = 0xD300;
constexpr uint32_t REG_HEIGHT = 0xD304;
constexpr uint32_t REG_FRAME_RATE = 0xE824;

} // namespace

// Gives an empty object when nothing is selected, and also for the items update_media() adds,
// which carry a name and no JSON object. Callers therefore test the object or its fields as well
// as the index.
QJsonObject PanelCapture::current_device() const
{
    if (ui->cb_devices->currentIndex() < 0)
        return {};
    return ui->cb_devices->currentData().toJsonObject();
}

void PanelCapture::write_page_register(uint32_t reg, uint32_t value)
{
    write_camera_register(reg, value, true);
}

// ---- devices ------------------------------------------------------------------------------------

void PanelCapture::handle_json_media(QJsonDocument jsonMedia)
{
    // Cleared before the checks, so a list that is then dropped still counts as the awaited
    // answer.
    await_media = false;
    // Refilling would change the list under the operator while it is open, so that update is
    // dropped and the old items stay.
    if (ui->cb_devices->view()->isVisible() || camera_state != CameraMDI::STATE_LIVE_VIDEO)
        return;
    CameraMDI* camera = camera_or_log(Q_FUNC_INFO);
    if (!camera)
        return;
    QString remembered;
    {
        // clear() and the first addItem() change the current index. With the signals blocked, no
        // slot acts on a half-filled list; the selection is settled once, after the list is
        // complete.
        const QSignalBlocker blocker(ui->cb_devices);
        if (ui->cb_devices->currentIndex() >= 0)
            remembered = ui->cb_devices->currentText();
        ui->cb_devices->clear();
        for (const Device& device : usable_devices(jsonMedia.object(), zzlr_session_len))
            ui->cb_devices->addItem(device.text, device.object);
    }
    if (ui->cb_devices->count() == 0) {
        ui->zzlr_enable->setEnabled(false);
        if (ui->zzlr_enable->isChecked()) {
            // No device can take a session: back to image memory.
            ui->im_enable->setChecked(true);
            // setChecked() does not emit clicked(), so the signal is sent by hand to set off what
            // a click by the operator would.
            emit ui->im_enable->clicked(true);
        }
        return;
    }
    ui->zzlr_enable->setEnabled(true);
    // The choice made on the page comes first, then, in streaming, the device the camera window
    // holds, then the first item. A device that has gone gives -1 from findText(), which becomes
    // index 0.
    QString wanted = remembered;
    if (wanted.isEmpty() && is_zzlr_enabled())
        wanted = camera->get_zzlr_device_tag();
    const int index = wanted.isEmpty() ? 0 : std::max(ui->cb_devices->findText(wanted, Qt::MatchExactly | Qt::MatchCaseSensitive), 0);
    ui->cb_devices->setCurrentIndex(index);
    // Called directly because setCurrentIndex() emits nothing when the index stays the same, as
    // with item 0 just after the refill. The session range must follow the new free space even
    // then.
    device_selected(index);
}

// Brings the device list in line with the flags, one bit for each device, but only for a camera
// that answers is_vardo(). For other cameras the flags are ignored and the present items are just
// selected again.
void PanelCapture::update_media(uint32_t flags)
{
    CameraMDI* camera = camera_or_log(Q_FUNC_INFO);
    if (!camera)
        return;
    await_media = false;
    const QString remembered = ui->cb_devices->currentIndex() >= 0 ? ui->cb_devices->currentText() : QString();
    if (camera->is_vardo()) {
        const struct {
            uint32_t flag;
            const char* caption;
        } captions[] = { { 0x10, QT_TR_NOOP("SDCard") }, { 0x20, QT_TR_NOOP("SSD") },
            { 0x40, QT_TR_NOOP("USB Flash Drive") } };
        for (const auto& [flag, caption] : captions) {
            // found by its English name: the shown one follows the language
            const QString text = tr(caption);
            const int found = ui->cb_devices->findData(QString::fromLatin1(caption));
            // With flags 0x30, SDCard and SSD are added if missing and USB Flash Drive is removed
            // if present. An item that stays gets its caption again in the current language. The
            // index is looked up anew on each pass, so a removal cannot leave a stale one.
            if ((flags & flag) && found < 0)
                ui->cb_devices->addItem(text, QString::fromLatin1(caption));
            else if (!(flags & flag) && found >= 0)
                ui->cb_devices->removeItem(found);
            else if (found >= 0)
                ui->cb_devices->setItemText(found, text);
        }
    }
    if (ui->cb_devices->count() > 0) {
        const int found = remembered.isEmpty()
            ? 0
            : std::max(ui->cb_devices->findText(remembered, Qt::MatchExactly | Qt::MatchCaseSensitive), 0);
        ui->cb_devices->setCurrentIndex(found);
        device_selected(found);
    }
}

// Outside streaming the device has no bearing on the session, so a selection changes nothing
// there. A change still waiting for its write also keeps the range as it is.
void PanelCapture::device_selected(int index)
{
    if (index >= 0 && !update_in_progress && is_zzlr_enabled())
        update_session(QStringLiteral("device_selected"));
}

// Does more than count: it also hands the current device and session length to the camera window.
// Returns 0 outside streaming, without a device or without a camera, so callers can show the
// result as it is.
uint64_t PanelCapture::calc_max_zzlr_frames()
{
    if (!is_zzlr_enabled())
        return 0;
    if (ui->cb_devices->currentIndex() < 0) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "No device selected.";
        return 0;
    }
    CameraMDI* camera = camera_or_log(Q_FUNC_INFO);
    if (!camera)
        return 0;
    const QJsonObject device = current_device();
    if (device.isEmpty()) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "No device JSon object.";
        return 0;
    }
    // The streaming length the page keeps (the slider follows it in streaming; right after a mode
    // change the slider may still hold the image-memory length).
    if (zzlr_session_len == 0)
        zzlr_session_len = 16;
    // The destination goes in before the count is asked for, since get_max_frames() takes no
    // device or length itself. A field missing from the device object is passed as an empty
    // string, or as 0 for the type.
    camera->set_zzlr_destination(device.value(QLatin1StringView("label")).toString(),
        device.value(QLatin1StringView("name")).toString(), device.value(QLatin1StringView("mountdir")).toString(),
        device.value(QLatin1StringView("tag")).toString(),
        static_cast<uint32_t>(device.value(QLatin1StringView("type")).toInt(0)), zzlr_session_len);
    return camera->get_max_frames();
}

// ---- session length ---------------------------------------------------------------------------

void PanelCapture::update_session(const QString& caller)
{
    Q_UNUSED(caller);
    if (update_in_progress)
        return;
    CameraMDI* camera = current_camera();
    if (!camera) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "No camera_ptr!";
        return;
    }
    if (camera_state != CameraMDI::STATE_LIVE_VIDEO)
        return;
    SessionInputs in;
    bool long_record, streaming, dual;
    get_ltr_modes(long_record, streaming, dual, in.word);
    // Refreshed before the slider moves below: session_length_changed() compares an image-memory
    // value with this field and stops when they are equal.
    reg_session_len = read_camera_cache(REG_SESSION);
    in.reg_session_len = reg_session_len;
    in.session_bytes = session_bytes;
    in.memory_end = read_camera_cache(REG_MEMORY_END);
    in.memory_start = read_camera_cache(REG_MEMORY_START);
    const QJsonObject device = current_device();
    in.has_device = ui->cb_devices->currentIndex() >= 0 && !device.isEmpty();
    in.avail = json_bytes(device.value(QLatin1StringView("avail")));
    in.zzlr_session_len = zzlr_session_len;
    const SessionRange range = session_range(in);
    // Only Apply goes on to the controls. NoDevice and NotEnoughSpace leave the page as it was,
    // while BelowStep disables the session group and shows zero frames.
    switch (range.outcome) {
    case SessionRange::NoDevice:
        return;
    case SessionRange::NotEnoughSpace:
        KX_LOG_DEBUG() << Q_FUNC_INFO << "Not enough space, avail_space:" << in.avail
                       << "sel_index:" << ui->cb_devices->currentIndex() << "dev_object:" << device;
        return;
    case SessionRange::BelowStep:
        // Less than one step fits on the device: no session can be chosen there.
        KX_LOG_DEBUG() << Q_FUNC_INFO << "The device leaves less than one session step, avail_space:" << in.avail
                       << "step:" << range.step;
        ui->frm_session->setEnabled(false);
        show_frames(0);
        return;
    case SessionRange::Apply:
        break;
    }
    zzlr_session_len = range.zzlr_session_len;
    if (ui->sld_session->minimum() != range.minimum || ui->sld_session->maximum() != range.maximum) {
        // A new range can clamp the spin box's value and signal a change, which
        // spin_length_changed() would take for the operator's entry and, in image memory, carry on
        // to confirm_session_length().
        const QSignalBlocker blocker(ui->spin_session);
        ui->sld_session->setRange(range.minimum, range.maximum);
        ui->spin_session->setRange(range.minimum * 0.25, range.maximum * 0.25);
    }
    if (streaming) {
        if (ui->sld_session->singleStep() != static_cast<int>(range.step)) {
            const QSignalBlocker blocker(ui->spin_session);
            // The same step in both units: 16 on the slider is 4.0 GBytes in the spin box.
            ui->spin_session->setSingleStep(range.step * 0.25);
            ui->sld_session->setSingleStep(static_cast<int>(range.step));
            ui->sld_session->setPageStep(static_cast<int>(range.step));
        }
    } else if (ui->sld_session->singleStep() != 0) {
        // A slider step of 0 marks the modes without a fixed step: session_length_changed() rounds
        // only when the step is above 0. The spin box still moves by one unit, 0.25 GBytes.
        const QSignalBlocker blocker(ui->spin_session);
        ui->spin_session->setSingleStep(0.25);
        ui->sld_session->setSingleStep(0);
        ui->sld_session->setPageStep(0);
    }
    if (ui->sld_session->value() != range.value)
        ui->sld_session->setValue(range.value);
}

// Works out the figures for a new slider value and writes nothing to the camera. In image memory
// the length is sent only by confirm_session_length(); in streaming it is kept in zzlr_session_len
// and handed over by calc_max_zzlr_frames().
void PanelCapture::session_length_changed(int value)
{
    if (update_in_progress) {
        KX_LOG_WARN() << Q_FUNC_INFO << "update_in_progress still set!!";
        return;
    }
    const int step = ui->sld_session->singleStep();
    if (step > 0 && value % step != 0) {
        // Integer division rounds down to a whole step: with a step of 16, a value of 37 becomes
        // 32.
        value = value / step * step;
        set_slider(ui->sld_session, static_cast<uint32_t>(value), true);
    }
    bool long_record, streaming, dual;
    uint32_t word;
    get_ltr_modes(long_record, streaming, dual, word);
    // In long record the slider's value is not used: update_info() puts it back to its maximum and
    // counts from the drive's size.
    if (long_record && !streaming) {
        update_info();
        return;
    }
    if (!streaming) {
        // An unchanged length ends here, so setting the slider to the value already held does not
        // work out the figures again.
        if (static_cast<uint32_t>(value) == reg_session_len)
            return;
        reg_session_len = static_cast<uint32_t>(value);
        session_bytes = image_memory_session_bytes(static_cast<uint32_t>(value),
            static_cast<uint32_t>(ui->sld_session->maximum()), read_camera_cache(REG_MEMORY_END),
            read_camera_cache(REG_MEMORY_START));
        update_info();
        return;
    }
    if (ui->cb_devices->currentIndex() >= 0) {
        if (static_cast<uint32_t>(value) == zzlr_session_len)
            return;
        // Streaming never keeps a length of zero. With a step of 16, a value of 8 is rounded down
        // to 0 and then stored as 16, which is 4 GBytes.
        zzlr_session_len = value == 0 ? 16u : static_cast<uint32_t>(value);
    }
    update_info();
}

// Passes an entry in GBytes on to the slider, whose change updates the figures. Only in image
// memory does it go on to confirm_session_length(), because only there is the length written to
// the session register.
void PanelCapture::spin_length_changed(double value)
{
    if (update_in_progress) {
        KX_LOG_WARN() << Q_FUNC_INFO << "update_in_progress still set!!";
        return;
    }
    const int units = spin_to_units(value);
    if (is_zzlr_enabled()) {
        if (ui->cb_devices->currentIndex() >= 0 && units != ui->sld_session->value())
            ui->sld_session->setValue(units);
        return;
    }
    if (units != ui->sld_session->value())
        ui->sld_session->setValue(units);
    bool long_record, streaming, dual;
    uint32_t word;
    get_ltr_modes(long_record, streaming, dual, word);
    if (!long_record)
        confirm_session_length();
}

// Sends the image-memory session length to the camera, after a question when the recording status
// calls for one. In long record or streaming there is no such write, and the burst limits are
// brought up to date instead.
void PanelCapture::confirm_session_length()
{
    if (update_in_progress) {
        KX_LOG_WARN() << Q_FUNC_INFO << "update_in_progress still set!!";
        return;
    }
    if (read_camera_cache(0xE854) == CameraMDI::STATE_REVIEW) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "Asking to confirm session length when camera is in review state!";
        return;
    }
    bool long_record, streaming, dual;
    uint32_t word;
    get_ltr_modes(long_record, streaming, dual, word);
    if (long_record || streaming) {
        update_broc_len();
        return;
    }
    if (read_camera_cache(REG_SESSION) == static_cast<uint32_t>(ui->sld_session->value()))
        return;
    // Set before the box opens, because an open box still lets events through: the session slots
    // test this flag and return. Each path that ends without a write must clear it again.
    update_in_progress = true;
    ui->frm_session->setEnabled(false);
    bool confirmed = true;
    if (!connecting && read_camera_cache(REG_RECORDING_STATUS) == 3) {
        // The window may go while the question is open: its camera is then written no more.
        CameraMDI* const camera = current_camera();
        // Made before the question so that it can notice the window going while the box is open.
        // In that case the page's controls are released and the answer is ignored.
        NestedLoopGuard guard(camera);
        confirmed = box_answer(QStringLiteral("Selvane"), session_question());
        if (camera && guard.gone()) {
            update_in_progress = false;
            ui->frm_session->setEnabled(true);
            return;
        }
    }
    if (!confirmed) {
        // Cleared first, because update_session() returns at once while it is set and the slider
        // would keep the refused value.
        update_in_progress = false;
        // Widened before the multiplication: 0x10000000 units of 16 bytes make 2^32 bytes, which
        // would wrap to 0 in 32 bits.
        session_bytes = uint64_t(read_camera_cache(REG_SESSION_SIZE)) * 16;
        reserved_bytes = read_camera_cache(REG_RESERVED) * 16;
        reg_session_len = read_camera_cache(REG_SESSION);
        ui->frm_session->setEnabled(true);
        update_session(QStringLiteral("confirm_session_length"));
        update_info();
        return;
    }
    // Names the register the page now waits for, before the write goes out. update_in_progress
    // stays set and the session group stays disabled on return; both are left for the write's
    // completion.
    pending_reg = REG_SESSION;
    write_page_register(REG_SESSION, static_cast<uint32_t>(ui->sld_session->value()));
}

// ---- capacity -----------------------------------------------------------------------------------

void PanelCapture::show_frames(uint32_t frames)
{
    ui->eb_frames->setText(tr("%1").arg(frames));
    ClientMath::TIME_PARTS parts {};
    const auto rate = static_cast<int32_t>(read_camera_cache(REG_FRAME_RATE));
    ClientMath::frames_to_time(frames, rate, &parts);
    // Fixed widths keep the time readable as a clock: 5 hours show as 05, and 7 milliseconds
    // further down as 007.
    ui->lbl_rec_time_hour->setText(QStringLiteral("%1").arg(parts.hours, 2, 10, QLatin1Char('0')));
    ui->lbl_rec_time_min->setText(QStringLiteral("%1").arg(parts.minutes, 2, 10, QLatin1Char('0')));
    ui->lbl_rec_time_sec->setText(QStringLiteral("%1").arg(parts.seconds, 2, 10, QLatin1Char('0')));
    ui->lbl_rec_time_ms->setText(QStringLiteral("%1").arg(parts.msecs, 3, 10, QLatin1Char('0')));
}

// Works out the capacity from the drive in long record, from the device in streaming and from the
// session's share of memory otherwise, then shows frames, time and data rate. Long record is
// tested first, so it wins if both mode flags are set.
void PanelCapture::update_info()
{
    CameraMDI* camera = camera_or_log(Q_FUNC_INFO);
    if (!camera)
        return;
    bool long_record, streaming, dual;
    uint32_t word;
    get_ltr_modes(long_record, streaming, dual, word);
    // Streaming without a device has no capacity to count, so the last figures stay.
    if (streaming && !long_record && ui->cb_devices->currentIndex() < 0)
        return;
    const uint32_t bit_mode = read_camera_cache(REG_BIT_MODE);
    const uint32_t height = read_camera_cache(REG_HEIGHT);
    const uint32_t width = read_camera_cache(REG_WIDTH);
    if (width == 0 || height == 0) {
        // No frame size (the camera's registers are not read yet, or no longer, as its window
        // closes): nothing to count, and nothing wrong; the page keeps what it shows.
        KX_LOG_DEBUG() << Q_FUNC_INFO << "No frame size to count with; width:" << width << "height:" << height;
        return;
    }
    uint32_t frames = 0;
    if (long_record) {
        ui->lbl_session_size->setText(tr("LR Mode"));
        ui->spin_session->hide();
        // Long record counts the whole drive, so the slider rests at its maximum and the spin box
        // is hidden.
        set_slider(ui->sld_session, static_cast<uint32_t>(ui->sld_session->maximum()), true);
        frames = ClientMath::calc_frames_in_mem(ClientMath::sectors_to_bytes(read_camera_cache(REG_DRIVE_SECTORS)),
            width, height, bit_mode, true, camera->is_vardo());
    } else if (streaming) {
        ui->lbl_session_size->setText(tr("GBytes"));
        ui->spin_session->show();
        {
            // Blocked because this only shows the length already held; a signal would come back
            // through spin_length_changed() as if the operator had entered it.
            const QSignalBlocker blocker(ui->spin_session);
            ui->spin_session->setValue(zzlr_session_len * 0.25);
        }
        // Limited before narrowing: 5,000,000,000 frames show as 4,294,967,295, where a plain cast
        // would wrap to 705,032,704.
        frames = static_cast<uint32_t>(std::min<uint64_t>(calc_max_zzlr_frames(), UINT32_MAX));
    } else {
        ui->lbl_session_size->setText(tr("GBytes"));
        ui->spin_session->show();
        if (reg_session_len != 0) {
            const QSignalBlocker blocker(ui->spin_session);
            ui->spin_session->setValue(reg_session_len * 0.25);
        }
        // The values are unsigned, so a reserve larger than the session would wrap to a huge size;
        // it counts as no room instead.
        const uint64_t usable = session_bytes > reserved_bytes ? session_bytes - reserved_bytes : 0;
        frames = ClientMath::calc_frames_in_mem(usable, width, height, bit_mode, false, camera->is_vardo());
    }
    show_frames(frames);
    const double rate = ClientMath::reg_to_framerate(static_cast<int32_t>(read_camera_cache(REG_FRAME_RATE)));
    // Frame size times frame rate, in millions: frames of 1,500,000 bytes at 1000 a second show as
    // 1500. Converting to double first keeps the product from overflowing an integer.
    const double megabytes = double(ClientMath::calc_frame_size(width, height, bit_mode)) * rate / 1'000'000.0;
    ui->eb_datarate->setText(QString::number(megabytes, 'f', 0));
}

// ---- burst length -------------------------------------------------------------------------------

void PanelCapture::update_broc_len()
{
    CameraMDI* camera = camera_or_log(Q_FUNC_INFO);
    if (!camera)
        return;
    BurstInputs in;
    in.word = read_camera_cache(REG_LTR_MODE);
    in.has_device = ui->cb_devices->currentIndex() >= 0;
    if (in.word & LONG_RECORD)
        in.drive_frames = ClientMath::calc_frames_in_mem(
            ClientMath::sectors_to_bytes(read_camera_cache(REG_DRIVE_SECTORS)), read_camera_cache(REG_WIDTH),
            read_camera_cache(REG_HEIGHT), read_camera_cache(REG_BIT_MODE), true, camera->is_vardo());
    in.recording_status = read_camera_cache(REG_RECORDING_STATUS);
    in.used_frames = read_camera_cache(REG_USED_FRAMES);
    // Streaming frames are counted only when the burst is combined with streaming on a chosen
    // device. The call also passes the destination to the camera window, so it is not made without
    // need.
    if (!(in.word & LONG_RECORD) && (in.word & STREAMING) && (in.word & LONG_RECORD_DUAL) && in.has_device)
        in.streaming_frames = calc_max_zzlr_frames();
    const std::optional<uint32_t> maximum = burst_maximum(in);
    // No maximum means no limits can be given for this state; the controls keep their range and
    // value, and nothing is written.
    if (!maximum)
        return;
    {
        // Narrowing the range can clamp a value and signal it, and the spin box's slot would then
        // write a burst length nobody chose.
        const QSignalBlocker slider_blocker(ui->sld_broc_len);
        const QSignalBlocker spin_blocker(ui->spin_broc_len);
        ui->sld_broc_len->setRange(static_cast<int>(MIN_BURST), static_cast<int>(*maximum));
        ui->spin_broc_len->setRange(static_cast<int>(MIN_BURST), static_cast<int>(*maximum));
    }
    // While the operator is in either control, the camera's value must not replace the entry; only
    // the time is brought up to date.
    if (ui->spin_broc_len->hasFocus() || ui->sld_broc_len->hasFocus()) {
        update_broc_time();
        return;
    }
    const uint32_t camera_burst = camera->read_camera_cache(REG_BURST, nullptr);
    if (camera_burst != static_cast<uint32_t>(ui->spin_broc_len->value())) {
        // With a maximum of 3000, a camera holding 5000 gets 3000 in both controls and in its
        // register, so page and camera agree.
        const uint32_t burst = clamp_burst(camera_burst, *maximum);
        ui->spin_broc_len->setValue(static_cast<int>(burst));
        set_slider(ui->sld_broc_len, burst, true);
        write_page_register(REG_BURST, burst);
    }
    update_broc_time();
}

void PanelCapture::update_broc_time()
{
    const double rate = ClientMath::reg_to_framerate(static_cast<int32_t>(read_camera_cache(REG_FRAME_RATE)));
    // Frames divided by frames per second: 500 at a rate of 1000 show as 0.500. A rate of zero, as
    // before the register is read, shows 0.000 instead of dividing by it.
    const double seconds = rate > 0 ? ui->spin_broc_len->value() / rate : 0.0;
    ui->eb_broc_time->setText(tr("%1").arg(seconds, 0, 'f', 3));
}

void PanelCapture::ltr_sld_broc_len_changed(int new_value)
{
    // The slider only moves the spin box; the register write belongs to
    // ltr_spin_broc_len_changed(), which also sets the slider to match.
    ui->spin_broc_len->setValue(std::max(new_value, static_cast<int>(MIN_BURST)));
}

void PanelCapture::ltr_spin_broc_len_changed(int new_value)
{
    const int burst = std::max(new_value, static_cast<int>(MIN_BURST));
    set_slider(ui->sld_broc_len, static_cast<uint32_t>(burst), true);
    // Holds the page as confirm_session_length() does: the flag and the awaited register are set
    // before the write is sent.
    update_in_progress = true;
    pending_reg = REG_BURST;
    write_page_register(REG_BURST, static_cast<uint32_t>(burst));
}

// ---- camera logs --------------------------------------------------------------------------------

void PanelCapture::do_save_logs()
{
    CameraMDI* camera = camera_or_log(Q_FUNC_INFO);
    if (!camera)
        return;
    // An empty folder covers three cases at once: nothing selected, an item without a JSON object,
    // and a device that reports no mount folder.
    const QString mount_folder = current_device().value(QLatin1StringView("mountdir")).toString();
    if (mount_folder.isEmpty()) {
        // Without a mounted device the camera has nowhere to put them.
        KX_LOG_WARN() << Q_FUNC_INFO << "No mounted device to save the camera's logs to.";
        box_answer(tr("Saving Log Files"), tr("Choose a mounted device for the camera's log files first."));
        return;
    }
    const QJsonObject request { { QStringLiteral("dstpath"), mount_folder }, { QStringLiteral("action"), 4 } };
    camera->write_camera_buffer(REG_FILE_ACTION, QJsonDocument(request).toJson(QJsonDocument::Indented));
    // A second save replaces the dialog of the first, so the page owns one at most. The request
    // has already gone out by now: if no dialog can be made, the camera still has it and only the
    // polling is skipped.
    kxProgressDialog::closeDialog(progress_dlg);
    progress_dlg = kxProgressDialog::CreateProgressDlg(tr("Saving Log Files"),
        tr("This process can take awhile, and youn\ncannot stop it.\n\nIf you close this message box,\nthe operation "
           "will continue in the background."),
        kxProgressDialog::BUTTON_CANCEL, QStringLiteral("void PanelCapture::do_save_logs()"), nullptr);
    if (!progress_dlg)
        return;
    progress_dlg->setProgressRange(0, 0);
    progress_dlg->showProgressBar(true);
    progress_dlg->setCancelText(tr("Close"));
    progress_dlg->hideDialog();
    connect(progress_dlg.get(), &kxProgressDialog::progressCancelled, this, &PanelCapture::do_user_canceled,
        Qt::UniqueConnection);
    progress_dlg->showDialog();
    // startTimer() returns a new id each time and log_timer_id holds just one, so an earlier timer
    // must end first or it would run on with its id lost.
    stop_log_poll();
    log_timer_id = startTimer(log_poll_ms);
}

// Ends the polling and closes the dialog, but sends the camera nothing, so the saving itself is
// not stopped.
void PanelCapture::do_user_canceled()
{
    if (!camera_or_log(Q_FUNC_INFO))
        return;
    stop_log_poll();
    kxProgressDialog::closeDialog(progress_dlg);
}
