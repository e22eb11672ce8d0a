/*
 * Drives the review strip without a camera. FakeHost stands in for the camera window: it answers
 * from a register cache the test fills and records the writes and reads the strip asks for.
 * Nothing is answered on its own, so a test first puts the new value into the cache and then calls
 * the strip's completion or event method, in the order a camera window would. Frames passed to the
 * strip and its registers are absolute; the controls show positions relative to the trigger, and
 * many expected numbers differ by just that offset.
 */
#include "CameraReview.h"
#include "KxPlot.h"
#include "LogCapture.h"
#include "ReviewCameraHost.h"
#include "kxSlider.h"
#include "kxSpanSlider.h"
#include "kxStringSpinBox.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMap>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <optional>
#include <utility>

using selvane_test::LogCapture;

namespace {

// A camera window as the strip sees it: a register cache, the writes and reads it asked for.
class FakeHost : public ReviewCameraHost {
public:
    bool vardo = false;
    bool stream_ready = true;
    bool paused = false;
    bool single_pending = false;
    bool playback_stream = false;
    bool group_ok = true;
    QMap<uint32_t, uint32_t> cache;
    // Holds a status for the next completed write of a register; a register without an entry reads
    // as 0, which the strip takes as accepted.
    QMap<uint32_t, uint32_t> write_status;
    QList<std::pair<uint32_t, uint32_t>> writes;
    QList<uint32_t> reads;
    QList<QList<uint32_t>> groups;
    QList<bool> attached;

    bool is_vardo() const override { return vardo; }
    // A register not in the cache reads as 0 with ok false, so the strip can tell a missing value
    // from a real zero.
    uint32_t read_camera_cache(uint32_t reg, bool* ok) const override
    {
        if (ok)
            *ok = cache.contains(reg);
        return cache.value(reg);
    }
    // Records the write and leaves the cache as it is. A test in which the camera takes the value
    // has to set the cache itself.
    void write_camera_register(uint32_t reg, uint32_t value) override { writes.append({ reg, value }); }
    // take() removes the status, so it counts for one completion; the next one for the same
    // register finds 0.
    uint32_t take_write_status(uint32_t reg) override { return write_status.take(reg); }
    void start_camera_read_reg(uint32_t reg) override { reads.append(reg); }
    bool read_camera_registers(const QList<uint32_t>& regs) override
    {
        // Notes the request only. The test decides when the group is complete by calling the
        // strip's chk_read method with the last register of the group.
        groups.append(regs);
        return group_ok;
    }
    void remove_register_group(uint32_t) override {}
    void invalidate_cache(uint32_t reg) override { cache.remove(reg); }
    bool is_stream_ready() const override { return stream_ready; }
    bool has_stream() const override { return true; }
    bool is_stream_paused() const override { return paused; }
    bool is_single_frame_pending() const override { return single_pending; }
    bool is_stream_playback() const override { return playback_stream; }
    void attach_to_playback(bool forward) override { attached.append(forward); }
    QStringList io_signal_names() const override
    {
        return { QStringLiteral("Ch0/T-I"), QStringLiteral("Ch1"), QStringLiteral("Ch2/S-O") };
    }

    // Fills the cache with a complete, unsaved recording of n frames triggered at t, with a clip
    // that spans it whole. For n 0 the clip end wraps to 0xFFFFFFFF, which the test of hostile
    // counts lets through on purpose.
    void record(uint32_t n, uint32_t t, uint32_t rate = 1000)
    {
        cache[0xC100] = 3;
        cache[0xC140] = n;
        cache[0xC180] = t;
        cache[0xE824] = rate;
        cache[0xB814] = 0;
        cache[0xB818] = n - 1;
    }
};

class ReviewStrip : public ::testing::Test {
protected:
    // Declared before the strip so that it is destroyed after it; the strip keeps a pointer to the
    // host.
    FakeHost host;
    std::unique_ptr<CameraReview> strip;

    void SetUp() override { strip = std::make_unique<CameraReview>(nullptr, &host); }

    // The camera window reads the panel group and reports its last register.
    void panel_read()
    {
        strip->read_panel_regs();
        // A failed ASSERT leaves just this helper and not the test that called it, but it keeps
        // last() from being called on an empty list.
        ASSERT_FALSE(host.groups.isEmpty());
        EXPECT_EQ(host.groups.last().last(), 0xC0F8u);
        strip->chk_read_panel_regs(0xC0F8);
        // Runs whatever the strip has posted to the event loop, so that the test goes on from a
        // settled state.
        QCoreApplication::processEvents();
    }
};

} // namespace

