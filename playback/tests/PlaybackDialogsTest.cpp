// The review dialogs on playback windows: Event Marker Control per generation, and Jump To Time on
// a file saved from frame 100 in both modes.

#include "PlaybackTestSupport.h"

#include "JumpDialog.h"
#include "PlaybackMetaInfo.h"
#include "IoChannelNames.h"
#include "eventFilterDlg.h"
#include "kxSlider.h"

#include <QCheckBox>
#include <QComboBox>
#include <QToolButton>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

using namespace playback_test;

namespace {

TEST(EventFilterDialog, ListsFollowTheGeneration)
{
    Window w;
    ASSERT_TRUE(w->load_file(fixture("clip.AVI"), false));
    ASSERT_TRUE(w->load_file(fixture("old/clip.avi"), false));
    // The windows are listed in the order they were loaded, so index 0 is clip.AVI and index 1 the
    // older recording.
    PlaybackMDI* newer = w.playbacks()[0];
    PlaybackMDI* older = w.playbacks()[1];
    const QList<int> given = {1, 0, 0, 3, 4, 5, 6, 2};
    {
        eventFilterDlg d(newer);
        EXPECT_FALSE(d.is_vardo());
        d.set_selections(given);
        // For the newer camera this list shows entry 7 of the selections, here 2; entry 0, here 1,
        // is not shown.
        EXPECT_EQ(d.select("ao")->currentIndex(), 2);
        EXPECT_EQ(d.select("si")->currentIndex(), 3);
        EXPECT_EQ(d.select("to")->currentIndex(), 4);
        EXPECT_EQ(d.select("ti")->currentIndex(), 5);
        EXPECT_EQ(d.select("rs")->currentIndex(), 6);
        EXPECT_TRUE(d.findChild<QFrame*>(QStringLiteral("so_frame"))->isHidden());
        EXPECT_TRUE(d.findChild<QFrame*>(QStringLiteral("ai_frame"))->isHidden());
        EXPECT_EQ(d.findChild<QLabel*>(QStringLiteral("ao_label"))->text(), QStringLiteral("VT"));
        EXPECT_EQ(d.findChild<QLabel*>(QStringLiteral("si_label"))->text(), QStringLiteral("Ch0"));
        EXPECT_EQ(d.findChild<QLabel*>(QStringLiteral("to_label"))->text(), QStringLiteral("Ch1"));
        EXPECT_EQ(d.findChild<QLabel*>(QStringLiteral("ti_label"))->text(), QStringLiteral("Ch2"));
        d.accept();
        // The newer dialog writes its "ao" choice to both ends of the list, so entry 0 comes back
        // as 2 although 1 was given.
        EXPECT_EQ(d.get_selections(), (QList<int>{2, 0, 0, 3, 4, 5, 6, 2}));
    }
    {
        // the functions the recording controls give the channels
        struct Namer : REVIEW_IO::ChannelNamer {
            QString function_label(uint32_t, int channel) const override
            {
                // Only channel 1 has a function. The empty string for the others leaves the plain
                // "Ch0" label.
                return channel == 1 ? QStringLiteral("T-O") : QString();
            }
        } namer;
        REVIEW_IO::install(&namer);
        eventFilterDlg d(newer);
        // The labels are taken while the dialog is built, so the namer can go at once. It has to
        // be removed before the block ends, because install was given a pointer to a local object.
        REVIEW_IO::uninstall(&namer);
        EXPECT_EQ(d.findChild<QLabel*>(QStringLiteral("si_label"))->text(), QStringLiteral("Ch0"));
        EXPECT_EQ(d.findChild<QLabel*>(QStringLiteral("to_label"))->text(), QStringLiteral("T-O\nCh1"));
    }
    {
        eventFilterDlg d(older);
        EXPECT_TRUE(d.is_vardo());
        d.set_selections(given);
        d.accept();
        // The older dialog keeps entry 0 as chosen and returns 0 for entry 7, whatever was given
        // there.
        EXPECT_EQ(d.get_selections(), (QList<int>{1, 0, 0, 3, 4, 5, 6, 0}));
        EXPECT_EQ(d.findChild<QLabel*>(QStringLiteral("ao_label"))->text(), QStringLiteral("A-O\nP5"));
    }
    {
        eventFilterDlg d(older);
        d.set_selections({1, 2, 3, 4, 5, 6, 1}); // seven: ignored
        for (const char* prefix : {"rs", "ti", "to", "si", "so", "ai", "ao"})
            EXPECT_EQ(d.select(prefix)->currentIndex(), 0) << prefix;
    }
}

TEST(EventFilterDialog, OkSearchesAndOffClears)
{
    Window w;
    ASSERT_TRUE(w->load_file(fixture("clip.AVI"), false));
    PlaybackMDI* p = w.last();
    // Registered before the call that opens the dialog, since the test cannot act while that call
    // waits for an answer.
    on_next_modal([](QWidget* modal) {
        auto* d = qobject_cast<eventFilterDlg*>(modal);
        ASSERT_NE(d, nullptr);
        d->findChild<QCheckBox*>(QStringLiteral("event_enable"))->setChecked(true);
        d->select("si")->setCurrentIndex(3);
        d->accept();
    });
    p->doPlaybackEvents();
    ASSERT_TRUE(wait_for([&] { return !p->reviewControls()->event_marks().isEmpty(); }));
    // Marks are offsets from trigger frame 150, so this run is frames 110 to 113, where channel 0
    // is high.
    EXPECT_EQ(p->reviewControls()->event_marks(), (QList<int>{-40, PLAYBACK::kMarkRun, -37}));
    EXPECT_EQ(QSettings().value(QStringLiteral("EventMarkers/useEventMarkers")).toBool(), true);
    on_next_modal([](QWidget* modal) {
        auto* d = qobject_cast<eventFilterDlg*>(modal);
        ASSERT_NE(d, nullptr);
        d->findChild<QCheckBox*>(QStringLiteral("event_enable"))->setChecked(false);
        d->accept();
    });
    p->doPlaybackEvents();
    EXPECT_TRUE(p->reviewControls()->event_marks().isEmpty());
}

// ---- Jump To Time in the file from frame 100 (trigger 150, 30 frames a second)

struct Jump {
    // Opens on frame 150, which is also the trigger, so a test starts at offset 0. The arguments
    // are first frame, last frame, current frame, trigger and rate.
    explicit Jump(PlaybackMDI* p)
    {
        d.set_meta_info(p->metaInfo());
        d.set_frame_range(100, 159, 150, 150, 30);
        d.set_relative(true);
    }
    JumpDialog d;
};

TEST(JumpToTime, RelativeAndAbsoluteInAFileFromFrame100)
{
    Window w;
    ASSERT_TRUE(w->load_file(fixture("clip.AVI"), false));
    PlaybackMDI* p = w.last();
    Jump j(p);
    JumpDialog& d = j.d;
    EXPECT_TRUE(d.absolute_button()->isEnabled());
    EXPECT_EQ(d.get_frame(), 150);
    EXPECT_EQ(d.relative_position()->currentText(), QStringLiteral("Post-trigger"));
    EXPECT_EQ(d.frame_label()->text(), QStringLiteral("0"));
    EXPECT_DOUBLE_EQ(d.seconds_box()->value(), 0.0);
    EXPECT_NEAR(d.seconds_box()->singleStep(), 1.0 / 30, 1e-9);
    // 50 frames before the trigger span 1.67 s: only the seconds column.
    d.relative_position()->setCurrentIndex(0);
    EXPECT_FALSE(d.minute_box()->isEnabled());
    EXPECT_TRUE(d.seconds_box()->isEnabled());

    // One second before the trigger is frame 120.
    d.seconds_box()->setValue(1.0);
    EXPECT_EQ(d.get_frame(), 120);
    EXPECT_EQ(d.frame_label()->text(), QStringLiteral("-30"));
    // A slider move shows the frame's offset.
    d.slider()->setValue(135);
    // Frame 135 lies 15 frames before the trigger, 15 / 30 = 0.5 s, so the position stays on the
    // entry before the trigger.
    EXPECT_EQ(d.relative_position()->currentIndex(), 0);
    EXPECT_NEAR(d.seconds_box()->value(), 0.5, 1e-3);
    // Past the first frame: held at the first frame, the fields show its time.
    d.seconds_box()->setValue(9.0);
    EXPECT_EQ(d.get_frame(), 100);
    EXPECT_NEAR(d.seconds_box()->value(), 50.0 / 30.0, 1e-3);

    // Absolute: the time stamp of frame 130 (record 30, one second after the first frame).
    d.set_relative(false);
    EXPECT_TRUE(d.relative_position()->isHidden());
    d.slider()->setValue(130);
    EXPECT_EQ(d.year_box()->value(), 26);
    EXPECT_EQ(d.day_box()->value(), 42);
    EXPECT_EQ(d.hour_box()->value(), 13);
    EXPECT_EQ(d.minute_box()->value(), 7);
    EXPECT_NEAR(d.seconds_box()->value(), 10.0, 1e-6);
    // Only the seconds differ between the first and the last frame.
    EXPECT_FALSE(d.minute_box()->isEnabled());
    // Frame 130 is stamped 10.0 s, so half a second less is 15 frames earlier: 115.
    d.seconds_box()->setValue(9.5);
    EXPECT_EQ(d.get_frame(), 115);
}

TEST(JumpToTime, ANinetyNineYearOffsetBeforeTheEpochHoldsAtTheFirstFrame)
{
    Window w;
    ASSERT_TRUE(w->load_file(fixture("clip.AVI"), false));
    Jump j(w.last());
    JumpDialog& d = j.d;
    d.relative_position()->setCurrentIndex(0);
    // The clip is far too short for a year column, so the test enables the field by hand to be
    // able to enter an extreme value.
    d.year_box()->parentWidget()->setEnabled(true);
    // Moves off the first frame before the year is entered, so that ending on frame 100 shows the
    // offset was applied and held.
    d.slider()->setValue(140);
    d.year_box()->setValue(99);
    EXPECT_EQ(d.get_frame(), 100);
}

TEST(JumpToTime, MetadataWithoutGroupsKeepsRecordEqualToFrame)
{
    // Empty metadata has no record offset to apply, so both conversions return their argument
    // unchanged.
    PlaybackMetaInfo info;
    EXPECT_EQ(info.recordOfFrame(42), 42u);
    EXPECT_EQ(info.frameOfRecord(42), 42u);
    JumpDialog d;
    EXPECT_EQ(d.exec(), 0); // no metadata: nothing shown
}

TEST(JumpToTime, TheWindowMovesToTheChosenFrame)
{
    Window w;
    ASSERT_TRUE(w->load_file(fixture("clip.AVI"), false));
    PlaybackMDI* p = w.last();
    on_next_modal([](QWidget* modal) {
        auto* d = qobject_cast<JumpDialog*>(modal);
        ASSERT_NE(d, nullptr);
        d->relative_position()->setCurrentIndex(0);
        d->seconds_box()->setValue(1.0);
        d->accept();
    });
    // One second before trigger 150 at 30 frames a second is frame 120. Both the controls and the
    // picture are checked, as the two could drift apart.
    p->reviewControls()->button("tb_time_jump")->click();
    EXPECT_EQ(p->reviewControls()->get_current_frame(), 120u);
    EXPECT_EQ(shown_frame(p), 120);

    // Without per-frame records nothing happens.
    ASSERT_TRUE(w->load_file(fixture("seq_bmp/0000010.bmp"), false));
    PlaybackMDI* q = w.last();
    // Has to return without opening the dialog: no answer is registered here, and a modal dialog
    // would hold the test.
    q->videoJumpTime();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

} // namespace
