#pragma once

// The saver base: the state of one save (output type, image types, frame range, names, H.264 and
// metadata options), the output folder or file of a save, the name of every frame and metadata
// file, the frame writers (image files, the CAP file, the AVI or MP4 writer) and the conversions
// between output types, image types, file extensions and the camera's stream-format codes.
//
// The static names and conversions are GUI-free (library selvane_save, which the stream library
// links); the rest of the class lives in the save engine library. The saver has no lock of its
// own: its owner serialises the writers (SaveVideo's writerMutex).

#include "KxSaveParams.h"
#include "KxSaverTypes.h"
#include "SourceText.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class QFile;

namespace SAVE_PACKED {
class PackedStreamOutput;
}
class SaveMetadataFiles;
struct pm_metadata_type;

namespace TVK_VIDEO {
class KxVideoStream;
class KxDurations;
class KxImage;
}

class KxSaver : public QObject {
    Q_OBJECT

public:
    explicit KxSaver(QObject* parent = nullptr);
    ~KxSaver() override;

    // ---- static names and conversions (GUI-free) ----
    // "GIGE_STREAM_FORMAT_JPEG" for 1, ... ; "UNKNOWN GIGE_STREAM_FORMAT VALUE" for any value that
    // names no format.
    static QString cameraStreamFormatToQString(uint32_t format);
    // The caption ("JPG Stack", ...; "Unknown"), as "Video Stream[<caption>]" when decorated.
    static QString streamTypeToQString(KX_SAVER::STREAM_TYPE type, bool decorated = false);
    // "Video Stream Image[JPEG]" ...; "Video Stream Image[NO_IMAGE]" for anything else.
    static QString imageTypeToQString(KX_SAVER::IMAGE_TYPE type);
    static KX_SAVER::IMAGE_TYPE fileExtToImageType(const QString& ext);
    static KX_SAVER::STREAM_TYPE fileExtToStreamType(const QString& ext);
    static uint32_t streamTypeToCameraStreamType(KX_SAVER::STREAM_TYPE type, bool raw);
    static uint32_t imageTypeToCameraImageType(KX_SAVER::STREAM_TYPE st, KX_SAVER::IMAGE_TYPE it, bool raw);
    static KX_SAVER::STREAM_TYPE cameraStreamTypeToStreamType(uint32_t code);
    static bool isImageStackType(KX_SAVER::STREAM_TYPE t) { return t >= KX_SAVER::JPG_STACK && t <= KX_SAVER::DNG_STACK; }
    static bool isVideoStreamType(KX_SAVER::STREAM_TYPE t)
    {
        return t == KX_SAVER::AVI || t == KX_SAVER::MP4 || t == KX_SAVER::DUZ_PACKED;
    }
    static bool isMP4Type(KX_SAVER::STREAM_TYPE t) { return t == KX_SAVER::MP4; }
    static bool isCapPartitionType(KX_SAVER::STREAM_TYPE t) { return t == KX_SAVER::CAP_PARTITION; }
    static bool isNullSeqNumber(uint32_t seq) { return seq == 0; }
    static bool isReservedSeqNumber(uint32_t seq) { return seq >= 0xFFFFFFFCu; }
    // Single-file types: AVI, MP4, CAP (Partition), DUZ Packed.
    static bool isSingleFileType(KX_SAVER::STREAM_TYPE t)
    {
        return isVideoStreamType(t) || t == KX_SAVER::CAP_PARTITION;
    }
    // A camera name or tag made safe for a path element: '/', '\\', NUL and control characters
    // become '_'; "." and ".." become empty. Every other text is unchanged.
    static QString sanitizeNameElement(const QString& text);
    // True when quality is 10 or more; below, logs the warning and, with showBox, shows the "JPEG
    // Quality Warning" box.
    static bool verifyJpegQuality(const char* caller, const char* name, uint32_t quality, bool showBox);

