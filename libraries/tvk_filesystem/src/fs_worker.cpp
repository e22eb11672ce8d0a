/*
 * Runs the file-system requests on a single worker object with its own message thread. factory
 * creates and starts it on first use, messageHandle sends each message to the handler for its id
 * and then forwards it with its status set, and a static holder deletes the worker at exit.
 * Handlers select a drive with setDrivePath, read through the descriptor it opens, and write
 * through writeSectors, which opens its own. The drive cache, the selected path and sector_buf
 * have no lock, so they must be used from the worker thread only.
 */
#include "fs_worker.h"

#include "fmt_to_string.h"
#include "fs_device.h"
#include "kx_exception.h"
#include "kx_log_sink.h"

#include <openssl/crypto.h>

#include <cerrno>
#include <cstring>

namespace TVK_FILESYSTEM {

namespace {

const char* const SIG_FACTORY = "static TVK_FILESYSTEM::fsWorker* TVK_FILESYSTEM::fsWorker::factory()";
const char* const SIG_HANDLE = "virtual void TVK_FILESYSTEM::fsWorker::messageHandle(TVK_THREAD::Message*)";
const char* const SIG_SET_PATH = "bool TVK_FILESYSTEM::fsWorker::setDrivePath(const string&)";
const char* const SIG_READ = "bool TVK_FILESYSTEM::fsWorker::readSectors(uint64_t, uint8_t*, uint32_t)";
const char* const SIG_WRITE = "bool TVK_FILESYSTEM::fsWorker::writeSectors(uint64_t, const uint8_t*, uint32_t)";
const char* const SIG_VERIFY_PART = "bool TVK_FILESYSTEM::fsWorker::verifyPartitionHeader(TVK_FILESYSTEM::KX_SIG*)";
const char* const SIG_VERIFY_CAP = "bool TVK_FILESYSTEM::fsWorker::verifyCaptureHeader(TVK_FILESYSTEM::KX_SIG*, uint32_t)";
const char* const SIG_GET_CAPTURE = "TVK_FILESYSTEM::CAPTURE_DATA* TVK_FILESYSTEM::fsWorker::cacheGetCapture(TVK_FILESYSTEM::PARTITION_INFO*, uint64_t)";
const char* const SIG_CLEAR = "void TVK_FILESYSTEM::fsWorker::handleClearCacheRequest(TVK_FILESYSTEM::fsClearCacheMessage*)";

// The byte offset of a transfer, or false when it would pass INT64_MAX.
bool transferOffset(uint64_t first_sector, uint64_t bytes, uint64_t& offset)
{
    // Checked before the shift, which would otherwise drop the high bits and yield a small, wrong
    // offset.
    if (first_sector > (uint64_t(INT64_MAX) >> SECTOR_SHIFT))
        return false;
    offset = first_sector << SECTOR_SHIFT;
    // The start may fit while the end does not. With 512-byte sectors, sector 2^54 - 1 starts 511
    // bytes below INT64_MAX, so even one sector there is refused.
    return bytes <= uint64_t(INT64_MAX) - offset;
}

} // namespace

// Guards instance and destroyed, which factory and the exit-time holder both use.
std::mutex fsWorker::factory_lock;
fsWorker* fsWorker::instance = nullptr;
// Tells "deleted at exit" from "not created yet", since instance is null in both cases; without it
// a late factory call would start a new worker.
bool fsWorker::destroyed = false;

// Deletes the worker at process exit.
struct WorkerHolder {
    // Takes the lock twice and deletes in between without it. The delete waits for the worker
    // thread, so holding the lock there would block for good if that thread were itself waiting in
    // factory.
    ~WorkerHolder()
    {
        fsWorker* worker = nullptr;
        {
            const std::lock_guard guard(fsWorker::factory_lock);
            worker = fsWorker::instance;
        }
        delete worker;
        const std::lock_guard guard(fsWorker::factory_lock);
        fsWorker::instance = nullptr;
        fsWorker::destroyed = true;
    }
};

namespace {
// Defined after the static members above, so at exit it is destroyed before them and can still use
// the lock.
WorkerHolder holder;
}

// One zeroed sector, reused as scratch space for headers; its contents last only until the next
// use.
fsWorker::fsWorker()
    : sector_buf(new uint8_t[SECTOR_BYTES]())
{
}

// Returns the one worker, creating and starting it on the first call. Null means that the worker
// has been halted or destroyed, so callers must test the result; a halted worker is not replaced
// by a new one.
fsWorker* fsWorker::factory()
{
    const std::lock_guard guard(factory_lock);
    if (destroyed) {
        write_log_line(7, fmtToString("%s: Called after destroyed", SIG_FACTORY));
        return nullptr;
    }
    if (instance == nullptr) {
        // The crypto library initialises on the creating thread, whose state it releases at exit;
        // initialised on the worker thread, its start-up state would outlive the thread.
        OPENSSL_init_crypto(OPENSSL_INIT_LOAD_CONFIG, nullptr);
        instance = new fsWorker();
        instance->start(nullptr);
        return instance;
    }
    if (instance->halted()) {
        write_log_line(7, fmtToString("%s: Called after halted", SIG_FACTORY));
        return nullptr;
    }
    return instance;
}

// Stops the thread before any member goes away. This must happen here and not in the base
// destructor, because by then messageHandle would no longer resolve to this class.
fsWorker::~fsWorker()
{
    // A worker that is already halted has had its halt message, so only the join is left.
    if (!halted()) {
        TVK_THREAD::SyncMessage halt;
        halt.id = TVK_THREAD::HALT;
        halt.send(this);
    }
    join();
    // After the join, since until then the thread may still be reading through the descriptor.
    if (dev_fd >= 0) {
        device::closeFd(dev_fd);
        dev_fd = -1;
    }
}

// Gives the name of a file-system id and leaves other ids, such as HALT, to the base class.
std::string fsWorker::message_id_name(uint32_t id) const
{
    // Must keep the numeric order of the ids: 0x30013 gives index 19, FS_UPDATE_CAPTURE. The array
    // takes its size from the list, so a missing name would shift the later ones and let the last
    // id read past the end.
    static const char* const names[] = {
        "FS_LAYOUT", "FS_ANALYZE", "FS_APPEND_CAPTURE", "FS_APPEND_PARTITION", "FS_CLEAR_CACHE",
        "FS_DELETE_CAPTURE", "FS_DELETE_PARTITION", "FS_GET_BOOKMARK", "FS_GET_CORRECTION_TABLE",
        "FS_GET_GAIN_TABLE", "FS_GET_INFO", "FS_GET_PM_METADATA", "FS_RENAME", "FS_RESIZE_CAPTURE",
        "FS_RESIZE_PARTITION", "FS_SET_BOOKMARK", "FS_SET_CORRECTION_INFO", "FS_SET_PM_METADATA",
        "FS_TRY_LAYOUT", "FS_UPDATE_CAPTURE", "FS_WRITE_PARTITION",
    };
    if (id >= FS_LAYOUT && id <= FS_WRITE_PARTITION)
        return names[id - FS_LAYOUT];
    return MsgThread::message_id_name(id);
}

// Dispatches one message by its id and hands it back with forward. The id alone decides the cast,
// so a message whose id does not belong to its class would be read as the wrong type.
void fsWorker::messageHandle(TVK_THREAD::Message* message)
{
    if (message == nullptr) {
        write_log_line(3, fmtToString("%s: Got a null message!", SIG_HANDLE));
        return;
    }
    try {
        switch (message->id) {
        case FS_ANALYZE: handleAnalyzeRequest(static_cast<fsAnalyzeMessage*>(message)); break;
        case FS_CLEAR_CACHE: handleClearCacheRequest(static_cast<fsClearCacheMessage*>(message)); break;
        case FS_GET_BOOKMARK: handleGetBookmarkRequest(static_cast<fsGetBookmarkMessage*>(message)); break;
        case FS_GET_CORRECTION_TABLE:
            handleGetCorrectionTableRequest(static_cast<fsGetCorrectionTableMessage*>(message));
            break;
        case FS_GET_GAIN_TABLE: handleGetGainTableRequest(static_cast<fsGetGainTableMessage*>(message)); break;
        case FS_GET_INFO: handleGetInfoRequest(static_cast<fsGetInfoMessage*>(message)); break;
        case FS_GET_PM_METADATA: handleGetPmMetadataRequest(static_cast<fsGetPmMetadataMessage*>(message)); break;
        case FS_SET_BOOKMARK: handleSetBookmarkRequest(static_cast<fsSetBookmarkMessage*>(message)); break;
        case FS_SET_CORRECTION_INFO:
            handleSetCorrectionInfoRequest(static_cast<fsSetCorrectionInfoMessage*>(message));
            break;
        case FS_SET_PM_METADATA: handleSetPmMetadataRequest(static_cast<fsSetPmMetadataMessage*>(message)); break;
        case FS_UPDATE_CAPTURE: handleUpdateCapture(static_cast<fsUpdateCaptureMessage*>(message)); break;
        case FS_LAYOUT: handleLayoutRequest(static_cast<fsLayoutMessage*>(message)); break;
        case FS_TRY_LAYOUT: handleTryLayout(static_cast<fsTryLayoutMessage*>(message)); break;
        case FS_APPEND_PARTITION:
            handleAppendPartitionRequest(static_cast<fsAppendPartitionMessage*>(message));
            break;
        case FS_WRITE_PARTITION: handleWritePartition(static_cast<fsWritePartitionMessage*>(message)); break;
        case FS_RESIZE_PARTITION:
            handleResizePartitionRequest(static_cast<fsResizePartitionMessage*>(message));
            break;
        case FS_RESIZE_CAPTURE: handleResizeCaptureRequest(static_cast<fsResizeCaptureMessage*>(message)); break;
        case FS_APPEND_CAPTURE: handleAppendCaptureRequest(static_cast<fsAppendCaptureMessage*>(message)); break;
        case FS_DELETE_CAPTURE: handleDeleteCaptureRequest(static_cast<fsDeleteCaptureMessage*>(message)); break;
        case FS_DELETE_PARTITION:
            handleDeletePartitionRequest(static_cast<fsDeletePartitionMessage*>(message));
            break;
        case FS_RENAME: handleRenameRequest(static_cast<fsRenameMessage*>(message)); break;
        case TVK_THREAD::HALT:
            // The base set the halted flag when the message was queued.
            message->status = TVK_THREAD::MSG_STATUS_DONE;
            break;
        case TVK_THREAD::NOP:
        case TVK_THREAD::DUMP: message->status = TVK_THREAD::MSG_STATUS_DONE; break;
        // An unknown id is still forwarded, marked as failed, so its sender gets an answer.
        default: message->status = TVK_THREAD::MSG_STATUS_FAILED; break;
        }
        // The status has to be final by now, as the sender may read it once the message is handed
        // back.
        message->forward();
    } catch (TVK_THREAD::Exception& exception) {
        // A handler that throws has not reached the forward above, so it is done here, with status
        // failed even if the handler had already set done. Other exception types are not caught.
        write_log_line(7, exception.text());
        message->status = TVK_THREAD::MSG_STATUS_FAILED;
        message->forward();
    }
}

// Selects the drive for the calls that follow: closes the old descriptor and opens the new path
// for reading. An empty path only closes, and the side-data handlers end with it.
bool fsWorker::setDrivePath(const std::string& path)
{
    // Repeating the current path keeps the open descriptor and the read-ahead state.
    if (path == dev_path)
        return true;
    dev_path = path;
    if (dev_fd >= 0) {
        device::closeFd(dev_fd);
        dev_fd = -1;
    }
    // What was read ahead belongs to the drive just closed.
    table_run.active = false;
    if (path.empty())
        return true;
    int error = 0;
    dev_fd = device::openRead(path, error);
    if (dev_fd >= 0)
        return true;
    // dev_path already names the new drive at this point while dev_fd is -1, so a later
    // readSectors stops at its descriptor check.
    log_errno(SIG_SET_PATH, __LINE__, error);
    write_log_line(3, fmtToString("%s: open(%s) for read failed", SIG_SET_PATH, path));
    return false;
}

// Reads whole sectors from the selected drive into buffer, which must hold sector_count sectors.
// It returns false on failure, and failure_level sets the log level for the failed transfer only,
// not for bad arguments.
bool fsWorker::readSectors(uint64_t first_sector, uint8_t* buffer, uint32_t sector_count, int failure_level)
{
    if (dev_path.empty()) {
        write_log_line(7, fmtToString("%s: There is no dev_path specified!", SIG_READ));
        return false;
    }
    const uint64_t bytes = uint64_t(sector_count) << SECTOR_SHIFT;
    // Widened to 64 bits before the shift, so the limit is tested on the true size: with 512-byte
    // sectors 8388607 pass, and 8388608 make exactly 4 GiB and are refused.
    if (buffer == nullptr || sector_count == 0 || bytes > UINT32_MAX) {
        write_log_line(7, fmtToString("%s: Bad parameters [buf=0x%llx, num_sectors=%u]", SIG_READ,
                                      static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(buffer)),
                                      sector_count));
        return false;
    }
    if (dev_fd == -1) {
        write_log_line(7, fmtToString("%s: The device is not open!", SIG_READ));
        return false;
    }
    uint64_t offset = 0;
    // Preset for the case where transferOffset refuses the range: readAt is then not called and
    // sets no error of its own.
    int error = EOVERFLOW;
    if (!transferOffset(first_sector, bytes, offset) || !device::readAt(dev_fd, offset, buffer, bytes, error)) {
        write_log_line(failure_level, fmtToString("%s: Read(%llu, %u) failed - (%d) %s", SIG_READ,
                                      static_cast<unsigned long long>(first_sector), sector_count, error,
                                      std::strerror(error)));
        return false;
    }
    return true;
}

