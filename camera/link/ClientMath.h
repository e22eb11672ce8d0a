#pragma once

// Camera arithmetic: register values to the numbers the user interface shows and back. The
// frame-rate register format, frame sizes by bit mode, how many frames fit into the camera's memory
// or its long-record medium, the highest frame rate and the longest exposure for a setting, memory
// units and session lengths, durations of frame counts, and the camera's time formats.
//
// Pure functions of their arguments; the only input from outside is the register cache, reached
// through the RegisterCacheReader the caller hands over (the hub's read_reg_cache).

#include <QString>

#include <cstdint>
#include <ctime>
#include <functional>

class kxSensor;

class ClientMath {
public:
    ClientMath() = delete;

    // Memory registers read from the cache.
    static constexpr uint32_t REG_MEM_END = 0xC010;      // camera memory end, 16-byte units
    static constexpr uint32_t REG_MEM_START = 0xC01C;    // camera memory start, 16-byte units
    static constexpr uint32_t REG_BIT_MODE = 0xC020;     // bit mode of the recorded frames
    static constexpr uint32_t REG_LTR_SECTORS = 0xC7B4;  // long-record medium size, 512-byte sectors

    // Bit 31 of a frame-rate register: bits 0-30 hold the rate in 16.16 fixed point.
    static constexpr uint32_t FRAMERATE_FIXED_POINT = 0x80000000u;

    // The cached value of a register of the camera with the u32 IP key ip_addr; 0 when not cached.
    using RegisterCacheReader = std::function<uint32_t(uint32_t ip_addr, uint32_t reg_addr)>;

    // Hours, minutes, seconds, milliseconds.
    struct TIME_PARTS {
        int32_t hours;
        int32_t minutes;
        int32_t seconds;
        int32_t msecs;
    };

    static float reg_to_framerate(int32_t reg_value);
    // Whole rates stay whole; any other rate becomes 16.16 fixed point with bit 31 set. Not-a-number
    // and infinite rates give 0.
    static uint32_t framerate_to_reg(float fps);

    // The frame period less overhead_us (0 means 6), in microseconds; 0 for a rate register of 0 and
    // for periods not longer than the overhead.
    static uint32_t calc_max_exposure(int32_t reg_value, uint32_t overhead_us);

    // Duration of frame_count frames, rounded to milliseconds; parts (may be null) gets it split.
    // A rate that is not positive gives 0.
    static uint64_t frames_to_time(uint32_t frame_count, int32_t reg_value, TIME_PARTS* parts);

    // Bytes of one frame in a bit mode; 0 (logged) for a zero width or height.
    static uint32_t calc_frame_size(uint32_t width, uint32_t height, uint32_t bit_mode);

    // Frames that fit into size_bytes of camera memory (long_record false) or of the long-record
    // medium, by the slot layout of the camera generation.
    static uint32_t calc_frames_in_mem(uint64_t size_bytes, uint32_t width, uint32_t height, uint32_t bit_mode,
                                       bool long_record, bool older_generation);

    // calc_frames_in_mem over the camera's whole memory or medium, with the bit mode and sizes read
    // through read_cache. Without a reader (no hub): logged, 1.
    static uint32_t calc_max_total_frames(const RegisterCacheReader& read_cache, uint32_t ip_addr, uint32_t width,
                                          uint32_t height, bool long_record, bool older_generation);

    // The sensor's highest rate for an ROI of width x height at column x_offset (top row 0); for
    // long record also no more than the medium takes at medium_bytes_per_s. No sensor: 0.
    static uint32_t calc_max_framerate(const kxSensor* sensor, uint32_t x_offset, uint32_t width, uint32_t height,
                                       int bit_mode, bool long_record, uint32_t medium_bytes_per_s,
                                       bool older_generation);

    static uint64_t units16_to_bytes(uint64_t units16) { return units16 * 16; }
    static uint64_t bytes_to_units16(uint64_t bytes, bool round_up);
    static uint64_t sectors_to_bytes(uint64_t sectors) { return sectors * 512; }

    // Session-length units of 256 MiB (2^24 16-byte units) that units16 needs, rounded up.
    static uint32_t calc_session_units(uint32_t units16);
    // Whole GiB of units16, in session-length units (a multiple of 4).
    static uint64_t floor_session_units(uint64_t units16);
    // 16-byte units of a session of length_units, or the whole span end - start when the length is
    // not below max_units.
    static uint32_t calc_session_mem(uint32_t length_units, uint32_t max_units, uint32_t mem_end, uint32_t mem_start);

    // Bytes of one per-frame metadata record.
    static uint32_t calc_pfmd_size(bool short_record) { return short_record ? 32 : 64; }

    // Camera seconds (365-day years from 2000) to local broken-down time; out (may be null) receives
    // the date and time fields as counted by the camera, with the weekday, day of year and
    // daylight-saving flag that the local time zone gives that moment. Returns the flag.
    static int camera_time_to_tm(uint32_t camera_seconds, struct tm* out);

    // "YY:DDD:hh:mm:ss.ffffff" (years since 2000, day of year from 1) to "YYYY-MM-DD hh:mm:ss.ffffff".
    // No time-zone conversion. Empty (logged) for a text with fewer than two fields or a date out of
    // range.
    static QString kx_time_to_local(const QString& camera_time);
};
