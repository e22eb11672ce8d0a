#pragma once

#include "RegisterMap.h"

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QRect>

#include <cstdint>
#include <functional>

namespace emu {

class CommandLog;
class EmulatedCamera;
struct CameraConfig;

// The camera's histogram engine (both generations).
//   0xC208 = x << 16 | w, 0xC20C = y << 16 | h: the region, in pixels of the streamed frames,
//            stored as written and clipped to them when counting; an empty region counts nothing
//   0xC238 := 1 counts the picture (the live frame at the streamed size, or the scene the control
//            channel's `histogram` op chose) scaled by the custom gains 0xC274/78/7C (4096 = 1.0):
//            3 x 256 u32 LE in buffer 0xC240 (red, green, blue thirds; a mono sensor's grey in all
//            three), 0xC23C = 3072; sums 0xC214/18/1C, sums of squares 0xC220..0xC234 as lo/hi
//            words, 0xC210 the rounded means (bits 23-16 red)
//   0xC200   reading it counts the region's raw samples (a RawFrame at 0xC020's depth, mosaic on
//            colour sensors) into 2^depth bins for buffer 0xC204; it reads 4 x 2^depth
//   READMEM 0xC240 / 0xC204 returns the next bytes from a cursor that 0xC238 := 1, resp. the 0xC200
//            read, resets; a read reaching past the end is filled with zeros, and the next read
//            after that starts again at byte 0.
// Every count is logged ("kind": "histogram": region applied, length, sums, means, counts_digest).
class CameraHistogram : public QObject {
    Q_OBJECT

public:
    using PictureSource = std::function<QImage()>;
    // Made as a child of the camera (found again with of()). picture: the live frame at the
    // streamed size.
    CameraHistogram(EmulatedCamera* camera, CommandLog& log, PictureSource picture);
    static CameraHistogram* of(EmulatedCamera* camera);

    // The control channel: {"scene": "live"|"flat"|"split", "rgb": [r,g,b], "rgb2": [r,g,b],
    // "length": n (announce and serve n bytes; 0 ends the override)}. False with an error.
    bool configure(const QJsonObject& request, QString* error);
    // The last counts: processed and raw.
    QJsonObject state() const;

private:
    enum class Scene { Live, Flat, Split };
    QImage picture() const;
    QRect region(const QImage& frame) const;
    void count_processed();
    void count_raw();
    QByteArray next_piece(QByteArray& data, int& cursor, uint32_t count);
    uint32_t reg(uint32_t address, uint32_t fallback) const;

    EmulatedCamera* camera;
    CommandLog& log;
    PictureSource live;
    Scene scene = Scene::Live;
    QColor left_colour;
    QColor right_colour;
    uint32_t length_override = 0;
    QByteArray processed;
    int processed_cursor = 0;
    QByteArray raw;
    int raw_cursor = 0;
    QJsonObject last_processed;
    QJsonObject last_raw;
};

QList<RegisterDecl> histogram_registers(const CameraConfig& setup);

} // namespace emu