// Writes whole sectors to the drive named by dev_path. It opens the device for this one call and
// closes it again, so it does not use dev_fd, but setDrivePath must have set the path. True means
// that both the write and the syncing close succeeded.
bool fsWorker::writeSectors(uint64_t first_sector, const uint8_t* buffer, uint32_t sector_count)
{
    if (dev_path.empty()) {
        write_log_line(7, fmtToString("%s: There is no dev_path specified!", SIG_WRITE));
        return false;
    }
    const uint64_t bytes = uint64_t(sector_count) << SECTOR_SHIFT;
    if (buffer == nullptr || sector_count == 0 || bytes > UINT32_MAX) {
        write_log_line(7, fmtToString("%s: Bad parameters [buf=0x%llx, num_sectors=%u]", SIG_WRITE,
                                      static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(buffer)),
                                      sector_count));
        return false;
    }
    int error = 0;
    const int fd = device::openWrite(dev_path, error);
    if (fd < 0) {
        write_log_line(3, fmtToString("%s: open(%s) for write failed - (%d) %s", SIG_WRITE, dev_path, error,
                                      std::strerror(error)));
        return false;
    }
    uint64_t offset = 0;
    error = EOVERFLOW;
    bool ok = transferOffset(first_sector, bytes, offset) && device::writeAt(fd, offset, buffer, bytes, error);
    int close_error = 0;
    const bool closed = device::syncClose(fd, close_error);
    // Delayed write errors can show up only at the close, so a failed close makes the write fail.
    // If the write had failed already, its own error is the one reported.
    if (ok && !closed) {
        ok = false;
        error = close_error;
    }
    if (!ok) {
        log_errno(SIG_WRITE, __LINE__, error);
        write_log_line(3, fmtToString("%s: Write(%llu, %u) to [%s] failed", SIG_WRITE,
                                      static_cast<unsigned long long>(first_sector), sector_count, dev_path));
        return false;
    }
    // Anything the wrap scan read ahead may be stale now.
    table_run.active = false;
    return true;
}

