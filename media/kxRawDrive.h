#pragma once

// The reader of a camera medium read as a raw drive: the first long-record capture of the first
// partition, its capture record, frames and per-frame records. Also the base of the CAP file
// reader. Runs on its caller's thread.

#include "fs_format.h"
#include "pm_metadata.h"
#include "tvk_video_types.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>

class kxPixmap;

namespace KX_RAW_DRIVE {
class kxRawDrivePrivate;

// No image could be described for a frame.
constexpr TVK_VIDEO::VIDEO_CODEC KX_NO_CODEC = static_cast<TVK_VIDEO::VIDEO_CODEC>(9);

// How a bit_mode code is stored and corrected: bits per stored sample (8, 10 or 12), and the
// shift that brings a correction-table value to the stored sample's scale (right for 8-bit,
// left for 10/12-bit); fpnBits 0 when the mode is not corrected.
struct BitModeInfo {
    int storedBits;
    int fpnBits;
    int fpnShift;
};
BitModeInfo bitModeInfo(uint8_t bit_mode);

// Row strides of frames and tables: width bytes padded to 4 (8-bit, tables), 2 × width padded
// to 4 (16-bit).
inline uint64_t paddedRow8(uint32_t width) { return (uint64_t(width) + 3) & ~uint64_t(3); }
inline uint64_t paddedRow16(uint32_t width) { return (uint64_t(width) * 2 + 3) & ~uint64_t(3); }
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
    // A frame as a complete image file in memory: header, then rows as that header describes them.
    virtual bool readFrame(uint32_t frame, bool applyFpn, const uint8_t* lut, bool force8BitMono,
                           TVK_VIDEO::VIDEO_CODEC* codec, QByteArray* out);
    // A frame decoded into the caller's pixmap (its colour state set by the caller).
    virtual bool readFrame(uint32_t frame, bool applyFpn, kxPixmap* pixmap);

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

    // Pixel passes over the cached record's geometry. Each refuses (logs, leaves the frame as it
    // is, returns false) without a record, on a width or height of 0 or on too short an input.
    bool expandThePixels(QByteArray& data, uint32_t size, bool swap10, bool halves12);
    bool expand_10Bits(QByteArray& in, QByteArray& out, bool swap);
    bool expand_12Bits(QByteArray& in, QByteArray& out, bool halves);
    // The checks and the output buffer of an unpacking: words per packed row, the output stride.
    bool startUnpacking(const char* caller, const QByteArray& in, uint32_t perWord, uint32_t wordBytes,
                        uint64_t& words, uint64_t& stride, QByteArray& result);
    // 8-bit frames: the byte swap of the words of the first bytes, refused on a frame shorter
    // than its padded rows.
    bool swap8BitFrame(QByteArray& data, uint64_t bytes);
    // Corrects an unpacked frame in place with correction_table and gain_table.
    void applyFPN(QByteArray& frame);
    // A 16-bit frame (rows padded to 4) into 8 bits, rows padded to 4, through lut when given.
    bool reduce_to_8Bits(QByteArray& frame, const uint8_t* lut);
    // Chooses the codec (codec in: the caller's request) and builds the header; KX_NO_CODEC when
    // no header could be built.
    TVK_VIDEO::VIDEO_CODEC getImageHeader(bool force8, TVK_VIDEO::VIDEO_CODEC& codec, QByteArray& header);
    // Appends a frame's rows (padded to 4 bytes) to image as codec's header describes them.
    bool appendImageRows(const QByteArray& frame, bool eight, TVK_VIDEO::VIDEO_CODEC codec, QByteArray& image);
    // Empties both tables; the next correction fetches them again.
    void clearTables();
    // Whether recoverCT has run since open.
    bool tables_recovered = false;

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
