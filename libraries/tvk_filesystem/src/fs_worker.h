#pragma once

// The on-media file system's worker: one message thread per process that carries out every
// file-system request on a raw device, one at a time, and keeps a cache of analysed drives.

#include "fs_format.h"
#include "fs_messages.h"
#include "kx_msg_thread.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace TVK_FILESYSTEM {

struct DRIVE_CACHE_ENTRY {
    uint64_t drive_sectors = 0;
    PARTITION_INFO_VEC partitions;
};

struct WorkerHolder;

class fsWorker : public TVK_THREAD::MsgThread {
public:
    // The one worker, started on first use; null once it is halted or destroyed.
    static fsWorker* factory();

    ~fsWorker() override;

    void messageHandle(TVK_THREAD::Message* message) override;
    std::string message_id_name(uint32_t id) const override;

    // Sector I/O on the current device (512-byte sectors).
    bool setDrivePath(const std::string& path);
    // failure_level: the log severity of a read the device refuses (7, debug, for a probe whose
    // failure is expected, such as the drive header of a disk that is no camera drive).
    bool readSectors(uint64_t first_sector, uint8_t* buffer, uint32_t sector_count, int failure_level = 3);
    bool writeSectors(uint64_t first_sector, const uint8_t* buffer, uint32_t sector_count);

    bool verifyPartitionHeader(KX_SIG* header);
    bool verifyCaptureHeader(KX_SIG* header, uint32_t partition_signature);

    // Cache lookups; they never read the device.
    void cacheErase(const std::string& path);
    PARTITION_INFO* cacheFindPartition(const std::string& path, uint64_t part_lba, int32_t* index);
    CAPTURE_DATA* cacheFindCapture(const std::string& path, uint64_t cap_lba);
    CAPTURE_DATA* cacheGetCapture(PARTITION_INFO* part_info, uint64_t cap_lba);
    CAPTURE_DATA* cacheFindPartitionCapture(const std::string& path, uint64_t part_lba, uint64_t cap_lba);

    // Drive analysis.
    bool analyzeDrive(DRIVE_HD* drive, PARTITION_INFO_VEC& partitions);
    bool analyzePartition(const uint8_t* body, PARTITION_INFO& partition);
    bool analyzeStorPartition(const uint8_t* body, PARTITION_INFO& partition);
    bool analyzeLrPartition(const uint8_t* body, PARTITION_INFO& partition);
    bool analyzeAvailPartition(const uint8_t* body, PARTITION_INFO& partition);
    bool analyzeStorCapture(const uint8_t* body, CAPTURE_DATA& capture, uint64_t& next_lba);
    bool analyzeLrCapture(const uint8_t* body, CAPTURE_DATA& capture, uint64_t& next_lba);
    bool analyzeLrPartialCapture(LR_CAPTURE_HDR* header);
    bool findLrCaptureEnd(LR_CAPTURE_HDR* header);
    bool findLrCaptureWrap(LR_CAPTURE_HDR* header);
    uint32_t* getFrameMetadata(const LR_CAPTURE_HDR* header, uint32_t* buffer, uint32_t slot);

    // Side data.
    uint32_t writeCorrectionInfo(const CAPTURE_DATA* capture, fsSetCorrectionInfoMessage* message);

private:
    fsWorker();

    void handleClearCacheRequest(fsClearCacheMessage* message);
    void handleAnalyzeRequest(fsAnalyzeMessage* message);
    void handleGetInfoRequest(fsGetInfoMessage* message);
    void handleGetBookmarkRequest(fsGetBookmarkMessage* message);
    void handleGetCorrectionTableRequest(fsGetCorrectionTableMessage* message);
    void handleGetGainTableRequest(fsGetGainTableMessage* message);
    void handleGetPmMetadataRequest(fsGetPmMetadataMessage* message);
    void handleSetBookmarkRequest(fsSetBookmarkMessage* message);
    void handleSetPmMetadataRequest(fsSetPmMetadataMessage* message);
    void handleSetCorrectionInfoRequest(fsSetCorrectionInfoMessage* message);
    void handleUpdateCapture(fsUpdateCaptureMessage* message);

