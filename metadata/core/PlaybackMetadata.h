#pragma once

// The metadata of one capture that is played back or reviewed: the groups of its metadata text,
// its per-frame metadata (a ".pm" file of fixed-length records, or the frames of the metadata XML
// document) and, on demand, a capture record rebuilt from the groups.
//
// GUI-free. The widget PlaybackMetaInfo shows it and forwards to it; the ten virtual operations are
// overridden by the long-record variant, and the base implementations call each other through the
// virtual functions as that variant expects.
//
// Files may come from anywhere: every read is bounded (see RegularFile.h), and a bad file gives a
// log line, never a crash.

#include "KxSaverTypes.h"
#include "MetadataText.h"
#include "PerFrameXml.h"
#include "pm_metadata.h"

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace METADATA {

class PlaybackMetadata {
public:
    PlaybackMetadata();
    virtual ~PlaybackMetadata();
    PlaybackMetadata(const PlaybackMetadata&) = delete;
    PlaybackMetadata& operator=(const PlaybackMetadata&) = delete;

    // The generation of the camera window that owns this object, when one does; consulted by
    // isVardo() while no groups are loaded.
    void setParentGeneration(std::function<std::optional<bool>()> generation);

    // ---- the ten virtual operations, in slot order
    virtual uint32_t getStartFrame();
    virtual uint32_t getEndFrame();
    virtual uint32_t getTriggerFrame();
    virtual uint32_t getFrameCount();
    // One event byte per frame (bits 24-31 of each record's markers word), getFrameCount() bytes;
    // frames past the file's records give 0. Null without a file, without frames, for an empty
    // file, a refused file or a record length other than 32 or 64 (0 = getPfmdLength()).
    virtual uint8_t* getRawEventFlags(int pfmd_len, bool bigEndian);
    // Record frame_num of the per-frame file (getPfmdLength() bytes, words 0-3 in host order when
    // bigEndian); a frame past the end gives zeros. Null without a file or when it cannot be read.
    virtual QByteArray* getRawPFMD(uint32_t frame_num, bool bigEndian);
    virtual uint32_t getPfmdTime(uint32_t frame, uint32_t& usec, int pfmd_len);
    virtual bool getPfmdTimeStr(uint32_t frame, QString& text, int pfmd_len);
    virtual uint32_t findFrame(uint32_t time_sec, uint32_t time_usec, int pfmd_len);
    // Reads the metadata text file (at most 1 MiB, regular files only) into the groups; a missing
    // or refused file leaves no groups.
    virtual void setMetadataFile(const QString& path);

    // ---- metadata text
    bool saveMetadataFile(const QString& path);
    // The bytes read by the last setMetadataFile, shown as they are when at least one group was
    // read; empty otherwise.
    const QByteArray& metadataText() const { return text; }
    const MetadataGroups& getGroups() const { return groups; }
    bool hasGroups() const { return !groups.isEmpty(); }

    // ---- group access
    QVariant getGroupValue(const QString& group, const QString& key) const;
    QVariant getExportValue(const QString& key) const;
    void setGroupValue(const QString& group, const QString& key, const QVariant& value);
    bool hasExport() const;
    void clearExport();
    void setUseExportValues(bool on) { useExportValues = on; }
    bool getUseExportValues() const { return useExportValues; }

    void setExportStartFrame(int frame);
    void setExportEndFrame(int frame);
    void setExportFrameCount(int count);
    void setExportCodec(KX_SAVER::STREAM_TYPE type);
    void setExportComment(const QString& comment);

    // ---- getters
    QString getCameraName() const;
    QString getMake() const;
    QString getModel() const;
    QString getMacAddress() const;
    QString getSoftwareVersion() const;
    uint32_t getSensorType() const;
    bool isColor() const;
    bool isVardo() const;
    QString getSensorOptions() const;
    uint32_t getBinning() const;
    QString getComment() const;
    QString getTimeStampText() const;
    uint32_t getTimeStamp(uint32_t& usec) const;
    QString getBitModeText() const;
    uint8_t getConvertedBitMode() const;
    uint32_t getWidth() const;
    uint32_t getHeight() const;
    uint32_t getRoiX() const;
    uint32_t getRoiY() const;
    uint32_t getShutterSpeed() const;
    uint32_t getFps() const;
    uint32_t getSensorGain() const;
    bool isRaw() const;
    uint32_t getRedBalance() const;
    uint32_t getGreenBalance() const;
    uint32_t getBlueBalance() const;
    bool getColorMatrix(double m[3][4]) const;
    bool isUnityMatrix() const;
    bool hasPfmd() const;
    uint32_t getPfmdLength() const;
    // The byte order of the per-frame records: once a record length is installed, 32-byte records
    // are big-endian and 64-byte records little-endian; before that the generation decides.
    bool recordsBigEndian() const;
    const QString& getRawMetadataFileName() const { return rawMetadataFileName; }

    // Camera time text YY:DDD:HH:MM:SS.UUUUUU to seconds (microseconds to usec). Text without
    // exactly five ":"-separated parts logs an error and gives 0 with usec unchanged; a fifth part
    // without "." gives 0 microseconds.
    uint32_t stringToSBS(const QString& text, uint32_t& usec) const;
    // The text form of a camera time.
    static QString cameraTimeText(uint32_t seconds, uint32_t usec);

    // ---- per-frame metadata
    bool isXmlLoaded() const { return xmlLoaded; }
    const PerFrameXml& xmlFrames() const { return xml; }
    void setXmlMetadataFile(const QString& path);
    void setRawMetadataFile(const QString& path, int pfmd_len);
    bool buildRawData(const QString& path, int pfmd_len);
    // The whole per-frame file, read once (at most kMaxFrames records). Null without a file.
    const QByteArray* getRawBuffer();
    uint32_t findFrameByTime(const QString& text);
    // The per-frame line of a frame, from the XML document ("No per frame metadata" without one).
    QString frameMetadataLine(int frame) const;

    // ---- capture record
    // Builds the 648-byte record from the groups once; it stays null (with an error line) for
    // processed frames of a colour sensor, which cannot be described by one.
    void recoverPmMetadata();
    const pm_metadata_type* getPmMetadata() const { return pm_metadata.get(); }

protected:
    // The record length an operation uses: the argument when non-zero, else getPfmdLength();
    // none (with a line after `who`) for anything but 32 and 64.
    std::optional<uint32_t> recordLength(int pfmd_len, const char* who) const;

private:
    uint32_t unsignedValue(const QString& group, const QString& key) const;
    uint32_t exportAwareValue(const QString& key) const;
    QString textValue(const QString& group, const QString& key) const;
    bool matrixRow(const QString& key, int32_t out[3]) const;

    MetadataGroups groups;
    QByteArray text;
    PerFrameXml xml;
    bool xmlLoaded = false;
    QString rawMetadataFileName;
    QByteArray rawData;
    bool useExportValues = true;
    uint32_t pfmd_len = 0;
    std::unique_ptr<pm_metadata_type> pm_metadata;
    std::function<std::optional<bool>()> parentGeneration;
};

}  // namespace METADATA
