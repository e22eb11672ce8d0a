// The metadata widget of a long recording.

#include "PlaybackMetaInfoZZLR.h"

#include "Logger.h"
#include "RegularFile.h"

#include <QtEndian>

#include <memory>

// Answers questions about a recording spread over several captures by asking a shared frame map,
// then reading the file of the capture that holds the frame. installMetaMap has to come first:
// without a map the frame getters return 0 and the record lookups fail. The map turns an absolute
// frame into a capture id, and the id into a file name. The time lookups may swap the per-frame
// file loaded in the base class, so which file is loaded depends on the last frame asked for.
PlaybackMetaInfoZZLR::PlaybackMetaInfoZZLR(QWidget* parent)
    : PlaybackMetaInfo(parent)
{
}

PlaybackMetaInfoZZLR::~PlaybackMetaInfoZZLR()
{
    // Drops this widget's share of the map; the map itself lives on while another shared pointer
    // holds it.
    metaMap.reset();
}

bool PlaybackMetaInfoZZLR::installMetaMap(QSharedPointer<KX_METAMAP::KxMetaMap> map)
{
    constexpr auto kSignature = "bool PlaybackMetaInfoZZLR::installMetaMap(QSharedPointer<KX_METAMAP::KxMetaMap>)";
    if (!map) {
        KX_LOG_WARN() << kSignature << "The metamap.txt object was null!";
        return false;
    }
    // Stored before the lookups because setMetadataFile, called below, reads metaMap to rewrite
    // frame numbers. A map without a playable frame therefore stays installed although the result
    // is false.
    metaMap = map;
    uint32_t frame = 0, capId = 0;
    if (!metaMap->GetFirstPlayableFrame(frame, capId)) {
        KX_LOG_WARN() << kSignature << "Unable to get the first playable frame information!";
        return false;
    }
    QString name;
    // The two files are independent: a missing name skips that file, and the result is still true.
    if (metaMap->GetMetadataTXTName(capId, name))
        setMetadataFile(name);
    if (metaMap->GetPFMDName(capId, name))
        setRawMetadataFile(name, int(KX_METAMAP::KxMetaMap::kRecordLength));
    return true;
}

uint32_t PlaybackMetaInfoZZLR::getFrameCount()
{
    // 0xFFFFFFFF stands for "unknown", so a lookup that succeeds with that value still counts as a
    // failure and gives 0.
    uint32_t total = 0xFFFFFFFF;
    if (metaMap && metaMap->GetTotalFrames(total) && total != 0xFFFFFFFF)
        return total;
    KX_LOG_WARN() << "virtual uint32_t PlaybackMetaInfoZZLR::getFrameCount()" << "Unable to determine frame count.";
    return 0;
}

uint32_t PlaybackMetaInfoZZLR::getStartFrame()
{
    uint32_t capId = 0, frame = 0;
    // Frame 0 can also be a real start, so the warning below is what tells a failed lookup apart.
    if (metaMap && metaMap->GetStartFrame(capId, frame))
        return frame;
    KX_LOG_WARN() << "virtual uint32_t PlaybackMetaInfoZZLR::getStartFrame()" << "Unable to determine starting frame.";
    return 0;
}

uint32_t PlaybackMetaInfoZZLR::getEndFrame()
{
    uint32_t capId = 0, frame = 0;
    if (metaMap && metaMap->GetEndFrame(capId, frame))
        return frame;
    KX_LOG_WARN() << "virtual uint32_t PlaybackMetaInfoZZLR::getEndFrame()" << "Unable to determine ending frame.";
    return 0;
}

uint32_t PlaybackMetaInfoZZLR::getTriggerFrame()
{
    uint32_t capId = 0, frame = 0;
    if (metaMap && metaMap->GetTriggerFrame(capId, frame))
        return frame;
    // Without a trigger the recording's start frame stands in, which in turn is 0 when there is no
    // map.
    return getStartFrame();
}

