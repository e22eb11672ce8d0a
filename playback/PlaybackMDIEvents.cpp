// The playback window's transport (local playback, stop, jump to time) and the event-marker
// search with its dialog and settings.

#include "PlaybackMDI.h"

#include "CameraInfo.h"
#include "CameraReview.h"
#include "JumpDialog.h"
#include "Logger.h"
#include "PlaybackMetaInfo.h"
#include "eventFilterDlg.h"
#include "kxProgressDialog.h"

#include <QMessageBox>
#include <QSettings>
#include <QTimer>
#include <QVariant>

#include <memory>

// ---- local playback -----------------------------------------------------------------------------

void PlaybackMDI::videoPlayForward()
{
    play_forward = true;
    startPlayback();
}

// Differs from videoPlayForward just in the flag. timeToPlay reads play_forward on each tick, so
// the direction can be switched while playback is running.
void PlaybackMDI::videoPlayReverse()
{
    play_forward = false;
    startPlayback();
}

// Starts playback, or restarts it with fresh timing when it is already running. The rate from
// review_controls becomes a timer interval and a frame step; timeToPlay then moves the position by
// play_step at each timeout.
void PlaybackMDI::startPlayback()
{
    if (play_timer && play_timer->isActive())
        play_timer->stop();
    const PLAYBACK::PlayTiming timing = PLAYBACK::playTiming(review_controls->get_playback_rate());
    play_step = timing.step;
    // The timer is created on first use and kept, so its timeout is connected once. Connecting
    // again at each start would advance the position several times per tick.
    if (!play_timer) {
        play_timer = new QTimer(this);
        connect(play_timer, &QTimer::timeout, this, &PlaybackMDI::timeToPlay);
    }
    play_timer->start(timing.interval_ms);
    // Controls, save and export stay disabled during playback; videoReviewStop is the counterpart
    // that restores them.
    review_controls->set_controls_enabled(false);
    setActionEnabled("action_save", false);
    setActionEnabled("action_export", false);
}

// startPlayback reads the rate from review_controls itself, so the argument is not needed. When
// nothing is playing the new rate is picked up at the next start.
void PlaybackMDI::videoRateChanged(int new_rate)
{
    Q_UNUSED(new_rate);
    if (play_timer && play_timer->isActive())
        startPlayback();
}

// One timer tick. It moves the position between the clip's start and end values and leaves the
// reading and drawing of the frame to videoCurrentFrameChanged.
void PlaybackMDI::timeToPlay()
{
    const uint32_t p = PLAYBACK::nextPlayPosition(review_controls->get_current_frame(),
        review_controls->get_clip_start(), review_controls->get_clip_end(), play_step, play_forward);
    review_controls->set_current_frame(p);
}

// Also works when playback was never started, since the timer may still be null; the controls are
// enabled in either case.
void PlaybackMDI::videoReviewStop()
{
    if (play_timer)
        play_timer->stop();
    review_controls->set_controls_enabled(true);
    // Saving and exporting come back for a clip that is not a local file, or for a local file that
    // has a metadata file with it.
    const bool allowed = !local_file || has_metadata_file;
    setActionEnabled("action_save", allowed);
    setActionEnabled("action_export", allowed);
}

void PlaybackMDI::videoJumpTime()
{
    // The dialog needs the trigger frame and the frame rate, so without a metadata file there is
    // nothing to jump by.
    if (!pbMetaInfoPtr || pbMetaInfoPtr->getRawMetadataFileName().isEmpty())
        return;
    JumpDialog dialog(this);
    dialog.set_meta_info(pbMetaInfoPtr);
    dialog.set_frame_range(int(review_controls->get_clip_start()), int(review_controls->get_clip_end()),
        int(review_controls->get_current_frame()), int(pbMetaInfoPtr->getTriggerFrame()),
        int(pbMetaInfoPtr->metadata().getFps()));
    dialog.set_relative(true);
    if (dialog.exec() == QDialog::Accepted)
        review_controls->set_current_frame(uint32_t(dialog.get_frame()));
}

// The current frame number is turned into a record index first, because showFrameInfo takes an
// index and not a frame number.
void PlaybackMDI::updatePfmd()
{
    camera_info->update_visibility();
    if (pbMetaInfoPtr)
        showFrameInfo(pbMetaInfoPtr->recordOfFrame(review_controls->get_current_frame()));
}

// ---- event markers ------------------------------------------------------------------------------

void PlaybackMDI::updateEventInfo()
{
    if (!pbMetaInfoPtr || !pbMetaInfoPtr->hasPfmd()) {
        KX_LOG_WARN() << "virtual void PlaybackMDI::updateEventInfo()" << "No PFMD is available!";
        return;
    }
    if (review_controls->io_graphs_shown())
        buildData();
    // Position 0 tells searchForEvents to start afresh: it clears the old marks and the cancel
    // flag. Any other value would continue an earlier search.
    if (use_event_markers) {
        event_search_pos = 0;
        searchForEvents(event_word_swap);
    }
}

