// Playback windows in a main window: opening every fixture through load_file and Recent Videos,
// the refusals, frames of videos and sequences, event marks of both generations, the event search
// with its progress dialog, and the routing of the menu commands to the focused window.

#include "PlaybackTestSupport.h"

#include "CameraInfo.h"
#include "CameraMDI.h"
#include "CameraReview.h"
#include "IoChannelNames.h"
#include "ControlPanel.h"
#include "HistoDock.h"
#include "PanelDisplay.h"
#include "PlaybackMetaInfo.h"
#include "kxHistogram.h"
#include "kxProgressDialog.h"
#include "kxPixmap.h"
#include "kxSpanSlider.h"

#include <QDir>
#include <QFile>
#include <QMenu>
#include <QRandomGenerator>
#include <QSpinBox>
#include <QToolButton>

using namespace playback_test;

namespace {

const auto* const g_environment = ::testing::AddGlobalTestEnvironment(new Environment);

TEST(PlaybackOpen, EveryFixtureOpensAndEachRefusalSaysWhy)
{
    struct Case {
        const char* file;
        uint32_t frames;
        uint32_t first_shown;
        const char* title_end;
    } cases[] = {
        {"clip.AVI", 60, 150, "clip.AVI"},
        {"old/clip.avi", 60, 150, "clip.avi"},
        {"seq_bmp/0000011.bmp", 3, 11, "seq_bmp/"},
        {"seq_tif/img0001/0030000.tif", 4, 30000, "seq_tif/"},
        {"seq_jpg/0000003.jpg", 20, 3, "seq_jpg/"},
        {"photo.jpg", 1, 7, nullptr},
        {"still.bmp", 1, 9, nullptr},
    };
    Window w;
    for (const Case& c : cases) {
        ASSERT_TRUE(w->load_file(fixture(c.file), false)) << c.file;
        PlaybackMDI* p = w.last();
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->frameCount(), c.frames) << c.file;
        EXPECT_EQ(shown_frame(p), int(c.first_shown)) << c.file;
        // A still's folder is its own.
        const QString title = c.title_end ? QString::fromLatin1(c.title_end) : QDir::toNativeSeparators(fixture_root() + QLatin1Char('/'));
        EXPECT_TRUE(p->windowTitle().endsWith(title)) << p->windowTitle().toStdString();
        ASSERT_NE(p->playbackAction(), nullptr);
        EXPECT_EQ(p->playbackAction()->text(), fixture(c.file));
    }
    EXPECT_TRUE(w.take_boxes().isEmpty());
    // The recent list: most recent first, each once.
    QStringList recent = QSettings().value(QStringLiteral("MainWindow/recentFileList")).toStringList();
    ASSERT_EQ(recent.size(), 7);
    EXPECT_EQ(recent.first(), fixture("still.bmp"));
    EXPECT_EQ(recent.last(), fixture("clip.AVI"));

