/*
 * Gives each file-system operation an id and a message class whose default constructor stamps that
 * id. The sender fills the inputs and the device path; the worker's messageHandle switches on the
 * id, casts the message to the class paired with it, and leaves status and outputs in the same
 * object. Nothing checks that cast, so an id and its class have to stay paired. Drives are named
 * by path, and partitions and captures by a sector number.
 */
#pragma once

// The file-system requests: one synchronous message per operation, filled by the facade and
// answered by the worker through its status (1 done, 2 failed) and outputs.

#include "fs_format.h"
#include "kx_sync_message.h"

#include <string>
#include <vector>

namespace TVK_FILESYSTEM {

// The ids run without gaps from 0x30000 to 0x30014. fsWorker::message_id_name indexes its name
// table with id - FS_LAYOUT and takes FS_WRITE_PARTITION as the upper bound, so an id added, moved
// or removed here needs the same change there.
inline constexpr uint32_t FS_LAYOUT = 0x30000;
inline constexpr uint32_t FS_ANALYZE = 0x30001;
inline constexpr uint32_t FS_APPEND_CAPTURE = 0x30002;
inline constexpr uint32_t FS_APPEND_PARTITION = 0x30003;
inline constexpr uint32_t FS_CLEAR_CACHE = 0x30004;
inline constexpr uint32_t FS_DELETE_CAPTURE = 0x30005;
inline constexpr uint32_t FS_DELETE_PARTITION = 0x30006;
inline constexpr uint32_t FS_GET_BOOKMARK = 0x30007;
inline constexpr uint32_t FS_GET_CORRECTION_TABLE = 0x30008;
inline constexpr uint32_t FS_GET_GAIN_TABLE = 0x30009;
inline constexpr uint32_t FS_GET_INFO = 0x3000A;
inline constexpr uint32_t FS_GET_PM_METADATA = 0x3000B;
inline constexpr uint32_t FS_RENAME = 0x3000C;
inline constexpr uint32_t FS_RESIZE_CAPTURE = 0x3000D;
inline constexpr uint32_t FS_RESIZE_PARTITION = 0x3000E;
inline constexpr uint32_t FS_SET_BOOKMARK = 0x3000F;
inline constexpr uint32_t FS_SET_CORRECTION_INFO = 0x30010;
inline constexpr uint32_t FS_SET_PM_METADATA = 0x30011;
inline constexpr uint32_t FS_TRY_LAYOUT = 0x30012;
inline constexpr uint32_t FS_UPDATE_CAPTURE = 0x30013;
inline constexpr uint32_t FS_WRITE_PARTITION = 0x30014;

// Every request: its id and the device path.
class fsMessage : public TVK_THREAD::SyncMessage {
public:
    // Assigned in the body because id is an inherited member, which an initialiser list cannot
    // name.
    explicit fsMessage(uint32_t message_id) { id = message_id; }
    // Also the key of the worker's drive cache. The requests on a capture's side data fail when it
    // is empty.
    std::string dev_path;
};

class fsLayoutMessage : public fsMessage {
public:
    fsLayoutMessage() : fsMessage(FS_LAYOUT) {}
    std::string label;
    uint64_t drive_sectors = 0;
    LAYOUT_PARTITION_VEC request;
};

class fsAnalyzeMessage : public fsMessage {
public:
    fsAnalyzeMessage() : fsMessage(FS_ANALYZE) {}
    bool found = false;
};

class fsAppendCaptureMessage : public fsMessage {
public:
    fsAppendCaptureMessage() : fsMessage(FS_APPEND_CAPTURE) {}
    uint64_t part_lba = 0;
    LAYOUT_CAPTURE_VEC captures;
};

class fsAppendPartitionMessage : public fsMessage {
public:
    fsAppendPartitionMessage() : fsMessage(FS_APPEND_PARTITION) {}
    LAYOUT_PARTITION_VEC request;
};

// Carries no field of its own: dev_path picks the drive to forget, and an empty dev_path drops the
// whole cache.
class fsClearCacheMessage : public fsMessage {
public:
    fsClearCacheMessage() : fsMessage(FS_CLEAR_CACHE) {}
};

class fsDeleteCaptureMessage : public fsMessage {
public:
    fsDeleteCaptureMessage() : fsMessage(FS_DELETE_CAPTURE) {}
    uint64_t part_lba = 0;
    uint64_t cap_lba = 0;
};

class fsDeletePartitionMessage : public fsMessage {
public:
    fsDeletePartitionMessage() : fsMessage(FS_DELETE_PARTITION) {}
    uint64_t part_lba = 0;
};

// The four get requests and the two byte-area set requests share their fields.
class fsCaptureBytesMessage : public fsMessage {
public:
    using fsMessage::fsMessage;
    // Compared with header_lba of the cached captures, so it must be the exact sector of the
    // capture header.
    uint64_t cap_lba = 0;
    // Output of the gets, cut to the length in bytes that was stored. Input of the sets, where the
    // worker pads this same vector with zeros before writing, so it can come back longer than it
    // was sent.
    std::vector<uint8_t> data;
};

class fsGetBookmarkMessage : public fsCaptureBytesMessage {
public:
    fsGetBookmarkMessage() : fsCaptureBytesMessage(FS_GET_BOOKMARK) {}
};
// Answered as done with empty data when the capture has no correction/gain area; the bookmark and
// metadata gets fail on a size of 0 instead.
class fsGetCorrectionTableMessage : public fsCaptureBytesMessage {
public:
    fsGetCorrectionTableMessage() : fsCaptureBytesMessage(FS_GET_CORRECTION_TABLE) {}
};
class fsGetGainTableMessage : public fsCaptureBytesMessage {
public:
    fsGetGainTableMessage() : fsCaptureBytesMessage(FS_GET_GAIN_TABLE) {}
};
class fsGetPmMetadataMessage : public fsCaptureBytesMessage {
public:
    fsGetPmMetadataMessage() : fsCaptureBytesMessage(FS_GET_PM_METADATA) {}
};
class fsSetBookmarkMessage : public fsCaptureBytesMessage {
public:
    fsSetBookmarkMessage() : fsCaptureBytesMessage(FS_SET_BOOKMARK) {}
};
class fsSetPmMetadataMessage : public fsCaptureBytesMessage {
public:
    fsSetPmMetadataMessage() : fsCaptureBytesMessage(FS_SET_PM_METADATA) {}
};

class fsGetInfoMessage : public fsMessage {
public:
    fsGetInfoMessage() : fsMessage(FS_GET_INFO) {}
    std::string label;
    PARTITION_INFO_VEC partitions;
    uint64_t drive_sectors = 0;
};

class fsRenameMessage : public fsMessage {
public:
    fsRenameMessage() : fsMessage(FS_RENAME) {}
    std::string label;
};

class fsResizeCaptureMessage : public fsMessage {
public:
    fsResizeCaptureMessage() : fsMessage(FS_RESIZE_CAPTURE) {}
    uint64_t cap_lba = 0;
    uint64_t resize_amount = 0;
};

class fsResizePartitionMessage : public fsMessage {
public:
    fsResizePartitionMessage() : fsMessage(FS_RESIZE_PARTITION) {}
    uint64_t part_lba = 0;
    uint64_t resize_amount = 0;
};

class fsSetCorrectionInfoMessage : public fsMessage {
public:
    fsSetCorrectionInfoMessage() : fsMessage(FS_SET_CORRECTION_INFO) {}
    uint64_t cap_lba = 0;
    // Both tables empty asks for the stored ones to be dropped. Otherwise the worker pads each
    // non-empty vector to whole sectors in place.
    std::vector<uint8_t> ct;
    std::vector<uint8_t> gt;
};

class fsTryLayoutMessage : public fsMessage {
public:
    fsTryLayoutMessage() : fsMessage(FS_TRY_LAYOUT) {}
    uint64_t drive_sectors = 0;
    LAYOUT_PARTITION_VEC request;
    PARTITION_INFO_VEC result;
};

class fsUpdateCaptureMessage : public fsMessage {
public:
    fsUpdateCaptureMessage() : fsMessage(FS_UPDATE_CAPTURE) {}
    // Its header_lba picks the sector to rewrite, and its signature decides how many bytes of its
    // body are used.
    CAPTURE_DATA capture;
};

class fsWritePartitionMessage : public fsMessage {
public:
    fsWritePartitionMessage() : fsMessage(FS_WRITE_PARTITION) {}
    uint64_t drive_sectors = 0;
    PARTITION_INFO_VEC partitions;
};

} // namespace TVK_FILESYSTEM
