// The external I/O words of the recording-controls page: the four simpler functions, sync out,
// the sync-in rates, and the sync-out history in a temporary settings file.
#include "RecControlsIoMath.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace REC_CONTROLS;

namespace {

TEST(RecControlsIo, LabelsAndChannelFields)
{
    // The index is the type number, so the order of this table has to follow the numbering of the
    // types; 6 and 7 have no label and must give an empty text.
    const char* labels[] = { "A-O", "A-I", "S-O", "S-I", "T-O", "T-I", "", "" };
    for (int type = 0; type < 8; ++type)
        EXPECT_EQ(ext_io_label(type), QLatin1StringView(labels[type])) << type;
    // The field has one bit per channel: 1, 2 and 4 stand for channels 0, 1 and 2. An empty field,
    // or one with several bits set such as 3, gives -1 for no channel.
    const int channels[] = { -1, 0, 1, -1, 2, -1, -1, -1 };
    for (uint32_t field = 0; field < 8; ++field)
        EXPECT_EQ(channel_from_bits(field), channels[field]) << field;
}

// Both words share the low bits for on, pass-through and active low, but the channel bits start at
// bit 16 in arm out and at bit 8 in trigger out.
TEST(RecControlsIo, ArmOutAndTriggerOutWords)
{
    // arm out: the signal bits stay while off; pass-through not inverted 0x42
    EXPECT_EQ(arm_out_word(false, -1, true, false, false, 2, false), 0x42u);
    EXPECT_EQ(arm_out_word(true, 2, true, false, false, 2, false), 0x40043u);
    EXPECT_EQ(arm_out_word(true, 0, true, true, false, 2, false), 0x10033u);
    // Channel 1 adds 0x20000, the pulse width 5 adds 0x500, active high 0x10 and on 1.
    EXPECT_EQ(arm_out_word(true, 1, false, false, true, 5, true), 0x20511u);
    // The channel is dropped too while the function is off: channel 1 would have added 0x20000.
    EXPECT_EQ(arm_out_word(false, 1, false, false, false, 5, false), 0x20u) << "no pulse width, active low";
    // trigger out: 0 while off whatever the settings
    EXPECT_EQ(trig_out_word(false, 1, false, false, 5, false), 0u);
    // Pass-through leaves the pulse width out: the 5 passed here has no trace in 0x133.
    EXPECT_EQ(trig_out_word(true, 0, true, true, 5, false), 0x133u);
    // The width 5 goes into the upper half as 5000; 0x221 is channel 1 (0x200), active low (0x20)
    // and on (1).
    EXPECT_EQ(trig_out_word(true, 1, false, false, 5, false), 5000u << 16 | 0x221u);
    EXPECT_EQ(trig_out_word(true, -1, true, false, 5, false), 0x43u);
}

TEST(RecControlsIo, SyncOutComposedAndShown)
{
    SyncOut s;
    s.enabled = true;
    s.channel = 1;
    s.mode = SyncOut::PER_FRAME;
    s.duty_cycle = true;
    s.duty = 25;
    s.active_high = true;
    // Channel 1 gives 0x20000, duty 25 gives 0x1900, active high 0x10, per frame 4 and on 1.
    EXPECT_EQ(sync_out_word(s), 0x21915u);
    s = {};
    s.enabled = true;
    s.channel = 2;
    s.mode = SyncOut::PASS_THRU;
    s.invert = true;
    // Sync out uses 0x40 for the inverted signal and 0x80 for the plain one, while in arm out and
    // trigger out 0x40 means not inverted, so the bits cannot be carried over from one word to the
    // other.
    EXPECT_EQ(sync_out_word(s), 0x40047u);
    s.channel = 0;
    s.invert = false;
    EXPECT_EQ(sync_out_word(s), 0x10087u);
    s = {};
    EXPECT_EQ(sync_out_word(s), 0x24u) << "off, per frame, shutter, active low";

    // shown: mode 4 with duty byte 0 is "Per Frame" with "Shutter" and 50 in the box
    SyncOut shown = sync_out_from_word(0x05);
    EXPECT_EQ(shown.mode, SyncOut::PER_FRAME);
    EXPECT_FALSE(shown.duty_cycle);
    EXPECT_EQ(shown.duty, 50);
    shown = sync_out_from_word(0x21915);
    EXPECT_EQ(shown.channel, 1);
    EXPECT_TRUE(shown.duty_cycle);
    EXPECT_EQ(shown.duty, 25);
    EXPECT_TRUE(shown.active_high);
    EXPECT_EQ(sync_out_word(shown), 0x21915u) << "shown and composed again";
    shown = sync_out_from_word(0x6403);
    EXPECT_EQ(shown.mode, SyncOut::PER_SECOND);
    EXPECT_EQ(shown.duty, 50) << "duty 100 is not valid";
    shown = sync_out_from_word(0x40047);
    EXPECT_EQ(shown.mode, SyncOut::PASS_THRU);
    EXPECT_TRUE(shown.invert);
    EXPECT_EQ(sync_out_from_word(0x0B).mode, SyncOut::PASS_THRU) << "any other mode";
}

TEST(RecControlsIo, SyncInDerivedValues)
{
    EXPECT_EQ(sync_in_pulse_rate(0), 0u);
    // The expected rates fit 125,000,000 divided by the register value plus one, here 125,000,000
    // / 125,000.
    EXPECT_EQ(sync_in_pulse_rate(124999), 1000u) << "a 1 ms period";
    EXPECT_EQ(sync_in_pulse_rate(41666666), 3u) << "remainder 41666666: quotient 2 plus one";
    EXPECT_EQ(sync_in_pulse_rate(2), 41666667u) << "remainder 2: quotient plus one";
    EXPECT_EQ(sync_in_pulse_rate(9), 12500000u) << "remainder 0";
    // A rate below 20 is replaced by the second argument, 20 itself is taken as it is, and 300000
    // is held at 250000.
    EXPECT_EQ(sync_in_master_rate(19, 500), 500u);
    EXPECT_EQ(sync_in_master_rate(300000, 500), 250000u);
    EXPECT_EQ(sync_in_master_rate(20, 500), 20u);
    // master 1000, highest 300: divisor 4, rate 250
    const uint32_t smallest = sync_in_smallest_divisor(1000, 300);
    // The quotient is rounded up, because divisor 3 would still give 333, above the 300 allowed.
    EXPECT_EQ(smallest, 4u);
    // The register keeps the divisor less one above its low byte: 0x10 means 1 and is raised to 4,
    // while 0x511 means 6 and stays.
    EXPECT_EQ(sync_in_divisor(0x10, smallest), 4u);
    EXPECT_EQ(sync_in_divisor(0x511, smallest), 6u) << "the register's larger divisor";
    EXPECT_EQ(sync_in_smallest_divisor(5000, 500), 10u);
    // A highest rate of 0 must give divisor 1 and not a division by zero.
    EXPECT_EQ(sync_in_smallest_divisor(1000, 0), 1u);
    EXPECT_EQ(sync_in_smallest_divisor(10, 500), 1u);
}

class SyncOutHistoryTest : public ::testing::Test {
protected:
    // Declared before the settings, so the folder exists when they are opened and is removed only
    // after they have written their file on destruction.
    QTemporaryDir folder;
    QSettings settings { folder.filePath(QStringLiteral("history.ini")), QSettings::IniFormat };

