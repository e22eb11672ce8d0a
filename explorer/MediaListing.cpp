/*
 * Turns the XML listing a camera returns into lists of FILE_INFO entries, in one forward pass over
 * the file. readListing serves a root row and takes the root's numbers, folders, files and split
 * parts; readFolderListing serves the folder chooser and keeps folders alone. Both get an entry's
 * child elements as a name-to-text table from readEntryValues and let entryOf fill the fields from
 * it. Sizes and the other values are kept as text. Both look for a parse error after the reading
 * is over, so a damaged file gives no partial list.
 */
#include "MediaListing.h"

#include "Logger.h"
#include "SourceText.h"

#include <QFile>
#include <QHash>
#include <QXmlStreamReader>

namespace CAM_EXPLORE {

namespace {

    // The values of one entry, by element name (a missing element reads as empty).
    QHash<QString, QString> readEntryValues(QXmlStreamReader& xml)
    {
        QHash<QString, QString> values;
        // Each pass must consume one child element up to its end tag, which readElementText does,
        // nested elements included. The loop then stops at the entry's own end tag, from where the
        // caller's loop can go on to the next entry.
        while (xml.readNextStartElement()) {
            const QString element = xml.name().toString();
            const QString text = xml.readElementText(QXmlStreamReader::SkipChildElements);
            // The first of two elements with the same name wins; a later one is read past but not
            // stored.
            if (!values.contains(element))
                values.insert(element, text);
        }
        return values;
    }

    // Copies the texts without checking that they are numbers. start_cap and end_cap are filled
    // only when stack_folder is set and the codec is CAPSTK, in upper or lower case.
    FILE_INFO entryOf(const QString& name, const QHash<QString, QString>& values, bool stack_folder)
    {
        FILE_INFO info;
        info.name = name;
        info.size = values.value(QStringLiteral("size"));
        info.width = values.value(QStringLiteral("width"));
        info.height = values.value(QStringLiteral("height"));
        info.bit_mode = values.value(QStringLiteral("bit_mode"));
        info.frame_count = values.value(QStringLiteral("frame_count"));
        info.time_stamp = values.value(QStringLiteral("time_stamp"));
        info.fps = values.value(QStringLiteral("fps"));
        info.codec = values.value(QStringLiteral("codec"));
        info.metafile_count = values.value(QStringLiteral("metafile_count"));
        info.raw = values.value(QStringLiteral("raw"));
        info.start_frame = values.value(QStringLiteral("start_frame"));
        info.end_frame = values.value(QStringLiteral("end_frame"));
        info.comment = values.value(QStringLiteral("comment"));
        info.incomplete = values.value(QStringLiteral("incomplete"));
        if (stack_folder && info.codec.compare(QLatin1StringView("CAPSTK"), Qt::CaseInsensitive) == 0) {
            info.start_cap = values.value(QStringLiteral("start_cap"));
            info.end_cap = values.value(QStringLiteral("end_cap"));
        }
        // bit_mode, fps, raw and comment may be missing without marking the entry. An entry with
        // incomplete "0" but no codec still becomes "1"; a complete one keeps the camera's own
        // text.
        const QString* required[] = { &info.size, &info.width, &info.height, &info.frame_count, &info.time_stamp,
            &info.codec, &info.metafile_count, &info.start_frame, &info.end_frame };
        bool complete = info.incomplete != QLatin1StringView("1");
        for (const QString* value : required)
            complete = complete && !value->isEmpty();
        if (!complete)
            info.incomplete = QStringLiteral("1");
        return info;
    }

