// Layouts: a requested list of partitions and captures turned into header sectors and written to
// a medium; the append of one partition behind the last; the write of given partition records.
// Only header sectors are written; data areas are neither read nor cleared.
#include "fmt_to_string.h"
#include "fs_worker.h"
#include "kx_log_sink.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace TVK_FILESYSTEM {

namespace {

// Log prefixes. Helpers with several callers take one as their function argument, so that a line
// names the routine that asked.
const char* const LAY_BUILD = "bool TVK_FILESYSTEM::fsWorker::buildLayout(const string&, uint64_t, const LAYOUT_PARTITION_VEC&, TVK_FILESYSTEM::DRIVE_HD&, TVK_FILESYSTEM::PARTITION_INFO_VEC&)";
const char* const LAY_STOR = "bool TVK_FILESYSTEM::fsWorker::buildStorLayout(const LAYOUT_PARTITION*, uint64_t, uint64_t, TVK_FILESYSTEM::PARTITION_INFO&)";
const char* const LAY_LR = "bool TVK_FILESYSTEM::fsWorker::buildLrLayout(const LAYOUT_PARTITION*, uint64_t, uint64_t, TVK_FILESYSTEM::PARTITION_INFO&)";
const char* const LAY_AVAL = "bool TVK_FILESYSTEM::fsWorker::buildAvailLayout(const LAYOUT_PARTITION*, uint64_t, uint64_t, TVK_FILESYSTEM::PARTITION_INFO&)";
const char* const LAY_WRITE = "bool TVK_FILESYSTEM::fsWorker::writeLayout(const DRIVE_HD*, const PARTITION_INFO_VEC&)";
const char* const LAY_TRY = "void TVK_FILESYSTEM::fsWorker::handleTryLayout(TVK_FILESYSTEM::fsTryLayoutMessage*)";
const char* const LAY_LAYOUT = "void TVK_FILESYSTEM::fsWorker::handleLayoutRequest(TVK_FILESYSTEM::fsLayoutMessage*)";
const char* const LAY_APPEND = "void TVK_FILESYSTEM::fsWorker::handleAppendPartitionRequest(TVK_FILESYSTEM::fsAppendPartitionMessage*)";
const char* const LAY_WRITE_PART = "void TVK_FILESYSTEM::fsWorker::handleWritePartition(TVK_FILESYSTEM::fsWritePartitionMessage*)";

using ull = unsigned long long;

// The partition body's bytes by kind; 0 for an unknown kind.
size_t layPartitionBodyBytes(uint32_t signature)
{
    switch (signature) {
    case SIG_STOR: return sizeof(STOR_PARTITION_HDR);
    case SIG_PART: return sizeof(LR_PARTITION_HDR);
    case SIG_AVAL: return sizeof(AVAL_PARTITION_HDR);
    default: return 0;
    }
}

// The size a partition entry receives from what remains (0 asks for all of it).
uint64_t layPartitionSize(const LAYOUT_PARTITION& entry, int64_t remaining, const char* function)
{
    // remaining must be positive, which both callers check, because it is converted to unsigned
    // here. The result is then at least 1, and the header builders depend on that when they
    // compute size - 1.
    uint64_t size = entry.part_size;
    if (size == 0) {
        size = uint64_t(remaining);
    } else if (size > uint64_t(remaining)) {
        write_log_line(7, fmtToString("%s: Adjusting part_size, %llu -> %llu", function, ull(size), ull(remaining)));
        size = uint64_t(remaining);
    }
    return size;
}

} // namespace

