#pragma once

// The playback window of the capture on a camera medium read as a raw drive (a block device or a
// disk-image file): frames come straight from the capture's ring on the drive. The capture's
// metadata text and per-frame records are written to a private temporary folder (mode 0700, files
// 0600) that goes with the window, and loaded into the window's metadata, installed with the record
// length the drive delivered (32 bytes from a record table, 64 from frame trailers).
//
// The window and its drive reader live on the GUI thread; a range save reads through a reader of
// its own on the same path.

#include "PlaybackMDI.h"

#include <QSharedPointer>

#include <memory>

class CaptureMetaInfo;
class QTemporaryDir;
class kxRawDrive;

class PlaybackRawMDI : public PlaybackMDI {
    Q_OBJECT

public:
    explicit PlaybackRawMDI(QWidget* parent = nullptr);
    ~PlaybackRawMDI() override;

    const QByteArray& getRawImageBuffer() const override;
    bool loadFrame(uint32_t frame, kxPixmap* pixmap, bool force) override;
    bool setFile(const QString& device) override;
    bool init_ccm_ctldata(kxPixmap* pixmap, bool& fpn) override;

    bool initMetadata();
    bool savePmMetadata(const QString& path);
    bool saveRawPerFrameMetadata(const QString& path);

    QSharedPointer<kxRawDrive> drive() const { return rawDrive; }
    QSharedPointer<CaptureMetaInfo> captureMeta() const { return capture_meta; }
    QString temporaryFolder() const;

public slots:
    void doImageSave() override;

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    QSharedPointer<kxRawDrive> rawDrive;
    QSharedPointer<CaptureMetaInfo> capture_meta;
    std::unique_ptr<QTemporaryDir> temp_dir;
};