// Returns a newly allocated record that the caller must delete, or null when the frame can't be
// located or its file can't be opened or read.
QByteArray* PlaybackMetaInfoZZLR::getRawPFMD(uint32_t absFrameNum, bool bigEndian)
{
    constexpr auto kSignature = "virtual QByteArray* PlaybackMetaInfoZZLR::getRawPFMD(uint32_t, bool)";
    const uint32_t count = getFrameCount();
    // This is logged but does not stop the call; the map lookup below decides whether the frame
    // exists.
    if (absFrameNum >= count)
        KX_LOG_DEBUG() << kSignature << "absFrameNum:" << absFrameNum << "is bigger than count:" << count;
    const uint32_t length = getPfmdLength();
    uint32_t capId = 0, index = 0;
    QString path;
    if (!metaMap || !metaMap->GetPFMDOffset(absFrameNum, capId, path, index))
        return nullptr;
    METADATA::RegularFile file;
    if (!file.open(path)) {
        KX_LOG_DEBUG() << kSignature << "Unable to open:" << path << ", err:" << file.error();
        return nullptr;
    }
    auto record = std::make_unique<QByteArray>(qsizetype(length), '\0');
    // A record past the end of a short file reads as zeros.
    if (file.readAt(record->data(), length, int64_t(index) * length) < 0) {
        KX_LOG_ERROR() << kSignature << "Error reading the file:" << file.error();
        return nullptr;
    }
    if (bigEndian) {
        // Swaps the first four 32-bit words, 16 bytes, and leaves the rest as stored. Bytes 01 02
        // 03 04 become 04 03 02 01 on any host.
        for (int w = 0; w < 4; ++w) {
            char* p = record->data() + 4 * w;
            qToBigEndian(qFromLittleEndian<uint32_t>(p), p);
        }
    }
    return record.release();
}

uint32_t PlaybackMetaInfoZZLR::getPfmdTime(uint32_t absFrameNum, uint32_t& usec, int pfmd_len)
{
    constexpr auto kSignature = "virtual uint32_t PlaybackMetaInfoZZLR::getPfmdTime(uint32_t, uint32_t&, int)";
    // Cleared before the checks, so a failed call leaves both seconds and microseconds at 0.
    usec = 0;
    if (!metaMap) {
        KX_LOG_ERROR() << kSignature << "Unexpected null PyrelLR metamap object!";
        return 0;
    }
    uint32_t capId = 0, rel = 0;
    if (!metaMap->GetCapIdUsingFrame(absFrameNum, capId, rel)) {
        KX_LOG_ERROR() << kSignature << "Unable to locate absFrameNum:" << absFrameNum << "in CAP stack!";
        return 0;
    }
    QString name;
    if (!metaMap->GetPFMDName(capId, name))
        return 0;
    // Reloads when the frame lies in another capture than the loaded file; neighbouring frames of
    // one capture reuse it. The current record length is passed on to the new file.
    if (name != getRawMetadataFileName())
        setRawMetadataFile(name, int(getPfmdLength()));
    return PlaybackMetaInfo::getPfmdTime(absFrameNum, usec, pfmd_len);
}

bool PlaybackMetaInfoZZLR::getPfmdTimeStr(uint32_t absFrameNum, QString& text, int pfmd_len)
{
    constexpr auto kSignature = "virtual bool PlaybackMetaInfoZZLR::getPfmdTimeStr(uint32_t, QString&, int)";
    text.clear();
    if (!metaMap) {
        KX_LOG_ERROR() << kSignature << "Unexpected null PyrelLR metamap object!";
        return false;
    }
    uint32_t capId = 0, rel = 0;
    if (!metaMap->GetCapIdUsingFrame(absFrameNum, capId, rel)) {
        KX_LOG_ERROR() << kSignature << "Unable to locate absFrameNum:" << absFrameNum << "in CAP stack!";
        return false;
    }
    QString name;
    if (!metaMap->GetPFMDName(capId, name))
        return false;
    // The same switch of file as in getPfmdTime, needed before the base class formats the time.
    if (name != getRawMetadataFileName())
        setRawMetadataFile(name, int(getPfmdLength()));
    return PlaybackMetaInfo::getPfmdTimeStr(absFrameNum, text, pfmd_len);
}