    // Files that are no readable AVI: random bytes, an AVI cut short, and random bytes named MP4.
    QTemporaryDir bad;
    ASSERT_TRUE(bad.isValid());
    const QString broken = bad.filePath(QStringLiteral("broken.avi"));
    const QString truncated = bad.filePath(QStringLiteral("truncated.avi"));
    const QString corrupt_mp4 = bad.filePath(QStringLiteral("corrupt.mp4"));
    {
        QByteArray noise(20000, Qt::Uninitialized);
        QRandomGenerator random(20000);
        for (char& c : noise)
            c = char(random.bounded(256));
        QFile clip(fixture("clip.AVI"));
        ASSERT_TRUE(clip.open(QIODevice::ReadOnly));
        const QByteArray whole = clip.readAll();
        for (const auto& [path, bytes] : {std::pair {broken, noise}, std::pair {truncated, whole.left(whole.size() / 2)},
                 std::pair {corrupt_mp4, noise}}) {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size());
        }
    }
    const struct {
        QString path;
        QString text;
    } refusals[] = {
        {broken, QStringLiteral("Unable to validate the video file %1").arg(broken)},
        {truncated, QStringLiteral("Unable to validate the video file %1").arg(truncated)},
        {corrupt_mp4, QStringLiteral("File '%1' is not supported.").arg(corrupt_mp4)},
        {fixture("nothing.avi"), QStringLiteral("Cannot find file '%1'.").arg(fixture("nothing.avi"))},
        {fixture("incomplete.avi"),
            QStringLiteral("The video '%1' is incomplete and cannot be opened.").arg(fixture("incomplete.avi"))},
        {fixture("movie.jpeg"), QStringLiteral("File '%1' is not supported.").arg(fixture("movie.jpeg"))},
        {fixture("picture.tiff"), QStringLiteral("File '%1' is not supported.").arg(fixture("picture.tiff"))},
        {fixture("clip.txt"), QStringLiteral("File '%1' is not supported.").arg(fixture("clip.txt"))},
    };
    const int windows = int(w.playbacks().size());
    for (const auto& r : refusals) {
        EXPECT_FALSE(w->load_file(r.path, false));
        EXPECT_EQ(w.take_boxes(), QStringList{r.text});
    }
    EXPECT_EQ(int(w.playbacks().size()), windows);
    EXPECT_EQ(QSettings().value(QStringLiteral("MainWindow/recentFileList")).toStringList(), recent);
    {
        // A window given such a file directly opens nothing either.
        PlaybackMDI direct;
        EXPECT_FALSE(direct.setFile(broken));
        EXPECT_EQ(direct.frameCount(), 0u);
    }

    // Recent Videos opens its entries the same way and moves the entry to the front.
    QMenu* menu = w->findChild<QMenu*>(QStringLiteral("menu_recent_videos"));
    ASSERT_NE(menu, nullptr);
    QAction* entry = nullptr;
    for (QAction* a : menu->actions())
        if (a->isVisible() && a->data().toString() == fixture("clip.AVI"))
            entry = a;
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->text(), QStringLiteral("&7 %1").arg(fixture("clip.AVI")));
    entry->trigger();
    EXPECT_EQ(int(w.playbacks().size()), windows + 1);
    EXPECT_EQ(shown_frame(w.last()), 150);
    EXPECT_EQ(QSettings().value(QStringLiteral("MainWindow/recentFileList")).toStringList().first(), fixture("clip.AVI"));
}

TEST(PlaybackFrames, VideoIndexIsFrameMinusStartAndStepsFollow)
{
    Window w;
    ASSERT_TRUE(w->load_file(fixture("clip.AVI"), false));
    PlaybackMDI* p = w.last();
    CameraReview* review = p->reviewControls();
    EXPECT_EQ(review->get_clip_start(), 100u);
    EXPECT_EQ(review->get_clip_end(), 159u);
    EXPECT_EQ(review->get_current_frame(), 150u);
    EXPECT_EQ(review->current_frame_box()->value(), 0); // positions count from the trigger
    for (uint32_t f : {100u, 101u, 159u, 120u}) {
        review->set_current_frame(f);
        EXPECT_EQ(shown_frame(p), int(f));
    }
    review->button("tb_step_forward")->click();
    EXPECT_EQ(shown_frame(p), 121);
    review->button("tb_step_reverse")->click();
    review->button("tb_step_reverse")->click();
    EXPECT_EQ(shown_frame(p), 119);
    review->button("tb_trigger")->click();
    EXPECT_EQ(shown_frame(p), 150);
    // The grey level survives the display tables unchanged.
    QPixmap shown;
    p->videoPlayer()->get_pixmap(shown);
    EXPECT_NEAR(grey_level(shown.toImage()), fixture_grey(150), 3);
}

TEST(PlaybackFrames, LocalPlaybackWrapsWithinTheClip)
{
    Window w;
    ASSERT_TRUE(w->load_file(fixture("clip.AVI"), false));
    PlaybackMDI* p = w.last();
    CameraReview* review = p->reviewControls();
    review->set_current_frame(158);
    p->videoPlayForward();
    ASSERT_NE(p->playTimer(), nullptr);
    EXPECT_TRUE(p->playTimer()->isActive());
    EXPECT_FALSE(review->button("tb_step_forward")->isEnabled());
    p->timeToPlay();
    p->timeToPlay();
    EXPECT_EQ(review->get_current_frame(), 100u);
    EXPECT_EQ(shown_frame(p), 100);
    p->videoPlayReverse();
    p->timeToPlay();
    EXPECT_EQ(review->get_current_frame(), 159u);
    p->videoReviewStop();
    EXPECT_FALSE(p->playTimer()->isActive());
    EXPECT_TRUE(review->button("tb_step_forward")->isEnabled());
}

