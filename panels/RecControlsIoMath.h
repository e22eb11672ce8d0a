#pragma once

// The external I/O words of the recording-controls page without widgets: the functions and their
// labels, the control words the tabs write, the sync-in rates, and the sync-out history kept in
// the settings store.

#include <QSettings>
#include <QString>
#include <QTime>

#include <cstdint>
#include <optional>

namespace REC_CONTROLS {

// The function an I/O channel carries.
enum EXT_IO_TYPES { ARM_OUT = 0, ARM_IN = 1, SYNC_OUT = 2, SYNC_IN = 3, TRIG_OUT = 4, TRIG_IN = 5, NONE = 6 };

// "A-O", "A-I", "S-O", "S-I", "T-O", "T-I"; empty for NONE and any other value.
QString ext_io_label(int type);

// The one-hot channel field v (three bits): 0..2, or -1 for 0 and more than one bit.
int channel_from_bits(uint32_t field);
// One-hot bit of channel c at shift; 0 for no channel.
inline uint32_t channel_bit(int channel, int shift)
{
    return channel >= 0 && channel <= 2 ? 1u << (shift + channel) : 0u;
}

// ---- the words of the four simpler functions
// Arm out (0xE95C): the signal bits stay in the word while the function is off.
uint32_t arm_out_word(bool enabled, int channel, bool pass_thru, bool invert, bool pulse_width_on,
    int pulse_ms, bool active_high);
// Trigger out (0xE960): 0 while off, all settings included.
uint32_t trig_out_word(
    bool enabled, int channel, bool pass_thru, bool invert, int pulse_ms, bool active_high);

// ---- sync out (0xE904)
struct SyncOut {
    bool enabled = false;
    int channel = -1;
    enum Mode { PER_FRAME, PER_SECOND, PASS_THRU } mode = PER_FRAME;
    bool invert = false; // passed through
    bool duty_cycle = false; // else "Shutter"
    int duty = 50;
    bool active_high = false;
};
uint32_t sync_out_word(const SyncOut& settings);
// What the tab shows of a word (the channel aside): mode 2 per second, 4 per frame, any other passed
// through; a duty byte of 1..99 is a duty cycle, else "Shutter" with 50 in the box.
SyncOut sync_out_from_word(uint32_t word);

// ---- sync in
// Pulses per second of the period 0xC084 (125 MHz ticks less one): 0 for 0.
uint32_t sync_in_pulse_rate(uint32_t period);
// 0xC088 from 20 on (at most 250000); below 20 the camera's own frame rate.
uint32_t sync_in_master_rate(uint32_t master_register, uint32_t camera_fps);
// The smallest divisor that keeps master / divisor within the highest frame rate (1 without one).
uint32_t sync_in_smallest_divisor(uint32_t master, uint32_t max_fps);
// The larger of the register's divisor (bits 8-11, plus one) and the smallest.
uint32_t sync_in_divisor(uint32_t control, uint32_t smallest);

// ---- the sync-out history: group "RecordControls", array "SyncOutDataList", at most 12 entries
namespace SYNC_OUT_HISTORY {
    inline constexpr int max_entries = 12;
    // The word kept for the camera at ip (its later entry when listed twice); stamps its last access
    // with now. Nothing when the camera has no entry (and nothing is written).
    std::optional<uint32_t> lookup(QSettings& settings, uint32_t ip, const QTime& now);
    // Keeps word for ip: its entry updated, else appended below 12 entries, else the entry with the
    // earliest last access before now replaced (the first when none is earlier).
    void store(QSettings& settings, uint32_t ip, uint32_t word, const QTime& now);
} // namespace SYNC_OUT_HISTORY

} // namespace REC_CONTROLS