uint8_t* PlaybackMetaInfoZZLR::getRawEventFlags(int, bool bigEndian)
{
    constexpr auto kSignature = "virtual uint8_t* PlaybackMetaInfoZZLR::getRawEventFlags(int, bool)";
    if (getRawMetadataFileName().isEmpty())
        return nullptr;
    if (getFrameCount() == 0) {
        KX_LOG_DEBUG() << kSignature << "No frames!";
        return nullptr;
    }
    if (!metaMap) {
        KX_LOG_DEBUG() << kSignature << "No Metamap object exists!";
        return nullptr;
    }
    // The records of a long recording are 64-byte little-endian ones: the installed length decides.
    if (getPfmdLength() != 0)
        bigEndian = recordsBigEndian();
    uint8_t* events = metaMap->GetPFMDEvents(bigEndian);
    if (!events)
        KX_LOG_DEBUG() << kSignature << "Unable to read PFMD events!";
    return events;
}

uint32_t PlaybackMetaInfoZZLR::findFrame(uint32_t time_sec, uint32_t time_usec, int)
{
    if (!metaMap)
        return 0;
    // Stays 0 unless the map writes a frame, so 0 can mean either frame 0 or no match.
    uint32_t capId = 0, frame = 0;
    if (metaMap->GetAbsFrameUsingTime(time_sec, time_usec, capId, frame))
        KX_LOG_DEBUG() << "virtual uint32_t PlaybackMetaInfoZZLR::findFrame(uint32_t, uint32_t, int)" << "Found Frame:"
                       << frame << "in capId:" << capId << "Matching time_sec:" << time_sec << "time_usec:" << time_usec;
    return frame;
}

void PlaybackMetaInfoZZLR::setMetadataFile(const QString& path)
{
    // The base class has to load the text first, since the loop below replaces values in the
    // groups it produced.
    PlaybackMetaInfo::setMetadataFile(path);
    if (!metaMap || !metadata().hasGroups())
        return;
    // The recording's frame range replaces the capture's own, in whichever group it stands.
    uint32_t capId = 0, frame = 0;
    const bool start = metaMap->GetStartFrame(capId, frame);
    // The same variable receives three lookups, so each result is copied out before the next call
    // overwrites it.
    const uint32_t start_frame = frame;
    const bool end = metaMap->GetEndFrame(capId, frame);
    const uint32_t end_frame = frame;
    uint32_t total = 0;
    const bool count = metaMap->GetTotalFrames(total);
    const bool trigger = metaMap->GetTriggerFrame(capId, frame);
    const uint32_t trigger_frame = frame;
    // Iterates over a copy, because setGroupValue changes the live groups during the loop.
    const METADATA::MetadataGroups groups = metadata().getGroups();
    for (auto g = groups.cbegin(); g != groups.cend(); ++g) {
        for (auto k = g->cbegin(); k != g->cend(); ++k) {
            // Rewrites keys that are already there and adds none. With a recording start of 5000,
            // a capture's start_frame of 0 becomes 5000; if the lookup failed, the capture's own
            // value stays.
            if (start && k.key() == QLatin1String("start_frame"))
                setGroupValue(g.key(), k.key(), start_frame);
            else if (end && k.key() == QLatin1String("end_frame"))
                setGroupValue(g.key(), k.key(), end_frame);
            else if (count && k.key() == QLatin1String("frame_count"))
                setGroupValue(g.key(), k.key(), total);
            else if (trigger && k.key() == QLatin1String("trigger_frame"))
                setGroupValue(g.key(), k.key(), trigger_frame);
        }
    }
}

#include "moc_PlaybackMetaInfoZZLR.cpp"