TEST_F(ReviewStrip, PanelReadSetsTheRangeFromTheTriggerAndReportsReady)
{
    // The trigger is absolute frame 400, so the positions run from 0 - 400 to 999 - 400, which is
    // -400..599. The getters add the 400 again and report the clip as 0..999. The strip opens on
    // the trigger, hence a time of zero.
    host.record(1000, 400);
    QSignalSpy ready(strip.get(), &CameraReview::panel_ready);
    panel_read();
    EXPECT_EQ(ready.count(), 1);
    EXPECT_TRUE(strip->has_reviewable_range());
    EXPECT_EQ(strip->position_slider()->minimum(), -400);
    EXPECT_EQ(strip->position_slider()->maximum(), 599);
    EXPECT_EQ(strip->clip_slider()->lowerValue(), -400);
    EXPECT_EQ(strip->clip_slider()->upperValue(), 599);
    EXPECT_EQ(strip->frames_label()->text(), QStringLiteral("1000"));
    EXPECT_EQ(strip->frame_rate_box()->maximum(), 1000);
    EXPECT_EQ(strip->get_frame_base(), 400u);
    EXPECT_EQ(strip->get_clip_start(), 0u);
    EXPECT_EQ(strip->get_clip_end(), 999u);
    EXPECT_EQ(strip->time_label()->text(), QStringLiteral("Time 0.0000 sec"));
}

// The image memory holds a recording whether all of it is saved (1, as after an autosave run) or
// not (3); 0 holds none and 2 one not complete.
TEST(ReviewStripMemory, HeldRecordingsAreReviewedWhetherSavedOrNot)
{
    for (const uint32_t status : { 1u, 3u, 2u, 0u }) {
        SCOPED_TRACE(status);
        FakeHost h;
        h.record(31, 5);
        // Overwrites the 3 that record() has set; count, trigger and clip stay valid, so the
        // status alone decides the outcome.
        h.cache[0xC100] = status;
        CameraReview s(nullptr, &h);
        s.read_panel_regs();
        s.chk_read_panel_regs(0xC0F8);
        const bool held = status == 1 || status == 3;
        EXPECT_EQ(s.has_reviewable_range(), held);
        EXPECT_EQ(s.isEnabled(), held);
        if (!held) {
            // it says so, rather than a clip and a time of nothing
            EXPECT_EQ(s.time_label()->text(), QStringLiteral("No recording to review"));
            EXPECT_EQ(s.frames_label()->text(), QStringLiteral("0"));
            continue;
        }
        EXPECT_EQ(s.frames_label()->text(), QStringLiteral("31"));
        EXPECT_EQ(s.position_slider()->minimum(), -5);
        EXPECT_EQ(s.position_slider()->maximum(), 25);
        EXPECT_EQ(s.get_clip_start(), 0u);
        EXPECT_EQ(s.get_clip_end(), 30u);
        EXPECT_EQ(s.time_label()->text(), QStringLiteral("Time 0.0000 sec"));
        // The strip stands on the trigger, absolute frame 5, and one step leads to 6.
        s.button("tb_step_forward")->click();
        EXPECT_EQ(s.get_current_frame(), 6u);
    }

    // Saved while shown (3 then 1): the same recording, its clip stays; a recording not yet saved
    // after saved ones (1 then 3) is a new one, read again and shown whole.
    FakeHost h;
    h.record(31, 5);
    CameraReview s(nullptr, &h);
    s.show();
    s.chk_read_panel_regs(0xC0F8);
    // The cache still says 0..30 for the clip, because the fake does not apply writes. That 8..20
    // is still there after the second panel read shows that the strip kept it and did not take it
    // from the registers.
    s.set_pb_sync_clip(8, 20);
    h.cache[0xC100] = 1;
    s.handle_unsol_msg(0xC100, 1);
    s.read_panel_regs();
    s.chk_read_panel_regs(0xC0F8);
    EXPECT_EQ(s.get_clip_start(), 8u);
    EXPECT_EQ(s.get_clip_end(), 20u);
    // The count is taken just before the event, so the check below sees the one group the new
    // recording asks for and none of the earlier ones.
    const qsizetype groups = h.groups.size();
    // Sets the status back to 3 and the clip registers to 0..39 before the event is reported.
    h.record(40, 10);
    s.handle_unsol_msg(0xC100, 3);
    EXPECT_EQ(h.groups.size(), groups + 1) << "the new recording is read";
    s.chk_read_panel_regs(0xC0F8);
    EXPECT_EQ(s.get_clip_start(), 0u);
    EXPECT_EQ(s.get_clip_end(), 39u);
}

TEST_F(ReviewStrip, HostileCountsLeaveNoReviewableRangeAndSlowRatesStayPlayable)
{
    struct Row {
        uint32_t n, t;
        bool reviewable;
    };
    // 0x80000000 and 0x90000000 are above INT32_MAX and do not fit a position. A trigger at or
    // after the end is valid and leaves every frame before it: 100 frames with trigger 100 give
    // -100..-1, with trigger 250 they give -250..-151.
    const Row rows[] = { { 0, 0, false }, { 0x80000000u, 0, false }, { 100, 0x90000000u, false },
                         { 100, 100, true }, { 100, 250, true } };
    for (const Row& row : rows) {
        FakeHost h;
        h.record(row.n, row.t, 0x80000000u | 0x8000); // 0.5 frames per second
        CameraReview s(nullptr, &h);
        LogCapture log;
        s.read_panel_regs();
        s.chk_read_panel_regs(0xC0F8);
        EXPECT_EQ(s.has_reviewable_range(), row.reviewable) << row.n << " " << row.t;
        EXPECT_EQ(s.isEnabled(), row.reviewable);
        // A rate of 0.5 would cut down to 0; the box still offers 1, the floor that
        // playback_rate_maximum() sets.
        EXPECT_EQ(s.frame_rate_box()->maximum(), 1);
        if (row.reviewable) {
            EXPECT_LE(s.position_slider()->minimum(), s.position_slider()->maximum());
            EXPECT_EQ(s.position_slider()->maximum(), static_cast<int>(row.n) - static_cast<int>(row.t) - 1);
        } else {
            EXPECT_TRUE(log.contains(QStringLiteral("No reviewable recording")));
        }
    }
}