TEST(PlaybackFrames, SequenceGapsWrapAndMovedSubfolders)
{
    Window w;
    ASSERT_TRUE(w->load_file(fixture("seq_bmp/0000010.bmp"), false));
    PlaybackMDI* flat = w.last();
    EXPECT_EQ(flat->firstFrame(), 10u);
    EXPECT_EQ(flat->lastFrame(), 13u);
    flat->reviewControls()->set_current_frame(12); // missing: the next file shows
    EXPECT_EQ(shown_frame(flat), 13);
    EXPECT_EQ(flat->reviewControls()->get_current_frame(), 12u);
    flat->reviewControls()->set_current_frame(11);
    EXPECT_EQ(shown_frame(flat), 11);
    // Asking twice for the same frame loads nothing the second time.
    kxPixmap pixmap;
    EXPECT_FALSE(flat->loadFrame(11, &pixmap, false));

    ASSERT_TRUE(w->load_file(fixture("seq_tif/img0000/0029999.tif"), false));
    PlaybackMDI* sub = w.last();
    EXPECT_TRUE(sub->imgSubfolders());
    EXPECT_EQ(sub->sequenceFolder(), fixture("seq_tif/"));
    EXPECT_EQ(sub->frameCount(), 4u);
    EXPECT_EQ(shown_frame(sub), 29999);
    sub->reviewControls()->set_current_frame(30001);
    EXPECT_EQ(shown_frame(sub), 30001);
    // After the clip start moved, frame 30000 is looked for in img0000 and found in img0001.
    sub->reviewControls()->clip_slider()->setLowerValue(int(29999 - sub->triggerFrame()));
    ASSERT_EQ(sub->reviewControls()->get_clip_start(), 29999u);
    sub->reviewControls()->set_current_frame(30000);
    EXPECT_EQ(shown_frame(sub), 30000);
}

// ---- event marks

void enable_markers(const QList<int>& codes, bool and_logic = true)
{
    QSettings settings;
    settings.setValue(QStringLiteral("EventMarkers/useEventMarkers"), true);
    settings.setValue(QStringLiteral("EventMarkers/logicIsAnd"), and_logic);
    QVariantList list;
    for (int c : codes)
        list << c;
    settings.setValue(QStringLiteral("EventMarkers/eventSelections"), list);
}

QList<int> search(PlaybackMDI* p)
{
    p->updateEventInfo();
    wait_for([&] { return p->reviewControls()->event_marks() == p->eventMarks() && !p->eventMarks().isEmpty(); }, 20000);
    return p->eventMarks();
}

TEST(PlaybackEvents, MarksLandOnTheFixtureFramesForBothGenerations)
{
    // Channel 0 is high at frames 110-113 (positions -40 to -37 from the trigger at 150); its edge
    // falls at 110 and 114.
    const QList<int> run = {-40, PLAYBACK::kMarkRun, -37};
    {
        Window w;
        enable_markers({0, 0, 0, 3, 0, 0, 0, 0});
        ASSERT_TRUE(w->load_file(fixture("clip.AVI"), false));
        PlaybackMDI* p = w.last();
        EXPECT_FALSE(p->isVardo());
        EXPECT_EQ(search(p), run);
        EXPECT_EQ(search(p), run); // a later search finds the same
        EXPECT_EQ(p->reviewControls()->event_marks(), run);
    }
    {
        Window w;
        enable_markers({3, 0, 0, 0, 0, 0, 0, 0});
        ASSERT_TRUE(w->load_file(fixture("old/clip.avi"), false));
        PlaybackMDI* p = w.last();
        EXPECT_TRUE(p->isVardo());
        EXPECT_EQ(search(p), run);
    }
    {
        // Falling edge with OR: frame 114 only.
        Window w;
        enable_markers({0, 0, 0, 2, 0, 0, 0, 0}, false);
        ASSERT_TRUE(w->load_file(fixture("clip.AVI"), false));
        EXPECT_EQ(search(w.last()), QList<int>{-36});
    }
}