    // Layouts (header sectors only).
    void handleTryLayout(fsTryLayoutMessage* message);
    void handleLayoutRequest(fsLayoutMessage* message);
    void handleAppendPartitionRequest(fsAppendPartitionMessage* message);
    void handleWritePartition(fsWritePartitionMessage* message);
    bool buildLayout(const std::string& path, uint64_t sectors, const LAYOUT_PARTITION_VEC& request,
                     DRIVE_HD& drive, PARTITION_INFO_VEC& partitions);
    bool buildStorLayout(const LAYOUT_PARTITION* part_info, uint64_t start, uint64_t size, PARTITION_INFO& out);
    bool buildLrLayout(const LAYOUT_PARTITION* part_info, uint64_t start, uint64_t size, PARTITION_INFO& out);
    bool buildAvailLayout(const LAYOUT_PARTITION* part_info, uint64_t start, uint64_t size, PARTITION_INFO& out);
    bool placeCaptures(const LAYOUT_PARTITION& part_info, uint64_t start, uint64_t size, PARTITION_INFO& out,
                       const char* function);
    // Builds one partition of the request entry's kind at start (both messages of an unknown kind).
    bool buildPartition(const LAYOUT_PARTITION& part_info, uint64_t start, uint64_t size, PARTITION_INFO& out,
                        const char* function);
    bool writeLayout(const DRIVE_HD* drive, const PARTITION_INFO_VEC& partitions);
    bool writeHeaderSector(uint32_t signature, uint64_t lba, const void* body, size_t body_bytes, uint16_t length);

    // Resizes.
    void handleResizePartitionRequest(fsResizePartitionMessage* message);
    void handleResizeCaptureRequest(fsResizeCaptureMessage* message);
    bool resizeAvailPartition(PARTITION_INFO* part_info, uint64_t resize_amount);
    bool resizeStorPartition(PARTITION_INFO* part_info, uint64_t resize_amount);
    bool resizeLrPartition(PARTITION_INFO* part_info, uint64_t resize_amount);
    bool resizeStorCapture(STOR_CAPTURE_HDR& header, uint64_t resize_amount, const PARTITION_INFO* part_info);
    bool resizeLrCapture(LR_CAPTURE_HDR& header, uint64_t resize_amount, const PARTITION_INFO* part_info);
    // Reads and verifies a cached partition's header into sector_buf.
    bool readPartitionHeader(const PARTITION_INFO* part_info, const char* function);
    // Signs and writes sector_buf at the partition's header LBA; on success the cached body follows.
    bool writePartitionHeader(PARTITION_INFO* part_info, size_t body_bytes, const char* function);

    // Appends, deletions and the label.
    void handleAppendCaptureRequest(fsAppendCaptureMessage* message);
    void handleDeleteCaptureRequest(fsDeleteCaptureMessage* message);
    void handleDeletePartitionRequest(fsDeletePartitionMessage* message);
    void handleRenameRequest(fsRenameMessage* message);
    bool appendStorCapture(const STOR_PARTITION_HDR* part_ptr, uint64_t part_lba, LAYOUT_CAPTURE_VEC& captures);
    bool appendLrCapture(const LR_PARTITION_HDR* part_ptr, uint64_t part_lba, LAYOUT_CAPTURE_VEC& captures);
    bool appendCapture(uint32_t kind, uint64_t first_capture_lba, uint64_t part_end, uint64_t part_lba,
                       LAYOUT_CAPTURE_VEC& captures, const char* function);

    // Side-data helpers.
    CAPTURE_DATA* openCapture(fsMessage* message, uint64_t cap_lba, const char* function, bool pm);
    bool areaFits(const CAPTURE_DATA* capture, uint32_t offset, uint64_t sectors, uint64_t data_lba,
                  const char* function, const char* what, uint64_t& first_sector);
    bool readArea(const CAPTURE_DATA* capture, uint32_t offset, uint32_t bytes, std::vector<uint8_t>& data,
                  const char* function, const char* what);
    bool writeHeaderFromRecord(const CAPTURE_DATA& record);
    void handleGetArea(fsCaptureBytesMessage* message, bool pm);
    void handleSetArea(fsCaptureBytesMessage* message, bool pm);
    // The head of a capture's correction/gain area when it is one (sector read into head).
    bool readCtGtHead(const CAPTURE_DATA* capture, CT_GT_INFO& head, bool& recognised, uint64_t& area_lba,
                      const char* function, const char* failure_text);

    // Analysis helpers.
    bool analyzeChain(PARTITION_INFO& partition, const char* function);
    bool ringIsSearchable(const LR_CAPTURE_HDR* header, const char* function);
    bool recordAt(const LR_CAPTURE_HDR* header, uint32_t slot, uint32_t* buffer, uint32_t*& record);

    uint64_t drive_sectors = 0;
    int dev_fd = -1;
    std::string dev_path;
    std::unique_ptr<uint8_t[]> sector_buf;
    std::map<std::string, DRIVE_CACHE_ENTRY> drive_cache;

    // Read-ahead of record-table sectors for the wrap scan: runs of table sectors are read at once.
    struct TableRun {
        bool active = false;
        uint64_t first = 0;   // first sector held
        uint64_t count = 0;   // sectors held
        uint64_t limit = 0;   // one past the last table sector of the capture
        std::unique_ptr<uint8_t[]> bytes;
    } table_run;

    static std::mutex factory_lock;
    static fsWorker* instance;
    static bool destroyed;
    friend struct WorkerHolder;
};

} // namespace TVK_FILESYSTEM