TEST_F(ReviewStrip, NavigationFollowsNegativeMarksAndTheRange)
{
    // Positions run from -500 to 499, and the strip starts at 0.
    host.record(1000, 500);
    panel_read();
    strip->set_event_marks({ -300, -50, 40 });
    EXPECT_EQ(strip->clip_slider()->eventMarks().size(), 3);
    EXPECT_EQ(static_cast<int>(strip->clip_slider()->eventMarks().first()), -300);
    // Created after the marks are set, so it counts the signals of the clicks below.
    QSignalSpy changed(strip.get(), &CameraReview::current_frame_changed);

    struct Step {
        const char* button;
        int position;
    };
    // Goes back over the marks to the start, where another jump and a step back change nothing,
    // then forward over the same marks to the end, where a step forward changes nothing, and
    // finally to the trigger. After -499 the next jump finds -300, the first mark above it.
    const Step steps[] = {
        { "tb_jump_first", -50 }, { "tb_jump_first", -300 }, { "tb_jump_first", -500 }, { "tb_jump_first", -500 },
        { "tb_step_reverse", -500 }, { "tb_step_forward", -499 }, { "tb_jump_last", -300 }, { "tb_jump_last", -50 },
        { "tb_jump_last", 40 }, { "tb_jump_last", 499 }, { "tb_step_forward", 499 }, { "tb_trigger", 0 },
    };
    for (const Step& step : steps) {
        strip->button(step.button)->click();
        EXPECT_EQ(strip->current_frame_box()->value(), step.position) << step.button;
        EXPECT_EQ(strip->position_slider()->value(), step.position) << step.button;
    }
    // Nine of the twelve clicks move the position; the three at the ends of the range do not. More
    // signals than moves are accepted.
    EXPECT_GE(changed.count(), 9);
    EXPECT_EQ(strip->get_current_frame(), 500u);

    // Takes an absolute frame: 0 is position -500, and -500 at 1000 frames per second is -0.5 s.
    strip->set_current_frame(0);
    EXPECT_EQ(strip->current_frame_box()->value(), -500);
    EXPECT_EQ(strip->time_label()->text(), QStringLiteral("Time -0.5000 sec"));

    // the jump buttons' tips say where they go: the nearest mark, or the ends without marks
    EXPECT_EQ(
        strip->button("tb_jump_first")->statusTip(), QStringLiteral("Jump to the previous event marker."));
    EXPECT_EQ(strip->button("tb_jump_last")->statusTip(), QStringLiteral("Jump to the next event marker."));
    EXPECT_EQ(strip->button("tb_jump_last")->toolTip(), QStringLiteral("Jump To Next Event"));
    // Without marks the same buttons go to the ends of the recording, and their tips have to
    // change at once.
    strip->set_event_marks({});
    EXPECT_EQ(strip->button("tb_jump_first")->statusTip(),
        QStringLiteral("Jump to the first frame of the recording."));
    EXPECT_EQ(strip->button("tb_jump_last")->statusTip(),
        QStringLiteral("Jump to the last frame of the recording."));
    EXPECT_EQ(strip->button("tb_jump_first")->toolTip(), QStringLiteral("Jump To First"));
}

TEST_F(ReviewStrip, ClipEditsWriteTheCutRegistersInAbsoluteFrames)
{
    host.record(1000, 500);
    panel_read();
    // Drops writes made while the panel was read, so that the ones found below come from the two
    // buttons.
    host.writes.clear();
    strip->set_current_frame(600);
    strip->findChild<QPushButton*>(QStringLiteral("pb_clip_start"))->click();
    strip->set_current_frame(700);
    strip->findChild<QPushButton*>(QStringLiteral("pb_clip_end"))->click();
    QCoreApplication::processEvents();
    // The registers take 600 and 700, not the positions 100 and 200 that the controls show.
    EXPECT_TRUE(host.writes.contains(std::make_pair(0xB814u, 600u)));
    EXPECT_TRUE(host.writes.contains(std::make_pair(0xB818u, 700u)));
    EXPECT_EQ(strip->get_clip_start(), 600u);
    EXPECT_EQ(strip->get_clip_end(), 700u);

    LogCapture log;
    // A status other than 0 counts as a refused write; the strip has to log it by the register's
    // name.
    host.write_status[0xB814] = 0x8002;
    strip->write_complete(0xB814);
    EXPECT_TRUE(log.contains(QStringLiteral("Unable to write CUT_IN register.")));
}

