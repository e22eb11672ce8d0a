#pragma once

// The reader of a camera medium read as a raw drive: the first long-record capture of the first
// partition, its capture record, frames and per-frame records. Also the base of the CAP file
// reader. Runs on its caller's thread.

#include "fs_format.h"
#include "pm_metadata.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>

namespace KX_RAW_DRIVE {
class kxRawDrivePrivate;
}

class kxRawDrive : public QObject {
    Q_OBJECT
public:
    explicit kxRawDrive(QObject* parent = nullptr);
    ~kxRawDrive() override;

    virtual void close();
    virtual QByteArray* getCorrectionTable();
    virtual uint32_t getFrameCount();
    virtual QByteArray* getRawImageBuffer();
    virtual bool isVardo();
    virtual bool open(const QString& drive_uri);
    virtual uint32_t readPerFrameMetadata(QByteArray& out);
    virtual bool readPmMetadata(pm_metadata_type* out);
    virtual bool readRawImage(uint32_t frame_num, QByteArray& out);
    virtual bool recoverCT();

    // The drives, among all physical drives, that open accepts (each opened and closed again).
    QStringList camera_drives();

    uint32_t events_interval = 1024;

protected:
    // Ring slot of a frame number: relative to the first frame, or an absolute slot.
    uint32_t convertToAbsFrameNum(uint32_t frame_num, bool absolute);
    uint32_t bytesToSectors(uint32_t bytes);
    bool get_metadata_location(const TVK_FILESYSTEM::CAPTURE_DATA& capture, uint32_t frame, bool absolute,
                               uint64_t& lba, uint32_t& offset);
    uint8_t* get_metadata(const TVK_FILESYSTEM::CAPTURE_DATA& capture, uint8_t* buffer, uint32_t slot);
    // Reverses the bytes of every whole 32-bit word of the first bytes (rounded down to words).
    static void byteSwap32(uint8_t* data, uint32_t bytes);

    // The first capture of the layout; null without one.
    const TVK_FILESYSTEM::CAPTURE_DATA* firstCapture() const;

    QByteArray correction_table;
    QByteArray gain_table;
    QString drive_uri;
    std::unique_ptr<pm_metadata_type> metadata_ptr;
    std::unique_ptr<KX_RAW_DRIVE::kxRawDrivePrivate> priv_ptr;
    TVK_FILESYSTEM::PARTITION_INFO_VEC partitions;
    QByteArray raw_image;

private:
    // The checks of open on the first capture (hostile media).
    bool captureIsReadable();
};
