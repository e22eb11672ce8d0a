#pragma once

#include "ListingEntry.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

namespace CAM_EXPLORE {

// The longest listing document the camera may announce. A folder of the camera holds at most
// 9999 numbered files, each a few hundred bytes of listing: 8 MiB holds any real folder with room
// to spare, and a longer announcement is not read at all.
inline constexpr uint32_t kMaxListingBytes = 8u * 1024 * 1024;

// One listing document of the camera (action 3 of the file access) as the explorer reads it:
// the root's target and numbers and the row's entries.
struct MediaListing {
    QString target;
    uint64_t capacity = 0;
    uint64_t available = 0;
    uint64_t inodes = 0;
    QList<FILE_INFO> entries;
};

// The second part of a split file (<base>_1.<ext>): the whole file's name and the part's size.
struct SplitPart {
    QString whole;
    uint64_t size = 0;
};

// Adds each part's size to one entry named as its whole file: the parts of a name join that
// name's entries one each, in list order, and a part with no entry left joins nothing (a folder
// holds one file of a name; a listing that repeats names gets no part counted twice). One index
// of the entries and one look-up per part, whatever the names. Returns the steps taken (entries
// indexed, parts looked up, sizes added).
qsizetype mergeSplitParts(QList<FILE_INFO>& entries, const QList<SplitPart>& parts);

// Reads the listing file of a root row. Folders become entries of the stacks row only; files of
// every row. An entry missing a required value, or marked incomplete, gets "1" in `incomplete`.
// A split file's second part (<base>_1.<ext>) adds its size to <base>.<ext>, wherever it is
// listed (mergeSplitParts). Names that are no plain names (empty, ".", "..", with '/', '\\' or NUL) are dropped
// with a log line. A root other than `root`, or a capacity of 0, gives no entries. Nothing, with
// the log's text in `error`, for a file that cannot be opened or parsed.
std::optional<MediaListing> readListing(const QString& file_name, int row, QString* error);

// Reads a listing document for the folder chooser: its folders only (files are ignored), each with
// the values from size to comment; no entry is ever marked incomplete and a capacity of 0 still
// lists them. Names that are no plain names are dropped with a log line. Nothing, with the log's
// text in `error`, for a file that cannot be opened or parsed.
std::optional<QList<FILE_INFO>> readFolderListing(const QString& file_name, QString* error);

} // namespace CAM_EXPLORE