TEST_F(ReviewStrip, StopWritesTheRunBitAndReportsOnlyAnAcceptedStop)
{
    host.record(1000, 500);
    panel_read();
    // Bit 0 is the run bit. A stop has to clear that bit alone and keep the rest of the register,
    // so 0x3 becomes 0x2.
    host.cache[0xB800] = 0x3;
    QSignalSpy stopped(strip.get(), &CameraReview::review_stop);
    strip->button("tb_stop")->click();
    ASSERT_FALSE(host.writes.isEmpty());
    EXPECT_EQ(host.writes.last(), std::make_pair(0xB800u, 0x2u));

    // The first completion finds 0x8002 and must not report a stop. It also takes the status away,
    // so the second finds 0, counts as accepted and emits the one signal.
    host.write_status[0xB800] = 0x8002;
    strip->write_complete(0xB800);
    EXPECT_EQ(stopped.count(), 0);
    strip->write_complete(0xB800);
    EXPECT_EQ(stopped.count(), 1);
    EXPECT_TRUE(host.reads.contains(0xB804u));
}

TEST_F(ReviewStrip, FollowsACameraPlaybackAndAttachesInItsDirection)
{
    host.record(1000, 500);
    panel_read();
    // Both registers are in the cache before the group is reported complete; 0xB808 is the
    // register that ends the playback group.
    host.cache[0xB804] = 1;
    host.cache[0xB800] = 0x3; // running in reverse
    strip->chk_read_playback_regs(0xB808);
    EXPECT_FALSE(strip->button("tb_play_forward")->isEnabled());
    EXPECT_TRUE(strip->button("tb_stop")->isEnabled());
    // The attachment comes after a delay, so the test keeps the event loop running for up to 3 s
    // instead of checking at once.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !host.attached.isEmpty(); }, 3000));
    ASSERT_EQ(host.attached.size(), 1);
    EXPECT_FALSE(host.attached.first());

    // The poll reads the played frame; its position follows.
    QSignalSpy update(strip.get(), &CameraReview::play_update);
    // The register holds an absolute frame: 520 less the trigger at 500 is position 20.
    host.cache[0xB824] = 520;
    strip->read_complete(0xB824);
    EXPECT_EQ(strip->current_frame_box()->value(), 20);
    EXPECT_EQ(update.count(), 1);

    // With 0xB804 back at 0 the next check ends the playback and frees the play buttons.
    host.cache[0xB804] = 0;
    strip->chk_read_playback_regs(0xB808);
    EXPECT_TRUE(strip->button("tb_play_forward")->isEnabled());
}

TEST_F(ReviewStrip, CameraEventsDuringThePanelReadAreAppliedWhenItCompletes)
{
    host.record(1000, 500);
    // The panel read is left unanswered here; the events below arrive while it is still out.
    strip->read_panel_regs();
    ASSERT_EQ(host.groups.size(), 1);
    // While the panel read is out the camera starts its own playback (reverse) and moves the clip
    // end; the hub has the new values in its cache.
    host.cache[0xB800] = 0x3;
    host.cache[0xB804] = 2;
    strip->handle_unsol_msg(0xB800, 0x3);
    host.cache[0xB818] = 800;
    strip->handle_unsol_msg(0xB818, 800);
    EXPECT_EQ(host.groups.size(), 1) << "nothing happens before the panel read completes";

    strip->chk_read_panel_regs(0xC0F8);
    EXPECT_EQ(strip->get_clip_end(), 800u);
    // The second group is asked for only now and ends with 0xB808, which tells it from another
    // panel read.
    ASSERT_EQ(host.groups.size(), 2) << "the playback is checked";
    EXPECT_EQ(host.groups.last().last(), 0xB808u);
    EXPECT_TRUE(host.groups.last().contains(0xB804u));
    strip->chk_read_playback_regs(0xB808);
    EXPECT_TRUE(strip->is_playing());
    EXPECT_FALSE(strip->button("tb_play_forward")->isEnabled());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !host.attached.isEmpty(); }, 3000));
    // Exactly one attachment, and false for reverse, although the run event came before the strip
    // was ready to act on it.
    EXPECT_EQ(host.attached, QList<bool> { false });

    // A recording freed during the next read: the strip ends disabled, waiting for a new one.
    FakeHost h;
    h.record(100, 10);
    CameraReview s(nullptr, &h);
    s.read_panel_regs();
    // The recording goes first and the run event follows, so at the end of the read the strip
    // holds a pending playback with no frames to play. It has to drop that rather than ask for the
    // playback registers.
    h.cache[0xC100] = 0;
    s.handle_unsol_msg(0xC100, 0);
    h.cache[0xB800] = 1;
    s.handle_unsol_msg(0xB800, 1);
    s.chk_read_panel_regs(0xC0F8);
    EXPECT_FALSE(s.isEnabled());
    EXPECT_EQ(h.groups.size(), 1) << "nothing to play";
}

