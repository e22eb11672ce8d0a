// A long-record capture's side data: its bookmark area, metadata record and correction/gain area,
// and the rewrite of a capture header from a whole record.
#include "fmt_to_string.h"
#include "fs_worker.h"
#include "kx_log_sink.h"

#include <cstring>

namespace TVK_FILESYSTEM {

namespace {

// Prefixes for the log lines. Handlers that serve two requests choose between two of these by
// their pm flag, so a line still names the request that failed.
const char* const SIG_GET_BK = "void TVK_FILESYSTEM::fsWorker::handleGetBookmarkRequest(TVK_FILESYSTEM::fsGetBookmarkMessage*)";
const char* const SIG_GET_CT = "void TVK_FILESYSTEM::fsWorker::handleGetCorrectionTableRequest(TVK_FILESYSTEM::fsGetCorrectionTableMessage*)";
const char* const SIG_GET_GT = "void TVK_FILESYSTEM::fsWorker::handleGetGainTableRequest(TVK_FILESYSTEM::fsGetGainTableMessage*)";
const char* const SIG_GET_PM = "void TVK_FILESYSTEM::fsWorker::handleGetPmMetadataRequest(TVK_FILESYSTEM::fsGetPmMetadataMessage*)";
const char* const SIG_SET_BK = "void TVK_FILESYSTEM::fsWorker::handleSetBookmarkRequest(TVK_FILESYSTEM::fsSetBookmarkMessage*)";
const char* const SIG_SET_PM = "void TVK_FILESYSTEM::fsWorker::handleSetPmMetadataRequest(TVK_FILESYSTEM::fsSetPmMetadataMessage*)";
const char* const SIG_SET_CI = "void TVK_FILESYSTEM::fsWorker::handleSetCorrectionInfoRequest(TVK_FILESYSTEM::fsSetCorrectionInfoMessage*)";
const char* const SIG_WRITE_CI = "uint32_t TVK_FILESYSTEM::fsWorker::writeCorrectionInfo(const CAPTURE_DATA*, TVK_FILESYSTEM::fsSetCorrectionInfoMessage*)";
const char* const SIG_UPDATE = "void TVK_FILESYSTEM::fsWorker::handleUpdateCapture(TVK_FILESYSTEM::fsUpdateCaptureMessage*)";

using ull = unsigned long long;

// The largest correction/gain area or table accepted.
constexpr uint64_t MAX_TABLE_BYTES = uint64_t(64) << 20;
// The metadata record's ring and time fields end at byte 248.
constexpr uint32_t PM_FIELDS_END = 248;

// Bytes to whole sectors, still in bytes: 1000 becomes 1024, and 0 stays 0.
uint64_t roundUp(uint64_t bytes) { return sectorsOf(bytes) * SECTOR_BYTES; }

// Copies in host byte order with no range check, so the caller must have made data at least offset
// + 4 bytes long.
void putU32(std::vector<uint8_t>& data, size_t offset, uint32_t value) { std::memcpy(data.data() + offset, &value, 4); }

// The area is a CT_GT_INFO head: "CTGT", the correction table at 512 (or no correction table at all)
// and the area's size equal to what the head declares.
bool recognise(const CT_GT_INFO& head, uint32_t ct_gt_bytes)
{
    // Without this signature the area has no head of its own, and readers take it as one bare
    // correction table.
    if (head.signature != SIG_CTGT)
        return false;
    // An absent correction table is written with offset and size both 0; a zero offset with a
    // nonzero size is rejected.
    if (head.ct_offset != SECTOR_BYTES && !(head.ct_offset == 0 && head.ct_bytes == 0))
        return false;
    // The 1 is the head's own sector. With ct_bytes 1000 and gt_bytes 300 the sum is 2 + 1 + 1 = 4
    // sectors, so the area must round up to 2048 bytes. Comparing rounded sizes accepts an area
    // size that is not itself a multiple of a sector.
    return roundUp(ct_gt_bytes) == (sectorsOf(head.ct_bytes) + sectorsOf(head.gt_bytes) + 1) * SECTOR_BYTES;
}

} // namespace

// Common start of the side-data handlers: selects the drive and returns the cached long-record
// capture, or null after logging why not. The search covers the cache alone, so a capture on a
// drive that is not cached is not found. The pointer leads into the cache, so a change to it
// changes the cached record. The drive stays selected on return, and the handler must clear it
// with an empty path. The pm flag alters only the log text.
CAPTURE_DATA* fsWorker::openCapture(fsMessage* message, uint64_t cap_lba, const char* function, bool pm)
{
    // Failure is the default, so an early return needs no status of its own; handlers set done
    // once all their steps have succeeded.
    message->status = TVK_THREAD::MSG_STATUS_FAILED;
    if (message->dev_path.empty()) {
        write_log_line(7, fmtToString("%s: dev_path is empty!", function));
        return nullptr;
    }
    // The result is not needed here: if the open failed there is no descriptor, and the first
    // readSectors reports it.
    setDrivePath(message->dev_path);
    CAPTURE_DATA* capture = cacheFindCapture(message->dev_path, cap_lba);
    if (capture == nullptr) {
        write_log_line(7, fmtToString("%s: capture (%llu) not found.", function, ull(cap_lba)));
        return nullptr;
    }
    // The handlers go on to use capture->lr, which describes a capture of this signature only.
    if (capture->signature != SIG_CAPT) {
        const char* format = pm ? "%s: capture header type ('%s' [0x%08x]) is not valid for pm_metadata!"
                                : "%s: capture header type ('%s' [0x%08x]) is not valid!";
        write_log_line(7, fmtToString(format, function, signatureText(capture->signature), capture->signature));
        return nullptr;
    }
    return capture;
}

// Checks that an area starting offset bytes after the capture header ends at or before data_lba,
// and on success gives its first sector. With the header at 100, offset 4096 and data_lba 128, the
// area starts at 108 and may take up to 20 sectors. first_sector is left untouched on failure.
bool fsWorker::areaFits(const CAPTURE_DATA* capture, uint32_t offset, uint64_t sectors, uint64_t data_lba,
                        const char* function, const char* what, uint64_t& first_sector)
{
    const uint64_t header = capture->header_lba;
    // At least 1, so that an area with offset 0 cannot cover the capture header itself.
    const uint64_t skip = sectorsOf(offset);
    // Each subtraction is made only after the test before it has shown that it cannot go below
    // zero. Adding the values straight from the header could wrap round and let a wild offset
    // pass.
    const bool fits = skip >= 1 && header <= UINT64_MAX - skip && header + skip <= data_lba
        && sectors <= data_lba - (header + skip);
    if (!fits) {
        write_log_line(7, fmtToString("%s: the %s area (offset %u, %llu sectors) does not lie between the capture "
                                      "header @%llu and data_lba %llu.",
                                      function, what, offset, ull(sectors), ull(header), ull(data_lba)));
        return false;
    }
    first_sector = header + skip;
    return true;
}

// Builds the header sector of a long-record capture from nothing but the record, without reading
// the old sector. The caller passes a changed copy and stores it in the cache only if this returns
// true.
bool fsWorker::writeHeaderFromRecord(const CAPTURE_DATA& record)
{
    // sector_buf still holds whatever the last read or write left in it; clearing keeps those
    // bytes out of the part of the sector after the header.
    std::memset(sector_buf.get(), 0, SECTOR_BYTES);
    std::memcpy(sector_buf.get() + sizeof(KX_SIG), &record.lr, sizeof(LR_CAPTURE_HDR));
    std::memcpy(sector_buf.get(), &record.signature, 4);
    // Signing has to come last, once the signature and the body are in place, or the sector would
    // not match its own check when read back.
    signHeader(sector_buf.get());
    return writeSectors(record.header_lba, sector_buf.get(), 1);
}

// The get and set requests for bookmark and metadata differ only in header fields and log texts,
// so each pair shares one routine, with pm true for metadata.
void fsWorker::handleGetBookmarkRequest(fsGetBookmarkMessage* message) { handleGetArea(message, false); }
void fsWorker::handleGetPmMetadataRequest(fsGetPmMetadataMessage* message) { handleGetArea(message, true); }
void fsWorker::handleSetBookmarkRequest(fsSetBookmarkMessage* message) { handleSetArea(message, false); }
void fsWorker::handleSetPmMetadataRequest(fsSetPmMetadataMessage* message) { handleSetArea(message, true); }

// Reads a bookmark or metadata area into message->data: finds the capture, checks the size and
// position the header gives, reads whole sectors and cuts the result to the stored length. For
// metadata it then overwrites the ring and time fields with the capture header's values. A stored
// size of 0 counts as a failure.
void fsWorker::handleGetArea(fsCaptureBytesMessage* message, bool pm)
{
    const char* function = pm ? SIG_GET_PM : SIG_GET_BK;
    if (message == nullptr) {
        write_log_line(7, fmtToString("%s: Null msg pointer!", function));
        return;
    }
    if (CAPTURE_DATA* capture = openCapture(message, message->cap_lba, function, pm)) {
        const LR_CAPTURE_HDR& header = capture->lr;
        // n is the exact stored length and r the same length in whole sectors, since readSectors
        // moves whole sectors only.
        const uint32_t n = pm ? header.pm_bytes : header.bookmark_bytes;
        const uint64_t r = roundUp(n);
        uint64_t first = 0;
        if (r == 0) {
            write_log_line(7, fmtToString(pm ? "%s: pm_bytes is 0." : "%s: bookmark size is 0.", function));
        } else if (n > LR_AREA_BYTES) {
            write_log_line(7, fmtToString(pm ? "%s: pm_bytes (%u) is over %u." : "%s: bookmark_bytes (%u) is over %u.",
                                          function, n, LR_AREA_BYTES));
        } else if (pm && n < PM_FIELDS_END) {
            // The fields patched in below reach up to byte 248, so a shorter record would be
            // written past its end.
            write_log_line(7, fmtToString("%s: pm_bytes (%u) is below %u.", function, n, PM_FIELDS_END));
        } else if (areaFits(capture, pm ? header.pm_offset : header.bookmark_offset, r / SECTOR_BYTES, header.data_lba,
                            function, pm ? "metadata" : "bookmark", first)) {
            // Sized to r for the transfer and cut back to n afterwards, so the sender does not see
            // the padding of the last sector.
            message->data.resize(r);
            if (!readSectors(first, message->data.data(), uint32_t(r / SECTOR_BYTES))) {
                write_log_line(7, fmtToString(pm ? "%s: Unable to read the pm_metadata."
                                                 : "%s: Unable to read the bookmark information.",
                                              function));
            } else {
                message->data.resize(n);
                if (pm) {
                    // The trigger is counted from start_frame in a ring of allocated_frames. With
                    // start 900, trigger 200 and 1000 allocated frames, the sum 1100 wraps to
                    // frame 100. One subtraction is enough as long as both values lie below
                    // allocated_frames.
                    uint32_t trigger = header.start_frame + header.trigger_frame;
                    if (trigger >= header.allocated_frames)
                        trigger -= header.allocated_frames;
                    // The header is the source for these fields, whatever the stored record says.
                    // Bytes 228 to 231 are skipped and keep their stored value. Only the answer is
                    // patched; nothing is written to the drive.
                    putU32(message->data, 224, header.num_frames);
                    putU32(message->data, 232, header.start_frame);
                    putU32(message->data, 236, trigger);
                    putU32(message->data, 240, header.time_sec);
                    putU32(message->data, 244, header.time_nsec);
                    write_log_line(7, fmtToString("%s: CAP(%u, %u, %u) PM(%u, %u, %u)", function, header.allocated_frames,
                                                  header.start_frame, header.trigger_frame, header.num_frames,
                                                  header.start_frame, trigger));
                }
                message->status = TVK_THREAD::MSG_STATUS_DONE;
            }
        }
    }
    // Reached after failures too. It closes the descriptor, so the device is not held open between
    // requests.
    setDrivePath(std::string());
}

// Stores a bookmark or metadata area. The data goes to the drive first, then the capture header
// with the new length, and the cached record last, so a failed step leaves the cache as it was.
void fsWorker::handleSetArea(fsCaptureBytesMessage* message, bool pm)
{
    const char* function = pm ? SIG_SET_PM : SIG_SET_BK;
    if (message == nullptr) {
        write_log_line(7, fmtToString("%s: Null msg pointer!", function));
        return;
    }
    if (CAPTURE_DATA* capture = openCapture(message, message->cap_lba, function, false)) {
        const uint64_t r = roundUp(message->data.size());
        const uint32_t stored = pm ? capture->lr.pm_bytes : capture->lr.bookmark_bytes;
        uint64_t first = 0;
        // r is the rounded size, so data of exactly LR_AREA_BYTES still passes.
        if (r > LR_AREA_BYTES) {
            write_log_line(7, fmtToString(pm ? "%s: Metadata table is too big!" : "%s: Bookmark table is too big!",
                                          function));
        } else if (r == 0 && stored == 0) {
            // Nothing stored and nothing to store: done without touching the drive.
            message->status = TVK_THREAD::MSG_STATUS_DONE;
        } else if (areaFits(capture, pm ? capture->lr.pm_offset : capture->lr.bookmark_offset,
                            LR_AREA_BYTES / SECTOR_BYTES, capture->lr.data_lba, function,
                            pm ? "metadata" : "bookmark", first)) {
            // The whole area is written whatever the input length, so the tail of longer old data
            // is overwritten with zeros. Empty input over a stored area therefore zeroes all of
            // it.
            message->data.resize(LR_AREA_BYTES, 0);
            if (!writeSectors(first, message->data.data(), LR_AREA_BYTES / SECTOR_BYTES)) {
                write_log_line(7, fmtToString(pm ? "%s: Unable to write the metadata area."
                                                 : "%s: Unable to write the bookmark area.",
                                              function));
            } else {
                // The cache follows the medium: the record changes only once its header is written.
                CAPTURE_DATA record = *capture;
                (pm ? record.lr.pm_bytes : record.lr.bookmark_bytes) = LR_AREA_BYTES;
                // The length put into the record is the full LR_AREA_BYTES, not the size the
                // sender gave, so a later get returns the data together with its zero padding.
                if (!writeHeaderFromRecord(record)) {
                    write_log_line(7, fmtToString("%s: writeSector() failed!", function));
                } else {
                    *capture = record;
                    message->status = TVK_THREAD::MSG_STATUS_DONE;
                }
            }
        }
    }
    setDrivePath(std::string());
}

// Locates the correction/gain area and reads its first sector. True means only that the sector was
// read; recognised tells whether it holds a valid head, and when it is false the contents of head
// must not be relied on. The caller passes its own failure text, which must have one %s for the
// function name. It expects ct_gt_bytes to be nonzero, which both callers test first.
bool fsWorker::readCtGtHead(const CAPTURE_DATA* capture, CT_GT_INFO& head, bool& recognised, uint64_t& area_lba,
                            const char* function, const char* failure_text)
{
    const LR_CAPTURE_HDR& header = capture->lr;
    // Bounds the buffer that a caller sizes from this header field to 64 MiB.
    if (header.ct_gt_bytes > MAX_TABLE_BYTES) {
        write_log_line(7, fmtToString("%s: ct_gt_bytes (%u) is over %llu.", function, header.ct_gt_bytes,
                                      ull(MAX_TABLE_BYTES)));
        return false;
    }
    if (!areaFits(capture, header.ct_gt_offset, sectorsOf(header.ct_gt_bytes), header.data_lba, function,
                  "correction/gain", area_lba))
        return false;
    if (!readSectors(area_lba, sector_buf.get(), 1)) {
        write_log_line(7, fmtToString(failure_text, function));
        return false;
    }
    // Copied out because sector_buf is shared scratch space that the next header read or write
    // overwrites.
    std::memcpy(&head, sector_buf.get(), sizeof(head));
    recognised = recognise(head, header.ct_gt_bytes);
    return true;
}

// Returns the correction table alone if the area has a recognised head, and otherwise the complete
// area as the table. An area size of 0 is answered as done with no data.
void fsWorker::handleGetCorrectionTableRequest(fsGetCorrectionTableMessage* message)
{
    if (message == nullptr) {
        write_log_line(7, fmtToString("%s: Null msg pointer!", SIG_GET_CT));
        return;
    }
    if (CAPTURE_DATA* capture = openCapture(message, message->cap_lba, SIG_GET_CT, false)) {
        const uint32_t area_bytes = capture->lr.ct_gt_bytes;
        CT_GT_INFO head {};
        bool recognised = false;
        uint64_t area_lba = 0;
        if (area_bytes == 0) {
            write_log_line(7, fmtToString("%s: correction table size is 0.", SIG_GET_CT));
            message->status = TVK_THREAD::MSG_STATUS_DONE;
        } else if (readCtGtHead(capture, head, recognised, area_lba, SIG_GET_CT,
                                "%s: Unable to read the correction table.")) {
            // A recognised head takes the first sector and the table follows it. Without a head
            // the table starts at the area's first sector and is as long as the area.
            const uint64_t first = recognised ? area_lba + 1 : area_lba;
            const uint32_t length = recognised ? head.ct_bytes : area_bytes;
            message->data.resize(roundUp(length));
            if (!readSectors(first, message->data.data(), uint32_t(sectorsOf(length)))) {
                write_log_line(7, fmtToString("%s: Unable to read the correction table.", SIG_GET_CT));
            } else {
                // The read filled whole sectors; this cuts the answer back to the table's length
                // in bytes.
                message->data.resize(length);
                message->status = TVK_THREAD::MSG_STATUS_DONE;
            }
        }
    }
    setDrivePath(std::string());
}

// Finds the gain table through the area's head. Since only a head can say where it lies, an area
// without one is a failure here, although the correction table request accepts it.
void fsWorker::handleGetGainTableRequest(fsGetGainTableMessage* message)
{
    if (message == nullptr) {
        write_log_line(7, fmtToString("%s: Null msg pointer!", SIG_GET_GT));
        return;
    }
    if (CAPTURE_DATA* capture = openCapture(message, message->cap_lba, SIG_GET_GT, false)) {
        const uint32_t area_bytes = capture->lr.ct_gt_bytes;
        CT_GT_INFO head {};
        bool recognised = false;
        uint64_t area_lba = 0;
        if (area_bytes == 0) {
            write_log_line(7, fmtToString("%s: correction/gain table size is 0.", SIG_GET_GT));
            message->status = TVK_THREAD::MSG_STATUS_DONE;
        } else if (readCtGtHead(capture, head, recognised, area_lba, SIG_GET_GT,
                                "%s: Unable to read the correction/gain header.")) {
            // Worked out before recognised is tested, but used only once it has proved true.
            const uint64_t skip = sectorsOf(head.gt_offset);
            const uint64_t sectors = sectorsOf(head.gt_bytes);
            if (!recognised) {
                // Logged at level 6, not 7 like the other failures here; the status stays failed.
                write_log_line(6, fmtToString("%s: No CT_GT_INFO header found, so no gain table!", SIG_GET_GT));
            } else if (skip + sectors > sectorsOf(area_bytes)) {
                // recognise checks the sizes but not gt_offset, so the position is tested here.
                // For a correction table of 1000 bytes and a gain table of 300, gt_offset is 1536:
                // skip 3 plus 1 sector just fits an area of 4.
                write_log_line(7, fmtToString("%s: the gain table (gt_offset %u, gt_bytes %u) lies outside its area "
                                              "(ct_gt_bytes %u).",
                                              SIG_GET_GT, head.gt_offset, head.gt_bytes, area_bytes));
            } else {
                message->data.resize(roundUp(head.gt_bytes));
                if (!readSectors(area_lba + skip, message->data.data(), uint32_t(sectors))) {
                    write_log_line(7, fmtToString("%s: Unable to read the gain table.", SIG_GET_GT));
                } else {
                    message->data.resize(head.gt_bytes);
                    message->status = TVK_THREAD::MSG_STATUS_DONE;
                }
            }
        }
    }
    setDrivePath(std::string());
}

// Writes the head, then the correction table, then the gain table, and returns the area's size in
// bytes. It returns 0 both when there is nothing to write and when a write failed, so the caller
// has to tell the two apart. The capture header is left to the caller, who must also have checked
// sizes and position, as nothing is checked here.
uint32_t fsWorker::writeCorrectionInfo(const CAPTURE_DATA* capture, fsSetCorrectionInfoMessage* message)
{
    if (message->ct.empty() && message->gt.empty())
        return 0;
    // Taken before the vectors are padded below, so the head records the true table lengths.
    const uint32_t ct_bytes = uint32_t(message->ct.size());
    const uint32_t gt_bytes = uint32_t(message->gt.size());
    CT_GT_INFO head {};
    head.signature = SIG_CTGT;
    head.ct_bytes = ct_bytes;
    head.gt_bytes = gt_bytes;
    // An absent table gets offset 0. With 1000 and 300 bytes the correction table is at 512 and
    // the gain table at 1024 + 512 = 1536; with no correction table the gain table moves up to
    // 512.
    head.ct_offset = ct_bytes != 0 ? SECTOR_BYTES : 0;
    head.gt_offset = gt_bytes != 0 ? uint32_t(roundUp(ct_bytes) + SECTOR_BYTES) : 0;
    // Only the bytes of the head are set; the rest of the sector goes out with what sector_buf
    // held before.
    std::memcpy(sector_buf.get(), &head, sizeof(head));
    const uint64_t h = capture->header_lba + sectorsOf(capture->lr.ct_gt_offset);
    if (!writeSectors(h, sector_buf.get(), 1)) {
        write_log_line(7, fmtToString("%s: Unable to write the correction/gain table header.", SIG_WRITE_CI));
        return 0;
    }
    if (!message->ct.empty()) {
        // writeSectors reads whole sectors from the buffer, so without the padding it would run
        // past the vector's end.
        message->ct.resize(roundUp(ct_bytes), 0);
        if (!writeSectors(h + 1, message->ct.data(), uint32_t(sectorsOf(ct_bytes)))) {
            write_log_line(7, fmtToString("%s: Unable to write the correction table information.", SIG_WRITE_CI));
            return 0;
        }
    }
    if (!message->gt.empty()) {
        message->gt.resize(roundUp(gt_bytes), 0);
        // The same place that gt_offset names: one sector for the head, then the rounded
        // correction table.
        if (!writeSectors(h + 1 + sectorsOf(ct_bytes), message->gt.data(), uint32_t(sectorsOf(gt_bytes)))) {
            write_log_line(7, fmtToString("%s: Unable to write the gain table information.", SIG_WRITE_CI));
            return 0;
        }
    }
    // Must be the sum recognise expects, since this size ends up in ct_gt_bytes: 1000 and 300
    // bytes give 4 sectors, 2048.
    return uint32_t((sectorsOf(ct_bytes) + sectorsOf(gt_bytes) + 1) * SECTOR_BYTES);
}

// Replaces or drops a capture's correction and gain tables. The area lies in front of the capture
// data, so a new size may move data_lba; the data's end stays fixed and its length takes up the
// difference. All limits are checked before the first write, and the order is tables, capture
// header, cached record.
void fsWorker::handleSetCorrectionInfoRequest(fsSetCorrectionInfoMessage* message)
{
    if (message == nullptr) {
        write_log_line(7, fmtToString("%s: Null msg pointer!", SIG_SET_CI));
        return;
    }
    if (CAPTURE_DATA* capture = openCapture(message, message->cap_lba, SIG_SET_CI, false)) {
        const LR_CAPTURE_HDR& header = capture->lr;
        const uint64_t ct_bytes = message->ct.size();
        const uint64_t gt_bytes = message->gt.size();
        // The same formula as writeCorrectionInfo's result, needed in advance to place the data.
        // The head's sector is counted only if there is a table.
        const uint64_t new_bytes = ct_bytes == 0 && gt_bytes == 0
            ? 0
            : (sectorsOf(ct_bytes) + sectorsOf(gt_bytes) + 1) * SECTOR_BYTES;
        const uint32_t old_bytes = header.ct_gt_bytes;
        const uint64_t h = capture->header_lba;
        const uint64_t header_sectors = sectorsOf(new_bytes) + uint64_t(getHeaderSectors(SIG_CAPT));
        uint64_t area_lba = 0;
        if (new_bytes == 0 && old_bytes == 0) {
            message->status = TVK_THREAD::MSG_STATUS_DONE;
        } else if (ct_bytes > MAX_TABLE_BYTES || gt_bytes > MAX_TABLE_BYTES) {
            // Also what allows the casts to 32 bits later: two tables of 64 MiB plus the head stay
            // far below 4 GiB.
            write_log_line(7, fmtToString("%s: a table is over %llu bytes (correction %llu, gain %llu).", SIG_SET_CI,
                                          ull(MAX_TABLE_BYTES), ull(ct_bytes), ull(gt_bytes)));
        } else if (h > UINT64_MAX - header_sectors - 7 || header.data_lba > UINT64_MAX - header.data_sectors) {
            // Tested beforehand so that h + header_sectors + 7 and the data end below cannot wrap
            // round.
            write_log_line(7, fmtToString("%s: capture @%llu: data_lba %llu and data_sectors %llu are out of range.",
                                          SIG_SET_CI, ull(h), ull(header.data_lba), ull(header.data_sectors)));
        } else {
            const uint64_t new_data_lba = alignedDataLba(h, header_sectors);
            // The first sector after the data, kept as it is. Data at 1000 with 5000 sectors ends
            // at 6000; if data_lba moves to 1008, data_sectors becomes 4992.
            const uint64_t old_end = header.data_lba + header.data_sectors;
            if (new_data_lba >= old_end) {
                write_log_line(7, fmtToString("%s: the new data_lba %llu leaves no data before the capture's data end "
                                              "%llu.",
                                              SIG_SET_CI, ull(new_data_lba), ull(old_end)));
            } else if (header.num_frames > 0 && new_data_lba != header.data_lba) {
                // Recorded frames are not copied, so moving data_lba would make the header point
                // away from them. New tables, or dropping the old ones, are therefore accepted on
                // a recorded capture only if data_lba comes out unchanged.
                write_log_line(7, fmtToString("%s: the capture holds %u frames; data_lba %llu cannot move to %llu.",
                                              SIG_SET_CI, header.num_frames, ull(header.data_lba), ull(new_data_lba)));
            } else if (new_bytes == 0
                       || areaFits(capture, header.ct_gt_offset, sectorsOf(new_bytes), new_data_lba, SIG_SET_CI,
                                   "correction/gain", area_lba)) {
                // Called for empty tables too, where it writes nothing and returns 0. That is why
                // the test below also looks at new_bytes: 0 is a failure only if there was
                // something to write.
                const uint32_t written = writeCorrectionInfo(capture, message);
                if (new_bytes != 0 && written == 0) {
                    // writeCorrectionInfo logged the failed write; the header stays as it is.
                } else {
                    // Changed on a copy, so the cached record keeps its old values if the header
                    // write fails.
                    CAPTURE_DATA record = *capture;
                    record.lr.ct_gt_bytes = uint32_t(new_bytes);
                    record.lr.data_lba = new_data_lba;
                    record.lr.data_sectors = old_end - new_data_lba;
                    if (!writeHeaderFromRecord(record)) {
                        write_log_line(7, fmtToString("%s: writeSector() failed!", SIG_SET_CI));
                    } else {
                        *capture = record;
                        message->status = TVK_THREAD::MSG_STATUS_DONE;
                    }
                }
            }
        }
    }
    setDrivePath(std::string());
}

// Rewrites the body of a capture header from the record in the message, for both capture types.
// Unlike the handlers above it does not need the capture in the cache: it reads the sector and
// accepts it only if a valid capture header of the same type is already there. An empty dev_path
// ends in a failed read.
void fsWorker::handleUpdateCapture(fsUpdateCaptureMessage* message)
{
    if (message == nullptr) {
        write_log_line(7, fmtToString("%s: Null msg pointer!", SIG_UPDATE));
        return;
    }
    message->status = TVK_THREAD::MSG_STATUS_FAILED;
    setDrivePath(message->dev_path);
    const CAPTURE_DATA& capture = message->capture;
    const uint64_t lba = capture.header_lba;
    // A view of sector_buf, not a copy: the read below fills it, and the body is later replaced in
    // the same buffer.
    auto* head = reinterpret_cast<KX_SIG*>(sector_buf.get());
    if (!readSectors(lba, sector_buf.get(), 1)) {
        write_log_line(7, fmtToString("%s: capture header @%llu read failed", SIG_UPDATE, ull(lba)));
    } else if (capture.signature != SIG_CSTR && capture.signature != SIG_CAPT) {
        write_log_line(7, fmtToString("%s: Capture type 0x%08x [%s] not supported", SIG_UPDATE, capture.signature,
                                      signatureText(capture.signature)));
    } else if (!verifyCaptureHeader(head, capture.signature == SIG_CSTR ? SIG_STOR : SIG_PART)) {
        // The partition signature passed in is derived from the record's type, which makes
        // verifyCaptureHeader refuse a sector whose type differs from the record's.
        write_log_line(7, fmtToString("%s: capture header @%llu verify failed", SIG_UPDATE, ull(lba)));
    } else {
        const size_t body = capture.signature == SIG_CSTR ? sizeof(STOR_CAPTURE_HDR) : sizeof(LR_CAPTURE_HDR);
        // Only the body is replaced. The leading KX_SIG stays as read until signHeader renews it,
        // and the bytes after the body are written back unchanged.
        std::memcpy(sector_buf.get() + sizeof(KX_SIG), capture.body, body);
        signHeader(sector_buf.get());
        if (!writeSectors(lba, sector_buf.get(), 1)) {
            write_log_line(7, fmtToString("%s: writeSector() failed", SIG_UPDATE));
        } else {
            // A capture missing from the cache is no error: the drive has been updated and there
            // is no cached copy to bring in line.
            if (CAPTURE_DATA* cached = cacheFindCapture(message->dev_path, lba))
                *cached = capture;
            message->status = TVK_THREAD::MSG_STATUS_DONE;
        }
    }
    setDrivePath(std::string());
}

} // namespace TVK_FILESYSTEM
