#pragma once

// Turns a DNG frame held in memory into a 24-bit RGB QImage through LibRaw: demosaic only, linear,
// unscaled. One object per decoding, used by the thread that made it.

#include <QImage>
#include <QString>

#include <memory>

class kxLibRaw;

class DcrawUtil {
public:
    DcrawUtil();
    virtual ~DcrawUtil();

    // The frame demosaiced (bilinear, linear curve, no scaling); null on any failure. The bytes
    // must stay valid during the call.
    QImage* debayer(const char* bytes, int length);
    // The same for a DNG file.
    QImage* raw_file(const QString& name);
    // LibRaw's full development with the camera's white balance and matrix, sRGB curve.
    QImage* raw_process(const char* bytes, int length);

    // The decoder (a seam for tests: progress handlers).
    kxLibRaw* decoder() { return raw.get(); }

    double gamma = 2.2;

private:
    enum class Chain { Reduced, File, Full };
    void applySettings(Chain chain);
    QImage* develop(Chain chain, const char* caller);

    std::unique_ptr<kxLibRaw> raw;
};