TEST(ReviewStripSync, ASynchronisedClipIsShownAndNotWrittenOver)
{
    // A recording of 1000 frames triggered at 400; the dock places the clip 350..449 on it.
    struct Case {
        const char* name;
        bool vardo;
        bool panel_done_before; // the strip had read its panel before the sync
        bool reread_running;    // the strip reads its panel again (shown again) when the sync comes
        bool read_back_first;   // the older camera's read-back of the clip arrives before the panel
        enum { Nothing, PanelRead, RateEvent } then; // the same recording is taken again afterwards
    };
    // The rows vary when the clip arrives relative to the panel read and what makes the strip look
    // at the same recording again afterwards. Each has to end with the same clip and the same two
    // writes.
    const Case cases[] = {
        { "newer, panel read", false, true, false, false, Case::Nothing },
        { "older, panel read, the window reads it again entering review", true, true, false, false, Case::PanelRead },
        { "newer, panel read, the rate reported again", false, true, false, false, Case::RateEvent },
        { "newer, first panel read still out", false, false, false, false, Case::Nothing },
        { "older, first panel read still out, read-back first", true, false, false, true, Case::PanelRead },
        { "older, panel read again (strip shown again)", true, true, true, true, Case::Nothing },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeHost host;
        host.vardo = c.vardo;
        host.record(1000, 400);
        CameraReview strip(nullptr, &host);
        if (c.panel_done_before) {
            strip.read_panel_regs();
            strip.chk_read_panel_regs(0xC0F8);
            QCoreApplication::processEvents();
        }
        // Leaves a panel read open, either the first or a repeated one, so that the clip is placed
        // while its answer is still to come.
        if (!c.panel_done_before || c.reread_running)
            strip.read_panel_regs();
        // Writes made by the first panel read do not count; from here on the placement should
        // cause the only clip writes.
        host.writes.clear();

        strip.set_pb_sync_clip(350, 449);
        // the camera takes the clip; a newer camera reports nothing, the older one is read back
        host.cache[0xB814] = 350;
        host.cache[0xB818] = 449;
        if (c.vardo && c.read_back_first) {
            strip.read_complete(0xB814);
            strip.read_complete(0xB818);
        }
        QCoreApplication::processEvents();
        if (!c.panel_done_before || c.reread_running) {
            strip.chk_read_panel_regs(0xC0F8);
            QCoreApplication::processEvents();
        }
        if (c.vardo && !c.read_back_first) {
            strip.read_complete(0xB814);
            strip.read_complete(0xB818);
            QCoreApplication::processEvents();
        }
        if (c.then == Case::PanelRead) {
            strip.read_panel_regs();
            strip.chk_read_panel_regs(0xC0F8);
        } else if (c.then == Case::RateEvent) {
            // Reports the rate the recording already has; this must not lead to a reset of the
            // clip.
            strip.handle_unsol_msg(0xE824, 1000);
        }
        QCoreApplication::processEvents();

        EXPECT_EQ(strip.get_clip_start(), 350u);
        EXPECT_EQ(strip.get_clip_end(), 449u);
        // Positions of the absolute clip 350..449 with the trigger at 400.
        EXPECT_EQ(strip.clip_start_box()->value(), -50);
        EXPECT_EQ(strip.clip_end_box()->value(), 49);
        // Other registers may be written freely; the comparison covers the clip registers and is
        // exact, so a repeated write, a swapped order or a whole-range 0 and 999 fails it.
        QList<std::pair<uint32_t, uint32_t>> clip_writes;
        for (const auto& w : host.writes)
            if (w.first == 0xB814 || w.first == 0xB818)
                clip_writes << w;
        EXPECT_EQ(clip_writes, (QList<std::pair<uint32_t, uint32_t>> { { 0xB814, 350 }, { 0xB818, 449 } }))
            << "only the placement itself is written";
    }

    // A clip belongs to its recording: after a new one (armed here, or made by the camera on its
    // own) the next panel read shows the whole of it and writes that.
    for (const bool armed : { true, false }) {
        SCOPED_TRACE(armed ? "armed" : "recorded by the camera");
        FakeHost host;
        host.record(1000, 400);
        CameraReview strip(nullptr, &host);
        strip.read_panel_regs();
        // In the armed round the first panel read stays unanswered, so the clip is placed while it
        // is still out.
        if (!armed) {
            strip.chk_read_panel_regs(0xC0F8);
            QCoreApplication::processEvents();
        }
        strip.set_pb_sync_clip(350, 449);
        QCoreApplication::processEvents();
        if (armed) {
            strip.clear_current_frame();
        } else {
            // its partition being made (not complete)
            host.cache[0xC100] = 2;
            strip.handle_unsol_msg(0xC100, 2);
        }
        // A different recording with its clip registers already at 0..499. The writes are cleared
        // after it, so 0 and 499 below have to come from the strip itself.
        host.record(500, 100);
        host.writes.clear();
        strip.read_panel_regs();
        strip.chk_read_panel_regs(0xC0F8);
        QCoreApplication::processEvents();
        EXPECT_EQ(strip.get_clip_start(), 0u);
        EXPECT_EQ(strip.get_clip_end(), 499u);
        EXPECT_TRUE(host.writes.contains(std::make_pair(0xB814u, 0u)));
        EXPECT_TRUE(host.writes.contains(std::make_pair(0xB818u, 499u)));
    }
}

