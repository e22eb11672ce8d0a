#pragma once

// The reader of a CAP file: one capture as a file (for a large capture of the older generation, a
// root file and a span file) read through the raw-drive reader's interface, so that playback treats
// a CAP file like a camera drive. Runs on its caller's thread.

#include "kxRawDrive.h"

#include <QFile>

#include <memory>

class kxRawFile : public kxRawDrive {
    Q_OBJECT
public:
    // Older-generation files continue in the span file from this byte on.
    static constexpr uint64_t SPAN_BOUNDARY = 4294966784ull;

    explicit kxRawFile(QObject* parent = nullptr);
    ~kxRawFile() override;

    void close() override;
    uint32_t getFrameCount() override;
    bool open(const QString& path) override;
    bool readFrame(uint32_t frame, bool applyFpn, const uint8_t* lut, bool force8BitMono,
                   TVK_VIDEO::VIDEO_CODEC* codec, QByteArray* out) override;
    bool readFrame(uint32_t frame, bool applyFpn, kxPixmap* pixmap) override;
    // The per-frame records in the order of the capture's .pm file: 64-byte records with each
    // 32-bit word byte-reversed, 32-byte records as stored.
    uint32_t readPerFrameMetadata(QByteArray& out) override;
    bool readPmMetadata(pm_metadata_type* out) override;
    bool readRawImage(uint32_t frame, QByteArray& out) override;
    bool recoverCT() override;

    bool getFileName(QString& name);
    uint32_t getFirstFrame();
    uint32_t get_skip_count();
    uint32_t convertToAbsFrameNum(uint32_t frame_num, bool absolute);
    // The stored per-frame record of one frame slot (big-endian words).
    bool readFrameMetadata(uint32_t slot, QByteArray& out);

    // The span file's name for a root file: cut at the file name's last point, then "_1.cap".
    static QString spanFileName(const QString& root);

private:
    // Where n bytes of the capture at byte p lie: in the root file, the span file or both; present
    // when the files hold them all (otherwise a line tells why, naming the caller).
    struct Placement {
        uint64_t inRoot = 0;
        uint64_t inSpan = 0;
        uint64_t spanAt = 0;
        bool present = false;
    };
    Placement place(const char* caller, uint64_t p, uint64_t n);
    // n bytes of the capture at byte p, from the root file, the span file or both; nothing is
    // allocated before both files are known to hold them.
    bool readBytes(uint64_t p, uint64_t n, QByteArray& out);
    // Whether the record's placement fields describe frames the reader can hold.
    bool recordIsReadable();
    uint64_t slotBytes() const;

    std::unique_ptr<QFile> root;
    std::unique_ptr<QFile> span;
};