    // ---- set-up ----
    int configure(const KX_SAVER::SAVE_PARAMS& p);
    void setPath(const QString& path);
    void setFileExtension(KX_SAVER::STREAM_TYPE t);
    bool setStreamType(KX_SAVER::STREAM_TYPE t, KX_SAVER::IMAGE_TYPE in, KX_SAVER::IMAGE_TYPE out);
    // 0, or -1 (no free name, a name that leaves basePath, or the folder cannot be created).
    int createDestPath();
    // 0; NameTaken when the name is taken and nothing in it can change (no counter in it):
    // getTakenName names the file, getTakenBy what holds the name, and nothing is written over;
    // or 13 (no folder, no free name within the rounds, or a name that leaves basePath).
    int createFilePath();
    // createFilePath's result for a taken name that cannot change (an errno value, so that a
    // caller which shows it as a system error still tells the truth).
    static constexpr int NameTaken = EEXIST;
    QString getTakenName() const { return takenName; }
    QString getTakenBy() const { return takenBy; }
    // What the operator reads of a NameTaken set-up (and its English form for the log).
    KX_LOG::UserText nameTakenText() const;
    void buildFileName(QString& name, uint32_t frame, bool retry);
    void createSubFolders();
    QString getComment() const;
    void reset();
    void setH264Quality(uint32_t q);
    void setH264Speed(uint32_t s);
    void setH264AllKeyframes(bool on) { h264AllKeyframes = on; }
    void setSaveMetadataCfg(bool on) { saveMetadataCfg = on; }

    // ---- frame writers ----
    bool saveToStream(const uint8_t* data, uint32_t len, uint32_t seq, bool retry);
    // One frame of a DUZ_PACKED save, seq counted from the save's first frame (a playback save's
    // frames; a camera save goes through the stream's own sequence numbers).
    bool saveToPackedStream(const uint8_t* data, uint32_t len, uint32_t seq, bool retry)
    {
        uint32_t placeSeq = 0;
        return saveToPackedStream(data, len, seq, retry, placeSeq);
    }
    // Creates the packed stream of a DUZ_PACKED save from the capture record's bytes (empty or of
    // another size: no record): 0, createFilePath's non-zero result, or 14.
    virtual int preparePackedWriter(const QByteArray& metadata);
    virtual int prepareStreamWriter();
    bool closeStreamWriter();
    // Ends the output: closes the CAP file or the writer. False when that close failed or left
    // the output incomplete (last_err_msg then names it).
    bool finishSave();
    virtual bool getWriterStatus(QString& text, uint32_t& frameCount, uint32_t& framesAdded,
        uint32_t& framesEncoded, bool& ok, bool& complete);

    // ---- metadata files beside the output ----
    // The metadata text and, with saveMetadataCfg, the X_CFG record of the capture record (648
    // bytes); gains all 0xFFFFFFFF mean none. True when everything wanted was written.
    bool savePartitionMetadata(QByteArray* capture, uint32_t red, uint32_t green, uint32_t blue);
    // The per-frame metadata file (with savePfmd) and, given a capture record and createXml, the
    // XML document (converted on a thread of its own). False only when the per-frame file failed.
    bool saveRawMetadata(const QByteArray* perFrame, const pm_metadata_type* capture, uint32_t red, uint32_t green,
        uint32_t blue);
    // The metadata files' writer with the save's current settings (created on first use).
    SaveMetadataFiles& metadataFiles();
    // The metadata files already written describe the first `saved` frames of the save (those its
    // output holds); with none they are removed.
    void describeSavedFrames(uint32_t saved);

    // After an error or a cancel: removes what this save created and left empty or truncated,
    // leaves a ".incomplete.txt" note naming the missing frames of a stack or CAP file, and has the
    // metadata files already written describe the frames the output holds.
    void cleanUpIncompleteOutput();
    // The frames of the save its output holds, counted from its first frame: for a video or packed
    // output those its writer held when it closed (none once the empty output was removed), for a
    // stack those up to the last frame written (the note names any missing before it).
    uint32_t framesHeld() const;
    // A complete save: removes the note that marked its stack or CAP file while it was written.
    void removeIncompleteNote();
    QString getIncompleteNotePath() const { return notePath; }