// Feeds the I/O graphs with the event flags of the clip. The metadata pointer is used unchecked
// here, so callers must test it first, as updateEventInfo does.
void PlaybackMDI::buildData()
{
    uint8_t* flags = pbMetaInfoPtr->getRawEventFlags(pfmdLength(), true);
    if (!flags) {
        KX_LOG_ERROR() << "void PlaybackMDI::buildData()" << "get_raw_event_flags() failed!";
        return;
    }
    review_controls->set_graph_data(flags, int(frame_count));
}

// Searches in chunks of at most 5000 records and schedules itself again through a timer, so the
// window stays responsive between chunks. The state between passes lives in event_search_pos,
// event_marks and event_search_cancelled. With 12000 frames the chunks are 5000, 5000 and 2000.
void PlaybackMDI::searchForEvents(bool do_swap)
{
    const uint32_t total = pbMetaInfoPtr ? pbMetaInfoPtr->getFrameCount() : 0;
    if (event_search_pos == 0) {
        event_marks.clear();
        event_search_cancelled = false;
        // Up to 10000 frames take at most two chunks, so the progress dialog is kept for longer
        // clips.
        if (total > 10000) {
            if (!event_progress)
                event_progress = kxProgressDialog::CreateProgressDlg(camera_info->get_camera_name(),
                    tr("Event Marker Processing"), kxProgressDialog::BUTTON_CANCEL, QString(), this);
            // The dialog may be left from an earlier search; the unique connection keeps a cancel
            // from calling the slot twice.
            connect(event_progress.get(), &kxProgressDialog::progressCancelled, this, &PlaybackMDI::eventSearchCanceled,
                Qt::UniqueConnection);
            event_progress->setProgressRange(0, int(total));
            event_progress->showProgressBar(true);
            event_progress->setCancelText(tr("Cancel Search"));
            event_progress->show();
        }
    }
    // Cancelling just raises the flag. The pass that was already scheduled sees it here and ends
    // without scheduling another.
    if (event_search_cancelled) {
        // "Cancel Search" keeps what was found so far.
        review_controls->set_event_marks(event_marks);
        return;
    }
    // The inner minimum keeps the unsigned subtraction from wrapping when the position is beyond
    // the total; the chunk is then 0.
    const uint32_t chunk = std::min<uint32_t>(total - std::min(total, event_search_pos), 5000);
    const bool done = getRawMarkers(event_search_pos, chunk, do_swap);
    // The limit is tested after a whole chunk, so the list can be somewhat longer than 100000
    // marks when the search stops. The marks found up to then are still shown.
    if (event_marks.size() > 99999) {
        kxProgressDialog::closeDialog(event_progress);
        QMessageBox::information(this, tr("Event Marker Processing"),
            tr("The maximum number of event markers has been exceeded.\nPlease refine your criteria, or review your "
               "hardware setup."),
            QMessageBox::Ok);
        review_controls->set_event_marks(event_marks);
        return;
    }
    if (done) {
        kxProgressDialog::closeDialog(event_progress);
        review_controls->set_event_marks(event_marks);
        review_controls->setEnabled(true);
        return;
    }
    // The timer fires from the event loop, after the position below has been advanced, so the next
    // pass reads the new value.
    QTimer::singleShot(10, this, [this, do_swap] { searchForEvents(do_swap); });
    event_search_pos += chunk;
    if (event_progress)
        event_progress->setProgressValue(int(event_search_pos));
}

void PlaybackMDI::eventSearchCanceled()
{
    event_search_cancelled = true;
    kxProgressDialog::closeDialog(event_progress);
}