// Walks the requested captures from the sector behind the partition header, putting each header at
// next and its data on the following multiple of 8. out must already hold its signature, which
// picks the capture kind, and its header body, which receives the first capture's LBA. On failure
// the captures placed so far stay in out. For a STOR partition at LBA 1 with 100 sectors, a first
// capture of 20 sectors has its header at 2 and its data at 8 to 27, and the next header goes to
// 28.
bool fsWorker::placeCaptures(const LAYOUT_PARTITION& part_info, uint64_t start, uint64_t size, PARTITION_INFO& out,
                             const char* function)
{
    const bool lr = out.signature == SIG_PART;
    // One past the partition's last sector.
    const uint64_t end = start + size;
    uint64_t next = start + 1;
    for (size_t k = 0; k < part_info.captures.size(); ++k) {
        const LAYOUT_CAPTURE& request = part_info.captures[k];
        const uint64_t h_lba = next;
        uint64_t table_sectors = 0;
        if (lr) {
            if (request.table_size > MAX_LR_TABLE_SIZE) {
                write_log_line(7, fmtToString("%s: table_size %u of capture %d is over %llu.", function,
                                              request.table_size, int(k), ull(MAX_LR_TABLE_SIZE)));
                return false;
            }
            // For a table_size of 1000 each table takes 2 sectors, so the area is 1 + 2 * 2 = 5
            // sectors and the whole header 22. A header at LBA 2 then puts the data at 24.
            table_sectors = tableAreaSectors(request.table_size);
        }
        const uint64_t header_sectors = lr ? LR_FIXED_HEADER_SECTORS + table_sectors : 1;
        const uint64_t data = alignedDataLba(h_lba, header_sectors);
        // Reaching end already means that no data sector is left. Past this test end - data is at
        // least 1, so the subtractions below cannot wrap. A capture requested behind one that took
        // the remainder ends up here and fails the partition.
        if (data >= end) {
            write_log_line(7, fmtToString("%s: The capture header [LBA 0x%llx] exceeds the partition!", function, ull(h_lba)));
            return false;
        }
        uint64_t c = request.cap_size;
        if (c == 0) {
            c = end - data;
            write_log_line(7, fmtToString("%s: giving remainder to cap_size: %llu", function, ull(c)));
        }
        if (c > end - data) {
            write_log_line(7, fmtToString("%s: Adjusting capture %d size, %llu -> %llu", function, int(k), ull(c),
                                          ull(end - data)));
            c = end - data;
        }
        CAPTURE_DATA record;
        record.header_lba = h_lba;
        // Read before the push below, while back() is still the predecessor.
        const uint64_t prev = out.captures.empty() ? 0 : out.captures.back().header_lba;
        if (lr) {
            record.signature = SIG_CAPT;
            record.lr = newLrCaptureHeader(h_lba, start, prev, c, table_sectors);
        } else {
            record.signature = SIG_CSTR;
            record.stor = newStorCaptureHeader(h_lba, start, prev, c);
        }
        // The chain is linked in both directions: the new header already holds prev_lba, and the
        // predecessor gets its next_lba now that its successor's place is known. The last capture
        // keeps next_lba 0.
        if (out.captures.empty())
            out.stor.first_capture_lba = h_lba;  // the same place in both partition bodies
        else
            out.captures.back().stor.next_lba = h_lba;  // the same place in both capture bodies
        out.captures.push_back(record);
        // next need not be a multiple of 8. The following round aligns its own data start, so up
        // to 7 unused sectors can lie between a header and its data.
        next = data + c;
    }
    return true;
}

// The signature and the header body are set before placeCaptures, which reads the first and writes
// first_capture_lba into the second; assigning the body afterwards would erase that link. A null
// part_info gives a partition without captures.
bool fsWorker::buildStorLayout(const LAYOUT_PARTITION* part_info, uint64_t start, uint64_t size, PARTITION_INFO& out)
{
    out.signature = SIG_STOR;
    out.header_lba = start;
    out.stor = newStorPartitionHeader(start, size);
    return part_info == nullptr || placeCaptures(*part_info, start, size, out, LAY_STOR);
}

// Needs the same order of steps as buildStorLayout. part_param is taken over from the request
// unchanged, or is 0 without a request.
bool fsWorker::buildLrLayout(const LAYOUT_PARTITION* part_info, uint64_t start, uint64_t size, PARTITION_INFO& out)
{
    out.signature = SIG_PART;
    out.header_lba = start;
    out.lr = newLrPartitionHeader(start, size, part_info ? part_info->part_param : 0);
    return part_info == nullptr || placeCaptures(*part_info, start, size, out, LAY_LR);
}