    // ---- accessors ----
    QString getBasePath() const { return basePath; }
    QString getDestPath() const { return destPath; }
    QString getFileName() const { return fileName; }
    QString getFileExtension() const { return fileExtension; }
    QString getLastErrorMessage() const { return last_err_msg.shown; }
    // The same in English, for the log.
    QString getLastErrorLogText() const { return last_err_msg.logged; }
    QString getLastWritten() const { return lastWritten; }
    KX_SAVER::STREAM_TYPE getStreamType() const { return streamType; }
    KX_SAVER::IMAGE_TYPE getImageInputType() const { return imageInputType; }
    KX_SAVER::IMAGE_TYPE getImageOutputType() const { return imageOutputType; }
    uint32_t getFramesWritten() const { return framesWritten.load(); }
    uint32_t getFrameCount() const { return frameCount.load(); }
    uint32_t getClipStart() const { return clipStart; }
    uint32_t getClipEnd() const { return clipEnd; }
    uint32_t getFolderCounter() const { return folderCounter; }
    uint32_t getH264Quality() const { return h264Quality; }
    uint32_t getH264Speed() const { return h264Speed; }
    bool getH264AllKeyframes() const { return h264AllKeyframes; }
    bool isWriterClosed() const { return writerClosed.load(); }
    bool hasSubFolders() const { return subFolders; }
    int32_t getDestination() const { return destination; }
    QString getCameraNameUsed() const { return cameraName; }
    QString getTag() const { return tag; }
    bool getCreateXml() const { return createXml; }
    bool getSavePfmd() const { return savePfmd; }
    bool getSaveMetadataCfg() const { return saveMetadataCfg; }
    QString getMediaLabel() const { return mediaLabel; }
    QByteArray getCommentBytes() const { return commentBytes; }
    int32_t getJpegQuality() const { return jpegQuality; }
    uint32_t getPlaybackRate() const { return playbackRate; }
    QString subFolderPath(uint32_t index) const;

    // Owner's set-up between setStreamType and the destination call.
    void setClipRange(uint32_t start, uint32_t end) { clipStart = start; clipEnd = end; }
    void setFrameCount(uint32_t n) { frameCount.store(n); }
    void setFolderCounter(uint32_t n) { folderCounter = n; }
    void setCameraName(const QString& name) { cameraName = name; }
    void setTag(const QString& t) { tag = t; }
    void setFrameSize(uint32_t width, uint32_t height) { frameWidth = width; frameHeight = height; }
    void setPlaybackRate(uint32_t rate) { playbackRate = rate; }
    void setJpegQuality(int32_t q) { jpegQuality = q; }
    void setBlobSize(uint32_t size) { blobSize = size; }
    void setCreateXml(bool on) { createXml = on; }

protected:
    // The writer with the current settings for a save of `count` frames.
    SaveMetadataFiles& metadataFiles(uint32_t count);
    // The AVI or MP4 writer for path; a test seam (a null writer fails the set-up).
    virtual std::unique_ptr<TVK_VIDEO::KxVideoStream> createVideoWriter(const std::string& path);
    // Writes one frame of a DUZ_PACKED save: a newer camera's packed frame as it came, an older
    // camera's raw TIFF frame decoded first. placeSeq receives the place the frame filled.
    bool saveToPackedStream(const uint8_t* data, uint32_t len, uint32_t seq, bool retry, uint32_t& placeSeq);
    // Reserves the place of a lost frame in the packed stream (true when kept).
    bool packedLostFrame();
    bool hasPackedStream() const;