// The I/O rows of a newer camera's video are named by channel, with the function the recording
// controls give it; an older camera's by function.
TEST(PlaybackEvents, IoRowsNamedByTheRecordingGeneration)
{
    struct Namer : REVIEW_IO::ChannelNamer {
        QString function_label(uint32_t camera_ip, int channel) const override
        {
            return camera_ip == 0 && channel == 0 ? QStringLiteral("T-I") : QString();
        }
    } namer;
    {
        Window w;
        // in place of the recording-controls page's
        REVIEW_IO::install(&namer);
        ASSERT_TRUE(w->load_file(fixture("clip.AVI"), false));
        EXPECT_EQ(w.last()->reviewControls()->get_signal_names(), (QStringList{"Ch0/T-I", "Ch1", "Ch2"}));
        REVIEW_IO::uninstall(&namer);
    }
    {
        Window w;
        ASSERT_TRUE(w->load_file(fixture("clip.AVI"), false));
        EXPECT_EQ(w.last()->reviewControls()->get_signal_names(), (QStringList{"Ch0", "Ch1", "Ch2"}));
    }
    {
        Window w;
        ASSERT_TRUE(w->load_file(fixture("old/clip.avi"), false));
        EXPECT_EQ(w.last()->reviewControls()->get_signal_names(),
                  (QStringList{"A-O", "A-I", "S-O", "S-I", "T-O", "T-I"}));
    }
}

TEST(PlaybackEvents, ThirtyTwoByteRecordsUnderNewerMetadataAgreeWithTheirTimes)
{
    Window w;
    enable_markers({0, 0, 0, 3, 0, 0, 0, 0});
    ASSERT_TRUE(w->load_file(fixture("record32_newer/clip.avi"), false));
    PlaybackMDI* p = w.last();
    ASSERT_FALSE(p->isVardo());
    // The records are 32 bytes long, as an older camera writes them.
    p->metaInfo()->setRawMetadataFile(fixture("record32_newer/clip.pm"), 32);
    ASSERT_EQ(p->pfmdLength(), 32);
    EXPECT_EQ(search(p), (QList<int>{-40, PLAYBACK::kMarkRun, -37}));
    // Frame 110 is record 10, a third of a second after the first frame.
    PlaybackMetaInfo* m = p->metaInfo();
    uint32_t usec = 0;
    const uint32_t t0 = m->getPfmdTime(m->recordOfFrame(100), usec, 0);
    EXPECT_EQ(t0, uint32_t(26 * 31536000 + 41 * 86400 + 13 * 3600 + 7 * 60 + 9));
    EXPECT_EQ(usec, 0u);
    EXPECT_EQ(m->getPfmdTime(m->recordOfFrame(110), usec, 0), t0);
    EXPECT_EQ(usec, 333333u);
    EXPECT_EQ(m->frameOfRecord(m->findFrame(t0, 333333, 0)), 110u);
}

TEST(PlaybackEvents, ProgressDialogAboveTenThousandFramesAndCancel)
{
    Window w;
    enable_markers({0, 0, 0, 3, 0, 0, 0, 0});
    {
        ASSERT_TRUE(w->load_file(fixture("events_10000/0000000.jpg"), false));
        PlaybackMDI* p = w.last();
        p->updateEventInfo();
        EXPECT_EQ(p->eventProgress(), nullptr);
        ASSERT_TRUE(wait_for([&] { return p->eventMarks().size() == 4; }));
        // The run 4998-5001 spans the chunks of 5000 frames.
        EXPECT_EQ(p->eventMarks(), (QList<int>{4998, PLAYBACK::kMarkRun, 5001, 9999}));
    }
    {
        ASSERT_TRUE(w->load_file(fixture("events_10001/0000000.jpg"), false));
        PlaybackMDI* p = w.last();
        p->updateEventInfo();
        ASSERT_NE(p->eventProgress(), nullptr);
        EXPECT_TRUE(p->eventProgress()->isVisible());
        ASSERT_TRUE(wait_for([&] { return p->eventMarks().size() == 5; }));
        EXPECT_EQ(p->eventMarks(), (QList<int>{4998, PLAYBACK::kMarkRun, 5001, 9999, 10000}));
        EXPECT_TRUE(wait_for([&] { return p->eventProgress() == nullptr; }));

        // Cancel Search stops after the first chunk and keeps what it found.
        p->updateEventInfo();
        ASSERT_NE(p->eventProgress(), nullptr);
        p->eventProgress()->cancelDialog();
        // the search's next step finds it cancelled and shows what it had
        EXPECT_TRUE(wait_for([&] { return p->reviewControls()->event_marks() == QList<int>{4998, 4999}; }))
            << p->reviewControls()->event_marks().size();
        EXPECT_EQ(p->eventMarks(), (QList<int>{4998, 4999}));
    }
}