TEST(ReviewStripStop, AStopReadsThePlayStateAgainWhateverItsAnswer)
{
    struct Row {
        const char* answer;
        // No value leads to write_timed_out() and not to write_complete(), so a missing answer
        // differs from an accepted one with status 0.
        std::optional<uint32_t> status; // none: no acknowledge in time
        bool still_playing;
    };
    const Row rows[] = {
        { "accepted", 0u, false },
        { "accepted, the camera slow to stop", 0u, true },
        { "refused", 0x8002u, true },
        { "not acknowledged, stopped", std::nullopt, false },
        { "not acknowledged, playing", std::nullopt, true },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.answer);
        FakeHost h;
        h.record(1000, 500);
        CameraReview s(nullptr, &h);
        s.read_panel_regs();
        s.chk_read_panel_regs(0xC0F8);
        // following a playback the camera runs; its last poll found frame 510
        h.cache[0xB800] = 1;
        h.cache[0xB804] = 1;
        s.chk_read_playback_regs(0xB808);
        ASSERT_TRUE(s.is_playing());
        h.cache[0xB824] = 510;
        s.read_complete(0xB824);
        ASSERT_EQ(s.current_frame_box()->value(), 10);
        QSignalSpy stopped(&s, &CameraReview::review_stop);
        LogCapture log;
        s.playback_stop();
        ASSERT_FALSE(h.writes.isEmpty());
        // The run bit was the only one set, so clearing it writes 0.
        EXPECT_EQ(h.writes.last(), std::make_pair(0xB800u, 0u));
        const qsizetype groups = h.groups.size();
        if (row.status) {
            h.write_status[0xB800] = *row.status;
            s.write_complete(0xB800);
        } else {
            s.write_timed_out(0xB800);
            EXPECT_TRUE(log.contains(QStringLiteral("not acknowledged")));
        }
        EXPECT_TRUE(h.reads.contains(0xB804u));
        // An empty optional does not compare equal to 0u, so only the two accepted rows expect the
        // signal.
        EXPECT_EQ(stopped.count(), row.status == 0u ? 1 : 0);

        // The camera answers the read; no event of 0xB800 ever comes. It had played on to frame
        // 513 before it stopped: the picture.
        h.cache[0xB804] = row.still_playing ? 1 : 0;
        h.cache[0xB800] = row.still_playing ? 1 : 0;
        // Cleared so that the check for 0xB824 below sees a request caused by this answer and not
        // an earlier poll.
        h.reads.clear();
        s.read_complete(0xB804);
        h.cache[0xB824] = 513;
        // The frame is answered only if the strip asked for it. If it did not, the position would
        // stay at 10 and the check for 13 would fail.
        if (h.reads.contains(0xB824u))
            s.read_complete(0xB824);
        if (row.still_playing) {
            ASSERT_EQ(h.groups.size(), groups + 1) << "the playback is followed again";
            EXPECT_EQ(h.groups.last().last(), 0xB808u);
            s.chk_read_playback_regs(0xB808);
            EXPECT_TRUE(s.is_playing());
            EXPECT_FALSE(s.button("tb_play_forward")->isEnabled());
        } else {
            EXPECT_EQ(h.groups.size(), groups);
            EXPECT_FALSE(s.is_playing());
            EXPECT_TRUE(s.button("tb_play_forward")->isEnabled());
            // Frame 513 less the trigger at 500; the last poll had left the position at 10.
            EXPECT_EQ(s.current_frame_box()->value(), 13) << "the position is the frame shown, not the last poll's";
            EXPECT_EQ(s.get_current_frame(), 513u);
            // a step goes on from the picture
            s.button("tb_step_forward")->click();
            EXPECT_EQ(s.get_current_frame(), 514u);
        }
    }
}

TEST(ReviewStripPlayer, PlayerModeTakesTheFilesFramesAndTouchesNoCamera)
{
    // Without a host there are no registers; range, rate and trigger come in through the set_pb
    // methods.
    CameraReview strip(nullptr, nullptr);
    strip.enable_player_mode();
    strip.set_pb_trigger_frame(100);
    strip.set_pb_start_frame(0);
    strip.set_pb_end_frame(299);
    strip.set_pb_frame_rate(250);
    LogCapture log;
    // Comes last because the count is checked against the start and end set before: 0..299 are 300
    // frames, so nothing is logged.
    strip.set_pb_frame_count(300);
    EXPECT_FALSE(log.contains(QStringLiteral("does not equal")));
    EXPECT_EQ(strip.position_slider()->minimum(), -100);
    EXPECT_EQ(strip.position_slider()->maximum(), 199);
    EXPECT_EQ(strip.frame_rate_box()->maximum(), 250);
    EXPECT_FALSE(strip.is_playing());
    QSignalSpy stopped(&strip, &CameraReview::review_stop);
    // No camera has to acknowledge, so the stop is reported at once.
    strip.playback_stop();
    EXPECT_EQ(stopped.count(), 1);
    // Five frames do not match an end of 299, and the strip has to log the mismatch.
    strip.set_pb_frame_count(5);
    EXPECT_TRUE(log.contains(QStringLiteral("does not equal end:")));
}

