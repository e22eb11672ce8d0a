#pragma once

// The metadata of a long recording: the metadata widget whose frame numbers are absolute frames of
// the whole recording. Frame count, start, end and trigger come from the folder's frame map; the
// per-frame records and times of a frame come from the ".pm" of the capture that holds it. Record
// and frame numbers are the same (the absolute frame). GUI thread only.

#include "KxMetaMap.h"
#include "PlaybackMetaInfo.h"

#include <QSharedPointer>

class PlaybackMetaInfoZZLR : public PlaybackMetaInfo {
    Q_OBJECT

public:
    explicit PlaybackMetaInfoZZLR(QWidget* parent = nullptr);
    ~PlaybackMetaInfoZZLR() override;

    // Keeps the map and loads the metadata text and per-frame file of its first playable capture;
    // false (keeping an earlier map) for a null map.
    bool installMetaMap(QSharedPointer<KX_METAMAP::KxMetaMap> map);
    QSharedPointer<KX_METAMAP::KxMetaMap> installedMetaMap() const { return metaMap; }

    uint32_t getStartFrame() override;
    uint32_t getEndFrame() override;
    uint32_t getTriggerFrame() override;
    uint32_t getFrameCount() override;
    uint8_t* getRawEventFlags(int pfmd_len, bool bigEndian) override;
    QByteArray* getRawPFMD(uint32_t absFrameNum, bool bigEndian) override;
    uint32_t getPfmdTime(uint32_t absFrameNum, uint32_t& usec, int pfmd_len) override;
    bool getPfmdTimeStr(uint32_t absFrameNum, QString& text, int pfmd_len) override;
    uint32_t findFrame(uint32_t time_sec, uint32_t time_usec, int pfmd_len) override;
    void setMetadataFile(const QString& path) override;

    uint32_t recordOfFrame(uint32_t frame) override { return frame; }
    uint32_t frameOfRecord(uint32_t record) override { return record; }

private:
    QSharedPointer<KX_METAMAP::KxMetaMap> metaMap;
};
