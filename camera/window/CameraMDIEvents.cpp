// Event markers and I/O graphs of the capture in review, and the review's jump to a time: the
// per-frame records of the whole capture are downloaded once, each frame's I/O word is tested
// against the operator's conditions (in steps, so the window stays responsive), and the matching
// frames go to the review strip as marks, runs of three or more folded.
#include "CameraMDI.h"

#include "CameraInfo.h"
#include "CameraReview.h"
#include "CameraStream.h"
#include "ClientMath.h"
#include "JumpDialog.h"
#include "Logger.h"
#include "NestedLoopGuard.h"
#include "NonModalMessageBox.h"
#include "PlaybackCore.h"
#include "PlaybackMetaInfo.h"
#include "SourceText.h"
#include "eventFilterDlg.h"
#include "kxProgressDialog.h"

#include <QMessageBox>
#include <QTimer>
#include <QtEndian>

#include <cstring>
#include <memory>

namespace {

// Finds the frames of a reviewed capture whose I/O word meets the operator's conditions and hands
// them to the review strip, with one byte per record for the graphs. When raw_metadata is empty
// the records are streamed first, and a signal brings control back to the method that needs them.
// The search is a chain of timer steps that share event_resume_index, event_marks and the buffer's
// generation, and end_event_search closes it with event_search_complete. Code that replaces
// raw_metadata between two steps must change its generation, or the next step may go on with the
// new bytes.
constexpr uint32_t REG_EVENTS_CAMERA_STATE = 0xE854;
constexpr uint32_t REG_EVENTS_FRAME_BASE = 0xC180;
constexpr uint32_t REG_EVENTS_FRAME_RATE = 0xE824;

// Takes the little-endian word at bytes 28 to 31, so a record must have at least 32 bytes. memcpy
// is used because a record inside the byte buffer need not be aligned for a uint32_t.
uint32_t events_vtrig_word(const char* record)
{
    uint32_t word;
    std::memcpy(&word, record + 28, 4);
    return qFromLittleEndian(word);
}

// Zeros fill the list up to eight entries, so 5, 9 becomes 5, 9 and six zeros. A longer list comes
// back uncut, which is why do_camera_events shortens it with mid.
QList<int> padded_codes(QList<int> codes)
{
    while (codes.size() < 8)
        codes.append(0);
    return codes;
}

} // namespace

uint32_t CameraMDI::download_event_word(const char* record, uint32_t record_size)
{
    // The playback files hold the word the other way round in each generation.
    return qbswap(PLAYBACK::eventWord(record, record_size));
}

// Merges the video trigger flags into event_word in place. compare_ptr is the preceding event
// word, or null when a step rebuilds its starting word. A negative index becomes 0, since -1 cast
// to unsigned would be 4294967295.
bool CameraMDI::set_vtrig_marker(int index, uint32_t& event_word, uint32_t* compare_ptr, uint32_t vtrig_word,
    uint32_t last_vtrig_word)
{
    return PLAYBACK::mergeVideoTriggerFlags(
        static_cast<uint32_t>(qMax(0, index)), event_word, compare_ptr, vtrig_word, last_vtrig_word);
}

// Stores the conditions without starting a search or clearing marks already found. A search that
// is under way reads them again at its next step.
void CameraMDI::set_event_marker_settings(bool use, bool and_logic, const QList<int>& codes)
{
    useEventMarkers = use;
    logicIsAnd = and_logic;
    eventSelections = padded_codes(codes);
}

// ---- the search --------------------------------------------------------------------------------

