#pragma once

#include "ListingEntry.h"

#include <QHash>
#include <QList>
#include <QString>

#include <cstdint>
#include <optional>
#include <type_traits>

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
// of the entries and one look-up per part, whatever the names. Entry has `name` and `size` (decimal
// text), Part `whole` (of the entries' name type, which qHash and == take) and `size`: FILE_INFO
// and SplitPart.
template <typename Entry, typename Part>
void mergeSplitParts(QList<Entry>& entries, const QList<Part>& parts)
{
    if (parts.isEmpty())
        return;
    using Name = std::remove_cvref_t<decltype(Entry::name)>;
    // The entries of each name in list order, and how many of them have taken a part.
    struct Named {
        QList<qsizetype> entries;
        qsizetype joined = 0;
    };
    QHash<Name, Named> byName;
    byName.reserve(entries.size());
    for (qsizetype i = 0; i < entries.size(); ++i)
        byName[entries.at(i).name].entries.append(i);
    for (const Part& part : parts) {
        const auto found = byName.find(part.whole);
        if (found == byName.end() || found->joined >= found->entries.size())
            continue;
        Entry& entry = entries[found->entries.at(found->joined++)];
        entry.size = QString::number(entry.size.toULongLong() + part.size);
    }
}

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