// Unlike the other two builders, this one insists on a request and checks its signature. Captures
// listed in the request are ignored, since this partition body has no field to link them from.
bool fsWorker::buildAvailLayout(const LAYOUT_PARTITION* part_info, uint64_t start, uint64_t size, PARTITION_INFO& out)
{
    if (part_info == nullptr) {
        write_log_line(7, fmtToString("%s: null part_info pointer.", LAY_AVAL));
        return false;
    }
    if (part_info->signature != SIG_AVAL) {
        write_log_line(7, fmtToString("%s: part_info is not for an AVAIL partition.", LAY_AVAL));
        return false;
    }
    out.signature = SIG_AVAL;
    out.header_lba = start;
    out.aval = newAvailHeader(start, size);
    return true;
}

// Picks the builder by the requested signature. A failure is logged in general terms here, after
// the more specific line from the builder or the default case. out can be partly filled when this
// returns false, so both callers drop it.
bool fsWorker::buildPartition(const LAYOUT_PARTITION& part_info, uint64_t start, uint64_t size, PARTITION_INFO& out,
                              const char* function)
{
    bool built = false;
    switch (part_info.signature) {
    case SIG_STOR: built = buildStorLayout(&part_info, start, size, out); break;
    case SIG_PART: built = buildLrLayout(&part_info, start, size, out); break;
    case SIG_AVAL: built = buildAvailLayout(&part_info, start, size, out); break;
    default:
        write_log_line(7, fmtToString("%s: Unexpected signature [0x%x]", function, part_info.signature));
        break;
    }
    if (!built)
        write_log_line(7, fmtToString("%s: There was an error with the build routine for signature 0x%x", function,
                                      part_info.signature));
    return built;
}

// Plans in memory only, packing the partitions back to back from LBA 1. New records are appended
// to partitions, which is not cleared first. An empty request succeeds and gives a drive header
// that names no partition. The drive path is cleared before returning while drive_sectors keeps
// its new value, so a caller that goes on to write has to set the path again.
bool fsWorker::buildLayout(const std::string& path, uint64_t sectors, const LAYOUT_PARTITION_VEC& request,
                           DRIVE_HD& drive, PARTITION_INFO_VEC& partitions)
{
    bool result = false;
    if (!sector_buf) {
        write_log_line(7, fmtToString("%s: sector_buf is not allocated!", LAY_BUILD));
    } else if (request.size() > size_t(MAX_PARTITIONS)) {
        // The drive header's table has 40 entries; nothing is placed.
        write_log_line(7, fmtToString("%s: The layout asks for %zu partitions; a drive holds at most %d.", LAY_BUILD,
                                      request.size(), MAX_PARTITIONS));
    } else {
        setDrivePath(path);
        drive_sectors = sectors;
        std::memset(&drive, 0, sizeof drive);
        drive.drive_sectors = sectors;
        drive.layout_word = 8;
        // LBA 0 belongs to the drive header, and because next starts at 1, the drive's last sector
        // stays unused too. With 1000 sectors, remaining is 998, and a request for 300 and then 0
        // gives LBA 1 to 300 and 301 to 998. Fewer than 3 sectors leave nothing to place. Counts
        // over INT64_MAX are clamped to keep the signed arithmetic in range.
        int64_t remaining = sectors > uint64_t(INT64_MAX) ? INT64_MAX : int64_t(sectors) - 2;
        uint64_t next = 1;
        result = request.empty();
        for (size_t i = 0; i < request.size(); ++i) {
            // On the first entry result is still false, so running out is a failure. Later it is
            // already true, and the layout succeeds with the partitions placed so far. A failed
            // build below fails the whole layout instead.
            if (remaining <= 0) {
                write_log_line(7, fmtToString("%s: We've run out of sectors!", LAY_BUILD));
                break;
            }
            const uint64_t size = layPartitionSize(request[i], remaining, LAY_BUILD);
            PARTITION_INFO record;
            if (!buildPartition(request[i], next, size, record, LAY_BUILD)) {
                result = false;
                break;
            }
            partitions.push_back(std::move(record));
            // Slots fill in request order without gaps, which drivePartitionSlot depends on to
            // find the last partition in use.
            drive.partition_lba[i] = next;
            remaining -= int64_t(size);
            next += size;
            result = true;
        }
    }
    setDrivePath(std::string());
    return result;
}