    // Writes one entry per time, with addresses 100, 101 and so on, so that an address tells which
    // position an entry was filled at. Every key of an entry is set, so filling again also undoes
    // what a store changed in it.
    void fill(const QList<QTime>& times)
    {
        settings.beginGroup(QStringLiteral("RecordControls"));
        settings.beginWriteArray(QStringLiteral("SyncOutDataList"), static_cast<int>(times.size()));
        for (int i = 0; i < times.size(); ++i) {
            settings.setArrayIndex(i);
            settings.setValue(QStringLiteral("SyncOutIP"), 100u + static_cast<uint32_t>(i));
            settings.setValue(QStringLiteral("SyncOutData"), 0x25u);
            settings.setValue(QStringLiteral("SyncOutLastAccess"), times.at(i));
        }
        settings.endArray();
        settings.endGroup();
    }

    // Returns the addresses in file order, which shows where a store put its entry. An array that
    // was never written has size 0 and gives an empty list.
    QList<uint32_t> ips()
    {
        QList<uint32_t> found;
        settings.beginGroup(QStringLiteral("RecordControls"));
        const int size = settings.beginReadArray(QStringLiteral("SyncOutDataList"));
        for (int i = 0; i < size; ++i) {
            settings.setArrayIndex(i);
            found.append(settings.value(QStringLiteral("SyncOutIP")).toUInt());
        }
        settings.endArray();
        settings.endGroup();
        return found;
    }

