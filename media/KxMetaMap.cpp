// The frame map of a long-record folder.

#include "KxMetaMap.h"

#include "Logger.h"
#include "RegularFile.h"
#include "SourceText.h"
#include "kxRawFile.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QtEndian>

#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

namespace KX_METAMAP {

namespace {

// Marks "no frame" in the lookups' frame outputs and "no capture" in a RecordCursor. Capture ids
// and frames read from the document fit a signed 32-bit integer, so none of them can equal it.
constexpr uint32_t kUnset = 0xFFFFFFFFu;
// Long scans read this many records at a time, which keeps their buffer at a fixed size however
// long the capture is.
constexpr int64_t kBlockRecords = 4096;

// A JSON value as a signed 32-bit integer; none when missing, not a number, not whole or out of range.
std::optional<int32_t> intValue(const QJsonObject& object, const char* key)
{
    const QJsonValue v = object.value(QLatin1String(key));
    if (!v.isDouble())
        return std::nullopt;
    const double d = v.toDouble();
    // The range test has to come before the cast, since converting an out-of-range double to
    // int32_t is undefined. A double holds every 32-bit integer exactly, so 3.0 is accepted as 3
    // and 3.5 is turned down.
    if (!std::isfinite(d) || d != std::floor(d) || d < double(std::numeric_limits<int32_t>::min())
        || d > double(std::numeric_limits<int32_t>::max()))
        return std::nullopt;
    return int32_t(d);
}

QString fileName(const QString& folder, uint32_t capId, const char* extension)
{
    QString path = folder;
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    // Pads the id with zeros to seven digits: id 42 with "cap" gives 0000042.cap. A longer id is
    // written in full.
    return path + QStringLiteral("%1.%2").arg(capId, 7, 10, QLatin1Char('0')).arg(QLatin1String(extension));
}

uint32_t leWord(const char* record, int word)
{
    // Words count from 0, so word 1 is bytes 4 to 7. The record may start at any address, because
    // the bytes are read without an alignment requirement.
    return qFromLittleEndian<uint32_t>(record + 4 * word);
}

// Reads count records of a ".pm" from record `first` into out (zeros past the end of the file).
bool readRecords(METADATA::RegularFile& file, uint64_t first, uint64_t count, char* out)
{
    const uint64_t length = KxMetaMap::kRecordLength;
    // Counts whole records only, so a partial record at the end of the file is treated as absent.
    // With 10 records held, first 8 and count 5 give n = 2, and the other three come out as zeros.
    // The result is false only when the read itself fails; a short file still counts as success.
    const uint64_t held = uint64_t(file.size()) / length;
    const uint64_t n = first < held ? std::min(count, held - first) : 0;
    int64_t got = 0;
    if (n > 0 && (got = file.readAt(out, int64_t(n * length), int64_t(first * length))) < 0)
        return false;
    // Records past the end of a short file read as zeros.
    std::memset(out + got, 0, size_t(count * length - uint64_t(got)));
    return true;
}

} // namespace

CapMapRecord::~CapMapRecord() = default;

// Builds the record for one capture, or returns null when its .cap or .pm file is absent or the
// .pm cannot be read. The start and end times are taken from the .pm once, here, so that
// GetAbsFrameUsingTime can choose a capture without opening each file.
QSharedPointer<CapMapRecord> CapMapRecord::CreateCapMapRecord(uint32_t capId, uint32_t sFrame, uint32_t eFrame,
    uint32_t tFrame, uint32_t fCount, bool hasTFrame, const QString& folder)
{
    constexpr auto kSignature = "static QSharedPointer<KX_METAMAP::CapMapRecord> "
                                "KX_METAMAP::CapMapRecord::CreateCapMapRecord(uint32_t, uint32_t, uint32_t, uint32_t, "
                                "uint32_t, bool, const QString&)";
    QSharedPointer<CapMapRecord> r(new CapMapRecord);
    r->capId = capId;
    r->sFrame = sFrame;
    r->eFrame = eFrame;
    r->tFrame = tFrame;
    r->fCount = fCount;
    r->hasTFrame = hasTFrame;
    r->capFileName = fileName(folder, capId, "cap");
    if (!QFileInfo::exists(r->capFileName)) {
        KX_LOG_WARN() << kSignature << "Unable to verify existence of" << r->capFileName;
        return {};
    }
    r->pfmdFileName = fileName(folder, capId, "pm");
    if (!QFileInfo::exists(r->pfmdFileName)) {
        KX_LOG_WARN() << kSignature << "Unable to verify existence of" << r->pfmdFileName;
        return {};
    }
    METADATA::RegularFile file;
    if (!file.open(r->pfmdFileName)) {
        KX_LOG_WARN() << kSignature << "Unable to open " << r->pfmdFileName << "to read pfmd for starting frame"
                      << sFrame << "!" << file.error();
        return {};
    }
    char record[KxMetaMap::kRecordLength];
    if (!readRecords(file, 0, 1, record)) {
        KX_LOG_WARN() << kSignature << "Unable to read starting frame" << sFrame
                      << "pfmd (per-frame_metadata) record in" << r->pfmdFileName;
        return {};
    }
    r->sFrameSBS = leWord(record, 0);
    // The low 20 bits hold the microseconds, up to 1048575 and so enough for 999999. The upper 12
    // bits are masked off because they would spoil time comparisons.
    r->sFrameUSBS = leWord(record, 1) & 0xFFFFFu;
    // Record numbers are relative to the capture: frames 100 to 199 put the last one at index 99.
    // This relies on eFrame not being below sFrame, which CreateMetaMap checks first. If the .pm
    // ends before that record, the end time reads as zero.
    if (!readRecords(file, uint64_t(eFrame) - sFrame, 1, record)) {
        KX_LOG_WARN() << kSignature << "Unable to read ending frame" << eFrame
                      << "pfmd (per-frame_metadata) record in" << r->pfmdFileName;
        return {};
    }
    r->eFrameSBS = leWord(record, 0);
    r->eFrameUSBS = leWord(record, 1) & 0xFFFFFu;
    return r;
}

// Turns metamap.txt into a map in three stages: the top-level values, then the list of captures,
// then one CapMapRecord for each listed id. Any refused value or unusable capture makes the whole
// result null, so no caller sees a partly filled map.
QSharedPointer<KxMetaMap> KxMetaMap::CreateMetaMap(const QString& folder)
{
    constexpr auto kSignature = "static QSharedPointer<KX_METAMAP::KxMetaMap> KX_METAMAP::KxMetaMap::CreateMetaMap(const QString&)";
    QSharedPointer<KxMetaMap> map(new KxMetaMap);
    map->folderPath = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
    const QString document = map->folderPath + QStringLiteral("metamap.txt");
    if (!QFileInfo::exists(document)) {
        KX_LOG_WARN() << kSignature << QStringLiteral("%1 does not exist!").arg(document);
        return {};
    }
    QByteArray bytes;
    if (!METADATA::readWholeRegularFile(document, kMaxDocumentBytes, bytes, kSignature))
        return {};
    QJsonParseError error {};
    const QJsonDocument json = QJsonDocument::fromJson(bytes, &error);
    if (json.isNull()) {
        KX_LOG_WARN()
            << kSignature
            << QStringLiteral("%1 has JSON Parse Error:%2!").arg(document, KX_LOG::errorName(error));
        return {};
    }
    // A document whose top level is not an object yields an empty one here, so each key below is
    // then treated as missing.
    const QJsonObject top = json.object();

    // Ids, frames and counts are never negative, and no count passes the frame limit.
    auto refused = [&](const char* key, int64_t value, const char* why) {
        // Logs the reason and returns a null map, so that code outside the lambdas can return the
        // call directly. The read lambda drops that result and reports through its bad flag
        // instead.
        KX_LOG_WARN() << kSignature << QStringLiteral("%1 refused: \"%2\" is %3 (%4)")
                                           .arg(document, QLatin1String(key))
                                           .arg(value)
                                           .arg(QLatin1String(why));
        return QSharedPointer<KxMetaMap>();
    };
    // A missing or unusable value becomes 0 without setting bad. bad is set but never cleared
    // here, so one test after a group of reads covers them all. That test must come before the
    // outputs are used, because a refused value is still stored.
    auto read = [&](const QJsonObject& o, const char* key, uint32_t& out, bool& bad, bool is_count = false) {
        const std::optional<int32_t> v = intValue(o, key);
        out = 0;
        if (!v)
            return;
        if (*v < 0) {
            refused(key, *v, "negative");
            bad = true;
        } else if (is_count && uint32_t(*v) > METADATA::kMaxFrames) {
            refused(key, *v, "more than the frame limit");
            bad = true;
        }
        out = uint32_t(*v);
    };
    bool bad = false;
    uint32_t start_cap = 0, end_cap = 0, tframes = 0;
    read(top, "start_cap", start_cap, bad);
    read(top, "end_cap", end_cap, bad);
    read(top, "tframes", tframes, bad, true);
    if (bad)
        return {};
    map->pSize = uint32_t(intValue(top, "psize").value_or(0));
    map->startCapId = start_cap;
    map->endCapId = end_cap;
    map->totalFrames = tframes;
    // -1 stands for "none" in both.
    const int32_t blen_value = intValue(top, "blen").value_or(-1);
    // A missing key and an explicit -1 mean the same from here on.
    const bool blen = blen_value != -1;
    const int32_t trigger_value = intValue(top, "trigger_cap").value_or(-1);
    const bool trigger_cap = trigger_value != -1;
    map->bLen = blen ? uint32_t(blen_value) : 0;
    map->triggerCapId = trigger_cap ? uint32_t(trigger_value) : 0;

    // A missing recmode, or one that is not a string, counts as "imem" and ends up as mode 0, as
    // does any unknown name.
    const QString mode = top.value(QLatin1String("recmode")).toString(QStringLiteral("imem"));
    if (mode == QLatin1String("basic")) {
        map->recMode = 1;
        // Without a trigger_cap the last capture stands in for it. This fallback is also what the
        // capture loop below tests when it fills in a trigger frame.
        map->triggerCapId = trigger_cap ? uint32_t(trigger_value) : end_cap;
        map->hasTriggerCap = true;
    } else if (mode == QLatin1String("broc")) {
        map->recMode = 2;
        // Only this mode insists on blen; the others accept a document without it.
        if (!blen) {
            KX_LOG_WARN() << kSignature
                          << QStringLiteral("%1 is missing %2 for a BROC PyrelLR recording!").arg(document, QStringLiteral("blen"));
            return {};
        }
        map->hasBLen = true;
    } else if (mode == QLatin1String("roc")) {
        map->recMode = 3;
    } else {
        map->recMode = 0;
    }

    // The captures' values first, each element checked in document order; a later element of an id
    // replaces an earlier one, so each listed capture's files are then opened once, however often
    // the document repeats it.
    struct Listed {
        uint32_t sframe = 0, eframe = 0, tFrame = 0, fcount = 0;
        bool hasTFrame = false;
    };
    // Sorted by id, so the files are opened in id order whatever order the document uses. If the
    // document has no "map" array, this stays empty and a map without captures is returned.
    QMap<uint32_t, Listed> listed;
    const QJsonValue list = top.value(QLatin1String("map"));
    if (list.isArray()) {
        for (const QJsonValue& element : list.toArray()) {
            const QJsonObject o = element.toObject();
            uint32_t name = 0, sframe = 0, eframe = 0, fcount = 0;
            read(o, "name", name, bad);
            read(o, "sframe", sframe, bad);
            read(o, "eframe", eframe, bad);
            read(o, "fcount", fcount, bad, true);
            if (bad)
                return {};
            // Later code subtracts sframe from eframe as unsigned numbers to find a record, so a
            // reversed range would give a huge index. Equal values are fine and mean a single
            // frame.
            if (eframe < sframe)
                return refused("eframe", eframe, qPrintable(QStringLiteral("below sframe %1").arg(sframe)));
            const std::optional<int32_t> tframe = intValue(o, "tframe");
            // A negative tframe means that the capture has no trigger frame; it is not refused
            // like the other values.
            bool hasTFrame = tframe && *tframe >= 0;
            uint32_t tFrame = hasTFrame ? uint32_t(*tframe) : 0;
            // A basic recording that names no trigger_cap uses its end_cap capture, and that
            // capture's last frame if tframe is missing too. For example, end_cap 7 and a capture
            // 7 ending at frame 999 give trigger frame 999.
            if (map->recMode == 1 && !trigger_cap && name == map->triggerCapId) {
                hasTFrame = true;
                if (!tframe) {
                    tFrame = eframe;
                    KX_LOG_WARN() << kSignature
                                  << QStringLiteral("%1 was missing %2 for a Basic PyrelLR recording, using %3: %4 frame: %5")
                                         .arg(document, QStringLiteral("trigger_cap"), QStringLiteral("end_cap"))
                                         .arg(end_cap)
                                         .arg(eframe);
                }
            }
            listed.insert(name, Listed { sframe, eframe, tFrame, fcount, hasTFrame });
        }
    }
    for (auto it = listed.cbegin(); it != listed.cend(); ++it) {
        const Listed& c = it.value();
        QSharedPointer<CapMapRecord> record
            = CapMapRecord::CreateCapMapRecord(it.key(), c.sframe, c.eframe, c.tFrame, c.fcount, c.hasTFrame, folder);
        // One capture without usable files fails the whole folder, so each entry in capRecords is
        // non-null.
        if (!record) {
            KX_LOG_ERROR() << kSignature << "Unable to create mapRecord for capId:" << it.key();
            return {};
        }
        map->capRecords.insert(it.key(), record);
    }
    // Keeps recently used readers open, so stepping through frames of the same captures does not
    // reopen their files.
    map->capLRUFiles = QSharedPointer<LruCache<QSharedPointer<kxRawFile>>>::create(kReaderCacheSize);
    return map;
}

// Lists the captures from startCapId to endCapId in rising id order, which is the order the frame
// and time searches rely on. Gaps are skipped and ids outside the range are left out: with start
// 2, end 5 and ids 1, 2, 4 and 7, the result is 2 and 4.
QList<QSharedPointer<CapMapRecord>> KxMetaMap::walk() const
{
    QList<QSharedPointer<CapMapRecord>> out;
    if (startCapId > endCapId)
        return out;
    for (auto it = capRecords.lowerBound(startCapId); it != capRecords.end() && it.key() <= endCapId; ++it)
        out.append(it.value());
    return out;
}

bool KxMetaMap::GetTotalFrames(uint32_t& total) const
{
    // This is the count stated in the document, not a sum over the captures, so the two can
    // differ.
    total = totalFrames;
    return true;
}

// Mode 1 starts at the trigger frame, modes 2 and 3 at the first frame of the start capture, and
// mode 0 has no playable frame. The outputs come in the opposite order to those of GetTriggerFrame
// and GetStartFrame; both are uint32_t, so swapping them would still compile.
bool KxMetaMap::GetFirstPlayableFrame(uint32_t& frame, uint32_t& capId) const
{
    constexpr auto kSignature = "bool KX_METAMAP::KxMetaMap::GetFirstPlayableFrame(uint32_t&, uint32_t&)";
    frame = kUnset;
    capId = 0;
    switch (recMode) {
    case 1:
        if (GetTriggerFrame(capId, frame))
            return true;
        KX_LOG_WARN() << kSignature << "This Basic PyrelLR recording is missing a trigger frame!";
        return false;
    case 2:
    case 3:
        if (GetStartFrame(capId, frame))
            return true;
        KX_LOG_WARN() << kSignature << "Unable to get the first frame of the recording!";
        return false;
    default:
        KX_LOG_INFO() << kSignature << "We don't support image memory CAP stacks at this time.";
        return false;
    }
}

bool KxMetaMap::GetStartFrame(uint32_t& capId, uint32_t& frame) const
{
    // Both outputs are set before the lookup, so a failure leaves 0 and kUnset. Id 0 can belong to
    // a real capture, so test the return value and not capId.
    capId = 0;
    frame = kUnset;
    const QSharedPointer<CapMapRecord> r = capRecords.value(startCapId);
    if (!r) {
        KX_LOG_WARN() << "bool KX_METAMAP::KxMetaMap::GetStartFrame(uint32_t&, uint32_t&)"
                      << "Unable to find capRecord for capId:" << startCapId << "!";
        return false;
    }
    capId = startCapId;
    frame = r->sFrame;
    return true;
}

bool KxMetaMap::GetEndFrame(uint32_t& capId, uint32_t& frame) const
{
    capId = 0;
    frame = kUnset;
    // value() gives a null pointer for an unknown id and adds nothing to the map. That happens
    // when the document's end_cap is not among its listed captures.
    const QSharedPointer<CapMapRecord> r = capRecords.value(endCapId);
    if (!r) {
        KX_LOG_WARN() << "bool KX_METAMAP::KxMetaMap::GetEndFrame(uint32_t&, uint32_t&)"
                      << "Unable to find capRecord for capId:" << endCapId << "!";
        return false;
    }
    capId = endCapId;
    frame = r->eFrame;
    return true;
}

bool KxMetaMap::GetTriggerFrame(uint32_t& capId, uint32_t& frame) const
{
    capId = 0;
    frame = kUnset;
    // CreateMetaMap sets this flag only for basic recordings. Even then the trigger capture must
    // be listed and have a trigger frame of its own, which the next test checks.
    if (!hasTriggerCap)
        return false;
    const QSharedPointer<CapMapRecord> r = capRecords.value(triggerCapId);
    if (!r || !r->hasTFrame)
        return false;
    capId = triggerCapId;
    frame = r->tFrame;
    return true;
}

// Finds the capture that holds an absolute frame and the frame's place inside it. Both ends of a
// range count: with sFrame 100 and eFrame 199, frame 199 gives relFrame 99. If ranges overlap, the
// capture with the lowest id wins. A miss leaves both outputs at 0, which is also a valid answer,
// so the return value decides.
bool KxMetaMap::GetCapIdUsingFrame(uint32_t absFrame, uint32_t& capId, uint32_t& relFrame) const
{
    capId = 0;
    relFrame = 0;
    for (const QSharedPointer<CapMapRecord>& r : walk()) {
        if (absFrame >= r->sFrame && absFrame <= r->eFrame) {
            capId = r->capId;
            relFrame = absFrame - r->sFrame;
            return true;
        }
    }
    return false;
}

// Returns the reader for the capture that holds the frame, taken from the cache when possible. The
// cache and its callers share one reader object per capture, so whatever one caller changes in it,
// another sees.
QSharedPointer<kxRawFile> KxMetaMap::GetCAPFileUsingFrame(uint32_t absFrame, uint32_t& capId, uint32_t& relFrame)
{
    constexpr auto kSignature = "QSharedPointer<kxRawFile> KX_METAMAP::KxMetaMap::GetCAPFileUsingFrame(uint32_t, uint32_t&, uint32_t&)";
    if (!GetCapIdUsingFrame(absFrame, capId, relFrame)) {
        KX_LOG_WARN() << kSignature << "Unable to locate frame" << absFrame << "in CAP stack.";
        return {};
    }
    const QSharedPointer<CapMapRecord> r = capRecords.value(capId);
    if (!r) {
        KX_LOG_WARN() << kSignature << "Unable to locate capId" << capId << "in CAP stack records.";
        return {};
    }
    if (QSharedPointer<kxRawFile> cached = capLRUFiles->object(capId))
        return cached;
    QSharedPointer<kxRawFile> reader(new kxRawFile(nullptr));
    // Only an opened reader enters the cache, so a failed open is tried again on the next call.
    // The reader is returned in that case as well, so a non-null result does not prove that the
    // file is open.
    if (reader->open(r->capFileName))
        capLRUFiles->insert(capId, reader);
    else
        KX_LOG_ERROR() << kSignature << "Unable to open the cap file:" << r->capFileName;
    return reader;
}

namespace {

// Shared by GetPFMDName and GetCAPName; field selects which stored path to return. The file is
// looked up again on each call because it may have gone since the map was built. If it has, the
// result is false but path still holds the expected name, whereas an unknown id leaves path empty.
bool nameOf(const QMap<uint32_t, QSharedPointer<CapMapRecord>>& records, uint32_t capId, QString& path,
    QString CapMapRecord::*field, const char* missing, const char* who)
{
    path.clear();
    const QSharedPointer<CapMapRecord> r = records.value(capId);
    if (!r) {
        KX_LOG_WARN() << who << missing << capId << "!";
        return false;
    }
    path = (*r).*field;
    if (QFileInfo::exists(path))
        return true;
    KX_LOG_WARN() << who << "Unable to verify existance of" << path << "for capId:" << capId << "!";
    return false;
}

} // namespace

bool KxMetaMap::GetPFMDName(uint32_t capId, QString& path) const
{
    return nameOf(capRecords, capId, path, &CapMapRecord::pfmdFileName, "Unable to find pm_metadata for capId:",
        "bool KX_METAMAP::KxMetaMap::GetPFMDName(uint32_t, QString&)");
}

bool KxMetaMap::GetCAPName(uint32_t capId, QString& path) const
{
    return nameOf(capRecords, capId, path, &CapMapRecord::capFileName, "Unable to find capRecord for capId:",
        "bool KX_METAMAP::KxMetaMap::GetCAPName(uint32_t, QString&)");
}

bool KxMetaMap::GetMetadataTXTName(uint32_t capId, QString& path) const
{
    constexpr auto kSignature = "bool KX_METAMAP::KxMetaMap::GetMetadataTXTName(uint32_t, QString&)";
    path.clear();
    if (folderPath.isEmpty()) {
        KX_LOG_WARN() << kSignature << "Unable to find metamap.txt filepath!";
        return false;
    }
    const QSharedPointer<CapMapRecord> r = capRecords.value(capId);
    if (!r) {
        KX_LOG_WARN() << kSignature << "Unable to find pm_metadata for capId:" << capId << "!";
        return false;
    }
    path = r->capFileName;
    // Searches from the end so that only the extension changes, even when a folder name contains
    // the same letters: /caps/0000042.cap becomes /caps/0000042.txt.
    const qsizetype at = path.lastIndexOf(QLatin1String("cap"));
    if (at >= 0)
        path.replace(at, 3, QStringLiteral("txt"));
    if (QFileInfo::exists(path))
        return true;
    KX_LOG_WARN() << kSignature << "Unable to verify existance of" << path << "for capId:" << capId << "!";
    return false;
}

bool KxMetaMap::GetPFMDOffset(uint32_t absFrame, uint32_t& capId, QString& pfmdPath, uint32_t& index) const
{
    pfmdPath.clear();
    index = 0;
    if (!GetCapIdUsingFrame(absFrame, capId, index) || !GetPFMDName(capId, pfmdPath))
        return false;
    // Cannot be null here, because GetPFMDName has just found the same id.
    const QSharedPointer<CapMapRecord> r = capRecords.value(capId);
    if (absFrame < r->sFrame || absFrame > r->eFrame) {
        KX_LOG_WARN() << "bool KX_METAMAP::KxMetaMap::GetPFMDOffset(uint32_t, uint32_t&, QString&, uint32_t&)"
                      << "absFrameNumber" << absFrame << "for capId:" << capId << "Not in sFrame:" << r->sFrame
                      << "to eFrame:" << r->eFrame << "Range!";
        return false;
    }
    index = absFrame - r->sFrame;
    return true;
}

// Reads the first fCount records of one capture. With append set they go after the bytes already
// in data, so calls for successive captures build one continuous block.
bool KxMetaMap::GetPFMD(uint32_t capId, bool append, QByteArray& data) const
{
    constexpr auto kSignature = "bool KX_METAMAP::KxMetaMap::GetPFMD(uint32_t, bool, QByteArray&)";
    if (!append)
        data.clear();
    const QSharedPointer<CapMapRecord> r = capRecords.value(capId);
    if (!r) {
        KX_LOG_WARN() << kSignature << "The capRecId:" << capId << "was not found in capRecords!";
        return false;
    }
    // Computed in 64 bits because the product of record length and frame count can pass the 32-bit
    // range.
    const uint64_t n = uint64_t(kRecordLength) * r->fCount;
    const qsizetype at = data.size();
    // The buffer grows before the file is opened, so after a failure data is already longer and
    // the added bytes hold nothing usable. Records beyond the end of a short file come back as
    // zeros and count as success.
    data.resize(at + qsizetype(n));
    METADATA::RegularFile file;
    if (!file.open(r->pfmdFileName)) {
        KX_LOG_WARN() << kSignature << "Unable to open " << r->pfmdFileName << "to read pfmd!" << file.error();
        return false;
    }
    if (!readRecords(file, 0, r->fCount, data.data() + at)) {
        KX_LOG_WARN() << kSignature << "Unable to read:" << r->pfmdFileName << "!" << file.error();
        return false;
    }
    return true;
}

// Returns one byte per frame, taken from the top byte of the word at bytes 8 to 11 of each record,
// or from its lowest byte when bigEndian is set. The array has totalFrames entries and belongs to
// the caller, who must free it with delete[]. The result is null if a .pm file cannot be read or
// the captures hold more frames than totalFrames.
uint8_t* KxMetaMap::GetPFMDEvents(bool bigEndian) const
{
    constexpr auto kSignature = "uint8_t* KX_METAMAP::KxMetaMap::GetPFMDEvents(bool)";
    // Starts as all zeros, so frames that no capture covers read as 0. At least one byte is
    // allocated, so an empty recording still gives a non-null result.
    std::unique_ptr<uint8_t[]> events(new uint8_t[std::max<uint32_t>(totalFrames, 1)]());
    // Bits 24-31 of the little-endian markers word, or of the word byte-swapped.
    const int byteInRecord = bigEndian ? 8 : 11;
    std::vector<char> block(std::size_t(kBlockRecords * kRecordLength));
    uint64_t index = 0;
    // Places are counted by adding up fCount in id order, not taken from sFrame: after a capture
    // of 100 frames, the next one starts at entry 100.
    for (const QSharedPointer<CapMapRecord>& r : walk()) {
        METADATA::RegularFile file;
        if (!file.open(r->pfmdFileName)) {
            KX_LOG_WARN() << kSignature << "Unable to open " << r->pfmdFileName << "to read pfmd!" << file.error();
            return nullptr;
        }
        // Must come before the copy, since the array has room for just totalFrames entries.
        if (index + r->fCount > totalFrames) {
            KX_LOG_WARN() << kSignature << "At frameIndex:" << (totalFrames - index) << "for capRecId:" << r->capId
                          << "exceeded expected totalFrames" << totalFrames
                          << "while processing pfmd (per-frame_metadata) record in" << r->pfmdFileName;
            return nullptr;
        }
        for (uint64_t k = 0; k < r->fCount; k += kBlockRecords) {
            // The last block may be shorter: 10000 frames are read as 4096, 4096 and 1808.
            const uint64_t n = std::min<uint64_t>(kBlockRecords, r->fCount - k);
            if (!readRecords(file, k, n, block.data())) {
                KX_LOG_WARN() << kSignature << "Unable to read frame" << (r->sFrame + k)
                              << "pfmd (per-frame_metadata) record in" << r->pfmdFileName;
                return nullptr;
            }
            for (uint64_t i = 0; i < n; ++i)
                events[index + k + i] = uint8_t(block[i * kRecordLength + byteInRecord]);
        }
        index += r->fCount;
    }
    // Gives up ownership only on success; on the earlier returns the unique_ptr frees the array.
    return events.release();
}

KxMetaMap::RecordCursor::RecordCursor() = default;
KxMetaMap::RecordCursor::~RecordCursor() = default;

// Drops both the file and the id, so the next GetRecords call has to open a file afresh.
void KxMetaMap::RecordCursor::reset()
{
    file.reset();
    capId = kUnset;
}

// Fills out with count records starting at absolute frame first, drawn from as many captures as
// the range touches, with zeros for frames that belong to none. A cursor keeps the last .pm file
// open between calls. It recognises a capture by id alone, so use one cursor with one map only.
// After a false result, out is only partly filled.
bool KxMetaMap::GetRecords(uint32_t first, uint32_t count, QByteArray& out, RecordCursor* cursor) const
{
    constexpr auto kSignature = "bool KX_METAMAP::KxMetaMap::GetRecords(uint32_t, uint32_t, QByteArray&)";
    // The caller's buffer is kept when it is large enough (a scan reads chunk after chunk into one);
    // every byte is written below, by a read or as zeros.
    out.resize(qsizetype(uint64_t(count) * kRecordLength));
    // In 64 bits, so that first + count cannot wrap.
    const uint64_t last = uint64_t(first) + count;  // exclusive
    // Frames below `next` have been read or zeroed.
    uint64_t next = first;
    auto zero = [&](uint64_t from, uint64_t to) {
        if (from < to)
            std::memset(out.data() + (from - first) * kRecordLength, 0, size_t((to - from) * kRecordLength));
    };
    for (const QSharedPointer<CapMapRecord>& r : walk()) {
        // The part of this capture that falls in the request, with an exclusive end. The 64-bit +
        // 1 turns the inclusive eFrame into that form without overflow.
        const uint64_t from = std::max<uint64_t>(first, r->sFrame);
        const uint64_t to = std::min<uint64_t>(last, uint64_t(r->eFrame) + 1);
        if (from >= to)
            continue;
        METADATA::RegularFile own;
        METADATA::RegularFile* file = &own;
        if (cursor && cursor->file && cursor->capId == r->capId && cursor->file->isOpen()) {
            file = cursor->file.get();
        } else {
            if (cursor) {
                if (!cursor->file)
                    cursor->file = std::make_unique<METADATA::RegularFile>();
                // Cleared before the open, so that a failed open cannot leave the cursor claiming
                // a capture whose file it no longer holds.
                cursor->capId = kUnset;
                file = cursor->file.get();
            }
            if (!file->open(r->pfmdFileName)) {
                KX_LOG_WARN() << kSignature << "Unable to open " << r->pfmdFileName << "to read pfmd!" << file->error();
                return false;
            }
            if (cursor)
                cursor->capId = r->capId;
        }
        // Fills the gap before this capture. With captures 0 to 94 and 100 to 199, a request for
        // 20 frames from 90 reads 90 to 94, zeroes 95 to 99 here and reads 100 to 109. When
        // captures touch or overlap, this does nothing.
        zero(next, from);
        if (!readRecords(*file, from - r->sFrame, to - from, out.data() + (from - first) * kRecordLength)) {
            KX_LOG_WARN() << kSignature << "Unable to read:" << r->pfmdFileName << "!" << file->error();
            // A file that failed once is not kept for reuse; the next call opens it again.
            if (cursor)
                cursor->reset();
            return false;
        }
        // max keeps next from moving back when a capture ends below frames already covered, which
        // would let a later zero() wipe records that were read.
        next = std::max(next, to);
    }
    // Covers the tail after the last capture, or the whole request if no capture matched.
    zero(next, last);
    return true;
}

// Finds the first frame taken at or after the given time, in two steps: the stored end times
// select a capture, then its records are scanned in order. A time before the recording therefore
// gives its first frame. This relies on times rising with capture id and with record number.
bool KxMetaMap::GetAbsFrameUsingTime(uint32_t secs, uint32_t usecs, uint32_t& capId, uint32_t& absFrame) const
{
    constexpr auto kSignature = "bool KX_METAMAP::KxMetaMap::GetAbsFrameUsingTime(uint32_t, uint32_t, uint32_t&, uint32_t&)";
    capId = 0;
    absFrame = 0;
    const QList<QSharedPointer<CapMapRecord>> records = walk();
    QSharedPointer<CapMapRecord> chosen;
    for (qsizetype i = 0; i < records.size() && !chosen; ++i) {
        const CapMapRecord& r = *records[i];
        if (r.eFrameSBS > secs || (r.eFrameSBS == secs && r.eFrameUSBS >= usecs))
            chosen = records[i];
        else if (r.eFrameSBS == secs && (r.capId == endCapId || i + 1 == records.size() || records[i + 1]->sFrameSBS != secs))
            chosen = records[i];
    }
    if (!chosen)
        return false;
    // Set before the scan, so capId names the selected capture even when no record matches and the
    // result is false.
    capId = chosen->capId;
    METADATA::RegularFile file;
    if (!file.open(chosen->pfmdFileName)) {
        KX_LOG_WARN() << kSignature << "Unable to open " << chosen->pfmdFileName << "to read pfmd for starting frame"
                      << chosen->sFrame << "!";
        return false;
    }
    std::vector<char> block(std::size_t(kBlockRecords * kRecordLength));
    for (uint64_t k = 0; k < chosen->fCount; k += kBlockRecords) {
        const uint64_t n = std::min<uint64_t>(kBlockRecords, chosen->fCount - k);
        if (!readRecords(file, k, n, block.data())) {
            KX_LOG_WARN() << kSignature << "Unable to read frame" << (chosen->sFrame + k) << "in" << chosen->pfmdFileName;
            return false;
        }
        for (uint64_t i = 0; i < n; ++i) {
            const char* record = block.data() + i * kRecordLength;
            const uint32_t s = leWord(record, 0);
            const uint32_t us = leWord(record, 1) & 0xFFFFFu;
            // Microseconds matter only when the seconds are equal. For a request of 10 s 900 us, a
            // record at 11 s 0 us matches, while one at 10 s 899 us does not.
            if (s > secs || (s == secs && us >= usecs)) {
                // k is the start of the block and i the place within it: sFrame 5000, k 4096 and i
                // 4 give frame 9100.
                absFrame = uint32_t(chosen->sFrame + k + i);
                KX_LOG_DEBUG() << kSignature << "Matching absFrameNumFound:" << absFrame << "In CAP:" << chosen->capFileName
                               << "(MATCH REQUEST: timeInSecs:" << secs << "timeInUSecs:" << usecs << ")"
                               << "sFrameSBS:" << chosen->sFrameSBS << "sFrameUSBS:" << chosen->sFrameUSBS
                               << "eFrameSBS:" << chosen->eFrameSBS << "eFrameUSBS:" << chosen->eFrameUSBS;
                return true;
            }
        }
    }
    return false;
}

}  // namespace KX_METAMAP
