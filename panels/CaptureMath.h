#pragma once

// The capture-mode page's arithmetic, free of widgets so that tests can table it: the recording-mode
// word and the words of each change, the count of recordings a change would lose and the texts
// that ask about it, the long-record streaming devices (texts, the space they need, which are
// usable), the ranges and steps of the session length in each mode, and the burst length's range.

#include <QJsonObject>
#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

namespace CAPTURE_MODE {

// Bits of the recording-mode word 0xC7B0.
inline constexpr uint32_t LONG_RECORD = 0x80000000u;      // older cameras
inline constexpr uint32_t LONG_RECORD_DUAL = 0x40000000u; // the burst length is available
inline constexpr uint32_t SUB_MODE_ROC = 0x20000000u;
inline constexpr uint32_t SUB_MODE_BROC = 0x10000000u;
inline constexpr uint32_t STREAMING = 0x04000000u;        // long-record streaming, newer cameras

// One session-length unit: 256 MiB.
inline constexpr uint64_t SESSION_UNIT_BYTES = uint64_t(1) << 28;
// The smallest burst.
inline constexpr uint32_t MIN_BURST = 10;

enum class Mode { ImageMemory, LongRecord, Streaming };
enum class SubMode { Basic, Roc, Broc };

// Bit 31 long record, else bit 26 streaming, else image memory.
Mode mode_of(uint32_t word);
// Bit 28 BROC, else bit 29 ROC, else Basic.
SubMode sub_mode_of(uint32_t word);
// The word written for a change; every bit the change does not name is kept as read.
uint32_t word_for_mode(uint32_t word, Mode target);
uint32_t word_for_sub_mode(uint32_t word, SubMode target);

// Recordings in the image memory a mode change would lose: in image memory with 0xC100 = 3, the
// total less the saved partitions of the autosave word 0xA050 (bits 15-8, 7-0), or 1 when there
// are no more total than saved; 0 otherwise.
uint32_t dirty_count(uint32_t word, uint32_t recording_status, uint32_t autosave);

// The confirmation a change of mode needs: none (empty text), leaving long record, going into long
// record (device: the text of the device that holds the drive), or going into streaming with
// unsaved recordings.
QString mode_change_question(uint32_t word, Mode target, uint32_t dirty, const QString& device);
// Whether a change of sub-mode asks first: in long record with a recording on the drive (0xC100 3
// or 4), unless it goes between the two appending sub-modes (ROC and BROC).
bool sub_mode_asks(uint32_t word, uint32_t recording_status, SubMode target);
QString sub_mode_question();
QString session_question();
// The title of the mode-change box.
QString mode_change_title();
QString switching_title();
// "Unable to switch, camera reports: " and the camera's word for it.
QString switch_failure_text(const QString& status_name);

// ---- long-record streaming devices
// A JSON number as an unsigned 64-bit count (negative or missing 0; above the range the largest).
uint64_t json_bytes(const QJsonValue& value);
// Bytes a device must have free for a session of session_len units: three sessions, a session
// being at most 16 units (4 GiB).
uint64_t needed_space(uint32_t session_len);
// The text of a device of the media list's array ("sdcard", "nvme", "usb").
QString device_text(const QString& array, const QJsonObject& device);
struct Device {
    QString text;
    QJsonObject object; // the media list's object with "type" (1, 2, 4) and "tag" (the text) added
};
// The devices with a mount folder and the space the session needs, in the order sdcard, nvme, usb.
QList<Device> usable_devices(const QJsonObject& media, uint32_t session_len);

// ---- session length (units of 256 MiB)
struct SessionInputs {
    uint32_t word = 0;              // 0xC7B0
    uint32_t reg_session_len = 0;   // 0xA030 (the streaming step in long-record streaming)
    uint64_t session_bytes = 0;     // one session, 16 x 0xC010
    uint32_t memory_end = 0;        // 0xC014
    uint32_t memory_start = 0;      // 0xC018
    bool has_device = false;        // a device is chosen (streaming)
    uint64_t avail = 0;             // its free bytes
    uint32_t zzlr_session_len = 16; // the streaming session length
};
struct SessionRange {
    enum Outcome {
        Apply,          // set the controls
        NoDevice,       // streaming without a chosen device: nothing changes
        NotEnoughSpace, // the device cannot take three sessions: nothing changes
        BelowStep,      // the device leaves less than one step: the session cannot be chosen
    };
    Outcome outcome = Apply;
    int minimum = 1;
    int maximum = 1;
    int value = 1;
    uint32_t step = 0;             // the slider's step in streaming; 0 elsewhere
    uint32_t zzlr_session_len = 0; // the streaming length brought into the range
};
SessionRange session_range(const SessionInputs& in);
// Bytes of one image-memory session of value units: value x 256 MiB below the maximum, the whole
// span (0xC014 − 0xC018) x 16 bytes at it.
uint64_t image_memory_session_bytes(uint32_t value, uint32_t maximum, uint32_t memory_end, uint32_t memory_start);
// The GB of the spin box in units (0.25 GB each), truncated.
int spin_to_units(double gigabytes);

// ---- burst length
struct BurstInputs {
    uint32_t word = 0;
    bool has_device = false;
    uint64_t drive_frames = 0;  // frames of the long-record drive (0xC7B4)
    uint32_t recording_status = 0; // 0xC100
    uint32_t used_frames = 0;   // 0xC140
    uint64_t streaming_frames = 0; // the streaming capacity
};
// The burst's maximum; none when the burst does not apply or the maximum is 9 or less.
std::optional<uint32_t> burst_maximum(const BurstInputs& in);
// A camera burst brought into 10 .. maximum.
uint32_t clamp_burst(uint32_t value, uint32_t maximum);

} // namespace CAPTURE_MODE

namespace CAPTURE_MODE {
// The name of a mode as the page shows it ("Image Memory", "Long Record", "Pyrel LR").
QString mode_name(Mode mode);
// The file-action status word 0xC794: bit 31 busy; else bit 30 failed with the errno in bits 0-29;
// else done.
struct FileActionStatus {
    enum State { Busy, Failed, Done };
    State state = Done;
    uint32_t error = 0;
};
FileActionStatus file_action_status(uint32_t word);
// "The camera has reported an error:\n%1 (%2)" with the errno and the system's text for it.
QString file_action_error_text(uint32_t error);
} // namespace CAPTURE_MODE