// ---- the commands reach the focused window only

TEST(PlaybackCommands, ReachTheFocusedWindowOnly)
{
    Window w;
    w->show();
    ASSERT_TRUE(w->load_file(fixture("clip.AVI"), false));
    ASSERT_TRUE(w->load_file(fixture("seq_jpg/0000000.jpg"), false));
    QMdiSubWindow* camera_sub = w->create_camera_window();
    ASSERT_NE(camera_sub, nullptr);
    const QList<PlaybackMDI*> list = w.playbacks();
    ASSERT_EQ(list.size(), 2);
    PlaybackMDI* a = list[0];
    PlaybackMDI* b = list[1];
    auto controls_shown = [](PlaybackMDI* p) { return !p->reviewControls()->isHidden(); };
    const bool a0 = controls_shown(a);
    const bool b0 = controls_shown(b);

    focus(a);
    EXPECT_EQ(w->mdi_area()->activeSubWindow()->widget(), a);
    w.action("action_review_controls")->trigger();
    EXPECT_NE(controls_shown(a), a0);
    EXPECT_EQ(controls_shown(b), b0);
    EXPECT_TRUE(w.action("action_zoom_in")->isEnabled());

    focus(b);
    EXPECT_EQ(w->mdi_area()->activeSubWindow()->widget(), b);
    w.action("action_review_controls")->trigger();
    EXPECT_NE(controls_shown(a), a0); // unchanged since
    EXPECT_NE(controls_shown(b), b0);

    // The camera window takes the commands away from both.
    focus(camera_sub->widget());
    w.action("action_review_controls")->trigger();
    EXPECT_NE(controls_shown(a), a0);
    EXPECT_NE(controls_shown(b), b0);
    camera_sub->close();
}

// A playback window's Record Summary is its own: a video without its text turns the row off in
// that window only, and neither that nor the operator's choice in a playback window reaches the
// camera windows' stored setting.
TEST(PlaybackCommands, RecordSummaryLeavesTheCameraWindowsSettingAlone)
{
    QTemporaryDir bare;
    ASSERT_TRUE(bare.isValid());
    const QString alone = bare.filePath(QStringLiteral("alone.avi"));
    ASSERT_TRUE(QFile::copy(fixture("clip.AVI"), alone));
    Window w;
    w->show();
    ASSERT_TRUE(w->load_file(alone, false));
    EXPECT_FALSE(w.last()->cameraInfo()->get_show_summary());
    ASSERT_TRUE(w->load_file(fixture("clip.AVI"), false));
    PlaybackMDI* with_text = w.last();
    focus(with_text);
    EXPECT_TRUE(with_text->cameraInfo()->get_show_summary());
    w.action("action_summary")->trigger();
    EXPECT_FALSE(with_text->cameraInfo()->get_show_summary());
    EXPECT_FALSE(QSettings().contains(QStringLiteral("CameraInfo/showSummary")));

    QMdiSubWindow* camera_sub = w->create_camera_window();
    ASSERT_NE(camera_sub, nullptr);
    auto* camera = qobject_cast<CameraMDI*>(camera_sub->widget());
    ASSERT_NE(camera, nullptr);
    EXPECT_TRUE(camera->get_status_strip()->get_show_summary());
    camera_sub->close();
}

} // namespace

