#pragma once

// The frame map of a long recording: a folder of captures (one CAP file, one ".pm" file of 64-byte
// per-frame records and one metadata text per capture, named by the capture id in seven digits)
// tied together by the folder's "metamap.txt". The map answers which capture and which frame inside
// it hold an absolute frame of the recording, the frame recorded at a time, the captures' file
// names, their per-frame records and one event byte per frame, and keeps the ten most recently used
// CAP readers open.
//
// The document may come from anywhere: it is read as a regular file of at most 16 MiB, and a
// negative id, frame or count, a capture ending before it starts, or a count above the frame limit
// refuses the whole folder with a line naming the key and its value. Walks go over the captures the
// document lists, in id order, from start_cap to end_cap; an id the document does not list is
// skipped. Per-frame records past the end of a short ".pm" read as zeros. A capture listed more than
// once takes its last entry, and its files are opened once.
//
// Built once, then only read, except for the reader cache: one map per thread (a save task opens
// its own).

#include "LruCache.h"

#include <QByteArray>
#include <QMap>
#include <QSharedPointer>
#include <QString>

#include <cstdint>
#include <memory>

class kxRawFile;
namespace METADATA {
class RegularFile;
}

namespace KX_METAMAP {

class CapMapRecord {
public:
    virtual ~CapMapRecord();

    // The record of one capture with its file names and the times of its first and last frames,
    // or null when its ".cap" or ".pm" file is missing or unreadable.
    static QSharedPointer<CapMapRecord> CreateCapMapRecord(uint32_t capId, uint32_t sFrame, uint32_t eFrame,
        uint32_t tFrame, uint32_t fCount, bool hasTFrame, const QString& folder);

    uint32_t capId = 0;
    uint32_t sFrame = 0;
    uint32_t sFrameSBS = 0;
    uint32_t sFrameUSBS = 0;
    uint32_t eFrame = 0;
    uint32_t eFrameSBS = 0;
    uint32_t eFrameUSBS = 0;
    uint32_t tFrame = 0;
    uint32_t fCount = 0;
    bool hasTFrame = false;
    QString capFileName;
    QString pfmdFileName;

private:
    CapMapRecord() = default;
};

class KxMetaMap {
public:
    // Per-frame records of a long recording are always this long (little-endian words).
    static constexpr uint32_t kRecordLength = 64;
    // Largest "metamap.txt" read.
    static constexpr int64_t kMaxDocumentBytes = int64_t(16) << 20;
    // Readers kept open.
    static constexpr int kReaderCacheSize = 10;

    static QSharedPointer<KxMetaMap> CreateMetaMap(const QString& folder);

    bool GetTotalFrames(uint32_t& total) const;
    bool GetFirstPlayableFrame(uint32_t& frame, uint32_t& capId) const;
    bool GetStartFrame(uint32_t& capId, uint32_t& frame) const;
    bool GetEndFrame(uint32_t& capId, uint32_t& frame) const;
    bool GetTriggerFrame(uint32_t& capId, uint32_t& frame) const;
    bool GetCapIdUsingFrame(uint32_t absFrame, uint32_t& capId, uint32_t& relFrame) const;
    QSharedPointer<kxRawFile> GetCAPFileUsingFrame(uint32_t absFrame, uint32_t& capId, uint32_t& relFrame);
    bool GetPFMDName(uint32_t capId, QString& path) const;
    bool GetCAPName(uint32_t capId, QString& path) const;
    bool GetMetadataTXTName(uint32_t capId, QString& path) const;
    bool GetPFMDOffset(uint32_t absFrame, uint32_t& capId, QString& pfmdPath, uint32_t& index) const;
    bool GetPFMD(uint32_t capId, bool append, QByteArray& data) const;
    // One event byte per frame of the recording (the caller frees it with delete[]), or null.
    uint8_t* GetPFMDEvents(bool bigEndian) const;
    bool GetAbsFrameUsingTime(uint32_t secs, uint32_t usecs, uint32_t& capId, uint32_t& absFrame) const;

    // The ".pm" a reader of record after record keeps open between its calls of GetRecords (an
    // event scan reads a capture in several chunks): each capture's file is opened once, not once
    // a chunk. It belongs to one reader at a time.
    class RecordCursor {
    public:
        RecordCursor();
        ~RecordCursor();
        RecordCursor(const RecordCursor&) = delete;
        RecordCursor& operator=(const RecordCursor&) = delete;
        // Closes the file (the next read opens what it needs).
        void reset();

    private:
        friend class KxMetaMap;
        std::unique_ptr<METADATA::RegularFile> file;
        uint32_t capId = 0xFFFFFFFFu;
    };

    // The stored records of the absolute frames [first, first + count) that lie in captures, in
    // frame order (kRecordLength bytes each, zeros for a frame no capture holds or past a short
    // ".pm"); false when a ".pm" cannot be read. Reads only those records; with a cursor, the file
    // of the capture read last stays open for the next call.
    bool GetRecords(uint32_t first, uint32_t count, QByteArray& out, RecordCursor* cursor = nullptr) const;

    // The record of a capture id; null when the document lists none.
    QSharedPointer<CapMapRecord> record(uint32_t capId) const { return capRecords.value(capId); }
    const QString& folder() const { return folderPath; }
    uint32_t recordingMode() const { return recMode; }
    uint32_t startCap() const { return startCapId; }
    uint32_t endCap() const { return endCapId; }
    // The capture ids of the cached readers, most recently used first.
    QList<uint> cachedReaders() const { return capLRUFiles->keys(); }

private:
    KxMetaMap() = default;
    // The records from startCapId to endCapId inclusive, in id order.
    QList<QSharedPointer<CapMapRecord>> walk() const;

    uint32_t recMode = 0;
    uint32_t pSize = 0;
    uint32_t startCapId = 0;
    uint32_t endCapId = 0;
    uint32_t bLen = 0;
    uint32_t triggerCapId = 0;
    uint32_t totalFrames = 0;
    bool hasBLen = false;
    bool hasTriggerCap = false;
    QString folderPath;
    QMap<uint32_t, QSharedPointer<CapMapRecord>> capRecords;
    QSharedPointer<LruCache<QSharedPointer<kxRawFile>>> capLRUFiles;
};

}  // namespace KX_METAMAP
