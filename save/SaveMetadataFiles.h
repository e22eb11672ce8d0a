#pragma once

// The metadata files of a save, written beside its frames: the metadata text (the capture record as
// text plus the save's codec lines), the X_CFG record, the per-frame metadata records as received
// from the camera and the XML metadata document, converted in a thread of its own by RawToXML.
// The saver forwards its savePartitionMetadata and saveRawMetadata here with its current settings.

#include "KxSaverTypes.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>

#include <cstdint>
#include <vector>

#include "pm_metadata.h"
#include "tvk_video_types.h"

class QThread;
class RawToXML;

// What the metadata files take from the save.
struct MetadataFileSettings {
    QString destPath;        // the output file, or the folder (with its trailing '/') of a stack
    QString fileExtension;   // the output's extension without '.', e.g. "avi"
    KX_SAVER::STREAM_TYPE streamType = KX_SAVER::UNKNOWN;
    KX_SAVER::IMAGE_TYPE imageInputType = KX_SAVER::JPEG;
    uint32_t clipStart = 0;
    uint32_t frameCount = 0;
    bool saveMetadataCfg = false;  // the X_CFG record
    bool savePfmd = false;         // the per-frame metadata file
    bool createXml = false;        // the XML document
    uint32_t h264Speed = 0;
    uint32_t h264Quality = 0;
    bool h264AllKeyframes = false;
    // A save of one image written beside the folder name (a single JPEG): the image's file. Its
    // metadata files take the image's name with their own extensions.
    QString frameFile;
};

class SaveMetadataFiles : public QObject {
    Q_OBJECT

public:
    explicit SaveMetadataFiles(QObject* parent = nullptr);
    // Waits for conversions still running, so that no converter outlives the saver's files.
    ~SaveMetadataFiles() override;

    void configure(const MetadataFileSettings& settings) { current = settings; }
    const MetadataFileSettings& settings() const { return current; }

    // The metadata text of a 648-byte capture record for the frames firstFrame..lastFrame, followed
    // by the codec lines of the output type; empty on failure (logged).
    QString metadataToText(QByteArray* capture, KX_SAVER::STREAM_TYPE type, KX_SAVER::IMAGE_TYPE imageType,
                           uint32_t firstFrame, uint32_t lastFrame, const VIDEO_GAINS* gains) const;

    // Writes the metadata text and, with saveMetadataCfg, the X_CFG record. Gains all 0xFFFFFFFF
    // mean none. True when everything wanted was written.
    bool savePartitionMetadata(QByteArray* capture, uint32_t red, uint32_t green, uint32_t blue);

    // Writes the per-frame metadata file (with savePfmd) and, given a capture record and createXml,
    // starts the XML conversion. False only when the per-frame file could not be written.
    bool saveRawMetadata(const QByteArray* perFrame, const pm_metadata_type* capture, uint32_t red, uint32_t green,
                         uint32_t blue);

    // A save that ended early: the metadata files written for it (under the current settings'
    // names) describe the first `frames` frames of its range, those its output holds, instead of
    // all it asked for; with none they are removed. The X_CFG record names no range and stays.
    // Waits (bounded) for the XML conversions still running, which read the per-frame file.
    void describeSavedFrames(uint32_t frames);
    // Forgets which files were written (a new save).
    void forgetWrittenFiles();

    // File names of the current settings.
    QString metadataTextPath() const;
    QString metadataCfgPath() const;
    QString perFrameMetadataPath() const;
    QString xmlDocumentPath() const;

    // The last metadata file that could not be written and why (empty after a call that wrote all
    // it was asked to).
    QString failedPath() const { return failed_path; }
    QString failureReason() const { return failure_reason; }

    // The latest conversion while it runs (null afterwards).
    RawToXML* currentConverter() const { return converter.data(); }
    // Conversions whose threads have not ended yet.
    int runningConversions();

public slots:
    // Forgets the converter that sent finished when it is still the latest one.
    void cleanUpConversion();

private:
    // Replaces path with the bytes; false (logged after fn) when it cannot be opened or written whole.
    bool writeFile(const char* fn, const QString& path, const char* data, qint64 size) const;

    // Waits for every conversion thread; false when one has not ended within the bound.
    bool waitForConversions();
    // Starts converting pmPath into xmlPath for first..last on a thread of its own.
    void startConversion(const QString& pmPath, const QString& xmlPath, const pm_metadata_type& capture,
                         uint32_t first, uint32_t last, uint32_t red, uint32_t green, uint32_t blue);

    MetadataFileSettings current;
    // What the last save's files were written from, so that a save ending early can describe the
    // frames it saved.
    struct Written {
        QString textPath;          // the metadata text, when written
        QByteArray capture;        // its capture record
        uint32_t gains[3] = {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu};
        QString pmPath;            // the per-frame file, when written
        QString xmlPath;           // the XML document, when its conversion was started
        pm_metadata_type xmlCapture{};
        uint32_t xmlGains[3] = {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu};
        QString cfgPath;           // the X_CFG record, when written
    } written;
    mutable QString failed_path;
    mutable QString failure_reason;
    QPointer<RawToXML> converter;
    std::vector<QPointer<QThread>> threads;
};
