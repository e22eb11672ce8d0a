#pragma once

// What the display page needs of a playback window: its brightness, contrast, gamma and gain
// settings, its colourise switch, its automatic and mode-driven white balance, its display LUTs
// (the capture's own and 8-bit ones the page installs), its current frame and its capture metadata.
//
// A playback window implements this next to its widget class; PanelDisplay::playback_connect finds
// it on the window (a dynamic cast of the QWidget). Header only and free of the page, so that the
// playback windows include it without linking the panels. GUI thread only.

#include <QVector>

#include <cstdint>
#include <memory>

class KxDisplayLut;
class PlaybackMetaInfo;
class kxPixmap;

class DisplayPlaybackWindow {
public:
    virtual ~DisplayPlaybackWindow() = default;

    // 100 neutral; gamma x 100; gains x 256 (256 when unset).
    virtual uint32_t getBrightness() const = 0;
    virtual uint32_t getContrast() const = 0;
    virtual uint32_t getGamma() const = 0;
    virtual uint32_t getRed() const = 0;
    virtual uint32_t getGreen() const = 0;
    virtual uint32_t getBlue() const = 0;
    // Store the value and rebuild the window's display LUTs; the picture follows at refreshFrame.
    virtual void setBrightness(uint32_t value) = 0;
    virtual void setContrast(uint32_t value) = 0;
    virtual void setGamma(uint32_t value) = 0;
    virtual void setRed(uint32_t value) = 0;
    virtual void setGreen(uint32_t value) = 0;
    virtual void setBlue(uint32_t value) = 0;

    virtual void colorize(bool on) = 0;
    // The next refreshFrame computes white-balance gains from the shown frame.
    virtual void requestAutoWhiteBalance() = 0;
    virtual void resetAutoWbGains() = 0;
    // 0 daylight, 1 tungsten, 2 fluorescent, 3 normal, 4 custom.
    virtual void setWhiteBalanceMode(int mode) = 0;

    // The display LUT of the capture's metadata; may be null.
    virtual std::shared_ptr<KxDisplayLut> getDisplayLut() const = 0;
    virtual bool usesCaptureLut() const = 0;
    virtual void setUseCaptureLut(bool use) = 0;
    // 256 values 0..255 each, as last installed or built.
    virtual QVector<double> get8bitGammaLut() const = 0;
    virtual void get8bitRgbLuts(QVector<double>& red, QVector<double>& green, QVector<double>& blue) const = 0;
    // False (with a log line) when a vector holds fewer than 256 values.
    virtual bool set8bitGammaLut(QVector<double>& gamma) = 0;
    virtual bool set8bitRgbLuts(QVector<double>& red, QVector<double>& green, QVector<double>& blue) = 0;

    virtual uint32_t getCurrentFrame() const = 0;
    virtual bool loadFrame(uint32_t frame, kxPixmap* pixmap, bool processed) = 0;
    // Loads and shows the current frame again with the current processing.
    virtual void refreshFrame() = 0;
    // The capture's metadata; null when none.
    virtual PlaybackMetaInfo* getMetaInfo() const = 0;
};
