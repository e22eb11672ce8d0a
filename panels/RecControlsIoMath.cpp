/*
 * Packs the external I/O settings into 32-bit control words, works out the sync-in rates and
 * divisors, and keeps the sync-out word of each of a few cameras in QSettings. Channels travel as
 * one-hot bits, set by channel_bit() and read back by channel_from_bits(). sync_out_word() and
 * sync_out_from_word() share one bit layout, so a change to one needs the same change in the
 * other. For sync in, the master rate gives the smallest divisor, which is then the floor for the
 * register's own. The history holds nothing in memory: lookup() and store() read the whole list,
 * change one entry and write the list back.
 */
#include "RecControlsIoMath.h"

#include <QCoreApplication>
#include <QList>

#include <algorithm>

namespace REC_CONTROLS {

QString ext_io_label(int type)
{
    switch (type) {
    case ARM_OUT:
        return QCoreApplication::translate("PanelRecControls", "A-O");
    case ARM_IN:
        return QCoreApplication::translate("PanelRecControls", "A-I");
    case SYNC_OUT:
        return QCoreApplication::translate("PanelRecControls", "S-O");
    case SYNC_IN:
        return QCoreApplication::translate("PanelRecControls", "S-I");
    case TRIG_OUT:
        return QCoreApplication::translate("PanelRecControls", "T-O");
    case TRIG_IN:
        return QCoreApplication::translate("PanelRecControls", "T-I");
    default:
        return QString();
    }
}

int channel_from_bits(uint32_t field)
{
    // The mask lets a caller pass a shifted word with other bits above the field, as
    // sync_out_from_word() does.
    switch (field & 7u) {
    case 1:
        return 0;
    case 2:
        return 1;
    case 4:
        return 2;
    default:
        return -1;
    }
}

uint32_t arm_out_word(bool enabled, int channel, bool pass_thru, bool invert, bool pulse_width_on,
    int pulse_ms, bool active_high)
{
    // Bit 0 and the channel bit go together: both are left out while the function is off. Enabled
    // on channel 1 with a 5 ms pulse, active high, the word is 0x20001 | 0x500 | 0x10 = 0x20511.
    uint32_t v = enabled ? 1u | channel_bit(channel, 16) : 0u;
    if (pass_thru) {
        v |= 0x02u;
        v |= invert ? 0x30u : 0x40u;
    } else {
        // The pulse has eight bits, so pulse_ms must stay within 0 to 255; 300 would go out as 44.
        if (pulse_width_on)
            v |= (static_cast<uint32_t>(pulse_ms) & 0xFFu) << 8;
        v |= active_high ? 0x10u : 0x20u;
    }
    return v;
}

uint32_t trig_out_word(bool enabled, int channel, bool pass_thru, bool invert, int pulse_ms, bool active_high)
{
    if (!enabled)
        return 0;
    uint32_t v = 0;
    if (pass_thru)
        v = invert ? 0x33u : 0x43u;
    else
        v = ((static_cast<uint32_t>(pulse_ms) * 1000u) << 16) + (active_high ? 0x11u : 0x21u);
    // The channel sits at bit 8 here, not at bit 16 as in the other two output words, because the
    // pulse takes the upper half.
    return v | channel_bit(channel, 8);
}

uint32_t sync_out_word(const SyncOut& s)
{
    uint32_t w = s.enabled ? 1u | channel_bit(s.channel, 16) : 0u;
    // Both pass-through values carry mode bits 2 and 4 together, which the reader takes as neither
    // per second nor per frame. Duty and active level are not stored in this mode.
    if (s.mode == SyncOut::PASS_THRU)
        return w | (s.invert ? 0x46u : 0x86u);
    if (s.duty_cycle)
        w |= (static_cast<uint32_t>(s.duty) & 0xFFu) << 8;
    // Per frame on channel 2 with duty 25, active high, gives 0x40001 | 0x1900 | 0x04 | 0x10 =
    // 0x41915.
    w |= s.mode == SyncOut::PER_FRAME ? 0x04u : 0x02u;
    w |= s.active_high ? 0x10u : 0x20u;
    return w;
}

SyncOut sync_out_from_word(uint32_t w)
{
    SyncOut s;
    s.enabled = (w & 1u) != 0;
    s.channel = channel_from_bits(w >> 16);
    const uint32_t d = (w >> 8) & 0xFFu;
    const bool valid = d >= 1 && d <= 99;
    // A byte outside 1 to 99 never reaches the settings; 50 takes its place, so the duty box gets
    // a usable number.
    s.duty = valid ? static_cast<int>(d) : 50;
    switch (w & 0x0Eu) {
    case 2:
        s.mode = SyncOut::PER_SECOND;
        // Per second always shows a duty cycle, with 50 when the byte is not valid. Per frame
        // falls back to the shutter instead.
        s.duty_cycle = true;
        break;
    case 4:
        s.mode = SyncOut::PER_FRAME;
        s.duty_cycle = valid;
        break;
    default:
        s.mode = SyncOut::PASS_THRU;
        s.duty_cycle = false;
        s.invert = (w & 0x40u) != 0;
        break;
    }
    s.active_high = (w & 0x10u) != 0;
    return s;
}

uint32_t sync_in_pulse_rate(uint32_t period)
{
    if (period == 0)
        return 0;
    // Widened before the addition, so the largest period does not wrap to 0 and cause a division
    // by zero. A period of 1249999 is 1250000 ticks, or 100 pulses per second.
    const uint64_t ticks = uint64_t(period) + 1;
    const uint64_t rate = 125000000u / ticks;
    const uint64_t rest = 125000000u % ticks;
    return static_cast<uint32_t>(rest % 10 != 0 ? rate + 1 : rate);
}

uint32_t sync_in_master_rate(uint32_t master_register, uint32_t camera_fps)
{
    if (master_register >= 20)
        return std::min<uint32_t>(master_register, 250000);
    return camera_fps;
}

uint32_t sync_in_smallest_divisor(uint32_t master, uint32_t max_fps)
{
    if (max_fps == 0)
        return 1;
    // Division rounded up: 1000 against a highest rate of 300 gives 1299 / 300 = 4, hence 250,
    // where 3 would give 333. The floor of 1 covers a master of 0.
    return std::max<uint32_t>((master + max_fps - 1) / max_fps, 1);
}

uint32_t sync_in_divisor(uint32_t control, uint32_t smallest)
{
    // The four bits hold the divisor less one, so 0x300 means 4; with a smallest divisor of 6 the
    // result is 6.
    return std::max<uint32_t>(((control >> 8) & 0xFu) + 1, smallest);
}

namespace SYNC_OUT_HISTORY {