namespace {

// ---- display adjustments of a window

TEST(PlaybackDisplay, CurvesGainsAndColouriseRebuildTheTables)
{
    Window w;
    ASSERT_TRUE(w->load_file(fixture("clip.AVI"), false));
    PlaybackMDI* p = w.last();
    auto ramp = [](int n, double scale) {
        QVector<double> v(n);
        for (int i = 0; i < n; ++i)
            v[i] = i * scale;
        return v;
    };
    // A 1024-point gamma curve is taken every fourth point, values as they are.
    QVector<double> curve10 = ramp(1024, 0.25);
    ASSERT_TRUE(p->set10BitGammaLut(curve10));
    EXPECT_EQ(p->getGamma(), 0u);
    EXPECT_EQ(p->greenLut()[100], 100);
    QVector<double> wrong = ramp(255, 1.0);
    EXPECT_FALSE(p->set8bitGammaLut(wrong));
    // Brightness drops the curve and goes back to gamma 1.0, not to the gamma before the curve.
    p->setGamma(200);
    QVector<double> half = ramp(256, 0.5);
    ASSERT_TRUE(p->set8bitGammaLut(half));
    EXPECT_EQ(p->greenLut()[200], 100);
    p->setBrightness(100);
    EXPECT_EQ(p->getGamma(), 100u);
    EXPECT_EQ(p->greenLut()[200], 200);

    // RGB curves, then a red gain: green and blue keep their curves.
    QVector<double> r = ramp(256, 1.0), g = ramp(256, 0.5), b = ramp(256, 0.25);
    ASSERT_TRUE(p->set8bitRgbLuts(r, g, b));
    p->setRed(256);
    EXPECT_EQ(p->redLut()[200], 200);
    EXPECT_EQ(p->greenLut()[200], 100);
    EXPECT_EQ(p->blueLut()[200], 50);
    EXPECT_EQ(p->getGreen(), 256u); // a channel on its curve reports 256

    // Colourise: saturated entries turn red; twice changes nothing; off gives the red curve back.
    ASSERT_TRUE(p->set8bitRgbLuts(half, r, r));
    p->colorize(true);
    EXPECT_EQ(p->redLut()[251], 255);
    EXPECT_EQ(p->greenLut()[251], 0);
    const uint8_t before = p->redLut()[100];
    p->colorize(true);
    EXPECT_EQ(p->redLut()[100], before);
    p->colorize(false);
    EXPECT_EQ(p->redLut()[200], 100);

    // A gain of 0 leaves the channel without gain or curve: 0, never a read outside a curve.
    p->setBlue(0);
    EXPECT_EQ(p->blueLut()[255], 0);
}

} // namespace

namespace {

// ---- the neighbours: the display page and the information overlays

TEST(PlaybackDisplay, TheDisplayPageActsOnTheFocusedWindow)
{
    Window w;
    w->show();
    ASSERT_TRUE(w->load_file(fixture("clip.AVI"), false));
    ASSERT_TRUE(w->load_file(fixture("seq_jpg/0000000.jpg"), false));
    const QList<PlaybackMDI*> list = w.playbacks();
    ASSERT_EQ(list.size(), 2);
    PlaybackMDI* a = list[0];
    PlaybackMDI* b = list[1];
    ControlPanel* dock = w->control_panel();
    ASSERT_NE(dock, nullptr);
    auto* page = qobject_cast<PanelDisplay*>(dock->getPanel(ControlPanel::PAGE_DISPLAY));
    ASSERT_NE(page, nullptr);

    focus(a);
    EXPECT_EQ(page->bound_playback(), static_cast<DisplayPlaybackWindow*>(a));
    EXPECT_TRUE(page->isEnabled());
    // The page's brightness reaches the bound window only, which shows its frame again.
    QPixmap shown;
    a->videoPlayer()->get_pixmap(shown);
    const int grey_before = grey_level(shown.toImage());
    auto* spin = page->findChild<QSpinBox*>(QStringLiteral("spin_brightness"));
    ASSERT_NE(spin, nullptr);
    spin->setValue(spin->value() + 40);
    EXPECT_GT(a->getBrightness(), 100u);
    EXPECT_EQ(b->getBrightness(), 100u);
    a->videoPlayer()->get_pixmap(shown);
    EXPECT_GT(grey_level(shown.toImage()), grey_before);

    // Focus moves the page to the other window; an inactive window lets it go.
    focus(b);
    EXPECT_EQ(page->bound_playback(), static_cast<DisplayPlaybackWindow*>(b));
    b->setInactive();
    EXPECT_EQ(page->bound_playback(), nullptr);

    // A window opened while another window is active (a file or drive chooser just closed, the
    // main window not active again yet): the page follows it, not the window bound before.
    focus(a);
    QWidget chooser;
    chooser.show();
    chooser.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&chooser));
    ASSERT_TRUE(w->load_file(fixture("seq_jpg/0000000.jpg"), false));
    ASSERT_EQ(w.playbacks().size(), 3);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return page->bound_playback() == static_cast<DisplayPlaybackWindow*>(w.last()); }, 5000));
}