// A file saved from frame 100 after the trigger holds no trigger frame: asked for the trigger, the
// strip stands on the file's first frame, and the time and the current frame are that frame's.
TEST(ReviewStripPlayer, TimeOnOpeningFollowsTheFrameShown)
{
    struct Row {
        const char* name;
        uint32_t start, end, asked;
        int position;
        const char* time;
    };
    // In the second row the trigger is frame 80 and the file ends at 49, so its positions are
    // -80..-31. Asked for frame 80, position 0, the strip stops at -31, the nearest frame it has,
    // and shows -0.031 s at 1000 frames per second.
    const Row rows[] = {
        { "trigger before the file", 100, 199, 0, 100, "Time 0.1000 sec" },
        { "trigger after the file", 0, 49, 80, -31, "Time -0.0310 sec" },
        { "frame inside the file", 100, 199, 150, 150, "Time 0.1500 sec" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CameraReview strip(nullptr, nullptr);
        strip.enable_player_mode();
        // Only the row that starts at 0 has its trigger at 80; for the others position and
        // absolute frame are the same.
        strip.set_pb_trigger_frame(row.start == 0 ? 80 : 0);
        strip.set_pb_start_frame(row.start);
        strip.set_pb_end_frame(row.end);
        strip.set_pb_frame_rate(1000);
        strip.set_pb_frame_count(row.end - row.start + 1);
        strip.set_current_frame(row.asked);
        EXPECT_EQ(strip.position_slider()->value(), row.position);
        EXPECT_EQ(strip.time_label()->text(), QString::fromLatin1(row.time));
        // Position plus trigger gives the absolute frame, -31 + 80 = 49. The sum is made in 64
        // bits so that the negative position is not turned into a large unsigned number first.
        EXPECT_EQ(strip.get_current_frame(), uint32_t(int64_t(row.position) + (row.start == 0 ? 80 : 0)));
    }
}

TEST_F(ReviewStrip, GraphRowsPerGenerationAddAndRemove)
{
    for (bool older : { false, true }) {
        FakeHost h;
        h.vardo = older;
        CameraReview s(nullptr, &h);
        s.update_signal_names();
        // An older camera uses the rows from 0, a newer one those from 3, so it has fewer to add.
        const int first = older ? 0 : 3;
        s.show_io_graphs(true);
        // Asks isHidden() and not isVisible(), because the strip itself is not shown and
        // isVisible() would be false for each child.
        EXPECT_FALSE(s.graph_plot(first)->isHidden());
        for (int i = first + 1; i < CameraReview::graph_rows; ++i) {
            EXPECT_TRUE(s.add_chart_button()->isEnabled());
            s.add_chart_button()->click();
            EXPECT_FALSE(s.graph_plot(i)->isHidden()) << i;
        }
        // With the last row on display there is nothing left to add; removing one enables the
        // button again.
        EXPECT_FALSE(s.add_chart_button()->isEnabled());
        s.graph_remove_button(first + 1)->click();
        EXPECT_TRUE(s.graph_plot(first + 1)->isHidden());
        EXPECT_TRUE(s.add_chart_button()->isEnabled());
        for (int i = first; i < CameraReview::graph_rows; ++i)
            if (!s.graph_plot(i)->isHidden())
                s.graph_remove_button(i)->click();
        // Once no row is left the graphs are off, and the add button goes with them.
        EXPECT_TRUE(s.add_chart_button()->isHidden());
        if (!older) {
            EXPECT_EQ(s.graph_selector(3)->getStrings().value(2), QStringLiteral("Ch2/S-O"));
        }
    }
}

TEST_F(ReviewStrip, GraphDataMapsFlagsAndHiddenRowsNeverDrawFreedArrays)
{
    host.vardo = false;
    strip->update_signal_names();
    strip->show_io_graphs(true);
    strip->add_chart_button()->click(); // row 4
    // The array is not freed here: the strip takes it over. Bit n of each byte is the level of
    // channel n, so 0x05 sets Ch0 and Ch2, and 0x02 sets Ch1.
    auto* flags = new uint8_t[3] { 0x00, 0x05, 0x02 };
    strip->set_graph_data(flags, 3);
    // Row 3 shows Ch0 (bit 0), row 4 too until its selector changes.
    KxPlot* plot = strip->graph_plot(3);
    // Three flags give four samples, while the axis ends at the last frame, 2. The value at index
    // 1 is 1.0 because bit 0 of 0x05 is set.
    ASSERT_EQ(plot->sampleCount(), 4);
    EXPECT_EQ(plot->yData(), strip->graph_data().channel(3)) << "drawn in place";
    EXPECT_EQ(plot->yData()[1], 1.0);
    EXPECT_DOUBLE_EQ(plot->xMax(), 2.0);
    strip->graph_selector(4)->setValue(2);
    // Selector value 2 on a newer camera leads to channel(5), as its channels start at 3.
    EXPECT_EQ(strip->graph_plot(4)->yData(), strip->graph_data().channel(5));

    // Row 4 hidden, new data, row 4 shown again: it draws the new arrays.
    strip->graph_remove_button(4)->click();
    // Replaces the data while row 4 is hidden. If the plot kept its old pointer, it would draw
    // from released memory when shown again.
    strip->set_graph_data(new uint8_t[2] { 0x04, 0x00 }, 2);
    EXPECT_EQ(strip->graph_plot(4)->sampleCount(), 0) << "a hidden row lets go of freed arrays";
    strip->add_chart_button()->click();
    EXPECT_EQ(strip->graph_plot(4)->yData(), strip->graph_data().channel(5));
    // Bit 2 of 0x04 is set, so the row shows Ch2 of the new data and has kept its selector.
    EXPECT_EQ(strip->graph_plot(4)->yData()[0], 1.0);

    LogCapture log;
    // A null pointer is refused whatever the count says, and the two samples from before stay.
    strip->set_graph_data(nullptr, 5);
    EXPECT_TRUE(log.contains(QStringLiteral("data_ptr is NULL!")));
    EXPECT_EQ(strip->graph_data().sample_count(), 2);
}

TEST_F(ReviewStrip, LongCapturesAreDrawnFromAThinnedCopy)
{
    host.vardo = true;
    strip->show_io_graphs(true);
    strip->set_graph_data(new uint8_t[50000](), 50000);
    KxPlot* plot = strip->graph_plot(0);
    // 50000 flags come down to 19999 points, so the plot cannot point into the channel array. The
    // axis still ends at 49999, which keeps the graph in line with the frames.
    EXPECT_EQ(plot->sampleCount(), 19999);
    EXPECT_NE(plot->yData(), strip->graph_data().channel(0));
    EXPECT_DOUBLE_EQ(plot->xMax(), 49999.0);
}

TEST_F(ReviewStrip, ZoomWindowSetsThePlotsXRangeAndTouchStyleTightensTheColumns)
{
    host.vardo = true;
    host.record(4000, 1000);
    strip->resize(800, 300);
    // The strip has to be shown because isVisible() on the zoom slider is false as long as a
    // parent is hidden.
    strip->show();
    strip->chk_read_panel_regs(0xC0F8);
    strip->show_io_graphs(true);
    strip->set_graph_data(new uint8_t[4000](), 4000);
    EXPECT_DOUBLE_EQ(strip->graph_plot(0)->xMin(), 0.0);
    EXPECT_DOUBLE_EQ(strip->graph_plot(0)->xMax(), 3999.0);

    // The zoom window -200..300 in positions is frames 800..1300 of the recording.
    strip->zoom_slider()->setRange(-200, 300);
    strip->zoom_show();
    EXPECT_TRUE(strip->zoom_slider()->isVisible());
    EXPECT_DOUBLE_EQ(strip->graph_plot(0)->xMin(), 800.0);
    EXPECT_DOUBLE_EQ(strip->graph_plot(0)->xMax(), 1300.0);
    strip->zoom_hide();
    EXPECT_FALSE(strip->zoom_slider()->isVisible());
    // Hiding the zoom has to bring back the full width, 0..3999 for 4000 frames.
    EXPECT_DOUBLE_EQ(strip->graph_plot(0)->xMax(), 3999.0);

    strip->apply_touch_style();
    auto* label = strip->findChild<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_NE(label, nullptr);
    // Counts the labels that received the touch height; exactly two are expected, so styling
    // further labels by accident fails the test.
    int styled = 0;
    for (QLabel* l : strip->findChildren<QLabel*>())
        styled += l->styleSheet().contains(QStringLiteral("min-height: 48px")) ? 1 : 0;
    EXPECT_EQ(styled, 2);
}

// Writes a picture of the strip in review with two graph rows when SELVANE_SCREENSHOT_DIR is set.
TEST_F(ReviewStrip, Screenshot)
{
    const QByteArray dir = qgetenv("SELVANE_SCREENSHOT_DIR");
    // Skipped unless the variable is set, so an ordinary run writes no file.
    if (dir.isEmpty())
        GTEST_SKIP() << "SELVANE_SCREENSHOT_DIR not set";
    host.vardo = false;
    host.record(2000, 800);
    strip->resize(900, 320);
    strip->show();
    strip->chk_read_panel_regs(0xC0F8);
    strip->set_event_marks({ -600, -100, 250 });
    strip->show_io_graphs(true);
    strip->add_chart_button()->click();
    auto* flags = new uint8_t[2000];
    // Two square waves for the two rows: bit 0 changes every 150 frames and bit 1 every 300, which
    // makes the graphs easy to tell apart.
    for (int i = 0; i < 2000; ++i)
        flags[i] = static_cast<uint8_t>((i / 150) & 3);
    strip->set_graph_data(flags, 2000);
    strip->set_current_frame(900);
    QCoreApplication::processEvents();
    // save() returns false if the folder does not exist or cannot be written, and the test then
    // fails instead of passing without a picture.
    EXPECT_TRUE(strip->grab().save(QString::fromUtf8(dir) + QStringLiteral("/review_strip.png")));
}
