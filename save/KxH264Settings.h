#pragma once

// The H.264 choices of an MP4 save as kept in the settings group "SaveSettings": "mp4_quality"
// (70, limited to 20..100), "mp4_speed" (1; 0 to 3, a stored 4 or more reads as 1) and "mp4_allkey"
// (false). The save engine reads them when it is built; the save dialog reads and stores them.

#include <QSettings>

#include <cstdint>

namespace KX_SAVER {

struct H264Settings {
    uint32_t quality = 70;
    uint32_t speed = 1;
    bool allKeyframes = false;
};

inline constexpr uint32_t H264_QUALITY_MIN = 20;
inline constexpr uint32_t H264_QUALITY_MAX = 100;
inline constexpr uint32_t H264_QUALITY_DEFAULT = 70;
inline constexpr uint32_t H264_SPEED_DEFAULT = 1;

// 20..100.
uint32_t clampH264Quality(int64_t quality);
// 0..3; anything else (4 and more, or negative) becomes 1.
uint32_t normaliseH264Speed(int64_t speed);

// Reads the three keys from "SaveSettings" of `settings` (the application's settings when none is
// given). A value that is not a number reads as the key's default.
H264Settings readH264Settings(QSettings& settings);
H264Settings readH264Settings();

// Stores the three keys in "SaveSettings", after the same rules.
void writeH264Settings(QSettings& settings, const H264Settings& h264);

}  // namespace KX_SAVER
