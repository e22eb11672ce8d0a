#pragma once

// Range saving from the windows whose frames are decoded from raw data (PlaybackCap and
// PlaybackRawMDI): the save dialog and checks on the GUI thread, then one task on the pool for long work.
//
// The task reads through readers of its own, opened on the GUI thread before it starts (a CAP
// reader, a frame map of its own for a long recording, or a drive reader on the same path), and
// copies of the capture record, the display tables and gains and the per-frame records taken then:
// the window goes on showing frames meanwhile and nothing it shows changes from the task's thread.
//
// A frame that cannot be prepared, read, converted or written ends the save as a failure: the
// frames written stay, the metadata files still follow (their last frame the last one written), a
// warning box names the frame and the reason, and the completion signal carries false. A cancelled
// save's metadata likewise describes the frames its output holds (a video's writer may hold fewer
// than were handed to it); with none it writes no metadata.

#include "KxSaveParams.h"

#include <QByteArray>
#include <QSharedPointer>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class PlaybackMDI;
class kxRawDrive;
class kxRawFile;
namespace KX_METAMAP {
class KxMetaMap;
}

struct RawSaveJob {
    bool cap_window = false;  // PlaybackCap: DUZ Packed is offered and taken from the raw TIFF frames
    KX_SAVER::SAVE_PARAMS params;
    uint32_t clip_start = 0;
    uint32_t clip_end = 0;
    QByteArray capture_record;  // 648 bytes
    // A long recording's trigger frame, for the saved metadata in place of the record's.
    std::optional<uint32_t> recording_trigger;
    std::array<uint8_t, 256> r_lut {}, g_lut {}, b_lut {};
    double r_gain = 1.0, g_gain = 1.0, b_gain = 1.0;
    // The colour state of each frame's pixmap.
    double gamma = 1.0;
    uint32_t sensor_type = 0;
    uint32_t white_balance = 0;
    double r_wb = 1.0, g_wb = 1.0, b_wb = 1.0;
    double ccm[3][4] = {};
    bool fpn = false;
    // The task's readers: a map of its own, or a single CAP reader, or a drive reader.
    QSharedPointer<KX_METAMAP::KxMetaMap> map;
    QSharedPointer<kxRawFile> single;
    QSharedPointer<kxRawDrive> drive;
    // The source's per-frame records as stored (not for a long recording, whose map reads them):
    // the record of frame f at (f - record_start) x record_length.
    QByteArray per_frame;
    uint32_t record_start = 0;
    uint32_t record_length = 0;
};

class PlaybackRawSave {
public:
    // The save of window's clip: dialog, checks, then fill (on the GUI thread) opens the task's
    // readers and takes the source's copies; false from fill ends the save with a line.
    static void doImageSave(PlaybackMDI& window, bool cap_window, const char* who,
        const std::function<bool(RawSaveJob&)>& fill);
    static void SaveImages(PlaybackMDI* window, std::shared_ptr<RawSaveJob> job);

    // The comment's UTF-8 bytes cut at the last whole character within `bytes`.
    static QByteArray cutComment(const QString& comment, int bytes);
    // The codec of a frame read for an output type: primary, fallback and the 8-bit mono read.
    struct CodecChoice {
        int primary = 9;
        int fallback = 9;
        bool force8BitMono = false;
    };
    static CodecChoice chooseCodec(const KX_SAVER::SAVE_PARAMS& params, bool cap_window, uint32_t sensor_type,
        uint8_t bit_mode);
};