void CameraMDI::update_event_info()
{
    // While this flag is set check_for_metadata returns at once, so it is cleared on entry and set
    // again below just where a download is started.
    downloading_pfmd = false;
    if (!camera_ptr || !camera_ptr->auto_live) {
        if (camera_info)
            camera_info->enable_actions();
        else
            KX_LOG_WARN() << Q_FUNC_INFO << "[CHECK FAILED] The camera_info was a nullptr!";
        return;
    }
    if (is_auto_playback()) {
        KX_LOG_TRACE() << Q_FUNC_INFO << "Don't do event processing in autoplay.";
        if (camera_info)
            camera_info->enable_actions();
        emit event_search_complete();
        return;
    }
    const uint32_t state = read_camera_cache(REG_EVENTS_CAMERA_STATE, nullptr);
    if (state != STATE_REVIEW) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "Bad state?" << QString::number(state, 16);
        emit event_search_complete();
        return;
    }
    event_frame_base = read_camera_cache(REG_EVENTS_FRAME_BASE, nullptr);
    if (!raw_metadata.isEmpty()) {
        // With good records the graphs are rebuilt and the search starts at record 0. Bad records
        // are emptied, so that the next call downloads again instead of meeting the same data.
        if (raw_metadata_ok()) {
            if (review_strip && review_strip->io_graphs_shown())
                update_io_graphs();
            if (useEventMarkers) {
                event_resume_index = 0;
                search_for_events();
            }
            return;
        }
        clear_raw_metadata();
        const auto make_text = [&]() -> QString {
            return tr("Raw metadata download failure: Unable to successfully transfer the entire amount "
                      "of data.");
        };
        const QString text = make_text();
        KX_LOG_ERROR() << Q_FUNC_INFO << KX_LOG::sourceText(make_text);
        showNonModalCritical(this, text, QString());
        emit event_search_complete();
        return;
    }
    // A count of 3 or more gives up, and the count returns to 0 so that a later request can try
    // again.
    if (metadata_retry_count > 2) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "Metadata download retry exceeded.";
        metadata_retry_count = 0;
        emit event_search_complete();
        return;
    }
    downloading_pfmd = true;
    // The unique type keeps repeated calls from connecting the slot twice, which would handle one
    // download several times.
    connect(this, &CameraMDI::raw_metadata_received, this, &CameraMDI::raw_metadata_ready, Qt::UniqueConnection);
    QTimer::singleShot(100, this, &CameraMDI::stream_metadata);
}

// Works through the records in steps. A resume index of 0 means a new search, which clears the
// marks and notes the buffer's generation; a larger one continues at that record. The words of
// neighbouring records are compared, so previous has to be carried across the steps as well.
void CameraMDI::search_for_events()
{
    const uint32_t record_size = camera_ptr ? get_pfmd_size() : 32;
    const bool newer = camera_ptr && !is_vardo();
    const qint64 count = raw_metadata_len / record_size;
    int k = event_resume_index;
    if (k == 0) {
        event_marks.clear();
        event_search_running = true;
        event_search_generation = raw_metadata_generation;
        if (count > event_search_dialog_records) {
            kxProgressDialog::closeDialog(event_search_dialog);
            event_search_dialog = kxProgressDialog::CreateProgressDlg(tr("Event Marker Processing"),
                tr("Searching for event markers..."), kxProgressDialog::BUTTON_CANCEL,
                QStringLiteral("void CameraMDI::search_for_events()"), this);
            event_search_dialog->setCancelText(tr("Cancel Search"));
            event_search_dialog->setProgressRange(0, 0);
            event_search_dialog->showProgressBar(true);
            connect(event_search_dialog.get(), &kxProgressDialog::progressCancelled, this,
                &CameraMDI::event_search_canceled);
            event_search_dialog->showDialog();
        }
    } else if (!event_search_running || event_search_generation != raw_metadata_generation
        || raw_metadata.size() < count * record_size) {
        // The records were emptied or replaced since the last step (freed, armed, truncated, a
        // new download): what was found stands, nothing past the buffer is read.
        KX_LOG_DEBUG() << Q_FUNC_INFO << "The per-frame records changed during the search; it ends at record" << k;
        end_event_search();
        return;
    }
    // Only whole records present in the buffer are read.
    const qint64 present = qMin<qint64>(count, raw_metadata.size() / record_size);
    const char* data = raw_metadata.constData();
    const QList<int> codes = padded_codes(eventSelections);
    uint32_t previous = 0;
    uint32_t previous_vtrig = 0;
    if (k > 0 && k <= present) {
        // The word of record k - 1 as the search marked it there, so that the steps together
        // find what one pass over all records would.
        const char* record = data + static_cast<qint64>(k - 1) * record_size;
        previous = download_event_word(record, record_size);
        if (newer) {
            previous_vtrig = events_vtrig_word(record);
            const uint32_t before = k >= 2 ? events_vtrig_word(record - record_size) : 0;
            set_vtrig_marker(k - 1, previous, nullptr, previous_vtrig, before);
        }
    }
    const int start = k;
    for (; k < present; ++k) {
        // A step ends after event_search_step records: with a step of 1000, records 0 to 999 are
        // tested and the next call resumes at 1000. The 10 ms timer lets the event loop run in
        // between.
        if (k == start + event_search_step) {
            event_resume_index = k;
            QTimer::singleShot(10, this, &CameraMDI::search_for_events);
            if (event_search_dialog)
                event_search_dialog->setProgressValue(k);
            return;
        }
        const char* record = data + static_cast<qint64>(k) * record_size;
        uint32_t current = download_event_word(record, record_size);
        // Record 0 has no predecessor, so it is compared with itself and its levels alone do not
        // look like a change.
        if (k == 0)
            previous = current;
        if (newer) {
            const uint32_t vtrig = events_vtrig_word(record);
            set_vtrig_marker(k, current, &previous, vtrig, previous_vtrig);
            previous_vtrig = vtrig;
        }
        const bool match = PLAYBACK::eventMarkerTest(previous, current, codes, logicIsAnd, !newer);
        // previous has to move on before the skip below, or the next record would be compared with
        // an older one.
        previous = current;
        if (!match)
            continue;
        // The subtraction is done in 64 bits so that frames before the base come out negative:
        // with a base of 100, record 30 is frame -70.
        PLAYBACK::addEventMark(event_marks, static_cast<int>(static_cast<int64_t>(k) - event_frame_base));
        // The limit applies to the folded list, not to the number of matching frames. The marks
        // found so far still reach the strip through end_event_search.
        if (event_marks.size() > max_event_marks) {
            kxProgressDialog::closeDialog(event_search_dialog);
            // the window may go while the box is open
            NestedLoopGuard guard(this);
            QMessageBox::information(this, tr("Event Marker Processing"),
                tr("The maximum number of event markers has been exceeded.\nPlease refine your criteria, or review "
                   "your hardware setup."),
                QMessageBox::Ok);
            if (guard.gone())
                return;
            end_event_search();
            return;
        }
    }
    end_event_search();
}