// Builds the sector in sector_buf, overwriting what it held; clearing it first leaves zeros behind
// a short body. signHeader has to come last, because it reads the stored length and hashes that
// many bytes from byte 8 on. length is thus the part of the body the check covers, while
// body_bytes is what gets copied and may be at most 504.
bool fsWorker::writeHeaderSector(uint32_t signature, uint64_t lba, const void* body, size_t body_bytes, uint16_t length)
{
    std::memset(sector_buf.get(), 0, SECTOR_BYTES);
    std::memcpy(sector_buf.get() + sizeof(KX_SIG), body, body_bytes);
    std::memcpy(sector_buf.get(), &signature, 4);
    std::memcpy(sector_buf.get() + 4, &length, 2);
    signHeader(sector_buf.get());
    return writeSectors(lba, sector_buf.get(), 1);
}

// The drive header is written last: it is what names the partitions, so a write that fails before
// it leaves the drive naming only partitions whose headers are on the medium.
bool fsWorker::writeLayout(const DRIVE_HD* drive, const PARTITION_INFO_VEC& partitions)
{
    for (const PARTITION_INFO& partition : partitions) {
        // Captures go out before their partition header, which points at the first of them, so the
        // links are written from the far end inward.
        for (const CAPTURE_DATA& capture : partition.captures) {
            const size_t bytes = capture.signature == SIG_CSTR ? sizeof(STOR_CAPTURE_HDR)
                : capture.signature == SIG_CAPT                ? sizeof(LR_CAPTURE_HDR)
                                                               : 0;
            if (bytes == 0) {
                write_log_line(7, fmtToString("%s: Unexpected capture header type: 0x%08x [%s]", LAY_WRITE,
                                              capture.signature, signatureText(capture.signature)));
                return false;
            }
            if (!writeHeaderSector(capture.signature, capture.header_lba, capture.body, bytes, 0))
                return false;
        }
        const size_t bytes = layPartitionBodyBytes(partition.signature);
        if (bytes == 0) {
            write_log_line(7, fmtToString("%s: Unexpected partition header type: 0x%08x [%s]", LAY_WRITE,
                                          partition.signature, signatureText(partition.signature)));
            return false;
        }
        if (!writeHeaderSector(partition.signature, partition.header_lba, partition.body, bytes, 0))
            return false;
    }
    // A null drive leaves the drive header on the medium as it is. The length of 408 makes the
    // check cover the whole DRIVE_HD, and that is what verifyDriveHeader tests when the sector is
    // read back.
    if (drive != nullptr && !writeHeaderSector(SIG_LRDV, 0, drive, sizeof(DRIVE_HD), uint16_t(DRIVE_HD_LENGTH))) {
        write_log_line(7, fmtToString("%s: writeSectors(DRIVE_HD) failed!", LAY_WRITE));
        return false;
    }
    return true;
}

// A dry run: the plan goes into message->result, the drive header is thrown away and no header is
// written. After a failure, result can still hold the partitions placed before the error.
void fsWorker::handleTryLayout(fsTryLayoutMessage* message)
{
    if (message == nullptr) {
        write_log_line(7, fmtToString("%s: Null msg pointer!", LAY_TRY));
        return;
    }
    message->status = TVK_THREAD::MSG_STATUS_FAILED;
    DRIVE_HD scratch {};
    if (buildLayout(message->dev_path, message->drive_sectors, message->request, scratch, message->result))
        message->status = TVK_THREAD::MSG_STATUS_DONE;
    else
        write_log_line(7, fmtToString("%s: buildLayout() failed!", LAY_TRY));
    setDrivePath(std::string());
}

