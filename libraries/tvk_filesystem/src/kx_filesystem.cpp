/*
 * Turns each public file-system call into one message for the worker thread and turns the outcome
 * back into a bool. A call fills a message on its own stack, passes it to send, and copies results
 * out only after send reports success. Calls that use pathGiven do so first, so an empty path is
 * refused before the worker is even looked up. Beyond the singleton pointer, the methods here
 * share no state: every request carries its own data, and the drive cache belongs to the worker.
 */
#include "kx_filesystem.h"

#include "fmt_to_string.h"
#include "fs_messages.h"
#include "fs_worker.h"
#include "kx_log_sink.h"

#include <mutex>

namespace TVK_FILESYSTEM {

KxFilesystem::~KxFilesystem() = default;

// The mutex covers both the null test and the assignment, so two threads making the first call
// together still get the same object. Callers borrow the pointer and must not delete it, since
// later calls would keep returning the stale address.
KxFilesystem* KxFilesystem::GetInstance()
{
    static std::mutex lock;
    static KxFilesystem* instance = nullptr;
    const std::lock_guard guard(lock);
    if (instance == nullptr)
        instance = new KxFilesystem();  // lives until process exit
    return instance;
}

// Every request goes through here. The message belongs to the caller's stack frame and its status
// is read straight after message.send, so that call must not return while the worker can still
// touch the message. The function string names the public method in the log line.
bool KxFilesystem::send(fsMessage& message, const char* function)
{
    fsWorker* worker = fsWorker::factory();
    if (worker == nullptr) {
        write_log_line(7, fmtToString("%s: The file-system worker is gone; nothing was sent.", function));
        return false;
    }
    message.send(worker);
    // Any status other than done becomes false, so callers cannot tell a refused request from one
    // that failed part way. Result fields in the message are meant to be read only after true.
    return message.status == TVK_THREAD::MSG_STATUS_DONE;
}

// Used as a guard before a message is built. It tests for emptiness only; a path that names no
// device passes and is left to the worker.
bool KxFilesystem::pathGiven(const std::string& dev_path, const char* function)
{
    if (!dev_path.empty())
        return true;
    write_log_line(7, fmtToString("%s: dev_path is empty.", function));
    return false;
}

// Unlike most calls that take a path, this one lets an empty dev_path through to the worker
// instead of refusing it here.
bool KxFilesystem::clearCache(const std::string& dev_path)
{
    fsClearCacheMessage message;
    message.dev_path = dev_path;
    return send(message, "bool TVK_FILESYSTEM::KxFilesystem::clearCache(const string&)");
}

bool KxFilesystem::analyze(const std::string& dev_path)
{
    const char* function = "bool TVK_FILESYSTEM::KxFilesystem::analyze(const string&)";
    if (!pathGiven(dev_path, function))
        return false;
    fsAnalyzeMessage message;
    message.dev_path = dev_path;
    // Two conditions must hold: the worker finished the request, and it set found. A completed
    // analysis with found unset therefore returns false, the same as a failed one.
    return send(message, function) && message.found;
}

// The three outputs are assigned only after success, so on failure the caller's old values remain
// and must not be taken for fresh ones.
bool KxFilesystem::getDriveInfo(const std::string& dev_path, PARTITION_INFO_VEC& partitions, uint64_t& drive_sectors,
                                std::string& label)
{
    const char* function = "bool TVK_FILESYSTEM::KxFilesystem::getDriveInfo(const string&, "
                           "TVK_FILESYSTEM::PARTITION_INFO_VEC&, uint64_t&, std::string&)";
    if (!pathGiven(dev_path, function))
        return false;
    fsGetInfoMessage message;
    message.dev_path = dev_path;
    if (!send(message, function))
        return false;
    partitions = std::move(message.partitions);
    drive_sectors = message.drive_sectors;
    label = message.label;
    return true;
}

// Shared body of the four capture getters. The caller picks the concrete message type, which
// decides what is fetched, and passes its own signature so that log lines name the public method.
// Unlike getDriveInfo, out is emptied first, so a failure never leaves old bytes behind. Check the
// return value, not the size, to detect failure.
bool KxFilesystem::getBytes(fsMessage& message, const std::string& dev_path, uint64_t cap_lba,
                            std::vector<unsigned char>& out, const char* function)
{
    out.clear();
    if (!pathGiven(dev_path, function))
        return false;
    // The cast is unchecked: message must really be an fsCaptureBytesMessage or derive from it.
    // Passing another kind of fsMessage would compile and then write through the wrong type.
    auto& request = static_cast<fsCaptureBytesMessage&>(message);
    request.dev_path = dev_path;
    request.cap_lba = cap_lba;
    if (!send(message, function))
        return false;
    // Moving is fine because the message is a local of the calling getter and is dropped right
    // after.
    out = std::move(request.data);
    return true;
}

bool KxFilesystem::getCaptureBK(const std::string& dev_path, uint64_t cap_lba, std::vector<unsigned char>& out)
{
    fsGetBookmarkMessage message;
    return getBytes(message, dev_path, cap_lba, out, "bool TVK_FILESYSTEM::KxFilesystem::getCaptureBK(const string&, uint64_t, std::vector<unsigned char>&)");
}

bool KxFilesystem::getCaptureCT(const std::string& dev_path, uint64_t cap_lba, std::vector<unsigned char>& out)
{
    fsGetCorrectionTableMessage message;
    return getBytes(message, dev_path, cap_lba, out, "bool TVK_FILESYSTEM::KxFilesystem::getCaptureCT(const string&, uint64_t, std::vector<unsigned char>&)");
}

bool KxFilesystem::getCaptureGT(const std::string& dev_path, uint64_t cap_lba, std::vector<unsigned char>& out)
{
    fsGetGainTableMessage message;
    return getBytes(message, dev_path, cap_lba, out, "bool TVK_FILESYSTEM::KxFilesystem::getCaptureGT(const string&, uint64_t, std::vector<unsigned char>&)");
}

bool KxFilesystem::getCapturePM(const std::string& dev_path, uint64_t cap_lba, std::vector<unsigned char>& out)
{
    fsGetPmMetadataMessage message;
    return getBytes(message, dev_path, cap_lba, out, "bool TVK_FILESYSTEM::KxFilesystem::getCapturePM(const string&, uint64_t, std::vector<unsigned char>&)");
}

// The bytes are copied into the message, so the caller's vector stays unchanged. No size check
// happens here, and an empty vector is sent like any other.
bool KxFilesystem::setCaptureBK(const std::string& dev_path, uint64_t cap_lba, const std::vector<unsigned char>& in)
{
    const char* function = "bool TVK_FILESYSTEM::KxFilesystem::setCaptureBK(const string&, uint64_t, const std::vector<unsigned char>&)";
    if (!pathGiven(dev_path, function))
        return false;
    fsSetBookmarkMessage message;
    message.dev_path = dev_path;
    message.cap_lba = cap_lba;
    message.data = in;
    return send(message, function);
}

bool KxFilesystem::setCapturePM(const std::string& dev_path, uint64_t cap_lba, const std::vector<unsigned char>& in)
{
    const char* function = "bool TVK_FILESYSTEM::KxFilesystem::setCapturePM(const string&, uint64_t, const std::vector<unsigned char>&)";
    if (!pathGiven(dev_path, function))
        return false;
    fsSetPmMetadataMessage message;
    message.dev_path = dev_path;
    message.cap_lba = cap_lba;
    message.data = in;
    return send(message, function);
}

// Both tables travel in one message, so the worker sees them as a single request and no other
// request can come between them.
bool KxFilesystem::setCaptureInfo(const std::string& dev_path, uint64_t cap_lba, const std::vector<unsigned char>& ct,
                                  const std::vector<unsigned char>& gt)
{
    const char* function = "bool TVK_FILESYSTEM::KxFilesystem::setCaptureInfo(const string&, uint64_t, const std::vector<unsigned char>&, const std::vector<unsigned char>&)";
    if (!pathGiven(dev_path, function))
        return false;
    fsSetCorrectionInfoMessage message;
    message.dev_path = dev_path;
    message.cap_lba = cap_lba;
    message.ct = ct;
    message.gt = gt;
    return send(message, function);
}

// Sends a full copy of the record, so later changes to the caller's capture do not reach the
// worker without another call.
bool KxFilesystem::updateCapture(const std::string& dev_path, const CAPTURE_DATA& capture)
{
    fsUpdateCaptureMessage message;
    message.dev_path = dev_path;
    message.capture = capture;
    return send(message, "bool TVK_FILESYSTEM::KxFilesystem::updateCapture(const string&, const TVK_FILESYSTEM::CAPTURE_DATA&)");
}

// Result is replaced only on success; after a failure it still holds whatever the caller had in
// it.
bool KxFilesystem::tryLayout(const std::string& dev_path, uint64_t drive_sectors, const LAYOUT_PARTITION_VEC& request,
                             PARTITION_INFO_VEC& result)
{
    fsTryLayoutMessage message;
    message.dev_path = dev_path;
    message.drive_sectors = drive_sectors;
    message.request = request;
    if (!send(message, "bool TVK_FILESYSTEM::KxFilesystem::tryLayout(const string&, uint64_t, const LAYOUT_PARTITION_VEC&, PARTITION_INFO_VEC&)"))
        return false;
    result = std::move(message.result);
    return true;
}

// Takes the same request list as tryLayout plus a label, but reports only success or failure; the
// resulting partitions are not handed back.
bool KxFilesystem::layout(const std::string& dev_path, const std::string& label, uint64_t drive_sectors,
                          const LAYOUT_PARTITION_VEC& request)
{
    fsLayoutMessage message;
    message.dev_path = dev_path;
    message.label = label;
    message.drive_sectors = drive_sectors;
    message.request = request;
    return send(message, "bool TVK_FILESYSTEM::KxFilesystem::layout(const string&, const string&, uint64_t, const LAYOUT_PARTITION_VEC&)");
}

bool KxFilesystem::appendPartition(const std::string& dev_path, const LAYOUT_PARTITION_VEC& request)
{
    const char* function = "bool TVK_FILESYSTEM::KxFilesystem::appendPartition(const string&, const LAYOUT_PARTITION_VEC&)";
    if (!pathGiven(dev_path, function))
        return false;
    // The request type is a list, yet exactly one entry is accepted: zero or two entries both fail
    // here, and nothing is sent.
    if (request.size() != 1) {
        write_log_line(7, fmtToString("%s: We only support appending a single partition.", function));
        return false;
    }
    fsAppendPartitionMessage message;
    message.dev_path = dev_path;
    message.request = request;
    return send(message, function);
}

bool KxFilesystem::writePartition(const std::string& dev_path, uint64_t drive_sectors, const PARTITION_INFO_VEC& partitions)
{
    fsWritePartitionMessage message;
    message.dev_path = dev_path;
    message.drive_sectors = drive_sectors;
    message.partitions = partitions;
    return send(message, "bool TVK_FILESYSTEM::KxFilesystem::writePartition(const string&, uint64_t, const PARTITION_INFO_VEC&)");
}

// The amount is unsigned, so a caller that subtracts a larger size from a smaller one passes a
// huge number, not a negative one. It is forwarded without a range check.
bool KxFilesystem::resizePartition(const std::string& dev_path, uint64_t part_lba, uint64_t resize_amount)
{
    const char* function = "bool TVK_FILESYSTEM::KxFilesystem::resizePartition(const string&, uint64_t, uint64_t)";
    if (!pathGiven(dev_path, function))
        return false;
    fsResizePartitionMessage message;
    message.dev_path = dev_path;
    message.part_lba = part_lba;
    message.resize_amount = resize_amount;
    return send(message, function);
}

bool KxFilesystem::resizeCapture(const std::string& dev_path, uint64_t cap_lba, uint64_t resize_amount)
{
    const char* function = "bool TVK_FILESYSTEM::KxFilesystem::resizeCapture(const string&, uint64_t, uint64_t)";
    if (!pathGiven(dev_path, function))
        return false;
    fsResizeCaptureMessage message;
    message.dev_path = dev_path;
    message.cap_lba = cap_lba;
    message.resize_amount = resize_amount;
    return send(message, function);
}

bool KxFilesystem::appendCapture(const std::string& dev_path, uint64_t part_lba, const LAYOUT_CAPTURE_VEC& captures)
{
    const char* function = "bool TVK_FILESYSTEM::KxFilesystem::appendCapture(const string&, uint64_t, const LAYOUT_CAPTURE_VEC&)";
    if (!pathGiven(dev_path, function))
        return false;
    // As with appendPartition, an empty list is refused just like one that is too long.
    if (captures.size() != 1) {
        write_log_line(7, fmtToString("%s: We only support appending a single capture.", function));
        return false;
    }
    fsAppendCaptureMessage message;
    message.dev_path = dev_path;
    message.part_lba = part_lba;
    message.captures = captures;
    return send(message, function);
}

// Both addresses are forwarded as given; whether the capture belongs to that partition is not
// checked on this side.
bool KxFilesystem::deleteCapture(const std::string& dev_path, uint64_t part_lba, uint64_t cap_lba)
{
    const char* function = "bool TVK_FILESYSTEM::KxFilesystem::deleteCapture(const string&, uint64_t, uint64_t)";
    if (!pathGiven(dev_path, function))
        return false;
    fsDeleteCaptureMessage message;
    message.dev_path = dev_path;
    message.part_lba = part_lba;
    message.cap_lba = cap_lba;
    return send(message, function);
}

bool KxFilesystem::deletePartition(const std::string& dev_path, uint64_t part_lba)
{
    const char* function = "bool TVK_FILESYSTEM::KxFilesystem::deletePartition(const string&, uint64_t)";
    if (!pathGiven(dev_path, function))
        return false;
    fsDeletePartitionMessage message;
    message.dev_path = dev_path;
    message.part_lba = part_lba;
    return send(message, function);
}

// Neither string is checked here: an empty path or a label of any length goes to the worker as it
// is.
bool KxFilesystem::rename(const std::string& dev_path, const std::string& label)
{
    fsRenameMessage message;
    message.dev_path = dev_path;
    message.label = label;
    return send(message, "bool TVK_FILESYSTEM::KxFilesystem::rename(const string&, const string&)");
}

} // namespace TVK_FILESYSTEM
