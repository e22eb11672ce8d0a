// Drive analysis: the drive header, its partitions and their capture chains into the drive cache,
// with the in-memory repair of interrupted long-record captures.
#include "fmt_to_string.h"
#include "fs_device.h"
#include "fs_worker.h"
#include "kx_log_sink.h"

#include <cerrno>
#include <cstring>
#include <algorithm>
#include <set>

namespace TVK_FILESYSTEM {

namespace {

// Each string prefixes the log lines of one function. Shared helpers such as analyzeChain and
// ringIsSearchable take the caller's string as a parameter, so their messages name the caller.
const char* const SIG_ANALYZE = "void TVK_FILESYSTEM::fsWorker::handleAnalyzeRequest(TVK_FILESYSTEM::fsAnalyzeMessage*)";
const char* const SIG_GET_INFO = "void TVK_FILESYSTEM::fsWorker::handleGetInfoRequest(TVK_FILESYSTEM::fsGetInfoMessage*)";
const char* const SIG_DRIVE = "bool TVK_FILESYSTEM::fsWorker::analyzeDrive(TVK_FILESYSTEM::DRIVE_HD*, TVK_FILESYSTEM::PARTITION_INFO_VEC&)";
const char* const SIG_PARTITION = "bool TVK_FILESYSTEM::fsWorker::analyzePartition(const uint8_t*, TVK_FILESYSTEM::PARTITION_INFO&)";
const char* const SIG_STOR_PART = "bool TVK_FILESYSTEM::fsWorker::analyzeStorPartition(const uint8_t*, TVK_FILESYSTEM::PARTITION_INFO&)";
const char* const SIG_LR_PART = "bool TVK_FILESYSTEM::fsWorker::analyzeLrPartition(const uint8_t*, TVK_FILESYSTEM::PARTITION_INFO&)";
const char* const SIG_AVAIL_PART = "bool TVK_FILESYSTEM::fsWorker::analyzeAvailPartition(const uint8_t*, TVK_FILESYSTEM::PARTITION_INFO&)";
const char* const SIG_STOR_CAP = "bool TVK_FILESYSTEM::fsWorker::analyzeStorCapture(const uint8_t*, TVK_FILESYSTEM::CAPTURE_DATA&, uint64_t&)";
const char* const SIG_LR_CAP = "bool TVK_FILESYSTEM::fsWorker::analyzeLrCapture(const uint8_t*, TVK_FILESYSTEM::CAPTURE_DATA&, uint64_t&)";
const char* const SIG_PARTIAL = "bool TVK_FILESYSTEM::fsWorker::analyzeLrPartialCapture(TVK_FILESYSTEM::LR_CAPTURE_HDR*)";
const char* const SIG_END = "bool TVK_FILESYSTEM::fsWorker::findLrCaptureEnd(TVK_FILESYSTEM::LR_CAPTURE_HDR*)";
const char* const SIG_WRAP = "bool TVK_FILESYSTEM::fsWorker::findLrCaptureWrap(TVK_FILESYSTEM::LR_CAPTURE_HDR*)";
const char* const SIG_PFMD = "uint32_t* TVK_FILESYSTEM::fsWorker::getFrameMetadata(const LR_CAPTURE_HDR*, uint32_t*, uint32_t)";

// Sectors of read-ahead for the wrap scan over a record table (1 MiB).
constexpr uint64_t TABLE_RUN_SECTORS = 2048;

using ull = unsigned long long;

// The id is word 5 of a record, at byte 20 of its 32. A slot belongs to a capture only while this
// word equals the header's capture_id.
uint32_t recordId(const uint32_t* record) { return record[5]; }
// Seconds and microseconds joined into one number for comparing: words {10, 250000} give
// 10,250,000. The cast comes before the multiplication, which would otherwise overflow 32 bits.
uint64_t recordTime(const uint32_t* record) { return uint64_t(record[0]) * 1000000u + record[1]; }

// The capture's search state, given the record of the last slot L found.
void finishAt(LR_CAPTURE_HDR* header, uint32_t last, const uint32_t* record)
{
    // Slots count from 0, so a last slot of 4 means 5 frames. After a wrap scan the older records
    // behind the break are not counted.
    header->num_frames = last + 1;
    header->start_frame = 0;
    // These branches test the state as read from disk, so the caller may set
    // CAPTURE_STATE_COMPLETE only after the search. Here the header's own trigger and time are
    // kept.
    if (header->state == CAPTURE_STATE_FIND_END)
        return;
    // With this flag the time is kept as well, and only a partial capture gets its trigger moved
    // to slot 0.
    if (header->flags & CAPTURE_FLAG_SEARCH_END) {
        if (header->state == CAPTURE_STATE_PARTIAL)
            header->trigger_frame = 0;
        return;
    }
    // Without the flag the last frame saved becomes the trigger, and its record supplies the
    // capture's time.
    header->trigger_frame = last;
    header->time_sec = record[0];
    // The low 20 bits hold up to 1,048,575, enough for any microsecond count, and times 1000 that
    // still fits in 32 bits.
    header->time_nsec = (record[1] & 0xFFFFFu) * 1000u;
}

// Whether [first, first + count) lies inside [area_first, area_first + area_count), overflow-safe.
bool inside(uint64_t first, uint64_t count, uint64_t area_first, uint64_t area_count)
{
    // Must come first: the subtraction below would wrap for a start before the area.
    if (first < area_first)
        return false;
    const uint64_t start = first - area_first;
    // Compares with the room left instead of adding first and count, which could overflow. For an
    // area of 50 from 100, first 140 leaves room for 10: a count of 10 passes, 11 fails. A count
    // of 0 passes even at the area's end.
    return start <= area_count && count <= area_count - start;
}

} // namespace

// Checks the drive header, analyses the partitions into a local list and puts that list into
// drive_cache only when all of it succeeded. Each exit after the path has been set resets it to
// the empty string.
void fsWorker::handleAnalyzeRequest(fsAnalyzeMessage* message)
{
    if (message == nullptr) {
        write_log_line(7, fmtToString("%s: Null msg pointer!", SIG_ANALYZE));
        return;
    }
    // Set before any work, so that every early return below reports failure without doing more.
    message->status = TVK_THREAD::MSG_STATUS_FAILED;
    if (!sector_buf) {
        write_log_line(7, fmtToString("%s: sector_buf is not allocated!", SIG_ANALYZE));
        return;
    }
    if (!setDrivePath(message->dev_path)) {
        write_log_line(7, fmtToString("%s: Unable to set the path to [%s]", SIG_ANALYZE, message->dev_path));
        setDrivePath(std::string());
        return;
    }
    // The analysis is also the scan's probe of every disk: one that cannot be read is no camera
    // drive, and its refusal is no error of ours.
    if (!readSectors(0, sector_buf.get(), 1, 7)) {
        write_log_line(7, fmtToString("%s: Unable to read the drive header.", SIG_ANALYZE));
        setDrivePath(std::string());
        return;
    }
    // A readable disk without a valid header is a finished request with found false, unlike a
    // failed read, which leaves the status at failed.
    if (!verifyDriveHeader(sector_buf.get())) {
        message->found = false;
        message->status = TVK_THREAD::MSG_STATUS_DONE;
        setDrivePath(std::string());
        return;
    }
    // Set before the partitions are looked at: a drive with a good header but a broken partition
    // ends as found, with a failed status.
    message->found = true;
    DRIVE_HD drive;
    // Copied out because analyzeDrive reads the partition and capture headers into the same
    // sector_buf.
    std::memcpy(&drive, sector_buf.get() + sizeof(KX_SIG), sizeof(drive));
    PARTITION_INFO_VEC partitions;
    if (analyzeDrive(&drive, partitions)) {
        // The old entry goes only after a successful analysis, so a failed one leaves the earlier
        // result in place. The erase is needed because emplace does not replace an existing key.
        drive_cache.erase(dev_path);
        DRIVE_CACHE_ENTRY entry;
        entry.drive_sectors = drive.drive_sectors;
        entry.partitions = std::move(partitions);
        drive_cache.emplace(dev_path, std::move(entry));
        message->status = TVK_THREAD::MSG_STATUS_DONE;
    }
    setDrivePath(std::string());
}

// Answers from two sources: size and label are read from the disk now, while the partitions come
// from the cache entry of the last successful analysis. It starts no analysis itself.
void fsWorker::handleGetInfoRequest(fsGetInfoMessage* message)
{
    if (message == nullptr) {
        write_log_line(7, fmtToString("%s: Null msg pointer!", SIG_GET_INFO));
        return;
    }
    message->status = TVK_THREAD::MSG_STATUS_FAILED;
    if (message->dev_path.empty()) {
        write_log_line(7, fmtToString("%s: dev_path is empty!", SIG_GET_INFO));
        setDrivePath(std::string());
        return;
    }
    setDrivePath(message->dev_path);
    if (!readSectors(0, sector_buf.get(), 1)) {
        write_log_line(7, fmtToString("%s: Unable to read the drive header.", SIG_GET_INFO));
        setDrivePath(std::string());
        return;
    }
    if (!verifyDriveHeader(sector_buf.get())) {
        write_log_line(7, fmtToString("%s: drive header verify failed", SIG_GET_INFO));
        setDrivePath(std::string());
        return;
    }
    DRIVE_HD drive;
    std::memcpy(&drive, sector_buf.get() + sizeof(KX_SIG), sizeof(drive));
    message->drive_sectors = drive.drive_sectors;
    // A label that fills its field has no terminating zero, so the length is bounded by the field
    // size.
    message->label.assign(drive.label, strnlen(drive.label, sizeof(drive.label)));
    // Without a cache entry the status stays failed, although drive_sectors and label are already
    // filled in.
    const auto entry = drive_cache.find(message->dev_path);
    if (entry != drive_cache.end()) {
        message->partitions = entry->second.partitions;
        message->status = TVK_THREAD::MSG_STATUS_DONE;
    }
    setDrivePath(std::string());
}

// Appends the partitions in the order of the header's list and stops at the first one that fails.
// The list may then be partly filled, so a caller must use it only when the result is true.
bool fsWorker::analyzeDrive(DRIVE_HD* drive, PARTITION_INFO_VEC& partitions)
{
    // An empty list counts as a failure, not as a drive with no partitions.
    if (drive->partition_lba[0] == 0) {
        write_log_line(7, fmtToString("%s: There is no partition information.", SIG_DRIVE));
        return false;
    }
    // The list ends at its first 0 or after its 40 entries (list_end is no entry).
    for (int i = 0; i < MAX_PARTITIONS && drive->partition_lba[i] != 0; ++i) {
        const uint64_t lba = drive->partition_lba[i];
        if (!readSectors(lba, sector_buf.get(), 1)) {
            write_log_line(7, fmtToString("%s: partition header %d@%llu read failed", SIG_DRIVE, i, ull(lba)));
            return false;
        }
        auto* head = reinterpret_cast<KX_SIG*>(sector_buf.get());
        if (!verifyPartitionHeader(head)) {
            write_log_line(7, fmtToString("%s: partition header %d@%llu verify failed", SIG_DRIVE, i, ull(lba)));
            return false;
        }
        PARTITION_INFO partition;
        // The signature must be set before analyzePartition, which picks the analyser by it.
        partition.signature = head->signature;
        partition.header_lba = lba;
        uint8_t body[sizeof(partition.body)];
        // The body is copied because walking the capture chain overwrites sector_buf, and head
        // with it.
        std::memcpy(body, sector_buf.get() + sizeof(KX_SIG), sizeof(body));
        if (!analyzePartition(body, partition)) {
            write_log_line(7, fmtToString("%s: partition header %d@%llu analyze failed", SIG_DRIVE, i, ull(lba)));
            return false;
        }
        partitions.push_back(std::move(partition));
    }
    return true;
}

// An unknown signature fails the partition, and through analyzeDrive the whole drive.
bool fsWorker::analyzePartition(const uint8_t* body, PARTITION_INFO& partition)
{
    switch (partition.signature) {
    case SIG_STOR: return analyzeStorPartition(body, partition);
    case SIG_PART: return analyzeLrPartition(body, partition);
    case SIG_AVAL: return analyzeAvailPartition(body, partition);
    default:
        write_log_line(7, fmtToString("%s: Unknown partition type [0x%0x]", SIG_PARTITION, partition.signature));
        return false;
    }
}

// This kind has no capture chain to walk; its header is only copied.
bool fsWorker::analyzeAvailPartition(const uint8_t* body, PARTITION_INFO& partition)
{
    if (partition.signature != SIG_AVAL) {
        write_log_line(7, fmtToString("%s: Incorrect partition type [0x%0x]", SIG_AVAIL_PART, partition.signature));
        return false;
    }
    std::memcpy(&partition.aval, body, sizeof(AVAL_PARTITION_HDR));
    return true;
}

bool fsWorker::analyzeStorPartition(const uint8_t* body, PARTITION_INFO& partition)
{
    if (partition.signature != SIG_STOR) {
        write_log_line(7, fmtToString("%s: Incorrect partition type [0x%0x]", SIG_STOR_PART, partition.signature));
        return false;
    }
    // The copy must precede analyzeChain, which takes the data area and the first capture from
    // partition.stor.
    std::memcpy(&partition.stor, body, sizeof(STOR_PARTITION_HDR));
    return analyzeChain(partition, SIG_STOR_PART);
}

bool fsWorker::analyzeLrPartition(const uint8_t* body, PARTITION_INFO& partition)
{
    if (partition.signature != SIG_PART) {
        write_log_line(7, fmtToString("%s: Incorrect partition type [0x%0x]", SIG_LR_PART, partition.signature));
        return false;
    }
    // Stored as lr but read by analyzeChain through partition.stor, which works only while both
    // headers keep the same leading fields.
    std::memcpy(&partition.lr, body, sizeof(LR_PARTITION_HDR));
    return analyzeChain(partition, SIG_LR_PART);
}

// Follows next_lba from header to header until it is 0, checking each address before it is read.
// Captures are appended in chain order, and one bad capture fails the whole partition.
bool fsWorker::analyzeChain(PARTITION_INFO& partition, const char* function)
{
    // "STOR" and "PART" share their layout up to the first capture.
    const uint64_t area_first = partition.stor.data_lba;
    const uint64_t area_count = partition.stor.data_sectors;
    uint64_t lba = partition.stor.first_capture_lba;
    // As with the partition list, an empty chain is a failure.
    if (lba == 0) {
        write_log_line(7, fmtToString("%s: There is no capture information.", function));
        return false;
    }
    std::set<uint64_t> visited;
    while (lba != 0) {
        // Ends a looping chain: if the header at 2016 points back to 1008, the second visit to
        // 1008 fails the insert. Without this the walk would never finish.
        if (!visited.insert(lba).second) {
            write_log_line(7, fmtToString("%s: capture header @%llu visited twice, the capture chain loops.",
                                          function, ull(lba)));
            return false;
        }
        // Tested before the read, so a bad link never leads to a sector outside the partition's
        // data area.
        if (!inside(lba, 1, area_first, area_count)) {
            write_log_line(7, fmtToString("%s: capture header @%llu lies outside the partition's data area "
                                          "(data_lba %llu, data_sectors %llu).",
                                          function, ull(lba), ull(area_first), ull(area_count)));
            return false;
        }
        if (!readSectors(lba, sector_buf.get(), 1)) {
            write_log_line(7, fmtToString("%s: capture header @%llu read failed", function, ull(lba)));
            return false;
        }
        auto* head = reinterpret_cast<KX_SIG*>(sector_buf.get());
        if (!verifyCaptureHeader(head, partition.signature)) {
            write_log_line(7, fmtToString("%s: capture header @%llu verify failed", function, ull(lba)));
            return false;
        }
        CAPTURE_DATA capture;
        capture.signature = head->signature;
        capture.header_lba = lba;
        uint8_t body[sizeof(capture.body)];
        std::memcpy(body, sector_buf.get() + sizeof(KX_SIG), sizeof(body));
        uint64_t next_lba = 0;
        // Every signature other than SIG_CSTR goes to analyzeLrCapture, which refuses what is not
        // SIG_CAPT. Both analysers set next_lba before they judge the state.
        const bool analysed = capture.signature == SIG_CSTR ? analyzeStorCapture(body, capture, next_lba)
                                                            : analyzeLrCapture(body, capture, next_lba);
        if (!analysed) {
            write_log_line(7, fmtToString("%s: capture header @%llu analyze failed", function, ull(lba)));
            return false;
        }
        // The capture's data lies inside the partition too.
        const uint64_t data_lba = capture.signature == SIG_CSTR ? capture.stor.data_lba : capture.lr.data_lba;
        const uint64_t data_sectors = capture.signature == SIG_CSTR ? capture.stor.data_sectors : capture.lr.data_sectors;
        // The data must start behind its own header, hence the refusal of an equal address, and
        // must end within the partition's data area.
        if (data_lba <= lba || !inside(data_lba, data_sectors, area_first, area_count)) {
            write_log_line(7, fmtToString("%s: capture header @%llu: its data (data_lba %llu, data_sectors %llu) "
                                          "lies outside the partition's data area.",
                                          function, ull(lba), ull(data_lba), ull(data_sectors)));
            return false;
        }
        partition.captures.push_back(capture);
        lba = next_lba;
    }
    return true;
}

// There is no repair for this kind of capture: a partial one is refused, which fails the partition
// and the drive.
bool fsWorker::analyzeStorCapture(const uint8_t* body, CAPTURE_DATA& capture, uint64_t& next_lba)
{
    if (capture.signature != SIG_CSTR) {
        write_log_line(7, fmtToString("%s: Incorrect capture type [0x%0x]", SIG_STOR_CAP, capture.signature));
        return false;
    }
    std::memcpy(&capture.stor, body, sizeof(STOR_CAPTURE_HDR));
    next_lba = capture.stor.next_lba;
    switch (capture.stor.state) {
    case 0: return true;
    case CAPTURE_STATE_COMPLETE:
        // Too large a used_sectors is only logged; the capture is accepted with the value
        // unchanged.
        if (capture.stor.used_sectors > capture.stor.data_sectors)
            write_log_line(7, fmtToString("%s: used_sectors (%llu) > available (%llu)!", SIG_STOR_CAP,
                                          ull(capture.stor.used_sectors), ull(capture.stor.data_sectors)));
        return true;
    case CAPTURE_STATE_PARTIAL:
        write_log_line(7, fmtToString("%s: Attempt to save the capture failed.", SIG_STOR_CAP));
        return false;
    default:
        write_log_line(7, fmtToString("%s: Unexpected capture state [%d].", SIG_STOR_CAP, int(capture.stor.state)));
        return false;
    }
}

// Accepts finished and unused captures as they are and sends interrupted ones to a search that
// works out their frame count. The results go into the capture in memory; nothing is written to
// the disk.
bool fsWorker::analyzeLrCapture(const uint8_t* body, CAPTURE_DATA& capture, uint64_t& next_lba)
{
    if (capture.signature != SIG_CAPT) {
        write_log_line(7, fmtToString("%s: Incorrect capture type [0x%0x]", SIG_LR_CAP, capture.signature));
        return false;
    }
    // Points into the caller's capture, so whatever the searches change ends up in the partition's
    // list.
    LR_CAPTURE_HDR* header = &capture.lr;
    std::memcpy(header, body, sizeof(LR_CAPTURE_HDR));
    next_lba = header->next_lba;
    // Tested before the search flag, so a complete capture is never searched, even with that flag
    // set.
    if (header->state == CAPTURE_STATE_COMPLETE) {
        if (header->num_frames > header->allocated_frames) {
            write_log_line(7, fmtToString("%s: num_frames (%d) > frame_count (%d)", SIG_LR_CAP,
                                          int(header->num_frames), int(header->allocated_frames)));
            // Limits the count to the slots that exist: 120 frames in a ring of 100 become 100.
            header->num_frames = header->allocated_frames;
        }
        return true;
    }
    // Called only after a search succeeded, because finishAt still needs the original state. The
    // flag tells a repaired capture from one that was complete on disk.
    auto repaired = [header] {
        header->flags |= CAPTURE_FLAG_ANALYZED;
        header->state = CAPTURE_STATE_COMPLETE;
        return true;
    };
    // The flag outranks the state: even a capture in state 0 or 1 is searched when it is set.
    if (header->flags & CAPTURE_FLAG_SEARCH_END) {
        if (findLrCaptureEnd(header))
            return repaired();
        write_log_line(7, fmtToString("%s: findLrCaptureEnd() failed.", SIG_LR_CAP));
        return false;
    }
    switch (header->state) {
    case 0:
    case 1: return true;
    case CAPTURE_STATE_PARTIAL:
        if (analyzeLrPartialCapture(header))
            return repaired();
        write_log_line(7, fmtToString("%s: analyzeLrPartialCapture() failed.", SIG_LR_CAP));
        return false;
    case CAPTURE_STATE_FIND_END:
        if (findLrCaptureEnd(header))
            return repaired();
        write_log_line(7, fmtToString("%s: findLrCaptureEnd() failed.", SIG_LR_CAP));
        return false;
    default:
        write_log_line(7, fmtToString("%s: Unexpected capture state [%d].", SIG_LR_CAP, int(header->state)));
        return false;
    }
}

// Called first by each search, since the searches can be entered directly. It refuses headers
// whose slot arithmetic would wrap or whose ring would not fit the data area.
bool fsWorker::ringIsSearchable(const LR_CAPTURE_HDR* header, const char* function)
{
    // The searches compute allocated_frames - 1, which would wrap to 4294967295 for 0.
    if (header->allocated_frames == 0) {
        write_log_line(7, fmtToString("%s: allocated_frames is 0, there is no ring to search.", function));
        return false;
    }
    uint64_t ring_sectors = 0;
    // A nonzero pfmd_lba means the records lie in a table of their own; otherwise each slot
    // carries its record in its trailer, and slots are measured in bytes instead of sectors.
    if (header->pfmd_lba != 0) {
        if (header->frame_sectors == 0) {
            write_log_line(7, fmtToString("%s: frame_sectors is 0.", function));
            return false;
        }
        ring_sectors = uint64_t(header->allocated_frames) * header->frame_sectors;
    } else {
        // A smaller slot would put its trailer before the slot's own start.
        if (header->frame_bytes < FRAME_TRAILER_BYTES) {
            write_log_line(7, fmtToString("%s: frame_bytes (%u) is below %u.", function, header->frame_bytes,
                                          FRAME_TRAILER_BYTES));
            return false;
        }
        ring_sectors = sectorsOf(uint64_t(header->allocated_frames) * header->frame_bytes);
    }
    if (ring_sectors > header->data_sectors) {
        write_log_line(7, fmtToString("%s: a ring of %u slots (%llu sectors) is larger than its data area "
                                      "(data_sectors %llu).",
                                      function, header->allocated_frames, ull(ring_sectors), ull(header->data_sectors)));
        return false;
    }
    return true;
}

// Reads the record of one slot and returns a pointer into buffer, or null after logging the
// failure. The buffer must hold a whole sector, because a table read without read-ahead fills one.
uint32_t* fsWorker::getFrameMetadata(const LR_CAPTURE_HDR* header, uint32_t* buffer, uint32_t slot)
{
    if (header->pfmd_lba != 0) {
        // With 16 records of 32 bytes per sector, slot 35 is record 3 of the table's sector 2, at
        // word 24 of the buffer.
        const uint64_t lba = header->pfmd_lba + slot / PFMD_RECORDS_PER_SECTOR;
        uint32_t* record = buffer + (slot % PFMD_RECORDS_PER_SECTOR) * (PFMD_RECORD_BYTES / 4);
        // True only when the addition above wrapped.
        if (lba < header->pfmd_lba) {
            write_log_line(3, fmtToString("%s: Read(%llu) failed - (%d:%s)", SIG_PFMD, ull(lba), EOVERFLOW,
                                          std::strerror(EOVERFLOW)));
            return nullptr;
        }
        // Active only during findLrCaptureWrap's table scan. The binary search jumps about, so it
        // reads single sectors.
        if (table_run.active) {
            if (lba < table_run.first || lba >= table_run.first + table_run.count) {
                // Read ahead a run of table sectors; a run that cannot be read falls back to the
                // single sector below, which reports the failure itself.
                const uint64_t count = std::min(TABLE_RUN_SECTORS, table_run.limit > lba ? table_run.limit - lba : 1);
                int error = 0;
                if (!table_run.bytes)
                    table_run.bytes.reset(new uint8_t[TABLE_RUN_SECTORS * SECTOR_BYTES]);
                // The old run is given up before the read, since a failed read may leave the bytes
                // partly overwritten.
                table_run.count = 0;
                // Shifting the limit down instead of the address up keeps the byte offset of the
                // run's end within a signed 64-bit file offset.
                if (lba <= (uint64_t(INT64_MAX) >> SECTOR_SHIFT) - count
                    && device::readAt(dev_fd, lba << SECTOR_SHIFT, table_run.bytes.get(), count << SECTOR_SHIFT, error)) {
                    table_run.first = lba;
                    table_run.count = count;
                }
            }
            if (lba >= table_run.first && lba < table_run.first + table_run.count) {
                const size_t at = (slot % PFMD_RECORDS_PER_SECTOR) * PFMD_RECORD_BYTES;
                // Only this record is copied, to the place it has in a whole sector, so the
                // returned pointer means the same on both paths. The rest of buffer is not filled
                // here.
                std::memcpy(reinterpret_cast<uint8_t*>(buffer) + at,
                            table_run.bytes.get() + ((lba - table_run.first) << SECTOR_SHIFT) + at, PFMD_RECORD_BYTES);
                return record;
            }
        }
        // The preset error is the one logged when the address is too large and no read is tried.
        int error = EOVERFLOW;
        if (dev_fd < 0)
            error = EBADF;
        else if (lba <= (uint64_t(INT64_MAX) >> SECTOR_SHIFT) - 1
                 && device::readAt(dev_fd, lba << SECTOR_SHIFT, buffer, SECTOR_BYTES, error))
            return record;
        write_log_line(3, fmtToString("%s: Read(%llu) failed - (%d:%s)", SIG_PFMD, ull(lba), error, std::strerror(error)));
        return nullptr;
    }
    // A trailer: 32 bytes at the end of the slot, less the trailer's second half.
    const uint64_t slot_offset = uint64_t(slot) * header->frame_bytes;
    const uint64_t data_offset = header->data_lba << SECTOR_SHIFT;
    const uint64_t in_slot = uint64_t(header->frame_bytes) - FRAME_TRAILER_BYTES;  // 64 bits: no wrap below 64
    uint64_t offset = 0;
    int error = EOVERFLOW;
    // Each term is compared with the room the earlier ones left, so no sum can overflow. The
    // data_lba test comes before the others because data_offset is meaningless if its shift
    // wrapped.
    const bool representable = header->frame_bytes >= FRAME_TRAILER_BYTES
        && header->data_lba <= (uint64_t(INT64_MAX) >> SECTOR_SHIFT) && slot_offset <= uint64_t(INT64_MAX) - data_offset
        && in_slot <= uint64_t(INT64_MAX) - data_offset - slot_offset;
    if (representable) {
        // For data_lba 2048, slots of 1 MiB and slot 2 this is 1048576 + 2097152 + 1048512 =
        // 4194240, 64 bytes before the slot's end.
        offset = data_offset + slot_offset + in_slot;
        if (dev_fd < 0)
            error = EBADF;
        else if (device::readAt(dev_fd, offset, buffer, PFMD_RECORD_BYTES, error))
            return buffer;
    }
    write_log_line(3, fmtToString("%s: Read(%llu, %u) failed - (%d:%s)", SIG_PFMD, ull(offset), PFMD_RECORD_BYTES,
                                  error, std::strerror(error)));
    return nullptr;
}

// The record points into buffer, so it holds only until the next call with the same buffer.
bool fsWorker::recordAt(const LR_CAPTURE_HDR* header, uint32_t slot, uint32_t* buffer, uint32_t*& record)
{
    record = getFrameMetadata(header, buffer, slot);
    return record != nullptr;
}

// Chooses the search by the last slot: if it carries this capture's id, the ring was filled to its
// end and may have wrapped; if not, the frames stop somewhere before it.
bool fsWorker::analyzeLrPartialCapture(LR_CAPTURE_HDR* header)
{
    if (!ringIsSearchable(header, SIG_PARTIAL))
        return false;
    uint32_t buffer[SECTOR_BYTES / 4] = {};
    const uint32_t last = header->allocated_frames - 1;
    uint32_t* record = nullptr;
    if (!recordAt(header, last, buffer, record)) {
        write_log_line(3, fmtToString("%s: Failed to read PFMD for frame %u", SIG_PARTIAL, last));
        return false;
    }
    if (recordId(record) == header->capture_id)
        return findLrCaptureWrap(header);
    return findLrCaptureEnd(header);
}

// Binary search for the last slot with the capture's id. It relies on the matching slots forming
// one unbroken stretch from slot 0.
bool fsWorker::findLrCaptureEnd(LR_CAPTURE_HDR* header)
{
    if (!ringIsSearchable(header, SIG_END))
        return false;
    uint32_t buffer[SECTOR_BYTES / 4] = {};
    uint32_t* record = nullptr;
    if (!recordAt(header, 0, buffer, record)) {
        write_log_line(3, fmtToString("%s: Unable to read PFMD for frame 0.", SIG_END));
        return false;
    }
    // Slot 0 is written by the first frame, so another id there means there is nothing to recover.
    if (recordId(record) != header->capture_id) {
        write_log_line(4, fmtToString("%s: first metadata record mismatch (0x%08x!=0x%08x), no frames were saved",
                                      SIG_END, recordId(record), header->capture_id));
        return false;
    }
    uint32_t last = 0;
    // Keeps the best match so far, because every probe overwrites buffer.
    uint32_t kept[PFMD_RECORD_BYTES / 4];
    std::memcpy(kept, record, sizeof(kept));
    // With matches in slots 0 to 4 of 8, the probes are 4 (match), 6 and 5, which leaves last at
    // 4. A ring of one slot gives hi 0 and skips the loop.
    uint64_t lo = 1;
    uint64_t hi = uint64_t(header->allocated_frames) - 1;
    while (lo <= hi) {
        const uint32_t mid = uint32_t((lo + hi) / 2);
        if (!recordAt(header, mid, buffer, record)) {
            write_log_line(3, fmtToString("%s: Unable to read PFMD for frame %u.", SIG_END, mid));
            return false;
        }
        if (recordId(record) == header->capture_id) {
            last = mid;
            std::memcpy(kept, record, sizeof(kept));
            lo = uint64_t(mid) + 1;
        } else {
            // Cannot wrap below zero, since lo starts at 1 and mid is never less than lo.
            hi = uint64_t(mid) - 1;
        }
    }
    finishAt(header, last, kept);
    return true;
}

// Finds the newest frame of a full ring by walking from slot 0 to the first record with another id
// or an earlier time. Times 50, 60, 70, 30, 40 break at slot 3, so slot 2 is the last and 3 frames
// are counted.
bool fsWorker::findLrCaptureWrap(LR_CAPTURE_HDR* header)
{
    if (!ringIsSearchable(header, SIG_WRAP))
        return false;
    uint32_t buffer[SECTOR_BYTES / 4] = {};
    uint32_t* record = nullptr;
    if (!recordAt(header, 0, buffer, record)) {
        write_log_line(3, fmtToString("%s: Unable to read PFMD for frame 0.", SIG_WRAP));
        return false;
    }
    if (recordId(record) != header->capture_id) {
        write_log_line(4, fmtToString("%s: first metadata record mismatch (%u!=%u), shouldn't happen here.",
                                      "findLrCaptureWrap", recordId(record), header->capture_id));
        return false;
    }
    uint32_t previous[PFMD_RECORD_BYTES / 4];
    // Copied because reading the last slot reuses buffer.
    std::memcpy(previous, record, sizeof(previous));
    const uint32_t last = header->allocated_frames - 1;
    if (!recordAt(header, last, buffer, record)) {
        write_log_line(3, fmtToString("%s: Unable to read PFMD for frame %u.", SIG_WRAP, last));
        return false;
    }
    // If the last record is not older than the first, nothing has been overwritten out of order:
    // the whole ring counts and no scan is needed.
    if (recordTime(record) >= recordTime(previous)) {
        header->num_frames = header->allocated_frames;
        header->trigger_frame = last;
        header->start_frame = 0;
        header->time_sec = record[0];
        header->time_nsec = (record[1] & 0xFFFFFu) * 1000u;
        return true;
    }
    // The scan keeps only what finishing needs of the previous slot's record.
    uint32_t prev_sec = previous[0];
    uint32_t prev_word = previous[1];
    uint64_t prev_time = recordTime(previous);
    const uint32_t id = header->capture_id;
    uint32_t finish[PFMD_RECORD_BYTES / 4] = {};
    // Fills only words 0 and 1, the only ones finishAt reads from a record.
    auto finishAtPrevious = [&](uint32_t slot) {
        finish[0] = prev_sec;
        finish[1] = prev_word;
        finishAt(header, slot, finish);
        return true;
    };
    if (header->pfmd_lba == 0) {
        for (uint32_t s = 1; s <= last; ++s) {
            if (!recordAt(header, s, buffer, record)) {
                write_log_line(3, fmtToString("%s: Unable to read PFMD for frame %u.", SIG_WRAP, s));
                return false;
            }
            const uint64_t time = recordTime(record);
            // Equal times do not count as a break; only a step backwards does.
            if (recordId(record) != id || prev_time > time)
                return finishAtPrevious(s - 1);
            prev_sec = record[0];
            prev_word = record[1];
            prev_time = time;
        }
        // The last record was older than the first, so some step must go backwards. This point is
        // reached only if the records changed between reads.
        return false;
    }
    // With a table the scan reads it in runs and walks each run in place; the run ends with the scan.
    struct RunGuard {
        TableRun& run;
        // Switches read-ahead off on every return, so that a later search cannot be answered from
        // this capture's run. The byte buffer stays allocated for reuse.
        ~RunGuard() { run.active = false; run.count = 0; }
    } guard { table_run };
    const uint64_t table_sectors = sectorsOf(uint64_t(header->allocated_frames) * PFMD_RECORD_BYTES);
    table_run.active = true;
    table_run.count = 0;
    // Keeps read-ahead within the table: 1,000,000 records take 62,500 sectors. The limit
    // saturates instead of wrapping.
    table_run.limit = header->pfmd_lba <= UINT64_MAX - table_sectors ? header->pfmd_lba + table_sectors : UINT64_MAX;
    for (uint32_t s = 1; s <= last;) {
        if (!recordAt(header, s, buffer, record)) {
            write_log_line(3, fmtToString("%s: Unable to read PFMD for frame %u.", SIG_WRAP, s));
            return false;
        }
        // Records that follow rec(s) in memory: the rest of its run, or of its sector.
        uint64_t in_memory = PFMD_RECORDS_PER_SECTOR - s % PFMD_RECORDS_PER_SECTOR;
        const uint64_t lba = header->pfmd_lba + s / PFMD_RECORDS_PER_SECTOR;
        // From slot 1 in a full run of 2048 sectors, 15 records are left in the first sector and
        // 2047 * 16 follow, 32,767 in all, rec(s) included.
        if (table_run.count != 0 && lba >= table_run.first && lba < table_run.first + table_run.count)
            in_memory += (table_run.first + table_run.count - lba - 1) * PFMD_RECORDS_PER_SECTOR;
        // Within a run, buffer holds just one copied record, so the walk must go through the run's
        // own bytes. After a single-sector read, record stays in buffer, which then holds the
        // whole sector.
        if (table_run.count != 0 && lba >= table_run.first && lba < table_run.first + table_run.count)
            record = reinterpret_cast<uint32_t*>(table_run.bytes.get() + ((lba - table_run.first) << SECTOR_SHIFT))
                + (s % PFMD_RECORDS_PER_SECTOR) * (PFMD_RECORD_BYTES / 4);
        // The exclusive end of this walk, capped at the last slot. It is greater than s because
        // in_memory is at least 1, so each pass advances.
        const uint32_t end = uint32_t(std::min<uint64_t>(uint64_t(last) + 1, uint64_t(s) + in_memory));
        const uint32_t first = s;
        const uint32_t* base = record;
        // The hot loop: blocks of 16 records are checked without branches; a block with a break
        // in it is walked again one record at a time below. The previous time stays in a register;
        // the previous record is in memory but for the first slot of the run.
        constexpr uint32_t BLOCK = 16;
        while (end - s >= BLOCK) {
            const uint32_t* r = base + size_t(s - first) * (PFMD_RECORD_BYTES / 4);
            // A local copy, so that prev_time still holds the value from before the block if the
            // block turns out broken.
            uint64_t time = prev_time;
            bool broken = false;
            for (uint32_t k = 0; k < BLOCK; ++k, r += PFMD_RECORD_BYTES / 4) {
                const uint64_t next = recordTime(r);
                broken |= (recordId(r) != id) | (time > next);
                time = next;
            }
            // Leaves s at the block's start, and the loop below then finds the exact slot.
            if (broken)
                break;
            prev_time = time;
            s += BLOCK;
        }
        for (; s < end; ++s) {
            const uint32_t* r = base + size_t(s - first) * (PFMD_RECORD_BYTES / 4);
            const uint64_t time = recordTime(r);
            if (recordId(r) != id || prev_time > time) {
                // Words 0 and 1 of the record just before r. At the first slot of a run that
                // record is no longer in memory, so the values saved from the previous run, or
                // from slot 0, are used.
                if (s > first) {
                    prev_sec = r[-8];
                    prev_word = r[-7];
                }
                return finishAtPrevious(s - 1);
            }
            prev_time = time;
        }
        // Saves the run's last record before the next read overwrites it, for a break right at the
        // start of the next run.
        const uint32_t* tail = base + size_t(end - 1 - first) * (PFMD_RECORD_BYTES / 4);
        prev_sec = tail[0];
        prev_word = tail[1];
    }
    return false;
}

} // namespace TVK_FILESYSTEM
