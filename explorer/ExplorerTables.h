#pragma once

// The media explorer's widget-free parts: the file-entry record, the operation states and their
// names, file numbers and metafiles, the information text, the camera folders, the status word of
// the file access, the device captions and the selection rules of the buttons.

#include "ListingEntry.h"
#include "SaveVideo.h"

#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QString>

#include <cstdint>
#include <optional>

namespace CAM_EXPLORE {

// The running operation (cur_state).
enum EXPLORE_STATE {
    CAP_XFER_STARTUP = 0,
    CAP_XFER_WAIT_FOR_LIVE = 1,
    CAP_XFER_WAIT_FOR_REVIEW = 2,
    CAP_XFER_LOAD = 3,
    CAP_XFER_SAVE = 4,
    CAP_XFER_COMPLETE = 5,
    CAP_LOAD = 6,
    COPY_STARTUP = 7,
    COPY_SET_FILE = 8,
    COPY_METAFILE = 9,
    COPY_PAUSED = 10,
    COPY_WAIT = 11,
    COPY_COMPLETE = 12,
    COPY_DIRECT = 13,
    COPY_FAULT = 14,
    DELETE_STARTUP = 15,
    DELETE_SET_FILE = 16,
    DELETE_WAIT = 17,
    DELETE_COMPLETE = 18,
    REFRESH_STARTUP = 19,
    REFRESH_STILLS = 20,
    REFRESH_STACKS = 21,
    REFRESH_VIDEO = 22,
    REFRESH_CAPTURE = 23,
    REFRESH_DOWNLOAD_COMPLETE = 24,
    NO_OPERATION = 25,
};

// Event types of the operations (posted to the explorer itself).
enum EVENT_TYPE { CAP_XFER_EVENT = 1000, COPY_EVENT = 1002, DELETE_EVENT = 1003, REFRESH_EVENT = 1005 };

// Metafile sequence numbers (-1 .. -4 as 32-bit values).
inline constexpr uint32_t METADATA_TXT_SEQ_NUM = 0xFFFFFFFFu;
inline constexpr uint32_t METADATA_CFG_SEQ_NUM = 0xFFFFFFFEu;
inline constexpr uint32_t METADATA_XML_SEQ_NUM = 0xFFFFFFFDu;
inline constexpr uint32_t METADATA_RAW_SEQ_NUM = 0xFFFFFFFCu;

// The name of a state ("REFRESH_STACKS"); "UNKNOWN cur_state[N]" outside 0 .. 24.
QString stateName(int state);

// The camera's file number of a name: the 7 digits before the extension (6 after a '_'), a
// split part's "_1" skipped; txt, cfg and xml give the metafile numbers; 0 (with a warning) for
// a name without an extension or digits. Short names are read from the characters they have.
uint32_t parseID(const QString& name);

// Maps the set bits of a newer camera's metafile flag word (txt 1, cfg 2, xml 4, pm 8), in that
// order, to the indexes 0, 1, ... of `ids` with their sequence numbers; returns their number.
int getMetafileCountFromFlag(uint32_t flags, QMap<int, uint32_t>& ids);

// The information text of an entry (one line per field); empty for none.
QString fileInfoText(const FILE_INFO* info);

// The camera folder of a root row on the chosen device: the device's "mountdir" (newer camera;
// nothing when it is empty), else "/media/" + sdcard, ssd or usb by the media type (1, 2, 4);
// then "/DCIM/100tervk", "/px_video" or "/captures" by row. Nothing for another row.
std::optional<QString> buildMediaPath(const QJsonObject& device_info, int media_type, int row);

// The status word of a file action.
struct FileActionStatus {
    enum Kind { Busy, Error, Done } kind = Done;
    uint32_t value = 0; // progress, errno or result length (bits 0-29)
};
FileActionStatus parseFileActionStatus(uint32_t status);

// The listing file of a row (1 stacks, 2 videos, 3 captures) in the program's private folder
// (the log's, mode 0700); empty for another row or when the folder cannot be made.
QString listingFilePath(int row);
// The private folder itself ("<temp>/selvane-<uid>"), made with mode 0700 when missing.
QString privateFolder();

// The information line of a listing: capacity, free space and inodes.
QString spaceText(uint64_t capacity, uint64_t available, uint64_t inodes);

// The device list of a newer camera's media document, as the explorer shows it: each device of
// "sdcard", "nvme", "usb" with its "type" (1, 2, 4) and its caption in "tag"; a later device of
// the same type and label replaces an earlier one when it is mounted and is dropped otherwise.
QList<QJsonObject> explorerDevices(const QJsonObject& media);
// The caption of one device of an array ("sdcard", "nvme", "usb").
QString deviceCaption(const QJsonObject& device, const QString& array);

// The older camera's device captions by the bits of 0xC068 (0x10 "SDCard", 0x20 "SSD", 0x40 "USB
// Flash Drive"), and the media type of a caption (0 for another).
QStringList olderDeviceCaptions(uint32_t media_flags);
int olderMediaType(const QString& caption);

// What the selection allows (the buttons and check boxes).
struct SelectionCounts {
    int selected = 0;
    int roots = 0;
    int stills = 0;
    int stacks = 0;
    int videos = 0;
    int captures = 0;
    bool convertible = true;
    bool incomplete = false;
};
struct SelectionContext {
    bool load_mode = false;
    bool older = false;
    bool older_ssd_captures = false; // older camera, captures permitted, browsing the SSD
    bool long_record_busy = false; // bit 31 of 0xC7B0
    bool single_stack = false; // the one selected item is a stack
};
struct SelectionButtons {
    bool refresh = false;
    bool clear_info = false;
    bool load = false;
    bool load_is_open = false;
    bool copy = false;
    bool move = false;
    bool del = false;
    bool convert = false;
    bool use_name = false;
};
SelectionButtons selectionButtons(const SelectionCounts& counts, const SelectionContext& context);

// ---- the copy to the PC over the image stream ----

// The camera path of a metafile: the file's path with the extension after its name's last '.'
// replaced ("clip.mp4" gives "clip.txt"); a name without one gets ".<extension>".
QString metafilePath(const QString& file_path, const QString& extension);
// The extension of a metafile number (txt, cfg, xml, pm); empty for another number, and for pm
// on an older camera.
QString metafileExtension(uint32_t seq, bool older);

// What the copy of one file expects: its blocks (0 for frame-by-frame copies, every stack), the
// frames or blocks it counts to, whether it counts frames, and its metafiles. A video or capture
// is played in blocks of blob_size bytes; a CAPSTK stack counts its size in blocks; another stack
// or still its frames. ids gets the newer camera's metafile numbers by index.
struct CopyExpectation {
    int blob_count = 0;
    int expected = 0;
    bool by_frames = false;
    int metafile_total = 0;
    // False when a count does not fit (a listing's numbers out of any real range): not copied.
    bool fits = true;
};
// The most metafiles an older camera lists for a file (txt, cfg, xml).
inline constexpr uint64_t kMaxOlderMetafiles = 3;
CopyExpectation copyExpectation(int row, const FILE_INFO& info, uint32_t blob_size, bool older, QMap<int, uint32_t>& ids);

// The most frames a stack's copy takes (the program's frame limit).
inline constexpr uint64_t kMaxStackFrames = uint64_t(1) << 25;
// Why a stack's listed frame range cannot be copied, as a sentence naming the stack; nothing when
// the range is sound: start and end frame and frame count are numbers, the range from start to
// end holds exactly the listed frame count (1 .. kMaxStackFrames), and a CAPSTK stack's capture
// range is as sound. The copy makes folders and expects frames by this range, so a listing that
// does not agree with itself is refused before anything is made.
std::optional<QString> stackRangeProblem(const FILE_INFO& info);

// The type a video's codec is copied as: "H26"/"MP4" MP4, "AVI"/"MJP"/"DIB" AVI, else UNKNOWN.
KX_SAVER::STREAM_TYPE videoTypeOfCodec(const QString& codec);
// The tag part of a camera name: before its last '_', empty for none or "kx".
QString copyTagLabel(const QString& name);

// The copy record of a file of a row (still, stack, video, capture).
struct CopyChoices {
    bool use_camera_name = false;
    bool convert = false; // "Convert to AVI" checked and offered
    int blob_count = 0;
    int metafile_total = 0;
    QString download_path;
    QString src_path;
};
std::optional<SAVE_VIDEO::COPY_PARAMS> copyParams(int row, const FILE_INFO& info, const CopyChoices& choices);
// The copy record of a metafile written beside the output with the saver's extension.
SAVE_VIDEO::COPY_PARAMS metafileCopyParams(bool use_camera_name, const QString& saver_extension, const QString& dest_path,
    const QString& src_path, const QString& extension);

} // namespace CAM_EXPLORE