// The red byte of every pixel of the window's shown frame, counted into 256 bins.
QVector<double> shown_red_counts(PlaybackMDI* p)
{
    QPixmap shown;
    p->videoPlayer()->get_pixmap(shown);
    const QImage image = shown.toImage().convertToFormat(QImage::Format_RGB32);
    QVector<double> counts(256, 0.0);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            counts[qRed(image.pixel(x, y))] += 1.0;
    return counts;
}

// The histogram dock follows the active playback window: the title names the camera of its strip,
// the shown frame is counted on the computer (mono from the capture's metadata), and a new frame
// is counted by the next cycle.
TEST(PlaybackHistogram, TheDockCountsTheShownFrameOfTheActiveWindow)
{
    Window w;
    w->show();
    ASSERT_TRUE(w->load_file(fixture("clip.AVI"), false));
    ASSERT_TRUE(w->load_file(fixture("seq_bmp/0000010.bmp"), false));
    HistoDock* dock = w->get_histo_dock();
    ASSERT_NE(dock, nullptr);
    for (PlaybackMDI* p : w.playbacks()) {
        focus(p);
        ASSERT_TRUE(wait_for([&] { return dock->followed_playback() == p; })) << p->getFileName().toStdString();
        EXPECT_EQ(dock->windowTitle(), HistoDock::base_title() + QStringLiteral(": ") + p->cameraInfo()->get_camera_name());
        // (View > Histogram needs a camera window; the dock is shown as that action shows it)
        dock->setVisible(true);
        ASSERT_TRUE(dock->isVisible());
        EXPECT_TRUE(dock->is_local()) << "a playback window is counted on the computer";
        EXPECT_EQ(dock->get_histogram()->is_mono(), !p->metaInfo()->isColor());
        EXPECT_TRUE(p->raw_frame().isEmpty());
        dock->update_histo();
        ASSERT_EQ(dock->get_histogram()->get_mono_data(), shown_red_counts(p)) << p->getFileName().toStdString();
    }

    // another frame of the video: counted again by the next cycle
    PlaybackMDI* video = w.playbacks().first();
    focus(video);
    ASSERT_TRUE(wait_for([&] { return dock->followed_playback() == video; }));
    dock->update_histo();
    const QVector<double> before = dock->get_histogram()->get_mono_data();
    video->reviewControls()->set_current_frame(120);
    const QVector<double> expected = shown_red_counts(video);
    ASSERT_NE(expected, before) << "the frames differ";
    EXPECT_TRUE(wait_for([&] { return dock->get_histogram()->get_mono_data() == expected; }));
}

TEST(PlaybackOverlays, AddOverlayFollowsTheShownFrameAndItsRecord)
{
    Window w;
    w->show();
    ASSERT_TRUE(w->load_file(fixture("clip.AVI"), false));
    PlaybackMDI* p = w.last();
    focus(p);
    EXPECT_EQ(p->overlay_metadata(), &p->metaInfo()->metadata());
    kxOverlay* overlay = add_overlay(p, {QStringLiteral("Frame"), QStringLiteral("Time"), QStringLiteral("Frame (rel)")});
    ASSERT_NE(overlay, nullptr);
    for (uint32_t frame : {120u, 157u}) {
        p->reviewControls()->set_current_frame(frame);
        QCoreApplication::processEvents();
        ASSERT_EQ(p->loadedFrame(), frame);
        const QStringList texts = overlay->item_texts();
        EXPECT_TRUE(texts.contains(QStringLiteral("Frame: %1").arg(frame))) << texts.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(texts.contains(QStringLiteral("Frame (rel): %1").arg(int(frame) - 150)))
            << texts.join(QLatin1Char('|')).toStdString();
        // the frame's own record, as the status strip shows it
        const QString time = p->cameraInfo()->get_time_text();
        EXPECT_FALSE(time.isEmpty());
        EXPECT_TRUE(texts.contains(QStringLiteral("Time: ") + time)) << texts.join(QLatin1Char('|')).toStdString();
    }
    // "Add Overlay" acts only while the window has the focus.
    p->setInactive();
    p->videoPlayer()->action_overlay->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(p->videoPlayer()->get_overlays().size(), 1);
}

} // namespace
