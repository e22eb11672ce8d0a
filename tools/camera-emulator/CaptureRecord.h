#pragma once

#include "CaptureRecordFields.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <cstdint>

namespace emu {

class EmulatedCamera;
struct Partition;

// What the camera puts into the 648-byte capture record of a recording (the layout of
// pm_metadata_type): who made it, how it was recorded and where its frames lie in the ring of
// frame slots.
struct CaptureRecordSource {
    QString make;
    QString model;
    QString serial_number;
    QString software_version;
    QString camera_name;
    QByteArray mac; // 6 bytes
    uint32_t bit_mode = 0;
    uint32_t fpga_rev = 0;
    uint32_t roi_x = 0;
    uint32_t roi_y = 0;
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t fps = 0; // whole frames per second
    uint32_t shutter_us = 0;
    uint32_t sensor_code = 0; // as register 0xC064 holds it: the first character in the high byte
    uint32_t trigger_setting = 0; // register 0xC080: bit 31 + frames, else a percentage
    uint32_t frame_count = 0;
    uint32_t trigger_offset = 0; // frames from the first frame to the trigger frame
    uint32_t frame_stride = 0; // units of the generation
    QDateTime trigger_time; // UTC
    bool older = false;
    QByteArray comment; // up to 64 bytes (the comment buffer 0xC2BC up to its first zero)
    uint32_t bin_sample = 0x101; // register 0xE84C: binning in bits 0-7, subsampling in bits 8-15 (0 taken as 1)
    uint16_t red_gain = 0x100; // registers 0xC040, 0xC044, 0xC048: 8.8 fixed point
    uint16_t green_gain = 0x100;
    uint16_t blue_gain = 0x100;
    uint16_t sensor_gain = 100; // register 0xE844
    uint8_t brightness = 0; // registers 0xC034, 0xC038
    uint8_t contrast = 0;
    CaptureRecordFields fields; // what no register feeds, laid over everything else
};

// The record's time code of a moment (UTC): years since 2000 × 31,536,000 + (day of the year − 1)
// × 86,400 + second of the day; the fraction of the second in ns. Moments before 2000 give 0.
uint32_t capture_time_code(const QDateTime& utc, uint32_t* nanoseconds);

// The ring indices of a recording of frame_count frames whose trigger lies trigger_offset frames
// after its first frame: chosen so that the trigger lies across the ring's wrap whenever it can.
void ring_indices(uint32_t frame_count, uint32_t trigger_offset, uint32_t* start_frame, uint32_t* trigger_frame);

// The 648 bytes of the record, little-endian.
QByteArray build_capture_record(const CaptureRecordSource& source);

// The source of a recording held by the camera, from its identity and present registers.
CaptureRecordSource capture_record_source(const EmulatedCamera& camera, const Partition& partition);

} // namespace emu