// The whole layout is planned before the first write, so a request that cannot be placed changes
// nothing on the medium.
void fsWorker::handleLayoutRequest(fsLayoutMessage* message)
{
    if (message == nullptr) {
        write_log_line(7, fmtToString("%s: Null msg pointer!", LAY_LAYOUT));
        return;
    }
    message->status = TVK_THREAD::MSG_STATUS_FAILED;
    DRIVE_HD drive {};
    PARTITION_INFO_VEC partitions;
    if (!buildLayout(message->dev_path, message->drive_sectors, message->request, drive, partitions)) {
        write_log_line(7, fmtToString("%s: buildLayout() failed!", LAY_LAYOUT));
    } else {
        // buildLayout cleared the drive path on its way out, so it is set again for the writes.
        setDrivePath(message->dev_path);
        // Copies up to the first NUL and at most 63 bytes. drive was zeroed, so the label stays
        // terminated: of a 70-character label, 63 characters are kept and the last byte remains 0.
        const size_t n = std::min<size_t>(std::strlen(message->label.c_str()), sizeof drive.label - 1);
        std::memcpy(drive.label, message->label.data(), n);
        if (!writeLayout(&drive, partitions)) {
            write_log_line(7, fmtToString("%s: writeLayout() failed!", LAY_LAYOUT));
        } else {
            // The cache entry is replaced only after all headers have been written. partitions is
            // not needed any more and can be moved.
            drive_cache.erase(message->dev_path);
            drive_cache[message->dev_path] = DRIVE_CACHE_ENTRY { drive.drive_sectors, std::move(partitions) };
            message->status = TVK_THREAD::MSG_STATUS_DONE;
        }
    }
    setDrivePath(std::string());
}