// Ends a search that reached the last record, hit the limit or lost its buffer. The resume index
// goes back to 0, which marks the next search as new, and the strip has its marks before the
// signal goes out.
void CameraMDI::end_event_search()
{
    event_search_running = false;
    event_resume_index = 0;
    kxProgressDialog::closeDialog(event_search_dialog);
    if (review_strip)
        review_strip->set_event_marks(event_marks);
    emit event_search_complete();
}

void CameraMDI::event_search_canceled()
{
    // The search runs on to its end without the dialog.
    kxProgressDialog::closeDialog(event_search_dialog);
}

// Builds the graph bytes from the word at offset 8 of the records. A newer camera uses bits 8 to
// 15, otherwise the top eight are taken: 0x12345678 gives 0x56 or 0x12.
void CameraMDI::update_io_graphs()
{
    if (!review_strip)
        return;
    const uint32_t record_size = camera_ptr ? get_pfmd_size() : 32;
    const bool newer = camera_ptr && !is_vardo();
    // The smaller of the announced length and the buffer's real size counts, so a short buffer is
    // not read past its end. The division drops a partial record at the end.
    const qint64 count = qMin<qint64>(raw_metadata_len, raw_metadata.size()) / record_size;
    if (count <= 0)
        return;
    auto bytes = std::make_unique<uint8_t[]>(static_cast<size_t>(count));
    const char* data = raw_metadata.constData();
    for (qint64 i = 0; i < count; ++i) {
        uint32_t word;
        std::memcpy(&word, data + i * record_size + 8, 4);
        word = qFromLittleEndian(word);
        bytes[static_cast<size_t>(i)] = static_cast<uint8_t>(newer ? (word >> 8) & 0xFF : word >> 24);
    }
    // release gives up the ownership, so the array is now the strip's to free.
    review_strip->set_graph_data(bytes.release(), static_cast<int>(count));
}

void CameraMDI::check_for_metadata()
{
    if (downloading_pfmd)
        return;
    if (streamer && !streamer->is_paused()) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "Why isn't the streamer paused!!";
        return;
    }
    metadata_retry_count = 0;
    if (!useEventMarkers || is_auto_playback() || !event_marks.isEmpty() || !raw_metadata.isEmpty())
        return;
    const uint32_t state = read_camera_cache(REG_EVENTS_CAMERA_STATE, nullptr);
    if (state != STATE_REVIEW) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "Camera:" << get_camera_name() << "Bad camera state:" << state;
        return;
    }
    // Connected before update_event_info, because that can emit the signal before it returns. The
    // queued type puts review_panel_ready off until control is back in the event loop.
    connect(this, &CameraMDI::event_search_complete, this, &CameraMDI::review_panel_ready,
        static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::UniqueConnection));
    update_event_info();
}

