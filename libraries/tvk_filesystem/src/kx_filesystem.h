/*
 * Carries requests about one drive, named by dev_path, to the worker and turns its answer into a
 * bool plus out-parameters. analyze reads the medium and fills the worker's cache, which
 * getDriveInfo answers from, so an analysis or a layout has to come first. The resize and append
 * requests look up their partition in that cache too. Partitions and captures are named by the LBA
 * of their header.
 */
#pragma once

// The on-media file system's facade: each operation sends one request to the worker and blocks
// until it is answered. Any thread may call it.

#include "fs_format.h"

#include <string>
#include <vector>

namespace TVK_FILESYSTEM {

class fsMessage;

class KxFilesystem {
public:
    static KxFilesystem* GetInstance();
    virtual ~KxFilesystem();

    bool clearCache(const std::string& dev_path);
    bool analyze(const std::string& dev_path);
    bool getDriveInfo(const std::string& dev_path, PARTITION_INFO_VEC& partitions, uint64_t& drive_sectors,
                      std::string& label);
    bool getCaptureBK(const std::string& dev_path, uint64_t cap_lba, std::vector<unsigned char>& out);
    bool getCaptureCT(const std::string& dev_path, uint64_t cap_lba, std::vector<unsigned char>& out);
    bool getCaptureGT(const std::string& dev_path, uint64_t cap_lba, std::vector<unsigned char>& out);
    bool getCapturePM(const std::string& dev_path, uint64_t cap_lba, std::vector<unsigned char>& out);
    bool setCaptureBK(const std::string& dev_path, uint64_t cap_lba, const std::vector<unsigned char>& in);
    bool setCapturePM(const std::string& dev_path, uint64_t cap_lba, const std::vector<unsigned char>& in);
    bool setCaptureInfo(const std::string& dev_path, uint64_t cap_lba, const std::vector<unsigned char>& ct,
                        const std::vector<unsigned char>& gt);
    bool updateCapture(const std::string& dev_path, const CAPTURE_DATA& capture);
    bool tryLayout(const std::string& dev_path, uint64_t drive_sectors, const LAYOUT_PARTITION_VEC& request,
                   PARTITION_INFO_VEC& result);
    bool layout(const std::string& dev_path, const std::string& label, uint64_t drive_sectors,
                const LAYOUT_PARTITION_VEC& request);
    bool appendPartition(const std::string& dev_path, const LAYOUT_PARTITION_VEC& request);
    // An empty vector writes no record but drops the cache entry, so getDriveInfo fails
    // afterwards.
    bool writePartition(const std::string& dev_path, uint64_t drive_sectors, const PARTITION_INFO_VEC& partitions);
    // resize_amount is the new data size in sectors, not a difference; 0 asks for a fit to the
    // last capture, except on an 'AVAL', which really becomes 0 long.
    bool resizePartition(const std::string& dev_path, uint64_t part_lba, uint64_t resize_amount);
    bool resizeCapture(const std::string& dev_path, uint64_t cap_lba, uint64_t resize_amount);
    // Success drops the cache entry: analyze again before the next request on this drive.
    bool appendCapture(const std::string& dev_path, uint64_t part_lba, const LAYOUT_CAPTURE_VEC& captures);
    bool deleteCapture(const std::string& dev_path, uint64_t part_lba, uint64_t cap_lba);
    // part_lba 0 stands for the last partition, the only one that can be deleted.
    bool deletePartition(const std::string& dev_path, uint64_t part_lba);
    bool rename(const std::string& dev_path, const std::string& label);

private:
    KxFilesystem() = default;
    // Sends to the worker; false (with a line) when there is none any more.
    static bool send(fsMessage& message, const char* function);
    static bool pathGiven(const std::string& dev_path, const char* function);
    bool getBytes(fsMessage& message, const std::string& dev_path, uint64_t cap_lba,
                  std::vector<unsigned char>& out, const char* function);
};

} // namespace TVK_FILESYSTEM