    // Opens the CAP (Partition) output file under destPath: 0, or the file's error code (13 when
    // the file reports none).
    int openCapFile();
    // Creates (or empties) the AVI or MP4 container file at destPath for the writer, which then
    // opens it by that name; a link at the name is refused. 0, or 13.
    int createContainerFile();
    // Composes destPath from basePath, the names and the counter; false when the result leaves
    // basePath.
    bool composeDestPath();
    // The composed name carries the counter: a taken name can be numbered on.
    bool nameHasCounter() const;
    void noteFrameWritten(uint32_t seq);
    // text, led by the full disk and the output file when the video writer failed on a full disk.
    QString withWriterCause(const QString& text) const;
    // Marks a stack or CAP file as incomplete from its creation on (the note's room is taken
    // before the frames may fill the disk); the final text names the missing frames.
    void writeIncompleteNote(const QString& text);

    std::unique_ptr<TVK_VIDEO::KxVideoStream> streamWriter;
    std::unique_ptr<SAVE_PACKED::PackedStreamOutput> packedOutput;
    std::unique_ptr<SaveMetadataFiles> metadataWriter;
    std::unique_ptr<TVK_VIDEO::KxDurations> conversionTimer;
    std::unique_ptr<TVK_VIDEO::KxDurations> writeTimer;
    std::shared_ptr<TVK_VIDEO::KxImage> streamImage;
    QByteArray conversionBuffer;
    uint32_t streamHandle = 0;
    std::atomic<uint32_t> retryFrame{0};
    uint32_t frameHeight = 0;
    uint32_t playbackRate = 25;
    uint32_t frameWidth = 0;
    QString basePath;
    QPointer<QFile> capFile;
    uint32_t blobSize = 0x500000;
    QString cameraName;
    uint32_t clipStart = 0;
    uint32_t clipEnd = 0;
    QByteArray commentBytes;
    bool createXml = false;
    int32_t destination = 0;
    QString mediaLabel;
    QString destPath;
    std::atomic<uint32_t> frameCount{0};
    QString fileExtension;
    QString fileName;
    int32_t jpegQuality = -1;
    std::atomic<bool> writerClosed{false};
    KX_SAVER::STREAM_TYPE streamType = KX_SAVER::UNKNOWN;
    KX_SAVER::IMAGE_TYPE imageOutputType = KX_SAVER::NO_IMAGE;
    KX_SAVER::IMAGE_TYPE imageInputType = KX_SAVER::NO_IMAGE;
    uint32_t h264Speed = 1;
    uint32_t h264Quality = 70;
    bool h264AllKeyframes = false;
    KX_LOG::UserText last_err_msg; // what the operator reads, and its English form for the log
    std::atomic<bool> lastWriteFailed{false};
    uint32_t lastSeqAttempted = 0;
    uint32_t lastSeqWritten = 0;
    QString lastWritten;
    std::atomic<uint32_t> framesWritten{0};
    std::atomic<bool> retry_in_progress{false};
    uint32_t folderCounter = 0;
    QString tag;
    bool subFolders = false;
    bool saveMetadataCfg = false;
    bool savePfmd = false;
    // The rounds a search for a free output name may take (a test seam).
    uint32_t nameRounds = 1000000;
    QString takenName; // createFilePath's NameTaken: the file it could not create
    QString takenBy;   // and the entry that holds the name

    // What this save created, so that an error or a cancel removes only its own output.
    bool createdDestFolder = false;  // createDestPath made the stack folder
    bool createdOutputFile = false;  // the AVI, MP4 or CAP file was created by this save
    bool outputFinished = false;     // finishSave ended the output: later frames are dropped
    bool lastOfferDropped = false;   // the last frame was dropped after the finish (no error)
    std::vector<bool> writtenSeqs;   // by sequence number - 1
    uint32_t outputFrames = 0;       // frames the video or packed output held when its writer closed
    QString notePath;                // the ".incomplete.txt" note of a stack or CAP file, while it stands
};
