// The camera window's recording memory: the frame capacity of the recording set-up, freeing
// partitions (one, or all of them one after another) and forgetting the review data of a capture.
#include "CameraAsker.h"
#include "CameraMDI.h"
#include "CameraStream.h"
#include "ClientMath.h"
#include "Logger.h"
#include "RecordingRegisters.h"
#include "SourceText.h"

#include <QTemporaryFile>
#include <QFile>
#include <QTimer>

#include <algorithm>

using namespace recording_regs;

uint32_t CameraMDI::max_frames_for(const CapacityInputs& in)
{
    const uint32_t ltr_mode = in.ltr_mode;
    if (ltr_mode & 0x80000000u)
        return ClientMath::calc_frames_in_mem(
            uint64_t(in.ltr_sectors) * 512u, in.width, in.height, in.bit_mode, true, in.older);
    // All byte counts in 64 bits: the newer camera's 0x80000000 units are 32 GiB. A memory end
    // below its start (or no memory) holds nothing.
    if (in.memory_end == 0 || in.memory_start > in.memory_end)
        return 0;
    const uint64_t memory_bytes = uint64_t(in.memory_end) * 16u;
    const uint64_t usable_bytes = uint64_t(in.memory_end - in.memory_start) * 16u;
    const uint32_t frames_in_memory
        = ClientMath::calc_frames_in_mem(usable_bytes, in.width, in.height, in.bit_mode, false, in.older);
    if (!(ltr_mode & (1u << 26)))
        return frames_in_memory;
    // long-record streaming: the session (in units of 256 MiB) passes through the memory this often
    const uint64_t session_bytes = std::min<uint64_t>(in.session_length, UINT64_MAX >> 28) << 28;
    const unsigned __int128 frames = (unsigned __int128)(session_bytes / memory_bytes) * frames_in_memory;
    return static_cast<uint32_t>(std::min<unsigned __int128>(frames, UINT32_MAX));
}

uint32_t CameraMDI::get_max_frames() const
{
    CapacityInputs in;
    in.ltr_mode = read_camera_cache(0xC7B0, nullptr);
    in.memory_end = read_camera_cache(0xC010, nullptr);
    in.memory_start = read_camera_cache(0xC01C, nullptr);
    in.ltr_sectors = read_camera_cache(0xC7B4, nullptr);
    in.width = read_camera_cache(0xD300, nullptr);
    in.height = read_camera_cache(0xD304, nullptr);
    in.bit_mode = read_camera_cache(0xC020, nullptr);
    in.older = is_vardo();
    in.session_length = zzlr_session_len;
    return max_frames_for(in);
}

uint32_t CameraMDI::partitions_holding(uint32_t autosave)
{
    const uint32_t total = (autosave >> 8) & 0xFF;
    const uint32_t done = autosave & 0xFF;
    return total > done ? total - done : 0;
}

void CameraMDI::free_partition(bool all)
{
    if (!camera_ptr) {
        KX_LOG_WARN() << Q_FUNC_INFO << "[CHECK FAILED] The camera pointer was null!";
        return;
    }
    free_partition_pending = all;
    free_all_read_pending = false;
    const uint32_t holding = partitions_holding(read_camera_cache(REG_AUTOSAVE, nullptr));
    free_all_holding = holding;
    if (holding > 1) {
        ++free_writes_outstanding;
        write_camera_register(REG_AUTOSAVE, FREE_CURRENT_PARTITION);
        pause_video_request(QStringLiteral("void CameraMDI::free_partition(bool)"));
        current_review_frame = -1;
        if (read_camera_cache(REG_CAMERA_STATE, nullptr) == STATE_REVIEW) {
            KX_LOG_DEBUG() << Q_FUNC_INFO << "Begin of stutter - go live";
            write_camera_register(REG_CHANGE_CAMERA_STATE, STATE_LIVE_VIDEO);
            if (!all)
                QTimer::singleShot(750, this, &CameraMDI::do_camera_review);
        }
    } else {
        if (holding == 1) {
            ++free_writes_outstanding;
            write_camera_register(REG_AUTOSAVE, FREE_CURRENT_PARTITION);
        }
        if (read_camera_cache(REG_RECORDING_STATUS, nullptr) != 0)
            write_camera_register(REG_RECORDING_STATUS, 0);
        resume_stream_after_free();
        free_partition_pending = false;
    }
    clear_review_data();
    capture_record.clear();
}

