#pragma once

#include <cstddef>
#include <cstdint>

namespace KX_COMM {

// The record of one discovered camera: 300 bytes, made from a DISCOVERY acknowledge
// (ZcpCodec::camera_info_from_discovery). Addresses are kept as the four address bytes in wire order
// read as one 32-bit number (the camera link's key); `ip_config` alone is in host order. Every text
// field ends in a zero byte. The fields from `sensor_version` on belong to the camera list and the
// camera window; the codec leaves them zero (except `pkt_delay`).
struct KX_CAMERA_INFO {
    uint32_t ip_addr; // ack +44, as received
    uint32_t subnet_mask; // ack +60, as received
    uint32_t gateway; // ack +76, as received
    uint32_t spec_version; // ack +8 (major, minor; 16 bits each), as received
    uint8_t mac[6]; // ack +18..+23, wire order
    uint8_t reserved1[2];
    uint32_t ip_config; // ack +28, host order; bit 1 (0x2) = DHCP
    char vendor[32]; // ack +80
    char model[32]; // ack +112
    char device_version[32]; // ack +144 (shown as the software version)
    char manufacturer_info[48]; // ack +176
    char serial_number[16]; // ack +224
    char user_name[16]; // ack +240
    char family_code[2]; // the two characters after the last '.' of the serial number
    char sensor_version[16]; // camera memory block 0xE94C, filled by the camera list
    char bootloader_version[52]; // camera memory block 0xE948, filled by the camera list
    uint8_t reserved2[2];
    uint32_t fpga_version; // register 0xE950: major.minor.build in bits 31-24, 23-16, 15-0
    uint8_t auto_live; // request live video when the camera window resumes
    uint8_t stream_running; // set by the camera window while its stream runs
    uint8_t offline; // camera offline
    uint8_t reserved3;
    uint32_t offline_holdoff; // camera list hold-off, 10 when the camera goes offline
    uint8_t busy; // camera busy
    uint8_t opened; // the camera list scheduled the automatic opening of a window
    uint8_t reserved4[2];
    uint32_t missed_scans; // discovery scans since the camera last answered (up to 80)
    uint32_t pkt_delay; // stream packet delay in microseconds
};

static_assert(sizeof(KX_CAMERA_INFO) == 300);
static_assert(offsetof(KX_CAMERA_INFO, mac) == 16);
static_assert(offsetof(KX_CAMERA_INFO, ip_config) == 24);
static_assert(offsetof(KX_CAMERA_INFO, vendor) == 28);
static_assert(offsetof(KX_CAMERA_INFO, model) == 60);
static_assert(offsetof(KX_CAMERA_INFO, device_version) == 92);
static_assert(offsetof(KX_CAMERA_INFO, manufacturer_info) == 124);
static_assert(offsetof(KX_CAMERA_INFO, serial_number) == 172);
static_assert(offsetof(KX_CAMERA_INFO, user_name) == 188);
static_assert(offsetof(KX_CAMERA_INFO, family_code) == 204);
static_assert(offsetof(KX_CAMERA_INFO, sensor_version) == 206);
static_assert(offsetof(KX_CAMERA_INFO, bootloader_version) == 222);
static_assert(offsetof(KX_CAMERA_INFO, fpga_version) == 276);
static_assert(offsetof(KX_CAMERA_INFO, auto_live) == 280);
static_assert(offsetof(KX_CAMERA_INFO, offline_holdoff) == 284);
static_assert(offsetof(KX_CAMERA_INFO, busy) == 288);
static_assert(offsetof(KX_CAMERA_INFO, missed_scans) == 292);
static_assert(offsetof(KX_CAMERA_INFO, pkt_delay) == 296);

} // namespace KX_COMM