    // The earliest time, 08:00, is at position 1 and not 0, so replacing the earliest entry can be
    // told from replacing the first one.
    static QList<QTime> twelve()
    {
        QList<QTime> times { QTime(10, 0), QTime(8, 0) };
        for (int hour = 9; hour <= 18; ++hour)
            times.append(QTime(hour, 0));
        return times;
    }
};

TEST_F(SyncOutHistoryTest, TwelveEntriesReplaceTheEarliestBeforeNow)
{
    fill(twelve());
    SYNC_OUT_HISTORY::store(settings, 7, 0x21915, QTime(12, 30));
    QList<uint32_t> list = ips();
    ASSERT_EQ(list.size(), 12);
    EXPECT_EQ(list.at(1), 7u) << "the 08:00 entry";
    EXPECT_EQ(SYNC_OUT_HISTORY::lookup(settings, 7, QTime(12, 31)), 0x21915u);

    fill(twelve());
    // The times carry no date, so all entries can lie later than now; the first is then replaced,
    // although 08:00 at position 1 is the earliest.
    SYNC_OUT_HISTORY::store(settings, 8, 0x25, QTime(7, 30));
    list = ips();
    ASSERT_EQ(list.size(), 12);
    EXPECT_EQ(list.at(0), 8u) << "nothing earlier than 07:30: the first entry";
    EXPECT_EQ(list.at(1), 101u);
}

TEST_F(SyncOutHistoryTest, FewerEntriesAppendAndACameraListedTwiceUsesItsLaterEntry)
{
    EXPECT_FALSE(SYNC_OUT_HISTORY::lookup(settings, 5, QTime(9, 0)).has_value());
    EXPECT_TRUE(ips().isEmpty()) << "a lookup without an entry writes nothing";
    SYNC_OUT_HISTORY::store(settings, 5, 0x11, QTime(9, 0));
    SYNC_OUT_HISTORY::store(settings, 6, 0x13, QTime(9, 1));
    // The third store finds address 5 again and updates that entry in place, so the list stays at
    // two.
    SYNC_OUT_HISTORY::store(settings, 5, 0x15, QTime(9, 2));
    EXPECT_EQ(ips(), (QList<uint32_t> { 5, 6 }));
    EXPECT_EQ(SYNC_OUT_HISTORY::lookup(settings, 5, QTime(9, 3)), 0x15u);

    // listed twice (as another program version may have left it): the later entry is read and updated
    fill({ QTime(8, 0), QTime(8, 1) });
    settings.beginGroup(QStringLiteral("RecordControls"));
    settings.beginWriteArray(QStringLiteral("SyncOutDataList"), 2);
    for (int i = 0; i < 2; ++i) {
        settings.setArrayIndex(i);
        settings.setValue(QStringLiteral("SyncOutIP"), 9u);
        settings.setValue(QStringLiteral("SyncOutData"), i == 0 ? 0x21u : 0x23u);
        settings.setValue(QStringLiteral("SyncOutLastAccess"), QTime(8, i));
    }
    settings.endArray();
    settings.endGroup();
    EXPECT_EQ(SYNC_OUT_HISTORY::lookup(settings, 9, QTime(9, 0)), 0x23u);
    SYNC_OUT_HISTORY::store(settings, 9, 0x41, QTime(9, 5));
    settings.beginGroup(QStringLiteral("RecordControls"));
    settings.beginReadArray(QStringLiteral("SyncOutDataList"));
    settings.setArrayIndex(0);
    // The first of the two entries must keep its old word; only the later one takes the new word
    // and time.
    EXPECT_EQ(settings.value(QStringLiteral("SyncOutData")).toUInt(), 0x21u);
    settings.setArrayIndex(1);
    EXPECT_EQ(settings.value(QStringLiteral("SyncOutData")).toUInt(), 0x41u);
    EXPECT_EQ(settings.value(QStringLiteral("SyncOutLastAccess")).toTime(), QTime(9, 5));
    settings.endArray();
    settings.endGroup();
}

} // namespace