void CameraMDI::resume_stream_after_free()
{
    // The live stream comes back when the window wants live video and nothing streams now.
    if (camera_ptr && camera_ptr->auto_live && !camera_ptr->stream_running && streamer && streamer->is_paused())
        streamer->go_live();
}

void CameraMDI::process_autosave_write(uint32_t status)
{
    // Writes of one camera are acknowledged in order: only the acknowledge of the latest freeing
    // write tells how the freeing goes on (an earlier one may still arrive after a free-all began).
    // (autosave on and off write 0xA050 too: only the acknowledge of a freeing write counts)
    const bool freeing = autosave_writes_pending.isEmpty() || autosave_writes_pending.takeFirst() == FREE_CURRENT_PARTITION;
    if (!freeing)
        return;
    if (free_writes_outstanding > 0)
        --free_writes_outstanding;
    if (!free_partition_pending || free_writes_outstanding > 0)
        return;
    if (status != 0) {
        end_free_all(KX_LOG::userText([&]() -> QString {
            return tr("The camera refused to free a recording (%1).")
                .arg(KX_comm::gev_status_to_string(status));
        }));
        return;
    }
    // Go on from what the camera holds now, not from the cache (which may hold the written word).
    free_all_read_pending = true;
    if (KX_comm* hub = comm.data())
        hub->invalidate_cache(get_ip_addr(), REG_AUTOSAVE);
    start_camera_read_reg(REG_AUTOSAVE);
}

void CameraMDI::process_autosave_read()
{
    if (!free_all_read_pending)
        return;
    free_all_read_pending = false;
    if (!free_partition_pending)
        return;
    const uint32_t holding = partitions_holding(read_camera_cache(REG_AUTOSAVE, nullptr));
    if (holding >= free_all_holding) {
        end_free_all(KX_LOG::userText([&]() -> QString {
            return tr("The camera still holds %1 recordings; freeing all recordings has stopped.")
                .arg(holding);
        }));
        return;
    }
    free_partition(true);
}

void CameraMDI::autosave_read_failed(bool read_op)
{
    if (!read_op) {
        const bool freeing = autosave_writes_pending.isEmpty() || autosave_writes_pending.takeFirst() == FREE_CURRENT_PARTITION;
        if (!freeing)
            return;
        if (free_writes_outstanding > 0)
            --free_writes_outstanding;
    }
    // a lost write or a lost fresh read of 0xA050 while everything is being freed
    if (!free_partition_pending || (read_op && !free_all_read_pending))
        return;
    end_free_all(KX_LOG::userText(
        [&]() -> QString { return tr("The camera did not answer while its recordings were being freed."); }));
}

void CameraMDI::end_free_all(const KX_LOG::UserText& why)
{
    free_partition_pending = false;
    free_all_read_pending = false;
    KX_LOG_ERROR() << Q_FUNC_INFO << get_ip_string() << why.logged;
    CameraAsker::current().tell(this, QMessageBox::Warning, tr("Free Recording"),
        QStringLiteral("%1: %2").arg(
            get_camera_name().isEmpty() ? get_ip_string() : get_camera_name(), why.shown));
}

void CameraMDI::clear_review_data()
{
    if (useEventMarkers)
        event_marks.clear();
    if (!pfmd_file_path.isEmpty() && QFile::exists(pfmd_file_path)) {
        if (QFile::remove(pfmd_file_path))
            pfmd_file_path.clear();
        else
            KX_LOG_WARN() << Q_FUNC_INFO << "Unable to delete" << pfmd_file_path;
    }
    clear_raw_metadata();
    raw_metadata_file.reset();
}