    namespace {

        // last_access is a time of day without a date, so entries can be ordered within a day but
        // not across days.
        struct Entry {
            uint32_t ip = 0;
            uint32_t word = 0;
            QTime last_access;
        };

        const QString group = QStringLiteral("RecordControls");
        const QString list = QStringLiteral("SyncOutDataList");

        QList<Entry> read_all(QSettings& settings)
        {
            QList<Entry> entries;
            settings.beginGroup(group);
            const int size = settings.beginReadArray(list);
            for (int i = 0; i < size; ++i) {
                settings.setArrayIndex(i);
                // A missing number reads as 0 and a missing time as an invalid QTime, which
                // store() treats as the first to replace.
                entries.append({ settings.value(QStringLiteral("SyncOutIP")).toUInt(),
                    settings.value(QStringLiteral("SyncOutData")).toUInt(),
                    settings.value(QStringLiteral("SyncOutLastAccess")).toTime() });
            }
            settings.endArray();
            settings.endGroup();
            return entries;
        }

        void write_all(QSettings& settings, const QList<Entry>& entries)
        {
            settings.beginGroup(group);
            // The old array goes first, so none of its keys remain beside the new ones.
            settings.remove(list);
            settings.beginWriteArray(list, static_cast<int>(entries.size()));
            for (int i = 0; i < entries.size(); ++i) {
                settings.setArrayIndex(i);
                settings.setValue(QStringLiteral("SyncOutIP"), entries.at(i).ip);
                settings.setValue(QStringLiteral("SyncOutData"), entries.at(i).word);
                settings.setValue(QStringLiteral("SyncOutLastAccess"), entries.at(i).last_access);
            }
            settings.endArray();
            settings.endGroup();
        }

        // The later entry of ip; -1 without one.
        qsizetype find(const QList<Entry>& entries, uint32_t ip)
        {
            for (qsizetype i = entries.size() - 1; i >= 0; --i)
                if (entries.at(i).ip == ip)
                    return i;
            return -1;
        }

    } // namespace

    std::optional<uint32_t> lookup(QSettings& settings, uint32_t ip, const QTime& now)
    {
        QList<Entry> entries = read_all(settings);
        const qsizetype found = find(entries, ip);
        if (found < 0)
            return std::nullopt;
        // The new stamp counts when store() next has to choose an entry to replace, so it is
        // written back even though the word is unchanged.
        entries[found].last_access = now;
        write_all(settings, entries);
        return entries.at(found).word;
    }

    void store(QSettings& settings, uint32_t ip, uint32_t word, const QTime& now)
    {
        QList<Entry> entries = read_all(settings);
        const qsizetype found = find(entries, ip);
        if (found >= 0) {
            entries[found].word = word;
            entries[found].last_access = now;
        } else if (entries.size() < max_entries) {
            entries.append({ ip, word, now });
        } else {
            // the earliest last access before now; a time that cannot be read is the earliest
            qsizetype oldest = 0;
            // Starting from now leaves out times later in the day: at 12:00, with entries of
            // 09:00, 10:00 and 15:00, the one of 09:00 is replaced.
            QTime earliest = now;
            for (qsizetype i = 0; i < entries.size(); ++i) {
                const QTime t = entries.at(i).last_access;
                if (!t.isValid()) {
                    oldest = i;
                    break;
                }
                if (t < now && t < earliest) {
                    earliest = t;
                    oldest = i;
                }
            }
            entries[oldest] = { ip, word, now };
        }
        write_all(settings, entries);
    }

} // namespace SYNC_OUT_HISTORY

} // namespace REC_CONTROLS