// Accepts a header sector only if its signature is one of the three partition types and its stored
// check matches. The pointer must lead to a full sector buffer, not just a KX_SIG.
bool fsWorker::verifyPartitionHeader(KX_SIG* header)
{
    const uint32_t signature = header->signature;
    if (signature != SIG_AVAL && signature != SIG_STOR && signature != SIG_PART) {
        write_log_line(7, fmtToString("%s: Unknown partition type '%s' [0x%08x]", SIG_VERIFY_PART,
                                      signatureText(signature), signature));
        return false;
    }
    return checkMatches(reinterpret_cast<const uint8_t*>(header));
}

// Checks a capture header against the type of its partition as well as its own check value.
// SIG_CSTR belongs in SIG_STOR partitions and SIG_CAPT in SIG_PART ones; SIG_AVAL partitions hold
// none.
bool fsWorker::verifyCaptureHeader(KX_SIG* header, uint32_t partition_signature)
{
    const uint32_t signature = header->signature;
    if (signature != SIG_CSTR && signature != SIG_CAPT) {
        write_log_line(7, fmtToString("%s: Unknown capture type '%s' [0x%08x]", SIG_VERIFY_CAP,
                                      signatureText(signature), signature));
        return false;
    }
    if (partition_signature == SIG_AVAL) {
        write_log_line(7, fmtToString("%s: Available partitions can not have captures.", SIG_VERIFY_CAP));
        return false;
    }
    if (partition_signature != SIG_STOR && partition_signature != SIG_PART) {
        write_log_line(7, fmtToString("%s: Unknown partition signature '%s' [0x%08x]", SIG_VERIFY_CAP,
                                      signatureText(partition_signature), partition_signature));
        return false;
    }
    // Both signatures are known to be valid here, so comparing the two yes/no answers covers both
    // mismatches: SIG_CSTR in SIG_PART and SIG_CAPT in SIG_STOR.
    if ((signature == SIG_CSTR) != (partition_signature == SIG_STOR)) {
        // One buffer per signature, because the message below prints both texts at once.
        char part_text[5];
        char cap_text[5];
        signatureText(partition_signature, part_text);
        signatureText(signature, cap_text);
        write_log_line(7, fmtToString("%s: Incompatible signature types [part='%s'/0x%08x, cap='%s'/0x%08x]",
                                      SIG_VERIFY_CAP, part_text, partition_signature, cap_text, signature));
        return false;
    }
    return checkMatches(reinterpret_cast<const uint8_t*>(header));
}