// ---- the dialogs -------------------------------------------------------------------------------

void CameraMDI::do_camera_events()
{
    eventFilterDlg dialog(this);
    const bool graphs_were_shown = review_strip && review_strip->io_graphs_shown();
    dialog.set_event_enable(useEventMarkers);
    dialog.set_graph_display(graphs_were_shown);
    dialog.set_logic_and(logicIsAnd);
    dialog.set_selections(padded_codes(eventSelections));
    // the window may go while the dialog is open
    NestedLoopGuard guard(this);
    if (dialog.exec() != QDialog::Accepted || guard.gone())
        return;
    useEventMarkers = dialog.get_event_enable();
    logicIsAnd = dialog.get_logic_and();
    const QList<int> codes = padded_codes(dialog.get_selections());
    // The first eight codes are compared, so 3 alone and 3 followed by zeros are no change. A real
    // change drops the marks, which belong to the old codes.
    if (codes.mid(0, 8) != padded_codes(eventSelections).mid(0, 8)) {
        eventSelections = codes.mid(0, 8);
        event_marks.clear();
    }
    if (!useEventMarkers && review_strip) {
        event_marks.clear();
        review_strip->set_event_marks(event_marks);
    }
    const bool graphs_wanted = dialog.get_graph_display();
    if (useEventMarkers || graphs_wanted) {
        // The graphs are switched on before update_event_info, because it fills them only if the
        // strip already shows them.
        if (graphs_wanted && !graphs_were_shown && review_strip)
            review_strip->show_io_graphs(true);
        update_event_info();
        if (!graphs_wanted && graphs_were_shown && review_strip)
            review_strip->show_io_graphs(false);
    } else if (graphs_were_shown && review_strip) {
        review_strip->show_io_graphs(false);
    }
    write_settings();
}

// Runs twice when the records are not there yet: the first call connects itself to
// raw_metadata_received and starts the download, and the signal calls it again to open the dialog.
// The disconnect in the second run keeps later downloads from opening a jump dialog.
void CameraMDI::video_jump_time()
{
    if (raw_metadata.isEmpty()) {
        downloading_pfmd = true;
        connect(this, &CameraMDI::raw_metadata_received, this, &CameraMDI::video_jump_time, Qt::UniqueConnection);
        stream_metadata();
        return;
    }
    downloading_pfmd = false;
    disconnect(this, &CameraMDI::raw_metadata_received, this, &CameraMDI::video_jump_time);
    close_metadata_dialog();
    const QString path = save_raw_metadata();
    if (path.isEmpty()) {
        KX_LOG_ERROR() << Q_FUNC_INFO << "Unable to create raw metadata file.";
        return;
    }
    if (!review_strip)
        return;
    const uint32_t frame_base = read_camera_cache(REG_EVENTS_FRAME_BASE, nullptr);
    const int rate = static_cast<int>(
        ClientMath::reg_to_framerate(static_cast<int32_t>(read_camera_cache(REG_EVENTS_FRAME_RATE, nullptr))));
    // Declared before the dialog, which is given a pointer to it, so that it is destroyed after
    // the dialog.
    PlaybackMetaInfo meta_info;
    meta_info.setRawMetadataFile(path, static_cast<int>(get_pfmd_size()));
    JumpDialog dialog(this);
    dialog.set_meta_info(&meta_info);
    dialog.set_frame_range(static_cast<int>(get_clip_start()), static_cast<int>(get_clip_end()),
        static_cast<int>(get_current_frame()), static_cast<int>(frame_base), rate);
    dialog.set_relative(true);
    // the window may go while the dialog is open
    NestedLoopGuard guard(this);
    if (dialog.exec() == QDialog::Accepted && !guard.gone())
        review_strip->set_current_frame(static_cast<uint32_t>(dialog.get_frame()));
}

void CameraMDI::do_view_summary()
{
    if (!camera_info)
        return;
    camera_info->set_show_summary(!camera_info->get_show_summary());
    camera_info->update_visibility();
}
