/*
 * Works out what a capture page needs for choosing modes, storage devices, session lengths and
 * burst lengths, and words its questions and messages. The functions keep no state: register
 * words, JSON and sizes come in as arguments, and the results go back to the caller. The mode word
 * is the common thread, since mode_of decides which rules apply in dirty_count and session_range,
 * while other functions test its bits directly. For storage, needed_space sets the threshold by
 * which usable_devices filters the media list, and device_text labels what remains.
 */
#include "CaptureMath.h"

#include "ClientMath.h"

#include <QCoreApplication>
#include <QJsonArray>

#include <algorithm>
#include <cmath>
#include <limits>

namespace CAPTURE_MODE {

namespace {

    // The capture page's questions are translated in the page's own context.
    struct CaptureTexts {
        // Gives the struct a static tr() that looks texts up under "PanelCapture"; with another
        // context name, existing translations would no longer be found.
        Q_DECLARE_TR_FUNCTIONS(PanelCapture)
    };

} // namespace

Mode mode_of(uint32_t word)
{
    // Tested first, so a word with both LONG_RECORD and STREAMING set counts as LongRecord.
    if (word & LONG_RECORD)
        return Mode::LongRecord;
    return (word & STREAMING) ? Mode::Streaming : Mode::ImageMemory;
}

SubMode sub_mode_of(uint32_t word)
{
    // Broc takes precedence when both sub mode bits are set; with neither set the sub mode is
    // Basic.
    if (word & SUB_MODE_BROC)
        return SubMode::Broc;
    return (word & SUB_MODE_ROC) ? SubMode::Roc : SubMode::Basic;
}

uint32_t word_for_mode(uint32_t word, Mode target)
{
    switch (target) {
    case Mode::ImageMemory:
        // Clears bits 31, 29, 28 and 26 and keeps the rest, whereas the other two targets touch
        // only the LONG_RECORD and STREAMING bits.
        return word & 0x4BFFFFFFu;
    case Mode::LongRecord:
        return (word & ~STREAMING) | LONG_RECORD;
    case Mode::Streaming:
        return (word & ~LONG_RECORD) | STREAMING;
    }
    return word;
}

uint32_t word_for_sub_mode(uint32_t word, SubMode target)
{
    // Both bits are cleared first, so at most one is set afterwards; Basic is the state with
    // neither.
    word &= ~(SUB_MODE_ROC | SUB_MODE_BROC);
    if (target == SubMode::Broc)
        word |= SUB_MODE_BROC;
    else if (target == SubMode::Roc)
        word |= SUB_MODE_ROC;
    return word;
}

// Counts unsaved recordings, which exist here only in ImageMemory mode with recording status 3.
// Bits 8 to 15 of autosave hold the total and bits 0 to 7 the saved ones: 0x0503 gives 5 - 3 = 2.
// In that state the result is at least 1, so 0x0505 gives 1 as well.
uint32_t dirty_count(uint32_t word, uint32_t recording_status, uint32_t autosave)
{
    if (mode_of(word) != Mode::ImageMemory || recording_status != 3)
        return 0;
    const uint32_t total = (autosave >> 8) & 0xFF;
    const uint32_t saved = autosave & 0xFF;
    return total > saved ? total - saved : 1;
}

// Builds the warning for a mode change, or an empty text when no case applies, such as going from
// ImageMemory to Streaming with dirty at 0. The later cases assign rather than append, so they
// replace the text for leaving Long Recording Mode.
QString mode_change_question(uint32_t word, Mode target, uint32_t dirty, const QString& device)
{
    QString text;
    if ((word & LONG_RECORD) && target != Mode::LongRecord)
        text = CaptureTexts::tr("***POSSIBLE DATA LOSS***\nLeaving Long Recording Mode permanently deletes any long recording. ")
            + CaptureTexts::tr("It also requires a separate step to reformat the storage device.\n\n")
            + CaptureTexts::tr("Select \"OK\" to exit Long Recording Mode discarding data.\nSelect \"Cancel\" to remain in Long "
                 "Recording Mode protecting data.");
    if (target == Mode::LongRecord) {
        text = CaptureTexts::tr("***POSSIBLE DATA LOSS***\nLong Recording Mode will permanently delete the following\n\n");
        if (dirty > 0)
            text += (dirty == 1 ? CaptureTexts::tr("- Image Memory: containing %1 unsaved recording.\n")
                                : CaptureTexts::tr("- Image Memory: containing %1 unsaved recordings.\n"))
                        .arg(dirty);
        text += CaptureTexts::tr("- %1: all saved image stacks, videos and capture files.\n\n").arg(device);
        text += CaptureTexts::tr("Select \"OK\" to proceed into Long Recording Mode.\nSelect \"Cancel\" to remain in current "
                   "recording mode protecting data.");
    } else if (target == Mode::Streaming && dirty > 0) {
        text = CaptureTexts::tr("***POSSIBLE DATA LOSS***\nPyrelLR will permanently delete Image Memory ")
            + (dirty == 1 ? CaptureTexts::tr("containing %1 unsaved recording.\n\n")
                          : CaptureTexts::tr("containing %1 unsaved recordings.\n\n"))
                  .arg(dirty)
            + CaptureTexts::tr("Select \"OK\" to proceed into PyrelLR Mode.\nSelect \"Cancel\" to remain in image memory mode "
                 "protecting data.");
    }
    return text;
}

// Asks only in long record with recording status 3 or 4. A change between Roc and Broc passes
// without a question, while going to either from Basic, where neither bit is set, is asked about,
// and so is going to Basic.
bool sub_mode_asks(uint32_t word, uint32_t recording_status, SubMode target)
{
    if (!(word & LONG_RECORD) || (recording_status != 3 && recording_status != 4))
        return false;
    switch (target) {
    case SubMode::Roc:
        return !(word & SUB_MODE_BROC);
    case SubMode::Broc:
        return !(word & SUB_MODE_ROC);
    case SubMode::Basic:
        return true;
    }
    return true;
}

QString sub_mode_question()
{
    return CaptureTexts::tr("Camcorder and LR Burst modes append recordings onto the SSD, but LR Basic mode uses the entire "
              "drive.<p>If you change modes, the next recording will overwrite any existing data on the SSD!<p>Are "
              "you sure you want to change the mode?");
}

QString session_question()
{
    return CaptureTexts::tr("Changing the session length will result in the unrecoverable loss of any unsaved video.<p>Are you "
              "sure you want to change the session length?");
}

QString mode_change_title()
{
    return CaptureTexts::tr("Capture Mode Change");
}

QString switching_title()
{
    return CaptureTexts::tr("Switching Mode");
}

QString switch_failure_text(const QString& status_name)
{
    return CaptureTexts::tr("Unable to switch, camera reports: ") + status_name;
}

uint64_t json_bytes(const QJsonValue& value)
{
    if (!value.isDouble())
        return 0;
    // Whole numbers that fit a qint64 are taken exactly, without the rounding of a double above
    // 2^53. Fractions and larger values yield the default -1 and go on to the double below.
    const qint64 whole = value.toInteger(-1);
    if (whole >= 0)
        return static_cast<uint64_t>(whole);
    const double number = value.toDouble();
    // Written as a negation so that NaN, for which every comparison is false, gives 0 along with
    // negative numbers.
    if (!(number > 0))
        return 0;
    // The literal is 2^64 as a double. Converting a value that large to uint64_t is undefined, so
    // it is capped before the cast.
    if (number >= 18446744073709551615.0)
        return std::numeric_limits<uint64_t>::max();
    return static_cast<uint64_t>(number);
}

uint64_t needed_space(uint32_t session_len)
{
    // Three times the session length, with the length counted up to 16 units: 4 needs 12 units of
    // space, 20 needs 48. The 64-bit min keeps the product from being computed in 32 bits.
    return 3 * std::min<uint64_t>(session_len, 16) * SESSION_UNIT_BYTES;
}

QString device_text(const QString& array, const QJsonObject& device)
{
    const QString label = device.value(QLatin1StringView("label")).toString();
    // Decimal gigabytes rounded to a whole number, so a devsize of 500107862016 reads "500"; a
    // missing devsize reads "0".
    const QString gigabytes
        = QString::number(device.value(QLatin1StringView("devsize")).toDouble() / 1'000'000'000.0, 'f', 0);
    if (array == QLatin1StringView("sdcard"))
        return label.isEmpty() ? CaptureTexts::tr("SDcard %1GB").arg(gigabytes) : label + CaptureTexts::tr(" [%1GB]").arg(gigabytes);
    if (array == QLatin1StringView("nvme")) {
        const bool internal = device.value(QLatin1StringView("internal")).toBool();
        if (label.isEmpty())
            return internal ? CaptureTexts::tr("SSD %1GB [Internal]").arg(gigabytes) : CaptureTexts::tr("SSD %1GB [External]").arg(gigabytes);
        // The size is filled into the suffix before it joins the label, so a label that itself
        // contains "%1" stays as it is.
        return label + (internal ? CaptureTexts::tr(" [%1GB] [Internal]") : CaptureTexts::tr(" [%1GB] [External]")).arg(gigabytes);
    }
    return label.isEmpty() ? CaptureTexts::tr("USB %1GB").arg(gigabytes) : label + CaptureTexts::tr(" [%1GB]").arg(gigabytes);
}

// Lists the devices with enough room and a mount directory, in the order sdcard, nvme, usb. Each
// returned object is a copy with "type" and "tag" added; media is not changed.
QList<Device> usable_devices(const QJsonObject& media, uint32_t session_len)
{
    const uint64_t needed = needed_space(session_len);
    QList<Device> devices;
    const struct {
        const char* array;
        int type;
    } arrays[] = { { "sdcard", 1 }, { "nvme", 2 }, { "usb", 4 } };
    for (const auto& [array, type] : arrays) {
        const QJsonValue list = media.value(QLatin1StringView(array));
        if (!list.isArray())
            continue;
        for (const QJsonValue& element : list.toArray()) {
            QJsonObject device = element.toObject();
            // A missing or non-numeric "avail" counts as 0 bytes, so such a device drops out
            // whenever any space is needed.
            if (json_bytes(device.value(QLatin1StringView("avail"))) < needed)
                continue;
            const QString text = device_text(QLatin1StringView(array), device);
            device.insert(QStringLiteral("type"), type);
            device.insert(QStringLiteral("tag"), text);
            if (device.value(QLatin1StringView("mountdir")).toString().isEmpty())
                continue;
            devices.append({ text, device });
        }
    }
    return devices;
}

// Computes the limits and value for the session length. In Streaming mode the available space sets
// them, in steps of the register's session length; otherwise the camera memory span does. When
// outcome reports a problem, the function returns before setting minimum, maximum and value.
SessionRange session_range(const SessionInputs& in)
{
    SessionRange range;
    const Mode mode = mode_of(in.word);
    range.zzlr_session_len = in.zzlr_session_len;
    if (mode == Mode::Streaming) {
        range.step = in.reg_session_len;
        // A session length of 0 would be a division by zero further down, so the range collapses
        // to the single value 1.
        if (in.reg_session_len == 0 || in.session_bytes == 0) {
            range.minimum = range.maximum = range.value = 1;
            return range;
        }
        if (!in.has_device) {
            range.outcome = SessionRange::NoDevice;
            return range;
        }
        // Dividing avail avoids the overflow that multiplying session_bytes by 3 could cause.
        // Passing this check also means that avail minus two sessions cannot wrap below zero.
        if (in.avail / 3 < in.session_bytes) {
            range.outcome = SessionRange::NotEnoughSpace;
            return range;
        }
        const uint32_t step = in.reg_session_len;
        const uint64_t units
            = ClientMath::floor_session_units(ClientMath::bytes_to_units16(in.avail - 2 * in.session_bytes, false));
        // Rounds down to a multiple of step, so 50 units with step 8 give 48. The second term is
        // the largest multiple of step that fits an int, as the range fields are ints.
        const uint64_t maximum = std::min<uint64_t>(units / step * step, uint64_t(std::numeric_limits<int>::max()) / step * step);
        if (maximum < step) {
            range.outcome = SessionRange::BelowStep;
            return range;
        }
        // The wanted length is rounded down to the step and then clamped: with step 8 and maximum
        // 48, 21 becomes 16, and 3 becomes 0 and then 8. The clamp needs maximum >= step, which
        // the check above ensures.
        uint64_t length = uint64_t(in.zzlr_session_len) / step * step;
        length = std::clamp<uint64_t>(length, step, maximum);
        range.zzlr_session_len = static_cast<uint32_t>(length);
        range.minimum = static_cast<int>(step);
        range.maximum = static_cast<int>(maximum);
        range.value = static_cast<int>(length);
        return range;
    }
    // An end at or before the start gives 0 instead of a wrapped, huge unsigned span; the maximum
    // then still comes out as at least 1.
    const uint32_t span = in.memory_end > in.memory_start ? in.memory_end - in.memory_start : 0;
    range.maximum = static_cast<int>(std::max<uint32_t>(ClientMath::calc_session_units(span), 1));
    range.minimum = 1;
    // Long record is pinned to the maximum, while image memory shows the register's length as it
    // is.
    range.value = mode == Mode::LongRecord ? range.maximum : static_cast<int>(in.reg_session_len);
    return range;
}

// Below the maximum a session is a whole number of units. At the maximum it takes the entire
// memory span, including any remainder short of a unit; one address step is 16 bytes, so a span of
// 0x100 gives 4096.
uint64_t image_memory_session_bytes(uint32_t value, uint32_t maximum, uint32_t memory_end, uint32_t memory_start)
{
    if (value < maximum)
        return uint64_t(value) * SESSION_UNIT_BYTES;
    return memory_end > memory_start ? uint64_t(memory_end - memory_start) * 16 : 0;
}

// One unit is 0.25 GB, and part of a unit is dropped: 1.75 gives 7, and 1.9 gives 7.6 and so 7.
int spin_to_units(double gigabytes)
{
    // a little above the value, so that a GB figure exact in decimal stays whole after the scaling
    return static_cast<int>(std::floor(gigabytes * 100.0 / 25.0 + 1e-9));
}

// Gives the longest burst in frames, or nullopt where no burst is possible. Both ways in need
// LONG_RECORD_DUAL, and with STREAMING set a device as well.
std::optional<uint32_t> burst_maximum(const BurstInputs& in)
{
    uint64_t maximum = 0;
    if (in.word & LONG_RECORD) {
        if (!(in.word & LONG_RECORD_DUAL) || ((in.word & STREAMING) && !in.has_device))
            return std::nullopt;
        maximum = in.drive_frames;
        // Once recording has begun, the used frames are taken off: 10000 with 4000 used leaves
        // 6000. More used than the drive holds gives 0 instead of wrapping.
        if (in.recording_status != 0 && in.used_frames != maximum)
            maximum = in.used_frames < maximum ? maximum - in.used_frames : 0;
    } else if ((in.word & STREAMING) && (in.word & LONG_RECORD_DUAL) && in.has_device) {
        maximum = in.streaming_frames;
    } else {
        return std::nullopt;
    }
    if (maximum < MIN_BURST)
        return std::nullopt;
    // Capped so that the result also fits a signed int.
    return static_cast<uint32_t>(std::min<uint64_t>(maximum, std::numeric_limits<int>::max()));
}

uint32_t clamp_burst(uint32_t value, uint32_t maximum)
{
    // The lower bound is applied last, so MIN_BURST wins even over a smaller maximum, a case in
    // which std::clamp would be undefined.
    return std::max(std::min(value, maximum), MIN_BURST);
}

} // namespace CAPTURE_MODE

#include <cstring>

namespace CAPTURE_MODE {

QString mode_name(Mode mode)
{
    switch (mode) {
    case Mode::LongRecord:
        return QCoreApplication::translate("PanelCapture", "Long Record");
    case Mode::Streaming:
        return QCoreApplication::translate("PanelCapture", "Pyrel LR");
    case Mode::ImageMemory:
        // Leaves the switch for the shared return, which also serves a value outside the enum.
        break;
    }
    return QCoreApplication::translate("PanelCapture", "Image Memory");
}

// Bit 31 is tested before bit 30, so a busy word is never reported as failed. The low 30 bits
// carry the error only on failure: 0x4000001C gives Failed with error 28.
FileActionStatus file_action_status(uint32_t word)
{
    if (word & 0x80000000u)
        return { FileActionStatus::Busy, 0 };
    if (word & 0x40000000u)
        return { FileActionStatus::Failed, word & 0x3FFFFFFFu };
    return { FileActionStatus::Done, 0 };
}

QString file_action_error_text(uint32_t error)
{
    // The number is looked up in this machine's own errno texts, which come in the local 8-bit
    // encoding and not necessarily in UTF-8.
    return QCoreApplication::translate("PanelCapture", "The camera has reported an error:\n%1 (%2)")
        .arg(error)
        .arg(QString::fromLocal8Bit(std::strerror(static_cast<int>(error))));
}

} // namespace CAPTURE_MODE