void fsWorker::cacheErase(const std::string& path) { drive_cache.erase(path); }

// Finds a cached partition by its header sector and, if asked, its position. Test the pointer, not
// the index: an uncached drive gives -1, but a cached drive with three partitions and no match
// gives 3.
PARTITION_INFO* fsWorker::cacheFindPartition(const std::string& path, uint64_t part_lba, int32_t* index)
{
    int32_t position = -1;
    PARTITION_INFO* found = nullptr;
    const auto entry = drive_cache.find(path);
    if (entry != drive_cache.end()) {
        position = 0;
        for (auto& partition : entry->second.partitions) {
            if (partition.header_lba == part_lba) {
                found = &partition;
                break;
            }
            ++position;
        }
    }
    if (index != nullptr)
        *index = position;
    return found;
}

// Searches all partitions of the drive, for callers that know only the capture's sector. The
// pointer leads into the cache and is lost once the drive is erased from it.
CAPTURE_DATA* fsWorker::cacheFindCapture(const std::string& path, uint64_t cap_lba)
{
    const auto entry = drive_cache.find(path);
    if (entry == drive_cache.end())
        return nullptr;
    for (auto& partition : entry->second.partitions)
        for (auto& capture : partition.captures)
            if (capture.header_lba == cap_lba)
                return &capture;
    return nullptr;
}

