#pragma once

#include "MemoryBuffers.h"

#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QObject>
#include <QString>

#include <cstdint>
#include <optional>

namespace emu {

class CommandLog;
class EmulatedCamera;
struct CameraConfig;

// The motorised lens of a newer camera, as three JSON documents in camera memory:
//
//   0xC0C8  lens information, read (READMEM of up to 512 bytes: compact JSON, zero-padded)
//             {"connected", "powered", "talking", "name", "focal_len_wide", "focal_len_tele",
//              "zoom_divisions", "ez_enable"}
//   0xC0CC  lens status, read likewise
//             {"connected", "powered", "talking", "f_minimum", "f_maximum", "f_number", "focus_inf",
//              "focus_near", "focus_pos", "focus_min", "zoom_pos", "focal_len", "manual_focus"}
//   0xC0D0  lens settings, written (WRITEMEM): one command per document
//             "power" (bool; talking follows power), "autofocus" (bool; focus to mid-range, nothing
//             in manual focus), "zoom_enc" (0 .. divisions - 1; focal_len from the positions'
//             table), "f_number" (f_minimum .. f_maximum compared at single precision),
//             "focus_dist" (within inf .. near; refused in manual focus)
//
// Anything else gets 0x8002: not JSON, not one member, an unknown key, a value out of range or of
// the wrong type, any command but "power" while the lens is off, and every command without a lens.
// An accepted command changes the documents, is logged ("kind": "lens") and announced by the event
// 0xC0CC after its acknowledge.
//
// Configuration key "lens" of a newer camera: absent for the default lens (powered and talking,
// "Zoom 12-32 mm", 64 positions with EZ, f/2.8-22 at f/4, focus inf 0 to near 1000 at 500, closest
// focus 200 mm), an object of fields laid over the default, or null for no lens ({"connected":
// false} in both documents). The older generation has none of these buffers.
inline constexpr uint32_t REG_LENS_INFO = 0xC0C8;
inline constexpr uint32_t REG_LENS_STATUS = 0xC0CC;
inline constexpr uint32_t REG_LENS_SETTINGS = 0xC0D0;
inline constexpr int LENS_BUFFER_BYTES = 512;

struct LensState {
    bool present = true; // false: no lens attached
    bool powered = true;
    bool talking = true;
    QString name = QStringLiteral("Zoom 12-32 mm");
    int focal_len_wide = 12;
    int focal_len_tele = 32;
    int zoom_divisions = 64;
    bool ez_enable = true;
    double f_minimum = 2.8;
    double f_maximum = 22.0;
    double f_number = 4.0;
    int focus_inf = 0;
    int focus_near = 1000;
    int focus_pos = 500;
    int focus_min = 200;
    int zoom_pos = 0;
    int focal_len = 12;
    bool manual_focus = false;
    // Raw texts served in place of the documents (the control channel's info_text/status_text).
    std::optional<QByteArray> info_text;
    std::optional<QByteArray> status_text;

    // The configuration's "lens" value: absent (undefined) the default, null no lens, an object
    // of fields over the default. Nothing and an error for anything else.
    static std::optional<LensState> from_config(const QJsonValue& lens, QString* error);
    // Lays fields over this state ("present", the documents' members, info_text/status_text as a
    // text or null); other members ("op", "camera", "id") are ignored. False and an error for a
    // field of the wrong type; nothing is changed then.
    bool merge(const QJsonObject& fields, QString* error);

    // The focal length of a zoom position: wide to tele in zoom_divisions steps, rounded.
    int focal_length_at(int position) const;
    QByteArray info_document() const;
    QByteArray status_document() const;
};

// The three lens buffers of a newer camera (with the configured lens's documents); none for the
// older generation.
QList<MemoryBufferDecl> lens_buffers(const CameraConfig& setup);

class EmulatedLens : public QObject {
    Q_OBJECT

public:
    // Made as a child of the camera (found again with of()); takes over the camera's 0xC0D0 writes.
    EmulatedLens(EmulatedCamera* camera, CommandLog& log, const LensState& initial);
    static EmulatedLens* of(EmulatedCamera* camera);

    const LensState& state() const { return lens; }
    // A settings document written to 0xC0D0: the acknowledge status.
    uint16_t command(const QByteArray& document);
    // The control channel's `lens` {fields..., info_text, status_text}: the camera's own change,
    // announced by the event 0xC0CC.
    bool change(const QJsonObject& fields, QString* error);

private:
    void publish();
    void announce();

    EmulatedCamera* camera;
    CommandLog& log;
    LensState lens;
};

} // namespace emu