    // A missing or non-decimal attribute reads as 0. For the capacity this matters: readListing
    // then returns no entries.
    uint64_t numberAttribute(const QXmlStreamAttributes& attributes, const char* name)
    {
        bool ok = false;
        const uint64_t value = attributes.value(QLatin1StringView(name)).toULongLong(&ok, 10);
        return ok ? value : 0;
    }

} // namespace

// `error` is written without a null check, so the caller must pass a valid pointer. A well-formed
// document with nothing to show still returns a listing; nullopt means that the file itself could
// not be read.
std::optional<MediaListing> readListing(const QString& file_name, int row, QString* error)
{
    QFile file(file_name);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("Error opening returned XML directory listing %1 code:%2 (%3)")
                     .arg(file_name)
                     .arg(static_cast<int>(file.error()))
                     .arg(KX_LOG::errorName(file.error()));
        return std::nullopt;
    }
    QXmlStreamReader xml(&file);
    MediaListing listing;
    QList<FILE_INFO> folders;
    QList<FILE_INFO> files;
    QList<SplitPart> parts;
    bool rooted = false;
    if (xml.readNextStartElement() && xml.name() == QLatin1StringView("root")) {
        rooted = true;
        const QXmlStreamAttributes attributes = xml.attributes();
        listing.target = attributes.value(QLatin1StringView("target")).toString();
        listing.capacity = numberAttribute(attributes, "capacity");
        listing.available = numberAttribute(attributes, "available");
        listing.inodes = numberAttribute(attributes, "inodes");
        while (xml.readNextStartElement()) {
            const bool folder = xml.name() == QLatin1StringView("folder");
            if (!folder && xml.name() != QLatin1StringView("file")) {
                xml.skipCurrentElement();
                continue;
            }
            const QString name = xml.attributes().value(QLatin1StringView("name")).toString();
            // The values are read before the name is judged, because this call moves the reader
            // past the entry. Without it, `continue` on a rejected name would let the loop step
            // into the entry's children. The name is fetched earlier since attributes belong to
            // the start tag the reader stands on.
            const QHash<QString, QString> values = readEntryValues(xml);
            if (name.isEmpty())
                continue;
            if (!isPlainName(name)) {
                KX_LOG_WARN() << "CAM_EXPLORE::readListing" << file_name << "Dropped an entry whose name is no plain name:"
                              << name;
                continue;
            }
            // Folders leave the loop here, so a folder with "_1." in its name is not taken for a
            // split part.
            if (folder) {
                if (row == ROW_STACK)
                    folders.append(entryOf(name, values, true));
                continue;
            }
            // In "MOV_0001_1.mp4" the match is at index 8, so the whole file is "MOV_0001" plus
            // ".mp4". The part gets no entry of its own.
            const qsizetype split = name.indexOf(QLatin1StringView("_1."));
            if (split < 0) {
                files.append(entryOf(name, values, false));
                continue;
            }
            // The second part of a split file adds its size to the whole file once the walk is done.
            const QString whole = name.left(split) + name.mid(name.lastIndexOf(QLatin1Char('.')));
            // A size that is missing or not a number counts as 0.
            parts.append(SplitPart { whole, values.value(QStringLiteral("size")).toULongLong() });
        }
        // Reads on past the root's end, so that bad markup after it counts as a parse error too.
        while (!xml.atEnd())
            xml.readNext();
    } else if (!xml.hasError()) {
        // Whatever else the document holds is read for its well-formedness only.
        while (!xml.atEnd())
            xml.readNext();
    }
    // atEnd() is also true after an error, so the loops above end on a broken document and the
    // cause is picked up here.
    if (xml.hasError()) {
        *error = QStringLiteral("Error parsing returned XML directory listing %1 code:%2 (%3)")
                     .arg(file_name)
                     .arg(static_cast<int>(xml.error()))
                     .arg(KX_LOG::errorName(xml));
        return std::nullopt;
    }
    if (!rooted || listing.capacity == 0) {
        KX_LOG_TRACE() << "file:" << file_name << "Capacity is zero?!";
        listing.entries.clear();
        return listing;
    }
    listing.entries = folders + files;
    // Sizes of 4000 and 500 become "4500". entryOf has judged the entries before this, so a whole
    // file listed without a size keeps its "1" in `incomplete` even when a part now gives it one.
    mergeSplitParts(listing.entries, parts);
    return listing;
}

// Reads no root attributes, so the capacity plays no part. A root with another name gives an empty
// list, not an error.
std::optional<QList<FILE_INFO>> readFolderListing(const QString& file_name, QString* error)
{
    QFile file(file_name);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("Error opening returned XML directory listing %1 code:%2 (%3)")
                     .arg(file_name)
                     .arg(static_cast<int>(file.error()))
                     .arg(KX_LOG::errorName(file.error()));
        return std::nullopt;
    }
    QXmlStreamReader xml(&file);
    QList<FILE_INFO> folders;
    bool any_folder = false;
    if (xml.readNextStartElement() && xml.name() == QLatin1StringView("root")) {
        while (xml.readNextStartElement()) {
            if (xml.name() != QLatin1StringView("folder")) {
                xml.skipCurrentElement();
                continue;
            }
            // Set before the name is checked, so a dropped folder counts as well: the debug line
            // at the end means that no folder element was met.
            any_folder = true;
            const QString name = xml.attributes().value(QLatin1StringView("name")).toString();
            const QHash<QString, QString> values = readEntryValues(xml);
            if (name.isEmpty())
                continue;
            if (!isPlainName(name)) {
                KX_LOG_WARN() << "void SelectFolder::parseListing()" << file_name
                              << "Dropped a folder whose name is no plain name:" << name;
                continue;
            }
            // Passing false leaves start_cap and end_cap empty even for a CAPSTK folder.
            FILE_INFO info = entryOf(name, values, false);
            // The chooser lists every folder as it is: no completeness rule.
            info.incomplete.clear();
            folders.append(info);
        }
    }
    while (!xml.atEnd())
        xml.readNext();
    if (xml.hasError()) {
        *error = QStringLiteral("Error parsing returned XML directory listing %1 code:%2 (%3)")
                     .arg(file_name)
                     .arg(static_cast<int>(xml.error()))
                     .arg(KX_LOG::errorName(xml));
        return std::nullopt;
    }
    if (!any_folder)
        KX_LOG_DEBUG() << "void SelectFolder::parseListing()" << "No folder element?";
    return folders;
}

} // namespace CAM_EXPLORE