// Tests the records from first up to first + count and appends a mark for each match. The result
// says whether the search is finished, not whether it succeeded: missing metadata, missing raw
// data or a count above the total also return true, which stops searchForEvents from scheduling
// more passes.
bool PlaybackMDI::getRawMarkers(uint32_t first, uint32_t count, bool do_swap)
{
    // One rule for every search: 32-byte records hold big-endian words, 64-byte records little-endian
    // ones; do_swap is kept for the windows that call with it.
    Q_UNUSED(do_swap);
    constexpr auto kSignature = "virtual bool PlaybackMDI::getRawMarkers(uint32_t, uint32_t, bool)";
    if (!pbMetaInfoPtr || !pbMetaInfoPtr->metadata().hasGroups())
        return true;
    const uint32_t total = pbMetaInfoPtr->getFrameCount();
    if (total < count) {
        KX_LOG_DEBUG() << kSignature << "frame_count:" << count << "is bigger than total number of frames:" << total;
        return true;
    }
    const QByteArray* raw = pbMetaInfoPtr->getRawBuffer();
    if (!raw || raw->isEmpty()) {
        KX_LOG_WARN() << kSignature << "No raw data.";
        return true;
    }
    const uint32_t length = uint32_t(pfmdLength());
    // Records past the end of a short file are no event.
    const uint64_t records = uint64_t(raw->size()) / length;
    const char* data = raw->constData();
    const bool vardo = pbMetaInfoPtr->isVardo();
    const uint32_t start = pbMetaInfoPtr->getStartFrame();
    // Each record is tested together with the one before it. A chunk starting at 5000 therefore
    // loads record 4999 first, so a change across the chunk border is not lost. Record 0 has no
    // predecessor and is compared with itself.
    uint32_t previous = 0;
    if (first < records)
        previous = PLAYBACK::eventWord(data + uint64_t(first > 0 ? first - 1 : first) * length, length);
    // The sum is formed in 64 bits so that it cannot overflow, and is cut to the records really
    // present in the buffer.
    const uint64_t last = std::min<uint64_t>(uint64_t(first) + count, records);
    for (uint64_t i = first; i < last; ++i) {
        const uint32_t cur = PLAYBACK::eventWord(data + i * length, length);
        if (PLAYBACK::eventMarkerTest(previous, cur, event_selections, logic_is_and, vardo)) {
            // Marks are stored relative to the trigger, so those before it are negative. With
            // start 100 and trigger 120, record 50 gives 30 and record 5 gives -15.
            const int64_t position = int64_t(start) + int64_t(i) - int64_t(trigger_frame);
            PLAYBACK::addEventMark(event_marks, int(position));
        }
        previous = cur;
    }
    // Equality is enough because searchForEvents cuts its last chunk to end exactly at the total.
    return uint64_t(first) + count == total;
}

// Fills the dialog from the current settings and copies its values back only when it is accepted,
// so a cancelled dialog changes and saves nothing.
void PlaybackMDI::doPlaybackEvents()
{
    eventFilterDlg dialog(this);
    const bool graphs_before = review_controls->io_graphs_shown();
    dialog.set_event_enable(use_event_markers);
    dialog.set_graph_display(graphs_before);
    dialog.set_logic_and(logic_is_and);
    dialog.set_selections(event_selections);
    if (dialog.exec() != QDialog::Accepted)
        return;
    use_event_markers = dialog.get_event_enable();
    logic_is_and = dialog.get_logic_and();
    const QList<int>& codes = dialog.get_selections();
    // Exactly eight codes are kept; a shorter list from the dialog leaves the old selection in
    // place.
    if (codes.size() >= 8 && codes.mid(0, 8) != event_selections.mid(0, 8)) {
        event_selections = codes.mid(0, 8);
        event_marks.clear();
    }
    if (!use_event_markers) {
        event_marks.clear();
        review_controls->set_event_marks(event_marks);
    }
    const bool graphs = dialog.get_graph_display();
    // Graphs must be switched on before updateEventInfo, which asks io_graphs_shown whether to
    // build their data.
    if (graphs && !graphs_before) {
        review_controls->show_io_graphs(true);
    }
    if (use_event_markers || graphs)
        updateEventInfo();
    if (graphs_before && !graphs) {
        review_controls->show_io_graphs(false);
    }
    saveEventSettings();
}

// Restores what saveEventSettings wrote, with defaults for a first run: markers off and AND logic.
void PlaybackMDI::readEventSettings()
{
    QSettings settings;
    settings.beginGroup(QStringLiteral("EventMarkers"));
    use_event_markers = settings.value(QStringLiteral("useEventMarkers"), false).toBool();
    logic_is_and = settings.value(QStringLiteral("logicIsAnd"), true).toBool();
    event_selections.clear();
    for (const QVariant& v : settings.value(QStringLiteral("eventSelections")).toList())
        event_selections.append(v.toInt());
    settings.endGroup();
    // The list is padded to eight entries, the length doPlaybackEvents compares and stores. With
    // nothing saved it becomes eight zeros.
    while (event_selections.size() < 8)
        event_selections.append(0);
    // This key lies outside the EventMarkers group, so it is read through a fresh QSettings
    // object.
    colorize(QSettings().value(QStringLiteral("Colorize/enable"), false).toBool());
}

void PlaybackMDI::saveEventSettings()
{
    QSettings settings;
    settings.beginGroup(QStringLiteral("EventMarkers"));
    settings.setValue(QStringLiteral("useEventMarkers"), use_event_markers);
    settings.setValue(QStringLiteral("logicIsAnd"), logic_is_and);
    QVariantList list;
    // The codes go in as a list of variants, the form readEventSettings takes apart with toList.
    for (int code : event_selections)
        list.append(code);
    settings.setValue(QStringLiteral("eventSelections"), list);
    settings.endGroup();
}