// Adds one partition directly behind the last one named in the drive header. The table is read
// from the medium, but the extent of the last partition comes from the drive cache, so the append
// is refused when that partition is not cached.
void fsWorker::handleAppendPartitionRequest(fsAppendPartitionMessage* message)
{
    if (message == nullptr) {
        write_log_line(7, fmtToString("%s: Null msg pointer!", LAY_APPEND));
        return;
    }
    // Set to failed up front, so that each early return below reports failure without further
    // work.
    message->status = TVK_THREAD::MSG_STATUS_FAILED;
    if (message->request.size() != 1) {
        write_log_line(7, fmtToString("%s: ==== Appending more than one partition is UNDER CONSTRUCTION ====", LAY_APPEND));
        return;
    }
    if (!sector_buf) {
        write_log_line(7, fmtToString("%s: sector_buf is not allocated!", LAY_APPEND));
        return;
    }
    setDrivePath(message->dev_path);
    // The steps run in a lambda so that their early returns still reach the line that clears the
    // drive path.
    [&] {
        if (!readSectors(0, sector_buf.get(), 1)) {
            write_log_line(7, fmtToString("%s: drive header read failed", LAY_APPEND));
            return;
        }
        if (!verifyDriveHeader(sector_buf.get())) {
            write_log_line(7, fmtToString("%s: drive header verify failed", LAY_APPEND));
            return;
        }
        DRIVE_HD drive;
        // Copied out because writeLayout reuses sector_buf for the headers it builds.
        std::memcpy(&drive, sector_buf.get() + sizeof(KX_SIG), sizeof drive);
        drive_sectors = drive.drive_sectors;
        // Past this test at least one slot is free, so last_index is at most 38 and last_index + 1
        // stays inside the table.
        if (drive.partition_lba[MAX_PARTITIONS - 1] != 0) {
            write_log_line(7, fmtToString("%s: The partition table is full (%d partitions).", LAY_APPEND, MAX_PARTITIONS));
            return;
        }
        const int last_index = drivePartitionSlot(drive, 0);
        const uint64_t last_lba = drive.partition_lba[last_index];
        int32_t part_index = -1;
        PARTITION_INFO* last = cacheFindPartition(message->dev_path, last_lba, &part_index);
        if (last == nullptr) {
            write_log_line(7, fmtToString("%s: Unable to locate partition %llu", LAY_APPEND, ull(last_lba)));
            return;
        }
        // A mismatch is only logged; the index from the drive header decides where the new entry
        // goes.
        if (part_index != last_index)
            write_log_line(7, fmtToString("%s: last_part_index (%d) != part_index (%d)?", LAY_APPEND, last_index,
                                          part_index));
        // The AVAL body starts with data_lba, whereas the STOR and PART bodies both keep it at
        // offset 16, behind the pfmd fields. Reading through stor therefore serves both of those
        // kinds.
        const uint64_t data_lba = last->signature == SIG_AVAL ? last->aval.data_lba : last->stor.data_lba;
        const uint64_t data_sectors = last->signature == SIG_AVAL ? last->aval.data_sectors : last->stor.data_sectors;
        const uint64_t next = data_lba + data_sectors;
        // The first test catches a sum that wrapped past 64 bits, the second an extent that ends
        // at or before the last partition's own header.
        if (next < data_lba || next <= last->header_lba) {
            write_log_line(7, fmtToString("%s: The new partition header [LBA %llu] would not lie behind partition %llu.",
                                          LAY_APPEND, ull(next), ull(last->header_lba)));
            return;
        }
        // Compared before subtracting, as the unsigned difference would wrap. With 1000 sectors on
        // the drive and next at 400, 600 remain, and a part_size of 0 takes them all.
        const int64_t remaining = next >= drive_sectors ? 0 : int64_t(drive_sectors - next);
        if (remaining <= 0) {
            write_log_line(7, fmtToString("%s: We've run out of sectors!", LAY_APPEND));
            return;
        }
        const LAYOUT_PARTITION& entry = message->request.front();
        const uint64_t size = layPartitionSize(entry, remaining, LAY_APPEND);
        PARTITION_INFO_VEC added(1);
        if (!buildPartition(entry, next, size, added.front(), LAY_APPEND))
            return;
        // Only the local copy changes here. The other fields, the label among them, go back as
        // they were read, and writeLayout puts this header on the medium after the new
        // partition's.
        drive.partition_lba[last_index + 1] = next;
        if (!writeLayout(&drive, added)) {
            write_log_line(7, fmtToString("%s: writeLayout() failed!", LAY_APPEND));
            return;
        }
        message->status = TVK_THREAD::MSG_STATUS_DONE;
    }();
    setDrivePath(std::string());
}

// Writes the given records as they stand. The drive header is left alone, so its table has to name
// these partitions already for them to be found from it.
void fsWorker::handleWritePartition(fsWritePartitionMessage* message)
{
    if (message == nullptr) {
        write_log_line(7, fmtToString("%s: Null msg pointer!", LAY_WRITE_PART));
        return;
    }
    message->status = TVK_THREAD::MSG_STATUS_FAILED;
    setDrivePath(message->dev_path);
    drive_sectors = message->drive_sectors;
    // Dropped before writing, so a write that fails partway leaves no cached entry that could
    // disagree with the medium. With an empty list this is the only effect: nothing is written and
    // the request succeeds.
    drive_cache.erase(message->dev_path);
    if (message->partitions.empty()) {
        message->status = TVK_THREAD::MSG_STATUS_DONE;
    } else if (!writeLayout(nullptr, message->partitions)) {
        write_log_line(7, fmtToString("%s: writeLayout() failed!", LAY_WRITE_PART));
    } else {
        // The new entry lists just the partitions of this message, whatever the dropped one held.
        drive_cache[message->dev_path] = DRIVE_CACHE_ENTRY { message->drive_sectors, message->partitions };
        message->status = TVK_THREAD::MSG_STATUS_DONE;
    }
    setDrivePath(std::string());
}

} // namespace TVK_FILESYSTEM
