// Changes at the end of a chain: resizing the last partition or the last capture of a partition,
// appending a capture behind the last one, unlinking the last capture or partition, and renaming
// the drive. Each request writes header sectors only, and the cache changes only once the medium
// has: a failed write leaves the cache equal to the medium.
#include "fmt_to_string.h"
#include "fs_worker.h"
#include "kx_log_sink.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <set>

namespace TVK_FILESYSTEM {

namespace {

// These strings fill the leading %s of the log formats below. Helpers shared by several callers,
// such as readPartitionHeader() and appendCapture(), take one as a parameter, so a log line names
// the operation that ran them and not the helper.
const char* const CHG_RESIZE_PART = "void TVK_FILESYSTEM::fsWorker::handleResizePartitionRequest(TVK_FILESYSTEM::fsResizePartitionMessage*)";
const char* const CHG_RESIZE_CAP = "void TVK_FILESYSTEM::fsWorker::handleResizeCaptureRequest(TVK_FILESYSTEM::fsResizeCaptureMessage*)";
const char* const CHG_AVAL = "bool TVK_FILESYSTEM::fsWorker::resizeAvailPartition(TVK_FILESYSTEM::PARTITION_INFO*, uint64_t)";
const char* const CHG_STOR = "bool TVK_FILESYSTEM::fsWorker::resizeStorPartition(TVK_FILESYSTEM::PARTITION_INFO*, uint64_t)";
const char* const CHG_LR = "bool TVK_FILESYSTEM::fsWorker::resizeLrPartition(TVK_FILESYSTEM::PARTITION_INFO*, uint64_t)";
const char* const CHG_STOR_CAP = "bool TVK_FILESYSTEM::fsWorker::resizeStorCapture(TVK_FILESYSTEM::STOR_CAPTURE_HDR&, uint64_t, const PARTITION_INFO*)";
const char* const CHG_LR_CAP = "bool TVK_FILESYSTEM::fsWorker::resizeLrCapture(TVK_FILESYSTEM::LR_CAPTURE_HDR&, uint64_t, const PARTITION_INFO*)";
const char* const CHG_APPEND = "void TVK_FILESYSTEM::fsWorker::handleAppendCaptureRequest(TVK_FILESYSTEM::fsAppendCaptureMessage*)";
const char* const CHG_APPEND_STOR = "bool TVK_FILESYSTEM::fsWorker::appendStorCapture(const STOR_PARTITION_HDR*, uint64_t, TVK_FILESYSTEM::LAYOUT_CAPTURE_VEC&)";
const char* const CHG_APPEND_LR = "bool TVK_FILESYSTEM::fsWorker::appendLrCapture(const LR_PARTITION_HDR*, uint64_t, TVK_FILESYSTEM::LAYOUT_CAPTURE_VEC&)";
const char* const CHG_DELETE_CAP = "void TVK_FILESYSTEM::fsWorker::handleDeleteCaptureRequest(TVK_FILESYSTEM::fsDeleteCaptureMessage*)";
const char* const CHG_DELETE_PART = "void TVK_FILESYSTEM::fsWorker::handleDeletePartitionRequest(TVK_FILESYSTEM::fsDeletePartitionMessage*)";
const char* const CHG_RENAME = "void TVK_FILESYSTEM::fsWorker::handleRenameRequest(TVK_FILESYSTEM::fsRenameMessage*)";

using ull = unsigned long long;

// A stored capture that takes the rest of its partition needs more than this many free sectors.
constexpr uint64_t CHG_MIN_STOR_SECTORS = 0x80000;

// a + b <= limit without wrapping.
bool chgFits(uint64_t a, uint64_t b, uint64_t limit) { return b <= limit && a <= limit - b; }

} // namespace

// Partition resizes -------------------------------------------------------------------------------

void fsWorker::handleResizePartitionRequest(fsResizePartitionMessage* message)
{
    // Nothing can be reported back without a message, so this case is only logged. The status
    // field is first touched after this test.
    if (message == nullptr) {
        write_log_line(7, fmtToString("%s: Null msg pointer!", CHG_RESIZE_PART));
        return;
    }
    // The status starts as failed and turns to done only after a resize function has returned
    // true, so an early return or an unhandled case needs no status code of its own.
    message->status = TVK_THREAD::MSG_STATUS_FAILED;
    if (!sector_buf) {
        write_log_line(7, fmtToString("%s: sector_buf is not allocated!", CHG_RESIZE_PART));
        return;
    }
    // The path set here selects the drive for the sector reads and writes that follow. It is
    // cleared again at the end of the handler, so code added in between must not return past that
    // reset.
    setDrivePath(message->dev_path);
    int32_t index = -1;
    PARTITION_INFO* partition = cacheFindPartition(message->dev_path, message->part_lba, &index);
    if (partition == nullptr) {
        write_log_line(7, fmtToString("%s: Cache entry for '%s', part_lba:%llu not found", CHG_RESIZE_PART,
                                      message->dev_path, ull(message->part_lba)));
    } else {
        // operator[] would insert an empty entry for an unknown path. That is why this lookup
        // comes after the partition has been found under the same path.
        const DRIVE_CACHE_ENTRY& entry = drive_cache[message->dev_path];
        // With three partitions only index 2 passes. A partition with another one behind it has no
        // free room to grow into, and the resize functions compare only with the drive size, not
        // with a neighbour.
        if (size_t(index) + 1 != entry.partitions.size()) {
            write_log_line(7, fmtToString("%s: Only the last partition in the drive can be modified!", CHG_RESIZE_PART));
        } else {
            // The resize functions take their upper limit from this member, so it has to be loaded
            // for the current drive before any of them is called.
            drive_sectors = entry.drive_sectors;
            bool done = false;
            // This stays null for an unexpected signature, which logs its own line in the default
            // branch. The failure line at the end is then skipped and the case is logged once.
            const char* failed = nullptr;
            switch (partition->signature) {
            case SIG_STOR:
                done = resizeStorPartition(partition, message->resize_amount);
                failed = "%s: resizeStorPartition() failed!";
                break;
            case SIG_PART:
                done = resizeLrPartition(partition, message->resize_amount);
                failed = "%s: resizeLrPartition() failed!";
                break;
            case SIG_AVAL:
                done = resizeAvailPartition(partition, message->resize_amount);
                failed = "%s: resizeAvailPartition() failed!";
                break;
            default:
                write_log_line(7, fmtToString("%s: Unexpected signature [0x%x]", CHG_RESIZE_PART, partition->signature));
                break;
            }
            if (done)
                message->status = TVK_THREAD::MSG_STATUS_DONE;
            else if (failed != nullptr)
                write_log_line(7, fmtToString(failed, CHG_RESIZE_PART));
        }
    }
    setDrivePath(std::string());
}

// On success the header sector is left in sector_buf, and the resize functions copy the body out
// of it, change it and put it back. Nothing else may use the buffer between this call and
// writePartitionHeader().
bool fsWorker::readPartitionHeader(const PARTITION_INFO* part_info, const char* function)
{
    if (part_info == nullptr) {
        write_log_line(7, fmtToString("%s: Invalid parameter, part_info is null!", function));
        return false;
    }
    if (!readSectors(part_info->header_lba, sector_buf.get(), 1)) {
        write_log_line(7, fmtToString("%s: partition header @%llu read failed", function, ull(part_info->header_lba)));
        return false;
    }
    auto* head = reinterpret_cast<KX_SIG*>(sector_buf.get());
    // A header of another kind than the cached one is not the partition the cache describes.
    if (!verifyPartitionHeader(head) || head->signature != part_info->signature) {
        write_log_line(7, fmtToString("%s: partition header @%llu verify failed", function, ull(part_info->header_lba)));
        return false;
    }
    return true;
}

// Expects the complete header sector in sector_buf with the new body already copied in, as
// readPartitionHeader() and the resize functions leave it. body_bytes is the size of the body type
// that belongs to the partition's signature. The cached body is refreshed last, so a failed write
// returns with the cache still showing the old size.
bool fsWorker::writePartitionHeader(PARTITION_INFO* part_info, size_t body_bytes, const char* function)
{
    // Signing comes after the last edit of the sector and before the write. A body changed after
    // this point would go out under a signature made for other contents.
    signHeader(sector_buf.get());
    if (!writeSectors(part_info->header_lba, sector_buf.get(), 1)) {
        write_log_line(7, fmtToString("%s: writeSector() failed", function));
        return false;
    }
    std::memcpy(part_info->body, sector_buf.get() + sizeof(KX_SIG), body_bytes);
    return true;
}

// There are no captures to fit around here, so the amount is taken as the new length in sectors
// and the end of the drive is the only bound. Zero has no special meaning, unlike in the two other
// partition resizes.
bool fsWorker::resizeAvailPartition(PARTITION_INFO* part_info, uint64_t resize_amount)
{
    if (!readPartitionHeader(part_info, CHG_AVAL))
        return false;
    AVAL_PARTITION_HDR body;
    // The body is copied out and back with memcpy because the bytes behind the signature block
    // need not be aligned for the struct.
    std::memcpy(&body, sector_buf.get() + sizeof(KX_SIG), sizeof body);
    // With a drive of 10000 sectors and data_lba 1000, an amount of 9000 is accepted and 9001 is
    // refused. The test subtracts instead of adding, so a huge amount cannot wrap round to a small
    // end.
    if (!chgFits(body.data_lba, resize_amount, drive_sectors)) {
        write_log_line(7, fmtToString("%s: Resizing would exceed the drive size!", CHG_AVAL));
        return false;
    }
    body.data_sectors = resize_amount;
    std::memcpy(sector_buf.get() + sizeof(KX_SIG), &body, sizeof body);
    return writePartitionHeader(part_info, sizeof body, CHG_AVAL);
}

// A nonzero amount is the new length in sectors, counted from data_lba; zero shrinks or grows the
// partition to end exactly where its last capture ends. With data_lba 1000 and a last capture at
// 5000 that is 3000 sectors long, the capture ends at 8000: 7000 is the smallest amount accepted,
// 6999 is refused, and zero yields 7000.
bool fsWorker::resizeStorPartition(PARTITION_INFO* part_info, uint64_t resize_amount)
{
    if (!readPartitionHeader(part_info, CHG_STOR))
        return false;
    // back() on an empty container is undefined, and without a capture there is no lower bound for
    // the size, so this test has to come first.
    if (part_info->captures.empty()) {
        write_log_line(7, fmtToString("%s: The partition holds no capture to bound the resize.", CHG_STOR));
        return false;
    }
    const CAPTURE_DATA& last = part_info->captures.back();
    // A next link on the cached last capture means the chain goes on behind it. Its end would then
    // be too low a bound, and the partition could be cut off in front of a capture.
    if (last.stor.next_lba != 0) {
        write_log_line(3, fmtToString("%s: The last capture in the partition has a next link!", CHG_STOR));
        return false;
    }
    STOR_PARTITION_HDR body;
    std::memcpy(&body, sector_buf.get() + sizeof(KX_SIG), sizeof body);
    const uint64_t capture_end = last.stor.data_lba + last.stor.data_sectors;
    if (resize_amount != 0) {
        // The sum is formed only if it does not wrap. An amount that would wrap skips this test
        // and is caught by the drive size test below, so it is reported as too large and not as
        // too small.
        if (chgFits(body.data_lba, resize_amount, UINT64_MAX) && body.data_lba + resize_amount < capture_end) {
            write_log_line(7, fmtToString("%s: Resizing would cause the partition to be too small.", CHG_STOR));
            return false;
        }
        if (!chgFits(body.data_lba, resize_amount, drive_sectors)) {
            write_log_line(7, fmtToString("%s: Resizing would exceed the drive size!", CHG_STOR));
            return false;
        }
        body.data_sectors = resize_amount;
    } else {
        // Both values are unsigned, so a capture end in front of data_lba would make the
        // subtraction below wrap to an enormous length.
        if (capture_end < body.data_lba) {
            write_log_line(7, fmtToString("%s: Resizing would cause the partition to be too small.", CHG_STOR));
            return false;
        }
        body.data_sectors = capture_end - body.data_lba;
    }
    std::memcpy(sector_buf.get() + sizeof(KX_SIG), &body, sizeof body);
    return writePartitionHeader(part_info, sizeof body, CHG_STOR);
}

// The data area follows the same rules as in resizeStorPartition(): a nonzero amount must reach
// the end of the last capture and stay on the drive, and zero fits the partition to that capture.
// In addition the zero case can shorten the record area described by the pfmd fields.
bool fsWorker::resizeLrPartition(PARTITION_INFO* part_info, uint64_t resize_amount)
{
    if (!readPartitionHeader(part_info, CHG_LR))
        return false;
    if (part_info->captures.empty()) {
        write_log_line(7, fmtToString("%s: The partition holds no capture to bound the resize.", CHG_LR));
        return false;
    }
    const CAPTURE_DATA& last = part_info->captures.back();
    // The fit and the lower bound both rest on this capture being the end of the chain, so a
    // remaining link stops the resize.
    if (last.lr.next_lba != 0) {
        write_log_line(3, fmtToString("%s: The last capture in the partition has a next link!", CHG_LR));
        return false;
    }
    LR_PARTITION_HDR body;
    std::memcpy(&body, sector_buf.get() + sizeof(KX_SIG), sizeof body);
    const uint64_t capture_end = last.lr.data_lba + last.lr.data_sectors;
    if (resize_amount != 0) {
        if (chgFits(body.data_lba, resize_amount, UINT64_MAX) && body.data_lba + resize_amount < capture_end) {
            write_log_line(7, fmtToString("%s: Resizing would cause the partition to be too small.", CHG_LR));
            return false;
        }
        if (!chgFits(body.data_lba, resize_amount, drive_sectors)) {
            write_log_line(7, fmtToString("%s: Resizing would exceed the drive size!", CHG_LR));
            return false;
        }
        body.data_sectors = resize_amount;
        if (body.pfmd_sectors != 0)
            write_log_line(7, fmtToString("%s: ==== UNDER CONSTRUCTION: resizing of the PFMD area is not currently supported. ====",
                                          CHG_LR));
    } else {
        if (capture_end < body.data_lba) {
            write_log_line(7, fmtToString("%s: Resizing would cause the partition to be too small.", CHG_LR));
            return false;
        }
        body.data_sectors = capture_end - body.data_lba;
        // The record area ends where the last capture's table ends; a last capture without a
        // table (its records travel in the frame trailers) bounds nothing, and the area stays.
        const uint64_t table_end = last.lr.pfmd_lba + last.lr.pfmd_sectors;
        // With the area starting at 200 and the last table at 260 with 40 sectors, the table ends
        // at 300 and the area becomes 100 sectors. The comparison with pfmd_lba keeps the
        // subtraction from wrapping, and an area of zero sectors stays zero.
        if (body.pfmd_sectors != 0 && last.lr.pfmd_sectors != 0 && table_end >= body.pfmd_lba)
            body.pfmd_sectors = table_end - body.pfmd_lba;
    }
    std::memcpy(sector_buf.get() + sizeof(KX_SIG), &body, sizeof body);
    return writePartitionHeader(part_info, sizeof body, CHG_LR);
}

// Capture resizes ---------------------------------------------------------------------------------

void fsWorker::handleResizeCaptureRequest(fsResizeCaptureMessage* message)
{
    if (message == nullptr) {
        write_log_line(7, fmtToString("%s: Null msg pointer!", CHG_RESIZE_CAP));
        return;
    }
    message->status = TVK_THREAD::MSG_STATUS_FAILED;
    if (!sector_buf) {
        write_log_line(7, fmtToString("%s: sector_buf is not allocated!", CHG_RESIZE_CAP));
        return;
    }
    setDrivePath(message->dev_path);
    // The work runs in a lambda called on the spot: a return inside leaves only the lambda, so the
    // path reset behind it runs on every outcome.
    [&] {
        CAPTURE_DATA* capture = cacheFindCapture(message->dev_path, message->cap_lba);
        if (capture == nullptr) {
            write_log_line(7, fmtToString("%s: Unable to find cache entry for cap_lba:%llu", CHG_RESIZE_CAP,
                                          ull(message->cap_lba)));
            return;
        }
        const uint64_t part_lba = capture->stor.partition_lba;  // the same place in both bodies
        const PARTITION_INFO* partition = cacheFindPartition(message->dev_path, part_lba, nullptr);
        if (partition == nullptr) {
            write_log_line(7, fmtToString("%s: Cache entry for '%s', part_lba:%llu not found", CHG_RESIZE_CAP,
                                          message->dev_path, ull(part_lba)));
            return;
        }
        // The resize starts from the header on the medium. The cache only supplies the partition,
        // and its capture record is overwritten at the end with what was written.
        if (!readSectors(message->cap_lba, sector_buf.get(), 1)) {
            write_log_line(7, fmtToString("%s: capture header @%llu read failed", CHG_RESIZE_CAP, ull(message->cap_lba)));
            return;
        }
        auto* head = reinterpret_cast<KX_SIG*>(sector_buf.get());
        if (!verifyCaptureHeader(head, partition->signature)) {
            write_log_line(7, fmtToString("%s: capture header @%llu verify failed", CHG_RESIZE_CAP, ull(message->cap_lba)));
            return;
        }
        uint8_t* body = sector_buf.get() + sizeof(KX_SIG);
        size_t body_bytes = 0;
        // Only the stored kind is tested, and whatever else passed verifyCaptureHeader() is
        // handled with the LR body. A further capture kind would need its own branch here.
        if (head->signature == SIG_CSTR) {
            STOR_CAPTURE_HDR header;
            std::memcpy(&header, body, sizeof header);
            // The resize function works on the local copy. When it refuses, neither the sector on
            // the medium nor the cached record has changed.
            if (!resizeStorCapture(header, message->resize_amount, partition)) {
                write_log_line(7, fmtToString("%s: resizeStorCapture() failed!", CHG_RESIZE_CAP));
                return;
            }
            std::memcpy(body, &header, sizeof header);
            body_bytes = sizeof header;
        } else {
            LR_CAPTURE_HDR header;
            std::memcpy(&header, body, sizeof header);
            if (!resizeLrCapture(header, message->resize_amount, partition)) {
                write_log_line(7, fmtToString("%s: resizeLrCapture() failed!", CHG_RESIZE_CAP));
                return;
            }
            std::memcpy(body, &header, sizeof header);
            body_bytes = sizeof header;
        }
        // The edited body is already back in the buffer at this point; the signature has to be
        // made over the new sizes, not the old ones.
        signHeader(sector_buf.get());
        if (!writeSectors(message->cap_lba, sector_buf.get(), 1)) {
            write_log_line(7, fmtToString("%s: writeSector() failed", CHG_RESIZE_CAP));
            return;
        }
        // The cached record follows the medium only once the header is written.
        std::memcpy(capture->body, body, body_bytes);
        message->status = TVK_THREAD::MSG_STATUS_DONE;
    }();
    setDrivePath(std::string());
}

// Changes only data_sectors in the caller's copy, and the caller signs and writes it. Zero means
// fit: a capture of 5000 sectors with used_sectors 1200 becomes 1200 sectors long. A nonzero
// amount is the new length itself, not a difference.
bool fsWorker::resizeStorCapture(STOR_CAPTURE_HDR& header, uint64_t resize_amount, const PARTITION_INFO* part_info)
{
    // Sectors behind a linked capture belong to its successor, so only the end of the chain may
    // change its length.
    if (header.next_lba != 0) {
        write_log_line(7, fmtToString("%s: Only the last capture can be modified!", CHG_STOR_CAP));
        return false;
    }
    const uint64_t used = header.used_sectors;
    if (resize_amount == 0) {
        // Fitting a capture with nothing recorded would give it a length of zero, so this is
        // refused and the header stays as it was.
        if (used == 0) {
            write_log_line(7, fmtToString("%s: There are no sectors captured. Resize (fit) is not allowed!", CHG_STOR_CAP));
            return false;
        }
        header.data_sectors = used;
        return true;
    }
    // The lower limit of 0x80000, which is 524288 sectors, holds only once something has been
    // recorded. A capture with used_sectors 0 may get any nonzero length that fits the partition.
    if (used != 0 && resize_amount < CHG_MIN_STOR_SECTORS) {
        write_log_line(7, fmtToString("%s: The resize_amount (%lld) is too small!", CHG_STOR_CAP,
                                      static_cast<long long>(resize_amount)));
        return false;
    }
    // The bound is the partition's cached size, which a partition resize updates. To grow past the
    // current end, resize the partition first and then the capture; to shrink, resize the capture
    // first, because a partition cannot end in front of its last capture.
    const uint64_t part_end = part_info->stor.data_lba + part_info->stor.data_sectors;
    if (!chgFits(header.data_lba, resize_amount, part_end)) {
        write_log_line(7, fmtToString("%s: The resize amount (%llu) is too big.", CHG_STOR_CAP, ull(resize_amount)));
        return false;
    }
    header.data_sectors = resize_amount;
    return true;
}

// Sizes the data area, the frame count and the frame table together, since allocated_frames has to
// match both areas. All tests come before the first assignment of their path, so a refused request
// leaves the caller's header unchanged.
bool fsWorker::resizeLrCapture(LR_CAPTURE_HDR& header, uint64_t resize_amount, const PARTITION_INFO* part_info)
{
    if (header.next_lba != 0) {
        write_log_line(7, fmtToString("%s: Only the last capture can be modified!", CHG_LR_CAP));
        return false;
    }
    if (resize_amount == 0) {
        // Copying the count into 64 bits first keeps the products below from being computed in a
        // narrower type.
        const uint64_t frames = header.num_frames;
        if (frames == 0) {
            write_log_line(7, fmtToString("%s: There are no frames captured. Resize (fit) is not allowed!", CHG_LR_CAP));
            return false;
        }
        // The table takes 64 bytes for each frame, so 100 frames need sectorsOf(6400). A capture
        // with pfmd_sectors 0 has no table and must not be given one here.
        if (header.pfmd_sectors != 0)
            header.pfmd_sectors = sectorsOf(frames * 64);
        header.allocated_frames = uint32_t(frames);
        header.data_sectors = sectorsOf(frames * header.frame_bytes);
        return true;
    }
    const uint64_t part_end = part_info->lr.data_lba + part_info->lr.data_sectors;
    // Logs and returns true when the data area would run past the partition. It is a lambda
    // because both paths below need the test, and the path with a frame size first checks the
    // lower limit.
    auto tooBig = [&] {
        if (chgFits(header.data_lba, resize_amount, part_end))
            return false;
        write_log_line(7, fmtToString("%s: The resize amount (%llu) is too big.", CHG_LR_CAP, ull(resize_amount)));
        return true;
    };
    // Without a frame size no frame count can be derived, and the division further down would be
    // by zero. The length is stored as asked and the count stays 0.
    if (header.frame_bytes == 0) {
        if (tooBig())
            return false;
        header.data_sectors = resize_amount;
        header.allocated_frames = 0;
        return true;
    }
    // The data area must hold at least three frames, the same minimum that the append handler
    // applies when a capture takes the rest of its partition.
    if (resize_amount < sectorsOf(uint64_t(3) * header.frame_bytes)) {
        write_log_line(7, fmtToString("%s: The resize_amount (%lld) is too small!", CHG_LR_CAP,
                                      static_cast<long long>(resize_amount)));
        return false;
    }
    if (tooBig())
        return false;
    // The division rounds down, so room for ten and a half frames gives ten. data_sectors still
    // receives the full amount asked for, and the odd rest stays unused by the frame count.
    const uint32_t frames = uint32_t(resize_amount * SECTOR_BYTES / header.frame_bytes);
    if (header.pfmd_sectors != 0) {
        const uint64_t table = sectorsOf(uint64_t(frames) * 64);
        // The table may grow only up to the end of the partition's record area. Data room alone is
        // therefore not enough: a request that fits the data area can still be refused here.
        if (!chgFits(header.pfmd_lba, table, part_info->lr.pfmd_lba + part_info->lr.pfmd_sectors)) {
            write_log_line(7, fmtToString("%s: The resize amount (%llu) is too big for the frame metadata space.",
                                          CHG_LR_CAP, ull(resize_amount)));
            return false;
        }
        header.pfmd_sectors = table;
    }
    header.data_sectors = resize_amount;
    header.allocated_frames = frames;
    return true;
}

// Capture append ----------------------------------------------------------------------------------

void fsWorker::handleAppendCaptureRequest(fsAppendCaptureMessage* message)
{
    if (message == nullptr) {
        write_log_line(7, fmtToString("%s: Null msg pointer!", CHG_APPEND));
        return;
    }
    message->status = TVK_THREAD::MSG_STATUS_FAILED;
    if (!sector_buf) {
        write_log_line(7, fmtToString("%s: sector_buf is not allocated!", CHG_APPEND));
        return;
    }
    setDrivePath(message->dev_path);
    [&] {
        PARTITION_INFO* partition = cacheFindPartition(message->dev_path, message->part_lba, nullptr);
        if (partition == nullptr) {
            write_log_line(7, fmtToString("%s: Unable to locate partition %llu", CHG_APPEND, ull(message->part_lba)));
            return;
        }
        // An available partition has no capture chain whose end a new capture could be linked to.
        if (partition->signature == SIG_AVAL) {
            write_log_line(7, fmtToString("%s: Available Partitions do not support append capture operations.", CHG_APPEND));
            return;
        }
        if (message->captures.empty()) {
            write_log_line(7, fmtToString("%s: empty layout!?", CHG_APPEND));
            return;
        }
        // The end of the chain is the first cached capture without a next link. next_lba is read
        // through the stor view for both kinds, which needs the field at the same place in both
        // bodies. If no capture qualifies, or none is cached, last stays null and the request
        // fails.
        const CAPTURE_DATA* last = nullptr;
        for (const CAPTURE_DATA& capture : partition->captures)
            if (capture.stor.next_lba == 0) {
                last = &capture;
                break;
            }
        if (last == nullptr) {
            write_log_line(7, fmtToString("%s: Insufficient space for the append operation.", CHG_APPEND));
            return;
        }
        const bool stor = partition->signature == SIG_STOR;
        // The stor view serves LR partitions here too, so data_lba and data_sectors must keep the
        // same place in both partition bodies.
        const uint64_t part_end = partition->stor.data_lba + partition->stor.data_sectors;
        const uint64_t last_end = stor ? last->stor.data_lba + last->stor.data_sectors
                                       : last->lr.data_lba + last->lr.data_sectors;
        // The difference is unsigned, so a last capture that reaches or passes the partition end
        // has to give 0 here and not a wrapped, huge value.
        const uint64_t avail = part_end > last_end ? part_end - last_end : 0;
        const uint64_t requested = message->captures.front().cap_size;
        bool go_on = false;
        if (requested != 0) {
            // The comparison is strict because the new header also needs room in the gap: with
            // 1000 sectors free, 999 passes and 1000 does not. This is only a first test, and
            // appendCapture() later trims the size to what is left behind the header.
            go_on = requested < avail;
            if (!go_on)
                write_log_line(7, fmtToString("%s: Not enough space, avail:%llu", CHG_APPEND, ull(avail)));
        } else {
            // A size of zero asks for the rest of the partition, so a minimum applies instead. A
            // stored capture needs at least 524289 free sectors, as the comparison is strict. An
            // LR capture is measured by three frames of the last capture's frame size plus the
            // fixed header.
            const uint64_t min_space = stor ? CHG_MIN_STOR_SECTORS
                                            : sectorsOf(uint64_t(3) * last->lr.frame_bytes) + LR_FIXED_HEADER_SECTORS;
            go_on = min_space < avail;
            if (!go_on)
                write_log_line(7, fmtToString("%s: min_space:%llu, avail:%llu", CHG_APPEND, ull(min_space), ull(avail)));
        }
        if (!go_on) {
            write_log_line(7, fmtToString("%s: Insufficient space for the append operation.", CHG_APPEND));
            return;
        }
        // A successful append drops the drive's cache entry, so partition and last must not be
        // used after this call. The cache is also erased by the current drive path, which is why
        // that path is reset only afterwards.
        const bool appended = stor ? appendStorCapture(&partition->stor, message->part_lba, message->captures)
                                   : appendLrCapture(&partition->lr, message->part_lba, message->captures);
        if (appended)
            message->status = TVK_THREAD::MSG_STATUS_DONE;
    }();
    setDrivePath(std::string());
}

bool fsWorker::appendStorCapture(const STOR_PARTITION_HDR* part_ptr, uint64_t part_lba, LAYOUT_CAPTURE_VEC& captures)
{
    if (part_ptr == nullptr) {
        write_log_line(7, fmtToString("%s: part_ptr is null?!", CHG_APPEND_STOR));
        return false;
    }
    // Only the signature and the log name differ from the LR variant. The values are read from the
    // cached partition and passed by value, so appendCapture() does not depend on part_ptr once it
    // erases the cache.
    return appendCapture(SIG_CSTR, part_ptr->first_capture_lba, part_ptr->data_lba + part_ptr->data_sectors, part_lba,
                         captures, CHG_APPEND_STOR);
}

bool fsWorker::appendLrCapture(const LR_PARTITION_HDR* part_ptr, uint64_t part_lba, LAYOUT_CAPTURE_VEC& captures)
{
    if (part_ptr == nullptr) {
        write_log_line(7, fmtToString("%s: part_ptr is null?!", CHG_APPEND_LR));
        return false;
    }
    return appendCapture(SIG_CAPT, part_ptr->first_capture_lba, part_ptr->data_lba + part_ptr->data_sectors, part_lba,
                         captures, CHG_APPEND_LR);
}

// Works in three steps: follow the chain on the medium to its last header, place and write the new
// header behind that capture's data, then store its address as the last capture's next_lba. Only
// the first entry of captures is written, although the signatures of all entries are checked.
bool fsWorker::appendCapture(uint32_t kind, uint64_t first_capture_lba, uint64_t part_end, uint64_t part_lba,
                             LAYOUT_CAPTURE_VEC& captures, const char* function)
{
    const bool lr = kind == SIG_CAPT;
    const uint32_t part_kind = lr ? SIG_PART : SIG_STOR;
    if (captures.empty()) {
        write_log_line(7, fmtToString("%s: empty layout!?", function));
        return false;
    }
    if (captures.size() > 1)
        write_log_line(7, fmtToString("%s: ==== Appending more than one capture is UNDER CONSTRUCTION ====", function));
    for (const LAYOUT_CAPTURE& entry : captures)
        if (entry.signature != kind) {
            char text[5];
            signatureText(entry.signature, text);
            write_log_line(7, fmtToString("%s: Invalid signature '%s' [0x%08x]", function, text, entry.signature));
            return false;
        }
    // This is a reference into the requester's list, so a size that is filled in or trimmed below
    // is visible to the requester afterwards.
    LAYOUT_CAPTURE& entry = captures.front();
    // The limit is applied before table_size is used to work out how many header sectors the new
    // capture takes.
    if (lr && entry.table_size > MAX_LR_TABLE_SIZE) {
        write_log_line(7, fmtToString("%s: table_size %u is over %llu.", function, entry.table_size,
                                      ull(MAX_LR_TABLE_SIZE)));
        return false;
    }
    if (first_capture_lba == 0) {
        write_log_line(7, fmtToString("%s: cap_ptr is null. Problems finding the end of the chain.", function));
        return false;
    }
    // The chain on the medium, to its end; a chain that comes back to a header it has passed fails.
    std::set<uint64_t> visited;
    uint64_t last_lba = first_capture_lba;
    // The loop has no step expression because lba is reloaded from each header just read, and 0
    // ends it. For a chain 100, 500, 900 it stops with last_lba at 900 and that capture's header
    // still in sector_buf.
    for (uint64_t lba = first_capture_lba; lba != 0;) {
        if (!visited.insert(lba).second) {
            write_log_line(7, fmtToString("%s: capture header @%llu visited twice, the capture chain loops.", function,
                                          ull(lba)));
            return false;
        }
        if (!readSectors(lba, sector_buf.get(), 1)) {
            write_log_line(7, fmtToString("%s: partition header @%llu read failed", function, ull(lba)));
            return false;
        }
        if (!verifyCaptureHeader(reinterpret_cast<KX_SIG*>(sector_buf.get()), part_kind)) {
            write_log_line(7, fmtToString("%s: capture header @%llu verify failed", function, ull(lba)));
            return false;
        }
        last_lba = lba;
        // The offset is taken from the stored body but used for LR headers too, so next_lba must
        // stay at the same offset in both structs.
        std::memcpy(&lba, sector_buf.get() + sizeof(KX_SIG) + offsetof(STOR_CAPTURE_HDR, next_lba), 8);
    }
    uint8_t last_sector[SECTOR_BYTES];
    // The last header is kept aside because sector_buf is the shared work buffer. The linking step
    // at the end edits and writes this copy, not whatever the buffer holds by then.
    std::memcpy(last_sector, sector_buf.get(), SECTOR_BYTES);
    uint64_t last_data_lba = 0;
    uint64_t last_data_sectors = 0;
    // A stored capture's header takes one sector; an LR header records its own length, which
    // replaces this value below.
    uint64_t last_header_sectors = 1;
    if (lr) {
        LR_CAPTURE_HDR last;
        std::memcpy(&last, last_sector + sizeof(KX_SIG), sizeof last);
        last_data_lba = last.data_lba;
        last_data_sectors = last.data_sectors;
        last_header_sectors = last.header_sectors;
    } else {
        STOR_CAPTURE_HDR last;
        std::memcpy(&last, last_sector + sizeof(KX_SIG), sizeof last);
        last_data_lba = last.data_lba;
        last_data_sectors = last.data_sectors;
    }
    // The new header lies in the free room behind the last capture: behind its header sectors and
    // inside the partition, with its data start inside the partition too.
    const uint64_t h_lba = last_data_lba + last_data_sectors;
    // The first test catches a sum that wrapped, since an unsigned sum below one of its terms has
    // overflowed. A last capture with data at 1000 and 500 sectors puts the new header at 1500.
    if (h_lba < last_data_lba || h_lba < last_lba + last_header_sectors || h_lba >= part_end) {
        write_log_line(7, fmtToString("%s: The new capture header [LBA %llu] would not lie in the free room behind capture %llu.",
                                      function, ull(h_lba), ull(last_lba)));
        return false;
    }
    const uint64_t table_sectors = lr ? tableAreaSectors(entry.table_size) : 0;
    const uint64_t header_sectors = lr ? LR_FIXED_HEADER_SECTORS + table_sectors : 1;
    const uint64_t data = alignedDataLba(h_lba, header_sectors);
    // Besides keeping the data start inside the partition, this guarantees that part_end - data is
    // at least 1 in the size calculations below.
    if (data >= part_end) {
        write_log_line(7, fmtToString("%s: The capture header [LBA 0x%llx] exceeds the partition!", function, ull(h_lba)));
        return false;
    }
    uint64_t c = entry.cap_size;
    // With data starting at 2000 and the partition ending at 10000, a size of zero becomes 8000.
    if (c == 0) {
        c = part_end - data;
        entry.cap_size = c;
        write_log_line(7, fmtToString("%s: giving remainder to cap_size: %llu", function, ull(c)));
    }
    // A larger request is trimmed and not refused: in the same case 9000 becomes 8000. This can
    // happen after the handler's test, which compares with the whole gap and does not take off the
    // header and the alignment.
    if (c > part_end - data) {
        write_log_line(7, fmtToString("%s: Adjusting capture size, %llu -> %llu", function, ull(c), ull(part_end - data)));
        c = entry.cap_size = part_end - data;
    }
    // The new header first: until the last capture links it, the chain on the medium stays whole.
    bool written = false;
    if (lr) {
        const LR_CAPTURE_HDR header = newLrCaptureHeader(h_lba, part_lba, last_lba, c, table_sectors);
        written = writeHeaderSector(kind, h_lba, &header, sizeof header, 0);
    } else {
        const STOR_CAPTURE_HDR header = newStorCaptureHeader(h_lba, part_lba, last_lba, c);
        written = writeHeaderSector(kind, h_lba, &header, sizeof header, 0);
    }
    // At this point the last capture still has no next link, so giving up here leaves the chain
    // and the cache as they were.
    if (!written)
        return false;
    // Eight bytes are the width of a sector address. The link is set in the saved copy of the last
    // header, so its other fields go back unchanged.
    std::memcpy(last_sector + sizeof(KX_SIG) + offsetof(STOR_CAPTURE_HDR, next_lba), &h_lba, 8);
    signHeader(last_sector);
    std::memcpy(sector_buf.get(), last_sector, SECTOR_BYTES);
    // If this write fails, the new header is on the medium but no capture points to it. With the
    // old last header intact, the chain ends where it did before, and another attempt computes the
    // same address and writes over the unlinked header.
    if (!writeSectors(last_lba, sector_buf.get(), 1))
        return false;
    // The new capture enters the cache with the next analysis.
    cacheErase(dev_path);
    return true;
}

// Deletions ---------------------------------------------------------------------------------------

void fsWorker::handleDeleteCaptureRequest(fsDeleteCaptureMessage* message)
{
    if (message == nullptr) {
        write_log_line(7, fmtToString("%s: Null msg pointer!", CHG_DELETE_CAP));
        return;
    }
    message->status = TVK_THREAD::MSG_STATUS_FAILED;
    if (!sector_buf) {
        write_log_line(7, fmtToString("%s: sector_buf is not allocated!", CHG_DELETE_CAP));
        return;
    }
    setDrivePath(message->dev_path);
    [&] {
        PARTITION_INFO* partition = cacheFindPartition(message->dev_path, message->part_lba, nullptr);
        if (partition == nullptr) {
            write_log_line(7, fmtToString("%s: Unable to locate partition %llu", CHG_DELETE_CAP, ull(message->part_lba)));
            return;
        }
        // The caller names the capture it takes to be the last one, and the cache must agree. The
        // empty test comes first because back() needs an element.
        if (partition->captures.empty() || partition->captures.back().header_lba != message->cap_lba) {
            write_log_line(7, fmtToString("%s: The cache is out of sync!", CHG_DELETE_CAP));
            return;
        }
        if (partition->captures.back().stor.next_lba != 0) {
            write_log_line(7, fmtToString("%s: We can only delete the LAST capture!", CHG_DELETE_CAP));
            return;
        }
        // A partition keeps at least one capture: the analysis refuses one without.
        if (partition->captures.size() == 1) {
            write_log_line(7, fmtToString("%s: The only capture of partition %llu cannot be deleted.", CHG_DELETE_CAP,
                                          ull(message->part_lba)));
            return;
        }
        // The test above leaves at least two captures, so the index cannot wrap. The reference
        // stays valid when the last element is removed further down.
        CAPTURE_DATA& new_last = partition->captures[partition->captures.size() - 2];
        // Deleting rewrites one sector, the header of the capture in front. The deleted capture's
        // own header and data are not touched; they just stop being reachable through the chain.
        if (!readSectors(new_last.header_lba, sector_buf.get(), 1)) {
            write_log_line(7, fmtToString("%s: capture header @%llu read failed", CHG_DELETE_CAP, ull(new_last.header_lba)));
            return;
        }
        if (!verifyCaptureHeader(reinterpret_cast<KX_SIG*>(sector_buf.get()), partition->signature)) {
            write_log_line(7, fmtToString("%s: capture header @%llu verify failed", CHG_DELETE_CAP, ull(new_last.header_lba)));
            return;
        }
        // A next_lba of 0 marks the end of the chain, both for appendCapture() and for the resize
        // functions.
        const uint64_t zero = 0;
        std::memcpy(sector_buf.get() + sizeof(KX_SIG) + offsetof(STOR_CAPTURE_HDR, next_lba), &zero, 8);
        signHeader(sector_buf.get());
        if (!writeSectors(new_last.header_lba, sector_buf.get(), 1)) {
            write_log_line(7, fmtToString("%s: writeSector() failed", CHG_DELETE_CAP));
            return;
        }
        // The cache follows the medium once the link is cleared there.
        new_last.stor.next_lba = 0;
        // The new last capture is now unlinked in the cache as well, so it can be resized or
        // deleted next without a new analysis. The partition keeps its size; a partition resize
        // with amount 0 fits it to the new last capture.
        partition->captures.pop_back();
        message->status = TVK_THREAD::MSG_STATUS_DONE;
    }();
    setDrivePath(std::string());
}

void fsWorker::handleDeletePartitionRequest(fsDeletePartitionMessage* message)
{
    if (message == nullptr) {
        write_log_line(7, fmtToString("%s: Null msg pointer!", CHG_DELETE_PART));
        return;
    }
    // The result is gathered in a local variable and stored in the message only at the end, after
    // the drive path has been reset.
    uint32_t status = TVK_THREAD::MSG_STATUS_FAILED;
    if (!sector_buf) {
        write_log_line(7, fmtToString("%s: sector_buf is not allocated!", CHG_DELETE_PART));
        message->status = status;
        return;
    }
    setDrivePath(message->dev_path);
    [&] {
        // The partition list in the drive header on the medium decides here, not the cache, so
        // this also works for a drive that has no cache entry.
        if (!readSectors(0, sector_buf.get(), 1)) {
            write_log_line(7, fmtToString("%s: drive header read failed", CHG_DELETE_PART));
            return;
        }
        if (!verifyDriveHeader(sector_buf.get())) {
            write_log_line(7, fmtToString("%s: drive header verify failed", CHG_DELETE_PART));
            return;
        }
        DRIVE_HD drive;
        std::memcpy(&drive, sector_buf.get() + sizeof(KX_SIG), sizeof drive);
        drive_sectors = drive.drive_sectors;
        const int slot = drivePartitionSlot(drive, message->part_lba);
        // A result of MAX_PARTITIONS or more means that no slot holds this address. It must be
        // sorted out before slot is used as an index.
        if (slot >= MAX_PARTITIONS) {
            write_log_line(4, fmtToString("%s: Couldn't find the partition [%llu", CHG_DELETE_PART, ull(message->part_lba)));
            return;
        }
        // The slot behind must be empty. With slots 10, 20, 30, 0 the partition at 30 can go,
        // while 20 still has 30 behind it. For the final slot there is no next element, so
        // list_end is read instead of indexing past the array.
        const uint64_t behind = slot + 1 < MAX_PARTITIONS ? drive.partition_lba[slot + 1] : drive.list_end;
        if (behind != 0) {
            write_log_line(7, fmtToString("%s: Only deleting the LAST partition is supported!", CHG_DELETE_PART));
            return;
        }
        // Clearing the slot is the whole deletion on the medium. The partition's own header and
        // its captures are not written.
        drive.partition_lba[slot] = 0;
        std::memcpy(sector_buf.get() + sizeof(KX_SIG), &drive, sizeof drive);
        signHeader(sector_buf.get());
        if (!writeSectors(0, sector_buf.get(), 1)) {
            write_log_line(7, fmtToString("%s: writeSectors(DRIVE_HD) failed!", CHG_DELETE_PART));
            return;
        }
        // find() is used because operator[] would create an entry for a drive that was never
        // analysed.
        const auto entry = drive_cache.find(message->dev_path);
        if (entry != drive_cache.end() && !entry->second.partitions.empty()) {
            if (entry->second.partitions.back().header_lba != message->part_lba)
                write_log_line(4, fmtToString("%s: cache is out of sync!", CHG_DELETE_PART));
            entry->second.partitions.pop_back();
        }
        status = TVK_THREAD::MSG_STATUS_DONE;
    }();
    setDrivePath(std::string());
    message->status = status;
}

// The label ---------------------------------------------------------------------------------------

void fsWorker::handleRenameRequest(fsRenameMessage* message)
{
    if (message == nullptr) {
        write_log_line(7, fmtToString("%s: Null msg pointer!", CHG_RENAME));
        return;
    }
    // Success is set only after the drive header has been written, so a failed read, verification
    // or write is reported as failed.
    message->status = TVK_THREAD::MSG_STATUS_FAILED;
    if (!sector_buf) {
        write_log_line(7, fmtToString("%s: sector_buf is not allocated!", CHG_RENAME));
        setDrivePath(std::string());
        return;
    }
    setDrivePath(message->dev_path);
    // The whole sector is read first because the label shares it with the partition list and the
    // drive size, which have to go back unchanged.
    if (!readSectors(0, sector_buf.get(), 1)) {
        write_log_line(7, fmtToString("%s: Unable to read the drive header.", CHG_RENAME));
    } else if (!verifyDriveHeader(sector_buf.get())) {
        write_log_line(7, fmtToString("%s: drive [%s] is not a Tervik Filesystem.", CHG_RENAME, dev_path));
    } else {
        char* label = reinterpret_cast<char*>(sector_buf.get() + sizeof(KX_SIG) + offsetof(DRIVE_HD, label));
        // Clearing the whole field removes the tail of a longer old name and supplies the
        // terminating zero, which the copy below does not write.
        std::memset(label, 0, sizeof(DRIVE_HD::label));
        // strlen() on c_str() stops at the first zero byte, even if the string object holds more
        // behind it. One byte of the field is held back for the terminator, so a longer name is
        // cut, and an empty one leaves the label all zero.
        const size_t n = std::min<size_t>(std::strlen(message->label.c_str()), sizeof(DRIVE_HD::label) - 1);
        std::memcpy(label, message->label.data(), n);
        signHeader(sector_buf.get());
        if (writeSectors(0, sector_buf.get(), 1))
            message->status = TVK_THREAD::MSG_STATUS_DONE;
        else
            write_log_line(7, fmtToString("%s: writeSectors(DRIVE_HD) failed!", CHG_RENAME));
    }
    setDrivePath(std::string());
}

} // namespace TVK_FILESYSTEM
