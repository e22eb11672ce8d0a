#pragma once

#include <QByteArray>
#include <QImage>
#include <QRect>

#include <cstdint>
#include <optional>

namespace emu {

// The emulator's deterministic test scene: for a (camera seed, frame index) always the same picture
// (a moving ball, moving bars and a moving checkerboard over a gradient, the frame index drawn in
// big block digits), so tests can compare what arrived with what was sent. No fonts are used, so
// the picture does not depend on the machine. A monochrome sensor's scene is the same picture in
// 8-bit grey (its JPEGs have one component); the white digits keep it saturated and sharp-edged.
// How the control channel's `scene` changes the live picture: a filled box of a grey level drawn
// into it, then every channel scaled by the brightness (clipped at 255).
struct SceneLook {
    double brightness = 1.0;
    std::optional<QRect> box;
    int level = 255;
    bool plain() const { return brightness == 1.0 && !box; }
};

class SyntheticScene {
public:
    SyntheticScene(int width, int height, uint32_t seed, bool grey = false);
    void set_look(const SceneLook& new_look) { look = new_look; }

    QImage render(uint64_t index) const;
    // The frame as a complete JPEG of the given quality; padded with comment segments to exactly
    // `pad_to` bytes when that is larger than the encoding (0: no padding). Empty on failure.
    QByteArray jpeg(uint64_t index, int quality, uint32_t pad_to) const;

    // Inserts comment segments behind the start-of-image marker so that `jpeg` grows to `size`
    // bytes (1..3 missing bytes, too few for a segment, are appended behind the end marker).
    static QByteArray pad_jpeg(QByteArray jpeg, uint32_t size);

private:
    int width;
    int height;
    uint32_t seed;
    bool grey;
    SceneLook look;
};

// Replaces a JPEG frame's bytes as the stream fault "content" of that kind does; the same bytes
// for an unknown kind.
QByteArray replace_content(const QByteArray& jpeg, const QString& kind, uint32_t seed);

} // namespace emu