CAPTURE_DATA* fsWorker::cacheGetCapture(PARTITION_INFO* part_info, uint64_t cap_lba)
{
    if (part_info == nullptr) {
        write_log_line(7, fmtToString("%s: Invalid argument, part_info is null!", SIG_GET_CAPTURE));
        return nullptr;
    }
    for (auto& capture : part_info->captures)
        if (capture.header_lba == cap_lba)
            return &capture;
    return nullptr;
}

// Like cacheFindCapture, but a capture counts only inside the given partition.
CAPTURE_DATA* fsWorker::cacheFindPartitionCapture(const std::string& path, uint64_t part_lba, uint64_t cap_lba)
{
    const auto entry = drive_cache.find(path);
    if (entry == drive_cache.end())
        return nullptr;
    for (auto& partition : entry->second.partitions)
        if (partition.header_lba == part_lba) {
            for (auto& capture : partition.captures)
                if (capture.header_lba == cap_lba)
                    return &capture;
            // The partition was found but lacks the capture, so the remaining partitions are not
            // searched.
            return nullptr;
        }
    return nullptr;
}

// Forgets one cached drive, or all of them if dev_path is empty. A path that is not cached is done
// as well, since erasing a missing key does nothing.
void fsWorker::handleClearCacheRequest(fsClearCacheMessage* message)
{
    if (message == nullptr) {
        write_log_line(7, fmtToString("%s: Null msg pointer!", SIG_CLEAR));
        return;
    }
    if (message->dev_path.empty())
        drive_cache.clear();
    else
        cacheErase(message->dev_path);
    message->status = TVK_THREAD::MSG_STATUS_DONE;
}

} // namespace TVK_FILESYSTEM
